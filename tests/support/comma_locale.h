// A locale whose decimal separator is the comma, for tests that must show that stored numbers do
// not follow the user's locale. Where the system has no German locale installed, one is compiled
// into a private folder with localedef (Debian package "locales") and found through LOCPATH, so
// that such tests run on every machine the tests run on.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "tests/support/temp_folder.h"

namespace orv::test {

class CommaLocale {
public:
    static constexpr const char* kName = "de_DE.UTF-8";

    // Switches the process to the comma locale; active() says whether that worked.
    CommaLocale() {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        previous_ = previous ? previous : "C";
        if (std::setlocale(LC_ALL, kName)) {
            active_ = true;
            return;
        }
        const std::string target = (folder_ / kName).string();
        const std::string command = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        const char* locpath = std::getenv("LOCPATH");
        previousLocpath_ = locpath ? locpath : "";
        hadLocpath_ = locpath != nullptr;
        ::setenv("LOCPATH", folder_.path().c_str(), 1);
        active_ = std::setlocale(LC_ALL, kName) != nullptr;
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    ~CommaLocale() {
        std::setlocale(LC_ALL, previous_.c_str());
        if (hadLocpath_) {
            ::setenv("LOCPATH", previousLocpath_.c_str(), 1);
        } else {
            ::unsetenv("LOCPATH");
        }
    }

    bool active() const { return active_ && *std::localeconv()->decimal_point == ','; }

private:
    TempFolder folder_;
    std::string previous_;
    std::string previousLocpath_;
    bool hadLocpath_ = false;
    bool active_ = false;
};

}  // namespace orv::test
