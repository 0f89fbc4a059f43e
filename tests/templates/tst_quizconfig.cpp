// The quiz of templates 11 and 24 without a display: the markup of typed
// texts, the title-page checks, the file as the configurator writes and
// reads it, and the answers editor's point values.
#include "LockedFolder.h"
#include "ModalAnswerer.h"

#include "dialogs/CheckBoxesDialog.h"
#include "templates/common/HtmlToConfigMarkup.h"
#include "templates/tmpl11/Tmpl11AnswerValueComboBox.h"
#include "templates/tmpl11/Tmpl11Checks.h"
#include "templates/tmpl11/Tmpl11ConfigXml.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl11/Tmpl11Question.h"
#include "templates/tmpl11/Tmpl11QuestionRow.h"
#include "templates/tmpl11/Tmpl11TitPg.h"
#include "templates/common/FileSelect.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using vq::Tmpl11AnswerData;
using vq::Tmpl11Category;
using vq::Tmpl11Dialog;
using vq::Tmpl11QuestionData;

namespace {

using QuizEdits = QList<QPair<QString, QString>>;
using QuizSpec = QList<QPair<int, int>>;

// Opening for writing truncates what was there, and a short write counts as failure, so callers
// wrap the call in QVERIFY. The file closes when the function returns, before a dialog is made to
// read it.
bool quizWriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The macro has to expand to a plain string literal, because it is joined with the slash at
// compile time.
QString quizFixture(const QString &name)
{
    return QStringLiteral(TMPL11_DATA_DIR "/") + name;
}

// Questions of (category, points) pairs, owned by the caller's list.
struct QuizQuestions
{
    // The first number of a pair is an index into the category list, with -1 for a question that
    // has no category; the second is the point value and may be one the checks must refuse.
    explicit QuizQuestions(const QList<QPair<int, int>> &pairs)
    {
        for (const auto &p : pairs) {
            auto *q = new Tmpl11QuestionData;
            q->category = p.first;
            q->points = p.second;
            list.append(q);
        }
    }
    // Deletes whatever the list still holds at the end of the scope. A test that hands the
    // questions to a dialog has to clear the list first, as titlePageReadBack() does, or they
    // would be deleted here too.
    ~QuizQuestions() { qDeleteAll(list); }
    QList<Tmpl11QuestionData *> list;
};

// Names run from A upwards, so index 1 is category B, which the duplicate message in checks_data()
// relies on. Font size and card image stay empty. For n = 3 the list is A, B, C; for 0 it is
// empty.
QList<Tmpl11Category> quizCategories(int n)
{
    QList<Tmpl11Category> list;
    for (int i = 0; i < n; ++i)
        list.append({QString(QChar('A' + i)), QString(), QString()});
    return list;
}

// The two-question quiz of the fixtures, set up in the configurator.
void quizTwoQuestions(Tmpl11Dialog &d)
{
    // The header is typed with an HTML tag, while the file holds it as [b]a[/b]. fileRoundTrip()
    // depends on that difference.
    d.ui->hdrText->setText(QStringLiteral("Zvířata <b>a</b> rostliny"));
    d.ui->todoText->setText(QStringLiteral("Vyber správné odpovědi"));
    d.hdrFont = QFont(QStringLiteral("DejaVu Sans"), 24);
    d.todoFont = QFont(QStringLiteral("DejaVu Sans"), 18);
    // Written to the file as #123456. The "header size abc" row of reading_data() finds the
    // header's size by this colour, so a change here has to be made there and in the fixtures as
    // well.
    d.setHdrColor(QColor(0x12, 0x34, 0x56));
    auto *q1 = new Tmpl11QuestionData;
    q1->text = QStringLiteral("Kolik nohou má pavouk?");
    q1->image.path = QStringLiteral("../../images/user_images/pavouk.png");
    // One object serves for both answers, since the list stores a copy. What is set for the first
    // carries over to the second unless it is set again, hence the reset of the correct flag; the
    // background is set late so that just the second answer has it.
    Tmpl11AnswerData a;
    a.text = QStringLiteral("8");
    a.correct = true;
    q1->answers << a;
    a.text = QStringLiteral("6");
    a.correct = false;
    a.background = QColor(0xff, 0xee, 0xdd);
    q1->answers << a;
    auto *q2 = new Tmpl11QuestionData;
    q2->text = QStringLiteral("Co jsou savci?");
    q2->multiple = true;
    q2->answersVertical = true;
    // The other question keeps its default points, which the fixture stores as value="1". The
    // reading rows tell the two questions apart by value="1" and value="2".
    q2->points = 2;
    q2->audio.path = QStringLiteral("../../audio/user_audio/otazka.mp3");
    // A path with :// in it reads back as not local, while the picture of the first question is
    // local; a row of reading_data() checks both.
    q2->image2.path = QStringLiteral("http://example.org/x.png");
    // The flag stays set for the second answer, so "pes" and "kočka" are both correct, in keeping
    // with a question that allows multiple answers.
    Tmpl11AnswerData b;
    b.text = QStringLiteral("pes");
    b.correct = true;
    q2->answers << b;
    b.text = QStringLiteral("kočka");
    q2->answers << b;
    b.text = QStringLiteral("žába");
    b.correct = false;
    q2->answers << b;
    // Appends to whatever the dialog holds, so the dialog must have been opened on a folder
    // without a configuration. The questions are left to the dialog; none of the callers deletes
    // them.
    d.questions << q1 << q2;
}

// Expected in the file of template 24 and absent from that of template 11. The equals sign keeps a
// mere word in some text from counting as the attribute.
const char *const quiz24Attributes[] = {"mode_es5=", "random_questions=", "random_answers=",
                                        "score_evaluation=", "text_evaluation="};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for its namesake, which then runs once per row. They share one process, so
// static values such as Tmpl11Dialog::allFontsLast and the application font outlive a test; a test
// that needs a certain value sets it, and one that changes the font puts it back.
class TestQuizConfig : public QObject
{
    Q_OBJECT

private slots:
    void markup_data();
    void markup();
    void checks_data();
    void checks();
    void fileMatchesFixture_data();
    void fileMatchesFixture();
    void fileRoundTrip();
    void wizardForm();
    void titlePageAttributes();
    void reading_data();
    void reading();
    void failedWriteKeepsDialog();
    void valueCombo_data();
    void valueCombo();
    void allFontsByMask();
    void titlePageRenamesFollowNames();
    void secondConfiguratorKeepsLayout();
    void titlePageRows_data();
    void titlePageRows();
    void titlePageShowsCategories();
    void answersEditorRows();
    void answersEditorTextsFit_data();
    void answersEditorTextsFit();
    void titlePageReadBack();
};

void TestQuizConfig::markup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("convertFont");
    QTest::addColumn<QString>("converted");
    // The typed text doubles as the name of the row, so a text that is used twice needs a name of
    // its own. Both texts are decoded as UTF-8 because some hold Czech letters.
    auto row = [](const char *typed, bool font, const char *converted) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << font << QString::fromUtf8(converted);
    };
    // Two rules at once: the tags turn into square brackets, and the blank after the one-letter
    // word "a" becomes a non-breaking one.
    row("<b>a bc</b>", true, "[b]a&#160;bc[/b]");
    row("x < y & z", true, "x &lt; y &amp; z");
    row("Tom's", true, "Tom&apos;s");
    // A named entity that XML does not know is stored by its number, while &amp; and &lt; further
    // down stay as they are.
    row("&copy; 2", true, "&#169; 2");
    // The blank is bound when a longer word follows the one-letter word. "a" is followed by the
    // one-letter "b" and keeps its plain blank; "b" is followed by "cd" and gets &#160;.
    row("a b cd", true, "a b&#160;cd");
    row("<font color=red>A</font>", true, "[font color=red]A[/font]");
    // Named by hand, since the same typed text already names the row before. With the flag off the
    // font tag is escaped like any other text.
    QTest::newRow("font tags, flag off") << QStringLiteral("<font color=red>A</font>") << false
                                         << QStringLiteral("&lt;font color=red&gt;A&lt;/font&gt;");
    // Quotes are escaped inside a converted tag just as in plain text.
    row("<font color=\"red\">A</font>", true, "[font color=&quot;red&quot;]A[/font]");
    row("", true, "");
    // Three spellings of the non-breaking space, by name, decimal and hexadecimal number, end up
    // as the same &#160;.
    row("&nbsp;", true, "&#160;");
    row("&#160;", true, "&#160;");
    row("&#xA0;", true, "&#160;");
    row("&amp;", true, "&amp;");
    row("&lt;", true, "&lt;");
    row("A & B; C", true, "A &amp; B; C");
    // An unknown entity name is taken as typed text, so its ampersand is escaped.
    row("&foo;", true, "&amp;foo;");
    // 128512 lies above 65535, the end of the 16-bit range. It is not kept as a character
    // reference; its ampersand is escaped instead.
    row("&#128512;", true, "&amp;#128512;");
    row("&", true, "&amp;");
    // The tag stays as typed; its one-letter name is a word like any other.
    row("<b class=x>", true, "&lt;b&#160;class=x&gt;");
    // Tag names are matched without regard to case, but the brackets keep the letters as they were
    // typed.
    row("<SuB>2</sUb>", true, "[SuB]2[/sUb]");
    // A tag outside the converted set is escaped whole, whatever its case.
    row("<SPAN>", true, "&lt;SPAN&gt;");
    row("<B>x</B>", true, "[B]x[/B]");
    row("ab c", true, "ab c");
    row("a b", true, "a b");
    // Two blanks in a row, or the tab of the next row, are left alone; it takes a single blank to
    // be made non-breaking.
    row("v  lese", true, "v  lese");
    row("k\tlesu", true, "k\tlesu");
    row("s čápem", true, "s&#160;čápem");
    row("\"q\"", true, "&quot;q&quot;");
}

