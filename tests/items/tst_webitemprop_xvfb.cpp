// The property routine and the exercise routine of web rows in the
// program's main window: the Jaris page's video written into the page, the
// refusals and their messages, an unwritable page, the view options and the
// image-map regions that follow the content offset.
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "imagemap/ImageMapRegion.h"
#include "items/LinkItem.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

using vq::ImageMapAction;
using vq::ImageMapRegion;

namespace {

// Creates the parent folders and replaces an existing file. A short write or an error (-1) gives
// false. The file is closed on return, so the program under test reads complete bytes.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Serves both as the page written to disk and as the expected page after an edit, so the
// comparison covers each byte around the video name.
QByteArray jarisPage(const QByteArray &video)
{
    return "<html><body><object><param name=\"flashvars\" value=\"source=" + video
           + "&type=video\" /></object></body></html>";
}

// QRect's right() and bottom() are the last pixels inside, so QRect(50, 40, 20, 10) gives the
// corners 50,40, then 69,40, then 69,49, then 50,49. The top-left corner comes first, and
// offsetMovesImageMaps() relies on that.
ImageMapRegion square(const QRect &area)
{
    ImageMapRegion region;
    region.setActionType(0);
    region.setOrd(0);
    region.setActions({ImageMapAction{1, 1}});
    region.cycles.append(vq::ImageMapCycle(-1, 0, {area.topLeft(), QPoint(area.right(), area.top()),
                                                   area.bottomRight(), QPoint(area.left(), area.bottom())}));
    return region;
}

} // namespace

// Each test writes its page files into the title folder, inserts a row with insertWeb() and, where
// a live item is needed, shows it with showWeb(). A ModalAnswerer is set up before the routine
// runs, because the dialogs are modal and would otherwise wait for a user. The outcome is then
// read from the files, from the answerer's list and from the database through column().
class TestWebItemPropXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void jarisVideo_data();
    void jarisVideo();
    void unwritablePageKeepsItsBytes();
    void oldFlvPageIsRefused();
    void offsetMovesImageMaps();
    void scrollBars();
    void keepSizeBox_data();
    void keepSizeBox();
    void exerciseGetsItsScript();
    void anotherUsersExercise();
    void mirrorCopyIsNotEdited();
    void mirrorOutsideCacheDocuments_data();
    void mirrorOutsideCacheDocuments();
    void linkExerciseInHomeCopy_data();
    void linkExerciseInHomeCopy();
    void otherConfigurators_data();
    void otherConfigurators();
    void template21KeepsItsSizeAndPageIsRebuilt();
    void imageMapEditor();

private:
    int insertWeb(const QString &src, const QString &script, const QString &createdBy,
                  const QString &region = QString());
    vq::WebItem *showWeb(int id);
    QString column(int id, const QString &name);

    int nextId = 100;
    int page = 0;
    // Stands in for the user's cache folder and is removed together with the test object, after
    // all tests have run.
    QTemporaryDir cache;
};

void TestWebItemPropXvfb::initTestCase()
{
    // The per-user cache folder comes from the INI file through a variable,
    // read when the main window is built. Pages outside it are shown from
    // copies there only while preference 4 is on.
    static const char cacheVariable[] = "FOLVEX_WEBPROP_CACHE";
    QVERIFY(cache.isValid());
    // The INI file names this variable and not the folder itself. Both have to be in place before
    // the preferences are loaded and the window is opened, or the program would look elsewhere for
    // its cache.
    qputenv(cacheVariable, QFile::encodeName(cache.path()));
    QVERIFY(writeBytes(QStringLiteral("../vq.ini"), QByteArray("[vqcfg]\ncacheEnvVar=") + cacheVariable + "\n"));
    vq::loadPreferences();
    // Copies are off by default here; the mirror tests switch them on for themselves, and
    // cleanup() switches them off again.
    vq::prefs.setFlag(vq::PrefFlag::video2home, false);
    // The user opening the title is also the creator of most inserted rows, which is what lets
    // them be edited; anotherUsersExercise() uses a different creator.
    QVERIFY(openTitleWindow(QStringLiteral("webprop"), QStringLiteral("Web"), QStringLiteral("ucitel")));
    page = vq::openTitle->activePageId();
}

