// How a galaxy star moves in one frame and where it is seen from the camera. A star lives in its
// galaxy's own frame (the disc in the x-z plane, y its axis) and moves by the motion class of its
// type; the level tilt of its type, the instance's position and the camera are applied only when it
// is drawn. The frame step and the creation's settled stars share this.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/placement_common.h"
#include "engine/run_state.h"
#include "engine/types.h"
#include "settings/galaxy_type.h"

namespace orv::engine {

enum MotionClassId : Integer { kMotionRotate = 0, kMotionStream = 1, kMotionReflect = 2, kMotionWave = 3 };

// What the motion and the tilt of one galaxy type read, gathered once per frame so that the star
// loops touch a small table instead of the large type records.
struct MotionView {
    Integer MotionClass = kMotionRotate;
    Integer AxisPlane = 0;
    Single ReflectForce = 0;  // the pull of the Reflect motion towards the core
    Single HeightScale = 0;
    Single WaveAngleStep = 0;
    Single WavePersist = 0;
    // The level tilts, held in double (exactly) so that the star loops need not widen them per star.
    std::array<double, settings::kMaxLevels> TiltCos{};
    std::array<double, settings::kMaxLevels> TiltSin{};

    void SetTilts(const settings::GalaxyType& type) {
        std::copy(type.LevelTiltCos.begin(), type.LevelTiltCos.end(), TiltCos.begin());
        std::copy(type.LevelTiltSin.begin(), type.LevelTiltSin.end(), TiltSin.begin());
    }
};

using MotionViews = std::array<MotionView, settings::kUserGalaxyTypes>;

// The tour frames pull Reflect stars with the type's QGFactor, the creation with its RotationFactor.
enum class ReflectPull { QGFactor, RotationFactor };

// Whose tilts are widened: every type's, or only those of the types the frames read (TurnsInUse),
// the only ones whose tilts turn; the tour's stars are all of those types.
enum class TiltsOf { AllTypes, TypesInUse };

inline void GatherMotionViews(const settings::SettingsTables& tables, ReflectPull pull, MotionViews& views,
                              TiltsOf tilts = TiltsOf::AllTypes) {
    for (std::size_t t = 0; t < views.size(); ++t) {
        const settings::GalaxyType& type = tables.GalaxyTypes[t];
        MotionView& v = views[t];
        v.MotionClass = type.MotionClass;
        v.AxisPlane = type.AxisPlane;
        v.ReflectForce = pull == ReflectPull::QGFactor ? type.QGFactor : type.RotationFactor;
        v.HeightScale = type.HeightScale;
        v.WaveAngleStep = type.WaveAngleStep;
        v.WavePersist = static_cast<Single>(type.WavePersist);
        if (tilts == TiltsOf::AllTypes || type.TurnsInUse) v.SetTilts(type);
    }
}

// A level read from the star arrays, kept inside the tilt tables.
inline std::size_t LevelSlot(Integer level) {
    return static_cast<std::size_t>(level) < static_cast<std::size_t>(settings::kMaxLevels)
               ? static_cast<std::size_t>(level)
               : 0;
}

// One more frame of age; the count stops at its largest value instead of wrapping.
inline void AgeStar(Long& age) {
    if (age < std::numeric_limits<Long>::max()) ++age;
}

// The star records the motion and the view read, as a plain pointer taken once before a star loop.
struct StarPointers {
    explicit StarPointers(RunState& run) : Stars(run.Stars.data()) {}
    HotStar* Stars;
};

// Every motion and the view are worked in double and a moved position or velocity is rounded to
// single once, when it is stored: chains of single operations land a step off in the last place.
// A single sum of two stored values (x += vx) is already rounded only once and stays single.

// One frame of each motion class for star i, each a straight step that the star loops can run
// for a whole group of stars of one class.

// A turn about the galaxy's own axis by the star's stored orbit angle.
inline void MoveRotate(const StarPointers& p, std::size_t i) {
    HotStar& s = p.Stars[i];
    Turn(s.X, s.Z, s.OrbitCos, s.OrbitSin);
}

inline void MoveStream(const StarPointers& p, std::size_t i) {
    HotStar& s = p.Stars[i];
    s.X += s.VX;
    s.Y += s.VY;
    s.Z += s.VZ;
}

// The velocity changes by the position scaled by f: its size is the force over the distance. The
// small constant keeps the core itself defined.
inline void MoveReflect(const MotionView& m, const StarPointers& p, std::size_t i) {
    HotStar& s = p.Stars[i];
    const double px = s.X, py = s.Y, pz = s.Z;
    const double f = -static_cast<double>(m.ReflectForce) / (px * px + py * py + pz * pz + 1e-9f);
    s.VX = static_cast<Single>(s.VX + f * px);
    s.VY = static_cast<Single>(s.VY + f * py);
    s.VZ = static_cast<Single>(s.VZ + f * pz);
    MoveStream(p, i);
}

inline void MoveWave(const MotionView& m, const StarPointers& p, std::size_t i, bool waveAges) {
    HotStar& s = p.Stars[i];
    if (waveAges) AgeStar(s.Age);
    s.X += s.VX;
    s.VY += m.WaveAngleStep;  // the wave's phase
    // The height decays with age; with no persistence the star stays in the plane (and the
    // quotient, 0 / 0 at age 0, is never formed).
    s.Y = m.WavePersist != 0
              ? static_cast<Single>(static_cast<double>(m.HeightScale) * std::sin(static_cast<double>(s.VY)) *
                                    m.WavePersist / (static_cast<double>(s.Age) + m.WavePersist))
              : 0.0f;
    s.Z += s.VZ;
}

// Moves star i one frame. waveAges: the Wave motion adds a frame of age itself (single-pixel mode
// and the creation, where other motions do not age the star or age it separately). Inlined by
// force: the star loops call it once per star, and as a call it cost a tenth of their time.
[[gnu::always_inline]] inline void MoveStar(const MotionView& m, const StarPointers& p, std::size_t i,
                                            bool waveAges) {
    switch (m.MotionClass) {
        case kMotionRotate:
            MoveRotate(p, i);
            break;
        case kMotionStream:
            MoveStream(p, i);
            break;
        case kMotionReflect:
            MoveReflect(m, p, i);
            break;
        case kMotionWave:
            MoveWave(m, p, i, waveAges);
            break;
        default:
            break;
    }
}

// Camera-space position of star i: its level's tilt applied, then its instance's view position
// (instance centre minus camera) added. An axis plane of 1 (`swapped`) swaps the screen axes. The
// view is a working value: the caller projects it as it is and rounds it to single only where it
// keeps it.
template <bool swapped>
inline void StarViewIn(const MotionView& m, const StarPointers& p, std::size_t i, double galaxyX,
                       double galaxyY, double galaxyZ, double& horizontal, double& vertical, double& depth) {
    const HotStar& star = p.Stars[i];
    const std::size_t level = LevelSlot(star.Level);
    const double c = m.TiltCos[level];
    const double s = m.TiltSin[level];
    const double x = star.X;
    const double y = star.Y;
    const double z = star.Z;
    depth = z * c + y * s + galaxyZ;
    const double tilted = z * s - y * c;
    if constexpr (!swapped) {
        horizontal = x + galaxyX;
        vertical = tilted + galaxyY;
    } else {
        horizontal = tilted + galaxyX;
        vertical = x + galaxyY;
    }
}

inline void StarView(const MotionView& m, const StarPointers& p, std::size_t i, double galaxyX,
                     double galaxyY, double galaxyZ, double& horizontal, double& vertical, double& depth) {
    if (m.AxisPlane == 0)
        StarViewIn<false>(m, p, i, galaxyX, galaxyY, galaxyZ, horizontal, vertical, depth);
    else
        StarViewIn<true>(m, p, i, galaxyX, galaxyY, galaxyZ, horizontal, vertical, depth);
}

}  // namespace orv::engine