void TestQuizConfig::markup()
{
    QFETCH(QString, typed);
    QFETCH(bool, convertFont);
    QFETCH(QString, converted);
    // The row's flag covers font tags; bold, sub and sup tags are tried with the flag on.
    QCOMPARE(vq::htmlToConfigMarkup(typed, convertFont), converted);
}

void TestQuizConfig::checks_data()
{
    QTest::addColumn<int>("categoryCount");
    QTest::addColumn<QuizSpec>("questions");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    using Q = QList<QPair<int, int>>;
    // Categories 0 to 4 with 100, 200, 300, 400 and 500 points each, 25 questions in a full grid
    // that has to pass.
    Q full5;
    for (int c = 0; c < 5; ++c) {
        for (int p = 100; p <= 500; p += 100)
            full5 << qMakePair(c, p);
    }
    const QString few = QStringLiteral("Málo záznamů");
    const QString internal = QStringLiteral("Interní chyba");
    // An empty title and text stand for a quiz that passes.
    QTest::newRow("two full categories") << 2 << Q{{0, 100}, {0, 200}, {1, 100}, {1, 200}} << QString()
                                         << QString();
    QTest::newRow("five categories to 500") << 5 << full5 << QString() << QString();
    QTest::newRow("one category") << 1 << Q{{0, 100}, {0, 200}} << QStringLiteral("Málo kategorií")
                                  << QStringLiteral("Kategorie musejí být nejméně dvě.");
    // The single question is wrong in both its category and its points, yet the message is about
    // the number of categories, so that check has to come first.
    QTest::newRow("six categories") << 6 << Q{{-1, 7}} << internal << QStringLiteral("Příliš mnoho kategorií!");
    QTest::newRow("no category") << 2 << Q{{0, 100}, {-1, 200}} << QStringLiteral("Není vybrána kategorie")
                                 << QStringLiteral("Všechny záznamy musejí mít nastavenu kategorii.");
    // With five categories the valid indexes are 0 to 4, so 5 is the first one out of range.
    QTest::newRow("category out of range") << 5 << Q{{5, 100}} << internal
                                           << QStringLiteral("Kategorie záznamu je mimo rozsah.");
    // Three rows cover the three ways for points to be invalid: 150 is no multiple of 100, 600 is
    // above the top value of 500, and 0 is below the lowest.
    QTest::newRow("150 points") << 2 << Q{{0, 150}} << internal
                                << QStringLiteral("Záznam má neplatnou bodovou hodnotu 150.");
    QTest::newRow("600 points") << 2 << Q{{0, 600}} << internal
                                << QStringLiteral("Záznam má neplatnou bodovou hodnotu 600.");
    QTest::newRow("0 points") << 2 << Q{{0, 0}} << internal
                              << QStringLiteral("Záznam má neplatnou bodovou hodnotu 0.");
    // The last question has no category, but the duplicate pair ahead of it is what gets reported.
    // Category 1 appears in the message by its name, B.
    QTest::newRow("duplicate before missing category")
        << 2 << Q{{1, 200}, {1, 200}, {-1, 100}} << QStringLiteral("Duplicitní záznam")
        << QStringLiteral("Nalezeno víc záznamů pro body 200 a kategorii B. Může být pouze jeden.");
    // An empty quiz and one with just 100-point questions get the same message: the check asks for
    // a question worth 200 and does not mention 100.
    QTest::newRow("no questions") << 2 << Q{} << few
                                  << QStringLiteral("Nenalezen žádný zaznam s bodovou hodnotou 200.");
    QTest::newRow("only 100") << 2 << Q{{0, 100}, {1, 100}} << few
                              << QStringLiteral("Nenalezen žádný zaznam s bodovou hodnotou 200.");
    // The highest value in use is 300 and B stops at 200. The message names the range up to that
    // highest value.
    QTest::newRow("A to 300, B to 200")
        << 2 << Q{{0, 100}, {0, 200}, {0, 300}, {1, 100}, {1, 200}} << few
        << QStringLiteral("Ne pro všechny kategorie existují všechny záznamy se 100 až 300 body.");
    // Here the highest value is 200, so the missing question of B gives the message about 100 and
    // 200 instead of the one with a range.
    QTest::newRow("A to 200, B only 100") << 2 << Q{{0, 100}, {0, 200}, {1, 100}} << few
                                          << QStringLiteral("Pro každou kategorii musejí existovat záznamy se 100 a 200 body.");
}

void TestQuizConfig::checks()
{
    QFETCH(int, categoryCount);
    QFETCH(QuizSpec, questions);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Owns the questions for the length of the test; the check gets the bare list of pointers.
    QuizQuestions q(questions);
    const vq::Tmpl11CheckResult result = vq::tmpl11CheckQuestions(quizCategories(categoryCount), q.list);
    QCOMPARE(result.text, text);
    QCOMPARE(result.title, title);
    // passed() has to agree with the message: true exactly for the rows that expect no text.
    QCOMPARE(result.passed(), text.isEmpty());
}

