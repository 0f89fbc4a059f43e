/*
 * Turns the regions of an exercise map into what the upload server is sent: a text for each half
 * of the spread, and a multipart form holding a page picture. collectImageMapUploadSides sorts the
 * entries onto two sides and stops at the first one the server cannot take; imageMapRecogData then
 * writes the text of a side that has a page. buildImageMapUploadBody works apart from this, on a
 * picture and its file name alone.
 */
#include "imagemap/ImageMapUploadForm.h"

#include "app/VarnelSettings.h"
#include "titledb/FileItem.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QUrl>

#include <algorithm>

namespace vq {

namespace {

// The messages are looked up under this context name, so their translations have to be filed under
// it.
const char *const uploadFormContext = "vq::ImageMapDialog";

QString uploadFormText(const char *text)
{
    return QCoreApplication::translate(uploadFormContext, text);
}

// An http or https address with a host from the setting, else the maker's.
QString uploadFormAddress(const char *key, const char *fallback)
{
    const QString value = settingsStore()->value(QString::fromLatin1(key)).toString().trimmed();
    const QUrl url(value, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        return value;
    return QString::fromLatin1(fallback);
}

QString uploadFormBox(int minX, int minY, int maxX, int maxY)
{
    return QStringLiteral("%1,%2,%3,%4").arg(minX).arg(minY).arg(maxX).arg(maxY);
}

void uploadFormAppend(QString &list, const QString &entry)
{
    if (!list.isEmpty())
        list += QLatin1Char(';');
    list += entry;
}

// Sorts one entry onto its side; false with the reason when the server
// cannot take it.
bool uploadFormEntry(const ImageMapEntry &entry, int half, ImageMapUploadSide sides[2], QString &message)
{
    // The kind is checked before the cycles, so an entry of unknown kind stops the upload even
    // when it has no points.
    if (entry.kind != ImageMapKindPage && entry.kind != ImageMapKindExercise && entry.kind != ImageMapKindAnswer) {
        message = uploadFormText("Na server neodesláno protože je v datech region neznámého typu.");
        return false;
    }
    if (entry.cycles.isEmpty())
        return true;
    if (entry.cycles.size() > 1) {
        message = uploadFormText(
            "Na server neodesláno protože regiony sestávající z více cyklů nejsou na serveru podporovány.");
        return false;
    }
    const QList<QPoint> &points = entry.cycles.first().points;
    // Like an entry without cycles, one with fewer than 2 points is passed over without a message
    // and plays no part in the page rules.
    if (points.size() < 2)
        return true;
    if (points.size() != 4) {
        message = uploadFormText("Na server neodesláno protože server podporuje jen obdélníkové cykly.");
        return false;
    }
    // Only the bounding box of the four points goes on, so it does not matter at which of them the
    // cycle starts or which way round it runs.
    int minX = points.first().x();
    int maxX = minX;
    int minY = points.first().y();
    int maxY = minY;
    for (const QPoint &p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    if (minX == maxX || minY == maxY) {
        message = uploadFormText("Na server neodesláno protože na pozici (%1, %2) je region mající nulovou plochu.")
                      .arg(minX)
                      .arg(minY);
        return false;
    }
    int side = 0;
    // A region may touch the middle but not cross it. With half = 500, a box from 400 to 500 goes
    // left, one from 500 to 600 goes right, and one from 499 to 501 is refused.
    if (maxX <= half) {
        side = 0;
    } else if (minX >= half) {
        side = 1;
    } else {
        message = uploadFormText("Na server neodesláno protože region zasahuje obě poloviny dvoustránky.");
        return false;
    }
    ImageMapUploadSide &target = sides[side];
    const QString box = uploadFormBox(minX, minY, maxX, maxY);
    if (entry.kind == ImageMapKindPage) {
        // QRect counts its right and bottom pixels as inside, while the box ends one past them,
        // hence the - 1: x from 0 to 500 is stored as 0 to 499. imageMapRecogData adds the 1
        // again.
        target.pages << QRect(QPoint(minX, minY), QPoint(maxX - 1, maxY - 1));
    } else if (entry.kind == ImageMapKindExercise) {
        uploadFormAppend(target.exercises, box);
    } else {
        QString text = entry.texts.isEmpty() ? QString() : entry.texts.first();
        // An answer is its box, an equals sign and its first text, as in 10,20,60,40=word; an
        // answer without texts ends at the equals sign.
        uploadFormAppend(target.answers, box + QLatin1Char('=') + unescapeBars(text));
    }
    return true;
}

// The rules on the page rectangles of the two sides; false with the reason
// (empty when there is simply nothing to send).
bool uploadFormPagesAllowed(const ImageMapUploadSide sides[2], QString &message)
{
    const int left = sides[0].pages.size();
    const int right = sides[1].pages.size();
    if (left >= 2) {
        message = right >= 2
                      ? uploadFormText("Na server neodesláno protože na levé i pravé straně je víc regionů značících "
                                       "stránku.")
                      : uploadFormText("Na server neodesláno protože na levé straně je víc regionů značících stránku.");
        return false;
    }
    // Surplus pages on either side are reported before a missing page, so the tests below only
    // need to ask for a count of 0.
    if (right >= 2) {
        message = uploadFormText("Na server neodesláno protože na pravé straně je víc regionů značících stránku.");
        return false;
    }
    if (right == 0 && sides[1].hasRegions()) {
        message = left == 0 && sides[0].hasRegions()
                      ? uploadFormText("Na server neodesláno protože na levé i pravé straně je region bez regionu "
                                       "stránky.")
                      : uploadFormText("Na server neodesláno protože na pravé straně je region bez regionu stránky.");
        return false;
    }
    if (left == 0 && sides[0].hasRegions()) {
        message = uploadFormText("Na server neodesláno protože na levé straně je region bez regionu stránky.");
        return false;
    }
    // Here a side without a page has no exercises or answers either. With no page on both sides
    // the result is false and no reason is set, which means there is nothing to send; a page
    // without regions is enough to send.
    return left > 0 || right > 0;
}

} // namespace

QString imageMapUploadUrl()
{
    return uploadFormAddress("imageMapUploadUrl", "http://upload.folvex.cz/upload/upload.php?replace=true");
}

QString imageMapUploadFilesUrl()
{
    return uploadFormAddress("imageMapUploadFilesUrl", "http://upload.folvex.cz/upload/files/");
}

bool collectImageMapUploadSides(const QList<ImageMapEntry> &entries, int mapWidth, ImageMapUploadSide sides[2],
                                QString &message)
{
    message.clear();
    // Both sides start afresh, so the array can be reused. After a refusal they still hold the
    // entries sorted before the refused one.
    sides[0] = ImageMapUploadSide();
    sides[1] = ImageMapUploadSide();
    const int half = mapWidth >> 1;
    for (const ImageMapEntry &entry : entries)
        if (!uploadFormEntry(entry, half, sides, message))
            return false;
    return uploadFormPagesAllowed(sides, message);
}

QString imageMapRecogData(const ImageMapUploadSide &side)
{
    // value(0) gives a null rectangle for a side without a page, and the text then ends in 0,0,0,0
    // instead of failing.
    const QRect page = side.pages.value(0);
    return QStringLiteral("ANSWERS:") + side.answers + QStringLiteral("#EXERCISES:") + side.exercises
           + QStringLiteral("#PAGES:")
           + uploadFormBox(page.left(), page.top(), page.right() + 1, page.bottom() + 1);
}

QString imageMapRecogResultMessage(int code, int side)
{
    const bool left = side == 0;
    switch (code) {
    case 0:
    case -7:
        return QString();
    case -1:
        return left ? uploadFormText("Odeslání dat levé stránky skončilo neznámou chybou.")
                    : uploadFormText("Odeslání dat pravé stránky skončilo neznámou chybou.");
    case -2:
        return left ? uploadFormText("Odeslání dat levé stránky skončilo chybou při zavírání databázového spojení.")
                    : uploadFormText("Odeslání dat pravé stránky skončilo chybou při zavírání databázového spojení.");
    case -3:
        return uploadFormText("Odeslání dat skončilo chybou - uživatel je neznámý nebo má jiné heslo.");
    case -4:
        return left ? uploadFormText("Server data levé stránky nepřijal protože není nastaven povinný parametr.")
                    : uploadFormText("Server data pravé stránky nepřijal protože není nastaven povinný parametr.");
    case -5:
        return left ? uploadFormText("Server data levé stránky nepřijal protože je neplatný parametr.")
                    : uploadFormText("Server data pravé stránky nepřijal protože je neplatný parametr.");
    case -6:
        return left ? uploadFormText("Odeslání dat levé stránky skončilo chybou při vkládání záznamu.")
                    : uploadFormText("Odeslání dat pravé stránky skončilo chybou při vkládání záznamu.");
    // A code without wording of its own is shown by its number.
    default:
        return (left ? uploadFormText("Odeslání dat levé stránky skončilo chybou %1.")
                     : uploadFormText("Odeslání dat pravé stránky skončilo chybou %1."))
            .arg(code);
    }
}

bool imageMapUploadNameAllowed(const QString &fileName)
{
    // The name stands between double quotes in a header line: a quote, a
    // line end or any other control character would end it early.
    for (const QChar c : fileName)
        if (c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    // Letters beyond ASCII pass and are later written as UTF-8; an empty name is refused.
    return !fileName.isEmpty();
}

QByteArray imageMapUploadBoundary(const QByteArray &content)
{
    const QByteArray base = QByteArrayLiteral("margin");
    QByteArray boundary = base;
    // The loop ends because a finite content cannot hold every numbered word. Content with margin
    // and margin1 but not margin2 gives margin2.
    for (int n = 1; content.contains(boundary); ++n)
        boundary = base + QByteArray::number(n);
    return boundary;
}

bool buildImageMapUploadBody(QByteArray &body, QByteArray &boundary, const QString &fileName, const QImage &image)
{
    // body stays empty on each failure, as it is filled only at the very end; boundary may already
    // have been set by then.
    body.clear();
    if (!imageMapUploadNameAllowed(fileName))
        return false;
    QByteArray png;
    QBuffer pngBuffer(&png);
    // PNG is lossless, so quality 0 costs no picture detail; it asks for the strongest
    // compression.
    if (!pngBuffer.open(QIODevice::WriteOnly) || !image.save(&pngBuffer, "PNG", 0))
        return false;
    pngBuffer.close();
    const QByteArray name = fileName.toUtf8();
    // A boundary that occurs nowhere in the parts: a picture's bytes may
    // hold any word, and a part that held its boundary would be cut there.
    boundary = imageMapUploadBoundary(png + '\n' + name);
    const QByteArray delimiter = QByteArrayLiteral("--") + boundary + QByteArrayLiteral("\r\n");
    QByteArray assembled;
    QBuffer buffer(&assembled);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    // Each part opens with the delimiter line, and a blank line ends its headers. The line break
    // after the picture belongs to the delimiter that follows, so the receiver does not count it
    // as picture data. The last line has two more dashes, which close the form.
    const QList<QByteArray> pieces{
        delimiter,
        QByteArrayLiteral("Content-Disposition: form-data; name=\"action\"\r\n\r\n"),
        QByteArrayLiteral("upload.php\r\n"),
        delimiter,
        QByteArrayLiteral("Content-Disposition: form-data; name=\"upload_file\"; "),
        QByteArrayLiteral("filename=\"") + name + QByteArrayLiteral("\"\r\n"),
        QByteArrayLiteral("Content-Type: image/png\r\n\r\n"),
        png,
        QByteArrayLiteral("\r\n"),
        QByteArrayLiteral("--") + boundary + QByteArrayLiteral("--\r\n")};
    for (const QByteArray &piece : pieces)
        if (buffer.write(piece) != piece.size())
            return false;
    buffer.close();
    body = assembled;
    return true;
}

} // namespace vq
