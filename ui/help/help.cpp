#include "ui/help/help.h"

#include <QVariant>
#include <QWidget>

namespace orv::ui::help {
namespace {
constexpr const char* kContextProperty = "orvHelpContext";
}

void SetHelpContext(QWidget* widget, int contextId) {
    if (widget) widget->setProperty(kContextProperty, contextId == 0 ? QVariant() : QVariant(contextId));
}

int HelpContextOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant id = widget->property(kContextProperty);
        if (id.isValid() && id.toInt() != 0) return id.toInt();
    }
    return 0;
}

// Stand-ins until the help collection is built: the windows can already number their controls.
void SetWhatsThisContext(QWidget*, int) {}
void InstallHelpKey() {}
void ShowTopic(QWidget*, int) {}
void ShowContents(QWidget*) {}
void ShowSearch(QWidget*) {}
void CloseHelp() {}
bool HasTopic(int) { return false; }

}  // namespace orv::ui::help
