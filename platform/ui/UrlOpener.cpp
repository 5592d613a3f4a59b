/*
 * Sends addresses through one replaceable function shared by the whole program, at first the
 * desktop's.
 */
#include "platform/ui/UrlOpener.h"

#include <QDesktopServices>

namespace ui {

namespace {

bool desktopOpen(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

UrlOpener& current()
{
    static UrlOpener opener = desktopOpen;
    return opener;
}

} // namespace

UrlOpener setUrlOpener(UrlOpener opener)
{
    UrlOpener previous = std::move(current());
    current() = opener ? std::move(opener) : UrlOpener(desktopOpen);
    return previous;
}

bool openUrl(const QUrl& url)
{
    // An invalid address gives false without reaching the opener.
    return url.isValid() && current()(url);
}

} // namespace ui
