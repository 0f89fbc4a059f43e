// Commands on the pictures of a page, on a title made through the title's
// own code: conversions in place, picture editing and transparency,
// duplicating and joining, the solution switch, the single-choice item over
// pictures, and web pages and HTML5 animations in exercise folders.

#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "PlantedFolderLink.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "editors/EditImage.h"
#include "titledb/TitleContext.h"
#include "EditImageCropping.h"
#include "EditImageStrokes.h"
#include "props/toolbars/ColPalToolBarSimple.h"
#include "imagemap/ImageMapRegion.h"
#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QGraphicsView>
#include <QProcess>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using vq::ImageItem;
using vq::MainWindow;

namespace {

// Runs the main window's picture commands on a title made anew for each case and data row, then
// compares the rows of the items table, the files in the title's folder and the scene with what is
// expected. Pictures are first written outside the title and come in through the window's own
// insert. Answers to message boxes and dialogs are queued in a ModalAnswerer before a command is
// triggered, because the command does not return until its modal dialogs are closed. The rows are
// read with plain SQL on the default connection, and a row that is not found reads as an empty
// map.
QVariantMap rowOf(int id)
{
    QVariantMap map;
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select * from items where id = ?;"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return map;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        map.insert(record.fieldName(i), record.value(i));
    return map;
}

// Sorted by id, so the row added last comes last; the duplicate cases take ids.last() as the copy.
// A failed query gives an empty list.
QList<int> idsOfType(const QString &type)
{
    QList<int> ids;
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select id from items where type = ? order by id;"));
    query.addBindValue(type);
    if (query.exec())
        while (query.next())
            ids.append(query.value(0).toInt());
    return ids;
}

// Makes a region with one closed square, corners clockwise from the top left. QRect(50, 40, 20,
// 20) gives 50,40, 69,40, 69,59 and 50,59, as QRect::right() is left + width - 1.
// cropMovesImageMaps relies on the top left corner being first.
vq::ImageMapRegion squareRegion(const QRect &square)
{
    vq::ImageMapRegion region;
    region.setActionType(0);
    region.setOrd(1);
    region.cycles.append(vq::ImageMapCycle(-1, 0, {square.topLeft(), QPoint(square.right(), square.top()),
                                                   square.bottomRight(), QPoint(square.left(), square.bottom())}));
    return region;
}

} // namespace

// The title, its folder, the scene and the view that the cases use come from the fixture base;
// init() and cleanup() open and close them around each data row.
class TestPictureCommands : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void conversions_data();
    void conversions();
    void textWithPreviewFromTheMenu_data();
    void textWithPreviewFromTheMenu();
    void cropMovesImageMaps_data();
    void cropMovesImageMaps();
    void transparency_data();
    void transparency();
    void duplicate_data();
    void duplicate();
    void duplicateInHomeCopy();
    void joinThree();
    void joinRefusals_data();
    void joinRefusals();
    void failedWritesChangeNothing_data();
    void failedWritesChangeNothing();
    void blankPicture();
    void solutionSwitch();
    void generatorDialogsWriteNothing_data();
    void generatorDialogsWriteNothing();
    void singleChoiceText_data();
    void singleChoiceText();
    void webPageAddress_data();
    void webPageAddress();
    void htmlAnimation();
    void linkedExerciseFolderIsRefused_data();
    void linkedExerciseFolderIsRefused();

private:
    // x and y are the centre of the picture on the page, not its corner. Callers check the result
    // for null.
    ImageItem *picture(const QString &name, int w, int h, double x, double y, unsigned rgb = 0xff3366u);
    // A folder away from the title where source files are written, so that an insert really has to
    // bring them in.
    std::unique_ptr<vqtest::TempTitleDir> outside;
    // Not owned: the program's one main window, fetched in init() and shared by the cases.
    MainWindow *window = nullptr;
};

// Loaded once, before init() starts to change single flags of the shared preferences.
void TestPictureCommands::initTestCase()
{
    vq::loadPreferences();
}

void TestPictureCommands::init()
{
    // Set before each row, as the preferences are global and outlive a case.
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    // A fresh folder for each row, so names such as a.png can be used again.
    outside.reset(new vqtest::TempTitleDir(QStringLiteral("elsewhere")));
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Obrázky"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    // The login that item owners are compared with: in transparency() an item of "ucitel" is the
    // user's own and one of "jiny" is refused.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    showPage(QSize(400, 300));
    view->setSceneRect(0, 0, 800, 600);
    title->showActPage();
}

void TestPictureCommands::cleanup()
{
    // Edited pictures wait in this table under their item id. The window outlives the title, and a
    // new title may use the same ids again, so the table is emptied before the title closes.
    window->clearItemTable();
    closeTitle();
    outside.reset();
}

// Writes a file of the given size and colour outside the title and inserts it on page 1. A picture
// of 100x80 at 100,100 gets left 50 and top 60, which the rectangle in joinThree depends on.
ImageItem *TestPictureCommands::picture(const QString &name, int w, int h, double x, double y, unsigned rgb)
{
    const QString file = outside->writePicture(name, w, h, rgb);
    return window->insertImageFile(nullptr, 1, file, x, y);
}

void TestPictureCommands::conversions_data()
{
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<QStringList>("expected"); // type, src, prev_img, highres_img
    const QString small = QStringLiteral("images/user_images/p.png");
    // The picture moves from src to prev_img; src is left empty for the text.
    QTest::newRow("to text") << "text" << 300 << QStringList{"text", "", small, ""};
    // The way back returns the path to src and leaves "N", not an empty text, in prev_img.
    QTest::newRow("to text and back") << "text,image" << 300 << QStringList{"image", small, "N", ""};
    QTest::newRow("to script") << "script" << 300 << QStringList{"script", "", small, ""};
    QTest::newRow("to time line") << "timeline" << 300 << QStringList{"timeline", small, "N", ""};
    // A picture 1600 wide comes in with a separate high-resolution file. Afterwards src names that
    // larger file and highres_img is empty.
    QTest::newRow("to time line takes the high resolution")
        << "timeline" << 1600 << QStringList{"timeline", small, "N", ""};
}

