// One paint of a game-8 level with eight calendars that show their pages,
// beside drawing the same pictures (calendar top and bottom, page, face)
// directly into the same rectangles in the same run. Each in ms, their
// ratio, and as a share of a 16 ms frame.

#include "games/game8/Game8ItemW.h"
#include "items/games/Game8Item.h"
#include "titledb/TitleContext.h"
#include "titledb/FileItem.h"

#include "BenchGames.h"
#include "BenchPictures.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Writes eight one-picture decks as a game, puts it into a scene and clicks each calendar so that
// its page shows. The game's own paint is then timed by benchRenderRounds, and a lambda draws the
// same pixmaps into the rectangles reported by the game, on the same target. The clicks must come
// after adjustToSize and before the timing, since they aim at the card rectangles and decide what
// is painted.
const int game8BenchRounds = 41;
const double game8BenchFrameMs = 16.0;

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/swf/user_swf/exc0001");
    if (!writeBenchGamePictures(folder, 8, 800, 600, 40, 12)) {
        out << "cannot write the pictures\n";
        return 1;
    }
    // Each deck holds a single correct item, and deck i uses picture p0.png to p7.png by its own
    // number. Both %1 markers in the template are filled by the one arg(i).
    QString decks;
    for (int i = 0; i < 8; ++i)
        decks += QStringLiteral("<deck name=\"Kalendář %1\"><item src=\"p%1.png\" name=\"\" correct=\"true\"/></deck>\n")
                     .arg(i);
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                       "<game header=\"Kalendáře\" rows=\"2\">\n"
                                       "<level header=\"Osm\">\n%1</level>\n</game>\n")
                            .arg(decks);
    if (!writeBenchText(folder + QStringLiteral("/game8_config.xml"), xml)) {
        out << "cannot write the game\n";
        return 1;
    }
    // The item below is given a path relative to this folder, so the folder is set before the item
    // is created.
    vq::titlecontext::setDocFolder(dir.path(), 0);

    QGraphicsScene scene;
    QGraphicsView view(&scene);
    auto *item = addBenchGameItem<vq::Game8Item>(&view, QStringLiteral("swf/user_swf/exc0001/game8_config.xml"),
                                                 1000, 700);
    vq::Game8ItemW *game = item->runtimeWidget();
    game->adjustToSize();
    // Every calendar turned to its page.
    for (const vq::Game8Card &card : game->cards()) {
        QMouseEvent press(QEvent::MouseButtonPress, card.rect.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the press directly and returns after it is handled, so no event loop
        // is needed before the pages are counted.
        QCoreApplication::sendEvent(game, &press);
    }
    int shown = 0;
    // A card counts when its page image is not null. Fewer than eight would make the game paint
    // less than the comparison expects, so the run stops.
    for (const vq::Game8Card &card : game->cards())
        shown += card.pageImage().isNull() ? 0 : 1;
    if (shown != 8) {
        out << "the level shows " << shown << " pages, not 8\n";
        return 1;
    }

    QPixmap target(game->size());
    const QList<double> painted = benchRenderRounds(game, target, game8BenchRounds);
    // Cards and calendar pixmaps are fetched before the clock runs, which keeps these lookups out
    // of the direct figure.
    const QList<vq::Game8Card> cards = game->cards();
    const QPixmap top = game->topPixmap();
    const QPixmap bottom = game->bottomPixmap();
    const QList<double> direct = benchTimedRounds(game8BenchRounds, [&]() {
        QPainter painter(&target);
        for (const vq::Game8Card &card : cards) {
            // An empty source rectangle means the whole pixmap, scaled to the target. The page is
            // drawn after both calendar parts so that it stays on top of them.
            painter.drawPixmap(QRectF(card.caption().rect), bottom, QRectF());
            painter.drawPixmap(QRectF(card.rect), top, QRectF());
            painter.drawPixmap(QRectF(card.imageRect()), card.pageImage(), QRectF());
        }
        painter.drawPixmap(QRectF(game->ball().faceRect()), game->ball().face(), QRectF());
        painter.end();
    });
    const BenchTimes p = benchOf(painted);
    const BenchTimes d = benchOf(direct);
    // The ratio divides the medians, so 1.000 means that paintWidget costs as much as the bare
    // drawing.
    out << "eight calendars: paintWidget " << benchFrameFigures(p, game8BenchFrameMs, "16 ms frame")
        << "; the same pictures drawn directly " << benchFrameFigures(d, game8BenchFrameMs, "frame") << "; ratio "
        << QString::number(p.median / d.median, 'f', 3) << "\n";
    return 0;
}
