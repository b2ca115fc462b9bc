// The credits window of the About window: laid exactly over the properties window, a starfield
// flies toward the viewer while the credit text rises through a frame in the middle, until OK.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engine/random.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"
#include "ui/dialogs/credits_starfield.h"

class QPushButton;

namespace orv::ui::dialogs {

class StarfieldPicture;
class CreditsPicture;
struct CreditsPrint;

class CreditsWindow : public QDialog {
public:
    CreditsWindow(UiSession& session, PropertiesView& view, QWidget* parent);

    // The inputs, kept as given; they are clamped when the animation starts.
    void FormLet(Integer starCount, Single starSpeed, Single scrollStep, std::vector<std::string> lines);

    // While the starfield runs, every way of closing the window (OK, Enter, Esc, the window
    // manager's close) sets StopFlag and closes it once the animation has returned.
    void done(int result) override;

    bool AnimationRunning() const;
    // The top of the credit text inside its frame, in pixels.
    double CreditsTop() const { return creditsTop_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void picField_DblClick();
    void BuildCredits();
    void SetupCreditsFrame();
    void AddCreditLine(const CreditLine& line, std::vector<CreditsPrint>& prints);
    void RunStarfield();
    void PlaceCreditsText();

    UiSession& session_;
    PropertiesView& view_;
    StarfieldInputs inputs_;
    std::vector<std::string> lines_;
    engine::Random random_;
    Starfield stars_;

    StarfieldPicture* picField_ = nullptr;
    QWidget* picFrame_ = nullptr;
    CreditsPicture* picCredits_ = nullptr;
    QPushButton* cmdDismiss_ = nullptr;

    bool loaded_ = false;
    bool restartField_ = false;
    double nextLineTop_ = 0;
    double creditsTop_ = 0;
    double creditsHeight_ = 0;
};

}  // namespace orv::ui::dialogs
