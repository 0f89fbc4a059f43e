// The page-text and row-text readers that the item factory decides by.

#include "TempTitleDir.h"

#include "items/ArcItem.h"
#include "items/LinkItem.h"
#include "items/SvgTextItem.h"
#include "items/WebItem.h"
#include "titledb/FileItem.h"

#include <QtTest>

// Runs small text readers over table rows and compares each answer with the expected one. A slot
// ending in _data fills the table, and Qt Test runs it before the slot of the same name, once per
// row; QFETCH then needs the column's exact name and type. The slots without a table build their
// input inline. Those that read from disk write their files below a temporary title folder first,
// so every row starts from files of its own.
class TstItemParsers : public QObject
{
    Q_OBJECT

private slots:
    // The whole name has to match, with its case. "mpl2.html" is contained in "tmpl2.html", and
    // the empty name is contained in any string, so a substring search through a joined list would
    // wrongly accept both.
    void exerciseTemplatePage_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("listed");
        QTest::newRow("listed") << "tmpl2.html" << true;
        QTest::newRow("first") << "tmpl8.html" << true;
        QTest::newRow("last") << "tmpl24.html" << true;
        QTest::newRow("tail of a listed name") << "mpl2.html" << false;
        QTest::newRow("capitals") << "TMPL2.html" << false;
        QTest::newRow("not listed") << "tmpl9.html" << false;
        QTest::newRow("empty") << "" << false;
    }
    void exerciseTemplatePage()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, listed);
        QCOMPARE(vq::isExerciseTemplatePage(fileName), listed);
    }

    void decodePage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // c5 99 and c3 ad are two-byte UTF-8 sequences, so ten bytes decode to seven characters.
        QTest::newRow("utf8") << QByteArray("p\xc5\x99\xc3\xadklad") << QString::fromUtf8("příklad");
        // The length 5 is given because QByteArray would otherwise end at the zero byte itself,
        // and the row would no longer show that decodePage stops there.
        QTest::newRow("stops at zero") << QByteArray("ab\0cd", 5) << QStringLiteral("ab");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decodePage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(vq::WebItem::decodePage(bytes), text);
    }

    // The tag is matched with its case, and src has to be its first attribute, though more than
    // one space may stand before it. The first matching tag wins, and no match gives an empty
    // string.
    void embedSrc_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("src");
        QTest::newRow("plain") << "<p><embed  src=\"x/tmpl2.swf\" width=\"10\">" << "x/tmpl2.swf";
        QTest::newRow("first of two") << "<embed src=\"a.swf\"><embed src=\"b.swf\">" << "a.swf";
        QTest::newRow("src not first") << "<embed width=\"1\" src=\"a.swf\">" << "";
        QTest::newRow("capitals") << "<EMBED src=\"a.swf\">" << "";
        QTest::newRow("none") << "<object data=\"a.swf\">" << "";
    }
    void embedSrc()
    {
        QFETCH(QString, text);
        QFETCH(QString, src);
        QCOMPARE(vq::WebItem::embedSrc(text), src);
    }

    // The value runs from after "source=" to the nearest ampersand or double quote. One of the two
    // has to follow: "source=a.flv" at the end of the bytes yields an empty name.
    void flashVarSource_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("source");
        QTest::newRow("ampersand") << QByteArray("value=\"source=video.flv&type=video\"") << "video.flv";
        QTest::newRow("quote") << QByteArray("flashvars=\"source=a.flv\" />") << "a.flv";
        // Both end marks are present here. The quote comes first, so the answer is "a.flv" and not
        // "a.flv" with the quote and " x" behind it.
        QTest::newRow("quote before ampersand") << QByteArray("source=a.flv\" x&y") << "a.flv";
        QTest::newRow("nothing follows") << QByteArray("source=a.flv") << "";
        QTest::newRow("no source") << QByteArray("src=a.flv&x") << "";
        QTest::newRow("empty value") << QByteArray("source=&type=video") << "";
        QTest::newRow("utf8 name") << QByteArray("source=m\xc3\xa1ma.flv&") << QString::fromUtf8("máma.flv");
    }
    void flashVarSource()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, source);
        QCOMPARE(vq::WebItem::flashVarSource(bytes), source);
    }

    // One table serves two readers: "result" is the answer of swfplayTemplate and "templateName"
    // that of exerciseTemplateName for the same path. Each row has a folder of its own below swf.
    void swfplayTemplate_data()
    {
        QTest::addColumn<QString>("file");      // written below the folder
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("asked");     // the path handed in, relative
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("templateName");
        const QByteArray tmpl2("<html><embed src=\"tmpl2.swf\" width=\"624\"></html>");
        QTest::newRow("template") << "swf/e1/swfplay.html" << tmpl2 << "swf/e1/swfplay.html"
                                  << "tmpl2.swf" << "tmpl2";
        QTest::newRow("backslashes") << "swf/e2/swfplay.html" << tmpl2 << "swf\\e2\\swfplay.html"
                                     << "tmpl2.swf" << "tmpl2";
        QTest::newRow("not a template") << "swf/e3/swfplay.html"
                                        << QByteArray("<embed src=\"anim.swf\">")
                                        << "swf/e3/swfplay.html" << "" << "";
        // The embedded name must be the bare template file. With a folder before it,
        // "x/tmpl10.swf" counts as no template for either reader.
        QTest::newRow("template in a folder") << "swf/e4/swfplay.html"
                                              << QByteArray("<embed src=\"x/tmpl10.swf\">")
                                              << "swf/e4/swfplay.html" << "" << "";
        // The page holds a valid template, but its name differs from swfplay.html in case, and
        // that alone gives two empty answers.
        QTest::newRow("other page name") << "swf/e5/SwfPlay.html" << tmpl2
                                         << "swf/e5/SwfPlay.html" << "" << "";
        // The file is written under another name than the one asked for, so the readers meet a
        // page that does not exist and answer with empty strings.
        QTest::newRow("missing page") << "swf/e6/other.html" << tmpl2
                                      << "swf/e6/swfplay.html" << "" << "";
        // Here the two readers differ: exerciseTemplateName takes "tmpl8" from the page's own
        // name, while swfplayTemplate finds no embedded template and stays empty.
        QTest::newRow("template page name") << "swf/e7/tmpl8.html" << QByteArray("<html/>")
                                            << "swf/e7/tmpl8.html" << "" << "tmpl8";
        QTest::newRow("short template page") << "swf/e8/tmpl.html" << QByteArray("<html/>")
                                             << "swf/e8/tmpl.html" << "" << "";
        // A name with no folder at all gives no template name, although "tmpl88.html" has the form
        // that is accepted below a folder.
        QTest::newRow("bare name") << "tmpl88.html" << QByteArray("<html/>") << "tmpl88.html"
                                   << "" << "";
    }
    void swfplayTemplate()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, page);
        QFETCH(QString, asked);
        QFETCH(QString, result);
        QFETCH(QString, templateName);
        vqtest::TempTitleDir dir;
        dir.writeFile(file, page);
        QString path = asked;
        // Only the bare-name row starts with "tmpl", so it is handed in as it stands; the others
        // become absolute paths in the temporary folder.
        if (!asked.startsWith(QLatin1String("tmpl")))
            path = dir.path() + QLatin1Char('/') + asked;
        // swfplayTemplate changes the string it is given: after the call no backslash may be left
        // in it. The test therefore works on a copy and takes a fresh one from path below, so that
        // the second reader meets the backslashes too.
        QString copy = path;
        QCOMPARE(vq::WebItem::swfplayTemplate(copy), result);
        QVERIFY(!copy.contains(QLatin1Char('\\')));
        copy = path;
        QCOMPARE(vq::WebItem::exerciseTemplateName(copy), templateName);
    }

    void readSvgTextFile()
    {
        vqtest::TempTitleDir dir;
        const QString page = dir.writeFile(QStringLiteral("swf/t/page.html"), "<html/>");
        // No SVGTEXT lies beside the page yet, which must give empty bytes.
        QVERIFY(vq::SvgTextItem::readSvgTextFile(page).isEmpty());
        // The length 13 counts the zero byte inside the text: 5 for the opening tag, 1 for the
        // zero, 1 for "x" and 6 for the closing tag. The definition has to come back whole, unlike
        // a page text, which decodePage cuts at a zero.
        dir.writeFile(QStringLiteral("swf/t/SVGTEXT"), QByteArray("<svg>\0x</svg>", 13));
        QCOMPARE(vq::SvgTextItem::readSvgTextFile(page), QByteArray("<svg>\0x</svg>", 13));
        // An empty definition is no definition.
        dir.writeFile(QStringLiteral("swf/u/SVGTEXT"), QByteArray());
        // The page p.html is never written: the reader needs its path just to find the folder.
        QVERIFY(vq::SvgTextItem::readSvgTextFile(dir.filePath(QStringLiteral("swf/u/p.html"))).isEmpty());
        // A definition that is a link out of the page's folder is not read;
        // one that is a link to a file beside the page is.
        QTemporaryDir outside;
        const QString foreign = vqtest::writeFileAt(outside.filePath(QStringLiteral("SVGTEXT")), "<svg>cizi</svg>");
        // QFile::link does not create folders, so swf/v has to exist before the link is made.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("swf/v"))));
        QVERIFY(QFile::link(foreign, dir.filePath(QStringLiteral("swf/v/SVGTEXT"))));
        QVERIFY(vq::SvgTextItem::readSvgTextFile(dir.filePath(QStringLiteral("swf/v/p.html"))).isEmpty());
        dir.writeFile(QStringLiteral("swf/w/definice.svg"), "<svg>w</svg>");
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("swf/w/definice.svg")),
                            dir.filePath(QStringLiteral("swf/w/SVGTEXT"))));
        QCOMPARE(vq::SvgTextItem::readSvgTextFile(dir.filePath(QStringLiteral("swf/w/p.html"))),
                 QByteArray("<svg>w</svg>"));
    }

    // An exercise link is a path below a lower-case "swf" folder to a tmpl page with something
    // between "tmpl" and ".html". Either slash works, while a full address fails even when it
    // contains "/swf/tmpl2.html".
    void isExerciseLink_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exercise");
        QTest::newRow("exercise") << "swf/user_swf/exc0003/tmpl11.html" << true;
        QTest::newRow("backslashes") << "swf\\x\\tmpl2.html" << true;
        QTest::newRow("too short") << "swf/x/tmpl.html" << false;
        QTest::newRow("capital folder") << "SWF/x/tmpl2.html" << false;
        QTest::newRow("address") << "https://host/swf/tmpl2.html" << false;
        QTest::newRow("not html") << "swf/x/tmpl2.htm" << false;
    }
    void isExerciseLink()
    {
        QFETCH(QString, path);
        QFETCH(bool, exercise);
        QCOMPARE(vq::LinkItem::isExerciseLink(path), exercise);
    }

    // The type decides first: web and game give -2, text and ocr give 0 whatever their src, and a
    // link gives -2 or 0 by whether it leads to an exercise. For image, extapp and video2 the src
    // then chooses between -1 and 1.
    void srcKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("kind");
        QTest::newRow("image file") << "image" << "images/a.png" << -1;
        QTest::newRow("image resource") << "image" << ":/general/resources/images/image.png" << 1;
        // The resource form needs ":/" at the start; a colon alone leaves the src at -1.
        QTest::newRow("colon without slash") << "image" << ":x.png" << -1;
        QTest::newRow("extapp in ext") << "extapp" << "ext/calc" << -1;
        QTest::newRow("extapp in ext, backslash") << "extapp" << "ext\\calc" << -1;
        QTest::newRow("extapp outside") << "extapp" << "calc" << 1;
        QTest::newRow("video2 address") << "video2" << "http://h/v.mp4" << 1;
        QTest::newRow("video2 file") << "video2" << "video/v.mp4" << -1;
        QTest::newRow("web") << "web" << "swf/x/index.html" << -2;
        QTest::newRow("game") << "game" << "swf/g/game1_config.xml" << -2;
        QTest::newRow("text") << "text" << "images/a.png" << 0;
        QTest::newRow("ocr") << "ocr" << ":/x" << 0;
        QTest::newRow("exercise link") << "link" << "swf/x/tmpl2.html" << -2;
        QTest::newRow("web link") << "link" << "http://example.org" << 0;
        // A src of one character gives -1, although the longer "calc", equally outside ext, gives
        // 1.
        QTest::newRow("one character") << "extapp" << "c" << -1;
    }
    void srcKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(int, kind);
        QCOMPARE(vq::FileItemCache::srcKind(type, src), kind);
    }

    // The file name is compared without regard to case, but a slash or backslash has to stand
    // right before it. That keeps out "myjarisflvplayer.html" and also the bare name, while a
    // slash at the very start is enough.
    void isJarisPlayerSrc_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("player");
        QTest::newRow("slash") << "swf/v/JarisFLVPlayer.html" << true;
        QTest::newRow("backslash") << "swf\\v\\jarisflvplayer.HTML" << true;
        QTest::newRow("no folder") << "jarisflvplayer.html" << false;
        QTest::newRow("just the folder") << "/jarisflvplayer.html" << true;
        QTest::newRow("longer name") << "swf/v/myjarisflvplayer.html" << false;
    }
    void isJarisPlayerSrc()
    {
        QFETCH(QString, src);
        QFETCH(bool, player);
        vq::FileItemCache row(QStringLiteral("web"), src, QString(), QString(), false);
        QCOMPARE(row.isJarisPlayerSrc(), player);
    }

    void regionPolygon()
    {
        vq::FileItem row;
        // Split at the semicolons this gives "10,20", "", "30.5,40", "x,1" and "5". The empty
        // part, the one with no number and the one with a single value are dropped, and two points
        // remain in their order.
        row.region = QStringLiteral("10,20;;30.5,40;x,1;5");
        QCOMPARE(row.regionPolygon(), QPolygonF(QVector<QPointF>{QPointF(10, 20), QPointF(30.5, 40)}));
        row.region.clear();
        QVERIFY(row.regionPolygon().isEmpty());
    }

    // The parts are radius, start and span, and negative values are kept. Parts after the third
    // are ignored. If one of the three is empty or absent, all three come back as 0, so "5;;45"
    // does not keep its radius 5.
    void parseArcRegion_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("span");
        QTest::newRow("arc") << "120;30;90" << 120.0 << 30.0 << 90.0;
        QTest::newRow("extra part") << "5;-10;-45;x" << 5.0 << -10.0 << -45.0;
        QTest::newRow("empty part") << "5;;45" << 0.0 << 0.0 << 0.0;
        QTest::newRow("two parts") << "5;10" << 0.0 << 0.0 << 0.0;
    }
    void parseArcRegion()
    {
        QFETCH(QString, region);
        QFETCH(double, radius);
        QFETCH(double, start);
        QFETCH(double, span);
        // No row expects -1, so an output that parseArcRegion leaves unwritten shows up as a
        // failure, also in the rows that expect 0.
        double r = -1, s = -1, p = -1;
        vq::ArcItem::parseArcRegion(region, r, s, p);
        QCOMPARE(r, radius);
        QCOMPARE(s, start);
        QCOMPARE(p, span);
    }
};

// The moc include has to follow the class, because Q_OBJECT is used in a .cpp file and the
// generated code needs the full declaration.
QTEST_MAIN(TstItemParsers)
#include "tst_itemparsers.moc"
