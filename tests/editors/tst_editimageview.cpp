// The picture editor's zoom and the sizing of its dialog and view, on the
// offscreen screen: zoom steps and limits, the fit to the view, Ctrl+wheel,
// the first size and the scroll bars.

#include "editors/EditImage.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include <QAction>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The constructor leaves the pixels uninitialised, so they are filled at once with one opaque
// colour. The tests only measure sizes; the content does not matter.
QImage plainPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(qRgb(250, 240, 200));
    return picture;
}

// Matches the whole tool tip, so the text passed in must equal it exactly. Null when no action has
// it.
QAction *actionOf(vq::EditImage *editor, const QString &tip)
{
    for (QAction *action : editor->toolActions()) {
        if (action->toolTip() == tip)
            return action;
    }
    return nullptr;
}

// isVisible() is also false while the dialog itself is hidden, so "no bars" alone does not prove
// that the picture fits. Callers pair it with a size or zoom check.
bool barsShown(vq::EditImage *editor)
{
    QGraphicsView *view = editor->canvasView();
    return view->horizontalScrollBar()->isVisible() || view->verticalScrollBar()->isVisible();
}

// The failure message of the waits and checks. The values fill %1 to %11 in the order of the arg()
// calls, so both must change together. Bars print as 1 or 0, and ten digits of zoom show
// differences that the 1e-6 checks reject.
QString viewState(vq::EditImage *editor)
{
    QGraphicsView *view = editor->canvasView();
    return QStringLiteral("dialog %1 x %2, view %3 x %4 (most %5 x %6), bars %7 %8, ranges %9 %10, zoom %11")
        .arg(editor->width()).arg(editor->height()).arg(view->width()).arg(view->height())
        .arg(view->maximumWidth()).arg(view->maximumHeight())
        .arg(view->horizontalScrollBar()->isVisible()).arg(view->verticalScrollBar()->isVisible())
        .arg(view->horizontalScrollBar()->maximum()).arg(view->verticalScrollBar()->maximum())
        .arg(editor->zoom(), 0, 'g', 10);
}

// Shown, with the first fit and the relayout passes done: the view stops
// changing. Null when the window did not come on the screen.
std::unique_ptr<vq::EditImage> openedOn(const QImage &picture)
{
    // No parent, so the unique_ptr is the sole owner. Only the exposure of the window is waited
    // for here; a test that depends on settled sizes waits for them itself.
    std::unique_ptr<vq::EditImage> editor(new vq::EditImage(picture, nullptr, false));
    editor->show();
    if (!QTest::qWaitForWindowExposed(editor.get())) {
        qWarning("the editor did not come on the screen");
        return nullptr;
    }
    return editor;
}

// Sends one wheel event to the middle of the target; a delta of 120 is one notch. sendEvent()
// returns after the event is handled, so the zoom can be compared on the next line, and the event
// may live on the stack.
void wheel(QWidget *target, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestEditImageView : public QObject
{
    Q_OBJECT

private slots:
    void smallPictureOpensAtFullSize();
    void largePictureOpensFitted_data();
    void largePictureOpensFitted();
    void zoomInSteps();
    void stepNearTheViewFitsIt();
    void zoomLimits();
    void ctrlWheelZooms();
    void barsNeededOnlyByEachOtherGo_data();
    void barsNeededOnlyByEachOtherGo();
    void emptyViewKeepsZoom();
};

// The dialog is far wider than the 100-pixel picture, so the view is held to the picture's size by
// its maximum.
void TestEditImageView::smallPictureOpensAtFullSize()
{
    auto editor = openedOn(plainPicture(100, 100));
    QVERIFY(editor);
    QGraphicsView *view = editor->canvasView();
    VQ_WAIT_VERIFY(view->viewport()->width() >= 100 && view->viewport()->height() >= 100 && !barsShown(editor.get()),
                   viewState(editor.get()));
    QCOMPARE(editor->zoom(), 1.0);
    QVERIFY(editor->width() >= 770);
    QVERIFY(editor->height() >= 90);
    // The view's size less its contents is the frame on both sides. With a frame 1 pixel thick the
    // maximum is 102 x 102, just enough to show the picture without bars.
    QCOMPARE(view->maximumSize(), QSize(100, 100) + (view->size() - view->contentsRect().size()));
}

// The limiting side reaches the screen limit first: 5000 x 300 runs out of width long before
// height, 3000 x 4000 runs out of height.
void TestEditImageView::largePictureOpensFitted_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("wide"); // the width is the limiting side
    QTest::newRow("4000 x 3000") << QSize(4000, 3000) << true;
    QTest::newRow("3000 x 4000") << QSize(3000, 4000) << false;
    QTest::newRow("5000 x 300") << QSize(5000, 300) << true;
}

