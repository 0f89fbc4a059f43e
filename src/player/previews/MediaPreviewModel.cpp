#include "player/previews/MediaPreviewModel.h"

#include "player/previews/AlbumPreviewData.h"
#include "player/previews/EditableWidget.h"
#include "player/previews/MediaPreviewData.h"

#include "mainwindow/MainWindow.h"
#include "scene/PageDrop.h"
#include "titledb/VarnelFile.h"

#include <QAbstractItemView>
#include <QMimeData>
#include <QSet>
#include <QVariant>

namespace vq {

MediaPreviewModel::MediaPreviewModel(QList<MediaPreviewData *> *entries, QAbstractItemView *view)
    : entries(entries)
    , view(view)
    , mainWindow(MainWindow::existing())
{
}

QModelIndex MediaPreviewModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex MediaPreviewModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int MediaPreviewModel::rowCount(const QModelIndex &) const
{
    return 3 * (entries ? entries->size() : 0) + 1;
}

int MediaPreviewModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant MediaPreviewModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

Qt::ItemFlags MediaPreviewModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    if (index.column() == 1 && index.row() % 3 != 0)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList MediaPreviewModel::mimeTypes() const
{
    return {QLatin1String(pageObjectsMimeType)};
}

QMimeData *MediaPreviewModel::mimeData(const QModelIndexList &indexes) const
{
    QSet<int> chosen;
    for (const QModelIndex &index : indexes) {
        if (index.row() >= 0 && index.column() >= 0 && index.model())
            chosen.insert(index.row() / 3);
    }
    QString text;
    for (int i : qAsConst(chosen)) {
        if (!entries || i >= entries->size())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(';');
        text += QLatin1Char('i') + QString::number(entries->at(i)->id);
    }
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(pageObjectsMimeType), text.toLatin1());
    return mime;
}

EditableWidget *MediaPreviewModel::nameWidget(int i) const
{
    return view ? qobject_cast<EditableWidget *>(view->indexWidget(index(3 * i + 2, 1))) : nullptr;
}

void MediaPreviewModel::updateNameWidget(int i)
{
    if (!view || !entries || i < 0 || i >= entries->size())
        return;
    EditableWidget *widget = nameWidget(i);
    if (!widget) {
        widget = new EditableWidget;
        widget->setProperty("i", i);
        connect(widget, &EditableWidget::textChange, this, &MediaPreviewModel::slot_textChanged);
        connect(widget, &EditableWidget::editingFinished, this, &MediaPreviewModel::slot_editingFinished);
        view->setIndexWidget(index(3 * i + 2, 1), widget);
    }
    const MediaPreviewData *entry = entries->at(i);
    if (entry->name.isEmpty())
        widget->setText(tr("Bez popisku"));
    else
        widget->setText(entry->albumId < 1 ? entry->name : albumCaption(entry->name));
    const QString login = mainWindow ? mainWindow->currentUserLogin() : QString();
    if (!entry->createdBy.isEmpty() && entry->createdBy != login) {
        widget->setNotEditable();
        return;
    }
    const int hash = entry->name.indexOf(QLatin1Char('#'));
    widget->setEditText(entry->albumId > 0 && hash >= 0 ? entry->name.mid(hash + 1) : entry->name);
}

void MediaPreviewModel::slot_textChanged(const QString &text)
{
    bool ok = false;
    const int i = sender() ? sender()->property("i").toInt(&ok) : -1;
    if (!ok || !entries || i < 0 || i >= entries->size() || !openTitle)
        return;
    const MediaPreviewData *entry = entries->at(i);
    QString name = text;
    const int hash = entry->name.indexOf(QLatin1Char('#'));
    // The album numbering survives a new caption.
    if (entry->albumId > 0 && hash >= 0)
        name.prepend(entry->name.left(hash + 1));
    // The title reports the stored name back through the main window, and the
    // media list then shows it.
    openTitle->setItemName(entry->id, name);
}

void MediaPreviewModel::slot_editingFinished()
{
    bool ok = false;
    const int i = sender() ? sender()->property("i").toInt(&ok) : -1;
    if (ok && view)
        view->setCurrentIndex(index(3 * i + 2, 1));
}

bool MediaPreviewModel::cancelNameEditing()
{
    bool cancelled = false;
    for (int i = entries ? entries->size() - 1 : -1; i >= 0; --i) {
        EditableWidget *widget = nameWidget(i);
        if (widget && widget->isEditing()) {
            widget->slot_cancelEditing();
            cancelled = true;
        }
    }
    return cancelled;
}

} // namespace vq

#include "moc_MediaPreviewModel.cpp"