void TestQuizConfig::fileMatchesFixture_data()
{
    QTest::addColumn<bool>("template24");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("template 11") << false << QStringLiteral("tmpl11_two.xml");
    QTest::newRow("template 24") << true << QStringLiteral("tmpl24_two.xml");
}

void TestQuizConfig::fileMatchesFixture()
{
    QFETCH(bool, template24);
    QFETCH(QString, fixture);
    // A fresh folder has no configuration to read, so the two questions added below are the whole
    // quiz.
    QTemporaryDir box;
    const QString page = template24 ? QStringLiteral("tmpl24.html") : QStringLiteral("tmpl11.html");
    // Made before the dialog, so that messages shown while the dialog is being constructed are
    // recorded too.
    vqtest::ModalAnswerer answers;
    {
        Tmpl11Dialog d(QDir(box.path()), page, nullptr, template24);
        quizTwoQuestions(d);
        if (template24) {
            // These three settings become random_questions="on", score_evaluation="on" and
            // mode_es5="3" in the fixture. The switches left alone are still written, with an
            // empty value.
            d.ui->cbRandQuest->setChecked(true);
            d.ui->cbPointsEval->setChecked(true);
            d.ui->modeES5SpinBox->setValue(3);
        }
        QVERIFY(d.saveConfig());
    }
    // Reading, filling in and saving must all have gone by without a message.
    QCOMPARE(answers.shown().size(), 0);
    const QString written = box.filePath(template24 ? QStringLiteral("tmpl24_sample.xml")
                                                    : QStringLiteral("tmpl11_sample.xml"));
    const QByteArray bytes = vqtest::readFileAt(written);
    // The whole file is compared as text, so the order of attributes and the line breaks matter as
    // much as the values.
    QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(vqtest::readFileAt(quizFixture(fixture))));
    // One comparison serves both rows: each attribute must be there for template 24 and must be
    // missing for template 11.
    for (const char *attribute : quiz24Attributes)
        QCOMPARE(bytes.contains(attribute), template24);
    // The title page is off, so neither it nor the questions' categories may leave a trace in the
    // file.
    QVERIFY(!bytes.contains("category="));
    QVERIFY(!bytes.contains("title_page="));
    // An empty string means the XML check had nothing to report.
    QCOMPARE(vqtest::xmlLintErrors(written), QString());
}

// What the configurator reads back it writes again unchanged.
void TestQuizConfig::fileRoundTrip()
{
    for (const bool template24 : {false, true}) {
        QTemporaryDir box;
        const QString name = template24 ? QStringLiteral("tmpl24_sample.xml") : QStringLiteral("tmpl11_sample.xml");
        const QByteArray fixture = vqtest::readFileAt(quizFixture(template24 ? QStringLiteral("tmpl24_two.xml")
                                                                         : QStringLiteral("tmpl11_two.xml")));
        // The fixture has to lie in the folder under the configuration's own name before the
        // dialog is constructed, because the constructor reads it.
        QVERIFY(quizWriteBytes(box.filePath(name), fixture));
        vqtest::ModalAnswerer answers;
        // The page is tmpl11.html in both passes, yet with the flag set the quiz is expected from
        // tmpl24_sample.xml. The flag, not the page name, selects the file.
        Tmpl11Dialog d(QDir(box.path()), QStringLiteral("tmpl11.html"), nullptr, template24);
        QCOMPARE(answers.shown().size(), 0);
        QCOMPARE(d.questions.size(), 2);
        QCOMPARE(d.questions.at(1)->answers.size(), 3);
        // The field shows the stored form with square brackets, not the HTML that was typed when
        // the file was made.
        QCOMPARE(d.ui->hdrText->text(), QStringLiteral("Zvířata [b]a[/b] rostliny"));
        // The typed text came back as stored; the writer converts it again.
        d.ui->hdrText->setText(QStringLiteral("Zvířata <b>a</b> rostliny"));
        // The text is built from the dialog's state in memory and compared with the bytes that
        // were read; nothing is saved here.
        QCOMPARE(d.configXml(), QString::fromUtf8(fixture));
    }
}

// The wizard's file differs from the configurator's only where the writers
// are told to.
void TestQuizConfig::wizardForm()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    Tmpl11Dialog d(QDir(box.path()), QStringLiteral("tmpl24.html"), nullptr, true);
    quizTwoQuestions(d);
    d.ui->cbRandQuest->setChecked(true);
    d.ui->cbPointsEval->setChecked(true);
    d.ui->modeES5SpinBox->setValue(3);
    // The settings come from a fully set up dialog and just this one flag is changed, so whatever
    // differs from the fixture is due to the flag.
    vq::Tmpl11Settings s = d.settings();
    s.configurator = false;
    QString expected = QString::fromUtf8(vqtest::readFileAt(quizFixture(QStringLiteral("tmpl24_two.xml"))));
    // What the configurator flag adds, as pairs of text to find and text to put in its place.
    // Without the flag the mode and random attributes, both layouts, the answer background and the
    // evaluation attributes go, the header's top is 0 instead of 10, and the blank line after the
    // tag with the evaluation attributes disappears.
    const QuizEdits edits{
        {QStringLiteral(" mode_es5=\"3\" random_questions=\"on\" random_answers=\"\""), QString()},
        {QStringLiteral("<header left=\"60\" top=\"10\""), QStringLiteral("<header left=\"60\" top=\"0\"")},
        {QStringLiteral(" question_layout=\"horizontal\" answer_layout=\"horizontal\""), QString()},
        {QStringLiteral(" question_layout=\"horizontal\" answer_layout=\"vertical\""), QString()},
        {QStringLiteral(" background_color=\"#ffeedd\""), QString()},
        {QStringLiteral(" score_evaluation=\"on\" text_evaluation=\"\">\n\n"), QStringLiteral(">\n")}};
    for (const auto &edit : edits) {
        // The replacement below would silently do nothing for a text that is missing and would
        // change every copy of one that repeats. Counting exactly one first makes a changed
        // fixture fail here, with the edit to blame. The edits build on each other, so the count
        // is taken on the text as edited so far.
        QCOMPARE(expected.count(edit.first), 1);
        expected.replace(edit.first, edit.second);
    }
    QCOMPARE(vq::tmpl11ConfigXml(s, d.questions, d.categories), expected);
}

// With the title page, every question repeats its category's attributes.
void TestQuizConfig::titlePageAttributes()
{
    vq::Tmpl11Settings s;
    s.titlePage = true;
    s.twoPlayers = true;
    s.cardBg = QStringLiteral("karta \"1\".png");
    // An invalid colour has to come out as #000000, the name Qt gives it, and not as an empty
    // attribute.
    s.cardTextColor = QColor();
    // Two questions in category 0 with one of category 1 between them, which is where the counts
    // of 2 and 1 below come from.
    QuizQuestions q({{0, 100}, {1, 200}, {0, 200}});
    // The first category has a font size but no picture, the second a picture but no size. The
    // ampersand in the name has to be escaped in the attribute.
    const QList<Tmpl11Category> categories{{QStringLiteral("Zvířata & spol."), QStringLiteral("20"), QString()},
                                           {QStringLiteral("B"), QString(), QStringLiteral("b.png")}};
    const QString x = vq::tmpl11ConfigXml(s, q.list, categories);
    QVERIFY(x.contains(QStringLiteral(" color=\"#ffffff\" two_players=\"on\" title_page=\"on\""
                                      " card_bg=\"karta &quot;1&quot;.png\" card_text_color=\"#000000\">")));
    // The search runs on to the font attribute, so a card_bg written for a category without a
    // picture would break the match. The next line guards against an empty cat_font_size in the
    // same way.
    QCOMPARE(x.count(QStringLiteral("category=\"Zvířata &amp; spol.\" cat_font_size=\"20\" font=")), 2);
    QCOMPARE(x.count(QStringLiteral("category=\"B\" card_bg=\"b.png\" font=")), 1);
}

