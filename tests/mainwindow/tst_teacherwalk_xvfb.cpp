// A teacher on the demo title in the real main window on an X display: ink
// drawn, partly erased, an object deleted after the question and taken back
// with Ctrl+Z and Upravit > Zpět; Ctrl+S pressed while a detail window has
// the keys; the page preview written on a save; Return in the text editor's
// size field. The pointer and the keys
// come from xdotool as X events, the modal windows are the real ones, the
// screen is read back as screenshots and the file with the sqlite3 tool.
#include "DemoTitle.h"
#include "MenuClicks.h"
#include "ModalDriver.h"
#include "PageWindowDriver.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titledb/FileItem.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using vqtest::largestDifference;
using vqtest::rgbText;

class TestTeacherWalk : public QObject, public vqtest::PageWindowDriver
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void inkKeptThroughDeleteAndUndo();
    void redoNeverBringsAStateThePageNeverHad();
    void ctrlSInADetailWindow();
    void previewAsSavedWithoutHandles();
    void returnInTheSizeFieldKeepsTheEditor();

private:
    // Turns to the page of the ord (1 = first) and waits until it is shown.
    void showPage(int ord);

    QTemporaryDir sandbox;
    const QColor blue = QColor(20, 40, 230);
    const QColor panel = QColor(demotitle::pages[0].panel);
    const QColor red = QColor(demotitle::firstPageRectColour);
};

void TestTeacherWalk::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(sandbox.isValid() && shots.isValid());
    titlePath = sandbox.filePath(QStringLiteral("DEMO_Ukazka/DEMO_Ukazka.vq"));
    QString err;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {titlePath}, vqtest::waitMs, nullptr, &err);
    QVERIFY2(code == 0 && QFileInfo::exists(titlePath), qPrintable(QStringLiteral("make-demo-title: %1 %2").arg(code).arg(err)));

    vq::loadPreferences();
    // Deleting asks first, as it does for a teacher who never ticked the box.
    if (!vq::prefs.flag(vq::PrefFlag::confirmDelete))
        vq::prefs.flags.toggle(vq::PrefFlag::confirmDelete);
    vq::prefs.eraserMode = false;
    vq::prefs.eraserWidthMul = 3;
    vq::UserCredentials teacher;
    teacher.login = QStringLiteral("ucitel");
    vq::setCurrentUser(teacher);
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(teacher.login);
    // The MathJax copy laid out by the build stands beside the program.
    const QString build = qEnvironmentVariable("FOLVEX_BUILD_DIR");
    QVERIFY2(QFileInfo::exists(build + QStringLiteral("/mathjax/MathJax.js")), qPrintable(build));
    vq::titlecontext::appFolder = build + QStringLiteral("/app");
    window->mathJaxState = 0;
    window->showNormal();
    window->setGeometry(0, 0, 1250, 950);
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true) && vq::openTitle);
    vq::titlecontext::setTitleWritable(true);
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"), QStringLiteral("3")}),
             qPrintable(lastError));
}

void TestTeacherWalk::init()
{
    window->graphicsToolBarObj->selectTool(0);
    showPage(1);
}

void TestTeacherWalk::cleanupTestCase()
{
    if (window) {
        window->closeDetailWindows();
        window->graphicsToolBarObj->selectTool(0);
        window->hide();
    }
}

void TestTeacherWalk::showPage(int ord)
{
    QVERIFY2(turnToPage(ord), qPrintable(lastError));
}

