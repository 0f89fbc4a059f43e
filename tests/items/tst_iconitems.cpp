// The icon items: tinted class icons and the owner colours, rendering at the
// view's scale, the properties entry of the context menu, activation by a
// click, and the property dialog that edits and saves an icon's row (read
// back with the sqlite3 tool after a save).

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "items/AlbumItem.h"
#include "items/AudioItem.h"
#include "items/ExtAppItem.h"
#include "items/FlashItem.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/ItemGroup.h"
#include "items/JumpItem.h"
#include "items/LinkItem.h"
#include "items/MathMLItem.h"
#include "items/NoteItem.h"
#include "items/ScriptItem.h"
#include "items/VQItem.h"
#include "items/VideoItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "props/RefPoint.h"
#include "props/VQItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItemGroup>
#include <QMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionGraphicsItem>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// An audio icon that counts its actions instead of playing.
class CountingAudio : public vq::AudioItem
{
public:
    CountingAudio(QGraphicsView *view, const vq::FileItem &row) : vq::AudioItem(view, row) {}
    // The base doAction is not called, so a click leaves nothing but a number behind. The tests
    // read that number to tell one run from none or two.
    void doAction(bool) override { ++actions; }
    int actions = 0;
};

// QImage compares unequal when the formats differ, even with the same pixels. Bringing both sides
// to ARGB32 makes a QCOMPARE of two results a comparison of size and pixels, and lets pixel() be
// read with its alpha.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts the menu's own actions whose whole text matches, dots included; entries inside a submenu
// are not looked at. Counting rather than finding shows an entry that was added twice.
int countEntries(QMenu *menu, const QString &text)
{
    int count = 0;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == text)
            ++count;
    }
    return count;
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of its _data function. The title, scene, view and folder the tests use come from the
// fixture base. The usual path is addRow() to write a row, makeItem() to turn it into an icon, an
// action on the icon, then commitChanges() and cli() to see what reached the file.
class TstIconItems : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemIconsAreShared();
    void tintedIcons();
    void tintedIconsOfMissingPicture();
    void ownerColours_data();
    void ownerColours();
    void jumpKindPicture();
    void factoryMakesIconItems_data();
    void factoryMakesIconItems();
    void rendersAtViewScale();
    void propertiesEntryOnce_data();
    void propertiesEntryOnce();
    void clickRunsActionOnce_data();
    void clickRunsActionOnce();
    void scriptItemRunsItsStoredScript();
    void editPropSaves_data();
    void editPropSaves();
    void cancelChangesNothing();
    void ignoreMoveKeepsPosition();
    void groupedItemStaysInGroup();
    void pressSelectsMovableIcons_data();
    void pressSelectsMovableIcons();
    void groupedIconMarksItsPlace();
    void pictureEntry_data();
    void pictureEntry();
    void rowWithoutItemIsSavedOnly();
    void pictureOutsideTitleIsNotShown();
    void vqOptionText_data();
    void vqOptionText();
    void vqItemPropKeepsPage_data();
    void vqItemPropKeepsPage();
    void propColours();
    void propScriptId_data();
    void propScriptId();
    void propSnap_data();
    void propSnap();
    void propJumpTarget_data();
    void propJumpTarget();

private:
    int addRow(const QString &type, int left, int top, int w, int h, const QString &createdBy = QString(),
               const QString &prevImg = QString(), const QString &src = QString());
    vq::GraphicsFilePixmapItem *makeItem(int id);
    QString cli(const QString &sql) const;

    // Borrowed from MainWindow::instance() and not deleted here. It outlives a single test, so the
    // login set on it has to be reset between tests.
    vq::MainWindow *window = nullptr;
    // The id the next addRow() uses. It goes back to 1 with each new title, so the first row of a
    // test has id 1, the second id 2.
    int nextId = 1;
};

// Runs before each test and each data row, so that each of them starts with a new title and cannot
// see rows left by another. If a check in here fails, Qt Test does not run the test function.
void TstIconItems::init()
{
    window = vq::MainWindow::instance();
    // The writable flag, the user and the login are kept outside this object and may still hold
    // what an earlier test set. They are put back before the title is opened.
    vq::titlecontext::setTitleWritable(true);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    // The last argument, autor, is the login the owner colour tests count as the title's author.
    // Changing it here turns their plain rows into another colour.
    QVERIFY(openNewTitle(QStringLiteral("Ikony"), 1000, 800, QStringLiteral("autor")));
    showPage(QSize(800, 600));
    nextId = 1;
}

// Qt Test calls this after a failed test too, so the title is closed and the login cleared
// whatever happened before.
void TstIconItems::cleanup()
{
    closeTitle();
    window->setCurrentUserLogin(QString());
}

// Writes one row straight into the open title and returns its id, or -1 when the insert fails. It
// makes no icon and commits nothing: a test that reads the row with cli() has to call
// commitChanges() first.
int TstIconItems::addRow(const QString &type, int left, int top, int w, int h, const QString &createdBy,
                         const QString &prevImg, const QString &src)
{
    const int id = nextId++;
    QSqlQuery query;
    // Page 1, layer 112 and angle 0 are the same for each row. The expected strings of the save
    // tests, such as 100|50|48|48|0|112, build on these values, so a change here has to be made
    // there as well.
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                 "prev_img, created_by, angle) values(?, 1, ?, ?, ?, ?, ?, 112, ?, ?, ?, 0)"));
    query.addBindValue(id);
    query.addBindValue(type);
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(w);
    query.addBindValue(h);
    // The placeholders are filled by position, so the values follow the column list: src,
    // prev_img, created_by. The parameters of this function come in the opposite order, and as all
    // three are strings a mix-up would not be noticed by the compiler.
    query.addBindValue(src);
    query.addBindValue(prevImg);
    query.addBindValue(createdBy);
    if (!query.exec())
        return -1;
    return id;
}

// Reads the row back from the title and lets the title's own factory build the item, so the tests
// get the class the program would use. The result is null when the factory returns nothing or an
// item that is not a picture icon, which is why callers check it with QVERIFY.
vq::GraphicsFilePixmapItem *TstIconItems::makeItem(int id)
{
    vq::FileItem row = vq::VarnelFile::getItem(id);
    QGraphicsItem *made = title->createItem(scene, row);
    return dynamic_cast<vq::GraphicsFilePixmapItem *>(made);
}

// Reads the title's file from outside the program's own connection, so it shows what was really
// stored and not what is still pending. A failed call returns a text starting with ERROR, which
// matches no expected value and puts the tool's message into the test's output.
QString TstIconItems::cli(const QString &sql) const
{
    const vqtest::CliResult result = vqtest::sqliteCli(dir->titlePath(), sql);
    return result.ok ? result.out : QStringLiteral("ERROR ") + result.err;
}

// ---- icons

