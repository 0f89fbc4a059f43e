// The paragraph style change in the program's own window on a real X display:
// two selected texts get another class from the menu entry, the rows are read
// back with sqlite3 and the page shows the new colour; the same class twice
// brings the dialog's warning, read from the screen.
#include "MenuClicks.h"
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "items/ChangeStyle.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

// Counts near-pure red pixels. A pixel counts only with red above 215 and both green and blue
// below 40, so a glyph edge blended half with white, about (255, 128, 128), is left out. An image
// with no size gives 0.
int changeStyleRedPixels(const QImage &shot)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 215 && c.green() < 40 && c.blue() < 40)
                ++count;
        }
    return count;
}

} // namespace

// QObject has to stay the first base class, because moc requires that under multiple inheritance.
// initTestCase runs once, ahead of the test, and leaves the title open with its styles committed.
class TestChangeStyleXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoTextsGetTheNewClass();

private:
    // Gives the id of the new row, or -1 when the insert or the commit fails.
    int addText(int top);
};

void TestChangeStyleXvfb::initTestCase()
{
    // The path is taken relative to the working directory. The "ces" data must be staged before
    // ocrText is asked to read the warning with it.
    QString problem;
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("ces")}, &problem),
             qPrintable(problem));
    QVERIFY(openTitleWindow(QStringLiteral("styly"), QStringLiteral("Styly")));
    // Only "cervena" sets a colour, so red text on the page later shows that the class really
    // changed.
    vq::openTitle->setDocumentStyles(QStringLiteral(".nadpis { font-weight: bold; }\n.cervena { color: #ff0000; }"));
    QVERIFY(vq::openTitle->commitChanges());
}

int TestChangeStyleXvfb::addText(int top)
{
    QSqlQuery query(QSqlDatabase::database());
    // The three placeholders are the page, the top and the source. With a height of 80, the tops
    // 100 and 250 used below give 100 to 180 and 250 to 330, so the two texts do not overlap.
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, angle, "
                                 "created_by) values(?, 'text', 100, ?, 400, 80, 65, ?, 0, 'ucitel')"));
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(top);
    query.addBindValue(QStringLiteral("<html><body><div class=\"nadpis\" style=\"font-size:40pt\">███</div>"
                                      "</body></html>"));
    if (!query.exec())
        return -1;
    const int id = query.lastInsertId().toInt();
    return vq::openTitle->commitChanges() ? id : -1;
}

void TestChangeStyleXvfb::twoTextsGetTheNewClass()
{
    const int first = addText(100);
    const int second = addText(250);
    QVERIFY(first > 0 && second > 0);
    // The rows went in through SQL and not through the scene, so the page is reset before its
    // items are looked up.
    window->resetActivePage(false);
    trigger("actionZoom100");
    for (int id : {first, second}) {
        vq::TextItem *item = nullptr;
        VQ_WAIT_VERIFY((item = dynamic_cast<vq::TextItem *>(window->pageScene()->getFileItemById(id)))
                           && !item->isLoading,
                       QStringLiteral("text %1 not shown").arg(id));
        // setSelected on an item does not clear the rest of the selection, so both texts are
        // selected after the loop.
        item->setSelected(true);
    }

    // The dialog and its warning are real windows: they are worked from
    // timers while they run.
    QString warningTitle;
    QString warningRead;
    // Keeps the latest recognised text for the failure message, even when it never matched.
    QString lastRead = QStringLiteral("no warning");
    QTimer boxes;
    connect(&boxes, &QTimer::timeout, [&]() {
        // While the style dialog itself is the active modal widget this cast gives null, and the
        // tick does nothing.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const QImage shot = box->grab().toImage();
        QString text;
        if (vq::ocrText(&text, shot.scaled(shot.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation), "ces",
                        nullptr, false))
            lastRead = text.simplified();
        // The box is accepted only once the phrase has been recognised. A misread leaves it open,
        // and the next tick, 300 ms later, tries again.
        if (lastRead.contains(QStringLiteral("stejný jako původní"))) {
            warningTitle = box->windowTitle();
            warningRead = lastRead;
            box->accept();
        }
    });
    boxes.start(300);

    // 0 is untouched, 1 the same class submitted, 2 the warning dealt with, 3 the second OK click
    // returned.
    int step = 0;
    QString dialogTitle;
    QString problem;
    QTimer dialogs;
    connect(&dialogs, &QTimer::timeout, [&]() {
        auto *dialog = qobject_cast<vq::ChangeStyle *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || step != 0)
            return;
        // Set before the click, so that any later tick returns at the guard instead of filling in
        // the dialog again.
        step = 1;
        dialogTitle = dialog->windowTitle();
        dialog->cbOld->setCurrentText(QStringLiteral("nadpis"));
        dialog->cbNew->setCurrentText(QStringLiteral("nadpis"));
        if (!vqtest::clickWidget(dialog->butOK, &problem))
            return;
        // The warning was read and closed; the dialog stays.
        if (!dialog->isVisible() || warningRead.isEmpty())
            return;
        step = 2;
        dialog->cbNew->setCurrentText(QStringLiteral("cervena"));
        vqtest::clickWidget(dialog->butOK, &problem);
        step = 3;
    });
    dialogs.start(300);

    QAction *entry = window->formAction("actionChangeStyle");
    QVERIFY(entry);
    QVERIFY2(vqtest::chooseFromMenuBar(window, entry, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(step == 3, QStringLiteral("step %1, %2, read: %3").arg(step).arg(problem, lastRead));
    QCOMPARE(dialogTitle, QStringLiteral("Změna stylu odstavců"));
    QCOMPARE(warningTitle, QStringLiteral("Styly jsou stejné"));
    QVERIFY2(warningRead.contains(QStringLiteral("Nový styl je stejný jako původní")), qPrintable(warningRead));
    dialogs.stop();
    boxes.stop();

    // Each "like" yields 1 or 0 and || joins them as text. A changed row reads "10", an untouched
    // one "01", and one holding both classes "11".
    const QStringList classes =
        readBack(QStringLiteral("select (src like '%class=\"cervena\"%') || (src like '%nadpis%') from items "
                                "where id in (%1, %2) order by id;")
                     .arg(first)
                     .arg(second))
            .split(QLatin1Char('\n'));
    QCOMPARE(classes, QStringList({QStringLiteral("10"), QStringLiteral("10")}));

    // The page shows both red.
    for (int id : {first, second}) {
        vq::TextItem *item = nullptr;
        int red = 0;
        VQ_WAIT_VERIFY(
            ([&]() {
                item = dynamic_cast<vq::TextItem *>(window->pageScene()->getFileItemById(id));
                if (!item || item->isLoading)
                    return false;
                // The item's scene rectangle becomes a viewport rectangle, so only this text's own
                // area is counted and one red text cannot stand in for the other.
                const QRect box = window->view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
                red = changeStyleRedPixels(window->view()->viewport()->grab(box).toImage());
                return red > 400;
            }()),
            QStringLiteral("text %1: %2 red pixels").arg(id).arg(red));
    }
}

QTEST_MAIN(TestChangeStyleXvfb)
#include "tst_changestyle_xvfb.moc"
