// The levels editor: the concentric levels of a standard galaxy (how many, the radius step from one
// to the next, a height multiplier and three switches) with the galaxy's radius and core distance.
#pragma once

#include <array>

#include "ui/editors/editor_frame.h"
#include "ui/editors/field_wiring.h"

class QCheckBox;

namespace orv::ui::editors {

// The window's values as its boxes hold them.
struct LevelsTexts {
    std::array<QString, 3> level;   // `txtLevel`(0) to (2)
    std::array<bool, 3> toggle{};   // `chkToggle`(0) to (2)
    std::array<QString, 2> galaxy;  // `txtGalaxy`(0) radius, (1) distance
};

// Writes the eight values into the record, each clamped to its range. Every set of texts is
// accepted.
void StoreLevels(const LevelsTexts& texts, GalaxyType& record);

extern const EditorSpec kLevelsSpec;

class frmLevels final : public EditorFrame {
    Q_OBJECT

public:
    frmLevels(UiSession& session, PropertiesView& props, QWidget* parent = nullptr);

    LevelsTexts Texts() const;

protected:
    void LoadFields(const GalaxyType& record) override;
    bool StoreFields(GalaxyType& target) override;
    void PutBackPreviewFields(GalaxyType& record, const GalaxyType& kept) override;
    void CopyBack(const GalaxyType& stored) override;

private:
    std::array<TextBox*, 3> txtLevel{};
    std::array<QCheckBox*, 3> chkToggle{};
    std::array<TextBox*, 2> txtGalaxy{};
};

}  // namespace orv::ui::editors
