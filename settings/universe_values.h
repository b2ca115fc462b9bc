// The 29 universe values of section "Universe", one row each: the stored name and default, the
// control that holds the value on the universe page, the box's caption and range, how the engine
// reads it for a run, and the clamps the run and the window's preview apply. Reading and writing the
// store, writing and reading a template, the page's boxes, the engine's load, the run's clamps and
// the preview's reading of the page are all driven by this table; it is the only map between
// `txtUni` indices and value names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "settings/galaxy_type.h"
#include "settings/lookup.h"
#include "settings/registry.h"
#include "settings/template_file.h"
#include "settings/universe_page.h"

namespace orv::settings {

inline constexpr std::string_view kUniverseSection = "Universe";

// The typed store reader that fills the control from the current user's value.
enum class UniverseReader { Integer, Long, Single, String };
enum class UniverseControl { TextBox, CheckBox, TourList, ProfileList };

// The typed store reader of the engine's load for a run. It may differ from the page's: the page
// shows "Universe_ESteps" as a single, the run needs a whole count. None: the engine never reads
// the value.
enum class RunReader : std::uint8_t { None, Integer, Long, Single, String };

// The range the page keeps a value in: for a text box the kind and bounds it is clamped to when
// it loses the focus, for a check box 0 and 1, for the profile list its entries. The tour list's
// text has none (kind None).
struct PageRange {
    ClampKind kind = ClampKind::None;
    double lo = 0;
    double hi = 0;
};

// The run's clamp of a value, before the run rescales it. Rounded: to a whole number (halves to
// even) before the clamp, for a whole value the run keeps as a single.
struct RunClamp {
    bool applies = false;
    double lo = 0;
    double hi = 0;
    bool rounded = false;
};

// How the preview takes a number from the page before its clamp: a 16-bit or 32-bit whole number
// (rounded, halves to even; a number that does not fit is refused) or a single.
enum class NumberWidth : std::uint8_t { Int16, Int32, Single };

// The preview's reading of a value from the page: the width, then the bounds.
struct PreviewClamp {
    bool applies = false;
    NumberWidth width = NumberWidth::Int16;
    double lo = 0;
    double hi = 0;
};

struct UniverseValue {
    std::string_view name;
    std::string_view def;
    UniverseReader reader;
    UniverseControl control;
    int index;  // the `txtUni` index of a text box, the UniverseCheckBox of a check box, else 0
    std::string_view caption;  // a text box's caption; empty where the box shares the row of the one before
    PageRange range;
    RunReader runReader;
    RunClamp run;
    PreviewClamp preview;
};

inline constexpr int kUniverseValueCount = 29;

constexpr int CheckBoxIndex(UniverseCheckBox box) {
    return static_cast<int>(box);
}

namespace universe_columns {
// Short forms for the table's columns: the page's range of a 16-bit whole box (Whole), a 32-bit one
// (Whole32) or a single's (Decimal); the run's clamp; the preview's clamp after a 16-bit, 32-bit or
// single conversion (P16, P32, PSingle).
using R = UniverseReader;
using C = UniverseControl;
inline constexpr double kLastProfile = kUniverseProfileEntries - 1;
inline constexpr auto kTour = CheckBoxIndex(UniverseCheckBox::chkUniTour);
inline constexpr auto kVisitSeq = CheckBoxIndex(UniverseCheckBox::chkVisitSeq);
inline constexpr auto kRotCamera = CheckBoxIndex(UniverseCheckBox::chkRotCamera);
constexpr PageRange Whole(double lo, double hi) {
    return {ClampKind::Integer, lo, hi};
}
constexpr PageRange Whole32(double lo, double hi) {
    return {ClampKind::Long, lo, hi};
}
constexpr PageRange Decimal(double lo, double hi) {
    return {ClampKind::Single, lo, hi};
}
inline constexpr PageRange kNoRange{};
inline constexpr RunReader kReadInt = RunReader::Integer, kReadLong = RunReader::Long,
                           kReadSingle = RunReader::Single, kReadText = RunReader::String,
                           kUnread = RunReader::None;
constexpr RunClamp Run(double lo, double hi) {
    return {true, lo, hi, false};
}
constexpr RunClamp RunRounded(double lo, double hi) {
    return {true, lo, hi, true};
}
inline constexpr RunClamp kNoRun{};
constexpr PreviewClamp P16(double lo, double hi) {
    return {true, NumberWidth::Int16, lo, hi};
}
constexpr PreviewClamp P32(double lo, double hi) {
    return {true, NumberWidth::Int32, lo, hi};
}
constexpr PreviewClamp PSingle(double lo, double hi) {
    return {true, NumberWidth::Single, lo, hi};
}
inline constexpr PreviewClamp kNoPreview{};
}  // namespace universe_columns

// In the order in which the store reader fills the page and a template lists the values. Where a
// stage's clamp differs from the page's range, the row says why.
// clang-format off
inline constexpr std::array<UniverseValue, kUniverseValueCount> kUniverseValues = [] {
    using namespace universe_columns;
    return std::array<UniverseValue, kUniverseValueCount>{{
    // name, default, page reader, control, index, caption,
    //     page range,             engine reader, run clamp,         preview clamp
    {"Universe_Stars",      "5000",  R::Integer, C::TextBox,     0,  "Stars in all the Galaxies (10 - 30000):",
         Whole32(10, 30000),       kReadLong,   Run(10, 30000),      P32(10, 30000)},
    {"Universe_Galaxy",     "100",   R::Integer, C::TextBox,     1,  "Galaxies in the Universe (1- 999):",
         Whole(1, 999),            kReadInt,    Run(1, 999),         P32(1, 999)},
    // The preview passes up to 999; the run then limits the trail to 99 and to 30000 \ stars.
    {"Universe_STrail",     "1",     R::Integer, C::TextBox,     2,  "Star Trail Length in Pixels (1 - 99):",
         Whole(1, 99),             kReadInt,    Run(1, 99),          P16(1, 999)},
    {"Universe_Expand",     "2500",  R::Single,  C::TextBox,     10, "Expansion Speed (0 - 99999):",
         Whole32(0, 99999),        kReadSingle, Run(0, 99999),       P32(0, 99999)},
    {"Universe_ESteps",     "300",   R::Single,  C::TextBox,     11, "Expansion Steps (1 - 9999):",
         Whole(1, 9999),           kReadInt,    Run(1, 9999),        P32(1, 9999)},
    {"Universe_Persist",    "0.99",  R::Single,  C::TextBox,     12, "Star Persistence (0.25 - 1.0):",
         Decimal(0.25, 1),         kReadSingle, Run(0.25, 1),        PSingle(0.25, 1)},
    {"Universe_Damping",    "0.01",  R::Single,  C::TextBox,     14, "Universe Expansion Damping (0.0 - 1.0):",
         Decimal(0, 1),            kReadSingle, Run(0, 1),           PSingle(0, 1)},
    // The hue wheel takes any hue modulo 360: the run does not clamp the range.
    {"Universe_HW_Start",   "165",   R::Integer, C::TextBox,     16, "Hue Start, End (0 - 999):",
         Whole(0, 999),            kReadInt,    kNoRun,              P16(0, 999)},
    {"Universe_HW_End",     "210",   R::Integer, C::TextBox,     17, "",
         Whole(0, 999),            kReadInt,    kNoRun,              P16(0, 999)},
    {"Universe_Recycle",    "20",    R::Integer, C::TextBox,     18, "Recycle Universe after visiting Galaxies (1 - 999):",
         Whole(1, 999),            kReadInt,    Run(1, 999),         P16(1, 999)},
    {"Universe_NewFreq",    "1250",  R::Integer, C::TextBox,     20, "New Stars Frequency (0 - 9999):",
         Whole(0, 9999),           kReadInt,    Run(0, 9999),        P16(0, 9999)},
    {"Universe_NewPctStEx", "85",    R::Integer, C::TextBox,     21, "Exclusive to Current Galaxy % (0 - 100):",
         Whole(0, 100),            kReadInt,    RunRounded(0, 100),  P16(0, 100)},
    {"Universe_GSteps",     "160",   R::Integer, C::TextBox,     30, "Steps per Control Point (1 - 9999):",
         Whole(1, 9999),           kReadInt,    Run(1, 9999),        P16(1, 9999)},
    {"Universe_GPCtrl",     "2",     R::Integer, C::TextBox,     31, "Control Points per Galaxy Visit (1 - 999):",
         Whole(1, 999),            kReadInt,    Run(1, 999),         P16(1, 999)},
    {"Universe_GCCtrl",     "3",     R::Integer, C::TextBox,     32, "Control Points thru Galaxy Core (0 - 999):",
         Whole(0, 999),            kReadInt,    Run(0, 999),         P16(0, 999)},
    {"Universe_DstCen",     "4000",  R::Single,  C::TextBox,     33, "Distance from Universe Center (0 - 999999):",
         Whole32(0, 999999),       kReadLong,   Run(0, 999999),      P32(0, 999999)},
    // Edited on the page only; the engine does not use it.
    {"Universe_C_Ramp",     "750",   R::Integer, C::TextBox,     34, "Camera Rotation Ramping (0 - 999):",
         Whole(0, 999),            kUnread,     kNoRun,              kNoPreview},
    {"Universe_GS_Idx",     "",      R::String,  C::TourList,    0,  "",
         kNoRange,                 kReadText,   kNoRun,              kNoPreview},
    // A stored value other than 0 tours the universe, and the page shows it checked.
    {"Universe_Tour",       "1",     R::Integer, C::CheckBox,    kTour,      "",
         Whole(0, 1),              kReadInt,    kNoRun,              P16(0, 1)},
    {"Universe_GVisit",     "0",     R::Integer, C::CheckBox,    kVisitSeq,  "",
         Whole(0, 1),              kReadInt,    kNoRun,              P16(0, 1)},
    {"Universe_RotCam",     "0",     R::Integer, C::CheckBox,    kRotCamera, "",
         Whole(0, 1),              kUnread,     kNoRun,              kNoPreview},
    {"Universe_AmStar",     "300",   R::Integer, C::TextBox,     40, "Stars (0 - 3000):",
         Whole(0, 3000),           kReadInt,    Run(0, 3000),        P16(0, 3000)},
    {"Universe_AmPers",     "0.998", R::Single,  C::TextBox,     41, "Persistence (0.25 - 1.0):",
         Decimal(0.25, 1),         kReadSingle, Run(0.25, 1),        PSingle(0.25, 1)},
    {"Universe_AmCAge",     "0.1",   R::Single,  C::TextBox,     42, "Age Increment (0.0 - 10.0):",
         Decimal(0, 10),           kReadSingle, Run(0, 10),          PSingle(0, 10)},
    {"Universe_AmFrames",   "30",    R::Integer, C::TextBox,     43, "Cycle Down Frames (0 - 999):",
         Whole(0, 999),            kReadInt,    Run(0, 999),         P16(0, 999)},
    // Kept to 1..9999 on the page too, the range a run clamps it to, so that the page cannot show
    // a value the run would not use.
    {"Universe_AmMaxExt",   "1000",  R::Single,  C::TextBox,     44, "Max. Size Extension (1 - 9999):",
         Whole32(1, 9999),         kReadSingle, RunRounded(1, 9999), P16(1, 9999)},
    {"Universe_GravForce",  "0",     R::Long,    C::TextBox,     50, "Gravitational Magnitude (0 - 999999):",
         Whole32(0, 999999),       kReadSingle, Run(0, 999999),      P32(0, 999999)},
    {"Universe_GravFrame",  "1",     R::Integer, C::TextBox,     51, "Calc. Velocity Vectors per Frame (1 - 999):",
         Whole(1, 999),            kReadInt,    Run(1, 999),         P16(1, 999)},
    {"Universe_Profile",    "51",    R::Integer, C::ProfileList, 0,  "",
         Whole(0, kLastProfile),   kReadInt,    Run(0, kLastProfile), P16(0, kLastProfile)},
    }};
}();
// clang-format on

// The row of a value by name. A name no row has is a programming error: at compile time it does
// not compile, at run time it ends the program (settings/lookup.h).
constexpr const UniverseValue& UniverseValueNamed(std::string_view name) {
    for (const UniverseValue& row : kUniverseValues)
        if (row.name == name) return row;
    MissingTableRow("universe value", name);
}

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
// default: a text box shows the number's decimal text, a check box is checked when the stored
// switch is on (SwitchIsOn), the tour list takes the text, the profile list the stored index. A stored number
// inside the page's range stands whole behind its box (UniversePage::SetUniValue), so that a box showing it
// shortened or rounded saves it unchanged. A control that is missing or refuses its value is
// skipped.
void ReadUniverseFromRegistry(Registry& registry, UniversePage& page);

// Stores the page's values for the current user: a text box as the decimal text of the number at
// its start (0 for an empty or non-numeric text), a check box as its value, the tour list's text
// trimmed, the profile list's index. A stored text that already reads as a box's number, or as a
// check box's state (a stored "2" under a checked box), is left as it stands. A control that cannot be read
// is skipped. False when a write failed; the other values are still written.
bool WriteUniverseToRegistry(Registry& registry, const UniversePage& page);

// Appends the page's values to the export open in `tpl`, in the same text form as the store
// writer, under section "Universe". False when a line was lost.
bool WriteUniverseToTemplate(TemplateState& tpl, const UniversePage& page);

// Fills the page from the template loaded in `tpl` (a missing value takes its default): a text box
// takes the text as read (a number inside the page's range standing whole behind it), a check box
// is checked only for the exact text "1" (the one place a switch is not read by SwitchIsOn), the
// tour list takes the text, and the profile list the whole number of "0" followed by the text (a
// text that forms none leaves the selection as it was).
void ReadUniverseFromTemplate(TemplateState& tpl, UniversePage& page);

}  // namespace orv::settings
