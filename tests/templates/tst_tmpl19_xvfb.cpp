/*
 * Exercises the šibenice configurator dialog, its insert wizard and the finished HTML game from
 * outside, the way an author and a player use them. The dialog tests fill table cells and press
 * buttons found by object name, save into a temporary folder, and compare the written XML or
 * reopen it in a second dialog. Most play tests get their page from makeGame, which drives the
 * same dialog, then load it in PlayerView, click on-screen rectangles and read the state back from
 * texts and data- attributes. Play tests skip unless the platform is xcb. The tests share only the
 * screenshot folder, so none relies on another having run.
 */
#include "mainwindow/MainWindow.h"
#include "templates/common/FileSelect.h"
#include "templates/frame/UpDownArrowImages.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl19/Tmpl19Question.h"
#include "templates/tmpl19/Tmpl19Wizard.h"
#include "util/ImageFunctions.h"

#include "InsertMenuWizard.h"
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "Tmpl19NewFile.h"
#include "PlayerView.h"
#include "WaitUntil.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The dialog is handed this page name, while its settings live beside the page in
// tmpl19_sample.xml. Tests that prepare or alter a configuration by hand write to that second
// name.
const char pageName[] = "tmpl19.html";

// Replaces the whole content of the file. QVERIFY returns only from the function it stands in, so
// after a failed open the failure is recorded but the calling test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes are flushed when the local QFile is destroyed at the end of the function, so a
    // dialog or page opened afterwards reads the complete file.
    file.write(bytes);
}

// Every cell lookup goes through this object name, so the tests depend on the view keeping it.
QTableView *tableOf(vq::Tmpl19Dialog &dialog)
{
    return dialog.findChild<QTableView *>(QStringLiteral("tableView"));
}

// The editors are index widgets laid over the table, not model data. Columns as the tests use
// them: 0 delete, 1 wrong limit, 2 answer, 3 picture, 4 hint, 5 up, 6 down. Tests ask again after
// rows move or go away instead of keeping a widget pointer across the change.
QWidget *cell(vq::Tmpl19Dialog &dialog, int row, int column)
{
    QTableView *table = tableOf(dialog);
    return table->indexWidget(table->model()->index(row, column));
}

// Meant for columns 0, 5 and 6; for a cell holding another kind of widget the cast gives null.
QToolButton *rowButton(vq::Tmpl19Dialog &dialog, int row, int column)
{
    return qobject_cast<QToolButton *>(cell(dialog, row, column));
}

// Both sides of an icon comparison must be in one pixel format, because images of different
// formats can compare unequal even when they look the same.
QImage iconImage(QToolButton *button)
{
    return button->icon().pixmap(QSize(11, 14)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// setText emits textChanged but not textEdited, so these values reach the question list only if
// the dialog takes in more than typed input.
void setLine(vq::Tmpl19Dialog &dialog, int row, int column, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(cell(dialog, row, column));
    QVERIFY(edit);
    edit->setText(text);
}

// Folds the four fields of a question into one string, so that one comparison catches a field left
// behind by a move or lost in a save. Without a picture two bars meet, as in "PES A KOČKA|dva &
// dva||7".
QString questionText(const vq::Tmpl19Question *q)
{
    return QStringLiteral("%1|%2|%3|%4").arg(q->answer, q->hint, q->image.path).arg(q->wrongLimit);
}

// Returns the path it was given, or an empty string when the image could not be saved; the caller
// has to check for that.
QString makePng(const QString &path, const QColor &color)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "PNG") ? path : QString();
}

} // namespace

// QtTest runs the private slots in the order declared and calls a slot ending in _data first to
// supply the rows for its namesake. The helpers stand outside the slots section so that they are
// not run as tests.
class TestTmpl19 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newExerciseDefaultsAndFile();
    void authorWritesQuestions();
    void reading_data();
    void reading();
    void rowButtons();
    void unwritableKeepsDialogOpen();
    void columnWidths();
    void oneLetterWordsKeptWithTheNext();
    void playsByClicks();
    void giveUpAndNoTimer();
    void hintIsText();
    void textsFitAndStayApart_data();
    void textsFitAndStayApart();
    void wizardFilePlays();
    void picturesOutsideTitleNotLoaded();

private:
    // hint2 is the hint of the second question only; hintIsText replaces it to see how markup
    // reaches the page.
    QString makeGame(const QTemporaryDir &box, bool timer, const QString &hint2 = QStringLiteral("zvíře"));
    QPoint onScreen(vqtest::PlayerView &player, const QString &selector);
    void press(vqtest::PlayerView &player, const QString &letter);
    QString seen(vqtest::PlayerView &player);
    // Holds the screenshots of playsByClicks and is removed together with the test object.
    QTemporaryDir shots;
};

void TestTmpl19::initTestCase()
{
    // Has to be in the environment before a page starts any playback. GStreamer's fakesink
    // discards the sound, so no audio device is needed.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    // A failure in initTestCase keeps QtTest from running any of the test functions.
    QVERIFY(shots.isValid());
}

