// `frmAdvanced`, the modal dialog "Advanced Settings": the frame delay and focal length, the
// on-screen message with a preview of its font, size and colour, three switches of the host
// windows and the randomization of the galaxy types' properties. It reads the twelve values of
// section "Advanced" when it opens and writes all of them on OK; Cancel writes nothing.
#pragma once

#include <QDialog>
#include <memory>

#include "settings/message_box.h"
#include "shell/forms/form.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orv::shell::forms {
class TextBox;
}

namespace orv::ui::dialogs {

struct AdvancedField;

// Opens the dialog modally over the properties window; every opening builds a fresh dialog.
void ShowAdvancedSettings(UiSession& session, PropertiesView& properties);

class AdvancedSettingsDialog : public QDialog {
    Q_OBJECT

public:
    // Builds the dialog and loads the stored values; messages go to the host.
    AdvancedSettingsDialog(UiSession& session, settings::MessageBoxHost& messages, QWidget* parent = nullptr);
    ~AdvancedSettingsDialog() override;

    const shell::forms::Form& form() const { return *form_; }

    // The handlers of the three buttons that act, as a click runs them.
    void cmdOK_Click();
    void cmdDefaults_Click();

    void done(int result) override;

private:
    void buildControls();
    void bindFields();
    void loadAdvancedSettings();
    bool saveAdvancedSettings();
    void updateMessagePreview();
    void selectFont(const QString& family);
    void showFontUsed();
    void showStoredText(const AdvancedField& row, const QString& text);
    void clampField(int index);
    shell::forms::TextBox& field(int index) const;

    UiSession& session_;
    settings::MessageBoxHost& messages_;
    std::unique_ptr<shell::forms::Form> form_;
    QComboBox* cboFont_ = nullptr;
    QLabel* lblFontUsed_ = nullptr;
    QPlainTextEdit* txtMessage_ = nullptr;
    QCheckBox* chkRandom_ = nullptr;
    QCheckBox* chkResize_ = nullptr;
    QCheckBox* chkMouseM_ = nullptr;
    QCheckBox* chkBackGr_ = nullptr;
    QGroupBox* fraExtra_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

}  // namespace orv::ui::dialogs
