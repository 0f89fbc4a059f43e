// Printing draws a page as the screen shows it: the demo title's sorting
// exercise and its video page, printed through the print actions' page
// rendering into a picture, against the same page shown in the main window
// once it is finished; and ten pages printed to a PDF file from the menu,
// in a file that fits the pages, looking as the pages do, the pages ahead
// waiting while one is printed.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"

#include "DemoTitle.h"
#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "items/VideoItem2QtAV.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestPagePrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printedPageIsTheShownPage_data();
    void printedPageIsTheShownPage();
    void tenPagesToPdf();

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
    // With the control bar, which grows in after the video is made: both
    // drawings show it grown.
    QTest::newRow("the video") << 6 << demotitle::demoVideoRect() << QStringLiteral("video2");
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
    // A video's bar grows in after the video is made: the screen shows it
    // grown, and so is it to be printed.
    const auto barSliding = [scene]() {
        for (QGraphicsItem *item : scene->items()) {
            QGraphicsObject *object = item->toGraphicsObject();
            const auto *video = object ? qobject_cast<vq::VideoItem2QtAV *>(object) : nullptr;
            if (video && video->isBarSliding())
                return true;
        }
        return false;
    };
    VQ_WAIT_VERIFY(!barSliding(), QStringLiteral("a video's bar still grows"));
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

namespace {

// The output of a program run to its end, empty with the reason in problem
// when it did not run or failed.
QByteArray toolOutput(const QString &program, const QStringList &args, QString &problem)
{
    QString err;
    QString out;
    const int code = vqtest::runWithTimeout(program, args, vqtest::waitMs, &out, &err, &problem);
    if (code != 0 && problem.isEmpty())
        problem = QStringLiteral("%1: exit %2 %3").arg(program).arg(code).arg(err);
    return code == 0 ? out.toLocal8Bit() : QByteArray();
}

// Copies a page of the open title, with its items, to the end of the title.
bool appendPageCopy(int sourceId, int newId, int ord)
{
    if (!vqtest::addPage(newId, ord, 0, false, QString()))
        return false;
    const QSqlRecord record = QSqlDatabase::database().record(QStringLiteral("items"));
    QStringList columns;
    QStringList values;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        if (name == QLatin1String("id"))
            continue;
        columns << QLatin1Char('"') + name + QLatin1Char('"');
        values << (name == QLatin1String("pg_id") ? QStringLiteral("?") : QLatin1Char('"') + name + QLatin1Char('"'));
    }
    return vqtest::execSql(QStringLiteral("insert into items(%1) select %2 from items where pg_id = ?;")
                               .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
                           {newId, sourceId})
           >= 0;
}

// The share of the pixels of two pictures of one size that differ clearly.
double differingShare(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))));
            differing += d > 60 ? 1 : 0;
        }
    }
    return double(differing) / qMax(1, a.width() * a.height());
}

} // namespace

