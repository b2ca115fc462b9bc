/*
 * Shows a modal credits window placed over the properties window, or at 640 x 480 and centred when
 * there is none. In it a starfield of XOR-drawn dots animates while a pre-rendered image of the
 * credit text scrolls inside a centred frame. The constructor builds the field, frame, text
 * picture and OK button, and arranges for RunStarfield to start on first show. showEvent runs
 * Form_Load once: it sizes the window, lays it out, renders the credits and places the text at the
 * frame's bottom. FormLet must come before showing, since Form_Load reads the lines and
 * RunStarfield reads the inputs. Every close goes through done, which lets the running loop return
 * first.
 */
#include "ui/dialogs/credits_window.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <functional>

#include "engine/frame_pacing.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"
#include "shell/engine_run_scope.h"
#include "shell/forms/window_placement.h"
#include "ui/dialogs/about_credits.h"
#include "ui/dialogs/backdrop_window.h"
#include "ui/help/help.h"

namespace orv::ui::dialogs {
namespace {

// The same dark fill sits behind the field, the frame and the text image, so they join without
// seams. On the field it is also the colour that an XOR dot restores when it is erased.
const QColor kFieldBackground(0, 0, 24);
// Used only when the properties view has no window to cover.
constexpr double kDesignWidth = 640;  // pixels, when there is no properties window to cover
constexpr double kDesignHeight = 480;
// The text picture's base height before each line adds its own height, converted to pixels with
// the shell's twips per pixel.
constexpr double kCreditsDesignHeightTwips = 288;
constexpr double kDismissWidthTwips = 960;
constexpr double kDismissHeightTwips = 345;
constexpr int kLeastFrameWidth = 240;

// Measuring and printing both use this one font, so the widths measured in AddCreditLine match
// what Render draws.
QFont CreditsFont(double points) {
    QFont font;
    font.setPointSizeF(points);
    return font;
}

}  // namespace

// One text printed into the credit text's picture.
struct CreditsPrint {
    // drawText expects a baseline, so Render adds the font's ascent to this top.
    QPointF at;  // left edge and top of the text
    QString text;
    double points;
    QColor colour;
};

// `picField`: the starfield, a picture in the scale -1..1 both ways whose dots are drawn with an
// exclusive-or pen, so that drawing a dot again erases it. The picture is kept in an image shown
// once per frame.
class StarfieldPicture final : public QWidget {
public:
    // paintEvent covers every pixel itself, so Qt need not clear the widget first.
    explicit StarfieldPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    // Left empty, double-clicks do nothing.
    std::function<void()> onDoubleClick;

    // Replaces the image with a blank one of the widget's current size, which drops every dot.
    // After this the caller must draw all the stars again, because XOR erasing only works on dots
    // that are still there.
    void Clear() {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(kFieldBackground);
        update();
    }
    // A dot of `width` pixels across about the point (x, y) of the -1..1 scale.
    void XorDot(Single x, Single y, int width) {
        // Before the first Clear the image is null, and dots are dropped.
        if (image_.isNull()) return;
        const double cx = (x + 1.0) * 0.5 * image_.width();
        const double cy = (y + 1.0) * 0.5 * image_.height();
        if (width <= 1) {
            XorPixel(static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy)));
            return;
        }
        const double r = width / 2.0;
        // The loops scan the dot's bounding square; the hypot test keeps only the round part.
        for (int py = static_cast<int>(std::floor(cy - r)); py <= static_cast<int>(std::ceil(cy + r)); ++py)
            for (int px = static_cast<int>(std::floor(cx - r)); px <= static_cast<int>(std::ceil(cx + r));
                 ++px)
                if (std::hypot(px + 0.5 - cx, py + 0.5 - cy) <= r) XorPixel(px, py);
    }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (image_.isNull())
            painter.fillRect(rect(), kFieldBackground);
        else
            painter.drawImage(0, 0, image_);
    }
    // Every resize discards the field, so the image always matches the widget. This is why
    // Form_Resize asks the animation for a fresh field.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Clear();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (onDoubleClick) onDoubleClick();
    }

private:
    // The mask flips the three colour bytes and leaves the top byte of Format_RGB32 alone. Points
    // outside the image are ignored, so dots near an edge are clipped.
    void XorPixel(int x, int y) {
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        line[x] ^= 0x00FFFFFFu;
    }

    QImage image_;
};

