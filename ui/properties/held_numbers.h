// The numbers the universe page's boxes stand for while they show them shortened, rounded or, when
// a number is longer than its box, clamped: a value the user leaves alone is saved as it was read.
// Kept without widgets; the window passes each box's text in.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace orv::ui::properties {

class HeldNumbers {
public:
    // Box `box` shows `shown` for the number `value` (a decimal text).
    void Hold(int box, std::string shown, std::string value);
    // The box stands for its text from now on: the user typed in it, or code gave it a new text.
    void Release(int box);
    // The number the box stands for while it still shows `text`, or nothing once its text changed.
    std::optional<std::string> Value(int box, const std::string& text) const;
    // Leaving a box brings its number into lo..hi: a held number outside them is let go, so that
    // the box stands for the clamped text it shows. One inside them stays whole.
    void Clamped(int box, double lo, double hi);

private:
    std::map<int, std::pair<std::string, std::string>> held_;
};

}  // namespace orv::ui::properties
