/*
 * Searches an image bank over HTTP and shows the matches as a paged table or a grid of thumbnails.
 * After the dialog appears the top folders are fetched and become check boxes; search() then
 * downloads records, or narrows those already held, and fills shownRecords with borrowed pointers
 * to the matches. showPage() draws that list and asks for missing thumbnails, whose replies come
 * later and find their records again by type and id. Row buttons and the context menu turn the
 * current page and a row into a position in shownRecords, so page, row offset and list have to
 * change together.
 */
#include "extras/imagebank/PhotodbSearchDialog.h"

#include "app/Prompts.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbSearchDialogModel.h"
#include "extras/imagebank/PhotodbSearchDialogPosW.h"
#include "extras/imagebank/PhotodbSearchDialogPreviewSID.h"
#include "extras/imagebank/PhotodbSearchDialogTV.h"
#include "extras/imagebank/PhotodbSearchDialogTVH.h"
#include "extras/imagebank/PhotodbSearchDialogThumbnails.h"
#include "extras/imagebank/PhotodbSearchDialogPHP.h"
#include "extras/imagebank/PhotodbThumbnail.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"
#include "extras/imagebank/PhotodbUriListMime.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/TitleFolders.h"
#include "ui_PhotodbSearchDialog.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "items/ImageItem.h"
#include "util/BalancedSortTree.h"
#include "lists/LevelOffWidest.h"
#include "mainwindow/MainWindow.h"
#include "net/ModalDownload.h"
#include "net/http/NetObj.h"
#include "net/http/NetObjAll.h"
#include "player/ShowPixmapDetail.h"
#include "util/Folders.h"
#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TextFunctions.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"
#include "util/WebAddress.h"
#include "util/WriteFailure.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkRequest>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSaveFile>
#include <QSet>
#include <QTransform>
#include <QUrl>
#include <QVBoxLayout>
#include <QVector>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <climits>
#include <memory>
#include <vector>

