// The configurator of game 6 (filling in and correcting a text) as an author
// meets it on a 1024 x 768 page: the form, the fits, gaps made and removed in
// the text, the answers editor, the file it writes and reads, and the page
// item that takes the text rectangle of a configurator run.

#include "ConfiguratorAnswer.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "games/game6/Game6Dialog.h"
#include "games/game6/Game6DialogAnswers.h"
#include "games/game6/Game6ItemW.h"
#include "items/games/Game6Item.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "ui_Game6Dialog.h"
#include "ui_Game6DialogAnswers.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QFile>
#include <QListWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Opening with WriteOnly empties an existing file, so the bytes given are the whole new content. A
// failed open is recorded by QVERIFY, which leaves only this helper; the calling test runs on.
void game6Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Selects the characters from..to of the dialog's current level.
void game6Select(vq::Game6Dialog &dialog, int from, int to)
{
    // at() needs a valid index, so this can be called only while the dialog has at least one
    // level.
    QTextEdit *edit = dialog.levelList().at(dialog.currentLevelIndex()).edit;
    QTextCursor cursor(edit->document());
    // The first setPosition moves anchor and position together, and the second leaves the anchor
    // behind. With from equal to to, nothing is selected and only the cursor is placed. A
    // paragraph break counts as one position.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // The cursor built above is a separate object on the same document. The dialog sees the
    // selection only once it is set on the edit.
    edit->setTextCursor(cursor);
}

// Answers the answers editor: the texts added in order, those starting with
// "+" marked right (the "+" dropped); in "fix" the field gets the text.
vqtest::ModalAnswerer::DialogFiller game6Answers(const QStringList &answers, bool *shownFix = nullptr)
{
    // The list is captured by value because the filler runs later, when the editor opens. shownFix
    // is captured as a plain pointer, so the bool it points to must still exist then.
    return [answers, shownFix](QWidget *widget) {
        auto *editor = qobject_cast<Game6DialogAnswers *>(widget);
        if (!editor)
            return int(QDialog::Rejected);
        Ui::Game6DialogAnswers *form = editor->form();
        // isVisibleTo tells whether the list would show along with the editor, so the answer
        // doesn't depend on the editor being on screen. A hidden list is taken here as the sign of
        // "fix" mode.
        if (shownFix)
            *shownFix = !form->listWidget->isVisibleTo(editor);
        if (!form->listWidget->isVisibleTo(editor)) {
            // value(0) gives an empty string when the list of answers is empty, where at(0) would
            // assert.
            form->lineEdit->setText(answers.value(0));
        } else {
            for (const QString &answer : answers) {
                // "+běží" is typed as "běží" and ticked, while "letí" is typed as it stands and
                // left unticked.
                const bool right = answer.startsWith(QLatin1Char('+'));
                form->lineEdit->setText(right ? answer.mid(1) : answer);
                // The row just added is taken to be the last one, which also holds when the editor
                // opens with the answers of an existing gap. A blank answer adds no row, so "+"
                // before blanks would tick the row above instead.
                form->btnAdd->click();
                if (right)
                    form->listWidget->item(form->listWidget->count() - 1)->setCheckState(Qt::Checked);
            }
        }
        form->btnOk->click();
        // OK can refuse and leave the editor open. The result is then still not Accepted, and the
        // caller sees that instead of an assumed success.
        return editor->result();
    };
}

// The head ends inside the open game element, so the levels and "</game>" must follow it. It fixes
// the type to "select" and the border to 5.
const char game6Head[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game6.xsd\"\n   type=\"select\" background=\"\" "
    "background_color=\"#ff7fbe89\" border=\"5\" border_color=\"#ff60886c\">\n\n";

} // namespace

// QObject has to stay the first base, as moc requires of a class with Q_OBJECT. The private slots
// are run as tests by Qt Test, except init(), cleanup() and the _data functions, which supply the
// rows of the test with the same name.
class TestGame6Dialog : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // The path is put together from dir at each call, so it is to be used only after init() has
    // opened the title.
    QString exerciseFolder() const { return dir->filePath(QStringLiteral("swf/exc0006")); }
    QString configPath() const { return exerciseFolder() + QStringLiteral("/game6_config.xml"); }

    // A dialog on the exercise folder with the file of the given levels read.
    void loadLevels(vq::Game6Dialog &dialog, const QByteArray &body)
    {
        // The body is placed as it is between the head and the closing tag, so it must hold
        // complete elements. Any file an earlier step left there is replaced.
        game6Write(configPath(), QByteArray(game6Head) + body + "</game>");
        dialog.loadConfig();
    }

