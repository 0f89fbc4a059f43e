// The item factory on a real title file: rows of every kind, written by the
// title's own row inserts and read back from the file, become the objects of
// their classes on a page scene.

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "items/AlbumItem.h"
#include "items/AnimGifItem.h"
#include "items/ArcItem.h"
#include "items/AudioItem.h"
#include "items/EditableTextItem.h"
#include "items/EllipseItem.h"
#include "items/ExtAppItem.h"
#include "items/FlashItem.h"
#include "items/FreeHandPassiveItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ImageItem.h"
#include "items/ItemGroup.h"
#include "items/JumpItem.h"
#include "items/LineItem.h"
#include "items/LinkItem.h"
#include "items/MathMLItem.h"
#include "items/NoteItem.h"
#include "items/OCRItem.h"
#include "items/PathItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "items/RectItem.h"
#include "items/SVGItem.h"
#include "items/ScriptItem.h"
#include "items/SingleChoiceImageItem.h"
#include "items/SingleChoiceItem.h"
#include "items/StripsItem.h"
#include "items/SvgTextItem.h"
#include "items/TextFieldItem.h"
#include "items/TextItem.h"
#include "items/TimeLineItem.h"
#include "items/VQItem.h"
#include "items/VideoItem.h"
#include "items/VideoItem2QtAV.h"
#include "items/WebItem.h"
#include "app/VarnelSettings.h"
#include "net/DownloadGroup.h"
#include "net/NetUtils.h"
#include "items/games/Game10Item.h"
#include "items/games/Game11Item.h"
#include "items/games/Game1Item.h"
#include "items/games/Game2Item.h"
#include "items/games/Game3Item.h"
#include "items/games/Game4Item.h"
#include "items/games/Game5Item.h"
#include "items/games/Game6Item.h"
#include "items/games/Game7Item.h"
#include "items/games/Game8Item.h"
#include "items/games/GameIconItem.h"
#include "items/games/WebGameItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titledb/WindowState.h"

#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>
#include <typeinfo>

using Builder = int (vq::VarnelFile::*)(const vq::FileItem &, int, QSqlDatabase *, const QByteArray &);

namespace {

// Looks up the type_info for a bare class name and returns nullptr for a name that is not in the
// table. className() dereferences the result without a check, so each name in its candidate list
// has to be a key here. A new item class is therefore added in both places.
const std::type_info *classOf(const QString &name)
{
    // The table is static, so it is built on the first call and then reused. It may hold pointers
    // because typeid objects live until the program ends.
    static const QHash<QString, const std::type_info *> classes = {
        {"ImageItem", &typeid(vq::ImageItem)}, {"AnimGifItem", &typeid(vq::AnimGifItem)},
        {"TextItem", &typeid(vq::TextItem)}, {"FlashItem", &typeid(vq::FlashItem)},
        {"PointItem", &typeid(vq::PointItem)}, {"LineItem", &typeid(vq::LineItem)},
        {"RectItem", &typeid(vq::RectItem)}, {"EllipseItem", &typeid(vq::EllipseItem)},
        {"SVGItem", &typeid(vq::SVGItem)}, {"AudioItem", &typeid(vq::AudioItem)},
        {"VideoItem", &typeid(vq::VideoItem)}, {"VideoItem2QtAV", &typeid(vq::VideoItem2QtAV)},
        {"ExtAppItem", &typeid(vq::ExtAppItem)}, {"EditableTextItem", &typeid(vq::EditableTextItem)},
        {"NoteItem", &typeid(vq::NoteItem)}, {"JumpItem", &typeid(vq::JumpItem)},
        {"ScriptItem", &typeid(vq::ScriptItem)}, {"LinkItem", &typeid(vq::LinkItem)},
        {"AlbumItem", &typeid(vq::AlbumItem)}, {"VQItem", &typeid(vq::VQItem)},
        {"WebItem", &typeid(vq::WebItem)}, {"SvgTextItem", &typeid(vq::SvgTextItem)},
        {"MathMLItem", &typeid(vq::MathMLItem)}, {"TimeLineItem", &typeid(vq::TimeLineItem)},
        {"OCRItem", &typeid(vq::OCRItem)}, {"PolyItem", &typeid(vq::PolyItem)},
        {"PolyLineItem", &typeid(vq::PolyLineItem)}, {"PathItem", &typeid(vq::PathItem)},
        {"ArcItem", &typeid(vq::ArcItem)}, {"TextFieldItem", &typeid(vq::TextFieldItem)},
        {"SingleChoiceItem", &typeid(vq::SingleChoiceItem)},
        {"SingleChoiceImageItem", &typeid(vq::SingleChoiceImageItem)},
        {"FreeHandPassiveItem", &typeid(vq::FreeHandPassiveItem)},
        {"Game1Item", &typeid(vq::Game1Item)}, {"Game2Item", &typeid(vq::Game2Item)},
        {"Game3Item", &typeid(vq::Game3Item)}, {"Game4Item", &typeid(vq::Game4Item)},
        {"Game5Item", &typeid(vq::Game5Item)}, {"Game6Item", &typeid(vq::Game6Item)},
        {"Game7Item", &typeid(vq::Game7Item)}, {"Game8Item", &typeid(vq::Game8Item)},
        {"Game10Item", &typeid(vq::Game10Item)}, {"Game11Item", &typeid(vq::Game11Item)},
        {"WebGameItem", &typeid(vq::WebGameItem)}, {"GameIconItem", &typeid(vq::GameIconItem)},
        {"StripsItem", &typeid(vq::StripsItem)},
    };
    return classes.value(name, nullptr);
}

// Turns an object into the bare class name that the data tables compare against. typeid on the
// dereferenced item gives its exact dynamic class, so an object of a derived class is not reported
// under the name of its base, as a dynamic_cast chain would do.
QString className(const QGraphicsItem *item)
{
    // A null item has to be caught first, because typeid on a dereferenced null pointer throws
    // std::bad_typeid. The word "none" is also what the tables expect for rows that make no
    // object.
    if (!item)
        return QStringLiteral("none");
    static QHash<QString, QString> names;
    const QString mangled = QString::fromLatin1(typeid(*item).name());
    for (const char *candidate : {"ImageItem", "AnimGifItem", "TextItem", "FlashItem", "PointItem",
             "LineItem", "RectItem", "EllipseItem", "SVGItem", "AudioItem", "VideoItem",
             "VideoItem2QtAV", "ExtAppItem", "EditableTextItem", "NoteItem", "JumpItem",
             "ScriptItem", "LinkItem", "AlbumItem", "VQItem", "WebItem", "SvgTextItem",
             "MathMLItem", "TimeLineItem", "OCRItem", "PolyItem", "PolyLineItem", "PathItem",
             "ArcItem", "TextFieldItem", "SingleChoiceItem", "SingleChoiceImageItem",
             "FreeHandPassiveItem", "Game1Item", "Game2Item", "Game3Item", "Game4Item",
             "Game5Item", "Game6Item", "Game7Item", "Game8Item", "Game10Item", "Game11Item",
             "WebGameItem", "GameIconItem", "StripsItem"}) {
        if (typeid(*item) == *classOf(QLatin1String(candidate)))
            return QLatin1String(candidate);
    }
    // A class outside the candidates, such as a plain QGraphicsRectItem, comes back under the
    // compiler's own type name. The name then still shows up in a failure message and cannot equal
    // one of the expected names.
    return mangled;
}

// Brings a preference flag to a wanted state through toggle(), which flips it. The comparison
// makes the call repeatable: asking for the state the flag already has changes nothing, where a
// bare toggle would turn it the other way.
void setPrefFlag(int n, bool on)
{
    if (vq::prefs.flag(vq::PrefFlag(n)) != on)
        vq::prefs.flags.toggle(n);
}

} // namespace

// Shared fixture for the tests. One title file, one page id and one HTTP server are opened in
// initTestCase() and serve the whole run, while the scene and view are made afresh around each
// test or data row. A typical test fills a FileItem, passes it through storedRow(), hands the
// read-back row to createItem() and checks both the object and the row. Rows pile up on the page
// until clearShownPage() deletes them, so a test finds its own rows by id.
class TstItemFactory : public QObject
{
    Q_OBJECT

private:
    // The folder of the shared title. Tests that point the document folder elsewhere set it back
    // to this path before their checks, so that a failing check does not leave later tests in a
    // folder that is already gone.
    vqtest::TempTitleDir dir;
    // Owned by the fixture and also published through vq::openTitle, so cleanupTestCase() has to
    // clear that global pointer before the title is deleted.
    vq::VarnelFile *title = nullptr;
    int pageId = -1;
    // The web service and documents server of the test: what it does not
    // serve is answered "not found".
    vqtest::LoopbackHttpServer server;
    // Owned by the fixture and replaced for each test. A test that hands it to the main window
    // with setPageScene() takes it back with setPageScene(nullptr) before it ends, since cleanup()
    // deletes it.
    vq::FreeHandScene *scene = nullptr;
    QGraphicsView *view = nullptr;
    // The main window's page scene, given back to the window by the tests
    // of the shown page: an earlier test may leave the window without it.
    QPointer<vq::FreeHandScene> mainPageScene;

    // Maps the kind names of the data tables to the row inserts of VarnelFile. A kind is the
    // insert to use, not the record's type: "poly" stores both poly and polyline records, and
    // "gif" stores records of type image. A name that is not listed yields a null member pointer,
    // which storedRow() checks for.
    QHash<QString, Builder> builders() const
    {
        using F = vq::VarnelFile;
        return {
            {"image", &F::insertImageRow}, {"gif", &F::insertAnimGifRow}, {"flash", &F::insertFlashRow},
            {"point", &F::insertPointRow}, {"line", &F::insertLineRow}, {"rect", &F::insertRectRow},
            {"svg", &F::insertSvgRow}, {"ellipse", &F::insertEllipseRow}, {"audio", &F::insertAudioRow},
            {"video", &F::insertVideoRow}, {"extapp", &F::insertExtAppRow}, {"note", &F::insertNoteRow},
            {"jump", &F::insertJumpRow}, {"script", &F::insertScriptRow}, {"link", &F::insertLinkRow},
            {"album", &F::insertAlbumRow}, {"vq", &F::insertVQRow}, {"web", &F::insertWebRow},
            {"freehand", &F::insertFreeHandRow}, {"mathml", &F::insertMathMLRow},
            {"timeline", &F::insertTimeLineRow}, {"ocr", &F::insertOCRRow}, {"poly", &F::insertPolyRow},
            {"arc", &F::insertArcRow}, {"textfield", &F::insertTextFieldRow},
            {"singlechoice", &F::insertSingleChoiceRow}, {"game", &F::insertGameRow},
        };
    }

