/*
 * Runs the settings' template import and export through a registry over a scratch copy of the
 * session's staged values. An import keeps that copy only when it succeeds. An export always drops
 * it. The rest turns a path, and for an export a system error number, into the text the dialog
 * shows.
 */
#include "ui/editors/template_file_dialog_transfer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "settings/template_transfer.h"
#include "settings/whole_settings.h"

namespace orv::ui::editors {

bool ImportStagedTemplate(UiSession& ui, PropertiesView& view, settings::ProgressTarget* progress) {
    // Staged into a copy first: a refused file must leave the earlier staged values alone.
    StagedValues staged = ui.staged;
    // The registry reads and writes through a store built over the program's settings and this
    // copy.
    StagingStore store(ui.shell.ctx.Settings, staged);
    settings::Registry registry(store);
    if (!settings::ImportTemplate(registry, ui.shell.Template, ui.shell.ctx.Tables, view, progress))
        return false;
    // Reached only after a successful import, so a refused file leaves ui.staged as it was.
    ui.staged = std::move(staged);
    return true;
}

bool ExportStagedTemplate(UiSession& ui, PropertiesView& view, settings::ProgressTarget* progress) {
    // An export only reads the store; whatever it might write stays in this scratch copy.
    StagedValues staged = ui.staged;
    StagingStore store(ui.shell.ctx.Settings, staged);
    settings::Registry registry(store);
    // The scratch copy is discarded on return, whatever the export wrote into it.
    return settings::ExportTemplate(registry, ui.shell.Template, ui.shell.ctx.Tables, view, progress);
}

bool IsTemplateFile(const std::string& path) {
    return settings::LooksLikeTemplate(path);
}

std::string NotATemplateMessage(std::string_view path) {
    // The blank line (two CRLFs) sets the path apart from the sentence.
    return std::string(path) + "\r\n\r\nThis file is not a galaxy template. Nothing was loaded from it.";
}

std::string ExportFailedMessage(std::string_view path, int error) {
    // Stays empty for error 0, giving "path… could not be written. A file…"; ENOSPC gives
    // "…written: the disk is full. A file…".
    std::string cause;
    switch (error) {
        case 0:
            break;
        case ENOSPC:
        case EDQUOT:
            cause = ": the disk is full";
            break;
        case EROFS:
            cause = ": the file system is read-only";
            break;
        case EACCES:
        case EPERM:
            cause = ": you do not have permission to write there";
            break;
        // Any other number falls back to the system's own text for it.
        default:
            cause = std::string(": ") + std::strerror(error);
            break;
    }
    return std::string(path) + "\r\n\r\nThe template could not be written" + cause +
           ". A file of this name, if there was one, is unchanged.";
}

}  // namespace orv::ui::editors
