// `frmProps`, the configuration window "Galaxy Properties": the universe values, the galaxy-type
// list, the composites, the themes, the menus with the factory reset, and the galaxy-type page
// (built by its own code behind GalaxyPageView). Its universe page is the working copy of the
// universe values while it is open; the settings code reads and writes it as a WholeSettingsView.
#pragma once

#include <QMainWindow>
#include <QStyledItemDelegate>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "settings/list_box_view.h"
#include "settings/message_box.h"
#include "settings/registry.h"
#include "shell/forms/form.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"
#include "ui/properties/galaxy_page_view.h"
#include "ui/properties/held_numbers.h"
#include "ui/properties/property_previews.h"
#include "ui/properties/props_tables.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orv::shell {
class FramebufferView;
}
namespace orv::shell::forms {
class ClickPause;
class Spinner;
class TextBox;
}  // namespace orv::shell::forms

namespace orv::ui::properties {

class PagePicture;

// A list widget seen as the settings code's list box: text widths in twips of the window's font.
class QtListBoxView final : public settings::ListBoxView {
public:
    QtListBoxView(QListWidget*& list, shell::forms::TwipsPerPixel twips) : list_(list), twips_(twips) {}
    double TextWidth(std::string_view text) const override;
    int ListCount() const override;
    int ListIndex() const override;
    void AddItem(std::string_view text) override;
    void SetItemText(int index, std::string_view text) override;

private:
    QListWidget*& list_;
    shell::forms::TwipsPerPixel twips_;
};

// Draws a list entry of the galaxy-type and composite lists with its percentage at one column,
// `column` pixels from the start of the text, so that the percentages line up whatever the blanks
// before them measure; a name too wide for the room before the column is cut short ("..."). This
// is the lists' one alignment on screen: the entry's text stays as PutAlignedListItem stores it
// (its blanks, measured to the same column, are part of the text the readers parse), and the
// delegate reads it with EntryName and EntryPercent.
class AlignedEntryDelegate final : public QStyledItemDelegate {
public:
    AlignedEntryDelegate(int column, QObject* parent) : QStyledItemDelegate(parent), column_(column) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int column_;
};

class frmProps final : public QMainWindow,
                       public PropertiesView,
                       public GalaxyPageOwner,
                       public PreviewWindow {
public:
    // `messages` answers the window's questions and shows its messages; none uses message boxes.
    frmProps(UiSession session, settings::MessageBoxHost* messages = nullptr);
    ~frmProps() override;

    // `Form_Load`: builds nothing (the constructor did), fills the lists and loads the settings by
    // the first-opening, no-settings or normal path, then shows the universe page.
    void Load();

    const shell::forms::Form& form() const { return form_; }
    bool Accepted() const { return accepted_; }

    // The command buttons and menu items, as a click on them.
    void cmdAccept_Click();
    void cmdDismiss_Click();
    void mnuFileArray_Click(int index);
    void mnuEditArray_Click(int index);
    void mnuResetProps_Click(int index);
    void mnuHelpArray_Click(int index);
    void cmdGalProps_Click();
    void cmdGalCommit_Click();
    void cmdResetGalPct_Click();
    void cmdCompCommit_Click();
    void cmdResetCompPct_Click();
    void SetGalaxyPropsMode(bool enter);

    // PropertiesView
    QWidget* Window() override { return this; }
    std::string GalaxyNameText() const override;
    std::string GalaxyText(int index) const override;
    void SetGalaxyText(int index, std::string_view text) override;
    std::optional<std::string> UniText(int index) const override;
    bool SetUniText(int index, std::string_view text) override;
    bool SetUniValue(int index, std::string_view shown, std::string_view value) override;
    std::optional<std::string> HeldUniValue(int index) const override;
    std::optional<settings::Integer> CheckValue(settings::UniverseCheckBox box) const override;
    bool SetCheckValue(settings::UniverseCheckBox box, settings::Integer value) override;
    std::optional<std::string> TourGalaxiesText() const override;
    bool SetTourGalaxiesText(std::string_view text) override;
    std::optional<int> UniProfileIndex() const override;
    bool SetUniProfileIndex(int index) override;
    settings::ListBoxView& UniGalaxyList() override { return galaxyListView_; }
    void ClearUniGalaxyList() override;
    void SetUniGalaxyListIndex(int index) override;
    void SetUniThemeIndex(int index) override;
    void SetUniExtrasIndex(int index) override;
    void RefreshUniverseGalaxyList(bool reload) override;
    void FillCompositeLists(bool fromRegistry) override;

    // PreviewWindow
    const shell::forms::Form& PreviewForm() const override { return form_; }
    const settings::UniversePage& PreviewPage() const override { return *this; }
    settings::MessageBoxHost& PreviewMessages() override { return *messages_; }
    void SetCancelButton(QPushButton* button) override { cancel_ = button; }
    PropertyPreviews& Previews() { return *previews_; }

    // GalaxyPageOwner
    PropertiesView& View() override { return *this; }
    bool GalaxyPropsMode() const override { return galaxyPropsMode_; }
    int SelectedGalaxyType() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building (frm_props_build.cpp).
    void buildFrame();
    void buildMenus();
    void buildUniversePage();
    void buildUniverseFields();
    void buildTourPage();
    void buildCompositePage();
    void fillLists();
    void giveCaptionsRoom();
    void bindSpinners();
    // Gives each spinner (and the bar inside it) the accessible name of the box it steps.
    void nameSpinners();
    void setHelpContexts();
    QCheckBox* makeCheck(std::string_view name, std::string_view caption, QWidget* parent);

    // Universe page (frm_props_universe.cpp).
    void fillUniProfile();
    void drawUniHueBar();
    void drawUniProfile();
    void uniBoxArrow(int box, bool up);
    void uniBoxLostFocus(int box);
    void clampUniverseBoxes();
    void clampFocusedBox();
    void applyUniTheme();
    void showUniverseExtras();
    void tourReaction(TourCheck which);
    void showUniverseFrame(bool show);
    void lstUniGalaxy_Click();
    // Reset %: every entry of the list (and its record, through setPercent, which answers the
    // entry's name) takes the box's percentage; then entry 0 is chosen.
    void resetPercentages(shell::forms::TextBox& box, QListWidget& list, settings::ListBoxView& view,
                          const std::function<std::string(int, settings::Integer)>& setPercent);
    void layout();
    void place(QWidget* w, TwipsRect r);
    // Places a control at its row of the layout table (kPropsLayout).
    void place(QWidget* w);

    // Composites (frm_props_composites.cpp).
    void lstCompGalaxy_Click();
    int countIfsStyleMembers() const;
    void updateCompNameColour();
    void clearCompositeSelection();

    // Menus and reset (frm_props_menus.cpp).
    void factoryReset(int item);
    void loadSettings();
    void showFactorySettingsUnread(bool inUse);
    bool storeFactorySettings();
    settings::MessageResult say(std::string_view text,
                                settings::MessageIcon icon = settings::MessageIcon::Information,
                                settings::MessageButtons buttons = settings::MessageButtons::Ok);

    UiSession s_;
    shell::ShellSession& shell_;
    std::unique_ptr<settings::MessageBoxHost> ownMessages_;
    settings::MessageBoxHost* messages_;
    shell::forms::Form form_;
    shell::forms::TwipsPerPixel twips_;
    QWidget* client_ = nullptr;
    std::unique_ptr<GalaxyPageView> page_;
    bool galaxyPropsMode_ = false;
    ColumnRoom room_;
    shell::forms::ClickPause* clickPause_ = nullptr;
    bool accepted_ = false;
    // The window shows the factory settings because the store could not be read (or not under
    // the write lock of their save): Accept saves them only over a store that reads and holds none
    // of the user's, and the values this window writes meanwhile are kept to tell them apart.
    bool storeUnread_ = false;
    std::optional<settings::Registry::OwnWrites> ownWrites_;
    bool loaded_ = false;

    QGroupBox* fraUniverseProps_ = nullptr;
    QGroupBox* fraPreview_ = nullptr;
    shell::FramebufferView* picPreview_ = nullptr;
    QPushButton* cmdAccept_ = nullptr;
    QPushButton* cmdDismiss_ = nullptr;
    QGroupBox* fraAni1_ = nullptr;
    QGroupBox* fraGalaxyTypes_ = nullptr;
    QListWidget* lstUniGalaxy_ = nullptr;
    QtListBoxView galaxyListView_;
    QLabel* lblGalNamePct_ = nullptr;
    shell::forms::TextBox* txtUniGalName_ = nullptr;
    shell::forms::TextBox* txtUniGalPct_ = nullptr;
    shell::forms::Spinner* spnUniGalPct_ = nullptr;
    QPushButton* cmdGalCommit_ = nullptr;
    QPushButton* cmdGalProps_ = nullptr;
    QPushButton* cmdPreviewGal_ = nullptr;
    QPushButton* cmdResetGalPct_ = nullptr;
    shell::forms::TextBox* txtResetGalPct_ = nullptr;
    QLabel* lblUniTheme_ = nullptr;
    QComboBox* cboUniTheme_ = nullptr;
    QComboBox* cboUniExtras_ = nullptr;
    std::array<QGroupBox*, 5> fraUniProp_{};
    QComboBox* cboUniProfile_ = nullptr;
    PagePicture* picColUni_ = nullptr;
    PagePicture* picUniProfile_ = nullptr;
    QCheckBox* chkUniTour_ = nullptr;
    QCheckBox* chkVisitSeq_ = nullptr;
    QCheckBox* chkRotCamera_ = nullptr;
    QGroupBox* fraTripScript_ = nullptr;
    QComboBox* cboTourGalaxies_ = nullptr;
    TourEnables tour_{false, true, false};
    // The numbers boxes of the universe page stand for while they show them shortened, rounded or
    // clamped (SetUniValue).
    HeldNumbers heldUniValues_;

    QListWidget* lstCompGalaxy_ = nullptr;
    QtListBoxView compListView_;
    shell::forms::TextBox* txtCompGalName_ = nullptr;
    shell::forms::TextBox* txtCompGalPct_ = nullptr;
    shell::forms::Spinner* spnCompGalPct_ = nullptr;
    QComboBox* cboCompMajor_ = nullptr;
    QListWidget* lstCompMinor_ = nullptr;
    shell::forms::TextBox* txtResetCompPct_ = nullptr;

    QMenu* mnuFile_ = nullptr;
    QMenu* mnuEdit_ = nullptr;
    std::array<QAction*, 3> mnuResetProps_{};
    QPushButton* cancel_ = nullptr;
    std::unique_ptr<PropertyPreviews> previews_;
};

}  // namespace orv::ui::properties
