// The molecule editor: a centre offset and a list of up to 32 atoms, each an element with a
// structure type, a location (or points per edge), a radius and a symmetry radius (or atom
// offset), with ten built-in molecules to start from.
#pragma once

#include <array>
#include <string>

#include "ui/editors/editor_frame.h"
#include "ui/editors/field_wiring.h"
#include "ui/editors/molecule_rows.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace orv::ui::editors {

extern const EditorSpec kMoleculeSpec;
extern const char* const kMoleculeNote;
extern const char* const kAtomLimitMessage;

class frmMolecule final : public EditorFrame {
    Q_OBJECT

public:
    frmMolecule(UiSession& session, PropertiesView& props, QWidget* parent = nullptr);

    std::string FormatAtomRow() const;
    void ShowStructureFields(int structureType);
    void ApplyMoleculeTheme(const std::string& theme);
    void cmdAction_Click(int index);
    void cmdClear_Click();
    void lstElements_Click();

protected:
    void LoadFields(const GalaxyType& record) override;
    bool StoreFields(GalaxyType& target) override;
    void PutBackPreviewFields(GalaxyType& record, const GalaxyType& kept) override;
    void CopyBack(const GalaxyType& stored) override;

private:
    void BuildAtomsFrame();
    void cboElement_Click();
    bool CheckAtomFields();
    void AppendRow(const std::string& text, int element);
    std::vector<AtomEntry> Entries() const;

    QListWidget* lstElements = nullptr;
    QComboBox* cboElement = nullptr;
    QComboBox* cboType = nullptr;
    std::array<TextBox*, 5> txtProps{};
    QLabel* lblLocX = nullptr;
    QLabel* lblLocY = nullptr;
    QLabel* lblLocZ = nullptr;
    QLabel* lblSymRadius = nullptr;
    TextBox* txtPropNumber = nullptr;
    TextBox* txtPropSymbol = nullptr;
    QWidget* picPropColor = nullptr;
    QWidget* picDispColor = nullptr;
};

}  // namespace orv::ui::editors
