/*
 * Widens captions whose text no longer fits on their current face, pushing the rest of the layout
 * right rather than letting text be clipped. GiveCaptionsRoom walks every widget under the root,
 * asks CaptionWidth for the widest of a caption's texts, and hands any shortfall to InsertRoom,
 * which shifts or stretches the root's children around that caption's right edge. Room is inserted
 * caption by caption, so a later caption is measured in the geometry that earlier insertions
 * already produced.
 */
#include "shell/forms/caption_room.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace orv::shell::forms {

namespace {

// Only group boxes and widgets of exactly QWidget's class, not subclasses, pass room on to their
// children.
bool PassesRoomOn(const QWidget& widget) {
    return qobject_cast<const QGroupBox*>(&widget) || widget.metaObject() == &QWidget::staticMetaObject;
}

// A wrapping label or one showing a pixmap has no single line of text to fit, so it is skipped.
bool IsCaption(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !label->wordWrap() && label->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr;
}

QString ShownText(const QWidget& caption) {
    if (const auto* label = qobject_cast<const QLabel*>(&caption)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&caption)) return button->text();
    return {};
}

// Mnemonic ampersands are dropped before measuring, and a multi-line text needs the width of its
// widest line.
int TextAdvance(const QWidget& caption, QString text) {
    const QFontMetrics metrics(caption.font());
    int widest = 0;
    for (const QString& line : text.remove(QLatin1Char('&')).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

}  // namespace

void InsertRoom(QWidget& container, int x, int extra) {
    if (extra <= 0) return;
    for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        const QRect g = child->geometry();
        // Example: a caption at left 10, width 50, gives x = 59; with extra 20 it spans x and
        // grows to 70, while a sibling at left 60 moves to 80.
        if (g.left() >= x) {
            child->move(g.left() + extra, g.top());
        } else if (g.left() + g.width() > x) {
            child->resize(g.width() + extra, g.height());
            // The room is passed on at x relative to the child's own left edge.
            if (PassesRoomOn(*child)) InsertRoom(*child, x - g.left(), extra);
        }
    }
}

int CaptionWidth(const QWidget& caption, const QString& text) {
    if (const auto* label = qobject_cast<const QLabel*>(&caption)) {
        // The frame, both margins and any positive indent surround the text; the final pixel is a
        // margin against clipping.
        const int margins = label->width() - label->contentsRect().width() + 2 * label->margin() +
                            std::max(label->indent(), 0);
        return TextAdvance(caption, text) + margins + 1;
    }
    // A check box's or radio button's hint is its indicator, spacing and margins around its
    // current text; a push button's text keeps a few pixels from its bevel on either side.
    if (qobject_cast<const QCheckBox*>(&caption) || qobject_cast<const QRadioButton*>(&caption))
        return caption.sizeHint().width() - TextAdvance(caption, ShownText(caption)) +
               TextAdvance(caption, text);
    return TextAdvance(caption, text) + 8;
}

int GiveCaptionsRoom(QWidget& root, const CaptionTexts& otherTexts) {
    int grown = 0;
    for (QWidget* caption : root.findChildren<QWidget*>()) {
        if (!IsCaption(*caption)) continue;
        QStringList texts{ShownText(*caption)};
        if (otherTexts) texts += otherTexts(*caption);
        int needed = 0;
        for (const QString& text : texts) needed = std::max(needed, CaptionWidth(*caption, text));
        const int extra = needed - caption->width();
        if (extra <= 0) continue;
        // The caption's last pixel column in root coordinates, so the caption itself spans x and
        // grows.
        const int x = caption->mapTo(&root, QPoint(caption->width() - 1, 0)).x();
        InsertRoom(root, x, extra);
        root.resize(root.width() + extra, root.height());
        grown += extra;
    }
    return grown;
}

}  // namespace orv::shell::forms
