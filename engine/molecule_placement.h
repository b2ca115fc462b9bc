// Molecule placement: a molecule galaxy is built from up to 32 atoms, each a single point, a shell
// of 6 to 38 points or a lattice. A star picks an atom (by the weight of its structure type), a
// point of the atom's structure, blurs the point over the atom's radius, and is turned with the
// galaxy's current orbit. Lattices and shells are centred on the molecule's centre; only a single
// atom has a location of its own.
#pragma once

#include "engine/context.h"
#include "engine/types.h"

namespace orv::engine {

// Points per edge of a lattice atom are read from AtomX and bounded to 0..kMaxLatticeEdge before
// they index the lattice tables (which hold entries 0..99).
inline constexpr Integer kMaxLatticeEdge = 99;

// A star of the molecule (withShell true: blurred over the atom's radius; comet heads pass false):
// its position turned by the type's orbit phase, the hue of the atom's element (0..359, 0 for an
// element without a hue of its own) in colour, and the type's orbit step with its cosine and sine.
void PlaceMoleculeStar(EngineContext& ctx, Single& x, Single& y, Single& z, Single& orbitCos,
                       Single& orbitSin, Colour& colour, Single& orbitStep, Integer typeIndex,
                       bool withShell);

// Picks an atom into `atom` and sets (x, y, z) to a point of its structure, not turned. A molecule
// without atoms gives atom 0 and leaves the point as it was; when no atom qualifies (weights of 0)
// atom is the atom count and the point is left as well.
void PlaceAtomPoint(EngineContext& ctx, Single& x, Single& y, Single& z, Integer& atom, Integer typeIndex,
                    bool withShell);

// Adds the offset of one point of a layer to (u, v): shape 3 a triangle with `rows` points per
// edge, centred on its centroid with its apex toward +v; any other shape a hexagon with `rows`
// points per edge. `count` is the layer's point count; spacing the distance between neighbours.
void PlaceLayerPoint(EngineContext& ctx, Single& u, Single& v, Integer shape, Long count, Integer rows,
                     Single spacing);

// Adds the offset of one point of a lattice solid (structure type 8 cube, 9 tetrahedron, 10
// octahedron, 11 hexagonal prism, each with n points per edge, 0..99) to (x, y, z); other types add
// nothing.
void PlaceSolidPoint(EngineContext& ctx, Single& x, Single& y, Single& z, Integer structureType, Integer n,
                     Single spacing);

}  // namespace orv::engine
