// The captioned image set and the batch page operations in the program's own
// main window on a real X display, over a demo title: what the dialogs show
// (with screenshots) and the rows they write, read back with the sqlite3 tool.
#include "DemoTitle.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "dialogs/BatchPageEdit.h"
#include "dialogs/InsImgSet.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates the screenshot folder if needed and returns its path; without the environment variable
// it lies under the system's temporary folder.
QString pageDialogsShotFolder()
{
    const QString folder =
        qEnvironmentVariable("FOLVEX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/test-shots");
    QDir().mkpath(folder);
    return folder;
}

// Runs one statement on the default database connection, binding the values to the question marks
// in order. A statement that cannot be prepared or run gives false.
bool pageDialogsExec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Types the text as key events carrying the characters (also letters
// outside ASCII, which have no key code of their own).
void pageDialogsType(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Key code 0 makes the widget take the character from the event's text. sendEvent delivers
        // at once and does not take ownership, so events on the stack are fine.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

} // namespace

// The tests share one main window and one title and run in the order declared. Rows written by one
// test are still there for the next, which is why later checks count from ids read beforehand.
class TestPageDialogsXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void imageSetShowsRowsAndNevejdeSe();
    void imageSetInsertsCaptionedGroups();
    void batchPagesGridsAndCopies();

private:
    QString readBack(const QString &sql);
    QString writePng(const QString &name, int width, int height, QRgb colour);

    // Holds the title and the generated pictures and is removed together with the test object.
    QTemporaryDir folder;
    QString titlePath;
    // Obtained from MainWindow::instance() in initTestCase and not deleted here.
    vq::MainWindow *window = nullptr;
};

void TestPageDialogsXvfb::initTestCase()
{
    QVERIFY(folder.isValid());
    titlePath = folder.filePath(QStringLiteral("DEMO_Dialogy/DEMO_Dialogy.vq"));
    QString error;
    {
        // Answers message boxes raised while the title is created; the block ends it before the
        // main window comes up.
        vqtest::ModalAnswerer answers;
        QVERIFY2(demotitle::makeDemoTitle(titlePath, error), qPrintable(error));
    }
    vq::setCurrentUser(vq::UserCredentials());
    window = vq::MainWindow::instance();
    // The batch test later assigns a page to a different login to get one that this user does not
    // own.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    vqtest::ModalAnswerer answers;
    QVERIFY(window->openTitleFile(titlePath, nullptr, 0, 0, true));
    // The tests below use this global pointer without checking it again.
    QVERIFY(vq::openTitle);
    vq::titlecontext::setTitleWritable(true);
}

// Reads the title file through a separate sqlite3 process, so the result is what has really been
// stored. Saving comes first; otherwise changes still held by the program could be missing from
// the answer.
QString TestPageDialogsXvfb::readBack(const QString &sql)
{
    QAction *save = window->formAction("actionSave");
    if (save) {
        // Triggering a disabled action does nothing, so it is enabled whatever the window thinks
        // about unsaved changes.
        save->setEnabled(true);
        save->trigger();
    }
    const vqtest::CliResult result = vqtest::sqliteCli(titlePath, sql);
    // A failure is only logged here; the output is returned all the same and the caller's
    // comparison has to catch it.
    if (!result.ok)
        qWarning("sqlite3: %s", qPrintable(result.err));
    return result.out;
}

QString TestPageDialogsXvfb::writePng(const QString &name, int width, int height, QRgb colour)
{
    return vqtest::writePictureAt(folder.filePath(QStringLiteral("plocha/") + name), width, height, colour);
}