void TestQuizConfig::reading_data()
{
    // Pairs of text to find and its replacement, applied in order to the template 11 fixture
    // before the dialog reads it.
    QTest::addColumn<QuizEdits>("edits");
    // A list of probes separated by commas. Each is a word with up to two indexes, so "correct 0
    // 1" asks about the second answer of the first question.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");   // "title|text" of each message shown, by ";"

    // Just the first match is edited, which is the correct answer of the first question. The type
    // is compared without regard to case.
    QTest::newRow("type OK is correct")
        << QuizEdits{{QStringLiteral("type=\"ok\""), QStringLiteral("type=\"OK\"")}}
        << QStringLiteral("correct 0 0") << QStringLiteral("1") << QString();
    // A type that is neither ok nor err counts as a wrong answer and raises no message.
    QTest::newRow("type Ok is correct, other wrong")
        << QuizEdits{{QStringLiteral("type=\"ok\""), QStringLiteral("type=\"Ok\"")},
                     {QStringLiteral("type=\"err\""), QStringLiteral("type=\"bad\"")}}
        << QStringLiteral("correct 0 0,correct 0 1") << QStringLiteral("1,0") << QString();
    // Without the attribute the question gets 0 points, not the 1 that a newly made question
    // starts with.
    QTest::newRow("missing value is 0 points")
        << QuizEdits{{QStringLiteral(" value=\"1\""), QString()}} << QStringLiteral("points 0")
        << QStringLiteral("0") << QString();
    // The XML parser turns &amp;nbsp; into the text &nbsp;, and the dialog then reads that as a
    // blank. With the blanks on either side, three stand between the words.
    QTest::newRow("nbsp read as a blank")
        << QuizEdits{{QStringLiteral(">6</answer>"), QStringLiteral(">six &amp;nbsp; legs</answer>")}}
        << QStringLiteral("answer 0 1") << QStringLiteral("six   legs") << QString();
    QTest::newRow("media with :// not local")
        << QuizEdits{} << QStringLiteral("image2local 1,image2 1,imagelocal 0")
        << QStringLiteral("0,http://example.org/x.png,1") << QString();
    // One name is 45 letters x, the other 40 letters x and five y. Cut at 40 they are equal, so
    // both questions share a single category with index 0.
    QTest::newRow("name cut at 40")
        << QuizEdits{{QStringLiteral("<workspace"), QStringLiteral("<workspace title_page=\"on\"")},
                     {QStringLiteral(" value=\"1\""),
                      QStringLiteral(" value=\"100\" category=\"%1\"").arg(QString(45, QLatin1Char('x')))},
                     {QStringLiteral(" value=\"2\""),
                      QStringLiteral(" value=\"200\" category=\"%1\"").arg(QString(40, QLatin1Char('x')) + QStringLiteral("yyyyy"))}}
        << QStringLiteral("categories,category 0,category 1,name 0")
        << (QStringLiteral("1,0,0,") + QString(40, QLatin1Char('x'))) << QString();
    // The quiz ends up with six named categories: P on the first question and K0 to K4 on five
    // added ones. The second question of the fixture names none.
    QuizEdits seven{{QStringLiteral("<workspace"), QStringLiteral("<workspace title_page=\"on\"")}};
    QString extra;
    for (int i = 0; i < 5; ++i)
        extra += QStringLiteral("<question value=\"100\" category=\"K%1\">q</question>\n").arg(i);
    seven << qMakePair(QStringLiteral("</question_area>"), extra + QStringLiteral("</question_area>"));
    seven << qMakePair(QStringLiteral(" value=\"1\""), QStringLiteral(" value=\"100\" category=\"P\""));
    // The first five names, P and K0 to K3, take indexes 0 to 4. The added questions start at
    // index 2, so question 5 has K3 and gets category 4, while question 6 has K4, which is dropped
    // with a warning and leaves it at -1.
    QTest::newRow("sixth category warned")
        << seven << QStringLiteral("categories,category 0,category 5,category 6,name 4")
        << QStringLiteral("5,0,4,-1,K3")
        << QStringLiteral("Varování|Ignoruji nadpočetnou kategorii \"K4\".");
    // Two players depend on the title page: without it the attribute is ignored and the box stays
    // unchecked.
    QTest::newRow("two players without title page")
        << QuizEdits{{QStringLiteral("<workspace"), QStringLiteral("<workspace two_players=\"on\"")}}
        << QStringLiteral("twoPlayers,titlePage") << QStringLiteral("0,0") << QString();
    // The colour is part of the searched text so that the edit hits the header. A size that is not
    // a number falls back to 24.
    QTest::newRow("header size abc")
        << QuizEdits{{QStringLiteral("size=\"24\" color=\"#123456\""), QStringLiteral("size=\"abc\" color=\"#123456\"")}}
        << QStringLiteral("hdrSize") << QStringLiteral("24") << QString();
    // The file asks for 9 questions but has two, so the box is checked and the count shown is 2.
    QTest::newRow("count applied")
        << QuizEdits{{QStringLiteral("<question_area"), QStringLiteral("<question_area count=\"9\"")}}
        << QStringLiteral("allot,allotCount") << QStringLiteral("1,2") << QString();
    // Both tags are renamed so that the XML stays well formed and just the element is missing. The
    // questions have to load in spite of the message.
    QTest::newRow("no todo only warns")
        << QuizEdits{{QStringLiteral("<todo"), QStringLiteral("<nottodo")},
                     {QStringLiteral("</todo>"), QStringLiteral("</nottodo>")}}
        << QStringLiteral("questions") << QStringLiteral("2") << QStringLiteral("Chyba|Nenalezen tag todo.");
    // The stray attribute breaks the XML inside the second answer of the first question. What was
    // complete by then, one question with one answer, is kept.
    QTest::newRow("end inside a question")
        << QuizEdits{{QStringLiteral("<answer audio=\"\" image=\"\" video=\"\" type=\"err\""),
                      QStringLiteral("<answer audio=\"\" image=\"\" video=\"\" type=\"err\" broken=\"")}}
        << QStringLiteral("questions,answers 0") << QStringLiteral("1,1")
        << QStringLiteral("Chyba|Nenalezen tag /question.");
    QTest::newRow("no timer")
        << QuizEdits{{QStringLiteral("<timer"), QStringLiteral("<nottimer")}}
        << QStringLiteral("questions") << QStringLiteral("2") << QStringLiteral("Chyba|Nenalezen tag timer.");
}

