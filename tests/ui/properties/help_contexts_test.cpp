// Every help context number the properties window gives a control, in each galaxy style and in
// both modes, opens a topic of the program's help (F1 and What's This alike).
#include <gtest/gtest.h>

#include <QWidget>
#include <map>
#include <set>

#include "settings/factory_galaxy_types.h"
#include "tests/ui/support/ui_test_session.h"
#include "ui/help/help.h"
#include "ui/properties/frm_props.h"

namespace orv::ui::properties {
namespace {

void Collect(const QWidget& window, std::map<int, std::string>& used) {
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        for (const int id : {help::HelpContextOf(w), help::WhatsThisContextOf(w)})
            if (id != 0) used.emplace(id, w->objectName().toStdString());
    }
}

TEST(PropertiesHelp, EveryContextTheWindowUsesOpensATopic) {
    auto session = std::make_unique<testing::TestSession>();
    session->registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
    frmProps window(session->ui);
    window.Load();
    std::map<int, std::string> used;
    Collect(window, used);
    // One type of each style, shown on the galaxy page.
    std::set<int> styles;
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        if (!styles.insert(session->tables.GalaxyTypes[t].GalStyle).second) continue;
        window.SetUniGalaxyListIndex(t);
        window.SetGalaxyPropsMode(true);
        Collect(window, used);
        window.SetGalaxyPropsMode(false);
    }
    ASSERT_FALSE(used.empty());
    for (const auto& [id, control] : used) EXPECT_TRUE(help::HasTopic(id)) << id << " of " << control;
}

}  // namespace
}  // namespace orv::ui::properties