// Blue ink across the first page, its middle rubbed out, the red rectangle
// deleted after the question: Ctrl+Z brings the rectangle back with the ink
// as it was, the next Ctrl+Z the rubbed-out middle, Upravit > Zpět the ink's
// stroke itself.
void TestTeacherWalk::inkKeptThroughDeleteAndUndo()
{
    const QRect box = demotitle::firstPageRect();
    const QPointF onRect = box.center();
    // Along the bottom of the page, where only the panel lies.
    const QPointF left(150, 560);
    const QPointF middle(400, 560);
    const QPointF right(650, 560);
    window->graphicsToolBarObj->selectTool(3);
    window->colPalToolBarObj->setPenColor(blue);
    window->colPalToolBarObj->penWidthSlider()->setValue(10);
    QVERIFY2(stroke(QPointF(100, 560), QPointF(700, 560)), qPrintable(lastError));
    QString failure = waitForColours({{left, blue}, {middle, blue}, {right, blue}, {onRect, red}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after drawing: ") + failure));
    window->graphicsToolBarObj->selectTool(9);
    QVERIFY2(stroke(QPointF(400, 520), QPointF(400, 595)), qPrintable(lastError));
    failure = waitForColours({{left, blue}, {middle, panel}, {right, blue}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after erasing: ") + failure));

    window->graphicsToolBarObj->selectTool(0);
    QVERIFY2(click(onRect), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->varnelScene()->selectedItems().size() == 1,
                   QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    QString asked;
    vqtest::ModalDriver driver;
    driver.add(QString::fromUtf8("Mazání"), [&](QWidget *w, vqtest::ModalDriver &d) {
        asked = w->windowTitle();
        for (QPushButton *button : w->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Ano"))
                d.click(button);
    });
    QVERIFY2(key(QStringLiteral("Delete")), qPrintable(lastError));
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    QCOMPARE(asked, QString::fromUtf8("Mazání"));
    failure = waitForColours({{onRect, panel}, {left, blue}, {middle, panel}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after deleting: ") + failure));

    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    failure = waitForColours({{onRect, red}, {left, blue}, {middle, panel}, {right, blue}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after the first Ctrl+Z: ") + failure));
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    failure = waitForColours({{onRect, red}, {left, blue}, {middle, blue}, {right, blue}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after the second Ctrl+Z: ") + failure));
    QString problem;
    QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionUndo"), &problem), qPrintable(problem));
    failure = waitForColours({{onRect, red}, {left, panel}, {middle, panel}, {right, panel}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after Upravit > Zpět: ") + failure));
}

// Ink drawn, then the rectangle moved; both taken back. Redo gives no
// moved rectangle without the ink that was drawn before it was moved.
void TestTeacherWalk::redoNeverBringsAStateThePageNeverHad()
{
    const QRect box = demotitle::firstPageRect();
    const QPointF ink(250, 500);
    window->graphicsToolBarObj->selectTool(3);
    window->colPalToolBarObj->setPenColor(blue);
    window->colPalToolBarObj->penWidthSlider()->setValue(10);
    QVERIFY2(stroke(QPointF(150, 500), QPointF(350, 500)), qPrintable(lastError));
    QString failure = waitForColours({{ink, blue}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after drawing: ") + failure));
    window->graphicsToolBarObj->selectTool(0);
    const QPointF from = box.center();
    const QPointF to = from + QPointF(350, 0);
    QVERIFY2(stroke(from, to), qPrintable(lastError));
    failure = waitForColours({{to, red}, {from, panel}, {ink, blue}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after moving: ") + failure));

    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    failure = waitForColours({{from, red}, {to, panel}, {ink, blue}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after undoing the move: ") + failure));
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    failure = waitForColours({{from, red}, {ink, panel}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after undoing the ink: ") + failure));

    // Redo, then a save that comes after it: once saved, the redo was handled.
    QVERIFY2(key(QStringLiteral("ctrl+shift+z")), qPrintable(lastError));
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QString seen;
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    failure = waitForColours({{from, red}, {to, panel}, {ink, panel}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after redo: ") + failure));
    const QStringList rows = vqtest::sqliteLines(
        titlePath, QStringLiteral("select left from items where type = 'rect' and width = %1 and height = %2;")
                       .arg(box.width())
                       .arg(box.height()));
    QCOMPARE(rows, QStringList{QString::number(box.left())});
}

// The detail window of the sun picture in front, with the keys: Ctrl+S saves.
void TestTeacherWalk::ctrlSInADetailWindow()
{
    showPage(3);
    const int panelId = itemOfType(QStringLiteral("rect"));
    QVERIFY(panelId > 0);
    vq::openTitle->setItemPos(panelId, 0, 20);
    vq::GraphicsFileItem *picture = nullptr;
    for (vq::GraphicsFileItem *item : window->fileItems())
        if (item->FileItem::type == QLatin1String("image"))
            picture = item;
    QVERIFY(picture);
    window->showItemDetail(picture);
    QWidget *detail = nullptr;
    const auto shown = [&]() {
        for (const QPointer<QWidget> &open : qAsConst(window->openDetailWindows))
            if (open && open->isVisible())
                detail = open;
        return detail != nullptr;
    };
    VQ_WAIT_VERIFY(shown(), QStringLiteral("%1 detail windows").arg(window->openDetailWindows.size()));
    QVERIFY(QTest::qWaitForWindowExposed(detail, vqtest::waitMs));
    const QRect frame = detail->frameGeometry();
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(frame.center().x()),
                  QString::number(frame.top() + 40), QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(lastError));
    VQ_WAIT_VERIFY(QApplication::activeWindow() == detail, QStringLiteral("the detail window lost the keys"));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")}),
             qPrintable(lastError));
    QString seen;
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    QCOMPARE(vqtest::sqliteLines(titlePath, QStringLiteral("select top from items where id = %1;").arg(panelId)),
             QStringList{QStringLiteral("20")});
    window->closeDetailWindows();
}

// The rectangle moved while selected and saved: the stored preview is the
// page without handles. Moved again, taken back and saved: the preview
// shows it back in place, still without handles.
void TestTeacherWalk::previewAsSavedWithoutHandles()
{
    const int pageId = vq::openTitle->activePageId();
    const QRect box = demotitle::firstPageRect();
    const QPointF moved = box.center() + QPointF(350, 0);
    QVERIFY2(stroke(box.center(), moved), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->varnelScene()->selectedItems().size() == 1, QStringLiteral("nothing selected"));
    QString failure = waitForColours({{moved, red}});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QString seen;
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    QPoint where;
    QImage stored = storedPreview(pageId);
    QVERIFY2(!stored.isNull(), "no preview stored");
    int difference = largestDifference(stored, currentPagePicture(), &where);
    QVERIFY2(difference < 48, qPrintable(QStringLiteral("the preview differs from the page by %1 at %2, %3")
                                             .arg(difference).arg(where.x()).arg(where.y())));

    QVERIFY2(stroke(moved, box.center()), qPrintable(lastError));
    failure = waitForColours({{box.center(), red}});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    failure = waitForColours({{moved, red}});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    stored = storedPreview(pageId);
    difference = largestDifference(stored, currentPagePicture(), &where);
    QVERIFY2(difference < 48, qPrintable(QStringLiteral("after the undo the preview differs by %1 at %2, %3")
                                             .arg(difference).arg(where.x()).arg(where.y())));
}

// "Upravit text..." of the page's text; 14 typed into the size field and
// Return: the editor stays open; Storno closes it.
void TestTeacherWalk::returnInTheSizeFieldKeepsTheEditor()
{
    showPage(5);
    vq::TextItem *text = nullptr;
    for (vq::GraphicsFileItem *item : window->fileItems())
        if (!text)
            text = dynamic_cast<vq::TextItem *>(item);
    QVERIFY(text);
    bool openAfterReturn = false;
    int sizeShown = 0;
    vqtest::ModalDriver driver;
    driver.add(QStringLiteral("vq::HtmlEdit"), [&](QWidget *w, vqtest::ModalDriver &d) {
        auto *size = w->findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"));
        if (!size || !d.click(size))
            return;
        vqtest::waitUntil([&]() { return size->hasFocus(); });
        if (!d.key(size, QStringLiteral("ctrl+a")) || !d.key(size, QStringLiteral("1")) || !d.key(size, QStringLiteral("4"))
            || !d.key(size, QStringLiteral("Return")))
            return;
        vqtest::waitUntil([&]() { return size->value() == 14; });
        sizeShown = size->value();
        // The queued acceptance of a Return the dialog took would run now.
        vqtest::waitSteady([&]() { return QString::number(w->isVisible()); }, nullptr, 1500);
        openAfterReturn = w->isVisible();
        for (QPushButton *button : w->findChildren<QPushButton *>(QStringLiteral("butCancel")))
            if (w->isVisible())
                d.click(button);
    });
    QTimer::singleShot(0, text, [text]() { text->editHtml(); });
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.problem));
    QCOMPARE(sizeShown, 14);
    QVERIFY2(openAfterReturn, "Return in the size field closed the editor");
}

QTEST_MAIN(TestTeacherWalk)

#include "tst_teacherwalk_xvfb.moc"
