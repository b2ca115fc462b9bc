// The value widths the engine shares with the settings records, and the colour layout it draws in.
#pragma once

#include <cstdint>

#include "settings/galaxy_type.h"

namespace orv::engine {

using settings::Integer;  // 16-bit signed
using settings::Long;     // 32-bit signed
using settings::Single;   // single-precision float

// Pi as the single-precision constant the animation is tuned to (2 pi and pi / 2 are in
// settings/numeric.h).
inline constexpr float kSinglePi = 3.1415927f;

// A colour is red + 256 * green + 65536 * blue, each channel 0..255, top byte 0.
using Colour = std::uint32_t;

inline constexpr Colour RgbColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}
inline constexpr std::uint32_t RedOf(Colour c) {
    return c & 0xFFu;
}
inline constexpr std::uint32_t GreenOf(Colour c) {
    return (c >> 8) & 0xFFu;
}
inline constexpr std::uint32_t BlueOf(Colour c) {
    return (c >> 16) & 0xFFu;
}

}  // namespace orv::engine
