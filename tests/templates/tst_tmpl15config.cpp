// The number-line file: what the configurator and the wizard write, what the
// configurator reads back, and how its grid spin boxes step and colour.

#include "templates/tmpl15/Tmpl15AnswerTable.h"
#include "templates/tmpl15/Tmpl15Dialog.h"
#include "templates/tmpl15/Tmpl15DialogSpinBox.h"
#include "templates/tmpl15/Tmpl15Wizard.h"

#include "InsertMenuWizard.h"
#include "LockedFolder.h"
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "XmlLint.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QWizard>
#include <QtTest>

namespace {

// The exact text expected when a new exercise gets one answer and is saved. The compare is byte
// for byte, so double spaces, blank lines and the order of attributes count. The interval from 0
// to 100 is the added answer, which starts out with the ends of the axis.
const char numberLineNewFile[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "\n"
    "<template\n"
    "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/vqws-0.1/tmpl15.xsd\">\n"
    "\n"
    "<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"320\" background=\"\" color=\"#eeeeee\">\n"
    "\n"
    "<todo left=\"20\" top=\"20\" width=\"800\" height=\"80\" color=\"#000000\" font=\"Arial\" size=\"18\" "
    "background=\"#ffffff\"></todo>\n"
    "\n"
    "<axis left=\"20\" top=\"110\" width=\"1000\" height=\"150\" from=\"0\" to=\"100\" step=\"1\" />\n"
    "\n"
    "<solution>\n"
    "<interval from=\"0\" to=\"100\" />\n"
    "</solution>\n"
    "\n"
    "\n"
    "<zoom_in left=\"20\" top=\"270\" width=\"50\" height=\"50\" size=\"0\"\n"
    "    color=\"#FFFFFF\" font=\"arial\" img=\"zoom_in.png\" ></zoom_in>\n"
    "\n"
    "<zoom_out left=\"80\" top=\"270\" width=\"50\" height=\"50\" size=\"0\"\n"
    "    color=\"#FFFFFF\" font=\"arial\" img=\"zoom_out.png\" ></zoom_out>\n"
    "\n"
    "<new_but left=\"750\" top=\"270\" width=\"50\" height=\"50\" size=\"0\"\n"
    "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n"
    "\n"
    "<result_but left=\"810\" top=\"270\" width=\"200\" height=\"50\" size=\"24\"\n"
    "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">Hotovo</result_but>\n"
    "\n"
    "<result_label left=\"200\" top=\"270\"  width=\"520\" height=\"50\" size=\"24\"\n"
    "    color=\"#000000\" font=\"arial\"  background=\"#ffffff\" img=\"\" >Správně!</result_label>\n"
    "\n"
    "\n"
    "</workspace>\n"
    "</template>\n";

// A file that cannot be opened reads as empty text, so the caller's compare fails rather than this
// helper.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Replaces what the file held. It is void because QVERIFY leaves with a plain return, and the file
// is closed when the function ends, before a dialog reads it.
void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Makes the folder together with its missing parents. A QDir is only a path, so the temporary
// folder passed in must outlive every use of the result, as its destructor deletes the tree.
QDir exerciseFolder(const QTemporaryDir &title)
{
    const QDir folder(title.filePath(QStringLiteral("swf/user_swf/exc0001")));
    folder.mkpath(QStringLiteral("."));
    return folder;
}

// Looks the widget up by object name and type, at any depth, and gives null when either does not
// fit. A base class fits too: "toBox" is found both as a QSpinBox and as a Tmpl15DialogSpinBox.
template <class T>
T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

// Puts the answers into one string in row order, such as "1-2 5-6", so a single compare covers
// their number, order and values. No answers give an empty string.
QString answersText(vq::Tmpl15AnswerTable *table)
{
    QStringList list;
    for (const auto &answer : table->answers())
        list << QStringLiteral("%1-%2").arg(answer.first).arg(answer.second);
    return list.join(QLatin1Char(' '));
}

// Asks for the active colour group by name, so the result does not change with which window has
// the focus.
QColor textColor(QWidget *w)
{
    return w->palette().color(QPalette::Active, QPalette::Text);
}

// The axis and the solution go in as given, so a case can break either one or leave it out with an
// empty string. The entities in the background and the task test that reading decodes them.
QString numberLineFile(const QString &axis, const QString &solution)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template><workspace background=\"a&amp;b.png\" "
                          "color=\"#102030\"><todo color=\"#ff0000\" font=\"Times\" size=\"20\">Označ &lt;čísla&gt;</todo>")
           + axis + solution + QStringLiteral("</workspace></template>\n");
}

} // namespace

