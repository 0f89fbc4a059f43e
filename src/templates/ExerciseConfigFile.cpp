#include "templates/ExerciseConfigFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace vq {

ExerciseConfigFile::ExerciseConfigFile(const QDir &folder_, const QString &fileName, Layout layout)
    : folder(folder_), name(fileName), kind(layout)
{
}

QString ExerciseConfigFile::path() const
{
    return folder.path() + QLatin1Char('/') + name;
}

QString ExerciseConfigFile::toXml() const
{
    const QString headerText = header.toHtmlEscaped();
    const QString taskText = task.toHtmlEscaped();
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    switch (kind) {
    case Workspace:
    case WorkspaceTaskOnly:
        xml += QStringLiteral("<template>\n"
                              "<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" "
                              "background=\"\" color=\"#ffffff\">\n\n");
        if (kind == Workspace)
            xml += QStringLiteral("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" "
                                  "font=\"Arial\" size=\"24\" color=\"#000000\">")
                   + headerText + QStringLiteral("</header>\n\n");
        xml += QStringLiteral("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" "
                              "color=\"#000000\" font=\"Arial\" size=\"18\" background=\"#ffffff\">")
               + taskText + QStringLiteral("</todo>\n\n"
                                           "</workspace>\n"
                                           "</template>\n");
        break;
    case GameHeaderAndTask:
        xml += QStringLiteral("<game version=\"4\" font=\"Arial\" axis_font_size=\"12\">\n\n<header>") + headerText
               + QStringLiteral("</header>\n\n<todo>") + taskText
               + QStringLiteral("</todo>\n\n</game>\n");
        break;
    case GameHeaderBlock:
        xml += QStringLiteral("<game version=\"1\">\n");
        if (!headerBlock.isEmpty())
            xml += headerBlock;
        else
            xml += QStringLiteral("<header-widget margin-bottom=\"0\">\n"
                                  "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" "
                                  "font=\"Arial\" font-size=\"64\" color=\"#000000\">")
                   + headerText
                   + QStringLiteral("</header>\n"
                                    "  <todo sound=\"\" sound-width=\"48\" sound-height=\"48\" "
                                    "font=\"Arial\" font-size=\"48\" color=\"#000000\">")
                   + taskText + QStringLiteral("</todo>\n</header-widget>\n\n");
        xml += QStringLiteral("</game>\n");
        break;
    }
    return xml;
}

QString ExerciseConfigFile::replaceHeaderBlock(const QString &text, const QString &block, QString *error)
{
    // Offsets of the reader count characters of the text it was given.
    QXmlStreamReader reader(text);
    qint64 rootTagEnd = -1;
    qint64 blockStart = -1;
    qint64 blockEnd = -1;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 1 && reader.name() == QLatin1String("game"))
                rootTagEnd = reader.characterOffset();
            else if (depth == 2 && blockStart < 0 && reader.name() == QLatin1String("header-widget"))
                // The offset may already count the next character after a
                // text token; the start tag ends exactly at the offset.
                blockStart = text.lastIndexOf(QLatin1String("<header-widget"),
                                              int(reader.characterOffset()) - 1);
        } else if (reader.isEndElement()) {
            if (depth == 2 && blockStart >= 0 && blockEnd < 0
                && reader.name() == QLatin1String("header-widget"))
                blockEnd = reader.characterOffset();
            --depth;
        }
    }
    if (reader.hasError() || rootTagEnd < 0) {
        if (error)
            *error = reader.hasError() ? reader.errorString()
                                       : QStringLiteral("no root element game");
        return QString();
    }
    QString element = block;
    while (element.endsWith(QLatin1Char('\n')))
        element.chop(1);
    QString result = text;
    if (blockStart >= 0 && blockEnd > blockStart)
        result.replace(int(blockStart), int(blockEnd - blockStart), element);
    else
        result.insert(int(rootTagEnd), QLatin1Char('\n') + element + QLatin1Char('\n'));
    return result;
}

bool ExerciseConfigFile::write(QString *error) const
{
    QString xml = toXml();
    if (kind == GameHeaderBlock && QFileInfo::exists(path())) {
        QFile existing(path());
        if (!existing.open(QIODevice::ReadOnly)) {
            if (error)
                *error = existing.errorString();
            return false;
        }
        const QString block = headerBlock.isEmpty()
                                  ? xml.mid(xml.indexOf(QLatin1String("<header-widget")))
                                        .section(QLatin1String("</header-widget>"), 0, 0)
                                        + QLatin1String("</header-widget>")
                                  : headerBlock;
        xml = replaceHeaderBlock(QString::fromUtf8(existing.readAll()), block, error);
        if (xml.isEmpty())
            return false;
    }
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool ExerciseConfigFile::read()
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    QString readHeader;
    QString readTask;
    bool haveHeader = false;
    bool haveTask = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!haveHeader && reader.name() == QLatin1String("header")) {
            readHeader = reader.readElementText();
            haveHeader = true;
        } else if (!haveTask && reader.name() == QLatin1String("todo")) {
            readTask = reader.readElementText();
            haveTask = true;
        }
    }
    if (reader.hasError())
        return false;
    if (haveHeader)
        header = readHeader;
    if (haveTask)
        task = readTask;
    return true;
}

} // namespace vq
