#include "settings/universe_values.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "whole_settings_test_support.h"

namespace orv::settings {
namespace {

using test::TempFolder;
using test::WriteFileBytes;
using testing::FakeWholeSettingsView;
using testing::PageState;
using testing::Stored;
using testing::WithCrLf;

class UniverseValuesTest : public ::testing::Test {
protected:
    platform::MemoryStore store;
    Registry registry{store};
    FakeWholeSettingsView form;
    TempFolder folder;
    TemplateState tpl;

    void seed(const char* name, const char* value) {
        store.seed(1, SettingsKey(kAppKey, "Universe"), name, value);
    }
    // Loads a template whose "Universe" section holds the given lines.
    void loadTemplate(const std::string& lines) {
        tpl.TemplatePath = folder.File("page.orv");
        WriteFileBytes(tpl.TemplatePath, WithCrLf("\n[General]\nAnimationType=0\n\n[Universe]\n" + lines));
    }
};

TEST_F(UniverseValuesTest, TheTableBindsEachControlOnce) {
    std::set<std::string_view> names;
    std::set<std::pair<UniverseControl, int>> controls;
    for (const UniverseValue& row : kUniverseValues) {
        names.insert(row.name);
        controls.insert({row.control, row.index});
    }
    EXPECT_EQ(names.size(), 29u);
    EXPECT_EQ(controls.size(), 29u);
    EXPECT_EQ(PageState::AllControls().texts.size(), 24u);
}

// The page's range is what a stored value is kept to. A stage that clamps beyond it would run with
// a value the page cannot show; a default or a caption beside it would mislead the user.
TEST_F(UniverseValuesTest, EachStageKeepsAValueInsideThePageRange) {
    struct Stage {
        const char* stage;
        bool applies;
        double lo, hi;
    };
    // The stages that plainly go beyond the page, each with its reason.
    const std::set<std::pair<std::string_view, std::string_view>> exceptions{
        // The preview passes a trail of up to 999 on; the run limits it to 99 and to 30000 \ stars.
        {"Universe_STrail", "preview"},
    };
    std::set<std::pair<std::string_view, std::string_view>> outside;
    for (const UniverseValue& row : kUniverseValues) {
        const PageRange& page = row.range;
        const bool ranged = page.kind != ClampKind::None;
        for (const Stage& s : {Stage{"run", row.run.applies, row.run.lo, row.run.hi},
                               Stage{"preview", row.preview.applies, row.preview.lo, row.preview.hi}}) {
            if (!s.applies) continue;
            ASSERT_TRUE(ranged) << row.name << " has a " << s.stage << " clamp but no range";
            EXPECT_LE(s.lo, s.hi) << row.name << ' ' << s.stage;
            if (s.lo < page.lo || s.hi > page.hi) outside.insert({row.name, s.stage});
        }
        if (!ranged) continue;
        const double def = UniverseDefault(row);
        EXPECT_TRUE(def >= page.lo && def <= page.hi) << row.name << " default " << row.def;
        // A caption names its box's range as the box keeps it, "(10 - 30000)" or "(0.0 - 1.0)".
        if (row.caption.empty()) continue;
        const std::string caption(row.caption);
        const std::size_t open = caption.rfind('('), dash = caption.find('-', open);
        ASSERT_NE(dash, std::string::npos) << caption;
        EXPECT_EQ(std::stod(caption.substr(open + 1)), page.lo) << caption;
        EXPECT_EQ(std::stod(caption.substr(dash + 1)), page.hi) << caption;
    }
    EXPECT_EQ(outside, exceptions);
}

TEST_F(UniverseValuesTest, AnEmptyStoreShowsTheDefaults) {
    form.page.profile = 3;
    ReadUniverseFromRegistry(registry, form);
    const std::map<int, std::string> expected{
        {0, "5000"},   {1, "100"},  {2, "1"},    {10, "2500"}, {11, "300"},  {12, "0.99"},
        {14, "0.01"},  {16, "165"}, {17, "210"}, {18, "20"},   {20, "1250"}, {21, "85"},
        {30, "160"},   {31, "2"},   {32, "3"},   {33, "4000"}, {34, "750"},  {40, "300"},
        {41, "0.998"}, {42, "0.1"}, {43, "30"},  {44, "1000"}, {50, "0"},    {51, "1"}};
    EXPECT_EQ(form.page.texts, expected);
    EXPECT_EQ(form.page.checks[0], 1);  // the tour
    EXPECT_EQ(form.page.checks[1], 0);
    EXPECT_EQ(form.page.checks[2], 0);
    EXPECT_EQ(form.page.tour, "");
    EXPECT_EQ(form.page.profile, 51);
}

// A box shows what the run makes of the stored switch (any number but 0 tours), and a box left as
// shown keeps the stored text: a stored 2 shows checked and stays 2 until the user changes the box.
TEST_F(UniverseValuesTest, ABoxShowsTheSwitchAsTheRunReadsItAndKeepsItsText) {
    struct Case {
        const char* stored;
        Integer check;
        const char* kept;  // stored by a save with the box left as shown
    };
    // A text that is no number reads as the default, which checks the tour box; it is stored as
    // the box's value, as a text box stores a text that is no number as its number.
    const Case cases[] = {{"1", 1, "1"},         {"0", 0, "0"},     {"2", 1, "2"},     {"-1", 1, "-1"},
                          {"40000", 1, "40000"}, {"0.0", 0, "0.0"}, {"1\r", 1, "1\r"}, {"on", 1, "1"}};
    for (const Case& c : cases) {
        seed("Universe_Tour", c.stored);
        form.page.checks = {Integer{0}, Integer{0}, Integer{0}};
        ReadUniverseFromRegistry(registry, form);
        EXPECT_EQ(form.page.checks[0], c.check) << c.stored;
        ASSERT_TRUE(WriteUniverseToRegistry(registry, form));
        EXPECT_EQ(Stored(store, "Universe", "Universe_Tour"), c.kept) << c.stored;
    }
    for (const char* stored : {"2", "-1"}) {
        seed("Universe_GVisit", stored);
        ReadUniverseFromRegistry(registry, form);
        EXPECT_EQ(form.page.checks[1], 1) << stored;
        ASSERT_TRUE(WriteUniverseToRegistry(registry, form));
        EXPECT_EQ(Stored(store, "Universe", "Universe_GVisit"), stored);
        // The user's change is stored as the box's value.
        form.page.checks[1] = 0;
        ASSERT_TRUE(WriteUniverseToRegistry(registry, form));
        EXPECT_EQ(Stored(store, "Universe", "Universe_GVisit"), "0") << stored;
        form.page.checks[1] = 1;
        ASSERT_TRUE(WriteUniverseToRegistry(registry, form));
        EXPECT_EQ(Stored(store, "Universe", "Universe_GVisit"), "1") << stored;
    }
}

TEST_F(UniverseValuesTest, AProfileOutsideTheListLeavesTheSelection) {
    seed("Universe_Profile", "60");
    seed("Universe_Stars", "1234");
    form.page.profile = 7;
    ReadUniverseFromRegistry(registry, form);
    EXPECT_EQ(form.page.profile, 7);
    EXPECT_EQ(form.page.texts[0], "1234");  // the other rows are still done
}

TEST_F(UniverseValuesTest, WritesTheNumberAtTheStartOfEachBox) {
    struct Case {
        const char* text;
        const char* stored;
    };
    const Case cases[] = {{"12abc", "12"}, {"", "0"},      {"0.990", "0.99"}, {".5", "0.5"},
                          {"abc", "0"},    {" 40 ", "40"}, {"-5", "0"},       {"1e3", "1000"}};
    for (const Case& c : cases) {
        form.page.texts[0] = c.text;
        ASSERT_TRUE(WriteUniverseToRegistry(registry, form));
        EXPECT_EQ(Stored(store, "Universe", "Universe_Stars"), c.stored) << '"' << c.text << '"';
    }
}

TEST_F(UniverseValuesTest, WritesBoxesListsAndTheProfileInTheirStoredForm) {
    form.page.checks = {Integer{0}, Integer{1}, Integer{1}};
    form.page.tour = "  3 12  66 ";
    form.page.profile = 50;
    ASSERT_TRUE(WriteUniverseToRegistry(registry, form));
    EXPECT_EQ(Stored(store, "Universe", "Universe_Tour"), "0");
    EXPECT_EQ(Stored(store, "Universe", "Universe_GVisit"), "1");
    EXPECT_EQ(Stored(store, "Universe", "Universe_RotCam"), "1");
    EXPECT_EQ(Stored(store, "Universe", "Universe_GS_Idx"), "3 12  66");
    EXPECT_EQ(Stored(store, "Universe", "Universe_Profile"), "50");
    EXPECT_EQ(store.valueCount(1), 29u);
}

TEST_F(UniverseValuesTest, AMissingControlSkipsOnlyItsOwnValue) {
    form.page = PageState{};
    form.page.texts[1] = "77";
    ReadUniverseFromRegistry(registry, form);
    EXPECT_EQ(form.page.texts.size(), 1u);
    EXPECT_EQ(form.page.texts[1], "100");

    form.page.texts[1] = "77";
    EXPECT_TRUE(WriteUniverseToRegistry(registry, form));
    EXPECT_EQ(store.valueCount(1), 1u);
    EXPECT_EQ(Stored(store, "Universe", "Universe_Galaxy"), "77");
}

TEST_F(UniverseValuesTest, AStoreThatRefusesAWriteIsReported) {
    store.setReadOnly(true);
    EXPECT_FALSE(WriteUniverseToRegistry(registry, form));
}

TEST_F(UniverseValuesTest, ATemplateChecksABoxOnlyForTheExactTextOne) {
    for (const char* text : {"1", "0", "1.0", "2", " 1"}) {
        loadTemplate(std::string("Universe_Tour=") + text + "\n");
        form.page.checks[0] = 1;
        ReadUniverseFromTemplate(tpl, form);
        tpl.ClearTemplateCache();
        EXPECT_EQ(form.page.checks[0], std::string(text) == "1" ? 1 : 0) << '"' << text << '"';
    }
}

TEST_F(UniverseValuesTest, ATemplateProfileIsTheWholeNumberOfZeroAndTheText) {
    struct Case {
        const char* line;  // empty: no profile line at all
        int profile;
    };
    const Case cases[] = {{"", 51},
                          {"Universe_Profile=", 0},
                          {"Universe_Profile=7", 7},
                          {"Universe_Profile=abc", 3},
                          {"Universe_Profile=-1", 3},
                          {"Universe_Profile=60", 3}};
    for (const Case& c : cases) {
        loadTemplate(std::string(c.line) + "\n");
        form.page.profile = 3;
        ReadUniverseFromTemplate(tpl, form);
        tpl.ClearTemplateCache();
        EXPECT_EQ(form.page.profile, c.profile) << '"' << c.line << '"';
    }
}

TEST_F(UniverseValuesTest, ATemplateFillsBoxesWithTheTextAsItStands) {
    loadTemplate("Universe_Stars= 77x\nUniverse_GS_Idx=1 2 3\n");
    ReadUniverseFromTemplate(tpl, form);
    EXPECT_EQ(form.page.texts[0], " 77x");
    EXPECT_EQ(form.page.texts[1], "100");  // missing: the default
    EXPECT_EQ(form.page.tour, "1 2 3");
}

}  // namespace
}  // namespace orv::settings
