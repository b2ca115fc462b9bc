/*
 * Builds the universe page's box table at compile time and implements the window rules that need
 * no widgets. Each table row joins the look given here (caption number, key filter, length,
 * arrows, panel, row) with the caption, clamp kind and range read from the universe value table
 * through Field, so a box's range is defined in one place. The entry readers split an aligned
 * entry at its last four characters, and the two text filters only drop or add characters. The
 * resize rule reads designer rectangles from the layout table and derives each moving control from
 * ones computed before it.
 */
#include "ui/properties/props_tables.h"

#include <algorithm>
#include <cctype>

#include "settings/numeric.h"
#include "settings/text.h"
#include "settings/universe_values.h"
#include "settings/value_helpers.h"

namespace orv::ui::properties {
namespace {

// How the window shows a value's box; its caption, clamp kind and range are the value's row in
// settings/universe_values.h.
struct BoxLook {
    // The name Field looks up in the universe value table.
    std::string_view value;
    int label;
    bool decimal;
    int maxLength;
    bool spinner;
    int arrowStep;
    UniPanel panel;
    int row;
};

// Runs at compile time, so a value that is not a text box throws and the table fails to compile
// instead of producing a row. The box index, caption and bounds come from the value; the bounds
// are narrowed to float.
consteval UniField Field(BoxLook look) {
    const settings::UniverseValue& v = settings::UniverseValueNamed(look.value);
    if (v.control != settings::UniverseControl::TextBox) throw "not the value of a universe text box";
    return {.box = v.index,
            .label = look.label,
            .caption = v.caption,
            .decimal = look.decimal,
            .kind = v.range.kind,
            .lo = static_cast<float>(v.range.lo),
            .hi = static_cast<float>(v.range.hi),
            .maxLength = look.maxLength,
            .spinner = look.spinner,
            .arrowStep = look.arrowStep,
            .panel = look.panel,
            .row = look.row};
}

using enum UniPanel;

// clang-format off
constexpr std::array<UniField, 24> kUniFields{{
    //     value                 label decimal length spinner arrows panel         row
    Field({"Universe_Stars",      0,  false, 5, true,  10, UniverseProps, 0}),
    Field({"Universe_Galaxy",     1,  false, 3, true,  1,  UniverseProps, 1}),
    Field({"Universe_STrail",     2,  false, 2, true,  1,  UniverseProps, 2}),
    Field({"Universe_Expand",     10, false, 5, false, 0,  Extras0,       0}),
    Field({"Universe_ESteps",     11, false, 4, false, 0,  Extras0,       1}),
    Field({"Universe_Persist",    12, true,  8, false, 0,  Extras0,       2}),
    Field({"Universe_Damping",    15, true,  8, false, 0,  Extras0,       3}),
    Field({"Universe_HW_Start",   16, false, 3, true,  1,  Extras0,       5}),
    Field({"Universe_HW_End",     16, false, 3, true,  1,  Extras0,       5}),
    Field({"Universe_Recycle",    14, false, 3, false, 0,  Extras0,       4}),
    Field({"Universe_NewFreq",    20, false, 4, false, 0,  Extras1,       0}),
    Field({"Universe_NewPctStEx", 21, false, 3, false, 0,  Extras1,       1}),
    Field({"Universe_GSteps",     30, false, 4, false, 0,  Tour,          0}),
    Field({"Universe_GPCtrl",     31, false, 3, false, 0,  Tour,          1}),
    Field({"Universe_GCCtrl",     32, false, 3, false, 0,  Tour,          2}),
    Field({"Universe_DstCen",     33, false, 6, false, 0,  Extras2,       7}),
    Field({"Universe_C_Ramp",     34, true,  3, false, 0,  RotCam,        0}),
    Field({"Universe_AmStar",     40, false, 4, false, 0,  Ambient,       0}),
    Field({"Universe_AmPers",     41, true,  8, false, 0,  Ambient,       1}),
    Field({"Universe_AmCAge",     42, true,  8, false, 0,  Ambient,       2}),
    Field({"Universe_AmFrames",   43, false, 3, false, 0,  Ambient,       3}),
    Field({"Universe_AmMaxExt",   44, false, 4, false, 0,  Ambient,       4}),
    Field({"Universe_GravForce",  50, false, 6, false, 0,  Extras4,       0}),
    Field({"Universe_GravFrame",  51, false, 3, false, 0,  Extras4,       1}),
}};
// clang-format on

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const UniField> UniFields() {
    return kUniFields;
}

// A linear search in table order: the first row whose box matches, or nullptr for a box without a
// row.
const UniField* FindUniField(int box) {
    for (const UniField& f : kUniFields)
        if (f.box == box) return &f;
    return nullptr;
}

// Moves by `step`, passes the sum through settings::NearestValue, then clamps only on the side it
// moved toward. For example, 95 with step 10, hi 100 and up gives 105, which is clamped to 100; a
// further Up gives 100 again.
double ArrowStep(double number, int step, float lo, float hi, bool up) {
    const double moved = static_cast<double>(settings::NearestValue(up ? number + step : number - step));
    return up ? std::min<double>(hi, moved) : std::max<double>(lo, moved);
}

std::string GravityWarningText() {
    return "Note:  The time required to compute the gravitational attraction "
           "between Galaxies is related to the Square of the number of Galaxies "
           "in the Universe.  Entering 0 will ensure that gravity computations are "
           "bypassed entirely.  See the Online help for more information.\r\n\r\n"
           "Comets will NOT appear in any of the Galaxies if a non-zero Gravity is entered.";
}

// An entry of four characters or fewer gives the empty name, because the substring then has length
// 0. "Spiral  25" gives "Spiral".
std::string EntryNamePadded(std::string_view entry) {
    return std::string(entry.substr(0, IsAlignedEntry(entry) ? entry.size() - kEntryPercentChars : 0));
}

std::string EntryName(std::string_view entry) {
    return std::string(settings::TrimBlanks(EntryNamePadded(entry), settings::kBlankOrTab));
}

// An entry of four characters or fewer is read whole, so "50" gives the percentage "50". "Spiral
// 25" gives "25".
std::string EntryPercent(std::string_view entry) {
    return DropCharacters(entry.substr(IsAlignedEntry(entry) ? entry.size() - kEntryPercentChars : 0), " ");
}

// Shows the index one-based: composite 0 reads "< Galaxy Composite 1 >".
std::string CompositePlaceholder(int composite) {
    return "< Galaxy Composite " + std::to_string(composite + 1) + " >";
}

// Keeps the remaining characters in order; an empty `drop` returns the text as it is. With
// kGalaxyNameDrop, "A[1]" becomes "A1".
std::string DropCharacters(std::string_view text, std::string_view drop) {
    std::string out;
    for (char c : text)
        if (drop.find(c) == std::string_view::npos) out += c;
    return out;
}

std::string TourText(std::string_view text) {
    std::string out;
    bool refused = false;  // a run of refused characters since the last kept one
    for (char c : text) {
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!digit && c != ' ') {
            refused = true;
            continue;
        }
        // Refused characters after a digit part it from what follows, unless a blank does so.
        if (refused && c != ' ' && !out.empty() && out.back() != ' ') out += ' ';
        refused = false;
        out += c;
    }
    // One typed at the end still parts the digits from the next ones the user types.
    if (refused && !out.empty() && out.back() != ' ') out += ' ';
    return out;
}

std::string ProfileEntry(std::string_view listEntry) {
    return std::string(settings::TrimBlanks(settings::FirstCharacters(listEntry, kMaxGalaxyNameChars),
                                            settings::kBlankOrTab));
}

// Changes only the fields its check governs and copies the rest from `now`. Turning the tour on
// enables the ramp box only if the camera check is also on. VisitSeq enables the list exactly when
// sequential visiting is off.
TourEnables TourReaction(TourEnables now, TourCheck which, bool tour, bool visitSeq, bool rotCamera) {
    switch (which) {
        case TourCheck::Tour:
            now.tourBoxes = tour;
            now.tourList = tour;
            now.rampBox = tour && rotCamera;
            break;
        case TourCheck::VisitSeq:
            now.tourList = !visitSeq;
            break;
        case TourCheck::RotCamera:
            now.rampBox = rotCamera;
            break;
    }
    return now;
}

namespace {
// The designer rectangles the resize rule starts from.
constexpr const TwipsRect& kPage = PropsDesign("fraAni", 0);
// These are bound at compile time to rows of kPropsLayout. The resize rule copies them before it
// changes any field.
constexpr const TwipsRect& kUniverseProps = PropsDesign("fraUniverseProps");
constexpr const TwipsRect& kPreview = PropsDesign("fraPreview");
constexpr const TwipsRect& kPicture = PropsDesign("picPreview");
constexpr const TwipsRect& kAccept = PropsDesign("cmdAccept");
constexpr const TwipsRect& kDismiss = PropsDesign("cmdDismiss");
constexpr const TwipsRect& kExtras = PropsDesign("fraUniProp", 0);
constexpr const TwipsRect& kExtrasList = PropsDesign("cboUniExtras");
constexpr const TwipsRect& kThemeList = PropsDesign("cboUniTheme");
constexpr const TwipsRect& kThemeLabel = PropsDesign("lblUniTheme");
constexpr const TwipsRect& kGalaxyTypes = PropsDesign("fraGalaxyTypes");
constexpr const TwipsRect& kGalaxyName = PropsDesign("txtUniGalName");
constexpr const TwipsRect& kGalaxyNameLabel = PropsDesign("lblGalNamePct");
constexpr const TwipsRect& kGalaxyList = PropsDesign("lstUniGalaxy");
}  // namespace

// With no extra room and 15 twips per pixel: 4800 + 3945 + 300 = 9045 twips.
int MinClientWidth(shell::forms::TwipsPerPixel twips, ColumnRoom room) {
    return kPage.width + room.page + kUniverseProps.width + room.left + 20 * twips.x;
}

// With 15 twips per pixel: 2400 + 3780 + 345 + 120 = 6645, which keeps the preview frame at its
// designer height above the buttons.
int MinClientHeight(shell::forms::TwipsPerPixel twips) {
    return kPreview.top + kPreview.height + kAccept.height + 8 * twips.y;
}

// Works left to right, then bottom up. The preview frame takes the width left after the page
// column. The extras combo, theme combo, galaxy-types frame, edit row and list each stand above
// the one computed before, so the order of these lines matters. Traced at 9600 by 6645 twips, 15
// twips per pixel, no room: preview width 9600 - 60 - 4800 - 225 = 4515, page left 4725.
ResizeLayout LayoutForClient(int clientWidth, int clientHeight, shell::forms::TwipsPerPixel twips,
                             int extrasComboHeight, int themeComboHeight, int acceptWidth, ColumnRoom room) {
    const int px = twips.x;
    const int py = twips.y;
    ResizeLayout l;
    l.fraPreview = kPreview;
    const int pageWidth = kPage.width + room.page;
    l.fraPreview.width = clientWidth - kPreview.left - pageWidth - 15 * px;
    l.fraPreview.height = clientHeight - kPreview.top - kAccept.height - 8 * py;
    l.picPreview = kPicture;
    l.picPreview.width = l.fraPreview.width - 2 * kPicture.left;
    l.picPreview.height = l.fraPreview.height - kPicture.top - 5 * py;
    l.page = {l.fraPreview.left + l.fraPreview.width + 10 * px, kPage.top, pageWidth, clientHeight - 6 * py};
    l.extrasTop = l.page.height - kExtras.height - 5 * py;
    l.cboUniExtras = kExtrasList;
    l.cboUniExtras.width += room.page;
    // The extras combo sits a fifth of its height above the extras frame's top: extrasTop 3390 and
    // height 315 give 3327.
    l.cboUniExtras.top = static_cast<int>(settings::NearestValue(l.extrasTop - 0.2 * extrasComboHeight));
    l.cboUniExtras.height = extrasComboHeight;
    l.cboUniTheme = kThemeList;
    l.cboUniTheme.width += room.page;
    l.cboUniTheme.top = l.cboUniExtras.top - themeComboHeight - 4 * py;
    l.cboUniTheme.height = themeComboHeight;
    l.lblUniTheme = kThemeLabel;
    l.lblUniTheme.top = l.cboUniTheme.top + 4 * py;
    l.fraGalaxyTypes = kGalaxyTypes;
    l.fraGalaxyTypes.width += room.page;
    // The frame reaches down to 4 pixels above the theme combo. In the traced case, with a theme
    // combo 288 high, 2979 - 225 - 60 = 2694, and the list height follows as 1839.
    l.fraGalaxyTypes.height = l.cboUniTheme.top - kGalaxyTypes.top - 4 * py;
    l.editRowTop = l.fraGalaxyTypes.height - kGalaxyName.height - 5 * py;
    l.lblGalNamePctTop = l.editRowTop - kGalaxyNameLabel.height;
    l.lstUniGalaxyHeight = l.lblGalNamePctTop - kGalaxyList.top;
    l.cmdAccept = {kAccept.left, l.fraPreview.top + l.fraPreview.height + 5 * py, acceptWidth,
                   kAccept.height};
    // Right-aligned with the preview frame's right edge (60 + 4515 - 900 = 3675 in the trace), on
    // the accept button's row.
    l.cmdDismiss = {l.fraPreview.left + l.fraPreview.width - kDismiss.width, l.cmdAccept.top, kDismiss.width,
                    kDismiss.height};
    return l;
}

}  // namespace orv::ui::properties
