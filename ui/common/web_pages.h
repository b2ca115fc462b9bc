// The maker's two web pages. Their addresses are build-time settings (CMake cache variables
// ORV_PRODUCT_PAGE_URL and ORV_QA_PAGE_URL); only https addresses count, and with none set the
// windows leave the rows out or the menu item disabled.
#pragma once

#include <string>

#include "settings/message_box.h"

namespace orv::ui {

enum class WebPage { Product, QuestionsAndAnswers };

// The page's address, or "" when none is set or the one set is not an https address.
std::string WebPageAddress(WebPage page);

// Opens the address with the desktop's URL handler. When that fails (no address, no handler, a
// browser that would not start) it tells the user so through `messages`: "The Web Page could not be
// reached.", two line breaks, "URL:  " and the address. False when the page did not open.
bool OpenWebAddress(const std::string& address, settings::MessageBoxHost& messages);
// The same for one of the maker's pages.
bool OpenWebPage(WebPage page, settings::MessageBoxHost& messages);

// True for an address that starts with "https://", has a host and holds no blank or control
// character.
bool IsHttpsAddress(const std::string& address);

}  // namespace orv::ui
