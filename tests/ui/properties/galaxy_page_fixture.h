// The galaxy-type page on its own: a whole test session, a window owner that says which type is
// selected and whether galaxy-props mode is on, and a message host that records instead of
// showing.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "settings/factory_galaxy_types.h"
#include "shell/forms/field_controls.h"
#include "tests/ui/support/ui_test_session.h"
#include "ui/properties/galaxy_page.h"

namespace orv::ui::properties::testing {

// The page asks its owner for the view, the mode and the selection, and tests set mode and
// selected directly; -1 means no type is selected.
struct FakeOwner : GalaxyPageOwner {
    ui::testing::FakePropertiesView view;
    bool mode = false;
    int selected = -1;

    PropertiesView& View() override { return view; }
    bool GalaxyPropsMode() const override { return mode; }
    int SelectedGalaxyType() const override { return selected; }
};

// Each message's text is recorded and the answer is always Ok; the title, icon and buttons are
// ignored.
struct RecordingMessages : settings::MessageBoxHost {
    std::vector<std::string> shown;
    settings::MessageResult Show(std::string_view text, std::string_view, settings::MessageIcon,
                                 settings::MessageButtons) override {
        shown.emplace_back(text);
        return settings::MessageResult::Ok;
    }
};

class GalaxyPageTest : public ::testing::Test {
protected:
    GalaxyPageTest() {
        // The host is set before any test acts, so every refusal the page shows lands in shown.
        page.SetMessageHost(messages);
        window.resize(9200, 7000);
    }

    settings::SettingsTables& tables() { return session->tables; }
    // There is no bounds check, so the index must lie within GalaxyTypes.
    settings::GalaxyType& type(int index) {
        return session->tables.GalaxyTypes[static_cast<std::size_t>(index)];
    }

    // Every user galaxy type is overwritten from the chosen factory set, giving each test known
    // starting values.
    void loadFactorySet(int set) {
        for (int i = 0; i < settings::kUserGalaxyTypes; ++i)
            settings::LoadFactoryGalaxyType(session->tables, session->factory,
                                            static_cast<settings::Integer>(set),
                                            static_cast<settings::Integer>(i));
    }

    // Enters galaxy-props mode for a type, as the window does.
    void enter(int index) {
        // Selection and mode are set first, so handlers fired while showing see galaxy-props mode
        // for this type. The layout is set before the values, so each box holds the field for the
        // type's style when it is filled.
        owner.selected = index;
        owner.mode = true;
        page.SetGalaxyStyleLayout(type(index).GalStyle);
        page.ShowGalaxyTypeInForm(index);
        page.ResetGalaxyTheme();
    }

    template <class W>
    W* control(std::string_view name, int index = -1) {
        return form.get<W>(name, index);
    }
    shell::forms::TextBox* box(int index) { return control<shell::forms::TextBox>("txtGalaxy", index); }
    QComboBox* list(std::string_view name) { return control<QComboBox>(name); }

    // Members are built in declaration order, so the session, owner, messages, window and form
    // must all come before the page, which is built from them.
    std::unique_ptr<ui::testing::TestSession> session = std::make_unique<ui::testing::TestSession>();
    FakeOwner owner;
    RecordingMessages messages;
    QWidget window;
    shell::forms::Form form{window};
    GalaxyPage page{session->ui, owner, form, &window};
};

}  // namespace orv::ui::properties::testing