namespace vq {

namespace {

// The markers leave the tag open, so further attributes may follow the id; the parsers skip
// everything up to the next "<".
const char *const photodbImagesMarker = "<table id=\"images\"";
const char *const photodbVideoMarker = "<table id=\"video\"";
// id, path, name, created, changed
constexpr int photodbSearchCells = 5;

// Whether the bytes at pos are the tag text, byte for byte.
bool photodbTagAt(const QByteArray &reply, int pos, const char *tag)
{
    // The length is tested first so that memcmp cannot read past the end; a reply cut off inside a
    // tag simply does not match.
    const int length = int(qstrlen(tag));
    return pos + length <= reply.size() && memcmp(reply.constData() + pos, tag, size_t(length)) == 0;
}

QByteArray photodbDecodeCell(QByteArray cell)
{
    // The early return hands a raw view back untouched; the replacements below give a changed cell
    // bytes of its own.
    if (!cell.contains('&'))
        return cell;
    // "&lt;" has to go first. An escaped "&amp;lt;" then ends as the text "&lt;"; in the other
    // order it would be decoded twice and become "<".
    cell.replace("&lt;", "<");
    cell.replace("&amp;", "&");
    return cell;
}

// The cells of a row whose "<tr>" is consumed, and its "</tr>"; pos moves
// past the row. Unless owned, a cell without an entity is a view of the
// reply's bytes, valid while they are. read counts the cells found, also on
// a failure.
bool photodbRowCells(const QByteArray &reply, int n, bool owned, int &pos, QByteArray *cells, int &read)
{
    read = 0;
    // The work is done on a copy, so pos stays at the start of the row when the row is malformed.
    int p = pos;
    for (; read < n; ++read) {
        const int open = reply.indexOf('<', p);
        if (open < 0 || !photodbTagAt(reply, open + 1, "td>"))
            return false;
        // Traced on "<td>12</td>" with open at 0: start is 4, close is 6, the cell is 2 bytes long
        // and p moves on to 11.
        const int start = open + 4;
        // A cell ends at the first "<", so a tag nested in a cell makes the row fail.
        const int close = reply.indexOf('<', start);
        if (close < 0 || !photodbTagAt(reply, close + 1, "/td>"))
            return false;
        cells[read] = photodbDecodeCell(owned ? reply.mid(start, close - start)
                                              : QByteArray::fromRawData(reply.constData() + start, close - start));
        p = close + 5;
    }
    // A row with more than n cells fails here, because the next tag is another "<td>" instead of
    // "</tr>".
    const int end = reply.indexOf('<', p);
    if (end < 0 || !photodbTagAt(reply, end + 1, "/tr>"))
        return false;
    pos = end + 5;
    return true;
}

// A date as the lists show it: each space becomes two line breaks.
QByteArray photodbDateText(const QByteArray &cell)
{
    // The spaces are counted beforehand because the buffer is uninitialized and has to be filled
    // exactly: "ab c" has 4 bytes and one space, so 5 bytes are reserved and written.
    const int spaces = int(std::count(cell.cbegin(), cell.cend(), ' '));
    QByteArray text(cell.size() + spaces, Qt::Uninitialized);
    char *to = text.data();
    for (const char c : cell) {
        if (c == ' ') {
            *to++ = '\n';
            *to++ = '\n';
        } else {
            *to++ = c;
        }
    }
    return text;
}

QString photodbText(const QByteArray &cell)
{
    // The text ends at the first zero byte. The conversion makes a string of its own, so the
    // result may outlive the bytes the cell only views.
    const int zero = cell.indexOf('\0');
    return QString::fromUtf8(zero >= 0 ? cell.left(zero) : cell);
}

// Thumbnails are kept at most this many pixels high.
const int photodbThumbHeight = 120;

QString photodbRecordKey(char type, int id)
{
    // The type is part of the key because an image and a video can have the same id: "I7" and "V7"
    // stay apart.
    return QStringLiteral("%1%2").arg(QLatin1Char(type)).arg(id);
}

QString photodbIdList(const QList<int> &ids)
{
    // The ids 3 and 8 become "3,8", the form that requestedThumbIds takes apart again.
    QStringList texts;
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

} // namespace

PhotodbSearchDialog::PhotodbSearchDialog(const QString &baseUrl_, QWidget *parent)
    : QDialog(parent), baseUrl(baseUrl_), ui(new Ui::PhotodbSearchDialog)
{
    // Set first, since fitTouchSizes and createRowButtons both depend on it.
    touchMode = prefs.flag(PrefFlag::tabletOpt);
    ui->setupUi(this);
    // Connected after setupUi, so the check states set by the form do not run the slot, which
    // needs the folderPanel created below.
    for (QCheckBox *box : {ui->cbImage, ui->cbIlust, ui->cbVideo})
        connect(box, &QCheckBox::toggled, this, &PhotodbSearchDialog::slot_uiTopLevelDirs);
    // Two rows of folders are in view at once.
    QScrollArea *folderArea = ui->scrollAreaWithCheckboxes;
    folderPanel = new PhotodbSearchDialogPosW(folderArea);
    // The difference of the two heights is what the frame takes. With an area of 100, contents of
    // 98 and boxes 20 high, the maximum is 2 + 40 = 42.
    folderArea->setMaximumHeight(folderArea->height() - folderArea->contentsRect().height()
                                 + 2 * ui->cbImage->sizeHint().height());
    folderArea->setWidget(folderPanel);
    headerTable = new PhotodbSearchDialogTVH(this);
    headerTable->setParent(this);
    ui->centralLayoutHead->addWidget(headerTable);
    tableView = new PhotodbSearchDialogTV(this);
    tableView->horizontalHeader()->hide();
    tableView->verticalHeader()->hide();
    ui->centralLayout->addWidget(tableView);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    QFont tableFont = tableView->font();
    fixFontFamily(tableFont);
    resultModel = new PhotodbSearchDialogModel(tableFont);
    // The model gets the address of the list, not a copy, so shownRecords can be refilled without
    // another call here.
    resultModel->setRecords(&shownRecords);
    tableView->setModel(resultModel);
    // The extra first header column is as wide as the table's frame, which lines the header
    // columns up with those of the table.
    headerTable->setColumnWidth(0, tableView->frameWidth());
    connect(tableView, &PhotodbSearchDialogTV::signalColumnExplicitlyResized, this,
            &PhotodbSearchDialog::slot_tableView_columnExplicitlyResized);
    createRowButtons();
    connect(tableView, &QAbstractItemView::doubleClicked, this, &PhotodbSearchDialog::slot_tableView_doubleClicked);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &PhotodbSearchDialog::slot_vsbRangeChanged);
    // The header is a separate table without a view of the results, so it has to be scrolled
    // sideways along with them.
    connect(tableView->horizontalScrollBar(), &QScrollBar::valueChanged, headerTable->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PhotodbSearchDialog::slot_scrollAreaVerticallyScrolled);
    fitTouchSizes();
    // The service on this machine: its folder serves the context menu.
    const QUrl base(baseUrl, QUrl::TolerantMode);
    if (base.host(QUrl::FullyDecoded) == QStringLiteral("localhost")) {
        const QString root = iniValue(QStringLiteral("photodb_root"));
        if (!root.isEmpty()) {
            localRoot = QDir(root);
            // The menu is created just when the root folder exists; showContextMenu takes a null
            // contextMenu to mean that there is none.
            if (localRoot.exists()) {
                contextMenu = new QMenu(this);
                connect(contextMenu->addAction(tr("Otevřít složku")), &QAction::triggered, this,
                        &PhotodbSearchDialog::slot_contextMenuOpenFolder);
                connect(contextMenu->addAction(QStringLiteral("Copy")), &QAction::triggered, this,
                        &PhotodbSearchDialog::slot_contextMenuCopy);
            }
        }
    }
    // A view does not take ownership of its delegate, so the destructor deletes this one, as it
    // does the model.
    previewDelegate = new PhotodbSearchDialogPreviewSID;
    tableView->setItemDelegateForColumn(0, previewDelegate);
    thumbnails = new PhotodbSearchDialogThumbnails(ui->scrollArea, shownRecords, this);
    ui->scrollArea->setWidget(thumbnails);
    // Called by hand to apply the initial mode. It has to come last: it switches the header and
    // the table and runs showPage, which uses the model, the delegate and the thumbnails created
    // above.
    on_cbShowModeRows_toggled(ui->cbShowModeRows->isChecked());
}

// Every row has its three buttons for good; paging only changes what the
// rows show. A button knows its row; the record is looked up when its
// queued click arrives.
// A finger needs larger paging buttons and a taller strip; the pen size of
// the whiteboard tools sets the measure.
void PhotodbSearchDialog::fitTouchSizes()
{
    if (!touchMode)
        return;
    // A tool size of 50 gives buttons of at most 50 by 25, a filter button font of 25px and a
    // header row 35 high.
    const int t = prefs.tabletToolsSize;
    for (QPushButton *button : {ui->pgLL, ui->pgL, ui->pgR, ui->pgRR})
        button->setMaximumSize(t, int(t * 0.5));
    ui->butApplyFilter->setStyleSheet(QStringLiteral("font-size:%1px").arg(t / 2));
    headerTable->setRowHeight(0, int(t * 0.7));
    headerTable->setFixedHeight(int(t * 0.7));
}

void PhotodbSearchDialog::createRowButtons()
{
    const bool touch = touchMode;
    const QString touchStyle = QStringLiteral("font-size:%1px").arg(prefs.tabletToolsSize / 2);
    // The order of the kinds is the order of the columns 6, 7 and 8. QT_TR_NOOP only marks the
    // texts for translation; tr() looks them up when the buttons are made.
    const struct {
        const char *text;
        const char *tip;
        void (PhotodbSearchDialog::*slot)();
    } kinds[3] = {
        {QT_TR_NOOP("Zobrazit"), QT_TR_NOOP("Zobrazí obrázek ve vyskakovacím okně"),
         &PhotodbSearchDialog::slot_butShow_clicked},
        {QT_TR_NOOP("Vložit"), QT_TR_NOOP("Vloží obrázek do aktuální stránky"),
         &PhotodbSearchDialog::slot_butInsert_clicked},
        {QT_TR_NOOP("Stáhnout"), QT_TR_NOOP("Uloží obrázek na disk"), &PhotodbSearchDialog::slot_butSave_clicked},
    };
    for (int i = 0; i < PhotodbSearchDialogModel::pageRows; ++i) {
        for (int k = 0; k < 3; ++k) {
            auto *button = new QPushButton(tr(kinds[k].text));
            button->setToolTip(tr(kinds[k].tip));
            // Push buttons in a dialog are auto-default and would answer to Enter, which
            // keyPressEvent uses to start a search.
            button->setAutoDefault(false);
            if (touch)
                button->setStyleSheet(touchStyle);
            // buttonRecord reads this property to find the row, so its name and its meaning as a
            // row on the page must stay the same in both places.
            button->setProperty("i", i);
            connect(button, &QPushButton::clicked, this, kinds[k].slot, Qt::QueuedConnection);
            // The index must belong to the model the view already has. The view takes ownership of
            // the button.
            tableView->setIndexWidget(resultModel->index(i, 6 + k), button);
        }
        tableView->setRowHeight(i, 64);
    }
}

PhotodbSearchDialog::~PhotodbSearchDialog()
{
    // Requests still running are dropped unanswered; the records go before
    // the cache that points at them.
    qDeleteAll(pendingThumbRequests);
    pendingThumbRequests.clear();
    // The view is a child widget and still exists after this body, so it is detached from the
    // delegate and the model before they are deleted.
    tableView->setItemDelegateForColumn(0, nullptr);
    delete previewDelegate;
    tableView->setModel(nullptr);
    delete resultModel;
    delete ui;
    clearRecords();
    PhotodbThumbnailCache::clear();
}

void PhotodbSearchDialog::clearRecords()
{
    // records owns the objects and shownRecords only borrows pointers to them, so the borrowed
    // pointers are dropped first.
    shownRecords.clear();
    qDeleteAll(records);
    records.clear();
}

void PhotodbSearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Until this flag is set, resizeEvent and slot_vsbRangeChanged do not fit columns or lay out
    // thumbnails. It is set before showPage so that changes caused by the first page already
    // count.
    if (!shown) {
        shown = true;
        showPage();
    }
    focusFilter();
    // Queued, so that the dialog can appear before the modal download of the folders starts.
    QMetaObject::invokeMethod(this, "slot_afterShow", Qt::QueuedConnection);
}

