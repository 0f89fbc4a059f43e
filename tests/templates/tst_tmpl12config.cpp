// The crossword file: what a configurator writes and what it reads back.

#include "templates/tmpl12/Tmpl12ConfigReader.h"
#include "templates/tmpl12/Tmpl12ConfigXml.h"
#include "templates/tmpl12/Tmpl12CharacterOrderComboBox.h"
#include "templates/tmpl12/Tmpl12Dialog.h"
#include "templates/tmpl12/Tmpl12LettersDialog.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/frame/Tmpl12WizardLabel.h"
#include "templates/tmpl12/Tmpl12Wizard.h"
#include "templates/tmpl12/Tmpl12WizardPageFirst.h"
#include "templates/tmpl12/Tmpl12WizardPageLast.h"
#include "templates/tmpl12/Tmpl12WizardPageName.h"
#include "templates/tmpl12/Tmpl12WizardPageOptional.h"
#include "templates/tmpl12/Tmpl12WizardPageWordAdded.h"
#include "templates/tmpl12/Tmpl12WizardPageWords.h"

#include "InsertMenuWizard.h"
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "TextFit.h"
#include "WaitUntil.h"
#include "XmlLint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QWizard>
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

// Sets just the fonts and sounds; every other value in newCrossword, such as bg1.png, the colours
// and hlp_time="3", has to come from the defaults of Tmpl12Settings. Changing one of those
// defaults therefore breaks newCrosswordByteForByte().
vq::Tmpl12Settings newSettings()
{
    vq::Tmpl12Settings s;
    s.hdrFont = QFont(QStringLiteral("Sans"), 24);
    s.todoFont = QFont(QStringLiteral("Sans"), 18);
    s.soundSrcOk = QStringLiteral("ok.mp3");
    s.soundSrcErr = QStringLiteral("err.mp3");
    return s;
}

// Returns a record that the caller owns and must delete. letterIndex counts letters from 0,
// whereas the file's char attribute counts from 1, so 2 here is written as char="3".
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

