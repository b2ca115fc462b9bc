#include "ui/editors/editor_frame.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "engine/colour_tables.h"
#include "engine/display.h"
#include "engine/form_previews.h"
#include "engine/galaxy_preview.h"
#include "engine/universe_settings.h"
#include "settings/number_reader.h"
#include "settings/numeric.h"
#include "settings/universe_values.h"
#include "settings/value_helpers.h"
#include "shell/engine_run_scope.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/message_box.h"
#include "shell/forms/modal_block.h"
#include "shell/forms/numeric_field.h"
#include "shell/forms/window_placement.h"
#include "shell/framebuffer_view.h"
#include "ui/editors/editor_ranges.h"
#include "ui/editors/field_wiring.h"
#include "ui/help/help.h"

namespace orv::ui::editors {

namespace forms = shell::forms;

double FieldNumber(const QString& text) {
    return settings::ReadFieldNumber(text.toStdString());
}

EditorFrame::EditorFrame(UiSession& session, PropertiesView& props, const EditorSpec& spec, QWidget* parent)
    : QDialog(parent), session_(session), props_(props), spec_(spec), form_(*this) {
    setObjectName(QString::fromUtf8(spec.windowName.data(), static_cast<int>(spec.windowName.size())));
    setModal(true);
    setSizeGripEnabled(true);
    // The controls' rectangles are laid out for the classic 8-point dialog font.
    QFont dialogFont = font();
    dialogFont.setPointSizeF(8.25);
    setFont(dialogFont);

    menuBar_ = new QMenuBar(this);
    QAction* mnuResize = menuBar_->addAction(QStringLiteral("Window can be Resized"));
    form_.add("mnuResize", -1, mnuResize);
    shell::forms::ConnectMenuCommand(*mnuResize, *this, [this] { Message(kResizeNote); });

    client_ = new QWidget(this);
    cmdOK = MakeButton(form_, client_, "cmdOK", -1, "OK");
    help::SetHelpContext(cmdOK, help::kEditorOk);
    cmdDismiss = MakeButton(form_, client_, "cmdDismiss", -1, "Cancel");
    help::SetHelpContext(cmdDismiss, help::kEditorCancel);
    cmdHelp = MakeButton(form_, client_, "cmdHelp", -1, "&Help");
    cmdPreview = MakeButton(form_, client_, "cmdPreview", -1, QString::fromUtf8(spec.idleCaption.data()));
    cmdPreview->setDefault(true);
    help::SetHelpContext(cmdPreview, help::kEditorPreviewButton);
    fraPreview = MakeFrame(form_, client_, "fraPreview", -1, QString());
    help::SetHelpContext(fraPreview, help::kEditorPreviewFrame);
    picPreview = new shell::FramebufferView(fraPreview);
    form_.add("picPreview", -1, picPreview, forms::ControlKind::PictureBox);
    picPreview->setAccessibleName(QStringLiteral("Preview picture"));  // not the frame's caption
    help::SetHelpContext(picPreview, help::kEditorPreviewFrame);
    help::SetHelpContext(this, spec.helpContext);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdDismiss, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { help::ShowTopic(this, spec_.helpContext); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });

    const forms::TwipsPerPixel twips = session_.shell.Twips();
    const int menuHeight = menuBar_->sizeHint().height();
    setMinimumSize(twips.pixelsX(spec.minWidthTwips), twips.pixelsY(spec.minHeightTwips) + menuHeight);
    resize(minimumSize());
}

EditorFrame::~EditorFrame() = default;

bool EditorFrame::FormLet(int typeIndex) {
    if (typeIndex < 0 || typeIndex >= settings::kUserGalaxyTypes) return false;
    typeIndex_ = typeIndex;
    return true;
}

void EditorFrame::SetMessageHost(settings::MessageBoxHost* host) {
    messages_ = host;
}

void EditorFrame::Message(std::string_view text) {
    if (!messages_) {
        ownMessages_ = std::make_unique<forms::QtMessageBoxHost>(this);
        messages_ = ownMessages_.get();
    }
    messages_->Show(text, kMessageTitle, settings::MessageIcon::Information, settings::MessageButtons::Ok);
}

void EditorFrame::Load() {
    forms::RestoreWindowState(*this, spec_.placementSection, session_.shell.ctx.Settings,
                              session_.shell.Twips());
    const std::string name = props_.GalaxyNameText();
    setWindowTitle(QString::fromStdString(std::string(spec_.captionPrefix) + name));
    fraPreview->setTitle(QString::fromStdString(std::string(spec_.previewPrefix) + name));
    fraPreview->setAccessibleName(fraPreview->title());
    if (HasType()) LoadFields(session_.shell.ctx.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex_)]);
}

void EditorFrame::ShowModal() {
    Load();
    exec();
}

