// Image items: what is drawn (picture or owner-coloured symbol), the two
// constructors and the edited-picture store, the context menu, switching to
// the symbol and back, editing a picture's text, making a photo album, the
// property dialog, and pictures whose paths lead out of the title.

#include "HtmlEditPage.h"
#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "editors/HtmlEdit.h"
#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QCheckBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using vqtest::sqliteCli;

namespace {

// The colour is 0xAARRGGBB and its alpha is kept, so the callers pass 0xff in the top byte.
// 0xff00aa00u then reads back through pixel() as qRgb(0, 0xaa, 0), because qRgb() also sets alpha
// to 255.
QImage filledImage(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Sets one channel of each pixel to 255 and keeps the other two and the alpha: channel 0 is red, 1
// green, 2 blue. With channel 1 a pixel (10, 20, 30) becomes (10, 255, 30). The source stays
// untouched, since scanLine() detaches the copy before it is written.
QImage forced(const QImage &source, int channel)
{
    // The conversion must come before the loop: the cast to QRgb below holds only for a format
    // with 32 bits per pixel, and the icon file may load in another one.
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(channel == 0 ? 255 : qRed(p), channel == 1 ? 255 : qGreen(p),
                            channel == 2 ? 255 : qBlue(p), qAlpha(p));
        }
    }
    return out;
}

// Lists the menu from the given index on, in menu order. A separator has no text of its own, so it
// is written as "-" to make its place visible in the comparison. An index past the end gives an
// empty list; a negative one is not allowed.
QStringList menuTexts(QMenu *menu, int from)
{
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (int i = from; i < actions.size(); ++i)
        texts << (actions[i]->isSeparator() ? QStringLiteral("-") : actions[i]->text());
    return texts;
}

// The text has to match exactly, including any dots at the end. The first match wins, and the
// result is null when there is none, so a caller must know the entry exists before using the
// pointer.
QAction *menuAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Every file under the folder, relative to it, but for the title's journal,
// which comes and goes with the open transaction.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(folder).relativeFilePath(it.next());
        if (!file.endsWith(QLatin1String("-journal")))
            files << file;
    }
    // QDirIterator promises no order. Sorting makes two lists of the same folder comparable with
    // QCOMPARE. The lists hold paths only, so they tell of added or removed files, not of changed
    // contents.
    files.sort();
    return files;
}

} // namespace

// QtTest runs init() and cleanup() around each data row of a test, so each row gets a new title.
// The rows come from the slot of the same name with _data. The names view, scene, title and dir
// used in the tests come from the fixture base. QObject has to stay the first base for moc.
class TstImageItem : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tintedSymbolsMadeWithTheWindow();
    void prevImgChoice_data();
    void prevImgChoice();
    void ownerImage_data();
    void ownerImage();
    void storedPictureAtConstruction_data();
    void storedPictureAtConstruction();
    void filePictureLoadedLater();
    void pictureConstructor_data();
    void pictureConstructor();
    void contextMenu_data();
    void contextMenu();
    void switchSymbolRoundTrip();
    void switchSymbolWithoutPicture_data();
    void switchSymbolWithoutPicture();
    void editText_data();
    void editText();
    void otherUsersRow();
    void createAlbum();
    void editProp_data();
    void editProp();
    void pathsOutsideTheTitle_data();
    void pathsOutsideTheTitle();

private:
    int insertRow(const QString &type, const QString &src, const QString &highres,
                  const QString &prevImg, const QString &createdBy);
    vq::ImageItem *makeItem(int id);
    QString column(int id, const QString &name);

    // The id the next insertRow() uses. It starts again at 1 with each new title, whose item table
    // belongs to that test alone.
    int nextId = 1;
};

// Brings user, login and title to a known state. A failed QVERIFY here makes QtTest skip the test
// function, so the tests can rely on an open title with its page shown.
void TstImageItem::init()
{
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    // The last argument is the author's login. The tests of owner symbols and of outside paths
    // depend on it: an item with created_by "autor" belongs to the author of the title.
    QVERIFY(openNewTitle(QStringLiteral("Obrázky"), 1000, 800, QStringLiteral("autor")));
    showPage();
    vq::MainWindow::renderingOffscreen = true;
    nextId = 1;
}

void TstImageItem::cleanup()
{
    // The flag is static and the window is reached through instance(), so both would carry a
    // test's settings into the next one. They are put back while the title is still open, and the
    // title is closed last.
    vq::MainWindow::renderingOffscreen = false;
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    vq::MainWindow::instance()->clearItemTable();
    closeTitle();
}

