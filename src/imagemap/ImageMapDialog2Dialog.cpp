/*
 * Lets the user pick what an image map region triggers and writes the choice back to the caller's
 * action list. Candidates come from the caller or from the active page, become rows, and feed the
 * table through the model and three pixmap delegates. Row i sits at table row 2*i, with a
 * separator at 2*i-1 for i above 0. The checked flag of a row is the real state: clicks change it,
 * updateChoiceButtons copies it to the buttons, and OK rebuilds the action list from it. A static
 * list of open dialogs lets itemChanged refresh previews from outside.
 */
#include "imagemap/ImageMapDialog2Dialog.h"
#include "app/Prompts.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "ui_ImageMapDialog2Dialog.h"

#include "imagemap/ImageMapDialog2Model.h"
#include "imagemap/ImageMapDialog2Row.h"
#include "imagemap/ImageMapDialog2SIDPixmap.h"
#include "items/AudioItem.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ImageItem.h"
#include "items/MathMLItem.h"
#include "items/SvgTextItem.h"
#include "items/VideoItem.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/ShowGroupDetail.h"
#include "player/ShowPixmapDetail.h"
#include "scene/FreeHandScene.h"
#include "templates/common/CenterWidget.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"
#include "util/ItemIcons.h"
#include "util/PathConfinement.h"
#include "util/TextFunctions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace vq {

// A dialog enters this list in its constructor and leaves it in its destructor, so itemChanged
// does not reach a destroyed one.
QList<ImageMapDialog2Dialog *> ImageMapDialog2Dialog::openDialogs;
// Written by the destructor and read at the first resize of the next dialog. It is kept in memory,
// so it lasts as long as the process.
QByteArray ImageMapDialog2Dialog::savedGeometry;

