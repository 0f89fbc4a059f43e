// Region editing in the image-map editor with a real mouse and keyboard on
// the demo title: a triangle drawn, one handle dragged, the region copied to
// the X clipboard (read back with xclip), bad clipboard texts refused while
// the editor keeps answering, an exercise page drawn, and the map saved and
// read back with sqlite3.
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QImage regionXvfbPicture()
{
    QImage picture(300, 200, QImage::Format_ARGB32);
    picture.fill(QColor(200, 220, 240));
    return picture;
}

QStringList regionXvfbAt(vq::ImageMapDialog *dialog, const QPointF &scenePoint)
{
    vq::ImageMapDialogGV *view = dialog->graphicsView();
    const QPoint global = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

QString regionXvfbText(vq::ImageMapDialog *dialog)
{
    QStringList texts;
    for (vq::ImageMapEditRegion *node = dialog->model().regionList(); node; node = node->next) {
        vq::ImageMapRegion region;
        node->toRegion(&region, dialog->model().mapWidth, dialog->model().mapHeight);
        texts << region.text();
    }
    return texts.join(QLatin1Char(' '));
}

QString regionXclip()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // The program owns the selection: it must keep answering while xclip reads.
    vqtest::waitUntil([&xclip]() { return xclip.state() == QProcess::NotRunning; }, vqtest::waitMs);
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace

class TstImageMapRegionEditXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawTriangle();
    void dragOneHandle();
    void copyToXClipboard();
    void badClipboardTexts_data();
    void badClipboardTexts();
    void exercisePage();
    void savedAndReadBack();
    void cleanupTestCase();

private:
    bool xdo(const QStringList &args);

    QTemporaryDir folder;
    QString path;
    int imageId = -1;
    int pageId = -1;
    QList<vq::ImageMapRegion> stored;
    QList<vq::ImageMapRegion> source;
    std::unique_ptr<vqtest::ModalAnswerer> answers;
    std::unique_ptr<vq::ImageMapDialog> dialog;
};

bool TstImageMapRegionEditXvfb::xdo(const QStringList &args)
{
    QString problem;
    if (vqtest::runXdo(args, &problem))
        return true;
    qWarning("xdotool: %s", qPrintable(problem));
    return false;
}

void TstImageMapRegionEditXvfb::initTestCase()
{
    QVERIFY(folder.isValid());
    path = folder.filePath(QStringLiteral("demo/DEMO.vq"));
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    const vqtest::CliResult item =
        vqtest::sqliteCli(path, QStringLiteral("select id, pg_id from items where type = 'image' order by id limit 1;"));
    QVERIFY2(item.ok, qPrintable(item.err));
    const QStringList ids = item.out.trimmed().split(QLatin1Char('|'));
    QCOMPARE(ids.size(), 2);
    imageId = ids.at(0).toInt();
    pageId = ids.at(1).toInt();
    answers.reset(new vqtest::ModalAnswerer);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle);
    QSqlQuery clear(QSqlDatabase::database());
    QVERIFY2(clear.exec(QStringLiteral("delete from image_maps where image_id = %1;").arg(imageId)),
             qPrintable(clear.lastError().text()));
    dialog.reset(new vq::ImageMapDialog(imageId, pageId, QString(), &stored, QString(), regionXvfbPicture(),
                                        QSize(300, 200), QTransform(), QSize(300, 200), QString()));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->activateWindow();
    VQ_WAIT_VERIFY(dialog->isActiveWindow(), QStringLiteral("the editor is not the active window"));
    dialog->setZoom(1.0);
}

// "Přidat oblast", a click and a Control drag from that point draw a
// rectangle; Delete on one corner leaves a triangle. (The click on the
// corner keeps the rectangle by moving its neighbours, which turns the
// ring's direction: the triangle is read from the other side.)
void TstImageMapRegionEditXvfb::drawTriangle()
{
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("butAddRegion"));
    QVERIFY(add);
    const QPoint button = add->mapToGlobal(add->rect().center());
    QVERIFY(xdo({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                 QStringLiteral("click"), QStringLiteral("1")}));
    VQ_WAIT_VERIFY(dialog->editMode() == vq::ImageMapDialog::Adding, QStringLiteral("mode %1").arg(dialog->editMode()));
    QVERIFY(xdo(regionXvfbAt(dialog.get(), QPointF(40, 40)) << QStringLiteral("click") << QStringLiteral("1")));
    VQ_WAIT_VERIFY(dialog->model().regionList(), QStringLiteral("no region"));
    QStringList args = regionXvfbAt(dialog.get(), QPointF(40, 40));
    args << QStringLiteral("keydown") << QStringLiteral("ctrl") << QStringLiteral("mousedown") << QStringLiteral("1");
    args << regionXvfbAt(dialog.get(), QPointF(80, 80)) << regionXvfbAt(dialog.get(), QPointF(120, 120));
    args << QStringLiteral("mouseup") << QStringLiteral("1") << QStringLiteral("keyup") << QStringLiteral("ctrl");
    QVERIFY(xdo(args));
    VQ_WAIT_VERIFY(regionXvfbText(dialog.get()) == QStringLiteral("40,40;40,120;120,120;120,40"),
                   regionXvfbText(dialog.get()));
    // Control is up again before the next press counts.
    VQ_WAIT_VERIFY(QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier,
                   QStringLiteral("modifiers %1").arg(int(QGuiApplication::queryKeyboardModifiers())));
    QVERIFY(xdo(regionXvfbAt(dialog.get(), QPointF(120, 40)) << QStringLiteral("click") << QStringLiteral("1")));
    VQ_WAIT_VERIFY(dialog->currentHandle() && dialog->currentHandle()->pos() == QPointF(120, 40),
                   QStringLiteral("no current point at 120, 40"));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Delete")}));
    VQ_WAIT_VERIFY(regionXvfbText(dialog.get()) == QStringLiteral("120,120;40,120;40,40"), regionXvfbText(dialog.get()));
}

