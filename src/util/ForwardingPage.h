#ifndef VQ_FORWARDINGPAGE_H
#define VQ_FORWARDINGPAGE_H

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vq {

// A web address that carries a secret (a login with the day's request token)
// never goes to the desktop as an argument: every local user can read a
// program's arguments for as long as it runs, and a browser runs for hours.
// The desktop gets a local page instead, readable by the user alone, that
// sends the browser on to the address: the same GET the address would make.

// The page for address: a script that replaces the page by the address, for
// a browser without scripts a refresh to it, and a link as the last resort.
// The address is written as its encoded form, escaped for each place.
QByteArray forwardingPageHtml(const QUrl &address);

// Writes the page for address into a new folder of its own (mode 0700, the
// page 0600) in the user's runtime folder, or in the temporary folder when
// there is none; returns the page's path, or an empty text with the reason in
// error. The page goes by itself after forwardingPageLifetimeMs, and pages
// that an ended run left behind go when the next one is written.
QString writeForwardingPage(const QUrl &address, QString *error);

// Removes a page that writeForwardingPage wrote, and its folder, at once
// (when no browser took it); any other path is left alone.
void removeForwardingPage(const QString &pagePath);

// How long a page is kept for the browser to read it.
int forwardingPageLifetimeMs();

} // namespace vq

#endif