void TstIconItems::itemIconsAreShared()
{
    // Plain function pointers, so that the same checks run over each icon getter. A new getter has
    // to be added to this list to be covered.
    QPixmap *(*const functions[])() = {vq::iconImage, vq::iconAudio, vq::iconVideo, vq::iconExercise,
                                       vq::iconAnim, vq::iconText, vq::iconNote, vq::iconScript,
                                       vq::iconJump, vq::iconMath, vq::iconExtApp};
    for (auto function : functions) {
        QPixmap *first = function();
        QVERIFY(first);
        QVERIFY(!first->isNull());
        // Compares addresses, not pictures: the second call has to return the very same pixmap. As
        // it is shared, a caller that changed or deleted it would do so for the others too.
        QCOMPARE(function(), first);
    }
    // The audio icon is the audio picture of the resources.
    QCOMPARE(imageOf(*vq::iconAudio()), imageOf(QPixmap(QStringLiteral(":/general/resources/images/audio.png"))));
}

// Checks the tint rule pixel by pixel: the named colour channel becomes 255, the other two and the
// alpha stay. For example 10, 20, 30 becomes 255, 20, 30 in red and 10, 255, 30 in green. The
// tests below use makeTintedIcons() to build their expected pictures, so they rest on this one.
void TstIconItems::tintedIcons()
{
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(10, 20, 30, 255));
    // A fully transparent pixel, whose colour does not matter. Only its alpha is compared later,
    // since a colour under alpha 0 need not survive the trip through a pixmap.
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(2, 0, qRgba(100, 150, 200, 128));
    const QString file = dir->filePath(QStringLiteral("tint.png"));
    // PNG stores the pixels without loss, alpha included, so the exact values can be compared
    // after the file is read back.
    QVERIFY(picture.save(file));
    QPixmap red;
    QPixmap green;
    QPixmap blue;
    vq::GraphicsFilePixmapItem::makeTintedIcons(file, &red, &green, &blue);
    const QImage r = imageOf(red);
    const QImage g = imageOf(green);
    const QImage b = imageOf(blue);
    QCOMPARE(r.pixel(0, 0), qRgba(255, 20, 30, 255));
    QCOMPARE(g.pixel(0, 0), qRgba(10, 255, 30, 255));
    QCOMPARE(b.pixel(0, 0), qRgba(10, 20, 255, 255));
    // Transparent pixels stay transparent; alpha is never changed.
    QCOMPARE(qAlpha(r.pixel(1, 0)), 0);
    QCOMPARE(qAlpha(g.pixel(1, 0)), 0);
    QCOMPARE(qAlpha(b.pixel(1, 0)), 0);
    // A half transparent pixel is tinted like an opaque one: 100, 150, 200 with alpha 128 turns
    // into 255, 150, 200, still with alpha 128.
    QCOMPARE(r.pixel(2, 0), qRgba(255, 150, 200, 128));
    QCOMPARE(g.pixel(2, 0), qRgba(100, 255, 200, 128));
    QCOMPARE(b.pixel(2, 0), qRgba(100, 150, 255, 128));
}

void TstIconItems::tintedIconsOfMissingPicture()
{
    // The pixmaps start with a size so that they are not null before the call. Finding them null
    // afterwards proves that the function emptied them and did not just leave them alone.
    QPixmap red(4, 4);
    QPixmap green(4, 4);
    QPixmap blue(4, 4);
    vq::GraphicsFilePixmapItem::makeTintedIcons(dir->filePath(QStringLiteral("none.png")), &red, &green, &blue);
    QVERIFY(red.isNull());
    QVERIFY(green.isNull());
    QVERIFY(blue.isNull());
}

// Ten types with four owners each give 40 rows, and four special cases follow. The variant column
// names the tint, with the ending exc added when the icon should be the exercise picture.
void TstIconItems::ownerColours_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("variant");
    const char *types[] = {"audio", "video", "extapp", "flash", "note", "script", "album", "vq", "jump", "link"};
    for (const char *type : types) {
        QTest::addRow("%s no owner", type) << type << "uzivatel" << "" << "blue";
        QTest::addRow("%s author", type) << type << "uzivatel" << "autor" << "plain";
        QTest::addRow("%s current user", type) << type << "uzivatel" << "uzivatel" << "green";
        QTest::addRow("%s someone else", type) << type << "uzivatel" << "jiny" << "red";
    }
    // Being the author comes before being the current user: when both are the same login the icon
    // stays plain and does not turn green.
    QTest::newRow("author is the current user") << "audio" << "autor" << "autor" << "plain";
    // Logins are compared with their case, so Uzivatel counts as somebody else for the user
    // uzivatel and gives red.
    QTest::newRow("login case differs") << "audio" << "uzivatel" << "Uzivatel" << "red";
    // For links the owner rule is unchanged, only the picture it is applied to differs. It is
    // chosen by the row's src, which the test sets from the ending exc.
    QTest::newRow("exercise link of the current user") << "link" << "uzivatel" << "uzivatel" << "green exc";
    QTest::newRow("exercise link of the author") << "link" << "uzivatel" << "autor" << "plain exc";
}

// Builds the icon for one owner and compares it with a picture made here from the same resource.
// As tintedIcons() has checked the colours themselves, this test is about which picture and which
// tint the item picks.
void TstIconItems::ownerColours()
{
    QFETCH(QString, type);
    QFETCH(QString, user);
    QFETCH(QString, owner);
    QFETCH(QString, variant);
    // Set before the item is made, so the item sees the right user at whatever moment it picks its
    // colour.
    window->setCurrentUserLogin(user);
    const bool exercise = variant.endsWith(QLatin1String(" exc"));
    // This path is what makes a link an exercise; the plain x leaves it an ordinary link. The
    // expected picture below switches on the same flag.
    const QString src = exercise ? QStringLiteral("swf/user_swf/exc0001/tmpl8.html") : QStringLiteral("x");
    const int id = addRow(type, 10, 10, 32, 32, owner, QString(), src);
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);

    // The picture every variant starts from.
    static const QHash<QString, QString> pictures = {
        {"audio", "audio.png"}, {"video", "video.png"}, {"extapp", "extapp.png"}, {"flash", "anim.png"},
        {"note", "note.png"}, {"script", "script.png"}, {"album", "album.png"}, {"vq", "jump_vq.png"},
        {"jump", "jump.png"}, {"link", "weblink_gray.png"}};
    const QString picture = QStringLiteral(":/general/resources/images/")
        + (exercise ? QStringLiteral("exc.png") : pictures.value(type));
    QPixmap red;
    QPixmap green;
    QPixmap blue;
    vq::GraphicsFilePixmapItem::makeTintedIcons(picture, &red, &green, &blue);
    QImage expected;
    // Takes the first word, so that "green exc" and "green" both lead to the green pixmap. The
    // ending has already done its work in choosing the picture.
    const QString kind = variant.section(QLatin1Char(' '), 0, 0);
    if (kind == QLatin1String("blue"))
        expected = imageOf(blue);
    else if (kind == QLatin1String("green"))
        expected = imageOf(green);
    else if (kind == QLatin1String("red"))
        expected = imageOf(red);
    else
        expected = imageOf(QPixmap(picture));
    // Two null images compare equal. Without this check a misspelt resource name or a type missing
    // from the table could let the test pass with no picture on either side.
    QVERIFY(!expected.isNull());
    QCOMPARE(imageOf(item->ownerPixmap()), expected);
    // Without a picture of its own the item shows that icon.
    QCOMPARE(imageOf(item->shownPixmap()), expected);
}

