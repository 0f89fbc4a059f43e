// The image-map editor in a real window: it opens as large as its picture
// needs within the screen, zoomed out to fit a picture larger than the
// screen; + and − and Ctrl + wheel zoom in steps; the hand tool is there
// only when something is out of sight, scrolls once and gives the cursor
// back.
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapDialogBackground.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"

#include <QGraphicsLineItem>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {

// Paints the top left quarter blue on a light ground: for 300 x 200 the blue part is 150 x 100.
QImage xvfbPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(240, 230, 200));
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), QColor(30, 60, 200));
    return picture;
}

// Makes a region of one cycle with the four corners in clockwise order. QRect::right() and
// bottom() are the last pixels inside, so QRect(10, 10, 100, 80) gives (10, 10), (109, 10), (109,
// 89) and (10, 89).
vq::ImageMapRegion xvfbSquare(const QRect &r)
{
    vq::ImageMapRegion region;
    region.setId(-1);
    region.cycles << vq::ImageMapCycle(-1, -1, QList<QPoint>{r.topLeft(), QPoint(r.right(), r.top()), r.bottomRight(),
                                                             QPoint(r.left(), r.bottom())});
    return region;
}

// Collects the sizes, zoom and scroll ranges for failure messages. arg() fills the lowest number
// left, so %12 at the front takes the last value, the state of the hand button as 1 or 0. The
// dialog must contain a butHand.
QString xvfbState(vq::ImageMapDialog *dialog)
{
    vq::ImageMapDialogGV *view = dialog->graphicsView();
    return QStringLiteral("hand %12, dialog %1x%2, view %3x%4 (max %5x%6), viewport %7x%8, zoom %9, bars %10/%11")
        .arg(dialog->width())
        .arg(dialog->height())
        .arg(view->width())
        .arg(view->height())
        .arg(view->maximumWidth())
        .arg(view->maximumHeight())
        .arg(view->viewport()->width())
        .arg(view->viewport()->height())
        .arg(dialog->zoom())
        .arg(view->horizontalScrollBar()->maximum())
        .arg(view->verticalScrollBar()->maximum())
        .arg(dialog->findChild<QPushButton *>(QStringLiteral("butHand"))->isEnabled());
}

} // namespace

// Each test opens a dialog of its own, so zoom and tool state do not pass from one to the next.
// What the window system and the layout decide is waited for; what a call changes at once is
// compared directly.
class TstImageMapDialogXvfb : public QObject
{
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void zoomSteps();
    void handTool();

private:
    std::unique_ptr<vq::ImageMapDialog> openShown(const QSize &size, QList<vq::ImageMapRegion> *regions);
};

// Returns right after show(), so a caller has to wait for the window before it measures anything.
// The dialog gets the region list by pointer: the callers declare the list before the dialog, so
// that it is destroyed after it.
std::unique_ptr<vq::ImageMapDialog> TstImageMapDialogXvfb::openShown(const QSize &size,
                                                                     QList<vq::ImageMapRegion> *regions)
{
    std::unique_ptr<vq::ImageMapDialog> dialog(new vq::ImageMapDialog(
        -1, -1, QString(), regions, QString(), xvfbPicture(size), size, QTransform(), size, QString()));
    dialog->show();
    return dialog;
}

// The rows rely on the screen: 300 x 200 must fit at full size, while the others must exceed it in
// both directions, in width or in height. A screen that shows 5000 pixels across would break the
// "wide" row.
void TstImageMapDialogXvfb::opening_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("zoomedOut");
    QTest::newRow("smaller than the view") << QSize(300, 200) << false;
    QTest::newRow("larger than the screen") << QSize(4000, 3000) << true;
    QTest::newRow("wide") << QSize(5000, 400) << true;
    QTest::newRow("tall") << QSize(500, 6000) << true;
}

