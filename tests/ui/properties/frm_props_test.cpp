// The window over a memory store: its three opening paths, Accept, Cancel and closing, the galaxy
// list, themes, composites and the factory reset, as a user drives them.
#include "ui/properties/frm_props.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>

#include "../../platform/store_test_support.h"
#include "../../support/temp_folder.h"
#include "../support/caption_look.h"
#include "../support/event_waits.h"
#include "../support/fresh_desktop_fonts.h"
#include "../support/ui_test_session.h"
#include "platform/sqlite_store.h"
#include "settings/universe_values.h"
#include "settings/whole_settings.h"
#include "shell/forms/field_controls.h"
#include "ui/dialogs/advanced_settings.h"
#include "ui/dialogs/welcome_window.h"
#include "ui/properties/galaxy_page.h"
#include "ui/properties/window_openers.h"

namespace orv::ui::properties {
namespace {

using settings::MessageResult;

class ScriptedMessages : public settings::MessageBoxHost {
public:
    std::vector<std::string> shown;
    std::deque<MessageResult> answers;
    MessageResult Show(std::string_view text, std::string_view, settings::MessageIcon,
                       settings::MessageButtons) override {
        shown.emplace_back(text);
        if (answers.empty()) return MessageResult::Ok;
        const MessageResult a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FrmPropsTest : public ::testing::Test {
protected:
    // A user who has opened the window before and has stored settings.
    void SetUp() override {
        session->registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
    }

    frmProps& Open() {
        window = std::make_unique<frmProps>(session->ui, &messages);
        window->Load();
        return *window;
    }
    std::string Stored(std::string_view section, std::string_view name) {
        return session->registry.GetSettingString(section, name, "<none>");
    }
    // Every value of `before` (the user's store as it was) is stored still, with its text.
    template <class Values>
    void ExpectEveryValueKept(const Values& before) {
        const auto& after = session->store.values(1);
        for (const auto& [at, value] : before) {
            const auto now = after.find(at);
            EXPECT_TRUE(now != after.end() && now->second == value)
                << std::get<0>(at) << " " << std::get<1>(at) << ": " << value << " is "
                << (now == after.end() ? "missing" : now->second);
        }
    }
    // The star count an opening of the window leaves stored, to compare a later opening's with.
    std::string StarsAfterAnOpening() {
        Open();
        return Stored("Universe", "Universe_Stars");
    }
    template <class W>
    W* Get(std::string_view name, int index = -1) {
        return window->form().get<W>(name, index);
    }
    shell::forms::TextBox* Uni(int box) { return Get<shell::forms::TextBox>("txtUni", box); }
    // Answers the modal window of class W, once it is up, with `answer`.
    template <class W>
    void WhenUp(QObject& context, std::function<void(W&)> answer) {
        testing::When(
            &context, [] { return dynamic_cast<W*>(QApplication::activeModalWidget()) != nullptr; },
            [answer = std::move(answer)] {
                auto* up = dynamic_cast<W*>(QApplication::activeModalWidget());
                ASSERT_NE(up, nullptr);
                answer(*up);
            },
            "a modal window");
    }
    // Opens the window over a store whose welcome is still to come, and answers the welcome with
    // Enter (OK, or Close on the upgrade page); `upgrade` tells whether it showed the upgrade page.
    frmProps& OpenPastTheWelcome(bool& upgrade) {
        QObject context;
        WhenUp<dialogs::WelcomeWindow>(context, [&](dialogs::WelcomeWindow& welcome) {
            upgrade = welcome.findChild<QPushButton*>("cmdReset")->isVisible();
            QTest::keyClick(&welcome, Qt::Key_Return);
        });
        return Open();
    }

    std::unique_ptr<testing::TestSession> session = std::make_unique<testing::TestSession>();
    ScriptedMessages messages;
    std::unique_ptr<frmProps> window;
};

TEST_F(FrmPropsTest, OpeningWithoutSettingsStoresFactorySetZero) {
    frmProps& w = Open();
    EXPECT_EQ(Stored("General", "AnimationType"), "0");
    EXPECT_EQ(Stored("Universe", "Universe_Stars"), w.UniText(0).value());
    EXPECT_EQ(Get<QListWidget>("lstUniGalaxy")->count(), 50);
    EXPECT_EQ(Get<QComboBox>("cboUniProfile")->count(), 52);
    EXPECT_EQ(Get<QListWidget>("lstCompGalaxy")->count(), 16);
    EXPECT_EQ(w.windowTitle(), "Galaxy Properties");
    EXPECT_TRUE(Get<QWidget>("fraAni", 1)->isVisibleTo(&w));
    EXPECT_FALSE(Get<QWidget>("fraAni", 0)->isVisibleTo(&w));
    EXPECT_TRUE(messages.shown.empty());
}

// Without the marker, any one other value the program stores makes the store the user's: a later
// opening fills in only the galaxy types and composites it lacks and writes no factory value over
// it (here an advanced value the advanced settings window stored before a Cancel).
TEST_F(FrmPropsTest, OpeningWithoutTheMarkerKeepsALoneAdvancedValue) {
    session->registry.RegWriteString("Advanced", "Adv_FontSize", "33");
    Open();
    EXPECT_EQ(Stored("Advanced", "Adv_FontSize"), "33");
    EXPECT_EQ(Stored("Universe\\Galaxy1", "_UniGalName"), session->factory.FactoryGalaxyNames[0][1]);
}

// The Help menu's home page says so when the page cannot be opened (no browser offscreen).
TEST_F(FrmPropsTest, HomePageThatCannotBeOpenedIsReported) {
    frmProps& w = Open();
    messages.shown.clear();
    w.mnuHelpArray_Click(5);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].starts_with("The Web Page could not be reached.\n\nURL:  "));
}

TEST_F(FrmPropsTest, FirstOpeningRecordsItselfAndAsksTheWelcomeWindow) {
    session->store = platform::MemoryStore();
    int welcomed = 0;
    session->ui.openers.showWelcomeAndReset = [&](UiSession&, PropertiesView&, bool) { ++welcomed; };
    Open();
    EXPECT_EQ(welcomed, 1);
    EXPECT_EQ(Stored("General", "ResetSettings"), "1");
    // Nothing else is stored before Accept.
    EXPECT_EQ(Stored("General", "AnimationType"), "<none>");
    window.reset();
    Open();
    EXPECT_EQ(welcomed, 1);
}

TEST_F(FrmPropsTest, FirstOpeningWithoutWelcomeShowsFactorySettingsUnsaved) {
    session->store = platform::MemoryStore();
    frmProps& w = Open();
    EXPECT_EQ(Stored("General", "AnimationType"), "<none>");
    EXPECT_EQ(w.UniText(0).value(), "5000");
    EXPECT_EQ(Get<QListWidget>("lstUniGalaxy")->count(), 50);
}

TEST_F(FrmPropsTest, AStoreThatCannotBeWrittenOpensWithDefaultsAndSaysSoOnce) {
    session->store = platform::MemoryStore();
    session->store.setReadOnly(true);
    int welcomed = 0;
    session->ui.openers.showWelcomeAndReset = [&](UiSession&, PropertiesView&, bool) { ++welcomed; };
    frmProps& w = Open();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(welcomed, 0);
    EXPECT_EQ(w.UniText(0).value(), "5000");
    EXPECT_EQ(Get<QListWidget>("lstUniGalaxy")->count(), 50);
}

// A store that holds a user's values is never overwritten with the factory set: one that reads but
// cannot be written is shown as it is, saying only that it cannot be saved; one without the marker
// that settings exist keeps what it holds and has only what is missing filled in.
TEST_F(FrmPropsTest, AUsersValuesAreShownAndKeptWhateverTheMarkerOrTheStoreSays) {
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only, first opening" : "no marker, later opening");
        session->store = platform::MemoryStore();
        session->registry.RegWriteString("Universe", "Universe_Stars", "1234");
        session->registry.RegWriteString("Universe\\Galaxy0", "_UniGalName", "Mine");
        if (readOnly) {
            session->registry.RegWriteString("General", "AnimationType", "0");
            session->store.setReadOnly(true);
        } else {
            session->registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
        }
        messages.shown.clear();
        frmProps& w = Open();
        EXPECT_EQ(w.UniText(0).value(), "1234");
        EXPECT_EQ(Get<QListWidget>("lstUniGalaxy")->item(0)->text().left(4), "Mine");
        EXPECT_EQ(Stored("Universe", "Universe_Stars"), "1234");
        EXPECT_EQ(Stored("Universe\\Galaxy0", "_UniGalName"), "Mine");
        if (readOnly) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_NE(messages.shown[0].find("cannot be saved"), std::string::npos) << messages.shown[0];
            EXPECT_EQ(messages.shown[0].find("factory"), std::string::npos) << messages.shown[0];
        } else {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(Stored("Universe\\Galaxy1", "_UniGalName"), session->factory.FactoryGalaxyNames[0][1]);
        }
        window.reset();
    }
}

// A store that holds a user's values but lost its "General" rows (the marker and the welcome's
// record with them, as a salvage may leave it) opens as the user's: the welcome offers the upgrade,
// and Enter there, then Accept, keep every value and write the marker back.
TEST_F(FrmPropsTest, FirstOpeningOverValuesWithoutTheMarkerKeepsThemAll) {
    session->store = platform::MemoryStore();
    session->ui.openers = DefaultWindowOpeners();
    auto mine = std::make_unique<settings::SettingsTables>();
    settings::LoadFactorySet(*mine, session->factory, 1);
    mine->GalaxyTypes[3].UniGalName = "My own galaxy";
    ASSERT_TRUE(settings::SaveAllGalaxyTypes(session->registry, *mine));
    ASSERT_TRUE(settings::SaveAllComposites(session->registry, *mine));
    session->registry.RegWriteString("Universe", "Universe_Stars", "1234");
    session->registry.RegWriteString("Advanced", "Adv_TimeDelay", "15");
    const auto before = session->store.values(1);

    bool upgrade = false;
    const auto welcome = [] {
        return dynamic_cast<dialogs::WelcomeWindow*>(QApplication::activeModalWidget());
    };
    QObject context;
    testing::When(
        &context, [&] { return welcome() != nullptr; },
        [&] {
            ASSERT_NE(welcome(), nullptr);
            upgrade = welcome()->findChild<QPushButton*>("cmdReset")->isVisible();
            QTest::keyClick(welcome(), Qt::Key_Return);
        },
        "the welcome window");
    frmProps& w = Open();
    w.cmdAccept_Click();
    ASSERT_TRUE(w.Accepted());

    EXPECT_TRUE(upgrade);
    ExpectEveryValueKept(before);
    EXPECT_EQ(Stored("General", "AnimationType"), "0");
}

