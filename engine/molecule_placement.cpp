#include "engine/molecule_placement.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "engine/galaxy_instances.h"
#include "engine/placement_common.h"
#include "settings/element_tables.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

using settings::GalaxyType;
using settings::MoleculeBlock;

// Single-precision lattice geometry: the centroid height of a triangle and the row spacing within
// it (in units of the spacing), and the same two for the layers of the tetrahedral solids.
inline constexpr Single kTriangleCentroid = 0.57735026f;
inline constexpr Single kTriangleRow = 0.8660254f;
inline constexpr Single kTetraCentroid = 0.5443311f;
inline constexpr Single kTetraLayer = 0.8164966f;

// Shell points as signed codes of their coordinates: 0 none, 1 the symmetry radius s, 2 its 0.707106
// share, 3 its 0.594603 share, 4 its 0.866025 share, 5 its half; negative for the negative side.
using ShellPoint = std::array<std::int8_t, 3>;

// The 6 axis points, the 12 edge points at 0.707106 s and the 8 corners at 0.594603 s: the first
// 6, 18 or 26 entries are the 6 Point, 18 Shell and 26 Shell sets.
constexpr std::array<ShellPoint, 26> kShell26{{
    {1, 0, 0},   {-1, 0, 0}, {0, 1, 0},   {0, -1, 0},  {0, 0, 1},    {0, 0, -1}, {2, 2, 0},
    {2, -2, 0},  {-2, 2, 0}, {-2, -2, 0}, {2, 0, 2},   {2, 0, -2},   {-2, 0, 2}, {-2, 0, -2},
    {0, 2, 2},   {0, 2, -2}, {0, -2, 2},  {0, -2, -2}, {3, 3, 3},    {3, 3, -3}, {3, -3, 3},
    {3, -3, -3}, {-3, 3, 3}, {-3, 3, -3}, {-3, -3, 3}, {-3, -3, -3},
}};

constexpr std::array<ShellPoint, 8> kCubeCorners{
    {{1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}}};

// The 38 Shell: the 6 axis points; in each coordinate plane the circle of radius s at 30, 60, ...
// 330 degrees ((+-0.866025 s, +-s/2) and (+-s/2, +-0.866025 s)); and the 8 corners at 0.594603 s.
constexpr std::array<ShellPoint, 38> BuildShell38() {
    std::array<ShellPoint, 38> set{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < 6; ++i) set[k++] = kShell26[i];
    constexpr std::array<std::array<std::int8_t, 2>, 8> circle{
        {{4, 5}, {4, -5}, {-4, 5}, {-4, -5}, {5, 4}, {5, -4}, {-5, 4}, {-5, -4}}};
    constexpr std::array<std::array<int, 2>, 3> planes{{{0, 1}, {0, 2}, {1, 2}}};
    for (const auto& plane : planes) {
        for (const auto& c : circle) {
            ShellPoint p{0, 0, 0};
            p[static_cast<std::size_t>(plane[0])] = c[0];
            p[static_cast<std::size_t>(plane[1])] = c[1];
            set[k++] = p;
        }
    }
    for (std::size_t i = 18; i < 26; ++i) set[k++] = kShell26[i];
    return set;
}
constexpr std::array<ShellPoint, 38> kShell38 = BuildShell38();

// Adds shell point k of an atom's set to (x, y, z).
void AddShellPoint(const ShellPoint& p, const MoleculeBlock& m, std::size_t atom, Single& x, Single& y,
                   Single& z) {
    const std::array<Single, 6> size{0,
                                     m.AtomSymRadiusF[atom],
                                     m.AtomSymMult[2][atom],
                                     m.AtomSymMult[1][atom],
                                     m.AtomSymMult[3][atom],
                                     m.AtomSymMult[0][atom]};
    const auto part = [&size](std::int8_t code) {
        const Single v = size[static_cast<std::size_t>(code < 0 ? -code : code)];
        return code < 0 ? -v : v;
    };
    x += part(p[0]);
    y += part(p[1]);
    z += part(p[2]);
}

// Adds one of n grid positions along an axis, centred: (floor(n r) - (n - 1) / 2) * spacing.
void AddGridOffset(RandomSource& rng, Integer n, Single spacing, Single& coordinate) {
    const Single r = rng.Next();
    coordinate = static_cast<Single>(
        coordinate + (settings::Floor32(static_cast<double>(n) * r) - (n - 1) * 0.5) * spacing);
}

// Adds an offset to a coordinate, rounding once.
void AddOffset(Single& coordinate, double offset) {
    coordinate = static_cast<Single>(coordinate + offset);
}

Integer LatticeEdge(Integer n) {
    return std::clamp<Integer>(n, 0, kMaxLatticeEdge);
}

