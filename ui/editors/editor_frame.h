// What the three structure editors share: the modal window opened for one galaxy type, its
// caption, placement and minimum size, the resize-note menu, Help, Cancel, the OK protocol with the
// copy back to the galaxy-type page, and the preview run with its start/stop button.
//
// The editors never write the galaxy-type record piecemeal: a store routine fills a copy, and the
// record takes the copy only when the store succeeds. A refused OK therefore leaves the record as
// it was, and a following Cancel cannot keep half a store.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "settings/galaxy_type.h"
#include "settings/message_box.h"
#include "shell/forms/caption_room.h"
#include "shell/forms/form.h"
#include "ui/common/ui_session.h"
#include "ui/help/help_topics.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;

namespace orv::shell {
class FramebufferView;
namespace forms {
class TextBox;
}
}  // namespace orv::shell

namespace orv::ui::editors {

using settings::GalaxyType;
using settings::Integer;
using settings::Long;

// The values that tell the three editors apart.
struct EditorSpec {
    std::string_view windowName;        // "frmLevels"
    std::string_view captionPrefix;     // followed by the type's name
    std::string_view previewPrefix;     // `fraPreview`'s caption, followed by the type's name
    std::string_view placementSection;  // "General\Levels"
    int minWidthTwips;                  // minimum client size
    int minHeightTwips;
    help::HelpTopic helpContext;
    std::string_view idleCaption;  // `cmdPreview` while no preview runs
};

inline constexpr std::string_view kMessageTitle = "Orrivane";
inline constexpr std::string_view kResizeNote = "Note:  This window can be resized.";
inline constexpr std::string_view kStopCaption = "Stop";

class EditorFrame : public QDialog {
    Q_OBJECT

public:
    EditorFrame(UiSession& session, PropertiesView& props, const EditorSpec& spec, QWidget* parent = nullptr);
    ~EditorFrame() override;

    // Stores the galaxy type to edit. Only a user type (0 to 49) is taken: any other index is
    // refused (false), and a window without a type shows nothing and stores nothing.
    bool FormLet(int typeIndex);
    int TypeIndex() const { return typeIndex_; }
    bool HasType() const { return typeIndex_ >= 0; }

    // The window's load: placement, captions, then the editor's own fields from the record.
    void Load();
    // Load, then the modal show; returns when the window has closed.
    void ShowModal();

    shell::forms::Form& form() { return form_; }
    // True while the preview's engine loop is on the stack. Closing the window meanwhile ends the
    // preview and closes the window once the engine has returned (shell::EngineRunScope).
    bool Previewing() const;

    // Where the window's messages go; the Qt message box unless a test gives another.
    void SetMessageHost(settings::MessageBoxHost* host);

    // The Part-named handlers, public so that the properties window's tests and ours can press them.
    void cmdOK_Click();
    void cmdPreview_Click();
    // Esc: stops a running preview, otherwise cancels.
    void reject() override;

protected:
    // The editor's own steps. LoadFields fills the controls from the record; StoreFields writes the
    // controls into `target` (a copy of the record) and says whether they were accepted, showing
    // its own message when not; PutBackPreviewFields restores what the editor's preview changed
    // besides the radius, rotation and distance, which the frame restores itself; CopyBack
    // writes the size values into the galaxy-type page after a successful OK, given the record as
    // stored.
    virtual void LoadFields(const GalaxyType& record) = 0;
    virtual bool StoreFields(GalaxyType& target) = 0;
    virtual void WriteBeforePreviewStore(GalaxyType&) {}
    virtual void PutBackPreviewFields(GalaxyType& record, const GalaxyType& kept) = 0;
    virtual void CopyBack(const GalaxyType& stored) = 0;

    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

