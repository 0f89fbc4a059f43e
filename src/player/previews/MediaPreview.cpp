/*
 * Lists the media of a page, a chapter or the whole title as thumbnails with captions, three table
 * rows per entry. refresh collects the entries: pagesInScope and addJumpTargets choose the pages,
 * collectPage reads their items, and pictures without a kept thumbnail get a placeholder. A timer
 * then calls tic, which has loadThumbnail read one picture at a time while a progress window
 * counts them. The model points to list, and an entry's pendingLabel marks a picture still to be
 * loaded, so entries, model and row widgets have to change together.
 */
#include "player/previews/MediaPreview.h"

#include "app/AppWindow.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreviewModel.h"
#include "player/previews/MediaPreviewPD.h"
#include "player/previews/MediaPreviewPDChng.h"
#include "player/previews/MediaPreviewTV.h"
#include "player/previews/SizeHintRadioButton.h"
#include "player/previews/StyledItemDelegateUnicolor.h"
#include "player/previews/SlideShowInstance.h"

#include "net/NetUtils.h"
#include "titledb/FileChapter.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titledb/WindowState.h"
#include "util/FileNames.h"
#include "util/ImageFunctions.h"
#include "util/ItemIcons.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QTransform>
#include <QVBoxLayout>

#include <set>

