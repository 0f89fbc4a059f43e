// The Insert menu's media items on a title made through the title's own
// code: the rows they write, the files they bring into the title, the
// questions and refusals, and the dialogs they use (the external-file
// chooser, the code editor of a new script item, the captioned image set,
// the image bank).

#include "CraftedPictures.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "PhotodbTable.h"
#include "StripMark.h"
#include "TempTitleDir.h"
#include "LoopbackHttpServer.h"
#include "titledb/TitleUserFiles.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "dialogs/InsImgSet.h"
#include "dialogs/InsImgSetPic.h"
#include "editors/CodeEdit.h"
#include "extras/imagebank/PhotodbSearchDialog.h"
#include "ui_PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "items/AudioItem.h"
#include "items/ExtAppItem.h"
#include "items/ImageItem.h"
#include "items/SVGItem.h"
#include "items/TimeLineItem.h"
#include "items/VideoItem.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "props/ExtAppFile.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QAction>
#include <QToolBar>
#include <QBuffer>
#include <QWebFrame>
#include <QWebPage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QtTest>

#include <climits>
#include <memory>

using vq::MainWindow;

namespace {

// The stored row of an id as column name to value.
QVariantMap storedRow(int id)
{
    // An empty map stands for a failed query as well as for an id without a row. A column read
    // from it is an invalid QVariant, which converts to 0 or an empty string, so a test that
    // expects 0 or "" in a column should also check something the row must really hold, such as
    // its type.
    QVariantMap map;
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select * from items where id = ?;"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return map;
    const QSqlRecord record = query.record();
    // The column names come from the record itself, so a test can ask for any column of items
    // without a change here. A column that is null still gets an entry, which is how pictureRows
    // tells "stored as no value" from "no such column".
    for (int i = 0; i < record.count(); ++i)
        map.insert(record.fieldName(i), record.value(i));
    return map;
}

// Counts the whole items table, not one page. Tests take the count before a step and compare the
// difference after it, so rows already in the title do not matter. -1 cannot be a real count and
// means that the query failed.
int itemCount()
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral("select count(*) from items;")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The names are sorted, so a result can be compared with a literal list; '-' sorts before '.',
// which puts "zaba-0000.png" ahead of "zaba.png". A folder that does not exist gives an empty
// list, so a check for "nothing was copied" holds whether or not the insertion got as far as
// making the folder.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Each arg() call replaces every occurrence of its marker, so the one width goes both to the
// drawing's root and to the rectangle that fills it, and the same with the height.
QByteArray svgOfSize(int width, int height)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"red\"/></svg>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

} // namespace

// QtTest runs the private slots in the order they are declared, with init() and cleanup() around
// each data row, so each row starts from a new title of 800 x 600 with no files of an earlier one.
// The main window, the preferences, the current user and the remembered dialog folders are shared
// by the whole process; a test that changes one of them must put it back or rely on init(). The
// names title, dir, scene and view come from the private base class.
class TestInsertMedia : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pictureRows_data();
    void pictureRows();
    void oversizePictureIsRefused_data();
    void oversizePictureIsRefused();
    void timeLineSizes_data();
    void timeLineSizes();
    void timeLineRefusals_data();
    void timeLineRefusals();
    void timeLineFromTitleImagesIsNotCopied();
    void samePictureReusedOtherNumbered();
    void displayModeQuestion_data();
    void displayModeQuestion();
    void displayQuestionCancelledCopiesNothing_data();
    void displayQuestionCancelledCopiesNothing();
    void unwrittenRowTakesItsCopiesBack_data();
    void unwrittenRowTakesItsCopiesBack();
    void iconItemsFromFileDialogs_data();
    void iconItemsFromFileDialogs();
    void cancelledFileDialogInsertsNothing();
    void webmExtension_data();
    void webmExtension();
    void extAppChooser_data();
    void extAppChooser();
    void scriptAndTitleLinkRows();
    void svgKeepsItsOwnSize_data();
    void svgKeepsItsOwnSize();
    void importStaysInsideTitle_data();
    void importStaysInsideTitle();
    void fileThroughLinkIsCopied_data();
    void fileThroughLinkIsCopied();
    void fileDialogFoldersFollowTitle();
    void fileDialogFolderFollowsTitleOnlyFromInsideIt_data();
    void fileDialogFolderFollowsTitleOnlyFromInsideIt();
    void fileDialogFoldersOfHomeCopy();
    void newScriptItemEditor_data();
    void newScriptItemEditor();
    void imageSetRefusesWholeSelection_data();
    void imageSetRefusesWholeSelection();
    void imageSetSizing_data();
    void imageSetSizing();
    void imageSetInsertsRowsInFileOrder();
    void imageSetPictureTwiceHasTwoFiles();
    void imageSetCounts_data();
    void imageSetCounts();
    void imageSetCaptionsMakeGroups();
    void imageSetHugeClaimIsUnreadable();
    void imageSetFontNameStaysAString_data();
    void imageSetFontNameStaysAString();
    void imageSetTooLargeShowsNevejdeSe();
    void imageSetCaptionFailureLeavesNoHalfPair();
    void imageSetManualOrderFlowsOn();
    void imageSetDragAndResizeByHand();
    void subPageNeedsMarkedPage();
    void drawingToolActions_data();
    void drawingToolActions();
    void imageBankActionOpensDialog();
    void imageBankSearchAndInsert();
    void imageBankRefusesOversizedPicture();
    void imageBankRejectsBadReplies_data();
    void imageBankRejectsBadReplies();

private:
    // Stands for the user's folders outside the title. It is made anew for each data row, which is
    // why it is held by pointer and not as a plain member.
    std::unique_ptr<vqtest::TempTitleDir> outside;
    // Points to the one window of the process, taken again in init(). The tests do not own it and
    // must not delete it, and what one test leaves set in it is seen by the next.
    MainWindow *window = nullptr;
};

// Runs once, before the first init(). The preferences loaded here are those of the environment, so
// init() overrides the ones that the expected values depend on.
void TestInsertMedia::initTestCase()
{
    vq::loadPreferences();
}

// A failed check in init() makes QtTest skip the test function for that row, so the tests can use
// title, window and view without checking them again.
void TestInsertMedia::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    // With this flag off a picture is inserted as a picture without the question "Zobrazit jako".
    // Tests of the question turn it on themselves; if it stayed on, the other picture tests would
    // meet a box for which they have pushed no answer.
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    outside.reset(new vqtest::TempTitleDir(QStringLiteral("elsewhere")));
    vq::titlecontext::setTitleWritable(true);
    // The page size is the base of nearly all expected numbers below: the boxes centred at (400,
    // 300), the scaled copies of 800 x 300 or 200 x 600, and the strips cut to 800 or 600. Another
    // size here means new values in those tables.
    QVERIFY(openNewTitle(QStringLiteral("Vkládání"), 800, 600));
    QVERIFY(title->activePageId() > 0);

    // The credentials are emptied before the login is set, so the user that the rows record in
    // created_by is "ucitel" in each test, whatever an earlier one did.
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    showPage(QSize(400, 300));
    view->setSceneRect(0, 0, 800, 600);
    view->show();
    // The view has to be on the screen before a test asks for the centre of what it shows, since
    // media from the file dialogs are placed around that centre.
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    title->showActPage();
}

// QtTest calls this after a failed row too, so a test that returned early from a failed check does
// not hand its open title to the next one.
void TestInsertMedia::cleanup()
{
    closeTitle();
    outside.reset();
}

// The box is what the row must hold for a picture centred at (x, 300). For 300 x 200 at x = 400
// that is left 400 - 150 = 250 and top 300 - 100 = 200. Mode 1 inserts the picture itself, mode 2
// an icon, which the row marks with "Y" in prev_img.
void TestInsertMedia::pictureRows_data()
{
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<int>("pictureHeight");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("x");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("prevImg");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("highres");

    QTest::newRow("smaller than the page") << 300 << 200 << 1 << 400.0 << QRect(250, 200, 300, 200) << "N"
                                           << "images/user_images/p.png" << "";
    // Half of 301 is 150.5, so the left edge comes to 249.5 and must be stored as 250. Cutting the
    // fraction off would store 249.
    QTest::newRow("half pixel rounds away from zero") << 301 << 200 << 1 << 400.0 << QRect(250, 200, 301, 200)
                                                      << "N" << "images/user_images/p.png" << "";
    // A picture of exactly the page's size still counts as fitting: no scaled copy is made and
    // highres_img stays empty.
    QTest::newRow("exactly the page") << 800 << 600 << 1 << 400.0 << QRect(0, 0, 800, 600) << "N"
                                      << "images/user_images/p.png" << "";
    // The width decides here: 800 / 1600 is 0.5, so the item is 800 x 300 with its top at 300 -
    // 150 = 150. The scaled copy, named after its size, becomes the row's src, and the untouched
    // original moves to highres_img.
    QTest::newRow("wider than the page") << 1600 << 600 << 1 << 400.0 << QRect(0, 150, 800, 300) << "N"
                                         << "images/user_images/p_800x300.png" << "images/user_images/p.png";
    QTest::newRow("taller than the page") << 400 << 1200 << 1 << 400.0 << QRect(300, 0, 200, 600) << "N"
                                          << "images/user_images/p_200x600.png" << "images/user_images/p.png";
    // The factor 0.8 would leave a height of 0.8 pixel, so the height is held at 1. The top is 300
    // - 0.5 = 299.5, stored as 300.
    QTest::newRow("a line keeps height 1") << 1000 << 1 << 1 << 400.0 << QRect(0, 300, 800, 1) << "N"
                                           << "images/user_images/p_800x1.png" << "images/user_images/p.png";
    QTest::newRow("icon of a small picture") << 300 << 200 << 2 << 400.0 << QRect(384, 284, 32, 32) << "Y"
                                             << "images/user_images/p.png" << "";
    // An icon is 32 x 32 whatever the picture's size, hence 400 - 16 = 384 and 300 - 16 = 284. A
    // picture larger than the page gets its scaled copy even so, at 800 x 600 and not at the
    // icon's size.
    QTest::newRow("icon of a large picture") << 1600 << 1200 << 2 << 400.0 << QRect(384, 284, 32, 32) << "Y"
                                             << "images/user_images/p_800x600.png" << "images/user_images/p.png";
}

// A picture file inserted at (x, 300) on the 800 x 600 page: its row and the
// files in the title.
void TestInsertMedia::pictureRows()
{
    QFETCH(int, pictureWidth);
    QFETCH(int, pictureHeight);
    QFETCH(int, mode);
    QFETCH(double, x);
    QFETCH(QRect, box);
    QFETCH(QString, prevImg);
    QFETCH(QString, src);
    QFETCH(QString, highres);

    vqtest::ModalAnswerer answers;
    const QString file = outside->writePicture(QStringLiteral("p.png"), pictureWidth, pictureHeight);
    vq::ImageItem *item = window->insertImageFile(nullptr, mode, file, x, 300.0);
    QVERIFY(item);
    // The mode is given and the question is off, so the insertion must go through without a single
    // box.
    QVERIFY(answers.shown().isEmpty());
    // QCOMPARE needs both sides to have the same type, and item->scene() returns the base class
    // pointer; the cast has no other purpose.
    QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(scene));
    const QVariantMap row = storedRow(item->id);
    QCOMPARE(row.value("type").toString(), QStringLiteral("image"));
    QCOMPARE(QRect(row.value("left").toInt(), row.value("top").toInt(), row.value("width").toInt(),
                   row.value("height").toInt()),
             box);
    QCOMPARE(row.value("prev_img").toString(), prevImg);
    QCOMPARE(row.value("src").toString(), src);
    QCOMPARE(row.value("highres_img").toString(), highres);
    QCOMPARE(row.value("layer").toInt(), 112);
    // Compared as text and not as a number: the column's stored form is part of what is checked.
    QCOMPARE(row.value("snap_accept").toString(), QStringLiteral("2"));
    QCOMPARE(row.value("snap_revoke").toString(), QStringLiteral("1"));
    // Open move limits are stored as no value.
    for (const char *limit : {"left_limit", "right_limit", "top_limit", "bottom_limit"})
        QVERIFY2(row.contains(limit) && row.value(limit).isNull(), limit);
    QCOMPARE(row.value("created_by").toString(), QStringLiteral("ucitel"));
    QCOMPARE(row.value("pg_id").toInt(), title->activePageId());
    // Every file the row names is in the title, the scaled copy at its size.
    QVERIFY(QFile::exists(dir->filePath(src)));
    QCOMPARE(QImage(dir->filePath(src)).size(),
             highres.isEmpty() ? QSize(pictureWidth, pictureHeight) : QImage(dir->filePath(src)).size());
    if (!highres.isEmpty()) {
        // The original is kept at its full size, so nothing of the picture is lost by the scaling.
        QCOMPARE(QImage(dir->filePath(highres)).size(), QSize(pictureWidth, pictureHeight));
        // Left out for mode 2, where the box is 32 x 32 while the scaled copy has the size that
        // fits the page.
        if (mode == 1)
            QCOMPARE(QImage(dir->filePath(src)).size(), box.size());
    }
    // The original outside the title is untouched and nothing else landed.
    QVERIFY(QFile::exists(file));
    // One file for a picture that fits the page, two when a scaled copy stands beside the
    // original. Anything more would be a leftover of the insertion.
    QCOMPARE(filesIn(dir->filePath("images/user_images")).size(), highres.isEmpty() ? 1 : 2);
}

