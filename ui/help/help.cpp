#include "ui/help/help.h"

#include <QApplication>
#include <QHelpEngineCore>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QVariant>
#include <QWhatsThis>
#include <QWhatsThisClickedEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "ui/help/help_collection.h"
#include "ui/help/help_window.h"

namespace orv::ui::help {
namespace {

constexpr const char* kContextProperty = "orvHelpContext";
constexpr const char* kWhatsThisProperty = "orvWhatsThisContext";
constexpr const char* kWhatsThisLink = "orv-context:";

QPointer<HelpWindow>& Window() {
    static QPointer<HelpWindow> window;
    return window;
}

std::function<void(const QString&)>& UnavailableHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

bool& Told() {
    static bool told = false;
    return told;
}

// Tells the user once per run that there is no help to show.
void ReportUnavailable(QWidget* parent) {
    if (Told()) return;
    Told() = true;
    const QString text =
        HelpCollectionState() == CollectionState::Damaged
            ? "The help for Orrivane is damaged, so it cannot be shown.\n\n"
              "Its files (orrivane.qhc and orrivane.qch) are installed with the program; reinstalling "
              "the program restores them."
            : "The help for Orrivane is not installed, so it cannot be shown.\n\n"
              "It is built with the program (the file orrivane.qhc); reinstalling the program restores it.";
    if (UnavailableHandler()) {
        UnavailableHandler()(text);
        return;
    }
    QMessageBox::information(parent, "Orrivane", text);
}

// Keeps the help window a transient of the modal window it was opened over while that one is
// shown; once it hides (OK, Cancel), help goes on as a window of its own, or of the modal window
// that is up then.
class ModalOwnerWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            auto* owner = qobject_cast<QWidget*>(watched);
            HelpWindow* window = Window();
            if (owner && window && window->windowHandle() &&
                window->windowHandle()->transientParent() == owner->windowHandle()) {
                QWidget* next = QApplication::activeModalWidget();
                window->windowHandle()->setTransientParent(next && next != owner ? next->windowHandle()
                                                                                 : nullptr);
            }
            watched->removeEventFilter(this);
        }
        return false;
    }
};

// The one help window. It belongs to no other window, so that it stays open until the user closes
// it. While a modal window is up, only that window and its transients take the user's input: help
// opened then becomes a transient of the modal window, for as long as that one is shown.
HelpWindow* OpenWindow(QWidget* parent) {
    QHelpEngineCore* lookup = LookupEngine();
    if (!lookup) {
        ReportUnavailable(parent ? parent->window() : nullptr);
        return nullptr;
    }
    // The collection the lookups use, which may be the cache folder's copy.
    const QString collection = lookup->collectionFile();
    HelpWindow* window = Window();
    if (!window) {
        window = new HelpWindow(collection, nullptr);
        Window() = window;
        // The window belongs to no other window, so nothing else deletes it; its search engine
        // indexes the topics on a thread of its own, which must be stopped and joined before the
        // process ends, or it runs on into the toolkit's tear-down.
        static bool endHooked = false;
        if (!endHooked) {
            endHooked = true;
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             [] { DestroyHelp(); });
            std::atexit([] {
                if (QCoreApplication::instance()) DestroyHelp();
            });
        }
    }
    window->winId();  // the native window, whose owner is set below
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == window) owner = nullptr;
    window->windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
    if (owner) {
        static QPointer<ModalOwnerWatch> watch;
        if (!watch) watch = new ModalOwnerWatch(QCoreApplication::instance());
        owner->installEventFilter(watch);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// F1, Shift+F1 and What's This for every window of the program.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() != Qt::Key_F1 || key->isAutoRepeat()) return false;
                if (key->modifiers() == Qt::ShiftModifier) {
                    QWhatsThis::enterWhatsThisMode();
                    return true;
                }
                if (key->modifiers() != Qt::NoModifier) return false;
                QWidget* focus = QApplication::focusWidget();
                if (!focus) focus = qobject_cast<QWidget*>(watched);
                // In the help window itself F1 has nothing to open.
                if (focus && Window() && focus->window() == Window()) return false;
                ShowTopic(focus, static_cast<HelpTopic>(HelpContextOf(focus)));
                return true;
            }
            case QEvent::QueryWhatsThis:
                if (WhatsThisContextOf(qobject_cast<const QWidget*>(watched)) == 0) return false;
                event->accept();
                return true;
            case QEvent::WhatsThis: {
                const int id = WhatsThisContextOf(qobject_cast<const QWidget*>(watched));
                if (id == 0) return false;
                QString text = TopicSummary(id);
                if (text.isEmpty()) text = "No help is available for this item.";
                text = QString("<p>%1</p><p><a href=\"%2%3\">More about this</a></p>")
                           .arg(text, kWhatsThisLink)
                           .arg(id);
                QWhatsThis::showText(static_cast<QHelpEvent*>(event)->globalPos(), text,
                                     qobject_cast<QWidget*>(watched));
                return true;
            }
            case QEvent::WhatsThisClicked: {
                const QString href = static_cast<QWhatsThisClickedEvent*>(event)->href();
                if (!href.startsWith(kWhatsThisLink)) return false;
                ShowTopic(qobject_cast<QWidget*>(watched),
                          static_cast<HelpTopic>(href.mid(int(qstrlen(kWhatsThisLink))).toInt()));
                return true;
            }
            default:
                return false;
        }
    }
};

}  // namespace

