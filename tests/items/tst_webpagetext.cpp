// The page texts of web items: embedded players, their sizes and sources,
// old player folders and the view options of a web row.
#include "items/WebItem.h"

#include "TempTitleDir.h"

#include <QFile>
#include <QtTest>

// Checks the static text helpers of vq::WebItem by handing them small strings, or files in a
// temporary folder, and comparing what comes back. Qt Test pairs a slot with the slot of the same
// name plus _data: the _data slot fills a table, and the test then runs once per row, fetching the
// columns by name. No state is kept in the object, so the rows do not depend on each other.
// Reading and writing of a size are tested as inverses: the page holds 16 less than the size the
// program works with, so 640 by 480 stands in the text as 624 by 464.
class TestWebPageText : public QObject
{
    Q_OBJECT

private slots:
    void flashVarSource_data();
    void flashVarSource();
    void setEmbedSize_data();
    void setEmbedSize();
    void embedSize_data();
    void embedSize();
    void fileFlashSource_data();
    void fileFlashSource();
    void fileEmbedSizeKeepsUnreadableFile();
    void templateName_data();
    void templateName();
    void playerFolder_data();
    void playerFolder();
    void outdatedJarisMovieIsReplaced();
    void regionOptions_data();
    void regionOptions();
    void setRegionOptions_data();
    void setRegionOptions();
    void touchPlayer();
};

void TestWebPageText::flashVarSource_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("source");
    // A bare literal goes into a QString column, since Qt Test stores const char pointers as
    // QString. A QByteArray column needs the type spelled out, because a row value of another type
    // than its column stops the test.
    QTest::newRow("ampersand") << QByteArray("value=\"source=video.flv&type=video\"") << "video.flv";
    QTest::newRow("quote") << QByteArray("value=\"source=a.flv\" x") << "a.flv";
    // The value counts only when something closes it. Here the bytes end right after a.flv, so the
    // result is empty, while the row above has a closing quote.
    QTest::newRow("nothing after") << QByteArray("source=a.flv") << "";
    QTest::newRow("no source") << QByteArray("value=\"type=video&x\"") << "";
    // The explicit length is needed because QByteArray would otherwise stop at the zero byte and
    // the rest would never reach the call. The 15 bytes are source=a (8), the zero (1) and b.flv&
    // (6). The zero closes the value, which gives "a" and not a name running on to the ampersand.
    QTest::newRow("zero byte ends the text") << QByteArray("source=a\0b.flv&", 15) << "a";
}

void TestWebPageText::flashVarSource()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, source);
    QCOMPARE(vq::WebItem::flashVarSource(bytes), source);
}

void TestWebPageText::setEmbedSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<char>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("H same values") << "<object width=\"624\" height=\"464\">" << 640 << 480 << 'H'
                                   << "<object width=\"624\" height=\"464\">";
    // 16 - 16 = 0 is still written as a value, and the height stays at 480 - 16 = 464.
    QTest::newRow("H width 16 gives 0") << "<object width=\"624\" height=\"464\">" << 16 << 480 << 'H'
                                        << "<object width=\"0\" height=\"464\">";
    // Kind H leaves a value alone when a slash follows its closing quote; otherwise this would
    // become 100 - 16 = 84. Kind X, two rows below, accepts both endings.
    QTest::newRow("H slash after value") << "<embed width=\"5\"/>" << 100 << 100 << 'H' << "<embed width=\"5\"/>";
    // All widths in the text are replaced, not just the first: 116 - 16 = 100 goes into both tags,
    // and 216 - 16 = 200 into the one height.
    QTest::newRow("H every match") << "<a width=\"1\" height=\"2\"><b width=\"3\">" << 116 << 216 << 'H'
                                   << "<a width=\"100\" height=\"200\"><b width=\"100\">";
    QTest::newRow("X params") << "<param name=\"width\" value=\"1\"/><param name=\"height\" value=\"2\">" << 66 << 76
                              << 'X' << "<param name=\"width\" value=\"50\"/><param name=\"height\" value=\"60\">";
    // The px unit is dropped in the rewrite: 20 - 16 = 4 gives width:4; and 30 - 16 = 14 gives
    // height:14;.
    QTest::newRow("C style") << "style=\"a:b;width:1px;height:2px;\"" << 20 << 30 << 'C'
                             << "style=\"a:b;width:4;height:14;\"";
    QTest::newRow("unknown kind") << "<object width=\"1\" height=\"2\">" << 100 << 100 << 'Q'
                                  << "<object width=\"1\" height=\"2\">";
}

