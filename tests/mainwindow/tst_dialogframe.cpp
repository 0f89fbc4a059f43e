// The frameless dialog frame and the run of dialogs inside it in the touch
// interface.
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "mainwindow/CustomWindow.h"
#include "mainwindow/MainWindow.h"
#include "app/ModalSeam.h"

#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

namespace {

// Toggling blindly would switch the mode off on a second call with true. The comparison makes
// repeated calls harmless, which init and cleanup depend on when both call it with false.
void setTouch(bool on)
{
    if (vq::prefs.flag(vq::PrefFlag::tabletOpt) != on)
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
}

// Icons have no useful comparison of their own. Drawn at one size and turned into one pixel
// format, they can be compared as images, pixel by pixel.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(40, 40)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Takes the same way through QIcon as the button's icon, so any scaling to 40 by 40 affects both
// sides alike.
QImage resourceImage(const QString &path)
{
    return iconImage(QIcon(path));
}

// Searches the whole tree below the frame by object name and type, and returns null if nothing
// fits. Most callers use the result unchecked, so a renamed part of the form shows up as a crash.
// QWidget as the type matches any kind of widget.
template<typename T>
T *part(const QWidget *frame, const char *name)
{
    return frame->findChild<T *>(QString::fromLatin1(name));
}

// Counts the close events a widget receives.
class CloseCounter : public QObject
{
public:
    int closes = 0;
    // Counts and passes on: the base class returns false, so the watched widget still receives its
    // close event.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return QObject::eventFilter(watched, event);
    }
};

// Reads the flag from the native window, not from the widget's own flags. There is no such window
// before the widget is first shown, and the answer is then false, so the tests show the widget
// first.
bool hasStaysOnTop(QWidget *widget)
{
    return widget->windowHandle() && (widget->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

} // namespace

// The tests share the touch preference, the tool size and vq::prompts::dialogStack, all of them
// global. init sets the preferences, and cleanup checks that the stack was left empty.
class TestDialogFrame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void construction();
    void registration();
    void modeSix();
    void touchTitleBar_data();
    void touchTitleBar();
    void contentAndTitle();
    void styleSheetIsPainted();
    void maximiseAndMinimise();
    void dragging_data();
    void dragging();
    void doubleClicks();
    void closingClosesTheDialogOnTop();
    void dialogParentFollowsTheTouchInterface();
    void execInFrameRunsTheProtocol();
    void execInFrameEndsWithTheDialogsCode();
    void nestedFramesUnwindInOrder();
    void wrappersLiftStaysOnTopWhileTheyRun();
    void floatingKeyboardButton();
};

// 64 lies below the 128 at which touchTitleBar expects a large title bar, so the other tests get
// the small one even in the touch interface.
void TestDialogFrame::init()
{
    setTouch(false);
    vq::prefs.tabletToolsSize = 64;
}

// The touch mode is reset first because a failed QVERIFY returns at once. An entry left on the
// stack could point to a dialog that no longer exists and would be offered as a parent in the next
// test.
void TestDialogFrame::cleanup()
{
    setTouch(false);
    QVERIFY(vq::prompts::dialogStack.isEmpty());
}