// Each conversion rewrites the row by the table of columns; the item follows.
void TestPictureCommands::conversions()
{
    QFETCH(QString, conversion);
    QFETCH(int, pictureWidth);
    QFETCH(QStringList, expected);
    vqtest::ModalAnswerer answers;
    ImageItem *item = picture(QStringLiteral("p.png"), pictureWidth, 200, 400, 300);
    QVERIFY(item);
    // Kept apart from the item, because the change to a time line destroys the item and the row is
    // still read after it.
    const int id = item->id;
    // A text keeps showing its preview picture only in a title that shows
    // texts as pictures.
    QVERIFY(title->setTxt2img(conversion.startsWith(QLatin1String("text"))));
    // Steps run in order on the same item: "text,image" converts to text and then back. A name
    // that matches none of the three tests means the time line.
    for (const QString &step : conversion.split(QLatin1Char(','))) {
        if (step == QLatin1String("text"))
            item->switchImageToText();
        else if (step == QLatin1String("image"))
            item->switchTextToImage();
        else if (step == QLatin1String("script"))
            item->switchImageToScript();
        else
            item->switchImageToTimeLine();
    }
    // Read after the last step, so a chain is judged by its end state.
    const QVariantMap row = rowOf(id);
    QCOMPARE(row.value("type").toString(), expected[0]);
    QCOMPARE(row.value("src").toString(), expected[1]);
    QCOMPARE(row.value("prev_img").toString(), expected[2]);
    QCOMPARE(row.value("highres_img").toString(), expected[3]);
    QVERIFY(!answers.sawText(QStringLiteral("Při převodu došlo k chybě.")));
    if (conversion == QLatin1String("text")) {
        // The field is named with its class because QGraphicsItem has a type() method as well.
        QCOMPARE(item->vq::FileItem::type, QStringLiteral("text"));
        QVERIFY(answers.sawText(QStringLiteral("Náhled bude vyhlazen")));
        // Converting again is refused by the row, whatever the item says.
        item->vq::FileItem::type = QStringLiteral("image");
        // The item now claims to be an image while its row says text, so the refusal below can
        // only come from the row.
        item->switchImageToText();
        QVERIFY(answers.sawText(QStringLiteral("Už jde o text s asociovaným náhledem.")));
    }
    if (conversion == QLatin1String("timeline")) {
        // The time line is built from the row; the image item goes.
        QPointer<QObject> old(item);
        // Waits in the event loop, since the old item need not be gone when the conversion
        // returns. The QPointer turns null on destruction, where a plain pointer would dangle.
        VQ_WAIT_VERIFY(old.isNull(), QStringLiteral("image item still there"));
        if (pictureWidth > 800)
            QCOMPARE(row.value("src").toString(), QStringLiteral("images/user_images/p.png"));
    }
}

void TestPictureCommands::textWithPreviewFromTheMenu_data()
{
    QTest::addColumn<bool>("textAsPictures");   // the title shows texts as their pictures
    QTest::addColumn<QString>("type");           // of the row afterwards
    QTest::addColumn<QString>("message");
    QTest::newRow("title shows texts as pictures") << true << "text"
                                                   << "Náhled bude vyhlazen při příštím vykreslení strany.";
    // Refused: the row keeps its type, and the message tells how to add a text instead.
    QTest::newRow("title shows texts as text")
        << false << "image"
        << "Obrázek zůstal, jak byl: text s náhledem ukazuje svůj obrázek, jen když titul zobrazuje texty jako "
           "obrázky, a tento titul je zobrazuje jako text.\nText k obrázku vložíte volbou Vložit › Text...";
}

// "Převést na text s náhledem" either converts the picture, which the page
// built again still shows, or leaves it as it was; neither message sends the
// user to a setting this window does not offer.
void TestPictureCommands::textWithPreviewFromTheMenu()
{
    QFETCH(bool, textAsPictures);
    QFETCH(QString, type);
    QFETCH(QString, message);
    QVERIFY(title->setTxt2img(textAsPictures));
    ImageItem *item = picture(QStringLiteral("nahled.png"), 300, 200, 400, 300);
    QVERIFY(item);
    const int id = item->id;
    // Read before the command; whichever column holds the picture afterwards must name this same
    // file.
    const QString picturePath = rowOf(id).value("src").toString();
    item->buildContextMenu(nullptr);
    // The menu entry is found by its visible text, so a reworded entry ends at the check below,
    // not in a null call.
    QAction *convert = nullptr;
    for (QAction *action : item->contextMenu()->actions())
        if (action->text() == QStringLiteral("Převést na text s náhledem"))
            convert = action;
    QVERIFY(convert);
    QStringList shown;
    {
        // Lives just for the one command, so boxes shown while the page is rebuilt later are not
        // mixed in.
        vqtest::ModalAnswerer answers;
        convert->trigger();
        // Kind, title and text are joined into one string per box. The comparison with a list of
        // one therefore also proves that there was exactly one box.
        for (const vqtest::ModalAnswerer::Shown &box : answers.shown())
            shown << box.kind + QStringLiteral(": ") + box.title + QStringLiteral(": ") + box.text;
    }
    QCOMPARE(shown, QStringList{QStringLiteral("warning: Upozornění: ") + message});
    const QVariantMap row = rowOf(id);
    QCOMPARE(row.value("type").toString(), type);
    // A converted row holds the path in prev_img, an unconverted one in src.
    QCOMPARE(row.value("type").toString() == QLatin1String("text") ? row.value("prev_img").toString()
                                                                   : row.value("src").toString(),
             picturePath);
    // The page built again shows the picture, as a picture or as the text's
    // preview.
    title->showActPage();
    ImageItem *shownAgain = nullptr;
    // Looks the item up anew by id, because rebuilding the page makes new items and the old
    // pointer must not be used. The cast gives null until a picture item stands there.
    VQ_WAIT_VERIFY((shownAgain = dynamic_cast<ImageItem *>(window->pageScene()->getFileItemById(id))) != nullptr,
                   QStringLiteral("no picture of item %1 on the page").arg(id));
    QCOMPARE(shownAgain->vq::FileItem::type, type);
    // prevImg() has to give the picture's path for both types, not just for the text.
    QCOMPARE(shownAgain->prevImg(), picturePath);
    QVERIFY(title->setTxt2img(false));
}