void EditorFrame::Place(QWidget* widget, const forms::TwipsRect& rect) const {
    forms::PlaceTwips(*widget, rect, session_.shell.Twips());
}

void EditorFrame::GiveCaptionsRoom(const forms::CaptionTexts& otherTexts) {
    const int grown = forms::GiveCaptionsRoom(*client_, otherTexts);
    if (grown <= 0) return;
    const int wider = width() + grown;  // a larger minimum alone would already widen the window
    setMinimumWidth(minimumWidth() + grown);
    resize(wider, height());
}

void EditorFrame::PlaceFromLayout(QWidget* widget, std::span<const forms::ControlOutline> layout) const {
    forms::PlaceFromLayout(form_, *widget, layout, session_.shell.Twips());
}

namespace {
constexpr std::array<std::pair<const char*, const char*>, 3> kSizeFields{
    {{"Radius", "Radius:"}, {"Rotation", "Rotation:"}, {"Distance", "Distance:"}}};
constexpr std::array<help::HelpTopic, 3> kSizeHelp{help::kGalaxyRadius, help::kGalaxyRotation,
                                                   help::kGalaxyDistance};

// The lower part's layout table (twips). The frames stand at their anchors: the themes frame at
// the editor's `themeTop`, the offset and galaxy size frames a gap below it and Preview the same
// gap below them (kFrameGapPixels), the preview frame beside the themes frame at the editor's
// size, and the buttons one below the other at the editor's `buttonsLeft`; the tops and lefts
// here are from those anchors. The fields of the offset and galaxy size frames repeat one row down
// per kFieldRowPitch from their first row.
// clang-format off
constexpr forms::ControlOutline kLowerPartLayout[] = {
    {"fraTheme",   -1, {  60,    0, 3720, 1260}},
    {"cboTheme",   -1, { 120,  270, 3480,  315}},
    {"lblTheme",   -1, { 120,  660, 3480,  540}},
    {"fraCenter",  -1, {  60,    0, 1860, 1260}},
    {"lblCenter",   0, {  90,  300,  900,  285}},
    {"txtCenter",   0, {1020,  285,  720,  285}},
    {"fraGalaxy",  -1, {1980,    0, 1800, 1260}},
    {"lblGalaxy",   0, {  90,  300,  840,  285}},
    {"txtGalaxy",   0, { 960,  285,  720,  285}},
    {"cmdPreview", -1, {  60,    0, 1860,  375}},
    {"cmdOK",      -1, {   0,  120, 1200,  375}},
};
// clang-format on
constexpr int kFieldRowPitch = 315;
constexpr int kButtonPitch = 435;
constexpr int kFrameGapPixels = 5;
// The preview frame's left edge (its top is the themes frame's, its size the editor's), and the
// picture inside it: inset from the frame's left and top, with the margins the frame keeps right
// of it and below it.
constexpr int kPreviewLeft = 3900;
struct Inset {
    int left, top, right, bottom;
};
constexpr Inset kPictureInset{120, 270, 120, 75};

constexpr const forms::TwipsRect& LowerDesign(std::string_view name, int index = -1) {
    return forms::FindOutline(kLowerPartLayout, name, index).rect;
}

// A rectangle of the table moved to its anchor.
constexpr forms::TwipsRect At(forms::TwipsRect rect, int left, int top) {
    return {rect.left + left, rect.top + top, rect.width, rect.height};
}
}  // namespace

void EditorFrame::BuildGalaxySizeFrame(int top) {
    // The frame's caption shows the distance's range, which the rotation shares; the radius's box
    // starts at 1, as its own clamp keeps it.
    QGroupBox* fraGalaxy =
        MakeFrame(form_, client_, "fraGalaxy", -1,
                  QString::fromStdString(settings::FillFieldRanges("Galaxy ({Distance})")));
    Place(fraGalaxy, At(LowerDesign("fraGalaxy"), 0, top));
    for (int i = 0; i < 3; ++i) {
        const auto& [field, caption] = kSizeFields[static_cast<std::size_t>(i)];
        QLabel* label = MakeLabel(form_, fraGalaxy, "lblGalaxy", i, QString::fromUtf8(caption));
        txtGalaxy[i] =
            MakeNumberBox(form_, fraGalaxy, "txtGalaxy", i, 5, kSizeHelp[static_cast<std::size_t>(i)],
                          forms::ClampKind::Long, RecordRange(field));
        label->setBuddy(txtGalaxy[i]);
        Place(label, forms::RowBelow(LowerDesign("lblGalaxy", 0), kFieldRowPitch, i));
        Place(txtGalaxy[i], forms::RowBelow(LowerDesign("txtGalaxy", 0), kFieldRowPitch, i));
    }
}

