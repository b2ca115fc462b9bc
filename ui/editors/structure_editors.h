// The properties window's way into the structure editors: each call builds the editor for one
// galaxy type, shows it modally over the properties window and releases it when it has closed. The
// caller has copied its galaxy-type page into the record first.
#pragma once

#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"

namespace orv::ui::editors {

// `frmLevels`, opened by `cmdGalLevels`.
void ShowLevels(UiSession& session, PropertiesView& props, int typeIndex);
// `frmUserDefIFS`, opened by `cmdIFS_Chem` for style 8.
void ShowUserDefIfs(UiSession& session, PropertiesView& props, int typeIndex);
// `frmMolecule`, opened by `cmdIFS_Chem` for the other styles.
void ShowMolecule(UiSession& session, PropertiesView& props, int typeIndex);

}  // namespace orv::ui::editors