// What the saver's factory step stored before the window was ever opened (the galaxy types and
// composites of factory set 0) is no user's settings, nor is a window's place beside them: the
// welcome shows the installation page and the window factory set 0, which Accept stores. Any value
// of the user's beside them makes the store the user's: the upgrade page, and every value kept
// through Close and Accept.
TEST_F(FrmPropsTest, TheSaversFactoryValuesAloneAreANewUsersStore) {
    const struct {
        const char* what;
        const char* section;  // a value beside the factory step's, if any
        const char* name;
        const char* text;
        bool usersValue;
    } cases[] = {
        {"the factory step's values alone", "", "", "", false},
        // The program window keeps its place before it opens this window at a key.
        {"and the program window's own place", "General", "WindowState", "2", false},
        {"and one universe value", "Universe", "Universe_Stars", "1234", true},
        {"and a galaxy type's own name", "Universe\\Galaxy0", "_UniGalName", "Mine", true},
        {"and another window's place", "General\\Levels", "WindowSize", "00500006000700008000", false},
    };
    auto factory0 = std::make_unique<settings::SettingsTables>();
    settings::LoadFactorySet(*factory0, session->factory, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session->store = platform::MemoryStore();
        session->ui.openers = DefaultWindowOpeners();
        settings::testing::RunFactoryStep(session->registry, session->factory);
        const bool usersValue = c.usersValue;
        if (*c.name != '\0') session->registry.RegWriteString(c.section, c.name, c.text);
        const auto before = session->store.values(1);

        bool upgrade = false;
        frmProps& w = OpenPastTheWelcome(upgrade);
        EXPECT_EQ(upgrade, usersValue);
        if (!usersValue) {
            settings::testing::ExpectSameTables(*factory0, session->tables);
            EXPECT_EQ(w.UniText(0).value(), "5000");
        }
        w.cmdAccept_Click();
        ASSERT_TRUE(w.Accepted());
        EXPECT_EQ(Stored("General", "AnimationType"), "0");
        // The factory set's advanced values were held for Accept.
        EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), usersValue ? "<none>" : "40");
        if (usersValue) ExpectEveryValueKept(before);
        window.reset();
    }
}

// A new user who opened the window, pressed OK on the welcome and then Cancel has stored the
// welcome's record and the window's place, none of them settings: machine-wide settings put in
// place since are copied at the next start, and without them the next opening stores factory set 0
// (its advanced values too), which its Accept keeps. A value of the user's stored before makes the
// store the user's from the first: the upgrade page, no copy, every value kept.
TEST_F(FrmPropsTest, AWelcomeLeftWithCancelLeavesANewUsersStore) {
    // What a later opening of a new user's store stores.
    Open();
    const auto factorySet = session->store.values(1);
    window.reset();
    ASSERT_NE(Stored("Universe", "Universe_C_Ramp"), "750") << "factory set 0 and the table default agree";

    const struct {
        const char* what;
        const char* section;  // the user's value, if any
        const char* name;
        const char* text;
    } users[] = {
        {"a new user", "", "", ""},
        {"a universe value of the user's", "Universe", "Universe_Stars", "1234"},
        {"a galaxy type the user renamed", "Universe\\Galaxy0", "_UniGalName", "Mine"},
    };
    const auto key = [](const char* section) { return settings::SettingsKey(settings::kAppKey, section); };
    for (const auto& u : users) {
        for (const bool machineWide : {false, true}) {
            SCOPED_TRACE(std::string(u.what) + (machineWide ? ", machine-wide settings" : ""));
            const bool usersValue = *u.name != '\0';
            session->store = platform::MemoryStore();
            session->ui.openers = DefaultWindowOpeners();
            if (usersValue) session->registry.RegWriteString(u.section, u.name, u.text);
            const auto before = session->store.values(1);

            bool upgrade = false;
            OpenPastTheWelcome(upgrade).cmdDismiss_Click();
            window.reset();
            EXPECT_EQ(upgrade, usersValue);
            ASSERT_NE(Stored("General\\Main", "WindowSize"), "<none>");

            if (machineWide) {
                session->store.seed(0, key("General"), "AnimationType", "0");
                session->store.seed(0, key("Universe"), "Universe_Galaxy", "250");
            }
            const bool copies = machineWide && !usersValue;
            EXPECT_EQ(
                settings::MigrateSettingsToCurrentUser(session->registry, session->tables, session->factory),
                copies ? settings::MigrationResult::Copied : settings::MigrationResult::NotNeeded);
            frmProps& w = Open();
            if (!usersValue && !machineWide) ExpectEveryValueKept(factorySet);
            w.cmdAccept_Click();
            ASSERT_TRUE(w.Accepted());
            EXPECT_EQ(Stored("General", "AnimationType"), "0");
            EXPECT_EQ(Stored("Universe", "Universe_Galaxy") == "250", copies);
            if (usersValue) ExpectEveryValueKept(before);
            if (!usersValue && !machineWide) ExpectEveryValueKept(factorySet);
            window.reset();
        }
    }
}

// A store another program holds for writing still reads: the window shows the user's values as
// they are stored and says only that they cannot be saved now. One that cannot even be read (the
// other program shuts readers out too) reads as empty, and the window says that it shows the
// factory settings and why.
TEST_F(FrmPropsTest, AStoreAnotherProgramHoldsIsShownAsItIsUnlessItCannotBeRead) {
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "held for writing" : "held, readers shut out");
        session->store = platform::MemoryStore();
        if (readable) {
            session->registry.RegWriteString("Universe", "Universe_Stars", "1234");
            session->registry.RegWriteString("Universe\\Galaxy0", "_UniGalName", "Mine");
            session->registry.RegWriteString("General", "AnimationType", "0");
        }
        session->store.setReadOnly(true, platform::StoreFailure::InUse);
        messages.shown.clear();
        frmProps& w = Open();
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& said = messages.shown[0];
        EXPECT_NE(said.find("in use by another program"), std::string::npos) << said;
        if (readable) {
            EXPECT_EQ(w.UniText(0).value(), "1234");
            EXPECT_EQ(Get<QListWidget>("lstUniGalaxy")->item(0)->text().left(4), "Mine");
            EXPECT_NE(said.find("cannot be saved"), std::string::npos) << said;
            EXPECT_EQ(said.find("could not be read"), std::string::npos) << said;
            EXPECT_EQ(said.find("factory"), std::string::npos) << said;
        } else {
            EXPECT_EQ(w.UniText(0).value(), "5000");
            EXPECT_NE(said.find("could not be read"), std::string::npos) << said;
            EXPECT_NE(said.find("The window shows the factory settings"), std::string::npos) << said;
        }
        window.reset();
    }
}

// The factory settings a window shows because another program shut it out of the store are never
// saved over the user's own: not while the file is held, nor once it is free, when Accept leaves
// every byte as it was and sends the user back to their own settings. A new user's store, empty
// still when the file is free, takes them.
TEST_F(FrmPropsTest, FactorySettingsShownInPlaceOfAnUnreadStoreNeverReplaceTheUsersOwn) {
    for (const bool usersOwn : {true, false}) {
        SCOPED_TRACE(usersOwn ? "the user's settings" : "a new user's empty store");
        test::TempFolder temp;
        const std::filesystem::path file = temp / "settings.db";
        const auto bytes = [&] {
            return test::FileBytes(file) + "|" + test::FileBytes(temp / "settings.db-wal");
        };
        if (usersOwn) {
            platform::SqliteStore store({file, {}});
            session->registry = settings::Registry(store);
            session->registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
            Open();  // a later opening stores the factory settings
            session->registry.RegWriteString("Universe", "Universe_Stars", "1234");
            window.reset();
        }
        test::LockHolder holder(file, true);
        ASSERT_TRUE(holder.holding());
        platform::SqliteStore store({file, {}});
        session->registry = settings::Registry(store, &messages);
        messages.shown.clear();
        frmProps& w = Open();
        EXPECT_EQ(w.UniText(0).value(), "5000");

        w.cmdAccept_Click();
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_FALSE(w.Accepted());
        for (const std::string& said : messages.shown) {
            EXPECT_NE(said.find("open the window again"), std::string::npos) << said;
            EXPECT_EQ(said.find("try the save again"), std::string::npos) << said;
        }

        holder.release();
        const test::StoredRows rows = test::StoredRowsOf(file);
        const std::string before = bytes();
        messages.shown.clear();
        w.cmdAccept_Click();
        if (usersOwn) {
            EXPECT_FALSE(w.Accepted());
            EXPECT_TRUE(bytes() == before) << "the store's files changed";
            EXPECT_EQ(test::StoredRowsOf(file), rows);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_NE(messages.shown[0].find("nothing was saved"), std::string::npos) << messages.shown[0];
            EXPECT_NE(messages.shown[0].find("open the window again"), std::string::npos)
                << messages.shown[0];
            EXPECT_EQ(Open().UniText(0).value(), "1234");
        } else {
            EXPECT_TRUE(w.Accepted());
            EXPECT_EQ(Stored("General", "AnimationType"), "0");
            EXPECT_EQ(Stored("Universe", "Universe_Stars"), "5000");
        }
        window.reset();
        session->registry = settings::Registry(session->store);
    }
}