bool PhotodbSearchDialog::download(const QString &address, QByteArray &body)
{
    // exec() runs an event loop of its own, so other slots, such as the one for finished thumbnail
    // requests, can run before this returns. When it is not accepted, body keeps its old value.
    PhotodbSearchDialogPHP progress(QUrl(address, QUrl::TolerantMode), this);
    if (progress.exec() != QDialog::Accepted)
        return false;
    body = progress.data;
    return true;
}

bool PhotodbSearchDialog::readDecimalId(const QByteArray &cell, int &id)
{
    // The digits are checked by hand because toInt alone also takes forms such as "+5" or " 5".
    // "-12" passes, while an empty cell and a lone "-" do not.
    const int first = cell.startsWith('-') ? 1 : 0;
    if (cell.size() <= first)
        return false;
    for (int i = first; i < cell.size(); ++i)
        if (cell.at(i) < '0' || cell.at(i) > '9')
            return false;
    bool ok = false;
    // A number too large for an int fails here; id is then 0 and the result false.
    id = cell.toInt(&ok, 10);
    return ok;
}

bool PhotodbSearchDialog::readRowCells(QList<QByteArray> &cells, int n, int &pos, const QByteArray &reply)
{
    cells.clear();
    // The cells outlive the reply (thumbnails keep theirs): each has its own bytes.
    std::vector<QByteArray> read(size_t(qMax(n, 0)));
    int count = 0;
    const bool ok = photodbRowCells(reply, n, true, pos, read.data(), count);
    // The cells read before a failure are handed over too, so callers must check the result before
    // they use an index.
    for (int i = 0; i < count; ++i)
        cells.append(read[size_t(i)]);
    return ok;
}

