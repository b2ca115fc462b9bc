// What the whole-settings operations (the load of the window's settings, a template's import, a
// reset to a factory set) refill in the window that shows the settings: the universe page's values,
// and beside them the galaxy-type list, the composite lists and the theme and sub-page choices,
// which must follow the tables those operations load. Only these calls: the window's own view, with
// everything else the other windows reach of it, is the user interface's (ui/common).
#pragma once

#include "settings/universe_page.h"

namespace orv::settings {

class ListBoxView;

class WholeSettingsView : public UniversePage {
public:
    // `lstUniGalaxy`, the list of the 50 galaxy types (one aligned row of name and percentage
    // each), its clearing and its selection (0 to 49, -1 for none).
    virtual ListBoxView& UniGalaxyList() = 0;
    virtual void ClearUniGalaxyList() = 0;
    virtual void SetUniGalaxyListIndex(int index) = 0;

    // `cboUniTheme`.ListIndex: entry 0 "< NONE >" does nothing; entries 1 to 8 load that universe
    // profile into the universe page and clear the composite selection controls. While the window
    // runs a reset to factory set 1 it loads profile 1 in its variant.
    virtual void SetUniThemeIndex(int index) = 0;
    // `cboUniExtras`.ListIndex: the universe sub-page shown; 0 is the first.
    virtual void SetUniExtrasIndex(int index) = 0;

    // Rebuilds `lstUniGalaxy` from the in-memory galaxy types and selects entry 0; with reload
    // true it first reloads the galaxy types from the current user's store.
    virtual void RefreshUniverseGalaxyList(bool reload) = 0;
    // Rebuilds the composite major-type and minor-type lists and `lstCompGalaxy`, the composite
    // names and percentages taken from the current user's store (fromRegistry true) or from the
    // in-memory composite table.
    virtual void FillCompositeLists(bool fromRegistry) = 0;
};

}  // namespace orv::settings
