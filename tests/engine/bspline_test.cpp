#include "engine/bspline.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/run_state.h"

namespace orv::engine {
namespace {

TEST(BSpline, KnownValuesOfTheCurve) {
    struct Case {
        std::array<Single, 4> p;
        Single t;
        Single expected;
    };
    const Case cases[] = {
        {{1, 2, 7, -3}, 0, 16.0f / 6},  // t = 0 gives (P0 + 4 P1 + P2) / 6, not P1
        {{1, 2, 7, -3}, 1, 27.0f / 6},  // t = 1 gives (P1 + 4 P2 + P3) / 6, the next window's start
        {{5, 5, 5, 5}, 0.37f, 5},       // equal control values: the weights sum to 1
        {{0, 6, 12, 18}, 0.5f, 9},      // evenly spaced values: a straight line
        {{0, 0, 6, 0}, 0.5f, 2.875f},   // the weight of P2 at t = 1/2 is 23/48
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(BSplineValue(c.p[0], c.p[1], c.p[2], c.p[3], c.t), c.expected, 1e-5f);
    }
}

TEST(BSpline, VariantsReadTheirOwnControlPoints) {
    const std::array<Single, 4> xs{1, 2, 7, -3}, ys{0, 6, 0, 0}, zs{3, 3, 3, 3};
    const Single t = 0.25f;
    Single ex, ey, ez;
    EvalBSplineWindow(ex, ey, ez, t, xs, ys, zs);
    EXPECT_FLOAT_EQ(ex, BSplineValue(1, 2, 7, -3, t));
    EXPECT_FLOAT_EQ(ey, BSplineValue(0, 6, 0, 0, t));
    EXPECT_NEAR(ez, 3, 1e-6f);

    // The same values as path entries of ribbon point 5 of instance 1, as ribbon points 7..10 of
    // instance 1, and as elements 2, 9, 4, 0 of plain tables.
    std::vector<Single> px(2 * kRibbonPoints * kNebulaPathEntries), py(px.size()), pz(px.size());
    std::vector<Single> rx(2 * kRibbonPoints), ry(rx.size()), rz(rx.size());
    std::vector<Single> ix(10), iy(10), iz(10);
    const int order[4] = {2, 9, 4, 0};
    for (int k = 0; k < 4; ++k) {
        const std::size_t path = (1 * kRibbonPoints + 5) * kNebulaPathEntries + k;
        px[path] = xs[k], py[path] = ys[k], pz[path] = zs[k];
        rx[kRibbonPoints + 7 + k] = xs[k], ry[kRibbonPoints + 7 + k] = ys[k],
                               rz[kRibbonPoints + 7 + k] = zs[k];
        ix[order[k]] = xs[k], iy[order[k]] = ys[k], iz[order[k]] = zs[k];
    }
    Single x, y, z;
    EvalBSplineGrid(x, y, z, t, 1, 5, px, py, pz);
    EXPECT_EQ((std::array{x, y, z}), (std::array{ex, ey, ez}));
    EvalBSplineByType(x, y, z, t, 1, 7, 8, 9, 10, rx, ry, rz);
    EXPECT_EQ((std::array{x, y, z}), (std::array{ex, ey, ez}));
    EvalBSplineIndexed(x, y, z, t, 2, 9, 4, 0, ix, iy, iz);
    EXPECT_EQ((std::array{x, y, z}), (std::array{ex, ey, ez}));
}

TEST(BSpline, IndicesOutsideTheTablesLeaveTheOutputs) {
    std::vector<Single> rx(kRibbonPoints), ry(rx.size()), rz(rx.size());
    std::vector<Single> px(kRibbonPoints * kNebulaPathEntries), py(px.size()), pz(px.size());
    Single x = 11, y = 12, z = 13;
    EvalBSplineByType(x, y, z, 0, 0, 20, 21, 22, 23, rx, ry, rz);  // point 23 does not exist
    EvalBSplineByType(x, y, z, 0, 1, 0, 1, 2, 3, rx, ry, rz);      // instance 1 is not stored
    EvalBSplineByType(x, y, z, 0, 0, -1, 0, 1, 2, rx, ry, rz);
    EvalBSplineGrid(x, y, z, 0, 0, 23, px, py, pz);
    EvalBSplineGrid(x, y, z, 0, -1, 0, px, py, pz);
    EvalBSplineIndexed(x, y, z, 0, 0, 1, 2, 23, rx, ry, rz);
    EXPECT_EQ((std::array<Single, 3>{x, y, z}), (std::array<Single, 3>{11, 12, 13}));
}

}  // namespace
}  // namespace orv::engine