// Writes the row straight into the database, without the item classes. Page 1, left 10, top 20,
// width 40, height 30 and layer 1 are fixed; editProp() checks the dialog against the 10 and the
// 40, so a change here has to be made there too.
int TstImageItem::insertRow(const QString &type, const QString &src, const QString &highres,
                            const QString &prevImg, const QString &createdBy)
{
    const int id = nextId++;
    // Made without a connection, the query runs on the default one, so the title must already be
    // open. The values below are bound by position and must keep the order of the question marks,
    // where the page and the geometry are literals.
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, "
                                 "src, highres_img, prev_img, created_by) "
                                 "values(?, 1, ?, 10, 20, 40, 30, 1, ?, ?, ?, ?)"));
    query.addBindValue(id);
    query.addBindValue(type);
    query.addBindValue(src);
    query.addBindValue(highres);
    query.addBindValue(prevImg);
    query.addBindValue(createdBy);
    // A failed insert is reported as id -1, and its number in nextId is used up all the same.
    return query.exec() ? id : -1;
}

// Builds the item from the row as the title reads it back, not from the values the test passed in.
// The scene takes ownership with addItem(), so the tests must not delete the result.
vq::ImageItem *TstImageItem::makeItem(int id)
{
    auto *item = new vq::ImageItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    return item;
}

// Reads the stored value with the sqlite3 tool, apart from the program's own connection. Failures
// come back as a text in angle brackets, so the QCOMPARE of the caller fails and prints the
// reason. The column name is pasted into the statement and has to be a plain literal.
QString TstImageItem::column(int id, const QString &name)
{
    // The tool opens the title file on its own and sees committed data only. Without this commit
    // it would report the values from before the change under test. Calling column() therefore
    // ends the open transaction as a side effect.
    if (!title->commitChanges())
        return QStringLiteral("<commit failed>");
    const vqtest::CliResult result = sqliteCli(
        dir->titlePath(), QStringLiteral("select %1 from items where id = %2;").arg(name).arg(id));
    return result.ok ? result.out : QStringLiteral("<sqlite3: %1>").arg(result.err);
}

void TstImageItem::tintedSymbolsMadeWithTheWindow()
{
    // The window was made by init(): the three symbols exist and differ from
    // the plain icon exactly in the forced channel.
    QVERIFY(vq::ImageItem::otherUserImage && vq::ImageItem::currentUserImage
            && vq::ImageItem::noOwnerImage);
    const QImage plain(QStringLiteral(":/general/resources/images/image.png"));
    QVERIFY(!plain.isNull());
    QCOMPARE(vq::ImageItem::otherUserImage->convertToFormat(QImage::Format_ARGB32), forced(plain, 0));
    QCOMPARE(vq::ImageItem::currentUserImage->convertToFormat(QImage::Format_ARGB32), forced(plain, 1));
    QCOMPARE(vq::ImageItem::noOwnerImage->convertToFormat(QImage::Format_ARGB32), forced(plain, 2));
    QImage *before = vq::ImageItem::noOwnerImage;
    // A repeated call must keep the images it finds. The pointer is compared, not the pixels,
    // since a newly made equal image would pass a pixel check.
    vq::ImageItem::initTintedImages();
    QCOMPARE(vq::ImageItem::noOwnerImage, before);
}

// The rule behind the rows: for type "image" the flag "Y" means the symbol and gives a null path;
// with another flag the high-resolution path wins, and src is used when that is empty. For a text,
// prev_img is no flag but the path of the preview itself.
void TstImageItem::prevImgChoice_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("highres");
    QTest::addColumn<QString>("prevImg");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("expectedNull");
    QTest::newRow("image, no high resolution") << "image" << "images/a.png" << "" << "N"
                                               << "images/a.png" << false;
    QTest::newRow("image, empty flag") << "image" << "images/a.png" << "" << ""
                                       << "images/a.png" << false;
    QTest::newRow("image with high resolution") << "image" << "images/a_800x600.png"
                                                << "images/a.png" << "N" << "images/a.png" << false;
    QTest::newRow("symbol despite high resolution") << "image" << "images/a_800x600.png"
                                                    << "images/a.png" << "Y" << "" << true;
    QTest::newRow("lower-case y is not the symbol") << "image" << "images/a.png" << "" << "y"
                                                    << "images/a.png" << false;
    QTest::newRow("text shows its preview") << "text" << "<p>x</p>" << "" << "images/t.png"
                                            << "images/t.png" << false;
    QTest::newRow("text without preview") << "text" << "<p>x</p>" << "" << "" << "" << true;
}

void TstImageItem::prevImgChoice()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QString, highres);
    QFETCH(QString, prevImg);
    QFETCH(QString, expected);
    QFETCH(bool, expectedNull);
    vq::ImageItem *item = makeItem(insertRow(type, src, highres, prevImg, QString()));
    QCOMPARE(item->prevImg(), expected);
    // Checked apart from the value, because a null QString and an empty one compare as equal in
    // the line above.
    QCOMPARE(item->prevImg().isNull(), expectedNull);
    QCOMPARE(item->isPrevImgEmpty(), expected.isEmpty());
}