void TstImageMapDialogXvfb::opening()
{
    QFETCH(QSize, size);
    QFETCH(bool, zoomedOut);
    QList<vq::ImageMapRegion> regions{xvfbSquare(QRect(10, 10, 100, 80))};
    auto dialog = openShown(size, &regions);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    vq::ImageMapDialogGV *view = dialog->graphicsView();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Settled: the whole zoomed picture is in sight, no scroll bar left.
    auto settled = [&]() {
        // One pixel of slack for rounding: a product that should be 1000 may come out slightly
        // above it, and ceil() then makes it 1001.
        const double z = dialog->zoom();
        return view->horizontalScrollBar()->maximum() == 0 && view->verticalScrollBar()->maximum() == 0
            && std::ceil(size.width() * z) <= view->viewport()->width() + 1
            && std::ceil(size.height() * z) <= view->viewport()->height() + 1;
    };
    VQ_WAIT_VERIFY(settled(), xvfbState(dialog.get()));
    QVERIFY2(dialog->width() <= screen.width() && dialog->height() <= screen.height(), qPrintable(xvfbState(dialog.get())));
    // The frame on both sides together. With a frame of 1 pixel this is 2, and the largest view
    // for a picture 300 wide is 302.
    const int frameW = view->width() - view->contentsRect().width();
    const int frameH = view->height() - view->contentsRect().height();
    if (!zoomedOut) {
        QCOMPARE(dialog->zoom(), 1.0);
        QCOMPARE(view->maximumSize(), QSize(size.width() + frameW, size.height() + frameH));
        // It hugs the picture at the top left of the dialog.
        QCOMPARE(view->mapToScene(QPoint(0, 0)), QPointF(0, 0));
        QCOMPARE(view->size(), view->maximumSize());
    } else {
        QVERIFY2(dialog->zoom() < 1.0, qPrintable(xvfbState(dialog.get())));
        // The largest fitting zoom: the picture fills the view along one side.
        const double fillW = size.width() * dialog->zoom() / view->viewport()->width();
        const double fillH = size.height() * dialog->zoom() / view->viewport()->height();
        QVERIFY2(qMax(fillW, fillH) > 0.97, qPrintable(xvfbState(dialog.get())));
        // The view must not be larger than the zoomed picture and its frame either, or an empty
        // border would show beside the picture.
        QVERIFY2(view->width() <= std::round(size.width() * dialog->zoom()) + frameW
                     && view->height() <= std::round(size.height() * dialog->zoom()) + frameH,
                 qPrintable(xvfbState(dialog.get())));
    }
    QVERIFY2(view->x() < 15 && view->y() < 15, qPrintable(QStringLiteral("view at %1, %2").arg(view->x()).arg(view->y())));
    // Nothing out of sight: no hand tool, and Space does nothing.
    auto *hand = dialog->findChild<QPushButton *>(QStringLiteral("butHand"));
    QVERIFY2(!hand->isEnabled(), qPrintable(xvfbState(dialog.get())));
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(!dialog->handArmed());
}

void TstImageMapDialogXvfb::zoomSteps()
{
    QList<vq::ImageMapRegion> regions{xvfbSquare(QRect(10, 10, 100, 80))};
    auto dialog = openShown(QSize(300, 200), &regions);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    vq::ImageMapDialogGV *view = dialog->graphicsView();
    // A widget starts with a maximum width of 16777215, so a value below 1000 shows that the
    // dialog has fitted the view to the picture.
    VQ_WAIT_VERIFY(view->maximumWidth() < 1000, xvfbState(dialog.get()));
    QCOMPARE(dialog->zoom(), 1.0);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Plus);
    // One step multiplies the zoom by the fourth root of 2, so two steps give 1.414 and four steps
    // double it.
    QCOMPARE(dialog->zoom(), 1.189207115002721);
    QCOMPARE(view->transform().m11(), dialog->zoom());
    QTest::keyClick(view, Qt::Key_Plus);
    // 1.414: within 0.1 of no whole number, kept.
    QVERIFY(qAbs(dialog->zoom() - 1.4142135623730951) < 1e-9);
    QTest::keyClick(view, Qt::Key_Minus);
    QTest::keyClick(view, Qt::Key_Minus);
    // Dividing back may leave a tiny rounding error, so the way down is compared with a tolerance.
    QVERIFY(qAbs(dialog->zoom() - 1.0) < 1e-9);
    // The view grows with the zoomed picture, never past it.
    VQ_WAIT_VERIFY(view->maximumWidth() - (view->width() - view->contentsRect().width()) == 300,
                   xvfbState(dialog.get()));
    const QPoint inside = view->viewport()->rect().center();
    // An angle delta of 120 is one notch of a common wheel, and Ctrl makes it a zoom. The event
    // goes to the viewport, because a scroll area receives its wheel events there.
    QWheelEvent up(inside, view->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &up);
    QCOMPARE(dialog->zoom(), 1.189207115002721);
    QWheelEvent down(inside, view->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &down);
    QVERIFY(qAbs(dialog->zoom() - 1.0) < 1e-9);

    // Zoomed past the room the dialog has, a step back that comes within
    // 5 % of the view lands exactly on the fit.
    auto limitingFit = [view]() {
        // The smaller of the two ratios, compared by cross-multiplying. For a viewport of 900 x
        // 500, 500 * 300 is less than 900 * 200, so the height limits and the fit is 500 / 200 =
        // 2.5 and not 3.
        const double cw = view->viewport()->width();
        const double ch = view->viewport()->height();
        return ch * 300 > cw * 200 ? cw / 300 : ch / 200;
    };
    // At 4 the picture would need 1200 x 800, more than the dialog has room for, so the view stops
    // growing and scroll bars appear.
    dialog->setZoom(4);
    VQ_WAIT_VERIFY(view->horizontalScrollBar()->maximum() > 0 && view->width() > 600, xvfbState(dialog.get()));
    // One step above a zoom 2 % over the fit. With a fit of 2.5 this is about 3.03; the step back
    // gives 2.55, close enough to land on 2.5.
    dialog->setZoom(limitingFit() * 1.189207115002721 * 1.02);
    VQ_WAIT_VERIFY(view->verticalScrollBar()->maximum() > 0 && view->width() > 600, xvfbState(dialog.get()));
    // Measured again, because the viewport may have changed its size with the new zoom.
    const double fit = limitingFit();
    dialog->on_butZoomMinus_clicked();
    // Compared with == on purpose: a zoom that is merely close to the fit must fail, and QCOMPARE
    // would accept a tiny difference.
    QVERIFY2(dialog->zoom() == fit, qPrintable(QStringLiteral("%1 for the fit %2; ").arg(dialog->zoom()).arg(fit)
                                                + xvfbState(dialog.get())));
}

