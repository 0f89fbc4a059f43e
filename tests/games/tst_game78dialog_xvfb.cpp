// The configurators of games 7 and 8 in the program's window on a real X
// display, as an author meets them from the insert menu: OK at once writes
// the file of a new game; a new user's levels, cards, pictures and sounds
// land in the file, which the game on the page then plays.

#include "Game78NewFiles.h"
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game7/Game7Config.h"
#include "games/game7/Game7Dialog.h"
#include "games/game7/Game7ItemW.h"
#include "games/game8/Game8Dialog.h"
#include "games/game8/Game8DialogList.h"
#include "games/game8/Game8ItemW.h"
#include "items/games/Game7Item.h"
#include "items/games/Game8Item.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "ui_Game7Dialog.h"
#include "ui_Game8Dialog.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The "+" buttons of a game-7 level tab: the picture's, then the sound's.
QList<QPushButton *> game78PlusButtons(QWidget *page)
{
    QList<QPushButton *> found;
    for (QPushButton *button : page->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("+"))
            found << button;
    return found;
}

} // namespace

// Each test opens a game's configurator through insertGame(), fills it in from a callback, presses
// OK, then checks the result from outside: the XML file on disk, the media copied beside it and,
// in the two new-user tests, the item on the page. The title window and its sandbox come from the
// fixture and are shared, so every test inserts its own game and works on the path that
// insertGame() returns.
class TestGame78DialogXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others; if its check fails, none of the tests run, since
    // they all need the open window.
    void initTestCase();
    void game7AsANewUser();
    void game8InsertedAtOnce();
    void game8AsANewUser();

private:
    // Returns the full path of the PNG, or an empty string when it could not be saved; callers
    // check for that before using it.
    QString makePicture(const QString &name, Qt::GlobalColor colour);
};

void TestGame78DialogXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("hry78"), QStringLiteral("Hry")));
}

