// A window behind a modal window of the program. The window system's input (keys, the mouse, the
// close box) does not reach such a window; what assistive technology asks of its controls, and a
// close the program asks for, come all the same, inside the modal window's own event loop, which
// runs under one of the window's handlers. A command taken then would close, save or rebuild the
// window under the handler still waiting for the modal window to return.
#pragma once

#include <functional>

class QAction;
class QWidget;

namespace orv::shell::forms {

// Whether a modal window stands between the user and `widget`'s window: one that blocks the whole
// program, unless `widget` lies inside it, or one that blocks the window it was opened over.
bool BlockedByModal(const QWidget& widget);

// Installs, once, the rule for a window with a modal window of its own open over it (one whose
// chain of parents reaches the window: a message box, an editor, a dialog; or any modal window
// over a modal dialog, whose loop it runs inside): a close asked of the
// window is put off until no such modal window remains, and then carried out, from the event loop
// the window's handlers run in. The window and its handlers are never closed under the loop.
void PutOffClosesUnderOwnModals();

// Runs `command` at each trigger of the menu item `action` of `window`, unless a modal window
// blocks `window` then: a screen reader can press a menu item behind a box, as it can a button. A
// refused press leaves a checkable item's check as it was before the press.
void ConnectMenuCommand(QAction& action, QWidget& window, std::function<void()> command);

}  // namespace orv::shell::forms