// For a jump the row's prev_img is the picture that gets tinted, not one shown as it is. Here
// owner and user are the same login, so the exercise picture is expected in green.
void TstIconItems::jumpKindPicture()
{
    window->setCurrentUserLogin(QStringLiteral("uzivatel"));
    const int id = addRow(QStringLiteral("jump"), 10, 10, 32, 32, QStringLiteral("uzivatel"),
                          QStringLiteral(":/general/resources/images/exc.png"), QStringLiteral("3"));
    auto *item = dynamic_cast<vq::JumpItem *>(makeItem(id));
    QVERIFY(item);
    QPixmap green;
    // A null pointer means that this colour is not wanted, so a caller that needs one tint passes
    // just that one.
    vq::GraphicsFilePixmapItem::makeTintedIcons(QStringLiteral(":/general/resources/images/exc.png"), nullptr,
                                                &green, nullptr);
    QCOMPARE(imageOf(item->ownerPixmap()), imageOf(green));
    // The kind picture is the item's own icon: the row copy forgets it, the
    // title keeps it.
    QVERIFY(item->prevImg().isEmpty());
    QCOMPARE(vq::VarnelFile::getItem(id).prevImg, QStringLiteral(":/general/resources/images/exc.png"));
}

void TstIconItems::factoryMakesIconItems_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("flash") << "flash" << "FlashItem";
    QTest::newRow("audio") << "audio" << "AudioItem";
    QTest::newRow("video") << "video" << "VideoItem";
    QTest::newRow("extapp") << "extapp" << "ExtAppItem";
    QTest::newRow("note") << "note" << "NoteItem";
    QTest::newRow("jump") << "jump" << "JumpItem";
    QTest::newRow("script") << "script" << "ScriptItem";
    QTest::newRow("link") << "link" << "LinkItem";
    QTest::newRow("album") << "album" << "AlbumItem";
    QTest::newRow("vq") << "vq" << "VQItem";
    QTest::newRow("mathml") << "mathml" << "MathMLItem";
}

// Checks for each type that the factory picks the right class, adds the item to the scene and
// takes position, layer and size from the row.
void TstIconItems::factoryMakesIconItems()
{
    QFETCH(QString, type);
    QFETCH(QString, className);
    // The same minimal MathML source goes into each row. It matters for the mathml item, which is
    // drawn from its source.
    const int id = addRow(type, 40, 30, 48, 36, QString(), QString(), QStringLiteral("<math/>"));
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    // The text typeid returns is up to the compiler and may wrap the class name in a namespace and
    // lengths. Searching for the name inside it works where a full comparison would not.
    QVERIFY(QString::fromLatin1(typeid(*item).name()).contains(className));
    QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(scene));
    QCOMPARE(item->pos(), QPointF(40, 30));
    QCOMPARE(item->zValue(), 112.0);
    item->postprocess();
    // The icon covers exactly its box.
    QCOMPARE(item->boundingRect(), QRectF(0, 0, 48, 36));
    QCOMPARE(item->sceneBoundingRect(), QRectF(40, 30, 48, 36));
    // The mathml item is let off here: it may have no shown pixmap, while the other types must
    // always have at least their class icon.
    QVERIFY(!item->shownPixmap().isNull() || type == QLatin1String("mathml"));
}

// The pixmap is made in screen pixels while the item's box stays in page units. A box of 40 by 20
// gives 100 by 50 pixels at scale 2.5 and 20 by 10 at scale 0.5, and boundingRect() stays 40 by 20
// in both cases.
void TstIconItems::rendersAtViewScale()
{
    const int id = addRow(QStringLiteral("audio"), 10, 10, 40, 20);
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    view->setTransform(QTransform::fromScale(2.5, 2.5));
    // postprocess() is called after each change of the view's transform, since the picture's size
    // depends on it. The picture may arrive later, so the size is waited for and not compared at
    // once.
    item->postprocess();
    // The picture has the screen's pixels, the item keeps its page size.
    VQ_WAIT_COMPARE(item->pixmap().size(), QSize(100, 50));
    QCOMPARE(item->boundingRect(), QRectF(0, 0, 40, 20));
    view->setTransform(QTransform::fromScale(0.5, 0.5));
    item->postprocess();
    // The new size comes from the scaling pool.
    VQ_WAIT_COMPARE(item->pixmap().size(), QSize(20, 10));
    QCOMPARE(item->boundingRect(), QRectF(0, 0, 40, 20));
    // A width that does not fill whole screen pixels keeps the page box.
    view->setTransform(QTransform::fromScale(0.33, 0.33));
    // At 0.33 the box would need 13.2 by 6.6 pixels. The rounding to whole pixels must not find
    // its way back into the page box, which is compared right away without waiting for the
    // picture.
    item->postprocess();
    QCOMPARE(item->boundingRect(), QRectF(0, 0, 40, 20));
}

// ---- menu and activation

void TstIconItems::propertiesEntryOnce_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("properties");
    QTest::addColumn<int>("edits");
    QTest::newRow("audio") << "audio" << 1 << 0;
    QTest::newRow("note adds its text editing") << "note" << 1 << 1;
    QTest::newRow("title link") << "vq" << 1 << 0;
    QTest::newRow("link") << "link" << 1 << 0;
}

// Checks that building the context menu again does not repeat its entries, and that it selects the
// item.
void TstIconItems::propertiesEntryOnce()
{
    QFETCH(QString, type);
    QFETCH(int, properties);
    QFETCH(int, edits);
    const int id = addRow(type, 10, 10, 32, 32);
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    // Three builds of the same menu: if each one added its entries again, the count below would be
    // 3 instead of 1.
    for (int i = 0; i < 3; ++i)
        item->buildContextMenu(nullptr);
    QMenu *menu = item->contextMenu();
    QCOMPARE(countEntries(menu, QStringLiteral("Vlastnosti...")), properties);
    QCOMPARE(countEntries(menu, QStringLiteral("Upravit...")), edits);
    QVERIFY(item->isSelected());
}

// Each row gives a gesture and how often the action may run. A double click contains a complete
// single click, so the expected 1 means that its second half adds nothing.
void TstIconItems::clickRunsActionOnce_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("actions");
    QTest::newRow("click") << "click" << 1;
    QTest::newRow("double click") << "double" << 1;
    QTest::newRow("right button") << "right" << 0;
    QTest::newRow("drag") << "drag" << 0;
}

