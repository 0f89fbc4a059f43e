/*
 * Decodes the two strings an answer box can carry: the formula itself and the text that holds its
 * rendered picture. Both parsers work by refusal, giving false or an empty rectangle at the first
 * thing that does not fit. Nothing is kept between calls.
 */
#include "imagemap/ImageMapBoxText.h"

#include "util/Markup.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QStringList>

namespace vq {

namespace {

// Splitting at commas comes before this, so a family holding a comma arrives as \c: "A\cB" gives
// "A,B". An unknown pair such as \n, or a backslash at the very end, stays as it is.
QString boxTextUnescapeField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            const QChar produced = next == QLatin1Char('\\') ? QLatin1Char('\\')
                : next == QLatin1Char('v')                   ? QLatin1Char('|')
                : next == QLatin1Char('c')                   ? QLatin1Char(',')
                                                             : QChar();
            if (!produced.isNull()) {
                out += produced;
                ++i;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

} // namespace

bool isBoxMathML(const QString &text)
{
    const QString t = text.trimmed();
    // 12 is 5 + 7, the two tags together, so they cannot overlap: "<math</math>" just passes.
    if (t.size() < 12 || !t.left(5).toLower().startsWith(QLatin1String("<math"))
        || t.right(7).toLower() != QLatin1String("</math>"))
        return false;
    const QByteArray rest = t.mid(5).toUtf8();
    QList<QByteArray> names;
    QList<int> starts;
    QList<int> lengths;
    return parseXmlAttributes(names, starts, lengths, rest.constData(), rest.size()) >= 0;
}

QRect parseBoxResultText(int *fontPixelSize, QString *fontFamily, const QString &text)
{
    *fontPixelSize = -1;
    fontFamily->clear();
    const QStringList fields = text.split(QLatin1Char(','));
    // Fields after the fifth are ignored.
    if (fields.size() <= 4)
        return QRect();
    bool okX = false;
    bool okY = false;
    bool okSize = false;
    const int x = fields.at(0).toInt(&okX);
    const int y = fields.at(1).toInt(&okY);
    const int size = fields.at(2).toInt(&okSize);
    if (!okX || !okY || !okSize)
        return QRect();
    QImage picture;
    // The rectangle's size comes from the decoded picture, so the outputs are filled only once it
    // has loaded.
    if (!picture.loadFromData(QByteArray::fromBase64(fields.at(4).toLatin1()), "PNG") || picture.width() < 1
        || picture.height() < 1)
        return QRect();
    *fontPixelSize = size;
    *fontFamily = boxTextUnescapeField(fields.at(3));
    return QRect(x, y, picture.width(), picture.height());
}

} // namespace vq