// As wide (or as tall) as the screen allows, the whole picture in view.
void TestEditImageView::largePictureOpensFitted()
{
    QFETCH(QSize, size);
    QFETCH(bool, wide);
    auto editor = openedOn(plainPicture(size.width(), size.height()));
    QVERIFY(editor);
    const QSize screen = editor->screenLimits();
    QGraphicsView *view = editor->canvasView();
    // Evaluated anew on each poll of the wait. A zoom below 1 rules out the state before the first
    // fit, and rounding keeps a fitted side of 800.0001 pixels from counting as wider than an
    // 800-pixel viewport.
    auto whole = [&]() {
        const QSize shown(qRound(size.width() * editor->zoom()), qRound(size.height() * editor->zoom()));
        return editor->zoom() < 1 && !barsShown(editor.get()) && shown.width() <= view->viewport()->width()
               && shown.height() <= view->viewport()->height();
    };
    VQ_WAIT_VERIFY(whole(), viewState(editor.get()));
    if (wide)
        QCOMPARE(editor->width(), screen.width());
    else
        QCOMPARE(editor->height(), screen.height());
    QVERIFY(editor->width() <= screen.width() && editor->height() <= screen.height());
    // The picture fills the view in the limiting direction.
    if (wide)
        QVERIFY2(qAbs(size.width() * editor->zoom() - view->contentsRect().width()) < 1, qPrintable(viewState(editor.get())));
    else
        QVERIFY2(qAbs(size.height() * editor->zoom() - view->contentsRect().height()) < 1, qPrintable(viewState(editor.get())));
}

void TestEditImageView::zoomInSteps()
{
    auto editor = openedOn(plainPicture(50, 40));
    QVERIFY(editor);
    // The steps are counted from the settled opening state; a first fit still to come could change
    // the zoom between them.
    VQ_WAIT_VERIFY(!barsShown(editor.get()) && editor->canvasView()->viewport()->height() >= 40, viewState(editor.get()));
    const QList<double> expected{1.189207115, 1.414213562, 1.681792831, 2.0};
    for (double zoom : expected) {
        editor->slot_butZoomIn_clicked();
        QVERIFY2(qAbs(editor->zoom() - zoom) < 1e-6, qPrintable(viewState(editor.get())));
        // Both axes must carry the zoom the editor reports, or the picture would be drawn
        // distorted or at another scale.
        QCOMPARE(editor->canvasView()->transform().m11(), editor->zoom());
        QCOMPARE(editor->canvasView()->transform().m22(), editor->zoom());
    }
    QCOMPARE(editor->zoom(), 2.0);
}

