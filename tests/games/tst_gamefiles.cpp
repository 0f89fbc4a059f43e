// The configuration files of the games as the program writes and reads
// them: the header block of the header dialog, the header strip that reads
// it above a game, the skipper every reader passes unknown elements with,
// and, game by game, what the page item shows and what "Upravit hru..."
// keeps of a file. Later games add their rows to the game table.

#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game7/Game7Config.h"
#include "games/game7/Game7Dialog.h"
#include "games/game8/Game8ItemW.h"
#include "games/game10/Game10ItemW.h"
#include "items/games/Game8Item.h"
#include "items/games/Game10Item.h"
#include "games/game1/Game1Dialog.h"
#include "games/common/GameHeaderWidget.h"
#include "games/common/SkipToEndElement.h"
#include "games/game3/Game3Dialog.h"
#include "games/game3/Game3ItemFuel.h"
#include "games/game3/Game3ItemRoad.h"
#include "games/game3/Game3ItemW.h"
#include "games/game4/Game4Dialog.h"
#include "games/game4/Game4DialogSettings.h"
#include "games/game4/Game4ItemW.h"
#include "games/game5/Game5Dialog.h"
#include "games/game5/Game5DialogEdit.h"
#include "games/game5/Game5ItemW.h"
#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11ItemW.h"
#include "items/games/Game3Item.h"
#include "items/games/Game4Item.h"
#include "items/games/Game5Item.h"
#include "items/games/Game11Item.h"
#include "items/games/Game2Item.h"
#include "items/games/GameItem.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "TempTitleDir.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// What an untouched dialog writes, byte for byte, with the blank line that closes it. The sound
// sizes equal the font sizes, 64 and 48. The tests of game 7 put the same text in as a ready
// header block.
const char freshBlock[] =
    "<header-widget margin-bottom=\"0\">\n"
    "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" font=\"Arial\" font-size=\"64\" "
    "color=\"#000000\"></header>\n"
    "  <todo sound=\"\" sound-width=\"48\" sound-height=\"48\" font=\"Arial\" font-size=\"48\" "
    "color=\"#000000\"></todo>\n"
    "</header-widget>\n"
    "\n";

// A reader on the first start element of that name in the text.
bool seekStart(QXmlStreamReader &reader, const QString &name)
{
    // Leaves the reader on the element found, ready for a function that expects to stand there.
    // False means the end or a fault in the text, since atEnd() is true for both. The name is
    // compared with its case.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == name)
            return true;
    }
    return false;
}

// The game's own configurator confirmed as it stands.
vqtest::ModalAnswerer::DialogFiller configuratorOk()
{
    // The answer is handed to a ModalAnswerer, which calls it with the dialog that came up, or it
    // is called directly on a dialog. Any other widget, or a dialog without the button, is
    // answered with Rejected, so a wrong window shows up as a failed check instead of a hang.
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        // Direct children only, so that a button of the same name inside a nested widget is not
        // taken.
        auto *ok = widget->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly);
        if (!dialog || !ok)
            return int(QDialog::Rejected);
        // The dialog's own result is returned, not a fixed Accepted: when its OK handler refuses
        // the content, the result stays Rejected and the test can see it.
        ok->click();
        return dialog->result();
    };
}

} // namespace

// Every test, and every row of a data table, gets a title of its own from init() and loses it in
// cleanup(), so folders such as exc0001 can be used again and again. The usual path is to write a
// configuration file, place an item that names it, and compare what its runtime widget holds; many
// tests then open the configurator and compare the file or the widget once more.
class TestGameFiles : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // A game row of the active page whose source names the file; built on
    // the page by the item factory.
    QGraphicsItem *placeGame(const QString &source, bool ignoreMove = false)
    {
        // The callers write the configuration before they place the item. The row is stored first
        // and read back by its id, so the item is built from what the title really holds. Null
        // means that the row was not stored, or is what the factory returned; the callers'
        // dynamic_cast then catches an item of another kind.
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = source;
        row.left = 10;
        row.top = 20;
        row.width = 600;
        row.height = 400;
        row.layer = 111;
        row.visible = true;
        row.ignoreMove = ignoreMove;
        const int id = title->insertItem(row, title->activePageId());
        if (id <= 0)
            return nullptr;
        return title->createSceneItem(scene, vq::VarnelFile::getItem(id));
    }

    // A rectangle of the active page carrying the snap mark; its row id.
    int placeMarkedRect(int snapMark, int layer = 60)
    {
        vq::FileItem row;
        row.type = QStringLiteral("rect");
        // Marks 1, 2 and 3 give rectangles from 20, 40 and 60, each 15 wide, so they do not
        // overlap.
        row.left = 20 * snapMark;
        row.top = 30;
        row.width = 15;
        row.height = 15;
        row.layer = layer;
        row.visible = true;
        row.snapMark = snapMark;
        // A script naming its own mark lets a test tell whose script a game target has taken over.
        row.script = QStringLiteral("// own %1").arg(snapMark);
        return title->insertItem(row, title->activePageId());
    }