// The file name is fixed because a Tmpl12Dialog is given a folder and looks for this very name in
// it. Returns an empty string if the file can't be opened, which configuratorReadsDelay() checks
// for.
QString writeTemp(const QTemporaryDir &dir, const QString &text)
{
    const QString path = dir.filePath(QStringLiteral("tmpl12_sample.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // UTF-8 matches the encoding named in the XML declaration. The QFile goes out of scope on
    // return, which flushes and closes it before the caller reads the path.
    file.write(text.toUtf8());
    return path;
}

// Finds the widget the table shows in a cell. Null comes back if there is no table, no such row or
// no widget there. As the tests use them, the columns are 0 delete, 1 word, 2 letter of the
// solution, 3 pre-filled letters, 4 clue, 5 picture, 6 up and 7 down.
QWidget *cellOf(vq::Tmpl12Dialog &dialog, int row, int column)
{
    // The lookup is done afresh on each call, so a test never holds a cell pointer across a move
    // or deletion of rows.
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    return table ? table->indexWidget(table->model()->index(row, column)) : nullptr;
}

template <typename T>
T *cellAs(vq::Tmpl12Dialog &dialog, int row, int column)
{
    // qobject_cast passes null through and also gives null for a widget of another class, so a
    // wrong column shows up as a null pointer and not as a bad cast.
    return qobject_cast<T *>(cellOf(dialog, row, column));
}

// Collects the visible entries in order, so that a whole list can be compared at once and a
// failure covers missing, extra and misplaced letters alike.
QStringList comboEntries(const QComboBox *box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Key by key; letters outside ASCII come as the text of an unknown key, as
// an input method delivers them.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // QTest::keyClick() takes a plain char, so it can serve ASCII alone. In "kočka" the
        // letters k, o, k and a go this way, while č (U+010D) takes the events below.
        if (c.unicode() < 128) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        // A line edit inserts the event's text and not its key code, so an unknown key that
        // carries "č" still types it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent() delivers at once and doesn't take ownership, which is why events on the
        // stack are fine here; postEvent() would need them on the heap.
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// Types into a word cell and leaves it, as an author does.
void typeWord(vq::Tmpl12Dialog &dialog, int row, const QString &text)
{
    auto *cell = cellAs<QLineEdit>(dialog, row, 1);
    // QVERIFY returns from this helper only. The failure is recorded, but the calling test goes on
    // with its next statement.
    QVERIFY(cell);
    cell->setFocus();
    typeText(cell, text);
    // Return makes the line edit emit editingFinished, as leaving the field would, so the word is
    // complete before the test looks at the record.
    QTest::keyClick(cell, Qt::Key_Return);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the test of the same name, which then runs once per row. No state is kept in the class: each
// test builds its own settings, folders and dialogs, so one can be run alone or moved.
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
    void configuratorNewExercise();
    void configuratorAsNewUser();
    void configuratorRowsMoveAndDelete();
    void configuratorReadsDelay();
    void configuratorWriteFailureKeepsOpen();
    void wordCellKeepsMarks_data();
    void wordCellKeepsMarks();
    void letterBoxKeepsChoice();
    void lettersDialogTicks();
    void wizardWordByWord();
    void wizardBackReplacesLastWord();
    void wizardAllOptionsShowsOptional();
    void wizardPagesShowTheirPictures();
    void wizardPagesShowWholeTexts_data();
    void wizardPagesShowWholeTexts();
};

// Compares the XML written for no words with newCrossword. The lines are compared before the
// whole, so that a failure shows the first line that differs and not two long texts.
void TestTmpl12Config::newCrosswordByteForByte()
{
    QString xml;
    QVERIFY(vq::tmpl12ConfigXml(newSettings(), {}, xml));
    const QStringList got = xml.split(QLatin1Char('\n'));
    const QStringList want = QString::fromUtf8(newCrossword).split(QLatin1Char('\n'));
    // qMin() keeps at() in range when one text is shorter; the difference in length is then caught
    // by the size comparison after the loop.
    for (int i = 0; i < qMin(got.size(), want.size()); ++i)
        QCOMPARE(got.at(i), want.at(i));
    QCOMPARE(got.size(), want.size());
    // The last comparison is on the UTF-8 bytes.
    QCOMPARE(xml.toUtf8(), QByteArray(newCrossword));
}

// Each row gives one word record and the exact line expected for it, indentation included.
void TestTmpl12Config::wordsWritten_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("letterIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("line");

    // A "+" marks the letter after it as pre-filled and stays in the written word. Č is letter 2
    // counted from 0, hence char="3".
    QTest::newRow("pre-filled K, Č secret") << "+KOČKA" << 2 << "zvíře" << "kocka.png"
                                            << "    <word char=\"3\" txt=\"zvíře\" img=\"kocka.png\">+KOČKA</word>";
    // A word holding the capital digraph CH gets use_ch="true". CH is one letter, so index 2 of
    // CH, L, E, B, A is E and not L.
    QTest::newRow("CH digraph") << "+CHLEBA" << 2 << "pečivo" << ""
                                << "    <word char=\"3\" txt=\"pečivo\" img=\"\" use_ch=\"true\">+CHLEBA</word>";
    // The word is written just as the record holds it, with both marks; the writer adds no mark
    // and removes none.
    QTest::newRow("CH held as written") << "+CH+OBOT" << 0 << "" << ""
                                        << "    <word char=\"1\" txt=\"\" img=\"\" use_ch=\"true\">+CH+OBOT</word>";
    // The characters &, <, > and the double quote are escaped in the attribute, while the
    // apostrophe stays as it is because the attribute is delimited by double quotes. The picture's
    // address is escaped by the same rule.
    QTest::newRow("escaped clue") << "PES" << 1 << "a & <b> \"x\" 'y'" << "http://example.org/a?b=1&c=2"
                                  << "    <word char=\"2\" txt=\"a &amp; &lt;b&gt; &quot;x&quot; 'y'\" "
                                     "img=\"http://example.org/a?b=1&amp;c=2\">PES</word>";
    // A clue that looks like a QString::arg() place marker must come out unchanged. Filling in the
    // clue first and calling arg() on the result again would replace its %1 or %3 with another
    // value.
    QTest::newRow("placeholder in clue") << "LES" << 0 << "%3 %1" << "" << "    <word char=\"1\" txt=\"%3 %1\" img=\"\">LES</word>";
    // An empty word still yields a line, with char="1" from index 0. The writer does not filter;
    // refusing empty words is left to the dialog and the wizard.
    QTest::newRow("empty word") << "" << 0 << "" << "" << "    <word char=\"1\" txt=\"\" img=\"\"></word>";
    // Detection of the digraph is case-sensitive: "Ch" gets no use_ch attribute.
    QTest::newRow("lower-case ch is no digraph") << "Ch" << 0 << "" << "" << "    <word char=\"1\" txt=\"\" img=\"\">Ch</word>";
}

void TestTmpl12Config::wordsWritten()
{
    QFETCH(QString, word);
    QFETCH(int, letterIndex);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QString, line);

    // The writer only reads the record, so the scoped pointer frees it, also when a check below
    // returns early.
    QScopedPointer<vq::Tmpl12WordRec> rec(wordRec(word, letterIndex, text, picture));
    QString xml;
    QVERIFY(vq::tmpl12ConfigXml(newSettings(), {rec.data()}, xml));
    const QStringList lines = xml.split(QLatin1Char('\n'));
    // The words stand inside the font element of the crossword, so its opening line serves as the
    // anchor for finding them.
    const int font = lines.indexOf(QStringLiteral("  <font color=\"#000000\" font=\"arial\">"));
    // indexOf() gives -1 when the line is missing; without this check font + 1 would then point at
    // the first line of the file.
    QVERIFY(font > 0);
    QCOMPARE(lines.value(font + 1), line);
    // The closing tag straight after the word proves that one record gives exactly one line.
    QCOMPARE(lines.value(font + 2), QStringLiteral("  </font>"));
}

// Writes settings and words, reads them back and writes them again. The first half proves that
// nothing is lost in reading, the second that saving an unchanged exercise leaves the file stable.
void TestTmpl12Config::roundTripKeepsWordsAndSettings()
{
    // The values set below differ from those of newSettings(), so that a default left in place by
    // the reader can't pass for a value it has read.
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
    // Index 4 stands for a delay of 5, since the file holds the index plus one; the default index
    // 2 is the hlp_time="3" of a new crossword.
    s.hintDelayIndex = 4;
    s.soundSrcOk = QStringLiteral("dobre.mp3");
    s.soundSrcErr = QStringLiteral("spatne.mp3");
    // Two records cover both kinds of picture, a file name and an address, and a clue of "%3" that
    // must survive both directions.
    QList<vq::Tmpl12WordRec *> words{wordRec(QStringLiteral("+KOČKA"), 2, QStringLiteral("Mňau & vrr"), QStringLiteral("k.png")),
                                     wordRec(QStringLiteral("+CHLEBA"), 3, QStringLiteral("%3"), QStringLiteral("http://x.cz/a.png"))};
    QString xml;
    QVERIFY(vq::tmpl12ConfigXml(s, words, xml));
    // The text in xml is complete by now, so the records can go. The ones read back later are
    // separate objects with their own qDeleteAll().
    qDeleteAll(words);

    QTemporaryDir dir;
    const QString path = writeTemp(dir, xml);
    // It has to exist before the read, so that a message box raised by the reader is recorded and
    // can be checked for.
    vqtest::ModalAnswerer answerer;
    vq::Tmpl12Settings read;
    QList<vq::Tmpl12WordRec *> readWords;
    QVERIFY(vq::tmpl12ReadConfig(path, read, readWords));
    QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    QCOMPARE(read.bgImg, s.bgImg);
    QCOMPARE(read.bgColor, s.bgColor);
    // Family and point size are compared one by one, as these are the parts of the font that the
    // file stores; QFont's equality would take in further attributes.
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
    // The file has no attribute for picked, so the reader has to derive it from the picture:
    // "k.png" is picked, the http address of the second word is not.
    QVERIFY(readWords.at(0)->picked);
    QCOMPARE(readWords.at(1)->word, QStringLiteral("+CHLEBA"));
    QCOMPARE(readWords.at(1)->letterIndex, 3);
    QCOMPARE(readWords.at(1)->text, QStringLiteral("%3"));
    QVERIFY(!readWords.at(1)->picked);

    // Read and written again, nothing changes but the hint element's
    // empty-element form, which is carried through an XML writer.
    QString again;
    // The settings and records that were read go straight into the writer, so a loss the checks
    // above don't cover would also show in the text.
    QVERIFY(vq::tmpl12ConfigXml(read, readWords, again));
    qDeleteAll(readWords);
    // Brings the first text into the form of the second. The hint is the one element here with the
    // font Courier, so no other empty element is touched.
    xml.replace(QStringLiteral("font=\"Courier\" />"), QStringLiteral("font=\"Courier\"/>"));
    const QStringList againLines = again.split(QLatin1Char('\n'));
    const QStringList lines = xml.split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(lines.size(), againLines.size()); ++i)
        QCOMPARE(againLines.at(i), lines.at(i));
    QCOMPARE(again, xml);
}

// Puts markup characters into the header, the task, the hint's font family, a clue and a picture
// name. One value left unescaped, such as the bare "&" in the header, would make the file
// ill-formed.
void TestTmpl12Config::writtenFilePassesXmllint()
{
    vq::Tmpl12Settings s = newSettings();
    s.hdrText = QStringLiteral("<b>Tučně</b> a <i>k</i> & dál");
    s.todoText = QStringLiteral("v lese & \"uvozovky\"");
    // A font family is an attribute value like the others, so its quotes and angle brackets must
    // be escaped too.
    s.hintFont = QFont(QStringLiteral("A&B \"<x>\""), 20);
    QList<vq::Tmpl12WordRec *> words{wordRec(QStringLiteral("+KOČKA"), 2, QStringLiteral("<img src=x onerror=alert(1)>"),
                                             QStringLiteral("a&b.png"))};
    QString xml;
    QVERIFY(vq::tmpl12ConfigXml(s, words, xml));
    qDeleteAll(words);
    QTemporaryDir dir;
    // Comparing the linter's messages with an empty string, instead of testing a flag, puts the
    // messages themselves into the failure report.
    QCOMPARE(vqtest::xmlLintErrors(writeTemp(dir, xml)), QString());
}

// Each row gives a hint element as text, a font family and the text expected after setting that
// family at 12 points.
void TestTmpl12Config::hintFontReplacesOrAdds_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("result");

    // Both attributes exist, so only their values change: size goes from 20 to 12. Position, other
    // attributes and the space before "/>" stay, which shows that the text is edited in place.
    QTest::newRow("default") << vq::tmpl12DefaultHintXml() << "Arial"
                             << "<hint left=\"10\" top=\"100\" width=\"760\" height=\"90\" size=\"12\" color=\"#000000\" font=\"Arial\" />";
    // Missing attributes are appended after the existing ones, font first and then size.
    QTest::newRow("added") << "<hint left=\"1\"/>" << "Sans" << "<hint left=\"1\" font=\"Sans\" size=\"12\"/>";
    // An attribute found anywhere in the text is replaced where it stands and not added elsewhere.
    // The second hint has no size and gets none, because the first already has one.
    QTest::newRow("two hints") << "<hint font=\"a\" size=\"9\"/><hint font=\"b\"/>" << "Sans"
                               << "<hint font=\"Sans\" size=\"12\"/><hint font=\"Sans\"/>";
    // "\\1" and "$0" look like references to a captured group and must be taken literally when the
    // family is put in. The "&" and the quote are escaped as in other attributes.
    QTest::newRow("escaped family") << "<hint font=\"a\" size=\"1\"/>" << "A&\"\\1$0"
                                    << "<hint font=\"A&amp;&quot;\\1$0\" size=\"12\"/>";
    // With no element there is nothing to add attributes to, so an empty hint stays empty.
    QTest::newRow("empty") << "" << "Sans" << "";
}