// The rows fix the order of the questions: no owner gives blue (2), the title's author the plain
// icon (-1), the logged-in user green (1), anyone else red (0). With "autor" as both author and
// login the second rule decides, so the icon is plain and not green. Logins are compared with
// regard to case.
void TstImageItem::ownerImage_data()
{
    QTest::addColumn<QString>("createdBy");
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("channel");   // forced channel, -1 the plain icon
    QTest::newRow("no owner") << "" << "" << 2;
    QTest::newRow("no owner while someone is logged in") << "" << "karel" << 2;
    QTest::newRow("the title's author") << "autor" << "" << -1;
    QTest::newRow("author logged in: the author test comes first") << "autor" << "autor" << -1;
    QTest::newRow("current user") << "karel" << "karel" << 1;
    QTest::newRow("another user") << "jana" << "karel" << 0;
    QTest::newRow("logins differ in case") << "Karel" << "karel" << 0;
    QTest::newRow("author differs in case") << "Autor" << "" << 0;
}

void TstImageItem::ownerImage()
{
    QFETCH(QString, createdBy);
    QFETCH(QString, login);
    QFETCH(int, channel);
    vq::MainWindow::instance()->setCurrentUserLogin(login);
    // The flag "Y" makes this an item shown as a symbol. The login is set before the item is made,
    // so it holds from construction on.
    vq::ImageItem *item = makeItem(insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"),
                                             QString(), QStringLiteral("Y"), createdBy));
    // The plain icon is the shared pixmap as a picture; the tinted ones are
    // made from the picture file.
    const QString path = QStringLiteral(":/general/resources/images/image.png");
    // A trip through QPixmap can change the values of translucent pixels, so the expected plain
    // icon takes the same way. Both sides are brought to one format because images of different
    // formats do not compare as equal.
    const QImage expected = channel < 0
        ? QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32)
        : forced(QImage(path), channel);
    QCOMPARE(item->ownerImage().convertToFormat(QImage::Format_ARGB32), expected);
}

// The store is asked for the path the item would display. With "images/big.png" as high
// resolution, a stored "images/a.png" is not taken. The size expected in the first row is the
// edited picture's own 16 x 12; for the high-resolution one it is the 8 x 6 handed to the store
// with it.
void TstImageItem::storedPictureAtConstruction_data()
{
    QTest::addColumn<QString>("highres");
    QTest::addColumn<QString>("prevImg");
    QTest::addColumn<QString>("storedPath");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QSize>("displaySize");
    QTest::newRow("edited displayed picture") << "" << "N" << "images/a.png" << true << 0
                                              << QSize(16, 12);
    QTest::newRow("edited high-resolution picture") << "images/big.png" << "N" << "images/big.png"
                                                    << true << 1 << QSize(8, 6);
    QTest::newRow("high resolution, only src stored") << "images/big.png" << "N" << "images/a.png"
                                                      << false << 0 << QSize(-1, -1);
    QTest::newRow("symbol: the store is not asked") << "images/big.png" << "Y" << "images/big.png"
                                                    << false << 0 << QSize(-1, -1);
}

void TstImageItem::storedPictureAtConstruction()
{
    QFETCH(QString, highres);
    QFETCH(QString, prevImg);
    QFETCH(QString, storedPath);
    QFETCH(bool, taken);
    QFETCH(int, variant);
    QFETCH(QSize, displaySize);
    const QString src = QStringLiteral("images/a.png");
    const int id = insertRow(QStringLiteral("image"), src, highres, prevImg, QString());
    const QImage edited = filledImage(16, 12, 0xffff8000u);
    // The edited picture has to be in the store before makeItem(), as the constructor is the
    // moment the item looks for it. The files named in the row are not written, so a cached image
    // can only come from the store.
    vq::MainWindow::instance()->pushFillUndo(edited, QSize(8, 6), id, storedPath, QString(),
                                             QStringLiteral("image"), src, highres, prevImg, false);
    vq::ImageItem *item = makeItem(id);
    QCOMPARE(item->cachedImage().isNull(), !taken);
    // When nothing is taken, variant and size are not compared, and their values in those rows are
    // mere fillers.
    if (taken) {
        QCOMPARE(item->cachedImage().pixel(0, 0), edited.pixel(0, 0));
        QCOMPARE(int(item->cachedImageVariant()), variant);
        QCOMPARE(item->displayPictureSize(), displaySize);
    }
}

void TstImageItem::filePictureLoadedLater()
{
    // Nothing edited in hand: the item is queued and its file read by the
    // post-processing, not in the constructor.
    QVERIFY(filledImage(30, 20, 0xff00aa00u).save(dir->filePath(QStringLiteral("images/a.png"))));
    vq::ImageItem *item = makeItem(insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"),
                                             QString(), QStringLiteral("N"), QString()));
    // No event runs between the constructor and this check, so it shows what the constructor alone
    // did. The load happens while the next line waits.
    QVERIFY(item->cachedImage().isNull());
    VQ_WAIT_VERIFY(!item->cachedImage().isNull(), QString());
    QCOMPARE(item->cachedImage().pixel(0, 0), qRgb(0, 0xaa, 0));
    QCOMPARE(int(item->cachedImageVariant()), 0);
    QCOMPARE(item->currentDisplayState(), 0);
}

