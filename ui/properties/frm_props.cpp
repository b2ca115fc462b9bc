// The window's life: opening by one of its three paths, the resize rule, Accept, Cancel and
// closing, and the two modes of its right-hand column.
#include "ui/properties/frm_props.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "settings/general_rows.h"
#include "settings/record_persistence.h"
#include "settings/text.h"
#include "settings/value_helpers.h"
#include "settings/whole_settings.h"
#include "shell/forms/click_pause.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/message_box.h"
#include "shell/forms/window_access.h"
#include "shell/forms/window_placement.h"
#include "shell/framebuffer_view.h"
#include "shell/titles.h"
#include "ui/common/accept_save.h"
#include "ui/help/help.h"

namespace orv::ui::properties {

using shell::forms::TextBox;

double QtListBoxView::TextWidth(std::string_view text) const {
    const QFontMetrics metrics(list_->font());
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))) *
           static_cast<double>(twips_.x);
}
int QtListBoxView::ListCount() const {
    return list_->count();
}
int QtListBoxView::ListIndex() const {
    return list_->currentRow();
}
void QtListBoxView::AddItem(std::string_view text) {
    list_->addItem(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}
void QtListBoxView::SetItemText(int index, std::string_view text) {
    if (QListWidgetItem* item = list_->item(index))
        item->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

void AlignedEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const std::string entry = item.text.toStdString();
    if (!IsAlignedEntry(entry)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The row's background, selection and focus frame, without its text.
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // The entry is read as every reader of the lists reads it; its blanks only fill the stored text.
    const QString percent = QString::fromStdString(EntryPercent(entry));
    const QFontMetricsF metrics(item.font);
    // A name wider than the room before the column is cut short ("..."): the percentage always
    // stands in its column.
    const QString name = metrics.elidedText(QString::fromStdString(EntryName(entry)), Qt::ElideRight,
                                            column_ - 2 * metrics.horizontalAdvance(u' '));
    const QRectF text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(
        group, item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    painter->drawText(text.adjusted(column_, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      percent);
    painter->restore();
}

QSize AlignedEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    // No wider than the column and a percentage: however long the entry's text, the list never
    // scrolls sideways.
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const int width = column_ + QFontMetrics(item.font).horizontalAdvance(QStringLiteral("99999"));
    hint.setWidth(std::min(hint.width(), width));
    return hint;
}

frmProps::frmProps(UiSession session, settings::MessageBoxHost* messages)
    : s_(std::move(session)),
      shell_(s_.shell),
      ownMessages_(messages ? nullptr : std::make_unique<shell::forms::QtMessageBoxHost>(this)),
      messages_(messages ? messages : ownMessages_.get()),
      form_(*this),
      twips_(shell_.Twips()),
      galaxyListView_(lstUniGalaxy_, twips_),
      compListView_(lstCompGalaxy_, twips_) {
    buildFrame();
    if (QWidget* galaxyFrame = page_->Page()) {
        galaxyFrame->setStyleSheet("QGroupBox[galaxyProps=\"true\"]::title { color: #0000FF; }");
        // The caption turns bold through the frame's font (a style sheet's title rule draws no
        // bold); the controls on it keep their weight.
        for (QWidget* child : galaxyFrame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QFont font = child->font();
            font.setWeight(QFont::Normal);
            child->setFont(font);
        }
    }
    giveCaptionsRoom();
    setHelpContexts();
    shell::forms::OrderTabsWhenShown(*this);
    // Accept is the default button; a focused button takes Enter itself.
    for (const shell::forms::Control& c : form_.controls())
        if (auto* button = qobject_cast<QPushButton*>(c.object.data())) button->setAutoDefault(true);
    cmdAccept_->setDefault(true);
    nameSpinners();
    const int column = twips_.pixelsX(settings::kAlignedColumnTwips);
    for (QListWidget* list : {lstUniGalaxy_, lstCompGalaxy_}) {
        list->setItemDelegate(new AlignedEntryDelegate(column, list));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    clickPause_ = new shell::forms::ClickPause(*this);

    shell::forms::OnClick(*cboUniExtras_, [this] { showUniverseExtras(); });
    shell::forms::OnClick(*cboUniTheme_, [this] { applyUniTheme(); });
    shell::forms::OnClick(*cboUniProfile_, [this] { drawUniProfile(); });
    shell::forms::OnClick(*lstUniGalaxy_, [this] { lstUniGalaxy_Click(); });
    connect(lstUniGalaxy_, &QListWidget::itemDoubleClicked, this, [this] { SetGalaxyPropsMode(true); });
    shell::forms::OnClick(*chkUniTour_, [this] { tourReaction(TourCheck::Tour); });
    shell::forms::OnClick(*chkVisitSeq_, [this] { tourReaction(TourCheck::VisitSeq); });
    shell::forms::OnClick(*chkRotCamera_, [this] { tourReaction(TourCheck::RotCamera); });
    shell::forms::OnClick(*lstCompGalaxy_, [this] { lstCompGalaxy_Click(); });
    shell::forms::OnClick(*cboCompMajor_, [this] { updateCompNameColour(); });
    connect(lstCompMinor_, &QListWidget::itemSelectionChanged, this, [this] { updateCompNameColour(); });
    connect(cmdGalProps_, &QPushButton::clicked, this, [this] { cmdGalProps_Click(); });
    connect(cmdGalCommit_, &QPushButton::clicked, this, [this] { cmdGalCommit_Click(); });
    connect(cmdResetGalPct_, &QPushButton::clicked, this, [this] { cmdResetGalPct_Click(); });
    connect(form_.get<QPushButton>("cmdCompCommit"), &QPushButton::clicked, this,
            [this] { cmdCompCommit_Click(); });
    connect(form_.get<QPushButton>("cmdResetCompPct"), &QPushButton::clicked, this,
            [this] { cmdResetCompPct_Click(); });

    // Names that reach a template file keep out the characters that would break its lines,
    // however they arrive: typed keys are dropped silently, and pasted text is cleaned.
    const auto filterBox = [this](TextBox* box, std::string_view drop) {
        connect(box, &TextBox::keyPress, this, [drop](std::int16_t& key) {
            if (key > 0 && key < 128 && drop.find(static_cast<char>(key)) != std::string_view::npos) key = 0;
        });
        connect(box, &TextBox::changed, this, [box, drop] {
            const std::string text = box->text().toStdString();
            const std::string kept = DropCharacters(text, drop);
            if (kept != text) box->setText(QString::fromStdString(kept));
        });
    };
    filterBox(txtUniGalName_, kGalaxyNameDrop);
    filterBox(txtCompGalName_, kCompositeNameDrop);
    connect(cboTourGalaxies_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        const std::string kept = TourText(text.toStdString());
        if (kept != text.toStdString()) cboTourGalaxies_->setEditText(QString::fromStdString(kept));
    });
    for (TextBox* box :
         {txtUniGalName_, txtUniGalPct_, txtResetGalPct_, txtCompGalName_, txtCompGalPct_, txtResetCompPct_})
        connect(box, &TextBox::gotFocus, this, [] { shell::forms::SelectAllOnFocus(); });
    for (TextBox* box : {txtUniGalPct_, txtResetGalPct_, txtCompGalPct_, txtResetCompPct_}) {
        connect(box, &TextBox::keyPress, this, [](std::int16_t& key) { shell::forms::FilterDigitKey(key); });
        box->installEventFilter(this);
    }
    shell::forms::ConnectSpinner(*txtUniGalPct_, *spnUniGalPct_);
    shell::forms::ConnectSpinner(*txtCompGalPct_, *spnCompGalPct_);
    cancel_ = cmdDismiss_;
    previews_ = std::make_unique<PropertyPreviews>(shell_, *this);
}

frmProps::~frmProps() {
    // The controls are deleted by the base class, after this object has stopped being a frmProps:
    // a box that loses the focus then must not reach the window's handlers.
    for (const shell::forms::Control& control : form_.controls())
        if (control.object) QObject::disconnect(control.object, nullptr, this, nullptr);
}

void frmProps::Load() {
    const int minWidth = twips_.pixelsX(MinClientWidth(twips_, room_));
    const int minHeight = twips_.pixelsY(MinClientHeight(twips_));
    const int menuHeight = menuBar()->sizeHint().height();
    setMinimumSize(minWidth, minHeight + menuHeight);
    // The designer width, and a height whose client ends 3 pixels below Cancel; the minimum wins.
    const TwipsRect& dismiss = PropsDesign("cmdDismiss");
    const int height = twips_.pixelsY(dismiss.top + dismiss.height) + 3 + menuHeight;
    resize(std::max(twips_.pixelsX(kWindowWidth + room_.left + room_.page) - 8, minWidth),
           std::max(height, minHeight + menuHeight));
    shell::forms::RestoreWindowState(*this, settings::kPropertiesPlacement, shell_.ctx.Settings, twips_);
    setWindowTitle(
        QString::fromUtf8(shell::kPropertiesTitle.data(), static_cast<int>(shell::kPropertiesTitle.size())));
    galaxyPropsMode_ = false;

    fillLists();
    bindSpinners();
    loadSettings();
    // The paths that load the stored settings have filled the composite lists already.
    if (lstCompGalaxy_->count() == 0) FillCompositeLists(false);
    cboUniExtras_->setCurrentIndex(0);
    showUniverseExtras();
    showUniverseFrame(true);
    loaded_ = true;
    layout();
}

// Whether the store holds the user's settings is read once, as the window opens, and every path
// below goes by that reading (settings::FillInMissingFactoryValues). First opening: the welcome
// window decides (and without one, the stored values, or factory set 0 when none are the user's,
// are shown unsaved). Later openings store factory set 0 first when none are the user's, then show
// the stored values.
void frmProps::loadSettings() {
    using settings::StoredSettings;
    settings::Registry& registry = shell_.ctx.Settings;
    // A store that holds values of the user's without the marker is no first run: the factory step
    // fills in only what it lacks, and the window shows what it holds.
    StoredSettings found = settings::FillInMissingFactoryValues(registry, shell_.ctx.Tables, shell_.Factory);
    const bool firstOpening =
        registry.GetSettingInt(settings::kGeneralSection, settings::kResetSettings, -1) == -1;
    // A store that cannot even record this (unreadable or read-only) is reported once, here.
    if (firstOpening &&
        !registry.RegWriteString(settings::kGeneralSection, settings::kResetSettings, settings::Integer{1})) {
        const bool inUse = registry.LastFailure() == platform::StoreFailure::InUse;
        if (found == StoredSettings::Some) {
            // One that reads (read-only, or another program writing into it) shows what it
            // holds and says only that it cannot be saved.
            say(inUse ? "The settings file is in use by another program, so the Property settings "
                        "cannot be saved just now.\r\n\r\nThe window shows your settings as they are "
                        "stored. If Accept finds the file still in use, nothing you changed is lost: "
                        "try it again in a moment."
                      : registry.WriteRefusedMessage(),
                settings::MessageIcon::Exclamation);
            settings::LoadUniverseAndComposites(registry, shell_.ctx.Tables, *this);
            return;
        }
        showFactorySettingsUnread(inUse);
        return;
    }
    // The store has answered since: one that another program's lock shut out of the first read is
    // read again.
    if (found == StoredSettings::Unreadable)
        found = settings::FillInMissingFactoryValues(registry, shell_.ctx.Tables, shell_.Factory);
    if (found == StoredSettings::Unreadable) {
        showFactorySettingsUnread(registry.LastFailure() == platform::StoreFailure::InUse);
        return;
    }
    const bool usersSettings = found == StoredSettings::Some;
    if (firstOpening) {
        if (s_.openers.showWelcomeAndReset) {
            s_.openers.showWelcomeAndReset(s_, *this, usersSettings);
            return;
        }
        if (usersSettings)
            settings::LoadUniverseAndComposites(registry, shell_.ctx.Tables, *this);
        else
            settings::ResetToFactorySettings(shell_.ctx.Tables, shell_.Factory, *this, 0, s_.staged);
        return;
    }
    if (!usersSettings && !storeFactorySettings()) return;
    settings::LoadUniverseAndComposites(registry, shell_.ctx.Tables, *this);
}

// The store could not be read, so the window shows the factory settings; it may still hold the
// user's own settings: the user is told how to see them, Accept never saves the factory settings
// over them, and what this window writes meanwhile (a dialog's placement, the advanced values) is
// told from what another program stores.
void frmProps::showFactorySettingsUnread(bool inUse) {
    settings::Registry& registry = shell_.ctx.Settings;
    storeUnread_ = true;
    ownWrites_.emplace(registry);
    say(inUse ? "The settings file is in use by another program, so your settings could not be "
                "read.\r\n\r\nThe window shows the factory settings, and Accept will not save "
                "them over your own. Cancel and open the window again in a moment to see and "
                "edit your own settings."
              : registry.WriteRefusedMessage(
                    "The settings could not be read or stored. The window shows the factory "
                    "settings; they cannot be saved until this is put right."),
        settings::MessageIcon::Exclamation);
    settings::ResetToFactorySettings(shell_.ctx.Tables, shell_.Factory, *this, 0, s_.staged);
}

// A later opening of a store that held none of the user's settings stores factory set 0, in one
// batch that reads the store again under its write lock: settings another program stored since
// the first read, or that its lock kept from it, are shown as they are, never written over. True
// when the store holds the settings to show; false when the window shows the factory settings
// unsaved, the user told why, their advanced values held for Accept, which then asks first.
bool frmProps::storeFactorySettings() {
    using settings::StoredSettings;
    settings::Registry& registry = shell_.ctx.Settings;
    auto batch = registry.Transaction(settings::kHiveUser);
    const StoredSettings found =
        batch.isOpen() ? settings::FindStoredSettings(registry, shell_.Factory) : StoredSettings::Unreadable;
    if (found == StoredSettings::Some) return true;
    settings::ResetToFactorySettings(shell_.ctx.Tables, shell_.Factory, *this, 0, s_.staged);
    if (found == StoredSettings::None) {
        if (CommitSettingsAndStagedValues(s_, *this, batch)) return true;
    } else {
        say(registry.WriteRefusedMessage(), settings::MessageIcon::Exclamation);
    }
    storeUnread_ = true;
    ownWrites_.emplace(registry);
    return false;
}

void frmProps::cmdAccept_Click() {
    if (galaxyPropsMode_) {
        SetGalaxyPropsMode(false);
        return;
    }
    clampFocusedBox();
    // The values held for this save (an opened template's or a reset's advanced values) go in the
    // same batch. A store that refuses the save keeps the window open with every edit, so nothing
    // is lost.
    if (storeUnread_) {
        const UnreadStoreSave save = SaveOverUnreadStore(s_, *this);
        if (save.refusal) say(*save.refusal, settings::MessageIcon::Exclamation);
        if (!save.saved) return;
    } else if (!SaveSettingsAndStagedValues(s_, *this)) {
        return;
    }
    accepted_ = true;
    close();
}

void frmProps::cmdDismiss_Click() {
    close();
}

// A close while a preview runs, by the close box too, has stopped the preview and comes here once
// the preview has returned (shell::EngineRunScope).
void frmProps::closeEvent(QCloseEvent* event) {
    if (!accepted_) DropStagedValues(s_);
    shell::forms::SaveWindowState(*this, settings::kPropertiesPlacement, shell_.ctx.Settings, twips_);
    help::CloseHelp();
    event->accept();
}

bool frmProps::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const bool up = key == Qt::Key_Up;
            auto* box = qobject_cast<TextBox*>(watched);
            if (box == txtUniGalPct_ || box == txtCompGalPct_) {
                const double n = shell::forms::ReadBoxNumber(*box);
                const settings::Range<Integer> r =
                    box == txtUniGalPct_ ? kGalaxyPercentRange : kCompositePercentRange;
                box->setText(QString::number(static_cast<int>(ArrowStep(n, 1, r.lo, r.hi, up))));
            } else if (const shell::forms::Control* c = form_.entry(watched); c && c->name == "txtUni") {
                uniBoxArrow(c->index, up);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmProps::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (cmdAccept_->isEnabled()) cmdAccept_->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        QPushButton* cancel = galaxyPropsMode_ ? cmdAccept_ : cancel_;
        if (cancel->isEnabled()) cancel->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmProps::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layout();
}

void frmProps::layout() {
    if (!loaded_) return;
    const int clientWidth = client_->width() * twips_.x;
    const int clientHeight = client_->height() * twips_.y;
    if (clientWidth < MinClientWidth(twips_, room_) || clientHeight < MinClientHeight(twips_)) {
        // Without a window manager nothing holds the window to its minimum size: it grows back,
        // and the resize that follows lays it out. Before the window is shown its client area has
        // not been laid out yet and says nothing about the window's size.
        if (isVisible() && !isMinimized() && !isMaximized())
            resize(
                std::max(width(), width() - client_->width() + twips_.pixelsX(MinClientWidth(twips_, room_))),
                std::max(height(), height() - client_->height() + twips_.pixelsY(MinClientHeight(twips_))));
        return;
    }
    const ResizeLayout l =
        LayoutForClient(clientWidth, clientHeight, twips_, cboUniExtras_->height() * twips_.y,
                        cboUniTheme_->height() * twips_.y, cmdAccept_->width() * twips_.x, room_);
    place(fraPreview_, l.fraPreview);
    place(picPreview_, l.picPreview);
    QWidget* galaxyPage = page_->Page();
    galaxyPage->move(twips_.pixelsX(l.page.left), galaxyPage->y());
    place(fraAni1_, l.page);
    for (QGroupBox* frame : fraUniProp_) frame->move(frame->x(), twips_.pixelsY(l.extrasTop));
    place(cboUniExtras_, l.cboUniExtras);
    place(cboUniTheme_, l.cboUniTheme);
    place(lblUniTheme_, l.lblUniTheme);
    place(fraGalaxyTypes_, l.fraGalaxyTypes);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtUniGalName_, txtUniGalPct_, spnUniGalPct_, cmdGalCommit_})
        w->move(w->x(), twips_.pixelsY(l.editRowTop));
    lblGalNamePct_->move(lblGalNamePct_->x(), twips_.pixelsY(l.lblGalNamePctTop));
    lstUniGalaxy_->resize(lstUniGalaxy_->width(), twips_.pixelsY(l.lstUniGalaxyHeight));
    place(cmdAccept_, l.cmdAccept);
    place(cmdDismiss_, l.cmdDismiss);
}

void frmProps::showUniverseFrame(bool show) {
    shell::forms::SetBusyCursor(true);
    QWidget* galaxyPage = page_->Page();
    galaxyPage->setVisible(!show);
    fraAni1_->setVisible(show);
    QWidget* visible = show ? static_cast<QWidget*>(fraAni1_) : galaxyPage;
    const int left = fraPreview_->x() + fraPreview_->width() + 10;
    // The page reaches from its designer top down to the buttons' bottom edge.
    const TwipsRect& page = PropsDesign("fraAni", 0);
    const int height =
        twips_.pixelsY(cmdAccept_->y() * twips_.y + PropsDesign("cmdAccept").height - page.top);
    visible->setGeometry(left, twips_.pixelsY(page.top), twips_.pixelsX(page.width + room_.page), height);
    page_->ResetGalaxyTheme();
    shell::forms::SetBusyCursor(false);
}

void frmProps::cmdGalProps_Click() {
    if (lstUniGalaxy_->currentRow() >= 0) {
        SetGalaxyPropsMode(true);
        return;
    }
    say("Please select a Galaxy Profile.");
    lstUniGalaxy_->setFocus();
}

void frmProps::SetGalaxyPropsMode(bool enter) {
    const int i = lstUniGalaxy_->currentRow();
    if (i < 0) return;
    galaxyPropsMode_ = enter;
    // "Return to Universe Settings" and Accept stand where "Show Props" and the galaxy page were
    // clicked: the second click of a double click that changed the mode is ignored.
    clickPause_->Start();
    cmdDismiss_->setEnabled(!enter);
    fraPreview_->setEnabled(!enter);
    auto* galaxyFrame = qobject_cast<QGroupBox*>(page_->Page());
    if (enter) {
        page_->SetGalaxyStyleLayout(shell_.ctx.Tables.GalaxyTypes[static_cast<std::size_t>(i)].GalStyle);
        page_->ShowGalaxyTypeInForm(i);
        cmdAccept_->resize(twips_.pixelsX(kReturnWidth), cmdAccept_->height());
        cmdAccept_->setText("&Return to Universe Settings");
        if (galaxyFrame) {
            const std::string entry = lstUniGalaxy_->item(i)->text().toStdString();
            galaxyFrame->setTitle(QString::fromStdString(std::string(
                settings::TrimBlanks("Galaxy:  " + EntryNamePadded(entry), settings::kBlankOrTab))));
        }
        showUniverseFrame(false);
        // The page is what the user came to edit: the focus goes to its first control.
        if (QWidget* first = shell::forms::FirstTabStop(*page_->Page()))
            first->setFocus(Qt::OtherFocusReason);
    } else {
        // Enter and Esc leave the page without a focus loss: every box is brought into its
        // bounds here, whichever way the page is left.
        page_->ClampAllBoxes();
        page_->ReadGalaxyTypeFromForm(i);
        // The edited type may be the one whose profile the universe page shows.
        drawUniProfile();
        cmdAccept_->resize(twips_.pixelsX(kAcceptWidth), cmdAccept_->height());
        cmdAccept_->setText("&Accept Settings");
        if (galaxyFrame) {
            galaxyFrame->setTitle("Galaxy Properties");
        }
        showUniverseFrame(true);
        lstUniGalaxy_->setFocus();
    }
    if (galaxyFrame) {
        QFont font = galaxyFrame->font();
        font.setBold(enter);
        galaxyFrame->setFont(font);
        // The title turns blue through a property that the frame's style sheet (set once) selects
        // on: changing a style sheet would reset the fonts of every control on the page.
        galaxyFrame->setProperty("galaxyProps", enter);
        galaxyFrame->style()->unpolish(galaxyFrame);
        galaxyFrame->style()->polish(galaxyFrame);
        galaxyFrame->update();
    }
    mnuFile_->menuAction()->setEnabled(!enter);
    mnuEdit_->menuAction()->setEnabled(!enter);
}

int frmProps::SelectedGalaxyType() const {
    return lstUniGalaxy_->currentRow();
}

std::string frmProps::GalaxyNameText() const {
    return txtUniGalName_->text().toStdString();
}
std::string frmProps::GalaxyText(int index) const {
    return page_->GalaxyText(index);
}
void frmProps::SetGalaxyText(int index, std::string_view text) {
    page_->SetGalaxyText(index, text);
}

settings::MessageResult frmProps::say(std::string_view text, settings::MessageIcon icon,
                                      settings::MessageButtons buttons) {
    return messages_->Show(text, shell::kProductName, icon, buttons);
}

}  // namespace orv::ui::properties
