#include "ui/editors/ifs_editor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "settings/general_rows.h"
#include "settings/value_helpers.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/numeric_field.h"
#include "shell/forms/window_access.h"
#include "shell/framebuffer_view.h"
#include "ui/editors/ifs_themes.h"
#include "ui/help/help.h"

namespace orv::ui::editors {

namespace forms = shell::forms;

const EditorSpec kIfsSpec{"frmUserDefIFS",
                          "User Defined Iterated Function System (IFS):  ",
                          "IFS Preview - ",
                          settings::kIfsEditorPlacement,
                          7560,
                          5700,
                          help::kIfsEditor,
                          "Preview I.F.S."};

const char* const kIfsNote =
    "Note:\r\n\r\nYou must specify two or more Attractor Points in order to Preview the I.F.S.  "
    "Consider selecting one of the Themes in order to see a sample I.F.S. "
    "or press Cancel to return to the Galaxy Settings.";

namespace {

// The grid's columns: header label, its caption, the row control's name, maximum length, help,
// left and width in twips.
struct IfsColumn {
    const char* header;
    const char* caption;  // with the ranges of the fields it names (settings::FillFieldRanges)
    const char* name;
    int maxLength;
    help::HelpTopic help;
    int left;
    int width;
    const char* range;  // the validation field whose range bounds the column
};
constexpr std::array<IfsColumn, 7> kColumns{{
    {"lblLocX", "Loc X\r\n({PointLocX.lo}-{PointLocX.hi}):", "txtLocX", 4, help::kIfsLocation, 780, 780,
     "PointLocX"},
    {"lblLocY", "Loc Y\r\n({PointLocY.lo}-{PointLocY.hi}):", "txtLocY", 4, help::kIfsLocation, 1560, 780,
     "PointLocY"},
    {"lblLocZ", "Loc Z\r\n({PointLocZ.lo}-{PointLocZ.hi}):", "txtLocZ", 4, help::kIfsLocation, 2340, 780,
     "PointLocZ"},
    {"lblScale", "Scale\r\n({PointScale.lo}-{PointScale.hi}):", "txtScale", 3, help::kIfsScale, 3120, 720,
     "PointScale"},
    {"lblRAxis", "Axis\r\n(X,Y,Z):", "cboRAxis", 0, help::kIfsAxis, 3840, 780, "PointAxis"},
    {"lblAngle", "Angle\r\n({PointAngle.lo}-{PointAngle.hi}):", "txtAngle", 3, help::kIfsAngle, 4620, 720,
     "PointAngle"},
    {"lblPercent", "Rel.Pct.\r\n({PointRelPct.lo}-{PointRelPct.hi}):", "txtPercent", 4,
     help::kIfsRelativePercent, 5340, 780, "PointRelPct"},
}};
// The grid's rows (twips): the headers at the top, then one row of boxes per point, each a row
// pitch below the last; a box leaves a gap to the next column, the point's caption stands left of
// the first column, and the themes frame follows the last row.
constexpr int kHeaderTop = 60;
constexpr int kHeaderHeight = 480;
constexpr int kRowTop = 600;
constexpr int kRowHeight = 285;
constexpr int kRowPitch = kRowHeight * 6 / 5;
constexpr int kColumnGap = 60;
constexpr forms::TwipsRect kPointCaption{60, kRowTop + 30, 720, kRowHeight};  // the first point's
constexpr int kAxisListHeight = kRowHeight + 15;
constexpr int kThemeTop = kRowTop + (kIfsRows - 1) * kRowPitch + kRowHeight * 5 / 4;

QString ColumnCaption(const IfsColumn& column) {
    return QString::fromStdString(settings::FillFieldRanges(column.caption));
}

Integer Clamped(const QString& text, const char* field) {
    return static_cast<Integer>(ClampedWhole(text, RecordRange(field)));
}

// A point as the window shows and stores it.
using Point = std::array<Integer, 7>;

// The points a block puts to use, in slot order: the slots its count covers that have a weight.
std::vector<Point> pointsInUse(const settings::IfsBlock& b) {
    std::vector<Point> points;
    const int count = std::clamp<int>(b.IFS_Points, 0, kIfsRows);
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k)
        if (b.PointRelPct[k] > 0)
            points.push_back({b.PointLocX[k], b.PointLocY[k], b.PointLocZ[k], b.PointScale[k], b.PointAxis[k],
                              b.PointAngle[k], b.PointRelPct[k]});
    return points;
}

bool sameDesign(const settings::IfsBlock& a, const settings::IfsBlock& b) {
    return a.IFS_CenterX == b.IFS_CenterX && a.IFS_CenterY == b.IFS_CenterY &&
           a.IFS_CenterZ == b.IFS_CenterZ && pointsInUse(a) == pointsInUse(b);
}

}  // namespace

