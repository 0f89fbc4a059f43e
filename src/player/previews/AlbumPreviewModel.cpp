/*
 * Lays an album's members out as table rows and lets their captions be edited in place. The cells
 * carry no data of their own: the model sets the row heights and puts an editable label widget
 * under each picture. The entry list is shared with the creator of the model, which sorts it in
 * place. An edited label leads through slot_textChanged to renameEntry, which stores the name in
 * the open title, and then to sortEntries, which reorders the list and rewrites heights and
 * labels.
 */
#include "player/previews/AlbumPreviewModel.h"

#include "app/Prompts.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/EditableWidget.h"

#include "mainwindow/MainWindow.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/TextFunctions.h"

#include <QMultiMap>
#include <QTableView>
#include <QVariant>

#include <cmath>

namespace vq {

namespace {

const int albumLabelRowHeight = 39;
// A picture is shown with an area of about this many square pixels at most.
const double albumPictureArea = 50000.0;

} // namespace

// The list and the flag are kept as plain pointers and not owned, so both must outlive the model's
// use of them.
AlbumPreviewModel::AlbumPreviewModel(QList<AlbumPreviewData *> *entries, bool *selfEdit, QTableView *view)
    : entries(entries)
    , selfEdit(selfEdit)
    , view(view)
    , mainWindow(MainWindow::existing())
{
}

QModelIndex AlbumPreviewModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column, quintptr(0));
}

QModelIndex AlbumPreviewModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int AlbumPreviewModel::rowCount(const QModelIndex &) const
{
    // Entry k has its picture in row 3k + 1 and its label in row 3k + 2, both in column 1. Two
    // entries make 7 rows: pictures in 1 and 4, labels in 2 and 5, and rows 0, 3 and 6 around
    // them. An empty list still has one row.
    return 3 * (entries ? entries->size() : 0) + 1;
}

int AlbumPreviewModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant AlbumPreviewModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

int AlbumPreviewModel::pictureRowHeight(const AlbumPreviewData *entry, int w)
{
    const QPixmap *thumb = entry->thumbnail();
    // No thumbnail yet: a small placeholder height, never more than the column width.
    if (!thumb)
        return w < 22 ? w : 22;
    const int pw = thumb->width();
    const int ph = thumb->height();
    if (pw <= 0 || ph <= 0)
        return w < 7 ? w : 7;
    int shownWidth = pw;
    int shownHeight = ph;
    // Wide pictures shrink to the column less 2 pixels: 400 x 300 in a column of 202 becomes 200 x
    // 150, a row height of 152.
    if (pw > w - 2) {
        shownWidth = w - 2;
        shownHeight = qRound(double(w - 2) * ph / pw);
    }
    // The area limit keeps the aspect ratio, as the height is the root of area * ph / pw. A 400 x
    // 300 picture in a column of 500 exceeds it and gets 194 + 2 = 196.
    if (double(shownWidth) * shownHeight > albumPictureArea)
        return qRound(std::sqrt(albumPictureArea * ph / pw)) + 2;
    return shownHeight + 2;
}

void AlbumPreviewModel::updateRowHeight(int k)
{
    if (!view || !entries || k < 0 || k >= entries->size())
        return;
    view->setRowHeight(3 * k + 1, pictureRowHeight(entries->at(k), view->columnWidth(1)));
    view->setRowHeight(3 * k + 2, albumLabelRowHeight);
}

void AlbumPreviewModel::updateRowHeights()
{
    for (int k = entries ? entries->size() - 1 : -1; k >= 0; --k)
        updateRowHeight(k);
}

void AlbumPreviewModel::emitLayoutChanged()
{
    emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::NoLayoutChangeHint);
}

void AlbumPreviewModel::pictureChanged(int row)
{
    const QModelIndex cell = index(row, 1);
    emit dataChanged(cell, cell);
}

