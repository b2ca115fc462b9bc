// The molecule editor: the atom rows and their checks, the 32-row limit, what OK stores and what
// a refused OK leaves, the guards on odd record values, and the field clamps.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editor_test_support.h"
#include "shell/forms/field_controls.h"
#include "ui/editors/molecule_editor.h"
#include "ui/editors/molecule_themes.h"

namespace orv::ui::editors {
namespace {

using testing::EditorFixture;
using ui::testing::When;

struct MoleculeWindow {
    explicit MoleculeWindow(EditorFixture& f, int type = 9) : window(f.s->ui, f.props) {
        window.SetMessageHost(&f.messages);
        window.FormLet(type);
        window.Load();
    }
    shell::forms::TextBox* Box(const char* name, int index) {
        return window.form().get<shell::forms::TextBox>(name, index);
    }
    QListWidget& List() { return *window.form().get<QListWidget>("lstElements"); }
    QComboBox& Combo(const char* name) { return *window.form().get<QComboBox>(name); }
    void SetProps(std::array<const char*, 5> texts) {
        for (int i = 0; i < 5; ++i) Box("txtProps", i)->setText(texts[static_cast<std::size_t>(i)]);
    }
    frmMolecule window;
};

TEST(MoleculeEditor, AFullThemeRefusesAnotherAtomButUpdatesAndRemoves) {
    EditorFixture f;
    MoleculeWindow w(f);
    w.Combo("cboTheme").setCurrentIndex(2);  // Octanitrocubane: 32 atoms
    ASSERT_EQ(w.List().count(), 32);
    EXPECT_EQ(w.window.form().get<QLabel>("lblTheme")->text(), "Octanitrocubane.");
    EXPECT_EQ(w.List().item(31)->text().toStdString(),
              "Oxygen            Single      1300  1200  1300      20       0");
    w.Combo("cboElement").setCurrentIndex(0);
    w.window.cmdAction_Click(0);
    EXPECT_EQ(f.messages.texts, std::vector<std::string>{kAtomLimitMessage});
    EXPECT_EQ(w.List().count(), 32);

    w.List().setCurrentRow(0);  // the click refills the fields from the row
    EXPECT_EQ(w.Combo("cboElement").currentText(), "Carbon");
    EXPECT_EQ(w.Box("txtProps", 3)->text(), "40");
    w.Combo("cboElement").setCurrentIndex(6);  // Nitrogen
    w.window.cmdAction_Click(1);
    EXPECT_TRUE(w.List().item(0)->text().startsWith("Nitrogen "));
    EXPECT_EQ(w.List().item(0)->data(Qt::UserRole).toInt(), 7);
    w.List().item(1)->setSelected(true);
    w.window.cmdAction_Click(2);
    EXPECT_EQ(w.List().count(), 30);
    testing::WriteWindowImage(w.window, "molecule-editor");
}

// Choosing the theme shown again gives the same list.
TEST(MoleculeEditor, ChoosingTheShownThemeAgainGivesTheSameList) {
    EditorFixture f;
    MoleculeWindow w(f);
    w.Combo("cboTheme").setCurrentIndex(5);  // Cubic Hydrocarbon Lattice
    const int rows = w.List().count();
    w.List().item(0)->setSelected(true);
    w.window.cmdAction_Click(2);
    ASSERT_EQ(w.List().count(), rows - 1);
    testing::ChooseShownEntryAgain(w.Combo("cboTheme"));
    EXPECT_EQ(w.List().count(), rows);
}

// Removing rows leaves the list without a current row and the fields as they were, so Update
// cannot then change a row the user never chose.
TEST(MoleculeEditor, RemoveLeavesNoCurrentRowAndTheFieldsAlone) {
    EditorFixture f;
    MoleculeWindow w(f);
    w.Combo("cboTheme").setCurrentIndex(5);  // Cubic Hydrocarbon Lattice: Oxygen, Carbon, Hydrogen
    ASSERT_TRUE(w.List().item(1)->text().startsWith("Carbon "));
    w.List().setCurrentRow(1);
    const QString carbonRadius = w.Box("txtProps", 3)->text();
    w.window.cmdAction_Click(2);
    const QStringList left{w.List().item(0)->text(), w.List().item(1)->text()};
    EXPECT_EQ(w.List().currentRow(), -1);
    EXPECT_EQ(w.Combo("cboElement").currentText(), "Carbon");
    EXPECT_EQ(w.Box("txtProps", 3)->text(), carbonRadius);
    w.Box("txtProps", 3)->setText("77");
    w.window.cmdAction_Click(1);
    EXPECT_EQ(f.messages.texts, std::vector<std::string>{"Please select an Element to update."});
    EXPECT_EQ((QStringList{w.List().item(0)->text(), w.List().item(1)->text()}), left);
}

// The focus arriving in the atom list by keyboard chooses no row: the fields keep what the user
// typed, and Update still asks for a row rather than overwriting the first one.
TEST(MoleculeEditor, KeyboardFocusInTheListChoosesNoRow) {
    EditorFixture f;
    MoleculeWindow w(f);
    w.Combo("cboTheme").setCurrentIndex(5);  // Cubic Hydrocarbon Lattice: Oxygen, Carbon, Hydrogen
    w.List().setCurrentRow(1);
    w.window.cmdAction_Click(2);  // Carbon removed
    const QStringList left{w.List().item(0)->text(), w.List().item(1)->text()};
    w.window.show();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.Box("txtProps", 3)->setText("77");

    w.List().setFocus(Qt::BacktabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w.List().hasFocus());
    EXPECT_EQ(w.List().currentRow(), -1);
    EXPECT_EQ(w.Combo("cboElement").currentText(), "Carbon");
    EXPECT_EQ(w.Box("txtProps", 3)->text(), "77");
    w.window.cmdAction_Click(1);
    EXPECT_EQ(f.messages.texts, std::vector<std::string>{"Please select an Element to update."});
    EXPECT_EQ((QStringList{w.List().item(0)->text(), w.List().item(1)->text()}), left);
}

TEST(MoleculeEditor, AddChecksTheFieldsInOrder) {
    EditorFixture f;
    MoleculeWindow w(f);
    w.window.cmdAction_Click(0);
    w.window.cmdAction_Click(1);
    w.window.cmdAction_Click(2);
    w.Combo("cboElement").setCurrentIndex(0);
    w.Combo("cboType").setCurrentIndex(1);  // " 6 Point  ": needs a symmetry radius
    w.SetProps({"12", "34", "56", "7", ""});
    w.window.cmdAction_Click(0);
    const std::vector<std::string> said{"Please select an Element.", "Please select an Element to update.",
                                        "Please select one or more Elements to remove.",
                                        "Please enter a Symmetry Radius."};
    EXPECT_EQ(f.messages.texts, said);
    EXPECT_FALSE(w.Box("txtProps", 0)->isEnabled());
    w.Box("txtProps", 4)->setText("1");
    w.window.cmdAction_Click(0);  // the disabled location fields still go into the row
    ASSERT_EQ(w.List().count(), 1);
    EXPECT_EQ(w.List().item(0)->text().toStdString(),
              "Hydrogen           6 Point      12    34    56       7       1");
    w.Combo("cboType").setCurrentIndex(0);
    w.SetProps({"", "", "", "", ""});
    w.window.cmdAction_Click(0);
    EXPECT_EQ(w.List().item(1)->text().toStdString(),
              "Hydrogen          Single         0     0     0       0       0");
}

// An empty list refuses OK and leaves the record untouched; a theme then stored by OK fills the
// record's atoms, point counts and size values, and copies the size values to the page.
TEST(MoleculeEditor, OkStoresTheListAndARefusedOkChangesNothing) {
    EditorFixture f;
    const settings::GalaxyType before = f.Record(9);
    MoleculeWindow w(f);
    w.window.cmdClear_Click();
    w.Box("txtCenter", 0)->setText("42");
    w.window.cmdOK_Click();
    EXPECT_EQ(f.messages.texts, std::vector<std::string>{kMoleculeNote});
    EXPECT_EQ(f.Record(9).Molecule.Atoms, before.Molecule.Atoms);
    EXPECT_EQ(f.Record(9).Molecule.Atom_CenterX, before.Molecule.Atom_CenterX);

    w.Combo("cboTheme").setCurrentIndex(3);  // Hexagonal Plane
    w.window.cmdOK_Click();
    const settings::GalaxyType& r = f.Record(9);
    EXPECT_EQ(r.Molecule.Atoms, 4);
    EXPECT_EQ(r.Molecule.AtomElement[1], 11);
    EXPECT_EQ(r.Molecule.AtomType[1], 7);
    EXPECT_EQ(r.Molecule.AtomX[3], 8);
    EXPECT_EQ(r.Molecule.AtomSymRadius[1], 200);
    EXPECT_EQ(r.Molecule.AtomPoints[0], 1);
    EXPECT_EQ(r.Molecule.Atom_CenterX, 0);
    EXPECT_EQ(r.Radius, 2000);
    EXPECT_EQ(r.Rotation, 750);
    EXPECT_EQ(r.Distance, 2000);
    EXPECT_EQ(f.props.galaxyTexts[1], "750");
}

// Values the window never produces itself: a record's type outside the list, an element number
// outside the table, and points per edge of 0 or above 99 in a lattice row.
TEST(MoleculeEditor, OddValuesAreGuardedAndPointsPerEdgeClampedWhenStored) {
    EditorFixture f;
    settings::MoleculeBlock& b = f.Record(9).Molecule;
    b.Atoms = 3;
    b.AtomElement = {};
    b.AtomElement[0] = 1;
    b.AtomType[0] = 30;
    b.AtomElement[1] = 6;
    b.AtomType[1] = 8;
    b.AtomX[1] = 0;
    b.AtomElement[2] = 6;
    b.AtomType[2] = 6;
    b.AtomX[2] = 150;
    b.AtomSymRadius[2] = 5;
    MoleculeWindow w(f);
    EXPECT_EQ(w.List().count(), 3);
    w.List().item(0)->setData(Qt::UserRole, 40);
    w.List().setCurrentRow(0);
    EXPECT_EQ(w.Combo("cboElement").currentIndex(), -1);
    EXPECT_EQ(w.Combo("cboType").currentIndex(), 11);
    w.window.cmdOK_Click();
    const settings::MoleculeBlock& r = f.Record(9).Molecule;
    EXPECT_EQ(r.AtomElement[0], 17);
    EXPECT_EQ(r.AtomType[0], 11);
    EXPECT_EQ(r.AtomX[1], 1);
    EXPECT_EQ(r.AtomX[2], 99);
}

// After a preview the fields the chosen structure type leaves out are disabled again, and the
// record is as before.
TEST(MoleculeEditor, PreviewRestoresTheTypeLayoutAndTheRecord) {
    EditorFixture f;
    const settings::GalaxyType before = f.Record(9);
    MoleculeWindow w(f);
    w.window.show();
    w.Combo("cboTheme").setCurrentIndex(9);  // Nested Shell Configuration
    w.Combo("cboType").setCurrentIndex(4);
    When(
        &w.window, [&] { return w.window.Previewing() && testing::PreviewStars(w.window.form()) > 0; },
        [&] {
            EXPECT_EQ(f.Record(9).Molecule.Atoms, 6);
            testing::WriteWindowImage(w.window, "molecule-editor-preview");
            w.window.cmdPreview_Click();
        },
        "the preview's first stars");
    w.window.cmdPreview_Click();
    EXPECT_FALSE(w.Box("txtProps", 0)->isEnabled());
    EXPECT_FALSE(w.Box("txtProps", 2)->isEnabled());
    EXPECT_TRUE(w.Box("txtProps", 4)->isEnabled());
    EXPECT_EQ(f.Record(9).Molecule.Atoms, before.Molecule.Atoms);
    EXPECT_EQ(f.Record(9).Radius, before.Radius);
}

// No caption runs into the control to its right, whichever caption the structure type shows.
TEST(MoleculeEditor, CaptionsLeaveAGapBeforeTheNextControl) {
    EditorFixture f;
    MoleculeWindow w(f);
    const std::pair<const char*, const char*> pairs[] = {
        {"lblElement", "lblType"},        {"lblType", "lblLocX"},       {"lblLocX", "lblLocY"},
        {"lblLocY", "lblLocZ"},           {"lblLocZ", "lblRadius"},     {"lblPickElement", "cboElement"},
        {"lblEleProps", "txtPropNumber"}, {"lblSymRadius", "txtProps"},
    };
    for (const int type : {0, 6}) {
        w.Combo("cboType").setCurrentIndex(type);
        for (const auto& [label, next] : pairs) {
            const int index = std::string_view(next) == "txtProps" ? 4 : -1;
            EXPECT_GE(testing::GapAfterText(*w.window.form().get<QLabel>(label),
                                            *w.window.form().get<QWidget>(next, index)),
                      4)
                << label << " type " << type;
        }
    }
}

TEST(MoleculeEditor, FieldsClampAtAndBeyondBothEnds) {
    struct Case {
        int type;
        const char* name;
        int index;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {0, "txtProps", 0, "0", "0"},        {6, "txtProps", 0, "0", "1"},
        {6, "txtProps", 0, "150", "99"},     {6, "txtProps", 0, "99", "99"},
        {0, "txtProps", 3, "", "0"},         {0, "txtProps", 4, "9999", "9999"},
        {0, "txtCenter", 2, "9999", "9999"}, {0, "txtGalaxy", 0, "0", "1"},
        {0, "txtGalaxy", 1, "", "0"},        {0, "txtGalaxy", 2, "30001", "30000"},
    };
    EditorFixture f;
    MoleculeWindow w(f);
    for (const Case& c : cases) {
        w.Combo("cboType").setCurrentIndex(c.type);
        auto* box = w.Box(c.name, c.index);
        box->setText(c.typed);
        emit box->lostFocus();
        EXPECT_EQ(box->text().toStdString(), c.shown)
            << c.type << " " << c.name << "(" << c.index << ") " << c.typed;
    }
    w.Combo("cboType").setCurrentIndex(9);
    EXPECT_EQ(w.window.form().get<QLabel>("lblLocX")->text(), "Points per\r\nEdge (1-99)");
    // The longer caption is shown whole, not cut at the column's edge.
    auto* caption = w.window.form().get<QLabel>("lblLocX");
    const QFontMetrics metrics(caption->font());
    EXPECT_LE(metrics.horizontalAdvance("Edge (1-99)"), caption->contentsRect().width());
    EXPECT_EQ(w.window.form().get<QLabel>("lblSymRadius")->text(), "Atom Offset");
}

}  // namespace
}  // namespace orv::ui::editors
