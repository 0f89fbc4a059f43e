// The crossword file: what a configurator writes and what it reads back.

#include "templates/tmpl12/Tmpl12ConfigReader.h"
#include "templates/tmpl12/Tmpl12ConfigXml.h"

#include "ModalAnswerer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Transcribed from the file format, line by line.
const char newCrossword[] = R"(<?xml version="1.0" encoding="utf-8" ?>

<template
   xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
   xsi:noNamespaceSchemaLocation="http://schemas.folvex.cz/Pelmo/tmpl12_cont.xsd">

<workspace left="0" top="0" width="1024" height="768" background="bg1.png" color="#ffffff">

<header left="60" top="10" width="700" height="100" font="Sans" size="24" color="#000000"></header>

<todo left="60" top="35" width="700" height="80" color="#000000" font="Sans" size="18" background="#ffffff"></todo>

<help top="65" left="823" width="204" height="640" background="" img="hlp_bg.png">
<help_but left="980" top="10" width="50" height="50" size="18" color="#FFFFFF" font="arial" img="hlp_btn.png"></help_but>
<help_text left="823" top="140" width="200" height="400" font="arial" size="24" color="#000000">Doplňte chybějící slova a vyřešte tajenku.
Otázky zobrazíte kliknutím na daný řádek.
Pokud není text zobrazen celý, klikněte na tlačítko ... na jeho konci.</help_text>
<back_btn left="980" top="80" width="32" height="32" size="18" color="#FFFFFF" font="arial" img="close.png"></back_btn>
</help>

<final_message left="200" top="200" text_top="210" size="24" size_counter="24"
    color="#000000" width="450" height="200" background="#ffffff" img="" font="arial">Výsledky</final_message>

<hint left="10" top="100" width="760" height="90" size="20" color="#000000" font="Arial" />

<crossword left="10" top="200" width="740" height="560"
    background="bg.png" hlp_time="3" hlp_img="info.png" hlp_width="30" hlp_height="30">
  <font color="#000000" font="arial">
  </font>
</crossword>

<fin_anim show="on" left="150" top="50" width="200" height="200">
  <animation src="file.swf" />
</fin_anim>

<resolve_btn left="825" top="400" width="200" height="50"
    size="24" color="#000000" font="arial" img="btn_blb.png"
    hide_label="Skrýt">Ukázat</resolve_btn>

<evaluate_btn left="825" top="470" width="200" height="50"
    size="24" color="#000000" font="arial" img="btn_blb.png">Hotovo</evaluate_btn>

<keyb_btn left="825" top="330" width="200" height="50" size="24"
    color="#000000" font="arial" img="btn_bdb.png" hide_img="btn_blb.png"
    hide_label="Klávesnice">Klávesnice</keyb_btn>
<back_btn left="800" top="680" width="100" height="50" size="18" color="#FF0000" font="arial" img="btn3.png">Zpět</back_btn>

<snd_btn left="876" top="10" width="50" height="50"
    size="18" color="#ffffff" font="arial" img="snd_btn.png"></snd_btn>

<new_btn left="824" top="10" width="50" height="50"
 size="0" color="#FFFFFF" font="arial" img="rst_btn.png"></new_btn>

<timer left="860" top="300" size="20" color="#000000" font="arial" show="off" />

<conf_btn left="928" top="10" width="50" height="50"
    size="18" color="#FFFFFF" font="arial" img="cfg_btn.png" name_btn="" show="on">
<back_btn left="980" top="80" width="32" height="32" size="24"    color="#ffffff" font="arial" img="close.png" ></back_btn>
</conf_btn>

<counter left="822" top="108" width="200" height="300" size="20"
    color="#343434" font="arial" show="on">
  <event type="ok">
    <label>Správně:</label>
    <sound src="ok.mp3" />
  </event>
  <event type="bad">
    <label>Chyba:</label>
    <sound src="err.mp3" />
  </event>
</counter>

<sound state="on" />

<keyb state="on" left="280" top="540" />

</workspace>
</template>
)";

