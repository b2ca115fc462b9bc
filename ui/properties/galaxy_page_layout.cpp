/*
 * Builds the galaxy page's layout for one style: which control groups show, each label's caption
 * with its field ranges filled in, each label's and box's help topic, and the ranges of the radial
 * and tilt boxes, which come from the validation bounds. Common captions and topics apply to every
 * style, and a style's own entries replace them index by index. The file also holds the names the
 * page's lists show. It also splits a row's caption into one name per value, so each box of the
 * row can be named after its value.
 */
#include "ui/properties/galaxy_page_layout.h"

#include <algorithm>
#include <cmath>

#include "settings/galaxy_type_fields.h"
#include "settings/text.h"
#include "ui/properties/galaxy_binding.h"

namespace orv::ui::properties {

// The array index is the style number, with the standard style at 0. The columns of kVisibility
// and the entries of Overrides follow the same order.
const std::array<std::string_view, kGalaxyStyles> kGalaxyStyleNames{
    "Standard:  Stellar Rotation about Axis",
    "I.F.S.:  Single Point Attractor",
    "I.F.S.:  Nested Geometric Wireframe",
    "I.F.S.:  Space Filling Fractal",
    "Nebula:  Particle Ribbons",
    "Quasar:  Stars emitted from Core",
    "Graviton:  Stars reflected through Core",
    "Starwave:  Attenuated Particle Waves",
    "User Defined:  Iterated Function Systems",
    "User Defined:  Molecular Structures",
};

// A list entry's index is the value stored for it. For example, a copied value of 1 selects "X-Z"
// in the plane list.
const std::array<std::string_view, 2> kGalaxyPlaneNames{"Y-Z", "X-Z"};
const std::array<std::string_view, 5> kGalaxyColorNames{
    "Rotational Velocity", "Rotational Velocity (Square Root)", "Distance from Core",
    "Distance from Core (Squared)", "Black (Stars are Invisible)"};
const std::array<std::string_view, 7> kGalaxyProfileNames{
    "Standard", "Top-Like", "Spherical", "Conical", "Hyperbolic", "Outer-Hyperbolic", "Inner-Hyperbolic"};
const std::array<std::string_view, 5> kPulsarShapeNames{"Nova", "Axes", "Star", "Sphere", "Sphere-2"};
const std::array<std::string_view, 3> kGalaxyExtrasNames{"Galaxy Motion, Shape and Color Properties",
                                                         "New, Nova and Pulsar Star Properties",
                                                         "Comet and Color Properties"};

namespace {

// One row per StyleItem, one column per style: 'x' shown, '-' hidden.
// clang-format off
constexpr std::array<std::string_view, kStyleItemCount> kVisibility{
    "xxxxxxxx--",  // RowC
    "xxx-xxxx--",  // RowDLeft
    "x---xxxx--",  // RowDRight
    "xx---xx---",  // Profile
    "--------xx",  // StructureButton
    "----x-----",  // NebulaChecks
    "xxxx-xxxx-",  // ColorList
    "-----xx---",  // ForceBox
    "xxxxxxxx--",  // RowE
    "xx--xxxx--",  // RowF
    "xx--xxx---",  // RowG
    "x---------",  // Levels
};
// clang-format on

const std::map<int, std::string> kCommonCaptions{
    {0, "Radius, Rotation ({Radius.lo}, {Rotation}):"},
    {1, "Distance ({Distance}), Axial Plane:"},
    {2, "Radials ({RadSegs}), Fill % ({RadFill}):"},
    {3, "Bands ({RadBands}), Fill % ({RadBFill}):"},
    {90, "Galaxy Height / Width Ratio ({GHW_Ratio:1}):"},
    {91, "Radius Distribution Exponent ({RadiusExp:1}):"},
    {92, "Height Distribution Exponent ({HeightExp:1}):"},
    {93, "Initial Tilt Angle in Degrees ({AngleTilt}):"},
};

using help::HelpTopic;
using enum help::HelpTopic;

// The label topics are keyed by label index and the box topics by box index, and the two
// numberings differ. For example, label 0 covers box 0 (radius) and box 1 (rotation).
const std::map<int, HelpTopic> kCommonLabelTopics{{0, kGalaxyRadius},
                                                  {1, kGalaxyDistance},
                                                  {2, kGalaxyRadials},
                                                  {3, kGalaxyBands},
                                                  {90, kGalaxyHeightWidthRatio},
                                                  {91, kGalaxyRadiusExponent},
                                                  {92, kGalaxyHeightExponent},
                                                  {93, kGalaxyTilt}};
const std::map<int, HelpTopic> kCommonBoxTopics{{0, kGalaxyRadius},
                                                {1, kGalaxyRotation},
                                                {2, kGalaxyDistance},
                                                {3, kGalaxyRadials},
                                                {4, kGalaxyRadialsFill},
                                                {5, kGalaxyBands},
                                                {6, kGalaxyBandsFill},
                                                {90, kGalaxyHeightWidthRatio},
                                                {91, kGalaxyRadiusExponent},
                                                {92, kGalaxyHeightExponent},
                                                {93, kGalaxyTilt}};

// One style's replacements for the common captions and topics, keyed the same way as the common
// maps. An empty entry keeps every common value.
struct StyleOverrides {
    std::map<int, std::string> captions;
    std::map<int, HelpTopic> labelTopics;
    std::map<int, HelpTopic> boxTopics;
};

// The table is built on the first call as a function-local static. Entries 8 and 9 are empty, so
// those styles use only the common captions and topics. For example, style 1 renames label 2 to
// "Points ..., Scale % ..." and moves the points help onto box 3.
const std::array<StyleOverrides, kGalaxyStyles>& Overrides() {
    static const std::array<StyleOverrides, kGalaxyStyles> table{{
        {{{90, "Levels ({StdLevels.lo}-{StdLevels.hi}), H/W Ratio ({GHW_Ratio:1}):"}}, {}, {}},
        {{{2, "Points ({RadSegs}), Scale % ({RadFill}):"}, {3, "Rotation Angle Degrees ({RadBands}):"}},
         {{2, kAttractorPoints}, {3, kAttractorAngle}},
         {{3, kAttractorPoints}, {4, kAttractorScale}, {5, kAttractorAngle}}},
        {{{2, "Vertices ({RadSegs}), Scale % ({RadFill}):"}, {3, "Linear Iteration Levels ({RadBands}):"}},
         {{2, kWireframeVertices}, {3, kWireframeLevels}},
         {{3, kWireframeVertices}, {4, kWireframeScale}, {5, kWireframeLevels}}},
        {{{2, "Points ({RadSegs}), Scale % ({RadFill}):"}},
         {{2, kFractalPoints}},
         {{3, kFractalPoints}, {4, kFractalScale}}},
        {{{2, "C-Points ({CP_Points}), Steps ({CP_Steps}):"},
          {3, "Bias Points ({CP_B_Pts}), Span ({CP_B_Exp}):"},
          {91, "Expansion from Spline Path ({RadiusExp:1}):"},
          {92, "Solar Wind Magnitude ({HeightExp:1}):"},
          {93, "Bias Point Travel Speed ({CP_B_Spd}):"}},
         {{2, kNebulaControlPoints},
          {3, kNebulaBiasPoints},
          {91, kNebulaExpansion},
          {92, kNebulaSolarWind},
          {93, kNebulaBiasSpeed}},
         {{3, kNebulaControlPoints},
          {4, kNebulaSteps},
          {5, kNebulaBiasPoints},
          {6, kNebulaBiasSpan},
          {91, kNebulaExpansion},
          {92, kNebulaSolarWind},
          {93, kNebulaBiasSpeed}}},
        {{{90, "Quasar Speed, H/W Ratio ({QG_Force:1}):"}}, {{90, kQuasarSpeed}}, {{8, kQuasarSpeed}}},
        {{{90, "Gravity Force, H/W Ratio ({QG_Force:1}):"}}, {{90, kGravitonForce}}, {{8, kGravitonForce}}},
        {{{0, "Expansion, Rotation ({Radius.lo}, {Rotation}):"},
          {3, "Waves ({RadBands}), Persist ({RadBFill}):"},
          {91, "Particle Wave Angle Increment ({RadiusExp:1}):"}},
         {{0, kStarwaveExpansion}, {3, kStarwaveWaves}, {91, kStarwaveAngleIncrement}},
         {{0, kStarwaveExpansion},
          {5, kStarwaveWaves},
          {6, kStarwavePersist},
          {91, kStarwaveAngleIncrement}}},
        {},
        {},
    }};
    return table;
}

}  // namespace

// An out-of-range style is clamped first, so -1 gives style 0 and 12 gives 9. The returned
// layout's style is the clamped one.
StyleLayout GalaxyStyleLayout(int style) {
    style = std::clamp(style, 0, kGalaxyStyles - 1);
    StyleLayout layout;
    layout.style = style;
    // Each visibility item reads its row of kVisibility at the style's column, and only 'x' counts
    // as shown.
    for (std::size_t item = 0; item < kVisibility.size(); ++item)
        layout.visible[item] = kVisibility[item][static_cast<std::size_t>(style)] == 'x';

    // A caption names its fields; their ranges come from the field rows, for the standard style in
    // a common caption and for the style itself in the style's own.
    for (const auto& [index, caption] : kCommonCaptions)
        layout.captions[index] = settings::FillFieldRanges(caption);
    // The common topics are copied whole, and the style's entries then overwrite the indices they
    // name.
    layout.labelTopics = kCommonLabelTopics;
    layout.boxTopics = kCommonBoxTopics;
    const StyleOverrides& own = Overrides()[static_cast<std::size_t>(style)];
    for (const auto& [index, caption] : own.captions)
        layout.captions[index] = settings::FillFieldRanges(caption, static_cast<settings::Integer>(style));
    for (const auto& [index, topic] : own.labelTopics) layout.labelTopics[index] = topic;
    for (const auto& [index, topic] : own.boxTopics) layout.boxTopics[index] = topic;

    // The ranges are validation's, so that the page never admits a value that saving would clamp.
    for (int i = 0; i < 4; ++i) {
        const GalaxyBox& box = *FindGalaxyBox(3 + i);
        const auto bounds = BoxBounds(box, style);
        // Row i of radialBoxes holds box 3 + i. Its bounds are rounded with lround, so 2.5 becomes
        // 3, and its typed length is the style's BoxLength.
        layout.radialBoxes[static_cast<std::size_t>(i)] = {static_cast<int>(std::lround(bounds.lo)),
                                                           static_cast<int>(std::lround(bounds.hi)),
                                                           BoxLength(box, style)};
    }
    // Only the tilt box's upper bound goes into the layout.
    layout.tiltHigh = static_cast<int>(std::lround(BoxBounds(*FindGalaxyBox(93), style).hi));

    // Every style other than kStyleIfs gets the molecular caption, whether or not the structure
    // button shows for it.
    layout.structureCaption = style == settings::kStyleIfs ? "User Defined Iterated Function System..."
                                                           : "User Defined Molecular Structure...";
    layout.otherColorCaption =
        style == settings::kStyleNebula
            ? settings::FillFieldRanges("Nebula Hue Wheel Cycling Offset  ({ColorMult}):")
            : settings::FillFieldRanges("Atomic Sphere Color Blending  ({ColorMult}):");
    return layout;
}

// Splits a caption on commas outside parentheses, dropping parenthesised text and colons, and
// trims each name and skips blank ones. For example, "Radius, Rotation (0-10, 5):" gives "Radius"
// and "Rotation". An unmatched ')' at depth 0 stays in the name.
std::vector<std::string> RowValueNames(std::string_view caption) {
    std::vector<std::string> names;
    std::string name;
    int depth = 0;
    const auto finish = [&] {
        if (const std::string_view trimmed = settings::TrimBlanks(name); !trimmed.empty())
            names.emplace_back(trimmed);
        name.clear();
    };
    for (const char c : caption) {
        // The depth rises before the test and falls after it, so both parentheses are left out of
        // the name along with what lies between them.
        if (c == '(') ++depth;
        if (depth == 0 && c == ',')
            finish();
        else if (depth == 0 && c != ':')
            name += c;
        if (c == ')' && depth > 0) --depth;
    }
    // The text after the last comma is finished here, because no comma ends it.
    finish();
    return names;
}

// Each row pairs a label index with one group of box indices per value its caption lists, in
// caption order. For example, label 0 pairs with boxes 0 and 1.
const std::vector<CaptionRow>& CaptionRows() {
    static const std::vector<CaptionRow> rows{
        {0, {{0}, {1}}},      {1, {{2}}},         {2, {{3}, {4}}},    {3, {{5}, {6}}},
        {90, {{9, 8}, {90}}}, {95, {{95}, {96}}}, {47, {{47}, {48}}},
    };
    return rows;
}

}  // namespace orv::ui::properties