// The folder starts empty, so everything checked before the first save is a default of the dialog
// and not something read from a file.
void TestTmpl19::newExerciseDefaultsAndFile()
{
    QTemporaryDir box;
    vq::Tmpl19Dialog dialog(QDir(box.path()), QLatin1String(pageName), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor šibenice"));
    auto *bgImg = dialog.findChild<QLineEdit *>(QStringLiteral("bgImg"));
    QCOMPARE(bgImg->text(), QStringLiteral("bg1.png"));
    QVERIFY(bgImg->isReadOnly());
    QCOMPARE(dialog.backgroundColor(), QColor(255, 255, 255));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("selBgCol"))->styleSheet(),
             QStringLiteral("background: #ffffff"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("selHdrCol"))->styleSheet(),
             QStringLiteral("background: #000000"));
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("cbTime"))->isChecked());
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("cbScore"))->isChecked());
    auto *pic = dialog.findChild<QComboBox *>(QStringLiteral("cbPic"));
    QCOMPARE(pic->count(), 3);
    QCOMPARE(pic->currentText(), QStringLiteral("Bez obrázku"));
    // The visible names are Czech, while the item data is the value that goes into the pic
    // attribute; authorWritesQuestions finds the same "img2" in the file after choosing
    // "Oběšenec".
    QCOMPARE(pic->itemData(2).toString(), QStringLiteral("img2"));
    QCOMPARE(tableOf(dialog)->model()->rowCount(), 0);
    QCOMPARE(tableOf(dialog)->model()->columnCount(), 7);
    QCOMPARE(tableOf(dialog)->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Nápovědný text"));
    QCOMPARE(dialog.headerFontValue().pointSize(), 24);
    QCOMPARE(dialog.todoFontValue().pointSize(), 18);

    // The clear button empties the background and keeps its small size.
    dialog.resize(1200, 500);
    dialog.findChild<QPushButton *>(QStringLiteral("clearBgImg"))->click();
    QCOMPARE(bgImg->text(), QString());
    // Read-only stops only the user's typing, so setText still works. The default picture is put
    // back because the file is next compared whole with that of a new exercise.
    bgImg->setText(QStringLiteral("bg1.png"));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("selHdrCol"))->maximumWidth() == 26);

    QVERIFY(dialog.saveConfig());
    const QString written = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
    // The expected text is built with this machine's default font family, since that name differs
    // between systems.
    QCOMPARE(written, vqtest::tmpl19NewExerciseFile(QFont().family()));
    // OK without a word says so; with one it unpacks the player beside the
    // file.
    vqtest::ModalAnswerer answers;
    // The answerer has to be alive before this click: the message box is modal, and click()
    // returns only after something has closed it.
    dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().text, QStringLiteral("Šibenice nemá žádné slovo: přidejte otázku tlačítkem \"Nová otázka\" "
                                                 "a napište do ní odpověď."));
    // The refused OK must leave the dialog unaccepted, so that the same dialog can be filled in
    // and confirmed by a second click below.
    QVERIFY(dialog.result() != QDialog::Accepted);
    fillConfiguratorContent(&dialog);
    dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(QFileInfo::exists(QDir(box.path()).filePath(QLatin1String(pageName))));
}

// Follows one exercise all the way round: typed into the widgets, saved as XML, checked as text,
// and read back by a second dialog.
void TestTmpl19::authorWritesQuestions()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    // The picture is created inside the exercise folder, which is why the question later holds
    // only its bare name.
    const QString png = makePng(folder.filePath(QStringLiteral("kocka.png")), Qt::red);
    QVERIFY(!png.isEmpty());
    vq::Tmpl19Dialog dialog(folder, QLatin1String(pageName), nullptr);
    auto *newQuestion = dialog.findChild<QPushButton *>(QStringLiteral("newQuestButton"));
    QCOMPARE(newQuestion->text(), QStringLiteral("Nová otázka"));
    newQuestion->click();
    newQuestion->click();
    setLine(dialog, 0, 2, QStringLiteral("KOČKA"));
    setLine(dialog, 0, 4, QStringLiteral("Mňouká a říká \"mňau\""));
    setLine(dialog, 1, 2, QStringLiteral("PES A KOČKA"));
    setLine(dialog, 1, 4, QStringLiteral("dva & dva"));
    auto *limit = qobject_cast<QComboBox *>(cell(dialog, 0, 1));
    QVERIFY(limit);
    // Eleven entries fit the limits 0 to 10. reading() shows the edges: 12 in a file comes out as
    // 10, and a value that is no number as 0.
    QCOMPARE(limit->count(), 11);
    QCOMPARE(limit->currentText(), QStringLiteral("7"));
    // Looked up by text, so the test does not depend on which index shows 5.
    limit->setCurrentIndex(limit->findText(QStringLiteral("5")));
    auto *image = qobject_cast<vq::FileSelect *>(cell(dialog, 0, 3));
    QVERIFY(image);
    {
        vqtest::ModalAnswerer answers;
        // The choice must be queued before slotSelect(), because the file dialog opens and is
        // answered inside that call.
        answers.pushValue(png);
        image->slotSelect();
    }
    // The full path was chosen, but "kocka.png" is what is kept, so the exercise folder can be
    // moved as a whole.
    QCOMPARE(dialog.questionList().at(0)->image.path, QStringLiteral("kocka.png"));
    auto *pic = dialog.findChild<QComboBox *>(QStringLiteral("cbPic"));
    pic->setCurrentIndex(pic->findText(QStringLiteral("Oběšenec")));
    dialog.findChild<QCheckBox *>(QStringLiteral("cbTime"))->setChecked(false);
    dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const QString text = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
    // Compared as plain text, so attribute order and spacing count as well. The quotes around mňau
    // must become &quot;, otherwise they would end the hint attribute early.
    const QString first = QStringLiteral("<question image=\"kocka.png\" hint=\"Mňouká a říká &quot;mňau&quot;\" "
                                         "answer=\"KOČKA\" wrong_limit=\"5\"/>\n");
    // This question was left without a picture and with the untouched limit: the image attribute
    // is still written, empty, and the limit is the default 7.
    const QString second =
        QStringLiteral("<question image=\"\" hint=\"dva &amp; dva\" answer=\"PES A KOČKA\" wrong_limit=\"7\"/>\n");
    // Both questions stand between the opening and the closing tag in a single string, so an
    // extra, lost or swapped question makes the check fail.
    QVERIFY2(text.contains(QStringLiteral("<question_area top=\"100\" left=\"0\" width=\"800\" height=\"600\">\n")
                           + first + second + QStringLiteral("</question_area>\n")),
             qPrintable(text));
    // Unticking the time box does not drop the timer element; it is written with all its
    // attributes and show="off".
    QVERIFY(text.contains(
        QStringLiteral("<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" font=\"arial\" show=\"off\" />")));
    QVERIFY(text.contains(QStringLiteral("show=\"on\" pic=\"img2\">\n<label>Skóre:</label>")));

    // Covers the whole file, including the parts the substring checks above do not touch.
    QCOMPARE(vqtest::xmlLintErrors(dialog.configFilePath()), QString());

    // Opened again, the dialog shows the same questions in the same order.
    vq::Tmpl19Dialog again(folder, QLatin1String(pageName), nullptr);
    QCOMPARE(again.questionList().size(), 2);
    QCOMPARE(questionText(again.questionList().at(0)),
             QStringLiteral("KOČKA|Mňouká a říká \"mňau\"|kocka.png|5"));
    QCOMPARE(questionText(again.questionList().at(1)), QStringLiteral("PES A KOČKA|dva & dva||7"));
    QVERIFY(!again.findChild<QCheckBox *>(QStringLiteral("cbTime"))->isChecked());
    QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("cbPic"))->currentText(), QStringLiteral("Oběšenec"));
}

