// The configurator of game 1 (the caterpillar) as an author meets it: the
// rules that cut words into pieces, the levels added from words and
// pictures, the level editor, the speed previews and how old files read.

#include "ConfiguratorRefusal.h"
#include "CraftedPictures.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "TextFit.h"
#include "WaitUntil.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game1/Game1Dialog.h"
#include "games/game1/Game1DialogImages.h"
#include "games/game1/Game1DialogImagesModel.h"
#include "games/game1/Game1DialogModel.h"
#include "games/game1/Game1DialogSpeedPreview.h"
#include "games/game1/Game1DialogText.h"
#include "items/games/Game1Item.h"
#include "ui_Game1Dialog.h"
#include "ui_Game1DialogImages.h"
#include "ui_Game1DialogText.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// WriteOnly truncates, so a second call on the same path replaces the old bytes. The file is
// closed when it goes out of scope, so the bytes are on disk before the caller lets a dialog read
// them.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY returns from this helper only: a failed open marks the test as failed, but the
    // caller carries on with its next line.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Writes a one-colour PNG and returns its full path, ready to be queued as the answer of a file
// dialog. PNG is lossless, so size and colour read back as given.
QString savedPicture(const QDir &folder, const QString &name, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder.filePath(name);
    image.save(path, "PNG");
    return path;
}

// Finds a cell's button through the view's index widget; a cell without a QToolButton gives null.
// In the configurator's table column 0 deletes, 5 picks a sound, 6 opens the level editor, 7 moves
// up and 8 down. In the editor of a picture level 5 picks the sound, 6 moves up and 7 down, so the
// same number means different things in the two tables.
QToolButton *rowButton(QTableView *table, int row, int column)
{
    return qobject_cast<QToolButton *>(table->indexWidget(table->model()->index(row, column)));
}