namespace vq {

namespace {

const int mediaCaptionRowHeight = 39;
const int thumbnailTickMs = 50;

bool isPictureType(const QString &type)
{
    return type == itemkind::image || type == itemkind::timeline;
}

} // namespace

MediaPreview::MediaPreview(QWidget *parent)
    : QDialog(parent)
    , dock(parent)
{
    setObjectName(QStringLiteral("MediaPreview"));
    // QDialog starts as a window of its own; the plain widget flag embeds it in its parent.
    setWindowFlags(Qt::Widget);
    resize(274, 500);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setWindowTitle(QString());
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayoutRB = new QHBoxLayout;
    horizontalLayoutRB->setObjectName(QStringLiteral("horizontalLayoutRB"));
    rbPage = new SizeHintRadioButton(tr("Stránka"), this);
    rbPage->setObjectName(QStringLiteral("rbPage"));
    // The initial choices are made before the signals are connected, so building the form starts
    // no settings change.
    rbPage->setChecked(true);
    rbChap = new SizeHintRadioButton(tr("Kapitola"), this);
    rbChap->setObjectName(QStringLiteral("rbChap"));
    rbAll = new SizeHintRadioButton(tr("Publikace"), this);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    horizontalLayoutRB->addWidget(rbPage);
    horizontalLayoutRB->addWidget(rbChap);
    horizontalLayoutRB->addWidget(rbAll);
    verticalLayout->addLayout(horizontalLayoutRB);
    auto *horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->addItems({tr("Obrázky"), tr("Audio"), tr("Video"), tr("Vše")});
    cbType->setCurrentIndex(0);
    horizontalLayout2->addWidget(cbType);
    horizontalLayout2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cbJustUnderSymb = new QCheckBox(tr("Jen ikony"), this);
    cbJustUnderSymb->setObjectName(QStringLiteral("cbJustUnderSymb"));
    cbJustUnderSymb->setChecked(true);
    horizontalLayout2->addWidget(cbJustUnderSymb);
    verticalLayout->addLayout(horizontalLayout2);
    view = new MediaPreviewTV(this);
    view->setObjectName(QStringLiteral("tableView"));
    view->setShowGrid(false);
    view->setDropIndicatorShown(false);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // Rows take the heights of their pictures, however small.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setMinimumSectionSize(0);
    verticalLayout->addWidget(view);

    if (QPixmap *icon = iconAudio())
        audioIcon = *icon;
    if (QPixmap *icon = iconVideo())
        videoIcon = *icon;

    connect(cbType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MediaPreview::on_cbType_currentIndexChanged);
    connect(cbJustUnderSymb, &QCheckBox::stateChanged, this, &MediaPreview::on_cbJustUnderSymb_stateChanged);
    connect(rbPage, &QRadioButton::toggled, this, &MediaPreview::slot_rbPage_toggled);
    connect(rbChap, &QRadioButton::toggled, this, &MediaPreview::slot_rbChap_toggled);
    connect(rbAll, &QRadioButton::toggled, this, &MediaPreview::slot_rbAll_toggled);
    connect(view, &QTableView::clicked, this, &MediaPreview::slot_tableView_clicked);
    connect(view, &QTableView::doubleClicked, this, &MediaPreview::slot_tableView_doubleClicked);
    connect(view, &MediaPreviewTV::chooseEntries, this, &MediaPreview::chooseEntries);
}

MediaPreview::~MediaPreview()
{
    progressCanceled();
    delete settingsChange;
    qDeleteAll(list);
    list.clear();
}

MediaPreviewModel *MediaPreview::model() const
{
    return qobject_cast<MediaPreviewModel *>(view->model());
}

bool MediaPreview::isTypeShown(const QString &type) const
{
    // The cases follow the order in which the constructor fills cbType.
    switch (cbType->currentIndex()) {
    case 0:
        return isPictureType(type);
    case 1:
        return type == itemkind::audio;
    case 2:
        return type.startsWith(QLatin1String("video"));
    default:
        return isPictureType(type) || type == itemkind::audio || type.startsWith(QLatin1String("video"));
    }
}

// chapterId is the chapter that pagesInScope read last, so moving within that chapter keeps the
// list. The list of the whole title does not depend on the page.
bool MediaPreview::needsRefreshOnPageChange() const
{
    if (rbPage->isChecked())
        return true;
    if (rbChap->isChecked())
        return !openTitle || openTitle->chapterOfPage(openTitle->activePageId()) != chapterId;
    return false;
}

// The loop leaves out the last entry, so that entry and an unknown id both lead to the first: with
// ids 7, 8 and 9, the one after 9 is 7. A single entry is followed by itself.
const MediaPreviewData *MediaPreview::mediaAfter(int itemId) const
{
    if (list.isEmpty())
        return nullptr;
    for (int i = 0; i < list.size() - 1; ++i) {
        if (list.at(i)->id == itemId)
            return list.at(i + 1);
    }
    return list.first();
}

const MediaPreviewData *MediaPreview::mediaBefore(int itemId) const
{
    if (list.isEmpty())
        return nullptr;
    for (int i = 1; i < list.size(); ++i) {
        if (list.at(i)->id == itemId)
            return list.at(i - 1);
    }
    return list.last();
}

void MediaPreview::scrollToMedia(int itemId)
{
    MediaPreviewModel *media = model();
    for (int i = 0; media && i < list.size(); ++i) {
        if (list.at(i)->id == itemId) {
            // Entry i fills rows 3i to 3i + 2: a spacer, the picture and the caption. Entry 4 has
            // its picture in row 13.
            view->scrollTo(media->index(3 * i + 1, 1), QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

void MediaPreview::setMediaName(int itemId, const QString &name)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i)->id == itemId) {
            list.at(i)->name = name;
            if (MediaPreviewModel *media = model())
                media->updateNameWidget(i);
            return;
        }
    }
}

void MediaPreview::setMediaAlbum(int itemId, int albumId)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i)->id == itemId) {
            list.at(i)->albumId = albumId;
            if (MediaPreviewModel *media = model())
                media->updateNameWidget(i);
            return;
        }
    }
}

void MediaPreview::mediaFileReady(int itemId)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        MediaPreviewData *entry = list.at(i);
        if (entry->id != itemId)
            continue;
        // Only an entry that loadThumbnail left waiting is read again; its pendingLabel was kept
        // for this.
        if (entry->waitingForFile) {
            entry->waitingForFile = false;
            loadThumbnail(i);
        }
        return;
    }
}

void MediaPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shownOnce)
        return;
    shownOnce = true;
    refresh(false);
}

// A new choice toggles two buttons, one off and one on. Reacting to the checked one starts a
// single change.
void MediaPreview::slot_rbPage_toggled(bool checked)
{
    if (checked)
        startSettingsChange();
}

void MediaPreview::slot_rbChap_toggled(bool checked)
{
    if (checked)
        startSettingsChange();
}

void MediaPreview::slot_rbAll_toggled(bool checked)
{
    if (checked)
        startSettingsChange();
}

void MediaPreview::on_cbType_currentIndexChanged(int)
{
    startSettingsChange();
}

