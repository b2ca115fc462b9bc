// `frmAdvanced`, the modal dialog "Advanced Settings": the frame delay and focal length, the
// on-screen message with a preview of its font, size and colour, three switches of the host
// windows and the randomization of the galaxy types' properties. It reads the twelve values of
// section "Advanced" when it opens and writes all of them on OK; Cancel writes nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <string>

#include "settings/message_box.h"
#include "shell/forms/form.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"
#include "ui/dialogs/advanced_values.h"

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
    // What OK would write now: the fields OK clamps as their clamps leave them, and a field OK
    // does not clamp, a message or a switch the user left as it was shown in the very text it was
    // read in.
    AdvancedTexts currentTexts() const;
    const std::string& loaded(const settings::AdvancedValue& value) const;
    bool shownOn(const settings::AdvancedValue& value) const;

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

    // The check box of each switch.
    struct SwitchBox {
        const settings::AdvancedValue* value;
        QCheckBox* box;
    };
    std::array<SwitchBox, 4> switches_{};
    // Each value's text as the dialog read it, and whether it was held for the properties window's
    // Accept (a factory reset's or an opened template's) rather than stored.
    std::array<std::string, settings::kAdvancedValueCount> loadedText_;
    std::array<bool, settings::kAdvancedValueCount> held_{};
    QString shownMessage_;
    // Each field's text as the load showed it, by its position in kAdvancedFields.
    std::array<QString, kAdvancedFields.size()> shownFields_;
    // What OK would have written had the user changed nothing.
    AdvancedTexts untouched_;
};

}  // namespace orv::ui::dialogs
