#include "ui/dialogs/about_credits.h"

namespace orv::ui::dialogs {

std::vector<std::string> AboutCreditLines() {
    return {
        "Programming",
        " The Orrivane developers",
        "Algorithms",
        " Fractal shapes by iterated",
        " function systems",
        " Fractals Everywhere",
        " Michael F. Barnsley",
        " Camera paths along B-splines",
        " A Practical Guide to Splines",
        " Carl de Boor",
        " Gravity between galaxies",
        " Classical Mechanics",
        " Herbert Goldstein",
        " Perspective projection and colour",
        " Computer Graphics:",
        " Principles and Practice",
        " Foley, van Dam, Feiner, Hughes",
        " Crystal lattices of molecules",
        " Introduction to Solid State Physics",
        " Charles Kittel",
        "Built with",
        " Qt",
        " SQLite",
        " xcb",
        "Tested with",
        " GoogleTest",
        " Google Benchmark",
        "Motto",
        " Every star a single pixel.",
        " ",
        CopyrightLine(),
    };
}

std::string CopyrightLine() {
    return "Copyright (C) Glimmerfold";
}

std::string CopyrightNotice() {
    return CopyrightLine() + "\nProvided 'as is', without warranty of any kind.";
}

}  // namespace orv::ui::dialogs
