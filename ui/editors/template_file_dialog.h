// The template file dialog's way in, and the File menu items of the properties window that use
// it: "&Open Template...", "&Save Template" and "Save Template &As...".
#pragma once

#include <string_view>

#include "settings/message_box.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"

namespace orv::ui::editors {

inline constexpr std::string_view kTemplateFilter = "Galaxy Templates (*.orv)|*.orv|All Files (*.*)|*.*|";
inline constexpr std::string_view kTemplateExtension = "orv";
inline constexpr std::string_view kOpenTemplateTitle = "Select Template to Open";
inline constexpr std::string_view kSaveTemplateTitle = "Enter or Select Template to Save";

// The File menu's requests: open or save a template, with the transfer.
FileDialogRequest OpenTemplateRequest();
FileDialogRequest SaveTemplateRequest();

// Shows the dialog modally over the properties window. An accepted file has been made the current
// template and, with the transfer on, imported into the window (its advanced values staged in the
// session until the window is accepted) or written with the current settings. A cancelled dialog
// returns nothing accepted and has changed nothing.
FileDialogResult ShowFileDialog(UiSession& ui, PropertiesView& view, const FileDialogRequest& request);

// The File menu items. Each shows the dialog through the session's opener when it has one, else
// through ShowFileDialog. "&Save Template" writes straight to the current template when there is
// one, without the dialog or a progress bar, and tells the user (through `messages`) when that
// failed; with no current template it is "Save Template &As...".
void OpenTemplate(UiSession& ui, PropertiesView& view);
void SaveTemplate(UiSession& ui, PropertiesView& view, settings::MessageBoxHost& messages);
void SaveTemplateAs(UiSession& ui, PropertiesView& view);

}  // namespace orv::ui::editors
