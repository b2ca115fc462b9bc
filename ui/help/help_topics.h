// The help's context numbers, named: every number a window gives a control, a frame or itself for
// F1 and What's This, and the one its Help button opens. The values are the numbers the compiled
// help knows (docs/help, "orv-context"); KnownContexts lists them all for the help's own test.
// A window that needs a new topic adds its number here, to KnownContexts and to a topic's page.
#pragma once

namespace orv::ui::help {

enum HelpTopic : int {
    kNoHelpTopic = 0,

    // The properties window: the window, its pages and frames, and the universe's extras frames
    // (in the order of the Extras list).
    kPropertiesWindow = 5000,
    kUniverseProperties = 5010,
    kGalaxyTypes = 5020,
    kUniverseTheme = 5030,
    kPropertiesPreview = 5040,
    kUniverseCreation = 5050,
    kAmbientStarCreation = 5051,
    kGalaxyTour = 5052,
    kCompositeGalaxies = 5053,
    kGravityBetweenGalaxies = 5054,

    // The galaxy-type page: fields common to every style (the structure editors' galaxy boxes
    // share the radius, rotation and distance).
    kGalaxyTheme = 6000,
    kGalaxyExtras = 6005,
    kGalaxyStyle = 6010,
    kGalaxyRadius = 6015,
    kGalaxyRotation = 6020,
    kGalaxyDistance = 6025,
    kGalaxyAxialPlane = 6030,
    kGalaxyRadials = 6040,
    kGalaxyRadialsFill = 6041,
    kGalaxyBands = 6045,
    kGalaxyBandsFill = 6046,
    kGalaxyColorList = 6050,
    kGalaxyColorMultiplier = 6055,
    kGalaxyPixelHue = 6060,
    kGalaxyBlend = 6065,
    kGalaxyHeightWidthRatio = 6105,
    kGalaxyLevels = 6110,
    kGalaxyRadiusExponent = 6120,
    kGalaxyHeightExponent = 6130,
    kGalaxyTilt = 6140,
    kGalaxyTiltIncrement = 6150,
    kGalaxyHueStart = 6155,
    kGalaxyHueIncrement = 6160,
    kGalaxyProfile = 6165,
    kGalaxyStructure = 6170,
    kGalaxyNebulaChecks = 6175,
    kGalaxyNewStars = 6200,
    kGalaxyNovas = 6210,
    kGalaxyPulsars = 6220,
    kGalaxyComets = 6300,
    kGalaxyCometHues = 6310,
    kGalaxyCopy = 6400,

    // The galaxy-type page: fields of single styles.
    kAttractorPoints = 6510,
    kAttractorScale = 6511,
    kAttractorAngle = 6512,
    kWireframeVertices = 6520,
    kWireframeScale = 6521,
    kWireframeLevels = 6522,
    kFractalPoints = 6530,
    kFractalScale = 6531,
    kNebulaControlPoints = 6540,
    kNebulaSteps = 6541,
    kNebulaBiasPoints = 6542,
    kNebulaBiasSpan = 6543,
    kNebulaBiasSpeed = 6544,
    kNebulaExpansion = 6545,
    kNebulaSolarWind = 6546,
    kQuasarSpeed = 6550,
    kGravitonForce = 6560,
    kStarwaveExpansion = 6570,
    kStarwaveWaves = 6571,
    kStarwavePersist = 6572,
    kStarwaveAngleIncrement = 6573,

    // The structure editors' common controls.
    kEditorPreviewFrame = 7250,
    kEditorOk = 7260,
    kEditorClear = 7261,
    kEditorCancel = 7262,
    kEditorPreviewButton = 7263,

    // The levels editor.
    kLevelsEditor = 7400,
    kLevelsCount = 6047,
    kLevelsRadiusIncrement = 7415,
    kLevelsHeightMultiplier = 7420,
    kLevelsScaleHeight = 7425,
    kLevelsInterleaveTilt = 7430,
    kLevelsDampenTilt = 7435,

    // The attractor-point editor.
    kIfsEditor = 7100,
    kIfsLocation = 7110,
    kIfsScale = 7120,
    kIfsAxis = 7130,
    kIfsAngle = 7140,
    kIfsRelativePercent = 7150,
    kIfsThemes = 7210,
    kIfsOffset = 7220,

    // The molecule editor.
    kMoleculeEditor = 7300,
    kMoleculeAtoms = 7310,
    kMoleculeElement = 7320,
    kMoleculeStructure = 7330,
    kMoleculeLocation = 7340,
    kMoleculeRadius = 7350,
    kMoleculeSymmetryRadius = 7355,
    kMoleculePointsPerEdge = 7356,
    kMoleculeProperties = 7360,
    kMoleculeThemes = 7375,
    kMoleculeOffset = 7380,
    kMoleculeAdd = 7390,
    kMoleculeUpdate = 7391,
    kMoleculeRemove = 7392,

    // The template file dialog.
    kFileDialog = 500,
    kFileDialogDrives = 510,
    kFileDialogFolders = 515,
    kFileDialogTypes = 520,
    kFileDialogFiles = 525,
    kFileDialogName = 530,
    kFileDialogStatus = 535,

    // The advanced settings.
    kAdvancedSettings = 8000,
    kAdvancedFrameDelay = 400,
    kAdvancedFocalLength = 280,
    kAdvancedMessage = 490,
    kAdvancedMessageFont = 491,
    kAdvancedMessageSize = 492,
    kAdvancedMessageHue = 493,
    kAdvancedMessageText = 494,
    kAdvancedResizable = 440,
    kAdvancedIgnoreMouseMoves = 441,
    kAdvancedBackground = 442,
    kAdvancedRandomize = 450,
    kAdvancedRandomMagnitude = 451,
    kAdvancedRandomExponent = 452,

    // The other windows.
    kDiagnostics = 550,
    kAbout = 8600,
    kCredits = 8610,
    kWelcome = 8620,
};

}  // namespace orv::ui::help
