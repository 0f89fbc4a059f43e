#ifndef VQ_WEBADDRESS_H
#define VQ_WEBADDRESS_H

#include <QUrl>

namespace vq {

// Whether url is an absolute web address: scheme http or https and a host.
// Addresses from settings, INI values and titles reach the desktop only
// when they are; a "file:" or "javascript:" address would start whatever the
// desktop associates with it.
bool isWebAddress(const QUrl &url);

// Hands url to the desktop's URL handler when it is a web address; returns
// whether it was handed over and the desktop took it.
bool openWebAddress(const QUrl &url);

} // namespace vq

#endif
