// A picture on which a long operation draws its progress bar (settings::ProgressTarget). It keeps
// what is drawn on it until it is cleared, and shows each step at once, because the operations
// that draw on it run without returning to the event loop.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>

#include "settings/progress_target.h"

namespace orv::shell::forms {

class StatusPicture : public QFrame, public settings::ProgressTarget {
public:
    // Sunken: a sunken strip with the window's background; otherwise a plain one of that colour.
    enum class Look { Sunken, Plain };
    explicit StatusPicture(QWidget* parent = nullptr, Look look = Look::Sunken, QColor background = {});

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
    QColor background_;
    QImage picture_;
};

}  // namespace orv::shell::forms