bool StoreAttractorPoints(const IfsTexts& texts, settings::IfsBlock& record) {
    // A record that already holds the window's design keeps its own slots and count: it may count
    // a point without weight, or leave such a slot between its points.
    settings::IfsBlock block = record;
    block.IFS_CenterX = Clamped(texts.center[0], "IFS_CenterX");
    block.IFS_CenterY = Clamped(texts.center[1], "IFS_CenterY");
    block.IFS_CenterZ = Clamped(texts.center[2], "IFS_CenterZ");
    const DoubleRange axis = RecordRange("PointAxis");
    std::size_t n = 0;
    for (const IfsRowTexts& row : texts.rows) {
        if (FieldNumber(row.relPct) <= 0) continue;
        block.PointLocX[n] = Clamped(row.locX, "PointLocX");
        block.PointLocY[n] = Clamped(row.locY, "PointLocY");
        block.PointLocZ[n] = Clamped(row.locZ, "PointLocZ");
        block.PointScale[n] = Clamped(row.scale, "PointScale");
        // A list without a choice has no axis; the point then turns about X, the list's first entry.
        block.PointAxis[n] = static_cast<Integer>(std::clamp<double>(row.axis, axis.lo, axis.hi));
        block.PointAngle[n] = Clamped(row.angle, "PointAngle");
        block.PointRelPct[n] = Clamped(row.relPct, "PointRelPct");
        ++n;
    }
    for (std::size_t k = n; k < block.PointRelPct.size(); ++k) block.PointRelPct[k] = 0;
    block.IFS_Points = static_cast<Integer>(n);
    if (n < 2) {
        block.IFS_Points = 0;
        record = block;
        return false;
    }
    if (!sameDesign(block, record)) record = block;
    return true;
}

IfsThemeTexts ReadIfsTheme(const std::string& theme) {
    const auto field = [&theme](int n) {
        return QString::fromStdString(settings::GetCsvField(theme, static_cast<Integer>(n)));
    };
    IfsThemeTexts out;
    out.description = field(0);
    for (int i = 0; i < 3; ++i) {
        out.fields.center[i] = field(1 + i);
        out.galaxy[i] = field(4 + i);
    }
    for (int p = 0; p < kIfsRows; ++p) {
        const int base = 7 + 7 * p;
        IfsRowTexts& row = out.fields.rows[static_cast<std::size_t>(p)];
        if (FieldNumber(field(base + 6)) <= 0) continue;  // no point: the row stays blank
        row = {field(base),
               field(base + 1),
               field(base + 2),
               field(base + 3),
               static_cast<int>(FieldNumber(field(base + 4))),
               field(base + 5),
               field(base + 6)};
    }
    return out;
}

frmUserDefIFS::frmUserDefIFS(UiSession& session, PropertiesView& props, QWidget* parent)
    : EditorFrame(session, props, kIfsSpec, parent) {
    // Each header is as wide as the box below it, so that neighbouring headers stand apart.
    for (const IfsColumn& column : kColumns) {
        QLabel* header = MakeLabel(form_, client_, column.header, -1, ColumnCaption(column));
        Place(header, {column.left, kHeaderTop, column.width - kColumnGap, kHeaderHeight});
    }
    for (int i = 0; i < kIfsRows; ++i) BuildRow(i);

    BuildLowerPart({.themeCaption = QStringLiteral("I.F.S. Themes"),
                    .themeHelp = help::kIfsThemes,
                    .themeTop = kThemeTop,
                    .themeNames = ThemeNames(kIfsThemes),
                    .applyTheme = [this](int i) { ApplyIfsTheme(GetIfsTheme(i)); },
                    .centerHelp = help::kIfsOffset,
                    .centerFields = {"IFS_CenterX", "IFS_CenterY", "IFS_CenterZ"},
                    .previewWidth = 3585,
                    .previewHeight = 3390,
                    .buttonsLeft = 6240,
                    .clear = [this] { cmdClear_Click(); }});
    GiveCaptionsRoom();

    // Tab order: the rows, then the theme list, the offset and galaxy fields, Preview and the
    // buttons at the right edge (the picture is no tab stop).
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    for (int i = 0; i < kIfsRows; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{txtLocX[i], txtLocY[i], txtLocZ[i], txtScale[i],
                                                          cboRAxis[i], txtAngle[i], txtPercent[i]})
            chain(w);
    chain(cboTheme);
    for (QWidget* w : txtCenter) chain(w);
    for (QWidget* w : txtGalaxy) chain(w);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPreview, cmdOK, cmdClear, cmdDismiss, cmdHelp})
        chain(w);
    forms::FocusFirstWhenShown(*this);
}

