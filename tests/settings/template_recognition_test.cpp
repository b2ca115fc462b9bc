// Which files count as templates, and what applying a file that does, or does not, changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/template_transfer.h"
#include "settings/whole_settings.h"
#include "whole_settings_test_support.h"

namespace orv::settings {
namespace {

using test::TempFolder;
using test::WriteFileBytes;
using testing::Stored;
using testing::WithCrLf;

// Each case is checked twice, once as written and once through WithCrLf, so whether a text counts
// as a template must not depend on its line-end style. The cases show what counts. A section must
// be one of the program's own, spelled in exact case at a line start. Inside it, one of that
// section's own value names must also start a line. Galaxy types run from UniGal0 to UniGal49 with
// no leading zero, and a "[" anywhere, even inside a value, ends the section before any name after
// it.
TEST(TemplateRecognitionTest, OurSectionsAtALineStartWithOneOfTheirValueNames) {
    struct Case {
        const char* what;
        std::string text;  // with LF line ends, and again with CR LF
        bool isTemplate;
    };
    // "another program's General" has the right section but none of its value names. "nothing but
    // [" is 5000 brackets with no section at all, so a string of openings alone must not pass.
    const Case cases[] = {
        {"an export's start", "\n[Admin]\nProduct=Orrivane\n", true},
        {"the marker alone", "[General]\nAnimationType=0\n", true},
        {"a hand-made universe", "\n[Universe]\nUniverse_Stars=900\n\n[UniGal0]\n_UniGalName=Mine\n", true},
        {"a galaxy type alone", "\n[UniGal49]\nGalaxy_HueRed=10\n", true},
        {"a composite alone", "\n[CompGal15]\nGalaxyIndex_0=3\n", true},
        {"another program's General", "[General]\nFontSize=12\nTheme=dark\n", false},
        {"a General mentioned in a text", "Notes about [General]\nAnimationType=0\n", false},
        {"a name in another section", "\n[Universe]\nAnimationType=0\n", false},
        {"a name that is not at a line start", "\n[General]\n AnimationType=0\n", false},
        {"a type beyond the last", "\n[UniGal50]\nGalaxy_HueRed=10\n", false},
        {"a type with a leading zero", "\n[UniGal07]\nGalaxy_HueRed=10\n", false},
        {"lower-case section", "\n[general]\nAnimationType=0\n", false},
        {"a name cut off by a [", "\n[General]\nX=[\nAnimationType=0\n", false},
        {"empty", "", false},
        {"nothing but [", std::string(5000, '['), false},
    };
    // c.what is streamed into each failure message, so a failing case names itself and its
    // line-end style.
    for (const Case& c : cases) {
        EXPECT_EQ(IsTemplateText(c.text), c.isTemplate) << c.what << " (LF)";
        EXPECT_EQ(IsTemplateText(WithCrLf(c.text)), c.isTemplate) << c.what << " (CR LF)";
    }
}

// gtest builds a fresh fixture for each test, so every test starts with an empty store, a fresh
// template state and its own temporary folder.
class TemplateApplyTest : public ::testing::Test {
protected:
    platform::MemoryStore store;
    // The registry writes through to store, which is declared first so it exists before the
    // registry is built; the tests then inspect store directly with Stored and valueCount.
    Registry registry{store};
    TemplateState tpl;
    TempFolder folder;
    std::unique_ptr<SettingsTables> tables = std::make_unique<SettingsTables>();
};

// The file has a General section but only names that belong to another program. It is refused both
// by the quick check and by the apply, and the one value written beforehand stays as it was.
TEST_F(TemplateApplyTest, AnotherProgramsSettingsFileChangesNothing) {
    const std::string file = folder.File("other.ini");
    WriteFileBytes(file, "[General]\r\nFontSize=12\r\n\r\n[Window]\r\nWidth=800\r\n");
    ASSERT_TRUE(registry.RegWriteString("Universe", "Universe_Stars", "1234"));
    EXPECT_FALSE(LooksLikeTemplate(file));
    EXPECT_FALSE(ApplyTemplateToRegistry(registry, tpl, *tables, file));
    EXPECT_EQ(store.valueCount(1), 1u);
    EXPECT_EQ(Stored(store, "Universe", "Universe_Stars"), "1234");
}

// Only Universe and UniGal0 are in the file. Applying fills every other section with its defaults,
// here AnimationType 0 and Adv_TimeDelay 40. UniGal0 lands under the store key Universe\Galaxy0.
TEST_F(TemplateApplyTest, AHandMadeTemplateOfTwoSectionsAppliesWithDefaultsForTheRest) {
    const std::string file = folder.File("mine.orv");
    WriteFileBytes(file, "[Universe]\nUniverse_Stars=900\n\n[UniGal0]\n_UniGalName=Mine\n");
    EXPECT_TRUE(LooksLikeTemplate(file));
    ASSERT_TRUE(ApplyTemplateToRegistry(registry, tpl, *tables, file));
    EXPECT_EQ(Stored(store, "Universe", "Universe_Stars"), "900");
    EXPECT_EQ(Stored(store, "Universe\\Galaxy0", "_UniGalName"), "Mine");
    EXPECT_EQ(Stored(store, "General", "AnimationType"), "0");
    EXPECT_EQ(Stored(store, "Advanced", "Adv_TimeDelay"), "40");
}

// The saver's log says why a template named on its command line was not applied: one too large
// for a template names the limit rather than calling it unreadable.
TEST_F(TemplateApplyTest, ATemplateNotAppliedIsToldWhy) {
    const std::string template_ = "[Universe]\nUniverse_Stars=900\n";
    const std::string large = folder.File("large.orv");
    // 5 * 1024 * 1024 bytes of ";" after a valid section make the file 5 MiB plus a little, above
    // the 4 MiB limit. The size reason is given even though the start of the file is a template.
    WriteFileBytes(large, template_ + std::string(5 * 1024 * 1024, ';'));
    EXPECT_EQ(WhyTemplateNotApplied(large), "it is larger than a template may be (at most 4 MiB)");
    const std::string other = folder.File("other.ini");
    // No section here is one of the program's, so the reason given is that the file is unreadable,
    // not that it is too large.
    WriteFileBytes(other, "[Window]\nWidth=800\n");
    EXPECT_EQ(WhyTemplateNotApplied(other), "it is no readable template");
    const std::string refused = folder.File("mine.orv");
    WriteFileBytes(refused, template_);
    EXPECT_EQ(WhyTemplateNotApplied(refused), "the settings store refused it");
}

// A template padded with a megabyte of "[" reads as quickly as any other: the sections are found
// once for the whole file, not once per value.
TEST_F(TemplateApplyTest, ATemplateFullOfBracketsAppliesItsValues) {
    const std::string file = folder.File("padded.orv");
    // 1 << 20 is 1048576 brackets after the only section. The value before them must still arrive,
    // and Universe_HW_Start, absent from the file, gets its default 165.
    WriteFileBytes(file, "\r\n[Universe]\r\nUniverse_Stars=777\r\n" + std::string(1 << 20, '['));
    ASSERT_TRUE(ApplyTemplateToRegistry(registry, tpl, *tables, file));
    EXPECT_EQ(Stored(store, "Universe", "Universe_Stars"), "777");
    EXPECT_EQ(Stored(store, "Universe", "Universe_HW_Start"), "165");
}

}  // namespace
}  // namespace orv::settings
