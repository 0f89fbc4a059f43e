#ifndef VQ_WEBADDRESS_H
#define VQ_WEBADDRESS_H

#include <QStringList>
#include <QUrl>

namespace vq {

// Whether url is an absolute web address: scheme http or https and a host.
// Addresses from settings, INI values and titles reach the desktop only
// when they are; a "file:" or "javascript:" address would start whatever the
// desktop associates with it.
bool isWebAddress(const QUrl &url);

// Whether url may be handed to a browser or the desktop at all: a web
// address, a mail address ("mailto:") or a file on this machine.
bool isOpenableUrl(const QUrl &url);

// Whether a link from a title or web content may go to the desktop: a web
// or mail address, or a file that lies inside one of the folders (the
// title's folders); anything else could start a program.
bool isOpenableLink(const QUrl &url, const QStringList &folders);

// Hands url to the desktop's URL handler when it is a web address; returns
// whether it was handed over and the desktop took it.
bool openWebAddress(const QUrl &url);

// The same for an address that carries a login, the day's request token or
// a password: the desktop gets a local page readable by the user alone that
// sends the browser on to url (util/ForwardingPage.h), so that the secret
// stands on no command line. False when it is no web address, when the page
// could not be written (the reason in error) or when no browser took the
// page (error empty).
bool openWebAddressPrivately(const QUrl &url, QString *error = nullptr);

// A mail address as the desktop gets it: rebuilt from its addresses and
// its "to", "cc", "bcc", "subject" and "body" fields only, each value
// encoded again, without a fragment, so that no spelling of an "attach"
// field or of a parameter inside the address reaches the mail program.
// Empty when no address is left; any other URL as it stands.
QUrl rebuiltMailAddress(const QUrl &url);

// Hands a link of a title or of web content to the desktop when
// isOpenableLink allows it: a local file only through openFileOnDesktop (so
// only a document), a mail address as rebuiltMailAddress gives it, a web
// address as it stands. True when the desktop took it.
bool openLinkOnDesktop(const QUrl &url, const QStringList &folders);

} // namespace vq

#endif