QString TestGame78DialogXvfb::makePicture(const QString &name, Qt::GlobalColor colour)
{
    // The files are written to the sandbox, so a copy found later in the exercise folder must have
    // been brought there by the configurator.
    const QString path = sandbox.filePath(name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG") ? path : QString();
}

void TestGame78DialogXvfb::game7AsANewUser()
{
    const QString picture = makePicture(QStringLiteral("kos.png"), Qt::darkGreen);
    QVERIFY(!picture.isEmpty());
    const QString sound = sandbox.filePath(QStringLiteral("kocka.wav"));
    // sox synthesises a 0.3 second sine tone at 8000 samples per second, so no sound file has to
    // be kept with the tests.
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), sound,
                                      QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"),
                                      QStringLiteral("440")});
    QVERIFY(sox.waitForFinished(30000));
    // waitForFinished() is also true for a run that ended with an error, so the exit code and the
    // file are checked separately.
    QVERIFY2(sox.exitCode() == 0 && QFileInfo::exists(sound), sox.readAllStandardError().constData());

    QString title;
    QString pictureCard;
    QStringList tabsBeforeOk;
    // The callback must return an int, and QVERIFY expands to a plain return, so it cannot be used
    // inside. A wrong state returns Rejected instead, and values to be checked are carried out
    // through the captured variables.
    const QString source = insertGame(7, [&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game7Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        Ui::Game7Dialog *ui = dialog->form();
        auto *plus = qobject_cast<QToolButton *>(ui->tabWidget->cornerWidget(Qt::TopLeftCorner));
        if (!plus || dialog->levelList().size() != 1)
            return int(QDialog::Rejected);
        vqtest::ModalAnswerer inner;
        // Level 1: three answer cards, an additional one and a sound.
        dialog->levelList().at(0).answer->setText(QStringLiteral("ko, čič, ka"));
        dialog->levelList().at(0).additional->setPlainText(QStringLiteral("pes"));
        // The answer is queued before the click, because click() runs the button's handler at once
        // and a modal dialog would block until it is answered.
        inner.pushValue(sound);
        // Index 1 is the sound's button; index 0 is the picture's.
        game78PlusButtons(ui->tabWidget->widget(0)).value(1)->click();
        // Level 2: a picture card among the answers and a static one.
        plus->click();
        ui->tabWidget->setCurrentIndex(1);
        QLineEdit *answer = dialog->levelList().at(1).answer;
        // setText() leaves the cursor at the end, so the picture card goes in after the five
        // characters of "kos, ". That is why mid(5) below yields just the inserted tag.
        answer->setText(QStringLiteral("kos, "));
        inner.pushValue(picture);
        ui->btnImageIns->click();
        pictureCard = answer->text().mid(5);
        QPlainTextEdit *additional = dialog->levelList().at(1).additional;
        additional->setPlainText(QStringLiteral("#"));
        additional->selectAll();
        // Moving the cursor to the end drops the selection. With "#" still selected an insertion
        // would replace it; now the field becomes "#" followed by the tag.
        additional->moveCursor(QTextCursor::End);
        inner.pushValue(picture);
        ui->btnImageIns->click();
        // Level 3, dragged to the front.
        plus->click();
        ui->tabWidget->setCurrentIndex(2);
        dialog->levelList().at(2).answer->setText(QStringLiteral("mo-tý-l, a, b"));
        // Moving tab 2 to place 0 turns the order 1, 2, 3 into 3, 1, 2. The file must follow the
        // order of the tabs, not the order in which the levels were added.
        ui->tabWidget->tabBar()->moveTab(2, 0);
        // The titles are read while the dialog is still open, before OK ends it.
        for (int i = 0; i < ui->tabWidget->count(); ++i)
            tabsBeforeOk << ui->tabWidget->tabText(i);
        ui->btnOk->click();
        return dialog->result();
    }, &title);
    QCOMPARE(title, QStringLiteral("Konfigurátor hry Skládání slov"));
    // A tab title is the answer without its commas and hyphens: "mo-tý-l, a, b" shows as "motýl a
    // b".
    QCOMPARE(tabsBeforeOk, (QStringList{"motýl a b", "ko čič ka", QStringLiteral("kos ") + pictureCard}));
    QVERIFY(!source.isEmpty());
    QVERIFY2(pictureCard.startsWith(QLatin1String("<img ")) && pictureCard.endsWith(QLatin1Char('>')),
             qPrintable(pictureCard));
    const QString path = titleFolder + QLatin1Char('/') + source;
    QCOMPARE(vqtest::xmlLintErrors(path), QString());

    vq::Game7Config config;
    QVERIFY(config.read(path));
    QCOMPARE(config.levels.size(), 3);
    // The file keeps the answer as it was typed, with the hyphens and commas that the tab title
    // leaves out.
    QCOMPARE(config.levels.at(0).answer, QStringLiteral("mo-tý-l, a, b"));
    QCOMPARE(config.levels.at(1).answer, QStringLiteral("ko, čič, ka"));
    QCOMPARE(config.levels.at(1).additional, QStringLiteral("pes"));
    QCOMPARE(config.levels.at(2).answer, QStringLiteral("kos, ") + pictureCard);
    QCOMPARE(config.levels.at(2).additional, QLatin1Char('#') + pictureCard);
    // The sound and the picture came into the title.
    const QDir exercise = QFileInfo(path).absoluteDir();
    QVERIFY2(config.levels.at(1).sound.endsWith(QLatin1String(".wav")), qPrintable(config.levels.at(1).sound));
    QVERIFY2(QFileInfo::exists(exercise.filePath(config.levels.at(1).sound)), qPrintable(config.levels.at(1).sound));
    // Cuts off the 5 characters of "<img " and the closing ">", 6 in all: "<img x.png>" has 11
    // characters, so mid(5, 5) gives "x.png". The path is relative to the folder of the
    // configuration file.
    const QString picturePath = pictureCard.mid(5, pictureCard.size() - 6);
    QVERIFY2(QFileInfo::exists(exercise.filePath(picturePath)), qPrintable(picturePath));

    // The game on the page plays level 1 with its three slots.
    vq::Game7Item *item = pageItem<vq::Game7Item>(source);
    QVERIFY(item);
    vq::Game7ItemW *game = item->runtimeWidget();
    QCOMPARE(game->levelCount(), 3);
    // The game may need the event loop to set itself up, so the state is waited for. Index 0 is
    // the level that was dragged to the front.
    VQ_WAIT_VERIFY(game->levelIndex() == 0 && game->answerSlots().size() == 3,
                   QStringLiteral("level %1, %2 slots").arg(game->levelIndex()).arg(game->answerSlots().size()));
}

void TestGame78DialogXvfb::game8InsertedAtOnce()
{
    QString title;
    // Stays 0 if the dialog has the wrong type or does not open with exactly one level, so the
    // comparison with 3 covers those cases too.
    int lists = 0;
    const QString source = insertGame(8, [&lists](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game8Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        if (dialog->form()->tabWidget->count() == 1)
            lists = dialog->levelList().at(0).lists.size();
        // OK takes decks with cards only.
        fillConfiguratorContent(dialog);
        dialog->form()->btnOk->click();
        return dialog->result();
    }, &title);
    QCOMPARE(lists, 3);
    QVERIFY(source.endsWith(QStringLiteral("/game8_config.xml")));
    const QString path = titleFolder + QLatin1Char('/') + source;
    QByteArray expected = vqtest::game8NewGameFile();
    const QByteArray emptyDeck("  <deck name=\"\">\n  </deck>\n");
    // replace() changes nothing when the text is not found, so the count first makes sure that all
    // three empty decks are there to be filled.
    QCOMPARE(expected.count(emptyDeck), 3);
    expected.replace(emptyDeck, "  <deck name=\"\">\n    <item src=\"\" name=\"Karta\" correct=\"true\" />\n  </deck>\n");
    // The whole file is compared byte for byte, so indentation and attribute order count as well.
    QCOMPARE(vqtest::readFileAt(path), expected);
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    QVERIFY(QFileInfo::exists(QFileInfo(path).absoluteDir().filePath(QStringLiteral("page_flip.mp3"))));
}