void TstIconItems::clickRunsActionOnce()
{
    QFETCH(QString, gesture);
    QFETCH(int, actions);
    const int id = addRow(QStringLiteral("audio"), 100, 100, 40, 40);
    // Made by hand because the factory would build a plain AudioItem. addItem() hands it to the
    // scene, which deletes it, so the test must not.
    auto *item = new CountingAudio(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    view->setSceneRect(0, 0, 800, 600);
    view->show();
    // The view must be on the screen with its final size before scene points are turned into
    // viewport points; otherwise the mouse could miss the icon.
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    QWidget *viewport = view->viewport();
    // The middle of the icon, whose box runs from 100 to 140 both ways.
    const QPoint at = view->mapFromScene(QPointF(120, 120));
    if (gesture == QLatin1String("right")) {
        QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
    } else if (gesture == QLatin1String("drag")) {
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        // 40 across and 30 down makes a move of 50 pixels, far more than the small shake that
        // still counts as a click.
        const QPoint to = at + QPoint(40, 30);
        // Built by hand so that the left button is given as held during the move; the changed
        // button is none, as a move presses nothing. The held button is what lets the view treat
        // it as a drag.
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    } else {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        // The click has already sent a press and a release. The double click event and one more
        // release complete the order a real mouse gives, and that last release must not start the
        // action a second time.
        if (gesture == QLatin1String("double")) {
            QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    QCOMPARE(item->actions, actions);
}

// Shows that the script is read from the title when it runs, not when the item is built. The ids
// are 1, 2 and 3: the script item is built with q.hide(1); and its row then changes to q.hide(2);.
void TstIconItems::scriptItemRunsItsStoredScript()
{
    // Two items the script can take off the page. The script item was built
    // with a script that takes the first; its row now takes the second.
    const int first = addRow(QStringLiteral("audio"), 100, 100, 40, 40);
    const int second = addRow(QStringLiteral("audio"), 200, 100, 40, 40);
    QVERIFY(makeItem(first) && makeItem(second));
    const int scriptId = addRow(QStringLiteral("script"), 300, 100, 32, 32, QString(), QString(),
                                QStringLiteral("q.hide(%1);").arg(first));
    auto *script = dynamic_cast<vq::ScriptItem *>(makeItem(scriptId));
    QVERIFY(script);
    // Changes the row behind the item's back. Nothing tells the item about it, so it can learn the
    // new text only by reading the row again.
    QSqlQuery query;
    query.prepare(QStringLiteral("update items set src = ? where id = ?"));
    query.addBindValue(QStringLiteral("q.hide(%1);").arg(second));
    query.addBindValue(scriptId);
    QVERIFY(query.exec());

    // The spy must exist before the action starts, or the signal would be missed. Its first
    // argument is the script text that was really used.
    QSignalSpy told(script, &vq::ScriptItem::actionRequested);
    script->slot_doAction();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.at(0).at(0).toString(), QStringLiteral("q.hide(%1);").arg(second));
    // The item may leave the page some time after slot_doAction() returns, so this is waited for.
    // The first item still being there afterwards shows that the old script did not run.
    VQ_WAIT_VERIFY(!scene->getFileItemById(second), QStringLiteral("the second item is still on the page"));
    QVERIFY(scene->getFileItemById(first));
}

// ---- the property dialog

namespace {

// The link to another title has a property dialog of its own with the same
// fields.
using Filler = std::function<void(QDialog *)>;

// Wraps a filler so that it runs on a property dialog of either class. The default result 1 is
// QDialog's Accepted and 0 its Rejected. For a dialog of another class the filler is not run and 0
// is returned. The filler is captured by value, because it is called later, when the dialog opens.
vqtest::ModalAnswerer::DialogFiller answerProps(const Filler &fill, int result = 1)
{
    return [fill, result](QWidget *dialog) {
        QDialog *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            prop = qobject_cast<vq::VQItemProp *>(dialog);
        if (!prop)
            return 0;
        fill(prop);
        return result;
    };
}

// Finds the box by its object name, so renaming a field in the dialog breaks the tests that use
// it. QSpinBox limits the value to its range, so a test has to stay inside it. A failed check
// leaves just this helper, not the calling test.
void setSpin(QDialog *dialog, const char *name, int value)
{
    auto *box = dialog->findChild<QSpinBox *>(QString::fromLatin1(name));
    QVERIFY2(box, name);
    box->setValue(value);
}

} // namespace

// Each row changes one field of the same starting row, 100|50|48|48|0|112, and expects the other
// five to stay. Typing 300 into left, for example, has to give 300|50|48|48|0|112.
void TstIconItems::editPropSaves_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("stored");
    // stored: left|top|width|height|angle|layer in the title after a save.
    QTest::newRow("audio left") << "audio" << "left" << 300 << "300|50|48|48|0|112";
    QTest::newRow("video top") << "video" << "top" << 222 << "100|222|48|48|0|112";
    QTest::newRow("extapp layer") << "extapp" << "layer" << 75 << "100|50|48|48|0|75";
    QTest::newRow("script angle") << "script" << "angle" << 30 << "100|50|48|48|30|112";
    QTest::newRow("vq width only") << "vq" << "width" << 96 << "100|50|96|48|0|112";
    QTest::newRow("note height") << "note" << "height" << 20 << "100|50|48|20|0|112";
    QTest::newRow("album left") << "album" << "left" << 5 << "5|50|48|48|0|112";
    // The album's row keeps the height typed; its icon keeps the picture's
    // proportions, as every icon's does.
    QTest::newRow("album width") << "album" << "width" << 64 << "100|50|64|48|0|112";
    QTest::newRow("album height") << "album" << "height" << 20 << "100|50|48|20|0|112";
    QTest::newRow("flash layer") << "flash" << "layer" << 60 << "100|50|48|48|0|60";
}

// Edits one field through the dialog and checks both ends: the row in the file and the item on the
// page. The two may differ in height, because an icon follows its picture's proportions while the
// row keeps what was typed.
void TstIconItems::editPropSaves()
{
    QFETCH(QString, type);
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, stored);
    const int id = addRow(type, 100, 50, 48, 48);
    // Saves the starting row first, so the commit after the dialog carries just the changes made
    // by the edit.
    QVERIFY(title->commitChanges());
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    item->postprocess();
    // The answer has to be queued before editProp is called, because the modal dialog holds up the
    // call until it is closed.
    vqtest::ModalAnswerer answerer;
    // A copy of the name goes into the lambda, so the pointer passed to setSpin() stays valid
    // while the dialog is being filled.
    const QByteArray name = field.toLatin1();
    answerer.pushDialog(answerProps([name, value](QDialog *dialog) {
        // Sizes are set one by one, without the proportions coupling.
        dialog->findChild<QCheckBox *>(QStringLiteral("cbResizeProp"))->setChecked(false);
        setSpin(dialog, name.constData(), value);
    }));
    // Called by name through the meta object, so one line serves each icon class. It returns false
    // when the class has no such method. The call is direct, so the dialog is finished when it
    // returns.
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QVERIFY(title->commitChanges());
    QCOMPARE(cli(QStringLiteral("select left, top, width, height, angle, layer from items where id = %1;").arg(id)),
             stored);
    const QStringList parts = stored.split(QLatin1Char('|'));
    QCOMPARE(item->left, parts.at(0).toInt());
    QCOMPARE(item->top, parts.at(1).toInt());
    QCOMPARE(item->angle, parts.at(4).toInt());
    QCOMPARE(item->zValue(), parts.at(5).toDouble());
    // The stored angle turns the other way from QGraphicsItem's rotation: 30 in the row is a
    // rotation of -30. The position is compared for unturned items only.
    if (item->angle == 0)
        QCOMPARE(item->pos(), QPointF(item->left, item->top));
    else
        QCOMPARE(item->rotation(), -double(item->angle));
    if (type == QLatin1String("album") && (field == QLatin1String("width") || field == QLatin1String("height"))) {
        // An album keeps the height asked for, as its row does; only its
        // drawing keeps the picture's proportions.
        QCOMPARE(item->width, parts.at(2).toInt());
        QCOMPARE(item->height, parts.at(3).toInt());
    } else if (field == QLatin1String("width") || field == QLatin1String("height")) {
        // The icon keeps its picture's proportions (a square picture):
        // the height follows the width, whatever height was asked.
        QCOMPARE(item->width, parts.at(2).toInt());
        // In the row "note height" the title stores 48|20, but the square icon stays 48 by 48. So
        // the height is compared with the width, part 2, and not with part 3.
        QCOMPARE(item->height, parts.at(2).toInt());
    }
}