void TestPictureCommands::cropMovesImageMaps_data()
{
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("picture shown at its size") << 400 << QPoint(-10, 0) << QPoint(-10, 0);
    // Shown at 800 of its 1600 pixels, a cut of 10 picture pixels is 5 on the page.
    QTest::newRow("high resolution at twice the display size") << 1600 << QPoint(-10, 0) << QPoint(-5, 0);
    // With no shift the dialog still cuts 7 rows at the bottom, and the map has to stay where it
    // is.
    QTest::newRow("crop at the bottom moves nothing") << 1600 << QPoint(0, 0) << QPoint(0, 0);
}

// A crop at the left moves the image maps by the shift in display pixels.
void TestPictureCommands::cropMovesImageMaps()
{
    QFETCH(int, pictureWidth);
    QFETCH(QPoint, shift);
    QFETCH(QPoint, moved);
    ImageItem *item = picture(QStringLiteral("m.png"), pictureWidth, pictureWidth * 3 / 4, 400, 300);
    QVERIFY(item);
    QList<vq::ImageMapRegion> regions{squareRegion(QRect(50, 40, 20, 20))};
    title->saveImageMap(item->id, regions);
    // The item keeps its own list of regions, so it is filled from the title after the save;
    // otherwise the edit would start from an item without maps.
    item->imageMaps = vq::VarnelFile::readImageMap(item->id);
    vqtest::ModalAnswerer answers;
    QSize editedSize;
    // Queued before edit() is called; it runs once the editor is open.
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::EditImage *>(dialog);
        // Another kind of dialog is rejected. editedSize then stays empty and the check after
        // edit() reports it.
        if (!editor)
            return 0;
        const QImage given = editor->savedImage();
        // The shift is negative, so its opposite is the left edge of the kept part. For a picture
        // of 1600x1200 and a shift of -10 the rectangle is 10,0 with size 1590x1193.
        vqtest::cropThroughDialog(editor, answers,
                                  QRect(-shift.x(), 0, given.width() + shift.x(), given.height() - 7));
        editor->slot_butSave_clicked();
        // Taken from the editor after saving, so the size check below compares with what was
        // really stored.
        editedSize = editor->savedImage().size();
        return int(QDialog::Accepted);
    });
    item->edit();
    QVERIFY(!editedSize.isEmpty());
    const QList<vq::ImageMapRegion> after = vq::VarnelFile::readImageMap(item->id);
    QCOMPARE(after.size(), 1);
    // The first point is the top left corner from squareRegion(): 50,40 becomes 45,40 for the
    // high-resolution row.
    QCOMPARE(after.first().cycles.first().points.first(), QPoint(50, 40) + moved);
    // The edited picture waits in the store for the save.
    QCOMPARE(window->itemTable.value(item->id).size(), 1);
    // Pictures wider than 800 are 1600 here and shown at half size: an edited 1590x1193 appears as
    // 795x597.
    const double ratio = pictureWidth > 800 ? 0.5 : 1.0;
    QCOMPARE(item->displayPictureSize(), QSize(qRound(editedSize.width() * ratio), qRound(editedSize.height() * ratio)));
}

void TestPictureCommands::transparency_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("value");
    // The value is transparency and the stored alpha is its complement: 100 leaves 255 - 100 =
    // 155, and 255 leaves 0.
    QTest::addColumn<int>("alpha"); // -1: nothing stored
    QTest::newRow("own item, fully transparent") << "ucitel" << 255 << 0;
    QTest::newRow("own item, unchanged") << "ucitel" << 0 << 255;
    // An item without an owner may be changed by the logged-in user.
    QTest::newRow("half") << "" << 100 << 155;
    QTest::newRow("another user's item is refused") << "jiny" << 255 << -1;
}

void TestPictureCommands::transparency()
{
    QFETCH(QString, owner);
    QFETCH(int, value);
    QFETCH(int, alpha);
    ImageItem *item = picture(QStringLiteral("a.png"), 100, 80, 400, 300);
    QVERIFY(item);
    // The owner is set in the item and in the row, so the outcome does not depend on which of them
    // the command asks.
    item->createdBy = owner;
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("update items set created_by = ? where id = ?;"));
    query.addBindValue(owner);
    query.addBindValue(item->id);
    QVERIFY(query.exec());
    vqtest::ModalAnswerer answers;
    // The number for the input dialog that setAlpha() opens; it has to be queued beforehand.
    answers.pushValue(value);
    item->setAlpha();
    // The changed picture is fetched from the window by item id; a null image means that nothing
    // was stored.
    const QImage stored = window->imageOfItem(item->id, false, QStringLiteral("images/user_images/a.png"));
    // A refused item must leave no picture behind and name the owner as the reason. There is no
    // pixel to compare, so the case ends here.
    if (alpha < 0) {
        QVERIFY(stored.isNull());
        QVERIFY(answers.sawText(QStringLiteral("Položka patří uživateli")));
        QCOMPARE(answers.last().title, QStringLiteral("Nelze měnit"));
        return;
    }
    QVERIFY(!stored.isNull());
    // The picture is one plain colour, so any pixel inside its 100x80 would do.
    QCOMPARE(qAlpha(stored.pixel(10, 10)), alpha);
}

void TestPictureCommands::duplicate_data()
{
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<int>("angle");
    QTest::newRow("picture") << 200 << 0;
    QTest::newRow("turned picture with a high resolution") << 1600 << 30;
}

