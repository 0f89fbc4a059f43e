// The preview dock's media tab (the open title's pictures, sounds and videos)
// and its album tab (the photo albums, with a slide show of the album shown).
#include "player/PreviewDock.h"

#include "player/SlideShowInstance.h"

#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

namespace vq {

namespace {

const int previewMediaTabIndex = 1;
const int previewAlbumTabIndex = 2;
const int previewSlideInterval = 4000;   // ms a picture of the slide show stays

QSqlDatabase previewMediaConnection()
{
    if (!openTitle)
        return QSqlDatabase();
    return VarnelFile::connectionFor(nullptr);
}

} // namespace

void PreviewDock::ensureMediaAndAlbumTabs()
{
    if (mediaListWidget)
        return;
    if (mediaTypeFilter.isEmpty())
        mediaTypeFilter = QStringList{QStringLiteral("image"), QStringLiteral("audio"),
                                      QStringLiteral("video"), QStringLiteral("video2")};
    mediaListWidget = new QListWidget(tabs);
    mediaListWidget->setObjectName(QStringLiteral("mediaPreview"));
    tabs->insertTab(previewMediaTabIndex, mediaListWidget, tr("Média"));

    QSplitter *albums = new QSplitter(Qt::Vertical, tabs);
    albums->setObjectName(QStringLiteral("albumPreview"));
    albumListWidget = new QListWidget(albums);
    albumListWidget->setObjectName(QStringLiteral("albumList"));
    slideLabel = new QLabel(albums);
    slideLabel->setObjectName(QStringLiteral("slideShow"));
    slideLabel->setAlignment(Qt::AlignCenter);
    slideLabel->setMinimumSize(64, 64);
    tabs->insertTab(previewAlbumTabIndex, albums, tr("Alba"));

    slideTimer = new QTimer(this);
    slideTimer->setInterval(previewSlideInterval);
    connect(slideTimer, &QTimer::timeout, this, [this]() {
        if (!slideItemIds.isEmpty())
            showSlide((slideIndex + 1) % slideItemIds.size());
    });
    connect(albumListWidget, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (item)
            showAlbumPreview(item->data(Qt::UserRole).toInt());
    });
    // A dropped media tab is read again when it is shown.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == previewMediaTabIndex && mediaOutdated)
            reloadMedia();
        if (index != previewAlbumTabIndex && slideTimer)
            slideTimer->stop();
    });
}

void PreviewDock::reloadMedia()
{
    ensureMediaAndAlbumTabs();
    mediaListWidget->clear();
    mediaItemIds.clear();
    mediaOutdated = false;
    ++mediaReloads;
    const QSqlDatabase db = previewMediaConnection();
    if (!db.isValid() || !db.isOpen())
        return;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("select id, type, name, src from items order by pg_id, id;"))
        || !query.exec())
        return;
    while (query.next()) {
        const QString type = query.value(1).toString();
        if (!mediaTypeFilter.contains(type))
            continue;
        const int id = query.value(0).toInt();
        const QString name = query.value(2).toString();
        QListWidgetItem *row = new QListWidgetItem(
            name.isEmpty() ? QFileInfo(query.value(3).toString()).fileName() : name, mediaListWidget);
        row->setData(Qt::UserRole, id);
        mediaItemIds.append(id);
    }
}

void PreviewDock::reloadAlbums()
{
    ensureMediaAndAlbumTabs();
    albumListWidget->clear();
    albumNames.clear();
    const QSqlDatabase db = previewMediaConnection();
    if (!db.isValid() || !db.isOpen())
        return;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("select id, name from photo_albums order by id;")) || !query.exec())
        return;
    while (query.next()) {
        const int id = query.value(0).toInt();
        const QString name = query.value(1).toString();
        albumNames.insert(id, name);
        QListWidgetItem *row = new QListWidgetItem(name, albumListWidget);
        row->setData(Qt::UserRole, id);
    }
}

