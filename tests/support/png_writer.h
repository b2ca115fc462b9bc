// Writes pictures of the engine's output for people to look at: a framebuffer of 32-bit colours
// (red + 256 * green + 65536 * blue) as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/framebuffer.h"

namespace orv::test_support {

// Writes width x height pixels, row by row from the top, to `path`. Returns false, leaving no
// complete file, when the size does not match the pixels or the file cannot be written.
bool WritePng(const std::string& path, std::int32_t width, std::int32_t height,
              std::span<const engine::Colour> pixels);

inline bool WritePng(const std::string& path, const engine::Framebuffer& frame) {
    return WritePng(path, frame.Width(), frame.Height(), frame.Pixels());
}

}  // namespace orv::test_support