// Each test makes its own folder and dialog, so the tests share no state. The ModalAnswerer is
// always created before the dialog or wizard, so that message boxes they open while being built or
// shown find it in place.
class TestTmpl15Config : public QObject
{
    Q_OBJECT

private slots:
    void newExerciseByteForByte();
    void gridStepping();
    void deleteAndReuseRows();
    void readingCases_data();
    void readingCases();
    void roundTripKeepsMarkup();
    void configuratorWriteFailureKeepsOpen();
    void backgroundPicture_data();
    void backgroundPicture();
    void wizardBasicHandsOverToConfigurator();
    void wizardAllOptionsAndTable();
    void wizardWriteFailureStaysOpen();
};

void TestTmpl15Config::newExerciseByteForByte()
{
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    vqtest::ModalAnswerer answerer;
    // The folder holds no settings file yet, so the dialog must show the values of a new exercise:
    // an axis from 0 to 100 by 1, intervals and no answer.
    vq::Tmpl15Dialog dialog(folder, QStringLiteral("tmpl15.html"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor číselné osy"));
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxFrom")->value(), 0);
    QCOMPARE(child<QSpinBox>(dialog, "toBox")->value(), 100);
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxStep")->value(), 1);
    QVERIFY(child<QRadioButton>(dialog, "cbIntervals")->isChecked());
    QCOMPARE(dialog.answers()->rowsUsed(), 0);
    auto *ok = child<QPushButton>(dialog, "saveButton");
    // Without an answer there is nothing to save, so the button is off until the first row is
    // added.
    QVERIFY(!ok->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "prevButton")->isEnabled());
    // A new row takes the ends of the axis as its interval.
    child<QPushButton>(dialog, "newButton")->click();
    QCOMPARE(answersText(dialog.answers()), QStringLiteral("0-100"));
    QVERIFY(ok->isEnabled());
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString path = folder.filePath(QStringLiteral("tmpl15_sample.xml"));
    QCOMPARE(readAll(path), QString::fromUtf8(numberLineNewFile));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
}

// Follows one answer box on an axis that starts at 3 and steps by 5, so its marks are 3, 8, 13 and
// so on. The marks count from the start of the axis and not from zero, which a start of 0 would
// not reveal.
void TestTmpl15Config::gridStepping()
{
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    vqtest::ModalAnswerer answerer;
    vq::Tmpl15Dialog dialog(folder, QStringLiteral("tmpl15.html"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *from = child<QSpinBox>(dialog, "spinBoxFrom");
    auto *to = child<vq::Tmpl15DialogSpinBox>(dialog, "toBox");
    auto *ok = child<QPushButton>(dialog, "saveButton");
    child<QRadioButton>(dialog, "cbPoints")->setChecked(true);
    child<QSpinBox>(dialog, "spinBoxStep")->setValue(5);
    from->setValue(3);
    child<QPushButton>(dialog, "newButton")->click();
    vq::Tmpl15DialogSpinBox *start = dialog.answers()->startBox(0);
    QCOMPARE(start->value(), 3);
    QVERIFY(ok->isEnabled());
    QTest::keyClick(start, Qt::Key_Up);
    QCOMPARE(start->value(), 8);
    QTest::keyClick(start, Qt::Key_Up);
    QCOMPARE(start->value(), 13);

    // A typed value stands as typed and shows blue off the grid.
    start->setFocus();
    // The spin box's inner editor is selected whole so that the typed digits replace the old value
    // instead of joining it.
    start->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(start, QStringLiteral("10"));
    QCOMPARE(start->value(), 10);
    QCOMPARE(textColor(start), QColor(Qt::blue));
    // 10 lies between the marks 8 and 13, and an answer off the marks blocks saving.
    QVERIFY(!ok->isEnabled());
    // From a value off the marks a step goes to the nearest mark in that direction: 10 goes up to
    // 13, not to 15, and below it goes down to 8.
    QTest::keyClick(start, Qt::Key_Up);
    QCOMPARE(start->value(), 13);
    // The start box of the axis keeps the normal colour as long as the axis is valid, so it serves
    // as the reference.
    QCOMPARE(textColor(start), textColor(from));
    start->setValue(10);
    QTest::keyClick(start, Qt::Key_Down);
    QCOMPARE(start->value(), 8);
    QVERIFY(ok->isEnabled());

    // A reversed axis turns the axis and the answers red.
    to->setFocus();
    to->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(to, QStringLiteral("2"));
    // The axis now runs from 3 to 2. The answer box still holds 8, a mark of the earlier axis, yet
    // it turns red, so a reversed axis colours the answers whatever their values.
    QCOMPARE(to->value(), 2);
    QCOMPARE(textColor(from), QColor(Qt::red));
    QCOMPARE(textColor(to), QColor(Qt::red));
    QCOMPARE(textColor(start), QColor(Qt::red));
    QVERIFY(!ok->isEnabled());

    // Steps stop at the end of the range, off the grid or not.
    to->setValue(2000000000);
    // The next mark after 1999999999 would be 2000000003, past the end of the axis. The step
    // therefore stops at 2000000000, although that is no mark itself: 2000000000 less 3 does not
    // divide by 5.
    start->setValue(1999999999);
    QTest::keyClick(start, Qt::Key_Up);
    QCOMPARE(start->value(), 2000000000);
}

void TestTmpl15Config::deleteAndReuseRows()
{
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    vqtest::ModalAnswerer answerer;
    vq::Tmpl15Dialog dialog(folder, QStringLiteral("tmpl15.html"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    vq::Tmpl15AnswerTable *table = dialog.answers();
    dialog.addAnswer(1, 2);
    dialog.addAnswer(3, 4);
    dialog.addAnswer(5, 6);
    // Kept to show later that a row added after a deletion gets this very box back.
    vq::Tmpl15DialogSpinBox *lastBox = table->startBox(2);
    // The clicks below go by column: 0 deletes the row, 4 moves it up and 5 moves it down.
    auto *view = child<QTableView>(dialog, "tableView");
    // The up cell of the first row and the down cell of the last do nothing.
    dialog.on_tableView_clicked(view->model()->index(0, 4));
    dialog.on_tableView_clicked(view->model()->index(2, 5));
    QCOMPARE(answersText(table), QStringLiteral("1-2 3-4 5-6"));
    // Moving the third row up swaps it with the second.
    dialog.on_tableView_clicked(view->model()->index(2, 4));
    QCOMPARE(answersText(table), QStringLiteral("1-2 5-6 3-4"));
    // The answer is queued before the click because the question opens and closes within it.
    answerer.push(QMessageBox::Yes);
    dialog.on_tableView_clicked(view->model()->index(1, 0));
    QCOMPARE(answerer.last().text, QStringLiteral("Opravdu smazat?"));
    QCOMPARE(answersText(table), QStringLiteral("1-2 3-4"));
    // Deleting does not take a row out of the view: the answers behind it move up and the last row
    // is hidden.
    QVERIFY(view->isRowHidden(2));
    child<QPushButton>(dialog, "newButton")->click();
    // The hidden row comes back with the same box but with fresh values, the ends of the axis, and
    // nothing left from the deleted answer.
    QCOMPARE(table->startBox(2), lastBox);
    QVERIFY(!view->isRowHidden(2));
    QCOMPARE(answersText(table), QStringLiteral("1-2 3-4 0-100"));
    // Answering No must leave all three rows.
    answerer.push(QMessageBox::No);
    dialog.on_tableView_clicked(view->model()->index(0, 0));
    QCOMPARE(table->rowsUsed(), 3);
}

// Each row gives a file, the message it must cause, and the values the dialog must show
// afterwards. An empty message means that no box may open. Where reading breaks off, what was read
// before stays and the rest keeps the values of a new exercise: 0, 100, 1 and intervals.
void TestTmpl15Config::readingCases_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("intervals");
    QTest::addColumn<QString>("answers");

    // A step of 10 differs from the default of 1, so the expected step proves that the axis was
    // really read.
    const QString axis = QStringLiteral("<axis from=\"0\" to=\"100\" step=\"10\" />");
    // An empty solution is no error, and with nothing to tell the kind of answers the dialog stays
    // on intervals.
    QTest::newRow("empty list") << numberLineFile(axis, QStringLiteral("<solution>\n</solution>")) << QString() << 0
                                << 100 << 10 << true << QString();
    // A point fills both ends of its row, so 20 reads as "20-20". The 45 is off the marks of a
    // step of 10 and still loads as it is.
    QTest::newRow("points") << numberLineFile(axis, QStringLiteral("<solution><point value=\"20\" /><point value=\"45\" />"
                                                                   "</solution>"))
                            << QString() << 0 << 100 << 10 << false << QStringLiteral("20-20 45-45");
    // One interval is enough to make the whole list intervals, and the point becomes the interval
    // from 20 to 20.
    QTest::newRow("mixed reads as intervals")
        << numberLineFile(axis, QStringLiteral("<solution><point value=\"20\" /><interval from=\"30\" to=\"40\" />"
                                               "</solution>"))
        << QString() << 0 << 100 << 10 << true << QStringLiteral("20-20 30-40");
    // A step below 1 would never move along the axis, so 0 is raised to 1, as is the -7 in the
    // next case. A negative start is kept.
    QTest::newRow("step 0") << numberLineFile(QStringLiteral("<axis from=\"-5\" to=\"5\" step=\"0\" />"),
                                              QStringLiteral("<solution></solution>"))
                            << QString() << -5 << 5 << 1 << true << QString();
    // 2100000000 still fits an int but is above the limit of the box, so it is cut to 2000000000.
    // The end stays at -3: a reversed axis loads without a message.
    QTest::newRow("from 2100000000 clamped")
        << numberLineFile(QStringLiteral("<axis from=\"2100000000\" to=\"-3\" step=\"-7\" />"),
                          QStringLiteral("<solution></solution>"))
        << QString() << 2000000000 << -3 << 1 << true << QString();
    // 3000000000 is beyond the largest int, 2147483647, so it does not convert at all and the
    // default 0 is used rather than the limit. The other two attributes are read all the same.
    QTest::newRow("from 3000000000 not a number")
        << numberLineFile(QStringLiteral("<axis from=\"3000000000\" to=\"50\" step=\"5\" />"),
                          QStringLiteral("<solution></solution>"))
        << QString() << 0 << 50 << 5 << true << QString();
    // Reading stops at "abc": the 10 before it stays and the 30 after it is not read. The dialog
    // also stays on intervals, although a point had already been taken.
    QTest::newRow("bad point keeps the answers before")
        << numberLineFile(axis, QStringLiteral("<solution><point value=\"10\" /><point value=\"abc\" />"
                                               "<point value=\"30\" /></solution>"))
        << QStringLiteral("Hodnota bodu \"abc\" je neplatná.") << 0 << 100 << 10 << true << QStringLiteral("10-10");
    QTest::newRow("bad interval start")
        << numberLineFile(axis, QStringLiteral("<solution><interval from=\"x1\" to=\"3\" /></solution>"))
        << QStringLiteral("Začátek intervalu \"x1\" je neplatný.") << 0 << 100 << 10 << true << QString();
    // An empty attribute is as invalid as one with letters, and the message quotes it as "".
    QTest::newRow("bad interval end")
        << numberLineFile(axis, QStringLiteral("<solution><interval from=\"1\" to=\"\" /></solution>"))
        << QStringLiteral("Konec intervalu \"\" je neplatný.") << 0 << 100 << 10 << true << QString();
    // The answer before the missing end tag is kept.
    QTest::newRow("no end of solution")
        << numberLineFile(axis, QStringLiteral("<solution><interval from=\"1\" to=\"2\" />"))
        << QStringLiteral("Nenalezen tag /solution.") << 0 << 100 << 10 << true << QStringLiteral("1-2");
    QTest::newRow("no solution") << numberLineFile(axis, QString()) << QStringLiteral("Nenalezen tag solution.") << 0
                                 << 100 << 10 << true << QString();
    // Both the axis and the solution are missing, and the message names the axis because it is
    // looked for first.
    QTest::newRow("no axis") << numberLineFile(QString(), QString()) << QStringLiteral("Nenalezen tag axis.") << 0 << 100
                             << 1 << true << QString();
    // An element inside the task upsets the search for what follows it: the axis is in the file
    // but is reported as not found, and its start of 5 is not taken.
    QTest::newRow("child in todo")
        << QStringLiteral("<template><workspace><todo>ab<b>c</b></todo><axis from=\"5\" /></workspace></template>")
        << QStringLiteral("Nenalezen tag axis.") << 0 << 100 << 1 << true << QString();
    QTest::newRow("no todo") << QStringLiteral("<template><workspace></workspace></template>")
                             << QStringLiteral("Nenalezen tag todo.") << 0 << 100 << 1 << true << QString();
    QTest::newRow("no workspace") << QStringLiteral("<template/>") << QStringLiteral("Nenalezen tag workspace.") << 0
                                  << 100 << 1 << true << QString();
}

void TestTmpl15Config::readingCases()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, step);
    QFETCH(bool, intervals);
    QFETCH(QString, answers);
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    // The file has to be in place before the dialog is created for this folder.
    writeFile(folder.filePath(QStringLiteral("tmpl15_sample.xml")), file);
    vqtest::ModalAnswerer answerer;
    vq::Tmpl15Dialog dialog(folder, QStringLiteral("tmpl15.html"), nullptr);
    // Building the dialog opens no box. A reading error may be reported only once the dialog is
    // shown.
    QVERIFY(answerer.shown().isEmpty());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (message.isEmpty()) {
        QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    } else {
        // Exactly one box: reading ends at the first error and does not go on to report others.
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().text, message);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    }
    // The values are compared in failing cases too, so a message alone is not enough to pass.
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxFrom")->value(), from);
    QCOMPARE(child<QSpinBox>(dialog, "toBox")->value(), to);
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxStep")->value(), step);
    QCOMPARE(child<QRadioButton>(dialog, "cbIntervals")->isChecked(), intervals);
    QCOMPARE(answersText(dialog.answers()), answers);
}

void TestTmpl15Config::roundTripKeepsMarkup()
{
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    const QString path = folder.filePath(QStringLiteral("tmpl15_sample.xml"));
    // The marks run from -20 by 4, so -12 is two steps and 8 is seven steps from the start. Both
    // answers are on the marks, and the save button can be used without any change.
    writeFile(path, numberLineFile(QStringLiteral("<axis from=\"-20\" to=\"20\" step=\"4\" />"),
                                   QStringLiteral("<solution><point value=\"-12\" /><point value=\"8\" /></solution>")));
    vqtest::ModalAnswerer answerer;
    {
        // The inner block ends the dialog before the file is read back.
        vq::Tmpl15Dialog dialog(folder, QStringLiteral("tmpl15.html"), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The fields show the decoded characters, while the file checked below must hold the
        // entities again.
        QCOMPARE(child<QLineEdit>(dialog, "bgImg")->text(), QStringLiteral("a&b.png"));
        QCOMPARE(child<QLineEdit>(dialog, "todoText")->text(), QStringLiteral("Označ <čísla>"));
        QCOMPARE(dialog.bgColorValue(), QColor(0x10, 0x20, 0x30));
        child<QPushButton>(dialog, "saveButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const QString xml = readAll(path);
    QVERIFY2(xml.contains(QStringLiteral("background=\"a&amp;b.png\" color=\"#102030\">")), qPrintable(xml));
    // The task in the source file had no background, so the saved one gets #ffffff. Its colour,
    // font and size are those that were read.
    QVERIFY(xml.contains(QStringLiteral("color=\"#ff0000\" font=\"Times\" size=\"20\" background=\"#ffffff\">"
                                        "Označ &lt;čísla&gt;</todo>")));
    QVERIFY(xml.contains(QStringLiteral("from=\"-20\" to=\"20\" step=\"4\" />")));
    // Points are written back as points, in their old order, and do not turn into intervals.
    QVERIFY(xml.contains(QStringLiteral("<solution>\n<point value=\"-12\" />\n<point value=\"8\" />\n</solution>\n")));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
}

void TestTmpl15Config::configuratorWriteFailureKeepsOpen()
{
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    // A folder in the file's place cannot be written over.
    QVERIFY(folder.mkdir(QStringLiteral("tmpl15_sample.xml")));
    vqtest::ModalAnswerer answerer;
    vq::Tmpl15Dialog dialog(folder, QStringLiteral("tmpl15.html"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Anything recorded while the dialog opened on the unreadable path is dropped, so last() below
    // can only be about the save.
    answerer.clear();
    child<QPushButton>(dialog, "newButton")->click();
    child<QPushButton>(dialog, "saveButton")->click();
    const QString path = folder.filePath(QStringLiteral("tmpl15_sample.xml"));
    QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
    QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
    // The reason in the message comes from the system, so saveFileError() supplies the expected
    // text for this path.
    QCOMPARE(answerer.last().text,
             QStringLiteral("Nelze zapsat soubor %1:\n%2.").arg(path, vqtest::saveFileError(path)));
    // Rejected is also the result of a dialog that has not been closed, so the visible window is
    // what shows that it stayed open with the answer still in it.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestTmpl15Config::backgroundPicture_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("a picture") << true;
    QTest::newRow("not a picture") << false;
}

void TestTmpl15Config::backgroundPicture()
{
    QFETCH(bool, picture);
    QTemporaryDir title;
    QTemporaryDir outside;
    const QDir folder = exerciseFolder(title);
    // The picture lies outside the exercise folder, as a file the user picks usually does.
    const QString path = outside.filePath(QStringLiteral("pozadi.png"));
    if (picture) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(path));
    } else {
        // The name still ends in .png, so the file can be refused only for its content.
        writeFile(path, QStringLiteral("no picture"));
    }
    vqtest::ModalAnswerer answerer;
    vq::Tmpl15Dialog dialog(folder, QStringLiteral("tmpl15.html"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // An earlier name in the field shows whether a refused file leaves it alone.
    child<QLineEdit>(dialog, "bgImg")->setText(QStringLiteral("stare.png"));
    answerer.clear();
    // This path answers the file dialog that the click opens. Clearing first makes shown() count
    // from here: one entry for the file dialog alone, two when the error message follows it.
    answerer.pushValue(path);
    child<QPushButton>(dialog, "selBgImg")->click();
    if (picture) {
        // The field takes the bare file name, without the folder it was picked from.
        QCOMPARE(child<QLineEdit>(dialog, "bgImg")->text(), QStringLiteral("pozadi.png"));
        QCOMPARE(answerer.shown().size(), 1);
    } else {
        QCOMPARE(child<QLineEdit>(dialog, "bgImg")->text(), QStringLiteral("stare.png"));
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.last().text, QStringLiteral("Soubor %1 se nepodařilo zpracovat jako obrázek.")
                                           .arg(QDir::toNativeSeparators(path)));
    }
}

void TestTmpl15Config::wizardBasicHandsOverToConfigurator()
{
    vqtest::ModalAnswerer answerer;
    // The checks run inside a void lambda, so a failed one leaves only the lambda. The outer
    // QVERIFY looks at what wizardFromInsertMenu itself reports.
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl15Wizard>(15, answerer, [&](vq::Tmpl15Wizard &wizard, const QDir &folder) {
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce číselnou osou"));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // The page ids are collected on the way and compared at the end, so that a skipped or
        // added page shows up as a wrong list.
        QList<int> visited{wizard.currentId()};
        wizard.button(QWizard::NextButton)->click();
        visited << wizard.currentId();
        QCOMPARE(wizard.currentPage()->title(), QStringLiteral("Úkol"));
        // The page holds the task alone.
        QVERIFY(!wizard.findChild<QLineEdit *>(QStringLiteral("leName"))->isVisible());
        QVERIFY(wizard.findChild<QLineEdit *>(QStringLiteral("leTask"))->isVisible());
        // The ampersand is there to test the escaping: the file must hold "20 &amp; 40".
        wizard.findChild<QLineEdit *>(QStringLiteral("leTask"))->setText(QStringLiteral("Vyznač 20 & 40"));
        wizard.button(QWizard::NextButton)->click();
        visited << wizard.currentId();
        auto *from = child<QSpinBox>(wizard, "fromBox");
        // The wizard does not offer a start below 0, although the configurator reads one from a
        // file.
        QCOMPARE(from->minimum(), 0);
        QCOMPARE(child<QSpinBox>(wizard, "stepBox")->minimum(), 1);
        QCOMPARE(child<QSpinBox>(wizard, "toBox")->value(), 100);
        QVERIFY(child<QSpinBox>(wizard, "toBox")->isVisible());
        QCOMPARE(wizard.currentPage()->title(), QStringLiteral("Nastavení"));
        wizard.button(QWizard::NextButton)->click();
        visited << wizard.currentId();
        // No answer yet: the page says so and stays.
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 3);
        QCOMPARE(answerer.last().text,
                 QStringLiteral("Číselná osa nemá žádnou odpověď: přidejte odpověď tlačítkem \"Přidat\"."));
        // One added answer is enough for Next to leave the page.
        wizard.findChild<QPushButton *>(QStringLiteral("newButton"))->click();
        wizard.button(QWizard::NextButton)->click();
        visited << wizard.currentId();
        // Id 4, the page of optional settings, is passed over in the basic path.
        QCOMPARE(visited, (QList<int>{0, 1, 2, 3, 5}));

        // The configurator opens on the written file (and is cancelled).
        bool configuratorRan = false;
        // The configurator opens during the click on Finish, so its handler is queued before. It
        // only notes whether the dialog was of the right type, and the check follows when the
        // click returns.
        answerer.pushDialog([&configuratorRan](QWidget *w) {
            configuratorRan = qobject_cast<vq::Tmpl15Dialog *>(w) != nullptr;
            return int(QDialog::Rejected);
        });
        wizard.button(QWizard::FinishButton)->click();
        QVERIFY(configuratorRan);
        // Cancelling the configurator does not undo the wizard: it still ends as accepted and its
        // file stays.
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString path = folder.filePath(QStringLiteral("tmpl15_sample.xml"));
        const QString xml = readAll(path);
        QVERIFY2(xml.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\">")), qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral(">Vyznač 20 &amp; 40</todo>")));
        // The answer added in the table must be in the file, so the list may not be empty.
        QVERIFY2(!xml.contains(QStringLiteral("<solution>\n</solution>\n")), qPrintable(xml));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
    }));
}

