// The fonts of a fresh Debian desktop (fonts-dejavu-core alone: DejaVu Sans, Serif and Sans Mono,
// no condensed faces), for tests of how windows look where none of their preferred faces is
// installed. Fontconfig reads its configuration once, when the application starts: use it before
// anything creates the QApplication. Every test case runs in its own process under CTest; where
// the application of an earlier case in the same process already read the fonts (a whole test
// program run at once), Use() refuses, and the case skips with why().
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace orv::ui::testing {

class FreshDesktopFonts {
public:
    // False when this machine has no DejaVu fonts to offer, or when this process has read its fonts
    // already; why() says which.
    bool Use() {
        namespace fs = std::filesystem;
        if (QCoreApplication::instance()) {
            why_ = "the fonts were read by an earlier case of this process; run this case alone";
            return false;
        }
        const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
        const fs::path faces = folder_ / "faces";
        fs::create_directories(faces);
        for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf",
                                 "DejaVuSerif-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"}) {
            if (!fs::exists(dejavu / face)) {
                why_ = "no DejaVu fonts on this machine";
                return false;
            }
            fs::create_symlink(dejavu / face, faces / face);
        }
        const fs::path config = folder_ / "fonts.conf";
        std::ofstream(config)
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
               "<fontconfig>\n  <dir>"
            << faces.string() << "</dir>\n  <cachedir>" << (folder_ / "cache").string()
            << "</cachedir>\n  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
               "</fontconfig>\n";
        return ::setenv("FONTCONFIG_FILE", config.c_str(), 1) == 0;
    }

    const std::string& why() const { return why_; }

private:
    test::TempFolder folder_;
    std::string why_;
};

}  // namespace orv::ui::testing
