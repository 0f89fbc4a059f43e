#include "util/XmlNesting.h"

#include "util/TitleLimits.h"

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

namespace vq {

namespace {

// The stream reader keeps its open elements in a list of its own, so this
// pass takes no stack however deep the document goes.
bool xmlNestingScan(QXmlStreamReader &reader)
{
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > maxXmlNesting)
                return false;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return true;
}

} // namespace

bool readTitleXmlFile(const QString &path, QByteArray *bytes)
{
    if (readTitleFile(path, bytes) && xmlNestingWithinLimit(*bytes))
        return true;
    bytes->clear();
    return false;
}

bool xmlNestingWithinLimit(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    return xmlNestingScan(reader);
}

bool xmlNestingWithinLimit(QIODevice &device)
{
    if (!device.isOpen() || device.isSequential())
        return false;
    const qint64 start = device.pos();
    bool within = false;
    {
        QXmlStreamReader reader(&device);
        within = xmlNestingScan(reader);
    }
    return device.seek(start) && within;
}

} // namespace vq
