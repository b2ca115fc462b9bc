// The attractor-point editor: packing the active rows into the record's slots, the note for fewer
// than two points, the theme catalogue, and the field clamps.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "editor_test_support.h"
#include "settings/value_helpers.h"
#include "shell/forms/field_controls.h"
#include "ui/editors/ifs_editor.h"
#include "ui/editors/ifs_themes.h"

namespace orv::ui::editors {
namespace {

using testing::EditorFixture;
using ui::testing::When;

struct IfsWindow {
    explicit IfsWindow(EditorFixture& f, int type = 7) : window(f.s->ui, f.props) {
        window.SetMessageHost(&f.messages);
        window.FormLet(type);
        window.Load();
    }
    QString Text(const char* name, int index = -1) {
        return window.form().get<shell::forms::TextBox>(name, index)->text();
    }
    void SetText(const char* name, int index, const char* text) {
        window.form().get<shell::forms::TextBox>(name, index)->setText(text);
    }
    void Press(const char* name) { window.form().get<QPushButton>(name)->click(); }
    void ChooseTheme(int entry) { window.form().get<QComboBox>("cboTheme")->setCurrentIndex(entry); }
    frmUserDefIFS window;
};

// Slots 0 and 3 in use: the window shows them in rows 1 and 4, and OK packs them into slots 0 and
// 1, clears the later weights and keeps the later slots' other fields.
TEST(IfsEditor, OkPacksActiveRowsIntoTheFirstSlots) {
    EditorFixture f;
    settings::IfsBlock& b = f.Record(7).Ifs;
    b = {};
    b.IFS_Points = 0;
    b.PointRelPct = {3, 0, 0, 5, 0};
    b.PointLocX = {11, 22, 33, 44, 55};
    b.PointAxis = {0, 1, 2, 2, 9};
    IfsWindow w(f);
    EXPECT_EQ(w.Text("txtPercent", 0), "3");
    EXPECT_EQ(w.Text("txtLocX", 3), "44");
    EXPECT_EQ(w.window.form().get<QComboBox>("cboRAxis", 3)->currentIndex(), 2);
    for (int row : {1, 2, 4}) EXPECT_TRUE(w.Text("txtLocX", row).isEmpty()) << row;
    w.SetText("txtGalaxy", 0, "");
    w.Press("cmdOK");

    EXPECT_EQ(w.window.result(), QDialog::Accepted);
    const settings::IfsBlock& r = f.Record(7).Ifs;
    EXPECT_EQ(r.IFS_Points, 2);
    EXPECT_EQ(r.PointRelPct, (std::array<settings::Integer, 5>{3, 5, 0, 0, 0}));
    EXPECT_EQ(r.PointLocX, (std::array<settings::Integer, 5>{11, 44, 33, 44, 55}));
    EXPECT_EQ(r.PointAxis[1], 2);
    EXPECT_EQ(f.props.galaxyTexts[0], "1");  // the record's radius range starts at 1
    EXPECT_TRUE(f.messages.texts.empty());
}

// OK with nothing edited keeps the record as it was, also where it counts a point of weight 0 (the
// factory's "Twisted Branches" counts five points, the fifth without weight) or leaves a slot
// without weight between its points; an edit then packs the points as ever.
TEST(IfsEditor, AnUntouchedOkKeepsTheRecord) {
    EditorFixture f;
    int twisted = -1;
    for (int i = 0; i < settings::kUserGalaxyTypes; ++i)
        if (f.Record(i).UniGalName == "UD-IFS:  Twisted Branches") twisted = i;
    ASSERT_GE(twisted, 0);
    ASSERT_EQ(f.Record(twisted).Ifs.IFS_Points, 5);
    ASSERT_EQ(f.Record(twisted).Ifs.PointRelPct[4], 0);
    settings::IfsBlock& gap = f.Record(7).Ifs;  // a user's record: slot 1 without weight
    gap.IFS_Points = 4;
    gap.IFS_CenterX = 250;
    gap.PointRelPct = {3, 0, 5, 7, 0};
    gap.PointLocX = {11, 22, 33, 44, 55};
    gap.PointAxis = {0, 1, 2, 1, 0};
    for (int type : {twisted, 7}) {
        SCOPED_TRACE(type);
        const settings::GalaxyType before = f.Record(type);
        IfsWindow w(f, type);
        w.Press("cmdOK");
        EXPECT_EQ(w.window.result(), QDialog::Accepted);
        const settings::IfsBlock& after = f.Record(type).Ifs;
        EXPECT_EQ(after.IFS_Points, before.Ifs.IFS_Points);
        EXPECT_EQ(after.PointRelPct, before.Ifs.PointRelPct);
        EXPECT_EQ(after.PointLocX, before.Ifs.PointLocX);
        EXPECT_EQ(after.PointAxis, before.Ifs.PointAxis);
        EXPECT_EQ(after.IFS_CenterX, before.Ifs.IFS_CenterX);
    }
    IfsWindow edited(f, 7);
    edited.SetText("txtLocX", 3, "45");
    edited.Press("cmdOK");
    EXPECT_EQ(f.Record(7).Ifs.IFS_Points, 3);
    EXPECT_EQ(f.Record(7).Ifs.PointRelPct, (std::array<settings::Integer, 5>{3, 5, 7, 0, 0}));
    EXPECT_EQ(f.Record(7).Ifs.PointLocX, (std::array<settings::Integer, 5>{11, 33, 45, 44, 55}));
}

// Fewer than two active rows: the note, the window stays, and neither OK nor Preview has touched
// the record, so a following Cancel leaves it as it was.
TEST(IfsEditor, FewerThanTwoPointsShowTheNoteAndLeaveTheRecord) {
    EditorFixture f;
    f.Record(7).Ifs.PointRelPct = {4, 0, 0, 0, 0};
    f.Record(7).Ifs.IFS_Points = 2;
    const settings::GalaxyType before = f.Record(7);
    IfsWindow w(f);
    w.window.show();
    w.SetText("txtCenter", 0, "123");
    w.SetText("txtPercent", 2, "0");
    w.SetText("txtLocX", 2, "500");  // inactive: its weight is 0
    w.Press("cmdOK");
    w.window.cmdPreview_Click();
    EXPECT_EQ(f.messages.texts, (std::vector<std::string>{kIfsNote, kIfsNote}));
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_FALSE(w.window.Previewing());
    EXPECT_EQ(w.window.form().get<QPushButton>("cmdPreview")->text(), "Preview I.F.S.");
    w.Press("cmdDismiss");
    EXPECT_EQ(f.Record(7).Ifs.IFS_Points, before.Ifs.IFS_Points);
    EXPECT_EQ(f.Record(7).Ifs.IFS_CenterX, before.Ifs.IFS_CenterX);
    EXPECT_EQ(f.Record(7).Ifs.PointRelPct, before.Ifs.PointRelPct);
}

TEST(IfsEditor, ThemesFillTheWindowOnly) {
    EditorFixture f;
    const settings::GalaxyType before = f.Record(7);
    IfsWindow w(f);
    w.ChooseTheme(1);  // Hexagonal Tree: five points
    w.ChooseTheme(6);  // Fractal Fern: two points, rows 3 to 5 emptied
    EXPECT_EQ(w.Text("txtLocY", 0), "1000");
    EXPECT_EQ(w.Text("txtAngle", 1), "15");
    for (int row : {2, 3, 4}) EXPECT_TRUE(w.Text("txtPercent", row).isEmpty()) << row;
    w.ChooseTheme(10);
    EXPECT_EQ(w.window.form().get<QLabel>("lblTheme")->text(), "Elegant Starship");
    w.ChooseTheme(8);
    EXPECT_EQ(w.Text("txtGalaxy", 0) + w.Text("txtGalaxy", 1) + w.Text("txtGalaxy", 2), "150010001500");
    EXPECT_EQ(f.Record(7).Ifs.PointRelPct, before.Ifs.PointRelPct);
    w.ChooseTheme(3);  // Vortex Vectors: four points
    testing::WriteWindowImage(w.window, "ifs-editor");

    // The preview runs the window's design and puts the record back when it stops.
    w.window.show();
    When(
        &w.window, [&] { return w.window.Previewing() && testing::PreviewStars(w.window.form()) > 0; },
        [&] {
            EXPECT_EQ(f.Record(7).Ifs.PointRelPct[0], 200);
            testing::WriteWindowImage(w.window, "ifs-editor-preview");
            w.window.cmdPreview_Click();
        },
        "the preview's first stars");
    w.window.cmdPreview_Click();
    EXPECT_EQ(f.Record(7).Ifs.PointRelPct, before.Ifs.PointRelPct);
    EXPECT_EQ(f.Record(7).Radius, before.Radius);
    w.Press("cmdOK");
    EXPECT_EQ(f.Record(7).Ifs.IFS_Points, 4);
    EXPECT_EQ(f.Record(7).Ifs.PointRelPct, (std::array<settings::Integer, 5>{200, 3, 2, 1, 0}));
    EXPECT_EQ(f.Record(7).Ifs.IFS_CenterZ, 500);

    // The texts themselves: 42 fields, the description first; entries outside 1 to 10 give "".
    EXPECT_EQ(GetIfsTheme(0), "");
    EXPECT_EQ(GetIfsTheme(11), "");
    const std::string text = GetIfsTheme(5);
    EXPECT_EQ(settings::GetCsvField(text, 0), "Fractional Segments");
    EXPECT_EQ(settings::GetCsvField(text, 41), "0");
    EXPECT_EQ(settings::GetCsvField(text, 42), "");
}

// Choosing the theme shown again applies it again, undoing the edits since.
TEST(IfsEditor, ChoosingTheShownThemeAgainAppliesItAgain) {
    EditorFixture f;
    IfsWindow w(f);
    w.ChooseTheme(6);  // Fractal Fern
    w.SetText("txtLocY", 0, "1234");
    w.SetText("txtPercent", 3, "5");
    testing::ChooseShownEntryAgain(*w.window.form().get<QComboBox>("cboTheme"));
    EXPECT_EQ(w.Text("txtLocY", 0), "1000");
    EXPECT_TRUE(w.Text("txtPercent", 3).isEmpty());
}

// Enter in a box starts the preview (the default button); disabling the boxes then must not walk
// the focus through them, which would clamp the blank rows to "0".
TEST(IfsEditor, APreviewStartedWithEnterLeavesBlankRowsBlank) {
    EditorFixture f;
    IfsWindow w(f);
    w.ChooseTheme(6);  // Fractal Fern: rows 3 to 5 blank
    w.window.show();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    auto* box = w.window.form().get<shell::forms::TextBox>("txtLocX", 0);
    box->setFocus();
    QStringList during;
    When(
        &w.window, [&] { return w.window.Previewing(); },
        [&] {
            for (int row = 2; row < 5; ++row) during << w.Text("txtLocX", row) + w.Text("txtPercent", row);
            QTest::keyClick(&w.window, Qt::Key_Escape);
        },
        "the preview to start");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(w.window.Previewing());
    EXPECT_EQ(during, QStringList({"", "", ""}));
    for (int row = 2; row < 5; ++row)
        for (const char* name : {"txtLocX", "txtLocY", "txtScale", "txtAngle", "txtPercent"})
            EXPECT_TRUE(w.Text(name, row).isEmpty()) << name << row;
    EXPECT_EQ(w.Text("txtLocX", 0), "0");
}

// The column headers stand apart: each ends before the next begins.
TEST(IfsEditor, ColumnHeadersLeaveAGap) {
    EditorFixture f;
    IfsWindow w(f);
    const char* headers[] = {"lblLocX",  "lblLocY",  "lblLocZ",   "lblScale",
                             "lblRAxis", "lblAngle", "lblPercent"};
    for (std::size_t i = 0; i + 1 < std::size(headers); ++i)
        EXPECT_GE(testing::GapAfterText(*w.window.form().get<QLabel>(headers[i]),
                                        *w.window.form().get<QLabel>(headers[i + 1])),
                  4)
            << headers[i];
}

TEST(IfsEditor, FieldsClampAtAndBeyondBothEnds) {
    struct Case {
        const char* name;
        int index;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"txtLocX", 0, "", "0"},       {"txtLocY", 1, "9999", "9999"},     {"txtScale", 2, "150", "100"},
        {"txtScale", 2, "100", "100"}, {"txtAngle", 3, "400", "360"},      {"txtAngle", 3, "0", "0"},
        {"txtPercent", 4, "", "0"},    {"txtCenter", 0, "9999", "9999"},   {"txtGalaxy", 0, "0", "1"},
        {"txtGalaxy", 1, "0", "0"},    {"txtGalaxy", 2, "99999", "30000"},
    };
    EditorFixture f;
    IfsWindow w(f);
    for (const Case& c : cases) {
        auto* box = w.window.form().get<shell::forms::TextBox>(c.name, c.index);
        box->setText(c.typed);
        emit box->lostFocus();
        EXPECT_EQ(box->text().toStdString(), c.shown) << c.name << "(" << c.index << ") " << c.typed;
    }
}

}  // namespace
}  // namespace orv::ui::editors