void TestTmpl12Config::hintFontReplacesOrAdds()
{
    QFETCH(QString, hint);
    QFETCH(QString, family);
    QFETCH(QString, result);
    QCOMPARE(vq::tmpl12HintWithFont(hint, QFont(family, 12)), result);
}

// Each row gives the text as typed, the form held in a record and the letters counted in it.
void TestTmpl12Config::normalizedWordHoldsChOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QStringList>("letters");

    // Blanks at the ends are dropped, the letters become capitals and CH gets its mark. "+CHLEBA"
    // has seven characters but five letters, and letterIndex counts the letters.
    QTest::newRow("chleba") << " chleba " << "+CHLEBA" << QStringList{"CH", "L", "E", "B", "A"};
    QTest::newRow("kept marks") << "+kočka" << "+KOČKA" << QStringList{"K", "O", "Č", "K", "A"};
    // CH that already has a mark must not get a second one, so "++CH" shrinks to "+CH". The mark
    // on O is kept.
    QTest::newRow("doubled mark") << "++CH+OBOT" << "+CH+OBOT" << QStringList{"CH", "O", "B", "O", "T"};
    // Each CH in the word gets its own mark, not just the one at the start.
    QTest::newRow("two digraphs") << "chochol" << "+CHO+CHOL" << QStringList{"CH", "O", "CH", "O", "L"};
    QTest::newRow("empty") << "" << "" << QStringList();
}

void TestTmpl12Config::normalizedWordHoldsChOnce()
{
    QFETCH(QString, typed);
    QFETCH(QString, held);
    QFETCH(QStringList, letters);
    QCOMPARE(vq::tmpl12NormalizedWord(typed), held);
    // Normalizing a word that is already normalized must change nothing; otherwise marks would
    // pile up each time a word is taken up again.
    QCOMPARE(vq::tmpl12NormalizedWord(held), held);
    // The letters are taken from the held form and come without marks, CH counting as one.
    QCOMPARE(vq::tmpl12WordLetters(held), letters);
}

