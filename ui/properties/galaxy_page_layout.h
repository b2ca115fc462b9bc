// The galaxy-type page laid out for one of the ten galaxy styles, as data: which rows and
// alternatives show, the captions of the rows, the bounds and typed lengths of the style-bound
// boxes 3 to 6 and of the tilt box 93, and the help topics of the fields. The page's widgets apply
// a StyleLayout; the table itself is tested without them.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "settings/validation.h"
#include "ui/help/help_topics.h"

namespace orv::ui::properties {

inline constexpr int kGalaxyStyles = settings::kGalaxyStyleCount;

// The list texts of `cboGalStyle`, style 0 to 9.
extern const std::array<std::string_view, kGalaxyStyles> kGalaxyStyleNames;

// The other fixed lists of the page, in entry order; the entry's position is the field's value.
extern const std::array<std::string_view, 2> kGalaxyPlaneNames;
extern const std::array<std::string_view, 5> kGalaxyColorNames;  // computations 5 and 6 have none
extern const std::array<std::string_view, 7> kGalaxyProfileNames;
extern const std::array<std::string_view, 5> kPulsarShapeNames;
extern const std::array<std::string_view, 3> kGalaxyExtrasNames;

// The controls whose visibility follows the style.
enum class StyleItem {
    RowC,             // label 2, boxes and spinners 3 and 4
    RowDLeft,         // label 3, box and spinner 5
    RowDRight,        // box and spinner 6
    Profile,          // label 96, cboGalProfile, picGalProfile
    StructureButton,  // cmdIFS_Chem
    NebulaChecks,     // chkCP_Closed, chkCP_AdvHW
    ColorList,        // cboGalColor
    ForceBox,         // box 8
    RowE,             // label 90, box 90
    RowF,             // label 91, box 91
    RowG,             // label 92, box 92
    Levels,           // box 9, cmdGalLevels
};
inline constexpr int kStyleItemCount = 12;

struct BoxRange {
    int lo;
    int hi;
    int length;
};

struct StyleLayout {
    int style = 0;
    std::array<bool, kStyleItemCount> visible{};
    std::map<int, std::string> captions;         // lblGalaxy index -> caption
    std::array<BoxRange, 4> radialBoxes{};       // boxes 3 to 6
    int tiltHigh = 360;                          // box 93: 0 to tiltHigh
    std::map<int, help::HelpTopic> labelTopics;  // lblGalaxy index -> What's-This topic
    std::map<int, help::HelpTopic> boxTopics;    // txtGalaxy index -> help and What's-This topic
    std::string structureCaption;                // cmdIFS_Chem
    std::string otherColorCaption;               // lblOtherColorCycles

    bool shows(StyleItem item) const { return visible[static_cast<std::size_t>(item)]; }
};

// The layout of a style; a style outside 0 to 9 is taken as the nearer of them.
StyleLayout GalaxyStyleLayout(int style);

// The names of the values a row's caption lists, in order, without their ranges:
// "Radius, Rotation (1, 0 - 30000):" names "Radius" and "Rotation".
std::vector<std::string> RowValueNames(std::string_view caption);

// The rows whose caption names more than one value: the label, and the boxes of each value in
// order (a value may have one of two boxes, whichever the style shows).
struct CaptionRow {
    int label;
    std::vector<std::vector<int>> values;
};
const std::vector<CaptionRow>& CaptionRows();

}  // namespace orv::ui::properties