// Only variant 0 takes its display size from the picture. For 1 and -1 the picture is not the
// displayed one, and the size stays at (-1, -1), the value of a default QSize.
void TstImageItem::pictureConstructor_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QSize>("displaySize");
    QTest::newRow("displayed picture") << 0 << QSize(20, 10);
    QTest::newRow("high-resolution picture") << 1 << QSize(-1, -1);
    QTest::newRow("low-resolution copy") << -1 << QSize(-1, -1);
}

void TstImageItem::pictureConstructor()
{
    QFETCH(int, variant);
    QFETCH(QSize, displaySize);
    const int id = insertRow(QStringLiteral("image"), QStringLiteral("images/none.png"), QString(),
                             QStringLiteral("N"), QString());
    const QImage picture = filledImage(20, 10, 0xff0000ffu);
    // The item lives on the stack and must not be added to the scene, which would then own it too.
    // No images/none.png is written, so the pixels compared below can only come from the picture
    // passed in.
    vq::ImageItem item(view, vq::VarnelFile::getItem(id), picture, static_cast<signed char>(variant));
    QCOMPARE(item.cachedImage(), picture);
    QCOMPARE(int(item.cachedImageVariant()), variant);
    QCOMPARE(item.displayPictureSize(), displaySize);
    // Post-processed at once: the picture is shown without its file.
    QCOMPARE(item.currentDisplayState(), 0);
    QCOMPARE(item.shownImage().pixel(0, 0), picture.pixel(0, 0));
}

// How the lists are put together: a picture gets the head, the conversions and the switch; the
// album entry only if it is stored; the transparency entry only while the picture is shown, not
// the symbol. A text gets its own edit entry first and neither conversions nor album nor switch.
// Another user's picture keeps all entries, but the script one is disabled.
void TstImageItem::contextMenu_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("prevImg");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("createdBy");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("scriptEnabled");
    const QString album = QString::fromUtf8("Vytvořit fotoalbum...");
    const QStringList head{QString::fromUtf8("Upravit obrázek..."), QString::fromUtf8("Obrázková mapa..."),
                           "JavaScript...", "WWW odkaz..."};
    const QStringList conversions{QString::fromUtf8("Převést na text s náhledem"),
                                  QString::fromUtf8("Převést na posuvný obrázek"),
                                  QString::fromUtf8("Převést na skript s náhledem")};
    const QString alpha = QString::fromUtf8("Nastavit průhlednost...");
    const QStringList tail{"-", "Vlastnosti..."};
    QTest::newRow("stored picture") << "image" << "N" << true << ""
                                    << head + conversions + QStringList{album, "Změnit na symbol", alpha} + tail
                                    << true;
    QTest::newRow("symbol shown") << "image" << "Y" << true << ""
                                  << head + conversions + QStringList{album, QString::fromUtf8("Změnit na obrázek")}
                                         + tail
                                  << true;
    QTest::newRow("not stored yet: no album") << "image" << "N" << false << ""
                                              << head + conversions + QStringList{"Změnit na symbol", alpha} + tail
                                              << true;
    QTest::newRow("another user's picture") << "image" << "" << true << "jana"
                                            << head + conversions + QStringList{album, "Změnit na symbol", alpha}
                                                   + tail
                                            << false;
    QTest::newRow("text shown as a picture") << "text" << "images/t.png" << true << ""
                                             << QStringList{"Upravit text..."} + head + tail << true;
}

void TstImageItem::contextMenu()
{
    QFETCH(QString, type);
    QFETCH(QString, prevImg);
    QFETCH(bool, stored);
    QFETCH(QString, createdBy);
    QFETCH(QStringList, expected);
    QFETCH(bool, scriptEnabled);
    // With "karel" logged in, a row created by "jana" belongs to another user, while an empty
    // owner still leaves the script entry enabled.
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("karel"));
    const int id = insertRow(type, QStringLiteral("images/a.png"), QString(), prevImg, createdBy);
    vq::FileItem row = vq::VarnelFile::getItem(id);
    // An id of 0 stands for an item not stored yet. Only the local copy of the row is changed; the
    // row in the database keeps its id.
    if (!stored)
        row.id = 0;
    vq::ImageItem item(view, row);
    item.buildContextMenu(nullptr);
    QMenu *menu = item.contextMenu();
    QVERIFY(menu);
    // The entries up to this one are not the subject here. Adding 2 steps over the entry itself
    // and the action after it, so the comparison starts at the first entry the item adds for its
    // own type.
    const int common = menu->actions().indexOf(menuAction(menu, QString::fromUtf8("Omezení přesunu..."))) + 2;
    QCOMPARE(menuTexts(menu, common), expected);
    // The pointer may be used unchecked because the comparison above has already left the test if
    // the entry were missing; "JavaScript..." is in each expected list.
    QCOMPARE(menuAction(menu, QStringLiteral("JavaScript..."))->isEnabled(), scriptEnabled);
    QCOMPARE(item.symbolAction() != nullptr, type == QLatin1String("image"));
    // Shown again: the entries are not added twice.
    item.buildContextMenu(nullptr);
    // This reads through the pointer taken after the first build, so the second build has to keep
    // the same QMenu object and not replace it.
    QCOMPARE(menuTexts(menu, common), expected);
    // Every entry leads to a slot the item has.
    for (const char *slot : {"editProp()", "createAlbum()", "switchSymbol()", "editText()",
                             "editImageMaps()", "editScript()", "editHref()"})
        QVERIFY2(item.metaObject()->indexOfSlot(slot) >= 0, slot);
}

