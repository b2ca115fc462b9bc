// What the keyboard and assistive technology find in a window: the Tab order, set from where the
// controls lie, and the names and values a screen reader reads for the forms' controls.
#pragma once

class QAbstractButton;
class QString;
class QWidget;

namespace orv::shell::forms {

// Sets the Tab order of every control inside `root` from the layout, as the screen is read: the
// controls of a frame (or any container) stay together; bands top to bottom, each band's columns
// left to right (a column of buttons beside the content comes after it). Controls that no gap
// divides go by their top edge, so a list lying on the top edge of the page it chooses comes
// before that page; stacked pages keep their own order among themselves. The window's own command
// buttons (in no frame: OK, Cancel, Help, Accept) come last.
void OrderTabsByLayout(QWidget& root);

// Each time the window is shown (its layout settled by then): orders its controls by
// OrderTabsByLayout and gives the focus to the first of them.
void OrderTabsWhenShown(QWidget& window);
// The same first focus for a window that keeps a Tab order of its own: each time it is shown, the
// first control in reading order takes the focus.
void FocusFirstWhenShown(QWidget& window);

// The first control inside `container` in reading order that is shown, enabled and a tab stop,
// passing by the window's own command buttons; null when there is none.
QWidget* FirstTabStop(QWidget& container);

// Sets a button's caption; the name assistive technology reads follows it, on one line and
// without the access key mark ("Preview\nGalaxy" is read "Preview Galaxy", "Stop" as "Stop").
void SetCaption(QAbstractButton& button, const QString& caption);

// The one-line name a caption gives: the access key mark removed, line breaks and runs of blanks
// made one blank, the closing colon dropped.
QString OneLineName(const QString& caption);

// Installs, once, what assistive technology reads for the forms' controls. A spinner reports its
// own value and range (not the mirrored position of the bar inside it) under the name of the box
// it steps. A combo box reports its own name (its accessible name, else its label's caption)
// rather than the entry it shows, and the text field of an editable one carries the same name.
// A size grip and a splitter's handle, which Qt leaves without a name, are read by what they do.
void InstallAccessibleControls();

}  // namespace orv::shell::forms