void TestWebItemPropXvfb::cleanup()
{
    // Reset here and not at the end of the mirror tests, because a failed check leaves a test
    // early while cleanup() still runs.
    vq::prefs.setFlag(vq::PrefFlag::video2home, false);
    // The regions refer to their item by image_id, so they go before the items.
    vqtest::execSql(QStringLiteral("delete from image_maps"));
    vqtest::execSql(QStringLiteral("delete from items"));
    vq::openTitle->showActPage();
}

// Writes the row without showing it, so a test can still change the row, or edit it with no live
// item. The flag keep_aspect_ratio starts at 0, which keepSizeBox() and the template 21 test build
// on.
int TestWebItemPropXvfb::insertWeb(const QString &src, const QString &script, const QString &createdBy,
                                   const QString &region)
{
    const int id = nextId++;
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, script, "
                                   "region, keep_aspect_ratio, created_by) values(?, ?, 'web', 10, 10, 300, 200, "
                                   "10, ?, ?, ?, 0, ?)"),
                    {id, page, src, script, region, createdBy});
    return id;
}

// Shows the page as the database has it now and waits until the item has loaded. The item is
// looked up in each round, because showing the page may replace it; nullptr means that no web item
// with this id turned up.
vq::WebItem *TestWebItemPropXvfb::showWeb(int id)
{
    vq::openTitle->showActPage();
    vq::WebItem *item = nullptr;
    vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::WebItem *>(window->itemById(id));
        return item && !item->isLoading;
    });
    return item;
}

QString TestWebItemPropXvfb::column(int id, const QString &name)
{
    // The name is pasted into the statement as it is, so an SQL expression over several columns
    // works as well as a plain column. Trimming drops the line end of the printed result.
    return readBack(QStringLiteral("select %1 from items where id = %2").arg(name).arg(id)).trimmed();
}

void TestWebItemPropXvfb::jarisVideo_data()
{
    QTest::addColumn<QString>("chosen");   // relative to the sandbox; "@" is the page folder
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("untouched");
    QTest::newRow("inside the folder: relative") << "@/klipy/druhy.flv" << QByteArray("klipy/druhy.flv") << false;
    QTest::newRow("outside: copied in") << "venku/treti.flv" << QByteArray("treti.flv") << false;
    QTest::newRow("the same by its full path") << "@/film.flv" << QByteArray("film.flv") << true;
}

