// A game as an icon: turning a game into an icon and back (the geometry kept
// in the game's file with every other byte unchanged, unreadable files,
// the copy into a home copy and its failure), the full-screen window an
// icon opens (its layout, closing, clicks that open it or not, the window
// going with the icon), the owner pictures and the configurators.

#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "items/games/Game10Item.h"
#include "items/games/Game1Item.h"
#include "items/games/Game8Item.h"
#include "items/games/GameIconItem.h"
#include "items/games/GameWindow.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "TempTitleDir.h"

#include <QDir>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// Path relative to the title folder, the form a row's src takes. Joined to dir->path() it names
// the file on disk. homeCopy() expects the copied game to move from folder exc0001 to exc0002.
const char iconGame1[] = "swf/user_swf/exc0001/game1_config.xml";

// A game-1 file with text markup the conversion must leave alone.
const char iconGame1File[] =
    "<?xml version='1.0' encoding='UTF-8'?>\n<game version=\"2\"  wrap=\"true\">\n"
    "<!-- notes -->\n<choice_list>\n  <item type=\"text\" src=\"p&#x159;&amp;es\"><part value=\"a\"/></item>\n"
    "</choice_list>\n</game>\n";

} // namespace

// QObject has to be the first base because moc requires it. The fixture is a private base that
// supplies title, dir, scene and view. init() opens a new title for each test function and data
// row, so tests may change rows and files freely.
class TestGameIcon : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Builds the absolute path by joining the title folder and the source with a slash. The source
    // may also name a folder, as configuratorsByEnding() does before it creates one.
    QString configFile(const QString &source = QLatin1String(iconGame1)) const
    {
        return dir->path() + QLatin1Char('/') + source;
    }

    // The tests rely on these numbers: 50, 60 and 300 x 200 are the values that must appear in the
    // file's geometry after a conversion to an icon. prevImg "N" marks a game shown as itself and
    // "Y" one shown as an icon.
    vq::FileItem gameRow(const QString &source) const
    {
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = source;
        row.name = QStringLiteral("Housenka");
        row.left = 50;
        row.top = 60;
        row.width = 300;
        row.height = 200;
        row.layer = 111;
        row.visible = true;
        row.prevImg = QStringLiteral("N");
        return row;
    }

    // Stores the file before the row, so an item built from the row finds its configuration on
    // disk. As an icon the row shrinks to 32 x 32 but keeps left 50 and top 60. The result is the
    // row's id; zero or less means that the insert failed, and callers test for that.
    int storeGame(const QString &source, const QByteArray &file, bool icon = false)
    {
        dir->writeFile(source, file);
        vq::FileItem row = gameRow(source);
        if (icon) {
            row.prevImg = QStringLiteral("Y");
            row.width = 32;
            row.height = 32;
        }
        const int id = title->insertItem(row, title->activePageId());
        // The icon flag is also set through its own call, once the id is known. The items are then
        // built from the row read back with getItem(), so a test sees the flag as it was stored.
        if (id > 0)
            title->setItemPrevImg(id, false, row.prevImg);
        return id;
    }

    // Finds items by dynamic_cast, so a base class matches its subclasses too:
    // itemsOf<vq::GameItem>() counts a game 1 as well as a game 10. Hidden items are left out,
    // because the tests ask what the page shows.
    template <typename T> QList<T *> itemsOf() const
    {
        QList<T *> found;
        for (QGraphicsItem *item : scene->items())
            if (auto *typed = dynamic_cast<T *>(item))
                if (typed->isVisible())
                    found << typed;
        return found;
    }

    // Builds the icon from the stored row and hands it to the scene, which then owns it. Returns
    // null when the row could not be stored, so callers verify the pointer before they use it.
    vq::GameIconItem *addIcon(const QString &source, const QByteArray &file)
    {
        const int id = storeGame(source, file, true);
        if (id <= 0)
            return nullptr;
        auto *icon = new vq::GameIconItem(view, vq::VarnelFile::getItem(id), 0);
        scene->addItem(icon);
        return icon;
    }

    // A press at the icon's middle and a release dx pixels right of it.
    void clickIcon(vq::GameIconItem *icon, int dx, bool doubleClick = false)
    {
        // The middle of a 32 x 32 icon is 16, 16 in its own coordinates; the scene position is
        // derived from it so that both describe the same point.
        const QPointF at = icon->mapToScene(QPointF(16, 16));
        const QPoint screenAt(400, 300);
        // Sends one hand-made mouse event straight to the icon, without hit testing by a view. The
        // button-down positions stay at the press point for each event, so a release can be
        // measured against where the press began.
        auto send = [&](QEvent::Type type, const QPoint &screen) {
            QGraphicsSceneMouseEvent event(type);
            event.setButton(Qt::LeftButton);
            // A release carries no held buttons, as in a real mouse event, where buttons()
            // describes the state after the change.
            event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
            event.setPos(QPointF(16, 16));
            event.setScenePos(at);
            event.setScreenPos(screen);
            event.setButtonDownScreenPos(Qt::LeftButton, screenAt);
            event.setButtonDownScenePos(Qt::LeftButton, at);
            event.setButtonDownPos(Qt::LeftButton, QPointF(16, 16));
            event.setAccepted(false);
            scene->sendEvent(icon, &event);
        };
        send(QEvent::GraphicsSceneMousePress, screenAt);
        // Just the screen position moves by dx; the item and scene positions stay at the icon's
        // middle. The distance that decides between a click and a drag is therefore the one on the
        // screen: 9 pixels still open the window, 10 do not.
        send(QEvent::GraphicsSceneMouseRelease, screenAt + QPoint(dx, 0));
        // Qt reports a double click as press, release, double click, release. The full sequence is
        // replayed because the first release already counts as a click, and the test expects one
        // window to be left at the end.
        if (doubleClick) {
            send(QEvent::GraphicsSceneMouseDoubleClick, screenAt);
            send(QEvent::GraphicsSceneMouseRelease, screenAt);
        }
    }

