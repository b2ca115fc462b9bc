// Areas between the toolkit's units and the device's pixels. At a device pixel ratio above 1 (a
// scaled desktop) one unit of the toolkit covers several pixels, at a fractional ratio a part of
// one: the frame and the message box keep to device pixels, widgets to units. Each conversion
// rounds outwards, so that the area converted covers every pixel or unit the original touches.
#pragma once

#include <QRect>
#include <cmath>

namespace orv::shell {

template <typename Scale>
QRect ScaledOutwards(const QRect& r, Scale scale) {
    const int left = static_cast<int>(std::floor(scale(r.x())));
    const int top = static_cast<int>(std::floor(scale(r.y())));
    const int right = static_cast<int>(std::ceil(scale(r.x() + r.width())));
    const int bottom = static_cast<int>(std::ceil(scale(r.y() + r.height())));
    return {left, top, right - left, bottom - top};
}

inline QRect ToDevicePixels(const QRect& units, double ratio) {
    return ScaledOutwards(units, [ratio](int v) { return v * ratio; });
}

// Divided, not multiplied by the inverse, so that a whole number of units comes back exactly.
inline QRect ToToolkitUnits(const QRect& pixels, double ratio) {
    return ScaledOutwards(pixels, [ratio](int v) { return v / ratio; });
}

}  // namespace orv::shell
