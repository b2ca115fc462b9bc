// The galaxy-type and composite records, and the one object that holds their tables.
//
// Value widths follow the stored settings: Integer is 16-bit, Long 32-bit, Single a float. A flag
// holds -1 for true and 0 for false; a switch holds 1 for on and 0 for off. Fields are declared in
// the order the settings define them; stored fields and run-time fields are interleaved on purpose.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orv::settings {

using Integer = std::int16_t;
using Long = std::int32_t;
using Single = float;

// The width a numeric box's text is clamped to when it is left (shell::forms::ClampTextBox); the
// windows' tables of boxes name it per box.
enum class ClampKind {
    None = -1,    // the box is left unchanged (its own handler clamps it)
    Integer = 0,  // 16-bit, rounded to nearest (halves to even)
    Single = 1,   // single precision
    Long = 2,     // 32-bit, rounded to nearest (halves to even)
};

// The ten galaxy styles, numbered as `GalStyle` stores them.
enum GalaxyStyle : Integer {
    kStyleStandard = 0,
    kStyleAttractor = 1,  // single-point attractor
    kStyleWireframe = 2,  // nested geometric wireframe
    kStyleFractal = 3,    // space-filling fractal
    kStyleNebula = 4,
    kStyleQuasar = 5,
    kStyleGraviton = 6,
    kStyleStarwave = 7,
    kStyleIfs = 8,       // user-defined iterated function system
    kStyleMolecule = 9,  // user-defined molecule
};
inline constexpr int kGalaxyStyleCount = 10;

inline constexpr int kGalaxyTypeCount = 66;  // 0..49 user types, 50..65 stand for composites
inline constexpr int kUserGalaxyTypes = 50;
inline constexpr int kCompositeCount = 16;
inline constexpr int kMaxLevels = 10;
inline constexpr int kIfsPointCount = 5;
inline constexpr int kAtomCount = 32;
inline constexpr int kCompositeMemberSlots = 50;
inline constexpr int kEventRampSize = 100;

inline constexpr Integer kTrue = -1;
inline constexpr Integer kFalse = 0;

// User-defined attractor points (style 8).
struct IfsBlock {
    Integer IFS_Points = 0;
    Integer IFS_CenterX = 0;
    Integer IFS_CenterY = 0;
    Integer IFS_CenterZ = 0;
    std::array<Integer, kIfsPointCount> PointLocX{};
    std::array<Integer, kIfsPointCount> PointLocY{};
    std::array<Integer, kIfsPointCount> PointLocZ{};
    std::array<Integer, kIfsPointCount> PointScale{};
    std::array<Integer, kIfsPointCount> PointAxis{};
    std::array<Integer, kIfsPointCount> PointAngle{};
    std::array<Integer, kIfsPointCount> PointRelPct{};
    // Run time. The running sum can pass 16 bits (five weights of up to 9999), so it is 32-bit.
    std::array<Long, kIfsPointCount> PointCumPct{};
    std::array<Single, kIfsPointCount> PointX{};
    std::array<Single, kIfsPointCount> PointY{};
    std::array<Single, kIfsPointCount> PointZ{};
    std::array<Single, kIfsPointCount> PointScaleF{};
    std::array<Single, kIfsPointCount> PointCos{};
    std::array<Single, kIfsPointCount> PointSin{};
};

// User-defined molecule (style 9).
struct MoleculeBlock {
    Integer Atoms = 0;
    Integer Atom_CenterX = 0;
    Integer Atom_CenterY = 0;
    Integer Atom_CenterZ = 0;
    std::array<Integer, kAtomCount> AtomElement{};
    std::array<Integer, kAtomCount> AtomType{};
    std::array<Integer, kAtomCount> AtomX{};  // structure types 6..11: lattice points per edge
    std::array<Integer, kAtomCount> AtomY{};
    std::array<Integer, kAtomCount> AtomZ{};
    std::array<Integer, kAtomCount> AtomRadius{};
    std::array<Integer, kAtomCount> AtomSymRadius{};
    std::array<Integer, kAtomCount> AtomPoints{};  // never stored
    // Run time. The running sum of up to 32 x 100 points is kept in 32 bits.
    std::array<Long, kAtomCount> AtomCumPoints{};
    std::array<Single, kAtomCount> AtomPosX{};
    std::array<Single, kAtomCount> AtomPosY{};
    std::array<Single, kAtomCount> AtomPosZ{};
    std::array<Single, kAtomCount> AtomRadiusF{};
    std::array<Single, kAtomCount> AtomSymRadiusF{};
    // AtomSymRadiusF times 0.5, 0.594603, 0.707106 and 0.866025, in this order.
    std::array<std::array<Single, kAtomCount>, 4> AtomSymMult{};
};

