/*
 * Tests moving whole settings through template files. ExportTemplate writes the Advanced values
 * from the store, the universe page from the view and the galaxy-type and composite tables to
 * TemplatePath. ImportTemplate reads such a file back: page and tables go to the view and tables,
 * and only Advanced values go to the store. ApplyTemplateToRegistry writes a named file straight
 * into a store and remembers its path only on success. The tests also cover files that are
 * refused, stores that refuse writes, failed exports and Windows-1252 text becoming UTF-8.
 */
#include "settings/template_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "settings/factory_galaxy_types.h"
#include "settings/record_persistence.h"
#include "settings/text_encoding.h"
#include "settings/whole_settings.h"
#include "whole_settings_test_support.h"

namespace orv::settings {
namespace {

using test::FileBytes;
using test::TempFolder;
using test::WriteFileBytes;
using testing::ExpectSameTables;
using testing::FakeWholeSettingsView;
using testing::FillComposite;
using testing::FillDistinct;
using testing::PageState;
using testing::RecordingProgress;
using testing::Stored;
using testing::WithCrLf;

// Valid advanced values that differ from every default.
const std::map<std::string_view, std::string> kEditedAdvanced{
    {"Adv_TimeDelay", "25"},   {"FocalLength", "2.5"},  {"LockMessage", "Look [up]\r\n100%"},
    {"Adv_FontName", "Serif"}, {"Adv_FontSize", "33"},  {"Adv_FontHueV", "300"},
    {"Adv_WinResize", "1"},    {"Adv_MouseMove", "1"},  {"Adv_DispBackG", "1"},
    {"Adv_Randomize", "1"},    {"Adv_RandomMag", "50"}, {"Adv_RandomExp", "7"}};

class TemplateTransferTest : public ::testing::Test {
protected:
    platform::MemoryStore store;
    Registry registry{store};
    TemplateState tpl;
    TempFolder folder;
    std::unique_ptr<SettingsTables> tables = std::make_unique<SettingsTables>();
    FakeWholeSettingsView form;

    // Runs before each test, so any export or import that does not set its own path uses saved.orv
    // in that test's temporary folder.
    void SetUp() override { tpl.TemplatePath = folder.File("saved.orv"); }

