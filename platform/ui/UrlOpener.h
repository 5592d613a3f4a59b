#pragma once
// Opens an address with the desktop's own program (a web page in the default browser, a file in
// its viewer). Tests replace the opener, so no test ever starts a browser.
#include <QUrl>

#include <functional>

namespace ui {

using UrlOpener = std::function<bool(const QUrl& url)>;

// Installs `opener` (an empty one puts the desktop's back) and returns the one it replaces.
UrlOpener setUrlOpener(UrlOpener opener);

// Hands the address to the installed opener; false when it could not be opened.
bool openUrl(const QUrl& url);

} // namespace ui
