// The setters of item columns, content, files and geometry on a real title
// file, read back with the sqlite3 tool: what each writes, when it marks the
// title changed and the item's page preview outdated, what it tells the main
// window, how it refuses another user's row and what it does on another
// title's connection, and that none writes over a text too long to read.

#include "ModalAnswerer.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/TitleSchema.h"
#include "titledb/VarnelFile.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>

namespace {

// Compared word for word with the dialog shown for another user's row, so a change of the message
// in the program has to be made here as well.
const QString notOwnerText = QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.");

// Every column a setter may write starts from a value no setter writes.
const QString oldColumns = QStringLiteral(
    "name = 'old', script = 'old', href = 'old', deactivated = 0, ignore_move = 0, snap_mark = 0, "
    "snap_target = 0, snap_accept = 'old', snap_revoke = 'old', locked_by = 'someone', left = 1, top = 2, "
    "width = 30, height = 40, region = 'old', prev_img = 'old', home = 0, layer = 5, expose_layer = 0, "
    "brush_color = 'old', pen_color = 'old', pen_width = 1, pen_style = 1, angle = 0, zoom = 'old', "
    "hidden = 0, measure = 0, keep_aspect_ratio = 0, prop = 'old', src = 'old', src2 = 'old2', "
    "highres_img = 'old', updated_on = null, ortog_move = 0, left_limit = 1, right_limit = 2, "
    "top_limit = 3, bottom_limit = 4");

// The arguments a table row gives its setter.
struct SetterArgs {
    // What the numbers mean depends on the setter: left and top for setItemPos, width and height
    // for setItemSize, the four values in the order left, top, width, height for setItemGeometry.
    int n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    QString t1, t2;
    // The home flag for the setters of files and content; for the one-flag setters the value to
    // set. For setItemHidden it means visible, so false hides the item.
    bool flag = false;
    // Goes into the record given to setItemMoveLimits; the other setters do not get it.
    int pageId = -1;
};

// What the call left: the caller's first text (the setters normalise it in
// place) and the result of the setters that have one (-1 for none).
struct SetterCall {
    // Shows whether a path was rewritten in the caller's own variable.
    QString callerText;
    // Filled by touchItem, setItemSrc and setItemSize with 1 or 0. A test checks it only when it
    // is not -1.
    int result = -1;
};

// Turns the setter's name from a data row into the call, so that one test body can serve all of
// them. db is handed on only to the setters that take a connection; the others work on the open
// title whatever db is. A new setter needs a branch here before a data row can name it.
SetterCall callSetter(vq::VarnelFile *title, const QString &setter, int id, const SetterArgs &a,
                      QSqlDatabase *db)
{
    // The texts are copied because the arguments are const and used for several calls, while a
    // setter may change the text it is given.
    SetterCall call;
    QString t1 = a.t1;
    QString t2 = a.t2;
    if (setter == QLatin1String("setItemName"))
        title->setItemName(id, t1);
    else if (setter == QLatin1String("setItemScript"))
        title->setItemScript(id, t1, db);
    else if (setter == QLatin1String("setItemHref"))
        title->setItemHref(id, t1);
    else if (setter == QLatin1String("touchItem"))
        call.result = title->touchItem(id, db) ? 1 : 0;
    else if (setter == QLatin1String("setItemDeactivated"))
        title->setItemDeactivated(id, a.flag);
    else if (setter == QLatin1String("setItemIgnoreMove"))
        title->setItemIgnoreMove(id, a.flag);
    else if (setter == QLatin1String("setItemSnap"))
        title->setItemSnap(id, a.n1, a.n2, t1, t2);
    else if (setter == QLatin1String("setItemSnapRules"))
        title->setItemSnapRules(id, t1, t2, db);
    else if (setter == QLatin1String("lockItem"))
        title->lockItem(id);
    else if (setter == QLatin1String("unlockItem"))
        title->unlockItem(id);
    else if (setter == QLatin1String("setItemPos"))
        title->setItemPos(id, a.n1, a.n2);
    else if (setter == QLatin1String("setItemRegion"))
        title->setItemRegion(id, t1);
    else if (setter == QLatin1String("setItemPrevImg"))
        title->setItemPrevImg(id, a.flag, t1, db);
    else if (setter == QLatin1String("setItemLayer"))
        title->setItemLayer(id, a.n1);
    else if (setter == QLatin1String("setItemExposeLayer"))
        title->setItemExposeLayer(id, a.n1);
    else if (setter == QLatin1String("setItemBrushColor"))
        title->setItemBrushColor(id, t1);
    else if (setter == QLatin1String("setItemPenColor"))
        title->setItemPenColor(id, t1);
    else if (setter == QLatin1String("setItemPenWidth"))
        title->setItemPenWidth(id, a.n1);
    else if (setter == QLatin1String("setItemPenStyle"))
        title->setItemPenStyle(id, a.n1);
    else if (setter == QLatin1String("setItemAngle"))
        title->setItemAngle(id, a.n1, db);
    else if (setter == QLatin1String("setItemZoom"))
        title->setItemZoom(id, t1);
    else if (setter == QLatin1String("setItemHidden"))
        title->setItemHidden(id, a.flag);
    else if (setter == QLatin1String("setItemMeasure"))
        title->setItemMeasure(id, a.flag);
    else if (setter == QLatin1String("setItemKeepAspectRatio"))
        title->setItemKeepAspectRatio(id, a.flag);
    else if (setter == QLatin1String("setItemProp"))
        title->setItemProp(id, t1);
    else if (setter == QLatin1String("setItemMoveLimits")) {
        // This setter takes a whole record. The left and bottom limits are set to INT_MIN and
        // INT_MAX, the values for "no limit", and are expected in the file as NULL; with the
        // numbers 3, 50 and -7 the row becomes 3, NULL, 50, -7, NULL.
        vq::FileItem row;
        row.id = id;
        row.pgId = a.pageId;
        row.ortogMove = a.n1;
        row.leftLimit = INT_MIN;
        row.rightLimit = a.n2;
        row.topLimit = a.n3;
        row.bottomLimit = INT_MAX;
        title->setItemMoveLimits(row);
    } else if (setter == QLatin1String("setItemContent"))
        title->setItemContent(id, a.flag, t1, t2, a.n1, a.n2, db);
    else if (setter == QLatin1String("setItemImageFiles"))
        title->setItemImageFiles(id, a.flag, t1, t2, db);
    else if (setter == QLatin1String("setItemHighresImg"))
        title->setItemHighresImg(id, a.flag, t1, db);
    else if (setter == QLatin1String("setItemSrc"))
        call.result = title->setItemSrc(id, a.flag, t1, db) ? 1 : 0;
    else if (setter == QLatin1String("setItemGeometry"))
        title->setItemGeometry(id, a.n1, a.n2, a.n3, a.n4);
    else if (setter == QLatin1String("setItemSize"))
        call.result = title->setItemSize(id, a.n1, a.n2) ? 1 : 0;
    else
        qFatal("no setter %s", qPrintable(setter));
    // Read after the call, so it holds the text as the setter left it. A misspelt setter name does
    // not get here: qFatal() ends the program.
    call.callerText = t1;
    return call;
}

// The announcements recorded, "what: value|value" each, joined by "; ".
QString announced(const QSignalSpy &spy)
{
    // Of the signal's arguments, the first is the name of the announcement and the third the list
    // of its values; the second is not looked at. A move to -7, 9 gives "itemLeftTopChanged:
    // -7|9", and no signal at all gives an empty text.
    QStringList lines;
    for (const QList<QVariant> &signal : spy) {
        QStringList values;
        for (const QVariant &value : signal.at(2).toList())
            values.append(value.toString());
        // Both texts go in with one arg() call, so a percent sign inside a value is not taken for
        // a marker.
        lines.append(QStringLiteral("%1: %2").arg(signal.at(0).toString(), values.join(QLatin1Char('|'))));
    }
    return lines.join(QStringLiteral("; "));
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so a row starts with a new directory and
// a new title file. The items are made by makeItem(), which closes and reopens the title: a
// pointer to the title or its pages taken before that call is no longer valid after it.
class TestItemSetters : public QObject
{
    Q_OBJECT

    vqtest::TempTitleDir *dir = nullptr;
    // Replaced by each openTitle(); whoever replaces it has to delete the old object first, as
    // makeItem() does.
    vq::VarnelFile *title = nullptr;
    // Read from the file in init(), not assumed to be 1.
    int firstPage = 0;

    QString file() const { return dir->titlePath(); }

    QString cell(const QString &sql) const
    {
        // A failure comes back as a text that fits no expected value, so the comparison fails and
        // its output shows the tool's error.
        const vqtest::CliResult r = vqtest::sqliteCli(file(), sql);
        return r.ok ? r.out : QStringLiteral("<sqlite3 failed: %1>").arg(r.err);
    }

    // The columns of the row as the sqlite3 tool shows them; the open
    // transaction is committed first.
    QString storedColumns(const QString &columns, int id)
    {
        // The tool is a process of its own and sees only committed data. The commit has a second
        // effect the tests use: the title counts as unmodified afterwards.
        if (!title->commitChanges())
            return QStringLiteral("<commit failed>");
        return cell(QStringLiteral("select %1 from items where id = %2;").arg(columns).arg(id));
    }

    void resetPreview()
    {
        // 0 stands for a preview that is up to date; a setter that changes the look of the page is
        // expected to turn it into 1. init() checks that the page is in the cache before the
        // result is followed here.
        title->pagesCache().value(firstPage)->previewState = 0;
    }

    int previewState() const { return title->pagesCache().value(firstPage)->previewState; }

    // An item of the type on the first page, its columns at the old values
    // and then the row's own ones, saved; owner as given.
    int makeItem(const QString &type, const QString &prep, const QString &owner = QString())
    {
        // Works in three steps: insert through the title, close it and set the starting values
        // with the sqlite3 tool, open it again. The return value is a positive id, or below 1 when
        // a step failed.
        vq::FileItem row;
        row.type = type;
        row.src = QStringLiteral("old");
        row.width = 30;
        row.height = 40;
        row.layer = 112;
        row.visible = true;
        // The override is in force for the insert alone, so the row belongs to the given owner
        // while the later calls run as the usual user and get refused.
        if (!owner.isEmpty())
            title->setUserOverride(owner);
        const int id = title->insertItem(row, firstPage);
        title->clearUserOverride();
        // The title is still open at this point, so cleanup() finds the usual state.
        if (id < 1)
            return id;
        // Written by the sqlite3 tool while the title is closed: the open
        // title holds the file, and its update trigger would stamp updated_on.
        QString assignments = oldColumns;
        // The row's own assignments have to come last: SQLite takes the rightmost one when a
        // column is set twice. "hidden = 0" from the common list followed by "hidden = 1" leaves
        // the item hidden.
        if (!prep.isEmpty())
            assignments += QStringLiteral(", ") + prep;
        // Without the commit the new row would not be in the file when the tool updates it.
        if (!title->commitChanges())
            return -1;
        // Cleared before the delete, so that the global pointer does not lead to a dead object
        // until openTitle() sets it again.
        vq::openTitle = nullptr;
        delete title;
        const vqtest::CliResult r =
            vqtest::sqliteCli(file(), QStringLiteral("update items set %1 where id = %2;").arg(assignments).arg(id));
        if (!r.ok)
            qWarning("sqlite3: %s", qPrintable(r.err));
        // Reopened even if the update failed, so that the test and cleanup() have a title to work
        // with.
        openTitle();
        return r.ok && title->hasConnection() ? id : -1;
    }

    void openTitle()
    {
        // Expects that the previous title is already gone. The global pointer and the active page
        // are set again, since both belong to the new object.
        title = new vq::VarnelFile(dir->titlePath());
        vq::openTitle = title;
        title->setActivePage(firstPage);
    }

    // Another title file on a connection of its own with the same row as id 5.
    QSqlDatabase otherTitle(const QString &type, const QString &prep)
    {
        // The connection's name is fixed, so there can be one such title at a time; cleanup()
        // removes it. The caller has to check isOpen(), because a failed open returns the closed
        // connection.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(dir->filePath(QStringLiteral("other.vq")));
        if (!other.open())
            return other;
        QSqlQuery make(other);
        // The tables come from the program's own list of statements, so the second file has the
        // columns the setters write.
        for (const QString &statement : vq::titleTableStatements())
            make.exec(statement);
        // The page that item 5 refers to.
        make.exec(QStringLiteral("insert into pages(id, doc_id, ord, created_by) values(1, 1, 1, '');"));
        make.prepare(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) "
                                    "values(5, 1, ?, 'old', 0, 0, 30, 40, 112);"));
        make.addBindValue(type);
        make.exec();
        // The same starting values as in makeItem(), so the text expected after a setter is valid
        // for both files.
        QString assignments = oldColumns;
        if (!prep.isEmpty())
            assignments += QStringLiteral(", ") + prep;
        make.exec(QStringLiteral("update items set %1 where id = 5;").arg(assignments));
        return other;
    }

private slots:
    void initTestCase()
    {
        // The window has to exist before the tests attach their signal spies to it.
        vq::MainWindow::instance();
    }

