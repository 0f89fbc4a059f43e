// The configurators of game 3 (the car on a road) and game 4 (the reading
// trainer) as an author meets them: the files of a new game, the form filled
// as a new user would, how stored files read back, the answers editor, the
// coupled speeds and the settings dialog's units.

#include "XmlLint.h"
#include "Game34NewFiles.h"
#include "LockedFolder.h"
#include "ConfiguratorRefusal.h"
#include "ModalAnswerer.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game3/Game3Dialog.h"
#include "games/game3/Game3DialogAnswers.h"
#include "games/game3/Game3DialogModel.h"
#include "games/game4/Game4Dialog.h"
#include "games/game4/Game4DialogSettings.h"
#include "ui_Game3Dialog.h"
#include "ui_Game4Dialog.h"
#include "ui_Game4DialogSettings.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The QFile closes, and so flushes, when it goes out of scope, so a dialog that loads the path
// afterwards sees all the bytes. QVERIFY expands to a bare return, which is why the helper has to
// stay void.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Finds the button sitting in a cell of the questions table. The tests use column 0 to delete a
// row and column 3 to open its answers. A cell holding another kind of widget, or none, gives
// null, and the callers click the result without checking it.
QToolButton *rowButton(QTableView *table, int row, int column)
{
    return qobject_cast<QToolButton *>(table->indexWidget(table->model()->index(row, column)));
}

} // namespace

