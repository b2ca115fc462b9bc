// The message box of the program window and the full-screen saver: a child widget over the
// animation that shows the user's message in the chosen font and colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <vector>

#include "shell/message_area.h"

namespace orv::shell {

class MessageWidget final : public QWidget, public MessageBoxView {
public:
    explicit MessageWidget(QWidget* parent);

    void ClearBox() override;
    void SetBoxFont(std::string_view name, int pointSize) override;
    void SetTextColour(engine::Colour colour) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;
    void Place(int left, int top, int width, int height) override;
    void PrintLine(std::string_view line, int top) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        int top;  // in device pixels
    };
    std::vector<Line> lines_;
    QColor colour_ = Qt::white;
};

}  // namespace orv::shell