// A cancelled dialog must leave no trace, neither in the row nor on the item, even though its
// fields were changed before it was closed.
void TstIconItems::cancelChangesNothing()
{
    const int id = addRow(QStringLiteral("audio"), 100, 50, 48, 48);
    QVERIFY(title->commitChanges());
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog(answerProps([](QDialog *dialog) {
        setSpin(dialog, "left", 400);
        setSpin(dialog, "angle", 90);
        dialog->findChild<QLineEdit *>(QStringLiteral("prevImg"))->setText(QStringLiteral(":/general/resources/images/note.png"));
    }, 0));
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QVERIFY(title->commitChanges());
    // The last column is the picture and is empty, so the expected text ends with a bar.
    QCOMPARE(cli(QStringLiteral("select left, top, angle, prev_img from items where id = %1;").arg(id)),
             QStringLiteral("100|50|0|"));
    QCOMPARE(item->pos(), QPointF(100, 50));
    QCOMPARE(item->rotation(), 0.0);
    QCOMPARE(item->left, 100);
}

// With ignore_move set, a typed position is dropped while the other fields of the same dialog are
// still saved: left and top stay 100 and 50, width becomes 24 and layer 70.
void TstIconItems::ignoreMoveKeepsPosition()
{
    const int id = addRow(QStringLiteral("audio"), 100, 50, 48, 48);
    // addRow() does not write this column, so it is set afterwards. It has to be done before
    // makeItem(), which takes the flag from the row.
    QVERIFY(QSqlQuery().exec(QStringLiteral("update items set ignore_move = 1 where id = %1").arg(id)));
    QVERIFY(title->commitChanges());
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    QVERIFY(item->ignoreMove);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog(answerProps([](QDialog *dialog) {
        setSpin(dialog, "left", 400);
        setSpin(dialog, "top", 300);
        setSpin(dialog, "layer", 70);
        dialog->findChild<QCheckBox *>(QStringLiteral("cbResizeProp"))->setChecked(false);
        setSpin(dialog, "width", 24);
    }));
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QVERIFY(title->commitChanges());
    QCOMPARE(cli(QStringLiteral("select left, top, width, layer from items where id = %1;").arg(id)),
             QStringLiteral("100|50|24|70"));
    QCOMPARE(item->left, 100);
    QCOMPARE(item->top, 50);
    QCOMPARE(item->zValue(), 70.0);
    QCOMPARE(item->width, 24);
}

// Saving the properties of an item in a group must neither take it out of the group nor move it,
// while the new layer still reaches it.
void TstIconItems::groupedItemStaysInGroup()
{
    const int id = addRow(QStringLiteral("note"), 100, 50, 48, 48);
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    auto *group = new QGraphicsItemGroup;
    scene->addItem(group);
    // The group is moved before the item joins it, so the item's position inside the group, 90 and
    // 40, differs from its place in the scene, 100 and 50. With the group at 0, 0 a mix-up of the
    // two would not show.
    group->setPos(10, 10);
    group->addToGroup(item);
    const QPointF before = item->scenePos();
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog(answerProps([](QDialog *dialog) { setSpin(dialog, "layer", 80); }));
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QCOMPARE(item->group(), group);
    QCOMPARE(item->scenePos(), before);
    QCOMPARE(item->zValue(), 80.0);
}

// The column field is a piece of SQL put after "set" in an update of the row; an empty one leaves
// the row alone. A click selects an icon only if it can be moved and its moves are kept.
void TstIconItems::pressSelectsMovableIcons_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("selected");
    QTest::newRow("plain") << "" << true;
    QTest::newRow("moves not saved") << "ignore_move = 1" << false;
    QTest::newRow("locked") << "locked_by = 'anonymous'" << false;
}

void TstIconItems::pressSelectsMovableIcons()
{
    QFETCH(QString, column);
    QFETCH(bool, selected);
    const int id = addRow(QStringLiteral("note"), 100, 100, 40, 40);
    // The row is changed before the item is made, so the item starts out locked or with its moves
    // ignored.
    if (!column.isEmpty())
        QVERIFY(QSqlQuery().exec(QStringLiteral("update items set %1 where id = %2").arg(column).arg(id)));
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    view->setSceneRect(0, 0, 800, 600);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(QPointF(120, 120)));
    QCOMPARE(item->isSelected(), selected);
}

void TstIconItems::groupedIconMarksItsPlace()
{
    // The picture is drawn later (it is a title file): until then the item
    // of a group covers its box with translucent white.
    dir->writePicture(QStringLiteral("images/user_images/pic.png"), 20, 20, 0x00ff00u);
    const int id = addRow(QStringLiteral("audio"), 100, 50, 40, 30, QString(),
                          QStringLiteral("images/user_images/pic.png"));
    QVERIFY(QSqlQuery().exec(QStringLiteral("insert into item_groups(id, name, layer) values(7, 'g', 3)")));
    QVERIFY(QSqlQuery().exec(QStringLiteral("update items set group_id = 7 where id = %1").arg(id)));
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    // postprocess() is deliberately not called. If the picture were already there, the white box
    // would have no reason to appear and the checks below would look at the picture instead.
    QVERIFY(item->pixmap().isNull());
    QImage shown(40, 30, QImage::Format_ARGB32);
    // On a transparent image the painted white keeps its own alpha, so 100 can be read back
    // exactly. On an opaque background it would be mixed in.
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    QStyleOptionGraphicsItem option;
    // paint() is called directly, without a view, so it draws in the item's own coordinates from
    // 0, 0. The image has the size of the item's box, 40 by 30.
    item->paint(&painter, &option, nullptr);
    painter.end();
    // The middle and the corner are both checked, to show that the box is filled and not just
    // outlined or marked in the centre.
    QCOMPARE(QColor::fromRgba(shown.pixel(20, 15)), QColor(255, 255, 255, 100));
    QCOMPARE(QColor::fromRgba(shown.pixel(0, 0)), QColor(255, 255, 255, 100));
}

