/*
 * Shows the members of one album as a scrolling table and carries out adding, removing and
 * renaming. setAlbum and reload rebuild list from the title; the model and delegate share that
 * list, where entry k takes rows 3k to 3k + 2: a gap, the picture and its label. Entries without a
 * thumbnail are then filled by loadThumbnail, directly or one per timer tick under a progress
 * dialog. Adding and removing members runs with selfEdit set, so that the title's notifications do
 * not trigger a reload halfway through.
 */
#include "player/previews/AlbumPreview.h"

#include "app/Prompts.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/AlbumPreviewModel.h"
#include "player/previews/AlbumPreviewSID.h"
#include "player/previews/AlbumPreviewTV.h"
#include "player/previews/MediaPreviewPD.h"
#include "player/previews/SlideShowInstance.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "lists/ShowMediaList.h"
#include "net/NetUtils.h"
#include "player/NavigPanel.h"
#include "titledb/ItemKinds.h"
#include "player/AlbumPreviewLabel.h"
#include "titledb/TitleContext.h"
#include "titledb/WindowState.h"
#include "users/SessionUser.h"
#include "util/ImageImport.h"

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <climits>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPair>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace vq {

AlbumPreview::AlbumPreview(QWidget *parent)
    : QWidget(parent)
    , dockParent(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AlbumPreview"));
    resize(278, 500);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *topHorizontalLayout = new QHBoxLayout;
    topHorizontalLayout->setObjectName(QStringLiteral("topHorizontalLayout"));
    auto *topHorizontalLayoutLeft = new QHBoxLayout;
    topHorizontalLayoutLeft->setObjectName(QStringLiteral("topHorizontalLayoutLeft"));
    topHorizontalLayout->addLayout(topHorizontalLayoutLeft);
    butBack = new QPushButton(tr("< Zpět"), this);
    butBack->setObjectName(QStringLiteral("butBack"));
    butBack->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    butBack->setAutoDefault(false);
    topHorizontalLayout->addWidget(butBack);
    verticalLayout->addLayout(topHorizontalLayout);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    butAdd = new QPushButton(tr("Přidat..."), this);
    butAdd->setObjectName(QStringLiteral("butAdd"));
    butAdd->setEnabled(false);
    butAdd->setAutoDefault(false);
    horizontalLayout->addWidget(butAdd);
    butDel = new QPushButton(tr("Smazat označené"), this);
    butDel->setObjectName(QStringLiteral("butDel"));
    butDel->setEnabled(false);
    butDel->setAutoDefault(false);
    horizontalLayout->addWidget(butDel);
    verticalLayout->addLayout(horizontalLayout);
    auto *mainHorizontalLayout = new QHBoxLayout;
    mainHorizontalLayout->setObjectName(QStringLiteral("mainHorizontalLayout"));
    verticalLayout->addLayout(mainHorizontalLayout);

    // View, model and delegate are all given the address of list, so they see changes at once but
    // have to be told about them through the model.
    view = new AlbumPreviewTV(&list);
    view->setParent(this);
    view->setObjectName(QStringLiteral("albumTable"));
    // Rows take the heights of their pictures, however small.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mainHorizontalLayout->addWidget(view);

    title = new AlbumPreviewLabel(this);
    title->setObjectName(QStringLiteral("albumTitle"));
    topHorizontalLayoutLeft->addWidget(title);

    albumModel = new AlbumPreviewModel(&list, &selfEdit, view);
    albumModel->setParent(this);
    view->setModel(albumModel);
    delegate = new AlbumPreviewSID(&list, view);
    view->setItemDelegateForColumn(1, delegate);

    connect(butBack, &QPushButton::clicked, this, &AlbumPreview::on_butBack_clicked);
    connect(butAdd, &QPushButton::clicked, this, &AlbumPreview::on_butAdd_clicked);
    connect(butDel, &QPushButton::clicked, this, &AlbumPreview::on_butDel_clicked);
    connect(view, &QTableView::clicked, this, &AlbumPreview::slot_tableView_clicked);
    connect(view, &MyTableView::signalSelectionChanged, this, &AlbumPreview::slot_tableView_selectionChanged);
}

AlbumPreview::~AlbumPreview()
{
    // The order matters: loading stops first, then the delegate and model are detached, because
    // both point at list, whose entries are freed last. The remaining child widgets are destroyed
    // only after this body has run.
    progressCanceled();
    view->setItemDelegateForColumn(1, nullptr);
    delete delegate;
    view->setModel(nullptr);
    qDeleteAll(list);
}

void AlbumPreview::setAlbumTitle(int albumId, const QString &name)
{
    if (albumId != shownAlbum)
        return;
    unnamed = name.isEmpty();
    shownName = name;
    title->setText(unnamed ? QStringLiteral("<font color='gray'>%1</font>").arg(tr("Beze jména")) : name);
}

QString AlbumPreview::albumTitle() const
{
    return unnamed ? tr("Beze jména") : shownName;
}

void AlbumPreview::setAlbum(int albumId)
{
    shownAlbum = albumId;
    reload();
    if (!list.isEmpty())
        SlideShowInstance::showAlbumEntry(list.first());
}

void AlbumPreview::reload()
{
    // Loading in progress counts entries of the old list, so it is ended before the list is
    // replaced; loadMissingThumbnails starts afresh below.
    progressCanceled();
    updateEditable();
    view->clearSelection();
    setAlbumTitle(shownAlbum, openTitle ? VarnelFile::getAlbumName(shownAlbum) : QString());
    // Loaded pictures whose file stayed the same keep their thumbnails.
    QHash<int, AlbumPreviewData *> reusable;
    // Missing pictures are dropped too, so a reload asks for their files again; of two entries
    // with the same id the first is kept.
    for (AlbumPreviewData *entry : qAsConst(list)) {
        if (entry->type == itemkind::image && !entry->isMissing() && !reusable.contains(entry->id))
            reusable.insert(entry->id, entry);
        else
            delete entry;
    }
    list.clear();
    int picturePage = -1;
    int otherPage = -1;
    const QList<int> ids = openTitle ? VarnelFile::albumItemIds(shownAlbum) : QList<int>();
    for (int id : ids) {
        const FileItem row = VarnelFile::getItem(id);
        if (row.id != id)
            continue;
        AlbumPreviewData *entry = nullptr;
        if (row.type == itemkind::image) {
            // take removes the entry from reusable, so what is left there after the loop is no
            // longer used and is deleted.
            entry = reusable.take(id);
            if (!entry) {
                entry = new AlbumPreviewData(row.id, row.home, row.src);
            } else if (entry->src != row.src || entry->home != row.home) {
                entry->src = row.src;
                entry->home = row.home;
                entry->setThumbnail(nullptr);
            }
            picturePage = row.pgId;
        } else if (row.type.left(5) == QLatin1String("video") || row.type == itemkind::jump) {
            entry = new AlbumPreviewData(row.id, row.home, row.src, row.type);
            otherPage = row.pgId;
        } else {
            continue;
        }
        entry->name = row.name;
        entry->createdBy = row.createdBy;
        list << entry;
    }
    // New pictures go to the page of the last picture read above, or else of the last other
    // member: pictures on pages 4 and 7 with a video on 9 give 7. With no members it becomes -1.
    albumPage = picturePage >= 0 ? picturePage : otherPage;
    qDeleteAll(reusable);
    butDel->setEnabled(false);
    // The model learns the new row count before sorting, and loading comes last because it
    // addresses entries by position.
    albumModel->emitLayoutChanged();
    albumModel->sortEntries();
    loadMissingThumbnails();
}

int AlbumPreview::firstWithoutThumbnail() const
{
    for (int k = 0; k < list.size(); ++k) {
        if (!list.at(k)->thumbnail())
            return k;
    }
    return -1;
}

int AlbumPreview::lastEntryOf(int itemId) const
{
    for (int k = list.size() - 1; k >= 0; --k) {
        if (list.at(k)->id == itemId)
            return k;
    }
    return -1;
}

void AlbumPreview::loadThumbnail(int k)
{
    // An entry that already has a thumbnail is skipped, so callers may ask freely; to force a new
    // read they first set it to null.
    if (k < 0 || k >= list.size() || list.at(k)->thumbnail())
        return;
    AlbumPreviewData *entry = list.at(k);
    QString relative = entry->src;
    normalizeSeparators(relative);
    const bool home = NetUtils::isItemFileInHome(entry->home, relative, entry->createdBy);
    // Only files inside the title's folder (or its home copy) are read, and
    // only as large as the column shows them.
    const int width = qMax(1, view->columnWidth(1) - 2);
    // A column 150 wide asks for a picture 148 wide, and a very narrow one still asks for 1. The
    // lambda serves both attempts, once with the expected folder and once with the one the
    // download reports.
    auto readFrom = [&](bool inHome) {
        const QString path = resolveInside(titlecontext::docFolderPath(inHome), relative);
        return readLimitedThumbnail(path, maxPicturePixels(), width);
    };
    QImage picture = readFrom(home);
    bool waiting = false;
    if (picture.isNull() && !entry->home) {
        const QString there = resolveInside(titlecontext::docFolderPath(home), relative);
        const QList<int> waiter{entry->id};
        // A download is requested only when the path resolves and the file is absent there; a file
        // that exists but cannot be read is not fetched again.
        if (!there.isEmpty() && !QFile::exists(there) && MainWindow::exists() && windowstate::netUtils()) {
            const int answer = windowstate::netUtils()->ensureFileAvailable(relative, entry->createdBy,
                                                                                        &waiter);
            // Zero or more means the file is there now, nonzero in the home copy; -1 means it is
            // on its way and itemFileDownloaded can finish the entry later; other negative values
            // count as failure.
            if (answer >= 0)
                picture = readFrom(answer != 0);
            else if (answer == -1)
                waiting = true;
        }
    }
    // The checkerboard stands in only while the file is being fetched; a
    // picture that cannot be had at all keeps an empty thumbnail, shown as a
    // low framed cell, and is not asked for again until the album reloads.
    if (waiting)
        entry->setMissing();
    else
        entry->setThumbnail(new QPixmap(QPixmap::fromImage(picture)));
    albumModel->updateRowHeight(k);
    albumModel->pictureChanged(3 * k + 1);
    updateThumbnailProgress();
}

void AlbumPreview::loadMissingThumbnails()
{
    int count = 0;
    for (const AlbumPreviewData *entry : qAsConst(list))
        count += entry->thumbnail() ? 0 : 1;
    if (count == 0)
        return;
    // A single picture is loaded at once, without a dialog; more are spread over timer ticks so
    // the window keeps responding.
    const int first = firstWithoutThumbnail();
    if (count == 1)
        loadThumbnail(first);
    else
        startThumbnailLoading(count, list.at(first)->src);
}

void AlbumPreview::startThumbnailLoading(int count, const QString &firstSrc)
{
    // No loading may be running here, or its timer and dialog would be lost: reload cancels first,
    // and showEvent checks thumbTimer.
    progress = new MediaPreviewPD(count, firstSrc, dockParent ? dockParent.data() : this);
    connect(progress, &QProgressDialog::canceled, this, &AlbumPreview::progressCanceled);
    progress->show();
    thumbTimer = new QTimer(this);
    connect(thumbTimer, &QTimer::timeout, this, &AlbumPreview::tic);
    // At most one picture is loaded per tick, which leaves the event loop time for painting and
    // the cancel button.
    thumbTimer->start(50);
}

void AlbumPreview::tic()
{
    const int k = firstWithoutThumbnail();
    if (k < 0)
        progressCanceled();
    else
        loadThumbnail(k);
}

void AlbumPreview::updateThumbnailProgress()
{
    int remaining = 0;
    for (const AlbumPreviewData *entry : qAsConst(list))
        remaining += entry->thumbnail() ? 0 : 1;
    if (remaining == 0) {
        progressCanceled();
        return;
    }
    // There is no dialog when a single picture was loaded directly. With a maximum of 10 and 4
    // still to load the bar stands at 6, and the file named is the one the next tick takes.
    if (progress) {
        progress->setValue(progress->maximum() - remaining);
        progress->showFile(list.at(firstWithoutThumbnail())->src);
    }
}

void AlbumPreview::progressCanceled()
{
    // Calling this with nothing running has no effect: deleting null does nothing, and both
    // pointers end as null. Loaded thumbnails stay.
    delete thumbTimer;
    thumbTimer = nullptr;
    if (progress) {
        // The dialog may be the sender of canceled at this moment, so it is deleted later;
        // disconnecting first keeps closing it from calling back here.
        progress->disconnect(this);
        progress->deleteLater();
        progress = nullptr;
    }
}

void AlbumPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loading stopped by hideEvent resumes here with the entries still lacking a thumbnail; a
    // timer already running is left alone.
    if (!thumbTimer)
        loadMissingThumbnails();
}

