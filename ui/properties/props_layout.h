// The properties window's layout table: where every control of the window, its universe page,
// its galaxy page and the copy frame stands in its design, and the rows in which the numeric boxes
// of the pages repeat. The window is placed from it (frm_props_build.cpp, galaxy_page_widgets.cpp)
// and its resize rule starts from it (LayoutForClient).
#pragma once

#include <array>
#include <string_view>

#include "shell/forms/form.h"

namespace orv::ui::properties {

using shell::forms::TwipsRect;

// The window's layout table: every control's designer rectangle (twips) inside its frame, read
// through PropsDesign or placed with PlaceFromLayout. The numeric boxes of the universe page stand
// in rows (kUniPanelRows).
// clang-format off
inline constexpr shell::forms::ControlOutline kPropsLayout[] = {
    // The left column: the universe properties, the preview and the two buttons.
    {"fraUniverseProps",  -1, {  60,   60, 3945, 1290}},
    {"fraPreview",        -1, {  60, 2400, 3930, 3780}},
    {"picPreview",        -1, { 120,  240, 3690, 3450}},
    {"cmdAccept",         -1, {  60, 6240, 1572,  345}},
    {"cmdDismiss",        -1, {3060, 6240,  900,  345}},
    // The two pages, one in front of the other; the galaxy page's copy frame stands in the left
    // column below the universe properties.
    {"fraAni",             0, {4080,   60, 4800, 6492}},
    {"fraAni",             1, {9060,   60, 4800, 6492}},
    {"fraPropCopy",       -1, {  60, 1380, 3945,  980}},
    // The universe page: the galaxy types, the theme and the extras frames.
    {"fraGalaxyTypes",    -1, { 120,  225, 4572, 2620}},
    {"lstUniGalaxy",      -1, { 120,  240, 3492, 1815}},
    {"lblGalNamePct",     -1, { 120, 2025, 4332,  240}},
    {"txtUniGalName",     -1, { 120, 2265, 2652,  300}},
    {"txtUniGalPct",      -1, {2820, 2265,  600,  300}},
    {"spnUniGalPct",      -1, {3420, 2265,  192,  300}},
    {"cmdGalCommit",      -1, {3720, 2265,  732,  300}},
    {"cmdGalProps",       -1, {3720,  240,  732,  540}},
    {"cmdPreviewGal",     -1, {3720,  840,  732,  540}},
    {"cmdResetGalPct",    -1, {3720, 1440,  732,  300}},
    {"txtResetGalPct",    -1, {3720, 1750,  732,  300}},
    {"lblUniTheme",       -1, { 120, 2980,  672,  240}},
    {"cboUniTheme",       -1, { 840, 2920, 3852,  288}},
    {"cboUniExtras",      -1, { 840, 3270, 3852,  315}},
    // The five extras frames lie on one rectangle; the chosen one is raised.
    {"fraUniProp",         0, { 120, 3330, 4572, 3090}},
    {"fraUniProp",         1, { 120, 3330, 4572, 3090}},
    {"fraUniProp",         2, { 120, 3330, 4572, 3090}},
    {"fraUniProp",         3, { 120, 3330, 4572, 3090}},
    {"fraUniProp",         4, { 120, 3330, 4572, 3090}},
    // Extras 0: the hue bar, the profile and the universe preview.
    {"picColUni",         -1, { 120, 2190, 3432,  135}},
    {"lblUni",            17, { 120, 2430, 1140,  240}},
    {"cboUniProfile",     -1, {1260, 2385, 2292,  315}},
    {"picUniProfile",     -1, {3660, 1860,  792, 1170}},
    {"cmdPreviewUni",     -1, { 120, 2745, 1500,  285}},
    // Extras 1 and 2: the ambient stars and the tour.
    {"fraAmbient",        -1, { 120, 1050, 4332, 1950}},
    {"chkUniTour",        -1, { 120,  330, 3000,  255}},
    {"fraUniTour",        -1, { 120,  600, 4332, 1920}},
    {"fraRotCam",         -1, {   0, 1560, 4332,  345}},
    {"chkVisitSeq",       -1, { 120, 1080, 3800,  255}},
    {"fraTripScript",     -1, { 120, 1380, 4092,  540}},
    {"cboTourGalaxies",   -1, { 120,  210, 3852,  300}},
    {"chkRotCamera",      -1, { 120, 1560, 3800,  255}},
    // Extras 3: the composites.
    {"lstCompGalaxy",     -1, { 120,  360, 3000, 1260}},
    {"cmdPreviewComp",    -1, {3240,  360, 1212,  345}},
    {"txtResetCompPct",   -1, {3240,  780,  480,  285}},
    {"cmdResetCompPct",   -1, {3780,  780,  672,  285}},
    {"txtCompGalName",    -1, { 120, 1680, 2520,  285}},
    {"txtCompGalPct",     -1, {2700, 1680,  540,  285}},
    {"spnCompGalPct",     -1, {3240, 1680,  192,  285}},
    {"cmdCompCommit",     -1, {3540, 1680,  912,  285}},
    {"lblCompMajor",      -1, { 120, 2040, 2160,  240}},
    {"cboCompMajor",      -1, { 120, 2280, 2160,  315}},
    {"lblCompMinor",      -1, { 120, 2700, 2160,  240}},
    {"lstCompMinor",      -1, {2400, 2040, 2052,  900}},
    // Extras 4: the gravity warning below its box.
    {"lblGravityWarning", -1, { 120, 1080, 4332, 1900}},

    // The galaxy page (fraAni(0)): the theme and the hue computation at the top.
    {"lblGalTheme",        -1, { 120,  300,  672,  240}},
    {"cboGalTheme",        -1, { 840,  240, 3840,  288}},
    {"fraGalaxyColor",     -1, { 120,  600, 4572, 1275}},
    {"lblOtherColorCycles",-1, { 120,  285, 3400,  240}},
    {"cboGalColor",        -1, { 120,  240, 3360,  315}},
    {"txtGalaxy",           7, {3600,  240,  660,  300}},
    {"spnGalaxy",           7, {4260,  240,  192,  300}},
    {"lblPColor",          -1, { 120,  615, 1680,  240}},
    {"txtPixHue",           0, {1800,  570,  420,  300}},
    {"spnPixHue",           0, {2220,  570,  192,  300}},
    {"picPixHue",           0, {2400,  570,  276,  300}},
    {"txtPixHue",           1, {2700,  570,  420,  300}},
    {"spnPixHue",           1, {3120,  570,  192,  300}},
    {"picPixHue",           1, {3300,  570,  276,  300}},
    {"txtPixHue",           2, {3600,  570,  420,  300}},
    {"spnPixHue",           2, {4020,  570,  192,  300}},
    {"picPixHue",           2, {4200,  570,  276,  300}},
    {"lblBaseSaturation",  -1, { 120,  945, 2520,  240}},
    {"txtPixHue",           3, {2700,  900,  420,  300}},
    {"spnPixHue",           3, {3120,  900,  192,  300}},
    {"picPixHue",           3, {3300,  900,  276,  300}},
    {"txtPixHue",           4, {3600,  900,  420,  300}},
    {"spnPixHue",           4, {4020,  900,  192,  300}},
    // Its three extras frames lie on one rectangle, chosen by the list above them.
    {"fraGalProp",          0, { 120, 2010, 4572, 4410}},
    {"fraGalProp",          1, { 120, 2010, 4572, 4410}},
    {"fraGalProp",          2, { 120, 2010, 4572, 4410}},
    {"cboGalaxExtras",     -1, { 840, 1935, 3852,  315}},
    // Extras 0, the shape: the style, rows A to D (two boxes, or a box and the plane list).
    {"lblGalStyle",        -1, { 120,  285,  600,  240}},
    {"cboGalStyle",        -1, { 720,  240, 3760,  315}},
    {"lblGalaxy",           0, { 120,  645, 2500,  240}},
    {"txtGalaxy",           0, {2640,  600,  660,  300}},
    {"spnGalaxy",           0, {3300,  600,  192,  300}},
    {"txtGalaxy",           1, {3600,  600,  660,  300}},
    {"spnGalaxy",           1, {4260,  600,  192,  300}},
    {"lblGalaxy",           1, { 120,  975, 2500,  240}},
    {"txtGalaxy",           2, {2640,  930,  660,  300}},
    {"spnGalaxy",           2, {3300,  930,  192,  300}},
    {"cboGalPlane",        -1, {3600,  930,  890,  315}},
    {"lblGalaxy",           2, { 120, 1305, 2500,  240}},
    {"txtGalaxy",           3, {2640, 1260,  660,  300}},
    {"spnGalaxy",           3, {3300, 1260,  192,  300}},
    {"txtGalaxy",           4, {3600, 1260,  660,  300}},
    {"spnGalaxy",           4, {4260, 1260,  192,  300}},
    {"lblGalaxy",           3, { 120, 1635, 2500,  240}},
    {"txtGalaxy",           5, {2640, 1590,  660,  300}},
    {"spnGalaxy",           5, {3300, 1590,  192,  300}},
    {"txtGalaxy",           6, {3600, 1590,  660,  300}},
    {"spnGalaxy",           6, {4260, 1590,  192,  300}},
    // Row E: the levels box and its editor button, or the force box; rows F to I below it.
    {"txtGalaxy",           9, {2880, 1980,  420,  300}},
    {"cmdGalLevels",       -1, {3300, 1980,  390,  300}},
    {"txtGalaxy",           8, {3060, 1980,  660,  300}},
    {"txtGalaxy",          90, {3780, 1980,  672,  300}},
    {"txtGalaxy",          91, {3780, 2310,  672,  300}},
    {"txtGalaxy",          92, {3780, 2640,  672,  300}},
    {"txtGalaxy",          93, {3780, 2970,  672,  300}},
    {"txtGalaxy",          94, {3780, 3300,  672,  300}},
    {"lblGalaxy",          90, { 120, 2025, 2700,  240}},
    {"lblGalaxy",          91, { 120, 2355, 3600,  240}},
    {"lblGalaxy",          92, { 120, 2685, 3600,  240}},
    {"lblGalaxy",          93, { 120, 3015, 3600,  240}},
    {"lblGalaxy",          94, { 120, 3345, 3600,  240}},
    // Row J: the hue wheel's start with its spinner and swatch, and its increment.
    {"txtGalaxy",          95, {2340, 3630,  456,  300}},
    {"spnGalaxy",          95, {2820, 3630,  192,  300}},
    {"txtGalaxy",          96, {3060, 3630,  612,  300}},
    {"lblGalaxy",          95, { 120, 3675, 2200,  240}},
    {"picGalHue",          -1, {3780, 3630,  672,  300}},
    // Row K: the profile and its curve, the structure editor's button, or the nebula checks.
    {"cboGalProfile",      -1, {1320, 3990, 2352,  315}},
    {"lblGalaxy",          96, { 120, 4035, 1140,  240}},
    {"picGalProfile",      -1, {3780, 3990,  672,  315}},
    {"cmdIFS_Chem",        -1, { 120, 3990, 4335,  315}},
    {"chkCP_Closed",       -1, {  90, 4020, 2700,  240}},
    {"chkCP_AdvHW",        -1, {3060, 4020, 1380,  240}},
    // Extras 1, the star events: twelve rows from the first (kGalaxyEventPitch apart), then the
    // pulsar shape.
    {"txtGalaxy",          10, {3780,  270,  672,  300}},
    {"lblGalaxy",          10, { 120,  315, 3600,  240}},
    {"lblPulsarShape",     -1, { 120, 4095, 2000,  240}},
    {"cboPulsarShape",     -1, {2880, 4050, 1572,  315}},
    // Extras 2, the comets: seven rows from the first (kGalaxyCometPitch apart), then the hue
    // wheel frame.
    {"txtGalaxy",          40, {3780,  300,  672,  300}},
    {"lblGalaxy",          40, { 120,  345, 3600,  240}},
    {"fraCometColor",      -1, { 120, 2820, 4332, 1440}},
    {"txtGalaxy",          47, {2340,  300,  456,  300}},
    {"spnGalaxy",          47, {2796,  300,  192,  300}},
    {"txtGalaxy",          48, {3300,  300,  456,  300}},
    {"spnGalaxy",          48, {3756,  300,  192,  300}},
    {"lblGalaxy",          47, { 120,  345, 2160,  240}},
    {"picColNova",         -1, { 120,  690, 4092,  240}},
    {"txtGalaxy",          49, {3300, 1020,  648,  300}},
    {"lblGalaxy",          49, { 120, 1065, 3000,  240}},
    // The copy frame (fraPropCopy).
    {"lblPropCopyPick",    -1, { 120,  300,  660,  240}},
    {"cboPropCopyList",    -1, { 720,  240, 3120,  315}},
    {"lblPropCopy",        -1, { 120,  612, 1920,  240}},
    {"txtPropCopy",        -1, {1920,  600, 1140,  300}},
    {"cboPropCopy",        -1, { 120,  600, 2895,  315}},
    {"chkPropCopy",        -1, {  96,  630, 2955,  240}},
    {"cmdPropCopy",        -1, {3180,  600,  645,  300}},
};
// clang-format on

// The rows of the galaxy page's star events and comets: one below the other from the first.
inline constexpr int kGalaxyEventPitch = 315;
inline constexpr int kGalaxyCometPitch = 345;

// A control's designer rectangle from the layout table; a name it lacks fails loudly.
constexpr const TwipsRect& PropsDesign(std::string_view name, int index = -1) {
    return shell::forms::FindOutline(kPropsLayout, name, index).rect;
}

// Where the rows of numeric boxes of each panel lie inside their frame (twips): row r's box at
// `top` + r * `pitch`, its caption 30 twips lower, its spinner right of the box.
struct UniPanelRows {
    int top;
    int pitch;
    int labelLeft;
    int labelWidth;
    int boxLeft;
    int boxWidth;
};
// clang-format off
inline constexpr std::array<UniPanelRows, 8> kUniPanelRows{{
    // top  pitch  label  width  box  width        (by UniPanel)
    { 270,  330,   120,   2640, 2820,  720},  // UniverseProps
    { 360,  300,   120,   3540, 3720,  660},  // Extras0
    { 360,  330,   120,   3540, 3720,  660},  // Extras1
    { 270,  330,   120,   3060, 3240,  840},  // Ambient
    {  90,  330,   120,   3120, 3240,  840},  // Tour
    {  30,  330,   120,   3120, 3240,  840},  // RotCam
    { 390,  330,   120,   3540, 3720,  660},  // Extras2: its eighth row at 2700
    { 360,  330,   120,   3540, 3720,  660},  // Extras4
}};
// clang-format on
inline constexpr int kUniRowHeight = 285;
inline constexpr int kUniLabelDrop = 30;
inline constexpr int kUniLabelHeight = 240;
inline constexpr int kUniSpinnerWidth = 192;
// The universe hue wheel's two boxes share one row of Extras 0, each with its spinner; the row's
// caption ends before the first.
struct UniPairBox {
    int box;
    int left;
};
inline constexpr std::array<UniPairBox, 2> kUniHuePair{{{16, 2040}, {17, 2820}}};
inline constexpr int kUniHuePairBoxWidth = 540;
inline constexpr int kUniHuePairLabelWidth = 1890;

}  // namespace orv::ui::properties
