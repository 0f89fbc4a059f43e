/*
 * Shows the caterpillar game on a page: the constructor embeds a Game1ItemW, and paintWidget reads
 * that widget's state at each paint and draws from it, layer by layer. The setters store the
 * header, background and grid values that the painting methods use later. Rectangles are in the
 * widget's own units, while most pictures are first scaled by the page view's zoom as well, so
 * that they stay sharp on an enlarged page. The turned and scaled copies are kept in one cache
 * shared by the painting methods.
 */
#include "items/games/Game1Item.h"

#include "games/game1/Game1BoardItem.h"
#include "games/game1/Game1Dialog.h"
#include "games/game1/Game1ItemHead.h"
#include "games/game1/Game1ItemW.h"
#include "games/game1/Game1Segment.h"
#include "games/common/GamePicture.h"
#include "items/games/GameItemFit.h"
#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "util/ImageFunctions.h"

#include <QDir>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QTransform>

namespace vq {

namespace {

const char game1Pictures[] = ":/games/game1/resources/images/game1/";

QPixmap game1Resource(const char *name)
{
    return QPixmap(QLatin1String(game1Pictures) + QLatin1String(name));
}

QPixmap game1Turned(const QPixmap &picture, int angle)
{
    // A null picture and a full turn need no new pixmap. A quarter turn swaps the sides, so a 100
    // x 40 picture comes back as 40 x 100.
    if (angle % 360 == 0 || picture.isNull())
        return picture;
    return picture.transformed(QTransform().rotate(angle));
}

} // namespace

Game1Item::Game1Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    // These defaults stand until a setter replaces them. They come before the widget is built
    // because it is handed this item: a value set during its construction would otherwise be
    // overwritten here.
    bgColor = QColor(255, 255, 255, 100);
    headerText = QStringLiteral("@w");
    headerFont = QFont(QStringLiteral("Arial"));
    headerFont.setPointSize(45);
    headPixmap = game1Resource("worm_head.png");
    bodyPixmap = game1Resource("worm_body.png");
    tailPixmap = game1Resource("worm_tail.png");
    legsPixmap1 = game1Resource("worm_legs_ph1.png");
    legsPixmap2 = game1Resource("worm_legs_ph2.png");
    game = new Game1ItemW(gameFolder(), this);
    game->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding));
    setGameWidget(game);
}

Game1Item::~Game1Item() = default;

void Game1Item::setSize(int w, int h)
{
    GameItem::setSize(w, h);
    // The widget lays its board out for the size it gets, also while the
    // page is not shown yet.
    if (game) {
        // The layout is activated first so that the widget has its new size when relayout runs.
        // Left to the event loop, the resize could come after the board was laid out for the old
        // size.
        if (QWidget *embedded = widget())
            if (QLayout *layout = embedded->layout())
                layout->activate();
        game->relayout();
    }
}

double Game1Item::zoom() const
{
    QGraphicsView *v = pageView();
    return v ? v->transform().m11() : 1.0;
}

// --- what the file sets

void Game1Item::setHeader(const QString &text, const QString &family, int size, const QString &colour,
                          const QString &background)
{
    // The size is the strip's height in pixels and the letters take four fifths of it: 50 gives a
    // 40 pixel font. With 0 or less the text, colours and font stay as they were, and the strip
    // height of 0 makes paintHeaderStrip draw nothing.
    if (size > 0) {
        headerText = text.isEmpty() ? QStringLiteral("@w") : text;
        headerColour = QColor(colour);
        headerBackground = QColor(background);
        headerFont = QFont(family);
        headerFont.setPixelSize(qMax(int(size * 0.8), 1));
    }
    stripHeight = qMax(size, 0);
}

void Game1Item::setHeaderV1(const QString &text, const QString &family, int points, const QString &colour,
                            const QString &background)
{
    // Here the size is in points and the strip follows from the font: a line height of 50 pixels
    // gives a strip of 60. Without a positive size the font keeps QFont's default one.
    headerText = text.isEmpty() ? QStringLiteral("@w") : text;
    headerColour = QColor(colour);
    headerBackground = QColor(background);
    headerFont = QFont(family);
    if (points > 0)
        headerFont.setPointSize(points);
    stripHeight = int(QFontMetrics(headerFont).height() * 1.2);
}

