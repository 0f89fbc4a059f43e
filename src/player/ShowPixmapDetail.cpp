/*
 * Shows a picture with SVG text regions over it in a window that can be zoomed, panned and drawn
 * on. The constructor fills the scene and then records its bounds, on which both the window size
 * and the fitting scale rest. sizeOnPolish derives the window size from them, fitView scales the
 * view to them, and applyZoom scales from baseScale when the zoom changes. The scroll bars report
 * their ranges to the hand button, which is enabled only when there is something to pan.
 */
#include "player/ShowPixmapDetail.h"

#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "player/ShowGroupDetail.h"
#include "player/ShowGroupDetailScene.h"
#include "player/ShowGroupDetailUi.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "scene/FreeHandView.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <climits>
#include <cmath>

namespace vq {

namespace {

// The row of a text region drawn over the picture: a web row of the
// region's rectangle that belongs to no page and does nothing.
FileItem regionRow(const QRect &rect)
{
    FileItem row;
    row.id = -1;
    row.pgId = -1;
    row.type = itemkind::web;
    row.left = rect.left();
    row.top = rect.top();
    row.width = rect.width();
    row.height = rect.height();
    row.layer = 1;
    row.visible = true;
    row.penWidth = 1;
    row.snapAccept = QStringLiteral("2");
    row.snapRevoke = QStringLiteral("1");
    // The limits span the whole int range and so bound nothing.
    row.leftLimit = INT_MIN;
    row.rightLimit = INT_MAX;
    row.topLimit = INT_MIN;
    row.bottomLimit = INT_MAX;
    return row;
}

} // namespace

ShowPixmapDetail::ShowPixmapDetail(const QPixmap &picture, const QList<SvgTextRegion> &regions,
                                   const QTransform &transform)
    : SceneDetailDialog(nullptr, detailWindowFlags()), shownPicture(picture)
{
    ui = new ShowGroupDetailUi;
    ShowGroupDetail::setupUi(ui, this);
    butZoomOut = ui->butZoomOut;
    butZoomIn = ui->butZoomIn;
    butHand = ui->butHand;
    setWindowTitle(tr("Detail oblasti"));
    // There is no object on the page for the window to stay over.
    setObjectScreenRect(QRect(QPoint(-1000000000, -1000000000), QPoint(-1000000001, -1000000001)));
    setHintSize(picture.size());

    pictureView = new FreeHandView;
    pictureView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pictureView->setFrameShape(QFrame::NoFrame);
    // The bars stay off while the picture is fitted; applyZoom turns them on when needed.
    pictureView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pictureView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pictureView->setCacheMode(QGraphicsView::CacheBackground);
    ui->gvLayout->addWidget(pictureView);
    scene = new ShowGroupDetailScene(this, pictureView);
    pictureView->setScene(scene);
    pictureView->setRenderHints(QPainter::SmoothPixmapTransform);
    pictureView->setAttribute(Qt::WA_MouseTracking);
    connect(pictureView->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &ShowPixmapDetail::slot_scrollRangeChanged);
    connect(pictureView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ShowPixmapDetail::slot_scrollRangeChanged);

    // Added before the texts, so that among items of equal z value the picture lies beneath them.
    scene->addItem(new QGraphicsPixmapItem(picture));
    for (const SvgTextRegion &region : regions) {
        auto *text = new SvgTextItem(pictureView, regionRow(region.rect), region.svg, 1);
        text->setTransform(transform);
        scene->addItem(text);
    }
    // Taken before any drawing: the free-hand drawing reaches far beyond the
    // picture, and it is not what the window fits.
    shownBounds = scene->itemsBoundingRect();
    connect(butZoomOut, &QPushButton::clicked, this, &DetailDialog::zoomOut);
    connect(butZoomIn, &QPushButton::clicked, this, &DetailDialog::zoomIn);
}

ShowPixmapDetail::~ShowPixmapDetail()
{
    // The main window must not keep this window as its last active one; the undo actions are
    // refreshed after the pointer is cleared, so they no longer refer to it.
    if (MainWindow::exists() && MainWindow::instance()->lastActiveDetailWindow.data() == this) {
        MainWindow::instance()->lastActiveDetailWindow = nullptr;
        MainWindow::instance()->refreshUndoActions();
    }
    // The scene goes before the view because it holds a plain pointer to it. Deleting the view
    // here also takes it out of the dialog's children, so it is not deleted twice.
    delete scene;
    scene = nullptr;
    delete pictureView;
    pictureView = nullptr;
    delete ui;
    ui = nullptr;
}

QGraphicsView *ShowPixmapDetail::view() const
{
    return pictureView;
}

FreeHandScene *ShowPixmapDetail::pictureScene() const
{
    return scene;
}

void ShowPixmapDetail::fitView()
{
    const QRectF bounds = shownBounds;
    const QRect contents = pictureView->contentsRect();
    pictureView->resetTransform();
    // With a side below 1 the division below could fail or give a useless scale, so fitInView
    // handles such cases.
    if (contents.width() < 1 || contents.height() < 1 || bounds.width() < 1 || bounds.height() < 1) {
        pictureView->fitInView(bounds, Qt::KeepAspectRatio);
    } else {
        // The tighter side decides: contents of 800 x 600 and bounds of 1600 x 900 give min(0.5,
        // 0.67) = 0.5. Scaling directly also avoids the small margin that fitInView leaves.
        const double s = qMin(contents.width() / bounds.width(), contents.height() / bounds.height());
        pictureView->scale(s, s);
    }
}

void ShowPixmapDetail::applyZoom()
{
    pictureView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pictureView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scale is set anew each time, since scale() multiplies what is there: base 0.5 at zoom 3
    // gives 1.5, however often this runs.
    pictureView->resetTransform();
    pictureView->scale(baseScale * zoom(), baseScale * zoom());
    scene->refreshItems();
}

void ShowPixmapDetail::slot_scrollRangeChanged()
{
    // One direction with a range is enough to pan.
    butHand->setEnabled(pictureView->horizontalScrollBar()->maximum() != 0
                        || pictureView->verticalScrollBar()->maximum() != 0);
}

void ShowPixmapDetail::sizeOnPolish()
{
    const QRectF bounds = shownBounds;
    // A flat or empty picture counts as square, which avoids dividing by zero.
    const double aspect = bounds.height() < 1 ? 1.0 : bounds.width() / bounds.height();
    MainWindow *mainWindow = MainWindow::existing();
    QRect available = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1024, 768);
    if (mainWindow) {
        setPlacementArea(mainWindow->freeDetailArea(objectScreenRect(), 2000000000, 2000000000, aspect));
        const QWidget *shown = mainWindow->view() ? static_cast<QWidget *>(mainWindow->view())
                                                  : static_cast<QWidget *>(mainWindow);
        // The limits come from the screen that shows the main view, which need not be the primary
        // one.
        available = QApplication::desktop()->availableGeometry(shown);
    } else {
        setPlacementArea(available);
    }
    const QRect area = placementArea();
    const int buttonRow = butHand->sizeHint().height();
    // At most two thirds of the screen height are used: 720 of 1080, or less if the placement area
    // is lower.
    const int heightLimit = qMin(area.height(), 2 * available.height() / 3);
    const int frameH = frameGeometry().height() - height();
    const int border = frameGeometry().width() - width();
    // The frame and the button row come off first: 720 - 30 - 30 leaves 660 for the picture.
    int ch = qMax(1, heightLimit - frameH - buttonRow);
    int cw;
    if (bounds.width() < 1 || bounds.height() < 1) {
        cw = qMax(1, qMin(2 * available.width() / 3, area.width()) - border);
    } else {
        // The width follows from the height: 660 high at 1600 x 900 gives 1173. If only 1000 fit,
        // the width becomes 1000 and the height is worked out again as 563, rounded up from 562.5.
        cw = int(std::lround(ch * bounds.width() / bounds.height()));
        const int widest = area.width() - border;
        if (cw > 1 && cw > widest) {
            if (widest > 1) {
                cw = widest;
                ch = qMax(1, int(std::ceil(widest * bounds.height() / bounds.width())));
            } else {
                cw = 1;
            }
        }
        // A very narrow picture can round to width 0, so at least 1 is kept.
        cw = qMax(1, cw);
    }
    // resize() sets the size without the frame, so only the button row is added back.
    resize(cw, ch + buttonRow);
}

void ShowPixmapDetail::showEvent(QShowEvent *event)
{
    SceneDetailDialog::showEvent(event);
    // Fitting reads the view's real size and so waits for the show. It runs at every show event,
    // also when the window comes back after being hidden.
    fit();
    startPlacement();
}

} // namespace vq

#include "moc_ShowPixmapDetail.cpp"
