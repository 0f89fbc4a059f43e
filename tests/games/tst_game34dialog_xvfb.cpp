// The configurators of games 3 and 4 in the program's window on a real X
// display, as an author meets them from the insert menu: OK at once writes
// the file of a new game; a new user's settings land in the file, which the
// game on the page then plays.

#include "Game34NewFiles.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/common/GameHeaderWidget.h"
#include "games/game3/Game3Dialog.h"
#include "games/game3/Game3DialogAnswers.h"
#include "games/game3/Game3ItemW.h"
#include "games/game4/Game4Dialog.h"
#include "games/game4/Game4DialogSettings.h"
#include "games/game4/Game4ItemW.h"
#include "items/games/Game3Item.h"
#include "items/games/Game4Item.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "ui_Game3Dialog.h"
#include "ui_Game4Dialog.h"
#include "ui_Game4DialogSettings.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// Looks up the widget that the table shows in the cell. The result is null when the cell has no
// widget or it is not a QToolButton, and callers click it unchecked, so the row has to be added to
// the table first.
QToolButton *game34RowButton(QTableView *table, int row, int column)
{
    return qobject_cast<QToolButton *>(table->indexWidget(table->model()->index(row, column)));
}

// An answers dialog of game 3 filled with the texts; "+" at the end marks a
// correct one.
vqtest::ModalAnswerer::DialogFiller game34Answers(const QStringList &texts, int *rowsShown)
{
    // The texts are copied into the filler, but the row count goes out through a pointer. The int
    // behind it therefore has to live until the dialog has been answered; the caller's local
    // variables do.
    return [texts, rowsShown](QWidget *widget) {
        auto *editor = qobject_cast<vq::Game3DialogAnswers *>(widget);
        // Another kind of dialog is turned away before rowsShown is written, so the count stays 0
        // and the caller's later comparison fails instead of a null pointer being used.
        if (!editor)
            return int(QDialog::Rejected);
        *rowsShown = editor->answerEdits().size();
        // Stops at the shorter of the two lists: surplus texts are dropped and surplus rows stay
        // untouched. Two texts in a dialog of three rows leave the third row as it was.
        for (int i = 0; i < texts.size() && i < editor->answerEdits().size(); ++i) {
            QString text = texts.at(i);
            // The mark is cut off before the text is typed: "Ano+" gives the answer "Ano" with its
            // box checked, "Ne" stays whole with the box unchecked.
            const bool correct = text.endsWith(QLatin1Char('+'));
            if (correct)
                text.chop(1);
            editor->answerEdits().at(i)->setText(text);
            editor->correctBoxes().at(i)->setChecked(correct);
        }
        // Clicking the button runs the dialog's own OK handling, which accept() called from here
        // could pass by; result() then tells what that handling decided.
        editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return editor->result();
    };
}

} // namespace

// Qt Test runs initTestCase first and then the other slots in the order of declaration. They share
// the one window it opens, so each slot works on the title as the earlier ones left it. QObject
// has to stay the first base class, as moc requires.
class TestGame34DialogXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void game3InsertedAtOnce();
    void game3AsANewUser();
    void game4InsertedAtOnce();
    void game4AsANewUser();

};

void TestGame34DialogXvfb::initTestCase()
{
    // When this check fails, Qt Test skips the remaining test functions, so none of them runs
    // without a window.
    QVERIFY(openTitleWindow(QStringLiteral("hry34"), QStringLiteral("Hry")));
}