// A plain drag of one handle moves that handle alone.
void TstImageMapRegionEditXvfb::dragOneHandle()
{
    QStringList args = regionXvfbAt(dialog.get(), QPointF(120, 120));
    args << QStringLiteral("mousedown") << QStringLiteral("1") << regionXvfbAt(dialog.get(), QPointF(125, 115))
         << regionXvfbAt(dialog.get(), QPointF(130, 110)) << QStringLiteral("mouseup") << QStringLiteral("1");
    QVERIFY(xdo(args));
    VQ_WAIT_VERIFY(regionXvfbText(dialog.get()) == QStringLiteral("130,110;40,120;40,40"), regionXvfbText(dialog.get()));
    QVERIFY(dialog->currentHandle());
    QCOMPARE(dialog->currentHandle()->pos(), QPointF(130, 110));
}

// Control+C on the current point's region: the X clipboard holds its text.
void TstImageMapRegionEditXvfb::copyToXClipboard()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("xclip is not installed");
    QVERIFY(xdo(regionXvfbAt(dialog.get(), QPointF(250, 150)) << QStringLiteral("key") << QStringLiteral("ctrl+c")));
    QString text;
    VQ_WAIT_VERIFY((text = regionXclip()) == QStringLiteral("Folvex ImageMap 1.0\n130,110;40,120;40,40"),
                   text.replace(QLatin1Char('\n'), QLatin1String("\\n")));
}

void TstImageMapRegionEditXvfb::badClipboardTexts_data()
{
    QTest::addColumn<QString>("text");
    const QString h = QStringLiteral("Folvex ImageMap 1.0\n");
    QTest::newRow("a final line feed") << h + "1,2;3,4;5,6\n";
    QTest::newRow("header 1.2") << QStringLiteral("Folvex ImageMap 1.2\n1,2;3,4;5,6");
    QTest::newRow("a y that is no number") << h + "1,2;3,y;5,6";
    QString huge = h;
    huge.reserve(50 * 1000 * 1000 + 32);
    while (huge.size() < 50 * 1000 * 1000)
        huge += QStringLiteral("12,34;");
    QTest::newRow("50 MB of points") << huge;
}

// Pasted with Control+V: nothing is added and the editor answers the next
// key at once.
void TstImageMapRegionEditXvfb::badClipboardTexts()
{
    QFETCH(QString, text);
    const QString before = regionXvfbText(dialog.get());
    QGuiApplication::clipboard()->setText(text);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
    const double zoom = dialog->zoom();
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("plus")}));
    VQ_WAIT_VERIFY(dialog->zoom() > zoom, QStringLiteral("zoom %1").arg(dialog->zoom()));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(regionXvfbText(dialog.get()), before);
    dialog->setZoom(1.0);
}

// Exercise map: a page drawn 240 wide and 101 high ends 100 high.
void TstImageMapRegionEditXvfb::exercisePage()
{
    std::unique_ptr<vq::ImageMapDialog> exercise(
        new vq::ImageMapDialog(imageId, pageId, regionXvfbPicture(), QSize(300, 200), QString(), &source));
    exercise->show();
    QVERIFY(QTest::qWaitForWindowExposed(exercise.get()));
    exercise->activateWindow();
    VQ_WAIT_VERIFY(exercise->isActiveWindow(), QStringLiteral("the exercise editor is not active"));
    exercise->setZoom(1.0);
    auto *add = exercise->findChild<QToolButton *>(QStringLiteral("butAddPage"));
    const QPoint button = add->mapToGlobal(add->rect().center());
    QVERIFY(xdo({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                 QStringLiteral("click"), QStringLiteral("1")}));
    VQ_WAIT_VERIFY(exercise->editMode() == vq::ImageMapDialog::Adding, QStringLiteral("mode %1").arg(exercise->editMode()));
    QStringList args = regionXvfbAt(exercise.get(), QPointF(20, 20));
    args << QStringLiteral("mousedown") << QStringLiteral("1") << regionXvfbAt(exercise.get(), QPointF(140, 70))
         << regionXvfbAt(exercise.get(), QPointF(260, 121)) << QStringLiteral("mouseup") << QStringLiteral("1");
    QVERIFY(xdo(args));
    VQ_WAIT_VERIFY(regionXvfbText(exercise.get()) == QStringLiteral("20,20;20,120;260,120;260,20"),
                   regionXvfbText(exercise.get()));
    exercise->on_butCancel_clicked();
    dialog->activateWindow();
    VQ_WAIT_VERIFY(dialog->isActiveWindow(), QStringLiteral("the editor is not active again"));
}

// OK writes the triangle; sqlite3 reads it from the title file.
void TstImageMapRegionEditXvfb::savedAndReadBack()
{
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
    const QPoint button = ok->mapToGlobal(ok->rect().center());
    QVERIFY(xdo({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                 QStringLiteral("click"), QStringLiteral("1")}));
    VQ_WAIT_VERIFY(!dialog->isVisible(), QStringLiteral("the editor is still open"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(vq::openTitle->commitChanges());
    const vqtest::CliResult row =
        vqtest::sqliteCli(path, QStringLiteral("select region from image_maps where image_id = %1;").arg(imageId));
    QVERIFY2(row.ok, qPrintable(row.err));
    QCOMPARE(row.out.trimmed(), QStringLiteral("130,110;40,120;40,40"));
}

void TstImageMapRegionEditXvfb::cleanupTestCase()
{
    dialog.reset();
}

QTEST_MAIN(TstImageMapRegionEditXvfb)
#include "tst_imagemapregionedit_xvfb.moc"