// Once the store reads again, the rows such a window wrote itself meanwhile (Advanced Settings'
// placement as it closes, its values on OK) are not settings it failed to read: Accept saves the
// factory settings with the window's edits. A value another program stored meanwhile still keeps
// them from the store: a universe value, or the advanced value the window stored, with another
// text. Another program's text in a window's place is no setting and refuses nothing.
TEST_F(FrmPropsTest, RowsTheUnreadWindowWroteItselfDoNotRefuseItsAccept) {
    const struct {
        const char* what;
        bool advancedOk;           // Advanced Settings left with OK and a value changed, else Cancel
        const char* otherSection;  // what another program stores meanwhile, if anything
        const char* otherName;
        const char* otherText;
        bool refused;
    } cases[] = {
        {"Advanced Settings cancelled", false, "", "", "", false},
        {"Advanced Settings' OK", true, "", "", "", false},
        {"another program's universe value", false, "Universe", "Universe_Stars", "1234", true},
        {"another program's text in the same placement row", false, "General\\Advanced", "WindowSize",
         "00100002000300004000", false},
        {"another program's text in the advanced value stored", true, "Advanced", "Adv_TimeDelay", "66",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool others = *c.otherName != '\0';
        test::TempFolder temp;
        const std::filesystem::path file = temp / "settings.db";
        test::LockHolder holder(file, true);
        ASSERT_TRUE(holder.holding());
        platform::SqliteStore store({file, {}});
        session->registry = settings::Registry(store, &messages);
        session->ui.openers.showAdvancedSettings = dialogs::ShowAdvancedSettings;
        frmProps& w = Open();
        holder.release();

        QObject context;
        WhenUp<dialogs::AdvancedSettingsDialog>(context, [&](dialogs::AdvancedSettingsDialog& advanced) {
            if (c.advancedOk) {
                advanced.form().get<shell::forms::TextBox>("txtAdv", 0)->setText("55");
                advanced.cmdOK_Click();
            } else {
                advanced.reject();
            }
        });
        w.mnuEditArray_Click(kEditAdvancedSettings);
        ASSERT_NE(Stored("General\\Advanced", "WindowSize"), "<none>");
        if (others) {
            platform::SqliteStore other({file, {}});
            ASSERT_TRUE(settings::Registry(other).RegWriteString(c.otherSection, c.otherName, c.otherText));
        }
        messages.shown.clear();
        w.cmdAccept_Click();
        EXPECT_EQ(w.Accepted(), !c.refused);
        if (others) {
            EXPECT_EQ(Stored(c.otherSection, c.otherName), c.otherText);
        }
        if (c.refused) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_NE(messages.shown[0].find("nothing was saved"), std::string::npos) << messages.shown[0];
            EXPECT_EQ(Stored("General", "AnimationType"), "<none>");
        } else {
            for (const std::string& said : messages.shown) ADD_FAILURE() << said;
            EXPECT_EQ(Stored("General", "AnimationType"), "0");
            EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), c.advancedOk ? "55" : "40");
        }
        window.reset();
        session->registry = settings::Registry(session->store);
    }
}

// Accept in a window that could not read the store decides under the write lock of its own save:
// the user's settings another program stores before that lock is had (while the save waits for
// it) are kept whole, nothing is written, and the user is sent back to them; the other program's
// lock back by then refuses the save as one that still cannot be read. A new user's store takes
// the save.
TEST_F(FrmPropsTest, AnUnreadWindowsAcceptDecidesUnderItsSavesOwnLock) {
    const struct {
        const char* what;
        bool usersSettings;  // another program stores them right before the save's batch
        bool lockBack;       // another program's lock shuts readers out again then
        const char* told;    // what the refusal says, or nothing when the save is made
    } cases[] = {
        {"a new user's store", false, false, nullptr},
        {"the user's settings stored before the batch", true, false, "can be read again"},
        {"the other program's lock back before the batch", false, true, "still in use"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings::testing::ContendedStore contended;
        session->registry = settings::Registry(contended, &messages);
        contended.shutOut = true;
        frmProps& w = Open();
        ASSERT_EQ(w.UniText(0).value(), "5000");
        contended.shutOut = false;
        contended.onBatch = [&] {
            if (c.usersSettings) {
                contended.seed(1, settings::SettingsKey(settings::kAppKey, "General"), "AnimationType", "0");
                contended.seed(1, settings::SettingsKey(settings::kAppKey, "Universe"), "Universe_Stars",
                               "4321");
            }
            contended.shutOut = c.lockBack;
        };
        messages.shown.clear();
        w.cmdAccept_Click();
        contended.shutOut = false;

        EXPECT_EQ(w.Accepted(), c.told == nullptr);
        if (c.told) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_NE(messages.shown[0].find(c.told), std::string::npos) << messages.shown[0];
            EXPECT_NE(messages.shown[0].find("nothing was saved"), std::string::npos) << messages.shown[0];
            EXPECT_EQ(contended.valueCount(1), c.usersSettings ? 2u : 0u);
            EXPECT_EQ(Stored("Universe", "Universe_Stars"), c.usersSettings ? "4321" : "<none>");
        } else {
            for (const std::string& said : messages.shown) ADD_FAILURE() << said;
            EXPECT_EQ(Stored("General", "AnimationType"), "0");
            EXPECT_EQ(Stored("Universe", "Universe_Stars"), "5000");
        }
        window.reset();
        session->registry = settings::Registry(session->store);
    }
}

// A later opening stores factory set 0 only over a store that, read again under the save's own
// write lock, holds none of the user's settings: settings another program's lock kept from the
// window's first read, or that another program stored after it, are shown as they are and never
// written over. A new user's store that the lock kept from the first read still gets the set. A
// first opening whose first read the lock kept out reads again for the welcome's page.
TEST_F(FrmPropsTest, OpeningsDecideFromAReadThatSucceededAndSaveUnderTheirOwnLock) {
    const struct {
        const char* what;
        bool firstOpening;         // the welcome's record not stored yet
        bool usersOwn;             // the user's settings stored before the opening
        bool shutOutUntilRecord;   // another program's lock shuts every read out until the window
                                   // reads the welcome's record
        bool storedBeforeTheSave;  // another program stores the user's settings before the save
    } cases[] = {
        {"the user's, kept from the first read", false, true, true, false},
        {"stored by another program before the save", false, false, false, true},
        {"a new user's, kept from the first read", false, false, true, false},
        {"the user's at a first opening, kept from the first read", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings::testing::ContendedStore contended;
        session->registry = settings::Registry(contended);
        const auto usersSettings = [&] {
            contended.seed(1, settings::SettingsKey(settings::kAppKey, "General"), "AnimationType", "0");
            contended.seed(1, settings::SettingsKey(settings::kAppKey, "Universe"), "Universe_Stars", "1234");
        };
        if (!c.firstOpening)
            contended.seed(1, settings::SettingsKey(settings::kAppKey, "General"), "ResetSettings", "1");
        if (c.usersOwn) usersSettings();
        contended.shutOut = c.shutOutUntilRecord;
        contended.onRead = [&](std::string_view name) {
            if (name == "ResetSettings") contended.shutOut = false;
        };
        if (c.storedBeforeTheSave) contended.onBatch = usersSettings;
        std::optional<bool> welcomedTheUsers;
        session->ui.openers.showWelcomeAndReset = [&](UiSession&, PropertiesView&, bool usersSettings) {
            welcomedTheUsers = usersSettings;
        };

        frmProps& w = Open();
        const bool users = c.usersOwn || c.storedBeforeTheSave;
        EXPECT_EQ(welcomedTheUsers, c.firstOpening ? std::optional(users) : std::nullopt);
        if (!c.firstOpening) {
            EXPECT_EQ(w.UniText(0).value(), users ? "1234" : "5000");
        }
        EXPECT_EQ(Stored("Universe", "Universe_Stars"), users ? "1234" : "5000");
        EXPECT_EQ(Stored("General", "AnimationType"), "0");
        if (users) {
            // The welcome's record and the user's two values: nothing else written.
            EXPECT_EQ(contended.valueCount(1), 3u);
        }
        window.reset();
        session->registry = settings::Registry(session->store);
    }
}

TEST_F(FrmPropsTest, AcceptStoresTheEditsClampedAndCloses) {
    frmProps& w = Open();
    w.show();
    w.activateWindow();  // so that a box the focus leaves hears of it
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Typed: boxes 44 and 12 are left, each for the next; the focus stays in box 0.
    const auto type = [&](int box, const char* text) {
        Uni(box)->setFocus();
        Uni(box)->selectAll();
        QTest::keyClicks(Uni(box), text);
    };
    w.SetUniExtrasIndex(1);
    type(44, "99999");
    w.SetUniExtrasIndex(0);
    type(12, "0.1");
    type(0, "40000");
    session->registry.RegWriteString("Advanced", "Adv_TimeDelay", "77");
    w.cmdAccept_Click();
    // The advanced values are the advanced window's: Accept leaves them alone.
    EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), "77");
    EXPECT_TRUE(w.Accepted());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Stored("Universe", "Universe_Stars"), "30000");
    EXPECT_EQ(Stored("Universe", "Universe_AmMaxExt"), "9999");
    EXPECT_EQ(Stored("Universe", "Universe_Persist"), "0.25");

    // The next opening shows what was stored, the profile entry after the galaxy types included.
    Get<QComboBox>("cboUniProfile")->setCurrentIndex(51);
    w.cmdAccept_Click();
    Open();
    EXPECT_EQ(Get<QComboBox>("cboUniProfile")->currentIndex(), 51);
    EXPECT_EQ(Uni(0)->text(), "30000");
}