void TestQuizConfig::reading()
{
    QFETCH(QuizEdits, edits);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    QTemporaryDir box;
    QString text = QString::fromUtf8(vqtest::readFileAt(quizFixture(QStringLiteral("tmpl11_two.xml"))));
    for (const auto &edit : edits) {
        // An edit whose text is no longer in the fixture would leave the row testing the plain
        // file, so it fails here and names the text.
        QVERIFY2(text.contains(edit.first), qPrintable(edit.first));
        // Replaces the first match and no other, unlike the replacement in wizardForm(). The rows
        // count on it, as several of their texts occur more than once.
        text.replace(text.indexOf(edit.first), edit.first.size(), edit.second);
    }
    QVERIFY(quizWriteBytes(box.filePath(QStringLiteral("tmpl11_sample.xml")), text.toUtf8()));
    // The file is read in the dialog's constructor and the messages appear there, so the answerer
    // has to exist one line earlier.
    vqtest::ModalAnswerer answers;
    Tmpl11Dialog d(QDir(box.path()), QStringLiteral("tmpl11.html"), nullptr, false);
    QStringList seen;
    for (const QString &item : what.split(QLatin1Char(','))) {
        // A probe may leave out its indexes: value() then returns an empty string, which converts
        // to 0.
        const QStringList p = item.split(QLatin1Char(' '));
        const int i = p.value(1).toInt();
        const int j = p.value(2).toInt();
        // Flags are printed as 0 or 1. A word without a branch here adds nothing, so a mistyped
        // probe shows up as a result that is too short.
        if (p[0] == QLatin1String("correct"))
            seen << QString::number(d.questions.at(i)->answers.at(j).correct);
        else if (p[0] == QLatin1String("points"))
            seen << QString::number(d.questions.at(i)->points);
        else if (p[0] == QLatin1String("answer"))
            seen << d.questions.at(i)->answers.at(j).text;
        else if (p[0] == QLatin1String("answers"))
            seen << QString::number(d.questions.at(i)->answers.size());
        else if (p[0] == QLatin1String("image2local"))
            seen << QString::number(d.questions.at(i)->image2.local);
        else if (p[0] == QLatin1String("image2"))
            seen << d.questions.at(i)->image2.path;
        else if (p[0] == QLatin1String("imagelocal"))
            seen << QString::number(d.questions.at(i)->image.local);
        else if (p[0] == QLatin1String("categories"))
            seen << QString::number(d.categories.size());
        else if (p[0] == QLatin1String("category"))
            seen << QString::number(d.questions.at(i)->category);
        else if (p[0] == QLatin1String("name"))
            seen << d.categories.at(i).name;
        else if (p[0] == QLatin1String("twoPlayers"))
            seen << QString::number(d.ui->cbTwoPlayers->isChecked());
        else if (p[0] == QLatin1String("titlePage"))
            seen << QString::number(d.ui->cbTitlePage->isChecked());
        else if (p[0] == QLatin1String("hdrSize"))
            seen << QString::number(d.hdrFont.pointSize());
        else if (p[0] == QLatin1String("allot"))
            seen << QString::number(d.ui->cbAllot->isChecked());
        else if (p[0] == QLatin1String("allotCount"))
            seen << d.ui->cbAllotCnt->currentText();
        else if (p[0] == QLatin1String("questions"))
            seen << QString::number(d.questions.size());
    }
    QCOMPARE(seen.join(QLatin1Char(',')), expected);
    // Messages are joined in the order they appeared. Rows with an empty expectation therefore
    // also prove that nothing was shown.
    QStringList shown;
    for (const auto &s : answers.shown())
        shown << s.title + QLatin1Char('|') + s.text;
    QCOMPARE(shown.join(QLatin1Char(';')), message);
}

void TestQuizConfig::failedWriteKeepsDialog()
{
    QTemporaryDir box;
    const QString path = box.filePath(QStringLiteral("tmpl11_sample.xml"));
    const QByteArray before = vqtest::readFileAt(quizFixture(QStringLiteral("tmpl11_two.xml")));
    QVERIFY(quizWriteBytes(path, before));
    vqtest::ModalAnswerer answers;
    Tmpl11Dialog d(QDir(box.path()), QStringLiteral("tmpl11.html"), nullptr, false);
    d.ui->hdrText->setText(QStringLiteral("changed"));
    {
        // The lock has a scope of its own, so the folder is released before the file is read again
        // and before the temporary folder is removed.
        vqtest::LockedFolder lock(box.path());
        // Where the lock has no effect the save would succeed and prove nothing, so the test is
        // skipped.
        if (!lock.isLocked())
            QSKIP("the folder cannot be locked here");
        d.ui->saveButton->click();
    }
    // The failed save must not accept the dialog; its result is still the one it started with.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.isHidden() || d.result() == 0);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    // Only the start of the message is fixed, up to the line break after the path. The rest is not
    // compared.
    QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nemohu zapsat soubor ") + path + QStringLiteral(":\n")),
             qPrintable(answers.last().text));
    // The old configuration has to survive a failed save byte for byte, without the changed
    // header.
    QCOMPARE(vqtest::readFileAt(path), before);
}

void TestQuizConfig::valueCombo_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    // A value below the range is raised to the minimum: 1 becomes 100, the first of the five
    // entries 100 to 500.
    QTest::newRow("1 in 100..500") << 1 << 100 << 500 << 100 << 100 << 0 << 5;
    // 250 is as far from 200 as from 300, and the lower one wins, which is entry 1.
    QTest::newRow("250 tie goes down") << 250 << 100 << 500 << 100 << 200 << 1 << 5;
    // Both ends of the range are offered, so 0 to 20 in steps of 1 makes 21 entries.
    QTest::newRow("7 in 0..20") << 7 << 0 << 20 << 1 << 7 << 7 << 21;
    // 10 + 10 is already past the maximum of 15, so the minimum is the one entry and 50 is pulled
    // down to it.
    QTest::newRow("max below min + step") << 50 << 10 << 15 << 10 << 10 << 0 << 1;
}

void TestQuizConfig::valueCombo()
{
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, step);
    QFETCH(int, stored);
    QFETCH(int, index);
    QFETCH(int, count);
    int bound = value;
    // The box gets a pointer and writes the corrected value back while it is being constructed.
    // The variable has to outlive the box, so it is declared first.
    vq::Tmpl11AnswerValueComboBox box(&bound, min, max, step);
    QCOMPARE(bound, stored);
    QCOMPARE(box.currentIndex(), index);
    QCOMPARE(box.count(), count);
    // Choosing an entry has to reach the bound variable at once, with no further call.
    box.setCurrentIndex(count - 1);
    QCOMPARE(bound, box.itemText(count - 1).toInt());
}

