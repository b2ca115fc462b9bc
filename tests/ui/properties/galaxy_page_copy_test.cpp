// The copy frame: the value input of each property and the copy into every galaxy type.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "galaxy_page_fixture.h"
#include "ui/properties/property_copy.h"

namespace orv::ui::properties::testing {
namespace {

double FieldValue(const settings::GalaxyType& type, const GalaxyField& field) {
    return std::visit([&type](auto member) { return static_cast<double>(type.*member); }, field);
}

class GalaxyPageCopyTest : public GalaxyPageTest {
protected:
    void choose(int row) { list("cboPropCopyList")->setCurrentIndex(row); }
    void copy() { control<QPushButton>("cmdPropCopy")->click(); }
    shell::forms::TextBox& valueBox() { return *control<shell::forms::TextBox>("txtPropCopy"); }

    // A value of the row that no factory type holds in the row's field, put into its input.
    double enterValue(int row) {
        const PropertyCopyRow& r = kPropertyCopyTable[static_cast<std::size_t>(row)];
        switch (r.input) {
            case CopyInput::List:
                list("cboPropCopy")->setCurrentIndex(1);
                return 1;
            case CopyInput::Check:
                control<QCheckBox>("chkPropCopy")->setChecked(true);
                return 1;
            case CopyInput::Text:
                break;
        }
        const double hi = CopyBounds(r).hi;
        const double v = r.clamp == ClampKind::Single ? hi - 0.05 : hi - 1;
        valueBox().setText(QString::fromStdString(ClampCopyText(row, std::to_string(v))));
        return std::stod(valueBox().text().toStdString());
    }
};

TEST_F(GalaxyPageCopyTest, EveryRowChangesExactlyTheTypesOfItsStylesAndNothingIsStored) {
    for (int row = 0; row < kPropertyCopyRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        loadFactorySet(0);
        const auto before = session->tables.GalaxyTypes;
        choose(row);
        const double v = enterValue(row);
        copy();
        const PropertyCopyRow& r = kPropertyCopyTable[static_cast<std::size_t>(row)];
        for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
            const auto& old = before[static_cast<std::size_t>(t)];
            const double expected = RowWritesStyle(r, old.GalStyle) ? v : FieldValue(old, r.field);
            EXPECT_FLOAT_EQ(FieldValue(type(t), r.field), expected)
                << "type " << t << " style " << old.GalStyle;
        }
        EXPECT_TRUE(messages.shown.empty());
    }
    EXPECT_EQ(session->store.valueCount(settings::kHiveUser), 0u);
}

TEST_F(GalaxyPageCopyTest, ColourComputationStaysValidForTheStyle) {
    loadFactorySet(0);
    choose(20);  // "Galaxy Color Computation Index"
    list("cboPropCopy")->setCurrentIndex(3);
    copy();
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        const int style = type(t).GalStyle;
        EXPECT_EQ(type(t).ColorComp, style == 4 ? 5 : style == 9 ? 6 : 3) << t;
    }
    choose(12);  // "Galaxy Style": everything becomes a molecule, then a standard galaxy
    list("cboPropCopy")->setCurrentIndex(9);
    copy();
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) EXPECT_EQ(type(t).ColorComp, 6) << t;
    list("cboPropCopy")->setCurrentIndex(0);
    copy();
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) EXPECT_EQ(type(t).ColorComp, 0) << t;
}

// In galaxy-props mode the shown page takes the value only when the shown type is a target and
// the box holds the copied field for its style.
TEST_F(GalaxyPageCopyTest, GalaxyPropsModeSetsThePageOnlyForATarget) {
    loadFactorySet(0);
    int standard = -1, nebula = -1;
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        if (type(t).GalStyle == 0 && standard < 0) standard = t;
        if (type(t).GalStyle == 4 && nebula < 0) nebula = t;
    }
    ASSERT_GE(standard, 0);
    ASSERT_GE(nebula, 0);

    enter(standard);
    const std::string shown = page.GalaxyText(0);
    choose(64);  // "Starwave Expansion Rate": style 7 only
    valueBox().setText("777");
    copy();
    EXPECT_EQ(page.GalaxyText(0), shown);
    choose(5);  // "Galaxy Radius": every style but 7
    valueBox().setText("555");
    copy();
    EXPECT_EQ(page.GalaxyText(0), "555");

    enter(nebula);
    const std::string steps = page.GalaxyText(4);
    choose(9);  // "Galaxy Radial Arm Fill %" reaches the nebula's RadFill, which box 4 does not show
    valueBox().setText("50");
    copy();
    EXPECT_EQ(page.GalaxyText(4), steps);
    EXPECT_EQ(type(nebula).RadFill, 50);
    page.ReadGalaxyTypeFromForm(nebula);
    EXPECT_EQ(type(nebula).RadFill, 50);
    EXPECT_EQ(std::to_string(type(nebula).CP_Steps), steps);
}

