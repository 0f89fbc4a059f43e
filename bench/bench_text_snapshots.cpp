// Painting a page of 30 text items while the free-hand tool is current (the
// views draw their snapshots) against painting the same views live (each
// renders its page), in the same run: medians in milliseconds and the ratio.

#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandScene.h"

#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <memory>

namespace {

const int itemCount = 30;
const int rounds = 15;

double paintPageMs(QGraphicsScene *scene)
{
    QImage target(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QElapsedTimer clock;
    clock.start();
    QPainter painter(&target);
    scene->render(&painter, QRectF(0, 0, 1600, 1200), QRectF(0, 0, 1600, 1200));
    painter.end();
    return clock.nsecsElapsed() / 1e6;
}

double medianPaintMs(QGraphicsScene *scene)
{
    paintPageMs(scene);   // the first paint makes what later ones reuse
    QList<double> times;
    for (int i = 0; i < rounds; ++i)
        times << paintPageMs(scene);
    return benchMedian(times);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    vq::MainWindow *window = vq::MainWindow::instance();

    QGraphicsView view;
    view.resize(1600, 1200);
    auto *scene = new vq::FreeHandScene(&view, false);
    view.setScene(scene);
    QList<vq::TextItem *> texts;
    for (int i = 0; i < itemCount; ++i) {
        vq::FileItem row;
        row.FileItem::type = QStringLiteral("text");
        row.id = i + 1;
        row.left = 40 + (i % 3) * 500;
        row.top = 20 + (i / 3) * 115;
        row.width = 460;
        row.src = QStringLiteral("<html><body><p style=\"font-size:14pt\">Odstavec %1: text s <b>tučným</b> a "
                                 "<i>šikmým</i> písmem, který se zalomí do několika řádků na šířce položky.</p>"
                                 "</body></html>")
                      .arg(i + 1);
        auto *text = new vq::TextItem(&view, row);
        scene->addItem(text);
        texts << text;
    }
    QCoreApplication::processEvents();

    window->graphicsToolBarObj->selectTool(3);
    scene->updateDrawingMode();
    const double snapshots = medianPaintMs(scene);

    window->graphicsToolBarObj->selectTool(0);
    scene->updateDrawingMode();
    for (vq::TextItem *text : texts)
        text->setStaticContent(false);
    const double live = medianPaintMs(scene);

    out << QStringLiteral("page of %1 text items, median of %2 paints of 1600 x 1200\n").arg(itemCount).arg(rounds);
    out << QStringLiteral("  free-hand tool (snapshots): %1 ms\n").arg(snapshots, 0, 'f', 2);
    out << QStringLiteral("  live:                       %1 ms\n").arg(live, 0, 'f', 2);
    out << QStringLiteral("  live / snapshots:           %1\n").arg(snapshots > 0 ? live / snapshots : 0.0, 0, 'f', 1);
    delete scene;
    return 0;
}
