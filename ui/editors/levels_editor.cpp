/*
 * Edits a galaxy's levels: their count, radius increment and height multiplier, three yes/no
 * toggles, and the galaxy's radius and distance. The constructor places its controls from the
 * layout table and captions each level box with the same range its box clamps to. LoadFields shows
 * a record's values, and StoreFields writes the boxes back through StoreLevels, which clamps every
 * value. PutBackPreviewFields restores the level fields from a kept copy, and CopyBack hands the
 * stored count, radius and distance to the properties page.
 */
#include "ui/editors/levels_editor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "settings/general_rows.h"
#include "settings/number_reader.h"
#include "settings/value_helpers.h"
#include "shell/forms/numeric_field.h"
#include "shell/forms/window_access.h"
#include "shell/framebuffer_view.h"
#include "ui/help/help.h"

namespace orv::ui::editors {

namespace forms = shell::forms;

// clang-format off
const EditorSpec kLevelsSpec{"frmLevels", "Galaxy Levels:  ", "Levels Preview - ",
                             settings::kLevelsEditorPlacement, 8400, 4230, help::kLevelsEditor, "Preview"};
// clang-format on

namespace {

// The window's layout table (twips). The control arrays hold their element 0; the others stand
// one below the other, a pitch apart.
// clang-format off
constexpr forms::ControlOutline kLevelsLayout[] = {
    {"fraLevel",   -1, { 120,   60, 3720, 2520}},
    {"lblLevel",    0, { 120,  330, 2520,  285}},
    {"txtLevel",    0, {2700,  300,  840,  285}},
    {"chkToggle",   0, { 120, 1380, 3480,  285}},
    {"fraGalaxy",  -1, { 120, 2640, 3720, 1020}},
    {"lblGalaxy",   0, { 240,  330, 1200,  285}},
    {"txtGalaxy",   0, {1560,  300,  900,  285}},
    {"cmdOK",      -1, {3960,  120, 1200,  375}},
    {"cmdDismiss", -1, {3960,  555, 1200,  375}},
    {"cmdHelp",    -1, {3960,  990, 1200,  375}},
    {"cmdPreview", -1, {3960, 3285, 1200,  375}},
    {"fraPreview", -1, {5280,   60, 3045, 4125}},
    {"picPreview", -1, { 120,  270, 2805, 3780}},
};
// clang-format on
constexpr int kLevelRowPitch = 360;
// The level boxes use kLevelRowPitch instead, which spaces them further apart than these rows.
constexpr int kRowPitch = 330;  // the toggles and the galaxy size rows

// Row -1 returns a control's own outline; a row of 0 or more starts from the outline of element 0
// and goes down that many pitches, so Design("txtLevel", 2, kLevelRowPitch) stands 720 twips below
// element 0's top of 300.
constexpr forms::TwipsRect Design(std::string_view name, int row = -1, int pitch = 0) {
    return row < 0 ? forms::FindOutline(kLevelsLayout, name).rect
                   : forms::RowBelow(forms::FindOutline(kLevelsLayout, name, 0).rect, pitch, row);
}

// Used for both the count box's caption and its clamp, so the two agree.
DoubleRange LevelsRange() {
    return RecordRange("StdLevels");
}
// This window keeps both size values at 1 or more: the distance takes the radius's range.
DoubleRange SizeRange() {
    return RecordRange("Radius");
}

// A level box's caption is its name and the range its box keeps it in ("Levels (1 - 10):").
struct LevelRow {
    const char* name;
    // The height multiplier's caption shows its bounds with one decimal place; the other captions
    // show whole numbers.
    int decimals;  // of the range's bounds in the caption
    int maxLength;
    help::HelpTopic help;
    forms::ClampKind kind;
};
// Index i is txtLevel[i] and the same slot of levelRanges in the constructor. LoadFields and
// StoreLevels read slot 0 as the count, 1 as the radius increment and 2 as the height multiplier,
// so the rows must keep this order.
constexpr std::array<LevelRow, 3> kLevelRows{{
    {"Levels", 0, 2, help::kLevelsCount, forms::ClampKind::Integer},
    {"Radius Increment", 0, 5, help::kLevelsRadiusIncrement, forms::ClampKind::Long},
    {"Height Multiplier", 1, 5, help::kLevelsHeightMultiplier, forms::ClampKind::Single},
}};
// Toggle i is chkToggle[i], stored in StdLevB_HS, StdLevB_A0 and StdLevB_A1 in this order.
constexpr std::array<std::pair<const char*, help::HelpTopic>, 3> kToggles{{
    {"Scale Height to Radius?", help::kLevelsScaleHeight},
    {"Interleave Tilt Angles?", help::kLevelsInterleaveTilt},
    {"Dampen Tilt Angles?", help::kLevelsDampenTilt},
}};
constexpr std::array<std::pair<const char*, help::HelpTopic>, 2> kGalaxyRows{
    {{"Radius:", help::kGalaxyRadius}, {"Distance:", help::kGalaxyDistance}}};

}  // namespace

// Every value is clamped, never refused: the count to the record's StdLevels range, the radius
// increment to kLevelRadiusIncrement, the height multiplier as a float that keeps its fraction,
// radius and distance both to the radius's range, and each toggle to 1 or 0.
void StoreLevels(const LevelsTexts& texts, GalaxyType& record) {
    record.StdLevels = static_cast<Integer>(ClampedWhole(texts.level[0], LevelsRange()));
    record.StdLevDRad = ClampedWhole(texts.level[1], kLevelRadiusIncrement);
    record.StdLevHSca = settings::ClampSingle(static_cast<float>(FieldNumber(texts.level[2])),
                                              static_cast<float>(kLevelHeightMultiplier.lo),
                                              static_cast<float>(kLevelHeightMultiplier.hi));
    record.Radius = ClampedWhole(texts.galaxy[0], SizeRange());
    record.Distance = ClampedWhole(texts.galaxy[1], SizeRange());
    record.StdLevB_HS = texts.toggle[0] ? 1 : 0;
    record.StdLevB_A0 = texts.toggle[1] ? 1 : 0;
    record.StdLevB_A1 = texts.toggle[2] ? 1 : 0;
}

frmLevels::frmLevels(UiSession& session, PropertiesView& props, QWidget* parent)
    : EditorFrame(session, props, kLevelsSpec, parent) {
    const std::array<DoubleRange, 3> levelRanges{LevelsRange(), kLevelRadiusIncrement,
                                                 kLevelHeightMultiplier};
    QGroupBox* fraLevel = MakeFrame(form_, client_, "fraLevel", -1, QStringLiteral("Level Properties:"));
    Place(fraLevel, Design("fraLevel"));
    for (int i = 0; i < 3; ++i) {
        const LevelRow& row = kLevelRows[static_cast<std::size_t>(i)];
        const DoubleRange range = levelRanges[static_cast<std::size_t>(i)];
        // The caption's range and the box's clamp range come from the same entry of levelRanges,
        // so the two cannot disagree.
        QLabel* label = MakeLabel(
            form_, fraLevel, "lblLevel", i,
            QString::fromStdString(std::string(row.name) + " (" + RangeText(range, row.decimals) + "):"));
        txtLevel[i] = MakeNumberBox(form_, fraLevel, "txtLevel", i, row.maxLength, row.help, row.kind, range);
        label->setBuddy(txtLevel[i]);
        Place(label, Design("lblLevel", i, kLevelRowPitch));
        Place(txtLevel[i], Design("txtLevel", i, kLevelRowPitch));
    }
    for (int i = 0; i < 3; ++i) {
        chkToggle[i] = form_.create<QCheckBox>("chkToggle", i, fraLevel);
        chkToggle[i]->setText(QString::fromUtf8(kToggles[static_cast<std::size_t>(i)].first));
        help::SetHelpContext(chkToggle[i], kToggles[static_cast<std::size_t>(i)].second);
        Place(chkToggle[i], Design("chkToggle", i, kRowPitch));
    }

    // The frame's caption shows the distance's range as the record keeps it; this window keeps
    // both boxes at 1 or more (SizeRange).
    QGroupBox* fraGalaxy =
        MakeFrame(form_, client_, "fraGalaxy", -1,
                  QString::fromStdString(settings::FillFieldRanges("Galaxy ({Distance})")));
    Place(fraGalaxy, Design("fraGalaxy"));
    for (int i = 0; i < 2; ++i) {
        const auto& row = kGalaxyRows[static_cast<std::size_t>(i)];
        QLabel* label = MakeLabel(form_, fraGalaxy, "lblGalaxy", i, QString::fromUtf8(row.first));
        txtGalaxy[i] = MakeNumberBox(form_, fraGalaxy, "txtGalaxy", i, 5, row.second, forms::ClampKind::Long,
                                     SizeRange());
        label->setBuddy(txtGalaxy[i]);
        Place(label, Design("lblGalaxy", i, kRowPitch));
        Place(txtGalaxy[i], Design("txtGalaxy", i, kRowPitch));
    }

    // These controls sit where the layout table puts them; the level and galaxy rows above were
    // moved to their rows by Design.
    for (QWidget* control :
         std::initializer_list<QWidget*>{cmdOK, cmdDismiss, cmdHelp, cmdPreview, fraPreview, picPreview})
        PlaceFromLayout(control, kLevelsLayout);
    GiveCaptionsRoom();
    forms::OrderTabsWhenShown(*this);
}

LevelsTexts frmLevels::Texts() const {
    LevelsTexts texts;
    for (int i = 0; i < 3; ++i) {
        texts.level[i] = txtLevel[i]->text();
        texts.toggle[i] = chkToggle[i]->isChecked();
    }
    for (int i = 0; i < 2; ++i) texts.galaxy[i] = txtGalaxy[i]->text();
    return texts;
}

void frmLevels::LoadFields(const GalaxyType& record) {
    txtLevel[0]->setText(NumberText(record.StdLevels));
    txtLevel[1]->setText(NumberText(record.StdLevDRad));
    // The height multiplier goes through SingleText so its fraction shows; the other boxes show
    // whole numbers.
    txtLevel[2]->setText(QString::fromStdString(forms::SingleText(record.StdLevHSca)));
    chkToggle[0]->setChecked(record.StdLevB_HS != 0);
    chkToggle[1]->setChecked(record.StdLevB_A0 != 0);
    chkToggle[2]->setChecked(record.StdLevB_A1 != 0);
    txtGalaxy[0]->setText(NumberText(record.Radius));
    txtGalaxy[1]->setText(NumberText(record.Distance));
}

// Always true: StoreLevels clamps each value, so this window never keeps the user on a bad entry.
bool frmLevels::StoreFields(GalaxyType& target) {
    StoreLevels(Texts(), target);
    return true;
}

// Only the six level fields come back from the kept copy; Radius and Distance are left as the
// record has them.
void frmLevels::PutBackPreviewFields(GalaxyType& record, const GalaxyType& kept) {
    record.StdLevels = kept.StdLevels;
    record.StdLevDRad = kept.StdLevDRad;
    record.StdLevHSca = kept.StdLevHSca;
    record.StdLevB_HS = kept.StdLevB_HS;
    record.StdLevB_A0 = kept.StdLevB_A0;
    record.StdLevB_A1 = kept.StdLevB_A1;
}

// Only the count, radius and distance reach the page; the increment, multiplier and toggles do
// not.
void frmLevels::CopyBack(const GalaxyType& stored) {
    // The page shows what was stored, already clamped.
    props_.SetGalaxyText(9, std::to_string(stored.StdLevels));
    props_.SetGalaxyText(0, std::to_string(stored.Radius));
    props_.SetGalaxyText(2, std::to_string(stored.Distance));
}

}  // namespace orv::ui::editors