    // ASSERT_TRUE inside a void helper only returns from this helper, so a failed write shows as a
    // failure but the calling test keeps running.
    void storeAdvanced(const std::map<std::string_view, std::string>& values) {
        for (const auto& [name, text] : values) ASSERT_TRUE(registry.RegWriteString("Advanced", name, text));
    }
    // A page whose every value is valid, none the default, each in the form its reader gives.
    static PageState editedPage() {
        // n counts text boxes only, so the first gets "7", or "7.25" when its reader is Single,
        // the second "14" or "14.25", and so on; every text differs from the others and from any
        // default.
        PageState page = PageState::AllControls();
        int n = 0;
        for (const UniverseValue& row : kUniverseValues)
            if (row.control == UniverseControl::TextBox)
                page.texts[row.index] =
                    std::to_string(++n * 7) + (row.reader == UniverseReader::Single ? ".25" : "");
        page.checks = {Integer{0}, Integer{1}, Integer{1}};
        page.tour = "5 17 66";
        page.profile = 12;
        return page;
    }
    // Galaxy type i is filled from seed + i and composite c from seed + c. The tests use seeds 0
    // and 500 so that the second fill gives tables unlike the first.
    void fillTables(SettingsTables& target, int seed) {
        for (int i = 0; i < kUserGalaxyTypes; ++i) FillDistinct(target.GalaxyTypes[i], seed + i);
        for (int c = 0; c < kCompositeCount; ++c) FillComposite(target.Composites[c], seed + c);
    }
};

TEST_F(TemplateTransferTest, AnImportRestoresEverythingAnExportSaved) {
    storeAdvanced(kEditedAdvanced);
    form.page = editedPage();
    fillTables(*tables, 0);
    RecordingProgress progress;
    ASSERT_TRUE(ExportTemplate(registry, tpl, *tables, form, &progress));
    // The export reports progress 66 times, the last right edge at 660; the import below must
    // report the same count.
    EXPECT_EQ(progress.rightEdges.size(), 66u);
    EXPECT_EQ(progress.rightEdges.back(), 660);
    const auto exported = std::make_unique<SettingsTables>(*tables);  // as the export validated them
    const std::string text = FileBytes(tpl.TemplatePath);
    // An export starts with CR LF and the Admin section, which carries the product name and
    // version.
    EXPECT_TRUE(text.starts_with("\r\n[Admin]\r\nProduct=Orrivane\r\nVersion=4.1a\r\n"))
        << text.substr(0, 60);
    // Adv_DispBackG is never written to a template. After the import it keeps the "0" stored in
    // between rather than the edited "1", as checked below.
    EXPECT_EQ(text.find("Adv_DispBackG"), std::string::npos);

    // Change every value, then import.
    storeAdvanced({{"Adv_TimeDelay", "90"},
                   {"FocalLength", "3"},
                   {"LockMessage", "other"},
                   {"Adv_FontName", "Mono"},
                   {"Adv_FontSize", "11"},
                   {"Adv_FontHueV", "1"},
                   {"Adv_WinResize", "0"},
                   {"Adv_MouseMove", "0"},
                   {"Adv_DispBackG", "0"},
                   {"Adv_Randomize", "0"},
                   {"Adv_RandomMag", "2"},
                   {"Adv_RandomExp", "3"}});
    // The page is reset to bare controls, so only the import can bring back the edited page
    // compared against below.
    form.page = PageState::AllControls();
    fillTables(*tables, 500);
    RecordingProgress importProgress;
    ASSERT_TRUE(ImportTemplate(registry, tpl, *tables, form, &importProgress));

    EXPECT_EQ(form.page, editedPage());
    ExpectSameTables(*exported, *tables);
    for (const auto& [name, value] : kEditedAdvanced)
        EXPECT_EQ(Stored(store, "Advanced", name), name == "Adv_DispBackG" ? "0" : value) << name;
    EXPECT_EQ(importProgress.rightEdges.size(), 66u);
    // The import refreshes the galaxy list once and fills the composite list once, each time with
    // false.
    EXPECT_EQ(form.galaxyListRefreshes, std::vector<bool>{false});
    EXPECT_EQ(form.compositeListFills, std::vector<bool>{false});
    EXPECT_TRUE(tpl.TemplateCache.empty());
    // Nothing but the advanced values reached the store.
    EXPECT_EQ(store.valueCount(1), kEditedAdvanced.size());
}

TEST_F(TemplateTransferTest, AnAppliedFactoryExportReloadsToTheSameTables) {
    // The factory galaxy set 0 is loaded and exported, then applied to a second, separate store.
    // This shows that an exported file alone is enough to rebuild the same tables.
    FactoryGalaxyTables factory;
    InitFactoryGalaxyTables(factory);
    LoadFactorySet(*tables, factory, 0);
    form.page = editedPage();
    ASSERT_TRUE(ExportTemplate(registry, tpl, *tables, form, nullptr));

    platform::MemoryStore userStore;
    Registry userRegistry(userStore);
    TemplateState startUp;
    auto applied = std::make_unique<SettingsTables>();
    ASSERT_TRUE(ApplyTemplateToRegistry(userRegistry, startUp, *applied, tpl.TemplatePath));
    // A successful apply remembers the applied file as the current template and leaves the cache
    // empty.
    EXPECT_EQ(startUp.TemplatePath, tpl.TemplatePath);
    EXPECT_TRUE(startUp.TemplateCache.empty());

    auto reloaded = std::make_unique<SettingsTables>();
    LoadAllGalaxyTypes(userRegistry, *reloaded, kHiveUser);
    LoadAllComposites(userRegistry, *reloaded, kHiveUser);
    ExpectSameTables(*tables, *reloaded);
    EXPECT_EQ(Stored(userStore, "General", "AnimationType"), "0");
    EXPECT_EQ(Stored(userStore, "Advanced", "Adv_TimeDelay"), "40");
    // An export has no Adv_DispBackG line, so applying it leaves that value unwritten.
    EXPECT_EQ(Stored(userStore, "Advanced", "Adv_DispBackG"), "<none>");

    FakeWholeSettingsView reopened;
    // Reading the universe page back out of the applied store gives the edited page. Apply
    // therefore stores page values in the form ReadUniverseFromRegistry reads.
    ReadUniverseFromRegistry(userRegistry, reopened);
    EXPECT_EQ(reopened.page, editedPage());
}

TEST_F(TemplateTransferTest, AFileThatIsNoTemplateChangesNothing) {
    // The failing sources are: a missing file, values with no section, a lower-case section and a
    // directory with a template's name.
    WriteFileBytes(folder.File("notes.orv"), "Universe_Stars=10\r\nnothing here\r\n");
    WriteFileBytes(folder.File("lower.orv"), "\r\n[general]\r\nAnimationType=0\r\n");
    std::filesystem::create_directory(folder.File("folder.orv"));
    storeAdvanced(kEditedAdvanced);
    fillTables(*tables, 0);
    const auto before = std::make_unique<SettingsTables>(*tables);

    for (const char* name : {"missing.orv", "notes.orv", "lower.orv", "folder.orv"}) {
        SCOPED_TRACE(name);
        const std::string file = folder.File(name);
        // Import reads from tpl.TemplatePath while apply takes the file as an argument.
        // TemplatePath is then set to another name so the test can see that a failed apply does
        // not replace it.
        tpl.TemplatePath = file;
        EXPECT_FALSE(ImportTemplate(registry, tpl, *tables, form, nullptr));
        tpl.TemplatePath = "current.orv";
        EXPECT_FALSE(ApplyTemplateToRegistry(registry, tpl, *tables, file));
        EXPECT_EQ(tpl.TemplatePath, "current.orv");
        EXPECT_TRUE(tpl.TemplateCache.empty());
    }
    ExpectSameTables(*before, *tables);
    EXPECT_EQ(form.page, PageState::AllControls());
    EXPECT_TRUE(form.galaxyListRefreshes.empty());
    // After all eight failures the store still holds exactly the Advanced values written before,
    // each with its edited text.
    EXPECT_EQ(store.valueCount(1), kEditedAdvanced.size());
    for (const auto& [name, value] : kEditedAdvanced) EXPECT_EQ(Stored(store, "Advanced", name), value);
}

// A template's advanced values are stored as the file has them, trimmed, whether it is applied at
// once or opened (and then accepted), so that an export and an import bring back the same texts;
// whoever reads them keeps each to its range and reads a switch by the one switch rule.
TEST_F(TemplateTransferTest, AdvancedValuesFromAFileAreStoredAsTheFileHasThem) {
    // The values are out of range or malformed and are stored as written, only trimmed, so " 500 "
    // becomes "500". AnimationType=zz still ends up as "0". The readers then keep each to its
    // range: 1e3 reads as 100, RandomMag 0 as 1, FocalLength 0 as 0.01, FontHue "abc" as 180, and
    // WinResize 2 and Randomize -1 both read as on.
    WriteFileBytes(tpl.TemplatePath,
                   WithCrLf("\n[General]\nAnimationType=zz\n\n[Advanced]\n"
                            "Adv_TimeDelay= 500 \nFocalLength=0\nAdv_FontSize=4000.00\nAdv_FontHueV=abc\n"
                            "Adv_WinResize=2\nAdv_MouseMove=2\nAdv_Randomize=-1\nAdv_RandomMag=0\n"
                            "Adv_RandomExp=1e3\n\n[Universe]\nUniverse_HW_End=400\n"));
    const std::pair<const char*, const char*> stored[] = {
        {"Adv_TimeDelay", "500"}, {"FocalLength", "0"},      {"Adv_FontSize", "4000.00"},
        {"Adv_FontHueV", "abc"},  {"Adv_WinResize", "2"},    {"Adv_MouseMove", "2"},
        {"Adv_Randomize", "-1"},  {"Adv_RandomMag", "0"},    {"Adv_RandomExp", "1e3"},
        {"LockMessage", ""},      {"Adv_FontName", "Arial"},  // missing: the default
    };
    const auto expectStored = [&](const char* how) {
        SCOPED_TRACE(how);
        for (const auto& [name, text] : stored) EXPECT_EQ(Stored(store, "Advanced", name), text) << name;
        EXPECT_EQ(Stored(store, "Advanced", "Adv_DispBackG"), "<none>");
        EXPECT_TRUE(ReadAdvancedSwitch(registry, advanced::kWinResize));
        EXPECT_TRUE(ReadAdvancedSwitch(registry, advanced::kRandomize));
        EXPECT_EQ(ReadAdvancedIntInRange(registry, advanced::kRandomExp), 100);
        EXPECT_EQ(ReadAdvancedIntInRange(registry, advanced::kRandomMag), 1);
        EXPECT_EQ(ReadAdvancedSingleInRange(registry, advanced::kFocalLength), 0.01f);
        EXPECT_EQ(ReadAdvancedInt(registry, advanced::kFontHue), 180);
    };
    ASSERT_TRUE(ApplyTemplateToRegistry(registry, tpl, *tables, tpl.TemplatePath));
    expectStored("applied");
    EXPECT_EQ(Stored(store, "General", "AnimationType"), "0");
    // Universe values go in as the file gives them, missing ones as their defaults.
    EXPECT_EQ(Stored(store, "Universe", "Universe_HW_End"), "400");
    EXPECT_EQ(Stored(store, "Universe", "Universe_HW_Start"), "165");

    // Emptying the store means only what the import writes is checked.
    store = platform::MemoryStore();
    ASSERT_TRUE(ImportTemplate(registry, tpl, *tables, form, nullptr));
    expectStored("opened");

    // Exported again, the same texts come back.
    tpl.TemplatePath = folder.File("again.orv");
    // The second export takes the Advanced texts from the store the import just wrote, so the same
    // unclamped texts must survive a second round.
    ASSERT_TRUE(ExportTemplate(registry, tpl, *tables, form, nullptr));
    store = platform::MemoryStore();
    ASSERT_TRUE(ImportTemplate(registry, tpl, *tables, form, nullptr));
    expectStored("exported and opened again");
}

// A template written on an older system, in Windows-1252 with CR LF: its letters reach the store
// as UTF-8, whether the template is applied at once or opened and accepted, and nothing else does.
TEST_F(TemplateTransferTest, AWindows1252TemplateStoresItsLettersAsUtf8) {
    // The file's letters are single Windows-1252 bytes, which are not valid UTF-8, so they have to
    // be converted before they are stored.
    WriteFileBytes(tpl.TemplatePath,
                   WithCrLf("\n[Advanced]\nLockMessage=Caf\xe9 cr\xe8me\n\n[Universe]\nUniverse_Stars=4000\n"
                            "\n[UniGal0]\n_UniGalName=Gal\xe1xia Ni\xf1o \x8cuvre\n"
                            "\n[CompGal2]\n_CompGalName=\x93Mix\x94 \x80 \x85\n"));
    const auto expectLetters = [this](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(Stored(store, "Advanced", "LockMessage"), "Café crème");
        EXPECT_EQ(Stored(store, "Universe\\Galaxy0", "_UniGalName"), "Galáxia Niño Œuvre");
        EXPECT_EQ(Stored(store, "Universe\\CompGal2", "_CompGalName"), "“Mix” € …");
        // Every value in the store, not only the three checked above, must be well-formed UTF-8.
        for (const auto& [at, value] : store.values(1))
            EXPECT_TRUE(IsValidUtf8(value)) << std::get<0>(at) << " " << std::get<1>(at);
    };
    ASSERT_TRUE(ApplyTemplateToRegistry(registry, tpl, *tables, tpl.TemplatePath));
    expectLetters("applied");

    store = platform::MemoryStore();
    form.page = PageState::AllControls();
    ASSERT_TRUE(ImportTemplate(registry, tpl, *tables, form, nullptr));
    // An import puts the galaxy name into the tables, not the store. SaveAllSettings is the step
    // that writes it, and only then are the letters checked in the store.
    EXPECT_EQ(tables->GalaxyTypes[0].UniGalName, "Galáxia Niño Œuvre");
    ASSERT_TRUE(SaveAllSettings(registry, *tables, form, {}));
    expectLetters("opened and accepted");
}

TEST_F(TemplateTransferTest, AnApplyTheStoreRefusesStoresNothing) {
    form.page = editedPage();
    ASSERT_TRUE(ExportTemplate(registry, tpl, *tables, form, nullptr));
    // This store refuses any write of a value named _CompGalName, which every export contains.
    testing::RefusingStore refusing;
    refusing.failName = "_CompGalName";
    Registry refusingRegistry(refusing);
    EXPECT_FALSE(ApplyTemplateToRegistry(refusingRegistry, tpl, *tables, tpl.TemplatePath));
    // The store is left empty rather than partly written up to the refused value.
    EXPECT_EQ(refusing.valueCount(1), 0u);
}

TEST_F(TemplateTransferTest, AFailedExportIsReportedAndKeepsTheOldFile) {
    WriteFileBytes(tpl.TemplatePath, "old content");
    const std::string saved = tpl.TemplatePath;
    std::filesystem::create_directory(folder.File("a folder"));
    // The targets are a path in a folder that does not exist, a path that is a directory, and an
    // empty path; each must fail without leaving the output open.
    for (const std::string& target :
         {folder.File("no such folder/x.orv"), folder.File("a folder"), std::string()}) {
        SCOPED_TRACE(target);
        tpl.TemplatePath = target;
        EXPECT_FALSE(ExportTemplate(registry, tpl, *tables, form, nullptr));
        EXPECT_FALSE(tpl.TemplateOutputOpen());
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("a folder")));
    // The earlier template file keeps its old bytes, since no failed export wrote over it.
    EXPECT_EQ(FileBytes(saved), "old content");

