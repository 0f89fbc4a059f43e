// Game 2 on a page, offscreen: the click scripts its objects get, a game in
// find mode and in pick mode to its score, the pick list's lines, the page
// left during a game, the property dialog of a row without a page item, and
// a game made through its configurator and played.

#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "items/GraphicsFileItem.h"
#include "items/GraphicsWebViewOpt.h"
#include "games/game2/Game2Dialog.h"
#include "games/game2/Game2DialogEdit.h"
#include "games/game2/Game2DialogItem.h"
#include "items/games/Game2Item.h"
#include "items/games/Game2ItemMenu.h"
#include "lists/ShowMediaList.h"
#include "titledb/TitleContext.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "util/TimeScale.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QMediaPlayer>
#include <QProcess>
#include <QWebFrame>
#include <QWebPage>
#include <QXmlStreamWriter>
#include <QtTest>

namespace {

// The path is relative to the title folder. placeGame writes the file there and puts the same text
// into the row's source, so the two cannot drift apart.
const char game2Source[] = "swf/user_swf/exc0002/game2_config.xml";

// One item element of the game file. The snap mark ties it to the page row carrying the same mark,
// and the value is the text that the game asks for.
struct Game2Object
{
    int snapMark;
    QString value;
};

// The file as the configurator writes it.
QByteArray game2File(const QString &type, const QList<Game2Object> &objects, int delay = 0,
                     const QString &headerText = QString())
{
    // The whole file is built in memory. Only game, items and header are opened and closed
    // explicitly; an empty element takes the attributes written after it until the next element
    // starts, so it needs no end call.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("game"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("type"), type);
    xml.writeStartElement(QStringLiteral("items"));
    // The order of the list is the order in the file, and pickModeGameByTheList expects the pick
    // list's lines in that same order.
    for (const Game2Object &object : objects) {
        xml.writeEmptyElement(QStringLiteral("item"));
        xml.writeAttribute(QStringLiteral("snap_mark"), QString::number(object.snapMark));
        xml.writeAttribute(QStringLiteral("value"), object.value);
        // Set for each object, which is why the find mode test expects the asked object on a
        // raised stacking value instead of its layer of 61 to 63.
        xml.writeAttribute(QStringLiteral("move_layer"), QStringLiteral("true"));
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("header"));
    for (const char *name : {"left", "top"})
        xml.writeAttribute(QLatin1String(name), QStringLiteral("10"));
    xml.writeAttribute(QStringLiteral("width"), QStringLiteral("500"));
    xml.writeAttribute(QStringLiteral("font"), QStringLiteral("DejaVu Sans"));
    xml.writeAttribute(QStringLiteral("font_size"), QStringLiteral("16"));
    // The writer escapes markup characters, so a header such as "<b>" reaches the game as plain
    // characters and not as an element. textsAreShownAsPlainText depends on that.
    xml.writeCharacters(headerText);
    xml.writeEndElement();
    // The answer picture is expected at this place and size: position 600,20 and scaled into 60 by
    // 60. promptKeepsOffTheMarksAndTheIcon replaces this element by its exact bytes, so the order
    // of the attributes matters too.
    xml.writeEmptyElement(QStringLiteral("icon"));
    xml.writeAttribute(QStringLiteral("left"), QStringLiteral("600"));
    xml.writeAttribute(QStringLiteral("top"), QStringLiteral("20"));
    xml.writeAttribute(QStringLiteral("width"), QStringLiteral("60"));
    xml.writeAttribute(QStringLiteral("height"), QStringLiteral("60"));
    xml.writeEmptyElement(QStringLiteral("menu"));
    xml.writeAttribute(QStringLiteral("left"), QStringLiteral("600"));
    xml.writeAttribute(QStringLiteral("top"), QStringLiteral("200"));
    xml.writeAttribute(QStringLiteral("width"), QStringLiteral("150"));
    xml.writeAttribute(QStringLiteral("font"), QStringLiteral("DejaVu Sans"));
    // Differs from the header's 16 on purpose of the tests: replacing font_size="16" in the
    // finished file touches the header alone, and lines of the pick list are 24 pixels high at 20.
    xml.writeAttribute(QStringLiteral("font_size"), QStringLiteral("20"));
    xml.writeAttribute(QStringLiteral("color"), QStringLiteral("#000000"));
    xml.writeAttribute(QStringLiteral("background_color"), QStringLiteral("#ffffff"));
    xml.writeEmptyElement(QStringLiteral("final_item"));
    xml.writeAttribute(QStringLiteral("snap_mark"), QString());
    xml.writeAttribute(QStringLiteral("delay"), QString::number(delay));
    xml.writeEmptyElement(QStringLiteral("sounds"));
    // The sound is named by snap mark. 9 is the mark placeObjects gives to the audio row, so a
    // right answer is expected to load pip.wav.
    xml.writeAttribute(QStringLiteral("correct"), QStringLiteral("9"));
    xml.writeAttribute(QStringLiteral("wrong"), QString());
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString overlayText(vq::GraphicsWebViewOpt *view)
{
    // A missing view or page gives an empty string, so a comparison fails, or a wait goes on,
    // instead of crashing. The plain text is what the page renders: markup taken as HTML would
    // lose its tags here.
    return view && view->page() ? view->page()->mainFrame()->toPlainText().trimmed() : QString();
}

// Tells which file a player has loaded, whichever of its two engines is in use. A null player,
// another player class or a player without an engine gives an empty string.
QString loadedFile(vq::AbstractAudioPlayer *player)
{
    auto *multimedia = qobject_cast<vq::MultimediaAudioPlayer *>(player);
    if (!multimedia)
        return QString();
    if (QMediaPlayer *engine = multimedia->multimediaEngine())
        return engine->media().request().url().toLocalFile();
    // The second engine is read through its Qt property by name, so its class need not be known
    // here. The cast holds only while the pointer refers to an object whose QObject part comes
    // first.
    if (QObject *engine = reinterpret_cast<QObject *>(multimedia->avEngine()))
        return engine->property("file").toString();
    return QString();
}

} // namespace

// Each test, and each of its data rows, runs between init and cleanup on a new title of its own.
// The fixture supplies the title, its folder, the view and the scene; the tests then place a game
// with placeGame and drive it through its public methods.
class TestGame2 : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Row ids of the objects in order of their snap marks, so index 0 has mark 1. placeGame puts
    // just these rows into the scene; configuredGameAsksForTheTypedValues swaps in its own
    // pictures for that reason.
    QList<int> rects;
    int audioId = -1;

