// Game icons in the program's main window on an X display: a click from
// xdotool on an icon of games 8, 10 and 9 opens the full-screen game window
// with the game in it, and its close button (clicked the same way) closes
// it.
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

class TestGameIconScreen : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private:
    int page = 0;
    int nextId = 500;
    QString problem;

    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &problem); }

    bool clickAt(const QPoint &at)
    {
        return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y())})
            && xdo({QStringLiteral("click"), QStringLiteral("1")});
    }

    vq::GameIconItem *showIcon(const QString &source, const QString &author, int left, int side)
    {
        const QString path = titleFolder + QLatin1Char('/') + source;
        if (!QDir().mkpath(QFileInfo(path).path()))
            return nullptr;
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write("<game/>") != 7)
            return nullptr;
        out.close();
        const int id = nextId++;
        vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                       "prev_img, created_by) values(?, ?, 'game', ?, 60, ?, ?, 10, ?, 'Y', ?)"),
                        {id, page, left, side, side, source, author});
        vq::openTitle->showActPage();
        vq::GameIconItem *icon = nullptr;
        vqtest::waitUntil([&]() {
            icon = dynamic_cast<vq::GameIconItem *>(window->itemById(id));
            return icon && icon->currentDisplayState() == 0 && icon->isVisible();
        });
        return icon;
    }

    QPoint onScreen(vq::GameIconItem *icon, const QPointF &at)
    {
        QGraphicsView *view = window->view();
        return view->viewport()->mapToGlobal(view->mapFromScene(icon->mapToScene(at)));
    }

    static vq::GameWindow *shownGameWindow()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *game = dynamic_cast<vq::GameWindow *>(top))
                if (game->isVisible())
                    return game;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
        vq::loadPreferences();
        QVERIFY(openTitleWindow(QStringLiteral("ikony"), QStringLiteral("Ikony"), QStringLiteral("autor")));
        page = vq::openTitle->activePageId();
        window->resize(1000, 800);
        trigger("actionZoom100");
    }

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

    void clickOpensTheWindow()
    {
        QFETCH(QString, source);
        // A game may report its empty file; nothing is left to block.
        vqtest::ModalAnswerer answers;
        vq::GameIconItem *icon = showIcon(source, QStringLiteral("autor"), 50, 32);
        QVERIFY(icon);
        QVERIFY2(clickAt(onScreen(icon, QPointF(16, 16))), qPrintable(problem));
        VQ_WAIT_VERIFY(shownGameWindow() && shownGameWindow()->isFullScreen(),
                       QStringLiteral("game window: %1").arg(shownGameWindow() ? QStringLiteral("shown, not full screen")
                                                                                : QStringLiteral("none")));
        QPointer<vq::GameWindow> opened(shownGameWindow());
        QCOMPARE(icon->openWindow(), opened.data());
        QVERIFY(opened->gameItem());
        const QRect area = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(opened->gameView()->geometry(), QRect(0, 32, area.width(), area.height() - 32));
        QCOMPARE(opened->closeButton()->pos(), QPoint(area.width() - 32, 0));
        VQ_WAIT_VERIFY(opened->geometry() == area, QStringLiteral("window at %1,%2 %3x%4")
                                                       .arg(opened->x()).arg(opened->y())
                                                       .arg(opened->width()).arg(opened->height()));
        const QPoint closeAt = opened->closeButton()->mapToGlobal(QPoint(16, 16));
        QVERIFY2(clickAt(closeAt), qPrintable(problem));
        VQ_WAIT_VERIFY(opened.isNull(), QStringLiteral("the game window is still open"));
        QVERIFY(!icon->openWindow());
    }
};

QTEST_MAIN(TestGameIconScreen)
#include "tst_gameicon_xvfb.moc"