void AlbumPreview::hideEvent(QHideEvent *event)
{
    progressCanceled();
    QWidget::hideEvent(event);
}

const AlbumPreviewData *AlbumPreview::nextEntry(int itemId) const
{
    if (list.isEmpty())
        return nullptr;
    // The last entry and an unknown id both fall out of the loop to the first: with ids 3, 5, 8
    // the entry after 5 is 8, and after 8 or 4 it is 3.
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
    const int k = lastEntryOf(itemId);
    if (k >= 0)
        view->scrollTo(albumModel->index(3 * k + 1, 1), QAbstractItemView::PositionAtCenter);
}

void AlbumPreview::reloadKeepScroll()
{
    if (selfEdit || shownAlbum < 0)
        return;
    // reload rebuilds the rows, which can move the view, so the position is put back afterwards;
    // the scroll bar limits it to its range if the album became shorter.
    const int scroll = view->verticalScrollBar()->value();
    reload();
    view->verticalScrollBar()->setValue(scroll);
}

void AlbumPreview::itemNameChanged(int itemId, const QString &name)
{
    if (selfEdit)
        return;
    const int k = lastEntryOf(itemId);
    if (k < 0)
        return;
    list.at(k)->name = name;
    albumModel->sortEntries();
}

void AlbumPreview::pageNameChanged()
{
    if (!selfEdit)
        albumModel->refreshLabels();
}

