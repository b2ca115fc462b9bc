/*
 * Builds the fixed-size System Diagnostics dialog and fills it once. The controls are created
 * through a Form and placed from twips outlines. The constructor builds the controls, restores the
 * saved placement and runs the diagnostics. runDiagnostics fills six text boxes (screen width and
 * height in twips, twips per pixel, colour count, system version and the store write test) and
 * draws the test circle. A DiagnosticsSources value supplies the screen, the version and a
 * deferred systemFacts callback, run only when Complete System Info is clicked. done saves the
 * placement on each close that passes through it.
 */
#include "ui/dialogs/diagnostics_window.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <cstdlib>

#include "platform/store_paths.h"
#include "settings/general_rows.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/message_box.h"
#include "shell/forms/numeric_field.h"
#include "shell/forms/plain_controls.h"
#include "shell/forms/window_placement.h"
#include "shell/titles.h"
#include "ui/help/help.h"

namespace orv::ui::dialogs {
namespace {

namespace forms = shell::forms;
using forms::TextBox;

constexpr std::string_view kPlacementSection = settings::kDiagnosticsPlacement;
// A dynamic property on each box that records whether the box was marked red; boxMarked reads it.
constexpr const char* kMarkedProperty = "orvProblem";

using forms::ControlOutline;
// clang-format off
constexpr ControlOutline kOutlines[] = {
    {"fraDelay", -1, 120, 60, 5760, 1665},
    {"lblDiagnostics", 0, 150, 330, 2550, 255}, {"txtDiagnostics", 0, 3000, 285, 1335, 315},
    {"txtDiagnostics", 1, 4395, 285, 1215, 315},
    {"lblDiagnostics", 2, 150, 690, 2550, 255}, {"txtDiagnostics", 2, 4395, 645, 1215, 315},
    {"lblDiagnostics", 3, 150, 1050, 2550, 255}, {"txtDiagnostics", 3, 3795, 1005, 1815, 315},
    {"lblValues", -1, 150, 1365, 5220, 255},
    {"fraOpsys", -1, 120, 1800, 5760, 735},
    {"lblDiagnostics", 4, 150, 330, 2010, 255}, {"txtDiagnostics", 4, 2175, 285, 3435, 315},
    {"fraRegistry", -1, 120, 2610, 5760, 1815},
    {"lblRegInfo", -1, 150, 285, 5460, 1050},
    {"lblDiagnostics", 5, 150, 1425, 4290, 255}, {"txtDiagnostics", 5, 4440, 1380, 1170, 315},
    {"fraGraphics", -1, 120, 4500, 5760, 2070},
    {"lblGraphics", -1, 150, 285, 4110, 1725},
    {"picGraphics", -1, 4395, 330, 1215, 1215},
    {"cmdDismiss", -1, 6060, 135, 2760, 375}, {"cmdHelp", -1, 6060, 615, 2760, 375},
    {"cmdSysInfo", -1, 6060, 1095, 2760, 375},
};
// clang-format on
constexpr int kClientWidth = 8940;
// Together with kClientWidth, this is the dialog's fixed client size in twips, converted to pixels
// in the constructor.
constexpr int kClientHeight = 6690;

// Index -1 selects a control that is not part of an indexed group. Outlines of controls inside a
// frame are relative to that frame; label 4 at y = 330 is inside fraOpsys.
const ControlOutline& OutlineOf(std::string_view name, int index) {
    return forms::FindOutline(kOutlines, name, index);
}

// A picture box that keeps what is drawn on it: the points go into an image, which every paint
// shows again.
class PersistentPicture : public QWidget {
public:
    using QWidget::QWidget;

    // The image takes the widget's current size, so this must run after the picture has been
    // placed.
    void prepare() {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::black);
    }
    void plot(int x, int y) {
        // Points outside the image are ignored.
        if (image_.rect().contains(x, y)) image_.setPixel(x, y, qRgb(255, 255, 255));
    }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

}  // namespace

DiagnosticsSources SystemDiagnosticsSources() {
    DiagnosticsSources sources;
    // Without a primary screen, both screen sources stay empty, so boxes 0, 1 and 3 show problem
    // values.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        sources.screenPixels = screen->size();
        if (screen->depth() > 0) sources.screenDepth = screen->depth();
    }
    QFile osRelease(QStringLiteral("/etc/os-release"));
    // Without a readable os-release file, the release text is empty and SystemVersionText falls
    // back to the kernel.
    const QByteArray release = osRelease.open(QIODevice::ReadOnly) ? osRelease.readAll() : QByteArray();
    sources.systemVersion = SystemVersionText(release.toStdString(), QSysInfo::kernelVersion().toStdString());
    const std::string settingsFile =
        platform::StorePathsFromEnvironment([](const char* name) { return std::getenv(name); }).user.string();
    // Plain copies are captured, so the callback can run later without the sources object.
    const std::optional<QSize> pixels = sources.screenPixels;
    const std::optional<int> depth = sources.screenDepth;
    sources.systemFacts = [settingsFile, pixels, depth] {
        SystemFacts facts = GatherSystemFacts(settingsFile);
        if (pixels) facts.screenPixels = std::make_pair(pixels->width(), pixels->height());
        // The depth is assigned even when empty, so the facts carry only what the screen query
        // gave.
        facts.screenDepth = depth;
        return facts;
    };
    return sources;
}

