// The configurators of game 7 (assembling words) and game 8 (card decks on
// calendars) as an author meets them: the file of a new game, the levels as
// tabs, stored files read back, and a write that fails.

#include "Game78NewFiles.h"
#include "LockedFolder.h"
#include "ConfiguratorAnswer.h"
#include "ConfiguratorRefusal.h"
#include "ModalAnswerer.h"
#include "TextFit.h"
#include "WaitUntil.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game7/Game7Config.h"
#include "games/game7/Game7Dialog.h"
#include "games/game8/Game8Dialog.h"
#include "games/game8/Game8DialogList.h"
#include "ui_Game7Dialog.h"
#include "ui_Game8Dialog.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Drives the game 7 and game 8 configurators through their own widgets and checks the result in
// the dialog, in the file it writes, or in both. Every test gets an empty temporary folder, which
// its dialogs take as the game's folder, so no stored file passes from one test to the next.
// Values pushed to a ModalAnswerer answer the modal dialogs a click opens; a picker with nothing
// pushed for it counts as cancelled, and what was shown is read back from the answerer. OK checks
// the content before it writes, while writeConfig() called directly writes without that check, so
// tests of OK first give the dialog some content.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY returns from this helper alone. If the open fails, the test is marked as failed but
    // the caller still runs its next lines.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The destructor of the local QFile closes and flushes it, so the bytes are on disk when the
    // caller goes on to load them.
    file.write(bytes);
}