// Each row is a configuration joined from the same few pieces, some left out or moved, with the
// messages and the state the dialog must show for it. In rows without questions firstLimit is 0
// and reading() does not look at it.
void TestTmpl19::reading_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("firstLimit");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("timer");

    const QString head = QStringLiteral("<template><workspace background=\"b.png\" color=\"#102030\">"
                                        "<header color=\"#ff0000\" size=\"30\" font=\"Serif\">Ahoj</header>");
    const QString todo = QStringLiteral("<todo color=\"#00ff00\" size=\"12\" font=\"Sans\">Hádej</todo>");
    // The first limit is above the range and the second is no number. The second question also
    // lacks image and hint, so rows using this piece check that those attributes may be absent.
    const QString area = QStringLiteral("<question_area><question image=\"a.png\" hint=\"h\" answer=\"PES\" "
                                        "wrong_limit=\"12\"/><question answer=\"KOS\" wrong_limit=\"x\"/>"
                                        "</question_area>");
    const QString tail = QStringLiteral("<timer show=\"off\"/><counter show=\"on\" pic=\"ON\"/></workspace></template>");
    QTest::newRow("limit 12 shows 10, pic ON is the flower")
        << head + todo + area + tail << QStringList() << 2 << 10 << QStringLiteral("Kytka") << false;
    QTest::newRow("no todo: one message, questions read")
        << head + area + tail << QStringList{QStringLiteral("Nenalezen tag todo.")} << 2 << 10
        << QStringLiteral("Kytka") << false;
    // Tags are expected in file order. The timer and counter standing before the questions are not
    // found after them, so the dialog keeps its defaults, no picture and time on, although the
    // file says img2 and off. Only the timer is reported, not the counter too.
    QTest::newRow("timer and counter before the questions")
        << head + todo + QStringLiteral("<timer show=\"off\"/><counter show=\"on\" pic=\"img2\"/>") + area
               + QStringLiteral("</workspace></template>")
        << QStringList{QStringLiteral("Nenalezen tag timer.")} << 2 << 10 << QStringLiteral("Bez obrázku") << true;
    // A value the list does not know gives no message and leaves the choice on no picture.
    QTest::newRow("unknown picture")
        << head + todo + area + QStringLiteral("<timer show=\"on\"/><counter show=\"on\" pic=\"img3\"/></workspace>"
                                               "</template>")
        << QStringList() << 2 << 10 << QStringLiteral("Bez obrázku") << true;
    QTest::newRow("no question area")
        << head + todo + tail << QStringList{QStringLiteral("Nenalezen tag question_area.")} << 0 << 0
        << QStringLiteral("Bez obrázku") << true;
    // What was read before the text breaks off is kept: one question with limit 3, next to the
    // message about the closing tag.
    QTest::newRow("document ends inside the questions")
        << head + todo + QStringLiteral("<question_area><question answer=\"PES\" wrong_limit=\"3\"/>")
        << QStringList{QStringLiteral("Nenalezen tag /question_area.")} << 1 << 3 << QStringLiteral("Bez obrázku")
        << true;
    // Not even the header can be read, so the dialog opens as for a new exercise, with one
    // message.
    QTest::newRow("no workspace") << QStringLiteral("<template/>")
                                  << QStringList{QStringLiteral("Nenalezen tag workspace.")} << 0 << 0
                                  << QStringLiteral("Bez obrázku") << true;
}

void TestTmpl19::reading()
{
    QFETCH(QString, body);
    QFETCH(QStringList, messages);
    QFETCH(int, questions);
    QFETCH(int, firstLimit);
    QFETCH(QString, picture);
    QFETCH(bool, timer);

    QTemporaryDir box;
    const QDir folder(box.path());
    // The file must be in place before the dialog is constructed, since the constructor reads it.
    // The answerer comes first as well, because messages about the file appear during
    // construction.
    writeFile(folder.filePath(QStringLiteral("tmpl19_sample.xml")), body.toUtf8());
    vqtest::ModalAnswerer answers;
    vq::Tmpl19Dialog dialog(folder, QLatin1String(pageName), nullptr);
    QStringList seen;
    for (const auto &shown : answers.shown()) {
        QCOMPARE(shown.title, QStringLiteral("Chyba"));
        seen << shown.text;
    }
    // Comparing the lists checks number and order too, so a repeated or an additional message
    // fails the row.
    QCOMPARE(seen, messages);
    QCOMPARE(dialog.questionList().size(), questions);
    if (questions > 0) {
        QCOMPARE(dialog.questionList().at(0)->wrongLimit, firstLimit);
        // The stored limit and the combo box have to agree; if 12 stayed in the list while the box
        // showed 10, the author would save something other than what is on screen.
        QCOMPARE(qobject_cast<QComboBox *>(cell(dialog, 0, 1))->currentText(), QString::number(firstLimit));
    }
    // Both questions come from the shared area piece here, where the second limit is "x" and is
    // read as 0.
    if (questions > 1)
        QCOMPARE(dialog.questionList().at(1)->wrongLimit, 0);
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("cbPic"))->currentText(), picture);
    QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("cbTime"))->isChecked(), timer);
    // Leaves out the row whose body is just <template/>, which has no workspace or header to
    // compare.
    if (body.startsWith(QLatin1String("<template><workspace"))) {
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("bgImg"))->text(), QStringLiteral("b.png"));
        QCOMPARE(dialog.backgroundColor(), QColor(QStringLiteral("#102030")));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("hdrText"))->text(), QStringLiteral("Ahoj"));
        QCOMPARE(dialog.headerFontValue().pointSize(), 30);
        QCOMPARE(dialog.headerFontValue().family(), QStringLiteral("Serif"));
    }
    // A limit of 10 in these rows came from 12 in the file, so saving must write the corrected
    // number.
    if (questions > 0 && firstLimit == 10) {
        // Saved as shown.
        QVERIFY(dialog.saveConfig());
        QVERIFY(QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath())).contains(QStringLiteral("wrong_limit=\"10\"")));
    }
}

