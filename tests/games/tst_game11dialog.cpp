// The configurator of game 11 (recognition cards) as an author meets it:
// the file of a new game, how stored files read back and write again, the
// level grids and the card editor, the speed steps in seconds, a missing
// file and a folder that cannot be written.

#include "CraftedPictures.h"
#include "Game11NewFile.h"
#include "LockedFolder.h"
#include "ConfiguratorAnswer.h"
#include "ConfiguratorRefusal.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11DialogCard.h"
#include "games/game11/Game11DialogCardDialog.h"
#include "games/game11/Game11DialogCardLayout.h"
#include "games/game11/Game11DialogSpeedDialog.h"
#include "ui_Game11Dialog.h"
#include "ui_Game11DialogCardDialog.h"
#include "ui_Game11DialogSpeedDialog.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives the real dialogs through their own widgets and compares what they hold and what they
// write as game11_config.xml. Each test starts in a new temporary folder, builds the dialog, card
// grid or editor it needs, and often writes a stored file first. Modal windows are answered
// through a ModalAnswerer: callbacks and values are queued before the click that opens a window,
// and what was shown is checked afterwards. The helpers turn cards, speed steps and whole dialogs
// into short strings, so that a data row can state an expected result as one text. The declaration
// here lets QList<int> serve as a test data column.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Replaces the whole file, since WriteOnly truncates. A failed QVERIFY records the failure but
// returns only from this helper, so the calling test still goes on to its next line.
void writeG11Bytes(const QString &path, const QByteArray &bytes)
{
    // The file is closed and flushed when this object goes out of scope, so a dialog that loads it
    // right after the call finds all the bytes.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString g11GameFile(const QString &attributes, const QString &content)
{
    // Both arguments go in as they are, without escaping, so callers escape quotes and ampersands
    // themselves and can also pass broken XML on purpose, as the "malformed" row of reads_data()
    // does with a dangling "<speed".
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game version=\"1\" ") + attributes
           + QStringLiteral(">\n") + content + QStringLiteral("</game>\n");
}

QString g11Speeds(const QList<vq::Game11Speed> &speeds)
{
    // A step with show 2000, description 2000 and returned 500 becomes "2000/2000/500". Steps are
    // joined by commas, and no steps at all give an empty string.
    QStringList parts;
    for (const vq::Game11Speed &speed : speeds)
        parts << QStringLiteral("%1/%2/%3").arg(speed.show).arg(speed.description).arg(speed.returned);
    return parts.join(QLatin1Char(','));
}

QString g11Descriptions(const QList<vq::Game11CardData> &cards)
{
    // Blank descriptions stay countable through the commas: nine blank cards give eight commas. No
    // card and one blank card both give an empty string, so tests that use this also compare a
    // count of cards or items.
    QStringList parts;
    for (const vq::Game11CardData &card : cards)
        parts << card.description;
    return parts.join(QLatin1Char(','));
}

// Text-coloured pixels in the card's bottom line, the description's place.
int darkPixelsInDescriptionLine(vq::Game11DialogCard *card)
{
    // grab() paints the card into a pixmap, so the count is taken from what is really drawn and
    // not from the text the card stores.
    const QImage shot = card->grab().toImage();
    const int lineHeight = card->fontMetrics().height();
    int dark = 0;
    // The strip is one text line high and ends 5 pixels above the card's bottom edge. With a card
    // 60 high and a line of 15, y runs from 40 to 54.
    for (int y = card->height() - 5 - lineHeight; y < card->height() - 5; ++y) {
        // Five pixels are left out on each side as well, which keeps the card's edge out of the
        // count. Below 90 of 255 only dark tones count, but pure red has a qGray of 87 and counts
        // too, which is why pictureAboveTheDescription() looks for red separately.
        for (int x = 5; x < card->width() - 5; ++x)
            dark += qGray(shot.pixel(x, y)) < 90 ? 1 : 0;
    }
    return dark;
}

// The card shows its description (or nothing without one), whole or cut
// to the card's width.
void expectDescriptionShown(vq::Game11DialogCard *card, const QString &description)
{
    // The checks here return only from this helper when they fail. Callers that go on afterwards
    // must ask QTest::currentTestFailed() and leave by themselves.
    QVERIFY(card->isVisible());
    const int dark = darkPixelsInDescriptionLine(card);
    if (description.isEmpty()) {
        // Not one dark pixel is allowed, so a blank card must leave the strip free of text, marks
        // and dark picture parts alike.
        QCOMPARE(dark, 0);
        QCOMPARE(card->shownDescription(), QString());
        QCOMPARE(card->toolTip(), QString());
        return;
    }
    // More than ten dark pixels are asked for, so that a few stray ones do not pass for text. The
    // message gives the card's size, on which the painted text depends.
    QVERIFY2(dark > 10, qPrintable(QStringLiteral("%1 dark pixels on a %2x%3 card")
                                       .arg(dark).arg(card->width()).arg(card->height())));
    QCOMPARE(card->toolTip(), description);
    const QString shown = card->shownDescription();
    // The text has to fit between margins of 5 pixels on each side, the same margins the pixel
    // count leaves out.
    QVERIFY2(card->fontMetrics().horizontalAdvance(shown) <= card->width() - 10, qPrintable(shown));
    // A cut text ends with the ellipsis U+2026. chopped(1) takes that one character off, and the
    // rest must be the beginning of the full description, so a cut in the middle or at the front
    // fails.
    QVERIFY2(shown == description || (shown.endsWith(QChar(0x2026)) && description.startsWith(shown.chopped(1))),
             qPrintable(shown));
}

// What the dialog holds after reading: its levels with their sizes and
// card descriptions, the speed steps and the flags.
QString g11Summary(vq::Game11Dialog &dialog)
{
    // Builds one line such as "1x1[a] speeds=1/0/0 noflip=0 header=0". Levels come first in tab
    // order, and a dialog without levels starts directly with "speeds=". The rows of reads_data()
    // depend on this exact order and spacing.
    QStringList parts;
    for (const vq::Game11DialogLevel &level : dialog.levelWidgets())
        parts << QStringLiteral("%1x%2[%3]")
                     .arg(level.widthSpin->value())
                     .arg(level.heightSpin->value())
                     .arg(g11Descriptions(level.cardLayout->cards()));
    parts << QStringLiteral("speeds=") + g11Speeds(dialog.speedSteps());
    parts << QStringLiteral("noflip=") + (dialog.form()->cbNoFlip->isChecked() ? "1" : "0");
    parts << QStringLiteral("header=") + (dialog.form()->cbShowHeader->isChecked() ? "1" : "0");
    return parts.join(QLatin1Char(' '));
}