void AddStructure(EngineContext& ctx, const MoleculeBlock& m, std::size_t atom, Single& x, Single& y,
                  Single& z) {
    const Integer structure = m.AtomType[atom];
    const Single s = m.AtomSymRadiusF[atom];
    const Integer n = LatticeEdge(m.AtomX[atom]);
    switch (structure) {
        case 0:
            x += m.AtomPosX[atom];
            y += m.AtomPosY[atom];
            z += m.AtomPosZ[atom];
            break;
        case 1:
        case 3:
        case 4: {
            const std::int32_t size = structure == 1 ? 6 : (structure == 3 ? 18 : 26);
            const auto k = static_cast<std::size_t>(settings::RandomIndex(ctx.Rng.Next(), size));
            AddShellPoint(kShell26[k], m, atom, x, y, z);
            break;
        }
        case 2:
            AddShellPoint(kCubeCorners[static_cast<std::size_t>(settings::RandomIndex(ctx.Rng.Next(), 8))], m,
                          atom, x, y, z);
            break;
        case 5:
            AddShellPoint(kShell38[static_cast<std::size_t>(settings::RandomIndex(ctx.Rng.Next(), 38))], m,
                          atom, x, y, z);
            break;
        case 6:  // square grid in the x-z plane
            AddGridOffset(ctx.Rng, n, s, x);
            AddGridOffset(ctx.Rng, n, s, z);
            break;
        case 7:
            PlaceLayerPoint(ctx, x, z, 6, ctx.Lattice.HexagonalNumbers[static_cast<std::size_t>(n)], n, s);
            break;
        default:
            PlaceSolidPoint(ctx, x, y, z, structure, n, s);
            break;
    }
}

// The hue of an element on the 0..359 wheel: 0 for an element without a hue of its own or outside
// 1..17.
Integer ElementHue(Integer element) {
    const settings::ElementProperty hue = settings::GetElementProperty(element, "color");
    const Integer* value = std::get_if<Integer>(&hue);
    return value != nullptr ? *value : 0;
}

}  // namespace

void PlaceMoleculeStar(EngineContext& ctx, Single& x, Single& y, Single& z, Single& orbitCos,
                       Single& orbitSin, Colour& colour, Single& orbitStep, Integer typeIndex,
                       bool withShell) {
    const GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr) return;
    Integer atom = 0;
    PlaceAtomPoint(ctx, x, y, z, atom, typeIndex, withShell);
    // An atom index past the atoms in use (no atom qualified) has no element: hue 0.
    const bool known = atom >= 0 && atom < settings::kAtomCount;
    colour =
        static_cast<Colour>(known ? ElementHue(t->Molecule.AtomElement[static_cast<std::size_t>(atom)]) : 0);
    orbitStep = t->OrbitStep;
    orbitCos = t->OrbitStepCos;
    orbitSin = t->OrbitStepSin;
    // Every star of the molecule turns by the same step each frame while the orbit phase grows by
    // it, so a newborn star starts where the turning molecule has that point now.
    Turn(x, z, t->OrbitPhaseCos, t->OrbitPhaseSin);
}

void PlaceAtomPoint(EngineContext& ctx, Single& x, Single& y, Single& z, Integer& atom, Integer typeIndex,
                    bool withShell) {
    const GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr) return;
    const MoleculeBlock& m = t->Molecule;
    const int atoms = std::clamp<int>(m.Atoms, 0, settings::kAtomCount);
    if (atoms == 0) {
        atom = 0;
        return;
    }
    // Each atom's chance is its structure's weight over the sum of the weights.
    const std::int32_t pick = settings::Floor32(static_cast<double>(ctx.Rng.Next()) *
                                                m.AtomCumPoints[static_cast<std::size_t>(atoms - 1)]);
    int a = 0;
    while (a < atoms && !(pick < m.AtomCumPoints[static_cast<std::size_t>(a)])) ++a;
    atom = static_cast<Integer>(a);
    if (a == atoms) return;

    const auto at = static_cast<std::size_t>(a);
    x = y = z = 0;
    if (withShell && m.AtomRadiusF[at] > 0) RandomSpherePoint(ctx, x, y, z, m.AtomRadiusF[at]);
    AddStructure(ctx, m, at, x, y, z);
}