void SetHelpContext(QWidget* widget, HelpTopic contextId) {
    if (widget)
        widget->setProperty(kContextProperty,
                            contextId == kNoHelpTopic ? QVariant() : QVariant(static_cast<int>(contextId)));
}

int HelpContextOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant id = widget->property(kContextProperty);
        if (id.isValid() && id.toInt() != 0) return id.toInt();
    }
    return 0;
}

void SetWhatsThisContext(QWidget* widget, HelpTopic contextId) {
    if (widget)
        widget->setProperty(kWhatsThisProperty,
                            contextId == kNoHelpTopic ? QVariant() : QVariant(static_cast<int>(contextId)));
}

int WhatsThisContextOf(const QWidget* widget) {
    if (!widget) return 0;
    if (const int own = widget->property(kWhatsThisProperty).toInt()) return own;
    // Otherwise the topic F1 opens there; the help window itself has none.
    return Window() && widget->window() == Window() ? 0 : HelpContextOf(widget);
}

void InstallHelpKey() {
    static QPointer<HelpKeyFilter> filter;
    if (filter || !QCoreApplication::instance()) return;
    filter = new HelpKeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void ShowTopic(QWidget* parent, HelpTopic contextId) {
    HelpWindow* window = OpenWindow(parent);
    if (!window) return;
    const QUrl topic = TopicUrl(contextId);
    window->showTopic(topic.isEmpty() ? HomeUrl() : topic);
}

void ShowContents(QWidget* parent) {
    HelpWindow* window = OpenWindow(parent);
    if (!window) return;
    window->showContentsPage();
    if (window->browser().source().isEmpty()) window->showUrl(HomeUrl());
}

void ShowSearch(QWidget* parent) {
    HelpWindow* window = OpenWindow(parent);
    if (!window) return;
    window->showSearchPage();
    if (window->browser().source().isEmpty()) window->showUrl(HomeUrl());
}

void CloseHelp() {
    if (Window()) Window()->close();
}

void DestroyHelp() {
    delete Window();
}

bool HasTopic(int contextId) {
    return !TopicUrl(contextId).isEmpty();
}

QWidget* HelpWindowWidget() {
    return Window();
}

void SetHelpUnavailableHandler(std::function<void(const QString&)> handler) {
    UnavailableHandler() = std::move(handler);
    Told() = false;
}

}  // namespace orv::ui::help