// 1800 pixels wide: fitted below 1; one step in snaps to 1/2, wider than
// the view; one step out comes within 5 % of the view and fits it exactly,
// where the step alone would give 0.420.
void TestEditImageView::stepNearTheViewFitsIt()
{
    auto editor = openedOn(plainPicture(1800, 100));
    QVERIFY(editor);
    QGraphicsView *view = editor->canvasView();
    VQ_WAIT_VERIFY(editor->zoom() < 1 && !barsShown(editor.get()), viewState(editor.get()));
    // The contents rectangle is used rather than the viewport because scroll bars lie inside it: a
    // bar coming or going changes the viewport but not this width.
    const int cw = view->contentsRect().width();
    QVERIFY2(qAbs(editor->zoom() - cw / 1800.0) < 1e-9, qPrintable(viewState(editor.get())));
    // A precondition on the screen, not a check of the editor. 0.5 / 1.1892 is 0.4204, which makes
    // the picture 757 pixels wide, so the view must be 721 to 796 pixels wide to be within 5 %.
    // Below 900 it is also narrower than the picture at 1/2.
    const double plain = 0.5 / vq::EditImage::zoomStep;
    QVERIFY2(qAbs(std::ceil(1800 * plain) - cw) < 0.05 * cw && cw < 900, qPrintable(viewState(editor.get())));
    // From a fit between 721/1800 and 796/1800 a plain step gives 0.476 to 0.526, near enough to
    // 1/2 to land on it.
    editor->slot_butZoomIn_clicked();
    QCOMPARE(editor->zoom(), 0.5);
    QCOMPARE(view->contentsRect().width(), cw);
    const QSize contents = view->contentsRect().size();
    editor->slot_butZoomOut_clicked();
    // The whole width or the whole height of the view, whichever is nearer
    // in proportion.
    const bool fillsWidth = qAbs(1800 * editor->zoom() - contents.width()) < 1e-6;
    const bool fillsHeight = qAbs(100 * editor->zoom() - contents.height()) < 1e-6;
    QVERIFY2(fillsWidth || fillsHeight, qPrintable(viewState(editor.get())));
    // 0.01 of zoom is 18 pixels of the picture's width, so the plain step cannot pass for a fit.
    QVERIFY(qAbs(editor->zoom() - plain) > 0.01);
}

// Drives the zoom to both ends by keys and checks that the actions go off at the step that crosses
// the limit, not earlier or later. The 12 x 8 picture may shrink until its shorter side is at most
// one pixel, and grow until the zoom is at least 100.
void TestEditImageView::zoomLimits()
{
    auto editor = openedOn(plainPicture(12, 8));
    QVERIFY(editor);
    QAction *in = actionOf(editor.get(), QStringLiteral("Zvětšit"));
    QAction *out = actionOf(editor.get(), QStringLiteral("Zmenšit"));
    QVERIFY(in->isEnabled() && out->isEnabled());
    int steps = 0;
    double last = editor->zoom();
    // The cap on steps turns an action that stays enabled into a failed check instead of an
    // endless loop. From 1 down to 1/8 takes twelve steps of a fourth root of 2.
    while (out->isEnabled() && steps < 100) {
        last = editor->zoom();
        QTest::keyClick(editor.get(), Qt::Key_Minus);
        ++steps;
    }
    QVERIFY(!out->isEnabled());
    // "last" is the zoom before the final key press: still above 1/8, while the zoom after it is
    // not.
    QVERIFY2(8 * editor->zoom() <= 1 && 8 * last > 1, qPrintable(viewState(editor.get())));
    const double lowest = editor->zoom();
    QTest::keyClick(editor.get(), Qt::Key_Minus);
    // A direct call does not pass through the disabled action, so the slot has to keep the limit
    // itself.
    editor->slot_butZoomOut_clicked();
    QCOMPARE(editor->zoom(), lowest);
    QTest::keyClick(editor.get(), Qt::Key_Plus);
    QVERIFY(out->isEnabled());
    steps = 0;
    while (in->isEnabled() && steps < 200) {
        last = editor->zoom();
        QTest::keyClick(editor.get(), Qt::Key_Plus);
        ++steps;
    }
    QVERIFY(!in->isEnabled());
    QVERIFY2(editor->zoom() >= 100 && last < 100, qPrintable(viewState(editor.get())));
    const double highest = editor->zoom();
    // The wheel bypasses the action as well and must stop at the same limit.
    wheel(editor.get(), 120, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), highest);
    QTest::keyClick(editor.get(), Qt::Key_Minus);
    QVERIFY(in->isEnabled());
}

