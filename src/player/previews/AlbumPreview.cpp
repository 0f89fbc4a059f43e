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
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPair>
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
    butDel = new QPushButton(tr("Smazat označené"), this);
    butDel->setObjectName(QStringLiteral("butDel"));
    butDel->setAutoDefault(false);
    butDel->setEnabled(false);
    layout->addWidget(butDel);
    connect(butDel, &QPushButton::clicked, this, &AlbumPreview::on_butDel_clicked);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    albumModel = new AlbumPreviewModel(&list, &selfEdit, view);
    albumModel->setParent(this);
    view->setModel(albumModel);
    connect(view, &QTableView::clicked, this, &AlbumPreview::slot_clicked);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AlbumPreview::slot_tableView_selectionChanged);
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
    updateEditable();
    view->clearSelection();
    butDel->setEnabled(false);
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

void AlbumPreview::itemRemoved(int itemId)
{
    for (const AlbumPreviewData *entry : qAsConst(list)) {
        if (entry->id == itemId) {
            reloadKeepScroll();
            return;
        }
    }
}

void AlbumPreview::itemSourceChanged(int itemId, bool home, const QString &src)
{
    for (AlbumPreviewData *entry : qAsConst(list)) {
        if (entry->id == itemId && (entry->src != src || entry->home != home)) {
            entry->src = src;
            entry->home = home;
            loadThumbnail(entry);
            albumModel->emitLayoutChanged();
        }
    }
}

void AlbumPreview::itemAlbumChanged(int itemId, int albumId)
{
    if (selfEdit || shownAlbum < 0)
        return;
    bool member = false;
    for (const AlbumPreviewData *entry : qAsConst(list))
        member = member || entry->id == itemId;
    if (member != (albumId == shownAlbum))
        reloadKeepScroll();
}

void AlbumPreview::updateEditable()
{
    canEdit = false;
    if (openTitle && shownAlbum >= 0) {
        // Asked without a message: the buttons only follow the answer.
        const bool quietBefore = openTitle->quiet;
        openTitle->quiet = true;
        canEdit = openTitle->checkAlbumOwner(shownAlbum);
        openTitle->quiet = quietBefore;
    }
    slot_tableView_selectionChanged();
}

QList<int> AlbumPreview::deletableSelection() const
{
    QList<int> positions;
    if (!canEdit || !view->selectionModel())
        return positions;
    const QString login = MainWindow::exists() ? MainWindow::instance()->currentUserLogin() : QString();
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        if (index.column() != 1 || index.row() % 3 != 1)
            continue;
        const int position = index.row() / 3;
        if (position >= list.size() || positions.contains(position))
            continue;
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
    on_butDel_clicked();
    return true;
}

namespace {

// The question's parts for j pictures and i other members (Czech plurals).
QString albumRemovalQuestion(int pictures, int others)
{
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
        pictures += list.at(position)->type == QLatin1String("image") ? 1 : 0;
    const int others = positions.size() - pictures;
    if (positions.isEmpty() || !openTitle || !MainWindow::exists())
        return;
    if (MainWindow::warning(this, tr("Výmaz"), albumRemovalQuestion(pictures, others),
                            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    QList<QPair<int, bool>> members;
    for (int position : positions)
        members << qMakePair(list.at(position)->id, list.at(position)->type == QLatin1String("image"));
    selfEdit = true;
    for (const auto &member : qAsConst(members)) {
        if (member.second)
            MainWindow::instance()->deleteItemById(member.first);
        else
            openTitle->clearItemAlbum(member.first);
    }
    selfEdit = false;
    reloadKeepScroll();
    butDel->setEnabled(false);
}

void AlbumPreview::slot_clicked(const QModelIndex &index)
{
    if (index.row() % 3 != 1 || index.row() / 3 >= list.size())
        return;
    SlideShowInstance::showAlbumEntry(list.at(index.row() / 3));
}

} // namespace vq

#include "moc_AlbumPreview.cpp"
