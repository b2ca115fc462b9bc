// What the settings code needs of the properties window: the controls of its universe page, which
// are the only working copy of the universe values while the user configures them, and the few
// list and page controls that a load, an import or a factory reset refills. The properties window
// implements both interfaces over its Qt widgets; tests use a plain in-memory fake.
//
// Every getter returns nothing, and every setter false, when the window has no such control or the
// control refuses the value: the caller then skips that one value and goes on with the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/galaxy_type.h"

namespace orv::settings {

class ListBoxView;

// The three check boxes of the universe page.
enum class UniverseCheckBox {
    chkUniTour,    // "Universe_Tour"
    chkVisitSeq,   // "Universe_GVisit"
    chkRotCamera,  // "Universe_RotCam"
};

// Entries of `cboUniProfile`: the 50 galaxy types in type order, then "Cycle All Randomly" and
// "Cycle All Sequentially".
inline constexpr int kUniverseProfileEntries = 52;

class UniversePage {
public:
    virtual ~UniversePage() = default;

    // `txtUni`(index).Text. Only the indices of the universe value table exist.
    virtual std::optional<std::string> UniText(int index) const = 0;
    virtual bool SetUniText(int index, std::string_view text) = 0;

    // A check box's Value: 0 unchecked, 1 checked.
    virtual std::optional<Integer> CheckValue(UniverseCheckBox box) const = 0;
    virtual bool SetCheckValue(UniverseCheckBox box, Integer value) = 0;

    // The editable text of `cboTourGalaxies`: galaxy numbers 1 to 66 separated by blanks.
    virtual std::optional<std::string> TourGalaxiesText() const = 0;
    virtual bool SetTourGalaxiesText(std::string_view text) = 0;

    // `cboUniProfile`.ListIndex. Setting an index outside 0 to kUniverseProfileEntries - 1 fails
    // and leaves the selection as it was.
    virtual std::optional<int> UniProfileIndex() const = 0;
    virtual bool SetUniProfileIndex(int index) = 0;
};

// The whole properties window as the whole-settings operations reach it.
class PropertiesForm : public UniversePage {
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