// Ten pages printed from "Tisk..." to a PDF file at the printer's own fine
// resolution: the file holds the pages' own drawing, no picture of the whole
// paper under a mask that hides nothing, comes out small and soon, and looks
// as the pages do.
void TestPagePrint::tenPagesToPdf()
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QVERIFY2(!pdftoppm.isEmpty(), "pdftoppm (poppler-utils) is needed");
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title);
    const int pictures = title->pageIdByOrd(3);
    while (title->pageCount() < 10) {
        QVERIFY(appendPageCopy(pictures, 1000 + title->pageCount(), title->pageCount() + 1));
        title->reloadPageCache();
    }
    QCOMPARE(title->pageCount(), 10);

    const QString pdf = sandbox.filePath(QStringLiteral("tisk.pdf"));
    QPageLayout layout;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return 0;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        print->setPrintRange(QAbstractPrintDialog::AllPages);
        layout = print->printer()->pageLayout();
        return 1;
    });
    // What the printing holds off the screen, seen on each turn of the
    // events its waits run: the pages loaded, in the order of the papers,
    // the first of them the one being printed.
    struct Seen
    {
        int firstTick = -1;
        int firstFrontTick = -1;
    };
    QMap<int, Seen> seen;
    QMap<int, int> ordOf;
    for (int ord = 1; ord <= 10; ++ord)
        ordOf.insert(title->pageIdByOrd(ord), ord);
    QStringList ticks;
    int tick = 0;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&]() {
        QMap<int, int> loaded;   // ord -> page id
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *view = qobject_cast<vq::VarnelView *>(widget);
            auto *scene = view ? qobject_cast<vq::VarnelScene *>(view->scene()) : nullptr;
            // An offscreen scene names no page: its items' rows do.
            const QList<QGraphicsItem *> items = scene ? scene->items() : QList<QGraphicsItem *>();
            for (QGraphicsItem *item : items) {
                auto *file = dynamic_cast<vq::GraphicsFileItem *>(item);
                if (file && ordOf.contains(file->FileItem::pgId)) {
                    loaded.insert(ordOf.value(file->FileItem::pgId), file->FileItem::pgId);
                    break;
                }
            }
        }
        if (loaded.isEmpty())
            return;
        ++tick;
        QStringList ords;
        for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) {
            Seen &page = seen[it.key()];
            if (page.firstTick < 0)
                page.firstTick = tick;
            if (it == loaded.cbegin() && page.firstFrontTick < 0)
                page.firstFrontTick = tick;
            ords << QString::number(it.key());
        }
        if (ticks.isEmpty() || ticks.last() != ords.join(QLatin1Char(',')))
            ticks << ords.join(QLatin1Char(','));
    });
    watch.start();
    QElapsedTimer clock;
    clock.start();
    window->formAction("actionPrint")->trigger();
    const qint64 ms = clock.elapsed();
    watch.stop();
    const qint64 bytes = QFileInfo(pdf).size();
    qInfo("ten pages printed in %lld ms into %lld bytes", ms, bytes);
    QVERIFY2(bytes > 0, "no PDF file");

    QStringList problems;
    // Four of the pages have web views (the text and formula, the exercise,
    // the question and the drawing), each drawn once its views have been
    // quiet for a second. The pages printed next load while one is printed,
    // so those seconds pass side by side, at any speed of the machine: every
    // page that was waited for as the one being printed (the first aside)
    // was loaded, and so began its wait, while a page before it was being
    // printed. How long the whole takes is bench_page_print's.
    int waitedFor = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (it.value().firstFrontTick < 0)
            continue;
        if (waitedFor++ > 0 && it.value().firstTick >= it.value().firstFrontTick)
            problems << QStringLiteral("page %1 began its wait only when it was printed").arg(it.key());
    }
    if (waitedFor < 2)
        problems << QStringLiteral("%1 pages seen waiting as printed").arg(waitedFor);
    if (!problems.isEmpty())
        problems << QStringLiteral("the pages loaded, as they changed: ") + ticks.join(QStringLiteral(" / "));
    if (bytes > 3 * 1024 * 1024)
        problems << QStringLiteral("the file has %1 bytes").arg(bytes);

    // Every mask in the file lets something through: python3 reads each
    // masked picture's size and whether its mask (a soft one, or a stencil
    // whose samples mark what is hidden) hides it all.
    QString problem;
    const QByteArray masks = toolOutput(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import re,sys,zlib\n"
                        "d=open(sys.argv[1],'rb').read()\n"
                        "objs=dict((int(n),b) for n,b in re.findall(rb'(\\d+) 0 obj(.*?)endobj',d,re.S))\n"
                        "def data(o):\n"
                        "  s=o[o.index(b'stream')+6:o.rindex(b'endstream')]\n"
                        "  s=s[2:] if s.startswith(b'\\r\\n') else s[1:]\n"
                        "  return zlib.decompressobj().decompress(s) if b'/FlateDecode' in o[:o.index(b'stream')] else s\n"
                        "for n,o in sorted(objs.items()):\n"
                        "  h=o[:o.find(b'stream')]\n"
                        "  m=re.search(rb'/S?Mask\\s+(\\d+) 0 R',h)\n"
                        "  if b'/Subtype /Image' not in h or not m: continue\n"
                        "  w=re.search(rb'/Width\\s+(\\d+)',h).group(1).decode()\n"
                        "  ht=re.search(rb'/Height\\s+(\\d+)',h).group(1).decode()\n"
                        "  o=objs[int(m.group(1))]\n"
                        "  mh=o[:o.find(b'stream')]\n"
                        "  none=b'\\xff' if b'/ImageMask true' in mh and not re.search(rb'/Decode\\s*\\[\\s*1\\s+0',mh) else b'\\0'\n"
                        "  if not data(o).strip(none): print(w+' x '+ht)\n"),
         pdf},
        problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    for (const QByteArray &hidden : masks.trimmed().split('\n'))
        if (!hidden.isEmpty())
            problems << QStringLiteral("a %1 picture under a mask that hides it all").arg(QString::fromLatin1(hidden));

    // Each paper, drawn coarsely, shows its page as the program draws it.
    const int dpi = 36;
    const QString drawn = sandbox.filePath(QStringLiteral("papir"));
    toolOutput(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, drawn}, problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    layout.setOrientation(QPageLayout::Landscape);
    const QRectF paint = layout.paintRectPoints();
    const QRect area(qRound(paint.x() * dpi / 72), qRound(paint.y() * dpi / 72), qRound(paint.width() * dpi / 72),
                     qRound(paint.height() * dpi / 72));
    for (int ord = 1; ord <= 10; ++ord) {
        const QImage paper =
            QImage(QStringLiteral("%1-%2.png").arg(drawn).arg(ord, 2, 10, QLatin1Char('0'))).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!paper.isNull(), qPrintable(QStringLiteral("paper %1 was not drawn").arg(ord)));
        QImage page(area.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        window->printPage(&painter, title->pageIdByOrd(ord), 0, true);
        painter.end();
        const double share = differingShare(paper.copy(area), page);
        if (share > 0.05) {
            page.save(QStringLiteral("%1-%2-program.png").arg(drawn).arg(ord));
            problems << QStringLiteral("paper %1 differs from its page in %2 % of its pixels").arg(ord).arg(100 * share);
        }
    }
    if (!problems.isEmpty() || qEnvironmentVariableIsSet("VQ_KEEP_PRINT"))
        sandbox.setAutoRemove(false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; ")) + QStringLiteral("; files in ") + sandbox.path()));
}

QTEST_MAIN(TestPagePrint)
#include "tst_pageprint.moc"
