// Seeded star clouds of a factory galaxy type of every style: every star is finite and lies inside
// the bounds its style implies. With ORV_WRITE_STYLE_IMAGES=<dir> in the environment, each cloud is
// also written to <dir> as a 400x400 picture, seen from 30 degrees above the disc, for a person to
// look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/colour_tables.h"
#include "engine/framebuffer.h"
#include "engine/star_creation.h"
#include "placement_fixture.h"
#include "settings/factory_galaxy_types.h"
#include "tests/support/png_writer.h"

namespace orv::engine::testing {
namespace {

struct StyleSample {
    Integer style;
    Integer type;  // a factory set 0 type of that style
    const char* name;
};

void PrintTo(const StyleSample& s, std::ostream* out) {
    *out << "style " << s.style << " type " << s.type;
}

const StyleSample kSamples[] = {
    {0, 3, "standard_segmented_starfish"},
    {1, 17, "attractor_golden_spirals"},
    {2, 20, "wireframe_octahedron"},
    {3, 13, "fractal_tetrahedron"},
    {4, 23, "nebula_crescents"},
    {5, 30, "quasar_sphere_arc_burst"},
    {6, 32, "graviton_globe_of_crescents"},
    {7, 34, "starwave_radial_waves"},
    {8, 41, "user_ifs_symmetric_starbird"},
    {9, 43, "molecule_nested_shells"},
};

constexpr int kStars = 8000;
constexpr Single kSlack = 1e-4f;

Single Norm(Single x, Single y, Single z) {
    return std::sqrt(x * x + y * y + z * z);
}

class StylePictures : public PlacementTest, public ::testing::WithParamInterface<StyleSample> {
protected:
    void SetUp() override {
        settings::FactoryGalaxyTables factory;
        settings::InitFactoryGalaxyTables(factory);
        settings::LoadFactorySet(*tables_, factory, 0);
        Prepare();
        BuildTypePalettes(*tables_, Ctx().Colours);
        SetUpRun(GetParam().type, 1, kStars);
        for (int i = 0; i < kStars; ++i) CreateStar(Ctx(), run_, i, GetParam().type, 0);
    }

    // The largest distance from the centre a star of this style may have, or a negative value for
    // the styles checked against a box instead.
    Single RadiusBound(const GalaxyType& t) const {
        switch (t.GalStyle) {
            case 0:
            case 5:
            case 6: {  // the outermost level's rim, the profile at most as high as the radius
                const Single height =
                    t.OuterRadiusFactor * t.GHW_Ratio * std::max(1.0f, t.StdLevHSca) * 1.01f;
                return std::hypot(t.OuterRadiusFactor, height);
            }
            case 1:
                return std::hypot(t.RadiusFactor, t.RadiusFactor * t.GHW_Ratio * 1.01f);
            case 2:
                return 3 * VertexReach();  // from L through Q and as far again
            case 7:
                return 0;  // born at the core
            case 8: {
                // Each step moves at least the smallest scale of the way toward a point and turns
                // about it, so the cloud stays within M (2 - s) / s of the centre.
                Single reach = 0, scale = 1;
                const auto& ifs = t.Ifs;
                for (int p = 0; p < ifs.IFS_Points; ++p) {
                    if (ifs.PointRelPct[p] == 0) continue;
                    reach = std::max(reach, Norm(ifs.PointX[p], ifs.PointY[p], ifs.PointZ[p]));
                    scale = std::min(scale, ifs.PointScaleF[p]);
                }
                return reach * (2 - scale) / scale;
            }
            case 9: {
                Single reach = 0;
                const auto& m = t.Molecule;
                for (int a = 0; a < m.Atoms; ++a) {
                    // A shell reaches at most its cube corners, s * sqrt 3.
                    const Single structure = m.AtomType[a] <= 5 ? 1.7321f * m.AtomSymRadiusF[a]
                                                                : 2 * (m.AtomX[a] + 1) * m.AtomSymRadiusF[a];
                    reach = std::max(reach, Norm(m.AtomPosX[a], m.AtomPosY[a], m.AtomPosZ[a]) + structure +
                                                m.AtomRadiusF[a]);
                }
                return reach;
            }
            default:
                return -1;
        }
    }