void EditorFrame::BuildThemeFrame(const QString& caption, help::HelpTopic helpId, int top,
                                  const QStringList& names, std::function<void(int)> apply) {
    QGroupBox* fraTheme = MakeFrame(form_, client_, "fraTheme", -1, caption);
    help::SetHelpContext(fraTheme, helpId);
    Place(fraTheme, At(LowerDesign("fraTheme"), 0, top));
    cboTheme = form_.create<QComboBox>("cboTheme", -1, fraTheme);
    Place(cboTheme, LowerDesign("cboTheme"));
    cboTheme->addItem(QStringLiteral("Select a Theme"));
    cboTheme->addItems(names);
    cboTheme->setAccessibleName(caption);  // the frame's only choice, read by the frame's caption
    lblTheme = MakeLabel(form_, fraTheme, "lblTheme", -1, QString());
    lblTheme->setWordWrap(true);
    lblTheme->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(lblTheme, LowerDesign("lblTheme"));
    forms::OnClick(*cboTheme, [this, apply = std::move(apply)] {
        if (cboTheme->currentIndex() >= 1) apply(cboTheme->currentIndex());
    });
}

int EditorFrame::BuildCenterFrame(int themeTop, help::HelpTopic helpId,
                                  const std::array<const char*, 3>& fields) {
    const forms::TwipsRect& theme = LowerDesign("fraTheme");
    const int centerTop =
        themeTop + theme.top + theme.height + kFrameGapPixels * session_.shell.ctx.Shell.TwipsPerPixelY;
    QGroupBox* fraCenter = MakeFrame(
        form_, client_, "fraCenter", -1,
        QString::fromStdString(settings::FillFieldRanges(std::string("Offset ({") + fields[0] + "})")));
    help::SetHelpContext(fraCenter, helpId);
    Place(fraCenter, At(LowerDesign("fraCenter"), 0, centerTop));
    constexpr std::array<const char*, 3> kCenterCaptions{"Center X:", "Center Y:", "Center Z:"};
    for (int i = 0; i < 3; ++i) {
        QLabel* label = MakeLabel(form_, fraCenter, "lblCenter", i, QString::fromUtf8(kCenterCaptions[i]));
        txtCenter[i] = MakeNumberBox(form_, fraCenter, "txtCenter", i, 4, helpId, forms::ClampKind::Integer,
                                     RecordRange(fields[i]));
        label->setBuddy(txtCenter[i]);
        Place(label, forms::RowBelow(LowerDesign("lblCenter", 0), kFieldRowPitch, i));
        Place(txtCenter[i], forms::RowBelow(LowerDesign("txtCenter", 0), kFieldRowPitch, i));
    }
    return centerTop;
}

void EditorFrame::BuildLowerPart(LowerPart part) {
    BuildThemeFrame(part.themeCaption, part.themeHelp, part.themeTop, part.themeNames,
                    std::move(part.applyTheme));
    const int centerTop = BuildCenterFrame(part.themeTop, part.centerHelp, part.centerFields);
    BuildGalaxySizeFrame(centerTop);
    const forms::TwipsRect& center = LowerDesign("fraCenter");
    Place(cmdPreview, At(LowerDesign("cmdPreview"), 0,
                         centerTop + center.top + center.height +
                             kFrameGapPixels * session_.shell.ctx.Shell.TwipsPerPixelY));
    Place(fraPreview, {kPreviewLeft, part.themeTop, part.previewWidth, part.previewHeight});
    Place(picPreview, {kPictureInset.left, kPictureInset.top,
                       part.previewWidth - kPictureInset.left - kPictureInset.right,
                       part.previewHeight - kPictureInset.top - kPictureInset.bottom});

    cmdClear = MakeButton(form_, client_, "cmdClear", -1, QStringLiteral("Clear"));
    help::SetHelpContext(cmdClear, help::kEditorClear);
    connect(cmdClear, &QPushButton::clicked, this, std::move(part.clear));
    int row = 0;
    for (QPushButton* button : {cmdOK, cmdClear, cmdDismiss, cmdHelp})
        Place(button, forms::RowBelow(At(LowerDesign("cmdOK"), part.buttonsLeft, 0), kButtonPitch, row++));
}

void EditorFrame::LoadSizeValues(const GalaxyType& record) {
    txtGalaxy[0]->setText(QString::number(record.Radius));
    txtGalaxy[1]->setText(QString::number(record.Rotation));
    txtGalaxy[2]->setText(QString::number(record.Distance));
}

void EditorFrame::WriteSizeValues(GalaxyType& target) const {
    target.Radius = ClampedWhole(txtGalaxy[0]->text(), RecordRange("Radius"));
    target.Rotation = ClampedWhole(txtGalaxy[1]->text(), RecordRange("Rotation"));
    target.Distance = ClampedWhole(txtGalaxy[2]->text(), RecordRange("Distance"));
}

