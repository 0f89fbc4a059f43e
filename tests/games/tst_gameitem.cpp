// A game on the page: its menu, its property dialog writing only what
// changed, the presses it hands to its game (never under the hand tool),
// its size, its home flag, its sounds and background from the game folder,
// and the size fitting the game runtimes share.

#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "OpenTitleFixture.h"

#include "games/game1/Game1ItemW.h"
#include "games/common/GameHeaderWidget.h"
#include "games/game6/Game6ItemAnimation.h"
#include "games/game6/Game6ItemSelect.h"
#include "games/game6/Game6ItemW.h"
#include "games/game7/Game7Config.h"
#include "games/game7/Game7ItemW.h"
#include "items/games/Game1Item.h"
#include "items/games/Game7Item.h"
#include "items/games/Game6Item.h"
#include "items/games/GameItemFit.h"
#include "items/games/GameItemPixmap.h"
#include "mainwindow/MainWindow.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/TimeScale.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMediaPlayer>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// The game 1 file that init() writes into the title before each test; gameRow() points to it.
const char gameSource[] = "swf/user_swf/exc0001/game1_config.xml";

// Counts the mouse events a runtime widget receives.
class PressCounter : public QObject
{
public:
    // Presses and double clicks are counted apart, since a double click on the page must reach the
    // game as a press.
    int presses = 0;
    int doubleClicks = 0;

protected:
    // Returns false so that the event goes on to the widget: the filter watches and does not take
    // part.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        else if (event->type() == QEvent::MouseButtonDblClick)
            ++doubleClicks;
        return false;
    }
};

// A short silent WAV file.
QByteArray silentWav()
{
    // At 8000 samples a second this is a tenth of a second. With two bytes a sample the data is
    // 1600 bytes, the RIFF size 36 + 1600 = 1636 and the file 1644 bytes.
    const quint32 samples = 800;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    // writeRawData() puts the four letters alone; the stream operator for a C string would add a
    // length before them.
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // The format block: 16 bytes long, PCM, one channel, 8000 samples and 16000 bytes a second, 2
    // bytes per frame and 16 bits per sample. The values depend on each other: 8000 x 2 gives the
    // 16000.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(0);
    return data;
}

// Separators have no text of their own, so they become "-", which lets one list comparison check
// both the entries and their grouping.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Asks the player which file it holds, whichever of its two engines it runs on. The result is
// empty for another kind of player or when neither engine exists.
QString loadedFile(vq::AbstractAudioPlayer *player)
{
    auto *multimedia = qobject_cast<vq::MultimediaAudioPlayer *>(player);
    if (!multimedia)
        return QString();
    if (QMediaPlayer *engine = multimedia->multimediaEngine())
        return engine->media().request().url().toLocalFile();
    // This engine is read by the name of its property, so its class need not be known here.
    if (QObject *engine = reinterpret_cast<QObject *>(multimedia->avEngine()))
        return engine->property("file").toString();
    return QString();
}

} // namespace

// QObject comes first for moc, and the private fixture supplies title, dir, scene and view. The
// helpers below each store a file and a row and then build the item from the stored row, as the
// page would.
class TestGameItem : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // The place 10, 20 and the size 300 x 200 come back in many expectations below. The row is
    // unlocked unless a helper locks it.
    vq::FileItem gameRow(bool ignoreMove = false)
    {
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = QLatin1String(gameSource);
        row.name = QStringLiteral("Housenka");
        row.left = 10;
        row.top = 20;
        row.width = 300;
        row.height = 200;
        row.layer = 111;
        row.visible = true;
        row.ignoreMove = ignoreMove;
        return row;
    }

    // A stored game 1 on the page.
    vq::Game1Item *addGame(bool ignoreMove = false)
    {
        // Returns null when the row cannot be stored, so the tests verify the item first. Once
        // added, the item belongs to the scene.
        vq::FileItem row = gameRow(ignoreMove);
        const int id = title->insertItem(row, title->activePageId());
        if (id <= 0)
            return nullptr;
        auto *item = new vq::Game1Item(view, vq::VarnelFile::getItem(id), false, 0);
        scene->addItem(item);
        return item;
    }

    // Sends a left button event straight to an item of the given scene. The point 50, 150 lies low
    // in a 200 high game, below the strip with its texts, so the press lands on the game itself.
    static void press(QGraphicsScene *on, QGraphicsItem *item, QEvent::Type type, bool *accepted = nullptr)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setPos(QPointF(50, 150));
        event.setScenePos(item->mapToScene(QPointF(50, 150)));
        // Starts as not accepted, so an accepted event afterwards means that the item took it.
        event.setAccepted(false);
        on->sendEvent(item, &event);
        if (accepted)
            *accepted = event.isAccepted();
    }

    // A game 7 on the page from a file the writer made: level 1 "ko, čič,
    // ka" with "pes" beside it and a sound, level 2 a picture card, a gap
    // and a fixed card; a final picture and a next button.
    vq::Game7Item *addGame7(bool right = false)
    {
        // The pictures and the sound are written first, so that the names in the configuration
        // lead to real files in the same folder.
        const QString folder = QStringLiteral("swf/user_swf/exc0007/");
        dir->writePicture(folder + QStringLiteral("obr.png"), 80, 60, 0x3366ffu);
        dir->writePicture(folder + QStringLiteral("karta.png"), 40, 40, 0xffaa00u);
        dir->writePicture(folder + QStringLiteral("konec.png"), 50, 50, 0x00aa00u);
        dir->writePicture(folder + QStringLiteral("dal.png"), 30, 30, 0x884400u);
        dir->writeFile(folder + QStringLiteral("ko.wav"), silentWav());
        // A new configuration already holds one level: levels.first() is filled in without adding
        // it, and the second level is appended.
        vq::Game7Config config;
        config.nextButton = QStringLiteral("dal.png");
        config.finalImage = QStringLiteral("konec.png");
        config.directionRight = right;
        config.levels.first().image = QStringLiteral("obr.png");
        config.levels.first().sound = QStringLiteral("ko.wav");
        config.levels.first().answer = QStringLiteral("ko, čič, ka");
        config.levels.first().additional = QStringLiteral("pes");
        vq::Game7ConfigLevel second;
        second.image = QStringLiteral("obr.png");
        second.answer = QStringLiteral("<img karta.png>, _, #je");
        second.additional = QStringLiteral("ko");
        config.levels.append(second);
        QString error;
        // The game's own writer makes the file, so the tests also cover reading back what it
        // writes. A failed write gives null.
        if (!config.write(dir->path() + QLatin1Char('/') + folder + QStringLiteral("game7_config.xml"), &error))
            return nullptr;
        vq::FileItem row = gameRow();
        row.src = folder + QStringLiteral("game7_config.xml");
        row.width = 600;
        row.height = 400;
        // Locked, so that a press plays the game and does not move it about the page.
        row.locked = true;
        const int id = title->insertItem(row, title->activePageId());
        if (id <= 0)
            return nullptr;
        auto *item = new vq::Game7Item(view, vq::VarnelFile::getItem(id), false, 0);
        scene->addItem(item);
        return item;
    }

    // Finds a card on offer by its text; null if there is none. A card made from a picture has the
    // picture's name in angle brackets as its text, such as "<karta.png>".
    static vq::Game7Piece *paletteCard(vq::Game7ItemW *w, const QString &text)
    {
        for (vq::Game7Piece *piece : w->paletteList())
            if (piece->text == text)
                return piece;
        return nullptr;
    }

    // True while at least one card is on its way. Tests wait for this to end before they look at
    // places, since a moving card has no settled rectangle.
    static bool flying(vq::Game7ItemW *w)
    {
        for (vq::Game7Piece *piece : w->allPieces())
            if (piece->animating)
                return true;
        return false;
    }

    // Describes the cards with their places for the message of a failed wait, for example
    // "ko@120,40".
    static QString piecesSeen(vq::Game7ItemW *w)
    {
        QStringList seen;
        for (vq::Game7Piece *piece : w->allPieces())
            seen << QStringLiteral("%1@%2,%3%4").arg(piece->text).arg(piece->rect.x()).arg(piece->rect.y())
                        .arg(piece->animating ? QStringLiteral(" flying") : QString());
        return seen.join(QStringLiteral("; "));
    }

    // A click on a palette card: press and release without motion.
    static void clickCard(vq::Game7ItemW *w, const QString &text)
    {
        // The card is looked up for each click, because its place depends on the current size and
        // level.
        vq::Game7Piece *piece = paletteCard(w, text);
        QVERIFY2(piece, qPrintable(text));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, piece->rect.center());
    }

    // Sends the motion in two steps, a short one of 6 pixels and then the jump to the target, so
    // the game sees the pointer leave the press point before it arrives. Both carry the left
    // button as held; without that they would be plain hovering.
    static void drag(vq::Game7ItemW *w, const QPoint &from, const QPoint &to)
    {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent pass(QEvent::MouseMove, from + QPoint(6, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &pass);
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }

    // Renders the widget into a picture, so a colour can be checked without the widget being on
    // the screen. The whole widget is painted again for each pixel asked for.
    static QRgb pixelAt(QWidget *w, const QPoint &at)
    {
        return w->grab().toImage().pixel(at);
    }

    // A locked game 6 at (10, 20), 300 x 200, from a file in the configurator's
    // format.
    vq::Game6Item *addGame6(const QByteArray &file, bool locked = true)
    {
        // The three pictures have the names that game6File() gives to the answer box: neutral,
        // correct and wrong.
        const QString folder = QStringLiteral("swf/user_swf/exc0006/");
        dir->writePicture(folder + QStringLiteral("neutral.png"), 20, 20, 0x808080u);
        dir->writePicture(folder + QStringLiteral("correct.png"), 20, 20, 0x00ff00u);
        dir->writePicture(folder + QStringLiteral("wrong.png"), 20, 20, 0xff0000u);
        dir->writeFile(folder + QStringLiteral("game6_config.xml"), file);
        vq::FileItem row = gameRow();
        row.src = folder + QStringLiteral("game6_config.xml");
        row.locked = locked;
        const int id = title->insertItem(row, title->activePageId());
        if (id <= 0)
            return nullptr;
        auto *item = new vq::Game6Item(view, vq::VarnelFile::getItem(id), false, 0);
        scene->addItem(item);
        return item;
    }

    // Builds a complete file around the given levels. The extra text goes before them, which is
    // where the geometry tests put their element. The answer box is 40 x 40 and punctuation is
    // off, and several tests depend on both.
    static QByteArray game6File(const char *type, const QByteArray &texts, const QByteArray &extra = QByteArray())
    {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game type=\"") + type
               + "\" punctuation=\"false\" background_color=\"#ffffff\" border=\"1\" border_color=\"#000000\">\n"
                 " <font family=\"DejaVu Sans\" size=\"14\" color=\"#000000\"/>\n"
                 " <colors choice=\"#0000ff\" choice_bg=\"#eeeeff\" hover=\"#ff0000\" hover_bg=\"#ffeeee\" "
                 "corrected=\"#ff0000\" corrected_bg=\"#ffff00\" select_text=\"#000000\" select_bg=\"#ffffff\" "
                 "select_hover=\"#cccccc\"/>\n"
                 " <animation neutral=\"neutral.png\" correct=\"correct.png\" wrong=\"wrong.png\" width=\"40\" height=\"40\"/>\n"
               + extra + texts + "</game>\n";
    }

    // Finds the first token with this text at or after from, or -1. Places, words and punctuation
    // are all tokens, so an index stays good as long as the level is not laid out with other
    // tokens.
    static int tokenIndex(vq::Game6ItemW *w, const QString &text, int from = 0)
    {
        const QList<vq::Game6Token> tokens = w->currentTokens();
        for (int i = from; i < tokens.size(); ++i)
            if (tokens.at(i).text == text)
                return i;
        return -1;
    }

    // A left press of the page on a token of the game.
    void pressToken(vq::Game6Item *item, int index)
    {
        // A token's rectangle is in the coordinates of the runtime widget. Game 6 has no strip
        // above it, so the same numbers are valid in the item and can be sent as its position.
        const QRect r = item->runtimeWidget()->currentTokens().at(index).rect;
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setPos(QPointF(r.center()));
        event.setScenePos(item->mapToScene(QPointF(r.center())));
        scene->sendEvent(item, &event);
    }

    // The answer box is an item of its own in the scene, so the press is sent to it and not to the
    // game. The point 5, 5 lies inside its 40 x 40.
    void clickBox(vq::Game6Item *item)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setPos(QPointF(5, 5));
        event.setScenePos(item->animation()->mapToScene(QPointF(5, 5)));
        scene->sendEvent(item->animation(), &event);
    }

