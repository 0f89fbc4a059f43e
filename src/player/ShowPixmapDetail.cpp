#include "player/ShowPixmapDetail.h"

#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandView.h"
#include "titledb/FileItem.h"
#include "util/ItemGeometry.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneWheelEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <climits>
#include <cmath>

namespace vq {

namespace {

QPushButton *detailButton(QWidget *owner, QHBoxLayout *row, const char *name, const QString &icon,
                          const QString &toolTip)
{
    auto *button = new QPushButton(owner);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setFixedSize(30, 30);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFocusPolicy(Qt::NoFocus);
    button->setContextMenuPolicy(Qt::NoContextMenu);
    button->setAutoDefault(false);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    row->addWidget(button);
    return button;
}

// The row of a text region drawn over the picture: a web row of the
// region's rectangle that belongs to no page and does nothing.
FileItem regionRow(const QRect &rect)
{
    FileItem row;
    row.id = -1;
    row.pgId = -1;
    row.type = QStringLiteral("web");
    row.left = rect.left();
    row.top = rect.top();
    row.width = rect.width();
    row.height = rect.height();
    row.layer = 1;
    row.visible = true;
    row.penWidth = 1;
    row.snapAccept = QStringLiteral("2");
    row.snapRevoke = QStringLiteral("1");
    row.leftLimit = INT_MIN;
    row.rightLimit = INT_MAX;
    row.topLimit = INT_MIN;
    row.bottomLimit = INT_MAX;
    return row;
}

const double smallestZoom = 1.0 / 512;
const double largestZoom = 8.0;

} // namespace

ShowPixmapDetail::ShowPixmapDetail(const QPixmap &picture, const QList<SvgTextRegion> &regions,
                                   const QTransform &transform)
    : DetailDialog(nullptr), shownPicture(picture)
{
    setObjectName(QStringLiteral("ShowGroupDetail"));
    resize(400, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(tr("Detail oblasti"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *gvLayout = new QHBoxLayout;
    verticalLayout->addLayout(gvLayout);
    auto *buttons = new QHBoxLayout;
    butZoomOut = detailButton(this, buttons, "butZoomOut", QStringLiteral(":/panel/resources/images/zoom_out.png"),
                              tr("Oddálit"));
    butZoomIn = detailButton(this, buttons, "butZoomIn", QStringLiteral(":/panel/resources/images/zoom_in.png"),
                             tr("Přiblížit"));
    butHand = detailButton(this, buttons, "butHand", QStringLiteral(":/graphicstoolbox/resources/images/hand.png"),
                           QString());
    butHand->setEnabled(false);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(buttons);

    pictureView = new FreeHandView;
    pictureView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pictureView->setFrameShape(QFrame::NoFrame);
    pictureView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pictureView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pictureView->setCacheMode(QGraphicsView::CacheBackground);
    gvLayout->addWidget(pictureView);
    scene = new FreeHandScene(pictureView, false);
    pictureView->setScene(scene);
    pictureView->setRenderHints(QPainter::SmoothPixmapTransform);
    pictureView->setAttribute(Qt::WA_MouseTracking);
    pictureView->viewport()->installEventFilter(this);
    connect(pictureView->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &ShowPixmapDetail::slot_scrollRangeChanged);
    connect(pictureView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ShowPixmapDetail::slot_scrollRangeChanged);

    scene->addItem(new QGraphicsPixmapItem(picture));
    for (const SvgTextRegion &region : regions) {
        auto *text = new SvgTextItem(pictureView, regionRow(region.rect), region.svg, true);
        text->setTransform(transform);
        scene->addItem(text);
    }
    QMetaObject::connectSlotsByName(this);
    connect(butZoomOut, &QPushButton::clicked, this, &ShowPixmapDetail::zoomOut);
    connect(butZoomIn, &QPushButton::clicked, this, &ShowPixmapDetail::zoomIn);
}

ShowPixmapDetail::~ShowPixmapDetail()
{
    delete scene;
    scene = nullptr;
    delete pictureView;
    pictureView = nullptr;
}

QGraphicsView *ShowPixmapDetail::view() const
{
    return pictureView;
}

void ShowPixmapDetail::fit()
{
    if (fitState < 0) {
        fitState = 0;
        return;
    }
    // Once the user has zoomed the picture keeps its scale.
    if (pictureView->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return;
    const QRectF bounds = scene->itemsBoundingRect();
    const QRect contents = pictureView->contentsRect();
    pictureView->resetTransform();
    if (contents.width() < 1 || contents.height() < 1 || bounds.width() < 1 || bounds.height() < 1) {
        pictureView->fitInView(bounds, Qt::KeepAspectRatio);
    } else {
        const double s = qMin(contents.width() / bounds.width(), contents.height() / bounds.height());
        pictureView->scale(s, s);
    }
    baseScale = pictureView->transform().m11();
    scene->setSceneRect(scene->sceneRect());
    fitState = 1;
    scene->refreshItems();
}

void ShowPixmapDetail::setZoom(double value)
{
    const double z = qBound(smallestZoom, value, largestZoom);
    if (z == zoom)
        return;
    zoom = z;
    applyZoom();
}

void ShowPixmapDetail::zoomIn()
{
    setZoom(snapScale(zoom * std::pow(2.0, 0.25)));
    raise();
    activateWindow();
}

void ShowPixmapDetail::zoomOut()
{
    setZoom(snapScale(zoom / std::pow(2.0, 0.25)));
    raise();
    activateWindow();
}

void ShowPixmapDetail::applyZoom()
{
    pictureView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pictureView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pictureView->resetTransform();
    pictureView->scale(baseScale * zoom, baseScale * zoom);
    scene->refreshItems();
}

void ShowPixmapDetail::undoFreeHand()
{
    scene->undoFreeHand();
}

void ShowPixmapDetail::on_butHand_clicked()
{
    if (pictureView->horizontalScrollBar()->maximum() > 0 || pictureView->verticalScrollBar()->maximum() > 0) {
        pictureView->setDragMode(QGraphicsView::ScrollHandDrag);
        pictureView->viewport()->setCursor(Qt::OpenHandCursor);
    }
}

void ShowPixmapDetail::slot_scrollRangeChanged()
{
    butHand->setEnabled(pictureView->horizontalScrollBar()->maximum() != 0
                        || pictureView->verticalScrollBar()->maximum() != 0);
}

void ShowPixmapDetail::sizeOnPolish()
{
    const QRectF bounds = scene->itemsBoundingRect();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (MainWindow::exists() && MainWindow::instance()->windowHandle() && MainWindow::instance()->windowHandle()->screen())
        screen = MainWindow::instance()->windowHandle()->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int buttonRow = butHand->sizeHint().height();
    const int heightLimit = 2 * available.height() / 3;
    const int frameH = frameGeometry().height() - height();
    const int frameW = frameGeometry().width() - width();
    const int contentH = qMax(1, heightLimit - frameH - buttonRow);
    const int widthLimit = 2 * available.width() / 3 - frameW;
    int cw;
    int ch = contentH;
    if (bounds.width() < 1 || bounds.height() < 1) {
        cw = qMax(1, widthLimit);
    } else {
        cw = int(std::lround(ch * bounds.width() / bounds.height()));
        if (cw > 1 && cw > widthLimit) {
            if (widthLimit > 1) {
                cw = widthLimit;
                ch = qMax(1, int(std::ceil(widthLimit * bounds.height() / bounds.width())));
            } else {
                cw = 1;
            }
        }
        cw = qMax(1, cw);
    }
    resize(cw, ch + buttonRow);
}

bool ShowPixmapDetail::event(QEvent *event)
{
    const bool result = DetailDialog::event(event);
    if (event->type() == QEvent::Polish && !polished) {
        polished = true;
        sizeOnPolish();
    } else if (event->type() == QEvent::WindowActivate && MainWindow::exists()) {
        MainWindow::instance()->lastActiveDetailWindow = this;
    }
    return result;
}

bool ShowPixmapDetail::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl with the wheel zooms the picture.
    if (watched == pictureView->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else
                zoomOut();
            return true;
        }
    }
    return DetailDialog::eventFilter(watched, event);
}

void ShowPixmapDetail::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        on_butHand_clicked();
    else if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier)
        undoFreeHand();
    DetailDialog::keyPressEvent(event);
}

void ShowPixmapDetail::showEvent(QShowEvent *event)
{
    DetailDialog::showEvent(event);
    fit();
}

void ShowPixmapDetail::resizeEvent(QResizeEvent *event)
{
    DetailDialog::resizeEvent(event);
    fit();
}

void ShowPixmapDetail::toolSelected(int)
{
}

} // namespace vq

#include "moc_ShowPixmapDetail.cpp"