// A stored number outside its box's range stays as it was stored through an untouched Accept or
// template save; the box shows it clamped when it is longer than the box (1500 is no 150). Only the
// box that holds the focus is brought into range, as leaving it would.
TEST_F(FrmPropsTest, OutOfRangeNumbersAreKeptUnlessTheirBoxIsLeft) {
    Open();  // a first opening stores the factory settings
    struct Row {
        int box;
        const char* name;
        const char* stored;
        const char* shown;
    };
    const Row rows[] = {
        {0, "Universe_Stars", "5", "5"},           {1, "Universe_Galaxy", "1000", "999"},
        {2, "Universe_STrail", "150", "99"},       {10, "Universe_Expand", "123456", "99999"},
        {11, "Universe_ESteps", "0", "0"},         {12, "Universe_Persist", "0.1", "0.1"},
        {14, "Universe_Damping", "1.5", "1.5"},    {16, "Universe_HW_Start", "1500", "999"},
        {17, "Universe_HW_End", "-20", "-20"},     {18, "Universe_Recycle", "5000", "999"},
        {20, "Universe_NewFreq", "10000", "9999"}, {21, "Universe_NewPctStEx", "150", "150"},
        {30, "Universe_GSteps", "0", "0"},         {31, "Universe_GPCtrl", "0", "0"},
        {32, "Universe_GCCtrl", "1000", "999"},    {33, "Universe_DstCen", "1000000", "999999"},
        {34, "Universe_C_Ramp", "5000", "999"},    {40, "Universe_AmStar", "4000", "4000"},
        {41, "Universe_AmPers", "0.2", "0.2"},     {42, "Universe_AmCAge", "12.5", "12.5"},
        {43, "Universe_AmFrames", "1000", "999"},  {44, "Universe_AmMaxExt", "0", "0"},
        {50, "Universe_GravForce", "-5", "-5"},    {51, "Universe_GravFrame", "0", "0"},
    };
    for (const Row& r : rows) session->registry.RegWriteString("Universe", r.name, r.stored);
    const test::TempFolder folder;
    session->templateState.TemplatePath = folder.File("mine.orv");
    const auto expectKept = [&](const auto& saved, const std::map<int, std::string>& clamped) {
        for (const Row& r : rows)
            EXPECT_EQ(saved(r.name), clamped.contains(r.box) ? clamped.at(r.box) : r.stored) << r.name;
    };

    frmProps& w = Open();
    w.show();
    Uni(16)->setFocus();  // where the focus is when the window becomes active
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const Row& r : rows) EXPECT_EQ(Uni(r.box)->text(), r.shown) << r.name;
    w.mnuFileArray_Click(kFileSaveTemplate);
    const std::string file = test::FileBytes(session->templateState.TemplatePath);
    expectKept(
        [&](const char* name) {
            const std::string key = std::string("\n") + name + "=";
            const auto at = file.find(key);
            if (at == std::string::npos) return std::string("<none>");
            return file.substr(at + key.size(), file.find('\r', at) - at - key.size());
        },
        {});  // the box with the focus was never edited: it keeps its number too
    const auto stored = [&](const char* name) { return Stored("Universe", name); };

    w.SetUniExtrasIndex(4);  // the gravity page
    Uni(50)->setFocus();
    QTest::keyClick(Uni(50), Qt::Key_Return);
    ASSERT_TRUE(w.Accepted());
    // Box 16 was left for box 50 on the way; box 50 has the focus, untouched.
    expectKept(stored, {{16, "999"}});

    frmProps& again = Open();
    again.show();
    Uni(0)->setFocus();
    again.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    Uni(0)->selectAll();
    QTest::keyClicks(Uni(0), "3");
    QTest::keyClick(Uni(0), Qt::Key_Return);
    ASSERT_TRUE(again.Accepted());
    expectKept(stored, {{16, "999"}, {0, "10"}});  // the edited box with the focus is clamped
}

// What the user types into a box is what is saved, whichever way the box is left: typing lets the
// number the box stood for go, even typing back the text it showed. A box left untouched keeps it,
// also when the focus rests in it as the window is accepted; only leaving it brings a number out
// of range into range.
TEST_F(FrmPropsTest, TypingOverAHeldNumberSavesWhatWasTypedHoweverTheBoxIsLeft) {
    Open();  // a first opening stores the factory settings
    enum class Leave { Enter, Tab, ClickAccept };
    struct Held {
        int box;
        const char* name;
        const char* stored;
        const char* shown;  // clamped out of range, or shortened
        const char* other;
        const char* leftUntouched;  // saved once the focus has left the box untouched
    };
    const Held held[] = {
        {settings::UniBox("Universe_Expand"), "Universe_Expand", "123456", "99999", "5000", "99999"},
        {settings::UniBox("Universe_Persist"), "Universe_Persist", "0.98765479", "0.987654", "0.5",
         "0.98765479"}};
    for (const Held& h : held) {
        for (const Leave leave : {Leave::Enter, Leave::Tab, Leave::ClickAccept}) {
            for (const char* typed : {h.shown, h.other, static_cast<const char*>(nullptr)}) {
                SCOPED_TRACE(std::string(h.name) + ", left by " +
                             (leave == Leave::Enter ? "Enter"
                              : leave == Leave::Tab ? "Tab"
                                                    : "a click on Accept") +
                             ", typed " + (typed ? typed : "nothing"));
                session->registry.RegWriteString("Universe", h.name, h.stored);
                frmProps& w = Open();
                w.show();
                shell::forms::TextBox* box = Uni(h.box);
                box->setFocus();
                w.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                ASSERT_EQ(box->text(), h.shown);
                if (typed) {
                    box->selectAll();
                    QTest::keyClicks(box, typed);
                }
                switch (leave) {
                    case Leave::Enter:
                        QTest::keyClick(box, Qt::Key_Return);
                        break;
                    case Leave::Tab:
                        QTest::keyClick(box, Qt::Key_Tab);
                        w.cmdAccept_Click();
                        break;
                    case Leave::ClickAccept:
                        QTest::mouseClick(Get<QPushButton>("cmdAccept"), Qt::LeftButton);
                        break;
                }
                ASSERT_TRUE(w.Accepted());
                EXPECT_EQ(Stored("Universe", h.name), typed                   ? typed
                                                      : leave == Leave::Enter ? h.stored
                                                                              : h.leftUntouched);
            }
        }
    }
}

// A stored number the page shows shortened or rounded (the boxes of decimals take 8 characters, a
// whole box shows a whole number) is written back as it was stored by an untouched Accept, also in
// the forms other programs write; one the user edits is stored as typed.
TEST_F(FrmPropsTest, AnUntouchedAcceptWritesStoredNumbersBackAsTheyWere) {
    Open();  // a first opening stores the factory settings
    const std::pair<const char*, const char*> stored[] = {
        {"Universe_Persist", "0.98765479"},  {"Universe_Damping", "0.123456789"},
        {"Universe_AmPers", "0.2500000001"}, {"Universe_AmCAge", "9.99999999"},
        {"Universe_Expand", "2500.5"},       {"Universe_Stars", "1e3"},
        {"Universe_Galaxy", " 50"},          {"Universe_DstCen", "4000.00"},
    };
    // Seeded, not written: the store's writer would trim the blank another program may leave.
    for (const auto& [name, value] : stored)
        session->store.seed(1, settings::SettingsKey(settings::kAppKey, "Universe"), name, value);
    frmProps& w = Open();
    w.show();
    EXPECT_EQ(Uni(12)->text(), "0.987654");  // shortened on screen only
    EXPECT_EQ(Uni(0)->text(), "1000");
    for (int box : {12, 14, 0}) {  // passing through a box is no edit
        Uni(box)->setFocus();
        QTest::keyClick(Uni(box), Qt::Key_Tab);
    }
    w.cmdAccept_Click();
    ASSERT_TRUE(w.Accepted());
    for (const auto& [name, value] : stored) EXPECT_EQ(Stored("Universe", name), value) << name;

    frmProps& again = Open();
    again.show();
    Uni(14)->setFocus();
    Uni(14)->selectAll();
    QTest::keyClicks(Uni(14), "0.5");
    again.cmdAccept_Click();
    EXPECT_EQ(Stored("Universe", "Universe_Damping"), "0.5");
    EXPECT_EQ(Stored("Universe", "Universe_Persist"), "0.98765479");
}

// Every window opened on a user's store and left with OK or Accept untouched leaves the store as it
// was, row by row (the windows' own placement and the template folder aside): values at the edges
// of their kinds, in the forms other programs write them, and a template saved from the store and
// opened again.
TEST_F(FrmPropsTest, UntouchedWindowsLeaveTheStoreAsItWas) {
    session->ui.openers = DefaultWindowOpeners();
    session->ui.openers.showWelcomeAndReset = nullptr;
    Open();  // a first opening stores the factory settings
    window.reset();
    const std::string universe = settings::SettingsKey(settings::kAppKey, "Universe");
    for (const auto& [name, value] : {std::pair{"Universe_Persist", "0.98765479"},
                                      {"Universe_Damping", "0.000012345"},
                                      {"Universe_AmCAge", "9.99999999"},
                                      {"Universe_Stars", "1e3"},
                                      {"Universe_Galaxy", " 50"},
                                      {"Universe_GS_Idx", "3 17 66"},
                                      {"Universe_Tour", "2"},
                                      {"Universe_GVisit", "-1"}})
        session->store.seed(1, universe, name, value);
    // Switches as other programs write them, and the randomization's two fields out of their range
    // with the randomization off, so that they are never focused. The advanced settings' OK clamps
    // its first four fields as they show them, which writes the factory focal length 1.0 as 1.
    const std::string advanced = settings::SettingsKey(settings::kAppKey, settings::kAdvancedSection);
    for (const auto& [name, value] : {std::pair{"FocalLength", "1"},
                                      {"Adv_WinResize", "2"},
                                      {"Adv_MouseMove", "-1"},
                                      {"Adv_Randomize", "0"},
                                      {"Adv_RandomMag", "500"},
                                      {"Adv_RandomExp", "1e3"}})
        session->store.seed(1, advanced, name, value);
    session->store.seed(1, universe + "\\Galaxy2", "_UniGalName", "Nebula \xf0\x9f\x8c\x8c \xce\xa9");
    session->store.seed(1, universe + "\\Galaxy2", "Galaxy_GHW_Ratio", "0.0001");
    session->store.seed(1, universe + "\\CompGal1", "_CompGalName", "Twin \xf0\x9f\x8c\x9f [pair]");
    const test::TempFolder folder;
    const std::string saved = folder.File("mine.orv");
    session->registry.RegWriteString("Template", "Path_Dir", folder.path().string());

    // Presses the modal window's OK once it shows, after typing a file name where it asks for one.
    const auto okWhenShown = [](std::string fileName = {}) {
        QTimer::singleShot(0, [fileName] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            if (!fileName.empty())
                modal->findChild<shell::forms::TextBox*>("txtFile")->setText(
                    QString::fromStdString(fileName));
            for (auto* button : modal->findChildren<QPushButton*>())
                if (button->text() == "OK") return button->click();
            ADD_FAILURE() << "no OK in " << modal->windowTitle().toStdString();
        });
    };
    // The first type of a style, or of a name.
    const auto typeWhere = [this](const std::function<bool(const settings::GalaxyType&)>& is) {
        for (int i = 0; i < settings::kUserGalaxyTypes; ++i)
            if (is(session->tables.GalaxyTypes[static_cast<std::size_t>(i)])) return i;
        ADD_FAILURE() << "no such type";
        return 0;
    };
    const int levelsType =
        typeWhere([](const auto& t) { return t.GalStyle == settings::kStyleStandard && t.StdLevDRad >= 1; });
    // Its fifth point has no weight.
    const int ifsType = typeWhere([](const auto& t) { return t.UniGalName == "UD-IFS:  Twisted Branches"; });
    const int moleculeType = typeWhere([](const auto& t) { return t.GalStyle == settings::kStyleMolecule; });
    const auto editor = [&](int type, const char* button) {
        return [&, type, button] {
            Get<QListWidget>("lstUniGalaxy")->setCurrentRow(type);
            window->cmdGalProps_Click();
            okWhenShown();
            Get<QPushButton>(button)->click();
            window->cmdAccept_Click();  // back to the universe page
        };
    };
    const std::pair<const char*, std::function<void()>> windows[] = {
        {"properties window", [] {}},
        {"levels editor", editor(levelsType, "cmdGalLevels")},
        {"attractor-point editor", editor(ifsType, "cmdIFS_Chem")},
        {"molecule editor", editor(moleculeType, "cmdIFS_Chem")},
        {"advanced settings",
         [&] {
             okWhenShown();
             window->mnuEditArray_Click(kEditAdvancedSettings);
         }},
        {"template saved and opened",
         [&] {
             okWhenShown(saved);
             window->mnuFileArray_Click(kFileSaveTemplateAs);
             okWhenShown(saved);
             window->mnuFileArray_Click(kFileOpenTemplate);
         }},
    };
    const auto rows = [this] {
        auto values = session->store.values(1);
        std::erase_if(values, [](const auto& row) {
            const std::string& key = std::get<0>(row.first);
            return key.find("\\general\\") != std::string::npos || key.ends_with("\\template");
        });
        return values;
    };
    for (const auto& [name, steps] : windows) {
        SCOPED_TRACE(name);
        const auto before = rows();
        frmProps& w = Open();
        w.show();
        steps();
        w.cmdAccept_Click();
        ASSERT_TRUE(w.Accepted());
        for (const auto& [at, value] : rows()) {
            const auto was = before.find(at);
            EXPECT_TRUE(was != before.end() && was->second == value)
                << std::get<0>(at) << " " << std::get<1>(at) << ": " << value << " was "
                << (was == before.end() ? "missing" : was->second);
        }
        EXPECT_EQ(rows().size(), before.size());
        window.reset();
    }
}

