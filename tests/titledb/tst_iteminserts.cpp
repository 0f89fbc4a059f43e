// The row builders of page items, read back with the sqlite3 tool.

#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/SyncId.h"
#include "titledb/TitleSchema.h"
#include "titledb/VarnelFile.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>

using Builder = int (vq::VarnelFile::*)(const vq::FileItem &, int, QSqlDatabase *, const QByteArray &);

// Describes what one insert method is expected to write for a given record. expectedValue() turns
// these fields into the text of each column.
struct BuilderCase {
    // Called on the open title with the record, the page id, the connection and the sync id.
    Builder builder;
    QString type;           // the record's type
    QString columns;        // in statement order, ", " separated
    // True where the builder turns backslashes in src into slashes, false where the text is stored
    // unchanged.
    bool srcSlashes;
    // With "record" prev_img is stored as given, with "YN" it becomes Y for exactly "Y" and N for
    // anything else, and with "N" it is N whatever the record holds.
    QString prevMode;       // "record", "YN", "N"
    // zeroSize, zeroPlace and deact are looked for inside the text and can be combined, as in
    // "zeroSize deact". freehand and angle0 are compared with the whole text, so they work only
    // when they stand alone.
    QString particular;     // "zeroSize", "zeroPlace", "deact", "freehand", "angle0"
};
// Lets the struct travel through a QtTest data column. The macro has to be used at global level,
// which keeps BuilderCase out of the unnamed namespace below.
Q_DECLARE_METATYPE(BuilderCase)

namespace {

// Every column of items but id, in the order of the new schema.
const QStringList allColumns = QString::fromLatin1(
    "pg_id group_id album_id type left top width height region src src2 prev_img highres_img layer "
    "expose_layer name brush_color pen_color pen_width pen_style locked_by script deactivated "
    "ignore_move hidden angle href zoom home measure keep_aspect_ratio snap_mark snap_accept "
    "snap_revoke snap_target ortog_move left_limit right_limit top_limit bottom_limit prop "
    "created_by created_on updated_on im_id sync_id").split(QLatin1Char(' '));

// Gives the same form as sqlite3's quote() for a text: single quotes around it and inner ones
// doubled, so it's becomes 'it''s'.
QString quoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// What sqlite3's quote() shows for a column the builder leaves out.
QString schemaDefault(const QString &column)
{
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("pen_style"), QStringLiteral("1")}, {QStringLiteral("snap_accept"), QStringLiteral("2")},
        {QStringLiteral("snap_revoke"), QStringLiteral("1")}, {QStringLiteral("angle"), QStringLiteral("0")},
        {QStringLiteral("home"), QStringLiteral("0")}, {QStringLiteral("measure"), QStringLiteral("0")},
        {QStringLiteral("keep_aspect_ratio"), QStringLiteral("0")}, {QStringLiteral("snap_mark"), QStringLiteral("0")},
        {QStringLiteral("snap_target"), QStringLiteral("0")}, {QStringLiteral("ortog_move"), QStringLiteral("0")},
        {QStringLiteral("deactivated"), QStringLiteral("0")}, {QStringLiteral("ignore_move"), QStringLiteral("0")},
        {QStringLiteral("hidden"), QStringLiteral("0")},
    };
    // Every column not in the table defaults to NULL, which quote() prints as the bare word
    // without quotes.
    return defaults.value(column, QStringLiteral("NULL"));
}

// A record whose every field differs from the schema defaults.
vq::FileItem richRecord(const QString &type, bool flags)
{
    // The numbers differ from one another where they can, so that two columns swapped in a
    // statement give a mismatch. For instance pen_width is 14 and pen_style 3, and the four limits
    // are 10, 20, 30 and 40.
    vq::FileItem r;
    r.type = type;
    // Backslashes show which builders convert the path: the stored text is media/sub/file.png or
    // the original.
    r.src = QStringLiteral("media\\sub\\file.png");
    // Texts with a single quote would break a statement that pastes values in without escaping
    // them.
    r.highresImg = QStringLiteral("hi'res.png");
    // Not "Y", so builders in "YN" mode must store N for it.
    r.prevImg = QStringLiteral("prev.png");
    // With flags true, home, deactivated and the like are stored as 1 and differ from the default
    // 0. With flags false they equal the default, and that run shows instead that the builder does
    // not write a constant 1.
    r.home = flags;
    r.albumId = 11;
    r.locked = flags;
    r.deactivated = flags;
    r.ignoreMove = flags;
    // The column is the reverse of this field: hidden is 1 when visible is false, so this too
    // follows flags.
    r.visible = !flags;
    r.left = 101;
    r.top = -102;
    r.width = 103;
    r.height = 104;
    r.layer = 12;
    r.exposeLayer = 13;
    r.name = QStringLiteral("it's");
    r.brushColor = QStringLiteral("#ff112233");
    r.penColor = QStringLiteral("#ff445566");
    r.penWidth = 14;
    r.penStyle = 3;
    r.script = QStringLiteral("go('x');");
    r.angle = 7;
    r.href = QStringLiteral("http://example.org/?a=1&b='2'");
    r.zoom = QStringLiteral("1.5");
    r.region = QStringLiteral("1,2;3,4");
    r.measure = flags;
    r.keepAspectRatio = flags;
    r.snapMark = 8;
    r.snapTarget = 9;
    r.snapAccept = QStringLiteral("5");
    r.snapRevoke = QStringLiteral("6");
    r.ortogMove = 2;
    r.leftLimit = 10;
    r.rightLimit = 20;
    r.topLimit = 30;
    r.bottomLimit = 40;
    r.imId = QStringLiteral("7#1");
    r.prop = QStringLiteral("a:b|c:d");
    // Fields that no builder writes.
    r.src2 = QStringLiteral("not written");
    // The page comes from the builder's argument; 999 in pg_id would mean that the record's own
    // page was used.
    r.pgId = 999;
    r.groupId = 55;
    r.id = 77;
    // created_by has to be the current user, so this name must not turn up in the row.
    r.createdBy = QStringLiteral("someone else");
    r.createdOn = QStringLiteral("2001-01-01 00:00:00");
    return r;
}