// Four pictures and a text file named ".png": the unreadable one reported
// in the form of many, the four flowed in rows on the page; requested sizes
// pushed past the page show "NEVEJDE SE" in red and disable OK.
void TestPageDialogsXvfb::imageSetShowsRowsAndNevejdeSe()
{
    QStringList files;
    const QRgb colours[] = {qRgb(220, 40, 40), qRgb(40, 160, 40), qRgb(40, 40, 220), qRgb(200, 160, 0)};
    for (int i = 0; i < 4; ++i)
        files << writePng(QStringLiteral("sada/obr%1.png").arg(i), 400, 300, colours[i]);
    // The name says picture but the content is text, so reading it has to fail on the content.
    files << vqtest::writeFileAt(folder.filePath(QStringLiteral("plocha/sada/text.png")), "jen text, žádný obrázek");

    // Must exist before the dialog is built, because the constructor already reports the
    // unreadable file in a message box.
    vqtest::ModalAnswerer answers;
    vq::InsImgSet set(window, files);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba čtení obrázku"));
    QCOMPARE(answers.last().text, QStringLiteral("1 obrázků se nepodařilo načíst."));
    QCOMPARE(set.labelObrCnt->text(), QStringLiteral("4 obrázky"));
    set.show();
    QVERIFY(QTest::qWaitForWindowExposed(&set));
    // The whole page in view once the queued fitting has run.
    const QSize page(vq::openTitle->activePageWidth(), vq::openTitle->activePageHeight());
    // The smaller of the two ratios lets the whole page fit. A view of 400 x 400 and a page of 800
    // x 600 would give min(0.5, 0.667) = 0.5. The lambda measures the view on each call, so it can
    // be polled.
    const auto fitted = [&set, page]() {
        const QRect contents = set.graphicsView->contentsRect();
        const double scale =
            qMin(double(contents.width()) / page.width(), double(contents.height()) / page.height());
        // Both sides are computed in floating point, hence a tiny tolerance instead of equality.
        return qAbs(set.graphicsView->transform().m11() - scale) < 1e-9;
    };
    VQ_WAIT_VERIFY(fitted(), QStringLiteral("view scale %1").arg(set.graphicsView->transform().m11()));
    // Centred on the screen that shows the page view, to the pixel.
    const QRect screen = window->view()->screen()->availableGeometry();
    const QRect frame = set.frameGeometry();
    // right() is left() + width - 1, so the two missing pixels cancel out. A screen 1600 wide and
    // a frame 601 wide give (1599 - 600) >> 1 = 499. The shift rounds down for negative
    // differences too, where a division by 2 would round towards zero.
    QCOMPARE(frame.left(),
             screen.left() + (((screen.right() - screen.left()) - (frame.right() - frame.left())) >> 1));
    QCOMPARE(frame.top(),
             screen.top() + (((screen.bottom() - screen.top()) - (frame.bottom() - frame.top())) >> 1));
    QVERIFY(set.butOK->isEnabled());
    QVERIFY(set.labelNevejdeSe->text().isEmpty());
    // Pictures in one row share their top, so the number of different tops is the number of rows.
    QSet<int> tops;
    for (int i = 0; i < set.pictureCount(); ++i) {
        // A picture that found no place would carry this marker instead of a coordinate.
        QVERIFY(set.picture(i).left != vq::InsImgSet::notPlaced);
        tops << set.picture(i).top;
    }
    // Two rows of two on the 4:3 page.
    QCOMPARE(tops.size(), 2);
    QVERIFY(set.grab().save(pageDialogsShotFolder() + QStringLiteral("/imageset-rows.png")));

    // Pushed up by the arrow keys until the set no longer fits.
    set.spinBoxRidSir->setFocus();
    // Stops at the first value for which OK is disabled. The limit of 2000 steps keeps the loop
    // finite if that never happens, and the checks below then fail.
    for (int step = 0; step < 2000 && set.butOK->isEnabled(); ++step)
        QTest::keyClick(set.spinBoxRidSir, Qt::Key_PageUp);
    QCOMPARE(set.labelNevejdeSe->text(), QStringLiteral("NEVEJDE SE"));
    QVERIFY(!set.butOK->isEnabled());
    // Lets pending layout and paint work finish before the picture is taken.
    QCoreApplication::processEvents();
    const QImage shot = set.grab().toImage();
    QVERIFY(shot.save(pageDialogsShotFolder() + QStringLiteral("/imageset-nevejdese.png")));
    // The label's place in the dialog's coordinates, since the picture shows the whole dialog.
    const QRect label(set.labelNevejdeSe->mapTo(&set, QPoint(0, 0)), set.labelNevejdeSe->size());
    int red = 0;
    // The grabbed picture is in device pixels while widget coordinates are not: at a ratio of 2,
    // label x 50 is found at pixel 100.
    const qreal ratio = shot.devicePixelRatio();
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            const QRgb p = shot.pixel(int(x * ratio), int(y * ratio));
            // Counts clearly red pixels only, so grey or blended edges of the letters do not add
            // to the sum.
            red += qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90 ? 1 : 0;
        }
    // A few letters give far more than ten such pixels; the low limit keeps the check independent
    // of the font.
    QVERIFY2(red > 10, qPrintable(QString::number(red)));
    set.reject();
}