void PlaceLayerPoint(EngineContext& ctx, Single& u, Single& v, Integer shape, Long count, Integer rows,
                     Single spacing) {
    const std::int64_t m = settings::Floor32(static_cast<double>(ctx.Rng.Next()) * count);
    if (shape == 3) {
        // Row i holds i points; find the row whose running total first passes m.
        std::int64_t i = 1;
        while (i <= rows + 1 && !(i * (i + 1) / 2 > m)) ++i;
        if (i > rows + 1) return;
        AddGridOffset(ctx.Rng, static_cast<Integer>(i), spacing, u);  // i points centred in the row
        v = static_cast<Single>(v + ((rows - 1) * static_cast<double>(kTriangleCentroid) -
                                     (i - 1) * static_cast<double>(kTriangleRow)) *
                                        spacing);
        return;
    }
    if (m == 0) return;  // the centre
    // Ring k holds 6k points around the centre.
    std::int64_t k = 1;
    while (k <= rows && !(1 + 6 * (k * (k + 1) / 2) > m)) ++k;
    if (k > rows) return;
    const auto j = static_cast<std::size_t>(settings::RandomIndex(ctx.Rng.Next(), 6));
    const std::int32_t step = settings::Floor32(static_cast<double>(k + 1) * ctx.Rng.Next());
    // Along the side from corner j to corner j + 1; both ends count, so the corners are drawn
    // twice as often as the other points of the ring.
    const LatticeTables& lt = ctx.Lattice;
    const double ring = static_cast<double>(k) * spacing;
    const double au = ring * lt.HexCornerCos[j], av = ring * lt.HexCornerSin[j];
    const double bu = ring * lt.HexCornerCos[j + 1], bv = ring * lt.HexCornerSin[j + 1];
    const double along = static_cast<double>(step) / static_cast<double>(k);
    u = static_cast<Single>(u + au + (bu - au) * along);
    v = static_cast<Single>(v + av + (bv - av) * along);
}

void PlaceSolidPoint(EngineContext& ctx, Single& x, Single& y, Single& z, Integer structureType, Integer n,
                     Single spacing) {
    n = LatticeEdge(n);
    const auto& T = ctx.Lattice.TriangleNumbers;
    const auto& H = ctx.Lattice.HexagonalNumbers;
    const auto at = [](Integer i) { return static_cast<std::size_t>(i); };
    const Single s = spacing;
    switch (structureType) {
        case 8:  // cube: x, then z, then y
            AddGridOffset(ctx.Rng, n, s, x);
            AddGridOffset(ctx.Rng, n, s, z);
            AddGridOffset(ctx.Rng, n, s, y);
            break;
        case 9: {  // tetrahedron: triangles 1..n stacked downward along y
            std::int64_t total = 0;
            for (Integer l = 0; l <= n; ++l) total += T[at(l)];
            const std::int64_t m = settings::Floor32(static_cast<double>(ctx.Rng.Next()) * total);
            std::int64_t sum = 0;
            for (Integer l = 0; l <= n; ++l) {
                sum += T[at(l)];
                if (sum > m) {
                    AddOffset(
                        y,
                        (n * static_cast<double>(kTetraCentroid) - l * static_cast<double>(kTetraLayer)) * s);
                    PlaceLayerPoint(ctx, x, z, 3, T[at(l)], l, s);
                    return;
                }
            }
            break;
        }
        case 10: {  // octahedron: triangles growing to n and shrinking again along y
            std::int64_t total = T[at(n)];
            for (Integer l = 0; l < n; ++l) total += 2 * static_cast<std::int64_t>(T[at(l)]);
            const std::int64_t m = settings::Floor32(static_cast<double>(ctx.Rng.Next()) * total);
            std::int64_t sum = 0;
            for (Integer j = 0; j <= 2 * n; ++j) {
                const Integer d = j <= n ? j : static_cast<Integer>(2 * n - j);
                sum += T[at(d)];
                if (sum > m) {
                    AddOffset(y, static_cast<double>(j - n) * s * kTetraLayer);
                    PlaceLayerPoint(ctx, x, z, 3, T[at(d)], d, s);
                    return;
                }
            }
            break;
        }
        case 11: {  // n hexagons stacked s apart, capped by hexagons shrinking to (n + 1) / 2
            const Integer g = static_cast<Integer>((n + 1) / 2);
            std::int64_t total = static_cast<std::int64_t>(n) * H[at(n)];
            for (Integer l = g; l < n; ++l) total += 2 * static_cast<std::int64_t>(H[at(l)]);
            const std::int64_t m = settings::Floor32(static_cast<double>(ctx.Rng.Next()) * total);
            std::int64_t sum = 0;
            for (Integer j = g; j <= 3 * n - 2; ++j) {
                const Integer d = j < n ? j : (j < 2 * n ? n : static_cast<Integer>(3 * n - j - 1));
                sum += H[at(d)];
                if (sum > m) {
                    AddOffset(y, (j - 1 - (3 * n - 3) * 0.5) * s);
                    PlaceLayerPoint(ctx, x, z, 6, H[at(d)], d, s);
                    return;
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace orv::engine
