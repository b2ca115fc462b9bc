// The program's help: topics written in HTML (docs/help), compiled at build time into a Qt Help
// collection, shown in one help window with contents, index and search. Windows name topics by
// their context numbers; F1 and What's This find the number of the focused control, else of its
// frame, else of its window.
#pragma once

#include <QString>
#include <functional>

#include "ui/help/help_topics.h"

class QWidget;

namespace orv::ui::help {

// Gives a control, frame or window its help context number (kNoHelpTopic removes it).
void SetHelpContext(QWidget* widget, HelpTopic topic);
// The context number of the widget or the nearest of its parents that has one; 0 when none has.
int HelpContextOf(const QWidget* widget);
// Gives a control its What's-This topic by context number; the What's-This text is the topic's
// first paragraph, with a link that opens the whole topic.
void SetWhatsThisContext(QWidget* widget, HelpTopic topic);
// The widget's What's-This context number: its own, else the one F1 opens there (HelpContextOf);
// 0 when it has neither, and inside the help window.
int WhatsThisContextOf(const QWidget* widget);

// Makes F1 open the topic of the focused control in every window of the application, and Shift+F1
// start What's This. Called once after the application object exists.
void InstallHelpKey();

// Opens the help window at the topic of a context number (the contents when no topic has it).
void ShowTopic(QWidget* parent, HelpTopic topic);
// Opens the help window at its contents, or at its search page.
void ShowContents(QWidget* parent);
void ShowSearch(QWidget* parent);
// Closes the help window, if open.
void CloseHelp();
// Deletes the help window and waits for its search index to stop; done when the application
// quits, before the toolkit goes.
void DestroyHelp();

// True when the compiled help has a topic for this context number.
bool HasTopic(int contextId);

// The help window while it is open, else null.
QWidget* HelpWindowWidget();

// When the help is missing, the first request to show it tells the user so in a message box, and
// later requests say nothing. A handler set here receives that message instead (tests); setting
// one lets the next request tell again.
void SetHelpUnavailableHandler(std::function<void(const QString&)> handler);

}  // namespace orv::ui::help
