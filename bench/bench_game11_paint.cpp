// One paint of a game-11 level of a 6 x 5 grid of picture cards with one
// card on its way to the middle, through the page item's paintWidget, beside
// drawing the same pictures into the same rectangles directly in the same
// run. Each in ms, their ratio, and as a share of a 16 ms frame.

#include "games/game11/Game11ItemW.h"
#include "items/games/Game11Item.h"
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
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int game11BenchRounds = 41;
const double game11BenchFrameMs = 16.0;

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/swf/user_swf/exc0011");
    if (!writeBenchGamePictures(folder, 30, 640, 480, 12, 12)) {
        out << "cannot write the pictures\n";
        return 1;
    }
    QString items;
    for (int i = 0; i < 30; ++i)
        items += QStringLiteral("<item src=\"p%1.png\" description=\"Karta %1\"/>\n").arg(i);
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game version=\"1\" no_flip=\"true\" "
                                       "background-color=\"#ffffffff\">\n<level width=\"6\" height=\"5\">\n%1</level>\n"
                                       "</game>\n")
                            .arg(items);
    if (!writeBenchText(folder + QStringLiteral("/game11_config.xml"), xml)) {
        out << "cannot write the game\n";
        return 1;
    }
    vq::titlecontext::setDocFolder(dir.path(), 0);

    QGraphicsScene scene;
    QGraphicsView view(&scene);
    auto *item = addBenchGameItem<vq::Game11Item>(&view, QStringLiteral("swf/user_swf/exc0011/game11_config.xml"),
                                                  1024, 768);
    vq::Game11ItemW *game = item->runtimeWidget();
    game->resize(1024, 768);
    if (game->cards().size() != 30) {
        out << "the level has " << game->cards().size() << " cards, not 30\n";
        return 1;
    }
    // One card half way to the middle, painted on top.
    vq::Game11Card *flying = game->cardBoard().card(0);
    flying->click();
    for (int i = 0; i < 4; ++i)
        game->slot_step();
    if (!flying->moving) {
        out << "the card does not fly\n";
        return 1;
    }

    QPixmap target(game->size());
    const QList<double> painted = benchRenderRounds(game, target, game11BenchRounds);
    const QList<vq::Game11Card> cards = game->cards();
    const QList<double> direct = benchTimedRounds(game11BenchRounds, [&]() {
        QPainter painter(&target);
        for (const vq::Game11Card &card : cards)
            painter.drawPixmap(card.rect, card.image);
        painter.end();
    });
    const BenchTimes p = benchOf(painted);
    const BenchTimes d = benchOf(direct);
    out << "6 x 5 cards, one in flight: paintWidget " << benchFrameFigures(p, game11BenchFrameMs, "16 ms frame")
        << "; the pictures drawn directly " << benchFrameFigures(d, game11BenchFrameMs, "frame") << "; ratio "
        << QString::number(p.median / d.median, 'f', 3) << "\n";
    return 0;
}
