// The uncovering-picture file: what the configurator and the wizard write
// and what the configurator reads back.

#include "app/Prompts.h"
#include "templates/tmpl13/Tmpl13ConfigXml.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl13/Tmpl13Wizard.h"
#include "templates/tmpl13/Tmpl13WizardPageImages.h"

#include "InsertMenuWizard.h"
#include "LinkedOutTitle.h"
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "Tmpl13NewFile.h"
#include "XmlLint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWizard>
#include <QtTest>

namespace {


// Wraps a body in the declaration and the template root. Cases that need a file cut off before its
// closing tags build their string without it.
QString uncoverFile(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>") + body
           + QStringLiteral("</template>\n");
}

// The two events carry different sounds, so reading a.wav back proves that the sound came from the
// ok event and not from the bad one.
const char okCounter[] = "<counter><event type=\"ok\"><label>Body:</label><sound src=\"a.wav\" /></event>"
                         "<event type=\"bad\"><sound src=\"err.mp3\" /></event></counter>";

// Copies the texts in row order, so a whole list can be compared in one check and a failure shows
// which row differs.
QStringList rowsOf(QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Returns the full path of the new picture, or an empty string when saving fails.
QString savePng(const QTemporaryDir &dir, const QString &name, const QColor &color)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(color);
    const QString path = dir.filePath(name);
    return picture.save(path) ? path : QString();
}

// A file that cannot be opened gives an empty string, the same as an empty file, so the content
// checks that follow fail in either case.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the folder inside the temporary title. The returned QDir holds just a path, so the
// QTemporaryDir must outlive it or the folder is deleted while in use.
QDir exerciseFolder(const QTemporaryDir &title)
{
    const QDir folder(title.filePath(QStringLiteral("swf/user_swf/exc0001")));
    folder.mkpath(QStringLiteral("."));
    return folder;
}

// Looks a widget up by its object name among the descendants of parent. The callers use the
// pointer directly, so both the name and the type T must match a widget of the dialog.
template <class T>
T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

} // namespace


// The tests drive real dialogs and compare the XML on disk or the widgets filled from it. A
// ModalAnswerer is created before each dialog because the constructor already reads the
// configuration and may raise a message. Answers have to be queued before the click that opens the
// prompt, since a modal prompt blocks until it is closed.
class TestTmpl13Config : public QObject
{
    Q_OBJECT

private slots:
    void newExerciseByteForByte();
    void configuratorAsNewUser();
    void listsStayInStep();
    void readingCases_data();
    void readingCases();
    void roundTripKeepsMarkupAndPercent();
    void configuratorWriteFailureKeepsOpen();
    void linkOutIsNeitherReadNorWritten_data();
    void linkOutIsNeitherReadNorWritten();
    void wizardBasicHandsOverToConfigurator();
    void wizardAllOptions();
    void wizardReadOnlyFolderStaysOpen();
};

void TestTmpl13Config::newExerciseByteForByte()
{
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    vqtest::ModalAnswerer answerer;
    vq::Tmpl13Dialog dialog(folder, QStringLiteral("tmpl13.html"), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor odkrývačky"));
    QCOMPARE(child<QLineEdit>(dialog, "bgImg")->text(), QStringLiteral("bg1.png"));
    QCOMPARE(child<QLineEdit>(dialog, "revImg")->text(), QString());
    QCOMPARE(child<QLineEdit>(dialog, "soundOK")->text(), QStringLiteral("ok.mp3"));
    QCOMPARE(child<QListWidget>(dialog, "listWidgetImages")->count(), 0);
    QCOMPARE(child<QComboBox>(dialog, "xDivideCBox")->currentText(), QStringLiteral("3"));
    QCOMPARE(child<QComboBox>(dialog, "yDivideCBox")->currentText(), QStringLiteral("3"));
    QCOMPARE(child<QComboBox>(dialog, "numberingCBox")->currentText(), QStringLiteral("Ano"));
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxCollate")->isChecked());
    QVERIFY(!child<QPushButton>(dialog, "butRemove")->isEnabled());

    // saveConfig writes a file even with an empty picture list. The check for at least one picture
    // belongs to the OK button, which is clicked further down.
    QVERIFY(dialog.saveConfig());
    // The expected text takes the family of the application's default font, as that name differs
    // from machine to machine.
    QCOMPARE(readAll(folder.filePath(QStringLiteral("tmpl13_sample.xml"))), vqtest::tmpl13NewExerciseFile(QFont().family()));
    QCOMPARE(vqtest::xmlLintErrors(folder.filePath(QStringLiteral("tmpl13_sample.xml"))), QString());
    // OK without a picture to uncover says so and stays open.
    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.last().text,
             QStringLiteral("Odkrývačka nemá žádný obrázek: přidejte obrázek k odkrývání tlačítkem \"Přidej\"."));
    QVERIFY(dialog.result() != QDialog::Accepted);
}

