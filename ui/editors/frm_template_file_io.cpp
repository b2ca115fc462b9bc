/*
 * A modal chooser for opening or saving a template file, with drives and folders on the left, a
 * pattern-filtered file list and a name box in the middle, and OK, Cancel and Help on the right.
 * FormLet sets the mode, caption, filter and default extension, and must come before the show. The
 * first show runs Form_Load, which restores placement and fills the drives, the folder, and the
 * type and file lists. folder_, pattern_ and listedName_ hold the state that SetFolder,
 * RefreshFiles and the click handlers keep in step. AcceptFile hands the decision to DecideAccept,
 * then may ask before replacing, refuse a non-template, or run the staged import or export. On
 * success it remembers the path in the template state and the registry and closes with accept.
 */
#include "ui/editors/frm_template_file_io.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <filesystem>

#include "shell/forms/field_controls.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/message_box.h"
#include "shell/forms/numeric_field.h"
#include "shell/forms/status_picture.h"
#include "shell/forms/window_placement.h"
#include "ui/editors/template_file_dialog_logic.h"
#include "ui/editors/template_file_dialog_transfer.h"
#include "ui/help/help.h"

namespace orv::ui::editors {
namespace {

using settings::MessageButtons;
using settings::MessageIcon;
using settings::MessageResult;
using shell::forms::ControlKind;
using shell::forms::TextBox;

// The title of every message box this window shows.
constexpr std::string_view kTitle = "Orrivane";

// The box's room in characters: twice what may be typed, so that a long paste stops early while a
// whole path set by code still fits. The edit handler keeps what was typed to kMaxFileNameChars.
constexpr int kFileNamePasteRoom = static_cast<int>(2 * kMaxFileNameChars);

// The window's controls in twips: the folder side on the left, the file side in the middle, the
// buttons on the right and the transfer's status strip across the bottom.
// clang-format off
constexpr shell::forms::ControlOutline kOutlines[] = {
    {"lblDriveDir", -1, {  120,   120,  2895,   255}},
    {"drvTemp",     -1, {  120,   405,  2895,   315}},
    {"dirTemp",     -1, {  120,   780,  2895,  2340}},
    {"lblTypes",    -1, {  120,  3210,  2895,   255}},
    {"cboTypes",    -1, {  120,  3495,  2895,   315}},
    {"cboFilter",   -1, {  120,  3495,  2895,   315}},
    {"lblFilename", -1, { 3135,   120,  2205,   255}},
    {"txtFile",     -1, { 3135,   405,  2205,   315}},
    {"filTemp",     -1, { 3135,   780,  2205,  3030}},
    {"cmdOK",       -1, { 5460,   405,  1095,   375}},
    {"cmdDismiss",  -1, { 5460,   855,  1095,   375}},
    {"cmdHelp",     -1, { 5460,  1305,  1095,   375}},
    {"lblStatus",   -1, {  120,  3930,  2895,   255}},
    {"picStatus",   -1, {  120,  4215,  6435,   255}},
};
// clang-format on
constexpr int kClientWidthTwips = 6675;

// A control's rectangle; a name the table lacks fails loudly.
const shell::forms::TwipsRect& outlineOf(std::string_view name) {
    return shell::forms::FindOutline(kOutlines, name).rect;
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string str(const QString& text) {
    return text.toUtf8().toStdString();
}

// The path comes first, then a blank line (CRLF pairs), then the question asked before
// overwriting.
std::string replaceQuestion(std::string_view path) {
    return std::string(path) + "\r\n\r\nThis file already exists. Do you want to replace it?";
}

// The process's current directory when it is a folder, otherwise the root "/", so the first
// SetFolder always has a folder to list.
std::string startingFolder() {
    const std::string current = str(QDir::currentPath());
    return IsFolder(current) ? current : "/";
}

}  // namespace

// Without a host from the caller, the window makes and owns a Qt message box host, so messages_ is
// never null after construction.
frmFileIO::frmFileIO(UiSession& ui, PropertiesView& view, settings::MessageBoxHost* messages, QWidget* parent)
    : QDialog(parent), ui_(ui), view_(view), messages_(messages), form_(*this) {
    if (!messages_) {
        ownMessages_ = std::make_unique<shell::forms::QtMessageBoxHost>(this);
        messages_ = ownMessages_.get();
    }
    setObjectName("frmFileIO");
    // The controls exist from construction, before FormLet or the first show.
    BuildControls();
}

frmFileIO::~frmFileIO() = default;

void frmFileIO::BuildControls() {
    const shell::forms::TwipsPerPixel twips = ui_.shell.Twips();
    // Registers a widget in the form under its name with index -1, places it by its row in
    // kOutlines, and returns it with its own type.
    const auto make = [&]<class W>(std::string_view name, W* widget, ControlKind kind = ControlKind::Other) {
        form_.add(name, -1, widget, kind);
        shell::forms::PlaceFromLayout(form_, *widget, kOutlines, twips);
        return widget;
    };
    const auto label = [&](std::string_view name, std::string_view caption) {
        return make(name, new QLabel(qs(caption), this));
    };

    QLabel* lblDriveDir = label("lblDriveDir", "Drive / Directory:");
    drvTemp_ = make("drvTemp", new QComboBox(this));
    dirTemp_ = make("dirTemp", new QListWidget(this));
    QLabel* lblTypes = label("lblTypes", "List Files of Type:");
    cboTypes_ = make("cboTypes", new QComboBox(this));
    // cboFilter_ shares cboTypes_'s rectangle but stays hidden. It holds the patterns at the same
    // indexes as the descriptions in cboTypes_.
    cboFilter_ = make("cboFilter", new QComboBox(this));
    cboFilter_->setVisible(false);
    QLabel* lblFilename = label("lblFilename", "File name:");
    txtFile_ = make("txtFile", new TextBox(this));
    filTemp_ = make("filTemp", new QListWidget(this));
    auto* cmdOK = make("cmdOK", new QPushButton("OK", this));
    auto* cmdDismiss = make("cmdDismiss", new QPushButton("Cancel", this));
    auto* cmdHelp = make("cmdHelp", new QPushButton("&Help", this));
    QLabel* lblStatus = label("lblStatus", "Loading Status:");
    picStatus_ = make("picStatus", new StatusPicture(this), ControlKind::PictureBox);

    lblDriveDir->setBuddy(drvTemp_);
    dirTemp_->setAccessibleName(lblDriveDir->text());
    lblTypes->setBuddy(cboTypes_);
    lblFilename->setBuddy(txtFile_);
    filTemp_->setAccessibleName(QStringLiteral("Files"));  // the label names the box above it
    picStatus_->setAccessibleName(lblStatus->text());
    txtFile_->setMaxLength(kFileNamePasteRoom);
    // OK is the default; a button reached with Tab is the one Enter presses while it has the focus.
    cmdOK->setDefault(true);
    // Enter in the folder list opens the folder instead of pressing OK.
    dirTemp_->installEventFilter(this);

    // The window ends 5 pixels below the status strip; its size is fixed.
    const shell::forms::TwipsRect& strip = outlineOf("picStatus");
    // Width is 6675 twips. Height is the strip's bottom edge (4215 + 255 = 4470 twips) converted
    // to pixels, plus 5 pixels.
    setFixedSize(twips.pixelsX(kClientWidthTwips), twips.pixelsY(strip.top + strip.height) + 5);

    help::SetHelpContext(this, help::kFileDialog);
    help::SetHelpContext(drvTemp_, help::kFileDialogDrives);
    help::SetHelpContext(dirTemp_, help::kFileDialogFolders);
    help::SetHelpContext(cboTypes_, help::kFileDialogTypes);
    help::SetHelpContext(filTemp_, help::kFileDialogFiles);
    help::SetHelpContext(txtFile_, help::kFileDialogName);
    help::SetHelpContext(picStatus_, help::kFileDialogStatus);

    // activated fires only for a user's choice. SetFolder's own index changes on drvTemp_ are also
    // silenced by its signal blocker.
    connect(drvTemp_, &QComboBox::activated, this, [this] { drvTemp_Change(); });
    // Each folder item's UserRole data holds its full path. The shown text is only the indented
    // name.
    connect(dirTemp_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { SetFolder(str(item->data(Qt::UserRole).toString())); });
    shell::forms::OnClick(*cboTypes_, [this] { cboTypes_Click(); });
    // Connecting both signals means that clicking the already-current file again still puts its
    // name back after the box was edited.
    connect(filTemp_, &QListWidget::currentItemChanged, this, [this] { filTemp_Click(); });
    connect(filTemp_, &QListWidget::itemClicked, this, [this] { filTemp_Click(); });
    connect(filTemp_, &QListWidget::itemDoubleClicked, this, [this] { AcceptFile(); });
    connect(txtFile_, &TextBox::gotFocus, this, [] { shell::forms::SelectAllOnFocus(); });
    connect(txtFile_, &TextBox::textEdited, this, [this] { txtFile_Edited(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { AcceptFile(); });
    connect(cmdDismiss, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { help::ShowTopic(this, help::kFileDialog); });
}

// Clears the previous result, so a reused window reports no file until the next successful accept.
// The caption is applied only in Form_Load, which runs once per window object.
void frmFileIO::FormLet(bool openMode, bool transfer, std::string caption, std::string filter,
                        std::string defaultExt) {
    openMode_ = openMode;
    transfer_ = transfer;
    caption_ = std::move(caption);
    filter_ = std::move(filter);
    defaultExt_ = std::move(defaultExt);
    accepted_ = false;
    fullFileName_.clear();
}

void frmFileIO::showEvent(QShowEvent* event) {
    // loaded_ makes the load run only on the first show.
    if (!loaded_) Form_Load();
    QDialog::showEvent(event);
}

void frmFileIO::Form_Load() {
    loaded_ = true;
    settings::Registry& registry = ui_.shell.ctx.Settings;
    shell::forms::RestoreWindowState(*this, kFileDialogPlacement, registry, ui_.shell.Twips());
    setWindowTitle(qs(caption_));

    drives_ = SystemDriveList();
    {
        // Signals stay blocked while the drives are added, so filling the combo runs no drive
        // change.
        const QSignalBlocker block(drvTemp_);
        for (const std::string& drive : drives_) drvTemp_->addItem(qs(drive));
    }
    // The starting folder is set first, so the lists are full even when the remembered drive and
    // folder fail. SetFolder returns false and changes nothing for a path that is not a folder.
    SetFolder(startingFolder());
    // A remembered drive or folder that is gone is skipped; the lists stay where they are.
    const std::string drive = registry.GetSettingString(kTemplateSection, kPathDriveValue, "");
    // A remembered drive is used only while it is still in the drive list.
    if (!drive.empty() && std::find(drives_.begin(), drives_.end(), drive) != drives_.end()) SetFolder(drive);
    const std::string folder = registry.GetSettingString(kTemplateSection, kPathDirValue, "");
    // The remembered folder comes after the drive, so when both exist the folder decides where the
    // lists stand.
    if (!folder.empty()) SetFolder(folder);

    FillTypeLists();
}

void frmFileIO::FillTypeLists() {
    // Each parsed type adds its pattern to the hidden combo and its description to the visible
    // one, keeping their indexes aligned.
    for (const FileType& type : ParseFileFilter(filter_)) {
        cboFilter_->addItem(qs(type.pattern));
        cboTypes_->addItem(qs(type.description));
    }
    cboTypes_->setCurrentIndex(0);
    // Called directly so the first type's pattern is taken and the file list is filled. With an
    // empty filter the index is -1, the pattern is empty, and the list is refilled with it.
    cboTypes_Click();
}

bool frmFileIO::SetFolder(const std::string& folder) {
    if (!IsFolder(folder)) return false;
    // The path is normalized and a trailing slash dropped, except for the root itself: "/a/b/"
    // becomes "/a/b", while "/" stays "/".
    folder_ = std::filesystem::path(folder).lexically_normal().string();
    if (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    dirTemp_->clear();
    for (const FolderEntry& entry : FolderListEntries(folder_)) {
        // Each entry is indented by two spaces per depth level, and its open flag picks the open
        // or closed folder icon.
        auto* item = new QListWidgetItem(entry.open ? openIcon : closedIcon,
                                         QString(entry.depth * 2, ' ') + qs(entry.name), dirTemp_);
        item->setData(Qt::UserRole, qs(entry.path));
        // The entry whose path equals the new folder becomes the list's current item.
        if (entry.path == folder_) dirTemp_->setCurrentItem(item);
    }
    const QSignalBlocker block(drvTemp_);
    const auto drive = std::find(drives_.begin(), drives_.end(), DriveOf(drives_, folder_));
    // The drive combo follows the folder without firing drvTemp_Change. It shows -1 when no listed
    // drive holds the folder.
    drvTemp_->setCurrentIndex(drive == drives_.end() ? -1 : static_cast<int>(drive - drives_.begin()));
    // Every successful folder change refills the file list with the current pattern.
    RefreshFiles();
    return true;
}

void frmFileIO::RefreshFiles() {
    // The blocker keeps currentItemChanged from running filTemp_Click while the list is cleared
    // and refilled. listedName_ is cleared because the old listing is gone.
    const QSignalBlocker block(filTemp_);
    filTemp_->clear();
    listedName_.clear();
    for (const std::string& name : MatchingFiles(folder_, pattern_)) filTemp_->addItem(qs(name));
}

void frmFileIO::drvTemp_Change() {
    const int index = drvTemp_->currentIndex();
    // A drive that cannot be opened leaves the folder list where it was.
    if (index < 0 || index >= static_cast<int>(drives_.size()) || !SetFolder(drives_[index]))
        SetFolder(folder_);
}

void frmFileIO::cboTypes_Click() {
    const int index = cboTypes_->currentIndex();
    // The pattern is read from the hidden combo at the same index. Without a matching entry it is
    // empty.
    pattern_ = index >= 0 && index < cboFilter_->count() ? str(cboFilter_->itemText(index)) : std::string();
    RefreshFiles();
}

void frmFileIO::filTemp_Click() {
    if (const QListWidgetItem* item = filTemp_->currentItem()) {
        // Keeps the exact listed text, so AcceptFile can tell a name left unchanged from one the
        // user edited.
        listedName_ = item->text();
        // A listed name is shown whole, however long: the limit is the user's typing's.
        txtFile_->setMaxLength(std::max(kFileNamePasteRoom, static_cast<int>(item->text().size())));
        txtFile_->setText(item->text());
    }
}

void frmFileIO::txtFile_Edited() {
    const QString text = txtFile_->text();
    const int caret = txtFile_->cursorPosition();
    // The text is split at the caret and KeepFileNameChars gets both halves. The box is rewritten
    // only when something was dropped.
    const QString kept =
        QString::fromStdString(KeepFileNameChars(str(text.left(caret)), str(text.mid(caret))));
    if (kept != text) txtFile_->setText(kept);
    // Back to the typing room once a long listed name has been edited down.
    txtFile_->setMaxLength(kFileNamePasteRoom);
}

void frmFileIO::AcceptFile() {
    // A name chosen from the list and left as it was names that file exactly as listed.
    const bool listed = !listedName_.isEmpty() && txtFile_->text() == listedName_;
    const AcceptDecision decision =
        DecideAccept(openMode_, folder_, str(txtFile_->text()), defaultExt_, listed);
    // Refuse shows the message and puts the focus back in the name box.
    if (decision.action == AcceptAction::Refuse) return Refuse(decision.message, MessageIcon::Information);
    // The typed text was a pattern. It becomes the list's filter, the listing moves to the decided
    // folder, and when that folder cannot be opened the current one is relisted with the new
    // pattern. The types combo is left as it was.
    if (decision.action == AcceptAction::ListPattern) {
        pattern_ = decision.pattern;
        if (!SetFolder(decision.folder)) RefreshFiles();
        txtFile_->setFocus();
        return;
    }
    // Overwriting goes ahead only on Yes. Any other answer returns to the name box.
    if (decision.replaces && messages_->Show(replaceQuestion(decision.path), kTitle, MessageIcon::Exclamation,
                                             MessageButtons::YesNo) != MessageResult::Yes) {
        txtFile_->setFocus();
        return;
    }
    // Only a template is ever remembered, so that a later "Save Template" cannot overwrite some
    // other file the user happened to open.
    if (openMode_ && !transfer_ && !IsTemplateFile(decision.path))
        return Refuse(NotATemplateMessage(decision.path), MessageIcon::Exclamation);
    // A failed transfer is reported as "not a template" when opening, and as an export failure
    // with the template state's last output error when saving.
    if (transfer_ && !RunTransfer(decision.path))
        return Refuse(openMode_ ? NotATemplateMessage(decision.path)
                                : ExportFailedMessage(decision.path, ui_.shell.Template.LastOutputError),
                      MessageIcon::Exclamation);

    // Result, template path and registry are all set before accept, which closes through done.
    accepted_ = true;
    fullFileName_ = decision.path;
    ui_.shell.Template.TemplatePath = decision.path;
    RememberFolder(decision.path);
    accept();
}

// TemplatePath is switched to the chosen file for the transfer and put back when the transfer
// fails, so a failure keeps the previous path. The status strip is cleared before the transfer and
// again after a failure, and the busy cursor is shown around the import or export.
bool frmFileIO::RunTransfer(const std::string& path) {
    settings::TemplateState& tpl = ui_.shell.Template;
    const std::string previous = tpl.TemplatePath;
    tpl.TemplatePath = path;
    picStatus_->Cls();
    shell::forms::SetBusyCursor(true);
    const bool ok = openMode_ ? ImportStagedTemplate(ui_, view_, picStatus_)
                              : ExportStagedTemplate(ui_, view_, picStatus_);
    shell::forms::SetBusyCursor(false);
    if (!ok) {
        tpl.TemplatePath = previous;
        picStatus_->Cls();
    }
    return ok;
}

void frmFileIO::Refuse(const std::string& message, MessageIcon icon) {
    messages_->Show(message, kTitle, icon, MessageButtons::Ok);
    txtFile_->setFocus();
}

void frmFileIO::RememberFolder(const std::string& path) {
    // The folder of the accepted file, which differs from the folder list's when a path was typed.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    settings::Registry& registry = ui_.shell.ctx.Settings;
    registry.RegWriteString(kTemplateSection, kPathDriveValue, DriveOf(drives_, folder));
    registry.RegWriteString(kTemplateSection, kPathDirValue, folder);
}

// OK, Cancel and Esc all end in done, so the placement is saved however the window closes.
void frmFileIO::done(int result) {
    shell::forms::SaveWindowState(*this, kFileDialogPlacement, ui_.shell.ctx.Settings, ui_.shell.Twips());
    QDialog::done(result);
}

bool frmFileIO::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dirTemp_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter on a folder item opens that folder and consumes the key, so the default
        // OK button is not pressed. Every other key passes on unchanged.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && dirTemp_->currentItem()) {
            SetFolder(str(dirTemp_->currentItem()->data(Qt::UserRole).toString()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orv::ui::editors