private slots:
    // The variable names the audio sink for Qt Multimedia's GStreamer backend. It is set before
    // the tests run, so a player created later plays into a sink that needs no sound device.
    void initTestCase()
    {
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    }

    // Runs before each data row as well as each plain test. The page size of 800 x 600 is what a
    // game without geometry must take on in iconBackToGame(), and the author "autor" is the title
    // author in ownerPicture().
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Ikony"), 800, 600, QStringLiteral("autor")));
        showPage(QSize(800, 600));
        vq::titlecontext::homeMode = 0;
    }

    // Qt Test calls this after a failed test too, so the global home mode that homeCopy() sets to
    // 1 does not reach the next test. It is put back before the title is closed.
    void cleanup()
    {
        vq::titlecontext::homeMode = 0;
        closeTitle();
    }

    // Both rows state the exact bytes expected after the conversion, so a changed quote, entity,
    // comment or double space anywhere else in the file fails the test.
    void gameToIconAndBack_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray plain(iconGame1File);
        QByteArray added = plain;
        // A file without geometry gets the element right before the closing tag, with a line break
        // after it and the attributes in the order width, height, left, top.
        added.insert(added.lastIndexOf("</game>"), "<geometry width=\"300\" height=\"200\" left=\"50\" top=\"60\"/>\n");
        QTest::newRow("added") << plain << added;
        QByteArray old = plain;
        // The old element has its own attribute order and mixes single and double quotes. The
        // expected one keeps that order and place, takes the new numbers and uses double quotes:
        // width='7' becomes width="300".
        old.insert(old.indexOf("<choice_list>"), "<geometry left=\"1\" width='7' top=\"2\" height=\"3\"/>");
        QByteArray replaced = plain;
        replaced.insert(replaced.indexOf("<choice_list>"),
                        "<geometry left=\"50\" width=\"300\" top=\"60\" height=\"200\"/>");
        QTest::newRow("replaced") << old << replaced;
    }

    // Turns the game into an icon and back, and compares row, scene and file after each half. The
    // row holds 32 x 32 while the game is an icon, so its 300 x 200 have to come back from the
    // geometry written to the file.
    void gameToIconAndBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, expected);
        vqtest::ModalAnswerer answers;
        const int id = storeGame(QLatin1String(iconGame1), file);
        QVERIFY(id > 0);
        auto *game = new vq::Game1Item(view, vq::VarnelFile::getItem(id), false, 0);
        scene->addItem(game);
        QPointer<vq::Game1Item> gameGuard(game);
        game->slot_convertToSymbol();
        // An object given to deleteLater() lives until its deferred delete event is handled.
        // Sending those events here, with a null receiver for all objects, lets the guard show at
        // once that the old item is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gameGuard.isNull());

        const vq::FileItem stored = vq::VarnelFile::getItem(id);
        QCOMPARE(stored.prevImg, QStringLiteral("Y"));
        QCOMPARE(QSize(stored.width, stored.height), QSize(32, 32));
        // The icon stays at the game's top left corner; the size is what changes.
        QCOMPARE(QPoint(stored.left, stored.top), QPoint(50, 60));
        QCOMPARE(vqtest::readFileAt(configFile()), expected);
        const QList<vq::GameIconItem *> icons = itemsOf<vq::GameIconItem>();
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons.first()->pos(), QPointF(50, 60));
        QCOMPARE(QSize(icons.first()->width, icons.first()->height), QSize(32, 32));

        // This conversion destroys the icon, so the pointers in the icons list must not be used
        // after the next line. The checks that follow look the items up anew.
        icons.first()->slot_convertToGame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(itemsOf<vq::GameIconItem>().isEmpty());
        const vq::FileItem back = vq::VarnelFile::getItem(id);
        QCOMPARE(back.prevImg, QStringLiteral("N"));
        QCOMPARE(QRect(back.left, back.top, back.width, back.height), QRect(50, 60, 300, 200));
        const QList<vq::Game1Item *> games = itemsOf<vq::Game1Item>();
        QCOMPARE(games.size(), 1);
        QCOMPARE(games.first()->pos(), QPointF(50, 60));
        QCOMPARE(QSize(games.first()->width, games.first()->height), QSize(300, 200));
        // The geometry stays in the file after the way back, so both directions end with the same
        // bytes.
        QCOMPARE(vqtest::readFileAt(configFile()), expected);
    }

    // The box column is the row's expected rectangle after the attempt. Where converted is false
    // it is the icon's own 50, 60, 32 x 32, which shows that a failed attempt leaves the row as it
    // was.
    void iconBackToGame_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<bool>("converted");
        const QString game1 = QLatin1String(iconGame1);
        // Without a geometry element the game covers the page from 0, 0. In the next row left and
        // top are missing and count as 0, while the given 120 x 90 is taken.
        QTest::newRow("no geometry: page size") << game1 << QByteArray("<game version=\"2\"/>") << QRect(0, 0, 800, 600)
                                                << true;
        QTest::newRow("size only") << game1 << QByteArray("<game><geometry width=\"120\" height=\"90\"/></game>")
                                   << QRect(0, 0, 120, 90) << true;
        QTest::newRow("game 10") << QStringLiteral("swf/user_swf/exc0010/game10_config.xml")
                                 << QByteArray("<game><geometry width=\"220\" height=\"190\" left=\"5\" top=\"6\"/></game>")
                                 << QRect(5, 6, 220, 190) << true;
        QTest::newRow("not well-formed") << game1 << QByteArray("<game><geometry width=\"120\"") << QRect(50, 60, 32, 32)
                                         << false;
        // Empty bytes tell the test to write no file at all.
        QTest::newRow("missing file") << game1 << QByteArray() << QRect(50, 60, 32, 32) << false;
        // From the title folder the path goes down into swf and up twice, which ends one level
        // above the title. The icon must stay an icon; no file is written for this row.
        QTest::newRow("leaves the title") << QStringLiteral("swf/../../game1_config.xml")
                                          << QByteArray() << QRect(50, 60, 32, 32) << false;
    }

    // Tries the conversion on good and bad files. The answerer is there because a refused file may
    // raise a message box, and a modal box that nobody closes would stop the test.
    void iconBackToGame()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, file);
        QFETCH(QRect, box);
        QFETCH(bool, converted);
        vqtest::ModalAnswerer answers;
        vq::FileItem row = gameRow(source);
        row.prevImg = QStringLiteral("Y");
        row.width = 32;
        row.height = 32;
        if (!file.isEmpty())
            dir->writeFile(source, file);
        const int id = title->insertItem(row, title->activePageId());
        QVERIFY(id > 0);
        title->setItemPrevImg(id, false, row.prevImg);
        auto *icon = new vq::GameIconItem(view, vq::VarnelFile::getItem(id), 0);
        scene->addItem(icon);
        QPointer<vq::GameIconItem> guard(icon);
        icon->slot_convertToGame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const vq::FileItem back = vq::VarnelFile::getItem(id);
        QCOMPARE(QRect(back.left, back.top, back.width, back.height), box);
        QCOMPARE(back.prevImg, converted ? QStringLiteral("N") : QStringLiteral("Y"));
        QCOMPARE(guard.isNull(), converted);
        // Counting by the base class lets one line serve the game 1 and game 10 rows.
        QCOMPARE(itemsOf<vq::GameItem>().size(), converted ? 1 : 0);
        if (converted)
            QCOMPARE(itemsOf<vq::GameItem>().first()->pos(), QPointF(box.topLeft()));
    }

    // Converting in a title that is not writable must leave the file byte for byte as it was,
    // without a geometry element.
    void readOnlyTitleKeepsTheFile()
    {
        vqtest::ModalAnswerer answers;
        const int id = storeGame(QLatin1String(iconGame1), iconGame1File);
        auto *game = new vq::Game1Item(view, vq::VarnelFile::getItem(id), false, 0);
        scene->addItem(game);
        vq::titlecontext::setTitleWritable(false);
        game->slot_convertToSymbol();
        // The flag is global, and a failed QCOMPARE returns from the function at once. It is
        // therefore restored before the comparison.
        vq::titlecontext::setTitleWritable(true);
        QCOMPARE(vqtest::readFileAt(configFile()), QByteArray(iconGame1File));
    }

    void homeCopy_data()
    {
        QTest::addColumn<bool>("toIcon");
        QTest::addColumn<bool>("locked");
        QTest::newRow("to icon") << true << false;
        QTest::newRow("to icon, copy fails") << true << true;
        QTest::newRow("to game") << false << false;
        QTest::newRow("to game, copy fails") << false << true;
    }

    // With the title in home mode, a conversion first copies the game's folder into the home copy
    // and then works on the copy. If the copy fails, the row must keep its source, its home flag
    // and its kind.
    void homeCopy()
    {
        QFETCH(bool, toIcon);
        QFETCH(bool, locked);
        vqtest::ModalAnswerer answers;
        // The path ends with a separator: the checks at the end append "swf/..." to it directly.
        const QString home = vq::titlecontext::docFolderPath(true);
        QVERIFY(QDir().mkpath(home));
        const int id = storeGame(QLatin1String(iconGame1),
                                 "<game><geometry width=\"300\" height=\"200\" left=\"50\" top=\"60\"/></game>",
                                 !toIcon);
        // A second file in the game's folder shows that the copy takes the folder's contents and
        // not the configuration alone.
        dir->writeFile(QStringLiteral("swf/user_swf/exc0001/obr.png"), "png");
        // Set after the game is stored, so the game starts out in the title folder and the
        // conversion is what moves it.
        vq::titlecontext::homeMode = 1;
        std::unique_ptr<vqtest::LockedFolder> lock;
        if (locked) {
            lock.reset(new vqtest::LockedFolder(home));
            // Locking can fail on some systems; the row is then skipped, because the copy would
            // succeed and the expected error would not come.
            if (!lock->isLocked())
                QSKIP("the home folder cannot be made read-only here");
        }
        if (toIcon) {
            auto *game = new vq::Game1Item(view, vq::VarnelFile::getItem(id), false, 0);
            scene->addItem(game);
            game->slot_convertToSymbol();
        } else {
            auto *icon = new vq::GameIconItem(view, vq::VarnelFile::getItem(id), 0);
            scene->addItem(icon);
            icon->slot_convertToGame();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Unlocks the folder before the checks; for the rows without a lock the pointer is empty
        // and this does nothing.
        lock.reset();
        const vq::FileItem row = vq::VarnelFile::getItem(id);
        if (locked) {
            QVERIFY2(answers.sawText(QStringLiteral("Nepodařilo se vytvořit adresář")),
                     qPrintable(answers.last().text));
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QCOMPARE(row.src, QLatin1String(iconGame1));
            QVERIFY(!row.home);
            // The kind is the one from before the attempt: a game that was to become an icon is
            // still "N", and an icon is still "Y".
            QCOMPARE(row.prevImg, toIcon ? QStringLiteral("N") : QStringLiteral("Y"));
            return;
        }
        QVERIFY(answers.shown().isEmpty());
        // The source now names the copy, in the folder numbered one higher than the original, and
        // the home flag says where to look for it.
        QCOMPARE(row.src, QStringLiteral("swf/user_swf/exc0002/game1_config.xml"));
        QVERIFY(row.home);
        QCOMPARE(row.prevImg, toIcon ? QStringLiteral("Y") : QStringLiteral("N"));
        QVERIFY(QFile::exists(home + QStringLiteral("swf/user_swf/exc0002/obr.png")));
        QVERIFY(QFile::exists(home + QStringLiteral("swf/user_swf/exc0002/game1_config.xml")));
    }

    void windowLayout_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }

    // Checks the arithmetic of the layout without showing the window. A 32 pixel strip on top
    // holds the close button and the view takes the rest. For 800 x 600 the view is 800 x 568, the
    // scene and the game are 798 x 566, and the button starts at x 768.
    void windowLayout()
    {
        QFETCH(QSize, screen);
        vqtest::ModalAnswerer answers;
        const int id = storeGame(QLatin1String(iconGame1), iconGame1File);
        vq::FileItem row = vq::VarnelFile::getItem(id);
        row.locked = true;
        row.width = screen.width();
        row.height = screen.height();
        vq::GameWindow window;
        auto *game = new vq::Game1Item(nullptr, row, true, 0);
        // The game goes into the window before the layout, because layoutWindow() also gives the
        // game its size.
        window.setGameItem(game);
        window.layoutWindow(screen.width(), screen.height());
        QCOMPARE(window.gameView()->geometry(), QRect(0, 32, screen.width(), screen.height() - 32));
        QCOMPARE(window.gameView()->sceneRect(), QRectF(0, 0, screen.width() - 2, screen.height() - 34));
        QCOMPARE(window.closeButton()->geometry(), QRect(screen.width() - 32, 0, 32, 32));
        QCOMPARE(QSize(game->width, game->height), QSize(screen.width() - 2, screen.height() - 34));
        QCOMPARE(window.size(), screen);
    }

    // Covers the distance limit, the double click and the kinds of game. Games 8, 9 and 10 open a
    // window from their icon; game 2 does not.
    void clicksOpenTheWindow_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("dx");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("opens");
        const QString game8 = QStringLiteral("swf/user_swf/exc0008/game8_config.xml");
        QTest::newRow("game 8 click") << game8 << 0 << false << true;
        QTest::newRow("game 8 release 9 px away") << game8 << 9 << false << true;
        QTest::newRow("game 8 release 10 px away") << game8 << 10 << false << false;
        QTest::newRow("game 8 double click") << game8 << 0 << true << true;
        QTest::newRow("game 10 click") << QStringLiteral("swf/user_swf/exc0010/game10_config.xml") << 0 << false
                                       << true;
        QTest::newRow("game 9 click") << QStringLiteral("swf/user_swf/exc0009/game9_config.xml") << 0 << false
                                      << true;
        QTest::newRow("game 2 click") << QStringLiteral("swf/user_swf/exc0002/game2_config.xml") << 0 << false
                                      << false;
    }

    void clicksOpenTheWindow()
    {
        QFETCH(QString, source);
        QFETCH(int, dx);
        QFETCH(bool, doubleClick);
        QFETCH(bool, opens);
        vqtest::ModalAnswerer answers;
        vq::GameIconItem *icon = addIcon(source, "<game/>");
        QVERIFY(icon);
        int windows = 0;
        vq::GameWindow *first = nullptr;
        clickIcon(icon, dx, doubleClick);
        // A window replaced by a newer one goes by deferred delete, as windowGoesWithTheIcon()
        // shows. Handling those events first means that the loop counts the windows that remain.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *window = dynamic_cast<vq::GameWindow *>(top)) {
                ++windows;
                first = window;
            }
        }
        QCOMPARE(windows, opens ? 1 : 0);
        // Where nothing opens, first is still null, so this also checks that the icon reports no
        // window.
        QCOMPARE(icon->openWindow(), first);
        if (!opens)
            return;
        const QRect area = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(first->windowState() & Qt::WindowFullScreen);
        QCOMPARE(first->gameView()->geometry(), QRect(0, 32, area.width(), area.height() - 32));
        QCOMPARE(first->closeButton()->pos(), QPoint(area.width() - 32, 0));
        QVERIFY(first->gameItem());
        QPointer<vq::GameWindow> guard(first);
        first->closeButton()->click();
        // The window may be destroyed some time after the click, so the guard is polled and not
        // tested once.
        VQ_WAIT_VERIFY(guard.isNull(), QStringLiteral("the window is still there"));
        QVERIFY(!icon->openWindow());
    }

    // An icon keeps one window: a second action replaces the first window, and deleting the icon
    // takes the second one with it.
    void windowGoesWithTheIcon()
    {
        vqtest::ModalAnswerer answers;
        vq::GameIconItem *icon = addIcon(QStringLiteral("swf/user_swf/exc0008/game8_config.xml"), "<game/>");
        QVERIFY(icon);
        icon->doAction(false);
        QPointer<vq::GameWindow> first(icon->openWindow());
        QVERIFY(first);
        icon->doAction(false);
        QPointer<vq::GameWindow> second(icon->openWindow());
        QVERIFY(second && second != first);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        // No events are handled between this delete and the check, so the icon has to destroy its
        // window directly and not by deleteLater().
        delete icon;
        QVERIFY(second.isNull());
    }

    // "CURRENT" is a marker that the test swaps for the login it sets, so the row does not repeat
    // that name.
    void ownerPicture_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<int>("forced");   // 0 none, 1 red, 2 green, 3 blue
        QTest::newRow("title author") << QStringLiteral("autor") << 0;
        QTest::newRow("current user") << QStringLiteral("CURRENT") << 2;
        QTest::newRow("another user") << QStringLiteral("jiny") << 1;
        QTest::newRow("no author") << QString() << 3;
    }

    void ownerPicture()
    {
        QFETCH(QString, author);
        QFETCH(int, forced);
        vqtest::ModalAnswerer answers;
        vq::MainWindow *window = vq::MainWindow::instance();
        // The login belongs to the main window, which is shared by the tests. It is kept here and
        // put back before the final comparison, which may leave the function.
        const QString login = window->currentUserLogin();
        window->setCurrentUserLogin(QStringLiteral("prihlaseny"));
        if (author == QLatin1String("CURRENT"))
            author = QStringLiteral("prihlaseny");
        vq::FileItem row = gameRow(QLatin1String(iconGame1));
        row.createdBy = author;
        row.prevImg = QStringLiteral("Y");
        vq::GameIconItem icon(view, row, 0);
        const QImage shown = icon.ownerImage().convertToFormat(QImage::Format_ARGB32);
        const QImage plain = QImage(QStringLiteral(":/general/resources/images/game.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!plain.isNull());
        QCOMPARE(shown.size(), plain.size());
        // A pixel of the picture that is neither white nor fully transparent.
        QPoint at(-1, -1);
        // Looks for one opaque pixel with each channel below 200, so that forcing a channel to 255
        // makes a clear difference. The break leaves the inner loop, and the changed x ends the
        // outer one.
        for (int y = 0; y < plain.height() && at.x() < 0; ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb p = plain.pixel(x, y);
                if (qAlpha(p) == 255 && qRed(p) < 200 && qGreen(p) < 200 && qBlue(p) < 200) {
                    at = QPoint(x, y);
                    break;
                }
            }
        QVERIFY(at.x() >= 0);
        const QRgb p = plain.pixel(at);
        // The owner's colour raises one channel to 255 and keeps the others: a pixel 10, 20, 30
        // becomes 255, 20, 30 for red and 10, 255, 30 for green. For the title author the pixel is
        // unchanged.
        const QRgb want = forced == 1 ? qRgba(255, qGreen(p), qBlue(p), qAlpha(p))
            : forced == 2             ? qRgba(qRed(p), 255, qBlue(p), qAlpha(p))
            : forced == 3             ? qRgba(qRed(p), qGreen(p), 255, qAlpha(p))
                                      : p;
        const QRgb seen = shown.pixel(at);
        window->setCurrentUserLogin(login);
        // Compared as hexadecimal text so that a failure prints readable colours.
        QCOMPARE(QString::number(seen, 16), QString::number(want, 16));
    }

    // The file name's ending picks the configurator. A result of -1 stands for a game without one
    // here.
    void configuratorsByEnding_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("result");
        QTest::newRow("game 10") << QStringLiteral("game10_config.xml") << int(QDialog::Rejected);
        QTest::newRow("game 11") << QStringLiteral("game11_config.xml") << int(QDialog::Rejected);
        QTest::newRow("game 8") << QStringLiteral("game8_config.xml") << int(QDialog::Rejected);
        QTest::newRow("unknown") << QStringLiteral("game12_config.xml") << -1;
        QTest::newRow("game 2") << QStringLiteral("game2_config.xml") << -1;
    }

    void configuratorsByEnding()
    {
        QFETCH(QString, file);
        QFETCH(int, result);
        vqtest::ModalAnswerer answers;
        // The folder is created but no configuration file is written, so the dialogs open on a
        // game that does not exist yet.
        QVERIFY(QDir().mkpath(configFile(QStringLiteral("swf/user_swf/exc0003"))));
        QCOMPARE(vq::GameIconItem::execConfigurator(configFile(QStringLiteral("swf/user_swf/exc0003/") + file)), result);
        // A dialog must have been shown exactly when the result is not -1; otherwise a Rejected
        // could come back without a configurator having opened.
        QCOMPARE(answers.shown().isEmpty(), result == -1);
    }
};

// Creates the application object and runs the slots. The moc file is included below because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestGameIcon)
#include "tst_gameicon.moc"