// Pictures and sounds start in a folder outside the exercise and are picked through the prompts.
// The saved file must then name them without a path, which shows that the references are relative
// to the exercise folder.
void TestTmpl13Config::configuratorAsNewUser()
{
    QTemporaryDir title;
    QTemporaryDir outside;
    const QDir folder = exerciseFolder(title);
    const QString red = savePng(outside, QStringLiteral("red.png"), Qt::red);
    const QString blue = savePng(outside, QStringLiteral("blue.png"), Qt::blue);
    const QString back = savePng(outside, QStringLiteral("rub.png"), Qt::green);
    const QString wav = outside.filePath(QStringLiteral("tone.wav"));
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty())
        QFAIL("sox is not installed (Debian package sox)");
    // Lets sox generate a tone of 0.2 seconds at 440 Hz, so the test needs no sound file of its
    // own. The -n argument stands for an input without a file.
    QVERIFY(QProcess::execute(sox, {QStringLiteral("-n"), wav, QStringLiteral("synth"), QStringLiteral("0.2"),
                                    QStringLiteral("sine"), QStringLiteral("440")}) == 0);

    vqtest::ModalAnswerer answerer;
    vq::Tmpl13Dialog dialog(folder, QStringLiteral("tmpl13.html"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *add = child<QPushButton>(dialog, "butAdd");
    // Adding a picture asks two questions, first for the file and then for the description, so the
    // two answers are queued in that order. The text holds & and %6 to test escaping and
    // placeholder handling in the saved file.
    answerer.pushValue(red);
    answerer.pushValue(QStringLiteral("Červená & spol. %6"));
    add->click();
    answerer.pushValue(blue);
    answerer.pushValue(QStringLiteral("Modrá"));
    add->click();
    // A cancelled description adds no row; the picture stays in the folder.
    answerer.pushValue(back);
    add->click();
    QCOMPARE(rowsOf(child<QListWidget>(dialog, "listWidgetImages")),
             (QStringList{QStringLiteral("red.png"), QStringLiteral("blue.png")}));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("rub.png"))));
    // The folder of the last chosen picture is remembered for the next prompt. Sounds keep a
    // folder of their own, checked separately below.
    QCOMPARE(vq::prompts::imageFileDialogPath(), outside.path());

    // Choosing the reverse picture asks for a file but no description, so one answer is enough.
    // rub.png is already in the folder from the cancelled addition, and the field must still get
    // that plain name.
    answerer.pushValue(back);
    child<QPushButton>(dialog, "selRevImg")->click();
    QCOMPARE(child<QLineEdit>(dialog, "revImg")->text(), QStringLiteral("rub.png"));
    // Different values for the two directions reveal a swap: the x box ends up in parts_v and the
    // y box in parts_h, giving parts_v="5" parts_h="2" below.
    child<QComboBox>(dialog, "xDivideCBox")->setCurrentText(QStringLiteral("5"));
    child<QComboBox>(dialog, "yDivideCBox")->setCurrentText(QStringLiteral("2"));
    child<QComboBox>(dialog, "numberingCBox")->setCurrentIndex(1);
    answerer.pushValue(wav);
    child<QPushButton>(dialog, "selSoundOK")->click();
    QCOMPARE(child<QLineEdit>(dialog, "soundOK")->text(), QStringLiteral("tone.wav"));
    QCOMPARE(vq::prompts::soundFileDialogPath(), outside.path());

    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString path = folder.filePath(QStringLiteral("tmpl13_sample.xml"));
    const QString xml = readAll(path);
    // The grid, numbering and order are set once in the dialog but written on every image element,
    // so two pictures give two matches.
    QCOMPARE(xml.count(QStringLiteral("parts_v=\"5\" parts_h=\"2\" numbers=\"no\" ordered=\"0\"")), 2);
    QVERIFY2(xml.contains(QStringLiteral("src=\"red.png\"")), qPrintable(xml));
    // The ampersand is escaped and %6 stays as typed. If descriptions were put in before later
    // QString::arg calls, %6 could be taken for a placeholder and replaced.
    QVERIFY2(xml.contains(QStringLiteral(">Červená &amp; spol. %6</image>")), qPrintable(xml));
    QVERIFY(xml.contains(QStringLiteral("<imagelist background=\"rub.png\">")));
    QVERIFY(xml.contains(QStringLiteral("<sound src=\"tone.wav\" />")));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
}