    void init()
    {
        dir = new vqtest::TempTitleDir;
        vq::FileDocument doc;
        doc.name = QStringLiteral("Nastavení");
        doc.width = 800;
        doc.height = 600;
        {
            vq::VarnelFile made(dir->titlePath(), doc);
            QVERIFY(made.commitChanges());
        }
        // An error text from cell() turns into 0 here, which the next check catches.
        firstPage = cell(QStringLiteral("select id from pages where ord = 1;")).toInt();
        QVERIFY(firstPage > 0);
        openTitle();
        QVERIFY(title->hasConnection());
        // resetPreview() and previewState() follow this entry without a check of their own.
        QVERIFY(title->pagesCache().value(firstPage));
    }

    void cleanup()
    {
        // Runs after a failed row as well. The title goes before the directory, so its file is
        // closed by the time the directory is removed.
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        delete dir;
        dir = nullptr;
        // Only some rows open the second title, hence the question first. The test's own handles
        // are out of scope by now, so the connection can be removed without a warning.
        if (QSqlDatabase::contains(QStringLiteral("other")))
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    void settersWriteMarkAndAnnounce_data()
    {
        // A data row names a setter, its arguments and what has to follow. The two marks matter
        // most when the statement fails: a setter with "before" true has marked the title by then,
        // one with false has not. "connection" adds the part on another title and may be true only
        // for setters to which callSetter() hands db.
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("prep");         // further starting columns of the row
        QTest::addColumn<int>("n1");
        QTest::addColumn<int>("n2");
        QTest::addColumn<int>("n3");
        QTest::addColumn<int>("n4");
        QTest::addColumn<QString>("t1");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("columns");      // read back with sqlite3
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("before");          // marked before the statement
        QTest::addColumn<bool>("page");            // the page preview marked
        QTest::addColumn<QString>("announcement");
        QTest::addColumn<bool>("connection");      // takes another title's connection

        const QString none;
        // Lets a row give just the numbers its setter uses: n is a copy and is padded with zeros
        // to four, so {-7, 9} becomes -7, 9, 0, 0.
        auto row = [&](const char *name, const QString &setter, const QString &type, const QString &prep,
                       QList<int> n, const QString &t1, const QString &t2, bool flag, const QString &columns,
                       const QString &written, bool before, bool page, const QString &announcement,
                       bool connection) {
            while (n.size() < 4)
                n.append(0);
            QTest::newRow(name) << setter << type << prep << n.at(0) << n.at(1) << n.at(2) << n.at(3) << t1
                                << t2 << flag << columns << written << before << page << announcement
                                << connection;
        };
        const QString image = QStringLiteral("image");
        const QString text = QStringLiteral("text");

        // One-column setters.
        row("name", "setItemName", image, none, {}, "ab'c", none, false, "name", "ab'c", false, false,
            "itemNameChanged: ab'c", false);
        row("script", "setItemScript", image, none, {}, "q.show('a');", none, false, "script", "q.show('a');",
            true, false, none, true);
        row("href", "setItemHref", image, none, {}, "http://x/'y'", none, false, "href", "http://x/'y'", false,
            false, none, false);
        // The time written cannot be known in advance, so an expression is read back: updated_on
        // starts as null and the comparison gives nothing, after the call it gives 1.
        row("touch", "touchItem", image, none, {}, none, none, false,
            "updated_on >= datetime('now', '-1 day')", "1", true, false, none, true);
        row("deactivated", "setItemDeactivated", image, none, {}, none, none, true, "deactivated", "1", true,
            false, none, false);
        row("ignore move", "setItemIgnoreMove", image, none, {}, none, none, true, "ignore_move", "1", true,
            false, none, false);
        row("snap", "setItemSnap", image, none, {3, 4}, "a'1", "r", false,
            "snap_mark, snap_target, snap_accept, snap_revoke", "3|4|a'1|r", true, false, none, false);
        row("snap rules", "setItemSnapRules", image, none, {}, "acc", "rev", false, "snap_accept, snap_revoke",
            "acc|rev", true, false, none, true);
        // The row starts with locked_by 'someone', so the name must be replaced. quote() shows in
        // the next row that unlocking writes an empty text and not NULL.
        row("lock", "lockItem", image, none, {}, none, none, false, "quote(locked_by)", "'anonymous'", true,
            false, none, false);
        row("unlock", "unlockItem", image, none, {}, none, none, false, "quote(locked_by)", "''", true, false,
            none, false);
        row("pos", "setItemPos", image, none, {-7, 9}, none, none, false, "left, top", "-7|9", false, true,
            "itemLeftTopChanged: -7|9", false);
        row("region", "setItemRegion", image, none, {}, "1,2;3'4", none, false, "region", "1,2;3'4", false,
            true, "itemRegionChanged: 1,2;3'4", false);
        // The backslashes become slashes in the file and in the announcement alike, and the flag
        // is stored as home and announced as true.
        row("preview image", "setItemPrevImg", image, none, {}, "images\\user_images\\a.png", none, true,
            "prev_img, home", "images/user_images/a.png|1", false, true,
            "itemPrevImgChanged: true|images/user_images/a.png", true);
        row("layer", "setItemLayer", image, none, {120}, none, none, false, "layer", "120", false, true, none,
            false);
        row("expose layer", "setItemExposeLayer", image, none, {3}, none, none, false, "expose_layer", "3",
            false, true, none, false);
        row("brush colour", "setItemBrushColor", image, none, {}, "#ff0000", none, false, "brush_color",
            "#ff0000", false, true, "itemBrushColorChanged: #ff0000", false);
        row("pen colour", "setItemPenColor", image, none, {}, "#00ff00", none, false, "pen_color", "#00ff00",
            false, true, "itemPenColorChanged: #00ff00", false);
        row("pen width", "setItemPenWidth", image, none, {6}, none, none, false, "pen_width", "6", false, true,
            none, false);
        row("pen style", "setItemPenStyle", image, none, {2}, none, none, false, "pen_style", "2", false, true,
            none, false);
        row("angle", "setItemAngle", image, none, {45}, none, none, false, "angle", "45", false, true, none,
            true);
        row("zoom", "setItemZoom", image, none, {}, "2:1", none, false, "zoom", "2:1", false, true, none, false);
        // The flag is the visibility, the column its opposite: false is stored as hidden 1 and
        // announced as false.
        row("hide", "setItemHidden", image, none, {}, none, none, false, "hidden", "1", false, true,
            "itemVisibilityChanged: false", false);
        // Has to start hidden, since a row whose old value equals the written one is rejected by
        // the test.
        row("show", "setItemHidden", image, "hidden = 1", {}, none, none, true, "hidden", "0", false, true,
            "itemVisibilityChanged: true", false);
        row("measure", "setItemMeasure", image, none, {}, none, none, true, "measure", "1", false, true, none,
            false);
        row("keep aspect ratio", "setItemKeepAspectRatio", image, none, {}, none, none, true,
            "keep_aspect_ratio", "1", false, true, none, false);
        row("prop", "setItemProp", image, none, {}, "p'q", none, false, "prop", "p'q", false, true, none, false);
        // The one row with both marks true: when its statement fails, the title and the page
        // preview stay marked.
        row("move limits", "setItemMoveLimits", image, none, {3, 50, -7}, none, none, false,
            "ortog_move, quote(left_limit), right_limit, top_limit, quote(bottom_limit)", "3|NULL|50|-7|NULL",
            true, true, none, false);

        // Content, files and geometry.
        row("content of an image", "setItemContent", image, none, {50, 60}, "images\\a\\b.png", "s2", true,
            "src, src2, home, width, height", "images/a/b.png|s2|1|50|60", false, true,
            "itemInfoChanged: true|images/a/b.png|old", true);
        // The backslash survives here: the src of a text item is HTML and not a path. The
        // positioned words are stored as handed in, "s2".
        row("content of a text", "setItemContent", text, none, {50, 60}, "<p>a\\b</p>", "s2", false,
            "src, src2, home, width, height", "<p>a\\b</p>|s2|0|50|60", false, true,
            "itemInfoChanged: false|<p>a\\b</p>|old", true);
        row("image files", "setItemImageFiles", image, none, {}, "images\\x.png", "images\\hi\\x.png", true,
            "src, highres_img, home", "images/x.png|images/hi/x.png|1", false, true,
            "itemInfoChanged: true|images/x.png|images/hi/x.png", true);
        // The item's type decides about src only; the high-resolution image is a path for a text
        // item too and gets its slashes.
        row("image files of a text", "setItemImageFiles", text, none, {}, "<p>a\\b</p>", "images\\hi\\x.png",
            false, "src, highres_img, home", "<p>a\\b</p>|images/hi/x.png|0", false, true,
            "itemInfoChanged: false|<p>a\\b</p>|images/hi/x.png", true);
        // The announcement names the src as well, still "old", as only the other file was changed.
        row("high-resolution image", "setItemHighresImg", image, none, {}, "images\\hi\\y.png", none, true,
            "highres_img, home", "images/hi/y.png|1", false, true, "itemInfoChanged: true|old|images/hi/y.png",
            true);
        // src2 is read back to show that it is left alone for an image; for a text item the same
        // setter lays the words out again.
        row("src of an image", "setItemSrc", image, none, {}, "images\\z.png", none, true, "src, home, src2",
            "images/z.png|1|old2", false, true, "itemInfoChanged: true|images/z.png|old", true);
        // A script is code, so its backslash has to stay as well; the doubled one in this literal
        // is a single character in the value.
        row("src of a script", "setItemSrc", QStringLiteral("script"), none, {}, "var a = '\\n';", none, false,
            "src, home, src2", "var a = '\\n';|0|old2", false, true, "itemInfoChanged: false|var a = '\\n';|old",
            true);
        // Only the position is announced; the new width and height reach the file without an
        // announcement.
        row("geometry", "setItemGeometry", image, none, {11, 12, 130, 140}, none, none, false,
            "left, top, width, height, src2", "11|12|130|140|old2", false, true, "itemLeftTopChanged: 11|12",
            false);
        row("size", "setItemSize", image, none, {70, 80}, none, none, false, "width, height, src2",
            "70|80|old2", false, true, none, false);
        // A text's positioned words follow a new width only.
        row("text size, same width", "setItemSize", text, none, {30, 80}, none, none, false,
            "width, height, src2", "30|80|old2", false, true, none, false);
        // An empty src2 stays empty although the width goes from 30 to 70: there are no positioned
        // words to follow it.
        row("text size, words never positioned", "setItemSize", text, "src2 = ''", {70, 80}, none, none, false,
            "width, height, quote(src2)", "70|80|''", false, true, none, false);
        row("text geometry, same width", "setItemGeometry", text, none, {11, 12, 30, 140}, none, none, false,
            "left, top, width, height, src2", "11|12|30|140|old2", false, true, "itemLeftTopChanged: 11|12",
            false);
    }

    void settersWriteMarkAndAnnounce()
    {
        QFETCH(QString, setter);
        QFETCH(QString, type);
        QFETCH(QString, prep);
        QFETCH(int, n1);
        QFETCH(int, n2);
        QFETCH(int, n3);
        QFETCH(int, n4);
        QFETCH(QString, t1);
        QFETCH(QString, t2);
        QFETCH(bool, flag);
        QFETCH(QString, columns);
        QFETCH(QString, written);
        QFETCH(bool, before);
        QFETCH(bool, page);
        QFETCH(QString, announcement);
        QFETCH(bool, connection);
        SetterArgs args;
        args.n1 = n1;
        args.n2 = n2;
        args.n3 = n3;
        args.n4 = n4;
        args.t1 = t1;
        args.t2 = t2;
        args.flag = flag;
        args.pageId = firstPage;
        // Attached before the item is made, so the first comparison also requires that makeItem()
        // announces nothing. The later parts clear the spy instead.
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);

        // Written, marked and announced.
        const int id = makeItem(type, prep);
        QVERIFY(id > 0);
        // This call also commits, which is why isModified() can be expected to be 0 right before
        // the setter runs.
        const QString old = storedColumns(columns, id);
        // If the starting value were the expected one, the check after the call would prove
        // nothing.
        QVERIFY(old != written);
        resetPreview();
        QCOMPARE(title->isModified(), 0);
        SetterCall call = callSetter(title, setter, id, args, nullptr);
        QCOMPARE(title->isModified(), 1);
        QCOMPARE(previewState(), page ? 1 : 0);
        QCOMPARE(announced(spy), announcement);
        // -1 means that the setter returns nothing, so there is nothing to compare.
        if (call.result != -1)
            QCOMPARE(call.result, 1);
        QCOMPARE(storedColumns(columns, id), written);

        // A statement that fails: only a mark made before it stays, and
        // nobody is told.
        const int blocked = makeItem(type, prep);
        QVERIFY(blocked > 0);
        QSqlQuery query(QSqlDatabase::database());
        // The trigger makes the update of this one item fail inside SQLite. Being temporary it
        // exists on this connection alone and does not get into the file; other items can still be
        // written.
        QVERIFY(query.exec(QStringLiteral("create temp trigger block_update before update on items "
                                          "when old.id = %1 begin select raise(abort, 'blocked'); end;")
                               .arg(blocked)));
        resetPreview();
        spy.clear();
        call = callSetter(title, setter, blocked, args, nullptr);
        // Here the time of the mark shows: "script" leaves the title at 1 because it marks first,
        // "name" leaves it at 0.
        QCOMPARE(title->isModified(), before ? 1 : 0);
        QCOMPARE(previewState(), before && page ? 1 : 0);
        QCOMPARE(announced(spy), QString());
        if (call.result != -1)
            QCOMPARE(call.result, 0);
        // Dropped before the columns are read back, so that it does not affect what follows on
        // this connection.
        QVERIFY(query.exec(QStringLiteral("drop trigger block_update;")));
        QCOMPARE(storedColumns(columns, blocked), old);

        // Another user's row: the refusal is shown and nothing happens.
        const int foreign = makeItem(type, prep, QStringLiteral("cizi"));
        QVERIFY(foreign > 0);
        resetPreview();
        spy.clear();
        {
            vqtest::ModalAnswerer answerer;
            // The answer has to be prepared before the call, because the setter shows a modal
            // dialog that would otherwise wait for a click.
            answerer.push(QMessageBox::Ok);
            call = callSetter(title, setter, foreign, args, nullptr);
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().text, notOwnerText);
        }
        // Holds for setters that mark first as well, so the question of ownership has to be
        // settled before the mark.
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(previewState(), 0);
        QCOMPARE(announced(spy), QString());
        if (call.result != -1)
            QCOMPARE(call.result, 0);
        QCOMPARE(storedColumns(columns, foreign), old);

