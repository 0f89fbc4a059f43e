/*
 * Shows one item, or several targets paged one at a time, in a detail window. The constructors
 * fill entryList and then call setupWindow(), which builds the buttons, shows the current entry
 * and registers the window, or has it deleted when no entry came about. showEntry() creates an
 * entry's view and scene on its first showing and keeps them for later visits. Buttons, keys, undo
 * and the pencil overlay work on shownEntry. Size and place are settled later, at the first polish
 * and on showing, from the area the main window leaves free.
 */
#include "player/detail/ShowItemDetail.h"

#include "app/Prompts.h"
#include "editors/HtmlEdit.h"
#include "items/GraphicsFileItem.h"
#include "items/ImageItem.h"
#include "items/TimeLineItem.h"
#include "mainwindow/MainWindow.h"
#include "player/detail/GVOverrideCursor.h"
#include "player/detail/ShowItemDetailData.h"
#include "player/detail/ShowItemDetailEntry.h"
#include "player/detail/ShowItemDetailItems.h"
#include "player/detail/ShowItemDetailScene.h"
#include "player/detail/ShowItemDetailWVI.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "net/MirrorUtils.h"
#include "util/TextFunctions.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopWidget>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vq {

namespace {

const int pencilSide = 80;

QPushButton *detailButton(const QString &name, const QString &icon, const QString &tip)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setFlat(true);
    button->setFixedSize(30, 30);
    if (!icon.isEmpty()) {
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(24, 24));
    }
    button->setToolTip(tip);
    // Clicking a button leaves the keyboard focus where it was, so the window's keys go on
    // working.
    button->setFocusPolicy(Qt::NoFocus);
    button->setContextMenuPolicy(Qt::NoContextMenu);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then click
    // one.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ShowItemDetail::ShowItemDetail(GraphicsFileItem *item)
    : DetailDialog(nullptr, detailWindowFlags())
{
    // Valid data is handed to an entry; invalid data is freed here and leaves the list empty,
    // which setupWindow() handles.
    auto *data = new ShowItemDetailData(*static_cast<FileItem *>(item));
    if (data->valid)
        entryList << new ShowItemDetailEntry(data, nullptr, 0);
    else
        delete data;
    setupWindow();
    // The window covers the item where it lies on the screen.
    const QGraphicsItem *shown = item->graphicsItem();
    if (mainWindow && mainWindow->view() && shown && shown->scene()) {
        QGraphicsView *page = mainWindow->view();
        const QRect inView = page->mapFromScene(shown->sceneBoundingRect()).boundingRect();
        // Has to follow setupWindow(), which puts a far-off empty rectangle in this place.
        setObjectScreenRect(QRect(page->viewport()->mapToGlobal(inView.topLeft()), inView.size()));
    }
}

ShowItemDetail::ShowItemDetail(const QString &type, int id, const QString &src, const QString &highresImg,
                               const QString &createdBy, const QString &prevImg, int albumId, const QString &name,
                               const QString &brushColor, const QString &penColor, bool home)
    : DetailDialog(nullptr, detailWindowFlags())
{
    auto *data = new ShowItemDetailData(type, id, src, highresImg, createdBy, prevImg, albumId, name, brushColor,
                                        penColor, home);
    if (data->valid)
        entryList << new ShowItemDetailEntry(data, nullptr, 0);
    else
        delete data;
    setupWindow();
}

