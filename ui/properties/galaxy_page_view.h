// The seam between the properties window and its galaxy-type page. The page (the frame `fraAni(0)`
// with its theme row, extras frames and boxes) and the copy frame `fraPropCopy` are built by the
// page's own code; the window places them, switches modes and reaches the page only through this
// view.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shell/forms/form.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"

class QWidget;

namespace orv::ui::properties {

// What the page needs of the window around it.
class GalaxyPageOwner {
public:
    virtual ~GalaxyPageOwner() = default;
    virtual PropertiesView& View() = 0;
    virtual bool GalaxyPropsMode() const = 0;
    // `lstUniGalaxy`.ListIndex: the galaxy type being edited, -1 for none.
    virtual int SelectedGalaxyType() const = 0;
};

class GalaxyPageView {
public:
    virtual ~GalaxyPageView() = default;

    // `fraAni(0)` with everything inside it, and `fraPropCopy`; the window places both.
    virtual QWidget* Page() = 0;
    virtual QWidget* CopyFrame() = 0;

    // `SetGalaxyStyleLayout`: the rows, captions, bounds and help topics of one style (0 to 9).
    virtual void SetGalaxyStyleLayout(int style) = 0;
    // `ShowGalaxyTypeInForm` / `ReadGalaxyTypeFromForm`: the record of type 0..49 in the session's
    // tables into the page, and the page back into that record (the working copy; nothing is
    // written to the store).
    virtual void ShowGalaxyTypeInForm(int typeIndex) = 0;
    virtual void ReadGalaxyTypeFromForm(int typeIndex) = 0;

    // `txtGalaxy`(index).Text ("" for an index the page does not have); setting it runs the
    // page's change handling as a user's edit does.
    virtual std::string GalaxyText(int index) const = 0;
    virtual void SetGalaxyText(int index, std::string_view text) = 0;

    // Clamps every box of the page and of the copy frame to its bounds (before Accept, a preview
    // or a copy, where no focus loss has clamped the last edit).
    virtual void ClampAllBoxes() = 0;
    // `cboGalTheme` back to "< NONE >", which loads nothing (every page switch does it).
    virtual void ResetGalaxyTheme() = 0;
};

// Builds the page and the copy frame as children of `parent`, registering their controls in the
// window's `form`.
std::unique_ptr<GalaxyPageView> MakeGalaxyPage(UiSession& session, GalaxyPageOwner& owner,
                                               shell::forms::Form& form, QWidget* parent);

}  // namespace orv::ui::properties