void TestGame34DialogXvfb::game3InsertedAtOnce()
{
    QString title;
    QString refusal;
    // The callback acts as the author inside the open configurator and only collects values. The
    // checks wait until insertGame is back, because QVERIFY and QCOMPARE leave with a plain
    // return, which does not fit a lambda returning int.
    const QString source = insertGame(3, [&refusal](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game3Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // Nothing to ask: OK says so and stays; one operation is enough.
        {
            // The answerer has to exist before the click, since the message opens while click() is
            // still running. The text is copied out because the answerer ends with this block,
            // before the second OK.
            vqtest::ModalAnswerer inner;
            dialog->form()->btnOk->click();
            refusal = inner.last().text;
        }
        // The same dialog object is used again after the refusal, which shows that the first OK
        // left it open. The number ranges are not touched, hence the zeros expected in the file
        // below.
        dialog->form()->cbMath->setChecked(true);
        dialog->form()->cbAdd->setChecked(true);
        dialog->form()->btnOk->click();
        return dialog->result();
    }, &title);
    QCOMPARE(title, QStringLiteral("Konfigurátor auta"));
    QCOMPARE(refusal, QStringLiteral("Hra nemá žádné příklady ani otázky. Zaškrtněte, prosím, \"Matematické "
                                     "příklady\" nebo \"Otázky\"."));
    QVERIFY(source.endsWith(QStringLiteral("/game3_config.xml")));
    const QString path = titleFolder + QLatin1Char('/') + source;
    // Compares the whole file, so a changed blank line or attribute order fails too. The helper is
    // given just the part that the two checked boxes add.
    QCOMPARE(QString::fromUtf8(vqtest::readFileAt(path)),
             vqtest::game3NewGameFile(QStringLiteral("<math operations=\"+\">\n"
                                                     "<add min=\"0\" max=\"0\" over_ten=\"false\" />\n"
                                                     "</math>\n\n")));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
}

void TestGame34DialogXvfb::game3AsANewUser()
{
    // Both counts start at 0, so an answers dialog that never opened is told apart from one with
    // three rows.
    int firstRows = 0;
    int secondRows = 0;
    QString title;
    const QString source = insertGame(3, [&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game3Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        Ui::Game3Dialog *ui = dialog->form();
        ui->sbLanes->setValue(3);
        ui->rbViewBehind->setChecked(true);
        ui->cbMath->setChecked(true);
        // Only subtraction and division are checked, which the file and the game both have to give
        // as "-/".
        ui->cbSubtract->setChecked(true);
        ui->cbDivide->setChecked(true);
        // The ranges do not overlap: the smallest difference is 10 - 9 = 1, so the settings agree
        // with negative="false" in the file.
        ui->sbSubtractFirstMin->setValue(10);
        ui->sbSubtractFirstMax->setValue(20);
        ui->sbSubtractSecondMin->setValue(1);
        ui->sbSubtractSecondMax->setValue(9);
        ui->sbDivideFirstMin->setValue(12);
        ui->sbDivideFirstMax->setValue(48);
        ui->sbDivideSecondMin->setValue(2);
        ui->sbDivideSecondMax->setValue(6);
        ui->cbQuestions->setChecked(true);
        // Both rows have to be added before their edits are reached, as at(0) and at(1) demand
        // existing entries.
        ui->btnAddQuestion->click();
        ui->btnAddQuestion->click();
        dialog->questionEdits().at(0)->setText(QStringLiteral("Pes & kočka < slon?"));
        dialog->questionEdits().at(1)->setText(QStringLiteral("Hlavní město"));
        {
            vqtest::ModalAnswerer inner;
            // Answers are queued before the clicks and in the order of the clicks: the first
            // filler serves row 0, the second row 1. Swapped, the answers would land under the
            // wrong question.
            inner.pushDialog(game34Answers({QStringLiteral("Ano+"), QStringLiteral("Ne"), QStringLiteral("Asi+")},
                                           &firstRows));
            inner.pushDialog(game34Answers({QStringLiteral("Brno"), QStringLiteral("Praha+")}, &secondRows));
            game34RowButton(ui->tvQuestions, 0, 3)->click();
            game34RowButton(ui->tvQuestions, 1, 3)->click();
        }
        ui->btnOk->click();
        return dialog->result();
    }, &title);
    QCOMPARE(firstRows, 3);
    QCOMPARE(secondRows, 3);
    QVERIFY(!source.isEmpty());
    const QString path = titleFolder + QLatin1Char('/') + source;
    const QString written = QString::fromUtf8(vqtest::readFileAt(path));
    QVERIFY2(written.contains(QStringLiteral("lanes=\"3\"")) && written.contains(QStringLiteral("view=\"behind\"")),
             qPrintable(written));
    // The fragment ends at "<divide "; the division ranges are checked further down through the
    // game's own config.
    QVERIFY2(written.contains(QStringLiteral("<math operations=\"-/\">\n<subtract first_min=\"10\" first_max=\"20\" "
                                             "second_min=\"1\" second_max=\"9\" negative=\"false\" />\n<divide ")),
             qPrintable(written));
    // The ampersand and the less-than sign have to be escaped here, while the game below must give
    // the question back as it was typed.
    QVERIFY2(written.contains(QStringLiteral("<question src=\"Pes &amp; kočka &lt; slon?\">\n"
                                             "<answer src=\"Ano\" correct=\"true\" />\n"
                                             "<answer src=\"Ne\" correct=\"false\" />\n"
                                             "<answer src=\"Asi\" correct=\"true\" />\n</question>")),
             qPrintable(written));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());

    // The game on the page reads the same values.
    vq::Game3Item *item = pageItem<vq::Game3Item>(source);
    QVERIFY(item);
    vq::Game3ItemW *game = item->runtimeWidget();
    QCOMPARE(game->laneCount(), 3);
    QCOMPARE(game->config().view, QStringLiteral("behind"));
    QCOMPARE(game->config().operations, QStringLiteral("-/"));
    // Folding four numbers into one string makes a failure show them all at once.
    QCOMPARE(QStringLiteral("%1..%2 %3..%4").arg(game->config().divFirstMin).arg(game->config().divFirstMax)
                 .arg(game->config().divSecondMin).arg(game->config().divSecondMax),
             QStringLiteral("12..48 2..6"));
    QCOMPARE(game->questionList().size(), 2);
    QCOMPARE(game->questionList().at(0).text, QStringLiteral("Pes & kočka < slon?"));
    QCOMPARE(game->questionList().at(0).answers.size(), 3);
    // The dialog offered three rows but two were filled, so the empty one must not become an
    // answer.
    QCOMPARE(game->questionList().at(1).answers.size(), 2);
    QVERIFY(game->questionList().at(1).answers.at(1).correct);
}