vq::Tmpl12Settings newSettings()
{
    vq::Tmpl12Settings s;
    s.hdrFont = QFont(QStringLiteral("Sans"), 24);
    s.todoFont = QFont(QStringLiteral("Sans"), 18);
    s.soundSrcOk = QStringLiteral("ok.mp3");
    s.soundSrcErr = QStringLiteral("err.mp3");
    return s;
}

vq::Tmpl12WordRec *wordRec(const QString &word, int letterIndex, const QString &text, const QString &picture)
{
    auto *rec = new vq::Tmpl12WordRec;
    rec->word = word;
    rec->letterIndex = letterIndex;
    rec->text = text;
    rec->picture = picture;
    rec->picked = !picture.contains(QLatin1String("://"));
    return rec;
}

QString writeTemp(const QTemporaryDir &dir, const QString &text)
{
    const QString path = dir.filePath(QStringLiteral("tmpl12_sample.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(text.toUtf8());
    return path;
}

} // namespace

class TestTmpl12Config : public QObject
{
    Q_OBJECT

private slots:
    void newCrosswordByteForByte();
    void wordsWritten_data();
    void wordsWritten();
    void roundTripKeepsWordsAndSettings();
    void writtenFilePassesXmllint();
    void hintFontReplacesOrAdds_data();
    void hintFontReplacesOrAdds();
    void normalizedWordHoldsChOnce_data();
    void normalizedWordHoldsChOnce();
    void readingCases_data();
    void readingCases();
};

void TestTmpl12Config::newCrosswordByteForByte()
{
    QString xml;
    QVERIFY(vq::tmpl12ConfigXml(newSettings(), {}, xml));
    const QStringList got = xml.split(QLatin1Char('\n'));
    const QStringList want = QString::fromUtf8(newCrossword).split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(got.size(), want.size()); ++i)
        QCOMPARE(got.at(i), want.at(i));
    QCOMPARE(got.size(), want.size());
    QCOMPARE(xml.toUtf8(), QByteArray(newCrossword));
}

void TestTmpl12Config::wordsWritten_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("letterIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("line");

    QTest::newRow("pre-filled K, Č secret") << "+KOČKA" << 2 << "zvíře" << "kocka.png"
                                            << "    <word char=\"3\" txt=\"zvíře\" img=\"kocka.png\">+KOČKA</word>";
    QTest::newRow("CH digraph") << "+CHLEBA" << 2 << "pečivo" << ""
                                << "    <word char=\"3\" txt=\"pečivo\" img=\"\" use_ch=\"true\">+CHLEBA</word>";
    QTest::newRow("CH held as written") << "+CH+OBOT" << 0 << "" << ""
                                        << "    <word char=\"1\" txt=\"\" img=\"\" use_ch=\"true\">+CH+OBOT</word>";
    QTest::newRow("escaped clue") << "PES" << 1 << "a & <b> \"x\" 'y'" << "http://example.org/a?b=1&c=2"
                                  << "    <word char=\"2\" txt=\"a &amp; &lt;b&gt; &quot;x&quot; 'y'\" "
                                     "img=\"http://example.org/a?b=1&amp;c=2\">PES</word>";
    QTest::newRow("placeholder in clue") << "LES" << 0 << "%3 %1" << "" << "    <word char=\"1\" txt=\"%3 %1\" img=\"\">LES</word>";
    QTest::newRow("empty word") << "" << 0 << "" << "" << "    <word char=\"1\" txt=\"\" img=\"\"></word>";
    QTest::newRow("lower-case ch is no digraph") << "Ch" << 0 << "" << "" << "    <word char=\"1\" txt=\"\" img=\"\">Ch</word>";
}

void TestTmpl12Config::wordsWritten()
{
    QFETCH(QString, word);
    QFETCH(int, letterIndex);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QString, line);

    QScopedPointer<vq::Tmpl12WordRec> rec(wordRec(word, letterIndex, text, picture));
    QString xml;
    QVERIFY(vq::tmpl12ConfigXml(newSettings(), {rec.data()}, xml));
    const QStringList lines = xml.split(QLatin1Char('\n'));
    const int font = lines.indexOf(QStringLiteral("  <font color=\"#000000\" font=\"arial\">"));
    QVERIFY(font > 0);
    QCOMPARE(lines.value(font + 1), line);
    QCOMPARE(lines.value(font + 2), QStringLiteral("  </font>"));
}