void TestTmpl19::rowButtons()
{
    QTemporaryDir box;
    vq::Tmpl19Dialog dialog(QDir(box.path()), QLatin1String(pageName), nullptr);
    // createUpDownArrowImages fills both pointers; the images then belong to this test, which
    // deletes them once the comparison copies are made.
    QImage *up = nullptr;
    QImage *down = nullptr;
    vq::createUpDownArrowImages(up, down);
    // Compared the way the buttons show them: through a pixmap.
    auto shown = [](const QImage &image) {
        // Ends in the same format as iconImage(), so only the pixels can make a difference.
        return QPixmap::fromImage(image).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage upGrey = shown(vq::grayedImage(*up));
    const QImage downGrey = shown(vq::grayedImage(*down));
    const QImage downBlack = shown(*down);
    delete up;
    delete down;

    auto *newQuestion = dialog.findChild<QPushButton *>(QStringLiteral("newQuestButton"));
    newQuestion->click();
    // A single row is first and last at once, so it can move neither way and both arrows are grey.
    QVERIFY(!rowButton(dialog, 0, 5)->isEnabled());
    QVERIFY(!rowButton(dialog, 0, 6)->isEnabled());
    QCOMPARE(iconImage(rowButton(dialog, 0, 5)), upGrey);
    QCOMPARE(iconImage(rowButton(dialog, 0, 6)), downGrey);
    QCOMPARE(rowButton(dialog, 0, 0)->text(), QString(QChar(0x00D7)));
    newQuestion->click();
    newQuestion->click();
    // The former last row's down button works now; the new last one is grey.
    QVERIFY(rowButton(dialog, 1, 6)->isEnabled());
    QCOMPARE(iconImage(rowButton(dialog, 1, 6)), downBlack);
    QVERIFY(!rowButton(dialog, 2, 6)->isEnabled());
    // The last row can still go up; only its down button is switched off.
    QVERIFY(rowButton(dialog, 2, 5)->isEnabled());

    // Each row gets values of its own, for instance A0, H0, p0.png and limit 1 in row 0, so a swap
    // that forgets one field cannot go unnoticed.
    for (int r = 0; r < 3; ++r) {
        setLine(dialog, r, 2, QStringLiteral("A%1").arg(r));
        setLine(dialog, r, 4, QStringLiteral("H%1").arg(r));
        qobject_cast<QComboBox *>(cell(dialog, r, 1))->setCurrentIndex(r + 1);
        qobject_cast<vq::FileSelect *>(cell(dialog, r, 3))->setFile(false, QStringLiteral("p%1.png").arg(r));
    }
    // Down on row 0: rows 0 and 1 swap with all four fields; row 2 stays.
    rowButton(dialog, 0, 6)->click();
    QCOMPARE(questionText(dialog.questionList().at(0)), QStringLiteral("A1|H1|p1.png|2"));
    QCOMPARE(questionText(dialog.questionList().at(1)), QStringLiteral("A0|H0|p0.png|1"));
    QCOMPARE(questionText(dialog.questionList().at(2)), QStringLiteral("A2|H2|p2.png|3"));
    // The list was checked above; here the widgets of the row must show the moved values too, or
    // the screen and the saved file would part ways.
    QCOMPARE(qobject_cast<QLineEdit *>(cell(dialog, 1, 2))->text(), QStringLiteral("A0"));
    QCOMPARE(qobject_cast<QComboBox *>(cell(dialog, 1, 1))->currentText(), QStringLiteral("1"));
    // Up on row 2 moves it to row 1.
    rowButton(dialog, 2, 5)->click();
    QCOMPARE(questionText(dialog.questionList().at(1)), QStringLiteral("A2|H2|p2.png|3"));
    QCOMPARE(questionText(dialog.questionList().at(2)), QStringLiteral("A0|H0|p0.png|1"));

    // Delete asks first; No keeps the row.
    {
        vqtest::ModalAnswerer answers;
        // The answer is queued before the click because the question is asked and closed inside
        // it.
        answers.push(QMessageBox::No);
        rowButton(dialog, 0, 0)->click();
        QCOMPARE(answers.last().kind, QStringLiteral("warning"));
        QCOMPARE(answers.last().title, QStringLiteral("Smazání"));
        QCOMPARE(answers.last().text, QStringLiteral("Opravdu smazat?"));
        QCOMPARE(dialog.questionList().size(), 3);
    }
    {
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        rowButton(dialog, 0, 0)->click();
        QCOMPARE(dialog.questionList().size(), 2);
        QCOMPARE(tableOf(dialog)->model()->rowCount(), 2);
        // Before the delete the order was A1, A2, A0, so A2 is now in front and A0 behind it.
        QCOMPARE(questionText(dialog.questionList().at(0)), QStringLiteral("A2|H2|p2.png|3"));
        // The rows that moved carry their new numbers.
        QCOMPARE(rowButton(dialog, 0, 0)->property("r").toInt(), 0);
        QCOMPARE(rowButton(dialog, 1, 0)->property("r").toInt(), 1);
        QVERIFY(!rowButton(dialog, 0, 5)->isEnabled());
        // Deleting the last row greys the new last row's down button.
        answers.push(QMessageBox::Yes);
        rowButton(dialog, 1, 0)->click();
        QCOMPARE(dialog.questionList().size(), 1);
        // The one row left is again first and last, as at the start of the test.
        QVERIFY(!rowButton(dialog, 0, 6)->isEnabled());
        QCOMPARE(iconImage(rowButton(dialog, 0, 6)), downGrey);
    }
}

void TestTmpl19::unwritableKeepsDialogOpen()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    // A directory with the configuration's name makes opening it for writing fail whoever runs the
    // test; file permissions would not stop the superuser.
    QVERIFY(folder.mkdir(QStringLiteral("tmpl19_sample.xml")));
    vqtest::ModalAnswerer answers;
    vq::Tmpl19Dialog dialog(folder, QLatin1String(pageName), nullptr);
    fillConfiguratorContent(&dialog);
    // Drops whatever was shown while the dialog was opened and filled, so last() below can only be
    // a message caused by the save button.
    answers.clear();
    dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QVERIFY(dialog.result() != int(QDialog::Accepted));
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    // Only the beginning is compared, up to the line break; the text after it is left open.
    QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nemohu zapsat soubor ") + dialog.configFilePath()
                                            + QStringLiteral(":\n")),
             qPrintable(answers.last().text));
}

