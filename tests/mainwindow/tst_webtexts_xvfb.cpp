// Texts that show pictures from web addresses, on a real X display: a title
// whose two pages each hold two such texts (an <img> from one address, a
// background from another; nothing answers there) and a square of the
// page's own colour is opened in the program's main window, and what the
// window then does with the pages' web texts, the page previews made again,
// a page turn onto such a page and back, printing both pages to a PDF file,
// a text's detail window opened and closed, leaves the program up with the title open. Each of these tears down a
// scene that holds texts whose pages may still be loading. Last, the folvex
// program itself opens a copy of the title from its command line (-d), turns
// to the second page and back with the keys and ends on Ctrl+Q, leaving the
// previews it drew unsaved.
#include "ModalAnswerer.h"
#include "ProgramWindows.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>


namespace {

const QString pictureText = QStringLiteral("<p>t1</p><img src=\"http://127.0.0.1:9/p1.png\">");
const QString backgroundText =
    QStringLiteral("<p style=\"background:url(https://127.0.0.1:9/b.png)\">t2</p>");

const QRect pageMark(650, 20, 60, 60);
const QRgb pageColours[] = {qRgb(16, 192, 192), qRgb(192, 16, 192)};

} // namespace

class TestWebTexts : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programStaysUp_data();
    void programStaysUp();
    void openedFromTheCommandLine();

private:
    void makeTitle();
    // Lets the scenes the step left go (their posted deletes run) and waits
    // until the shown page has loaded: the failure text, or empty.
    QString settleAfterStep();
    void printToPdf();

    QTemporaryDir prints;
};

void TestWebTexts::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QVERIFY(prints.isValid());
    // The title is made in the window, saved and opened again: the texts
    // are then the opened title's.
    QVERIFY(openTitleWindow(QStringLiteral("obrazky"), QStringLiteral("Obrázky z webu")));
    makeTitle();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(openTitleWindowOn(titlePath));
    const QString settled = settleAfterStep();
    QVERIFY2(settled.isEmpty(), qPrintable(settled));
}

void TestWebTexts::makeTitle()
{
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(vqtest::addPage(2, 2, 0, false, QString()));
    QVERIFY(title->commitChanges());
    title->reloadPageCache();
    for (int page = 1; page <= 2; ++page) {
        for (int i = 0; i < 2; ++i) {
            vq::FileItem text;
            text.type = QStringLiteral("text");
            text.name = QStringLiteral("Text %1").arg(i + 1);
            text.left = 80;
            text.top = 80 + 200 * i;
            text.width = 500;
            text.height = 120;
            text.layer = 111;
            text.visible = true;
            text.src = i == 0 ? pictureText : backgroundText;
            QVERIFY(title->insertTextRow(text, page) > 0);
        }
        vq::FileItem mark;
        mark.type = QStringLiteral("rect");
        mark.left = pageMark.left();
        mark.top = pageMark.top();
        mark.width = pageMark.width();
        mark.height = pageMark.height();
        mark.layer = 111;
        mark.visible = true;
        mark.locked = true;
        mark.brushColor = QColor(pageColours[page - 1]).name(QColor::HexArgb);
        mark.penColor = mark.brushColor;
        mark.penWidth = 1;
        QVERIFY(title->insertRectRow(mark, page) > 0);
    }
    trigger("actionSave");
}

QString TestWebTexts::settleAfterStep()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!vq::openTitle || !window->varnelScene())
        return QStringLiteral("no title open");
    if (!window->varnelScene()->settle(vqtest::waitMs))
        return QStringLiteral("page %1 did not finish loading").arg(window->varnelScene()->pageId());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QString();
}

void TestWebTexts::printToPdf()
{
    const QString pdf = prints.filePath(QStringLiteral("tisk.pdf"));
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return 0;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        print->setPrintRange(QAbstractPrintDialog::AllPages);
        return 1;
    });
    trigger("actionPrint");
    QVERIFY2(QFileInfo(pdf).size() > 0, "no PDF file");
}

void TestWebTexts::programStaysUp_data()
{
    QTest::addColumn<QString>("step");
    // The previews are made again: the scene they were drawn on goes.
    QTest::newRow("page previews") << QStringLiteral("previews");
    QTest::newRow("page turn") << QStringLiteral("turn");
    QTest::newRow("printing") << QStringLiteral("print");
    // The detail window of a text, opened and closed.
    QTest::newRow("detail window") << QStringLiteral("detail");
}

