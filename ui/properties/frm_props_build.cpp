// Building the window: every control from the window's tables, its menus, lists and spinners.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include "settings/factory_galaxy_types.h"
#include "shell/forms/caption_room.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/modal_block.h"
#include "shell/forms/numeric_field.h"
#include "shell/forms/plain_controls.h"
#include "shell/forms/window_access.h"
#include "shell/framebuffer_view.h"
#include "ui/common/web_pages.h"
#include "ui/help/help.h"
#include "ui/properties/frm_props.h"
#include "ui/properties/galaxy_page.h"

namespace orv::ui::properties {
namespace {

using shell::forms::Spinner;
using shell::forms::TextBox;

// Where a numeric box of the universe page, its spinner and its caption stand: in its row of its
// panel (kUniPanelRows), or in the hue wheel's shared row.
struct UniRowPlaces {
    TwipsRect box, spinner, label;
};

// Works out where a field's box, spinner and caption go, in twips. The row's top is the panel's
// top plus row times pitch: with top 240, pitch 300 and row 2 it is 840. The caption sits
// kUniLabelDrop lower in its own column. A box listed in kUniHuePair instead takes that entry's
// left and the narrower pair width, and its caption is narrowed. The loop does not stop at a
// match, so if several entries match, the last one decides.
UniRowPlaces UniRow(const UniField& f) {
    // The field's panel, cast to an index, must be one of the rows of kUniPanelRows.
    const UniPanelRows& rows = kUniPanelRows[static_cast<std::size_t>(f.panel)];
    const int top = rows.top + f.row * rows.pitch;
    UniRowPlaces at{.box = {rows.boxLeft, top, rows.boxWidth, kUniRowHeight},
                    .spinner = {},
                    .label = {rows.labelLeft, top + kUniLabelDrop, rows.labelWidth, kUniLabelHeight}};
    for (const UniPairBox& pair : kUniHuePair) {
        if (pair.box != f.box) continue;
        at.box = {pair.left, top, kUniHuePairBoxWidth, kUniRowHeight};
        at.label.width = kUniHuePairLabelWidth;
    }
    // The spinner is placed only after the hue-pair override, so it always sits flush right of the
    // box as finally placed, whether that is the panel column or the pair's column.
    at.spinner = {at.box.left + at.box.width, top, kUniSpinnerWidth, kUniRowHeight};
    return at;
}

}  // namespace

// Skips a null widget, so callers may pass a control that was never made. The rectangle is in
// twips and is turned into pixels by twips_.
void frmProps::place(QWidget* w, TwipsRect r) {
    if (!w) return;
    shell::forms::PlaceTwips(*w, r, twips_);
}

// Unlike the rectangle overload, this dereferences w, so it must be a control that has been built.
// Its rectangle comes from kPropsLayout through form_.
void frmProps::place(QWidget* w) {
    shell::forms::PlaceFromLayout(form_, *w, kPropsLayout, twips_);
}

// Reads the view by pointer and length, so the text needs no terminating zero. The size is
// narrowed to int.
static QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The check box is registered in form_ under its name with index -1 first, and only then placed
// from the layout table.
QCheckBox* frmProps::makeCheck(std::string_view name, std::string_view caption, QWidget* parent) {
    auto* box = form_.create<QCheckBox>(name, -1, parent);
    box->setText(Q(caption));
    place(box);
    return box;
}

// The client widget becomes the central widget before anything is parented to it. The font is set
// before any control is made, so every child inherits the 8-point face and is laid out in it.
void frmProps::buildFrame() {
    client_ = new QWidget(this);
    setCentralWidget(client_);
    // The rectangles were drawn for a small sans-serif face: a Helvetica-like face of 8 points
    // keeps the captions inside them; the system's own face is the fallback.
    QFont small = font();
    // The families are tried in order, and the widget's current family comes last as the fallback.
    small.setFamilies({"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica", small.family()});
    small.setPointSize(8);
    setFont(small);

    fraUniverseProps_ = shell::forms::MakeFrame(form_, client_, "fraUniverseProps", -1,
                                                QStringLiteral("Universe Properties"));
    place(fraUniverseProps_);

    // The page and the copy frame stand at their designer places, as wide as their captions need.
    page_ = MakeGalaxyPage(s_, *this, form_, client_);

    fraPreview_ = shell::forms::MakeFrame(form_, client_, "fraPreview", -1,
                                          QStringLiteral("Galaxy / Composite / Universe Preview"));
    place(fraPreview_);
    // The framebuffer view is made directly rather than through form_.create, so it is then added
    // by hand with the PictureBox kind.
    picPreview_ = new shell::FramebufferView(fraPreview_);
    form_.add("picPreview", -1, picPreview_, shell::forms::ControlKind::PictureBox);
    picPreview_->setAccessibleName("Preview picture");
    place(picPreview_);

    cmdAccept_ = form_.create<QPushButton>("cmdAccept", -1, client_);
    cmdAccept_->setText("&Accept Settings");
    place(cmdAccept_);
    cmdDismiss_ = form_.create<QPushButton>("cmdDismiss", -1, client_);
    cmdDismiss_->setText("Cancel");
    place(cmdDismiss_);
    connect(cmdAccept_, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdDismiss_, &QPushButton::clicked, this, [this] { cmdDismiss_Click(); });

    // The universe page also builds the universe fields, the tour page and the composite page, in
    // that order. The menus come last.
    buildUniversePage();
    buildMenus();
}

void frmProps::buildMenus() {
    using shell::forms::Form;
    // Every entry, separators included, is registered in form_ under its array name and its
    // position in the menu. An index therefore counts separators: E&xit is mnuFileArray(5). A "-"
    // caption makes a separator instead of an action.
    const auto item = [this](QMenu* menu, std::string_view array, int index, std::string_view caption) {
        QAction* action = caption == "-" ? menu->addSeparator() : menu->addAction(Q(caption));
        form_.add(array, index, action);
        return action;
    };
    // A screen reader names the bar before it reads its menus.
    menuBar()->setAccessibleName(QStringLiteral("Menu bar"));
    mnuFile_ = menuBar()->addMenu("&File");
    form_.add("mnuFile", -1, mnuFile_->menuAction());
    const std::array<std::string_view, 6> file{"&Open Template...",    "-", "&Save Template",
                                               "Save Template &As...", "-", "E&xit"};
    for (int i = 0; i < 6; ++i)
        shell::forms::ConnectMenuCommand(*item(mnuFile_, "mnuFileArray", i, file[i]), *this,
                                         [this, i] { mnuFileArray_Click(i); });

    mnuEdit_ = menuBar()->addMenu("&Edit");
    form_.add("mnuEdit", -1, mnuEdit_->menuAction());
    // The Reset Properties submenu itself takes index 0 of mnuEditArray. Its action also gets the
    // object name "mnuEditArray(0)".
    QMenu* reset = new QMenu("&Reset Properties", mnuEdit_);
    mnuEdit_->addMenu(reset);
    form_.add("mnuEditArray", 0, reset->menuAction());
    reset->menuAction()->setObjectName("mnuEditArray(0)");
    // The separator holds index 1, so Advanced Settings uses the named index
    // kEditAdvancedSettings.
    item(mnuEdit_, "mnuEditArray", 1, "-");
    shell::forms::ConnectMenuCommand(
        *item(mnuEdit_, "mnuEditArray", kEditAdvancedSettings, "&Advanced Settings..."), *this,
        [this] { mnuEditArray_Click(kEditAdvancedSettings); });
    // Entries 0 and 2 are the two factory sets; entry 1 is a separator.
    const std::array<std::string_view, 3> sets{"&Orrivane 2.0", "-", "O&rrivane 4.x"};
    for (int i = 0; i < 3; ++i) {
        mnuResetProps_[static_cast<std::size_t>(i)] = item(reset, "mnuResetProps", i, sets[i]);
        // The separator is kept in mnuResetProps_ but is neither made checkable nor connected.
        // Only indexes 0 and 2 reach mnuResetProps_Click.
        if (i != 1) {
            mnuResetProps_[static_cast<std::size_t>(i)]->setCheckable(true);
            shell::forms::ConnectMenuCommand(*mnuResetProps_[static_cast<std::size_t>(i)], *this,
                                             [this, i] { mnuResetProps_Click(i); });
        }
    }

    QMenu* help = menuBar()->addMenu("&Help");
    form_.add("mnuHelp", -1, help->menuAction());
    const std::array<std::string_view, 8> helpItems{
        "&Contents...",      "&Search...", "-", "&Diagnostics...", "-", "&Lumentarc Home Page...", "-",
        "&About Orrivane..."};
    // Every help entry, separators included, is connected with its own index for
    // mnuHelpArray_Click to tell apart.
    for (int i = 0; i < 8; ++i) {
        QAction* a = item(help, "mnuHelpArray", i, helpItems[static_cast<std::size_t>(i)]);
        shell::forms::ConnectMenuCommand(*a, *this, [this, i] { mnuHelpArray_Click(i); });
    }
    // This runs after the loop has registered the entry. The home-page item is enabled only when
    // WebPageAddress gives a non-empty address for the product page.
    form_.get<QAction>("mnuHelpArray", kHelpHomePage)->setEnabled(!WebPageAddress(WebPage::Product).empty());
}

// The galaxy-types frame sits inside fraAni(1). Its list, name and percent boxes, spinner and
// buttons are all children of that frame.
void frmProps::buildUniversePage() {
    fraAni1_ = shell::forms::MakeFrame(form_, client_, "fraAni", 1, QStringLiteral("Universe Galaxies"));
    place(fraAni1_);

    fraGalaxyTypes_ =
        shell::forms::MakeFrame(form_, fraAni1_, "fraGalaxyTypes", -1, QStringLiteral("Galaxy Types"));
    place(fraGalaxyTypes_);
    lstUniGalaxy_ = form_.create<QListWidget>("lstUniGalaxy", -1, fraGalaxyTypes_);
    // The list takes the frame's title as its accessible name, because a list reads none from the
    // frame around it.
    lstUniGalaxy_->setAccessibleName(fraGalaxyTypes_->title());
    place(lstUniGalaxy_);
    lblGalNamePct_ = form_.create<QLabel>("lblGalNamePct", -1, fraGalaxyTypes_);
    lblGalNamePct_->setText("Selected Galaxy Name and Relative Percent in Universe:");
    place(lblGalNamePct_);
    txtUniGalName_ = form_.create<TextBox>("txtUniGalName", -1, fraGalaxyTypes_);
    txtUniGalName_->setMaxLength(kMaxGalaxyNameChars);
    place(txtUniGalName_);
    // As the label's buddy, the name box receives the label's mnemonic and is read with the
    // label's text.
    lblGalNamePct_->setBuddy(txtUniGalName_);
    txtUniGalPct_ = form_.create<TextBox>("txtUniGalPct", -1, fraGalaxyTypes_);
    txtUniGalPct_->setAccessibleName("Relative Percent in Universe");
    place(txtUniGalPct_);
    spnUniGalPct_ = form_.create<Spinner>("spnUniGalPct", -1, fraGalaxyTypes_);
    place(spnUniGalPct_);
    cmdGalCommit_ = form_.create<QPushButton>("cmdGalCommit", -1, fraGalaxyTypes_);
    cmdGalCommit_->setText("Commit");
    cmdGalCommit_->setAccessibleName("Commit Galaxy");  // the composite page has its own Commit
    place(cmdGalCommit_);
    cmdGalProps_ = form_.create<QPushButton>("cmdGalProps", -1, fraGalaxyTypes_);
    cmdGalProps_->setText("Show Props");
    place(cmdGalProps_);
    cmdPreviewGal_ = form_.create<QPushButton>("cmdPreviewGal", -1, fraGalaxyTypes_);
    cmdPreviewGal_->setText("Preview Galaxy");
    place(cmdPreviewGal_);
    cmdResetGalPct_ = form_.create<QPushButton>("cmdResetGalPct", -1, fraGalaxyTypes_);
    cmdResetGalPct_->setText("Reset %");
    cmdResetGalPct_->setAccessibleName("Reset Galaxy %");
    place(cmdResetGalPct_);
    txtResetGalPct_ = form_.create<TextBox>("txtResetGalPct", -1, fraGalaxyTypes_);
    // Four characters are enough for the reset percentage that resetPercentages hands to every
    // entry.
    txtResetGalPct_->setMaxLength(4);
    txtResetGalPct_->setAccessibleName("Galaxy Reset percent");
    place(txtResetGalPct_);
    for (QPushButton* b : {cmdGalProps_, cmdPreviewGal_}) {
        // Drawn on two lines, read as one.
        b->setStyleSheet("text-align: center");
        // Each space becomes a line break, so "Show Props" is drawn as "Show" over "Props". The
        // style sheet centres both lines.
        shell::forms::SetCaption(*b, b->text().replace(' ', '\n'));
    }

    lblUniTheme_ = form_.create<QLabel>("lblUniTheme", -1, fraAni1_);
    lblUniTheme_->setText("Theme:");
    place(lblUniTheme_);
    cboUniTheme_ = form_.create<QComboBox>("cboUniTheme", -1, fraAni1_);
    place(cboUniTheme_);
    lblUniTheme_->setBuddy(cboUniTheme_);

    // Five Extras frames are stacked on one rectangle. Each is named by the same kUniExtras entry
    // that fillLists also puts into cboUniExtras_, so kUniExtras needs at least five entries.
    for (int i = 0; i < 5; ++i) {
        auto* frame = shell::forms::MakeFrame(form_, fraAni1_, "fraUniProp", i, QStringLiteral("Extras:"));
        frame->setAccessibleName(Q(kUniExtras[static_cast<std::size_t>(i)]));
        // Stacked on one rectangle: the frame in front hides the others.
        frame->setAutoFillBackground(true);
        place(frame);
        fraUniProp_[static_cast<std::size_t>(i)] = frame;
    }
    cboUniExtras_ = form_.create<QComboBox>("cboUniExtras", -1, fraAni1_);
    cboUniExtras_->setAccessibleName("Extras:");
    place(cboUniExtras_);

    // The order matters. buildTourPage looks up fraUniTour and the txtUni and lblUni controls made
    // by buildUniverseFields. The composite page is built on fraUniProp_[3]. The gravity label
    // lives on page 4, and its text is set later, in fillLists.
    buildUniverseFields();
    buildTourPage();
    buildCompositePage();
    auto* gravity = form_.create<QLabel>("lblGravityWarning", -1, fraUniProp_[4]);
    gravity->setWordWrap(true);
    gravity->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(gravity);
}

void frmProps::buildUniverseFields() {
    // Maps a field's panel to its parent. Ambient, Tour and every other panel not listed are
    // looked up by name, so those three frames must exist before the field loop below runs.
    const auto panelParent = [this](UniPanel panel) -> QWidget* {
        switch (panel) {
            case UniPanel::UniverseProps:
                return fraUniverseProps_;
            case UniPanel::Extras0:
                return fraUniProp_[0];
            case UniPanel::Extras1:
                return fraUniProp_[1];
            case UniPanel::Extras2:
                return fraUniProp_[2];
            case UniPanel::Extras4:
                return fraUniProp_[4];
            default:
                return form_.get<QWidget>(panel == UniPanel::Ambient ? "fraAmbient"
                                          : panel == UniPanel::Tour  ? "fraUniTour"
                                                                     : "fraRotCam");
        }
    };
    auto* ambient =
        shell::forms::MakeFrame(form_, fraUniProp_[1], "fraAmbient", -1, QStringLiteral("Ambient Stars"));
    place(ambient);
    chkUniTour_ = makeCheck("chkUniTour", "Tour the Universe", fraUniProp_[2]);
    auto* tour = form_.create<QGroupBox>("fraUniTour", -1, fraUniProp_[2]);
    place(tour);
    tour->setAccessibleName("Tour");  // captionless frames: named, or read as the frame around them
    auto* rotCam = form_.create<QGroupBox>("fraRotCam", -1, tour);
    rotCam->setAccessibleName("Camera Rotation");
    place(rotCam);
    // The camera-rotation frame starts hidden inside the tour frame.
    rotCam->hide();

    // Each field's box and spinner are registered as txtUni and spnUni under the field's box
    // number. Its caption is registered as lblUni under the field's separate label number.
    for (const UniField& f : UniFields()) {
        QWidget* parent = panelParent(f.panel);
        const UniRowPlaces at = UniRow(f);
        auto* box = form_.create<TextBox>("txtUni", f.box, parent);
        box->setMaxLength(f.maxLength);
        place(box, at.box);
        if (f.spinner) place(form_.create<Spinner>("spnUni", f.box, parent), at.spinner);
        if (!f.caption.empty()) {
            auto* label = form_.create<QLabel>("lblUni", f.label, parent);
            label->setText(Q(f.caption));
            place(label, at.label);
            label->setBuddy(box);
        } else {
            // A field with no caption gets its accessible name from field 16's caption plus "
            // (end)". FindUniField(16) is dereferenced, so field 16 must exist.
            box->setAccessibleName(Q(FindUniField(16)->caption) + " (end)");
        }
        connect(box, &TextBox::gotFocus, this, [] { shell::forms::SelectAllOnFocus(); });
        // The key arrives by reference, so the filter can change or swallow it. Decimal fields go
        // through the decimal filter, which also sees the box; all other fields accept digits
        // only.
        connect(box, &TextBox::keyPress, this, [box, decimal = f.decimal](std::int16_t& key) {
            if (decimal)
                shell::forms::FilterDecimalKey(*box, key);
            else
                shell::forms::FilterDigitKey(key);
        });
        connect(box, &TextBox::lostFocus, this, [this, b = f.box] { uniBoxLostFocus(b); });
        // What the user types is what the box stands for, even the very text it showed.
        connect(box, &QLineEdit::textEdited, this, [this, b = f.box] { heldUniValues_.Release(b); });
        // Lets frmProps::eventFilter see this box's events before the box does.
        box->installEventFilter(this);
        // Only fields that got a spinner above are connected to one.
        if (auto* spin = form_.getOptional<Spinner>("spnUni", f.box))
            shell::forms::ConnectSpinner(*box, *spin);
        // The hue bar follows its two boxes after their spinners, however the text changed.
        if (f.box == 16 || f.box == 17) connect(box, &TextBox::changed, this, [this] { drawUniHueBar(); });
    }

    // Page 0: hue bar, profile list and its curve, the universe preview.
    picColUni_ = new PagePicture(fraUniProp_[0]);
    picColUni_->setAccessibleName("Universe hue bar");
    form_.add("picColUni", -1, picColUni_, shell::forms::ControlKind::PictureBox);
    place(picColUni_);
    // The profile caption is registered as lblUni(17), among the field captions, and is placed
    // from the layout table.
    auto* profileLabel = form_.create<QLabel>("lblUni", 17, fraUniProp_[0]);
    profileLabel->setText("Universe Profile:");
    place(profileLabel);
    cboUniProfile_ = form_.create<QComboBox>("cboUniProfile", -1, fraUniProp_[0]);
    place(cboUniProfile_);
    profileLabel->setBuddy(cboUniProfile_);
    picUniProfile_ = new PagePicture(fraUniProp_[0]);
    picUniProfile_->setAccessibleName("Universe profile curve");
    form_.add("picUniProfile", -1, picUniProfile_, shell::forms::ControlKind::PictureBox);
    place(picUniProfile_);
    auto* preview = form_.create<QPushButton>("cmdPreviewUni", -1, fraUniProp_[0]);
    preview->setText("Preview Universe");
    place(preview);
}

// Needs fraUniTour and the txtUni and lblUni controls for boxes 30, 31, 32 and 34, all made by
// buildUniverseFields, so it must run after that.
void frmProps::buildTourPage() {
    auto* tour = form_.get<QWidget>("fraUniTour");
    chkVisitSeq_ = makeCheck("chkVisitSeq", "Visit Galaxy Types Sequentially:", tour);
    // Right-to-left layout puts the box after its caption, which ends in a colon.
    chkVisitSeq_->setLayoutDirection(Qt::RightToLeft);
    fraTripScript_ = shell::forms::MakeFrame(
        form_, tour, "fraTripScript", -1, QStringLiteral("Tour per space-separated Galaxy indices (1-66)"));
    place(fraTripScript_);
    cboTourGalaxies_ = form_.create<QComboBox>("cboTourGalaxies", -1, fraTripScript_);
    cboTourGalaxies_->setEditable(true);
    // An editable list with NoInsert: typed text stays in the edit field and never becomes a new
    // entry.
    cboTourGalaxies_->setInsertPolicy(QComboBox::NoInsert);
    cboTourGalaxies_->setAccessibleName(fraTripScript_->title());
    place(cboTourGalaxies_);
    chkRotCamera_ = makeCheck("chkRotCamera", "Rotate Camera on approach to Galaxies:", tour);
    chkRotCamera_->setLayoutDirection(Qt::RightToLeft);
    chkRotCamera_->hide();
    // The state a newly made window starts in: the tour rows and the ramp wait for their boxes.
    for (int box : {30, 31, 32, 34}) {
        // The label is looked up under the box's number, so these four fields' label numbers must
        // equal their box numbers.
        form_.get<QWidget>("txtUni", box)->setEnabled(false);
        form_.get<QWidget>("lblUni", box)->setEnabled(false);
    }
    chkVisitSeq_->setEnabled(false);
    chkRotCamera_->setEnabled(false);
}

void frmProps::buildCompositePage() {
    QWidget* page = fraUniProp_[3];
    lstCompGalaxy_ = form_.create<QListWidget>("lstCompGalaxy", -1, page);
    lstCompGalaxy_->setAccessibleName("Composite Galaxies");
    // Five rows of a fixed column: a sideways bar would take one of them.
    lstCompGalaxy_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(lstCompGalaxy_);
    auto* preview = form_.create<QPushButton>("cmdPreviewComp", -1, page);
    preview->setText("Preview Comp");
    place(preview);
    txtResetCompPct_ = form_.create<TextBox>("txtResetCompPct", -1, page);
    txtResetCompPct_->setMaxLength(4);
    txtResetCompPct_->setAccessibleName("Composite Reset percent");
    place(txtResetCompPct_);
    auto* reset = form_.create<QPushButton>("cmdResetCompPct", -1, page);
    reset->setText("Reset %");
    reset->setAccessibleName("Reset Composite %");
    place(reset);
    txtCompGalName_ = form_.create<TextBox>("txtCompGalName", -1, page);
    txtCompGalName_->setMaxLength(kMaxGalaxyNameChars);
    txtCompGalName_->setAccessibleName("Composite name");
    // The name box fills its own background, so a background colour set in its palette shows.
    txtCompGalName_->setAutoFillBackground(true);
    place(txtCompGalName_);
    txtCompGalPct_ = form_.create<TextBox>("txtCompGalPct", -1, page);
    txtCompGalPct_->setAccessibleName("Composite percent");
    place(txtCompGalPct_);
    spnCompGalPct_ = form_.create<Spinner>("spnCompGalPct", -1, page);
    place(spnCompGalPct_);
    auto* commit = form_.create<QPushButton>("cmdCompCommit", -1, page);
    commit->setText("Commit");
    commit->setAccessibleName("Commit Composite");
    place(commit);
    auto* major = form_.create<QLabel>("lblCompMajor", -1, page);
    major->setText("Major:");
    place(major);
    cboCompMajor_ = form_.create<QComboBox>("cboCompMajor", -1, page);
    place(cboCompMajor_);
    major->setBuddy(cboCompMajor_);
    auto* minor = form_.create<QLabel>("lblCompMinor", -1, page);
    minor->setText("Minor Types:");
    place(minor);
    lstCompMinor_ = form_.create<QListWidget>("lstCompMinor", -1, page);
    // MultiSelection toggles each clicked entry without a modifier key, so several minor types can
    // be chosen.
    lstCompMinor_->setSelectionMode(QAbstractItemView::MultiSelection);
    // A list box scrolls only up and down: a sideways bar would take most of this short list's
    // rows, and a long entry is simply cut at the edge.
    lstCompMinor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With eliding off, a long entry is clipped instead of ending in "...".
    lstCompMinor_->setTextElideMode(Qt::ElideNone);
    place(lstCompMinor_);
    minor->setBuddy(lstCompMinor_);
    lstCompMinor_->setAccessibleName("Minor Types");  // a list reads no name from its label
}

// Every caption is drawn whole in the window's one font. Where this system's face is wider than
// the design's, a caption that does not fit gets the room from the layout: each column (the left
// one with the universe properties and the copy frame, the page column with both pages) grows by
// what its captions need, and the window with it.
void frmProps::giveCaptionsRoom() {
    using shell::forms::GiveCaptionsRoom;
    using shell::forms::InsertRoom;
    GiveCaptionsRoom(*fraUniverseProps_);
    GiveCaptionsRoom(*fraAni1_);
    // The galaxy page and the copy frame have given their own captions room as they were built.
    const auto widen = [](QWidget& column, int width) {
        const int extra = width - column.width();
        InsertRoom(column, column.width() - 1, extra);
        column.resize(width, column.height());
    };
    QWidget& copy = *page_->CopyFrame();
    QWidget& galaxy = *page_->Page();
    // Both members of a column are widened to the wider of the two, so the frames in each column
    // end up the same width.
    const int left = std::max(fraUniverseProps_->width(), copy.width());
    const int page = std::max(fraAni1_->width(), galaxy.width());
    widen(*fraUniverseProps_, left);
    widen(copy, left);
    widen(*fraAni1_, page);
    widen(galaxy, page);
    // The room a column gained, in twips: its pixel width times twips_.x, less the design width,
    // and never below zero. For example, 340 pixels at 15 twips is 5100; less a design width of
    // 4800, that gives 300.
    room_.left = std::max(0, left * twips_.x - PropsDesign("fraUniverseProps").width);
    room_.page = std::max(0, page * twips_.x - PropsDesign("fraAni", 0).width);
}

void frmProps::fillLists() {
    for (std::string_view t : kUniThemes) cboUniTheme_->addItem(Q(t));
    for (std::string_view t : kUniExtras) cboUniExtras_->addItem(Q(t));
    for (std::string_view t : kTourLists) cboTourGalaxies_->addItem(Q(t));
    // Index -1 leaves the tour list showing no entry until the settings choose one, while the
    // theme list starts on its first entry.
    cboTourGalaxies_->setCurrentIndex(-1);
    cboUniTheme_->setCurrentIndex(0);
    auto* gravity = form_.get<QLabel>("lblGravityWarning");
    gravity->setText(QString::fromStdString(GravityWarningText()));
    // simplified() collapses the warning's line breaks and runs of blanks, so the name is read as
    // one line.
    gravity->setAccessibleName(gravity->text().simplified());  // read as one line
}

void frmProps::bindSpinners() {
    // Each of these fields must be found by FindUniField and must have a spinner. Its lo, hi and
    // maxLength become the spinner's range and the box's length.
    for (int box : {0, 1, 2, 16, 17}) {
        const UniField* f = FindUniField(box);
        shell::forms::BindSpinner(*form_.get<TextBox>("txtUni", box), *form_.get<Spinner>("spnUni", box),
                                  static_cast<Integer>(f->lo), static_cast<Integer>(f->hi),
                                  static_cast<Integer>(f->maxLength));
    }
    // Both percent boxes are bound to their own ranges, with a four-character limit.
    shell::forms::BindSpinner(*txtUniGalPct_, *spnUniGalPct_, kGalaxyPercentRange.lo, kGalaxyPercentRange.hi,
                              4);
    shell::forms::BindSpinner(*txtCompGalPct_, *spnCompGalPct_, kCompositePercentRange.lo,
                              kCompositePercentRange.hi, 4);
}

// Each "spn" control is paired with the "txt" control that has the rest of its name and the same
// index: spnUni(16) with txtUni(16), spnUniGalPct with txtUniGalPct. The spinner takes whatever
// name accessibility gives that box, so this must run after the labels, buddies and accessible
// names are set. A spinner with no matching box, or whose box has no accessible interface, stays
// unnamed.
void frmProps::nameSpinners() {
    for (const shell::forms::Control& c : form_.controls()) {
        auto* spinner = qobject_cast<Spinner*>(c.object.data());
        if (!spinner || !c.name.starts_with("spn")) continue;
        QWidget* box = form_.get<QWidget>("txt" + c.name.substr(3), c.index);
        if (QAccessibleInterface* named = box ? QAccessible::queryAccessibleInterface(box) : nullptr)
            spinner->setName(named->text(QAccessible::Name));
    }
}

void frmProps::setHelpContexts() {
    // F1 finds the number of the focused control or of the nearest frame around it; What's This
    // on a frame or list opens the same topic.
    const auto number = [](QWidget* w, help::HelpTopic id) {
        help::SetHelpContext(w, id);
        help::SetWhatsThisContext(w, id);
    };
    help::SetHelpContext(this, help::kPropertiesWindow);
    number(fraUniverseProps_, help::kUniverseProperties);
    number(fraGalaxyTypes_, help::kGalaxyTypes);
    number(cboUniTheme_, help::kUniverseTheme);
    number(fraPreview_, help::kPropertiesPreview);
    // kHelpExtras is indexed by frame, so it needs an entry for each of the five Extras frames.
    // The Extras list shares the topic of page 0.
    for (std::size_t i = 0; i < fraUniProp_.size(); ++i) number(fraUniProp_[i], kHelpExtras[i]);
    number(cboUniExtras_, kHelpExtras[0]);
}

}  // namespace orv::ui::properties
