/*
 * Reads the two page addresses from build-time macros, which default to empty, and keeps only
 * well-formed https addresses. It opens them through QDesktopServices, and when there is no
 * address or the open fails it shows a message naming the address.
 */
#include "ui/common/web_pages.h"

#include <QDesktopServices>
#include <QUrl>

#include "shell/titles.h"

#ifndef ORV_PRODUCT_PAGE_URL
#define ORV_PRODUCT_PAGE_URL ""
#endif
#ifndef ORV_QA_PAGE_URL
#define ORV_QA_PAGE_URL ""
#endif

namespace orv::ui {

bool IsHttpsAddress(const std::string& address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size() || address.compare(0, scheme.size(), scheme) != 0) return false;
    for (const unsigned char c : address)
        if (c <= ' ' || c == 0x7F) return false;
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

std::string WebPageAddress(WebPage page) {
    const std::string address = page == WebPage::Product ? ORV_PRODUCT_PAGE_URL : ORV_QA_PAGE_URL;
    return IsHttpsAddress(address) ? address : std::string();
}

bool OpenWebAddress(const std::string& address, settings::MessageBoxHost& messages) {
    if (!address.empty() && QDesktopServices::openUrl(QUrl(QString::fromStdString(address)))) return true;
    messages.Show("The Web Page could not be reached.\n\nURL:  " + address, shell::kProductName,
                  settings::MessageIcon::Information, settings::MessageButtons::Ok);
    return false;
}

bool OpenWebPage(WebPage page, settings::MessageBoxHost& messages) {
    return OpenWebAddress(WebPageAddress(page), messages);
}

}  // namespace orv::ui
