/*
 * Builds the frameless, modal window that the About and welcome windows share. Controls are
 * created or registered in a Form under a name and an index, then placed from twips through the
 * window's twips per pixel. Texts are pairs of labels, a face and an offset shadow, which later
 * calls find again by name and index. PaintBackdrop renders once into a kept QImage at the
 * window's current size, and paintEvent copies from it; until then it fills the window with black.
 */
#include "ui/dialogs/backdrop_window.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "ui/dialogs/backdrop.h"

namespace orv::ui::dialogs {
namespace {

void Colour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

}  // namespace

QFont DesignFont(std::string_view family, double points, bool bold, bool underline) {
    QFont font;
    // Only the exact name "MS Sans Serif" is mapped; every other name is passed through, with the
    // sans-serif style hint guiding the fallback.
    if (family == "MS Sans Serif") {
        font.setFamily(QStringLiteral("Sans Serif"));
    } else {
        // The size is given explicitly because a string_view need not end in a null character.
        font.setFamily(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

BackdropWindow::BackdropWindow(shell::forms::TwipsPerPixel twips, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), twips_(twips), form_(*this) {
    setModal(true);
    // Until the backdrop is painted the window shows black behind its texts.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
}

void NameControl(QObject& control, std::string_view name, int index) {
    control.setObjectName(shell::forms::ControlObjectName(name, index));
}

void BackdropWindow::Register(QWidget& control, std::string_view name, int index,
                              shell::forms::ControlKind kind) {
    form_.add(name, index, &control, kind);
}

void BackdropWindow::SetFixedTwips(double width, double height) {
    setFixedSize(twips_.pixelsX(width), twips_.pixelsY(height));
}

void BackdropWindow::PlaceTwips(QWidget& control, const TwipsRect& rect) const {
    shell::forms::PlaceTwips(control, rect, twips_);
}

QLabel* BackdropWindow::AddTextPair(std::string_view name, int faceIndex, int shadowIndex,
                                    const TwipsRect& rect, const QString& text, const TextPairStyle& style) {
    // Both labels are created through the form, so SetPairText and SetPairSize can find them later
    // by name and index.
    auto* face = Create<QLabel>(name, faceIndex);
    auto* shadow = Create<QLabel>(name, shadowIndex);
    for (QLabel* label : {face, shadow}) {
        label->setFont(style.font);
        label->setText(text);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAttribute(Qt::WA_TranslucentBackground);
        // The texts only show; where one reaches over a button, the click goes to the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Both labels are first placed on the same rectangle, and then the shadow alone is moved.
        PlaceTwips(*label, rect);
    }
    Colour(*face, style.face);
    Colour(*shadow, style.shadow);
    // The offset is taken from the face's position: with right 2 and down 1, the shadow sits 2
    // pixels right of the face and 1 below it.
    shadow->move(face->pos() + QPoint(style.right, style.down));
    return face;
}

void BackdropWindow::SetPairText(std::string_view name, int faceIndex, int shadowIndex, const QString& text) {
    // An index the form has no label for is skipped.
    for (const int index : {faceIndex, shadowIndex})
        if (auto* label = form_.get<QLabel>(name, index)) label->setText(text);
}

void BackdropWindow::SetPairSize(std::string_view name, int faceIndex, int shadowIndex, QSize size) {
    for (const int index : {faceIndex, shadowIndex})
        if (auto* label = form_.get<QLabel>(name, index)) label->resize(size);
}

void BackdropWindow::StackPairs(std::initializer_list<std::pair<std::string_view, int>> facesBackToFront) {
    for (const shell::forms::Control& control : form_.controls())
        if (auto* label = qobject_cast<QLabel*>(control.object.data())) label->lower();
    for (const auto& [name, index] : facesBackToFront)
        if (auto* face = form_.get<QLabel>(name, index)) face->raise();
}

void BackdropWindow::PaintBackdrop() {
    // The image is taken at the window's current size, so after a resize PaintBackdrop must run
    // again. It is filled black first, so anything left unpainted shows black.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    PaintDialogBackdrop(image, twips_);
    backdrop_ = std::move(image);
    update();
}

void BackdropWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (backdrop_.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // Copies only the exposed rectangle, at the same coordinates in the window and in the image.
    painter.drawImage(event->rect(), backdrop_, event->rect());
}

}  // namespace orv::ui::dialogs
