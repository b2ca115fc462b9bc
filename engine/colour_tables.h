// The engine's colour tables: one 360-step palette per galaxy type, and the 80-step hue ramps of the
// universe and of each type. Row 50, hue 360 and step 80 exist but are never written (they stay
// black); readers index with a type 0..49, a hue reduced modulo 360 and a step 0..80.
#pragma once

#include <array>

#include "engine/types.h"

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

}  // namespace orv::engine
