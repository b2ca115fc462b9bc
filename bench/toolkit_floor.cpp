// The toolkit's own start-up, for comparison with the program's: a window that covers the screen and
// paints itself white, nothing else. bench/startup_time.sh times it like the program when named as
// the program to start.
//
//   toolkit_floor

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class White final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    White window;
    window.showFullScreen();
    return QApplication::exec();
}
