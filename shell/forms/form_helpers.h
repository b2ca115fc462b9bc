// Small helpers the configuration windows share: locking a window while a preview runs in it,
// enabling a frame with its contents, the busy pointer, finding and filling list entries, and the
// handlers of check boxes and lists.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "shell/forms/form.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace orv::shell::forms {

// A stored colour, red in the low byte, green in the second and blue in the third, as a QColor.
QColor ToQColor(std::uint32_t colour);

// With disable true, disables every control of the form except frames, labels, lines, the items of
// menu arrays (which keep their own enabled states) and the control (or every element of the
// control array) named keepName; with disable false, enables all of them again. Frames stay enabled so that a
// kept control inside one still works. Disabling moves the focus, when a control of the form holds it,
// straight to the kept control (or nowhere), not through the controls being disabled.
void DisableFormControls(const Form& form, bool disable, std::string_view keepName);

// Enables or disables a frame (or picture box) and every control it contains, nested frames and
// their contents included; lines and menus are left alone.
void SetContainerEnabled(const Form& form, QWidget& container, bool enable);

// The application-wide pointer: the hourglass while busy, else the default pointer. Not counted:
// one call with false ends any number of calls with true.
void SetBusyCursor(bool busy);

// The index of the first entry equal to the text (exact and case-sensitive), and 0 when there is
// none, as the windows expect when they select the result. FindListEntry tells the two apart.
Integer FindListIndex(const QListWidget& list, const QString& text);
Integer FindListIndex(const QComboBox& list, const QString& text);
std::optional<Integer> FindListEntry(const QListWidget& list, const QString& text);
std::optional<Integer> FindListEntry(const QComboBox& list, const QString& text);

// Empties the list and adds the name of every font family, in the order the system lists them.
void FillFontList(QListWidget& list);
void FillFontList(QComboBox& list);

// Connects a check box's or a list's click handler. A check box's runs when its state changes, by
// the user or by code. A combo box's runs once each time an entry is chosen: when the user
// chooses one (the entry already chosen included, so that choosing a theme again applies it
// again) and when code selects another entry; code that selects the entry already chosen raises
// nothing. A list box holds records: its handler runs when the user or code makes another row
// current, never for the row already current (choosing it again keeps the edits made to it) and
// never for the focus arriving in the list: a list without a current row that takes the focus by
// keyboard stays without one, rather than making its first row current.
// (QAbstractButton::clicked and QComboBox::activated alone report the user's clicks only.)
void OnClick(QCheckBox& box, std::function<void()> handler);
void OnClick(QListWidget& list, std::function<void()> handler);
void OnClick(QComboBox& list, std::function<void()> handler);

}  // namespace orv::shell::forms
