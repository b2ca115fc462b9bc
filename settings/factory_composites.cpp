#include "settings/factory_composites.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "settings/factory_galaxy_types.h"
#include "settings/value_helpers.h"

namespace orv::settings {
namespace {

// clang-format off

// Name, percentage, member count, member type indices. Blanks only align the fields.
constexpr std::array<std::string_view, kFactoryCompositeCount> kCompositesSet0{
    "Nested Rings + Comet Core,   30, 4, 48, 45, 46, 47,",
    "Turbines + Nested Horns,     20, 2,  2, 49,",
    "Turbine + Shell + Spines,    15, 3,  2, 38, 16,",
    "Photon Fountain Cathedral,   10, 2, 27, 36,",
    "3-Cycle Splines in a Shell,  10, 2, 26, 37,",
    "Turbines and Starwaves,      10, 2,  2, 35,",
    "Starwaves in a Shell,        10, 2, 35, 37,",
    "Quasar in Nested Spheres,    10, 2, 30, 19,",
    "Gravity Cell in Spheres,      5, 2, 31, 19,",
    "IFS Spines in a Shell,       10, 2, 16, 37,",
    "Comet Bursts in Spheres,     10, 2, 24,  7,",
    "Crescents and Comets,        10, 2, 24, 23,",
    "Gold Galaxy in a Shell,      10, 2, 17, 38,",
    "Quasar and Gravity Cell,      5, 2, 29, 31,",
    "Hyperbolic Lattice,          15, 2, 37, 38,",
    "Multiple Gravity Cells,       5, 2, 32, 31,",
};

// The fifteenth preset has no trailing comma; it reads the same as the others.
constexpr std::array<std::string_view, kFactoryCompositeCount> kCompositesSet1{
    "Nested Rings / Solid Core,   15, 6, 26, 21, 22, 23, 24, 25,",
    "Spine Disk Shell,            15, 2, 11, 12,",
    "Hourglass in Shell,          15, 2,  8, 12,",
    "Comets in Shells,            10, 3,  5,  7, 12,",
    "Nested Shells,               10, 3, 12,  7, 16,",
    "Disks: YZ Axis Major,         5, 2, 19, 20,",
    "Disks: XZ Axis Major,         5, 2, 20, 19,",
    "Hourglass-Disk Hybrid,       10, 2,  8,  9,",
    "Ornament-Shell Hybrid,       10, 2,  3, 12,",
    "Dark Matter in a Shell,      10, 2,  7, 15,",
    "Big Galaxy / Comet Core,     10, 2, 17,  1,",
    "Bottle Axis / Shell Core,    10, 3, 26, 12, 31,",
    "Nested Rings / Comet Core,   10, 6, 17, 21, 22, 23, 24, 25,",
    "Sphere Rings / Shells,       10, 7, 17,  7, 12, 27, 28, 29, 30,",
    "Sphere Rings / Bottle Axis,  15, 5, 31, 27, 28, 29, 30",
    "Sphere Rings / Ornament,     10, 5,  3, 27, 28, 29, 30,",
};

// Columns 0 to 13: Universe_Stars, Universe_Galaxy, Universe_STrail, Universe_Expand,
// Universe_ESteps, Universe_Persist, Universe_Damping, Universe_HW_Start, Universe_HW_End,
// Universe_Recycle, Universe_Profile, Universe_NewFreq, Universe_NewPctStEx, Universe_GSteps.
// Columns 14 to 28: Universe_GPCtrl, Universe_GCCtrl, Universe_DstCen, Universe_Tour,
// Universe_GVisit, Universe_RotCam, an unused column, Universe_AmStar, Universe_AmPers,
// Universe_AmCAge, Universe_AmFrames, Universe_AmMaxExt, Universe_GravForce, Universe_GravFrame
// and the empty tour-galaxy list (Universe_GS_Idx) after the last comma.
constexpr std::array<std::string_view, kUniverseProfileCount + 1> kUniverseProfiles{
    // profile 1
    "5000, 100,  1, 2500, 300,   0.99,   0.01, 165, 210, 20, 51, 1250,  85, 160, "
    "2, 3,  4000, 1, 0, 0, 1, 300, 0.998,  0.1, 30, 1000,      0, 1,",
    // profile 1, variant
    "2500, 100,  2, 3000, 300,  0.985,  0.015, 180, 225, 30,  0,  400,  70, 250, "
    "1, 4, 15000, 1, 0, 0, 0, 200, 0.999, 0.07, 40, 3000,      0, 1,",
    // profile 2
    "3500,  60, 20, 2500, 300,   0.98,   0.02, 240, 120, 20, 50,  600,  50, 100, "
    "2, 4,  3200, 1, 0, 0, 0, 200, 0.995,  0.3, 15, 1000,      0, 1,",
    // profile 3
    "4000, 100,  1, 4000, 500, 0.9925,  0.001, 300, 240, 20, 51, 1000,  90, 250, "
    "1, 4, 75000, 1, 0, 0, 0, 400, 0.999, 0.07, 20, 4000,      0, 1,",
    // profile 4
    "3500,  48,  2,    0,   0,   0.99,   0.04,  60,   0, 32,  0,  500, 100, 300, "
    "3, 0,  2500, 1, 1, 0, 0,   1,  0.99,  0.5, 10,   25,      0, 1,",
    // profile 5
    "4500,  50,  1, 2000, 300,   0.99, 0.0125, 165, 210, 20, 51, 1250,  80, 160, "
    "2, 2,  4000, 1, 0, 0, 0, 300, 0.998,  0.1, 30, 1000,      0, 1,",
    // profile 6
    "4000, 300,  1, 6000, 300,   0.99,  0.002, 120, 240, 20, 50,  750,  75, 250, "
    "1, 4, 16000, 1, 0, 0, 0, 300, 0.999, 0.05, 20, 5000,      0, 1,",
    // profile 7
    "4000,  60,  2, 1250, 250,   0.99,  0.002, 120,  60, 32, 50,  500,  50,  75, "
    "1, 1,  4000, 1, 0, 0, 0, 300, 0.998,  0.1, 50, 6000,      0, 1,",
    // profile 8
    "4000,  20,  1, 3500, 300,   0.99,   0.05, 360, 240, 20,  0, 2000,   0, 300, "
    "1, 0,  8000, 0, 0, 0, 0, 200, 0.999, 0.07, 50, 1000, 125000, 1,",
};

// clang-format on

constexpr Integer kNameField = 0;
constexpr Integer kPctField = 1;
constexpr Integer kCountField = 2;
constexpr Integer kFirstMemberField = 3;

std::string PresetOf(const std::array<std::string_view, kFactoryCompositeCount>& presets, Integer n) {
    if (n < 1 || n > kFactoryCompositeCount) return {};
    return std::string(presets[static_cast<std::size_t>(n - 1)]);
}

}  // namespace

std::string GetFactoryCompositePreset(Integer set, Integer n) {
    if (set == 0) return GetCompositePresetSet0(n);
    if (set == 1) return GetCompositePresetSet1(n);
    return {};
}

std::string GetCompositePresetSet0(Integer n) {
    return PresetOf(kCompositesSet0, n);
}

std::string GetCompositePresetSet1(Integer n) {
    return PresetOf(kCompositesSet1, n);
}

void LoadFactoryComposites(SettingsTables& tables, Integer set) {
    for (Integer c = 0; c < kFactoryCompositeCount; ++c) {
        LoadCompositePreset(tables.Composites[static_cast<std::size_t>(c)],
                            GetFactoryCompositePreset(set, static_cast<Integer>(c + 1)));
    }
}

void LoadCompositePreset(CompositeGalaxy& composite, std::string_view preset) {
    composite.CompGalName = GetCsvField(preset, kNameField);
    ReadPresetColumn(preset, kPctField, composite.CompGalPct);
    ReadPresetColumn(preset, kCountField, composite.CompGalCount);
    // The count bounds the member loop, so it is cut to the member slots before any slot is read;
    // kept in the record, the cut count also keeps later readers inside the slots.
    composite.CompGalCount = ClampInt(composite.CompGalCount, 0, kCompositeMemberSlots);
    for (Integer k = 0; k < composite.CompGalCount; ++k) {
        ReadPresetColumn(preset, static_cast<Integer>(kFirstMemberField + k),
                         composite.CompGalType[static_cast<std::size_t>(k)]);
    }
}

std::string GetUniverseProfilePreset(Integer profile, Integer alternate) {
    if (profile < 1 || profile > kUniverseProfileCount) return {};
    // Entry 0 is profile 1's plain form and entry 1 its variant; profile p > 1 is entry p.
    const std::size_t entry = profile == 1 ? (alternate != 0 ? 1 : 0) : static_cast<std::size_t>(profile);
    return std::string(kUniverseProfiles[entry]);
}

}  // namespace orv::settings