// Pictures and descriptions live in two separate list widgets, and a row number is what joins
// them. Selection, removal and scrolling must therefore act on both, or a description would end up
// beside the wrong picture.
void TestTmpl13Config::listsStayInStep()
{
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    QString images;
    // Each %1 takes the same number, so p2.png belongs to "popis 2" and a shifted row is easy to
    // spot.
    for (int i = 0; i < 4; ++i)
        images += QStringLiteral("<image src=\"p%1.png\">popis %1</image>").arg(i);
    QFile file(folder.filePath(QStringLiteral("tmpl13_sample.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(uncoverFile(QStringLiteral("<workspace><header/><todo/><imagelist>") + images
                           + QStringLiteral("</imagelist>") + QLatin1String(okCounter) + QStringLiteral("</workspace>"))
                   .toUtf8());
    // Closing flushes the text to disk before the dialog's constructor reads the file.
    file.close();
    vqtest::ModalAnswerer answerer;
    vq::Tmpl13Dialog dialog(folder, QStringLiteral("tmpl13.html"), nullptr);
    QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    auto *pictures = child<QListWidget>(dialog, "listWidgetImages");
    auto *texts = child<QListWidget>(dialog, "listWidgetTexts");
    auto *remove = child<QPushButton>(dialog, "butRemove");
    // Selection is tried from the description side first and from the picture side further down,
    // because the mirroring has to work both ways. The remove button follows the selection.
    texts->item(2)->setSelected(true);
    QVERIFY(pictures->item(2)->isSelected());
    QVERIFY(remove->isEnabled());
    texts->item(2)->setSelected(false);
    QVERIFY(!pictures->item(2)->isSelected());
    QVERIFY(!remove->isEnabled());
    pictures->item(0)->setSelected(true);
    pictures->item(2)->setSelected(true);
    QVERIFY(texts->item(0)->isSelected());
    // Rows 0 and 2 go in one click. Removing row 0 moves the old row 2 to position 1, so a removal
    // that kept using the old numbers would take p3 instead of p2. What must remain is 1 and 3 in
    // both lists.
    remove->click();
    QCOMPARE(rowsOf(pictures), (QStringList{QStringLiteral("p1.png"), QStringLiteral("p3.png")}));
    QCOMPARE(rowsOf(texts), (QStringList{QStringLiteral("popis 1"), QStringLiteral("popis 3")}));
    QVERIFY(!remove->isEnabled());

    // The two lists scroll together.
    for (int i = 0; i < 40; ++i) {
        pictures->addItem(QStringLiteral("x.png"));
        texts->addItem(QStringLiteral("x"));
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Guards the next check: without a scroll range, setValue(5) would be clamped to 0 and both
    // bars would agree without having moved.
    QVERIFY(pictures->verticalScrollBar()->maximum() > 0);
    pictures->verticalScrollBar()->setValue(5);
    QCOMPARE(texts->verticalScrollBar()->value(), 5);
}

// Each row holds a file and the state expected after reading it. complete is the result of
// readConfig, and an empty message means that no prompt may appear. For broken files the other
// columns record what was read before the stop, and values not reached are a 3 by 3 grid with
// numbering "Ano".
void TestTmpl13Config::readingCases_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("numbering");
    QTest::addColumn<bool>("ordered");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("sound");

    const QString head = QStringLiteral("<workspace color=\"red\"><header size=\"0\"/><todo/>");
    const QString tail = QLatin1String(okCounter) + QStringLiteral("</workspace>");
    // The background is written with an escaped ampersand and expected back as r&b.png, so each
    // case that gets this far also tests unescaping.
    auto list = [](const QString &image) -> QString {
        return QStringLiteral("<imagelist background=\"r&amp;b.png\">") + image + QStringLiteral("</imagelist>");
    };
    const QStringList one{QStringLiteral("a.png")};
    // 7 is a number the grid does not accept, so it becomes 3, while the valid 4 beside it is
    // kept. One bad value does not affect the other.
    QTest::newRow("parts_v 7") << uncoverFile(head + list("<image src=\"a.png\" parts_v=\"7\" parts_h=\"4\" numbers=\"yes\"/>") + tail)
                               << true << QString() << one << "3" << "4" << "Ano" << false << "r&b.png" << "a.wav";
    // 1 is rejected in both directions and becomes 3, just as 7 does. A missing numbers attribute
    // reads as "Ne", although a new exercise starts with "Ano".
    QTest::newRow("parts_v 1") << uncoverFile(head + list("<image src=\"a.png\" parts_v=\"1\" parts_h=\"1\"/>") + tail)
                               << true << QString() << one << "3" << "3" << "Ne" << false << "r&b.png" << "a.wav";
    // Text that is no number becomes 2, unlike a number out of range, which becomes 3. The next
    // case shows that missing attributes also give 2.
    QTest::newRow("parts_v x") << uncoverFile(head + list("<image src=\"a.png\" parts_v=\"x\" parts_h=\"5\"/>") + tail)
                               << true << QString() << one << "2" << "5" << "Ne" << false << "r&b.png" << "a.wav";
    QTest::newRow("parts missing") << uncoverFile(head + list("<image src=\"a.png\"/>") + tail)
                                   << true << QString() << one << "2" << "2" << "Ne" << false << "r&b.png" << "a.wav";
    // The value of numbers is matched without regard to case. ordered is stricter: "1" switches it
    // on here, and "true" in the next case leaves it off.
    QTest::newRow("numbers YES") << uncoverFile(head + list("<image src=\"a.png\" parts_v=\"4\" parts_h=\"2\" numbers=\"YES\" ordered=\"1\"/>") + tail)
                                 << true << QString() << one << "4" << "2" << "Ano" << true << "r&b.png" << "a.wav";
    QTest::newRow("ordered true") << uncoverFile(head + list("<image src=\"a.png\" parts_v=\"3\" parts_h=\"3\" numbers=\"yes\" ordered=\"true\"/>") + tail)
                                  << true << QString() << one << "3" << "3" << "Ano" << false << "r&b.png" << "a.wav";
    QTest::newRow("todo before header")
        << uncoverFile(QStringLiteral("<workspace><todo/><header/>") + list("<image src=\"a.png\"/>") + tail) << false
        << "Nenalezen tag todo." << QStringList() << "3" << "3" << "Ano" << false << "" << "";
    // An image directly in the workspace is accepted without its imagelist. There is then no
    // background attribute to read, so the reverse picture stays empty.
    QTest::newRow("image without imagelist")
        << uncoverFile(head + QStringLiteral("<image src=\"a.png\" parts_v=\"2\" parts_h=\"3\">Pes</image>") + tail)
        << true << QString() << one << "2" << "3" << "Ne" << false << "" << "a.wav";
    // With two sounds in the ok event the later one wins, so 2.wav is expected. The sound of the
    // bad event that follows must not replace it.
    QTest::newRow("ok event with two sounds")
        << uncoverFile(head + list(QString()) + QStringLiteral("<counter><event type=\"ok\"><sound src=\"1.wav\"/>"
                                                               "<sound src=\"2.wav\"/></event><event type=\"bad\">"
                                                               "<sound src=\"err.mp3\"/></event></counter></workspace>"))
        << true << QString() << QStringList() << "3" << "3" << "Ano" << false << "r&b.png" << "2.wav";
    // The sound field ends up empty and does not fall back to ok.mp3, the value a new exercise
    // starts with.
    QTest::newRow("ok event without sound")
        << uncoverFile(head + list(QString()) + QStringLiteral("<counter><event type=\"ok\"/></counter></workspace>"))
        << true << QString() << QStringList() << "3" << "3" << "Ano" << false << "r&b.png" << "";
    QTest::newRow("no workspace") << uncoverFile(QStringLiteral("<header/>")) << false << "Nenalezen tag workspace."
                                  << QStringList() << "3" << "3" << "Ano" << false << "" << "";
    QTest::newRow("no pictures") << uncoverFile(head + QStringLiteral("<counter/></workspace>")) << false
                                 << "Nenalezen tag imagelist ani tag image." << QStringList() << "3" << "3" << "Ano"
                                 << false << "" << "";
    // This text ends before /imagelist, so it is built without uncoverFile. The picture read
    // before the break stays in the list, and its missing attributes have already set the grid to
    // 2 by 2 and numbering to "Ne".
    QTest::newRow("imagelist not closed")
        << QStringLiteral("<template>") + head + QStringLiteral("<imagelist><image src=\"a.png\"/>") << false
        << "Nenalezen ukončovací tag /imagelist." << one << "2" << "2" << "Ne" << false << "" << "";
    QTest::newRow("no counter") << uncoverFile(head + list(QString()) + QStringLiteral("</workspace>")) << false
                                << "Nenalezen tag counter." << QStringList() << "3" << "3" << "Ano" << false
                                << "r&b.png" << "";
    // The break comes after the picture list, so the reverse picture is already read while the
    // sound stays empty.
    QTest::newRow("counter not closed")
        << QStringLiteral("<template>") + head + list(QString()) + QStringLiteral("<counter><event type=\"ok\">")
        << false << "Nenalezen ukončovací tag /counter." << QStringList() << "3" << "3" << "Ano" << false
        << "r&b.png" << "";
}

// Writes the file of the current row and lets the dialog read it twice: once in the constructor,
// where the messages are checked, and once through readConfig, whose result is compared with
// complete.
void TestTmpl13Config::readingCases()
{
    QFETCH(QString, file);
    QFETCH(bool, complete);
    QFETCH(QString, message);
    QFETCH(QStringList, pictures);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    QFETCH(QString, numbering);
    QFETCH(bool, ordered);
    QFETCH(QString, back);
    QFETCH(QString, sound);

    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    QFile out(folder.filePath(QStringLiteral("tmpl13_sample.xml")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file.toUtf8());
    out.close();
    vqtest::ModalAnswerer answerer;
    vq::Tmpl13Dialog dialog(folder, QStringLiteral("tmpl13.html"), nullptr);
    if (message.isEmpty()) {
        QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    } else {
        // Exactly one message is allowed, so a single broken tag must not set off a series of
        // prompts.
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer.last().text, message);
    }
    // Drops the constructor's messages before the second read of the same file.
    answerer.clear();
    QCOMPARE(dialog.readConfig(), complete);
    // The file has been read twice by now, so the comparison covers the leading rows. The row
    // counts of the two lists must still be equal, even after a read that stopped early.
    QCOMPARE(rowsOf(child<QListWidget>(dialog, "listWidgetImages")).mid(0, pictures.size()), pictures);
    QCOMPARE(child<QListWidget>(dialog, "listWidgetTexts")->count(),
             child<QListWidget>(dialog, "listWidgetImages")->count());
    QCOMPARE(child<QComboBox>(dialog, "xDivideCBox")->currentText(), columns);
    QCOMPARE(child<QComboBox>(dialog, "yDivideCBox")->currentText(), rows);
    QCOMPARE(child<QComboBox>(dialog, "numberingCBox")->currentText(), numbering);
    QCOMPARE(child<QCheckBox>(dialog, "checkBoxCollate")->isChecked(), ordered);
    QCOMPARE(child<QLineEdit>(dialog, "revImg")->text(), back);
    QCOMPARE(child<QLineEdit>(dialog, "soundOK")->text(), sound);
    // Applies to the rows built from head. The colour name is understood on reading and written
    // back as #ff0000. toXml is called for the incomplete files as well and must succeed there
    // too.
    if (file.contains(QLatin1String("color=\"red\""))) {
        QCOMPARE(dialog.bgColorValue(), QColor(Qt::red));
        QString xml;
        QVERIFY(dialog.toXml(xml));
        QVERIFY(xml.contains(QStringLiteral("color=\"#ff0000\">")));
        // A header size of 0 keeps the 24 points.
        QVERIFY(xml.contains(QStringLiteral(" size=\"24\" color=\"#000000\"></header>")));
    }
}

// Texts full of characters special to XML and to QString::arg go through a save and a second
// dialog, and must come back exactly as typed.
void TestTmpl13Config::roundTripKeepsMarkupAndPercent()
{
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    vqtest::ModalAnswerer answerer;
    const QString description = QStringLiteral("<b>\"Tom & Jerry\"</b> %1 %6");
    {
        // The inner block destroys the first dialog before the second one opens, so the values
        // checked later can come only from the file.
        vq::Tmpl13Dialog dialog(folder, QStringLiteral("tmpl13.html"), nullptr);
        child<QLineEdit>(dialog, "hdrText")->setText(QStringLiteral("A < B %1"));
        child<QLineEdit>(dialog, "taskText")->setText(QStringLiteral("Úkol & %2"));
        // Rows are added to the widgets directly, without the file prompt. No picture named a&b
        // %1.png exists on disk, and saving does not depend on it.
        child<QListWidget>(dialog, "listWidgetImages")->addItem(QStringLiteral("a&b %1.png"));
        child<QListWidget>(dialog, "listWidgetTexts")->addItem(description);
        child<QCheckBox>(dialog, "checkBoxCollate")->setChecked(true);
        child<QPushButton>(dialog, "saveButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const QString xml = readAll(folder.filePath(QStringLiteral("tmpl13_sample.xml")));
    QVERIFY2(xml.contains(QStringLiteral("src=\"a&amp;b %1.png\"")), qPrintable(xml));
    QVERIFY(xml.contains(QStringLiteral(">&lt;b&gt;&quot;Tom &amp; Jerry&quot;&lt;/b&gt; %1 %6</image>")));
    // The single attribute with the value 1 is the ordered flag of the one picture. A second match
    // would mean that 1 had turned up in some other attribute.
    QCOMPARE(xml.count(QStringLiteral("\"1\"")), 1);
    vq::Tmpl13Dialog again(folder, QStringLiteral("tmpl13.html"), nullptr);
    QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    QCOMPARE(child<QLineEdit>(again, "hdrText")->text(), QStringLiteral("A < B %1"));
    QCOMPARE(child<QLineEdit>(again, "taskText")->text(), QStringLiteral("Úkol & %2"));
    QCOMPARE(rowsOf(child<QListWidget>(again, "listWidgetImages")), QStringList{QStringLiteral("a&b %1.png")});
    QCOMPARE(rowsOf(child<QListWidget>(again, "listWidgetTexts")), QStringList{description});
    QVERIFY(child<QCheckBox>(again, "checkBoxCollate")->isChecked());
}

void TestTmpl13Config::configuratorWriteFailureKeepsOpen()
{
    QTemporaryDir dir;
    // A folder in the file's place cannot be replaced by the file.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("tmpl13_sample.xml/x")));
    vqtest::ModalAnswerer answerer;
    vq::Tmpl13Dialog dialog(QDir(dir.path()), QStringLiteral("tmpl13.html"), nullptr);
    // The folder cannot be read as the file either.
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.last().text, QStringLiteral("Konfiguraci se nepodařilo načí\u00ADst."));
    answerer.clear();
    dialog.show();
    // One picture with a description gets the save past the check for an empty list, so that the
    // write itself is what fails.
    child<QListWidget>(dialog, "listWidgetImages")->addItem(QStringLiteral("obrazek.png"));
    child<QListWidget>(dialog, "listWidgetTexts")->addItem(QStringLiteral("Obrázek"));
    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
    QVERIFY(dialog.isVisible());
    // Rejected is also the initial result of a QDialog, so together with the visible window this
    // shows that the dialog was not accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

namespace {

// Clicks the real button instead of calling next(), so a disabled button keeps the wizard on its
// page just as it would for a user.
void wizardNext(QWizard &wizard)
{
    wizard.button(QWizard::NextButton)->click();
}

// Queues the file and then the description before the click, the order in which the prompts ask
// for them. The wizard must already show its picture page.
void wizardAddPicture(vqtest::ModalAnswerer &answerer, vq::Tmpl13Wizard &wizard, const QString &png,
                      const QString &text)
{
    answerer.pushValue(png);
    answerer.pushValue(text);
    wizard.imagesPage()->btnAdd->click();
}

} // namespace

void TestTmpl13Config::linkOutIsNeitherReadNorWritten_data()
{
    vqtest::LinkedOutTitle::addLinkRows();
}

// The configurator's frame reads nothing through a link out of the title,
// and its save leaves what the link points at as it was.
void TestTmpl13Config::linkOutIsNeitherReadNorWritten()
{
    // Each data row supplies a kind of link and the reason text that the failed save has to show.
    QFETCH(vqtest::LinkedOutTitle::Link, link);
    QFETCH(QString, reason);
    // The linked file is well formed and uses values that differ from the defaults: red, 5 by 4,
    // venku.png. If it were read through the link, these would show up in the widgets.
    const QByteArray outsideBytes =
        uncoverFile(QStringLiteral("<workspace color=\"red\"><header size=\"0\"/><todo/>"
                                   "<imagelist background=\"venku_rub.png\"><image src=\"venku.png\" parts_v=\"5\" "
                                   "parts_h=\"4\"/></imagelist>")
                    + QLatin1String(okCounter) + QStringLiteral("</workspace>"))
            .toUtf8();
    vqtest::LinkedOutTitle title;
    QVERIFY(title.isValid());
    QVERIFY(title.plant(QStringLiteral("tmpl13_sample.xml"), outsideBytes, link));
    // The list is taken before the dialog exists, so a file created outside by either reading or
    // saving shows up in the last comparison.
    const QStringList outsideBefore = title.outsideFiles();

    vqtest::ModalAnswerer answerer;
    vq::Tmpl13Dialog dialog(title.exerciseFolder(), QStringLiteral("tmpl13.html"), nullptr);
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.last().text, QStringLiteral("Konfiguraci se nepodařilo načí\u00ADst."));
    QCOMPARE(rowsOf(child<QListWidget>(dialog, "listWidgetImages")), QStringList());
    QCOMPARE(child<QLineEdit>(dialog, "revImg")->text(), QString());
    // The columns stay at the default 3; the linked file would have set 5.
    QCOMPARE(child<QComboBox>(dialog, "xDivideCBox")->currentText(), QStringLiteral("3"));
    QVERIFY(dialog.bgColorValue() != QColor(Qt::red));

    answerer.clear();
    dialog.show();
    child<QListWidget>(dialog, "listWidgetImages")->addItem(QStringLiteral("venku.png"));
    child<QListWidget>(dialog, "listWidgetTexts")->addItem(QStringLiteral("Venku"));
    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
    // Both values go into one arg call, which replaces the placeholders in a single pass. A
    // percent sign in the path is thus not taken for the second placeholder.
    QCOMPARE(answerer.last().text, QStringLiteral("Nelze zapsat soubor %1:\n%2.")
                                       .arg(title.exerciseFolder().filePath(QStringLiteral("tmpl13_sample.xml")), reason));
    QVERIFY(dialog.isVisible());
    QCOMPARE(readAll(title.outsideFile()).toUtf8(), outsideBytes);
    // The link itself must survive too: a save that swapped it for a regular file would leave the
    // outside bytes unchanged and still be wrong.
    QVERIFY(title.linkStands());
    QCOMPARE(title.outsideFiles(), outsideBefore);
}

void TestTmpl13Config::wizardBasicHandsOverToConfigurator()
{
    QTemporaryDir outside;
    vqtest::ModalAnswerer answerer;
    // The steps run inside a lambda that receives the wizard and its exercise folder. A failed
    // check returns from the lambda alone, so code after this call in the test would still run.
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl13Wizard>(13, answerer, [&](vq::Tmpl13Wizard &wizard, const QDir &folder) {
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce odkrývačkou"));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizardNext(wizard);
        wizard.findChild<QLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("Co je <to> & %1?"));
        wizardNext(wizard);
        QCOMPARE(wizard.currentId(), 2);
        wizardAddPicture(answerer, wizard, savePng(outside, QStringLiteral("a.png"), Qt::red), QStringLiteral("Jablko"));
        wizardAddPicture(answerer, wizard, savePng(outside, QStringLiteral("b.png"), Qt::blue), QStringLiteral("Moře"));
        vq::Tmpl13WizardPageImages *page = wizard.imagesPage();
        // The wizard's picture page has the same paired lists as the configurator, so mirrored
        // selection and the remove button are checked here as well.
        page->texts->item(1)->setSelected(true);
        QVERIFY(page->images->item(1)->isSelected());
        QVERIFY(page->btnRemove->isEnabled());
        page->texts->item(1)->setSelected(false);
        QVERIFY(!page->btnRemove->isEnabled());
        wizardNext(wizard);
        // Basic options pass over page Optional.
        QCOMPARE(wizard.currentId(), 4);

        QStringList seen;
        // Queued before Finish, because the configurator opens inside that click. The callback
        // copies what the dialog shows and then rejects it. For a different kind of dialog seen
        // stays empty, and the comparison below fails.
        answerer.pushDialog([&seen](QWidget *w) {
            auto *dialog = qobject_cast<vq::Tmpl13Dialog *>(w);
            if (!dialog)
                return int(QDialog::Accepted);
            seen = rowsOf(dialog->findChild<QListWidget *>(QStringLiteral("listWidgetTexts")));
            seen << dialog->findChild<QLineEdit *>(QStringLiteral("hdrText"))->text();
            return int(QDialog::Rejected);
        });
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(seen, (QStringList{QStringLiteral("Jablko"), QStringLiteral("Moře"), QStringLiteral("Co je <to> & %1?")}));
        // Rejecting the configurator does not undo the wizard, which is accepted and whose file
        // stays in place.
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString xml = readAll(folder.filePath(QStringLiteral("tmpl13_sample.xml")));
        QVERIFY2(xml.contains(QStringLiteral("\nZjisti, co se skrývá pod dlaždicemi,\na odkryj přitom co nejméně dlaždic.\n"
                                             "</help_text>")),
                 qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral(">Co je &lt;to&gt; &amp; %1?</header>")));
        // The page's untouched settings reach both pictures: 3 by 3, numbered, not ordered.
        QCOMPARE(xml.count(QStringLiteral("parts_v=\"3\" parts_h=\"3\" numbers=\"yes\" ordered=\"0\"")), 2);
        QVERIFY(xml.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\">")));
        QVERIFY(xml.contains(QStringLiteral("<imagelist background=\"\">")));
        QVERIFY(xml.contains(QStringLiteral("<sound src=\"ok.mp3\" />")));
        // Apart from the help text the wizard writes the configurator's file.
        vq::Tmpl13Dialog dialog(folder, QStringLiteral("tmpl13.html"), nullptr);
        QString fromDialog;
        QVERIFY(dialog.toXml(fromDialog));
        // The help text is the one permitted difference. With it exchanged, the configurator's
        // output must equal the wizard's file character for character, so a change in one writer
        // has to be made in the other.
        fromDialog.replace(vq::tmpl13ConfiguratorHelpText(), vq::tmpl13WizardHelpText());
        QCOMPARE(fromDialog, xml);
    }));
}