// Each row gives a whole file and what must be left after reading it: the return value, the
// messages in order, the number of records and the settings. The rows that fail also fix how far
// reading got before it stopped.
void TestTmpl12Config::readingCases_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("delayIndex");
    QTest::addColumn<int>("firstLetter");
    QTest::addColumn<QString>("hint");

    // This part leaves workspace and template open, and the counter part below closes them. A row
    // that leaves out the counter part is thus cut short on purpose.
    const QString head = QStringLiteral("<template><workspace background=\"b.png\" color=\"#000000\">"
                                        "<header size=\"20\" font=\"F\" color=\"#111111\">H</header>");
    const QString todo = QStringLiteral("<todo size=\"10\" font=\"T\" color=\"#222222\">T</todo>");
    const QString counter = QStringLiteral("<counter><event type=\"ok\"><sound src=\"o.mp3\"/></event>"
                                           "<event type=\"bad\"><sound src=\"e.mp3\"/></event></counter>"
                                           "</workspace></template>");
    const QString defaultHint = vq::tmpl12DefaultHintXml();

    // Both numbers are one less in memory than in the file: hlp_time="2" gives index 1 and
    // char="2" gives letter 1.
    QTest::newRow("complete") << head + todo + "<crossword hlp_time=\"2\"><word char=\"2\">AB</word></crossword>" + counter
                              << true << QStringList() << 1 << 1 << 1 << defaultHint;
    // A delay outside the list is no error: hlp_time="7" falls back to index 2, the entry shown as
    // 3, and reading goes on without a message.
    QTest::newRow("delay out of range") << head + todo + "<crossword hlp_time=\"7\"><word char=\"0\">AB</word></crossword>" + counter
                                        << true << QStringList() << 1 << 2 << -1 << defaultHint;
    QTest::newRow("no todo") << head + "<crossword hlp_time=\"1\"></crossword>" + counter << true
                             << QStringList{"Nenalezen tag todo."} << 0 << 0 << 0 << defaultHint;
    // Without a header reading stops at once. The delay keeps its default index 2 and the hint is
    // not reached, so it stays as cleared by the test.
    QTest::newRow("no header") << QStringLiteral("<template><workspace/></template>") << false
                               << QStringList{"Nenalezen tag header."} << 0 << 2 << 0 << QString();
    // The hint already has its default here, because it is settled before the crossword element is
    // read. The delay is assigned only after a successful conversion and so keeps index 2.
    QTest::newRow("bad delay") << head + todo + "<crossword hlp_time=\"x\"></crossword>" + counter << false
                               << QStringList{"Chyba při konverzi prodlevy nápovědy na číslo"} << 0 << 2 << 0 << defaultHint;
    // One record is left although the read failed: it is in the list before its char is converted,
    // so its letterIndex is still 0. Callers must free the list after a failure too.
    QTest::newRow("bad char") << head + todo + "<crossword hlp_time=\"1\"><word char=\"x\">AB</word></crossword>" + counter
                              << false << QStringList{"Chyba při konverzi pořadí znaku na číslo"} << 1 << 0 << 0 << defaultHint;
    QTest::newRow("no crossword") << head + todo + counter << false << QStringList{"Nenalezen tag crossword."} << 0 << 2 << 0
                                  << defaultHint;
    // The word read before the end tag was missed stays in the list, and the delay has already
    // been set from hlp_time="1" to index 0.
    QTest::newRow("unclosed crossword") << head + todo + "<crossword hlp_time=\"1\"><word char=\"1\">A</word>" << false
                                        << QStringList{"Nenalezen tag /crossword."} << 1 << 0 << 0 << defaultHint;
    QTest::newRow("no counter end") << head + todo + "<crossword hlp_time=\"1\"></crossword><counter><event type=\"ok\">"
                                    << false << QStringList{"Nenalezen ukončovací tag /counter."} << 0 << 0 << 0 << defaultHint;
    // All hint elements are kept, joined without a space. They pass through an XML writer, so "
    // />" becomes "/>" while "&amp;" stays escaped. A word element without text still gives a
    // record.
    QTest::newRow("two hints") << head + todo + "<hint font=\"X\" size=\"9\" a=\"&amp;\" /><hint font=\"Y\"/>"
                                                "<crossword hlp_time=\"1\"><word char=\"1\"/></crossword>" + counter
                               << true << QStringList() << 1 << 0 << 0
                               << "<hint font=\"X\" size=\"9\" a=\"&amp;\"/><hint font=\"Y\"/>";
    // Text that isn't XML at all is reported as a missing workspace, the first tag looked for, and
    // not as a syntax error.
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
    // Cleared so that a hint found afterwards must come from the reader, be it from the file or
    // its own default. Left alone, the settings' default could hide that the reader never set it.
    s.hintXml.clear();
    QList<vq::Tmpl12WordRec *> read;
    QCOMPARE(vq::tmpl12ReadConfig(path, s, read), complete);
    QStringList shown;
    // Gathers the texts in the order shown, so that the comparison below also catches an extra
    // message.
    for (const vqtest::ModalAnswerer::Shown &box : answerer.shown()) {
        QCOMPARE(box.title, QStringLiteral("Chyba"));
        shown << box.text;
    }
    QCOMPARE(shown, messages);
    QCOMPARE(read.size(), words);
    QCOMPARE(s.hintDelayIndex, delayIndex);
    // first() must not be called on an empty list, so rows without words don't check firstLetter.
    if (words > 0)
        QCOMPARE(read.first()->letterIndex, firstLetter);
    QCOMPARE(s.hintXml, hint);
    // The records belong to the caller whatever the read returned; the rows with a bad char or an
    // unclosed crossword leave one behind as well.
    qDeleteAll(read);
}