private slots:
    void init()
    {
        // Qt Test calls this before each function and before each data row, so a row never sees
        // the files or items of the one before.
        QVERIFY(openNewTitle(QStringLiteral("Hry"), 800, 600));
        showPage(QSize(800, 600));
    }

    void cleanup() { closeTitle(); }

    // --- the header dialog's block

    void freshDialogWritesTheExample()
    {
        QTemporaryDir box;
        vq::GameHeaderDialog dialog(QDir(box.path()), nullptr);
        QCOMPARE(dialog.toXml(), QString::fromUtf8(freshBlock));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení záhlaví"));
        // The preview is drawn at half size: 32 pixels stand for the 64 of the written block.
        QCOMPARE(dialog.header->styleSheet(), QStringLiteral("font-family:Arial;font-size:32px;color:#000000;"));
    }

    void dialogBlockReadsBack_data()
    {
        // The values are chosen for what XML would break: markup characters and a line break in
        // element text, and quotes and ampersands in attributes, which need the quote escaped as
        // well.
        QTest::addColumn<QString>("headerText");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("family");
        QTest::newRow("markup characters") << QStringLiteral("a < b & \"c\"") << QString() << QStringLiteral("Arial");
        QTest::newRow("two lines") << QStringLiteral("první\ndruhý") << QString() << QStringLiteral("Arial");
        QTest::newRow("quote and ampersand in names")
            << QStringLiteral("Hra") << QStringLiteral("../../audio/a&\"b\".wav") << QStringLiteral("Fo\"nt & co");
    }

    void dialogBlockReadsBack()
    {
        QFETCH(QString, headerText);
        QFETCH(QString, sound);
        QFETCH(QString, family);
        QTemporaryDir box;
        vq::GameHeaderDialog first(QDir(box.path()), nullptr);
        first.header->setPlainText(headerText);
        first.todo->setPlainText(QStringLiteral("Najdi slova"));
        first.sndHeader->setText(sound);
        first.sndHeaderIcon->setText(QStringLiteral("ikona.png"));
        first.sndHeaderWidth->setValue(40);
        first.sndHeaderHeight->setValue(30);
        first.sbMarginBottom->setValue(12);
        // The font comes in by reading a small element. The enclosing one is called x on purpose:
        // readElements() is told the name at which to stop and does not depend on header-widget.
        // toHtmlEscaped() also turns the quote in the family name into an entity.
        QXmlStreamReader named(QStringLiteral("<x><header font=\"%1\" font-size=\"33\"/></x>")
                                   .arg(family.toHtmlEscaped()));
        QVERIFY(seekStart(named, QStringLiteral("x")));
        first.readElements(named, QStringLiteral("x"));
        QCOMPARE(first.headerFont().family(), family);
        QCOMPARE(first.headerFont().pixelSize(), 33);
        // Half of 33 pixels in the preview.
        QVERIFY(first.header->styleSheet().contains(QStringLiteral("font-size:16.5px;")));
        // The short element emptied the other fields of the line; fill them again.
        first.header->setPlainText(headerText);
        // The order matters: a header element without sound attributes has just reset these
        // fields, so values set only before the reading would be missing from the block.
        first.sndHeader->setText(sound);
        first.sndHeaderIcon->setText(QStringLiteral("ikona.png"));
        first.sndHeaderWidth->setValue(40);
        first.sndHeaderHeight->setValue(30);
        const QString block = first.toXml();
        // A quote escaped twice would read back as the text &quot; instead of a quote.
        QVERIFY(!block.contains(QStringLiteral("&amp;quot;")));
        QVERIFY(block.endsWith(QStringLiteral("</header-widget>\n\n")));
        // The block itself has five line breaks: after the opening tag, the header, the task and
        // the closing tag, and the blank line. Text of two lines adds one more, which shows that
        // its break is written as it is.
        QCOMPARE(block.count(QLatin1Char('\n')), 5 + headerText.count(QLatin1Char('\n')));
        QVERIFY(block.contains(QStringLiteral(" sound-icon=\"ikona.png\" sound-width=\"40\" sound-height=\"30\" ")));

        // Into a second dialog and into a header strip: the same values.
        vq::GameHeaderDialog second(QDir(box.path()), nullptr);
        QXmlStreamReader reader(block);
        // readXml() expects the reader to stand on the start of header-widget already.
        QVERIFY(reader.readNextStartElement());
        second.readXml(reader);
        // The reading must stop on the block's own end tag. A game reader goes on from there; one
        // step further and it would lose the element that follows.
        QVERIFY(reader.isEndElement());
        QCOMPARE(reader.name().toString(), QStringLiteral("header-widget"));
        QCOMPARE(second.header->toPlainText(), headerText);
        QCOMPARE(second.todo->toPlainText(), QStringLiteral("Najdi slova"));
        QCOMPARE(second.sndHeader->text(), sound);
        QCOMPARE(second.headerFont().family(), family);
        QCOMPARE(second.headerFont().pixelSize(), 33);
        QCOMPARE(second.sndHeaderWidth->value(), 40);
        QCOMPARE(second.sbMarginBottom->value(), 12);
        // The task icon size 0 was written as the font's 48 and reads as 48.
        QCOMPARE(second.sndTodoWidth->value(), 48);
        QVERIFY(second.sndTodoIcon->text().isEmpty());
        // Writing what was read gives the same text, so opening and confirming the dialog again
        // and again does not change the file.
        QCOMPARE(second.toXml(), block);

        vq::GameHeaderWidget strip(nullptr, nullptr);
        // The first reader has been used up, so the same text gets a new one.
        QXmlStreamReader again(block);
        QVERIFY(again.readNextStartElement());
        strip.readXml(again);
        QCOMPARE(strip.headerLabel()->text(), headerText);
        QCOMPARE(strip.todoLabel()->text(), QStringLiteral("Najdi slova"));
        QCOMPARE(strip.headerSound(), sound);
        QCOMPARE(strip.bottomMargin(), 12);
        QCOMPARE(strip.headerSoundButton()->size(), QSize(40, 30));
        // The icon takes nine tenths of the button: 40 by 30 gives 36 by 27.
        QCOMPARE(strip.headerSoundButton()->iconSize(), QSize(36, 27));
    }

    void dialogReadsFileValues_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("color");
        QTest::addColumn<int>("pixelSize");
        // Each row is one way the attributes can be given. A missing or unknown colour ends as
        // black; a font size that is missing, 0 or no number leaves the 64 of a fresh dialog.
        QTest::newRow("a named colour") << QStringLiteral("color=\"red\" font-size=\"20\"") << "#ff0000" << 20;
        QTest::newRow("no colour: black") << QStringLiteral("font-size=\"20\"") << "#000000" << 20;
        QTest::newRow("font-size 0 keeps the size") << QStringLiteral("font-size=\"0\"") << "#000000" << 64;
        QTest::newRow("no font-size keeps the size") << QString() << "#000000" << 64;
        QTest::newRow("font-size no number") << QStringLiteral("font-size=\"x\" color=\"nic\"") << "#000000" << 64;
    }

    void dialogReadsFileValues()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, color);
        QFETCH(int, pixelSize);
        QTemporaryDir box;
        vq::GameHeaderDialog dialog(QDir(box.path()), nullptr);
        // The header inside foo is a trap: its text must not reach the dialog, because an unknown
        // element is skipped with everything in it.
        QXmlStreamReader reader(QStringLiteral("<header-widget><foo><header>ne</header></foo>"
                                               "<header %1>Hra</header></header-widget>")
                                    .arg(attributes));
        QVERIFY(reader.readNextStartElement());
        dialog.readXml(reader);
        QCOMPARE(vq::GameHeaderDialog::colorText(dialog.headerColor()), QString(color));
        QCOMPARE(dialog.headerFont().pixelSize(), pixelSize);
        QCOMPARE(dialog.header->toPlainText(), QStringLiteral("Hra"));
        // The colour is written in its # form whatever the file used, so red comes out as #ff0000.
        QVERIFY(dialog.toXml().contains(QStringLiteral("color=\"%1\">Hra</header>").arg(color)));
    }

    void dialogIgnoresOtherElements()
    {
        QTemporaryDir box;
        vq::GameHeaderDialog dialog(QDir(box.path()), nullptr);
        // The margin and the header would be valid inside header-widget. Under another element
        // neither may be taken, so the dialog still writes its fresh block, and the reader still
        // names the element it was given.
        QXmlStreamReader reader(QStringLiteral("<game margin-bottom=\"9\"><header>Jiné</header></game>"));
        QVERIFY(reader.readNextStartElement());
        dialog.readXml(reader);
        QCOMPARE(dialog.toXml(), QString::fromUtf8(freshBlock));
        QCOMPARE(reader.name().toString(), QStringLiteral("game"));
    }

    // --- the header strip above a game

    void stripShowsWhatTheFileFills_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<bool>("headerShown");
        QTest::addColumn<bool>("headerButton");
        QTest::addColumn<bool>("todoShown");
        QTest::addColumn<bool>("todoButton");
        QTest::addColumn<QString>("headerStyle");
        // Text and sound count separately: a label shows with a text, a button with a sound, and
        // either can stand alone. An empty headerStyle means that the style is not compared.
        QTest::newRow("header only, no sound")
            << "<header-widget><header font=\"Arial\" font-size=\"30\" color=\"#ff0000\">Hra</header></header-widget>"
            << true << false << false << false << "font-family:Arial;font-size:30px;color:#ff0000;";
        QTest::newRow("task with a sound and no text")
            << "<header-widget><todo sound=\"a.wav\"></todo></header-widget>"
            << false << false << false << true << "";
        // Missing attributes go into the style as they are, empty or 0, unlike in the dialog,
        // which keeps its defaults.
        QTest::newRow("no font-size: 0px")
            << "<header-widget><header>Hra</header></header-widget>"
            << true << false << false << false << "font-family:;font-size:0px;color:;";
        // Names are compared with their case, so Header is an unknown element and is passed over
        // just like foo.
        QTest::newRow("foo and Header are skipped")
            << "<header-widget><foo><header>x</header><todo>y</todo></foo><Header>z</Header></header-widget>"
            << false << false << false << false << "";
    }

    void stripShowsWhatTheFileFills()
    {
        QFETCH(QString, block);
        QFETCH(bool, headerShown);
        QFETCH(bool, headerButton);
        QFETCH(bool, todoShown);
        QFETCH(bool, todoButton);
        QFETCH(QString, headerStyle);
        vq::GameHeaderWidget strip(nullptr, nullptr);
        // A child of a hidden parent reports isVisible() as false, so the strip has to be shown
        // before visibility can tell anything.
        strip.show();
        QXmlStreamReader reader(block);
        QVERIFY(reader.readNextStartElement());
        // It exists before the reading, so a message box would be answered and recorded instead of
        // stopping the test.
        vqtest::ModalAnswerer answers;
        strip.readXml(reader);
        QVERIFY(answers.shown().isEmpty());
        QCOMPARE(strip.headerLabel()->isVisible(), headerShown);
        QCOMPARE(strip.headerSoundButton()->isVisible(), headerButton);
        QCOMPARE(strip.todoLabel()->isVisible(), todoShown);
        QCOMPARE(strip.todoSoundButton()->isVisible(), todoButton);
        if (!headerStyle.isEmpty())
            QCOMPARE(strip.headerLabel()->styleSheet(), headerStyle);
        QCOMPARE(reader.name().toString(), QStringLiteral("header-widget"));
    }

    void stripKeepsItsMarginUntilANewOne()
    {
        vq::GameHeaderWidget strip(nullptr, nullptr);
        // Before anything is read the margin is -1, which sets it apart from a margin of 0 given
        // by a file.
        QCOMPARE(strip.bottomMargin(), -1);
        auto read = [&strip](const QString &text) {
            QXmlStreamReader reader(text);
            reader.readNextStartElement();
            strip.readXml(reader);
        };
        read(QStringLiteral("<header-widget margin-bottom=\"25\"/>"));
        QCOMPARE(strip.bottomMargin(), 25);
        // An element without the attribute is no order to go back to a default; the 25 stays. The
        // 0 in the next file is a value and does replace it.
        read(QStringLiteral("<header-widget/>"));
        QCOMPARE(strip.bottomMargin(), 25);
        read(QStringLiteral("<header-widget margin-bottom=\"0\"/>"));
        QCOMPARE(strip.bottomMargin(), 0);
    }

    void stripReportsAMissingEndTag()
    {
        vq::GameHeaderWidget strip(nullptr, nullptr);
        // The text breaks off inside foo, so neither foo nor header-widget is ever closed. One
        // message is expected, for the inner element whose end was being looked for, and the
        // reading is over after it.
        QXmlStreamReader reader(QStringLiteral("<header-widget><foo><header>x</header>"));
        QVERIFY(reader.readNextStartElement());
        vqtest::ModalAnswerer answers;
        strip.readXml(reader);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("information"));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, QStringLiteral("Nenalezen ukončovací tag /foo."));
        QVERIFY(reader.atEnd());
    }

    // --- the skipper

    void skipperStopsAtTheFirstEndTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");   // the next start element's name, or "" at the end
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("self-closing")
            << "<game><continue src=\"a.png\"/><level/></game>" << "continue" << "level" << "";
        QTest::newRow("children of other names")
            << "<game><level><item>a</item><item/></level><speed/></game>" << "level" << "speed" << "";
        // Nesting is not counted. For a level inside a level the skipping ends at the inner end
        // tag, and the next start element is item, still inside the outer level. A change that
        // counts depth would turn this row red.
        QTest::newRow("same name nested: the inner end")
            << "<game><level><level/><item/></level></game>" << "level" << "item" << "";
        QTest::newRow("truncated inside level")
            << "<game><level><item>a</item>" << "level" << "" << "Nenalezen ukončovací tag /level.";
        // No element has an empty name, so the search runs to the end of the text and reports it
        // like a missing tag.
        QTest::newRow("empty name never matches")
            << "<game><level/></game>" << "" << "" << "Nenalezen ukončovací tag /.";
    }

    void skipperStopsAtTheFirstEndTag()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QXmlStreamReader reader(text);
        // Two steps bring the reader to the element to be skipped, since the skipper is called
        // from a start tag already read.
        QVERIFY(reader.readNextStartElement());   // game
        QVERIFY(reader.readNextStartElement());   // the element to skip
        vqtest::ModalAnswerer answers;
        vq::skipToEndElement(reader, name, "vq::GameItem");
        if (message.isEmpty()) {
            QVERIFY(answers.shown().isEmpty());
            QVERIFY(reader.isEndElement());
            // The reader stands on the end tag and has not eaten what comes next, so the next
            // start element is the sibling, or for nested names the element after the inner end.
            QVERIFY(reader.readNextStartElement());
            QCOMPARE(reader.name().toString(), after);
        } else {
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answers.last().text, message);
            // Without the end tag there is nothing to go on from; a reader loop that tests atEnd()
            // stops here by itself.
            QVERIFY(reader.atEnd());
        }
    }

    // --- game by game

    // Games 4 and 5: every picture the file names is taken inside the title
    // only; a name that leaves it counts as missing.
    void readingAndListeningPicturesStayInTheTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loads");
        QTest::newRow("beside the file") << "obr.png" << true;
        QTest::newRow("in the title's images") << "../../../images/obr.png" << true;
        QTest::newRow("out of the title") << "../../../../venku.png" << false;
        // The absolute path is known only while the test runs, so the empty name stands for it and
        // is replaced by the path of the outside picture.
        QTest::newRow("absolute") << "" << false;
    }

    void readingAndListeningPicturesStayInTheTitle()
    {
        QFETCH(QString, name);
        QFETCH(bool, loads);
        dir->writePicture(QStringLiteral("swf/user_swf/exc0001/obr.png"), 30, 30);
        dir->writePicture(QStringLiteral("images/obr.png"), 30, 30);
        // A picture beside the title folder, where a file must not reach.
        const QString outside = QFileInfo(dir->path()).absolutePath() + QStringLiteral("/venku.png");
        // The picture outside really exists and can be read. When it is not shown, the reason is
        // therefore the place its name leads to, not a missing file.
        QImage picture(30, 30, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(outside, "PNG"));
        // From swf/user_swf/exc0001 three steps up reach the title folder, as in ../../../images,
        // and the fourth leaves it. That is why ../../../../venku.png names this picture.
        const QString used = name.isEmpty() ? outside : name;

        dir->writeFile(QStringLiteral("swf/user_swf/exc0001/game4_config.xml"),
                       (QStringLiteral("<game><source>a \\image ") + used + QStringLiteral(" b</source></game>"))
                           .toUtf8());
        auto *four = dynamic_cast<vq::Game4Item *>(placeGame(QStringLiteral("swf/user_swf/exc0001/game4_config.xml")));
        QVERIFY(four);
        four->runtimeWidget()->restart();
        // In the text "a \image name b" the picture is the second part of the first row, after the
        // word a.
        const auto row = four->runtimeWidget()->textWidget()->textRows().at(0);
        QCOMPARE(!row.at(1).pixmap.isNull(), loads);

        const QString attr = used.toHtmlEscaped();
        // The same name goes into each picture place of the file: final image, speaker, both
        // responses, continue, the box's background and icon, and the card with its hint. One run
        // thus covers them all, and a place that bypasses the check would fail alone.
        dir->writeFile(QStringLiteral("swf/user_swf/exc0001/game5_config.xml"),
                       (QStringLiteral("<game type=\"select\" keep_cards=\"true\"><graphics final_image=\"") + attr
                        + QStringLiteral("\"><speaker src=\"") + attr + QStringLiteral("\"/><response correct=\"") + attr
                        + QStringLiteral("\" wrong=\"") + attr + QStringLiteral("\"/><continue src=\"") + attr
                        + QStringLiteral("\" width=\"40\" height=\"40\"/><box color=\"white\" background=\"") + attr
                        + QStringLiteral("\" icon=\"") + attr
                        + QStringLiteral("\"/></graphics><choices><choice type=\"images\" hint_type=\"images\">"
                                         "<item correct=\"true\" src=\"")
                        + attr + QStringLiteral("\" hint=\"") + attr
                        + QStringLiteral("\"/></choice></choices></game>"))
                           .toUtf8());
        auto *five = dynamic_cast<vq::Game5Item *>(placeGame(QStringLiteral("swf/user_swf/exc0001/game5_config.xml")));
        QVERIFY(five);
        vq::Game5ItemW *w = five->runtimeWidget();
        QCOMPARE(!w->finalPixmap.isNull(), loads);
        QCOMPARE(!w->continuePixmap.isNull(), loads);
        // The speaker and the responses fall back to the program's own.
        QCOMPARE(w->speakerSymbol().pixmap.size() == QSize(30, 30), loads);
        QCOMPARE(w->correctPixmap.size() == QSize(30, 30), loads);
        // A click on the speaker deals the cards, which do not exist before it, so their pictures
        // can be checked only now.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->speakerSymbol().rect.center());
        QCOMPARE(w->cardList().size(), 1);
        const vq::Game5Card card = w->cardList().first();
        QCOMPARE(!card.image.isNull(), loads);
        QCOMPARE(!card.background.isNull(), loads);
        QCOMPARE(!card.icon.isNull(), loads);
        QCOMPARE(!w->hintPixmap.isNull(), loads);
        // The picture lies beside the title folder, so the test removes it itself.
        QFile::remove(outside);
    }

    void game3FileRoundTrip()
    {
        // A file as the configurator writes it: every element and attribute.
        const QByteArray file =
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
            "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"game3.xsd\" "
            "background=\"\" background_color=\"#008000\" lanes=\"4\" speed=\"6\" speed_min=\"3\" speed_max=\"9\" "
            "view=\"behind\">\n"
            "<menu background=\"\" background_color=\"#ffffff\">\n"
            "<header font=\"DejaVu Sans\" size=\"24\" color=\"#112233\">Sčítání &amp; odčítání</header>\n"
            "<todo font=\"DejaVu Sans\" size=\"14\" color=\"#000000\">Sbírej správné výsledky</todo>\n"
            "<play font=\"DejaVu Sans\" size=\"18\" color=\"#aa0000\">Hrát</play>\n"
            "</menu>\n"
            "<car fuel_max=\"80\" fuel_bonus=\"7\" fuel_penalty=\"3\" speed=\"4\"/>\n"
            "<item type=\"square\" color=\"#ff8800\"/>\n"
            "<math operations=\"+-x/\">\n"
            "<add min=\"1\" max=\"5\" over_ten=\"false\"/>\n"
            "<subtract first_min=\"5\" first_max=\"9\" second_min=\"1\" second_max=\"4\" negative=\"true\"/>\n"
            "<multiply min=\"2\" max=\"9\"/>\n"
            "<divide first_min=\"10\" first_max=\"50\" second_min=\"2\" second_max=\"5\" float=\"true\"/>\n"
            "</math>\n"
            "<questions>\n"
            "<question src=\"Hlavní město?\"><answer src=\"Praha\" correct=\"true\"/><answer src=\"Brno\" "
            "correct=\"false\"/></question>\n"
            "<question src=\"Řeka?\"><answer src=\"Vltava\" correct=\"true\"/></question>\n"
            "</questions>\n"
            "</game>\n";
        const QString source = QStringLiteral("swf/user_swf/exc0003/game3_config.xml");
        const QString path = dir->writeFile(source, file);
        auto *item = dynamic_cast<vq::Game3Item *>(placeGame(source));
        QVERIFY(item);
        // A file of this form keeps its header in the menu element; without a header-widget block
        // the item makes no strip.
        QVERIFY(!item->headerWidget());
        // Flattens all the game holds into one line, so that the state before and after the edit
        // is compared with a single string. The runtime widget is fetched at each call, not kept,
        // since the item reads its file anew in between. Flags print as 0 or 1: over_ten="false"
        // gives the 0 in "1..5 0", negative="true" the last 1 in "5..9 1..4 1".
        const auto account = [item]() {
            vq::Game3ItemW *game = item->runtimeWidget();
            const vq::Game3Config &c = game->config();
            QStringList parts;
            parts << c.view << QString::number(game->laneCount()) << c.backgroundColor.name()
                  << QStringLiteral("%1/%2/%3").arg(game->road()->baseSpeed()).arg(game->road()->minimumSpeed())
                         .arg(game->road()->maximumSpeed())
                  << item->menuColor().name() << item->headerText() << item->headerColor().name()
                  << QString::number(item->headerFont().pointSize()) << item->todoText()
                  << game->startButton()->text() << game->buttonColor().name()
                  << QStringLiteral("fuel %1 +%2 -%3").arg(game->fuelGauge()->maximum()).arg(game->fuelBonus())
                         .arg(game->fuelPenalty())
                  << c.itemType << c.itemColor.name() << c.operations
                  << QStringLiteral("%1..%2 %3").arg(c.addMin).arg(c.addMax).arg(c.addOverTen)
                  << QStringLiteral("%1..%2 %3..%4 %5").arg(c.subFirstMin).arg(c.subFirstMax).arg(c.subSecondMin)
                         .arg(c.subSecondMax).arg(c.subNegative)
                  << QStringLiteral("%1..%2").arg(c.mulMin).arg(c.mulMax)
                  << QStringLiteral("%1..%2 %3..%4 %5").arg(c.divFirstMin).arg(c.divFirstMax).arg(c.divSecondMin)
                         .arg(c.divSecondMax).arg(c.divDecimal);
            // A plus marks a correct answer and a minus a wrong one, in the order of the file, so
            // a lost flag or a changed order shows in the string.
            for (const vq::Game3Question &q : game->questionList()) {
                QStringList answers;
                for (const vq::Game3Answer &a : q.answers)
                    answers << a.text + (a.correct ? QStringLiteral("+") : QStringLiteral("-"));
                parts << q.text + QStringLiteral(": ") + answers.join(QLatin1Char(' '));
            }
            return parts.join(QStringLiteral(" | "));
        };
        const QString expected = QStringLiteral(
            "behind | 4 | #008000 | 6/3/9 | #ffffff | Sčítání & odčítání | #112233 | 24 | Sbírej správné výsledky | "
            "Hrát | #aa0000 | fuel 80 +7 -3 | square | #ff8800 | +-x/ | 1..5 0 | 5..9 1..4 1 | 2..9 | "
            "10..50 2..5 1 | Hlavní město?: Praha+ Brno- | Řeka?: Vltava+");
        QCOMPARE(account(), expected);

        // "Upravit hru..." and OK: the configurator writes the file anew from
        // what it read; the game reads it again and holds the same.
        QMenu *menu = item->ensureContextMenu();
        // The action is found by its visible text, as a user would find it. If the text changes,
        // edit stays null and the check after the loop stops the test before the pointer is used.
        QAction *edit = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Upravit hru..."))
                edit = action;
        QVERIFY(edit);
        {
            vqtest::ModalAnswerer answers;
            // The answer has to be queued before the trigger, because the configurator is modal
            // and trigger() comes back only when it has been closed.
            answers.pushDialog(configuratorOk());
            edit->trigger();
            // One window in all: the configurator, and no message about the file before or after
            // it.
            QCOMPARE(answers.shown().size(), 1);
        }
        const QByteArray written = vqtest::readFileAt(path);
        // The layout is the writer's own, not a copy of the input: each answer stands on its own
        // line and the closing slash has a space before it.
        QVERIFY2(written.contains("<questions>\n<question src=\"Hlavní město?\">\n<answer src=\"Praha\" correct=\"true\" />"),
                 written.constData());
        // The input named the schema by its bare file name. The writer puts its own full location
        // in, so this attribute is not carried over.
        QVERIFY2(written.contains("xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game3.xsd\""),
                 written.constData());
        QVERIFY(written.contains("<divide first_min=\"10\" first_max=\"50\""));
        // The same string as before the edit, which shows that nothing was lost on the way through
        // the dialog and that the item has read the new file.
        QCOMPARE(account(), expected);
        QCOMPARE(item->runtimeWidget()->questionList().size(), 2);
    }

    // The configurator writes what the author set, also arithmetic without
    // any operation chosen and typed questions without any question; the
    // game reads such a file and plays without a task instead of refusing it.
    void game3ConfiguratorFileWithoutTasksPlays()
    {
        const QString source = QStringLiteral("swf/user_swf/exc0005/game3_config.xml");
        const QString folder = QFileInfo(dir->path() + QLatin1Char('/') + source).absolutePath();
        // The configurator saves into its folder and the game file is the first thing there, so
        // the folder is made beforehand.
        QVERIFY(QDir().mkpath(folder));
        {
            vq::Game3Dialog dialog{QDir(folder), nullptr};
            // Both kinds of task are switched on but left empty, which writes their elements
            // without content.
            dialog.findChild<QCheckBox *>(QStringLiteral("cbMath"))->setChecked(true);
            dialog.findChild<QCheckBox *>(QStringLiteral("cbQuestions"))->setChecked(true);
            dialog.findChild<QSpinBox *>(QStringLiteral("sbLanes"))->setValue(3);
            QVERIFY(dialog.saveConfig());
        }
        const QByteArray written = vqtest::readFileAt(dir->path() + QLatin1Char('/') + source);
        QVERIFY2(written.contains("<math operations=\"\">\n</math>\n\n<questions>\n</questions>"), written.constData());
        auto *item = dynamic_cast<vq::Game3Item *>(placeGame(source));
        QVERIFY(item);
        vq::Game3ItemW *game = item->runtimeWidget();
        QCOMPARE(game->laneCount(), 3);
        QCOMPARE(game->config().operations, QString());
        // Fifty draws instead of one, so that a task turning up only now and then would still be
        // caught.
        for (int draw = 0; draw < 50; ++draw)
            QVERIFY(game->nextAnswers().isEmpty());
        // The start must work without tasks too: the game runs, and a draw during the run is still
        // empty.
        game->startButton()->click();
        QVERIFY(game->isRunning());
        QVERIFY(game->nextAnswers().isEmpty());
    }

    // Game 4's configurator writes a speed set to 0 s as 0; the trainer
    // plays such a file, and the configurator opened again shows the default.
    void game4ConfiguratorFileWithZeroSpeedPlays()
    {
        const QString source = QStringLiteral("swf/user_swf/exc0006/game4_config.xml");
        const QString folder = QFileInfo(dir->path() + QLatin1Char('/') + source).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        {
            vq::Game4Dialog dialog{QDir(folder), nullptr};
            dialog.findChild<QPlainTextEdit *>(QStringLiteral("text"), Qt::FindDirectChildrenOnly)
                ->setPlainText(QStringLiteral("jedna\ndva \\image \ntři"));
            // The header text is filled in through the nested header dialog, and the check box
            // decides that its block goes into the file. Both are needed for the strip checked
            // further down.
            dialog.headerDialog()->header->setPlainText(QStringLiteral("Čteme"));
            dialog.findChild<QCheckBox *>(QStringLiteral("cbShowHeader"), Qt::FindDirectChildrenOnly)->setChecked(true);
            vqtest::ModalAnswerer answers;
            // The settings are a modal dialog opened by the click below, so its answer is queued
            // first. A window of another type is rejected, and the speed would then keep its
            // default and fail the check of the file.
            answers.pushDialog([](QWidget *widget) {
                auto *settings = qobject_cast<Game4DialogSettings *>(widget);
                if (!settings)
                    return int(QDialog::Rejected);
                // The field counts in seconds, while the file holds milliseconds: 0.0 is written
                // as 0, and the untouched second speed as 4000.
                settings->findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed1"))->setValue(0.0);
                settings->accept();
                return settings->result();
            });
            dialog.findChild<QPushButton *>(QStringLiteral("btnSettings"), Qt::FindDirectChildrenOnly)->click();
            QVERIFY(dialog.saveConfig());
        }
        QVERIFY(vqtest::readFileAt(dir->path() + QLatin1Char('/') + source).contains(" speed1=\"0\" speed2=\"4000\" "));
        auto *item = dynamic_cast<vq::Game4Item *>(placeGame(source));
        QVERIFY(item);
        vq::Game4ItemW *w = item->runtimeWidget();
        // The trainer takes the 0 as it stands; only the configurator replaces it by its default.
        QCOMPARE(w->speedDuration(1), 0);
        // The bare picture mark of a refused picture shows nothing.
        QCOMPARE(w->textLines(), (QStringList{"jedna", "dva \\image", "tři"}));
        QVERIFY(item->headerWidget());
        QCOMPARE(item->headerWidget()->headerLabel()->text(), QStringLiteral("Čteme"));
        // The start button is pressed with a mouse event, so the view has to be on the screen
        // first.
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::mouseClick(w->startButton(1), Qt::LeftButton);
        VQ_WAIT_VERIFY(!w->isStartScreen(), QStringLiteral("still on the start screen"));

        // A second dialog on the same folder reads the file from the disk, not the state of the
        // first one. A speed of 0 is shown there as 6000 milliseconds.
        vq::Game4Dialog again{QDir(folder), nullptr};
        again.loadConfig();
        QCOMPARE(again.speed(1), 6000);
    }

    // --- game 11's file

    // A file in the form the game-11 configurator writes comes into the
    // runtime whole, and "Upravit hru..." leaves everything but the header
    // block as it was and reads the file again.
    void game11FileReadsBack()
    {
        const QString source = QStringLiteral("swf/user_swf/exc0011/game11_config.xml");
        const QString folder = QStringLiteral("swf/user_swf/exc0011/");
        // All six pictures are 40 by 20, a size that is easy to tell when the card back and the
        // cards are checked.
        for (const char *name : {"back.png", "a.png", "b.png", "zpet.png", "konec.png", "level.png"})
            dir->writePicture(folder + QString::fromLatin1(name), 40, 20);
        // Colours are written with alpha first: #80405060 means alpha 80 and the colour 40, 50,
        // 60. The two speed lines and the cards carry different values throughout, so that swapped
        // attributes cannot go unnoticed.
        const QByteArray file =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<game version=\"1\" font_family=\"Serif\" background-color=\"#ff102030\" fade-color=\"#80405060\" "
            "no_flip=\"false\" shuffle_cards=\"false\" card_back=\"back.png\" final_image=\"konec.png\">\n"
            "<header-widget margin-bottom=\"4\">\n"
            "  <header sound=\"\" sound-width=\"20\" sound-height=\"20\" font=\"Arial\" font-size=\"30\" "
            "color=\"#112233\">Karty</header>\n"
            "  <todo sound=\"\" sound-width=\"20\" sound-height=\"20\" font=\"Arial\" font-size=\"20\" "
            "color=\"#000000\">Poznej zvířata</todo>\n"
            "</header-widget>\n"
            "<back src=\"zpet.png\" width=\"50\" height=\"30\"/>\n"
            "<speed show=\"3000\" description=\"2000\" returned=\"500\"/>\n"
            "<speed show=\"1500\" description=\"1000\" returned=\"250\"/>\n"
            "<level width=\"2\" height=\"1\" final_image=\"level.png\" sound=\"hotovo.wav\">\n"
            "<item src=\"a.png\" description=\"Kočka\" snd_flip=\"mnau.wav\" snd_click=\"klik.wav\"/>\n"
            "<item src=\"b.png\" description=\"Pes\" snd_flip=\"haf.wav\" snd_click=\"\"/>\n"
            "</level>\n"
            "<geometry width=\"600\" height=\"400\"/>\n"
            "</game>\n";
        const QString path = dir->writeFile(source, file);
        auto *item = dynamic_cast<vq::Game11Item *>(placeGame(source));
        QVERIFY(item);
        // Used twice, before and after the edit, with only the header text changing. The checks
        // inside a lambda return from the lambda alone, so the test has to ask afterwards whether
        // one of them failed.
        auto check = [item](const QString &header) {
            vq::Game11ItemW *w = item->runtimeWidget();
            QVERIFY(item->headerWidget());
            QCOMPARE(item->headerWidget()->headerLabel()->text(), header);
            QCOMPARE(item->headerWidget()->todoLabel()->text(), QStringLiteral("Poznej zvířata"));
            QCOMPARE(w->gameFont().family(), QStringLiteral("Serif"));
            QCOMPARE(item->backgroundColor(), QColor(0x10, 0x20, 0x30));
            // QColor takes alpha as its last argument, the file gives it first.
            QCOMPARE(w->fadeColor(), QColor(0x40, 0x50, 0x60, 0x80));
            QVERIFY(!w->isNoFlip());
            QVERIFY(!w->isShuffled());
            QCOMPARE(w->cardBack().size(), QSize(40, 20));
            QCOMPARE(w->gameFinalImage(), QStringLiteral("konec.png"));
            QCOMPARE(w->backButton().rect.size(), QSize(50, 30));
            // The order in a record is show, description, returned, the same as in the element,
            // and the speeds keep the order of the file.
            QCOMPARE(w->speedList(), (QList<vq::Game11Speed>{{3000, 2000, 500}, {1500, 1000, 250}}));
            QCOMPARE(w->speedMenu().count(), 3);
            QCOMPARE(w->levelList().size(), 1);
            const vq::Game11Level level = w->levelList().first();
            QCOMPARE(level.columns, 2);
            QCOMPARE(level.rows, 1);
            QCOMPARE(level.finalImage, QStringLiteral("level.png"));
            QCOMPARE(level.sound, QStringLiteral("hotovo.wav"));
            QCOMPARE(level.cards.size(), 2);
            QCOMPARE(level.cards.at(0).description, QStringLiteral("Kočka"));
            QCOMPARE(level.cards.at(0).flipSound, QStringLiteral("mnau.wav"));
            QCOMPARE(level.cards.at(0).clickSound, QStringLiteral("klik.wav"));
            QCOMPARE(level.cards.at(0).image.size(), QSize(40, 20));
            QCOMPARE(level.cards.at(1).description, QStringLiteral("Pes"));
            QCOMPARE(level.cards.at(1).flipSound, QStringLiteral("haf.wav"));
            QVERIFY(level.cards.at(1).clickSound.isEmpty());
            // After reading, the game stands at its menu, also after the edit: a new file starts
            // it from the beginning.
            QVERIFY(w->isMenuShown());
        };
        check(QStringLiteral("Karty"));
        // A failed check in the lambda has ended only the lambda. Without this the test would go
        // on to edit a game already known to be wrong.
        if (QTest::currentTestFailed())
            return;

        QAction *edit = nullptr;
        for (QAction *action : item->ensureContextMenu()->actions())
            if (action->text() == QStringLiteral("Upravit hru..."))
                edit = action;
        QVERIFY(edit);
        {
            vqtest::ModalAnswerer answers;
            answers.pushDialog([](QWidget *widget) {
                auto *dialog = qobject_cast<vq::Game11Dialog *>(widget);
                if (!dialog)
                    return int(QDialog::Rejected);
                // Only the header text is changed, so any other difference in the file or in the
                // game comes from the writing.
                dialog->headerDialog()->header->setPlainText(QStringLiteral("Zvířata"));
                dialog->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly)->click();
                return dialog->result();
            });
            edit->trigger();
            QCOMPARE(answers.shown().size(), 1);
        }
        const QString written = QString::fromUtf8(vqtest::readFileAt(path));
        QVERIFY(written.contains(QStringLiteral(">Zvířata</header>")));
        // The line is looked for in the exact form of the input, with no space before the slash,
        // which shows that it was kept and not written anew.
        QVERIFY(written.contains(QStringLiteral("<speed show=\"1500\" description=\"1000\" returned=\"250\"/>")));
        check(QStringLiteral("Zvířata"));
    }

    // --- the files of games 8 and 10 on the page

    void game8And10FilesReadBack_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("file");
        // The expected summary. For game 8 each level is header:deck= with one sign per page, +
        // for a correct one; for game 10 it is layout:category= with a sign after each word.
        // Levels are joined by |. "Dvě:" is a level without a deck.
        QTest::addColumn<QString>("levels");
        QTest::newRow("game 8") << 8
                                << QStringLiteral(
                                       "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                       "<game header=\"Najdi\" version=\"1\" background=\"#ffffff\" "
                                       "panel_color=\"#ffcc00\" panel_position=\"vertical\" calendar_top=\"\" "
                                       "calendar_bottom=\"\" rows=\"2\">\n"
                                       "<level header=\"Zvířata\">\n"
                                       "<deck name=\"Pes#Kočka\"><item src=\"a.png\" name=\"\" correct=\"false\"/>"
                                       "<item src=\"b.png\" name=\"Bé\" correct=\"true\"/></deck>\n"
                                       "</level>\n<level header=\"Dvě\"/>\n"
                                       "<geometry width=\"640\" height=\"480\"/>\n</game>\n")
                                << QStringLiteral("Zvířata:Pes\nKočka=-+|Dvě:");
        QTest::newRow("game 10") << 10
                                 << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                                   "<game version=\"1\" mode=\"1\" final_image=\"\" font=\"Arial\" "
                                                   "font_size=\"60\">\n"
                                                   "<level layout=\"column\" category=\"z.png\">\n"
                                                   "<item src=\"pes\" correct=\"true\"/><item src=\"les\" "
                                                   "correct=\"false\"/>\n</level>\n"
                                                   "<geometry width=\"640\" height=\"480\"/>\n</game>\n")
                                 << QStringLiteral("column:z.png=pes+les-");
    }

    void game8And10FilesReadBack()
    {
        QFETCH(int, game);
        QFETCH(QString, file);
        QFETCH(QString, levels);
        const QString source = QStringLiteral("swf/user_swf/exc0001/game%1_config.xml").arg(game);
        const QString path = dir->writeFile(source, file.toUtf8());
        // It is there before the item is built, so a message during the reading would be answered
        // and would not block the test.
        vqtest::ModalAnswerer quiet;
        QGraphicsItem *placed = placeGame(source);
        QVERIFY(placed);
        // Reads the widget anew at each call, so the same function serves for the game as first
        // read and as read again after the configurator.
        auto summary = [game, placed]() {
            QStringList parts;
            if (game == 8) {
                auto *item = dynamic_cast<vq::Game8Item *>(placed);
                for (const vq::Game8Level &level : item->runtimeWidget()->levelList()) {
                    QString text = level.header + QLatin1Char(':');
                    for (const vq::Game8Deck &deck : level.decks) {
                        // The # in a deck's name stands for a line break: Pes#Kočka in the file is
                        // two lines in the game.
                        text += deck.name + QLatin1Char('=');
                        for (const vq::Game8Page &page : deck.pages)
                            text += page.correct ? QLatin1Char('+') : QLatin1Char('-');
                    }
                    parts.append(text);
                }
            } else {
                auto *item = dynamic_cast<vq::Game10Item *>(placed);
                for (const vq::Game10Level &level : item->runtimeWidget()->levelList()) {
                    QString text = level.layout + QLatin1Char(':') + level.category + QLatin1Char('=');
                    // Words and their correct marks are two lists of the same length, matched by
                    // position.
                    for (int i = 0; i < level.words.size(); ++i)
                        text += level.words.at(i) + (level.correct.at(i) ? QLatin1Char('+') : QLatin1Char('-'));
                    parts.append(text);
                }
            }
            return parts.join(QLatin1Char('|'));
        };
        QCOMPARE(summary(), levels);
        if (game == 8) {
            auto *item = dynamic_cast<vq::Game8Item *>(placed);
            QCOMPARE(item->panelColor(), QColor(QStringLiteral("#ffcc00")));
            QCOMPARE(item->runtimeWidget()->panelPosition(), QStringLiteral("vertical"));
            QCOMPARE(item->runtimeWidget()->rowCount(), 2);
            QCOMPARE(item->runtimeWidget()->gameHeader(), QStringLiteral("Najdi"));
        }
        // The configurator accepted: the file keeps its levels and the game
        // reads them again.
        auto *gameItem = dynamic_cast<vq::GameItem *>(placed);
        // The menu belongs to the common base, so one path serves both games.
        QMenu *menu = gameItem->ensureContextMenu();
        QAction *edit = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Upravit hru..."))
                edit = action;
        QVERIFY(edit);
        {
            vqtest::ModalAnswerer answers;
            // The games' own configurators write their files whole.
            answers.pushDialog(configuratorOk());
            edit->trigger();
        }
        // In the file the name has its # again, not a line break. The dialog has to turn it back
        // when it writes, or the next reading would give another name.
        QVERIFY(vqtest::readFileAt(path).contains(game == 8 ? "<deck name=\"Pes#Kočka\">"
                                                   : "<item src=\"les\" correct=\"false\"/>\n</level>"));
        // Equal to the first summary: the levels came through the dialog and the new file
        // unchanged.
        QCOMPARE(summary(), levels);
    }

    // --- game 7's file

    void game7Attributes_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<int>("imageHeight");
        // The version decides what counts. Version 1, or none, shuffles even with shuffle="false";
        // version 3 obeys shuffle but not direction; version 4 obeys both.
        QTest::newRow("version 1 shuffles") << "version=\"1\" shuffle=\"false\" direction=\"right\"" << true << false << 80 << 25;
        QTest::newRow("no version shuffles") << "shuffle=\"false\"" << true << false << 80 << 25;
        QTest::newRow("version 3 ignores direction") << "version=\"3\" shuffle=\"false\" direction=\"right\"" << false << false << 80 << 25;
        QTest::newRow("version 4 right") << "version=\"4\" shuffle=\"true\" direction=\"right\"" << true << true << 80 << 25;
        // A decimal comma is accepted: 0,8 gives 80, while text that is no number at all gives the
        // lowest value, 1, as the row with abc shows.
        QTest::newRow("font_scale 0,8") << "version=\"4\" font_scale=\"0,8\"" << false << false << 80 << 25;
        QTest::newRow("font_scale 0.35") << "version=\"4\" font_scale=\"0.35\"" << false << false << 35 << 25;
        // The scale is kept as a percentage from 1 to 100, so 2 would be 200 and is cut to 100,
        // and 0.35 becomes 35.
        QTest::newRow("font_scale 2") << "version=\"4\" font_scale=\"2\"" << false << false << 100 << 25;
        QTest::newRow("font_scale no number") << "version=\"4\" font_scale=\"abc\"" << false << false << 1 << 25;
        // Without the percent sign the value does not count and the default 25 stays. With it, 40%
        // gives 40, 250% is cut to 100 and x% falls to 1.
        QTest::newRow("image_height 40") << "version=\"4\" image_height=\"40\"" << false << false << 80 << 25;
        QTest::newRow("image_height 40%") << "version=\"4\" image_height=\"40%\"" << false << false << 80 << 40;
        QTest::newRow("image_height 250%") << "version=\"4\" image_height=\"250%\"" << false << false << 80 << 100;
        QTest::newRow("image_height x%") << "version=\"4\" image_height=\"x%\"" << false << false << 80 << 1;
    }

    void game7Attributes()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, shuffle);
        QFETCH(bool, right);
        QFETCH(int, textHeight);
        QFETCH(int, imageHeight);
        vq::Game7Config config;
        QVERIFY(config.readText(QStringLiteral("<game %1></game>").arg(attributes).toUtf8()));
        QCOMPARE(config.shuffleCards, shuffle);
        QCOMPARE(config.directionRight, right);
        QCOMPARE(config.textHeight, textHeight);
        QCOMPARE(config.imageHeight, imageHeight);
        // A fresh record has one empty level. Reading a game without levels has to remove it, or
        // an empty round would appear that the file does not contain.
        QVERIFY(config.levels.isEmpty());
    }

    void game7CardsReadBack_data()
    {
        // Each row gives the two fields as typed, the item elements they become, and the fields as
        // read back. The text may change on the way, because separators and spaces are put into
        // one form; the cards may not.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("additional");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("answerBack");
        QTest::addColumn<QString>("additionalBack");
        // Comma and semicolon both separate cards, and reading back joins them with a comma and a
        // space, so "ko, čič; ka" returns as "ko, čič, ka".
        QTest::newRow("ko, čič; ka") << "ko, čič; ka" << ""
                                     << "<item src=\"ko\" correct=\"true\" static=\"false\" />\n"
                                        "<item src=\"čič\" correct=\"true\" static=\"false\" />\n"
                                        "<item src=\"ka\" correct=\"true\" static=\"false\" />\n"
                                     << "ko, čič, ka" << "";
        // A leading # makes a card static, and <img name> makes it a picture; the two can be
        // combined. The image attribute is written for pictures only.
        QTest::newRow("static picture") << "#<img images/a.png>" << ""
                                        << "<item src=\"images/a.png\" correct=\"true\" static=\"true\" image=\"true\" />\n"
                                        << "#<img images/a.png>" << "";
        // A picture ends the card before it and starts a new one after it even without a
        // separator, so three cards come out and the commas appear in the text read back.
        QTest::newRow("picture against text") << "ab<img x.png>cd" << ""
                                              << "<item src=\"ab\" correct=\"true\" static=\"false\" />\n"
                                                 "<item src=\"x.png\" correct=\"true\" static=\"false\" image=\"true\" />\n"
                                                 "<item src=\"cd\" correct=\"true\" static=\"false\" />\n"
                                              << "ab, <img x.png>, cd" << "";
        // Without the closing bracket it is no picture mark but plain text, which is escaped and
        // comes back as typed.
        QTest::newRow("picture without >") << "ab, <img x.png" << ""
                                           << "<item src=\"ab\" correct=\"true\" static=\"false\" />\n"
                                              "<item src=\"&lt;img x.png\" correct=\"true\" static=\"false\" />\n"
                                           << "ab, <img x.png" << "";
        QTest::newRow("Tom & Jerry") << "Tom & Jerry" << "pes, \"kočka\""
                                     << "<item src=\"Tom &amp; Jerry\" correct=\"true\" static=\"false\" />\n"
                                        "<item src=\"pes\" correct=\"false\" static=\"false\" />\n"
                                        "<item src=\"&quot;kočka&quot;\" correct=\"false\" static=\"false\" />\n"
                                     << "Tom & Jerry" << "pes, \"kočka\"";
        // A line break with the spaces around it shrinks to one space inside the card, so it does
        // not separate cards.
        QTest::newRow("line break in a card") << "" << "ab\n  cd;  ef"
                                              << "<item src=\"ab cd\" correct=\"false\" static=\"false\" />\n"
                                                 "<item src=\"ef\" correct=\"false\" static=\"false\" />\n"
                                              << "" << "ab cd, ef";
        // A # alone is a static card with empty text, and it survives as #. The underscore is an
        // ordinary card for the file.
        QTest::newRow("only #") << "#, _" << ""
                                << "<item src=\"\" correct=\"true\" static=\"true\" />\n"
                                   "<item src=\"_\" correct=\"true\" static=\"false\" />\n"
                                << "#, _" << "";
    }

    void game7CardsReadBack()
    {
        QFETCH(QString, answer);
        QFETCH(QString, additional);
        QFETCH(QString, items);
        QFETCH(QString, answerBack);
        QFETCH(QString, additionalBack);
        QTemporaryDir box;
        vq::Game7Config config;
        // With the name empty, toXml() would copy the program's own picture into the folder; a set
        // name keeps this test to the text alone.
        config.nextButton = QStringLiteral("dal.png");
        config.levels.first().answer = answer;
        config.levels.first().additional = additional;
        const QString xml = config.toXml(QDir(box.path()));
        // The writer breaks the line after the image attribute and indents the next by one space.
        // The string is compared whole up to the end of the game, so a surplus item or a changed
        // order fails too.
        const QString level = QStringLiteral("<level image=\"\"\n fill_bg=\"false\" sound=\"\">\n");
        QVERIFY2(xml.contains(level + items + QStringLiteral("</level>\n\n</game>")), qPrintable(xml));

        vq::Game7Config back;
        QVERIFY(back.readText(xml.toUtf8()));
        QCOMPARE(back.levels.size(), 1);
        QCOMPARE(back.levels.first().answer, answerBack);
        QCOMPARE(back.levels.first().additional, additionalBack);
    }

    void game7FileIsWrittenInItsLayout()
    {
        QTemporaryDir box;
        // Nearly every field is moved off its default, so that an attribute which the writer or
        // the reader forgets cannot pass by having the default value.
        vq::Game7Config config;
        config.shuffleLevels = true;
        // A percentage in the record but a fraction in the file: 5 is written as 0.05, with a
        // point and the leading zeros kept.
        config.textHeight = 5;
        config.finalImage = QStringLiteral("konec.png");
        config.directionRight = true;
        config.fontFamily = QStringLiteral("DejaVu Sans");
        config.verticalLayout = true;
        config.showHeader = true;
        config.headerXml = QString::fromUtf8(freshBlock);
        config.nextButton = QStringLiteral("dal.png");
        config.nextWidth = 40;
        config.nextHeight = 30;
        // The bulk picture is written for a level without a picture of its own. The first level
        // gets vse.png in the file, and the second keeps its pes.png.
        config.bulkImage = QStringLiteral("vse.png");
        config.levels.first().sound = QStringLiteral("kocka.wav");
        config.levels.first().fillBackground = true;
        config.levels.first().answer = QStringLiteral("ko");
        vq::Game7ConfigLevel second;
        second.image = QStringLiteral("pes.png");
        config.levels.append(second);
        const QString path = QDir(box.path()).filePath(QStringLiteral("game7_config.xml"));
        QString error;
        QVERIFY2(config.write(path, &error), qPrintable(error));
        // The whole file is compared, including blank lines and the break inside the level tag.
        // The header block goes in unchanged between the game tag and the graphics.
        QCOMPARE(QString::fromUtf8(vqtest::readFileAt(path)),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                "   xsi:noNamespaceSchemaLocation=\"https://schemas.folvex.cz/xsd/game7.xsd\"\n"
                                "   version=\"4\" shuffle=\"false\" shuffle_levels=\"true\" shuffle_keep_first=\"false\" "
                                "font_scale=\"0.05\" final_image=\"konec.png\" direction=\"right\" font=\"DejaVu Sans\" "
                                "layout=\"vertical\" image_height=\"25%\">\n\n")
                     + QString::fromUtf8(freshBlock)
                     + QStringLiteral("<graphics>\n  <continue src=\"dal.png\" width=\"40\" height=\"30\" />\n</graphics>\n\n"
                                      "<level image=\"vse.png\"\n fill_bg=\"true\" sound=\"kocka.wav\">\n"
                                      "<item src=\"ko\" correct=\"true\" static=\"false\" />\n</level>\n\n"
                                      "<level image=\"pes.png\"\n fill_bg=\"false\" sound=\"\">\n</level>\n\n"
                                      "</game>"));

        vq::Game7Config back;
        int headers = 0;
        // The reader hands the header block to the caller's function and continues after it. The
        // function has to leave the stream on the end tag of header-widget, which
        // skipToEndElement() does; the counter shows that it is called once.
        QVERIFY(back.read(path, [&headers](QXmlStreamReader &reader) {
            ++headers;
            vq::skipToEndElement(reader, QStringLiteral("header-widget"), "test");
        }));
        QCOMPARE(headers, 1);
        QVERIFY(back.showHeader);
        QVERIFY(!back.shuffleCards);
        QVERIFY(back.shuffleLevels);
        QCOMPARE(back.textHeight, 5);
        QCOMPARE(back.finalImage, QStringLiteral("konec.png"));
        QVERIFY(back.directionRight);
        QCOMPARE(back.fontFamily, QStringLiteral("DejaVu Sans"));
        QVERIFY(back.verticalLayout);
        QCOMPARE(back.nextButton, QStringLiteral("dal.png"));
        QCOMPARE(back.nextWidth, 40);
        QCOMPARE(back.nextHeight, 30);
        // The bulk picture comes back as the level's own.
        QVERIFY(back.bulkImage.isEmpty());
        QCOMPARE(back.levels.size(), 2);
        QCOMPARE(back.levels.at(0).image, QStringLiteral("vse.png"));
        QCOMPARE(back.levels.at(0).sound, QStringLiteral("kocka.wav"));
        QVERIFY(back.levels.at(0).fillBackground);
        QCOMPARE(back.levels.at(1).image, QStringLiteral("pes.png"));
    }

    void game7ReaderPassesOverTheRest()
    {
        vqtest::ModalAnswerer answers;
        vq::Game7Config config;
        // Each stray element stands where it could do harm: an item directly under game, a level
        // inside an unknown element, an unknown child in graphics and in a level. One level with
        // one card must be left, without any message.
        QVERIFY(config.readText("<game version=\"4\"><item src=\"mimo\" correct=\"true\"/><extra><level/></extra>"
                                "<graphics><continue src=\"a.png\" width=\"x\" height=\"12000\"/><other/></graphics>"
                                "<level image=\"a.png\"><item src=\"b.png\" correct=\"false\" image=\"false\"/>"
                                "<note>ko</note></level></game>"));
        QVERIFY(answers.shown().isEmpty());
        QCOMPARE(config.levels.size(), 1);
        QCOMPARE(config.levels.first().answer, QString());
        // The card is not correct, so it belongs to the additional field. It comes back as a
        // picture, although its image attribute says false.
        QCOMPARE(config.levels.first().additional, QStringLiteral("<img b.png>"));
        // A size that is no number becomes 0, and one above the limit is cut: 12000 gives 9999.
        QCOMPARE(config.nextWidth, 0);
        QCOMPARE(config.nextHeight, 9999);

        // Without levels: none written, none read.
        QTemporaryDir box;
        // An empty list has to stay empty through writing and reading; the one level of a fresh
        // record must not slip in on either side.
        config.levels.clear();
        config.nextButton = QStringLiteral("a.png");
        const QString xml = config.toXml(QDir(box.path()));
        QVERIFY(!xml.contains(QStringLiteral("<level")));
        vq::Game7Config back;
        QVERIFY(back.readText(xml.toUtf8()));
        QVERIFY(back.levels.isEmpty());

        // A broken file keeps what was read before the fault.
        QVERIFY(back.readText("<game version=\"4\"><level image=\"a.png\"><item src=\"ko\" correct=\"true\"/></level>"
                              "<level <item"));
        QCOMPARE(back.levels.size(), 1);
        QCOMPARE(back.levels.first().answer, QStringLiteral("ko"));
        QVERIFY(!back.read(QDir(box.path()).filePath(QStringLiteral("none.xml"))));
    }

    void game7NextButtonComesIntoTheTitle()
    {
        const QString folder = dir->path() + QStringLiteral("/swf/user_swf/exc0007");
        QVERIFY(QDir().mkpath(folder));
        vq::Game7Config config;
        // Writing with no next picture set has a side effect: the program's own picture is put
        // into the title and the file names the copy.
        const QString xml = config.toXml(QDir(folder));
        // The name of the copy is the writer's choice, so it is taken out of the text instead of
        // being expected. The size 0 by 0 is the record's default.
        QRegularExpression continueSrc(QStringLiteral("<continue src=\"([^\"]+)\" width=\"0\" height=\"0\" />"));
        const QRegularExpressionMatch match = continueSrc.match(xml);
        QVERIFY2(match.hasMatch(), qPrintable(xml));
        // The name is resolved by the same rule the game uses, so an empty path would mean that
        // the game could not find its button either.
        const QString copied = vq::GameItem::gameFilePath(false, QStringLiteral("swf/user_swf/exc0007/game7_config.xml"),
                                                          match.captured(1));
        QVERIFY2(!copied.isEmpty(), qPrintable(match.captured(1)));
        QFile builtIn(QStringLiteral(":/exc/resources/images/next.png"));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        // Compared byte for byte with the resource: a plain copy, not a picture saved anew.
        QCOMPARE(vqtest::readFileAt(copied), builtIn.readAll());
        // The record itself is not changed by the writing; the name lives only in the text.
        QVERIFY(config.nextButton.isEmpty());
    }

    void game7FileKeepsItsLevels()
    {
        const QString source = QStringLiteral("swf/user_swf/exc0001/game7_config.xml");
        const QString path = dir->path() + QLatin1Char('/') + source;
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        vq::Game7Config config;
        config.shuffleCards = true;
        // Any name will do as long as it is set, so that the same one can be expected after the
        // dialog has written the file.
        config.nextButton = QStringLiteral("dal.png");
        config.showHeader = true;
        config.headerXml = QString::fromUtf8(freshBlock);
        config.levels.first().answer = QStringLiteral("ko, čič, ka");
        config.levels.first().additional = QStringLiteral("pes");
        config.levels.first().sound = QStringLiteral("ko.wav");
        vq::Game7ConfigLevel second;
        // One level mixes the special forms: a picture, an underscore, and a static card with an
        // ampersand. The text already has the separators of the reader, so it must return exactly.
        second.answer = QStringLiteral("<img karta.png>, _, #Tom & Jerry");
        config.levels.append(second);
        QString error;
        QVERIFY(config.write(path, &error));

        {
            vq::Game7Dialog dialog(QDir(QFileInfo(path).absolutePath()), nullptr);
            dialog.loadConfig();
            QVERIFY(fillGame1Header(&dialog, QStringLiteral("Skládej"), QString()));
            // The function is called on the dialog directly, without a modal loop. Its return
            // value tells whether the dialog's own checks let OK through.
            QCOMPARE(configuratorOk()(&dialog), int(QDialog::Accepted));
        }
        // Read without a function for the header block; showHeader still reports that the file has
        // one.
        vq::Game7Config back;
        QVERIFY(back.read(path));
        QVERIFY(back.showHeader);
        QVERIFY(back.shuffleCards);
        QCOMPARE(back.nextButton, QStringLiteral("dal.png"));
        QCOMPARE(back.levels.size(), 2);
        QCOMPARE(back.levels.at(0).answer, QStringLiteral("ko, čič, ka"));
        QCOMPARE(back.levels.at(0).additional, QStringLiteral("pes"));
        QCOMPARE(back.levels.at(0).sound, QStringLiteral("ko.wav"));
        QCOMPARE(back.levels.at(1).answer, QStringLiteral("<img karta.png>, _, #Tom & Jerry"));
        QVERIFY(vqtest::readFileAt(path).contains(">Skládej</header>"));
        // After the dialog's save the file still begins in the writer's layout, with the blank
        // line before the game tag.
        QVERIFY(vqtest::readFileAt(path).startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game xmlns:xsi="));

        // A new game starts from the record's defaults.
        QTemporaryDir box;
        {
            // The folder is empty and loadConfig() is not called, so the dialog starts from the
            // record's defaults.
            vq::Game7Dialog dialog(QDir(box.path()), nullptr);
            QVERIFY(fillGame1Header(&dialog, QStringLiteral("Nová"), QString()));
            // OK takes a level with answer cards only.
            fillConfiguratorContent(&dialog);
            QCOMPARE(configuratorOk()(&dialog), int(QDialog::Accepted));
        }
        vq::Game7Config fresh;
        QVERIFY(fresh.read(QDir(box.path()).filePath(QStringLiteral("game7_config.xml"))));
        QVERIFY(!fresh.shuffleCards);
        QCOMPARE(fresh.levels.size(), 1);
    }

    // --- game 1

    void game1FreshFile()
    {
        QTemporaryDir box;
        const QDir folder(box.path());
        {
            // What the writer makes of a new game; OK itself wants a level.
            vq::Game1Dialog dialog(folder, nullptr);
            // Called directly, past the checks of the OK button, to get the bare defaults on the
            // disk.
            QVERIFY(dialog.saveConfig());
        }
        const QByteArray written = vqtest::readFileAt(folder.filePath(QStringLiteral("game1_config.xml")));
        // The whole file as text. The list of choices is empty but present, there is no
        // header-widget block, and nothing follows the closing tag, not even a line break.
        QCOMPARE(QString::fromUtf8(written),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game1.xsd\"\n"
                                "   version=\"2\" wrap=\"false\" background=\"\" background_color=\"#ffffffff\" "
                                "in_order=\"false\" font=\"Sans\" font_color=\"#ffffff\">\n\n"
                                "<difficulty menu=\"true\" menu_header=\"\" custom=\"0\" speed1=\"500\" "
                                "speed2=\"350\" speed3=\"250\" />\n\n"
                                "<header src=\"\" font=\"Arial\" size=\"64\" color=\"#000000\" "
                                "background_color=\"#ffffff\" show=\"true\" />\n\n"
                                "<worm grow=\"false\" size=\"1\" left=\"0\" top=\"0\" show_legs=\"false\" />\n\n"
                                "<grid show=\"false\" width=\"8\" height=\"6\" />\n\n"
                                "<final_item win=\"\" loss=\"\" winText=\"\" lossText=\"\" />\n"
                                "<sounds correct=\"\" wrong=\"\" collision=\"\" delay=\"3\" type=\"off\" />\n\n"
                                "<choice_list>\n</choice_list>\n</game>"));
    }

    void game1Writes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("expected");
        // A text item without parts is cut into letters, PES into P, E and S, each with an empty
        // sound.
        QTest::newRow("word without parts is cut")
            << "text" << "PES" << QStringList()
            << "<item type=\"text\" header=\"a &amp; b\" header_type=\"text\" sound=\"\" bad_count=\"3\">\n"
               "<part value=\"P\" sound=\"\" />\n<part value=\"E\" sound=\"\" />\n<part value=\"S\" sound=\"\" />\n"
               "</item>\n";
        // Pictures are written with src instead of value, and the quote in a file name is escaped.
        QTest::newRow("pictures") << "image" << "" << QStringList{"a.png", "b\".png"}
                                  << "<item type=\"image\" header=\"a &amp; b\" header_type=\"text\" sound=\"\" "
                                     "bad_count=\"3\">\n<part src=\"a.png\" sound=\"\" />\n"
                                     "<part src=\"b&quot;.png\" sound=\"\" />\n</item>\n";
        // The type is kept as it was read, but its parts are not written, because the writer knows
        // the parts of text and image items only.
        QTest::newRow("unknown type has no parts")
            << "video" << "x" << QStringList{"a"}
            << "<item type=\"video\" header=\"a &amp; b\" header_type=\"text\" sound=\"\" bad_count=\"3\">\n</item>\n";
    }

    void game1Writes()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QFETCH(QString, expected);
        QTemporaryDir box;
        const QDir folder(box.path());
        QString item = QStringLiteral("<item type=\"") + type + QStringLiteral("\" header=\"a &amp; b\" bad_count=\"3\"");
        item += text.isEmpty() ? QStringLiteral(">") : QStringLiteral(" src=\"") + text + QStringLiteral("\">");
        // Each part gets the same name as value and as src, since the writer takes the one that
        // fits the item's type. The names are escaped here so that the test's own file is valid
        // XML.
        for (const QString &part : parts)
            item += QStringLiteral("<part value=\"%1\" src=\"%1\" sound=\"\"/>").arg(part.toHtmlEscaped());
        item += QStringLiteral("</item>");
        QFile file(folder.filePath(QStringLiteral("game1_config.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((QStringLiteral("<game version=\"2\"><choice_list>") + item + QStringLiteral("</choice_list></game>")).toUtf8());
        file.close();
        vq::Game1Dialog dialog(folder, nullptr);
        dialog.loadConfig();
        const QString xml = dialog.toXml();
        // Only the end of the file is compared, from the list of choices on; the defaults before
        // it belong to the test of the fresh file. The header type and the sound are absent from
        // the input and are added by the writer.
        QVERIFY2(xml.endsWith(QStringLiteral("<choice_list>\n") + expected + QStringLiteral("</choice_list>\n</game>")),
                 qPrintable(xml));
    }

    void game1ConfiguratorOnThePage()
    {
        const QString source = QStringLiteral("swf/user_swf/exc0001/game1_config.xml");
        // Written empty only to have the folder made and its path returned; the dialog replaces
        // the content.
        const QString path = dir->writeFile(source, QByteArray());
        const QDir folder = QFileInfo(path).absoluteDir();
        {
            vq::Game1Dialog dialog(folder, nullptr);
            // Ampersand and quotes in an attribute, to be carried through two rounds of reading
            // and writing.
            dialog.findChild<QLineEdit *>(QStringLiteral("menuHeader"))->setText(QStringLiteral("Rychle & \"hned\""));
            dialog.findChild<QSpinBox *>(QStringLiteral("sbSpeed2"))->setValue(123);
            dialog.addTextChoices(QStringLiteral("ko-č-ka;les"));
            dialog.findChild<QCheckBox *>(QStringLiteral("cbShowHeader"))->setChecked(true);
            dialog.headerDialog()->header->setPlainText(QStringLiteral("Housenka"));
            QVERIFY(dialog.saveConfig());
        }
        const QByteArray saved = vqtest::readFileAt(path);
        QVERIFY(saved.contains("<header-widget margin-bottom=\"0\">"));

        auto *item = dynamic_cast<vq::GameItem *>(placeGame(source));
        QVERIFY(item);
        QCOMPARE(item->headerWidget()->headerLabel()->text(), QStringLiteral("Housenka"));
        QMenu *menu = item->ensureContextMenu();
        QAction *edit = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Upravit hru..."))
                edit = action;
        QVERIFY(edit);
        QString seen;
        // Makes the answer for both runs. The text the dialog would write is taken before it
        // closes, then it is either saved or rejected. Since seen is captured by reference, it has
        // to outlive the answer.
        const auto look = [&seen](bool accept) {
            return [&seen, accept](QWidget *widget) {
                auto *dialog = qobject_cast<vq::Game1Dialog *>(widget);
                if (!dialog)
                    return int(QDialog::Rejected);
                seen = dialog->toXml();
                if (accept)
                    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
                else
                    dialog->reject();
                return dialog->result();
            };
        };
        {
            vqtest::ModalAnswerer answers;
            answers.pushDialog(look(false));
            edit->trigger();
            int dialogs = 0;
            // Only windows of the kind dialog are counted, so a message box would not change the
            // number.
            for (const auto &shown : answers.shown())
                dialogs += shown.kind == QLatin1String("dialog") ? 1 : 0;
            QCOMPARE(dialogs, 1);
        }
        // Every value as saved; closed without OK, the file stays.
        QCOMPARE(seen, QString::fromUtf8(saved));
        QCOMPARE(vqtest::readFileAt(path), saved);
        {
            vqtest::ModalAnswerer answers;
            answers.pushDialog(look(true));
            edit->trigger();
            int dialogs = 0;
            for (const auto &shown : answers.shown())
                dialogs += shown.kind == QLatin1String("dialog") ? 1 : 0;
            QCOMPARE(dialogs, 1);
        }
        // Saving without a change gives the same bytes, so opening and confirming does not wear
        // the file down.
        QCOMPARE(vqtest::readFileAt(path), saved);
    }

    // A new game's file as the configurator writes it (speaker and response
    // 0 by 0) plays on the page, and opens again in the configurator.
    void game5ConfiguratorOnThePage()
    {
        const QString source = QStringLiteral("swf/user_swf/exc0001/game5_config.xml");
        const QString path = dir->writeFile(source, QByteArray());
        const QDir folder = QFileInfo(path).absoluteDir();
        {
            vq::Game5Dialog dialog(folder, nullptr);
            vqtest::ModalAnswerer answers;
            // The editor opens as a modal dialog from the click on btnAdd, so its answer waits
            // beforehand. Two rows are filled: the first is the correct card with a hint sound,
            // the second a wrong one.
            answers.pushDialog([](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game5DialogEdit *>(widget);
                if (!editor)
                    return int(QDialog::Rejected);
                editor->cardRows().at(0).card->setText(QStringLiteral("pes & kočka"));
                editor->cardRows().at(0).hintFile->setText(QStringLiteral("pes.wav"));
                editor->cardRows().at(0).rbCorrect->setChecked(true);
                editor->cardRows().at(1).card->setText(QStringLiteral("les"));
                editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                return editor->result();
            });
            dialog.findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
            QCOMPARE(dialog.choiceList().size(), 1);
            // The whole way through OK, with the dialog's own checks, which is why the result is
            // compared as well.
            dialog.findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly)->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        const QByteArray saved = vqtest::readFileAt(path);
        QVERIFY2(saved.contains("<speaker src=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\" />"),
                 saved.constData());

        auto *item = dynamic_cast<vq::Game5Item *>(placeGame(source));
        QVERIFY(item);
        vq::Game5ItemW *w = item->runtimeWidget();
        // A speaker of 0 by 0 in the file does not mean invisible: it must still have a place,
        // because the click on it starts the round.
        QVERIFY(!w->speakerSymbol().rect.isEmpty());
        QVERIFY(!w->correctPixmap.isNull());
        // The response was written as 0 by 0 too and takes the size of its picture.
        QCOMPARE(w->responseRect.size(), w->correctPixmap.size());
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->speakerSymbol().rect.center());
        QCOMPARE(w->cardList().size(), 2);
        QStringList dealt;
        for (const vq::Game5Card &card : w->cardList())
            dealt << card.item.src;
        // The cards may be dealt in any order, so they are sorted before they are compared.
        dealt.sort();
        QCOMPARE(dealt, (QStringList{QStringLiteral("les"), QStringLiteral("pes & kočka")}));

        QMenu *menu = item->ensureContextMenu();
        QAction *edit = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Upravit hru..."))
                edit = action;
        QVERIFY(edit);
        QString seen;
        {
            vqtest::ModalAnswerer answers;
            // Takes the text the dialog would write and then rejects it, so the comparison with
            // the file needs no second save.
            answers.pushDialog([&seen](QWidget *widget) {
                auto *dialog = qobject_cast<vq::Game5Dialog *>(widget);
                if (!dialog)
                    return int(QDialog::Rejected);
                seen = dialog->toXml();
                dialog->reject();
                return dialog->result();
            });
            edit->trigger();
        }
        // Every value as saved; closed without OK, the file stays.
        QCOMPARE(seen, QString::fromUtf8(saved));
        QCOMPARE(vqtest::readFileAt(path), saved);
    }

    void fileNamesStayInTheTitle_data()
    {
        // The names a file may carry and whether they lead to a picture. Climbing is allowed as
        // long as the result is inside the title: three steps up and into images is found, four
        // steps up is not.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("beside the file") << "ikona.png" << true;
        QTest::newRow("in the title's images") << "../../../images/ikona.png" << true;
        QTest::newRow("out of the title") << "../../../../etc/x.png" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "..\\..\\x.png" << false;
        QTest::newRow("empty") << "" << false;
    }

    void fileNamesStayInTheTitle()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        dir->writePicture(QStringLiteral("swf/user_swf/exc0001/ikona.png"), 16, 16);
        dir->writePicture(QStringLiteral("images/ikona.png"), 16, 16);
        // Names are resolved from the folder of the configuration file. A refused or missing one
        // gives an empty path, so a caller needs to test for emptiness only.
        const QString path = vq::GameItem::gameFilePath(false, QStringLiteral("swf/user_swf/exc0001/game1_config.xml"),
                                                        name);
        QCOMPARE(!path.isEmpty(), found);
        // The slash at the end belongs to the check: without it a neighbouring folder whose name
        // merely begins like the title's would pass, such as /tmp/a2 beside /tmp/a.
        if (found)
            QVERIFY(QFileInfo(path).absoluteFilePath().startsWith(QFileInfo(dir->path()).absoluteFilePath() + "/"));

        // The strip's sound icon from such a name.
        dir->writeFile(QStringLiteral("swf/user_swf/exc0001/game1_config.xml"),
                       QStringLiteral("<game><header-widget><header sound=\"a.wav\" sound-icon=\"%1\" "
                                      "sound-width=\"20\" sound-height=\"20\">Hra</header></header-widget></game>")
                           .arg(name.toHtmlEscaped())
                           .toUtf8());
        auto *item = dynamic_cast<vq::GameItem *>(placeGame(QStringLiteral("swf/user_swf/exc0001/game1_config.xml")));
        QVERIFY(item && item->headerWidget());
        // The rule is the same one seen from the outside: with a refused name the button keeps no
        // icon, and the header is there all the same.
        QCOMPARE(!item->headerWidget()->headerSoundButton()->icon().isNull(), found);
    }

    // --- game 2's file as the game reads it

    void game2FileReading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("header");
        // Snap marks 1 to 3 are rectangles of the page, 7 a highlight.
        const QByteArray two = "<items><item snap_mark=\"1\" value=\"pes\"/><item snap_mark=\"2\" value=\"kočka\"/></items>";
        QTest::newRow("pick mode") << QByteArray("<game type=\"pick\">" + two + "</game>") << true
                                   << QStringList{QStringLiteral("pes"), QStringLiteral("kočka")} << QString();
        // The type is compared with its case; everything except pick means find mode.
        QTest::newRow("Pick is find mode") << QByteArray("<game type=\"Pick\">" + two + "</game>") << false
                                           << QStringList{QStringLiteral("pes"), QStringLiteral("kočka")}
                                           << QString();
        QTest::newRow("no type is find mode") << QByteArray("<game>" + two + "</game>") << false
                                              << QStringList{QStringLiteral("pes"), QStringLiteral("kočka")}
                                              << QString();
        // A second items element replaces the first instead of adding to it.
        QTest::newRow("items twice keeps the second")
            << QByteArray("<game>" + two + "<items><item snap_mark=\"3\" value=\"myš\"/></items></game>")
            << false << QStringList{QStringLiteral("myš")} << QString();
        QTest::newRow("item under game skipped")
            << QByteArray("<game><item snap_mark=\"3\" value=\"myš\"/>" + two + "</game>") << false
            << QStringList{QStringLiteral("pes"), QStringLiteral("kočka")} << QString();
        // Line breaks and the spaces beside them become one space, and the ends are trimmed: three
        // lines of text give "Najdi zvířata".
        QTest::newRow("multi-line header joined")
            << QByteArray("<game><header left=\"5\" top=\"6\" width=\"300\" font=\"Arial\" font_size=\"20\">\n"
                          "Najdi\n zvířata\n</header>" + two + "</game>")
            << false << QStringList{QStringLiteral("pes"), QStringLiteral("kočka")}
            << QStringLiteral("Najdi zvířata");
        // Mark 4 has no rectangle on the page, and 0 and -1 are not valid marks. Such items drop
        // out without a message and the good one after them is still read.
        QTest::newRow("marks without an object or not above 0 left out")
            << QByteArray("<game><items><item snap_mark=\"4\" value=\"nikdo\"/><item snap_mark=\"0\" value=\"nula\"/>"
                          "<item snap_mark=\"-1\" value=\"minus\"/><item snap_mark=\"2\" value=\"kočka\"/></items></game>")
            << false << QStringList{QStringLiteral("kočka")} << QString();
        // Targets are entries of the file, not objects of the page, so one rectangle can be asked
        // for under two values.
        QTest::newRow("same mark twice gives two targets")
            << QByteArray("<game><items><item snap_mark=\"1\" value=\"pes\"/><item snap_mark=\"1\" value=\"hafan\"/></items></game>")
            << false << QStringList{QStringLiteral("pes"), QStringLiteral("hafan")} << QString();
    }

    void game2FileReading()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, pick);
        QFETCH(QStringList, values);
        QFETCH(QString, header);
        // The rectangles have to be on the page before the file is read, because the reading looks
        // up each mark there and leaves out those it does not find.
        QList<int> rects;
        for (int mark = 1; mark <= 3; ++mark)
            rects << placeMarkedRect(mark);
        const QString source = QStringLiteral("swf/user_swf/exc0001/game2_config.xml");
        dir->writeFile(source, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + content);
        auto *item = dynamic_cast<vq::Game2Item *>(placeGame(source));
        QVERIFY(item);
        vqtest::ModalAnswerer answers;
        // Called by hand after the answerer is in place, so that a message from this reading would
        // be recorded.
        item->loadConfig();
        QVERIFY(answers.shown().isEmpty());
        QCOMPARE(item->isPickMode(), pick);
        QCOMPARE(item->headerText(), header);
        QStringList read;
        for (const vq::Game2Target &target : item->pool())
            read << target.value;
        QCOMPARE(read, values);
        // Right after the reading nothing has been played, so the pool still holds as many targets
        // as the full list.
        QCOMPARE(item->fullList().size(), item->pool().size());
        for (const vq::Game2Target &target : item->pool()) {
            QVERIFY(rects.contains(target.itemId));
            const vq::FileItem row = vq::VarnelFile::getItem(target.itemId);
            // Script and layer are copied from the object's row, not from the file.
            QCOMPARE(target.script, row.script);
            QCOMPARE(target.layer, row.layer);
            QCOMPARE(target.highlightId, -1);
            QCOMPARE(target.detailId, -1);
            QCOMPARE(target.labelId, -1);
        }
        // Nothing of the file names sounds, a final object or the answer mark.
        QCOMPARE(item->correctSoundMark(), -1);
        QCOMPARE(item->wrongSoundMark(), -1);
        QCOMPARE(item->finalSnapMark(), -1);
        QCOMPARE(item->answerMarkRect(), QRect(0, 0, 50, 50));
    }

    void game2FileObjectsAndPlaces()
    {
        // The layers 61 and 62 differ from the default 60, so a layer taken from the wrong object
        // would show.
        const int target = placeMarkedRect(1, 61);
        const int highlight = placeMarkedRect(7, 62);
        const int detail = placeMarkedRect(8);
        const QString source = QStringLiteral("swf/user_swf/exc0001/game2_config.xml");
        // The first item has all its links, the second has an empty highlight, a detail mark that
        // leads nowhere and the flag with a capital letter. Both use mark 1, so the differences
        // come from the attributes alone.
        dir->writeFile(source,
                       "<game type=\"pick\"><items>"
                       "<item snap_mark=\"1\" value=\"a\" highlight=\"7\" detail=\"8\" label=\"\" move_layer=\"true\"/>"
                       "<item snap_mark=\"1\" value=\"b\" highlight=\"\" detail=\"5\" move_layer=\"True\"/>"
                       "</items><icon left=\"1\" top=\"2\" width=\"30\" height=\"30\"/>"
                       "<menu left=\"10\" top=\"11\" width=\"120\" font=\"Sans\" font_size=\"18\" color=\"#102030\" "
                       "background_color=\"yellow\"/>"
                       "<final_item snap_mark=\"8\" delay=\"5\"/><sounds correct=\"9\" wrong=\"x\"/></game>");
        auto *item = dynamic_cast<vq::Game2Item *>(placeGame(source));
        QVERIFY(item);
        item->loadConfig();
        QCOMPARE(item->pool().size(), 2);
        const vq::Game2Target first = item->pool().at(0);
        QCOMPARE(first.itemId, target);
        // The file gives snap marks, the target holds row ids: mark 7 has become the id of the
        // highlight rectangle.
        QCOMPARE(first.highlightId, highlight);
        QCOMPARE(first.highlightLayer, 62);
        QCOMPARE(first.detailId, detail);
        // An empty attribute counts as no link, the same as a missing one.
        QCOMPARE(first.labelId, -1);
        QCOMPARE(first.layer, 61);
        QVERIFY(first.moveLayer);
        const vq::Game2Target second = item->pool().at(1);
        QCOMPARE(second.highlightId, -1);
        // Snap mark 5 is no object of the page.
        QCOMPARE(second.detailId, -1);
        // Only the lower-case true switches the flag on.
        QVERIFY(!second.moveLayer);
        QCOMPARE(item->answerMarkRect(), QRect(1, 2, 30, 30));
        // The menu element gave no height, so it is 0.
        QCOMPARE(item->menuRect(), QRect(10, 11, 120, 0));
        QCOMPARE(item->menuFontFamily(), QStringLiteral("Sans"));
        QCOMPARE(item->menuFontSize(), 18);
        QCOMPARE(item->menuTextColor(), QColor(0x10, 0x20, 0x30));
        QCOMPARE(item->menuBackgroundColor(), QColor(Qt::yellow));
        // The final object stays a mark here, while the links of a target are already ids.
        QCOMPARE(item->finalSnapMark(), 8);
        QCOMPARE(item->scoreDelay(), 5);
        QCOMPARE(item->correctSoundMark(), 9);
        // Text that is no number gives 0, which is different from the -1 of a missing element.
        QCOMPARE(item->wrongSoundMark(), 0);
    }

    void game2FileThatDoesNotOpen()
    {
        const QString path = dir->writeFile(QStringLiteral("swf/user_swf/exc0009/game2_config.xml"), "<game/>");
        auto *item = dynamic_cast<vq::Game2Item *>(placeGame(QStringLiteral("swf/user_swf/exc0009/game2_config.xml")));
        QVERIFY(item);
        // The file is removed after the item has been placed, so it is the later loadConfig() that
        // finds it gone.
        QVERIFY(QFile::remove(path));
        // Made after the placing, so the one message counted below belongs to this call.
        vqtest::ModalAnswerer answers;
        item->loadConfig();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.shown().first().title, QStringLiteral("Chyba"));
        // The message has a soft hyphen inside its last word. It is invisible in most places, but
        // the comparison needs it.
        QCOMPARE(answers.shown().first().text, QStringLiteral("Konfiguraci se nepodařilo načí\u00ADst."));
        // After a failed opening there are no targets left to play with.
        QVERIFY(item->pool().isEmpty());
    }
};

QTEST_MAIN(TestGameFiles)
#include "tst_gamefiles.moc"
