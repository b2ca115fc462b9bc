// The universe page: its numeric boxes and check boxes as the settings code reads and writes them,
// the themes, the extras frames, the tour switches and the galaxy-type list.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <cmath>

#include "settings/factory_composites.h"
#include "settings/numeric.h"
#include "settings/record_persistence.h"
#include "settings/text.h"
#include "settings/universe_values.h"
#include "settings/value_helpers.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/numeric_field.h"
#include "ui/properties/frm_props.h"
#include "ui/properties/galaxy_page.h"
#include "ui/properties/hue_bars.h"
#include "ui/properties/profile_curve.h"
#include "ui/properties/universe_theme.h"

namespace orv::ui::properties {

using shell::forms::TextBox;

namespace {

QCheckBox* CheckOf(QCheckBox* tour, QCheckBox* visit, QCheckBox* rot, settings::UniverseCheckBox box) {
    switch (box) {
        case settings::UniverseCheckBox::chkUniTour:
            return tour;
        case settings::UniverseCheckBox::chkVisitSeq:
            return visit;
        case settings::UniverseCheckBox::chkRotCamera:
            return rot;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> frmProps::UniText(int index) const {
    const auto* box = form_.get<TextBox>("txtUni", index);
    if (!box) return std::nullopt;
    // Until its text changes, a box stands for the number it was given.
    if (auto held = HeldUniValue(index)) return held;
    return box->text().toStdString();
}

std::optional<std::string> frmProps::HeldUniValue(int index) const {
    const auto* box = form_.get<TextBox>("txtUni", index);
    if (!box) return std::nullopt;
    return heldUniValues_.Value(index, box->text().toStdString());
}

bool frmProps::SetUniText(int index, std::string_view text) {
    auto* box = form_.get<TextBox>("txtUni", index);
    const UniField* f = FindUniField(index);
    if (!box || !f) return false;
    heldUniValues_.Release(index);
    shell::forms::ShowStoredNumber(*box, QString::fromUtf8(text.data(), static_cast<int>(text.size())),
                                   f->kind, f->lo, f->hi);
    return true;
}

bool frmProps::SetUniValue(int index, std::string_view shown, std::string_view value) {
    if (!SetUniText(index, shown)) return false;
    heldUniValues_.Hold(index, form_.get<TextBox>("txtUni", index)->text().toStdString(), std::string(value));
    return true;
}

std::optional<settings::Integer> frmProps::CheckValue(settings::UniverseCheckBox box) const {
    const QCheckBox* check = CheckOf(chkUniTour_, chkVisitSeq_, chkRotCamera_, box);
    if (!check) return std::nullopt;
    return static_cast<settings::Integer>(check->isChecked() ? 1 : 0);
}

bool frmProps::SetCheckValue(settings::UniverseCheckBox box, settings::Integer value) {
    QCheckBox* check = CheckOf(chkUniTour_, chkVisitSeq_, chkRotCamera_, box);
    if (!check || value < 0 || value > 2) return false;
    check->setChecked(value != 0);
    return true;
}

std::optional<std::string> frmProps::TourGalaxiesText() const {
    return cboTourGalaxies_->currentText().toStdString();
}

bool frmProps::SetTourGalaxiesText(std::string_view text) {
    cboTourGalaxies_->setEditText(QString::fromStdString(TourText(text)));
    return true;
}

std::optional<int> frmProps::UniProfileIndex() const {
    const int index = cboUniProfile_->currentIndex();
    if (index < 0) return std::nullopt;
    return index;
}

bool frmProps::SetUniProfileIndex(int index) {
    if (index < 0 || index >= cboUniProfile_->count()) return false;
    cboUniProfile_->setCurrentIndex(index);
    return true;
}

void frmProps::ClearUniGalaxyList() {
    lstUniGalaxy_->clear();
}

void frmProps::SetUniGalaxyListIndex(int index) {
    lstUniGalaxy_->setCurrentRow(index);
    // The factory reset refills the list: the profile list follows the new names.
    if (index == 0) fillUniProfile();
}

void frmProps::SetUniThemeIndex(int index) {
    cboUniTheme_->setCurrentIndex(index);
}

void frmProps::SetUniExtrasIndex(int index) {
    cboUniExtras_->setCurrentIndex(index);
}

void frmProps::RefreshUniverseGalaxyList(bool reload) {
    auto& tables = shell_.ctx.Tables;
    if (reload) settings::LoadAllGalaxyTypes(shell_.ctx.Settings, tables, settings::kHiveUser);
    lstUniGalaxy_->clear();
    for (int i = 0; i < settings::kUserGalaxyTypes; ++i) {
        const settings::GalaxyType& type = tables.GalaxyTypes[static_cast<std::size_t>(i)];
        settings::PutAlignedListItem(galaxyListView_, type.UniGalName, type.UniGalPct, true);
    }
    lstUniGalaxy_->setCurrentRow(0);
    fillUniProfile();
}

// The profile list names the galaxy types: it is refilled whenever their names may have changed
// (loading, a commit, a reset or an import), keeping the chosen entry.
void frmProps::fillUniProfile() {
    const int selected = cboUniProfile_->currentIndex();
    const QSignalBlocker quiet(cboUniProfile_);
    cboUniProfile_->clear();
    for (int i = 0; i < lstUniGalaxy_->count() && i < settings::kUserGalaxyTypes; ++i)
        cboUniProfile_->addItem(
            QString::fromStdString(ProfileEntry(lstUniGalaxy_->item(i)->text().toStdString())));
    cboUniProfile_->addItem(
        QString::fromUtf8(kCycleRandomly.data(), static_cast<int>(kCycleRandomly.size())));
    cboUniProfile_->addItem(
        QString::fromUtf8(kCycleSequentially.data(), static_cast<int>(kCycleSequentially.size())));
    if (selected >= 0 && selected < cboUniProfile_->count()) cboUniProfile_->setCurrentIndex(selected);
    // The chosen type may have a new style or profile by now.
    drawUniProfile();
}

void frmProps::drawUniHueBar() {
    DrawHueRangeBar(UniText(settings::UniBox("Universe_HW_Start")).value_or(""),
                    UniText(settings::UniBox("Universe_HW_End")).value_or(""), picColUni_->image());
    picColUni_->update();
}

// The chosen galaxy type's profile curve, for the styles that have one; the cycling entries and
// the other styles leave the picture blank.
void frmProps::drawUniProfile() {
    const int p = cboUniProfile_->currentIndex();
    const auto& types = shell_.ctx.Tables.GalaxyTypes;
    if (p >= 0 && p < settings::kUserGalaxyTypes &&
        HasProfileCurve(types[static_cast<std::size_t>(p)].GalStyle)) {
        DrawProfileCurve(picUniProfile_->image(), types[static_cast<std::size_t>(p)].Profile);
        picUniProfile_->update();
    } else {
        picUniProfile_->fill(Qt::white);
    }
}

void frmProps::uniBoxArrow(int box, bool up) {
    const UniField* f = FindUniField(box);
    auto* text = form_.get<TextBox>("txtUni", box);
    if (!f || !text || f->arrowStep == 0) return;
    const double n = ArrowStep(shell::forms::ReadBoxNumber(*text), f->arrowStep, f->lo, f->hi, up);
    text->setText(QString::fromStdString(shell::forms::IntegerText(static_cast<settings::Long>(n))));
}

void frmProps::uniBoxLostFocus(int box) {
    const UniField* f = FindUniField(box);
    if (auto* text = form_.get<TextBox>("txtUni", box); f && text) {
        shell::forms::ClampTextBox(*text, f->kind, f->lo, f->hi);
        heldUniValues_.Clamped(box, f->lo, f->hi);
    }
}

void frmProps::clampUniverseBoxes() {
    for (const UniField& f : UniFields()) uniBoxLostFocus(f.box);
}

// Enter on Accept and a save from the menu's keys leave the focus where it is: the box that holds
// it reacts as leaving it would. Every other box is saved as it stands.
void frmProps::clampFocusedBox() {
    auto* box = qobject_cast<TextBox*>(focusWidget());
    if (!box) return;
    // A universe box that still holds the number it was loaded with was never typed in, even when
    // the focus rests in it (as it does in the first box when the window opens): it keeps that
    // number.
    for (const UniField& f : UniFields())
        if (form_.getOptional<TextBox>("txtUni", f.box) == box && HeldUniValue(f.box)) return;
    emit box->lostFocus();
}

void frmProps::applyUniTheme() {
    const int n = cboUniTheme_->currentIndex();
    if (n < 1 || n > 8) return;
    const bool alternate = mnuResetProps_[0]->isChecked();
    LoadUniverseTheme(*this, settings::GetUniverseProfilePreset(static_cast<Integer>(n), alternate ? -1 : 0));
    // A theme's values are within the page's bounds from the moment they are shown.
    clampUniverseBoxes();
    clearCompositeSelection();
}

void frmProps::showUniverseExtras() {
    const int chosen = cboUniExtras_->currentIndex();
    for (int i = 0; i < static_cast<int>(fraUniProp_.size()); ++i) {
        QGroupBox* frame = fraUniProp_[static_cast<std::size_t>(i)];
        frame->setEnabled(i == chosen);
        // A covered page is hidden, so that neither Tab nor a screen reader finds its controls.
        frame->setVisible(i == chosen);
    }
    if (chosen >= 0) fraUniProp_[static_cast<std::size_t>(chosen)]->raise();
    cboUniExtras_->raise();
    if (chosen == 3) FillCompositeLists(false);
}

void frmProps::tourReaction(TourCheck which) {
    tour_ = TourReaction(tour_, which, chkUniTour_->isChecked(), chkVisitSeq_->isChecked(),
                         chkRotCamera_->isChecked());
    if (which == TourCheck::Tour) {
        for (const int box : {settings::UniBox("Universe_GSteps"), settings::UniBox("Universe_GPCtrl"),
                              settings::UniBox("Universe_GCCtrl")}) {
            form_.get<QWidget>("txtUni", box)->setEnabled(tour_.tourBoxes);
            form_.get<QWidget>("lblUni", box)->setEnabled(tour_.tourBoxes);
        }
        chkVisitSeq_->setEnabled(tour_.tourBoxes);
        chkRotCamera_->setEnabled(tour_.tourBoxes);
    }
    if (which != TourCheck::RotCamera) {
        cboTourGalaxies_->setEnabled(tour_.tourList);
        if (which == TourCheck::VisitSeq) fraTripScript_->setEnabled(tour_.tourList);
    }
    if (which != TourCheck::VisitSeq) {
        constexpr int ramp = settings::UniBox("Universe_C_Ramp");
        form_.get<QWidget>("txtUni", ramp)->setEnabled(tour_.rampBox);
        form_.get<QWidget>("lblUni", ramp)->setEnabled(tour_.rampBox);
    }
}

void frmProps::lstUniGalaxy_Click() {
    const int i = lstUniGalaxy_->currentRow();
    if (i < 0) return;
    const std::string entry = lstUniGalaxy_->item(i)->text().toStdString();
    txtUniGalName_->setText(QString::fromStdString(EntryName(entry)));
    txtUniGalPct_->setText(QString::fromStdString(EntryPercent(entry)));
}

void frmProps::cmdGalCommit_Click() {
    const int i = lstUniGalaxy_->currentRow();
    if (i < 0) return;
    // A name is needed to tell the type in the lists: one left empty once the characters names
    // cannot hold and the outer blanks are gone is refused, as an empty Reset % is.
    const std::string name(settings::TrimBlanks(
        DropCharacters(txtUniGalName_->text().toStdString(), kGalaxyNameDrop), settings::kBlankOrTab));
    if (name.empty()) {
        say("Please enter a Galaxy Name.");
        txtUniGalName_->setFocus();
        return;
    }
    shell::forms::ClampTextBox(*txtUniGalPct_, shell::forms::ClampKind::Integer, kGalaxyPercentRange.lo,
                               kGalaxyPercentRange.hi);
    settings::GalaxyType& type = shell_.ctx.Tables.GalaxyTypes[static_cast<std::size_t>(i)];
    type.UniGalPct = settings::Nearest16(shell::forms::ReadBoxNumber(*txtUniGalPct_));
    type.UniGalName = name;
    settings::PutAlignedListItem(galaxyListView_, type.UniGalName, type.UniGalPct, false);
    fillUniProfile();
}

void frmProps::cmdResetGalPct_Click() {
    resetPercentages(*txtResetGalPct_, *lstUniGalaxy_, galaxyListView_, [this](int i, settings::Integer pct) {
        settings::GalaxyType& type = shell_.ctx.Tables.GalaxyTypes[static_cast<std::size_t>(i)];
        type.UniGalPct = pct;
        return type.UniGalName;
    });
}

void frmProps::resetPercentages(TextBox& box, QListWidget& list, settings::ListBoxView& view,
                                const std::function<std::string(int, settings::Integer)>& setPercent) {
    if (settings::TrimBlanks(box.text().toStdString(), settings::kBlankOrTab).empty()) {
        say("Please enter a value for the Reset percent.");
        box.setFocus();
        return;
    }
    // The galaxy types' bounds or the composites', by the list the box resets.
    const settings::Range<Integer> bounds =
        &box == txtResetGalPct_ ? kGalaxyPercentRange : kCompositePercentRange;
    const auto pct = settings::Nearest16(std::floor(std::clamp(
        shell::forms::ReadBoxNumber(box), static_cast<double>(bounds.lo), static_cast<double>(bounds.hi))));
    {
        // Each entry is rewritten through the selection; the click handler waits for entry 0.
        const QSignalBlocker quiet(&list);
        for (int i = 0; i < list.count(); ++i) {
            list.setCurrentRow(i);
            settings::PutAlignedListItem(view, setPercent(i, pct), pct, false);
        }
        list.setCurrentRow(-1);
    }
    list.scrollToTop();
    list.setCurrentRow(0);
}

}  // namespace orv::ui::properties
