// The row records in memory: defaults, file kinds, colours, the audit part,
// the text formats of single columns, the user and document records and the
// cached page entry.

#include "titledb/AuditItems.h"
#include "titledb/FileChapter.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FileItemGroup.h"
#include "titledb/FilePage.h"
#include "titledb/FileUser.h"
#include "util/ColorText.h"
#include "util/TextFunctions.h"

#include <QBuffer>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QtTest>

#include <climits>
#include <cmath>

namespace {

// Shared between captureMessages, which fills it, and dumpLines, which empties and reads it. It
// stands outside the test class because a Qt message handler is a plain function and gets no
// object to store into.
QStringList capturedLines;

// The signature is the one qInstallMessageHandler asks for. Severity and context are dropped, so a
// captured line is the bare message text without the decoration a default handler may add.
void captureMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    capturedLines << text;
}

// Each number becomes one byte, so keys with unprintable bytes can be written as lists of numbers.
// The byte-wise append would keep a 0 in the middle too, where a C string literal would end.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

// Sets just the two fields that decide how a row's file is treated; the rest keeps the defaults
// checked in defaultsAndCopies, such as id -1 and the snap texts "2" and "1".
vq::FileItem itemOf(const QString &type, const QString &src)
{
    vq::FileItem row;
    row.type = type;
    row.src = src;
    return row;
}