// Captions "Řeka" and "a<b&c": two image rows in layer 112, two text rows on
// the pictures' bottom edges with the caption escaped, two groups of two, in
// the order of the files.
void TestPageDialogsXvfb::imageSetInsertsCaptionedGroups()
{
    // One picture is landscape and one portrait, so the captions have to follow two different
    // heights.
    const QStringList files{writePng(QStringLiteral("popisky/reka.png"), 320, 240, qRgb(0, 90, 200)),
                            writePng(QStringLiteral("popisky/znaky.png"), 240, 320, qRgb(200, 90, 0))};
    vqtest::ModalAnswerer answers;
    // max() over an empty table is null, which ifnull turns into 0. Rows with a higher id are the
    // ones this test has added.
    const int lastId = readBack(QStringLiteral("select ifnull(max(id), 0) from items;")).toInt();
    const int lastGroup = readBack(QStringLiteral("select ifnull(max(id), 0) from item_groups;")).toInt();
    vq::InsImgSet set(window, files);
    set.show();
    QVERIFY(QTest::qWaitForWindowExposed(&set));
    // The caption field belongs to the selected picture, so each picture is selected before its
    // caption is typed.
    set.selectPicture(0);
    pageDialogsType(set.legend, QStringLiteral("Řeka"));
    set.selectPicture(1);
    pageDialogsType(set.legend, QStringLiteral("a<b&c"));
    // The caption is already stored with the picture while the field is still being edited, before
    // OK is pressed.
    QCOMPARE(set.picture(1).legend, QStringLiteral("a<b&c"));
    QVERIFY(set.butOK->isEnabled());
    QTest::mouseClick(set.butOK, Qt::LeftButton);
    QCOMPARE(set.result(), int(QDialog::Accepted));

    // Column 2 is an item's top and column 3 its bottom edge. Group ids are given relative to the
    // last old one, so new groups read 1 and 2. The left join keeps an item without a group
    // visible instead of dropping it. arg() replaces a percent sign only before a digit, so the
    // LIKE pattern stays whole.
    const QStringList rows = readBack(QStringLiteral(
        "select i.type, i.layer, i.top, i.top + i.height, i.group_id - %2, g.layer, "
        "(i.type = 'text' and i.src like '%a&lt;b&amp;c%') from items i left join item_groups g on g.id = i.group_id "
        "where i.id > %1 order by i.id;").arg(lastId).arg(lastGroup)).split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), 4);
    QStringList shape;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        // Top and bottom are left out because they depend on the page layout; they are compared
        // with each other further down.
        shape << f.value(0) + QLatin1Char(',') + f.value(1) + QLatin1Char(',') + f.value(4) + QLatin1Char(',')
                     + f.value(5) + QLatin1Char(',') + f.value(6);
    }
    // Image and caption alternate, each pair in its own group, and the last column is 1 only for
    // the caption stored with its markup characters escaped.
    QCOMPARE(shape, QStringList({"image,112,1,112,0", "text,112,1,112,0", "image,112,2,112,0", "text,112,2,112,1"}));
    // The caption's top equals the bottom of its picture.
    QCOMPARE(rows.at(1).split(QLatin1Char('|')).value(2), rows.at(0).split(QLatin1Char('|')).value(3));
    QCOMPARE(rows.at(3).split(QLatin1Char('|')).value(2), rows.at(2).split(QLatin1Char('|')).value(3));
    // Counts the first file's image if its id lies below that of the second file, so 1 proves that
    // the order was kept.
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where id > %1 and type = 'image' and src like "
                                     "'%reka%' and id < (select min(id) from items where id > %1 and src like "
                                     "'%znaky%');").arg(lastId)),
             QStringLiteral("1"));
}

