// Texts that show pictures from web addresses, on a real X display: a title
// whose two pages each hold two such texts (an <img> from one address, a
// background from another; nothing answers there) is opened in the
// program's main window, and what the window then does with the pages' web
// texts, the page previews made again, a page turn onto such a page and back,
// printing both pages to a PDF file, leaves the program up with the title
// open. Each of these tears down a scene that holds texts whose pages may
// still be loading.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>


namespace {

const QString pictureText = QStringLiteral("<p>t1</p><img src=\"http://127.0.0.1:9/p1.png\">");
const QString backgroundText =
    QStringLiteral("<p style=\"background:url(https://127.0.0.1:9/b.png)\">t2</p>");

} // namespace

class TestWebTexts : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programStaysUp_data();
    void programStaysUp();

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
    } else {
        printToPdf();
    }
    const QString settled = settleAfterStep();
    QVERIFY2(settled.isEmpty(), qPrintable(settled));
    QVERIFY(vq::openTitle);
    QCOMPARE(vq::openTitle->pageCount(), 2);
    QCOMPARE(vq::openTitle->pageIdByOrd(1), first);
}

QTEST_MAIN(TestWebTexts)
#include "tst_webtexts_xvfb.moc"
