#include "shell/program_icon.h"

#include <QApplication>

// Resources compiled into a static library are registered by hand: nothing else would keep the
// linker from dropping them. Q_INIT_RESOURCE must be used outside any namespace.
static void registerIconResource() {
    Q_INIT_RESOURCE(orrivane);
}

namespace orv::shell {

QIcon ProgramIcon() {
    registerIconResource();
    return QIcon(QStringLiteral(":/orrivane/orrivane-icon.png"));
}

void InstallProgramIcon() {
    QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace orv::shell