void TestWebTexts::programStaysUp()
{
    QFETCH(QString, step);
    const int first = vq::openTitle->pageIdByOrd(1);
    const int second = vq::openTitle->pageIdByOrd(2);
    if (step == QLatin1String("previews")) {
        // Twice: the second asks while the first one's drawing may still
        // wait for its texts.
        trigger("actionShowPagePreviews");
        trigger("actionShowPagePreviews");
        QVERIFY(vq::PreviewDock::existingDock());
    } else if (step == QLatin1String("turn")) {
        trigger("actionNextPage");
        VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == second,
                       QStringLiteral("page %1 shown").arg(window->varnelScene() ? window->varnelScene()->pageId() : -1));
        trigger("actionPrevPage");
        VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == first,
                       QStringLiteral("page %1 shown").arg(window->varnelScene() ? window->varnelScene()->pageId() : -1));
    } else if (step == QLatin1String("detail")) {
        vq::GraphicsFileItem *text = nullptr;
        for (QGraphicsItem *item : window->varnelScene()->items()) {
            auto *file = dynamic_cast<vq::GraphicsFileItem *>(item);
            if (file && file->FileItem::type == QLatin1String("text"))
                text = file;
        }
        QVERIFY(text);
        window->showItemDetail(text);
        QCOMPARE(window->openDetailWindows.size(), 1);
        QPointer<QWidget> detail = window->openDetailWindows.first();
        QVERIFY(QTest::qWaitForWindowExposed(detail.data(), vqtest::waitMs));
        window->closeDetailWindows();
        VQ_WAIT_VERIFY(!detail, QStringLiteral("the detail window is still there"));
    } else {
        printToPdf();
    }
    const QString settled = settleAfterStep();
    QVERIFY2(settled.isEmpty(), qPrintable(settled));
    QVERIFY(vq::openTitle);
    QCOMPARE(vq::openTitle->pageCount(), 2);
    QCOMPARE(vq::openTitle->pageIdByOrd(1), first);
}

void TestWebTexts::openedFromTheCommandLine()
{
    // The window of this test goes out of the way: its page shows the same
    // squares.
    window->hide();
    const QString folder = sandbox.filePath(QStringLiteral("program"));
    const QString copy = folder + QStringLiteral("/webtexty.vq");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(titlePath, copy));
    vqtest::ProgramWindows program(prints.filePath(QStringLiteral("screen.png")));
    QVERIFY2(program.start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), copy}), qPrintable(program.problem()));
    const QString shown = program.findWindow(QStringLiteral("Folvex - webtexty.vq"));
    QVERIFY2(!shown.isEmpty(), qPrintable(program.problem()));
    const auto pageOnScreen = [&](int index) {
        QString seen;
        const bool there = vqtest::waitUntil([&]() {
            if (!program.isRunning()) {
                seen = QStringLiteral("the program ended (exit code %1)").arg(program.exitCode());
                return true;
            }
            const QRect square = program.colourBox(program.screenShot(), pageColours[index]);
            seen = QStringLiteral("the square of page %1 at %2 x %3").arg(index + 1).arg(square.width()).arg(square.height());
            return square.width() > 20 && square.height() > 20;
        });
        return there && program.isRunning() ? QString() : seen;
    };
    QString seen = pageOnScreen(0);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    QVERIFY2(program.keys(shown, {QStringLiteral("Next")}), qPrintable(program.problem()));
    seen = pageOnScreen(1);
    QVERIFY2(seen.isEmpty(), qPrintable(QStringLiteral("after Page Down: ") + seen));
    QVERIFY2(program.keys(shown, {QStringLiteral("Prior")}), qPrintable(program.problem()));
    seen = pageOnScreen(0);
    QVERIFY2(seen.isEmpty(), qPrintable(QStringLiteral("after Page Up: ") + seen));
    QVERIFY2(program.keys(shown, {QStringLiteral("ctrl+q")}), qPrintable(program.problem()));
    // The previews it drew of the pages are not kept.
    const QString question = program.findWindow(QStringLiteral("Uložení náhledů"));
    QVERIFY2(!question.isEmpty(), qPrintable(program.problem()));
    QVERIFY2(program.answer(question, {QStringLiteral("n")}), "No did not answer the question");
    QVERIFY2(program.ends(), qPrintable(QStringLiteral("the program did not end on Ctrl+Q: ") + program.problem()));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(TestWebTexts)
#include "tst_webtexts_xvfb.moc"
