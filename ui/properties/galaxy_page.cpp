#include "ui/properties/galaxy_page.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <set>

#include "settings/factory_galaxy_types.h"
#include "settings/number_reader.h"
#include "settings/numeric.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/message_box.h"
#include "shell/forms/numeric_field.h"
#include "ui/help/help.h"
#include "ui/properties/galaxy_binding.h"
#include "ui/properties/galaxy_themes.h"
#include "ui/properties/property_copy.h"

namespace orv::ui::properties {

namespace {

using shell::forms::Spinner;
using shell::forms::TextBox;

// Selects an entry when it exists; a value with no entry leaves the list without a selection, so
// that reading the page back keeps the record's value instead of taking another type's.
void SelectEntry(QComboBox& list, int value) {
    list.setCurrentIndex(value >= 0 && value < list.count() ? value : -1);
}

bool IsUserType(int typeIndex) {
    return typeIndex >= 0 && typeIndex < settings::kUserGalaxyTypes;
}

}  // namespace

GalaxyPage::GalaxyPage(UiSession& session, GalaxyPageOwner& owner, shell::forms::Form& form, QWidget* parent)
    : session_(session), owner_(owner), form_(form) {
    ownMessages_ = std::make_unique<shell::forms::QtMessageBoxHost>(parent);
    messages_ = ownMessages_.get();
    build(parent);
    connectFields();
    theme_->setCurrentIndex(0);
    chooseExtras(0);
    drawProfile();
    drawCometBar();
}

QWidget* GalaxyPage::Page() {
    return page_;
}

QWidget* GalaxyPage::CopyFrame() {
    return copyFrame_;
}

int GalaxyPage::styleSelection() const {
    return style_->currentIndex();
}

void GalaxyPage::SetGalaxyStyleLayout(int style) {
    const StyleLayout layout = GalaxyStyleLayout(style);
    const auto show = [&layout](StyleItem item, std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            if (w) w->setVisible(layout.shows(item));
    };
    const auto label = [this](int index) -> QWidget* { return form_.get<QLabel>("lblGalaxy", index); };
    show(StyleItem::RowC, {label(2), box(3), spinner(3), box(4), spinner(4)});
    show(StyleItem::RowDLeft, {label(3), box(5), spinner(5)});
    show(StyleItem::RowDRight, {box(6), spinner(6)});
    show(StyleItem::Profile, {label(96), profile_, profileCurve_});
    show(StyleItem::StructureButton, {structure_});
    show(StyleItem::NebulaChecks, {closed_, advHues_});
    show(StyleItem::ColorList, {color_});
    show(StyleItem::ForceBox, {box(8)});
    show(StyleItem::RowE, {label(90), box(90)});
    show(StyleItem::RowF, {label(91), box(91)});
    show(StyleItem::RowG, {label(92), box(92)});
    show(StyleItem::Levels, {box(9), levels_});

    structure_->setText(QString::fromStdString(layout.structureCaption));
    otherColor_->setText(QString::fromStdString(layout.otherColorCaption));
    for (const auto& [index, caption] : layout.captions)
        form_.get<QLabel>("lblGalaxy", index)->setText(QString::fromStdString(caption));
    nameRowBoxes();
    // The multiplier shares its frame with the colour list, whose label names it only while the
    // list is hidden.
    box(7)->setAccessibleName(layout.shows(StyleItem::ColorList) ? QStringLiteral("Star Hue Multiplier")
                                                                 : QString());
    if (QAccessibleInterface* named = QAccessible::queryAccessibleInterface(box(7)))
        spinner(7)->setName(named->text(QAccessible::Name));
    for (const auto& [index, topic] : layout.labelTopics) help::SetWhatsThisContext(label(index), topic);
    for (const auto& [index, topic] : layout.boxTopics) {
        help::SetHelpContext(box(index), topic);
        help::SetWhatsThisContext(box(index), topic);
    }

    for (int i = 0; i < 4; ++i) {
        const BoxRange& range = layout.radialBoxes[static_cast<std::size_t>(i)];
        // The typed length is kept by the page; the box itself stays unlimited so that no value
        // put in by code is ever cut.
        shell::forms::BindSpinner(*box(3 + i), *spinner(3 + i), static_cast<Integer>(range.lo),
                                  static_cast<Integer>(range.hi), 0);
        typedLength_[3 + i] = range.length;
    }
    TextBox& tilt = *box(93);
    const auto whole = settings::TryNearest<Long>(settings::ReadFieldNumber(tilt.text().toStdString()));
    if (whole) setBoxText(tilt, std::to_string(std::clamp<Long>(*whole, 0, layout.tiltHigh)));
}

void GalaxyPage::nameRowBoxes() {
    std::vector<std::vector<std::string>> rowNames;
    std::map<std::string, int> rowsNaming;
    for (const CaptionRow& row : CaptionRows()) {
        rowNames.push_back(RowValueNames(form_.get<QLabel>("lblGalaxy", row.label)->text().toStdString()));
        for (const std::string& name : std::set<std::string>(rowNames.back().begin(), rowNames.back().end()))
            ++rowsNaming[name];
    }
    // A value named alike in two rows ("Fill %") is named after its row as well ("Radials Fill %").
    for (std::vector<std::string>& names : rowNames)
        for (std::size_t i = 1; i < names.size(); ++i)
            if (rowsNaming[names[i]] > 1) names[i] = names[0] + " " + names[i];
    for (std::size_t r = 0; r < CaptionRows().size(); ++r) {
        const CaptionRow& row = CaptionRows()[r];
        const auto& names = rowNames[r];
        // The names go to the values whose boxes the style shows, in order; a hidden box and one
        // beyond the names keeps its label's name.
        std::size_t next = 0;
        for (const std::vector<int>& value : row.values) {
            const bool shown = std::ranges::any_of(value, [this](int i) { return !box(i)->isHidden(); });
            const QString name =
                shown && next < names.size() ? QString::fromStdString(names[next++]) : QString();
            for (int index : value) {
                box(index)->setAccessibleName(name);
                QAccessibleInterface* named = QAccessible::queryAccessibleInterface(box(index));
                if (auto* spin = form_.getOptional<Spinner>("spnGalaxy", index); spin && named)
                    spin->setName(named->text(QAccessible::Name));
            }
        }
    }
}

void GalaxyPage::styleChosen() {
    const int style = styleSelection();
    if (showing_ || style < 0) return;
    SetGalaxyStyleLayout(style);
    // The colour list shows the computation that reading the page back will store (a nebula's
    // own computation has no entry, which left the list blank).
    const int colorComp = ColorCompForStyle(style, static_cast<Integer>(color_->currentIndex()));
    if (colorComp < color_->count()) color_->setCurrentIndex(colorComp);
}

void GalaxyPage::ShowGalaxyTypeInForm(int typeIndex) {
    if (!IsUserType(typeIndex)) return;
    const GalaxyType& record = session_.shell.ctx.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex)];
    const int style = std::clamp<int>(record.GalStyle, 0, kGalaxyStyles - 1);
    pendingTheme_.reset();

    // The page is laid out for the style before the values go in: the layout rounds and clamps
    // the style-bound boxes, which must not touch the record's own values.
    showing_ = true;
    style_->setCurrentIndex(style);
    showing_ = false;
    SetGalaxyStyleLayout(style);

    shownTexts_.clear();
    for (int i = 0; i < 5; ++i) {
        const auto& entry = kPixHueBoxes[static_cast<std::size_t>(i)];
        const std::string text = std::to_string(record.*entry.field);
        setBoxText(*pixBox(i), text);
        shownPixTexts_[static_cast<std::size_t>(i)] = text;
    }
    for (const GalaxyBox& entry : kGalaxyBoxes) {
        const std::string text = FieldText(record, BoxField(entry, style));
        setBoxText(*box(entry.index), text);
        shownTexts_[entry.index] = text;
    }
    SelectEntry(*pulsar_, record.PulsarShape);
    closed_->setChecked(record.CP_Close != 0);
    advHues_->setChecked(record.CP_AdvHW != 0);
    SelectEntry(*plane_, record.AxisPlane);
    SelectEntry(*color_, record.ColorComp);
    SelectEntry(*profile_, record.Profile);
    drawProfile();
}