void TestGame78DialogXvfb::game8AsANewUser()
{
    // The names are deliberately out of alphabetical order: the deck must keep the order c, a, b
    // in which the pictures were chosen.
    const QStringList pictures{makePicture(QStringLiteral("c.png"), Qt::red),
                               makePicture(QStringLiteral("a.png"), Qt::green),
                               makePicture(QStringLiteral("b.png"), Qt::blue)};
    QVERIFY(!pictures.contains(QString()));
    bool headerShown = false;
    const QString source = insertGame(8, [&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game8Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        Ui::Game8Dialog *ui = dialog->form();
        vqtest::ModalAnswerer inner;
        const vq::Game8Dialog::Level level = dialog->levelList().at(0);
        // The "#" stands for a line break: the file keeps it, and the running game shows "Pes" and
        // "Kočka" on two lines.
        level.lists.at(0)->nameEdit->setText(QStringLiteral("Pes#Kočka"));
        level.lists.at(1)->nameEdit->setText(QStringLiteral("Kůň"));
        // Closing the last of the three decks leaves indexes 0 and 1 unchanged for the steps
        // below.
        level.lists.at(2)->closeButton->click();
        inner.pushValue(pictures);
        level.lists.at(0)->panel->findChild<QPushButton *>(QStringLiteral("game8ListAdd"))->click();
        QTreeWidget *tree = level.lists.at(0)->tree;
        // With another number of cards nothing is ticked, and the comparison of the written decks
        // fails later.
        if (tree->topLevelItemCount() == 3)
            tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
        // A deck without cards is refused: "Kůň" gets one.
        inner.pushValue(QStringList{pictures.at(2)});
        level.lists.at(1)->panel->findChild<QPushButton *>(QStringLiteral("game8ListAdd"))->click();
        // This choice is written as panel_position="vertical", and index 1 of the combo box below
        // as rows="2".
        ui->cbLayoutRight->click();
        ui->cbLayout->setCurrentIndex(1);
        inner.pushDialog([&headerShown](QWidget *headerWidget) {
            auto *header = qobject_cast<vq::GameHeaderDialog *>(headerWidget);
            if (!header)
                return int(QDialog::Accepted);
            headerShown = true;
            header->header->setPlainText(QStringLiteral("Kalendář"));
            // The header dialog is left by reject(), yet its text is expected in the written file:
            // closing it this way must not lose what was typed.
            header->reject();
            return header->result();
        });
        ui->btnHeader->click();
        ui->btnOk->click();
        return dialog->result();
    }, nullptr);
    QVERIFY(headerShown);
    QVERIFY(!source.isEmpty());
    const QString path = titleFolder + QLatin1Char('/') + source;
    const QString written = QString::fromUtf8(vqtest::readFileAt(path));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    // The spaces around the attribute make sure a whole attribute is matched, not the tail of a
    // longer name.
    QVERIFY2(written.contains(QStringLiteral(" panel_position=\"vertical\" ")), qPrintable(written));
    QVERIFY2(written.contains(QStringLiteral(" rows=\"2\" ")), qPrintable(written));
    QVERIFY2(written.contains(QStringLiteral("<header-widget ")) && written.contains(QStringLiteral(">Kalendář</header>")),
             qPrintable(written));
    // The text runs up to "</game>", so it also proves that the closed third deck was not written
    // and that no level follows. The picture b.png serves both decks under one name.
    QVERIFY2(written.contains(QStringLiteral("<level header=\"\">\n"
                                             "  <deck name=\"Pes#Kočka\">\n"
                                             "    <item src=\"c.png\" name=\"\" correct=\"false\" />\n"
                                             "    <item src=\"a.png\" name=\"\" correct=\"true\" />\n"
                                             "    <item src=\"b.png\" name=\"\" correct=\"false\" />\n"
                                             "  </deck>\n"
                                             "  <deck name=\"Kůň\">\n"
                                             "    <item src=\"b.png\" name=\"\" correct=\"false\" />\n"
                                             "  </deck>\n"
                                             "</level>\n\n</game>")),
             qPrintable(written));
    QVERIFY(QFileInfo::exists(QFileInfo(path).absoluteDir().filePath(QStringLiteral("a.png"))));

    // The game on the page reads the same decks.
    vq::Game8Item *item = pageItem<vq::Game8Item>(source);
    QVERIFY(item);
    QStringList decks;
    for (const vq::Game8Level &level : item->runtimeWidget()->levelList())
        for (const vq::Game8Deck &deck : level.decks) {
            // Each deck becomes one string, with "+" for a correct card and "-" for a wrong one:
            // c, a, b with only a ticked give "-+-".
            QString text = deck.name + QLatin1Char('=');
            for (const vq::Game8Page &page : deck.pages)
                text += page.correct ? QLatin1Char('+') : QLatin1Char('-');
            decks << text;
        }
    QCOMPARE(decks, (QStringList{QStringLiteral("Pes\nKočka=-+-"), QStringLiteral("Kůň=-")}));
    QCOMPARE(item->runtimeWidget()->panelPosition(), QStringLiteral("vertical"));
}

// Supplies main() with an application object for the widgets; the moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGame78DialogXvfb)

#include "tst_game78dialog_xvfb.moc"
