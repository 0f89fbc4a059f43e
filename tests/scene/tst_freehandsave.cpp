// Free-hand drawings saved with the title and loaded back: the "freehand"
// rows and PNG pictures as sqlite3 and ImageMagick's identify see them,
// numbered files of a second user, the empty drawing, visibility-only
// changes, a folder that cannot be written and a row pointing outside.
#include "items/FreeHandTile.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandTileColumn.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include "CraftedPictures.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QtTest>

namespace {

// The query below repeats this number as a literal, and the picture names the tests expect, such
// as fh12.png, contain it as well, so all three have to change together.
const int drawnPage = 12;
// Sorting by id keeps the rows in the order they were inserted, so the first user's row comes
// first. The id itself is left out, which keeps the expected strings independent of the numbers
// the database hands out.
const QString rowColumns = QStringLiteral(
    "select type, layer, prev_img, hidden, created_by, src, left, top, width, height from items "
    "where pg_id = 12 and type = 'freehand' order by id;");

// Tile place "c,r" to the PNG bytes of the live tiles of the page.
QMap<QString, QByteArray> liveTiles(const vq::FreeHandLayer *layer, int pageId = drawnPage)
{
    QMap<QString, QByteArray> tiles;
    const vq::FreeHandPageDrawing *drawing = layer ? layer->drawing(pageId) : nullptr;
    if (!drawing)
        return tiles;
    for (const vq::FreeHandTileColumn *column : drawing->columns) {
        for (const vq::FreeHandTile *tile : column->tiles) {
            // A tile counts as live while hiddenSince is -1. Erased tiles stay in their column but
            // are left out here, so a fully erased page gives an empty map although its drawing
            // still exists.
            if (tile->hiddenSince == -1)
                tiles.insert(QStringLiteral("%1,%2").arg(column->column).arg(tile->row), vqtest::pngBytes(tile->image));
        }
    }
    return tiles;
}

// "width height" of the picture as ImageMagick's identify tells it.
QString identifiedSize(const QString &path)
{
    QProcess identify;
    identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"), path});
    // This also fails when the program cannot be started at all. Returning a sentence instead of
    // an empty string makes the failing comparison name the cause.
    if (!identify.waitForFinished(60000))
        return QStringLiteral("identify did not finish");
    return QString::fromUtf8(identify.readAllStandardOutput()).trimmed();
}

} // namespace

// The title, scene and dir used by the tests come from the fixture. A test paints through draw(),
// saves the title, and then reads the result from outside the program with rows() and
// picturePath(), so it checks what is really on disk.
class TestFreeHandSave : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstSaveWritesRowAndPicture_data();
    void firstSaveWritesRowAndPicture();
    void secondUserGetsNumberedFile();
    void erasingEverythingWritesEmptyPicture();
    void hidingOnlyWritesHidden();
    void unwritableFolderIsReportedAndStaysUnsaved_data();
    void unwritableFolderIsReportedAndStaysUnsaved();
    void rowPointingOutsideGetsNewFile();

private:
    // Ink of the colour over the rectangle (layer pixels) of the page, drawn
    // in the next step, as a stroke leaves it.
    void draw(vq::FreeHandLayer *layer, const QRect &ink, const QColor &color, int pageId = drawnPage);
    QStringList rows() const { return vqtest::sqliteLines(dir->titlePath(), rowColumns); }
    QString picturePath(const QString &name) const
    {
        return dir->filePath(QStringLiteral("images/user_images/") + name);
    }
    // Number of the last drawing step. draw() and the erasing test raise it before use, so each
    // change on a page carries a higher step than the one before; init() starts it again at 0.
    int step = 0;
};

void TestFreeHandSave::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Kresby"), 800, 600));
    QVERIFY(vqtest::addPage(drawnPage, 2, 0, false, QString()));
    // The page was added after the title had been opened, so its page cache is read again before
    // showPage() needs the page.
    title->reloadPageCache();
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ucitel"));
    showPage();
    step = 0;
}

void TestFreeHandSave::cleanup()
{
    closeTitle();
}

