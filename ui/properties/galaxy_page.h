// The galaxy-type page `fraAni(0)` and the copy frame `fraPropCopy` of the properties window. The
// page's controls are the working copy of the galaxy type being edited; the galaxy-type table
// (the session's tables) takes them back when the page is read, and nothing here writes to the
// settings store.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "settings/message_box.h"
#include "shell/forms/form.h"
#include "ui/properties/galaxy_page_layout.h"
#include "ui/properties/galaxy_page_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orv::shell::forms {
class Spinner;
class TextBox;
}  // namespace orv::shell::forms

namespace orv::ui::properties {

// A picture box of the page: it shows an image that the page draws into, or a plain colour.
class PagePicture : public QWidget {
    Q_OBJECT

public:
    explicit PagePicture(QWidget* parent = nullptr) : QWidget(parent) {}
    QImage& image();  // sized to the widget; call update() after drawing
    void fill(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};

class GalaxyPage final : public QObject, public GalaxyPageView {
public:
    GalaxyPage(UiSession& session, GalaxyPageOwner& owner, shell::forms::Form& form, QWidget* parent);

    QWidget* Page() override;
    QWidget* CopyFrame() override;
    void SetGalaxyStyleLayout(int style) override;
    void ShowGalaxyTypeInForm(int typeIndex) override;
    void ReadGalaxyTypeFromForm(int typeIndex) override;
    std::string GalaxyText(int index) const override;
    void SetGalaxyText(int index, std::string_view text) override;
    void ClampAllBoxes() override;
    void ResetGalaxyTheme() override;

    // `LoadGalaxyTheme`: fills the page from a galaxy preset; the attractor points and atoms it
    // gives the type reach the record when the page is read back into it.
    void LoadGalaxyTheme(std::string_view preset, int typeIndex);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Messages go through this host (a Qt message box unless replaced, e.g. by tests).
    void SetMessageHost(settings::MessageBoxHost& host) { messages_ = &host; }

private:
    // Building (galaxy_page_widgets.cpp).
    void build(QWidget* parent);
    void buildThemeAndColour();
    void buildShapeFrame(QWidget& frame);
    void buildEventsFrame(QWidget& frame);
    void buildCometFrame(QWidget& frame);
    void buildCopyFrame(QWidget* parent);
    // The captions a label of the page or the copy frame shows in other styles or for other
    // copied properties.
    QStringList otherCaptions(const QWidget& caption) const;
    // The page's boxes, spinners and labels, at their rows of the layout table (kPropsLayout); a
    // box or label of the star events' and comets' rows is given its row's rectangle.
    shell::forms::TextBox* addBox(QWidget& container, int index);
    shell::forms::TextBox* addBox(QWidget& container, int index, const shell::forms::TwipsRect& rect);
    shell::forms::Spinner* addSpinner(QWidget& container, int index);
    // A label of `lblGalaxy`; its buddy is the box of the same index unless another is named.
    QLabel* addLabel(QWidget& container, int index, const QString& caption, int buddy = -1);
    QLabel* addLabel(QWidget& container, int index, const shell::forms::TwipsRect& rect,
                     const QString& caption, int buddy = -1);
    // Places a control at its row of the layout table, or at a rectangle.
    void place(QWidget& widget) const;
    void place(QWidget& widget, const shell::forms::TwipsRect& rect) const;

    // Field handling (galaxy_page_fields.cpp).
    void connectFields();
    void connectGalaxyBox(int index);
    void connectPixHueBox(int index);
    // The spinner beside a box writes its value into the box, and the up and down keys in the box
    // step it by `arrowStep`.
    void pairWithSpinner(shell::forms::TextBox& target, shell::forms::Spinner& spin, int arrowStep);
    void galaxyBoxChanged(int index);
    void galaxyBoxLostFocus(int index);
    void arrowStep(shell::forms::TextBox& box, shell::forms::Spinner& spinner, int step, bool up);
    void limitTyping(shell::forms::TextBox& box, int length, std::int16_t& key);
    void setBoxText(shell::forms::TextBox& box, const std::string& text);
    void chooseExtras(int index);
    void drawProfile();
    void drawCometBar();

    // Binding, themes and editors (galaxy_page.cpp).
    int styleSelection() const;
    // Names each box of a row that lists several values (and its spinner) after its own value.
    void nameRowBoxes();
    void styleChosen();
    void themeChosen();
    void openLevels();
    void openStructureEditor();

    // Copy frame (galaxy_page_copy.cpp).
    void propertyChosen();
    void copyProperty();
    void setCopyPageControl(int row, double v);

    shell::forms::TextBox* box(int index) const;
    shell::forms::Spinner* spinner(int index) const;
    shell::forms::TextBox* pixBox(int index) const;
    shell::forms::Spinner* pixSpinner(int index) const;

    UiSession& session_;
    GalaxyPageOwner& owner_;
    shell::forms::Form& form_;
    settings::MessageBoxHost* messages_ = nullptr;
    std::unique_ptr<settings::MessageBoxHost> ownMessages_;

    QGroupBox* page_ = nullptr;
    QGroupBox* copyFrame_ = nullptr;
    QComboBox* theme_ = nullptr;
    QComboBox* extras_ = nullptr;
    QComboBox* style_ = nullptr;
    QComboBox* plane_ = nullptr;
    QComboBox* color_ = nullptr;
    QComboBox* profile_ = nullptr;
    QComboBox* pulsar_ = nullptr;
    QCheckBox* closed_ = nullptr;
    QCheckBox* advHues_ = nullptr;
    QPushButton* levels_ = nullptr;
    QPushButton* structure_ = nullptr;
    QLabel* otherColor_ = nullptr;
    PagePicture* hueSwatch_ = nullptr;
    PagePicture* profileCurve_ = nullptr;
    PagePicture* cometBar_ = nullptr;
    std::array<PagePicture*, 4> pixSwatches_{};
    std::array<QGroupBox*, 3> extrasFrames_{};

    QComboBox* copyList_ = nullptr;
    QLabel* copyLabel_ = nullptr;
    shell::forms::TextBox* copyBox_ = nullptr;
    QComboBox* copyValues_ = nullptr;
    QCheckBox* copyCheck_ = nullptr;

    // The most characters a user may type into each box. The boxes' own maximum length stays
    // unlimited, so that a value put in by code is never cut.
    std::map<int, int> typedLength_;
    // The boxes the Up and Down keys step: the box, its spinner (whose range bounds the step) and
    // the step.
    struct ArrowBox {
        shell::forms::TextBox* box;
        shell::forms::Spinner* spinner;
        int step;
    };
    std::map<const QObject*, ArrowBox> arrowBoxes_;
    // The texts the last show put into the boxes: the boxes the user has not edited since keep
    // their exact values when all boxes are clamped.
    std::map<int, std::string> shownTexts_;
    std::array<std::string, 5> shownPixTexts_;
    // The preset of the theme loaded since the type was shown; its points and atoms reach the
    // record with the rest of the page.
    std::optional<std::string> pendingTheme_;
    bool showing_ = false;
};

}  // namespace orv::ui::properties