// An entry is taken as relative to the images folder: user_images/pic.png is stored as
// images/user_images/pic.png. A resource path, starting with a colon, is stored as typed. Entries
// that are missing or lead out of images are stored as an empty text, and the icon falls back to
// the class picture.
void TstIconItems::pictureEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shows");
    QTest::newRow("a picture of the title") << "user_images/pic.png" << "images/user_images/pic.png" << "file";
    QTest::newRow("a resource") << ":/general/resources/images/note.png" << ":/general/resources/images/note.png"
                                << "note";
    QTest::newRow("cleared") << "" << "" << "plain";
    QTest::newRow("a missing file") << "user_images/none.png" << "" << "plain";
    QTest::newRow("a file of the title outside images") << "../ext/pic.png" << "" << "plain";
    // From images, one step up is the title's folder and two steps up the folder that holds it.
    // %OUT% is replaced in the test, since the file's name depends on the temporary folder.
    QTest::newRow("a file outside the title") << "../../%OUT%" << "" << "plain";
    QTest::newRow("an absolute path") << "/etc/hostname" << "" << "plain";
}

void TstIconItems::pictureEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, stored);
    QFETCH(QString, shows);
    dir->writePicture(QStringLiteral("images/user_images/pic.png"), 20, 20, 0x00ff00u);
    // This file really exists inside the title but not under images. So when the entry is refused,
    // the reason is its place and not a missing file.
    dir->writePicture(QStringLiteral("ext/pic.png"), 20, 20, 0x0000ffu);
    QImage outside(20, 20, QImage::Format_ARGB32);
    outside.fill(qRgb(255, 0, 0));
    // Built from the temporary folder's own name, so that two test runs at the same time do not
    // write the same file.
    const QString outsideName = QFileInfo(dir->path()).fileName() + QStringLiteral("-outside.png");
    const QString outsideFile = QFileInfo(dir->path()).absolutePath() + QLatin1Char('/') + outsideName;
    QVERIFY(outside.save(outsideFile));
    entry.replace(QStringLiteral("%OUT%"), outsideName);
    // The row starts with a picture of its own, so that clearing it shows.
    dir->writePicture(QStringLiteral("images/user_images/old.png"), 20, 20, 0x808080u);
    const int id = addRow(QStringLiteral("audio"), 100, 50, 48, 48, QString(),
                          QStringLiteral("images/user_images/old.png"));
    QVERIFY(title->commitChanges());
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    item->postprocess();
    // Makes sure that the old picture is shown before the edit. Otherwise the change to another
    // picture or to the class icon would prove nothing.
    QCOMPARE(imageOf(item->shownPixmap()).pixel(5, 5), qRgb(0x80, 0x80, 0x80));

    vqtest::ModalAnswerer answerer;
    answerer.pushDialog(answerProps([entry](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("prevImg"))->setText(entry);
    }));
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QVERIFY(title->commitChanges());
    QCOMPARE(cli(QStringLiteral("select prev_img from items where id = %1;").arg(id)), stored);
    QCOMPARE(item->prevImg(), stored);
    const QImage shown = imageOf(item->shownPixmap());
    if (shows == QLatin1String("file"))
        QCOMPARE(shown.pixel(5, 5), qRgb(0, 255, 0));
    else if (shows == QLatin1String("note"))
        QCOMPARE(shown, imageOf(*vq::iconNote()));
    else
        QCOMPARE(shown, imageOf(*vq::iconAudio()));
    // The file lies next to the title's folder, not in it, so it has to be deleted by its name.
    QFile::remove(outsideFile);
}

// editRecordProp() works on a row alone: no item is made here, and the dialog's values go into the
// row passed in and into the title.
void TstIconItems::rowWithoutItemIsSavedOnly()
{
    const int id = addRow(QStringLiteral("video"), 100, 50, 48, 48);
    QVERIFY(title->commitChanges());
    vq::FileItem row = vq::VarnelFile::getItem(id);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog(answerProps([](QDialog *dialog) {
        setSpin(dialog, "left", 7);
        setSpin(dialog, "angle", 45);
        // The top-left point of the chooser.
        auto *point = dialog->findChild<vq::RefPoint *>();
        QVERIFY(point);
        QTest::mouseClick(point, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // Confirms that the click really chose point 0. Without it, the 4 found after the save
        // could simply mean that the choice was never changed.
        QCOMPARE(point->refPoint(), 0);
    }));
    // Returns true when the dialog was accepted. The row is changed in place, so its fields can be
    // read right after the call.
    QVERIFY(vq::VideoItem::editRecordProp(row, nullptr));
    // The video row always turns about its centre.
    QCOMPARE(row.refPoint, 4);
    QVERIFY(title->commitChanges());
    QCOMPARE(cli(QStringLiteral("select left, angle from items where id = %1;").arg(id)), QStringLiteral("7|45"));
}

void TstIconItems::pictureOutsideTitleIsNotShown()
{
    // A row whose picture leads out of the title's folder shows the class
    // icon; the outside file is never read.
    QImage outside(20, 20, QImage::Format_ARGB32);
    outside.fill(qRgb(255, 0, 0));
    const QString file = QFileInfo(dir->path()).absolutePath() + QLatin1Char('/')
        + QFileInfo(dir->path()).fileName() + QStringLiteral("-shown.png");
    QVERIFY(outside.save(file));
    // Starts with images/ like a proper entry, but the two steps back lead out of the title's
    // folder to the file written above. Looking at the start of the path alone would not be enough
    // to refuse it.
    const QString escape = QStringLiteral("images/../../") + QFileInfo(file).fileName();
    const int id = addRow(QStringLiteral("audio"), 10, 10, 32, 32, QString(), escape);
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    item->postprocess();
    QCOMPARE(imageOf(item->shownPixmap()), imageOf(item->ownerPixmap()));
    const QString absolute = file;
    // The second way out is an absolute path. It uses another type, so the expected fallback is
    // the note's icon.
    const int id2 = addRow(QStringLiteral("note"), 10, 10, 32, 32, QString(), absolute);
    vq::GraphicsFilePixmapItem *item2 = makeItem(id2);
    QVERIFY(item2);
    item2->postprocess();
    QCOMPARE(imageOf(item2->shownPixmap()), imageOf(item2->ownerPixmap()));
    // Both rows point at this one file, so it is deleted after the second has been checked.
    QFile::remove(file);
}

// ---- title links

void TstIconItems::vqOptionText_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("syncId");
    QTest::addColumn<QString>("afterReplaceOff");
    QTest::addColumn<QString>("afterSyncId");
    QTest::newRow("empty") << "" << false << "" << "" << "OpenPageSyncId:AB";
    QTest::newRow("both") << "OpenReplace:1|OpenPageSyncId:x_Z" << true << "x_Z" << "OpenPageSyncId:x_Z"
                          << "OpenReplace:1|OpenPageSyncId:AB";
    QTest::newRow("other value is not in place") << "OpenReplace:0" << false << "" << ""
                                                  << "OpenReplace:0|OpenPageSyncId:AB";
    // Both OpenReplace entries go when it is switched off, which leaves Foo:1|Bar. Setting the id
    // leaves both in place and adds its own entry at the end. In either case the empty entry
    // between the two bars is lost, while unknown entries stay in their order.
    QTest::newRow("first entry wins, others stay") << "Foo:1||OpenReplace:1|OpenReplace:0|Bar" << true << ""
                                                   << "Foo:1|Bar" << "Foo:1|OpenReplace:1|OpenReplace:0|Bar|OpenPageSyncId:AB";
}