void TestWebPageText::setEmbedSize()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(char, kind);
    QFETCH(QString, expected);
    // The call edits the string in place. QFETCH made a local copy, so the row's own data stays as
    // it was.
    vq::WebItem::setEmbedSize(text, width, height, kind);
    QCOMPARE(text, expected);
}

void TestWebPageText::embedSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("kind");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QSize>("size");
    // Reading adds the 16 back: 624 + 16 = 640 and 464 + 16 = 480.
    QTest::newRow("H") << "<object width=\"624\" height=\"464\">" << 'H' << true << QSize(640, 480);
    // A percentage is not taken as a number, and one unusable value is enough to fail the whole
    // read, although the height here is fine.
    QTest::newRow("H percent") << "<object width=\"100%\" height=\"464\">" << 'H' << false << QSize();
    QTest::newRow("X") << "<param name=\"width\" value=\"84\"><param name=\"height\" value=\"4\">" << 'X' << true
                       << QSize(100, 20);
    QTest::newRow("C") << ";width:10;height:20;" << 'C' << true << QSize(26, 36);
    QTest::newRow("no height") << "<object width=\"624\">" << 'H' << false << QSize();
    QTest::newRow("unknown kind") << "<object width=\"624\" height=\"464\">" << 'Z' << false << QSize();
}

void TestWebPageText::embedSize()
{
    QFETCH(QString, text);
    QFETCH(char, kind);
    QFETCH(bool, ok);
    QFETCH(QSize, size);
    int w = 0;
    int h = 0;
    QCOMPARE(vq::WebItem::embedSize(text, w, h, kind), ok);
    // Rows that expect false carry QSize(), which is -1 by -1 and stands for no size, so only the
    // return value is checked for them.
    if (ok)
        QCOMPARE(QSize(w, h), size);
}

void TestWebPageText::fileFlashSource_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("expected");
    // Replacing is narrower than reading: flashVarSource accepts a value closed by a quote, but
    // here only one followed by an ampersand is exchanged, so the page stays byte for byte the
    // same.
    QTest::newRow("value at the end stays") << QByteArray("value=\"type=video&source=clip.flv\"") << "new.flv"
                                            << QByteArray("value=\"type=video&source=clip.flv\"");
    QTest::newRow("value before ampersand") << QByteArray("value=\"source=video.flv&type=video\"") << "film.flv"
                                            << QByteArray("value=\"source=film.flv&type=video\"");
    // The new source must land in the page literally. If it were used as a regular expression
    // replacement, \1 would be read as a back reference and the name would be damaged.
    QTest::newRow("source with pattern marks") << QByteArray("source=a&") << "x\\1$1.flv"
                                               << QByteArray("source=x\\1$1.flv&");
}

void TestWebPageText::fileFlashSource()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, source);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    QVERIFY(!vqtest::writeFileAt(dir.filePath("JarisFLVPlayer.html"), page).isEmpty());
    vq::WebItem::setFileFlashSource(dir.path(), source, QStringLiteral("JarisFLVPlayer.html"));
    QCOMPARE(vqtest::readFileAt(dir.filePath("JarisFLVPlayer.html")), expected);
}

// A name that leaves the folder, or a file that is no file, is not written.
void TestWebPageText::fileEmbedSizeKeepsUnreadableFile()
{
    QTemporaryDir dir;
    const QByteArray page("<object width=\"1\" height=\"2\">");
    QVERIFY(!vqtest::writeFileAt(dir.filePath("a/page.html"), page).isEmpty());
    // Folder b has to exist so that b/../a/page.html leads to a real file. The page then stays
    // unchanged because the name is refused, not because the path fails to open.
    QVERIFY(QDir(dir.path()).mkpath("b"));
    vq::WebItem::setFileEmbedSize(dir.filePath("b"), 100, 100, QStringLiteral("../a/page.html"), 'H');
    QCOMPARE(vqtest::readFileAt(dir.filePath("a/page.html")), page);
    QVERIFY(QDir(dir.path()).mkpath("b/folder.html"));
    vq::WebItem::setFileEmbedSize(dir.filePath("b"), 100, 100, QStringLiteral("folder.html"), 'H');
    QVERIFY(QFileInfo(dir.filePath("b/folder.html")).isDir());
    // The counter-check: the same page given by its plain name in its own folder is rewritten to
    // 100 - 16 = 84, which shows that the first call was held back by its file name alone.
    vq::WebItem::setFileEmbedSize(dir.filePath("a"), 100, 100, QStringLiteral("page.html"), 'H');
    QCOMPARE(vqtest::readFileAt(dir.filePath("a/page.html")), QByteArray("<object width=\"84\" height=\"84\">"));
}