    // Runs one statement on the default database connection with its values bound by position. The
    // values must therefore be listed in the order of the question marks. A failed prepare and a
    // failed run both come back as false, so callers can wrap the call in QVERIFY.
    static bool exec(const QString &sql, const QVariantList &values)
    {
        QSqlQuery query(QSqlDatabase::database());
        if (!query.prepare(sql))
            return false;
        for (const QVariant &v : values)
            query.addBindValue(v);
        return query.exec();
    }

    // The files of a web row are looked for first: a download that finds
    // nothing on the server ends, and the row then shows what it has.
    static bool settleWebFiles(const vq::FileItem &row)
    {
        // Rows of other types have no web files to look for and count as settled at once.
        if (row.type != QLatin1String("web") && row.type != QLatin1String("game"))
            return true;
        QString path = row.src;
        vq::NetUtils *net = vq::windowstate::netUtils();
        // A result of zero or more leaves nothing to wait for. A negative one means that files are
        // being fetched, and the wait below then decides.
        if (net->downloadWebFiles(path, row.createdBy, row.id, 0, 0, false, false) >= 0)
            return true;
        // State 1 stands for a running download. It is looked up under the row's id and under id
        // 0, because a download of the same path can be registered under either, and the row is
        // settled once neither of them runs.
        return vqtest::waitUntil([&] {
            return vq::DownloadGroup::stateFor(path, row.id) != 1 && vq::DownloadGroup::stateFor(path, 0) != 1;
        });
    }

    // The row as the page loader reads it.
    static vq::FileItem readRow(int id)
    {
        // Starts from a default record and returns it unchanged when the query fails or finds no
        // row. Callers recognise success by an id above zero.
        vq::FileItem r;
        QSqlQuery q(QSqlDatabase::database());
        // The columns are read by position further down, from 0 for id to 18 for locked_by. Adding
        // or moving a column here means renumbering the q.value() calls as well.
        q.prepare(QStringLiteral(
            "select id, type, left, top, width, height, src, layer, prev_img, name, script, "
            "group_id, hidden, created_by, angle, region, home, pg_id, locked_by "
            "from items where id = ?"));
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return r;
        r.id = q.value(0).toInt();
        r.type = q.value(1).toString();
        // Numbers are taken with toInt(), which gives 0 for text that is no number. A width stored
        // as "wide", as one of the bad rows does, therefore reaches the factory as 0.
        r.left = q.value(2).toInt();
        r.top = q.value(3).toInt();
        r.width = q.value(4).toInt();
        r.height = q.value(5).toInt();
        r.src = q.value(6).toString();
        r.layer = q.value(7).toInt();
        r.prevImg = q.value(8).toString();
        r.name = q.value(9).toString();
        r.script = q.value(10).toString();
        r.groupId = q.value(11).toInt();
        // The file stores the opposite sense: hidden = 1 makes the row invisible, and 0 or NULL
        // leaves it visible. The home column needs exactly 1 to count, while locked is true for
        // any non-empty locked_by text.
        r.visible = q.value(12).toInt() != 1;
        r.createdBy = q.value(13).toString();
        r.angle = q.value(14).toInt();
        r.region = q.value(15).toString();
        r.home = q.value(16).toInt() == 1;
        r.pgId = q.value(17).toInt();
        r.locked = !q.value(18).toString().isEmpty();
        return r;
    }

    // Inserts a row through the title's insert of that kind and reads it back.
    vq::FileItem storedRow(const QString &kind, const vq::FileItem &record)
    {
        // Stays 0 for an unknown kind and for a failed insert, and both then end in the default
        // record returned below. The tests check the returned id before they use the row.
        int id = 0;
        if (kind == QLatin1String("text")) {
            // Text rows have no insert of their own among the row inserts.
            QSqlQuery q(QSqlDatabase::database());
            // The page is bound first, and visible is turned into the hidden column, so a visible
            // record writes 0. The creator is stored as an empty string, which leaves the text row
            // without an owner.
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, "
                                     "prev_img, layer, hidden, angle, created_by) "
                                     "values(?, 'text', ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"));
            for (const QVariant &v : QVariantList{pageId, record.left, record.top, record.width,
                                                  record.height, record.src, record.prevImg,
                                                  record.layer, record.visible ? 0 : 1, record.angle})
                q.addBindValue(v);
            if (q.exec())
                id = q.lastInsertId().toInt();
        } else {
            // builders() gives a null pointer for a kind it does not know. Calling through it
            // would be undefined, hence the test before the call.
            const Builder builder = builders().value(kind);
            if (builder)
                id = (title->*builder)(record, pageId, nullptr, QByteArray());
        }
        if (id <= 0)
            return vq::FileItem();
        // The row is read back instead of returning the record that was passed in, because an
        // insert can store something else than it was given. The freehand insert, for one, fills
        // in the logged-in user as the creator.
        return readRow(id);
    }

    // A web row of the shown page whose two files the documents server
    // holds until releaseHeld().
    vq::FileItem heldWebRow(const QString &folderName, bool hidden = false)
    {
        // Builds the row in two steps. The web insert stores it, then its layer and visibility are
        // set by an update, its second file is listed in web_files and the server is told to hold
        // the replies for both files. The values 30, 40, 160, 90 and 7 are the ones
        // heldWebRowWaits() expects of the placeholder.
        vq::FileItem record;
        record.src = QStringLiteral("swf/%1/index.html").arg(folderName);
        record.left = 30;
        record.top = 40;
        record.width = 160;
        record.height = 90;
        record.layer = 7;
        record.visible = !hidden;
        const vq::FileItem stored = storedRow(QStringLiteral("web"), record);
        if (stored.id <= 0)
            return stored;
        // Layer and hidden are written directly, so the row has them whatever the web insert
        // stores. The web_files table is created if it is not there yet, and "insert or replace"
        // keeps a row that already has an entry from failing on the primary key. If one of the
        // three statements fails, a default record goes back and the caller's id check reports it.
        if (!exec(QStringLiteral("update items set layer = ?, hidden = ? where id = ?"),
                  {7, hidden ? 1 : 0, stored.id})
            || !exec(QStringLiteral("create table if not exists web_files (id INTEGER PRIMARY KEY, files TEXT, "
                                    "tmpl TEXT, xml TEXT)"),
                     {})
            || !exec(QStringLiteral("insert or replace into web_files (id, files, tmpl, xml) values (?, ?, '', '')"),
                     {stored.id, QStringLiteral("held.js")}))
            return vq::FileItem();
        // The path on the server is /documents/, then the name of the title's folder, then the
        // path inside the title. For the folder name "held" it ends in /swf/held/, where
        // index.html and held.js are asked for.
        const QByteArray folder = "/documents/" + QFileInfo(dir.path()).fileName().toUtf8() + "/swf/"
            + folderName.toUtf8() + '/';
        // Both files have to be registered, since the tests wait until the server holds exactly
        // two requests before they release them.
        for (const char *file : {"index.html", "held.js"}) {
            vqtest::LoopbackHttpServer::Reply held;
            held.body = "<html><body>held</body></html>";
            held.holdAfter = 0;
            server.setReply(folder + file, held);
        }
        // Read again because the row returned by storedRow() was read before the update of layer
        // and hidden.
        return readRow(stored.id);
    }

    // The classes of the shown page's objects, for the messages.
    static QString shownClasses()
    {
        // Collects top-level objects and skips children, so the inner parts of an item do not
        // appear as objects of the page. Without a shown scene the result is an empty string.
        QStringList names;
        if (vq::FreeHandScene *shown = vq::shownpage::scene())
            for (QGraphicsItem *item : shown->items())
                if (!item->parentItem())
                    names << className(item);
        return names.join(QLatin1Char(' '));
    }

    static bool shownPageHolds(const QString &name)
    {
        // The list is split and compared name by name. A substring search would find TextItem
        // inside EditableTextItem, or VideoItem inside VideoItem2QtAV.
        return shownClasses().split(QLatin1Char(' ')).contains(name);
    }

    // The shown page keeps only the rows its test puts there.
    bool clearShownPage()
    {
        // The QPointer turns null if the window's own scene has been destroyed, and the caller's
        // QVERIFY then stops the test before a dead scene is used.
        if (!mainPageScene)
            return false;
        vq::MainWindow *window = vq::MainWindow::instance();
        // Both the window and its view get the scene back, because webRows() and dragScripts() end
        // with setPageScene(nullptr). Deleting the page's rows afterwards removes what earlier
        // tests stored, which showActPage() would otherwise load as well.
        window->setPageScene(mainPageScene);
        window->view()->setScene(mainPageScene);
        return exec(QStringLiteral("delete from items where pg_id = ?"), {pageId});
    }