void GalaxyPage::ReadGalaxyTypeFromForm(int typeIndex) {
    if (!IsUserType(typeIndex)) return;
    GalaxyType& record = session_.shell.ctx.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex)];
    const int style = styleSelection() >= 0 ? styleSelection() : record.GalStyle;

    for (int i = 0; i < 5; ++i)
        WriteFieldText(record, kPixHueBoxes[static_cast<std::size_t>(i)].field,
                       pixBox(i)->text().toStdString());
    // Only the field set of the style on the page is written: a nebula keeps its radial fields,
    // every other type its control-point fields.
    for (const GalaxyBox& entry : kGalaxyBoxes)
        WriteFieldText(record, BoxField(entry, style), box(entry.index)->text().toStdString());

    const auto readList = [](const QComboBox& list, Integer& field) {
        if (list.currentIndex() >= 0) field = static_cast<Integer>(list.currentIndex());
    };
    readList(*pulsar_, record.PulsarShape);
    readList(*style_, record.GalStyle);
    readList(*plane_, record.AxisPlane);
    readList(*profile_, record.Profile);
    record.ColorComp = ColorCompForStyle(
        style, color_->currentIndex() >= 0 ? static_cast<Integer>(color_->currentIndex()) : record.ColorComp);
    // A ticked box keeps a record's own "on" value (1 or -1).
    const auto readCheck = [](const QCheckBox& check, Integer& field) {
        if (check.isChecked() != (field != 0)) field = check.isChecked() ? 1 : 0;
    };
    readCheck(*closed_, record.CP_Close);
    readCheck(*advHues_, record.CP_AdvHW);

    if (pendingTheme_) ApplyThemeStructure(record, *pendingTheme_);
    pendingTheme_.reset();
}