// Both tables of a folder (1 cell) or search (5 cells) reply.
bool PhotodbSearchDialog::parseTables(const QByteArray &reply, int n)
{
    // The cells go into a fixed array of photodbSearchCells entries below; a larger n would write
    // past its end.
    if (n < 1 || n > photodbSearchCells)
        return false;
    int pos = 0;
    for (int table = 0; table < 2; ++table) {
        const QByteArray marker(table == 0 ? photodbImagesMarker : photodbVideoMarker);
        // The search goes on from the end of the previous table, so the images table must come
        // first, and both tables must be present even when they have no rows.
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
                // The cells are read where they lie; the records copy what they keep.
                QByteArray cells[photodbSearchCells];
                int read = 0;
                if (!photodbRowCells(reply, n, false, pos, cells, read))
                    return false;
                // Rows are stored as they are read. If a later one is malformed, the earlier ones
                // stay in the lists, and it is up to the caller to clear them.
                if (n == 1)
                    (table == 0 ? imageTopDirs : videoTopDirs).append(photodbText(cells[0]));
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
bool PhotodbSearchDialog::readTableRow(const QByteArray *cells, int table)
{
    int id = 0;
    // A single bad id rejects the whole reply, because parseTables gives up on the first false.
    if (!readDecimalId(cells[0], id))
        return false;
    auto *record = new PhotodbSearchDialogData(id, photodbText(cells[1]), photodbText(cells[2]),
                                               photodbDateText(cells[3]), photodbDateText(cells[4]),
                                               table == 0 ? 'I' : 'V');
    // A picture cached earlier is used again instead of being requested. An entry has one owner,
    // so the previous record loses its pointer first; when a reply lists the same type and id
    // twice, the later row ends up with the thumbnail.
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

QList<QCheckBox *> PhotodbSearchDialog::folderBoxes() const
{
    // The panel's direct children are the sole list of folder boxes, so a box counts as soon as it
    // is created there and until it is deleted.
    return folderPanel->findChildren<QCheckBox *>(QString(), Qt::FindDirectChildrenOnly);
}

QString PhotodbSearchDialog::folderName(const QCheckBox *box)
{
    // The name comes from the property, not from the label, where each "&" is doubled.
    return box->property("folder").toString();
}

QStringList PhotodbSearchDialog::checkedFolders() const
{
    QStringList names;
    for (const QCheckBox *box : folderBoxes())
        if (box->isChecked())
            names.append(folderName(box));
    return names;
}

void PhotodbSearchDialog::slot_uiTopLevelDirs()
{
    for (QCheckBox *box : folderBoxes()) {
        // The state is remembered before the box goes, so a folder that disappears with its type
        // comes back checked or unchecked as the user left it.
        folderChecks.insert(folderName(box), box->isChecked());
        delete box;
    }
    QStringList names;
    // Image folders whose names begin with "I-" follow the illustrations box, the others the
    // images box.
    const QLatin1String illustration("I-");
    for (const QString &name : qAsConst(imageTopDirs))
        if (name.startsWith(illustration) ? ui->cbIlust->isChecked() : ui->cbImage->isChecked())
            names.append(name);
    if (ui->cbVideo->isChecked())
        names.append(videoTopDirs);
    // A folder can be in both the image and the video list, but it gets one box.
    names.removeDuplicates();
    // Ascending by UTF-16 code units.
    std::sort(names.begin(), names.end());
    for (const QString &name : qAsConst(names)) {
        // The name shows as it is: an "&" is no shortcut mark.
        auto *box = new QCheckBox(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")), folderPanel);
        box->setProperty("folder", name);
        // A folder not seen before starts checked.
        box->setChecked(folderChecks.value(name, true));
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        box->show();
    }
    folderPanel->relayout();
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
        // Without the folders no search is possible, so a cancelled or failed download closes the
        // dialog.
        reject();
        return;
    }
    // Parsing appends to the lists, so they must be empty before it starts.
    imageTopDirs.clear();
    videoTopDirs.clear();
    // topDirsLoaded stays false on a malformed reply, so the next show of the dialog asks again.
    if (!parseTopDirsReply(body)) {
        imageTopDirs.clear();
        videoTopDirs.clear();
        prompts::critical(this, tr("Chyba dat"),
                             tr("Složky nejvyšší úrovně vrácené serverem mají neznámý formát."));
        return;
    }
    topDirsLoaded = true;
    slot_uiTopLevelDirs();
}

QString PhotodbSearchDialog::searchQuery() const
{
    QStringList checked = checkedFolders();
    std::reverse(checked.begin(), checked.end());
    QString types;
    if (ui->cbImage->isChecked() || ui->cbIlust->isChecked())
        types += QLatin1Char('I');
    if (ui->cbVideo->isChecked())
        types += QLatin1Char('V');
    // An empty result means that no type or no folder is chosen; search() warns and stops before
    // it gets this far.
    if (checked.isEmpty() || types.isEmpty())
        return QString();
    QString query = QStringLiteral("?d=")
                    + QString::fromLatin1(QUrl::toPercentEncoding(checked.join(QLatin1Char('/'))))
                    + QStringLiteral("&t=") + types;
    QStringList words;
    for (const QString &word : ui->textFilter->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(QString::fromLatin1(QUrl::toPercentEncoding(safeFileName(word.toLower()))));
    // The "+" signs are added after the encoding, so a plus typed in a word goes out as "%2B" and
    // does not split it.
    if (!words.isEmpty())
        query += QStringLiteral("&p=") + words.join(QLatin1Char('+'));
    return query;
}

QString PhotodbSearchDialog::fileUrl(const QString &file) const
{
    const QStringList segments = file.split(QLatin1Char('/'));
    // An address ending in a slash names no file.
    if (segments.last().isEmpty())
        return QString();
    QStringList encoded;
    for (const QString &segment : segments) {
        // Dot segments are refused because resolving the address would otherwise move it out of
        // the indexer folder. Callers must treat the empty result as a failure.
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return QString();
        // Each part is encoded separately so that the slashes between them stay separators: "a
        // b/c.png" becomes "a%20b/c.png".
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    }
    return baseUrl + QStringLiteral("/indexer/") + encoded.join(QLatin1Char('/'));
}

QString PhotodbSearchDialog::fileUrl(const PhotodbSearchDialogData *record) const
{
    return fileUrl(record->path + QLatin1Char('/') + record->name);
}

bool PhotodbSearchDialog::containsAllWords(const QString &text, const QStringList &words)
{
    // A word may match anywhere in the text, even in the middle of a name. With no words every
    // text passes. The caller has already put both sides in lower case and removed the diacritics,
    // hence the exact comparison.
    for (const QString &word : words)
        if (!text.contains(word, Qt::CaseSensitive))
            return false;
    return true;
}

QStringList PhotodbSearchDialog::filterWords(const QString &line)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    // search() treats paths and names the same way; changing the steps here without changing them
    // there would make words miss their files.
    return removeDiacritics(line).toLower().split(space, Qt::SkipEmptyParts);
}

bool PhotodbSearchDialog::narrowsSearch(const QString &types, const QStringList &dirs, const QStringList &words,
                                        const QString &lastTypes, const QStringList &lastDirs,
                                        const QStringList &lastWords)
{
    // The types are "I", "V" or "IV", so a substring test is enough: "IV" covers "V", but "I" does
    // not cover "IV".
    if (!lastTypes.contains(types))
        return false;
    for (const QString &dir : dirs)
        if (!lastDirs.contains(dir))
            return false;
    // Each old word must be part of some new word. Going from "ca" to "car red" narrows, since a
    // file with "car" also has "ca"; going from "car" to "ca" could match files that were never
    // downloaded. No old words means no limit was set.
    for (const QString &old : lastWords) {
        bool inside = false;
        for (const QString &word : words)
            inside = inside || word.contains(old);
        if (!inside)
            return false;
    }
    return true;
}

void PhotodbSearchDialog::search()
{
    QString types;
    if (ui->cbImage->isChecked() || ui->cbIlust->isChecked())
        types += QLatin1Char('I');
    if (ui->cbVideo->isChecked())
        types += QLatin1Char('V');
    if (types.isEmpty()) {
        prompts::warning(this, tr("Není vybráno"), tr("Nejsou zaškrtnuty ani Obrázky, Ilustrace ani Videa."));
        return;
    }
    const QStringList dirs = checkedFolders();
    if (dirs.isEmpty()) {
        prompts::warning(this, tr("Není vybráno"), tr("Není zaškrtnuta žádná kořenová složka."));
        return;
    }
    const QStringList words = filterWords(ui->textFilter->text());
    // The query members describe the download that filled records and not the latest local
    // narrowing, so a user may narrow and widen again within it without a request. When records is
    // empty, the server is asked again.
    const bool local = !records.isEmpty() && narrowsSearch(types, dirs, words, queryTypes, queryDirs, queryWords);
    QByteArray body;
    // Nothing has been changed up to here, so a cancelled or failed download leaves the current
    // results on view.
    if (!local && !download(baseUrl + QStringLiteral("/photodb/filter.php") + searchQuery(), body))
        return;
    shownRecords.clear();
    if (!local) {
        clearRecords();
        queryTypes = types;
        queryDirs = dirs;
        queryWords = words;
        if (!parseFilterReply(body)) {
            // Drops the rows read before the malformed one. With records empty, the next search
            // cannot be answered locally, although the query members are already set.
            clearRecords();
            showPage();
            prompts::critical(this, tr("Chyba dat"), tr("Data vrácená serverem mají neznámý formát."));
            return;
        }
    }
    // The filter also runs over a fresh reply, so what is shown follows the same rules whether the
    // records were downloaded or already held.
    for (PhotodbSearchDialogData *record : qAsConst(records)) {
        const QString file = removeDiacritics(record->path + QLatin1Char('/') + record->name).toLower();
        // The folder boxes stand for the first part of the path: "animals/cats" belongs to
        // "animals", and a path without a slash is its own top folder.
        const int slash = record->path.indexOf(QLatin1Char('/'));
        const QString top = slash < 0 ? record->path : record->path.left(slash);
        if (types.contains(QLatin1Char(record->type)) && containsAllWords(file, words) && dirs.contains(top))
            shownRecords.append(record);
    }
    // sortRecords takes the address of the first node and therefore needs at least one record.
    if (!shownRecords.isEmpty())
        sortRecords();
    showPage();
}

void PhotodbSearchDialog::sortRecords()
{
    currentPage = 0;
    const int n = shownRecords.size();
    std::vector<BalancedSortTree::Node> nodes;
    // The vector gets its full size before any node is used, because the tree works with node
    // addresses and growing the vector would move them.
    nodes.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        BalancedSortTree::initNode(&nodes[size_t(i)], shownRecords.at(i), headerTable->sortOrder);
    // The first node is the root from the start, so the others are inserted from the last one down
    // to index 1; a single record needs no insertion.
    for (int i = n - 1; i >= 1; --i)
        BalancedSortTree::insert(&nodes[0], &nodes[size_t(i)]);
    std::vector<BalancedSortTreeData *> sorted(size_t(n), nullptr);
    BalancedSortTreeData **cursor = sorted.data();
    // collect writes the records in sorted order through cursor into the prepared array, which has
    // one place for each node.
    BalancedSortTree::collect(&nodes[0], cursor);
    for (int i = 0; i < n; ++i)
        shownRecords[i] = static_cast<PhotodbSearchDialogData *>(sorted[size_t(i)]);
}

void PhotodbSearchDialog::sortList()
{
    if (shownRecords.isEmpty())
        return;
    // Sorting also returns to the first page, since the old page would hold other records.
    sortRecords();
    showPage();
}

void PhotodbSearchDialog::showRecords()
{
    showPage();
}

bool PhotodbSearchDialog::gridMode() const
{
    return !ui->cbShowModeRows->isChecked();
}

void PhotodbSearchDialog::on_cbShowModeRows_toggled(bool checked)
{
    // The casts give the list one element type, as the widgets are of different classes.
    for (QWidget *widget : {static_cast<QWidget *>(ui->pgLL), static_cast<QWidget *>(ui->pgL),
                            static_cast<QWidget *>(ui->pgR), static_cast<QWidget *>(ui->pgRR),
                            static_cast<QWidget *>(headerTable), static_cast<QWidget *>(tableView)})
        widget->setVisible(checked);
    ui->scrollArea->setVisible(!checked);
    showPage();
}

void PhotodbSearchDialog::on_butApplyFilter_clicked()
{
    search();
}

void PhotodbSearchDialog::showThumbnailCount(int n)
{
    const int count = shownRecords.size();
    if (count == 0) {
        ui->pgLabel->clear();
        return;
    }
    // Czech uses "z" or "ze" depending on the number that follows. With 30 of 100 shown and the
    // helper answering true, the untranslated text is "Zobrazeno 30 ze 100".
    ui->pgLabel->setText(tr("Zobrazeno ") + QString::number(n)
                         + (czechZeBeforeNumber(count) ? tr(" ze ") : tr(" z ")) + QString::number(count));
}

void PhotodbSearchDialog::slot_scrollAreaVerticallyScrolled()
{
    // Set while showPage moves the bar itself, so that just scrolling from elsewhere requests
    // thumbnails.
    if (suppressScroll)
        return;
    thumbnails->updateHover();
    thumbnails->requestVisibleThumbnails();
}

void PhotodbSearchDialog::showPage()
{
    if (gridMode()) {
        // Moving the bar to the top would otherwise request thumbnails by the positions of the old
        // list, before layoutThumbnails has placed the new one.
        suppressScroll = true;
        ui->scrollArea->verticalScrollBar()->setValue(0);
        suppressScroll = false;
        thumbnails->layoutThumbnails();
        return;
    }
    const int count = shownRecords.size();
    const int rows = PhotodbSearchDialogModel::pageRows;
    if (count == 0) {
        currentPage = 0;
        // The rows keep their buttons, so an empty result hides them and does not remove them.
        for (int row = 0; row < rows; ++row)
            tableView->setRowHidden(row, true);
    } else {
        // The paging slots may leave currentPage too high and rely on this clamp. With 100 rows a
        // page, 250 records have the pages 0 to 2, since 249 / 100 is 2, and the last one shows
        // 50.
        currentPage = qBound(0, currentPage, (count - 1) / rows);
        // The model, showThumbnailOf and the code below find a row's record through this offset,
        // so it has to be set before the rows are used.
        resultModel->rowOffset = currentPage * rows;
        const int n = qMin(rows, count - resultModel->rowOffset);
        QList<PhotodbSearchDialogData *> missing;
        for (int row = 0; row < rows; ++row) {
            tableView->setRowHidden(row, row >= n);
            if (row >= n)
                continue;
            PhotodbSearchDialogData *record = shownRecords.at(resultModel->rowOffset + row);
            // A null pixmap is set as well, or the row would keep the picture of the page before.
            previewDelegate->setPixmap(row, record->thumbnail ? record->thumbnail->previewPixmap() : nullptr);
            if (!record->thumbnail)
                missing.append(record);
        }
        // The missing thumbnails of the page go out in one request; requestThumbnails leaves out
        // those that are already on their way or have proved unusable.
        requestThumbnails(missing);
        resultModel->refreshPage();
    }
    tableView->verticalScrollBar()->setValue(0);
    ui->pgLL->setEnabled(currentPage != 0);
    ui->pgL->setEnabled(currentPage != 0);
    // Calculated in 64 bits so that the end of the page cannot overflow an int.
    ui->pgR->setEnabled(qint64(currentPage) * rows + rows < count);
    ui->pgRR->setEnabled(qint64(currentPage) * rows + rows < count);
    if (count == 0) {
        ui->pgLabel->clear();
    } else {
        ui->pgLabel->setText(tr("Zobrazeno ") + QStringLiteral("%1-%2").arg(currentPage * rows + 1)
                                                 .arg(qMin(currentPage * rows + rows, count))
                         + (czechZeBeforeNumber(count) ? tr(" ze ") : tr(" z ")) + QString::number(count));
    }
    // Widths set by the user survive paging; resizeEvent gives them up when the dialog's width
    // changes.
    if (!tableView->columnsExplicitlyResized)
        fitColumns();
    focusFilter();
}

void PhotodbSearchDialog::focusFilter()
{
    ui->textFilter->setFocus(Qt::OtherFocusReason);
}

void PhotodbSearchDialog::fitColumns()
{
    tableView->setColumnWidth(0, 64);
    // The entries are indexed by table column. The loop uses those from 3 to 8; columns 1 and 2
    // get their minimum of 100 below, and column 0 stays at 64.
    const int minimums[9] = {64, 100, 100, 80, 80, 64, 64, 64, 64};
    int fixedWidth = 64;
    for (int column = 3; column <= 8; ++column) {
        tableView->resizeColumnToContents(column);
        if (tableView->columnWidth(column) < minimums[column])
            tableView->setColumnWidth(column, minimums[column]);
        fixedWidth += tableView->columnWidth(column);
    }
    int free = tableView->contentsRect().width() - fixedWidth;
    // A maximum other than 0 means that the rows do not fit and the scroll bar takes part of the
    // contents width.
    if (tableView->verticalScrollBar()->maximum() != 0)
        free -= tableView->verticalScrollBar()->sizeHint().width();
    // The view offers its contents width only by applying it, so both columns are resized first to
    // be measured and get their final widths afterwards.
    tableView->resizeColumnToContents(2);
    const int nameContents = tableView->columnWidth(2);
    tableView->resizeColumnToContents(1);
    const int pathContents = tableView->columnWidth(1);
    int path = 100;
    int name = 100;
    sharePathAndName(free, pathContents, nameContents, path, name);
    tableView->setColumnWidth(1, path);
    tableView->setColumnWidth(2, name);
    slot_tableView_columnExplicitlyResized();
}

void PhotodbSearchDialog::sharePathAndName(int free, int pathContents, int nameContents, int &path, int &name)
{
    // Each gets 100 and what its contents need beyond that, as far as the
    // free width goes: the wider gives way first.
    free -= 200;
    // Example: free is 500, so 300 is left to share. Contents of 250 and 180 need 150 and 80 more,
    // which leaves 70, or 35 for each. The result is 285 and 215, together 500 again.
    QVector<int> extras{qMax(0, pathContents - 100), qMax(0, nameContents - 100)};
    // With too little room both columns stay at 100, even if the table then becomes wider than its
    // view.
    if (free <= 0) {
        extras = {0, 0};
    } else if (extras[0] + extras[1] > free) {
        // With 150 to share and the same needs of 150 and 80, the total is 80 too large, and that
        // is the amount to take away.
        levelOffWidest(extras, 1, extras[0] + extras[1] - free);
    } else {
        const int left = free - extras[0] - extras[1];
        extras[0] += left / 2;
        // An odd pixel goes to the name column, so the two widths use up the free width exactly.
        extras[1] += left - left / 2;
    }
    path = 100 + extras[0];
    name = 100 + extras[1];
}

void PhotodbSearchDialog::slot_tableView_columnExplicitlyResized()
{
    for (int n = 8; n >= 0; --n) {
        const bool hidden = tableView->isColumnHidden(n);
        // Table column n corresponds to header column 2n + 1, followed by a narrow column 2n + 2.
        // A table column 3 that is 80 wide gives header column 7 a width of 79, which leaves a
        // pixel for its neighbour.
        headerTable->setColumnHidden(2 * n + 1, hidden);
        headerTable->setColumnHidden(2 * n + 2, hidden);
        if (!hidden)
            headerTable->setColumnWidth(2 * n + 1, tableView->columnWidth(n) - 1);
    }
}

void PhotodbSearchDialog::startColumnResize(int column)
{
    resizeColumn = column;
    // resizeColumnBy adds its delta to this starting width, so startColumnResize has to be called
    // before it.
    resizeStartWidth = tableView->columnWidth(column);
}

void PhotodbSearchDialog::resizeColumnBy(int delta)
{
    if (resizeColumn < 0 || resizeColumn > 8)
        return;
    // The delta counts from the start of the drag, not from the last step, so reaching the minimum
    // loses nothing: from 80, a delta of -70 gives 16 and a later -30 gives 50.
    const int width = qMax(16, resizeStartWidth + delta);
    if (width == tableView->columnWidth(resizeColumn))
        return;
    // Stops the automatic fitting, which would otherwise undo the user's width on the next page.
    tableView->columnsExplicitlyResized = true;
    tableView->setColumnWidth(resizeColumn, width);
    headerTable->setColumnWidth(2 * resizeColumn + 1, width - 1);
}

void PhotodbSearchDialog::slot_vsbRangeChanged(int, int)
{
    // A scroll bar coming or going changes the free width.
    if (!tableView->columnsExplicitlyResized && shown)
        fitColumns();
}

void PhotodbSearchDialog::slot_tableView_doubleClicked(const QModelIndex &) {}

void PhotodbSearchDialog::keyPressEvent(QKeyEvent *event)
{
    // Every key ends here: Escape does not close the dialog.
    const int key = event->key();
    event->accept();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        on_butApplyFilter_clicked();
        return;
    }
    QScrollBar *bar = ui->scrollArea->verticalScrollBar();
    // The remaining keys scroll the grid, and just when it is higher than its view.
    if (!gridMode() || bar->maximum() < 1)
        return;
    switch (key) {
    case Qt::Key_Home:
        bar->setValue(0);
        break;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        break;
    case Qt::Key_PageUp:
        bar->setValue(qMax(0, bar->value() - bar->pageStep()));
        break;
    case Qt::Key_PageDown:
        bar->setValue(qMin(bar->maximum(), bar->value() + bar->pageStep()));
        break;
    default:
        break;
    }
}

void PhotodbSearchDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (firstResize) {
        // Cleared before resize(), which brings another resize event into this method.
        firstResize = false;
        const QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // The frame height includes the title bar, so the whole window fills the available
            // height: 1000 available and a frame of 700 make the dialog 300 higher.
            const int d = screen->availableGeometry().height() - frameGeometry().height();
            if (d != 0)
                resize(width(), height() + d);
        }
    }
    if (!shown)
        return;
    if (event->size().width() != event->oldSize().width()) {
        // A new width makes the user's column widths obsolete, and automatic fitting starts again.
        tableView->columnsExplicitlyResized = false;
        if (gridMode())
            thumbnails->layoutThumbnails();
        else
            fitColumns();
    } else if (gridMode() && event->size().height() > event->oldSize().height()) {
        // More height leaves the arrangement as it is but uncovers thumbnails that may not have
        // been requested yet.
        thumbnails->requestVisibleThumbnails();
    }
}

