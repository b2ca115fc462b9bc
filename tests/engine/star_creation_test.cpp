#include "engine/star_creation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "placement_fixture.h"

namespace orv::engine::testing {
namespace {

class StarCreation : public PlacementTest {
protected:
    static constexpr int kType = 6;

    GalaxyType& Style(Integer style, Integer colorComp) {
        GalaxyType& t = PlainType(kType, style, 300);
        t.ColorComp = colorComp;
        t.Rotation = 2000;
        t.RadSegs = 6;
        t.RadFill = 50;
        t.RadBands = 4;
        t.GHW_Ratio = 0.3f;
        t.Profile = 0;
        t.ColorMult = 1800;
        t.QG_Force = 20;
        t.CP_Points = 5;
        t.CP_B_Pts = 3;
        t.CP_B_Exp = 50;
        Prepare();
        SetUpRun(kType, 2, 8);
        return t;
    }
    void Create(int star, EngineContext& ctx) { CreateStar(ctx, run_, star, kType, 1); }
    void Create(int star = 0) { Create(star, Ctx()); }
    Colour Palette(Long hue) { return Ctx().Colours.PaletteTable[kType][static_cast<std::size_t>(hue)]; }
};

TEST_F(StarCreation, HueModes) {
    struct Case {
        const char* what;
        Integer style, mode;
        Single wheel;         // HueWheelOffset
        Colour colourBefore;  // read by mode 6
        Single hue;           // expected hue (or the hue kept)
        bool black;
    };
    const Case cases[] = {
        // Starwave stars are born at the core with no orbit: s = 0 and d = 1.
        {"velocity, s = 0", 7, 0, 20.4f, 0, 20, false},
        {"velocity, 359.6 rounds to 360", 7, 0, 359.6f, 0, 0, false},
        {"square root, s = 0", 7, 1, 41.5f, 0, 42, false},
        {"distance, core", 7, 2, 10, 0, 190, false},  // d = 1: HueScale 180 + 10
        {"distance squared, core", 7, 3, 10, 0, 190, false},
        {"black keeps the hue", 7, 4, 10, 0, 77, true},
        {"ribbon place outside the Nebula style", 7, 5, 33.2f, 0, 33, false},
        {"previous colour added", 7, 6, 10, 1000, 290, false},  // (10 + 1000 + draw * 18) mod 360
        {"mode outside 0..6 writes nothing", 7, 7, 10, 0, 77, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GalaxyType& t = Style(c.style, c.mode);
        t.HueWheelOffset = c.wheel;
        run_.StarHue[0] = 77;
        run_.StarColour[0] = c.colourBefore;
        Create();
        EXPECT_NEAR(run_.StarHue[0], c.hue, c.mode == 6 ? 18 : 0);
        if (c.black)
            EXPECT_EQ(run_.StarColour[0], 0u);
        else if (c.mode <= 6)
            EXPECT_EQ(run_.StarColour[0], Palette(static_cast<Long>(run_.StarHue[0])));
        else
            EXPECT_EQ(run_.StarColour[0], c.colourBefore);
    }
}

TEST_F(StarCreation, CappedOrbitGivesTheLargestVelocityHue) {
    GalaxyType& t = Style(0, 0);
    t.RadiusExp = 60;  // every star almost on the core, where the orbit step is capped at pi/2
    t.HueWheelOffset = 5;
    Create();
    EXPECT_EQ(run_.StarHue[0], std::fmod(std::nearbyint(900 * 3.14159265358979 + 5), 360));
}

TEST_F(StarCreation, RigidFiguresColourAFramesStarsAlike) {
    // Attractor and molecule stars share the type's orbit step: mode 0 gives them one hue.
    for (Integer style : {1, 2, 3}) {
        Style(style, 0);
        std::set<Single> hues;
        for (int i = 0; i < 8; ++i) {
            Create(i);
            hues.insert(run_.StarHue[i]);
        }
        EXPECT_EQ(hues.size(), 1u) << style;
    }
}

TEST_F(StarCreation, BirthStateByStyle) {
    for (Integer style = 0; style <= 9; ++style) {
        SCOPED_TRACE(style);
        const GalaxyType& t = Style(style, 3);
        run_.StarLevel[0] = 5;
        run_.StarAge[0] = 9;
        run_.StarRetire[0] = run_.StarFlashLeft[0] = run_.StarNovaLeft[0] = run_.StarPulsarLeft[0] = 9;
        run_.StarVX[0] = run_.StarVY[0] = run_.StarVZ[0] = 7;
        Create();
        EXPECT_EQ(run_.StarLevel[0], 0);
        EXPECT_EQ(run_.StarAge[0], 0);
        EXPECT_EQ(run_.StarRetire[0] + run_.StarFlashLeft[0] + run_.StarNovaLeft[0] + run_.StarPulsarLeft[0],
                  0);
        const Single x = run_.StarX[0], y = run_.StarY[0], z = run_.StarZ[0];
        const Single vx = run_.StarVX[0], vy = run_.StarVY[0], vz = run_.StarVZ[0];
        switch (style) {
            case 5:  // Quasar: speed proportional to the distance from the core
                EXPECT_FLOAT_EQ(vx, x * t.QGFactor);
                EXPECT_FLOAT_EQ(vy, y * t.QGFactor);
                EXPECT_FLOAT_EQ(vz, z * t.QGFactor);
                break;
            case 6:  // Graviton: at rest
                EXPECT_EQ((std::array{vx, vy, vz}), (std::array<Single, 3>{0, 0, 0}));
                break;
            case 7: {  // Starwave: at the core, launched at WaveRingRadius, one of RadBands phases
                EXPECT_EQ((std::array{x, y, z}), (std::array<Single, 3>{0, 0, 0}));
                EXPECT_NEAR(std::hypot(vx, vz), t.WaveRingRadius, 1e-7f);
                const double phases = vy / (settings::kTwoPi / 4.0);
                EXPECT_NEAR(phases, std::round(phases), 1e-5);
                break;
            }
            case 4:
                break;  // Nebula: covered by the ribbon tests
            default:    // everything else leaves the velocity alone
                EXPECT_EQ((std::array{vx, vy, vz}), (std::array<Single, 3>{7, 7, 7}));
        }
    }
}

TEST_F(StarCreation, LevelSpacingThatCancelsTheRadiusGivesAFiniteHue) {
    // A negative level spacing can make the outermost level's radius 0; the distance hue then
    // treats every star as at the core instead of dividing by zero.
    for (Integer mode : {2, 3}) {
        GalaxyType& t = Style(0, mode);
        t.OuterRadiusFactor = 0;
        t.HueWheelOffset = 10;
        for (int i = 0; i < 8; ++i) {
            Create(i);
            EXPECT_EQ(run_.StarHue[i], 190) << mode;
            EXPECT_EQ(run_.StarColour[i], Palette(190));
        }
    }
}

TEST_F(StarCreation, StarsAndTypesOutsideTheirTables) {
    Style(0, 0);
    CreateStar(Ctx(), run_, 8, kType, 0);  // one past the last star
    CreateStar(Ctx(), run_, -1, kType, 0);
    run_.StarX[0] = 42;
    run_.StarAge[0] = 3;
    CreateStar(Ctx(), run_, 0, 50, 0);  // a composite's entry is not a plain type
    EXPECT_EQ(run_.StarX[0], 42);
    EXPECT_EQ(run_.StarAge[0], 0);
    Style(1, 0);
    run_.StarX[0] = 42;
    CreateStar(Ctx(), run_, 0, kType, 2);  // no instance 2: the generator places nothing
    EXPECT_EQ(run_.StarX[0], 42);
}

TEST_F(StarCreation, PaletteColourStaysInsideTheTable) {
    Ctx().Colours.PaletteTable[3][10] = 0xABCDEF;
    Ctx().Colours.PaletteTable[3][350] = 0x123456;
    EXPECT_EQ(PaletteColour(Ctx(), 3, 370), 0xABCDEFu);
    EXPECT_EQ(PaletteColour(Ctx(), 3, -10), 0x123456u);
    EXPECT_EQ(PaletteColour(Ctx(), 3, -32768), Ctx().Colours.PaletteTable[3][(360 - 32768 % 360) % 360]);
    EXPECT_EQ(PaletteColour(Ctx(), 51, 10), 0u);
    EXPECT_EQ(PaletteColour(Ctx(), -1, 10), 0u);
}

}  // namespace
}  // namespace orv::engine::testing
