// The texts of the About window that are the product's own: the credit lines its credits button
// hands the credits window, the copyright notice and the motto.
#pragma once

#include <string>
#include <vector>

namespace orv::ui::dialogs {

// The credit lines, in the order the credits window shows them. A line starting with a blank is
// an entry, any other line a heading. Only what the product can truly credit is listed: its
// developers as a team, the published references of the algorithms it draws with, the libraries
// it is built and tested with, and its motto. Roles without a name to credit are left out.
std::vector<std::string> AboutCreditLines();

// The product's copyright line: the last credit line, the first line of the About window's notice
// and the reference text that sets the width of the credits window's frame.
std::string CopyrightLine();

// The About window's copyright notice, two lines.
std::string CopyrightNotice();

}  // namespace orv::ui::dialogs
