// The page edits of the web rows' property routine: the video and poster
// names in a Jaris player page, the scale of the image-map picture and the
// configurator that a Flash exercise movie's name opens.
#include "items/WebItem.h"

#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl8/Tmpl8Dialog.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Needs no window and no title: the slots call static functions of the web item with bytes, sizes
// or names and compare what comes back. Each slot takes its cases from the _data function of the
// same name.
class TestWebItemProp : public QObject
{
    Q_OBJECT

private slots:
    void jarisPoster_data();
    void jarisPoster();
    void jarisVideo_data();
    void jarisVideo();
    void jarisWithoutFlashVars_data();
    void jarisWithoutFlashVars();
    void imageMapFactor_data();
    void imageMapFactor();
    void flashConfigurator_data();
    void flashConfigurator();
};

namespace {

// Stops right behind "source=", so a row's bytes begin with the video name. Input and expected
// result share this head, which also proves that nothing before the value is changed.
const QByteArray jarisHead("<object><param name=\"flashvars\" value=\"source=");

} // namespace

void TestWebItemProp::jarisPoster_data()
{
    QTest::addColumn<QByteArray>("vars");
    QTest::addColumn<QString>("shownPoster");
    QTest::addColumn<QString>("newPoster");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("no poster: inserted before the quote")
        << QByteArray("film.flv&type=video\" />") << "" << "obal.png"
        << QByteArray("film.flv&type=video&poster=obal.png\" />");
    QTest::newRow("poster at the end: value replaced")
        << QByteArray("film.flv&poster=stary.jpg\" />") << "stary.jpg" << "novy.png"
        << QByteArray("film.flv&poster=novy.png\" />");
    // The old value ends at the next ampersand, so the autostart parameter has to survive behind
    // the new name.
    QTest::newRow("poster before another parameter")
        << QByteArray("film.flv&poster=stary.jpg&autostart=false\" />") << "stary.jpg" << "n.png"
        << QByteArray("film.flv&poster=n.png&autostart=false\" />");
    // The search must stop at the closing quote: the text in the paragraph is neither reported as
    // the poster nor changed, and the new parameter goes in before the quote.
    QTest::newRow("poster after the quote is not this value's")
        << QByteArray("film.flv&type=video\" /><p>&poster=x.png</p>") << "" << "o.png"
        << QByteArray("film.flv&type=video&poster=o.png\" /><p>&poster=x.png</p>");
    // A raw ampersand or quote would cut the value short, and a raw percent sign would read as the
    // start of an escape. Here & becomes %26, the space %20, the quote %22, < and > become %3C and
    // %3E, and % becomes %25.
    QTest::newRow("characters that end the value are encoded")
        << QByteArray("film.flv&type=video\" />") << "" << "a&b \"c\"<d>%.png"
        << QByteArray("film.flv&type=video&poster=a%26b%20%22c%22%3Cd%3E%25.png\" />");
    // Letters outside ASCII go in as their plain UTF-8 bytes, and brackets, plus and hash are left
    // alone too.
    QTest::newRow("other names stay byte for byte")
        << QByteArray("film.flv&poster=x\" />") << "x" << QString::fromUtf8("žába_(1)+#.png")
        << QByteArray("film.flv&poster=") + QString::fromUtf8("žába_(1)+#.png").toUtf8() + "\" />";
}

void TestWebItemProp::jarisPoster()
{
    QFETCH(QByteArray, vars);
    QFETCH(QString, shownPoster);
    QFETCH(QString, newPoster);
    QFETCH(QByteArray, result);
    QByteArray bytes = jarisHead + vars;
    vq::WebItem::JarisVars found;
    QVERIFY(vq::WebItem::parseJarisVars(bytes, found));
    QCOMPARE(found.video, QString("film.flv"));
    QCOMPARE(found.poster, shownPoster);
    // A null pointer leaves that value as it is: no video is passed, and the result still begins
    // with film.flv.
    vq::WebItem::replaceJarisVars(bytes, found, &newPoster, nullptr);
    QCOMPARE(bytes, jarisHead + result);
}

void TestWebItemProp::jarisVideo_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("relative path") << "video/film2.flv" << QByteArray("video/film2.flv&poster=o.png\"/>");
    // The letter ů is the two bytes C5 AF and stays raw, while the space and the ampersand are
    // encoded.
    QTest::newRow("space and ampersand") << "můj film&.flv"
                                         << QByteArray("m\xc5\xafj%20film%26.flv&poster=o.png\"/>");
}