void TestPictureCommands::duplicate()
{
    QFETCH(int, pictureWidth);
    QFETCH(int, angle);
    ImageItem *item = picture(QStringLiteral("d.png"), pictureWidth, 100, 400, 300);
    QVERIFY(item);
    // Angle and map are stored before the source row is read, so the copy is compared with a row
    // that has both.
    title->setItemAngle(item->id, angle);
    QList<vq::ImageMapRegion> regions{squareRegion(QRect(5, 5, 10, 10))};
    title->saveImageMap(item->id, regions);
    const QVariantMap source = rowOf(item->id);
    // The command works on the selection, so nothing but this item may be selected.
    scene->clearSelection();
    item->setSelected(true);
    vqtest::ModalAnswerer answers;
    window->on_actionDuplicate_triggered();
    const QList<int> ids = idsOfType(QStringLiteral("image"));
    QCOMPARE(ids.size(), 2);
    const QVariantMap copy = rowOf(ids.last());
    // The copy lies 5 pixels to the right and 5 below, so it does not cover the source exactly.
    QCOMPARE(copy.value("left").toInt(), source.value("left").toInt() + 5);
    QCOMPARE(copy.value("top").toInt(), source.value("top").toInt() + 5);
    QCOMPARE(copy.value("angle").toInt(), angle);
    QCOMPARE(copy.value("width").toInt(), source.value("width").toInt());
    // The full-size file is highres_img where there is one, otherwise src.
    const QString full = copy.value("highres_img").toString().isEmpty() ? copy.value("src").toString()
                                                                        : copy.value("highres_img").toString();
    // The copy must have a file of its own under a new name that still begins like the source's; a
    // shared file would tie the two items together.
    QVERIFY2(full != QStringLiteral("images/user_images/d.png"), qPrintable(full));
    QVERIFY(full.startsWith(QStringLiteral("images/user_images/d")));
    // Checks the real file on disk: the copy keeps the full width, 1600 in the second row, not the
    // reduced display size.
    QCOMPARE(QImage(dir->filePath(full)).size(), QSize(pictureWidth, 100));
    QCOMPARE(vq::VarnelFile::readImageMap(ids.last()).size(), 1);
    QVERIFY(answers.shown().isEmpty());

    // A text is not duplicated, and says so.
    item->setSelected(false);
    QSqlQuery query(QSqlDatabase::database());
    // Changes the type in the row alone; the item on the page stays a picture and can still be
    // selected.
    query.prepare(QStringLiteral("update items set type = 'text' where id = ?;"));
    query.addBindValue(item->id);
    QVERIFY(query.exec());
    item->setSelected(true);
    // Leaves the changed item as the only one selected, in case the new copy is selected as well.
    for (QGraphicsItem *other : scene->selectedItems())
        if (other != item)
            other->setSelected(false);
    window->on_actionDuplicate_triggered();
    QVERIFY(answers.sawText(QStringLiteral("Pro typ text není duplikace podporována.")));
    // The source counts as a text now, so the one image left is the copy made before; a second
    // copy would show here.
    QCOMPARE(idsOfType(QStringLiteral("image")).size(), 1);
}

// While the title is edited in its home copy, the duplicate of a picture of
// the title itself is a row of the home copy with both its files there.
void TestPictureCommands::duplicateInHomeCopy()
{
    ImageItem *item = picture(QStringLiteral("d.png"), 1600, 100, 400, 300);
    QVERIFY(item);
    QCOMPARE(rowOf(item->id).value("home").toInt(), 0);
    // The file list from before the switch to the home copy, compared at the end to show that
    // nothing was added to the title's own folder.
    const QStringList titleFiles = QDir(dir->filePath("images/user_images")).entryList(QDir::Files);
    QTemporaryDir homeDocuments;
    QVERIFY(homeDocuments.isValid());
    // Puts the global folders back when the case is left, also through a failed check, which
    // returns early. It is declared after homeDocuments and so runs before that folder is deleted.
    struct Restore {
        QString home;
        QString folder;
        ~Restore()
        {
            vq::titlecontext::setHomeDocumentsDir(home);
            vq::titlecontext::setDocFolder(folder, 0);
        }
    } restore{vq::titlecontext::homeDocumentsDir(), dir->path()};
    vq::titlecontext::setHomeDocumentsDir(homeDocuments.path());
    // The home copy is a folder in the home documents with the same name as the title's folder.
    const QString copy = homeDocuments.path() + QLatin1Char('/') + QFileInfo(dir->path()).fileName();
    QVERIFY(MainWindow::createMediaFolders(copy));
    QVERIFY(QDir().mkpath(copy + QStringLiteral("/images/user_images")));
    // Switched over last, when the folders of the home copy exist. The 1 selects the home copy,
    // and Restore goes back with 0.
    vq::titlecontext::setDocFolder(dir->path(), 1);

    scene->clearSelection();
    item->setSelected(true);
    vqtest::ModalAnswerer answers;
    window->on_actionDuplicate_triggered();
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    const QList<int> ids = idsOfType(QStringLiteral("image"));
    QCOMPARE(ids.size(), 2);
    const QVariantMap row = rowOf(ids.last());
    // The source row had 0 here; the copy is marked as belonging to the home copy.
    QCOMPARE(row.value("home").toInt(), 1);
    const QString src = row.value("src").toString();
    const QString highres = row.value("highres_img").toString();
    QVERIFY2(!highres.isEmpty(), qPrintable(src));
    // Both files must lie under the home copy: the full picture of 1600x100 and its display
    // version at half that, 800x50.
    QCOMPARE(QImage(copy + QLatin1Char('/') + highres).size(), QSize(1600, 100));
    QCOMPARE(QImage(copy + QLatin1Char('/') + src).size(), QSize(800, 50));
    // The title's own folder gets nothing.
    QCOMPARE(QDir(dir->filePath("images/user_images")).entryList(QDir::Files), titleFiles);
}