// The red square of a preview drawn into a picture: its index, -1 for none.
int redSquare(Game1DialogSpeedPreview &preview)
{
    // render() draws into the image without the widget being on screen, so a preview that was not
    // shown can be measured too.
    QImage image(preview.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    preview.render(&image);
    // The geometry is worked out here again, so it has to agree with what the preview paints. A
    // side is 15 % of the width, capped just below 60 % of the height. For 100 x 25 both limits
    // are 15, so the cap applies and the side is 14.
    int side = int(preview.width() * 0.15);
    if (side >= preview.height() * 0.6)
        side = int(preview.height() * 0.6 - 1);
    // The row of squares is centred vertically: for a height of 25 and a side of 14 that is 5.5,
    // cut to 5.
    const int top = int((preview.height() - side) * 0.5);
    // Each square is probed in its middle, away from its black rim. With a side of 14 the probes
    // are at x = 7, 21, 35 and 49, on y = 12.
    for (int i = 0; i < 4; ++i)
        if (image.pixelColor(i * side + side / 2, top + side / 2) == QColor(Qt::red))
            return i;
    return -1;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot of the same name
// ending in _data. Modal windows would block a test, so a ModalAnswerer stands ready and its
// answers are queued before the click that opens the window.
class TestGame1Dialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees a game1_config.xml left by the one before.
    void init()
    {
        // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder with
        // everything in it.
        box.reset(new QTemporaryDir);
        folder = QDir(box->path());
    }

    // --- the rules of the file

    void wordIntoParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("joined");
        // With a dash in the word the dashes are the cuts; without one, as in the next row, each
        // letter is a part.
        QTest::newRow("syllables") << "ko-č-ka" << QStringList{"ko", "č", "ka"} << "ko-č-ka";
        QTest::newRow("letters") << "PES" << QStringList{"P", "E", "S"} << "PES";
        // The trailing dash is what keeps a single long part whole. Joined without it, "kočka"
        // would be cut into five letters the next time.
        QTest::newRow("trailing dash") << "kočka-" << QStringList{"kočka"} << "kočka-";
        // The dash cuts this into " ;ko" and " ;ka"; blanks and semicolons are then stripped from
        // the front of each piece. The next row shows that the end of a piece is left alone.
        QTest::newRow("blank and ; at a part's start") << " ;ko- ;ka" << QStringList{"ko", "ka"} << "ko-ka";
        QTest::newRow("blank at a part's end stays") << "ko -ka" << QStringList{"ko ", "ka"} << "ko -ka";
        QTest::newRow("blank is a letter") << "a b" << QStringList{"a", " ", "b"} << "a b";
        QTest::newRow("empty") << "" << QStringList() << "";
        // Empty pieces between dashes make no parts, so nothing is left to join and the dashes are
        // gone from the text as well.
        QTest::newRow("only dashes") << "--" << QStringList() << "";
    }

    // Checks the cut and the join against each other: the joined text may differ from what was
    // typed, as " ;ko- ;ka" becomes "ko-ka", but cutting it again has to give the same parts.
    void wordIntoParts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QFETCH(QString, joined);
        vq::Game1Choice choice;
        choice.type = QStringLiteral("text");
        choice.text = text;
        vq::Game1Dialog::splitChoiceText(choice);
        QCOMPARE(choice.parts, parts);
        // Cutting leaves one empty sound for each part, so both lists have the same length. The
        // vector is only a way to get that many null strings, and these compare equal to empty
        // ones.
        QCOMPARE(choice.partSounds, QStringList(QVector<QString>(parts.size()).toList()));
        QCOMPARE(vq::Game1Dialog::joinChoiceParts(choice).text, joined);
        // Cut again, the joined word gives the same parts.
        vq::Game1Choice again = vq::Game1Dialog::joinChoiceParts(choice);
        vq::Game1Dialog::splitChoiceText(again);
        QCOMPARE(again.parts, parts);
    }

    // The text holds a dash on purpose: cut like a word it would give "a" and "b" and lose the
    // picture's file name. For the type "image" the split has to leave the parts as they are.
    void pictureItemKeepsItsParts()
    {
        vq::Game1Choice choice;
        choice.type = QStringLiteral("image");
        choice.text = QStringLiteral("a-b");
        choice.parts = QStringList{QStringLiteral("x.png")};
        choice.partSounds = QStringList{QString()};
        vq::Game1Dialog::splitChoiceText(choice);
        QCOMPARE(choice.parts, QStringList{QStringLiteral("x.png")});
    }

    void wordsOfTheTextDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("words");
        // Semicolons separate the words. A segment of blanks alone is dropped and blanks in front
        // of a word go, so three segments give two words.
        QTest::newRow("blank segment") << "pes; ;  kočka" << QStringList{"pes", "kočka"};
        QTest::newRow("doubled ;") << "a;;b;c" << QStringList{"a", "b", "c"};
        QTest::newRow("blanks squeezed") << "jedna   dva" << QStringList{"jedna dva"};
        // Blanks are taken from the front only. The one after "x" stays, which matches the cutting
        // rule that a blank at a part's end is kept.
        QTest::newRow("blank before ; stays") << "x ;y" << QStringList{"x ", "y"};
        QTest::newRow("nothing") << " ; " << QStringList();
    }

    void wordsOfTheTextDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, words);
        QCOMPARE(vq::Game1Dialog::textChoiceWords(typed), words);
    }

    void readingCases_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<int>("badCount");
        QTest::addColumn<bool>("headerImage");
        // The word's text is not stored in this item but joined again from its parts, with dashes
        // because "ko" and "ka" are longer than one letter.
        QTest::newRow("no bad_count reads 0")
            << "<item type=\"text\" header=\"h\" sound=\"\"><part value=\"ko\" sound=\"k.wav\"/>"
               "<part value=\"č\" sound=\"\"/><part value=\"ka\" sound=\"\"/></item>"
            << "ko-č-ka" << QStringList{"ko", "č", "ka"} << QStringList{"k.wav", "", ""} << 0 << false;
        // For an unknown type value and src are ignored while the sound is still taken, so here
        // partSounds is longer than parts. Code that walks one list by the length of the other has
        // to allow for that.
        QTest::newRow("unknown type keeps sounds only")
            << "<item type=\"video\" bad_count=\"2\"><part value=\"a\" src=\"b\" sound=\"s.wav\"/></item>"
            << "" << QStringList() << QStringList{"s.wav"} << 2 << false;
        // A single part longer than one letter is joined with a trailing dash, and that holds for
        // file names too: "a.png" becomes "a.png-".
        QTest::newRow("picture item")
            << "<item type=\"image\" header=\"a.png//b.png\" header_type=\"image\" bad_count=\"3\">"
               "<part src=\"a.png\" sound=\"\"/></item>"
            << "a.png-" << QStringList{"a.png"} << QStringList{""} << 3 << true;
        // The text comes from src when there are no part elements, but it is not cut on reading:
        // parts and sounds stay empty.
        QTest::newRow("src without parts")
            << "<item type=\"text\" src=\"PES\" header_type=\"text\" bad_count=\"3\"></item>"
            << "PES" << QStringList() << QStringList() << 3 << false;
    }

    void readingCases()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QFETCH(QStringList, sounds);
        QFETCH(int, badCount);
        QFETCH(bool, headerImage);
        writeBytes(folder.filePath("game1_config.xml"),
                   ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game version=\"2\"><choice_list>" + item
                    + "</choice_list></game>")
                       .toUtf8());
        vq::Game1Dialog dialog(folder, nullptr);
        // Created before loadConfig() so that a message box would be caught and counted; none of
        // these files may raise one.
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        QCOMPARE(answers.shown().size(), 0);
        QCOMPARE(dialog.choiceList().size(), 1);
        const vq::Game1Choice choice = dialog.choiceList().first();
        QCOMPARE(choice.text, text);
        QCOMPARE(choice.parts, parts);
        QCOMPARE(choice.partSounds, sounds);
        QCOMPARE(choice.badCount, badCount);
        QCOMPARE(choice.headerImage, headerImage);
        // Column 1 shows 1 for the only level in all the rows, whether its bad count is 0, 2 or 3.
        QCOMPARE(dialog.tableModel()->data(dialog.tableModel()->index(0, 1), Qt::DisplayRole).toInt(), 1);
    }

    // The title holds a quote, an ampersand and angle brackets, the characters that would end the
    // attribute or break the XML if they were written raw.
    void menuTitleReadsBackUnchanged()
    {
        const QString title = QStringLiteral("Vyber \"rychlost\" & <hraj>");
        {
            // The writing dialog is gone before the second one loads, so the title can reach that
            // one through the file alone.
            vq::Game1Dialog dialog(folder, nullptr);
            dialog.form()->menuHeader->setText(title);
            QVERIFY(dialog.saveConfig());
        }
        // The raw bytes are checked as well as the value read back: a writer and a reader that
        // both skipped the escaping could agree with each other on a file that is not XML.
        QVERIFY(vqtest::readFileAt(folder.filePath("game1_config.xml"))
                    .contains("menu_header=\"Vyber &quot;rychlost&quot; &amp; &lt;hraj&gt;\""));
        vq::Game1Dialog again(folder, nullptr);
        again.loadConfig();
        QCOMPARE(again.form()->menuHeader->text(), title);
    }

    // Fills the form, saves, loads into a second dialog and compares the XML of both. One
    // comparison covers whatever toXml() writes; a new field needs a value here that differs from
    // its default, or losing it would go unnoticed.
    void everyValueReadsBack()
    {
        QString written;
        {
            vq::Game1Dialog dialog(folder, nullptr);
            Ui::Game1Dialog *ui = dialog.form();
            ui->cbWrap->setChecked(true);
            ui->bgImg->setText(QStringLiteral("pozadi.png"));
            // Eight hex digits are alpha first: 80 is an alpha of 128, about half. The last check
            // of this test makes sure the alpha is written to the file and not only the colour.
            dialog.setBackgroundColor(QColor(QStringLiteral("#80102030")));
            ui->cbInOrder->setChecked(true);
            ui->cbShowMenu->setChecked(false);
            ui->menuHeader->setText(QStringLiteral("Rychlost"));
            ui->cbAutoMove->setChecked(true);
            ui->sbDifficulty->setValue(420);
            ui->sbSpeed1->setValue(600);
            // 0 and 9999 are extreme values for a speed; the 0 must come back as 0 and not be
            // taken for a missing value.
            ui->sbSpeed2->setValue(0);
            ui->sbSpeed3->setValue(9999);
            ui->header->setText(QStringLiteral("Poskládej @w."));
            ui->sbHeaderSize->setValue(30);
            dialog.setHeaderColor(QColor(QStringLiteral("#123456")));
            dialog.setHeaderBackgroundColor(QColor(QStringLiteral("#abcdef")));
            ui->gbHeader->setChecked(false);
            ui->cbGrow->setChecked(true);
            ui->sbLength->setValue(5);
            ui->cbLegs->setChecked(true);
            ui->cbGridShow->setChecked(true);
            dialog.setGridSize(12, 9);
            ui->finalItem->setText(QStringLiteral("vyhra.png"));
            ui->failItem->setText(QStringLiteral("prohra.png"));
            ui->finalText->setText(QStringLiteral("Výborně"));
            ui->failText->setText(QStringLiteral("Škoda"));
            ui->sndCorrect->setText(QStringLiteral("ok.wav"));
            ui->sndWrong->setText(QStringLiteral("chyba.wav"));
            ui->sndCollision->setText(QStringLiteral("naraz.wav"));
            ui->sbAudioDelay->setValue(7);
            ui->rbParts->setChecked(true);
            ui->cbShowHeader->setChecked(true);
            dialog.headerDialog()->header->setPlainText(QStringLiteral("Housenka"));
            dialog.addTextChoices(QStringLiteral("ko-č-ka;PES"));
            // The empty name in the middle is skipped, so three names make a level of two parts.
            // It is the third level, after the two words.
            dialog.addImageChoice({QStringLiteral("a.png"), QString(), QStringLiteral("b.png")});
            // Taken before saving, so the file can be compared with it character by character, and
            // then the second dialog's XML with the same string.
            written = dialog.toXml();
            // The header block exactly as the header dialog gives it, right
            // after the root's attributes.
            QVERIFY(written.contains(QStringLiteral("font_color=\"#ffffff\">\n\n") + dialog.headerDialog()->toXml()
                                     + QStringLiteral("<difficulty ")));
            QVERIFY(dialog.saveConfig());
        }
        QCOMPARE(vqtest::xmlLintErrors(folder.filePath("game1_config.xml")), QString());
        QCOMPARE(QString::fromUtf8(vqtest::readFileAt(folder.filePath("game1_config.xml"))), written);
        vq::Game1Dialog again(folder, nullptr);
        vqtest::ModalAnswerer answers;
        again.loadConfig();
        QCOMPARE(answers.shown().size(), 0);
        QCOMPARE(again.toXml(), written);
        QCOMPARE(again.formatVersion(), 2);
        QCOMPARE(again.choiceList().size(), 3);
        // The extra brackets are needed: the preprocessor does not treat braces as grouping and
        // would split the macro's arguments at the comma inside the list.
        QCOMPARE(again.choiceList().at(2).parts, (QStringList{"a.png", "b.png"}));
        QVERIFY(again.form()->rbParts->isChecked());
        QVERIFY(written.contains(QStringLiteral("<sounds correct=\"ok.wav\" wrong=\"chyba.wav\" "
                                                "collision=\"naraz.wav\" delay=\"7\" type=\"part\" />")));
        QVERIFY(written.contains(QStringLiteral("<grid show=\"true\" width=\"12\" height=\"9\" />")));
        QVERIFY(written.contains(QStringLiteral("background_color=\"#80102030\"")));
    }

    void soundTypeReads_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("written");
        QTest::newRow("item") << "item" << "rbWord" << "item";
        QTest::newRow("part") << "part" << "rbParts" << "part";
        QTest::newRow("off") << "off" << "rbNothing" << "off";
        // A type the reader does not know selects "nothing", and the next save writes "off" in its
        // place, so the unknown word does not survive.
        QTest::newRow("unknown") << "loud" << "rbNothing" << "off";
    }

    void soundTypeReads()
    {
        QFETCH(QString, type);
        QFETCH(QString, checked);
        QFETCH(QString, written);
        writeBytes(folder.filePath("game1_config.xml"),
                   ("<game version=\"2\"><sounds type=\"" + type + "\" delay=\"1\"/></game>").toUtf8());
        vq::Game1Dialog dialog(folder, nullptr);
        // Starting from rbWord makes the rows "part", "off" and "loud" pass only if loading really
        // moves the selection.
        dialog.form()->rbWord->setChecked(true);
        dialog.loadConfig();
        // The column "checked" holds the object name of a radio button, so renaming one in the
        // form means changing the rows above too.
        QVERIFY(dialog.findChild<QRadioButton *>(checked)->isChecked());
        QVERIFY(dialog.toXml().contains(QStringLiteral("type=\"") + written + QStringLiteral("\" />")));
    }

    void oldFileIsReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<int>("reports");
        // The caterpillar's segments are one level, the old item container
        // another: each reports the old file once.
        QTest::newRow("segments only") << QByteArray() << 1;
        QTest::newRow("segments and old items")
            << QByteArray("<choices><item type=\"text\" src=\"PES\"/></choices>\n") << 2;
    }

    void oldFileIsReportedOnce()
    {
        QFETCH(QByteArray, items);
        QFETCH(int, reports);
        // The root has no version attribute here, unlike the files of the other tests. The pieces
        // that contradict each other are deliberate: grid is "true" on the root but show is
        // "false" in the grid element, which tells apart which of the two was read.
        writeBytes(folder.filePath("game1_config.xml"),
                   "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                   "<game difficulty=\"3\" background=\"#336699\" grid=\"true\">\n"
                   "<worm grow=\"true\" size=\"4\"><segment width=\"40\" height=\"40\"/>"
                   "<segment width=\"40\" height=\"40\"/><segment width=\"40\" height=\"40\"/></worm>\n"
                   "<grid show=\"false\" width=\"20\" height=\"20\"/>\n"
                   + items + "</game>");
        vq::Game1Dialog dialog(folder, nullptr);
        // 10 x 7 differs from the 20 x 20 in the file, so the values checked below can only be the
        // ones set here.
        dialog.setGridSize(10, 7);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        // The reports are counted exactly: a message for each of the three segments would give
        // three or more instead of one.
        QCOMPARE(answers.shown().size(), reports);
        QCOMPARE(answers.last().text, QStringLiteral("Zjištěna stará verze konfiguračního souboru."));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        // The grid of an old file is not read; the old root attributes are.
        QCOMPARE(dialog.form()->sbGridWidth->value(), 10);
        QCOMPARE(dialog.form()->sbGridHeight->value(), 7);
        QVERIFY(dialog.form()->cbGridShow->isChecked());
        // The old difficulty is converted on reading: the 3 in the file becomes 350 in the spin
        // box.
        QCOMPARE(dialog.form()->sbDifficulty->value(), 350);
        QVERIFY(!dialog.form()->cbShowMenu->isChecked());
        QCOMPARE(dialog.backgroundColour(), QColor(QStringLiteral("#336699")));
        // The file lists three segments while the length reads 4, the value of the worm's size
        // attribute.
        QCOMPARE(dialog.form()->sbLength->value(), 4);
        // Holds for both rows: the old item "PES" is reported but not taken over as a level.
        QVERIFY(dialog.choiceList().isEmpty());
        // saveConfig() writes a game without levels. The refusal of such a game belongs to the OK
        // button, tested further down, so calling this method directly passes it by.
        QVERIFY(dialog.saveConfig());
        QVERIFY(vqtest::readFileAt(folder.filePath("game1_config.xml")).contains("   version=\"2\" wrap=\"false\""));
    }

    // The folder is empty, so there is no file to open. One message appears and the grid width set
    // beforehand stays.
    void unreadableFileLeavesTheDialog()
    {
        vq::Game1Dialog dialog(folder, nullptr);
        dialog.setGridSize(3, 4);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().text, QStringLiteral("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."));
        QCOMPARE(dialog.form()->sbGridWidth->value(), 3);
    }

    // Neither geometry nor x is closed in this file; the message names the end tag of geometry,
    // the element the reader was working through.
    void missingEndTagIsReported()
    {
        writeBytes(folder.filePath("game1_config.xml"),
                   "<game version=\"2\"><geometry width=\"3\"><x>");
        vq::Game1Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        QVERIFY2(answers.sawText(QStringLiteral("Nenalezen ukončovací tag /geometry.")), qPrintable(answers.last().text));
    }

    // --- the form and its previews

    void newDialogShowsItsForm()
    {
        vq::Game1Dialog dialog(folder, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor hry housenka"));
        QCOMPARE(dialog.form()->tabWidget->tabText(dialog.form()->tabWidget->currentIndex()), QStringLiteral("Grafika"));
        QVERIFY(dialog.form()->sbLength->isEnabled());
        QVERIFY(!dialog.form()->sbDifficulty->isEnabled());
        // The spin boxes clamp what is set to their range of 1 to 999: 0 becomes 1 and 1000
        // becomes 999, so a grid cannot be empty.
        dialog.form()->sbGridWidth->setValue(0);
        QCOMPARE(dialog.form()->sbGridWidth->value(), 1);
        dialog.form()->sbGridHeight->setValue(1000);
        QCOMPARE(dialog.form()->sbGridHeight->value(), 999);
        // isHidden() asks whether the box itself was hidden. isVisible() would also be false for a
        // box whose tab is not in front, and could not tell the two cases apart.
        QVERIFY(!dialog.form()->gbSpeeds->isHidden());
        QVERIFY(dialog.form()->gbCustomSpeed->isHidden());
        dialog.form()->tabWidget->setCurrentIndex(1);
        // The two boxes exclude each other: with the menu the three speeds are offered, without it
        // the single custom speed.
        dialog.form()->cbShowMenu->setChecked(false);
        QVERIFY(dialog.form()->gbSpeeds->isHidden());
        QVERIFY(!dialog.form()->gbCustomSpeed->isHidden());
        dialog.form()->cbShowMenu->setChecked(true);
        QVERIFY(!dialog.form()->gbSpeeds->isHidden());
        QVERIFY(dialog.form()->gbCustomSpeed->isHidden());
        // Checked first so that unchecking is a real change: setChecked() with the state a box
        // already has emits no signal, and the length field would not be updated.
        dialog.form()->cbGrow->setChecked(true);
        dialog.form()->cbGrow->setChecked(false);
        QVERIFY(!dialog.form()->sbLength->isEnabled());
        QCOMPARE(dialog.tableModel()->columnCount(), 9);
        QCOMPARE(dialog.tableModel()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Zdroj"));
    }

    void previewsStepAtTheSpeeds()
    {
        vq::Game1Dialog dialog(folder, nullptr);
        // The intervals of a new dialog, in milliseconds, so a larger number is a slower
        // caterpillar. Speeds count from 1 and the array from 0, hence the minus one below.
        const int intervals[] = {500, 350, 250};
        for (int speed = 1; speed <= 3; ++speed) {
            QVERIFY(dialog.speedPreview(speed)->isStepping());
            QCOMPARE(dialog.speedPreview(speed)->interval(), intervals[speed - 1]);
        }
        Game1DialogSpeedPreview *custom = dialog.customSpeedPreview();
        QVERIFY(!custom->isStepping());
        // Changing the interval while automatic movement is off must not start the preview. It
        // takes the 300 once the box is checked.
        dialog.form()->sbDifficulty->setValue(300);
        QVERIFY(!custom->isStepping());
        dialog.form()->cbAutoMove->setChecked(true);
        QVERIFY(custom->isStepping());
        QCOMPARE(custom->interval(), 300);
        dialog.form()->cbAutoMove->setChecked(false);
        QVERIFY(!custom->isStepping());
        // An interval of 0 means standing still, not stepping as fast as possible. Any later
        // positive value, here 40, starts the preview again.
        dialog.form()->sbSpeed2->setValue(0);
        QVERIFY(!dialog.speedPreview(2)->isStepping());
        dialog.form()->sbSpeed2->setValue(40);
        QCOMPARE(dialog.speedPreview(2)->interval(), 40);
        // The isStepping() flag alone does not prove movement, so the test also waits until the
        // step differs from the one noted here.
        const int from = dialog.speedPreview(2)->step;
        VQ_WAIT_VERIFY(dialog.speedPreview(2)->step != from, QStringLiteral("step %1").arg(dialog.speedPreview(2)->step));
    }

    void previewDrawsItsSquares()
    {
        Game1DialogSpeedPreview preview;
        preview.resize(100, 25);
        QCOMPARE(redSquare(preview), 0);
        // The shortest interval gets the preview off square 0 quickly; the wait ends as soon as
        // the step has changed.
        preview.setInterval(1);
        VQ_WAIT_VERIFY(preview.step != 0, QStringLiteral("step %1").arg(preview.step));
        preview.setInterval(0);
        // Read only after the interval was set to 0, as the square may have moved on since the
        // wait ended. Nothing between the two lines runs the event loop, so the value is the final
        // one.
        const int stopped = preview.step;
        QVERIFY(!preview.isStepping());
        // Gives a timer event that might still be pending the chance to arrive; the step must not
        // change any more.
        QCoreApplication::processEvents();
        QCOMPARE(preview.step, stopped);
        QCOMPARE(redSquare(preview), stopped);
        // 200 x 25: squares of 14 pixels from x = 0.
        preview.resize(200, 25);
        // Set by hand while the timer is stopped, so the picture does not depend on timing. Index
        // 3 is the last square, from x = 42 to 55, with its middle at 49.
        preview.step = 3;
        QImage image(preview.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        preview.render(&image);
        QCOMPARE(image.pixelColor(42 + 7, 5 + 7), QColor(Qt::red));
        // x = 59 is past the last square and x = 35 the middle of the third one: neither may be
        // red, which shows that exactly the expected square is filled and not a wider area.
        QVERIFY(image.pixelColor(42 + 14 + 3, 5 + 7) != QColor(Qt::red));
        QVERIFY(image.pixelColor(28 + 7, 5 + 7) != QColor(Qt::red));
        QCOMPARE(image.pixelColor(28, 5 + 7), QColor(Qt::black)); // the rim of the third square
    }

    // --- levels as an author adds them

    void wordsBecomeTextLevels()
    {
        vq::Game1Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        // Builds the answer to the text dialog: a function that gets the open window, types the
        // words, clicks OK and returns the dialog's result. The words are captured by value
        // because the function runs only later, when the window opens.
        const auto typeWords = [](const QString &words) {
            return [words](QWidget *widget) {
                auto *box = qobject_cast<vq::Game1DialogText *>(widget);
                // Another window than the expected one is closed as rejected, so the counts below
                // fail instead of the test crashing on a null pointer.
                if (!box)
                    return int(QDialog::Rejected);
                box->form()->text->setPlainText(words);
                box->form()->btnOK->click();
                return box->result();
            };
        };
        answers.pushDialog(typeWords(QStringLiteral("pes; ;  kočka")));
        dialog.form()->newText->click();
        answers.pushDialog(typeWords(QStringLiteral("ko-č-ka")));
        dialog.form()->newText->click();
        // The third dialog is cancelled: it is counted among the shown windows, but its word must
        // not become a level.
        answers.pushDialog([](QWidget *widget) {
            auto *box = qobject_cast<vq::Game1DialogText *>(widget);
            box->form()->text->setPlainText(QStringLiteral("zrušeno"));
            box->form()->btnCancel->click();
            return box->result();
        });
        dialog.form()->newText->click();
        QCOMPARE(answers.shown().size(), 3);
        QCOMPARE(answers.shown().first().title, QStringLiteral("Úprava položky"));
        // A reference to the dialog's own list, not a copy: the checks after deleting and moving
        // see the current state without asking for it again.
        const QList<vq::Game1Choice> &list = dialog.choiceList();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).parts, (QStringList{"p", "e", "s"}));
        // No dash was typed, so the word is cut into letters; the same word with dashes, added by
        // the second dialog, gives three syllables.
        QCOMPARE(list.at(1).parts, (QStringList{"k", "o", "č", "k", "a"}));
        QCOMPARE(list.at(2).parts, (QStringList{"ko", "č", "ka"}));
        QCOMPARE(list.at(2).badCount, 3);
        QCOMPARE(dialog.tableModel()->data(dialog.tableModel()->index(1, 3), Qt::DisplayRole).toString(),
                 QStringLiteral("kočka"));

        // Deleting the second row hides the last one; the next word shows
        // it again with fresh buttons.
        answers.push(QMessageBox::Yes);
        // Row 1 is "kočka". The row below takes its place in the list, while the table keeps three
        // rows and hides the last one.
        rowButton(dialog.tableView(), 1, 0)->click();
        QCOMPARE(answers.last().text, QStringLiteral("Opravdu smazat?"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1).text, QStringLiteral("ko-č-ka"));
        QVERIFY(dialog.tableView()->isRowHidden(2));
        // Answering No leaves the list as it is, so the question really decides about the
        // deletion.
        answers.push(QMessageBox::No);
        rowButton(dialog.tableView(), 0, 0)->click();
        QCOMPARE(list.size(), 2);
        // Two levels are left, so row 1 is the last. Neither click may change the order or reach
        // past the ends of the list; the third click, up on row 1, swaps the two.
        rowButton(dialog.tableView(), 0, 7)->click(); // up on the first row
        rowButton(dialog.tableView(), 1, 8)->click(); // down on the last row
        QCOMPARE(list.at(0).text, QStringLiteral("pes"));
        rowButton(dialog.tableView(), 1, 7)->click();
        QCOMPARE(list.at(0).text, QStringLiteral("ko-č-ka"));
        dialog.addTextChoices(QStringLiteral("les"));
        QVERIFY(!dialog.tableView()->isRowHidden(2));
        // The button carries its row in the property "game1". After rows were deleted and swapped,
        // the button in the row shown again must still name row 2.
        QCOMPARE(rowButton(dialog.tableView(), 2, 0)->property("game1").toInt(), 2);
    }

    // OK on words of nothing but blanks and semicolons makes no level: the
    // editor says why and stays open with what was typed, and takes the
    // words once there are some.
    void wordlessTextIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("blanks and semicolons") << QStringLiteral(" ; ;  ");
        QTest::newRow("a line break") << QStringLiteral("\n");
    }

    void wordlessTextIsRefused()
    {
        QFETCH(QString, typed);
        vq::Game1Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        QString kept;
        bool open = false;
        // Captures by reference are fine here: the click further down returns only after the modal
        // dialog has finished, so the local variables are still alive.
        answers.pushDialog([&](QWidget *widget) {
            auto *box = qobject_cast<vq::Game1DialogText *>(widget);
            if (!box)
                return int(QDialog::Rejected);
            // Shown explicitly, since isVisible() below is what tells that the refused OK left the
            // box open.
            box->show();
            box->form()->text->setPlainText(typed);
            // Opens the warning on top of the editor. The answerer records it as the second window
            // and closes it, and the click then returns here.
            box->form()->btnOK->click();
            open = box->isVisible() && box->result() != QDialog::Accepted;
            kept = box->text();
            box->form()->text->setPlainText(QStringLiteral("pes"));
            box->form()->btnOK->click();
            return box->result();
        });
        dialog.form()->newText->click();
        // The editor and one warning. The second OK, with "pes" typed, added no further message.
        QCOMPARE(answers.shown().size(), 2);
        // Warned as every other refusal of what cannot be played.
        QCOMPARE(answers.shown().at(1).kind, QStringLiteral("warning"));
        QCOMPARE(answers.shown().at(1).title, QStringLiteral("Chyba"));
        QCOMPARE(answers.shown().at(1).text, QStringLiteral("Není zadáno žádné slovo. Napište, prosím, slova ke "
                                                            "vložení a oddělte je středníkem."));
        QVERIFY(open);
        // For the first row the typed text is a null string; it compares equal to the empty text
        // the editor gives back.
        QCOMPARE(kept, typed);
        QCOMPARE(dialog.choiceList().size(), 1);
        QCOMPARE(dialog.choiceList().first().text, QStringLiteral("pes"));
    }

    // The item table as "Upravit hru..." opens it on a saved game: the
    // headings, the words, the sound's name and the row buttons ("Upravit"
    // among them, which the refusals name) show whole, all in view, with
    // the program's font as it comes and half as large again.
    void itemTableShowsWholeTexts_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("font 1.5x") << 1.5;
    }

    void itemTableShowsWholeTexts()
    {
        QFETCH(double, scale);
        // Set before any dialog is built, because the widths of columns and buttons are worked out
        // from the font in use.
        const vqtest::ScaledAppFont font(scale);
        vqtest::ModalAnswerer answers;
        const QString sound = vqtest::writeFileAt(folder.filePath("stekot.wav"), QByteArray("RIFF"));
        {
            // The game is made and saved by one dialog and then opened by another, so the table is
            // measured as filled from a file and not as it grew by clicks.
            vq::Game1Dialog author(folder, nullptr);
            author.addTextChoices(QStringLiteral("pes; zmrzlina"));
            answers.pushValue(sound);
            rowButton(author.tableView(), 0, 5)->click();
            QVERIFY(author.saveConfig());
        }
        // Starts as an error text. If the function below does not run or leaves early, this text
        // remains and the final comparison fails with it; only a finished measurement can replace
        // it.
        QString seen = QStringLiteral("the configurator did not open");
        answers.pushDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Game1Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return int(QDialog::Rejected);
            QTabBar *tabs = dialog->form()->tabWidget->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
            QTableView *table = dialog->tableView();
            // Makes sure the second row exists and its edit button is in this column before
            // anything is measured; an empty table would have no clipped text either.
            if (rowButton(table, 1, 6)->text() != QStringLiteral("Upravit"))
                return int(QDialog::Rejected);
            // Joins the clipped headings and cells into one text, so an empty string means that
            // everything fits and a failure names what was cut.
            const auto clipped = [table]() -> QString {
                return vqtest::clippedSections(table->horizontalHeader()) + vqtest::clippedCells(table);
            };
            vqtest::waitSteady(clipped, &seen);
            return int(QDialog::Rejected);
        });
        // Rejected is what the function above returned, so the game is opened here without being
        // saved again.
        QCOMPARE(vq::Game1Item::configureFolder(folder.path(), 0, 0), int(QDialog::Rejected));
        QCOMPARE(seen, QString());
    }

    void picturesBecomeAPictureLevel()
    {
        QTemporaryDir source;
        const QString big = savedPicture(QDir(source.path()), "velky.png", QSize(2000, 1500), Qt::blue);
        const QString small = savedPicture(QDir(source.path()), "maly.png", QSize(40, 30), Qt::green);
        // Has the right ending but holds no picture. It is picked between two good files to show
        // that a bad one does not stop those after it.
        writeBytes(source.path() + "/nic.png", "no picture");
        const QString wav = source.path() + "/zvuk.wav";
        // With sox installed the sound is a real 0.2 second tone; otherwise a few bytes that look
        // like a WAV header stand in. The later check compares bytes, so either will do.
        const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
        if (sox.isEmpty()) {
            writeBytes(wav, "RIFF....WAVEfmt ");
        } else {
            QProcess tone;
            tone.start(sox, {"-n", "-r", "8000", wav, "synth", "0.2", "sine", "440"});
            QVERIFY(tone.waitForFinished(30000) && tone.exitCode() == 0);
        }

        vq::Game1Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        // Three files picked in one dialog make one level of two parts, as the unreadable one is
        // left out.
        answers.pushValue(QStringList{big, source.path() + "/nic.png", small});
        dialog.form()->newImage->click();
        QCOMPARE(answers.last().kind, QStringLiteral("getOpenFileNames"));
        QCOMPARE(dialog.choiceList().size(), 1);
        // A copy on purpose: after the level was edited it still has the old order of the parts to
        // compare with.
        const vq::Game1Choice level = dialog.choiceList().first();
        QCOMPARE(level.type, QStringLiteral("image"));
        QVERIFY(level.headerImage);
        QCOMPARE(level.parts.size(), 2);
        // The larger picture is scaled by 0.8, from 2000 x 1500 to 1600 x 1200, keeping its
        // proportions. The small one below is stored at its own size and not enlarged.
        QCOMPARE(QImage(folder.filePath(level.parts.at(0))).size(), QSize(1600, 1200));
        QCOMPARE(QImage(folder.filePath(level.parts.at(1))).size(), QSize(40, 30));
        QCOMPARE(dialog.tableModel()->data(dialog.tableModel()->index(0, 3), Qt::DisplayRole).toString(),
                 QStringLiteral("2 obrázků"));

        // In the level editor the second picture moves up with its sound
        // and preview, and a part gets a sound.
        answers.pushDialog([wav](QWidget *widget) {
            auto *editor = qobject_cast<vq::Game1DialogImages *>(widget);
            // QVERIFY cannot be used in this function, as it returns a value. Each failed check
            // therefore rejects the editor, the level stays unedited and the comparisons after the
            // click fail.
            if (!editor)
                return int(QDialog::Rejected);
            QTableView *table = editor->tableView();
            // A picture level has 8 columns, a word level 6, and the field for typing a word is
            // not shown. isVisibleTo() answers for the field itself even while the editor is not
            // on screen.
            if (editor->tableModel()->columnCount() != 8 || editor->form()->text->isVisibleTo(editor))
                return int(QDialog::Rejected);
            // The cache key identifies a pixmap. The one of row 0 is noted so that the preview in
            // row 1 can be told from it after the move.
            const qint64 firstPreview = qobject_cast<QLabel *>(table->indexWidget(table->model()->index(0, 2)))
                                            ->pixmap(Qt::ReturnByValue)
                                            .cacheKey();
            rowButton(table, 0, 6)->click(); // nothing above the first
            rowButton(table, 1, 7)->click(); // nothing below the last
            rowButton(table, 1, 6)->click();
            const QPixmap moved =
                qobject_cast<QLabel *>(table->indexWidget(table->model()->index(1, 2)))->pixmap(Qt::ReturnByValue);
            // The larger picture, now in row 1, is shown 50 high: 1600 x 50 / 1200 is 66.7,
            // rounded to 67 wide. The pixmap must not be the one noted before.
            if (moved.height() != 50 || moved.width() != 67 || moved.cacheKey() == firstPreview)
                return int(QDialog::Rejected);
            rowButton(table, 0, 5)->click(); // the sound of the part now first
            editor->form()->btnOk->click();
            return editor->result();
        });
        // Queued before the click below, because that click opens the editor and the sound's file
        // dialog opens from inside it; there is no later chance to provide the answer.
        answers.pushValue(wav);
        rowButton(dialog.tableView(), 0, 6)->click();
        const vq::Game1Choice edited = dialog.choiceList().first();
        QCOMPARE(edited.parts.at(0), level.parts.at(1));
        QCOMPARE(edited.parts.at(1), level.parts.at(0));
        // The level stores the bare file name, not the path it was picked from. The sound itself
        // is copied into the game's folder, which the last comparison checks byte by byte.
        QCOMPARE(edited.partSounds.at(0), QStringLiteral("zvuk.wav"));
        QCOMPARE(edited.partSounds.at(1), QString());
        QCOMPARE(vqtest::readFileAt(folder.filePath("zvuk.wav")), vqtest::readFileAt(wav));
    }

    void tooLargePictureStoresNothing()
    {
        QTemporaryDir source;
        const QString huge = source.path() + "/obri.png";
        // Only the header claims 7000 x 5000, so the refusal has to come from the stated size and
        // the test needs no picture of 35 million pixels.
        writeBytes(huge, vqtest::pngHeaderClaiming(7000, 5000));
        vq::Game1Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        answers.pushValue(QStringList{huge});
        dialog.form()->newImage->click();
        QVERIFY2(answers.sawText(QStringLiteral("Obrázek je moc velký!")), qPrintable(answers.last().text));
        QCOMPARE(answers.last().title, QStringLiteral("Příliš velký obrázek"));
        QVERIFY(dialog.choiceList().isEmpty());
        // The folder must still be empty: the picture is refused before anything is copied, so no
        // unused file stays behind. The same holds for the end picture below.
        QCOMPARE(folder.entryList(QDir::Files), QStringList());
        // Also as the end picture.
        answers.pushValue(huge);
        dialog.form()->selFinalItem->click();
        QCOMPARE(dialog.form()->finalItem->text(), QString());
        QCOMPARE(folder.entryList(QDir::Files), QStringList());
    }

    void levelEditorOnAWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QStringList>("sounds");
        // Deleting row 1 removes the "E". The remaining parts are single letters, so they are
        // joined without dashes, while the syllables in the next row keep theirs.
        QTest::newRow("letters") << "PES" << 1 << "PS" << QStringList{"P", "S"} << QStringList{"", ""};
        QTest::newRow("syllables keep their sounds")
            << "ko-č-ka" << 1 << "ko-ka" << QStringList{"ko", "ka"} << QStringList{"s0", "s2"};
        QTest::newRow("last syllable") << "ko-č-ka" << 2 << "ko-č" << QStringList{"ko", "č"} << QStringList{"s0", "s1"};
    }

    void levelEditorOnAWord()
    {
        QFETCH(QString, word);
        QFETCH(int, row);
        QFETCH(QString, after);
        QFETCH(QStringList, parts);
        QFETCH(QStringList, sounds);
        vq::Game1Choice level;
        level.type = QStringLiteral("text");
        level.text = word;
        vq::Game1Dialog::splitChoiceText(level);
        // Set after the split, which would reset the sounds to empty ones. Three different names
        // show which sound went with the deleted part: without the middle syllable "s0" and "s2"
        // have to remain.
        if (word.contains('-'))
            level.partSounds = QStringList{"s0", "s1", "s2"};
        vq::Game1DialogImages editor(level, folder, nullptr);
        QCOMPARE(editor.tableModel()->columnCount(), 6);
        QCOMPARE(editor.form()->text->text(), word);
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        rowButton(editor.tableView(), row, 0)->click();
        QCOMPARE(answers.last().title, QStringLiteral("Smazání"));
        // Taken from the editor after the deletion: text, parts and sounds must all have followed,
        // as they describe the same word in three ways.
        const vq::Game1Choice result = editor.choice();
        QCOMPARE(editor.form()->text->text(), after);
        QCOMPARE(result.text, after);
        QCOMPARE(result.parts, parts);
        QCOMPARE(result.partSounds, sounds);
        // The table had one row more than there are parts now, so the index parts.size() is that
        // last row, hidden and not removed.
        QVERIFY(editor.tableView()->isRowHidden(parts.size()));
    }

    void typingAWordDropsItsSounds()
    {
        vq::Game1Choice level;
        level.type = QStringLiteral("text");
        level.text = QStringLiteral("kočka");
        vq::Game1Dialog::splitChoiceText(level);
        level.partSounds[0] = QStringLiteral("k.wav");
        vq::Game1DialogImages editor(level, folder, nullptr);
        QCOMPARE(editor.choice().partSounds.at(0), QStringLiteral("k.wav"));
        // Typing cuts the word anew and empties all sounds, even though "k" is still the first
        // letter: sounds belong to positions, and after retyping these could be different parts.
        editor.form()->text->setText(QStringLiteral("koč"));
        QCOMPARE(editor.choice().parts, (QStringList{"k", "o", "č"}));
        QCOMPARE(editor.choice().partSounds, (QStringList{"", "", ""}));
        // Five letters became three, so the rows 3 and 4 are hidden. With a fourth letter row 3
        // has to come back while row 4 stays hidden.
        QVERIFY(editor.tableView()->isRowHidden(3));
        QVERIFY(editor.tableView()->isRowHidden(4));
        editor.form()->text->setText(QStringLiteral("koči"));
        QVERIFY(!editor.tableView()->isRowHidden(3));
        QVERIFY(editor.tableView()->isRowHidden(4));
    }

    void headingOfALevel()
    {
        QTemporaryDir source;
        const QString a = savedPicture(QDir(source.path()), "a.png", QSize(10, 10), Qt::red);
        const QString b = savedPicture(QDir(source.path()), "b.png", QSize(10, 10), Qt::blue);
        vq::Game1Choice level;
        level.type = QStringLiteral("image");
        vq::Game1DialogImages editor(level, folder, nullptr);
        vqtest::ModalAnswerer answers;
        answers.pushValue(QStringList{a, b});
        editor.form()->btnHeaderAdd->click();
        // Several pictures of one heading are kept in a single string of bare names with "//"
        // between them, the same form the file uses in its header attribute.
        QCOMPARE(editor.choice().header, QStringLiteral("a.png//b.png"));
        QVERIFY(editor.choice().headerImage);
        // No answer is queued for this click, which the file dialog reports as cancelled; the
        // heading of the first click must survive that.
        editor.form()->btnHeaderAdd->click(); // cancelled: nothing changes
        QCOMPARE(editor.choice().header, QStringLiteral("a.png//b.png"));
        editor.form()->btnHeaderReset->click();
        QCOMPARE(editor.choice().header, QString());
        QVERIFY(!editor.choice().headerImage);
    }

    void previewOfAPictureThatLoadsLater()
    {
        vq::Game1Choice level;
        level.type = QStringLiteral("image");
        // Neither file exists yet, so the rows get no preview. A missing picture must not keep the
        // editor from opening.
        level.parts = QStringList{"pozde.png", "nikdy.png"};
        level.partSounds = QStringList{"", ""};
        vq::Game1DialogImages editor(level, folder, nullptr);
        QTableView *table = editor.tableView();
        QVERIFY(!table->indexWidget(table->model()->index(0, 2)));
        // A path out of the folder is not read.
        QTemporaryDir outside;
        savedPicture(QDir(outside.path()), "venku.png", QSize(20, 20), Qt::red);
        // Built from the real location of a second temporary folder, so the name climbs out of the
        // game's folder and still leads to an existing file.
        level.parts = QStringList{"pozde.png", folder.relativeFilePath(outside.path() + "/venku.png")};
        QVERIFY(level.parts.at(1).startsWith("../"));
        // Shows that the picture could be read through this path. The missing preview below is
        // therefore due to where the file lies and not to a broken name.
        QVERIFY(!QImage(folder.filePath(level.parts.at(1))).isNull());
        vq::Game1DialogImages confined(level, folder, nullptr);
        QVERIFY(!confined.tableView()->indexWidget(confined.tableView()->model()->index(1, 2)));
        editor.refreshRowPreview(1); // does not load: nothing, no crash
        // Rows past the end and before the start are ignored, so a caller with an outdated row
        // number does no harm.
        editor.refreshRowPreview(7);
        editor.refreshRowPreview(-1);
        QVERIFY(!table->indexWidget(table->model()->index(1, 2)));
        // The file appears after the editor was opened; refreshing its row is enough to show it,
        // without building the editor again.
        savedPicture(folder, "pozde.png", QSize(100, 100), Qt::red);
        editor.refreshRowPreview(0);
        auto *label = qobject_cast<QLabel *>(table->indexWidget(table->model()->index(0, 2)));
        QVERIFY(label);
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(50, 50));
        // The 100 x 100 picture is shown at 50 x 50 and the row is one pixel higher than the
        // preview.
        QCOMPARE(table->rowHeight(0), 51);
    }

    void cancelledEditorChangesNothing()
    {
        vq::Game1Dialog dialog(folder, nullptr);
        dialog.addTextChoices(QStringLiteral("PES"));
        vqtest::ModalAnswerer answers;
        answers.pushDialog([](QWidget *widget) {
            auto *editor = qobject_cast<vq::Game1DialogImages *>(widget);
            editor->form()->text->setText(QStringLiteral("XY"));
            editor->form()->btnCancel->click();
            return editor->result();
        });
        rowButton(dialog.tableView(), 0, 6)->click();
        // Only the editor itself was shown: cancelling changed text asks no further question.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(dialog.choiceList().first().text, QStringLiteral("PES"));
    }

    // --- what OK takes

    // A level the caterpillar could never eat through is passed over by the
    // game, and a game without levels shows an empty board: OK names what
    // is missing, shows the tab to mend it on and stays open.
    void unplayableLevelsAreRefused_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("retyped"); // the first level's word retyped in its editor; null for none
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("gridHeight");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("tab");
        const QString none = QStringLiteral("Hra nemá žádnou položku. Přidejte, prosím, slova tlačítkem \"Přidat "
                                            "text\" nebo obrázky tlačítkem \"Přidat obrázek\".");
        const QString nothingToEat =
            QStringLiteral(" nemá nic k sebrání. Doplňte ji, prosím, tlačítkem \"Upravit\".");
        // A null string of words adds no level at all, so the game is empty; the number of items
        // is checked before anything else about them.
        QTest::newRow("nothing added") << QString() << QString() << 8 << 6 << none << "Hra";
        // The empty string literal gives an empty but not null QString, and this difference
        // counts: empty means that the editor is opened and the word wiped, null that it is not
        // opened.
        QTest::newRow("word wiped in the editor")
            << "pes" << "" << 8 << 6 << QStringLiteral("Položka 1") + nothingToEat << "Hra";
        // Blanks are cut into parts like letters, so this level does have parts. They do not count
        // as something to eat, and the level is refused although the second one is fine.
        QTest::newRow("only blanks left") << "les; pes" << "   " << 8 << 6 << QStringLiteral("Položka 1") + nothingToEat
                                          << "Hra";
        // A 2 x 2 grid has four cells and takes at most 3 parts, one fewer than its cells. "les"
        // has 3 and passes; "kočka" has 5, so the message names item 2 and leads to the tab with
        // the grid.
        QTest::newRow("second word longer than the grid")
            << "les; kočka" << QString() << 2 << 2
            << QStringLiteral("Části položky 2 (5) se do mřížky 2 x 2 nevejdou, vejde se jich nejvýše 3. Zvětšete, "
                              "prosím, mřížku na kartě \"Grafika\".")
            << "Grafika";
        // Both words have exactly 3 parts, the most that fits. Counted by letters, "ko-č-ka" would
        // have 5 and be refused.
        QTest::newRow("words that fit") << "pes; ko-č-ka" << QString() << 2 << 2 << QString() << "Grafika";
        // A blank among letters is allowed: "a b" makes three parts and fills the limit of 3.
        QTest::newRow("blank between words") << "pes" << "a b" << 2 << 2 << QString() << "Grafika";
    }

    void unplayableLevelsAreRefused()
    {
        QFETCH(QString, words);
        QFETCH(QString, retyped);
        QFETCH(int, gridWidth);
        QFETCH(int, gridHeight);
        QFETCH(QString, refusal);
        QFETCH(QString, tab);
        vq::Game1Dialog dialog(folder, nullptr);
        dialog.show();
        vqtest::ModalAnswerer answers;
        dialog.addTextChoices(words);
        if (!retyped.isNull()) {
            answers.pushDialog([retyped](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game1DialogImages *>(widget);
                if (!editor)
                    return int(QDialog::Rejected);
                editor->form()->text->setText(retyped);
                editor->form()->btnOk->click();
                return editor->result();
            });
            rowButton(dialog.tableView(), 0, 6)->click();
            QCOMPARE(answers.shown().size(), 1);
        }
        dialog.form()->sbGridWidth->setValue(gridWidth);
        dialog.form()->sbGridHeight->setValue(gridHeight);
        // Forgets the level editor's window, so that what is counted from here on comes from the
        // OK button alone.
        answers.clear();
        dialog.form()->saveButton->click();
        const QString path = folder.filePath("game1_config.xml");
        if (refusal.isEmpty()) {
            QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // The last level's last piece, as the game reads it.
            const QString last = dialog.choiceList().last().parts.last();
            QVERIFY(vqtest::readFileAt(path).contains(QStringLiteral("<part value=\"%1\" sound=\"\" />").arg(last).toUtf8()));
            return;
        }
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, path).onTab(dialog.form()->tabWidget, tab),
                          refusal);
        // What the author made stays for mending.
        QCOMPARE(dialog.choiceList().size(), words.isEmpty() ? 0 : words.count(';') + 1);
    }

    // --- writing

    void failedWriteKeepsTheDialogOpen()
    {
        vq::Game1Dialog dialog(folder, nullptr);
        dialog.addTextChoices(QStringLiteral("pes"));
        const QString path = folder.filePath("game1_config.xml");
        // An older file is already there, so the test can also show that a failed write leaves its
        // content intact.
        writeBytes(path, "<game version=\"2\"/>");
        {
            // The lock lasts until the end of this block. The second click on OK comes after it
            // and has to succeed with the same dialog.
            vqtest::LockedFolder locked(folder.path());
            if (!locked.isLocked())
                QSKIP("the folder cannot be locked here");
            vqtest::ModalAnswerer answers;
            dialog.show();
            dialog.form()->saveButton->click();
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
            // Only the beginning is compared; the reason after the line break comes from the
            // system and differs between platforms.
            QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nelze zapsat soubor ") + path + ":\n"),
                     qPrintable(answers.last().text));
            QVERIFY(dialog.isVisible());
            // Rejected is also the result of a dialog that has not finished yet, so this line
            // means something only together with isVisible() above.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QCOMPARE(vqtest::readFileAt(path), QByteArray("<game version=\"2\"/>"));
        // The levels were kept through the failure: the same dialog saves without the word being
        // added again.
        dialog.form()->saveButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(vqtest::readFileAt(path).endsWith("</game>"));
    }

private:
    // Owns the folder on disk and deletes it when replaced or destroyed.
    std::unique_ptr<QTemporaryDir> box;
    // Only a path into the folder held by box, set again with it in init(). It does not keep the
    // folder alive.
    QDir folder;
};

// Provides main() with the application object that the widgets need and runs all the slots. The
// include after it is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestGame1Dialog)
#include "tst_game1dialog.moc"
