// The attractor-point editor of the user-defined iterated function system: a centre offset and up
// to five points, each with a location, a scale, a rotation axis and angle and a relative weight,
// with ten built-in designs to start from.
#pragma once

#include <array>
#include <string>

#include "ui/editors/editor_frame.h"
#include "ui/editors/field_wiring.h"

class QComboBox;
class QLabel;

namespace orv::ui::editors {

inline constexpr int kIfsRows = settings::kIfsPointCount;

// One grid row as its controls hold it; the axis is the drop-down list's selected entry (-1 none).
struct IfsRowTexts {
    QString locX, locY, locZ, scale;
    int axis = 0;
    QString angle, relPct;
};

struct IfsTexts {
    std::array<QString, 3> center;
    std::array<IfsRowTexts, kIfsRows> rows;
};

// Packs the rows with a weight above 0 into slots 0 and up, clears the weights of the slots after
// them and sets the count, each value clamped to its range. True when two or more points are
// active; otherwise the count is set to 0 and the caller shows the note. A block whose points in use
// and centre are already those of the rows is left as it is.
bool StoreAttractorPoints(const IfsTexts& texts, settings::IfsBlock& block);

// What a theme text puts into the window.
struct IfsThemeTexts {
    QString description;
    std::array<QString, 3> galaxy;
    IfsTexts fields;
};
IfsThemeTexts ReadIfsTheme(const std::string& theme);

extern const EditorSpec kIfsSpec;
extern const char* const kIfsNote;

class frmUserDefIFS final : public EditorFrame {
    Q_OBJECT

public:
    frmUserDefIFS(UiSession& session, PropertiesView& props, QWidget* parent = nullptr);

    IfsTexts Texts() const;
    void ApplyIfsTheme(const std::string& theme);
    void cmdClear_Click();

protected:
    void LoadFields(const GalaxyType& record) override;
    bool StoreFields(GalaxyType& target) override;
    void WriteBeforePreviewStore(GalaxyType& target) override;
    void PutBackPreviewFields(GalaxyType& record, const GalaxyType& kept) override;
    void CopyBack(const GalaxyType& stored) override;

private:
    void BuildRow(int i);
    void SetRow(int i, const IfsRowTexts& row);

    std::array<QLabel*, kIfsRows> lblPoint{};
    std::array<TextBox*, kIfsRows> txtLocX{}, txtLocY{}, txtLocZ{}, txtScale{}, txtAngle{}, txtPercent{};
    std::array<QComboBox*, kIfsRows> cboRAxis{};
};

}  // namespace orv::ui::editors
