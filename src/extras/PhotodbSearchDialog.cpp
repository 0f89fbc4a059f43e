#include "extras/PhotodbSearchDialog.h"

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
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace vq {

QHash<QString, PhotodbSearchDialog::Record> PhotodbSearchDialog::recordCache;

namespace {

const char *const photodbImagesMarker = "<table id=\"images\"";
const char *const photodbVideoMarker = "<table id=\"video\"";

QByteArray photodbDecodeCell(QByteArray cell)
{
    cell.replace("&lt;", "<");
    cell.replace("&amp;", "&");
    return cell;
}

QString photodbText(const QByteArray &cell)
{
    const int zero = cell.indexOf('\0');
    return QString::fromUtf8(zero >= 0 ? cell.left(zero) : cell);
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

PhotodbSearchDialog::~PhotodbSearchDialog() = default;

void PhotodbSearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QMetaObject::invokeMethod(this, "slot_afterShow", Qt::QueuedConnection);
}

bool PhotodbSearchDialog::download(const QString &address, QByteArray &body)
{
    QString error;
    std::unique_ptr<NetObjAll> all(NetObjAll::get(error, QNetworkRequest(QUrl(address, QUrl::TolerantMode))));
    if (!all) {
        MainWindow::critical(this, tr("Chyba"), tr("Data ze serveru se nepodařilo stáhnout.\n%1").arg(error));
        return false;
    }
    // Pages and pictures are held in memory: a larger answer is refused
    // while it arrives.
    all->setSizeCap(maxTitleTextBytes);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool ended = false;
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(all.get(), &NetObjAll::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    timer.start(10000);
    loop.exec();
    const bool ok = ended && !all->request->isFailed();
    if (ok)
        body = all->body;
    else if (ended)
        MainWindow::critical(this, tr("Chyba"), tr("Data ze serveru se nepodařilo stáhnout.\n%1")
                                                    .arg(all->request->errorString(tr("Stahování dat skončilo"))));
    else
        MainWindow::critical(this, tr("Chyba"), tr("Data ze serveru se nepodařilo stáhnout."));
    return ok;
}

bool PhotodbSearchDialog::readRowCells(QList<QByteArray> &cells, int n, int &pos, const QByteArray &reply)
{
    cells.clear();
    int p = pos;
    for (int i = 0; i < n; ++i) {
        const int open = reply.indexOf('<', p);
        if (open < 0 || reply.mid(open + 1, 3) != "td>")
            return false;
        const int start = open + 4;
        const int close = reply.indexOf('<', start);
        if (close < 0 || reply.mid(close + 1, 4) != "/td>")
            return false;
        cells.append(photodbDecodeCell(reply.mid(start, close - start)));
        p = close + 5;
    }
    const int end = reply.indexOf('<', p);
    if (end < 0 || reply.mid(end + 1, 4) != "/tr>")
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
        const char type = table == 0 ? 'I' : 'V';
        pos = at + 1;
        for (;;) {
            const int lt = reply.indexOf('<', pos);
            if (lt < 0)
                return false;
            if (reply.mid(lt + 1, 3) == "tr>") {
                pos = lt + 4;
                QList<QByteArray> cells;
                if (!readRowCells(cells, n, pos, reply))
                    return false;
                if (n == 1) {
                    (table == 0 ? imageTopDirs : videoTopDirs).append(photodbText(cells.at(0)));
                } else {
                    bool ok = false;
                    Record record;
                    record.id = cells.at(0).trimmed().toInt(&ok, 10);
                    if (!ok)
                        return false;
                    record.path = photodbText(cells.at(1));
                    record.name = photodbText(cells.at(2));
                    record.created = cells.at(3);
                    record.created.replace(' ', "\n\n");
                    record.changed = cells.at(4);
                    record.changed.replace(' ', "\n\n");
                    record.type = type;
                    records.append(record);
                    recordCache.insert(QStringLiteral("%1%2").arg(QLatin1Char(record.type)).arg(record.id), record);
                }
            } else if (reply.mid(lt + 1, 7) == "/table>") {
                pos = lt + 8;
                break;
            } else {
                return false;
            }
        }
    }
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
    if (topDirsLoaded)
        return;
    QByteArray body;
    if (!download(baseUrl + QStringLiteral("/photodb/top_dirs.php"), body)) {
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

QString PhotodbSearchDialog::fileUrl(const Record &record) const
{
    return baseUrl + QStringLiteral("/indexer/") + record.path + QLatin1Char('/') + record.name;
}

void PhotodbSearchDialog::search()
{
    const QString query = searchQuery();
    if (query.isEmpty())
        return;
    QByteArray body;
    if (!download(baseUrl + QStringLiteral("/photodb/filter.php") + query, body))
        return;
    records.clear();
    results->clear();
    if (!parseFilterReply(body)) {
        records.clear();
        MainWindow::critical(this, tr("Chyba dat"), tr("Data vrácená serverem mají neznámý formát."));
        return;
    }
    for (const Record &record : qAsConst(records))
        new QListWidgetItem(record.path + QLatin1Char('/') + record.name, results);
}

void PhotodbSearchDialog::insertSelected()
{
    const QString titleFolder = openTitleFolder();
    if (titleFolder.isEmpty())
        return;
    for (QListWidgetItem *item : results->selectedItems()) {
        const int row = results->row(item);
        if (row < 0 || row >= records.size() || records.at(row).type != 'I')
            continue;
        const Record record = records.at(row);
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
        const QString saved = saveImageToFolder(QFileInfo(record.name).fileName(), image, QDir(userFolder));
        if (saved.isEmpty())
            continue;
        MainWindow::instance()->insertImageItemAtCenter(
            this, 1, image, QStringLiteral("images/user_images/") + QFileInfo(saved).fileName(), QString(),
            record.name);
    }
}

} // namespace vq

#include "moc_PhotodbSearchDialog.cpp"