// Columns 0, 1, 5 and 6 have fixed widths, 96 pixels together; columns 2, 3 and 4 share what
// remains.
void TestTmpl19::columnWidths()
{
    QTemporaryDir box;
    vq::Tmpl19Dialog dialog(QDir(box.path()), QLatin1String(pageName), nullptr);
    QTableView *table = tableOf(dialog);
    QCOMPARE(table->columnWidth(0), 18);
    QCOMPARE(table->columnWidth(1), 42);
    QCOMPARE(table->columnWidth(5), 18);
    QCOMPARE(table->columnWidth(6), 18);
    // Contents that leave 100 pixels beside the fixed columns.
    table->setFixedWidth(18 + 42 + 18 + 18 + 100 + table->width() - table->contentsRect().width());
    // The width set above adds the table's frame, that is width() less the contents width, so
    // exactly 96 + 100 = 196 pixels are left inside.
    QCOMPARE(table->contentsRect().width(), 196);
    // The slot is called directly with the range a scroll bar would report. 0 to 0 means that
    // nothing has to scroll, so the full 100 pixels are shared.
    dialog.slot_vsbRangeChanged(0, 0);
    // 100 / 3 is 33 in whole numbers; the first shared column takes the odd pixel, so the three
    // add up to 100 and leave no gap.
    QCOMPARE(table->columnWidth(2), 34);
    QCOMPARE(table->columnWidth(3), 33);
    QCOMPARE(table->columnWidth(4), 33);
    // With the scroll bar needed, the shared columns give up its width.
    const int bar = table->verticalScrollBar()->sizeHint().width();
    dialog.slot_vsbRangeChanged(0, 5);
    const int rest = 100 - bar;
    // The bar's width depends on the style, so it is measured. With 15 pixels, for example, 85
    // remain: 28 for columns 3 and 4, and 85 - 56 = 29 for column 2.
    QCOMPARE(table->columnWidth(3), rest / 3);
    QCOMPARE(table->columnWidth(2), rest - 2 * (rest / 3));
}

// A one-letter word must not be left alone at the end of a line, so the space after it is saved as
// a non-breaking one.
void TestTmpl19::oneLetterWordsKeptWithTheNext()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    {
        vq::Tmpl19Dialog dialog(folder, QLatin1String(pageName), nullptr);
        dialog.findChild<QLineEdit *>(QStringLiteral("hdrText"))->setText(QStringLiteral("V lese & <v> poli"));
        QVERIFY(dialog.saveConfig());
        const QString text = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
        // Only the space after the leading V changes; the one after the bracketed v stays plain.
        // The markup characters are escaped in the same step, and the non-breaking space goes into
        // the file as &#160;.
        QVERIFY2(text.contains(QStringLiteral("background=\"\">V&#160;lese &amp; &lt;v&gt; poli</header>")),
                 qPrintable(text));
    }
    vq::Tmpl19Dialog again(folder, QLatin1String(pageName), nullptr);
    // The reference is read back as the character U+00A0, so the field now holds the non-breaking
    // space itself.
    QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("hdrText"))->text(),
             QStringLiteral("V") + QChar(0x00a0) + QStringLiteral("lese & <v> poli"));
    // configXml() carries the character itself, whereas the file on disk has the numeric
    // reference.
    QVERIFY(again.configXml().contains(QStringLiteral("\">V") + QChar(0x00a0) + QStringLiteral("lese &amp;")));
}

// Builds the game of the play tests through the dialog: KOČKA with the default limit 7, then PES A
// KOČKA with limit 1. Returns the path of the page, or an empty string if the dialog did not
// accept, which callers check before loading.
QString TestTmpl19::makeGame(const QTemporaryDir &box, bool timer, const QString &hint2)
{
    const QDir folder(box.path());
    vq::Tmpl19Dialog dialog(folder, QLatin1String(pageName), nullptr);
    auto *newQuestion = dialog.findChild<QPushButton *>(QStringLiteral("newQuestButton"));
    newQuestion->click();
    newQuestion->click();
    setLine(dialog, 0, 2, QStringLiteral("KOČKA"));
    setLine(dialog, 0, 4, QStringLiteral("mňouká"));
    setLine(dialog, 1, 2, QStringLiteral("PES A KOČKA"));
    setLine(dialog, 1, 4, hint2);
    // Index 1 is the limit 1, so a single wrong letter loses the second question.
    qobject_cast<QComboBox *>(cell(dialog, 1, 1))->setCurrentIndex(1);
    auto *pic = dialog.findChild<QComboBox *>(QStringLiteral("cbPic"));
    // Index 2 is "img2", as newExerciseDefaultsAndFile checks.
    pic->setCurrentIndex(2);
    dialog.findChild<QLineEdit *>(QStringLiteral("hdrText"))->setText(QStringLiteral("Šibenice"));
    dialog.findChild<QCheckBox *>(QStringLiteral("cbTime"))->setChecked(timer);
    dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    return dialog.result() == QDialog::Accepted ? folder.filePath(QLatin1String(pageName)) : QString();
}

