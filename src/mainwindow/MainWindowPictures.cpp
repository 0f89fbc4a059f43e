// The pictures of page items as the main window keeps them: the off-screen
// rendering flag and the item detail window (the edited pictures held until
// a save are in MainWindowItemTable.cpp).

#include "mainwindow/MainWindow.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "mainwindow/CustomWindow.h"
#include "player/ShowItemDetail.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

namespace vq {

bool MainWindow::renderingOffscreen = false;

void MainWindow::showItemDetail(GraphicsFileItem *item)
{
    auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(item);
    if (!picture)
        return;
    bool pending = false;
    const QImage full = picture->imageForSize(0, 0, 1, true, pending);
    if (full.isNull())
        return;
    auto *window = new QScrollArea(nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(tr("Detail"));
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(full));
    window->setWidget(label);
    window->resize(qMin(full.width() + 4, 1200), qMin(full.height() + 4, 900));
    // Closed with the page it shows an item of (page turns and resets).
    itemDetailWindows.append(window);
    window->show();
}

void MainWindow::showInFrameWindow(QDialog *window, bool, const QString &title)
{
    auto *frame = new CustomWindow(nullptr, false);
    frame->setContent(window, title);
    frame->setMode(6);
    const QWidget *desktop = QApplication::desktop();
    frame->setGeometry(0, 0, desktop->width(), desktop->height());
    // The frame finishes with the window it hosts, and goes with it.
    connect(frame, &QDialog::finished, frame, &QObject::deleteLater);
    frame->show();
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