void TstIconItems::vqOptionText()
{
    QFETCH(QString, options);
    QFETCH(bool, replace);
    QFETCH(QString, syncId);
    QFETCH(QString, afterReplaceOff);
    QFETCH(QString, afterSyncId);
    QCOMPARE(vq::VQItem::openReplace(options), replace);
    QCOMPARE(vq::VQItem::openPageSyncId(options), syncId);
    // The setters change the string they are given, so each check works on a copy and the original
    // stays available for the next one.
    QString off = options;
    vq::VQItem::setOpenReplace(off, false);
    QCOMPARE(off, afterReplaceOff);
    QString on = off;
    vq::VQItem::setOpenReplace(on, true);
    QVERIFY(vq::VQItem::openReplace(on));
    QString withId = options;
    vq::VQItem::setOpenPageSyncId(withId, QStringLiteral("AB"));
    QCOMPARE(withId, afterSyncId);
    QCOMPARE(vq::VQItem::openPageSyncId(withId), QStringLiteral("AB"));
    // Setting an empty id removes the id, so reading it back gives an empty text again.
    vq::VQItem::setOpenPageSyncId(withId, QString());
    QVERIFY(vq::VQItem::openPageSyncId(withId).isEmpty());
}

// The source consists of the linked file and, after the #, a page. While the file stays the same,
// the page and the sync id are kept; a different file drops both, as they belonged to the old one.
// The replace option follows the check box in each case.
void TstIconItems::vqItemPropKeepsPage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("options");
    QTest::newRow("unchanged") << "" << true << "documents/a/a.vq#12" << "OpenReplace:1|OpenPageSyncId:Q1";
    QTest::newRow("unchanged, not in place") << "" << false << "documents/a/a.vq#12" << "OpenPageSyncId:Q1";
    QTest::newRow("another title") << "documents/b/b.vq" << true << "documents/b/b.vq" << "OpenReplace:1";
}

void TstIconItems::vqItemPropKeepsPage()
{
    QFETCH(QString, typed);
    QFETCH(bool, replace);
    QFETCH(QString, src);
    QFETCH(QString, options);
    const int id = addRow(QStringLiteral("vq"), 100, 50, 48, 48, QString(), QString(),
                          QStringLiteral("documents/a/a.vq#12"));
    // For a title link the region column holds the option text that vqOptionText() tests.
    QVERIFY(QSqlQuery().exec(
        QStringLiteral("update items set region = 'OpenReplace:1|OpenPageSyncId:Q1' where id = %1").arg(id)));
    QVERIFY(title->commitChanges());
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([typed, replace](QWidget *dialog) {
        auto *source = dialog->findChild<QLineEdit *>(QStringLiteral("src"));
        auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("cbOpenReplace"));
        if (!source || !box)
            return 0;
        // The dialog has to show the path without the #12. If it shows anything else it is
        // cancelled and nothing is typed into it.
        if (source->text() != QLatin1String("documents/a/a.vq"))
            return 0;
        // An empty typed text means that the field is left alone, not that it is cleared.
        if (!typed.isEmpty())
            source->setText(typed);
        box->setChecked(replace);
        return 1;
    });
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QVERIFY(title->commitChanges());
    QCOMPARE(cli(QStringLiteral("select src, region from items where id = %1;").arg(id)),
             src + QLatin1Char('|') + options);
    QCOMPARE(item->src, src);
}

// ---- the property dialog's script, snapping and jump rows

void TstIconItems::propColours()
{
    vq::ItemProp dialog(1, QString(), nullptr, QString());
    auto *bg = dialog.findChild<QPushButton *>(QStringLiteral("butBgColor"));
    auto *pen = dialog.findChild<QPushButton *>(QStringLiteral("butPenColor"));
    auto *width = dialog.findChild<QSpinBox *>(QStringLiteral("penWidth"));
    QVERIFY(bg && pen && width);
    // isHidden() is used because the dialog is never shown: isVisible() would be false for each of
    // its fields, while isHidden() tells whether a field was itself hidden.
    QVERIFY(bg->isHidden() && pen->isHidden() && width->isHidden());
    dialog.setColorsVisible(true);
    QVERIFY(!bg->isHidden() && !pen->isHidden());
    // Without the outline mode there is no pen width.
    QVERIFY(width->isHidden());
    dialog.setOutlineVisible(true);
    QVERIFY(!width->isHidden());
    // The label is searched by its text, as the test has no object name for it. It is enough that
    // one label with this text is not hidden.
    bool labelled = false;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labelled = labelled || (label->text() == QLatin1String("Barva obrysu:") && !label->isHidden());
    QVERIFY(labelled);
    dialog.setOutlineVisible(false);
    QVERIFY(width->isHidden());
    // The background colour has an alpha of 40, so the comparison below also shows that
    // transparency is not lost on the way through the dialog.
    dialog.setBgColor(QColor(10, 20, 30, 40));
    dialog.setPenColor(QColor(200, 100, 0));
    dialog.setPenWidth(7);
    QCOMPARE(dialog.bgColor(), QColor(10, 20, 30, 40));
    QCOMPARE(dialog.penColor(), QColor(200, 100, 0));
    QCOMPARE(dialog.penWidth(), 7);
    // A colour chosen with the button is taken.
    vqtest::ModalAnswerer answerer;
    // One colour is queued for two choices. The background button uses it up, so the later click
    // on the pen button finds no answer waiting, which stands for a cancelled choice.
    answerer.pushValue(QColor(1, 2, 3));
    bg->click();
    QCOMPARE(dialog.bgColor(), QColor(1, 2, 3));
    // A cancelled choice keeps the colour.
    pen->click();
    QCOMPARE(dialog.penColor(), QColor(200, 100, 0));
}

// Ids start at 1: zero and negative numbers are shown as an empty field and read as 0. A typed
// text stays in the field as it is, and reading gives 0 unless it is a positive number, blanks
// around it being ignored.
void TstIconItems::propScriptId_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("typed");     // "-": left as filled
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("read");
    QTest::newRow("an id") << 12 << "-" << "12" << 12;
    QTest::newRow("zero is empty") << 0 << "-" << "" << 0;
    QTest::newRow("negative is empty") << -4 << "-" << "" << 0;
    QTest::newRow("typed with blanks") << 0 << " 7 " << " 7 " << 7;
    QTest::newRow("not a number") << 3 << "abc" << "abc" << 0;
    QTest::newRow("typed negative") << 3 << "-5" << "-5" << 0;
}

void TstIconItems::propScriptId()
{
    QFETCH(int, given);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, read);
    vq::ItemProp dialog(1, QString(), nullptr, QString());
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("scriptId"));
    QVERIFY(field);
    QVERIFY(field->isHidden());
    dialog.setScriptIdVisible(true);
    QVERIFY(!field->isHidden());
    dialog.setScriptId(given);
    if (typed != QLatin1String("-"))
        field->setText(typed);
    // The text is what the user sees and the id what the program gets; the two may differ. For " 7
    // " the field keeps its blanks while scriptId() returns 7.
    QCOMPARE(field->text(), shown);
    QCOMPARE(dialog.scriptId(), read);
}