// The titles in tab order, so one comparison checks the number of tabs, their names and their
// sequence.
QStringList tabTitles(QTabWidget *tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row.
class TestGame78Dialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so rows of one
    // table do not see each other's files either.
    void init()
    {
        // reset() takes the new folder first and then destroys the old QTemporaryDir, which
        // removes the previous test's folder with its files.
        box.reset(new QTemporaryDir);
        QVERIFY(box->isValid());
        folder = QDir(box->path());
    }

    // --- game 8

    void game8NewGameIsWrittenByteForByte()
    {
        vq::Game8Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.form()->tabWidget->count(), 1);
        QCOMPARE(dialog.levelList().at(0).lists.size(), 3);
        // OK refuses the empty decks (below); the new game's file stays as it was.
        QVERIFY(dialog.writeConfig());
        // The whole file is compared, so a changed default, attribute order or line break in the
        // written form shows here.
        QCOMPARE(vqtest::readFileAt(dialog.configFilePath()), vqtest::game8NewGameFile());
    }

    // Each deck of each level needs a card, or the game shows a blank deck.
    void game8RefusesEmptyDecks_data()
    {
        QTest::addColumn<QList<int>>("cardsPerDeck");   // -1 closes the deck
        QTest::addColumn<QString>("refusal");
        // All three decks are empty, yet only deck 1 is named: the refusal reports the first one
        // it meets.
        QTest::newRow("new game") << QList<int>{0, 0, 0}
                                  << QStringLiteral("Balíček 1 v úrovni 1 nemá žádnou kartu. "
                                                    "Přidejte, prosím, karty, nebo balíček zavřete.");
        // Decks 1 and 2 pass with two cards and one card, so the refusal names the third. Decks
        // and levels are counted from 1 in the text.
        QTest::newRow("third deck empty")
            << QList<int>{2, 1, 0}
            << QStringLiteral("Balíček 3 v úrovni 1 nemá žádnou kartu. Přidejte, prosím, karty, nebo balíček zavřete.");
        // A level without decks has its own refusal, which asks for a deck and not for cards.
        QTest::newRow("every deck closed")
            << QList<int>{-1, -1, -1}
            << QStringLiteral("Úroveň 1 nemá žádný balíček. Přidejte, prosím, balíček tlačítkem \"+\".");
        QTest::newRow("two full decks, the third closed") << QList<int>{2, 1, -1} << QString();
    }

    void game8RefusesEmptyDecks()
    {
        QFETCH(QList<int>, cardsPerDeck);
        QFETCH(QString, refusal);
        vq::Game8Dialog dialog(folder, nullptr);
        dialog.show();
        // A copy of the list of pointers. Closing a deck takes it out of the level's own list, but
        // at(d) here still means the deck that stood at d when the dialog opened.
        const QList<vq::Game8DialogList *> decks = dialog.levelList().at(0).lists;
        for (int d = decks.size() - 1; d >= 0; --d) {
            if (cardsPerDeck.at(d) < 0) {
                // By the time the first deck's turn comes it is the only one left and its button
                // is hidden. click() still works on it, since it needs the button enabled, not
                // visible.
                decks.at(d)->closeButton->click();
                continue;
            }
            for (int c = 0; c < cardsPerDeck.at(d); ++c) {
                // Given the tree as parent, the item appends itself to the tree and belongs to it,
                // so nothing here deletes it.
                auto *card = new QTreeWidgetItem(decks.at(d)->tree,
                                                 {QStringLiteral("k%1.png").arg(c), QStringLiteral("Karta %1").arg(c)});
                card->setFlags(card->flags() | Qt::ItemIsUserCheckable);
                // Only the first card of a deck is ticked as correct. With two cards, k0.png is
                // correct and k1.png is not.
                card->setCheckState(0, c == 0 ? Qt::Checked : Qt::Unchecked);
            }
        }
        // Stands before OK is pressed, so that a refusal raised by the click is recorded in
        // shown().
        vqtest::ModalAnswerer answers;
        dialog.form()->btnOk->click();
        if (refusal.isEmpty()) {
            QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            const QByteArray written = vqtest::readFileAt(dialog.configFilePath());
            // Of the accepted row's decks only the first has a second card, so k1.png can come
            // from nowhere else, and being unticked it is written with correct="false".
            QVERIFY2(written.contains("<item src=\"k1.png\" name=\"Karta 1\" correct=\"false\" />"), written.constData());
            return;
        }
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, dialog.configFilePath()), refusal);
    }

    // Each row gives a stored file, the levels as the dialog shows them, and a piece that must
    // stand in the file when it is written again.
    void game8FileReadsBack_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Written as level:deck[source|name|mark], with "+" for a ticked card and "-" for an
        // unticked one. Cards are parted by commas, decks by semicolons and levels by spaces.
        QTest::addColumn<QString>("seen");
        QTest::addColumn<QByteArray>("writtenPart");

        // Only "true" in small letters ticks a card. The card with "TRUE" reads as unticked and
        // goes back to the file as "false".
        QTest::newRow("correct in capitals")
            << QByteArray("<game><level><deck name=\"a\"><item src=\"p.png\" name=\"x\" correct=\"TRUE\"/>"
                          "<item src=\"q.png\" name=\"y\" correct=\"true\"/></deck></level></game>")
            << "1:a[p.png|x|-,q.png|y|+]"
            << QByteArray("<item src=\"p.png\" name=\"x\" correct=\"false\" />");
        // The level in the file has no deck and is read that way: "1:" with nothing after it,
        // without the three decks that a newly added level gets.
        QTest::newRow("rows 3 kept")
            << QByteArray("<game rows=\"3\"><level/></game>") << "1:" << QByteArray(" rows=\"3\" ");
        QTest::newRow("rows 2")
            << QByteArray("<game rows=\"2\"><level/></game>") << "1:" << QByteArray(" rows=\"2\" ");
        // A position the dialog does not know becomes "horizontal", and that is what the next
        // write stores.
        QTest::newRow("unknown panel position")
            << QByteArray("<game panel_position=\"diagonal\"><level/></game>") << "1:"
            << QByteArray(" panel_position=\"horizontal\" ");
        // In the short form each digit is doubled, so #F0A becomes #ff00aa. A name that is no
        // colour ends up as white.
        QTest::newRow("three-digit colour")
            << QByteArray("<game background=\"#F0A\" panel_color=\"nocolour\"><level/></game>") << "1:"
            << QByteArray(" background=\"#ff00aa\" panel_color=\"#ffffff\" ");
        // A deck directly under the game and an item directly under a level are both passed over.
        // Only deck "b" inside the level is read, and the written level holds just that one.
        QTest::newRow("deck under game")
            << QByteArray("<game><deck name=\"z\"><item src=\"z.png\"/></deck><level header=\"S\">"
                          "<item src=\"w.png\"/><deck name=\"b\"/></level></game>")
            << "1:b[]" << QByteArray("<level header=\"S\">\n  <deck name=\"b\">\n  </deck>\n</level>");
        // The button that adds decks disappears at four, but a file with five keeps all of them
        // through reading and writing.
        QTest::newRow("five decks")
            << QByteArray("<game><level><deck name=\"1\"/><deck name=\"2\"/><deck name=\"3\"/>"
                          "<deck name=\"4\"/><deck name=\"5\"/></level></game>")
            << "1:1[];2[];3[];4[];5[]" << QByteArray("<deck name=\"5\">");
        // The header block has to survive the round trip, with its "&" escaped again on the way
        // out.
        QTest::newRow("header block")
            << QByteArray("<game><level/><header-widget margin-bottom=\"3\"><header>Ahoj &amp; ty</header>"
                          "</header-widget></game>")
            << "1:" << QByteArray(">Ahoj &amp; ty</header>");
        // A file without levels gives no tabs at all, and the special characters in its header
        // come back escaped.
        QTest::newRow("no levels") << QByteArray("<game header=\"&amp;&lt;&quot;\"/>") << ""
                                   << QByteArray("header=\"&amp;&lt;&quot;\">\n\n</game>");
    }

    void game8FileReadsBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, seen);
        QFETCH(QByteArray, writtenPart);
        // The file has to be in place before loadConfig(), under the name the dialog looks for in
        // its folder.
        writeBytes(folder.filePath(QStringLiteral("game8_config.xml")), file);
        vq::Game8Dialog dialog(folder, nullptr);
        {
            // Lives only while the file loads, to show that none of these odd files makes the
            // dialog complain.
            vqtest::ModalAnswerer quiet;
            dialog.loadConfig();
            QVERIFY2(quiet.shown().isEmpty(), qPrintable(quiet.last().text));
        }
        // Builds the text to compare with "seen". The first row, for example, gives
        // "1:a[p.png|x|-,q.png|y|+]".
        QStringList levels;
        for (const vq::Game8Dialog::Level &level : dialog.levelList()) {
            QStringList decks;
            for (const vq::Game8DialogList *list : level.lists) {
                QStringList cards;
                for (int i = 0; i < list->tree->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem *card = list->tree->topLevelItem(i);
                    cards << card->text(0) + QLatin1Char('|') + card->text(1) + QLatin1Char('|')
                                 + (card->checkState(0) == Qt::Checked ? "+" : "-");
                }
                decks << list->nameEdit->text() + QLatin1Char('[') + cards.join(QLatin1Char(',')) + QLatin1Char(']');
            }
            // size() is read before the append, so the first level gets number 1.
            levels << QString::number(levels.size() + 1) + QLatin1Char(':') + decks.join(QLatin1Char(';'));
        }
        QCOMPARE(levels.join(QLatin1Char(' ')), seen);
        QVERIFY(dialog.writeConfig());
        const QByteArray written = vqtest::readFileAt(dialog.configFilePath());
        QVERIFY2(written.contains(writtenPart), written.constData());
        // Tabs and levels are kept side by side, and the counts must agree for the file without
        // levels too.
        QCOMPARE(dialog.form()->tabWidget->count(), dialog.levelList().size());
    }

    // Both dialogs start with one level of their own. A failed load must take that level away as
    // well as show its message.
    void missingFileLeavesNoLevels()
    {
        vq::Game7Dialog game7(folder, nullptr);
        vq::Game8Dialog game8(folder, nullptr);
        vqtest::ModalAnswerer answers;
        game7.loadConfig();
        game8.loadConfig();
        QCOMPARE(answers.shown().size(), 2);
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown()) {
            QCOMPARE(shown.title, QStringLiteral("Chyba"));
            QCOMPARE(shown.text, QStringLiteral("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."));
        }
        QCOMPARE(game7.form()->tabWidget->count(), 0);
        QCOMPARE(game8.form()->tabWidget->count(), 0);
        QCOMPARE(game8.levelList().size(), 0);
        // The corner "+" adds a level again.
        qobject_cast<QToolButton *>(game8.form()->tabWidget->cornerWidget(Qt::TopRightCorner))->click();
        QCOMPARE(game8.levelList().size(), 1);
        // A level added after a failed load gets the same three decks as the one in a new game.
        QCOMPARE(game8.levelList().at(0).lists.size(), 3);
    }

    void game8TabsAndLists()
    {
        vq::Game8Dialog dialog(folder, nullptr);
        QTabWidget *tabs = dialog.form()->tabWidget;
        // The only level stays.
        tabs->tabCloseRequested(0);
        // The signal is sent as if the tab's "X" had been pressed. Game 8 keeps its last level,
        // while game 7 lets its last one go.
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(dialog.levelList().size(), 1);
        // The corner "+" adds a level of three lists; the shown tab stays.
        auto *plus = qobject_cast<QToolButton *>(tabs->cornerWidget(Qt::TopRightCorner));
        QVERIFY(plus);
        plus->click();
        plus->click();
        QCOMPARE(tabTitles(tabs), (QStringList{"1", "2", "3"}));
        QCOMPARE(tabs->currentIndex(), 0);
        tabs->tabCloseRequested(1);
        // The middle tab of three was closed, and the rest are numbered again without a gap.
        QCOMPARE(tabTitles(tabs), (QStringList{"1", "2"}));
        QCOMPARE(dialog.levelList().size(), 2);

        // A copy: its button pointers stay good, but its list of decks is frozen at this moment.
        // That is why the lines below ask levelList() afresh for the decks.
        const vq::Game8Dialog::Level level = dialog.levelList().at(0);
        // The dialog is never shown in this test, so isVisible() would be false for every widget.
        // isHidden() tells whether the button itself was hidden.
        QVERIFY(!level.addListButton->isHidden());
        level.addListButton->click();
        QCOMPARE(dialog.levelList().at(0).lists.size(), 4);
        // Four decks are the most the button allows, and it comes back once one of them is closed.
        QVERIFY(level.addListButton->isHidden());
        // After the second list goes, the former third one's "X" closes it.
        dialog.levelList().at(0).lists.at(1)->nameEdit->setText(QStringLiteral("b"));
        dialog.levelList().at(0).lists.at(2)->nameEdit->setText(QStringLiteral("c"));
        // The decks are now unnamed, "b", "c", unnamed. Closing "b" moves "c" from place 2 to
        // place 1.
        dialog.levelList().at(0).lists.at(1)->closeButton->click();
        QVERIFY(!level.addListButton->isHidden());
        QCOMPARE(dialog.levelList().at(0).lists.at(1)->nameEdit->text(), QStringLiteral("c"));
        // This button was made for place 2 but must now close place 1. A position remembered from
        // the deck's creation would remove the wrong deck.
        dialog.levelList().at(0).lists.at(1)->closeButton->click();
        QCOMPARE(dialog.levelList().at(0).lists.size(), 2);
        // "c" is gone, and the former fourth deck, which never got a name, has moved up beside the
        // first.
        QCOMPARE(dialog.levelList().at(0).lists.at(1)->nameEdit->text(), QString());
        dialog.levelList().at(0).lists.at(1)->closeButton->click();
        QCOMPARE(dialog.levelList().at(0).lists.size(), 1);
        // The last deck loses its "X", so an author cannot empty a level this way. With a second
        // deck added, the button returns.
        QVERIFY(dialog.levelList().at(0).lists.at(0)->closeButton->isHidden());
        level.addListButton->click();
        QVERIFY(!dialog.levelList().at(0).lists.at(0)->closeButton->isHidden());
    }

    void game8ListsShowWholeTitles_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("fourth");   // a fourth deck added to the level
        QTest::newRow("three decks") << 1.0 << false;
        QTest::newRow("four decks") << 1.0 << true;
        QTest::newRow("three decks, font 1.5x") << 1.5 << false;
        QTest::newRow("four decks, font 1.5x") << 1.5 << true;
    }

    // The card lists of a level as the configurator opens them: their column
    // titles "Zdroj" and "Text" stand whole however many decks share the
    // row, with the labels and buttons round them, with the program's font
    // as it comes and half as large again.
    void game8ListsShowWholeTitles()
    {
        QFETCH(double, scale);
        QFETCH(bool, fourth);
        // Must come before the dialog, so that the widgets are built and laid out with the scaled
        // font.
        const vqtest::ScaledAppFont font(scale);
        vq::Game8Dialog dialog(folder, nullptr);
        if (fourth)
            dialog.levelList().at(0).addListButton->click();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.levelList().at(0).lists.size(), fourth ? 4 : 3);
        QString seen;
        vqtest::waitSteady(
            [&dialog] {
                // Joins the reports on cut labels, cut buttons and cut column titles into one
                // text. An empty result means that everything fits, and anything else ends up in
                // the failure message.
                QString cut = vqtest::clippedTexts(&dialog) + vqtest::clippedButtons(&dialog);
                for (const vq::Game8DialogList *list : dialog.levelList().at(0).lists)
                    cut += vqtest::clippedSections(list->tree->header());
                return cut;
            },
            &seen);
        QCOMPARE(seen, QString());
    }

    void game8SeveralPicturesAtOnce()
    {
        QTemporaryDir pictures;
        QStringList files;
        // The names are deliberately out of alphabetical order, so the checks below can tell the
        // order of picking from a sorted one.
        for (const char *name : {"b.png", "a.png", "c.png"}) {
            QImage image(20, 10, QImage::Format_RGB32);
            image.fill(Qt::red);
            files << pictures.filePath(QLatin1String(name));
            QVERIFY(image.save(files.last()));
        }
        vq::Game8Dialog dialog(folder, nullptr);
        vq::Game8DialogList *list = dialog.levelList().at(0).lists.at(0);
        {
            vqtest::ModalAnswerer answers;
            // One pushed value holding the whole list answers a single file dialog that takes
            // several files.
            answers.pushValue(files);
            // The panel has no member for this button, so it is found by its object name. Renaming
            // it in the dialog breaks this lookup.
            list->panel->findChild<QPushButton *>(QStringLiteral("game8ListAdd"))->click();
            QCOMPARE(answers.last().kind, QStringLiteral("getOpenFileNames"));
        }
        QCOMPARE(list->tree->topLevelItemCount(), 3);
        QCOMPARE(list->tree->topLevelItem(0)->text(0), QStringLiteral("b.png"));
        QCOMPARE(list->tree->topLevelItem(2)->text(0), QStringLiteral("c.png"));
        // The card holds the bare file name, so the picture itself must have been copied into the
        // game's folder.
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("a.png"))));
        // A new card is not marked as correct until the author ticks it.
        QCOMPARE(list->tree->topLevelItem(1)->checkState(0), Qt::Unchecked);
        // "Smazat" takes the current card; with none it does nothing.
        list->delImage();
        // This also shows that adding pictures leaves no card current; otherwise the call would
        // have removed one.
        QCOMPARE(list->tree->topLevelItemCount(), 3);
        list->tree->setCurrentItem(list->tree->topLevelItem(1));
        list->delImage();
        QCOMPARE(list->tree->topLevelItemCount(), 2);
    }

    void game8ColoursAndCalendar()
    {
        QTemporaryDir pictures;
        const QString top = pictures.filePath(QStringLiteral("horni.png"));
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QVERIFY(image.save(top));
        vq::Game8Dialog dialog(folder, nullptr);
        Ui::Game8Dialog *ui = dialog.form();
        {
            vqtest::ModalAnswerer answers;
            // Eight digits put the alpha first: 80 is the alpha and 102030 the colour. The button
            // and the file are expected to keep only #102030.
            answers.pushValue(QColor(QStringLiteral("#80102030")));
            ui->btnBgColor->click();
            QCOMPARE(answers.last().title, QStringLiteral("Zvol pozadí textu"));
            // A cancelled colour dialog changes nothing.
            ui->btnPanelColor->click();
            QCOMPARE(answers.last().title, QStringLiteral("Zvol pozadí panelu"));
            answers.pushValue(top);
            ui->btnCalTopSelect->click();
            QCOMPARE(answers.last().title, QStringLiteral("Zvol obrázek"));
            // Filled in beforehand, because an empty field could not show whether a cancelled
            // dialog had cleared it.
            ui->calendarBottom->setText(QStringLiteral("spodni.png"));
            // Cancelling the file dialog keeps the field.
            ui->btnCalBottomSelect->click();
        }
        QCOMPARE(ui->btnBgColor->styleSheet(), QStringLiteral("background: #102030"));
        // The untouched panel colour is the word "white" in the button's style but #ffffff in the
        // file.
        QCOMPARE(ui->btnPanelColor->styleSheet(), QStringLiteral("background: white"));
        QCOMPARE(ui->calendarTop->text(), QStringLiteral("horni.png"));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("horni.png"))));
        QCOMPARE(ui->calendarBottom->text(), QStringLiteral("spodni.png"));
        // A new game has empty decks and OK would refuse it, so cards are needed before the
        // colours can reach the file.
        fillConfiguratorContent(&dialog);
        ui->btnOk->click();
        const QByteArray written = vqtest::readFileAt(dialog.configFilePath());
        QVERIFY2(written.contains(" background=\"#102030\" panel_color=\"#ffffff\" ") &&
                     written.contains(" calendar_top=\"horni.png\" calendar_bottom=\"spodni.png\" "),
                 written.constData());
    }

    void game8FailedWriteKeepsTheDialogOpen()
    {
        vq::Game8Dialog dialog(folder, nullptr);
        // Locked after the dialog is built but before OK, so that the write is the step that
        // fails.
        vqtest::LockedFolder lock(folder.path());
        if (!lock.isLocked())
            QSKIP("the folder cannot be locked here");
        vqtest::ModalAnswerer answers;
        dialog.show();
        // Without content OK would stop at the empty decks and never try to write, and the test
        // would see the wrong message.
        fillConfiguratorContent(&dialog);
        dialog.form()->btnOk->click();
        QVERIFY(answers.sawText(QStringLiteral("Nelze zapsat soubor")));
        QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
        // The dialog must stay open and not count as accepted, so what the author entered is still
        // there for another try.
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(!QFile::exists(dialog.configFilePath()));
    }

    // --- game 7

    void game7TabsCloseAndMove()
    {
        vq::Game7Dialog dialog(folder, nullptr);
        QTabWidget *tabs = dialog.form()->tabWidget;
        QCOMPARE(tabTitles(tabs), QStringList{"1"});
        // Game 7 has its "+" in the left corner of the tabs, game 8 in the right one.
        auto *plus = qobject_cast<QToolButton *>(tabs->cornerWidget(Qt::TopLeftCorner));
        QVERIFY(plus);
        plus->click();
        plus->click();
        const QStringList answers{"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            tabs->setCurrentIndex(i);
            dialog.levelList().at(i).answer->setText(answers.at(i));
        }
        // In game 7 a tab takes its title from the level's answer as soon as there is one, and
        // shows its number until then.
        QCOMPARE(tabTitles(tabs), answers);
        // The third dragged to the front leads the file.
        tabs->tabBar()->moveTab(2, 0);
        // moveTab(2, 0) turned a, b, c into c, a, b. The file must follow the tabs, so the levels
        // have to move along with them.
        dialog.form()->btnOk->click();
        vq::Game7Config config;
        QVERIFY(config.read(dialog.configFilePath()));
        QStringList order;
        for (const vq::Game7ConfigLevel &level : config.levels)
            order << level.answer;
        QCOMPARE(order, (QStringList{"c", "a", "b"}));
        // Closes the level "a". The tabs are numbered anew, while the answers stay with their
        // levels: "c" first, then "b".
        tabs->tabCloseRequested(1);
        QCOMPARE(tabTitles(tabs), (QStringList{"1", "2"}));
        QCOMPARE(dialog.levelList().at(1).answer->text(), QStringLiteral("b"));
    }

    // The pupil builds each level's answer from its cards: every level needs
    // an answer card, and the game a level.
    void game7RefusesLevelsWithoutAnswer_data()
    {
        QTest::addColumn<QStringList>("answers");     // per level; "closed" closes the first tab
        QTest::addColumn<QString>("additional");      // the last level's additional cards
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("shownLevel");
        // The common end of the refusals. Each row puts the number of its level in front, counted
        // from 1, while shownLevel is a tab index counted from 0.
        const QString noCard = QStringLiteral(" nemá žádnou kartu odpovědi. Napište, prosím, do pole \"Správně\" "
                                              "karty, ze kterých žák slovo složí, oddělené čárkou.");
        QTest::newRow("new game") << QStringList{QString()} << QString() << QStringLiteral("Úroveň 1") + noCard << 0;
        // With no level left there is no tab to show, hence -1.
        QTest::newRow("every tab closed") << QStringList{QStringLiteral("closed")} << QString()
                                          << QStringLiteral("Hra nemá žádnou úroveň. Přidejte, prosím, úroveň "
                                                            "tlačítkem \"+\".")
                                          << -1;
        // The second answer is only separators and spaces, which make no card. Level 2 in the text
        // is tab index 1.
        QTest::newRow("second level empty") << QStringList{QStringLiteral("ko, čka"), QStringLiteral(" , ; ")}
                                            << QString() << QStringLiteral("Úroveň 2") + noCard << 1;
        // Additional cards are wrong ones for the pupil to pass over, so they do not stand in for
        // an answer.
        QTest::newRow("only additional cards") << QStringList{QString()} << QStringLiteral("pes, les")
                                               << QStringLiteral("Úroveň 1") + noCard << 0;
        // "#" marks a card as static. With no text after it there is no card.
        QTest::newRow("a bare static mark") << QStringList{QStringLiteral("#")} << QString()
                                            << QStringLiteral("Úroveň 1") + noCard << 0;
        QTest::newRow("answer and additional cards") << QStringList{QStringLiteral("ko, čka")} << QStringLiteral("pes")
                                                     << QString() << 0;
    }

    void game7RefusesLevelsWithoutAnswer()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, additional);
        QFETCH(QString, refusal);
        QFETCH(int, shownLevel);
        vq::Game7Dialog dialog(folder, nullptr);
        dialog.show();
        QTabWidget *tabs = dialog.form()->tabWidget;
        auto *plus = qobject_cast<QToolButton *>(tabs->cornerWidget(Qt::TopLeftCorner));
        for (int l = 0; l < answers.size(); ++l) {
            if (answers.at(l) == QLatin1String("closed")) {
                tabs->tabCloseRequested(0);
                continue;
            }
            // The dialog already opens with one level, so "+" is pressed from the second one on.
            if (l > 0)
                plus->click();
            tabs->setCurrentIndex(l);
            dialog.levelList().at(l).answer->setText(answers.at(l));
            // Every level visited gets this text. The one row with two levels leaves it empty.
            dialog.levelList().at(l).additional->setPlainText(additional);
        }
        // Back to the first tab before OK, so the row that expects tab 1 shows that the refusal
        // itself brings up the faulty level.
        tabs->setCurrentIndex(0);
        vqtest::ModalAnswerer shown;
        dialog.form()->btnOk->click();
        if (refusal.isEmpty()) {
            QVERIFY2(shown.shown().isEmpty(), qPrintable(shown.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            const QByteArray written = vqtest::readFileAt(dialog.configFilePath());
            // "ko, čka" is split at the comma into two correct cards with the spaces trimmed, and
            // the additional card follows them as a wrong one.
            QVERIFY2(written.contains("<item src=\"ko\" correct=\"true\" static=\"false\" />\n"
                                      "<item src=\"čka\" correct=\"true\" static=\"false\" />\n"
                                      "<item src=\"pes\" correct=\"false\" static=\"false\" />"),
                     written.constData());
            return;
        }
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(shown, dialog, dialog.configFilePath()).onTab(tabs, shownLevel),
                          refusal);
    }

    void game7AnswerReloads()
    {
        {
            vq::Game7Dialog dialog(folder, nullptr);
            dialog.levelList().at(0).answer->setText(QStringLiteral("ko,čič-ka"));
            // The title joins the cards and leaves out the hyphen: "ko,čič-ka" reads "kočička".
            QCOMPARE(dialog.form()->tabWidget->tabText(0), QStringLiteral("kočička"));
            // Tries a semicolon as separator, a static mark, and a picture whose name holds a
            // space that must not split the card.
            dialog.levelList().at(0).additional->setPlainText(QStringLiteral("#pes; <img a b.png>"));
            dialog.form()->btnOk->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        vq::Game7Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer quiet;
        dialog.loadConfig();
        QVERIFY(quiet.shown().isEmpty());
        QCOMPARE(dialog.levelList().size(), 1);
        // Cards come back joined by a comma and a space, however the author parted them. The
        // hyphen inside a card is kept.
        QCOMPARE(dialog.levelList().at(0).answer->text(), QStringLiteral("ko, čič-ka"));
        // The title drops commas and hyphens but not spaces, so the reloaded answer reads "ko
        // čička" where the typed one had no space.
        QCOMPARE(dialog.form()->tabWidget->tabText(0), QStringLiteral("ko čička"));
        QCOMPARE(dialog.levelList().at(0).additional->toPlainText(), QStringLiteral("#pes, <img a b.png>"));
    }

    void game7EnterPressesOk()
    {
        vq::Game7Dialog dialog(folder, nullptr);
        dialog.show();
        // Keys are sent to a window that is really on the screen, so focus and the default button
        // behave as they do for an author.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit *answer = dialog.levelList().at(0).answer;
        answer->setFocus();
        answer->setText(QStringLiteral("pes"));
        QTest::keyClick(answer, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(dialog.configFilePath()));
    }

    void game7FailedWriteKeepsTheDialogOpen()
    {
        vq::Game7Dialog dialog(folder, nullptr);
        vqtest::LockedFolder lock(folder.path());
        if (!lock.isLocked())
            QSKIP("the folder cannot be locked here");
        vqtest::ModalAnswerer answers;
        dialog.show();
        // An answer card is needed here, or OK would refuse the level before it reached the locked
        // folder.
        fillConfiguratorContent(&dialog);
        dialog.form()->btnOk->click();
        QVERIFY(answers.sawText(QStringLiteral("Nelze zapsat soubor")));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
    }

    void game7SizeResetsAndEscape()
    {
        {
            // The first dialog lives only in this block. The size it leaves behind is static, so
            // it outlasts the dialog and the second one opens with it.
            vq::Game7Dialog first(folder, nullptr);
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            first.resize(600, 500);
            // Waits instead of comparing at once, as the new size is noted only when the resize
            // has been handled.
            VQ_WAIT_VERIFY(vq::Game7Dialog::sharedSize() == QSize(600, 500),
                           QStringLiteral("%1x%2").arg(vq::Game7Dialog::sharedSize().width())
                               .arg(vq::Game7Dialog::sharedSize().height()));
        }
        vq::Game7Dialog second(folder, nullptr);
        QCOMPARE(second.size(), QSize(600, 500));
        Ui::Game7Dialog *ui = second.form();
        ui->leImageOvr->setText(QStringLiteral("a.png"));
        ui->leFinalImage->setText(QStringLiteral("b.png"));
        ui->leNextBtn->setText(QStringLiteral("c.png"));
        ui->btnFinalImageReset->click();
        // Joining the three fields shows that only the middle one was emptied: "a.png", nothing,
        // "c.png".
        QCOMPARE(ui->leImageOvr->text() + ui->leFinalImage->text() + ui->leNextBtn->text(),
                 QStringLiteral("a.pngc.png"));
        ui->btnImageOvrReset->click();
        ui->btnNextBtnReset->click();
        QCOMPARE(ui->leImageOvr->text() + ui->leNextBtn->text(), QString());
        QVERIFY(ui->gbAdvanced->isHidden());
        ui->btnSettings->click();
        QVERIFY(!ui->gbAdvanced->isHidden());
        QVERIFY(ui->btnSettings->isChecked());
        ui->btnSettings->click();
        QVERIFY(ui->gbAdvanced->isHidden());
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTest::keyClick(second.levelList().at(0).answer, Qt::Key_Escape);
        QCOMPARE(second.result(), int(QDialog::Rejected));
        // Escape must leave nothing behind: the dialog is rejected and no file is written.
        QVERIFY(!QFile::exists(second.configFilePath()));
    }

    void game7PicturePickers()
    {
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(QStringLiteral("obr.png"));
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::cyan);
        QVERIFY(image.save(picture));
        vq::Game7Dialog dialog(folder, nullptr);
        Ui::Game7Dialog *ui = dialog.form();
        // The level's "+" buttons have no members of their own, so they are picked by their text.
        // The first adds the picture and the second the sound, as the dialog titles below confirm.
        QList<QPushButton *> plus;
        for (QPushButton *button : ui->tabWidget->widget(0)->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("+"))
                plus << button;
        // Checked before at(0) and at(1) are used, which would stop the program on a shorter list.
        QCOMPARE(plus.size(), 2);
        {
            vqtest::ModalAnswerer answers;
            answers.pushValue(picture);
            plus.at(0)->click();
            QCOMPARE(answers.last().title, QStringLiteral("Zvol obrázek"));
            answers.pushValue(picture);
            ui->btnImageOvrAdd->click();
            answers.pushValue(picture);
            ui->btnFinalImageAdd->click();
            // A cancelled sound dialog keeps the field.
            dialog.levelList().at(0).sound->setText(QStringLiteral("ko.wav"));
            plus.at(1)->click();
            QCOMPARE(answers.last().title, QStringLiteral("Zvol zvuk"));
        }
        // The same picture was picked three times and the three fields hold the same plain name,
        // so picking it again made no renamed copy.
        QCOMPARE(dialog.levelList().at(0).image->text(), QStringLiteral("obr.png"));
        QCOMPARE(ui->leImageOvr->text(), QStringLiteral("obr.png"));
        QCOMPARE(ui->leFinalImage->text(), QStringLiteral("obr.png"));
        QCOMPARE(dialog.levelList().at(0).sound->text(), QStringLiteral("ko.wav"));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("obr.png"))));
        // Each setting is moved to a value that is looked for twice below: in the file as
        // Game7Config reads it, and in a new dialog that loads it.
        dialog.levelList().at(0).fillBackground->setChecked(true);
        ui->cbShuffleCards->setChecked(true);
        ui->rbRight->setChecked(true);
        ui->rb_layoutVert->setChecked(true);
        ui->sbFontSize->setValue(50);
        // The level has a picture and a sound but no answer card yet, and OK would refuse it.
        fillConfiguratorContent(&dialog);
        ui->btnOk->click();
        vq::Game7Config config;
        QVERIFY(config.read(dialog.configFilePath()));
        QVERIFY(config.shuffleCards && config.directionRight && config.verticalLayout);
        QCOMPARE(config.textHeight, 50);
        QCOMPARE(config.finalImage, QStringLiteral("obr.png"));
        QCOMPARE(config.levels.size(), 1);
        QVERIFY(config.levels.at(0).fillBackground);
        QCOMPARE(config.levels.at(0).sound, QStringLiteral("ko.wav"));
        // Read back into a new dialog.
        vq::Game7Dialog again(folder, nullptr);
        again.loadConfig();
        QVERIFY(again.form()->cbShuffleCards->isChecked());
        QVERIFY(again.form()->rbRight->isChecked());
        QVERIFY(again.form()->rb_layoutVert->isChecked());
        // The box holds a double and the config a whole number, so the same size is 50.0 here and
        // 50 above.
        QCOMPARE(again.form()->sbFontSize->value(), 50.0);
        QVERIFY(again.levelList().at(0).fillBackground->isChecked());
        QCOMPARE(again.levelList().at(0).image->text(), QStringLiteral("obr.png"));
    }

    void game7NextButtonPictureIsScaled()
    {
        // The next button's picture comes in as every picture of the game
        // does: one wider than the largest size is scaled to it.
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(QStringLiteral("dalsi.png"));
        // Twice the largest width of 1600. The height shrinks with it, so 3200 x 100 must be
        // stored as 1600 x 50.
        QImage image(3200, 100, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture));
        vq::Game7Dialog dialog(folder, nullptr);
        {
            vqtest::ModalAnswerer answers;
            answers.pushValue(picture);
            dialog.form()->btnNextBtnAdd->click();
            QCOMPARE(answers.last().title, QStringLiteral("Zvol obrázek"));
        }
        // The name is taken from the field, so the check opens the file the game will use,
        // whatever it was called when stored.
        const QString stored = dialog.form()->leNextBtn->text();
        QVERIFY(!stored.isEmpty());
        QCOMPARE(QImage(folder.filePath(stored)).size(), QSize(1600, 50));
    }

    void game7InsertImageWithoutLevel()
    {
        vq::Game7Dialog dialog(folder, nullptr);
        // Unlike game 8, game 7 lets its only level be closed, which leaves "insert picture" with
        // no answer field to work on.
        dialog.form()->tabWidget->tabCloseRequested(0);
        QCOMPARE(dialog.levelList().size(), 0);
        vqtest::ModalAnswerer answers;
        dialog.form()->btnImageIns->click();
        // With no level to insert into, no file dialog may open and no message may appear.
        QVERIFY(answers.shown().isEmpty());
        // OK refuses a game without levels; the file is written all the same.
        QVERIFY(dialog.writeConfig());
        QVERIFY(!vqtest::readFileAt(dialog.configFilePath()).contains("<level"));
    }

private:
    // Owns the temporary folder. It is replaced before each test, and the last one is removed
    // together with the test object.
    std::unique_ptr<QTemporaryDir> box;
    // The path handed to the dialogs. It is only valid while "box" holds the same folder, so
    // init() sets the two together.
    QDir folder;
};

// Makes a QApplication, which the widgets need, and runs the tests. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestGame78Dialog)
#include "tst_game78dialog.moc"
