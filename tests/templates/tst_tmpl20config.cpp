// The number-line configurator: its new values, the file it writes byte for
// byte, the examples as items, the axis check, the reading of files and a
// folder that refuses the file.
#include "XmlLint.h"
#include "LockedFolder.h"
#include "ConfiguratorRefusal.h"
#include "ModalAnswerer.h"

#include "templates/tmpl20/Tmpl20Dialog.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// True when the file opened and took the whole array. A failed write returns -1, which never
// equals a size, so it counts as false too. WriteOnly empties a file that is already there, and
// the bytes are flushed when the local QFile is destroyed on return.
bool tmpl20Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Takes the texts row by row, empty ones included, so that one comparison checks count, order and
// wording of the list together.
QStringList tmpl20Entries(const vq::Tmpl20Dialog &dialog)
{
    QStringList list;
    for (int i = 0; i < dialog.questions->count(); ++i)
        list << dialog.questions->item(i)->text();
    return list;
}

// The test compares the file with this text as a whole, so a moved blank line or a changed
// attribute order counts as a failure. There is no line break after the closing game tag. The axis
// line repeats the values that newExercise finds in the spin boxes, and showNumbers "all" is what
// the choice "Všude" becomes in the file.
const char tmpl20NewFile[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "\n"
    "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/xsd/tmpl20.xsd\"\n"
    "   version=\"4\" font=\"Arial\" axis_font_size=\"12\">\n"
    "\n"
    "<graphics right=\"\" wrong=\"\"/>\n"
    "\n"
    "<header></header>\n"
    "\n"
    "<todo></todo>\n"
    "\n"
    "<axis start=\"0\" end=\"10\" step=\"1\" bigStep=\"1\" showNumbers=\"all\"/>\n"
    "\n"
    "<questions random=\"false\" keep_first=\"false\" finalImage=\"\">\n"
    "</questions>\n"
    "\n"
    "</game>";

} // namespace

// The tests share nothing: each builds its own temporary folder and dialog, so they can run singly
// or in another order. In each the ModalAnswerer is declared before the dialog and so outlives it,
// ready for a modal window that would otherwise block the run. Qt Test pairs a slot with its _data
// table by name.
class TestTmpl20Config : public QObject
{
    Q_OBJECT
private slots:
    void newExercise();
    void unsolvableExamplesAreRefused_data();
    void unsolvableExamplesAreRefused();
    void examplesWritten();
    void intervalChecked();
    void examplesTyped();
    void reading_data();
    void reading();
    void failedWriteKeepsDialog();
    void headerBlock();
};