struct GalaxyType {
    Integer UniGalPct = 0;
    std::string UniGalName;
    Integer IsComposite = kFalse;  // run time, entries 50..65 only
    Integer StdLevels = 0;
    Long StdLevDRad = 0;
    Single StdLevHSca = 0;
    Integer StdLevB_HS = 0;
    Integer StdLevB_A0 = 0;
    Integer StdLevB_A1 = 0;
    Integer HueRed = 0;
    Integer HueGrn = 0;
    Integer HueBlu = 0;
    Integer HueBase = 0;
    Integer HueBlend = 0;
    Long Radius = 0;
    Long Rotation = 0;
    Long Distance = 0;
    Integer RadSegs = 0;
    Single RadFill = 0;
    Integer RadBands = 0;
    Single RadBFill = 0;
    Integer NewFreq = 0;
    Integer NewFrames = 0;
    Integer NewExtMult = 0;
    std::array<Long, kEventRampSize> NewStarRamp{};  // run time
    Integer NovaFreq = 0;
    Integer NovaFrames = 0;
    Integer NovaExtMult = 0;
    Integer PulsarFreq = 0;
    Integer PulsarDepth = 0;
    Integer PulsarShape = 0;
    Integer PulsarCycles = 0;
    Integer PulsarFrames = 0;
    Integer PulsarMinExt = 0;
    Integer PulsarMaxExt = 0;
    std::array<Single, kEventRampSize> PulsarExtents{};  // run time
    std::array<Long, kEventRampSize> PulsarColors{};     // run time
    Integer CometFreq = 0;
    Integer CometStars = 0;
    Integer CometOrbit = 0;
    Integer CometSpeed = 0;
    Integer CometSWind = 0;
    Single CometCPersist = 0;
    Single CometSPersist = 0;
    Integer HWC_Start = 0;
    Integer HWC_End = 0;
    Single HueCycleAcc = 0;  // run time
    Single HWC_Inc = 0;
    Integer HueCycleStart = 0;  // run time
    Integer HueCycleEnd = 0;    // run time
    Single GHW_Ratio = 0;
    Single RadiusExp = 0;
    Single HeightExp = 0;
    Single AngleTilt = 0;
    Single AngleTInc = 0;
    Long ColorMult = 0;
    Single HWheelInc = 0;
    Single HueWheelOffset = 0;        // run time
    Integer HueWheelActive = kFalse;  // run time
    Integer GalStyle = 0;
    Integer AxisPlane = 0;
    Integer ColorComp = 0;
    Integer HueStart = 0;
    Integer Profile = 0;
    Integer CP_Points = 0;
    Integer CP_Steps = 0;
    Integer CP_Close = 0;
    Integer CP_AdvHW = 0;
    Integer CP_B_Pts = 0;
    Integer CP_B_Exp = 0;
    Integer CP_B_Spd = 0;
    Single RibbonPhase = 0;       // run time
    Integer SegmentsClamped = 0;  // run time
    Single QG_Force = 0;
    Integer WavePersist = 0;                        // run time
    Single HeightScale = 0;                         // run time
    Single WaveAngleStep = 0;                       // run time
    Single SpinPhase = 0;                           // run time
    Single OrbitPhase = 0;                          // run time
    std::array<Single, kMaxLevels> LevelTilt{};     // run time
    std::array<Single, kMaxLevels> LevelTiltCos{};  // run time
    std::array<Single, kMaxLevels> LevelTiltSin{};  // run time
    // Run time: whether a run reads this type's cosines and sines, so that every frame works them
    // (engine::AdvanceTypeRotations), and whether they lag behind its phases while it is not.
    bool TurnsInUse = true;
    bool TurnsBehind = false;
    IfsBlock Ifs;
    MoleculeBlock Molecule;

    // Everything below is derived for a run by type preparation.
    Integer MotionClass = 0;
    Single RadiusFactor = 0;
    Single RadiusFactorSq = 0;
    Single OuterRadiusFactor = 0;
    Single WaveRingRadius = 0;
    Single RotationFactor = 0;
    Single OrbitStep = 0;
    Single SpinStep = 0;
    Single DistanceFactor = 0;
    Single RadFillFactor = 0;
    Single RadBFillFactor = 0;
    Single SegmentAngle = 0;
    Single BandAngleCos = 0;
    Single BandAngleSin = 0;
    Single OrbitPhaseCos = 0;
    Single OrbitPhaseSin = 0;
    Single OrbitStepCos = 0;
    Single OrbitStepSin = 0;
    Single RotationCos = 0;
    Single RotationSin = 0;
    std::array<Single, kMaxLevels> LevelTiltInit{};
    std::array<Single, kMaxLevels> LevelTiltStep{};
    Single ColorMultFactor = 0;
    Single ColorMultFine = 0;
    Single NebulaSolarWind = 0;
    Single BiasSpanFactor = 0;
    Single BiasSpeedFactor = 0;
    Single QGFactor = 0;
    Single NewExtFactor = 0;
    Single NovaProbability = 0;
    Single NovaExtFactor = 0;
    Single PulsarProbability = 0;
    Single PulsarDepthFactor = 0;
    Single CometProbability = 0;
    Single CometOrbitSpeed = 0;
    Single CometEmitSpeed = 0;
    Single CometWindSpeed = 0;
    Single LevelRingStep = 0;
};

struct CompositeGalaxy {
    std::string CompGalName;
    Integer CompGalPct = 0;
    Integer CompGalCount = 0;  // validated to 0..49 although 50 slots exist
    std::array<Integer, kCompositeMemberSlots> CompGalType{};
    // Run time. A sum of up to 50 level counts fits 16 bits, but 32 keeps it clear of any doubt.
    std::array<Long, kCompositeMemberSlots> CumWeight{};
};

// The process-wide tables, held in one object that callers are given rather than in globals, so
// that tests and side-by-side engine instances each have their own. The object is a few hundred
// kilobytes: keep it on the heap, not on the stack.
struct SettingsTables {
    std::array<GalaxyType, kGalaxyTypeCount> GalaxyTypes{};
    std::array<CompositeGalaxy, kCompositeCount> Composites{};
};

}  // namespace orv::settings