void AlbumPreview::itemRemoved(int itemId)
{
    if (!selfEdit && lastEntryOf(itemId) >= 0)
        reloadKeepScroll();
}

void AlbumPreview::itemSourceChanged(int itemId, bool home, const QString &src)
{
    const int k = lastEntryOf(itemId);
    if (k < 0)
        return;
    AlbumPreviewData *entry = list.at(k);
    entry->home = home;
    entry->src = src;
    // A picture still without a thumbnail needs nothing more, as later loading reads the new src.
    if (entry->type == itemkind::image && entry->thumbnail()) {
        entry->setThumbnail(nullptr);
        loadThumbnail(k);
    }
}

void AlbumPreview::itemAlbumChanged(int itemId, int albumId)
{
    if (selfEdit || shownAlbum < 0)
        return;
    // An item moved elsewhere is treated as removed, which does nothing if it was not shown; one
    // moved here and already listed needs no reload.
    if (albumId != shownAlbum)
        itemRemoved(itemId);
    else if (lastEntryOf(itemId) < 0)
        reloadKeepScroll();
}

void AlbumPreview::itemFileDownloaded(int itemId)
{
    const int k = lastEntryOf(itemId);
    // Only an entry waiting for its file is read again. The thumbnail is cleared because
    // loadThumbnail skips entries that have one.
    if (k < 0 || !list.at(k)->isMissing())
        return;
    list.at(k)->setThumbnail(nullptr);
    loadThumbnail(k);
}