void PhotodbSearchDialog::on_pgLL_clicked()
{
    if (currentPage <= 0)
        return;
    currentPage = 0;
    showPage();
}

void PhotodbSearchDialog::on_pgL_clicked()
{
    if (currentPage <= 0)
        return;
    --currentPage;
    showPage();
}

void PhotodbSearchDialog::on_pgR_clicked()
{
    // The step may go past the last page, and showPage brings it back; only the overflow has to be
    // prevented here.
    if (currentPage < INT_MAX)
        ++currentPage;
    showPage();
}

void PhotodbSearchDialog::on_pgRR_clicked()
{
    // Stands for the last page, whatever the number of records; showPage turns it into the real
    // page number.
    currentPage = INT_MAX;
    showPage();
}

void PhotodbSearchDialog::showThumbnailOf(int row)
{
    // value() gives a null pointer for a row past the end of the list.
    const PhotodbSearchDialogData *record = shownRecords.value(resultModel->rowOffset + row);
    if (!record || tableView->isRowHidden(row))
        return;
    // State 2 means the picture was received but could not be used, so there is no pixmap to set
    // and the other cells are refreshed.
    if (record->thumbState == 2) {
        emit resultModel->dataChanged(resultModel->index(row, 1), resultModel->index(row, 8));
    } else if (record->thumbnail) {
        previewDelegate->setPixmap(row, record->thumbnail->previewPixmap());
        const QModelIndex cell = resultModel->index(row, 0);
        emit resultModel->dataChanged(cell, cell);
    }
}