void MediaPreview::on_cbJustUnderSymb_stateChanged(int)
{
    startSettingsChange();
}

// A change that follows quickly replaces the window of the one before. The entries are not read
// here; refresh closes the window when it has finished.
void MediaPreview::startSettingsChange()
{
    delete settingsChange;
    settingsChange = new MediaPreviewPDChng(this, dock);
    settingsChange->show();
}

// Ends loading by timer: on cancel, when the work is done and before a rebuild. Entries not yet
// loaded keep their placeholder and pendingLabel, so a click can still load them.
void MediaPreview::progressCanceled()
{
    delete thumbnailTimer;
    thumbnailTimer = nullptr;
    // Deleted later, as the call may come from this window's own canceled signal.
    if (progress)
        progress->deleteLater();
    progress = nullptr;
}

// The left edge of the item as it lies on the page: a turned rectangle is rotated about its centre
// and its bounding box is measured. An item at left 100, top 0, 200 x 40 in size and turned by 90
// degrees has its centre at x = 200 and its left edge at 180.
double MediaPreview::leftEdge(const FileItem &row)
{
    if (row.angle % 360 == 0)
        return row.left;
    const QRectF rect(row.left, row.top, row.width, row.height);
    QTransform turn;
    turn.translate(rect.center().x(), rect.center().y());
    turn.rotate(-row.angle);
    turn.translate(-rect.center().x(), -rect.center().y());
    return turn.mapRect(rect).left();
}

// Maps page order to page id, so iteration follows the page order. A chapter may begin in the
// right half of a page: rightHalfOrd then names the chapter's own first page, leftHalfOrd the page
// where the next chapter begins, and -1 means no such page. With starts in the right halves of
// pages 4 and 7, pages 4 to 7 are returned, 4 for its right half and 7 for its left.
QMap<int, int> MediaPreview::pagesInScope(int &rightHalfOrd, int &leftHalfOrd)
{
    QMap<int, int> pages;
    rightHalfOrd = -1;
    leftHalfOrd = -1;
    if (!openTitle)
        return pages;
    const int active = openTitle->activePageId();
    if (rbPage->isChecked()) {
        pages.insert(openTitle->pageOrd(active), active);
        return pages;
    }
    int startOrd = -1;
    int endOrd = -1;
    bool endRight = false;
    if (rbChap->isChecked()) {
        chapterId = openTitle->chapterOfPage(active);
        const FileChapter *chapter = chapterId >= 0 ? openTitle->cachedChapter(chapterId) : nullptr;
        if (chapter) {
            startOrd = openTitle->pageOrd(chapter->pageId);
            if (chapter->rightPart)
                rightHalfOrd = startOrd;
            openTitle->nextChapterStart(endOrd, endRight, chapterId);
        }
    }
    const QList<int> ids = openTitle->pageIdsInOrder();
    for (int id : ids) {
        const int ord = openTitle->pageOrd(id);
        if (startOrd >= 0) {
            if (ord < startOrd)
                continue;
            // A negative endOrd sets no upper bound. Otherwise the page of the next chapter's
            // start is included only if that start is in its right half.
            if (endOrd >= 0 && (ord > endOrd || (ord == endOrd && !endRight)))
                continue;
        }
        pages.insert(ord, id);
    }
    if (startOrd >= 0 && endOrd >= 0 && endRight)
        leftHalfOrd = endOrd;
    return pages;
}

// Adds the pages that jump items in the scope lead to. The scope is copied first, so jumps on the
// added pages are not followed in turn. A jump's src holds the page order as a decimal number;
// other text and orders already present are passed over.
void MediaPreview::addJumpTargets(QMap<int, int> &pages)
{
    if (!openTitle || pages.size() >= openTitle->pageCount())
        return;
    const QList<int> scope = pages.values();
    for (int pageId : scope) {
        const QList<FileItem> jumps = VarnelFile::readItems(-1, pageId, itemkind::jump);
        for (const FileItem &jump : jumps) {
            bool ok = false;
            const int ord = jump.src.toInt(&ok, 10);
            if (!ok || pages.contains(ord))
                continue;
            const int target = openTitle->pageIdByOrd(ord);
            if (target > 0)
                pages.insert(ord, target);
        }
    }
}