void TestPictureCommands::joinThree()
{
    ImageItem *a = picture(QStringLiteral("a.png"), 100, 80, 100, 100, 0xff0000u);
    ImageItem *b = picture(QStringLiteral("b.png"), 100, 80, 250, 100, 0x00ff00u);
    ImageItem *c = picture(QStringLiteral("c.png"), 100, 80, 400, 150, 0x0000ffu);
    QVERIFY(a && b && c);
    // Gives the middle picture a layer of its own, which the joined picture has to take over.
    title->setItemLayer(b->id, 140);
    // The ids are copied first, because the join removes the three items and their pointers must
    // not be used afterwards.
    const QList<int> old{a->id, b->id, c->id};
    scene->clearSelection();
    for (ImageItem *item : {a, b, c})
        item->setSelected(true);
    vqtest::ModalAnswerer answers;
    window->on_actionJoinImages_triggered();
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    const QList<int> ids = idsOfType(QStringLiteral("image"));
    QCOMPARE(ids.size(), 1);
    // The result is a new row, not one of the three rewritten.
    QVERIFY(!old.contains(ids.first()));
    const QVariantMap row = rowOf(ids.first());
    QCOMPARE(row.value("src").toString(), QStringLiteral("images/user_images/j3i.png"));
    QCOMPARE(row.value("layer").toInt(), 140);
    // The smallest rectangle around the three: a starts at 50,60, and c, centred at 400,150, ends
    // at 450,190. That makes 400 wide and 130 high.
    QCOMPARE(QRect(row.value("left").toInt(), row.value("top").toInt(), row.value("width").toInt(),
                   row.value("height").toInt()),
             QRect(50, 60, 400, 130));
    QVERIFY(QFile::exists(dir->filePath(QStringLiteral("images/user_images/j3i.png"))));
    // The joined picture is left selected in place of the three.
    QCOMPARE(scene->selectedItems().size(), 1);
}

void TestPictureCommands::joinRefusals_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("message");
    QTest::newRow("exercise maps") << 2 << 0 << "|ImageMap:x|" << "Slučování obrázků majících mapy cvičení";
    // A single picture turned by 180 gets the same message as one that is not turned.
    QTest::newRow("one picture not turned") << 1 << 180 << "" << "Je vybrán pouze jeden obrázek a ten není pootočený.";
    // This message is a question. The case queues no answer for it, and the join must not go
    // ahead.
    QTest::newRow("one turned picture, answered No") << 1 << 30 << "" << "Bude jemně vyhlazen";
}

// A refused join changes no row and writes no file.
void TestPictureCommands::joinRefusals()
{
    QFETCH(int, count);
    QFETCH(int, angle);
    QFETCH(QString, region);
    QFETCH(QString, message);
    QList<int> ids;
    for (int i = 0; i < count; ++i) {
        // Centres lie 100 apart and the pictures are 60 wide, so they do not overlap.
        ImageItem *item = picture(QStringLiteral("r%1.png").arg(i), 60, 40, 100 + 100 * i, 100);
        QVERIFY(item);
        title->setItemAngle(item->id, angle);
        title->setItemRegion(item->id, region);
        item->setSelected(true);
        ids.append(item->id);
    }
    // Whole rows are copied after angle and region are set, so a change in any column would be
    // noticed.
    const QList<QVariantMap> before = [&] {
        QList<QVariantMap> rows;
        for (int id : ids)
            rows.append(rowOf(id));
        return rows;
    }();
    vqtest::ModalAnswerer answers;
    window->on_actionJoinImages_triggered();
    QVERIFY(answers.sawText(message));
    // The same ids in the same order: nothing was removed and nothing added.
    QCOMPARE(idsOfType(QStringLiteral("image")), ids);
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(rowOf(ids.at(i)), before.at(i));
    // The file of a joined picture begins with "j", as j3i.png in joinThree; the sources here
    // begin with "r" and do not match.
    QVERIFY(QDir(dir->filePath(QStringLiteral("images/user_images"))).entryList({QStringLiteral("j*")}).isEmpty());
}

void TestPictureCommands::failedWritesChangeNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("join") << "join";
    QTest::newRow("duplicate") << "duplicate";
    QTest::newRow("new blank picture") << "blank";
}

// A file that cannot be written is reported, and no row or item changes.
void TestPictureCommands::failedWritesChangeNothing()
{
    QFETCH(QString, action);
    QList<int> ids;
    scene->clearSelection();
    // Three pictures for the join, one to duplicate and none for the blank picture.
    for (int i = 0; i < (action == QLatin1String("join") ? 3 : action == QLatin1String("duplicate") ? 1 : 0); ++i) {
        ImageItem *item = picture(QStringLiteral("p%1.png").arg(i), 60, 40, 100 + 100 * i, 100);
        QVERIFY(item);
        item->setSelected(true);
        ids.append(item->id);
    }
    const QString folder = dir->filePath(QStringLiteral("images/user_images"));
    // With the blank picture nothing has been inserted yet, so the folder may not exist and is
    // made before it is locked.
    QDir().mkpath(folder);
    // Locked after the inserts, which have to write their files into this same folder.
    vqtest::LockedFolder locked(folder);
    // A user such as root can write in spite of the folder's permissions; the failure cannot be
    // brought about then.
    if (!locked.isLocked())
        QSKIP("this system lets the test write into any folder");
    // Counted after the pictures are in and before the command, so the later comparison covers the
    // command alone.
    const int sceneItems = scene->items().size();
    const QStringList files = QDir(folder).entryList(QDir::Files);
    vqtest::ModalAnswerer answers;
    if (action == QLatin1String("join")) {
        window->on_actionJoinImages_triggered();
    } else if (action == QLatin1String("duplicate")) {
        window->on_actionDuplicate_triggered();
    } else {
        // The first answer picks the size, the second handles the editor that opens after it; the
        // queue has to keep that order.
        answers.pushValue(QStringLiteral("Malý"));
        answers.pushDialog([](QWidget *dialog) {
            auto *editor = qobject_cast<vq::EditImage *>(dialog);
            if (!editor)
                return 0;
            editor->slot_butSave_clicked();
            return int(QDialog::Accepted);
        });
        window->on_actionCreateImg_triggered();
    }
    // The three commands report the failure with the same words, so one check serves them.
    QVERIFY2(answers.sawText(QStringLiteral("Nepodařilo se vytvořit soubor")), qPrintable(answers.last().text));
    QCOMPARE(idsOfType(QStringLiteral("image")), ids);
    QCOMPARE(scene->items().size(), sceneItems);
    QCOMPARE(QDir(folder).entryList(QDir::Files), files);
}