// The value the builder must have written, as sqlite3's quote() shows it.
QString expectedValue(const BuilderCase &c, const vq::FileItem &r, const QString &column, int pageId,
                      const QString &user, const QString &syncId)
{
    // These marks are searched for inside the text, so poly can carry "zeroSize zeroPlace" and
    // have left, top, width and height all stored as 0.
    const bool zeroSize = c.particular.contains(QLatin1String("zeroSize"));
    const bool zeroPlace = c.particular.contains(QLatin1String("zeroPlace"));
    // A freehand row differs in three columns: deactivated and ignore_move are 1 whatever the
    // record says, and angle is 0.
    const bool freehand = c.particular == QLatin1String("freehand");
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    auto num = [](int v) { return QString::number(v); };
    if (column == QLatin1String("pg_id")) return num(pageId);
    if (column == QLatin1String("type")) return quoted(c.type);
    if (column == QLatin1String("left")) return num(zeroPlace ? 0 : r.left);
    if (column == QLatin1String("top")) return num(zeroPlace ? 0 : r.top);
    if (column == QLatin1String("width")) return num(zeroSize ? 0 : r.width);
    if (column == QLatin1String("height")) return num(zeroSize ? 0 : r.height);
    if (column == QLatin1String("region")) return quoted(r.region);
    if (column == QLatin1String("src")) {
        // Works on a copy, as replace() changes the string in place and the record is used for the
        // other columns too.
        QString src = r.src;
        if (c.srcSlashes)
            src.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return quoted(src);
    }
    if (column == QLatin1String("prev_img")) {
        if (c.prevMode == QLatin1String("N")) return quoted(QStringLiteral("N"));
        // Only an exact "Y" survives; a path such as prev.png becomes N.
        if (c.prevMode == QLatin1String("YN"))
            return quoted(r.prevImg == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
        return quoted(r.prevImg);
    }
    if (column == QLatin1String("highres_img")) return quoted(r.highresImg);
    if (column == QLatin1String("layer")) return num(r.layer);
    if (column == QLatin1String("expose_layer")) return num(r.exposeLayer);
    if (column == QLatin1String("name")) return quoted(r.name);
    if (column == QLatin1String("brush_color")) return quoted(r.brushColor);
    if (column == QLatin1String("pen_color")) return quoted(r.penColor);
    if (column == QLatin1String("pen_width")) return num(r.penWidth);
    if (column == QLatin1String("pen_style")) return num(r.penStyle);
    // The column holds a name, not a flag: 'anonymous' when locked and an empty text when not.
    // NULL is expected only where a builder leaves the column out.
    if (column == QLatin1String("locked_by")) return quoted(r.locked ? QStringLiteral("anonymous") : QString());
    if (column == QLatin1String("script")) return quoted(r.script);
    if (column == QLatin1String("deactivated"))
        return flag(r.deactivated || c.particular.contains(QLatin1String("deact")) || freehand);
    if (column == QLatin1String("ignore_move")) return flag(r.ignoreMove || freehand);
    if (column == QLatin1String("hidden")) return flag(!r.visible);
    if (column == QLatin1String("created_by")) return quoted(user);
    // freehand and angle0 builders write 0 even though the record's angle is 7.
    if (column == QLatin1String("angle"))
        return num(freehand || c.particular == QLatin1String("angle0") ? 0 : r.angle);
    if (column == QLatin1String("href")) return quoted(r.href);
    if (column == QLatin1String("zoom")) return quoted(r.zoom);
    if (column == QLatin1String("home")) return flag(r.home);
    if (column == QLatin1String("measure")) return flag(r.measure);
    if (column == QLatin1String("keep_aspect_ratio")) return flag(r.keepAspectRatio);
    if (column == QLatin1String("snap_mark")) return num(r.snapMark);
    if (column == QLatin1String("snap_target")) return num(r.snapTarget);
    // INTEGER columns: SQLite stores the digit texts as numbers.
    if (column == QLatin1String("snap_accept")) return r.snapAccept;
    // Returned without quotes for the same reason as snap_accept: the record holds the text 6, the
    // row the number 6.
    if (column == QLatin1String("snap_revoke")) return r.snapRevoke;
    if (column == QLatin1String("ortog_move")) return num(r.ortogMove);
    // Each limit has one value that stands for "no limit" and is stored as NULL: INT_MIN for left
    // and top, INT_MAX for right and bottom.
    if (column == QLatin1String("left_limit")) return r.leftLimit == INT_MIN ? QStringLiteral("NULL") : num(r.leftLimit);
    if (column == QLatin1String("right_limit")) return r.rightLimit == INT_MAX ? QStringLiteral("NULL") : num(r.rightLimit);
    if (column == QLatin1String("top_limit")) return r.topLimit == INT_MIN ? QStringLiteral("NULL") : num(r.topLimit);
    if (column == QLatin1String("bottom_limit")) return r.bottomLimit == INT_MAX ? QStringLiteral("NULL") : num(r.bottomLimit);
    if (column == QLatin1String("im_id")) return quoted(r.imId);
    if (column == QLatin1String("prop")) return quoted(r.prop);
    if (column == QLatin1String("sync_id")) return quoted(syncId);
    if (column == QLatin1String("album_id")) return num(r.albumId);
    // No column's quote() output is a lone question mark, so a column listed as written but not
    // handled above makes the comparison fail instead of slipping through. created_on is not
    // handled here because the caller checks its form itself.
    return QStringLiteral("?");
}

// Shared as it stands by video, video2, extapp, jump and link. The album and script lists are made
// from it by inserting one column.
const QString videoColumns = QStringLiteral(
    "pg_id, type, left, top, width, height, src, prev_img, layer, name, locked_by, script, deactivated, "
    "ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, left_limit, right_limit, "
    "top_limit, bottom_limit, prop, sync_id");
// Common start of the two image builders; each case appends its own tail, and the animated one has
// zoom in addition.
const QString imageColumns = QStringLiteral(
    "pg_id, type, left, top, width, height, region, src, layer, prev_img, highres_img, name, locked_by, "
    "script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, "
    "keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, ortog_move, left_limit, "
    "right_limit, top_limit, bottom_limit");

// One entry per record type and builder. A builder that serves two types, such as insertVideoRow()
// for video and video2, has two entries, because the type column has to come from the record. A
// new builder needs an entry here to be covered by the test.
QList<QPair<QString, BuilderCase>> builderCases()
{
    using F = vq::VarnelFile;
    QString album = videoColumns;
    // The replacement relies on the text "home, ortog_move" occurring in videoColumns. If that
    // list is reordered, nothing is inserted, album_id is then expected to be NULL, and the
    // written 11 makes the test fail.
    album.replace(QStringLiteral("home, ortog_move"), QStringLiteral("home, album_id, ortog_move"));
    QString script = videoColumns;
    // The script builder stores pen_width as well, although it writes no other pen column.
    script.replace(QStringLiteral("home, ortog_move"), QStringLiteral("home, pen_width, ortog_move"));
    return {
        {"image", {&F::insertImageRow, "image", imageColumns + ", im_id, prop, sync_id", true, "YN", ""}},
        {"animated gif", {&F::insertAnimGifRow, "image", imageColumns + ", zoom, im_id, prop, sync_id", true, "YN", ""}},
        {"flash", {&F::insertFlashRow, "flash", "pg_id, type, left, top, width, height, src, layer, name, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop, sync_id", true, "record", ""}},
        {"point", {&F::insertPointRow, "point", "pg_id, type, left, top, width, height, layer, name, pen_color, locked_by, deactivated, ignore_move, hidden, created_by, created_on, ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop, sync_id", false, "record", "zeroSize deact"}},
        {"line", {&F::insertLineRow, "line", "pg_id, type, left, top, width, height, layer, name, brush_color, pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, measure, prop, sync_id", false, "record", ""}},
        {"rect", {&F::insertRectRow, "rect", "pg_id, type, left, top, width, height, layer, expose_layer, name, brush_color, pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, measure, snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id", false, "record", ""}},
        {"svg", {&F::insertSvgRow, "svg", "pg_id, type, left, top, width, height, src, layer, expose_layer, name, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, measure, prop, sync_id", true, "record", ""}},
        {"ellipse", {&F::insertEllipseRow, "ellipse", "pg_id, type, left, top, width, height, layer, expose_layer, name, brush_color, pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id", false, "record", ""}},
        {"audio", {&F::insertAudioRow, "audio", "pg_id, type, left, top, width, height, src, prev_img, layer, name, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, left_limit, right_limit, top_limit, bottom_limit, snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id", true, "record", ""}},
        {"video", {&F::insertVideoRow, "video", videoColumns, true, "record", ""}},
        {"video2", {&F::insertVideoRow, "video2", videoColumns, true, "record", ""}},
        {"extapp", {&F::insertExtAppRow, "extapp", videoColumns, true, "record", ""}},
        {"note", {&F::insertNoteRow, "note", "pg_id, type, left, top, width, height, src, layer, prev_img, name, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop, sync_id", false, "record", ""}},
        {"jump", {&F::insertJumpRow, "jump", videoColumns, false, "record", ""}},
        {"script", {&F::insertScriptRow, "script", script, false, "record", ""}},
        {"link", {&F::insertLinkRow, "link", videoColumns, false, "record", ""}},
        {"album", {&F::insertAlbumRow, "album", album, false, "record", ""}},
        {"vq", {&F::insertVQRow, "vq", "pg_id, type, left, top, width, height, region, src, prev_img, layer, name, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop, sync_id", true, "record", ""}},
        {"web", {&F::insertWebRow, "web", "pg_id, type, left, top, width, height, region, src, layer, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, name, home, im_id, prop, sync_id", true, "record", ""}},
        {"freehand", {&F::insertFreeHandRow, "freehand", "pg_id, type, left, top, width, height, src, layer, prev_img, deactivated, ignore_move, hidden, home, created_by, created_on, angle, prop, sync_id", true, "N", "freehand"}},
        {"mathml", {&F::insertMathMLRow, "mathml", "pg_id, type, left, top, width, height, src, layer, name, deactivated, ignore_move, hidden, created_by, created_on, angle, ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop, sync_id", false, "record", "angle0"}},
        {"timeline", {&F::insertTimeLineRow, "timeline", "pg_id, type, left, top, width, height, src, layer, prev_img, name, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, zoom, home, prop, sync_id", true, "YN", ""}},
        {"ocr", {&F::insertOCRRow, "ocr", "pg_id, type, left, top, width, height, src, layer, name, brush_color, pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, prop, sync_id", false, "record", ""}},
        {"poly", {&F::insertPolyRow, "poly", "pg_id, type, left, top, width, height, region, layer, expose_layer, name, brush_color, pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, measure, snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id", false, "record", "zeroSize zeroPlace"}},
        {"polyline", {&F::insertPolyRow, "polyline", "pg_id, type, left, top, width, height, region, layer, expose_layer, name, brush_color, pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, measure, snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id", false, "record", "zeroSize zeroPlace"}},
        {"arc", {&F::insertArcRow, "arc", "pg_id, type, left, top, width, height, region, layer, name, pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, measure, prop, sync_id", false, "record", "zeroSize"}},
        {"textfield", {&F::insertTextFieldRow, "textfield", "pg_id, type, left, top, width, height, layer, name, brush_color, pen_color, locked_by, deactivated, ignore_move, hidden, created_by, created_on, angle, keep_aspect_ratio, prop, sync_id", false, "record", ""}},
        {"singlechoice", {&F::insertSingleChoiceRow, "singlechoice", "pg_id, type, left, top, width, height, layer, name, brush_color, pen_color, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, prop, sync_id", false, "record", ""}},
        {"game", {&F::insertGameRow, "game", "pg_id, type, src, left, top, width, height, layer, name, locked_by, deactivated, ignore_move, hidden, created_by, created_on, angle, prop, sync_id", false, "record", ""}},
    };
}

// Counts through the given connection, so uncommitted rows of that connection are included. A
// failed query gives -1, which no real count can be.
int countItems(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select count(*) from items;")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

// All tests share one open title and one second title file, both made in initTestCase(). Rows pile
// up in them from test to test, so a test finds its rows by the ids it got back or compares counts
// taken before and after, and never expects an empty table.
class TstItemInserts : public QObject
{
    Q_OBJECT

private:
    // Holds the open title, which is on Qt's default connection.
    vqtest::TempTitleDir dir;
    vqtest::TempTitleDir otherDir{QStringLiteral("other")};
    // Owned by this class and deleted in cleanupTestCase(); vq::openTitle points to the same
    // object.
    vq::VarnelFile *title = nullptr;
    int pageId = -1;
    int otherPageId = -1;

    // Looks the connection up by name each time. A handle kept as a member would still be in use
    // when cleanupTestCase() removes the connection.
    QSqlDatabase otherDb() const { return QSqlDatabase::database(QStringLiteral("other-title")); }

    // sqlite3's quote() of every column of the row, one per line.
    QStringList cliRow(const QString &file, int id) const
    {
        QStringList parts;
        // Wrapping each column in quote() turns NULL into a word. A plain NULL would make the
        // whole joined expression NULL. The double quotes make a name like left an identifier.
        for (const QString &column : allColumns)
            parts << QStringLiteral("quote(\"%1\")").arg(column);
        // The columns are joined by line feeds into one value, since the tool's own separator '|'
        // also occurs in the prop text a:b|c:d. This works only for rows whose texts have no line
        // break, which holds for richRecord().
        const QStringList lines = vqtest::sqliteLines(
            file, QStringLiteral("select %1 from items where id = %2;")
                      .arg(parts.join(QStringLiteral(" || char(10) || "))).arg(id));
        return lines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && otherDir.isValid());
        vq::MainWindow::instance();
        vq::FileDocument document;
        document.name = QStringLiteral("Inserts");
        title = new vq::VarnelFile(dir.titlePath(), document);
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
        pageId = title->activePageId();
        QVERIFY(pageId > 0);
        // Without a name, database() gives the default connection, the one the title works on.
        QSqlQuery query(QSqlDatabase::database());
        // Gives the tests a way to make an insert fail on demand: a row named 'fail' is refused.
        // The trigger exists in the open title only, so the second file accepts the same name.
        QVERIFY(query.exec(QStringLiteral(
            "create trigger refuse_named_fail before insert on items when new.name = 'fail' "
            "begin select raise(abort, 'refused'); end;")));
        // The trigger must be saved now. SQLite rolls back schema changes too, so a later
        // discardChanges() would otherwise remove it.
        QVERIFY(title->commitChanges());

        // Another title file, as a page merge or template export writes it.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-title"));
        other.setDatabaseName(otherDir.titlePath());
        QVERIFY(other.open());
        QSqlQuery make(other);
        // The tables come from the same statements as a new title, so the defaults seen in this
        // file are those of the schema itself.
        for (const QString &statement : vq::titleTableStatements())
            QVERIFY2(make.exec(statement), qPrintable(statement));
        QVERIFY(make.exec(QStringLiteral("insert into pages(doc_id, ord) values(1, 1);")));
        // The id is read from the query that made the insert, before that query is used for
        // anything else.
        otherPageId = make.lastInsertId().toInt();
        QVERIFY(otherPageId > 0);
    }

    void cleanupTestCase()
    {
        // The handle is a temporary that is gone at the end of this statement, so none is left
        // when the next line removes the connection.
        QSqlDatabase::database(QStringLiteral("other-title")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("other-title"));
        delete title;
    }

    void init()
    {
        // Runs before every test and data row, because both the override and the login feed
        // created_by and would otherwise carry over from the previous test.
        title->clearUserOverride();
        vq::MainWindow::instance()->setCurrentUserLogin(QString());
    }

    void everyBuilderWritesItsColumns_data()
    {
        QTest::addColumn<BuilderCase>("builderCase");
        QTest::addColumn<bool>("flags");
        // Every case runs twice, since a flag column can only be judged by seeing it both as 1 and
        // as 0.
        for (const auto &entry : builderCases()) {
            QTest::newRow(qPrintable(entry.first + QStringLiteral(", flags set"))) << entry.second << true;
            QTest::newRow(qPrintable(entry.first + QStringLiteral(", flags clear"))) << entry.second << false;
        }
    }

    // Inserts a record with all fields filled and then checks every column of the row, not just
    // the written ones. A column the builder should leave out must show the schema default, so a
    // value written by mistake is found as well.
    void everyBuilderWritesItsColumns()
    {
        QFETCH(BuilderCase, builderCase);
        QFETCH(bool, flags);
        const vq::FileItem record = richRecord(builderCase.type, flags);
        // The quote in the sync id and the one in the user name show that these two values are
        // passed on intact too.
        const QByteArray syncId("pre'fix12345");
        title->setUserOverride(QStringLiteral("o'tester"));

        QSqlDatabase other = otherDb();
        // Goes through the member pointer of the case. The connection is passed by address, which
        // is why a named local copy of the handle is needed.
        const int id = (title->*builderCase.builder)(record, otherPageId, &other, syncId);
        QVERIFY(id > 0);

        // The list is used only to ask whether a column is written; the order of the columns is
        // not checked.
        const QStringList written = builderCase.columns.split(QStringLiteral(", "));
        const QStringList row = cliRow(otherDir.titlePath(), id);
        // Guards the index access below: a missing row or a text with a line break would give
        // another number of lines.
        QCOMPARE(row.size(), allColumns.size());
        for (int i = 0; i < allColumns.size(); ++i) {
            const QString &column = allColumns.at(i);
            // The time of the insert is not known in advance, so only the form is checked. The
            // quotes are part of the pattern, so a NULL fails it.
            if (column == QLatin1String("created_on")) {
                QVERIFY2(QRegularExpression(QStringLiteral("^'\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d'$"))
                             .match(row.at(i)).hasMatch(), qPrintable(row.at(i)));
                continue;
            }
            const QString expected = written.contains(column)
                ? expectedValue(builderCase, record, column, otherPageId, QStringLiteral("o'tester"),
                                QString::fromLatin1(syncId))
                : schemaDefault(column);
            // Reports the column name with both values; a plain comparison would not tell which
            // column of the row is wrong.
            if (row.at(i) != expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3").arg(column, row.at(i), expected)));
        }
    }

    void limitsAndFlags_data()
    {
        QTest::addColumn<int>("leftLimit");
        QTest::addColumn<int>("rightLimit");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("absent values") << INT_MIN << INT_MAX << "NULL" << "NULL";
        // The extreme values mean "absent" only on their own side. INT_MAX as a left limit and
        // INT_MIN as a right limit are ordinary numbers and must be stored.
        QTest::newRow("swapped extremes") << INT_MAX << INT_MIN << "2147483647" << "-2147483648";
        // Zero is a real limit and must not be taken for a missing one.
        QTest::newRow("zeros") << 0 << 0 << "0" << "0";
    }

    void limitsAndFlags()
    {
        QFETCH(int, leftLimit);
        QFETCH(int, rightLimit);
        QFETCH(QString, left);
        QFETCH(QString, right);
        vq::FileItem record;
        record.type = QStringLiteral("image");
        record.visible = true;    // a default record is hidden
        record.src = QStringLiteral("images\\pic.png");
        record.leftLimit = leftLimit;
        record.rightLimit = rightLimit;
        // The top limit follows the rule of the left one and the bottom limit that of the right
        // one, so one pair of inputs covers all four columns.
        record.topLimit = leftLimit;
        record.bottomLimit = rightLimit;
        QSqlDatabase other = otherDb();
        const int id = title->insertImageRow(record, otherPageId, &other);
        QVERIFY(id > 0);
        // The same row also shows three other rules: backslashes in src become slashes, an
        // unlocked item has an empty text in locked_by, and a visible one has hidden 0.
        QCOMPARE(vqtest::sqliteLines(otherDir.titlePath(), QStringLiteral(
                     "select quote(left_limit), quote(right_limit), quote(top_limit), quote(bottom_limit), "
                     "src, quote(locked_by), hidden from items where id = %1;").arg(id)),
                 QStringList() << QStringLiteral("%1|%2|%1|%2|images/pic.png|''|0").arg(left, right));
    }

    void lockedByNullForFreehandAndMathml()
    {
        // The record is locked, so any builder that writes locked_by would store 'anonymous' here.
        // These two leave the column out, and it stays NULL even for a locked item.
        vq::FileItem record = richRecord(QStringLiteral("freehand"), true);
        QSqlDatabase other = otherDb();
        const int a = title->insertFreeHandRow(record, otherPageId, &other);
        record.type = QStringLiteral("mathml");
        const int b = title->insertMathMLRow(record, otherPageId, &other);
        // No sorting is needed, as the same answer is expected for both rows.
        QCOMPARE(vqtest::sqliteLines(otherDir.titlePath(), QStringLiteral(
                     "select typeof(locked_by) from items where id in (%1, %2);").arg(a).arg(b)),
                 QStringList() << QStringLiteral("null") << QStringLiteral("null"));
    }

    void previewMarker_data()
    {
        QTest::addColumn<QString>("prevImg");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("audio");
        QTest::newRow("Y") << "Y" << "Y" << "Y";
        // The comparison is case-sensitive, so the image row gets N while audio keeps the small
        // letter.
        QTest::newRow("lower-case y") << "y" << "N" << "y";
        // For the image an empty value counts as "no preview" and becomes N. The audio row must
        // hold an empty text, not NULL.
        QTest::newRow("empty") << "" << "N" << "";
        QTest::newRow("a path") << "p.png" << "N" << "p.png";
    }

    void previewMarker()
    {
        QFETCH(QString, prevImg);
        QFETCH(QString, image);
        QFETCH(QString, audio);
        vq::FileItem record;
        record.type = QStringLiteral("image");
        record.prevImg = prevImg;
        QSqlDatabase other = otherDb();
        const int a = title->insertImageRow(record, otherPageId, &other);
        record.type = QStringLiteral("audio");
        const int b = title->insertAudioRow(record, otherPageId, &other);
        // typeof() keeps an empty text apart from NULL: the first prints "text:", while NULL would
        // make the whole expression empty. Sorting by id puts the image first because it was
        // inserted first.
        QCOMPARE(vqtest::sqliteLines(otherDir.titlePath(), QStringLiteral(
                     "select typeof(prev_img) || ':' || prev_img from items where id in (%1, %2) order by id;")
                     .arg(a).arg(b)),
                 QStringList() << QStringLiteral("text:") + image << QStringLiteral("text:") + audio);
    }

    void hostileTextsAreStoredAsTheyAre()
    {
        // Combines a quote that would end a literal, a further statement, a comment mark, a
        // backslash, control characters and a letter outside Latin-1. Each has to come back
        // unchanged.
        const QString evil = QStringLiteral("x'); drop table items; --\\ \"q\" \n\t\x01 ž");
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        record.name = evil;
        record.script = evil;
        title->setUserOverride(evil);
        QSqlDatabase other = otherDb();
        const int id = title->insertRectRow(record, otherPageId, &other, QByteArray("a'b\x7f"));
        QVERIFY(id > 0);
        // Read through Qt and not with the tool, because the line break in the text would split
        // the tool's output.
        QSqlQuery query(other);
        QVERIFY(query.exec(QStringLiteral("select name, script, created_by, sync_id from items where id = %1;").arg(id)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), evil);
        QCOMPARE(query.value(1).toString(), evil);
        QCOMPARE(query.value(2).toString(), evil);
        QCOMPARE(query.value(3).toString(), QStringLiteral("a'b\x7f"));
        // The table still answers with rows, so the drop statement inside the text was never
        // executed.
        QVERIFY(countItems(other) > 0);
    }

    void newSyncIdWhenNoneGiven()
    {
        vq::FileItem record;
        record.type = QStringLiteral("line");
        record.syncId = QByteArray("from-the-record");   // not read by the builders
        QSqlDatabase other = otherDb();
        // Neither call passes a sync id, so the builder has to make one. Two calls with the same
        // record must give two different ids.
        const int a = title->insertLineRow(record, otherPageId, &other);
        const int b = title->insertLineRow(record, otherPageId, &other);
        QSqlQuery query(other);
        QVERIFY(query.exec(QStringLiteral("select sync_id from items where id in (%1, %2) order by id;").arg(a).arg(b)));
        QStringList ids;
        while (query.next())
            ids << query.value(0).toString();
        QCOMPARE(ids.size(), 2);
        QVERIFY(ids.at(0) != ids.at(1));
        for (const QString &id : ids) {
            QVERIFY(id.size() >= 11);
            // The prefix shows that the id was generated and not taken from the record, whose
            // syncId starts differently.
            QVERIFY(id.toLatin1().startsWith(vq::syncIdPrefix));
        }
    }

    void createdByIsTheCurrentUser_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("createdBy");
        QTest::newRow("named user") << "petr" << "'petr'";
        // Both the name "Anonymous" and an empty login are stored as an empty text, so a row of an
        // unknown user has one form only and is never NULL.
        QTest::newRow("anonymous") << "Anonymous" << "''";
        QTest::newRow("nobody logged in") << "" << "''";
    }

    void createdByIsTheCurrentUser()
    {
        QFETCH(QString, login);
        QFETCH(QString, createdBy);
        // Takes effect because init() has cleared the override that the other tests set.
        vq::MainWindow::instance()->setCurrentUserLogin(login);
        vq::FileItem record;
        record.type = QStringLiteral("ellipse");
        QSqlDatabase other = otherDb();
        const int id = title->insertEllipseRow(record, otherPageId, &other);
        QCOMPARE(vqtest::sqliteLines(otherDir.titlePath(),
                                     QStringLiteral("select quote(created_by) from items where id = %1;").arg(id)),
                 QStringList() << createdBy);
    }

    // ------------------------------------------------------------ the open title

    void defaultConnectionMarksTheTitle()
    {
        // Saving first brings unsavedState to 0, so the 1 below can only come from the insert.
        QVERIFY(title->commitChanges());
        QCOMPARE(title->unsavedState, 0);
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        // Without a connection argument the row goes into the open title, and only then are the
        // title and the page marked.
        const int id = title->insertRectRow(record, pageId);
        QVERIFY(id > 0);
        QCOMPARE(title->unsavedState, 1);
        // The page that received the item is marked as well, through its entry in the page cache.
        QCOMPARE(title->pagesCache().value(pageId)->previewState, 1);
        // The undo log can take the new row back.
        QSqlQuery query(QSqlDatabase::database());
        // The newest entry of the log is the reverse of the insert just made: a DELETE for exactly
        // that rowid.
        QVERIFY(query.exec(QStringLiteral("select statement from undolog order by id desc limit 1;")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("DELETE FROM items WHERE rowid=%1").arg(id));
        // Saved, the row is in the file.
        QVERIFY(title->commitChanges());
        // The tool can read the row only after the commit above.
        QCOMPARE(vqtest::sqliteLines(dir.titlePath(),
                                     QStringLiteral("select type, pg_id from items where id = %1;").arg(id)),
                 QStringList() << QStringLiteral("rect|%1").arg(pageId));
    }

    void failedInsertStillMarksTheTitle()
    {
        QVERIFY(title->commitChanges());
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        // This name sets off the trigger from initTestCase().
        record.name = QStringLiteral("fail");
        const int before = countItems(QSqlDatabase::database());
        // A refused insert returns 0, which is no valid row id.
        QCOMPARE(title->insertRectRow(record, pageId), 0);
        // The title counts as changed even though no row was added, so callers cannot take
        // unsavedState as proof that an insert worked.
        QCOMPARE(title->unsavedState, 1);
        QCOMPARE(countItems(QSqlDatabase::database()), before);
        // Resets the mark for the tests that follow.
        QVERIFY(title->discardChanges());
    }

    void anotherConnectionMarksNothing()
    {
        QVERIFY(title->commitChanges());
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        QSqlDatabase other = otherDb();
        QVERIFY(title->insertRectRow(record, otherPageId, &other) > 0);
        record.name = QStringLiteral("fail");   // no such trigger there: stored
        QVERIFY(title->insertRectRow(record, otherPageId, &other) > 0);
        // Two rows went into the other file, yet the open title still counts as saved.
        QCOMPARE(title->unsavedState, 0);
    }

    void closedConnectionGivesZero()
    {
        // The connection is registered but never opened, so the insert cannot run and must report
        // 0 like any other failure.
        QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed"));
        closed.setDatabaseName(otherDir.titlePath());
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        QCOMPARE(title->insertRectRow(record, otherPageId, &closed), 0);
        // Assigning an empty handle lets go of the connection before it is removed by name.
        closed = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("closed"));
    }

    void reopenedConnectionStillInserts()
    {
        vq::FileItem record;
        record.type = QStringLiteral("svg");
        QSqlDatabase other = otherDb();
        QVERIFY(title->insertSvgRow(record, otherPageId, &other) > 0);
        // Queries prepared on a connection are of no use once it is closed. The insert after
        // reopening must therefore not depend on anything left from the first one.
        other.close();
        QVERIFY(other.open());
        const int id = title->insertSvgRow(record, otherPageId, &other);
        QVERIFY(id > 0);
        QCOMPARE(vqtest::sqliteLines(otherDir.titlePath(),
                                     QStringLiteral("select type from items where id = %1;").arg(id)),
                 QStringList() << QStringLiteral("svg"));
    }

    // ------------------------------------------------------------ matching rows

    void findRowByAudit_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QByteArray>("syncId");
        QTest::addColumn<bool>("byIdAndTime");
        QTest::addColumn<QString>("matchColumn");
        QTest::addColumn<bool>("found");
        // Each row uses a sync id of its own, because the items of earlier rows stay in the file
        // and would otherwise match too.
        QTest::newRow("by sync id") << "items" << "petr" << QByteArray("match-1") << false << "" << true;
        QTest::newRow("author with a quote") << "items" << "o'hara" << QByteArray("match-2") << false << "" << true;
        QTest::newRow("sync id with a quote") << "items" << "petr" << QByteArray("ma'tch") << false << "" << true;
        // "wrong author" is a mark for the test body and not a column name; it makes the search
        // use a name that wrote no row.
        QTest::newRow("other author") << "items" << "petr" << QByteArray("match-3") << false << "wrong author" << false;
        // With an empty sync id the search falls back to the row id together with its creation
        // time.
        QTest::newRow("by id and time") << "items" << "jana" << QByteArray() << true << "" << true;
        QTest::newRow("narrowed by page") << "items" << "petr" << QByteArray("match-4") << false << "pg_id" << true;
        // Another mark: the body searches in pg_id with the number of a page the row is not on.
        QTest::newRow("narrowed by another page") << "items" << "petr" << QByteArray("match-5") << false << "pg_id+1" << false;
        // The sync id does exist in items for this row and the next two, so -1 here comes from the
        // table or column name passed in.
        QTest::newRow("users table") << "users" << "petr" << QByteArray("match-6") << false << "" << false;
        QTest::newRow("table name with SQL") << "items where 1=1; --" << "petr" << QByteArray("match-7") << false << "" << false;
        // If this text reached the statement as it is, 1=1 would match any row; the answer has to
        // be -1.
        QTest::newRow("column with SQL") << "items" << "petr" << QByteArray("match-8") << false << "1=1 or pg_id" << false;
    }

    void findRowByAudit()
    {
        QFETCH(QString, table);
        QFETCH(QString, author);
        QFETCH(QByteArray, syncId);
        QFETCH(bool, byIdAndTime);
        QFETCH(QString, matchColumn);
        QFETCH(bool, found);
        QSqlDatabase other = otherDb();
        title->setUserOverride(author);
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        const int id = title->insertRectRow(record, otherPageId, &other, syncId);
        QVERIFY(id > 0);
        // A second row of another author with the same sync id.
        title->setUserOverride(QStringLiteral("someone"));
        // The sync id alone is now ambiguous. Only a search that also compares the author returns
        // the first row and not this one.
        QVERIFY(title->insertRectRow(record, otherPageId, &other, syncId) > 0);

        vq::AuditItems audit;
        audit.createdBy = author;
        audit.syncId = syncId;
        if (byIdAndTime) {
            // The creation time was set during the insert, so it is read back from the row instead
            // of being guessed.
            QSqlQuery query(other);
            QVERIFY(query.exec(QStringLiteral("select created_on from items where id = %1;").arg(id)));
            QVERIFY(query.next());
            audit.id = id;
            audit.createdOn = query.value(0).toString();
        }
        int matchValue = 0;
        if (matchColumn == QLatin1String("wrong author")) {
            audit.createdBy = QStringLiteral("nobody");
            matchColumn.clear();
        } else if (matchColumn == QLatin1String("pg_id")) {
            matchValue = otherPageId;
        } else if (matchColumn == QLatin1String("pg_id+1")) {
            matchColumn = QStringLiteral("pg_id");
            matchValue = otherPageId + 1;
        }
        // The last two arguments narrow the search to rows where the column has that value; an
        // empty column name means no narrowing.
        const int result = vq::VarnelFile::findRowByAudit(audit, table, &other, matchColumn, matchValue);
        QCOMPARE(result, found ? id : -1);
        // The table must still be there after a table name with SQL in it was tried.
        QVERIFY(countItems(other) > 0);
    }

    void findRowByIdNeedsTheTime()
    {
        QSqlDatabase other = otherDb();
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        title->setUserOverride(QStringLiteral("jana"));
        const int id = title->insertRectRow(record, otherPageId, &other);
        vq::AuditItems audit;
        audit.createdBy = QStringLiteral("jana");
        audit.id = id;
        // Author and id are right and only the time is wrong. Pasted into a statement, the text
        // would close the literal and add a condition that is always true; as a plain value it
        // matches nothing.
        audit.createdOn = QStringLiteral("1999-01-01 00:00:00' or '1'='1");
        QCOMPARE(vq::VarnelFile::findRowByAudit(audit, QStringLiteral("items"), &other), -1);
    }

    // ------------------------------------------------------------ several rows

    void severalRowsAllOrNothing_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("stored");
        QTest::newRow("all good") << QStringList{"rect", "image", "video2"} << QStringList{"a", "b", "c"} << true;
        // The refusal comes after two rows have gone in, so both have to be taken out again.
        QTest::newRow("last refused") << QStringList{"rect", "image", "line"} << QStringList{"a", "b", "fail"} << false;
        QTest::newRow("first refused") << QStringList{"rect", "image"} << QStringList{"fail", "b"} << false;
        // Here nothing fails in the database: the type has no builder, and that alone must refuse
        // the whole batch.
        QTest::newRow("type without builder") << QStringList{"rect", "Text"} << QStringList{"a", "b"} << false;
        QTest::newRow("empty type") << QStringList{"rect", ""} << QStringList{"a", "b"} << false;
    }

    void severalRowsAllOrNothing()
    {
        QFETCH(QStringList, types);
        QFETCH(QStringList, names);
        QFETCH(bool, stored);
        QVERIFY(title->commitChanges());
        QSqlDatabase db = QSqlDatabase::database();
        // An unsaved edit made before: it must survive a refused batch.
        vq::FileItem earlier;
        earlier.type = QStringLiteral("point");
        earlier.name = QStringLiteral("earlier");
        // Leaves the title with a pending change, so a batch that undid its work by rolling back
        // everything would lose this row.
        const int earlierId = title->insertPointRow(earlier, pageId);
        QVERIFY(earlierId > 0);
        // Taken after the earlier insert, so the count includes it and a refused batch must return
        // to exactly this number.
        const int before = countItems(db);

        QList<vq::FileItem> records;
        for (int i = 0; i < types.size(); ++i) {
            vq::FileItem r;
            r.type = types.at(i);
            r.name = names.at(i);
            records << r;
        }
        // The type of each record selects its builder. The result has one id per record, or is
        // empty when any of them failed.
        const QList<int> ids = title->insertItemRows(records, pageId);
        if (stored) {
            QCOMPARE(ids.size(), types.size());
            QCOMPARE(countItems(db), before + types.size());
            QSqlQuery query(db);
            for (int i = 0; i < ids.size(); ++i) {
                // Checks that the ids come back in the order of the records, as ids.at(i) must
                // have the type and name of record i.
                QVERIFY(query.exec(QStringLiteral("select type, name from items where id = %1;").arg(ids.at(i))));
                QVERIFY(query.next());
                QCOMPARE(query.value(0).toString(), types.at(i));
                QCOMPARE(query.value(1).toString(), names.at(i));
            }
        } else {
            QVERIFY(ids.isEmpty());
            QCOMPARE(countItems(db), before);
        }
        // The earlier edit is still there and still unsaved: a discard drops it.
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("select name from items where id = %1;").arg(earlierId)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("earlier"));
        // If the batch had committed on its own, the earlier row would survive this discard.
        QVERIFY(title->discardChanges());
        QVERIFY(query.exec(QStringLiteral("select count(*) from items where id = %1;").arg(earlierId)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }

    void severalRowsOnAnotherConnection()
    {
        QSqlDatabase other = otherDb();
        const int before = countItems(other);
        QList<vq::FileItem> records;
        // The first record is a good one, so its row has to be removed when the second type turns
        // out to have no builder.
        for (const QString &type : {QStringLiteral("rect"), QStringLiteral("nonsense")}) {
            vq::FileItem r;
            r.type = type;
            records << r;
        }
        QVERIFY(title->insertItemRows(records, otherPageId, &other).isEmpty());
        // The file is read from outside, so a row left behind by the refused batch would be
        // counted if it had been committed.
        QCOMPARE(vqtest::sqliteLines(otherDir.titlePath(), QStringLiteral("select count(*) from items;")),
                 QStringList() << QString::number(before));
        // Dropping the bad record leaves the same good one, which is now accepted.
        records.removeLast();
        // Unlike the single builders, which ignore this field, insertItemRows() takes the sync id
        // from the record and stores it.
        records.last().syncId = QByteArray("kept-sync-id");
        const QList<int> ids = title->insertItemRows(records, otherPageId, &other);
        QCOMPARE(ids.size(), 1);
        QCOMPARE(vqtest::sqliteLines(otherDir.titlePath(),
                                     QStringLiteral("select sync_id from items where id = %1;").arg(ids.first())),
                 QStringList() << QStringLiteral("kept-sync-id"));
    }
};

// The include of the .moc file is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TstItemInserts)
#include "tst_iteminserts.moc"