void TestWebItemPropXvfb::jarisVideo()
{
    QFETCH(QString, chosen);
    QFETCH(QByteArray, stored);
    QFETCH(bool, untouched);
    const QString folder = titleFolder + QStringLiteral("/swf/video1");
    const QString pagePath = folder + QStringLiteral("/jarisflvplayer.html");
    QVERIFY(writeBytes(pagePath, jarisPage("film.flv")));
    QVERIFY(writeBytes(folder + QStringLiteral("/film.flv"), "FLV1"));
    QVERIFY(writeBytes(folder + QStringLiteral("/klipy/druhy.flv"), "FLV2"));
    QVERIFY(writeBytes(sandbox.path() + QStringLiteral("/venku/treti.flv"), "FLV3"));
    {
        // The page is dated an hour back, so that any write shows as a changed time even on a file
        // system with coarse time stamps. The inner block closes the file before the time is read
        // back.
        QFile page(pagePath);
        QVERIFY(page.open(QIODevice::ReadWrite));
        QVERIFY(page.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const QDateTime before = QFileInfo(pagePath).lastModified();
    // The marker is replaced by the page folder: "@/film.flv" becomes that folder plus
    // "/film.flv". Other names are taken from the sandbox, outside the title folder.
    const QString full = chosen.startsWith(QLatin1Char('@')) ? QString(folder + chosen.mid(1))
                                                             : QString(sandbox.path() + QLatin1Char('/') + chosen);

    const int id = insertWeb(QStringLiteral("swf/video1/jarisflvplayer.html"), QString(), QStringLiteral("ucitel"));
    vqtest::ModalAnswerer answers;
    QString shownVideo;
    // The handler fills the dialog in and returns 1, or returns 0 when the expected field is
    // missing. What it saw is kept in a variable and compared later, because QCOMPARE leaves its
    // function with a plain return, which a handler with a result cannot do.
    answers.pushDialog([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("src"));
        if (!edit)
            return 0;
        shownVideo = edit->text();
        edit->setText(full);
        return 1;
    });
    vq::FileItem row = vq::VarnelFile::getItem(id);
    // No item is on screen here: the routine works from the row just read from the database.
    vq::WebItem::editRowProp(row, nullptr, nullptr);
    QCOMPARE(shownVideo, QString("film.flv"));
    // Choosing the video the page already names must not write the page at all. Equal bytes alone
    // would not show that, so the file time is compared too.
    if (untouched) {
        QCOMPARE(vqtest::readFileAt(pagePath), jarisPage("film.flv"));
        QCOMPARE(QFileInfo(pagePath).lastModified(), before);
    } else {
        QCOMPARE(vqtest::readFileAt(pagePath), jarisPage(stored));
        // For the video from outside this proves the copy; the one in klipy was there from the
        // start and is merely named by its relative path.
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + QString::fromUtf8(stored)));
    }
    // The property dialog has to be the only window shown; a further message would fail here with
    // its text.
    QVERIFY2(answers.shown().size() == 1, qPrintable(answers.last().text));
}

void TestWebItemPropXvfb::unwritablePageKeepsItsBytes()
{
    const QString folder = titleFolder + QStringLiteral("/swf/video2");
    const QString pagePath = folder + QStringLiteral("/jarisflvplayer.html");
    QVERIFY(writeBytes(pagePath, jarisPage("film.flv")));
    QVERIFY(writeBytes(folder + QStringLiteral("/jiny.flv"), "FLV"));
    const int id = insertWeb(QStringLiteral("swf/video2/jarisflvplayer.html"), QString(), QStringLiteral("ucitel"));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("src"));
        if (!prop || !edit)
            return 0;
        // One value that belongs into the page file and one that belongs into the row are changed
        // together, so that the failure of the first can be told apart from the second.
        edit->setText(QStringLiteral("jiny.flv"));
        prop->setWidth(333);
        return 1;
    });
    vq::FileItem row = vq::VarnelFile::getItem(id);
    {
        // The lock lasts for this block only, so the folder can be written again before the
        // checks, and also when the test is skipped. The skip covers systems where the lock has no
        // effect, for instance when the process may write regardless of the folder's rights.
        vqtest::LockedFolder lock(folder);
        if (!lock.isLocked())
            QSKIP("the folder cannot be locked here");
        vq::WebItem::editRowProp(row, nullptr, nullptr);
    }
    QVERIFY2(answers.sawText(QStringLiteral("Do souboru %1 nelze psát.").arg(QDir::toNativeSeparators(pagePath))),
             qPrintable(answers.last().text));
    QCOMPARE(answers.last().title, QString("Soubor nelze změnit"));
    // The refused write must not leave the page shortened or half written.
    QCOMPARE(vqtest::readFileAt(pagePath), jarisPage("film.flv"));
    // The row's values are applied all the same.
    QCOMPARE(column(id, QStringLiteral("width")), QString("333"));
}

void TestWebItemPropXvfb::oldFlvPageIsRefused()
{
    // The page file is never created, so the refusal can rest on the row alone and not on what the
    // page contains.
    const int id = insertWeb(QStringLiteral("swf/stare/flvplay.html"), QString(), QStringLiteral("ucitel"));
    vqtest::ModalAnswerer answers;
    vq::FileItem row = vq::VarnelFile::getItem(id);
    vq::WebItem::editRowProp(row, nullptr, nullptr);
    // A single window, the message: the property dialog must not have opened before it.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QString("Nepodporováno"));
    QCOMPARE(answers.last().text, QString("Editace vlastností starého typu flv videa\nnení povolena."));
}