// Most tests build a dialog on a fresh folder, drive it through its form and compare the file or
// XML it makes with literal text. Modal windows would block a click, so a ModalAnswerer on the
// stack gets its replies queued before the click that needs them. The _data slots feed the test of
// the same name, one run per row.
class TestGame34Dialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so every run starts in an
    // empty folder without a config file left by the one before. Replacing the pointer deletes the
    // previous temporary folder from disk.
    void init()
    {
        box.reset(new QTemporaryDir);
        QVERIFY(box->isValid());
        folder = QDir(box->path());
    }

    // --- game 3

    void game3NewGameFile()
    {
        // The expected file comes from a shared helper, so the defaults of a new game are written
        // down in one place. Calling saveConfig directly goes past the checks OK makes, which
        // would refuse a game with no tasks and no questions.
        vq::Game3Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor auta"));
        // What the writer makes of a new game; OK itself wants questions.
        QVERIFY(dialog.saveConfig());
        const QString expected = vqtest::game3NewGameFile();
        QCOMPARE(QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath())), expected);
        QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());
    }

    // One long walk through the form: lanes, view, two operations and two typed questions, then
    // OK, then a second dialog on the same folder. The first dialog lives in an inner scope, so it
    // is gone before the file is opened again and nothing but the file can carry the values over.
    void game3AsANewUser()
    {
        QString written;
        {
            vq::Game3Dialog dialog(folder, nullptr);
            Ui::Game3Dialog *ui = dialog.form();
            ui->sbLanes->setValue(3);
            ui->rbViewBehind->setChecked(true);
            ui->cbMath->setChecked(true);
            // Ticking the tasks as a whole enables no operation's tab; each tab waits for its own
            // box. That is why addition, left unticked, is still disabled after subtraction and
            // division are on.
            QVERIFY(!ui->tabSubtract->isEnabled());
            ui->cbSubtract->setChecked(true);
            ui->cbDivide->setChecked(true);
            QVERIFY(ui->tabSubtract->isEnabled() && ui->tabDivide->isEnabled() && !ui->tabAdd->isEnabled());
            ui->sbSubtractFirstMin->setValue(10);
            ui->sbSubtractFirstMax->setValue(20);
            ui->sbSubtractSecondMin->setValue(1);
            ui->sbSubtractSecondMax->setValue(9);
            ui->cbSubtractNegative->setChecked(true);
            ui->sbDivideFirstMin->setValue(12);
            ui->sbDivideFirstMax->setValue(48);
            ui->sbDivideSecondMin->setValue(2);
            ui->sbDivideSecondMax->setValue(6);
            ui->cbQuestions->setChecked(true);
            ui->btnAddQuestion->click();
            ui->btnAddQuestion->click();
            QCOMPARE(dialog.questionEdits().size(), 2);
            dialog.questionEdits().at(0)->setText(QStringLiteral("Kočka & pes < slon?"));
            dialog.questionEdits().at(1)->setText(QStringLiteral("Hlavní město"));
            // IDs count from 0, so the second question has ID 1. The refusal message for a
            // question without text uses the same numbering.
            QCOMPARE(dialog.tableModel()->data(dialog.tableModel()->index(1, 1)).toInt(), 1);

            // Both replies are queued up front and used in order: the first belongs to the click
            // on row 0, the second to the click on row 1. Swapping the clicks would put the
            // answers under the wrong questions.
            vqtest::ModalAnswerer answers;
            int rowsShown = 0;
            answers.pushDialog([&](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game3DialogAnswers *>(widget);
                if (!editor)
                    return int(QDialog::Rejected);
                // The number of rows is only noted here and compared after the editor has closed.
                // It should equal the lanes chosen above: 3 lanes, 3 answer rows.
                rowsShown = editor->answerEdits().size();
                editor->answerEdits().at(0)->setText(QStringLiteral("Ano"));
                editor->correctBoxes().at(0)->setChecked(true);
                editor->answerEdits().at(1)->setText(QStringLiteral("\"Ne\""));
                editor->answerEdits().at(2)->setText(QStringLiteral("Možná"));
                editor->correctBoxes().at(2)->setChecked(true);
                editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                return editor->result();
            });
            answers.pushDialog([&](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game3DialogAnswers *>(widget);
                if (!editor)
                    return int(QDialog::Rejected);
                // Fills the middle row and leaves the first and third empty. The file is expected
                // to hold Praha as the only answer, which shows that empty rows are dropped on
                // writing wherever they stand.
                editor->answerEdits().at(1)->setText(QStringLiteral("Praha"));
                editor->correctBoxes().at(1)->setChecked(true);
                editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                return editor->result();
            });
            rowButton(ui->tvQuestions, 0, 3)->click();
            rowButton(ui->tvQuestions, 1, 3)->click();
            QCOMPARE(answers.shown().size(), 2);
            QCOMPARE(answers.last().title, QStringLiteral("Odpovědi"));
            QCOMPARE(rowsShown, 3);
            ui->btnOk->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            written = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
        }
        // Only the lanes and the view were touched, so the three speeds are still the 5, 5, 5 of a
        // new game.
        QVERIFY2(written.contains(QStringLiteral("lanes=\"3\" speed=\"5\" speed_min=\"5\" speed_max=\"5\" "
                                                 "view=\"behind\">")),
                 qPrintable(written));
        // The operations attribute and the child elements list just the ticked operations, so no
        // add or multiply element may stand between them. The unticked box for decimals is written
        // out as false, not left away.
        QVERIFY2(written.contains(QStringLiteral(
                     "<math operations=\"-/\">\n"
                     "<subtract first_min=\"10\" first_max=\"20\" second_min=\"1\" second_max=\"9\" negative=\"true\" />\n"
                     "<divide first_min=\"12\" first_max=\"48\" second_min=\"2\" second_max=\"6\" float=\"false\" />\n"
                     "</math>\n\n")),
                 qPrintable(written));
        // Checks escaping inside attributes: the ampersand, the less-than sign and the quotes
        // around Ne come out as entities, while accented letters stay as they are. The unticked
        // answer is kept with correct set to false.
        QVERIFY2(written.contains(QStringLiteral(
                     "<questions>\n"
                     "<question src=\"Kočka &amp; pes &lt; slon?\">\n"
                     "<answer src=\"Ano\" correct=\"true\" />\n"
                     "<answer src=\"&quot;Ne&quot;\" correct=\"false\" />\n"
                     "<answer src=\"Možná\" correct=\"true\" />\n"
                     "</question>\n"
                     "<question src=\"Hlavní město\">\n"
                     "<answer src=\"Praha\" correct=\"true\" />\n"
                     "</question>\n"
                     "</questions>\n\n</game>")),
                 qPrintable(written));
        QCOMPARE(vqtest::xmlLintErrors(folder.filePath(QStringLiteral("game3_config.xml"))), QString());

        // Opened again: the same form, the same file.
        vq::Game3Dialog again(folder, nullptr);
        // Nothing is queued here on purpose. The object only records, so a message shown while
        // loading would turn up in the count below.
        vqtest::ModalAnswerer quiet;
        again.loadConfig();
        QCOMPARE(quiet.shown().size(), 0);
        QCOMPARE(again.questionList().size(), 2);
        QCOMPARE(again.questionEdits().at(0)->text(), QStringLiteral("Kočka & pes < slon?"));
        // This dialog is never shown, so isVisible would be false for every child. isVisibleTo
        // asks whether the widget would appear once its dialog does, and so tests that loading has
        // opened the questions section.
        QVERIFY(again.form()->wgQuestions->isVisibleTo(&again));
        // The strictest check of the round trip: the reopened dialog must produce the saved text
        // character for character, so a value lost or reformatted on loading shows up even if no
        // other line looks at it.
        QCOMPARE(again.toXml(), written);
    }

    // Keeps the rule that the lowest speed is at most the driving speed and the driving speed at
    // most the highest. Each block uses its own dialog, so it starts from 5, 5, 5 and not from
    // what the block before left.
    void game3SpeedsAreCoupled()
    {
        {
            // The highest speed set below the driving speed lowers it.
            vq::Game3Dialog dialog(folder, nullptr);
            Ui::Game3Dialog *ui = dialog.form();
            // The highest speed goes up first to make room for a driving speed of 15. Lowering it
            // to 9 then pulls the driving speed from 15 to 9, while the lowest, at 5, is already
            // below and stays.
            ui->sbRoadSpeedMax->setValue(20);
            ui->sbRoadSpeed->setValue(15);
            ui->sbRoadSpeedMax->setValue(9);
            QCOMPARE(ui->sbRoadSpeed->value(), 9);
            QCOMPARE(ui->sbRoadSpeedMin->value(), 5);
        }
        {
            // The lowest above the highest raises it, and the driving speed.
            vq::Game3Dialog dialog(folder, nullptr);
            Ui::Game3Dialog *ui = dialog.form();
            // A single change moves all three: the lowest goes from 5 to 12, past the highest at
            // 5, so the highest and the driving speed have to follow to 12.
            ui->sbRoadSpeedMin->setValue(12);
            QCOMPARE(ui->sbRoadSpeedMax->value(), 12);
            QCOMPARE(ui->sbRoadSpeed->value(), 12);
        }
        // Read back one by one through the coupling: 10, 8, 12 come back as
        // 8, 8, 12.
        writeBytes(folder.filePath(QStringLiteral("game3_config.xml")),
                   "<game speed=\"10\" speed_min=\"8\" speed_max=\"12\"/>");
        // The stored 10 is lost because the driving speed is applied before the highest speed of
        // 12 has made room for it. The lowest speed lifts it to 8, and raising the highest
        // afterwards does not bring the 10 back.
        vq::Game3Dialog read(folder, nullptr);
        read.loadConfig();
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(read.form()->sbRoadSpeed->value())
                     .arg(read.form()->sbRoadSpeedMin->value())
                     .arg(read.form()->sbRoadSpeedMax->value()),
                 QStringLiteral("8 8 12"));
    }

    // The expected column is a summary string: lanes, fuel maximum, view, questions, answer
    // colour, and the picture name if the answers use a picture. Questions read as 0 or as a count
    // with the answers of each, so 1:1 means one question with one answer.
    void game3Reads_data()
    {
        QTest::addColumn<QString>("gameAttributes");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        const QString car = QStringLiteral("<car fuel_max=\"70\" fuel_bonus=\"5\" fuel_penalty=\"2\" speed=\"5\"/>");
        // Lanes outside the range are pulled to its nearest end and not reported: 12 becomes 9,
        // and in the next row 1 becomes 2. A missing attribute also ends at 2.
        QTest::newRow("12 lanes") << "lanes=\"12\" view=\"behind\"" << car << "9 70 behind 0 #ffff00" << "";
        QTest::newRow("1 lane") << "lanes=\"1\"" << car << "2 70 top 0 #ffff00" << "";
        QTest::newRow("no lanes") << "" << car << "2 70 top 0 #ffff00" << "";
        // Text that is no number reads as 0 and is not replaced by a default, so a fuel maximum of
        // abc shows as 0 without a message.
        QTest::newRow("fuel abc") << "lanes=\"4\""
                                  << "<car fuel_max=\"abc\" fuel_bonus=\"5\" fuel_penalty=\"2\" speed=\"5\"/>"
                                  << "4 0 top 0 #ffff00" << "";
        // An unknown view leaves the dialog on the view from above, the same as when the attribute
        // is missing.
        QTest::newRow("view side") << "view=\"side\"" << car << "2 70 top 0 #ffff00" << "";
        // An answer standing outside a question is skipped together with its child element, and
        // reading carries on behind it. The question that follows is still found with its one
        // answer.
        QTest::newRow("answer directly in questions")
            << "" << car + "<questions><answer src=\"x\" correct=\"true\"><b/></answer>"
                           "<question src=\"Q\"><answer src=\"A\" correct=\"true\"/></question></questions>"
            << "2 70 top 1:1 #ffff00" << "";
        // The unknown element inside car is passed over, then the file stops. The values read up
        // to that point, 5 lanes and 70 fuel, stay in the form even though an error is shown.
        QTest::newRow("file ends inside car") << "lanes=\"5\""
                                              << "<car fuel_max=\"70\"><x/>"
                                              << "5 70 top 0 #ffff00" << "Nenalezen ukončovací tag /car.";
        // A picture item does not use its color attribute: the red is ignored and the dialog stays
        // on its yellow, while the picture name is taken over.
        QTest::newRow("picture answer keeps yellow")
            << "" << car + "<item type=\"image\" src=\"znak.png\" color=\"#ff0000\"/>" << "2 70 top 0 #ffff00 znak.png"
            << "";
    }

    // Wraps the row's attributes and content in a game element, loads the file and folds the form
    // into one string, so a failing row shows all of its values at once.
    void game3Reads()
    {
        QFETCH(QString, gameAttributes);
        QFETCH(QString, content);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        // A row that expects a message gets no closing game tag, so that its file really breaks
        // off inside the element the message names.
        writeBytes(folder.filePath(QStringLiteral("game3_config.xml")),
                   (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game ") + gameAttributes
                    + QStringLiteral(">\n") + content + (message.isEmpty() ? QStringLiteral("\n</game>") : QString()))
                       .toUtf8());
        vq::Game3Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        // The count is compared for good rows too: a file that is merely odd must load without a
        // window, and a broken one must give exactly one message.
        QCOMPARE(answers.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answers.last().text, message);
        }
        Ui::Game3Dialog *ui = dialog.form();
        QStringList questions;
        for (const vq::Game3Question &q : dialog.questionList())
            questions << QString::number(q.answers.size());
        QString seen = QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(ui->sbLanes->value())
                           .arg(ui->sbFuelMax->value())
                           .arg(ui->rbViewTop->isChecked() ? QStringLiteral("top") : QStringLiteral("behind"))
                           .arg(questions.isEmpty() ? QStringLiteral("0")
                                                    : QString::number(questions.size()) + QLatin1Char(':')
                                                          + questions.join(QLatin1Char(',')))
                           .arg(dialog.answerColour().name());
        // Index 0 of the answer type is the picture. Its name is added only then, which is why the
        // rows with a coloured answer end at the colour.
        if (ui->cbAnswerType->currentIndex() == 0)
            seen += QLatin1Char(' ') + ui->answerImage->text();
        QCOMPARE(seen, expected);
    }

    // Loading keeps more answers than there are lanes; only confirming the editor cuts them down.
    // With 3 lanes and answers a to e, closing the editor leaves five, while OK leaves the first
    // three.
    void game3AnswersKeepTheLanes()
    {
        writeBytes(folder.filePath(QStringLiteral("game3_config.xml")),
                   "<game lanes=\"3\"><questions><question src=\"Pět\">"
                   "<answer src=\"a\" correct=\"true\"/><answer src=\"b\" correct=\"false\"/>"
                   "<answer src=\"c\" correct=\"false\"/><answer src=\"d\" correct=\"true\"/>"
                   "<answer src=\"e\" correct=\"false\"/></question></questions></game>");
        vq::Game3Dialog dialog(folder, nullptr);
        dialog.loadConfig();
        QCOMPARE(dialog.questionList().at(0).answers.size(), 5);
        QTableView *table = dialog.form()->tvQuestions;
        {
            // Closing the window keeps all five.
            vqtest::ModalAnswerer answers;
            // Changes the first answer and then rejects the editor. The checks below want five
            // answers with the first still reading a, so the editor must not write into the
            // question before it is confirmed.
            answers.pushDialog([](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game3DialogAnswers *>(widget);
                if (!editor || editor->answerEdits().size() != 3)
                    return int(QDialog::Accepted);
                editor->answerEdits().at(0)->setText(QStringLiteral("jiné"));
                editor->reject();
                return editor->result();
            });
            rowButton(table, 0, 3)->click();
            QCOMPARE(answers.shown().size(), 1);
        }
        QCOMPARE(dialog.questionList().at(0).answers.size(), 5);
        QCOMPARE(dialog.questionList().at(0).answers.at(0).text, QStringLiteral("a"));
        {
            vqtest::ModalAnswerer answers;
            QStringList shown;
            answers.pushDialog([&shown](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game3DialogAnswers *>(widget);
                if (!editor)
                    return int(QDialog::Rejected);
                // Collects the rows as the second opening shows them, with a plus for a ticked
                // one. Seeing a+ and not the typed word proves that the rejected edit did not
                // linger for the next opening.
                for (int i = 0; i < editor->answerEdits().size(); ++i)
                    shown << editor->answerEdits().at(i)->text()
                                 + (editor->correctBoxes().at(i)->isChecked() ? QStringLiteral("+") : QString());
                // Confirmed without any change, and still the fourth and fifth answers go. The
                // fourth was marked correct in the file, so its mark disappears with it.
                editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                return editor->result();
            });
            rowButton(table, 0, 3)->click();
            QCOMPARE(shown, (QStringList{"a+", "b", "c"}));
        }
        QCOMPARE(dialog.questionList().at(0).answers.size(), 3);
        QCOMPARE(dialog.questionList().at(0).text, QStringLiteral("Pět"));
    }

    // Deleting a question shortens the list but not the table model: the texts behind it move up a
    // row and the spare last row is hidden. Adding a question shows that row again, so anyone
    // counting questions has to ask the list, not the model.
    void game3DeletedRowIsHiddenAndReused()
    {
        vq::Game3Dialog dialog(folder, nullptr);
        Ui::Game3Dialog *ui = dialog.form();
        ui->cbQuestions->setChecked(true);
        for (const char *text : {"A", "B", "C"}) {
            ui->btnAddQuestion->click();
            dialog.questionEdits().last()->setText(QString::fromLatin1(text));
        }
        {
            vqtest::ModalAnswerer answers;
            // Declined first, to show that the row button alone deletes nothing and that the list
            // keeps its three questions.
            answers.push(QMessageBox::No);
            rowButton(ui->tvQuestions, 1, 0)->click();
            QCOMPARE(answers.last().text, QStringLiteral("Opravdu smazat?"));
            QCOMPARE(answers.last().title, QStringLiteral("Smazání"));
        }
        QCOMPARE(dialog.questionList().size(), 3);
        {
            vqtest::ModalAnswerer answers;
            answers.push(QMessageBox::Yes);
            rowButton(ui->tvQuestions, 1, 0)->click();
        }
        // With B gone from A, B, C, the list holds A and C, and C has moved to row 1 both in the
        // data and in its line edit. The model still has three rows, and row 2 is the hidden one.
        QCOMPARE(dialog.questionList().size(), 2);
        QCOMPARE(dialog.questionList().at(1).text, QStringLiteral("C"));
        QCOMPARE(dialog.questionEdits().at(1)->text(), QStringLiteral("C"));
        QVERIFY(ui->tvQuestions->isRowHidden(2));
        QCOMPARE(dialog.tableModel()->rowCount(), 3);
        QCOMPARE(dialog.tableModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ID"));
        ui->btnAddQuestion->click();
        QVERIFY(!ui->tvQuestions->isRowHidden(2));
        // The reused row last showed C, so its line edit has to be emptied when it comes back.
        // Otherwise a new question would start with an old text.
        QCOMPARE(dialog.questionEdits().at(2)->text(), QString());
        QCOMPARE(dialog.tableModel()->rowCount(), 3);
    }

    // Colour and picture are kept side by side in the dialog, and the chosen type decides which of
    // them is shown and which is written. Switching to the picture and back therefore loses
    // neither.
    void game3AnswerTypeKeepsColourAndPicture()
    {
        vq::Game3Dialog dialog(folder, nullptr);
        Ui::Game3Dialog *ui = dialog.form();
        QVERIFY(ui->btnAnswerColor->isVisibleTo(&dialog));
        QVERIFY(!ui->answerImage->isVisibleTo(&dialog));
        ui->cbAnswerType->setCurrentIndex(0);
        QVERIFY(!ui->btnAnswerColor->isVisibleTo(&dialog));
        QVERIFY(ui->answerImage->isVisibleTo(&dialog) && ui->btnAnswerImageAdd->isVisibleTo(&dialog));
        ui->answerImage->setText(QStringLiteral("znak.png"));
        // The picture item is written without a color attribute. The name was set straight into
        // the form, with no file of that name in the folder, so toXml writes the name as it
        // stands.
        QVERIFY(dialog.toXml().contains(QStringLiteral("<item type=\"image\" src=\"znak.png\"/>")));
        ui->cbAnswerType->setCurrentIndex(1);
        QCOMPARE(dialog.answerColour().name(), QStringLiteral("#ffff00"));
        QCOMPARE(ui->answerImage->text(), QStringLiteral("znak.png"));
        QVERIFY(dialog.toXml().contains(QStringLiteral("<item type=\"circle\" color=\"#ffff00\"/>")));
    }

    // Unchecked "Otázky" keeps the questions in the dialog and writes none;
    // a question whose answers are all empty is written without children.
    void game3QuestionsFollowTheBox()
    {
        vq::Game3Dialog dialog(folder, nullptr);
        Ui::Game3Dialog *ui = dialog.form();
        ui->cbQuestions->setChecked(true);
        ui->btnAddQuestion->click();
        {
            vqtest::ModalAnswerer answers;
            answers.pushDialog([](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game3DialogAnswers *>(widget);
                if (!editor)
                    return int(QDialog::Rejected);
                // The editor is confirmed with its rows untouched. The question then holds two
                // empty answers, one for each lane of a new game, and the writer leaves both out.
                editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                return editor->result();
            });
            rowButton(ui->tvQuestions, 0, 3)->click();
        }
        QCOMPARE(dialog.questionList().at(0).answers.size(), 2);
        // Uses toXml and not OK, because OK would refuse a question that has neither a text nor a
        // right answer.
        QVERIFY(dialog.toXml().contains(QStringLiteral("<questions>\n<question src=\"\">\n</question>\n</questions>")));
        // The box governs only what is written. The question stays in the list, so ticking the box
        // again does not force the author to type it anew.
        ui->cbQuestions->setChecked(false);
        QVERIFY(!dialog.toXml().contains(QStringLiteral("<questions>")));
        QCOMPARE(dialog.questionList().size(), 1);
    }

    // Pictures come in through the title's picture import: a copy in the
    // exercise folder under the name the file then holds.
    void game3PicturesAreImported()
    {
        // The picture lies in the parent folder and the dialog works in a subfolder, so finding
        // the file in the exercise folder later proves that it was copied and not merely named.
        const QString picture = folder.filePath(QStringLiteral("silnice.png"));
        {
            QImage image(50, 40, QImage::Format_RGB32);
            image.fill(Qt::gray);
            QVERIFY(image.save(picture, "PNG"));
        }
        QDir exercise(folder);
        QVERIFY(exercise.mkpath(QStringLiteral("cviceni")) && exercise.cd(QStringLiteral("cviceni")));
        vq::Game3Dialog dialog(exercise, nullptr);
        Ui::Game3Dialog *ui = dialog.form();
        vqtest::ModalAnswerer answers;
        answers.pushValue(picture);
        ui->btnBgAdd->click();
        QCOMPARE(answers.last().title, QStringLiteral("Zvol obrázek pozadí"));
        QCOMPARE(ui->leBg->text(), QStringLiteral("silnice.png"));
        QVERIFY(QFileInfo::exists(exercise.filePath(QStringLiteral("silnice.png"))));
        ui->cbAnswerType->setCurrentIndex(0);
        // Imports the same picture a second time, now for the answers. A copy of that name is
        // already in the exercise folder, and the field still gets the plain name without a
        // suffix.
        answers.pushValue(picture);
        ui->btnAnswerImageAdd->click();
        QCOMPARE(answers.last().title, QStringLiteral("Zvol obrázek odpovědí"));
        QCOMPARE(ui->answerImage->text(), QStringLiteral("silnice.png"));
        // Cancelled, nothing changes; the reset button clears.
        answers.pushValue(QString());
        ui->btnMenuBgAdd->click();
        QCOMPARE(ui->menuBg->text(), QString());
        ui->btnBgReset->click();
        QCOMPARE(ui->leBg->text(), QString());
    }

    // The car asks what it was given: nothing to ask, or a typed question
    // without a right answer among its lanes, is named at OK, and the
    // dialog stays open with what the author made.
    void game3UnplayableQuestionsAreRefused_data()
    {
        // Null and empty differ in this column: a null string leaves the tasks box alone, while an
        // empty one ticks it and then chooses no operation. Writing one for the other in a row
        // would test a different refusal.
        QTest::addColumn<QString>("operations"); // checked under "Operace:"; null leaves the tasks off
        QTest::addColumn<bool>("typed"); // "Otázky" checked
        QTest::addColumn<QStringList>("questions"); // "text=answer;answer+", + ticks it right
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("written"); // a piece of the accepted file
        const QString noRight = QStringLiteral(" nemá žádnou správnou odpověď. Zadejte, prosím, odpovědi "
                                               "tlačítkem \"Odpovědi\" a správnou zaškrtněte.");
        QTest::newRow("nothing chosen")
            << QString() << false << QStringList()
            << QStringLiteral("Hra nemá žádné příklady ani otázky. Zaškrtněte, prosím, \"Matematické příklady\" "
                              "nebo \"Otázky\".")
            << QString();
        QTest::newRow("tasks without an operation")
            << QString("") << false << QStringList()
            << QStringLiteral("Není zvolena žádná operace. Zaškrtněte, prosím, u \"Operace:\" alespoň jednu z nich.")
            << QString();
        // Addition is chosen here, so the game would have something to ask. The ticked questions
        // box still has to be backed by at least one question.
        QTest::newRow("questions box without a question")
            << QString("+") << true << QStringList{}
            << QStringLiteral("Hra nemá žádnou otázku. Přidejte, prosím, otázku tlačítkem \"Přidat\".") << QString();
        // The text is a single blank, which counts as no text. As there is nothing to quote, the
        // message names the question by its ID, 0 for the first.
        QTest::newRow("question without its text")
            << QString() << true << QStringList{" =Praha+"}
            << QStringLiteral("Otázka s ID 0 nemá text. Napište, prosím, otázku do jejího řádku.") << QString();
        QTest::newRow("no answer ticked")
            << QString() << true << QStringList{"Hlavní město=Brno;Praha"} << QStringLiteral("Otázka \"Hlavní město\"") + noRight
            << QString();
        // The first answer is only a plus, so its row is ticked but empty, and Praha is filled in
        // but not ticked. A tick on an empty row does not count as a right answer.
        QTest::newRow("ticked answer left empty")
            << QString() << true << QStringList{"Hlavní město=+;Praha"} << QStringLiteral("Otázka \"Hlavní město\"") + noRight
            << QString();
        // The first question is in order, with 4 ticked and 5 not, so the check must go on and
        // name the second one. Its entry splits into two empty answers, neither of them ticked.
        QTest::newRow("second question unanswered")
            << QString("x") << true << QStringList{"Kolik je 2 + 2?=4+;5", "Řeka=;"} << QStringLiteral("Otázka \"Řeka\"") + noRight
            << QString();
        QTest::newRow("addition only") << QString("+") << false << QStringList() << QString()
                                       << QStringLiteral("<math operations=\"+\">\n<add ");
        QTest::newRow("a question with its right answer")
            << QString() << true << QStringList{"Hlavní město=Brno;Praha+"} << QString()
            << QStringLiteral("<question src=\"Hlavní město\">\n<answer src=\"Brno\" correct=\"false\" />\n"
                              "<answer src=\"Praha\" correct=\"true\" />\n</question>");
    }

    // Builds the game of the row through the same buttons an author would use and then presses OK.
    // An empty refusal means the file must be accepted and contain the given piece.
    void game3UnplayableQuestionsAreRefused()
    {
        QFETCH(QString, operations);
        QFETCH(bool, typed);
        QFETCH(QStringList, questions);
        QFETCH(QString, refusal);
        QFETCH(QString, written);
        vq::Game3Dialog dialog(folder, nullptr);
        // Shown for real, because a refusal has to leave the dialog open, and that can only be
        // told for a dialog that was visible before OK.
        dialog.show();
        Ui::Game3Dialog *ui = dialog.form();
        vqtest::ModalAnswerer answers;
        if (!operations.isNull()) {
            ui->cbMath->setChecked(true);
            ui->cbAdd->setChecked(operations.contains('+'));
            ui->cbMultiply->setChecked(operations.contains('x'));
        }
        ui->cbQuestions->setChecked(typed);
        for (int q = 0; q < questions.size(); ++q) {
            // Everything before the first equals sign is the question, and the rest is split at
            // semicolons. A plus inside the question, as in 2 + 2, therefore does no harm.
            const QString text = questions.at(q).section('=', 0, 0);
            const QStringList typedAnswers = questions.at(q).section('=', 1).split(';');
            ui->btnAddQuestion->click();
            dialog.questionEdits().at(q)->setText(text);
            // The list is captured by value, so the handler owns its copy. It is queued before the
            // click on the row button, which opens the editor for the same question.
            answers.pushDialog([typedAnswers](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game3DialogAnswers *>(widget);
                if (!editor)
                    return int(QDialog::Rejected);
                // Bounded by both lists: the editor has one row per lane, 2 in a new game, so a
                // third answer in a row of data would not be typed in.
                for (int a = 0; a < typedAnswers.size() && a < editor->answerEdits().size(); ++a) {
                    QString answer = typedAnswers.at(a);
                    // The mark has to be read before it is removed. For Praha+ the box is ticked
                    // first and the text then entered as Praha; the removal takes out every plus,
                    // so an answer cannot contain one itself.
                    editor->correctBoxes().at(a)->setChecked(answer.endsWith('+'));
                    answer.remove('+');
                    editor->answerEdits().at(a)->setText(answer);
                }
                editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                return editor->result();
            });
            rowButton(ui->tvQuestions, q, 3)->click();
        }
        // Forgets the answer editors opened above, so that the record after OK holds nothing but
        // what OK itself brought up.
        answers.clear();
        ui->btnOk->click();
        if (refusal.isEmpty()) {
            QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            const QString file = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
            QVERIFY2(file.contains(written), qPrintable(file));
            return;
        }
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, dialog.configFilePath()), refusal);
        // A refusal must not cost the author any work: the list still has all the questions
        // entered, including the one complained about.
        QCOMPARE(dialog.questionList().size(), questions.size());
    }

    // --- game 4

    // The reading trainer covers the text word by word: without a word
    // there is nothing to read, so OK says so and stays open.
    void game4EmptyTextIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        const QString refusal =
            QStringLiteral("Hra nemá žádný text ke čtení. Napište, prosím, text do pole konfigurátoru.");
        // Tabs, blanks and line breaks do not make a word, so the next row expects the same
        // refusal as a field left empty.
        QTest::newRow("nothing typed") << QString() << refusal;
        QTest::newRow("blanks and line breaks") << QStringLiteral("  \n\t\n ") << refusal;
        QTest::newRow("a sentence") << QStringLiteral("Pes běží k lesu.") << QString();
    }

    // An accepted text is compared with the complete file of a new game holding that text, so OK
    // must not change any other setting on the way. After a refusal the field must still hold
    // exactly what was typed, blanks included.
    void game4EmptyTextIsRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        vq::Game4Dialog dialog(folder, nullptr);
        dialog.show();
        dialog.form()->text->setPlainText(text);
        vqtest::ModalAnswerer answers;
        dialog.form()->btnOk->click();
        if (refusal.isEmpty()) {
            QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath())), vqtest::game4NewGameFile(text));
            return;
        }
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, dialog.configFilePath()), refusal);
        QCOMPARE(dialog.form()->text->toPlainText(), text);
    }

    // Saves directly, since OK would refuse the empty text. The file must be well formed even so.
    void game4NewGameFile()
    {
        vq::Game4Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor čtení"));
        // What the writer makes of a new game; OK itself wants a text.
        QVERIFY(dialog.saveConfig());
        QCOMPARE(QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath())), vqtest::game4NewGameFile());
        QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());
    }

    void game4AsANewUser()
    {
        const QString picture = QDir(box->path()).filePath(QStringLiteral("obrazek.png"));
        {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QVERIFY(image.save(picture, "PNG"));
        }
        QDir exercise(folder);
        QVERIFY(exercise.mkpath(QStringLiteral("cviceni")));
        QVERIFY(exercise.cd(QStringLiteral("cviceni")));
        vq::Game4Dialog dialog(exercise, nullptr);
        Ui::Game4Dialog *ui = dialog.form();
        ui->text->setPlainText(QStringLiteral("první řádek\ndruhý řádek\ntřetí & <řádek>"));
        QTextCursor cursor = ui->text->textCursor();
        // The cursor position counts characters from the start, with the line break as one, so the
        // length of the leading text is exactly the place before the last word of the second line.
        cursor.setPosition(QStringLiteral("první řádek\ndruhý ").size());
        ui->text->setTextCursor(cursor);
        {
            vqtest::ModalAnswerer answers;
            // The order matters: the picture path answers the file dialog of the first click, and
            // the rejection answers the header dialog of the second.
            answers.pushValue(picture);
            answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
            ui->btnImage->click();
            // "Záhlaví": the header dialog, cancelled, still checks the box.
            ui->btnHeader->click();
            QCOMPARE(answers.shown().size(), 2);
        }
        QVERIFY(ui->cbShowHeader->isChecked());
        dialog.headerDialog()->header->setPlainText(QStringLiteral("Čteme"));
        {
            vqtest::ModalAnswerer answers;
            answers.pushDialog([](QWidget *widget) {
                auto *settings = qobject_cast<Game4DialogSettings *>(widget);
                if (!settings)
                    return int(QDialog::Rejected);
                // The field holds a percentage of transparency, while the file holds opacity from
                // 0 to 255. 50 percent leaves 127.5, which is written as 128. Speeds are typed in
                // seconds and written in milliseconds, so 3.0 becomes 3000.
                settings->form()->sbAlpha->setValue(50);
                settings->form()->sbSpeed3->setValue(3.0);
                settings->form()->btnOk->click();
                return settings->result();
            });
            ui->btnSettings->click();
            QCOMPARE(answers.shown().size(), 1);
        }
        ui->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString written = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
        QVERIFY2(written.contains(QStringLiteral("speed3=\"3000\" speed4=\"1500\" speed5=\"500\" alpha=\"128\" ")),
                 qPrintable(written));
        // The header block must come straight before the source element, after one empty line
        // behind the game tag. It is compared with what the header dialog itself produces, so its
        // format is not repeated here.
        QVERIFY2(written.contains(QStringLiteral(">\n\n") + dialog.headerDialog()->toXml() + QStringLiteral("<source>")),
                 qPrintable(written));
        // The picture mark stands in the text where the cursor was, with the imported name behind
        // it and not the path it came from. Line breaks are kept as they are, and the special
        // characters of the third line are escaped.
        QVERIFY2(written.contains(QStringLiteral("<source>první řádek\ndruhý \\image obrazek.png"
                                                 "řádek\ntřetí &amp; &lt;řádek&gt;</source>")),
                 qPrintable(written));
        QVERIFY(QFileInfo::exists(exercise.filePath(QStringLiteral("obrazek.png"))));
        QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());

        vq::Game4Dialog again(exercise, nullptr);
        again.loadConfig();
        QVERIFY(again.form()->cbShowHeader->isChecked());
        // The header text was typed into the header dialog and never confirmed there, yet it is
        // saved and comes back, so the box alone decides whether it is written.
        QCOMPARE(again.headerDialog()->header->toPlainText(), QStringLiteral("Čteme"));
        QCOMPARE(again.toXml(), written);
    }

    // Only what the picture import gives reaches the text: a picture it
    // refuses (larger than any the program takes) leaves the bare mark.
    void game4RefusedPictureLeavesTheBareMark()
    {
        const QString huge = folder.filePath(QStringLiteral("obrovsky.png"));
        {
            // One bit per pixel keeps this huge picture cheap: a line takes 816 bytes, so 4900
            // lines need about 4 MB where 32 bits per pixel would need about 127 MB. The size in
            // pixels, which is what has to be refused, stays the same.
            QImage image(6500, 4900, QImage::Format_Mono);
            image.fill(0);
            QVERIFY(image.save(huge, "PNG"));
        }
        QDir exercise(folder);
        QVERIFY(exercise.mkpath(QStringLiteral("cviceni")) && exercise.cd(QStringLiteral("cviceni")));
        vq::Game4Dialog dialog(exercise, nullptr);
        dialog.form()->text->setPlainText(QStringLiteral("ab"));
        QTextCursor cursor = dialog.form()->text->textCursor();
        cursor.setPosition(1);
        dialog.form()->text->setTextCursor(cursor);
        vqtest::ModalAnswerer answers;
        answers.pushValue(huge);
        dialog.form()->btnImage->click();
        QVERIFY(answers.sawText(QStringLiteral("Obrázek je moc velký!")));
        // The mark goes in at position 1, between a and b, with its blank but without a name. The
        // folder has to stay empty too, so a refused picture leaves no copy behind.
        QCOMPARE(dialog.form()->text->toPlainText(), QStringLiteral("a\\image b"));
        QVERIFY(exercise.entryList(QDir::Files).isEmpty());
        // A cancelled file dialog inserts nothing.
        answers.pushValue(QString());
        dialog.form()->btnImage->click();
        QCOMPARE(dialog.form()->text->toPlainText(), QStringLiteral("a\\image b"));
    }

    // The header text is set before the box is ticked and is not written until then. Unticking
    // takes the block out of the XML again, without the header dialog being opened at any point.
    void game4HeaderBlockFollowsTheBox()
    {
        vq::Game4Dialog dialog(folder, nullptr);
        Ui::Game4Dialog *ui = dialog.form();
        dialog.headerDialog()->header->setPlainText(QStringLiteral("Čteme"));
        QVERIFY(!dialog.toXml().contains(QStringLiteral("<header-widget")));
        ui->cbShowHeader->setChecked(true);
        QVERIFY(dialog.toXml().contains(QStringLiteral("\n\n") + dialog.headerDialog()->toXml() + "<source>"));
        ui->cbShowHeader->setChecked(false);
        QVERIFY(!dialog.toXml().contains(QStringLiteral("<header-widget")));
    }

    // The expected column joins font, third speed in milliseconds, opacity, shuffle as 0 or 1, and
    // the text. The defaults seen in it are 2600 for the speed, 255 for the opacity and no
    // shuffling.
    void game4Reads_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        const QString base = QStringLiteral("<game font=\"Arial\" ");
        // Zero, a negative number and a word all fall back to the default 2600 here. For speeds, 0
        // in a file counts as no value.
        QTest::newRow("speed3 0") << base + "speed3=\"0\"><source>a</source></game>"
                                  << "Arial|2600|255|0|a" << "";
        QTest::newRow("speed3 -1") << base + "speed3=\"-1\"><source>a</source></game>"
                                   << "Arial|2600|255|0|a" << "";
        QTest::newRow("speed3 x") << base + "speed3=\"x\"><source>a</source></game>"
                                  << "Arial|2600|255|0|a" << "";
        // Each speed is read on its own: 7000 for the first does not move the third from its
        // default.
        QTest::newRow("speed3 absent, 7000") << base + "speed1=\"7000\"><source>a</source></game>"
                                             << "Arial|2600|255|0|a" << "";
        QTest::newRow("alpha absent") << base + "><source/></game>" << "Arial|2600|255|0|" << "";
        // Opacity follows other rules than the speeds. Missing means 255, but present and empty
        // means 0, and the next row shows that 300 is taken as it is and not cut to 255.
        QTest::newRow("alpha empty") << base + "alpha=\"\"><source/></game>" << "Arial|2600|0|0|" << "";
        QTest::newRow("alpha 300") << base + "alpha=\"300\"><source/></game>" << "Arial|2600|300|0|" << "";
        // Only the exact lower-case word true turns shuffling on; True and 1 both read as off.
        QTest::newRow("shuffle True") << base + "shuffle=\"True\"/>" << "Arial|2600|255|0|" << "";
        QTest::newRow("shuffle 1") << base + "shuffle=\"1\"/>" << "Arial|2600|255|0|" << "";
        QTest::newRow("shuffle true") << base + "shuffle=\"true\"/>" << "Arial|2600|255|1|" << "";
        QTest::newRow("no font") << "<game><source>a</source></game>" << "|2600|255|0|a" << "";
        QTest::newRow("escaped text") << base + "><source>&amp; &lt; &quot;\nb</source></game>"
                                      << "Arial|2600|255|0|& < \"\nb" << "";
        // An unknown element is skipped with everything in it, so the source nested there must not
        // be taken for the text. The one after it counts.
        QTest::newRow("unknown element with children")
            << base + "><extra><source>ne</source><x/></extra><source>ano</source></game>" << "Arial|2600|255|0|ano"
            << "";
        // The opacity of 7 was read from the game tag before the file broke off and stays in the
        // dialog, although a message names the element that was never closed.
        QTest::newRow("file ends inside it") << base + "alpha=\"7\"><extra><x/>" << "Arial|2600|7|0|"
                                             << "Nenalezen ukončovací tag /extra.";
    }

    void game4Reads()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        writeBytes(folder.filePath(QStringLiteral("game4_config.xml")), file.toUtf8());
        vq::Game4Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        QCOMPARE(answers.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(answers.last().text, message);
        const QString seen = QStringList{dialog.wordFontFamily(), QString::number(dialog.speed(3)),
                                         QString::number(dialog.opacity()),
                                         dialog.form()->cbShuffle->isChecked() ? "1" : "0",
                                         dialog.form()->text->toPlainText()}
                                 .join(QLatin1Char('|'));
        QCOMPARE(seen, expected);
        // What was read is what the next save writes.
        QVERIFY(dialog.toXml().contains(QStringLiteral(" alpha=\"") + QString::number(dialog.opacity()) + "\""));
        QVERIFY(dialog.toXml().contains(QStringLiteral("font=\"") + dialog.wordFontFamily().toHtmlEscaped() + "\""));
    }

    // A speed set to 0 s is written as 0 and opens again as its default.
    void game4ZeroSpeedRoundTrip()
    {
        {
            vq::Game4Dialog dialog(folder, nullptr);
            vqtest::ModalAnswerer answers;
            answers.pushDialog([](QWidget *widget) {
                auto *settings = qobject_cast<Game4DialogSettings *>(widget);
                if (!settings)
                    return int(QDialog::Rejected);
                // The settings dialog accepts 0 seconds and the reading dialog keeps it as 0 until
                // it is saved. The change to the default of 6000 happens on loading, because the
                // reader treats 0 as no value.
                settings->form()->sbSpeed1->setValue(0.0);
                settings->form()->btnOk->click();
                return settings->result();
            });
            dialog.form()->btnSettings->click();
            QCOMPARE(dialog.speed(1), 0);
            QVERIFY(dialog.saveConfig());
        }
        QVERIFY(vqtest::readFileAt(folder.filePath(QStringLiteral("game4_config.xml"))).contains(" speed1=\"0\" "));
        vq::Game4Dialog again(folder, nullptr);
        again.loadConfig();
        QCOMPARE(again.speed(1), 6000);
    }

    // The settings dialog takes and returns milliseconds and opacity but shows seconds and
    // percent, and some precision is lost on the way. Each row lists what goes in, the percentage
    // shown and what comes back.
    void game4Settings_data()
    {
        QTest::addColumn<QList<int>>("speeds");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QString>("typedSpeed1");   // seconds typed, empty for none
        QTest::addColumn<int>("percentShown");
        QTest::addColumn<QList<int>>("speedsBack");
        QTest::addColumn<int>("alphaBack");
        const QList<int> defaults{6000, 4000, 2600, 1500, 500};
        QTest::newRow("defaults") << defaults << 255 << "" << 0 << defaults << 255;
        // 1234 ms is shown with one decimal as 1.2 s and so returns as 1200. An opacity of 128
        // leaves 49.8 percent transparent, shown as 50, and 50 percent gives 128 back.
        QTest::newRow("1234 ms") << QList<int>{1234, 4000, 2600, 1500, 500} << 128 << "" << 50
                                 << QList<int>{1200, 4000, 2600, 1500, 500} << 128;
        QTest::newRow("0.0 s") << defaults << 0 << "0.0" << 100 << QList<int>{0, 4000, 2600, 1500, 500} << 0;
        // An opacity of 254 would be 0.4 percent, which rounds to 0 and returns as 255. In the
        // next row 300 is beyond full opacity; it also shows 0 percent and returns as 255.
        QTest::newRow("opacity 254") << defaults << 254 << "" << 0 << defaults << 255;
        QTest::newRow("opacity 300") << defaults << 300 << "" << 0 << defaults << 255;
    }

    void game4Settings()
    {
        QFETCH(QList<int>, speeds);
        QFETCH(int, alpha);
        QFETCH(QString, typedSpeed1);
        QFETCH(int, percentShown);
        QFETCH(QList<int>, speedsBack);
        QFETCH(int, alphaBack);
        Game4DialogSettings settings(nullptr);
        settings.setSpeeds(speeds.at(0), speeds.at(1), speeds.at(2), speeds.at(3), speeds.at(4));
        settings.setAlpha(alpha);
        // Typed after the setters, which would otherwise overwrite it. An empty string means that
        // nothing is typed, so a row can still type 0.0 as a real value.
        if (!typedSpeed1.isEmpty())
            settings.form()->sbSpeed1->setValue(typedSpeed1.toDouble());
        QCOMPARE(settings.form()->sbAlpha->value(), percentShown);
        QCOMPARE((QList<int>{settings.speed1(), settings.speed2(), settings.speed3(), settings.speed4(),
                             settings.speed5()}),
                 speedsBack);
        QCOMPARE(settings.alpha(), alphaBack);
    }

    void game4CancelledSettingsKeepTheValues()
    {
        vq::Game4Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        answers.pushDialog([](QWidget *widget) {
            auto *settings = qobject_cast<Game4DialogSettings *>(widget);
            if (!settings)
                return int(QDialog::Accepted);
            // Both values are changed and then cancelled. The dialog must still report 4000 and
            // 255, so it may take over the settings only after they have been accepted.
            settings->form()->sbSpeed2->setValue(9.0);
            settings->form()->sbAlpha->setValue(100);
            settings->form()->btnCancel->click();
            return settings->result();
        });
        dialog.form()->btnSettings->click();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(dialog.speed(2), 4000);
        QCOMPARE(dialog.opacity(), 255);
    }

    // --- both

    void failedWriteKeepsTheDialogOpen_data()
    {
        QTest::addColumn<int>("game");
        QTest::newRow("game 3") << 3;
        QTest::newRow("game 4") << 4;
    }

    // Both configurators have to survive a failed write in the same way: one message with the
    // path, the dialog still open, the old file untouched, and a second OK that works once the
    // folder is writable again.
    void failedWriteKeepsTheDialogOpen()
    {
        QFETCH(int, game);
        std::unique_ptr<QDialog> dialog;
        // Each with the least OK takes.
        if (game == 3) {
            // The typed pointer is needed only to fill in the form. Ownership then passes to the
            // unique_ptr, and the rest of the test treats both games as a plain QDialog.
            auto *car = new vq::Game3Dialog(folder, nullptr);
            car->form()->cbMath->setChecked(true);
            car->form()->cbAdd->setChecked(true);
            dialog.reset(car);
        } else {
            auto *reading = new vq::Game4Dialog(folder, nullptr);
            reading->form()->text->setPlainText(QStringLiteral("Pes běží."));
            dialog.reset(reading);
        }
        const QString path = folder.filePath(QStringLiteral("game%1_config.xml").arg(game));
        // An earlier config file is put in place, so the test can tell a write that failed cleanly
        // from one that emptied or cut the file before failing.
        writeBytes(path, "<game/>");
        // Looks only among the dialog's direct children, so a button of the same name inside a
        // nested dialog or widget is not picked up by mistake.
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly);
        QVERIFY(ok);
        {
            vqtest::LockedFolder locked(folder.path());
            // Without a working lock the save would succeed and the checks below would fail for a
            // reason that has nothing to do with the dialog, so the test is skipped.
            if (!locked.isLocked())
                QSKIP("the folder cannot be locked here");
            vqtest::ModalAnswerer answers;
            dialog->show();
            ok->click();
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
            QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nelze zapsat soubor ") + path + ":\n"),
                     qPrintable(answers.last().text));
            QVERIFY(dialog->isVisible());
            // Rejected is also the result of a dialog that has not been closed yet. It is the
            // visibility check before it that shows the dialog is still open; this one adds that
            // it was not accepted.
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
        QCOMPARE(vqtest::readFileAt(path), QByteArray("<game/>"));
        // The lock ended with the block above, so the same dialog can now save. This shows that a
        // failed attempt leaves it usable and the author does not have to start again.
        ok->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(vqtest::readFileAt(path).endsWith("</game>"));
    }

private:
    // Owns the folder on disk: it is removed when the pointer is reset or the test object goes.
    // The QDir beside it only holds the path and has to be set again with each new folder.
    std::unique_ptr<QTemporaryDir> box;
    QDir folder;
};

// Supplies main with the application object the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestGame34Dialog)

#include "tst_game34dialog.moc"
