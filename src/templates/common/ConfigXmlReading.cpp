#include "templates/common/ConfigXmlReading.h"

#include <QColor>
#include <QFont>
#include <QXmlStreamReader>

namespace vq {

bool configXmlFindStart(QXmlStreamReader &reader, const QString &name)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == name)
            return true;
    }
    return false;
}

QString configXmlAttr(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

void configXmlReadFont(const QXmlStreamReader &reader, QFont &font)
{
    const int size = configXmlAttr(reader, "size").toInt();
    if (size > 0)
        font.setPointSize(size);
    font.setFamily(configXmlAttr(reader, "font"));
}

void configXmlReadColor(const QXmlStreamReader &reader, QColor &color)
{
    const QColor read(configXmlAttr(reader, "color"));
    if (read.isValid())
        color = read;
}

} // namespace vq