// Gives the centre as it is laid out at the moment of the call, so it is asked for right before
// the click.
QPoint TestTmpl19::onScreen(vqtest::PlayerView &player, const QString &selector)
{
    const QRect r = player.rectOf(selector);
    return r.center();
}

// Clicks the on-screen key whose data-letter equals the given letter; the tests pass capitals, as
// in the answers.
void TestTmpl19::press(vqtest::PlayerView &player, const QString &letter)
{
    const QString selector = QStringLiteral(".exc-key[data-letter='%1']").arg(letter);
    const QRect r = player.rectOf(selector);
    // A key that is not shown has a null rectangle. The failure then quotes the stage text and the
    // script messages, and it leaves only this helper, not the test.
    QVERIFY2(!r.isNull(), qPrintable(letter + QStringLiteral(": ") + seen(player)));
    player.click(r.center());
}

// One line of what the page shows and what its scripts reported, used to explain a failed check or
// wait.
QString TestTmpl19::seen(vqtest::PlayerView &player)
{
    return player.textOf(QStringLiteral("#exc-stage")).simplified() + QStringLiteral(" | ")
           + player.scriptMessages().join(QStringLiteral(" / "));
}

// Plays one game through: the first question won, the second lost, then a restart. The steps build
// on each other, so score and results always include what came before.
void TestTmpl19::playsByClicks()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QTemporaryDir box;
    const QString page = makeGame(box, true);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("Šibenice"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-hint")), QStringLiteral("mňouká"));
    // KOČKA has five letters, and each gets a place of its own.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-answer .exc-place[data-letter]').length"))
                 .toInt(),
             5);
    QVERIFY(!player.rectOf(QStringLiteral("#exc-timer")).isNull());
    // The clock text may appear a little after the page itself, so the test waits for the pattern,
    // two digits three times, and not for a certain time.
    QVERIFY(vqtest::waitUntil([&]() {
        return player.textOf(QStringLiteral("#exc-timer")).contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")));
    }));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter")), QStringLiteral("Skóre: 0"));

    // A right letter opens its place.
    press(player, QStringLiteral("K"));
    // K stands first and fourth in KOČKA, so one press opens two places. The unopened ones hold
    // non-breaking spaces, which are taken out before comparing.
    QCOMPARE(player.textOf(QStringLiteral("#exc-answer")).remove(QChar(0x00a0)), QStringLiteral("KK"));
    // Two wrong letters draw two stages.
    const QImage before = player.screenshot(shots.filePath(QStringLiteral("stage0.png")));
    // Neither X nor Y occurs in KOČKA, and with the limit 7 the question is still open after both.
    press(player, QStringLiteral("X"));
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-question-area"), QStringLiteral("data-wrong")),
             QStringLiteral("1"));
    const QImage one = player.screenshot(shots.filePath(QStringLiteral("stage1.png")));
    press(player, QStringLiteral("Y"));
    const QImage two = player.screenshot(shots.filePath(QStringLiteral("stage2.png")));
    QVERIFY(before != one);
    QVERIFY(one != two);
    // The rest solves the first question.
    for (const char *l : {"O", "Č", "A"})
        press(player, QString::fromUtf8(l));
    // K was opened earlier, so O, Č and A complete the word; the two wrong letters before do not
    // spoil the win.
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-question-area"), QStringLiteral("data-result")),
             QStringLiteral("won"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter")), QStringLiteral("Skóre: 1"));

    // The second question (limit 1) is lost at its first wrong letter.
    QVERIFY2(vqtest::waitUntil([&]() {
                 return player.attributeOf(QStringLiteral("#exc-question-area"), QStringLiteral("data-question"))
                        == QLatin1String("2");
             }),
             qPrintable(seen(player)));
    // The next question comes up by itself after a while, hence the wait above; its hint shows
    // that the content changed and not only the number.
    QCOMPARE(player.textOf(QStringLiteral("#exc-hint")), QStringLiteral("zvíře"));
    // Z is not in PES A KOČKA, and the limit is 1, so this one press ends the question and with it
    // the game.
    press(player, QStringLiteral("Z"));
    // The results gather on the body in question order, and the lost word is given there in full.
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-results")), QStringLiteral("won,lost"));
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-revealed")),
             QStringLiteral("PES A KOČKA"));
    QVERIFY2(vqtest::waitUntil([&]() { return !player.rectOf(QStringLiteral("#exc-final")).isNull(); }),
             qPrintable(seen(player)));
    QVERIFY(player.textOf(QStringLiteral("#exc-final")).contains(QStringLiteral("Konec hry")));
    // One question won and one lost: a lost question adds nothing to the score.
    QVERIFY(player.textOf(QStringLiteral("#exc-final")).contains(QStringLiteral("Skóre: 1")));

    // The new button starts again.
    player.click(onScreen(player, QStringLiteral("#exc-new")));
    QVERIFY(vqtest::waitUntil([&]() { return player.rectOf(QStringLiteral("#exc-final")).isNull(); }));
    // A restart must set back both the question number and the score of 1 from the game before.
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-question-area"), QStringLiteral("data-question")),
             QStringLiteral("1"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter")), QStringLiteral("Skóre: 0"));
    // Checked last, so it covers script messages from the whole game and the restart.
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join(' ')));
}