void TestTmpl13Config::wizardAllOptions()
{
    QTemporaryDir outside;
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl13Wizard>(13, answerer, [&](vq::Tmpl13Wizard &wizard, const QDir &folder) {
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // Choosing all options puts page 3 into the path, which the basic choice skips. It is set
        // before the first Next.
        wizard.findChild<QRadioButton *>(QStringLiteral("rbAll"))->setChecked(true);
        wizardNext(wizard);
        wizardNext(wizard);
        // Four pictures are added, each described by the first letter of its name, so b.png must
        // stay next to "b" after the removal.
        for (const char *name : {"a.png", "b.png", "c.png", "d.png"})
            wizardAddPicture(answerer, wizard, savePng(outside, QLatin1String(name), Qt::red), QLatin1String(name).left(1));
        vq::Tmpl13WizardPageImages *page = wizard.imagesPage();
        // Selects two rows that are not adjacent, so the removal has to cope with row numbers that
        // shift as it goes. The second and fourth pictures remain.
        page->images->item(0)->setSelected(true);
        page->images->item(2)->setSelected(true);
        page->btnRemove->click();
        QCOMPARE(rowsOf(page->images), (QStringList{QStringLiteral("b.png"), QStringLiteral("d.png")}));
        QCOMPARE(rowsOf(page->texts), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
        page->cbPartsV->setCurrentText(QStringLiteral("5"));
        page->cbPartsH->setCurrentText(QStringLiteral("2"));
        wizardNext(wizard);
        QCOMPARE(wizard.currentId(), 3);
        // The ampersand in the name tests both directions: the file must hold r&amp;b.png, and the
        // configurator opened later must show r&b.png again.
        answerer.pushValue(savePng(outside, QStringLiteral("r&b.png"), Qt::green));
        wizard.findChild<QPushButton *>(QStringLiteral("btnBackLoad"))->click();
        QCOMPARE(wizard.findChild<QLineEdit *>(QStringLiteral("leBack"))->text(), QStringLiteral("r&b.png"));
        wizard.findChild<QComboBox *>(QStringLiteral("cbNumbers"))->setCurrentIndex(1);
        wizard.findChild<QCheckBox *>(QStringLiteral("cbOrdered"))->setChecked(true);
        wizardNext(wizard);
        QCOMPARE(wizard.currentId(), 4);
        // With this box off, Finish must complete without opening the configurator, so no dialog
        // answer is queued for it.
        wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString xml = readAll(folder.filePath(QStringLiteral("tmpl13_sample.xml")));
        QCOMPARE(xml.count(QStringLiteral("parts_v=\"5\" parts_h=\"2\" numbers=\"no\" ordered=\"1\"")), 2);
        QVERIFY(xml.contains(QStringLiteral("<imagelist background=\"r&amp;b.png\">")));
        // Clears what the wizard's prompts recorded, so the check below concerns messages from
        // opening the configurator alone.
        answerer.clear();
        vq::Tmpl13Dialog dialog(folder, QStringLiteral("tmpl13.html"), nullptr);
        QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("revImg"))->text(), QStringLiteral("r&b.png"));
        QCOMPARE(rowsOf(dialog.findChild<QListWidget *>(QStringLiteral("listWidgetTexts"))),
                 (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
    }));
}

