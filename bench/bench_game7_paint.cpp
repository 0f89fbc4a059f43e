// One paint of a game-7 level with eight picture cards (and the level
// picture) at zoom 1 and 2, through the per-picture cache of the page item,
// beside drawing the same pictures into the same rectangles scaled anew at
// every paint. Each in ms, their ratio, and as a share of a 16.7 ms frame.

#include "games/game7/Game7Config.h"
#include "games/game7/Game7ItemW.h"
#include "items/games/Game7Item.h"
#include "titledb/TitleContext.h"
#include "titledb/FileItem.h"
#include "util/ImageFunctions.h"

#include "BenchGames.h"
#include "BenchPictures.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int game7BenchRounds = 41;
const double game7BenchFrameMs = 1000.0 / 60.0;

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/swf/user_swf/exc0001");
    if (!writeBenchGamePictures(folder, 9, 800, 600, 40, 12)) {
        out << "cannot write the pictures\n";
        return 1;
    }
    vq::Game7Config config;
    config.nextButton = QStringLiteral("p0.png");
    QStringList cards;
    for (int i = 1; i < 9; ++i)
        cards << QStringLiteral("<img p%1.png>").arg(i);
    config.levels.first().image = QStringLiteral("p0.png");
    config.levels.first().answer = cards.mid(0, 4).join(QStringLiteral(", "));
    config.levels.first().additional = cards.mid(4).join(QStringLiteral(", "));
    QString error;
    if (!config.write(folder + QStringLiteral("/game7_config.xml"), &error)) {
        out << "cannot write the game: " << error << "\n";
        return 1;
    }
    vq::titlecontext::setDocFolder(dir.path(), 0);

    QGraphicsScene scene;
    QGraphicsView view(&scene);
    auto *item = addBenchGameItem<vq::Game7Item>(&view, QStringLiteral("swf/user_swf/exc0001/game7_config.xml"),
                                                 800, 600);
    vq::Game7ItemW *game = item->runtimeWidget();
    if (game->allPieces().size() != 8) {
        out << "the level has " << game->allPieces().size() << " cards, not 8\n";
        return 1;
    }

    for (double zoom : {1.0, 2.0}) {
        view.setTransform(QTransform::fromScale(zoom, zoom));
        QPixmap target(game->size());
        // The first, uncounted render fills the caches for this zoom.
        const QList<double> cached = benchRenderRounds(game, target, game7BenchRounds);
        // The same pictures into the same rectangles, scaled at every paint.
        QList<vq::GameItemPixmap *> pictures{game->levelImage()};
        for (vq::Game7Piece *piece : game->allPieces())
            pictures << &piece->picture;
        const QList<double> anew = benchTimedRounds(game7BenchRounds, [&]() {
            QPainter painter(&target);
            for (vq::GameItemPixmap *picture : pictures) {
                const QRect r = picture->pictureRect;
                painter.drawPixmap(r, vq::scalePixmap(*picture, int(r.width() * zoom), int(r.height() * zoom),
                                                      Qt::KeepAspectRatio, Qt::SmoothTransformation));
            }
            painter.end();
        });
        const BenchTimes c = benchOf(cached);
        const BenchTimes a = benchOf(anew);
        out << "zoom " << zoom << ": paintWidget with the cache " << benchFrameFigures(c, game7BenchFrameMs, "frame")
            << "; pictures scaled anew " << benchFrameFigures(a, game7BenchFrameMs, "frame") << "; ratio "
            << QString::number(c.median / a.median, 'f', 3) << "\n";
    }
    return 0;
}