// A side of 1 takes items whose left edge lies in the right half, -1 those in the left half, 0 the
// whole page. On a page 1000 wide, an item starting at exactly 500 counts as right. Items are
// added type by type, pictures before audio and video. The caller has to make sure that openTitle
// is set.
void MediaPreview::collectPage(int pageId, int side)
{
    const int halfWidth = openTitle->pageWidth(pageId) / 2;
    QStringList types;
    if (isTypeShown(QStringLiteral("image")))
        types << QStringLiteral("image") << QStringLiteral("timeline");
    if (isTypeShown(QStringLiteral("audio")))
        types << QStringLiteral("audio");
    if (isTypeShown(QStringLiteral("video")))
        types << QStringLiteral("video") << QStringLiteral("video2");
    for (const QString &type : qAsConst(types)) {
        const QList<FileItem> rows = VarnelFile::readItems(-1, pageId, type);
        for (const FileItem &row : rows) {
            const double left = leftEdge(row);
            if ((side > 0 && left < halfWidth) || (side < 0 && left >= halfWidth))
                continue;
            // Icons only: a picture shown full on its page is left out unless
            // it belongs to an album.
            if (isPictureType(type) && cbJustUnderSymb->isChecked() && row.prevImg != QLatin1String("Y")
                && row.albumId <= 0)
                continue;
            list << new MediaPreviewData(row);
        }
    }
}

// A square, since the picture's proportions are not known before it is read. The width is that of
// a finished thumbnail, so the column need not change.
QPixmap MediaPreview::placeholder() const
{
    QPixmap pixmap(thumbnailSize + 2, thumbnailSize + 2);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, thumbnailSize, thumbnailSize);
    return pixmap;
}

QPixmap MediaPreview::framedThumbnail(const QImage &picture) const
{
    // The width is fixed and the height follows: with a thumbnailSize of 270, a picture of 1080 x
    // 720 becomes 270 x 180. A very narrow view can make thumbnailSize 0, which qMax raises to 1.
    const QImage scaled = picture.width() == thumbnailSize
                              ? picture
                              : picture.scaledToWidth(qMax(1, thumbnailSize), Qt::SmoothTransformation);
    QPixmap pixmap(thumbnailSize + 2, scaled.height() + 2);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.drawImage(1, 1, scaled);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, thumbnailSize, scaled.height());
    return pixmap;
}

