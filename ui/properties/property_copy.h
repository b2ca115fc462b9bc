// The copy of one property to every galaxy type ("Copy Galaxy Props to All Types"), as data and
// plain functions: the 68-row property table that the copy frame's handlers are keyed by, and the
// copy itself over the in-memory galaxy-type table. Nothing here touches the settings store or Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/properties/galaxy_binding.h"

namespace orv::ui::properties {

inline constexpr int kPropertyCopyRows = 68;

enum class CopyInput { Text, List, Check };

// The page control a row sets along with the records.
enum class CopyControl {
    PixHue,
    Galaxy,
    StyleList,
    PlaneList,
    ProfileList,
    ColorList,
    PulsarList,
    ClosedCheck
};

struct PropertyCopyRow {
    std::string_view text;
    CopyInput input;
    int length;  // value box length (text rows)
    ClampKind clamp;
    // A text row's bounds where they are the copy's own; otherwise the range of the field its
    // control holds, for the first style it writes (CopyBounds).
    std::optional<settings::Range<double>> ownBounds;
    // The lower bound the label shows where it is not the clamp's.
    std::optional<double> shownLow;
    bool decimalKeys;
    GalaxyField field;
    std::uint16_t styles;  // bit s: types of style s receive the value
    CopyControl control;
    int controlIndex;  // element of txtPixHue or txtGalaxy
};

extern const std::array<PropertyCopyRow, kPropertyCopyRows> kPropertyCopyTable;

inline bool RowWritesStyle(const PropertyCopyRow& row, int style) {
    return style >= 0 && style < 16 && (row.styles >> style & 1) != 0;
}

// The bounds a text row's value is clamped to, and its label "Range (lo - hi):" ("" for another row).
settings::Range<double> CopyBounds(const PropertyCopyRow& row);
std::string CopyLabel(const PropertyCopyRow& row);

// The entries of the value list of a list row, and the entry selected after filling (-1 none).
std::vector<std::string_view> CopyListEntries(int row);
int CopyListInitialSelection(int row);

// The clamp of a text row applied to a text, as the value box shows it after losing the focus.
std::string ClampCopyText(int row, std::string_view text);

// The shown galaxy type in galaxy-props mode: its index and the style its page is laid out for.
struct ShownGalaxyType {
    int typeIndex;
    int pageStyle;
};

struct CopyOutcome {
    int typesWritten = 0;
    bool setPageControl = false;
};

// Writes v into row's field of every user type (0 to 49) whose style the row includes, in type
// order, each type's style taken when its turn comes. A style copy also brings the type's colour
// computation into the set its new style can use, and the colour computation is never written into
// nebula or molecule types, whose computation is fixed by their style. The page control is to be set
// when a type took the value; in galaxy-props mode (shown given) only when the shown type, as its page
// stands, is a target and the control holds the row's field for that style.
CopyOutcome ApplyPropertyCopy(settings::SettingsTables& tables, int row, double v,
                              std::optional<ShownGalaxyType> shown);

// The colour computation a style can use: 5 for the nebula, 6 for the molecule, else the given one
// when it is a list entry (0 to 4), otherwise 0.
Integer ColorCompForStyle(int style, Integer colorComp);

}  // namespace orv::ui::properties
