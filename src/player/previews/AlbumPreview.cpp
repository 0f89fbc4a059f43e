#include "player/previews/AlbumPreview.h"

#include "player/previews/AlbumPreviewData.h"
#include "player/previews/AlbumPreviewModel.h"
#include "player/previews/SlideShowInstance.h"

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace vq {

AlbumPreview::AlbumPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AlbumPreview"));
    auto *layout = new QVBoxLayout(this);
    auto *back = new QPushButton(tr("Zpět"), this);
    back->setObjectName(QStringLiteral("backButton"));
    layout->addWidget(back);
    title = new QLabel(this);
    title->setObjectName(QStringLiteral("albumTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    view = new QTableView(this);
    view->setObjectName(QStringLiteral("albumTable"));
    view->setShowGrid(false);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // Rows take the heights of their pictures, however small.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(view);
    albumModel = new AlbumPreviewModel(&list, &selfEdit, view);
    albumModel->setParent(this);
    view->setModel(albumModel);
    connect(view, &QTableView::clicked, this, &AlbumPreview::slot_clicked);
    connect(back, &QPushButton::clicked, this, []() {
        PreviewDock::albumBackPressed();
        PreviewDock::showAlbumList();
    });
}

AlbumPreview::~AlbumPreview()
{
    view->setModel(nullptr);
    qDeleteAll(list);
}

void AlbumPreview::setAlbumTitle(const QString &text)
{
    title->setText(text.isEmpty() ? tr("Beze jména") : text);
}

QString AlbumPreview::albumTitle() const
{
    return title->text();
}

void AlbumPreview::setAlbum(int albumId)
{
    shownAlbum = albumId;
    qDeleteAll(list);
    list.clear();
    albumModel->emitLayoutChanged();
    if (!openTitle)
        return;
    QSqlQuery query(VarnelFile::connectionFor(nullptr));
    QList<int> ids;
    if (query.prepare(QStringLiteral("select id from items where album_id = ? order by id"))) {
        query.addBindValue(albumId);
        if (query.exec()) {
            while (query.next())
                ids << query.value(0).toInt();
        }
    }
    const QList<FileItem> rows = VarnelFile::readItemsByIds(ids);
    for (const FileItem &row : rows) {
        AlbumPreviewData *entry = nullptr;
        if (row.type == QLatin1String("image"))
            entry = new AlbumPreviewData(row.id, row.home, row.src);
        else if (row.type.startsWith(QLatin1String("video")) || row.type == QLatin1String("jump"))
            entry = new AlbumPreviewData(row.id, row.home, row.src, row.type);
        if (!entry)
            continue;
        entry->name = row.name;
        entry->createdBy = row.createdBy;
        list << entry;
    }
    view->setColumnWidth(0, 4);
    view->setColumnWidth(1, qMax(40, view->viewport()->width() - 8));
    view->setColumnWidth(2, 4);
    for (AlbumPreviewData *entry : qAsConst(list))
        loadThumbnail(entry);
    albumModel->emitLayoutChanged();
    albumModel->sortEntries();
}

void AlbumPreview::loadThumbnail(AlbumPreviewData *entry)
{
    if (entry->type != QLatin1String("image"))
        return;
    QString relative = entry->src;
    normalizeSeparators(relative);
    // Only files inside the title's folder (or its home copy) are read.
    const QString path = resolveInside(MainWindow::docFolderPath(entry->home), relative);
    const QImage picture = readLimitedThumbnail(path, maxPicturePixels(), qMax(1, view->columnWidth(1) - 2));
    if (picture.isNull())
        entry->setMissing();
    else
        entry->setThumbnail(new QPixmap(QPixmap::fromImage(picture)));
}

const AlbumPreviewData *AlbumPreview::nextEntry(int itemId) const
{
    if (list.isEmpty())
        return nullptr;
    for (int k = 0; k < list.size() - 1; ++k) {
        if (list.at(k)->id == itemId)
            return list.at(k + 1);
    }
    return list.first();
}

const AlbumPreviewData *AlbumPreview::previousEntry(int itemId) const
{
    if (list.isEmpty())
        return nullptr;
    for (int k = 1; k < list.size(); ++k) {
        if (list.at(k)->id == itemId)
            return list.at(k - 1);
    }
    return list.last();
}

void AlbumPreview::scrollToItem(int itemId)
{
    for (int k = 0; k < list.size(); ++k) {
        if (list.at(k)->id == itemId) {
            view->scrollTo(albumModel->index(3 * k + 1, 1), QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

void AlbumPreview::reloadKeepScroll()
{
    if (selfEdit || shownAlbum < 0)
        return;
    const int scroll = view->verticalScrollBar()->value();
    setAlbum(shownAlbum);
    view->verticalScrollBar()->setValue(scroll);
}

void AlbumPreview::itemNameChanged(int itemId, const QString &name)
{
    if (selfEdit)
        return;
    for (AlbumPreviewData *entry : qAsConst(list)) {
        if (entry->id == itemId) {
            entry->name = name;
            albumModel->sortEntries();
            return;
        }
    }
}

void AlbumPreview::slot_clicked(const QModelIndex &index)
{
    if (index.row() % 3 != 1 || index.row() / 3 >= list.size())
        return;
    SlideShowInstance::showAlbumEntry(list.at(index.row() / 3));
}

} // namespace vq

#include "moc_AlbumPreview.cpp"