void TestTmpl20Config::newExercise()
{
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    vq::Tmpl20Dialog dialog(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor číselné osy"));
    QVERIFY(dialog.header->text().isEmpty() && dialog.todo->text().isEmpty());
    QVERIFY(dialog.finalImage->text().isEmpty() && dialog.imgRight->text().isEmpty());
    QCOMPARE(dialog.cbLabels->currentText(), QStringLiteral("Všude"));
    // The number box belongs to one choice of the list, the one at index 5, and stays disabled
    // with the choice that a new exercise starts with.
    QVERIFY(!dialog.sbLabels->isEnabled());
    QCOMPARE(dialog.sbStart->value(), 0);
    QCOMPARE(dialog.sbEnd->value(), 10);
    QCOMPARE(dialog.sbStep->value(), 1);
    QCOMPARE(dialog.sbBigStep->value(), 1);
    QCOMPARE(dialog.lbFont->text(), QStringLiteral("Arial"));
    QVERIFY(!dialog.cbQuestRandom->isChecked() && !dialog.cbKeepFirst->isChecked());
    QCOMPARE(dialog.questions->count(), 0);
    QVERIFY(dialog.btnPrev->isEnabled() && dialog.btnOk->isEnabled());

    // OK refuses an exercise without examples (below); the new file as the
    // preview writes it.
    QVERIFY(dialog.saveConfig());
    // The right side is measured up to the terminating null of the array, so the comparison covers
    // the text from the XML declaration to the last tag.
    QCOMPARE(vqtest::readFileAt(dialog.configFilePath()), QByteArray(tmpl20NewFile));
    QVERIFY(answers.shown().isEmpty());
}

// The pupil clicks the start value and the end of every jump on the axis:
// without an example there is nothing to click, and a value that is no
// mark of the axis can never be clicked right.
void TestTmpl20Config::unsolvableExamplesAreRefused_data()
{
    // An empty refusal marks a row that OK must accept; otherwise it is the full text of the
    // expected message.
    QTest::addColumn<QStringList>("examples");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("refusal");
    const QString noExample = QStringLiteral("Cvičení nemá žádný příklad. Napište, prosím, příklad (např. 3 + 4) a "
                                             "přidejte jej tlačítkem \"Přidat\".");
    // The rows fill %1 with the example, %2 with the end of the axis and %3 with its step. The
    // start is fixed as 0 in the text because no row changes it. Chained arg calls fill the lowest
    // marker left, so the order example, end, step matters.
    const QString offAxis = QStringLiteral("Příklad \"%1\" vychází mimo značky osy (od 0 do %2 po %3): žák jej nemůže "
                                           "vyřešit správně. Upravte, prosím, příklad nebo nastavení osy.");
    QTest::newRow("nothing typed") << QStringList() << 1 << noExample;
    // An empty text, a sign between spaces and a lone hyphen all go into the list as entries, yet
    // hold no number. OK must therefore give the same refusal as for an empty list.
    QTest::newRow("entries without a number")
        << QStringList({QString(), QStringLiteral(" + "), QStringLiteral("-")}) << 1 << noExample;
    // The sum 2 lies on the axis, but the start value -3 lies below 0. This shows that the start
    // is checked as well as the end of the jump.
    QTest::newRow("start below the axis") << QStringList({QStringLiteral("- 3 + 5")}) << 1
                                          << offAxis.arg(QStringLiteral("- 3 + 5")).arg(10).arg(1);
    // The first example ends on 7 and is fine; the second ends on 13, past 10. The message must
    // name the second, so the check has to go on beyond the first entry.
    QTest::newRow("a jump past the end") << QStringList({QStringLiteral("3 + 4"), QStringLiteral("8 + 5")}) << 1
                                         << offAxis.arg(QStringLiteral("8 + 5")).arg(10).arg(1);
    // Typed with an en dash, which has to count as a minus: 4 - 6 gives -2, below the start of the
    // axis.
    QTest::newRow("a jump back past the start")
        << QStringList({QStringLiteral("4 \u2013 6")}) << 1 << offAxis.arg(QStringLiteral("4 \u2013 6")).arg(10).arg(1);
    // With step 2 the marks are 0, 2, 4, 6, 8 and 10. The start value 2 is a mark, but the jump
    // ends on 5, which lies within the axis and still cannot be clicked.
    QTest::newRow("between the marks of step 2") << QStringList({QStringLiteral("2 + 3")}) << 2
                                                 << offAxis.arg(QStringLiteral("2 + 3")).arg(10).arg(2);
    // The first example goes 3, 7, 5 and the last goes from 10 to 0, so both ends of the axis
    // count as marks. The empty entry between them must not stop the others from being accepted.
    QTest::newRow("sums on the axis, an empty entry beside")
        << QStringList({QStringLiteral("3 + 4 \u2013 2"), QString(), QStringLiteral("10 - 10")}) << 1 << QString();
}

void TestTmpl20Config::unsolvableExamplesAreRefused()
{
    QFETCH(QStringList, examples);
    QFETCH(int, step);
    QFETCH(QString, refusal);
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    vq::Tmpl20Dialog dialog(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
    dialog.show();
    // The step is set before OK is clicked, since the refusal depends on the axis as it stands at
    // that moment.
    dialog.sbStep->setValue(step);
    // The text is set directly and not typed, so the key handling of the line, which examplesTyped
    // covers, plays no part here. An empty text is added as an entry too.
    for (const QString &example : examples) {
        dialog.question->setText(example);
        dialog.btnQuestionAdd->click();
    }
    dialog.btnOk->click();
    if (refusal.isEmpty()) {
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(vqtest::readFileAt(dialog.configFilePath())
                    .contains("<question>\n<item>3</item>\n<item>4</item>\n<item>-2</item>\n</question>\n"));
        // An accepted OK leaves more than the configuration: the player's script has to be in the
        // folder too.
        QVERIFY(QFileInfo::exists(QDir(box.path()).filePath(QStringLiteral("tmpl20.js"))));
        return;
    }
    // The dialog stays open with what was typed.
    VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, dialog.configFilePath()), refusal);
    // The list must hold the entries exactly as they were added, unusable ones included, so that
    // the user can correct them.
    QCOMPARE(tmpl20Entries(dialog), examples);
}