TEST_F(FrmPropsTest, CancelCloseBoxAndExitLeaveTheStoreAsItWas) {
    Open();
    const std::string stars = Stored("Universe", "Universe_Stars");
    const std::string name = Stored("Universe\\Galaxy0", "_UniGalName");
    for (int way = 0; way < 3; ++way) {
        window.reset();
        frmProps& w = Open();
        w.show();
        Uni(0)->setText("777");
        Get<shell::forms::TextBox>("txtUniGalName")->setText("Changed");
        w.cmdGalCommit_Click();
        session->ctx.Flags.EffectAbortFlag = false;
        if (way == 0) w.cmdDismiss_Click();
        if (way == 1) w.close();
        if (way == 2) w.mnuFileArray_Click(5);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.Accepted());
        EXPECT_EQ(Stored("Universe", "Universe_Stars"), stars) << way;
        EXPECT_EQ(Stored("Universe\\Galaxy0", "_UniGalName"), name) << way;
        // Only Exit ends the program. With no preview running nothing is asked to stop (a close
        // under a preview stops it: tests/ui/window_runs_test.cpp).
        EXPECT_FALSE(session->ctx.Flags.EffectAbortFlag) << way;
        EXPECT_EQ(session->ctx.Flags.QuitFlag, way == 2);
    }
    EXPECT_NE(Stored("General\\Main", "WindowSize"), "<none>");
}

// Enter accepts and Esc cancels from inside a box; in galaxy-props mode both return to the
// universe page.
// Every box of the window with a length limit, the name boxes among them, takes a character
// beyond the 16-bit range (two UTF-16 units) at its limit whole or refuses it, typed or pasted:
// none ever holds half of one.
TEST_F(FrmPropsTest, EveryLimitedBoxTakesACharacterWholeOrNotAtAll) {
    using shell::forms::TextBox;
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    frmProps& w = Open();
    w.show();
    int limited = 0;
    for (TextBox* box : w.findChildren<TextBox*>()) {
        if (box->maxLength() >= 32767 || box->isReadOnly()) continue;
        ++limited;
        const QString name = box->objectName();
        SCOPED_TRACE(name.toStdString());
        const QString nearlyFull(box->maxLength() - 1, u'1');
        for (const bool pasted : {true, false}) {
            box->setText(nearlyFull);
            box->end(false);
            if (pasted) {
                QApplication::clipboard()->setText(emoji.repeated(2));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, emoji);
                QApplication::sendEvent(box, &press);
            }
            // A box that takes text (the galaxy name, shown and enabled at the opening) takes the
            // character whole in its last place; any other box takes it whole or refuses it.
            if (name == "txtUniGalName")
                EXPECT_EQ(box->text(), nearlyFull + emoji) << (pasted ? "pasted" : "typed");
            else
                EXPECT_TRUE(box->text() == nearlyFull || box->text() == nearlyFull + emoji)
                    << (pasted ? "pasted" : "typed") << ": " << box->text().size() << " units";
        }
    }
    EXPECT_GT(limited, 2);
}

TEST_F(FrmPropsTest, EnterAcceptsAndEscCancelsFromTheKeyboard) {
    const std::string stars = StarsAfterAnOpening();
    frmProps& w = Open();
    w.show();
    Uni(0)->setText("2222");
    QTest::keyClick(Uni(0), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Stored("Universe", "Universe_Stars"), stars);

    frmProps& again = Open();
    again.show();
    Get<QListWidget>("lstUniGalaxy")->setCurrentRow(2);
    again.cmdGalProps_Click();
    EXPECT_TRUE(again.GalaxyPropsMode());
    EXPECT_FALSE(Get<QPushButton>("cmdDismiss")->isEnabled());
    EXPECT_EQ(Get<QPushButton>("cmdAccept")->text(), "&Return to Universe Settings");
    EXPECT_EQ(Get<QGroupBox>("fraAni", 0)->title(),
              QString::fromStdString("Galaxy:  " + session->tables.GalaxyTypes[2].UniGalName));
    EXPECT_TRUE(Get<QGroupBox>("fraAni", 0)->isVisibleTo(&again));
    EXPECT_FALSE(Get<QGroupBox>("fraAni", 1)->isVisibleTo(&again));
    QTest::keyClick(Get<QListWidget>("lstUniGalaxy"), Qt::Key_Escape);
    EXPECT_FALSE(again.GalaxyPropsMode());
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(Get<QGroupBox>("fraAni", 0)->title(), "Galaxy Properties");
    Uni(0)->setText("2222");
    QTest::keyClick(Uni(0), Qt::Key_Return);
    EXPECT_TRUE(again.Accepted());
    EXPECT_EQ(Stored("Universe", "Universe_Stars"), "2222");
}

TEST_F(FrmPropsTest, AcceptOnAReadOnlyStoreKeepsTheWindowAndItsEdits) {
    frmProps& w = Open();
    w.show();
    Uni(0)->setText("1234");
    session->store.setReadOnly(true);
    w.cmdAccept_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Accepted());
    EXPECT_EQ(w.UniText(0).value(), "1234");
    session->store.setReadOnly(false);
    w.cmdAccept_Click();
    EXPECT_EQ(Stored("Universe", "Universe_Stars"), "1234");
}

TEST_F(FrmPropsTest, GalaxyCommitReadsBackAndRenamesTheProfileList) {
    frmProps& w = Open();
    auto* list = Get<QListWidget>("lstUniGalaxy");
    list->setCurrentRow(3);
    auto* name = Get<shell::forms::TextBox>("txtUniGalName");
    auto* pct = Get<shell::forms::TextBox>("txtUniGalPct");
    name->setText("  [Spiral=], Arm  ");  // as pasted
    EXPECT_EQ(name->text(), "  Spiral Arm  ");
    pct->setText("");
    w.cmdGalCommit_Click();
    EXPECT_EQ(session->tables.GalaxyTypes[3].UniGalName, "Spiral Arm");
    EXPECT_EQ(session->tables.GalaxyTypes[3].UniGalPct, 0);
    list->setCurrentRow(0);
    list->setCurrentRow(3);
    EXPECT_EQ(name->text(), "Spiral Arm");
    EXPECT_EQ(pct->text(), "0");
    EXPECT_EQ(Get<QComboBox>("cboUniProfile")->itemText(3), "Spiral Arm");

    Get<shell::forms::TextBox>("txtResetGalPct")->setText("150");
    w.cmdResetGalPct_Click();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(session->tables.GalaxyTypes[static_cast<std::size_t>(i)].UniGalPct, 150);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(pct->text(), "150");
    Get<shell::forms::TextBox>("txtResetGalPct")->setText(" ");
    w.cmdResetGalPct_Click();
    EXPECT_EQ(messages.shown.back(), "Please enter a value for the Reset percent.");
}

// A name that is empty once refused characters and blanks are left out is refused as Reset %
// refuses an empty box: a message, the focus back in the box, and nothing committed.
TEST_F(FrmPropsTest, AGalaxyNameOfNothingButRefusedCharactersIsRefused) {
    frmProps& w = Open();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* list = Get<QListWidget>("lstUniGalaxy");
    auto* name = Get<shell::forms::TextBox>("txtUniGalName");
    list->setCurrentRow(3);
    const std::string entry = list->item(3)->text().toStdString();
    const settings::GalaxyType before = session->tables.GalaxyTypes[3];
    for (const char* typed : {"", "   ", "[],=", " [ = ] , "}) {
        SCOPED_TRACE(typed);
        messages.shown.clear();
        name->setText(typed);
        Get<shell::forms::TextBox>("txtUniGalPct")->setText("77");
        w.cmdGalCommit_Click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], "Please enter a Galaxy Name.");
        EXPECT_TRUE(name->hasFocus());
        EXPECT_EQ(session->tables.GalaxyTypes[3].UniGalName, before.UniGalName);
        EXPECT_EQ(session->tables.GalaxyTypes[3].UniGalPct, before.UniGalPct);
        EXPECT_EQ(list->item(3)->text().toStdString(), entry);
    }
    name->setText(" [x] ");
    messages.shown.clear();
    w.cmdGalCommit_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(session->tables.GalaxyTypes[3].UniGalName, "x");
}

TEST_F(FrmPropsTest, ThemesAreClampedAndClearTheCompositeSelection) {
    frmProps& w = Open();
    w.SetUniExtrasIndex(3);
    Get<QListWidget>("lstCompGalaxy")->setCurrentRow(2);
    EXPECT_FALSE(Get<shell::forms::TextBox>("txtCompGalName")->text().isEmpty());
    w.SetUniThemeIndex(4);
    EXPECT_EQ(w.UniText(11).value(), "1");
    EXPECT_EQ(Get<QListWidget>("lstCompGalaxy")->currentRow(), -1);
    EXPECT_TRUE(Get<shell::forms::TextBox>("txtCompGalName")->text().isEmpty());
    w.SetUniThemeIndex(8);
    EXPECT_EQ(w.UniText(50).value(), "125000");
    // "< NONE >" changes nothing.
    Uni(0)->setText("4321");
    w.SetUniThemeIndex(0);
    EXPECT_EQ(w.UniText(0).value(), "4321");
}