// Only the wheel with Ctrl zooms, one step a notch, and a notch back returns to the starting zoom.
void TestEditImageView::ctrlWheelZooms()
{
    auto editor = openedOn(plainPicture(60, 50));
    QVERIFY(editor);
    QCOMPARE(editor->zoom(), 1.0);
    wheel(editor.get(), 120, Qt::NoModifier);
    QCOMPARE(editor->zoom(), 1.0);
    wheel(editor.get(), 120, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), vq::EditImage::zoomStep);
    wheel(editor.get(), -120, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), 1.0);
    // Over the canvas too.
    wheel(editor->canvasView()->viewport(), 120, Qt::ControlModifier);
    // One step from 1, not two: an event handled by both the canvas and the dialog would give
    // 1.414.
    QCOMPARE(editor->zoom(), vq::EditImage::zoomStep);
}

void TestEditImageView::barsNeededOnlyByEachOtherGo_data()
{
    QTest::addColumn<bool>("squeeze"); // the view a few pixels short, or both bars on
    QTest::newRow("view 4 pixels short of the picture") << true;
    QTest::newRow("both bars on where neither is needed") << false;
}

// Bars that only take each other's room go, and the view ends showing the
// whole picture.
void TestEditImageView::barsNeededOnlyByEachOtherGo()
{
    QFETCH(bool, squeeze);
    auto editor = openedOn(plainPicture(300, 200));
    QVERIFY(editor);
    QGraphicsView *view = editor->canvasView();
    VQ_WAIT_VERIFY(!barsShown(editor.get()) && view->viewport()->height() >= 200, viewState(editor.get()));
    // Either way the 300 x 200 picture no longer fits the viewport in both directions: the view is
    // 296 x 196 inside its frame, or the forced bars take the room.
    if (squeeze) {
        view->setMaximumSize(view->maximumSize() - QSize(4, 4));
    } else {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    // Applies the changed sizes now instead of at a later pass of the event loop, so the next
    // check sees both ranges above zero and the test really starts from the state it is about.
    editor->layout()->activate();
    QVERIFY2(view->horizontalScrollBar()->maximum() > 0 && view->verticalScrollBar()->maximum() > 0,
             qPrintable(viewState(editor.get())));
    editor->updateViewLimits();
    // The policy is checked too, since bars hidden by switching them off would also count as not
    // shown.
    VQ_WAIT_VERIFY(!barsShown(editor.get()) && view->viewport()->width() >= 300 && view->viewport()->height() >= 200
                       && view->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded,
                   viewState(editor.get()));
    // The bars went because the view got room, not because the picture was shrunk.
    QCOMPARE(editor->zoom(), 1.0);
}

// Before any layout the view may have no contents at all: no zoom of 0.
void TestEditImageView::emptyViewKeepsZoom()
{
    vq::EditImage editor(plainPicture(400, 300), nullptr, false);
    QGraphicsView *view = editor.canvasView();
    // The dialog is never shown, so its first resize event is sent by hand; the invalid old size
    // marks it as the first.
    QResizeEvent first(editor.size(), QSize());
    QApplication::sendEvent(&editor, &first);
    view->setGeometry(0, 0, 0, 0);
    // Less than 1 rather than equal to 0: taking the frame off an empty view can leave a negative
    // width.
    QVERIFY(view->contentsRect().width() < 1);
    editor.scrollRangeChanged();
    QCOMPARE(editor.zoom(), 1.0);
    // A scale of 0 cannot be inverted, and multiplying it by further steps would leave it at 0.
    // The step in below proves that the zoom still works.
    QVERIFY(view->transform().isInvertible());
    editor.slot_butZoomIn_clicked();
    QCOMPARE(editor.zoom(), vq::EditImage::zoomStep);
    QVERIFY(view->transform().isInvertible());
}

QTEST_MAIN(TestEditImageView)

#include "tst_editimageview.moc"