void TstImageItem::switchSymbolRoundTrip()
{
    QVERIFY(filledImage(30, 20, 0xff00aa00u).save(dir->filePath(QStringLiteral("images/a.png"))));
    const int id = insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"), QString(),
                             QStringLiteral("N"), QString());
    vq::ImageItem *item = makeItem(id);
    // Called directly so that the file is loaded at once, with no wait for the queue.
    item->postprocess();
    QCOMPARE(item->shownImage().pixel(0, 0), qRgb(0, 0xaa, 0));
    item->buildContextMenu(nullptr);
    QAction *action = item->symbolAction();
    QVERIFY(action);

    // From here on each dialog would be recorded. The check at the end that nothing was shown
    // covers both switches.
    vqtest::ModalAnswerer answers;
    action->trigger();
    // The qualification is needed: ImageItem has a method prevImg() which hides the field of the
    // same name in the base class. The field holds the flag, the method gives the path to draw.
    QCOMPARE(item->FileItem::prevImg, QStringLiteral("Y"));
    QCOMPARE(action->text(), QString::fromUtf8("Změnit na obrázek"));
    QCOMPARE(column(id, QStringLiteral("prev_img")), QStringLiteral("Y"));
    // Now the ownerless symbol is drawn.
    const QImage shown = item->shownImage().convertToFormat(QImage::Format_ARGB32);
    // The symbol is stretched to the size of the shown image without keeping its proportions. The
    // expected image is scaled with the same smooth mode, since another mode would give other
    // pixels.
    QCOMPARE(shown,
             vq::ImageItem::noOwnerImage->scaled(shown.size(), Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation)
                 .convertToFormat(QImage::Format_ARGB32));

    // Back to the picture: its file is loaded again.
    item->resetImage();
    action->trigger();
    QCOMPARE(item->FileItem::prevImg, QStringLiteral("N"));
    QCOMPARE(action->text(), QStringLiteral("Změnit na symbol"));
    QCOMPARE(column(id, QStringLiteral("prev_img")), QStringLiteral("N"));
    QCOMPARE(item->shownImage().pixel(0, 0), qRgb(0, 0xaa, 0));
    QVERIFY(answers.shown().isEmpty());
}

// Three ways for a picture to be unusable: no file, a file that is no picture, and a good picture
// outside the title folder. The message is the same for all and names the path as it stands in the
// row.
void TstImageItem::switchSymbolWithoutPicture_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "images/gone.png" << "Obrázek images/gone.png nenalezen.";
    QTest::newRow("not a picture") << "images/text.png" << "Obrázek images/text.png nenalezen.";
    QTest::newRow("out of the title") << "../outside.png" << "Obrázek ../outside.png nenalezen.";
}

void TstImageItem::switchSymbolWithoutPicture()
{
    QFETCH(QString, src);
    QFETCH(QString, message);
    dir->writeFile(QStringLiteral("images/text.png"), "no picture here");
    QVERIFY(filledImage(8, 8, 0xffffffffu).save(QDir(dir->path()).filePath(QStringLiteral("../outside.png"))));
    // The item starts as a symbol and belongs to another user. Saving it would bring up the
    // title's refusal as well, so the single dialog expected below shows that the switch stops
    // before it writes anything.
    const int id = insertRow(QStringLiteral("image"), src, QString(), QStringLiteral("Y"),
                             QStringLiteral("jana"));
    vq::ImageItem *item = makeItem(id);
    vqtest::ModalAnswerer answers;
    // The item lives in this thread, so the slot runs directly and its dialog has been answered
    // when the call returns. The result is false if there is no such slot.
    QVERIFY(QMetaObject::invokeMethod(item, "switchSymbol"));
    // Removed before the comparisons, since a failed one leaves the function at once and the file
    // lies outside the folder of the title.
    QFile::remove(QDir(dir->path()).filePath(QStringLiteral("../outside.png")));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, message);
    QCOMPARE(item->FileItem::prevImg, QStringLiteral("Y"));
    QCOMPARE(column(id, QStringLiteral("prev_img")), QStringLiteral("Y"));
}

