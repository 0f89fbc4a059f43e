// One paint of game 1 at zoom 1 and 2 on boards of 5 x 4, 10 x 8 and
// 20 x 16 cells (90 x 88 px a cell), a picture item on every fourth cell
// and a caterpillar of about three segments in sixteen cells, each segment
// carrying a picture. The page item's paintWidget is rendered as the page
// view shows it: through a painter scaled by the zoom into a target of the
// zoomed size. Beside it the floor for the same frame in the same process:
// the same target and painter, the background around the board (whose
// opaque fill covers the rest), the board with its grid lines, and every
// picture of the frame (board pictures, the caterpillar's body, legs,
// pictures, head and tail) drawn from a copy made beforehand at its drawn
// size. Prints the time per cell of both, their ratio and the
// frame as a share of 16.7 ms at each size and zoom, and the spread of the
// program's time per cell over the sizes at each zoom.

#include "games/game1/Game1BoardItem.h"
#include "games/game1/Game1ItemHead.h"
#include "games/game1/Game1ItemW.h"
#include "games/game1/Game1Segment.h"
#include "items/games/Game1Item.h"
#include "titledb/TitleContext.h"
#include "titledb/FileItem.h"

#include "BenchGames.h"
#include "BenchMedian.h"
#include "BenchPictures.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const int game1BenchRounds = 21;
const double game1BenchFrameMs = 1000.0 / 60.0;
const int cellWidthPx = 90;
const int cellHeightPx = 88;

struct Drawn {
    QRect rect;
    QPixmap picture;
};

