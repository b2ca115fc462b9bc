#include "engine/framebuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

std::int32_t TilesFor(std::int32_t pixels) {
    return (pixels + Framebuffer::kTileSize - 1) >> Framebuffer::kTileShift;
}

std::uint64_t LoadEight(const std::uint8_t* tiles) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, tiles, sizeof eight);
    return eight;
}

// Which of eight tiles, loaded as one word, is the first changed one (the word is not 0).
std::size_t FirstChangedOfEight(std::uint64_t eight) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(eight)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(eight)) / 8;
    }
}

}  // namespace

void Framebuffer::Resize(std::int32_t width, std::int32_t height) {
    // A black frame whose changes were all taken was shown black: the new size changes nothing
    // shown, as a host shows a window's new areas from the frame anyway.
    const bool shownBlack =
        black_ && std::all_of(tiles_.begin(), tiles_.end(), [](std::uint8_t t) { return t == 0; });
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
    black_ = true;
    if (tracking_) MarkAllChanged(!shownBlack);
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
    // Nothing drawn since the frame was last black: what it changed then is shown or still to be.
    if (black_) return;
    std::fill_n(pixels_, count_, Colour{0});
    black_ = true;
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

void Framebuffer::MarkAllChanged(bool changed) {
    tilesAcross_ = TilesFor(width_);
    tiles_.assign(static_cast<std::size_t>(tilesAcross_) * static_cast<std::size_t>(TilesFor(height_)),
                  changed ? (1u << kBandsPerTile) - 1 : 0);
}

void Framebuffer::TakeChanges(std::vector<PixelRect>& areas) {
    areas.clear();
    if (tiles_.empty()) return;
    const std::int32_t rows = TilesFor(height_);
    const auto across = static_cast<std::size_t>(tilesAcross_);
    const std::size_t whole = across & ~std::size_t{7};  // the tiles of the row's whole eights
    for (std::int32_t row = 0; row < rows; ++row) {
        std::uint8_t* const tile = tiles_.data() + static_cast<std::size_t>(row) * across;
        // Most rows hold few changed tiles and many none: one look at all of a row's tiles at once
        // passes over an unchanged row, and tells which of its bands changed.
        std::uint64_t any = 0;
        for (std::size_t t = 0; t < whole; t += 8) any |= LoadEight(tile + t);
        for (std::size_t t = whole; t < across; ++t) any |= tile[t];
        if (any == 0) continue;
        for (int band = 0; band < kBandsPerTile; ++band) {
            const std::uint8_t bit = static_cast<std::uint8_t>(1u << band);
            const std::uint64_t inBand = std::uint64_t{0x0101010101010101} * bit;  // the bit in every byte
            if ((any & inBand) == 0) continue;
            const std::int32_t top = (row << kTileShift) + band * kBandHeight;
            if (top >= height_) break;
            const std::int32_t height = std::min(kBandHeight, height_ - top);
            for (std::size_t first = 0; first < across;) {
                if (first + 8 <= across) {
                    const std::uint64_t eight = LoadEight(tile + first) & inBand;
                    if (eight == 0) {
                        first += 8;
                        continue;
                    }
                    first += FirstChangedOfEight(eight);
                } else if ((tile[first] & bit) == 0) {
                    ++first;
                    continue;
                }
                std::size_t end = first;
                while (end < across && (tile[end] & bit) != 0) ++end;
                const auto left = static_cast<std::int32_t>(first << kTileShift);
                areas.push_back({left, top,
                                 std::min(static_cast<std::int32_t>(end << kTileShift), width_) - left,
                                 height});
                first = end;
            }
        }
        std::fill_n(tile, across, std::uint8_t{0});
    }
}

}  // namespace orv::engine