ShowItemDetail::ShowItemDetail(const QList<QList<ActionRef>> &targets, int currentList)
    : DetailDialog(nullptr, detailWindowFlags())
{
    for (int i = 0; i < targets.size(); ++i) {
        QList<int> ids;
        int audio = 0;
        // Group 0 gives the items, without duplicates, and the first positive id of group 2 the
        // sound. The refs (0, 7), (0, 3), (0, 7), (2, 12) end as items 3 and 7 with audio 12.
        for (const ActionRef &ref : targets.at(i)) {
            if (ref.group == 0 && !ids.contains(ref.id))
                ids << ref.id;
            else if (ref.group == 2 && audio <= 0)
                audio = ref.id;
        }
        // Sorted, so the order of the refs in a target makes no difference to the entry.
        std::sort(ids.begin(), ids.end());
        ShowItemDetailEntry *entry = nullptr;
        if (ids.size() == 1) {
            auto *data = new ShowItemDetailData(VarnelFile::getItem(ids.first()));
            if (data->valid)
                entry = new ShowItemDetailEntry(data, nullptr, audio);
            else
                delete data;
        } else if (ids.size() > 1) {
            entry = new ShowItemDetailEntry(nullptr, new ShowItemDetailItems(ids), audio);
        }
        // A target without items, or whose single item is invalid, gets no entry, so positions in
        // entryList can be lower than those in targets.
        if (!entry)
            continue;
        entry->targets = targets.at(i);
        // Taken before the append, this is the index the entry is about to get. With target 0
        // dropped and currentList 2, target 1 lands at 0 and target 2 at 1, so current becomes 1.
        if (i == currentList)
            current = entryList.size();
        entryList << entry;
    }
    setupWindow();
}

ShowItemDetail::~ShowItemDetail()
{
    // A prepared view that is the shown entry's scene item goes with that entry's scene and must
    // not be deleted here as well.
    if (preparedWebView && (!shownEntry || !shownEntry->data || shownEntry->data->sceneItem != preparedWebView))
        delete preparedWebView;
    // Needs a main window that still exists. It stops sending undo here, stores the geometry under
    // the shown entry's ids, where the Polish case of event() looks it up, and gets back the tool
    // that showEvent() replaced.
    if (MainWindow::exists() && mainWindow) {
        if (mainWindow->lastActiveDetailWindow.data() == this) {
            mainWindow->lastActiveDetailWindow = nullptr;
            mainWindow->refreshUndoActions();
        }
        if (shownEntry)
            mainWindow->rememberDetailGeometry(shownEntry->itemIds(), saveGeometry());
        mainWindow->detailWindowClosed(this);
        if (savedTool != -1 && mainWindow->graphicsToolBarObj)
            mainWindow->graphicsToolBarObj->selectTool(savedTool);
    }
    // The entries' scenes take their items with them, the overlay too.
    hidePencil();
    for (ShowItemDetailEntry *entry : qAsConst(entryList)) {
        // Taking the views down can still make their scroll bars signal, which must not reach the
        // slots of a window being destroyed.
        if (entry->view) {
            entry->view->horizontalScrollBar()->disconnect(this);
            entry->view->verticalScrollBar()->disconnect(this);
        }
    }
    // Cleared first, so that currentView() gives null instead of an entry that is being deleted.
    shownEntry = nullptr;
    qDeleteAll(entryList);
}

bool ShowItemDetail::hasDetail(const QString &type)
{
    static const char *const withDetail[] = {"note", "text", "image", "timeline", "mathml", "web"};
    for (const char *name : withDetail)
        if (type == QLatin1String(name))
            return true;
    return false;
}

QList<QList<ActionRef>> ShowItemDetail::entryTargets() const
{
    QList<QList<ActionRef>> lists;
    for (const ShowItemDetailEntry *entry : entryList)
        lists << entry->targets;
    return lists;
}

QPushButton *ShowItemDetail::button(const char *name) const
{
    // Null for a name that buildUi() did not insert; the callers here use the result unchecked, so
    // the names must match.
    return buttons.value(QLatin1String(name));
}