void TestWebPageText::templateName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("swfplay");
    QTest::addColumn<QString>("name");
    // The shortest file name accepted here: tmpl8.html has ten characters, tmpl.html in the next
    // row has nine and gives an empty name.
    QTest::newRow("ten characters") << "a/tmpl8.html" << QByteArray() << "tmpl8";
    QTest::newRow("too short") << "a/tmpl.html" << QByteArray() << "";
    // Long enough, but without a folder in front of it the name is not recognised.
    QTest::newRow("bare name") << "tmpl2.html" << QByteArray() << "";
    QTest::newRow("backslashes") << "swf\\x\\tmpl2.html" << QByteArray() << "tmpl2";
    // For swfplay.html the name comes from the page's content, from the movie it embeds, so the
    // row needs a real file. A movie inside a folder, as in the next row, gives nothing.
    QTest::newRow("player with template movie") << "swfplay.html" << QByteArray("<embed src=\"tmpl10.swf\" w>")
                                                << "tmpl10";
    QTest::newRow("player with movie in a folder") << "swfplay.html" << QByteArray("<embed src=\"x/tmpl10.swf\">")
                                                   << "";
}

void TestWebPageText::templateName()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, swfplay);
    QFETCH(QString, name);
    QTemporaryDir dir;
    if (!swfplay.isEmpty()) {
        QVERIFY(!vqtest::writeFileAt(dir.filePath(path), swfplay).isEmpty());
        // The file lies in the temporary folder, so the call must get the full path to be able to
        // read it.
        path = dir.filePath(path);
    }
    QCOMPARE(vq::WebItem::exerciseTemplateName(path), name);
    // The path is also an output: the backslashes row passes only if the call has turned them into
    // other separators in the caller's string.
    QVERIFY(!path.contains(QLatin1Char('\\')));
}

void TestWebPageText::playerFolder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("jarisPage");
    QTest::addColumn<bool>("maxi");
    QTest::newRow("old maxi folder") << QStringList{"player_flv_maxi.swf", "flvplay.xml", "flvplay.html"} << false
                                     << true;
    QTest::newRow("switched, Jaris page shown")
        << QStringList{"player_flv_maxi.swf", "flvplay.xml", "JarisFLVPlayer.html"} << true << false;
    // File names match without regard to case. The files are the same as in the row above, so the
    // jarisPage flag alone decides between the two players.
    QTest::newRow("switched, old page shown")
        << QStringList{"player_flv_maxi.swf", "FLVPLAY.XML", "jarisflvplayer.html"} << false << true;
    // The old player needs both its movie and its configuration; either one alone does not count.
    QTest::newRow("no configuration") << QStringList{"player_flv_maxi.swf"} << false << false;
    QTest::newRow("no movie") << QStringList{"flvplay.xml"} << false << false;
}

void TestWebPageText::playerFolder()
{
    QFETCH(QStringList, files);
    QFETCH(bool, jarisPage);
    QFETCH(bool, maxi);
    QTemporaryDir dir;
    for (const QString &file : files)
        QVERIFY(!vqtest::writeFileAt(dir.filePath(file), "x").isEmpty());
    bool needsCopy = true;
    // Both flags start at the opposite of what is expected, so a scan that left them untouched
    // would fail.
    bool isMaxi = !maxi;
    vq::WebItem::scanPlayerFolder(QDir(dir.path()), jarisPage, needsCopy, isMaxi);
    QCOMPARE(isMaxi, maxi);
    QVERIFY(!needsCopy);
}