void TestWebItemProp::jarisVideo()
{
    QFETCH(QString, video);
    QFETCH(QByteArray, result);
    QByteArray bytes = jarisHead + "film.flv&poster=o.png\"/>";
    vq::WebItem::JarisVars found;
    QVERIFY(vq::WebItem::parseJarisVars(bytes, found));
    // Both at once: the poster behind the source keeps its place.
    const QString poster = QStringLiteral("o.png");
    // The new source may differ in length: film.flv has 8 bytes and video/film2.flv has 15, so the
    // poster behind it moves by 7 and must still be written in the right place.
    vq::WebItem::replaceJarisVars(bytes, found, &poster, &video);
    QCOMPARE(bytes, jarisHead + result);
}

void TestWebItemProp::jarisWithoutFlashVars_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row lacks one thing that parsing insists on: the parameter itself, an ampersand after
    // the source, or the quote that ends the value.
    QTest::newRow("no parameter") << QByteArray("<html><body>nic</body></html>");
    QTest::newRow("no ampersand") << jarisHead + "film.flv\" />";
    QTest::newRow("no closing quote") << jarisHead + "film.flv&type=video";
}

void TestWebItemProp::jarisWithoutFlashVars()
{
    QFETCH(QByteArray, bytes);
    vq::WebItem::JarisVars found;
    QVERIFY(!vq::WebItem::parseJarisVars(bytes, found));
}

void TestWebItemProp::imageMapFactor_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("factor");
    // The rows fix the factor by area: 16,000,000 pixels give 1, half of that gives 2, a small
    // picture of 10,000 gives 10, and 100,000,000 still gives 1 rather than 0.
    QTest::newRow("4000 x 4000") << 4000 << 4000 << 1;
    QTest::newRow("4000 x 2000") << 4000 << 2000 << 2;
    QTest::newRow("100 x 100") << 100 << 100 << 10;
    QTest::newRow("10000 x 10000") << 10000 << 10000 << 1;
    // 70000 x 70000 is 4,900,000,000. Cut to 32 bits that would be 605,032,704, so the area has to
    // be computed in a wider type.
    QTest::newRow("product beyond 32 bits") << 70000 << 70000 << 1;
    // A side of zero yields 0, which sets a picture without an area apart from the real factors,
    // which start at 1.
    QTest::newRow("no width") << 0 << 500 << 0;
    QTest::newRow("no height") << 500 << 0 << 0;
}

void TestWebItemProp::imageMapFactor()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, factor);
    QCOMPARE(vq::WebItem::imageMapFactor(width, height), factor);
}

void TestWebItemProp::flashConfigurator_data()
{
    QTest::addColumn<QString>("swf");
    QTest::addColumn<QString>("kind");
    QTest::newRow("tmpl21.swf") << "tmpl21.swf" << "21";
    QTest::newRow("tmpl2.swf") << "tmpl2.swf" << "2";
    // The name is matched by what it contains, and tmpl21.swf contains tmpl2 as well. Template 21
    // therefore has to be recognised before template 2, or the first row would get the wrong
    // dialog.
    QTest::newRow("tmpl20.swf contains tmpl2") << "tmpl20.swf" << "2";
    QTest::newRow("tmpl8.swf") << "tmpl8.swf" << "8";
    QTest::newRow("tmpl24.swf is template 11's other form") << "tmpl24.swf" << "11";
    QTest::newRow("tmpl19.swf has no Flash form") << "tmpl19.swf" << "";
    QTest::newRow("no template") << "hra.swf" << "";
}

void TestWebItemProp::flashConfigurator()
{
    QFETCH(QString, swf);
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Created without a parent, so the pointer is the sole owner. It is declared after the folder
    // and so is destroyed before the folder is removed.
    std::unique_ptr<QDialog> dialog(vq::WebItem::flashExerciseConfigurator(QDir(folder.path()), swf, nullptr));
    // Stays empty when no configurator came back, which is what the rows with an empty kind
    // expect. A dialog of another type is recorded by its class name, so that a failure tells
    // which one opened.
    QString seen;
    if (dynamic_cast<vq::Tmpl21Dialog *>(dialog.get()))
        seen = "21";
    else if (dynamic_cast<vq::Tmpl2Dialog *>(dialog.get()))
        seen = "2";
    else if (dynamic_cast<vq::Tmpl8Dialog *>(dialog.get()))
        seen = "8";
    else if (dynamic_cast<vq::Tmpl11Dialog *>(dialog.get()))
        seen = "11";
    else if (dialog)
        seen = dialog->metaObject()->className();
    QCOMPARE(seen, kind);
}

QTEST_MAIN(TestWebItemProp)
#include "tst_webitemprop.moc"
