#include "engine/framebuffer.h"

#include <algorithm>
#include <cstring>

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

std::int32_t TilesFor(std::int32_t pixels) {
    return (pixels + Framebuffer::kTileSize - 1) >> Framebuffer::kTileShift;
}

}  // namespace

void Framebuffer::Resize(std::int32_t width, std::int32_t height) {
    width_ = std::max<std::int32_t>(width, 0);
    height_ = std::max<std::int32_t>(height, 0);
    count_ = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    Colour* const provided = memory_ != nullptr ? memory_->Provide(count_) : nullptr;
    if (provided != nullptr) {
        if (!memory_->ProvidesBlack()) std::fill_n(provided, count_, Colour{0});
        UseProvidedMemory(provided);
    } else {
        ownPixels_.assign(count_, 0);
        pixels_ = ownPixels_.data();
    }
    if (tracking_) MarkAllChanged();
}

void Framebuffer::SetPixelMemory(PixelMemory* memory) {
    if (memory == memory_) return;
    const bool inOwnMemory = memory_ == nullptr || pixels_ == ownPixels_.data();
    if (!inOwnMemory) UseOwnMemory(Pixels());  // before the old memory is asked for anything again
    memory_ = memory;
    if (memory_ == nullptr) return;
    if (Colour* const provided = memory_->Provide(count_)) {
        std::copy_n(pixels_, count_, provided);
        UseProvidedMemory(provided);
    }
}

void Framebuffer::UseProvidedMemory(Colour* provided) {
    pixels_ = provided;
    std::vector<Colour>().swap(ownPixels_);
}

void Framebuffer::UseOwnMemory(std::span<const Colour> keep) {
    ownPixels_.assign(keep.begin(), keep.end());
    pixels_ = ownPixels_.data();
}

void Framebuffer::Clear() {
    std::fill_n(pixels_, count_, Colour{0});
    if (tracking_) MarkAllChanged();
}

Colour Framebuffer::Pixel(std::int32_t x, std::int32_t y) const {
    return Inside(x, y, width_, height_) ? pixels_[Offset(x, y, width_)] : Colour{0};
}

void Framebuffer::SetScreenMode(bool on) {
    tracking_ = on;
    if (on) {
        MarkAllChanged();
    } else {
        tiles_.clear();
        tilesAcross_ = 0;
    }
}

void Framebuffer::MarkAllChanged() {
    tilesAcross_ = TilesFor(width_);
    tiles_.assign(static_cast<std::size_t>(tilesAcross_) * static_cast<std::size_t>(TilesFor(height_)), 1);
}

void Framebuffer::TakeChanges(std::vector<PixelRect>& areas) {
    areas.clear();
    if (tiles_.empty()) return;
    const std::int32_t rows = TilesFor(height_);
    for (std::int32_t row = 0; row < rows; ++row) {
        std::uint8_t* const tile = tiles_.data() + static_cast<std::size_t>(row) * tilesAcross_;
        const std::int32_t top = row << kTileShift;
        const std::int32_t height = std::min(kTileSize, height_ - top);
        for (std::int32_t first = 0; first < tilesAcross_;) {
            // Most tiles are unchanged: eight of them are passed over at once.
            if (first + 8 <= tilesAcross_) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, tile + first, sizeof eight);
                if (eight == 0) {
                    first += 8;
                    continue;
                }
            }
            if (tile[first] == 0) {
                ++first;
                continue;
            }
            std::int32_t end = first;
            while (end < tilesAcross_ && tile[end] != 0) tile[end++] = 0;
            const std::int32_t left = first << kTileShift;
            areas.push_back({left, top, std::min(end << kTileShift, width_) - left, height});
            first = end;
        }
    }
}

}  // namespace orv::engine
