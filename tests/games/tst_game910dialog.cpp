// The configurators of game 9 (the counting frame) and game 10 (marking
// words): their forms, the files they write and how they read them back.

#include "ConfiguratorRefusal.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "XmlLint.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game10/Game10Dialog.h"
#include "games/game10/Game10DialogLevel.h"
#include "games/game10/Game10ItemW.h"
#include "games/game9/Game9Dialog.h"
#include "ui_Game10Dialog.h"
#include "ui_Game9Dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {


// The head runs up to the end of the schema line and leaves the game tag open, so a test can
// append the attribute line it expects, three leading spaces included. It is compared byte for
// byte, so blank lines and indentation count.
const char g10Head[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                       "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                       "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game10.xsd\"\n";

// The dialog's levels as text: "layout:category=word+word-" per level
// ("+" checked, "-" unchecked, "" no check box), levels joined by "|",
// after the mode ("all" or "chosen").
QString g10Summary(const vq::Game10Dialog &dialog)
{
    // Every expected string of the game 10 tests is in this form, so one comparison covers mode,
    // layout, category, words and marks. Two levels come out as, for example, "chosen
    // line:a.png=pes+les-|column:=auto-".
    QStringList parts;
    for (const vq::Game10DialogLevel *level : dialog.levelList()) {
        QString text = (level->column->isChecked() ? QStringLiteral("column") : QStringLiteral("line"))
                       + QLatin1Char(':') + level->category->text() + QLatin1Char('=');
        for (int i = 0; i < level->words->count(); ++i) {
            const QListWidgetItem *entry = level->words->item(i);
            text += entry->text();
            // An entry has a check box only when its check state role holds a value. A new
            // QListWidgetItem is user checkable by default even without that value, so the flag
            // has to be cleared along with the box. Where the two disagree a "?" goes in, which
            // matches no expected string.
            const bool box = entry->data(Qt::CheckStateRole).isValid();
            if (box != bool(entry->flags() & Qt::ItemIsUserCheckable))
                text += QLatin1Char('?');
            // Anything other than fully checked counts as unchecked. Without a box no sign is
            // added and words run together: "pes" and "les" give "pesles".
            if (box)
                text += entry->checkState() == Qt::Checked ? QLatin1Char('+') : QLatin1Char('-');
        }
        parts << text;
    }
    // The mode keeps its trailing space even with no level, which is why the rows without levels
    // expect "all " and not "all".
    return (dialog.form()->rbSelect->isChecked() ? QStringLiteral("chosen ") : QStringLiteral("all "))
           + parts.join(QLatin1Char('|'));
}

// Titles are read from the tab widget from left to right, independently of levelList(), so a test
// can check both against each other.
QStringList g10TabTitles(const vq::Game10Dialog &dialog)
{
    QStringList titles;
    for (int i = 0; i < dialog.form()->tabWidget->count(); ++i)
        titles << dialog.form()->tabWidget->tabText(i);
    return titles;
}

const char g9Head[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                      "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                      "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game9.xsd\"\n";

} // namespace

// The tests fill the forms through their widgets or write a config file by hand, then compare the
// controls, the written text and a second reading of it. Game10Dialog reads its file only when
// loadConfig() is called, while Game9Dialog has read it once it is constructed, so the game 9
// tests put the file in place first.
class TestGame910Dialog : public QObject
{
    Q_OBJECT

private:
    // Owns the temporary directory that folder points into, so it has to outlive every use of
    // folder within a test. The next init() replaces it.
    std::unique_ptr<vqtest::TempTitleDir> box;
    // The game's own folder inside box, where both dialogs keep their config file.
    QDir folder;

private slots:
    // Qt Test calls this before every test function and again before every data row, so no config
    // file of one row is found by the next. If a check here fails, that test or row is not run.
    void init()
    {
        box = std::make_unique<vqtest::TempTitleDir>();
        QVERIFY(box->isValid());
        folder = QDir(box->path());
        // The path has to be made first: cd() into a directory that does not exist returns false
        // and leaves folder at the root of box.
        QVERIFY(folder.mkpath(QStringLiteral("swf/user_swf/exc0001")));
        QVERIFY(folder.cd(QStringLiteral("swf/user_swf/exc0001")));
    }

    // --- game 10

    void game10NewGameFile()
    {
        // Without loadConfig() the dialog holds the state of a new game: one empty level titled
        // "0" and the mode for all words.
        vq::Game10Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor hry Označ slova"));
        QCOMPARE(g10TabTitles(dialog), QStringList{QStringLiteral("0")});
        QVERIFY(dialog.form()->rbSplit->isChecked());
        QCOMPARE(dialog.form()->leFinalImage->text(), QString());
        // The button that adds a level is the corner widget of the tabs. The cast gives null for
        // any other kind of widget, so it is checked before the tool tip is read.
        auto *corner = qobject_cast<QToolButton *>(dialog.form()->tabWidget->cornerWidget());
        QVERIFY(corner);
        QCOMPARE(corner->toolTip(), QStringLiteral("Nová úroveň"));
        // OK refuses the empty level (below); the new game's file stays as it was.
        QVERIFY(dialog.writeConfig());
        // writeConfig() does not make the checks that OK makes, so the empty level can be written
        // and the whole file compared, with its default font and layout.
        QCOMPARE(QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath())),
                 QString::fromUtf8(g10Head)
                     + QStringLiteral("   version=\"1\" mode=\"0\" final_image=\"\" font=\"Arial\" font_size=\"1000\">\n\n"
                                      "<level layout=\"line\" category=\"\">\n</level>\n\n</game>"));
        QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());
    }

    // An author's first game: three words, two of them chosen, a category
    // picture from outside the title, one word with a double quote.
    void game10AsANewUser()
    {
        // The picture lies at the root of box, above the game folder, so choosing it tests a file
        // that is not yet beside the config.
        const QString picture = vqtest::writePictureAt(QDir(box->path()).filePath(QStringLiteral("zvirata.png")), 40, 30);
        vq::Game10Dialog dialog(folder, nullptr);
        Ui::Game10Dialog *ui = dialog.form();
        // The quotes in the third word are part of the word. They test the escaping further down.
        for (const QString &word : {QStringLiteral("pes"), QStringLiteral("les"), QStringLiteral("\"kočka\"")}) {
            ui->leWord->setText(word);
            ui->btnAdd->click();
            QCOMPARE(ui->leWord->text(), QString());
        }
        // The mode is switched before any word is ticked, because switching clears the marks, as
        // game10ModeSwitchClearsMarks() shows.
        ui->rbSelect->setChecked(true);
        QListWidget *words = dialog.levelList().at(0)->words;
        words->item(0)->setCheckState(Qt::Checked);
        words->item(2)->setCheckState(Qt::Checked);
        {
            // The answer has to be queued before the click, since a modal dialog keeps click()
            // from returning until it is closed.
            vqtest::ModalAnswerer answers;
            answers.pushValue(picture);
            // The picture button has no name to look it up by here, so it is found as the first
            // push button beside the category field. Another push button placed ahead of it in the
            // form would be clicked instead.
            dialog.levelList().at(0)->category->parentWidget()->findChildren<QPushButton *>().at(0)->click();
            QCOMPARE(answers.last().title, QStringLiteral("Zvol obrázek"));
        }
        // The dialog decides what name the category gets, so the text is kept and compared with
        // later instead of being spelled out.
        const QString category = dialog.levelList().at(0)->category->text();
        QVERIFY(!category.isEmpty());
        // The next picture dialog starts in the chosen file's folder; the
        // final picture cancelled stays empty, reset clears the category.
        {
            vqtest::ModalAnswerer answers;
            answers.pushValue(QString());
            ui->btnFinalImageAdd->click();
            QCOMPARE(answers.last().value.toString(), QFileInfo(picture).absolutePath());
        }
        QCOMPARE(ui->leFinalImage->text(), QString());
        // Resolved against the game folder, the category has to lead to an existing file, or the
        // game would have no picture to show.
        QVERIFY(QFileInfo::exists(folder.filePath(category)));
        QVERIFY(!dialog.levelList().at(0)->column->isChecked());
        ui->btnOk->click();
        // A dialog's result starts at 0, which is Rejected, so Accepted proves that OK went
        // through its checks and the writing.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString written = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
        QVERIFY2(written.contains(QStringLiteral(" mode=\"1\" ")), qPrintable(written));
        // Two ticks, on "pes" and on the quoted word, make two marks. "les" is written with
        // "false".
        QCOMPARE(written.count(QStringLiteral("correct=\"true\"")), 2);
        // The value stands between double quotes, so a quote inside it has to be written as an
        // entity or the attribute would end early.
        QVERIFY2(written.contains(QStringLiteral("<item src=\"&quot;kočka&quot;\" correct=\"true\"/>\n")), qPrintable(written));
        QVERIFY2(written.contains(QStringLiteral("<level layout=\"line\" category=\"") + category + QStringLiteral("\">")),
                 qPrintable(written));
        QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());

        // The game reads the three words, the two chosen ones as those to find.
        vq::Game10ItemW game(nullptr, folder.path(), nullptr);
        // The game is given nothing but the folder path, so dialog and game have to agree on the
        // file's name and format.
        QCOMPARE(game.levelList().size(), 1);
        QCOMPARE(game.levelList().at(0).words,
                 (QStringList{QStringLiteral("pes"), QStringLiteral("les"), QStringLiteral("\"kočka\"")}));
        QCOMPARE(game.levelList().at(0).correct, (QList<bool>{true, false, true}));
        QCOMPARE(game.levelList().at(0).category, category);

        // And the configurator opened again shows what was written.
        vq::Game10Dialog again(folder, nullptr);
        // The level a new dialog starts with has to give way to the ones read. If it stayed, the
        // summary would hold a second level after "|".
        again.loadConfig();
        QCOMPARE(g10Summary(again), QStringLiteral("chosen line:") + category + QStringLiteral("=pes+les-\"kočka\"+"));
    }

    void game10Reading_data()
    {
        // "game" holds the attributes of the game element and "body" its content. "summary" is
        // what the dialog shows after reading, "writtenBack" a piece of text that has to be in the
        // file it then writes.
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("writtenBack");
        // With mode 0 a mark in the file is dropped: the word gets no box, and "true" comes back
        // as "false".
        QTest::newRow("all words, a correct word") << "mode=\"0\"" << "<level layout=\"line\"><item src=\"pes\" correct=\"true\"/></level>"
                                                   << "all line:=pes" << "<item src=\"pes\" correct=\"false\"/>";
        // Missing attributes have defaults: no layout reads as "line", no correct as unchecked.
        // Both are spelled out when written.
        QTest::newRow("chosen words") << "mode=\"1\"" << "<level><item src=\"pes\" correct=\"true\"/><item src=\"les\"/></level>"
                                      << "chosen line:=pes+les-" << "<item src=\"pes\" correct=\"true\"/>\n<item src=\"les\" correct=\"false\"/>";
        // The value is compared with its case, so "True" does not tick the word.
        QTest::newRow("True") << "mode=\"1\"" << "<level><item src=\"pes\" correct=\"True\"/></level>"
                              << "chosen line:=pes-" << "<item src=\"pes\" correct=\"false\"/>";
        // A mode that is not a number counts as 0, so the mark on "pes" is ignored as well.
        QTest::newRow("mode no number") << "mode=\"x\"" << "<level><item src=\"pes\" correct=\"true\"/></level>"
                                        << "all line:=pes" << " mode=\"0\" ";
        // The layout is case sensitive too: "Column" falls back to "line", but the category beside
        // it is kept.
        QTest::newRow("Column") << "mode=\"0\"" << "<level layout=\"Column\" category=\"a.png\"></level>"
                                << "all line:a.png=" << "<level layout=\"line\" category=\"a.png\">";
        QTest::newRow("column") << "mode=\"0\"" << "<level layout=\"column\"></level>"
                                << "all column:=" << "<level layout=\"column\" category=\"\">";
        // Items with an empty or missing src are skipped. The expected text runs from the level's
        // opening to its closing tag, so it also proves that nothing else was written between
        // them.
        QTest::newRow("empty src") << "mode=\"0\"" << "<level><item src=\"\"/><item/><item src=\"les\"/></level>"
                                   << "all line:=les" << "category=\"\">\n<item src=\"les\" correct=\"false\"/>\n</level>";
        // A level inside a stray item does not count, only a direct child of the game does. What
        // remains is the empty level at the end.
        QTest::newRow("item in game") << "mode=\"0\"" << "<item src=\"pes\"><level><item src=\"x\"/></level></item><level/>"
                                      << "all line:=" << "<level layout=\"line\" category=\"\">\n</level>";
        // The inner level is skipped with its word "x", and reading has to go on after its end
        // tag, or "y" would be lost.
        QTest::newRow("level in level") << "mode=\"0\"" << "<level><level><item src=\"x\"/></level><item src=\"y\"/></level>"
                                        << "all line:=y" << "<item src=\"y\" correct=\"false\"/>";
        // A file may hold no level at all. It then reads without a message, and the written game
        // element has nothing in it.
        QTest::newRow("no level") << "mode=\"0\"" << "" << "all " << "font_size=\"1000\">\n\n</game>";
        QTest::newRow("no font") << "mode=\"0\" final_image=\"k.png\"" << "" << "all "
                                 << "final_image=\"k.png\" font=\"Arial\" font_size=\"1000\">";
        // The font name is unescaped when read and escaped again when written, so it neither
        // changes nor gains a second "amp;" on the way.
        QTest::newRow("font") << "font=\"Times &amp; Co\" font_size=\"40\"" << "" << "all "
                              << "font=\"Times &amp; Co\" font_size=\"40\">";
        // The summary shows the plain characters a&b<>" and the file the entities, so both
        // directions of the escaping are tested.
        QTest::newRow("escaped word") << "mode=\"1\"" << "<level><item src=\"a&amp;b&lt;&gt;&quot;\" correct=\"true\"/></level>"
                                      << "chosen line:=a&b<>\"+" << "<item src=\"a&amp;b&lt;&gt;&quot;\" correct=\"true\"/>";
    }

    void game10Reading()
    {
        // Each row is read, shown, written over the same file and read again. The second summary
        // has to equal the first even where the text changed, as with "Column", which is written
        // back as "line".
        QFETCH(QString, game);
        QFETCH(QString, body);
        QFETCH(QString, summary);
        QFETCH(QString, writtenBack);
        // The name has to be the one the dialog itself uses, since the written text is later read
        // from this same path.
        const QString path = folder.filePath(QStringLiteral("game10_config.xml"));
        vqtest::writeFileAt(path, (QStringLiteral("<?xml version=\"1.0\"?>\n<game version=\"1\" ") + game
                                   + QStringLiteral(">") + body + QStringLiteral("</game>"))
                                      .toUtf8());
        vq::Game10Dialog dialog(folder, nullptr);
        {
            vqtest::ModalAnswerer answers;
            dialog.loadConfig();
            // Odd values are replaced quietly. A message shown while loading would fail the row
            // here.
            QCOMPARE(answers.shown().size(), 0);
        }
        QCOMPARE(g10Summary(dialog), summary);
        QVERIFY(dialog.writeConfig());
        const QString written = QString::fromUtf8(vqtest::readFileAt(path));
        QVERIFY2(written.contains(writtenBack), qPrintable(written));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        // Read once more, the written file gives the same levels.
        vq::Game10Dialog again(folder, nullptr);
        again.loadConfig();
        QCOMPARE(g10Summary(again), summary);
    }

    void game10FileThatDoesNotOpen()
    {
        // init() leaves the game folder empty, so loadConfig() finds no file. It shows one message
        // and also removes the level the new dialog began with.
        vq::Game10Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(dialog.levelList().size(), 0);
        QCOMPARE(dialog.form()->tabWidget->count(), 0);
        // With no level "Přidat" and "x" have nothing to act on.
        dialog.form()->leWord->setText(QStringLiteral("pes"));
        dialog.form()->btnAdd->click();
        dialog.form()->btnDelete->click();
        // The word stays in its field because it was not added anywhere, and the count of messages
        // stays at one.
        QCOMPARE(dialog.form()->leWord->text(), QStringLiteral("pes"));
        QCOMPARE(answers.shown().size(), 1);
    }

    void game10Tabs()
    {
        vq::Game10Dialog dialog(folder, nullptr);
        auto *corner = qobject_cast<QToolButton *>(dialog.form()->tabWidget->cornerWidget());
        // One level is there from the start, so two clicks make three.
        corner->click();
        corner->click();
        QCOMPARE(g10TabTitles(dialog), (QStringList{"0", "1", "2"}));
        // The text marks the third level, so that it can be recognised at index 1 once the middle
        // one is closed.
        dialog.levelList().at(2)->category->setText(QStringLiteral("dva.png"));
        dialog.tabClose(1);
        // Titles are not renumbered: the new tab takes the number of levels
        // before it, so there are two tabs titled 2.
        corner->click();
        QCOMPARE(g10TabTitles(dialog), (QStringList{"0", "2", "2"}));
        QCOMPARE(dialog.levelList().size(), 3);
        QCOMPARE(dialog.levelList().at(1)->category->text(), QStringLiteral("dva.png"));
        // A word goes to the level whose tab is open; closing every level
        // writes a file with none.
        dialog.form()->tabWidget->setCurrentIndex(1);
        // Blanks alone are accepted as a word by "Přidat". It is OK that refuses a level with
        // nothing else in it.
        dialog.form()->leWord->setText(QStringLiteral("  "));
        dialog.form()->btnAdd->click();
        QCOMPARE(dialog.levelList().at(1)->words->count(), 1);
        QCOMPARE(dialog.levelList().at(0)->words->count(), 0);
        // The first click emptied the field, so this one has no text to add and the count stays at
        // 1.
        dialog.form()->btnAdd->click();
        QCOMPARE(dialog.levelList().at(1)->words->count(), 1);
        dialog.levelList().at(1)->words->setCurrentRow(0);
        dialog.form()->btnDelete->click();
        QCOMPARE(dialog.levelList().at(1)->words->count(), 0);
        // Later tabs move down as one is closed, so closing index 0 again and again reaches them
        // all.
        while (dialog.form()->tabWidget->count() > 0)
            dialog.tabClose(0);
        QVERIFY(dialog.writeConfig());
        QVERIFY(!QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath())).contains(QStringLiteral("<level")));
    }

    void game10ModeSwitchClearsMarks()
    {
        vq::Game10Dialog dialog(folder, nullptr);
        Ui::Game10Dialog *ui = dialog.form();
        for (const QString &word : {QStringLiteral("pes"), QStringLiteral("les")}) {
            ui->leWord->setText(word);
            ui->btnAdd->click();
        }
        QCOMPARE(g10Summary(dialog), QStringLiteral("all line:=pesles"));
        ui->rbSelect->setChecked(true);
        QCOMPARE(g10Summary(dialog), QStringLiteral("chosen line:=pes-les-"));
        // Both words are ticked, then the mode goes to all words and back. The boxes come back
        // unchecked: the marks are not remembered across the switch.
        dialog.levelList().at(0)->words->item(0)->setCheckState(Qt::Checked);
        dialog.levelList().at(0)->words->item(1)->setCheckState(Qt::Checked);
        ui->rbSplit->setChecked(true);
        QCOMPARE(g10Summary(dialog), QStringLiteral("all line:=pesles"));
        ui->rbSelect->setChecked(true);
        QCOMPARE(g10Summary(dialog), QStringLiteral("chosen line:=pes-les-"));
        // A word edited in place to nothing is written empty and dropped
        // when read again.
        dialog.levelList().at(0)->words->item(0)->setText(QString());
        // "pes" has been emptied and "les" is unchecked. OK would refuse that, so the file is
        // written directly.
        QVERIFY(dialog.writeConfig());
        QVERIFY(QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath())).contains(QStringLiteral("<item src=\"\" correct=\"false\"/>")));
        vq::Game10Dialog again(folder, nullptr);
        again.loadConfig();
        QCOMPARE(g10Summary(again), QStringLiteral("chosen line:=les-"));
    }

    // The pupil marks words: every level needs one, and with chosen words
    // one chosen and the category picture they belong to.
    void game10RefusesWhatCannotBeMarked_data()
    {
        QTest::addColumn<QStringList>("levels"); // per level "picture=word+word-", "+" chosen; "closed" for none
        QTest::addColumn<bool>("chosen");        // "Vybraná slova"
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("shownLevel");
        // The tail shared by the messages about a level without words. Each row puts the level's
        // number before it, counted from 0 like the tab titles.
        const QString noWord = QStringLiteral(" nemá žádné slovo. Napište, prosím, slova a přidejte je tlačítkem "
                                              "\"Přidat\", nebo úroveň zavřete.");
        QTest::newRow("new game") << QStringList{QStringLiteral("=")} << false << QStringLiteral("Úroveň 0") + noWord << 0;
        // -1 is the current index of a tab widget without tabs, so there is no level to show.
        QTest::newRow("every level closed") << QStringList{QStringLiteral("closed")} << false
                                            << QStringLiteral("Hra nemá žádnou úroveň. Přidejte, prosím, úroveň "
                                                              "tlačítkem \"+\".")
                                            << -1;
        // The test opens tab 0 before pressing OK, so tab 1 can be in front afterwards only if the
        // refusal brought it there.
        QTest::newRow("second level empty") << QStringList{QStringLiteral("=pes-"), QStringLiteral("=")} << false
                                            << QStringLiteral("Úroveň 1") + noWord << 1;
        // The word is three blanks followed by the sign "-". It is in the list, yet the level
        // still counts as one without a word.
        QTest::newRow("a word of blanks") << QStringList{QStringLiteral("=   -")} << false
                                          << QStringLiteral("Úroveň 0") + noWord << 0;
        // The picture is filled in, so the missing tick is the only thing left to refuse.
        QTest::newRow("chosen, none ticked")
            << QStringList{QStringLiteral("ovoce.png=jablko-auto-")} << true
            << QStringLiteral("V úrovni 0 není zaškrtnuté žádné slovo, které má žák označit. Zaškrtněte, prosím, "
                              "slova, která patří k obrázku.")
            << 0;
        // Level 0 has all it needs, so the check has to go on to level 1, where a word is ticked
        // but the picture is missing.
        QTest::newRow("chosen without a picture")
            << QStringList{QStringLiteral("ovoce.png=jablko+"), QStringLiteral("=hruška+auto-")} << true
            << QStringLiteral("Úroveň 1 nemá obrázek, podle kterého žák pozná, která slova má označit. Vyberte, "
                              "prosím, obrázek tlačítkem \"+\" vedle pole \"Obrázek:\".")
            << 1;
        // An empty refusal means that OK accepts. Without chosen words no picture is needed.
        QTest::newRow("all words, no picture") << QStringList{QStringLiteral("=jablko-hruška-")} << false << QString()
                                               << 0;
        QTest::newRow("chosen with a picture")
            << QStringList{QStringLiteral("ovoce.png=jablko+auto-")} << true << QString() << 0;
    }

    void game10RefusesWhatCannotBeMarked()
    {
        QFETCH(QStringList, levels);
        QFETCH(bool, chosen);
        QFETCH(QString, refusal);
        QFETCH(int, shownLevel);
        vq::Game10Dialog dialog(folder, nullptr);
        Ui::Game10Dialog *ui = dialog.form();
        dialog.show();
        // The mode comes before the words, so that they are added with check boxes and the ticks
        // set below are not cleared by a switch.
        ui->rbSelect->setChecked(chosen);
        auto *corner = qobject_cast<QToolButton *>(ui->tabWidget->cornerWidget());
        for (int l = 0; l < levels.size(); ++l) {
            if (levels.at(l) == QLatin1String("closed")) {
                dialog.tabClose(0);
                continue;
            }
            // The first level exists from the start; only further ones are added with "+".
            if (l > 0)
                corner->click();
            // A new word goes to the open tab, so the level being filled has to be the current
            // one.
            ui->tabWidget->setCurrentIndex(l);
            dialog.levelList().at(l)->category->setText(levels.at(l).section(QLatin1Char('='), 0, 0));
            // The pattern splits after each sign and keeps it with its word: "jablko+auto-" gives
            // "jablko+" and "auto-". The empty rest is dropped, so "=" gives no word. A word in a
            // row therefore cannot contain "+" or "-" itself.
            const QStringList words =
                levels.at(l).section(QLatin1Char('='), 1).split(QRegularExpression(QStringLiteral("(?<=[-+])")),
                                                                 Qt::SkipEmptyParts);
            for (const QString &word : words) {
                ui->leWord->setText(word.chopped(1));
                ui->btnAdd->click();
                // A word just added is the last row, hence count() - 1.
                if (word.endsWith(QLatin1Char('+')))
                    dialog.levelList().at(l)->words->item(dialog.levelList().at(l)->words->count() - 1)
                        ->setCheckState(Qt::Checked);
            }
        }
        ui->tabWidget->setCurrentIndex(0);
        vqtest::ModalAnswerer answers;
        ui->btnOk->click();
        if (refusal.isEmpty()) {
            QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            const QString written = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
            // With all words the file says "false" even though every word is in play; only ticked
            // words in the other mode get "true".
            QVERIFY2(written.contains(QStringLiteral("<item src=\"jablko\" correct=\"%1\"/>")
                                          .arg(chosen ? QStringLiteral("true") : QStringLiteral("false"))),
                     qPrintable(written));
            // The game finds a word to mark in it.
            vq::Game10ItemW game(nullptr, folder.path(), nullptr);
            QCOMPARE(game.levelList().size(), 1);
            QCOMPARE(game.levelList().at(0).words.first(), QStringLiteral("jablko"));
            QCOMPARE(game.levelList().at(0).correct.first(), chosen);
            return;
        }
        // The level that lacks it is the one shown, with what was typed.
        VQ_VERIFY_REFUSED(
            vqtest::ConfiguratorRefusal(answers, dialog, dialog.configFilePath()).onTab(ui->tabWidget, shownLevel),
            refusal);
        // A refusal neither adds nor removes a level. "closed" entries stand for no level, so they
        // are taken off: one entry less one gives 0.
        QCOMPARE(dialog.levelList().size(), levels.size() - levels.count(QStringLiteral("closed")));
    }

    // A failed write keeps the dialog open after its message and the former
    // file as it was.
    void failedWriteKeepsTheDialogOpen_data()
    {
        QTest::addColumn<int>("game");
        QTest::newRow("game 9") << 9;
        QTest::newRow("game 10") << 10;
    }

    void failedWriteKeepsTheDialogOpen()
    {
        QFETCH(int, game);
        const QString path = folder.filePath(QStringLiteral("game%1_config.xml").arg(game));
        // The dialogs write a longer file than this, so any overwriting would show in the
        // comparison at the end.
        const QByteArray before = "<game/>";
        vqtest::writeFileAt(path, before);
        // The two dialogs share only QDialog as a base and their forms are different types, so the
        // OK button is picked out while the exact type is still known.
        std::unique_ptr<QDialog> dialog;
        QPushButton *ok = nullptr;
        {
            // Catches whatever is shown while the dialog is set up, so that the count below covers
            // only what OK brings up.
            vqtest::ModalAnswerer quiet;
            if (game == 9) {
                auto *d = new vq::Game9Dialog(folder, nullptr);
                ok = d->form()->btnOk;
                dialog.reset(d);
            } else {
                auto *d = new vq::Game10Dialog(folder, nullptr);
                // OK refuses a level without words before it writes anything, so game 10 needs one
                // word to get as far as the failing write. Game 9's default bounds pass as they
                // are.
                d->form()->leWord->setText(QStringLiteral("pes"));
                d->form()->btnAdd->click();
                ok = d->form()->btnOk;
                dialog.reset(d);
            }
        }
        // The dialog has to be visible before OK, otherwise isVisible() at the end would say
        // nothing about its staying open.
        dialog->show();
        // Locked only now, because the former file had to be written first. The lock goes out of
        // scope before the next init() replaces the directory.
        vqtest::LockedFolder lock(folder.path());
        // Where the folder stays writable, the write would succeed and there would be no failure
        // to test, so the row is skipped.
        if (!lock.isLocked())
            QSKIP("the folder cannot be locked here");
        vqtest::ModalAnswerer answers;
        ok->click();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
        // Only the start is compared, up to the line break after the path; what follows it is left
        // open.
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nelze zapsat soubor ") + path + QStringLiteral(":\n")),
                 qPrintable(answers.last().text));
        QVERIFY(dialog->isVisible());
        // 0 is the value the result had before OK, so the dialog was not accepted.
        QCOMPARE(dialog->result(), 0);
        QCOMPARE(vqtest::readFileAt(path), before);
    }

    // --- game 9

    void game9NewGameFile()
    {
        vq::Game9Dialog dialog(folder, nullptr);
        Ui::Game9Dialog *ui = dialog.form();
        QCOMPARE(ui->sbMin->value(), 0);
        QCOMPARE(ui->sbMax->value(), 10);
        QCOMPARE(ui->cbStyle->currentText(), QStringLiteral("Celá čísla"));
        QVERIFY(!ui->cbShowHeader->isChecked());
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("btnCancel")));
        ui->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString written = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
        // With whole numbers only counter-labels is written. The card-labels attribute appears
        // with the other styles, as the rows of game9Reading_data() show.
        QCOMPARE(written, QString::fromUtf8(g9Head)
                              + QStringLiteral("   version=\"2\" start=\"0\" end=\"10\" counter-labels=\"numbers\">\n\n</game>"));
        QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());
    }

    void game9Reading_data()
    {
        // "from", "to" and "style" are the values expected in the controls, style being the index
        // in the list; "writtenBack" is a piece of the file written afterwards.
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("writtenBack");
        // Without an end the upper bound is start plus number: 5 + 7 = 12. It is written back as
        // end.
        QTest::newRow("number without end") << "start=\"5\" number=\"7\"" << 5 << 12 << 0
                                            << "version=\"2\" start=\"5\" end=\"12\" counter-labels=\"numbers\">";
        // When both are given, end wins: the upper bound is 6, not 5 + 7.
        QTest::newRow("end before number") << "start=\"5\" end=\"6\" number=\"7\"" << 5 << 6 << 0 << "end=\"6\"";
        // The start is cut to 9999, while the missing end still gets its default of 10. The bounds
        // are not adjusted to each other.
        QTest::newRow("start 12000") << "start=\"12000\"" << 9999 << 10 << 0 << "start=\"9999\" end=\"10\"";
        QTest::newRow("start -20") << "start=\"-20\" end=\"-3\"" << -20 << -3 << 0 << "start=\"-20\" end=\"-3\"";
        QTest::newRow("start no number") << "start=\"abc\"" << 0 << 10 << 0 << "start=\"0\"";
        // Reversed bounds are read and written as they are; it is OK that refuses them.
        QTest::newRow("lower above upper") << "start=\"8\" end=\"2\"" << 8 << 2 << 0 << "start=\"8\" end=\"2\"";
        // Without card-labels the cards take floats like the counter, and the file written back
        // says so explicitly.
        QTest::newRow("floats alone") << "counter-labels=\"floats\"" << 0 << 10 << 1
                                      << "counter-labels=\"floats\" card-labels=\"floats\">";
        QTest::newRow("percent") << "counter-labels=\"floats\" card-labels=\"percent\"" << 0 << 10 << 2
                                 << "counter-labels=\"floats\" card-labels=\"percent\">";
        QTest::newRow("fractions10") << "counter-labels=\"floats\" card-labels=\"fractions10\"" << 0 << 10 << 3
                                     << "card-labels=\"fractions10\">";
        QTest::newRow("fractions") << "counter-labels=\"floats\" card-labels=\"fractions\"" << 0 << 10 << 4
                                   << "card-labels=\"fractions\">";
        // The style of the cards counts only beside "floats". With "numbers" it is ignored and not
        // written again.
        QTest::newRow("numbers with percent") << "counter-labels=\"numbers\" card-labels=\"percent\"" << 0 << 10 << 0
                                              << "counter-labels=\"numbers\">";
        // Case matters here too: "Floats" is not recognised, so the style falls back to whole
        // numbers and "percent" is dropped with it.
        QTest::newRow("Floats") << "counter-labels=\"Floats\" card-labels=\"percent\"" << 0 << 10 << 0
                                << "counter-labels=\"numbers\">";
    }

    void game9Reading()
    {
        QFETCH(QString, attributes);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, style);
        QFETCH(QString, writtenBack);
        const QString path = folder.filePath(QStringLiteral("game9_config.xml"));
        // The nested game element has a start of its own, which no row expects: only the outer
        // element's attributes may be read.
        vqtest::writeFileAt(path, (QStringLiteral("<?xml version=\"1.0\"?>\n<game version=\"2\" ") + attributes
                                   + QStringLiteral("><other><game start=\"1\"/></other></game>"))
                                      .toUtf8());
        // The answerer comes before the dialog, because the file is read during construction and a
        // message would appear there.
        vqtest::ModalAnswerer answers;
        vq::Game9Dialog dialog(folder, nullptr);
        QCOMPARE(answers.shown().size(), 0);
        Ui::Game9Dialog *ui = dialog.form();
        QCOMPARE(ui->sbMin->value(), from);
        QCOMPARE(ui->sbMax->value(), to);
        QCOMPARE(ui->cbStyle->currentIndex(), style);
        // Read twice, the controls stay as they are.
        dialog.loadConfig();
        // Reading again has to set the values afresh. In the row with 5 and 7 the upper bound is
        // still 12.
        QCOMPARE(ui->sbMin->value(), from);
        QCOMPARE(ui->sbMax->value(), to);
        QVERIFY(dialog.writeConfig());
        const QString written = QString::fromUtf8(vqtest::readFileAt(path));
        QVERIFY2(written.contains(writtenBack), qPrintable(written));
        // The old number attribute is replaced by end, and unknown elements are not carried over.
        QVERIFY2(!written.contains(QStringLiteral("number=")), qPrintable(written));
        QVERIFY2(!written.contains(QStringLiteral("<other")), qPrintable(written));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
    }

    // The strip needs a unit between "Od:" and "Do:" for a card to lie on;
    // a new game's 0 to 10 plays as it is.
    void game9RefusesAStripWithoutUnits_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("refused");
        QTest::newRow("new game") << 0 << 10 << false;
        // From -3 to -2 is exactly one unit, the shortest strip that is accepted; from 5 to 5
        // there is none.
        QTest::newRow("one unit below zero") << -3 << -2 << false;
        QTest::newRow("equal bounds") << 5 << 5 << true;
        QTest::newRow("lower above upper") << 8 << 2 << true;
    }

    void game9RefusesAStripWithoutUnits()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, refused);
        vq::Game9Dialog dialog(folder, nullptr);
        Ui::Game9Dialog *ui = dialog.form();
        dialog.show();
        // Neither box corrects the other, so 8 and 2 can both be set and the refusal falls to OK.
        ui->sbMin->setValue(from);
        ui->sbMax->setValue(to);
        vqtest::ModalAnswerer answers;
        ui->btnOk->click();
        if (!refused) {
            QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            const QString written = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
            QVERIFY2(written.contains(QStringLiteral(" start=\"%1\" end=\"%2\" ").arg(from).arg(to)), qPrintable(written));
            return;
        }
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, dialog.configFilePath()),
                          QStringLiteral("Pás nemá žádný dílek, na který by žák položil kartu. Nastavte, "
                                         "prosím, číslo \"Od:\" menší než číslo \"Do:\"."));
        // After the refusal the numbers are still as entered, ready to be corrected.
        QCOMPARE(ui->sbMin->value(), from);
        QCOMPARE(ui->sbMax->value(), to);
    }

    void game9Header()
    {
        vq::Game9Dialog dialog(folder, nullptr);
        Ui::Game9Dialog *ui = dialog.form();
        // The text goes straight into the header dialog's editor before the button opens it.
        dialog.headerDialog()->header->setPlainText(QStringLiteral("Počítej & <hraj> \"teď\""));
        {
            vqtest::ModalAnswerer answers;
            // Answers the header dialog as if it had been dismissed. The text still ends up in the
            // file below, so Rejected does not discard it.
            answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
            ui->btnHeader->click();
            QCOMPARE(answers.shown().size(), 1);
        }
        // The box starts unchecked in a new game and is checked once the header dialog has been
        // closed.
        QVERIFY(ui->cbShowHeader->isChecked());
        ui->btnOk->click();
        // The expected block comes from the header dialog itself, so this test fixes its place in
        // the file rather than its content. The check on its start keeps an empty block from
        // passing.
        const QString block = dialog.headerDialog()->toXml();
        QVERIFY(block.startsWith(QStringLiteral("<header-widget")));
        QCOMPARE(QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath())),
                 QString::fromUtf8(g9Head) + QStringLiteral("   version=\"2\" start=\"0\" end=\"10\" counter-labels=\"numbers\">\n\n")
                     + block + QStringLiteral("</game>"));
        QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());

        // Read again, the header comes back; unchecked, no block is written.
        vq::Game9Dialog again(folder, nullptr);
        QVERIFY(again.form()->cbShowHeader->isChecked());
        QCOMPARE(again.headerDialog()->header->toPlainText(), QStringLiteral("Počítej & <hraj> \"teď\""));
        // The text is still in the header dialog; the check box alone decides whether the block is
        // written.
        again.form()->cbShowHeader->setChecked(false);
        again.form()->btnOk->click();
        QVERIFY(!QString::fromUtf8(vqtest::readFileAt(again.configFilePath())).contains(QStringLiteral("header-widget")));
    }
};

// Makes a main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGame910Dialog)
#include "tst_game910dialog.moc"
