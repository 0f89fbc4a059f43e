// What the game-6 item keeps in its file: the game's geometry and the
// answer box's place. Only the attributes concerned change; the level texts
// with their inline markup stay byte for byte.

#include "items/games/Game6Item.h"

#include "games/game6/Game6ItemAnimation.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace vq {

namespace {

bool game6fWellFormed(const QByteArray &text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

} // namespace

QString Game6Item::configFile() const
{
    const QString folder = gameFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/game6_config.xml");
}

bool Game6Item::writeElementAttributes(const QString &name, const QList<QPair<QString, QString>> &values,
                                       bool addMissing)
{
    // A title opened read-only keeps its files too.
    if (!MainWindow::titleWritable())
        return false;
    const QString path = configFile();
    if (path.isEmpty())
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray before = in.readAll();
    in.close();
    if (!game6fWellFormed(before))
        return false;
    QString text = QString::fromUtf8(before);
    const QRegularExpression startTag(QStringLiteral("<%1(?=[\\s/>])[^>]*>").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch match = startTag.match(text);
    if (match.hasMatch()) {
        QString tag = match.captured(0);
        for (const auto &value : values) {
            const QRegularExpression attribute(
                QStringLiteral("(\\s%1\\s*=\\s*)(\"[^\"]*\"|'[^']*')").arg(QRegularExpression::escape(value.first)));
            const QString quoted = QLatin1Char('"') + value.second + QLatin1Char('"');
            const QRegularExpressionMatch old = attribute.match(tag);
            if (old.hasMatch()) {
                tag.replace(old.capturedStart(2), old.capturedLength(2), quoted);
            } else {
                const int end = tag.endsWith(QLatin1String("/>")) ? tag.size() - 2 : tag.size() - 1;
                tag.insert(end, QLatin1Char(' ') + value.first + QLatin1Char('=') + quoted);
            }
        }
        text.replace(match.capturedStart(0), match.capturedLength(0), tag);
    } else {
        if (!addMissing)
            return false;
        const int close = text.lastIndexOf(QLatin1String("</game>"));
        if (close < 0)
            return false;
        QString tag = QLatin1Char('<') + name;
        for (const auto &value : values)
            tag += QLatin1Char(' ') + value.first + QStringLiteral("=\"") + value.second + QLatin1Char('"');
        text.insert(close, tag + QStringLiteral("/>\n"));
    }
    const QByteArray after = text.toUtf8();
    if (after == before)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QSaveFile out(path);
    bool ok = out.open(QIODevice::WriteOnly);
    if (ok) {
        out.write(after);
        ok = out.commit();
    }
    QApplication::restoreOverrideCursor();
    return ok;
}

void Game6Item::saveGeometry(bool addMissing)
{
    writeElementAttributes(QStringLiteral("geometry"),
                           {{QStringLiteral("width"), QString::number(width)},
                            {QStringLiteral("height"), QString::number(height)},
                            {QStringLiteral("left"), QString::number(qRound(pos().x()))},
                            {QStringLiteral("top"), QString::number(qRound(pos().y()))}},
                           addMissing);
}

void Game6Item::on_itemMoved(const QString &name, int x, int y)
{
    writeElementAttributes(name, {{QStringLiteral("left"), QString::number(x)}, {QStringLiteral("top"), QString::number(y)}},
                           false);
}

} // namespace vq
