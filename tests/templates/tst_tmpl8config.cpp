/*
 * Drives the configurator dialog of one exercise template and its helper dialogs as a user would,
 * then checks the widgets and the files written. A test builds the dialog on a temporary folder,
 * where the constructor reads sample.xml if it is there; clicks and setters change the rows, and
 * saveConfig() or the OK button writes the file again. Modal boxes open inside a click or a
 * constructor, so their answers are queued in a ModalAnswerer beforehand. For reading,
 * configAround() builds the input and summary() folds the whole dialog into one comparable line.
 * Preferences and remembered file dialog folders outlive a single test.
 */
#include "dialogs/InsExcProp.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/Browser.h"
#include "templates/tmpl8/EditBoxes.h"
#include "templates/tmpl8/FileSelectWithVal.h"
#include "templates/tmpl8/ItemSndChooser.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"

#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using vq::Tmpl8Dialog;
using vq::Tmpl8Row;
using vq::MainWindow;

namespace {

// Creates missing parent folders first, so a test can name a file deep inside an empty temporary
// folder. An existing file is truncated. A failed open or a short write gives false, which callers
// turn into a test failure with QVERIFY.
bool writeText(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The source tree is found through the environment. With the variable unset the path starts at
// "/", and a comparison with the reference file fails instead of being skipped.
QString sourceFile(const QString &relative)
{
    return qEnvironmentVariable("FOLVEX_SOURCE_DIR") + QLatin1Char('/') + relative;
}

// A file of the configurator's form around the given containers and items.
QByteArray configAround(const QByteArray &workspace, const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>\n" + workspace + "\n"
           "<header font=\"Verdana\" size=\"30\" color=\"#102030\">Nadpis</header>\n"
           "<todo font=\"Arial\" size=\"0\" color=\"#000000\">Úkol</todo>\n"
           + inner + "\n</workspace>\n</template>\n";
}

// Gives "X" for a row without a colour and otherwise the RGB part with the alpha in decimal, so a
// half transparent red reads "#ff0000/127". The alpha stays visible this way although HexRgb drops
// it.
QString rowColour(const Tmpl8Row *row)
{
    if (!row->color().isValid())
        return QStringLiteral("X");
    return row->color().name(QColor::HexRgb) + QLatin1Char('/') + QString::number(row->color().alpha());
}

// What the dialog shows, in one line: the choices, the colours and fonts,
// the texts and the rows.
QString summary(Tmpl8Dialog &dialog)
{
    // The parts are joined in a fixed order, and the expected strings of reading_data() spell out
    // that order, down to the two spaces an empty font family leaves behind. A change in the
    // format means changing those strings too.
    QStringList parts;
    // Choices appear as indexes. As the tests in this suite pair them with the file: mode 0 is
    // "drag" and 1 "click", type 0 to 2 are "A" to "C", and show 1 is "off".
    parts << QStringLiteral("mode %1 type %2 show %3").arg(dialog.selMode->currentIndex())
                 .arg(dialog.contMode->currentIndex())
                 .arg(dialog.showDropArea->currentIndex());
    parts << QStringLiteral("bg %1/%2 %3").arg(dialog.backgroundColor().name(QColor::HexRgb))
                 .arg(dialog.backgroundColor().alpha())
                 .arg(dialog.bgImg->text());
    // The header text goes in with the last arg() call, in the form that replaces several markers
    // in one pass. A "%1" inside the text therefore stays as typed.
    parts << QStringLiteral("hdr %1 %2 %3 %4").arg(dialog.headerFont().family())
                 .arg(dialog.headerFont().pointSize())
                 .arg(dialog.headerColor().name(QColor::HexRgb), dialog.hdrText->text());
    parts << QStringLiteral("todo %1 %2").arg(dialog.taskFont().pointSize()).arg(dialog.todoText->text());
    QStringList containers;
    for (const Tmpl8Row *row : dialog.containersModel()->rows())
        containers << QStringLiteral("%1 %2 %3%4").arg(row->textEdit->text(), rowColour(row))
                          .arg(row->font.family())
                          .arg(row->optionButton->isChecked() ? QStringLiteral(" invisible") : QString());
    parts << QStringLiteral("C[%1]").arg(containers.join(QStringLiteral(", ")));
    QStringList items;
    // An item is shown with the name of its container instead of the index, so a wrong assignment
    // is readable in the failure message. An item without a container shows "Není".
    for (const Tmpl8Row *row : dialog.itemsTableModel()->rows())
        items << QStringLiteral("%1 %2 %3").arg(row->textEdit->text(), row->containerCombo->currentText(),
                                               rowColour(row));
    parts << QStringLiteral("I[%1]").arg(items.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}

// Returns the entries in list order, which matters to the callers: containers come in table order
// and "Není" is last.
QStringList comboEntries(const QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// Clicks the real "+" buttons, so rows get the colours, boxes and lists a user would get.
// Containers come first, so items added in the same call find them already there.
void addRows(Tmpl8Dialog &dialog, int containers, int items)
{
    for (int i = 0; i < containers; ++i)
        dialog.addCont->click();
    for (int i = 0; i < items; ++i)
        dialog.addItem->click();
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot named "..._data"
// before its partner, once, to fill the table of rows; the partner then runs once per row. A new
// test with data needs both names to match. The class has no members and no init(), so a test sets
// up whatever it needs itself.
class TestTmpl8Config : public QObject
{
    Q_OBJECT
private slots:
    void defaultsWritten();
    void writtenFileIsXml();
    void containerNumbers();
    void reading_data();
    void reading();
    void twoSavesAreEqual();
    void failedWriteKeepsDialogOpen();
    void readingWithoutColorWritesBlack();
    void autoPlacement_data();
    void autoPlacement();
    void newRowColoursAndLabels();
    void deletingAContainer();
    void containerChoicesNamedByTexts_data();
    void containerChoicesNamedByTexts();
    void containerChoicesFollowTheTexts();
    void arrowsSwapRows();
    void columnsFollowUntilTheUserSetsOne();
    void colourForAllRows();
    void layoutEditorReturnsBoxes();
    void layoutEditorKeysAndAlign();
    void layoutEditorBackground_data();
    void layoutEditorBackground();
    void soundChooser();
    void backgroundPicture();
    void picturePaths_data();
    void picturePaths();
    void exercisePropertiesDialog();
    void previewShowsThePage();
};

void TestTmpl8Config::defaultsWritten()
{
    // A new exercise saved at once: the defaults, byte for byte.
    QTemporaryDir box;
    // The folder is empty, so nothing is read and the dialog keeps its defaults.
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor cvičení s kontejnery"));
    // saveConfig() writes without asking for a container or an item. Those checks belong to the OK
    // button, which is why an empty exercise can be saved here but is refused below.
    QVERIFY(dialog.saveConfig());
    const QByteArray written = vqtest::readFileAt(box.filePath(QStringLiteral("sample.xml")));
    // Compared as raw bytes, so a change in spacing, attribute order or line ends fails as well.
    // An intended change of the format has to go into the reference file too.
    QCOMPARE(written, vqtest::readFileAt(sourceFile(QStringLiteral("tests/templates/data/tmpl8_defaults.xml"))));
    // OK without an item to sort says so; with one it puts the player beside
    // the file.
    vqtest::ModalAnswerer answers;
    // The answerer has to exist before this click, since the message box runs inside click() and
    // would otherwise wait for a user.
    dialog.saveButton->click();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().text, QStringLiteral("Cvičení nemá žádný kontejner: přidejte kontejner tlačítkem \"+\" v "
                                                 "rámečku \"Kontejnery\"."));
    // Besides the message, a refused OK must leave two traces: the dialog is not accepted and the
    // player page is not copied yet.
    QVERIFY(dialog.result() != QDialog::Accepted);
    QVERIFY(!QFileInfo::exists(box.filePath(QStringLiteral("tmpl8.html"))));
    addRows(dialog, 1, 1);
    // New items start at "Není", so the only item is assigned to the only container before OK is
    // tried again.
    dialog.itemsTableModel()->rows().first()->containerCombo->setCurrentIndex(0);
    dialog.saveButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(QFileInfo::exists(box.filePath(QStringLiteral("tmpl8.html"))));
}

void TestTmpl8Config::writtenFileIsXml()
{
    QTemporaryDir box;
    {
        vqtest::ModalAnswerer answers;
        Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
        addRows(dialog, 3, 4);
        // This is a reference to the model's own list, taken after the rows were added. Index 0 is
        // the first row of the table.
        const QList<Tmpl8Row *> &items = dialog.itemsTableModel()->rows();
        items.at(0)->containerCombo->setCurrentIndex(0);
        items.at(1)->containerCombo->setCurrentIndex(1);
        items.at(2)->containerCombo->setCurrentIndex(2);
        // The fourth item is left alone on purpose. It supplies the unassigned case that is
        // written as type "bad" and counted further down.
        QCOMPARE(items.at(3)->containerCombo->currentText(), QStringLiteral("Není"));
        QColor half(255, 255, 255, 128);
        // The colour is queued before the button is clicked, because the click returns only after
        // the colour has been chosen.
        answers.pushValue(half);
        dialog.selBgCol->click();
        // The button's background leaves out the alpha: the half transparent white shows as plain
        // "#ffffff". Only the written file and the dialog's colour tell the difference.
        QCOMPARE(dialog.selBgCol->styleSheet(), QStringLiteral("background: #ffffff"));
        // Markup characters go into an element's text here and into a container's text below, so
        // both writing paths have to escape them. Left as they are, "&" and "<" would break the
        // file for the XML check.
        dialog.hdrText->setText(QStringLiteral("a&<\"b"));
        dialog.contsTableView->model();
        dialog.containersModel()->rows().at(1)->textEdit->setText(QStringLiteral("Ovoce & <zelenina>"));
        dialog.saveButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const QString path = box.filePath(QStringLiteral("sample.xml"));
    // An empty string means that no error was found. A string is compared instead of a flag so
    // that the error text shows up when the test fails.
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    const QString text = QString::fromUtf8(vqtest::readFileAt(path));
    // The two digits before the RGB part are the opacity in decimal percent, not a hexadecimal
    // alpha. The colour chosen above has alpha 128, and 128 * 100 / 255 is 50.2, hence "50"
    // followed by "ffffff".
    QVERIFY(text.contains(QLatin1String("color=\"#50ffffff\" type=\"A\" mode=\"drag\"")));
    QCOMPARE(text.count(QLatin1String("type=\"bad\"")), 2);   // the item and the counter's event
    QVERIFY(text.contains(QLatin1String(">a&amp;&lt;&quot;b</header>")));
    QVERIFY(text.contains(QLatin1String(">Ovoce &amp; &lt;zelenina&gt;</container>")));
    QCOMPARE(text.count(QLatin1String("<container type=")), 3);
    QCOMPARE(text.count(QLatin1String("<item type=")), 4);
    // The automatic boxes of three containers and four items.
    QVERIFY(text.contains(QLatin1String("<container type=\"1\" left=\"20\" top=\"50\"")));
    QVERIFY(text.contains(QLatin1String("<item type=\"3\" left=")));
}

// Container numbers are written in hexadecimal and count from 1. Index 9 is number 10 and becomes
// "A"; index 15 is number 16 and becomes "10". Sixteen containers are the fewest that reach two
// digits, where a decimal reader would take "10" for the tenth container.
void TestTmpl8Config::containerNumbers()
{
    QTemporaryDir box;
    {
        Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
        addRows(dialog, 16, 2);
        const QList<Tmpl8Row *> &items = dialog.itemsTableModel()->rows();
        // Sixteen containers and the closing entry "Není".
        QCOMPARE(items.at(0)->containerCombo->count(), 17);
        items.at(0)->containerCombo->setCurrentIndex(9);
        items.at(1)->containerCombo->setCurrentIndex(15);
        dialog.saveButton->click();
    }
    const QString text = QString::fromUtf8(vqtest::readFileAt(box.filePath(QStringLiteral("sample.xml"))));
    QVERIFY(text.contains(QLatin1String("<container type=\"9\" ")));
    QVERIFY(text.contains(QLatin1String("<container type=\"A\" ")));
    QVERIFY(text.contains(QLatin1String("<container type=\"10\" ")));
    // A decimal "16" would mean that the number was written in the wrong base. It cannot come from
    // the hexadecimal form, as that would be container 22.
    QVERIFY(!text.contains(QLatin1String("<container type=\"16\" ")));
    QVERIFY(text.contains(QLatin1String("<item type=\"A\" ")));
    QVERIFY(text.contains(QLatin1String("<item type=\"10\" ")));
    // Read back, the items name the same containers.
    Tmpl8Dialog again(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    // The new dialog knows only what the file says, so equal indexes prove that writer and reader
    // use the same base and the same start at 1.
    QCOMPARE(again.containersModel()->rows().size(), 16);
    QCOMPARE(again.itemsTableModel()->rows().at(0)->containerCombo->currentIndex(), 9);
    QCOMPARE(again.itemsTableModel()->rows().at(1)->containerCombo->currentIndex(), 15);
}

void TestTmpl8Config::reading_data()
{
    QTest::addColumn<QByteArray>("workspace");
    QTest::addColumn<QByteArray>("inner");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");   // the text of the information box, empty for none

    // A complete workspace tag with no value left at its first choice: type B and mode click are
    // both index 1. A reader that ignored these attributes would show 0.
    const QByteArray ws = "<workspace background=\"../../images/a.png\" color=\"#ffffff\" type=\"B\" mode=\"click\">";
    const QString head = QStringLiteral("mode 1 type 1 show %1; bg #ffffff/255 ../../images/a.png; hdr Verdana 30 "
                                        "#102030 Nadpis; todo 18 Úkol; ");
    // Writes the type in upper case hexadecimal, as the program does, but names the containers in
    // decimal: the tenth has type "A" and the text "K10". Its show="on" makes the expected drop
    // area choice 0.
    auto containers = [](int n) {
        QByteArray text;
        for (int i = 1; i <= n; ++i)
            text += "<container type=\"" + QByteArray::number(i, 16).toUpper() + "\" show=\"on\" color=\"\">K"
                    + QByteArray::number(i) + "</container>\n";
        return text;
    };
    // The expected counterpart of the containers above: an empty colour reads as "X", and a
    // missing font as Arial.
    auto noColours = [](int n) {
        QStringList list;
        for (int i = 1; i <= n; ++i)
            list << QStringLiteral("K%1 X Arial").arg(i);
        return list.join(QStringLiteral(", "));
    };

    // Opacity comes back from percent and is cut down to a whole number: 50 * 255 / 100 is 127.5
    // and gives 127, 99 gives 252.45 and so 252. Six digits mean opaque, 255. An empty or
    // unreadable colour leaves the row without one. The blanks around "a" are dropped, and as the
    // first container has no show attribute, the drop area choice is 1.
    QTest::newRow("colours of rows")
        << ws
        << QByteArray("<container color=\"#50ff0000\" font=\"CONTAFONT\">  a  </container>\n"
                      "<container color=\"#ff0000\" font=\"Times\" show=\"invisible\">b</container>\n"
                      "<container color=\"\">c</container>\n"
                      "<item type=\"1\" color=\"#99000000\">x</item>\n"
                      "<item type=\"3\" color=\"nocolour\">y</item>")
        << head.arg(1) + QStringLiteral("C[a #ff0000/127 Arial, b #ff0000/255 Times invisible, c X Arial]; "
                                        "I[x a #000000/252, y c X]")
        << QString();
    // Item types are read as hexadecimal in either case, so "A" and "a" both mean K10. "10" is 16
    // and "B" is 11, both beyond the ten containers. Zero, letters that are no number and a
    // missing type also end at "Není". "bad" would be a valid hexadecimal number, 2989, but it is
    // far out of range and ends there as well.
    QTest::newRow("item types against ten containers")
        << ws
        << containers(10) + "<item type=\"A\">a</item>\n<item type=\"a\">b</item>\n<item type=\"10\">c</item>\n"
                            "<item type=\"0\">d</item>\n<item type=\"xyz\">e</item>\n<item type=\"bad\">f</item>\n"
                            "<item type=\"B\">g</item>\n<item>h</item>"
        << head.arg(0) + QStringLiteral("C[%1]; I[a K10 X, b K10 X, c Není X, d Není X, "
                                        "e Není X, f Není X, g Není X, h Není X]")
                             .arg(noColours(10))
        << QString();
    // What was read before the error stays in the dialog: two containers remain and the third is
    // lost. The user gets a message, unlike in the next row.
    QTest::newRow("a syntax error between the second and the third container")
        << ws << QByteArray("<container>K1</container>\n<container>K2</container>\n<<oops/>\n"
                            "<container>K3</container>")
        << head.arg(1) + QStringLiteral("C[K1 X Arial, K2 X Arial]; I[]")
        << QStringLiteral("Konfiguraci se nepodařilo načíst.\n");
    QTest::newRow("an element in the header text stops without a message")
        << QByteArray("<workspace color=\"#ffffff\" type=\"C\" mode=\"drag\">\n<header size=\"-3\">Nad<b>pis</b></header>")
        << containers(2)
        << QStringLiteral("mode 0 type 2 show 0; bg #ffffff/255 ; hdr  24 #000000 Nad; todo 18 ; C[]; I[]")
        << QString();
    // Only the first container's show value counts, so the "on" of the second changes nothing. The
    // replace() turns both colours of the expected text into "X", as neither container has a color
    // attribute.
    QTest::newRow("the first container decides the drop areas")
        << ws << QByteArray("<container show=\"off\">K1</container>\n<container show=\"on\">K2</container>")
        << head.arg(1) + QStringLiteral("C[K1 #ffff00/255 Arial, K2 #ffff00/255 Arial]; I[]").replace(
               QStringLiteral("#ffff00/255"), QStringLiteral("X"))
        << QString();
    // "invisible" marks the container itself and is not "off", so the drop area choice is 0. The
    // "off" of the second container is again ignored.
    QTest::newRow("an invisible first container leaves them shown")
        << ws << QByteArray("<container show=\"invisible\">K1</container>\n<container show=\"off\">K2</container>")
        << head.arg(0) + QStringLiteral("C[K1 X Arial invisible, K2 X Arial]; I[]") << QString();
    // Numbers that cannot be read, such as left="a", do not cost the container: it is listed with
    // its text, and no message appears.
    QTest::newRow("unknown elements and attributes are passed over")
        << ws << QByteArray("<help><help_text>Pomoc</help_text></help><future a=\"1\">x</future>\n"
                            "<container left=\"a\" width=\"b\" size=\"x\">K1</container>")
        << head.arg(1) + QStringLiteral("C[K1 X Arial]; I[]") << QString();
}

void TestTmpl8Config::reading()
{
    QFETCH(QByteArray, workspace);
    QFETCH(QByteArray, inner);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    QTemporaryDir box;
    // The file must be in place before the dialog is built, because the constructor is what reads
    // it.
    QVERIFY(writeText(box.filePath(QStringLiteral("sample.xml")), configAround(workspace, inner)));
    // Created before the dialog, since the error message for a broken file already appears during
    // construction.
    vqtest::ModalAnswerer answers;
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    QCOMPARE(summary(dialog), expected);
    if (message.isEmpty()) {
        QCOMPARE(answers.shown().size(), 0);
    } else {
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("information"));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        // Only the start of the text is fixed. More must follow it, but the wording of that part
        // is left open.
        QVERIFY2(answers.last().text.startsWith(message) && answers.last().text.size() > message.size(),
                 qPrintable(answers.last().text));
    }
}

void TestTmpl8Config::twoSavesAreEqual()
{
    QTemporaryDir box;
    const QString path = box.filePath(QStringLiteral("sample.xml"));
    {
        // The first dialog is set to values that differ from the defaults, so a field that is not
        // written or not read back makes the second file differ from the first.
        Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
        addRows(dialog, 2, 3);
        dialog.hdrText->setText(QStringLiteral("Zvířata [b]a[/b] rostliny"));
        dialog.todoText->setText(QStringLiteral("Roztřiď"));
        dialog.selMode->setCurrentIndex(1);
        dialog.contMode->setCurrentIndex(2);
        dialog.showDropArea->setCurrentIndex(1);
        dialog.itemsTableModel()->rows().at(1)->containerCombo->setCurrentIndex(1);
        dialog.itemsTableModel()->rows().at(2)->okSound = QStringLiteral("../../audio/ok.mp3");
        // The flag marks the picture as a local file. It has to survive the round trip together
        // with the name, which the second dialog checks through imageCell.
        dialog.containersModel()->rows().at(0)->setImageFile(true, QStringLiteral("../../images/k.png"));
        dialog.containersModel()->rows().at(1)->font = QFont(QStringLiteral("Verdana"), 12);
        QVERIFY(dialog.saveConfig());
    }
    const QByteArray first = vqtest::readFileAt(path);
    {
        Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
        QCOMPARE(dialog.containersModel()->rows().at(0)->imageFile(), QStringLiteral("../../images/k.png"));
        QVERIFY(dialog.containersModel()->rows().at(0)->imageCell->value().local);
        QCOMPARE(dialog.itemsTableModel()->rows().at(2)->okSound, QStringLiteral("../../audio/ok.mp3"));
        QVERIFY(dialog.saveConfig());
    }
    // Converted to QString so that a failure prints readable text, Czech letters included.
    QCOMPARE(QString::fromUtf8(vqtest::readFileAt(path)), QString::fromUtf8(first));
    // Equality alone would also hold if both saves dropped the same value, so the values set above
    // are looked up in the file too.
    QVERIFY(first.contains("mode=\"click\""));
    QVERIFY(first.contains("type=\"C\""));
    QVERIFY(first.contains("show=\"off\""));
    QVERIFY(first.contains("font=\"Verdana\" size=\"12\""));
}

void TestTmpl8Config::failedWriteKeepsDialogOpen()
{
    // OK tells the insert action that the file is written: when it cannot
    // be, the dialog says so and stays open.
    QTemporaryDir box;
    // A folder with the name of the configuration file makes opening it for writing fail, whatever
    // rights the user running the test has.
    QVERIFY(QDir(box.path()).mkdir(QStringLiteral("sample.xml")));
    vqtest::ModalAnswerer answers;
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    addRows(dialog, 1, 1);
    // The exercise must be complete, or OK would stop at the message about missing containers
    // before trying to write.
    dialog.itemsTableModel()->rows().first()->containerCombo->setCurrentIndex(0);
    // Drops anything shown up to now, so the count below covers the click alone.
    answers.clear();
    // Shown first, as isVisible() could not tell a closed dialog from one that was never open.
    dialog.show();
    dialog.saveButton->click();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    QVERIFY(answers.last().text.startsWith(QStringLiteral("Nemohu zapsat soubor ") + box.filePath(QStringLiteral("sample.xml"))));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);
}

void TestTmpl8Config::readingWithoutColorWritesBlack()
{
    QTemporaryDir box;
    const QString path = box.filePath(QStringLiteral("sample.xml"));
    QVERIFY(writeText(path, configAround("<workspace type=\"A\" mode=\"drag\">", QByteArray())));
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    // A workspace without a color attribute leaves a fully transparent black. The button still
    // shows "#000000", since its style has no alpha, and the save writes 00 percent in front of
    // the black: "#00000000".
    QCOMPARE(dialog.backgroundColor().alpha(), 0);
    QCOMPARE(dialog.selBgCol->styleSheet(), QStringLiteral("background: #000000"));
    QVERIFY(dialog.saveConfig());
    QVERIFY(vqtest::readFileAt(path).contains("\n   color=\"#00000000\" type=\"A\""));
}

void TestTmpl8Config::autoPlacement_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("boxes");   // the first boxes, left,top,right,bottom
    // Right and bottom are the last pixels inside the box, so 20 to 819 is 800 wide and 50 to 449
    // is 400 high. Two containers share the width as 400 each with 20 between them. Four form two
    // rows of two, each box 405 by 205 with gaps of 10.
    QTest::newRow("one container") << false << 1 << "20,50,819,449";
    QTest::newRow("two containers") << false << 2 << "20,50,419,449 440,50,839,449";
    QTest::newRow("four containers") << false << 4 << "20,50,424,254 435,50,839,254 20,265,424,469 435,265,839,469";
    // Items start at 500, below the containers, and are 200 high. Six of them stand in one row,
    // each 130 wide with a gap of 7, so the left edges advance by 137: 20, 157, 294 and so on up
    // to 705.
    QTest::newRow("one item") << true << 1 << "20,500,819,699";
    QTest::newRow("six items") << true << 6
                               << "20,500,149,699 157,500,286,699 294,500,423,699 431,500,560,699 "
                                  "568,500,697,699 705,500,834,699";
}

void TestTmpl8Config::autoPlacement()
{
    QFETCH(bool, items);
    QFETCH(int, count);
    QFETCH(QString, boxes);
    QTemporaryDir box;
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    // Only the table under test gets rows; the other one stays empty.
    addRows(dialog, items ? 0 : count, items ? count : 0);
    vq::Tmpl8Model *model = items ? dialog.itemsTableModel() : dialog.containersModel();
    model->autoPlaceBoxes();
    QStringList got;
    for (const Tmpl8Row *row : model->rows())
        got << QStringLiteral("%1,%2,%3,%4").arg(row->left).arg(row->top).arg(row->right).arg(row->bottom);
    QCOMPARE(got.join(QLatin1Char(' ')), boxes);
    // Rows that have a box keep it.
    Tmpl8Row *first = model->rows().first();
    // The first call gave boxes to the rows, so the second has nothing to place. An edge changed
    // by hand, here a box 100 wide from 5 to 104, must not be moved back.
    first->left = 5;
    first->right = 104;
    model->autoPlaceBoxes();
    QCOMPARE(first->left, 5);
    QCOMPARE(first->right, 104);
}

void TestTmpl8Config::newRowColoursAndLabels()
{
    QTemporaryDir box;
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    // The button for the font of all items is usable only while there are items;
    // deletingAContainer() checks the way back.
    QVERIFY(!dialog.selAllItemsFont->isEnabled());
    // Thirteen items are enough to see the first colour come back at the last row and to need
    // labels of two digits.
    addRows(dialog, 4, 13);
    QVERIFY(dialog.selAllItemsFont->isEnabled());
    const QList<Tmpl8Row *> &items = dialog.itemsTableModel()->rows();
    QCOMPARE(rowColour(items.at(0)), QStringLiteral("#ff0000/255"));
    QCOMPARE(rowColour(items.at(6)), QStringLiteral("#777777/255"));
    QCOMPARE(rowColour(items.at(12)), QStringLiteral("#ff0000/255"));
    QCOMPARE(items.at(12)->containerCombo->currentText(), QStringLiteral("Není"));
    QCOMPARE(items.at(0)->containerCombo->count(), 5);
    // The colour button is blank while the row has a colour and shows "X" when it has none.
    QCOMPARE(items.at(0)->colorButton->text(), QString());
    const QList<Tmpl8Row *> &containers = dialog.containersModel()->rows();
    QCOMPARE(rowColour(containers.at(2)), QStringLiteral("#ff00ff/255"));
    QCOMPARE(rowColour(containers.at(3)), QStringLiteral("#777777/255"));
    const QAbstractItemModel *model = dialog.itemsTableView->model();
    // The number is padded to the width of the highest one, so the labels line up: among 13 rows
    // the first has two blanks before its 1, and the last has one before 13. With nine rows, as in
    // the direct call below, one digit is enough.
    QCOMPARE(model->data(model->index(0, 0)).toString(), QString(QChar(0xd7)) + QStringLiteral("  1"));
    QCOMPARE(model->data(model->index(12, 0)).toString(), QString(QChar(0xd7)) + QStringLiteral(" 13"));
    QCOMPARE(vq::Tmpl8Model::rowLabel(8, 9), QString(QChar(0xd7)) + QStringLiteral(" 9"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Obrázek"));
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Popis"));
    QVERIFY(!model->headerData(5, Qt::Horizontal).isValid());
    // The item table has one column more than the container table. Column numbers used for clicks
    // on one table therefore do not fit the other.
    QCOMPARE(model->columnCount(), 8);
    QCOMPARE(dialog.contsTableView->model()->columnCount(), 7);
}

void TestTmpl8Config::deletingAContainer()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    addRows(dialog, 4, 2);
    // Both lists are references into the models, so the sizes and rows read after a deletion are
    // the current ones.
    const QList<Tmpl8Row *> &containers = dialog.containersModel()->rows();
    for (int i = 0; i < 4; ++i)
        containers.at(i)->textEdit->setText(QStringLiteral("K%1").arg(i + 1));
    const QList<Tmpl8Row *> &items = dialog.itemsTableModel()->rows();
    items.at(0)->containerCombo->setCurrentIndex(1);
    items.at(1)->containerCombo->setCurrentIndex(2);
    // No: nothing goes.
    answers.push(QMessageBox::No);
    // A click on column 0 asks before it deletes. The answer is queued first, because the question
    // is asked inside the call.
    dialog.containersModel()->slot_tvClicked(dialog.contsTableView->model()->index(1, 0));
    QCOMPARE(containers.size(), 4);
    QCOMPARE(answers.last().title, QStringLiteral("Smazání"));
    QCOMPARE(answers.last().text, QStringLiteral("Opravdu smazat?"));
    answers.push(QMessageBox::Yes);
    dialog.containersModel()->slot_tvClicked(dialog.contsTableView->model()->index(1, 0));
    QCOMPARE(containers.size(), 3);
    QCOMPARE(containers.at(1)->textEdit->text(), QStringLiteral("K3"));
    QCOMPARE(containers.at(2)->textEdit->text(), QStringLiteral("K4"));
    QCOMPARE(items.at(0)->containerCombo->count(), 4);
    // Choices keep their index when a container goes. The first item stood at index 1, K2, and now
    // names K3; the second stays at 2 and so moves from K3 to K4. The list itself shrinks to three
    // names and "Není".
    QCOMPARE(items.at(0)->containerCombo->currentIndex(), 1);
    QCOMPARE(items.at(1)->containerCombo->currentIndex(), 2);
    QCOMPARE(items.at(1)->containerCombo->currentText(), QStringLiteral("K4"));
    // The last rows go, the font button with them.
    for (int i = 0; i < 2; ++i) {
        // Row 0 is deleted twice: after the first deletion the second item has moved up to that
        // place.
        answers.push(QMessageBox::Yes);
        dialog.itemsTableModel()->slot_tvClicked(dialog.itemsTableView->model()->index(0, 0));
    }
    QVERIFY(items.isEmpty());
    QVERIFY(!dialog.selAllItemsFont->isEnabled());
}

void TestTmpl8Config::containerChoicesNamedByTexts_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("entries");
    // "Není" ends the list in each case, so the index of a container in the list equals its row in
    // the table.
    QTest::newRow("two named") << QStringList{"Ovoce", "Zelenina"} << QStringList{"Ovoce", "Zelenina", "Není"};
    QTest::newRow("one without a text keeps its number")
        << QStringList{"Ve vodě", "", "Na souši"} << QStringList{"Ve vodě", "Kontejner 2", "Na souši", "Není"};
    // A text is trimmed before it is used as a name: "Les " becomes "Les", and one of blanks alone
    // falls back to the numbered name, which counts rows from 1.
    QTest::newRow("blanks only count as none") << QStringList{"  ", "Les "}
                                              << QStringList{"Kontejner 1", "Les", "Není"};
    QTest::newRow("markup stays text") << QStringList{"<b>A</b> & B"} << QStringList{"<b>A</b> & B", "Není"};
}

void TestTmpl8Config::containerChoicesNamedByTexts()
{
    // The teacher names the containers, then adds an item: its list offers
    // the containers by those names; saved and read again, the same.
    QFETCH(QStringList, texts);
    QFETCH(QStringList, entries);
    QTemporaryDir box;
    {
        Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
        // Containers are added and named before the item exists, so the item's list has to be
        // filled from the texts at the moment it is created.
        addRows(dialog, texts.size(), 0);
        for (int i = 0; i < texts.size(); ++i)
            dialog.containersModel()->rows().at(i)->textEdit->setText(texts.at(i));
        dialog.addItem->click();
        const Tmpl8Row *item = dialog.itemsTableModel()->rows().at(0);
        QCOMPARE(comboEntries(item->containerCombo), entries);
        // The last container is chosen, the entry right before "Není". An index that slipped by
        // one on saving or reading would show at once.
        item->containerCombo->setCurrentIndex(texts.size() - 1);
        dialog.saveButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    Tmpl8Dialog again(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    const Tmpl8Row *item = again.itemsTableModel()->rows().at(0);
    QCOMPARE(comboEntries(item->containerCombo), entries);
    QCOMPARE(item->containerCombo->currentIndex(), texts.size() - 1);
}

void TestTmpl8Config::containerChoicesFollowTheTexts()
{
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    dialog.show();
    // Key events are sent to the text field below, so the window has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    addRows(dialog, 3, 2);
    const QList<Tmpl8Row *> &containers = dialog.containersModel()->rows();
    // Taken after the rows were added, and kept as references so that they show the new order
    // after the move and the deletion below.
    const QList<Tmpl8Row *> &items = dialog.itemsTableModel()->rows();
    QCOMPARE(comboEntries(items.at(1)->containerCombo),
             (QStringList{"Kontejner 1", "Kontejner 2", "Kontejner 3", "Není"}));
    // Typed into the container's cell after the items exist.
    QTest::keyClicks(containers.at(0)->textEdit, QStringLiteral("Savci"));
    containers.at(2)->textEdit->setText(QStringLiteral("Ptáci"));
    items.at(1)->containerCombo->setCurrentIndex(2);
    // The containers' texts changed after the items were made, and the lists of existing items
    // must pick that up, both for typed keys and for setText().
    QCOMPARE(comboEntries(items.at(1)->containerCombo), (QStringList{"Savci", "Kontejner 2", "Ptáci", "Není"}));
    QCOMPARE(items.at(1)->containerCombo->currentText(), QStringLiteral("Ptáci"));
    // Moved up with the arrow: the names follow the table's order.
    dialog.containersModel()->slot_tvClicked(dialog.contsTableView->model()->index(2, 5));
    QCOMPARE(comboEntries(items.at(0)->containerCombo), (QStringList{"Savci", "Ptáci", "Kontejner 3", "Není"}));
    // Deleted: the list loses it.
    answers.push(QMessageBox::Yes);
    dialog.containersModel()->slot_tvClicked(dialog.contsTableView->model()->index(0, 0));
    QCOMPARE(comboEntries(items.at(0)->containerCombo), (QStringList{"Ptáci", "Kontejner 2", "Není"}));
}

void TestTmpl8Config::arrowsSwapRows()
{
    QTemporaryDir box;
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    addRows(dialog, 3, 0);
    const QList<Tmpl8Row *> &rows = dialog.containersModel()->rows();
    for (int i = 0; i < 3; ++i)
        rows.at(i)->textEdit->setText(QStringLiteral("K%1").arg(i + 1));
    // The first row gets a mark and a box of its own, so the test can tell a row that really moved
    // from one where only the text did.
    rows.at(0)->optionButton->setChecked(true);
    rows.at(0)->left = 7;
    rows.at(0)->right = 70;
    const QAbstractItemModel *model = dialog.contsTableView->model();
    // Reads the live list on each call, so the same lambda serves before and after every move. The
    // star stands for a checked option button.
    auto names = [&rows] {
        QStringList list;
        for (const Tmpl8Row *row : rows)
            list << row->textEdit->text() + (row->optionButton->isChecked() ? QStringLiteral("*") : QString());
        return list.join(QLatin1Char(' '));
    };
    dialog.containersModel()->slot_tvClicked(model->index(0, 5));   // up on the first: nothing
    QCOMPARE(names(), QStringLiteral("K1* K2 K3"));
    // In the container table column 5 moves a row up and column 6 moves it down.
    dialog.containersModel()->slot_tvClicked(model->index(0, 6));
    QCOMPARE(names(), QStringLiteral("K2 K1* K3"));
    QCOMPARE(rows.at(1)->left, 7);
    QCOMPARE(rows.at(1)->right, 70);
    // Yellow is the colour the first container was created with. It travels with the row and is
    // not given out again by position.
    QCOMPARE(rowColour(rows.at(1)), QStringLiteral("#ffff00/255"));
    dialog.containersModel()->slot_tvClicked(model->index(2, 6));   // down on the last: nothing
    // The click before this one had to do nothing. Had it moved or wrapped the last row, this step
    // up would not end in K2, K3, K1.
    dialog.containersModel()->slot_tvClicked(model->index(2, 5));
    QCOMPARE(names(), QStringLiteral("K2 K3 K1*"));
}

void TestTmpl8Config::columnsFollowUntilTheUserSetsOne()
{
    QTemporaryDir box;
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    addRows(dialog, 2, 2);
    QTableView *view = dialog.itemsTableView;
    // The narrow button columns have fixed widths, and column 5, with the container list, is at
    // least 90 wide. Only the remaining space is shared.
    QCOMPARE(view->columnWidth(1), 26);
    QCOMPARE(view->columnWidth(6), 25);
    QVERIFY(view->columnWidth(5) >= 90);
    const int wide = view->columnWidth(3);
    // The text and picture columns share the rest of the table's width.
    dialog.resize(dialog.width() + 200, dialog.height());
    // Waits instead of comparing at once, because the table gets its new size only when the event
    // loop has handled the resize.
    VQ_WAIT_VERIFY(view->columnWidth(3) > wide, QString::number(view->columnWidth(3)));
    // The user sets a width: from then on the widths stay.
    view->setColumnWidth(3, 50);
    // The width of the other stretching column is remembered too: a width set by hand stops the
    // automatic sharing for the whole table, not for that one column.
    const int text = view->columnWidth(4);
    dialog.addItem->click();
    dialog.resize(dialog.width() - 150, dialog.height());
    // No change is expected here, so there is nothing to wait for. The pause gives a wrong
    // adjustment the time to happen.
    QTest::qWait(50);
    QCOMPARE(view->columnWidth(3), 50);
    QCOMPARE(view->columnWidth(4), text);
}

void TestTmpl8Config::colourForAllRows()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    addRows(dialog, 0, 3);
    // One click asks twice, first whether to go on and then for the colour, so both answers are
    // queued.
    answers.push(QMessageBox::Yes);
    // An alpha of 0 means "no colour". The RGB part is dropped: the rows become invalid colours,
    // the buttons show "X", and the file gets an empty color attribute.
    answers.pushValue(QColor(10, 20, 30, 0));
    dialog.selAllItemsCol->click();
    QCOMPARE(answers.shown().first().text, QStringLiteral("Nastavit pozadí všech položek?"));
    QCOMPARE(dialog.selAllItemsCol->text(), QStringLiteral("X"));
    for (const Tmpl8Row *row : dialog.itemsTableModel()->rows()) {
        QVERIFY(!row->color().isValid());
        QCOMPARE(row->colorButton->text(), QStringLiteral("X"));
    }
    QVERIFY(dialog.configText().contains(QLatin1String("font_color=\"#000000\" color=\"\">")));
    // Answered No, nothing changes.
    answers.push(QMessageBox::No);
    // No colour is queued for this click, as after "No" there must be no question about one.
    dialog.selAllItemsCol->click();
    QCOMPARE(dialog.selAllItemsCol->text(), QStringLiteral("X"));
    answers.push(QMessageBox::Yes);
    answers.pushValue(QColor(10, 20, 30, 200));
    dialog.selAllItemsCol->click();
    // The row keeps the exact alpha of 200; only the file rounds it. 200 * 100 / 255 is 78.4, so
    // "78" is written before "0a141e", the hexadecimal form of 10, 20, 30.
    QCOMPARE(rowColour(dialog.itemsTableModel()->rows().at(2)), QStringLiteral("#0a141e/200"));
    QVERIFY(dialog.configText().contains(QLatin1String("color=\"#780a141e\">")));
}

void TestTmpl8Config::layoutEditorReturnsBoxes()
{
    QTemporaryDir box;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString picturePath = box.filePath(QStringLiteral("p.png"));
    QVERIFY(picture.save(picturePath));
    QList<vq::EditBoxesBox> boxes;
    // Both corners belong to the box, so 20,50 to 419,449 is 400 by 400. The picture is 200 by
    // 100, and with the width of 400 kept, the height becomes 200. The third box names a file that
    // does not exist and keeps its size like one without a picture.
    boxes << vq::EditBoxesBox{QRect(QPoint(20, 50), QPoint(419, 449)), picturePath, QColor(Qt::red), QColor(255, 0, 0)};
    boxes << vq::EditBoxesBox{QRect(QPoint(440, 50), QPoint(839, 449)), QString(), QColor(Qt::green), QColor(255, 0, 0)};
    boxes << vq::EditBoxesBox{QRect(QPoint(20, 500), QPoint(119, 599)), box.filePath(QStringLiteral("none.png")),
                              QColor(Qt::blue), QColor(255, 0, 190)};
    vq::EditBoxes editor(boxes, QString(), nullptr);
    editor.show();
    // A picture box takes the picture's proportions; the others are as given.
    QCOMPARE(editor.boxes(), (QList<QRect>{QRect(20, 50, 400, 200), QRect(440, 50, 400, 400),
                                           QRect(20, 500, 100, 100)}));
    // The second box dragged by a fraction lands on whole pixels.
    QList<QGraphicsRectItem *> rects;
    // Boxes without a loaded picture are found by their class. The box with a picture is of
    // another kind, so two are left, and in ascending order the first of them is the second box of
    // the list.
    for (QGraphicsItem *item : editor.editorScene()->items(Qt::AscendingOrder)) {
        if (auto *rect = dynamic_cast<vq::EditBoxesGRI *>(item))
            rects << rect;
    }
    QCOMPARE(rects.size(), 2);
    rects.at(0)->setSelected(true);
    const QPointF before = rects.at(0)->pos();
    rects.at(0)->moveBy(10.4, -20.6);
    // The position is rounded to the nearest pixel: 10.4 becomes 10 and -20.6 becomes -21. From
    // 440, 50 this gives 450, 29, which the label shows as well.
    QCOMPARE(rects.at(0)->pos(), before + QPointF(10, -21));
    QCOMPARE(editor.label->text(), QStringLiteral("450, 29"));
    QVERIFY(editor.butAlign->isEnabled());
    editor.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    // The result keeps the order of the list given to the constructor, so a caller can assign the
    // boxes back to its rows by index.
    QCOMPARE(editor.boxes(), (QList<QRect>{QRect(20, 50, 400, 200), QRect(450, 29, 400, 400),
                                           QRect(20, 500, 100, 100)}));
}

void TestTmpl8Config::layoutEditorKeysAndAlign()
{
    QList<vq::EditBoxesBox> boxes;
    // The lefts are unevenly spaced and the tops all differ, so both the distribution and the
    // alignment at the end have something to change.
    boxes << vq::EditBoxesBox{QRect(0, 100, 10, 10), QString(), QColor(Qt::red), QColor(255, 0, 0)};
    boxes << vq::EditBoxesBox{QRect(50, 200, 20, 10), QString(), QColor(Qt::red), QColor(255, 0, 0)};
    boxes << vq::EditBoxesBox{QRect(200, 300, 30, 10), QString(), QColor(Qt::red), QColor(255, 0, 0)};
    vq::EditBoxes editor(boxes, QString(), nullptr);
    editor.show();
    QVERIFY(!editor.butAlign->isEnabled());
    // Nothing selected: E opens nothing, the arrows do not move.
    vqtest::ModalAnswerer answers;
    QTest::keyClick(&editor, Qt::Key_E);
    QCOMPARE(answers.shown().size(), 0);
    QTest::keyClick(editor.graphicsView(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor.boxes().first(), QRect(0, 100, 10, 10));
    for (QGraphicsItem *item : editor.editorScene()->items()) {
        if (dynamic_cast<vq::EditBoxesGRI *>(item))
            item->setSelected(true);
    }
    // With Ctrl and Shift an arrow moves the selection by 20, with Shift alone by 5. The first box
    // therefore goes from 0, 100 to 20, 95.
    QTest::keyClick(editor.graphicsView(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(editor.graphicsView(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(editor.boxes(), (QList<QRect>{QRect(20, 95, 10, 10), QRect(70, 195, 20, 10), QRect(220, 295, 30, 10)}));
    // E opens "Zarovnat" on the editor's own scene: distributed, the boxes
    // move on the scene only.
    answers.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        // The buttons are looked up by object name, as the test has no access to the dialog's
        // class. Renaming one in the form would make findChild() return null.
        dialog->findChild<QRadioButton *>(QStringLiteral("rbhE"))->setChecked(true);
        dialog->findChild<QRadioButton *>(QStringLiteral("rbvT"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        return dialog->result();
    });
    QTest::keyClick(&editor, Qt::Key_E);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Zarovnat"));
    // Horizontally the outer boxes stay and the middle one goes halfway between them, from 70 to
    // (20 + 220) / 2 = 120. Vertically all take the highest top, 95.
    QCOMPARE(editor.boxes(), (QList<QRect>{QRect(20, 95, 10, 10), QRect(120, 95, 20, 10), QRect(220, 95, 30, 10)}));
    // The alignment has to work with no main window at all; otherwise it could have acted on the
    // page open there.
    QVERIFY(!MainWindow::exists());
}

void TestTmpl8Config::layoutEditorBackground_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("picture");   // where the picture's pixels are on the scene
    // The scene is 1024 by 768. A smaller picture is centred and not enlarged: (1024 - 800) / 2 is
    // 112 and (768 - 600) / 2 is 84. A larger one is shrunk in proportion, so 2048 by 768 becomes
    // 1024 by 384 and starts at 192.
    QTest::newRow("small, centred") << QSize(800, 600) << QRect(112, 84, 800, 600);
    QTest::newRow("large, scaled") << QSize(2048, 1536) << QRect(0, 0, 1024, 768);
    QTest::newRow("wide, scaled and centred") << QSize(2048, 768) << QRect(0, 192, 1024, 384);
}

void TestTmpl8Config::layoutEditorBackground()
{
    QFETCH(QSize, size);
    QFETCH(QRect, picture);
    QTemporaryDir box;
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 200));
    const QString path = box.filePath(QStringLiteral("bg.png"));
    QVERIFY(image.save(path));
    // Without boxes the background is the only pixmap on the scene, so the search below cannot
    // pick up a box's picture by mistake.
    vq::EditBoxes editor({}, path, nullptr);
    QGraphicsPixmapItem *background = nullptr;
    for (QGraphicsItem *item : editor.editorScene()->items()) {
        if (auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(item))
            background = pixmap;
    }
    QVERIFY(background);
    const QImage shown = background->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(1024, 768));
    QCOMPARE(QColor(shown.pixel(picture.center())), QColor(0, 0, 200));
    // The pixel just outside the picture must be white. A picture that starts at the edge has no
    // such pixel, hence the condition.
    if (picture.left() > 0)
        QCOMPARE(QColor(shown.pixel(picture.left() - 1, picture.center().y())), QColor(Qt::white));
    if (picture.top() > 0)
        QCOMPARE(QColor(shown.pixel(picture.center().x(), picture.top() - 1)), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(picture.topLeft())), QColor(0, 0, 200));
    // The background is not reported as a box.
    QVERIFY(editor.boxes().isEmpty());
}

void TestTmpl8Config::soundChooser()
{
    QTemporaryDir box;
    const QDir exercise(box.filePath(QStringLiteral("swf/user_swf/exc0001")));
    QVERIFY(QDir().mkpath(exercise.path()));
    QVERIFY(writeText(exercise.filePath(QStringLiteral("snd/ok.mp3")), "ID3"));
    vqtest::ModalAnswerer answers;
    Tmpl8Dialog dialog(exercise, QStringLiteral("tmpl8.html"), nullptr);
    addRows(dialog, 1, 1);
    Tmpl8Row *item = dialog.itemsTableModel()->rows().first();
    item->errSound = QStringLiteral("old.mp3");
    // The sound button opens the chooser: a file of the exercise folder keeps
    // its place, the cleared error sound is taken on OK.
    vq::prompts::audioFileDialogPath() = box.path();
    // Runs while the chooser is open. If the wrong widget appears or the row's old error sound was
    // not passed in, it gives up with Rejected, and the comparisons after the click fail.
    answers.pushDialog([&](QWidget *widget) {
        auto *chooser = qobject_cast<vq::ItemSndChooser *>(widget);
        if (!chooser)
            return int(QDialog::Rejected);
        if (chooser->errSound() != QLatin1String("old.mp3"))
            return int(QDialog::Rejected);
        // Queued from inside the callback, because the file dialog opens from the chooser that is
        // being answered.
        answers.pushValue(exercise.filePath(QStringLiteral("snd/ok.mp3")));
        chooser->selOkSnd->click();
        chooser->clearErrSnd->click();
        chooser->buttonBox->button(QDialogButtonBox::Ok)->click();
        return chooser->result();
    });
    // In an item row this button opens the sound chooser; in a container row the same member is
    // the "invisible" check button.
    item->optionButton->click();
    QCOMPARE(item->okSound, QStringLiteral("snd/ok.mp3"));
    QCOMPARE(item->errSound, QString());
    // The folder of the chosen file is remembered for the next file dialog.
    QCOMPARE(vq::prompts::audioFileDialogPath(), exercise.filePath(QStringLiteral("snd")));
    // Entry 0 is the chooser itself and entry 1 the file dialog it opened.
    QCOMPARE(answers.shown().at(1).kind, QStringLiteral("getOpenFileName"));
    QCOMPARE(answers.shown().at(1).title, QStringLiteral("Zvol zvukový soubor"));
    // Cleared and cancelled: the old names stay.
    answers.pushDialog([](QWidget *widget) {
        auto *chooser = qobject_cast<vq::ItemSndChooser *>(widget);
        // Clearing changes the chooser only. The row takes the names over on OK, so after Cancel
        // it still has its sound.
        chooser->clearOkSnd->click();
        chooser->buttonBox->button(QDialogButtonBox::Cancel)->click();
        return chooser->result();
    });
    item->optionButton->click();
    QCOMPARE(item->okSound, QStringLiteral("snd/ok.mp3"));
    QVERIFY(dialog.configText().contains(QLatin1String("snd_ok=\"snd/ok.mp3\" snd_err=\"\"")));
}

void TestTmpl8Config::backgroundPicture()
{
    // A title folder with a new exercise in "swf/user_swf".
    QTemporaryDir box;
    QVERIFY(writeText(box.filePath(QStringLiteral("kniha.vq")), "title"));
    const QDir exercise(box.filePath(QStringLiteral("swf/user_swf/exc0001")));
    QVERIFY(QDir().mkpath(exercise.path()));
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    QTemporaryDir elsewhere;
    // The picture lies outside the title folder, so the exercise cannot refer to it in place and a
    // copy has to be made.
    const QString chosen = elsewhere.filePath(QStringLiteral("louka.png"));
    QVERIFY(picture.save(chosen));

    vqtest::ModalAnswerer answers;
    Tmpl8Dialog dialog(exercise, QStringLiteral("tmpl8.html"), nullptr);
    answers.pushValue(chosen);
    // The click uses two answers in this order: the file name, then the question about the white
    // strip.
    answers.push(QMessageBox::Yes);
    dialog.selBgImg->click();
    QCOMPARE(answers.shown().at(0).title, QStringLiteral("Zvol obrázek pozadí"));
    QCOMPARE(answers.shown().at(1).title, QStringLiteral("Vkládání obrázku pozadí"));
    QCOMPARE(answers.shown().at(1).text, QStringLiteral("Rozšířit vpravo o bílý pruh pod tlačítky?"));
    // Widened with white under the buttons, in the title's user images.
    QCOMPARE(dialog.bgImg->text(), QStringLiteral("../../../images/user_images/louka.png"));
    const QImage stored(box.filePath(QStringLiteral("images/user_images/louka.png")));
    // The stored picture is 1024 plus a strip of 100 wide and 768 high, whatever the size of the
    // original. The probe at x 1000 lies right of the picture and must be white already.
    QCOMPARE(stored.size(), QSize(1124, 768));
    QCOMPARE(QColor(stored.pixel(100, 100)), QColor(200, 0, 0));
    QCOMPARE(QColor(stored.pixel(1000, 100)), QColor(Qt::white));
    QCOMPARE(vq::prompts::imageFileDialogPath(), elsewhere.path());
    // The layout editor sees it (inside the title).
    QCOMPARE(vq::tmpl8PicturePath(exercise, dialog.bgImg->text()),
             QFileInfo(box.filePath(QStringLiteral("images/user_images/louka.png"))).absoluteFilePath());
    dialog.clearBgImg->click();
    QVERIFY(dialog.configText().contains(QLatin1String("height=\"768\" background=\"\"\n")));
    // Cancelled, nothing changes.
    answers.pushValue(QString());
    dialog.selBgImg->click();
    QCOMPARE(dialog.bgImg->text(), QString());
}

void TestTmpl8Config::picturePaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");   // relative to the title folder; empty: refused
    // Names are resolved against the exercise folder, three levels below the title. Three steps up
    // reach the title folder and are allowed; a fourth leaves it and is refused. Absolute paths
    // and backslashes are refused as well.
    QTest::newRow("title images") << "../../../images/a.png" << "images/a.png";
    QTest::newRow("beside the exercise") << "a.png" << "swf/user_swf/exc0001/a.png";
    QTest::newRow("out of the title") << "../../../../a.png" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("backslashes") << "..\\..\\..\\images\\a.png" << "";
    QTest::newRow("none") << "" << "";
}

void TestTmpl8Config::picturePaths()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir box;
    QVERIFY(writeText(box.filePath(QStringLiteral("kniha.vq")), "title"));
    const QDir exercise(box.filePath(QStringLiteral("swf/user_swf/exc0001")));
    QVERIFY(QDir().mkpath(exercise.path()));
    // None of the named files is created, so the function must judge the path alone and may return
    // one that does not exist. An empty result means refused.
    const QString path = vq::tmpl8PicturePath(exercise, name);
    if (expected.isEmpty())
        QCOMPARE(path, QString());
    else
        QCOMPARE(path, QFileInfo(box.path()).absoluteFilePath() + QLatin1Char('/') + expected);
}

void TestTmpl8Config::exercisePropertiesDialog()
{
    vq::InsExcProp plain(nullptr);
    // Neither way of showing the exercise is chosen at first, and isShowAsSymb() is then false.
    QVERIFY(!plain.showAsExc->isChecked());
    QVERIFY(!plain.showAsSymb->isChecked());
    QVERIFY(!plain.isShowAsSymb());
    QCOMPARE(plain.size(), QSize(395, 224));
    QCOMPARE(plain.windowTitle(), QStringLiteral("Nové cvičení"));
    plain.setShowAsSymb();
    QVERIFY(plain.isShowAsSymb());
    // The two choices exclude each other, so clicking one takes back what setShowAsSymb() set.
    plain.showAsExc->click();
    QVERIFY(!plain.isShowAsSymb());
    // No validation: OK with an empty name accepts it.
    plain.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(plain.result(), int(QDialog::Accepted));
    QCOMPARE(plain.name(), QString());
    vq::InsExcProp cancelled(nullptr);
    cancelled.nameEdit->setText(QStringLiteral("Třídění"));
    cancelled.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    // Cancel does not clear the text. A caller has to look at result() before using name().
    QCOMPARE(cancelled.name(), QStringLiteral("Třídění"));
}

// "Náhled" writes the file, refreshes the player and shows the page in the
// program's browser, which reads only files of the title; the dialog stays.
void TestTmpl8Config::previewShowsThePage()
{
    QTemporaryDir box;
    QVERIFY(writeText(box.filePath(QStringLiteral("kniha.vq")), "title"));
    const QDir exercise(box.filePath(QStringLiteral("swf/user_swf/exc0001")));
    QVERIFY(QDir().mkpath(exercise.path()));
    vqtest::ModalAnswerer answers;
    QUrl shownUrl;
    QStringList folders;
    bool configThere = false;
    // The browser exists only while the click is running, so what is to be checked later is copied
    // out here. Whether sample.xml exists is also recorded at this moment, which proves that the
    // file is written before the page is opened.
    answers.pushDialog([&](QWidget *widget) {
        if (auto *browser = qobject_cast<vq::Browser *>(widget)) {
            shownUrl = browser->startUrl();
            folders = browser->allowedFolders();
            configThere = QFileInfo::exists(exercise.filePath(QStringLiteral("sample.xml")));
        }
        return int(QDialog::Rejected);
    });
    {
        Tmpl8Dialog dialog(exercise, QStringLiteral("tmpl8.html"), nullptr);
        dialog.show();
        QVERIFY(dialog.prevButton->isEnabled());
        dialog.hdrText->setText(QStringLiteral("Náhled"));
        // The exercise has no container yet. The preview does not demand one, unlike OK.
        dialog.prevButton->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(configThere);
        QCOMPARE(shownUrl, QUrl::fromLocalFile(exercise.filePath(QStringLiteral("tmpl8.html"))));
        // The browser is limited to the title folder, not to the exercise folder, since pictures
        // may lie elsewhere in the title.
        QCOMPARE(folders, QStringList{QFileInfo(box.path()).absoluteFilePath()});
        QVERIFY(QFileInfo::exists(exercise.filePath(QStringLiteral("tmpl8.js"))));
        // Closed afterwards: rejected, the file stays.
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QVERIFY(vqtest::readFileAt(exercise.filePath(QStringLiteral("sample.xml"))).contains(">Náhled</header>"));
    // In the touch interface there is no preview.
    const bool touch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    Tmpl8Dialog touchDialog(exercise, QStringLiteral("tmpl8.html"), nullptr);
    // Restored before the check, because a failing QVERIFY leaves the function at once and later
    // tests would run with the touch setting. That the button is still disabled afterwards shows
    // that the dialog reads the setting while it is built.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    QVERIFY(!touchDialog.prevButton->isEnabled());
}

// Supplies main() with a QApplication, which the widgets need. As the class with Q_OBJECT is
// defined in a .cpp file, its generated moc code has to be included after it.
QTEST_MAIN(TestTmpl8Config)
#include "tst_tmpl8config.moc"
