// Game icons in the program's main window on an X display: a click from
// xdotool on an icon of games 8, 10 and 9 opens the full-screen game window
// with the game in it, and its close button (clicked the same way) closes
// it; the icons read back from the screen show the plain, green and blue
// owner pictures.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "items/games/GameIconItem.h"
#include "items/games/GameWindow.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// The title window is opened once in initTestCase() and shared by the tests, unlike a fixture that
// opens a title per test. cleanup() therefore has to empty the page between data rows.
class TestGameIconScreen : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private:
    // Id of the page that showIcon() puts its rows on; it is known once initTestCase() has opened
    // the title.
    int page = 0;
    // Rows are inserted by plain SQL with their ids given, so the test hands them out itself. The
    // number keeps rising across tests, so an id is not used twice even after the rows are
    // deleted.
    int nextId = 500;
    // Takes the text of a failed xdotool call, which the tests print with QVERIFY2.
    QString problem;

    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &problem); }

    // Moves the real pointer and clicks. The --sync option makes xdotool wait until the pointer
    // has arrived, and if the move fails no click is sent to wherever the pointer happens to be.
    bool clickAt(const QPoint &at)
    {
        return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y())})
            && xdo({QStringLiteral("click"), QStringLiteral("1")});
    }

    // Puts an icon on the page the way a stored title has it: file, then row, then a redraw of the
    // page. The window builds the item itself, so the test waits for it. Returns null if the file
    // cannot be written.
    vq::GameIconItem *showIcon(const QString &source, const QString &author, int left, int side)
    {
        const QString path = titleFolder + QLatin1Char('/') + source;
        if (!QDir().mkpath(QFileInfo(path).path()))
            return nullptr;
        QFile out(path);
        // The text is 7 bytes long, so a shorter write counts as a failure.
        if (!out.open(QIODevice::WriteOnly) || out.write("<game/>") != 7)
            return nullptr;
        out.close();
        const int id = nextId++;
        // The side is bound twice, as width and height, so the icon is square. The top is fixed at
        // 60 and the layer at 10.
        vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                       "prev_img, created_by) values(?, ?, 'game', ?, 60, ?, ?, 10, ?, 'Y', ?)"),
                        {id, page, left, side, side, source, author});
        vq::openTitle->showActPage();
        vq::GameIconItem *icon = nullptr;
        // The item is looked up again on each poll, because it does not exist until the page has
        // been built. It counts as ready when its display state is 0 and it is visible.
        vqtest::waitUntil([&]() {
            icon = dynamic_cast<vq::GameIconItem *>(window->itemById(id));
            return icon && icon->currentDisplayState() == 0 && icon->isVisible();
        });
        return icon;
    }

    // Goes from item to scene, to viewport and to screen coordinates. mapFromScene() takes in the
    // view's zoom and scroll, so the result is where xdotool has to click.
    QPoint onScreen(vq::GameIconItem *icon, const QPointF &at)
    {
        QGraphicsView *view = window->view();
        return view->viewport()->mapToGlobal(view->mapFromScene(icon->mapToScene(at)));
    }

    // Hidden windows are passed over, so null means that no game window is on the screen. Being
    // cheap to call, it is used as the condition of a wait.
    static vq::GameWindow *shownGameWindow()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *game = dynamic_cast<vq::GameWindow *>(top))
                if (game->isVisible())
                    return game;
        return nullptr;
    }


    // How many opaque pixels of the owner picture the screen shows other
    // than forced (0 plain, 2 green, 3 blue); checked counts them all.
    int wrongPixels(vq::GameIconItem *icon, int forced, int &checked, QString &first)
    {
        const QImage plain =
            QImage(QStringLiteral(":/general/resources/images/game.png")).convertToFormat(QImage::Format_ARGB32);
        // Window 0 is the whole screen, so this reads what the X server shows and not what the
        // widget would paint. A new picture is taken on each call, which lets the caller poll.
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QPoint origin = onScreen(icon, QPointF(0, 0));
        int wrong = 0;
        checked = 0;
        first.clear();
        // Taking each third pixel in both directions checks about one in nine, enough to tell the
        // colours apart. Picture and screen are compared pixel by pixel, which needs the zoom of
        // 100 % set in initTestCase().
        for (int y = 0; y < plain.height(); y += 3) {
            for (int x = 0; x < plain.width(); x += 3) {
                const QRgb p = plain.pixel(x, y);
                // A pixel that is partly transparent is mixed with the page behind it, so its
                // colour on the screen cannot be foretold.
                if (qAlpha(p) != 255)
                    continue;
                const QRgb want = forced == 2 ? qRgb(qRed(p), 255, qBlue(p))
                    : forced == 3             ? qRgb(qRed(p), qGreen(p), 255)
                                              : qRgb(qRed(p), qGreen(p), qBlue(p));
                const QRgb seen = screen.pixel(origin + QPoint(x, y));
                ++checked;
                // The three channel differences are added up: 5 + 4 + 3 = 12 still passes and 13
                // counts as wrong. This allows for small rounding on the way to the screen.
                if (qAbs(qRed(seen) - qRed(want)) + qAbs(qGreen(seen) - qGreen(want))
                        + qAbs(qBlue(seen) - qBlue(want)) > 12) {
                    ++wrong;
                    if (first.isEmpty())
                        first = QStringLiteral("(%1,%2) %3 for %4").arg(x).arg(y).arg(seen, 0, 16).arg(want, 0, 16);
                }
            }
        }
        return wrong;
    }