        // The remaining part makes sense only for setters that accept a connection; with the
        // others the call would go to the open title.
        if (!connection)
            return;
        // On another title's connection: written there, nothing marked or told.
        QSqlDatabase other = otherTitle(type, prep);
        QVERIFY(other.isOpen());
        resetPreview();
        spy.clear();
        // 5 is the id otherTitle() gives its row. The open title must stay as it is, although the
        // setter is called on it.
        call = callSetter(title, setter, 5, args, &other);
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(previewState(), 0);
        QCOMPARE(announced(spy), QString());
        if (call.result != -1)
            QCOMPARE(call.result, 1);
        // Closed first, so that the tool reads the file without another connection on it.
        other.close();
        QCOMPARE(vqtest::sqliteCli(dir->filePath(QStringLiteral("other.vq")),
                                   QStringLiteral("select %1 from items where id = 5;").arg(columns))
                     .out,
                 written);
    }

    // The caller's own text holds what was stored: slashes for paths, the
    // HTML of a text item as it was.
    void pathsAreNormalisedInTheCallersText_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("given");
        // The text expected both in the caller's variable and in the column.
        QTest::addColumn<QString>("held");

        QTest::newRow("src of an image") << "setItemSrc" << "image" << "images\\a\\b.png" << "images/a/b.png";
        // Paths are recognised for more types than images; for text items the backslash belongs to
        // the content.
        QTest::newRow("src of an audio") << "setItemSrc" << "audio" << "audio\\x.mp3" << "audio/x.mp3";
        QTest::newRow("src of a text") << "setItemSrc" << "text" << "<p>a\\b</p>" << "<p>a\\b</p>";
        QTest::newRow("content of an image") << "setItemContent" << "image" << "images\\c.png" << "images/c.png";
        QTest::newRow("content of a text") << "setItemContent" << "text" << "<p>c\\d</p>" << "<p>c\\d</p>";
        QTest::newRow("image files") << "setItemImageFiles" << "image" << "images\\e.png" << "images/e.png";
        QTest::newRow("image files of a text") << "setItemImageFiles" << "text" << "<p>e\\f</p>"
                                               << "<p>e\\f</p>";
        // A text item on purpose: this column holds a path whatever the type is.
        QTest::newRow("high-resolution image") << "setItemHighresImg" << "text" << "images\\hi\\g.png"
                                               << "images/hi/g.png";
    }

    void pathsAreNormalisedInTheCallersText()
    {
        QFETCH(QString, setter);
        QFETCH(QString, type);
        QFETCH(QString, given);
        QFETCH(QString, held);
        const int id = makeItem(type, QString());
        QVERIFY(id > 0);
        SetterArgs args;
        args.t1 = given;
        // The second text is used by setItemImageFiles as the high-resolution file and by
        // setItemContent as src2. The size equals the one the item already has.
        args.t2 = QStringLiteral("images\\hi\\h.png");
        args.n1 = 30;
        args.n2 = 40;
        QCOMPARE(callSetter(title, setter, id, args, nullptr).callerText, held);
        // setItemHighresImg is the one setter of the table that writes its text elsewhere than in
        // src.
        const QString column = setter == QLatin1String("setItemHighresImg") ? QStringLiteral("highres_img")
                                                                           : QStringLiteral("src");
        QCOMPARE(storedColumns(column, id), held);
    }

    // A text item's positioned words are laid out again for new HTML, always,
    // and for a new width while there are any.
    void textLayoutFollowsHtmlAndWidth_data()
    {
        QTest::addColumn<QString>("setter");
        // The positioned words before the call; an empty text means that the item has none.
        QTest::addColumn<QString>("storedSrc2");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("html");       // the HTML laid out
        QTest::addColumn<bool>("laidOut");

        // New HTML brings a new layout even at the old width of 30, since the old words belong to
        // the old text.
        QTest::newRow("new HTML") << "setItemSrc" << "old2" << 30 << "<p>nové\\slovo</p>" << true;
        QTest::newRow("new HTML, no words before") << "setItemSrc" << "" << 30 << "<p>nové</p>" << true;
        // For the rows that change the size, the HTML has to equal the src given to makeItem()
        // below, because the expected layout is computed from it.
        QTest::newRow("size, new width") << "setItemSize" << "old2" << 70 << "<p>a b</p>" << true;
        QTest::newRow("geometry, new width") << "setItemGeometry" << "old2" << 70 << "<p>a b</p>" << true;
        QTest::newRow("size, same width") << "setItemSize" << "old2" << 30 << "<p>a b</p>" << false;
        // The width changes, but without stored words no layout is made, unlike for new HTML two
        // groups above.
        QTest::newRow("size, no words") << "setItemSize" << "" << 70 << "<p>a b</p>" << false;
    }

    void textLayoutFollowsHtmlAndWidth()
    {
        QFETCH(QString, setter);
        QFETCH(QString, storedSrc2);
        QFETCH(int, width);
        QFETCH(QString, html);
        QFETCH(bool, laidOut);
        // src and src2 given here replace the "old" values of the common list.
        const int id = makeItem(QStringLiteral("text"),
                                QStringLiteral("src = '%1', src2 = '%2'").arg(QStringLiteral("<p>a b</p>"),
                                                                               storedSrc2));
        QVERIFY(id > 0);
        SetterArgs args;
        args.t1 = html;
        // setItemSize takes its width and height from n1 and n2, setItemGeometry from n3 and n4
        // after left and top. For a width of 70 the first gets 70, 50 and the second 0, 0, 70, 50.
        args.n1 = setter == QLatin1String("setItemSize") ? width : 0;
        args.n2 = setter == QLatin1String("setItemSize") ? 50 : 0;
        args.n3 = width;
        args.n4 = 50;
        callSetter(title, setter, id, args, nullptr);
        // Without a new layout the stored words have to stay as they were, also when they are
        // empty.
        QString expected = storedSrc2;
        if (laidOut) {
            // What the layout gives at that width; none is stored as ''.
            expected = vq::VarnelFile::getSrc2(width, html);
            if (expected.isNull())
                expected = QStringLiteral("");
        }
        // quote() puts the value in apostrophes and would show a null as NULL, so an empty text
        // and a missing one cannot be mixed up.
        QCOMPARE(storedColumns(QStringLiteral("quote(src2)"), id),
                 QStringLiteral("'%1'").arg(expected));
    }

    // Changing where a jump item leads refreshes the category lists; other
    // types and other connections do not.
    void jumpSourcesRefreshCategoryLists_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("onOther");
        // By how much the counter has to grow during the one call.
        QTest::addColumn<int>("refreshes");

        QTest::newRow("src of a jump") << "setItemSrc" << "jump" << false << 1;
        QTest::newRow("content of a jump") << "setItemContent" << "jump" << false << 1;
        // The setter writes src together with the high-resolution file, so it counts as a change
        // of the jump's target too.
        QTest::newRow("image files of a jump") << "setItemImageFiles" << "jump" << false << 1;
        QTest::newRow("src of an image") << "setItemSrc" << "image" << false << 0;
        // The item is a jump, but it is written in another file, so the lists of the open title do
        // not change.
        QTest::newRow("src of a jump elsewhere") << "setItemSrc" << "jump" << true << 0;
    }

    void jumpSourcesRefreshCategoryLists()
    {
        QFETCH(QString, setter);
        QFETCH(QString, type);
        QFETCH(bool, onOther);
        QFETCH(int, refreshes);
        const int id = makeItem(type, QString());
        QVERIFY(id > 0);
        QSqlDatabase other;
        if (onOther) {
            other = otherTitle(type, QString());
            QVERIFY(other.isOpen());
        }
        SetterArgs args;
        // Given as the new src of the item; the numbers are the width and height that
        // setItemContent needs.
        args.t1 = QStringLiteral("3");
        args.n1 = 30;
        args.n2 = 40;
        // The counter is static and keeps its value from row to row, so only the difference is
        // compared.
        const int count = vq::PreviewDock::catListsRefreshCount;
        callSetter(title, setter, onOther ? 5 : id, args, onOther ? &other : nullptr);
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, count + refreshes);
        if (onOther)
            other.close();
    }

    // A setter for an id without a row writes nothing and tells nobody;
    // setItemSize says so.
    void missingRowWritesNothing_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::newRow("size") << "setItemSize";
        QTest::newRow("geometry") << "setItemGeometry";
        QTest::newRow("src") << "setItemSrc";
        QTest::newRow("content") << "setItemContent";
        QTest::newRow("image files") << "setItemImageFiles";
        QTest::newRow("high-resolution image") << "setItemHighresImg";
        QTest::newRow("pos") << "setItemPos";
        QTest::newRow("layer") << "setItemLayer";
    }

    void missingRowWritesNothing()
    {
        QFETCH(QString, setter);
        // Starts from an unmodified title, so that a mark found later can only come from the
        // setter.
        QVERIFY(title->commitChanges());
        resetPreview();
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        SetterArgs args;
        args.t1 = QStringLiteral("images/a.png");
        args.n1 = 10;
        args.n2 = 20;
        // An id far above those in the new title, so no row has it.
        const SetterCall call = callSetter(title, setter, 987654, args, nullptr);
        // The two setters of this table that report a result; for the others callSetter() leaves
        // -1.
        if (setter == QLatin1String("setItemSize") || setter == QLatin1String("setItemSrc"))
            QCOMPARE(call.result, 0);
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(announced(spy), QString());
    }

    // A text of 68 MiB, longer than the program reads (another program
    // wrote it), is never written over, whatever a caller hands in: the
    // text setters refuse and say so, the width keeps the positioned words,
    // a whole record read without the text writes the rest of it.
    void unreadTextIsNeverWritten_data()
    {
        QTest::addColumn<QString>("setter");
        // The column pair shows whether the rest of the row was written: "old|30" is the untouched
        // start.
        QTest::addColumn<QString>("written");   // name and width after the call
        QTest::addColumn<bool>("refused");
        QTest::newRow("setItemSrc") << "setItemSrc" << "old|30" << true;
        QTest::newRow("setItemContent") << "setItemContent" << "old|30" << true;
        // A new width is accepted and stored, but the words are not laid out again, because that
        // would need the HTML that was not read.
        QTest::newRow("setItemSize") << "setItemSize" << "old|250" << false;
        QTest::newRow("updateItem of the record read") << "updateItem" << "nový|30" << false;
    }

    void unreadTextIsNeverWritten()
    {
        QFETCH(QString, setter);
        QFETCH(QString, written);
        QFETCH(bool, refused);
        // The length comes from 17 MiB of zero bytes: hex() turns a byte into the two characters
        // 00, and replace() turns these into the four of "slov". That makes 17 × 4 = 68 MiB, plus
        // the seven characters of the paragraph tags. The text is built inside SQLite, so it does
        // not have to be passed to the tool.
        const int id = makeItem(QStringLiteral("text"),
                                QStringLiteral("src = '<p>' || replace(hex(zeroblob(%1)), '00', 'slov') || '</p>'")
                                    .arg(17 * 1024 * 1024));
        QVERIFY(id > 0);
        // A fingerprint instead of the text: its length and hash, followed by the positioned
        // words. It is taken before and after the call without moving 68 MiB through the test.
        const QString text = QStringLiteral("length(src) || ' ' || hex(sha3(src)) || ' ' || src2");
        const QString before = storedColumns(text, id);
        // The first part is the length. The check makes sure that the item really is over 64 MiB;
        // otherwise the setters would rightly accept the new text.
        QVERIFY2(before.section(QLatin1Char(' '), 0, 0).toLongLong() > qint64(64) * 1024 * 1024, qPrintable(before));
        vqtest::ModalAnswerer answers;
        if (setter == QLatin1String("updateItem")) {
            vq::FileItem row = vq::VarnelFile::getItem(id);
            // The record says itself that its src was not read; updateItem() has to write the new
            // name and leave the stored text alone.
            QVERIFY(row.srcUnread);
            row.name = QStringLiteral("nový");
            QVERIFY(title->updateItem(row));
        } else {
            SetterArgs args;
            args.t1 = QStringLiteral("<p>nový text</p>");
            // For setItemContent this would become the new src2, so a refusal must keep both
            // texts.
            args.t2 = QStringLiteral("<p>nový text</p>");
            // 250 differs from the item's width of 30, which is what would normally bring a new
            // layout; the other setters get the old width.
            args.n1 = setter == QLatin1String("setItemSize") ? 250 : 30;
            args.n2 = 40;
            const SetterCall call = callSetter(title, setter, id, args, nullptr);
            // setItemContent has no result, so for it the refusal is seen from the dialog and the
            // stored row.
            if (call.result >= 0)
                QCOMPARE(call.result, refused ? 0 : 1);
        }
        // Covers src2 too, so a layout made from the missing text would be noticed here.
        QCOMPARE(storedColumns(text, id), before);
        QCOMPARE(storedColumns(QStringLiteral("name || '|' || width"), id), written);
        QStringList told;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            told << shown.text;
        // The whole list is compared: a refusal shows exactly one dialog, naming the item, and an
        // accepted call shows none.
        QCOMPARE(told, refused ? QStringList{QStringLiteral("Text položky %1 je delší než 64 MB a program ho nenačetl; "
                                                            "nelze ho změnit a zůstává, jak byl.")
                                                 .arg(id)}
                               : QStringList());
    }

    // A setter without a page lookup counts an id without a row as written:
    // the name is still announced.
    void nameOfAMissingRowIsStillAnnounced()
    {
        // Brings the title to unmodified, so the 1 expected below is the work of setItemName().
        QVERIFY(title->commitChanges());
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        title->setItemName(987654, QStringLiteral("nikdo"));
        // Differs from the setters in missingRowWritesNothing(): an update that matches no row is
        // not an error for SQLite, and this setter does not look the row up first. A caller that
        // needs to know whether the item exists has to find out itself.
        QCOMPARE(title->isModified(), 1);
        QCOMPARE(announced(spy), QStringLiteral("itemNameChanged: nikdo"));
    }
};

QTEST_MAIN(TestItemSetters)
#include "tst_itemsetters.moc"