void Game1Item::applyBackground(const QString &colour, const QString &picture)
{
    setBackground(colour, picture);
}

void Game1Item::setBackgroundV1(const QString &value)
{
    // Nine characters starting with # are read as alpha, red, green and blue: #80FF0000 is red at
    // alpha 128. If a pair is not hexadecimal, or the length differs as in #FF0000, the value is
    // taken as a picture's file name.
    if (value.size() == 9 && value.startsWith(QLatin1Char('#'))) {
        bool ok[4] = {false, false, false, false};
        const int a = value.mid(1, 2).toInt(&ok[0], 16);
        const int r = value.mid(3, 2).toInt(&ok[1], 16);
        const int g = value.mid(5, 2).toInt(&ok[2], 16);
        const int b = value.mid(7, 2).toInt(&ok[3], 16);
        if (ok[0] && ok[1] && ok[2] && ok[3]) {
            bgColor = QColor(r, g, b, a);
            bgPixmap = QPixmap();
            return;
        }
    }
    bgColor = QColor(255, 255, 255, 100);
    bgPixmap = loadGamePicture(gameFilePath(value));
}

void Game1Item::setGrid(int w, int h, bool show)
{
    // These are the sides of a cell, not counts of cells. A side of 0 or less leaves out the lines
    // of that direction in paintBoard.
    cellWidth = w;
    cellHeight = h;
    showGrid = show;
}

// --- the configurator

void Game1Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game1Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty() || !game)
        return;
    // The running game's grid presets the dialog. A result of 0 leaves the game with the settings
    // it has, without a reload.
    if (execConfigurator(QDir(folder), game->gridColumns(), game->gridRows()) == 0)
        return;
    configuratorAccepted();
    game->reloadConfig();
}

int Game1Item::execConfigurator(const QDir &folder, int columns, int rows)
{
    Game1Dialog dialog{folder, appwindow::widget()};
    if (columns > 0 && rows > 0)
        dialog.setGridSize(columns, rows);
    dialog.loadConfig();
    return prompts::runDialog(&dialog);
}

int Game1Item::configureFolder(const QString &folder, int columns, int rows)
{
    return execConfigurator(QDir(folder), columns, rows);
}

// --- painting

QPixmap Game1Item::scaled(const QPixmap &picture, int angle, int w, int h, Qt::TransformationMode mode)
{
    // A size can come out as 0 at a small zoom. The empty pixmap stands for nothing to draw, and
    // the callers test for it before painting.
    if (picture.isNull() || w <= 0 || h <= 0)
        return QPixmap();
    // The same pictures come back at every paint: they are turned and scaled
    // once for each angle, size and zoom.
    const Game1ScaledKey key{picture.cacheKey(), angle, w, h, int(mode)};
    // A pixmap's cache key changes with its contents, so a replaced picture does not find the
    // copies of the old one.
    const auto found = scaledPictures.constFind(key);
    if (found != scaledPictures.constEnd())
        return found.value();
    // Each new zoom or cell size adds entries, so the cache is emptied as a whole at 512 and fills
    // again from the following paints.
    if (scaledPictures.size() >= 512)
        scaledPictures.clear();
    // The turn comes before the scaling, so w and h are the sides of the turned picture.
    const QPixmap result = scalePixmap(game1Turned(picture, angle), w, h, Qt::IgnoreAspectRatio, mode);
    scaledPictures.insert(key, result);
    return result;
}