void EditorFrame::CopySizeValues() {
    for (int i = 0; i < 3; ++i)
        props_.SetGalaxyText(
            i, std::to_string(ClampedWhole(txtGalaxy[i]->text(),
                                           RecordRange(kSizeFields[static_cast<std::size_t>(i)].first))));
}

void EditorFrame::cmdOK_Click() {
    if (!HasType()) return;
    GalaxyType& record = session_.shell.ctx.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex_)];
    GalaxyType work = record;
    if (!StoreFields(work)) return;
    record = work;
    CopyBack(record);
    accept();
}

bool EditorFrame::Previewing() const {
    return shell::EngineRunScope::Running(*this);
}

void EditorFrame::cmdPreview_Click() {
    if (Previewing())
        shell::EngineRunScope::StopRun(*this);
    else
        PreviewStart();
}

void EditorFrame::PreviewStart() {
    if (!HasType()) return;
    GalaxyType& record = session_.shell.ctx.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex_)];
    const GalaxyType kept = record;
    GalaxyType work = record;
    WriteBeforePreviewStore(work);
    if (!StoreFields(work)) return;
    record = work;

    // The window and the record come back only at the end of this scope, once the engine's loop
    // has returned: the stop click ran inside that loop and must not touch what the engine still
    // reads, nor let a second click start a preview inside the first.
    const shell::EngineRunScope run(session_.shell.ctx.Flags, *this,
                                    shell::EngineRunScope::StopWith::EffectAbortFlag, {&form_, "cmdPreview"});
    cmdPreview->setText(QString::fromUtf8(kStopCaption.data()));
    RunEnginePreview();
    GalaxyType& after = session_.shell.ctx.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex_)];
    // The size values every editor writes for its preview, then the editor's own fields.
    after.Radius = kept.Radius;
    after.Rotation = kept.Rotation;
    after.Distance = kept.Distance;
    PutBackPreviewFields(after, kept);
    cmdPreview->setText(
        QString::fromUtf8(spec_.idleCaption.data(), static_cast<int>(spec_.idleCaption.size())));
}

void EditorFrame::RunEnginePreview() {
    engine::EngineContext& ctx = session_.shell.ctx;
    picPreview->Surface().SetUnitsPerPixel(ctx.Shell.TwipsPerPixelX, ctx.Shell.TwipsPerPixelY);
    engine::PixelSurface* previousSurface = ctx.Display.SurfaceDC;
    const shell::PresenterScope presenting(session_.shell.host, picPreview);

    engine::InitEditorPreviewDisplay(ctx, picPreview->Surface(), true, 1.0f);
    engine::BuildTypePalettes(ctx.Tables, ctx.Colours);
    // The universe page's values, read as every preview reads them: by their rows' preview clamps.
    const auto uni = [this](std::string_view name) {
        return engine::PreviewWhole(props_, settings::UniverseValueNamed(name));
    };
    engine::BuildHueWheels(ctx, uni("Universe_HW_Start"), uni("Universe_HW_End"));
    engine::RunGalaxyPreview(ctx, {.Index = static_cast<Integer>(typeIndex_),
                                   .Mode = 0,
                                   .FrameLimit = 0,
                                   .StarBase = uni("Universe_Stars"),
                                   .Trail = uni("Universe_STrail"),
                                   .Composite = false,
                                   .StarFactor = 1.0f});

    ctx.Display.SurfaceDC = previousSurface;
}

void EditorFrame::reject() {
    // Esc: while a preview runs it stops the preview (the preview button is the cancel button
    // then); otherwise it is Cancel.
    if (Previewing()) {
        cmdPreview_Click();
        return;
    }
    QDialog::reject();
}

void EditorFrame::done(int result) {
    forms::SaveWindowState(*this, spec_.placementSection, session_.shell.ctx.Settings,
                           session_.shell.Twips());
    QDialog::done(result);
}

void EditorFrame::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Made smaller than the minimum where no window manager keeps to it: the window grows back,
    // and that resize lays it out.
    if (width() < minimumWidth() || height() < minimumHeight()) {
        resize(size().expandedTo(minimumSize()));
        return;
    }
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    client_->setGeometry(0, menuHeight, width(), height() - menuHeight);
    // The preview frame and its picture take the room the window has beyond the minimum; nothing
    // else moves.
    const forms::TwipsPerPixel twips = session_.shell.Twips();
    const int pixelX = twips.pixelsX(twips.x);
    const int pixelY = twips.pixelsY(twips.y);
    const QRect frame = fraPreview->geometry();
    fraPreview->resize(std::max(1, client_->width() - frame.left() - 5 * pixelX),
                       std::max(1, client_->height() - frame.top() - 3 * pixelY));
    const QRect pic = picPreview->geometry();
    picPreview->resize(std::max(1, fraPreview->width() - 2 * pic.left()),
                       std::max(1, fraPreview->height() - pic.top() - 5 * pixelY));
}

}  // namespace orv::ui::editors
