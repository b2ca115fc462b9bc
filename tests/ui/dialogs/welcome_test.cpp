#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "../../support/temp_folder.h"
#include "../support/ui_test_session.h"
#include "backdrop_test_support.h"
#include "settings/numeric.h"
#include "settings/record_persistence.h"
#include "settings/template_transfer.h"
#include "settings/whole_settings.h"
#include "ui/common/accept_save.h"
#include "ui/common/settings_backup.h"
#include "ui/dialogs/welcome_window.h"

namespace orv::ui::dialogs {
namespace {

using dialogs::testing::Click;
using dialogs::testing::WhenModal;
using dialogs::testing::WriteWindowImage;
using settings::testing::ExpectSameTables;

TEST(WelcomeTextTest, ContactLinesWithoutAValueAreLeftOut) {
    const std::string none = WelcomePageText(WelcomePage::Installation, {});
    EXPECT_EQ(none.rfind("Thank you for installing Orrivane 4.1a.  You can use this product", 0), 0u);
    EXPECT_EQ(none.find("Contact the author"), std::string::npos);
    EXPECT_NE(none.find("      -  Set Galaxy randomization values.\n\nCheers."), std::string::npos);

    WelcomeContacts faqOnly;
    faqOnly.faqPage = "https://example.org/faq";
    const std::string faq = WelcomePageText(WelcomePage::Upgrade, faqOnly);
    EXPECT_NE(faq.find("propsave.orv.  Restore your settings from the menu:  File-> Open Template.\n\n"),
              std::string::npos);
    EXPECT_NE(faq.find("*   Contact the author with comments, questions or suggestions:\n"
                       "      -   FAQ:          https://example.org/faq\n"
                       "      This information can be found in the About Box from the Help menu.\n\nCheers."),
              std::string::npos);
    EXPECT_EQ(faq.find("email:"), std::string::npos);
    EXPECT_EQ(faq.find("Updates:"), std::string::npos);
}

// One rule for the welcome's and the factory reset's backups: only an absolute folder is taken, so
// that a backup never lands beside whatever folder the program happens to run in.
TEST(SettingsBackupPathTest, UserDataFolderFromTheEnvironment) {
    struct Case {
        const char* dataHome;
        const char* home;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/orrivane/propsave.orv"},
        {"relative/data", "/home/u", "/home/u/.local/share/orrivane/propsave.orv"},
        {"", "/home/u", "/home/u/.local/share/orrivane/propsave.orv"},
        {nullptr, "relative/home", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        const auto file = SettingsBackupPath([&](const char* name) -> const char* {
            return std::string_view(name) == "XDG_DATA_HOME" ? c.dataHome
                   : std::string_view(name) == "HOME"        ? c.home
                                                             : nullptr;
        });
        EXPECT_EQ(file, c.expected) << (c.dataHome ? c.dataHome : "(unset)") << " "
                                    << (c.home ? c.home : "(unset)");
    }
}

class WelcomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        oldDataHome_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    }
    void TearDown() override {
        if (oldDataHome_)
            setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    // Settings of a user of an earlier version: factory set 1 with a renamed type and composite,
    // stored and loaded into the tables as the properties window has them when the welcome opens.
    void StoreEarlierSettings() {
        settings::LoadFactorySet(s->tables, s->factory, 1);
        s->tables.GalaxyTypes[3].UniGalName = "My own galaxy";
        s->tables.Composites[2].CompGalName = "My own composite";
        ASSERT_TRUE(settings::SaveAllSettings(s->registry, s->tables, view));
        stored = std::make_unique<settings::SettingsTables>(s->tables);
    }

    // Keeps every stored row but those of section "General", the marker among them.
    void LoseGeneralRows() {
        platform::MemoryStore kept;
        for (const auto& [at, value] : s->store.values(1))
            if (!std::get<0>(at).ends_with("\\general"))
                kept.seed(1, std::get<0>(at), std::get<1>(at), value);
        s->store = kept;
    }

    std::unique_ptr<settings::SettingsTables> Factory0() const {
        auto tables = std::make_unique<settings::SettingsTables>();
        settings::LoadFactorySet(*tables, s->factory, 0);
        return tables;
    }

    std::filesystem::path BackupFile() const { return data_.path() / "orrivane" / "propsave.orv"; }

    // The welcome as the properties window's first opening shows it, with what the window's first
    // read of the store found.
    void Welcome(PropertiesView& page) {
        ShowWelcomeAndReset(
            s->ui, page,
            settings::FindStoredSettings(s->registry, s->factory) == settings::StoredSettings::Some);
    }

    std::unique_ptr<ui::testing::TestSession> s = std::make_unique<ui::testing::TestSession>();
    ui::testing::FakePropertiesView view;
    std::unique_ptr<settings::SettingsTables> stored;
    test::TempFolder data_;
    dialogs::testing::ModalWatchdog watchdog;

private:
    std::optional<std::string> oldDataHome_;
};

TEST_F(WelcomeTest, ShownOncePerUserAndNotAgain) {
    EXPECT_TRUE(IsFirstOpening(s->registry));
    int shown = 0;
    WhenModal<WelcomeWindow>([&](WelcomeWindow& w) { ++shown, Click(w, "cmdDismiss"); });
    Welcome(view);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(settings::testing::Stored(s->store, "General", "ResetSettings"), "1");
    EXPECT_FALSE(IsFirstOpening(s->registry));

    // A value that is no number, or -1, still reads as missing.
    for (const char* text : {"abc", "-1"}) {
        s->registry.RegWriteString("General", "ResetSettings", text);
        EXPECT_TRUE(IsFirstOpening(s->registry)) << text;
    }
}

TEST_F(WelcomeTest, FirstInstallationShowsOnlyOkAndEndsWithFactorySetZero) {
    WhenModal<WelcomeWindow>([&](WelcomeWindow& w) {
        auto* text = w.findChild<QLabel*>("lblSmall(0)");
        auto* ok = w.findChild<QPushButton*>("cmdDismiss");
        ASSERT_TRUE(text && ok);
        EXPECT_FALSE(w.findChild<QPushButton*>("cmdReset")->isVisible());
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(ok->geometry().bottom(), text->geometry().bottom());
        // The text reaches over the button's row; a click on the button must still press it.
        EXPECT_EQ(w.childAt(ok->geometry().center()), ok);
        EXPECT_EQ(w.height(), settings::Nearest32(ok->y() + 1.4 * ok->height()));
        WriteWindowImage(w, "welcome-installation");
        ok->click();
    });
    Welcome(view);

    ExpectSameTables(*Factory0(), s->tables);
    // The store gained the marker of the welcome, nothing else: the advanced defaults wait for
    // Accept with the rest of the factory set.
    EXPECT_EQ(s->store.valueCount(1), 1u);
    EXPECT_EQ(s->ui.staged, settings::AdvancedDefaults());
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
}

// Stored settings are the user's whether or not the store still has the marker: a salvage that
// lost the page of the "General" rows takes the marker with them.
TEST_F(WelcomeTest, CloseLoadsTheStoredSettings) {
    for (const bool markerLost : {false, true}) {
        SCOPED_TRACE(markerLost ? "the General rows lost" : "the marker stored");
        s = std::make_unique<ui::testing::TestSession>();
        StoreEarlierSettings();
        if (markerLost) LoseGeneralRows();
        s->tables.Composites[2].CompGalName = "changed in memory";
        const std::size_t before = s->store.valueCount(1);
        WhenModal<WelcomeWindow>([&](WelcomeWindow& w) {
            EXPECT_TRUE(w.findChild<QPushButton*>("cmdReset")->isVisible());
            EXPECT_EQ(w.findChild<QPushButton*>("cmdDismiss")->text(), "Close");
            if (!markerLost) WriteWindowImage(w, "welcome-upgrade");
            w.reject();  // Esc
        });
        Welcome(view);

        ExpectSameTables(*stored, s->tables);
        EXPECT_TRUE(s->ui.staged.empty());
        EXPECT_EQ(s->store.valueCount(1), before + 1);
        EXPECT_FALSE(std::filesystem::exists(BackupFile()));
    }
}

// Any one value of the program's settings makes the store the user's, whatever its kind: the
// welcome offers the upgrade and holds nothing for Accept, which then keeps the value as it is. A
// window's place is no setting: the installation page, and Accept keeps it all the same.
TEST_F(WelcomeTest, AnyOneStoredValueIsTheUsersAndAcceptKeepsIt) {
    const struct {
        const char* what;
        const char* section;
        const char* name;
        const char* value;
        bool users;
    } cases[] = {
        {"only one universe value", "Universe", "Universe_Stars", "1234", true},
        {"only one advanced value", "Advanced", "Adv_FontSize", "33", true},
        {"only the window placement", "General\\Levels", "WindowSize", "00500006000700008000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s = std::make_unique<ui::testing::TestSession>();
        ui::testing::FakePropertiesView page;
        s->registry.RegWriteString(c.section, c.name, c.value);
        bool upgrade = false;
        WhenModal<WelcomeWindow>([&](WelcomeWindow& w) {
            upgrade = w.findChild<QPushButton*>("cmdReset")->isVisible();
            w.reject();
        });
        Welcome(page);
        ASSERT_TRUE(SaveSettingsAndStagedValues(s->ui, page));

        EXPECT_EQ(upgrade, c.users);
        EXPECT_EQ(settings::testing::Stored(s->store, c.section, c.name), c.value);
    }
}

TEST_F(WelcomeTest, ResetBacksTheStoredSettingsUpThenResets) {
    StoreEarlierSettings();
    s->templateState.TemplatePath = "/somewhere/current.orv";
    WhenModal<WelcomeWindow>([&](WelcomeWindow& w) {
        // The progress bar takes the button's place.
        EXPECT_EQ(w.findChild<QWidget*>("picStatus")->geometry(),
                  w.findChild<QWidget*>("cmdReset")->geometry());
        Click(w, "cmdReset");
    });
    Welcome(view);

    ExpectSameTables(*Factory0(), s->tables);
    EXPECT_EQ(s->templateState.TemplatePath, "/somewhere/current.orv");

    // The backup reads back as the user's settings.
    settings::TemplateState backup;
    backup.TemplatePath = BackupFile().string();
    ASSERT_TRUE(backup.LoadTemplateCache());
    EXPECT_NE(backup.TemplateCache.find("[Universe]"), std::string::npos);
    auto restored = std::make_unique<settings::SettingsTables>();
    settings::ImportGalaxyTypesFromTemplate(backup, *restored, nullptr);
    settings::ImportCompositesFromTemplate(backup, *restored, nullptr);
    ExpectSameTables(*stored, *restored);
}

// The window opens with the focus on its default button, so that Enter pressed in passing resets
// nothing; Enter on the reset button, once the user has moved to it, presses it with its backup.
TEST_F(WelcomeTest, EnterPressesTheFocusedButton) {
    StoreEarlierSettings();
    WhenModal<WelcomeWindow>([&](WelcomeWindow& w) {
        auto* reset = w.findChild<QPushButton*>("cmdReset");
        EXPECT_EQ(w.focusWidget(), w.findChild<QPushButton*>("cmdDismiss"));
        reset->setFocus();
        QTest::keyClick(reset, Qt::Key_Return);
    });
    Welcome(view);

    ExpectSameTables(*Factory0(), s->tables);
    EXPECT_TRUE(std::filesystem::exists(BackupFile()));
}

TEST_F(WelcomeTest, FailedBackupIsToldAndNothingIsReset) {
    StoreEarlierSettings();
    // A file where the backup's folder should be: the folder cannot be made.
    test::WriteFileBytes(data_.path() / "orrivane", "in the way");

    std::string message;
    WhenModal<WelcomeWindow>([&](WelcomeWindow& w) {
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            message = box.text().toStdString();
            WhenModal<WelcomeWindow>([&](WelcomeWindow& again) {
                EXPECT_TRUE(again.findChild<QPushButton*>("cmdReset")->isVisible());
                EXPECT_FALSE(again.ResetRequested());
                Click(again, "cmdDismiss");
            });
            box.accept();
        });
        Click(w, "cmdReset");
    });
    Welcome(view);

    EXPECT_NE(message.find("could not be saved"), std::string::npos) << message;
    EXPECT_NE(message.find((data_.path() / "orrivane" / "propsave.orv").string()), std::string::npos);
    ExpectSameTables(*stored, s->tables);
}

}  // namespace
}  // namespace orv::ui::dialogs