// Grids of every kind written to the pages' grid_type, a page of another
// user kept and named, a group of two copied to three pages.
void TestPageDialogsXvfb::batchPagesGridsAndCopies()
{
    const QList<int> pages = vq::openTitle->pageIdsInOrder();
    // The test uses page indexes 0 to 6.
    QVERIFY2(pages.size() >= 7, qPrintable(QString::number(pages.size())));
    QVERIFY(pageDialogsExec(QStringLiteral("update pages set created_by = ? where id = ?;"),
                            {QStringLiteral("cizi"), pages.at(6)}));
    // The owner was changed directly in the database, so the title has to read its pages anew to
    // learn of it.
    vq::openTitle->reloadPageCache();
    // Remembered so that the unchanged value can be expected later, whatever it is.
    const QString foreignBefore =
        readBack(QStringLiteral("select ifnull(grid_type, 'none') from pages where id = %1;").arg(pages.at(6)));

    QVERIFY(window->gotoPage(pages.at(0)));
    // One record serves both rectangles; only left changes. The first spans 10 to 50 and the
    // second starts at 90, so they do not overlap.
    vq::FileItem record;
    record.type = QStringLiteral("rect");
    record.width = 40;
    record.height = 30;
    record.visible = true;
    record.left = 10;
    const int a = vq::openTitle->insertRectRow(record, vq::openTitle->activePageId());
    record.left = 90;
    const int b = vq::openTitle->insertRectRow(record, vq::openTitle->activePageId());
    // Created in layer 120, while its copy is expected in layer 112 at the end of the test.
    const int group = vq::openTitle->createGroup({a, b}, 120, false, false, QStringLiteral("Dvojice"), QString());
    QVERIFY(a > 0 && b > 0 && group > 0);
    // The rows were inserted behind the scene's back; showing the page again creates the items
    // that groupById looks for.
    vq::openTitle->showActPage();
    QVERIFY(window->groupById(group));
    // Selected before the dialog opens, as the selection on the page is what gets copied.
    window->groupById(group)->setSelected(true);

    vq::BatchPageEdit dialog(window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Hromadné operace"));
    QVERIFY(dialog.listWidgetSrc->count() >= 7);
    // List row n stands for pages.at(n), while the shown number starts at 1.
    QCOMPARE(dialog.listWidgetSrc->item(0)->text(), QStringLiteral("Strana 1"));
    QVERIFY(dialog.grab().save(pageDialogsShotFolder() + QStringLiteral("/batchpages.png")));

    // One pass through the dialog: the list rows to select, the index in the grid type box and the
    // grid size.
    struct Choice {
        QList<int> rows;
        int kind;
        int size;
    };
    // Together the choices cover rows 1 to 6 once each. Row 6 is the other user's page and shares
    // its choice with row 5, so one run mixes a permitted page and a refused one.
    const QList<Choice> choices{{{1, 2}, 1, 20}, {{3}, 2, 5}, {{4}, 4, 5}, {{5, 6}, 0, 5}};
    vqtest::ModalAnswerer answers;
    QString lastText;
    for (const Choice &choice : choices) {
        // Selecting an item adds to the selection, so the previous choice would otherwise be
        // written again.
        dialog.listWidgetSrc->clearSelection();
        for (int row : choice.rows)
            dialog.listWidgetSrc->item(row)->setSelected(true);
        dialog.comboBoxGridType->setCurrentIndex(choice.kind);
        // Only kinds 1 and 2 have a size; for the others the size in the table is not entered.
        QCOMPARE(dialog.spinBoxGridSize->isEnabled(), choice.kind == 1 || choice.kind == 2);
        if (dialog.spinBoxGridSize->isEnabled())
            dialog.spinBoxGridSize->setValue(choice.size);
        QTest::mouseClick(dialog.butApplyBackground, Qt::LeftButton);
        QCOMPARE(answers.last().title, QStringLiteral("Hotovo"));
        lastText = answers.last().text;
    }
    QVERIFY(answers.sawText(QStringLiteral("Stránku vlastní jiný uživatel, změny nebudou uloženy.")));
    // A refused page does not stop the run: the closing message still reports success and names
    // the page that was left out.
    QVERIFY2(lastText.startsWith(QStringLiteral("Nastavení pozadí proběhlo úspěšně.")), qPrintable(lastText));
    QVERIFY2(lastText.contains(dialog.listWidgetSrc->item(6)->text()), qPrintable(lastText));
    QStringList grids;
    for (int i = 1; i <= 6; ++i)
        grids << readBack(QStringLiteral("select ifnull(grid_type, 'none') from pages where id = %1;").arg(pages.at(i)));
    // Kinds with a size are stored as size * 256 + kind: 20 * 256 + 1 = 5121 and 5 * 256 + 2 =
    // 1282. Kinds 4 and 0 are stored as they are, and the foreign page keeps its old value.
    QCOMPARE(grids, QStringList({"5121", "5121", "1282", "4", "0", foreignBefore}));

    const int lastId = readBack(QStringLiteral("select max(id) from items;")).toInt();
    dialog.listWidgetSrc->clearSelection();
    // Three pages of the current user, so no copy is refused.
    for (int row : {1, 2, 3})
        dialog.listWidgetSrc->item(row)->setSelected(true);
    QVERIFY(dialog.butCopyObjects->isEnabled());
    QTest::mouseClick(dialog.butCopyObjects, Qt::LeftButton);
    QCOMPARE(answers.last().text, QStringLiteral("Kopírování objektů proběhlo úspěšně."));
    // After a copy the button is disabled, which prevents a second click from duplicating the
    // objects.
    QVERIFY(!dialog.butCopyObjects->isEnabled());
    // Two rectangles on three pages make six items. They all share one new group, which therefore
    // spans the three pages.
    QCOMPARE(readBack(QStringLiteral("select count(*) || ',' || count(distinct group_id) || ',' || "
                                     "group_concat(distinct pg_id) from items where id > %1;").arg(lastId)),
             QStringLiteral("6,1,%1,%2,%3").arg(pages.at(1)).arg(pages.at(2)).arg(pages.at(3)));
    // Starts from the first copied item, whose id follows the last old one, and looks at its
    // group: the name is kept and the six copies are its members.
    QCOMPARE(readBack(QStringLiteral("select layer || ',' || name || ',' || (select count(*) from items where "
                                     "group_id = g.id) from item_groups g where id = (select group_id from items "
                                     "where id = %1 + 1);").arg(lastId)),
             QStringLiteral("112,Dvojice,6"));
    dialog.accept();
}

QTEST_MAIN(TestPageDialogsXvfb)
#include "tst_pagedialogs_xvfb.moc"