private slots:
    void initTestCase()
    {
        // xdotool speaks to an X server, so another platform plugin, or one forced by the
        // variable, cannot take part in the test.
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
        vq::loadPreferences();
        QVERIFY(openTitleWindow(QStringLiteral("ikony"), QStringLiteral("Ikony"), QStringLiteral("autor")));
        // The page id is read after the title is open, since the rows of showIcon() refer to it.
        page = vq::openTitle->activePageId();
        window->resize(1000, 800);
        trigger("actionZoom100");
    }

    // The rows go from the database first and the page is redrawn after that, so the icons of one
    // test disappear before the next begins.
    void cleanup()
    {
        vqtest::execSql(QStringLiteral("delete from items"));
        vq::openTitle->showActPage();
    }

    void clickOpensTheWindow_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("game 8") << QStringLiteral("swf/user_swf/exc0008/game8_config.xml");
        QTest::newRow("game 10") << QStringLiteral("swf/user_swf/exc0010/game10_config.xml");
        QTest::newRow("game 9") << QStringLiteral("swf/user_swf/exc0009/game9_config.xml");
    }

    // Follows one icon through a real click, the full-screen window and a real click on its close
    // button.
    void clickOpensTheWindow()
    {
        QFETCH(QString, source);
        // A game may report its empty file; nothing is left to block.
        vqtest::ModalAnswerer answers;
        vq::GameIconItem *icon = showIcon(source, QStringLiteral("autor"), 50, 32);
        QVERIFY(icon);
        QVERIFY2(clickAt(onScreen(icon, QPointF(16, 16))), qPrintable(problem));
        // The window manager needs time to show the window and make it full screen, so both are
        // awaited together; the message tells which of the two was missing.
        VQ_WAIT_VERIFY(shownGameWindow() && shownGameWindow()->isFullScreen(),
                       QStringLiteral("game window: %1").arg(shownGameWindow() ? QStringLiteral("shown, not full screen")
                                                                                : QStringLiteral("none")));
        QPointer<vq::GameWindow> opened(shownGameWindow());
        QCOMPARE(icon->openWindow(), opened.data());
        QVERIFY(opened->gameItem());
        const QRect area = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(opened->gameView()->geometry(), QRect(0, 32, area.width(), area.height() - 32));
        QCOMPARE(opened->closeButton()->pos(), QPoint(area.width() - 32, 0));
        // The geometry may settle after the full-screen state is reported. It is awaited here
        // because the position of the next click depends on it.
        VQ_WAIT_VERIFY(opened->geometry() == area, QStringLiteral("window at %1,%2 %3x%4")
                                                       .arg(opened->x()).arg(opened->y())
                                                       .arg(opened->width()).arg(opened->height()));
        // The middle of the 32 x 32 button, taken from the window as it now stands.
        const QPoint closeAt = opened->closeButton()->mapToGlobal(QPoint(16, 16));
        QVERIFY2(clickAt(closeAt), qPrintable(problem));
        VQ_WAIT_VERIFY(opened.isNull(), QStringLiteral("the game window is still open"));
        QVERIFY(!icon->openWindow());
    }

    void ownerColours_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<int>("forced");
        QTest::newRow("title author") << QStringLiteral("autor") << 0;
        QTest::newRow("current user") << QStringLiteral("ucitel") << 2;
        QTest::newRow("no author") << QString() << 3;
    }

    void ownerColours()
    {
        QFETCH(QString, author);
        QFETCH(int, forced);
        vqtest::ModalAnswerer answers;
        // The "current user" row works only if this is the login, so it is checked first and a
        // wrong login is not mistaken for a wrong colour.
        QCOMPARE(window->currentUserLogin(), QStringLiteral("ucitel"));
        vq::GameIconItem *icon = showIcon(QStringLiteral("swf/user_swf/exc0001/game1_config.xml"), author, 100, 48);
        QVERIFY(icon);
        window->view()->ensureVisible(icon, 0, 0);
        int checked = 0;
        int wrong = 0;
        QString first;
        // Passes when at most a twentieth of the checked pixels differ: 10 of 200, for example.
        // More than 20 pixels must have been checked, or an empty sample would pass with no wrong
        // ones. Each poll grabs the screen again, which gives the icon time to be painted.
        VQ_WAIT_VERIFY((wrong = wrongPixels(icon, forced, checked, first)) <= checked / 20 && checked > 20,
                       QStringLiteral("%1 of %2 pixels differ, first %3").arg(wrong).arg(checked).arg(first));
    }
};

// Needs the same two lines as the other test programs: the main function and the moc output of a
// class declared in this source file.
QTEST_MAIN(TestGameIconScreen)
#include "tst_gameicon_xvfb.moc"