void TstImageMapDialogXvfb::handTool()
{
    QList<vq::ImageMapRegion> regions{xvfbSquare(QRect(10, 10, 100, 80))};
    auto dialog = openShown(QSize(1200, 900), &regions);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    vq::ImageMapDialogGV *view = dialog->graphicsView();
    auto *hand = dialog->findChild<QPushButton *>(QStringLiteral("butHand"));
    VQ_WAIT_VERIFY(view->horizontalScrollBar()->maximum() == 0 && view->verticalScrollBar()->maximum() == 0,
                   xvfbState(dialog.get()));
    QVERIFY(!hand->isEnabled());
    // Four steps about double the zoom, so a picture that was just in sight as a whole now reaches
    // past the view.
    for (int i = 0; i < 4; ++i)
        dialog->on_butZoomPlus_clicked();
    VQ_WAIT_VERIFY(hand->isEnabled() && view->verticalScrollBar()->maximum() > 0, xvfbState(dialog.get()));
    // The scroll range never passes the zoomed picture.
    VQ_WAIT_VERIFY(view->verticalScrollBar()->maximum() + view->viewport()->height()
                       <= int(std::round(900 * dialog->zoom())) + 1,
                   xvfbState(dialog.get()));
    // The hand cursor is set on this scene item and not on the view, so the item is picked out of
    // the scene to read its cursor.
    vq::ImageMapDialogBackground *background = nullptr;
    for (QGraphicsItem *item : view->scene()->items())
        if (auto *b = dynamic_cast<vq::ImageMapDialogBackground *>(item))
            background = b;
    QVERIFY(background);
    // Kept to check at the end that the tool gives back the very cursor it replaced.
    const Qt::CursorShape before = background->cursor().shape();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(dialog->handArmed());
    QCOMPARE(background->cursor().shape(), Qt::OpenHandCursor);
    const int startV = view->verticalScrollBar()->value();
    const QPoint from = view->viewport()->rect().center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step) {
        // The moves are built by hand so that each one reports the left button as held, as in a
        // real drag. Ten steps of 10 pixels move the pointer 100 pixels up, to the point where the
        // button is released.
        QMouseEvent move(QEvent::MouseMove, from - QPoint(0, 10 * step), view->viewport()->mapToGlobal(from - QPoint(0, 10 * step)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 100));
    // Dragging up pulls the picture along and brings its lower part into sight, so the scroll
    // value must rise.
    QVERIFY2(view->verticalScrollBar()->value() > startV, qPrintable(xvfbState(dialog.get())));
    // One drag uses up the tool: after the release it is disarmed without a second press of Space.
    QVERIFY(!dialog->handArmed());
    QCOMPARE(view->dragMode(), QGraphicsView::NoDrag);
    QCOMPARE(background->cursor().shape(), before);
}

QTEST_MAIN(TstImageMapDialogXvfb)
#include "tst_imagemapdialog_xvfb.moc"
