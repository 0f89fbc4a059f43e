// The main window's store of edited item pictures on a real title: versions
// per item and picture file, reading the newest back, fill undo through the
// title's undo log, the title counting as changed, and saving writing the
// pictures into the title folder.

#include "ModalAnswerer.h"
#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/UndoLog.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QtTest>

namespace {

using ItemPictureStateVersions = QHash<QString, QList<vq::ItemPictureVersion>>;

// The default 20 x 10 matches the images/a.png that init() writes. One flat colour means a single
// sampled pixel is enough to tell which fill a picture came from.
QImage pictureOf(const QColor &color, int width = 20, int height = 10)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A null image gives an invalid QColor, which equals no real colour, so a comparison against a
// picture that is gone fails instead of reading a pixel that does not exist. The sample at (1, 1)
// needs an image of at least 2 x 2 pixels.
QColor colorAt(const QImage &image)
{
    return image.isNull() ? QColor() : QColor(image.pixel(1, 1));
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so the title and
// its folder are new every time, while the window is one shared instance that outlives them.
// Anything a test leaves in the window's store reaches the next one. The store is read on two
// levels: through imageOfItem() and pixmapOfItem(), and directly in itemTable, which maps an item
// id to a list of states, each with its versions by picture key.
class TestPictureStore : public QObject
{
    Q_OBJECT

private:
    vqtest::ModalAnswerer answerer;
    // The test owns dir and title and deletes both in cleanup(). The window belongs to
    // MainWindow::instance() and is never deleted here.
    vqtest::TempTitleDir *dir = nullptr;
    vq::VarnelFile *title = nullptr;
    vq::MainWindow *window = nullptr;
    int itemId = 0;

    // A fill on the test's picture item (images/a.png, owned by owner).
    void fill(const QColor &color, const QString &owner = QString(), int id = -1,
              const QString &path = QStringLiteral("images/a.png"), bool home = false,
              const QString &type = QStringLiteral("image"), const QSize &display = QSize(20, 10))
    {
        // The id defaults to -1 because a default argument cannot read the non-static member
        // itemId; a negative id is replaced here. The path goes in twice, and the empty string
        // after it is the place of the high-resolution file.
        window->pushFillUndo(pictureOf(color), display, id < 0 ? itemId : id, path, owner, type, path,
                             QString(), QStringLiteral("N"), home);
    }

private slots:
    void init()
    {
        dir = new vqtest::TempTitleDir;
        // The file on disk is blue, a colour that tells it apart from the green, red and yellow
        // fills. discardingEmptiesTheStore() relies on it to show that the file was not touched.
        dir->writePicture(QStringLiteral("images/a.png"), 20, 10, 0x0000ffu);
        window = vq::MainWindow::instance();
        window->setCurrentUserLogin(QStringLiteral("autor"));
        vq::titlecontext::setDocFolder(dir->path(), 0);
        vq::FileDocument doc;
        doc.name = QStringLiteral("Obrázky");
        doc.width = 800;
        doc.height = 600;
        title = new vq::VarnelFile(dir->titlePath(), doc);
        QVERIFY(title->isOpen());
        QVERIFY(title->commitChanges());
        vq::openTitle = title;
        vq::FileItem row;
        row.type = QStringLiteral("image");
        row.src = QStringLiteral("images/a.png");
        row.prevImg = QStringLiteral("N");
        row.width = 20;
        row.height = 10;
        itemId = title->insertImageRow(row, title->activePageId());
        QVERIFY(itemId > 0);
        // Saving the inserted row brings isModified() back to 0, the starting point that the tests
        // of the changed state need.
        QVERIFY(title->commitChanges());
        QCOMPARE(title->isModified(), 0);
        // The window is shared, so this proves that the previous test's title took its pictures
        // and its step count with it.
        QVERIFY(window->itemTable.isEmpty());
        QCOMPARE(window->itemTableStep, 0);
    }

    void cleanup()
    {
        // The title goes before the folder its file lies in, and openTitle is cleared afterwards
        // so that the global does not keep pointing at a deleted object.
        delete title;   // also empties the item table
        title = nullptr;
        vq::openTitle = nullptr;
        delete dir;
        dir = nullptr;
        // The login is set on the shared window and would otherwise outlast the test.
        window->setCurrentUserLogin(QString());
    }

    void versionsReadBackAndUndoneOneByOne()
    {
        fill(Qt::green);
        fill(Qt::red);
        QCOMPARE(window->itemTableStep, 2);
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/a.png"))), QColor(Qt::red));
        const QPixmap pixmap = window->pixmapOfItem(itemId, false, QStringLiteral("images/a.png"));
        QCOMPARE(pixmap.size(), QSize(20, 10));
        QCOMPARE(colorAt(pixmap.toImage()), QColor(Qt::red));

        // Each fill is one step of the title's undo log.
        QCOMPARE(title->undo(false), 0);
        // Of the two versions of images/a.png, red was step 2 and green step 1. Undoing drops red,
        // the counter goes from 2 to 1, and green is the newest again.
        QCOMPARE(window->itemTableStep, 1);
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/a.png"))), QColor(Qt::green));
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(window->itemTableStep, 0);
        QVERIFY(window->imageOfItem(itemId, false, QStringLiteral("images/a.png")).isNull());
        QVERIFY(window->pixmapOfItem(itemId, false, QStringLiteral("images/a.png")).isNull());
        // Taking back the last version also removes the item's entry, so no empty state stays
        // behind.
        QVERIFY(window->itemTable.isEmpty());
        // Nothing left to take back: the counter stays at 0.
        window->popFillUndo();
        QCOMPARE(window->itemTableStep, 0);
    }

    void undoTakesTheNewestAcrossItemsAndFiles()
    {
        // No row with this id is inserted: the store is expected to work from the id alone.
        const int other = itemId + 100;
        fill(Qt::green);
        fill(Qt::yellow, QString(), other, QStringLiteral("images/b.png"));
        fill(Qt::red, QString(), itemId, QStringLiteral("images/hi.png"));
        // Two files of one item share one state and differ only by key inside it. The size is
        // checked first because last() needs a list that is not empty.
        QCOMPARE(window->itemTable.value(itemId).size(), 1);
        QCOMPARE(window->itemTable.value(itemId).last().versions.size(), 2);

        QCOMPARE(title->undo(false), 0);   // the hi.png version
        QVERIFY(window->imageOfItem(itemId, false, QStringLiteral("images/hi.png")).isNull());
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/a.png"))), QColor(Qt::green));
        QCOMPARE(colorAt(window->imageOfItem(other, false, QStringLiteral("images/b.png"))), QColor(Qt::yellow));
        // The undone hi.png key has to disappear altogether, not stay with an empty list. The
        // remaining key is the home flag as a digit followed by the path.
        QCOMPARE(window->itemTable.value(itemId).last().versions.keys(), QStringList{QStringLiteral("0images/a.png")});
        QCOMPARE(title->undo(false), 0);   // the other item's version
        QVERIFY(!window->itemTable.contains(other));
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/a.png"))), QColor(Qt::green));
    }

    // Clearing the undo log keeps each picture's newest version and nothing
    // that an undo could take back; a deleted item's pictures go.
    void clearedUndoLogKeepsNewestPictures()
    {
        const int other = itemId + 100;
        fill(Qt::green);
        fill(Qt::yellow, QString(), other, QStringLiteral("images/b.png"));
        fill(Qt::red);
        fill(Qt::blue, QString(), itemId, QStringLiteral("images/hi.png"));
        window->itemRemoved(other);
        QVERIFY(title->undoLog);
        title->undoLog->clearUndoLog();

        QCOMPARE(window->itemTableStep, 0);
        QCOMPARE(window->itemTable.keys(), QList<int>{itemId});
        QCOMPARE(window->itemTable.value(itemId).size(), 1);
        const ItemPictureStateVersions &versions = window->itemTable.value(itemId).last().versions;
        QCOMPARE(versions.size(), 2);
        for (const auto &list : versions) {
            // images/a.png had green and red and images/hi.png had blue; each list shrinks to its
            // newest entry. Step -1 marks a version that still reads back but that popFillUndo()
            // passes over.
            QCOMPARE(list.size(), 1);
            QCOMPARE(list.first().step, -1);
        }
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/a.png"))), QColor(Qt::red));
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/hi.png"))), QColor(Qt::blue));
        // An undo finds nothing to take back.
        QCOMPARE(window->popFillUndo(), -1);
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/a.png"))), QColor(Qt::red));
        // A fill after the clearing is undone alone.
        fill(Qt::green);
        // popFillUndo() returns the id of the item whose version it took back, or -1 when there
        // was none. With green gone, the kept red version shows again.
        QCOMPARE(window->popFillUndo(), itemId);
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/a.png"))), QColor(Qt::red));
    }

    void displaySizeIsHandedBack()
    {
        // The display size is twice the picture's own 20 x 10, so a mix-up of the two sizes would
        // show.
        fill(Qt::red, QString(), -1, QStringLiteral("images/a.png"), false, QStringLiteral("image"), QSize(40, 20));
        QSize size;
        const QImage image = window->imageOfItem(itemId, false, QStringLiteral("images/a.png"), &size);
        QCOMPARE(image.size(), QSize(20, 10));
        QCOMPARE(size, QSize(40, 20));
    }

    // A key is normally "1" or "0" for the home flag plus the path with forward slashes:
    // images\a.png stored without the flag becomes 0images/a.png. A read with the other flag looks
    // under another key and finds nothing.
    void pictureKeys_data()
    {
        QTest::addColumn<QString>("storedPath");
        QTest::addColumn<bool>("storedHome");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("readPath");
        QTest::addColumn<bool>("readHome");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("key");
        QTest::newRow("same path and flag") << "images/a.png" << false << "image" << "images/a.png" << false << true << "0images/a.png";
        QTest::newRow("home copy") << "images/a.png" << true << "image" << "images/a.png" << true << true << "1images/a.png";
        QTest::newRow("home flag differs") << "images/a.png" << true << "image" << "images/a.png" << false << false << "1images/a.png";
        QTest::newRow("title flag differs") << "images/a.png" << false << "image" << "images/a.png" << true << false << "0images/a.png";
        QTest::newRow("backslashes read") << "images/sub/a.png" << false << "image" << "images\\sub\\a.png" << false << true << "0images/sub/a.png";
        QTest::newRow("backslashes stored") << "images\\a.png" << false << "image" << "images/a.png" << false << true << "0images/a.png";
        QTest::newRow("other file") << "images/a.png" << false << "image" << "images/b.png" << false << false << "0images/a.png";
        // Stored with the flag set and read without it, yet found, because this key carries no
        // digit. The read call is not told the type.
        QTest::newRow("mathml has no flag") << "ext/f.png" << true << "mathml" << "ext/f.png" << false << true << "ext/f.png";
        QTest::newRow("empty path") << "" << true << "image" << "" << false << true << "";
    }

    void pictureKeys()
    {
        QFETCH(QString, storedPath);
        QFETCH(bool, storedHome);
        QFETCH(QString, type);
        QFETCH(QString, readPath);
        QFETCH(bool, readHome);
        QFETCH(bool, found);
        QFETCH(QString, key);
        fill(Qt::red, QString(), -1, storedPath, storedHome, type);
        QCOMPARE(window->itemTable.value(itemId).last().versions.keys(), QStringList{key});
        QCOMPARE(!window->imageOfItem(itemId, readHome, readPath).isNull(), found);
    }

    void removedItemReadsNothing()
    {
        fill(Qt::red);
        window->itemRemoved(itemId);
        QVERIFY(window->imageOfItem(itemId, false, QStringLiteral("images/a.png")).isNull());
        // A fill while the newest state is removed starts a new state.
        fill(Qt::green);
        // The removed state stays in the list, so the next fill appends a second one with
        // deletedCount 0. Reads go by the newest state.
        QCOMPARE(window->itemTable.value(itemId).size(), 2);
        QCOMPARE(window->itemTable.value(itemId).last().deletedCount, 0);
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/a.png"))), QColor(Qt::green));
    }

    void titleMarkedChanged_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("modified");
        // init() logs in as "autor". A picture with no owner counts like the user's own; only a
        // different owner leaves the title unchanged.
        QTest::newRow("no owner") << QString() << 1;
        QTest::newRow("own picture") << QStringLiteral("autor") << 1;
        QTest::newRow("another user's picture") << QStringLiteral("jiny") << 0;
    }

    void titleMarkedChanged()
    {
        QFETCH(QString, owner);
        QFETCH(int, modified);
        // The save actions are switched off first, so finding one enabled later can only come from
        // the fill.
        const QList<QAction *> saves = window->findChildren<QAction *>(QStringLiteral("actionSave"));
        for (QAction *save : saves)
            save->setEnabled(false);
        vq::FilePage *page = title->pagesCache().value(title->activePageId());
        QVERIFY(page);
        page->previewState = 0;

        fill(Qt::red, owner);
        QCOMPARE(title->isModified(), modified);
        QCOMPARE(page->previewState, 1);   // the page preview is out of date either way
        for (QAction *save : saves)
            QCOMPARE(save->isEnabled(), modified != 0);
        // The version is kept even for another user's picture.
        QCOMPARE(colorAt(window->imageOfItem(itemId, false, QStringLiteral("images/a.png"))), QColor(Qt::red));

        // Taking the fill back leaves nothing to save.
        QCOMPARE(title->undo(false), 0);
        // For the first two rows this is a real return from 1 to 0; for the other user's picture
        // it was 0 all along.
        QCOMPARE(title->isModified(), 0);
        for (QAction *save : saves)
            QVERIFY(!save->isEnabled());
    }

    // Calls pushFillUndo() directly because fill() always leaves the high-resolution path empty.
    void changedPictureBesideAHighResolutionOneCounts()
    {
        // The shown picture of an item that also has a high-resolution file.
        window->pushFillUndo(pictureOf(Qt::red), QSize(20, 10), itemId, QStringLiteral("images/a.png"),
                             QString(), QStringLiteral("image"), QStringLiteral("images/a.png"),
                             QStringLiteral("images/a_big.png"), QStringLiteral("N"), false);
        QCOMPARE(title->isModified(), 1);
    }

    void savingWritesTheNewestVersion()
    {
        fill(Qt::green);
        fill(Qt::red);
        QVERIFY(title->commitChanges());
        // Reads the file afresh from disk, so red here proves that the save wrote the newest
        // version and not the first one.
        const QImage onDisk(dir->filePath(QStringLiteral("images/a.png")));
        QCOMPARE(onDisk.size(), QSize(20, 10));
        QCOMPARE(colorAt(onDisk), QColor(Qt::red));
        QCOMPARE(title->isModified(), 0);
        QVERIFY(!window->itemTable.contains(itemId));
        // After the save the item reads its file again, and the undo log
        // holds no fill to take back.
        QVERIFY(window->imageOfItem(itemId, false, QStringLiteral("images/a.png")).isNull());
        // undo() returns 0 with an empty log too, so the result alone does not tell whether
        // something was taken back. The file's colour on the next line does.
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(colorAt(QImage(dir->filePath(QStringLiteral("images/a.png")))), QColor(Qt::red));

        // A later fill is numbered on and taken back alone.
        fill(Qt::yellow);
        QCOMPARE(title->undo(false), 0);
        QVERIFY(window->imageOfItem(itemId, false, QStringLiteral("images/a.png")).isNull());
    }

    void clearingMarksOnlyAMainPagePreview_data()
    {
        QTest::addColumn<bool>("subPage");
        QTest::addColumn<int>("previewState");
        QTest::newRow("main page") << false << 1;
        QTest::newRow("sub-page") << true << 0;
    }

    void clearingMarksOnlyAMainPagePreview()
    {
        QFETCH(bool, subPage);
        QFETCH(int, previewState);
        if (subPage) {
            const int sub = title->insertSubPage(title->activePageId());
            QVERIFY(sub > 0);
            QVERIFY(title->setActivePage(sub) >= 0);
            // Makes sure the active page really is a sub-page; otherwise the row would test the
            // main page case twice.
            QVERIFY(!title->pageSub(sub).isEmpty());
        }
        vq::FilePage *page = title->pagesCache().value(title->activePageId());
        QVERIFY(page);
        fill(Qt::red);
        // Reset after the fill, since a fill itself sets previewState to 1. What is compared below
        // then comes from clearItemTable() alone.
        page->previewState = 0;
        window->clearItemTable();
        QVERIFY(window->itemTable.isEmpty());
        QCOMPARE(page->previewState, previewState);
    }

    void discardingEmptiesTheStore()
    {
        fill(Qt::red);
        QVERIFY(title->discardChanges());
        QVERIFY(window->itemTable.isEmpty());
        QCOMPARE(window->itemTableStep, 0);
        // Still the blue from init(): a fill lives only in the store until the title is saved.
        QCOMPARE(colorAt(QImage(dir->filePath(QStringLiteral("images/a.png")))), QColor(Qt::blue));
    }
};

// QTEST_MAIN creates the application object that the window and QPixmap need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPictureStore)
#include "tst_picturestore.moc"
