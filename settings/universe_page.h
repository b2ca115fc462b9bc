// What the settings code and the engine's previews need of the universe page: its controls are the
// only working copy of the universe values while the user configures them. The properties window
// implements it over its Qt widgets; tests use a plain in-memory fake.
//
// Every getter returns nothing, and every setter false, when the window has no such control or the
// control refuses the value: the caller then skips that one value and goes on with the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/galaxy_type.h"

namespace orv::settings {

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
    // Shows `shown` in `txtUni`(index) while the box stands for `value`, a number the box shows only
    // shortened, rounded or, when it is longer than the box, clamped: until its text changes or
    // leaving the box clamps it, UniText gives `value`, so that a value the user leaves alone is
    // saved as it was read. A page that holds any text whole takes `value` itself.
    virtual bool SetUniValue(int index, std::string_view shown, std::string_view value) {
        static_cast<void>(shown);
        return SetUniText(index, value);
    }
    // The number `txtUni`(index) stands for (SetUniValue) while it shows what it was given, or nothing:
    // a save writes it as it stands, a sign included, where it reads the number at the start of a
    // text the user typed.
    virtual std::optional<std::string> HeldUniValue(int index) const {
        static_cast<void>(index);
        return std::nullopt;
    }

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

}  // namespace orv::settings
