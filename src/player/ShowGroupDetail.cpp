#include "player/ShowGroupDetail.h"

#include "app/Prompts.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ItemGroup.h"
#include "items/TimeLineItem.h"
#include "mainwindow/MainWindow.h"
#include "player/ShowGroupDetailScene.h"
#include "player/ShowGroupDetailUi.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelView.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace vq {

namespace {

const int groupDetailHandTool = 6;
const int groupDetailNoLimit = 2000000000;

// The united scene rectangle of the visible page items on the scene: what
// the window fits. Free-hand strokes, which may reach far beyond the group,
// do not count.
QRectF groupDetailCopiesBounds(const QGraphicsScene *scene)
{
    QRectF bounds;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        if (item->parentItem() || !item->isVisible() || !dynamic_cast<GraphicsFileItem *>(item))
            continue;
        bounds = bounds.isNull() ? item->sceneBoundingRect() : bounds.united(item->sceneBoundingRect());
    }
    return bounds;
}

// True when some part of the frame lies on one of the screens.
bool groupDetailOnSomeScreen(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        if (screen->availableGeometry().intersects(frame))
            return true;
    return false;
}

} // namespace

ShowGroupDetail::ShowGroupDetail(ItemGroup *group)
    : SceneDetailDialog(nullptr, detailWindowFlags()),
      ui(new ShowGroupDetailUi),
      shownGroupId(group ? group->groupId() : -1),
      shownTitle(openTitle)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(ui, this);
    if (prompts::isTouchInterface())
        ui->enlargeButtons();

    groupView = new FreeHandView;
    groupView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    groupView->setFrameShape(QFrame::NoFrame);
    groupView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    groupView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    groupView->setCacheMode(QGraphicsView::CacheBackground);
    groupView->setAttribute(Qt::WA_MouseTracking);
    ui->gvLayout->addWidget(groupView);

    scene = new ShowGroupDetailScene(this, groupView);
    groupView->setScene(scene);
    addPinchView(groupView);
    connect(groupView->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &ShowGroupDetail::slot_scrollRangeChanged);
    connect(groupView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ShowGroupDetail::slot_scrollRangeChanged);

    QList<int> ids;
    PictureList pictures;
    if (group) {
        const QRectF area = group->sceneBoundingRect();
        if (QGraphicsView *page = group->pageView()) {
            const QPoint topLeft = page->viewport()->mapToGlobal(page->mapFromScene(area.topLeft()));
            const QPoint bottomRight = page->viewport()->mapToGlobal(page->mapFromScene(area.bottomRight()));
            setObjectScreenRect(QRect(topLeft, bottomRight));
        }
        const QList<QGraphicsItem *> children = group->childItems();
        for (QGraphicsItem *child : children) {
            auto *member = dynamic_cast<GraphicsFileItem *>(child);
            if (!member)
                continue;
            ids << member->id;
            QImage picture;
            bool highRes = false;
            if (member->type == itemkind::image) {
                if (auto *image = dynamic_cast<GraphicsFileProxyImageItem *>(child)) {
                    picture = image->cachedImage();
                    highRes = image->cachedImageVariant() == 1;
                }
            } else if (member->type == itemkind::timeline) {
                if (auto *timeLine = dynamic_cast<TimeLineItem *>(child))
                    picture = timeLine->image();
            }
            pictures.append(qMakePair(picture, highRes));
        }
    }
    loadItems(ids, openTitle && openTitle->txt2img(), groupView, scene, &pictures, false);
    const QRectF bounds = groupDetailCopiesBounds(scene);
    setHintSize(QSize(int(std::lround(bounds.width())), int(std::lround(bounds.height()))));

    connect(ui->butZoomOut, &QPushButton::clicked, this, &DetailDialog::zoomOut);
    connect(ui->butZoomIn, &QPushButton::clicked, this, &DetailDialog::zoomIn);
}

ShowGroupDetail::~ShowGroupDetail()
{
    // Whatever happened to the title, nothing may keep a pointer to the
    // window: the current detail window, the tool bar's clients and the
    // main window's list of group windows let go of it here.
    MainWindow *mainWindow = MainWindow::existing();
    if (mainWindow && mainWindow->lastActiveDetailWindow.data() == this) {
        mainWindow->lastActiveDetailWindow = nullptr;
        mainWindow->refreshUndoActions();
    }
    // The geometry goes only into the title whose group was shown.
    if (shownTitle && shownTitle.data() == openTitle)
        shownTitle->groupDetailStates.insert(shownGroupId, saveGeometry());
    GraphicsToolBar *tools = mainWindow ? mainWindow->graphicsToolBarObj : nullptr;
    if (tools)
        tools->removeToolClient(this);
    if (mainWindow) {
        // A window of the same group id may already stand for another title.
        const QPointer<QWidget> listed = mainWindow->groupDetailWindows.value(shownGroupId);
        if (!listed || listed.data() == this)
            mainWindow->groupDetailClosed(shownGroupId);
    }
    if (tools && savedTool != -1)
        tools->selectTool(savedTool);
    delete scene;
    scene = nullptr;
    delete groupView;
    groupView = nullptr;
    delete ui;
    ui = nullptr;
}