void TestTmpl12Config::roundTripKeepsWordsAndSettings()
{
    vq::Tmpl12Settings s = newSettings();
    s.bgImg = QStringLiteral("pozadí & co.png");
    s.bgColor = QColor(0x12, 0xab, 0xef);
    s.hdrFont = QFont(QStringLiteral("Serif"), 30);
    s.hdrColor = QColor(0xff, 0, 0);
    s.hdrText = QStringLiteral("Křížovka");
    s.todoFont = QFont(QStringLiteral("Mono"), 12);
    s.todoColor = QColor(0, 0x80, 0);
    s.todoText = QStringLiteral("Vyřeš tajenku");
    s.hintFont = QFont(QStringLiteral("Courier"), 14);
    s.hintDelayIndex = 4;
    s.soundSrcOk = QStringLiteral("dobre.mp3");
    s.soundSrcErr = QStringLiteral("spatne.mp3");
    QList<vq::Tmpl12WordRec *> words{wordRec(QStringLiteral("+KOČKA"), 2, QStringLiteral("Mňau & vrr"), QStringLiteral("k.png")),
                                     wordRec(QStringLiteral("+CHLEBA"), 3, QStringLiteral("%3"), QStringLiteral("http://x.cz/a.png"))};
    QString xml;
    QVERIFY(vq::tmpl12ConfigXml(s, words, xml));
    qDeleteAll(words);

    QTemporaryDir dir;
    const QString path = writeTemp(dir, xml);
    vqtest::ModalAnswerer answerer;
    vq::Tmpl12Settings read;
    QList<vq::Tmpl12WordRec *> readWords;
    QVERIFY(vq::tmpl12ReadConfig(path, read, readWords));
    QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    QCOMPARE(read.bgImg, s.bgImg);
    QCOMPARE(read.bgColor, s.bgColor);
    QCOMPARE(read.hdrFont.family(), QStringLiteral("Serif"));
    QCOMPARE(read.hdrFont.pointSize(), 30);
    QCOMPARE(read.hdrColor, s.hdrColor);
    QCOMPARE(read.hdrText, s.hdrText);
    QCOMPARE(read.todoFont.family(), QStringLiteral("Mono"));
    QCOMPARE(read.todoFont.pointSize(), 12);
    QCOMPARE(read.todoColor, s.todoColor);
    QCOMPARE(read.todoText, s.todoText);
    QCOMPARE(read.hintFont.family(), QStringLiteral("Courier"));
    QCOMPARE(read.hintFont.pointSize(), 14);
    QCOMPARE(read.hintDelayIndex, 4);
    QCOMPARE(read.soundSrcOk, s.soundSrcOk);
    QCOMPARE(read.soundSrcErr, s.soundSrcErr);
    QCOMPARE(readWords.size(), 2);
    QCOMPARE(readWords.at(0)->word, QStringLiteral("+KOČKA"));
    QCOMPARE(readWords.at(0)->letterIndex, 2);
    QCOMPARE(readWords.at(0)->text, QStringLiteral("Mňau & vrr"));
    QCOMPARE(readWords.at(0)->picture, QStringLiteral("k.png"));
    QVERIFY(readWords.at(0)->picked);
    QCOMPARE(readWords.at(1)->word, QStringLiteral("+CHLEBA"));
    QCOMPARE(readWords.at(1)->letterIndex, 3);
    QCOMPARE(readWords.at(1)->text, QStringLiteral("%3"));
    QVERIFY(!readWords.at(1)->picked);

    // Read and written again, nothing changes but the hint element's
    // empty-element form, which is carried through an XML writer.
    QString again;
    QVERIFY(vq::tmpl12ConfigXml(read, readWords, again));
    qDeleteAll(readWords);
    xml.replace(QStringLiteral("font=\"Courier\" />"), QStringLiteral("font=\"Courier\"/>"));
    const QStringList againLines = again.split(QLatin1Char('\n'));
    const QStringList lines = xml.split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(lines.size(), againLines.size()); ++i)
        QCOMPARE(againLines.at(i), lines.at(i));
    QCOMPARE(again, xml);
}