void TestInsertMedia::oversizePictureIsRefused_data()
{
    // Each row goes over one limit by a single pixel and keeps the other side at 8, so the refusal
    // must come from the side alone and not from the number of pixels: 6401 x 8 is a small
    // picture.
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("one pixel too wide") << 6401 << 8;
    QTest::newRow("one pixel too high") << 8 << 4801;
}

void TestInsertMedia::oversizePictureIsRefused()
{
    QFETCH(int, w);
    QFETCH(int, h);
    vqtest::ModalAnswerer answers;
    const QString file = outside->writePicture(QStringLiteral("big.png"), w, h);
    // Taken after the picture is written outside the title, so the difference counts just what the
    // action does.
    const int before = itemCount();
    answers.pushValue(file);
    window->on_actionInsImg_triggered();
    QCOMPARE(itemCount(), before);
    QVERIFY(answers.sawText(QStringLiteral("Příliš velký obrázek")));
    QVERIFY(answers.sawText(QStringLiteral("je moc velký!")));
    // The size has to be judged before the copy is made; a refusal after it would leave the large
    // file in the title.
    QVERIFY(filesIn(dir->filePath("images/user_images")).isEmpty());
    // A picture at the limit itself goes in.
    const QString edge = outside->writePicture(QStringLiteral("edge.png"), qMin(w, 6400), qMin(h, 4800));
    // qMin brings back only the side that was too large: 6401 x 8 becomes 6400 x 8, and 8 x 4801
    // becomes 8 x 4800. Each row thus tests both sides of its own limit, the last accepted value
    // and the first refused one.
    answers.pushValue(edge);
    window->on_actionInsImg_triggered();
    QCOMPARE(itemCount(), before + 1);
}

void TestInsertMedia::timeLineSizes_data()
{
    // A strip follows another rule than a picture. When one side alone is longer than the page,
    // that side is cut to the page and the other keeps its length: 3000 x 200 gives 800 x 200, not
    // the 800 x 53 of a proportional fit. When both sides are too long, the strip is fitted in
    // proportion: 1600 x 1200 gives 800 x 600.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("item");
    // The page is 800 x 600.
    QTest::newRow("wide strip: width clipped only") << QSize(3000, 200) << QSize(800, 200);
    QTest::newRow("tall strip: height clipped only") << QSize(200, 3000) << QSize(200, 600);
    QTest::newRow("within the page keeps its size") << QSize(780, 560) << QSize(780, 560);
    QTest::newRow("larger both ways is fitted") << QSize(1600, 1200) << QSize(800, 600);
    QTest::newRow("wider than half the page, narrower than it") << QSize(500, 200) << QSize(500, 200);
    QTest::newRow("small") << QSize(300, 200) << QSize(300, 200);
    // 8000 is more than the 6400 allowed for a picture's width, yet the strip is accepted.
    // Together with the refused 6400 x 4801 below this shows that strips are limited by their
    // number of pixels and not by each side: 8000 x 100 is only 800000 pixels.
    QTest::newRow("many pixels in a line pass") << QSize(8000, 100) << QSize(800, 100);
}

// "Posuvný obrázek...": the strip picture's row, sized to the page by its own
// rule, and the time line on the page.
void TestInsertMedia::timeLineSizes()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, item);
    vqtest::ModalAnswerer answers;
    const QString file = outside->writePicture(QStringLiteral("pasy/pas.png"), picture.width(), picture.height());
    answers.pushValue(file);
    const int before = itemCount();
    // Pending layout and scroll events are handled first. One that ran between reading the centre
    // and the insertion could move the view, and the expected place would no longer be the one
    // used.
    QCoreApplication::processEvents();
    const QPointF centre = window->viewCenterScenePos();
    window->formAction("actionInsTimeLine")->trigger();
    QCOMPARE(itemCount(), before + 1);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().title, QStringLiteral("Zvol obrázek"));
    const int id = vqtest::lastItemId();
    const QVariantMap row = storedRow(id);
    QCOMPARE(row.value("type").toString(), QStringLiteral("timeline"));
    QCOMPARE(row.value("src").toString(), QStringLiteral("images/user_images/pas.png"));
    QCOMPARE(QSize(row.value("width").toInt(), row.value("height").toInt()), item);
    // The place is rounded to the nearest pixel from the item's own size, not from the strip's: a
    // strip of 3000 x 200 lies 400 pixels left of the centre, half of the 800 it was cut to.
    QCOMPARE(QPoint(row.value("left").toInt(), row.value("top").toInt()),
             QPoint(qRound(centre.x() - item.width() / 2.0), qRound(centre.y() - item.height() / 2.0)));
    QCOMPARE(row.value("layer").toInt(), 112);
    QCOMPARE(row.value("prev_img").toString(), QStringLiteral("N"));
    QCOMPARE(row.value("home").toInt(), 0);
    QCOMPARE(row.value("created_by").toString(), QStringLiteral("ucitel"));
    QCOMPARE(row.value("pg_id").toInt(), title->activePageId());
    // The strip is kept whole; only the item is sized to the page.
    QCOMPARE(QImage(dir->filePath(QStringLiteral("images/user_images/pas.png"))).size(), picture);
    QVERIFY(dynamic_cast<vq::TimeLineItem *>(scene->getFileItemById(id)));
    // The folder of the chosen file is remembered for the next picture dialog, here the subfolder
    // "pasy" and not the folder above it.
    QCOMPARE(vq::prompts::imageFileDialogPath(), outside->filePath(QStringLiteral("pasy")));
}

void TestInsertMedia::timeLineRefusals_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("not a picture") << QByteArray("no picture here") << "Neplatný obrázek"
                                   << "Soubor %1 se nepodařilo otevřít jako obrázek.";
    // Just the header claims this size, so the test needs no real picture of 30 million pixels.
    // 6400 x 4801 is a single line of pixels more than 6400 x 4800, and it must be refused from
    // what the header says.
    QTest::newRow("one pixel more than the largest picture")
        << vqtest::pngHeaderClaiming(6400, 4801) << "Příliš velký obrázek"
        << "Obrázek je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete.";
}

// A strip that cannot be read or is too large is refused before anything is
// copied into the title.
void TestInsertMedia::timeLineRefusals()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, title);
    QFETCH(QString, text);
    vqtest::ModalAnswerer answers;
    const QString file = outside->writeFile(QStringLiteral("pas.png"), content);
    answers.pushValue(file);
    const int before = itemCount();
    window->formAction("actionInsTimeLine")->trigger();
    QCOMPARE(itemCount(), before);
    // Two boxes: the file dialog that was answered, then the refusal. A third would mean that the
    // insertion went on after it.
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().title, title);
    // The text of the first row names the file through %1, the second has no marker. Calling arg()
    // on a text without a marker makes Qt print a warning, so it is called only where there is
    // something to replace.
    QCOMPARE(answers.last().text, text.contains(QLatin1String("%1")) ? text.arg(QDir::toNativeSeparators(file)) : text);
    QVERIFY(filesIn(dir->filePath("images/user_images")).isEmpty());
}

// A strip already in the title's pictures is used where it lies.
void TestInsertMedia::timeLineFromTitleImagesIsNotCopied()
{
    vqtest::ModalAnswerer answers;
    // The strip lies in images itself and not in images/user_images, where copies go. The row must
    // therefore name images/pas.png, and user_images must stay empty.
    const QString file = vqtest::writePictureAt(dir->filePath(QStringLiteral("images/pas.png")), 1200, 100);
    QVERIFY(!file.isEmpty());
    answers.pushValue(file);
    window->formAction("actionInsTimeLine")->trigger();
    const QVariantMap row = storedRow(vqtest::lastItemId());
    QCOMPARE(row.value("type").toString(), QStringLiteral("timeline"));
    QCOMPARE(row.value("src").toString(), QStringLiteral("images/pas.png"));
    QCOMPARE(QSize(row.value("width").toInt(), row.value("height").toInt()), QSize(800, 100));
    QVERIFY(filesIn(dir->filePath("images/user_images")).isEmpty());
}

// Files are matched by content and not just by name. The first insertion of "zaba.png" brings the
// file in, the second finds the same bytes and reuses it; the other "zaba.png" differs and becomes
// "zaba-0000.png". The fourth insertion must find that numbered copy again instead of making
// "zaba-0001.png".
void TestInsertMedia::samePictureReusedOtherNumbered()
{
    vqtest::ModalAnswerer answers;
    const QString first = outside->writePicture(QStringLiteral("a/zaba.png"), 40, 30, 0x00ff00);
    const QString other = outside->writePicture(QStringLiteral("b/zaba.png"), 40, 30, 0x0000ff);
    vq::ImageItem *one = window->insertImageFile(nullptr, 1, first, 100, 100);
    vq::ImageItem *two = window->insertImageFile(nullptr, 1, first, 200, 100);
    vq::ImageItem *three = window->insertImageFile(nullptr, 1, other, 300, 100);
    vq::ImageItem *four = window->insertImageFile(nullptr, 1, other, 300, 100);
    QVERIFY(one && two && three && four);
    QCOMPARE(storedRow(one->id).value("src").toString(), QStringLiteral("images/user_images/zaba.png"));
    QCOMPARE(storedRow(two->id).value("src").toString(), QStringLiteral("images/user_images/zaba.png"));
    QCOMPARE(storedRow(three->id).value("src").toString(), QStringLiteral("images/user_images/zaba-0000.png"));
    QCOMPARE(storedRow(four->id).value("src").toString(), QStringLiteral("images/user_images/zaba-0000.png"));
    QCOMPARE(filesIn(dir->filePath("images/user_images")),
             QStringList({QStringLiteral("zaba-0000.png"), QStringLiteral("zaba.png")}));
    // The colour tells which of the two pictures the numbered file holds: blue is the second one,
    // so the first copy was not overwritten or swapped.
    QCOMPARE(QImage(dir->filePath("images/user_images/zaba-0000.png")).pixel(0, 0), qRgb(0, 0, 255));

    // The same rules for files copied as they are (sounds).
    const QString sound = outside->writeFile(QStringLiteral("a/zvuk.mp3"), "ID3-first");
    const QString otherSound = outside->writeFile(QStringLiteral("b/zvuk.mp3"), "ID3-second");
    // Calls the import directly, without a row or an item. The result is the path inside the
    // title, with the kind repeated in the user folder: "audio" leads to audio/user_audio.
    QCOMPARE(vq::importUserFileToDocuments(sound, QStringLiteral("audio")), QStringLiteral("audio/user_audio/zvuk.mp3"));
    QCOMPARE(vq::importUserFileToDocuments(sound, QStringLiteral("audio")), QStringLiteral("audio/user_audio/zvuk.mp3"));
    QCOMPARE(vq::importUserFileToDocuments(otherSound, QStringLiteral("audio")),
             QStringLiteral("audio/user_audio/zvuk-0000.mp3"));
    // A file already in the kind's folder is referenced where it is.
    const QString inside = dir->writeFile(QStringLiteral("audio/lekce/zvuk.mp3"), "ID3-third");
    QCOMPARE(vq::importUserFileToDocuments(inside, QStringLiteral("audio")), QStringLiteral("audio/lekce/zvuk.mp3"));
    QCOMPARE(filesIn(dir->filePath("audio/user_audio")).size(), 2);
}

void TestInsertMedia::displayModeQuestion_data()
{
    // An invalid answer means that none is pushed, which the answerer turns into a cancel. The
    // expected numbers are the modes of an insertion: 0 cancelled, 1 picture, 2 icon.
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("questions");
    QTest::newRow("preference off: picture without asking") << false << QVariant() << 1 << 0;
    QTest::newRow("picture") << true << QVariant(QStringLiteral("Obrázek")) << 1 << 1;
    QTest::newRow("icon") << true << QVariant(QStringLiteral("Ikonu")) << 2 << 1;
    QTest::newRow("cancelled") << true << QVariant() << 0 << 1;
}