TEST_F(FrmPropsTest, TourCheckBoxesSwitchTheirControls) {
    frmProps& w = Open();
    // Each box's own state, which its label shares: the tour's steps and control points follow the
    // tour, the camera's ramping the tour and the rotation, the distance from the centre neither.
    const auto own = [this](int box) {
        QWidget* text = Uni(box);
        QWidget* label = Get<QWidget>("lblUni", box);
        const bool on = text->isEnabledTo(text->parentWidget());
        EXPECT_EQ(label->isEnabledTo(label->parentWidget()), on) << box;
        return on;
    };
    struct Step {
        settings::UniverseCheckBox check;
        int value;
        bool tourBoxes, ramp;
    };
    for (const Step& step : {Step{settings::UniverseCheckBox::chkRotCamera, 1, true, true},
                             Step{settings::UniverseCheckBox::chkUniTour, 0, false, false},
                             Step{settings::UniverseCheckBox::chkUniTour, 1, true, true},
                             Step{settings::UniverseCheckBox::chkRotCamera, 0, true, false}}) {
        w.SetCheckValue(step.check, step.value);
        for (const int box : {30, 31, 32}) EXPECT_EQ(own(box), step.tourBoxes) << box;
        EXPECT_EQ(own(34), step.ramp);
        EXPECT_TRUE(own(33));
    }

    w.SetCheckValue(settings::UniverseCheckBox::chkUniTour, 0);
    EXPECT_FALSE(Uni(30)->isEnabledTo(Get<QWidget>("fraUniTour")));
    EXPECT_FALSE(Get<QComboBox>("cboTourGalaxies")->isEnabledTo(Get<QWidget>("fraTripScript")));
    w.SetCheckValue(settings::UniverseCheckBox::chkUniTour, 1);
    EXPECT_TRUE(Uni(30)->isEnabledTo(Get<QWidget>("fraUniTour")));
    w.SetCheckValue(settings::UniverseCheckBox::chkVisitSeq, 1);
    EXPECT_FALSE(Get<QComboBox>("cboTourGalaxies")->isEnabledTo(Get<QWidget>("fraTripScript")));
    EXPECT_FALSE(Get<QGroupBox>("fraTripScript")->isEnabledTo(Get<QWidget>("fraUniTour")));
    w.SetTourGalaxiesText("1 2 x3");
    EXPECT_EQ(w.TourGalaxiesText().value(), "1 2 3");
}

// The universe page's two pictures follow their controls: the hue bar its two boxes, the profile
// picture the chosen type's curve, blank for a style without one and for the cycling entries.
TEST_F(FrmPropsTest, HueBarAndProfilePictureFollowTheirControls) {
    Open();
    const auto pixels = [this](std::string_view name) {
        const QImage& image = Get<PagePicture>(name)->image();
        std::vector<QRgb> row;
        for (int x = 0; x < image.width(); ++x) row.push_back(image.pixel(x, image.height() / 2));
        return row;
    };
    Uni(16)->setText("0");
    Uni(17)->setText("0");
    const auto flat = pixels("picColUni");
    Uni(16)->setText("300");
    Uni(17)->setText("200");
    EXPECT_NE(pixels("picColUni"), flat);
    Get<shell::forms::Spinner>("spnUni", 16)->setValue(0);
    Get<shell::forms::Spinner>("spnUni", 17)->setValue(0);
    EXPECT_EQ(pixels("picColUni"), flat);

    const auto drawn = [this] {
        const QImage& image = Get<PagePicture>("picUniProfile")->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
        return false;
    };
    const auto& types = session->tables.GalaxyTypes;
    const auto firstOfStyle = [&types](int style) {
        for (int i = 0; i < 50; ++i)
            if (types[static_cast<std::size_t>(i)].GalStyle == style) return i;
        return -1;
    };
    auto* profiles = Get<QComboBox>("cboUniProfile");
    ASSERT_GE(firstOfStyle(0), 0);
    ASSERT_GE(firstOfStyle(4), 0);
    profiles->setCurrentIndex(firstOfStyle(0));
    EXPECT_TRUE(drawn());
    profiles->setCurrentIndex(firstOfStyle(4));
    EXPECT_FALSE(drawn());
    profiles->setCurrentIndex(firstOfStyle(0));
    profiles->setCurrentIndex(50);
    EXPECT_FALSE(drawn());
}

// The galaxy page keeps its small dialog font however often the user enters and leaves it; in
// galaxy-props mode only its caption turns bold (and blue), not the controls on it.
TEST_F(FrmPropsTest, GalaxyPageKeepsItsFontAcrossGalaxyPropsModes) {
    frmProps& w = Open();
    w.show();
    auto* page = Get<QWidget>("fraAni", 0);
    auto* label = Get<QWidget>("lblGalaxy", 96);
    const QFont pageFont = page->font();
    const QFont labelFont = label->font();
    QFont boldCaption = pageFont;
    boldCaption.setBold(true);
    for (int round = 0; round < 2; ++round) {
        w.SetGalaxyPropsMode(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->font(), boldCaption) << round;
        EXPECT_EQ(label->font(), labelFont) << round;
        w.SetGalaxyPropsMode(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->font(), pageFont) << round;
    }
}

TEST_F(FrmPropsTest, CompositeCommitKeepsAnUnnamedCompositeUnnamed) {
    frmProps& w = Open();
    session->tables.Composites[4].CompGalName.clear();
    w.SetUniExtrasIndex(0);
    w.SetUniExtrasIndex(3);
    auto* list = Get<QListWidget>("lstCompGalaxy");
    list->setCurrentRow(4);
    EXPECT_EQ(Get<shell::forms::TextBox>("txtCompGalName")->text(), "< Galaxy Composite 5 >");
    auto* major = Get<QComboBox>("cboCompMajor");
    auto* minors = Get<QListWidget>("lstCompMinor");
    major->setCurrentIndex(7);
    minors->clearSelection();
    minors->item(7)->setSelected(true);
    minors->item(9)->setSelected(true);
    Get<shell::forms::TextBox>("txtCompGalPct")->setText("12345");  // cut to 4 characters
    w.cmdCompCommit_Click();
    const settings::CompositeGalaxy& c = session->tables.Composites[4];
    EXPECT_EQ(c.CompGalName, "");
    EXPECT_EQ(c.CompGalPct, 1234);
    EXPECT_EQ(c.CompGalCount, 2);
    EXPECT_EQ(c.CompGalType[0], 7);
    EXPECT_EQ(c.CompGalType[1], 9);
    EXPECT_EQ(list->item(4)->text().left(22), "< Galaxy Composite 5 >");

    major->setCurrentIndex(-1);
    w.cmdCompCommit_Click();
    EXPECT_EQ(messages.shown.back(), "Please select a Major Galaxy Type.");
    Get<shell::forms::TextBox>("txtResetCompPct")->setText("40");
    w.cmdResetCompPct_Click();
    for (const auto& comp : session->tables.Composites) EXPECT_EQ(comp.CompGalPct, 40);
    EXPECT_EQ(list->currentRow(), 0);
}

// The name and percentage boxes of both lists keep the bounds of the values they hold: names of
// up to 30 characters, percentages 0 to 9999 by spinner, arrow key and Reset %.
TEST_F(FrmPropsTest, NameAndPercentBoxesKeepTheirValuesBounds) {
    frmProps& w = Open();
    for (const char* name : {"txtUniGalName", "txtCompGalName"})
        EXPECT_EQ(Get<shell::forms::TextBox>(name)->maxLength(), 30) << name;
    for (const auto& [box, spinner] :
         {std::pair{"txtUniGalPct", "spnUniGalPct"}, std::pair{"txtCompGalPct", "spnCompGalPct"}}) {
        auto* text = Get<shell::forms::TextBox>(box);
        EXPECT_EQ(Get<shell::forms::Spinner>(spinner)->min(), 0) << spinner;
        EXPECT_EQ(Get<shell::forms::Spinner>(spinner)->max(), 9999) << spinner;
        text->setText("9998");
        QTest::keyClick(text, Qt::Key_Up);
        QTest::keyClick(text, Qt::Key_Up);
        EXPECT_EQ(text->text(), "9999") << box;
        text->setText("1");
        QTest::keyClick(text, Qt::Key_Down);
        QTest::keyClick(text, Qt::Key_Down);
        EXPECT_EQ(text->text(), "0") << box;
    }
    Get<shell::forms::TextBox>("txtResetGalPct")->setText("9999");
    w.cmdResetGalPct_Click();
    EXPECT_EQ(session->tables.GalaxyTypes[7].UniGalPct, 9999);
    w.SetUniExtrasIndex(3);
    Get<shell::forms::TextBox>("txtResetCompPct")->setText("9999");
    w.cmdResetCompPct_Click();
    EXPECT_EQ(session->tables.Composites[7].CompGalPct, 9999);
}

// A focused button takes Enter itself; Enter anywhere else presses the default button, Accept,
// which says that it is the default.
TEST_F(FrmPropsTest, EnterPressesTheFocusedButtonElseTheDefaultButton) {
    const std::string stars = StarsAfterAnOpening();
    frmProps& w = Open();
    w.show();
    auto* accept = Get<QPushButton>("cmdAccept");
    EXPECT_TRUE(accept->isDefault());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(accept)->state().defaultButton);

    auto* list = Get<QListWidget>("lstUniGalaxy");
    list->setCurrentRow(3);
    Get<shell::forms::TextBox>("txtUniGalPct")->setText("77");
    QTest::keyClick(Get<QPushButton>("cmdGalCommit"), Qt::Key_Return);
    EXPECT_EQ(session->tables.GalaxyTypes[3].UniGalPct, 77);
    QTest::keyClick(Get<QPushButton>("cmdGalProps"), Qt::Key_Enter);
    EXPECT_TRUE(w.GalaxyPropsMode());
    QTest::keyClick(Get<QComboBox>("cboGalStyle"), Qt::Key_Return);  // Enter in a list returns
    EXPECT_FALSE(w.GalaxyPropsMode());
    EXPECT_TRUE(w.isVisible());

    Uni(0)->setText("1234");
    QTest::keyClick(Get<QPushButton>("cmdDismiss"), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Accepted());
    EXPECT_EQ(Stored("Universe", "Universe_Stars"), stars);

    frmProps& again = Open();
    again.show();
    Uni(0)->setText("1234");
    QTest::keyClick(Get<QListWidget>("lstUniGalaxy"), Qt::Key_Return);
    EXPECT_TRUE(again.Accepted());
    EXPECT_EQ(Stored("Universe", "Universe_Stars"), "1234");
}

