// The maker's two web pages. Their addresses are build-time settings (CMake cache variables
// ORV_PRODUCT_PAGE_URL and ORV_QA_PAGE_URL); only https addresses count, and with none set the
// windows show the items disabled or as plain text.
#pragma once

#include <string>

namespace orv::ui {

enum class WebPage { Product, QuestionsAndAnswers };

// The page's address, or "" when none is set or the one set is not an https address.
std::string WebPageAddress(WebPage page);

// Opens the page with the desktop's URL handler. False when it has no address or did not open.
bool OpenWebPage(WebPage page);

// True for an address that starts with "https://", has a host and holds no blank or control
// character.
bool IsHttpsAddress(const std::string& address);

}  // namespace orv::ui