// "Písmo" of the configurator: the choice needs one box checked; only the
// checked kinds of text take the font.
void TestQuizConfig::allFontsByMask()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    Tmpl11Dialog d(QDir(box.path()), QStringLiteral("tmpl11.html"), nullptr, false);
    quizTwoQuestions(d);
    // Kept as a copy, to show at the end that the questions' font was not touched.
    const QFont questionFont = d.questions.at(0)->font;
    const QFont chosen(QStringLiteral("DejaVu Serif"), 31);
    // A static value shared by the dialogs of this class. Setting it here means that the font
    // dialog needs nothing but OK to return this font.
    Tmpl11Dialog::allFontsLast = chosen;
    // Filled in by the handler below and checked afterwards, since QVERIFY returns without a value
    // and cannot be used in a function that returns int.
    bool continueFollowsBoxes = false;
    // The click on selAllFonts blocks in modal dialogs, so the handlers are queued before it, in
    // the order in which the dialogs open: first the choice, then the font.
    answers.pushDialog([&](QWidget *w) {
        auto *choice = qobject_cast<vq::CheckBoxesDialog *>(w);
        // Mask 3 means that both boxes are checked on opening, box 0 counting 1 and box 1 counting
        // 2. Any other dialog or state is rejected, and the checks after the click then fail.
        if (!choice || choice->checkedMask() != 3)
            return int(QDialog::Rejected);
        // Both boxes are switched off to see the button disabled, then box 1 is switched on again,
        // which leaves mask 2 and the button enabled.
        choice->box(0)->click();
        choice->box(1)->click();
        const bool offWithNone = !choice->butContinue->isEnabled();
        choice->box(1)->click();
        continueFollowsBoxes = offWithNone && choice->butContinue->isEnabled() && choice->checkedMask() == 2;
        choice->butContinue->click();
        return choice->result();
    });
    // The font dialog starts at the font this command chose last; OK takes it.
    answers.pushDialog([](QWidget *w) {
        auto *dialog = qobject_cast<QDialog *>(w);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->accept();
        return dialog->result();
    });
    d.ui->selAllFonts->click();
    QVERIFY(continueFollowsBoxes);
    QCOMPARE(answers.shown().size(), 2);
    // Mask 2 stands for the answers, so they take the chosen font and the questions keep theirs.
    for (const Tmpl11QuestionData *q : d.questions) {
        QCOMPARE(q->font, questionFont);
        for (const Tmpl11AnswerData &a : q->answers)
            QCOMPARE(a.font.family(), chosen.family());
    }
    // Storno of the choice changes nothing.
    answers.pushDialog([](QWidget *w) {
        auto *choice = qobject_cast<vq::CheckBoxesDialog *>(w);
        if (choice)
            choice->butCancel->click();
        return choice ? choice->result() : int(QDialog::Rejected);
    });
    d.ui->selAllFonts->click();
    // Two dialogs before and one now: after Storno the font dialog must not open.
    QCOMPARE(answers.shown().size(), 3);
    QCOMPARE(d.questions.at(1)->font, questionFont);
}

// A, B and C become C and A: questions follow their names; B's keep their
// number, which now stands for A.
void TestQuizConfig::titlePageRenamesFollowNames()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    Tmpl11Dialog d(QDir(box.path()), QStringLiteral("tmpl11.html"), nullptr, false);
    d.ui->cbTitlePage->click();
    d.categories = quizCategories(3);
    // One question per category, so that after the renaming each can be followed on its own.
    for (int c = 0; c < 3; ++c) {
        auto *q = new Tmpl11QuestionData;
        q->category = c;
        d.questions << q;
    }
    d.cardTextColor = QColor(0x11, 0x22, 0x33);
    answers.pushDialog([](QWidget *w) {
        auto *page = qobject_cast<vq::Tmpl11TitPg *>(w);
        // The page must open with the three names in its first rows. If it does not, the handler
        // rejects it and the checks below fail.
        if (!page || page->ui->cat[2]->text() != QLatin1String("C"))
            return int(QDialog::Rejected);
        page->ui->cat[0]->setText(QStringLiteral("C"));
        page->ui->cat[1]->setText(QStringLiteral("A"));
        page->ui->cat[2]->clear();
        page->ui->butOK->click();
        return page->result();
    });
    d.ui->butConfig->click();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(d.categories.size(), 2);
    // The new list is C, A. The question of A moves from 0 to 1 and that of C from 2 to 0, while
    // the question of the vanished B stays at 1.
    QCOMPARE(d.questions.at(0)->category, 1);
    QCOMPARE(d.questions.at(1)->category, 1);
    QCOMPARE(d.questions.at(2)->category, 0);
    // The page is given the card text colour and hands it back, so renaming categories must not
    // alter it.
    QCOMPARE(d.cardTextColor, QColor(0x11, 0x22, 0x33));
    // Storno changes nothing.
    answers.pushDialog([](QWidget *w) {
        auto *page = qobject_cast<vq::Tmpl11TitPg *>(w);
        if (page) {
            page->ui->cat[0]->setText(QStringLiteral("X"));
            page->ui->butCancel->click();
        }
        return page ? page->result() : int(QDialog::Rejected);
    });
    d.ui->butConfig->click();
    // The cancelled page had X typed in its first row; the dialog has to keep C.
    QCOMPARE(d.categories.at(0).name, QStringLiteral("C"));
}

void TestQuizConfig::secondConfiguratorKeepsLayout()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    {
        // The first dialog lives in a block of its own so that it is gone before the second one
        // opens and takes over its layout.
        Tmpl11Dialog first(QDir(box.path()), QStringLiteral("tmpl11.html"), nullptr, false);
        first.resize(900, 500);
        first.show();
        first.table->setColumnWidth(8, 77);
    }
    Tmpl11Dialog second(QDir(box.path()), QStringLiteral("tmpl24.html"), nullptr, true);
    // Window size and column width carry over even though the second dialog is for the other
    // template.
    QCOMPARE(second.size(), QSize(900, 500));
    QCOMPARE(second.table->columnWidth(8), 77);
    QCOMPARE(second.ui->cbScore->text(), QStringLiteral("Panel"));
    QVERIFY(second.ui->modeES5SpinBox->isEnabled());
    QVERIFY(second.cfgFile.endsWith(QStringLiteral("tmpl24_sample.xml")));
}

void TestQuizConfig::titlePageRows_data()
{
    // Five entries in every row, as titlePageRows() reads one for each line of the page.
    QTest::addColumn<QStringList>("names");   // five rows
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QString>("collected");   // name:size of each category, by "|"
    QTest::addColumn<QString>("message");     // title|text, or empty
    QTest::addColumn<QString>("redRows");     // rows shown in red, as digits
    const QString few = QStringLiteral("Málo kategorií|Zadejte prosím nejméně 2 kategorie.");
    // The message repeats the size exactly as it was typed.
    auto badSize = [](const char *size) {
        return QStringLiteral("Neplatná velikost písma|Velikost písma \"%1\" není platné číslo.").arg(QLatin1String(size));
    };
    QTest::newRow("two rows, no sizes") << QStringList{"A", "B", "", "", ""} << QStringList{"", "", "", "", ""}
                                        << "A:|B:" << QString() << QString();
    // Blanks around the number are dropped before it is stored, so " 12 " is kept as 12.
    QTest::newRow("blanks around digits") << QStringList{"A", "B", "", "", ""} << QStringList{" 12 ", "7", "", "", ""}
                                          << "A:12|B:7" << QString() << QString();
    // A size has to be a plain positive whole number. This row and the next three try a leading
    // zero, zero itself, a decimal point and a minus sign; each is marked red and refused.
    QTest::newRow("leading zero") << QStringList{"A", "B", "", "", ""} << QStringList{"012", "", "", "", ""}
                                  << QString() << badSize("012") << "0";
    QTest::newRow("zero") << QStringList{"A", "B", "", "", ""} << QStringList{"", "0", "", "", ""}
                          << QString() << badSize("0") << "1";
    QTest::newRow("decimal point") << QStringList{"A", "B", "", "", ""} << QStringList{"1.5", "", "", "", ""}
                                   << QString() << badSize("1.5") << "0";
    QTest::newRow("minus") << QStringList{"A", "B", "", "", ""} << QStringList{"-3", "", "", "", ""}
                           << QString() << badSize("-3") << "0";
    // The size x is marked red but stops nothing, because a line without a name is left out before
    // its size counts.
    QTest::newRow("unnamed row skipped") << QStringList{"A", "", "B", "", ""} << QStringList{"", "x", "", "", ""}
                                         << "A:|B:" << QString() << "1";
    // Names, unlike sizes, keep their blanks, so "A" and "A " are two categories.
    QTest::newRow("trailing blank differs") << QStringList{"A", "A ", "", "", ""} << QStringList{"", "", "", "", ""}
                                            << "A:|A :" << QString() << QString();
    // The equal names are three lines apart: each name has to be compared with all the others, not
    // just with its neighbour.
    QTest::newRow("rows 1 and 4 the same") << QStringList{"A", "B", "C", "A", ""} << QStringList{"", "", "", "", ""}
                                           << QString() << "Duplicitní kategorie|Stejná kategorie nemůže být ve více řádcích."
                                           << QString();
    QTest::newRow("one named row") << QStringList{"", "", "A", "", ""} << QStringList{"", "", "", "", ""}
                                   << QString() << few << QString();
}

