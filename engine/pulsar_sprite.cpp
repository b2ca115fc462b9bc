#include "engine/pulsar_sprite.h"

#include <array>

#include "engine/sprite_layers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// Radii are multiples of each layer's own size; the offsets are multiples of the depth step.

// "Nova": the nova burst without its growth, its layers at 0.5 and 1 depth steps.
constexpr std::array kNovaLayers = {DepthLayer{0.5f, kNovaInnerMarks}, DepthLayer{1.0f, kNovaOuterMarks}};

// "Axes": long arms on the main layer, a short cross and then single points towards front and back.
constexpr std::array kCentreOnly = {kCentreMark};
constexpr std::array kAxesMain = {ArmMark(8), ArmMark(12), ArmMark(20), ArmMark(32)};
constexpr std::array kAxesNear = {kCentreMark, ArmMark(8)};
constexpr std::array kAxesLayers = {DepthLayer{0.25f, kAxesNear}, DepthLayer{0.5f, kCentreOnly},
                                    DepthLayer{0.75f, kCentreOnly}, DepthLayer{1.0f, kCentreOnly}};

// "Star": like "Axes", with diagonal-filled crosses on the layers in front and behind.
constexpr std::array kStarMain = {ArmMark(8), ArmMark(12), ArmMark(18), ArmMark(32)};
constexpr std::array kStarQuarter = {kCentreMark, ArmMark(8), DiagonalMark(8)};
constexpr std::array kStarHalf = {kCentreMark, ArmMark(12), DiagonalMark(12)};
constexpr std::array kStarThreeQuarters = {kCentreMark, DiagonalMark(18)};
constexpr std::array kStarLayers = {DepthLayer{0.25f, kStarQuarter}, DepthLayer{0.5f, kStarHalf},
                                    DepthLayer{0.75f, kStarThreeQuarters}, DepthLayer{1.0f, kCentreOnly}};

// "Sphere": rings of points shrinking towards the poles at one depth step.
constexpr std::array kSphereMain = {ArmMark(32), CrossMark(12, 29), DiagonalMark(23)};
constexpr std::array kSphereThird = {ArmMark(28), CrossMark(14, 23)};
constexpr std::array kSphereTwoThirds = {ArmMark(16), DiagonalMark(11)};
constexpr std::array kSphereLayers = {DepthLayer{0.333f, kSphereThird}, DepthLayer{0.667f, kSphereTwoThirds},
                                      DepthLayer{1.0f, kCentreOnly}};

// "Sphere-2": the same outline of a ball with more rings and points.
constexpr std::array kSphere2Main = {ArmMark(32), CrossMark(10, 30), CrossMark(19, 26)};
constexpr std::array kSphere2Quarter = {ArmMark(30), CrossMark(11, 27), DiagonalMark(21)};
constexpr std::array kSphere2Half = {ArmMark(23), CrossMark(11, 20)};
constexpr std::array kSphere2ThreeQuarters = {ArmMark(12), DiagonalMark(7)};
constexpr std::array kSphere2Layers = {DepthLayer{0.25f, kSphere2Quarter}, DepthLayer{0.5f, kSphere2Half},
                                       DepthLayer{0.75f, kSphere2ThreeQuarters},
                                       DepthLayer{1.0f, kCentreOnly}};

// Indexed by PulsarShape. The sphere shapes never plot the main layer's centre, so a tiny one shows
// nothing at all.
constexpr std::array kPulsarShapes = {
    LayeredSprite{true, kNovaMainMarks, kNovaLayers},   LayeredSprite{true, kAxesMain, kAxesLayers},
    LayeredSprite{true, kStarMain, kStarLayers},        LayeredSprite{false, kSphereMain, kSphereLayers},
    LayeredSprite{false, kSphere2Main, kSphere2Layers},
};

}  // namespace

void DrawPulsar(const DisplayState& display, Single vx, Single vy, Single depth, Single extent,
                const settings::GalaxyType& type, Colour colour) {
    if (type.PulsarShape < 0 || static_cast<std::size_t>(type.PulsarShape) >= kPulsarShapes.size()) return;
    const double step = static_cast<double>(type.PulsarDepthFactor) * extent;
    DrawLayeredSprite(display, kPulsarShapes[static_cast<std::size_t>(type.PulsarShape)], vx, vy, depth,
                      extent, 1.0f, step, colour);
}

}  // namespace orv::engine
