// Showing a galaxy type on the page and reading it back.
#include <QCheckBox>
#include <QPushButton>

#include "galaxy_page_fixture.h"
#include "ui/properties/galaxy_binding.h"

namespace orv::ui::properties::testing {
namespace {

using settings::testing::ExpectSameStoredFields;

class GalaxyPageBindingTest : public GalaxyPageTest {};

// Every factory type of both sets comes back exactly as it went in, including values with
// decimals in boxes that are laid out for whole numbers and texts longer than a box's typed length.
TEST_F(GalaxyPageBindingTest, ShowAndReturnLeavesEveryFactoryTypeUnchanged) {
    for (int set = 0; set < settings::kFactorySetCount; ++set) {
        loadFactorySet(set);
        for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
            SCOPED_TRACE("set " + std::to_string(set) + " type " + std::to_string(t));
            const settings::GalaxyType before = type(t);
            enter(t);
            page.ClampAllBoxes();
            page.ReadGalaxyTypeFromForm(t);
            ExpectSameStoredFields(before, type(t));
        }
    }
}

TEST_F(GalaxyPageBindingTest, ValuesThatBoxesWouldCutOrRoundSurviveTheRoundTrip) {
    loadFactorySet(0);
    type(3).GalStyle = 0;
    type(3).RadFill = 99.5f;
    type(3).RadBFill = 12.25f;
    type(3).AngleTilt = 45.5f;
    type(3).QG_Force = 12.345f;
    type(3).CometCPersist = 0.9975f;
    const settings::GalaxyType before = type(3);
    enter(3);
    EXPECT_EQ(page.GalaxyText(4), "99.5");
    EXPECT_EQ(page.GalaxyText(8), "12.345");
    page.ReadGalaxyTypeFromForm(3);
    ExpectSameStoredFields(before, type(3));
}

TEST_F(GalaxyPageBindingTest, NebulaShowsAndWritesOnlyItsControlPointSet) {
    loadFactorySet(0);
    settings::GalaxyType& nebula = type(10);
    nebula.GalStyle = 4;
    nebula.CP_Points = 7, nebula.CP_Steps = 500, nebula.CP_B_Pts = 3, nebula.CP_B_Exp = 40,
    nebula.CP_B_Spd = 600;
    nebula.RadSegs = 2, nebula.RadFill = 50, nebula.RadBands = 5, nebula.RadBFill = 60, nebula.AngleTilt = 30;
    enter(10);
    for (auto [index, text] : {std::pair{3, "7"}, {4, "500"}, {5, "3"}, {6, "40"}, {93, "600"}})
        EXPECT_EQ(page.GalaxyText(index), text) << index;
    page.SetGalaxyText(4, "800");
    page.ReadGalaxyTypeFromForm(10);
    EXPECT_EQ(nebula.CP_Steps, 800);
    EXPECT_EQ(nebula.RadFill, 50);  // the radial set is not the nebula's to write
    EXPECT_EQ(nebula.AngleTilt, 30);
    EXPECT_EQ(nebula.ColorComp, 5);
}

// Changing a nebula's style on the page writes the radial set and keeps the control points.
TEST_F(GalaxyPageBindingTest, StyleChangeKeepsTheOtherFieldSet) {
    loadFactorySet(0);
    settings::GalaxyType& nebula = type(10);
    nebula.GalStyle = 4;
    nebula.CP_Points = 7, nebula.CP_Steps = 5000, nebula.CP_B_Spd = 600;
    enter(10);
    list("cboGalStyle")->setCurrentIndex(0);
    EXPECT_EQ(page.GalaxyText(4), "100");  // brought into the standard range
    EXPECT_EQ(page.GalaxyText(93), "360");
    page.ReadGalaxyTypeFromForm(10);
    EXPECT_EQ(nebula.GalStyle, 0);
    EXPECT_EQ(nebula.RadFill, 100);
    EXPECT_EQ(nebula.CP_Steps, 5000);
    EXPECT_EQ(nebula.CP_B_Spd, 600);
    EXPECT_LE(nebula.ColorComp, 4);
}

TEST_F(GalaxyPageBindingTest, ColourComputationFollowsTheStyleList) {
    loadFactorySet(0);
    type(0).GalStyle = 0;
    type(0).ColorComp = 2;
    enter(0);
    list("cboGalStyle")->setCurrentIndex(9);
    page.ReadGalaxyTypeFromForm(0);
    EXPECT_EQ(type(0).ColorComp, 6);
    list("cboGalStyle")->setCurrentIndex(4);
    page.ReadGalaxyTypeFromForm(0);
    EXPECT_EQ(type(0).ColorComp, 5);
    // Back to a style with a colour list: the list has no entry for 5, so the first one counts.
    list("cboGalStyle")->setCurrentIndex(1);
    list("cboGalColor")->setCurrentIndex(-1);
    page.ReadGalaxyTypeFromForm(0);
    EXPECT_EQ(type(0).ColorComp, 0);
}

// A nebula's colour computation has no entry in the list; changed to a style that shows the list,
// the list shows the computation the type will be given.
TEST_F(GalaxyPageBindingTest, StyleChangeShowsTheColourComputationThatIsStored) {
    loadFactorySet(0);
    type(0).GalStyle = 4;
    type(0).ColorComp = 5;
    enter(0);
    EXPECT_EQ(list("cboGalColor")->currentIndex(), -1);
    list("cboGalStyle")->setCurrentIndex(0);
    EXPECT_EQ(list("cboGalColor")->currentIndex(), 0);
    page.ReadGalaxyTypeFromForm(0);
    EXPECT_EQ(type(0).ColorComp, list("cboGalColor")->currentIndex());
}

TEST_F(GalaxyPageBindingTest, BoxesReadByTheLeadingNumberRule) {
    loadFactorySet(0);
    enter(0);
    for (auto [text, expected] :
         {std::pair{"", 0}, {"12abc", 12}, {"1 2", 12}, {"1e3", 1000}, {"2.5", 2}, {"3.5", 4}}) {
        page.SetGalaxyText(10, text);
        page.ReadGalaxyTypeFromForm(0);
        EXPECT_EQ(type(0).NewFreq, expected) << text;
    }
    page.SetGalaxyText(10, "40000");  // beyond 16 bits: the field keeps its value
    page.ReadGalaxyTypeFromForm(0);
    EXPECT_EQ(type(0).NewFreq, 4);
}

TEST_F(GalaxyPageBindingTest, NoSelectedTypeTouchesNothing) {
    loadFactorySet(0);
    const settings::GalaxyType before = type(0);
    page.ShowGalaxyTypeInForm(-1);
    page.ReadGalaxyTypeFromForm(-1);
    page.ReadGalaxyTypeFromForm(50);
    ExpectSameStoredFields(before, type(0));
}

TEST_F(GalaxyPageBindingTest, EditorsOpenAfterThePageIsReadAndOnlyForASelectedType) {
    loadFactorySet(0);
    std::vector<std::string> opened;
    session->ui.openers.showLevels = [&](UiSession&, PropertiesView&, int t) {
        opened.push_back("levels " + std::to_string(t) + " radius " + std::to_string(type(t).Radius));
    };
    session->ui.openers.showUserDefIfs = [&](UiSession&, PropertiesView&, int t) {
        opened.push_back("ifs " + std::to_string(t));
    };
    session->ui.openers.showMolecule = [&](UiSession&, PropertiesView&, int t) {
        opened.push_back("molecule " + std::to_string(t));
    };
    enter(2);
    page.SetGalaxyText(0, "1234");
    control<QPushButton>("cmdGalLevels")->click();
    list("cboGalStyle")->setCurrentIndex(8);
    control<QPushButton>("cmdIFS_Chem")->click();
    list("cboGalStyle")->setCurrentIndex(9);
    control<QPushButton>("cmdIFS_Chem")->click();
    owner.selected = -1;
    control<QPushButton>("cmdIFS_Chem")->click();
    EXPECT_EQ(opened, (std::vector<std::string>{"levels 2 radius 1234", "ifs 2", "molecule 2"}));
}

}  // namespace
}  // namespace orv::ui::properties::testing