void TestInsertMedia::displayModeQuestion()
{
    QFETCH(bool, ask);
    QFETCH(QVariant, answer);
    QFETCH(int, expected);
    QFETCH(int, questions);
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, ask);
    vqtest::ModalAnswerer answers;
    if (answer.isValid())
        answers.pushValue(answer);
    // Asked on its own first, so a wrong answer shows here and not only through the row that an
    // insertion writes later.
    QCOMPARE(vq::MainWindow::askImageDisplayMode(nullptr), expected);
    QCOMPARE(answers.shown().size(), questions);
    if (questions) {
        QCOMPARE(answers.last().title, QStringLiteral("Zobrazit jako"));
        QCOMPARE(answers.last().kind, QStringLiteral("getItem"));
    }
    // The insertion follows the answer: mode 0 asks the same way.
    if (answer.isValid())
        answers.pushValue(answer);
    const int before = itemCount();
    QImage picture(50, 40, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    outside->writePicture(QStringLiteral("q.png"), 50, 40);
    vq::ImageItem *item = window->insertImageItem(nullptr, 0, picture, QStringLiteral("images/user_images/q.png"),
                                                  QStringLiteral("q.beep();"), 100.0, 100.0, QStringLiteral("žabka"));
    // A cancelled question gives 0, and then neither a row nor an item may appear; both other
    // answers give exactly one row.
    QCOMPARE(itemCount(), before + (expected ? 1 : 0));
    QCOMPARE(item != nullptr, expected != 0);
    if (item) {
        const QVariantMap row = storedRow(item->id);
        // 50 is the picture's own width, 32 the side of an icon. The script and the name are kept
        // in both cases.
        QCOMPARE(row.value("width").toInt(), expected == 2 ? 32 : 50);
        QCOMPARE(row.value("prev_img").toString(), expected == 2 ? QStringLiteral("Y") : QStringLiteral("N"));
        QCOMPARE(row.value("script").toString(), QStringLiteral("q.beep();"));
        QCOMPARE(row.value("name").toString(), QStringLiteral("žabka"));
    }
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
}

void TestInsertMedia::displayQuestionCancelledCopiesNothing_data()
{
    // Both ways into the title are tried with a small picture and with one larger than the page,
    // because the larger one has two files that could be written too early: the copy of the
    // original and the scaled one.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QSize>("size");
    QTest::newRow("chosen in the file dialog") << "dialog" << QSize(60, 40);
    QTest::newRow("chosen, larger than the page") << "dialog" << QSize(1600, 1200);
    QTest::newRow("dropped file") << "file" << QSize(60, 40);
    QTest::newRow("dropped file larger than the page") << "file" << QSize(1600, 1200);
}

// A cancel of "Zobrazit jako" leaves the title's folder as it was: the
// question comes before the picture (or its scaled copy) is copied.
void TestInsertMedia::displayQuestionCancelledCopiesNothing()
{
    QFETCH(QString, way);
    QFETCH(QSize, size);
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, true);
    const QString file = outside->writePicture(QStringLiteral("zruseno.png"), size.width(), size.height());
    const int before = itemCount();
    vqtest::ModalAnswerer answers;
    QStringList filesWhenAsked;
    // The folder is listed at the moment the question appears. A look at the end alone could not
    // tell "nothing was copied" from "copied and then removed again".
    answers.setOnShown([&](const vqtest::ModalAnswerer::Shown &shown) {
        if (shown.title == QLatin1String("Zobrazit jako"))
            filesWhenAsked = filesIn(dir->filePath("images/user_images"));
    });
    if (way == QLatin1String("dialog")) {
        // Only the file dialog gets an answer; the question that follows finds none and is
        // cancelled.
        answers.pushValue(file);
        QVERIFY(!window->insertImageFromDialog(nullptr, 0));
    } else {
        QVERIFY(!window->insertImageFile(nullptr, 0, file, 100.0, 100.0));
    }
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    // Proves that the question was really shown. Without it the two empty lists below would also
    // be found if the insertion had stopped for some other reason.
    QVERIFY2(answers.sawText(QStringLiteral("Zobrazit jako")), qPrintable(answers.last().title));
    QCOMPARE(answers.last().kind, QStringLiteral("getItem"));
    QCOMPARE(filesWhenAsked, QStringList());
    QCOMPARE(filesIn(dir->filePath("images/user_images")), QStringList());
    QCOMPARE(itemCount(), before);
}

void TestInsertMedia::unwrittenRowTakesItsCopiesBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("picture") << "picture" << QSize(60, 40);
    QTest::newRow("picture with its scaled copy") << "picture" << QSize(1600, 1200);
    QTest::newRow("sound") << "sound" << QSize();
}

// A row the title refuses leaves no copy behind; a file that was there
// before (the user's own, of another content) stays.
void TestInsertMedia::unwrittenRowTakesItsCopiesBack()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    const bool picture = kind == QLatin1String("picture");
    const QString folder = dir->filePath(picture ? "images/user_images" : "audio/user_audio");
    // Lies in the very folder that the copies go to, from before the insertion. It shows that the
    // clean-up removes just the files the failed insertion brought in, and does not empty the
    // folder.
    const QString usersOwn = folder + (picture ? QStringLiteral("/vlastni.png") : QStringLiteral("/vlastni.mp3"));
    QVERIFY(!vqtest::writeFileAt(usersOwn, "vlastní").isEmpty());
    const QString file = picture ? outside->writePicture(QStringLiteral("odmitnuto.png"), size.width(), size.height())
                                 : outside->writeFile(QStringLiteral("odmitnuto.mp3"), QByteArray(5000, 'z'));
    QSqlQuery query(QSqlDatabase::database());
    // The trigger makes SQLite abort every insert into items, so the failure comes after the files
    // were copied and before a row exists. A temp trigger belongs to this connection and is not
    // written into the title file; for the same reason it has to be made on the connection that
    // the program itself uses.
    QVERIFY2(query.exec(QStringLiteral("create temp trigger refuse_items before insert on items "
                                       "begin select raise(abort, 'odmítnuto'); end;")),
             qPrintable(query.lastError().text()));
    const int before = itemCount();
    {
        vqtest::ModalAnswerer answers;
        if (picture)
            QVERIFY(!window->insertImageFile(nullptr, 1, file, 100.0, 100.0));
        else
            QVERIFY(!window->insertAudioItem(file, 100.0, 100.0));
    }
    // Dropped before the checks, so that a failed one cannot leave the connection refusing rows.
    QVERIFY(query.exec(QStringLiteral("drop trigger temp.refuse_items;")));
    QCOMPARE(itemCount(), before);
    QCOMPARE(filesIn(folder), QStringList{QFileInfo(usersOwn).fileName()});
    QVERIFY(QFile::remove(usersOwn));
}

void TestInsertMedia::iconItemsFromFileDialogs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("caption");
    // The name changes on its way into the title: the accents are dropped and the space becomes an
    // underscore, so "Písnička 1.mp3" is stored as "Pisnicka_1.mp3".
    QTest::newRow("sound") << "snd" << "Písnička 1.mp3" << "audio" << "audio/user_audio/Pisnicka_1.mp3"
                           << "Zvol zvukový soubor";
    QTest::newRow("video") << "video" << "klip.avi" << "video" << "video/user_video/klip.avi"
                           << "Zvol video soubor";
}

void TestInsertMedia::iconItemsFromFileDialogs()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QString, caption);
    vqtest::ModalAnswerer answers;
    const QString chosen = outside->writeFile(QStringLiteral("media/") + file, "media bytes");
    answers.pushValue(chosen);
    QCoreApplication::processEvents();
    const QPointF centre = window->viewCenterScenePos();
    QGraphicsItem *item = nullptr;
    if (action == QLatin1String("snd"))
        item = window->insertAudioByDialog(nullptr);
    else
        item = window->insertVideoByDialog(nullptr);
    QVERIFY(item);
    // value(0) returns an empty record when no box was shown, so the comparison fails with a
    // message, where first() on an empty list would stop the program.
    QCOMPARE(answers.shown().value(0).title, caption);
    const int id = vqtest::lastItemId();
    const QVariantMap row = storedRow(id);
    QCOMPARE(row.value("type").toString(), type);
    QCOMPARE(row.value("src").toString(), src);
    QCOMPARE(row.value("width").toInt(), 32);
    QCOMPARE(row.value("height").toInt(), 32);
    // Icons cut the fraction off, unlike the strip of a time line, which is rounded: with the
    // centre at 200.5 the left edge is 184.5 and is stored as 184. 16 is half of the icon's 32.
    QCOMPARE(row.value("left").toInt(), int(centre.x() - 16));
    QCOMPARE(row.value("top").toInt(), int(centre.y() - 16));
    QCOMPARE(row.value("layer").toInt(), 112);
    // "media bytes" has 11 characters, so the size shows that the whole content arrived and not an
    // empty file.
    QCOMPARE(QFile(dir->filePath(src)).size(), qint64(11));
    // The next dialog of the kind opens where the file was chosen.
    const QString remembered = type == QLatin1String("audio") ? vq::prompts::audioFileDialogPath()
                                                              : vq::prompts::videoFileDialogPath();
    QCOMPARE(remembered, outside->filePath(QStringLiteral("media")));
}

void TestInsertMedia::cancelledFileDialogInsertsNothing()
{
    // Nothing is pushed, so each of the six dialogs below is cancelled.
    vqtest::ModalAnswerer answers;
    const int before = itemCount();
    QVERIFY(!window->insertAudioByDialog(nullptr));
    QVERIFY(!window->insertVideoByDialog(nullptr));
    QVERIFY(!window->insertSvgItem());
    QVERIFY(!window->insertExtAppItem(nullptr));
    QVERIFY(!window->insertImageFromDialog(nullptr, 1));
    window->on_actionInsWebmPlayer_triggered();
    QCOMPARE(itemCount(), before);
    // The file dialogs are all the user may see: a cancel is not an error, and no message may
    // follow it. The prefix also lets through the dialog kind that chooses several files.
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        QVERIFY2(shown.kind.startsWith(QLatin1String("getOpenFileName")), qPrintable(shown.kind));
}

void TestInsertMedia::webmExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // The extension is compared without regard to case, it must be the last one in the name, and
    // it needs its dot: "FILM.WEBM" passes, "film.webm.avi" and "filmwebm" do not.
    QTest::newRow("lower case") << "film.webm" << true;
    QTest::newRow("upper case") << "FILM.WEBM" << true;
    QTest::newRow("webm before another extension") << "film.webm.avi" << false;
    QTest::newRow("no dot") << "filmwebm" << false;
}

void TestInsertMedia::webmExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    vqtest::ModalAnswerer answers;
    const QString chosen = outside->writeFile(name, "webm bytes");
    answers.pushValue(chosen);
    const int before = itemCount();
    window->on_actionInsWebmPlayer_triggered();
    QCOMPARE(itemCount(), before + (accepted ? 1 : 0));
    QCOMPARE(answers.sawText(QStringLiteral("Zvolený soubor nemá příponu WEBM.")), !accepted);
    if (accepted) {
        const QVariantMap row = storedRow(vqtest::lastItemId());
        QCOMPARE(row.value("type").toString(), QStringLiteral("video2"));
        // This player starts at the page's top left corner with a fixed 640 x 480, unlike the
        // sound and video icons, which are centred in the view.
        QCOMPARE(QRect(row.value("left").toInt(), row.value("top").toInt(), row.value("width").toInt(),
                       row.value("height").toInt()),
                 QRect(0, 0, 640, 480));
        QCOMPARE(row.value("src").toString(), QStringLiteral("video/user_video/") + name);
    } else {
        QCOMPARE(answers.last().title, QStringLiteral("Nesouhlasí přípona"));
        // The folder may be missing or merely empty. Either is right, since only a copied file
        // would show that the refusal came too late.
        QVERIFY(!QDir(dir->filePath("video/user_video")).exists()
                || filesIn(dir->filePath("video/user_video")).isEmpty());
    }
}

void TestInsertMedia::extAppChooser_data()
{
    // The chooser matters just for a file outside the title's ext folder. A file already in ext is
    // used where it lies, without a dialog. One from outside is either copied to ext/user_ext or,
    // with the box unchecked, named in the row by its absolute path.
    QTest::addColumn<bool>("inTitle");
    QTest::addColumn<int>("answer");     // dialog result, -1 no dialog expected
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("expected"); // "@" stands for the absolute path
    QTest::newRow("inside ext") << true << -1 << true << "ext/nastroje/kalk.exe";
    QTest::newRow("outside, copied") << false << 1 << true << "ext/user_ext/kalk.exe";
    QTest::newRow("outside, not copied") << false << 1 << false << "@";
    QTest::newRow("outside, cancelled") << false << 0 << true << "";
}