private slots:
    void initTestCase()
    {
        // Set before a sound is played, so the GStreamer backend of Qt Multimedia uses a sink that
        // needs no sound device.
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
        // Flights, flashes and blinks run four times as fast.
        vq::setTimeScale(0.25);
    }

    // Gives each test and data row a new title with a game 1 in it. Its first line names zvuk.wav
    // as its sound and its second line has none, which soundsOfTheGameFolder() builds on.
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Hry"), 800, 600));
        showPage(QSize(800, 600));
        dir->writeFile(QLatin1String(gameSource),
                       "<game version=\"1\">\n<header-widget margin-bottom=\"0\">\n"
                       "  <header sound=\"zvuk.wav\" sound-width=\"20\" sound-height=\"20\" font=\"Arial\" "
                       "font-size=\"30\" color=\"#000000\">Hra</header>\n"
                       "  <todo sound=\"\" sound-width=\"20\" sound-height=\"20\" font=\"Arial\" "
                       "font-size=\"20\" color=\"#000000\">Najdi slova</todo>\n</header-widget>\n\n</game>\n");
        // The sound lies beside the configuration, since the names in a game file are relative to
        // the game's folder.
        dir->writeFile(QStringLiteral("swf/user_swf/exc0001/zvuk.wav"), silentWav());
    }

    void cleanup()
    {
        closeTitle();
    }

    // The whole menu is compared, so an entry that is added, renamed or moved has to be changed
    // here too.
    void menuOfAGame()
    {
        vq::Game1Item *item = addGame();
        QVERIFY(item);
        QCOMPARE(menuTexts(item->ensureContextMenu()),
                 QStringList({"Posunout nahoru", "Do horní vrstvy", "Do střední vrstvy", "Do spodní vrstvy",
                              "Posunout dolů", "-", "Uzamknout", "Odemknout", "Neukládat změnu pozice", "-",
                              "Upravit hru...", "Změnit na symbol", "-", "Vlastnosti..."}));
        QCOMPARE(item->toolTip(), QStringLiteral("Housenka"));
        QVERIFY(item->flags() & QGraphicsItem::ItemIsFocusable);
        QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    }

    // The item is built as for a game window, without a view and with a locked row. Asking for its
    // menu must give none, and a press must still reach the game.
    void gameWindowShowsNoMenuAndPlaysEveryPress()
    {
        vq::FileItem row = gameRow();
        row.locked = true;
        QGraphicsScene window;
        auto *item = new vq::Game1Item(nullptr, row, true, 0);
        window.addItem(item);
        item->buildContextMenu(nullptr);
        QVERIFY(!item->contextMenu());
        PressCounter counter;
        // The filter sits on the runtime widget inside the item, so it counts what the item passes
        // on and not what the scene sent.
        item->runtimeWidget()->installEventFilter(&counter);
        press(&window, item, QEvent::GraphicsSceneMousePress);
        QCOMPARE(counter.presses, 1);
    }

    // The same press is sent under two drag modes of the view. With the hand tool the item must
    // refuse it, so that the view can scroll; without it the item is selected and the game gets
    // the press.
    void pressesUnderTheTools()
    {
        vq::Game1Item *item = addGame();
        QVERIFY(item);
        PressCounter counter;
        item->runtimeWidget()->installEventFilter(&counter);
        // The hand tool drags the page: the game gets nothing.
        view->setDragMode(QGraphicsView::ScrollHandDrag);
        // Starts as true, so the check below fails if press() does not report back.
        bool accepted = true;
        press(scene, item, QEvent::GraphicsSceneMousePress, &accepted);
        QVERIFY(!accepted);
        QCOMPARE(counter.presses, 0);
        QVERIFY(!item->isSelected());
        // Otherwise a left press selects the item and reaches the game.
        view->setDragMode(QGraphicsView::NoDrag);
        press(scene, item, QEvent::GraphicsSceneMousePress, &accepted);
        QVERIFY(accepted);
        QCOMPARE(counter.presses, 1);
        QVERIFY(item->isSelected());
        // A double click is one more press for the game.
        press(scene, item, QEvent::GraphicsSceneMouseDoubleClick);
        // The count rises from 1 to 2 while the double clicks stay at 0: the item changes the
        // event into a press before it passes it on.
        QCOMPARE(counter.presses, 2);
        QCOMPARE(counter.doubleClicks, 0);
    }

    // Checks how the item's size is shared between the strip and the game, what hiding the strip
    // does, and the bounds that setSize() keeps.
    void sizeAndHeader()
    {
        vq::Game1Item *item = addGame();
        QVERIFY(item && item->headerWidget());
        // The container holds the strip above the game; the item has the row's size.
        QCOMPARE(item->widget()->size(), QSize(300, 200));
        // The strip takes its part out of the 200, so the runtime is lower than the item.
        QVERIFY(item->runtimeWidget()->height() < 200);
        QCOMPARE(item->pos(), QPointF(10, 20));
        QCOMPARE(item->headerWidget()->headerLabel()->text(), QStringLiteral("Hra"));
        item->hideHeader();
        // isHidden() tells whether the widget itself was hidden; isVisible() would also depend on
        // its parents being shown.
        QVERIFY(item->headerWidget()->isHidden());
        item->showHeader();
        QVERIFY(!item->headerWidget()->isHidden());
        // A negative width counts as 0. Minimum and maximum are set to the same value, so the
        // container is fixed at 0 x 40 and its layout cannot push it wider.
        item->setSize(-5, 40);
        QCOMPARE(item->width, 0);
        QCOMPARE(item->height, 40);
        QCOMPARE(item->widget()->minimumSize(), QSize(0, 40));
        QCOMPARE(item->widget()->maximumSize(), QSize(0, 40));

        // Game 6 has no strip: its runtime is the embedded widget itself.
        vq::FileItem row = gameRow();
        row.src = QStringLiteral("swf/user_swf/exc0001/game6_config.xml");
        // The file does have a header, so the missing strip comes from the kind of game and not
        // from an empty file.
        dir->writeFile(row.src, "<game><header-widget><header>Hra</header></header-widget></game>");
        vq::Game6Item six(view, row, false, 0);
        QVERIFY(!six.headerWidget());
        QCOMPARE(six.widget(), static_cast<QWidget *>(six.runtimeWidget()));
        QCOMPARE(six.widget()->size(), QSize(300, 200));
    }

    // A row flag of true outweighs the argument, but gives a home game only in home mode 1.
    // Without it the argument decides, 1 for yes and 0 for no, and -1 asks the title, which here
    // is not edited in a home copy.
    void homeFlag_data()
    {
        QTest::addColumn<bool>("rowHome");
        QTest::addColumn<int>("homeArg");
        QTest::addColumn<int>("mode");   // the title's home mode
        QTest::addColumn<bool>("home");
        QTest::newRow("row's flag whatever the argument") << true << 0 << 1 << true;
        QTest::newRow("row's flag, the title not edited in a home copy") << true << 1 << 0 << false;
        QTest::newRow("argument 1") << false << 1 << 0 << true;
        QTest::newRow("argument 0") << false << 0 << 0 << false;
        QTest::newRow("asked: not edited in a home copy") << false << -1 << 0 << false;
    }

    // Builds a game under the given mode and reads its flag. The mode is global, so it has to be
    // set before the item is built.
    void homeFlag()
    {
        QFETCH(bool, rowHome);
        QFETCH(int, homeArg);
        QFETCH(int, mode);
        QFETCH(bool, home);
        vq::FileItem row = gameRow();
        // A game in neither of the title's folders.
        row.src = QStringLiteral("swf/user_swf/exc0099/game1_config.xml");
        row.home = rowHome;
        vq::titlecontext::setDocFolder(dir->path(), mode);
        // A home copy that does not exist has no file: its message is answered.
        vqtest::ModalAnswerer answers;
        vq::Game1Item item(view, row, false, homeArg);
        // Put back before the comparison, which may leave the function; the item has fixed its
        // flag by then.
        vq::titlecontext::setDocFolder(dir->path(), 0);
        QCOMPARE(item.isHome(), home);
    }

    // Changes only the layer in the property dialog and checks that the database saw no write of
    // the geometry. Triggers do the watching, since the values alone cannot show a column that was
    // written again unchanged.
    void newLayerWritesOnlyTheLayer()
    {
        vq::Game1Item *item = addGame();
        QVERIFY(item);
        // A temporary table and its triggers exist on one connection, so they must be made on the
        // connection that the item writes through.
        QSqlQuery sql(vq::VarnelFile::connectionFor(nullptr));
        QVERIFY(sql.exec(QStringLiteral("create temp table written(what text)")));
        // An "update of" trigger fires when one of the columns is named in the statement, even if
        // the value stays the same. Writing back the old geometry would therefore be noticed.
        QVERIFY(sql.exec(QStringLiteral("create temp trigger writtenGeometry after update of left, top, width, "
                                        "height on items begin insert into written values('geometry'); end")));
        QVERIFY(sql.exec(QStringLiteral("create temp trigger writtenLayer after update of layer on items "
                                        "begin insert into written values('layer'); end")));
        vqtest::ModalAnswerer answers;
        bool angleHidden = false;
        // Queued before editProp(), which blocks in its modal dialog. The function runs while the
        // dialog is open, works it as a user would, and its result closes it.
        answers.pushDialog([&angleHidden](QWidget *dialog) {
            auto *prop = qobject_cast<vq::ItemProp *>(dialog);
            if (!prop)
                return int(QDialog::Rejected);
            // isVisibleTo() asks whether the field would show once the dialog does, so the answer
            // does not depend on the dialog being on the screen already.
            angleHidden = !prop->findChild<QWidget *>(QStringLiteral("angle"))->isVisibleTo(prop);
            prop->setLayer(150);
            return int(QDialog::Accepted);
        });
        item->editProp();
        QVERIFY(angleHidden);
        QVERIFY(sql.exec(QStringLiteral("select what from written")));
        QStringList written;
        while (sql.next())
            written << sql.value(0).toString();
        // Exactly one entry: a second write of the layer would fail this as well.
        QCOMPARE(written, QStringList{QStringLiteral("layer")});
        // The new layer has to arrive in three places: the stored row, the stacking order of the
        // scene and the item's own field.
        QCOMPARE(vq::VarnelFile::getItem(item->id).layer, 150);
        QCOMPARE(item->zValue(), 150.0);
        QCOMPARE(item->layer, 150);
        sql.exec(QStringLiteral("drop trigger writtenGeometry"));
        sql.exec(QStringLiteral("drop trigger writtenLayer"));
    }

    // A row with ignoreMove keeps its place even when the dialog returns another one, while a new
    // width from the same dialog is stored.
    void ignoreMoveRowKeepsItsPlace()
    {
        vq::Game1Item *item = addGame(true);
        QVERIFY(item);
        vqtest::ModalAnswerer answers;
        bool posDisabled = false;
        answers.pushDialog([&posDisabled](QWidget *dialog) {
            auto *prop = qobject_cast<vq::ItemProp *>(dialog);
            if (!prop)
                return int(QDialog::Rejected);
            // Both fields are disabled, so a user could not type into them. The test sets them
            // through the dialog's functions to check that the item ignores them too.
            posDisabled = !prop->findChild<QSpinBox *>(QStringLiteral("left"))->isEnabled()
                          && !prop->findChild<QSpinBox *>(QStringLiteral("top"))->isEnabled();
            prop->setLeft(300);
            prop->setTop(310);
            prop->setItemWidth(320);
            return int(QDialog::Accepted);
        });
        item->editProp();
        QVERIFY(posDisabled);
        const vq::FileItem stored = vq::VarnelFile::getItem(item->id);
        // Left 300 and top 310 were asked for, but the row and the item stay at 10, 20; the width
        // goes from 300 to 320.
        QCOMPARE(QPoint(stored.left, stored.top), QPoint(10, 20));
        QCOMPARE(stored.width, 320);
        QCOMPARE(item->pos(), QPointF(10, 20));
        QCOMPARE(item->widget()->width(), 320);
        // Cancelled: nothing changes.
        answers.pushDialog([](QWidget *dialog) {
            if (auto *prop = qobject_cast<vq::ItemProp *>(dialog))
                prop->setItemWidth(100);
            return int(QDialog::Rejected);
        });
        item->editProp();
        // The dialog was set to 100 and then rejected, so the 320 accepted before must still
        // stand.
        QCOMPARE(vq::VarnelFile::getItem(item->id).width, 320);
    }

    // Names from a game file are looked up in the game's folder. An empty name, or one that leads
    // out of the title, must not even create a player.
    void soundsOfTheGameFolder()
    {
        vq::Game1Item *item = addGame();
        QVERIFY(item);
        item->playSound(QString(), false);
        QVERIFY(!item->audioPlayer());
        // From swf/user_swf/exc0001 four steps up lead to the folder above the title.
        item->playSound(QStringLiteral("../../../../etc/zvuk.wav"), false);
        QVERIFY(!item->audioPlayer());
        item->playSound(QStringLiteral("zvuk.wav"), false);
        QVERIFY(item->audioPlayer());
        // Played by the game itself, the sound runs without showing the player; the sound button
        // on the strip shows it.
        QVERIFY(!item->audioPlayer()->isVisible());
        QCOMPARE(vq::AbstractAudioPlayer::lastVolume(), 1.0);
        // Both paths are made canonical, because the temporary folder may be reached through a
        // symbolic link and the plain texts would then differ.
        QCOMPARE(QFileInfo(loadedFile(item->audioPlayer())).canonicalFilePath(),
                 QFileInfo(dir->filePath(QStringLiteral("swf/user_swf/exc0001/zvuk.wav"))).canonicalFilePath());
        // The strip's sound button plays its line's sound with the player shown.
        item->headerWidget()->headerSoundButton()->click();
        QVERIFY(item->audioPlayer()->isVisible());
        item->audioPlayer()->hide();
    }

    void background_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QColor>("expectedColour");
        QTest::addColumn<bool>("hasPicture");
        // The first row gives both a colour and a picture, the second an unknown colour name and a
        // missing file, which give an invalid colour and no picture. The third has a good colour
        // with a picture path that leaves the title.
        QTest::newRow("named colour and a picture") << "red" << "pozadi.png" << QColor(Qt::red) << true;
        QTest::newRow("no colour, no picture") << "nebarva" << "chybi.png" << QColor() << false;
        QTest::newRow("picture out of the title") << "#00ff00" << "../../../../pozadi.png" << QColor(0, 255, 0)
                                                  << false;
    }

    // Checks a new background in three places: the item's values, the strip above the game, and
    // the painted board.
    void background()
    {
        QFETCH(QString, colour);
        QFETCH(QString, picture);
        QFETCH(QColor, expectedColour);
        QFETCH(bool, hasPicture);
        dir->writePicture(QStringLiteral("swf/user_swf/exc0001/pozadi.png"), 30, 20);
        // A game of a board with nothing on it yet, its strip above it.
        dir->writeFile(QLatin1String(gameSource),
                       "<game version=\"2\" background_color=\"#64ffffff\">\n<header-widget margin-bottom=\"0\">\n"
                       "  <header font=\"Arial\" font-size=\"30\" color=\"#000000\">Hra</header>\n"
                       "</header-widget>\n<grid width=\"4\" height=\"3\" show=\"false\" />\n</game>\n");
        // A picture of the same name beside the title folder stays out of reach.
        vq::Game1Item *item = addGame();
        QVERIFY(item);
        // The colour in the file is written as alpha, red, green, blue: "#64ffffff" is white with
        // an alpha of hexadecimal 64, which is 100.
        QCOMPARE(item->backgroundColor(), QColor(255, 255, 255, 100));
        item->setBackground(colour, picture);
        QCOMPARE(item->backgroundColor(), expectedColour);
        QCOMPARE(!item->backgroundPixmap().isNull(), hasPicture);
        QCOMPARE(item->headerWidget()->backgroundColor(), expectedColour);
        // The game's board is painted from it once the game runs.
        item->runtimeWidget()->startAtSpeed(0);
        const QImage shot = item->runtimeWidget()->grab().toImage();
        const QPoint middle = item->runtimeWidget()->boardRect().center() + QPoint(5, 5);
        // The painted colour is compared where there is a valid colour and no picture to cover it,
        // which is the third row. For the others a single expected colour does not exist.
        if (expectedColour.isValid() && !hasPicture)
            QCOMPARE(shot.pixelColor(middle), expectedColour);
    }

    // --- game 7

    void game7LeavesThePageFormulaUncovered_data()
    {
        // The game and the formula grow by the same factor, so a layout that fits at one size by
        // chance would show at the other.
        QTest::addColumn<double>("scale");
        QTest::newRow("as inserted") << 1.0;
        QTest::newRow("1.5x as large") << 1.5;
    }

    // A formula lies on the page under the game, across the middle of its cards; the
    // game draws no ground, so its cards and answer line keep off it.
    void game7LeavesThePageFormulaUncovered()
    {
        // At scale 1 the game covers y from 20 to 420 and the formula from 220 to 280, just under
        // its middle. At 1.5 it is 20 to 620 against 320 to 410. Layer 50 puts the formula below
        // the game's 111.
        QFETCH(double, scale);
        vq::FileItem formulaRow;
        formulaRow.type = QStringLiteral("text");
        formulaRow.name = QStringLiteral("Vzorec");
        formulaRow.src = QStringLiteral("<html><body><p style=\"font-size: 20pt;\">Vzorec: a² + b² = c²</p></body></html>");
        formulaRow.left = 40;
        formulaRow.top = 20 + int(200 * scale);
        formulaRow.width = int(500 * scale);
        formulaRow.height = int(60 * scale);
        formulaRow.layer = 50;
        formulaRow.visible = true;
        const int formulaId = title->insertItem(formulaRow, title->activePageId());
        QVERIFY(formulaId > 0);
        // The title makes the item from the stored row, so its size on the page is the one a user
        // would see.
        QGraphicsItem *formula = title->createSceneItem(scene, vq::VarnelFile::getItem(formulaId));
        QVERIFY(formula);
        vq::Game7Item *item = addGame7();
        QVERIFY(item);
        item->setSize(int(600 * scale), int(400 * scale));
        QVERIFY(item->zValue() > formula->zValue());
        vq::Game7ItemW *w = item->runtimeWidget();
        const QRectF covered = formula->sceneBoundingRect();
        // The formula has to lie within the game's area, or the checks for no overlap would pass
        // without saying anything.
        QVERIFY(covered.intersects(item->sceneBoundingRect()));
        // What the game draws is what its paint laid out.
        w->grab();
        // The game's rectangles are in its own coordinates and the formula's in those of the
        // scene, so they are brought together here.
        auto onPage = [item](const QRect &r) { return item->mapRectToScene(QRectF(r)); };
        QVERIFY(!w->paletteList().isEmpty());
        for (vq::Game7Piece *piece : w->paletteList())
            QVERIFY2(!onPage(piece->rect).intersects(covered),
                     qPrintable(QStringLiteral("card %1 at %2,%3 over the formula")
                                    .arg(piece->text)
                                    .arg(piece->rect.left())
                                    .arg(piece->rect.top())));
        QVERIFY(!onPage(w->answerRect).intersects(covered));
        QVERIFY(!onPage(w->levelImage()->pictureRect).intersects(covered));
        // Still a game to play: the cards keep a readable size.
        QVERIFY(w->pieceSize().height() >= 20);
    }

    // Plays both levels from the first card to the final picture and back to the start. Each part
    // builds on the state the one before has left, so the order of the steps matters, and the
    // piece counts are running totals.
    void game7PlaysItsLevels()
    {
        vq::Game7Item *item = addGame7();
        QVERIFY(item);
        item->setSize(600, 400);
        vq::Game7ItemW *w = item->runtimeWidget();
        QCOMPARE(w->size(), QSize(600, 400));
        QCOMPARE(w->levelCount(), 2);
        QCOMPARE(w->levelIndex(), 0);
        // Level 1 has the slots ko, čič and ka; the palette has these three and the extra "pes",
        // which makes four.
        QCOMPARE(w->answerSlots().size(), 3);
        QCOMPARE(w->paletteList().size(), 4);
        QVERIFY(!w->levelImage()->isNull());
        QVERIFY(!w->continuePixmap.isNull());
        QVERIFY(w->lineWidth > 0);
        const QSize card = w->pieceSize();
        for (vq::Game7Piece *piece : w->paletteList()) {
            QCOMPARE(piece->rect.size(), card);
            QVERIFY(w->paletteArea().contains(piece->rect));
        }

        // The picture of a level with a sound plays it and stays small.
        QVERIFY(!item->audioPlayer());
        // A picture click can enlarge the picture or play the sound; for a level with a sound it
        // must do the second. The player did not exist before the click.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->levelImage()->pictureRect.center());
        QVERIFY(!w->isImageShown());
        QVERIFY(item->audioPlayer());

        // The right card flies into the first slot and rests there.
        clickCard(w, QStringLiteral("ko"));
        VQ_WAIT_VERIFY(!flying(w), piecesSeen(w));
        // The palette card stays where it is and a copy goes into the slot: 4 on offer and 1
        // placed make 5. The newest piece is the last in the list.
        QCOMPARE(w->allPieces().size(), 5);
        vq::Game7Piece *placed = w->allPieces().last();
        QVERIFY(placed->placed);
        QCOMPARE(placed->rect.topLeft(), placed->home);
        QVERIFY(w->answerRect.contains(placed->rect.center()));
        // The line of slots is centred in the answer band. With a band of 500 and a line of 300 it
        // would start (500 - 300) / 2 = 100 pixels from the band's left edge.
        QCOMPARE(placed->rect.left(), w->answerRect.left() + (w->answerRect.width() - w->lineWidth) / 2);

        // A wrong one flies back and goes.
        clickCard(w, QStringLiteral("pes"));
        // The wrong card's copy exists while it flies, so the wait is for the count to be 5 again
        // and for nothing to be moving.
        VQ_WAIT_VERIFY(w->allPieces().size() == 5 && !flying(w), piecesSeen(w));

        clickCard(w, QStringLiteral("čič"));
        // Clicked without waiting for the card before it to land, so the game has to count a card
        // in flight as having its slot.
        clickCard(w, QStringLiteral("ka"));
        VQ_WAIT_VERIFY(!flying(w), piecesSeen(w));
        QVERIFY(w->isSolved());
        // Four cards on offer and three placed ones.
        QCOMPARE(w->allPieces().size(), 7);
        // Each card one piece further right, in answer order.
        const QList<vq::Game7Piece *> all = w->allPieces();
        QCOMPARE(all.at(5)->rect.left(), all.at(4)->rect.left() + card.width());
        QCOMPARE(all.at(6)->rect.left(), all.at(5)->rect.left() + card.width());

        // The solved picture is framed green.
        const QRect picture = w->levelImage()->pictureRect;
        // A point on the left edge at half height lies on the frame and not in the picture. The
        // limits leave room for shades of green.
        const QRgb frame = pixelAt(w, QPoint(picture.left(), picture.center().y()));
        QVERIFY2(qGreen(frame) > 200 && qRed(frame) < 60 && qBlue(frame) < 60, qPrintable(QString::number(frame, 16)));

        // No card is taken while solved; the picture opens level 2.
        clickCard(w, QStringLiteral("pes"));
        // Still 7, so not even a copy that would fly back was made.
        QCOMPARE(w->allPieces().size(), 7);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, picture.center());
        QCOMPARE(w->levelIndex(), 1);
        QVERIFY(!w->isSolved());
        // Level 2 has three slots, the picture card, the gap and the fixed card, but the palette
        // offers just the picture card and the extra "ko".
        QCOMPARE(w->answerSlots().size(), 3);
        QCOMPARE(w->paletteList().size(), 2);

        // The next button while playing turns the free slot red for 3 s.
        const QRect next = w->continueArea();
        QVERIFY(!next.isNull());
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, next.center());
        QVERIFY(w->isFlashing());
        QCOMPARE(w->solutionColor(), QColor(QStringLiteral("#DD5555")));
        const QSize cell = w->pieceSize();
        // Middle of the first slot: the start of the centred line plus half a card across, and
        // half a card down from the top of the centred row. That slot is still free, so the colour
        // of the warning shows there.
        const QPoint slot(w->answerRect.left() + (w->answerRect.width() - w->lineWidth) / 2 + cell.width() / 2,
                          w->answerRect.top() + (w->answerRect.height() - cell.height()) / 2 + cell.height() / 2);
        QCOMPARE(QColor(pixelAt(w, slot)).name(), QStringLiteral("#dd5555"));
        // The time scale of 0.25 shortens the 3 seconds to three quarters of a second.
        VQ_WAIT_VERIFY(!w->isFlashing(), w->solutionColor().name());
        QCOMPARE(w->solutionColor(), QColor(QStringLiteral("#fefae9")));

        // A drag released outside the answer band flies back even when right;
        // released inside it counts.
        vq::Game7Piece *picturedCard = paletteCard(w, QStringLiteral("<karta.png>"));
        QVERIFY(picturedCard);
        QVERIFY(!picturedCard->picture.isNull());
        const QPoint from = picturedCard->rect.center();
        // Two pixels above the lower edge of the board is below the answer band, so the right card
        // is let go in the wrong place.
        drag(w, from, QPoint(from.x(), w->height() - 2));
        // Back to the two palette cards once the copy has returned. The palette card has not
        // moved, so from can be used again.
        VQ_WAIT_VERIFY(w->allPieces().size() == 2, piecesSeen(w));
        QVERIFY(!w->isSolved());
        // A third of the band's height below its centre is still inside, since the edge is half
        // the height away. The card need not be dropped exactly on its slot.
        drag(w, from, w->answerRect.center() + QPoint(0, w->answerRect.height() / 3));
        VQ_WAIT_VERIFY(!flying(w), piecesSeen(w));
        QVERIFY(w->isSolved());
        // One card solves the level: the gap and the fixed card ask nothing of the player.
        QCOMPARE(w->allPieces().size(), 3);

        // After the last level the final picture covers the board; a click
        // starts over.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, next.center());
        QVERIFY(w->isFinished());
        QVERIFY(!w->overlayPixmap().isNull());
        // The final picture was written in plain green with a value of 170, so its middle passes
        // the limits of more than 120 green and less than 40 red.
        const QRgb cover = pixelAt(w, QPoint(w->width() / 2, w->height() / 2));
        QVERIFY2(qGreen(cover) > 120 && qRed(cover) < 40, qPrintable(QString::number(cover, 16)));
        // A point near the corner, away from cards and buttons, shows that the click may fall
        // anywhere on the final picture.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!w->isFinished());
        QCOMPARE(w->levelIndex(), 0);
        // The placed cards are gone and the four palette cards of level 1 are back.
        QCOMPARE(w->allPieces().size(), 4);
    }

    // With the direction set to right the last card is the first one expected. So "ko", right in
    // the other direction, is now refused, and "ka" is taken.
    void game7FillsFromTheRight()
    {
        vq::Game7Item *item = addGame7(true);
        QVERIFY(item);
        item->setSize(600, 400);
        vq::Game7ItemW *w = item->runtimeWidget();
        QCOMPARE(w->playDirection(), QStringLiteral("right"));
        clickCard(w, QStringLiteral("ko"));
        VQ_WAIT_VERIFY(!flying(w), piecesSeen(w));
        QCOMPARE(w->allPieces().size(), 4);
        clickCard(w, QStringLiteral("ka"));
        VQ_WAIT_VERIFY(!flying(w), piecesSeen(w));
        QCOMPARE(w->allPieces().size(), 5);
        const QSize card = w->pieceSize();
        const int start = w->answerRect.left() + (w->answerRect.width() - w->lineWidth) / 2;
        // The first card goes into the third slot, two card widths from the start of the line.
        QCOMPARE(w->allPieces().last()->rect.left(), start + 2 * card.width());
    }

    // Names one outside picture in each place a game 7 can have one: button, final picture, level
    // and card. They must stay empty, while the picture in the game's folder loads as a
    // comparison.
    void game7PicturesStayInTheTitle()
    {
        // A picture beside the title folder, named by a path that leaves it.
        const QString outside = QFileInfo(dir->path()).absolutePath() + QStringLiteral("/g7outside.png");
        vqtest::writePictureAt(outside, 40, 40);
        const QString folder = QStringLiteral("swf/user_swf/exc0008/");
        dir->writePicture(folder + QStringLiteral("in.png"), 40, 40);
        const QString away = QStringLiteral("../../../../g7outside.png");
        // Shows that the path really leads to an existing file. Without this the empty pictures
        // below could be due to a wrong path.
        QVERIFY(QFileInfo::exists(dir->path() + QLatin1Char('/') + folder + away));
        vq::Game7Config config;
        config.nextButton = away;
        config.finalImage = away;
        config.levels.first().image = away;
        config.levels.first().answer = QStringLiteral("<img %1>, <img in.png>").arg(away);
        QString error;
        QVERIFY(config.write(dir->path() + QLatin1Char('/') + folder + QStringLiteral("game7_config.xml"), &error));
        vq::FileItem row = gameRow();
        row.src = folder + QStringLiteral("game7_config.xml");
        const int id = title->insertItem(row, title->activePageId());
        auto *item = new vq::Game7Item(view, vq::VarnelFile::getItem(id), false, 0);
        scene->addItem(item);
        item->setSize(600, 400);
        vq::Game7ItemW *w = item->runtimeWidget();
        QVERIFY(w->levelImage()->isNull());
        QVERIFY(w->continuePixmap.isNull());
        // The card is still made and can be found by its text; it just has no picture.
        QVERIFY(paletteCard(w, QStringLiteral("<%1>").arg(away))->picture.isNull());
        QVERIFY(!paletteCard(w, QStringLiteral("<in.png>"))->picture.isNull());
        // The file lies beside the title folder and not in it, so the test removes it itself.
        QFile::remove(outside);
    }

    void game7PaletteWithoutRoom()
    {
        vq::Game7Item *item = addGame7();
        QVERIFY(item);
        // A board narrower than its margins: the palette has a negative
        // width and the search for its rows must still end.
        item->setSize(30, 400);
        vq::Game7ItemW *w = item->runtimeWidget();
        QVERIFY(w->paletteArea().width() <= 0);
        // A board of almost no height is tried as well, and then a normal size again, after which
        // the cards must have a valid size.
        item->setSize(600, 4);
        item->setSize(600, 400);
        QCOMPARE(w->pieceSize().isValid(), true);
    }

    // --- game 6

    void game6SplitsItsText()
    {
        // One text with a comma, a place inside a word, a full stop and a line break. In this mode
        // the place shows the text between its tags, here "b".
        vq::Game6Item *item = addGame6(game6File("fix", "<text>Ahoj, svete x<option code=\"a;a|b\">b</option>y.\nKo</text>\n"));
        QVERIFY(item);
        QStringList texts;
        QList<bool> active;
        for (const vq::Game6Token &token : item->runtimeWidget()->currentTokens()) {
            texts << token.text;
            active << token.active;
        }
        QCOMPARE(texts, QStringList({"Ahoj", ",", " ", "svete", " ", "x", "b", "y", ".", "\n", "Ko"}));
        // Words and places can be marked; punctuation only when switched on.
        QCOMPARE(active, QList<bool>({true, false, false, true, false, true, true, true, false, false, true}));
        const QList<vq::Game6Token> tokens = item->runtimeWidget()->currentTokens();
        // The place inside a word stands against its letters; the line break
        // starts a new line.
        QCOMPARE(tokens.at(6).rect.left(), tokens.at(5).rect.right() + 1);
        QCOMPARE(tokens.at(7).rect.left(), tokens.at(6).rect.right() + 1);
        QVERIFY(tokens.at(10).rect.top() > tokens.at(0).rect.bottom());
        QVERIFY(tokens.at(6).good);
    }

    void game6CommentTextIsLevelText()
    {
        // The configurator's editor shows a comment's text among the level's
        // words; the page plays the same words.
        vq::Game6Item *item = addGame6(game6File("fix", "<text>Ahoj<!--x--> svete</text>\n"));
        QVERIFY(item);
        QStringList texts;
        for (const vq::Game6Token &token : item->runtimeWidget()->currentTokens())
            texts << token.text;
        QCOMPARE(texts, QStringList({"Ahoj", "x", " ", "svete"}));
    }

    // Plays a choice game through a wrong answer, a right one and on to the next level. The wrong
    // one has to come first, since a right answer locks the place.
    void game6SelectMode()
    {
        const QByteArray texts = "<text>Pes <option code=\"byl;byl|bil\">x</option> doma.</text>\n"
                                 "<text>Druhá <option code=\"a;a|b\">x</option></text>\n";
        vq::Game6Item *item = addGame6(game6File("select", texts));
        QVERIFY(item);
        vq::Game6ItemW *w = item->runtimeWidget();
        QCOMPARE(w->levelCount(), 2);
        QVERIFY(item->animation() && item->animation()->scene() == scene);
        // The file gives no place for the answer box, so it goes to the lower right corner of the
        // game: 300 - 40 = 260 and 200 - 40 = 160.
        QCOMPARE(item->animation()->pos(), QPointF(300 - 40, 200 - 40));
        // An open place shows "..." in this mode and not the text from the file.
        const int place = tokenIndex(w, QStringLiteral("..."));
        QVERIFY(place >= 0);

        // The choice box opens below a place in the upper half of the view.
        pressToken(item, place);
        QVERIFY(w->choiceBox());
        const QRect r = w->currentTokens().at(place).rect;
        // The box is a scene item of its own, so the place of the token, which is relative to the
        // game, is added to the game's scene position.
        QCOMPARE(w->choiceBox()->graphicsProxyWidget()->pos(), item->scenePos() + QPointF(r.left(), r.bottom()));
        // Two choices make two rows, each 1.2 times the font's height. The product is cut to a
        // whole number at the end: a height of 17 gives 40.8 and so 40.
        QCOMPARE(w->choiceBox()->height(), int(QFontMetrics(w->choiceBox()->font).height() * 1.2 * 2));
        // Emitting the signal stands in for a click on the row, so this test does not depend on
        // the cursor; the tests with a shown view cover the real click.
        emit w->choiceBox()->signal_clicked(QStringLiteral("bil"));
        QVERIFY(!w->choiceBox());
        QCOMPARE(w->currentTokens().at(place).text, QStringLiteral("bil"));

        // Wrong: the wrong picture blinks, answering resumes after 3 s.
        clickBox(item);
        // While a wrong answer is being shown, the game takes no further answers.
        QVERIFY(!w->isPlaying());
        QCOMPARE(item->animation()->animationState(), QStringLiteral("wrong"));
        QVERIFY(item->animation()->isBlinking());
        // The picture and the game may return in either order, so the first wait ends with
        // whichever comes first and the second makes sure that the game is running.
        VQ_WAIT_VERIFY(item->animation()->animationState() == QLatin1String("neutral") || w->isPlaying(),
                       item->animation()->animationState());
        VQ_WAIT_VERIFY(w->isPlaying(), QString::number(w->isEvaluated()));
        QCOMPARE(item->animation()->animationState(), QStringLiteral("neutral"));
        QVERIFY(!item->animation()->isBlinking());

        pressToken(item, place);
        QVERIFY(w->choiceBox());
        emit w->choiceBox()->signal_clicked(QStringLiteral("byl"));
        clickBox(item);
        QVERIFY(w->isSolved());
        QCOMPARE(item->animation()->animationState(), QStringLiteral("correct"));
        // A right answer can no longer be changed.
        QVERIFY(w->currentTokens().at(place).locked);
        // A click in the box below every row closes it without a choice.
        clickBox(item);
        // On a solved level the same answer box leads on to the next one.
        QCOMPARE(w->levelIndex(), 1);
        QCOMPARE(w->currentTokens().at(tokenIndex(w, QStringLiteral("..."))).text, QStringLiteral("..."));
    }

    // The line breaks push the place down and the item is moved to 420 on a page 600 high, so
    // there is no room for the box below the place. It has to open upwards.
    void game6ChoiceBoxAboveInTheLowerHalf()
    {
        vq::Game6Item *item = addGame6(game6File("select", "<text>\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nPes <option code=\"a;a|b\">x</option></text>\n"));
        QVERIFY(item);
        item->setPos(10, 420);
        vq::Game6ItemW *w = item->runtimeWidget();
        const int place = tokenIndex(w, QStringLiteral("..."));
        pressToken(item, place);
        QVERIFY(w->choiceBox());
        const QRect r = w->currentTokens().at(place).rect;
        // The box's lower edge meets the token's top: its y is the item's rounded scene position
        // plus the token's top less the height of the box.
        QCOMPARE(w->choiceBox()->graphicsProxyWidget()->pos().y(),
                 std::round(item->scenePos().y()) + r.top() - w->choiceBox()->height());
        // Closing without a choice must remove the box as well.
        emit w->choiceBox()->signal_closed();
        QVERIFY(!w->choiceBox());
    }

    // In this mode the player marks the words that are wrong. "bil" is the planted error and
    // "doma" is right, so marking both must not solve the level, and taking back the second must.
    void game6FixMode()
    {
        vq::Game6Item *item = addGame6(game6File("fix", "<text>Pes <option code=\"byl;byl|bil\">bil</option> doma</text>\n"));
        QVERIFY(item);
        vq::Game6ItemW *w = item->runtimeWidget();
        const int error = tokenIndex(w, QStringLiteral("bil"));
        const int right = tokenIndex(w, QStringLiteral("doma"));
        pressToken(item, error);
        pressToken(item, right);
        QVERIFY(w->currentTokens().at(error).marked);
        // The marked word is struck through in the corrected colour.
        const QRect r = w->currentTokens().at(right).rect;
        const QImage shot = w->grab().toImage();
        bool struck = false;
        // The line is searched for across the word at half its height, one pixel up and down,
        // because its exact row depends on the font. One pixel in the corrected colour is enough.
        for (int x = r.left(); x <= r.right(); ++x)
            for (int dy = -1; dy <= 1; ++dy)
                struck = struck || QColor(shot.pixel(x, r.top() + r.height() / 2 + dy)) == QColor(QStringLiteral("#ff0000"));
        QVERIFY(struck);

        // One right word marked: wrong; the found error is locked.
        clickBox(item);
        QVERIFY(!w->isSolved());
        // The found error is kept through the wrong answer, while the word marked by mistake stays
        // open so that it can be unmarked.
        QVERIFY(w->currentTokens().at(error).locked);
        QVERIFY(!w->currentTokens().at(right).locked);
        // Presses do not count until the wrong answer has been shown, so the test waits before it
        // goes on.
        VQ_WAIT_VERIFY(w->isPlaying(), QString::number(w->isEvaluated()));
        pressToken(item, right);
        // A second press on a marked word takes the mark back.
        QVERIFY(!w->currentTokens().at(right).marked);
        // A locked token takes no press.
        pressToken(item, error);
        QVERIFY(w->currentTokens().at(error).marked);
        clickBox(item);
        QVERIFY(w->isSolved());
    }

    // The point of the item on the screen, through the view as it stands.
    QPoint globalOf(QGraphicsItem *item, const QPointF &local) const
    {
        // Passes through the view's current transform and scroll, so it must be called again after
        // the view or the item has changed.
        return view->viewport()->mapToGlobal(view->mapFromScene(item->mapToScene(local)));
    }

    // The last row moves the item, so a poll that mistook page coordinates for those of the game
    // would be right in none but lucky cases.
    void game6HoverFollowsTheCursor_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("itemPos");
        QTest::newRow("zoom 1") << 1.0 << QPointF(10, 20);
        QTest::newRow("zoom 2, scrolled") << 2.0 << QPointF(10, 20);
        QTest::newRow("zoom 0.75, item moved") << 0.75 << QPointF(150, 210);
    }

    // The 50 ms poll reads the cursor through the page view: the token under
    // it is the hovered one, painted in hover_bg, whatever the zoom, the
    // scroll and the item's place.
    void game6HoverFollowsTheCursor()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, itemPos);
        vq::Game6Item *item = addGame6(game6File("fix", "<text>Pes ano <option code=\"byl;byl|bil\">bil</option> doma</text>\n"));
        QVERIFY(item);
        // Set before the view is centred, since the centring uses the item's place.
        item->setPos(itemPos);
        vq::Game6ItemW *w = item->runtimeWidget();
        const int word = tokenIndex(w, QStringLiteral("ano"));
        const int other = tokenIndex(w, QStringLiteral("doma"));
        QVERIFY(word >= 0 && other >= 0);
        const QRect r = w->currentTokens().at(word).rect;
        view->show();
        // The poll reads the real cursor against the view, so the view must be on the screen
        // before the cursor is moved.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        view->setTransform(QTransform::fromScale(zoom, zoom));
        view->centerOn(item->mapToScene(QPointF(r.center())));
        // Beside the item: nothing hovered.
        QCursor::setPos(globalOf(item, QPointF(-20, -20)));
        VQ_WAIT_VERIFY(w->hoveredToken() == -1, QString::number(w->hoveredToken()));

        QCursor::setPos(globalOf(item, QPointF(r.center())));
        VQ_WAIT_VERIFY(w->hoveredToken() == word, QString::number(w->hoveredToken()));
        // Above the word's letters, within its box: the hover background.
        const QPointF paper(r.center().x(), r.top() + 2);
        // Reads the colour from the view and not from the widget, so it is the one that reaches
        // the page at this zoom.
        const auto shown = [&]() {
            return QColor(view->viewport()->grab().toImage().pixel(view->mapFromScene(item->mapToScene(paper))));
        };
        VQ_WAIT_VERIFY(shown() == QColor(QStringLiteral("#ffeeee")), shown().name());

        // The next token, and off every token again.
        QCursor::setPos(globalOf(item, QPointF(w->currentTokens().at(other).rect.center())));
        VQ_WAIT_VERIFY(w->hoveredToken() == other, QString::number(w->hoveredToken()));
        // The earlier word has to lose its hover colour and go back to the white set as the file's
        // background.
        VQ_WAIT_VERIFY(shown() == QColor(Qt::white), shown().name());
        // One pixel left of the word and 40 below it lies on no token, though still near the text.
        QCursor::setPos(globalOf(item, QPointF(r.left() - 1, r.bottom() + 40)));
        VQ_WAIT_VERIFY(w->hoveredToken() == -1, QString::number(w->hoveredToken()));
        view->hide();
    }

    // With the choice box open the place stays the hovered token; the box's
    // own rows follow the cursor through the view, and a click through the
    // view takes the row under it.
    void game6ChoiceBoxHoverThroughTheView()
    {
        // Three choices, with the right one in the middle, so that an answer by position cannot be
        // mistaken for the first or last row.
        vq::Game6Item *item = addGame6(game6File("select", "<text>Pes <option code=\"byl;bil|byl|bul\">x</option> ano doma.</text>\n"));
        QVERIFY(item);
        vq::Game6ItemW *w = item->runtimeWidget();
        const int place = tokenIndex(w, QStringLiteral("..."));
        QVERIFY(place >= 0);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        view->setTransform(QTransform::fromScale(1.5, 1.5));
        view->centerOn(item->mapToScene(QPointF(w->currentTokens().at(place).rect.center())));
        QCursor::setPos(globalOf(item, QPointF(w->currentTokens().at(place).rect.center())));
        VQ_WAIT_VERIFY(w->hoveredToken() == place, QString::number(w->hoveredToken()));
        pressToken(item, place);
        vq::Game6ItemSelect *box = w->choiceBox();
        QVERIFY(box);
        QGraphicsProxyWidget *proxy = box->graphicsProxyWidget();
        QVERIFY(proxy);
        // The same height per row that game6SelectMode() finds for the box.
        const int rowH = int(QFontMetrics(box->font).height() * 1.2);
        // The second row, "byl".
        const QPointF row2(box->width() / 2.0, rowH * 1.5);
        QCursor::setPos(globalOf(proxy, row2));
        VQ_WAIT_VERIFY(box->hovered() == 1, QString::number(box->hovered()));
        QCOMPARE(w->hoveredToken(), place);
        // The cursor over another word keeps the place hovered while the box
        // is open; back on the box, a click takes its row.
        QCursor::setPos(globalOf(item, QPointF(w->currentTokens().at(tokenIndex(w, QStringLiteral("ano"))).rect.center())));
        // The cursor has left the box, so no row is hovered, yet the place the box belongs to
        // stays the hovered token.
        VQ_WAIT_VERIFY(box->hovered() == -1, QString::number(box->hovered()));
        QCOMPARE(w->hoveredToken(), place);
        QCursor::setPos(globalOf(proxy, row2));
        VQ_WAIT_VERIFY(box->hovered() == 1, QString::number(box->hovered()));
        // The click goes to the viewport and reaches the box through the scene, the way a user's
        // click would.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(proxy->mapToScene(row2)));
        VQ_WAIT_VERIFY(!w->choiceBox(), QStringLiteral("the box stays open"));
        QCOMPARE(w->currentTokens().at(place).text, QStringLiteral("byl"));
        view->hide();
    }

    // In the third row the cursor rests on another choice than the one pressed; taking the hovered
    // row there would give "bil" and not "bul".
    void game6TouchPressTakesThePressedRow_data()
    {
        QTest::addColumn<int>("cursorRow");   // the row the cursor rests on, -1 beside the box
        QTest::addColumn<int>("pressedRow");
        QTest::addColumn<QString>("taken");
        QTest::newRow("nothing hovered, second row") << -1 << 1 << QStringLiteral("byl");
        QTest::newRow("nothing hovered, first row") << -1 << 0 << QStringLiteral("bil");
        QTest::newRow("first row hovered, third pressed") << 0 << 2 << QStringLiteral("bul");
    }

    // A touch board presses where the finger lands, with no cursor moving
    // there first: the place and the row of its box are taken from the
    // press alone, whatever the hover poll last saw.
    void game6TouchPressTakesThePressedRow()
    {
        QFETCH(int, cursorRow);
        QFETCH(int, pressedRow);
        QFETCH(QString, taken);
        vq::Game6Item *item = addGame6(game6File("select", "<text>Pes <option code=\"byl;bil|byl|bul\">x</option> ano doma.</text>\n"));
        QVERIFY(item);
        vq::Game6ItemW *w = item->runtimeWidget();
        const int place = tokenIndex(w, QStringLiteral("..."));
        QVERIFY(place >= 0);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const QPoint away = globalOf(item, QPointF(-30, -30));
        QCursor::setPos(away);
        // Nothing may be hovered before the first press, or the place could be opened by what the
        // poll had seen.
        VQ_WAIT_VERIFY(w->hoveredToken() == -1, QString::number(w->hoveredToken()));
        // mouseClick() sends the events to the viewport and leaves the cursor where it is, which
        // is what a touch looks like to the game.
        const auto tap = [this](QGraphicsItem *on, const QPointF &local) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              view->mapFromScene(on->mapToScene(local)));
        };
        tap(item, QPointF(w->currentTokens().at(place).rect.center()));
        vq::Game6ItemSelect *box = w->choiceBox();
        QVERIFY2(box, "the place pressed without a hover opens no box");
        QGraphicsProxyWidget *proxy = box->graphicsProxyWidget();
        QVERIFY(proxy);
        const int rowH = int(QFontMetrics(box->font).height() * 1.2);
        // The half moves the point to the middle of the row: row 2 lies at 2.5 row heights.
        const auto rowCentre = [&](int row) { return QPointF(box->width() / 2.0, rowH * (row + 0.5)); };
        if (cursorRow >= 0) {
            QCursor::setPos(globalOf(proxy, rowCentre(cursorRow)));
            VQ_WAIT_VERIFY(box->hovered() == cursorRow, QString::number(box->hovered()));
        }
        // Makes sure that the hover is what the data row says at the moment of the press: no row
        // at all or a different one.
        QCOMPARE(box->hovered(), cursorRow);
        tap(proxy, rowCentre(pressedRow));
        VQ_WAIT_VERIFY(!w->choiceBox(), QStringLiteral("the box stays open"));
        QCOMPARE(w->currentTokens().at(place).text, taken);
        view->hide();
    }

    // Goes through what may change the file and what must not: loading writes nothing, moving the
    // game writes its geometry, moving the answer box writes its place, and a read-only title
    // keeps the file as it is.
    void game6KeepsItsFile()
    {
        const QByteArray text = "<text>Pes <font color=\"red\">je</font> <option code=\"byl;byl|bil\">bil</option></text>\n";
        // The geometry is the same as the row's, so loading has nothing to bring into line and the
        // file must stay identical.
        const QByteArray file = game6File("fix", text, " <geometry left=\"10\" top=\"20\" width=\"300\" height=\"200\"/>\n");
        vq::Game6Item *item = addGame6(file);
        QVERIFY(item);
        const QString path = dir->path() + QStringLiteral("/swf/user_swf/exc0006/game6_config.xml");
        QFile read(path);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), file);
        read.close();
        // The item is deleted before the next one is made from another file, so that two games do
        // not work on the same path.
        delete item;

        // A file whose geometry differs moves and sizes the item once.
        const QByteArray moved = game6File("fix", text, " <geometry left=\"50\" top=\"60\" width=\"320\" height=\"210\"/>\n");
        item = addGame6(moved);
        QCOMPARE(item->pos(), QPointF(50, 60));
        QCOMPARE(item->width, 320);
        const vq::FileItem stored = vq::VarnelFile::getItem(item->id);
        // The file wins over the row: 50, 60, 320 x 210 are taken into the database, and the file
        // itself is not written again.
        QCOMPARE(QList<int>({stored.left, stored.top, stored.width, stored.height}), QList<int>({50, 60, 320, 210}));
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), moved);
        read.close();

        // Moving the item in the editor writes its geometry; the text stays.
        delete item;
        // Unlocked this time, because a locked game is played and not moved.
        item = addGame6(file, false);
        item->setPos(70, 80);
        // The place is written when the mouse is released. setPos() alone stands for the drag, and
        // the release is sent by hand.
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        scene->sendEvent(item, &release);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QByteArray now = read.readAll();
        read.close();
        QVERIFY2(now.contains("<geometry left=\"70\" top=\"80\" width=\"300\" height=\"200\"/>"), now.constData());
        // The level's text, with its font tag and option, must come through byte for byte.
        QVERIFY(now.contains(text));

        // Dragging the answer box writes its left and top.
        emit item->animation()->moved(QStringLiteral("animation"), 123, 45);
        QVERIFY(read.open(QIODevice::ReadOnly));
        now = read.readAll();
        read.close();
        // The element had no place before, so both attributes are added after the last one it had.
        QVERIFY2(now.contains("height=\"40\" left=\"123\" top=\"45\"/>"), now.constData());
        QVERIFY(now.contains(text));
        // Moving from 10, 20 to 70, 80 kept the number of digits, so the file has grown just by
        // the two new attributes, 20 characters. A larger difference would mean that something
        // else was rewritten.
        QCOMPARE(now.size(), file.size() + int(qstrlen(" left=\"123\" top=\"45\"")));

        // In a title opened read-only nothing is written.
        vq::titlecontext::setTitleWritable(false);
        item->setPos(90, 95);
        scene->sendEvent(item, &release);
        emit item->animation()->moved(QStringLiteral("animation"), 1, 2);
        // Restored before the checks, because a failed check leaves the function and the flag is
        // global.
        vq::titlecontext::setTitleWritable(true);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), now);
        read.close();
    }

    // The first option lacks the part before the semicolon that names the answer. Its level is
    // dropped with one message, and the game starts with the second level, which is sound.
    void game6BadOptionDropsItsLevel()
    {
        vqtest::ModalAnswerer answers;
        vq::Game6Item *item = addGame6(game6File("select", "<text>a <option code=\"a|b\">x</option></text>\n"
                                                           "<text>b <option code=\"a;a|b\">x</option></text>\n"));
        QVERIFY(item);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(item->runtimeWidget()->levelCount(), 1);
        QCOMPARE(item->runtimeWidget()->currentTokens().first().text, QStringLiteral("b"));
    }

    // The limit is 100 x 100 in each row. A size of 200 x 100 is halved, 40 x 400 is quartered to
    // 10 x 100, and 3 x 2 enlarged gives a height of 2 x 100 / 3 = 66.7, which is cut to 66.
    // Smaller sizes stay as they are unless enlarging is asked for.
    void scaleSizeToFit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("enlarge");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("too wide") << QSize(200, 100) << false << QSize(100, 50);
        QTest::newRow("fits") << QSize(50, 20) << false << QSize(50, 20);
        QTest::newRow("enlarged") << QSize(50, 20) << true << QSize(100, 40);
        QTest::newRow("enlarged, truncated") << QSize(3, 2) << true << QSize(100, 66);
        QTest::newRow("too high") << QSize(40, 400) << false << QSize(10, 100);
    }

    void scaleSizeToFit()
    {
        QFETCH(QSize, size);
        QFETCH(bool, enlarge);
        QFETCH(QSize, fitted);
        QCOMPARE(vq::scaleSizeToFit(size, QSize(100, 100), enlarge), fitted);
    }

    void cropAndLines()
    {
        QImage picture(400, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // A red column marks where the cut must begin: a square from 400 x 100 is 100 wide, and
        // when centred it starts at (400 - 100) / 2 = 150. That column must then be the first of
        // the result.
        for (int y = 0; y < 100; ++y)
            picture.setPixel(150, y, qRgb(255, 0, 0));
        const QPixmap cut = vq::cropToAspect(QPixmap::fromImage(picture), QSize(1, 1));
        QCOMPARE(cut.size(), QSize(100, 100));
        QCOMPARE(cut.toImage().pixel(0, 50), qRgb(255, 0, 0));
        // For a ratio of 8 to 1 the width is kept and the height cut: 400 / 8 = 50.
        QCOMPARE(vq::cropToAspect(QPixmap::fromImage(picture), QSize(8, 1)).size(), QSize(400, 50));

        const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 12));
        QCOMPARE(vq::maxLineWidth(QString(), metrics), 0);
        // The widest line counts, not the whole text or the first line; an empty text has a width
        // of 0.
        QCOMPARE(vq::maxLineWidth(QStringLiteral("a\nlonger"), metrics), metrics.horizontalAdvance(QStringLiteral("longer")));

        vq::GameItemPixmap pixmap;
        QVERIFY(pixmap.rect.isNull() && pixmap.pictureRect.isNull() && pixmap.scaled.isNull());
        pixmap.rect = QRect(1, 2, 3, 4);
        // Copying carries the rectangle along, so these values can be kept in lists and passed
        // about.
        const vq::GameItemPixmap copy = pixmap;
        QCOMPARE(copy.rect, QRect(1, 2, 3, 4));
    }
};

// The time scale set in initTestCase() and the audio variable hold for this whole program, since
// each test source has a main function of its own.
QTEST_MAIN(TestGameItem)
#include "tst_gameitem.moc"