// Opens the configurator on a folder without a file, checks the defaults it shows and saves them
// untouched.
void TestTmpl12Config::configuratorNewExercise()
{
    QTemporaryDir title;
    const QDir folder(title.filePath(QStringLiteral("swf/user_swf/exc0001")));
    // The dialog saves into this folder, so it has to exist first; mkpath(".") creates the folder
    // itself together with its parents.
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    vqtest::ModalAnswerer answerer;
    vq::Tmpl12Dialog dialog(folder, QStringLiteral("tmpl12.html"), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor křížovky"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("bgImg"))->text(), QStringLiteral("bg1.png"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("soundSrcOk"))->text(), QStringLiteral("ok.mp3"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("soundSrcErr"))->text(), QStringLiteral("err.mp3"));
    auto *delay = dialog.findChild<QComboBox *>(QStringLiteral("helpDelayCBox"));
    // Until there is something to delay the box is disabled, but it still shows 3, the text of
    // index 2.
    QVERIFY(!delay->isEnabled());
    QCOMPARE(delay->currentText(), QStringLiteral("3"));
    QCOMPARE(dialog.bgColorValue(), QColor(255, 255, 255));
    QCOMPARE(dialog.hdrColorValue(), QColor(0, 0, 0));
    QCOMPARE(dialog.todoColorValue(), QColor(0, 0, 0));

    // Saved at once: the file of a new crossword.
    QVERIFY(dialog.saveConfig());
    QFile file(folder.filePath(QStringLiteral("tmpl12_sample.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString want = QString::fromUtf8(newCrossword);
    want.replace(QStringLiteral("font=\"Sans\""), QStringLiteral("font=\"") + QFont().family() + QLatin1Char('"'));
    QCOMPARE(QString::fromUtf8(file.readAll()), want);
    // OK without a word says so and stays open.
    dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    // saveConfig() above wrote a file without words; the check for at least one word belongs to
    // the button.
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.last().text, QStringLiteral("Křížovka nemá žádné slovo: přidejte slovo tlačítkem \"Přidat\"."));
    QVERIFY(dialog.result() != QDialog::Accepted);
}

// Goes the way of an author from an empty folder to a saved file: adding rows, typing words,
// choosing letters, ticking a pre-filled one, writing clues and picking a picture.
void TestTmpl12Config::configuratorAsNewUser()
{
    QTemporaryDir title;
    // The picture lies outside the exercise's folder, so finding it inside later proves that the
    // dialog copied it.
    QTemporaryDir outside;
    const QDir folder(title.filePath(QStringLiteral("swf/user_swf/exc0001")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString png = outside.filePath(QStringLiteral("pes.png"));
    QVERIFY(picture.save(png));

    vqtest::ModalAnswerer answerer;
    vq::Tmpl12Dialog dialog(folder, QStringLiteral("tmpl12.html"), nullptr);
    dialog.show();
    // Typing relies on focus, so the window must really be on screen before the first key.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("addWordButton"));
    for (int i = 0; i < 3; ++i)
        add->click();
    QCOMPARE(dialog.wordList().size(), 3);
    // A row without a word has no letters to offer, so its box holds the single entry "0".
    QCOMPARE(comboEntries(cellAs<QComboBox>(dialog, 2, 2)), QStringList{"0"});

    typeWord(dialog, 0, QStringLiteral("kočka"));
    typeWord(dialog, 1, QStringLiteral("chleba"));
    typeWord(dialog, 2, QStringLiteral("pes"));
    // The cell hides the marks and the record keeps them: typing "chleba" shows CHLEBA and stores
    // "+CHLEBA".
    QCOMPARE(cellAs<QLineEdit>(dialog, 1, 1)->text(), QStringLiteral("CHLEBA"));
    QCOMPARE(dialog.wordList().at(1)->word, QStringLiteral("+CHLEBA"));
    QCOMPARE(comboEntries(cellAs<QComboBox>(dialog, 1, 2)), (QStringList{"CH", "L", "E", "B", "A"}));
    // The choices must come after the words, which fill the boxes. They pick Č in KOČKA, E in
    // CHLEBA and E in PES, written below as char 3, 3 and 2.
    cellAs<QComboBox>(dialog, 0, 2)->setCurrentIndex(2);
    cellAs<QComboBox>(dialog, 1, 2)->setCurrentIndex(2);
    cellAs<QComboBox>(dialog, 2, 2)->setCurrentIndex(1);

    // "Nastav" on KOČKA: the first K is ticked.
    answerer.pushDialog([](QWidget *w) {
        // The handler runs while the dialog is open. Another kind of dialog, or one without five
        // letters, is rejected; the word then stays unmarked and the comparison after the click
        // fails.
        auto *letters = qobject_cast<vq::Tmpl12LettersDialog *>(w);
        if (!letters || letters->letterBoxes().size() != 5)
            return int(QDialog::Rejected);
        letters->letterBoxes().first()->setChecked(true);
        return int(QDialog::Accepted);
    });
    // The click returns only when the modal dialog has closed, so the handler has to be queued
    // before it.
    cellAs<QPushButton>(dialog, 0, 3)->click();
    QCOMPARE(dialog.wordList().at(0)->word, QStringLiteral("+KOČKA"));

    typeText(cellAs<QLineEdit>(dialog, 0, 4), QStringLiteral("Mňau & vrr"));
    typeText(cellAs<QLineEdit>(dialog, 1, 4), QStringLiteral("Pečivo"));
    QWidget *pictureCell = cellOf(dialog, 2, 5);
    QVERIFY(pictureCell);
    QToolButton *select = nullptr;
    // The loop has no break, so the last button with this text wins.
    for (QToolButton *b : pictureCell->findChildren<QToolButton *>())
        if (b->text() == QStringLiteral("Vyber"))
            select = b;
    if (!select) {
        // The cell's buttons are children of the table.
        for (QToolButton *b : dialog.findChildren<QToolButton *>())
            if (b->text() == QStringLiteral("Vyber"))
                select = b;
    }
    // The button is found by its text and not by its row. That it belongs to row 2 is shown by the
    // checks on that row's record after the click.
    QVERIFY(select);
    // Queued before the click, as the file dialog opens and closes within it.
    answerer.pushValue(png);
    select->click();
    // The record holds the bare file name and not the path picked, so the exercise doesn't depend
    // on where the picture came from.
    QCOMPARE(dialog.wordList().at(2)->picture, QStringLiteral("pes.png"));
    QVERIFY(dialog.wordList().at(2)->picked);
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("pes.png"))));

    dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QFile file(folder.filePath(QStringLiteral("tmpl12_sample.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    // Only the word with the digraph gets use_ch; KOČKA and PES go without it.
    QVERIFY2(xml.contains(QStringLiteral("<word char=\"3\" txt=\"Mňau &amp; vrr\" img=\"\">+KOČKA</word>")), qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("<word char=\"3\" txt=\"Pečivo\" img=\"\" use_ch=\"true\">+CHLEBA</word>")),
             qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("<word char=\"2\" txt=\"\" img=\"pes.png\">PES</word>")), qPrintable(xml));
    QCOMPARE(vqtest::xmlLintErrors(file.fileName()), QString());
}

// Moves and deletes rows by their buttons and checks the records as well as the cells, since the
// two have to stay in step.
void TestTmpl12Config::configuratorRowsMoveAndDelete()
{
    QTemporaryDir title;
    const QDir folder(title.path());
    vqtest::ModalAnswerer answerer;
    vq::Tmpl12Dialog dialog(folder, QStringLiteral("tmpl12.html"), nullptr);
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("addWordButton"));
    for (const QString &w : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        add->click();
        // The new row is the last one, so its number is the size of the list less one.
        typeWord(dialog, dialog.wordList().size() - 1, w);
    }
    // Reads the records anew at each call, so every comparison sees the order of that moment.
    auto words = [&dialog]() {
        QStringList list;
        for (const vq::Tmpl12WordRec *r : dialog.wordList())
            list << r->word;
        return list;
    };
    QCOMPARE(words(), (QStringList{"A", "B", "C"}));
    // At either end there is nothing to change places with, so these two clicks must leave the
    // order alone.
    cellAs<QToolButton>(dialog, 0, 6)->click(); // up on the first row
    cellAs<QToolButton>(dialog, 2, 7)->click(); // down on the last row
    QCOMPARE(words(), (QStringList{"A", "B", "C"}));
    // Up on row 2 swaps B with C, giving A, C, B; down on row 0 then swaps A with C, giving C, A,
    // B.
    cellAs<QToolButton>(dialog, 2, 6)->click();
    QCOMPARE(words(), (QStringList{"A", "C", "B"}));
    cellAs<QToolButton>(dialog, 0, 7)->click();
    QCOMPARE(words(), (QStringList{"C", "A", "B"}));
    // The cell has to follow its record; without this check a move that swaps the records only
    // would pass.
    QCOMPARE(cellAs<QLineEdit>(dialog, 0, 1)->text(), QStringLiteral("C"));

    // The answer is queued before the click because the question is asked and closed within it. No
    // must leave the list as it was.
    answerer.push(QMessageBox::No);
    cellAs<QToolButton>(dialog, 1, 0)->click();
    QCOMPARE(answerer.last().text, QStringLiteral("Opravdu smazat?"));
    QCOMPARE(words(), (QStringList{"C", "A", "B"}));
    answerer.push(QMessageBox::Yes);
    cellAs<QToolButton>(dialog, 1, 0)->click();
    QCOMPARE(words(), (QStringList{"C", "B"}));
    // The delete button carries its row in the property "tmpl12". B's row was 2 before the
    // deletion and must be 1 now, or its button would act on the wrong row.
    QCOMPARE(cellOf(dialog, 1, 0)->property("tmpl12").toInt(), 1);
    QCOMPARE(cellAs<QLineEdit>(dialog, 1, 1)->text(), QStringLiteral("B"));
    // The row count shrank with the list, so the old last row has no cell any more.
    QVERIFY(!cellOf(dialog, 2, 0));
    // The last row goes first, then row 0, down to the empty list.
    answerer.push(QMessageBox::Yes);
    cellAs<QToolButton>(dialog, 1, 0)->click();
    answerer.push(QMessageBox::Yes);
    cellAs<QToolButton>(dialog, 0, 0)->click();
    QVERIFY(dialog.wordList().isEmpty());
}

// Opens the configurator on an existing file and checks that delay, word and chosen letter reach
// the widgets and come out again in toXml().
void TestTmpl12Config::configuratorReadsDelay()
{
    QTemporaryDir dir;
    vq::Tmpl12Settings s = newSettings();
    // Index 1 is written as hlp_time="2" and must be shown as "2".
    s.hintDelayIndex = 1;
    QList<vq::Tmpl12WordRec *> words{wordRec(QStringLiteral("+CH+OBOT"), 1, QStringLiteral("stroj"), QString())};
    QString xml;
    QVERIFY(vq::tmpl12ConfigXml(s, words, xml));
    qDeleteAll(words);
    QVERIFY(!writeTemp(dir, xml).isEmpty());
    vqtest::ModalAnswerer answerer;
    vq::Tmpl12Dialog dialog(QDir(dir.path()), QStringLiteral("tmpl12.html"), nullptr);
    QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("helpDelayCBox"))->currentText(), QStringLiteral("2"));
    QCOMPARE(dialog.wordList().size(), 1);
    QCOMPARE(cellAs<QLineEdit>(dialog, 0, 1)->text(), QStringLiteral("CHOBOT"));
    // Letter 1 of CH, O, B, O, T is O. Counting CH as two characters would give H here.
    QCOMPARE(cellAs<QComboBox>(dialog, 0, 2)->currentText(), QStringLiteral("O"));
    QString again;
    QVERIFY(dialog.toXml(again));
    QVERIFY(again.contains(QStringLiteral("hlp_time=\"2\"")));
    // The cell shows CHOBOT without marks, so this proves that showing the word did not strip them
    // from the record.
    QVERIFY(again.contains(QStringLiteral("use_ch=\"true\">+CH+OBOT</word>")));
}

