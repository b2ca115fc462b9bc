/*
 * Works out the page's colour pictures from box texts: weight swatches, the hue-start swatch and
 * an 80-stripe hue range bar. Each text is read as a number and rounded or clamped before it
 * becomes a colour. The bar's colours come from the engine's hue ramp, and DrawHueRangeBar only
 * paints those colours into a QImage.
 */
#include "ui/properties/hue_bars.h"

#include <QImage>
#include <QPainter>

#include "engine/colour_tables.h"
#include "settings/number_reader.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"
#include "shell/forms/form_helpers.h"

namespace orv::ui::properties {

settings::Long PixHueSwatchColour(int index, std::string_view text) {
    // The text is rounded to 16 bits, clamped to 0..100 and scaled to a byte. For example, "50"
    // gives 127.5, which rounds to 128.
    const auto c = settings::ClampInt(settings::Nearest16(settings::ReadFieldNumber(text)), 0, 100);
    const auto k = static_cast<settings::Long>(settings::NearestValue(c * 2.55));
    // Indexes 0 to 2 light a single channel. Any other index, the grey base included, gives an
    // equal grey.
    switch (index) {
        case 0:
            return settings::ComposeColor(k, 0, 0);
        case 1:
            return settings::ComposeColor(0, k, 0);
        case 2:
            return settings::ComposeColor(0, 0, k);
        default:
            return settings::ComposeColor(k, k, k);
    }
}

settings::Long HueStartSwatchColour(std::string_view text) {
    const auto hue = settings::NearestSat<settings::Long>(settings::ReadFieldNumber(text));
    // A hue beyond 16 bits lies far past 360 and shows black, as every hue from 360 on does.
    if (hue >= 360) return 0;
    return settings::HueToRgb(static_cast<settings::Integer>(hue), 55, 100, 100, 100);
}

std::array<settings::Long, kHueBarStripes> HueRangeBarColours(std::string_view startText,
                                                              std::string_view endText) {
    // The ramp is value-initialised. When either hue fails to convert, BuildHueRamp is skipped and
    // every stripe copies a zero.
    engine::HueRamp ramp{};
    const auto start = settings::TryNearest<settings::Integer>(settings::ReadFieldNumber(startText));
    const auto end = settings::TryNearest<settings::Integer>(settings::ReadFieldNumber(endText));
    if (start && end) engine::BuildHueRamp(ramp, *start, *end);
    std::array<settings::Long, kHueBarStripes> colours{};
    // Each ramp entry is converted to Long, one per stripe, in order.
    for (int i = 0; i < kHueBarStripes; ++i)
        colours[static_cast<std::size_t>(i)] = static_cast<settings::Long>(ramp[static_cast<std::size_t>(i)]);
    return colours;
}

void DrawHueRangeBar(std::string_view startText, std::string_view endText, QImage& image) {
    const auto colours = HueRangeBarColours(startText, endText);
    QPainter painter(&image);
    const double w = image.width();
    const double h = image.height();
    // QRectF takes fractional edges, so the stripes tile the image exactly. For example, at width
    // 200 each stripe is 2.5 px wide, and stripe 3 spans 7.5 to 10.
    for (int i = 0; i < kHueBarStripes; ++i)
        painter.fillRect(QRectF(i * w / kHueBarStripes, 0, w / kHueBarStripes, h),
                         shell::forms::ToQColor(colours[static_cast<std::size_t>(i)]));
}

}  // namespace orv::ui::properties
