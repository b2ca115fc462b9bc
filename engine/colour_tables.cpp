#include "engine/colour_tables.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "settings/numeric.h"
#include "settings/value_helpers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// The ramps' colours: hue-wheel channels between 55 and 255.
Colour WorkWheelColour(Long hue) {
    return static_cast<Colour>(settings::HueToRgb(static_cast<Integer>(hue), 55, 100, 100, 100));
}

// The same, looked up: drifting hue ranges remake their ramps frame by frame, some 66 wheel colours
// each.
Colour WheelColour(Long hue) {
    static const std::array<Colour, 360> wheel = [] {
        std::array<Colour, 360> colours{};
        for (std::size_t h = 0; h < colours.size(); ++h) colours[h] = WorkWheelColour(static_cast<Long>(h));
        return colours;
    }();
    return hue >= 0 && hue < 360 ? wheel[static_cast<std::size_t>(hue)] : WorkWheelColour(hue);
}

// The six 60-degree sectors of a palette: per channel, which share of its weight it takes. Full is
// the whole weight, Rise and Fall the blend position f or 1 - f, None none (the grey base only).
enum class Share : std::uint8_t { None, Full, Rise, Fall };
struct Sector {
    Share red, green, blue;
};
constexpr Sector kSectors[6] = {
    {Share::Full, Share::Rise, Share::None},  // 0..59: red towards yellow
    {Share::Fall, Share::Full, Share::None},  // 60..119: yellow towards green
    {Share::None, Share::Full, Share::Rise},  // 120..179: green towards cyan
    {Share::None, Share::Fall, Share::Full},  // 180..239: cyan towards blue
    {Share::Rise, Share::None, Share::Full},  // 240..299: blue towards magenta
    {Share::Full, Share::None, Share::Fall},  // 300..359: magenta towards red
};

// One channel: the grey base plus the share of the weight within the span, rounded down. The
// product is formed in double from the single-precision span and blend position, so a weight of
// 100 with span 2.55f gives 254, not 255.
Long Channel(Long base, Share share, Integer weight, Single span, Single f, Single g) {
    double lift = 0;
    switch (share) {
        case Share::None:
            break;
        case Share::Full:
            lift = static_cast<double>(weight) * span;
            break;
        case Share::Rise:
            lift = static_cast<double>(f) * weight * span;
            break;
        case Share::Fall:
            lift = static_cast<double>(g) * weight * span;
            break;
    }
    return settings::Floor32(base + lift);
}

}  // namespace

void BuildTypePalettes(const settings::SettingsTables& tables, ColourTables& colours) {
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        const settings::GalaxyType& type = tables.GalaxyTypes[t];
        // 32-bit: HueBase * 255 passes 16 bits once HueBase is above 128.
        const Long base = settings::Nearest32(static_cast<Long>(type.HueBase) * 255 / 100.0);
        const auto span = static_cast<Single>((255 - base) * 0.01);
        const Integer blend = settings::ClampInt(type.HueBlend, 1, 60);  // never a zero divisor
        auto& row = colours.PaletteTable[t];
        for (int h = 0; h < 360; ++h) {
            const Single f = static_cast<Single>(h % blend) / static_cast<Single>(blend);
            const Single g = 1.0f - f;
            const Sector& sector = kSectors[h / 60];
            row[h] = static_cast<Colour>(
                settings::ComposeColor(Channel(base, sector.red, type.HueRed, span, f, g),
                                       Channel(base, sector.green, type.HueGrn, span, f, g),
                                       Channel(base, sector.blue, type.HueBlu, span, f, g)));
        }
    }
}

void BuildHueRamp(HueRamp& ramp, Integer hueStart, Integer hueEnd) {
    // Hues and their differences in 32 bits: a drifting range grows past 1080 and the difference
    // of two 16-bit hues can pass 16 bits.
    const Long start = hueStart;
    const Long end = hueEnd;

    const Colour c0 = WheelColour(start % 360);
    for (int k = 0; k <= 7; ++k) {
        const double f = k / 7.0;
        const auto fade = [f](std::uint32_t x) { return settings::Nearest32(255 - (255.0 - x) * f); };
        ramp[k] =
            static_cast<Colour>(settings::ComposeColor(fade(RedOf(c0)), fade(GreenOf(c0)), fade(BlueOf(c0))));
    }
    for (int k = 8; k <= 71; ++k) {
        const Long hue = settings::Nearest32(start + (k - 8) / 64.0 * (end - start)) % 360;
        const auto dim = static_cast<Single>((120 - k + 8) / 120.0);
        ramp[k] = static_cast<Colour>(settings::ScaleColor(static_cast<Long>(WheelColour(hue)), dim));
    }
    const Colour c1 = WheelColour(end % 360);
    for (int k = 72; k <= 79; ++k) {
        const auto fade = static_cast<Single>((80 - k) / 9.0 * 0.475);
        ramp[k] = static_cast<Colour>(settings::ScaleColor(static_cast<Long>(c1), fade));
    }
}

}  // namespace orv::engine