void TestDialogFrame::construction()
{
    CustomWindow frame(nullptr, false);
    QCOMPARE(frame.objectName(), QStringLiteral("CustomWindow"));
    // The mask removes the bits that hold the kind of window. What is left must be exactly the
    // frameless hint, with no other hint beside it.
    QCOMPARE(frame.windowFlags() & ~Qt::WindowType_Mask, Qt::WindowFlags(Qt::FramelessWindowHint));
    QVERIFY(frame.isWindow());
    // A frame over another window is a window of its own, not a child widget.
    CustomWindow over(&frame, true);
    QVERIFY(over.isWindow());
    QCOMPARE(over.parentWidget(), static_cast<QWidget *>(&frame));
    QVERIFY(frame.hasMouseTracking());
    QVERIFY(part<QWidget>(&frame, "titleBar")->hasMouseTracking());
    // Mouse tracking is not inherited from the parent, so each part the pointer can cross needs it
    // switched on. Without it a widget gets no move events while no button is down.
    for (const char *name : {"LTitle", "tbMenu", "pbMin", "pbMax", "pbClose", "centralWidget"})
        QVERIFY2(part<QWidget>(&frame, name)->hasMouseTracking(), name);
    QVERIFY(frame.styleSheet().contains(QStringLiteral("#titleBar")));
    QCOMPARE(iconImage(part<QToolButton>(&frame, "tbMenu")->icon()),
             resourceImage(QStringLiteral(":/ui/images/app_icon.png")));
    // A new frame carries the app_rest icon though it is not maximised; modeSix finds app_max
    // there after setMode(6).
    QCOMPARE(iconImage(part<QPushButton>(&frame, "pbMax")->icon()),
             resourceImage(QStringLiteral(":/ui/images/app_rest.png")));
    QCOMPARE(iconImage(part<QPushButton>(&frame, "pbMin")->icon()),
             resourceImage(QStringLiteral(":/ui/images/app_min.png")));
    QCOMPARE(iconImage(part<QPushButton>(&frame, "pbClose")->icon()),
             resourceImage(QStringLiteral(":/ui/images/app_close.png")));
    QCOMPARE(part<QWidget>(&frame, "centralWidget")->layout()->contentsMargins(), QMargins(9, 9, 9, 9));
    // There is no content before setContent is called, so users of content() have to expect null.
    QVERIFY(frame.content() == nullptr);
    QVERIFY(!frame.isDragging());

    // The close action of the form closes the frame.
    QAction *close = frame.findChild<QAction *>(QStringLiteral("actionClose"));
    QVERIFY(close);
    QCOMPARE(close->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    // Finding the action in the form is not enough: its shortcut works on the frame only if the
    // action is also among the frame's own actions.
    QVERIFY(frame.actions().contains(close));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame, vqtest::waitMs));
    close->trigger();
    QVERIFY(!frame.isVisible());
}

// The second constructor argument decides whether a frame joins the list behind frames(): false
// registers it, true leaves it out.
void TestDialogFrame::registration()
{
    // Other frames may already exist in this process, so the counts are compared with this
    // starting number and not with zero.
    const int before = CustomWindow::frames().size();
    auto *first = new CustomWindow(nullptr, false);
    auto *second = new CustomWindow(nullptr, false);
    CustomWindow unregistered(nullptr, true);
    QCOMPARE(CustomWindow::frames().size(), before + 2);
    QVERIFY(!CustomWindow::frames().contains(&unregistered));

    // Shows and hides the frames in the list. The unregistered one must stay as it was.
    CustomWindow::setAllVisible(true);
    QVERIFY(first->isVisible() && second->isVisible());
    QVERIFY(!unregistered.isVisible());
    CustomWindow::setAllVisible(false);
    QVERIFY(!first->isVisible() && !second->isVisible());

    delete first;
    // Destroying a frame takes it off the list, so setAllVisible does not reach a deleted one.
    QCOMPARE(CustomWindow::frames().size(), before + 1);
    QVERIFY(!CustomWindow::frames().contains(first));
    delete second;
    QCOMPARE(CustomWindow::frames().size(), before);
}

// Both buttons are seen first, so the missing minimise button afterwards is the work of
// setMode(6).
void TestDialogFrame::modeSix()
{
    CustomWindow frame(nullptr, true);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame, vqtest::waitMs));
    QVERIFY(part<QWidget>(&frame, "pbMin")->isVisible());
    QVERIFY(part<QWidget>(&frame, "pbMax")->isVisible());
    frame.setMode(6);
    QVERIFY(!part<QWidget>(&frame, "pbMin")->isVisible());
    QVERIFY(part<QWidget>(&frame, "pbMax")->isVisible());
    QVERIFY(part<QWidget>(&frame, "pbClose")->isVisible());
    QVERIFY(part<QWidget>(&frame, "LTitle")->isVisible());
    QCOMPARE(iconImage(part<QPushButton>(&frame, "pbMax")->icon()),
             resourceImage(QStringLiteral(":/ui/images/app_max.png")));
}

// The two rows sit on either side of the limit: 127 is the last size with the small title bar and
// 128 the first with the large one.
void TestDialogFrame::touchTitleBar_data()
{
    QTest::addColumn<int>("toolsSize");
    QTest::addColumn<bool>("large");
    QTest::newRow("127 keeps the desktop sizes") << 127 << false;
    QTest::newRow("128 enlarges the title bar") << 128 << true;
}