void TestTmpl12Config::configuratorWriteFailureKeepsOpen()
{
    QTemporaryDir dir;
    // A folder where the file should be: it cannot be written.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tmpl12_sample.xml")));
    vqtest::ModalAnswerer answerer;
    vq::Tmpl12Dialog dialog(QDir(dir.path()), QStringLiteral("tmpl12.html"), nullptr);
    // The folder cannot be read as the file either; the text may break
    // after "načí".
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    // U+00AD is a soft hyphen: it shows only if the line breaks there, but it is a character of
    // the text and has to be in the expected string.
    QCOMPARE(answerer.last().text, QStringLiteral("Konfiguraci se nepodařilo načí\u00ADst."));
    // Without a word the button would stop at the message about the empty crossword and never get
    // as far as writing.
    fillConfiguratorContent(&dialog);
    // Drops the message from opening, so that the one checked below can only come from saving.
    answerer.clear();
    dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
    QVERIFY2(answerer.last().text.startsWith(QStringLiteral("Nelze zapsat soubor ")), qPrintable(answerer.last().text));
    // The result was not set to accepted: after a failed write the dialog doesn't close as if the
    // work were saved.
    QCOMPARE(dialog.result(), 0);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("tmpl12_sample.xml"))).isDir());
}

// Each row gives the word bound to the cell, the new text without marks and the word expected with
// the marks carried over.
void TestTmpl12Config::wordCellKeepsMarks_data()
{
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    // The letters before the change keep their marks: K, O, Č and K are the same, so the mark on
    // the first K stays.
    QTest::newRow("end changed") << "+KOČKA" << "KOČKY" << "+KOČKY";
    // A mark belongs to its letter and not to its place, so replacing the marked K by M drops it.
    QTest::newRow("marked letter replaced") << "+KOČKA" << "MOČKA" << "MOČKA";
    // The mark stays on the O that was there; the second O is new and comes without one.
    QTest::newRow("inserted") << "K+OČKA" << "KOOČKA" << "K+OOČKA";
    QTest::newRow("small letters") << "" << "chleb" << "CHLEB";
    QTest::newRow("cleared") << "+PES" << "" << "";
}

// The edit writes through the pointer it was given, so each change of text shows up in word at
// once.
void TestTmpl12Config::wordCellKeepsMarks()
{
    QFETCH(QString, bound);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    // Declared before the edit so that it outlives it, since the edit holds its address.
    QString word = bound;
    vq::Tmpl12LineEditVal edit(&word, nullptr, true);
    // remove() changes the string it is called on, so it works on a copy and leaves bound as
    // fetched.
    QCOMPARE(edit.text(), QString(bound).remove(QLatin1Char('+')));
    edit.setText(typed);
    QCOMPARE(edit.text(), typed.toUpper());
    QCOMPARE(word, result);
}

// The box writes its choice through the pointer to index. It keeps the choice while the new word
// still has that letter and returns to 0 when it doesn't.
void TestTmpl12Config::letterBoxKeepsChoice()
{
    int index = 2;
    vq::Tmpl12CharacterOrderComboBox box(&index, QStringLiteral("+CHLEBA"), nullptr);
    QCOMPARE(comboEntries(&box), (QStringList{"CH", "L", "E", "B", "A"}));
    QCOMPARE(box.currentIndex(), 2);
    // Four letters are left, CH, L, E and B, so letter 2 still exists and the choice is kept.
    box.setWord(QStringLiteral("+CHLEB"));
    QCOMPARE(index, 2);
    // Only CH and L are left, so letter 2 is gone and the choice falls back to the first.
    box.setWord(QStringLiteral("+CHL"));
    QCOMPARE(index, 0);
    QCOMPARE(box.currentText(), QStringLiteral("CH"));
    box.setCurrentIndex(1);
    QCOMPARE(index, 1);
    // An empty word leaves the placeholder entry "0", and the index goes back to 0 with it.
    box.setWord(QString());
    QCOMPARE(comboEntries(&box), QStringList{"0"});
    QCOMPARE(index, 0);
}