// `picCredits`: the credit text, printed once into an image that keeps it while the box is moved
// inside its frame.
class CreditsPicture final : public QWidget {
public:
    explicit CreditsPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // The image takes the widget's size at the time of the call, so callers resize the widget
    // before calling this. Prints are drawn in order, so a later print overlays an earlier one.
    void Render(const std::vector<CreditsPrint>& prints) {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(kFieldBackground);
        QPainter painter(&image_);
        for (const CreditsPrint& print : prints) {
            const QFont font = CreditsFont(print.points);
            painter.setFont(font);
            painter.setPen(print.colour);
            painter.drawText(print.at + QPointF(0, QFontMetricsF(font).ascent()), print.text);
        }
        update();
    }

protected:
    // The background fill covers any part of the widget that the image does not reach, for
    // instance after a resize that came later than Render.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kFieldBackground);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

CreditsWindow::CreditsWindow(UiSession& session, PropertiesView& view, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), session_(session), view_(view) {
    setObjectName(QStringLiteral("frmCredits"));
    setModal(true);
    help::SetHelpContext(this, help::kCredits);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 64));
    setPalette(palette);

    picField_ = new StarfieldPicture(this);
    NameControl(*picField_, "picField");
    // A double-click on the field toggles the window between maximised and normal.
    picField_->onDoubleClick = [this] { picField_DblClick(); };
    picFrame_ = new QWidget(this);
    NameControl(*picFrame_, "picFrame");
    picFrame_->setAutoFillBackground(true);
    QPalette framePalette = picFrame_->palette();
    framePalette.setColor(QPalette::Window, kFieldBackground);
    picFrame_->setPalette(framePalette);
    // A placeholder size; SetupCreditsFrame sets the real width and Form_Resize the real layout.
    picFrame_->resize(kLeastFrameWidth, 200);
    picCredits_ = new CreditsPicture(picFrame_);
    NameControl(*picCredits_, "picCredits");

    const shell::forms::TwipsPerPixel twips = session.shell.Twips();
    cmdDismiss_ = new QPushButton(QStringLiteral("OK"), this);
    NameControl(*cmdDismiss_, "cmdDismiss");
    cmdDismiss_->resize(twips.pixelsX(kDismissWidthTwips), twips.pixelsY(kDismissHeightTwips));
    cmdDismiss_->setDefault(true);
    // OK goes through done, so closing waits for the animation loop.
    connect(cmdDismiss_, &QPushButton::clicked, this, [this] { done(Accepted); });
    // RunStarfield runs inside an EngineRunScope started on the first show, with the engine's
    // Flags. The scope is ended through its StopFlag.
    shell::EngineRunScope::StartOnFirstShow(session_.shell.ctx.Flags, *this,
                                            shell::EngineRunScope::StopWith::StopFlag,
                                            [this] { RunStarfield(); });
}

// Nothing is used here: BuildCredits reads the lines at load, and RunStarfield clamps the inputs
// when it starts.
void CreditsWindow::FormLet(Integer starCount, Single starSpeed, Single scrollStep,
                            std::vector<std::string> lines) {
    inputs_ = {starCount, starSpeed, scrollStep};
    lines_ = std::move(lines);
}

void CreditsWindow::showEvent(QShowEvent* event) {
    // loaded_ keeps a second show from laying out and rendering again. Load runs before the base
    // showEvent, so the geometry is final before the window appears.
    if (!loaded_) Form_Load();
    QDialog::showEvent(event);
}