// "Return to Universe Settings" and Accept are drawn in one place: the second click of a double
// click on Return arrives on Accept, and is ignored. A click after the double-click time accepts.
TEST_F(FrmPropsTest, ASecondClickWithinTheDoubleClickTimeOfAModeChangeIsIgnored) {
    const std::string stars = StarsAfterAnOpening();
    frmProps& w = Open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    Get<QListWidget>("lstUniGalaxy")->setCurrentRow(2);
    Uni(0)->setText("1234");
    auto* accept = Get<QPushButton>("cmdAccept");
    QTest::mouseClick(Get<QPushButton>("cmdGalProps"), Qt::LeftButton);
    ASSERT_TRUE(w.GalaxyPropsMode());
    QTest::qWait(QApplication::doubleClickInterval() + 50);

    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_FALSE(w.GalaxyPropsMode());
    QTest::mouseClick(accept, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Accepted());
    EXPECT_EQ(Stored("Universe", "Universe_Stars"), stars);

    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(accept, Qt::LeftButton);
    EXPECT_TRUE(w.Accepted());
    EXPECT_EQ(Stored("Universe", "Universe_Stars"), "1234");
}

// However the galaxy-type page is left, its boxes are clamped before the type takes them.
TEST_F(FrmPropsTest, LeavingTheGalaxyPageClampsItsBoxes) {
    frmProps& w = Open();
    w.show();
    auto* radius = Get<shell::forms::TextBox>("txtGalaxy", 0);
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(radius, Qt::Key_Return); },
        [&] { QTest::keyClick(radius, Qt::Key_Escape); },
        [&] { w.cmdAccept_Click(); },
    };
    for (const auto& leave : ways) {
        Get<QListWidget>("lstUniGalaxy")->setCurrentRow(2);
        w.cmdGalProps_Click();
        radius->setText("99999");
        leave();
        EXPECT_FALSE(w.GalaxyPropsMode());
        EXPECT_EQ(session->tables.GalaxyTypes[2].Radius, 30000);
        w.cmdGalProps_Click();
        EXPECT_EQ(radius->text(), "30000");
        w.SetGalaxyPropsMode(false);
    }
}

// A refused character between the digits of the tour list keeps the indices apart.
TEST_F(FrmPropsTest, TourListKeepsTypedIndicesApart) {
    frmProps& w = Open();
    w.show();
    w.SetUniExtrasIndex(2);
    w.SetCheckValue(settings::UniverseCheckBox::chkUniTour, 1);
    w.SetCheckValue(settings::UniverseCheckBox::chkVisitSeq, 0);
    auto* tour = Get<QComboBox>("cboTourGalaxies");
    ASSERT_TRUE(tour->lineEdit()->isEnabled());
    for (const auto& [typed, shown] : {std::pair{"1,2;3", "1 2 3"}, std::pair{"4  5", "4  5"}}) {
        tour->clearEditText();
        QTest::keyClicks(tour->lineEdit(), typed);
        EXPECT_EQ(tour->currentText(), shown) << typed;
    }
}

// Every percentage of the galaxy and composite lists starts at the same column: the ink of
// percentages with the same first digit starts within a pixel.
TEST_F(FrmPropsTest, ListPercentagesStartInOneColumn) {
    frmProps& w = Open();
    w.show();
    w.SetUniExtrasIndex(3);
    QCoreApplication::processEvents();
    for (const char* name : {"lstUniGalaxy", "lstCompGalaxy"}) {
        auto* list = Get<QListWidget>(name);
        list->setCurrentRow(-1);
        list->clearSelection();
        const QImage image = list->viewport()->grab().toImage();
        const int from = 2400 / 15 - 8;
        std::map<QChar, std::pair<int, int>> starts;  // first digit -> first and last ink column
        for (int row = 0; row < list->count(); ++row) {
            const QRect rect = list->visualItemRect(list->item(row)) & image.rect();
            if (rect.height() < 8) continue;
            for (int x = from; x < rect.right(); ++x) {
                bool ink = false;
                for (int y = rect.top(); y <= rect.bottom() && !ink; ++y)
                    ink = qGray(image.pixel(x, y)) < 128;
                if (!ink) continue;
                const QChar digit = list->item(row)->text().right(4).trimmed().front();
                auto [it, added] = starts.try_emplace(digit, x, x);
                it->second = {std::min(it->second.first, x), std::max(it->second.second, x)};
                break;
            }
        }
        ASSERT_FALSE(starts.empty()) << name;
        for (const auto& [digit, span] : starts)
            EXPECT_LE(span.second - span.first, 1) << name << " " << digit.toLatin1();
    }
}

// With no placement stored the window opens at its designer size, centred on the screen: the
// minimum-size rule must not take the not yet laid out client area for a shrunken window.
// A name wider than the column is cut short ("...") before it: the percentage stands in its column
// as beside a short name, and the lists never scroll sideways.
TEST_F(FrmPropsTest, AWideNameIsElidedBeforeThePercentageColumn) {
    frmProps& w = Open();
    w.show();
    auto* list = Get<QListWidget>("lstUniGalaxy");
    const auto commit = [&](int row, const char* name) {
        list->setCurrentRow(row);
        Get<shell::forms::TextBox>("txtUniGalName")->setText(name);
        Get<shell::forms::TextBox>("txtUniGalPct")->setText("55");
        w.cmdGalCommit_Click();
    };
    commit(0, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    commit(1, "W");
    list->setCurrentRow(-1);
    list->clearSelection();
    list->scrollToTop();
    QCoreApplication::processEvents();
    for (const char* name : {"lstUniGalaxy", "lstCompGalaxy", "lstCompMinor"}) {
        auto* each = Get<QListWidget>(name);
        EXPECT_EQ(each->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
        EXPECT_EQ(each->horizontalScrollBar()->maximum(), 0) << name;
    }

    const QImage image = list->viewport()->grab().toImage();
    const QRect wide = list->visualItemRect(list->item(0));
    const QRect narrow = list->visualItemRect(list->item(1));
    const auto ink = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int percentInk = 0, differences = 0;
    for (int x = 2400 / 15; x < wide.right(); ++x)
        for (int dy = 0; dy < wide.height(); ++dy) {
            percentInk += ink(x, narrow.top() + dy);
            differences += ink(x, wide.top() + dy) != ink(x, narrow.top() + dy);
        }
    EXPECT_GT(percentInk, 0);
    EXPECT_EQ(differences, 0);
}

TEST_F(FrmPropsTest, FirstOpeningKeepsTheDesignerSizeCentred) {
    frmProps& w = Open();
    w.show();
    QCoreApplication::processEvents();
    // The designer's width, and the room the captions took where this system's face needs it.
    EXPECT_LE(w.width(), w.minimumWidth() + (9170 - 9045) / 15);
    EXPECT_GE(w.centralWidget()->width(), 9045 / 15);
    // Centred as laid out before it is shown: the menu bar's final height, which depends on the
    // fonts installed, may still move the centre by a few pixels.
    const QRect screen = w.screen()->geometry();
    EXPECT_NEAR(w.frameGeometry().center().x(), screen.center().x(), 12);
    EXPECT_NEAR(w.frameGeometry().center().y(), screen.center().y(), 12);
    EXPECT_TRUE(screen.contains(w.frameGeometry()))
        << w.frameGeometry().width() << "x" << w.frameGeometry().height();
}

// The composite list shows all its rows; a window made smaller than its minimum grows back.
TEST_F(FrmPropsTest, CompositeListRowsAndMinimumSize) {
    frmProps& w = Open();
    w.show();
    w.SetUniExtrasIndex(3);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Get<QListWidget>("lstCompGalaxy")->horizontalScrollBar()->isVisible());

    w.windowHandle()->resize(300, 200);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(w.centralWidget()->width(), 9045 / 15);
    EXPECT_GE(w.centralWidget()->height(), 6645 / 15);
}

// What a screen reader reads: every box, spinner, picture and frame has a name of its own (none
// borrowed from the frame around it), no name holds a line break, the galaxy list is named, and a
// spinner is reached through its box, not by Tab.
TEST_F(FrmPropsTest, ControlsHaveTheirOwnOneLineNames) {
    frmProps& w = Open();
    w.show();
    const auto check = [&](const char* where) {
        for (const shell::forms::Control& c : w.form().controls()) {
            QWidget* widget = c.widget();
            if (!widget || !widget->isVisibleTo(&w)) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            const QString name = a ? a->text(QAccessible::Name) : QString();
            EXPECT_FALSE(name.contains('\n')) << where << " " << c.name << "(" << c.index << ")";
            auto* spinner = qobject_cast<shell::forms::Spinner*>(widget);
            const bool picture = c.kind() == shell::forms::ControlKind::PictureBox;
            const bool frame = qobject_cast<QGroupBox*>(widget) != nullptr;
            if (!qobject_cast<shell::forms::TextBox*>(widget) && !spinner && !picture && !frame) continue;
            EXPECT_FALSE(name.isEmpty()) << where << " " << c.name << "(" << c.index << ")";
            for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
                if (auto* around = qobject_cast<QGroupBox*>(p)) {
                    EXPECT_NE(name, around->title()) << where << " " << c.name << "(" << c.index << ")";
                }
            }
            if (spinner) {
                EXPECT_FALSE(spinner->focusPolicy() & Qt::TabFocus) << c.name << "(" << c.index << ")";
                EXPECT_FALSE(spinner->bar().focusPolicy() & Qt::TabFocus) << c.name << "(" << c.index << ")";
            }
        }
    };
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(Get<QListWidget>("lstUniGalaxy"))->text(QAccessible::Name),
        "Galaxy Types");
    check("universe page");
    auto* style = Get<QComboBox>("cboGalStyle");
    for (int s = 0; s < style->count(); ++s) {
        session->tables.GalaxyTypes[2].GalStyle = static_cast<settings::Integer>(s);
        Get<QListWidget>("lstUniGalaxy")->setCurrentRow(2);
        w.SetGalaxyPropsMode(true);
        for (int extras = 0; extras < 3; ++extras) {
            Get<QComboBox>("cboGalaxExtras")->setCurrentIndex(extras);
            check(qPrintable(QStringLiteral("style %1 extras %2").arg(s).arg(extras)));
        }
        const auto nameOf = [&](int box) {
            return QAccessible::queryAccessibleInterface(Get<QWidget>("txtGalaxy", box))
                ->text(QAccessible::Name);
        };
        EXPECT_EQ(nameOf(0), s == 7 ? "Expansion" : "Radius");
        EXPECT_EQ(nameOf(1), "Rotation");
        w.SetGalaxyPropsMode(false);
    }
}