// The dialog has one box per letter and puts the word together again from the ticks.
void TestTmpl12Config::lettersDialogTicks()
{
    vq::Tmpl12LettersDialog dialog(QStringLiteral("+CHLEBA"), nullptr);
    const QList<QCheckBox *> &boxes = dialog.letterBoxes();
    QCOMPARE(boxes.size(), 5);
    QCOMPARE(boxes.at(0)->text(), QStringLiteral("CH"));
    QVERIFY(boxes.at(0)->isChecked());
    // CH is ticked and locked, so an author can't take its mark away; this agrees with
    // tmpl12NormalizedWord(), which gives CH a mark in any case.
    QVERIFY(!boxes.at(0)->isEnabled());
    for (int i = 1; i < 5; ++i)
        QVERIFY(!boxes.at(i)->isChecked());
    boxes.at(2)->setChecked(true);
    // Box 2 is E, as CH fills one box, and the new mark goes right before it.
    QCOMPARE(dialog.letters(), QStringLiteral("+CHL+EBA"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Předvyplněná písmena"));
}

namespace {

// Clicks the button as a user would, so the page's own check runs and may keep the wizard where it
// is, as with an empty word.
void wizardNext(QWizard &wizard)
{
    wizard.button(QWizard::NextButton)->click();
}

// Fills the Words page without leaving it. Typing adds to what the field already holds, so a test
// must clear leftovers first.
void wizardTypeWord(vq::Tmpl12Wizard &wizard, const QString &word, int letter, const QString &clue)
{
    vq::Tmpl12WizardPageWords *page = wizard.wordsPage();
    page->leWord->setFocus();
    typeText(page->leWord, word);
    // Must follow the typing: the letters come from the word, and before that the box has no such
    // index to select.
    page->letterBox->setCurrentIndex(letter);
    typeText(page->leText, clue);
}

// Lists the words stored so far. A word still in the field is not among them until Next has been
// clicked.
QStringList wizardWords(vq::Tmpl12Wizard &wizard)
{
    QStringList list;
    for (const vq::Tmpl12WordRec *r : wizard.wordsPage()->wordList)
        list << r->word;
    return list;
}

} // namespace

// Takes the wizard through two words with the basic options and checks the pages passed, the
// configurator opened at the end and the file.
void TestTmpl12Config::wizardWordByWord()
{
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl12Wizard>(12, answerer, [&](vq::Tmpl12Wizard &wizard, const QDir &folder) {
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce křížovkou"));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // The page ids these tests meet are 0 First, 1 Name, 2 Words, 3 WordAdded, 4 Optional and
        // 5 Last.
        QCOMPARE(wizard.currentId(), 0);
        wizardNext(wizard);
        wizard.findChild<QLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("Zvířata & věci"));
        wizardNext(wizard);
        QCOMPARE(wizard.currentId(), 2);
        wizardTypeWord(wizard, QStringLiteral("chleba"), 2, QStringLiteral("Pečivo & co"));
        QCOMPARE(wizard.wordsPage()->leWord->text(), QStringLiteral("CHLEBA"));
        wizardNext(wizard);
        QCOMPARE(wizard.currentId(), 3);
        wizard.findChild<QPushButton *>(QStringLiteral("btnNew"))->click();
        QCOMPARE(wizard.currentId(), 2);
        // The field is empty for the next word, while the first one is already in the list.
        QCOMPARE(wizard.wordsPage()->leWord->text(), QString());
        wizardTypeWord(wizard, QStringLiteral("pes"), 1, QStringLiteral("Štěká"));
        wizardNext(wizard);
        QCOMPARE(wizardWords(wizard), (QStringList{"+CHLEBA", "PES"}));
        // Basic options pass over page Optional.
        wizardNext(wizard);
        QCOMPARE(wizard.currentId(), 5);

        // Finish with "Zobrazit v konfigurátoru": the configurator opens on the
        // written file; cancelling it keeps the wizard's file.
        QStringList seenWords;
        answerer.pushDialog([&seenWords](QWidget *w) {
            auto *dialog = qobject_cast<vq::Tmpl12Dialog *>(w);
            // Any other dialog leaves seenWords empty, so the comparison after the click fails.
            if (!dialog)
                return int(QDialog::Accepted);
            for (const vq::Tmpl12WordRec *r : dialog->wordList())
                seenWords << r->word;
            return int(QDialog::Rejected);
        });
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(seenWords, (QStringList{"+CHLEBA", "PES"}));
        // Rejecting the configurator does not undo the wizard, which has already written its file
        // and ends as accepted.
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QFile file(folder.filePath(QStringLiteral("tmpl12_sample.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(file.readAll());
        // The header of the wizard's file is at top 0, unlike the 10 in newCrossword.
        QVERIFY2(xml.contains(QStringLiteral("<header left=\"60\" top=\"0\" width=\"700\"")), qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral(">Zvířata &amp; věci</header>")));
        QVERIFY(xml.contains(QStringLiteral("hlp_time=\"3\"")));
        // The blank line and the crossword after it are part of the search, which pins the default
        // hint to its place and shows that it was written unchanged.
        QVERIFY(xml.contains(QStringLiteral("\n") + vq::tmpl12DefaultHintXml() + QStringLiteral("\n\n<crossword")));
        // Both lines are searched for as one text, so the words must also follow each other in the
        // order they were entered.
        QVERIFY2(xml.contains(QStringLiteral("    <word char=\"3\" txt=\"Pečivo &amp; co\" img=\"\" use_ch=\"true\">+CHLEBA</word>\n"
                                             "    <word char=\"2\" txt=\"Štěká\" img=\"\">PES</word>\n")),
                 qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral("<sound src=\"ok.mp3\" />")));
        QVERIFY(xml.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\"")));
    }));
}