void Game1Item::paintWidget(QPaintEvent *event)
{
    if (!game)
        return;
    QPainter painter(game);
    const double s = zoom();
    if (game->isWaitingForStart()) {
        paintStartScreen(painter);
    } else {
        painter.setPen(Qt::NoPen);
        // Opaque white goes down first because the header and board colours may be translucent.
        painter.fillRect(event ? event->rect() : game->rect(), QColor(0xFF, 0xFF, 0xFF, 0xFF));
        painter.fillRect(QRect(0, 0, width, height), headerBackground);
        paintHeaderStrip(painter, s);
        paintBoard(painter, s);
        // The end of a turn dims the strip and board with 60 % black (0x99 of 0xFF). The
        // caterpillar and the final picture and text are painted after it, so they keep their full
        // brightness.
        if (!game->finalPixmap().isNull() || !game->finalText().isEmpty())
            painter.fillRect(game->rect(), QColor(0, 0, 0, 0x99));
        paintCaterpillar(painter, s);
        paintFinal(painter);
    }
    if (isSelected() && !group()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(QRect(0, 0, game->width(), game->height()));
    }
}

void Game1Item::paintStartScreen(QPainter &painter)
{
    const int W = game->width();
    const int H = game->height();
    QFont font(QStringLiteral("Sans"));
    // The letters are a fifth of the item's height, 120 pixels for 600, and at least 1 because
    // QFont does not accept a pixel size of 0.
    font.setPixelSize(qMax(int(height * 0.2), 1));
    painter.setFont(font);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(0, 0, W, H), headerBackground);
    painter.setPen(headerColour);
    const QFontMetrics metrics(font);
    const QString header = game->menuHeader();
    painter.drawText(QPoint(int(width * 0.5 - metrics.horizontalAdvance(header) * 0.5),
                            int(height * 0.2 + font.pointSize())),
                     header);
    if (!game->hasSpeedMenu())
        return;
    const QString legend = tr("0: čeká se na kliknutí\n1-3: rychlosti automatického přepínání");
    const int legendWidth = metrics.horizontalAdvance(legend);
    QFont legendFont = font;
    // The legend is measured in the heading's font and shrunk in proportion: a line height of 140,
    // an item width of 800 and a legend 4000 wide give 28 pixels.
    if (legendWidth > 0)
        legendFont.setPixelSize(qMax(int(double(metrics.height()) * width / legendWidth), 1));
    painter.setFont(legendFont);
    // A ninth of the width stays free at each side: 900 gives a box 700 wide starting at 100, two
    // lines high for the two lines of the legend.
    const int e = W / 9;
    const QRect box(e, int((e + H) * 0.5), W - 2 * e, 2 * QFontMetrics(legendFont).height());
    painter.drawText(box, legend);
}

void Game1Item::paintHeaderStrip(QPainter &painter, double s)
{
    const Game1Choice *choice = game->currentChoice();
    const int hh = stripHeight;
    if (hh <= 0 || !choice)
        return;
    QString t = choice->header;
    bool pictures = choice->headerImage;
    // A choice without a header of its own is announced by its text, and then its type decides
    // between pictures and words.
    if (t.isEmpty()) {
        t = choice->text;
        pictures = choice->type == QLatin1String("image");
    }
    if (pictures) {
        // Several pictures get square cells of nine tenths of the strip, centred as a row: a strip
        // of 50 gives cells of 45, so three of them on a width of 800 start at 332.5.
        const double th = hh * 0.9;
        const QList<QPixmap> headers = game->headerPixmaps();
        const int n = headers.size();
        int a = int(th);
        double x0 = (width - int(n * th)) * 0.5;
        // A single picture is not held to a square cell: 200 x 100 at a height of 45 becomes 90
        // wide.
        if (n == 1 && headers.first().height() > 0) {
            a = int(headers.first().width() * th / headers.first().height());
            x0 = (width - a) * 0.5;
        }
        for (int i = 0; i < n; ++i) {
            const QPixmap &picture = headers.at(i);
            if (picture.isNull())
                continue;
            const QSize size = scaleSizeToFit(picture.size(), QSize(a, int(th)), true);
            const double y = (hh - size.height()) * 0.5;
            const QPixmap fitted = scaled(picture, 0, int(size.width() * s), int(size.height() * s),
                                          Qt::FastTransformation);
            if (!fitted.isNull())
                painter.drawPixmap(QRectF(int(i * th + x0), int(y), size.width(), size.height()), fitted,
                                   QRectF(fitted.rect()));
        }
        return;
    }
    QString text = headerText;
    text.replace(QStringLiteral("@w"), t);
    painter.setFont(headerFont);
    painter.setPen(headerColour);
    const QFontMetrics metrics(headerFont);
    painter.drawText(QPoint(int((width - metrics.horizontalAdvance(text)) * 0.5), int(hh * 0.8)), text);
}