// The picture scaled smoothly to the device size of its rectangle.
Drawn drawnAt(const QRect &rect, const QPixmap &picture, double zoom)
{
    return Drawn{rect, picture.scaled(qRound(rect.width() * zoom), qRound(rect.height() * zoom),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
}

QString game1Xml(int parts, int columns, int rows)
{
    QString items;
    for (int i = 0; i < parts; ++i)
        items += QStringLiteral("<part src=\"p%1.png\" sound=\"\" />").arg(i);
    return QStringLiteral("<game version=\"2\" wrap=\"false\" background_color=\"#ffe8f4d8\">"
                          "<difficulty menu=\"true\" speed1=\"500\" speed2=\"350\" speed3=\"250\" />"
                          "<worm grow=\"false\" size=\"0\" left=\"0\" top=\"0\" show_legs=\"true\" />"
                          "<grid width=\"%2\" height=\"%3\" show=\"true\" />"
                          "<choice_list><item type=\"image\">%1</item></choice_list></game>")
        .arg(items)
        .arg(columns)
        .arg(rows);
}

// Lays the caterpillar out back and forth along the rows of the board.
void layCaterpillar(vq::Game1ItemHead *head, const QRect &board, int columns, int length)
{
    head->setAlive(false);
    head->setLength(length);
    head->moveTo(board.left(), board.top());
    int column = 0;
    int direction = 1;
    for (int step = 0; step < length + 2; ++step) {
        if (column + direction < 0 || column + direction >= columns) {
            head->setDirection(0, 1);
            direction = -direction;
        } else {
            head->setDirection(direction, 0);
            column += direction;
        }
        head->move();
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    vq::titlecontext::setDocFolder(dir.path(), 0);
    const QPixmap body(QStringLiteral(":/games/game1/resources/images/game1/worm_body.png"));
    const QPixmap legs(QStringLiteral(":/games/game1/resources/images/game1/worm_legs_ph1.png"));
    const QPixmap headPicture(QStringLiteral(":/games/game1/resources/images/game1/worm_head.png"));
    const QPixmap tailPicture(QStringLiteral(":/games/game1/resources/images/game1/worm_tail.png"));
    QMap<double, QList<double>> perCell;
    int sizeIndex = 0;
    for (const QSize grid : {QSize(5, 4), QSize(10, 8), QSize(20, 16)}) {
        const int cells = grid.width() * grid.height();
        const int parts = cells / 4;
        const int length = std::max(2, cells * 3 / 16);
        const QString folder = dir.path() + QStringLiteral("/swf/user_swf/exc%1").arg(++sizeIndex);
        if (!writeBenchGamePictures(folder, parts, 240, 240, 17, 8)
            || !writeBenchText(folder + QStringLiteral("/game1_config.xml"),
                               game1Xml(parts, grid.width(), grid.height()))) {
            out << "cannot write the game\n";
            return 1;
        }
        QGraphicsScene scene;
        QGraphicsView view(&scene);
        auto *item = addBenchGameItem<vq::Game1Item>(
            &view, QStringLiteral("swf/user_swf/exc%1/game1_config.xml").arg(sizeIndex), cellWidthPx * grid.width(),
            cellHeightPx * grid.height());
        vq::Game1ItemW *game = item->runtimeWidget();
        game->startAtSpeed(0);
        if (game->boardItems().size() != parts) {
            out << "the board holds " << game->boardItems().size() << " items, not " << parts << "\n";
            return 1;
        }
        vq::Game1ItemHead *head = game->head();
        layCaterpillar(head, game->boardRect(), grid.width(), length);
        for (int i = 0; i < head->segments().size() - 1; ++i)
            head->segments().at(i)->setPixmap(QPixmap(folder + QStringLiteral("/p%1.png").arg(i % parts)));

        for (const double zoom : {1.0, 2.0}) {
            view.setTransform(QTransform::fromScale(zoom, zoom));
            QPixmap target(game->size() * zoom);
            auto renderOnce = [&]() {
                QPainter painter(&target);
                painter.scale(zoom, zoom);
                game->render(&painter);
            };
            renderOnce();
            const BenchTimes program = benchOf(benchTimedRounds(game1BenchRounds, renderOnce));

            // The frame's pictures at the device size they are drawn at.
            QList<Drawn> pictures;
            for (const vq::Game1BoardItem *on : game->boardItems())
                pictures << drawnAt(on->drawRect(), on->pixmap(), zoom);
            const int cw = head->cellWidth();
            const int ch = head->cellHeight();
            const double k = body.width() > 0 ? double(cw) / body.width() : 1;
            const QSize legSize(int(legs.width() * k), int(legs.height() * k));
            for (const vq::Game1Segment *segment : head->segments()) {
                const QRect cell = segment->rect().toRect();
                pictures << drawnAt(QRect(cell.left(), cell.bottom(), legSize.width(), legSize.height()), legs, zoom)
                         << drawnAt(QRect(cell.left(), cell.top() - legSize.height(), legSize.width(),
                                          legSize.height()),
                                    legs, zoom)
                         << drawnAt(cell, body, zoom);
                if (!segment->pixmap().isNull())
                    pictures << drawnAt(QRect(segment->picturePos().toPoint(),
                                              QSize(segment->fittedWidth(), segment->fittedHeight())),
                                        segment->pixmap(), zoom);
            }
            pictures << drawnAt(QRect(int(head->x()) - cw / 2, int(head->y()) - ch, 2 * cw, 3 * ch), headPicture,
                                zoom)
                     << drawnAt(QRect(0, 0, cw, ch), tailPicture, zoom);
            const QRect board = game->boardRect();
            // The white goes around the board only: the board's opaque
            // fill and frame cover all of its rectangle.
            const QRegion aroundBoard = QRegion(game->rect()).subtracted(QRegion(board));
            const BenchTimes floor = benchOf(benchTimedRounds(game1BenchRounds, [&]() {
                QPainter painter(&target);
                painter.scale(zoom, zoom);
                for (const QRect &part : aroundBoard)
                    painter.fillRect(part, Qt::white);
                painter.setPen(QPen(Qt::black, 3));
                painter.setBrush(QColor(0xe8, 0xf4, 0xd8));
                painter.drawRect(board);
                painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
                for (int x = board.left() + cw; x < board.right(); x += cw)
                    painter.drawLine(x, board.top(), x, board.bottom());
                for (int y = board.top() + ch; y < board.bottom(); y += ch)
                    painter.drawLine(board.left(), y, board.right(), y);
                for (const Drawn &picture : pictures)
                    painter.drawPixmap(QRectF(picture.rect), picture.picture, QRectF(picture.picture.rect()));
            }));
            perCell[zoom] << program.median * 1000 / cells;
            out << "board " << grid.width() << " x " << grid.height() << ", " << parts << " pictures, caterpillar "
                << head->segments().size() << ", zoom " << zoom << ": paintWidget "
                << QString::number(program.median * 1000 / cells, 'f', 2) << " us a cell ("
                << benchFrameFigures(program, game1BenchFrameMs, "frame") << "); the frame drawn from pictures at "
                << "their drawn size " << QString::number(floor.median * 1000 / cells, 'f', 2) << " us a cell ("
                << benchFrameFigures(floor, game1BenchFrameMs, "frame") << "); ratio "
                << QString::number(program.median / floor.median, 'f', 2) << "\n";
            out.flush();
        }
    }
    for (auto it = perCell.constBegin(); it != perCell.constEnd(); ++it) {
        const BenchSpread spread = benchSpread(it.value());
        const double low = spread.low;
        const double high = spread.high;
        out << "zoom " << it.key() << ": paintWidget time per cell over the sizes " << QString::number(low, 'f', 2)
            << " to " << QString::number(high, 'f', 2) << " us, spread +-"
            << QString::number(spread.percent, 'f', 1) << " %\n";
    }
    return 0;
}