    // Gives a control its design rectangle (twips), inside the client area or a frame.
    void Place(QWidget* widget, const shell::forms::TwipsRect& rect) const;
    // Gives a control the rectangle of its own row (its name and index) in the window's layout
    // table; a control the table lacks fails loudly.
    void PlaceFromLayout(QWidget* widget, std::span<const shell::forms::ControlOutline> layout) const;
    // An information message titled "Orrivane".
    void Message(std::string_view text);
    // Called once the editor's controls are built: every caption shows whole in the window's one
    // font, in its current text and in `otherTexts` (the texts it takes in other states). One that
    // does not fit its rectangle (on a wider face than the design's) gets the room at its right
    // edge, moving what stands right of it; the window grows by the room.
    void GiveCaptionsRoom(const shell::forms::CaptionTexts& otherTexts = {});

    // The lower part of the attractor-point and molecule editors: the themes frame at `themeTop`
    // with the preview frame (`previewWidth` by `previewHeight` twips) beside it, the offset frame
    // below the themes frame with the galaxy size frame beside it and Preview below the two; and
    // OK, Clear, Cancel and Help one below the other at `buttonsLeft`, Clear calling `clear`.
    struct LowerPart {
        QString themeCaption;
        help::HelpTopic themeHelp;
        int themeTop;
        QStringList themeNames;
        std::function<void(int)> applyTheme;
        help::HelpTopic centerHelp;
        std::array<const char*, 3> centerFields;
        int previewWidth;
        int previewHeight;
        int buttonsLeft;
        std::function<void()> clear;
    };
    void BuildLowerPart(LowerPart part);
    QPushButton* cmdClear = nullptr;

    // The galaxy size frame of the attractor-point and molecule editors, beside the offset frame
    // at `top`: `fraGalaxy` with `txtGalaxy`(0) radius, (1) rotation and (2) distance, each
    // bounded by the record's range.
    void BuildGalaxySizeFrame(int top);
    void LoadSizeValues(const GalaxyType& record);
    void WriteSizeValues(GalaxyType& target) const;
    // OK's copy of the three clamped size values into the galaxy-type page's boxes 0, 1 and 2.
    void CopySizeValues();
    std::array<shell::forms::TextBox*, 3> txtGalaxy{};

    // The themes frame of the attractor-point and molecule editors: `cboTheme` with "Select a
    // Theme" and the catalogue's names, `lblTheme` for the chosen theme's text; choosing entry i
    // (1 and up) calls `apply` with i.
    void BuildThemeFrame(const QString& caption, help::HelpTopic helpId, int top, const QStringList& names,
                         std::function<void(int)> apply);
    QComboBox* cboTheme = nullptr;
    QLabel* lblTheme = nullptr;
    // The offset frame `fraCenter` below the themes frame, with `txtCenter`(0..2) bounded by the
    // record's ranges of the three centre fields; returns the frame's top.
    int BuildCenterFrame(int themeTop, help::HelpTopic helpId, const std::array<const char*, 3>& fields);
    std::array<shell::forms::TextBox*, 3> txtCenter{};

    UiSession& session_;
    PropertiesView& props_;
    const EditorSpec& spec_;
    shell::forms::Form form_;
    QWidget* client_ = nullptr;  // the area below the menu bar, in which every control sits

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdDismiss = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdPreview = nullptr;
    QGroupBox* fraPreview = nullptr;
    shell::FramebufferView* picPreview = nullptr;

private:
    void PreviewStart();
    void RunEnginePreview();

    QMenuBar* menuBar_ = nullptr;
    int typeIndex_ = -1;
    std::unique_ptr<settings::MessageBoxHost> ownMessages_;
    settings::MessageBoxHost* messages_ = nullptr;
};

// The names of a theme catalogue's entries, in order, for a themes frame.
template <class Catalogue>
QStringList ThemeNames(const Catalogue& themes) {
    QStringList names;
    for (const auto& theme : themes)
        names << QString::fromUtf8(theme.name.data(), static_cast<int>(theme.name.size()));
    return names;
}

// The number in an editor's own box: its text with "0" in front, so an empty box reads 0.
double FieldNumber(const QString& text);

}  // namespace orv::ui::editors
