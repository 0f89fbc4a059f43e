// The memory-card configuration file as the configurator writes and reads
// it, the configurator's board and delay widgets, and the card thumbnails.
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7TableView.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using vq::Tmpl7Card;
using vq::Tmpl7Dialog;

namespace {

// A step done to the dialog: a setup before writing, a check after reading.
using DialogStep = std::function<void(Tmpl7Dialog &)>;
using DialogSetup = DialogStep;
using DialogCheck = DialogStep;
// Replacements in a written file: what, by what.
using Tmpl7Edits = QList<QPair<QString, QString>>;

// Opening with WriteOnly empties an existing file first, so a shorter text leaves no tail of the
// old one. A failed open and a short write both give false; the file closes when the QFile goes
// out of scope.
bool tmpl7WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Walks the dialog's linked list of pairs from its head, so row 0 is the head. A row past the end
// gives null, which the callers here don't test; they compare pairCount first where the number of
// pairs is in question. Column 0 is the first card of the pair, any other value the second.
Tmpl7Card *cardAt(Tmpl7Dialog &d, int row, int column)
{
    vq::Tmpl7Pair *pair = d.pairs;
    // Testing pair before following next keeps an empty list or too large a row from going through
    // a null pointer.
    for (int i = 0; pair && i < row; ++i)
        pair = pair->next;
    if (!pair)
        return nullptr;
    return column == 0 ? pair->first : pair->second;
}

// A pair added through the button, its two cards given texts.
void addPair(Tmpl7Dialog &d, const QString &first, const QString &second)
{
    // The click puts the new pair at the head of the list, which is why d.pairs is the right one
    // to fill straight afterwards. Pairs therefore end up in the reverse of the order they were
    // added: "c" and then "b" gives b in row 0 and c in row 1.
    d.ui->addButton->click();
    d.pairs->first->text = first;
    d.pairs->second->text = second;
}

// The chosen board as the combo box shows it, such as "4 x 3": the first number is written as
// vcount and the second as hcount.
QString boardOf(Tmpl7Dialog &d)
{
    return d.ui->defaultCount->currentText();
}

// Compares channel by channel, the limit included, and ignores alpha: with the default tolerance a
// red of 188 still matches 200, and 187 does not. Drawn pixels need this slack because scaling and
// blending can shift a channel by a few steps.
bool near(QRgb a, QColor b, int tolerance = 12)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

} // namespace

// QtTest keeps the columns of a data table by metatype, so a std::function must be declared as one
// before it can be a column. DialogSetup and DialogCheck are aliases of the same type and need no
// declaration of their own. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(DialogStep)

class TestTmpl7Config : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the test functions, so the preferences are loaded before the
    // first dialog is built.
    void initTestCase() { vq::loadPreferences(); }
    void newExerciseMatchesTheLayout();
    void newExerciseWidgets();
    void writing_data();
    void writing();
    void reading_data();
    void reading();
    void unreadableFileKeepsDefaults();
    void deletingAPair();
    void touchInterfaceHasNoPreview();
    void cancelledCardKeepsItsValues();
    void cardChoosersBringFilesIn();
    void thumbnailShowsPictureAndBand();
    void thumbnailReadsOnlyInsideTheTitle_data();
    void thumbnailReadsOnlyInsideTheTitle();
};