void TestWebPageText::outdatedJarisMovieIsReplaced()
{
    QTemporaryDir dir;
    QVERIFY(!vqtest::writeFileAt(dir.filePath("JarisFLVPlayer.swf"), "old").isEmpty());
    bool needsCopy = true;
    bool maxi = true;
    // The scan itself must exchange the stale movie; nothing else in this test writes the file
    // after "old" was put there.
    vq::WebItem::scanPlayerFolder(QDir(dir.path()), true, needsCopy, maxi);
    QVERIFY(!needsCopy);
    QVERIFY(!maxi);
    // The reference is the movie compiled into the test program as a Qt resource, so opening it
    // fails if that resource is not linked in.
    QFile resource(QStringLiteral(":/web/resources/web/flvplay/JarisFLVPlayer.swf"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QCOMPARE(vqtest::readFileAt(dir.filePath("JarisFLVPlayer.swf")), resource.readAll());
}

void TestWebPageText::regionOptions_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("hsbOff");
    QTest::addColumn<bool>("vsbOff");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("empty") << "" << false << false << 0 << 0;
    QTest::newRow("both off") << "hsbOff|vsbOff" << true << true << 0 << 0;
    QTest::newRow("offset") << "x=20|y=0" << false << false << 20 << 0;
    // A value that does not parse gives 0 and does not stop the reading: y after it still becomes
    // -7.
    QTest::newRow("x not a number") << "x=abc|y=-7" << false << false << 0 << -7;
    QTest::newRow("empty parts and others") << "||foo|vsbOff||x=3" << false << true << 3 << 0;
}

void TestWebPageText::regionOptions()
{
    QFETCH(QString, region);
    QFETCH(bool, hsbOff);
    QFETCH(bool, vsbOff);
    QFETCH(int, x);
    QFETCH(int, y);
    bool h = !hsbOff, v = !vsbOff;
    // 99 is expected in no row, so the call must set both offsets even for an empty text, just as
    // it must overwrite the inverted flags above.
    int rx = 99, ry = 99;
    vq::WebItem::parseRegionOptions(region, h, v, rx, ry);
    QCOMPARE(h, hsbOff);
    QCOMPARE(v, vsbOff);
    QCOMPARE(rx, x);
    QCOMPARE(ry, y);
}

void TestWebPageText::setRegionOptions_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("hsbOff");
    QTest::addColumn<bool>("vsbOff");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("expected");
    // When something changes, the text is rebuilt with the known options first and unknown ones
    // behind. Here hsbOff goes, y=0 is left out as the default, and foo moves after x=5.
    QTest::newRow("others kept after") << "hsbOff|foo|x=5" << false << false << 5 << 0 << "x=5|foo";
    // When the values already agree, the text is left alone, including its order, the empty part
    // and the trailing bar, where a rebuild would give hsbOff|x=5|foo.
    QTest::newRow("same values byte for byte") << "foo||x=5|hsbOff|" << true << false << 5 << 0
                                               << "foo||x=5|hsbOff|";
    QTest::newRow("all set") << "" << true << true << -3 << 4 << "hsbOff|vsbOff|x=-3|y=4";
    QTest::newRow("all cleared") << "hsbOff|vsbOff|x=1|y=2" << false << false << 0 << 0 << "";
}

void TestWebPageText::setRegionOptions()
{
    QFETCH(QString, region);
    QFETCH(bool, hsbOff);
    QFETCH(bool, vsbOff);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, expected);
    vq::WebItem::setRegionOptions(region, hsbOff, vsbOff, x, y);
    QCOMPARE(region, expected);
}

void TestWebPageText::touchPlayer()
{
    QString page = QStringLiteral("<body onload=\"x\"><param value=\"source=a.flv&controlsize=50&buffertime=10\">");
    vq::WebItem::adaptPlayerForTouch(page);
    // Three edits in one pass: the style goes in front of the existing onload, controlsize rises
    // from 50 to 80, and playfullscreen is added at the end of the value, inside the quote. The
    // source and buffertime keep their values.
    QCOMPARE(page, QStringLiteral("<body style=\"-webkit-user-select: none;\" onload=\"x\"><param "
                                  "value=\"source=a.flv&controlsize=80&buffertime=10&playfullscreen=true\">"));
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class, for the slots to be found and linked.
QTEST_MAIN(TestWebPageText)
#include "tst_webpagetext.moc"