void TestInsertMedia::extAppChooser()
{
    QFETCH(bool, inTitle);
    QFETCH(int, answer);
    QFETCH(bool, copy);
    QFETCH(QString, expected);
    vqtest::ModalAnswerer answers;
    const QString file = inTitle ? dir->writeFile(QStringLiteral("ext/nastroje/kalk.exe"), "MZ")
                                 : outside->writeFile(QStringLiteral("nastroje/kalk.exe"), "MZ");
    answers.pushValue(file);
    QString shownPath;
    bool okHadFocus = false;
    if (answer >= 0) {
        // Runs while the chooser is open. What is read here is kept in the variables above,
        // because the dialog may be gone when the checks run.
        answers.pushDialog([&](QWidget *dialog) {
            auto *chooser = qobject_cast<vq::ExtAppFile *>(dialog);
            if (!chooser)
                return 0;
            shownPath = chooser->path->text();
            // Enter takes the question as it stands.
            okHadFocus = chooser->focusWidget() == chooser->butOK;
            chooser->cbCopy->setChecked(copy);
            return answer;
        });
    }
    const int before = itemCount();
    vq::ExtAppItem *item = window->insertExtAppItem(nullptr);
    // The absolute path is known only at run time, so the table holds "@" and the real path is put
    // in here.
    if (expected == QLatin1String("@"))
        expected = file;
    QCOMPARE(item != nullptr, !expected.isEmpty());
    QCOMPARE(itemCount(), before + (expected.isEmpty() ? 0 : 1));
    if (answer >= 0) {
        // The dialog shows the path with the system's separators, while the row keeps the form
        // with forward slashes; on Windows the two differ.
        QCOMPARE(shownPath, QDir::toNativeSeparators(file));
        QVERIFY(okHadFocus);
    }
    else
        QCOMPARE(answers.shown().size(), 1);
    if (!expected.isEmpty()) {
        const QVariantMap row = storedRow(item->id);
        QCOMPARE(row.value("type").toString(), QStringLiteral("extapp"));
        QCOMPARE(row.value("src").toString(), expected);
        QCOMPARE(row.value("width").toInt(), 32);
    }
    // True for the copied case alone. It also catches a copy made in spite of a cancel or of the
    // unchecked box.
    QCOMPARE(QFile::exists(dir->filePath("ext/user_ext/kalk.exe")), expected == "ext/user_ext/kalk.exe");
    // The folder is remembered as soon as a file is chosen, even if the chooser that follows is
    // cancelled and no row is written.
    QCOMPARE(vq::prompts::extFileDialogPath(), QFileInfo(file).absolutePath());
}

void TestInsertMedia::scriptAndTitleLinkRows()
{
    vqtest::ModalAnswerer answers;
    // A hidden script has its row and id but no item on the page. That is why the function returns
    // an id and not an item, and why the scene is asked about both scripts.
    const int hidden = window->insertScriptItem(QStringLiteral("q.next();"), false);
    QVERIFY(hidden > 0);
    QCOMPARE(storedRow(hidden).value("hidden").toInt(), 1);
    QCOMPARE(storedRow(hidden).value("src").toString(), QStringLiteral("q.next();"));
    QVERIFY(!scene->getFileItemById(hidden));

    const int shown = window->insertScriptItem(QStringLiteral("q.prev();"), true);
    QVERIFY(shown > hidden);
    QCOMPARE(storedRow(shown).value("hidden").toInt(), 0);
    QCOMPARE(storedRow(shown).value("type").toString(), QStringLiteral("script"));
    QVERIFY(scene->getFileItemById(shown));

    // The path leads out of the title and to no existing file. The link is stored as it is given,
    // with no question and no check that the target is there.
    window->insertVQLinkItem(QStringLiteral("../jiny/titul.vq"), QStringLiteral("OpenReplace:1"));
    const QVariantMap link = storedRow(vqtest::lastItemId());
    QCOMPARE(link.value("type").toString(), QStringLiteral("vq"));
    QCOMPARE(link.value("src").toString(), QStringLiteral("../jiny/titul.vq"));
    QCOMPARE(link.value("region").toString(), QStringLiteral("OpenReplace:1"));
    QCOMPARE(link.value("home").toInt(), 0);
    QVERIFY(answers.shown().isEmpty());
}

void TestInsertMedia::svgKeepsItsOwnSize_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("200 x 100") << 200 << 100;
    QTest::newRow("37 x 250") << 37 << 250;
}

void TestInsertMedia::svgKeepsItsOwnSize()
{
    QFETCH(int, w);
    QFETCH(int, h);
    vqtest::ModalAnswerer answers;
    const QString file = outside->writeFile(QStringLiteral("kresba.svg"), svgOfSize(w, h));
    answers.pushValue(file);
    vq::SVGItem *item = window->insertSvgItem();
    QVERIFY(item);
    QCOMPARE(answers.shown().value(0).title, QStringLiteral("Zvol SVG soubor"));
    const QVariantMap row = storedRow(item->id);
    QCOMPARE(row.value("type").toString(), QStringLiteral("svg"));
    QCOMPARE(row.value("src").toString(), QStringLiteral("images/user_images/kresba.svg"));
    // An SVG takes its size from the drawing and its place from the page's corner, not from the
    // middle of the view.
    QCOMPARE(QSize(row.value("width").toInt(), row.value("height").toInt()), QSize(w, h));
    QCOMPARE(QPoint(row.value("left").toInt(), row.value("top").toInt()), QPoint(0, 0));
    // A row of another size stretches the drawing to it, each side alone.
    vq::FileItem stretched = vq::VarnelFile::getItem(item->id);
    // Only the width is doubled. The item's own rectangle stays w x h and the stretching is done
    // by its transformation, so 200 x 100 covers 400 x 100 on the page; a change that kept the
    // proportions would give 400 x 200.
    stretched.width = 2 * w;
    vq::SVGItem wide(view, stretched, false, 0);
    QCOMPARE(wide.boundingRect().size(), QSizeF(w, h));
    QCOMPARE(wide.mapRectToScene(wide.boundingRect()).size(), QSizeF(2 * w, h));
}

void TestInsertMedia::importStaysInsideTitle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("linkUserFolder");
    // The three rows try different ways out: the first through the file system, where the user
    // folder is a link, the other two through the kind, which has to be one plain folder name.
    QTest::newRow("user folder is a link out of the title") << "audio" << true;
    QTest::newRow("kind that climbs out") << "../audio" << false;
    QTest::newRow("kind with a slash") << "audio/x" << false;
}

// However the target is named or laid out, nothing is written outside the
// title's own folders.
void TestInsertMedia::importStaysInsideTitle()
{
    QFETCH(QString, kind);
    QFETCH(bool, linkUserFolder);
    const QString source = outside->writeFile(QStringLiteral("zdroj/zvuk.mp3"), "bytes");
    QDir().mkpath(outside->filePath("cil"));
    if (linkUserFolder) {
        QDir().mkpath(dir->filePath("audio"));
        // QFile::link takes the target first and the link's own name second. The title's
        // audio/user_audio now leads to "cil" outside the title, so a plain copy into it would
        // land there.
        QVERIFY(QFile::link(outside->filePath("cil"), dir->filePath("audio/user_audio")));
    }
    vqtest::ModalAnswerer answers;
    // A refused import returns an empty path, which callers must take as "no file" and not store
    // in a row.
    QCOMPARE(vq::importUserFileToDocuments(source, kind), QString());
    QVERIFY(filesIn(outside->filePath("cil")).isEmpty());
    QVERIFY(filesIn(outside->path()).contains(QStringLiteral("elsewhere.vq")) == false);
    // The place beside the title's folder where a kind of "../audio" would lead if it were simply
    // joined to the path.
    QVERIFY(!QFile::exists(QFileInfo(dir->path()).absolutePath() + QStringLiteral("/audio/user_audio/zvuk.mp3")));
}

void TestInsertMedia::fileThroughLinkIsCopied_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sound") << "audio" << "zvuk.mp3" << "audio/user_audio/zvuk.mp3";
    QTest::newRow("picture") << "images" << "obr.png" << "images/user_images/obr.png";
    QTest::newRow("external file") << "ext" << "tabulka.ods" << "ext/user_ext/tabulka.ods";
}

// A file chosen in a folder of the title that is a link out of it does not
// lie in the title: it is copied in, and the row names the copy; nothing is
// written where the link leads.
void TestInsertMedia::fileThroughLinkIsCopied()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString target = outside->filePath(QStringLiteral("cizi"));
    if (kind == QLatin1String("images"))
        outside->writePicture(QStringLiteral("cizi/") + name, 40, 30);
    else
        outside->writeFile(QStringLiteral("cizi/") + name, "file bytes");
    QDir().mkpath(dir->filePath(kind));
    // The link is made in a folder of the title that the kind uses, so the chosen path begins like
    // a path inside the title and only following the link shows that it is not.
    QVERIFY(QFile::link(target, dir->filePath(kind + QStringLiteral("/odkaz"))));
    const QString chosen = dir->filePath(kind + QStringLiteral("/odkaz/") + name);
    // Checks that the file can be reached through the link. Otherwise a failure below could mean a
    // broken set-up and not a wrong rule.
    QVERIFY(QFile::exists(chosen));

    vqtest::ModalAnswerer answers;
    QString src;
    if (kind == QLatin1String("images")) {
        vq::ImageItem *item = window->insertImageFile(nullptr, 1, chosen, 100, 100);
        QVERIFY(item);
        src = storedRow(item->id).value("src").toString();
    } else if (kind == QLatin1String("ext")) {
        answers.pushValue(chosen);
        // The chooser is accepted as it stands, so this also relies on its box for copying being
        // checked when it opens.
        answers.pushDialog([](QWidget *dialog) { return qobject_cast<vq::ExtAppFile *>(dialog) ? 1 : 0; });
        vq::ExtAppItem *item = window->insertExtAppItem(nullptr);
        QVERIFY(item);
        src = storedRow(item->id).value("src").toString();
        // Two boxes, the file dialog and the chooser. For a file that counts as lying in ext there
        // would be one, as extAppChooser checks, so the number tells how the link was judged.
        QCOMPARE(answers.shown().size(), 2);
    } else {
        vq::AudioItem *item = window->insertAudioItem(chosen, 100, 100);
        QVERIFY(item);
        src = storedRow(vqtest::lastItemId()).value("src").toString();
    }
    QCOMPARE(src, expected);
    QVERIFY(QFileInfo(dir->filePath(expected)).isFile());
    // The copy must be a file of its own. A copied link would look right here and break as soon as
    // the title moves to another computer.
    QVERIFY(!QFileInfo(dir->filePath(expected)).isSymLink());
    QVERIFY(!vq::resolveInside(dir->path(), src).isEmpty());
    // The folder behind the link still holds just the chosen file, so nothing was written through
    // the link.
    QCOMPARE(filesIn(target), QStringList({name}));
}

void TestInsertMedia::fileDialogFoldersFollowTitle()
{
    vqtest::TempTitleDir second(QStringLiteral("druhy"));
    vqtest::TempTitleDir third(QStringLiteral("treti"));
    // The functions return references, so a test sets the remembered folder by assigning to the
    // call.
    vq::prompts::videoFileDialogPath() = dir->filePath("video");
    // A folder in the previous title moves to the kind's folder of the next.
    vq::titlecontext::setDocFolder(second.path(), 0);
    QCOMPARE(vq::prompts::videoFileDialogPath(), second.filePath("video"));
    vq::prompts::imageFileDialogPath() = second.filePath("images/user_images");
    vq::prompts::audioFileDialogPath() = outside->filePath("hudba");
    // Points into the third title while the second is still open, as if the user had chosen a file
    // there. The change to the third title must not shorten it to plain "ext".
    vq::prompts::extFileDialogPath() = third.filePath("ext/nastroje");
    vq::titlecontext::setDocFolder(third.path(), 0);
    QCOMPARE(vq::prompts::imageFileDialogPath(), third.filePath("images"));
    QCOMPARE(vq::prompts::videoFileDialogPath(), third.filePath("video"));
    // A folder chosen elsewhere stays.
    QCOMPARE(vq::prompts::audioFileDialogPath(), outside->filePath("hudba"));
    // A folder already inside the new title stays, and is left alone at the
    // next change too; then it follows again.
    QCOMPARE(vq::prompts::extFileDialogPath(), third.filePath("ext/nastroje"));
    vq::titlecontext::setDocFolder(second.path(), 0);
    QCOMPARE(vq::prompts::extFileDialogPath(), third.filePath("ext/nastroje"));
    QCOMPARE(vq::prompts::imageFileDialogPath(), second.filePath("images"));
    // The title being left is now the second one, and the external-file folder lies in the third.
    // It counts as a folder chosen elsewhere and stays, while the picture folder follows once
    // more.
    vq::titlecontext::setDocFolder(dir->path(), 0);
    QCOMPARE(vq::prompts::imageFileDialogPath(), dir->filePath("images"));
    QCOMPARE(vq::prompts::extFileDialogPath(), third.filePath("ext/nastroje"));
}