void TestTmpl19::giveUpAndNoTimer()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QTemporaryDir box;
    const QString page = makeGame(box, false);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QVERIFY(player.rectOf(QStringLiteral("#exc-timer")).isNull());
    // Having no rectangle is not enough: with the timer off the element must not be in the page at
    // all.
    QCOMPARE(player.js(QStringLiteral("document.getElementById('exc-timer') === null")).toBool(), true);
    // Given up before any letter is tried, the question counts as lost, the whole word is shown
    // and the score stays 0.
    player.click(onScreen(player, QStringLiteral("#exc-give-up")));
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-question-area"), QStringLiteral("data-result")),
             QStringLiteral("lost"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-answer")), QStringLiteral("KOČKA"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter")), QStringLiteral("Skóre: 0"));
}

// A hint typed by the author may hold HTML. The page has to show it as letters, while its own [b]
// marks still give bold text.
void TestTmpl19::hintIsText()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QTemporaryDir box;
    // Put into the page as HTML, this would create an image whose failed loading sets
    // window.vqRan, so the last check would notice it.
    const QString hint = QStringLiteral("<img src=x onerror=\"window.vqRan=1\">[b]tučně[/b]");
    const QString page = makeGame(box, true, hint);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // The hint under test belongs to the second question, and giving up the first is the shortest
    // way there.
    player.click(onScreen(player, QStringLiteral("#exc-give-up")));
    QVERIFY(vqtest::waitUntil([&]() {
        return player.attributeOf(QStringLiteral("#exc-question-area"), QStringLiteral("data-question"))
               == QLatin1String("2");
    }));
    // The tag is readable as text, quotes included, while [b] and [/b] are gone from it because
    // they became an element.
    QCOMPARE(player.textOf(QStringLiteral("#exc-hint")), QStringLiteral("<img src=x onerror=\"window.vqRan=1\">tučně"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-hint img').length")).toInt(), 0);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-hint b').length")).toInt(), 1);
    // Before any script sets it vqRan is undefined, so the comparison gives false and not an
    // error.
    QVERIFY(!player.js(QStringLiteral("window.vqRan === 1")).toBool());
}

void TestTmpl19::textsFitAndStayApart_data()
{
    QTest::addColumn<qreal>("scale"); // of every font size the configurator wrote
    QTest::newRow("default sizes") << 1.0;
    // Every matched size is multiplied and rounded: 24 becomes 36 and 18 becomes 27.
    QTest::newRow("sizes 1.5 times") << 1.5;
}

// "Vzdávám se" lies whole inside its button, on one line, and the final
// message leaves the last word readable: their boxes as laid out do not
// meet.
void TestTmpl19::textsFitAndStayApart()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QFETCH(qreal, scale);
    QTemporaryDir box;
    const QString page = makeGame(box, false);
    QVERIFY(!page.isEmpty());
    const QString config = box.filePath(QStringLiteral("tmpl19_sample.xml"));
    QString xml = QString::fromUtf8(vqtest::readFileAt(config));
    // Makes sure the label is in the configuration, so that the button measured later carries the
    // long text this test is about.
    QVERIFY(xml.contains(QStringLiteral("Vzdávám se")));
    // Captures the attribute name and its number separately, so size and size_counter can both be
    // written back under their own names.
    const QRegularExpression sizeAttr(QStringLiteral("(size(?:_counter)?)=\"(\\d+)\""));
    QString scaled;
    int at = 0;
    // Copies the text between two matches unchanged and then adds the scaled attribute. The
    // variable at marks the end of the last match; what follows the final match is appended when
    // the file is written.
    for (QRegularExpressionMatchIterator it = sizeAttr.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        scaled += xml.mid(at, m.capturedStart() - at)
                  + QStringLiteral("%1=\"%2\"").arg(m.captured(1)).arg(qRound(m.captured(2).toInt() * scale));
        at = m.capturedEnd();
    }
    // Has to happen before the page is loaded, because the game takes its sizes from this file.
    writeFile(config, (scaled + xml.mid(at)).toUtf8());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // A text's box as laid out: "left,top,right,bottom" in page pixels.
    const auto textBox = [&player](const QString &selector) {
        // A range over the element's contents measures the text itself, where the element's own
        // box could be wider or narrower. The selector is put between double quotes in the script,
        // so it must contain none. An element that is not found gives an empty string.
        return player.js(QStringLiteral("(function () { var e = document.querySelector(\"%1\");"
                                        " if (!e) return ''; var r = document.createRange(); r.selectNodeContents(e);"
                                        " var b = r.getBoundingClientRect();"
                                        " return [b.left, b.top, b.right, b.bottom].join(','); })()")
                             .arg(selector))
            .toString();
    };
    // Anything but four numbers, such as that empty string, becomes an empty rectangle, which the
    // isEmpty() checks below turn into a failure.
    const auto rectOfText = [](const QString &text) {
        const QStringList v = text.split(QLatin1Char(','));
        return v.size() == 4 ? QRectF(QPointF(v.at(0).toDouble(), v.at(1).toDouble()),
                                      QPointF(v.at(2).toDouble(), v.at(3).toDouble()))
                             : QRectF();
    };
    const QRectF label = rectOfText(textBox(QStringLiteral("#exc-give-up .exc-button-text")));
    // For the button its own box is wanted, so this asks the element and not a range over its
    // text.
    const QRectF button = rectOfText(player.js(QStringLiteral(
        "(function () { var b = document.getElementById('exc-give-up').getBoundingClientRect();"
        " return [b.left, b.top, b.right, b.bottom].join(','); })()")).toString());
    QVERIFY(!label.isEmpty());
    // Half a pixel on each side allows for fractions in the layout. A label broken into two lines
    // would be taller and stick out of the button.
    QVERIFY2(button.adjusted(-0.5, -0.5, 0.5, 0.5).contains(label),
             qPrintable(QStringLiteral("text %1,%2 %3x%4 in button %5,%6 %7x%8")
                            .arg(label.x()).arg(label.y()).arg(label.width()).arg(label.height())
                            .arg(button.x()).arg(button.y()).arg(button.width()).arg(button.height())));

    // Two rounds: give up question 1 and wait for question 2, then give up that one and wait for
    // the final message, which the null pointer stands for. The casts give both list elements the
    // same type, which the loop needs.
    for (const char *question : {static_cast<const char *>("2"), static_cast<const char *>(nullptr)}) {
        player.click(onScreen(player, QStringLiteral("#exc-give-up")));
        QVERIFY2(vqtest::waitUntil([&]() {
                     return question ? player.attributeOf(QStringLiteral("#exc-question-area"),
                                                          QStringLiteral("data-question"))
                                           == QLatin1String(question)
                                     : !player.rectOf(QStringLiteral("#exc-final")).isNull();
                 }),
                 qPrintable(seen(player)));
    }
    // Measured only now, when the final message is shown, since that is the moment the two could
    // overlap.
    const QRectF word = rectOfText(textBox(QStringLiteral("#exc-answer")));
    const QRectF final = QRectF(player.rectOf(QStringLiteral("#exc-final")));
    // The spaces between the words are non-breaking in the page, so they are turned into plain
    // ones before comparing.
    QCOMPARE(player.textOf(QStringLiteral("#exc-answer")).replace(QChar(0x00a0), QLatin1Char(' ')),
             QStringLiteral("PES A KOČKA"));
    QVERIFY(!word.isEmpty());
    // Boxes that only touch do not count as meeting. An empty message box would pass too, but the
    // last wait above has already made sure that it has a rectangle.
    QVERIFY2(!final.intersects(word), qPrintable(QStringLiteral("final message %1,%2 %3x%4 over the word %5,%6 %7x%8")
                                                   .arg(final.x()).arg(final.y()).arg(final.width())
                                                   .arg(final.height()).arg(word.x()).arg(word.y())
                                                   .arg(word.width()).arg(word.height())));
    QVERIFY(player.textOf(QStringLiteral("#exc-final")).contains(QStringLiteral("Konec hry")));
}