// Paints the ink into each tile it touches and then updates the modified state. QRect(250, 250,
// 20, 20) ends at pixel 269, so it touches columns 0 and 1 and rows 0 and 1, four tiles in all.
void TestFreeHandSave::draw(vq::FreeHandLayer *layer, const QRect &ink, const QColor &color, int pageId)
{
    ++step;
    const QPoint first = vq::tileOf(ink.left(), ink.top());
    const QPoint last = vq::tileOf(ink.right(), ink.bottom());
    for (int column = first.x(); column <= last.x(); ++column) {
        for (int row = first.y(); row <= last.y(); ++row) {
            vq::FreeHandTile *tile = layer->tileAt(pageId, column, row, step);
            QPainter painter(&tile->image);
            // Source mode replaces the pixels, alpha included. With the default blending,
            // half-transparent ink drawn twice over the same place would grow denser.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // Moves the ink from layer pixels to the tile's own pixels, and the painter clips the
            // rest. Ink starting at -20 lands at 236 in column -1, because that tile begins at
            // -256.
            painter.fillRect(ink.translated(-256 * column, -256 * row), color);
        }
    }
    // Painting straight into the images tells the layer nothing. Without this call the checks for
    // unsaved changes that follow a draw would have nothing to see.
    layer->updateModifiedFor(layer->drawing(pageId));
}

void TestFreeHandSave::firstSaveWritesRowAndPicture_data()
{
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("size");
    // Both corners belong to the rectangle, so the width is 300 - 10 + 1 = 291 and the height 20 -
    // 5 + 1 = 16. The ink crosses the tile border at 256, and one picture has to join both tiles.
    QTest::newRow("two tiles across") << QRect(QPoint(10, 5), QPoint(300, 20))
                                      << "freehand|907|N|0|ucitel|images/user_images/fh12.png|10|5|291|16"
                                      << "291 16";
    // The ink runs from -20 to 29 across and from -3 to 0 down, so it lies in four tiles around
    // the origin, and the row has to keep the negative left and top.
    QTest::newRow("left of and above the origin")
        << QRect(-20, -3, 50, 4) << "freehand|907|N|0|ucitel|images/user_images/fh12.png|-20|-3|50|4"
        << "50 4";
}

void TestFreeHandSave::firstSaveWritesRowAndPicture()
{
    QFETCH(QRect, ink);
    QFETCH(QString, row);
    QFETCH(QString, size);
    vq::FreeHandLayer *layer = scene->layerFor(QStringLiteral("ucitel"));
    // Half-transparent ink: the stored bytes must be the drawn ones.
    draw(layer, ink, QColor(10, 200, 30, 120));
    QVERIFY(scene->isFreeHandUnsaved());
    QVERIFY(title->isModified() > 0);
    // Taken before saving, so the later comparison is with the tiles as drawn, not with anything
    // the save may have done to them.
    const QMap<QString, QByteArray> drawn = liveTiles(layer);

    title->save();
    QCOMPARE(rows(), QStringList{row});
    QCOMPARE(identifiedSize(picturePath(QStringLiteral("fh12.png"))), size);
    QVERIFY(!scene->isFreeHandUnsaved());
    QCOMPARE(title->isModified(), 0);

    // Loaded into another scene's layer, the tiles are the drawn ones.
    vq::FreeHandScene other;
    vq::FreeHandLayer *loaded = other.layerFor(QStringLiteral("ucitel"));
    const QList<vq::FileItem> stored = vq::VarnelFile::readItems(-1, drawnPage, QStringLiteral("freehand"));
    // Checked before first() is called, since that must not be used on an empty list.
    QCOMPARE(stored.size(), 1);
    loaded->loadDrawing(stored.first());
    // The map keys hold the tile places, so this also proves that the row's left and top put the
    // picture back where it was cut out.
    QCOMPARE(liveTiles(loaded), drawn);
}