void TestTmpl12Config::writtenFilePassesXmllint()
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed");
    vq::Tmpl12Settings s = newSettings();
    s.hdrText = QStringLiteral("<b>Tučně</b> a <i>k</i> & dál");
    s.todoText = QStringLiteral("v lese & \"uvozovky\"");
    s.hintFont = QFont(QStringLiteral("A&B \"<x>\""), 20);
    QList<vq::Tmpl12WordRec *> words{wordRec(QStringLiteral("+KOČKA"), 2, QStringLiteral("<img src=x onerror=alert(1)>"),
                                             QStringLiteral("a&b.png"))};
    QString xml;
    QVERIFY(vq::tmpl12ConfigXml(s, words, xml));
    qDeleteAll(words);
    QTemporaryDir dir;
    const QString path = writeTemp(dir, xml);
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY(lint.waitForFinished(60000));
    QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
}

void TestTmpl12Config::hintFontReplacesOrAdds_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("result");

    QTest::newRow("default") << vq::tmpl12DefaultHintXml() << "Arial"
                             << "<hint left=\"10\" top=\"100\" width=\"760\" height=\"90\" size=\"12\" color=\"#000000\" font=\"Arial\" />";
    QTest::newRow("added") << "<hint left=\"1\"/>" << "Sans" << "<hint left=\"1\" font=\"Sans\" size=\"12\"/>";
    QTest::newRow("two hints") << "<hint font=\"a\" size=\"9\"/><hint font=\"b\"/>" << "Sans"
                               << "<hint font=\"Sans\" size=\"12\"/><hint font=\"Sans\"/>";
    QTest::newRow("escaped family") << "<hint font=\"a\" size=\"1\"/>" << "A&\"\\1$0"
                                    << "<hint font=\"A&amp;&quot;\\1$0\" size=\"12\"/>";
    QTest::newRow("empty") << "" << "Sans" << "";
}

void TestTmpl12Config::hintFontReplacesOrAdds()
{
    QFETCH(QString, hint);
    QFETCH(QString, family);
    QFETCH(QString, result);
    QCOMPARE(vq::tmpl12HintWithFont(hint, QFont(family, 12)), result);
}

void TestTmpl12Config::normalizedWordHoldsChOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QStringList>("letters");

    QTest::newRow("chleba") << " chleba " << "+CHLEBA" << QStringList{"CH", "L", "E", "B", "A"};
    QTest::newRow("kept marks") << "+kočka" << "+KOČKA" << QStringList{"K", "O", "Č", "K", "A"};
    QTest::newRow("doubled mark") << "++CH+OBOT" << "+CH+OBOT" << QStringList{"CH", "O", "B", "O", "T"};
    QTest::newRow("two digraphs") << "chochol" << "+CHO+CHOL" << QStringList{"CH", "O", "CH", "O", "L"};
    QTest::newRow("empty") << "" << "" << QStringList();
}

void TestTmpl12Config::normalizedWordHoldsChOnce()
{
    QFETCH(QString, typed);
    QFETCH(QString, held);
    QFETCH(QStringList, letters);
    QCOMPARE(vq::tmpl12NormalizedWord(typed), held);
    QCOMPARE(vq::tmpl12NormalizedWord(held), held);
    QCOMPARE(vq::tmpl12WordLetters(held), letters);
}