    // Takes a copy because it forces the row to be visible. Rows that must start hidden are
    // inserted directly, as in objectsShownByTheGame. The result is the new row's id, and
    // placeGame takes zero or less as a failure.
    int placeRow(vq::FileItem row)
    {
        row.visible = true;
        return title->insertItem(row, title->activePageId());
    }

    // Three rectangles with snap marks 1 to 3 and an audio item with 9.
    void placeObjects()
    {
        // The test object lives through all tests, so ids from a title already closed would
        // otherwise stay in the list.
        rects.clear();
        for (int mark = 1; mark <= 3; ++mark) {
            vq::FileItem row;
            row.type = QStringLiteral("rect");
            row.left = 100 * mark;
            row.top = 300;
            row.width = 80;
            row.height = 80;
            // The layers become 61, 62 and 63. Tests check for 61 + i after a game to see that the
            // stacking values were put back.
            row.layer = 60 + mark;
            row.snapMark = mark;
            // Each object has a script of its own, with mark 2 storing "2" under "own". It shows
            // whether the game put the script back and whether a click ran this script or the
            // game's.
            row.script = QStringLiteral("q.set(\"own\",\"%1\");").arg(mark);
            row.brushColor = QStringLiteral("#ff8080ff");
            rects << placeRow(row);
        }
        const QString wav = dir->path() + QStringLiteral("/audio/pip.wav");
        QDir().mkpath(QFileInfo(wav).path());
        // Makes a tone of 0.3 seconds, so the sox program has to be installed where the tests run.
        // The call blocks until it ends, so the file is complete before the row that names it is
        // inserted.
        QProcess::execute(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"),
                                                  wav, QStringLiteral("synth"), QStringLiteral("0.3"),
                                                  QStringLiteral("sine"), QStringLiteral("440")});
        vq::FileItem audio;
        audio.type = QStringLiteral("audio");
        audio.src = QStringLiteral("audio/pip.wav");
        audio.left = 700;
        audio.top = 500;
        audio.width = 32;
        audio.height = 32;
        audio.layer = 60;
        audio.snapMark = 9;
        // The audio row gets an id but no scene item: placeGame creates items for the ids in rects
        // and for the game alone.
        audioId = placeRow(audio);
    }

    // Returns null if the row is not stored or the scene item is of another class, so callers
    // verify the pointer before using it. The scene item is created from the stored row, as are
    // those of the objects.
    vq::Game2Item *placeGame(const QByteArray &file)
    {
        // Written first, so that the file is already in place when the game's item is created.
        dir->writeFile(QString::fromLatin1(game2Source), file);
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = QString::fromLatin1(game2Source);
        row.prevImg = QStringLiteral("N");
        row.left = 10;
        row.top = 500;
        row.width = 32;
        row.height = 32;
        row.layer = 60;
        const int id = placeRow(row);
        if (id <= 0)
            return nullptr;
        // The objects enter the scene before the game. Other rows, such as the hidden ones of
        // objectsShownByTheGame, stay in the title without an item.
        for (int rowId : rects)
            title->createSceneItem(scene, vq::VarnelFile::getItem(rowId));
        return dynamic_cast<vq::Game2Item *>(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
    }

    // Finds the item by its row id. Null means that the row has no item in the scene at the
    // moment, which objectsShownByTheGame uses to see that the highlight object was taken away.
    vq::GraphicsFileItem *sceneItem(int rowId) const
    {
        for (QGraphicsItem *item : scene->items()) {
            // The scene mixes items of several classes, such as pictures and proxies, so the cast
            // filters out those that stand for no row.
            auto *fileItem = dynamic_cast<vq::GraphicsFileItem *>(item);
            if (fileItem && fileItem->id == rowId)
                return fileItem;
        }
        return nullptr;
    }

    // What a click on the object in presentation runs: its row copy's script.
    void click(int rowId)
    {
        vq::GraphicsFileItem *item = sceneItem(rowId);
        // A failed check returns from click alone. The test is marked as failed, but its caller
        // goes on with the next statement.
        QVERIFY(item);
        // Runs the script the item holds at this moment: the game's click script while a find game
        // has the object as a target, otherwise the object's own.
        item->runScript(item->script);
    }

    // Maps a value to an object by position: "kočka" is index 1, hence rects.at(1) with mark 2. An
    // unknown value gives index -1 and so the id -1. It serves only games that give these values
    // to marks 1 to 3 in this order.
    int rectOf(const QString &value) const
    {
        const QStringList names{QStringLiteral("pes"), QStringLiteral("kočka"), QStringLiteral("myš")};
        return rects.value(names.indexOf(value), -1);
    }

    // One line of text for each stored row, audio included. A list taken before a game and one
    // taken after it must be equal, which shows that the game's changes stayed in the scene.
    QStringList storedRows() const
    {
        QStringList rows;
        for (int id : rects + QList<int>{audioId}) {
            const vq::FileItem row = vq::VarnelFile::getItem(id);
            rows << QStringLiteral("%1|%2|%3|%4|%5").arg(row.id).arg(row.script).arg(row.layer).arg(row.visible).arg(row.src);
        }
        return rows;
    }

private slots:
    void initTestCase()
    {
        // The frame, the tick and the score go four times as fast.
        vq::setTimeScale(0.25);
    }

    void init()
    {
        // The title and its page come first, because placeObjects inserts its rows on the active
        // page.
        QVERIFY(openNewTitle(QStringLiteral("Poznávačka"), 800, 600));
        showPage(QSize(800, 600));
        // The store is static and outlives a test. Values left by an earlier one could otherwise
        // make a check on "own" or "game2value" pass.
        vq::ScriptFunc::scriptStore.clear();
        placeObjects();
    }

    void cleanup()
    {
        // Global as well, and set by pictureFromTheTitleInHomeMode. Resetting it here covers the
        // tests that return early on a failure or a skip.
        vq::titlecontext::homeMode = 0;
        closeTitle();
    }

    // --- the click scripts

    void clickScriptHoldsTheValueExactly_data()
    {
        QTest::addColumn<QString>("value");
        // Put between quotes as it is, this value would end the string after "a" and run
        // q.action(1) as code.
        QTest::newRow("quote ends the literal") << QStringLiteral("a\");q.action(1);(\"");
        QTest::newRow("line break") << QStringLiteral("pes\nkočka");
        // Escaping the quote but not the backslash would turn \" into \\", which is an escaped
        // backslash followed by a quote that ends the string. Both characters need escaping.
        QTest::newRow("backslash before the quote") << QStringLiteral("a\\\");q.set(\"injected\",\"1\");//");
        // An HTML parser ends a script element at this tag even within a string literal, so
        // quoting for JavaScript is not enough if the script is placed in a page.
        QTest::newRow("script end tag") << QStringLiteral("x</script><script>q.set(\"injected\",\"1\")</script>");
        QTest::newRow("single quote and tab") << QStringLiteral("it's\tfine");
    }

    void clickScriptHoldsTheValueExactly()
    {
        QFETCH(QString, value);
        // With a single object the draw has one outcome, so the first rectangle is certain to be
        // the target.
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("find"), {{1, value}}));
        QVERIFY(game);
        vqtest::ModalAnswerer answers;
        game->doAction(true);
        QVERIFY(game->isRunning());
        QVERIFY(game->isTurnOpen());
        vq::GraphicsFileItem *target = sceneItem(rects.first());
        // Only the scene item's copy carries the game's script. It is built from the value and the
        // game's id, so that the click can both hand over the answer and reach this game.
        QCOMPARE(target->script, vq::Game2Item::clickScript(value, game->id));
        // The stored script stays in the title.
        QCOMPARE(vq::VarnelFile::getItem(rects.first()).script, QStringLiteral("q.set(\"own\",\"1\");"));
        click(rects.first());
        // The value must come back from the script engine character for character. Together with
        // the score of 1 this shows that the script stored the answer first and then called the
        // game's action.
        QCOMPARE(vq::ScriptFunc::scriptStore.value(QStringLiteral("game2value")), value);
        QVERIFY(!vq::ScriptFunc::scriptStore.contains(QStringLiteral("injected")));
        // One action, the right answer.
        QCOMPARE(game->score(), 1);
        QVERIFY(!game->isTurnOpen());
        QVERIFY(answers.shown().isEmpty());
    }

    void clickScriptEscapesControlCharacters()
    {
        // Characters no file can carry still cannot leave the literal.
        const QString value = QStringLiteral("a\u0001b\u2028c\u2029d\re");
        // JavaScript before ES2019 treats U+2028 and U+2029 as line ends that break a string
        // literal, like a carriage return. They must appear in escaped form.
        const QString script = vq::Game2Item::clickScript(value, 42);
        // The single line feed separates the two statements of the script. One more would mean
        // that a line break got into the literal.
        QCOMPARE(script.count(QLatin1Char('\n')), 1);
        QVERIFY(!script.contains(QChar(0x2028)));
        QVERIFY(!script.contains(QChar(1)));
        QVERIFY(script.endsWith(QStringLiteral("\nq.action(42);")));
    }

    // --- a game in find mode

    void findModeGameToItsScore()
    {
        // The last argument is the delay for the final score, 1 here, so that the score can be
        // seen to stay first and go later.
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("find"),
                                                  {{1, QStringLiteral("pes")}, {2, QStringLiteral("kočka")},
                                                   {3, QStringLiteral("myš")}},
                                                  1));
        QVERIFY(game);
        const QStringList before = storedRows();
        vqtest::ModalAnswerer answers;
        game->doAction(false);
        QVERIFY(game->isRunning());
        QVERIFY(game->headerOverlay());
        // The targets come in an order the test does not know, so it reads the current one each
        // turn. The set shows that no value is asked twice.
        QSet<QString> asked;
        for (int turn = 0; turn < 3; ++turn) {
            QVERIFY(game->isTurnOpen());
            const QString value = game->currentTarget().value;
            QVERIFY(!asked.contains(value));
            asked << value;
            // Polled, because the view may show the new text some time after the turn has begun.
            VQ_WAIT_COMPARE(overlayText(game->headerOverlay()), QStringLiteral("Najdi a kliknutím označ: ") + value);
            // Asked with move layer: raised while asked.
            QCOMPARE(sceneItem(rectOf(value))->graphicsItem()->zValue(), 75.0);

            // A wrong object: the cross, and the right one framed for a second.
            const int wrong = rects.at((rects.indexOf(rectOf(value)) + 1) % 3);
            // The wrong object is the next in the ring: for "myš" at index 2 it is (2 + 1) % 3 =
            // 0, the object of "pes".
            click(wrong);
            QVERIFY(game->answerPicture());
            // The score panel has the same stacking value, and pageLeftDuringAGame looks for it to
            // find anything the game left in the scene.
            QCOMPARE(game->answerPicture()->zValue(), 907.0);
            QCOMPARE(game->answerPicture()->pos(), QPointF(600, 20));
            // Pixmaps have no comparison by content, so both are turned into images. The expected
            // one is scaled with the same mode and to the size of the icon element.
            QCOMPARE(game->answerPicture()->pixmap().toImage(),
                     QPixmap(QStringLiteral(":/test/resources/images/wrong.png"))
                         .scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         .toImage());
            QVERIFY(game->framedItem());
            // The frame goes on the object that was asked for, not on the one clicked.
            QCOMPARE(game->framedItem()->id, rectOf(value));
            QCOMPARE(game->score(), turn);
            VQ_WAIT_VERIFY(!game->framedItem(), QStringLiteral("the frame stays"));

            // The item itself evaluates the last wrong answer again.
            game->doAction(false);
            // The last answer is still the wrong one, so evaluating it once more must leave the
            // score alone.
            QCOMPARE(game->score(), turn);

            // A wrong answer does not close the turn, so the right object still counts: in the
            // first turn the score goes from 0 to 1.
            click(rectOf(value));
            QCOMPARE(game->score(), turn + 1);
            QVERIFY(!game->isTurnOpen());
            QCOMPARE(game->answerPicture()->pixmap().toImage(),
                     QPixmap(QStringLiteral(":/test/resources/images/right2.png"))
                         .scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         .toImage());
            QVERIFY(game->audioPlayer());
            // Follows the sound's path from the snap mark 9 in the game file, through the audio
            // row, to the file that the player loaded.
            QCOMPARE(QFileInfo(loadedFile(game->audioPlayer())).fileName(), QStringLiteral("pip.wav"));
            // A second click within the 4 s is no answer.
            click(rectOf(value));
            QCOMPARE(game->score(), turn + 1);
            // Called directly instead of waiting for the timer. It ends the turn and asks the next
            // target; after the third it ends the game, hence the checks after the loop.
            game->slot_resetAnswer();
        }
        QVERIFY(!game->isRunning());
        QVERIFY(!game->headerOverlay());
        QVERIFY(game->scorePanel());
        // Three of three although each turn had a wrong answer first: wrong answers take nothing
        // off.
        QCOMPARE(game->scoreText(), QStringLiteral("Skóre: 3 z 3"));
        QCOMPARE(game->scorePanel()->zValue(), 907.0);
        const QList<QGraphicsItem *> texts = game->scorePanel()->childItems();
        QCOMPARE(texts.size(), 1);
        // If the child is not a web view the cast gives null, overlayText gives an empty string
        // and the comparison fails cleanly.
        QCOMPARE(overlayText(dynamic_cast<vq::GraphicsWebViewOpt *>(texts.first())), QStringLiteral("Skóre: 3 z 3"));
        // Scripts and stacking values are back; the title is as it was.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(sceneItem(rects.at(i))->script, QStringLiteral("q.set(\"own\",\"%1\");").arg(i + 1));
            // Mark i + 1 was placed on layer 60 + i + 1, so the three values are 61, 62 and 63.
            QCOMPARE(sceneItem(rects.at(i))->graphicsItem()->zValue(), 61.0 + i);
        }
        QCOMPARE(storedRows(), before);
        VQ_WAIT_VERIFY(!game->scorePanel(), QStringLiteral("the score stays after its delay"));
        QVERIFY(answers.shown().isEmpty());
    }

    void promptKeepsOffTheMarksAndTheIcon_data()
    {
        // A byte array, because it is pasted into the bytes of the file and not passed on as a
        // number.
        QTest::addColumn<QByteArray>("fontSize");
        QTest::addColumn<QString>("headerText");
        QTest::newRow("default size") << QByteArray("16") << QString();
        QTest::newRow("1.5 times") << QByteArray("24") << QString();
        QTest::newRow("long task at 1.5 times")
            << QByteArray("24") << QStringLiteral("Najdi na obrázku všechna zvířata, která žijí v lese i na louce");
    }

    // With the answer marks where the configurator puts them at first (the
    // page's top left corner, 100 pixels) and the game's icon there too,
    // the prompt as laid out meets neither.
    void promptKeepsOffTheMarksAndTheIcon()
    {
        QFETCH(QByteArray, fontSize);
        QFETCH(QString, headerText);
        QByteArray file = game2File(QStringLiteral("find"), {{1, QStringLiteral("pes")}, {2, QStringLiteral("kočka")}},
                                    0, headerText);
        const QByteArray icon = "<icon left=\"600\" top=\"20\" width=\"60\" height=\"60\"/>";
        // Replacing text that is not there does nothing and reports nothing. This check stops the
        // test if game2File begins to write the icon differently.
        QVERIFY(file.contains(icon));
        file.replace(icon, "<icon left=\"0\" top=\"0\" width=\"100\" height=\"100\"/>");
        // At size 16 this changes nothing, and the row tests the file with its default size.
        file.replace("font_size=\"16\"", "font_size=\"" + fontSize + "\"");
        vq::Game2Item *game = placeGame(file);
        QVERIFY(game);
        // The row was placed at 10,500. Moving the item to the corner puts it at the top left as
        // well, so the prompt has two things to avoid.
        game->setPos(0, 0);
        vqtest::ModalAnswerer answers;
        game->doAction(false);
        QVERIFY(game->headerOverlay());
        // The position can be judged only after layout, so the wait asks for the text and for a
        // height above zero.
        VQ_WAIT_VERIFY(overlayText(game->headerOverlay()).startsWith(QStringLiteral("Najdi a kliknutím označ: "))
                           && game->headerOverlay()->size().height() > 0,
                       overlayText(game->headerOverlay()));
        vq::GraphicsWebViewOpt *prompt = game->headerOverlay();
        const QSizeF text = prompt->page()->mainFrame()->contentsSize();
        // Four pixels are taken off each side, so the empty rim of the page may touch a neighbour.
        // Contents of 300 by 40 count as 292 by 32, starting 4 pixels in and down.
        const QRectF shown(prompt->scenePos() + QPointF(4, 4), text - QSizeF(8, 8));
        // The answer mark's rectangle and the item's own bounds, both in scene coordinates like
        // the prompt's position. The message gives both rectangles, as a failure depends on fonts
        // and layout.
        for (const QRectF &other : {QRectF(game->answerMarkRect()), game->sceneBoundingRect()})
            QVERIFY2(!shown.intersects(other),
                     qPrintable(QStringLiteral("prompt %1,%2 %3x%4 over %5,%6 %7x%8")
                                    .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                    .arg(other.x()).arg(other.y()).arg(other.width()).arg(other.height())));
    }

    // Made as the teacher makes it: the configurator refuses the pictures
    // until each has a value, typed in its item editor; the game then asks
    // for them by those values and counts the right picture.
    void configuredGameAsksForTheTypedValues()
    {
        QVERIFY(QDir().mkpath(dir->path() + QStringLiteral("/images")));
        const QStringList names{QStringLiteral("slon"), QStringLiteral("žirafa")};
        QList<int> pictures;
        // A blue picture at left 100 on layer 70 and a red one at left 300 on layer 71, each with
        // a real file in the title's images folder.
        for (int i = 0; i < names.size(); ++i) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(i ? Qt::red : Qt::blue);
            const QString src = QStringLiteral("images/z%1.png").arg(i);
            QVERIFY(picture.save(dir->path() + QLatin1Char('/') + src));
            vq::FileItem row;
            row.type = QStringLiteral("image");
            row.src = src;
            row.left = 100 + 200 * i;
            row.top = 100;
            row.width = 40;
            row.height = 30;
            row.layer = 70 + i;
            pictures << placeRow(row);
        }
        // The configurator works in the very folder that game2Source points to, so its file and
        // the game row's source agree.
        const QString folder = QFileInfo(dir->path() + QLatin1Char('/') + QLatin1String(game2Source)).path();
        QVERIFY(QDir().mkpath(folder));
        vqtest::ModalAnswerer answers;
        vq::Game2Dialog dialog{QDir(folder), nullptr};
        dialog.show();
        for (int id : pictures) {
            // The answer is queued before the click, because a modal dialog opened by the click
            // keeps it from returning. An unexpected dialog is rejected, and the item count below
            // then fails.
            answers.pushDialog([id](QWidget *widget) {
                auto *picker = qobject_cast<vq::ShowMediaList *>(widget);
                return picker && picker->pickItem(id) ? picker->result() : int(QDialog::Rejected);
            });
            dialog.findChild<QPushButton *>(QStringLiteral("addItem"))->click();
        }
        QCOMPARE(dialog.itemList().size(), names.size());
        auto *done = dialog.findChild<QPushButton *>(QStringLiteral("done"));
        done->click();
        // The first attempt is refused, and the message names the first item without a value,
        // counted from 1.
        QCOMPARE(answers.last().text,
                 QStringLiteral("Položka 1 nemá hodnotu. Zadejte ji, prosím, tlačítkem \"Upravit\"."));
        QVERIFY(dialog.isVisible() && dialog.result() != QDialog::Accepted);
        for (int r = 0; r < names.size(); ++r) {
            const QString name = names.at(r);
            // Captured by value: the function is stored here and runs later, when the edit button
            // opens the dialog.
            answers.pushDialog([name](QWidget *widget) {
                auto *editor = qobject_cast<vq::Game2DialogEdit *>(widget);
                if (!editor)
                    return int(QDialog::Rejected);
                editor->findChild<QLineEdit *>(QStringLiteral("value"))->setText(name);
                editor->findChild<QPushButton *>(QStringLiteral("done"))->click();
                // The editor sets its own result when its button is clicked. If it refused the
                // value, the refusal would be passed on here rather than hidden.
                return editor->result();
            });
            // Column 6 holds the row's buttons as a widget laid over the cell, so it is fetched
            // from the view and not from the model. The second button opens the editor.
            QWidget *cell = dialog.tableView()->indexWidget(dialog.tableView()->model()->index(r, 6));
            QVERIFY(cell);
            cell->findChildren<QToolButton *>().at(1)->click();   // "Upravit"
        }
        // Forgets the refusal above, so that the next check speaks only of the second attempt.
        answers.clear();
        done->click();
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QFile written(dialog.configFilePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        // placeGame creates scene items for the ids in this list, so the pictures take the place
        // of the rectangles.
        rects = pictures;
        // placeGame writes the bytes back to the same path, so the game runs on exactly what the
        // configurator produced.
        vq::Game2Item *game = placeGame(written.readAll());
        QVERIFY(game);
        game->doAction(false);
        QVERIFY(game->isRunning());
        QSet<QString> asked;
        for (int turn = 0; turn < names.size(); ++turn) {
            QVERIFY(game->isTurnOpen());
            const QString value = game->currentTarget().value;
            QVERIFY2(names.contains(value) && !asked.contains(value), qPrintable(value));
            asked << value;
            VQ_WAIT_COMPARE(overlayText(game->headerOverlay()), QStringLiteral("Najdi a kliknutím označ: ") + value);
            // The object is found through the test's own list of names, as rectOf knows only the
            // three values of the rectangles.
            click(pictures.at(names.indexOf(value)));
            QCOMPARE(game->score(), turn + 1);
            game->slot_resetAnswer();
        }
        QCOMPARE(game->scoreText(), QStringLiteral("Skóre: 2 z 2"));
    }

    void textsAreShownAsPlainText()
    {
        // Used both as the value and as the header. Read as HTML it would show without the tags
        // and with "&amp;" turned into "&", so the comparison would fail.
        const QString markup = QStringLiteral("<b>tučně</b> &amp;");
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("pick"), {{1, markup}}, 0, markup));
        QVERIFY(game);
        vqtest::ModalAnswerer answers;
        game->doAction(false);
        QCOMPARE(overlayText(game->headerOverlay()), markup);
        // Stands in for a click in the pick list by passing the picked text directly.
        game->slot_itemSelected(markup);
        game->slot_resetAnswer();
        QVERIFY(game->scorePanel());
        QCOMPARE(overlayText(dynamic_cast<vq::GraphicsWebViewOpt *>(game->scorePanel()->childItems().value(0))),
                 QStringLiteral("Skóre: 1 z 1"));
        // A delay of 0 takes the score away at once.
        VQ_WAIT_VERIFY(!game->scorePanel(), QStringLiteral("the score stays"));
    }

    void findModeAnswersOnlyFromTargets()
    {
        // Two objects share one value, so the game has two targets that a user cannot tell apart
        // by the prompt.
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("find"),
                                                  {{1, QStringLiteral("pes")}, {2, QStringLiteral("pes")}}));
        QVERIFY(game);
        vqtest::ModalAnswerer answers;
        game->doAction(false);
        // An object that is no target keeps its own script: no answer.
        click(rects.at(2));
        QVERIFY(!game->answerPicture());
        // The rectangle with mark 3 is not in the file. Its own script ran and stored "3", so the
        // game leaves objects it does not use alone.
        QCOMPARE(vq::ScriptFunc::scriptStore.value(QStringLiteral("own")), QStringLiteral("3"));
        // Either object of the value answers the target asked.
        const int other = game->currentTarget().itemId == rects.at(0) ? rects.at(1) : rects.at(0);
        click(other);
        // An answer is judged by its value and not by the id of the clicked object. If the first
        // rectangle is asked, clicking the second scores.
        QCOMPARE(game->score(), 1);
    }

    // --- a game in pick mode

    void pickModeGameByTheList()
    {
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("pick"),
                                                  {{1, QStringLiteral("pes")}, {2, QStringLiteral("kočka")},
                                                   {3, QStringLiteral("myš")}}));
        QVERIFY(game);
        vqtest::ModalAnswerer answers;
        game->doAction(false);
        QVERIFY(game->pickList());
        vq::Game2ItemMenu *list = game->pickList();
        QVERIFY(list->graphicsProxyWidget());
        // The list is a widget shown in the page through a proxy item, so it belongs to the same
        // scene as the objects.
        QCOMPARE(list->graphicsProxyWidget()->scene(), static_cast<QGraphicsScene *>(scene));
        QStringList lines;
        for (const vq::Game2MenuEntry &entry : list->entries())
            lines << entry.text;
        QCOMPARE(lines, (QStringList{QStringLiteral("pes"), QStringLiteral("kočka"), QStringLiteral("myš")}));
        // Clicks on the objects are no answers in pick mode.
        QVERIFY(sceneItem(rects.first())->script.startsWith(QStringLiteral("q.set(\"own\"")));
        QSet<int> marked;
        for (int turn = 0; turn < 3; ++turn) {
            const QString value = game->currentTarget().value;
            QVERIFY(game->framedItem());
            // Pick mode turns the question round: the game frames an object and the user picks its
            // value from the list. The frame is there without any wrong answer.
            QCOMPARE(game->framedItem()->id, rectOf(value));
            QVERIFY(!marked.contains(rectOf(value)));
            marked << rectOf(value);
            const int line = lines.indexOf(value);
            const int wrongLine = (line + 1) % 3;
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(10, 24 * wrongLine + 5));
            QCOMPARE(game->score(), turn);
            QVERIFY(game->answerPicture());
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(10, 24 * line + 5));
            QCOMPARE(game->score(), turn + 1);
            game->slot_resetAnswer();
        }
        QCOMPARE(game->scoreText(), QStringLiteral("Skóre: 3 z 3"));
        // A QPointer becomes null when its object is destroyed. The wait below therefore shows
        // that the proxy was deleted and not merely forgotten by the game.
        QPointer<QGraphicsProxyWidget> proxy = list->graphicsProxyWidget();
        VQ_WAIT_VERIFY(!game->pickList() && !proxy, QStringLiteral("the list stays"));
        QVERIFY(!game->framedItem());
    }

    // --- the pick list's lines

    void pickListLines_data()
    {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pressY");
        QTest::addColumn<int>("heightAfterTwo");
        // An empty text here means that the press must not send the signal at all.
        QTest::addColumn<QString>("picked");
        // A font size of 0 gives lines without height, so the list stays 0 pixels high after two
        // entries and no press can hit one.
        QTest::newRow("font size 0") << 0 << QStringLiteral("pes") << 0 << 0 << QString();
        // The first line covers pixels 0 to 23, so 24 is the first pixel of the second. The next
        // row presses 23, the other side of that border.
        QTest::newRow("boundary press picks the lower line") << 20 << QStringLiteral("pes") << 24 << 48
                                                             << QStringLiteral("second");
        QTest::newRow("last pixel of the first line") << 20 << QStringLiteral("pes") << 23 << 48
                                                      << QStringLiteral("pes");
        // Two lines end at pixel 47. A press at 48 is just past them and must pick nothing.
        QTest::newRow("below the last line") << 20 << QStringLiteral("pes") << 48 << 48 << QString();
        // Lines of 18 pixels at size 15, so two make 36 and a press at 18 already belongs to the
        // second. The ratio of 1.2 is the same as at size 20.
        QTest::newRow("size 15 truncates") << 15 << QStringLiteral("pes") << 18 << 36 << QStringLiteral("second");
    }

    void pickListLines()
    {
        QFETCH(int, fontSize);
        QFETCH(QString, text);
        QFETCH(int, pressY);
        QFETCH(int, heightAfterTwo);
        QFETCH(QString, picked);
        // Made without a parent, a game or a scene: the list needs none of them to lay out its
        // lines and report a pick.
        vq::Game2ItemMenu list(5, 6, 200, QStringLiteral("DejaVu Sans"), fontSize, Qt::black, Qt::white, nullptr);
        QCOMPARE(list.geometry().topLeft(), QPoint(5, 6));
        list.addEntry(text);
        list.addEntry(QStringLiteral("second"));
        QCOMPARE(list.height(), heightAfterTwo);
        QSignalSpy clicked(&list, &vq::Game2ItemMenu::signal_clicked);
        // A press without a release is enough, so the signal is expected from the press itself.
        QTest::mousePress(&list, Qt::LeftButton, Qt::NoModifier, QPoint(10, pressY));
        if (picked.isEmpty()) {
            QCOMPARE(clicked.size(), 0);
        } else {
            QCOMPARE(clicked.size(), 1);
            QCOMPARE(clicked.first().first().toString(), picked);
        }
        list.clearEntries();
        // Clearing removes the entries but keeps the height the list had grown to.
        QCOMPARE(list.height(), heightAfterTwo);
    }

    void pickListCentresWhatFits()
    {
        vq::Game2ItemMenu list(0, 0, 101, QStringLiteral("DejaVu Sans"), 20, Qt::black, Qt::white, nullptr);
        list.addEntry(QStringLiteral("ab"));
        list.addEntry(QStringLiteral("velmi dlouhé jméno, které se nevejde"));
        // Text narrower than the 101 pixels is moved right to sit in the middle. Text that is too
        // wide would get a negative offset, so it is held at 0 and its beginning stays readable.
        QVERIFY(list.entries().at(0).offset > 0);
        QCOMPARE(list.entries().at(1).offset, 0);
    }

    // --- leaving the page during a game

    void pageLeftDuringAGame_data()
    {
        QTest::addColumn<bool>("clearScene");
        QTest::newRow("the item alone") << false;
        QTest::newRow("the whole page") << true;
    }

    void pageLeftDuringAGame()
    {
        QFETCH(bool, clearScene);
        // The delay of 3 plays no part, as the game is left in its first turn and never gets to
        // its score.
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("find"),
                                                  {{1, QStringLiteral("pes")}, {2, QStringLiteral("kočka")}}, 3));
        QVERIFY(game);
        vqtest::ModalAnswerer answers;
        game->doAction(false);
        const QString value = game->currentTarget().value;
        // A wrong answer leaves the cross and the frame, a right one the tick.
        click(rectOf(value == QStringLiteral("pes") ? QStringLiteral("kočka") : QStringLiteral("pes")));
        QVERIFY(game->answerPicture());
        QVERIFY(game->framedItem());
        // Neither way of leaving deletes the overlay by name here, so the pointer that clears
        // itself tells whether it went along with the game.
        QPointer<vq::GraphicsWebViewOpt> overlay = game->headerOverlay();
        QVERIFY(overlay);
        if (clearScene) {
            // Deletes the objects and the game together. The game's clean-up must cope with
            // objects that may already be gone.
            scene->clear();
        } else {
            // Deleting a graphics item also takes it out of its scene. The objects stay, so the
            // game has to give back their scripts and layers and remove its frame and pictures on
            // the way out.
            delete game;
            // The page keeps its objects with their own scripts and layers,
            // and nothing of the game.
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(sceneItem(rects.at(i))->script, QStringLiteral("q.set(\"own\",\"%1\");").arg(i + 1));
                QCOMPARE(sceneItem(rects.at(i))->graphicsItem()->zValue(), 61.0 + i);
                QVERIFY(!sceneItem(rects.at(i))->overstrikeFrameItem());
            }
            for (QGraphicsItem *item : scene->items())
                QVERIFY(item->zValue() != 907.0);
        }
        QVERIFY(!overlay);
        // What was queued for the page runs without the item.
        QCoreApplication::sendPostedEvents();
        // Deletions asked for with deleteLater can stay queued after the plain call, so they are
        // sent by their type. Anything still pointing at the deleted game would show up here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(answers.shown().isEmpty());
    }

    void fileOutsideTheTitleIsNotRead()
    {
        // A file beside the title folder, named by a source that climbs out.
        const QString outside = QFileInfo(dir->path()).absolutePath() + QStringLiteral("/g2out/game2_config.xml");
        QDir().mkpath(QFileInfo(outside).path());
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A complete, valid game. An empty pool can then only come from refusing the place, not
        // from a missing or broken file.
        file.write(game2File(QStringLiteral("find"), {{1, QStringLiteral("pes")}}));
        file.close();
        vq::FileItem row;
        row.type = QStringLiteral("game");
        // "swf/.." leads back to the title folder and the second ".." to its parent, so the path
        // ends at the file written above.
        row.src = QStringLiteral("swf/../../g2out/game2_config.xml");
        row.width = 32;
        row.height = 32;
        row.id = placeRow(row);
        // The item is created directly and handed to the scene, which owns it from then on.
        // placeGame would write a file under the normal source.
        auto *game = new vq::Game2Item(view, vq::VarnelFile::getItem(row.id), 0);
        scene->addItem(game);
        QVERIFY(game->configFilePath().isEmpty());
        QVERIFY(game->exerciseFolder().isEmpty());
        vqtest::ModalAnswerer answers;
        game->loadConfig();
        // Exactly one message for the refused file, and no target in the pool. The count is
        // checked again after the configurator slot to show that this one opens nothing.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QVERIFY(game->pool().isEmpty());
        // No configurator opens on a folder outside the title.
        game->slot_configurator();
        QCOMPARE(answers.shown().size(), 1);
        // The file lies beside the title folder, so the test takes it away itself. Removing the
        // folder works only once it is empty.
        QFile::remove(outside);
        QDir().rmdir(QFileInfo(outside).path());
    }

    void deactivatedItemStartsOnlyWhenForced()
    {
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("find"), {{1, QStringLiteral("pes")}}));
        QVERIFY(game);
        // The flag blocks an ordinary action; passing true to doAction starts the game in spite of
        // it.
        game->setDeactivated(true);
        vqtest::ModalAnswerer answers;
        game->doAction(false);
        QVERIFY(!game->isRunning());
        game->doAction(true);
        QVERIFY(game->isRunning());
    }

    void menuHasNoConversion()
    {
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("find"), {{1, QStringLiteral("pes")}}));
        QVERIFY(game);
        game->buildContextMenu(nullptr);
        QMenu *menu = game->ensureContextMenu();
        QVERIFY(menu);
        QStringList texts;
        // Separators have no text of their own, so they are shown as "-" and can be checked by
        // position like the entries.
        for (QAction *action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QVERIFY2(!texts.contains(QStringLiteral("Změnit na hru")), qPrintable(texts.join(QLatin1Char('|'))));
        // Only the last three entries are fixed here, so entries added further up do not break the
        // test.
        QCOMPARE(texts.mid(texts.size() - 3),
                 (QStringList{QStringLiteral("Upravit hru..."), QStringLiteral("-"), QStringLiteral("Vlastnosti...")}));
    }

    // --- the property dialog from the content lists

    void propertiesOfARowWithoutItem()
    {
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("find"), {{1, QStringLiteral("pes")}}));
        QVERIFY(game);
        const int id = game->id;
        // Removes the item from the page and leaves its row in the title, which is the state of a
        // row on a page not shown.
        delete game;
        const QString picture = vq::VarnelFile::getItem(id).prevImg;
        vqtest::ModalAnswerer answers;
        bool nameShown = false;
        answers.pushDialog([&nameShown](QWidget *dialog) {
            auto *prop = qobject_cast<vq::ItemProp *>(dialog);
            if (!prop)
                return int(QDialog::Rejected);
            // Visibility is asked relative to the dialog, so the answer does not depend on the
            // dialog itself being on the screen.
            nameShown = prop->findChild<QWidget *>(QStringLiteral("name"))
                        && prop->findChild<QWidget *>(QStringLiteral("name"))->isVisibleTo(prop);
            prop->setLeft(120);
            prop->setTop(130);
            prop->setItemWidth(64);
            prop->setItemHeight(48);
            prop->setLayer(70);
            return int(QDialog::Accepted);
        });
        // As the media list runs it for a row whose page is not shown.
        vq::ShowMediaList::editGameProperties(vq::VarnelFile::getItem(id), nullptr);
        // Set only within the queued function, so this also proves that the property dialog was
        // opened.
        QVERIFY(nameShown);
        const vq::FileItem stored = vq::VarnelFile::getItem(id);
        QCOMPARE(QRect(stored.left, stored.top, stored.width, stored.height), QRect(120, 130, 64, 48));
        QCOMPARE(stored.layer, 70);
        // The dialog changed position, size and layer. The source and the picture were not touched
        // and must come through the saving unchanged.
        QCOMPARE(stored.src, QString::fromLatin1(game2Source));
        QCOMPARE(stored.prevImg, picture);
    }

    // --- highlight, detail, label and final objects

    void objectsShownByTheGame()
    {
        QList<int> hidden;
        // The ids are kept in this order: 0 highlight, 1 detail, 2 label, 3 final object. Mark 9
        // is left out because the audio row has it.
        for (int mark : {7, 8, 10, 11}) {
            vq::FileItem row;
            row.type = QStringLiteral("rect");
            row.left = 10 * mark;
            row.top = 10;
            row.width = 30;
            row.height = 30;
            row.layer = 55;
            row.snapMark = mark;
            row.brushColor = QStringLiteral("#ff00ff00");
            row.visible = false;
            // Inserted without placeRow, which would make the rows visible. They get no scene item
            // either, so the game has to create what it shows.
            hidden << title->insertItem(row, title->activePageId());
        }
        // Written by hand because game2File has no highlight, detail or label. Header, icon, menu
        // and sounds are missing too, so the game has to run without them.
        const QByteArray file = "<game type=\"find\"><items><item snap_mark=\"1\" value=\"pes\" highlight=\"7\" "
                                "detail=\"8\" label=\"10\"/><item snap_mark=\"2\" value=\"kočka\"/></items>"
                                "<final_item snap_mark=\"11\" delay=\"5\"/></game>";
        vq::Game2Item *game = placeGame(file);
        QVERIFY(game);
        vqtest::ModalAnswerer answers;
        game->doAction(false);
        // Draw until the object with the highlight is asked.
        while (game->currentTarget().value != QStringLiteral("pes") && game->isRunning()) {
            // Answers the other object correctly to get past it. With two targets this happens
            // once at most, so the loop ends with "pes" asked.
            game->slot_itemSelected(game->currentTarget().value);
            game->slot_resetAnswer();
        }
        QVERIFY(game->isRunning());
        const int before = game->score();
        // A wrong answer shows the highlight object for a second instead of a frame.
        game->slot_itemSelected(QStringLiteral("kočka") == game->currentTarget().value ? QStringLiteral("pes")
                                                                                      : QStringLiteral("kočka"));
        // The highlight is reported by its row id, and -1 stands for none. The id is that of the
        // hidden row with mark 7.
        QCOMPARE(game->shownHighlight(), hidden.at(0));
        QVERIFY(!game->framedItem());
        QVERIFY(sceneItem(hidden.at(0)) && sceneItem(hidden.at(0))->graphicsItem()->isVisible());
        // The object is not just hidden again: its item leaves the scene, as it was created for
        // this showing.
        VQ_WAIT_VERIFY(game->shownHighlight() == -1 && !sceneItem(hidden.at(0)),
                       QStringLiteral("the highlight object stays"));

        game->slot_itemSelected(QStringLiteral("pes"));
        QCOMPARE(game->score(), before + 1);
        QVERIFY(game->detailObject() && game->detailObject()->isVisible());
        QCOMPARE(game->detailObject()->zValue(), 77.0);
        QCOMPARE(game->labelObjects().size(), 1);
        QVERIFY(game->labelObjects().first()->isVisible());
        // The title keeps the objects hidden.
        QVERIFY(!vq::VarnelFile::getItem(hidden.at(1)).visible);
        // If "pes" came second the game is over now; if it came first one turn is left, which the
        // next lines answer. Both ways end at two of two.
        game->slot_resetAnswer();
        if (game->isRunning()) {
            game->slot_itemSelected(game->currentTarget().value);
            game->slot_resetAnswer();
        }
        QVERIFY(!game->isRunning());
        QCOMPARE(game->scoreText(), QStringLiteral("Skóre: 2 z 2"));
        // The detail object goes with its turn, while the label and the final object stay on the
        // page after the end.
        QVERIFY(!game->detailObject());
        QVERIFY(game->finalObject() && game->finalObject()->isVisible());
        QGraphicsItem *label = game->labelObjects().value(0);
        QVERIFY(label && label->isVisible());

        // A new game clears what the last one left.
        QGraphicsItem *finalObject = game->finalObject();
        // The game has ended, so the same action starts a new one.
        game->doAction(false);
        QVERIFY(game->isRunning());
        QVERIFY(!game->scorePanel());
        // The pointers are used after the restart, so this relies on the game hiding these items
        // and not deleting them at once.
        QVERIFY(!finalObject->isVisible());
        QVERIFY(!label->isVisible());
        QVERIFY(game->labelObjects().isEmpty());

        // The configurator ends the game without a score, and opens on the
        // game's own file.
        int listed = -1;
        answers.pushDialog([&listed](QWidget *dialog) {
            if (auto *configurator = qobject_cast<vq::Game2Dialog *>(dialog))
                listed = configurator->itemList().size();
            return int(QDialog::Rejected);
        });
        game->slot_configurator();
        // Starts at -1 and changes only if the configurator opens, so a value above zero proves
        // both that it opened and that it read the game's items.
        QVERIFY(listed > 0);
        QVERIFY(!game->isRunning());
        QVERIFY(!game->scorePanel());
        QVERIFY(!game->headerOverlay());
        QCOMPARE(sceneItem(rects.first())->script, QStringLiteral("q.set(\"own\",\"1\");"));
    }

    void pictureFromTheTitleInHomeMode_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("folder copied") << false;
        QTest::newRow("copy fails") << true;
    }

    void pictureFromTheTitleInHomeMode()
    {
        QFETCH(bool, locked);
        vq::Game2Item *game = placeGame(game2File(QStringLiteral("find"), {{1, QStringLiteral("pes")}}));
        QVERIFY(game);
        const int id = game->id;
        const vq::FileItem before = vq::VarnelFile::getItem(id);
        const QString home = vq::titlecontext::docFolderPath(true);
        // Written before the folder is locked. The path is joined without a slash, so the folder
        // path has to end with one.
        QVERIFY(!vqtest::writePictureAt(home + QStringLiteral("images/obr.png"), 40, 30).isEmpty());
        vq::titlecontext::homeMode = 1;
        // Held by a smart pointer, so that the folder is also released when a check or the skip
        // leaves the test early.
        std::unique_ptr<vqtest::LockedFolder> lock;
        if (locked) {
            lock.reset(new vqtest::LockedFolder(home));
            // Some accounts, such as root, can write in spite of the permissions. The failure
            // cannot be produced then, so the row is skipped.
            if (!lock->isLocked())
                QSKIP("the home folder cannot be made read-only here");
        }
        vqtest::ModalAnswerer answers;
        answers.pushDialog([](QWidget *dialog) {
            auto *prop = qobject_cast<vq::ItemProp *>(dialog);
            if (!prop)
                return int(QDialog::Rejected);
            prop->findChild<QLineEdit *>(QStringLiteral("prevImg"))->setText(QStringLiteral("obr.png"));
            prop->setLayer(71);
            return int(QDialog::Accepted);
        });
        game->editProp();
        // Released as soon as the dialog is done, before the checks, so that a failing check
        // leaves no locked folder to the clean-up.
        lock.reset();
        const vq::FileItem row = vq::VarnelFile::getItem(id);
        // Position, size and layer are saved either way.
        QCOMPARE(row.layer, 71);
        QCOMPARE(game->zValue(), 71.0);
        if (locked) {
            QVERIFY2(answers.sawText(QStringLiteral("Nepodařilo se vytvořit adresář")),
                     qPrintable(answers.shown().isEmpty() ? QString() : answers.last().text));
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            // Source, home flag and picture change together or not at all. A row pointing to the
            // home folder without the copied files would lose its game, so a failed copy leaves
            // all three as they were.
            QCOMPARE(row.src, before.src);
            QCOMPARE(row.home, before.home);
            QCOMPARE(row.prevImg, before.prevImg);
            QCOMPARE(game->src, before.src);
            QVERIFY(!game->home);
            return;
        }
        QVERIFY(answers.shown().size() == 1);
        QVERIFY(row.home);
        // The game gets a new exercise folder in the home folder, under a name of its own, and the
        // row's source now leads there.
        QVERIFY2(row.src.startsWith(QStringLiteral("swf/user_swf/exc")) && row.src != before.src, qPrintable(row.src));
        QVERIFY(row.src.endsWith(QStringLiteral("/game2_config.xml")));
        QVERIFY(QFile::exists(home + row.src));
        // The dialog was given the bare file name; the row stores it with the images folder in
        // front.
        QCOMPARE(row.prevImg, QStringLiteral("images/obr.png"));
        QCOMPARE(game->src, row.src);
        // The live item follows the row at once, so that what it reads next comes from the copy
        // and not from the folder in the title.
        QCOMPARE(game->exerciseFolder(), QFileInfo(home + row.src).absolutePath());
    }
};

// Creates the application object with widget support, which the scene, the dialogs and the web
// views need before the first test runs.
QTEST_MAIN(TestGame2)
#include "tst_game2.moc"
