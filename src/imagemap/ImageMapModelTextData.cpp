// The text overlay of a picture read for the image-map model.
#include "imagemap/ImageMapModel.h"

#include "items/SVGItem.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace vq {

// Returns an empty string on success, else the message to show. definition must not be null.
QString ImageMapModel::loadTextData(const QString &path, QByteArray *definition)
{
    definition->clear();
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    // A folder fails the isFile test but exists, so it gets the "cannot open" message and not "not
    // found".
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return QFileInfo::exists(path) && !path.isEmpty()
            ? QObject::tr("Nelze otevřít soubor \"%1\".").arg(shown)
            : QObject::tr("Nenalezen soubor \"%1\".").arg(shown);
    }
    QByteArray bytes;
    const bool whole = readLimitedFile(file, maxTitleTextBytes, &bytes);
    textData = bytes;
    file.close();
    // The size on disk is compared too, so a short read does not pass for the whole page.
    if (!whole || bytes.size() != QFileInfo(path).size())
        return QObject::tr("Nepodařilo se načíst obsah souboru \"%1\".").arg(shown);
    QString error;
    QByteArray page = textData;
    const int result = SVGItem::convertHtmlToSvg(error, *definition, page, false, nullptr, QString(),
                                                 nullptr, nullptr, false);
    if (result == 0)
        return QString();
    // Both results are dropped together, so a page that cannot be converted leaves no text to cut.
    textData.clear();
    definition->clear();
    if (result == -1)
        return QObject::tr("Nepodařilo se zjistit rozměry symbolu \"%1\" definovaného v souboru \"%2\".")
            .arg(error, shown);
    return QObject::tr("Formát dat souboru \"%1\" nebyl rozpoznán, chyba %2.").arg(shown, error);
}

} // namespace vq