void TestTmpl15Config::wizardAllOptionsAndTable()
{
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl15Wizard>(15, answerer, [&](vq::Tmpl15Wizard &wizard, const QDir &folder) {
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // All options: page Optional comes after Table.
        const QList<QRadioButton *> radios = wizard.page(0)->findChildren<QRadioButton *>();
        QCOMPARE(radios.size(), 2);
        // The second button chooses all options, which brings in page 4 later on.
        radios.at(1)->setChecked(true);
        // Three steps lead from page 0 to page 3, the table of answers.
        for (int i = 0; i < 3; ++i)
            wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 3);
        auto *step = child<QSpinBox>(wizard, "stepBox");
        // The step and the kind of answers belong to the settings page already passed, but they
        // are set from here and the table follows them at once.
        step->setValue(10);
        child<QRadioButton>(wizard, "pointsButton")->setChecked(true);
        auto *add = wizard.findChild<QPushButton *>(QStringLiteral("newButton"));
        add->click();
        add->click();
        add->click();
        vq::Tmpl15AnswerTable *table = wizard.answers();
        table->startBox(1)->setValue(20);
        // With a start of 0 and a step of 10 the marks are 0, 10, 20, so 20 fits and 35 does not.
        table->startBox(2)->setValue(35);
        // Off the grid: coloured as it is typed.
        QCOMPARE(textColor(table->startBox(2)), QColor(Qt::blue));
        auto *view = child<QTableView>(wizard, "answersTable");
        // The columns work as in the configurator: 4 moves up, 5 moves down, 0 deletes. The starts
        // go from 0, 20, 35 to 0, 35, 20, then to 35, 0, 20, and deleting the middle row leaves 35
        // and 20. For points the second number stays 0 and is not written.
        wizard.on_answersTable_clicked(view->model()->index(2, 4));
        QCOMPARE(answersText(table), QStringLiteral("0-0 35-0 20-0"));
        wizard.on_answersTable_clicked(view->model()->index(0, 5));
        QCOMPARE(answersText(table), QStringLiteral("35-0 0-0 20-0"));
        answerer.push(QMessageBox::Yes);
        wizard.on_answersTable_clicked(view->model()->index(1, 0));
        QCOMPARE(answersText(table), QStringLiteral("35-0 20-0"));
        // 35 lies between the axis's marks, where the pupil cannot mark it.
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 3);
        QCOMPARE(answerer.last().text, QStringLiteral("Některá odpověď neleží na ose: opravte odpovědi vyznačené barvou, "
                                                      "nebo rozsah a krok osy."));
        // 30 is a mark, so the same click on Next now goes through.
        table->startBox(0)->setValue(30);
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 4);
        wizard.findChild<QLineEdit *>(QStringLiteral("leBg"))->setText(QStringLiteral("moje & pozadi.png"));
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 5);
        // Without the tick Finish opens no configurator, which is why no handler is queued here.
        // The search takes the first check box in the whole wizard, so another one placed before
        // it would be changed instead.
        wizard.findChild<QCheckBox *>()->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString path = folder.filePath(QStringLiteral("tmpl15_sample.xml"));
        const QString xml = readAll(path);
        QVERIFY2(xml.contains(QStringLiteral("background=\"moje &amp; pozadi.png\" color=\"#ffffff\">")), qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral("from=\"0\" to=\"100\" step=\"10\" />")));
        // The points are written in the order of the rows, 30 before 20, and are not sorted.
        QVERIFY(xml.contains(QStringLiteral("<solution>\n<point value=\"30\" />\n<point value=\"20\" />\n</solution>\n")));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
    }));
}

