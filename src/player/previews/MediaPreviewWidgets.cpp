/*
 * Small pieces of the media list: a radio button that gives way in width, a table view with an
 * insertion menu, two progress dialogs and a delegate that paints one colour. In the view the
 * menu's path runs through chosenIds: a context menu request empties the list, chooseEntries lets
 * a listener fill it, and slot_insToPage turns the ids into a drop on the scene.
 */
#include "player/previews/MediaPreviewWidgets.h"

#include "player/previews/MediaPreviewModel.h"

#include "mainwindow/MainWindow.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/PageDrop.h"
#include "scene/VarnelScene.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QPainter>

namespace vq {

QSize SizeHintRadioButton::sizeHint() const
{
    // A width of 0 lets a layout make the button narrower than its text, while the height still
    // follows the style.
    return QSize(0, QRadioButton::sizeHint().height());
}

QSize SizeHintRadioButton::minimumSizeHint() const
{
    return QSize(0, QRadioButton::minimumSizeHint().height());
}

MediaPreviewTV::MediaPreviewTV(QWidget *parent)
    : QTableView(parent)
{
    menu = new QMenu(this);
    QAction *insert = menu->addAction(tr("Vložit do stránky"));
    connect(insert, &QAction::triggered, this, &MediaPreviewTV::slot_insToPage);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

bool MediaPreviewTV::event(QEvent *event)
{
    // Accepting the override keeps Escape from triggering a shortcut; when no caption edit was
    // cancelled the event takes its normal way.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *media = qobject_cast<MediaPreviewModel *>(model());
        if (media && media->cancelNameEditing()) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void MediaPreviewTV::contextMenuEvent(QContextMenuEvent *event)
{
    // Emptied first, so ids from an earlier menu cannot return. The signal has to be handled
    // directly, because the list is read right after it.
    chosenIds.clear();
    emit chooseEntries(indexAt(event->pos()));
    if (!chosenIds.isEmpty())
        menu->popup(event->globalPos());
}

void MediaPreviewTV::slot_insToPage()
{
    if (!MainWindow::exists() || chosenIds.isEmpty())
        return;
    MainWindow *window = MainWindow::instance();
    VarnelScene *scene = window->varnelScene();
    if (!scene)
        return;
    PageDrop drop;
    for (int id : qAsConst(chosenIds)) {
        DroppedObject object;
        object.kind = QLatin1Char('i');
        object.id = id;
        drop.objects << object;
    }
    // While a slide show covers the page the copies go to its middle,
    // otherwise to the middle of what the view shows.
    const QPointF point = SlideShowInstance::isOpen() ? scene->sceneRect().center() : window->viewCenterScenePos();
    scene->insertDrop(drop, point);
}

MediaPreviewPD::MediaPreviewPD(int count, const QString &firstSrc, QWidget *parent)
    : QProgressDialog(QString(), tr("Zastavit"), 0, count, parent, Qt::Tool)
{
    setWindowTitle(tr("Vytváření náhledů"));
    showFile(firstSrc);
}

void MediaPreviewPD::showFile(const QString &src)
{
    setLabelText(tr("Zobrazuje se %1").arg(src));
}

MediaPreviewPDChng::MediaPreviewPDChng(QObject *list, QWidget *parent)
    : QProgressDialog(tr("Probíhá změna nastavení"), QString(), 0, 1, parent, Qt::Tool)
    , list(list)
{
    setWindowTitle(tr("Média - Změna nastavení"));
    setCancelButton(nullptr);
    setMinimumDuration(0);
}

void MediaPreviewPDChng::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    // Queued, so showing finishes before slot runs, and slot in turn only queues the refresh.
    QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
}

void MediaPreviewPDChng::slot()
{
    if (list)
        QMetaObject::invokeMethod(list, "refresh", Qt::QueuedConnection, Q_ARG(bool, true));
}

StyledItemDelegateUnicolor::StyledItemDelegateUnicolor(const QColor &color, QObject *parent)
    : QStyledItemDelegate(parent)
    , color(color)
{
}

void StyledItemDelegateUnicolor::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &) const
{
    // The index is ignored: neither text nor selection is drawn, just the colour.
    painter->fillRect(option.rect, color);
}

} // namespace vq

#include "moc_MediaPreviewWidgets.cpp"