void Game1Item::paintBoard(QPainter &painter, double s)
{
    const QRect board = game->boardRect();
    // The dotted edge tells the player that the board wraps, the solid one that it does not.
    if (game->head()->isWrap())
        painter.setPen(QPen(bgColor, 5, Qt::DotLine));
    else
        painter.setPen(QPen(Qt::black, 3, Qt::SolidLine));
    painter.setBrush(bgColor);
    painter.drawRect(QRect(board.topLeft(), board.bottomRight()));
    // An outline drawn by drawRect reaches one pixel past the rectangle's width and height, so the
    // picture is one pixel larger to cover that too.
    if (!bgPixmap.isNull())
        painter.drawPixmap(QRect(board.left(), board.top(), board.width() + 1, board.height() + 1), bgPixmap);
    if (showGrid) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // The lines start one cell in, since the border is already drawn: a board from 0 to 199
        // with cells of 40 gets lines at 40, 80, 120 and 160. A side of 0 would never advance the
        // loop.
        if (cellWidth > 0)
            for (int x = board.left() + cellWidth; x < board.right(); x += cellWidth)
                painter.drawLine(x, board.top(), x, board.bottom());
        if (cellHeight > 0)
            for (int y = board.top() + cellHeight; y < board.bottom(); y += cellHeight)
                painter.drawLine(board.left(), y, board.right(), y);
    }
    for (const Game1BoardItem *item : game->boardItems()) {
        const QRect r = item->drawRect();
        const QPixmap fitted = smooth(item->pixmap(), qRound(r.width() * s), qRound(r.height() * s));
        if (!fitted.isNull())
            painter.drawPixmap(QRectF(r), fitted, QRectF(fitted.rect()));
    }
}