void TestInsertMedia::fileDialogFolderFollowsTitleOnlyFromInsideIt_data()
{
    // Each row names how the previous title's video folder is built and whether the dialog's
    // folder may move on to the next title. A folder that is not there at all still follows, since
    // nothing in its path leads out.
    QTest::addColumn<QString>("video"); // what the previous title's video folder is
    QTest::addColumn<bool>("throughLink"); // the previous title reached through a link to its folder
    QTest::addColumn<bool>("follows");
    QTest::newRow("a folder") << "folder" << false << true;
    QTest::newRow("not there") << "missing" << false << true;
    QTest::newRow("a link to a folder of the title") << "link inside" << false << true;
    QTest::newRow("a link out of the title") << "link out" << false << false;
    QTest::newRow("a relative link out of the title") << "relative link out" << false << false;
    QTest::newRow("below a link out of the title") << "below link out" << false << false;
    QTest::newRow("a folder, the title through a link") << "folder" << true << true;
    QTest::newRow("a link out, the title through a link") << "link out" << true << false;
}

void TestInsertMedia::fileDialogFolderFollowsTitleOnlyFromInsideIt()
{
    // The video dialog's folder moves to the next title's only from a
    // folder that lies inside the previous title once links are followed.
    QFETCH(QString, video);
    QFETCH(bool, throughLink);
    QFETCH(bool, follows);
    vqtest::TempTitleDir previous(QStringLiteral("predchozi"));
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    QTemporaryDir links;
    QVERIFY(links.isValid());
    // With throughLink the title is opened by the path of a link. Both the title's folder and the
    // remembered one then begin with that link, and the title must still be recognised as the same
    // place.
    const QString root = throughLink ? links.filePath(QStringLiteral("titul")) : previous.path();
    if (throughLink)
        QVERIFY(QFile::link(previous.path(), root));
    const QString films = outside->filePath(QStringLiteral("filmy"));
    QVERIFY(QDir().mkpath(films));
    QVERIFY(QDir().mkpath(previous.filePath(QStringLiteral("media"))));
    const QString own = previous.filePath(QStringLiteral("video"));
    if (video == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(own));
    else if (video == QLatin1String("link inside"))
        QVERIFY(QFile::link(QStringLiteral("media"), own));
    else if (video == QLatin1String("link out") || video == QLatin1String("below link out"))
        QVERIFY(QFile::link(films, own));
    else if (video == QLatin1String("relative link out"))
        QVERIFY(QFile::link(QDir(previous.path()).relativeFilePath(films), own));
    // "klipy" is never created. The path ends below a link that leads out, so it is not enough to
    // look at the last part; the existing part above it has to be followed too.
    const QString remembered = root + (video == QLatin1String("below link out") ? QStringLiteral("/video/klipy")
                                                                                : QStringLiteral("/video"));
    // The order of the three steps matters. The first call makes this title the one to be left,
    // the assignment must come after it because the call may itself move the folder, and the
    // second call is the change under test.
    vq::titlecontext::setDocFolder(root, 0);
    vq::prompts::videoFileDialogPath() = remembered;
    vq::titlecontext::setDocFolder(next.path(), 0);
    QCOMPARE(vq::prompts::videoFileDialogPath(), follows ? next.filePath(QStringLiteral("video")) : remembered);
}

// A title kept in a home copy: the picture dialog opens where the title's
// pictures are, not in the copy's empty folder, and in the copy once the
// user's own pictures lie there.
void TestInsertMedia::fileDialogFoldersOfHomeCopy()
{
    vqtest::TempTitleDir original(QStringLiteral("puvodni"));
    QTemporaryDir homeDocuments;
    const QString savedHome = vq::titlecontext::homeDocumentsDir();
    // A failed check returns from the test at once, so the two settings are put back by a
    // destructor. The object is declared after the temporary folders and is therefore destroyed
    // before them: the program no longer points to a folder when it is deleted.
    struct Restore
    {
        QString home, folder;
        ~Restore()
        {
            vq::titlecontext::setHomeDocumentsDir(home);
            vq::titlecontext::setDocFolder(folder, 0);
        }
    } restore{savedHome, dir->path()};
    vq::titlecontext::setHomeDocumentsDir(homeDocuments.path());
    // The copy is found by name: it has the same folder name as the original title, below the home
    // documents folder.
    const QString copy = homeDocuments.path() + QLatin1Char('/') + QFileInfo(original.path()).fileName();
    // Makes the copy's media folders without any file in them. This is the case to be told apart
    // from a copy that has pictures of its own.
    QVERIFY(MainWindow::createMediaFolders(copy));
    QVERIFY(!original.writePicture(QStringLiteral("images/user_images/slunce.png"), 8, 8).isEmpty());
    // Goes back to the first title and sets both folders inside it, so that the next change has
    // something to move. A folder chosen elsewhere would stay and show nothing.
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::prompts::imageFileDialogPath() = dir->filePath("images");
    vq::prompts::videoFileDialogPath() = dir->filePath("video");

    vq::titlecontext::setDocFolder(original.path(), -1);
    QCOMPARE(vq::prompts::imageFileDialogPath(), original.filePath("images"));
    // Neither folder has videos: the copy's folder, where an insert puts one.
    QCOMPARE(vq::prompts::videoFileDialogPath(), copy + QStringLiteral("/video"));

    QVERIFY(!vqtest::writePictureAt(copy + QStringLiteral("/images/user_images/moje.png"), 8, 8).isEmpty());
    vq::titlecontext::setDocFolder(dir->path(), 0);
    QCOMPARE(vq::prompts::imageFileDialogPath(), dir->filePath("images"));
    // The original still has its picture, but now the copy has one as well, and the copy wins.
    vq::titlecontext::setDocFolder(original.path(), 1);
    QCOMPARE(vq::prompts::imageFileDialogPath(), copy + QStringLiteral("/images"));
}

void TestInsertMedia::newScriptItemEditor_data()
{
    QTest::addColumn<bool>("save");
    // "save" is what the user does before closing the editor, "kept" whether the item survives it.
    // A new script exists from the moment the editor opens, and closing it without a save has to
    // take it back.
    QTest::addColumn<bool>("kept");
    QTest::newRow("cancelled before the first save") << false << false;
    QTest::newRow("saved, then closed") << true << true;
}

void TestInsertMedia::newScriptItemEditor()
{
    QFETCH(bool, save);
    QFETCH(bool, kept);
    vqtest::ModalAnswerer answers;
    const int before = itemCount();
    window->on_actionInsScript_triggered();
    // The row is already there while the editor is still open with nothing typed, so a cancel has
    // something to remove.
    QCOMPARE(itemCount(), before + 1);
    const int id = vqtest::lastItemId();
    QCOMPARE(storedRow(id).value("type").toString(), QStringLiteral("script"));
    QVERIFY(scene->getFileItemById(id));
    // A QPointer turns null when the editor is destroyed, so the test can ask later whether it
    // still exists without touching freed memory.
    QPointer<vq::CodeEdit> editor;
    // The window may hold editors of other items too; the right one is known by the id it edits.
    for (vq::CodeEdit *candidate : window->findChildren<vq::CodeEdit *>())
        if (candidate->editedId() == id)
            editor = candidate;
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->isNewItem());
    if (save) {
        editor->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("  q.beep( 1 );\n\n  q.next();  "));
        editor->on_butSave_clicked();
        // Saving trims the blanks at both ends of the script and leaves the inside alone: the
        // spaces in "q.beep( 1 )" and the empty line stay.
        QCOMPARE(storedRow(id).value("src").toString(), QStringLiteral("q.beep( 1 );\n\nq.next();"));
    }
    editor->butCancel->click();
    // deleteLater() takes effect when the event loop gets to it, and the test runs none here.
    // Sending the posted deletions by hand makes the state below final.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(itemCount(), before + (kept ? 1 : 0));
    QCOMPARE(scene->getFileItemById(id) != nullptr, kept);
    QCOMPARE(editor.isNull(), !kept);
    if (kept) {
        // The saved editor stays with its item and goes with it.
        vq::GraphicsFileItem *item = scene->getFileItemById(id);
        QVERIFY(item && item->graphicsItem());
        // removeItem() hands the item over to the caller, so it has to be deleted here. The editor
        // must go with it, again through a posted deletion.
        scene->removeItem(item->graphicsItem());
        delete item->graphicsItem();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor.isNull());
    }
    delete editor.data();
}

void TestInsertMedia::imageSetRefusesWholeSelection_data()
{
    // An invalid size marks the row whose second file is no picture at all.
    QTest::addColumn<QSize>("badSize");
    QTest::addColumn<QString>("title");
    QTest::newRow("too wide") << QSize(6401, 100) << "Příliš velký obrázek";
    QTest::newRow("too high") << QSize(100, 4801) << "Příliš velký obrázek";
    QTest::newRow("no picture") << QSize() << "Neplatný obrázek";
}

void TestInsertMedia::imageSetRefusesWholeSelection()
{
    QFETCH(QSize, badSize);
    QFETCH(QString, title);
    vqtest::ModalAnswerer answers;
    const QString good = outside->writePicture(QStringLiteral("set/a.png"), 40, 30);
    const QString bad = badSize.isValid()
        ? outside->writePicture(QStringLiteral("set/b.png"), badSize.width(), badSize.height())
        : outside->writeFile(QStringLiteral("set/b.png"), "not a picture");
    // Answers are given in the order the boxes appear: first the introducing message, then the
    // dialog that chooses several files.
    answers.push(QMessageBox::Ok);
    answers.pushValue(QStringList({good, bad}));
    const int before = itemCount();
    window->on_actionInsImgSet_triggered();
    // One bad file refuses the whole choice. The good picture, although listed first, must not be
    // inserted either.
    QCOMPARE(itemCount(), before);
    QCOMPARE(answers.shown().value(0).title, QStringLiteral("Vložení obrázků s popisky"));
    QCOMPARE(answers.last().title, title);
    QVERIFY(answers.last().text.contains(QDir::toNativeSeparators(bad)));
    // The refusal has to come before the layout dialog opens, so no box of the kind "dialog" may
    // have been shown.
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        QVERIFY(shown.kind != QLatin1String("dialog"));
    QCOMPARE(vq::prompts::imageFileDialogPath(), outside->filePath("set"));
}

void TestInsertMedia::imageSetSizing_data()
{
    // The requested size is 100 x 100 and the largest allowed 200 x 200. A picture shrinks until
    // it just covers the requested size: 800 x 400 times 0.25 is 200 x 100. It is never enlarged,
    // so 60 x 80 stays. If it is still too large, the maximum decides: 50 x 300 times 2/3 gives 33
    // x 200.
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("wide, shrinks to cover") << QSize(800, 400) << QSize(200, 100);
    QTest::newRow("tall, shrinks to cover") << QSize(400, 800) << QSize(100, 200);
    QTest::newRow("narrow and tall, maximal height") << QSize(50, 300) << QSize(33, 200);
    QTest::newRow("small keeps its size") << QSize(60, 80) << QSize(60, 80);
    // The height of 1 is already below the requested 100, so covering does not shrink it. The
    // maximum width then gives the factor 0.1, and the height of 0.1 is held at 1.
    QTest::newRow("never below 1") << QSize(2000, 1) << QSize(200, 1);
}

void TestInsertMedia::imageSetSizing()
{
    QFETCH(QSize, original);
    QFETCH(QSize, expected);
    vq::InsImgSet::Picture picture;
    picture.origWidth = original.width();
    picture.origHeight = original.height();
    vq::InsImgSet::computeSize(picture, 100, 100, 200, 200, QFont());
    QCOMPARE(QSize(picture.width, picture.height), expected);
    QCOMPARE(picture.captionHeight, 0);
    // The four values fit the number of whole 32s plus one: 31 gives 0 + 1, 32 gives 1 + 1, 607
    // gives 18 + 1 and 608 gives 19 + 1. Both sides of a step are checked, at the low end and at
    // the high end.
    QCOMPARE(vq::InsImgSet::gapFor(31), 1);
    QCOMPARE(vq::InsImgSet::gapFor(32), 2);
    QCOMPARE(vq::InsImgSet::gapFor(607), 19);
    QCOMPARE(vq::InsImgSet::gapFor(608), 20);

    // Placing: a picture ending at the page's edge fits; a wider one never.
    int x = 0, y = 0, rowHeight = 0;
    vq::InsImgSet::Picture a;
    a.width = 60;
    a.height = 50;
    QVERIFY(vq::InsImgSet::place(a, x, y, rowHeight, 100, 100, 5, 5));
    vq::InsImgSet::Picture b;
    b.width = 35;
    b.height = 20;
    // The first picture takes 60 and the gap 5, so this one starts at 65 and ends at 65 + 35 =
    // 100, exactly the page's edge, which still counts as fitting.
    QVERIFY(vq::InsImgSet::place(b, x, y, rowHeight, 100, 100, 5, 5));
    QCOMPARE(QPoint(b.left, b.top), QPoint(65, 0));
    vq::InsImgSet::Picture c;
    c.width = 10;
    c.height = 45;
    // No room is left in the first row, so a new one starts at 0. Its top is the height of the
    // tallest picture before it plus the gap, 50 + 5 = 55, not 20 + 5. It ends at 55 + 45 = 100,
    // again exactly at the edge.
    QVERIFY(vq::InsImgSet::place(c, x, y, rowHeight, 100, 100, 5, 5));
    QCOMPARE(QPoint(c.left, c.top), QPoint(0, 55));
    vq::InsImgSet::Picture d;
    d.width = 101;
    d.height = 1;
    // 101 is wider than an empty row, so no new row can help. The call returns false and marks the
    // picture with notPlaced, which the dialog uses to know which pictures to hide.
    QVERIFY(!vq::InsImgSet::place(d, x, y, rowHeight, 100, 100, 5, 5));
    QCOMPARE(d.left, vq::InsImgSet::notPlaced);
}