void TestWebItemPropXvfb::offsetMovesImageMaps()
{
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/mapa/index.html"), "<html><body>mapa</body></html>"));
    const int id = insertWeb(QStringLiteral("swf/mapa/index.html"), QString(), QStringLiteral("ucitel"));
    QList<ImageMapRegion> regions{square(QRect(50, 40, 20, 10)), square(QRect(100, 100, 5, 5))};
    vq::openTitle->saveImageMap(id, regions);
    vq::WebItem *item = showWeb(id);
    QVERIFY(item);
    // The live item has to hold the regions before the edit, since they are to be moved along with
    // the content.
    QCOMPARE(item->imageMaps.size(), 2);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        prop->setContentShift(20, 0, false, false);
        return 1;
    });
    item->editProp();
    // An offset shows no scroll bars: the dialog switches both off with it.
    QCOMPARE(column(id, QStringLiteral("region")), QString("hsbOff|vsbOff|x=20"));
    const QList<ImageMapRegion> stored = vq::VarnelFile::readImageMap(id);
    QCOMPARE(stored.size(), 2);
    // Content pushed by 20 to the left takes the regions with it: 50,40 becomes 30,40 and 100,100
    // becomes 80,100. The vertical offset is 0, so the second coordinate stays.
    QCOMPARE(stored.at(0).cycles.first().points.first(), QPoint(30, 40));
    QCOMPARE(stored.at(1).cycles.first().points.first(), QPoint(80, 100));
    // The raw text is checked besides the parsed regions. Sorting by id keeps the order in which
    // they were saved, and without the trimming a final line end would add an empty third entry.
    const QStringList saved = readBack(QStringLiteral("select region from image_maps where image_id = %1 order by id")
                                           .arg(id)).trimmed().split(QLatin1Char('\n'));
    QCOMPARE(saved.size(), 2);
    QVERIFY2(saved.at(0).startsWith(QLatin1String("30,40;")), qPrintable(saved.join(" / ")));
    QVERIFY2(saved.at(1).startsWith(QLatin1String("80,100;")), qPrintable(saved.join(" / ")));
}

void TestWebItemPropXvfb::scrollBars()
{
    // Far larger than the item's 300 x 200, so both bars would appear unless they are switched
    // off.
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/pruhy/index.html"),
                       "<html><body><div style=\"width:3000px;height:3000px\"></div></body></html>"));
    const int id = insertWeb(QStringLiteral("swf/pruhy/index.html"), QString(), QStringLiteral("ucitel"));
    // A QPointer turns null when the item is deleted, which is how the test notices that the page
    // was built again.
    QPointer<vq::WebItem> item = showWeb(id);
    QVERIFY(item);
    int loads = 0;
    // Counts the loads that begin after the item was first shown; switching a bar off must cause
    // none.
    connect(item->page(), &QWebPage::loadStarted, this, [&]() { ++loads; });
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        // With no offset the third argument alone decides on the horizontal bar, and the row then
        // stores just hsbOff. With both flags false, as further down, the column becomes empty.
        prop->setContentShift(0, 0, true, false);
        return 1;
    });
    item->editProp();
    QCOMPARE(column(id, QStringLiteral("region")), QString("hsbOff"));
    QCOMPARE(item->page()->mainFrame()->scrollBarPolicy(Qt::Horizontal), Qt::ScrollBarAlwaysOff);
    // A queued rebuilding of the page would run here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Switching a bar off is applied to the living page: after the queued events have run, the
    // same item is still there and has not loaded again.
    QVERIFY(item);
    // The cast gives both sides the pointer type that itemById() returns, which QCOMPARE needs.
    QCOMPARE(window->itemById(id), static_cast<vq::GraphicsItemExtension *>(item.data()));
    QCOMPARE(loads, 0);

    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        prop->setContentShift(0, 0, false, false);
        return 1;
    });
    item->editProp();
    QCOMPARE(column(id, QStringLiteral("region")), QString(""));
    // The page is built again: a new item shows the row.
    VQ_WAIT_VERIFY(!item, QStringLiteral("the old item still lives"));
    // Looked for only after the old item is gone; earlier the lookup could still return the old
    // one, and its scroll bar policy would be tested.
    vq::WebItem *again = nullptr;
    // The assignment is part of the awaited condition, so the variable holds the item found in the
    // last round.
    VQ_WAIT_VERIFY((again = dynamic_cast<vq::WebItem *>(window->itemById(id))) != nullptr, QStringLiteral("no new item"));
    VQ_WAIT_VERIFY(!again->isLoading, QStringLiteral("still loading"));
    // Any policy but the forced off state will do; which one the new page uses is left open.
    QVERIFY(again->page()->mainFrame()->scrollBarPolicy(Qt::Horizontal) != Qt::ScrollBarAlwaysOff);
}