std::string GalaxyPage::GalaxyText(int index) const {
    const TextBox* target = FindGalaxyBox(index) ? box(index) : nullptr;
    return target ? target->text().toStdString() : std::string();
}

void GalaxyPage::SetGalaxyText(int index, std::string_view text) {
    if (TextBox* target = FindGalaxyBox(index) ? box(index) : nullptr) setBoxText(*target, std::string(text));
}

void GalaxyPage::ClampAllBoxes() {
    // The boxes still holding what the last show put in are the record's own values; clamping them
    // would change a record that was never edited.
    for (const GalaxyBox& entry : kGalaxyBoxes) {
        const auto shown = shownTexts_.find(entry.index);
        if (shown != shownTexts_.end() && shown->second == GalaxyText(entry.index)) continue;
        galaxyBoxLostFocus(entry.index);
    }
    for (int i = 0; i < 5; ++i) {
        if (shownPixTexts_[static_cast<std::size_t>(i)] == pixBox(i)->text().toStdString()) continue;
        const auto bounds = PixHueBounds(i);
        shell::forms::ClampTextBox(*pixBox(i), shell::forms::ClampKind::Integer,
                                   static_cast<Single>(bounds.lo), static_cast<Single>(bounds.hi));
    }
    const int row = copyList_->currentIndex();
    if (row >= 0 && copyBox_->isVisible())
        setBoxText(*copyBox_, ClampCopyText(row, copyBox_->text().toStdString()));
}

void GalaxyPage::ResetGalaxyTheme() {
    theme_->setCurrentIndex(0);
}

void GalaxyPage::themeChosen() {
    const int k = theme_->currentIndex();
    if (k < 1 || k > settings::kUserGalaxyTypes) return;
    LoadGalaxyTheme(settings::GetFactoryGalaxyPreset(0, static_cast<Integer>(k)),
                    owner_.SelectedGalaxyType());
}

void GalaxyPage::LoadGalaxyTheme(std::string_view preset, int typeIndex) {
    using Target = ThemeWrite::Target;
    for (const ThemeWrite& write : GalaxyThemeWrites(preset)) {
        switch (write.target) {
            case Target::Galaxy:
                setBoxText(*box(write.index), write.text);
                break;
            case Target::PixHue:
                setBoxText(*pixBox(write.index), write.text);
                break;
            case Target::Style:
                if (write.value >= 0 && write.value < kGalaxyStyles) style_->setCurrentIndex(write.value);
                break;
            case Target::Plane:
                if (write.value >= 0 && write.value < plane_->count()) plane_->setCurrentIndex(write.value);
                break;
            case Target::Color:
                if (write.value >= 0 && write.value < color_->count()) color_->setCurrentIndex(write.value);
                break;
            case Target::Profile:
                if (write.value >= 0 && write.value < profile_->count())
                    profile_->setCurrentIndex(write.value);
                break;
            case Target::Pulsar:
                if (write.value >= 0 && write.value < pulsar_->count()) pulsar_->setCurrentIndex(write.value);
                break;
            case Target::Closed:
                closed_->setChecked(write.value != 0);
                break;
            case Target::AdvHues:
                advHues_->setChecked(write.value != 0);
                break;
        }
    }
    // The points and atoms wait for the page to be read back into the record, so that a theme
    // that is never returned (the window closed in galaxy-props mode) leaves the record as it was.
    if (IsUserType(typeIndex)) pendingTheme_ = std::string(preset);
}

void GalaxyPage::openLevels() {
    const int typeIndex = owner_.SelectedGalaxyType();
    if (!IsUserType(typeIndex)) return;
    ReadGalaxyTypeFromForm(typeIndex);
    if (session_.openers.showLevels)
        session_.openers.showLevels(session_, owner_.View(), owner_.SelectedGalaxyType());
}

void GalaxyPage::openStructureEditor() {
    const int typeIndex = owner_.SelectedGalaxyType();
    if (!IsUserType(typeIndex)) return;
    ReadGalaxyTypeFromForm(typeIndex);
    const auto& opener =
        styleSelection() == 8 ? session_.openers.showUserDefIfs : session_.openers.showMolecule;
    if (opener) opener(session_, owner_.View(), owner_.SelectedGalaxyType());
}

std::unique_ptr<GalaxyPageView> MakeGalaxyPage(UiSession& session, GalaxyPageOwner& owner,
                                               shell::forms::Form& form, QWidget* parent) {
    return std::make_unique<GalaxyPage>(session, owner, form, parent);
}

}  // namespace orv::ui::properties
