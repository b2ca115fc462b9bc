#include "ui/help/known_contexts.h"

#include <array>

namespace orv::ui::help {
namespace {

constexpr std::string_view kGalaxyPage = "properties window, galaxy-type page";
constexpr std::string_view kEditors = "structure editors";
constexpr std::string_view kLevels = "levels editor";
constexpr std::string_view kIfs = "attractor-point editor";
constexpr std::string_view kMolecule = "molecule editor";
constexpr std::string_view kFileDialog = "template file dialog";
constexpr std::string_view kAdvanced = "advanced settings";
constexpr std::string_view kDiagnostics = "system diagnostics";

// clang-format off
constexpr std::array kContexts = std::to_array<KnownContext>({
    // The galaxy-type page's fields, common to every style and per style; the structure editors'
    // galaxy boxes share the first three.
    {6015, kGalaxyPage}, {6020, kGalaxyPage}, {6025, kGalaxyPage}, {6040, kGalaxyPage},
    {6041, kGalaxyPage}, {6045, kGalaxyPage}, {6046, kGalaxyPage}, {6105, kGalaxyPage},
    {6120, kGalaxyPage}, {6130, kGalaxyPage}, {6140, kGalaxyPage},
    {6510, kGalaxyPage}, {6511, kGalaxyPage}, {6512, kGalaxyPage},
    {6520, kGalaxyPage}, {6521, kGalaxyPage}, {6522, kGalaxyPage},
    {6530, kGalaxyPage}, {6531, kGalaxyPage},
    {6540, kGalaxyPage}, {6541, kGalaxyPage}, {6542, kGalaxyPage}, {6543, kGalaxyPage},
    {6544, kGalaxyPage}, {6545, kGalaxyPage}, {6546, kGalaxyPage},
    {6550, kGalaxyPage}, {6560, kGalaxyPage},
    {6570, kGalaxyPage}, {6571, kGalaxyPage}, {6572, kGalaxyPage}, {6573, kGalaxyPage},

    // The editors' common controls: preview frame and picture, OK, Clear, Cancel, Preview.
    {7250, kEditors}, {7260, kEditors}, {7261, kEditors}, {7262, kEditors}, {7263, kEditors},
    {7400, kLevels}, {6047, kLevels}, {7415, kLevels}, {7420, kLevels}, {7425, kLevels},
    {7430, kLevels}, {7435, kLevels},
    {7100, kIfs}, {7110, kIfs}, {7120, kIfs}, {7130, kIfs}, {7140, kIfs}, {7150, kIfs},
    {7210, kIfs}, {7220, kIfs},
    {7300, kMolecule}, {7310, kMolecule}, {7320, kMolecule}, {7330, kMolecule},
    {7340, kMolecule}, {7350, kMolecule}, {7355, kMolecule}, {7356, kMolecule},
    {7360, kMolecule}, {7375, kMolecule}, {7380, kMolecule}, {7390, kMolecule},
    {7391, kMolecule}, {7392, kMolecule},
    {500, kFileDialog}, {510, kFileDialog}, {515, kFileDialog}, {520, kFileDialog},
    {525, kFileDialog}, {530, kFileDialog}, {535, kFileDialog},

    {8000, kAdvanced}, {400, kAdvanced}, {280, kAdvanced}, {490, kAdvanced}, {491, kAdvanced},
    {492, kAdvanced}, {493, kAdvanced}, {494, kAdvanced}, {440, kAdvanced}, {441, kAdvanced},
    {442, kAdvanced}, {450, kAdvanced}, {451, kAdvanced}, {452, kAdvanced},
    {550, kDiagnostics},

    // The properties window's own numbers (its pages, frames, fields and menus) go here as that
    // window gives them.
});
// clang-format on

}  // namespace

std::span<const KnownContext> KnownContexts() {
    return kContexts;
}

}  // namespace orv::ui::help
