// The copy frame "Copy Galaxy Props to All Types": choosing a property sets up the value input,
// and "Copy" writes the value into every galaxy type the property belongs to.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "engine/colour_tables.h"
#include "settings/number_reader.h"
#include "settings/numeric.h"
#include "shell/forms/field_controls.h"
#include "shell/titles.h"
#include "ui/properties/galaxy_page.h"
#include "ui/properties/property_copy.h"

namespace orv::ui::properties {

namespace {}  // namespace

// Every choice empties the box and the list and clears the check. Only the input kind that the
// chosen row of kPropertyCopyTable names is then shown. With no row chosen (index -1), the text
// box and its label show empty.
void GalaxyPage::propertyChosen() {
    const int row = copyList_->currentIndex();
    copyBox_->clear();
    copyBox_->hide();
    copyValues_->hide();
    copyCheck_->hide();
    copyValues_->clear();
    copyCheck_->setChecked(false);
    if (row < 0) {
        copyBox_->show();
        copyLabel_->show();
        return;
    }
    // The copy list's row index indexes the table directly, so the list's entries must match the
    // table row for row.
    const PropertyCopyRow& r = kPropertyCopyTable[static_cast<std::size_t>(row)];
    copyCheck_->setVisible(r.input == CopyInput::Check);
    copyValues_->setVisible(r.input == CopyInput::List);
    copyBox_->setVisible(r.input == CopyInput::Text);
    copyLabel_->setVisible(r.input == CopyInput::Text);
    switch (r.input) {
        case CopyInput::Text:
            // The row's length caps what the box holds. The keys it admits are filtered in
            // connectFields by the row's decimalKeys flag.
            copyBox_->setMaxLength(r.length);
            copyLabel_->setText(QString::fromStdString(CopyLabel(r)));
            break;
        case CopyInput::List:
            // The value a list row copies is the chosen entry's index, not its text.
            for (auto entry : CopyListEntries(row))
                copyValues_->addItem(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
            copyValues_->setCurrentIndex(CopyListInitialSelection(row));
            break;
        case CopyInput::Check:
            copyCheck_->setText(QStringLiteral("Control Point Loop is Closed?"));
            break;
    }
}

// Checks that a property and a value are chosen and turns the input into one number. It then
// applies the number to the session's galaxy-type table through ApplyPropertyCopy and rebuilds the
// type palettes from the changed tables.
void GalaxyPage::copyProperty() {
    using settings::MessageButtons;
    using settings::MessageIcon;
    const int row = copyList_->currentIndex();
    if (row < 0) {
        messages_->Show("Please select a Property to copy.", shell::kProductName, MessageIcon::Information,
                        MessageButtons::Ok);
        copyList_->setFocus();
        return;
    }
    // A shown check box always counts as complete, since unchecked is the value 0. A list needs a
    // selection, and a box needs non-blank text.
    const bool complete = !copyCheck_->isHidden() ||
                          (!copyValues_->isHidden() && copyValues_->currentIndex() >= 0) ||
                          (!copyBox_->isHidden() && !copyBox_->text().trimmed().isEmpty());
    if (!complete) {
        if (!copyValues_->isHidden()) {
            messages_->Show("Please select a Property value.", shell::kProductName, MessageIcon::Information,
                            MessageButtons::Ok);
            copyValues_->setFocus();
        } else {
            messages_->Show("Please enter a Property value.", shell::kProductName, MessageIcon::Information,
                            MessageButtons::Ok);
            copyBox_->setFocus();
        }
        return;
    }
    // For example, list entry 2 gives v = 2.0, and a checked box gives 1.0.
    double v = 0;
    if (!copyValues_->isHidden()) {
        v = copyValues_->currentIndex();
    } else if (!copyBox_->isHidden()) {
        // The box is normally clamped when it loses the focus to the button; a copy started
        // without that focus change is clamped here, so that every value fits its field.
        setBoxText(*copyBox_, ClampCopyText(row, copyBox_->text().toStdString()));
        v = settings::ReadFieldNumber(copyBox_->text().toStdString());
    } else {
        v = copyCheck_->isChecked() ? 1 : 0;
    }

    // The shown type and style go with the copy only in galaxy-props mode. When the outcome asks
    // for it, the page's own control is set as well, so the page's working copy agrees with the
    // table when it is read back.
    std::optional<ShownGalaxyType> shown;
    if (owner_.GalaxyPropsMode()) shown = ShownGalaxyType{owner_.SelectedGalaxyType(), styleSelection()};
    const CopyOutcome outcome = ApplyPropertyCopy(session_.shell.ctx.Tables, row, v, shown);
    if (outcome.setPageControl) setCopyPageControl(row, v);
    // The palettes are rebuilt after every copy, whatever the property.
    engine::BuildTypePalettes(session_.shell.ctx.Tables, session_.shell.ctx.Colours);
}

// Numeric boxes get the value formatted as a Single. Lists and the check get it rounded by
// Nearest16, so 2.6 selects entry 3. An index outside a list's count leaves the list as it was.
void GalaxyPage::setCopyPageControl(int row, double v) {
    const PropertyCopyRow& r = kPropertyCopyTable[static_cast<std::size_t>(row)];
    const int whole = settings::Nearest16(v);
    const auto select = [whole](QComboBox& list) {
        if (whole >= 0 && whole < list.count()) list.setCurrentIndex(whole);
    };
    switch (r.control) {
        case CopyControl::PixHue:
            setBoxText(*pixBox(r.controlIndex), SingleValueText(static_cast<Single>(v)));
            break;
        case CopyControl::Galaxy:
            setBoxText(*box(r.controlIndex), SingleValueText(static_cast<Single>(v)));
            break;
        case CopyControl::StyleList:
            select(*style_);
            break;
        case CopyControl::PlaneList:
            select(*plane_);
            break;
        case CopyControl::ProfileList:
            select(*profile_);
            break;
        case CopyControl::ColorList:
            select(*color_);
            break;
        case CopyControl::PulsarList:
            select(*pulsar_);
            break;
        case CopyControl::ClosedCheck:
            closed_->setChecked(whole != 0);
            break;
    }
}

}  // namespace orv::ui::properties
