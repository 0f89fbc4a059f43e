// The configurator of game 5 (listen and choose) as an author meets it: the
// file a new game gets, how files read back, the level editor, the level
// table with its colours, box colours, arrangement and a failed write.

#include "ConfiguratorRefusal.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"

#include "games/game5/Game5Dialog.h"
#include "games/game5/Game5DialogEdit.h"
#include "games/game5/Game5DialogModel.h"
#include "ui_Game5Dialog.h"
#include "ui_Game5DialogEdit.h"
#include "TempTitleDir.h"

#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// QVERIFY returns only from this helper. If the file can't be opened, the test is marked failed
// but the caller still runs on. The QFile closes as it goes out of scope, so the bytes are on disk
// before the caller builds or loads a dialog.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The buttons are index widgets laid over the cells, not model data. Column 0 holds the delete
// button and column 3 the one that opens the level editor. A cell without a button gives null,
// which readBackShowsTheForm relies on to detect a missing one.
QAbstractButton *rowButton(QTableView *table, int row, int column)
{
    return qobject_cast<QAbstractButton *>(table->indexWidget(table->model()->index(row, column)));
}

// Asks the model for the colour, so the table need not be shown or painted. A cell with no
// background value would give an invalid QColor, which equals neither white nor red, so the colour
// checks would fail on it.
QColor rowColour(vq::Game5Dialog &dialog, int row)
{
    return dialog.tableModel()->data(dialog.tableModel()->index(row, 1), Qt::BackgroundRole).value<QColor>();
}

// A level from its cards: "text|hint" each, a leading "*" marks the card correct.
vq::Game5Choice levelOf(const QStringList &cards)
{
    // Only the items are filled in. type and hintType keep their defaults, which editorCases later
    // expects to come back from the editor as "text" and "sounds".
    vq::Game5Choice level;
    for (const QString &card : cards) {
        vq::Game5ChoiceItem item;
        QString text = card;
        if (text.startsWith(QLatin1Char('*'))) {
            item.correct = true;
            text.remove(0, 1);
        }
        // section() gives an empty string for a part that isn't there: "a" becomes src "a" with no
        // hint, and "|b.wav" becomes an empty src with the hint "b.wav".
        item.src = text.section(QLatin1Char('|'), 0, 0);
        item.hint = text.section(QLatin1Char('|'), 1, 1);
        level.items.append(item);
    }
    return level;
}

// The editor's answer: fills row cards as given ("" leaves a row), marks
// one correct (-1 none) and presses OK.
vqtest::ModalAnswerer::DialogFiller editLevel(const QStringList &cards, const QStringList &hints, int correct,
                                              bool images = false)
{
    // Captured by value, because the filler runs later, when the modal editor is open and the
    // arguments of editLevel are long gone.
    return [cards, hints, correct, images](QWidget *widget) {
        auto *editor = qobject_cast<vq::Game5DialogEdit *>(widget);
        // The lambda has no declared return type, so its returns must agree: the enum value is
        // cast to int to match editor->result().
        if (!editor)
            return int(QDialog::Rejected);
        if (images)
            editor->form()->rbImages->setChecked(true);
        // The editor has four card rows, so further cards are ignored. hints may be shorter than
        // cards, or empty: value(i) then gives an empty string, where at(i) would assert. Rows
        // past the end of cards keep what the edited level had in them.
        for (int i = 0; i < cards.size() && i < 4; ++i) {
            editor->cardRows().at(i).card->setText(cards.at(i));
            editor->cardRows().at(i).hintFile->setText(hints.value(i));
        }
        if (correct >= 0)
            editor->cardRows().at(correct).rbCorrect->setChecked(true);
        // Goes through the button rather than accept(), so the editor's own check for an empty
        // level also applies here.
        editor->form()->btnOk->click();
        return editor->result();
    };
}

// The tail of a new game's file, starting in the middle of the <game> tag just after the font
// name. newGameFileAsWritten puts the head and the font of this machine in front of it. The
// comparison is byte for byte, so spaces and blank lines count.
const char newGameBody[] =
    "\" font_color=\"#000000\">\n"
    "\n"
    "<graphics icon_size=\"0\" icon_align=\"top\" style=\"vertical\" align=\"left\" final_image=\"\" "
    "show_icons=\"false\">\n"
    "  <speaker src=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\" />\n"
    "  <response correct=\"\" wrong=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\" />\n"
    "  <box color=\"#fffbe3d7\" icon=\"\" background=\"\" />\n"
    "  <box color=\"#ffe1f0f6\" icon=\"\" background=\"\" />\n"
    "  <box color=\"#ffeaf2e9\" icon=\"\" background=\"\" />\n"
    "  <box color=\"#fffefae9\" icon=\"\" background=\"\" />\n"
    "</graphics>\n"
    "\n"
    "<choices>\n"
    "</choices>\n"
    "</game>";

} // namespace