bool AlbumPreviewModel::indexKey(const AlbumPreviewData *entry, QString *key)
{
    // A jump has an index only if its whole name is the prefix, so "05#" gives the key "05". Other
    // members use the plain text before their first "#".
    if (entry->type == itemkind::jump) {
        if (!entry->name.endsWith(QLatin1Char('#')))
            return false;
        *key = entry->name.left(entry->name.size() - 1);
        return true;
    }
    const QString plain = toPlainText(entry->name);
    const int hash = plain.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return false;
    *key = plain.left(hash);
    return true;
}

void AlbumPreviewModel::sortEntries()
{
    if (!entries || entries->isEmpty())
        return;
    // Keys compare as text, so "10" sorts before "9". Members without an index follow the indexed
    // ones in their previous order.
    QMultiMap<QString, AlbumPreviewData *> indexed;
    QList<AlbumPreviewData *> plain;
    for (AlbumPreviewData *entry : qAsConst(*entries)) {
        QString key;
        // QMultiMap::insert puts a new value in front of the equal keys.
        if (indexKey(entry, &key))
            indexed.insert(key, entry);
        else
            plain.append(entry);
    }
    // This drops only the pointers; the entries themselves stay alive in the two containers above.
    entries->clear();
    for (auto it = indexed.cbegin(); it != indexed.cend(); ++it)
        entries->append(it.value());
    entries->append(plain);
    // Heights and labels belong to row positions, not to entries, so both must be written again
    // after a reorder.
    updateRowHeights();
    refreshLabels();
}

void AlbumPreviewModel::refreshLabels()
{
    if (!entries || entries->isEmpty())
        return;
    emit dataChanged(index(1, 1), index(3 * entries->size() - 1, 1));
    for (int k = entries->size() - 1; k >= 0; --k)
        updateLabel(k);
}

int AlbumPreviewModel::jumpTargetPageId(const AlbumPreviewData *entry)
{
    bool ok = false;
    const int ord = entry->src.toInt(&ok, 10);
    // A jump whose source is not a number has no target page, which callers see as -1.
    if (!ok || !openTitle)
        return -1;
    return openTitle->pageIdByOrd(ord);
}

QString AlbumPreviewModel::labelText(const AlbumPreviewData *entry)
{
    if (entry->type == itemkind::jump) {
        const int page = jumpTargetPageId(entry);
        return page >= 0 && openTitle ? openTitle->pageName(page) : QString();
    }
    return albumCaption(entry->name);
}

QString AlbumPreviewModel::editText(const AlbumPreviewData *entry)
{
    if (entry->type == itemkind::jump) {
        const int page = jumpTargetPageId(entry);
        const QString pageName = page >= 0 && openTitle ? openTitle->pageName(page) : QString();
        // A jump is edited as one text made of its own prefix and its page's name: "05#" and "Map"
        // give "05#Map". renameEntry splits it again.
        return (entry->name.endsWith(QLatin1Char('#')) ? entry->name : QString()) + pageName;
    }
    return entry->name;
}

EditableWidget *AlbumPreviewModel::labelWidget(int k) const
{
    return view ? qobject_cast<EditableWidget *>(view->indexWidget(index(3 * k + 2, 1))) : nullptr;
}

void AlbumPreviewModel::updateLabel(int k)
{
    if (!view || !entries || k < 0 || k >= entries->size())
        return;
    EditableWidget *widget = labelWidget(k);
    // A label is created once for its position and then reused. Its property "i" therefore stays
    // right when sorting moves another entry to position k.
    if (!widget) {
        widget = new EditableWidget;
        widget->setProperty("i", k);
        connect(widget, &EditableWidget::textChange, this, &AlbumPreviewModel::slot_textChanged);
        connect(widget, &EditableWidget::editingFinished, this, &AlbumPreviewModel::slot_editingFinished);
        view->setIndexWidget(index(3 * k + 2, 1), widget);
    }
    const AlbumPreviewData *entry = entries->at(k);
    widget->setText(labelText(entry));
    const QString login = mainWindow ? mainWindow->currentUserLogin() : QString();
    // A member with a recorded creator can be edited only under that login; one without a creator
    // is open to every user.
    if (!entry->createdBy.isEmpty() && entry->createdBy != login) {
        widget->setNotEditable();
        return;
    }
    widget->setEditText(editText(entry));
}

