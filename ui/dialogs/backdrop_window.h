// The frame shared by the About and welcome windows: a fixed-size dialog without a title bar that
// keeps its painted backdrop in an image of its own (so the backdrop survives being covered), and
// whose texts are pairs of labels, a darker shadow a few pixels right of and below the face, both
// with transparent backgrounds over the backdrop.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QString>
#include <string_view>

#include "shell/forms/form.h"

class QLabel;

namespace orv::ui::dialogs {

// A font of the windows' designs by its design name. The designs name two faces that a Linux
// desktop rarely has: "MS Sans Serif" becomes the desktop's sans-serif face, "Arial" keeps its name
// and falls back to a metric-compatible sans-serif face.
QFont DesignFont(std::string_view family, double points, bool bold, bool underline = false);

// Gives a control its name in the window's design as its object name: the name, with the index in
// brackets for an element of a control array ("cmdReset", "lblProduct(1)").
void NameControl(QObject& control, std::string_view name, int index = -1);

// How one text pair looks: the font of both labels, the face and shadow colours, and the shadow's
// offset in pixels.
struct TextPairStyle {
    QFont font;
    QColor face;
    QColor shadow;
    int right = 2;
    int down = 1;
};

using shell::forms::TwipsRect;

class BackdropWindow : public QDialog {
public:
    BackdropWindow(shell::forms::TwipsPerPixel twips, QWidget* parent);

    shell::forms::Form& form() { return form_; }
    shell::forms::TwipsPerPixel twips() const { return twips_; }

    // Creates a control of class W, registered in the form under its name and index, which the form
    // gives it as its object name ("cmdReset", "lblProduct(1)").
    template <class W>
    W* Create(std::string_view name, int index = -1, QWidget* container = nullptr) {
        return form_.create<W>(name, index, container);
    }
    // Registers an existing widget the same way.
    void Register(QWidget& control, std::string_view name, int index,
                  shell::forms::ControlKind kind = shell::forms::ControlKind::Other);

    // The window's inner size, fixed, from twips.
    void SetFixedTwips(double width, double height);
    // Places a control at a design rectangle.
    void PlaceTwips(QWidget& control, const TwipsRect& rect) const;

    // Creates the face and the shadow of a text pair: two labels of the control array `name` at
    // `faceIndex` and `shadowIndex`, with the same text and size, the shadow offset as the style
    // says. Returns the face.
    QLabel* AddTextPair(std::string_view name, int faceIndex, int shadowIndex, const TwipsRect& rect,
                        const QString& text, const TextPairStyle& style);
    // Gives both labels of a pair a new text, or a new size kept from the face's position.
    void SetPairText(std::string_view name, int faceIndex, int shadowIndex, const QString& text);
    void SetPairSize(std::string_view name, int faceIndex, int shadowIndex, QSize size);
    // Puts every shadow behind every face, then the faces front to back in the order given.
    void StackPairs(std::initializer_list<std::pair<std::string_view, int>> facesBackToFront);

    // Paints the backdrop and its frame into the window's kept image, at the window's size now.
    void PaintBackdrop();
    bool BackdropPainted() const { return !backdrop_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    shell::forms::TwipsPerPixel twips_;
    shell::forms::Form form_;
    QImage backdrop_;
};

}  // namespace orv::ui::dialogs
