// What the configuration windows' tests share: the one QApplication (offscreen), a whole session
// over an in-memory store (tables, factory tables, engine context, frame host) and an in-memory
// properties window for the editors and dialogs that reach into it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <map>
#include <memory>
#include <string>

#include "../../settings/whole_settings_test_support.h"
#include "engine/context.h"
#include "engine/random.h"
#include "platform/memory_store.h"
#include "settings/factory_galaxy_types.h"
#include "settings/registry.h"
#include "settings/template_file.h"
#include "shell/qt_frame_host.h"
#include "shell/services.h"
#include "shell/session.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"

namespace orv::ui::testing {

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down among the other static objects at exit crashes.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Everything a window is given, over a memory store. Build it on the heap (the engine context
// holds large tables).
struct TestSession {
    TestSession() {
        TestApp();
        settings::InitFactoryGalaxyTables(factory);
        ctx.Shell.TwipsPerPixelX = 15;
        ctx.Shell.TwipsPerPixelY = 15;
        random.Seed(1);
    }

    platform::MemoryStore store;
    settings::Registry registry{store};
    settings::SettingsTables tables;
    settings::FactoryGalaxyTables factory;
    settings::TemplateState templateState;
    engine::Random random;
    shell::QtFrameHost host;
    engine::EngineContext ctx{host, random, registry, tables};
    shell::ShellServices services;
    shell::ShellSession shell{ctx, services, host, factory, templateState, "Orrivane41.hlp"};
    UiSession ui{shell, {}};
};

// The properties window in memory: the universe page and lists of the settings fakes, plus the
// galaxy page's boxes and the selected type's name.
class FakePropertiesView : public settings::testing::FakeFormOver<PropertiesView> {
public:
    std::map<int, std::string> galaxyTexts;  // txtGalaxy(index)
    std::string galaxyName;
    QWidget* window = nullptr;

    QWidget* Window() override { return window; }
    std::string GalaxyNameText() const override { return galaxyName; }
    std::string GalaxyText(int index) const override {
        const auto it = galaxyTexts.find(index);
        return it == galaxyTexts.end() ? std::string() : it->second;
    }
    void SetGalaxyText(int index, std::string_view text) override { galaxyTexts[index] = text; }
};

}  // namespace orv::ui::testing
