// What the main window keeps per item and per page of the open title: the
// edited pictures waiting for the next save, each version one fill-undo step,
// and the history of visited pages.
#include "MainWindow.h"

#include "scene/FreeHandScene.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

#include <QBuffer>
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace vq {

QString MainWindow::itemPictureKey(const QString &path, bool home, const QString &type)
{
    QString key = path;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (key.isEmpty() || type == itemkind::mathml)
        return key;
    return QLatin1String(home ? "1" : "0") + key;
}

void MainWindow::pushFillUndo(const QImage &picture, const QSize &displaySize, int itemId,
                              const QString &path, const QString &createdBy, const QString &type,
                              const QString &src, const QString &highresImg, const QString &prevImg,
                              bool home)
{
    if (openTitle)
        openTitle->markActivePagePreviewOutdated();

    ItemPictureVersion version;
    version.step = itemTableStep;
    {
        QBuffer buffer(&version.png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    version.targetSize = displaySize;

    // The item's newest state, or a fresh one when the item has none or its
    // newest state belongs to a removed item (a later restore or a new item
    // with the same id starts over).
    QList<ItemPictureState> &states = itemTable[itemId];
    if (states.isEmpty() || states.last().deletedCount != 0) {
        ItemPictureState fresh;
        fresh.type = type;
        fresh.src = src;
        fresh.highresImg = highresImg;
        fresh.prevImg = prevImg;
        fresh.home = home;
        fresh.createdBy = createdBy;
        states.append(fresh);
    }
    ItemPictureState &state = states.last();

    const QString key = itemPictureKey(path, home, type);
    const bool newKey = !state.versions.contains(key);
    state.versions[key].append(version);
    ++itemTableStep;
    // The first version of a picture makes the title changed for its owner;
    // another user's picture is never saved by this user.
    if (newKey && !path.isEmpty() && (createdBy.isEmpty() || createdBy == currentUserLogin()))
        slot_unsavedChangeChanged();

    if (openTitle)
        openTitle->pushUndoStatement(QStringLiteral("FILL_UNDO"));
}

QImage MainWindow::imageOfItem(int itemId, bool home, const QString &path, QSize *fullSize) const
{
    QImage picture;
    const auto states = itemTable.constFind(itemId);
    if (states == itemTable.constEnd() || states->isEmpty())
        return picture;
    const ItemPictureState &state = states->last();
    if (state.deletedCount != 0)
        return picture;
    const auto versions = state.versions.constFind(itemPictureKey(path, home, state.type));
    if (versions == state.versions.constEnd() || versions->isEmpty())
        return picture;
    const ItemPictureVersion &newest = versions->last();
    if (!picture.loadFromData(newest.png, "PNG"))
        return QImage();
    if (fullSize)
        *fullSize = newest.targetSize;
    return picture;
}

QPixmap MainWindow::pixmapOfItem(int itemId, bool home, const QString &path) const
{
    const QImage picture = imageOfItem(itemId, home, path);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

int MainWindow::popFillUndo()
{
    if (itemTableStep > 0)
        --itemTableStep;
    const int step = itemTableStep;
    for (auto item = itemTable.begin(); item != itemTable.end(); ++item) {
        const int itemId = item.key();
        QList<ItemPictureState> &states = item.value();
        for (int s = states.size() - 1; s >= 0; --s) {
            ItemPictureState &state = states[s];
            for (auto key = state.versions.begin(); key != state.versions.end(); ++key) {
                QList<ItemPictureVersion> &versions = key.value();
                for (int v = versions.size() - 1; v >= 0; --v) {
                    if (versions.at(v).step != step)
                        continue;
                    versions.removeAt(v);
                    if (versions.isEmpty())
                        state.versions.erase(key);
                    // A state whose last picture went stays while it records
                    // a removal; otherwise it has nothing left to keep.
                    if (state.versions.isEmpty() && state.deletedCount == 0)
                        states.removeAt(s);
                    if (states.isEmpty())
                        itemTable.erase(item);
                    if (openTitle)
                        openTitle->markActivePagePreviewOutdated();
                    slot_unsavedChangeChanged();
                    return itemId;
                }
            }
        }
    }
    return -1;
}

void MainWindow::squashItemTable()
{
    itemTableStep = 0;
    for (auto item = itemTable.begin(); item != itemTable.end();) {
        QList<ItemPictureState> &states = item.value();
        // Only the newest state counts; a deleted item's pictures can no
        // longer come back without the undo log.
        if (states.isEmpty() || states.last().deletedCount != 0) {
            item = itemTable.erase(item);
            continue;
        }
        ItemPictureState current = states.takeLast();
        for (QList<ItemPictureVersion> &versions : current.versions) {
            if (versions.isEmpty())
                continue;
            ItemPictureVersion newest = versions.last();
            newest.step = -1;
            versions = {newest};
        }
        states = {current};
        ++item;
    }
}

void MainWindow::clearItemTable()
{
    // A sub-page has no preview of its own to outdate.
    if (!itemTable.isEmpty() && openTitle)
        openTitle->markActivePagePreviewOutdated();
    itemTable.clear();
    itemTableStep = 0;
}

void MainWindow::dropUnsavedGamePixmaps(QSqlDatabase &db)
{
    if (gamePixmaps.isEmpty())
        return;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select id from items where id = ?;"));
    for (auto it = gamePixmaps.begin(); it != gamePixmaps.end();) {
        query.bindValue(0, it.key());
        if (query.exec() && query.next()) {
            ++it;
            continue;
        }
        // The item was made after the last save.
        if (!FreeHandScene::getItemById(pageScene(), it.key()))
            delete it.value();
        it = gamePixmaps.erase(it);
    }
}

void MainWindow::prunePageHistory()
{
    if (!openTitle)
        return;
    for (int i = pageHistory.size() - 1; i >= 0; --i) {
        if (openTitle->holdsPage(pageHistory.at(i)))
            continue;
        pageHistory.removeAt(i);
        if (i <= pageHistoryIndex)
            --pageHistoryIndex;
    }
}

} // namespace vq