private slots:
    // Qt Test calls this before each test and also before each data row, so no row sees a file
    // written by another. If a check in here fails, the test itself isn't run.
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Hra6"), 1024, 768));
        showPage(QSize(1024, 768));
        // QFile creates no folders, so without this neither game6Write() nor the dialog could
        // write the config file. mkpath also succeeds when the folder is already there.
        QVERIFY(QDir().mkpath(exerciseFolder()));
    }

    // This runs after a failed or skipped test too, so the next init() doesn't meet a title that
    // is still open.
    void cleanup()
    {
        closeTitle();
    }

    // --- the dialog as it opens

    void opensWithItsStartValues()
    {
        // loadConfig() isn't called, so everything checked below is what the dialog sets up by
        // itself.
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        Ui::Game6Dialog *ui = dialog.form();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor doplňování a oprav"));
        QCOMPARE(dialog.size(), QSize(550, 468));
        QVERIFY(ui->rbSelect->isChecked());
        // The box belongs to correcting only. It is off while "select" is chosen and comes on at
        // the end of this test, when the other button is checked.
        QVERIFY(!ui->cbPunCross->isEnabled());
        QCOMPARE(ui->sbBorder->value(), 5);
        QCOMPARE(ui->sbBorder->maximum(), 99);
        QCOMPARE(ui->tabWidget->currentIndex(), 0);
        QCOMPARE(ui->tabWidget->tabText(2), QStringLiteral("Animace"));
        // The new game has its first, empty level.
        QCOMPARE(ui->twLevels->count(), 1);
        QCOMPARE(ui->twLevels->tabText(0), QStringLiteral("1"));
        // On this page the numbers agree with 5 % of 1024 (51.2), 20 % of 768 (153.6), 90 % of
        // 1024 (921.6) and 50 % of 768 (384), with the fractions cut off. Another page size in
        // init() would call for other numbers here.
        QCOMPARE(QList<int>({ui->sbTextLeft->value(), ui->sbTextTop->value(), ui->sbTextWidth->value(),
                             ui->sbTextHeight->value()}),
                 QList<int>({51, 153, 921, 384}));
        QCOMPARE(QList<int>({ui->sbAnimLeft->value(), ui->sbAnimTop->value(), ui->sbAnimWidth->value(),
                             ui->sbAnimHeight->value()}),
                 QList<int>({768, 576, 153, 153}));
        QVERIFY(dialog.animationPositionEdited());
        QCOMPARE(ui->btnChoiceBg->styleSheet(), QStringLiteral("background: #00aaff"));
        QVERIFY(!ui->btnTextFit->icon().isNull());
        QVERIFY(!ui->btnBgReset->icon().isNull());
        QCOMPARE(ui->btnAnimFit->toolTip(), QStringLiteral("Automaticky zarovnat text."));
        ui->rbFix->setChecked(true);
        QVERIFY(ui->cbPunCross->isEnabled());
    }

    void levelTabsAreAddedAndRenumbered()
    {
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        Ui::Game6Dialog *ui = dialog.form();
        // The button sits in the corner of the tab widget and is reached through it. The cast
        // gives null for any other kind of widget, so the check after it has to come before the
        // first use.
        auto *plus = qobject_cast<QToolButton *>(ui->twLevels->cornerWidget(Qt::TopLeftCorner));
        QVERIFY(plus);
        QCOMPARE(plus->text(), QStringLiteral("+"));
        plus->click();
        plus->click();
        QCOMPARE(ui->twLevels->count(), 3);
        // Adding levels doesn't switch to them: after two clicks the first level is still the
        // current one.
        QCOMPARE(ui->twLevels->currentIndex(), 0);
        // Emitting the signal stands in for a click on a tab's close mark. Index 1 is the middle
        // one of three, so the tab "3" has to move down and become "2".
        emit ui->twLevels->tabCloseRequested(1);
        QCOMPARE(ui->twLevels->count(), 2);
        QCOMPARE(dialog.levelList().size(), 2);
        QCOMPARE(QStringList({ui->twLevels->tabText(0), ui->twLevels->tabText(1)}), QStringList({"1", "2"}));
        plus->click();
        QCOMPARE(ui->twLevels->tabText(2), QStringLiteral("3"));
        // With no level left, the gap buttons do nothing and OK writes no text.
        for (int i = 0; i < 3; ++i)
            emit ui->twLevels->tabCloseRequested(0);
        // Index 0 was closed three times because the remaining tabs move down after each closing.
        // Tabs and levelList() must shrink together, here to nothing.
        QCOMPARE(dialog.levelList().size(), 0);
        ui->btnSet->click();
        ui->btnDel->click();
        QVERIFY(!dialog.toXml().contains(QLatin1String("<text>")));
    }

    // --- gaps in the text

    void aMarkedWordBecomesAGap()
    {
        vqtest::ModalAnswerer answers;
        // The answer has to be queued before btnSet is clicked, because the click returns only
        // after the modal editor has closed.
        answers.pushDialog(game6Answers({QStringLiteral("+běží"), QStringLiteral("letí")}));
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        QTextEdit *edit = dialog.levelList().at(0).edit;
        edit->setPlainText(QStringLiteral("Pes běží domů."));
        // "běží" with the blanks on both sides.
        game6Select(dialog, 3, 9);
        // In "Pes běží domů." the selection 3 to 9 is the word with a blank at each end. It
        // touches no gap yet, so a gap can be made but none removed.
        QVERIFY(dialog.form()->btnSet->isEnabled());
        QVERIFY(!dialog.form()->btnDel->isEnabled());
        dialog.form()->btnSet->click();
        QCOMPARE(dialog.levelList().at(0).choices.size(), 1);
        // The blanks stay outside the gap, which therefore runs from 4 to 8. They are still in the
        // text, as the next check shows.
        QCOMPARE(dialog.levelList().at(0).choices.at(0).text, QStringLiteral("běží"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("Pes běží domů."));
        // The code lists the right answers before ";" and all the answers after it, both parted by
        // "|". Only "běží" was ticked, so it stands on both sides and "letí" just on the second.
        // The line feed closes the paragraph.
        QCOMPARE(dialog.levelXml(0),
                 QStringLiteral("Pes <option code=\"běží;běží|letí\">běží</option> domů.\n"));

        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QByteArray file = vqtest::readFileAt(configPath());
        // The level goes into the element without any indentation or added line break, because
        // line feeds inside it count as ends of paragraphs.
        QVERIFY2(file.contains("<text>Pes <option code=\"běží;běží|letí\">běží</option> domů.\n</text>"),
                 file.constData());
        QVERIFY(file.contains("<geometry left=\"51\" top=\"153\" width=\"921\" height=\"384\" />\n\n</game>"));
        QVERIFY(file.contains("<animation left=\"768\" top=\"576\" width=\"153\" height=\"153\" neutral=\"\""));
        // The attribute is written for the type "fix" only, see fixModeStoresTheCorrection().
        QVERIFY(!file.contains("punctuation"));
        QCOMPARE(vqtest::xmlLintErrors(configPath()), QString());
    }

    void theCursorAtAGapEditsIt_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("touches");
        // "Pes [běží] domů.": the gap runs from 4 to 8.
        QTest::newRow("just before") << 4 << 4 << true;
        QTest::newRow("inside") << 6 << 6 << true;
        // For a bare cursor both edges belong to the gap: 4 and 8 find it, just like 6 inside it.
        QTest::newRow("just after") << 8 << 8 << true;
        QTest::newRow("start of the level") << 0 << 0 << false;
        QTest::newRow("plain text") << 11 << 11 << false;
        QTest::newRow("from plain text into the gap") << 1 << 6 << true;
        // The position 8 that counts for a bare cursor doesn't count as the start of a selection:
        // 8 to 12 shares no character with the gap 4 to 8.
        QTest::newRow("starting just after it") << 8 << 12 << false;
    }

    void theCursorAtAGapEditsIt()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, touches);
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        loadLevels(dialog, "<text>Pes <option code=\"běží;běží|letí\">běží</option> domů.\n</text>\n");
        game6Select(dialog, from, to);
        QCOMPARE(dialog.form()->btnDel->isEnabled(), touches);
        // A negative index means that no gap is marked.
        QCOMPARE(dialog.markedChoice() >= 0, touches);
        // The end is that of the whole gap, not of the cursor or selection. The row 1 to 6 gives 8
        // as well.
        if (touches)
            QCOMPARE(dialog.markedEnd(), 8);
        // The row 8 to 12 is left out of this check, since it selects plain text and so isn't the
        // case of a bare cursor with nothing to work on.
        if (from == to && !touches)
            QVERIFY(!dialog.form()->btnSet->isEnabled());
    }

    void settingAnExistingGapKeepsItsText()
    {
        vqtest::ModalAnswerer answers;
        // The filler only adds to what the editor already lists, so the gap's own answers "běží"
        // and "letí" are kept.
        answers.pushDialog(game6Answers({QStringLiteral("+skáče")}));
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        loadLevels(dialog, "<text>Pes <option code=\"běží;běží|letí\">běží</option> domů.\n</text>\n");
        // A bare cursor inside the gap is enough to edit it; no selection is needed.
        game6Select(dialog, 6, 6);
        dialog.form()->btnSet->click();
        // The new answer is ticked, so it is appended on both sides of ";": the right ones become
        // "běží|skáče" and all of them "běží|letí|skáče". The text of the gap itself doesn't
        // change.
        QCOMPARE(dialog.levelXml(0),
                 QStringLiteral("Pes <option code=\"běží|skáče;běží|letí|skáče\">běží</option> domů.\n"));
        // Removing turns it back into plain text.
        game6Select(dialog, 5, 5);
        dialog.form()->btnDel->click();
        // The option element goes along with its answers, and the word it held stays where it was.
        QCOMPARE(dialog.levelXml(0), QStringLiteral("Pes běží domů.\n"));
        QCOMPARE(dialog.levelList().at(0).edit->toPlainText(), QStringLiteral("Pes běží domů."));
    }

    void cancellingANewGapLeavesTheText()
    {
        // No answer is queued, so nothing fills in or confirms the editor that btnSet opens.
        vqtest::ModalAnswerer answers;
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        QTextEdit *edit = dialog.levelList().at(0).edit;
        edit->setPlainText(QStringLiteral("Pes běží domů."));
        game6Select(dialog, 3, 9);
        dialog.form()->btnSet->click();
        QCOMPARE(dialog.levelXml(0), QStringLiteral("Pes běží domů.\n"));
        // The selection has shrunk from 3 to 9 to the word alone, although the gap was given up.
        // The text and its blanks are untouched.
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("běží"));
        QVERIFY(dialog.levelList().at(0).choices.isEmpty());
    }

    void aRangeAcrossParagraphsKeepsOneLine()
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(game6Answers({QStringLiteral("+a b")}));
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        QTextEdit *edit = dialog.levelList().at(0).edit;
        edit->setPlainText(QStringLiteral("Pes\nkočka"));
        // "Pes" takes 0 to 2, the paragraph break 3 and "kočka" 4 to 8, so 0 to 9 is the whole
        // text.
        game6Select(dialog, 0, 9);
        dialog.form()->btnSet->click();
        QCOMPARE(dialog.levelList().at(0).choices.size(), 1);
        // The break between the paragraphs has become a blank, as a gap is kept within one line.
        QCOMPARE(dialog.levelList().at(0).choices.at(0).text, QStringLiteral("Pes kočka"));
        const QString stored = dialog.levelXml(0);
        QCOMPARE(stored, QStringLiteral("<option code=\"a b;a b\">Pes kočka</option>\n"));
        // And it reads back as the one gap of one paragraph.
        dialog.form()->btnOk->click();
        // A new dialog starts with one empty level, so what it shows after loadConfig() can come
        // only from the file.
        vq::Game6Dialog again(QDir(exerciseFolder()), nullptr);
        again.loadConfig();
        QCOMPARE(again.levelXml(0), stored);
    }

    void aForcedLineBreakCountsOnePosition()
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(game6Answers({QStringLiteral("+běží")}));
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        QTextEdit *edit = dialog.levelList().at(0).edit;
        edit->setPlainText(QStringLiteral("Pes"));
        // setPlainText leaves the cursor at the start. Without this step the break would be put
        // before "Pes".
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
        edit->insertPlainText(QStringLiteral("běží"));
        // Shift+Return inserts a line separator inside the paragraph instead of starting a new
        // one. It takes position 3, so "běží" runs from 4 to 8.
        QCOMPARE(edit->document()->characterAt(3), QChar(QChar::LineSeparator));
        game6Select(dialog, 4, 8);
        QCOMPARE(QList<int>({dialog.markedStart(), dialog.markedEnd()}), QList<int>({4, 8}));
        QCOMPARE(dialog.markedText(), QStringLiteral("běží"));
        dialog.form()->btnSet->click();
        QCOMPARE(dialog.levelList().at(0).choices.value(0).text, QStringLiteral("běží"));
        // The forced break is stored as a plain line feed, the same sign that ends a paragraph, so
        // the file doesn't tell the two apart.
        QCOMPARE(dialog.levelXml(0), QStringLiteral("Pes\n<option code=\"běží;běží\">běží</option>\n"));
    }

    void aMissingFileKeepsTheNewGame()
    {
        vqtest::ModalAnswerer answers;
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        dialog.levelList().at(0).edit->setPlainText(QStringLiteral("Pes"));
        // init() makes the folder but no config file, so this read must fail. It has to leave the
        // level typed before it alone.
        dialog.loadConfig();
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        // The escapes include U+00AD, a soft hyphen that most editors don't show. The comparison
        // is exact, so the message must contain it too.
        QCOMPARE(answers.last().text, QStringLiteral("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."));
        QCOMPARE(dialog.levelList().size(), 1);
        QCOMPARE(dialog.levelXml(0), QStringLiteral("Pes\n"));
    }

    void fixModeStoresTheCorrection()
    {
        vqtest::ModalAnswerer answers;
        bool shownFix = false;
        answers.pushDialog(game6Answers({QStringLiteral("domů")}, &shownFix));
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        // The mode is chosen before the gap is made, because the editor opened by btnSet shows
        // itself according to it.
        dialog.form()->rbFix->setChecked(true);
        dialog.levelList().at(0).edit->setPlainText(QStringLiteral("Pes běží domu."));
        // Positions 9 to 13 are "domu", without the full stop at 13.
        game6Select(dialog, 9, 13);
        dialog.form()->btnSet->click();
        QVERIFY(shownFix);
        dialog.form()->btnOk->click();
        const QByteArray file = vqtest::readFileAt(configPath());
        QVERIFY2(file.contains("type=\"fix\" punctuation=\"false\" background=\"\""), file.constData());
        // The wrong word stays as the text of the gap. The correction is its single answer and a
        // right one, so it stands on both sides of ";".
        QVERIFY(file.contains("<text>Pes běží <option code=\"domů;domů\">domu</option>.\n</text>"));
        dialog.form()->rbSelect->setChecked(true);
        // toXml() follows the button as it is now and writes no file, so the attribute disappears
        // again at once.
        QVERIFY(!dialog.toXml().contains(QLatin1String("punctuation")));
    }

    // --- the file

    // Each file read, written by OK and read again.
    void fileCases_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("clearSecond");   // the author empties level 2 before OK
        QTest::addColumn<QStringList>("read");    // the levels as first read ("" for an empty one)
        QTest::addColumn<QStringList>("again");   // the levels read after OK
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("textLeft");
        QTest::addColumn<QPoint>("animation");
        // The return type is spelled out so that a finished QByteArray comes back even where "+"
        // yields only a string builder that refers to temporaries.
        const auto game = [](const QByteArray &attributes, const QByteArray &body) -> QByteArray {
            return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game type=\"select\"") + attributes
                   + ">\n" + body + "</game>";
        };
        const QByteArray border = " border=\"5\"";
        // This is the animation position a new dialog has, expected wherever the file gives no
        // complete position of its own.
        const QPoint fit(768, 576);
        // A file without any text element still gives one empty level, both times.
        QTest::newRow("all levels empty") << game(border, "") << false << QStringList({""}) << QStringList({""})
                                          << QString() << 5 << 51 << fit;
        // Level 2 is emptied before saving and empty levels aren't written, so three levels come
        // back as two, "A" and "C".
        QTest::newRow("empty middle level dropped")
            << game(border, "<text>A\n</text><text>B\n</text><text>C\n</text>") << true
            << QStringList({"A\n", "B\n", "C\n"}) << QStringList({"A\n", "C\n"}) << QString() << 5 << 51 << fit;
        // Both the gap's text and its code are kept escaped, quotes included. Unescaped, the right
        // answer is <x> and all the answers are <x>, "y" and &.
        const QStringList escaped(
            {"A &amp; <option code=\"&lt;x&gt;;&lt;x&gt;|&quot;y&quot;|&amp;\">&lt;&amp;&quot;</option>\n"});
        QTest::newRow("& < \" in gaps and answers")
            << game(border, "<text>A &amp; <option code=\"&lt;x&gt;;&lt;x&gt;|&quot;y&quot;|&amp;\">"
                            "&lt;&amp;&quot;</option>\n</text>")
            << false << escaped << escaped << QString() << 5 << 51 << fit;
        // Nothing before ";" means that no answer is right. Reading and saving keep such a gap as
        // it is.
        QTest::newRow("code ;a|b") << game(border, "<text><option code=\";a|b\">a</option>\n</text>") << false
                                   << QStringList({"<option code=\";a|b\">a</option>\n"})
                                   << QStringList({"<option code=\";a|b\">a</option>\n"}) << QString() << 5 << 51
                                   << fit;
        // The bad code empties its own level and raises the message, but reading goes on to "B".
        // The emptied level isn't saved, so only "B" is read again.
        QTest::newRow("code without ;")
            << game(border, "<text>X <option code=\"a|b\">a</option>\n</text><text>B\n</text>") << false
            << QStringList({"", "B\n"}) << QStringList({"B\n"}) << QStringLiteral("Neplatný kód v tagu option.") << 5
            << 51 << fit;
        // The empty paragraph between the two line feeds has to survive both the reading and the
        // writing.
        QTest::newRow("A, two line feeds, B") << game(border, "<text>A\n\nB\n</text>") << false
                                              << QStringList({"A\n\nB\n"}) << QStringList({"A\n\nB\n"}) << QString()
                                              << 5 << 51 << fit;
        // The missing line feed is supplied on writing, so "A" and "A" with a line feed end up the
        // same.
        QTest::newRow("no closing line feed") << game(border, "<text>A</text>") << false << QStringList({"A\n"})
                                              << QStringList({"A\n"}) << QString() << 5 << 51 << fit;
        QTest::newRow("text without its end")
            << QByteArray("<game border=\"5\"><text>A") << false << QStringList({""}) << QStringList({""})
            << QStringLiteral("Nenalezen ukončovací tag /text.") << 5 << 51 << fit;
        // A missing border reads as 0, not as the start value 5. The text rectangle is still taken
        // from the file.
        QTest::newRow("border missing")
            << game("", "<geometry left=\"12\" top=\"1\" width=\"2\" height=\"3\"/>") << false << QStringList({""})
            << QStringList({""}) << QString() << 0 << 12 << fit;
        // 12.5 isn't a whole number and reads as 0. It is neither cut to 12 nor replaced by the
        // start value 51.
        QTest::newRow("geometry left 12.5")
            << game(border, "<geometry left=\"12.5\" top=\"1\" width=\"2\" height=\"3\"/>") << false
            << QStringList({""}) << QStringList({""}) << QString() << 5 << 0 << fit;
        // The position is taken only when left and top are both given. Here left="5" is dropped as
        // well and 768, 576 stays.
        QTest::newRow("animation left without top")
            << game(border, "<animation left=\"5\" width=\"9\" height=\"9\"/>") << false << QStringList({""})
            << QStringList({""}) << QString() << 5 << 51 << fit;
        QTest::newRow("animation left and top")
            << game(border, "<animation left=\"5\" top=\"6\" width=\"9\" height=\"9\"/>") << false
            << QStringList({""}) << QStringList({""}) << QString() << 5 << 51 << QPoint(5, 6);
    }

    void fileCases()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, clearSecond);
        QFETCH(QStringList, read);
        QFETCH(QStringList, again);
        QFETCH(QString, message);
        QFETCH(int, border);
        QFETCH(int, textLeft);
        QFETCH(QPoint, animation);
        // An empty level is given as an empty string, to match the rows, rather than by its
        // levelXml().
        const auto levelsOf = [](const vq::Game6Dialog &dialog) {
            QStringList levels;
            for (int i = 0; i < dialog.levelList().size(); ++i)
                levels << (dialog.levelList().at(i).edit->document()->isEmpty() ? QString() : dialog.levelXml(i));
            return levels;
        };
        const auto valuesOf = [](const vq::Game6Dialog &dialog) {
            Ui::Game6Dialog *ui = dialog.form();
            return QList<int>({ui->sbBorder->value(), ui->sbTextLeft->value(), ui->sbAnimLeft->value(),
                               ui->sbAnimTop->value()});
        };
        // The order must be that of valuesOf(): border, text left, animation left, animation top.
        const QList<int> values({border, textLeft, animation.x(), animation.y()});
        vqtest::ModalAnswerer answers;
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        game6Write(configPath(), file);
        dialog.loadConfig();
        QCOMPARE(answers.last().text, message);
        QCOMPARE(levelsOf(dialog), read);
        QCOMPARE(valuesOf(dialog), values);
        // Only a row with at least two levels may set this, as at(1) has to exist.
        if (clearSecond)
            dialog.levelList().at(1).edit->clear();
        // Written back as read, whether or not OK would take it.
        QVERIFY(dialog.saveConfig());

        vq::Game6Dialog reopened(QDir(exerciseFolder()), nullptr);
        reopened.loadConfig();
        // Only the levels may differ from the first reading. The four values must be the same
        // again, so a border read as 0 has to be written as 0.
        QCOMPARE(levelsOf(reopened), again);
        QStringList tabs;
        for (int i = 0; i < reopened.form()->twLevels->count(); ++i)
            tabs << reopened.form()->twLevels->tabText(i);
        // The count is compared first, so that last() has an entry to give: each row expects at
        // least one level.
        QCOMPARE(tabs.size(), again.size());
        QCOMPARE(tabs.last(), QString::number(again.size()));
        QCOMPARE(valuesOf(reopened), values);
    }

    void aWholeFileReadsBackAsWritten()
    {
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        // The blank between the two gaps isn't kept on reading, as the written file below shows.
        // The full comparison is therefore made against that written file, not against this input.
        loadLevels(dialog, "<text>Pes <option code=\"a;a|b\">a</option> <option code=\";c|d\">c</option>\n</text>");
        dialog.form()->rbFix->setChecked(true);
        dialog.form()->cbPunCross->setChecked(true);
        dialog.form()->bg->setText(QStringLiteral("../../images/a&b.png"));
        dialog.form()->btnOk->click();
        const QByteArray first = vqtest::readFileAt(configPath());
        // The ampersand is escaped in the file and comes back plain in the field of the second
        // dialog.
        QVERIFY(first.contains("background=\"../../images/a&amp;b.png\""));
        QVERIFY(first.contains("<text>Pes <option code=\"a;a|b\">a</option><option code=\";c|d\">c</option>\n</text>"));
        vq::Game6Dialog again(QDir(exerciseFolder()), nullptr);
        again.loadConfig();
        QCOMPARE(again.form()->bg->text(), QStringLiteral("../../images/a&b.png"));
        QVERIFY(again.form()->cbPunCross->isEnabled());
        // Comparing the bytes covers the head, levels and attributes at once: reading the file and
        // composing it again must change nothing.
        QCOMPARE(again.toXml().toUtf8(), first);
    }

    void aFailedWriteKeepsTheDialogOpen()
    {
        vqtest::ModalAnswerer answers;
        vq::Game6Dialog dialog(QDir(exerciseFolder()), nullptr);
        // The dialog needs content that OK accepts, so that the failed write is the one thing that
        // can stop it. The last click of this test proves that it is enough.
        fillConfiguratorContent(&dialog);
        {
            // The lock ends with this block, which is what lets the second OK succeed.
            vqtest::LockedFolder locked(exerciseFolder());
            // Some accounts can write in spite of folder permissions. The test is then skipped, as
            // the write wouldn't fail.
            if (!locked.isLocked())
                QSKIP("the folder cannot be locked here");
            dialog.form()->btnOk->click();
        }
        QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
        // Only the beginning is compared, because the text after the line break isn't fixed by
        // this test.
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nelze zapsat soubor ") + configPath() + ":\n"),
                 qPrintable(answers.last().text));
        QVERIFY(dialog.result() != QDialog::Accepted);
        // The failed attempt must not leave a partly written file behind.
        QVERIFY(!QFile::exists(configPath()));
        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // --- the answers editor

    void answersEditorModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("field");
        QTest::newRow("select") << QStringLiteral("select") << true << 300 << QString();
        // Of the two answers given to the editor "pes" is the right one, and it is what the field
        // starts with.
        QTest::newRow("fix") << QStringLiteral("fix") << false << 64 << QStringLiteral("pes");
        // A word that is neither mode hides the list like "fix", but keeps the full height, the
        // empty field and the hidden label.
        QTest::newRow("other word") << QStringLiteral("jiné") << false << 300 << QString();
    }

    void answersEditorModes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, listShown);
        QFETCH(int, height);
        QFETCH(QString, field);
        Game6DialogAnswers editor({{QStringLiteral("pes"), true}, {QStringLiteral("kočka"), false}}, nullptr);
        // The width is noted before setMode(), which may change the height only.
        const int width = editor.width();
        editor.setMode(mode);
        Ui::Game6DialogAnswers *form = editor.form();
        QCOMPARE(form->listWidget->isVisibleTo(&editor), listShown);
        QCOMPARE(form->btnAdd->isVisibleTo(&editor), listShown);
        QCOMPARE(form->lbCorrect->isVisibleTo(&editor), mode == QLatin1String("fix"));
        QCOMPARE(editor.size(), QSize(width, height));
        QCOMPARE(form->lineEdit->text(), field);
        // The list is filled in each mode, even where it isn't shown.
        QCOMPARE(form->listWidget->item(0)->checkState(), Qt::Checked);
        QCOMPARE(form->listWidget->item(1)->checkState(), Qt::Unchecked);
        if (listShown) {
            // Blanks alone add no row and stay in the field. " myš " is added with its blanks
            // kept, and the field is cleared for the next answer.
            form->lineEdit->setText(QStringLiteral("   "));
            form->btnAdd->click();
            QCOMPARE(form->listWidget->count(), 2);
            QCOMPARE(form->lineEdit->text(), QStringLiteral("   "));
            form->lineEdit->setText(QStringLiteral(" myš "));
            form->btnAdd->click();
            QCOMPARE(form->lineEdit->text(), QString());
            const QList<vq::Game6Answer> list = editor.answers();
            QCOMPARE(list.size(), 3);
            QCOMPARE(list.at(2).text, QStringLiteral(" myš "));
            // An added answer starts unticked, so only the first of the three is right.
            QVERIFY(list.at(0).correct && !list.at(1).correct && !list.at(2).correct);
        } else {
            // With the list hidden, the answer is the text of the field alone and counts as right.
            // The two rows still in the list are ignored.
            form->lineEdit->setText(QStringLiteral("psa"));
            const QList<vq::Game6Answer> list = editor.answers();
            QCOMPARE(list.size(), 1);
            QCOMPARE(list.at(0).text, QStringLiteral("psa"));
            QVERIFY(list.at(0).correct);
        }
    }

    void answersWithTheFileSeparatorsAreRefused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("answer");
        // The file parts right answers from all answers by ";" and single answers by "|". "a;b"
        // would read back as the right answer "a" and the full list "b".
        QTest::newRow("select ;") << QStringLiteral("select") << QStringLiteral("a;b");
        QTest::newRow("select |") << QStringLiteral("select") << QStringLiteral("a|b");
        QTest::newRow("fix ;") << QStringLiteral("fix") << QStringLiteral("domů;");
    }

    void answersWithTheFileSeparatorsAreRefused()
    {
        QFETCH(QString, mode);
        QFETCH(QString, answer);
        vqtest::ModalAnswerer answers;
        Game6DialogAnswers editor({}, nullptr);
        editor.setMode(mode);
        Ui::Game6DialogAnswers *form = editor.form();
        form->lineEdit->setText(answer);
        // In "select" the answer gets into the list without objection; it is OK that refuses it.
        // In "fix" the field itself is checked.
        if (mode == QLatin1String("select"))
            form->btnAdd->click();
        form->btnOk->click();
        QVERIFY(editor.result() != QDialog::Accepted);
        QVERIFY2(answers.sawText(QStringLiteral("který hra neumí uložit")), qPrintable(answers.last().text));
        // Corrected, it closes.
        if (mode == QLatin1String("select")) {
            form->listWidget->item(0)->setText(QStringLiteral("ab"));
            // The tick is needed as well, since OK also refuses a list without a right answer.
            form->listWidget->item(0)->setCheckState(Qt::Checked);
        } else
            form->lineEdit->setText(QStringLiteral("domů"));
        form->btnOk->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
    }

    // A gap is answered right only by what is ticked right (or, when
    // correcting, typed as the right text).
    void gapWithoutRightAnswerIsRefused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("answers");   // "+" marks the right ones
        QTest::addColumn<QString>("refusal");
        // An empty refusal in a row means that OK must accept. The other rows give the exact
        // message.
        QTest::newRow("select, nothing") << QStringLiteral("select") << QStringList()
                                         << QStringLiteral("Zadejte, prosím, alespoň jednu odpověď a zaškrtněte ji "
                                                           "jako správnou.");
        QTest::newRow("select, the only answer not ticked")
            << QStringLiteral("select") << QStringList{QStringLiteral("psa")}
            << QStringLiteral("Žádná odpověď není zaškrtnutá jako správná. Zaškrtněte, prosím, správnou odpověď.");
        // A single blank counts as no text, just like an empty field.
        QTest::newRow("fix, no text") << QStringLiteral("fix") << QStringList{QStringLiteral(" ")}
                                      << QStringLiteral("Zadejte, prosím, správný text.");
        QTest::newRow("select, one ticked of two")
            << QStringLiteral("select") << QStringList{QStringLiteral("pes"), QStringLiteral("+psa")} << QString();
        QTest::newRow("fix, the right text") << QStringLiteral("fix") << QStringList{QStringLiteral("psa")} << QString();
    }

    void gapWithoutRightAnswerIsRefused()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, answers);
        QFETCH(QString, refusal);
        vqtest::ModalAnswerer seen;
        Game6DialogAnswers editor({}, nullptr);
        editor.setMode(mode);
        // The later isVisible() checks hold only for an editor that is really shown, and showing
        // it also lays out the label that is measured.
        editor.show();
        Ui::Game6DialogAnswers *form = editor.form();
        if (mode == QLatin1String("fix")) {
            // The field is labelled, inside the dialog at its own size.
            QVERIFY(form->lbCorrect->isVisible());
            // The label's own coordinates are turned into those of the editor, because it may lie
            // inside another widget.
            const QRect label(form->lbCorrect->mapTo(&editor, QPoint(0, 0)), form->lbCorrect->size());
            QVERIFY2(editor.rect().contains(label), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                  .arg(label.x()).arg(label.y()).arg(label.width())
                                                                  .arg(label.height()).arg(editor.width())
                                                                  .arg(editor.height())));
            // A label narrower than its text would be cut off, even when its rectangle fits into
            // the dialog.
            QVERIFY(form->lbCorrect->width() >= form->lbCorrect->fontMetrics().horizontalAdvance(form->lbCorrect->text()));
        }
        QList<vq::Game6Answer> expected;
        for (const QString &answer : answers) {
            const bool right = answer.startsWith(QLatin1Char('+'));
            form->lineEdit->setText(right ? answer.mid(1) : answer);
            if (mode == QLatin1String("select")) {
                form->btnAdd->click();
                if (right)
                    form->listWidget->item(form->listWidget->count() - 1)->setCheckState(Qt::Checked);
            }
            // In "fix" the typed text counts as right without any "+", so "psa" is expected as a
            // right answer.
            expected.append({right ? answer.mid(1) : answer, right || mode == QLatin1String("fix")});
        }
        form->btnOk->click();
        if (refusal.isEmpty()) {
            QVERIFY2(seen.shown().isEmpty(), qPrintable(seen.last().text));
            QCOMPARE(editor.result(), int(QDialog::Accepted));
            const QList<vq::Game6Answer> list = editor.answers();
            QCOMPARE(list.size(), expected.size());
            for (int i = 0; i < list.size(); ++i)
                QVERIFY(list.at(i).text == expected.at(i).text && list.at(i).correct == expected.at(i).correct);
            // The checks below belong to the refused rows only.
            return;
        }
        // One refusal must give one message, and the editor has to stay open so that the author
        // can correct the answers.
        QCOMPARE(seen.shown().size(), 1);
        QCOMPARE(seen.last().title, QStringLiteral("Chyba"));
        QCOMPARE(seen.last().text, refusal);
        QVERIFY(editor.isVisible());
        QVERIFY(editor.result() != QDialog::Accepted);
    }

    // --- the page item

    void aConfiguratorRunMovesTheItemOnce()
    {
        // The geometry in the file is the same rectangle as in the row below, so any later move
        // can come only from the configurator run.
        game6Write(configPath(), QByteArray(game6Head) + "<text>Pes <option code=\"a;a|b\">a</option>\n</text>\n\n"
                                                          "<geometry left=\"10\" top=\"20\" width=\"300\" height=\"200\" />\n\n</game>");
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = QStringLiteral("swf/exc0006/game6_config.xml");
        row.left = 10;
        row.top = 20;
        row.width = 300;
        row.height = 200;
        row.layer = 111;
        row.visible = true;
        const int id = title->insertItem(row, title->activePageId());
        QVERIFY(id > 0);
        auto *item = new vq::Game6Item(view, vq::VarnelFile::getItem(id), false, 0);
        // The scene owns the item from here on. Deleting it later is still allowed, as a graphics
        // item takes itself out of its scene.
        scene->addItem(item);
        QCOMPARE(item->pos(), QPointF(10, 20));

        vqtest::ModalAnswerer answers;
        // The filler is queued now and runs inside slot_configurator(). A dialog of another class
        // is rejected.
        answers.pushDialog([](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Game6Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            // The file was read: the item's rectangle, then the fit.
            if (dialog->form()->sbTextLeft->value() != 10)
                return int(QDialog::Rejected);
            dialog->form()->btnTextFit->click();
            dialog->form()->btnOk->click();
            return dialog->result();
        });
        item->slot_configurator();
        // The new rectangle has to arrive in three places: the item on the page, the stored row
        // and the file. Each is checked by itself.
        QCOMPARE(item->pos(), QPointF(51, 153));
        QCOMPARE(QSize(item->width, item->height), QSize(921, 384));
        const vq::FileItem stored = vq::VarnelFile::getItem(id);
        QCOMPARE(QList<int>({stored.left, stored.top, stored.width, stored.height}), QList<int>({51, 153, 921, 384}));
        const QByteArray written = vqtest::readFileAt(configPath());
        QVERIFY(written.contains("<geometry left=\"51\" top=\"153\" width=\"921\" height=\"384\" />"));
        QVERIFY(written.contains("<text>Pes <option code=\"a;a|b\">a</option>\n</text>"));

        // A second showing of the page writes nothing.
        delete item;
        // The time is taken before the second item is made. It can show a rewrite with the same
        // bytes, which comparing the content can't.
        const QDateTime before = QFileInfo(configPath()).lastModified();
        auto *again = new vq::Game6Item(view, vq::VarnelFile::getItem(id), false, 0);
        scene->addItem(again);
        // The row was read again by getItem(), so the position comes from what the configurator
        // run stored.
        QCOMPARE(again->pos(), QPointF(51, 153));
        QCOMPARE(vqtest::readFileAt(configPath()), written);
        QCOMPARE(QFileInfo(configPath()).lastModified(), before);
        delete again;
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestGame6Dialog)
#include "tst_game6dialog.moc"