// An empty typed text means the dialog is left as it opened. The plain mode follows from the
// source: "Ahoj" has no tags and opens without the tool row, the HTML sources open with it.
// Characters typed in plain mode must come back escaped, so "<" is stored as "&lt;".
void TstImageItem::editText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("plainMode");
    // Stored as it is when cancelled or accepted untouched, else a part of the document.
    QTest::addColumn<QString>("expected");
    const QString html = QStringLiteral("<html><body><p>Ahoj</p></body></html>");
    QTest::newRow("HTML edited") << html << true << "Nazdar" << false << "<div>Nazdar</div>";
    QTest::newRow("HTML untouched") << html << true << QString() << false << html;
    QTest::newRow("cancelled") << html << false << "Nazdar" << false << html;
    QTest::newRow("plain text edited") << "Ahoj" << true << "a < b" << true << "<div>a&nbsp;&lt; b</div>";
}

void TstImageItem::editText()
{
    QFETCH(QString, source);
    QFETCH(bool, accept);
    QFETCH(QString, typed);
    QFETCH(bool, plainMode);
    QFETCH(QString, expected);
    const int id = insertRow(QStringLiteral("text"), source, QString(), QStringLiteral("images/t.png"),
                             QString());
    vq::ImageItem *item = makeItem(id);
    vqtest::ModalAnswerer answers;
    // Starts as the opposite of what is expected. If the callback never runs, or gets some other
    // dialog, the comparison below fails instead of passing by chance.
    bool sawPlainMode = !plainMode;
    QString handedBack;
    // The callback holds references to locals of the test. That is fine here because it runs
    // inside the invokeMethod() call below, while they still exist.
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return 0;
        // A plain text is edited without the tool row.
        auto *bold = editor->findChild<QWidget *>(QStringLiteral("fontBold"));
        // isHidden() tells whether the button itself was hidden, whatever the state of its
        // parents. A button that is not found counts as not plain.
        sawPlainMode = bold && bold->isHidden();
        if (!typed.isEmpty())
            vqtest::setHtmlEditPlainText(editor, typed);
        // Read after the typing, so it is the text the dialog hands over when accepted, and src
        // must equal it exactly.
        handedBack = editor->html();
        return accept ? 1 : 0;
    });
    QVERIFY(QMetaObject::invokeMethod(item, "editText"));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(sawPlainMode, plainMode);
    // An accepted but untouched text goes to the other branch: the source must stay as it was,
    // character by character, even if the editor would write the same document differently.
    if (accept && !typed.isEmpty()) {
        QCOMPARE(item->src, handedBack);
        QVERIFY2(item->src.contains(expected), qPrintable(item->src));
    } else {
        QCOMPARE(item->src, expected);
    }
    QCOMPARE(column(id, QStringLiteral("src")), item->src);
    // The preview picture stays as it was.
    QCOMPARE(column(id, QStringLiteral("prev_img")), QStringLiteral("images/t.png"));
}

void TstImageItem::otherUsersRow()
{
    // The title refuses the change with its own message; the item adds none
    // and keeps the new value in its row copy.
    QVERIFY(filledImage(30, 20, 0xff00aa00u).save(dir->filePath(QStringLiteral("images/a.png"))));
    const int picture = insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"), QString(),
                                  QStringLiteral("N"), QStringLiteral("jana"));
    const int text = insertRow(QStringLiteral("text"), QStringLiteral("<p>Ahoj</p>"), QString(),
                               QStringLiteral("images/t.png"), QStringLiteral("jana"));
    vq::ImageItem *pictureItem = makeItem(picture);
    vq::ImageItem *textItem = makeItem(text);
    vqtest::ModalAnswerer answers;
    // No login is set, so "jana" is another user for both items. The refusal needs no queued
    // answer; only the editor below gets a callback, as it has to be typed into.
    QVERIFY(QMetaObject::invokeMethod(pictureItem, "switchSymbol"));
    answers.pushDialog([](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return 0;
        vqtest::setHtmlEditPlainText(editor, QStringLiteral("Nazdar"));
        return 1;
    });
    QVERIFY(QMetaObject::invokeMethod(textItem, "editText"));
    QCOMPARE(pictureItem->FileItem::prevImg, QStringLiteral("Y"));
    QVERIFY2(textItem->src.contains(QStringLiteral("<div>Nazdar</div>")), qPrintable(textItem->src));
    QCOMPARE(column(picture, QStringLiteral("prev_img")), QStringLiteral("N"));
    QCOMPARE(column(text, QStringLiteral("src")), QStringLiteral("<p>Ahoj</p>"));
    QStringList texts;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        texts << shown.text;
    const QString refusal = QString::fromUtf8("Položku vlastní jiný uživatel, změny nebudou uloženy.");
    // One refusal for each item. Counting by text keeps the check independent of where the editor
    // stands in the order of dialogs.
    QCOMPARE(texts.count(refusal), 2);
    QCOMPARE(texts.size(), 3);   // the two refusals and the editor
}