void TestDialogFrame::touchTitleBar()
{
    QFETCH(int, toolsSize);
    QFETCH(bool, large);
    // The touch mode and the tool size are set before the frame is made, since it may read them
    // while it is being built.
    setTouch(true);
    vq::prefs.tabletToolsSize = toolsSize;
    CustomWindow frame(nullptr, true);
    frame.setMode(6);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame, vqtest::waitMs));
    // No maximise button in the touch interface, not even after setMode.
    QVERIFY(!part<QWidget>(&frame, "pbMax")->isVisible());
    QWidget *titleBar = part<QWidget>(&frame, "titleBar");
    auto *close = part<QPushButton>(&frame, "pbClose");
    if (large) {
        // With a tool size of 128 the bar is 100 high, the label and the close button are 70 and
        // the menu button is 43. These are fixed sizes, not multiples of the preference.
        QCOMPARE(titleBar->height(), 100);
        QCOMPARE(titleBar->styleSheet(), QStringLiteral("font-size: 60px;"));
        QCOMPARE(part<QWidget>(&frame, "LTitle")->height(), 70);
        QCOMPARE(close->size(), QSize(70, 70));
        QCOMPARE(close->iconSize(), QSize(70, 70));
        QCOMPARE(part<QToolButton>(&frame, "tbMenu")->size(), QSize(43, 43));
        QCOMPARE(part<QToolButton>(&frame, "tbMenu")->iconSize(), QSize(43, 43));
    } else {
        // At 127 the bar is 40 high, with a close button of 40 and a menu button of 16, and no
        // style sheet is set on the bar.
        QCOMPARE(titleBar->height(), 40);
        QVERIFY(titleBar->styleSheet().isEmpty());
        QCOMPARE(close->size(), QSize(40, 40));
        QCOMPARE(part<QToolButton>(&frame, "tbMenu")->size(), QSize(16, 16));
    }
}

// Placing a dialog in a frame sets the title label, hands the dialog to the central widget and
// carries its stay on top flag over to the frame.
void TestDialogFrame::contentAndTitle()
{
    CustomWindow frame(nullptr, true);
    auto *dialog = new QDialog;
    // Set before setContent, which is where the frame takes the flag over from the dialog.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    frame.setContent(dialog, QStringLiteral("Vlastnosti stránky"));
    QCOMPARE(frame.content(), static_cast<QWidget *>(dialog));
    QCOMPARE(part<QLabel>(&frame, "LTitle")->text(), QStringLiteral("Vlastnosti stránky"));
    QVERIFY(frame.windowFlags() & Qt::WindowStaysOnTopHint);
    // The central widget is now the parent, so the dialog is deleted together with the frame
    // unless it is taken out before.
    QCOMPARE(dialog->parentWidget(), part<QWidget>(&frame, "centralWidget"));

    CustomWindow plain(nullptr, true);
    auto *other = new QDialog;
    plain.setContent(other, QString());
    // The counterpart: a dialog without the flag must not give it to the frame.
    QVERIFY(!(plain.windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestDialogFrame::styleSheetIsPainted()
{
    CustomWindow frame(nullptr, true);
    frame.resize(300, 200);
    // grab() draws the widget into a pixmap without the window being on the screen. In the 300 by
    // 200 image x = 0 is the left border, y = 199 the bottom one, and (150, 150) lies inside.
    const QImage shot = frame.grab().toImage();
    // The style sheet's black border and white background on a frameless window.
    QCOMPARE(QColor(shot.pixel(0, 150)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(150, 199)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(150, 150)), QColor(Qt::white));
    // The title bar is blue behind its label.
    QWidget *titleBar = part<QWidget>(&frame, "titleBar");
    // The image covers the whole frame, so the middle of the title bar has to be converted to the
    // frame's coordinates.
    const QPoint inTitle = titleBar->mapTo(&frame, QPoint(titleBar->width() / 2, titleBar->height() / 2));
    QCOMPARE(QColor(shot.pixel(inTitle)), QColor(127, 127, 255));
}

void TestDialogFrame::maximiseAndMinimise()
{
    CustomWindow frame(nullptr, true);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame, vqtest::waitMs));
    auto *pbMax = part<QPushButton>(&frame, "pbMax");
    // The same button works both ways: the first click maximises and shows app_rest, the second
    // restores and shows app_max.
    pbMax->click();
    QVERIFY(frame.windowState() & Qt::WindowMaximized);
    QCOMPARE(iconImage(pbMax->icon()), resourceImage(QStringLiteral(":/ui/images/app_rest.png")));
    pbMax->click();
    QVERIFY(!(frame.windowState() & Qt::WindowMaximized));
    QCOMPARE(iconImage(pbMax->icon()), resourceImage(QStringLiteral(":/ui/images/app_max.png")));

    // This slot is a toggle too; called on a minimised frame it brings the frame back.
    frame.minimizeBtnClicked();
    QVERIFY(frame.windowState() & Qt::WindowMinimized);
    frame.minimizeBtnClicked();
    QVERIFY(!(frame.windowState() & Qt::WindowMinimized));
}

// The column drags says whether the press starts a drag, moves whether the frame then follows the
// mouse. They differ in the touch interface, where a drag begins but the frame stays in place. A
// press 4 pixels from the left or top edge starts none.
void TestDialogFrame::dragging_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("drags");
    QTest::addColumn<bool>("moves");
    QTest::newRow("title bar") << QPoint(60, 20) << false << true << true;
    QTest::newRow("left edge") << QPoint(4, 20) << false << false << false;
    QTest::newRow("top edge") << QPoint(60, 4) << false << false << false;
    QTest::newRow("below the title bar") << QPoint(60, 120) << false << false << false;
    QTest::newRow("touch interface") << QPoint(60, 20) << true << true << false;
}