void TestQuizConfig::titlePageRows()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sizes);
    QFETCH(QString, collected);
    QFETCH(QString, message);
    QFETCH(QString, redRows);
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    vq::Tmpl11TitPg page({}, QString(), Qt::black, QStringLiteral("Zvol obrázek"), QString(), QDir(box.path()), nullptr);
    for (int k = 0; k < 5; ++k) {
        page.ui->cat[k]->setText(names.at(k));
        page.ui->fontSize[k]->setText(sizes.at(k));
    }
    QString red;
    // Colours are read before OK is clicked, so a bad size has to turn red as soon as it is
    // entered.
    for (int k = 0; k < 5; ++k) {
        if (page.ui->fontSize[k]->palette().color(QPalette::Text) == QColor(Qt::red))
            red += QString::number(k);
    }
    QCOMPARE(red, redRows);
    page.ui->butOK->click();
    QStringList got;
    // After a refusal the page must return no categories at all, not the ones it had gathered
    // before the bad line.
    for (const Tmpl11Category &c : page.categories())
        got << c.name + QLatin1Char(':') + c.fontSize;
    QCOMPARE(got.join(QLatin1Char('|')), collected);
    // In these rows an empty collection goes with a refused page, so it also tells the expected
    // result.
    QCOMPARE(page.result(), collected.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    if (message.isEmpty()) {
        QCOMPARE(answers.shown().size(), 0);
    } else {
        QVERIFY(answers.shown().size() >= 1);
        // The first message is the one compared; the test does not limit how many follow.
        QCOMPARE(answers.shown().first().title + QLatin1Char('|') + answers.shown().first().text, message);
    }
}

void TestQuizConfig::titlePageShowsCategories()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    // One category with a local picture, one with a web address and one with none, to cover each
    // state of the file chooser.
    const QList<Tmpl11Category> three{{QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("../../images/a.png")},
                                      {QStringLiteral("B"), QString(), QStringLiteral("http://x/b.png")},
                                      {QStringLiteral("C"), QStringLiteral("30"), QString()}};
    vq::Tmpl11TitPg page(three, QStringLiteral("karta.png"), QColor(1, 2, 3), QStringLiteral("Zvol obrázek"),
                         QString(), QDir(box.path()), nullptr);
    // Lines past the end of the given list stay empty.
    QCOMPARE(page.ui->cat[3]->text(), QString());
    QCOMPARE(page.ui->cat[2]->text(), QStringLiteral("C"));
    QList<vq::FileSelect *> choosers = page.findChildren<vq::FileSelect *>();
    QCOMPARE(choosers.size(), 6);
    auto editOf = [](vq::FileSelect *chooser) { return chooser->findChild<QLineEdit *>(); };
    QCOMPARE(editOf(choosers.at(0))->text(), QStringLiteral("../../images/a.png"));
    // A local path can't be edited in the field, while a web address can be.
    QVERIFY(editOf(choosers.at(0))->isReadOnly());
    QVERIFY(!editOf(choosers.at(1))->isReadOnly());
    QCOMPARE(page.ui->butCardTextColor->styleSheet(), QStringLiteral("background: #010203"));
    // An invalid colour is ignored, so the earlier one has to remain.
    page.setCardTextColor(QColor());
    QCOMPARE(page.cardTextColor(), QColor(1, 2, 3));
    page.ui->butOK->click();
    QCOMPARE(page.result(), int(QDialog::Accepted));
    const QList<Tmpl11Category> back = page.categories();
    // The two unused lines must not come back as empty categories.
    QCOMPARE(back.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(back.at(i).name, three.at(i).name);
        QCOMPARE(back.at(i).fontSize, three.at(i).fontSize);
        QCOMPARE(back.at(i).cardImage, three.at(i).cardImage);
    }
    QCOMPARE(page.cardImage(), QStringLiteral("karta.png"));
    QCOMPARE(answers.shown().size(), 0);
}

void TestQuizConfig::answersEditorTextsFit_data()
{
    QTest::addColumn<qreal>("scale"); // of the application's default font
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font 1.5 times") << 1.5;
}

// The answers editor as it opens: every column is as wide as its heading
// needs, the answer texts show whole in their fields, and the cell's font
// and colour buttons stand beside the field, all inside the cell.
void TestQuizConfig::answersEditorTextsFit()
{
    QFETCH(qreal, scale);
    const QFont before = QApplication::font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() * scale);
    QApplication::setFont(larger);
    // Runs on every way out, including the early return of a failed check, so a larger font cannot
    // leak into later tests.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    QTemporaryDir box;
    const QStringList texts = {QStringLiteral("Správná odpověď?"), QStringLiteral("+2?"),
                               QStringLiteral("Která řeka je delší?")};
    QList<Tmpl11AnswerData> list;
    for (const QString &text : texts) {
        Tmpl11AnswerData answer;
        answer.text = text;
        list.append(answer);
    }
    // The editor is given pointers to these pixmaps and to the list, so both are declared before
    // it and outlive it.
    const QPixmap up(11, 14), down(11, 14);
    vq::Tmpl11Question editor(false, &list, QString(), QString(), QString(), QString(), QString(), QString(), &up,
                              &down, &up, &down, QDir(box.path()), nullptr);
    editor.show();
    // Widths are measured below, so the window has to be on the screen and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTableView *table = editor.ui->tableView;
    QHeaderView *header = table->horizontalHeader();
    for (int c = 0; c < table->model()->columnCount(); ++c) {
        const QString heading = table->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                 qPrintable(QStringLiteral("\"%1\": %2 px of %3").arg(heading).arg(header->sectionSize(c))
                                .arg(header->sectionSizeHint(c))));
    }
    int columns = 0;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        columns += header->sectionSize(c);
    // The dialog grows to hold them, as far as the screen lets it.
    const int screenWidth = editor.screen()->availableGeometry().width();
    // The columns have to fit in the visible part of the table. The one excuse is a dialog already
    // as wide as the screen, with one pixel of tolerance.
    QVERIFY2(columns <= table->viewport()->width() || editor.frameGeometry().width() >= screenWidth - 1,
             qPrintable(QStringLiteral("columns %1 px, the table shows %2, the dialog %3 of the screen's %4")
                            .arg(columns).arg(table->viewport()->width()).arg(editor.frameGeometry().width())
                            .arg(screenWidth)));
    for (int r = 0; r < texts.size(); ++r) {
        // Column 2 holds a widget with the text field and its buttons, not plain model text, so it
        // is fetched through the index.
        QWidget *cellWidget = table->indexWidget(table->model()->index(r, 2));
        QVERIFY(cellWidget);
        auto *edit = cellWidget->findChild<QLineEdit *>();
        QVERIFY(edit);
        QCOMPARE(edit->text(), texts.at(r));
        // The field's own margins and frame take a few pixels of its width.
        const int room = edit->contentsRect().width() - 2 * 4;
        // Four pixels on either side are taken off the field's inner width, so a field 100 px wide
        // inside must show its text in 92.
        const int needed = edit->fontMetrics().horizontalAdvance(texts.at(r));
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("\"%1\" needs %2 px, the field shows %3")
                                                .arg(texts.at(r)).arg(needed).arg(room)));
        // Direct children only: the parts inside the field itself lie over it and would count as
        // overlaps.
        const QList<QWidget *> parts = cellWidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *part : parts) {
            // A child's geometry is given in its parent's coordinates, so it can be compared with
            // the cell's own rectangle without conversion.
            QVERIFY2(cellWidget->rect().contains(part->geometry()), part->metaObject()->className());
            for (QWidget *other : parts)
                QVERIFY(part == other || !part->geometry().intersects(other->geometry()));
        }
        // Both rectangles are in the coordinates of the table's viewport, where the cell widgets
        // live.
        QVERIFY(table->visualRect(table->model()->index(r, 2)).contains(cellWidget->geometry()));
    }
}

