#include "ui/editors/structure_editors.h"

#include <memory>

#include "ui/editors/ifs_editor.h"
#include "ui/editors/levels_editor.h"
#include "ui/editors/molecule_editor.h"

namespace orv::ui::editors {
namespace {

// Every opening builds a fresh window; one for a type outside the user's types is not opened.
template <class Window>
void ShowEditor(UiSession& session, PropertiesView& props, int typeIndex) {
    auto window = std::make_unique<Window>(session, props, props.Window());
    if (!window->FormLet(typeIndex)) return;
    window->ShowModal();
}

}  // namespace

void ShowLevels(UiSession& session, PropertiesView& props, int typeIndex) {
    ShowEditor<frmLevels>(session, props, typeIndex);
}

void ShowUserDefIfs(UiSession& session, PropertiesView& props, int typeIndex) {
    ShowEditor<frmUserDefIFS>(session, props, typeIndex);
}

void ShowMolecule(UiSession& session, PropertiesView& props, int typeIndex) {
    ShowEditor<frmMolecule>(session, props, typeIndex);
}

}  // namespace orv::ui::editors
