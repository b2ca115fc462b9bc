// The composites page: the composite list, the chosen composite's name, percentage and members,
// their commit, and one percentage for all.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <cmath>

#include "settings/numeric.h"
#include "settings/text.h"
#include "settings/value_helpers.h"
#include "settings/whole_settings.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/numeric_field.h"
#include "ui/properties/frm_props.h"

namespace orv::ui::properties {

using shell::forms::TextBox;

namespace {
// The composite's entry text: its name, or the placeholder while it has none.
std::string ShownName(const std::string& name, int composite) {
    return name.empty() ? CompositePlaceholder(composite) : name;
}
}  // namespace

// Rebuilds both member pickers from the galaxy-type list's entries, then the composite list
// itself. Each composite's name and percentage come from the registry section
// "Universe\CompGal<c>" when fromRegistry is set, and from the in-memory composite table
// otherwise. showUniverseExtras calls it with false each time extras frame 3 is chosen.
void frmProps::FillCompositeLists(bool fromRegistry) {
    lstCompMinor_->clear();
    cboCompMajor_->clear();
    // The combo index and the minor-list row both equal the galaxy-type index, because the stored
    // member types are read back as rows of these two controls.
    for (int i = 0; i < lstUniGalaxy_->count() && i < settings::kUserGalaxyTypes; ++i) {
        const QString padded =
            QString::fromStdString(EntryNamePadded(lstUniGalaxy_->item(i)->text().toStdString()));
        cboCompMajor_->addItem(padded);
        lstCompMinor_->addItem(padded);
    }
    // No major type is preselected; lstCompGalaxy_Click sets one from the record.
    cboCompMajor_->setCurrentIndex(-1);
    // The blocker lasts to the end of the function, so neither the clear, the refill nor the final
    // setCurrentRow(-1) delivers the list's signals.
    const QSignalBlocker quiet(lstCompGalaxy_);
    lstCompGalaxy_->clear();
    settings::Registry& registry = shell_.ctx.Settings;
    for (int c = 0; c < settings::kCompositeCount; ++c) {
        const std::string section = "Universe\\CompGal" + std::to_string(c);
        const settings::CompositeGalaxy& record = shell_.ctx.Tables.Composites[static_cast<std::size_t>(c)];
        // A name missing from the registry reads as empty and is shown as the placeholder; a
        // missing percentage reads as 0.
        const std::string name =
            fromRegistry ? registry.GetSettingString(section, "_CompGalName", "") : record.CompGalName;
        const settings::Integer pct =
            fromRegistry ? registry.GetSettingInt(section, "_CompGalPct", 0) : record.CompGalPct;
        settings::PutAlignedListItem(compListView_, ShownName(name, c), pct, true);
    }
    lstCompGalaxy_->setCurrentRow(-1);
}

// The name and percent boxes are filled from the entry's text, and the member controls from the
// stored record. Example: CompGalCount 3 with types {2, 5, 7} selects combo index 2 and minor rows
// 5 and 7, ending scrolled to row 7.
void frmProps::lstCompGalaxy_Click() {
    const int c = lstCompGalaxy_->currentRow();
    if (c < 0) return;
    const std::string entry = lstCompGalaxy_->item(c)->text().toStdString();
    txtCompGalName_->setText(QString::fromStdString(EntryName(entry)));
    txtCompGalPct_->setText(QString::fromStdString(EntryPercent(entry)));
    // Clearing the member controls first means a composite with a count of 0 shows no members at
    // all.
    cboCompMajor_->setCurrentIndex(-1);
    lstCompMinor_->scrollToTop();
    lstCompMinor_->clearSelection();
    const settings::CompositeGalaxy& record = shell_.ctx.Tables.Composites[static_cast<std::size_t>(c)];
    if (record.CompGalCount > 0) {
        cboCompMajor_->setCurrentIndex(record.CompGalType[0]);
        // The slot count caps the loop even when the stored count is larger.
        const int count = std::min<int>(record.CompGalCount, settings::kCompositeMemberSlots);
        for (int k = 1; k < count; ++k) {
            // QListWidget::item returns null for a row out of range, so a stored type past the
            // list's end is skipped.
            if (QListWidgetItem* item =
                    lstCompMinor_->item(record.CompGalType[static_cast<std::size_t>(k)])) {
                item->setSelected(true);
                lstCompMinor_->scrollToItem(item, QAbstractItemView::PositionAtTop);
            }
        }
    }
    updateCompNameColour();
}

// Counts how many of the chosen members have an IFS style: the major type plus each selected minor
// row. With no major type chosen, the result is 0 whatever minors are selected.
int frmProps::countIfsStyleMembers() const {
    const int major = cboCompMajor_->currentIndex();
    if (major < 0) return 0;
    const auto& types = shell_.ctx.Tables.GalaxyTypes;
    int count = IsIfsStyle(types[static_cast<std::size_t>(major)].GalStyle) ? 1 : 0;
    for (int i = 0; i < lstCompMinor_->count() && i < settings::kUserGalaxyTypes; ++i)
        if (lstCompMinor_->item(i)->isSelected() && IsIfsStyle(types[static_cast<std::size_t>(i)].GalStyle))
            ++count;
    return count;
}

void frmProps::updateCompNameColour() {
    QPalette palette = txtCompGalName_->palette();
    // The cyan background uses the same two-or-more rule as the note that cmdCompCommit_Click
    // shows.
    palette.setColor(QPalette::Base, countIfsStyleMembers() >= 2
                                         ? QColor(0, 255, 255)
                                         : QApplication::palette().color(QPalette::Base));
    txtCompGalName_->setPalette(palette);
}

void frmProps::clearCompositeSelection() {
    lstCompGalaxy_->scrollToTop();
    lstCompGalaxy_->setCurrentRow(-1);
    lstCompMinor_->scrollToTop();
    // The Clear flag also drops every minor selection, not just the current row.
    lstCompMinor_->setCurrentRow(-1, QItemSelectionModel::Clear);
    cboCompMajor_->setCurrentIndex(-1);
    txtCompGalName_->clear();
    txtCompGalPct_->clear();
}

// Nothing is committed without a chosen composite and a major type. Two or more IFS-style members
// bring a note, but the commit still goes ahead.
void frmProps::cmdCompCommit_Click() {
    const int c = lstCompGalaxy_->currentRow();
    if (c < 0) return;
    const int major = cboCompMajor_->currentIndex();
    if (major < 0) {
        say("Please select a Major Galaxy Type.");
        cboCompMajor_->setFocus();
        return;
    }
    shell::forms::ClampTextBox(*txtCompGalPct_, shell::forms::ClampKind::Integer, kCompositePercentRange.lo,
                               kCompositePercentRange.hi);
    if (countIfsStyleMembers() >= 2)
        say("Note:\r\n\r\nTwo or more of the selected Galaxy Types have a Style of IFS.\r\n"
            "This may result in strange looking Galaxies.");
    settings::CompositeGalaxy& record = shell_.ctx.Tables.Composites[static_cast<std::size_t>(c)];
    record.CompGalPct = settings::Nearest16(shell::forms::ReadBoxNumber(*txtCompGalPct_));
    // The placeholder stands for "no name": committing it keeps the composite unnamed.
    const std::string name(settings::TrimBlanks(
        DropCharacters(txtCompGalName_->text().toStdString(), kCompositeNameDrop), settings::kBlankOrTab));
    // Characters the name cannot hold are dropped and outer blanks are trimmed before the
    // comparison, so a padded placeholder is also stored as empty.
    record.CompGalName = name == CompositePlaceholder(c) ? std::string() : name;
    record.CompGalType[0] = static_cast<settings::Integer>(major);
    settings::PutAlignedListItem(compListView_, ShownName(record.CompGalName, c), record.CompGalPct, false);
    // Slot 0 holds the major type; the selected minor rows fill the slots from 1 in list order,
    // skipping the major. Example: major 2 with rows 2, 5 and 7 selected stores {2, 5, 7} and a
    // count of 3.
    int k = 1;
    for (int i = 0; i < lstCompMinor_->count() && i < settings::kUserGalaxyTypes; ++i) {
        if (!lstCompMinor_->item(i)->isSelected() || i == major) continue;
        record.CompGalType[static_cast<std::size_t>(k)] = static_cast<settings::Integer>(i);
        ++k;
    }
    record.CompGalCount = static_cast<settings::Integer>(k);
}

// The shared reset writes each composite's percentage through this callback, which returns the
// text the entry shows.
void frmProps::cmdResetCompPct_Click() {
    resetPercentages(*txtResetCompPct_, *lstCompGalaxy_, compListView_, [this](int c, settings::Integer pct) {
        settings::CompositeGalaxy& record = shell_.ctx.Tables.Composites[static_cast<std::size_t>(c)];
        record.CompGalPct = pct;
        return ShownName(record.CompGalName, c);
    });
}

}  // namespace orv::ui::properties
