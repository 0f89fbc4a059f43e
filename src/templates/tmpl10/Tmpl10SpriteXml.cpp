/*
 * Builds the "sprite" text of one path by plain string appending, with no XML writer. The path's
 * picture-carrying point supplies the source, position and size; the flag, the speed and the
 * points follow. Points hang in a chain linked both ways by older and newer, and the start flag
 * decides which way it is walked. Storing the picture is a side effect of building the text.
 */
#include "templates/tmpl10/Tmpl10SpriteXml.h"

#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Point.h"

namespace vq {

namespace {

QString tmpl10SpriteNumber(double value)
{
    // Six significant digits, not six decimals: 123.456789 is written as 123.457.
    return QString::number(value, 'g', 6);
}

QString tmpl10SpritePointLine(const Tmpl10Point *point)
{
    return QStringLiteral("<point x=\"") + tmpl10SpriteNumber(point->pos().x()) + QStringLiteral("\" y=\"")
           + tmpl10SpriteNumber(point->pos().y()) + QStringLiteral("\" />\n");
}

} // namespace

QString tmpl10SpeedName(int speed)
{
    switch (speed) {
    case Tmpl10SpeedSlow:
        return QStringLiteral("slow");
    case Tmpl10SpeedFast:
        return QStringLiteral("fast");
    default:
        return QStringLiteral("normal");
    }
}

QString tmpl10SpriteXml(Tmpl10Path *path, const QString &folderPath, QList<Tmpl10Img *> &stored)
{
    // Values are appended, never put through arg(): a "%2" in a file name stays.
    QString text = QStringLiteral("<sprite");
    Tmpl10Point *carrier = path->picturePoint();
    if (carrier) {
        Tmpl10Img *picture = carrier->picture;
        // Must run before src is read, so that the attribute carries the name that storing leaves
        // there.
        picture->storeSource(folderPath, stored);
        text += QStringLiteral(" src=\"") + picture->src.toHtmlEscaped() + QStringLiteral("\" left=\"")
                + tmpl10SpriteNumber(carrier->pos().x()) + QStringLiteral("\" top=\"")
                + tmpl10SpriteNumber(carrier->pos().y()) + QStringLiteral("\" width=\"")
                + QString::number(picture->pixmap().width()) + QStringLiteral("\" height=\"")
                + QString::number(picture->pixmap().height()) + QLatin1Char('"');
    } else {
        text += QStringLiteral(" src=\"\" left=\"\" top=\"\" width=\"\" height=\"\"");
    }
    if (path->startAll)
        text += QStringLiteral(" startall=\"true\"");
    text += QStringLiteral(" speed=\"") + tmpl10SpeedName(path->speed) + QStringLiteral("\">\n");
    text += QStringLiteral("<path>\n");
    // Travel starts at the head. With points A, B, C added in turn and C as the head, this writes
    // C, B, A; the other branch finds A first and writes A, B, C. A path without points gives an
    // empty path element either way.
    if (path->startAtHead) {
        for (const Tmpl10Point *point = path->head; point; point = point->older)
            text += tmpl10SpritePointLine(point);
    } else {
        const Tmpl10Point *oldest = path->head;
        while (oldest && oldest->older)
            oldest = oldest->older;
        for (const Tmpl10Point *point = oldest; point; point = point->newer)
            text += tmpl10SpritePointLine(point);
    }
    text += QStringLiteral("</path>\n</sprite>\n\n");
    return text;
}

} // namespace vq