private slots:
    // The order matters. The server listens before its address is written to the settings, the
    // window's scene is remembered before a test replaces it, and the document folder is set
    // before the title is opened and published in vq::openTitle. The files and preferences at the
    // end are the starting state that the tests rely on and that webRows() restores.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(server.listen());
        vq::loadPreferences();
        // Both server addresses point at the loopback server and the mirror is emptied, so a file
        // that the title lacks is asked for here and answered "not found" unless a test registers
        // a reply.
        vq::settingsStore()->setValue(QStringLiteral("wsHost"), server.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
        // The shown page is the main window's.
        QVERIFY(vq::MainWindow::instance());
        // Taken while the window still shows its own page. Once a test has called setPageScene(),
        // this pointer is the way back to it.
        mainPageScene = vq::shownpage::scene();
        vq::titlecontext::setDocFolder(dir.path(), 0);
        vq::FileDocument document;
        document.name = QStringLiteral("Factory");
        title = new vq::VarnelFile(dir.titlePath(), document);
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
        // The page that the inserts write to is the title's active page, so showActPage() later
        // shows the rows stored by the tests.
        pageId = title->activePageId();
        QVERIFY(pageId > 0);
        // The files that the tables count on being there. Others that they name, such as
        // images/a.gif, are left out, and their rows show what the factory makes of a row without
        // its file.
        dir.writePicture(QStringLiteral("images/a.png"), 8, 8);
        dir.writeFile(QStringLiteral("video/v.mp4"), "not really a video");
        dir.writeFile(QStringLiteral("swf/w/index.html"), "<html><body>x</body></html>");
        // One folder per game number. arg() replaces both places of %1, so n = 10 gives
        // swf/g10/game10_config.xml. Numbers 9 and 12 are included although they have no game
        // class of their own, so their results do not come from an absent file.
        for (int n = 1; n <= 12; ++n)
            dir.writeFile(QStringLiteral("swf/g%1/game%1_config.xml").arg(n), "<game/>");
        vq::prefs.ICPlayer = QStringLiteral("html5");
        vq::prefs.videoApp = QStringLiteral("internal");
        setPrefFlag(16, false);
        setPrefFlag(21, false);
    }

    // The global pointer is cleared first, so nothing that runs during the title's destruction can
    // reach it through vq::openTitle.
    void cleanupTestCase()
    {
        vq::openTitle = nullptr;
        delete title;
    }

    // Runs before each test and each data row. Besides a fresh scene it clears what the shared
    // title and window remember from the row before: the four event scripts, the user override and
    // the logged-in user. Without that, the "ann" of freeHandRows() would become the creator of
    // later freehand rows.
    void init()
    {
        scene = new vq::FreeHandScene;
        view = new QGraphicsView(scene);
        title->pageLoadScriptItem = nullptr;
        title->pageReloadScriptItem = nullptr;
        title->dragScriptItem = nullptr;
        title->dropScriptItem = nullptr;
        title->clearUserOverride();
        vq::MainWindow::instance()->setCurrentUserLogin(QString());
    }

    // A QGraphicsView does not own its scene, so both are deleted here. The view goes first, so it
    // never points at a deleted scene, and the scene takes the items still on it along.
    void cleanup()
    {
        delete view;
        delete scene;
    }

    // Each row names the insert, the record fields that steer the factory and the expected class,
    // along with the box the object should cover. Fields not listed here are the same for all rows
    // and are set in everyKind().
    void everyKind_data()
    {
        QTest::addColumn<QString>("kind");      // insert used
        QTest::addColumn<QString>("type");      // record type
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("prevImg");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("region");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("angle");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QRectF>("box");        // scene box at angle 0
        QTest::addColumn<bool>("plain");        // turned about its own origin

        // The same rectangle as the default in the lambda below and as the left, top, width and
        // height that everyKind() stores. A row whose object fills its record's box needs no box
        // of its own; b is there for rows that must name the box to reach a later argument.
        const QRectF b(40, 30, 120, 60);
        auto row = [&](const char *tag, const char *kind, const char *type, const char *src,
                       const char *prev, const char *script, const char *expected,
                       QRectF box = QRectF(40, 30, 120, 60), bool plain = false,
                       const char *region = "", int angle = 0, bool visible = true,
                       const char *name = "") {
            QTest::newRow(tag) << kind << type << src << prev << script << name << region << visible
                               << angle << expected << box << plain;
        };
        row("image", "image", "image", "images/a.png", "", "", "ImageItem");
        row("image turned", "image", "image", "images/a.png", "", "", "ImageItem", b, false, "", 30);
        row("animated gif", "gif", "image", "images/a.gif", "", "", "AnimGifItem");
        // The ending is matched as written: ".GIF" makes a still ImageItem while ".gif" makes an
        // AnimGifItem, although both rows are stored with type image. The next row shows that a
        // backslash in the path does not disturb the match.
        row("GIF in capitals", "image", "image", "images/a.GIF", "", "", "ImageItem");
        row("backslash gif", "gif", "image", "images\\b.gif", "", "", "AnimGifItem");
        row("text", "text", "text", "<p>x</p>", "images/a.png", "", "TextItem");
        row("flash", "flash", "flash", "swf/a.swf", "", "", "FlashItem");
        // A point ignores the stored size. Its box reaches 5 units to each side of the stored
        // place (40, 30), which gives (35, 25) with a size of 10 by 10.
        row("point", "point", "point", "", "", "", "PointItem", QRectF(35, 25, 10, 10), true);
        row("line", "line", "line", "", "", "", "LineItem");
        row("rect turned", "rect", "rect", "", "", "", "RectItem", b, false, "", 30);
        row("ellipse hidden", "ellipse", "ellipse", "", "", "", "EllipseItem", b, false, "", 0, false);
        row("svg", "svg", "svg", "images/a.svg", "", "", "SVGItem");
        row("audio", "audio", "audio", "audio/a.mp3", "", "", "AudioItem");
        row("video", "video", "video", "video/a.flv", "", "", "VideoItem");
        row("video2", "video", "video2", "video/v.mp4", "", "", "VideoItem2QtAV");
        row("extapp", "extapp", "extapp", "ext/calc", "", "", "ExtAppItem");
        // In a note, prev_img carries a marker instead of a picture. A capital N selects the
        // editable text, and the small n of the next row leaves an ordinary NoteItem, so the
        // comparison is case sensitive.
        row("note editable", "note", "note", "text", "N", "", "EditableTextItem");
        row("note small n", "note", "note", "text", "n", "", "NoteItem");
        row("jump", "jump", "jump", "3", "", "", "JumpItem");
        row("script", "script", "script", "q.gotoPage(1);", "", "", "ScriptItem");
        row("link", "link", "link", "http://example.org/", "", "", "LinkItem");
        row("album", "album", "album", "", "", "", "AlbumItem");
        row("vq", "vq", "vq", "../other/other.vq", "", "", "VQItem");
        row("web", "web", "web", "swf/w/index.html", "", "", "WebItem");
        row("mathml", "mathml", "mathml", "<math/>", "", "", "MathMLItem");
        row("timeline", "timeline", "timeline", "images/a.png", "", "", "TimeLineItem");
        row("ocr", "ocr", "ocr", "", "", "", "OCRItem");
        // The shape comes from the region in page coordinates, and the stored left and top do not
        // move it. The points 10,20 and 50,20 and 30,60 span x from 10 to 50 and y from 20 to 60,
        // hence a box at (10, 20) of 40 by 40.
        row("poly", "poly", "poly", "", "", "", "PolyItem", QRectF(10, 20, 40, 40), true,
            "10,20;50,20;30,60");
        row("poly turned", "poly", "poly", "", "", "", "PolyItem", QRectF(10, 20, 40, 40), true,
            "10,20;50,20;30,60", 30);
        row("polyline", "poly", "polyline", "", "", "", "PolyLineItem", QRectF(0, 0, 100, 10), true,
            "0,0;100,10");
        // The marker at the start of the script turns a polyline into a PathItem, whose points
        // follow it. The expected box covers 0 to 30 both ways with 4 units added on each side, so
        // it runs from -4 to 34 and is 38 wide. It starts from the origin and not from the first
        // point's x of 10.
        row("path", "poly", "polyline", "", "", "##PATH##10,0#20,10#30,30#", "PathItem",
            QRectF(-4, -4, 38, 38), true);
        // In small letters the marker is not recognised and the row stays a PolyLineItem. It has
        // no region, so the box is left null and everyKind() skips the geometry checks.
        row("path marker small", "poly", "polyline", "", "", "##path##10,0#20,10#30,30#",
            "PolyLineItem", QRectF(), true);
        // The region reads as radius 30, from 0 to 90 degrees, around the stored place (40, 30).
        // That quarter lies to the upper right, so it covers x from 40 to 70 and y from 0 to 30.
        row("arc", "arc", "arc", "", "", "", "ArcItem", QRectF(40, 0, 30, 30), true, "30;0;90");
        row("textfield", "textfield", "textfield", "", "", "", "TextFieldItem");
        // Without an answer the question is an empty box at the row's place.
        row("singlechoice", "singlechoice", "singlechoice", "", "", "", "SingleChoiceItem",
            QRectF(b.topLeft(), QSizeF(0, 0)), true);
        // The script marker selects the variant with pictures. The row is turned by 30 and marked
        // plain, so it is held to turning about its own origin and not about the centre of its
        // box.
        row("singlechoice images", "singlechoice", "singlechoice", "", "", "##IMAGES##a;b",
            "SingleChoiceImageItem", b, true, "", 30);
        // The number in the name of the configuration file selects the class. Number 9 goes to the
        // general WebGameItem, and number 12 makes no object even though its file exists.
        row("game 1", "game", "game", "swf/g1/game1_config.xml", "", "", "Game1Item");
        row("game 2", "game", "game", "swf/g2/game2_config.xml", "", "", "Game2Item");
        row("game 3", "game", "game", "swf/g3/game3_config.xml", "", "", "Game3Item");
        row("game 4", "game", "game", "swf/g4/game4_config.xml", "", "", "Game4Item");
        row("game 5", "game", "game", "swf/g5/game5_config.xml", "", "", "Game5Item");
        row("game 6", "game", "game", "swf/g6/game6_config.xml", "", "", "Game6Item");
        row("game 7", "game", "game", "swf/g7/game7_config.xml", "", "", "Game7Item");
        row("game 8", "game", "game", "swf/g8/game8_config.xml", "", "", "Game8Item");
        row("game 9", "game", "game", "swf/g9/game9_config.xml", "", "", "WebGameItem");
        row("game 10", "game", "game", "swf/g10/game10_config.xml", "", "", "Game10Item");
        row("game 11", "game", "game", "swf/g11/game11_config.xml", "", "", "Game11Item");
        row("game 12", "game", "game", "swf/g12/game12_config.xml", "", "", "none");
        // The marker Y in prev_img turns game 1 into an icon, but game 2 in the next row stays a
        // full game with the same marker.
        row("game 1 as icon", "game", "game", "swf/g1/game1_config.xml", "Y", "", "GameIconItem");
        row("game 2 with Y", "game", "game", "swf/g2/game2_config.xml", "Y", "", "Game2Item");
    }
    void everyKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, prevImg);
        QFETCH(QString, script);
        QFETCH(QString, name);
        QFETCH(QString, region);
        QFETCH(bool, visible);
        QFETCH(int, angle);
        QFETCH(QString, expected);
        QFETCH(QRectF, box);
        QFETCH(bool, plain);

        // The fixed values 40, 30, 120 and 60 match the default box of the data table, and layer 9
        // is checked later as the z value. Changing one of them means changing the expected boxes
        // too.
        vq::FileItem record;
        record.type = type;
        record.src = src;
        record.prevImg = prevImg;
        record.script = script;
        record.name = name;
        record.region = region;
        record.visible = visible;
        record.angle = angle;
        record.left = 40;
        record.top = 30;
        record.width = 120;
        record.height = 60;
        record.layer = 9;
        vq::FileItem row = storedRow(kind, record);
        QVERIFY2(row.id > 0, "the insert wrote no row");
        QCOMPARE(row.type, type);
        // The game insert has no prev_img column: the icon marker is set apart.
        if (kind == QLatin1String("game") && !prevImg.isEmpty()) {
            QVERIFY(exec(QStringLiteral("update items set prev_img = ? where id = ?"), {prevImg, row.id}));
            row = readRow(row.id);
        }

        // Counted before the call so that a row which makes no object can also be shown to leave
        // nothing behind on the scene.
        const int before = scene->items().size();
        QGraphicsItem *item = title->createItem(scene, row);
        QCOMPARE(className(item), expected);
        if (!item) {
            QCOMPARE(scene->items().size(), before);
            return;
        }
        QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(scene));
        QCOMPARE(item->isVisible(), visible);
        // Stored angles run opposite to Qt's rotation: a row turned by 30 has a rotation of -30.
        QCOMPARE(item->rotation(), double(-angle));
        // A picture item takes its size from its picture when it is first
        // post-processed; without a picture it stays an empty box.
        // An animated picture plays its movie at the row's size.
        if (auto *icon = dynamic_cast<vq::GameIconItem *>(item)) {
            // A game icon shows its owner picture at the row's size at once.
            QCOMPARE(icon->size(), QSizeF(row.width, row.height));
            QCOMPARE(icon->currentDisplayState(), 0);
        } else if (dynamic_cast<vq::AnimGifItem *>(item)) {
            QCOMPARE(static_cast<vq::AnimGifItem *>(item)->size(), QSizeF(row.width, row.height));
        } else if (auto *picture = dynamic_cast<vq::GraphicsFileProxyImageItem *>(item)) {
            // The size is still 0 by 0 just after creation. The wait then lasts until the display
            // state leaves -1, or ends at once when the picture file is not there. Any state other
            // than 0 means that no picture was laid out, and the expected box shrinks to an empty
            // one at the same corner.
            QCOMPARE(picture->size(), QSizeF(0, 0));
            VQ_WAIT_VERIFY(picture->currentDisplayState() != -1 || !QFileInfo::exists(dir.filePath(src)), QString());
            if (picture->currentDisplayState() != 0)
                box = QRectF(box.topLeft(), QSizeF(0, 0));
        } else if (auto *text = dynamic_cast<vq::TextItem *>(item)) {
            // A text is laid out at the row's width and is as high as it is.
            QCOMPARE(text->boundingRect().width(), double(row.width));
            QVERIFY(text->boundingRect().height() > 0);
            box = QRectF(box.topLeft(), QSizeF(row.width, text->boundingRect().height()));
        } else if (auto *note = dynamic_cast<vq::EditableTextItem *>(item)) {
            // A typed note is as large as its text: it does not wrap.
            QCOMPARE(note->toPlainText(), src);
            QCOMPARE(note->textWidth(), -1.0);
            box = QRectF(box.topLeft(), note->boundingRect().size());
        }
        const vq::GraphicsFileItem *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(item);
        QVERIFY(fileItem);
        QCOMPARE(fileItem->id, row.id);
        QCOMPARE(item->zValue(), 9.0);
        // Checked apart from the box because it also holds at angle 0, where a wrong origin would
        // not show in the object's place.
        if (plain)
            QCOMPARE(item->transformOriginPoint(), QPointF(0, 0));
        // This has to come before the null check below. QRectF::isNull() looks at the size alone,
        // so the question's empty box at (40, 30) counts as null and its place would go unchecked.
        if (dynamic_cast<vq::SingleChoiceItem *>(item)) {
            QCOMPARE(item->scenePos(), box.topLeft());
            QCOMPARE(item->boundingRect().size(), box.size());
        }
        if (box.isNull())
            return;
        // An unturned object can be compared by its whole scene box. Once turned, its bounding box
        // in the scene is larger than the row's box, so a single fixed point is compared instead:
        // the centre, which is (100, 60) for the default box, or the item's own origin.
        if (angle == 0) {
            QCOMPARE(item->sceneBoundingRect(), box);
        } else {
            // Turned about the centre of the box, or about the item's origin.
            const QPointF centre = item->mapToScene(item->boundingRect().center());
            if (!plain) {
                QCOMPARE(centre, box.center());
            } else {
                QCOMPARE(item->mapToScene(QPointF(0, 0)), item->pos());
            }
        }
    }

    // Rows the factory cannot show, or shows with nothing behind them.
    void badRows_data()
    {
        // Each row starts as a sound image row and is then changed by raw SQL. The values fill the
        // question marks in order, and badRows() appends the row's id for the closing "where id =
        // ?".
        QTest::addColumn<QString>("sql");       // applied to a stored image row
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expected");
        // Type names are matched in small letters: "Image" makes no object, just like an unknown
        // or an empty type.
        QTest::newRow("type in capitals") << "update items set type = ? where id = ?"
                                          << QVariantList{"Image"} << "none";
        QTest::newRow("unknown type") << "update items set type = ? where id = ?"
                                      << QVariantList{"hologram"} << "none";
        QTest::newRow("empty type") << "update items set type = ? where id = ?"
                                    << QVariantList{""} << "none";
        QTest::newRow("missing picture") << "update items set src = ? where id = ?"
                                         << QVariantList{"images/gone.png"} << "ImageItem";
        QTest::newRow("negative size") << "update items set width = ?, height = ? where id = ?"
                                       << QVariantList{-50, -1} << "ImageItem";
        // Place, size and angle at the limits of int. The row still has to give an ImageItem and
        // has to get through the painting at the end of badRows().
        QTest::newRow("huge geometry")
            << "update items set left = ?, top = ?, width = ?, height = ?, angle = ? where id = ?"
            << QVariantList{INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN} << "ImageItem";
        QTest::newRow("size as text") << "update items set width = ?, height = ? where id = ?"
                                      << QVariantList{"wide", "1e999"} << "ImageItem";
        // A region with letters, empty parts and a number too large for a double still gives a
        // PolyItem. The arc below does the same with "nan" and "inf" in its region.
        QTest::newRow("poly garbage") << "update items set type = ?, region = ? where id = ?"
                                      << QVariantList{"poly", "x,y;;1e999,1;,"} << "PolyItem";
        QTest::newRow("arc garbage") << "update items set type = ?, region = ? where id = ?"
                                     << QVariantList{"arc", "1e308;nan;inf"} << "ArcItem";
        // The path climbs out of the title folder, yet the expected class is still WebItem. The
        // row keeps its kind and just has no page behind it.
        QTest::newRow("web outside") << "update items set type = ?, src = ? where id = ?"
                                     << QVariantList{"web", "../../../etc/passwd"} << "WebItem";
        QTest::newRow("web missing") << "update items set type = ?, src = ? where id = ?"
                                     << QVariantList{"web", "swf/none/index.html"} << "WebItem";
        QTest::newRow("game missing") << "update items set type = ?, src = ? where id = ?"
                                      << QVariantList{"game", "swf/none/game3_config.xml"} << "Game3Item";
        QTest::newRow("video2 outside") << "update items set type = ?, src = ? where id = ?"
                                        << QVariantList{"video2", "../../x.mp4"} << "VideoItem2QtAV";
    }
    void badRows()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, expected);
        vq::FileItem record;
        record.type = QStringLiteral("image");
        record.src = QStringLiteral("images/a.png");
        record.width = 10;
        record.height = 10;
        const vq::FileItem stored = storedRow(QStringLiteral("image"), record);
        QVERIFY(stored.id > 0);
        // The id goes last because it belongs to the final question mark of the statement.
        values << stored.id;
        QVERIFY(exec(sql, values));
        vq::FileItem row = readRow(stored.id);
        // While a download is still running, the factory returns the checker placeholder. Waiting
        // here makes the result depend on the row alone and not on how fast the server answers.
        QVERIFY(settleWebFiles(row));
        // A game whose file is missing says so in a message box.
        vqtest::ModalAnswerer answers;
        QGraphicsItem *item = title->createItem(scene, row);
        QCOMPARE(className(item), expected);
        // The scene is new for each data row, so its item count is exactly one for a made object
        // and zero for none. A half-made object left on the scene would show up here.
        QCOMPARE(scene->items().size(), item ? 1 : 0);
        if (expected == QLatin1String("Game3Item"))
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        // Painting the page with whatever came of the row must hold too.
        QImage page(200, 100, QImage::Format_ARGB32_Premultiplied);
        // Rendering makes the objects paint themselves, which creating them alone does not do. Bad
        // sizes and regions have to pass through the paint code too.
        page.fill(Qt::white);
        QPainter painter(&page);
        scene->render(&painter);
    }

    // With the setting on, a text row that has a preview picture is shown as an ImageItem, while a
    // row without one stays a TextItem. Turning it off again is both the third case and the
    // clean-up, because the title is shared with the tests that follow.
    void textAsPicture()
    {
        vq::FileItem record;
        record.src = QStringLiteral("<p>x</p>");
        record.prevImg = QStringLiteral("images/a.png");
        vq::FileItem withPicture = storedRow(QStringLiteral("text"), record);
        record.prevImg.clear();
        vq::FileItem withoutPicture = storedRow(QStringLiteral("text"), record);
        title->setTxt2img(true);
        // createItem() may rewrite the row it is given, as the web rows show. Each call therefore
        // gets a copy, and withPicture can be used a second time.
        vq::FileItem copy = withPicture;
        QCOMPARE(className(title->createItem(scene, copy)), QStringLiteral("ImageItem"));
        copy = withoutPicture;
        QCOMPARE(className(title->createItem(scene, copy)), QStringLiteral("TextItem"));
        title->setTxt2img(false);
        copy = withPicture;
        QCOMPARE(className(title->createItem(scene, copy)), QStringLiteral("TextItem"));
    }

    void eventScripts()
    {
        vq::FileItem record;
        record.src = QStringLiteral("q.x();");
        // Keeps the objects in the order of the names, so the checks below can tell which of two
        // scripts with the same name was registered.
        QList<vq::ScriptItem *> made;
        for (const char *name : {"onPageLoad", "onPageLoad", "onDrop", "other", "onPageReload"}) {
            record.name = QLatin1String(name);
            vq::FileItem row = storedRow(QStringLiteral("script"), record);
            made << dynamic_cast<vq::ScriptItem *>(title->createItem(scene, row));
            QVERIFY(made.last());
        }
        // Of two "onPageLoad" scripts the first one stays registered, which is index 0 and not 1.
        // The script named "other" is still made, but it fills none of the members.
        QCOMPARE(title->pageLoadScriptItem.data(), made.at(0));
        QCOMPARE(title->dropScriptItem.data(), made.at(2));
        QCOMPARE(title->pageReloadScriptItem.data(), made.at(4));
        QVERIFY(title->dragScriptItem.isNull());
        // The scene owns them: clearing it leaves no dangling member.
        scene->clear();
        QVERIFY(title->pageLoadScriptItem.isNull());
    }

    void freeHandRows()
    {
        // The freehand insert records the logged-in user as the creator, so the login has to be
        // set before the row is stored. The record itself names nobody, and the stored row still
        // reads "ann".
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ann"));
        vq::FileItem record;
        record.src = QStringLiteral("images/user_images/fh.png");
        record.width = 50;
        record.height = 40;
        record.visible = true;    // a default record is hidden
        // Written by ann: her own drawing goes into her layer, no object.
        vq::FileItem own = storedRow(QStringLiteral("freehand"), record);
        QCOMPARE(own.createdBy, QStringLiteral("ann"));
        QVERIFY(!title->createItem(scene, own));
        QVERIFY(scene->items().isEmpty());
        // Out parameters of pageDrawingInfo(). Its return value says whether the user's layer
        // holds a drawing for the page, and here that alone is checked.
        int storedId = 0;
        bool visible = true;
        bool unsaved = true;
        QVERIFY(scene->pageDrawingInfo(QStringLiteral("ann"), pageId, storedId, visible, unsaved));

        // No owner: also a layer of its own.
        vq::FileItem ownerless = own;
        ownerless.createdBy.clear();
        QVERIFY(!title->createItem(scene, ownerless));
        // The ownerless drawing is listed under an empty user name and comes before "ann".
        QCOMPARE(scene->freeHandLayerUsers(), QStringList({QString(), QStringLiteral("ann")}));

        // Another user's drawing without a layer page: a picture.
        vq::FileItem bob = own;
        bob.createdBy = QStringLiteral("bob");
        QCOMPARE(className(title->createItem(scene, bob)), QStringLiteral("FreeHandPassiveItem"));

        // Bob's layer holds this page with another visibility: back to the layer.
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("bob"));
        // With bob logged in, his drawing goes into his layer and makes no object. This copy is
        // hidden, so the layer now remembers the page with the row's id and as not visible.
        vq::FileItem layered = bob;
        layered.visible = false;
        QVERIFY(!title->createItem(scene, layered));
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ann"));
        // Each variable is set to the opposite of what is expected, so the checks below pass only
        // if the call really filled them in.
        storedId = 0;
        visible = true;
        unsaved = true;
        QVERIFY(scene->pageDrawingInfo(QStringLiteral("bob"), pageId, storedId, visible, unsaved));
        QCOMPARE(storedId, bob.id);
        QVERIFY(!visible);
        QVERIFY(!unsaved);
        // This row has the same id as the layer's page but is visible while the layer holds it as
        // hidden. That difference sends it back to the layer, so no object is made.
        vq::FileItem differs = bob;
        QVERIFY(!title->createItem(scene, differs));

        // Same id and visibility: the layer lets go of the page, the row is a
        // picture. (The row loaded again above left the layer as it was.)
        vq::FileItem same = layered;
        QCOMPARE(className(title->createItem(scene, same)), QStringLiteral("FreeHandPassiveItem"));
        // Making the picture removed the page from bob's layer. Otherwise the same drawing would
        // be held in two places at once.
        QVERIFY(!scene->pageDrawingInfo(QStringLiteral("bob"), pageId, storedId, visible, unsaved));
    }

    void groups()
    {
        // The group is written straight into the file. Its layer of 7 is expected later as the z
        // value of the group object.
        QVERIFY(exec(QStringLiteral("insert into item_groups(id, name, layer, hidden) values(5, 'g', 7, 0)"), {}));
        vq::FileItem record;
        record.width = 20;
        record.height = 10;
        record.left = 100;
        record.top = 50;
        const vq::FileItem first = storedRow(QStringLiteral("rect"), record);
        record.left = 300;
        const vq::FileItem second = storedRow(QStringLiteral("rect"), record);
        // Group and angle are set afterwards by an update, so rows made before it do not carry
        // them and both have to be read again.
        QVERIFY(exec(QStringLiteral("update items set group_id = 5, angle = 30 where id in (?, ?)"),
                     {first.id, second.id}));
        const vq::FileItem row1 = readRow(first.id);
        const vq::FileItem row2 = readRow(second.id);

        QGraphicsItem *a = title->createSceneItem(scene, row1);
        QVERIFY(a);
        vq::ItemGroup *group = scene->getGroupById(5);
        QVERIFY(group);
        QCOMPARE(a->group(), static_cast<QGraphicsItemGroup *>(group));
        QCOMPARE(group->zValue(), 7.0);
        // Grouping keeps the item where it was drawn.
        QCOMPARE(a->mapToScene(a->boundingRect().center()), QPointF(110, 55));
        QCOMPARE(a->transformOriginPoint(), QPointF(0, 0));

        QGraphicsItem *b = title->createSceneItem(scene, row2);
        QCOMPARE(b->group(), static_cast<QGraphicsItemGroup *>(group));
        // The second row has to join the existing group object. Counting the groups on the scene
        // shows that no second one was made for the same id.
        int groupObjects = 0;
        for (QGraphicsItem *item : scene->items())
            groupObjects += dynamic_cast<vq::ItemGroup *>(item) ? 1 : 0;
        QCOMPARE(groupObjects, 1);

        // Group 0 stays ungrouped; the record handed in is not changed.
        vq::FileItem loose = readRow(storedRow(QStringLiteral("rect"), record).id);
        loose.groupId = 0;
        QGraphicsItem *c = title->createSceneItem(scene, loose);
        QVERIFY(c && !c->group());
    }

    // Each row describes a small title folder, the player preferences and what the web row should
    // turn into. Type and src are listed because createItem() can rewrite the row it is given, for
    // example into a link or a video.
    void webRows_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QStringList>("files");         // "path=content", or "path->target" for a link
        QTest::addColumn<QStringList>("outside");       // "path=content" in a folder beside the title
        QTest::addColumn<QString>("exercisePlayer");
        QTest::addColumn<QString>("videoPlayer");
        QTest::addColumn<bool>("animExternal");         // flags 21 and 16
        QTest::addColumn<bool>("mainScene");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("newType");
        QTest::addColumn<QString>("newSrc");            // "@" stands for the server address
        // Page texts shared by several rows. The first embeds the template tmpl2.swf, and the
        // second names film.flv as the source inside its flashvars.
        const QString swf = QStringLiteral("swf/e/swfplay.html=<embed src=\"tmpl2.swf\">");
        const QString jaris = QStringLiteral(
            "swf/v/JarisFLVPlayer.html=<param name=\"flashvars\" value=\"source=film.flv&type=video\"/>");
        // The template named in the page decides the new source: tmpl2.swf leads to
        // swf/e/tmpl2.html beside it. The next two rows keep swfplay.html, one because there is no
        // player archive for tmpl3 and one because "tmpl2.swf?x=1" is not a whole template name.
        QTest::newRow("html5 exercise") << "swf/e/swfplay.html" << QStringList{swf} << QStringList{} << "html5"
                                        << "internal" << false << true << "WebItem" << "web"
                                        << "swf/e/tmpl2.html";
        QTest::newRow("html5 exercise without player")
            << "swf/e/swfplay.html" << QStringList{"swf/e/swfplay.html=<embed src=\"tmpl3.swf\">"}
            << QStringList{} << "html5"
            << "internal" << false << true << "WebItem" << "web" << "swf/e/swfplay.html";
        QTest::newRow("template name not whole")
            << "swf/e/swfplay.html" << QStringList{"swf/e/swfplay.html=<embed src=\"tmpl2.swf?x=1\">"} << QStringList{}
            << "html5" << "internal" << false << true << "WebItem" << "web" << "swf/e/swfplay.html";
        QTest::newRow("animation outside") << "swf/e/swfplay.html" << QStringList{swf} << QStringList{} << "flash"
                                           << "internal" << true << true << "LinkItem" << "link"
                                           << "file://";
        // The clock_config.xml beside the page marks an exercise that is opened from the title
        // server, so the link gets the server's address instead of a local path.
        QTest::newRow("server exercise") << "swf/e/swfplay.html"
                                         << QStringList{swf, "swf/e/clock_config.xml=<c/>"} << QStringList{} << "flash"
                                         << "internal" << false << true << "LinkItem" << "link"
                                         << "@swf/e/swfplay.html";
        // The quiz sample decides where the quiz runs. Mode 5 turns it into a link to the server,
        // even with the attribute name in capitals, while mode 1 in the next row leaves it as a
        // local WebItem.
        QTest::newRow("server quiz") << "swf/q/tmpl11.html"
                                     << QStringList{"swf/q/tmpl11.html=<html/>",
                                                    "swf/q/tmpl11_sample.xml=<quiz MODE=\"5\"/>"} << QStringList{}
                                     << "html5" << "internal" << false << true << "LinkItem" << "link"
                                     << "@swf/q/tmpl11.html";
        QTest::newRow("local quiz") << "swf/q/tmpl11.html"
                                    << QStringList{"swf/q/tmpl11.html=<html/>",
                                                   "swf/q/tmpl11_sample.xml=<quiz mode=\"1\"/>"} << QStringList{}
                                    << "html5" << "internal" << false << true << "WebItem" << "web"
                                    << "swf/q/tmpl11.html";
        QTest::newRow("jaris external") << "swf/v/JarisFLVPlayer.html" << QStringList{jaris} << QStringList{} << "html5"
                                        << "external" << false << true << "LinkItem" << "link"
                                        << "@swf/v/film.flv";
        // The internal player takes film.flv from the title folder when the file is there. The
        // next row has no such file, and its source becomes the address on the title server.
        QTest::newRow("jaris internal, local video")
            << "swf/v/JarisFLVPlayer.html" << QStringList{jaris, "swf/v/film.flv=flv"} << QStringList{} << "html5"
            << "internal" << false << true << "VideoItem2QtAV" << "video2" << "swf/v/film.flv";
        QTest::newRow("jaris internal, server video")
            << "swf/v/JarisFLVPlayer.html" << QStringList{jaris} << QStringList{} << "html5" << "internal" << false
            << true << "VideoItem2QtAV" << "video2" << "@swf/v/film.flv";
        QTest::newRow("jaris flash") << "swf/v/JarisFLVPlayer.html" << QStringList{jaris} << QStringList{} << "html5"
                                     << "flash" << false << true << "WebItem" << "web"
                                     << "swf/v/JarisFLVPlayer.html";
        // A file named SVGTEXT beside the page turns the web row into an SvgTextItem. This row and
        // the next differ in whether the scene is the main window's, which webRows() checks
        // through the fixed member.
        QTest::newRow("svg text main") << "swf/s/page.html"
                                       << QStringList{"swf/s/page.html=<html/>", "swf/s/SVGTEXT=<svg/>"}
                                       << QStringList{}
                                       << "html5" << "internal" << false << true << "SvgTextItem"
                                       << "web" << "swf/s/page.html";
        QTest::newRow("svg text preview") << "swf/s/page.html"
                                          << QStringList{"swf/s/page.html=<html/>", "swf/s/SVGTEXT=<svg/>"}
                                          << QStringList{}
                                          << "html5" << "internal" << false << false << "SvgTextItem"
                                          << "web" << "swf/s/page.html";
        QTest::newRow("external player") << "swf/w/index.html" << QStringList{} << QStringList{} << "ext" << "internal"
                                         << false << true << "LinkItem" << "link" << "file://";
        // A page above the title folder still makes a link, but its source is empty, so the
        // external player gets no path that leads out of the title.
        QTest::newRow("external player outside") << "../x/index.html" << QStringList{} << QStringList{} << "ext"
                                                 << "internal" << false << true << "LinkItem"
                                                 << "link" << "";
        // Nothing outside the title is read: a page, a definition or a
        // marker file there, or a link that leads there.
        QTest::newRow("svg text linked out")
            << "swf/s/page.html" << QStringList{"swf/s/page.html=<html/>", "swf/s/SVGTEXT->%OUT%/SVGTEXT"}
            << QStringList{"SVGTEXT=<svg/>"} << "html5" << "internal" << false << true << "WebItem" << "web"
            << "swf/s/page.html";
        QTest::newRow("svg text page outside")
            << "%OUT%/page.html" << QStringList{} << QStringList{"page.html=<html/>", "SVGTEXT=<svg/>"}
            << "html5" << "internal" << false << true << "WebItem" << "web" << "%OUT%/page.html";
        // The same page and player as in "server exercise", but the marker is a symbolic link to a
        // file outside. It is not counted, and the row stays a WebItem on its own page.
        QTest::newRow("server marker linked out")
            << "swf/e/swfplay.html" << QStringList{swf, "swf/e/clock_config.xml->%OUT%/clock_config.xml"}
            << QStringList{"clock_config.xml=<c/>"} << "flash" << "internal" << false << true << "WebItem"
            << "web" << "swf/e/swfplay.html";
        QTest::newRow("server quiz sample linked out")
            << "swf/q/tmpl11.html"
            << QStringList{"swf/q/tmpl11.html=<html/>", "swf/q/tmpl11_sample.xml->%OUT%/sample.xml"}
            << QStringList{"sample.xml=<quiz MODE=\"5\"/>"} << "html5" << "internal" << false << true
            << "WebItem" << "web" << "swf/q/tmpl11.html";
        QTest::newRow("server exercise outside")
            << "%OUT%/swfplay.html" << QStringList{}
            << QStringList{"swfplay.html=<embed src=\"tmpl2.swf\">", "clock_config.xml=<c/>"} << "flash"
            << "internal" << false << true << "WebItem" << "web" << "%OUT%/swfplay.html";
    }

    void webRows()
    {
        QFETCH(QString, src);
        QFETCH(QStringList, files);
        QFETCH(QStringList, outside);
        QFETCH(QString, exercisePlayer);
        QFETCH(QString, videoPlayer);
        QFETCH(bool, animExternal);
        QFETCH(bool, mainScene);
        QFETCH(QString, expected);
        QFETCH(QString, newType);
        QFETCH(QString, newSrc);

        // A title folder and an outside folder of the row's own, so files left by one row cannot
        // steer the next. The rows are still stored in the shared title file, and only the
        // document folder is moved for the time of the test.
        vqtest::TempTitleDir webDir(QStringLiteral("webtitle"));
        vq::titlecontext::setDocFolder(webDir.path(), 0);
        QTemporaryDir outsideDir;
        QVERIFY(outsideDir.isValid());
        for (const QString &file : outside) {
            const int eq = file.indexOf(QLatin1Char('='));
            QVERIFY(!vqtest::writeFileAt(outsideDir.filePath(file.left(eq)), file.mid(eq + 1).toUtf8()).isEmpty());
        }
        // Remembered before createItem() runs, so the last check can show that nothing was added
        // to the outside folder.
        const QStringList outsideBefore = QDir(outsideDir.path()).entryList(QDir::Files);
        // "%OUT%" in a row's source is the outside folder seen from the title folder.
        const QString outsideSeen = QDir(webDir.path()).relativeFilePath(outsideDir.path());
        // Guards the table itself. If the outside folder were not above the title folder in the
        // relative path, the "outside" rows would no longer test what their names say.
        QVERIFY(outsideSeen.startsWith(QLatin1String("../")));
        src.replace(QStringLiteral("%OUT%"), outsideSeen);
        newSrc.replace(QStringLiteral("%OUT%"), outsideSeen);
        for (const QString &file : files) {
            const int eq = file.indexOf(QLatin1Char('='));
            const int arrow = file.indexOf(QLatin1String("->"));
            // The entry is a link when its arrow stands before any equals sign. An arrow that
            // occurs later belongs to the content of an ordinary file:
            // "swf/s/SVGTEXT->%OUT%/SVGTEXT" has no equals sign at all and is a link.
            if (arrow > 0 && (eq < 0 || arrow < eq)) {
                const QString link = webDir.filePath(file.left(arrow));
                // QFile::link() does not create folders, so the folder of the link is made first.
                // The target uses the absolute path of the outside folder, which resolves from
                // wherever the link lies.
                QVERIFY(QDir().mkpath(QFileInfo(link).path()));
                QString target = file.mid(arrow + 2);
                QVERIFY(QFile::link(target.replace(QStringLiteral("%OUT%"), outsideDir.path()), link));
                continue;
            }
            webDir.writeFile(file.left(eq), file.mid(eq + 1).toUtf8());
        }
        vq::prefs.ICPlayer = exercisePlayer;
        vq::prefs.videoApp = videoPlayer;
        setPrefFlag(16, animExternal);
        setPrefFlag(21, animExternal);
        setPrefFlag(34, false);
        if (mainScene)
            vq::MainWindow::instance()->setPageScene(scene);

        // A box 160 wide and 90 high starting at x = 100. The link checks below rest on these
        // numbers.
        vq::FileItem record;
        record.src = src;
        record.left = 100;
        record.width = 160;
        record.height = 90;
        vq::FileItem row = storedRow(QStringLiteral("web"), record);
        // The download is settled before the factory runs, since a row whose files are still being
        // fetched would give the placeholder class instead.
        QVERIFY(settleWebFiles(row));
        vqtest::ModalAnswerer answers;
        // Prepares the answer to a possible notice: the OK button, with its box ticked. The ticked
        // box is what later shows up as the suppress preference.
        answers.push(QMessageBox::Ok, true);
        QGraphicsItem *item = title->createItem(scene, row);

        // Window, folder and preferences go back before the first comparison. QCOMPARE returns
        // from the test on failure, and later tests would otherwise run with this row's settings
        // and with a scene that has been deleted.
        vq::MainWindow::instance()->setPageScene(nullptr);
        vq::titlecontext::setDocFolder(dir.path(), 0);
        vq::prefs.ICPlayer = QStringLiteral("html5");
        vq::prefs.videoApp = QStringLiteral("internal");
        setPrefFlag(16, false);
        setPrefFlag(21, false);

        QCOMPARE(className(item), expected);
        const vq::GraphicsFileItem *object = dynamic_cast<const vq::GraphicsFileItem *>(item);
        QCOMPARE(object->FileItem::type, newType);
        // createItem() changes the caller's row as well as the object, so both are compared.
        QCOMPARE(row.type, newType);
        // The address of a title file on the server is the documents address, the name of the
        // title's folder and the path inside it. The local name hides the fixture's HTTP server
        // within this function.
        const QString server = vq::VarnelFile::titleServerDocumentsUrl()
            + QFileInfo(webDir.path()).fileName() + QLatin1Char('/');
        if (newSrc.startsWith(QLatin1Char('@')))
            QCOMPARE(row.src, server + newSrc.mid(1));
        else if (newSrc == QLatin1String("file://"))
            QCOMPARE(row.src, QStringLiteral("file://") + webDir.filePath(src));
        else
            QCOMPARE(row.src, newSrc);
        QCOMPARE(object->src, row.src);
        // The link is a square of the row's height, 90, centred where the box of 160 stood: 100 +
        // (160 - 90) / 2 = 135.
        if (newType == QLatin1String("link")) {
            // A square box of the row's height, where the row's box was centred.
            QCOMPARE(object->width, 90);
            QCOMPARE(object->left, 135);
            QVERIFY(object->locked);
            QCOMPARE(object->prevImg, QStringLiteral(":/general/resources/images/play_big.png"));
        }
        // The item is 0 on the main window's scene and 1 on any other, such as a preview.
        if (expected == QLatin1String("SvgTextItem"))
            QCOMPARE(static_cast<vq::SvgTextItem *>(item)->fixed, mainScene ? 0 : 1);
        if (QTest::currentDataTag() == QLatin1String("html5 exercise")) {
            // The program's player of the template is unpacked beside the
            // page, without a word to the user.
            QVERIFY(answers.shown().isEmpty());
            QVERIFY(QFileInfo::exists(webDir.filePath(QStringLiteral("swf/e/tmpl2.html"))));
            QCOMPARE(row.script, QStringLiteral("jquery.js"));
        } else if (QTest::currentDataTag() == QLatin1String("html5 exercise without player")) {
            // The program has no player archive for the template: the user is
            // told once, and the ticked box keeps the notice away next time.
            // The row stays on its Flash player page.
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().kind, QStringLiteral("critical"));
            QCOMPARE(answers.last().text,
                     QStringLiteral("Archiv \"%1\" se nepodařilo otevřít.")
                         .arg(QDir::toNativeSeparators(webDir.filePath(QStringLiteral("swf/e/tmpl3.zip")))));
            QVERIFY(vq::prefs.flag(vq::PrefFlag::suppressWarningTmplUnpack));
            QVERIFY(row.script.isEmpty());
        } else {
            QVERIFY(answers.shown().isEmpty());
        }
        // Nothing of this was written to the row.
        QCOMPARE(readRow(row.id).src, src);
        // Nor anything into the folder outside.
        QCOMPARE(QDir(outsideDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 outsideBefore);
    }

    // Every drag start queues one run of the page's "onDrag" script, and
    // only while its item is on the page shown in the main window.
    void dragScripts()
    {
        // The name "onDrag" makes createItem() register the script as the title's drag script. The
        // signal spy then counts its runs without a script being carried out.
        vq::FileItem record;
        record.src = QStringLiteral("q.dragged();");
        record.name = QStringLiteral("onDrag");
        vq::FileItem row = storedRow(QStringLiteral("script"), record);
        auto *script = dynamic_cast<vq::ScriptItem *>(title->createItem(scene, row));
        QVERIFY(script);
        QCOMPARE(title->dragScriptItem.data(), script);
        QSignalSpy runs(script, &vq::ScriptItem::actionRequested);

        // The page shown is another one: nothing runs.
        vq::FreeHandScene other;
        vq::MainWindow::instance()->setPageScene(&other);
        title->runOnDragScript();
        // The events are processed before counting, because a run is queued. Without this, a
        // wrongly queued run would not have arrived yet and the count of 0 would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(runs.size(), 0);

        vq::MainWindow::instance()->setPageScene(scene);
        title->runOnDragScript();
        QCOMPARE(runs.size(), 0);    // queued, after the mouse event
        QCoreApplication::processEvents();
        QCOMPARE(runs.size(), 1);
        title->runOnDragScript();
        title->runOnDragScript();
        QCoreApplication::processEvents();
        // One run from before and two more. Two drag starts in a row are not merged into one.
        QCOMPARE(runs.size(), 3);
        QCOMPARE(runs.last().first().toString(), QStringLiteral("q.dragged();"));
        // No "onDrop" script on the page: a drop runs nothing.
        title->runOnDropScript();
        QCoreApplication::processEvents();
        QCOMPARE(runs.size(), 3);
        // The window has to let go of the scene before cleanup() deletes it.
        vq::MainWindow::instance()->setPageScene(nullptr);
    }

    // The height is 80, so the new left is left + (width - 80) / 2 in whole numbers. That gives
    // 100 + 60 = 160 for the wide box, 100 + 0 = 100 for a width of 81, where the half is dropped,
    // and 100 - 20 = 80 for the narrow one.
    void exerciseLinkBox_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("newLeft");
        QTest::newRow("wide") << 100 << 200 << 160;
        QTest::newRow("one wider") << 100 << 81 << 100;
        QTest::newRow("narrow") << 100 << 40 << 80;
    }

    // The link keeps the height and stands centred where the box stood.
    void exerciseLinkBox()
    {
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(int, newLeft);
        // The row is filled by hand and not stored, because the link is made by calling the method
        // directly. The row passed in is changed, so the checks read the new values from it.
        vq::FileItem row;
        row.type = QStringLiteral("web");
        row.src = QStringLiteral("swf/e/swfplay.html");
        row.left = left;
        row.width = width;
        row.height = 80;
        QGraphicsItem *item = title->createWebExerciseLink(view, row);
        QCOMPARE(className(item), QStringLiteral("LinkItem"));
        QCOMPARE(row.left, newLeft);
        QCOMPARE(row.width, 80);
        QCOMPARE(row.height, 80);
        QVERIFY(row.locked);
        QCOMPARE(row.type, QStringLiteral("link"));
        delete item;
    }

    // A home item takes its files from the home copy while the title is
    // edited in one, else from the title's own folder: no download is
    // asked; another item whose files are missing is asked for.
    void homeItemAsksNoDownload()
    {
        vq::FileItem row;
        row.type = QStringLiteral("web");
        row.src = QStringLiteral("swf/nowhere/swfplay.html");
        row.createdBy = title->document().createdBy;
        row.home = true;
        // The state is read once in home mode and kept in a variable, and the mode is set back
        // before the first check can end the test. The results are 1 for the home copy, 0 for the
        // title's own folder and -1 when the files have to be fetched.
        vq::titlecontext::setDocFolder(dir.path(), 1);
        const int inHomeMode = title->webItemFilesState(row, false, true);
        vq::titlecontext::setDocFolder(dir.path(), 0);
        QCOMPARE(inHomeMode, 1);
        QCOMPARE(title->webItemFilesState(row, false, true), 0);
        // No download is registered for the home item, so its state is 0. After the same call
        // without the home flag it is 1, which shows that the flag alone held the request back.
        QCOMPARE(vq::DownloadGroup::stateFor(row.src, 0), 0);
        row.home = false;
        QCOMPARE(title->webItemFilesState(row, false, true), -1);
        QCOMPARE(vq::DownloadGroup::stateFor(row.src, 0), 1);
    }

    // A video of the title plays from the home copy, else from the title's
    // folder, whatever the copies' dates; only a video in neither comes from
    // the title server.
    void video2FromTheTitlesFolders_data()
    {
        // The mode is the value passed to setDocFolder(): 0 without a home copy, 1 with one, and
        // -1 for a home copy of another date. The second column says which folder the video file
        // is written to.
        QTest::addColumn<int>("mode");       // the stored home mode
        QTest::addColumn<QString>("lies");   // "title", "home" or "" nowhere
        QTest::newRow("in place") << 0 << "title";
        QTest::newRow("inserted into the home copy") << 1 << "home";
        QTest::newRow("inserted into a home copy of another date") << -1 << "home";
        QTest::newRow("the title's own, home copy of another date") << -1 << "title";
        QTest::newRow("in neither folder") << 1 << "";
    }

    void video2FromTheTitlesFolders()
    {
        QFETCH(int, mode);
        QFETCH(QString, lies);
        vqtest::TempTitleDir videoDir;
        QTemporaryDir homeDocuments;
        // The home documents folder is global, so it is saved here and restored together with the
        // document folder before the checks begin.
        const QString savedHome = vq::titlecontext::homeDocumentsDir();
        vq::titlecontext::setHomeDocumentsDir(homeDocuments.path());
        vq::titlecontext::setDocFolder(videoDir.path(), mode);
        const QString src = QStringLiteral("video/user_video/ukazka.webm");
        // docFolderPath() gives the home copy for true and the title's own folder for false. The
        // source is appended to it directly, both when the file is written and when the expected
        // address is built.
        const QString base = lies == QLatin1String("home") ? vq::titlecontext::docFolderPath(true)
                                                           : vq::titlecontext::docFolderPath(false);
        if (!lies.isEmpty())
            QVERIFY(!vqtest::writeFileAt(base + src, "webm").isEmpty());
        vq::FileItem row;
        row.type = QStringLiteral("video2");
        row.src = src;
        row.width = 160;
        row.height = 90;
        // The row is marked as a home item just where a home copy is in use and the file lies in
        // it. A title file played beside a home copy of another date keeps the flag off.
        row.home = mode != 0 && lies == QLatin1String("home");
        QGraphicsItem *item = title->createItem(scene, row);
        vq::titlecontext::setDocFolder(dir.path(), 0);
        vq::titlecontext::setHomeDocumentsDir(savedHome);

        QCOMPARE(className(item), QStringLiteral("VideoItem2QtAV"));
        auto *video = static_cast<vq::VideoItem2QtAV *>(item);
        // With the file in neither folder, the row's source becomes the address on the title
        // server. In the other cases the source stays as stored, and the item's first playable
        // address is the local file.
        if (lies.isEmpty()) {
            QCOMPARE(row.src, vq::VarnelFile::titleServerDocumentsUrl() + QFileInfo(videoDir.path()).fileName()
                                  + QLatin1Char('/') + src);
            return;
        }
        QCOMPARE(row.src, src);
        QCOMPARE(video->isHomeFlag(), lies == QLatin1String("home"));
        QCOMPARE(video->sourceList().value(0), QUrl::fromLocalFile(QDir::cleanPath(base + src)));
    }

    // The player page named in capitals is left as it is: the name of the
    // page is replaced only as written.
    void capitalPlayerPageKeepsSrc()
    {
        // The page embeds the same tmpl2.swf as the "html5 exercise" row, so the letters of the
        // page name are the one thing that differs. No source or script is changed, and no
        // tmpl2.html appears beside the page.
        vqtest::TempTitleDir webDir(QStringLiteral("capitals"));
        vq::titlecontext::setDocFolder(webDir.path(), 0);
        webDir.writeFile(QStringLiteral("swf/c/SWFPLAY.HTML"), "<embed src=\"tmpl2.swf\">");
        vqtest::ModalAnswerer answers;
        vq::FileItem row;
        row.type = QStringLiteral("web");
        row.src = QStringLiteral("swf/c/SWFPLAY.HTML");
        QGraphicsItem *item = title->createHtml5Exercise(view, row, 0);
        vq::titlecontext::setDocFolder(dir.path(), 0);
        QCOMPARE(className(item), QStringLiteral("WebItem"));
        QCOMPARE(row.src, QStringLiteral("swf/c/SWFPLAY.HTML"));
        QVERIFY(row.script.isEmpty());
        QVERIFY(!QFileInfo::exists(webDir.filePath(QStringLiteral("swf/c/tmpl2.html"))));
        delete item;
    }

    void templateResources_data()
    {
        // Each row lists the files of a folder and says whether copyTemplateResources() should
        // report it as an exercise for the server. A clock configuration, anime.min.js or a quiz
        // sample with mode 5 gives true. Mode 1, a plain exercise, an absent folder and an empty
        // path give false.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("fromServer");
        QTest::newRow("clock") << QStringList{"e/clock_config.xml=<c/>", "e/swfplay.html=x"} << "e" << true;
        QTest::newRow("animation") << QStringList{"e/anime.min.js=x"} << "e" << true;
        QTest::newRow("quiz in server mode") << QStringList{"e/tmpl11_sample.xml=<q mode=\"5\"/>"} << "e" << true;
        QTest::newRow("quiz played here") << QStringList{"e/tmpl11_sample.xml=<q mode=\"1\"/>"} << "e" << false;
        QTest::newRow("plain exercise") << QStringList{"e/swfplay.html=x"} << "e" << false;
        QTest::newRow("missing folder") << QStringList{} << "gone" << false;
        QTest::newRow("no folder") << QStringList{} << "" << false;
    }

    void templateResources()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, folder);
        QFETCH(bool, fromServer);
        QTemporaryDir base;
        for (const QString &file : files) {
            const int eq = file.indexOf(QLatin1Char('='));
            QVERIFY(!vqtest::writeFileAt(base.filePath(file.left(eq)), file.mid(eq + 1).toUtf8()).isEmpty());
        }
        const QString path = folder.isEmpty() ? QString() : base.filePath(folder);
        QCOMPARE(vq::VarnelFile::copyTemplateResources(path), fromServer);
        // Nothing is written into the folder.
        if (!files.isEmpty())
            QCOMPARE(QDir(base.filePath(folder)).entryList(QDir::Files).size(), files.size());
    }

    void placeholder()
    {
        // The placeholder takes its place from the row as the item's position, so its bounding box
        // starts at (0, 0) and has the row's size. The layer becomes the z value. It is made
        // without a stored row, and the test deletes it itself.
        vq::FileItem row;
        row.left = 10;
        row.top = 20;
        row.width = 30;
        row.height = 40;
        row.layer = 3;
        QGraphicsItem *item = vq::VarnelFile::createPlaceholderItem(view, row);
        QCOMPARE(className(item), QStringLiteral("StripsItem"));
        QCOMPARE(item->pos(), QPointF(10, 20));
        QCOMPARE(item->boundingRect(), QRectF(0, 0, 30, 40));
        QCOMPARE(item->zValue(), 3.0);
        delete item;
    }

    // A web row whose files the documents server still holds shows the
    // checker placeholder at the row's place and layer; once the files are
    // there, the row makes its web item.
    void heldWebRowWaits()
    {
        const vq::FileItem stored = heldWebRow(QStringLiteral("held"));
        QVERIFY(stored.id > 0);
        vq::FileItem row = readRow(stored.id);
        QGraphicsItem *waiting = title->createItem(scene, row);
        QCOMPARE(className(waiting), QStringLiteral("StripsItem"));
        QCOMPARE(waiting->pos(), QPointF(30, 40));
        QCOMPARE(waiting->zValue(), 7.0);
        QCOMPARE(waiting->boundingRect(), QRectF(0, 0, 160, 90));
        delete waiting;
        // Both requests, for index.html and held.js, must have reached the server before the
        // release, or a later one would not be among those let go.
        VQ_WAIT_VERIFY(server.heldCount() == 2, QString::number(server.heldCount()));
        // Asked again while they are held: still waiting.
        row = readRow(stored.id);
        waiting = title->createItem(scene, row);
        QCOMPARE(className(waiting), QStringLiteral("StripsItem"));
        delete waiting;
        server.releaseHeld();
        // Releasing the replies does not finish the download at once. The test waits until the
        // state for this row is -1, after which the file has to be on disk and the same row has to
        // give a WebItem.
        VQ_WAIT_VERIFY(vq::DownloadGroup::stateFor(row.src, stored.id) == -1,
                       QString::number(vq::DownloadGroup::stateFor(row.src, stored.id)));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("swf/held/held.js"))).isFile());
        row = readRow(stored.id);
        QGraphicsItem *shown = title->createItem(scene, row);
        QCOMPARE(className(shown), QStringLiteral("WebItem"));
        delete shown;
    }

    // On the shown page the placeholder gives way to the exercise by itself
    // once the held files arrive.
    void shownWebRowReplacesItsPlaceholder()
    {
        // Earlier tests leave rows on this page and may have taken the window's scene away. Both
        // are put right first, so the page shows the one held row alone.
        QVERIFY(clearShownPage());
        const vq::FileItem row = heldWebRow(QStringLiteral("shown"));
        QVERIFY(row.id > 0);
        title->showActPage();
        QVERIFY(vq::shownpage::scene());
        // Both halves count: the placeholder is there and the web item is not. The same pair is
        // expected the other way round after the release, which shows a replacement and not a
        // second object beside the first.
        QVERIFY2(shownPageHolds(QStringLiteral("StripsItem")) && !shownPageHolds(QStringLiteral("WebItem")),
                 qPrintable(shownClasses()));
        VQ_WAIT_VERIFY(server.heldCount() == 2, QString::number(server.heldCount()));
        server.releaseHeld();
        // showActPage() is not called again, so the change has to come from the arrival of the
        // files. The new object is then found under the id of the stored row.
        VQ_WAIT_VERIFY(shownPageHolds(QStringLiteral("WebItem")) && !shownPageHolds(QStringLiteral("StripsItem")),
                       shownClasses());
        QVERIFY(vq::shownpage::scene()->getFileItemById(row.id));
    }

    // A hidden exercise's files are fetched for later; their arrival leaves
    // the shown page as it is (a page shown again stops its sounds).
    void hiddenWebRowLeavesThePage()
    {
        QVERIFY(clearShownPage());
        const vq::FileItem row = heldWebRow(QStringLiteral("hidden"), true);
        QVERIFY(row.id > 0);
        QVERIFY(!row.visible);
        title->showActPage();
        // A page shown again starts from an empty scene: the mark would go.
        auto *mark = new QGraphicsRectItem(0, 0, 10, 10);
        // The mark is recognised by its data value and not by its pointer, because a page shown
        // again would have deleted the rectangle and left the pointer dangling.
        mark->setData(0, QStringLiteral("first show"));
        vq::shownpage::scene()->addItem(mark);
        auto marked = [] {
            for (QGraphicsItem *item : vq::shownpage::scene()->items())
                if (item->data(0).toString() == QLatin1String("first show"))
                    return true;
            return false;
        };
        VQ_WAIT_VERIFY(server.heldCount() == 2, QString::number(server.heldCount()));
        server.releaseHeld();
        VQ_WAIT_VERIFY(vq::DownloadGroup::stateFor(row.src, row.id) == -1,
                       QString::number(vq::DownloadGroup::stateFor(row.src, row.id)));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("swf/hidden/held.js"))).isFile());
        // Lets a reaction queued by the finished download run before the page is examined.
        // Otherwise the mark could still be there just because the page had not been shown again
        // yet.
        QCoreApplication::processEvents();
        QVERIFY2(marked(), qPrintable(shownClasses()));
        QVERIFY(!shownPageHolds(QStringLiteral("WebItem")));
    }
};

// Starts an application object and runs the private slots in the order they are declared, with
// init() and cleanup() around each data row. The moc output is included below because a class with
// Q_OBJECT is defined in a source file here and not in a header.
QTEST_MAIN(TstItemFactory)
#include "tst_itemfactory.moc"
