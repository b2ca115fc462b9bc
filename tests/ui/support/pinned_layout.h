// Where every control of a window lands, pinned: each control's rectangle inside its parent, in
// pixels at 15 twips per pixel and in the fonts of a fresh desktop, must be as stored in
// pinned_layout.txt beside the test. Work on how a window is laid out (its layout table, the
// placement, the room given to captions) must leave every control on its pixel; a change that
// moves one fails here, naming the control.
//
// To pin new places on purpose (a deliberate change of a window's design), rewrite the file and
// review its diff:
//   ORV_REPIN_LAYOUT=1 ./build/tests/ui/<program> --gtest_filter='PinnedLayout.*'
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "shell/forms/form.h"

namespace orv::ui::testing {

class PinnedLayout {
public:
    explicit PinnedLayout(std::string file) : file_(std::move(file)) {
        const char* value = std::getenv("ORV_REPIN_LAYOUT");
        repinning_ = value != nullptr && *value != '\0' && *value != '0';
        std::ifstream in(file_);
        std::string line;
        while (std::getline(in, line)) {
            const auto place = line.find('\t');
            if (place != std::string::npos) pinned_[line.substr(0, place)] = line.substr(place + 1);
        }
    }
    PinnedLayout(const PinnedLayout&) = delete;
    PinnedLayout& operator=(const PinnedLayout&) = delete;

    // Writes the file when repinning: the windows checked, in the order checked.
    ~PinnedLayout() {
        if (!repinning_) return;
        std::ofstream out(file_);
        out << seen_.str();
    }

    // Checks every widget control of `form` (menus have no place) under the window's name `window`;
    // a control pinned under that window that the form no longer has fails as well.
    void Check(std::string_view window, const shell::forms::Form& form) {
        int controls = 0;
        for (const shell::forms::Control& control : form.controls()) {
            const QWidget* widget = control.widget();
            if (!widget) continue;
            const QRect r = widget->geometry();
            std::ostringstream key, place;
            key << window << ' ' << control.name;
            if (control.index >= 0) key << '(' << control.index << ')';
            place << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height();
            seen_ << key.str() << '\t' << place.str() << '\n';
            ++controls;
            if (repinning_) continue;
            const auto it = pinned_.find(key.str());
            if (it == pinned_.end())
                ADD_FAILURE() << key.str() << " is not pinned (at " << place.str() << ")";
            else
                EXPECT_EQ(place.str(), it->second) << key.str() << " moved";
        }
        if (repinning_) return;
        int pinned = 0;
        const std::string prefix = std::string(window) + ' ';
        for (const auto& [key, place] : pinned_) pinned += key.starts_with(prefix);
        EXPECT_EQ(controls, pinned) << window << ": controls added or gone";
    }

private:
    std::string file_;
    bool repinning_ = false;
    std::map<std::string, std::string> pinned_;
    std::ostringstream seen_;
};

}  // namespace orv::ui::testing
