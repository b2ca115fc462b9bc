// How much a preview has drawn: the pixels of its picture box that are not black.
#pragma once

#include <algorithm>

#include "shell/framebuffer_view.h"

namespace orv::ui::testing {

inline int LitPixels(const shell::FramebufferView& view) {
    const auto pixels = view.Surface().Pixels();
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](engine::Colour c) { return c != 0; }));
}

}  // namespace orv::ui::testing