// Each side is an action, followed if needed by a colon and a script id: 4:14 is action 4 with
// script 14. A missing id, or one that is not a number, is read as -1. An unknown or empty action
// selects nothing and is read as 0.
void TstIconItems::propSnap_data()
{
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QString>("revoke");
    QTest::addColumn<int>("acceptAction");
    QTest::addColumn<int>("revokeAction");
    QTest::addColumn<int>("acceptScript");
    QTest::addColumn<int>("revokeScript");
    QTest::newRow("new row defaults") << "2" << "1" << 2 << 1 << -1 << -1;
    QTest::newRow("script ids") << "4:14" << "3:3" << 4 << 3 << 14 << 3;
    QTest::newRow("script id not a number") << "4:x" << "3" << 4 << 3 << -1 << -1;
    QTest::newRow("unknown action selects none") << "9" << "" << 0 << 0 << -1 << -1;
}

void TstIconItems::propSnap()
{
    QFETCH(QString, accept);
    QFETCH(QString, revoke);
    QFETCH(int, acceptAction);
    QFETCH(int, revokeAction);
    QFETCH(int, acceptScript);
    QFETCH(int, revokeScript);
    vq::ItemProp dialog(1, QString(), nullptr, QString());
    dialog.setSnap(6, 1, accept, revoke);
    int mark = 0;
    int target = 0;
    int a = 0;
    int r = 0;
    int as = 0;
    int rs = 0;
    dialog.getSnap(mark, target, a, r, as, rs);
    QCOMPARE(mark, 6);
    QCOMPARE(target, 1);
    QCOMPARE(a, acceptAction);
    QCOMPARE(r, revokeAction);
    QCOMPARE(as, acceptScript);
    QCOMPARE(rs, revokeScript);
    // What the user picks is read back the same way.
    dialog.findChild<QComboBox *>(QStringLiteral("snapAccept"))->setCurrentIndex(3);
    dialog.findChild<QLineEdit *>(QStringLiteral("snapRevokeScriptId"))->setText(QStringLiteral("21"));
    dialog.getSnap(mark, target, a, r, as, rs);
    // The actions count from 1, so index 3 of the list is action 4, and 0 is left for no
    // selection. The revoke script id is expected back in each row, whatever the revoke action is.
    QCOMPARE(a, 4);
    QCOMPARE(rs, 21);
}

// Besides pages there are two special targets, -999 for the history and -1 for the previous page.
// The page lists are written as page numbers, which the test turns into labels. A hidden page is
// listed only when it is the target, and then at the end.
void TstIconItems::propJumpTarget_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("checked");   // the radio button, "" none
    QTest::addColumn<QStringList>("pages"); // the page list's entries
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("picked");        // index chosen afterwards, -1 none
    QTest::addColumn<int>("readPicked");
    // Pages: ord 1 (id 1), ord 2, ord 3 hidden, ord 4.
    const QStringList visible = {"1", "2", "4"};
    QTest::newRow("history") << -999 << "rbJmpHistPg" << visible << -999 << -1 << -999;
    QTest::newRow("previous") << -1 << "rbJmpPrevPg" << visible << -1 << -1 << -1;
    QTest::newRow("a page") << 4 << "rbJmpPgOrd" << visible << 4 << 1 << 2;
    QTest::newRow("a hidden page is added") << 3 << "rbJmpPgOrd" << QStringList{"1", "2", "4", "3"} << 3 << 0 << 1;
    // A target that does not exist checks no button, but its number is still read back, so opening
    // and accepting the dialog does not lose it.
    QTest::newRow("no such page") << 77 << "" << visible << 77 << -1 << 77;
}

void TstIconItems::propJumpTarget()
{
    QFETCH(int, target);
    QFETCH(QString, checked);
    QFETCH(QStringList, pages);
    QFETCH(int, read);
    QFETCH(int, picked);
    QFETCH(int, readPicked);
    // The title is closed while its file gets the pages.
    vq::openTitle = nullptr;
    // openTitle is cleared before the object is deleted, so nothing can reach it through that
    // pointer while the file is being changed.
    delete title;
    title = nullptr;
    const vqtest::CliResult made = vqtest::sqliteCli(
        dir->titlePath(), QStringLiteral("insert into pages(id, doc_id, ord) values(2, 1, 2);"
                                         "insert into pages(id, doc_id, ord, hidden) values(3, 1, 3, 1);"
                                         "insert into pages(id, doc_id, ord) values(4, 1, 4);"));
    QVERIFY2(made.ok, qPrintable(made.err));
    // The fixture's own pointer is set to the new object, so cleanup() closes this one. openTitle
    // has to follow, as the dialog is given no title and has to find it for itself.
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    // The hidden page is counted too. This also shows that the reopened title sees the rows
    // written by the tool.
    QCOMPARE(title->pageCount(), 4);

    vq::ItemProp dialog(1, QString(), nullptr, QString());
    dialog.setJumpVisible(true);
    auto *list = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"));
    QVERIFY(list);
    // A second call starts afresh.
    dialog.setJump(-999);
    // The call before has checked the history button. For the target 77, which should check none,
    // this shows that the old choice is cleared, and the entries compared below show that the page
    // list is not filled twice.
    dialog.setJump(target);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    QStringList expected;
    // The expected labels come from the title itself, from page number to id to label, so the test
    // does not depend on how a label is written.
    for (const QString &ord : pages)
        expected << title->pageLabelById(title->pageIdByOrd(ord.toInt()));
    QCOMPARE(entries, expected);
    for (const char *name : {"rbJmpHistPg", "rbJmpPrevPg", "rbJmpPgOrd"}) {
        auto *button = dialog.findChild<QRadioButton *>(QString::fromLatin1(name));
        QVERIFY(button);
        QCOMPARE(button->isChecked(), checked == QLatin1String(name));
    }
    // The page list can be used only while the page button is checked, because its choice means
    // nothing for the other targets.
    QCOMPARE(list->isEnabled(), checked == QLatin1String("rbJmpPgOrd"));
    QCOMPARE(dialog.jump(), read);
    // In the row "a page" the list holds pages 1, 2 and 4, so choosing index 1 gives page 2. With
    // -1 nothing is picked.
    if (picked >= 0) {
        list->setCurrentIndex(picked);
        QCOMPARE(dialog.jump(), readPicked);
    }
    // The previous page chosen by the user.
    dialog.findChild<QRadioButton *>(QStringLiteral("rbJmpPrevPg"))->setChecked(true);
    // The choice of the button wins over the page still selected in the list, and the list is
    // switched off with it.
    QCOMPARE(dialog.jump(), -1);
    QVERIFY(!list->isEnabled());
}

// Provides main() with the application object that the widgets need. The moc file is included
// below because a class with Q_OBJECT in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TstIconItems)
#include "tst_iconitems.moc"