// Most tests build a dialog on a fresh folder, work its widgets through form() and then look at
// the level list, the table model, toXml() or the file on disk. A modal window blocks the click
// that opens it, so its answer must be pushed to the ModalAnswerer before that click.
class TestGame5Dialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no case sees
    // a config file left by another. Resetting the pointer also deletes the previous temporary
    // folder.
    void init()
    {
        box.reset(new QTemporaryDir);
        folder = QDir(box->path());
    }

    // --- the file

    void newGameFileAsWritten()
    {
        // The folder is empty and loadConfig() is not called, so everything checked here comes
        // from the constructor's defaults.
        vq::Game5Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor poslouchej"));
        QCOMPARE(dialog.form()->tabWidget->currentIndex(), 1);
        QVERIFY(dialog.form()->rbSelect->isChecked());
        QCOMPARE(dialog.form()->sbMinAnswers->value(), 2);
        // The button shows the colour without its alpha, while the file holds eight digits with
        // alpha first: #e1f0f6 here is written as #ffe1f0f6.
        QCOMPARE(dialog.form()->btnBoxBg2->styleSheet(), QStringLiteral("background: #e1f0f6"));
        QCOMPARE(dialog.form()->btnBgColor->styleSheet(), QStringLiteral("background: #ffffff"));
        const QString font = dialog.form()->font->currentText();
        // The font box can only offer installed fonts. Arial is required only where it exists;
        // elsewhere the expected file takes whatever name the box shows.
        if (QFontDatabase().families().contains(QStringLiteral("Arial")))
            QCOMPARE(font, QStringLiteral("Arial"));
        // OK refuses a game without levels (below); the new game's file stays as it was.
        QVERIFY(dialog.saveConfig());
        // The font name is put into an attribute, so it is escaped here as the dialog must escape
        // it. A name with an ampersand would otherwise differ.
        const QByteArray expected =
            QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                       "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                       "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game5.xsd\"\n"
                       "   type=\"select\" random=\"false\" keep_cards=\"false\" min_answers=\"2\" background=\"\" "
                       "background_color=\"#ffffffff\" font=\"")
            + font.toHtmlEscaped().toUtf8() + newGameBody;
        QCOMPARE(vqtest::readFileAt(dialog.configFilePath()), expected);
    }

    // file is the config to load, written lists fragments that must each occur in toXml()
    // afterwards, and message is the text of the one expected message box. An empty message means
    // that no box may appear.
    void readingCases_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("message");
        // The fragment runs from the fourth box to the closing tag, so it proves that the fifth
        // and sixth, which have no fields in the form, are written back in order. The sixth also
        // keeps its alpha of 80.
        QTest::newRow("six boxes kept, four shown")
            << QByteArray("<game type=\"select\"><graphics>"
                          "<box color=\"#ff000001\" icon=\"i1\"/><box color=\"#ff000002\" icon=\"i2\"/>"
                          "<box color=\"#ff000003\" icon=\"i3\"/><box color=\"#ff000004\" icon=\"i4\"/>"
                          "<box color=\"#ff000005\" icon=\"i5\"/><box color=\"#80000006\" icon=\"i6\" background=\"b6\"/>"
                          "</graphics></game>")
            << QStringList{"  <box color=\"#ff000004\" icon=\"i4\" background=\"\" />\n"
                           "  <box color=\"#ff000005\" icon=\"i5\" background=\"\" />\n"
                           "  <box color=\"#80000006\" icon=\"i6\" background=\"b6\" />\n</graphics>"}
            << QString();
        // A colour name is accepted on reading and comes out in the eight-digit form: "red"
        // becomes #ffff0000. The two missing boxes are added as opaque white, not in the new
        // game's default colours.
        QTest::newRow("two boxes padded with white")
            << QByteArray("<game><graphics><box color=\"#ff102030\" background=\"a.png\"/>"
                          "<box color=\"red\"/></graphics></game>")
            << QStringList{"  <box color=\"#ff102030\" icon=\"\" background=\"a.png\" />\n"
                           "  <box color=\"#ffff0000\" icon=\"\" background=\"\" />\n"
                           "  <box color=\"#ffffffff\" icon=\"\" background=\"\" />\n"
                           "  <box color=\"#ffffffff\" icon=\"\" background=\"\" />\n</graphics>"}
            << QString();
        // A box that is present but has no color attribute stays without one and is written as
        // color="". White is only for boxes that are missing altogether.
        QTest::newRow("box without color")
            << QByteArray("<game><graphics><box icon=\"i.png\"/></graphics></game>")
            << QStringList{"  <box color=\"\" icon=\"i.png\" background=\"\" />\n"} << QString();
        // The fragment spans the whole <choices> element, so it leaves no room for the stray "ven"
        // item. Escaped characters in the text must survive reading and writing, and attributes
        // come out in the writer's order, whatever their order in the file.
        QTest::newRow("item outside choice, choice outside choices")
            << QByteArray("<game><choices><item src=\"ven\"/><choice type=\"text\" hint_type=\"sounds\" "
                          "text=\"a &amp; &lt;b&gt; &quot;c&quot;\"><item src=\"pes\" hint=\"h.wav\" correct=\"true\"/>"
                          "</choice></choices><choice type=\"text\"><item src=\"kos\"/></choice></game>")
            << QStringList{"<choices>\n<choice type=\"text\" text=\"a &amp; &lt;b&gt; &quot;c&quot;\" "
                           "hint_type=\"sounds\">\n  <item src=\"pes\" hint=\"h.wav\" text=\"\" correct=\"true\" />\n"
                           "</choice>\n</choices>"}
            << QString();
        // The file breaks off inside <speaker>. The author is told which end tag is missing, and
        // what was read up to there is kept: the game type and the speaker's src and width.
        // Attributes not given fall back to left and top.
        QTest::newRow("file ending inside speaker")
            << QByteArray("<game type=\"memory\"><graphics><speaker src=\"s.png\" width=\"30\"><x>")
            << QStringList{"type=\"memory\"", "<speaker src=\"s.png\" halign=\"left\" valign=\"top\" width=\"30\""}
            << QStringLiteral("Nenalezen ukončovací tag /speaker.");
        QTest::newRow("horizontal with bottom")
            << QByteArray("<game><graphics style=\"horizontal\" align=\"bottom\" icon_align=\"left\"/></game>")
            << QStringList{"icon_align=\"left\" style=\"horizontal\" align=\"bottom\""} << QString();
        // The type is compared with regard to case, so "Select" is not "select" and reads as
        // memory. 7 is cut to the upper limit of 4. A font that isn't installed leaves the box on
        // its earlier font, for which %FONT% stands because the name differs between machines.
        QTest::newRow("Select is memory, min_answers 7 reads 4")
            << QByteArray("<game type=\"Select\" min_answers=\"7\" font=\"Nikde Neni Sans\" font_color=\"#123456\"/>")
            << QStringList{"type=\"memory\"", "min_answers=\"4\"", "font=\"%FONT%\" font_color=\"#123456\""}
            << QString();
        // The dialog has to carry this element through, and to write it after the choices and
        // before the end of the game.
        QTest::newRow("the page item's geometry kept")
            << QByteArray("<game><choices/><geometry width=\"300\" height=\"200\" left=\"5\" top=\"6\"/></game>")
            << QStringList{"</choices>\n<geometry width=\"300\" height=\"200\" left=\"5\" top=\"6\" />\n</game>"}
            << QString();
        // Text that is no number gives the default 2, not 0. "TRUE" in capitals does not count as
        // true, so keep_cards comes out false.
        QTest::newRow("min_answers x reads 2")
            << QByteArray("<game type=\"select\" min_answers=\"x\" random=\"true\" keep_cards=\"TRUE\"/>")
            << QStringList{"type=\"select\" random=\"true\" keep_cards=\"false\" min_answers=\"2\""} << QString();
    }

    void readingCases()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, written);
        QFETCH(QString, message);
        writeBytes(folder.filePath("game5_config.xml"), file);
        vq::Game5Dialog dialog(folder, nullptr);
        // Read before loadConfig(), since this is the font that must still be selected when the
        // file names an unknown one.
        const QString font = dialog.form()->font->currentText();
        // Must exist before loadConfig(), which may open a message box that would otherwise wait
        // for a click.
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        QCOMPARE(answers.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(answers.last().text, message);
        // Short files are padded, so the four box rows of the form can rely on four entries.
        QVERIFY(dialog.boxList().size() >= 4);
        const QString xml = dialog.toXml();
        // A copy of each fragment, because replace() changes it in place.
        for (QString part : written) {
            part.replace(QStringLiteral("%FONT%"), font.toHtmlEscaped());
            QVERIFY2(xml.contains(part), qPrintable(xml));
        }
    }

    // The names of the alignments depend on the style, so align="bottom" can show as "Dolů" only
    // if the style is applied as well. The boxes give their attributes in different orders and
    // some none. The fifth has no field but must stay in the list.
    void readBackShowsTheForm()
    {
        writeBytes(folder.filePath("game5_config.xml"),
                   "<game><graphics style=\"horizontal\" align=\"bottom\"><box icon=\"i1\"/><box/><box/>"
                   "<box background=\"b4\" icon=\"i4\"/><box icon=\"i5\"/></graphics>"
                   "<choices><choice type=\"images\"><item src=\"a.png\"/><item src=\"b.png\"/></choice></choices>"
                   "</game>");
        vq::Game5Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        QCOMPARE(dialog.form()->cbAlignment->currentText(), QStringLiteral("Dolů"));
        QCOMPARE(dialog.form()->boxIcon1->text(), QStringLiteral("i1"));
        QCOMPARE(dialog.form()->boxIcon4->text(), QStringLiteral("i4"));
        QCOMPARE(dialog.form()->boxBg4->text(), QStringLiteral("b4"));
        QCOMPARE(dialog.boxList().size(), 5);
        QCOMPARE(dialog.tableModel()->rowCount(), 1);
        // Column 2 sums up a level as the sources of its cards, joined by a semicolon and a space.
        QCOMPARE(dialog.tableModel()->data(dialog.tableModel()->index(0, 2), Qt::DisplayRole).toString(),
                 QStringLiteral("a.png; b.png"));
        QVERIFY(rowButton(dialog.tableView(), 0, 3));
    }

    // No config file was written, so loading must fail. One message is shown and the defaults set
    // by the constructor stay, rather than an empty or half-filled form.
    void unreadableFileKeepsTheDefaults()
    {
        vq::Game5Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        QCOMPARE(answers.shown().size(), 1);
        // The escapes include U+00AD, a soft hyphen between "í" and "st" that most editors don't
        // show. The comparison is exact, so the text must keep it.
        QCOMPARE(answers.last().text, QStringLiteral("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."));
        QCOMPARE(dialog.boxList().size(), 4);
        QCOMPARE(dialog.boxList().at(0).color, QColor("#fbe3d7"));
    }

    // --- the level editor

    void editorCases_data()
    {
        // correct is an index into result, not into cards, because rows without a card drop out.
        // -1 means that no card may be marked.
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<int>("correct");
        QTest::newRow("six cards give four")
            << QStringList{"a", "b", "c", "d", "e", "f"} << "select" << QStringList{"a", "b", "c", "d"} << -1;
        // Marks stand at 0, 1, 3 and 4. The fifth card has no row, so its mark is lost, and of the
        // others the last one set wins, which gives 3.
        QTest::newRow("several marks keep the last of the first four")
            << QStringList{"*a", "*b", "c", "*d", "*e"} << "select" << QStringList{"a", "b", "c", "d"} << 3;
        // The middle row has a hint but no card and is left out, so "c" moves from row 2 to index
        // 1 and takes its mark along.
        QTest::newRow("a hint without a card gives no card")
            << QStringList{"a|a.wav", "|b.wav", "*c|c.wav"} << "select" << QStringList{"a", "c"} << 1;
        QTest::newRow("memory clears the marks")
            << QStringList{"a", "*b"} << "memory" << QStringList{"a", "b"} << -1;
    }

    void editorCases()
    {
        QFETCH(QStringList, cards);
        QFETCH(QString, mode);
        QFETCH(QStringList, result);
        QFETCH(int, correct);
        vq::Game5DialogEdit editor(levelOf(cards), folder, nullptr);
        editor.setMode(mode);
        // isHidden() rather than isVisible(), because the editor is never shown here: isVisible()
        // would be false in either mode, while isHidden() tells whether the mark itself was
        // hidden.
        QCOMPARE(editor.cardRows().first().rbCorrect->isHidden(), mode == QLatin1String("memory"));
        const vq::Game5Choice level = editor.choice();
        QStringList srcs;
        int marked = -1;
        for (int i = 0; i < level.items.size(); ++i) {
            srcs << level.items.at(i).src;
            if (level.items.at(i).correct) {
                // Fails on a second marked card, so a level leaves the editor with one right card
                // at most.
                QCOMPARE(marked, -1);
                marked = i;
            }
        }
        QCOMPARE(srcs, result);
        QCOMPARE(marked, correct);
        QCOMPARE(level.hintType, QStringLiteral("sounds"));
        QCOMPARE(level.type, QStringLiteral("text"));
    }

    // Marking card 2 locks the hint fields of the others, but locking is not clearing: their hints
    // are still in the level that choice() returns. Going back to the random choice unlocks them.
    void correctCardKeepsTheOtherHints()
    {
        vq::Game5DialogEdit editor(levelOf({"a|a.wav", "b|b.wav", "c|c.wav", "d|d.wav"}), folder, nullptr);
        editor.setMode(QStringLiteral("select"));
        editor.cardRows().at(2).rbCorrect->setChecked(true);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(editor.cardRows().at(i).hintFile->isEnabled(), i == 2);
            QCOMPARE(editor.cardRows().at(i).btnHint->isEnabled(), i == 2);
            QVERIFY(editor.cardRows().at(i).card->isEnabled());
        }
        QCOMPARE(editor.choice().items.at(1).hint, QStringLiteral("b.wav"));
        editor.form()->rbRandom->setChecked(true);
        QVERIFY(editor.cardRows().at(0).hintFile->isEnabled());
    }

    void editorRefusesALevelWithoutCards()
    {
        vq::Game5DialogEdit editor(vq::Game5Choice(), folder, nullptr);
        QVERIFY(editor.form()->rbText->isChecked());
        QVERIFY(editor.form()->rbRandom->isChecked());
        QVERIFY(editor.form()->rbPlaySounds->isChecked());
        // The picture button belongs to the images type and is locked while the level is made of
        // text; the end of this test switches the type and finds it enabled.
        QVERIFY(!editor.cardRows().first().btnCardImage->isEnabled());
        // A hint alone does not make a card, so the level still counts as empty.
        editor.cardRows().at(1).hintFile->setText(QStringLiteral("h.wav"));
        vqtest::ModalAnswerer answers;
        // Shown first, since the later isVisible() check could not otherwise tell that the refused
        // OK left the editor open.
        editor.show();
        editor.form()->btnOk->click();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, QStringLiteral("Vyplňte alespoň jednu možnost."));
        QVERIFY(editor.isVisible());
        editor.form()->rbImages->setChecked(true);
        QVERIFY(editor.cardRows().first().btnCardImage->isEnabled());
    }

    // --- the level table

    void levelsAddedEditedAndDeleted()
    {
        vq::Game5Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        answers.pushDialog(editLevel({"pes"}, {}, -1));
        dialog.form()->btnAdd->click();
        // The card is filled in before cancelling, so the test shows that a rejected editor adds
        // nothing even when it held a valid level.
        answers.pushDialog([](QWidget *widget) {
            auto *editor = qobject_cast<vq::Game5DialogEdit *>(widget);
            editor->cardRows().first().card->setText(QStringLiteral("zrušeno"));
            editor->reject();
            return editor->result();
        });
        dialog.form()->btnAdd->click();
        QCOMPARE(dialog.choiceList().size(), 1);
        QCOMPARE(dialog.tableModel()->rowCount(), 1);
        answers.pushDialog(editLevel({"kos"}, {}, -1));
        dialog.form()->btnAdd->click();
        answers.pushDialog(editLevel({"les"}, {}, -1));
        dialog.form()->btnAdd->click();
        QCOMPARE(dialog.choiceList().size(), 3);

        // "Odpovědi" of row 0 edits that level.
        answers.pushDialog(editLevel({"pes", "kočka"}, {}, 1));
        rowButton(dialog.tableView(), 0, 3)->click();
        QCOMPARE(dialog.choiceList().at(0).items.size(), 2);
        QVERIFY(dialog.choiceList().at(0).items.at(1).correct);

        // Deleting the middle level hides the last row; the next level shows it again.
        answers.push(QMessageBox::No);
        rowButton(dialog.tableView(), 1, 0)->click();
        QCOMPARE(dialog.choiceList().size(), 3);
        answers.push(QMessageBox::Yes);
        rowButton(dialog.tableView(), 1, 0)->click();
        QCOMPARE(answers.last().title, QStringLiteral("Smazání"));
        QCOMPARE(answers.last().text, QStringLiteral("Opravdu smazat?"));
        QCOMPARE(dialog.choiceList().size(), 2);
        QCOMPARE(dialog.choiceList().at(1).items.first().src, QStringLiteral("les"));
        QVERIFY(dialog.tableView()->isRowHidden(2));
        // The texts have moved up with the levels: "les" was in row 2 and now shows in row 1.
        QCOMPARE(dialog.tableModel()->data(dialog.tableModel()->index(1, 2), Qt::DisplayRole).toString(),
                 QStringLiteral("les"));
        answers.pushDialog(editLevel({"myš"}, {}, -1));
        dialog.form()->btnAdd->click();
        QVERIFY(!dialog.tableView()->isRowHidden(2));
        QCOMPARE(dialog.tableModel()->rowCount(), 3);
        // The button carries its row number in this property. For the row that was hidden and is
        // shown again it must be 2, so that a click reaches the new level.
        QCOMPARE(rowButton(dialog.tableView(), 2, 0)->property("game5").toInt(), 2);
        QCOMPARE(dialog.choiceList().at(2).items.first().src, QStringLiteral("myš"));
    }

    // The pupil finds the right card by its sound, hint picture or text: the
    // select mode needs one for every card that can be the right one, the
    // sound memory a sound on every card; and the game needs a level. The
    // refusal names the level by the ID its row shows and opens the tab of
    // the levels.
    void refusesWhatThePupilCannotFind_data()
    {
        QTest::addColumn<bool>("memory");
        QTest::addColumn<QStringList>("cards"); // "text|hint", "*" the right one
        QTest::addColumn<QString>("levelText"); // "Text ke zvuku:"
        QTest::addColumn<QString>("refusal");
        // The common end of both missing-hint refusals. It begins with a space because it follows
        // the quoted name of the card.
        const QString noHint = QStringLiteral(" nápovědu: žák nepozná, kterou kartu hledá. Vyberte, prosím, zvuk "
                                              "nebo obrázek nápovědy, nebo napište text ke zvuku.");
        QTest::newRow("new game") << false << QStringList() << QString()
                                  << QStringLiteral("Hra nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"Přidat\".");
        QTest::newRow("right card without a hint") << false << QStringList{"*pes", "kočka|kocka.wav"} << QString()
                                                   << QStringLiteral("V úrovni 0 nemá karta \"pes\"") + noHint;
        // No card is marked, so any of them may be drawn as the right one, and a single card
        // without a hint is enough to refuse the level.
        QTest::newRow("drawn card without a hint") << false << QStringList{"pes|pes.wav", "kočka"} << QString()
                                                   << QStringLiteral("V úrovni 0 nemá karta \"kočka\"") + noHint;
        // The level has a text, yet it is refused: in memory mode the text does not stand in for a
        // card's sound, as it does in select mode in the row "told by the text".
        QTest::newRow("memory card without a sound")
            << true << QStringList{"pes|pes.wav", "kočka"} << QStringLiteral("Poslouchej")
            << QStringLiteral("V úrovni 0 nemá karta \"kočka\" zvuk. Ve zvukové paměti musí mít zvuk každá karta.");
        // "kočka" has no hint, but the marked card is the only one the pupil is asked to find, so
        // the game is accepted.
        QTest::newRow("right card heard") << false << QStringList{"*pes|pes.wav", "kočka"} << QString() << QString();
        QTest::newRow("told by the text") << false << QStringList{"pes", "kočka"} << QStringLiteral("Najdi psa")
                                          << QString();
        QTest::newRow("memory, every card heard")
            << true << QStringList{"pes|pes.wav", "kočka|kocka.wav"} << QString() << QString();
    }

    void refusesWhatThePupilCannotFind()
    {
        QFETCH(bool, memory);
        QFETCH(QStringList, cards);
        QFETCH(QString, levelText);
        QFETCH(QString, refusal);
        vq::Game5Dialog dialog(folder, nullptr);
        dialog.show();
        // Set before the level is added, because the editor opened by the Add button follows the
        // mode of the dialog.
        dialog.form()->rbMemory->setChecked(memory);
        vqtest::ModalAnswerer answers;
        if (!cards.isEmpty()) {
            // The level made in its editor as the author does.
            QStringList texts, hints;
            int correct = -1;
            for (int i = 0; i < cards.size(); ++i) {
                QString card = cards.at(i);
                // The star is turned into an index, since editLevel() takes the position of the
                // right card. "*pes|pes.wav" gives the text "pes", the hint "pes.wav" and correct
                // 0.
                if (card.startsWith(QLatin1Char('*'))) {
                    correct = i;
                    card.remove(0, 1);
                }
                texts << card.section(QLatin1Char('|'), 0, 0);
                hints << card.section(QLatin1Char('|'), 1, 1);
            }
            const vqtest::ModalAnswerer::DialogFiller fill = editLevel(texts, hints, correct);
            // The text must go in before fill runs, because fill ends by pressing OK. Both
            // captures are copies, as the filler is called only when the editor opens.
            answers.pushDialog([fill, levelText](QWidget *widget) {
                if (auto *editor = qobject_cast<vq::Game5DialogEdit *>(widget))
                    editor->form()->text->setText(levelText);
                return fill(widget);
            });
            dialog.form()->btnAdd->click();
            // The editor accepts a level whose cards lack hints. The refusal comes only from OK in
            // the main dialog.
            QCOMPARE(dialog.choiceList().size(), 1);
        }
        // Counted after the level was added, so that windows answered on the way are not taken for
        // a refusal.
        const int before = answers.shown().size();
        dialog.form()->btnOk->click();
        if (refusal.isEmpty()) {
            QVERIFY2(answers.shown().size() == before, qPrintable(answers.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            const QByteArray written = vqtest::readFileAt(dialog.configFilePath());
            QVERIFY2(written.contains("<item src=\"pes\" "), written.constData());
            return;
        }
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, dialog.configFilePath())
                              .after(before)
                              .onTab(dialog.form()->tabWidget, QStringLiteral("Hra")),
                          refusal);
        // A refusal must not cost the author the level just made.
        QCOMPARE(dialog.choiceList().size(), cards.isEmpty() ? 0 : 1);
        if (!cards.isEmpty()) {
            const QString id = dialog.tableModel()->data(dialog.tableModel()->index(0, 1), Qt::DisplayRole).toString();
            QVERIFY2(refusal.startsWith(QStringLiteral("V úrovni %1 ").arg(id)), qPrintable(id));
        }
    }

    // The four levels in turn: both cards heard; only the right card heard; only the wrong card
    // heard; one unmarked card without a hint.
    void rowColoursFollowTheMode()
    {
        writeBytes(folder.filePath("game5_config.xml"),
                   "<game type=\"select\"><choices>"
                   "<choice type=\"text\"><item src=\"a\" hint=\"a.wav\" correct=\"true\"/><item src=\"b\" hint=\"b.wav\"/></choice>"
                   "<choice type=\"text\"><item src=\"a\" hint=\"a.wav\" correct=\"true\"/><item src=\"b\"/></choice>"
                   "<choice type=\"text\"><item src=\"a\" correct=\"true\"/><item src=\"b\" hint=\"b.wav\"/></choice>"
                   "<choice type=\"text\"><item src=\"a\"/></choice>"
                   "</choices></game>");
        vq::Game5Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        // Loading alone colours nothing, not even row 2, whose right card has no hint. Red first
        // appears when the mode is changed.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(rowColour(dialog, row), QColor(Qt::white));
        // In memory mode each card needs a sound, so one silent card turns a row red and only row
        // 0 stays white.
        dialog.form()->rbMemory->setChecked(true);
        QCOMPARE(rowColour(dialog, 0), QColor(Qt::white));
        QCOMPARE(rowColour(dialog, 1), QColor(Qt::red));
        QCOMPARE(rowColour(dialog, 2), QColor(Qt::red));
        QCOMPARE(rowColour(dialog, 3), QColor(Qt::red));
        // In select mode the colour depends on the marked card alone. Row 1 is white again since
        // its right card is heard, row 2 stays red, and row 3 has no marked card and is white.
        dialog.form()->rbSelect->setChecked(true);
        QCOMPARE(rowColour(dialog, 0), QColor(Qt::white));
        QCOMPARE(rowColour(dialog, 1), QColor(Qt::white));
        QCOMPARE(rowColour(dialog, 2), QColor(Qt::red));
        QCOMPARE(rowColour(dialog, 3), QColor(Qt::white));
        // The editor in memory mode offers no correct mark.
        dialog.form()->rbMemory->setChecked(true);
        bool hidden = false;
        // The reference to hidden is valid because the filler runs inside the click below, before
        // this function ends.
        answers.pushDialog([&hidden](QWidget *widget) {
            auto *editor = qobject_cast<vq::Game5DialogEdit *>(widget);
            // The level was loaded with a marked card, yet in memory mode the editor must open
            // with the random choice selected. The OK that follows therefore removes the mark from
            // the level.
            hidden = editor->cardRows().first().rbCorrect->isHidden() && editor->form()->rbRandom->isChecked();
            editor->form()->btnOk->click();
            return editor->result();
        });
        rowButton(dialog.tableView(), 0, 3)->click();
        QVERIFY(hidden);
        QVERIFY(!dialog.choiceList().at(0).items.at(0).correct);
    }

    // --- graphics and boxes

    void boxColourArrangementAndNextButton()
    {
        vq::Game5Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        // In hex, 10, 20, 30 and 128 are 0a, 14, 1e and 80. The button shows #0a141e without
        // alpha, and the file gets #800a141e.
        answers.pushValue(QColor(10, 20, 30, 128));
        dialog.form()->btnBoxBg1->click();
        QCOMPARE(answers.last().title, QStringLiteral("Zvol barvu boxu"));
        QCOMPARE(dialog.form()->btnBoxBg1->styleSheet(), QStringLiteral("background: #0a141e"));
        dialog.form()->btnBoxBg2->click(); // cancelled: unchanged
        // The alignment is chosen first and the style changed after it. The list then names the
        // horizontal alignments, still three, and the chosen index 2 is kept and now means
        // "Nahoru", written as align="top".
        dialog.form()->cbAlignment->setCurrentIndex(2);
        dialog.form()->cbStyle->setCurrentIndex(1);
        QCOMPARE(dialog.form()->cbAlignment->currentText(), QStringLiteral("Nahoru"));
        QCOMPARE(dialog.form()->cbAlignment->count(), 3);
        dialog.form()->cbKeepCards->setChecked(true);
        QVERIFY(!dialog.form()->sbMinAnswers->isEnabled());
        // The field is locked while the cards are kept, but its value is still written. Setting it
        // from code works on a locked field, which lets the test check that.
        dialog.form()->sbMinAnswers->setValue(3);
        // btnNext is the text field for the picture, in spite of its name. The <continue> element
        // is written while the field has a path and left out once it is reset.
        dialog.form()->btnNext->setText(QStringLiteral("dalsi.png"));
        QString xml = dialog.toXml();
        QVERIFY2(xml.contains(QStringLiteral("  <box color=\"#800a141e\" icon=\"\" background=\"\" />\n"
                                             "  <box color=\"#ffe1f0f6\"")),
                 qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral("style=\"horizontal\" align=\"top\"")));
        QVERIFY(xml.contains(QStringLiteral("keep_cards=\"true\" min_answers=\"3\"")));
        QVERIFY(xml.contains(QStringLiteral("  <continue src=\"dalsi.png\" width=\"0\" height=\"0\" />\n")));
        dialog.form()->btnNextReset->click();
        QVERIFY(!dialog.toXml().contains(QStringLiteral("<continue")));
    }

    void resetButtonsEmptyTheirRow()
    {
        vq::Game5Dialog dialog(folder, nullptr);
        // Each pair is a reset button and the field it empties, by their object names in the form.
        // Renaming a widget there means changing it here too, since findChild() looks the names up
        // at run time.
        const QList<QPair<const char *, const char *>> rows{
            {"btnBgReset", "bg"},           {"btnSpeakerReset", "speaker"}, {"btnCorrectReset", "correct"},
            {"btnWrongReset", "wrong"},     {"btnNextReset", "btnNext"},    {"btnFinalImageReset", "finalImage"},
            {"btnBoxBgReset1", "boxBg1"},   {"btnBoxBgReset2", "boxBg2"},   {"btnBoxBgReset3", "boxBg3"},
            {"btnBoxBgReset4", "boxBg4"},   {"btnIconReset1", "boxIcon1"},  {"btnIconReset2", "boxIcon2"},
            {"btnIconReset3", "boxIcon3"},  {"btnIconReset4", "boxIcon4"}};
        // All fields are filled before the first reset, so that a button emptying a wrong row is
        // noticed.
        for (const auto &row : rows) {
            auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(row.second));
            QVERIFY2(edit, row.second);
            edit->setText(QStringLiteral("x.png"));
        }
        for (int i = 0; i < rows.size(); ++i) {
            dialog.findChild<QPushButton *>(QLatin1String(rows.at(i).first))->click();
            QVERIFY2(dialog.findChild<QLineEdit *>(QLatin1String(rows.at(i).second))->text().isEmpty(), rows.at(i).first);
            // Only its own row is emptied.
            int filled = 0;
            for (const auto &other : rows)
                filled += dialog.findChild<QLineEdit *>(QLatin1String(other.second))->text().isEmpty() ? 0 : 1;
            // After button i, fields 0 to i are empty. With 14 rows the first click leaves 13
            // filled and the last one none.
            QCOMPARE(filled, rows.size() - 1 - i);
        }
    }

    // --- writing

    void failedWriteKeepsTheDialogOpen()
    {
        vq::Game5Dialog dialog(folder, nullptr);
        // The marked card has a sound, so OK passes the check of the levels and gets as far as
        // writing the file.
        dialog.addChoice(levelOf({"*pes|pes.wav"}));
        const QString path = folder.filePath("game5_config.xml");
        // An older file with other content is put there first, so a failed write that emptied or
        // cut it would show.
        writeBytes(path, "<game type=\"memory\"/>");
        {
            vqtest::LockedFolder locked(folder.path());
            // Where locking has no effect, the write would succeed and the test would fail for no
            // reason, so it is skipped.
            if (!locked.isLocked())
                QSKIP("the folder cannot be locked here");
            vqtest::ModalAnswerer answers;
            dialog.show();
            dialog.form()->btnOk->click();
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
            QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nelze zapsat soubor ") + path + ":\n"),
                     qPrintable(answers.last().text));
            // Rejected is also the result a QDialog has before it is closed, so only its being
            // visible shows that the dialog stayed open.
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        // The block above has ended, so the lock is released. The second OK on the same dialog
        // must then succeed with the level still in it.
        QCOMPARE(vqtest::readFileAt(path), QByteArray("<game type=\"memory\"/>"));
        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The old content ended with "/>", so this ending shows that the file was really replaced.
        QVERIFY(vqtest::readFileAt(path).endsWith("</game>"));
    }

private:
    // Owns the folder on disk and removes it when reset or destroyed. folder below holds only the
    // path, so it is of use only as long as this object lives.
    std::unique_ptr<QTemporaryDir> box;
    QDir folder;
};

// Creates the application object that widgets need and runs the tests. The moc output is included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestGame5Dialog)
#include "tst_game5dialog.moc"