// Sends a press, a move, a release and another move straight to the frame, and checks the drag
// state and the position along the way.
void TestDialogFrame::dragging()
{
    QFETCH(QPoint, press);
    QFETCH(bool, touch);
    QFETCH(bool, drags);
    QFETCH(bool, moves);
    setTouch(touch);
    CustomWindow frame(nullptr, true);
    frame.setGeometry(100, 100, 400, 300);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame, vqtest::waitMs));
    // Read after the window is shown, because the window system may have placed it elsewhere than
    // asked. The later positions are compared with this one.
    const QPoint start = frame.pos();
    const QPoint global = frame.mapToGlobal(press);

    // The events are built by hand to give exact local and global positions. sendEvent delivers
    // them to the frame itself, not to the child widget under the point.
    QMouseEvent down(QEvent::MouseButtonPress, press, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &down);
    QVERIFY(down.isAccepted());
    QCOMPARE(frame.isDragging(), drags);

    // The two distances differ, so swapped axes would be noticed. A frame at (100, 100) has to end
    // at (130, 117).
    const QPoint step(30, 17);
    // A move event names no button that caused it; the held left button is given in the set of
    // pressed buttons.
    QMouseEvent move(QEvent::MouseMove, press + step, global + step, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&frame, &move);
    QCOMPARE(frame.pos(), moves ? start + step : start);

    QMouseEvent up(QEvent::MouseButtonRelease, press + step, global + step, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&frame, &up);
    QVERIFY(!frame.isDragging());

    // After the release moving the mouse moves nothing.
    const QPoint after = frame.pos();
    // No button is pressed now, so a frame that still followed the mouse would have kept its drag
    // state past the release.
    QMouseEvent hover(QEvent::MouseMove, press, global + step + step, Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&frame, &hover);
    QCOMPARE(frame.pos(), after);
}