// Every caption of the window is drawn in the window's one font and shows whole, on the fonts of a
// fresh desktop (DejaVu Sans, wider than the faces the rectangles were drawn for): a caption that
// does not fit gets room from the layout or wraps, none is shrunk, none is cut.
TEST(FrmPropsLookTest, CaptionsShareTheWindowFontAndShowWhole) {
    testing::FreshDesktopFonts fonts;
    if (!fonts.Use()) GTEST_SKIP() << fonts.why();
    auto session = std::make_unique<testing::TestSession>();
    session->registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
    ScriptedMessages messages;
    frmProps w(session->ui, &messages);
    w.Load();
    w.show();
    const auto check = [&](const std::string& where) {
        testing::ExpectCaptionsWholeInTheWindowFont(w, where);
    };
    for (int extras = 0; extras < 5; ++extras) {
        w.SetUniExtrasIndex(extras);
        check("universe extras " + std::to_string(extras));
    }
    auto* style = w.form().get<QComboBox>("cboGalStyle");
    for (int s = 0; s < style->count(); ++s) {
        session->tables.GalaxyTypes[2].GalStyle = static_cast<settings::Integer>(s);
        w.form().get<QListWidget>("lstUniGalaxy")->setCurrentRow(2);
        w.SetGalaxyPropsMode(true);
        for (int extras = 0; extras < 3; ++extras) {
            w.form().get<QComboBox>("cboGalaxExtras")->setCurrentIndex(extras);
            check("style " + std::to_string(s) + " extras " + std::to_string(extras));
        }
        w.SetGalaxyPropsMode(false);
    }
}

// Opening reads the composites and fills their lists once; Reset % chooses the first entry once.
TEST_F(FrmPropsTest, CompositesFilledOnceAndResetChoosesOnce) {
    // An ordinary opening, on stored settings: the first opening stores the factory set.
    Open();
    window = std::make_unique<frmProps>(session->ui, &messages);
    auto* list = Get<QListWidget>("lstCompGalaxy");
    QSignalSpy fills(list->model(), &QAbstractItemModel::modelReset);
    window->Load();
    EXPECT_EQ(fills.count(), 1);

    for (const char* name : {"lstUniGalaxy", "lstCompGalaxy"}) {
        auto* shown = Get<QListWidget>(name);
        shown->setCurrentRow(3);
        QSignalSpy choices(shown, &QListWidget::currentRowChanged);
        const bool galaxies = std::string_view(name) == "lstUniGalaxy";
        Get<shell::forms::TextBox>(galaxies ? "txtResetGalPct" : "txtResetCompPct")->setText("40");
        galaxies ? window->cmdResetGalPct_Click() : window->cmdResetCompPct_Click();
        EXPECT_EQ(choices.count(), 1) << name;
        EXPECT_EQ(shown->currentRow(), 0) << name;
        EXPECT_EQ(Get<shell::forms::TextBox>(galaxies ? "txtUniGalPct" : "txtCompGalPct")->text(), "40");
        EXPECT_EQ(EntryPercent(shown->item(5)->text().toStdString()), "40") << name;
    }
}

class FactoryResetTest : public FrmPropsTest {
protected:
    void SetUp() override {
        FrmPropsTest::SetUp();
        old_ = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    }
    void TearDown() override { ::setenv("XDG_DATA_HOME", old_.c_str(), 1); }
    test::TempFolder folder;
    std::string old_;
};

TEST_F(FactoryResetTest, YesBacksUpIntoTheDataFolderThenResets) {
    frmProps& w = Open();
    session->templateState.TemplatePath = "/somewhere/mine.orv";
    Uni(0)->setText("1234");
    messages.answers = {MessageResult::Yes};
    w.mnuResetProps_Click(2);
    const auto backup = folder.path() / "orrivane" / "propsave.orv";
    EXPECT_NE(test::FileBytes(backup).find("Universe_Stars=1234"), std::string::npos);
    EXPECT_EQ(w.UniText(0).value(), "5000");
    EXPECT_EQ(session->templateState.TemplatePath, "/somewhere/mine.orv");
    EXPECT_FALSE(Get<QAction>("mnuResetProps", 2)->isChecked());
}

TEST_F(FactoryResetTest, AFailedBackupStopsTheReset) {
    test::WriteFileBytes(folder.path() / "orrivane", "a file where the folder should be");
    frmProps& w = Open();
    Uni(0)->setText("1234");
    messages.answers = {MessageResult::Yes};
    w.mnuResetProps_Click(0);
    EXPECT_EQ(w.UniText(0).value(), "1234");
    EXPECT_NE(messages.shown.back().find("have not been reset"), std::string::npos);
}

TEST_F(FactoryResetTest, NoResetsWithoutBackupAndCancelChangesNothing) {
    frmProps& w = Open();
    Uni(0)->setText("1234");
    messages.answers = {MessageResult::Cancel};
    w.mnuResetProps_Click(2);
    EXPECT_EQ(w.UniText(0).value(), "1234");
    // The earlier factory set brings its own variant of the first universe theme.
    messages.answers = {MessageResult::No};
    w.mnuResetProps_Click(0);
    EXPECT_EQ(w.UniText(0).value(), "2500");
    EXPECT_EQ(session->tables.GalaxyTypes[0].UniGalName, session->factory.FactoryGalaxyNames[1][0]);
    messages.answers = {MessageResult::No};
    w.mnuResetProps_Click(2);
    EXPECT_EQ(w.UniText(0).value(), "5000");
    EXPECT_EQ(Get<QComboBox>("cboUniProfile")->itemText(0),
              QString::fromStdString(session->factory.FactoryGalaxyNames[0][0]).left(30).trimmed());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "orrivane" / "propsave.orv"));
}

// A reset is one change with its advanced defaults: Cancel keeps the stored design and its
// advanced values together, Accept stores the factory set and its advanced defaults together.
TEST_F(FactoryResetTest, AResetWaitsForAcceptAdvancedDefaultsIncluded) {
    Open().cmdAccept_Click();  // settings of the user's own
    session->registry.RegWriteString("Advanced", "Adv_TimeDelay", "7");
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accept" : "cancel");
        frmProps& w = Open();
        messages.answers = {MessageResult::No};
        w.mnuResetProps_Click(2);
        EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), "7");
        accept ? w.cmdAccept_Click() : w.cmdDismiss_Click();
        EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"),
                  accept ? std::string(settings::AdvancedDefaults().at({"Advanced", "Adv_TimeDelay"})) : "7");
    }
}

// Growing the window lengthens the galaxy list and the preview and keeps the extras frames at
// the bottom; it never shrinks below its designed client size.
TEST_F(FrmPropsTest, ResizingStretchesTheListAndThePreview) {
    frmProps& w = Open();
    w.show();
    auto* list = Get<QListWidget>("lstUniGalaxy");
    auto* preview = Get<QWidget>("fraPreview");
    auto* extras = Get<QWidget>("fraUniProp", 2);
    auto* page = Get<QWidget>("fraAni", 1);
    const int listHeight = list->height();
    const int previewWidth = preview->width();
    w.resize(w.width() + 100, w.height() + 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->height(), listHeight + 80);
    EXPECT_EQ(preview->width(), previewWidth + 100);
    EXPECT_EQ(extras->y() + extras->height(), page->height() - 5);
    w.resize(100, 100);
    EXPECT_GE(w.centralWidget()->width(), 9045 / 15);
    EXPECT_GE(w.centralWidget()->height(), 6645 / 15);
}

TEST_F(FrmPropsTest, WindowPicturesOfTheUniversePage) {
    const char* folder = std::getenv("ORV_WRITE_WINDOW_IMAGES");
    if (!folder) GTEST_SKIP() << "ORV_WRITE_WINDOW_IMAGES names no folder";
    frmProps& w = Open();
    w.SetUniThemeIndex(2);
    w.show();
    for (int i = 0; i < 5; ++i) {
        w.SetUniExtrasIndex(i);
        if (i == 3) Get<QListWidget>("lstCompGalaxy")->setCurrentRow(1);
        QCoreApplication::processEvents();
        w.grab().save(QDir(folder).filePath(QString("properties-extras-%1.png").arg(i)));
    }
    w.resize(w.width() + 200, w.height() + 120);
    QCoreApplication::processEvents();
    w.grab().save(QDir(folder).filePath("properties-larger.png"));
}

}  // namespace
}  // namespace orv::ui::properties

namespace orv::ui::properties {
namespace {

// The window's own previews: the galaxy preview runs in picPreview from the unsaved records, and a
// close during it waits for the engine's loop, then closes without saving anything.
TEST_F(FrmPropsTest, CloseDuringAGalaxyPreviewWaitsForTheEngineAndWritesNothing) {
    frmProps& w = Open();
    w.show();
    const std::size_t stored = session->store.valueCount(settings::kHiveUser);
    Get<QListWidget>("lstUniGalaxy")->setCurrentRow(3);
    int frames = 0;
    bool closeRefusedWhileRunning = false;
    QTimer pump;
    QObject::connect(&pump, &QTimer::timeout, [&] {
        if (++frames == 20) {
            closeRefusedWhileRunning = !w.close() && w.isVisible() && w.Previews().Running();
        }
    });
    pump.start(5);
    Get<QPushButton>("cmdPreviewGal")->click();  // returns when the preview has ended
    pump.stop();
    EXPECT_TRUE(closeRefusedWhileRunning);
    EXPECT_FALSE(w.Previews().Running());
    // The deferred close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, ui::testing::kEventLimitMs));
    EXPECT_FALSE(w.Accepted());
    // Nothing but the window's placement ("WindowState" and "WindowSize") was written.
    EXPECT_EQ(session->store.valueCount(settings::kHiveUser), stored + 2);
    EXPECT_NE(Stored("General\\Main", "WindowSize"), "<none>");
}

}  // namespace
}  // namespace orv::ui::properties
