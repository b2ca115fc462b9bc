// How a window's captions look: every caption (a label's text, a check box's, a button's, a
// frame's title) is drawn in the window's one font and shows whole. Meant for the fonts of a fresh
// desktop (FreshDesktopFonts: DejaVu Sans, wider than the faces the rectangles were drawn for),
// where a caption that does not fit must get room from the layout or wrap, never be shrunk or cut.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace orv::ui::testing {

// Checks every caption shown in `window` as it stands now; `where` names the window's state in a
// failure. `ownFace` lists captions drawn in a face of their own on purpose (a column header over
// a fixed-pitch list): they must still show whole.
inline void ExpectCaptionsWholeInTheWindowFont(const QWidget& window, const std::string& where,
                                               const std::vector<const QWidget*>& ownFace = {}) {
    const QFontInfo face(window.font());
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) continue;
        // Room given to a caption moves its neighbours, never out of their frame.
        if (auto* frame = qobject_cast<QGroupBox*>(widget->parentWidget()); frame && !widget->isWindow()) {
            EXPECT_TRUE(frame->rect().contains(widget->geometry()))
                << where << " " << widget->objectName().toStdString() << " lies outside "
                << frame->objectName().toStdString();
        }
        QString caption;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
            caption = label->text();
            room = label->contentsRect().width();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << where << " " << caption.toStdString();
                room = 1 << 20;
            }
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            caption = check->text();
            room = check->width() -
                   (check->sizeHint().width() -
                    QFontMetrics(check->font()).horizontalAdvance(QString(caption).remove('&')));
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            caption = button->text();
            room = button->width() - 4;
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            caption = frame->title();
            room = frame->width() - 8;
        } else {
            continue;
        }
        if (caption.isEmpty()) continue;
        const std::string name =
            where + " " + widget->objectName().toStdString() + " \"" + caption.toStdString() + "\"";
        if (std::find(ownFace.begin(), ownFace.end(), widget) == ownFace.end()) {
            const QFontInfo own(widget->font());
            EXPECT_EQ(own.family(), face.family()) << name;
            EXPECT_EQ(own.pixelSize(), face.pixelSize()) << name;
            // Nor squeezed: a face without a condensed cut is narrowed by scaling its glyphs.
            const auto stretch = [](const QFont& font) {
                return font.stretch() == QFont::AnyStretch ? int(QFont::Unstretched) : font.stretch();
            };
            EXPECT_EQ(stretch(widget->font()), stretch(window.font())) << name;
        }
        const QFontMetrics metrics(widget->font());
        for (const QString& line : caption.remove('&').split('\n'))
            EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), room) << name;
    }
}

}  // namespace orv::ui::testing
