#include "templates/ExerciseConfigFile.h"

#include <QFile>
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
        xml += QStringLiteral("<game version=\"1\">\n"
                              "<header-widget margin-bottom=\"0\">\n"
                              "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" "
                              "font=\"Arial\" font-size=\"64\" color=\"#000000\">")
               + headerText
               + QStringLiteral("</header>\n"
                                "  <todo sound=\"\" sound-width=\"48\" sound-height=\"48\" "
                                "font=\"Arial\" font-size=\"48\" color=\"#000000\">")
               + taskText + QStringLiteral("</todo>\n</header-widget>\n\n</game>\n");
        break;
    }
    return xml;
}

bool ExerciseConfigFile::write(QString *error) const
{
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly) || file.write(toXml().toUtf8()) < 0 || !file.commit()) {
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
