// Printing draws a page as the screen shows it: the demo title's sorting
// exercise and its video page, printed through the print actions' page
// rendering into a picture, against the same page shown in the main window
// once it is finished.
#include "RunWithTimeout.h"
#include "WaitUntil.h"

#include "DemoTitle.h"
#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

class TestPagePrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printedPageIsTheShownPage_data();
    void printedPageIsTheShownPage();

private:
    QTemporaryDir sandbox;
    vq::MainWindow *window = nullptr;
};

void TestPagePrint::initTestCase()
{
    QVERIFY(sandbox.isValid());
    vq::loadPreferences();
    const QString path = sandbox.filePath(QStringLiteral("demo/DEMO.vq"));
    QString err;
    QString problem;
    const int code =
        vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {path}, vqtest::waitMs, nullptr, &err, &problem);
    QVERIFY2(code == 0, qPrintable(QStringLiteral("make-demo-title: exit %1 %2 %3").arg(code).arg(err, problem)));
    window = vq::MainWindow::instance();
    window->show();
    QString opened = path;
    QVERIFY(window->openTitleFile(opened, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle);
}

void TestPagePrint::printedPageIsTheShownPage_data()
{
    QTest::addColumn<int>("ord");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("type");
    QTest::newRow("the sorting exercise") << 7 << demotitle::demoExerciseRect() << QStringLiteral("web");
    // Without the control bar, which slides in on its own time.
    QTest::newRow("the video") << 6 << demotitle::demoVideoRect().adjusted(0, 0, 0, -80) << QStringLiteral("video2");
}

void TestPagePrint::printedPageIsTheShownPage()
{
    QFETCH(int, ord);
    QFETCH(QRect, box);
    QFETCH(QString, type);
    const int pageId = vq::openTitle->pageIdByOrd(ord);
    QVERIFY(pageId > 0);
    vq::openTitle->setActivePage(pageId);
    vq::openTitle->showActPage();
    vq::VarnelScene *scene = window->varnelScene();
    QCOMPARE(scene->pageId(), pageId);
    bool onPage = false;
    for (QGraphicsItem *item : scene->items())
        if (auto *file = dynamic_cast<vq::GraphicsFileItem *>(item))
            onPage = onPage || file->FileItem::type == type;
    if (!onPage && type == QLatin1String("video2"))
        QSKIP("no gst-launch-1.0 here: the demo has no video");
    QVERIFY2(onPage, qPrintable(type));
    QVERIFY2(scene->settle(vqtest::waitMs), "the shown page did not finish loading");
    scene->clearSelection();
    const QImage shown = scene->renderToPixmap().toImage().convertToFormat(QImage::Format_RGB32);

    QImage printed(demotitle::pageWidth, demotitle::pageHeight, QImage::Format_RGB32);
    printed.fill(Qt::white);
    QPainter painter(&printed);
    window->printPage(&painter, pageId, 0, true);
    painter.end();

    int differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = printed.pixel(x, y);
            const int d = qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            differing += d > 60 ? 1 : 0;
        }
    }
    const int all = box.width() * box.height();
    const QPoint middle = box.center();
    if (differing > all / 20) {
        shown.save(sandbox.filePath(QStringLiteral("shown.png")));
        printed.save(sandbox.filePath(QStringLiteral("printed.png")));
        sandbox.setAutoRemove(false);
    }
    QVERIFY2(differing <= all / 20,
             qPrintable(QStringLiteral("%1 of %2 pixels of the box differ; in its middle the screen shows (%3, %4, "
                                       "%5), the print (%6, %7, %8); pictures in %9")
                            .arg(differing)
                            .arg(all)
                            .arg(qRed(shown.pixel(middle)))
                            .arg(qGreen(shown.pixel(middle)))
                            .arg(qBlue(shown.pixel(middle)))
                            .arg(qRed(printed.pixel(middle)))
                            .arg(qGreen(printed.pixel(middle)))
                            .arg(qBlue(printed.pixel(middle)))
                            .arg(sandbox.path())));
}

QTEST_MAIN(TestPagePrint)
#include "tst_pageprint.moc"
