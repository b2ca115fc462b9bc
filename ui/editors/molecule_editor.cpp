/*
 * Builds and runs the molecule editor window. Its atoms frame holds a list with one fixed-column
 * text row per atom, and each list item keeps the atom's element number in its user data. Below
 * the frame sit the shared theme, centre and preview controls. The element box, the type box and
 * the five number boxes form the editing row: Add and Update format them into a list row, and
 * clicking a row parses its columns back into them. Loading rebuilds the list from the record's
 * molecule block, and storing passes the rows and centre texts to StoreMoleculeAtoms, which
 * refuses an empty list.
 */
#include "ui/editors/molecule_editor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <variant>

#include "engine/colour_tables.h"
#include "engine/star_creation.h"
#include "settings/element_tables.h"
#include "settings/general_rows.h"
#include "settings/number_reader.h"
#include "settings/value_helpers.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/numeric_field.h"
#include "shell/forms/window_access.h"
#include "shell/framebuffer_view.h"
#include "ui/editors/molecule_themes.h"
#include "ui/help/help.h"

namespace orv::ui::editors {

namespace forms = shell::forms;

const EditorSpec kMoleculeSpec{"frmMolecule",
                               "User Defined Molecular Structure:  ",
                               "Molecule Preview - ",
                               settings::kMoleculeEditorPlacement,
                               8820,
                               6420,
                               help::kMoleculeEditor,
                               "Preview Molecule"};

// StoreFields shows this when the list has no atoms to store.
const char* const kMoleculeNote =
    "Note:\r\n\r\nYou must specify at least one Atomic Structure in order to Preview the Molecule.  "
    "Consider selecting one of the Themes in order to see a sample Molecule "
    "or press Cancel to return to the Galaxy Settings.";
// Add shows this when the list already holds kMaxAtomRows rows, before any field is checked.
const char* const kAtomLimitMessage =
    "You have reached the limit with respect to the number \r\nelements that can be associated with a given "
    "molecule.";

namespace {

// The frame's title, shown in the fixed-pitch font; its words start at columns 18, 30, 36, 42, 48
// and 56, the same columns at which the formatted rows put the type and the five numbers.
constexpr const char* kAtomsHeader = "Element Name(s)   Type        XLoc  YLoc  ZLoc  Radius  SymRad";
// The headers' captions name the fields whose ranges they show (settings::FillFieldRanges).
constexpr const char* kLocXCaption = "Loc X\r\n({AtomX.lo}-{AtomX.hi}):";
constexpr const char* kEdgeCaption = "Points per\r\nEdge (1-99)";
// The symmetry radius's caption, and what it reads for a lattice.
constexpr const char* kSymRadiusCaption = "Symmetry Radius";
constexpr const char* kOffsetCaption = "Atom Offset";

// The atoms frame's layout table (twips): the list, a row of column headers over the row of an
// atom's fields (element, type, X, Y, Z, radius), and the element's properties row below with the
// symmetry radius and the three actions.
// clang-format off
constexpr forms::ControlOutline kAtomsLayout[] = {
    {"fraAtoms",       -1, {  60,   30, 7440, 3120}},
    {"lstElements",    -1, {  60,  270, 7260, 1470}},
    {"lblElement",     -1, { 960, 1800, 1740,  420}},
    {"lblType",        -1, {2760, 1800, 1380,  420}},
    {"lblLocX",        -1, {4200, 1800,  720,  420}},
    {"lblLocY",        -1, {5000, 1800,  720,  420}},
    {"lblLocZ",        -1, {5800, 1800,  720,  420}},
    {"lblRadius",      -1, {6600, 1800,  720,  420}},
    {"lblPickElement", -1, {  60, 2280,  900,  285}},
    {"cboElement",     -1, { 960, 2250, 1740,  315}},
    {"cboType",        -1, {2760, 2250, 1380,  315}},
    {"txtProps",        0, {4200, 2250,  720,  315}},
    {"txtProps",        1, {5000, 2250,  720,  315}},
    {"txtProps",        2, {5800, 2250,  720,  315}},
    {"txtProps",        3, {6600, 2250,  720,  315}},
    {"lblEleProps",    -1, {  60, 2700,  840,  285}},
    {"txtPropNumber",  -1, { 960, 2670,  420,  315}},
    {"txtPropSymbol",  -1, {1440, 2670,  420,  315}},
    {"picPropColor",   -1, {1920, 2670,  360,  315}},
    {"picDispColor",   -1, {2280, 2670,  360,  315}},
    {"lblSymRadius",   -1, {2760, 2700, 1380,  285}},
    {"txtProps",        4, {4200, 2670,  720,  315}},
    {"cmdAction",       0, {5000, 2655,  780,  345}},
    {"cmdAction",       1, {5800, 2655,  780,  345}},
    {"cmdAction",       2, {6600, 2655,  780,  345}},
};
// clang-format on

std::string Text(const settings::ElementProperty& p) {
    return std::holds_alternative<std::string>(p) ? std::get<std::string>(p) : std::string();
}

// The colour only shows because the swatches are made with autoFillBackground, which paints the
// Window role.
void SetSwatch(QWidget* swatch, const QColor& colour) {
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

}  // namespace

frmMolecule::frmMolecule(UiSession& session, PropertiesView& props, QWidget* parent)
    : EditorFrame(session, props, kMoleculeSpec, parent) {
    BuildAtomsFrame();
    // The theme lambda fills the window from a built-in molecule, and the clear lambda empties the
    // centre, the list and the editing row.
    BuildLowerPart({.themeCaption = QStringLiteral("Molecule Themes"),
                    .themeHelp = help::kMoleculeThemes,
                    .themeTop = 3240,
                    .themeNames = ThemeNames(kMoleculeThemes),
                    .applyTheme = [this](int i) { ApplyMoleculeTheme(GetMoleculeTheme(i)); },
                    .centerHelp = help::kMoleculeOffset,
                    .centerFields = {"Atom_CenterX", "Atom_CenterY", "Atom_CenterZ"},
                    .previewWidth = 4845,
                    .previewHeight = 3135,
                    .buttonsLeft = 7560,
                    .clear = [this] { cmdClear_Click(); }});
    // A lattice shows other captions over the first box and the symmetry radius.
    GiveCaptionsRoom([this](const QWidget& caption) {
        // Each caption label gets the other texts it may show, here the lattice captions, and an
        // empty list means it has no other texts.
        if (&caption == lblLocX) return QStringList{QString::fromUtf8(kEdgeCaption)};
        if (&caption == lblSymRadius) return QStringList{QString::fromUtf8(kOffsetCaption)};
        return QStringList{};
    });
    forms::OrderTabsWhenShown(*this);
}

void frmMolecule::BuildAtomsFrame() {
    QGroupBox* fraAtoms = MakeFrame(form_, client_, "fraAtoms", -1, QString::fromUtf8(kAtomsHeader));
    help::SetHelpContext(fraAtoms, help::kMoleculeAtoms);
    PlaceFromLayout(fraAtoms, kAtomsLayout);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(8.25);
    fixed.setBold(true);

    // Extended selection lets Remove delete several rows at once, while Update works only on the
    // current row.
    lstElements = form_.create<QListWidget>("lstElements", -1, fraAtoms);
    lstElements->setSelectionMode(QAbstractItemView::ExtendedSelection);
    help::SetHelpContext(lstElements, help::kMoleculeAtoms);
    PlaceFromLayout(lstElements, kAtomsLayout);
    lstElements->setAccessibleName(QStringLiteral("Atoms"));  // a list reads no name from its frame
    forms::OnClick(*lstElements, [this] { lstElements_Click(); });

    // Each header is as wide as the control below it, so that neighbouring headers stand apart.
    const auto header = [&](const char* name, const char* caption, help::HelpTopic topic) {
        QLabel* label =
            MakeLabel(form_, fraAtoms, name, -1, QString::fromStdString(settings::FillFieldRanges(caption)));
        help::SetHelpContext(label, topic);
        PlaceFromLayout(label, kAtomsLayout);
        return label;
    };
    header("lblElement", "Periodic\r\nTable Element:", help::kMoleculeElement);
    header("lblType", "Atomic\r\nStructure:", help::kMoleculeStructure);
    lblLocX = header("lblLocX", kLocXCaption, help::kMoleculeLocation);
    lblLocY = header("lblLocY", "Loc Y\r\n({AtomY.lo}-{AtomY.hi}):", help::kMoleculeLocation);
    lblLocZ = header("lblLocZ", "Loc Z\r\n({AtomZ.lo}-{AtomZ.hi}):", help::kMoleculeLocation);
    QLabel* lblRadius =
        header("lblRadius", "Radius\r\n({AtomRadius.lo}-{AtomRadius.hi}):", help::kMoleculeRadius);

    QLabel* lblPickElement = MakeLabel(form_, fraAtoms, "lblPickElement", -1, QStringLiteral("Element:"));
    help::SetHelpContext(lblPickElement, help::kMoleculeElement);
    PlaceFromLayout(lblPickElement, kAtomsLayout);
    cboElement = form_.create<QComboBox>("cboElement", -1, fraAtoms);
    help::SetHelpContext(cboElement, help::kMoleculeElement);
    PlaceFromLayout(cboElement, kAtomsLayout);
    lblPickElement->setBuddy(cboElement);
    cboType = form_.create<QComboBox>("cboType", -1, fraAtoms);
    help::SetHelpContext(cboType, help::kMoleculeStructure);
    PlaceFromLayout(cboType, kAtomsLayout);
    form_.get<QLabel>("lblType")->setBuddy(cboType);
    // Record field names whose ranges bound the five boxes, in the same order as txtProps and the
    // row's five number columns.
    constexpr std::array<const char*, 5> kAtomFields{"AtomX", "AtomY", "AtomZ", "AtomRadius",
                                                     "AtomSymRadius"};
    constexpr std::array<help::HelpTopic, 5> kAtomHelp{help::kMoleculeLocation, help::kMoleculeLocation,
                                                       help::kMoleculeLocation, help::kMoleculeRadius,
                                                       help::kMoleculeSymmetryRadius};
    for (int i = 0; i < 5; ++i) {
        // The first box's clamp depends on the structure type; its own handler applies it.
        const forms::ClampKind kind = i == 0 ? forms::ClampKind::None : forms::ClampKind::Integer;
        txtProps[i] = MakeNumberBox(form_, fraAtoms, "txtProps", i, 4, kAtomHelp[static_cast<std::size_t>(i)],
                                    kind, RecordRange(kAtomFields[static_cast<std::size_t>(i)]));
        // The fifth box is placed further down, after its symmetry-radius caption.
        if (i < 4) PlaceFromLayout(txtProps[i], kAtomsLayout);
    }
    // When the box loses focus, a lattice's points per edge are held within kLatticeAtomX. Other
    // types leave the box unclamped here, and StoreMoleculeAtoms clamps it to the AtomX range when
    // the record is written.
    connect(txtProps[0], &TextBox::lostFocus, this, [this] {
        if (IsLatticeType(cboType->currentIndex()))
            forms::ClampTextBox(*txtProps[0], forms::ClampKind::Integer, settings::kLatticeAtomX.lo,
                                settings::kLatticeAtomX.hi);
    });
    lblLocX->setBuddy(txtProps[0]);
    lblLocY->setBuddy(txtProps[1]);
    lblLocZ->setBuddy(txtProps[2]);
    // Read by their two-line headers, on one line (a buddy's caption would keep its line break).
    const std::array<QLabel*, 4> captions{lblLocX, lblLocY, lblLocZ, lblRadius};
    // Only boxes 0 to 3 have column headers; the fifth box gets its name through lblSymRadius as
    // its buddy.
    for (std::size_t i = 0; i < captions.size(); ++i)
        txtProps[i]->setAccessibleName(CaptionName(captions[i]->text()));

    QLabel* lblEleProps = MakeLabel(form_, fraAtoms, "lblEleProps", -1, QStringLiteral("Properties:"));
    help::SetHelpContext(lblEleProps, help::kMoleculeProperties);
    PlaceFromLayout(lblEleProps, kAtomsLayout);
    // Display-only boxes: locked, never focused, and painted in the button colour so they do not
    // look editable.
    const auto readOnly = [&](const char* name) {
        auto* box = form_.create<TextBox>(name, -1, fraAtoms);
        box->setLocked(true);
        box->setFocusPolicy(Qt::NoFocus);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        box->setPalette(palette);
        help::SetHelpContext(box, help::kMoleculeProperties);
        PlaceFromLayout(box, kAtomsLayout);
        return box;
    };
    txtPropNumber = readOnly("txtPropNumber");
    txtPropNumber->setAccessibleName(QStringLiteral("Atomic Number"));
    txtPropSymbol = readOnly("txtPropSymbol");
    txtPropSymbol->setAccessibleName(QStringLiteral("Element Symbol"));
    // Plain widgets used as colour swatches; autoFillBackground is what lets SetSwatch's palette
    // colour show.
    const auto swatch = [&](const char* name) {
        auto* pic = new QWidget(fraAtoms);
        pic->setAutoFillBackground(true);
        form_.add(name, -1, pic, forms::ControlKind::PictureBox);
        help::SetHelpContext(pic, help::kMoleculeProperties);
        PlaceFromLayout(pic, kAtomsLayout);
        return pic;
    };
    picPropColor = swatch("picPropColor");
    picPropColor->setAccessibleName(QStringLiteral("Element Colour"));
    picDispColor = swatch("picDispColor");
    picDispColor->setAccessibleName(QStringLiteral("Display Colour"));
    lblSymRadius = MakeLabel(form_, fraAtoms, "lblSymRadius", -1, QString::fromUtf8(kSymRadiusCaption));
    help::SetHelpContext(lblSymRadius, help::kMoleculeSymmetryRadius);
    lblSymRadius->setBuddy(txtProps[4]);
    PlaceFromLayout(lblSymRadius, kAtomsLayout);
    PlaceFromLayout(txtProps[4], kAtomsLayout);
    constexpr std::array<std::pair<const char*, help::HelpTopic>, 3> kActions{
        {{"Add", help::kMoleculeAdd}, {"Update", help::kMoleculeUpdate}, {"Remove", help::kMoleculeRemove}}};
    for (int i = 0; i < 3; ++i) {
        const auto& [caption, topic] = kActions[static_cast<std::size_t>(i)];
        QPushButton* button = MakeButton(form_, fraAtoms, "cmdAction", i, QString::fromUtf8(caption));
        help::SetHelpContext(button, topic);
        PlaceFromLayout(button, kAtomsLayout);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }

    // Only the header and the list show in the fixed-pitch font, so that the columns line up. The
    // other controls of the frame keep the window's font: every property of it is set on them,
    // so that none (the family, the fixed-pitch hint) comes from the frame's.
    fraAtoms->setFont(fixed);
    lstElements->setFont(fixed);
    QFont windowFont = font();
    windowFont.setResolveMask(QFont::AllPropertiesResolved);
    for (QWidget* child : fraAtoms->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != lstElements) child->setFont(windowFont);

    for (std::string_view name : kStructureTypeNames)
        cboType->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    // The first addItem already makes index 0 current, so setCurrentIndex(0) changes nothing;
    // ShowStructureFields(0) is called directly so the captions and enabled boxes start in the
    // Single state.
    forms::OnClick(*cboType, [this] { ShowStructureFields(cboType->currentIndex()); });
    cboType->setCurrentIndex(0);
    ShowStructureFields(0);
    // Elements are added in number order starting at 1, so a combo index is always the element
    // number minus one; Add, Update and the property display all rely on this.
    for (settings::Integer e = 1; e <= settings::kElementCount; ++e)
        cboElement->addItem(QString::fromStdString(Text(settings::GetElementProperty(e, "Name"))));
    // Starting with no element chosen means Add and Update refuse until one is picked.
    cboElement->setCurrentIndex(-1);
    forms::OnClick(*cboElement, [this] { cboElement_Click(); });
}

// Types 1 and up use the symmetry radius. This part runs even for an out-of-range type such as -1,
// which disables the symmetry box and then returns before any caption changes.
void frmMolecule::ShowStructureFields(int t) {
    const bool symmetry = t >= 1;
    lblSymRadius->setEnabled(symmetry);
    txtProps[4]->setEnabled(symmetry);
    if (t < 0 || t >= kStructureTypes) return;
    // Type 0 enables X, Y and Z. A lattice enables only the first box, captioned as points per
    // edge. The other shell types disable all three location boxes.
    const bool lattice = IsLatticeType(t);
    lblLocX->setText(
        QString::fromStdString(settings::FillFieldRanges(lattice ? kEdgeCaption : kLocXCaption)));
    // The box's accessible name follows its caption, so it is refreshed each time the caption
    // changes.
    txtProps[0]->setAccessibleName(CaptionName(lblLocX->text()));
    lblLocX->setEnabled(t == 0 || lattice);
    txtProps[0]->setEnabled(t == 0 || lattice);
    for (QWidget* w : std::initializer_list<QWidget*>{lblLocY, lblLocZ, txtProps[1], txtProps[2]})
        w->setEnabled(t == 0);
    // For a lattice the fifth box holds the atom offset, so the label's caption and help switch
    // along with the first box's.
    lblSymRadius->setText(QString::fromUtf8(lattice ? kOffsetCaption : kSymRadiusCaption));
    const help::HelpTopic topic = lattice ? help::kMoleculePointsPerEdge : help::kMoleculeLocation;
    help::SetHelpContext(txtProps[0], topic);
    help::SetWhatsThisContext(txtProps[0], topic);
}

// With no element chosen (index -1, so e is 0), the properties are emptied and both swatches take
// the window colour.
void frmMolecule::cboElement_Click() {
    const int e = cboElement->currentIndex() + 1;
    if (e < 1) {
        txtPropNumber->clear();
        txtPropSymbol->clear();
        SetSwatch(picPropColor, palette().color(QPalette::Window));
        SetSwatch(picDispColor, palette().color(QPalette::Window));
        return;
    }
    engine::EngineContext& ctx = session_.shell.ctx;
    // The type palettes are rebuilt first so that PaletteColour below reads current tables.
    engine::BuildTypePalettes(ctx.Tables, ctx.Colours);
    const auto element = static_cast<settings::Integer>(e);
    txtPropNumber->setText(QString::number(e));
    txtPropSymbol->setText(QString::fromStdString(Text(settings::GetElementProperty(element, "Symbol"))));
    // A Color property that is not an integer counts as hue 0.
    const auto hueValue = settings::GetElementProperty(element, "Color");
    const int hue =
        std::holds_alternative<settings::Integer>(hueValue) ? std::get<settings::Integer>(hueValue) : 0;
    SetSwatch(picPropColor, shell::forms::ToQColor(
                                settings::HueToRgb(static_cast<settings::Integer>(hue), 0, 127, 127, 127)));
    // The hue is shifted by the galaxy text 95 read as a number, capped at 1e9 so that the rounded
    // sum stays finite, then wrapped with fmod. For example, hue 200 and 250.4 give 200 + 250 =
    // 450, and fmod gives 90.
    const double start = settings::ReadFieldNumber(props_.GalaxyText(95));
    const int shifted = static_cast<int>(std::fmod(hue + std::nearbyint(std::min(start, 1e9)), 360.0));
    SetSwatch(
        picDispColor,
        shell::forms::ToQColor(static_cast<settings::Long>(engine::PaletteColour(
            ctx, static_cast<settings::Integer>(TypeIndex()), static_cast<settings::Integer>(shifted)))));
}

// Reads the five boxes as whole numbers through ClampedWhole and lays them out with the chosen
// element and type texts through the free FormatAtomRow, so the row's columns are the ones the row
// parser expects.
std::string frmMolecule::FormatAtomRow() const {
    AtomNumbers numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = ClampedWhole(txtProps[i]->text(), RecordRange("AtomX"));
    return editors::FormatAtomRow(cboElement->currentText().toStdString(),
                                  cboType->currentText().toStdString(), numbers);
}

// Checks run in order and stop at the first failure, moving the focus to that field: element, then
// type, then a nonzero symmetry radius for any type other than Single.
bool frmMolecule::CheckAtomFields() {
    if (cboElement->currentIndex() < 0) {
        Message("Please select an Element.");
        cboElement->setFocus();
        return false;
    }
    if (cboType->currentIndex() < 0) {
        Message("Please select an Atomic Structure Type.");
        cboType->setFocus();
        return false;
    }
    if (cboType->currentIndex() >= 1 && FieldNumber(txtProps[4]->text()) == 0) {
        Message("Please enter a Symmetry Radius.");
        txtProps[4]->setFocus();
        return false;
    }
    return true;
}

// Giving the list as parent appends the item at the end. The element number goes into UserRole,
// where Entries and lstElements_Click read it back.
void frmMolecule::AppendRow(const std::string& text, int element) {
    auto* item = new QListWidgetItem(QString::fromStdString(text), lstElements);
    item->setData(Qt::UserRole, element);
}

// Index 0 is Add, 1 is Update and 2 is Remove, matching the cmdAction buttons' order.
void frmMolecule::cmdAction_Click(int index) {
    if (index == 0) {
        if (lstElements->count() >= kMaxAtomRows) {
            Message(kAtomLimitMessage);
            return;
        }
        if (!CheckAtomFields()) return;
        AppendRow(FormatAtomRow(), cboElement->currentIndex() + 1);
    } else if (index == 1) {
        // Update rewrites only the current row, whatever else is selected.
        QListWidgetItem* current = lstElements->currentItem();
        if (!current) {
            Message("Please select an Element to update.");
            lstElements->setFocus();
            return;
        }
        if (!CheckAtomFields()) return;
        current->setText(QString::fromStdString(FormatAtomRow()));
        current->setData(Qt::UserRole, cboElement->currentIndex() + 1);
    } else if (index == 2) {
        if (lstElements->selectedItems().isEmpty()) {
            Message("Please select one or more Elements to remove.");
            lstElements->setFocus();
            return;
        }
        // Removing rows moves the list's current row; that is no click of the user's, so the row
        // handler stays out of it and the list is left without a current row.
        const QSignalBlocker quiet(lstElements);
        // Rows are walked from last to first so that taking one out does not shift the rows still
        // to be checked; takeItem hands the item back, and delete frees it.
        for (int row = lstElements->count() - 1; row >= 0; --row)
            if (lstElements->item(row)->isSelected()) delete lstElements->takeItem(row);
        lstElements->setCurrentRow(-1);
    }
}

void frmMolecule::lstElements_Click() {
    QListWidgetItem* current = lstElements->currentItem();
    if (!current) return;
    const std::string row = current->text().toStdString();
    // The entry's data is an element number; anything else leaves the element list without a choice.
    const int element = current->data(Qt::UserRole).toInt();
    cboElement->setCurrentIndex(element >= 1 && element <= cboElement->count() ? element - 1 : -1);
    // A type text that matches no name gives type 0, Single.
    cboType->setCurrentIndex(FindStructureType(RowTypeText(row)));
    const auto numbers = RowNumberTexts(row);
    // The number texts come from the row's columns with blanks trimmed, so they return as typed
    // digits.
    for (std::size_t i = 0; i < numbers.size(); ++i) txtProps[i]->setText(QString::fromStdString(numbers[i]));
}

// The centre boxes, the list and the editing row are all emptied, and the type returns to Single
// rather than to no choice.
void frmMolecule::cmdClear_Click() {
    for (TextBox* box : txtCenter) box->clear();
    lstElements->clear();
    cboElement->setCurrentIndex(-1);
    cboType->setCurrentIndex(0);
    for (TextBox* box : txtProps) box->clear();
}

// A theme is a CSV line: field 0 is its caption, 1 the atom count, 2 to 4 the centre, 5 to 7 the
// galaxy boxes, then seven fields per atom.
void frmMolecule::ApplyMoleculeTheme(const std::string& theme) {
    const auto field = [&theme](int n) {
        return settings::GetCsvField(theme, static_cast<settings::Integer>(n));
    };
    lblTheme->setText(QString::fromStdString(field(0)));
    // The atom count is held within 0..kMaxAtomRows, so an oversized count cannot add more rows
    // than the list accepts.
    const int n =
        static_cast<int>(std::clamp(settings::ReadFieldNumber(field(1)), 0.0, double{kMaxAtomRows}));
    for (int i = 0; i < 3; ++i) {
        txtCenter[i]->setText(QString::fromStdString(field(2 + i)));
        txtGalaxy[i]->setText(QString::fromStdString(field(5 + i)));
    }
    lstElements->clear();
    for (int i = 0; i < n; ++i) {
        // Atom i's seven fields start at 8 + 7i: element, type, then X, Y, Z, radius and symmetry
        // radius. For example, atom 1 uses fields 15 to 21.
        const int base = 8 + 7 * i;
        const auto number = [&](int k) {
            // These numbers are truncated by the cast, for example 3.7 becomes 3, while the
            // element number below is rounded.
            return static_cast<long>(settings::ReadLeadingNumber(field(base + k)));
        };
        const int element = static_cast<int>(std::nearbyint(settings::ReadLeadingNumber(field(base))));
        const auto name = Text(settings::GetElementProperty(static_cast<settings::Integer>(element), "Name"));
        // StructureTypeName clamps the type, so an out-of-range type in a theme still names a
        // structure.
        AppendRow(editors::FormatAtomRow(name, StructureTypeName(static_cast<int>(number(1))),
                                         {number(2), number(3), number(4), number(5), number(6)}),
                  element);
    }
}

// Rows are returned in list order, each with its text and its element number.
std::vector<AtomEntry> frmMolecule::Entries() const {
    std::vector<AtomEntry> entries;
    for (int row = 0; row < lstElements->count(); ++row) {
        const QListWidgetItem* item = lstElements->item(row);
        entries.push_back({item->text().toStdString(), item->data(Qt::UserRole).toInt()});
    }
    return entries;
}

// The list is rebuilt from the block's rows, and the size values are loaded after it.
void frmMolecule::LoadFields(const GalaxyType& record) {
    const settings::MoleculeBlock& b = record.Molecule;
    txtCenter[0]->setText(NumberText(b.Atom_CenterX));
    txtCenter[1]->setText(NumberText(b.Atom_CenterY));
    txtCenter[2]->setText(NumberText(b.Atom_CenterZ));
    lstElements->clear();
    for (const AtomEntry& entry : AtomRowsOf(b)) AppendRow(entry.text, entry.element);
    LoadSizeValues(record);
}

// The centre texts are passed raw; StoreMoleculeAtoms rounds and clamps them.
bool frmMolecule::StoreFields(GalaxyType& target) {
    const std::array<std::string, 3> center{txtCenter[0]->text().toStdString(),
                                            txtCenter[1]->text().toStdString(),
                                            txtCenter[2]->text().toStdString()};
    // An empty list fails here, before WriteSizeValues, so the size values are not written on a
    // refused store.
    if (!StoreMoleculeAtoms(Entries(), center, target.Molecule)) {
        Message(kMoleculeNote);
        return false;
    }
    WriteSizeValues(target);
    return true;
}

// Only the molecule block is restored from the kept record.
void frmMolecule::PutBackPreviewFields(GalaxyType& record, const GalaxyType& kept) {
    record.Molecule = kept.Molecule;
}

void frmMolecule::CopyBack(const GalaxyType&) {
    CopySizeValues();
}

}  // namespace orv::ui::editors
