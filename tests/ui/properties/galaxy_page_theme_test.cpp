// Galaxy themes: a factory preset loaded into the page of the type being edited.
#include "galaxy_page_fixture.h"
#include "settings/record_persistence.h"
#include "settings/validation.h"
#include "settings/whole_settings.h"
#include "ui/properties/galaxy_themes.h"

namespace orv::ui::properties::testing {
namespace {

using settings::testing::ExpectSameStoredFields;

class GalaxyPageThemeTest : public GalaxyPageTest {
protected:
    // The record a theme should leave behind: the preset's values, but the type's own name,
    // percentage, levels settings and the field set its style does not use.
    settings::GalaxyType expectedAfterTheme(const settings::GalaxyType& original, const std::string& preset) {
        settings::GalaxyType expected = original;
        settings::LoadGalaxyTypePreset(expected, preset);
        expected.StdLevDRad = original.StdLevDRad;
        expected.StdLevHSca = original.StdLevHSca;
        expected.StdLevB_HS = original.StdLevB_HS;
        expected.StdLevB_A0 = original.StdLevB_A0;
        expected.StdLevB_A1 = original.StdLevB_A1;
        if (expected.GalStyle == 4) {
            expected.RadSegs = original.RadSegs, expected.RadFill = original.RadFill;
            expected.RadBands = original.RadBands, expected.RadBFill = original.RadBFill;
            expected.AngleTilt = original.AngleTilt;
        } else {
            expected.CP_Points = original.CP_Points, expected.CP_Steps = original.CP_Steps;
            expected.CP_B_Pts = original.CP_B_Pts, expected.CP_B_Exp = original.CP_B_Exp;
            expected.CP_B_Spd = original.CP_B_Spd;
        }
        settings::ValidateGalaxyType(expected);
        return expected;
    }
};

// Every theme, returned and accepted, is stored as the validated preset under the type's own name
// and percentage; nothing reaches the store before Accept.
TEST_F(GalaxyPageThemeTest, ThemeReturnedAndAcceptedStoresThePreset) {
    auto stored = std::make_unique<settings::SettingsTables>();
    for (int k = 1; k <= settings::kUserGalaxyTypes; ++k) {
        SCOPED_TRACE("theme " + std::to_string(k));
        loadFactorySet(1);
        // The store keeps no centre for an empty block; start each theme from empty blocks.
        type(7).Ifs = {};
        type(7).Molecule = {};
        type(7).UniGalName = "My Galaxy";
        type(7).UniGalPct = 1234;
        const settings::GalaxyType original = type(7);
        const std::string preset = settings::GetFactoryGalaxyPreset(0, static_cast<settings::Integer>(k));
        enter(7);
        list("cboGalTheme")->setCurrentIndex(k);
        page.ReadGalaxyTypeFromForm(7);
        ASSERT_EQ(session->store.valueCount(settings::kHiveUser), 0u);
        ASSERT_TRUE(settings::SaveAllSettings(session->registry, tables(), owner.view));
        settings::LoadAllGalaxyTypes(session->registry, *stored, settings::kHiveUser);
        ExpectSameStoredFields(expectedAfterTheme(original, preset), stored->GalaxyTypes[7]);
        EXPECT_EQ(stored->GalaxyTypes[7].UniGalName, "My Galaxy");
        EXPECT_EQ(stored->GalaxyTypes[7].UniGalPct, 1234);
        session->store = platform::MemoryStore();
    }
}

TEST_F(GalaxyPageThemeTest, ThemeNeverReturnedLeavesTheRecord) {
    loadFactorySet(0);
    type(4).GalStyle = 8;
    type(4).Ifs.IFS_Points = 3;
    type(4).Molecule.Atoms = 6;
    const settings::GalaxyType original = type(4);
    enter(4);
    list("cboGalTheme")->setCurrentIndex(1);  // a standard galaxy: no points, no atoms
    EXPECT_EQ(type(4).Ifs.IFS_Points, 3);
    // The window closed in galaxy-props mode: the next show starts afresh.
    enter(4);
    page.ReadGalaxyTypeFromForm(4);
    ExpectSameStoredFields(original, type(4));
    EXPECT_EQ(list("cboGalTheme")->currentIndex(), 0);
}

TEST_F(GalaxyPageThemeTest, PointAndAtomCountsAreBoundedByTheBlocks) {
    loadFactorySet(0);
    std::string points = "100,0,500,8,0,1,1,1,1,1,1,1,1,1,1,1,0,1";
    for (int c = 18; c < 67; ++c) points += ",0";
    points += ",9,10,20,30";
    for (int c = 71; c < 71 + 7 * 9; ++c) points += "," + std::to_string(c);
    enter(5);
    page.LoadGalaxyTheme(points, 5);
    page.ReadGalaxyTypeFromForm(5);
    EXPECT_EQ(type(5).Ifs.IFS_Points, settings::kIfsPointCount);
    EXPECT_EQ(type(5).Ifs.PointRelPct[4], 71 + 7 * 4 + 6);
    EXPECT_EQ(type(5).Molecule.Atoms, 0);

    std::string atoms = points;
    atoms.replace(atoms.find(",8,"), 3, ",9,");
    atoms.replace(atoms.find(",9,10,20,30"), 11, ",40,10,20,30");
    page.LoadGalaxyTheme(atoms, 5);
    page.ReadGalaxyTypeFromForm(5);
    EXPECT_EQ(type(5).Molecule.Atoms, settings::kAtomCount);
    EXPECT_EQ(type(5).Ifs.IFS_Points, 0);

    // With no type selected the page is filled and no record is touched.
    const settings::GalaxyType before = type(5);
    owner.selected = -1;
    list("cboGalTheme")->setCurrentIndex(1);
    page.ReadGalaxyTypeFromForm(owner.selected);
    ExpectSameStoredFields(before, type(5));
}

TEST(GalaxyThemeWrites, NebulaPresetsFillTheStyleBoxesFromTheControlPointColumns) {
    std::string preset;
    for (int c = 0; c < 60; ++c) preset += (c ? "," : "") + std::to_string(c == 3 ? 4 : c);
    std::map<int, std::string> boxes;
    for (const ThemeWrite& w : GalaxyThemeWrites(preset))
        if (w.target == ThemeWrite::Target::Galaxy) boxes[w.index] = w.text;
    EXPECT_EQ(boxes[3], "50");
    EXPECT_EQ(boxes[6], "53");
    EXPECT_EQ(boxes[93], "54");
    EXPECT_EQ(boxes[8], "57");
    EXPECT_EQ(boxes[9], "58");
    EXPECT_EQ(boxes[49], "44");
}

}  // namespace
}  // namespace orv::ui::properties::testing