// Checks the file of an untouched exercise byte for byte against a stored sample, then checks that
// reading and writing it once more gives the same bytes.
void TestTmpl7Config::newExerciseMatchesTheLayout()
{
    QTemporaryDir box;
    // Stands before the dialog because the dialog reads its file in the constructor, and a message
    // shown there has to be caught too. The same order is kept wherever messages are checked.
    vqtest::ModalAnswerer answers;
    // The name tmpl7.html leads to a configuration file called tmpl7_sample.xml in the given
    // folder. The folder is empty here, so the dialog starts from its defaults, and no message may
    // appear because of that.
    Tmpl7Dialog dialog(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
    QVERIFY(dialog.writeConfig());
    QVERIFY(answers.shown().isEmpty());
    const QString path = box.filePath(QStringLiteral("tmpl7_sample.xml"));
    QByteArray expected = vqtest::readFileAt(QStringLiteral(TMPL7_DATA_DIR "/tmpl7_new.xml"));
    QVERIFY(!expected.isEmpty());
    // The default font differs from machine to machine, so the sample holds a placeholder. The
    // family is escaped before it is put in, as the writer is expected to escape it in an
    // attribute.
    expected.replace("@FAMILY@", QApplication::font().family().toHtmlEscaped().toUtf8());
    const QByteArray written = vqtest::readFileAt(path);
    // Finds the first differing line so that a failure names it, where comparing the whole arrays
    // would show little of a long text.
    if (written != expected) {
        const QList<QByteArray> a = written.split('\n');
        const QList<QByteArray> b = expected.split('\n');
        for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
            // value() gives an empty array past the end, so the shorter of the two files can be
            // compared to the length of the longer one.
            const QByteArray x = a.value(i), y = b.value(i);
            if (x != y)
                QFAIL(qPrintable(QStringLiteral("line %1: written \"%2\", expected \"%3\"")
                                     .arg(i + 1).arg(QString::fromUtf8(x), QString::fromUtf8(y))));
        }
    }
    // Still needed after the loop: a file that differs just by a missing last newline has no
    // differing line, since the absent last line also reads as empty.
    QCOMPARE(written, expected);
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    // Read back, it gives the same file again.
    Tmpl7Dialog again(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
    QVERIFY(answers.shown().isEmpty());
    // Builds the text in memory without saving, so the comparison covers what the second dialog
    // took in from the file.
    QCOMPARE(again.buildXml().toUtf8(), expected);
}

// Checks the starting state of the widgets, then how the board, the delay slider and the add
// button change it.
void TestTmpl7Config::newExerciseWidgets()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    Tmpl7Dialog d(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
    QCOMPARE(d.windowTitle(), QStringLiteral("Konfigurátor pexesa"));
    QCOMPARE(d.pairCount, 0);
    QCOMPARE(boardOf(d), QStringLiteral("2 x 2"));
    QCOMPARE(d.ui->revImg->text(), QStringLiteral("pexeso.png"));
    QCOMPARE(d.ui->lbDelay->text(), QStringLiteral("1s"));
    // Nothing is selected and there are no pairs yet, so there is nothing to delete.
    QVERIFY(!d.ui->delButton->isEnabled());
    // The starting board is 2 x 2, which has no centre card, so the controls for its picture are
    // off.
    QVERIFY(!d.ui->fixedImg->isEnabled());
    QVERIFY(!d.ui->selFixedImg->isEnabled());
    QVERIFY(!d.ui->clearFixedImg->isEnabled());
    QCOMPARE(d.ui->selBgCol->styleSheet(), QStringLiteral("background: #ffffff"));
    QCOMPARE(d.ui->selHdrCol->styleSheet(), QStringLiteral("background: #000000"));
    // "4 x 4" offers the centre card, "4 x 3" takes the offer back but keeps the text.
    d.ui->defaultCount->setCurrentText(QStringLiteral("4 x 4"));
    QVERIFY(d.ui->fixedImg->isEnabled());
    QVERIFY(d.ui->selFixedImg->isEnabled());
    d.ui->fixedImg->setText(QStringLiteral("stred.png"));
    d.ui->defaultCount->setCurrentText(QStringLiteral("4 x 3"));
    QVERIFY(!d.ui->fixedImg->isEnabled());
    // The name stays in the field so that going back to a board with a centre card doesn't lose
    // it. The writer leaves it out of the file for as long as the board has no centre.
    QCOMPARE(d.ui->fixedImg->text(), QStringLiteral("stred.png"));
    QVERIFY(!d.ui->selFixedCol->isEnabled());
    d.ui->slDelay->setValue(4);
    QCOMPARE(d.ui->lbDelay->text(), QStringLiteral("4s"));
    // The newer pair is row 0.
    addPair(d, QStringLiteral("a"), QStringLiteral("b"));
    addPair(d, QStringLiteral("c"), QStringLiteral("d"));
    QCOMPARE(d.pairCount, 2);
    // "c" and "d" were added last and took row 0, which pushed "a" and "b" down to row 1; the
    // second card there is "b".
    QCOMPARE(cardAt(d, 0, 0)->text, QStringLiteral("c"));
    QCOMPARE(cardAt(d, 1, 1)->text, QStringLiteral("b"));
    // A new card's text reads on the card: 24 points in the application's family.
    for (int column = 0; column < 2; ++column) {
        QCOMPARE(cardAt(d, 0, column)->font.pointSize(), 24);
        QCOMPARE(cardAt(d, 0, column)->font.family(), QApplication::font().family());
    }
    QVERIFY(answers.shown().isEmpty());
}

// Each row gives a change to make in a fresh dialog, texts the written file must contain, texts it
// must lack, and a check on a second dialog that has read the file.
void TestTmpl7Config::writing_data()
{
    QTest::addColumn<DialogSetup>("setup");
    QTest::addColumn<QStringList>("contains");
    QTest::addColumn<QStringList>("lacks");
    QTest::addColumn<DialogCheck>("readBack");

    const DialogCheck nothing = [](Tmpl7Dialog &) {};
    // Collects the option line expected for each board size. The newline on both sides means a
    // match proves that the option stands on a line of its own, with nothing before or after it.
    QStringList nine;
    for (const QString &board : Tmpl7Dialog::boardSizes()) {
        // The board "4 x 3" splits into 4 and 3, giving vcount 4 and hcount 3, and as the chosen
        // board it also gets the def attribute.
        const QStringList sides = board.split(QStringLiteral(" x "));
        nine << QStringLiteral("\n<option vcount=\"%1\" hcount=\"%2\"%3 />\n")
                    .arg(sides.at(0), sides.at(1),
                         board == QLatin1String("4 x 3") ? QStringLiteral(" def=\"true\"") : QString());
    }
    // Looking for all nine lines proves that def sits on 4 x 3, and the forbidden text proves that
    // the starting board 2 x 2 has lost it.
    QTest::newRow("nine options, def on the chosen one")
        << DialogSetup([](Tmpl7Dialog &d) { d.ui->defaultCount->setCurrentText(QStringLiteral("4 x 3")); })
        << nine << QStringList{QStringLiteral("<option vcount=\"2\" hcount=\"2\" def")}
        << DialogCheck([](Tmpl7Dialog &d) { QCOMPARE(boardOf(d), QStringLiteral("4 x 3")); });

    // One row per board size. The file name of the centre card may be written just for the three
    // boards named below, even though the field holds a name in every row.
    for (const QString &board : Tmpl7Dialog::boardSizes()) {
        const bool centre = board == QLatin1String("3 x 3") || board == QLatin1String("4 x 4")
                            || board == QLatin1String("5 x 5");
        // The expected text runs to the end of the tag, so it also fixes fixed_image as the last
        // attribute. The ampersand in the name must be written as an entity or the file would not
        // be well-formed.
        const QString attribute = QStringLiteral(" mark_alpha=\"50\" fixed_image=\"../../images/st&amp;red.png\">\n");
        // The lambdas run later, in writing(), when the loop variables are gone, so they capture
        // the board and the flag by value.
        QTest::addRow("centre card on %s", qPrintable(board))
            << DialogSetup([board](Tmpl7Dialog &d) {
                   d.ui->fixedImg->setText(QStringLiteral("../../images/st&red.png"));
                   d.ui->defaultCount->setCurrentText(board);
               })
            << (centre ? QStringList{attribute} : QStringList{QStringLiteral(" mark_alpha=\"50\">\n")})
            << (centre ? QStringList() : QStringList{QStringLiteral("fixed_image")})
            << DialogCheck([board, centre](Tmpl7Dialog &d) {
                   // The board is read back in every case. On a board without a centre the field
                   // comes back empty, because the attribute never reached the file.
                   QCOMPARE(boardOf(d), board);
                   QCOMPARE(d.ui->fixedImg->text(),
                            centre ? QStringLiteral("../../images/st&red.png") : QString());
               });
    }

    // The expected text fixes the exact blank lines of an empty list. The forbidden text includes
    // the closing bracket, as without it the enclosing pairs element would match as well.
    QTest::newRow("no pairs")
        << DialogSetup([](Tmpl7Dialog &) {})
        << QStringList{QStringLiteral("item_height=\"320\">\n\n</pairs>\n\n\n\n</workspace>\n\n</template>\n")}
        << QStringList{QStringLiteral("<pair>")}
        << DialogCheck([](Tmpl7Dialog &d) { QCOMPARE(d.pairCount, 0); });

    QTest::newRow("card texts keep their #, pairs keep their order")
        << DialogSetup([](Tmpl7Dialog &d) {
               // Added first, so it ends up as the second pair in the file and in row 1 when read
               // back.
               addPair(d, QStringLiteral("dva"), QStringLiteral("2"));
               addPair(d, QStringLiteral("jedna#slova"), QStringLiteral("1"));
               d.pairs->first->picture = QStringLiteral("../../images/a b.png");
               d.pairs->first->sound = QStringLiteral("../../audio/user_audio/x.mp3");
               d.pairs->first->animation = QStringLiteral("../user_swf/t.swf");
               // Given in capitals and expected in lower case in the file: colours are written in
               // the form QColor::name() gives.
               d.pairs->first->textColor = QColor(QStringLiteral("#12AB34"));
               // An invalid colour has no form of its own in the file. It is written as #000000
               // and comes back as a valid black, which the check below expects.
               d.pairs->first->bgColor = QColor();
               d.pairs->first->font.setPointSize(31);
           })
        << QStringList{QStringLiteral("<pair>\n<item img=\"../../images/a b.png\" swf=\"../user_swf/t.swf\""
                                      " snd=\"../../audio/user_audio/x.mp3\" font=\""),
                       QStringLiteral("\" size=\"31\" color=\"#12ab34\" background=\"#000000\">jedna#slova</item>\n"),
                       QStringLiteral("color=\"#000000\" background=\"#ffffff\">1</item>\n</pair>\n\n<pair>\n")}
        << QStringList()
        << DialogCheck([](Tmpl7Dialog &d) {
               QCOMPARE(d.pairCount, 2);
               QCOMPARE(cardAt(d, 0, 0)->text, QStringLiteral("jedna#slova"));
               QCOMPARE(cardAt(d, 0, 0)->picture, QStringLiteral("../../images/a b.png"));
               QCOMPARE(cardAt(d, 0, 0)->sound, QStringLiteral("../../audio/user_audio/x.mp3"));
               QCOMPARE(cardAt(d, 0, 0)->animation, QStringLiteral("../user_swf/t.swf"));
               QCOMPARE(cardAt(d, 0, 0)->font.pointSize(), 31);
               QCOMPARE(cardAt(d, 0, 0)->textColor, QColor(QStringLiteral("#12ab34")));
               QCOMPARE(cardAt(d, 0, 0)->bgColor, QColor(Qt::black));
               QCOMPARE(cardAt(d, 0, 1)->text, QStringLiteral("1"));
               QCOMPARE(cardAt(d, 1, 0)->text, QStringLiteral("dva"));
           });

    // Each text goes to a different place, element content or attribute, and must be escaped
    // there. The percent signs matter too: a writer that filled its template with one arg() after
    // another would take a %1 or %2 inside a user's text for a place still to be filled.
    QTest::newRow("texts and names escaped, %1 kept")
        << DialogSetup([](Tmpl7Dialog &d) {
               // Ampersand, double quotes and angle brackets must become entities, while the
               // apostrophe and %1 are expected to stay as typed.
               d.ui->hdrText->setText(QStringLiteral("Pes & \"kočka\" <b> 'x' %1"));
               d.ui->todoText->setText(QStringLiteral("a<b>c"));
               d.ui->help->setText(QStringLiteral("Hledej & <najdi>"));
               d.ui->bgImg->setText(QStringLiteral("../../images/\"q\".png"));
               d.ui->revImg->setText(QStringLiteral("r&b.png"));
               d.ui->invMode->setChecked(true);
               addPair(d, QStringLiteral("<img src=x onerror=alert(1)>"), QStringLiteral("%2"));
           })
        << QStringList{QStringLiteral(">Pes &amp; &quot;kočka&quot; &lt;b&gt; 'x' %1</header>"),
                       QStringLiteral(">a&lt;b&gt;c</todo>"),
                       QStringLiteral("color=\"#000000\">Hledej &amp; &lt;najdi&gt;</help_text><back_btn"),
                       QStringLiteral("background=\"../../images/&quot;q&quot;.png\" color=\"#ffffff\" mode=\"inverse\">"),
                       QStringLiteral("<pairs background=\"r&amp;b.png\" color="),
                       QStringLiteral(">&lt;img src=x onerror=alert(1)&gt;</item>"),
                       QStringLiteral(">%2</item>")}
        << QStringList()
        << DialogCheck([](Tmpl7Dialog &d) {
               QCOMPARE(d.ui->hdrText->text(), QStringLiteral("Pes & \"kočka\" <b> 'x' %1"));
               QCOMPARE(d.ui->todoText->text(), QStringLiteral("a<b>c"));
               QCOMPARE(d.ui->help->text(), QStringLiteral("Hledej & <najdi>"));
               QCOMPARE(d.ui->bgImg->text(), QStringLiteral("../../images/\"q\".png"));
               QCOMPARE(d.ui->revImg->text(), QStringLiteral("r&b.png"));
               QVERIFY(d.ui->invMode->isChecked());
               QCOMPARE(cardAt(d, 0, 0)->text, QStringLiteral("<img src=x onerror=alert(1)>"));
           });

    // Changes the dialog's own colour and font members directly, without the choosers, and checks
    // both the attributes written and the values read back.
    QTest::newRow("colours, fonts and delay")
        << DialogSetup([](Tmpl7Dialog &d) {
               d.bgColor = QColor(QStringLiteral("#ABCDEF"));
               // Written as two hex digits per channel: 10, 20 and 30 become 0a, 14 and 1e, so
               // #0a141e.
               d.backColor = QColor(10, 20, 30);
               d.hdrColor = QColor(QStringLiteral("#ff0000"));
               d.hdrFont.setPointSize(40);
               d.todoFont.setPointSize(11);
               d.ui->slDelay->setValue(3);
           })
        << QStringList{QStringLiteral("color=\"#abcdef\" mode=\"\">"), QStringLiteral("<pairs background=\"pexeso.png\" color=\"#0a141e\""),
                       QStringLiteral("height=\"80\" color=\"#ff0000\" font="), QStringLiteral(" size=\"40\"></header>"),
                       QStringLiteral(" size=\"11\" background=\"#ffffff\"></todo>"),
                       QStringLiteral("delay=\"3\" space=\"5\"")}
        << QStringList()
        << DialogCheck([](Tmpl7Dialog &d) {
               QCOMPARE(d.bgColor, QColor(QStringLiteral("#abcdef")));
               QCOMPARE(d.backColor, QColor(10, 20, 30));
               QCOMPARE(d.hdrFont.pointSize(), 40);
               QCOMPARE(d.todoFont.pointSize(), 11);
               QCOMPARE(d.ui->slDelay->value(), 3);
               // The label has to follow a value that came from the file, just as it follows the
               // slider when a user moves it.
               QCOMPARE(d.ui->lbDelay->text(), QStringLiteral("3s"));
               // The button's colour is checked as well as the member, since reading has to bring
               // the two into step.
               QCOMPARE(d.ui->selBgCol->styleSheet(), QStringLiteral("background: #abcdef"));
           });
}

// Writes with one dialog, looks at the file, reads it with a second dialog and checks that this
// one would write the same text again.
void TestTmpl7Config::writing()
{
    QFETCH(DialogSetup, setup);
    QFETCH(QStringList, contains);
    QFETCH(QStringList, lacks);
    QFETCH(DialogCheck, readBack);

    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    const QString path = box.filePath(QStringLiteral("tmpl7_sample.xml"));
    {
        Tmpl7Dialog d(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
        // Runs after the constructor has read the folder, so the changes go on top of the
        // defaults.
        setup(d);
        QVERIFY(d.writeConfig());
    }
    const QString text = QString::fromUtf8(vqtest::readFileAt(path));
    for (const QString &part : contains)
        QVERIFY2(text.contains(part), qPrintable(part));
    for (const QString &part : lacks)
        QVERIFY2(!text.contains(part), qPrintable(part));
    // Holds for every row, whatever its setup did: the file lists the nine boards and marks
    // exactly one of them.
    QCOMPARE(text.count(QStringLiteral("<option ")), 9);
    QCOMPARE(text.count(QStringLiteral(" def=\"true\"")), 1);
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    // A new dialog on the same folder takes its values from the file alone, as the writing dialog
    // is already destroyed.
    Tmpl7Dialog again(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    // A QCOMPARE that fails inside the check returns from the lambda, not from this function, so
    // the comparison below still runs. The test is marked as failed all the same.
    readBack(again);
    // Read and written again, nothing changes.
    QCOMPARE(again.buildXml(), text);
}

// The edits are applied to the file that reading() writes first: header "Nadpis", a task, the help
// text, inverse mode, board 3 x 3, centre picture s.png and the pairs 1a/1b, 2a/2b and 3a/3b. The
// check of a row can be understood just with these values in mind.
void TestTmpl7Config::reading_data()
{
    QTest::addColumn<Tmpl7Edits>("edits");   // replacements in a written file
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<DialogCheck>("check");
    using Edits = Tmpl7Edits;

    // Adds a row that puts another value in the mode attribute. The captured flag says whether the
    // check box must then be on.
    const auto mode = [](const QString &value, bool on) {
        QTest::addRow("mode \"%s\"", qPrintable(value))
            << Edits{{QStringLiteral("mode=\"inverse\""), QStringLiteral("mode=\"%1\"").arg(value)}} << QStringList()
            << DialogCheck([on](Tmpl7Dialog &d) { QCOMPARE(d.ui->invMode->isChecked(), on); });
    };
    // Together these rows fix the rule: the mode is on when the value contains "inverse" anywhere,
    // in capitals or small letters. An empty value or another word leaves it off.
    mode(QStringLiteral("inverse"), true);
    mode(QStringLiteral("INVERSE"), true);
    mode(QStringLiteral("noninverseX"), true);
    mode(QString(), false);
    mode(QStringLiteral("normal"), false);

    // The mark is taken off 3 x 3 and put on 5 x 4 as "True". That spelling doesn't count, so no
    // option is chosen and the combo box stays on the starting 2 x 2.
    QTest::newRow("def True with a capital does not select")
        << Edits{{QStringLiteral("<option vcount=\"3\" hcount=\"3\" def=\"true\" />"),
                  QStringLiteral("<option vcount=\"3\" hcount=\"3\" />")},
                 {QStringLiteral("<option vcount=\"5\" hcount=\"4\" />"),
                  QStringLiteral("<option vcount=\"5\" hcount=\"4\" def=\"True\" />")}}
        << QStringList() << DialogCheck([](Tmpl7Dialog &d) { QCOMPARE(boardOf(d), QStringLiteral("2 x 2")); });
    // The written file already marks 3 x 3, and the edits mark 4 x 4 and 6 x 4 as well. The last
    // marked option in the file decides, and its counts " 6 " and "4 " must be trimmed before they
    // match the entry "6 x 4".
    QTest::newRow("two defs: the later wins, blanks trimmed")
        << Edits{{QStringLiteral("<option vcount=\"4\" hcount=\"4\" />"),
                  QStringLiteral("<option vcount=\"4\" hcount=\"4\" def=\"true\" />")},
                 {QStringLiteral("<option vcount=\"6\" hcount=\"4\" />"),
                  QStringLiteral("<option vcount=\" 6 \" hcount=\"4 \" def=\"true\" />")}}
        << QStringList() << DialogCheck([](Tmpl7Dialog &d) { QCOMPARE(boardOf(d), QStringLiteral("6 x 4")); });
    // The delay is held between 1 and 5: 9 comes down to 5 here, and 0 goes up to 1 in the next
    // row. The label shows the limited value.
    QTest::newRow("delay 9 reads as 5")
        << Edits{{QStringLiteral("delay=\"1\""), QStringLiteral("delay=\"9\"")}} << QStringList()
        << DialogCheck([](Tmpl7Dialog &d) {
               QCOMPARE(d.ui->slDelay->value(), 5);
               QCOMPARE(d.ui->lbDelay->text(), QStringLiteral("5s"));
           });
    QTest::newRow("delay 0 reads as 1")
        << Edits{{QStringLiteral("delay=\"1\""), QStringLiteral("delay=\"0\"")}} << QStringList()
        << DialogCheck([](Tmpl7Dialog &d) { QCOMPARE(d.ui->slDelay->value(), 1); });
    // With 2b gone, the reader finds the end of the pair where it expects an item. The half pair
    // stays with an empty second card, and reading ends there, so pair 3 is lost and two pairs
    // remain.
    QTest::newRow("a pair of one item before the next pair")
        << Edits{{QStringLiteral("<item img=\"\" swf=\"\" snd=\"\" font=\"F\" size=\"18\" color=\"#000000\" background=\"#ffffff\">2b</item>\n"),
                  QString()}}
        << QStringList{QStringLiteral("Byl očekáván tag item.")}
        << DialogCheck([](Tmpl7Dialog &d) {
               QCOMPARE(d.pairCount, 2);
               QCOMPARE(cardAt(d, 0, 0)->text, QStringLiteral("1a"));
               QCOMPARE(cardAt(d, 0, 1)->text, QStringLiteral("1b"));
               QCOMPARE(cardAt(d, 1, 0)->text, QStringLiteral("2a"));
               QCOMPARE(cardAt(d, 1, 1)->text, QString());
           });
    // The same gap in the last pair brings a different message, because no further item follows in
    // the file. The unfinished pair still counts, which makes three.
    QTest::newRow("the last pair ends early")
        << Edits{{QStringLiteral("<item img=\"\" swf=\"\" snd=\"\" font=\"F\" size=\"18\" color=\"#000000\" background=\"#ffffff\">3b</item>\n"),
                  QString()}}
        << QStringList{QStringLiteral("Nenalezen tag item.")}
        << DialogCheck([](Tmpl7Dialog &d) { QCOMPARE(d.pairCount, 3); });
    // The extra item is skipped without a message. Row 1 must still be 2a, which shows that the
    // reader found the start of the next pair again.
    QTest::newRow("a third item of a pair is passed over")
        << Edits{{QStringLiteral(">1b</item>\n"), QStringLiteral(">1b</item>\n<item>1c</item>\n")}}
        << QStringList()
        << DialogCheck([](Tmpl7Dialog &d) {
               QCOMPARE(d.pairCount, 3);
               QCOMPARE(cardAt(d, 1, 0)->text, QStringLiteral("2a"));
           });
    // Renaming both tags keeps the file well-formed, so it is the missing element that gets
    // tested. What follows the task, that is the help text, the board, the centre picture and the
    // pairs, must still be read.
    QTest::newRow("a missing task is reported and passed over")
        << Edits{{QStringLiteral("<todo "), QStringLiteral("<task ")}, {QStringLiteral("</todo>"), QStringLiteral("</task>")}}
        << QStringList{QStringLiteral("Nenalezen tag todo.")}
        << DialogCheck([](Tmpl7Dialog &d) {
               QCOMPARE(d.ui->todoText->text(), QString());
               QCOMPARE(d.ui->help->text(), QStringLiteral("Najdi páry"));
               QCOMPARE(boardOf(d), QStringLiteral("3 x 3"));
               QCOMPARE(d.ui->fixedImg->text(), QStringLiteral("s.png"));
               QCOMPARE(d.pairCount, 3);
           });
    // Unlike a missing task, a missing header ends the reading. The mode is on because it is an
    // attribute of workspace, read before the header; the help text and the pairs come later and
    // keep their starting values.
    QTest::newRow("no header: reading stops")
        << Edits{{QStringLiteral("<header "), QStringLiteral("<title ")}, {QStringLiteral("</header>"), QStringLiteral("</title>")}}
        << QStringList{QStringLiteral("Nenalezen tag header.")}
        << DialogCheck([](Tmpl7Dialog &d) {
               QVERIFY(d.ui->invMode->isChecked());
               QCOMPARE(d.ui->help->text(), QStringLiteral("Otáčejte dvojice karet (pexes), které k sobě patří."));
               QCOMPARE(d.pairCount, 0);
           });
    // The board stands before the pairs in the file and is read; just the cards are missing.
    QTest::newRow("no pairs element")
        << Edits{{QStringLiteral("<pairs "), QStringLiteral("<cards ")}, {QStringLiteral("</pairs>"), QStringLiteral("</cards>")}}
        << QStringList{QStringLiteral("Nenalezen tag pairs.")}
        << DialogCheck([](Tmpl7Dialog &d) {
               QCOMPARE(boardOf(d), QStringLiteral("3 x 3"));
               QCOMPARE(d.pairCount, 0);
               QCOMPARE(d.ui->revImg->text(), QStringLiteral("pexeso.png"));
           });
    QTest::newRow("an element inside the header text")
        << Edits{{QStringLiteral(">Nadpis</header>"), QStringLiteral(">Nad<b>pis</b></header>")}}
        << QStringList{QStringLiteral("Nenalezen tag todo.")}
        << DialogCheck([](Tmpl7Dialog &d) { QCOMPARE(d.ui->todoText->text(), QString()); });
    // The wrong end tag breaks the XML inside the second pair. Pair 1 is complete, pair 2 has been
    // started and counts, and pair 3 is never reached, hence two.
    QTest::newRow("not well-formed in the pairs")
        << Edits{{QStringLiteral(">2a</item>"), QStringLiteral(">2a</itm>")}}
        << QStringList{QStringLiteral("Nenalezen tag item.")}
        << DialogCheck([](Tmpl7Dialog &d) {
               QCOMPARE(d.pairCount, 2);
               QCOMPARE(cardAt(d, 0, 1)->text, QStringLiteral("1b"));
           });
    // Workspace encloses everything read here, so without it neither the inverse mode nor the
    // header text arrives, although the file still holds both.
    QTest::newRow("no workspace")
        << Edits{{QStringLiteral("<workspace "), QStringLiteral("<space ")}, {QStringLiteral("</workspace>"), QStringLiteral("</space>")}}
        << QStringList{QStringLiteral("Nenalezen tag workspace.")}
        << DialogCheck([](Tmpl7Dialog &d) {
               QVERIFY(!d.ui->invMode->isChecked());
               QCOMPARE(d.ui->hdrText->text(), QString());
           });
    // Missing colours stay invalid instead of taking the white and black of a new card, and a size
    // that is no number must still leave a usable font. When written again, both invalid colours
    // become #000000.
    QTest::newRow("attributes missing from a card")
        << Edits{{QStringLiteral("<item img=\"\" swf=\"\" snd=\"\" font=\"F\" size=\"18\" color=\"#000000\" background=\"#ffffff\">1a</item>"),
                  QStringLiteral("<item size=\"x\">1a</item>")}}
        << QStringList()
        << DialogCheck([](Tmpl7Dialog &d) {
               Tmpl7Card *card = cardAt(d, 0, 0);
               QVERIFY(!card->textColor.isValid());
               QVERIFY(!card->bgColor.isValid());
               QVERIFY(card->font.pointSize() > 0);
               QVERIFY(d.buildXml().contains(QStringLiteral("color=\"#000000\" background=\"#000000\">1a</item>")));
           });
}

// Writes a file with known contents, applies the row's edits to its text and reads the result with
// a fresh dialog, comparing the messages shown and then the values.
void TestTmpl7Config::reading()
{
    QFETCH(Tmpl7Edits, edits);
    QFETCH(QStringList, messages);
    QFETCH(DialogCheck, check);

    QTemporaryDir box;
    const QString path = box.filePath(QStringLiteral("tmpl7_sample.xml"));
    {
        // Has its own answerer, gone before the second one is made, so the messages counted later
        // come from reading the edited file alone.
        vqtest::ModalAnswerer quiet;
        Tmpl7Dialog d(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
        d.ui->hdrText->setText(QStringLiteral("Nadpis"));
        d.ui->todoText->setText(QStringLiteral("Úkol"));
        d.ui->help->setText(QStringLiteral("Najdi páry"));
        d.ui->invMode->setChecked(true);
        // 3 x 3 has a centre card, so the picture name set next does get into the file.
        d.ui->defaultCount->setCurrentText(QStringLiteral("3 x 3"));
        d.ui->fixedImg->setText(QStringLiteral("s.png"));
        // Rows from the top: 1, 2, 3.
        for (const char *n : {"3", "2", "1"}) {
            addPair(d, QLatin1String(n) + QStringLiteral("a"), QLatin1String(n) + QStringLiteral("b"));
            // A fixed family and size make the written item the same on every machine. The edits
            // quote whole item elements with font F and size 18 and would not find them otherwise.
            d.pairs->first->font = QFont(QStringLiteral("F"), 18);
            d.pairs->second->font = QFont(QStringLiteral("F"), 18);
        }
        QVERIFY(d.writeConfig());
    }
    QString text = QString::fromUtf8(vqtest::readFileAt(path));
    for (const auto &edit : edits) {
        // Without this an edit whose text is no longer in the file would change nothing, and its
        // row would test the unedited file.
        QVERIFY2(text.contains(edit.first), qPrintable(edit.first));
        // Replaces every occurrence, so the text to be replaced must be long enough to hit just
        // the place meant.
        text.replace(edit.first, edit.second);
    }
    QVERIFY(tmpl7WriteBytes(path, text.toUtf8()));

    vqtest::ModalAnswerer answers;
    Tmpl7Dialog d(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
    QStringList seen;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown()) {
        QCOMPARE(shown.title, QStringLiteral("Chyba"));
        seen << shown.text;
    }
    // Compares number, order and wording together; a row with an empty list demands that no
    // message appears.
    QCOMPARE(seen, messages);
    check(d);
}

// Checks both directions with a path that exists but can't be opened as a file: reading reports it
// once and keeps the defaults, writing fails with a warning.
void TestTmpl7Config::unreadableFileKeepsDefaults()
{
    QTemporaryDir box;
    // A folder where the file should be cannot be read as one.
    QVERIFY(QDir(box.path()).mkdir(QStringLiteral("tmpl7_sample.xml")));
    vqtest::ModalAnswerer answers;
    Tmpl7Dialog d(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
    // One message is right here, while an absent file brings none, as the tests of a new exercise
    // show.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().text, QStringLiteral("Konfiguraci se nepodařilo načíst."));
    QCOMPARE(d.ui->revImg->text(), QStringLiteral("pexeso.png"));
    // Nor can it be written: the warning names the file.
    QVERIFY(!d.writeConfig());
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    // Just the beginning is compared: what follows the line break is left open.
    QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nemohu zapsat soubor ") + box.filePath(QStringLiteral("tmpl7_sample.xml")) + QStringLiteral(":\n")),
             qPrintable(answers.last().text));
}

// Takes a pair out of the middle and then the first one, checking the list, the counter, the table
// model and the written text against each other.
void TestTmpl7Config::deletingAPair()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    Tmpl7Dialog d(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
    // The table needs a size and must be shown before the rectangle of a cell can be used as the
    // target of a mouse click.
    d.resize(684, 700);
    d.show();
    // Added as c, b, a, so the rows from the top are a, b, c.
    for (const char *n : {"c", "b", "a"})
        addPair(d, QLatin1String(n), QLatin1String(n));
    // Column 1 of row 1, the second card of "b": a click on either column is to choose the pair,
    // and this takes the one that isn't first.
    const QPoint middle = d.view->visualRect(d.view->model()->index(1, 1)).center();
    QTest::mouseClick(d.view->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    QVERIFY(d.ui->delButton->isEnabled());
    // No: nothing changes, the row stays selected.
    answers.push(QMessageBox::No);
    // Clears the highlight before the click on the button. The question still comes and row 1 is
    // selected again after the answer No, so the dialog keeps the chosen row apart from what the
    // table shows as selected.
    d.view->clearSelection();
    d.ui->delButton->click();
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Odebrání páru"));
    QCOMPARE(answers.last().text, QStringLiteral("Opravdu odebrat?"));
    QCOMPARE(d.pairCount, 3);
    QVERIFY(d.view->selectionModel()->isRowSelected(1, QModelIndex()));
    QVERIFY(d.ui->delButton->isEnabled());
    // Yes: the pair goes, the others keep their order.
    answers.push(QMessageBox::Yes);
    // No new click on the table is needed, as the refused deletion left row 1 chosen. The answer
    // has to be pushed beforehand because the question is shown and answered inside click().
    d.ui->delButton->click();
    QCOMPARE(d.pairCount, 2);
    // The model has to drop its row together with the list, or the table would show a pair that no
    // longer exists.
    QCOMPARE(d.view->model()->rowCount(), 2);
    QCOMPARE(cardAt(d, 0, 0)->text, QStringLiteral("a"));
    QCOMPARE(cardAt(d, 1, 0)->text, QStringLiteral("c"));
    // After a deletion no row is chosen, so a second click on the button can't take away a
    // neighbour by accident. The test has to click a row again below.
    QVERIFY(!d.ui->delButton->isEnabled());
    QVERIFY(!d.buildXml().contains(QStringLiteral(">b</item>")));
    // The first row too.
    QTest::mouseClick(d.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      d.view->visualRect(d.view->model()->index(0, 0)).center());
    answers.push(QMessageBox::Yes);
    d.ui->delButton->click();
    QCOMPARE(d.pairCount, 1);
    // Removing the head is a case of its own in a linked list: d.pairs itself has to move on to
    // the next pair.
    QCOMPARE(cardAt(d, 0, 0)->text, QStringLiteral("c"));
}

// The preview button must be off with the touch preference and on without it.
void TestTmpl7Config::touchInterfaceHasNoPreview()
{
    QTemporaryDir box;
    const bool was = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    // The preferences are shared by the whole program. The guard puts the old value back even when
    // a failed check or the skip leaves the function early, so later tests don't inherit it.
    const auto restore = qScopeGuard([was] { vq::prefs.setFlag(vq::PrefFlag::tabletOpt, was); });
    for (const bool touch : {true, false}) {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
        // The flag is read back because setting it may have no effect; the test would then check
        // the wrong state, so it skips.
        if (vq::prefs.flag(vq::PrefFlag::tabletOpt) != touch)
            QSKIP("the touch preference is fixed here");
        // Built anew in each pass, after the flag has been set, so that the dialog starts out with
        // the value being tested.
        Tmpl7Dialog d(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
        QCOMPARE(d.ui->prevButton->isEnabled(), !touch);
    }
}

// A card keeps its committed values in members and the edited ones in its widgets. show() copies
// the members into the widgets, reject() leaves the members alone, and accept() followed by
// commit() carries the changes over.
void TestTmpl7Config::cancelledCardKeepsItsValues()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    Tmpl7Card card(QDir(box.path()), nullptr);
    // Set before show(), which is what brings it into the edit field.
    card.text = QStringLiteral("staré#slovo");
    card.show();
    QCOMPARE(card.windowTitle(), QStringLiteral("Kartička pexesa"));
    QCOMPARE(card.ui->text->text(), QStringLiteral("staré#slovo"));
    QCOMPARE(card.ui->selTextCol->styleSheet(), QStringLiteral("background: #000000"));
    QCOMPARE(card.ui->selBgCol->styleSheet(), QStringLiteral("background: #ffffff"));
    QVERIFY(card.ui->picFileName->text().isEmpty());
    QVERIFY(card.ui->picFileName->isReadOnly());
    // A text colour chosen, a text typed, then cancelled: nothing committed.
    answers.pushValue(QColor(Qt::red));
    card.ui->text->setText(QStringLiteral("nové"));
    card.ui->selTextCol->click();
    // The choice is noted by this flag and by the colour of the button; the member textColor still
    // holds the old value until a commit.
    QVERIFY(card.textColorChanged);
    QCOMPARE(card.ui->selTextCol->styleSheet(), QStringLiteral("background: #ff0000"));
    card.reject();
    QCOMPARE(card.text, QStringLiteral("staré#slovo"));
    QCOMPARE(card.textColor, QColor(Qt::black));
    // Shown again: the old values, the flags cleared.
    card.show();
    QCOMPARE(card.ui->text->text(), QStringLiteral("staré#slovo"));
    // A flag left over from the cancelled round would let the next commit take a colour the user
    // had given up.
    QVERIFY(!card.textColorChanged);
    // A cancelled colour dialog changes nothing and sets no flag.
    card.ui->selBgCol->click();
    // No value was pushed for this dialog, which the card sees as a cancelled choice.
    QVERIFY(!card.bgColorChanged);
    answers.pushValue(QColor(Qt::red));
    card.ui->selTextCol->click();
    card.ui->text->setText(QStringLiteral("nové#slovo"));
    card.accept();
    card.commit();
    QCOMPARE(card.text, QStringLiteral("nové#slovo"));
    QCOMPARE(card.textColor, QColor(Qt::red));
    // Just the text colour was chosen in this round, so the commit leaves the background at its
    // white.
    QCOMPARE(card.bgColor, QColor(Qt::white));
}

// Choosing a file from outside the title must copy it into the title and put a path relative to
// the exercise folder in the field.
void TestTmpl7Config::cardChoosersBringFilesIn()
{
    QTemporaryDir box;
    // Two levels below titul, which explains the paths expected later: "../../audio/user_audio" is
    // titul/audio/user_audio, and "../user_swf" is titul/swf/user_swf.
    const QString folder = box.filePath(QStringLiteral("titul/swf/exc1"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(box.filePath(QStringLiteral("mine"))));
    for (const char *name : {"mine/haf.mp3", "mine/toc.swf"})
        QVERIFY(tmpl7WriteBytes(box.filePath(QLatin1String(name)), QByteArray("data of ") + name));
    // The function returns a reference, so assigning to it changes the remembered folder. Sound
    // and media get different values to show which one each chooser starts from.
    vq::prompts::soundFileDialogPath() = QStringLiteral("/start/sounds");
    vq::prompts::mediaFileDialogPath() = QStringLiteral("/start/media");
    vqtest::ModalAnswerer answers;
    Tmpl7Card card(QDir(folder), nullptr);
    card.show();
    answers.pushValue(box.filePath(QStringLiteral("mine/haf.mp3")));
    card.ui->selSound->click();
    QCOMPARE(answers.last().kind, QStringLiteral("getOpenFileName"));
    QCOMPARE(answers.last().title, QStringLiteral("Zvol zvuk"));
    QCOMPARE(answers.last().value.toString(), QStringLiteral("/start/sounds"));
    QCOMPARE(card.ui->soundFileName->text(), QStringLiteral("../../audio/user_audio/haf.mp3"));
    QVERIFY(QFileInfo(box.filePath(QStringLiteral("titul/audio/user_audio/haf.mp3"))).isFile());
    // The folder of the chosen file is remembered under audioFileDialogPath, not under
    // soundFileDialogPath, where the chooser started. The animation chooser does the same with its
    // media and flash paths.
    QCOMPARE(vq::prompts::audioFileDialogPath(), box.filePath(QStringLiteral("mine")));
    answers.pushValue(box.filePath(QStringLiteral("mine/toc.swf")));
    card.ui->selAnim->click();
    QCOMPARE(answers.last().title, QStringLiteral("Zvol animaci"));
    QCOMPARE(answers.last().value.toString(), QStringLiteral("/start/media"));
    QCOMPARE(card.ui->animFileName->text(), QStringLiteral("../user_swf/toc.swf"));
    QCOMPARE(vq::prompts::flashFileDialogPath(), box.filePath(QStringLiteral("mine")));
    // Cancelled choosers change nothing; the clear buttons empty the fields.
    card.ui->selSound->click();
    // Nothing was pushed for this second choice, so it counts as cancelled and the earlier name
    // must stay.
    QCOMPARE(card.ui->soundFileName->text(), QStringLiteral("../../audio/user_audio/haf.mp3"));
    card.ui->clearAnim->click();
    QCOMPARE(card.ui->animFileName->text(), QString());
    card.accept();
    card.commit();
    QCOMPARE(card.sound, QStringLiteral("../../audio/user_audio/haf.mp3"));
    // The cleared field is committed as an empty string, so the card has no animation, although
    // one was chosen before.
    QCOMPARE(card.animation, QString());
}

// Draws one card as a thumbnail and samples single pixels where the picture, the background and
// the text band should be.
void TestTmpl7Config::thumbnailShowsPictureAndBand()
{
    QTemporaryDir box;
    const QString folder = box.filePath(QStringLiteral("titul/swf/user_swf/exc0001"));
    QVERIFY(QDir().mkpath(folder));
    // Twice as wide as high, so the card has to show background above and below: 200 by 100 scaled
    // to a width of 320 is 160 high, and (320 - 160) / 2 leaves 80 rows at the top.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(QColor(200, 0, 0));
    QVERIFY(wide.save(folder + QStringLiteral("/wide.png")));
    vqtest::ModalAnswerer answers;
    Tmpl7Dialog d(QDir(folder), QStringLiteral("tmpl7.html"), nullptr);
    addPair(d, QString(), QString());
    Tmpl7Card *card = d.pairs->first;
    card->picture = QStringLiteral("wide.png");
    card->bgColor = QColor(0, 0, 200);
    card->text = QStringLiteral("Ž#x");
    card->font.setPointSize(40);
    const QImage picture = d.cardPicture(card).toImage();
    QCOMPARE(picture.size(), QSize(320, 320));
    // The picture fills the width, centred: rows 80 to 239.
    QVERIFY(near(picture.pixel(160, 160), QColor(200, 0, 0)));
    // Row 40 lies above the picture, so the background must show there.
    QVERIFY(near(picture.pixel(160, 40), QColor(0, 0, 200)));
    // Close to the left edge and two rows below the top of the picture: this fails if the picture
    // is too narrow or sits too low.
    QVERIFY(near(picture.pixel(5, 82), QColor(200, 0, 0)));
    // The band: white at half alpha over the background at the bottom edge,
    // the text over it.
    QVERIFY2(near(picture.pixel(2, 318), QColor(127, 127, 227), 20),
             qPrintable(QColor(picture.pixel(2, 318)).name()));
    // Below the picture, which ends at row 239, and still above the band, so the background is
    // neither covered nor lightened here.
    QVERIFY(near(picture.pixel(2, 250), QColor(0, 0, 200)));
    int dark = 0;
    for (int y = 241; y < 320; ++y)
        for (int x = 60; x < 260; ++x)
            dark += qGray(picture.pixel(x, y)) < 60 ? 1 : 0;
    QVERIFY(dark > 0);
    // Without a picture only the background and the text remain.
    card->picture.clear();
    // The same point showed the red picture before, so the card is drawn afresh from its current
    // values.
    QVERIFY(near(d.cardPicture(card).toImage().pixel(160, 160), QColor(0, 0, 200)));
    QVERIFY(answers.shown().isEmpty());
}

// Gives a picture name and whether the thumbnail may draw it. The exercise folder is
// titul/swf/user_swf/exc0001, so three steps up lead to the title itself and four lead out of it.
void TestTmpl7Config::thumbnailReadsOnlyInsideTheTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("in the exercise folder") << "p.png" << true;
    QTest::newRow("in the title's images") << "../../../images/p.png" << true;
    QTest::newRow("beside the title") << "../../../../p.png" << false;
    // The temporary folder isn't known yet when the rows are made, so the test puts the real path
    // in place of this mark.
    QTest::newRow("absolute") << "@ABS@" << false;
    // The name has no ".." and looks like a path within the exercise; it leads out just because
    // "out" is a link. Comparing the names alone would not notice that.
    QTest::newRow("through a link out") << "out/p.png" << false;
}

// A picture within the title is drawn, and one outside it leaves the card with its plain
// background.
void TestTmpl7Config::thumbnailReadsOnlyInsideTheTitle()
{
    QFETCH(QString, name);
    QFETCH(bool, drawn);
    QTemporaryDir box;
    const QString folder = box.filePath(QStringLiteral("titul/swf/user_swf/exc0001"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(box.filePath(QStringLiteral("titul/images"))));
    QVERIFY(QDir().mkpath(box.filePath(QStringLiteral("elsewhere"))));
    QImage green(50, 50, QImage::Format_RGB32);
    green.fill(QColor(0, 180, 0));
    // The same green picture is put in every place the rows name. A row that expects nothing drawn
    // therefore can't pass merely because its file is missing.
    for (const QString &at : QStringList{folder + QStringLiteral("/p.png"), box.filePath(QStringLiteral("titul/images/p.png")),
                              box.filePath(QStringLiteral("p.png")), box.filePath(QStringLiteral("elsewhere/p.png"))})
        QVERIFY(green.save(at));
    QVERIFY(QFile::link(box.filePath(QStringLiteral("elsewhere")), folder + QStringLiteral("/out")));
    name.replace(QStringLiteral("@ABS@"), box.filePath(QStringLiteral("p.png")));

    vqtest::ModalAnswerer answers;
    Tmpl7Dialog d(QDir(folder), QStringLiteral("tmpl7.html"), nullptr);
    addPair(d, QString(), QString());
    d.pairs->first->picture = name;
    const QImage picture = d.cardPicture(d.pairs->first).toImage();
    QCOMPARE(near(picture.pixel(160, 160), QColor(0, 180, 0)), drawn);
    // Where the picture is refused, the centre must be the white of a new card, which also rules
    // out some other drawing in its place.
    QVERIFY(near(picture.pixel(160, 160), drawn ? QColor(0, 180, 0) : QColor(Qt::white)));
}

// Supplies a main() with a QApplication, which the widgets need. The class with Q_OBJECT is
// defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestTmpl7Config)
#include "tst_tmpl7config.moc"