void TestTmpl12Config::readingCases_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("delayIndex");
    QTest::addColumn<int>("firstLetter");
    QTest::addColumn<QString>("hint");

    const QString head = QStringLiteral("<template><workspace background=\"b.png\" color=\"#000000\">"
                                        "<header size=\"20\" font=\"F\" color=\"#111111\">H</header>");
    const QString todo = QStringLiteral("<todo size=\"10\" font=\"T\" color=\"#222222\">T</todo>");
    const QString counter = QStringLiteral("<counter><event type=\"ok\"><sound src=\"o.mp3\"/></event>"
                                           "<event type=\"bad\"><sound src=\"e.mp3\"/></event></counter>"
                                           "</workspace></template>");
    const QString defaultHint = vq::tmpl12DefaultHintXml();

    QTest::newRow("complete") << head + todo + "<crossword hlp_time=\"2\"><word char=\"2\">AB</word></crossword>" + counter
                              << true << QStringList() << 1 << 1 << 1 << defaultHint;
    QTest::newRow("delay out of range") << head + todo + "<crossword hlp_time=\"7\"><word char=\"0\">AB</word></crossword>" + counter
                                        << true << QStringList() << 1 << 2 << -1 << defaultHint;
    QTest::newRow("no todo") << head + "<crossword hlp_time=\"1\"></crossword>" + counter << true
                             << QStringList{"Nenalezen tag todo."} << 0 << 0 << 0 << defaultHint;
    QTest::newRow("no header") << QStringLiteral("<template><workspace/></template>") << false
                               << QStringList{"Nenalezen tag header."} << 0 << 2 << 0 << QString();
    QTest::newRow("bad delay") << head + todo + "<crossword hlp_time=\"x\"></crossword>" + counter << false
                               << QStringList{"Chyba při konverzi prodlevy nápovědy na číslo"} << 0 << 2 << 0 << defaultHint;
    QTest::newRow("bad char") << head + todo + "<crossword hlp_time=\"1\"><word char=\"x\">AB</word></crossword>" + counter
                              << false << QStringList{"Chyba při konverzi pořadí znaku na číslo"} << 1 << 0 << 0 << defaultHint;
    QTest::newRow("no crossword") << head + todo + counter << false << QStringList{"Nenalezen tag crossword."} << 0 << 2 << 0
                                  << defaultHint;
    QTest::newRow("unclosed crossword") << head + todo + "<crossword hlp_time=\"1\"><word char=\"1\">A</word>" << false
                                        << QStringList{"Nenalezen tag /crossword."} << 1 << 0 << 0 << defaultHint;
    QTest::newRow("no counter end") << head + todo + "<crossword hlp_time=\"1\"></crossword><counter><event type=\"ok\">"
                                    << false << QStringList{"Nenalezen ukončovací tag /counter."} << 0 << 0 << 0 << defaultHint;
    QTest::newRow("two hints") << head + todo + "<hint font=\"X\" size=\"9\" a=\"&amp;\" /><hint font=\"Y\"/>"
                                                "<crossword hlp_time=\"1\"><word char=\"1\"/></crossword>" + counter
                               << true << QStringList() << 1 << 0 << 0
                               << "<hint font=\"X\" size=\"9\" a=\"&amp;\"/><hint font=\"Y\"/>";
    QTest::newRow("not xml") << QStringLiteral("nic") << false << QStringList{"Nenalezen tag workspace."} << 0 << 2 << 0
                             << QString();
}

void TestTmpl12Config::readingCases()
{
    QFETCH(QString, file);
    QFETCH(bool, complete);
    QFETCH(QStringList, messages);
    QFETCH(int, words);
    QFETCH(int, delayIndex);
    QFETCH(int, firstLetter);
    QFETCH(QString, hint);

    QTemporaryDir dir;
    const QString path = writeTemp(dir, file);
    vqtest::ModalAnswerer answerer;
    vq::Tmpl12Settings s;
    s.hintXml.clear();
    QList<vq::Tmpl12WordRec *> read;
    QCOMPARE(vq::tmpl12ReadConfig(path, s, read), complete);
    QStringList shown;
    for (const vqtest::ModalAnswerer::Shown &box : answerer.shown()) {
        QCOMPARE(box.title, QStringLiteral("Chyba"));
        shown << box.text;
    }
    QCOMPARE(shown, messages);
    QCOMPARE(read.size(), words);
    QCOMPARE(s.hintDelayIndex, delayIndex);
    if (words > 0)
        QCOMPARE(read.first()->letterIndex, firstLetter);
    QCOMPARE(s.hintXml, hint);
    qDeleteAll(read);
}

QTEST_MAIN(TestTmpl12Config)
#include "tst_tmpl12config.moc"