void ShowItemDetail::buildUi()
{
    setObjectName(QStringLiteral("ShowItemDetail"));
    resize(400, 300);
    setWindowTitle(tr("Detail položky"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Takes the entries' views. showEntry() hides the old view before adding the new one, so only
    // the shown view uses space.
    mainLayout = new QHBoxLayout;
    mainLayout->setSpacing(0);
    verticalLayout->addLayout(mainLayout);
    horizontalLayout = new QHBoxLayout;
    verticalLayout->addLayout(horizontalLayout);
    const struct {
        const char *name;
        const char *icon;
        QString tip;
    } row[] = {
        {"butZoomOut", ":/panel/resources/images/zoom_out.png", tr("Oddálit")},
        {"butZoomIn", ":/panel/resources/images/zoom_in.png", tr("Přiblížit")},
        {"butHand", ":/graphicstoolbox/resources/images/hand.png", QString()},
        {"butAudio", ":/general/resources/images/audio.png", QString()},
        {nullptr, nullptr, QString()},
        {"butEditPencil", ":/graphicstoolbox/resources/images/freehand.png", QString()},
    };
    for (const auto &entry : row) {
        // A row without a name stands for a fixed gap between the buttons.
        if (!entry.name) {
            horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
            continue;
        }
        QPushButton *b = detailButton(QLatin1String(entry.name), QLatin1String(entry.icon), entry.tip);
        buttons.insert(QLatin1String(entry.name), b);
        horizontalLayout->addWidget(b);
    }
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *edit = new QPushButton(tr("Upravit"));
    edit->setObjectName(QStringLiteral("butEdit"));
    edit->setMinimumHeight(30);
    edit->setAutoDefault(false);
    buttons.insert(QStringLiteral("butEdit"), edit);
    horizontalLayout->addWidget(edit);
    const struct {
        const char *name;
        const char *icon;
        QString tip;
    } paging[] = {
        {"butPrev", ":/panel/resources/images/pg_down.png", tr("Předchozí")},
        {"butNext", ":/panel/resources/images/pg_up.png", tr("Následující")},
    };
    for (const auto &entry : paging) {
        QPushButton *b = detailButton(QLatin1String(entry.name), QLatin1String(entry.icon), entry.tip);
        buttons.insert(QLatin1String(entry.name), b);
        horizontalLayout->addWidget(b);
    }
    if (prompts::isTouchInterface()) {
        for (const char *name : {"butZoomOut", "butZoomIn", "butHand", "butPrev", "butNext"}) {
            button(name)->setFixedSize(48, 48);
            button(name)->setIconSize(QSize(40, 40));
        }
    }
    // Ties slots such as on_butPrev_clicked() to the child with the matching object name. It has
    // to run after the buttons are named and in the layout, and renaming a button or its slot cuts
    // the link. The zoom buttons have no such slots here and are connected in setupWindow().
    QMetaObject::connectSlotsByName(this);
}

void ShowItemDetail::setupWindow()
{
    // Closing destroys the window, so the destructor is where geometry and tool are handed back.
    setAttribute(Qt::WA_DeleteOnClose);
    mainWindow = MainWindow::existing();
    buildUi();
    // Kept apart, so updateTitle() adds each entry's name to the plain title and not to the
    // previous one.
    baseTitle = windowTitle();
    connect(button("butZoomOut"), &QPushButton::clicked, this, &DetailDialog::zoomOut);
    connect(button("butZoomIn"), &QPushButton::clicked, this, &DetailDialog::zoomIn);
    // No object to cover until a caller names one.
    setObjectScreenRect(QRect(-1000000000, -1000000000, 0, 0));
    const QDesktopWidget *desktop = QApplication::desktop();
    screenArea = (mainWindow && mainWindow->view()) ? desktop->availableGeometry(mainWindow->view())
                                                    : desktop->availableGeometry(this);
    // The constructor is still running, so the deletion is put off to the event loop. Until then
    // shownEntry stays unset, which is why the other methods test it.
    if (entryList.isEmpty()) {
        contentAspect = 1.0;
        deleteLater();
        return;
    }
    // Brings the index into the list; 5 with three entries becomes 2.
    current = qBound(0, current, entryList.size() - 1);
    pencilPixmap = QPixmap(QStringLiteral(":/graphicstoolbox/resources/images/freehand.png"))
                       .scaled(pencilSide, pencilSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    showEntry();
    // A single entry gives its own proportions. Several share one window, so the screen's are
    // used: 1920 by 1040 gives about 1.85. The qMax() guards against dividing by a height of zero.
    contentAspect = entryList.size() == 1 ? entryList.first()->aspectRatio()
                                          : double(screenArea.width()) / qMax(1, screenArea.height());
    // The joined keys describe the whole content and are complete before the window is registered.
    QStringList keys;
    for (const ShowItemDetailEntry *entry : qAsConst(entryList))
        keys << entry->key();
    contentKeyText = keys.join(QLatin1Char('#'));
    if (mainWindow)
        mainWindow->registerItemDetailWindow(this);
    // The size hint: the picture, the text view, or the items' bounds.
    ShowItemDetailEntry *entry = shownEntry;
    if (entry->data && entry->data->kind != 't') {
        setHintSize(entry->data->pixmap.size());
    } else if (entry->data) {
        preparedWebView = createWebView();
        setHintSize(preparedWebView->size().toSize());
    } else if (entry->scene) {
        // Bounds under one pixel either way leave the base class's default hint in place.
        const QRectF bounds = entry->scene->itemsBoundingRect();
        if (bounds.width() >= 1 && bounds.height() >= 1)
            setHintSize(bounds.size().toSize());
    }
    button("butPrev")->setVisible(entryList.size() > 1);
    button("butNext")->setVisible(entryList.size() > 1);
}

QGraphicsView *ShowItemDetail::currentView() const
{
    return shownEntry ? shownEntry->view : nullptr;
}

void ShowItemDetail::showEntry()
{
    // The overlay lies in the scene of the entry about to be left, so it goes before the switch.
    hidePencil();
    if (current >= 0 && current < entryList.size() && entryList.at(current) != shownEntry) {
        if (shownEntry) {
            // The base class has one zoom for the window; each entry keeps its own here and gets
            // it back through setZoom() below.
            shownEntry->zoom = zoom();
            shownEntry->view->hide();
        }
        shownEntry = entryList.at(current);
        ShowItemDetailEntry *entry = shownEntry;
        if (!entry->view) {
            auto *view = new GVOverrideCursor;
            if (entry->items) {
                // Only the bars' display is switched off. Their ranges still tell whether butHand
                // has anything to drag.
                view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            }
            if (entry->data && entry->data->kind == 't')
                view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
            view->setCacheMode(QGraphicsView::CacheBackground);
            view->setRenderHints(QPainter::RenderHints());
            view->setMouseTracking(true);
            entry->view = view;
            addPinchView(view);
            entry->scene = new ShowItemDetailScene(this, view);
            view->setScene(entry->scene);
            for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
                // Scrolling moves the pencil back into its corner; a changed range switches
                // butHand on or off.
                connect(bar, &QScrollBar::valueChanged, this, &ShowItemDetail::slot_scrollValueChanged);
                connect(bar, &QScrollBar::rangeChanged, this, &ShowItemDetail::slot_scrollRangeChanged);
            }
        }
        setZoom(entry->zoom, false);
        mainLayout->addWidget(entry->view);
        entry->view->show();
        // The items are loaded on the first showing only; a later visit finds them in the scene.
        if (entry->items && !entry->items->loaded)
            entry->items->loadInto(entry->scene);
        updateTitle();
    }
    // Also done when the entry stays the same, because the state of its neighbours may have
    // changed.
    updateNavigation();
    slot_scrollRangeChanged();
}

void ShowItemDetail::updateTitle()
{
    QString title = baseTitle;
    if (shownEntry && shownEntry->data) {
        // The name may hold markup, which a window title would show literally. Entries of several
        // items have no data and keep the plain title.
        const QString name = toPlainText(shownEntry->data->displayName());
        if (!name.isEmpty())
            title += QLatin1Char(' ') + name;
    }
    setWindowTitle(title);
}

int ShowItemDetail::usableEntry(int from, int step) const
{
    // Walks from `from` in the direction of step, past entries whose item was removed. With four
    // entries, the third removed and the second shown, a search from index 2 upwards gives 3. A
    // start outside the list gives -1 at once. Entries without data always qualify.
    for (int i = from; i >= 0 && i < entryList.size(); i += step) {
        const ShowItemDetailEntry *entry = entryList.at(i);
        if (!entry->data || entry->data->removedCount == 0)
            return i;
    }
    return -1;
}

void ShowItemDetail::updateNavigation()
{
    button("butPrev")->setEnabled(usableEntry(current - 1, -1) >= 0);
    button("butNext")->setEnabled(usableEntry(current + 1, 1) >= 0);
    button("butEditPencil")->setVisible(pencilAvailable());
}

void ShowItemDetail::on_butPrev_clicked()
{
    // Looked up anew, since event() also queues this slot by name and the entries may have changed
    // by the time it runs.
    const int index = usableEntry(current - 1, -1);
    if (index < 0)
        return;
    current = index;
    switchEntry();
}

void ShowItemDetail::on_butNext_clicked()
{
    const int index = usableEntry(current + 1, 1);
    if (index < 0)
        return;
    current = index;
    switchEntry();
}

// --- the edit pencil

bool ShowItemDetail::pencilAvailable() const
{
    // The pencil is offered for a single picture or timeline that is valid and not removed. An
    // empty createdBy counts as the user's own; another user's login rules it out. Entries of
    // several items have no data and drop out here.
    if (!shownEntry || !shownEntry->data || !mainWindow)
        return false;
    const ShowItemDetailData *data = shownEntry->data;
    if (data->removedCount != 0 || !data->valid)
        return false;
    if (!data->createdBy.isEmpty() && data->createdBy != mainWindow->currentUserLogin())
        return false;
    return data->type == itemkind::image || data->type == itemkind::timeline;
}

QPoint ShowItemDetail::pencilViewCorner() const
{
    QGraphicsView *view = currentView();
    // A viewport 600 wide with an 80 wide pixmap gives x = 520; one narrower than the pixmap gives
    // 0, so the left edge stays visible.
    int x = view->viewport()->width() - pencilPixmap.width();
    return QPoint(qMax(0, x), 0);
}

void ShowItemDetail::showPencil()
{
    if (!pencilAvailable() || !shownEntry->scene)
        return;
    // An item left in another entry's scene is replaced, not moved.
    if (!pencilItem || pencilItem->scene() != shownEntry->scene) {
        hidePencil();
        pencilItem = new QGraphicsPixmapItem(pencilPixmap);
        // Keeps its size in pixels at every zoom, so isOverPencil() can compare view coordinates
        // with the pixmap's size.
        pencilItem->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        pencilItem->setZValue(1);
        shownEntry->scene->addItem(pencilItem);
    }
    // Called directly to place the new item, without waiting for a scroll.
    slot_scrollValueChanged();
}

void ShowItemDetail::hidePencil()
{
    pencilTimerPending = false;
    // Deleting a graphics item also takes it out of its scene, and deleting null does nothing, so
    // this may be called at any time.
    delete pencilItem;
    pencilItem = nullptr;
}

bool ShowItemDetail::isOverPencil(const QPoint &viewPoint) const
{
    if (!currentView())
        return false;
    return viewPoint.y() < pencilPixmap.height() && viewPoint.x() >= pencilViewCorner().x();
}

bool ShowItemDetail::pencilPressed(const QPointF &scenePos)
{
    if (!pencilItem || !currentView() || !isOverPencil(currentView()->mapFromScene(scenePos)))
        return false;
    // Queued, because the scene is still handling the press and the slot hides and finishes this
    // window.
    QMetaObject::invokeMethod(this, "on_butEditPencil_clicked", Qt::QueuedConnection);
    return true;
}

void ShowItemDetail::sceneLeft()
{
    // While the timer is pending, timerSlot() decides whether the pencil goes.
    if (!pencilTimerPending)
        hidePencil();
}

void ShowItemDetail::sceneHover(const QPointF &scenePos)
{
    if (pencilTimerPending || !currentView())
        return;
    if (isOverPencil(currentView()->mapFromScene(scenePos)))
        showPencil();
    else
        hidePencil();
}

void ShowItemDetail::slot_scrollValueChanged()
{
    // The item's position is in scene coordinates, so the fixed viewport corner has to be mapped
    // again after each scroll.
    QGraphicsView *view = currentView();
    if (!pencilItem || !view)
        return;
    // The viewport's width already leaves out a shown vertical scroll bar.
    pencilItem->setPos(view->mapToScene(pencilViewCorner()));
}

void ShowItemDetail::timerSlot()
{
    // When the waiting time is over, the pencil stays only if the mouse is over it, no hand drag
    // runs and none of the tools 3, 9 and 10 is selected. hidePencil() clears the pending flag, so
    // a late call ends here.
    if (!pencilTimerPending || !pencilItem || !shownEntry)
        return;
    pencilTimerPending = false;
    const int tool = mainWindow && mainWindow->graphicsToolBarObj ? mainWindow->graphicsToolBarObj->tool() : 0;
    const bool drawing = tool == 3 || tool == 9 || tool == 10;
    QGraphicsView *view = currentView();
    // The cursor is asked directly, as the last hover position may be out of date.
    const bool over = view && isOverPencil(view->viewport()->mapFromGlobal(QCursor::pos()));
    if (shownEntry->scene && !shownEntry->scene->isHandDragging() && !drawing && over)
        return;
    hidePencil();
}

// --- tools, hand, audio and editing

void ShowItemDetail::undoFreeHand()
{
    if (shownEntry && shownEntry->scene)
        shownEntry->scene->undoFreeHand();
}

void ShowItemDetail::toolSelected(int tool)
{
    if (tool == 3 || tool == 9 || tool == 10)
        hidePencil();
    // Hidden entries are told too, so paging to one of them finds its scene with the current tool.
    // Entries not shown yet have no scene.
    for (ShowItemDetailEntry *entry : qAsConst(entryList))
        if (entry->scene)
            entry->scene->toolChanged(tool, QString(), 0);
}

void ShowItemDetail::slot_scrollRangeChanged()
{
    QGraphicsView *view = currentView();
    // A maximum of 0 on both bars means the content fits the view and there is nothing to drag.
    button("butHand")->setEnabled(view && (view->horizontalScrollBar()->maximum() != 0
                                           || view->verticalScrollBar()->maximum() != 0));
}

void ShowItemDetail::on_butHand_clicked()
{
    QGraphicsView *view = currentView();
    // Tested again because the space key calls this slot whatever the button's state.
    if (view && (view->horizontalScrollBar()->maximum() != 0 || view->verticalScrollBar()->maximum() != 0))
        shownEntry->scene->startHandDrag();
}

void ShowItemDetail::on_butAudio_clicked()
{
    if (!shownEntry || shownEntry->audioItemId <= 0)
        return;
    // The audio id is only a reference from the target, so the row is read at the click and
    // ignored unless it is of the audio type.
    const FileItem row = VarnelFile::getItem(shownEntry->audioItemId);
    if (row.type != itemkind::audio)
        return;
    MirrorUtils::playAudio(shownEntry->audioPlayer, row.home, row.src, row.createdBy, true, -1);
}

void ShowItemDetail::on_butEdit_clicked()
{
    if (!shownEntry || !shownEntry->data || shownEntry->data->kind != 't' || shownEntry->data->id < 1)
        return;
    // The editor starts from the stored row, not from the copy the window shows, which may be
    // older.
    const FileItem row = VarnelFile::getItem(shownEntry->data->id);
    if (row.id < 1 || !openTitle)
        return;
    // A text too long to read would open empty and be stored so.
    if (row.srcUnread) {
        prompts::warning(this, UnreadItemText::title(), UnreadItemText::refusal(row.id));
        return;
    }
    // The changed text comes back through the main window's notifications.
    HtmlEdit editor(row.src, HtmlEdit::isPlainText(row.src), this);
    // Cancelling, or accepting without a change, writes nothing.
    if (prompts::runDialog(&editor) != QDialog::Accepted || editor.isUnchanged())
        return;
    QString text = editor.html();
    openTitle->setItemSrc(row.id, row.home, text);
}

void ShowItemDetail::on_butEditPencil_clicked()
{
    if (!pencilAvailable())
        return;
    // A copy, because the editing below must not depend on the entry staying as it is.
    const ShowItemDetailData data = *shownEntry->data;
    // The window is kept on top and would otherwise cover the editor.
    hide();
    if (data.type == itemkind::image)
        ImageItem::editImage(data.id, data.createdBy, data.type, data.src, data.highresImg, data.prevImg, data.home,
                             true, true);
    else
        TimeLineItem::editPictureById(data.id, data.createdBy, data.type, data.src, data.highresImg, data.prevImg,
                                      data.home);
    accept();
}

// --- keys and events

void ShowItemDetail::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        if (shownEntry && shownEntry->scene) {
            const QString text = shownEntry->scene->collectSvgText();
            // Without any text the clipboard keeps what it holds.
            if (!text.isEmpty())
                QApplication::clipboard()->setText(text);
        }
    } else if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier) {
        undoFreeHand();
    } else if (event->key() == Qt::Key_Space) {
        on_butHand_clicked();
    }
    // Reached from all branches, so the dialog's own keys, such as Escape, keep working.
    DetailDialog::keyPressEvent(event);
}

