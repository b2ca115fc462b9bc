// The engine's colour tables: one 360-step palette per galaxy type, and the 80-step hue ramps of the
// universe and of each type. Row 50, hue 360 and step 80 exist but are never written (they stay
// black); readers index with a type 0..49, a hue reduced modulo 360 and a step 0..80.
#pragma once

#include <array>

#include "engine/types.h"
#include "settings/galaxy_type.h"

namespace orv::engine {

inline constexpr int kPaletteRows = 51;
inline constexpr int kPaletteHues = 361;
inline constexpr int kHueRampSteps = 81;

using HueRamp = std::array<Colour, kHueRampSteps>;

struct ColourTables {
    std::array<std::array<Colour, kPaletteHues>, kPaletteRows> PaletteTable{};
    std::array<HueRamp, kPaletteRows> TypeHueWheels{};
    HueRamp UniverseHueWheel{};
};

// cos and sin of i * pi / 1000 for i = 0..1000: the half circle in 1000 steps.
inline constexpr int kTrigTableSize = 1001;
struct TrigTables {
    std::array<Single, kTrigTableSize> CosTable{};
    std::array<Single, kTrigTableSize> SinTable{};
};

// Tables of the molecule lattices, rebuilt by type preparation.
struct LatticeTables {
    std::array<Single, 7> HexCornerCos{};
    std::array<Single, 7> HexCornerSin{};
    std::array<Long, 100> TriangleNumbers{};
    std::array<Long, 100> HexagonalNumbers{};
};

// Rebuilds PaletteTable rows 0..49 from each type's HueRed, HueGrn, HueBlu, HueBase and
// HueBlend as they are in memory.
void BuildTypePalettes(const settings::SettingsTables& tables, ColourTables& colours);

// Writes steps 0..79 of one hue ramp: white fading into the start hue (0..7), a walk along the hue
// wheel from the start towards the end hue while dimming from 1.0 to 0.475 (8..71), and the end
// hue fading towards black (72..79). Hues of any size are taken modulo 360. Step 80 is untouched.
void BuildHueRamp(HueRamp& ramp, Integer hueStart, Integer hueEnd);

}  // namespace orv::engine