namespace {

// The target width of 1 with an expanding aspect ratio lets the height decide: a 64x64 icon at
// height 16 becomes 16x16. For a very narrow picture the width of 1 wins instead, and 10x1000 at
// height 32 becomes 1x100.
QPixmap actionTablePixmap(const QPixmap *icon, int height)
{
    // The caller may pass no icon at all; a null pixmap then leaves the cell without a picture.
    if (!icon || icon->isNull())
        return QPixmap();
    return icon->scaled(QSize(1, height), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

// The same scaling for previews, fixed to the row height that setupRow sets. A 200x100 picture
// becomes 64x32.
QPixmap actionTableScaled(const QPixmap &picture)
{
    if (picture.isNull())
        return QPixmap();
    return picture.scaled(QSize(1, 32), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

QPixmap transparentIcon()
{
    QPixmap icon(32, 32);
    // A new pixmap holds undefined pixels until it is filled.
    icon.fill(Qt::transparent);
    return icon;
}

// Splits an action list by its group code: 0 marks a page item, 1 an item group and 2 a sound.
// Order and duplicates are kept, and no match gives an empty list.
QList<int> actionTableIds(const QList<ImageMapAction> &actions, int group)
{
    QList<int> ids;
    for (const ImageMapAction &a : actions)
        if (a.group == group)
            ids.append(a.id);
    return ids;
}

// The result points into the given list, so it is valid only while that list stays alive and
// unchanged. An id that is not there gives null.
const FileItem *actionTableItem(const QList<FileItem> &items, int id)
{
    for (const FileItem &item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Backslashes are turned round only where the platform separates folders with a slash; elsewhere
// the path is returned unchanged. The replacement works on a copy because it edits in place.
QString actionTablePath(const QString &path)
{
    return QDir::separator() == QLatin1Char('/') ? QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')) : path;
}

} // namespace

// A non-empty candidateLists switches to choose mode, where the rows come from those lists and
// there is no insert menu. The action list belongs to the caller and must stay alive until the
// dialog is done, since OK writes through the pointer. The steps depend on each other: rows before
// the model, the model and delegates before setupRow, and row heights before scrolling to the
// choice.
ImageMapDialog2Dialog::ImageMapDialog2Dialog(QList<ImageMapAction> *actions_,
                                             const QList<QList<ImageMapAction>> &candidateLists, int cycleCount,
                                             bool offerIndependent, bool soundOnly, bool editorMode, int mapImageId,
                                             QWidget *parent)
    : QDialog(parent), ui(new Ui::ImageMapDialog2Dialog), help(QStringLiteral("pages/imgmap.html#selit")),
      actions(actions_), chooseMode(!candidateLists.isEmpty())
{
    ui->setupUi(this);
    const QPixmap none = transparentIcon();
    // The data string of an entry is compared with the kind of a row in slot_showHideRows. This
    // entry has none, which shows everything. Rows of kind "cut" have no entry of their own and so
    // appear only under this one.
    ui->cbType->addItem(QIcon(none), tr("Vše"));
    ui->cbType->addItem(QIcon(*iconImage()), tr("Obrázek"), QStringLiteral("image"));
    ui->cbType->addItem(QIcon(*iconAudio()), tr("Audio"), QStringLiteral("audio"));
    ui->cbType->addItem(QIcon(*iconVideo()), tr("Video"), QStringLiteral("video"));
    ui->cbType->addItem(QIcon(*iconAnim()), tr("Animace"), QStringLiteral("flash"));
    ui->cbType->addItem(QIcon(*iconText()), tr("Text"), QStringLiteral("text"));
    ui->cbType->addItem(QIcon(*iconNote()), tr("Poznámka"), QStringLiteral("note"));
    ui->cbType->addItem(QIcon(*iconScript()), tr("Skript"), QStringLiteral("script"));
    ui->cbType->addItem(QIcon(*iconJump()), tr("Skok"), QStringLiteral("jump"));
    ui->cbType->addItem(QIcon(*iconMath()), tr("Mat. výraz"), QStringLiteral("mathml"));
    ui->cbType->addItem(QIcon(none), tr("Skupina"), QStringLiteral("group"));
    ui->butOK->setFocus();
    openDialogs.append(this);

    // Without an open title the page is -1, the item list stays empty, and candidates that refer
    // to page items yield no rows.
    const int page = openTitle ? openTitle->activePageId() : -1;
    const QList<FileItem> items =
        page > 0 ? VarnelFile::readItems(-1, page, soundOnly ? QStringLiteral("audio") : QString()) : QList<FileItem>();
    QList<ImageMapDialog2Candidate> candidates;
    if (chooseMode) {
        // List comparison depends on order, so a candidate is checked only if it holds the same
        // actions as the current list in the same sequence.
        for (const QList<ImageMapAction> &list : candidateLists)
            candidates.append({list, actions && list == *actions});
    } else {
        candidatesFromPage(candidates, items, soundOnly, editorMode, mapImageId);
    }
    // This row goes in ahead of the candidates and stands for none of them.
    if (soundOnly)
        rows.append(new ImageMapDialog2Row);
    addRowsFromCandidates(candidates, items);
    // When no sound matches the current actions the leading row becomes the choice, so the list
    // does not open with nothing chosen.
    if (soundOnly && !rows.isEmpty() && std::none_of(rows.cbegin(), rows.cend(), [](const ImageMapDialog2Row *r) { return r->checked; }))
        rows.first()->checked = true;

    // The model gets the address of the member list, so it works on the rows themselves. Later
    // additions have to be bracketed by its reset calls, as insertedItem does.
    model = new ImageMapDialog2Model(&rows, this);
    ui->tableView->setModel(model);
    // The choice is shown by the buttons in column 0, so the view's own selection is switched off.
    ui->tableView->setSelectionMode(QAbstractItemView::NoSelection);
    // Separators are lower than a header section may be by default.
    ui->tableView->verticalHeader()->setMinimumSectionSize(1);
    // Records the starting widths before the scroll bar signal is connected, because fitColumns
    // compares against them.
    initColumnWidths();
    connect(ui->tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ImageMapDialog2Dialog::slot_vsbRangeChanged);
    // The view does not take ownership of delegates, so the destructor deletes these three.
    iconDelegate = new ImageMapDialog2SIDPixmap;
    previewDelegate = new ImageMapDialog2SIDPixmap;
    soundDelegate = new ImageMapDialog2SIDPixmap;
    ui->tableView->setItemDelegateForColumn(2, iconDelegate);
    ui->tableView->setItemDelegateForColumn(3, previewDelegate);
    ui->tableView->setItemDelegateForColumn(5, soundDelegate);
    // Must run upwards from 0: setupRow appends to the delegate lists only when the index equals
    // their current size.
    for (int i = 0; i < rows.size(); ++i)
        setupRow(i);
    updateChoiceButtons();
    // Several rows may be checked, and the first of them is the one brought into view.
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i)->checked) {
            ui->tableView->scrollTo(model->index(2 * i, 0), QAbstractItemView::EnsureVisible);
            break;
        }

    // Choose mode leaves insertMenu unset, and contextMenuEvent tests for that. The menu has no
    // parent, so the destructor frees it.
    if (!chooseMode) {
        insertMenu = new QMenu;
        if (!soundOnly)
            connect(insertMenu->addAction(QIcon(*iconImage()), tr("Vložit a vybrat obrázek")), &QAction::triggered, this,
                    &ImageMapDialog2Dialog::insImageItem);
        connect(insertMenu->addAction(QIcon(*iconAudio()), tr("Vložit a vybrat zvuk")), &QAction::triggered, this,
                &ImageMapDialog2Dialog::insAudioItem);
        if (!soundOnly) {
            connect(insertMenu->addAction(QIcon(*iconVideo()), tr("Vložit a vybrat video")), &QAction::triggered, this,
                    &ImageMapDialog2Dialog::insVideoItem);
            connect(insertMenu->addAction(QIcon(*iconMath()), tr("Vložit a vybrat matematický výraz")),
                    &QAction::triggered, this, &ImageMapDialog2Dialog::insMathMLItem);
        }
    }
    // Czech needs separate wordings for 1, for 2 to 4 and for 5 upwards. A count below 1 leaves
    // the label as the form defines it.
    if (cycleCount == 1)
        ui->label->setText(tr("Oblast sestává z 1 cyklu."));
    else if (cycleCount >= 2 && cycleCount <= 4)
        ui->label->setText(tr("Oblast sestává ze %1 cyklů.").arg(cycleCount));
    else if (cycleCount >= 5)
        ui->label->setText(tr("Oblast sestává z %1 cyklů.").arg(cycleCount));
    ui->cbMakeIndependent->setVisible(offerIndependent);
    // With sounds alone there is nothing to filter and no preview to show. fitColumns checks for
    // the hidden columns and gives their space to the caption.
    if (soundOnly) {
        ui->cbType->hide();
        ui->tableView->setColumnHidden(3, true);
        ui->tableView->setColumnHidden(5, true);
    } else {
        connect(ui->cbType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ImageMapDialog2Dialog::slot_showHideRows);
    }
    // Closing this way leaves the caller's action list untouched, because only the OK handler
    // writes to it.
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::close);
}

ImageMapDialog2Dialog::~ImageMapDialog2Dialog()
{
    // Taken here so that the geometry is remembered whichever way the dialog was closed.
    savedGeometry = saveGeometry();
    openDialogs.removeAll(this);
    // The view lets go of the model before the delegates and rows are deleted, so it cannot ask
    // for data that is already gone.
    ui->tableView->setModel(nullptr);
    delete iconDelegate;
    delete previewDelegate;
    delete soundDelegate;
    if (insertMenu) {
        // The action list is returned by value, so actions that remove themselves from the menu
        // while being deleted do not disturb the loop.
        qDeleteAll(insertMenu->actions());
        delete insertMenu;
    }
    qDeleteAll(rows);
    delete ui;
}

bool ImageMapDialog2Dialog::makeIndependent() const
{
    return ui->cbMakeIndependent->isChecked();
}

QTableView *ImageMapDialog2Dialog::table() const
{
    return ui->tableView;
}

// The row counts entries of the rows list, not table rows, so separators are left out. An index
// out of range gives a null pixmap.
QPixmap ImageMapDialog2Dialog::previewPixmap(int row) const
{
    return row >= 0 && row < previewDelegate->pixmaps.size() ? previewDelegate->pixmaps.at(row) : QPixmap();
}

QPixmap ImageMapDialog2Dialog::soundPixmap(int row) const
{
    return row >= 0 && row < soundDelegate->pixmaps.size() ? soundDelegate->pixmaps.at(row) : QPixmap();
}

// Tells whether a web item is text that has a picture of itself lying beneath it. Two things must
// hold: an image on a lower layer with exactly the same rectangle, and a readable, non-empty
// SVGTEXT file beside the web page. pictureId is written only when the result is true.
bool ImageMapDialog2Dialog::isPictureOfText(const FileItem &web, const QList<FileItem> &items, int *pictureId) const
{
    const FileItem *best = nullptr;
    for (const FileItem &item : items) {
        if (item.type != itemkind::image || item.left != web.left || item.top != web.top
            || item.width != web.width || item.height != web.height || item.layer >= web.layer)
            continue;
        // The topmost matching image wins, and the larger id decides a tie. For a web item on
        // layer 5 with images on layers 2, 4 (id 7) and 4 (id 9), the result is 9.
        if (!best || item.layer > best->layer || (item.layer == best->layer && item.id > best->id))
            best = &item;
    }
    if (!best)
        return false;
    QString relative = web.src;
    const bool home = NetUtils::isItemWebFileInHome(web.home, relative, web.getCreatedBy());
    const QString folder = titlecontext::docFolderPath(home);
    const QString page = resolveInside(folder, web.src);
    if (page.isEmpty())
        return false;
    // The file is looked up in the folder of the page itself, not in the document folder.
    const QString svgText = resolveInside(QFileInfo(page).absolutePath(), QStringLiteral("SVGTEXT"));
    if (svgText.isEmpty() || SvgTextItem::readSvgTextFile(svgText).isEmpty())
        return false;
    *pictureId = best->id;
    return true;
}

// Builds candidates in display order: single items as the page lists them, then groups by first
// appearance, then text pairs, and finally the current combination if the pairs do not explain it.
// Web items are not offered alone; they appear only as half of a text pair.
void ImageMapDialog2Dialog::candidatesFromPage(QList<ImageMapDialog2Candidate> &candidates,
                                               const QList<FileItem> &items, bool soundOnly, bool editorMode,
                                               int mapImageId)
{
    const QList<ImageMapAction> current = actions ? *actions : QList<ImageMapAction>();
    const QList<int> g0 = actionTableIds(current, 0);
    const QList<int> g1 = actionTableIds(current, 1);
    const QList<int> g2 = actionTableIds(current, 2);
    // Holds an id only if the region triggers exactly one item. With none or several it is -1, and
    // no single item gets checked.
    const int single = g0.size() == 1 ? g0.first() : -1;
    const bool hasSound = !g2.isEmpty();
    const int sound = hasSound ? g2.first() : 0;
    QList<int> groups;
    QList<QPair<int, int>> textPairs;
    for (const FileItem &item : items) {
        // Many items may share a group, which is offered once.
        if (item.groupId > 0 && !groups.contains(item.groupId))
            groups.append(item.groupId);
        if (item.type != itemkind::web) {
            ImageMapDialog2Candidate c;
            c.actions.append({item.id, 0});
            // The current sound stays with the item already chosen. With actions {7,0} and {9,2},
            // item 7 is offered with sound 9 and checked, while item 8 is offered as {8,0} without
            // sound.
            if (item.id == single) {
                if (hasSound)
                    c.actions.append({sound, 2});
                c.checked = true;
            }
            candidates.append(c);
            continue;
        }
        int picture = 0;
        // The web item whose id is mapImageId is passed over, so the region is not offered that
        // item as its own target.
        if (editorMode && item.id != mapImageId && isPictureOfText(item, items, &picture))
            textPairs.append({picture, item.id});
    }
    if (soundOnly)
        return;
    // A group counts as the current choice only when there are no item actions and exactly one
    // group action.
    const int gs = g0.isEmpty() && g1.size() == 1 ? g1.first() : -1;
    for (int g : groups)
        candidates.append({{{g, 1}}, g == gs});
    if (!editorMode)
        return;
    // Runs parallel to g0: entry i becomes true once some text pair accounts for item g0[i].
    QList<bool> covered;
    for (int i = 0; i < g0.size(); ++i)
        covered.append(false);
    for (const QPair<int, int> &pair : textPairs) {
        ImageMapDialog2Candidate c;
        c.actions = {{pair.first, 0}, {pair.second, 0}};
        const int a = g0.indexOf(pair.first);
        const int b = g0.indexOf(pair.second);
        // Both halves must be current actions; a pair of which only one is triggered is offered
        // unchecked.
        if (a >= 0 && b >= 0) {
            covered[a] = true;
            covered[b] = true;
            if (hasSound)
                c.actions.append({sound, 2});
            c.checked = true;
        }
        candidates.append(c);
    }
    // Items left over by the pairs would otherwise be lost from view, so the whole current list
    // becomes a further candidate. With g0 = 3, 4, 8 and the pair 3, 4, item 8 is uncovered and
    // the full list is added, checked beside the pair.
    if (g0.size() >= 2 && covered.contains(false))
        candidates.append({current, true});
}

// Translates a page item into a row that the caller owns. A row is drawn from its path where it
// has a picture and labelled by its caption otherwise. Types without a branch here, web among
// them, give null.
ImageMapDialog2Row *ImageMapDialog2Dialog::itemRow(const FileItem &item)
{
    const QString &type = item.type;
    auto *row = new ImageMapDialog2Row;
    row->id = item.id;
    row->home = item.home;
    row->owner = item.getCreatedBy();
    if (type == itemkind::image) {
        row->kind = type;
        row->path = actionTablePath(item.src);
        row->highResPath = item.highresImg;
    } else if (type == itemkind::audio || type.left(5) == QLatin1String("video")
               || type == itemkind::flash) {
        // Any type that begins with "video" is reduced to that one word, so the type filter and
        // the icon choice in setupRow match it.
        row->kind = type.left(5) == QLatin1String("video") ? QStringLiteral("video") : type;
        const QString fallback = row->kind == QLatin1String("audio")   ? tr("Zvuk")
                                 : row->kind == QLatin1String("video") ? tr("Video")
                                                                       : tr("Animace");
        row->caption = item.getName().isEmpty() ? fallback : item.getName();
        row->path = actionTablePath(item.src);
    } else if (type == itemkind::text || type == itemkind::note) {
        row->kind = type;
        // A stored preview image takes precedence over the words. setupRow relies on the path
        // being set or empty to tell the two forms apart.
        if (!item.prevImg.isEmpty())
            row->path = actionTablePath(item.prevImg);
        else
            row->caption = toPlainText(item.src);
    } else if (type == itemkind::script) {
        row->kind = type;
        // An item named "Start" is captioned "Start - " followed by the word for script; without a
        // name the word stands alone.
        row->caption = (item.getName().isEmpty() ? QString() : item.getName() + QStringLiteral(" - ")) + tr("Skript");
        row->path = actionTablePath(item.src);
    } else if (type == itemkind::jump) {
        row->kind = type;
        row->caption = (item.getName().isEmpty() ? QString() : item.getName() + QStringLiteral(" - ")) + jumpText(item.src);
    } else if (type == itemkind::mathml) {
        row->kind = type;
        row->path = actionTablePath(item.src);
        // The colours are kept because the formula is rendered again for the preview and for the
        // detail view.
        row->brushColor = item.brushColor;
        row->penColor = item.penColor;
    } else {
        delete row;
        return nullptr;
    }
    return row;
}

// Turns candidates into rows and appends them in the same order. Item actions take precedence, so
// a group is used only when there are none. A candidate holding just a sound, or a single item
// that is not in the item list, is skipped without a row.
void ImageMapDialog2Dialog::addRowsFromCandidates(const QList<ImageMapDialog2Candidate> &candidates,
                                                  const QList<FileItem> &items)
{
    for (const ImageMapDialog2Candidate &c : candidates) {
        const QList<int> g0 = actionTableIds(c.actions, 0);
        const QList<int> g1 = actionTableIds(c.actions, 1);
        const QList<int> g2 = actionTableIds(c.actions, 2);
        ImageMapDialog2Row *row = nullptr;
        if (g0.isEmpty()) {
            if (g1.isEmpty())
                continue;
            row = new ImageMapDialog2Row;
            row->kind = QStringLiteral("group");
            row->id = g1.first();
            // The members are stored with the row so that itemChanged can find the groups an item
            // belongs to.
            row->itemIds = VarnelFile::groupItemIds(g1.first());
        } else {
            const FileItem *sound = g2.isEmpty() ? nullptr : actionTableItem(items, g2.first());
            if (g0.size() == 1) {
                const FileItem *item = actionTableItem(items, g0.first());
                row = item ? itemRow(*item) : nullptr;
                if (!row)
                    continue;
            } else {
                row = new ImageMapDialog2Row;
                // Several items shown together have no single id, so such a row is identified by
                // itemIds.
                row->kind = QStringLiteral("cut");
                row->itemIds = g0;
            }
            // The sound is attached only if it was found in the item list and really is an audio
            // item; otherwise the row is shown without one.
            if (sound && sound->type == itemkind::audio) {
                row->soundId = sound->id;
                row->soundKind = sound->type;
                row->soundPath = sound->src;
            }
        }
        row->checked = c.checked;
        rows.append(row);
    }
}

// Describes a jump target as printed page numbers. With start page 1 and single pages, 5 gives
// page 5; with double pages, 3 gives n = 6 and so pages 5 and 6. A source that is not a number
// gets the general wording, and -1 means the previous page.
QString ImageMapDialog2Dialog::jumpText(const QString &src)
{
    bool ok = false;
    const int t = src.toInt(&ok);
    if (!ok)
        return tr("Skok");
    if (t == -1)
        return tr("Skok na předchozí stranu");
    const FileDocument document = openTitle ? openTitle->document() : FileDocument();
    const int s = document.startPage;
    if (!document.dblPg)
        return tr("Skok na stranu %1").arg(s - 1 + t);
    const int n = s - 1 + 2 * t;
    return tr("Skok na stranu %1, %2").arg(n - 1).arg(n);
}

// Draws the row's items into a temporary scene and copies that into a pixmap, either as a 32 pixel
// high preview or as a large picture for the detail view. Members of a "cut" row and of a group
// are loaded differently, as the flag passed to loadItems shows.
QPixmap ImageMapDialog2Dialog::itemsPicture(const ImageMapDialog2Row &row, bool large) const
{
    QGraphicsView view;
    FreeHandScene scene(&view);
    view.setScene(&scene);
    ShowGroupDetail::loadItems(row.itemIds, row.kind == QLatin1String("cut"), &view, &scene, nullptr, false);
    const QRectF bounds = scene.itemsBoundingRect();
    const double w = bounds.width();
    const double h = bounds.height();
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // sizes, before the divisions below.
    if (!(w > 0) || !(h > 0))
        return QPixmap();
    QSize size;
    if (large) {
        const double longer = qMax(w, h);
        // The longer side is brought into the range 2000 to 5000 and the other follows. 400x100
        // becomes 2000x500, and 6000x3000 becomes 5000x2500.
        const double target = longer < 2000 ? 2000 : (longer > 5000 ? 5000 : longer);
        const double f = target / longer;
        size = QSize(qMax(1, int(std::lround(w * f))), qMax(1, int(std::lround(h * f))));
    } else {
        size = QSize(qMax(1, int(std::ceil(w * 32 / h))), 32);
    }
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The small pixmap is rounded up to whole pixels, but the drawing keeps the exact width.
    // Bounds of 100x60 give a pixmap 54 wide and a target of 53.33, so the scale is not distorted.
    const QRectF target = large ? QRectF(QPointF(0, 0), QSizeF(size)) : QRectF(0, 0, w * 32 / h, 32);
    scene.render(&painter, target, bounds, Qt::KeepAspectRatio);
    return picture;
}

// Sets the heights and pictures of row i and can be called again to refresh it. For i = 3 the
// separator is table row 5 and the row itself is 6.
void ImageMapDialog2Dialog::setupRow(int i)
{
    if (i > 0)
        ui->tableView->setRowHeight(2 * i - 1, 10);
    ui->tableView->setRowHeight(2 * i, 32);
    const ImageMapDialog2Row &row = *rows.at(i);
    const QString &kind = row.kind;
    QPixmap icon;
    QPixmap preview;
    bool pending = false;
    signed char variant = 0;
    if (kind == QLatin1String("image") || (kind == QLatin1String("text") && !row.path.isEmpty())) {
        icon = actionTablePixmap(kind == QLatin1String("image") ? iconImage() : iconText(), 32);
        preview = actionTableScaled(QPixmap::fromImage(GraphicsFileProxyImageItem::imageById(
            1, 32, 0, row.id, row.home, row.path, row.highResPath, row.owner, pending, variant)));
    } else if (kind == QLatin1String("text")) {
        icon = actionTablePixmap(iconText(), 32);
    } else if (kind == QLatin1String("note")) {
        icon = actionTablePixmap(iconNote(), 32);
        if (!row.path.isEmpty())
            preview = actionTableScaled(GraphicsFilePixmapItem::pixmapById(pending, row.id, row.home, row.path, row.owner));
    } else if (kind == QLatin1String("audio")) {
        icon = actionTablePixmap(iconAudio(), 32);
    } else if (kind == QLatin1String("video")) {
        icon = actionTablePixmap(iconVideo(), 32);
    } else if (kind == QLatin1String("flash")) {
        icon = actionTablePixmap(iconAnim(), 32);
    } else if (kind == QLatin1String("script")) {
        icon = actionTablePixmap(iconScript(), 32);
    } else if (kind == QLatin1String("jump")) {
        icon = actionTablePixmap(iconJump(), 32);
    } else if (kind == QLatin1String("mathml")) {
        icon = actionTablePixmap(iconMath(), 32);
        preview = actionTableScaled(MathMLItem::renderFormula(row.id, row.path, row.brushColor, row.penColor, 200,
                                                              MainWindow::existing()));
    } else if (kind == QLatin1String("group") || kind == QLatin1String("cut")) {
        preview = itemsPicture(row, false);
    }
    // The picture is not available yet, so a checkerboard holds its place until itemChanged runs
    // this method again.
    if (preview.isNull() && pending)
        preview = checkerboardPixmap(48, 32);
    const QPixmap sound = row.soundKind == QLatin1String("audio") ? actionTablePixmap(iconAudio(), 16) : QPixmap();
    const QPixmap pictures[3] = {icon, preview, sound};
    ImageMapDialog2SIDPixmap *delegates[3] = {iconDelegate, previewDelegate, soundDelegate};
    // The three lists stay equally long, with one entry for each row even if its pixmap is null,
    // because they are looked up by row number.
    for (int k = 0; k < 3; ++k) {
        QList<QPixmap> &list = delegates[k]->pixmaps;
        if (i == list.size())
            list.append(pictures[k]);
        else if (i < list.size())
            list[i] = pictures[k];
    }
}

// Brings the buttons in line with the checked flags and creates those that are missing, so it also
// serves rows added later. It has to follow any change to the flags.
void ImageMapDialog2Dialog::updateChoiceButtons()
{
    for (int i = rows.size() - 1; i >= 0; --i) {
        const QModelIndex cell = model->index(2 * i, 0);
        auto *holder = qobject_cast<CenterWidget *>(ui->tableView->indexWidget(cell));
        if (!holder) {
            QAbstractButton *button = nullptr;
            // Combined rows may be chosen together while editing, hence check boxes; the rest
            // exclude one another and look like radio buttons.
            if (rows.at(i)->kind == QLatin1String("cut") && !chooseMode)
                button = new QCheckBox;
            else
                button = new QRadioButton;
            button->setAcceptDrops(false);
            button->setFocusPolicy(Qt::NoFocus);
            // The filter keeps mouse events from the button, so a click reaches the table and is
            // handled in on_tableView_clicked.
            button->installEventFilter(this);
            holder = new CenterWidget(button, false);
            ui->tableView->setIndexWidget(cell, holder);
        }
        if (auto *button = qobject_cast<QAbstractButton *>(holder->widget()))
            button->setChecked(rows.at(i)->checked);
    }
}

void ImageMapDialog2Dialog::uncheckAll()
{
    for (ImageMapDialog2Row *row : rows)
        row->checked = false;
}

// Sets the fixed columns and notes the width of all six. Since fitColumns stops when a width
// differs from the noted one, calling this again also turns automatic fitting back on.
void ImageMapDialog2Dialog::initColumnWidths()
{
    const int fixed[4][2] = {{0, 32}, {1, 48}, {2, 64}, {5, 32}};
    for (const auto &c : fixed) {
        ui->tableView->setColumnWidth(c[0], c[1]);
        widths[c[0]] = c[1];
    }
    widths[3] = ui->tableView->columnWidth(3);
    widths[4] = ui->tableView->columnWidth(4);
}

// Shares the free width between preview and caption. A view 800 wide with every column shown and
// no scroll bar leaves 800-32-48-64-32 = 624, so 312 for each of the two.
void ImageMapDialog2Dialog::fitColumns()
{
    QTableView *view = ui->tableView;
    // A visible column that differs from its noted width was resized by someone else, normally the
    // user dragging it, and the layout is then left alone.
    for (int c = 5; c >= 0; --c)
        if (!view->isColumnHidden(c) && view->columnWidth(c) != widths[c])
            return;
    int c = view->contentsRect().width() - widths[0] - widths[1] - widths[2];
    if (!view->isColumnHidden(5))
        c -= widths[5];
    if (view->verticalScrollBar()->maximum() != 0)
        c -= view->verticalScrollBar()->sizeHint().width();
    // In a very narrow view the remainder can be negative; at least 10 pixels are shared out.
    c = qMax(c, 10);
    if (view->isColumnHidden(3)) {
        view->setColumnWidth(4, c);
    } else {
        view->setColumnWidth(4, c / 2);
        // The preview takes the odd pixel, so the two parts add up to the full remainder.
        view->setColumnWidth(3, c - c / 2);
    }
    // Read back instead of assumed, since the header may enforce a minimum. Noting the requested
    // width would then look like a manual change at the next call.
    widths[3] = view->columnWidth(3);
    widths[4] = view->columnWidth(4);
}

void ImageMapDialog2Dialog::slot_vsbRangeChanged(int, int)
{
    fitColumns();
}

// Hides or shows a row together with the separator above it. The first row has no separator.
// Hidden rows keep their checked state and still count on OK.
void ImageMapDialog2Dialog::slot_showHideRows()
{
    const QString kind = ui->cbType->currentData(Qt::UserRole).toString();
    for (int i = 0; i < rows.size(); ++i) {
        const bool show = kind.isEmpty() || rows.at(i)->kind == kind;
        ui->tableView->setRowHidden(2 * i, !show);
        if (i > 0)
            ui->tableView->setRowHidden(2 * i - 1, !show);
    }
}

void ImageMapDialog2Dialog::on_tableView_clicked(const QModelIndex &index)
{
    // Odd table rows are separators and do not react.
    if (!index.isValid() || index.row() % 2 != 0)
        return;
    const int i = index.row() / 2;
    if (i < 0 || i >= rows.size())
        return;
    ImageMapDialog2Row &row = *rows[i];
    if (index.column() == 0) {
        if (row.kind == QLatin1String("cut") && !chooseMode) {
            int found = -1;
            // Looks for another checked row, which decides what this click may do. With none, the
            // row stays checked, so the last choice cannot be removed. If the other is also "cut",
            // this one is toggled freely. If it is of another kind it stands alone, so it gives
            // way to this row.
            for (int k = rows.size() - 1; k >= 0; --k)
                if (k != i && rows.at(k)->checked) {
                    found = k;
                    break;
                }
            if (found < 0)
                row.checked = true;
            else if (rows.at(found)->kind == QLatin1String("cut"))
                row.checked = !row.checked;
            else if (!row.checked) {
                rows[found]->checked = false;
                row.checked = true;
            }
        } else if (!row.checked) {
            uncheckAll();
            row.checked = true;
        }
        // Runs even when no flag changed, so that button and flag cannot drift apart.
        updateChoiceButtons();
        return;
    }
    if (index.column() != 3)
        return;
    QPixmap picture;
    bool pending = false;
    signed char variant = 0;
    // The largest int replaces the small limits that setupRow passes for the table preview.
    if ((row.kind == QLatin1String("image") || row.kind == QLatin1String("text")) && !row.path.isEmpty())
        picture = QPixmap::fromImage(GraphicsFileProxyImageItem::imageById(
            2147483647, 2147483647, 0, row.id, row.home, row.path, row.highResPath, row.owner, pending, variant));
    else if (row.kind == QLatin1String("note") && !row.path.isEmpty())
        picture = GraphicsFilePixmapItem::pixmapById(pending, row.id, row.home, row.path, row.owner);
    else if (row.kind == QLatin1String("mathml"))
        picture = MathMLItem::renderFormula(row.id, row.path, row.brushColor, row.penColor, 200,
                                            MainWindow::existing());
    else if (row.kind == QLatin1String("group") || row.kind == QLatin1String("cut"))
        picture = itemsPicture(row, true);
    // Kinds without a picture, such as audio or jump, end here and open no detail window.
    if (picture.isNull())
        return;
    ShowPixmapDetail detail(picture, {}, QTransform());
    detail.setWindowTitle(tr("Detail"));
    prompts::runDialog(&detail);
}

// Rebuilds the caller's list from the checked rows in table order. Without a list there is nothing
// to write and the dialog is just accepted.
void ImageMapDialog2Dialog::on_butOK_clicked()
{
    if (!actions) {
        accept();
        return;
    }
    actions->clear();
    for (const ImageMapDialog2Row *row : rows) {
        if (!row->checked)
            continue;
        if (row->kind == QLatin1String("cut")) {
            for (int id : row->itemIds)
                if (!actions->contains({id, 0}))
                    actions->append({id, 0});
        } else if (row->id >= 1) {
            actions->append({row->id, row->kind == QLatin1String("group") ? 1 : 0});
        } else {
            // A row that is neither combined nor has an id of at least 1 adds nothing, and its
            // sound is skipped too.
            continue;
        }
        if (row->soundId >= 1 && !actions->contains({row->soundId, 2}))
            actions->append({row->soundId, 2});
    }
    accept();
}

// Refreshes the preview in each open dialog that shows the item. Groups and combined rows are
// matched by their members, because the id of a group row is a group number that could equal an
// unrelated item id.
void ImageMapDialog2Dialog::itemChanged(int itemId)
{
    for (ImageMapDialog2Dialog *dialog : openDialogs) {
        for (int i = dialog->rows.size() - 1; i >= 0; --i) {
            const ImageMapDialog2Row &row = *dialog->rows.at(i);
            const bool combined = row.kind == QLatin1String("group") || row.kind == QLatin1String("cut");
            if (combined ? row.itemIds.contains(itemId) : row.id == itemId) {
                dialog->setupRow(i);
                dialog->model->cellChanged(2 * i, 3);
            }
        }
    }
}

// Adds a freshly inserted page item as the last row and makes it the sole choice. An id below 1, a
// missing title or an item without a row form leaves the table as it was.
void ImageMapDialog2Dialog::insertedItem(int id)
{
    if (id < 1 || !openTitle)
        return;
    // Hidden through the title's own checks: an item the current user may
    // not change is not offered either.
    openTitle->setItemHidden(id, false);
    const FileItem item = VarnelFile::getItem(id);
    // An item whose id differs from the one asked for counts as not found.
    ImageMapDialog2Row *row = item.id == id ? itemRow(item) : nullptr;
    if (!row)
        return;
    // The append has to stand between these two calls, so that the view drops its old picture of
    // the rows before it reads the longer list.
    model->beginRowsReset();
    rows.append(row);
    model->endRowsReset();
    // The current type filter applies to the new row as well, so it can be chosen and yet hidden.
    slot_showHideRows();
    // The new index equals the length of the delegate lists, which makes setupRow append its
    // pictures.
    setupRow(rows.size() - 1);
    ui->tableView->scrollToBottom();
    uncheckAll();
    row->checked = true;
    updateChoiceButtons();
}

void ImageMapDialog2Dialog::insImageItem()
{
    MainWindow *window = MainWindow::existing();
    // No main window or no returned item, as when nothing was inserted, leaves the rows unchanged.
    // The audio and video variants follow the same pattern.
    ImageItem *item = window ? window->insertImageFromDialog(this, 2) : nullptr;
    if (item)
        insertedItem(item->id);
}

void ImageMapDialog2Dialog::insAudioItem()
{
    MainWindow *window = MainWindow::existing();
    AudioItem *item = window ? window->insertAudioByDialog(this) : nullptr;
    if (item)
        insertedItem(item->id);
}

void ImageMapDialog2Dialog::insVideoItem()
{
    MainWindow *window = MainWindow::existing();
    VideoItem *item = window ? window->insertVideoByDialog(this) : nullptr;
    if (item)
        insertedItem(item->id);
}

void ImageMapDialog2Dialog::insMathMLItem()
{
    MainWindow *window = MainWindow::existing();
    if (!window || !openTitle)
        return;
    // The main window gives back no item: the new one is the formula that
    // was not on the page before.
    const int page = openTitle->activePageId();
    // The ids must be collected before the insertion, as they are the only means of telling the
    // new formula apart.
    QList<int> before;
    for (const FileItem &item : VarnelFile::readItems(-1, page, itemkind::mathml))
        before.append(item.id);
    window->insertMathMLItem();
    for (const FileItem &item : VarnelFile::readItems(-1, page, itemkind::mathml))
        if (!before.contains(item.id)) {
            // The first id not seen before is taken; if nothing was inserted the loop ends without
            // a change.
            insertedItem(item.id);
            return;
        }
}

// The help handler sees each event first and can consume it; the rest goes through normal dialog
// handling.
bool ImageMapDialog2Dialog::event(QEvent *e)
{
    if (help.helpEvent(e))
        return true;
    return QDialog::event(e);
}

bool ImageMapDialog2Dialog::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
        || e->type() == QEvent::MouseButtonDblClick) {
        // Returning true keeps the button from toggling itself, and ignoring the event lets Qt
        // pass it on to the parent widgets, where the table turns it into a click on the cell.
        e->ignore();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void ImageMapDialog2Dialog::resizeEvent(QResizeEvent *e)
{
    const int oldWidth = e->oldSize().width();
    QDialog::resizeEvent(e);
    if (firstResize) {
        // Cleared before the geometry is changed, because that change can trigger another resize
        // event and would otherwise come back into this branch.
        firstResize = false;
        // Without a remembered geometry, or with one that cannot be restored, the dialog is
        // stretched to the height of the screen.
        if (savedGeometry.isEmpty() || !restoreGeometry(savedGeometry))
            fillAvailableHeight();
    }
    // A new width discards manual column widths and starts fitting again. A change in height alone
    // keeps them, but the fitting below still runs.
    if (width() != oldWidth)
        initColumnWidths();
    fitColumns();
}

// Keeps the width, fills the available height and shifts the window sideways until its frame fits.
// With x 900, width 200, frame 5 left and right, 30 top and 5 bottom on a 1000x800 screen, the
// frame is 210 wide and moves to 790, giving x 795, y 30 and height 765.
QRect ImageMapDialog2Dialog::filledGeometry(const QRect &geometry, const QMargins &frame, const QRect &available)
{
    const int frameWidth = geometry.width() + frame.left() + frame.right();
    // QRect's right edge is inclusive, hence the 1. The maximum keeps the bounds in order when the
    // frame is wider than the screen, and the left edge then stays visible.
    const int rightmost = qMax(available.left(), available.right() + 1 - frameWidth);
    const int frameLeft = qBound(available.left(), geometry.left() - frame.left(), rightmost);
    return QRect(frameLeft + frame.left(), available.top() + frame.top(), geometry.width(),
                 qMax(1, available.height() - frame.top() - frame.bottom()));
}

void ImageMapDialog2Dialog::fillAvailableHeight()
{
    // Without a native window there is no screen to measure, and the geometry is left alone.
    QScreen *screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen || screen->availableGeometry().height() <= 0)
        return;
    // Before the window manager has framed the new window its frame reads
    // as bare; the frame it gives the parent is the frame this one gets.
    QMargins frame = windowHandle()->frameMargins();
    const QWidget *framed = parentWidget() ? parentWidget()->window() : nullptr;
    if (frame.isNull() && framed && framed->windowHandle())
        frame = framed->windowHandle()->frameMargins();
    // Placed over the middle of its parent for its first height, the grown
    // frame would reach below the screen with its buttons.
    setGeometry(filledGeometry(geometry(), frame, screen->availableGeometry()));
}

void ImageMapDialog2Dialog::contextMenuEvent(QContextMenuEvent *e)
{
    if (insertMenu)
        insertMenu->exec(e->globalPos());
    // Accepted even without a menu, so the request does not travel on to the parent widget.
    e->accept();
}

} // namespace vq

#include "moc_ImageMapDialog2Dialog.cpp"