// The window lives on the stack, and exec blocks until it closes. Its message boxes are parented
// to the properties window.
void ShowSystemDiagnostics(UiSession& session, PropertiesView& properties) {
    forms::QtMessageBoxHost messages(properties.Window());
    DiagnosticsWindow window(session, messages, SystemDiagnosticsSources(), properties.Window());
    window.exec();
}

DiagnosticsWindow::DiagnosticsWindow(UiSession& session, settings::MessageBoxHost& messages,
                                     DiagnosticsSources sources, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(session),
      messages_(messages),
      sources_(std::move(sources)),
      form_(std::make_unique<forms::Form>(*this)) {
    setObjectName("frmSystemDiag");
    setWindowTitle("System Diagnostics");
    help::SetHelpContext(this, help::kDiagnostics);
    const forms::TwipsPerPixel twips = session_.shell.Twips();
    // The fixed size is set before the controls are built. runDiagnostics runs last, after the
    // controls exist and the picture has its placed size, which prepare needs.
    setFixedSize(twips.pixelsX(kClientWidth), twips.pixelsY(kClientHeight));
    buildControls();
    forms::RestoreWindowState(*this, kPlacementSection, session_.shell.ctx.Settings, twips);
    runDiagnostics();
}

DiagnosticsWindow::~DiagnosticsWindow() = default;

void DiagnosticsWindow::buildControls() {
    forms::Form& f = *form_;
    const forms::TwipsPerPixel twips = session_.shell.Twips();
    // Each control is created through the Form under its name and index, then moved to its outline
    // converted to pixels.
    const auto place = [&](QWidget* widget, std::string_view name, int index = -1) {
        forms::PlaceAtOutline(*widget, OutlineOf(name, index), twips);
    };
    const auto frame = [&](std::string_view name, const char* caption) {
        QGroupBox* box = forms::MakeFrame(f, this, name, -1, caption);
        place(box, name);
        return box;
    };
    const auto label = [&](std::string_view name, int index, const QString& caption, QWidget* in) {
        QLabel* lbl = forms::MakeLabel(f, in, name, index, caption);
        lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(lbl, name, index);
        return lbl;
    };
    // Every box is locked. Box 5, the store test, is left-aligned, and the number boxes are
    // right-aligned. A buddy label becomes the box's mnemonic target and gives it its accessible
    // name.
    const auto box = [&](int index, QWidget* in, QLabel* buddy) {
        auto* txt = f.create<TextBox>("txtDiagnostics", index, in);
        txt->setLocked(true);
        txt->setAlignment(index == 5 ? Qt::AlignLeft : Qt::AlignRight);
        place(txt, "txtDiagnostics", index);
        if (buddy) {
            buddy->setBuddy(txt);
            txt->setAccessibleName(buddy->text());
        }
        return txt;
    };

    QGroupBox* display = frame("fraDelay", "Display");
    QLabel* size = label("lblDiagnostics", 0, "Width, height (twips):", display);
    box(0, display, size);
    // Box 1 has no label of its own, so its accessible name is set directly.
    box(1, display, nullptr)->setAccessibleName("Height (twips):");
    box(2, display, label("lblDiagnostics", 2, "Device Twips per pixel ratio:", display));
    box(3, display, label("lblDiagnostics", 3, "Total display colors:", display));
    label("lblValues", -1, "Problematic values are noted in Red.", display);

    QGroupBox* system = frame("fraOpsys", "Operating System");
    box(4, system, label("lblDiagnostics", 4, "Windows OS Version:", system));

    QGroupBox* registry = frame("fraRegistry", "Registry Access");
    QLabel* regInfo = label("lblRegInfo", -1,
                            "The Registry is used to store the values necessary for this product.  "
                            "If the word OK appears in the test field, then you have write access.  "
                            "If you do not have write access, then you will have to change your "
                            "administrative privileges with respect to your user account.",
                            registry);
    regInfo->setWordWrap(true);
    box(5, registry,
        label("lblDiagnostics", 5, "Registry write test (passed test if value is OK):", registry));

    QGroupBox* graphics = frame("fraGraphics", "Graphics Test");
    QLabel* graphicsInfo = label("lblGraphics", -1,
                                 "The Windows Graphical API is used to render the effects to the "
                                 "display device.  If a circle does not appear in the region to the right, "
                                 "then your display hardware or driver may not support the API.  "
                                 "You may need to install the latest driver.  Consult the website for "
                                 "your hardware vendor for current information.",
                                 graphics);
    graphicsInfo->setWordWrap(true);
    auto* picture = new PersistentPicture(graphics);
    // Registered under "picGraphics" so that runDiagnostics can find it by name.
    f.add("picGraphics", -1, picture, forms::ControlKind::PictureBox);
    picture->setAccessibleName(QStringLiteral("Graphics test picture"));  // not the frame's caption
    place(picture, "picGraphics");

    const auto button = [&](std::string_view name, const char* caption) {
        QPushButton* cmd = forms::MakeButton(f, this, name, -1, caption);
        place(cmd, name);
        return cmd;
    };
    QPushButton* dismiss = button("cmdDismiss", "OK");
    QPushButton* helpButton = button("cmdHelp", "&Help");
    QPushButton* sysInfo = button("cmdSysInfo", "&Complete System   Info...");
    dismiss->setDefault(true);
    // OK accepts through done, which saves the placement.
    connect(dismiss, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpButton, &QPushButton::clicked, this, [this] { help::ShowTopic(this, help::kDiagnostics); });
    connect(sysInfo, &QPushButton::clicked, this, &DiagnosticsWindow::cmdSysInfo_Click);
}

void DiagnosticsWindow::setBox(int index, const std::string& text, bool problemRule) {
    auto* txt = form_->get<TextBox>("txtDiagnostics", index);
    if (!txt) return;
    const bool marked = problemRule && IsProblemText(text);
    txt->setText(QString::fromStdString(problemRule ? ShownText(text) : text));
    txt->setProperty(kMarkedProperty, marked);
    if (marked) {
        QPalette palette = txt->palette();
        palette.setColor(QPalette::Base, QColor(255, 0, 0));
        txt->setPalette(palette);
    }
}

// Boxes 0 and 1 multiply pixels by twips per pixel: 1920 pixels at 15 twips per pixel shows 28800
// in box 0. Boxes 4 and 5 skip the problem rule, so their texts always show as given.
void DiagnosticsWindow::runDiagnostics() {
    const forms::TwipsPerPixel twips = session_.shell.Twips();
    const auto twipsText = [](int pixels, int perPixel) {
        return forms::SingleText(static_cast<settings::Single>(pixels) *
                                 static_cast<settings::Single>(perPixel));
    };
    setBox(0, sources_.screenPixels ? twipsText(sources_.screenPixels->width(), twips.x) : std::string(),
           true);
    setBox(1, sources_.screenPixels ? twipsText(sources_.screenPixels->height(), twips.y) : std::string(),
           true);
    setBox(2, forms::IntegerText(twips.x), true);
    setBox(3, ColourCountText(sources_.screenDepth), true);
    setBox(4, sources_.systemVersion, false);
    setBox(5, StoreWriteTest(session_.shell.ctx.Settings), false);

    // The cast relies on buildControls having registered a PersistentPicture under this name.
    auto* picture = static_cast<PersistentPicture*>(form_->get<QWidget>("picGraphics"));
    picture->prepare();
    for (const auto& [x, y] : TestCirclePoints(picture->width(), picture->height())) picture->plot(x, y);
    picture->update();
}

// Returns an empty string when no box has that index.
QString DiagnosticsWindow::boxText(int index) const {
    const auto* txt = form_->get<TextBox>("txtDiagnostics", index);
    return txt ? txt->text() : QString();
}

bool DiagnosticsWindow::boxMarked(int index) const {
    const auto* txt = form_->get<TextBox>("txtDiagnostics", index);
    return txt && txt->property(kMarkedProperty).toBool();
}

// The facts are gathered at the click, not when the window opens. No callback, or no known fact,
// gives the "unavailable" message instead.
void DiagnosticsWindow::cmdSysInfo_Click() {
    const std::string facts = sources_.systemFacts ? SystemFactsText(sources_.systemFacts()) : std::string();
    if (facts.empty()) {
        // Without a title of its own the box carries the application's.
        messages_.Show(
            "System Information Is Unavailable.",
            "scrnsave:" + std::string(shell::kProductName) + " " + std::string(shell::kVersionText),
            settings::MessageIcon::Information, settings::MessageButtons::Ok);
        return;
    }
    messages_.Show(facts, shell::kProductName, settings::MessageIcon::Information,
                   settings::MessageButtons::Ok);
}

void DiagnosticsWindow::done(int result) {
    // Saves the placement before the base class closes the dialog, so it is kept on every close
    // that goes through done.
    forms::SaveWindowState(*this, kPlacementSection, session_.shell.ctx.Settings, session_.shell.Twips());
    QDialog::done(result);
}

}  // namespace orv::ui::dialogs