// Double clicks at three places: on the title bar they toggle the maximised state, below it they
// do nothing, and on the menu button they close the frame.
void TestDialogFrame::doubleClicks()
{
    CustomWindow frame(nullptr, true);
    frame.setGeometry(50, 50, 400, 300);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame, vqtest::waitMs));

    QTest::mouseDClick(&frame, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    QVERIFY(frame.windowState() & Qt::WindowMaximized);
    QTest::mouseDClick(&frame, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    QVERIFY(!(frame.windowState() & Qt::WindowMaximized));
    // Below the title bar a double click does nothing.
    QTest::mouseDClick(&frame, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QVERIFY(!(frame.windowState() & Qt::WindowMaximized));
    QVERIFY(frame.isVisible());

    // On the menu button the frame closes.
    const QRect menu = part<QWidget>(&frame, "tbMenu")->geometry();
    QTest::mouseDClick(&frame, Qt::LeftButton, Qt::NoModifier, menu.topLeft() + QPoint(2, 2));
    QVERIFY(!frame.isVisible());
}

void TestDialogFrame::closingClosesTheDialogOnTop()
{
    // The counters are declared before the frame and the dialogs they watch, so they are destroyed
    // after them and still exist for any late close event.
    CloseCounter hostedCloses;
    CloseCounter topCloses;
    CustomWindow frame(nullptr, true);
    auto *dialog = new QDialog;
    dialog->installEventFilter(&hostedCloses);
    frame.setContent(dialog, QStringLiteral("Dialog"));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame, vqtest::waitMs));

    // Alone: the hosted dialog is closed (queued) and the frame is rejected.
    frame.setResult(-1);
    frame.close();
    QVERIFY(!frame.isVisible());
    QCOMPARE(frame.result(), int(QDialog::Rejected));
    // Still 0 right after close(): the dialog's own closing is queued and comes when the wait
    // below runs the event loop.
    QCOMPARE(hostedCloses.closes, 0);
    VQ_WAIT_COMPARE(hostedCloses.closes, 1);

    // With a dialog running over it, that one is closed first.
    QDialog onTop;
    onTop.installEventFilter(&topCloses);
    onTop.show();
    // The stack is filled by hand in the order in which dialogs would open, so the last entry is
    // the one on top.
    vq::prompts::dialogStack.append(&frame);
    vq::prompts::dialogStack.append(&onTop);
    frame.show();
    frame.close();
    VQ_WAIT_COMPARE(topCloses.closes, 1);
    // Still 1 from the first part: the second close() went to the dialog on top and did not reach
    // the hosted one.
    QCOMPARE(hostedCloses.closes, 1);
    // The entries point to local objects, and cleanup requires an empty stack.
    vq::prompts::dialogStack.clear();

    // A frame that hosts no dialog closes like any dialog.
    CustomWindow empty(nullptr, true);
    empty.show();
    QVERIFY(empty.close());
}

// The parent offered to new dialogs is null on the desktop even while a dialog runs. In the touch
// interface it is the running dialog, and null again once the stack is empty.
void TestDialogFrame::dialogParentFollowsTheTouchInterface()
{
    QDialog running;
    QVERIFY(vq::prompts::dialogParent() == nullptr);
    vq::prompts::dialogStack.append(&running);
    QVERIFY(vq::prompts::dialogParent() == nullptr);
    setTouch(true);
    QCOMPARE(vq::prompts::dialogParent(), static_cast<QWidget *>(&running));
    vq::prompts::dialogStack.clear();
    QVERIFY(vq::prompts::dialogParent() == nullptr);
}

// The answerer calls the function below while the dialog is open, so the frame is inspected in the
// middle of its run. The findings go into variables checked afterwards, because QVERIFY returns
// without a value and cannot be used in a function that returns int.
void TestDialogFrame::execInFrameRunsTheProtocol()
{
    setTouch(true);
    vqtest::ModalAnswerer answerer;
    auto *dialog = new QDialog;
    dialog->setWindowTitle(QStringLiteral("Vložit obrázek"));
    QPointer<CustomWindow> seenFrame;
    bool frameShown = false;
    bool onTopFlag = false;
    // This and parentSeen start with the opposite of what is expected. If the function never ran,
    // or did not recognise the frame, the checks would fail.
    bool registered = true;
    QRect geometry;
    QString title;
    QWidget *parentSeen = reinterpret_cast<QWidget *>(1);
    answerer.pushDialog([&](QWidget *d) {
        // value(0) gives null on an empty stack, where first() would not be allowed; the condition
        // below then skips the inspection.
        seenFrame = qobject_cast<CustomWindow *>(vq::prompts::dialogStack.value(0));
        if (seenFrame && vq::prompts::dialogStack.size() == 1 && seenFrame->content() == d) {
            frameShown = seenFrame->isVisible() && d->isVisible();
            onTopFlag = seenFrame->windowFlags() & Qt::WindowStaysOnTopHint;
            registered = CustomWindow::frames().contains(seenFrame);
            geometry = seenFrame->geometry();
            title = part<QLabel>(seenFrame, "LTitle")->text();
            parentSeen = seenFrame->parentWidget();
        }
        return int(QDialog::Accepted);
    });
    // runDialog takes the frame in the touch interface.
    QCOMPARE(vq::prompts::runDialog(dialog), int(QDialog::Accepted));
    QVERIFY(frameShown);
    QVERIFY(onTopFlag);
    QVERIFY(!registered);
    // The frame covers the whole desktop in the touch interface.
    QCOMPARE(geometry, QRect(0, 0, QApplication::desktop()->width(), QApplication::desktop()->height()));
    QCOMPARE(title, QStringLiteral("Vložit obrázek"));
    QVERIFY(parentSeen == nullptr);
    // The frame is gone, the dialog lives on without a parent for its caller.
    QVERIFY(seenFrame.isNull());
    // The dialog has to be taken out of the frame before the frame is destroyed, or it would be
    // deleted with its parent.
    QVERIFY(dialog->parent() == nullptr);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(vq::prompts::dialogStack.isEmpty());
    QCOMPARE(answerer.last().title, QStringLiteral("Vložit obrázek"));

    // Unanswered, the dialog is rejected and nothing waits.
    QCOMPARE(vq::prompts::execInFrame(dialog), int(QDialog::Rejected));
    QVERIFY(dialog->parent() == nullptr);
    // Without a parent the dialog belongs to its caller, which has to delete it.
    delete dialog;
}