void frmUserDefIFS::BuildRow(int i) {
    lblPoint[i] = MakeLabel(form_, client_, "lblPoint", i, QStringLiteral("Point %1:").arg(i + 1));
    Place(lblPoint[i], forms::RowBelow(kPointCaption, kRowPitch, i));
    std::array<TextBox*, kIfsRows>* boxes[] = {&txtLocX, &txtLocY,  &txtLocZ,   &txtScale,
                                               nullptr,  &txtAngle, &txtPercent};
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const IfsColumn& column = kColumns[c];
        // Each control is read as its row and column ("Point 1 Loc X (0-9999)").
        const QString name = CaptionName(lblPoint[i]->text()) + u' ' + CaptionName(ColumnCaption(column));
        if (!boxes[c]) {
            cboRAxis[i] = form_.create<QComboBox>(column.name, i, client_);
            cboRAxis[i]->setAccessibleName(name);
            cboRAxis[i]->addItems({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
            help::SetHelpContext(cboRAxis[i], column.help);
            Place(cboRAxis[i],
                  forms::RowBelow({column.left, kRowTop, column.width, kAxisListHeight}, kRowPitch, i));
            continue;
        }
        TextBox* box = MakeNumberBox(form_, client_, column.name, i, column.maxLength, column.help,
                                     forms::ClampKind::Integer, RecordRange(column.range));
        (*boxes[c])[i] = box;
        box->setAccessibleName(name);
        Place(box,
              forms::RowBelow({column.left, kRowTop, column.width - kColumnGap, kRowHeight}, kRowPitch, i));
    }
    lblPoint[i]->setBuddy(txtLocX[i]);
}

IfsTexts frmUserDefIFS::Texts() const {
    IfsTexts texts;
    for (int i = 0; i < 3; ++i) texts.center[i] = txtCenter[i]->text();
    for (int i = 0; i < kIfsRows; ++i)
        texts.rows[i] = {txtLocX[i]->text(),   txtLocY[i]->text(),          txtLocZ[i]->text(),
                         txtScale[i]->text(),  cboRAxis[i]->currentIndex(), txtAngle[i]->text(),
                         txtPercent[i]->text()};
    return texts;
}

void frmUserDefIFS::SetRow(int i, const IfsRowTexts& row) {
    txtLocX[i]->setText(row.locX);
    txtLocY[i]->setText(row.locY);
    txtLocZ[i]->setText(row.locZ);
    txtScale[i]->setText(row.scale);
    cboRAxis[i]->setCurrentIndex(std::clamp(row.axis, 0, cboRAxis[i]->count() - 1));
    txtAngle[i]->setText(row.angle);
    txtPercent[i]->setText(row.relPct);
}

void frmUserDefIFS::LoadFields(const GalaxyType& record) {
    const settings::IfsBlock& b = record.Ifs;
    txtCenter[0]->setText(NumberText(b.IFS_CenterX));
    txtCenter[1]->setText(NumberText(b.IFS_CenterY));
    txtCenter[2]->setText(NumberText(b.IFS_CenterZ));
    // Every slot with a weight shows in the row of its number, whatever the count says.
    for (std::size_t i = 0; i < kIfsRows; ++i) {
        if (b.PointRelPct[i] == 0) {
            SetRow(static_cast<int>(i), {});
            continue;
        }
        SetRow(static_cast<int>(i), {NumberText(b.PointLocX[i]), NumberText(b.PointLocY[i]),
                                     NumberText(b.PointLocZ[i]), NumberText(b.PointScale[i]), b.PointAxis[i],
                                     NumberText(b.PointAngle[i]), NumberText(b.PointRelPct[i])});
    }
    LoadSizeValues(record);
}

void frmUserDefIFS::ApplyIfsTheme(const std::string& theme) {
    const IfsThemeTexts t = ReadIfsTheme(theme);
    lblTheme->setText(t.description);
    for (int i = 0; i < 3; ++i) {
        txtCenter[i]->setText(t.fields.center[i]);
        txtGalaxy[i]->setText(t.galaxy[i]);
    }
    for (int i = 0; i < kIfsRows; ++i) SetRow(i, t.fields.rows[i]);
}

void frmUserDefIFS::cmdClear_Click() {
    for (TextBox* box : txtCenter) box->clear();
    for (int i = 0; i < kIfsRows; ++i) SetRow(i, {});
}

bool frmUserDefIFS::StoreFields(GalaxyType& target) {
    if (StoreAttractorPoints(Texts(), target.Ifs)) return true;
    Message(kIfsNote);
    return false;
}

void frmUserDefIFS::WriteBeforePreviewStore(GalaxyType& target) {
    WriteSizeValues(target);
}

void frmUserDefIFS::PutBackPreviewFields(GalaxyType& record, const GalaxyType& kept) {
    record.Ifs = kept.Ifs;
}

void frmUserDefIFS::CopyBack(const GalaxyType&) {
    CopySizeValues();
}

}  // namespace orv::ui::editors
