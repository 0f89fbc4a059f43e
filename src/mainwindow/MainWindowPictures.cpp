// The pictures of page items as the main window keeps them: the off-screen
// rendering flag and the item detail window (the edited pictures held until
// a save are in MainWindowItemTable.cpp).

#include "mainwindow/MainWindow.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "mainwindow/CustomWindow.h"
#include "player/ShowItemDetail.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "util/LargestFreeRect.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

#include <limits>

namespace vq {

bool MainWindow::renderingOffscreen = false;

void MainWindow::showItemDetail(GraphicsFileItem *item)
{
    auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(item);
    if (!picture)
        return;
    const QString key = QString::number(item->id);
    // The window already open for the item comes forward, unless the item
    // was removed since (the window is then out of date).
    for (const QPointer<QWidget> &open : qAsConst(itemDetailWindows)) {
        if (open && open->property("detailKey").toString() == key && itemRemovalCount.value(item->id) == 0) {
            open->show();
            open->raise();
            open->activateWindow();
            return;
        }
    }
    bool pending = false;
    const QImage full = picture->imageForSize(0, 0, 1, true, pending);
    if (full.isNull())
        return;
    auto *window = new QScrollArea(nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(tr("Detail"));
    window->setProperty("detailKey", key);
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(full));
    window->setWidget(label);
    window->resize(qMin(full.width() + 4, 1200), qMin(full.height() + 4, 900));
    // Closed with the page it shows an item of (page turns and resets).
    itemDetailWindows.append(window);
    window->show();
    if (VarnelScene *scene = varnelScene())
        scene->showShade(127);
}

QRect MainWindow::freeScreenArea(const QRect &preferred, int minWidth, int minHeight, double aspect) const
{
    QList<QRect> obstacles;
    QList<QWidget *> panels;
    for (const char *name : {"tabletToolBar", "graphicsToolBar", "colPalToolBar", "navigPanel"})
        panels << formToolBar(name);
    panels << geomToolBar << propPanel << macroRecToolBar;
    for (QWidget *panel : qAsConst(panels))
        if (panel && panel->isVisible())
            obstacles << QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    const QDesktopWidget *desktop = QApplication::desktop();
    const QRect screen = pageView ? desktop->availableGeometry(pageView) : desktop->availableGeometry(this);
    QRect best;
    QRect bestNear;
    double bestScore = 0;
    double nearScore = 0;
    largestFreeRect(best, bestScore, bestNear, nearScore, preferred, screen, aspect, obstacles);
    if (2 * nearScore > bestScore)
        return bestNear;
    if (bestNear.width() >= minWidth && bestNear.height() >= minHeight)
        return bestNear;
    return best;
}

void MainWindow::showInFrameWindow(QDialog *window, bool scaled, const QString &title)
{
    const QWidget *desktop = QApplication::desktop();
    QRect rect(0, 0, desktop->width(), desktop->height());
    if (isMaximized() || isFullScreen()) {
        // The frame stays clear of the docked panels.
        const double aspect = qBound(1.0, double(rect.width()) / qMax(1, rect.height()), 2.0);
        rect = freeScreenArea(rect, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), aspect);
    }
    auto *frame = new CustomWindow(dialogParent(), false);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowFlags(frame->windowFlags() | Qt::WindowStaysOnTopHint);
    frame->setContent(window, title);
    frame->setMode(6);
    if (scaled) {
        const QSize size = window->sizeHint().scaled(rect.size(), Qt::KeepAspectRatio);
        const int width = size.width();
        const int height = size.height() + 20;
        const QPoint centre = rect.center();
        frame->setGeometry(centre.x() - (width - 1) / 2, centre.y() - (height + 19) / 2, width, height);
    } else {
        frame->setGeometry(rect);
    }
    // The frame finishes with the window it hosts, and goes with it.
    connect(frame, &QDialog::finished, frame, &QObject::deleteLater);
    frame->activateWindow();
    frame->show();
    frame->raise();
}

void MainWindow::showDetailList(const QList<QList<ImageMapAction>> &entries, int start)
{
    if (entries.isEmpty())
        return;
    auto *window = new ShowItemDetail(entries, start);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Closed with the page its items belong to, as the item detail windows.
    itemDetailWindows.append(window);
    window->show();
}

} // namespace vq
