#ifndef VQ_TMPL2CONFIGXML_H
#define VQ_TMPL2CONFIGXML_H

#include "templates/tmpl2/Tmpl2Option.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

namespace vq {

// The whole "tmpl2_sample.xml" as UTF-8 bytes, as the configurator writes
// it, for callers without the configurator (the wizard). Returns the error
// text, empty on success; on failure the bytes are left as they were.
QString tmpl2ConfigXml(int mode, bool confirm, const QString &questionHtml, const Tmpl2PlaceList &places,
                       const QString &background, const QColor &backgroundColor, const QFont &headingFont,
                       const QColor &headingColor, const QString &heading, const QFont &taskFont,
                       const QColor &taskColor, const QString &task, const QString &crop, const QColor &cropColor,
                       const QString &fontSize, QByteArray &file);

} // namespace vq

#endif
