// `frmFileIO`: the modal file dialog for template files. The user picks a drive, a folder and a
// file or types a name; the dialog checks the choice for opening or saving, runs the import or
// export with the properties window and its own status picture, makes the file the current
// template and remembers its folder. ShowFileDialog (template_file_dialog.h) is the way in.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "settings/general_rows.h"
#include "settings/message_box.h"
#include "shell/forms/form.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"

class QComboBox;
class QListWidget;

namespace orv::shell::forms {
class StatusPicture;
class TextBox;
}  // namespace orv::shell::forms

namespace orv::ui::editors {

using shell::forms::StatusPicture;

// Where the window keeps its placement and the last folder.
inline constexpr std::string_view kFileDialogPlacement = settings::kTemplateDialogPlacement;
using settings::kPathDirValue;
using settings::kPathDriveValue;
using settings::kTemplateSection;

class frmFileIO : public QDialog {
    Q_OBJECT

public:
    // Messages go to `messages` when given (tests), else to message boxes over the window.
    frmFileIO(UiSession& ui, PropertiesView& view, settings::MessageBoxHost* messages = nullptr,
              QWidget* parent = nullptr);
    ~frmFileIO() override;

    // The window's inputs; called before it is shown. Clears Accepted and FullFileName.
    void FormLet(bool openMode, bool transfer, std::string caption, std::string filter,
                 std::string defaultExt);

    bool Accepted() const { return accepted_; }
    const std::string& FullFileName() const { return fullFileName_; }

    // The controls by name, for the help and for tests.
    const shell::forms::Form& form() const { return form_; }
    // The folder the folder list shows.
    const std::string& FolderPath() const { return folder_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void FillTypeLists();

    bool SetFolder(const std::string& folder);
    void RefreshFiles();
    void drvTemp_Change();
    void cboTypes_Click();
    void filTemp_Click();
    // Keeps what the user types or pastes into the name box to kMaxFileNameChars characters.
    void txtFile_Edited();
    void AcceptFile();
    bool RunTransfer(const std::string& path);
    void Refuse(const std::string& message, settings::MessageIcon icon);
    void RememberFolder(const std::string& path);

    UiSession& ui_;
    PropertiesView& view_;
    std::unique_ptr<settings::MessageBoxHost> ownMessages_;
    settings::MessageBoxHost* messages_;
    shell::forms::Form form_;

    bool openMode_ = true;
    bool transfer_ = true;
    std::string caption_;
    std::string filter_;
    std::string defaultExt_;
    bool accepted_ = false;
    std::string fullFileName_;

    bool loaded_ = false;
    std::vector<std::string> drives_;
    std::string folder_;
    std::string pattern_;
    QString listedName_;  // the file list's entry last chosen, exactly as listed

    QComboBox* drvTemp_ = nullptr;
    QListWidget* dirTemp_ = nullptr;
    QComboBox* cboTypes_ = nullptr;
    QComboBox* cboFilter_ = nullptr;
    QListWidget* filTemp_ = nullptr;
    shell::forms::TextBox* txtFile_ = nullptr;
    StatusPicture* picStatus_ = nullptr;
};

}  // namespace orv::ui::editors