void TestDialogFrame::execInFrameEndsWithTheDialogsCode()
{
    setTouch(true);
    vqtest::ModalAnswerer answerer;
    QDialog dialog;
    // 7 is neither Accepted nor Rejected, so the code must come through the frame unchanged and
    // not be reduced to yes or no.
    answerer.pushDialog([](QWidget *) { return 7; });
    QCOMPARE(vq::prompts::execInFrame(&dialog), 7);
    QCOMPARE(dialog.result(), 7);

    // A dialog that finishes by itself ends the frame with its code.
    answerer.pushDialog([](QWidget *d) {
        // done() is called while the frame is still running, as a dialog does when its own button
        // is pressed.
        static_cast<QDialog *>(d)->done(3);
        return 3;
    });
    QCOMPARE(vq::prompts::execInFrame(&dialog), 3);
}

// Runs one dialog from inside another. While a frame runs, the windows below it give up their stay
// on top flag, and they must get it back in reverse order as the runs end.
void TestDialogFrame::nestedFramesUnwindInOrder()
{
    setTouch(true);
    vqtest::ModalAnswerer answerer;
    QWidget onTop;
    onTop.setWindowFlags(onTop.windowFlags() | Qt::WindowStaysOnTopHint);
    onTop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&onTop, vqtest::waitMs));

    QDialog outer;
    QDialog inner;
    bool innerParentIsOuterFrame = false;
    QWidget *outerFrame = nullptr;
    bool outerLostFlag = false;
    bool onTopLostFlag = false;
    int stackDepth = 0;
    int innerResult = 0;
    // Answers are used in the order they are pushed. This one serves the outer dialog, and the
    // inner run started within it takes the second.
    answerer.pushDialog([&](QWidget *) {
        outerFrame = vq::prompts::dialogStack.last();
        onTopLostFlag = !hasStaysOnTop(&onTop);
        // A dialog the running one opens gets the running frame as parent.
        QWidget *parent = vq::prompts::dialogParent();
        auto *nested = new QDialog(parent);
        delete nested;
        // Returns once the inner dialog has ended, so the next line sees the outer frame after the
        // inner one has given the flag back.
        innerResult = vq::prompts::runDialog(&inner);
        // The outer frame has its flag back once the inner run is over.
        outerLostFlag = !(outerFrame->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        return int(QDialog::Accepted);
    });
    answerer.pushDialog([&](QWidget *) {
        // Two entries are expected: the outer frame and above it the inner frame, whose parent
        // must be the outer one.
        stackDepth = vq::prompts::dialogStack.size();
        QWidget *innerParent = vq::prompts::dialogStack.last()->parentWidget();
        innerParentIsOuterFrame = innerParent && innerParent == outerFrame
                                  && qobject_cast<CustomWindow *>(innerParent);
        return 11;
    });
    QCOMPARE(vq::prompts::runDialog(&outer), int(QDialog::Accepted));
    QCOMPARE(innerResult, 11);
    QCOMPARE(stackDepth, 2);
    QVERIFY(innerParentIsOuterFrame);
    QVERIFY(onTopLostFlag);
    QVERIFY(!outerLostFlag);
    // The outer run is over as well, so the window that was on top before has its flag again.
    QVERIFY(hasStaysOnTop(&onTop));
    QVERIFY(vq::prompts::dialogStack.isEmpty());
}