void TestPictureCommands::blankPicture()
{
    vqtest::ModalAnswerer answers;
    // The second round finds the first file in place, so it has to take another name and not write
    // over it.
    for (int round = 0; round < 2; ++round) {
        answers.pushValue(QStringLiteral("Malý"));
        answers.pushDialog([](QWidget *dialog) {
            auto *editor = qobject_cast<vq::EditImage *>(dialog);
            if (!editor)
                return 0;
            editor->ensurePolished();
            // palette() here is the editor's drawing tool with pen colour and width, not the
            // colour set that a plain QWidget returns.
            editor->palette()->setPenColor(QColor(0, 0, 255));
            editor->palette()->setPenWidth(4);
            // One click with a pen 4 wide at 1,1 covers the corner pixel 0,0 but does not reach
            // 5,5; the two pixel checks below depend on that.
            vqtest::clickOnCanvas(editor, QPointF(1, 1));
            editor->slot_butSave_clicked();
            return int(QDialog::Accepted);
        });
        window->on_actionCreateImg_triggered();
    }
    // Closed without saving: no file and no item.
    answers.pushValue(QStringLiteral("Velký"));
    // Another size is chosen, but the editor is rejected; the count of two images below shows that
    // this third attempt left nothing.
    answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
    window->on_actionCreateImg_triggered();
    const QList<int> ids = idsOfType(QStringLiteral("image"));
    QCOMPARE(ids.size(), 2);
    QStringList sources;
    for (int id : ids)
        sources.append(rowOf(id).value("src").toString());
    // In order of ids: the first round gets the plain name and the second one a number behind it.
    QCOMPARE(sources, (QStringList{QStringLiteral("images/user_images/newimage.png"),
                                   QStringLiteral("images/user_images/newimage-0000.png")}));
    const QImage saved(dir->filePath(sources.first()));
    // The size that the choice "Malý" stands for.
    QCOMPARE(saved.size(), QSize(320, 200));
    QCOMPARE(saved.pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(saved.pixel(5, 5), qRgb(255, 255, 255));
}

void TestPictureCommands::generatorDialogsWriteNothing_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("dialog");
    // True when the slot waits for its dialog to close, false when it leaves the window open and
    // returns.
    QTest::addColumn<bool>("modal");
    QTest::newRow("drag and drop") << "on_actionGenDragAndDrop_triggered" << "DragAndDropDialog" << false;
    QTest::newRow("drag and drop over a map") << "on_actionGenDragAndDropMap_triggered" << "DragAndDropDialog2" << false;
    QTest::newRow("symbol selection") << "on_actionGenSymbolSelect_triggered" << "SymbolSelectDialog" << false;
    QTest::newRow("drop field") << "on_actionGenDropField_triggered" << "DropField" << true;
    QTest::newRow("random") << "on_actionGenRandomVisible_triggered" << "RandomVisible" << true;
    QTest::newRow("cyclic") << "on_actionGenCyclicItems_triggered" << "CyclicItems" << true;
    QTest::newRow("select one") << "on_actionGenSelectOne_triggered" << "SelectOne" << true;
    QTest::newRow("submit test") << "on_actionGenSubmitTest_triggered" << "SubmitTest" << true;
}

void TestPictureCommands::generatorDialogsWriteNothing()
{
    QFETCH(QString, slot);
    QFETCH(QString, dialog);
    QFETCH(bool, modal);
    QSqlQuery count(QSqlDatabase::database());
    QVERIFY(count.exec(QStringLiteral("select count(*) from items;")) && count.next());
    const int before = count.value(0).toInt();
    QStringList seen;
    vqtest::ModalAnswerer answers;
    // Notes the name of the dialog and cancels it; the names collected must be exactly the
    // expected one for the modal rows.
    answers.pushDialog([&](QWidget *shown) {
        seen << shown->objectName();
        return int(QDialog::Rejected);
    });
    // Called by name from the data table; invokeMethod() returns false if there is no such slot,
    // so a renamed slot fails here.
    QVERIFY(QMetaObject::invokeMethod(window, slot.toLatin1().constData()));
    if (modal) {
        // The dialog was opened and closed inside the call, so its name is already noted.
        QCOMPARE(seen, QStringList{dialog});
    } else {
        // A window that is not modal is still open now and is looked for by its object name among
        // the visible top-level widgets.
        QWidget *open = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == dialog && top->isVisible())
                open = top;
        QVERIFY(open);
        // Closed by hand, otherwise it would stay open into the next row. The rows are counted
        // after that, so closing must not write either.
        open->close();
    }
    QVERIFY(count.exec(QStringLiteral("select count(*) from items;")) && count.next());
    QCOMPARE(count.value(0).toInt(), before);
}

void TestPictureCommands::solutionSwitch()
{
    // Run twice to show that the scripts of a pair refer to that pair's own ids and not to those
    // of the first one.
    window->on_actionGenSolSwitch_triggered();
    window->on_actionGenSolSwitch_triggered();
    const QList<int> ids = idsOfType(QStringLiteral("script"));
    QCOMPARE(ids.size(), 4);
    for (int pair = 0; pair < 2; ++pair) {
        // Ids come in pairs, the showing button first: pair 0 has indexes 0 and 1, pair 1 has 2
        // and 3.
        const int show = ids.at(2 * pair);
        const int hide = ids.at(2 * pair + 1);
        const QVariantMap a = rowOf(show);
        const QVariantMap b = rowOf(hide);
        // Both buttons lie on the same spot, since just one of them is visible at a time.
        for (const QVariantMap &row : {a, b})
            QCOMPARE(QRect(row.value("left").toInt(), row.value("top").toInt(), row.value("width").toInt(),
                           row.value("height").toInt()),
                     QRect(1420, 165, 148, 63));
        QCOMPARE(a.value("prev_img").toString(), QStringLiteral(":/exc/resources/images/reseni2.png"));
        QCOMPARE(b.value("prev_img").toString(), QStringLiteral(":/exc/resources/images/skryt.png"));
        // A click shows the other button and hides the clicked one: with ids 1 and 2 the first
        // script holds q.show(2) and q.hide(1). The second does the reverse.
        QCOMPARE(a.value("src").toString(),
                 QStringLiteral("q.hideFreeHand();\nq.show(%1);\nq.hide(%2);\nq.showAnswers();\n").arg(hide).arg(show));
        QCOMPARE(b.value("src").toString(),
                 QStringLiteral("q.showFreeHand();\nq.show(%1);\nq.hide(%2);\nq.hideAnswers();\n").arg(show).arg(hide));
        QVERIFY(a.value("hidden").toInt() != 1);
        // The button that hides the solution starts hidden, as there is no solution to hide yet.
        QCOMPARE(b.value("hidden").toInt(), 1);
    }
}