void TestTmpl19::wizardFilePlays()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // The wizard as the insert menu shows it; its exercise plays once finished.
    vqtest::ModalAnswerer answers;
    // The helper runs the lambda while the wizard is open. A failed check inside leaves only the
    // lambda, so the helper's own result is verified as well.
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &wizard, const QDir &folder) {
        wizard.show();
        wizard.button(QWizard::NextButton)->click();
        wizard.findChild<QLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("Hádanka"));
        // The Questions page lets go only of an answer with letters.
        for (int step = 0; step < 6 && wizard.currentId() != 5; ++step) {
            // Each page is filled before Next is pressed. The six rounds are a bound: if a page
            // never lets go, the loop still ends and the checks after it fail.
            fillWizardContent(wizard.currentPage());
            wizard.button(QWizard::NextButton)->click();
        }
        wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("tmpl19_sample.xml"))));
        vqtest::PlayerView player;
        QCOMPARE(player.load(folder.filePath(QLatin1String(pageName))), QStringLiteral("shown"));
        QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("Hádanka"));
        // The wizard always writes its question: the game offers its letters.
        QVERIFY(player.js(QStringLiteral("document.querySelectorAll('.exc-key').length")).toInt() > 0);
        // The page was written by the wizard alone, without the configurator, and must still start
        // without a script message.
        QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join(' ')));
    }));
}

void TestTmpl19::picturesOutsideTitleNotLoaded()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QTemporaryDir box;
    const QDir folder(box.path());
    // The page is unpacked without the dialog, so the configuration can be written by hand with
    // paths of the test's own choosing.
    QCOMPARE(vq::MainWindow::unpackHtml5Exercise(folder.filePath(QLatin1String(pageName))), 1);
    // Sounds that cannot play: the game goes on.
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("ok_sound.mp3"))));
    // Covers three kinds of picture path: absolute for the background, climbing out of the folder
    // for question 1, and a web address for question 2. The sound for a right letter was deleted
    // above, and the one for a wrong letter is a device, not a sound file.
    writeFile(folder.filePath(QStringLiteral("tmpl19_sample.xml")),
              "<template><workspace background=\"/etc/x.png\"><header>H</header><todo>T</todo>"
              "<question_area><question image=\"../../../../outside.png\" hint=\"h\" answer=\"AB\" wrong_limit=\"2\"/>"
              "<question image=\"http://example.invalid/a.png\" hint=\"h\" answer=\"C\" wrong_limit=\"2\"/>"
              "</question_area><timer show=\"off\"/><counter show=\"on\" pic=\"img1\">"
              "<label>Skóre:</label><event type=\"ok\" src=\"ok_sound.mp3\"/>"
              "<event type=\"bad\" src=\"/dev/zero\"/></counter></workspace></template>");
    vqtest::PlayerView player;
    QCOMPARE(player.load(folder.filePath(QLatin1String(pageName))), QStringLiteral("shown"));
    // No image element may be created for either path, so nothing is even requested; the question
    // shows a placeholder in place of its picture.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('img.exc-background').length")).toInt(), 0);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-picture').length")).toInt(), 0);
    QVERIFY(!player.rectOf(QStringLiteral("#exc-picture-missing")).isNull());
    // X is one wrong letter of the two allowed, so A and B can still win. The presses meet both
    // kinds of sound event, and the game must go on through them.
    press(player, QStringLiteral("X"));
    press(player, QStringLiteral("A"));
    press(player, QStringLiteral("B"));
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-question-area"), QStringLiteral("data-result")),
             QStringLiteral("won"));
    QVERIFY(vqtest::waitUntil([&]() {
        return player.attributeOf(QStringLiteral("#exc-question-area"), QStringLiteral("data-question"))
               == QLatin1String("2");
    }));
    // The web address of the second question ends in the same placeholder as the path outside the
    // folder.
    QVERIFY(!player.rectOf(QStringLiteral("#exc-picture-missing")).isNull());
    // The refused pictures do not affect the game's own drawing, which is still the one the
    // counter names.
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-drawing"), QStringLiteral("data-picture")),
             QStringLiteral("img1"));
}

// Creates the application object and runs the slots. The moc include after it is needed because a
// class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestTmpl19)
#include "tst_tmpl19_xvfb.moc"