void TestTmpl20Config::examplesWritten()
{
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    // The picture starts in a second folder, so finding it in the exercise folder later proves
    // that choosing it copied it there.
    QTemporaryDir outside;
    const QString picture = QDir(outside.path()).filePath(QStringLiteral("spravne.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(picture));
    // The path is built here because the dialog that writes the file is gone by the time the file
    // is read.
    const QString configPath = QDir(box.path()).filePath(QStringLiteral("tmpl20_sample.xml"));
    {
        // The inner block destroys this dialog before the second one opens, so what the second
        // shows can have come from the file alone.
        vq::Tmpl20Dialog dialog(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
        dialog.show();
        for (const QString &example : {QStringLiteral("3 + 4 \u2013 2"), QStringLiteral("- 3 + 5")}) {
            dialog.question->setText(example);
            dialog.btnQuestionAdd->click();
        }
        QCOMPARE(tmpl20Entries(dialog), QStringList({QStringLiteral("3 + 4 \u2013 2"), QStringLiteral("- 3 + 5")}));
        // The choice comes before the number: choosing index 5 sets the range of the number box
        // from the axis, as intervalChecked shows, and a value set earlier could be changed by
        // that.
        dialog.cbLabels->setCurrentIndex(5);
        QVERIFY(dialog.sbLabels->isEnabled());
        dialog.sbLabels->setValue(7);
        // The answer is queued before the click, because the click opens a modal window and
        // returns after it has been answered.
        answers.pushValue(picture);
        dialog.btnImgRightSel->click();
        QVERIFY2(!dialog.imgRight->text().isEmpty(), "the picture was not brought in");
        // "- 3 + 5" starts off an axis from 0, which OK refuses; the file is
        // written as the preview writes it.
        QVERIFY(dialog.saveConfig());
    }
    const QString xml = QString::fromUtf8(vqtest::readFileAt(configPath));
    // The search text spans both questions, so it also fixes their order and that nothing stands
    // between them. A first number below zero keeps its sign, as the item -3 shows.
    QVERIFY2(xml.contains(QStringLiteral("<question>\n<item>3</item>\n<item>4</item>\n<item>-2</item>\n</question>\n"
                                         "<question>\n<item>-3</item>\n<item>5</item>\n</question>\n")),
             qPrintable(xml));
    // With a single number chosen, the attribute holds that number in place of a word such as
    // "all".
    QVERIFY2(xml.contains(QStringLiteral("showNumbers=\"7\"")), qPrintable(xml));
    // The file refers to the picture by its bare name, which works because the copy lies beside
    // the page.
    QVERIFY2(xml.contains(QStringLiteral("<graphics right=\"spravne.png\"")), qPrintable(xml));
    QVERIFY(QFileInfo::exists(QDir(box.path()).filePath(QStringLiteral("spravne.png"))));
    // An empty result means that the check had no complaint; otherwise its text is printed with
    // the failure.
    const QString lint = vqtest::xmlLintErrors(configPath);
    QVERIFY2(lint.isEmpty(), qPrintable(lint));

    // Read back: the dash is a hyphen-minus now, the number chosen again.
    vq::Tmpl20Dialog again(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
    again.show();
    // The items 3, 4 and -2 are joined again with signs and spaces, and a negative first item
    // comes back as "- 3".
    QCOMPARE(tmpl20Entries(again), QStringList({QStringLiteral("3 + 4 - 2"), QStringLiteral("- 3 + 5")}));
    QCOMPARE(again.cbLabels->currentIndex(), 5);
    QCOMPARE(again.sbLabels->value(), 7);
    QCOMPARE(again.imgRight->text(), QStringLiteral("spravne.png"));
}

void TestTmpl20Config::intervalChecked()
{
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    vq::Tmpl20Dialog dialog(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
    dialog.show();
    // The usual text colour is taken before the first wrong value, so the later check holds under
    // whatever palette the test runs with.
    const QColor normal = dialog.sbEnd->palette().color(QPalette::Text);
    // Start and end are now both 10. Equal ends count as wrong too, since such an axis has no
    // length.
    dialog.sbStart->setValue(10);
    QVERIFY(!dialog.btnOk->isEnabled());
    QVERIFY(!dialog.btnPrev->isEnabled());
    // Cancel must stay usable, or the user could not leave the dialog with a wrong axis.
    QVERIFY(dialog.btnCancel->isEnabled());
    QCOMPARE(dialog.sbEnd->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(dialog.sbStart->palette().color(QPalette::Text), QColor(Qt::red));
    // One more than the start is enough. Changing the end alone brings both buttons back, so a
    // change to one box judges the pair again.
    dialog.sbEnd->setValue(11);
    QVERIFY(dialog.btnOk->isEnabled() && dialog.btnPrev->isEnabled());
    QCOMPARE(dialog.sbEnd->palette().color(QPalette::Text), normal);
    // The end box takes a negative value as it is, and the comparison with the start then disables
    // OK. The start box behaves differently: the -3 below comes back as 0.
    dialog.sbEnd->setValue(-5);
    QCOMPARE(dialog.sbEnd->value(), -5);
    QVERIFY(!dialog.btnOk->isEnabled());
    dialog.sbStart->setValue(-3);
    QCOMPARE(dialog.sbStart->value(), 0);

    // "Vybrat číslo" takes the axis at the moment it is chosen.
    dialog.sbEnd->setValue(10);
    dialog.sbStart->setValue(0);
    dialog.sbStep->setValue(2);
    dialog.cbLabels->setCurrentIndex(5);
    // Minimum, maximum and single step of the number box come from the start 0, the end 10 and the
    // step 2, so its arrows move from mark to mark.
    QCOMPARE(dialog.sbLabels->minimum(), 0);
    QCOMPARE(dialog.sbLabels->maximum(), 10);
    QCOMPARE(dialog.sbLabels->singleStep(), 2);
    dialog.cbLabels->setCurrentIndex(1);
    QVERIFY(!dialog.sbLabels->isEnabled());
}

void TestTmpl20Config::examplesTyped()
{
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    vq::Tmpl20Dialog dialog(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog) || true);
    dialog.question->setFocus();
    // The letter is dropped while typing and the rest of the keys are kept, which leaves "3 + 4".
    QTest::keyClicks(dialog.question, QStringLiteral("3a + 4"));
    QCOMPARE(dialog.question->text(), QStringLiteral("3 + 4"));
    // The main Return key neither adds the line to the list nor closes the dialog through its
    // default button. The keypad's Enter, sent below with its modifier, is the key that adds.
    QTest::keyClick(dialog.question, Qt::Key_Return);
    QCOMPARE(dialog.questions->count(), 0);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(dialog.question, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(tmpl20Entries(dialog), QStringList{QStringLiteral("3 + 4")});
    QVERIFY(dialog.question->text().isEmpty());
    // Escape would normally reject a QDialog; pressed in this line it must leave the dialog open.
    QTest::keyClick(dialog.question, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // Edited in place, a letter is taken out again.
    dialog.questions->item(0)->setText(QStringLiteral("3a + 4"));
    // Changing the text of the item is enough to start the cleaning, so in-place editing obeys the
    // same rule as the input line.
    QCOMPARE(dialog.questions->item(0)->text(), QStringLiteral("3 + 4"));
    // The line was emptied by the keypad Enter, so this click adds an empty entry.
    dialog.btnQuestionAdd->click();
    QCOMPARE(tmpl20Entries(dialog), QStringList({QStringLiteral("3 + 4"), QString()}));
    // With no current row the delete button must do nothing, so the count stays at 2.
    dialog.questions->setCurrentRow(-1);
    dialog.btnQuestionDel->click();
    QCOMPARE(dialog.questions->count(), 2);
    dialog.questions->setCurrentRow(1);
    dialog.btnQuestionDel->click();
    QCOMPARE(tmpl20Entries(dialog), QStringList{QStringLiteral("3 + 4")});
    QVERIFY(answers.shown().isEmpty());
}

void TestTmpl20Config::reading_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("labelsIndex");
    QTest::addColumn<int>("labelsValue");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("headerText");
    QTest::addColumn<QString>("todoText");
    QTest::addColumn<QStringList>("entries");

    // The single marker takes the showNumbers value; rows that test the ends of the axis write
    // their own attributes instead.
    const QString axis = QStringLiteral("start=\"0\" end=\"10\" step=\"1\" bigStep=\"1\" showNumbers=\"%1\"");
    const QString items = QStringLiteral("<item>3</item><item>4</item>");
    const QStringList sum{QStringLiteral("3 + 4")};
    QTest::newRow("showNumbers 7") << "4" << axis.arg(7) << "H" << items << 5 << 7 << 0 << 10 << "H" << "T" << sum;
    // A number beyond the axis is brought back to its end: 15 becomes 10 on an axis from 0 to 10.
    QTest::newRow("showNumbers 15") << "4" << axis.arg(15) << "H" << items << 5 << 10 << 0 << 10 << "H" << "T"
                                    << sum;
    // The labelsValue of 0 is a filler here and in the other rows whose index is not 5, since
    // reading compares the number for index 5 alone.
    QTest::newRow("none") << "4" << axis.arg("none") << "H" << items << 0 << 0 << 0 << 10 << "H" << "T" << sum;
    // An unknown word falls back to index 1, the same choice that "all" gives.
    QTest::newRow("a word") << "4" << axis.arg("sometimes") << "H" << items << 1 << 0 << 0 << 10 << "H" << "T"
                            << sum;
    // A start below zero is read as 0. The row also leaves out step, bigStep and showNumbers, and
    // the label choice still comes out as index 1.
    QTest::newRow("start -5") << "4" << QStringLiteral("start=\"-5\" end=\"10\"") << "H" << items << 1 << 0 << 0
                              << 10 << "H" << "T" << sum;
    QTest::newRow("end 100000") << "4" << QStringLiteral("start=\"2\" end=\"100000\"") << "H" << items << 1 << 0
                                << 2 << 100000 << "H" << "T" << sum;
    // An item that is no number is read as 0 here and keeps its place, so x and -4 become "0 - 4".
    QTest::newRow("item x") << "4" << axis.arg("all") << "H" << "<item>x</item><item>-4</item>" << 1 << 0 << 0
                            << 10 << "H" << "T" << QStringList{QStringLiteral("0 - 4")};
    // The header should hold text alone. The element inside it ends the reading, so header, task
    // and examples stay empty and the axis keeps the values of a new exercise.
    QTest::newRow("nested element in header")
        << "4" << axis.arg("all") << "a<b>c</b>d" << items << 1 << 0 << 0 << 10 << "" << "" << QStringList();
    QTest::newRow("version 3") << "3" << axis.arg("big") << "Tři &amp; &lt;čtyři&gt;" << items << 2 << 0 << 0
                               << 10 << "Tři & <čtyři>" << "T" << sum;
}

void TestTmpl20Config::reading()
{
    QFETCH(QString, version);
    QFETCH(QString, axis);
    QFETCH(QString, header);
    QFETCH(QString, items);
    QFETCH(int, labelsIndex);
    QFETCH(int, labelsValue);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, headerText);
    QFETCH(QString, todoText);
    QFETCH(QStringList, entries);

    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    // One arg call fills the four markers together, so a percent sign inside a filled-in value
    // would not be taken for a marker.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                       "<game version=\"%1\" font=\"Serif\" axis_font_size=\"20\">\n"
                                       "<graphics right=\"r.png\" wrong=\"w.png\"/>\n"
                                       "<header>%2</header>\n<todo>T</todo>\n<axis %3/>\n"
                                       "<questions random=\"true\" keep_first=\"false\" finalImage=\"f.png\">\n"
                                       "<question>%4</question>\n</questions>\n</game>")
                            .arg(version, header, axis, items);
    // The file has to be in place before the dialog is built, as nothing later in the test asks
    // the dialog to read it. It is written as UTF-8 to match its declaration.
    QVERIFY(tmpl20Write(QDir(box.path()).filePath(QStringLiteral("tmpl20_sample.xml")), xml.toUtf8()));
    vq::Tmpl20Dialog dialog(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
    dialog.show();
    QCOMPARE(dialog.cbLabels->currentIndex(), labelsIndex);
    if (labelsIndex == 5)
        QCOMPARE(dialog.sbLabels->value(), labelsValue);
    QCOMPARE(dialog.sbStart->value(), start);
    QCOMPARE(dialog.sbEnd->value(), end);
    QCOMPARE(dialog.header->text(), headerText);
    QCOMPARE(dialog.todo->text(), todoText);
    QCOMPARE(tmpl20Entries(dialog), entries);
    // An empty list marks the row whose reading broke off.
    if (!entries.isEmpty()) {
        // Font, size, pictures and random order differ from those of a new exercise, so finding
        // them here proves that they were read. The pictures do not exist in the folder, and their
        // names are kept all the same.
        QCOMPARE(dialog.lbFont->text(), QStringLiteral("Serif"));
        QCOMPARE(dialog.lbFont->font().pointSize(), 20);
        QCOMPARE(dialog.imgRight->text(), QStringLiteral("r.png"));
        QCOMPARE(dialog.finalImage->text(), QStringLiteral("f.png"));
        QVERIFY(dialog.cbQuestRandom->isChecked());
    } else {
        // Reading ended inside the header: what follows keeps the defaults.
        QCOMPARE(dialog.finalImage->text(), QString());
        QVERIFY(!dialog.cbQuestRandom->isChecked());
    }
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
}

void TestTmpl20Config::failedWriteKeepsDialog()
{
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    vq::Tmpl20Dialog dialog(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
    dialog.show();
    dialog.header->setText(QStringLiteral("Osa"));
    dialog.question->setText(QStringLiteral("3 + 4"));
    dialog.btnQuestionAdd->click();
    // The preview writes the file and shows the page.
    dialog.btnPrev->click();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("dialog"));
    // These bytes are the reference for both failed writes that follow.
    const QByteArray before = vqtest::readFileAt(dialog.configFilePath());
    QVERIFY(before.contains("<header>Osa</header>"));
    answers.clear();

    dialog.header->setText(QStringLiteral("Jiná osa"));
    vqtest::LockedFolder lock(box.path());
    // Where the lock has no effect the write would succeed, so the test is skipped and not failed.
    // The lock is the last local object and is released first, before the temporary folder is
    // removed.
    if (!lock.isLocked())
        QSKIP("the folder cannot be locked here");
    // Not written: the message, no page, the former file as it was.
    dialog.btnPrev->click();
    // A count of one shows that the error message came in place of the page, not before it.
    QCOMPARE(answers.shown().size(), 1);
    const QString path = dialog.configFilePath();
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    QCOMPARE(answers.last().text,
             QStringLiteral("Nelze zapsat soubor %1:\n%2.").arg(path, vqtest::saveFileError(path)));
    // The old header "Osa" must survive: a failed write may not leave an empty or half-written
    // file behind.
    QCOMPARE(vqtest::readFileAt(dialog.configFilePath()), before);
    // Ok keeps the dialog open: the insert action takes Accepted as written.
    dialog.btnOk->click();
    // The answers were not cleared since the preview, so the second message brings the count to 2.
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nelze zapsat soubor ")), qPrintable(answers.last().text));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(vqtest::readFileAt(dialog.configFilePath()), before);
}

void TestTmpl20Config::headerBlock()
{
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    vq::Tmpl20Dialog dialog(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
    dialog.show();
    // "Záhlaví" shows the block also when its dialog is closed at once.
    dialog.btnHeader->click();
    // No answer was queued for this dialog, so it is closed without one, and the box must be
    // ticked even then.
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(dialog.cbShowHeader->isChecked());
    // OK needs a solvable example before it writes the file.
    dialog.question->setText(QStringLiteral("3 + 4"));
    dialog.btnQuestionAdd->click();
    dialog.btnOk->click();
    const QByteArray xml = vqtest::readFileAt(dialog.configFilePath());
    // The block stands between the game tag and the graphics line, which follow one another
    // directly in a new file without it.
    QVERIFY2(xml.contains("axis_font_size=\"12\">\n\n<header-widget margin-bottom="), xml.constData());
    QVERIFY2(xml.contains("</header-widget>\n\n<graphics "), xml.constData());
    vq::Tmpl20Dialog again(QDir(box.path()), QStringLiteral("tmpl20.html"), nullptr);
    again.show();
    // The tick is not stored as a value of its own in the texts checked above; the second dialog
    // has to find it again from the saved file.
    QVERIFY(again.cbShowHeader->isChecked());
}

// Gives the program a main function with a QApplication, which the widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTmpl20Config)
#include "tst_tmpl20config.moc"