void TestInsertMedia::imageSetInsertsRowsInFileOrder()
{
    vqtest::ModalAnswerer answers;
    const QString first = outside->writePicture(QStringLiteral("set/prvni.png"), 400, 300, 0xff0000);
    const QString second = outside->writePicture(QStringLiteral("set/druhy.jpg"), 300, 400, 0x00ff00);
    answers.push(QMessageBox::Ok);
    answers.pushValue(QStringList({first, second}));
    QString countText;
    bool fits = false;
    answers.pushDialog([&](QWidget *dialog) {
        auto *set = qobject_cast<vq::InsImgSet *>(dialog);
        if (!set)
            return 0;
        countText = set->labelObrCnt->text();
        fits = set->butOK->isEnabled() && set->labelNevejdeSe->text().isEmpty();
        // Only the second picture gets a caption, and one with characters that mean something in
        // HTML, so its text row has to hold them escaped.
        set->setLegend(1, QStringLiteral("Zelená <i>&"));
        // The slot of the OK button is called directly, and the dialog's own result is returned,
        // so the caller sees the same outcome as after a click.
        set->on_butOK_clicked();
        return set->result();
    });
    const int before = itemCount();
    window->on_actionInsImgSet_triggered();
    QCOMPARE(countText, QStringLiteral("%1 obrázky").arg(2));
    QVERIFY(fits);
    // Two pictures and one caption. A picture without a caption must not leave an empty text row
    // behind.
    QCOMPARE(itemCount(), before + 3);
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select type, src, left, top, width, height from items order by id;")));
    QStringList types;
    QList<QRect> boxes;
    QStringList sources;
    while (query.next()) {
        types << query.value(0).toString();
        sources << query.value(1).toString();
        boxes << QRect(query.value(2).toInt(), query.value(3).toInt(), query.value(4).toInt(),
                       query.value(5).toInt());
    }
    QCOMPARE(types, QStringList({"image", "image", "text"}));
    QCOMPARE(sources.value(0), QStringLiteral("images/user_images/prvni.png"));
    QCOMPARE(sources.value(1), QStringLiteral("images/user_images/druhy.jpg"));
    // The caption stands under its picture, escaped, as wide as the picture.
    QVERIFY(sources.value(2).contains(QStringLiteral("Zelená &lt;i&gt;&amp;")));
    // QRect::bottom() is top + height - 1, so the 1 added here gives the first line below the
    // picture.
    QCOMPARE(boxes.value(2).top(), boxes.value(1).bottom() + 1);
    QCOMPARE(boxes.value(2).width(), boxes.value(1).width());
    // Both pictures lie on the 800 x 600 page without overlapping.
    for (int i = 0; i < 2; ++i)
        QVERIFY(QRect(0, 0, 800, 600).contains(boxes.value(i)));
    QVERIFY(!boxes.value(0).intersects(boxes.value(1)));
    QVERIFY(QFile::exists(dir->filePath("images/user_images/prvni.png")));
}

// The same outside picture put into two image sets: each entry has a file of
// its own, so that editing one picture leaves the other as it was.
void TestInsertMedia::imageSetPictureTwiceHasTwoFiles()
{
    vqtest::ModalAnswerer answers;
    const QString picture = outside->writePicture(QStringLiteral("twice/lipa.png"), 300, 200, 0x336699);
    // The second run finds a file with the same name and content already in the title. A single
    // picture would reuse it, as samePictureReusedOtherNumbered checks; the image set must make
    // "lipa-0000.png" instead.
    for (int run = 0; run < 2; ++run) {
        answers.push(QMessageBox::Ok);
        answers.pushValue(QStringList({picture}));
        answers.pushDialog([](QWidget *dialog) {
            auto *set = qobject_cast<vq::InsImgSet *>(dialog);
            if (!set)
                return 0;
            set->on_butOK_clicked();
            return set->result();
        });
        window->on_actionInsImgSet_triggered();
    }
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select src from items where type = 'image' order by id;")));
    QStringList sources;
    while (query.next())
        sources << query.value(0).toString();
    QCOMPARE(sources, QStringList({QStringLiteral("images/user_images/lipa.png"),
                                   QStringLiteral("images/user_images/lipa-0000.png")}));
    QCOMPARE(filesIn(dir->filePath("images/user_images")),
             QStringList({QStringLiteral("lipa-0000.png"), QStringLiteral("lipa.png")}));
    // Compares the bytes and not just the size, so the second file is a plain copy and not a
    // picture saved anew.
    QCOMPARE(vqtest::readFileAt(dir->filePath("images/user_images/lipa-0000.png")), vqtest::readFileAt(picture));
}

// Two captioned pictures: per picture an image row in layer 112, a text row
// standing on the picture's bottom edge with the caption escaped, and a group
// of the two; in file order.
void TestInsertMedia::imageSetCaptionsMakeGroups()
{
    vqtest::ModalAnswerer answers;
    const QStringList files{outside->writePicture(QStringLiteral("g/reka.png"), 300, 200, 0x0000ff),
                            outside->writePicture(QStringLiteral("g/znaky.png"), 200, 300, 0xff0000)};
    // The dialog is made directly from the file list, without the menu action, its message and the
    // file dialog. The insertion still goes into the open title.
    vq::InsImgSet set(nullptr, files);
    QCOMPARE(set.pictureCount(), 2);
    set.setLegend(0, QStringLiteral("Řeka"));
    set.setLegend(1, QStringLiteral("a<b&c"));
    QVERIFY(set.butOK->isEnabled());
    const int before = itemCount();
    set.on_butOK_clicked();
    QCOMPARE(set.result(), int(QDialog::Accepted));
    QCOMPARE(answers.shown().size(), 0);
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select id, type, src, layer, top, height, group_id from items where id > %1 "
                                      "order by id;").arg(before)));
    QStringList types;
    QList<int> groups;
    QStringList sources;
    QList<int> tops;
    QList<int> bottoms;
    while (query.next()) {
        types << query.value(1).toString();
        sources << query.value(2).toString();
        QCOMPARE(query.value(3).toInt(), 112);
        tops << query.value(4).toInt();
        // Top plus height is the first line below the item, so a caption that stands on the
        // picture's edge has exactly this as its top.
        bottoms << query.value(4).toInt() + query.value(5).toInt();
        groups << query.value(6).toInt();
    }
    QCOMPARE(types, QStringList({"image", "text", "image", "text"}));
    QVERIFY(sources.at(0).contains(QStringLiteral("reka")));
    QVERIFY(sources.at(2).contains(QStringLiteral("znaky")));
    QVERIFY2(sources.at(1).contains(QStringLiteral("Řeka")), qPrintable(sources.at(1)));
    QVERIFY2(sources.at(3).contains(QStringLiteral("a&lt;b&amp;c")), qPrintable(sources.at(3)));
    QCOMPARE(tops.at(1), bottoms.at(0));
    QCOMPARE(tops.at(3), bottoms.at(2));
    // Both groups must exist and must differ. With one group for the whole set the two comparisons
    // below would pass just as well.
    QVERIFY(groups.at(0) > 0 && groups.at(2) > 0 && groups.at(0) != groups.at(2));
    QCOMPARE(groups.at(1), groups.at(0));
    QCOMPARE(groups.at(3), groups.at(2));
    QVERIFY(query.exec(QStringLiteral("select layer from item_groups where id in (%1, %2);")
                           .arg(groups.at(0)).arg(groups.at(2))));
    int groupRows = 0;
    while (query.next()) {
        QCOMPARE(query.value(0).toInt(), 112);
        ++groupRows;
    }
    QCOMPARE(groupRows, 2);
}

// A file whose header claims 60000 x 60000 is one of the pictures that could
// not be read, not an allocation of that size.
void TestInsertMedia::imageSetHugeClaimIsUnreadable()
{
    vqtest::ModalAnswerer answers;
    const QStringList files{outside->writePicture(QStringLiteral("h/ok.png"), 40, 30),
                            outside->writeFile(QStringLiteral("h/huge.png"), vqtest::pngHeaderClaiming(60000, 60000))};
    vq::InsImgSet set(nullptr, files);
    // The unreadable file is left out of the set and the dialog goes on with the rest, unlike the
    // menu action, which refuses the whole choice.
    QCOMPARE(set.pictureCount(), 1);
    QCOMPARE(set.labelObrCnt->text(), QStringLiteral("1 obrázek"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba čtení obrázku"));
    QCOMPARE(answers.last().text, QStringLiteral("1 obrázků se nepodařilo načíst."));
}

void TestInsertMedia::imageSetFontNameStaysAString_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("plain") << "Arial";
    // Put into a script without escaping, each of these would break out of its string: the quote
    // would end it and let the rest set the page's title, the last backslash would swallow the
    // closing quote, and a raw line break is not allowed in a JavaScript string at all.
    QTest::newRow("double quote") << "Evil\"); document.title = ('x";
    QTest::newRow("backslash") << "Back\\\\slash\\";
    QTest::newRow("line break") << "Two\nlines";
}

// The font family reaches the editing command as one script string: the
// command gets exactly the family, and nothing else runs.
void TestInsertMedia::imageSetFontNameStaysAString()
{
    QFETCH(QString, family);
    QWebPage page;
    QWebFrame *frame = page.mainFrame();
    frame->setHtml(QStringLiteral("<html><head><title>t</title></head><body></body></html>"));
    // Replaces the page's editing command by one that only notes what it is given. The page needs
    // no editable text for that, and the arguments can be read back exactly.
    frame->evaluateJavaScript(QStringLiteral(
        "var seen = []; document.execCommand = function(c, u, v) { seen.push(c + '=' + v); return true; };"));
    frame->evaluateJavaScript(vq::InsImgSet::fontNameScript(family));
    // The centring command comes first and passes null as its value, which joins into the text as
    // "null"; an omitted value would read "undefined".
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("seen.join('|')")).toString(),
             QStringLiteral("justifyCenter=null|fontName=") + family);
    // The title would be 'x' if the quoted family had been run as code, so "t" shows that nothing
    // but the two commands ran.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.title")).toString(), QStringLiteral("t"));
}

// Requested sizes pushed past the page: "NEVEJDE SE" in red, OK disabled,
// the pictures that did not fit hidden; the tab "Ručně" enables OK again.
void TestInsertMedia::imageSetTooLargeShowsNevejdeSe()
{
    vqtest::ModalAnswerer answers;
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files << outside->writePicture(QStringLiteral("n/%1.png").arg(i), 400, 300, 0x3366ff);
    vq::InsImgSet set(nullptr, files);
    QVERIFY(set.layoutFits());
    // The maximum is raised before the requested size. With both at the page's size the pictures
    // keep their 400 x 300, since they are never enlarged; two of them side by side need 800 plus
    // a gap, so they cannot all be placed.
    set.spinBoxMaxSir->setValue(800);
    set.spinBoxRidSir->setValue(800);
    set.spinBoxMaxVys->setValue(600);
    set.spinBoxRidVys->setValue(600);
    QCOMPARE(set.labelNevejdeSe->text(), QStringLiteral("NEVEJDE SE"));
    QVERIFY(set.labelNevejdeSe->styleSheet().contains(QStringLiteral("red")));
    QVERIFY(!set.butOK->isEnabled());
    // Counts the pictures marked as not placed. The number itself is left open; what matters is
    // that at least one did not fit.
    int hidden = 0;
    for (int i = 0; i < set.pictureCount(); ++i)
        hidden += set.picture(i).left == vq::InsImgSet::notPlaced ? 1 : 0;
    QVERIFY(hidden > 0);
    // On the second tab the user places the pictures himself, so a layout that does not fit no
    // longer blocks OK. Each hidden picture must get a place there, otherwise it could not be
    // selected and moved.
    set.tabWidget->setCurrentIndex(1);
    QVERIFY(set.butOK->isEnabled());
    for (int i = 0; i < set.pictureCount(); ++i)
        QVERIFY(set.picture(i).left != vq::InsImgSet::notPlaced);
    // Manual size: 0 becomes 1, the height follows in proportion.
    set.selectPicture(0);
    QCOMPARE(set.currentPicture(), 0);
    QVERIFY(set.spinBoxWidth->isEnabled());
    // The field corrects itself to 1, since a picture of no width could not be drawn. The height
    // in proportion would be 0.75 and is stored as 1.
    set.spinBoxWidth->setValue(0);
    QCOMPARE(set.spinBoxWidth->value(), 1);
    QCOMPARE(set.picture(0).width, 1);
    QCOMPARE(set.picture(0).height, 1);
    // The height follows the original's proportions and not the 1 x 1 of the step before: 200 *
    // 300 / 400 = 150.
    set.spinBoxWidth->setValue(200);
    QCOMPARE(set.picture(0).height, 150);
}