void Game1Item::paintCaterpillar(QPainter &painter, double s)
{
    const Game1ItemHead *head = game->head();
    const QList<Game1Segment *> &segments = head->segments();
    const int cw = head->cellWidth();
    const int ch = head->cellHeight();
    // The rest divides by the body's width and takes the last segment, so both must exist.
    if (segments.isEmpty() || cw <= 0 || ch <= 0 || bodyPixmap.width() <= 0)
        return;
    // The body picture sets the scale for legs, head and carried pictures: a cell of 40 and a body
    // 80 wide give 0.5.
    const double k = double(cw) / bodyPixmap.width();
    auto draw = [&painter](const QPixmap &picture, const QRectF &target) {
        if (!picture.isNull())
            painter.drawPixmap(target, picture, QRectF(picture.rect()));
    };
    // The last segment is the tail. With a single segment there is no body, just tail and head.
    const int bodyCount = segments.size() - 1;
    if (showLegs) {
        // Legs are painted before the tail and bodies, which therefore cover their inner ends.
        // Going from the back to the front lets the segments nearer the head lie on top.
        for (int i = bodyCount - 1; i >= 0; --i) {
            const Game1Segment *segment = segments.at(i);
            const QPixmap &legs = segment->legPhase() == 2 ? legsPixmap2 : legsPixmap1;
            const int lw = int(legs.width() * k);
            const int lh = int(legs.height() * k);
            // This centres the legs along the segment: legs 30 wide after scaling on a cell of 40
            // start 5 in.
            const double off = 0.5 * (cw - legs.width() * k);
            const int sw = qRound(legs.width() * s);
            const int sh = qRound(legs.height() * s);
            const double x = segment->x();
            const double y = segment->y();
            // For 0 and 180 degrees the legs stand below and above the cell. Otherwise they stand
            // right and left of it, and the target's sides are swapped.
            if (segment->angle() == 0 || segment->angle() == 180) {
                draw(smooth(legs, sw, sh), QRectF(int(off + x), int(ch + y), lw, lh));
                draw(scaled(legs, 180, sw, sh), QRectF(int(off + x), int(y - lh), lw, lh));
            } else {
                draw(scaled(legs, 270, sw, sh), QRectF(int(cw + x), int(off + y), lh, lw));
                draw(scaled(legs, 90, sw, sh), QRectF(int(x - lh), int(off + y), lh, lw));
            }
        }
    }
    const Game1Segment *tail = segments.last();
    draw(scaled(tailPixmap, tail->angle(), qRound(s * cw), qRound(s * ch)),
         QRectF(int(tail->x()), int(tail->y()), cw, ch));
    const QPixmap body = smooth(bodyPixmap, qRound(s * cw), qRound(s * ch));
    for (int i = bodyCount - 1; i >= 0; --i) {
        Game1Segment *segment = segments.at(i);
        draw(body, QRectF(int(segment->x()), int(segment->y()), cw, ch));
        if (segment->pixmap().isNull())
            continue;
        // The fitted size read below comes from this call, so it must run first.
        segment->fitPixmap(int(60 * k), int(60 * k));
        const int fw = segment->fittedWidth();
        const int fh = segment->fittedHeight();
        draw(smooth(segment->pixmap(), qRound(fw * s), qRound(fh * s)),
             QRectF(int(segment->x() + segment->offsetXValue()), int(segment->y() + segment->offsetYValue()), fw,
                    fh));
    }
    // The head's picture reaches beyond its cell, further along one axis. With a scale of 0.5 and
    // a cell of 40 it takes 85 x 140 at 0 or 180 degrees, and 140 x 85 otherwise.
    const double A = 45 * k;
    const double B = 100 * k;
    QRectF r;
    if (head->angle() == 0 || head->angle() == 180)
        r = QRectF(head->x() - A, head->y() - B, 2 * A + cw, 2 * B + ch);
    else
        r = QRectF(head->x() - B, head->y() - A, 2 * B + cw, 2 * A + ch);
    draw(scaled(headPixmap, head->angle(), qRound(s * r.width()), qRound(s * r.height())),
         QRectF(int(r.x()), int(r.y()), int(r.width()), int(r.height())));
}

void Game1Item::paintFinal(QPainter &painter)
{
    const QPixmap picture = game->finalPixmap();
    const QString text = game->finalText();
    if (picture.isNull() && text.isEmpty())
        return;
    // The end of a turn is centred in what the proxy embeds: the container
    // with the header block above the game, or the game alone.
    const QWidget *embedded = widget() ? widget() : game;
    const int W = embedded->width();
    const int H = embedded->height();
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(64);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Picture and text share 60 % of the height: of 600 that is 360, and a text line of 75 takes
    // 90, leaving 270 for the picture.
    const double avail = H * 0.6;
    int b = 0;
    int c = int(avail);
    if (!text.isEmpty()) {
        b = int(metrics.height() * 1.2);
        c = int(avail) - b;
    }
    QRect r(QPoint(0, 0), QPoint(int(W * 0.6) - 1, c - 1));
    // Without a picture just the bottom edge matters, as the text starts there: (600 - 90) / 2 =
    // 255.
    if (picture.isNull()) {
        r.setBottom(int((H - b) * 0.5));
    } else {
        const QSize size = scaleSizeToFit(picture.size(), r.size(), true);
        // Picture and text are centred as one block, so a picture 200 high starts at (600 - 90 -
        // 200) / 2 = 155.
        r = QRect(int((W - size.width()) * 0.5), int((H - b - size.height()) * 0.5), size.width(),
                  size.height());
        painter.setPen(QPen(Qt::black, int(height * 0.01), Qt::SolidLine));
        painter.setBrush(Qt::white);
        painter.drawRect(r);
        painter.drawPixmap(r, picture);
    }
    if (!text.isEmpty()) {
        painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        const int x = int((W - metrics.horizontalAdvance(text)) * 0.5);
        painter.drawText(QRect(x, r.bottom(), W - x, int(metrics.height() * 1.2)), text);
    }
}

} // namespace vq