void AlbumPreview::updateEditable()
{
    canEdit = false;
    if (openTitle && shownAlbum >= 0) {
        // Asked without a message: the buttons only follow the answer.
        const bool quietBefore = openTitle->quiet;
        openTitle->quiet = true;
        canEdit = openTitle->checkAlbumOwner(shownAlbum);
        // The earlier value is restored rather than false, in case the caller had already set
        // quiet.
        openTitle->quiet = quietBefore;
    }
    butAdd->setEnabled(canEdit);
    slot_tableView_selectionChanged();
}

QList<int> AlbumPreview::deletableSelection() const
{
    QList<int> positions;
    if (!canEdit || !view->selectionModel())
        return positions;
    const QString login = sessionuser::login();
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        // The picture row and the label row both stand for their member.
        if (index.column() != 1 || index.row() % 3 == 0)
            continue;
        const int position = index.row() / 3;
        // Rows 4 and 5 both give position 1, which must appear once or the counts in the question
        // would be wrong.
        if (position >= list.size() || positions.contains(position))
            continue;
        // Members created by another user are passed over; those with no recorded author may be
        // removed by whoever can edit the album.
        const QString &author = list.at(position)->createdBy;
        if (!author.isEmpty() && author != login)
            continue;
        positions << position;
    }
    return positions;
}

void AlbumPreview::slot_tableView_selectionChanged()
{
    butDel->setEnabled(!deletableSelection().isEmpty());
}

