#include "tests/support/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace orv::test_support {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; the jump target lives in the one function that drives it and
// holds nothing that needs a destructor between setjmp and the jump.
bool WriteRows(std::FILE* file, std::int32_t width, std::int32_t height, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, std::int32_t width, std::int32_t height,
              std::span<const engine::Colour> pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;

    // The colour layout keeps red in the lowest byte: three bytes per pixel in R, G, B order.
    const auto w = static_cast<std::size_t>(width);
    std::vector<png_byte> rgb(pixels.size() * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        rgb[i * 3] = static_cast<png_byte>(engine::RedOf(pixels[i]));
        rgb[i * 3 + 1] = static_cast<png_byte>(engine::GreenOf(pixels[i]));
        rgb[i * 3 + 2] = static_cast<png_byte>(engine::BlueOf(pixels[i]));
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = rgb.data() + y * w * 3;

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = WriteRows(file.get(), width, height, rows);
    if (std::fclose(file.release()) != 0 || !written) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace orv::test_support