void ShowGroupDetail::setupUi(ShowGroupDetailUi *form, QDialog *dialog)
{
    form->setupUi(dialog);
}

QGraphicsView *ShowGroupDetail::view() const
{
    return groupView;
}

void ShowGroupDetail::refreshItem(int id)
{
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        auto *copy = dynamic_cast<GraphicsFileItem *>(item);
        if (copy && copy->id == id)
            copy->refresh();
    }
}

void ShowGroupDetail::fitView()
{
    const QRectF bounds = groupDetailCopiesBounds(scene);
    const QRect contents = groupView->contentsRect();
    const int w = contents.width();
    const int h = contents.height();
    const int margin = qMin(qMin(w, h) / 16, 10);
    double s = 1.0;
    if (w - 2 * margin > 0 && h - 2 * margin > 0 && bounds.width() >= 1 && bounds.height() >= 1)
        s = qMin((w - 2 * margin) / bounds.width(), (h - 2 * margin) / bounds.height());
    const double grow = margin / s;
    groupView->fitInView(bounds.adjusted(-grow, -grow, grow, grow), Qt::KeepAspectRatio);
}

void ShowGroupDetail::applyZoom()
{
    scene->suspendWebViewRenderHints();
    groupView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    groupView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    groupView->setTransform(QTransform::fromScale(baseScale * zoom(), baseScale * zoom()));
    scene->refreshItems();
}

bool ShowGroupDetail::zoomPostprocessingStep()
{
    return scene->restoreWebViewRenderHints();
}

bool ShowGroupDetail::restoreSavedGeometry()
{
    if (!shownTitle || shownTitle.data() != openTitle)
        return false;
    const QByteArray saved = shownTitle->groupDetailStates.value(shownGroupId);
    if (saved.isEmpty() || !restoreGeometry(saved))
        return false;
    // The geometry comes from the title: one that puts the window where no
    // screen is does not count.
    return groupDetailOnSomeScreen(frameGeometry());
}

void ShowGroupDetail::sizeOnPolish()
{
    const QRectF bounds = groupDetailCopiesBounds(scene);
    const bool extent = bounds.width() >= 1 && bounds.height() >= 1;
    const double aspect = bounds.height() < 1 ? 1.0 : bounds.width() / bounds.height();
    const bool restored = restoreSavedGeometry();
    int heightLimit = groupDetailNoLimit;
    int widthSource = groupDetailNoLimit;
    if (restored) {
        setObjectScreenRect(frameGeometry());
        heightLimit = frameGeometry().height();
        widthSource = frameGeometry().width();
    }
    MainWindow *mainWindow = MainWindow::existing();
    QRect available = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1024, 768);
    if (mainWindow) {
        setPlacementArea(mainWindow->freeDetailArea(objectScreenRect(), widthSource, heightLimit, aspect));
        const QWidget *shown = mainWindow->view() ? static_cast<QWidget *>(mainWindow->view())
                                                  : static_cast<QWidget *>(mainWindow);
        available = QApplication::desktop()->availableGeometry(shown);
    } else {
        setPlacementArea(available);
    }
    const QRect area = placementArea();
    const QRect frame = frameGeometry();
    if (restored && frame.width() <= area.width() && frame.height() <= area.height())
        return;
    if (!restored)
        heightLimit = 2 * available.height() / 3;
    const int buttonRow = ui->butHand->sizeHint().height();
    const int frameH = frame.height() - height();
    const int border = frame.width() - width();
    int ch = qMax(1, qMin(heightLimit, area.height()) - frameH - buttonRow);
    int cw;
    if (!extent) {
        cw = qMax(1, qMin(restored ? frame.width() : 2 * available.width() / 3, area.width()) - border);
    } else {
        const int t = bounds.width() < bounds.height() ? int(std::lround(ch * bounds.width() / bounds.height())) : ch;
        const int margin = qMin(t / 16, 10);
        cw = int(std::lround((ch - 2 * margin) * bounds.width() / bounds.height())) + 2 * margin;
        if (cw < 2) {
            cw = 1;
        } else {
            const int widest = area.width() - border;
            if (widest < cw) {
                cw = widest < 2 ? 1 : widest;
                if (widest >= 2)
                    ch = qMax(1, int(std::ceil((widest - 2 * margin) * bounds.height() / bounds.width())) + 2 * margin);
            }
        }
    }
    resize(cw, ch + buttonRow);
}

void ShowGroupDetail::showEvent(QShowEvent *event)
{
    SceneDetailDialog::showEvent(event);
    fit();
    startPlacement();
    if (!prompts::isTouchInterface() || savedTool != -1 || !MainWindow::exists())
        return;
    if (GraphicsToolBar *tools = windowtoolbars::graphics()) {
        savedTool = tools->tool();
        tools->selectTool(groupDetailHandTool);
    }
}

void ShowGroupDetail::closeEvent(QCloseEvent *event)
{
    emit cancelled();
    SceneDetailDialog::closeEvent(event);
}

void ShowGroupDetail::slot_scrollRangeChanged()
{
    ui->butHand->setEnabled(groupView->horizontalScrollBar()->maximum() != 0
                            || groupView->verticalScrollBar()->maximum() != 0);
}

} // namespace vq

#include "moc_ShowGroupDetail.cpp"
