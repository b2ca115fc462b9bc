/*
 * Clamps the credits window's inputs, moves its stars, builds the credit lines and works out the
 * text's rise and the window layout. The stars live in parallel arrays: X and Y hold a star's
 * place at depth 1, Z its depth, and PX and PY its projected point. Resize must size the arrays
 * before Birth, Advance or DotWidth index them by position.
 */
#include "ui/dialogs/credits_starfield.h"

#include <string_view>

#include "settings/number_text.h"
#include "settings/numeric.h"
#include "settings/text.h"
#include "settings/value_helpers.h"
#include "shell/titles.h"

namespace orv::ui::dialogs {
namespace {

bool OnField(Single p) {
    // The field is the square from -1 to 1, with both ends included.
    return p >= -1.0f && p <= 1.0f;
}

}  // namespace

StarfieldInputs ClampStarfieldInputs(const StarfieldInputs& inputs) {
    return {settings::ClampInt(inputs.starCount, 10, 200),
            settings::ClampSingle(inputs.starSpeed, 0.0025f, 0.25f),
            settings::ClampSingle(inputs.scrollStep, 0.5f, 10.0f)};
}

void Starfield::Resize(int stars) {
    // All five arrays get the same length, filled with zeros; size() reads Z.
    for (std::vector<Single>* array : {&X, &Y, &Z, &PX, &PY})
        array->assign(static_cast<std::size_t>(stars), 0);
}

void Starfield::Birth(int i, engine::RandomSource& random) {
    const auto s = static_cast<std::size_t>(i);
    // Maps a random value v to 2v - 1: 0.25 gives -0.5.
    X[s] = 2 * random.Next() - 1;
    Y[s] = 2 * random.Next() - 1;
    Z[s] = 1;
    PX[s] = X[s];
    PY[s] = Y[s];
}

void Starfield::Advance(int i, Single speed, engine::RandomSource& random) {
    const auto s = static_cast<std::size_t>(i);
    Z[s] -= speed;
    // A depth of 0 or below is reborn before anything divides by it.
    if (Z[s] < 0.02f) {
        Birth(i, random);
        return;
    }
    // Projection: X = 0.3 at Z = 0.5 plots at 0.6, but at Z = 0.25 it plots at 1.2, off the field.
    PX[s] = X[s] / Z[s];
    PY[s] = Y[s] / Z[s];
    // The star is reborn in the same frame, so after Advance its plotted point is always on the
    // field.
    if (!OnField(PX[s]) || !OnField(PY[s])) Birth(i, random);
}

int Starfield::DotWidth(int i) const {
    // Depth 1 gives a 1-pixel dot, and depth 0.1 a 10-pixel one.
    return static_cast<int>(1.0f / Z[static_cast<std::size_t>(i)]);
}

std::vector<CreditLine> CreditLines(const std::vector<std::string>& lines, Integer twipsPerPixelX) {
    std::vector<CreditLine> out{
        {std::string(shell::kProductName), twipsPerPixelX == 12 ? 20 : 18},
        {"", 8},
        // The maker's name: one word, whole on one line.
        {"Lumentarc", 14},
        {"", 8},
        {"Version " + std::string(shell::kVersionText), 12},
    };
    for (const std::string& line : lines) {
        const std::string_view trimmed = settings::TrimBlanks(line);
        // The test reads the untrimmed line. An empty line takes the heading branch and adds an
        // empty 8-point line and an empty 10-point line.
        if (!line.empty() && line.front() == ' ') {
            out.push_back({"     " + std::string(settings::FirstCharacters(trimmed, 40)), 8});
        } else {
            out.push_back({"", 8});
            out.push_back({std::string(settings::FirstCharacters(trimmed, 30)), 10});
        }
    }
    return out;
}

double NextCreditsTop(double top, double height, double frameHeight, double step) {
    // A strict test: with a height of 40, a top of -40 still steps, and a top of -50 goes back to
    // frameHeight - 10.
    return -height > top ? frameHeight - 10 : top - step;
}

std::optional<CreditsLayout> LayoutCredits(QSize window, int frameWidth, QSize dismissButton) {
    const int W = window.width(), H = window.height();
    if (W < 240 || H < 160) return std::nullopt;
    CreditsLayout layout;
    layout.field = QRect(0, 0, W, H);
    // The frame is centred across and keeps a 45-pixel margin at the top and bottom. With W = 640
    // and a frame width of 400, x is 120; with H = 480 the frame is 390 high.
    layout.frame = QRect(settings::Nearest32((W - frameWidth) / 2.0), 45, frameWidth, H - 90);
    // The button is centred across, with its top 1.25 button heights above the bottom: H = 480 and
    // a button 24 high give 450.
    layout.dismiss = QRect(QPoint(settings::Nearest32((W - dismissButton.width()) / 2.0),
                                  settings::Nearest32(H - 1.25 * dismissButton.height())),
                           dismissButton);
    return layout;
}

}  // namespace orv::ui::dialogs
