// A level of the game-11 configurator set from 3 x 3 to 99 x 99 cards and
// back through its size spin boxes, in the shown configurator, beside
// creating and deleting the same number of plain QToolButtons in a grid
// layout of a shown widget in the same run. Each in ms and their ratio.

#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11DialogCardLayout.h"

#include "BenchPictures.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>

namespace {

const int game11GridRounds = 5;
const int game11GridSide = 99;

// Drives the level through its spin boxes. The sizes asked for are 99 x 3, 99 x 99, 3 x 99 and 3 x
// 3, so the time includes the steps between the two ends.
double game11GridRound(vq::Game11Dialog &dialog)
{
    const vq::Game11DialogLevel level = dialog.levelWidgets().at(0);
    QElapsedTimer timer;
    timer.start();
    level.widthSpin->setValue(game11GridSide);
    level.heightSpin->setValue(game11GridSide);
    // Pending layout and paint events are handled inside the timed stretch, once at the large size
    // and once after shrinking, so deferred work counts too.
    QApplication::processEvents();
    level.widthSpin->setValue(3);
    level.heightSpin->setValue(3);
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

double plainGridRound()
{
    // The page is shown and its events are handled before the clock starts, so opening the window
    // is not measured.
    QWidget page;
    auto *grid = new QGridLayout(&page);
    page.resize(470, 388);
    page.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    QList<QToolButton *> buttons;
    for (int r = 0; r < game11GridSide; ++r)
        for (int c = 0; c < game11GridSide; ++c) {
            auto *button = new QToolButton;
            // The layout makes the button a child of page. qDeleteAll below still deletes it only
            // once, because a deleted child leaves its parent's list before page itself is
            // destroyed.
            grid->addWidget(button, r, c);
            buttons << button;
        }
    QApplication::processEvents();
    qDeleteAll(buttons);
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    vq::Game11Dialog dialog(QDir(dir.path()), nullptr);
    dialog.show();
    QApplication::processEvents();
    // Each round ends at 3 x 3, so the first must start there as well for all rounds to do the
    // same work.
    if (dialog.levelWidgets().at(0).cardLayout->cards().size() != 9) {
        out << "the new level has no 3 x 3 cards\n";
        return 1;
    }
    QList<double> grid;
    QList<double> plain;
    for (int round = 0; round < game11GridRounds; ++round) {
        grid << game11GridRound(dialog);
        plain << plainGridRound();
    }
    // Nine cards again show that the spin boxes really took the level back; otherwise the times
    // are not printed.
    if (dialog.levelWidgets().at(0).cardLayout->cards().size() != 9) {
        out << "the level did not come back to 3 x 3\n";
        return 1;
    }
    const BenchTimes g = benchOf(grid);
    const BenchTimes p = benchOf(plain);
    out << "3 x 3 to 99 x 99 and back: card grid " << QString::number(g.median, 'f', 1) << " ms (best "
        << QString::number(g.best, 'f', 1) << "); " << game11GridSide * game11GridSide
        << " plain QToolButtons made and deleted in a grid layout " << QString::number(p.median, 'f', 1)
        << " ms (best " << QString::number(p.best, 'f', 1) << "); ratio "
        << QString::number(g.median / p.median, 'f', 3) << "\n";
    return 0;
}