void TestWebItemPropXvfb::keepSizeBox_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("click");
    QTest::addColumn<QString>("saved");
    // The box shows the stored flag directly: ticked for 1 and not for 0. A click turns it over,
    // so 0 is saved as 1 and 1 as 0, and without a click the stored value must come back
    // unchanged.
    QTest::newRow("laid out at 1024 x 768, untouched") << 0 << false << "0";
    QTest::newRow("own size, untouched") << 1 << false << "1";
    QTest::newRow("ticked: the page keeps its size") << 0 << true << "1";
    QTest::newRow("unticked: the 1024 x 768 layout again") << 1 << true << "0";
}

// The web row's keep_aspect_ratio is the box "Neměnit velikost na
// 1024x768"; the proportions box beside the size fields stays its own.
void TestWebItemPropXvfb::keepSizeBox()
{
    QFETCH(int, stored);
    QFETCH(bool, click);
    QFETCH(QString, saved);
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/velikost/index.html"), "<html><body>text</body></html>"));
    const int id = insertWeb(QStringLiteral("swf/velikost/index.html"), QString(), QStringLiteral("ucitel"));
    // The insert has written 0, so the row's flag is set before the item is built from it.
    vqtest::execSql(QStringLiteral("update items set keep_aspect_ratio = ? where id = ?"), {stored, id});
    vq::WebItem *item = showWeb(id);
    QVERIFY(item);
    bool keepShown = false;
    bool keepTicked = false;
    bool proportionsShown = false;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *keep = dialog->findChild<QCheckBox *>(QStringLiteral("cbKeepAspectRatio"));
        auto *proportions = dialog->findChild<QCheckBox *>(QStringLiteral("cbResizeProp"));
        if (!keep || !proportions)
            return 0;
        // isVisibleTo() tells whether the box would be visible once the dialog is, so the answer
        // does not depend on the dialog being on screen already.
        keepShown = keep->isVisibleTo(dialog);
        keepTicked = keep->isChecked();
        proportionsShown = proportions->isVisibleTo(dialog);
        // The proportions box is not the row's flag.
        proportions->setChecked(!proportions->isChecked());
        // click() has no effect on a disabled box, while setChecked() would tick it all the same;
        // this way the box must also be usable.
        if (click)
            keep->click();
        return 1;
    });
    item->editProp();
    QVERIFY(keepShown);
    QCOMPARE(keepTicked, stored != 0);
    QVERIFY(proportionsShown);
    QCOMPARE(column(id, QStringLiteral("keep_aspect_ratio")), saved);
}

void TestWebItemPropXvfb::exerciseGetsItsScript()
{
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/exc7/tmpl8.html"), "<html><body>cviceni</body></html>"));
    const int id = insertWeb(QStringLiteral("swf/exc7/tmpl8.html"), QString(), QStringLiteral("ucitel"));
    vqtest::ModalAnswerer answers;   // the configurator is cancelled
    // The row was inserted with an empty script. Cancelling the configurator does not matter: the
    // support script is stored all the same, as the last check shows.
    vq::WebItem::editExerciseById(id, nullptr, 0);
    QVERIFY(!answers.shown().isEmpty());
    QCOMPARE(column(id, QStringLiteral("script")), QString("jquery.js"));
}