// The arguments are in milliseconds and stand in the same order in which g11Speeds() prints them.
vq::Game11Speed g11Speed(int show, int description, int returned)
{
    vq::Game11Speed speed;
    speed.show = show;
    speed.description = description;
    speed.returned = returned;
    return speed;
}

// Fields other than the description and the image keep the defaults of Game11CardData, so a card
// made here carries no flip sound.
vq::Game11CardData g11Card(const QString &description, const QString &image = QString())
{
    vq::Game11CardData card;
    card.description = description;
    card.image = image;
    return card;
}

// The numbers start at 1: prefix "c" and count 3 give c1, c2 and c3. None of the cards has an
// image, so a level filled with them is still refused by OK until pictures are set.
QList<vq::Game11CardData> g11Cards(const QString &prefix, int count)
{
    QList<vq::Game11CardData> cards;
    for (int i = 1; i <= count; ++i)
        cards << g11Card(prefix + QString::number(i));
    return cards;
}

} // namespace

// Counts how often the cards are placed (moved or resized) and how often the
// page holding them asks for a layout pass.
class CardPlacements : public QObject
{
public:
    // The page must be the widget that owns the card layout. The filter itself goes on qApp,
    // because the cards to be watched are created only while the counting runs.
    explicit CardPlacements(QWidget *page)
        : page(page)
    {
    }

    // A placement that both moves and resizes a card adds two here, so the limit in the test has
    // to leave room for more than one event per card.
    int geometryEvents = 0;
    // Qt merges layout requests still waiting for the same widget, so many changes made before the
    // event loop runs add one and not one each.
    int layoutRequests = 0;

protected:
    // Installed on the application, this sees the events of every widget, which is why both
    // branches check who receives the event.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && qobject_cast<vq::Game11DialogCard *>(watched))
            ++geometryEvents;
        if (event->type() == QEvent::LayoutRequest && watched == page)
            ++layoutRequests;
        // Returning false lets each event go on to its receiver. Returning true would swallow the
        // moves and layout passes that are being counted.
        return false;
    }

private:
    QWidget *page;
};