// The answers editor without answers, its first and only answer, and the
// moves that do nothing.
void TestQuizConfig::answersEditorRows()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    QList<Tmpl11AnswerData> list;
    const QPixmap up(11, 14), down(11, 14);
    vq::Tmpl11Question editor(true, &list, QString(), QString(), QString(), QString(), QString(), QString(), &up,
                              &down, &up, &down, QDir(box.path()), nullptr);
    // Without answers there is nothing to set a font on, so the button follows whether there are
    // rows. It is checked again after the first answer comes and after the last one goes.
    QVERIFY(!editor.ui->selAllFont->isEnabled());
    editor.ui->newAnswerButton->click();
    QVERIFY(editor.ui->selAllFont->isEnabled());
    editor.ui->newAnswerButton->click();
    // The texts are put straight into the row data, which is what the moves reorder; the fields on
    // the screen play no part.
    editor.rows.at(0)->text = QStringLiteral("first");
    editor.rows.at(1)->text = QStringLiteral("second");
    QTableView *table = editor.ui->tableView;
    // Looks the button up anew on each call. Moving and deleting can replace the widgets in the
    // cells, so a pointer kept from before might be dangling.
    auto button = [table](int row, int column) {
        return qobject_cast<QToolButton *>(table->indexWidget(table->model()->index(row, column)));
    };
    // Column 6 moves a row up and column 7 down. The first row can't go up and the last can't go
    // down, so those two arrows are off.
    QVERIFY(!button(0, 6)->isEnabled());
    QVERIFY(!button(1, 7)->isEnabled());
    QCOMPARE(button(0, 0)->text(), QString(QChar(0x00D7)));
    button(1, 6)->click();
    QCOMPARE(editor.rows.at(0)->text, QStringLiteral("second"));
    // The last row's delete rebuilds the row above with its down arrow off.
    answers.push(QMessageBox::Yes);
    // Deleting asks for confirmation, so the answer Yes has to be queued before the click.
    button(1, 0)->click();
    QCOMPARE(editor.rows.size(), 1);
    QVERIFY(!button(0, 7)->isEnabled());
    answers.push(QMessageBox::Yes);
    button(0, 0)->click();
    QVERIFY(editor.rows.isEmpty());
    QVERIFY(!editor.ui->selAllFont->isEnabled());
    // OK replaces the list even when it ends empty.
    Tmpl11AnswerData old;
    // Put into the caller's list while the editor is already open. The editor works on its own
    // rows, so this entry is still there when OK is clicked and shows whether the list is really
    // replaced.
    old.text = QStringLiteral("old");
    list << old;
    editor.ui->saveButton->click();
    QVERIFY(list.isEmpty());
}

// A quiz with a title page comes back with the page on for good.
void TestQuizConfig::titlePageReadBack()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    QString written;
    {
        Tmpl11Dialog d(QDir(box.path()), QStringLiteral("tmpl11.html"), nullptr, false);
        // The title page is switched on through its check box, as a user would do it, before the
        // categories are filled in.
        d.ui->cbTitlePage->click();
        d.ui->cbTwoPlayers->setChecked(true);
        d.categories = {{QStringLiteral("A"), QStringLiteral("20"), QStringLiteral("a.png")},
                        {QStringLiteral("B"), QString(), QString()}};
        d.cardBg = QStringLiteral("karta.png");
        d.cardTextColor = QColor(0x10, 0x20, 0x30);
        // Two categories with 100 and 200 points each, the same quiz that passes in the first row
        // of checks_data().
        QuizQuestions made({{0, 100}, {0, 200}, {1, 100}, {1, 200}});
        d.questions = made.list;
        // The dialog now holds these pointers. Emptying the helper's list keeps its destructor
        // from deleting questions that are still in use.
        made.list.clear();
        QVERIFY(d.saveConfig());
        written = d.configXml();
    }
    Tmpl11Dialog d(QDir(box.path()), QStringLiteral("tmpl11.html"), nullptr, false);
    QCOMPARE(answers.shown().size(), 0);
    QVERIFY(d.ui->cbTitlePage->isChecked());
    // The box is checked and locked, since the title page came from the file; two players can
    // still be switched.
    QVERIFY(!d.ui->cbTitlePage->isEnabled());
    QVERIFY(d.ui->cbTwoPlayers->isEnabled());
    QVERIFY(d.ui->cbTwoPlayers->isChecked());
    QVERIFY(d.ui->butConfig->isEnabled());
    QVERIFY(!d.table->isColumnHidden(2));
    QCOMPARE(d.categories.size(), 2);
    QCOMPARE(d.categories.at(0).cardImage, QStringLiteral("a.png"));
    QCOMPARE(d.cardBg, QStringLiteral("karta.png"));
    // Categories, card picture, colour and the two-player switch all have to survive, as the text
    // built from the loaded dialog must equal the one saved.
    QCOMPARE(d.configXml(), written);
    // An old flash page never gets a title page.
    QTemporaryDir flashBox;
    // The ending is in capitals, so it has to be recognised without regard to case.
    Tmpl11Dialog flash(QDir(flashBox.path()), QStringLiteral("kviz.SWF"), nullptr, false);
    QVERIFY(!flash.ui->cbTitlePage->isEnabled());
    QVERIFY(!flash.ui->cbTitlePage->isChecked());
    // The same empty folder with an HTML page leaves the box enabled, so it is the page's file
    // name that locks it.
    Tmpl11Dialog page(QDir(flashBox.path()), QStringLiteral("tmpl11.html"), nullptr, false);
    QVERIFY(page.ui->cbTitlePage->isEnabled());
}

// Supplies main() with a QApplication, which the dialogs need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestQuizConfig)

#include "tst_quizconfig.moc"
