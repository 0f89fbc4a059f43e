#include "items/games/WebGameItem.h"

#include "items/games/WebGamePage.h"

#include <QFile>
#include <QFileInfo>
#include <QWebSettings>

namespace vq {

namespace {

const char *const webGameTemplate = ":/web/resources/web/html5/exc/game.html";
const char *const webGameEmptyPage = "<html><body style=\"background:white\"></body></html>";

} // namespace

WebGameItem::WebGameItem(QGraphicsView *view_, const FileItem &row, int, int homeHint_)
    : WebItem(view_, row, false, true, homeHint_)
{
    // The row stays a game row: it is saved, listed and copied as one.
    FileItem::type = row.type;
    gameDir = folder().isAbsolute() ? folder().absolutePath() : QString();
    markExercise();
    useGamePage(new WebGamePage);
    // The page reads its configuration file anew: a copy the web cache kept
    // from before "Upravit cvičení..." would play the game as it was.
    QWebSettings::clearMemoryCaches();
    loadHtml(gamePage(gameNumber(QFileInfo(row.src).fileName()), row.width, row.height));
}

WebGameItem::~WebGameItem() = default;

QString WebGameItem::gameNumber(const QString &fileName)
{
    const int underscore = fileName.indexOf(QLatin1Char('_'));
    if (underscore >= 0 && underscore <= 4)
        return QString();
    const QString number = underscore < 0 ? fileName.mid(4) : fileName.mid(4, underscore - 4);
    if (number.isEmpty())
        return QString();
    for (const QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    }
    return number;
}

QString WebGameItem::gamePage(const QString &number, int width, int height)
{
    // Only a number of decimal digits reaches the page's scripts.
    if (gameNumber(QStringLiteral("game") + number + QLatin1Char('_')) != number || number.isEmpty())
        return QString::fromLatin1(webGameEmptyPage);
    QFile file(QString::fromLatin1(webGameTemplate));
    if (!file.open(QIODevice::ReadOnly))
        return QString::fromLatin1(webGameEmptyPage);
    QByteArray bytes = file.readAll();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QString text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("%gid%"), number);
    text.replace(QLatin1String("%width%"), QString::number(width));
    text.replace(QLatin1String("%height%"), QString::number(height));
    return text;
}

} // namespace vq

#include "moc_WebGameItem.cpp"