void TestWebItemPropXvfb::anotherUsersExercise()
{
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/exc8/tmpl2.html"), "<html><body>cviceni</body></html>"));
    // The title was opened by ucitel and this row is created by jiny, which alone has to be enough
    // for the refusal.
    const int id = insertWeb(QStringLiteral("swf/exc8/tmpl2.html"), QString(), QStringLiteral("jiny"));
    vqtest::ModalAnswerer answers;
    vq::WebItem::editExerciseById(id, nullptr, 0);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QString("Nelze měnit"));
    // Only the beginning is compared, since the rest of the message names the owner. The script
    // column staying empty shows that the routine stopped before it touched the row.
    QVERIFY2(answers.last().text.startsWith(QStringLiteral("Položka patří uživateli ")), qPrintable(answers.last().text));
    QCOMPARE(column(id, QStringLiteral("script")), QString(""));
}

// A title folder outside the cache is shown from a copy in the cache; the
// exercise of such a copy is refused before anything is opened or written.
void TestWebItemPropXvfb::mirrorCopyIsNotEdited()
{
    // A precondition: the folder has to come from the variable set in initTestCase(), or the
    // copies would be looked for in the wrong place.
    QCOMPARE(vq::MainWindow::cacheFolder(), cache.path());
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/exc9/tmpl8.html"), "<html><body>cviceni</body></html>"));
    const int id = insertWeb(QStringLiteral("swf/exc9/tmpl8.html"), QString(), QStringLiteral("ucitel"));
    // Has to be on before the item is shown, because that is when the copy is made and chosen.
    vq::prefs.setFlag(vq::PrefFlag::video2home, true);
    vqtest::ModalAnswerer answers;
    QPointer<vq::WebItem> item = showWeb(id);
    QVERIFY(item);
    QVERIFY(item->isUsingMirror());
    // The copy keeps the path it has inside the title folder, here below the cache's documents
    // folder.
    QVERIFY(QFile::exists(vq::MainWindow::docCacheFolder() + QStringLiteral("swf/exc9/tmpl8.html")));
    // Drops whatever appeared while the page was shown, so that the count below covers the
    // exercise routine alone.
    answers.clear();
    item->editExc();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QString("warning"));
    QCOMPARE(answers.last().title, QString("Nelze editovat"));
    QCOMPARE(answers.last().text, QString("Kopii nelze editovat."));
    // No configurator ran: the row did not get its support script.
    QCOMPARE(column(id, QStringLiteral("script")), QString(""));
}

// Only the cache's documents folder holds the copies: a title elsewhere in
// the cache folder is shown from a copy too.
void TestWebItemPropXvfb::mirrorOutsideCacheDocuments_data()
{
    QTest::addColumn<QString>("place");   // the title folder's place in the cache folder
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("in the cache's documents") << "Quorvel/Folvex/documents/webprop" << false;
    QTest::newRow("elsewhere in the cache") << "jinde/webprop" << true;
}

void TestWebItemPropXvfb::mirrorOutsideCacheDocuments()
{
    QFETCH(QString, place);
    QFETCH(bool, mirrored);
    const QString folder = cache.path() + QLatin1Char('/') + place;
    // A local object puts the real title folder back in its destructor. A failed QVERIFY returns
    // at once, and the tests that follow would otherwise run against the wrong folder.
    struct Restore
    {
        QString folder;
        ~Restore() { vq::titlecontext::setDocFolder(folder, 0); }
    } restore{titleFolder};
    vq::titlecontext::setDocFolder(folder, 0);
    const QString src = QStringLiteral("swf/exc10/tmpl8.html");
    QVERIFY(writeBytes(folder + QLatin1Char('/') + src, "<html><body>cviceni</body></html>"));
    const int id = insertWeb(src, QString(), QStringLiteral("ucitel"));
    vq::prefs.setFlag(vq::PrefFlag::video2home, true);
    vqtest::ModalAnswerer answers;
    // A Yes is kept ready in case showing the page brings up a question.
    answers.push(QMessageBox::Yes);
    QPointer<vq::WebItem> item = showWeb(id);
    QVERIFY(item);
    QCOMPARE(item->isUsingMirror(), mirrored);
    // True in both rows for different reasons: in the first the title's own file lies there, in
    // the second the copy was put there.
    QCOMPARE(QFile::exists(vq::MainWindow::docCacheFolder() + src), true);
}