// A window with the stay on top flag would cover a dialog opened later. Each wrapper has to lift
// the flag for the time of its dialog and then put it back.
void TestDialogFrame::wrappersLiftStaysOnTopWhileTheyRun()
{
    QWidget onTop;
    onTop.setWindowFlags(onTop.windowFlags() | Qt::WindowStaysOnTopHint);
    onTop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&onTop, vqtest::waitMs));
    QStringList liftedDuring;
    // The handler answers in place of the real dialogs, so nothing waits for a user, and it is
    // called while the wrapper has the flag lifted.
    vq::ModalSeam::setHandler([&](vq::ModalSeam::Request &request) {
        // The kind is noted only if the flag is gone at that moment, so a wrapper that did not
        // lift it is missing from the list compared below.
        if (!hasStaysOnTop(&onTop))
            liftedDuring << request.kind;
        request.ok = false;
        return int(QMessageBox::Ok);
    });
    bool ok = true;
    vq::prompts::critical(nullptr, QStringLiteral("a"), QStringLiteral("b"));
    vq::prompts::information(nullptr, QStringLiteral("a"), QStringLiteral("b"));
    vq::prompts::question(nullptr, QStringLiteral("a"), QStringLiteral("b"));
    vq::prompts::warning(nullptr, QStringLiteral("a"), QStringLiteral("b"));
    vq::prompts::getColor(Qt::red, nullptr, QStringLiteral("a"));
    vq::prompts::getInt(nullptr, QStringLiteral("a"), QStringLiteral("b"), 1, 0, 9, 1, &ok);
    vq::prompts::getItem(nullptr, QStringLiteral("a"), QStringLiteral("b"), {QStringLiteral("x")}, 0,
                            false, &ok);
    vq::prompts::getText(nullptr, QStringLiteral("a"), QStringLiteral("b"), QLineEdit::Normal,
                            QString(), &ok);
    QDialog dialog;
    // init switched the touch interface off, so this takes the way without a frame, and the
    // request has the kind "dialog".
    vq::prompts::runDialog(&dialog);
    // The handler refers to local variables and must not stay set after this function returns.
    vq::ModalSeam::clearHandler();
    QCOMPARE(liftedDuring, QStringList({"critical", "information", "question", "warning", "getColor",
                                        "getInt", "getItem", "getText", "dialog"}));
    // Checked after all nine calls: a wrapper that lifted the flag for good would also let the
    // later ones pass the check in the handler, so this one is needed too.
    QVERIFY(hasStaysOnTop(&onTop));
}

void TestDialogFrame::floatingKeyboardButton()
{
    // Dialogs pass their keyboard button; it is a child, so not hidden until told.
    QWidget dialog;
    // isHidden() is used in the checks because the dialog itself is never shown. It tells whether
    // the button was hidden explicitly, while isVisible() would be false in any case.
    auto *plain = new QToolButton(&dialog);
    auto *forced = new QToolButton(&dialog);
    auto *touch = new QToolButton(&dialog);
    vq::MainWindow *window = vq::MainWindow::instance();
    // Neither forced nor in the touch interface: the button is hidden and gets no action.
    window->setupFloatKeybButton(plain, false);
    QVERIFY(plain->isHidden());
    QVERIFY(plain->defaultAction() == nullptr);

    // Forced, the button is offered on the desktop as well and gets its action and an icon size of
    // 40 by 40.
    window->setupFloatKeybButton(forced, true);
    QVERIFY(!forced->isHidden());
    QVERIFY(forced->defaultAction() != nullptr);
    QCOMPARE(forced->iconSize(), QSize(40, 40));

    setTouch(true);
    window->setupFloatKeybButton(touch, false);
    QVERIFY(!touch->isHidden());
    // The buttons share one action of the main window, so a change to that action reaches the
    // button of every dialog set up this way.
    QCOMPARE(touch->defaultAction(), forced->defaultAction());
}

// This file is a test program of its own too, and it needs its moc output included for the class
// with Q_OBJECT defined above.
QTEST_MAIN(TestDialogFrame)
#include "tst_dialogframe.moc"