// Rebuilds the list for the present page, settings and width. Finished thumbnails are taken from
// the old labels before the table changes, the rows are reused or replaced, and pictures still
// missing start the timer.
void MediaPreview::refresh(bool scrollToTop)
{
    ++rebuilds;
    progressCanceled();
    // A contents width of 320 gives a usable width of 300, margins of 15 and a size of 270.
    const int usable = qMax(0, view->contentsRect().width() - 20);
    const int margin = int(usable * 0.05);
    const int size = usable - 2 * margin;
    QHash<QString, QPixmap> kept;
    MediaPreviewModel *old = model();
    // Thumbnails can be reused while their size stays the same. A label that is still pending
    // shows a placeholder or a checkerboard, so its picture is read again.
    if (size == thumbnailSize) {
        for (int i = 0; old && i < list.size(); ++i) {
            const MediaPreviewData *entry = list.at(i);
            if (!isPictureType(entry->type) || entry->pendingLabel)
                continue;
            if (auto *label = qobject_cast<QLabel *>(view->indexWidget(old->index(3 * i + 1, 1))))
                kept.insert(entry->thumbnailKey(), label->pixmap(Qt::ReturnByValue));
        }
    } else {
        thumbnailSize = size;
    }
    // The old entries stay until the new ones are read: with as many rows
    // as before, the rows' widgets are kept and only filled anew.
    QList<MediaPreviewData *> before;
    // Only the contents are swapped out; the list object stays, because the model points to it.
    before.swap(list);
    if (openTitle) {
        int rightHalfOrd = -1;
        int leftHalfOrd = -1;
        QMap<int, int> pages = pagesInScope(rightHalfOrd, leftHalfOrd);
        addJumpTargets(pages);
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            const int side = it.key() == rightHalfOrd ? 1 : (it.key() == leftHalfOrd ? -1 : 0);
            collectPage(it.value(), side);
        }
    }
    const bool keepRows = old && !before.isEmpty() && before.size() == list.size();
    qDeleteAll(before);
    before.clear();

    MediaPreviewModel *media = old;
    if (keepRows) {
        // A caption being edited is left as a new row would be: unedited,
        // and nothing stays chosen.
        media->cancelNameEditing();
        if (view->selectionModel())
            view->selectionModel()->clear();
    } else {
        // The view lets go of the model before it is deleted. Its index widgets go as well, so new
        // labels are made below.
        view->setModel(nullptr);
        delete old;
        media = new MediaPreviewModel(&list, view);
        view->setModel(media);
    }
    view->setColumnWidth(0, margin);
    view->setColumnWidth(1, thumbnailSize + 2);
    view->setColumnWidth(2, margin);
    QPixmap pendingPicture;
    for (int i = 0; i < list.size(); ++i) {
        MediaPreviewData *entry = list.at(i);
        QLabel *label = keepRows ? qobject_cast<QLabel *>(view->indexWidget(media->index(3 * i + 1, 1))) : nullptr;
        const bool newLabel = !label;
        if (newLabel)
            label = new QLabel;
        QPixmap pixmap;
        if (isPictureType(entry->type)) {
            pixmap = kept.value(entry->thumbnailKey());
            if (pixmap.isNull()) {
                // Marks the entry for tic. The mark belongs to the new entry, so it is set on a
                // reused label too.
                entry->pendingLabel = label;
                if (pendingPicture.isNull())
                    pendingPicture = placeholder();
                pixmap = pendingPicture;
            }
        } else {
            pixmap = entry->type == itemkind::audio ? audioIcon : videoIcon;
        }
        view->setRowHeight(3 * i + 1, pixmap.height());
        view->setRowHeight(3 * i + 2, mediaCaptionRowHeight);
        if (newLabel) {
            label->setAlignment(Qt::AlignHCenter);
            label->setPixmap(pixmap);
            view->setIndexWidget(media->index(3 * i + 1, 1), label);
        } else if (label->pixmap(Qt::ReturnByValue).cacheKey() != pixmap.cacheKey()) {
            label->setPixmap(pixmap);
        }
        media->updateNameWidget(i);
    }
    if (scrollToTop)
        view->scrollTo(media->index(0, 1), QAbstractItemView::PositionAtTop);

    int pending = 0;
    QString firstSrc;
    for (const MediaPreviewData *entry : qAsConst(list)) {
        if (entry->isPending()) {
            if (!pending)
                firstSrc = entry->src;
            ++pending;
        }
    }
    if (pending) {
        progress = new MediaPreviewPD(pending, firstSrc, dock);
        connect(progress, &QProgressDialog::canceled, this, &MediaPreview::progressCanceled);
        progress->show();
        thumbnailTimer = new QTimer(this);
        connect(thumbnailTimer, &QTimer::timeout, this, &MediaPreview::tic);
        thumbnailTimer->start(thumbnailTickMs);
    }
    if (settingsChange) {
        settingsChange->close();
        delete settingsChange;
    }
}

// One thumbnail per tick: loadThumbnail returns true once it has dealt with a pending entry, and
// control goes back to the event loop. A pass that finds none stops the timer.
void MediaPreview::tic()
{
    for (int i = 0; i < list.size(); ++i) {
        if (loadThumbnail(i))
            return;
    }
    progressCanceled();
}