void TstImageItem::createAlbum()
{
    const int id = insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"), QString(),
                             QStringLiteral("N"), QString());
    const int other = insertRow(QStringLiteral("image"), QStringLiteral("images/b.png"), QString(),
                                QStringLiteral("N"), QString());
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("karel"));
    vq::ImageItem *item = makeItem(id);
    {
        vqtest::ModalAnswerer answers;
        // The apostrophes are on purpose: pasted unescaped into a statement they would end the
        // string early. The name read back below has to be the same to the letter.
        answers.pushValue(QString::fromUtf8("Výlet 'na hory'"));
        QVERIFY(QMetaObject::invokeMethod(item, "createAlbum"));
        QVERIFY(answers.sawText(QString::fromUtf8("Název alba:")));
        QCOMPARE(answers.shown().first().title, QString::fromUtf8("Nové album"));
    }
    const QString albumId = column(id, QStringLiteral("album_id"));
    QVERIFY(!albumId.isEmpty());
    // Only the item asked gets the album. column() has committed by now, so the tool can see the
    // new album row as well.
    QCOMPARE(column(other, QStringLiteral("album_id")), QString());
    const vqtest::CliResult album = sqliteCli(
        dir->titlePath(),
        QStringLiteral("select name from photo_albums where id = %1;").arg(albumId));
    QVERIFY2(album.ok, qPrintable(album.err));
    QCOMPARE(album.out, QString::fromUtf8("Výlet 'na hory'"));
    // The new album is shown in the preview dock.
    QVERIFY(vq::PreviewDock::exists());

    // Cancelled: no album. An item not stored yet asks nothing.
    {
        // A new answerer with no value queued: the question for the name ends as cancelled. Its
        // list of shown dialogs starts empty, so the counts below belong to this block alone.
        vqtest::ModalAnswerer answers;
        QVERIFY(QMetaObject::invokeMethod(item, "createAlbum"));
        QCOMPARE(answers.shown().size(), 1);
        vq::FileItem unsaved = vq::VarnelFile::getItem(other);
        unsaved.id = 0;
        vq::ImageItem fresh(view, unsaved);
        QVERIFY(QMetaObject::invokeMethod(&fresh, "createAlbum"));
        // Still 1, the question of the call before: the item with id 0 has returned without a
        // dialog.
        QCOMPARE(answers.shown().size(), 1);
    }
    // sqliteCli() is called directly here, without the commit that column() makes, so it has to be
    // done first.
    QVERIFY(title->commitChanges());
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral("select count(*) from photo_albums;")).out,
             QStringLiteral("1"));
}

// The dialog shows and takes the path without the leading "images/". Typing "b.png" therefore
// stores "images/b.png", and "../../outside.png" becomes "images/../../outside.png", which is one
// level above the title, just where the test puts a good picture.
void TstImageItem::editProp_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("width");       // 0: untouched
    QTest::addColumn<QString>("name");    // null: untouched
    QTest::addColumn<QString>("typedSrc");   // null: untouched
    QTest::addColumn<QString>("message");    // expected critical message, empty: none
    QTest::addColumn<QString>("expectedSrc");
    QTest::addColumn<QString>("expectedWidth");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<bool>("keep");
    QTest::newRow("untouched") << 1 << 0 << QString() << QString() << "" << "images/a.png"
                               << "40" << "" << false;
    QTest::newRow("untouched, proportions kept") << 1 << 0 << QString() << QString() << ""
                                                 << "images/a.png" << "40" << "" << true;
    QTest::newRow("size and name") << 1 << 80 << QString::fromUtf8("Mapa 'Čech'") << QString()
                                   << "" << "images/a.png" << "80"
                                   << QString::fromUtf8("Mapa 'Čech'") << false;
    QTest::newRow("cancelled") << 0 << 80 << "x" << "b.png" << "" << "images/a.png" << "40" << "" << false;
    QTest::newRow("another picture of the title") << 1 << 0 << QString() << "b.png" << ""
                                                  << "images/b.png" << "40" << "" << false;
    QTest::newRow("missing picture") << 1 << 0 << QString() << "gone.png"
                                     << "Obrázek images/gone.png nenalezen." << "images/a.png"
                                     << "40" << "" << false;
    QTest::newRow("picture outside the title")
        << 1 << 0 << QString() << "../../outside.png"
        << "Obrázek images/../../outside.png nenalezen." << "images/a.png" << "40" << "" << false;
}

