#ifndef VQ_WEBFONTFAMILIES_H
#define VQ_WEBFONTFAMILIES_H

#include <QString>
#include <QStringList>

class QWebSettings;

namespace vq {

// The family names (fontFamilyNames) that a web page draws, found once per
// process by measuring each in a page of its own: the web engine passes
// over a family it cannot find, which a family box must then not offer.
QStringList webDrawnFontFamilies();

// The family a page draws for a computed CSS family list ("'C059', serif"):
// the first named family it draws, a generic family as the settings give
// it, else the settings' standard family.
QString webShownFontFamily(const QString &cssFamilies, const QWebSettings *settings);

} // namespace vq

#endif
