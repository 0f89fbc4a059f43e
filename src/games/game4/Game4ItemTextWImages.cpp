#include "games/game4/Game4ItemTextWImages.h"

#include "games/common/GamePicture.h"
#include "items/games/GameItemFit.h"
#include "util/PathConfinement.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace vq {

namespace {

QStringList game4TextWords(const QString &line)
{
    QString spaced = line;
    spaced.replace(QLatin1Char('#'), QStringLiteral(" # "));
    return spaced.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

GameFileResolver game4FolderResolver(const QString &folder)
{
    return [folder](const QString &name) { return resolveInside(folder, name); };
}

QPixmap game4LoadPicture(const GameFileResolver &resolve, const QString &name)
{
    return loadGamePicture(resolve ? resolve(name) : QString());
}

// An inline picture is scaled down to the text line's height, never up.
QSize game4PictureSize(const QPixmap &pixmap, int lineHeight)
{
    if (pixmap.isNull())
        return QSize(0, 0);
    return scaleSizeToFit(pixmap.size(), QSize(pixmap.width(), lineHeight), true);
}

const QString game4ImageWord = QStringLiteral("\\image");

} // namespace

Game4ItemTextWImages::Game4ItemTextWImages(QWidget *parent)
    : QWidget(parent)
{
}

Game4ItemTextWImages::Game4ItemTextWImages(const QString &line, const QString &folder, QWidget *parent)
    : QWidget(parent)
{
    setText(line, folder);
}

void Game4ItemTextWImages::setText(const QString &line, const QString &folder)
{
    setText(line, game4FolderResolver(folder));
}

void Game4ItemTextWImages::setText(const QString &line, const GameFileResolver &resolve)
{
    rows.clear();
    QList<Element> row;
    bool imageNext = false;
    for (const QString &word : game4TextWords(line)) {
        Element e;
        if (imageNext) {
            e.isImage = true;
            e.text = word;
            e.pixmap = game4LoadPicture(resolve, word);
            row.append(e);
            imageNext = false;
        } else if (word == game4ImageWord) {
            imageNext = true;
        } else if (word == QLatin1String("#")) {
            rows.append(row);
            row.clear();
        } else {
            e.text = word;
            row.append(e);
        }
    }
    rows.append(row);
}

void Game4ItemTextWImages::setPixelSize(int n)
{
    if (n > 0)
        font.setPixelSize(n);
}

int Game4ItemTextWImages::elementWidth(const Element &e) const
{
    const QFontMetrics fm(font);
    if (e.isImage)
        return game4PictureSize(e.pixmap, fm.height()).width();
    return fm.horizontalAdvance(e.text);
}

int Game4ItemTextWImages::textWidth() const
{
    const QFontMetrics fm(font);
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    int widest = 0;
    for (const QList<Element> &row : rows) {
        int w = 0;
        for (int i = 0; i < row.size(); ++i)
            w += elementWidth(row.at(i)) + (i > 0 ? space : 0);
        widest = qMax(widest, w);
    }
    return widest;
}

void Game4ItemTextWImages::placeIn(const QRect &area)
{
    const QFontMetrics fm(font);
    const int w = textWidth();
    const int h = (fm.height() + 2) * rows.size();
    const int dx = int((area.width() - w) * 0.5);
    const int dy = int((area.height() - h) * 0.5);
    rect = QRect(area.left() + dx, area.top() + dy, w, h);
    setFixedSize(w, h);
    move(rect.topLeft());
}

void Game4ItemTextWImages::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.setFont(font);
        p.setPen(Qt::white);
        const QFontMetrics fm(font);
        const int h = fm.height();
        const int space = fm.horizontalAdvance(QLatin1Char(' '));
        for (int r = 0; r < rows.size(); ++r) {
            const int y = r * h;
            int x = 0;
            for (const Element &e : rows.at(r)) {
                int w;
                if (e.isImage) {
                    const QSize s = game4PictureSize(e.pixmap, h);
                    w = s.width();
                    if (!e.pixmap.isNull())
                        p.drawPixmap(QRect(x, y + int((h - s.height()) * 0.5), s.width(), s.height()),
                                     e.pixmap);
                } else {
                    w = fm.horizontalAdvance(e.text);
                    p.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignTop, e.text);
                }
                x += w + space;
            }
        }
    }
    QWidget::paintEvent(event);
}

int measureLine(const QString &line, const QFont &font, const QString &folder)
{
    return measureLine(line, font, game4FolderResolver(folder));
}

int measureLine(const QString &line, const QFont &font, const GameFileResolver &resolve)
{
    const QFontMetrics fm(font);
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    const int h = fm.height();
    int running = 0;
    int best = 0;
    bool imageNext = false;
    bool first = true;
    for (const QString &word : game4TextWords(line)) {
        if (!first)
            running += space;
        first = false;
        if (word == QLatin1String("#")) {
            best = qMax(best, running);
            running = 0;
        } else if (imageNext) {
            const QPixmap pixmap = game4LoadPicture(resolve, word);
            if (pixmap.height() > 0)
                running += int(std::lround(double(pixmap.width()) * h / pixmap.height()));
            imageNext = false;
        } else if (word == game4ImageWord) {
            imageNext = true;
        } else {
            running += fm.horizontalAdvance(word);
        }
    }
    return qMax(best, running);
}

} // namespace vq

#include "moc_Game4ItemTextWImages.cpp"