void TstImageItem::editProp()
{
    QFETCH(int, result);
    QFETCH(int, width);
    QFETCH(QString, name);
    QFETCH(QString, typedSrc);
    QFETCH(QString, message);
    QFETCH(QString, expectedSrc);
    QFETCH(QString, expectedWidth);
    QFETCH(QString, expectedName);
    QFETCH(bool, keep);
    QVERIFY(filledImage(40, 30, 0xff00aa00u).save(dir->filePath(QStringLiteral("images/a.png"))));
    QVERIFY(filledImage(20, 10, 0xff0000ffu).save(dir->filePath(QStringLiteral("images/b.png"))));
    const QString outside = QDir(dir->path()).absoluteFilePath(QStringLiteral("../outside.png"));
    // Each picture has its own colour: a.png is green, b.png blue and this one red. The pixel
    // check at the end can thus tell which file was shown.
    QVERIFY(filledImage(50, 40, 0xffff0000u).save(outside));
    const int id = insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"), QString(),
                             QStringLiteral("N"), QString());
    QSqlQuery update;
    // Must come before makeItem(), because the item works on a copy of the row read at that
    // moment.
    QVERIFY(update.exec(QStringLiteral("update items set keep_aspect_ratio = %1 where id = %2")
                            .arg(keep ? 1 : 0).arg(id)));
    vq::ImageItem *item = makeItem(id);
    item->postprocess();
    // Taken after the first load, so only what the dialog causes can make the two lists differ.
    const QStringList before = filesUnder(dir->path());

    vqtest::ModalAnswerer answers;
    // Set to the wrong value first, so that a callback which never reaches the check box makes the
    // test fail.
    bool keepShown = !keep;
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        // The dialog shows the row as stored.
        auto *keep = prop->findChild<QCheckBox *>(QStringLiteral("cbResizeProp"));
        keepShown = keep && keep->isChecked();
        // The 40 and the 10 are the fixed values of insertRow(). If the dialog shows anything else
        // it is cancelled, and the rows that expect a change then fail.
        if (prop->itemWidth() != 40 || prop->left() != 10 || prop->src() != QLatin1String("a.png"))
            return 0;
        if (width > 0)
            prop->findChild<QSpinBox *>(QStringLiteral("width"))->setValue(width);
        if (!name.isNull())
            prop->findChild<QLineEdit *>(QStringLiteral("name"))->setText(name);
        // Null, not empty, means untouched, so a row could also clear the field. In the cancelled
        // row the fields are filled in as well and only the returned 0 discards them.
        if (!typedSrc.isNull())
            prop->findChild<QLineEdit *>(QStringLiteral("src"))->setText(typedSrc);
        return result;
    });
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QFile::remove(outside);
    QCOMPARE(keepShown, keep);
    if (message.isEmpty()) {
        // The property dialog alone; with a message expected it is the second dialog, after the
        // first was accepted.
        QCOMPARE(answers.shown().size(), 1);
    } else {
        QCOMPARE(answers.shown().size(), 2);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, message);
    }
    QCOMPARE(column(id, QStringLiteral("src")), expectedSrc);
    QCOMPARE(column(id, QStringLiteral("highres_img")), QString());
    QCOMPARE(column(id, QStringLiteral("width")), expectedWidth);
    QCOMPARE(column(id, QStringLiteral("name")), expectedName);
    QCOMPARE(column(id, QStringLiteral("keep_aspect_ratio")).toInt(), keep ? 1 : 0);
    QCOMPARE(item->src, expectedSrc);
    // The item shows the picture its row names; nothing was copied in.
    item->postprocess();
    QCOMPARE(item->shownImage().pixel(0, 0),
             expectedSrc.endsWith(QLatin1String("b.png")) ? qRgb(0, 0, 0xff) : qRgb(0, 0xaa, 0));
    QCOMPARE(filesUnder(dir->path()), before);
}

// The folder of the title is temporary and its path known only at run time, so "%OUT%" stands for
// the absolute path and is replaced in the test. The third row has both paths leading out, src
// with backslashes, so falling back from one to the other does not help.
void TstImageItem::pathsOutsideTheTitle_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("highres");
    QTest::newRow("src up and out") << "../outside.png" << "";
    QTest::newRow("src absolute") << "%OUT%" << "";
    QTest::newRow("high resolution out, src with backslashes") << "..\\outside.png"
                                                                << "../outside.png";
    QTest::newRow("both out, through images") << "images/../../outside.png" << "%OUT%";
}

void TstImageItem::pathsOutsideTheTitle()
{
    QFETCH(QString, src);
    QFETCH(QString, highres);
    const QString outside = QDir(dir->path()).absoluteFilePath(QStringLiteral("../outside.png"));
    // The file exists and is a valid picture. The null image below therefore comes from the path
    // being refused, not from a file that cannot be read.
    QVERIFY(filledImage(50, 40, 0xffff0000u).save(outside));
    src.replace(QLatin1String("%OUT%"), outside);
    highres.replace(QLatin1String("%OUT%"), outside);
    // The title's own author: a missing file of the title would be fetched,
    // one outside it never is.
    const int id = insertRow(QStringLiteral("image"), src, highres, QStringLiteral("N"),
                             QStringLiteral("autor"));
    const QStringList before = filesUnder(dir->path());
    vq::ImageItem *item = makeItem(id);
    item->postprocess();
    QVERIFY(item->cachedImage().isNull());
    QCOMPARE(item->currentDisplayState(), -1);   // shown as missing, not as "downloading"
    // Starts as true so that the check below proves the call has set it to false. A picture
    // outside the title must not be reported as still on its way.
    bool pending = true;
    QVERIFY(item->itemImage(100, 100, 0, true, pending).isNull());
    QVERIFY(!pending);
    QCOMPARE(filesUnder(dir->path()), before);
    QFile::remove(outside);
}

// Supplies main() with the application object the widgets need. The moc output has to be included
// at the end because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstImageItem)
#include "tst_imageitem.moc"