    Single VertexReach() const {
        Single reach = 0;
        for (int k = 0; k < kVertexSlots; ++k)
            reach = std::max(reach, Norm(run_.IfsVertexX[k], run_.IfsVertexY[k], run_.IfsVertexZ[k]));
        return reach;
    }

    // The box of the points a style's stars are weighted means of: the chaos game's vertices, the
    // ribbon's control points.
    void Box(std::span<const Single> xs, std::span<const Single> ys, std::span<const Single> zs, int count,
             Single lo[3], Single hi[3]) const {
        for (int k = 0; k < 3; ++k) lo[k] = 1e30f, hi[k] = -1e30f;
        for (int i = 0; i < count; ++i) {
            const Single v[3] = {xs[i], ys[i], zs[i]};
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
        }
    }

    void WritePicture(const std::string& dir) {
        // Seen from 30 degrees above the disc. Nebula and Starwave stars are shown where their
        // velocity carries them over a seeded age: the one streams from its ribbon, and the other is
        // born at the core.
        const Single maxAge = GetParam().style == 7 ? 400 : (GetParam().style == 4 ? 150 : 0);
        Random ages(99);
        const Single c = std::cos(0.5236f), s = std::sin(0.5236f);
        std::vector<std::array<Single, 2>> screen(kStars);
        Single reach = 1e-6f;
        for (int i = 0; i < kStars; ++i) {
            const Single age = maxAge * ages.Next();
            // A Starwave star keeps its wave phase, not a speed, in vy.
            const Single vy = GetParam().style == 7 ? 0 : run_.StarVY[i];
            const Single x = run_.StarX[i] + run_.StarVX[i] * age, y = run_.StarY[i] + vy * age;
            const Single z = run_.StarZ[i] + run_.StarVZ[i] * age;
            screen[i] = {x, -(y * c + z * s)};
            reach = std::max({reach, std::abs(screen[i][0]), std::abs(screen[i][1])});
        }
        Framebuffer frame(400, 400);
        for (int i = 0; i < kStars; ++i) {
            const Colour colour = run_.StarColour[i] != 0 ? run_.StarColour[i] : RgbColour(160, 160, 160);
            frame.SetPixel(static_cast<std::int32_t>(std::lround(200 + screen[i][0] / reach * 190)),
                           static_cast<std::int32_t>(std::lround(200 + screen[i][1] / reach * 190)), colour);
        }
        const std::string path =
            dir + "/style_" + std::to_string(GetParam().style) + "_" + GetParam().name + ".png";
        EXPECT_TRUE(test_support::WritePng(path, frame)) << path;
    }
};

TEST_P(StylePictures, EveryStarLiesInsideItsStylesShape) {
    const GalaxyType& t = Type(GetParam().type);
    ASSERT_EQ(t.GalStyle, GetParam().style);
    Single lo[3], hi[3];
    if (t.GalStyle == 3) Box(run_.IfsVertexX, run_.IfsVertexY, run_.IfsVertexZ, t.SegmentsClamped, lo, hi);
    if (t.GalStyle == 4)
        Box(run_.NebulaPointX, run_.NebulaPointY, run_.NebulaPointZ, t.CP_Points + 3, lo, hi);
    const Single bound = RadiusBound(t);
    for (int i = 0; i < kStars; ++i) {
        const Single p[3] = {run_.StarX[i], run_.StarY[i], run_.StarZ[i]};
        for (Single v : {p[0], p[1], p[2], run_.StarVX[i], run_.StarVY[i], run_.StarVZ[i], run_.StarHue[i],
                         run_.StarOrbitCos[i], run_.StarOrbitSin[i]})
            ASSERT_TRUE(std::isfinite(v)) << "star " << i;
        if (bound >= 0) {
            ASSERT_LE(Norm(p[0], p[1], p[2]), bound + kSlack) << "star " << i;
        } else {
            for (int k = 0; k < 3; ++k) {
                ASSERT_GE(p[k], lo[k] - kSlack) << "star " << i;
                ASSERT_LE(p[k], hi[k] + kSlack) << "star " << i;
            }
        }
    }
    if (const char* dir = std::getenv("ORV_WRITE_STYLE_IMAGES"); dir != nullptr && *dir != '\0')
        WritePicture(dir);
}

INSTANTIATE_TEST_SUITE_P(FactoryTypes, StylePictures, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<StyleSample>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace orv::engine::testing