// Checks that going back takes the last word out of the list and puts it into the field, so that
// changing it replaces the word and doesn't add a second one.
void TestTmpl12Config::wizardBackReplacesLastWord()
{
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl12Wizard>(12, answerer, [&](vq::Tmpl12Wizard &wizard, const QDir &dir) {
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizardNext(wizard);
        wizardNext(wizard);
        wizardTypeWord(wizard, QStringLiteral("les"), 0, QStringLiteral("Stromy"));
        wizardNext(wizard);
        QCOMPARE(wizardWords(wizard), QStringList{"LES"});
        wizard.button(QWizard::BackButton)->click();
        QCOMPARE(wizard.currentId(), 2);
        QVERIFY(wizard.wordsPage()->wordList.isEmpty());
        QCOMPARE(wizard.wordsPage()->leWord->text(), QStringLiteral("LES"));
        // The letter is added at the end of the restored word, so LES becomes LESY, and the next
        // comparison finds one word and not two.
        typeText(wizard.wordsPage()->leWord, QStringLiteral("y"));
        wizardNext(wizard);
        QCOMPARE(wizardWords(wizard), QStringList{"LESY"});
        // Back to page Name and forward again: no words.
        wizard.button(QWizard::BackButton)->click();
        wizard.button(QWizard::BackButton)->click();
        QCOMPARE(wizard.currentId(), 1);
        wizardNext(wizard);
        QVERIFY(wizard.wordsPage()->wordList.isEmpty());
        QCOMPARE(wizard.wordsPage()->leWord->text(), QString());
        // Next without typing adds no empty word: the author is told and stays.
        wizardNext(wizard);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer.last().text, QStringLiteral("Slovo je prázdné: zadejte slovo křížovky."));
        QCOMPARE(wizard.currentId(), 2);
        QVERIFY(wizard.wordsPage()->wordList.isEmpty());
        // Blanks alone are no word either.
        typeText(wizard.wordsPage()->leWord, QStringLiteral("  "));
        wizardNext(wizard);
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(wizard.currentId(), 2);
        // The blanks are still in the field and would stand before the next word typed.
        wizard.wordsPage()->leWord->clear();
        wizardTypeWord(wizard, QStringLiteral("pes"), 0, QStringLiteral("Štěká"));
        wizardNext(wizard);
        QCOMPARE(wizardWords(wizard), QStringList{"PES"});
        wizardNext(wizard);
        wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        // Still two: with the box unticked no further message or question came up at Finish.
        QCOMPARE(answerer.shown().size(), 2);
        QFile file(dir.filePath(QStringLiteral("tmpl12_sample.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        QVERIFY2(written.contains(QStringLiteral(">PES</word>")), qPrintable(written));
        // A word element with an empty picture and no text would end in this way, so its absence
        // shows that the refused attempts left no record behind.
        QVERIFY(!written.contains(QStringLiteral("\"\"></word>")));
    }));
}

void TestTmpl12Config::wizardAllOptionsShowsOptional()
{
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl12Wizard>(12, answerer, [&](vq::Tmpl12Wizard &wizard, const QDir &dir) {
        // A folder in the file's place: Finish warns and the wizard stays open.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tmpl12_sample.xml")));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // With all options chosen page 4 is not passed over, unlike in wizardWordByWord().
        wizard.findChild<QRadioButton *>(QStringLiteral("rbAll"))->setChecked(true);
        wizardNext(wizard);
        wizardNext(wizard);
        wizardTypeWord(wizard, QStringLiteral("les"), 0, QStringLiteral("Stromy"));
        wizardNext(wizard);
        QCOMPARE(wizard.currentId(), 3);
        wizardNext(wizard);
        QCOMPARE(wizard.currentId(), 4);
        auto *delay = wizard.findChild<QComboBox *>(QStringLiteral("cbHintDelay"));
        QVERIFY(!delay->isEnabled());
        QCOMPARE(delay->currentText(), QStringLiteral("3"));
        wizardNext(wizard);
        QCOMPARE(wizard.currentId(), 5);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
        // A failed write must not end the wizard, or the words typed so far would be lost; it
        // stays on its last page.
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentId(), 5);
    }));
}

// The factor for the program's font is the only thing that differs between the two runs.
void TestTmpl12Config::wizardPagesShowWholeTexts_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font 1.5x") << 1.5;
}

// Every page of the wizard, all options on, shows its labels and buttons
// whole (the sound rows' "Vyber" among them), with the program's font as it
// comes and half as large again.
void TestTmpl12Config::wizardPagesShowWholeTexts()
{
    QFETCH(double, scale);
    // Has to be in place before the wizard is built, so that its pages are laid out with the
    // scaled font, and lives until the test ends.
    const vqtest::ScaledAppFont font(scale);
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl12Wizard>(12, answerer, [&](vq::Tmpl12Wizard &wizard, const QDir &) {
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizard.findChild<QRadioButton *>(QStringLiteral("rbAll"))->setChecked(true);
        QStringList cut;
        for (int id = 0; id <= 5; ++id) {
            QCOMPARE(wizard.currentId(), id);
            // Next refuses an empty word on this page, so the walk needs one to go on.
            if (id == 2)
                wizardTypeWord(wizard, QStringLiteral("les"), 0, QStringLiteral("Stromy"));
            QString seen;
            vqtest::waitSteady(
                [&wizard]() -> QString {
                    // The Next, Back and Finish buttons belong to the wizard and not to a page, so
                    // the buttons are looked for in the whole wizard.
                    return vqtest::clippedTexts(wizard.currentPage()) + vqtest::clippedButtons(&wizard);
                },
                &seen);
            // Findings are gathered instead of stopping at the first, so that one failure lists
            // every page with cut texts.
            if (!seen.isEmpty())
                cut << QStringLiteral("page %1: %2").arg(id).arg(seen);
            // Page 5 is the last and has no next page.
            if (id < 5)
                wizardNext(wizard);
        }
        QCOMPARE(cut.join(QLatin1Char('\n')), QString());
        // The wizard is left without Finish, since this test is about its looks and not its file.
        wizard.reject();
    }));
}

void TestTmpl12Config::wizardPagesShowTheirPictures()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl12Wizard>(12, answers, [&](vq::Tmpl12Wizard &wizard, const QDir &) {
        // Pages Name, Words and Optional each show an example picture.
        for (int id : {1, 2, 4}) {
            auto *label = wizard.page(id)->findChild<vq::Tmpl12WizardLabel *>();
            QVERIFY2(label, qPrintable(QString::number(id)));
            // QWIDGETSIZE_MAX is a widget's maximum when none has been set, so a smaller value
            // shows that the label was given a size of its own.
            QVERIFY2(label->maximumWidth() < QWIDGETSIZE_MAX, qPrintable(QString::number(id)));
        }
        // Page 4 needs its side picture as well as the example in its label, hence a check of its
        // own.
        QVERIFY(!wizard.page(4)->pixmap(QWizard::WatermarkPixmap).isNull());
    }));
}

// Creates a QApplication, which the fonts and widgets need, and runs the slots. The moc file has
// to be included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestTmpl12Config)
#include "tst_tmpl12config.moc"
