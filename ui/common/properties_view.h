// What the structure editors, the template file dialog and the auxiliary windows reach of the
// properties window. The properties window implements it over its widgets; the other windows'
// tests use a plain fake. The whole-settings code reaches the same window as a WholeSettingsView.
#pragma once

#include <string>
#include <string_view>

#include "settings/whole_settings_view.h"

class QWidget;

namespace orv::ui {

class PropertiesView : public settings::WholeSettingsView {
public:
    // The window itself: the parent of the windows it opens, and the rectangle the credits window
    // takes. May be null in tests.
    virtual QWidget* Window() = 0;

    // `txtUniGalName`.Text: the name of the galaxy type selected in `lstUniGalaxy`.
    virtual std::string GalaxyNameText() const = 0;

    // `txtGalaxy`(index).Text of the galaxy-type page ("" for an index the page does not have).
    virtual std::string GalaxyText(int index) const = 0;
    // Sets `txtGalaxy`(index).Text; the page's own change handling runs as for a user's edit.
    virtual void SetGalaxyText(int index, std::string_view text) = 0;
};

}  // namespace orv::ui