bool ShowItemDetail::event(QEvent *event)
{
    const bool result = DetailDialog::event(event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (mainWindow) {
            // Zpět now belongs to this window's strokes.
            mainWindow->lastActiveDetailWindow = this;
            mainWindow->refreshUndoActions();
        }
        break;
    case QEvent::Polish:
        // Size and place are worked out once, at the first polish, before the window appears; a
        // later Polish event must not undo what the user has done since.
        if (!polished) {
            polished = true;
            bool restored = false;
            if (shownEntry && mainWindow) {
                const QByteArray geometry = mainWindow->detailGeometry(shownEntry->itemIds());
                restored = !geometry.isEmpty() && restoreGeometry(geometry);
            }
            if (restored) {
                // A restored window counts as its own object, so placing it covers the spot where
                // it was left and moves it only as far as the free area demands.
                setObjectScreenRect(frameGeometry());
                setPlacementArea(freeAreaFor(frameGeometry().size(), frameGeometry()));
                // The restored size is kept only if it fits both ways: 800 by 600 in a free area
                // of 700 by 900 fails on the width and is worked out again.
                if (placementArea().width() >= frameGeometry().width()
                    && placementArea().height() >= frameGeometry().height())
                    sized = true;
                else
                    computeMaxSize(true);
            } else {
                // With no geometry restored, the free area is asked for around the object, and has
                // to be set before the size is computed.
                setPlacementArea(freeAreaFor(QSize(2000000000, 2000000000), objectScreenRect()));
                computeMaxSize(false);
            }
        }
        break;
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        QGraphicsView *view = currentView();
        // The arrows turn pages only while the view cannot scroll sideways; otherwise they are
        // left for scrolling. A hidden or disabled button blocks its arrow as well. The paging is
        // queued, because it swaps the view while the key event is still being handled.
        if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && view
            && view->horizontalScrollBar()->maximum() == 0) {
            const bool left = key->key() == Qt::Key_Left;
            QPushButton *target = button(left ? "butPrev" : "butNext");
            if (target->isVisible() && target->isEnabled())
                QMetaObject::invokeMethod(this, left ? "on_butPrev_clicked" : "on_butNext_clicked",
                                          Qt::QueuedConnection);
        }
        break;
    }
    default:
        break;
    }
    return result;
}

