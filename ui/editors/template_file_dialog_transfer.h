// The template import and export as the file dialog and the File menu run them: over the values
// staged in the session, so that what an import would store at once (the advanced settings) waits
// for the properties window's "&Accept Settings", and an export writes what the user sees.
#pragma once

#include <string>
#include <string_view>

#include "settings/progress_target.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"

namespace orv::ui::editors {

// Imports the template at the session's TemplatePath into the properties window and the tables,
// drawing its progress on `progress` (may be null); the values it stores are added to the
// session's staged values instead. False, with nothing changed, when the file is refused.
bool ImportStagedTemplate(UiSession& ui, PropertiesView& view, settings::ProgressTarget* progress);

// Exports to the session's TemplatePath, the staged values standing in for the stored ones. False,
// with an existing file as it was, when the file could not be written whole.
bool ExportStagedTemplate(UiSession& ui, PropertiesView& view, settings::ProgressTarget* progress);

// True when the settings' import would take the file as a template. Only the file is read.
bool IsTemplateFile(const std::string& path);

// The messages of a refused import and a failed export; the export's names its cause when the
// system's error number is known (a full disk, a read-only file system, no permission).
std::string NotATemplateMessage(std::string_view path);
std::string ExportFailedMessage(std::string_view path, int error = 0);

}  // namespace orv::ui::editors