void TestFreeHandSave::secondUserGetsNumberedFile()
{
    draw(scene->layerFor(QStringLiteral("ucitel")), QRect(40, 40, 10, 10), Qt::red);
    title->save();
    draw(scene->layerFor(QStringLiteral("zak")), QRect(100, 60, 3, 7), Qt::blue);
    title->save();
    QCOMPARE(rows(), QStringList({"freehand|907|N|0|ucitel|images/user_images/fh12.png|40|40|10|10",
                                  "freehand|907|N|0|zak|images/user_images/fh12-0000.png|100|60|3|7"}));
    QCOMPARE(identifiedSize(picturePath(QStringLiteral("fh12-0000.png"))), QStringLiteral("3 7"));
    // Saving again writes each drawing over its own file, no third one.
    draw(scene->layerFor(QStringLiteral("zak")), QRect(100, 60, 30, 7), Qt::blue);
    title->save();
    // entryList() sorts by name and '-' comes before '.', hence the numbered file first. Comparing
    // the whole list also shows that no further file was made.
    QCOMPARE(QDir(dir->filePath(QStringLiteral("images/user_images"))).entryList(QDir::Files),
             QStringList({"fh12-0000.png", "fh12.png"}));
    QCOMPARE(identifiedSize(picturePath(QStringLiteral("fh12-0000.png"))), QStringLiteral("30 7"));
}

void TestFreeHandSave::erasingEverythingWritesEmptyPicture()
{
    vq::FreeHandLayer *layer = scene->layerFor(QStringLiteral("ucitel"));
    draw(layer, QRect(250, 250, 20, 20), Qt::black);
    title->save();
    QVERIFY(layer->clearPage(drawnPage, ++step));
    layer->updateModifiedFor(layer->drawing(drawnPage));
    QVERIFY(title->isModified() > 0);
    title->save();
    // An empty drawing keeps its row and its file: the picture shrinks to one transparent pixel at
    // 0, 0 instead of being removed.
    QCOMPARE(rows(), QStringList{"freehand|907|N|0|ucitel|images/user_images/fh12.png|0|0|1|1"});
    const QImage stored(picturePath(QStringLiteral("fh12.png")));
    QCOMPARE(stored.size(), QSize(1, 1));
    QCOMPARE(qAlpha(stored.pixel(0, 0)), 0);

    vq::FreeHandScene other;
    vq::FreeHandLayer *loaded = other.layerFor(QStringLiteral("ucitel"));
    loaded->loadDrawing(vq::VarnelFile::readItems(-1, drawnPage, QStringLiteral("freehand")).value(0));
    // The page has a drawing object even though none of its tiles is live, so an erased drawing
    // stays distinct from one that was never made.
    QVERIFY(loaded->drawing(drawnPage));
    QVERIFY(liveTiles(loaded).isEmpty());
}

void TestFreeHandSave::hidingOnlyWritesHidden()
{
    vq::FreeHandLayer *layer = scene->layerFor(QStringLiteral("ucitel"));
    draw(layer, QRect(5, 5, 20, 20), Qt::black);
    title->save();
    const QByteArray before = vqtest::fileSha256(picturePath(QStringLiteral("fh12.png")));
    const QFileInfo info(picturePath(QStringLiteral("fh12.png")));
    const QDateTime written = info.lastModified();
    layer->hidePageDrawing(drawnPage);
    QVERIFY(title->isModified() > 0);
    // Lets the clock move on, so that a picture written again would get a later time than the one
    // remembered above.
    QTest::qWait(20);
    title->save();
    QCOMPARE(rows(), QStringList{"freehand|907|N|1|ucitel|images/user_images/fh12.png|5|5|20|20"});
    QCOMPARE(vqtest::fileSha256(picturePath(QStringLiteral("fh12.png"))), before);
    // Writing the same picture again could give the same bytes, so the hash alone would not show a
    // rewrite; the time does. A new QFileInfo is used because the earlier one may hold cached
    // values.
    QCOMPARE(QFileInfo(picturePath(QStringLiteral("fh12.png"))).lastModified(), written);
    QCOMPARE(title->isModified(), 0);
}

void TestFreeHandSave::unwritableFolderIsReportedAndStaysUnsaved_data()
{
    QTest::addColumn<bool>("storedBefore");
    QTest::newRow("new drawing") << false;
    QTest::newRow("stored drawing changed") << true;
}

