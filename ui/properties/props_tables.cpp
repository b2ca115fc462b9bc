#include "ui/properties/props_tables.h"

#include <algorithm>
#include <cctype>

#include "settings/numeric.h"
#include "settings/text.h"
#include "settings/value_helpers.h"

namespace orv::ui::properties {
namespace {

// The clamp kinds, short for the table below.
constexpr settings::ClampKind kKindInteger = settings::ClampKind::Integer;
constexpr settings::ClampKind kKindLong = settings::ClampKind::Long;
constexpr settings::ClampKind kKindSingle = settings::ClampKind::Single;

// clang-format off
constexpr std::array<UniField, 24> kUniFields{{
    {0,  0,  "Stars in all the Galaxies (10 - 30000):",                false, kKindLong,    10,    30000,  5, true,  10, UniPanel::UniverseProps, 0},
    {1,  1,  "Galaxies in the Universe (1- 999):",                     false, kKindInteger, 1,     999,    3, true,  1,  UniPanel::UniverseProps, 1},
    {2,  2,  "Star Trail Length in Pixels (1 - 99):",                  false, kKindInteger, 1,     99,     2, true,  1,  UniPanel::UniverseProps, 2},
    {10, 10, "Expansion Speed (0 - 99999):",                           false, kKindLong,    0,     99999,  5, false, 0,  UniPanel::Extras0, 0},
    {11, 11, "Expansion Steps (1 - 9999):",                            false, kKindInteger, 1,     9999,   4, false, 0,  UniPanel::Extras0, 1},
    {12, 12, "Star Persistence (0.25 - 1.0):",                         true,  kKindSingle,  0.25f, 1.0f,   8, false, 0,  UniPanel::Extras0, 2},
    {14, 15, "Universe Expansion Damping (0.0 - 1.0):",                true,  kKindSingle,  0.0f,  1.0f,   8, false, 0,  UniPanel::Extras0, 3},
    {16, 16, "Hue Start, End (0 - 999):",                              false, kKindInteger, 0,     999,    3, true,  1,  UniPanel::Extras0, 5},
    {17, 16, "",                                                       false, kKindInteger, 0,     999,    3, true,  1,  UniPanel::Extras0, 5},
    {18, 14, "Recycle Universe after visiting Galaxies (1 - 999):",    false, kKindInteger, 1,     999,    3, false, 0,  UniPanel::Extras0, 4},
    {20, 20, "New Stars Frequency (0 - 9999):",                        false, kKindInteger, 0,     9999,   4, false, 0,  UniPanel::Extras1, 0},
    {21, 21, "Exclusive to Current Galaxy % (0 - 100):",               false, kKindInteger, 0,     100,    3, false, 0,  UniPanel::Extras1, 1},
    {30, 30, "Steps per Control Point (1 - 9999):",                    false, kKindInteger, 1,     9999,   4, false, 0,  UniPanel::Tour, 0},
    {31, 31, "Control Points per Galaxy Visit (1 - 999):",             false, kKindInteger, 1,     999,    3, false, 0,  UniPanel::Tour, 1},
    {32, 32, "Control Points thru Galaxy Core (0 - 999):",             false, kKindInteger, 0,     999,    3, false, 0,  UniPanel::Tour, 2},
    {33, 33, "Distance from Universe Center (0 - 999999):",            false, kKindLong,    0,     999999, 6, false, 0,  UniPanel::Extras2, 7},
    {34, 34, "Camera Rotation Ramping (0 - 999):",                     true,  kKindInteger, 0,     999,    3, false, 0,  UniPanel::RotCam, 0},
    {40, 40, "Stars (0 - 3000):",                                      false, kKindInteger, 0,     3000,   4, false, 0,  UniPanel::Ambient, 0},
    {41, 41, "Persistence (0.25 - 1.0):",                              true,  kKindSingle,  0.25f, 1.0f,   8, false, 0,  UniPanel::Ambient, 1},
    {42, 42, "Age Increment (0.0 - 10.0):",                            true,  kKindSingle,  0.0f,  10.0f,  8, false, 0,  UniPanel::Ambient, 2},
    {43, 43, "Cycle Down Frames (0 - 999):",                           false, kKindInteger, 0,     999,    3, false, 0,  UniPanel::Ambient, 3},
    {44, 44, "Max. Size Extension (1 - 9999):",                        false, kKindLong,    1,     9999,   4, false, 0,  UniPanel::Ambient, 4},
    {50, 50, "Gravitational Magnitude (0 - 999999):",                  false, kKindLong,    0,     999999, 6, false, 0,  UniPanel::Extras4, 0},
    {51, 51, "Calc. Velocity Vectors per Frame (1 - 999):",            false, kKindInteger, 1,     999,    3, false, 0,  UniPanel::Extras4, 1},
}};
// clang-format on

}  // namespace

std::span<const UniField> UniFields() {
    return kUniFields;
}

const UniField* FindUniField(int box) {
    for (const UniField& f : kUniFields)
        if (f.box == box) return &f;
    return nullptr;
}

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

std::string Trim(std::string_view text) {
    return std::string(settings::TrimBlanks(text, settings::kBlankOrTab));
}

std::string EntryNamePadded(std::string_view entry) {
    return std::string(entry.substr(0, IsAlignedEntry(entry) ? entry.size() - kEntryPercentChars : 0));
}

std::string EntryName(std::string_view entry) {
    return Trim(EntryNamePadded(entry));
}

std::string EntryPercent(std::string_view entry) {
    return DropCharacters(entry.substr(IsAlignedEntry(entry) ? entry.size() - kEntryPercentChars : 0), " ");
}

std::string CompositePlaceholder(int composite) {
    return "< Galaxy Composite " + std::to_string(composite + 1) + " >";
}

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
    return Trim(settings::FirstCharacters(listEntry, 30));
}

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

int MinClientWidth(shell::forms::TwipsPerPixel twips, ColumnRoom room) {
    return kPage.width + room.page + kUniverseProps.width + room.left + 20 * twips.x;
}

int MinClientHeight(shell::forms::TwipsPerPixel twips) {
    return kPreview.top + kPreview.height + kAccept.height + 8 * twips.y;
}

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
    l.fraGalaxyTypes.height = l.cboUniTheme.top - kGalaxyTypes.top - 4 * py;
    l.editRowTop = l.fraGalaxyTypes.height - kGalaxyName.height - 5 * py;
    l.lblGalNamePctTop = l.editRowTop - kGalaxyNameLabel.height;
    l.lstUniGalaxyHeight = l.lblGalNamePctTop - kGalaxyList.top;
    l.cmdAccept = {kAccept.left, l.fraPreview.top + l.fraPreview.height + 5 * py, acceptWidth,
                   kAccept.height};
    l.cmdDismiss = {l.fraPreview.left + l.fraPreview.width - kDismiss.width, l.cmdAccept.top, kDismiss.width,
                    kDismiss.height};
    return l;
}

}  // namespace orv::ui::properties
