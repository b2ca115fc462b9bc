// The properties window as data: where each control of the window frame sits, what each numeric
// box of the universe page holds and how it is kept in range, the fixed list entries and the
// spinner pairs. The window is built from these tables; the rules that do not need widgets (entry
// parsing, name filters, arrow steps, the resize rule, the tour switches) are plain functions here
// so that they are tested without a window.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "settings/galaxy_type.h"
#include "settings/validation.h"
#include "shell/forms/form.h"
#include "shell/forms/numeric_field.h"
#include "ui/help/help_topics.h"
#include "ui/properties/props_layout.h"

namespace orv::ui::properties {

using settings::Integer;

using shell::forms::TwipsRect;

// --- The numeric boxes of the universe page (`txtUni`) ---------------------------------------

// Where a box sits: the frame "Universe Properties" or one of the five extras pages (0 to 4), page
// 1's ambient-star frame, or page 2's tour frames.
enum class UniPanel { UniverseProps, Extras0, Extras1, Ambient, Tour, RotCam, Extras2, Extras4 };

struct UniField {
    int box;                   // `txtUni` index
    int label;                 // `lblUni` index of its caption
    std::string_view caption;  // empty for a box that shares its label's row
    bool decimal;              // FilterDecimalKey instead of FilterDigitKey
    settings::ClampKind kind;  // ClampTextBox kind on leaving
    float lo;
    float hi;
    int maxLength;
    bool spinner;   // has `spnUni` of the same index, bound over lo..hi
    int arrowStep;  // Up/Down step; 0 for none
    UniPanel panel;
    int row;  // row of the panel, from the top
};

// The 24 boxes in the order of the universe value table. "Universe_AmMaxExt" is kept to 1..9999,
// the range a run clamps it to, so the page cannot show a value the run would not use.
std::span<const UniField> UniFields();
const UniField* FindUniField(int box);

// Up and Down on a box with arrows: the new number, or the old one unchanged at a bound.
double ArrowStep(double number, int step, float lo, float hi, bool up);

// --- Menu items ------------------------------------------------------------------------------

// The items of the menu arrays, numbered as their `mnuFileArray`, `mnuEditArray`, `mnuResetProps`
// and `mnuHelpArray` indices (the separators take the numbers between).
enum FileMenuItem : int {
    kFileOpenTemplate = 0,
    kFileSaveTemplate = 2,
    kFileSaveTemplateAs = 3,
    kFileExit = 5
};
enum EditMenuItem : int { kEditResetProperties = 0, kEditAdvancedSettings = 2 };
enum ResetMenuItem : int { kResetOrrivane20 = 0, kResetOrrivane4x = 2 };
enum HelpMenuItem : int {
    kHelpContents = 0,
    kHelpSearch = 1,
    kHelpDiagnostics = 3,
    kHelpHomePage = 5,
    kHelpAbout = 7,
};

// --- Entries, captions, help numbers ---------------------------------------------------------

inline constexpr std::array<std::string_view, 9> kUniThemes{
    "< NONE >",
    "Classical (14.3 Billion Years Ago...)",
    "Stylized:  Neon / Warp Speed",
    "Sparce Space:  Long Distance Trips",
    "Morphing Galaxies at Universe Core",
    "Trans-Galactic Tour in Fly-By Mode",
    "Extended Shell Universe / Mega Galaxies",
    "Rollercoaster Ride Through the Cosmos",
    "Galaxies in Motion:  Gravity On",
};
inline constexpr std::array<std::string_view, 5> kUniExtras{
    "Universe Creation",  "New / Ambient Star Creation", "Galaxy Tour Characteristics",
    "Composite Galaxies", "Gravity between Galaxies",
};
inline constexpr std::array<std::string_view, 4> kTourLists{
    "1 24 11 21 42 44 52 51",
    "43 14 40 44 15 41 45 42",
    "1 2 4 6 9 10 11 13",
    "51 52 53 60 65",
};
inline constexpr std::string_view kCycleRandomly = "Cycle All Randomly";
inline constexpr std::string_view kCycleSequentially = "Cycle All Sequentially";

std::string GravityWarningText();

// Help topics of the extras frames, in the order of kUniExtras.
inline constexpr std::array<help::HelpTopic, 5> kHelpExtras{
    help::kUniverseCreation, help::kAmbientStarCreation, help::kGalaxyTour, help::kCompositeGalaxies,
    help::kGravityBetweenGalaxies};

// --- Aligned list entries and name filters ----------------------------------------------------

// An aligned entry (settings::PutAlignedListItem) read back: the name (all but the last four
// characters, trimmed) and the percentage (the last four characters, blanks removed). An entry of
// four characters or fewer holds no name.
inline constexpr std::size_t kEntryPercentChars = 4;
constexpr bool IsAlignedEntry(std::string_view entry) {
    return entry.size() > kEntryPercentChars;
}
std::string EntryName(std::string_view entry);
std::string EntryPercent(std::string_view entry);
// The same name with its padding kept: all but the last four characters.
std::string EntryNamePadded(std::string_view entry);

// The placeholder of a composite without a name, 0-based index.
std::string CompositePlaceholder(int composite);

// Text with every character of `drop` removed; and the tour text kept to digits and blanks, where
// refused characters after a digit become one blank so that the indices stay apart ("1,2" reads
// "1 2"; blanks stay as typed).
std::string DropCharacters(std::string_view text, std::string_view drop);
std::string TourText(std::string_view text);
inline constexpr std::string_view kGalaxyNameDrop = "[,]=";
inline constexpr std::string_view kCompositeNameDrop = ",";
// The most characters a galaxy type's or a composite's name box holds.
inline constexpr int kMaxGalaxyNameChars = 30;

// The bounds of the percentage boxes and their Reset % boxes: a galaxy type's `UniGalPct` (its
// field row) and a composite's `CompGalPct` (settings::kCompositeRanges), as validation keeps them.
inline constexpr settings::Range<Integer> kGalaxyPercentRange = [] {
    const settings::Range<double> r = settings::FindGalaxyTypeField("UniGalPct")->range.For(0);
    return settings::Range<Integer>{static_cast<Integer>(r.lo), static_cast<Integer>(r.hi)};
}();
inline constexpr settings::Range<Integer> kCompositePercentRange = [] {
    for (const auto& field : settings::kCompositeRanges)
        if (field.name == "CompGalPct") return field.range;
    throw "no composite range of that name";
}();

// `cboUniProfile` entry of a galaxy list entry: its first kMaxGalaxyNameChars characters (the
// type's name), trimmed.
std::string ProfileEntry(std::string_view listEntry);

// A galaxy style counts as an IFS style: the three built-in ones and the user-defined one.
constexpr bool IsIfsStyle(Integer style) {
    return style == settings::kStyleAttractor || style == settings::kStyleWireframe ||
           style == settings::kStyleFractal || style == settings::kStyleIfs;
}

// A profile curve is drawn for these styles.
constexpr bool HasProfileCurve(Integer style) {
    return style == settings::kStyleStandard || style == settings::kStyleAttractor ||
           style == settings::kStyleQuasar || style == settings::kStyleGraviton;
}

// --- Tour switches ---------------------------------------------------------------------------

struct TourEnables {
    bool tourBoxes;  // boxes 30 to 32 and their labels, chkVisitSeq, chkRotCamera
    bool tourList;   // cboTourGalaxies (and, from chkVisitSeq, fraTripScript)
    bool rampBox;    // box 34 and its label
};

// The enabled states after one check box's reaction, starting from `now`. Each reaction looks only
// at the boxes it names, so the last one to run decides.
enum class TourCheck { Tour, VisitSeq, RotCamera };
TourEnables TourReaction(TourEnables now, TourCheck which, bool tour, bool visitSeq, bool rotCamera);

// --- Window geometry -------------------------------------------------------------------------

// The accept button's width as designed and as "Return to Universe Settings" in galaxy-props
// mode; the window's designer width.
inline constexpr int kAcceptWidth = PropsDesign("cmdAccept").width;
inline constexpr int kReturnWidth = 2640;
inline constexpr int kWindowWidth = 9170;

// Room the columns gained over their designer widths (twips), where the captions drawn in this
// system's face needed it: the left column (universe properties, copy frame, preview) and the
// page column.
struct ColumnRoom {
    int left = 0;
    int page = 0;
};

// The smallest client area: the two columns side by side and the preview column down to the
// buttons.
int MinClientWidth(shell::forms::TwipsPerPixel twips, ColumnRoom room = {});
int MinClientHeight(shell::forms::TwipsPerPixel twips);

// Where the resize rule puts the controls that move, for a client area of the given size (twips),
// each the result of the rule's lines in order.
struct ResizeLayout {
    TwipsRect fraPreview, picPreview, page, fraGalaxyTypes, cboUniExtras, cboUniTheme, lblUniTheme;
    int extrasTop = 0;
    int editRowTop = 0;
    int lblGalNamePctTop = 0;
    int lstUniGalaxyHeight = 0;
    TwipsRect cmdAccept, cmdDismiss;
};
// `comboHeight`s are the lists' actual heights (twips). The accept button's width is its current
// one (it changes with the galaxy-props mode).
ResizeLayout LayoutForClient(int clientWidth, int clientHeight, shell::forms::TwipsPerPixel twips,
                             int extrasComboHeight, int themeComboHeight, int acceptWidth,
                             ColumnRoom room = {});

}  // namespace orv::ui::properties
