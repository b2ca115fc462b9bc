// The 29 universe values of section "Universe" and the one table that binds each to its control
// on the universe page. Reading and writing the store, and writing and reading a template, are all
// driven by this table; it is the only map between `txtUni` indices and value names.
#pragma once

#include <array>
#include <string_view>

#include "settings/registry.h"
#include "settings/template_file.h"
#include "settings/universe_page.h"

namespace orv::settings {

inline constexpr std::string_view kUniverseSection = "Universe";

// The typed store reader that fills the control from the current user's value.
enum class UniverseReader { Integer, Long, Single, String };
enum class UniverseControl { TextBox, CheckBox, TourList, ProfileList };

struct UniverseValue {
    std::string_view name;
    std::string_view def;
    UniverseReader reader;
    UniverseControl control;
    int index;  // the `txtUni` index of a text box, the UniverseCheckBox of a check box, else 0
};

inline constexpr int kUniverseValueCount = 29;

constexpr int CheckBoxIndex(UniverseCheckBox box) {
    return static_cast<int>(box);
}

// In the order in which the store reader fills the page and a template lists the values.
// clang-format off
inline constexpr std::array<UniverseValue, kUniverseValueCount> kUniverseValues{{
    {"Universe_Stars",      "5000",  UniverseReader::Integer, UniverseControl::TextBox,     0},
    {"Universe_Galaxy",     "100",   UniverseReader::Integer, UniverseControl::TextBox,     1},
    {"Universe_STrail",     "1",     UniverseReader::Integer, UniverseControl::TextBox,     2},
    {"Universe_Expand",     "2500",  UniverseReader::Single,  UniverseControl::TextBox,     10},
    {"Universe_ESteps",     "300",   UniverseReader::Single,  UniverseControl::TextBox,     11},
    {"Universe_Persist",    "0.99",  UniverseReader::Single,  UniverseControl::TextBox,     12},
    {"Universe_Damping",    "0.01",  UniverseReader::Single,  UniverseControl::TextBox,     14},
    {"Universe_HW_Start",   "165",   UniverseReader::Integer, UniverseControl::TextBox,     16},
    {"Universe_HW_End",     "210",   UniverseReader::Integer, UniverseControl::TextBox,     17},
    {"Universe_Recycle",    "20",    UniverseReader::Integer, UniverseControl::TextBox,     18},
    {"Universe_NewFreq",    "1250",  UniverseReader::Integer, UniverseControl::TextBox,     20},
    {"Universe_NewPctStEx", "85",    UniverseReader::Integer, UniverseControl::TextBox,     21},
    {"Universe_GSteps",     "160",   UniverseReader::Integer, UniverseControl::TextBox,     30},
    {"Universe_GPCtrl",     "2",     UniverseReader::Integer, UniverseControl::TextBox,     31},
    {"Universe_GCCtrl",     "3",     UniverseReader::Integer, UniverseControl::TextBox,     32},
    {"Universe_DstCen",     "4000",  UniverseReader::Single,  UniverseControl::TextBox,     33},
    {"Universe_C_Ramp",     "750",   UniverseReader::Integer, UniverseControl::TextBox,     34},
    {"Universe_GS_Idx",     "",      UniverseReader::String,  UniverseControl::TourList,    0},
    {"Universe_Tour",       "1",     UniverseReader::Integer, UniverseControl::CheckBox,
     CheckBoxIndex(UniverseCheckBox::chkUniTour)},
    {"Universe_GVisit",     "0",     UniverseReader::Integer, UniverseControl::CheckBox,
     CheckBoxIndex(UniverseCheckBox::chkVisitSeq)},
    {"Universe_RotCam",     "0",     UniverseReader::Integer, UniverseControl::CheckBox,
     CheckBoxIndex(UniverseCheckBox::chkRotCamera)},
    {"Universe_AmStar",     "300",   UniverseReader::Integer, UniverseControl::TextBox,     40},
    {"Universe_AmPers",     "0.998", UniverseReader::Single,  UniverseControl::TextBox,     41},
    {"Universe_AmCAge",     "0.1",   UniverseReader::Single,  UniverseControl::TextBox,     42},
    {"Universe_AmFrames",   "30",    UniverseReader::Integer, UniverseControl::TextBox,     43},
    {"Universe_AmMaxExt",   "1000",  UniverseReader::Single,  UniverseControl::TextBox,     44},
    {"Universe_GravForce",  "0",     UniverseReader::Long,    UniverseControl::TextBox,     50},
    {"Universe_GravFrame",  "1",     UniverseReader::Integer, UniverseControl::TextBox,     51},
    {"Universe_Profile",    "51",    UniverseReader::Integer, UniverseControl::ProfileList, 0},
}};
// clang-format on

// The `txtUni` index of a value's text box, found at compile time: a name that is not a text box's
// value does not compile. Code that reads the page names the value, never the box number.
consteval int UniBox(std::string_view name) {
    for (const UniverseValue& row : kUniverseValues)
        if (row.name == name && row.control == UniverseControl::TextBox) return row.index;
    throw "not the value of a universe text box";
}

// The default of a row as a number: the text of a numeric row read as its number (0 for the tour
// list's empty text).
double UniverseDefault(const UniverseValue& row);

// Fills the page from the current user's section "Universe", each value with its row's reader and
// default: a text box shows the number's decimal text, a check box is checked only for a stored
// 1, the tour list takes the text, the profile list the stored index. A control that is missing or
// refuses its value is skipped.
void ReadUniverseFromRegistry(Registry& registry, UniversePage& page);

// Stores the page's values for the current user: a text box as the decimal text of the number at
// its start (0 for an empty or non-numeric text), a check box as its value, the tour list's text
// trimmed, the profile list's index. A control that cannot be read is skipped. False when a write
// failed; the other values are still written.
bool WriteUniverseToRegistry(Registry& registry, const UniversePage& page);

// Appends the page's values to the export open in `tpl`, in the same text form as the store
// writer, under section "Universe". False when a line was lost.
bool WriteUniverseToTemplate(TemplateState& tpl, const UniversePage& page);

// Fills the page from the template loaded in `tpl` (a missing value takes its default): a text box
// takes the text as read, a check box is checked only for the exact text "1", the tour list takes
// the text, and the profile list the whole number of "0" followed by the text (a text that forms
// none leaves the selection as it was).
void ReadUniverseFromTemplate(TemplateState& tpl, UniversePage& page);

}  // namespace orv::settings
