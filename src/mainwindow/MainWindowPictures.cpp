// The pictures of page items as the main window keeps them: the off-screen
// rendering flag and the edited pictures held in memory until a save.

#include "mainwindow/MainWindow.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "util/FileNames.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

namespace vq {

bool MainWindow::renderingOffscreen = false;

QImage MainWindow::imageOfItem(int itemId, bool home, const QString &path, QSize *fullSize) const
{
    const auto states = itemTable.constFind(itemId);
    if (states == itemTable.constEnd())
        return QImage();
    QString normalized = path;
    normalizeSeparators(normalized);
    const QString key = QLatin1String(home ? "1" : "0") + normalized;
    // The newest state that holds an edited version of that file.
    for (int i = states->size() - 1; i >= 0; --i) {
        const auto versions = states->at(i).versions.constFind(key);
        if (versions == states->at(i).versions.constEnd() || versions->isEmpty())
            continue;
        const ItemPictureVersion &newest = versions->last();
        QImage picture;
        if (!picture.loadFromData(newest.png, "PNG"))
            return QImage();
        if (fullSize)
            *fullSize = picture.size();
        return picture;
    }
    return QImage();
}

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
    window->show();
}

} // namespace vq