// Loads the picture of entry i into its label; false when the entry has nothing pending. A click
// and an arrived file also call it, so an entry can be loaded out of turn.
bool MediaPreview::loadThumbnail(int i)
{
    if (i < 0 || i >= list.size() || !list.at(i)->isPending())
        return false;
    MediaPreviewData *entry = list.at(i);
    QString relative = entry->src;
    normalizeSeparators(relative);
    const bool home = NetUtils::isItemFileInHome(entry->home, relative, entry->createdBy);
    auto readFrom = [&](bool inHome) {
        // Media paths stay inside the title's folder (or its home copy).
        const QString path = resolveInside(titlecontext::docFolderPath(inHome), relative);
        return readLimitedThumbnail(path, maxPicturePixels(), thumbnailSize);
    };
    QPixmap result;
    bool waiting = false;
    QImage picture = readFrom(home);
    if (!picture.isNull()) {
        result = framedThumbnail(picture);
    } else {
        const QString there = resolveInside(titlecontext::docFolderPath(home), relative);
        // -2 means that nobody was asked. Below, 0 and 1 are taken as a file that can be read now,
        // with 1 in the home folder, and -1 as one still to come; other values end in the
        // placeholder.
        int answer = -2;
        const QList<int> waiter{entry->id};
        // A file is asked for only when its path resolves outside the home copy and nothing exists
        // there. An existing file that cannot be read gets the placeholder instead.
        if (!entry->home && !(there.isEmpty() || QFile::exists(there)) && appwindow::exists()
            && windowstate::netUtils())
            answer = windowstate::netUtils()->ensureFileAvailable(relative, entry->createdBy, &waiter);
        if (answer == 0 || answer == 1) {
            picture = readFrom(answer == 1);
            result = picture.isNull() ? placeholder() : framedThumbnail(picture);
        } else if (answer == -1) {
            waiting = true;
            result = checkerboardPixmap(thumbnailSize + 2, thumbnailSize + 2);
        } else {
            result = placeholder();
        }
    }
    QLabel *label = entry->pendingLabel;
    // A waiting entry keeps its label for mediaFileReady. Any other is finished, even with a
    // placeholder, and tic does not try it again.
    if (waiting)
        entry->waitingForFile = true;
    else
        entry->pendingLabel = nullptr;
    view->setRowHeight(3 * i + 1, result.height());
    label->setPixmap(result);
    updateProgress();
    return true;
}

// Recounts instead of stepping, so thumbnails loaded by a click are included: a maximum of 10 with
// 7 pending gives 3. With none left, the progress window and the timer go at once.
void MediaPreview::updateProgress()
{
    int pending = 0;
    QString firstSrc;
    for (const MediaPreviewData *entry : qAsConst(list)) {
        if (entry->isPending()) {
            if (!pending)
                firstSrc = entry->src;
            ++pending;
        }
    }
    if (!pending) {
        progressCanceled();
        return;
    }
    // After a cancel there is no progress window, but a click can still lead here.
    if (progress) {
        progress->setValue(progress->maximum() - pending);
        progress->showFile(firstSrc);
    }
}

void MediaPreview::slot_tableView_clicked(const QModelIndex &index)
{
    if (index.row() % 3 == 0)
        return;
    const int i = index.row() / 3;
    if (i >= list.size())
        return;
    loadThumbnail(i);
    SlideShowInstance::showMedia(list.at(i));
}

void MediaPreview::slot_tableView_doubleClicked(const QModelIndex &)
{
}

// Adds the chosen entries' ids to view->chosenIds. The set counts an entry once: rows 4 and 5 both
// belong to entry 1.
void MediaPreview::chooseEntries(const QModelIndex &cell)
{
    // Thumbnail and caption rows of the selection, in entry order; spacer
    // rows choose nothing.
    std::set<int> rows;
    bool cellSelected = false;
    const QModelIndexList selected = view->selectionModel() ? view->selectionModel()->selectedIndexes()
                                                            : QModelIndexList();
    for (const QModelIndex &index : selected) {
        if (index == cell)
            cellSelected = true;
        if (index.row() % 3 != 0 && index.row() / 3 < list.size())
            rows.insert(index.row() / 3);
    }
    if (rows.empty()) {
        // Nothing selected: the entry under the mouse, if the click is on its
        // thumbnail or caption and not on a spacer row or a margin column.
        if (!cell.isValid() || cell.column() != 1 || cell.row() % 3 == 0 || cell.row() / 3 >= list.size())
            return;
        rows.insert(cell.row() / 3);
    } else if (!cellSelected) {
        // A click outside the selection opens no menu.
        return;
    }
    for (int i : rows)
        view->chosenIds << list.at(i)->id;
}

void MediaPreview::keyPressEvent(QKeyEvent *event)
{
    // The list lives in a tab of the preview dock: Escape must not close it
    // as it would a dialog, but goes on to the windows around it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vq

#include "moc_MediaPreview.cpp"