// Makes a real picture in the text form a page keeps its icon in. The buffer writes straight into
// the byte array, so the array is declared first and outlives it.
QString pngBase64(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

// Each private slot is a test, and a slot with the same name plus _data supplies its table, one
// run per row. There is no common set-up: a test builds its own records in memory and no title is
// open, so the tests do not depend on their order.
class TstRecordFields : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndCopies()
    {
        // A default record stands for no stored row: its id, page, group and album are all -1 and
        // it is not visible. The INT_MIN and INT_MAX limits leave its movement unbounded.
        const vq::FileItem row;
        QCOMPARE(row.id, -1);
        QVERIFY(!row.visible);
        QCOMPARE(row.penStyle, 1);
        QCOMPARE(row.snapAccept, QStringLiteral("2"));
        QCOMPARE(row.snapRevoke, QStringLiteral("1"));
        QCOMPARE(row.leftLimit, INT_MIN);
        QCOMPARE(row.rightLimit, INT_MAX);
        QCOMPARE(row.topLimit, INT_MIN);
        QCOMPARE(row.bottomLimit, INT_MAX);
        QCOMPARE(row.refPoint, 4);
        QCOMPARE(row.pgId, -1);
        QCOMPARE(row.groupId, -1);
        QCOMPARE(row.albumId, -1);

        // Without an open title the value constructor reads no row: a new
        // item is visible, unlocked and has no owner.
        const vq::FileItem made(-1, 3, QStringLiteral("rect"), 1, 2, 30, 40, QString(), 7,
                                QString(), QStringLiteral("r"), QStringLiteral("#ff00ff00"),
                                QString(), 2, false, QString(), 0, false, false, 0, 0,
                                QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX,
                                INT_MIN, INT_MAX);
        QVERIFY(made.visible);
        QVERIFY(!made.locked);
        QVERIFY(made.createdBy.isEmpty());
        // QCOMPARE treats a null and an empty QString as equal, so it cannot tell them apart. The
        // isNull check after it is what pins the creation time down as empty but not null.
        QCOMPARE(made.createdOn, QString(QLatin1String("")));
        QVERIFY(!made.createdOn.isNull());
        QVERIFY(made.prop.isNull());
        QCOMPARE(made.layer, 7);
        QCOMPARE(made.pgId, 3);
        QCOMPARE(made.groupId, -1);

        // The value 7 differs from the default 4, so a copy that left this field out would show up
        // here.
        vq::FileItem turned = made;
        turned.refPoint = 7;
        const vq::FileItem copy(turned);
        QCOMPARE(copy.refPoint, 7);
        QCOMPARE(copy.brushColor, QStringLiteral("#ff00ff00"));

        // Group and chapter follow the same pattern as the item: -1 for a missing reference, and
        // texts that are empty rather than null.
        const vq::FileItemGroup group;
        QCOMPARE(group.id, -1);
        QVERIFY(!group.isVisible());
        QVERIFY(!group.name.isNull());

        const vq::FileChapter chapter;
        QCOMPARE(chapter.parentId, -1);
        QCOMPARE(chapter.pageId, -1);
        QVERIFY(!chapter.desc.isNull());
    }

    void rowCopyFollowsSavedValues()
    {
        // The setters must carry new values into the fields in memory, so that code reading the
        // record afterwards sees the same position and layer. The negative top shows that
        // positions are not cut off at 0.
        vq::FileItem row;
        row.left = 5;
        row.top = 6;
        row.setRowPos(120, -30);
        row.setRowLayer(75);
        QCOMPARE(row.left, 120);
        QCOMPARE(row.top, -30);
        QCOMPARE(row.layer, 75);
    }

    // The expected kinds follow the type first and the path second: -1 for a path inside the
    // title, 1 for a program resource, a URL or an external program, -2 for web and game, and 0
    // for types whose src is not treated as a file.
    void srcKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("kind");
        QTest::newRow("image file") << "image" << "images/a.png" << -1;
        QTest::newRow("image resource") << "image" << ":/general/resources/images/image.png" << 1;
        // The resource form needs the colon and the slash together; a colon alone leaves the path
        // an ordinary file of kind -1.
        QTest::newRow("colon without slash") << "image" << ":x/a.png" << -1;
        // An external program counts as inside the title when its path starts with the ext folder,
        // with either slash. A bare "calc" has no such folder and gives 1.
        QTest::newRow("extapp inside") << "extapp" << "ext/calc" << -1;
        QTest::newRow("extapp inside backslash") << "extapp" << "ext\\calc" << -1;
        QTest::newRow("extapp outside") << "extapp" << "calc" << 1;
        QTest::newRow("video2 url") << "video2" << "http://x/v.mp4" << 1;
        QTest::newRow("video2 file") << "video2" << "video/v.mp4" << -1;
        QTest::newRow("web") << "web" << "swf/ex1" << -2;
        QTest::newRow("game") << "game" << "swf/g" << -2;
        // Even a src that looks like a resource gives 0 here, because the type text settles the
        // answer before the path matters.
        QTest::newRow("text") << "text" << ":/x" << 0;
        QTest::newRow("ocr") << "ocr" << "images/o.png" << 0;
        // A src of one character gives -1 whatever its type would otherwise say: "c" is not taken
        // for an outside program although "calc" is, and ":" is not taken for a resource.
        QTest::newRow("one character") << "extapp" << "c" << -1;
        QTest::newRow("one character resource") << "image" << ":" << -1;
    }

    void srcKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(int, kind);
        // The static function and the method of the full record are checked with the same data, so
        // a caller holding just a type and a src gets the same answer as one holding the whole
        // row.
        QCOMPARE(vq::FileItemCache::srcKind(type, src), kind);
        QCOMPARE(itemOf(type, src).srcKind(), kind);
    }

    void fileNames()
    {
        // The prefix goes in front of the file name, after the last separator, so the small
        // picture lies in the same folder as the large one. A backslash path comes back with
        // forward slashes, and a name without a folder gets the prefix alone.
        QCOMPARE(vq::lowResName(QStringLiteral("images/a.png")), QStringLiteral("images/_lowres_a.png"));
        QCOMPARE(vq::lowResName(QStringLiteral("a.png")), QStringLiteral("_lowres_a.png"));
        QCOMPARE(vq::lowResName(QStringLiteral("images\\a.png")), QStringLiteral("images/_lowres_a.png"));

        vq::FileItem image = itemOf(QStringLiteral("image"), QStringLiteral("images/b.png"));
        // An image must take its picture from src. The preview is set to a different name, so the
        // checks below would fail if an image used it the way a text item does.
        image.prevImg = QStringLiteral("p.png");
        QCOMPARE(image.displayImageFor(0x80), QStringLiteral("images/_lowres_b.png"));
        QCOMPARE(image.displayImageFor(0), QStringLiteral("images/b.png"));
        image.highresImg = QStringLiteral("images/big.png");
        QCOMPARE(image.displayImageFor(1), QStringLiteral("images/big.png"));
        // With no high-resolution name the image falls back to its src, so a caller gets a usable
        // name either way.
        image.highresImg.clear();
        QCOMPARE(image.highResImage(), QStringLiteral("images/b.png"));

        // The src of a text item is its markup and not a path, so both the display picture and the
        // high-resolution one come from the preview.
        vq::FileItem text = itemOf(QStringLiteral("text"), QStringLiteral("<p>x</p>"));
        text.prevImg = QStringLiteral("images/t.png");
        QCOMPARE(text.highResImage(), QStringLiteral("images/t.png"));
        QCOMPARE(text.displayImage(), QStringLiteral("images/t.png"));

        // The file name is compared without regard to case and after either kind of slash. It must
        // be the whole name after a separator: an extra letter in front fails, and so does the
        // bare name with no folder.
        QVERIFY(itemOf(QStringLiteral("web"), QStringLiteral("swf/v/jarisflvplayer.html")).isJarisPlayerSrc());
        QVERIFY(itemOf(QStringLiteral("web"), QStringLiteral("swf\\v\\JarisFLVPlayer.HTML")).isJarisPlayerSrc());
        QVERIFY(!itemOf(QStringLiteral("web"), QStringLiteral("swf/v/xjarisflvplayer.html")).isJarisPlayerSrc());
        QVERIFY(!itemOf(QStringLiteral("web"), QStringLiteral("jarisflvplayer.html")).isJarisPlayerSrc());

        // Where the script text lives depends on the type: a script item keeps it in src, a rect
        // in its script field, and a web item reports null even when that field is filled.
        QCOMPARE(itemOf(QStringLiteral("script"), QStringLiteral("q.go();")).scriptText(), QStringLiteral("q.go();"));
        vq::FileItem web = itemOf(QStringLiteral("web"), QStringLiteral("swf/a"));
        web.script = QStringLiteral("x");
        QVERIFY(web.scriptText().isNull());
        vq::FileItem rect = itemOf(QStringLiteral("rect"), QString());
        rect.script = QStringLiteral("y");
        QCOMPARE(rect.scriptText(), QStringLiteral("y"));
        rect.id = 12;
        QCOMPARE(rect.clipboardLine(), QStringLiteral("12:rect\n"));
    }

    // Brush and pen are compared by different rules. Unreadable text counts as fully transparent
    // for a brush, so an empty brush equals "#00000000"; a pen has no such reading, so the same
    // pair differs.
    void coloursComparedAsColours_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("sameBrush");
        QTest::addColumn<bool>("samePen");
        QTest::newRow("empty brush unchanged") << "" << "#00000000" << true << false;
        QTest::newRow("bad text unchanged") << "nocolour" << "#00000000" << true << false;
        QTest::newRow("equal texts") << "#ff112233" << "#ff112233" << true << true;
        // Only the nine-character form is a colour: names and six digits are not.
        QTest::newRow("name and hex") << "red" << "#ffff0000" << false << false;
        // The name "red" is not a readable colour here, so as a brush it is transparent and
        // matches "#00000000", while it does not match real red in the row above.
        QTest::newRow("name as transparent brush") << "red" << "#00000000" << true << false;
        QTest::newRow("upper case hex") << "#FF112233" << "#ff112233" << true << true;
        // The seven-character text is not completed with a full alpha. It counts as unreadable, so
        // it does not equal the nine-character form of the same colour.
        QTest::newRow("rgb and argb") << "#112233" << "#ff112233" << false << false;
        QTest::newRow("alpha differs") << "#80112233" << "#ff112233" << false << false;
        QTest::newRow("colour differs") << "#ff112233" << "#ff112234" << false << false;
        // Transparent black and opaque black differ in alpha alone, and that is enough to make
        // them different brushes.
        QTest::newRow("empty vs black") << "" << "#ff000000" << false << false;
        QTest::newRow("both empty") << "" << "" << true << true;
    }

    void coloursComparedAsColours()
    {
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        QFETCH(bool, sameBrush);
        QFETCH(bool, samePen);
        vq::FileItem row;
        // The same stored text goes into both fields, so one table row shows where the brush rule
        // and the pen rule part.
        row.brushColor = stored;
        row.penColor = stored;
        QCOMPARE(row.sameBrushColor(chosen), sameBrush);
        QCOMPARE(row.samePenColor(chosen), samePen);
        // What a dialog hands back for an unchanged brush is the colour of
        // the record itself: it never differs.
        QVERIFY(row.sameBrushColor(vq::colorToString(row.brushQColor())));
    }

    void colourTexts()
    {
        // The text puts alpha first, as #AARRGGBB, while the QColor constructor takes it last:
        // 0x11, 0x22, 0x33 with alpha 0x80 becomes "#80112233".
        QCOMPARE(vq::colorToString(QColor(0x11, 0x22, 0x33, 0x80)), QStringLiteral("#80112233"));
        // An invalid colour is written as empty text and empty text reads back as an invalid
        // colour, so "no colour" survives the round trip.
        QVERIFY(vq::colorToString(QColor()).isEmpty());
        QCOMPARE(vq::colorFromString(QStringLiteral("#80112233")).alpha(), 0x80);
        QVERIFY(!vq::colorFromString(QString()).isValid());
        // Alpha that is not hexadecimal reads as 0; the colour itself stays.
        QCOMPARE(vq::colorFromString(QStringLiteral("#zz112233")), QColor(0x11, 0x22, 0x33, 0));

        vq::FileItem row;
        // Unlike colorFromString, which returns an invalid colour for empty text, brushQColor
        // gives a valid, fully transparent black. A caller can paint with it without testing it
        // first.
        QCOMPARE(row.brushQColor(), QColor(0, 0, 0, 0));
        row.brushColor = QStringLiteral("nocolour");
        QCOMPARE(row.brushQColor(), QColor(0, 0, 0, 0));
        row.brushColor = QStringLiteral("#ff00ff00");
        QCOMPARE(row.brushQColor(), QColor(Qt::green));
    }

    // The brush reaches only the closed shapes, rect and ellipse. The last row shows that a
    // non-zero exposeLayer keeps even a rect from being filled with its colour.
    void applyBrush_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("exposeLayer");
        QTest::addColumn<bool>("changes");
        QTest::newRow("rect") << "rect" << 0 << true;
        QTest::newRow("ellipse") << "ellipse" << 0 << true;
        QTest::newRow("polyline") << "polyline" << 0 << false;
        QTest::newRow("arc") << "arc" << 0 << false;
        QTest::newRow("exposing rect") << "rect" << 1 << false;
    }

    void applyBrush()
    {
        QFETCH(QString, type);
        QFETCH(int, exposeLayer);
        QFETCH(bool, changes);
        vq::FileItem row = itemOf(type, QString());
        row.exposeLayer = exposeLayer;
        row.brushColor = QStringLiteral("#ff0000ff");
        QGraphicsRectItem shape(0, 0, 10, 10);
        // The starting brush differs from the record's in both colour and pattern, so a refused
        // call shows as an untouched shape and an accepted one as blue with a solid fill.
        shape.setBrush(QBrush(Qt::yellow, Qt::Dense3Pattern));
        row.applyBrush(&shape);
        if (changes) {
            QCOMPARE(shape.brush().color(), QColor(Qt::blue));
            QCOMPARE(shape.brush().style(), Qt::SolidPattern);
        } else {
            QCOMPARE(shape.brush().color(), QColor(Qt::yellow));
            QCOMPARE(shape.brush().style(), Qt::Dense3Pattern);
        }
    }

    // The key is built from digits in base 127, each raised by 1, so no byte of it is 0. An empty
    // creation time leaves just the digits of the id.
    void fallbackSyncId_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("createdOn");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("id 5") << 5 << "" << bytesOf({6});
        QTest::newRow("id 0") << 0 << "" << bytesOf({1});
        // The id is written with its low digit first: 127 = 0 + 1*127 gives the digits 0 and 1,
        // stored as 1 and 2.
        QTest::newRow("id 127") << 127 << "" << bytesOf({1, 2});
        // 16130 = 1 + 0*127 + 1*127*127 has three digits, but the expected key holds the two low
        // ones, stored as 2 and 1. Large ids are therefore not told apart by the id part alone.
        QTest::newRow("id 16130") << 16130 << "" << bytesOf({2, 1});
        // f = 1 + 372*13 + 31*1 - 32 = 4836 -> 38, 10 (+1 each)
        QTest::newRow("date") << 5 << "2013-01-01 10:20:30" << bytesOf({39, 11, 11, 21, 31, 6});
        // The day is not checked against the calendar. With 30 February the day number is 30 +
        // 372*13 + 31*2 - 32 = 4896 = 38*127 + 70, hence the bytes 39 and 71.
        QTest::newRow("30 February") << 5 << "2013-02-30 10:20:30"
                                     << bytesOf({39, 71, 11, 21, 31, 6});
        // A creation time that is present but cannot be used gives no key at all; it does not fall
        // back to the id alone as an empty one does. This holds for month 13, a year before 2000,
        // a T separator and missing seconds.
        QTest::newRow("month 13") << 5 << "2013-13-01 10:20:30" << QByteArray();
        QTest::newRow("1999") << 5 << "1999-01-01 10:20:30" << QByteArray();
        QTest::newRow("T separator") << 5 << "2013-01-01T10:20:30" << QByteArray();
        // The last day that fits in two base-127 digits: 9 + 372*43 + 31*5 - 32 = 16128 = 126*127
        // + 126. The next day would be 16129 and need a third digit, so its key is empty.
        QTest::newRow("last day") << 1 << "2043-05-09 00:00:00" << bytesOf({127, 127, 1, 1, 1, 2});
        QTest::newRow("day after") << 1 << "2043-05-10 00:00:00" << QByteArray();
        QTest::newRow("short") << 1 << "2013-01-01 10:20" << QByteArray();
    }

    void fallbackSyncId()
    {
        QFETCH(int, id);
        QFETCH(QString, createdOn);
        QFETCH(QByteArray, key);
        QCOMPARE(vq::fallbackSyncId(id, createdOn), key);
    }

    // Two rows without sync ids are the same when id, creator and creation time agree.
    void sameRows()
    {
        vq::FileItem a;
        a.id = 4;
        a.createdBy = QStringLiteral("eva");
        a.createdOn = QStringLiteral("2014-05-01 10:00:00");
        vq::FileItem b = a;
        QVERIFY(a.isSameRow(b));
        b.createdOn = QStringLiteral("2014-05-01 10:00:01");
        QVERIFY(!a.isSameRow(b));
        b = a;
        // A sync id on one side only makes the rows different, and the check runs both ways so
        // that the comparison stays symmetric.
        b.syncId = "k";
        QVERIFY(!a.isSameRow(b));
        QVERIFY(!b.isSameRow(a));
        // Once both rows carry the same sync id, the numeric id no longer matters: 99 and 4 still
        // match. The creator still counts, as the change to another login shows.
        a.syncId = "k";
        a.id = 99;
        QVERIFY(a.isSameRow(b));
        b.createdBy = QStringLiteral("adam");
        QVERIFY(!a.isSameRow(b));

        QList<vq::FileItem> list;
        vq::FileItem x;
        x.id = 1;
        // The row with id 1 stands at both ends, so a search from the front would return 0. The
        // expected 2 shows that the last match wins; a missing id gives -1.
        list << x << a << x;
        QCOMPARE(vq::lastIndexOfSameRow(a, list), 1);
        QCOMPARE(vq::lastIndexOfId(list, 1), 2);
        QCOMPARE(vq::lastIndexOfId(list, 7), -1);

        vq::AuditItems audit;
        audit.createdOn = QStringLiteral("2014-05-01 10:00:00");
        // The parser gets a copy of the text, which leaves the field in the record out of its
        // reach. The same is done for the update time below.
        QString createdText = audit.createdOn;
        const QDateTime created = vq::dateTimeFromIso(createdText);
        QVERIFY(created.isValid());
        // Without an update time the last change is the creation itself; once updatedOn is set,
        // that time takes over.
        QCOMPARE(audit.lastChange(), created);
        audit.updatedOn = QStringLiteral("2014-06-01 10:00:00");
        QString updatedText = audit.updatedOn;
        const QDateTime updated = vq::dateTimeFromIso(updatedText);
        QCOMPARE(audit.lastChange(), updated);
        // changedBetween includes both ends, so a range of a single moment matches. It looks at
        // the last change alone: in the next check the range contains the creation but ends one
        // second before the update, and fails.
        QVERIFY(audit.changedBetween(updated, updated));
        QVERIFY(!audit.changedBetween(created, updated.addSecs(-1)));
        // Here both ends are exclusive. A range starting exactly at the creation or ending exactly
        // at the update fails, and widening each end by one second makes it match.
        QVERIFY(!audit.createdAndChangedBetween(created, updated.addSecs(1)));
        QVERIFY(audit.createdAndChangedBetween(created.addSecs(-1), updated.addSecs(1)));
        QVERIFY(!audit.createdAndChangedBetween(created.addSecs(-1), updated));
    }

    void dumpLines()
    {
        vq::FileItem row;
        row.id = 12;
        row.name = QStringLiteral("abc");
        row.visible = true;
        row.syncId = bytesOf({1, 2});
        // The list is shared by the whole program, so it is emptied before the handler goes in;
        // otherwise earlier text would shift the indexes and the count below.
        capturedLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
        row.dump();
        // The earlier handler is put back before the first check. A failing QCOMPARE returns from
        // the function at once, and the capturing handler would then stay in place for the
        // following tests.
        qInstallMessageHandler(previous);
        // The lines come in layers: five for AuditItems, five for FileItemCache, then 38 for
        // FileItem. A field added to or taken from a dump must be matched here, and the fixed
        // indexes below rely on the same order.
        QCOMPARE(capturedLines.size(), 5 + 5 + 38);
        QCOMPARE(capturedLines.at(0), QStringLiteral("AuditItems::id        12"));
        // The printed count is 3 although the key has two bytes, so it belongs to the text form of
        // the key and not to its raw size.
        QVERIFY(capturedLines.at(4).startsWith(QStringLiteral("AuditItems::syncId    3 ")));
        // A text field prints its length before its content, so an empty one ends in "0 " with the
        // trailing space, while a set one reads "3 abc". A boolean prints its value without a
        // length.
        QCOMPARE(capturedLines.at(5), QStringLiteral("FileItemCache::type       0 "));
        QVERIFY(capturedLines.contains(QStringLiteral("FileItem::visible         True")));
        QVERIFY(capturedLines.contains(QStringLiteral("FileItem::name            3 abc")));
        QCOMPARE(capturedLines.last(), QStringLiteral("FileItem::prop            0 "));
    }

    // The text is a list of key:value entries separated by bars. A value that holds a bar or a
    // quote is wrapped in quotes, with inner quotes doubled.
    void propMap_data()
    {
        QTest::addColumn<QString>("prop");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");   // "<null>" for a null value
        QTest::newRow("plain") << "a:1|b:2" << QStringList{"a", "b"} << QStringList{"1", "2"};
        QTest::newRow("quoted bar") << "c:\"x|y\"" << QStringList{"c"} << QStringList{"x|y"};
        QTest::newRow("doubled quote") << "c:\"say \"\"hi\"\"\"" << QStringList{"c"} << QStringList{"say \"hi\""};
        // A key without a colon has a null value, while a key with a colon and nothing after it
        // has an empty one. The edits and the round trip below keep this difference.
        QTest::newRow("key alone") << "NoFill|w:5" << QStringList{"NoFill", "w"} << QStringList{"<null>", "5"};
        QTest::newRow("empty value") << "NoFill:|w:5" << QStringList{"NoFill", "w"} << QStringList{"", "5"};
        // Reading stops at the first entry whose key is malformed, and what was read before it is
        // kept. A bad key at the start therefore leaves the map empty, even though b:2 after it is
        // well formed.
        QTest::newRow("bad first key") << "9a:1|b:2" << QStringList{} << QStringList{};
        QTest::newRow("empty key stops") << "a:1|:2|b:3" << QStringList{"a"} << QStringList{"1"};
        // The gap between two bars is an entry with an empty key, so it ends the reading and b is
        // lost. A bar at the very end does no harm.
        QTest::newRow("double bar") << "a||b" << QStringList{"a"} << QStringList{"<null>"};
        QTest::newRow("trailing bar") << "a:1|" << QStringList{"a"} << QStringList{"1"};
        QTest::newRow("last wins") << "a:1|a:2" << QStringList{"a"} << QStringList{"2"};
        // Only the first colon divides key from value; later ones belong to the value and need no
        // quotes.
        QTest::newRow("colon in value") << "u:http://x" << QStringList{"u"} << QStringList{"http://x"};
    }

    void propMap()
    {
        QFETCH(QString, prop);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        vq::FileItem row;
        row.prop = prop;
        const QMap<QString, QString> map = row.propMap();
        // QMap returns its keys sorted, so the table lists them in that order, with capitals
        // before small letters, and not in the order of the text.
        QCOMPARE(map.keys(), keys);
        for (int i = 0; i < keys.size(); ++i) {
            // Null needs its own check because QCOMPARE accepts an empty string in its place. A
            // missing key would also read as null here, but the comparison of the keys above has
            // already ruled that out.
            if (values.at(i) == QLatin1String("<null>"))
                QVERIFY(map.value(keys.at(i)).isNull());
            else
                QCOMPARE(map.value(keys.at(i)), values.at(i));
        }
    }

    void setPropMapRoundTrip()
    {
        QMap<QString, QString> map;
        // An empty value is written with its colon and a null value as the bare key, which is what
        // lets propMap tell them apart on reading.
        map.insert(QStringLiteral("NoFill"), QString(QLatin1String("")));
        map.insert(QStringLiteral("w"), QStringLiteral("5"));
        vq::FileItem row;
        row.setPropMap(map);
        QCOMPARE(row.prop, QStringLiteral("NoFill:|w:5"));
        map.clear();
        map.insert(QStringLiteral("NoFill"), QString());
        // Keys that the reader would stop at are left out on writing: one starts with a digit, the
        // other holds a hyphen. Written out, they would hide every entry after them.
        map.insert(QStringLiteral("1x"), QStringLiteral("a"));
        map.insert(QStringLiteral("my-key"), QStringLiteral("b"));
        row.setPropMap(map);
        QCOMPARE(row.prop, QStringLiteral("NoFill"));
        // An empty map clears the column to null, not to an empty text.
        row.setPropMap({});
        QVERIFY(row.prop.isNull());

        // One value for each case that the writer must protect or keep apart: a bar, quotes mixed
        // with a bar, a colon, null, empty, and a value made of quotes alone. The key f_2 shows
        // that an underscore and a later digit are allowed.
        QMap<QString, QString> all;
        all.insert(QStringLiteral("a"), QStringLiteral("x|y"));
        all.insert(QStringLiteral("b"), QStringLiteral("q\"u|o\"te"));
        all.insert(QStringLiteral("c"), QStringLiteral("k:v"));
        all.insert(QStringLiteral("d"), QString());
        all.insert(QStringLiteral("e"), QString(QLatin1String("")));
        all.insert(QStringLiteral("f_2"), QStringLiteral("\"\""));
        row.setPropMap(all);
        const QMap<QString, QString> back = row.propMap();
        QCOMPARE(back, all);
        // Comparing the maps treats null and empty values as equal, so the two are checked one by
        // one.
        QVERIFY(back.value(QStringLiteral("d")).isNull());
        QVERIFY(!back.value(QStringLiteral("e")).isNull());
        QCOMPARE(row.propValue(QStringLiteral("b")), QStringLiteral("q\"u|o\"te"));
    }

    // One entry set or removed; the rest of the text stays as written.
    void propEntryEdits_data()
    {
        QTest::addColumn<QString>("prop");
        QTest::addColumn<QString>("op");      // "set" or "remove"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");   // "<null>" for a null value
        QTest::addColumn<QString>("expected");
        // The edits work on the text itself and do not go through the map. The entries keep their
        // order, and a quoted value stays quoted as it was.
        QTest::newRow("remove keeps order") << "Zoom:2|NoFill|Alpha:\"a|b\"" << "remove" << "NoFill" << ""
                                            << "Zoom:2|Alpha:\"a|b\"";
        QTest::newRow("remove first") << "NoFill|w:5" << "remove" << "NoFill" << "" << "w:5";
        QTest::newRow("remove last") << "a:1|NoFill" << "remove" << "NoFill" << "" << "a:1";
        QTest::newRow("remove every copy") << "NoFill|a:1|NoFill:x" << "remove" << "NoFill" << "" << "a:1";
        // The key must match as a whole; NoFills merely begins with the name being removed.
        QTest::newRow("remove no such key") << "NoFills|a:1" << "remove" << "NoFill" << "" << "NoFills|a:1";
        // An edit passes over malformed entries and keeps them, unlike propMap, which stops there.
        // Rewriting the text from the map would have lost both 9x:1 and b:2.
        QTest::newRow("remove keeps malformed") << "NoFill|9x:1|b:2" << "remove" << "NoFill" << ""
                                                << "9x:1|b:2";
        // The bar inside the quotes does not separate entries, so the NoFill in that value is left
        // alone and just the real entry at the end goes.
        QTest::newRow("remove quoted bar not split") << "a:\"NoFill|x\"|NoFill" << "remove" << "NoFill" << ""
                                                     << "a:\"NoFill|x\"";
        QTest::newRow("set into empty") << "" << "set" << "NoFill" << "<null>" << "NoFill";
        // A new entry is placed by key order, before the first greater key: Alpha, NoFill, w. An
        // empty or smaller list puts it at the end.
        QTest::newRow("set in key order") << "Alpha:1|w:5" << "set" << "NoFill" << "<null>" << "Alpha:1|NoFill|w:5";
        QTest::newRow("set after all") << "a:1|b:2" << "set" << "c" << "3" << "a:1|b:2|c:3";
        // An existing key is replaced where it first stands, even if that breaks the key order,
        // and its later copies are dropped. The new value holds a bar, so it is quoted.
        QTest::newRow("set replaces in place") << "w:5|a:1|w:6" << "set" << "w" << "x|y" << "w:\"x|y\"|a:1";
        QTest::newRow("set empty value") << "a:1" << "set" << "b" << "" << "a:1|b:";
        QTest::newRow("set quote doubled") << "" << "set" << "t" << "say \"hi\"" << "t:\"say \"\"hi\"\"\"";
        // A key starting with a digit is refused and the text stays untouched, since such an entry
        // could not be read back.
        QTest::newRow("set invalid key") << "a:1" << "set" << "9b" << "2" << "a:1";
        QTest::newRow("set keeps malformed") << "9x:1|b:2" << "set" << "c" << "3" << "9x:1|b:2|c:3";
    }

    void propEntryEdits()
    {
        QFETCH(QString, prop);
        QFETCH(QString, op);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        vq::FileItem row;
        row.prop = prop;
        // The table writes null as a marker text, because an empty value and a null one must
        // produce different results: "b:" against a bare key.
        if (op == QLatin1String("set"))
            row.setPropEntry(key, value == QLatin1String("<null>") ? QString() : value);
        else
            row.removePropEntry(key);
        QCOMPARE(row.prop, expected);
    }

    void propLookups()
    {
        vq::FileItem row;
        row.prop = QStringLiteral("NoFill");
        // A bare key is present although its value is null, so presence has to be asked with
        // hasProp and not judged from propValue.
        QVERIFY(row.hasProp(QStringLiteral("NoFill")));
        QVERIFY(row.propValue(QStringLiteral("NoFill")).isNull());
        QVERIFY(row.propMap().contains(QStringLiteral("NoFill")));
        row.prop = QStringLiteral("NoFill:x");
        QVERIFY(row.hasProp(QStringLiteral("NoFill")));
        QCOMPARE(row.propValue(QStringLiteral("NoFill")), QStringLiteral("x"));
        row.prop = QStringLiteral("NoFills");
        QVERIFY(!row.hasProp(QStringLiteral("NoFill")));
        QVERIFY(!row.hasProp(QString()));
        // The b:2 lies inside the quoted value of a and is not an entry, so the lookup must go on
        // to the real b and return 3.
        row.prop = QStringLiteral("a:\"1|b:2\"|b:3");
        QCOMPARE(row.propValue(QStringLiteral("b")), QStringLiteral("3"));
        // A lookup follows the same stopping rule as propMap: the malformed key 9 ends the search,
        // and b is not found although it is written after it.
        row.prop = QStringLiteral("a:1|9:2|b:3");
        QVERIFY(!row.hasProp(QStringLiteral("b")));
    }

    void regions()
    {
        vq::FileItem row;
        // Unreadable parts are skipped instead of spoiling the whole polygon: the empty one, the
        // one with a letter for x and the one without a comma. Two points remain.
        row.region = QStringLiteral("10,20;;30.5,40;x,1;5");
        QCOMPARE(row.regionPolygon(), QPolygonF(QVector<QPointF>{QPointF(10, 20), QPointF(30.5, 40)}));
        row.setRegionPolygon(QPolygonF(QVector<QPointF>{QPointF(1234567, 0.5)}));
        // Coordinates are written with six significant digits, so 1234567 is stored as 1.23457e+06
        // and would read back as 1234570.
        QCOMPARE(row.region, QStringLiteral("1.23457e+06,0.5"));
        row.setRegionPolygon(QPolygonF());
        QVERIFY(row.region.isEmpty());

        // The outputs start at -1, so a value that the parser failed to write would be noticed.
        // The three parts are the radius, the start angle and the span.
        double r = -1, s = -1, p = -1;
        vq::parseArcRegion(QStringLiteral("50;0;90"), r, s, p);
        QCOMPARE(r, 50.0);
        QCOMPARE(s, 0.0);
        QCOMPARE(p, 90.0);
        // The arc form takes exactly three parts. The doubled semicolon makes four and the next
        // text has two; both set the outputs to 0 instead of leaving a partial result.
        vq::parseArcRegion(QStringLiteral("50;;0;90"), r, s, p);
        QCOMPARE(r + s + p, 0.0);
        vq::parseArcRegion(QStringLiteral("50;1"), r, s, p);
        QCOMPARE(r, 0.0);

        // The first argument is the answer for a region that holds no usable x.
        QCOMPARE(vq::regionMinX(7.5, QString()), 7.5);
        // Only the x of each part is read, so 3.5 counts although its y is a letter, and it is the
        // smallest of 10, 3.5 and 8.
        QCOMPARE(vq::regionMinX(99, QStringLiteral("10,5;3.5,x;8,2")), 3.5);
        QCOMPARE(vq::regionMinX(99, QStringLiteral("x,5;;")), 99.0);
        // An arc of radius 10 from 90 to 270 degrees reaches x = -10; one
        // from 270 through 0 to 90 stays at x >= 0.
        QVERIFY(std::abs(vq::regionMinX(99, QStringLiteral("10;90;180")) + 10) < 1e-6);
        QVERIFY(std::abs(vq::regionMinX(99, QStringLiteral("10;-90;180"))) < 1e-6);
        // "7" has no comma: an arc of radius 0.
        QCOMPARE(vq::regionMinX(99, QStringLiteral("7")), 0.0);
        // The method of the record passes its own left edge as the fallback, so an item without a
        // region starts at its left.
        row.left = 40;
        row.region.clear();
        QCOMPARE(row.regionMinX(), 40.0);
    }

    // The ratio column holds the plain quotient x / y, or 1 where there is none; the test itself
    // turns a quotient that is not positive into 1.
    void scalePairs_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<double>("sx");
        QTest::addColumn<double>("sy");
        QTest::addColumn<double>("ratio");
        QTest::newRow("pair") << "2:3" << 2.0 << 3.0 << 2.0 / 3.0;
        // Text from the ampersand on does not disturb the second number.
        QTest::newRow("tail") << "2:3&abc" << 2.0 << 3.0 << 2.0 / 3.0;
        QTest::newRow("no x") << ":3" << 1.0 << 1.0 << 1.0;
        QTest::newRow("zero x") << "0:3" << 1.0 << 1.0 << 0.0;
        QTest::newRow("negative") << "-1:3" << 1.0 << 1.0 << -1.0 / 3.0;
        QTest::newRow("zero y") << "2:0" << 1.0 << 1.0 << 1.0;
        // The two readers differ here. parseScalePair demands that both parts be positive and
        // falls back to 1 and 1, while zoomRatio looks at the quotient alone, and -2 / -4 = 0.5 is
        // a valid one.
        QTest::newRow("both negative") << "-2:-4" << 1.0 << 1.0 << 0.5;
        QTest::newRow("empty") << "" << 1.0 << 1.0 << 1.0;
    }

    void scalePairs()
    {
        QFETCH(QString, zoom);
        QFETCH(double, sx);
        QFETCH(double, sy);
        QFETCH(double, ratio);
        double x = 0, y = 0;
        vq::parseScalePair(zoom, x, y);
        QCOMPARE(x, sx);
        QCOMPARE(y, sy);
        vq::FileItem row;
        row.zoom = zoom;
        // A ratio of 0 or below must not reach the caller; it is replaced by 1, so "0:3" and
        // "-1:3" leave the size unchanged. NaN and infinity are turned away by the same check.
        const double expected = vq::isPositiveFinite(ratio) ? ratio : 1.0;
        QCOMPARE(row.zoomRatio(), expected);
        QVERIFY(!vq::isPositiveFinite(std::nan("")));
        QVERIFY(!vq::isPositiveFinite(HUGE_VAL));
    }

    void snapAndIdRefs()
    {
        vq::FileItem row;
        // The item id follows the colon. The argument chooses the field: true reads snapAccept,
        // false reads snapRevoke.
        row.snapAccept = QStringLiteral("3:17");
        QCOMPARE(row.snapActionItemId(true), 17);
        // No colon, nothing after it and something that is not a number all mean that no item is
        // named, which is reported as -1.
        for (const char *text : {"2", "3:", "3:x"}) {
            row.snapRevoke = QString::fromLatin1(text);
            QCOMPARE(row.snapActionItemId(false), -1);
        }

        QList<vq::ItemIdRefs> refs;
        vq::FileItem rect = itemOf(QStringLiteral("rect"), QString());
        // The default snap texts name no item and a rect without a script has no text to search,
        // so nothing is added to the list.
        rect.appendIdRefs(refs, 40, QString());
        QVERIFY(refs.isEmpty());
        rect.snapRevoke = QStringLiteral("4:9");
        // The id and owner stored with the entry are the ones passed in, not those of the record,
        // which still has id -1. The text stays empty because the reference comes from a snap
        // field and not from a script.
        rect.appendIdRefs(refs, 41, QStringLiteral("eva"));
        QCOMPARE(refs.size(), 1);
        QCOMPARE(refs.at(0).id, 41);
        QCOMPARE(refs.at(0).owner, QStringLiteral("eva"));
        QVERIFY(refs.at(0).text.isEmpty());
        vq::FileItem script = itemOf(QStringLiteral("script"), QStringLiteral("q.show(12);"));
        script.home = true;
        // Entries are added behind those already in the list. For a script item the source text
        // goes along with a script mark, since the ids are inside it, and the home flag is taken
        // from the row.
        script.appendIdRefs(refs, 42, QString());
        QCOMPARE(refs.size(), 2);
        QCOMPARE(refs.at(1).text, QStringLiteral("q.show(12);"));
        QVERIFY(refs.at(1).isScript);
        QVERIFY(refs.at(1).home);
    }

    void bars_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("escaped");
        // A bar becomes \v and a backslash is doubled, so the escaped text holds no bar and can
        // stand between bars.
        QTest::newRow("both") << "a|b\\c" << "a\\vb\\\\c";
        // A backslash followed by v in the plain text must be doubled, or it would come back as a
        // bar.
        QTest::newRow("backslash v") << "\\v" << "\\\\v";
        QTest::newRow("trailing backslash") << "x\\" << "x\\\\";
        QTest::newRow("nothing") << "abc" << "abc";
    }

    void bars()
    {
        QFETCH(QString, plain);
        QFETCH(QString, escaped);
        QString text = plain;
        // escapeBars changes its argument as well as returning it: the next check unescapes the
        // same variable, which must by then hold the escaped text.
        QCOMPARE(vq::escapeBars(text), escaped);
        QCOMPARE(vq::unescapeBars(text), plain);
        // A backslash before an unknown letter and a lone one at the end are no escapes; they are
        // kept as they are.
        QString odd = QStringLiteral("a\\xb\\");
        QCOMPARE(vq::unescapeBars(odd), QStringLiteral("a\\xb\\"));
    }

    void documentRecord()
    {
        vq::FileDocument doc;
        QCOMPARE(doc.width, 800);
        QCOMPARE(doc.height, 600);
        QCOMPARE(doc.startPage, 1);
        QVERIFY(!doc.dblPg);
        QVERIFY(!doc.txt2img);
        QCOMPARE(doc.id, -1);
        doc.createdOn = QStringLiteral("2014-05-01 10:00:00");
        doc.updatedOn = QStringLiteral("2014-04-30 09:00:00");
        // An update time earlier than the creation is cleared to null, while one equal to it
        // stays, as the second call shows.
        doc.normalizeTimestamps();
        QVERIFY(doc.updatedOn.isNull());
        doc.updatedOn = doc.createdOn;
        doc.normalizeTimestamps();
        QCOMPARE(doc.updatedOn, doc.createdOn);
        doc.startPage = 0;
        // Page numbers count from startPage, so the first page of a title starting at 0 is
        // numbered 0.
        QCOMPARE(doc.pageNumber(1), 0);
        doc.dblPg = true;
        // With dblPg a page takes two numbers: page 1 from 0 gives "0, 1", and page 2 from 1
        // starts at 1 + 2*(2 - 1) = 3 and gives "3, 4".
        QCOMPARE(doc.pageLabel(1), QStringLiteral("0, 1"));
        doc.startPage = 1;
        QCOMPARE(doc.pageLabel(2), QStringLiteral("3, 4"));
    }

    void userRecord()
    {
        vq::FileUser user(QStringLiteral("eva"), QStringLiteral("eva2"), QStringLiteral("pw"), 42,
                          QColor(1, 2, 3, 128), QString(), QStringLiteral("teacher"), true, false);
        user.remote = true;
        QImage face(7, 5, QImage::Format_ARGB32);
        face.fill(Qt::blue);
        user.setAvatar(QPixmap::fromImage(face));
        QVERIFY(!user.avatar.isEmpty());
        // The picture is kept as lower-case text and must decode to its original size, 7 by 5.
        QCOMPARE(user.avatar, user.avatar.toLower());
        QCOMPARE(user.avatarPixmap().size(), QSize(7, 5));

        const QStringList list = user.toStringList();
        // The list has a fixed layout of ten entries that fromStringList relies on; entry 2 is the
        // colour with alpha first and entry 8 is the id.
        QCOMPARE(list.size(), 10);
        QCOMPARE(list.at(2), QStringLiteral("#80010203"));
        QVERIFY(list.at(6).isNull());
        vq::FileUser back;
        back.fromStringList(list);
        QCOMPARE(back.login, user.login);
        QCOMPARE(back.passwd, user.passwd);
        QCOMPARE(back.avatar, user.avatar);
        QCOMPARE(back.role, user.role);
        QCOMPARE(back.id, 42);
        QCOMPARE(back.login2, QStringLiteral("eva2"));
        QVERIFY(back.share);
        QVERIFY(!back.hidden);
        QVERIFY(back.remote);
        QCOMPARE(back.color, QColor(1, 2, 3, 128));

        QStringList nine = list;
        // A list of the wrong length resets the record. The same object was filled just before, so
        // the empty login and the invalid colour prove that the old values are really gone.
        nine.removeLast();
        back.fromStringList(nine);
        QCOMPARE(back.id, -1);
        QVERIFY(!back.color.isValid());
        QVERIFY(back.login.isEmpty());
        QStringList badId = list;
        // An id that is not a number becomes -1, the value of a record that is not stored.
        badId[8] = QStringLiteral("x");
        back.fromStringList(badId);
        QCOMPARE(back.id, -1);

        vq::FileUser empty;
        QVERIFY(empty.avatarPixmap().isNull());
        // Text that decodes to bytes but not to a picture gives a null pixmap, the same as no
        // avatar.
        empty.avatar = QStringLiteral("00ff");
        QVERIFY(empty.avatarPixmap().isNull());
    }

    // Two separate rules share the table: plain tells whether the user can share, ownsRows whether
    // the login is kept as an owner.
    void plainUsers_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("ownsRows");
        QTest::newRow("student") << "eva" << "student" << true << true;
        QTest::newRow("anonymous") << "anonymous" << "student" << false << false;
        // The anonymous login is recognised in any case, but the admin role must match exactly:
        // "Admin" in the last row counts as a plain role.
        QTest::newRow("AnonyMous") << "AnonyMous" << "student" << false << false;
        // An empty login cannot share, yet userOrEmpty returns it unchanged as an empty text. Null
        // is the result for the anonymous user.
        QTest::newRow("empty") << "" << "student" << false << true;
        QTest::newRow("admin") << "eva" << "admin" << false << true;
        QTest::newRow("Admin") << "eva" << "Admin" << true << true;
    }

    void plainUsers()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(bool, plain);
        QFETCH(bool, ownsRows);
        vq::FileUser user;
        user.login = login;
        user.role = role;
        QCOMPARE(user.canShare(), plain);
        const QString owner = vq::userOrEmpty(login);
        QCOMPARE(owner.isNull(), !ownsRows);
        if (ownsRows)
            QCOMPARE(owner, login);
    }

    // The factor is the first number divided by the second, 1 / 50 = 0.02. The number after the
    // hash gives the decimals and is not part of the shown text.
    void pageScale_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("1:50#2") << "1:50#2" << 0.02 << 2 << "1:50";
        // Too many decimals are cut to 3, while a negative or missing count gives the default of
        // 1.
        QTest::newRow("1:50#7") << "1:50#7" << 0.02 << 3 << "1:50";
        QTest::newRow("1:50#-1") << "1:50#-1" << 0.02 << 1 << "1:50";
        QTest::newRow("1:50#") << "1:50#" << 0.02 << 1 << "1:50";
        QTest::newRow("1:50") << "1:50" << 0.02 << 1 << "1:50";
        // If either number is missing, zero or unreadable the factor is 1, so lengths stay
        // unscaled and nothing is divided by zero. The text is still shown as written.
        QTest::newRow(":50") << ":50" << 1.0 << 1 << ":50";
        QTest::newRow("0:50") << "0:50" << 1.0 << 1 << "0:50";
        QTest::newRow("1:0") << "1:0" << 1.0 << 1 << "1:0";
        QTest::newRow("1:x") << "1:x" << 1.0 << 1 << "1:x";
        QTest::newRow("empty") << "" << 1.0 << 1 << "";
        QTest::newRow("2.5:10") << "2.5:10" << 0.25 << 1 << "2.5:10";
    }

    void pageScale()
    {
        QFETCH(QString, scale);
        QFETCH(double, factor);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        vq::FilePage page;
        page.scale = scale;
        QCOMPARE(page.scaleFactor(), factor);
        QCOMPARE(page.scaleDecimals(), decimals);
        QCOMPARE(page.scaleText(), text);
    }

    void pageLengthsAndGrid()
    {
        vq::FilePage page;
        page.unit = QStringLiteral("cm");
        // The length is divided by 10 and then by the scale factor: 123 gives 12.3 without a
        // scale, and 12.3 / 0.02 = 615 at 1:50. The #0 is a valid count and removes the decimals.
        QCOMPARE(page.formatLength(123), QStringLiteral("12.3 cm"));
        page.scale = QStringLiteral("1:50#0");
        QCOMPARE(page.formatLength(123), QStringLiteral("615 cm"));
        page.unit.clear();
        page.scale = QStringLiteral("1:2#2");
        // 5 / 10 / 0.5 = 1, with two decimals. With no unit there is no trailing space either.
        QCOMPARE(page.formatLength(5), QStringLiteral("1.00"));

        page.gridType = -1;
        QCOMPARE(page.gridKind(), -1);
        QCOMPARE(page.gridSize(), -1);
        // Kind and size share one number: the kind is the remainder by 256 and the size the
        // quotient. The value -1 stands for no grid and gives -1 for both.
        page.gridType = 2 + 16 * 256;
        QCOMPARE(page.gridKind(), 2);
        QCOMPARE(page.gridSize(), 16);
        // Each setter replaces its own part and leaves the other: the size stays 16 here, and the
        // kind stays 6 when the size changes. A refused value returns false.
        QVERIFY(page.setGridKind(6));
        QCOMPARE(page.gridType, 6 + 16 * 256);
        QVERIFY(!page.setGridKind(7));
        QVERIFY(page.setGridSize(255));
        QCOMPARE(page.gridType, 6 + 255 * 256);
        QVERIFY(!page.setGridSize(256));
        // encodeGridType answers -1 for a pair it does not accept, the same value that means no
        // grid. A size of 256 would not fit in its part; 2 + 16*256 = 4098 is a valid pair.
        QCOMPARE(vq::encodeGridType(3, 10), -1);
        QCOMPARE(vq::encodeGridType(1, 256), -1);
        QCOMPARE(vq::encodeGridType(2, 16), 4098);
    }

    void pointLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("error");
        // Spaces around the text and one closing semicolon are accepted, so this gives two points
        // and no error.
        QTest::newRow("final semicolon") << " 10,20;30,40; " << 2 << "";
        QTest::newRow("lone semicolon") << ";" << 0 << "";
        // Unlike regionPolygon, which skips bad parts, this parser stops at the first one and
        // names it in the message. The points read before it stay in the list.
        QTest::newRow("empty part") << "1,2;;3,4" << 1 << "\"\" neobsahuje čárku.";
        QTest::newRow("no x") << ",5" << 0 << "\",5\" neobsahuje čárku.";
        QTest::newRow("no number") << "1,a" << 0 << "\"1,a\" nepodařilo převést na čísla.";
    }

    void pointLists()
    {
        QFETCH(QString, text);
        QFETCH(int, points);
        QFETCH(QString, error);
        // The list starts with a point of its own, so the size check also proves that the parser
        // empties it before reading.
        QList<QPoint> list{QPoint(9, 9)};
        QCOMPARE(vq::parsePointList(list, text), error);
        QCOMPARE(list.size(), points);
        if (text.startsWith(QLatin1Char(' ')))
            QCOMPARE(list, QList<QPoint>({QPoint(10, 20), QPoint(30, 40)}));
    }

    void letterPitch()
    {
        const QList<QPoint> points{{0, 0}, {10, 0}, {30, 0}, {100, 0}, {104, 0}};
        // The pitch is the mean step between neighbouring letters: (10 + 20) / 2 = 15. One letter
        // has no step and gives 0, and so does a word reaching past the last point, as with three
        // letters from index 3 of five.
        QCOMPARE(vq::letterPitch(3, points, 0), 15.0);
        QCOMPARE(vq::letterPitch(1, points, 0), 0.0);
        QCOMPARE(vq::letterPitch(3, points, 3), 0.0);
        // Steps inside the words are added up and divided by their number. The jump of 70 from the
        // first word to the second is left out, which gives 34 / 3.
        QCOMPARE(vq::wordsLetterPitch({3, 2}, points), (10.0 + 20.0 + 4.0) / 3);
        // The word lengths must add up to the number of points. Here they make 4 against 5, so the
        // result is 0 and not a guess from part of the points.
        QCOMPARE(vq::wordsLetterPitch({3, 1}, points), 0.0);
        QCOMPARE(vq::wordsLetterPitch({}, points), 0.0);
        // The sum is right, 5, but a negative length must not be taken as a valid word.
        QCOMPARE(vq::wordsLetterPitch({-1, 6}, points), 0.0);

        vq::FilePage page;
        page.letters = QStringLiteral("a b c  d e");
        page.letterCoords = QStringLiteral("0,0;10,0;30,0;100,0;104,0");
        QCOMPARE(vq::pageLetterPitch(page), 0.0);   // five words of one letter: no step inside a word
        page.letters = QStringLiteral("abc de");
        QCOMPARE(vq::pageLetterPitch(page), (10.0 + 20.0 + 4.0) / 3);
        // Six letters against five points: the coordinates do not cover the text, so there is no
        // pitch.
        page.letters = QStringLiteral("abc def");
        QCOMPARE(vq::pageLetterPitch(page), 0.0);
        page.letterCoords = QStringLiteral("0,0;x");
        QCOMPARE(vq::pageLetterPitch(page), 0.0);
        // Points beyond the page's letters are not read.
        page.letters = QStringLiteral("abc de");
        page.letterCoords = QStringLiteral("0,0;10,0;30,0;100,0;104,0;999,0;kaput");
        QCOMPARE(vq::pageLetterPitch(page), (10.0 + 20.0 + 4.0) / 3);
        // Steps between far coordinates are not overflowed.
        const QList<QPoint> far{{-2000000000, 0}, {2000000000, 0}};
        // The distance of 4000000000 does not fit in a 32-bit int, so the subtraction has to be
        // done in a wider type.
        QCOMPARE(vq::letterPitch(2, far, 0), 4000000000.0);
        // First index plus count would pass the largest int here; the range check has to hold
        // without forming that sum as an int.
        QCOMPARE(vq::letterPitch(INT_MAX, points, 2), 0.0);
    }

    void pointListSlice_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("slice");
        QTest::newRow("start") << 0 << 2 << QStringLiteral("1,1;2,2");
        QTest::newRow("middle") << 1 << 2 << QStringLiteral("2,2;3,3");
        // The slice is cut from the text without reading the numbers, so an unreadable part is
        // returned as it stands. A count reaching past the end is shortened to what is there.
        QTest::newRow("to the end") << 2 << 5 << QStringLiteral("3,3;bad");
        QTest::newRow("past the end") << 9 << 1 << QString();
        QTest::newRow("nothing") << 0 << 0 << QString();
        // A negative start gives nothing; it is not moved to 0.
        QTest::newRow("negative") << -1 << 2 << QString();
    }

    void pointListSlice()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QString, slice);
        QCOMPARE(vq::pointListSlice(QStringLiteral("1,1;2,2;3,3;bad"), first, count), slice);
    }

    void pageIcons()
    {
        vq::FilePage page(1, 0, false, QString(), QString(), 0, 0, 0, pngBase64(40, 20), QString(),
                          QString(), 0, 0, 0, QString(), QByteArray());
        // The icon text is decoded on first need, not in the constructor. Asking for the width is
        // what triggers it.
        QVERIFY(!page.iconDecoded());
        QCOMPARE(page.iconWidth(), 40);
        QVERIFY(page.iconDecoded());
        // At its own width the icon is returned as it is, and no scaled copy is stored for it.
        const QPixmap same = page.scaledIcon(40);
        QCOMPARE(same.size(), QSize(40, 20));
        QVERIFY(page.scaledIconCount() == 0);
        const QPixmap small = page.scaledIcon(10);
        QCOMPARE(small.size(), QSize(10, 5));
        QCOMPARE(page.scaledIconCount(), 1);
        // An equal cache key means that the second call returned the stored pixmap and did not
        // scale again.
        QCOMPARE(page.scaledIcon(10).cacheKey(), small.cacheKey());

        // New icon text must throw away the scaled copies, or the old picture would still be
        // returned for width 10. Text that is no picture gives width 0 and a null icon, which is
        // not stored.
        page.setIconText(QStringLiteral("not a picture"));
        QVERIFY(page.scaledIconCount() == 0);
        QCOMPARE(page.iconWidth(), 0);
        QVERIFY(page.scaledIcon(10).isNull());
        QVERIFY(page.scaledIconCount() == 0);

        QPixmap drawn(8, 8);
        drawn.fill(Qt::green);
        // setIcon takes the text together with a ready pixmap. The width of 8 comes from that
        // pixmap, since the text "x" could not be decoded.
        page.setIcon(QStringLiteral("x"), drawn);
        QCOMPARE(page.iconWidth(), 8);
        QCOMPARE(page.iconText, QStringLiteral("x"));
    }
};

// QPixmap needs a GUI application object, which this macro creates before it runs the slots.
QTEST_MAIN(TstRecordFields)
#include "tst_recordfields.moc"