bool AlbumPreviewModel::renameEntry(AlbumPreviewData *entry, const QString &text)
{
    if (!openTitle)
        return false;
    const QString plain = toPlainText(text);
    const int hash = plain.indexOf(QLatin1Char('#'));
    QString name = text;
    if (entry->type == itemkind::jump) {
        // For a jump, "05#Map" stores "05#" as the item name and gives the target page the name
        // "Map". Without a "#" the item name becomes empty and the jump loses its index. The page
        // comes first, so a refused page name leaves the item unchanged.
        QString pageName = text;
        name.clear();
        if (hash >= 0) {
            name = plain.left(hash) + QLatin1Char('#');
            pageName = albumCaption(text);
        }
        const int page = jumpTargetPageId(entry);
        if (page != -1 && !openTitle->setPageName(page, pageName))
            return false;
    }
    // The entry takes the name only once the title stored it: a refused
    // rename leaves the stored name on show.
    if (!openTitle->setItemName(entry->id, name))
        return false;
    entry->name = name;
    return true;
}

void AlbumPreviewModel::slot_textChanged(const QString &text)
{
    bool ok = false;
    const int k = sender() ? sender()->property("i").toInt(&ok) : -1;
    if (!ok || !entries || k < 0 || k >= entries->size())
        return;
    const QString plain = toPlainText(text);
    const int hash = plain.indexOf(QLatin1Char('#'));
    // An index must be unique in the album, apart from the edited entry itself, which may keep its
    // own. A duplicate ends here, before anything is stored.
    if (hash >= 0) {
        const QString prefix = plain.left(hash);
        for (int other = entries->size() - 1; other >= 0; --other) {
            QString key;
            if (other != k && indexKey(entries->at(other), &key) && key == prefix) {
                prompts::warning(prompts::dialogParent(), tr("Nelze změnit"),
                                    tr("Chyba - duplicitní index."));
                return;
            }
        }
    }
    AlbumPreviewData *entry = entries->at(k);
    // The flag is up only while the title is written, so that its owner can tell this change from
    // one made elsewhere.
    if (selfEdit)
        *selfEdit = true;
    renameEntry(entry, text);
    if (selfEdit)
        *selfEdit = false;
    // Sorting also runs after a refused rename, which puts the stored name back on the label. The
    // entry pointer is kept because k may no longer be its position afterwards.
    sortEntries();
    const int a = entries->indexOf(entry);
    // The view follows an entry that moved: from position 0 to 2, the label in row 8 becomes
    // current.
    if (a >= 0 && a != k && view) {
        const QModelIndex cell = index(3 * a + 2, 1);
        view->scrollTo(cell);
        view->setCurrentIndex(cell);
    }
}

void AlbumPreviewModel::slot_editingFinished()
{
    bool ok = false;
    const int k = sender() ? sender()->property("i").toInt(&ok) : -1;
    if (ok && view)
        view->setCurrentIndex(index(3 * k + 2, 1));
}

bool AlbumPreviewModel::cancelEditing()
{
    bool cancelled = false;
    // Every label is visited, and those without a widget are skipped; the result tells whether any
    // edit was open.
    for (int k = entries ? entries->size() - 1 : -1; k >= 0; --k) {
        EditableWidget *widget = labelWidget(k);
        if (widget && widget->isEditing()) {
            widget->slot_cancelEditing();
            cancelled = true;
        }
    }
    return cancelled;
}

} // namespace vq

#include "moc_AlbumPreviewModel.cpp"
