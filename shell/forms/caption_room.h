// Room for captions: a caption is drawn whole in its window's one font. One that does not fit the
// rectangle it was drawn for (on a wider face than the design's) gets the room from the layout:
// the room is inserted at its right edge, so that what stands right of it moves right and what
// spans it grows, up to the window's columns.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace orv::shell::forms {

// Inserts `extra` pixels at `x` (in `container`'s coordinates) into what `container` holds: a
// child that starts at or right of x moves right, one that spans x grows, and a frame or plain
// container that grows passes the room on to its own children. The container keeps its size.
void InsertRoom(QWidget& container, int x, int extra);

// The width `caption` (a label that does not wrap, or a button of any kind) needs to show `text`
// on one line, its margins and indicator included.
int CaptionWidth(const QWidget& caption, const QString& text);

// The texts a caption can show: its current one, and others it takes in some state of its window.
using CaptionTexts = std::function<QStringList(const QWidget& caption)>;

// Gives every caption under `root` the width its texts need, inserting the room at each caption's
// right edge and growing `root` by it. Returns the pixels `root` grew.
int GiveCaptionsRoom(QWidget& root, const CaptionTexts& otherTexts = {});

}  // namespace orv::shell::forms