void CreditsWindow::Form_Load() {
    loaded_ = true;
    // The window covers the properties window: the same outer rectangle.
    if (QWidget* props = view_.Window()) {
        const QRect outer = props->frameGeometry();
        resize(outer.size());
        move(outer.topLeft());
    } else {
        resize(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
        shell::forms::CenterForm(*this);
    }
    // The layout comes first so that SetupCreditsFrame centres the frame in the window's final
    // width.
    Form_Resize();
    BuildCredits();
    // The text enters from the bottom of the frame: its first line is printed 10 pixels down.
    creditsTop_ = picFrame_->height() - 10;
    PlaceCreditsText();
}

void CreditsWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void CreditsWindow::Form_Resize() {
    // Resize events can arrive before the constructor has created the children.
    if (!picField_) return;
    const auto layout = LayoutCredits(size(), picFrame_->width(), cmdDismiss_->size());
    // Without a layout from LayoutCredits the controls keep their previous geometry, and no fresh
    // field is requested.
    if (!layout) return;
    picField_->setGeometry(layout->field);
    picFrame_->setGeometry(layout->frame);
    cmdDismiss_->setGeometry(layout->dismiss);
    // Keeps the field behind the frame and the button, which lie over it.
    picField_->lower();
    // Resizing the field cleared its image, so the running loop must start a new field.
    restartField_ = true;
}

void CreditsWindow::picField_DblClick() {
    if (windowState() & Qt::WindowMaximized)
        showNormal();
    else
        showMaximized();
}

void CreditsWindow::SetupCreditsFrame() {
    nextLineTop_ = 10;
    const QString reference = QString::fromStdString(CopyrightLine() + "      ");
    const int measured = settings::Nearest32(QFontMetricsF(CreditsFont(10)).horizontalAdvance(reference));
    const int width = std::max(kLeastFrameWidth, measured);
    picFrame_->setGeometry(settings::Nearest32((this->width() - width) / 2.0), picFrame_->y(), width,
                           picFrame_->height());
    // The text picture gets its final width here because AddCreditLine centres large lines on that
    // width.
    picCredits_->resize(width, picCredits_->height());
}

// creditsHeight_ starts at the base height and grows by 1.2 line heights per line. Only after all
// lines is the picture given its rounded height and rendered.
void CreditsWindow::BuildCredits() {
    creditsHeight_ = session_.shell.Twips().pixelsY(kCreditsDesignHeightTwips);
    SetupCreditsFrame();
    std::vector<CreditsPrint> prints;
    for (const CreditLine& line : CreditLines(lines_, session_.shell.ctx.Shell.TwipsPerPixelX))
        AddCreditLine(line, prints);
    picCredits_->resize(picCredits_->width(), settings::Nearest32(creditsHeight_));
    picCredits_->Render(prints);
}

void CreditsWindow::AddCreditLine(const CreditLine& line, std::vector<CreditsPrint>& prints) {
    // A blank line becomes a space, so it still has a measured height and still advances the
    // position.
    const QString text = QString::fromStdString(line.text.empty() ? std::string(" ") : line.text);
    const QFontMetricsF metrics(CreditsFont(line.size));
    const double h = metrics.height();
    // Each line takes 1.2 times its font height: a 16-pixel line moves the next one down by 19.2.
    creditsHeight_ += 1.2 * h;
    const double c = (picCredits_->width() - metrics.horizontalAdvance(text)) / 2;
    const bool large = line.large();
    // Each line is printed twice, a darker shadow and then the bright text. Large lines are
    // centred with the shadow at c + 1 and the text at c - 1: in a 300-pixel picture, 100-pixel
    // text gives c = 100, so x = 101 and 99. Other lines sit at x = 7 and 5, with the shadow
    // always one pixel lower.
    prints.push_back({QPointF(large ? c + 1 : 7, nextLineTop_ + 1), text, static_cast<double>(line.size),
                      large ? QColor(0, 128, 0) : QColor(0, 128, 128)});
    prints.push_back({QPointF(large ? c - 1 : 5, nextLineTop_), text, static_cast<double>(line.size),
                      large ? QColor(0, 255, 0) : QColor(0, 255, 255)});
    nextLineTop_ += 1.2 * h;
}

void CreditsWindow::PlaceCreditsText() {
    // creditsTop_ keeps fractional scroll steps, and the picture moves only by whole pixels,
    // rounded down.
    picCredits_->move(0, static_cast<int>(std::floor(creditsTop_)));
}

void CreditsWindow::RunStarfield() {
    engine::EngineContext& ctx = session_.shell.ctx;
    const StarfieldInputs in = ClampStarfieldInputs(inputs_);
    // Sizes the stars for indices 0 through starCount.
    stars_.Resize(in.starCount + 1);

    for (bool stop = false; !stop;) {
        // A fresh field: at the start and after every change of the window's size.
        restartField_ = false;
        picField_->Clear();
        random_.ReseedFromClock();
        ctx.Host.PumpMessages();
        for (int i = 0; i < stars_.size(); ++i) {
            // Each star is born at a new place and drawn one pixel wide, so the first erase in the
            // frame loop can remove it.
            stars_.Birth(i, random_);
            picField_->XorDot(stars_.PX[i], stars_.PY[i], 1);
        }
        while (!restartField_) {
            // Records when this frame began, in the pacing state that the frame wait reads from
            // ctx.
            ctx.Pacing.LastFrameTick = ctx.Host.TickCount();
            for (int i = 0; i < stars_.size(); ++i) {
                // The old dot is erased with the width it was drawn with, then the new one drawn.
                picField_->XorDot(stars_.PX[i], stars_.PY[i], stars_.DotWidth(i));
                stars_.Advance(i, in.starSpeed, random_);
                picField_->XorDot(stars_.PX[i], stars_.PY[i], stars_.DotWidth(i));
            }
            // One repaint per frame, after every dot has moved.
            picField_->update();
            // A true result from the frame wait ends both loops at once; the break also skips the
            // scroll step.
            if (engine::WaitFrameDelay(ctx)) {
                stop = true;
                break;
            }
            // The next position comes from the current top, the text height, the frame height and
            // the clamped scroll step.
            creditsTop_ =
                NextCreditsTop(creditsTop_, picCredits_->height(), picFrame_->height(), in.scrollStep);
            PlaceCreditsText();
        }
    }
}

bool CreditsWindow::AnimationRunning() const {
    return shell::EngineRunScope::Running(*this);
}

void CreditsWindow::done(int result) {
    // The base done is passed in as a callback with the same result, so the dialog closes only
    // when the run scope allows it.
    shell::EngineRunScope::CloseAfterRun(*this, [this, result] { QDialog::done(result); });
}

}  // namespace orv::ui::dialogs
