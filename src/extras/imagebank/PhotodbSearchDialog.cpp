#include "extras/imagebank/PhotodbSearchDialog.h"

#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbSearchDialogPHP.h"
#include "extras/imagebank/PhotodbThumbnail.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"

#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "net/http/NetObj.h"
#include "net/http/NetObjAll.h"
#include "util/FileFacts.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkRequest>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QUrl>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

namespace vq {

namespace {

const char *const photodbImagesMarker = "<table id=\"images\"";
const char *const photodbVideoMarker = "<table id=\"video\"";

// Whether the bytes at pos are the tag text, byte for byte.
bool photodbTagAt(const QByteArray &reply, int pos, const char *tag)
{
    const int length = int(qstrlen(tag));
    return pos + length <= reply.size() && memcmp(reply.constData() + pos, tag, size_t(length)) == 0;
}

QByteArray photodbDecodeCell(QByteArray cell)
{
    if (!cell.contains('&'))
        return cell;
    cell.replace("&lt;", "<");
    cell.replace("&amp;", "&");
    return cell;
}

QString photodbText(const QByteArray &cell)
{
    const int zero = cell.indexOf('\0');
    return QString::fromUtf8(zero >= 0 ? cell.left(zero) : cell);
}

// Thumbnails are kept at most this many pixels high.
const int photodbThumbHeight = 120;

QString photodbRecordKey(char type, int id)
{
    return QStringLiteral("%1%2").arg(QLatin1Char(type)).arg(id);
}

QString photodbIdList(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

} // namespace

PhotodbSearchDialog::PhotodbSearchDialog(const QString &baseUrl_, QWidget *parent)
    : QDialog(parent), baseUrl(baseUrl_)
{
    setObjectName(QStringLiteral("PhotodbSearchDialog"));
    setWindowTitle(tr("Banka obrázků"));
    auto *layout = new QVBoxLayout(this);
    folders = new QListWidget(this);
    folders->setObjectName(QStringLiteral("folders"));
    layout->addWidget(folders);
    auto *types = new QHBoxLayout;
    cbImages = new QCheckBox(tr("Obrázky"), this);
    cbImages->setChecked(true);
    cbIllustrations = new QCheckBox(tr("Ilustrace"), this);
    cbIllustrations->setChecked(true);
    cbVideos = new QCheckBox(tr("Videa"), this);
    types->addWidget(cbImages);
    types->addWidget(cbIllustrations);
    types->addWidget(cbVideos);
    layout->addLayout(types);
    auto *searchRow = new QHBoxLayout;
    filter = new QLineEdit(this);
    filter->setObjectName(QStringLiteral("filter"));
    butSearch = new QPushButton(tr("Hledat"), this);
    butSearch->setObjectName(QStringLiteral("butSearch"));
    searchRow->addWidget(filter);
    searchRow->addWidget(butSearch);
    layout->addLayout(searchRow);
    results = new QListWidget(this);
    results->setObjectName(QStringLiteral("results"));
    results->setSelectionMode(QAbstractItemView::ExtendedSelection);
    results->setIconSize(QSize(64, 64));
    layout->addWidget(results);
    auto *buttons = new QHBoxLayout;
    butInsert = new QPushButton(tr("Vložit"), this);
    butInsert->setObjectName(QStringLiteral("butInsert"));
    butClose = new QPushButton(tr("Zavřít"), this);
    butClose->setObjectName(QStringLiteral("butClose"));
    buttons->addStretch(1);
    buttons->addWidget(butInsert);
    buttons->addWidget(butClose);
    layout->addLayout(buttons);
    connect(butSearch, &QPushButton::clicked, this, &PhotodbSearchDialog::search);
    connect(butInsert, &QPushButton::clicked, this, &PhotodbSearchDialog::insertSelected);
    connect(butClose, &QPushButton::clicked, this, &QDialog::reject);
}

PhotodbSearchDialog::~PhotodbSearchDialog()
{
    // Requests still running are dropped unanswered; the records go before
    // the cache that points at them.
    qDeleteAll(pendingThumbRequests);
    pendingThumbRequests.clear();
    clearRecords();
    PhotodbThumbnailCache::clear();
}

void PhotodbSearchDialog::clearRecords()
{
    qDeleteAll(records);
    records.clear();
}

void PhotodbSearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QMetaObject::invokeMethod(this, "slot_afterShow", Qt::QueuedConnection);
}

bool PhotodbSearchDialog::download(const QString &address, QByteArray &body)
{
    PhotodbSearchDialogPHP progress(QUrl(address, QUrl::TolerantMode), this);
    if (progress.exec() != QDialog::Accepted)
        return false;
    body = progress.data;
    return true;
}

bool PhotodbSearchDialog::readDecimalId(const QByteArray &cell, int &id)
{
    const int first = cell.startsWith('-') ? 1 : 0;
    if (cell.size() <= first)
        return false;
    for (int i = first; i < cell.size(); ++i)
        if (cell.at(i) < '0' || cell.at(i) > '9')
            return false;
    bool ok = false;
    id = cell.toInt(&ok, 10);
    return ok;
}

bool PhotodbSearchDialog::readRowCells(QList<QByteArray> &cells, int n, int &pos, const QByteArray &reply)
{
    cells.clear();
    int p = pos;
    for (int i = 0; i < n; ++i) {
        const int open = reply.indexOf('<', p);
        if (open < 0 || !photodbTagAt(reply, open + 1, "td>"))
            return false;
        const int start = open + 4;
        const int close = reply.indexOf('<', start);
        if (close < 0 || !photodbTagAt(reply, close + 1, "/td>"))
            return false;
        cells.append(photodbDecodeCell(reply.mid(start, close - start)));
        p = close + 5;
    }
    const int end = reply.indexOf('<', p);
    if (end < 0 || !photodbTagAt(reply, end + 1, "/tr>"))
        return false;
    pos = end + 5;
    return true;
}

// Both tables of a folder (1 cell) or search (5 cells) reply.
bool PhotodbSearchDialog::parseTables(const QByteArray &reply, int n)
{
    int pos = 0;
    for (int table = 0; table < 2; ++table) {
        const QByteArray marker(table == 0 ? photodbImagesMarker : photodbVideoMarker);
        const int at = reply.indexOf(marker, pos);
        if (at < 0)
            return false;
        pos = at + 1;
        for (;;) {
            const int lt = reply.indexOf('<', pos);
            if (lt < 0)
                return false;
            if (photodbTagAt(reply, lt + 1, "tr>")) {
                pos = lt + 4;
                QList<QByteArray> cells;
                if (!readRowCells(cells, n, pos, reply))
                    return false;
                if (n == 1)
                    (table == 0 ? imageTopDirs : videoTopDirs).append(photodbText(cells.at(0)));
                else if (!readTableRow(cells, table))
                    return false;
            } else if (photodbTagAt(reply, lt + 1, "/table>")) {
                pos = lt + 8;
                break;
            } else {
                return false;
            }
        }
    }
    return true;
}

// One search row: id, path, name, created, changed.
bool PhotodbSearchDialog::readTableRow(const QList<QByteArray> &cells, int table)
{
    int id = 0;
    if (!readDecimalId(cells.at(0), id))
        return false;
    QByteArray created = cells.at(3);
    created.replace(' ', "\n\n");
    QByteArray changed = cells.at(4);
    changed.replace(' ', "\n\n");
    auto *record = new PhotodbSearchDialogData(id, photodbText(cells.at(1)), photodbText(cells.at(2)), created,
                                               changed, table == 0 ? 'I' : 'V');
    if (PhotodbThumbnail *entry = PhotodbThumbnailCache::find(record->type, id)) {
        if (entry->owner && entry->owner->thumbnail == entry)
            entry->owner->thumbnail = nullptr;
        entry->owner = record;
        record->thumbnail = entry;
        record->thumbWidth = entry->width;
        record->thumbHeight = entry->height;
    }
    records.append(record);
    return true;
}

bool PhotodbSearchDialog::parseTopDirsReply(const QByteArray &reply)
{
    return parseTables(reply, 1);
}

bool PhotodbSearchDialog::parseFilterReply(const QByteArray &reply)
{
    return parseTables(reply, 5);
}

void PhotodbSearchDialog::fillFolders()
{
    folders->clear();
    for (const QString &name : imageTopDirs + videoTopDirs) {
        auto *item = new QListWidgetItem(name, folders);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void PhotodbSearchDialog::slot_afterShow()
{
    // A show during the download (its loop delivers the queued call) does
    // not ask a second time.
    if (topDirsLoaded || loadingTopDirs)
        return;
    QByteArray body;
    loadingTopDirs = true;
    const bool downloaded = download(baseUrl + QStringLiteral("/photodb/top_dirs.php"), body);
    loadingTopDirs = false;
    if (!downloaded) {
        reject();
        return;
    }
    imageTopDirs.clear();
    videoTopDirs.clear();
    if (!parseTopDirsReply(body)) {
        imageTopDirs.clear();
        videoTopDirs.clear();
        MainWindow::critical(this, tr("Chyba dat"),
                             tr("Složky nejvyšší úrovně vrácené serverem mají neznámý formát."));
        return;
    }
    topDirsLoaded = true;
    fillFolders();
}

QString PhotodbSearchDialog::searchQuery() const
{
    QStringList checked;
    for (int i = folders->count() - 1; i >= 0; --i)
        if (folders->item(i)->checkState() == Qt::Checked)
            checked.append(folders->item(i)->text());
    QString types;
    if (cbImages->isChecked() || cbIllustrations->isChecked())
        types += QLatin1Char('I');
    if (cbVideos->isChecked())
        types += QLatin1Char('V');
    if (checked.isEmpty() || types.isEmpty())
        return QString();
    QString query = QStringLiteral("?d=")
                    + QString::fromLatin1(QUrl::toPercentEncoding(checked.join(QLatin1Char('/'))))
                    + QStringLiteral("&t=") + types;
    QStringList words;
    for (const QString &word : filter->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(QString::fromLatin1(QUrl::toPercentEncoding(safeFileName(word.toLower()))));
    if (!words.isEmpty())
        query += QStringLiteral("&p=") + words.join(QLatin1Char('+'));
    return query;
}

QString PhotodbSearchDialog::fileUrl(const PhotodbSearchDialogData *record) const
{
    return baseUrl + QStringLiteral("/indexer/") + record->path + QLatin1Char('/') + record->name;
}

void PhotodbSearchDialog::search()
{
    const QString query = searchQuery();
    if (query.isEmpty())
        return;
    QByteArray body;
    if (!download(baseUrl + QStringLiteral("/photodb/filter.php") + query, body))
        return;
    clearRecords();
    results->clear();
    if (!parseFilterReply(body)) {
        clearRecords();
        MainWindow::critical(this, tr("Chyba dat"), tr("Data vrácená serverem mají neznámý formát."));
        return;
    }
    showRecords();
}

void PhotodbSearchDialog::showRecords()
{
    results->clear();
    QList<PhotodbSearchDialogData *> missing;
    for (int row = 0; row < records.size(); ++row) {
        const PhotodbSearchDialogData *record = records.at(row);
        new QListWidgetItem(record->path + QLatin1Char('/') + record->name, results);
        showThumbnailOf(row);
        if (!record->thumbnail)
            missing.append(records.at(row));
    }
    requestThumbnails(missing);
}

void PhotodbSearchDialog::showThumbnailOf(int row)
{
    QListWidgetItem *item = results->item(row);
    const PhotodbSearchDialogData *record = records.value(row);
    if (!item || !record)
        return;
    if (record->thumbState == 2) {
        item->setForeground(Qt::red);
    } else if (record->thumbnail) {
        std::unique_ptr<QPixmap> preview(record->thumbnail->previewPixmap());
        item->setIcon(QIcon(*preview));
    }
}

void PhotodbSearchDialog::requestThumbnails(const QList<PhotodbSearchDialogData *> &list)
{
    QList<int> imageIds;
    QList<int> videoIds;
    for (const PhotodbSearchDialogData *record : list) {
        if (record->thumbState != 0)
            continue;
        if (record->type == 'I')
            imageIds.append(record->id);
        else if (record->type == 'V')
            videoIds.append(record->id);
    }
    if (imageIds.isEmpty() && videoIds.isEmpty())
        return;
    QStringList parameters;
    if (!imageIds.isEmpty())
        parameters.append(QStringLiteral("i=") + photodbIdList(imageIds));
    if (!videoIds.isEmpty())
        parameters.append(QStringLiteral("v=") + photodbIdList(videoIds));
    const QString address = baseUrl + QStringLiteral("/photodb/thumbs.php?") + parameters.join(QLatin1Char('&'));
    QString error;
    NetObjAll *all = NetObjAll::get(error, QNetworkRequest(QUrl(address, QUrl::TolerantMode)));
    if (!all)
        return;
    all->setSizeCap(PhotodbSearchDialogPHP::maxReplyBytes());
    pendingThumbRequests.append(all);
    for (PhotodbSearchDialogData *record : list)
        if (record->thumbState == 0 && (record->type == 'I' || record->type == 'V'))
            record->thumbState = 1;
    connect(all, &NetObjAll::finished, this, &PhotodbSearchDialog::slot_netObjAll, Qt::DirectConnection);
}

void PhotodbSearchDialog::requestedThumbIds(const QString &urlText, QList<int> &imageIds, QList<int> &videoIds)
{
    imageIds.clear();
    videoIds.clear();
    const QString query = urlText.mid(urlText.lastIndexOf(QLatin1Char('?')) + 1);
    for (const QString &part : query.split(QLatin1Char('&'))) {
        if (part.size() <= 2 || part.at(1) != QLatin1Char('='))
            continue;
        QList<int> *ids = part.at(0) == QLatin1Char('i') ? &imageIds : part.at(0) == QLatin1Char('v') ? &videoIds : nullptr;
        if (!ids)
            continue;
        for (const QString &text : part.mid(2).split(QLatin1Char(','))) {
            int id = 0;
            if (readDecimalId(text.toLatin1(), id))
                ids->append(id);
        }
    }
}

void PhotodbSearchDialog::slot_netObjAll()
{
    auto *all = qobject_cast<NetObjAll *>(sender());
    if (!all || !pendingThumbRequests.removeOne(all))
        return;
    // The reply names its records by the ids in its own address, so it
    // only meets the records of the current search, whatever came since.
    QList<int> imageIds;
    QList<int> videoIds;
    requestedThumbIds(all->request ? all->request->url() : QString(), imageIds, videoIds);
    const QSet<int> images(imageIds.begin(), imageIds.end());
    const QSet<int> videos(videoIds.begin(), videoIds.end());
    for (PhotodbSearchDialogData *record : qAsConst(records))
        if ((record->type == 'I' && images.contains(record->id)) || (record->type == 'V' && videos.contains(record->id)))
            record->thumbState = 0;
    all->deleteLater();
    if (!all->request || all->request->isFailed())
        return;
    QStringList received;
    readThumbnailReply(all->body, received);
    for (int row = 0; row < records.size(); ++row)
        if (received.contains(photodbRecordKey(records.at(row)->type, records.at(row)->id)))
            showThumbnailOf(row);
}

void PhotodbSearchDialog::readThumbnailReply(const QByteArray &reply, QStringList &received)
{
    int pos = 0;
    for (int table = 0; table < 2; ++table) {
        const char type = table == 0 ? 'I' : 'V';
        const int at = reply.indexOf(table == 0 ? photodbImagesMarker : photodbVideoMarker, pos);
        if (at < 0)
            return;
        pos = at + 1;
        QList<QByteArray> cells;
        for (;;) {
            const int lt = reply.indexOf('<', pos);
            if (lt < 0 || !photodbTagAt(reply, lt + 1, "tr>"))
                break;
            pos = lt + 4;
            int id = 0;
            if (!readRowCells(cells, 2, pos, reply) || !readDecimalId(cells.at(0), id))
                break;
            received.append(photodbRecordKey(type, id));
            storeThumbnail(type, id, cells.at(1));
        }
        // Each table's marker is looked for from the start of the reply.
        pos = 0;
    }
}

void PhotodbSearchDialog::storeThumbnail(char type, int id, const QByteArray &png)
{
    PhotodbSearchDialogData *first = nullptr;
    for (PhotodbSearchDialogData *record : qAsConst(records))
        if (record->type == type && record->id == id) {
            first = record;
            break;
        }
    // The size in the header is checked before any pixel is decoded.
    const QImage image = readLimitedImage(png, maxIconPixels, "PNG");
    if (image.isNull()) {
        if (first) {
            first->thumbState = 2;
            first->thumbWidth = photodbThumbHeight;
            first->thumbHeight = photodbThumbHeight;
        }
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.height() > photodbThumbHeight) {
        const int width = qMax(1, qRound(double(pixmap.width()) * photodbThumbHeight / pixmap.height()));
        pixmap = pixmap.scaled(width, photodbThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    PhotodbThumbnail *entry = PhotodbThumbnailCache::store(type, id, pixmap, pixmap.width(), pixmap.height());
    PhotodbSearchDialogData *owner = entry->owner ? entry->owner : first;
    if (!owner)
        return;
    entry->owner = owner;
    owner->thumbnail = entry;
    owner->thumbWidth = pixmap.width();
    owner->thumbHeight = pixmap.height();
}

void PhotodbSearchDialog::insertSelected()
{
    const QString titleFolder = openTitleFolder();
    if (titleFolder.isEmpty())
        return;
    for (QListWidgetItem *item : results->selectedItems()) {
        const int row = results->row(item);
        if (row < 0 || row >= records.size() || records.at(row)->type != 'I')
            continue;
        const PhotodbSearchDialogData *record = records.at(row);
        QByteArray bytes;
        if (!download(fileUrl(record), bytes))
            return;
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (rejectOversizeImage(size))
            return;
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        // The server's name only names the copy; it never leaves the
        // title's picture folder.
        const QString userFolder = resolveInside(titleFolder, QStringLiteral("images/user_images"));
        if (userFolder.isEmpty() || !QDir().mkpath(userFolder))
            return;
        const QString saved = saveImageToFolder(QFileInfo(record->name).fileName(), image, QDir(userFolder));
        if (saved.isEmpty())
            continue;
        MainWindow::instance()->insertImageItemAtCenter(
            this, 1, image, QStringLiteral("images/user_images/") + QFileInfo(saved).fileName(), QString(),
            record->name);
    }
}

} // namespace vq

#include "moc_PhotodbSearchDialog.cpp"