void PhotodbSearchDialog::requestThumbnails(const QList<PhotodbSearchDialogData *> &list)
{
    QList<int> imageIds;
    QList<int> videoIds;
    for (const PhotodbSearchDialogData *record : list) {
        // thumbState is 0 when nothing is under way, 1 while a request runs and 2 after an
        // unusable picture. Asking just for 0 avoids repeated requests for the same record.
        if (record->thumbState != 0)
            continue;
        if (record->type == 'I')
            imageIds.append(record->id);
        else if (record->type == 'V')
            videoIds.append(record->id);
    }
    if (imageIds.isEmpty() && videoIds.isEmpty())
        return;
    // Images 3 and 8 and video 5 give "i=3,8&v=5". The address must keep this form, because
    // slot_netObjAll reads the ids back from it.
    QStringList parameters;
    if (!imageIds.isEmpty())
        parameters.append(QStringLiteral("i=") + photodbIdList(imageIds));
    if (!videoIds.isEmpty())
        parameters.append(QStringLiteral("v=") + photodbIdList(videoIds));
    const QString address = baseUrl + QStringLiteral("/photodb/thumbs.php?") + parameters.join(QLatin1Char('&'));
    QString error;
    NetObjAll *all = NetObjAll::get(error, QNetworkRequest(QUrl(address, QUrl::TolerantMode)));
    // The states have not been touched yet, so a request that could not start is tried again the
    // next time these records are wanted.
    if (!all)
        return;
    all->setSizeCap(PhotodbSearchDialogPHP::maxReplyBytes());
    // The slot ignores requests missing from this list, and the destructor deletes the ones still
    // in it.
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
    // With no question mark the index is -1, so the search for parameters covers the whole text;
    // an empty text gives no ids.
    const QString query = urlText.mid(urlText.lastIndexOf(QLatin1Char('?')) + 1);
    for (const QString &part : query.split(QLatin1Char('&'))) {
        // A part needs a one-letter name, "=" and at least one character of value.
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
    // Removing the request from the list makes a second signal from it do nothing.
    if (!all || !pendingThumbRequests.removeOne(all))
        return;
    // The reply names its records by the ids in its own address, so it
    // only meets the records of the current search, whatever came since.
    QList<int> imageIds;
    QList<int> videoIds;
    requestedThumbIds(all->request ? all->request->url() : QString(), imageIds, videoIds);
    const QSet<int> images(imageIds.begin(), imageIds.end());
    const QSet<int> videos(videoIds.begin(), videoIds.end());
    // The records are released before success is checked, so after a failure they can be requested
    // again. It must also come before readThumbnailReply, which sets state 2 for unusable
    // pictures.
    for (PhotodbSearchDialogData *record : qAsConst(records))
        if ((record->type == 'I' && images.contains(record->id)) || (record->type == 'V' && videos.contains(record->id)))
            record->thumbState = 0;
    // The request is still sending its signal, so it must not be deleted at once; its body stays
    // readable until control is back in the event loop.
    all->deleteLater();
    if (!all->request || all->request->isFailed())
        return;
    QStringList received;
    readThumbnailReply(all->body, received);
    if (gridMode()) {
        // The new thumbnails bring their real widths, so the grid has to be arranged again.
        if (!received.isEmpty())
            thumbnails->layoutThumbnails();
        return;
    }
    // The page may have changed since the request was sent, so the received keys are compared with
    // the rows shown now.
    for (int row = 0; row < PhotodbSearchDialogModel::pageRows; ++row) {
        const PhotodbSearchDialogData *record = shownRecords.value(resultModel->rowOffset + row);
        if (record && received.contains(photodbRecordKey(record->type, record->id)))
            showThumbnailOf(row);
    }
}

void PhotodbSearchDialog::readThumbnailReply(const QByteArray &reply, QStringList &received)
{
    int pos = 0;
    for (int table = 0; table < 2; ++table) {
        const char type = table == 0 ? 'I' : 'V';
        // A missing table is not reported as an error here, unlike in parseTables: reading ends
        // and the thumbnails stored so far are kept.
        const int at = reply.indexOf(table == 0 ? photodbImagesMarker : photodbVideoMarker, pos);
        if (at < 0)
            return;
        pos = at + 1;
        QList<QByteArray> cells;
        for (;;) {
            const int lt = reply.indexOf('<', pos);
            // Any tag but a row start ends the table, the closing one as well as an unexpected
            // one.
            if (lt < 0 || !photodbTagAt(reply, lt + 1, "tr>"))
                break;
            pos = lt + 4;
            int id = 0;
            // The first cell is the id and the second the bytes of the PNG itself, so "<" and "&"
            // inside the picture must arrive escaped. A malformed row ends just this table.
            if (!readRowCells(cells, 2, pos, reply) || !readDecimalId(cells.at(0), id))
                break;
            // Noted even if the picture proves unusable, so that its row is refreshed too.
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
    // The record takes the size of a square as high as a full thumbnail, so it has a place in the
    // grid without a picture.
    if (image.isNull()) {
        if (first) {
            first->thumbState = 2;
            first->thumbWidth = photodbThumbHeight;
            first->thumbHeight = photodbThumbHeight;
        }
        return;
    }
    // The received PNG is kept as it came; only a picture made smaller here
    // is encoded again.
    PhotodbThumbnail *entry = nullptr;
    if (image.height() > photodbThumbHeight) {
        // The proportions are kept: 480 by 360 becomes 160 by 120. A very tall picture of 1 by
        // 1000 would round to a width of 0 and gets 1.
        const int width = qMax(1, qRound(double(image.width()) * photodbThumbHeight / image.height()));
        const QPixmap pixmap = QPixmap::fromImage(image).scaled(width, photodbThumbHeight, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation);
        entry = PhotodbThumbnailCache::store(type, id, pixmap, pixmap.width(), pixmap.height());
    } else {
        entry = PhotodbThumbnailCache::storePng(type, id, png, image.width(), image.height());
    }
    // An entry that already has an owner stays with it. When the record has gone with a newer
    // search, the entry remains in the cache without one, and readTableRow can still find it
    // later.
    PhotodbSearchDialogData *owner = entry->owner ? entry->owner : first;
    if (!owner)
        return;
    entry->owner = owner;
    owner->thumbnail = entry;
    owner->thumbWidth = entry->width;
    owner->thumbHeight = entry->height;
}

QString &PhotodbSearchDialog::lastSaveFolder()
{
    // Static, so the folder is remembered from one dialog to the next while the program runs.
    static QString folder;
    return folder;
}

bool PhotodbSearchDialog::buttonRecord(char &type, QString &file)
{
    const QObject *button = sender();
    if (!button)
        return false;
    bool ok = false;
    const int row = button->property("i").toInt(&ok);
    if (!ok || row < 0)
        return false;
    // On page 2, row 5 stands for record 205. The factor has to agree with
    // PhotodbSearchDialogModel::pageRows, from which showPage calculates the offset of the rows.
    const qint64 index = qint64(currentPage) * 100 + row;
    // The click is queued, so the list may have become shorter since the button was pressed.
    if (index >= shownRecords.size())
        return false;
    const PhotodbSearchDialogData *record = shownRecords.at(int(index));
    // The values are copied out because the actions run event loops of their own, during which the
    // record need not survive.
    type = record->type;
    file = record->path + QLatin1Char('/') + record->name;
    return true;
}

void PhotodbSearchDialog::slot_butShow_clicked()
{
    char type = 0;
    QString file;
    if (buttonRecord(type, file))
        showFile(type, file);
}

void PhotodbSearchDialog::slot_butInsert_clicked()
{
    char type = 0;
    QString file;
    if (buttonRecord(type, file))
        insertFile(type, file);
}

void PhotodbSearchDialog::slot_butSave_clicked()
{
    char type = 0;
    QString file;
    if (buttonRecord(type, file))
        saveFile(type, file);
}

bool PhotodbSearchDialog::downloadPicture(const QString &file, QByteArray &bytes, QImage &image, bool &scaled)
{
    const QString address = fileUrl(file);
    if (address.isEmpty()) {
        prompts::critical(this, tr("Chyba dat"), tr("Data vrácená serverem mají neznámý formát."));
        return false;
    }
    if (!download(address, bytes))
        return false;
    // The size is read first: a larger picture is decoded straight into
    // the largest accepted size, never whole.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const QSize limit = maxImageSize();
    scaled = false;
    if (size.isValid() && (size.width() > limit.width() || size.height() > limit.height())) {
        // A limit of 2000 by 2000 turns 6000 by 3000 into 2000 by 1000. A very flat picture could
        // round to a height of 0, hence the minimum of 1 by 1.
        reader.setScaledSize(size.scaled(limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        // Tells the caller that image no longer corresponds to the downloaded bytes.
        scaled = true;
    } else if (!size.isValid() || qint64(size.width()) * size.height() > maxPicturePixels()) {
        image = QImage();
        prompts::critical(this, tr("Chyba dat"), tr("Data vrácená serverem nelze použít jako obrázek."));
        return false;
    }
    image = reader.read();
    if (image.isNull()) {
        prompts::critical(this, tr("Chyba dat"), tr("Data vrácená serverem nelze použít jako obrázek."));
        return false;
    }
    return true;
}

void PhotodbSearchDialog::showFile(char type, const QString &file)
{
    if (file.isEmpty())
        return;
    // What is not an image is opened from its address by the desktop and is not downloaded here.
    if (type != 'I') {
        // Only the file address goes to the desktop, with the base
        // address's web scheme.
        if (!openWebAddress(QUrl(fileUrl(file), QUrl::StrictMode)))
            prompts::critical(this, tr("Chyba dat"), tr("Data vrácená serverem mají neznámý formát."));
        return;
    }
    QByteArray bytes;
    QImage image;
    bool scaled = false;
    if (!downloadPicture(file, bytes, image, scaled))
        return;
    ShowPixmapDetail window(QPixmap::fromImage(image), QList<SvgTextRegion>(), QTransform());
    window.setWindowTitle(tr("Obrázek %1").arg(file));
    prompts::runDialog(&window);
}

void PhotodbSearchDialog::insertFile(char type, const QString &file)
{
    if (file.isEmpty())
        return;
    if (type != 'I') {
        prompts::warning(this, tr("Neimplementováno"), tr("Pro jiný typ než obrázek zatím neimplementováno."));
        return;
    }
    QString name = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty()) {
        prompts::critical(this, tr("Chyba"), tr("Schází název obrázku."));
        return;
    }
    QByteArray bytes;
    QImage image;
    bool scaled = false;
    if (!downloadPicture(file, bytes, image, scaled))
        return;
    // bytes still holds the oversized original, so the reduced picture is encoded again for the
    // title.
    if (scaled) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", 0)) {
            prompts::critical(this, tr("Chyba"), tr("Obrázek se nepodařilo zmenšit."));
            return;
        }
        bytes = png;
        // The content is now PNG, so the extension has to follow: "a.b.jpg" becomes "a.b.png".
        name = QFileInfo(name).completeBaseName() + QStringLiteral(".png");
    }
    // Picture or icon; a cancelled choice writes nothing.
    const int mode = MainWindow::askImageDisplayMode(this);
    if (mode == 0)
        return;
    const QString titleFolder = openTitleFolder();
    if (titleFolder.isEmpty())
        return;
    // resolveInside gives an empty path when the folder is not acceptable within the title folder,
    // and nothing is written then.
    const QString userFolder = resolveInside(titleFolder, QStringLiteral("images/user_images"));
    if (userFolder.isEmpty() || !makePathOrWarn(userFolder))
        return;
    // The server's name only names the copy; it never leaves the folder.
    const QString unique = safeUniqueFilePath(userFolder + QLatin1Char('/') + QFileInfo(name).fileName());
    const QString target = resolveInside(userFolder, QFileInfo(unique).fileName());
    TitleFileWriter out(target);
    // An empty target is tested first, so the writer is not opened for it.
    if (target.isEmpty() || !out.open()) {
        prompts::critical(this, tr("Chyba"), tr("Nepodařilo se vytvořit soubor %1.").arg(unique));
        return;
    }
    // The file is committed only after all bytes were written, and the item is inserted only after
    // the commit, so the page does not refer to an incomplete file.
    if (out.file().write(bytes) != bytes.size() || !out.commit()) {
        prompts::critical(this, tr("Chyba"), tr("Nepodařilo se zapsat data do souboru %1.").arg(target));
        return;
    }
    if (MainWindow *window = MainWindow::existing())
        window->insertImageItemAtCenter(this, mode, image,
                                        QStringLiteral("images/user_images/") + QFileInfo(target).fileName(),
                                        QString(), file);
}

void PhotodbSearchDialog::saveFile(char type, const QString &file)
{
    Q_UNUSED(type)
    if (file.isEmpty())
        return;
    const QString name = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty()) {
        prompts::critical(this, tr("Chyba"), tr("Schází název souboru."));
        return;
    }
    // The address is checked before the user is asked for a file name.
    const QString address = fileUrl(file);
    if (address.isEmpty()) {
        prompts::critical(this, tr("Chyba dat"), tr("Data vrácená serverem mají neznámý formát."));
        return;
    }
    const QString folder = lastSaveFolder().isEmpty() ? titlecontext::documentsDir() : lastSaveFolder();
    const QString chosen = prompts::getSaveFileName(this, tr("Uložení souboru"),
                                                       QDir(folder).filePath(QFileInfo(name).fileName()), QString());
    if (chosen.isEmpty())
        return;
    // Remembered as soon as the user has chosen, even if the download then fails.
    lastSaveFolder() = QFileInfo(chosen).absolutePath();
    // The download goes into a new file beside the target, which replaces
    // the target only when the whole file arrived.
    QSaveFile out(chosen);
    if (!out.open(QIODevice::WriteOnly)) {
        const QString shown = QDir::toNativeSeparators(chosen);
        // Nothing has replaced the target yet, so its existence tells whether overwriting or
        // creating failed.
        if (QFileInfo::exists(chosen))
            prompts::critical(this, tr("Chyba"), tr("Soubor \"%1\" se nepodařilo otevřít pro zápis.").arg(shown));
        else
            prompts::critical(this, tr("Chyba"), tr("Soubor \"%1\" se nepodařilo vytvořit.").arg(shown));
        return;
    }
    ModalDownload progress(&out, QList<QUrl>({QUrl(address, QUrl::StrictMode)}), 0, -1);
    if (progress.exec() != QDialog::Accepted) {
        // Discards the partial download and leaves a file already at the target as it was.
        out.cancelWriting();
        return;
    }
    if (!commitWhole(out))
        prompts::critical(this, tr("Chyba"),
                             tr("Soubor \"%1\" se nepodařilo otevřít pro zápis.").arg(QDir::toNativeSeparators(chosen)));
}

void PhotodbSearchDialog::showRowContextMenu(const QPoint &globalPos, int row)
{
    // The same calculation as in buttonRecord. A negative row means that the click was on no
    // record.
    const qint64 index = qint64(currentPage) * 100 + row;
    if (row >= 0 && index < shownRecords.size())
        showContextMenu(globalPos, shownRecords.at(int(index)));
}

void PhotodbSearchDialog::showContextMenu(const QPoint &globalPos, const PhotodbSearchDialogData *record)
{
    if (!contextMenu || !record)
        return;
    // The menu actions carry no arguments, so their slots read the record's place from these
    // members, which must be set before exec().
    menuPath = record->path;
    menuName = record->name;
    contextMenu->exec(globalPos);
}

void PhotodbSearchDialog::slot_contextMenuOpenFolder()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The service's path must stay inside the local folder.
    const QString folder = resolveInside(localRoot.absolutePath(), menuPath);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        // Every way out restores the cursor, and it is restored before the warning so that the
        // message is not shown under a wait cursor.
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::restoreOverrideCursor();
    prompts::warning(this, tr("Složka neexistuje"),
                        tr("Složka \"%1\" neexistuje.").arg(QDir::toNativeSeparators(localRoot.filePath(menuPath))));
}

void PhotodbSearchDialog::slot_contextMenuCopy()
{
    const QString relative = menuPath + QLatin1Char('/') + menuName;
    // The resolved path is used for the copy, while the warning shows the path as it was put
    // together from the record.
    const QString path = resolveInside(localRoot.absolutePath(), relative);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        prompts::warning(this, tr("Soubor neexistuje"),
                            tr("Soubor \"%1\" neexistuje.").arg(QDir::toNativeSeparators(localRoot.filePath(relative))));
        return;
    }
    // The clipboard takes ownership of the data in setMimeData, so it is not deleted here.
    auto *mime = new PhotodbUriListMime(QUrl::fromLocalFile(path).toEncoded(QUrl::FullyEncoded));
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(mime);
}

} // namespace vq

#include "moc_PhotodbSearchDialog.cpp"
