// Configuration files of games and exercises nested far deeper than any the
// program writes, as a damaged or hostile title may hold them: every reader
// of such a file refuses it with its own failure and the program goes on;
// the same readers still read an ordinary file. The deep rows run on the
// main thread with its ordinary stack, where the program reads them.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TitleReaders.h"

#include "scene/VarnelScene.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using vqtest::exerciseHead;
using vqtest::nestedXml;

namespace {

const int deep = 100000;

} // namespace

class TestDeepXml : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readers_data();
    void readers();
};

void TestDeepXml::initTestCase()
{
    QVERIFY(openNewTitle(QStringLiteral("Hluboké soubory"), 800, 600));
    showPage(QSize(800, 600));
}

void TestDeepXml::cleanupTestCase()
{
    closeTitle();
}

void TestDeepXml::readers_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("messages");

    // Every reader refuses a deep file as it refuses a file it cannot read.
    const QMap<QString, vqtest::TitleReader> readers = vqtest::titleReaders();
    for (auto it = readers.constBegin(); it != readers.constEnd(); ++it) {
        QTest::newRow(qPrintable(it.key() + QStringLiteral(", deep")))
            << it.key() << it->file << vqtest::deepDocument(it->document, deep) << it->refusedAccount
            << it->refusedMessages;
    }

    const QStringList none;
    QTest::newRow("game 4") << "game 4 on a page" << "game4_config.xml"
                            << QByteArray("<game font=\"Arial\"><source>první řádek\ndruhý řádek</source></game>")
                            << "první řádek|druhý řádek" << none;
    QTest::newRow("game 5") << "game 5 on a page" << "game5_config.xml"
                            << QByteArray("<game type=\"select\"><choices>"
                                          "<choice type=\"text\" text=\"první\"><item src=\"a\" correct=\"true\"/>"
                                          "</choice><choice type=\"text\" text=\"druhá\">"
                                          "<item src=\"b\" correct=\"true\"/></choice></choices></game>")
                            << "první; druhá" << none;
    QTest::newRow("game 2") << "game 2 on a page" << "game2_config.xml"
                            << QByteArray("<game><header>Najdi</header><items><item snap_mark=\"1\" value=\"a\"/>"
                                          "</items></game>")
                            << "0 targets; Najdi" << none;
    QTest::newRow("game 3") << "game 3 on a page" << "game3_config.xml"
                            << QByteArray("<game lanes=\"3\"><questions><question src=\"a\"><answer src=\"b\"/>"
                                          "</question></questions></game>")
                            << "1 questions" << none;
    QTest::newRow("game 6") << "game 6 on a page" << "game6_config.xml"
                            << QByteArray("<game type=\"select\"><text>Pes <option code=\"byl;byl|bil\">byl</option> "
                                          "doma.</text><text>Druhá <option code=\"a;a|b\">a</option></text></game>")
                            << "2 levels" << none;
    const QByteArray game7 = "<game version=\"4\"><level><item src=\"ko\" correct=\"true\"/>"
                             "<item src=\"ka\" correct=\"true\"/></level>"
                             "<level><item src=\"pes\" correct=\"true\"/></level></game>";
    QTest::newRow("game 7") << "game 7 on a page" << "game7_config.xml" << game7 << "2 levels" << none;
    QTest::newRow("game 11") << "game 11 on a page" << "game11_config.xml"
                             << QByteArray("<game version=\"1\"><level width=\"1\" height=\"1\"><item src=\"a\"/>"
                                           "</level><level width=\"1\" height=\"1\"/></game>")
                             << "2 levels" << none;
    QTest::newRow("game 7 file") << "game 7 file" << "game7_config.xml" << game7 << "ko, ka; pes" << none;
    QTest::newRow("game 7 file, 256 deep") << "game 7 file" << "game7_config.xml" << nestedXml("", "game", 256, "")
                                           << "" << none;
    QTest::newRow("game 7 file, 257 deep") << "game 7 file" << "game7_config.xml" << nestedXml("", "game", 257, "")
                                           << "refused" << none;
    QTest::newRow("game 1") << "game 1 configurator" << "game1_config.xml"
                            << QByteArray("<game version=\"2\"><choice_list>"
                                          "<item type=\"text\" src=\"kočka\"/><item type=\"text\" src=\"pes\"/>"
                                          "</choice_list></game>")
                            << "kočka; pes" << none;
    QTest::newRow("game 3 configurator")
        << "game 3 configurator" << "game3_config.xml"
        << QByteArray("<game><questions><question src=\"Kolik?\"/><question src=\"Kde?\"/></questions></game>")
        << "Kolik?; Kde?" << none;
    QTest::newRow("game 4 configurator") << "game 4 configurator" << "game4_config.xml"
                                         << QByteArray("<game font=\"Arial\"><source>a</source></game>") << "Arial"
                                         << none;
    QTest::newRow("game 6 configurator") << "game 6 configurator" << "game6_config.xml"
                                         << QByteArray("<game><text>Pes</text><text>kočka</text></game>")
                                         << "Pes; kočka" << none;
    QTest::newRow("game 9 configurator") << "game 9 configurator" << "game9_config.xml"
                                         << QByteArray("<game start=\"3\" end=\"7\"/>") << "3..7" << none;
    QTest::newRow("game 10 configurator") << "game 10 configurator" << "game10_config.xml"
                                          << QByteArray("<game><level><item src=\"pes\"/><item src=\"les\"/>"
                                                        "</level></game>")
                                          << "pes; les" << none;
    QTest::newRow("template 2") << "template 2 file" << "tmpl2_sample.xml"
                                << QByteArray(exerciseHead)
                                       + "<exercise><font size=\"3\"/><question>Jedna</question></exercise>"
                                         "</workspace></template>"
                                << "Nadpis; Úkol" << none;
    QTest::newRow("template 10") << "template 10 configurator" << "tmpl10_sample.xml"
                                 << QByteArray(exerciseHead) + "</workspace></template>"
                                 << "Nadpis; Úkol" << none;
    QTest::newRow("template 11") << "template 11 file" << "tmpl11_sample.xml"
                                 << QByteArray(exerciseHead)
                                        + "<question_area count=\"1\"><question value=\"1\">Kolik?"
                                          "<answer type=\"ok\">8</answer><answer type=\"err\">6</answer>"
                                          "</question></question_area><timer show=\"on\"/><counter show=\"on\"/>"
                                          "<evaluation score_evaluation=\"on\"/></workspace></template>"
                                 << "Nadpis; Úkol; 1 questions" << none;
    QTest::newRow("template 12") << "template 12 file" << "tmpl12_sample.xml"
                                 << QByteArray(exerciseHead)
                                        + "<crossword hlp_time=\"2\"><word char=\"2\">AB</word></crossword>"
                                          "<counter><event type=\"ok\"><sound src=\"o.mp3\"/></event>"
                                          "<event type=\"bad\"><sound src=\"e.mp3\"/></event></counter>"
                                          "</workspace></template>"
                                 << "Nadpis; Úkol; 1 words" << none;
    // A file written with CR LF line ends is read as it stands.
    QTest::newRow("template 12, CR LF") << "template 12 file" << "tmpl12_sample.xml"
                                        << QByteArray(exerciseHead).replace("><", ">\r\n<")
                                               + "<crossword hlp_time=\"2\">\r\n<word char=\"2\">AB</word>\r\n"
                                                 "</crossword><counter></counter></workspace></template>\r\n"
                                        << "Nadpis; Úkol; 1 words" << none;
    QTest::newRow("game 1") << "game 1 on a page" << "game1_config.xml"
                            << QByteArray("<game version=\"2\"><choice_list>"
                                          "<item type=\"text\" src=\"kočka\"/><item type=\"text\" src=\"pes\"/>"
                                          "</choice_list></game>")
                            << "2 choices" << none;
    QTest::newRow("game 8") << "game 8 on a page" << "game8_config.xml"
                            << QByteArray("<game><level header=\"A\"/><level header=\"B\"/></game>") << "2 levels"
                            << none;
    QTest::newRow("game 10") << "game 10 on a page" << "game10_config.xml"
                             << QByteArray("<game><level><item src=\"pes\"/></level></game>") << "3 letters"
                             << none;
    QTest::newRow("game 2 configurator") << "game 2 configurator" << "game2_config.xml"
                                         << QByteArray("<game><header>Najdi</header><items><item snap_mark=\"1\" "
                                                       "value=\"a\"/></items></game>")
                                         << "Najdi" << none;
    QTest::newRow("game 8 configurator") << "game 8 configurator" << "game8_config.xml"
                                         << QByteArray("<game><level header=\"A\"/><level header=\"B\"/></game>")
                                         << "2 levels" << none;
    QTest::newRow("game 11 configurator") << "game 11 configurator" << "game11_config.xml"
                                          << QByteArray("<game version=\"1\"><level width=\"1\" height=\"1\">"
                                                        "<item src=\"a\"/></level><level width=\"1\" height=\"1\"/>"
                                                        "</game>")
                                          << "2 levels" << none;
    QTest::newRow("template 2 configurator") << "template 2 configurator" << "tmpl2_sample.xml"
                                             << QByteArray(exerciseHead)
                                                    + "<exercise><font size=\"3\"/><question>Jedna</question>"
                                                      "</exercise></workspace></template>"
                                             << "Nadpis; Úkol" << none;
    QTest::newRow("template 13") << "template 13 configurator" << "tmpl13_sample.xml"
                                 << QByteArray(exerciseHead)
                                        + "<imagelist background=\"rub.png\"><image src=\"a.png\" parts_v=\"2\" "
                                          "parts_h=\"3\" numbers=\"yes\" ordered=\"1\">Pes</image>"
                                          "<image src=\"b.png\">Les</image></imagelist>"
                                          "<counter><event type=\"ok\"><sound src=\"ok.mp3\"/></event></counter>"
                                          "</workspace></template>"
                                 << "Nadpis; Úkol; 2 pictures" << none;
    QTest::newRow("template 14") << "template 14 file" << "tmpl14_sample.xml"
                                 << QByteArray(exerciseHead)
                                        + "</workspace><solution on_the_fly=\"false\" use_ch=\"false\">AB"
                                          "<sol_label>Tajenka</sol_label></solution><question_area>"
                                          "<question>První<answer char=\"A\">a</answer></question>"
                                          "<question>Druhá<answer char=\"B\">b</answer></question></question_area>"
                                          "<timer show=\"on\"/><counter show=\"on\"/></template>"
                                 << "Nadpis; Úkol; 2 questions" << none;
    QTest::newRow("template 15") << "template 15 configurator" << "tmpl15_sample.xml"
                                 << QByteArray(exerciseHead)
                                        + "<axis from=\"0\" to=\"10\" step=\"1\"/><solution><point value=\"3\"/>"
                                          "</solution></workspace></template>"
                                 << "Úkol" << none;
    QTest::newRow("template 17") << "template 17 configurator" << "tmpl17_sample.xml"
                                 << QByteArray(exerciseHead)
                                        + "<question font=\"F\" size=\"12\" shuffle=\"on\">Pes <choices for=\"a\">"
                                          "<choice value=\"a\"/><choice value=\"b\"/></choices> doma.</question>"
                                          "<choices_area background=\"\"/></workspace></template>"
                                 << "Nadpis; Úkol" << none;
    QTest::newRow("template 19") << "template 19 configurator" << "tmpl19_sample.xml"
                                 << QByteArray(exerciseHead)
                                        + "</workspace><question_area><question image=\"\" hint=\"zvíře\" "
                                          "answer=\"PES\" wrong_limit=\"3\"/></question_area><timer show=\"on\"/>"
                                          "<counter show=\"on\" pic=\"img1\"/></template>"
                                 << "Nadpis; Úkol" << none;
    QTest::newRow("template 20") << "template 20 configurator" << "tmpl20_sample.xml"
                                 << QByteArray("<game font=\"Serif\" axis_font_size=\"20\"><header>Nadpis</header>"
                                               "<todo>Úkol</todo><axis start=\"0\" end=\"10\" step=\"1\" "
                                               "bigStep=\"5\" showNumbers=\"all\"/></game>")
                                 << "Nadpis; Úkol" << none;
    QTest::newRow("template 21") << "template 21 configurator" << "tmpl21_config.xml"
                                 << QByteArray("<game type=\"subtract\"><graphics final_image=\"konec.png\"/>"
                                               "<level>2-1</level><level>3-1</level></game>")
                                 << "2 examples; konec.png" << none;
    QTest::newRow("template 22") << "template 22 configurator" << "tmpl22_config.xml"
                                 << QByteArray("<game><level><grid cols=\"7\" rows=\"4\"></grid></level></game>")
                                 << "7 columns" << none;
    QTest::newRow("template 23") << "template 23 configurator" << "tmpl23_config.xml"
                                 << QByteArray("<game mode=\"select\" min_answers=\"3\"></game>") << "at least 3"
                                 << none;
}

void TestDeepXml::readers()
{
    QFETCH(QString, reader);
    QFETCH(QString, file);
    QFETCH(QByteArray, document);
    QFETCH(QString, account);
    QFETCH(QStringList, messages);

    const vqtest::TitleReader read = vqtest::titleReaders().value(reader);
    QVERIFY2(read.read, qPrintable(reader));
    // Each row its own exercise folder inside the title.
    const QString rowFolder = QString::fromLatin1(QTest::currentDataTag())
                                  .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
    const QString path = dir->writeFile(QStringLiteral("swf/user_swf/%1/%2").arg(rowFolder, file), document);
    QVERIFY(!path.isEmpty());
    const QString folder = QFileInfo(path).absolutePath();
    vqtest::ModalAnswerer answers;
    const QString readAccount = read.read({title, scene, dir->path()}, folder);
    QStringList shown;
    for (const vqtest::ModalAnswerer::Shown &box : answers.shown())
        shown << QString(box.text).replace(QDir::toNativeSeparators(folder), QStringLiteral("{folder}"));
    QCOMPARE(shown, messages);
    QCOMPARE(readAccount, account);
}

QTEST_MAIN(TestDeepXml)
#include "tst_deepxml.moc"
