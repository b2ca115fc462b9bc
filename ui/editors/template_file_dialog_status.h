// The file dialog's status picture: a sunken strip on which the template transfer draws its
// progress bar. It keeps what is drawn on it until it is cleared, and shows each step at once,
// because the transfer runs without returning to the event loop.
#pragma once

#include <QFrame>
#include <QImage>

#include "settings/progress_target.h"

namespace orv::ui::editors {

class StatusPicture : public QFrame, public settings::ProgressTarget {
public:
    explicit StatusPicture(QWidget* parent = nullptr);

    // The inside of the frame, in pixels.
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void FillBox(double x1, double y1, double x2, double y2, settings::Long colour) override;

    // Wipes the picture back to its background.
    void Cls();
    // What is drawn, for looking at in tests.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture_;
};

}  // namespace orv::ui::editors