    // The records are validated all the same.
    tables->GalaxyTypes[4].Radius = 99999;
    tpl.TemplatePath.clear();
    EXPECT_FALSE(ExportTemplate(registry, tpl, *tables, form, nullptr));
    EXPECT_EQ(tables->GalaxyTypes[4].Radius, 30000);
}

TEST_F(TemplateTransferTest, APageWithoutControlsExportsNoUniverseSection) {
    // An empty PageState has no controls, so the export has no page to write and omits the
    // Universe section.
    form.page = PageState{};
    ASSERT_TRUE(ExportTemplate(registry, tpl, *tables, form, nullptr));
    EXPECT_EQ(FileBytes(tpl.TemplatePath).find("[Universe]"), std::string::npos);

    FakeWholeSettingsView importing;
    importing.page = editedPage();
    ASSERT_TRUE(ImportTemplate(registry, tpl, *tables, importing, nullptr));
    FakeWholeSettingsView defaults;
    ReadUniverseFromRegistry(registry, defaults);  // an empty "Universe" section: all defaults
    EXPECT_EQ(importing.page.checks, defaults.page.checks);
    // With no Universe section, the import sets the page to the same values an empty Universe
    // section reads as, replacing the edited page, for example profile 51 and "0.99" in text 12.
    EXPECT_EQ(importing.page.profile, 51);
    EXPECT_EQ(importing.page.texts[12], "0.99");
}

}  // namespace
}  // namespace orv::settings