bool AlbumPreview::deleteSelectedIfEnabled()
{
    if (!butDel->isEnabled())
        return false;
    // True is returned even when the user then declines the question: the action counts as
    // handled.
    on_butDel_clicked();
    return true;
}

namespace {

// The question's parts for j pictures and i other members (Czech plurals).
QString albumRemovalQuestion(int pictures, int others)
{
    // One, two to four, and five or more take different forms; a count of zero adds no sentence,
    // so 3 pictures and no videos ask about pictures alone.
    QString text;
    if (pictures == 1)
        text = AlbumPreview::tr("1 obrázek bude odstraněn z alba a příslušný obrázek bude rovněž smazán ze stránky.");
    else if (pictures >= 2 && pictures <= 4)
        text = AlbumPreview::tr("%1 obrázky budou odstraněny z alba a příslušné obrázky budou rovněž smazány ze "
                                "stránky.").arg(pictures);
    else if (pictures >= 5)
        text = AlbumPreview::tr("%1 obrázků bude odstraněno z alba a příslušné obrázky budou rovněž smazány ze "
                                "stránky.").arg(pictures);
    if (others == 1)
        text += AlbumPreview::tr(" 1 video bude odstraněno z alba, v dokumentu bude ponecháno.");
    else if (others >= 2 && others <= 4)
        text += AlbumPreview::tr(" %1 videa budou odstraněna z alba, v dokumentu budou ponechána.").arg(others);
    else if (others >= 5)
        text += AlbumPreview::tr(" %1 videí bude odstraněno z alba, v dokumentu budou ponechána.").arg(others);
    return text + AlbumPreview::tr(" Pokračovat?");
}

} // namespace