void TestTmpl15Config::wizardWriteFailureStaysOpen()
{
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl15Wizard>(15, answerer, [&](vq::Tmpl15Wizard &wizard, const QDir &folder) {
        // A folder under the file's name makes the write fail when the wizard finishes.
        QVERIFY(folder.mkdir(QStringLiteral("tmpl15_sample.xml")));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // Four steps visit pages 0 to 3 and end on page 5. Each page is filled before Next,
        // because the table page does not let go without an answer.
        for (int i = 0; i < 4; ++i) {
            fillWizardContent(wizard.currentPage());
            wizard.button(QWizard::NextButton)->click();
        }
        QCOMPARE(wizard.currentId(), 5);
        wizard.button(QWizard::FinishButton)->click();
        const QString path = wizard.configFilePath();
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
        // The wording differs from the configurator's message for the same failure, so the two
        // texts are not interchangeable.
        QCOMPARE(answerer.last().text,
                 QStringLiteral("Nemohu zapsat soubor %1:\n%2.").arg(path, vqtest::saveFileError(path)));
        // After the failed write the wizard stays on its last page, so the entries are not lost.
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentId(), 5);
    }));
}

// The class with Q_OBJECT is defined in this .cpp file, so the moc output is included after it.
QTEST_MAIN(TestTmpl15Config)
#include "tst_tmpl15config.moc"