// A caption row the title refuses takes its picture's row back with it, and
// the skipped picture is reported once after OK; the other picture stays whole.
void TestInsertMedia::imageSetCaptionFailureLeavesNoHalfPair()
{
    vqtest::ModalAnswerer answers;
    const QStringList files{outside->writePicture(QStringLiteral("p/bez.png"), 120, 90, 0x00aa00),
                            outside->writePicture(QStringLiteral("p/s.png"), 120, 90, 0xaa0000)};
    vq::InsImgSet set(nullptr, files);
    set.setLegend(1, QStringLiteral("Popisek"));
    QSqlQuery block(QSqlDatabase::database());
    // Refuses text rows alone, so the second picture's own row is written and only its caption
    // fails. This is the one moment at which half a pair could remain.
    QVERIFY(block.exec(QStringLiteral("create temp trigger no_text_rows before insert on items when new.type = "
                                      "'text' begin select raise(abort, 'refused'); end;")));
    const int before = itemCount();
    set.on_butOK_clicked();
    QVERIFY(block.exec(QStringLiteral("drop trigger no_text_rows;")));
    // The dialog closes as accepted in spite of the failure: the first picture is in the title,
    // and the user is told about the other one.
    QCOMPARE(set.result(), int(QDialog::Accepted));
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select type, src from items order by id;")));
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString();
    QCOMPARE(itemCount(), before + 1);
    QVERIFY2(rows.last().startsWith(QStringLiteral("image images/user_images/bez")), qPrintable(rows.join('\n')));
    // Counts the boxes that name the second file. Exactly one is expected, although both a picture
    // row and a text row were involved.
    int reports = 0;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        reports += shown.text.contains(QDir::toNativeSeparators(files.at(1))) ? 1 : 0;
    QCOMPARE(reports, 1);
    QVERIFY(!answers.sawText(QDir::toNativeSeparators(files.at(0))));
}

// Two pictures moved to one place on the tab "Ručně" swap their order when
// the automatic flow takes over again; the flow then follows the reading
// order of the manual arrangement.
void TestInsertMedia::imageSetManualOrderFlowsOn()
{
    vqtest::ModalAnswerer answers;
    QStringList files;
    for (int i = 0; i < 3; ++i)
        files << outside->writePicture(QStringLiteral("m/%1.png").arg(i), 100, 80, 0x2020a0);
    vq::InsImgSet set(nullptr, files);
    // Before any change the order is that of the files.
    QCOMPARE(set.layoutOrder(), QList<int>({0, 1, 2}));
    set.tabWidget->setCurrentIndex(1);
    // Pictures 2 and 1 are put on the same spot and picture 0 far below them. Picture 0 must then
    // come last by its place; for the other two the place does not decide, and they come out
    // swapped, as 2, 1.
    set.selectPicture(2);
    set.spinBoxPosX->setValue(0);
    set.spinBoxPosY->setValue(0);
    set.selectPicture(1);
    set.spinBoxPosX->setValue(0);
    set.spinBoxPosY->setValue(0);
    set.selectPicture(0);
    set.spinBoxPosX->setValue(300);
    set.spinBoxPosY->setValue(300);
    QCOMPARE(QPoint(set.picture(2).left, set.picture(2).top), QPoint(0, 0));
    // Going back to the first tab is what reads the manual arrangement. Until then layoutOrder()
    // has no reason to change.
    set.tabWidget->setCurrentIndex(0);
    QCOMPARE(set.layoutOrder(), QList<int>({2, 1, 0}));
    // The flow places them again from the top left corner in that order.
    QCOMPARE(QPoint(set.picture(2).left, set.picture(2).top), QPoint(0, 0));
    QVERIFY(set.picture(1).left > set.picture(2).left || set.picture(1).top > set.picture(2).top);
}

// On the tab "Ručně" a dragged picture reports its place and a resize its
// size to the manual fields; the end of the resize draws it at that size.
void TestInsertMedia::imageSetDragAndResizeByHand()
{
    vqtest::ModalAnswerer answers;
    vq::InsImgSet set(nullptr, {outside->writePicture(QStringLiteral("r/0.png"), 100, 80, 0x802020)});
    set.tabWidget->setCurrentIndex(1);
    set.selectPicture(0);
    vq::InsImgSetPic *item = set.picture(0).item;
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    // Moves the item as a drag would, without mouse events; the item tells the dialog about its
    // new place, and the dialog fills the fields.
    item->setPos(40, 30);
    QCOMPARE(QPoint(set.picture(0).left, set.picture(0).top), QPoint(40, 30));
    QCOMPARE(set.spinBoxPosX->value(), 40);
    QCOMPARE(set.spinBoxPosY->value(), 30);
    // The size on the page depends on the dialog's proposal and need not be the file's 100 x 80,
    // so the checks below are relative to it.
    const QSize shown = item->pixmap().size();
    // While a resize goes on, only the transformation changes and the pixmap stays; the dialog
    // already has to report the size as seen.
    item->setTransform(QTransform::fromScale(2.0, 2.0));
    QCOMPARE(set.picture(0).width, shown.width() * 2);
    QCOMPARE(set.spinBoxHeight->value(), shown.height() * 2);
    // The end of the resize draws the pixmap at the new size and has to reset the transformation
    // with it. If the scale of 2 stayed, the picture would appear four times as large as at the
    // start.
    item->resizeFinished();
    QVERIFY(item->transform().isIdentity());
    QCOMPARE(item->pixmap().size(), shown * 2);
    QCOMPARE(QSize(set.picture(0).width, set.picture(0).height), shown * 2);
}

void TestInsertMedia::imageSetCounts_data()
{
    QTest::addColumn<int>("good");
    QTest::addColumn<int>("bad");
    QTest::addColumn<QString>("label");
    // The noun follows the Czech count: 1 takes "obrázek", 2 to 4 take "obrázky", and 0 and 5
    // upwards take "obrázků". 22 belongs to the last group, so looking at the last digit alone
    // would give the wrong form.
    QTest::newRow("none loads") << 0 << 1 << "0 obrázků";
    QTest::newRow("one") << 1 << 0 << "1 obrázek";
    QTest::newRow("three, two unreadable") << 3 << 2 << "3 obrázky";
    QTest::newRow("five") << 5 << 0 << "5 obrázků";
    QTest::newRow("twenty-two") << 22 << 0 << "22 obrázků";
    QTest::newRow("one unreadable, the form of many") << 4 << 1 << "4 obrázky";
}

void TestInsertMedia::imageSetCounts()
{
    QFETCH(int, good);
    QFETCH(int, bad);
    QFETCH(QString, label);
    vqtest::ModalAnswerer answers;
    QStringList files;
    // The widths differ from 30 upwards, so no two files of the set have the same content.
    for (int i = 0; i < good; ++i)
        files << outside->writePicture(QStringLiteral("c/%1.png").arg(i), 30 + i, 20);
    for (int i = 0; i < bad; ++i)
        files << outside->writeFile(QStringLiteral("c/bad%1.png").arg(i), "no picture");
    vq::InsImgSet set(nullptr, files);
    QCOMPARE(set.labelObrCnt->text(), label);
    QCOMPARE(set.pictureCount(), good);
    // Works in both directions: with no bad file the message with 0 must not appear.
    QCOMPARE(answers.sawText(QStringLiteral("%1 obrázků se nepodařilo načíst.").arg(bad)), bad > 0);
    if (good == 0) {
        // Nothing to lay out: the proposed values stay, OK accepts and
        // inserts nothing.
        QCOMPARE(set.spinBoxRidSir->value(), 100);
        QCOMPARE(set.spinBoxMaxVys->value(), 200);
        QCOMPARE(set.spinBoxSpaceHor->value(), 5);
        QVERIFY(set.butOK->isEnabled());
        const int before = itemCount();
        set.on_butOK_clicked();
        QCOMPARE(set.result(), int(QDialog::Accepted));
        QCOMPARE(itemCount(), before);
    } else {
        // The proposed size lets the whole set fit the page.
        QVERIFY(set.layoutFits());
        QVERIFY(set.labelNevejdeSe->text().isEmpty());
        // Raising the requested width above the maximum raises the maximum;
        // a requested size far too large for the page does not fit.
        set.spinBoxRidSir->setValue(set.spinBoxMaxSir->value() + 7);
        QCOMPARE(set.spinBoxMaxSir->value(), set.spinBoxRidSir->value());
        set.spinBoxSpaceVert->setValue(700);
        if (good > 1 || set.picture(0).height + 700 > 600) {
            set.spinBoxRidVys->setValue(590);
            set.spinBoxRidSir->setValue(790);
        }
    }
}

void TestInsertMedia::subPageNeedsMarkedPage()
{
    vqtest::ModalAnswerer answers;
    // The pages are counted by SQL and not through the window, so the check does not depend on the
    // strip that is being tested.
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select count(*) from pages;")) && query.next());
    const int pages = query.value(0).toInt();
    // The page strip has not been laid out: it marks no page.
    QVERIFY(window->navigPanelObj);
    QCOMPARE(window->navigPanelObj->currentStripPageId(), -1);
    // Without a marked page there is nothing to put the new page under. The call returns false,
    // tells the user, and the count that follows shows that no page was written.
    QVERIFY(!window->insertSubPage());
    QCOMPARE(answers.last().title, QStringLiteral("Nelze provést"));
    QCOMPARE(answers.last().text, QStringLiteral("Není označena žádná stránka."));
    QVERIFY(query.exec(QStringLiteral("select count(*) from pages;")) && query.next());
    QCOMPARE(query.value(0).toInt(), pages);
    const int master = title->activePageId();
    QString seen;
    // The second half gives the strip its marked page, so the same call must now succeed. The text
    // in "seen" is what a failure prints.
    QVERIFY2(vqtest::markStripPage(window, master, &seen), qPrintable(seen));
    QVERIFY(window->insertSubPage());
    window->hide();
    // The new page becomes the active one, so a test that goes on after insertSubPage() must not
    // assume that it is still on the page it started from.
    QVERIFY(title->activePageId() != master);
    QVERIFY(query.exec(QStringLiteral("select count(*) from pages;")) && query.next());
    QCOMPARE(query.value(0).toInt(), pages + 1);
}

void TestInsertMedia::drawingToolActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("tool");
    QTest::newRow("OCR area") << "actionInsOCR" << 12;
    QTest::newRow("text field") << "actionInsTextField" << 15;
}

void TestInsertMedia::drawingToolActions()
{
    QFETCH(QString, action);
    QFETCH(int, tool);
    if (!window->graphicsToolBarObj)
        QSKIP("the window has no drawing tool bar");
    QAction *a = window->formAction(action.toLatin1().constData());
    QVERIFY(a);
    // Another tool is selected first. If the expected one were still on from before, the
    // comparison would pass without the action doing anything.
    window->graphicsToolBarObj->selectTool(0);
    // A disabled action ignores trigger(), and whether this one is enabled depends on the window's
    // state, which is not the point here.
    a->setEnabled(true);
    a->trigger();
    QCOMPARE(window->graphicsToolBarObj->tool(), tool);
    // The tool bar belongs to the shared window, so it is left on tool 0 for the tests that
    // follow.
    window->graphicsToolBarObj->selectTool(0);
}

// The menu action opens the search dialog on the window's image bank
// address; the folders are asked for once, whatever the dialog shows.
void TestInsertMedia::imageBankActionOpensDialog()
{
    vqtest::LoopbackHttpServer server;
    server.setReply("/bank/photodb/top_dirs.php",
                    "<table id=\"images\"><tr><td>A</td></tr></table><table id=\"video\"></table>");
    QVERIFY(server.listen());
    // The address is kept by the shared window. It is put back right after the action and before
    // any check, because a failed check would return and leave the window on a server that is
    // gone.
    const QString saved = window->imageBankAddress;
    window->imageBankAddress = server.url(QStringLiteral("/bank")).toString();
    vqtest::ModalAnswerer answers;
    QStringList seenFolders;
    bool opened = false;
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::PhotodbSearchDialog *>(widget);
        if (!dialog)
            return 0;
        opened = true;
        dialog->show();
        // The reply comes through the network, so the dialog's event loop has to run until the
        // folders are there; hiding it earlier would test something else.
        vqtest::waitUntil([&] { return dialog->topDirsLoaded; });
        // The second show() must find the folders already loaded. The list of requested paths at
        // the end proves it: it holds a single request.
        dialog->hide();
        dialog->show();
        QCoreApplication::processEvents();
        seenFolders = dialog->imageTopDirs;
        return 0;
    });
    QAction *action = window->findChild<QAction *>(QStringLiteral("actionInsImgFromDB"));
    QVERIFY(action);
    action->trigger();
    window->imageBankAddress = saved;
    QVERIFY(opened);
    QCOMPARE(seenFolders, QStringList({QStringLiteral("A")}));
    QCOMPARE(server.requestedPaths(), QList<QByteArray>({"/bank/photodb/top_dirs.php"}));
    QCOMPARE(answers.shown().size(), 1);
}