void PreviewDock::showAlbumPreview(int albumId)
{
    ensureMediaAndAlbumTabs();
    slideTimer->stop();
    // A slide show started anew keeps the dock when it ends.
    SlideShowInstance::setClosesDock(false);
    shownAlbumId = albumId;
    shownAlbumTitle = albumNames.value(albumId);
    slideItemIds.clear();
    slideFiles.clear();
    slideIndex = -1;
    slideLabel->clear();
    for (int row = 0; row < albumListWidget->count(); ++row) {
        if (albumListWidget->item(row)->data(Qt::UserRole).toInt() == albumId) {
            albumListWidget->setCurrentRow(row);
            break;
        }
    }
    const QSqlDatabase db = previewMediaConnection();
    if (!db.isValid() || !db.isOpen())
        return;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("select id, src, home from items\n"
                                      "where album_id = ? and type = 'image'\norder by id;")))
        return;
    query.addBindValue(albumId);
    if (!query.exec())
        return;
    while (query.next()) {
        slideItemIds.append(query.value(0).toInt());
        // A picture is read only from inside the title's folder.
        const bool home = query.value(2).toInt() != 0;
        QString src = query.value(1).toString();
        src.replace(QLatin1Char('\\'), QLatin1Char('/'));
        slideFiles.append(resolveInside(MainWindow::docFolderPath(home), src));
    }
    if (!slideItemIds.isEmpty()) {
        showSlide(0);
        slideTimer->start();
    }
}

void PreviewDock::showSlide(int index)
{
    if (index < 0 || index >= slideItemIds.size())
        return;
    slideIndex = index;
    const QString file = slideFiles.value(index);
    const QPixmap picture = QPixmap::fromImage(readLimitedImage(file, maxPicturePixels()));
    if (picture.isNull()) {
        slideLabel->setPixmap(QPixmap());
        slideLabel->setText(tr("Obrázek chybí"));
        return;
    }
    const QSize room = slideLabel->size().expandedTo(QSize(64, 64));
    slideLabel->setPixmap(picture.size().width() > room.width() || picture.size().height() > room.height()
                              ? picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : picture);
}

bool PreviewDock::showsMediaType(const QString &type)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return false;
    if (dock->mediaTypeFilter.isEmpty())
        dock->ensureMediaAndAlbumTabs();
    return dock->mediaTypeFilter.contains(type);
}

void PreviewDock::refreshMedia(const QString &type)
{
    if (!showsMediaType(type))
        return;
    PreviewDock *dock = existingDock();
    dock->ensureMediaAndAlbumTabs();
    if (dock->tabs->currentIndex() == previewMediaTabIndex) {
        dock->reloadMedia();
    } else {
        dock->mediaListWidget->clear();
        dock->mediaItemIds.clear();
        dock->mediaOutdated = true;
    }
}

PreviewDock *PreviewDock::showAlbum(MainWindow *window, int albumId)
{
    if (!window)
        return nullptr;
    PreviewDock *dock = window->findChild<PreviewDock *>(QString(), Qt::FindDirectChildrenOnly);
    if (!dock) {
        dock = new PreviewDock(window);
        window->addDockWidget(Qt::RightDockWidgetArea, dock);
    }
    dock->ensureMediaAndAlbumTabs();
    dock->reloadAlbums();
    dock->tabs->setCurrentIndex(previewAlbumTabIndex);
    dock->show();
    dock->showAlbumPreview(albumId);
    return dock;
}

} // namespace vq

namespace vq {

void PreviewDock::refreshMediaAndAlbums()
{
    refreshMediaTab(false);
    PreviewDock *dock = existingDock();
    if (!dock || !dock->mediaListWidget)
        return;
    // A media tab out of sight is read again when it is next shown.
    if (dock->tabs->currentIndex() == previewMediaTabIndex)
        dock->reloadMedia();
    else
        dock->mediaOutdated = true;
    dock->reloadAlbums();
    if (dock->shownAlbumId > 0)
        dock->showAlbumPreview(dock->shownAlbumId);
}

bool PreviewDock::albumTabCurrent()
{
    PreviewDock *dock = existingDock();
    return dock && dock->albumListWidget && dock->tabs->currentIndex() == previewAlbumTabIndex;
}

} // namespace vq