// An exercise shown as an icon is configured where its files are: one the
// user inserted into the home copy opens its configurator, one of the
// title's own folder, which the home copy must not write, is refused.
void TestWebItemPropXvfb::linkExerciseInHomeCopy_data()
{
    QTest::addColumn<int>("mode");       // the stored home mode
    QTest::addColumn<QString>("lies");   // "title" or "home"
    QTest::addColumn<bool>("opens");
    QTest::newRow("title edited in place") << 0 << "title" << true;
    QTest::newRow("inserted into the home copy") << 1 << "home" << true;
    QTest::newRow("inserted into a home copy of another date") << -1 << "home" << true;
    QTest::newRow("the title's own exercise") << 1 << "title" << false;
}

void TestWebItemPropXvfb::linkExerciseInHomeCopy()
{
    QFETCH(int, mode);
    QFETCH(QString, lies);
    QFETCH(bool, opens);
    // Declared before the restoring object and so destroyed after it: the former home folder is
    // set again before this one is removed.
    QTemporaryDir home;
    const QString savedHome = vq::titlecontext::homeDocumentsDir();
    struct Restore
    {
        QString home, folder;
        ~Restore()
        {
            vq::titlecontext::setHomeDocumentsDir(home);
            vq::titlecontext::setDocFolder(folder, 0);
        }
    } restore{savedHome, titleFolder};
    vq::titlecontext::setHomeDocumentsDir(home.path());
    // The mode decides which folder counts as the home copy. It is set before docFolderPath() is
    // asked for the place where the exercise is to be written.
    vq::titlecontext::setDocFolder(titleFolder, mode);
    const QString src = QStringLiteral("swf/user_swf/exc0004/tmpl8.html");
    const QString base = lies == QLatin1String("home") ? vq::titlecontext::docFolderPath(true) : titleFolder + '/';
    QVERIFY(writeBytes(base + src, "<html><body>cviceni</body></html>"));
    const int id = insertWeb(src, QString(), QStringLiteral("ucitel"));
    // Built by hand with just the id and the source, so the routine has to manage without the
    // other values of the row.
    vq::FileItem row;
    row.id = id;
    row.src = src;
    vqtest::ModalAnswerer answers;   // the configurator is cancelled
    vq::LinkItem::editExercise(row, nullptr);
    // Something is shown in each case, either the configurator or the refusal; the next check
    // tells which of the two it was.
    QVERIFY(!answers.shown().isEmpty());
    QCOMPARE(answers.sawText(QStringLiteral("Kopii nelze editovat.")), !opens);
    // The configurator's run leaves the exercise its support script.
    QCOMPARE(column(id, QStringLiteral("script")), opens ? QString("jquery.js") : QString());
}

void TestWebItemPropXvfb::otherConfigurators_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");
    // The page name is the same in both Flash rows, so the movie named in the embed element has to
    // decide. Likewise the two game rows differ by the number in the file name.
    QTest::newRow("Flash template 21") << "swfplay.html"
                                       << QByteArray("<html><body><embed src=\"tmpl21.swf\" width=\"10\"></body></html>")
                                       << true;
    QTest::newRow("Flash movie of no template") << "swfplay.html"
                                                << QByteArray("<html><body><embed src=\"hra.swf\"></body></html>")
                                                << false;
    QTest::newRow("game 9") << "game9_config.xml" << QByteArray("<config/>") << true;
    QTest::newRow("another game") << "game10_config.xml" << QByteArray("<config/>") << false;
}

