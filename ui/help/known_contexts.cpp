/*
 * Holds one compile-time table that pairs each listed HelpTopic with a label for the window that
 * uses it, and hands the table out as a read-only span. Each entry of a window shares one label
 * string, so a test's messages can say where a failing topic belongs. The table keeps the header's
 * grouping by window rather than numeric order. Adding a topic means adding a pair here, because
 * nothing in this file compares the table with the enum.
 */
#include "ui/help/known_contexts.h"

#include <array>

namespace orv::ui::help {
namespace {

// These are the labels for the test's messages, one per group in the table below. Each is a
// string_view over a string literal, so every KnownContext that points at one stays valid for as
// long as the span that KnownContexts returns.
constexpr std::string_view kProperties = "properties window";
constexpr std::string_view kGalaxyPage = "properties window, galaxy-type page";
constexpr std::string_view kEditors = "structure editors";
constexpr std::string_view kLevels = "levels editor";
constexpr std::string_view kIfs = "attractor-point editor";
constexpr std::string_view kMolecule = "molecule editor";
constexpr std::string_view kFiles = "template file dialog";
constexpr std::string_view kAdvanced = "advanced settings";
// The four small windows share this one label; kDiagnostics (550) and kAbout (8600), for example,
// both report under it.
constexpr std::string_view kOther = "diagnostics, About, credits, welcome";

// clang-format off
constexpr std::array kContexts = std::to_array<KnownContext>({
    {kPropertiesWindow, kProperties}, {kUniverseProperties, kProperties}, {kGalaxyTypes, kProperties},
    {kUniverseTheme, kProperties}, {kPropertiesPreview, kProperties}, {kUniverseCreation, kProperties},
    {kAmbientStarCreation, kProperties}, {kGalaxyTour, kProperties}, {kCompositeGalaxies, kProperties},
    {kGravityBetweenGalaxies, kProperties},

    {kGalaxyTheme, kGalaxyPage}, {kGalaxyExtras, kGalaxyPage}, {kGalaxyStyle, kGalaxyPage},
    {kGalaxyRadius, kGalaxyPage}, {kGalaxyRotation, kGalaxyPage}, {kGalaxyDistance, kGalaxyPage},
    {kGalaxyAxialPlane, kGalaxyPage}, {kGalaxyRadials, kGalaxyPage}, {kGalaxyRadialsFill, kGalaxyPage},
    {kGalaxyBands, kGalaxyPage}, {kGalaxyBandsFill, kGalaxyPage}, {kGalaxyColorList, kGalaxyPage},
    {kGalaxyColorMultiplier, kGalaxyPage}, {kGalaxyPixelHue, kGalaxyPage}, {kGalaxyBlend, kGalaxyPage},
    {kGalaxyHeightWidthRatio, kGalaxyPage}, {kGalaxyLevels, kGalaxyPage},
    {kGalaxyRadiusExponent, kGalaxyPage}, {kGalaxyHeightExponent, kGalaxyPage}, {kGalaxyTilt, kGalaxyPage},
    {kGalaxyTiltIncrement, kGalaxyPage}, {kGalaxyHueStart, kGalaxyPage}, {kGalaxyHueIncrement, kGalaxyPage},
    {kGalaxyProfile, kGalaxyPage}, {kGalaxyStructure, kGalaxyPage}, {kGalaxyNebulaChecks, kGalaxyPage},
    {kGalaxyNewStars, kGalaxyPage}, {kGalaxyNovas, kGalaxyPage}, {kGalaxyPulsars, kGalaxyPage},
    {kGalaxyComets, kGalaxyPage}, {kGalaxyCometHues, kGalaxyPage}, {kGalaxyCopy, kGalaxyPage},
    {kAttractorPoints, kGalaxyPage}, {kAttractorScale, kGalaxyPage}, {kAttractorAngle, kGalaxyPage},
    {kWireframeVertices, kGalaxyPage}, {kWireframeScale, kGalaxyPage}, {kWireframeLevels, kGalaxyPage},
    {kFractalPoints, kGalaxyPage}, {kFractalScale, kGalaxyPage},
    {kNebulaControlPoints, kGalaxyPage}, {kNebulaSteps, kGalaxyPage}, {kNebulaBiasPoints, kGalaxyPage},
    {kNebulaBiasSpan, kGalaxyPage}, {kNebulaBiasSpeed, kGalaxyPage}, {kNebulaExpansion, kGalaxyPage},
    {kNebulaSolarWind, kGalaxyPage}, {kQuasarSpeed, kGalaxyPage}, {kGravitonForce, kGalaxyPage},
    {kStarwaveExpansion, kGalaxyPage}, {kStarwaveWaves, kGalaxyPage}, {kStarwavePersist, kGalaxyPage},
    {kStarwaveAngleIncrement, kGalaxyPage},

    {kEditorPreviewFrame, kEditors}, {kEditorOk, kEditors}, {kEditorClear, kEditors},
    {kEditorCancel, kEditors}, {kEditorPreviewButton, kEditors},
    {kLevelsEditor, kLevels}, {kLevelsCount, kLevels}, {kLevelsRadiusIncrement, kLevels},
    {kLevelsHeightMultiplier, kLevels}, {kLevelsScaleHeight, kLevels}, {kLevelsInterleaveTilt, kLevels},
    {kLevelsDampenTilt, kLevels},
    {kIfsEditor, kIfs}, {kIfsLocation, kIfs}, {kIfsScale, kIfs}, {kIfsAxis, kIfs}, {kIfsAngle, kIfs},
    {kIfsRelativePercent, kIfs}, {kIfsThemes, kIfs}, {kIfsOffset, kIfs},
    {kMoleculeEditor, kMolecule}, {kMoleculeAtoms, kMolecule}, {kMoleculeElement, kMolecule},
    {kMoleculeStructure, kMolecule}, {kMoleculeLocation, kMolecule}, {kMoleculeRadius, kMolecule},
    {kMoleculeSymmetryRadius, kMolecule}, {kMoleculePointsPerEdge, kMolecule},
    {kMoleculeProperties, kMolecule}, {kMoleculeThemes, kMolecule}, {kMoleculeOffset, kMolecule},
    {kMoleculeAdd, kMolecule}, {kMoleculeUpdate, kMolecule}, {kMoleculeRemove, kMolecule},
    {kFileDialog, kFiles}, {kFileDialogDrives, kFiles}, {kFileDialogFolders, kFiles},
    {kFileDialogTypes, kFiles}, {kFileDialogFiles, kFiles}, {kFileDialogName, kFiles},
    {kFileDialogStatus, kFiles},

    {kAdvancedSettings, kAdvanced}, {kAdvancedFrameDelay, kAdvanced}, {kAdvancedFocalLength, kAdvanced},
    {kAdvancedMessage, kAdvanced}, {kAdvancedMessageFont, kAdvanced}, {kAdvancedMessageSize, kAdvanced},
    {kAdvancedMessageHue, kAdvanced}, {kAdvancedMessageText, kAdvanced}, {kAdvancedResizable, kAdvanced},
    {kAdvancedIgnoreMouseMoves, kAdvanced}, {kAdvancedBackground, kAdvanced},
    {kAdvancedRandomize, kAdvanced}, {kAdvancedRandomMagnitude, kAdvanced},
    {kAdvancedRandomExponent, kAdvanced},
    {kDiagnostics, kOther}, {kAbout, kOther}, {kCredits, kOther}, {kWelcome, kOther},
});
// clang-format on

}  // namespace

// Returns the whole namespace-scope constexpr array as a span, so no copy is made and the span
// never dangles. The entries follow the window groups, not numeric order: the levels editor pairs
// kLevelsEditor 7400 with kLevelsCount 6047, and the advanced settings run 8000, 400, 280, 490 and
// so on. std::to_array takes the array's size from its initializer, so adding a pair needs no
// count changed.
std::span<const KnownContext> KnownContexts() {
    // The std::array of const KnownContext converts implicitly to std::span<const KnownContext>,
    // whose extent covers every entry.
    return kContexts;
}

}  // namespace orv::ui::help