void TestFreeHandSave::unwritableFolderIsReportedAndStaysUnsaved()
{
    QFETCH(bool, storedBefore);
    vq::FreeHandLayer *layer = scene->layerFor(QStringLiteral("ucitel"));
    QStringList rowsBefore;
    if (storedBefore) {
        draw(layer, QRect(0, 0, 8, 8), Qt::black);
        title->save();
        rowsBefore = rows();
    }
    // This ink covers the earlier 8 by 8 square completely, so both data rows end with the same 30
    // by 9 picture.
    draw(layer, QRect(0, 0, 30, 9), Qt::black);
    const QString folder = dir->filePath(QStringLiteral("images/user_images"));
    // With a new drawing nothing has been saved yet, so the folder may not exist, and it has to be
    // there before it can be locked.
    QVERIFY(QDir().mkpath(folder));
    const QByteArray fileBefore = vqtest::readFileAt(folder + QStringLiteral("/fh12.png"));
    {
        vqtest::UnwritableFile locked(folder);
        QVERIFY(locked.isMade());
        // Has to exist before save(), because the error is shown in a modal dialog that would
        // otherwise wait for a user. It also records what was shown.
        vqtest::ModalAnswerer answers;
        title->save();
        // Looks through all the dialogs, so another message beside the expected one does not fail
        // the test. The text must name the file in the platform's own path style.
        bool reported = false;
        for (const auto &shown : answers.shown())
            reported = reported || (shown.title == QLatin1String("Chyba")
                                    && shown.text.contains(QDir::toNativeSeparators(folder + "/fh12.png")));
        QVERIFY2(reported, qPrintable(answers.last().title + QLatin1Char(' ') + answers.last().text));
        // Nothing written, and the title still asks to be saved.
        QCOMPARE(rows(), rowsBefore);
        QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/fh12.png")), fileBefore);
        QVERIFY(scene->isFreeHandUnsaved());
        QVERIFY(title->isModified() > 0);
    }
    // Once the folder can be written, the next save writes the drawing.
    title->save();
    // Nothing was drawn since the failed save, so this passes only if that save kept the drawing
    // marked as unsaved.
    QCOMPARE(rows(), QStringList{"freehand|907|N|0|ucitel|images/user_images/fh12.png|0|0|30|9"});
    QCOMPARE(title->isModified(), 0);
}

void TestFreeHandSave::rowPointingOutsideGetsNewFile()
{
    // A hostile title: the row names a picture beside the title folder.
    const QString outside = QFileInfo(dir->path()).path() + QStringLiteral("/outside-fh.png");
    // The picture really exists, so an empty layer after loading cannot be put down to a missing
    // file.
    QVERIFY(!vqtest::writePictureAt(outside, 20, 20).isEmpty());
    const QByteArray outsideBefore = vqtest::fileSha256(outside);
    const int id = vqtest::execSql(
        QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, layer, prev_img, "
                       "hidden, created_by) values(?, 'freehand', 0, 0, 20, 20, ?, 907, 'N', 0, 'ucitel');"),
        {drawnPage, QStringLiteral("../outside-fh.png")});
    QVERIFY(id > 0);
    vq::FreeHandLayer *layer = scene->layerFor(QStringLiteral("ucitel"));
    layer->loadDrawing(vq::VarnelFile::getItem(id));
    // The row's src leads out of the title folder, so the picture is not loaded although it is
    // readable.
    QVERIFY(liveTiles(layer).isEmpty());

    draw(layer, QRect(3, 4, 5, 6), Qt::black);
    title->save();
    // There is still a single row, now naming a file in the title's own picture folder and
    // measuring the new ink, 5 by 6 at 3, 4.
    QCOMPARE(rows(), QStringList{"freehand|907|N|0|ucitel|images/user_images/fh12.png|3|4|5|6"});
    QCOMPARE(vqtest::fileSha256(outside), outsideBefore);
    // The file lies beside the temporary title folder, not in it, so the test removes it itself.
    QFile::remove(outside);
}

QTEST_MAIN(TestFreeHandSave)
#include "tst_freehandsave.moc"