void TestPictureCommands::singleChoiceText_data()
{
    // The choice of direction as a number: 0 is written as "right", 2 as a position and 4 as
    // "down".
    QTest::addColumn<int>("rollout");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("script");
    QTest::newRow("defaults") << 0 << true << 0
                              << "##IMAGES##images/user_images/a.png:Y#images/user_images/b.png:N#rollout:right"
                                 "#markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#";
    // The marking colours stay in the text even when marking is off; just markcol changes to N.
    // The Y moves to the second picture, because right is an index from 0.
    QTest::newRow("to a position, no marking, second right")
        << 2 << false << 1
        << "##IMAGES##images/user_images/a.png:N#images/user_images/b.png:Y#rollout:pos12,34"
           "#markcol:N#markcoldef:00ff00,ff0000#scripts:0,0#";
    QTest::newRow("down") << 4 << true << 0
                          << "##IMAGES##images/user_images/a.png:Y#images/user_images/b.png:N#rollout:down"
                             "#markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#";
}

void TestPictureCommands::singleChoiceText()
{
    QFETCH(int, rollout);
    QFETCH(bool, mark);
    QFETCH(int, right);
    QFETCH(QString, script);
    ImageItem *a = picture(QStringLiteral("a.png"), 60, 40, 100, 100);
    ImageItem *b = picture(QStringLiteral("b.png"), 60, 40, 300, 100);
    QVERIFY(a && b);
    scene->clearSelection();
    a->setSelected(true);
    b->setSelected(true);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        // With a wrong dialog or without both pictures in it the dialog is rejected. No item is
        // made then, and the count below fails.
        if (!prop || prop->sciiImages().size() != 2)
            return 0;
        // 12 and 34 are passed in each row but reach the text only with rollout 2, as pos12,34.
        prop->setSCIIRollout(rollout, 12, 34);
        prop->setSCIIMark(mark);
        prop->setSCIICorrect(right);
        return int(QDialog::Accepted);
    });
    window->on_actionGenSingleChoiceImageItem_triggered();
    const QList<int> ids = idsOfType(QStringLiteral("singlechoice"));
    QCOMPARE(ids.size(), 1);
    // The whole text is compared, so order and separators count as well as the values.
    QCOMPARE(rowOf(ids.first()).value("script").toString(), script);

    // Without pictures nothing is inserted, and the user hears why.
    scene->clearSelection();
    // The dialog is accepted, so the refusal has to come from the empty selection and not from
    // cancelling.
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    window->on_actionGenSingleChoiceImageItem_triggered();
    QVERIFY(answers.sawText(QStringLiteral("Nebyly vybrány žádné obrázky.")));
    QCOMPARE(idsOfType(QStringLiteral("singlechoice")).size(), 1);
}

void TestPictureCommands::webPageAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("inPage"); // empty: refused
    // The query's "&" and the angle brackets are written as entities in the page, so the browser
    // reads the address as it was typed.
    QTest::newRow("https with a query") << "https://example.org/a?x=1&y=<b>" << "https://example.org/a?x=1&amp;y=&lt;b&gt;";
    QTest::newRow("http") << "http://example.org/" << "http://example.org/";
    QTest::newRow("script address") << "javascript:alert(1)" << "";
    QTest::newRow("local file") << "file:///etc/passwd" << "";
    // The quote becomes &quot;, so the address stays one attribute value and its tags stay text.
    QTest::newRow("quote breaking out of the attribute")
        << "http://x.org/\"><script>alert(1)</script>" << "http://x.org/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;";
    // The scheme alone is not enough; an address without a host is refused too.
    QTest::newRow("no host") << "https:///x" << "";
    QTest::newRow("empty") << "" << "";
}

void TestPictureCommands::webPageAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, inPage);
    vqtest::ModalAnswerer answers;
    answers.pushValue(address);
    window->on_actionInsWebPage_triggered();
    const QList<int> ids = idsOfType(QStringLiteral("web"));
    if (inPage.isEmpty()) {
        QVERIFY(ids.isEmpty());
        // A refusal must leave no page behind: the folder is missing or empty.
        QVERIFY(!QDir(dir->filePath(QStringLiteral("swf/user_swf"))).exists()
                || QDir(dir->filePath(QStringLiteral("swf/user_swf"))).isEmpty());
        return;
    }
    QCOMPARE(ids.size(), 1);
    const QVariantMap row = rowOf(ids.first());
    QCOMPARE(QSize(row.value("width").toInt(), row.value("height").toInt()), QSize(300, 300));
    // The page is read back from the file that the row names, so the row and the file are checked
    // together.
    const QString page = QString::fromUtf8(vqtest::readFileAt(dir->filePath(row.value("src").toString())));
    QVERIFY2(page.contains(inPage), qPrintable(page));
    QVERIFY(!page.contains(QStringLiteral("duckduckgo")));
    QVERIFY(!page.contains(QStringLiteral("<script>alert")));
}