QRect ShowItemDetail::freeAreaFor(const QSize &frame, const QRect &around) const
{
    // Without a main window there are no panels to avoid, and the whole screen area is free.
    if (!mainWindow)
        return screenArea;
    return mainWindow->freeDetailArea(around, frame.width(), frame.height(), contentAspect);
}

void ShowItemDetail::showEvent(QShowEvent *event)
{
    // Edges anchored during an earlier showing are dropped, so the placement starts from the
    // frame's current position.
    setAnchorRight(-1);
    setAnchorBottom(-1);
    showState = 3;
    DetailDialog::showEvent(event);
    mainProc();
    startPlacement();
    // -1 means that no tool has been saved yet. Without this test a second showing would save tool
    // 6 itself, and the destructor could not bring back the user's choice.
    if (prompts::isTouchInterface() && mainWindow && mainWindow->graphicsToolBarObj && savedTool == -1) {
        savedTool = mainWindow->graphicsToolBarObj->tool();
        mainWindow->graphicsToolBarObj->selectTool(6);
    }
}

void ShowItemDetail::closeEvent(QCloseEvent *event)
{
    // Sent before the base class handles the close, while the window and its entries still exist
    // for the receivers.
    emit cancelled();
    DetailDialog::closeEvent(event);
}

} // namespace vq

#include "moc_ShowItemDetail.cpp"