void TestTmpl13Config::wizardReadOnlyFolderStaysOpen()
{
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl13Wizard>(13, answerer, [&](vq::Tmpl13Wizard &wizard, const QDir &dir) {
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // Fills each page with content before Next, since an empty page might not let the wizard
        // go on. Three steps lead to the last page, with page 3 passed over.
        for (int i = 0; i < 3; ++i) {
            fillWizardContent(wizard.currentPage());
            wizardNext(wizard);
        }
        QCOMPARE(wizard.currentId(), 4);
        // A folder that takes no file (read-only; a folder in the file's place
        // stops the owner of every folder too).
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("tmpl13_sample.xml/x")));
        // The write permission is taken away after the blocking folder has been made, since
        // nothing could be created here afterwards.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        wizard.button(QWizard::FinishButton)->click();
        // Write access is restored right after the click and before the checks, because a failed
        // check leaves the lambda at once and the folder could then not be emptied.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
        QVERIFY(wizard.isVisible());
        // The wizard stays on its last page with its entries kept, so the user can remove the
        // obstacle and press Finish again.
        QCOMPARE(wizard.currentId(), 4);
        QCOMPARE(wizard.result(), int(QDialog::Rejected));
    }));
}

// Supplies main with an application object, which the widgets need. The moc file included after it
// is required because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestTmpl13Config)
#include "tst_tmpl13config.moc"
