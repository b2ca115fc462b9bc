/*
 * Builds the template dialog's open and save requests and runs the dialog for the File menu items.
 * OpenTemplate and SaveTemplateAs go through showThroughOpener, which prefers the session's opener
 * and otherwise falls back to ShowFileDialog. ShowFileDialog runs frmFileIO modally and reports
 * acceptance and the chosen name. SaveTemplate skips the dialog whenever a current template path
 * is set.
 */
#include "ui/editors/template_file_dialog.h"

#include <string>

#include "ui/editors/frm_template_file_io.h"
#include "ui/editors/template_file_dialog_transfer.h"

namespace orv::ui::editors {
namespace {

// The two requests differ only in the open flag and the title; both always run the transfer.
FileDialogRequest templateRequest(bool open) {
    FileDialogRequest request;
    request.open = open;
    request.runTransfer = true;
    request.title = open ? kOpenTemplateTitle : kSaveTemplateTitle;
    request.filter = kTemplateFilter;
    request.defaultExtension = kTemplateExtension;
    return request;
}

FileDialogResult showThroughOpener(UiSession& ui, PropertiesView& view, const FileDialogRequest& request) {
    // An opener set in the session replaces the built-in dialog for every menu item that goes
    // through here.
    if (ui.openers.showFileDialog) return ui.openers.showFileDialog(ui, view, request);
    return ShowFileDialog(ui, view, request);
}

}  // namespace

FileDialogRequest OpenTemplateRequest() {
    return templateRequest(true);
}

FileDialogRequest SaveTemplateRequest() {
    return templateRequest(false);
}

FileDialogResult ShowFileDialog(UiSession& ui, PropertiesView& view, const FileDialogRequest& request) {
    frmFileIO dialog(ui, view, nullptr, view.Window());
    dialog.FormLet(request.open, request.runTransfer, request.title, request.filter,
                   request.defaultExtension);
    dialog.exec();
    FileDialogResult result;
    // The file name is read only from an accepted dialog; a cancelled one leaves it empty.
    result.accepted = dialog.Accepted();
    if (result.accepted) result.fullFileName = dialog.FullFileName();
    return result;
}

void OpenTemplate(UiSession& ui, PropertiesView& view) {
    showThroughOpener(ui, view, OpenTemplateRequest());
}

void SaveTemplate(UiSession& ui, PropertiesView& view, settings::MessageBoxHost& messages) {
    const std::string path = ui.shell.Template.TemplatePath;
    // With no current template, saving falls back to the dialog of "Save Template As...".
    if (path.empty()) return SaveTemplateAs(ui, view);
    // The failure message combines the path with the session's last output error.
    if (!ExportStagedTemplate(ui, view, nullptr))
        messages.Show(ExportFailedMessage(path, ui.shell.Template.LastOutputError), "Orrivane",
                      settings::MessageIcon::Exclamation, settings::MessageButtons::Ok);
}

void SaveTemplateAs(UiSession& ui, PropertiesView& view) {
    showThroughOpener(ui, view, SaveTemplateRequest());
}

}  // namespace orv::ui::editors