// QtTest runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the slot of the same name. The only state kept in the object is the temporary
// folder, which init() replaces, so no test relies on what another one wrote.
class TestGame11Dialog : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test and also before every data row, so a game11_config.xml
    // written by one row is not there for the next.
    void init()
    {
        // reset() destroys the former QTemporaryDir, which removes its folder from the disk. The
        // folder member must be set again afterwards, because it still names the old path.
        box.reset(new QTemporaryDir);
        QVERIFY(box->isValid());
        folder = QDir(box->path());
    }

    void newGameFile()
    {
        // Only the constructor runs, without loadConfig(), and that is what makes this a new game:
        // one level tab is there although the folder holds no file.
        vq::Game11Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor hry Poznávací karty"));
        QCOMPARE(dialog.form()->tabWidget->count(), 1);
        QCOMPARE(dialog.form()->tabWidget->tabText(0), QStringLiteral("1"));
        // OK refuses the empty cards (below); the new game's file stays as it was.
        QVERIFY(dialog.writeConfig());
        const QString expected = vqtest::game11NewGameFile();
        QCOMPARE(QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath())), expected);
    }

    // Every card of a level needs a picture: the pupil recognises pictures.
    void emptyCardsAreRefused_data()
    {
        QTest::addColumn<int>("pictures");     // cards of the 3 x 3 grid given a picture
        QTest::addColumn<bool>("secondLevel"); // an empty second level added
        QTest::addColumn<QString>("refusal");
        // The end of the sentence is the same for each refusal, so the rows differ only in the
        // level's number and the count of cards without a picture.
        const QString tail = QStringLiteral(" Vyberte, prosím, obrázky kliknutím na karty, nebo zmenšete velikost úrovně.");
        // The count is nine minus the pictures given: 9 for none and 7 for two.
        QTest::newRow("new game") << 0 << false << QStringLiteral("V úrovni 1 nemá obrázek 9 z 9 karet.") + tail;
        QTest::newRow("two of nine") << 2 << false << QStringLiteral("V úrovni 1 nemá obrázek 7 z 9 karet.") + tail;
        // Nine pictures complete level 1, so the message has to name level 2. This shows that the
        // check goes on past the first level.
        QTest::newRow("empty second level") << 9 << true << QStringLiteral("V úrovni 2 nemá obrázek 9 z 9 karet.") + tail;
        // An empty refusal marks the row in which OK must accept.
        QTest::newRow("every card") << 9 << false << QString();
    }

    void emptyCardsAreRefused()
    {
        QFETCH(int, pictures);
        QFETCH(bool, secondLevel);
        QFETCH(QString, refusal);
        vq::Game11Dialog dialog(folder, nullptr);
        dialog.show();
        // All nine cards have descriptions in every row, so a refusal proves that a description
        // does not stand in for a picture.
        QList<vq::Game11CardData> cards = g11Cards(QStringLiteral("c"), 9);
        // The names run from p0.png to p8.png, and no such files are created. The row with every
        // card shows that a picture's name is enough for OK.
        for (int i = 0; i < pictures; ++i)
            cards[i].image = QStringLiteral("p%1.png").arg(i);
        dialog.levelWidgets().at(0).cardLayout->setCards(cards);
        if (secondLevel)
            dialog.addLevel();
        // The answerer has to exist before the click: a modal message runs its own event loop, and
        // click() would not return until someone answers it.
        vqtest::ModalAnswerer answers;
        dialog.form()->btnOk->click();
        if (refusal.isEmpty()) {
            QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // p8.png belongs to the ninth card, so finding it shows that the cards were written
            // through to the last one.
            QVERIFY(vqtest::readFileAt(dialog.configFilePath()).contains("p8.png"));
            return;
        }
        VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, dialog.configFilePath()), refusal);
    }

    void reads_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("written");   // a piece the next save holds
        QTest::addColumn<QString>("absent");    // a piece it must not hold
        QTest::addColumn<int>("items");         // item elements written

        const QString a4 = QStringLiteral("<item description=\"a\"/><item description=\"b\"/>"
                                          "<item description=\"c\"/><item description=\"d\"/>");
        // The width is limited to 99, and the 99 blank cards of the single row give 98 commas. No
        // "<speed" may appear either: a file without steps reads as having none and does not get
        // the steps of a new game.
        QTest::newRow("width 150 gives 99")
            << "" << "<level width=\"150\" height=\"1\"/>"
            << "99x1[" + QString(98, QLatin1Char(',')) + "] speeds= noflip=0 header=0"
            << "<level width=\"99\" height=\"1\"" << "<speed" << 99;
        // Items beyond width times height are dropped on reading, so the fifth one is gone from
        // the next save too.
        QTest::newRow("2 x 2 with five items shows four")
            << "" << "<level width=\"2\" height=\"2\">" + a4 + "<item description=\"e\"/></level>"
            << "2x2[a,b,c,d] speeds= noflip=0 header=0" << "description=\"d\"" << "description=\"e\"" << 4;
        // Four items leave five of the nine cards blank. The blanks are written as items as well,
        // so the save holds nine.
        QTest::newRow("3 x 3 with four writes nine")
            << "" << "<level width=\"3\" height=\"3\">" + a4 + "</level>"
            << "3x3[a,b,c,d,,,,,] speeds= noflip=0 header=0" << "description=\"a\"" << "" << 9;
        // Absent sizes count as 0 x 0, which leaves no place for the four items. The level itself
        // stays and is written with its zeros.
        QTest::newRow("level without sizes drops its items")
            << "" << "<level>" + a4 + "</level>" << "0x0[] speeds= noflip=0 header=0" << "<level width=\"0\" height=\"0\""
            << "<item" << 0;
        // Only the lower-case "true" switches the flag on; "True" reads as off and is saved as
        // "false". The absent "<level" shows that loading replaces the level the constructor made.
        QTest::newRow("no_flip True") << "no_flip=\"True\"" << "" << "speeds= noflip=0 header=0"
                                      << "no_flip=\"false\"" << "<level" << 0;
        QTest::newRow("no_flip true") << "no_flip=\"true\"" << "" << "speeds= noflip=1 header=0"
                                      << "no_flip=\"true\"" << "" << 0;
        // A step with only a value takes it for show and description and gets 500 for returned.
        // The save writes the three attributes, so the value form does not come back.
        QTest::newRow("value-only speed 2000") << "" << "<speed value=\"2000\"/>" << "speeds=2000/2000/500 noflip=0 header=0"
                                               << "<speed show=\"2000\" description=\"2000\" returned=\"500\"/>\n"
                                               << "value=" << 0;
        // A step whose times are all zero is dropped, in either notation.
        QTest::newRow("value 0") << "" << "<speed value=\"0\"/><speed show=\"0\" description=\"0\" returned=\"0\"/>"
                                 << "speeds= noflip=0 header=0" << "" << "<speed" << 0;
        // The speed and the back are read only directly under the game element. Inside a level
        // they are passed over without disturbing the item that follows them.
        QTest::newRow("speed inside level skipped")
            << "" << "<level width=\"1\" height=\"1\"><speed show=\"100\"/><back src=\"x.png\"/><item description=\"a\"/></level>"
            << "1x1[a] speeds= noflip=0 header=0" << "description=\"a\"" << "<back" << 1;
        // An item outside a level belongs to no card. The one item counted is the blank card of
        // the 1 x 1 level.
        QTest::newRow("item inside game skipped")
            << "" << "<item description=\"z\"/><level width=\"1\" height=\"1\"/>" << "1x1[] speeds= noflip=0 header=0"
            << "" << "description=\"z\"" << 1;
        QTest::newRow("back without picture is not written")
            << "" << "<back width=\"10\" height=\"20\" src=\"\"/>" << "speeds= noflip=0 header=0" << "" << "<back" << 0;
        // The expected piece includes the indentation and the blank before "/>", so the row pins
        // the layout of the line as well as its values.
        QTest::newRow("back with picture keeps its size")
            << "" << "<back width=\"100\" height=\"100\" src=\"b.png\"/>" << "speeds= noflip=0 header=0"
            << "    <back width=\"100\" height=\"100\" src=\"b.png\" />" << "" << 0;
        QTest::newRow("header inside a level switches it on")
            << "" << "<level width=\"1\" height=\"1\"><header-widget></header-widget></level>"
            << "1x1[] speeds= noflip=0 header=1" << "<header-widget" << "" << 1;
        // The entities are decoded on reading, as the summary shows, and encoded again on writing.
        // Doing only one of the two would change the text with each save.
        QTest::newRow("quote and ampersand survive")
            << "" << "<level width=\"1\" height=\"1\"><item description=\"A &amp; &quot;B&quot; &lt;c&gt;\"/></level>"
            << "1x1[A & \"B\" <c>] speeds= noflip=0 header=0"
            << "description=\"A &amp; &quot;B&quot; &lt;c&gt;\"" << "" << 1;
        // Colours are written as #AARRGGBB: an unreadable one becomes opaque white, #ffffffff,
        // while 80 in front of ff0000 is an alpha of 128 that must survive.
        QTest::newRow("colours: no colour keeps white, alpha kept")
            << "background-color=\"nocolour\" fade-color=\"#80ff0000\"" << "" << "speeds= noflip=0 header=0"
            << "background-color=\"#ffffffff\" fade-color=\"#80ff0000\"" << "" << 0;
        // The piece runs on to the closing tag, so the geometry must also be the last element in
        // the game.
        QTest::newRow("the icon's geometry is kept")
            << "" << "<geometry width=\"600\" height=\"400\" left=\"5\" top=\"6\"/>" << "speeds= noflip=0 header=0"
            << "    <geometry width=\"600\" height=\"400\" left=\"5\" top=\"6\" />\n</game>\n" << "" << 0;
        // The content ends in an unfinished "<speed", so the parser stops there. The step and the
        // level read before it are kept, and show 1 alone is enough to keep the step as 1/0/0.
        QTest::newRow("malformed keeps what came before")
            << "" << "<speed show=\"1\"/><level width=\"1\" height=\"1\"><item description=\"a\"/></level><speed"
            << "1x1[a] speeds=1/0/0 noflip=0 header=0" << "<speed show=\"1\" description=\"0\" returned=\"0\"/>"
            << "" << 1;
    }

    void reads()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, content);
        QFETCH(QString, summary);
        QFETCH(QString, written);
        QFETCH(QString, absent);
        QFETCH(int, items);
        writeG11Bytes(folder.filePath(QStringLiteral("game11_config.xml")), g11GameFile(attributes, content).toUtf8());
        vq::Game11Dialog dialog(folder, nullptr);
        // Queues no answers; it is here to record whether loading shows a message.
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        // This holds for the malformed row as well: a file that breaks off is loaded as far as it
        // goes, without a message.
        QCOMPARE(answers.shown().size(), 0);
        QCOMPARE(g11Summary(dialog), summary);
        const QString xml = dialog.toXml();
        // Every string contains the empty string, so a row with an empty piece checks nothing
        // here. For the same reason the absent piece is tested only when it is not empty.
        QVERIFY2(xml.contains(written), qPrintable(xml));
        if (!absent.isEmpty())
            QVERIFY2(!xml.contains(absent), qPrintable(xml));
        QCOMPARE(xml.count(QStringLiteral("<item ")), items);
        // Rows without colour attributes and the row with an unreadable one must both end with a
        // usable colour.
        QVERIFY(dialog.backgroundColor().isValid());
    }

    void readsTheColours()
    {
        writeG11Bytes(folder.filePath(QStringLiteral("game11_config.xml")),
                      g11GameFile("background-color=\"nocolour\" fade-color=\"#80ff0000\"", "").toUtf8());
        vq::Game11Dialog dialog(folder, nullptr);
        dialog.loadConfig();
        QCOMPARE(dialog.backgroundColor(), QColor(Qt::white));
        // In #80ff0000 the first pair is the alpha: 0x80 is 128, followed by red 255, green 0 and
        // blue 0. QColor takes the alpha last.
        QCOMPARE(dialog.coverColor(), QColor(255, 0, 0, 128));
        // The button gets the colour without its alpha, as #ff0000, while coverColor() keeps the
        // 128.
        QCOMPARE(dialog.form()->btnFadeColor->styleSheet(), QStringLiteral("background-color: #ff0000"));
    }

    void twoLevelsShowTwoTabs()
    {
        writeG11Bytes(folder.filePath(QStringLiteral("game11_config.xml")),
                      g11GameFile("", "<level width=\"1\" height=\"1\"/><level width=\"2\" height=\"1\"/>").toUtf8());
        vq::Game11Dialog dialog(folder, nullptr);
        dialog.loadConfig();
        QCOMPARE(dialog.form()->tabWidget->count(), 2);
        QCOMPARE(dialog.form()->tabWidget->tabText(0), QStringLiteral("1"));
        QCOMPARE(dialog.form()->tabWidget->tabText(1), QStringLiteral("2"));
        dialog.form()->tabWidget->cornerWidget(Qt::TopRightCorner)->findChild<QPushButton *>();
        // The corner widget is the button that adds a level. The new tab takes the next number, so
        // two loaded levels are followed by "3".
        qobject_cast<QPushButton *>(dialog.form()->tabWidget->cornerWidget(Qt::TopRightCorner))->click();
        QCOMPARE(dialog.form()->tabWidget->tabText(2), QStringLiteral("3"));
    }

    void missingFile()
    {
        vq::Game11Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, QStringLiteral("Konfiguraci se nepodařilo načí\u00adst."));
        // A failed load leaves no level at all; the one made by the constructor is gone too.
        QCOMPARE(dialog.form()->tabWidget->count(), 0);
        auto *plus = qobject_cast<QPushButton *>(dialog.form()->tabWidget->cornerWidget(Qt::TopRightCorner));
        QVERIFY(plus);
        QCOMPARE(plus->text(), QStringLiteral("+"));
        // No current level: the level pickers open nothing.
        dialog.slot_btnSoundSel_clicked();
        // The count is still 1, so the slot showed no window.
        QCOMPARE(answers.shown().size(), 1);
        QVERIFY(dialog.writeConfig());
        const QString written = QString::fromUtf8(vqtest::readFileAt(dialog.configFilePath()));
        QVERIFY(!written.contains(QStringLiteral("<level")));
        QVERIFY(!written.contains(QStringLiteral("<speed")));
        // With nothing loaded the colours are opaque white and black with an alpha of 0x96, which
        // is 150.
        QVERIFY(written.contains(QStringLiteral("background-color=\"#ffffffff\" fade-color=\"#96000000\"")));
        // The button must also work when there is no tab to start from, and numbering then begins
        // at 1.
        plus->click();
        QCOMPARE(dialog.form()->tabWidget->count(), 1);
        QCOMPARE(dialog.form()->tabWidget->tabText(0), QStringLiteral("1"));
    }

    // --- the card grid

    void grid_data()
    {
        // Steps are separated by semicolons and their words by blanks. "size", "width" and
        // "height" resize the grid, "fill n" sets n cards named c1 to cn, and "mark" writes 0, 1,
        // 2 and so on into the cards row by row.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("descriptions");
        QTest::newRow("width 0 removes every card") << "size 3 3;mark;width 0" << "";
        QTest::newRow("height 0 removes every card") << "size 3 3;mark;height 0" << "";
        // Going through width 0 deletes the marked cards, so widening again creates nine new
        // blanks, seen as eight commas.
        QTest::newRow("width 0 and back gives blanks") << "size 3 3;mark;width 0;width 3" << ",,,,,,,,";
        // Narrowing to 2 removes the last column with marks 2, 5 and 8. Widening puts a blank at
        // the end of each row, and the other six marks stay in place.
        QTest::newRow("width 2 and back keeps six") << "size 3 3;mark;width 2;width 3" << "0,1,,3,4,,6,7,";
        // Setting fewer cards than the grid holds replaces only the first five; the last four keep
        // their marks 5 to 8.
        QTest::newRow("five entries on 3 x 3") << "size 3 3;mark;fill 5" << "c1,c2,c3,c4,c5,5,6,7,8";
        QTest::newRow("twelve entries use nine") << "size 3 3;fill 12" << "c1,c2,c3,c4,c5,c6,c7,c8,c9";
        QTest::newRow("2 x 2 row by row") << "size 2 2;mark" << "0,1,2,3";
        // Height 3 adds a blank row below 0,1 and 2,3, then width 3 adds a blank to each of the
        // three rows. Read by rows this gives 0, 1, blank, 2, 3 and four blanks.
        QTest::newRow("growing adds blank cards") << "size 2 2;mark;height 3;width 3" << "0,1,,2,3,,,,";
        QTest::newRow("fresh 3 x 3 is nine blanks") << "size 3 3" << ",,,,,,,,";
    }

    void grid()
    {
        QFETCH(QString, steps);
        QFETCH(QString, descriptions);
        QWidget page;
        // Created without a parent; setLayout() then hands the layout to the page. The page stands
        // on the stack, so it deletes the layout and the cards at the end of the row.
        auto *grid = new vq::Game11DialogCardLayout(nullptr);
        page.setLayout(grid);
        for (const QString &step : steps.split(QLatin1Char(';'))) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (words.at(0) == QLatin1String("size"))
                grid->setSize(words.at(1).toInt(), words.at(2).toInt());
            else if (words.at(0) == QLatin1String("width"))
                grid->setWidth(words.at(1).toInt());
            else if (words.at(0) == QLatin1String("height"))
                grid->setHeight(words.at(1).toInt());
            else if (words.at(0) == QLatin1String("fill"))
                grid->setCards(g11Cards(QStringLiteral("c"), words.at(1).toInt()));
            else if (words.at(0) == QLatin1String("mark")) {
                // The counter runs across the rows, so each mark equals row times width plus
                // column.
                int k = 0;
                for (int r = 0; r < grid->rowCountShown(); ++r)
                    for (int c = 0; c < grid->columnCountShown(); ++c)
                        grid->cardAt(r, c)->setCardData(g11Card(QString::number(k++)));
            }
        }
        QCOMPARE(g11Descriptions(grid->cards()), descriptions);
        // No event loop runs in this test, so a removed card that stayed a child of the page until
        // some later deletion would be counted here and fail the row.
        QCOMPARE(page.findChildren<vq::Game11DialogCard *>().size(), grid->cards().size());
        QCOMPARE(grid->count(), grid->cards().size());
        // A negative row must give no card instead of one placed outside the grid.
        QVERIFY(!grid->createCard(-1, 0));
    }

    void cardPressOpensTheEditor_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("accept");
        QTest::newRow("left, accepted") << int(Qt::LeftButton) << true;
        QTest::newRow("right, accepted") << int(Qt::RightButton) << true;
        QTest::newRow("right, rejected") << int(Qt::RightButton) << false;
    }

    void cardPressOpensTheEditor()
    {
        QFETCH(int, button);
        QFETCH(bool, accept);
        vq::Game11Dialog dialog(folder, nullptr);
        // The card in the middle of the new game's 3 x 3 grid. Its icon is not null at first,
        // although the card has no picture, and the checks at the end depend on that difference.
        vq::Game11DialogCard *card = dialog.levelWidgets().at(0).cardLayout->cardAt(1, 1);
        QVERIFY(!card->icon().isNull());
        vqtest::ModalAnswerer answers;
        QString seenTitle;
        // The callback runs while the editor is open, inside the mousePress() below. The locals it
        // captures by reference are therefore still alive.
        answers.pushDialog([&](QWidget *widget) {
            auto *editor = qobject_cast<vq::Game11DialogCardDialog *>(widget);
            // Any other window is turned away. seenTitle then stays empty, and the title check
            // reports it.
            if (!editor)
                return int(QDialog::Rejected);
            seenTitle = editor->windowTitle();
            editor->form()->leDescription->setText(QStringLiteral("Pes & \"kočka\""));
            editor->form()->leSoundFlip->setText(QStringLiteral("flip.wav"));
            (accept ? editor->form()->btnOk : editor->form()->btnCancel)->click();
            return editor->result();
        });
        // Only a press is sent and no release, so the editor has to open on the press itself.
        QTest::mousePress(card, Qt::MouseButton(button));
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(seenTitle, QStringLiteral("Nastaveni karty"));
        if (accept) {
            QCOMPARE(card->cardData().description, QStringLiteral("Pes & \"kočka\""));
            QCOMPARE(card->cardData().soundFlip, QStringLiteral("flip.wav"));
            // No picture chosen: the white icon gives way to an empty one.
            QVERIFY(card->icon().isNull());
        } else {
            // The callback typed both texts before Cancel, so an empty description proves that the
            // editor works on its own values until OK.
            QCOMPARE(card->cardData().description, QString());
            QVERIFY(!card->icon().isNull());
        }
    }

    // The author picks a card's picture with the editor's "+": the file
    // dialog asks for a picture, not for a background, and the card takes it.
    void cardPictureIsAskedForAsAPicture()
    {
        QImage red(60, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString picture = folder.filePath(QStringLiteral("pes.png"));
        QVERIFY(red.save(picture));
        vq::Game11Dialog dialog(folder, nullptr);
        vq::Game11DialogCard *card = dialog.levelWidgets().at(0).cardLayout->cardAt(0, 0);
        vqtest::ModalAnswerer answers;
        answers.pushDialog([&](QWidget *widget) {
            auto *editor = qobject_cast<vq::Game11DialogCardDialog *>(widget);
            if (!editor)
                return int(QDialog::Rejected);
            // Queued from inside the callback, because the file dialog opens within the editor by
            // the next click and needs its answer by then.
            answers.pushValue(picture);
            editor->form()->btnImageAdd->click();
            editor->form()->btnOk->click();
            return editor->result();
        });
        QTest::mousePress(card, Qt::LeftButton);
        // Windows are listed in the order in which they open: the editor at 0 and the file dialog,
        // opened from it, at 1.
        QCOMPARE(answers.shown().size(), 2);
        QCOMPARE(answers.shown().at(1).kind, QStringLiteral("getOpenFileName"));
        QCOMPARE(answers.shown().at(1).title, QStringLiteral("Zvol obrázek"));
        // The answer was a full path, but the card keeps the name relative to the game's folder.
        QCOMPARE(card->cardData().image, QStringLiteral("pes.png"));
    }

    void descriptionOnTheCard_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("a word") << QStringLiteral("Pes");
        QTest::newRow("longer than the card") << QStringLiteral("Hroch obojživelný z řeky Nilu a jeho mládě");
    }

    void descriptionOnTheCard()
    {
        // The author types a description into a card's editor: the card in
        // the grid shows it, before and after the game is saved and opened.
        QFETCH(QString, description);
        {
            // This dialog lives in its own block and is destroyed before the second one is made,
            // so the description seen at the end can only come from the file.
            vq::Game11Dialog dialog(folder, nullptr);
            dialog.show();
            // The helper asks for isVisible() and for painted text, so the window has to be on the
            // screen with its layout done.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            vq::Game11DialogCard *card = dialog.levelWidgets().at(0).cardLayout->cardAt(0, 0);
            vqtest::ModalAnswerer answers;
            answers.pushDialog([&](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game11DialogCardDialog *>(widget);
                if (!editor)
                    return int(QDialog::Rejected);
                editor->form()->leDescription->setText(description);
                editor->form()->btnOk->click();
                return editor->result();
            });
            QTest::mousePress(card, Qt::LeftButton);
            QCOMPARE(answers.shown().size(), 1);
            expectDescriptionShown(card, description);
            // A failed check inside the helper does not end this function, so without this line
            // the test would go on and report follow-up failures.
            if (QTest::currentTestFailed())
                return;
            // The neighbour must stay blank: the description goes to the card that was pressed and
            // to no other.
            expectDescriptionShown(dialog.levelWidgets().at(0).cardLayout->cardAt(0, 1), QString());
            if (QTest::currentTestFailed())
                return;
            // Cards without pictures are refused: the others get one.
            fillConfiguratorContent(&dialog);
            dialog.form()->btnOk->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        vq::Game11Dialog again(folder, nullptr);
        vqtest::ModalAnswerer answers;
        again.loadConfig();
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        expectDescriptionShown(again.levelWidgets().at(0).cardLayout->cardAt(0, 0), description);
    }

    void pictureAboveTheDescription()
    {
        // A stored card with a picture and a description shows both, the
        // picture clear of the description's line.
        QImage red(60, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(folder.filePath(QStringLiteral("red.png"))));
        writeG11Bytes(folder.filePath(QStringLiteral("game11_config.xml")),
                      g11GameFile(QString(), QStringLiteral("<level width=\"2\" height=\"2\">"
                                                            "<item description=\"Pes\" src=\"red.png\"/></level>"))
                          .toUtf8());
        vq::Game11Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        dialog.loadConfig();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        vq::Game11DialogCard *card = dialog.levelWidgets().at(0).cardLayout->cardAt(0, 0);
        expectDescriptionShown(card, QStringLiteral("Pes"));
        if (QTest::currentTestFailed())
            return;
        const QImage shot = card->grab().toImage();
        // The top of the same strip that darkPixelsInDescriptionLine() scans. With a height of 60
        // and a line of 15 it is y 40, and rows above it belong to the picture.
        const int lineTop = card->height() - 5 - card->fontMetrics().height();
        int redAbove = 0;
        int redInLine = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c(shot.pixel(x, y));
                // The limits leave room for colours blended by scaling at the picture's edges,
                // while white, grey and black text stay out.
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    (y < lineTop ? redAbove : redInLine) += 1;
            }
        }
        QVERIFY2(redAbove > 100, qPrintable(QString::number(redAbove)));
        // Red in the strip would also pass as dark pixels in the helper, so only this count shows
        // that the picture does not lie under the text.
        QCOMPARE(redInLine, 0);
    }

    void editorPreview()
    {
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder.filePath(QStringLiteral("wide.png"))));
        vq::Game11DialogCardDialog editor(folder, nullptr);
        editor.show();
        editor.setImage(QStringLiteral("wide.png"));
        QCOMPARE(editor.pixmap().size(), QSize(400, 200));
        // Taken at the editor's first size. It must be below 256, or the growth checked next would
        // prove nothing.
        const int before = editor.form()->lbPixmap->pixmap(Qt::ReturnByValue).width();
        QVERIFY(before < 256);
        // Enlarging the editor enlarges the preview up to 256 x 256.
        editor.resize(900, 700);
        // The resize reaches the label through events, so the test waits for the new width and
        // reports the last size seen if it never comes.
        VQ_WAIT_VERIFY(editor.form()->lbPixmap->pixmap(Qt::ReturnByValue).width() == 256,
                       QStringLiteral("%1 x %2").arg(editor.form()->lbPixmap->pixmap(Qt::ReturnByValue).width())
                           .arg(editor.form()->lbPixmap->pixmap(Qt::ReturnByValue).height()));
        // The proportions are kept: 400 x 200 scaled by 0.64 gives 256 x 128 and does not fill the
        // square.
        QCOMPARE(editor.form()->lbPixmap->pixmap(Qt::ReturnByValue).size(), QSize(256, 128));
        editor.form()->btnImageReset->click();
        QCOMPARE(editor.image(), QString());
        // Reset clears the picture's name, which is what the card would take over, while the
        // loaded pixmap stays at its full size.
        QCOMPARE(editor.pixmap().size(), QSize(400, 200));
    }

    // A picture beyond the picture limit is refused before decoding, for the
    // editor's preview and for the icons of a loaded level alike; a name that
    // leaves the title gives nothing either.
    void hugeAndOutsidePicturesAreRefused()
    {
        // 7000 x 5000 is 35 million pixels.
        writeG11Bytes(folder.filePath(QStringLiteral("huge.png")), vqtest::monoPng(7000, 5000));
        QImage small(10, 10, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QVERIFY(small.save(folder.filePath(QStringLiteral("small.png"))));
        vq::Game11DialogCardDialog editor(folder, nullptr);
        editor.setImage(QStringLiteral("huge.png"));
        QVERIFY(editor.pixmap().isNull());
        // An ordinary picture set after the refused one must load, so a refusal leaves nothing
        // behind in the editor.
        editor.setImage(QStringLiteral("small.png"));
        QCOMPARE(editor.pixmap().size(), QSize(10, 10));
        QDir inner(folder);
        QVERIFY(inner.mkpath(QStringLiteral("title/swf/ex")));
        QVERIFY(small.save(folder.filePath(QStringLiteral("title/outside.png"))));
        // From title/swf/ex, "../../outside.png" leads to title/outside.png and is still inside
        // the title. One more step up leads to small.png beside the title, which exists and was
        // just loaded by the other editor, yet must give a null pixmap.
        vq::Game11DialogCardDialog confined(QDir(folder.filePath(QStringLiteral("title/swf/ex"))), nullptr);
        confined.setImage(QStringLiteral("../../outside.png"));
        QCOMPARE(confined.pixmap().size(), QSize(10, 10));
        confined.setImage(QStringLiteral("../../../small.png"));
        QVERIFY(confined.pixmap().isNull());

        writeG11Bytes(folder.filePath(QStringLiteral("game11_config.xml")),
                      g11GameFile("", "<level width=\"2\" height=\"1\"><item src=\"huge.png\"/>"
                                      "<item src=\"small.png\"/></level>")
                          .toUtf8());
        vq::Game11Dialog dialog(folder, nullptr);
        dialog.loadConfig();
        vq::Game11DialogCardLayout *grid = dialog.levelWidgets().at(0).cardLayout;
        QVERIFY(grid->cardAt(0, 0)->icon().isNull());
        QVERIFY(!grid->cardAt(0, 1)->icon().isNull());
        // Only the icon is withheld. The card keeps the name huge.png, so the reference is not
        // lost from the level.
        QCOMPARE(grid->cardAt(0, 0)->cardData().image, QStringLiteral("huge.png"));
    }

    // A level of the shown dialog sized to 99 x 99 and back: the cards are
    // shown while the page's layout waits, not each with a layout pass over
    // all the others (which takes many seconds). Told by the passes, at any
    // speed: each card is placed a few times, not once for every card
    // placed after it. How long it takes is bench_game11_grid's.
    void largestLevelAndBack()
    {
        vq::Game11Dialog dialog(folder, nullptr);
        dialog.show();
        // Finishes the first layout of the 3 x 3 grid, so that its moves are not counted.
        QApplication::processEvents();
        const vq::Game11DialogLevel level = dialog.levelWidgets().at(0);
        CardPlacements placements(level.cardLayout->parentWidget());
        qApp->installEventFilter(&placements);
        // Each box resizes the grid by itself: first to 99 x 3, then to 99 x 99, which is 9801
        // cards.
        level.widthSpin->setValue(99);
        level.heightSpin->setValue(99);
        // The layout pass waits as a posted event, so it has to run before the filter is removed
        // and before card sizes are read.
        QApplication::processEvents();
        qApp->removeEventFilter(&placements);
        QCOMPARE(level.cardLayout->cards().size(), 9801);
        QVERIFY(level.cardLayout->cardAt(98, 98)->isVisible());
        QVERIFY(level.cardLayout->cardAt(98, 98)->width() >= 48);
        const QString seen = QStringLiteral("%1 moves and resizes of cards, %2 layout requests of the page")
                                 .arg(placements.geometryEvents)
                                 .arg(placements.layoutRequests);
        qInfo("%s", qPrintable(seen));
        // Ten events per card allow 98010. A pass over all earlier cards for each new one would
        // mean about 9801 x 9802 / 2, or 48 million placements.
        QVERIFY2(placements.geometryEvents <= 10 * 9801, qPrintable(seen));
        QVERIFY2(placements.layoutRequests <= 8, qPrintable(seen));
        level.widthSpin->setValue(3);
        level.heightSpin->setValue(3);
        QApplication::processEvents();
        QCOMPARE(level.cardLayout->cards().size(), 9);
        // Searches the whole dialog and not just the layout, so cards taken out of the grid but
        // left as children would show up.
        QCOMPARE(dialog.findChildren<vq::Game11DialogCard *>().size(), 9);
    }

    // --- the speed dialog

    void speeds_data()
    {
        QTest::addColumn<QList<int>>("given");   // triples in ms
        QTest::addColumn<QString>("zeroRow");    // a row (1..5) set to 0 in the dialog, or empty
        QTest::addColumn<QString>("firstShown"); // the first row in seconds
        QTest::addColumn<QList<int>>("back");
        const QList<int> defaults{6000, 6000, 600, 4000, 4000, 400, 2600, 2600, 300, 1500, 1500, 200, 500, 500, 200};
        QTest::newRow("defaults") << defaults << "" << "6.0/6.0/0.6" << defaults;
        // A row set to zero is left out and the later ones move up, so five steps become four.
        QTest::newRow("row 2 zeroed") << defaults << "2" << "6.0/6.0/0.6"
                                      << QList<int>{6000, 6000, 600, 2600, 2600, 300, 1500, 1500, 200, 500, 500, 200};
        // 0.15 s is held in binary slightly below that value, so with one decimal it becomes 0.1 s
        // and returns as 100 ms.
        QTest::newRow("150 ms") << QList<int>{150, 150, 150} << "" << "0.1/0.1/0.1" << QList<int>{100, 100, 100};
        // One time above zero is enough to keep a step.
        QTest::newRow("only returned") << QList<int>{0, 0, 1000} << "" << "0.0/0.0/1.0" << QList<int>{0, 0, 1000};
        // 32.3 has no exact binary form, and times 1000 it gives 32299.999999999996, which is cut
        // to 32299. 2.6 comes back as 2600.
        QTest::newRow("32.3 s truncates") << QList<int>{32300, 2600, 0} << "" << "32.3/2.6/0.0" << QList<int>{32299, 2600, 0};
        QList<int> seven;
        for (int i = 1; i <= 7; ++i)
            seven << i * 1000 << i * 1000 << i * 100;
        // The dialog has five rows, so steps six and seven are lost; mid(0, 15) is the first five
        // triples.
        QTest::newRow("seven show five") << seven << "" << "1.0/1.0/0.1" << seven.mid(0, 15);
        // With no steps the rows show zeros, and rows of zeros are not returned, so an empty list
        // stays empty.
        QTest::newRow("empty") << QList<int>() << "" << "0.0/0.0/0.0" << QList<int>();
    }

    void speeds()
    {
        QFETCH(QList<int>, given);
        QFETCH(QString, zeroRow);
        QFETCH(QString, firstShown);
        QFETCH(QList<int>, back);
        QList<vq::Game11Speed> list;
        // Takes three numbers at a time: show, description and returned. The condition stops
        // before an incomplete triple.
        for (int i = 0; i + 2 < given.size(); i += 3)
            list << g11Speed(given.at(i), given.at(i + 1), given.at(i + 2));
        vq::Game11DialogSpeedDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení rychlosti"));
        dialog.setSpeeds(list);
        const QList<QDoubleSpinBox *> first = dialog.rowBoxes(0);
        QCOMPARE(QStringLiteral("%1/%2/%3")
                     .arg(first.at(0)->value(), 0, 'f', 1)
                     .arg(first.at(1)->value(), 0, 'f', 1)
                     .arg(first.at(2)->value(), 0, 'f', 1),
                 firstShown);
        // The row in the data counts from 1, while rowBoxes() counts from 0.
        if (!zeroRow.isEmpty())
            for (QDoubleSpinBox *spin : dialog.rowBoxes(zeroRow.toInt() - 1))
                spin->setValue(0.0);
        QList<int> seen;
        for (const vq::Game11Speed &speed : dialog.speeds())
            seen << speed.show << speed.description << speed.returned;
        QCOMPARE(seen, back);
    }

    void speedButtonKeepsOrReplacesTheSteps()
    {
        vq::Game11Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        // The first window is filled with 9.0 and cancelled, the second zeroed and accepted. For
        // an unexpected window each callback returns the opposite of the result it is meant to
        // give.
        answers.pushDialog([](QWidget *widget) {
            auto *speeds = qobject_cast<vq::Game11DialogSpeedDialog *>(widget);
            if (!speeds)
                return int(QDialog::Accepted);
            for (int row = 0; row < 5; ++row)
                for (QDoubleSpinBox *spin : speeds->rowBoxes(row))
                    spin->setValue(9.0);
            speeds->form()->btnCancel->click();
            return speeds->result();
        });
        answers.pushDialog([](QWidget *widget) {
            auto *speeds = qobject_cast<vq::Game11DialogSpeedDialog *>(widget);
            if (!speeds)
                return int(QDialog::Rejected);
            for (int row = 0; row < 5; ++row)
                for (QDoubleSpinBox *spin : speeds->rowBoxes(row))
                    spin->setValue(0.0);
            speeds->form()->btnOk->click();
            return speeds->result();
        });
        dialog.form()->btnSpeedSetting->click();
        // Five steps are still there after Cancel: the new game's own ones.
        QCOMPARE(dialog.speedSteps().size(), 5);
        dialog.form()->btnSpeedSetting->click();
        QCOMPARE(answers.shown().size(), 2);
        // Accepting five rows of zeros removes every step, and the file then holds no speed
        // element.
        QCOMPARE(dialog.speedSteps().size(), 0);
        QVERIFY(!dialog.toXml().contains(QStringLiteral("<speed")));
    }

    // The colour keeps its alpha in the file; the button shows it opaque. A
    // cancelled colour dialog changes nothing.
    void coloursKeepTheirAlpha()
    {
        vq::Game11Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        // Only one colour is queued. The first click takes it, and the second colour dialog finds
        // no answer and counts as cancelled.
        answers.pushValue(QColor(10, 20, 30, 128));
        dialog.form()->btnBgColor->click();
        dialog.form()->btnFadeColor->click();
        QCOMPARE(answers.shown().size(), 2);
        QCOMPARE(answers.shown().at(0).title, QStringLiteral("Zvol barvu pozadí"));
        QCOMPARE(answers.shown().at(1).title, QStringLiteral("Zvol barvu zakrytí"));
        // 10, 20 and 30 are 0a, 14 and 1e in hex. The alpha of 128 is missing from the style but
        // leads the colour in the file as 80.
        QCOMPARE(dialog.form()->btnBgColor->styleSheet(), QStringLiteral("background-color: #0a141e"));
        QCOMPARE(dialog.form()->btnFadeColor->styleSheet(), QStringLiteral("background-color: black;"));
        QVERIFY(dialog.toXml().contains(QStringLiteral("background-color=\"#800a141e\" fade-color=\"#96000000\"")));
    }

    void headerButtonSwitchesTheHeaderOn()
    {
        vq::Game11Dialog dialog(folder, nullptr);
        vqtest::ModalAnswerer answers;
        // No answer is queued for the window this opens, and the header must be switched on all
        // the same.
        dialog.form()->btnHeader->click();
        QCOMPARE(answers.shown().size(), 1);
        QVERIFY(dialog.form()->cbShowHeader->isChecked());
        QVERIFY(dialog.toXml().contains(QStringLiteral("<header-widget")));
        dialog.form()->cbShowHeader->setChecked(false);
        QVERIFY(!dialog.toXml().contains(QStringLiteral("<header-widget")));
    }

    // A folder that cannot be written keeps the dialog open after the
    // message, and the former file stays whole.
    void failedWriteKeepsTheDialogOpen()
    {
        vq::Game11Dialog dialog(folder, nullptr);
        const QString path = dialog.configFilePath();
        // A short text that the dialog would not write itself, so any change to the file is easy
        // to tell.
        writeG11Bytes(path, "<game/>");
        {
            // The lock is released at the end of this block, and the second OK below relies on
            // that.
            vqtest::LockedFolder locked(folder.path());
            // Where the lock has no effect the write would succeed, and the checks below would say
            // nothing about a failed one.
            if (!locked.isLocked())
                QSKIP("the folder cannot be locked here");
            vqtest::ModalAnswerer answers;
            dialog.show();
            // Without pictures OK would refuse the cards first and never come to writing.
            fillConfiguratorContent(&dialog);
            dialog.form()->btnOk->click();
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
            // Only the beginning is compared: the line after the path gives the reason, which
            // differs between systems.
            QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nelze zapsat soubor ") + path + ":\n"),
                     qPrintable(answers.last().text));
            QVERIFY(dialog.isVisible());
            // An open dialog that was never closed also reports Rejected, so the visibility check
            // before this one shows that it stayed open.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QCOMPARE(vqtest::readFileAt(path), QByteArray("<game/>"));
        // The same dialog is used again, which shows that the author's work survives the failure
        // and can be saved once the folder allows it.
        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(vqtest::readFileAt(path).endsWith("</game>\n"));
    }

private:
    // Owns the folder on the disk and removes it when replaced or destroyed. The folder member
    // only names the path and is usable only as long as this object lives.
    std::unique_ptr<QTemporaryDir> box;
    QDir folder;
};

// Creates the QApplication that the widgets and the qApp event filter need, then runs the slots.
// The moc file is included below because the class with Q_OBJECT is defined in this source and not
// in a header.
QTEST_MAIN(TestGame11Dialog)
#include "tst_game11dialog.moc"