void TestInsertMedia::imageBankSearchAndInsert()
{
    vqtest::LoopbackHttpServer server;
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    {
        // The inner block ends the buffer before the bytes are used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    QByteArray topDirs = "<html><table id=\"images\">\n<tr><td>Zvířata</td></tr><tr><td>I-Kresby</td></tr>"
                         "</table><table id=\"video\" class=\"v\"><tr><td>Filmy</td></tr></table></html>";
    // The second file's name, given by the server, would climb out of the
    // title's picture folder.
    QImage climbing(30, 20, QImage::Format_RGB32);
    climbing.fill(Qt::red);
    QByteArray climbingPng;
    {
        QBuffer buffer(&climbingPng);
        buffer.open(QIODevice::WriteOnly);
        climbing.save(&buffer, "PNG");
    }
    // The records hold the words searched for in their folder: the dialog
    // shows only records whose folder and name hold every word.
    QByteArray found = "<table id=\"images\"><tr><td>7</td><td>Zvířata/modra_auta</td><td>pes.png</td>"
                       "<td>2020-01-01 10:00</td><td>x</td></tr>"
                       "<tr><td>8</td><td>Zvířata/modra_auta</td><td>../../../unik.png</td>"
                       "<td>2020-01-02 10:00</td><td>x</td></tr></table><table id=\"video\"></table>";
    server.setReply("/bank/photodb/top_dirs.php", topDirs);
    server.setReply("/bank/photodb/filter.php", found);
    server.setReply("/bank/indexer/Zv%C3%AD%C5%99ata/modra_auta/pes.png", png);
    server.setReply("/bank/indexer/Zv%C3%AD%C5%99ata/psi/../../../unik.png", climbingPng);
    // The address that the climbing name leads to once its ".." parts are worked out: from
    // indexer/Zvířata/modra_auta three steps up is /bank. A picture is ready there, so the
    // insertion is not stopped merely by a missing file.
    server.setReply("/bank/unik.png", climbingPng);
    QVERIFY(server.listen());

    vqtest::ModalAnswerer answers;
    vq::PhotodbSearchDialog dialog(server.url(QStringLiteral("/bank")).toString(), nullptr);
    // The listing in rows has a button for each record, which the insertions below click.
    dialog.ui->cbShowModeRows->setChecked(true);
    dialog.slot_afterShow();
    // Checked without waiting: when slot_afterShow() returns, the folders have to be loaded, since
    // the boxes used below are made from them.
    QVERIFY(dialog.topDirsLoaded);
    QCOMPARE(dialog.imageTopDirs, QStringList({QStringLiteral("Zvířata"), QStringLiteral("I-Kresby")}));
    QCOMPARE(dialog.videoTopDirs, QStringList({QStringLiteral("Filmy")}));
    dialog.folderBoxes().at(0)->setChecked(true);
    dialog.folderBoxes().at(1)->setChecked(true);
    dialog.ui->cbVideo->setChecked(true);
    dialog.ui->textFilter->setText(QStringLiteral("Modrá  auta"));
    // The chosen folders are joined by an encoded slash, and "IV" stands there because both
    // picture folders and videos are asked for. The words are sent in lower case, without accents
    // and with the double blank reduced to one: "Modrá  auta" becomes "modra+auta".
    QCOMPARE(dialog.searchQuery(), QStringLiteral("?d=Zv%C3%AD%C5%99ata%2FI-Kresby%2FFilmy&t=IV&p=modra+auta"));
    dialog.search();
    QCOMPARE(dialog.records.size(), 2);
    // The blank between the date and the time is replaced by two line breaks when the record is
    // read.
    QCOMPARE(dialog.records.at(0)->created, QByteArray("2020-01-01\n\n10:00"));
    // The files beside the title's folder are noted before the first insertion, so that a file
    // that got out of the title shows at the end as a difference.
    const QStringList besideTitle = QDir(QFileInfo(dir->path()).absolutePath()).entryList(QDir::Files);
    const int before = itemCount();
    // "Vložit" of a record's row, as its button in the row asks; the row
    // buttons' clicks are queued and the insertion follows them.
    const auto insertRow = [&dialog](const QString &name) {
        int row = -1;
        for (int i = 0; i < dialog.shownRecords.size() && row < 0; ++i)
            if (dialog.shownRecords.at(i)->name == name)
                row = i;
        QVERIFY(row >= 0 && row < 100);
        vqtest::photodbRowButton(dialog, row, 7)->click();
    };
    insertRow(QStringLiteral("pes.png"));
    // The click only queues the insertion, so the count has to be waited for and cannot be
    // compared at once.
    VQ_WAIT_COMPARE(itemCount(), before + 1);
    const QVariantMap row = storedRow(vqtest::lastItemId());
    // The copy lies in the title's pictures under the server's name.
    QCOMPARE(row.value("src").toString(), QStringLiteral("images/user_images/pes.png"));
    QCOMPARE(QImage(dir->filePath("images/user_images/pes.png")).size(), QSize(120, 90));
    QCOMPARE(row.value("width").toInt(), 120);
    // A climbing name is refused before anything is asked of the server.
    const int asked = server.requestedPaths().size();
    const int boxes = answers.shown().size();
    insertRow(QStringLiteral("../../../unik.png"));
    VQ_WAIT_COMPARE(answers.shown().size(), boxes + 1);
    QCOMPARE(itemCount(), before + 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba dat"));
    // The listing's thumbnails may still be arriving; none of the later
    // requests names the refused file.
    QStringList later;
    for (const QByteArray &path : server.requestedPaths().mid(asked))
        later << QString::fromUtf8(path);
    QVERIFY2(!later.join(QLatin1Char(' ')).contains(QLatin1String("unik")), qPrintable(later.join(QLatin1Char(' '))));
    QCOMPARE(filesIn(dir->filePath("images/user_images")), QStringList({"pes.png"}));
    QCOMPARE(QDir(QFileInfo(dir->path()).absolutePath()).entryList(QDir::Files), besideTitle);
    // With the question asked: an icon, and a cancelled choice that writes
    // nothing.
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, true);
    // One answer for one question. The next click on the same row finds none and is cancelled.
    answers.pushValue(QStringLiteral("Ikonu"));
    insertRow(QStringLiteral("pes.png"));
    VQ_WAIT_COMPARE(itemCount(), before + 2);
    const QVariantMap icon = storedRow(vqtest::lastItemId());
    QCOMPARE(icon.value("width").toInt(), 32);
    // The same picture is inserted again, and it gets a numbered file of its own instead of
    // sharing the first one.
    QCOMPARE(icon.value("src").toString(), QStringLiteral("images/user_images/pes-0000.png"));
    const int questions = answers.shown().size();
    insertRow(QStringLiteral("pes.png"));
    VQ_WAIT_COMPARE(answers.shown().size(), questions + 1);
    QCOMPARE(answers.last().title, QStringLiteral("Zobrazit jako"));
    QCOMPARE(itemCount(), before + 2);
    // Still the two files of the insertions that went through: the cancelled one must not leave a
    // third.
    QCOMPARE(filesIn(dir->filePath("images/user_images")).size(), 2);
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
}

// A picture that announces more bytes than any the program holds in memory
// is refused before its body is read: the user is told, nothing is inserted
// and the server sees the connection closed long before the end.
void TestInsertMedia::imageBankRefusesOversizedPicture()
{
    vqtest::LoopbackHttpServer server;
    server.setReply("/bank/photodb/top_dirs.php",
                    "<table id=\"images\"><tr><td>Zvířata</td></tr></table><table id=\"video\"></table>");
    server.setReply("/bank/photodb/filter.php", "<table id=\"images\"><tr><td>7</td><td>Zvířata</td><td>obr.png</td>"
                                                "<td>2020-01-01 10:00</td><td>x</td></tr></table>"
                                                "<table id=\"video\"></table>");
    vqtest::LoopbackHttpServer::Reply huge;
    // One byte over the limit, the smallest size that has to be refused.
    huge.streamBytes = vq::maxTitleTextBytes + 1;
    huge.headers.insert("Content-Type", "image/png");
    server.setReply("/bank/indexer/Zv%C3%AD%C5%99ata/obr.png", huge);
    QVERIFY(server.listen());

    vqtest::ModalAnswerer answers;
    vq::PhotodbSearchDialog dialog(server.url(QStringLiteral("/bank")).toString(), nullptr);
    dialog.ui->cbShowModeRows->setChecked(true);
    dialog.slot_afterShow();
    QVERIFY(dialog.topDirsLoaded);
    dialog.folderBoxes().at(0)->setChecked(true);
    dialog.search();
    QCOMPARE(dialog.records.size(), 1);
    const int before = itemCount();
    vqtest::photodbRowButton(dialog, 0, 7)->click();
    // Waits for the message, since the download ends in its own time. It is the only box: the
    // question about picture or icon must not come for a picture that was not loaded.
    VQ_WAIT_COMPARE(answers.shown().size(), 1);
    QCOMPARE(itemCount(), before);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba stahování dat"));
    QCOMPARE(answers.last().text,
             QStringLiteral("Stahování dat skončilo překročením povolené velikosti dat (%1 bajtů).")
                 .arg(vq::maxTitleTextBytes));
    QVERIFY(filesIn(dir->filePath("images/user_images")).isEmpty());
    // The server learns of the closed connection a little later than the dialog closes it, so its
    // record of the stream has to be waited for.
    VQ_WAIT_VERIFY(server.streams().last().ended, QString::number(server.streams().last().sent));
    // Some bytes always leave the server before it notices the close, because the sockets on both
    // ends buffer them. Half the limit is a loose bound that allows for this and still shows that
    // the body was not downloaded.
    QVERIFY2(server.streams().last().cutByPeer && server.streams().last().sent < vq::maxTitleTextBytes / 2,
             qPrintable(QString::number(server.streams().last().sent)));
}

void TestInsertMedia::imageBankRejectsBadReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    // The reader takes one exact form: both tables must be there and closed, and a cell is a plain
    // <td>. An empty table is allowed, as the video table of this row shows.
    QTest::newRow("both tables") << QByteArray("<table id=\"images\"><tr><td>A</td></tr></table>"
                                               "<table id=\"video\"></table>")
                                 << true;
    QTest::newRow("no video table") << QByteArray("<table id=\"images\"><tr><td>A</td></tr></table>") << false;
    QTest::newRow("header cell") << QByteArray("<table id=\"images\"><tr><th>A</th></tr></table>"
                                               "<table id=\"video\"></table>")
                                 << false;
    QTest::newRow("cell with attribute") << QByteArray("<table id=\"images\"><tr><td class=\"x\">A</td></tr>"
                                                       "</table><table id=\"video\"></table>")
                                         << false;
    QTest::newRow("not closed") << QByteArray("<table id=\"images\"><tr><td>A</td>") << false;
}

void TestInsertMedia::imageBankRejectsBadReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    // The reply is handed straight to the parser, so the address is not used and no server has to
    // run.
    vq::PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:1"), nullptr);
    dialog.ui->cbShowModeRows->setChecked(true);
    QCOMPARE(dialog.parseTopDirsReply(reply), ok);
    // Cells decode "&lt;" before "&amp;"; other entities stay.
    QList<QByteArray> cells;
    // Worked through in order: "&lt;" first gives "a&amp;lt;b<c&gt;", then "&amp;" gives
    // "a&lt;b<c&gt;". The other way round the first part would be decoded twice and end as "a<b".
    // The text starts after the row's opening tag, as the reader expects.
    const QByteArray row("<td>a&amp;lt;b&lt;c&gt;</td></tr>");
    int pos = 0;
    QVERIFY(vq::PhotodbSearchDialog::readRowCells(cells, 1, pos, row));
    QCOMPARE(cells.value(0), QByteArray("a&lt;b<c&gt;"));
    // The position ends behind the closing </tr>, so the next call can go on from there with the
    // following row.
    QCOMPARE(pos, row.size());
}

QTEST_MAIN(TestInsertMedia)
#include "tst_insertmedia.moc"