TEST_F(GalaxyPageCopyTest, IncompleteInputIsRefusedBeforeAnyTypeChanges) {
    loadFactorySet(0);
    const auto before = session->tables.GalaxyTypes;
    copy();
    choose(5);
    copy();
    choose(12);
    copy();
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Please select a Property to copy.", "Please enter a Property value.",
                                        "Please select a Property value."}));
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t)
        settings::testing::ExpectSameStoredFields(before[static_cast<std::size_t>(t)], type(t));
}

TEST_F(GalaxyPageCopyTest, ChoosingARowSetsUpItsInput) {
    choose(13);
    EXPECT_TRUE(list("cboPropCopy")->isVisibleTo(page.CopyFrame()));
    EXPECT_EQ(list("cboPropCopy")->currentText(), "Y-Z");
    EXPECT_FALSE(valueBox().isVisibleTo(page.CopyFrame()));
    choose(61);
    EXPECT_TRUE(control<QCheckBox>("chkPropCopy")->isVisibleTo(page.CopyFrame()));
    EXPECT_FALSE(control<QCheckBox>("chkPropCopy")->isChecked());
    EXPECT_FALSE(control<QLabel>("lblPropCopy")->isVisibleTo(page.CopyFrame()));
    choose(42);
    EXPECT_EQ(control<QLabel>("lblPropCopy")->text(), "Range (0.1 - 0.9999):");
    EXPECT_TRUE(valueBox().text().isEmpty());
}

// A value typed into the copy box is stored as it is shown: no row promises more than the page's
// own box for that value admits for the styles the row writes.
TEST(PropertyCopyClamp, RowRangesStayInsideTheStoredRanges) {
    for (int row = 0; row < kPropertyCopyRows; ++row) {
        const PropertyCopyRow& r = kPropertyCopyTable[static_cast<std::size_t>(row)];
        if (r.input != CopyInput::Text || r.control != CopyControl::Galaxy) continue;
        for (int style = 0; style < kGalaxyStyles; ++style) {
            const GalaxyBox& box = *FindGalaxyBox(r.controlIndex);
            if (!RowWritesStyle(r, style) || !(BoxField(box, style) == r.field)) continue;
            const auto bounds = BoxBounds(box, style);
            EXPECT_GE(static_cast<float>(CopyBounds(r).lo), static_cast<float>(bounds.lo))
                << r.text << " style " << style;
            EXPECT_LE(static_cast<float>(CopyBounds(r).hi), static_cast<float>(bounds.hi))
                << r.text << " style " << style;
        }
    }
    EXPECT_EQ(ClampCopyText(25, "500"), "99");
    EXPECT_EQ(CopyLabel(kPropertyCopyTable[25]), "Range (0 - 99):");
}

// A row's label shows the bounds it clamps to, taken from its field's range for the styles it
// writes, but where the copy keeps bounds or a label of its own.
TEST(PropertyCopyClamp, LabelsShowTheBoundsOfTheirFields) {
    struct Case {
        int row;
        double lo, hi;
        const char* label;
    };
    for (const Case& c :
         {Case{4, 1, 60, "Range (1 - 60):"}, Case{5, 1, 30000, "Range (1 - 30000):"},
          Case{15, 0, 99.9f, "Range (0 - 99.9):"}, Case{18, 0, 359, "Range (0 - 359):"},
          Case{19, 0, 360, "Range (0 - 360.0):"}, Case{42, 0.1f, 0.9999f, "Range (0.1 - 0.9999):"},
          Case{49, 4, 10, "Range (4 - 10):"}, Case{54, 1, 20, "Range (1 - 20):"},
          Case{55, 1, 9999, "Range (1 - 9999):"}, Case{66, 0, 999, "Range (1 - 999):"}}) {
        const PropertyCopyRow& r = kPropertyCopyTable[static_cast<std::size_t>(c.row)];
        EXPECT_EQ(CopyBounds(r).lo, c.lo) << r.text;
        EXPECT_EQ(CopyBounds(r).hi, c.hi) << r.text;
        EXPECT_EQ(CopyLabel(r), c.label) << r.text;
    }
    EXPECT_EQ(CopyLabel(kPropertyCopyTable[12]), "");  // a list row
}

TEST(PropertyCopyClamp, ValueBoxIsClampedByItsRow) {
    struct Case {
        int row;
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{5, "", "1"}, Case{6, "", "0"}, Case{49, "", "4"}, Case{42, "", "0.1"},
                          Case{42, "1", "0.9999"}, Case{42, ".05", "0.1"}, Case{18, "1.5", "2"},
                          Case{18, "2.5", "2"}, Case{66, "0", "0"}, Case{5, "99999", "30000"}})
        EXPECT_EQ(ClampCopyText(c.row, c.typed), c.shown) << c.row << " " << c.typed;
}

}  // namespace
}  // namespace orv::ui::properties::testing
