#include "mainwindow/InsertRows.h"

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

#include <climits>

namespace vq {

FileItem newInsertRow(const QString &type, int left, int top, int width, int height,
                      const QString &src)
{
    FileItem row(-1, -1, type, left, top, width, height, src, newItemLayer, QString(), QString(), QString(),
                 QString(), 1, false, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                 QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.visible = true;
    return row;
}

bool isPreviewMediaType(const QString &type)
{
    return type == itemkind::image || type == itemkind::audio
           || type == itemkind::video || type == itemkind::video2;
}

QGraphicsItem *insertRowOnPage(FileItem &row, bool makeItem, bool *ok)
{
    if (ok)
        *ok = false;
    if (!openTitle || !MainWindow::exists())
        return nullptr;
    const int id = openTitle->insertItem(row, -1, nullptr, nullptr);
    row.id = id;
    // A row that was not written gets no page item: the page would show
    // something the title does not hold.
    if (id < 1)
        return nullptr;
    if (ok)
        *ok = true;
    MainWindow *window = MainWindow::instance();
    row.createdBy = window->currentUserLogin();
    QGraphicsItem *item = nullptr;
    if (makeItem && window->pageScene()) {
        FileItem copy(row);
        item = openTitle->createItem(window->pageScene(), copy);
    }
    // A caller that builds the item itself tells the preview dock once the
    // item is on the page.
    if (makeItem && isPreviewMediaType(row.type))
        PreviewDock::refreshMedia(row.type);
    return item;
}

} // namespace vq
