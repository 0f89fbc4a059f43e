// One paint of game 1 on a 10 x 8 board with 20 picture items and a
// caterpillar of 15 segments carrying pictures, at zoom 1 and 2, through the
// page item's paintWidget, beside the same pictures drawn directly into the
// same rectangles with QPainter. Each in ms, their ratio, and as a share of
// a 16.7 ms frame.

#include "games/game1/Game1BoardItem.h"
#include "games/game1/Game1ItemHead.h"
#include "games/game1/Game1ItemW.h"
#include "games/game1/Game1Segment.h"
#include "items/games/Game1Item.h"
#include "mainwindow/MainWindow.h"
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

const int game1BenchRounds = 41;
const double game1BenchFrameMs = 1000.0 / 60.0;

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/swf/user_swf/exc0001");
    if (!writeBenchGamePictures(folder, 20, 240, 240, 17, 8)) {
        out << "cannot write the pictures\n";
        return 1;
    }
    QString parts;
    for (int i = 0; i < 20; ++i)
        parts += QStringLiteral("<part src=\"p%1.png\" sound=\"\" />").arg(i);
    const QString xml = QStringLiteral("<game version=\"2\" wrap=\"false\" background_color=\"#ffe8f4d8\">"
                                       "<difficulty menu=\"true\" speed1=\"500\" speed2=\"350\" speed3=\"250\" />"
                                       "<worm grow=\"false\" size=\"0\" left=\"0\" top=\"0\" show_legs=\"true\" />"
                                       "<grid width=\"10\" height=\"8\" show=\"true\" />"
                                       "<choice_list><item type=\"image\">%1</item></choice_list></game>")
                            .arg(parts);
    if (!writeBenchText(folder + QStringLiteral("/game1_config.xml"), xml)) {
        out << "cannot write the game\n";
        return 1;
    }
    vq::MainWindow::setDocFolder(dir.path(), 0);

    QGraphicsScene scene;
    QGraphicsView view(&scene);
    auto *item = addBenchGameItem<vq::Game1Item>(&view, QStringLiteral("swf/user_swf/exc0001/game1_config.xml"),
                                                 900, 700);
    vq::Game1ItemW *game = item->runtimeWidget();
    game->startAtSpeed(0);
    if (game->boardItems().size() != 20) {
        out << "the board holds " << game->boardItems().size() << " items, not 20\n";
        return 1;
    }
    // A caterpillar of 15 segments laid out along the board, each with a picture.
    vq::Game1ItemHead *head = game->head();
    head->setAlive(false);
    head->setLength(15);
    head->moveTo(game->boardRect().left(), game->boardRect().top());
    const QString path = QStringLiteral("RRRRRRRRRDLLLLLLL");
    for (const QChar step : path) {
        head->setDirection(step == 'R' ? 1 : step == 'L' ? -1 : 0, step == 'D' ? 1 : 0);
        head->move();
    }
    for (int i = 0; i < head->segments().size() - 1; ++i)
        head->segments().at(i)->setPixmap(QPixmap(folder + QStringLiteral("/p%1.png").arg(i)));

    for (double zoom : {1.0, 2.0}) {
        view.setTransform(QTransform::fromScale(zoom, zoom));
        QPixmap target(game->size());
        const QList<double> painted = benchRenderRounds(game, target, game1BenchRounds);
        // The same pictures into the same rectangles, drawn as they are.
        QList<QPair<QRect, QPixmap>> pictures;
        for (const vq::Game1BoardItem *on : game->boardItems())
            pictures << qMakePair(on->drawRect(), on->pixmap());
        const QPixmap body(QStringLiteral(":/games/game1/resources/images/game1/worm_body.png"));
        for (const vq::Game1Segment *segment : head->segments()) {
            pictures << qMakePair(segment->rect().toRect(), body);
            if (!segment->pixmap().isNull())
                pictures << qMakePair(QRect(segment->picturePos().toPoint(),
                                            QSize(segment->fittedWidth(), segment->fittedHeight())),
                                      segment->pixmap());
        }
        const QList<double> direct = benchTimedRounds(game1BenchRounds, [&]() {
            QPainter painter(&target);
            for (const auto &picture : pictures)
                painter.drawPixmap(picture.first, picture.second);
            painter.end();
        });
        const BenchTimes p = benchOf(painted);
        const BenchTimes d = benchOf(direct);
        out << "zoom " << zoom << ": paintWidget " << benchFrameFigures(p, game1BenchFrameMs, "frame")
            << "; the pictures drawn directly " << benchFrameFigures(d, game1BenchFrameMs, "frame") << "; ratio "
            << QString::number(p.median / d.median, 'f', 2) << "\n";
    }
    return 0;
}