void AlbumPreview::on_butDel_clicked()
{
    const QList<int> positions = deletableSelection();
    int pictures = 0;
    for (int position : positions)
        pictures += list.at(position)->type == itemkind::image ? 1 : 0;
    const int others = positions.size() - pictures;
    if (positions.isEmpty() || !openTitle || !MainWindow::exists())
        return;
    if (prompts::warning(this, tr("Výmaz"), albumRemovalQuestion(pictures, others),
                            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    // Ids and kinds are copied out first, so the loop does not depend on positions in list while
    // the title is changing.
    QList<QPair<int, bool>> members;
    for (int position : positions)
        members << qMakePair(list.at(position)->id, list.at(position)->type == itemkind::image);
    selfEdit = true;
    for (const auto &member : qAsConst(members)) {
        if (member.second)
            MainWindow::instance()->deleteItemById(member.first);
        else
            openTitle->clearItemAlbum(member.first);
    }
    // This has to be cleared first: reloadKeepScroll returns at once while selfEdit is set, and
    // the deleted entries would stay in the table.
    selfEdit = false;
    reloadKeepScroll();
    butDel->setEnabled(false);
}

void AlbumPreview::slot_tableView_clicked(const QModelIndex &index)
{
    const int k = index.row() / 3;
    if (index.row() % 3 == 0 || k >= list.size())
        return;
    loadThumbnail(k);
    SlideShowInstance::showAlbumEntry(list.at(k));
}

void AlbumPreview::on_butBack_clicked()
{
    PreviewDock::albumBackPressed();
    if (MainWindow::exists() && MainWindow::instance()->navigPanelObj)
        MainWindow::instance()->navigPanelObj->leaveSlideShowMode();
    PreviewDock::showAlbumList();
}

void AlbumPreview::renameAlbum()
{
    if (!openTitle || shownAlbum < 0)
        return;
    // The field starts empty for an unnamed album, so confirming it unchanged does not save the
    // placeholder as a real name.
    const QString current = unnamed ? QString() : shownName;
    bool ok = false;
    const QString text = prompts::getText(this, tr("Název alba"), QString(), QLineEdit::Normal, current, &ok);
    // The label follows the title's notification of the new name; a refused
    // rename keeps the stored one.
    if (ok && text != current)
        openTitle->setAlbumName(shownAlbum, text);
}

void AlbumPreview::on_butAdd_clicked()
{
    if (!canEdit)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("albumAddMenu"));
    QAction *images = menu.addAction(tr("Obrázky"));
    connect(images, &QAction::triggered, this, &AlbumPreview::slot_addImg);
    QAction *video = menu.addAction(tr("Video"));
    connect(video, &QAction::triggered, this, &AlbumPreview::slot_addVideo);
    // Centred over the button.
    const QSize hint = menu.sizeHint();
    const QPoint corner = butAdd->mapToGlobal(QPoint(0, 0));
    // exec blocks until the menu closes, so a local menu is enough. A button 120 wide and a menu
    // 80 wide give an offset of 20; a larger menu gets a negative one.
    menu.exec(corner + QPoint((butAdd->width() - hint.width()) / 2, (butAdd->height() - hint.height()) / 2));
}

void AlbumPreview::slot_addImg()
{
    if (!openTitle || !canEdit)
        return;
    const QStringList files = prompts::getOpenFileNames(
        this, tr("Zvol obrázky"), prompts::imageFileDialogPath(),
        tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
    if (files.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(files.first()).absolutePath();
    // All files are checked before the first import; one oversized picture cancels the whole
    // choice.
    for (const QString &file : files) {
        if (isImageOversized(file))
            return;
    }
    for (const QString &file : files)
        addPictureFile(file);
}

bool AlbumPreview::addPictureFile(const QString &file)
{
    const QString rel = importImageToImages(file);
    if (rel.isEmpty())
        return false;
    const bool home = titlecontext::homeMode != 0;
    const QImage picture = readLimitedImage(resolveInside(titlecontext::docFolderPath(home), rel), maxPicturePixels());
    if (picture.isNull())
        return false;
    // The page remembered by reload may have been deleted since. The size is then taken from the
    // active page, but the item is inserted with page -1.
    if (openTitle->pageOrd(albumPage) < 0)
        albumPage = -1;
    FileItem row(-1, albumPage, QStringLiteral("image"), 0, 0, picture.width(), picture.height(), QString(), newItemLayer,
                 QStringLiteral("N"), QString(), QString(), QString(), 1, home, QString(), 0, false, false, 0, 0,
                 QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.home = home;
    const int pageForSize = albumPage >= 0 ? albumPage : openTitle->activePageId();
    QImage scaled;
    GraphicsFileProxyImageItem::makeLowResImage(rel, picture,
                                                openTitle->pageSize(pageForSize), home, row.src, row.highresImg,
                                                &scaled);
    // Only when a reduced copy came out does the item take that copy's size; otherwise it keeps
    // the full picture's.
    if (!scaled.isNull()) {
        row.width = scaled.width();
        row.height = scaled.height();
    }
    // Without selfEdit, a notification of the new member would make itemAlbumChanged reload the
    // list, and the entry appended below would then be a duplicate.
    selfEdit = true;
    const int id = openTitle->insertItem(row, albumPage);
    if (id > 0)
        openTitle->setItemAlbum(id, shownAlbum);
    selfEdit = false;
    if (id < 1)
        return false;
    auto *entry = new AlbumPreviewData(id, home, rel);
    entry->createdBy = sessionuser::login();
    list << entry;
    // The model needs the new rows before their height and label can be set. The entry is appended
    // at the end without sorting.
    albumModel->emitLayoutChanged();
    loadThumbnail(list.size() - 1);
    albumModel->updateLabel(list.size() - 1);
    return true;
}

void AlbumPreview::slot_addVideo()
{
    if (!openTitle || !canEdit)
        return;
    int result = QDialog::Rejected;
    int id = -1;
    {
        // The block destroys the picker before the title is changed, keeping only the result and
        // the chosen id.
        ShowMediaList picker(false, 2, shownAlbum, -1);
        picker.load(true, false, false);
        result = prompts::runDialog(&picker);
        id = picker.selectedItemId();
    }
    if (result != QDialog::Accepted || id < 1)
        return;
    selfEdit = true;
    openTitle->setItemAlbum(id, shownAlbum);
    selfEdit = false;
    // The row is read after the change and the entry is built from it; if it cannot be found, the
    // list stays as it is.
    const FileItem row = VarnelFile::getItem(id);
    if (row.id != id)
        return;
    auto *entry = new AlbumPreviewData(id, row.home, row.src, row.type);
    entry->name = row.name;
    entry->createdBy = row.createdBy;
    list << entry;
    albumModel->emitLayoutChanged();
    // No loadThumbnail call follows for a video, so its row height is set here directly.
    albumModel->updateRowHeight(list.size() - 1);
    albumModel->updateLabel(list.size() - 1);
}

} // namespace vq

#include "moc_AlbumPreview.cpp"