void TestWebItemPropXvfb::otherConfigurators()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    // insertWeb() takes the same number right after this, so the folder carries the id of its row:
    // with nextId at 120 it is swf/jine120/ for row 120. No case meets the files of another.
    const QString src = QStringLiteral("swf/jine%1/").arg(nextId) + file;
    QVERIFY(writeBytes(titleFolder + QLatin1Char('/') + src, bytes));
    const int id = insertWeb(src, QStringLiteral("jquery.js"), QStringLiteral("ucitel"));
    vqtest::ModalAnswerer answers;   // cancelled
    vq::WebItem::editExerciseById(id, nullptr, 0);
    // A file that belongs to no configurator is passed over silently, without a dialog and without
    // a message.
    QCOMPARE(answers.shown().size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(answers.last().kind, QString("dialog"));
}

void TestWebItemPropXvfb::template21KeepsItsSizeAndPageIsRebuilt()
{
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/exc21/tmpl21.html"), "<html><body>cviceni</body></html>"));
    const int id = insertWeb(QStringLiteral("swf/exc21/tmpl21.html"), QString(), QStringLiteral("ucitel"));
    QPointer<vq::WebItem> item = showWeb(id);
    QVERIFY(item);
    // Recognised by its page name, as the row was inserted with an empty script.
    QVERIFY(item->isExercisePage());
    vqtest::ModalAnswerer answers;   // cancelled
    item->editExc();
    QCOMPARE(answers.shown().size(), 1);
    // Both columns are read in one expression. The row began with an empty script and a flag of 0;
    // the routine has to fill in the script and set the flag to 1 for this template, although the
    // dialog was cancelled.
    QCOMPARE(column(id, QStringLiteral("script || '|' || keep_aspect_ratio")), QString("jquery.js|1"));
    // The page showing the row is built again once the routine is over.
    VQ_WAIT_VERIFY(!item, QStringLiteral("the old item still lives"));
}

void TestWebItemPropXvfb::imageMapEditor()
{
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/obraz/index.html"), "<html><body>obraz</body></html>"));
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/excm/tmpl8.html"), "<html><body>cviceni</body></html>"));
    vq::WebItem *item = showWeb(insertWeb(QStringLiteral("swf/obraz/index.html"), QString(), QStringLiteral("ucitel")));
    QVERIFY(item);
    {
        vqtest::ModalAnswerer answers;
        item->editImageMaps();
        // A plain page without a support script gets the editor, and nothing is shown besides it.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QString("dialog"));
    }
    {
        // A picture that cannot be had opens no editor.
        const int w = item->width;
        const int h = item->height;
        // 100,000 squared is 10,000,000,000 pixels, a size for which no picture can be made. Only
        // the live item is changed, not the row, and the old size is put back once the check is
        // done.
        item->width = 100000;
        item->height = 100000;
        vqtest::ModalAnswerer answers;
        QVERIFY(item->imageMapPicture().isNull());
        item->editImageMaps();
        QCOMPARE(answers.shown().size(), 0);
        item->width = w;
        item->height = h;
    }
    vq::WebItem *exercise = showWeb(insertWeb(QStringLiteral("swf/excm/tmpl8.html"), QStringLiteral("jquery.js"),
                                              QStringLiteral("ucitel")));
    QVERIFY(exercise);
    // This row differs from the first by its exercise page and support script, and it has the flag
    // for keeping its size at 0. The check makes sure that the refusal below is tested on the
    // layout it is meant for.
    QVERIFY(exercise->usesFixedLayout());
    vqtest::ModalAnswerer answers;
    exercise->editImageMaps();
    // The message has to come instead of the editor, not in addition to it.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QString("Nepodporováno"));
    QCOMPARE(answers.last().text,
             QString("Na položce typu Web, která používá transformaci, nejsou obrázkové mapy podporovány."));
}

int main(int argc, char **argv)
{
    // The application object exists before the test object and, being declared first, outlives it,
    // so windows held by the fixture are never without one. The exit code is the result of
    // qExec(), which is 0 when no test failed.
    QApplication app(argc, argv);
    TestWebItemPropXvfb test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webitemprop_xvfb.moc"
