// The message box of the program window and the full-screen saver: a child widget over the
// animation that shows the user's message in the chosen font and colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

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
    void PrintText(std::string_view text) override;

    QString Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor colour_ = Qt::white;
};

}  // namespace orv::shell