// An animation page whose script comes from afar loads the program's copy;
// the body script goes in once; linked folders are not copied.
void TestPictureCommands::htmlAnimation()
{
    // The page has a library with a copy in the program, one without, a script of its own and two
    // body tags; each is checked below.
    const QString page = outside->writeFile(
        QStringLiteral("anim/anim.html"),
        "<html><head><script type=\"text/javascript\" src=\"https://cdn.example.org/edge/6/edge.6.0.0.min.js\"></script>"
        "<script src=\"https://cdn.example.org/other.js\"></script>\n"
        "<script src=\"anim_edge.js\"></script></head>\n<body style=\"margin:0\" class=\"x\"><div id=\"Stage\"></div>"
        "</body><body></body></html>");
    outside->writeFile(QStringLiteral("anim/anim_edge.js"), "var x = 1;");
    outside->writeFile(QStringLiteral("anim/images/a.txt"), "a");
    outside->writeFile(QStringLiteral("secret/key.txt"), "secret");
    // The link is made before the insert, so it lies among the files that the copying walks
    // through.
    QVERIFY(QFile::link(outside->filePath(QStringLiteral("secret")), outside->filePath(QStringLiteral("anim/linked"))));
    vqtest::ModalAnswerer answers;
    // Answers are used in the order they are queued: the path of the page first, then Ok and Yes
    // for the boxes that follow.
    answers.pushValue(page);
    answers.push(QMessageBox::Ok);
    answers.push(QMessageBox::Yes);
    window->on_actionInsFlash_triggered();
    QVERIFY(answers.sawText(QStringLiteral("JS knihovna other.js nebyla v resources nalezena.")));
    QVERIFY(answers.sawText(QStringLiteral("anim_edge.js")));
    // The message that lists files must not name the linked folder either.
    QVERIFY(!answers.sawText(QStringLiteral("linked")));
    const QList<int> ids = idsOfType(QStringLiteral("web"));
    QCOMPARE(ids.size(), 1);
    const QVariantMap row = rowOf(ids.first());
    // The name of the library that was recognised is kept in the item's row.
    QCOMPARE(row.value("script").toString(), QStringLiteral("edge.6.0.0.min.js"));
    QCOMPARE(QSize(row.value("width").toInt(), row.value("height").toInt()), QSize(1024, 768));
    const QString src = row.value("src").toString();
    QVERIFY2(src.startsWith(QStringLiteral("swf/user_swf/exc")) && src.endsWith(QStringLiteral("/anim.html")),
             qPrintable(src));
    const QString copied = QString::fromUtf8(vqtest::readFileAt(dir->filePath(src)));
    // Remote addresses are cut down to the bare file name, so the page loads them from its own
    // folder. That also applies to other.js, which was not found.
    QVERIFY(copied.contains(QStringLiteral("src=\"edge.6.0.0.min.js\"")));
    QVERIFY(copied.contains(QStringLiteral("src=\"other.js\"")));
    // The source has two body tags; the script is put in once, right behind the first tag, whose
    // attributes are kept.
    QCOMPARE(copied.count(QStringLiteral("WebkitUserSelect")), 1);
    QVERIFY(copied.contains(QStringLiteral("<body style=\"margin:0\" class=\"x\"><script>")));
    // The exercise folder of the copied page: its script and its subfolder must be there, the link
    // must not.
    const QString folder = QFileInfo(dir->filePath(src)).path();
    QVERIFY(QFile::exists(folder + QStringLiteral("/anim_edge.js")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/images/a.txt")));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/linked")));
}

void TestPictureCommands::linkedExerciseFolderIsRefused_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("inside");
    // Three actions, two levels and two targets make twelve rows.
    for (const char *action : {"web page", "FLV player", "animation"}) {
        for (const char *level : {"swf", "swf/user_swf"}) {
            QTest::addRow("%s, %s linked out of the title", action, level) << action << level << false;
            QTest::addRow("%s, %s linked inside the title", action, level) << action << level << true;
        }
    }
}

// A link where an insert makes its exercise folder, out of the title or to
// another folder of it: the insert is refused with the link named, no item
// is added, and nothing is written through it. The player and the
// animation make the title's "swf" folder before the file is chosen.
void TestPictureCommands::linkedExerciseFolderIsRefused()
{
    QFETCH(QString, action);
    QFETCH(QString, level);
    QFETCH(bool, inside);
    const QString video = outside->writeFile(QStringLiteral("video.flv"), "FLV\x01");
    const QString animation =
        outside->writeFile(QStringLiteral("anim/anim.html"), "<html><body><div id=\"Stage\"></div></body></html>");
    // Planted after the source files are written and before the command, where the insert would
    // make its own folder.
    const vqtest::PlantedFolderLink link(dir->path(), level, inside);
    QVERIFY(link.isValid());
    // True when the refusal comes before a file is asked for. No path is queued then, since no
    // dialog would take it.
    const bool swfFirst = action != QLatin1String("web page") && level == QLatin1String("swf");
    vqtest::ModalAnswerer answers;
    if (action == QLatin1String("web page")) {
        answers.pushValue(QStringLiteral("https://example.org/"));
        window->on_actionInsWebPage_triggered();
    } else if (action == QLatin1String("FLV player")) {
        if (!swfFirst)
            answers.pushValue(video);
        window->on_actionInsFlvPlayer_triggered();
    } else {
        if (!swfFirst)
            answers.pushValue(animation);
        window->on_actionInsFlash_triggered();
    }
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    // The message must name the folder that was to be made: "swf" itself for an early refusal,
    // otherwise the first exercise folder below it.
    QCOMPARE(answers.last().text,
             link.refusalFor(dir->filePath(swfFirst ? QStringLiteral("swf") : QStringLiteral("swf/user_swf/exc0001"))));
    QCOMPARE(idsOfType(QStringLiteral("web")), QList<int>());
    // Nothing may appear in the folder that the link points to.
    QCOMPARE(link.targetEntries(), QStringList());
    // The link itself must still be in place, neither removed nor replaced by a real folder.
    QVERIFY(link.stands());
}

QTEST_MAIN(TestPictureCommands)
#include "tst_picturecommands.moc"