void TestGame34DialogXvfb::game4InsertedAtOnce()
{
    QString title;
    QString refusal;
    const QString source = insertGame(4, [&refusal](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game4Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // Nothing to read: OK says so and stays until a text is typed.
        {
            vqtest::ModalAnswerer inner;
            dialog->form()->btnOk->click();
            refusal = inner.last().text;
        }
        dialog->form()->text->setPlainText(QStringLiteral("Pes běží."));
        dialog->form()->btnOk->click();
        return dialog->result();
    }, &title);
    QCOMPARE(title, QStringLiteral("Konfigurátor čtení"));
    QCOMPARE(refusal, QStringLiteral("Hra nemá žádný text ke čtení. Napište, prosím, text do pole konfigurátoru."));
    QVERIFY(source.endsWith(QStringLiteral("/game4_config.xml")));
    const QString path = titleFolder + QLatin1Char('/') + source;
    QCOMPARE(QString::fromUtf8(vqtest::readFileAt(path)), vqtest::game4NewGameFile(QStringLiteral("Pes běží.")));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
}

void TestGame34DialogXvfb::game4AsANewUser()
{
    const QString picture = sandbox.filePath(QStringLiteral("obrazek.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(picture, "PNG"));
    const QString sound = sandbox.filePath(QStringLiteral("cteme.wav"));
    QProcess sox;
    // Makes the sound without an input file: a 440 Hz sine, 0.3 seconds long, at 8000 samples a
    // second. If sox cannot be started, waitForFinished returns false and the test fails there.
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), sound,
                                      QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"),
                                      QStringLiteral("440")});
    QVERIFY(sox.waitForFinished(30000));
    QVERIFY2(sox.exitCode() == 0 && QFileInfo::exists(sound), sox.readAllStandardError().constData());

    QString headerXml;
    QString title;
    const QString source = insertGame(4, [&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game4Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        Ui::Game4Dialog *ui = dialog->form();
        ui->text->setPlainText(QStringLiteral("první řádek\ndruhý řádek\ntřetí řádek"));
        QTextCursor cursor = ui->text->textCursor();
        // The length of the prefix is the cursor position: 11 characters, 1 line break and 6 more
        // give 18, just before the second "řádek". The break counts as one position in the
        // document too.
        cursor.setPosition(QStringLiteral("první řádek\ndruhý ").size());
        // textCursor() returns a copy, so moving it has no effect on the editor until it is set
        // back.
        ui->text->setTextCursor(cursor);
        vqtest::ModalAnswerer inner;
        // The queue follows the clicks below: the picture, the header dialog, the sound asked for
        // from inside that dialog, then the settings.
        inner.pushValue(picture);
        inner.pushDialog([](QWidget *headerWidget) {
            auto *header = qobject_cast<vq::GameHeaderDialog *>(headerWidget);
            if (!header)
                return int(QDialog::Rejected);
            header->header->setPlainText(QStringLiteral("Čteme"));
            // The sound is chosen while the header dialog is still open, so it has to come before
            // accept().
            header->findChild<QToolButton *>(QStringLiteral("sndHeaderAdd"))->click();
            header->accept();
            return header->result();
        });
        inner.pushValue(sound);
        inner.pushDialog([](QWidget *settingsWidget) {
            auto *settings = qobject_cast<Game4DialogSettings *>(settingsWidget);
            if (!settings)
                return int(QDialog::Rejected);
            settings->form()->sbAlpha->setValue(50);
            settings->form()->sbSpeed3->setValue(3.0);
            settings->form()->btnOk->click();
            return settings->result();
        });
        ui->btnImage->click();
        ui->btnHeader->click();
        ui->btnSettings->click();
        // Taken while the configurator is still open and after the header was filled in; the file
        // is later searched for exactly this text.
        headerXml = dialog->headerDialog()->toXml();
        ui->btnOk->click();
        return dialog->result();
    }, &title);
    QVERIFY(!source.isEmpty());
    const QString path = titleFolder + QLatin1Char('/') + source;
    const QString written = QString::fromUtf8(vqtest::readFileAt(path));
    // The file uses other units than the form: 3.0 becomes 3000 and 50 becomes 128.
    QVERIFY2(written.contains(QStringLiteral(" speed3=\"3000\" ")) && written.contains(QStringLiteral(" alpha=\"128\" ")),
             qPrintable(written));
    QVERIFY2(headerXml.contains(QStringLiteral(">Čteme</header>")) && headerXml.contains(QStringLiteral(".wav\"")),
             qPrintable(headerXml));
    QVERIFY2(written.contains(QStringLiteral(">\n\n") + headerXml + QStringLiteral("<source>")), qPrintable(written));
    // The picture command stands where the cursor was and names the file without its folder.
    QVERIFY2(written.contains(QStringLiteral("<source>první řádek\ndruhý \\image obrazek.png"
                                             "řádek\ntřetí řádek</source>")),
             qPrintable(written));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());

    // The trainer on the page shows the header and plays the three lines.
    vq::Game4Item *item = pageItem<vq::Game4Item>(source);
    QVERIFY(item);
    vq::Game4ItemW *w = item->runtimeWidget();
    QVERIFY(item->headerWidget());
    QCOMPARE(item->headerWidget()->headerLabel()->text(), QStringLiteral("Čteme"));
    QCOMPARE(w->textLines().size(), 3);
    QCOMPARE(w->speedDuration(3), 3000);
    VQ_WAIT_VERIFY(w->isVisible() && w->startButton(5)->isVisible(), QStringLiteral("no start screen"));
    // The click goes to the button as a mouse event, so the wait above first makes sure that the
    // button is visible.
    QTest::mouseClick(w->startButton(5), Qt::LeftButton);
    VQ_WAIT_VERIFY(!w->isStartScreen(), QStringLiteral("still on the start screen"));
    // Lines count from 0, so index 2 is the last of three: the game has to move on by itself, with
    // no further click.
    VQ_WAIT_VERIFY(w->currentLineIndex() == 2, QString::number(w->currentLineIndex()));
}

QTEST_MAIN(TestGame34DialogXvfb)

#include "tst_game34dialog_xvfb.moc"
