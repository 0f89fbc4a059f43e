// The main window's side of what a title reports: what the window keeps per
// item of a title goes when a title whose file was open goes, and the first
// change after a save enables the save action, the save disables it again.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/ItemPictureState.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QtTest>

#include <memory>

using vq::MainWindow;

// Every test gets its own title folder from init() and loses it in cleanup(). The window is one
// instance shared by all of them, so what a test leaves in it has to be cleared there.
class TestTitleReportsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        // Set after loadPreferences(), so that the value here stands whatever the stored
        // preferences say.
        vq::prefs.autoSavePeriod = 0;
        window = MainWindow::instance();
        QVERIFY(window);
    }

    void init()
    {
        dir.reset(new vqtest::TempTitleDir(QStringLiteral("hlaseni")));
        QVERIFY(vqtest::makeTitleFile(dir->titlePath(), QStringLiteral("Hlášení"), 800, 600));
        vq::titlecontext::setDocFolder(dir->path(), 0);
        vq::titlecontext::setTitleWritable(true);
    }

    void cleanup()
    {
        // The title goes before its folder is removed by dir.reset(). The pointer is set to null
        // because the next test assigns vq::openTitle without deleting the old one. The table is
        // emptied by hand since two of the rows below expect their entry to stay.
        delete vq::openTitle;
        vq::openTitle = nullptr;
        window->itemTable.clear();
        vq::titlecontext::setDocFolder(QString(), 0);
        dir.reset();
    }

    void itemTableGoesWithTheTitle_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("title opened from its file") << "file" << true;
        QTest::newRow("new title made in a file") << "new" << true;
        QTest::newRow("placeholder without a file") << "placeholder" << false;
        QTest::newRow("file that failed to open") << "failed" << false;
    }

    void itemTableGoesWithTheTitle()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cleared);
        vqtest::ModalAnswerer answerer;
        // Held here and not in vq::openTitle, so that title.reset() below decides the moment of
        // destruction.
        std::unique_ptr<vq::VarnelFile> title;
        if (kind == QLatin1String("file")) {
            title = std::make_unique<vq::VarnelFile>(dir->titlePath());
        } else if (kind == QLatin1String("new")) {
            vq::FileDocument doc;
            doc.name = QStringLiteral("Nový");
            doc.width = 800;
            doc.height = 600;
            title = std::make_unique<vq::VarnelFile>(dir->filePath(QStringLiteral("novy.vq")), doc);
        } else if (kind == QLatin1String("placeholder")) {
            title = std::make_unique<vq::VarnelFile>(MainWindow::placeholderDocument());
        } else {
            title = std::make_unique<vq::VarnelFile>(dir->filePath(QStringLiteral("chybi.vq")));
        }
        // Ties each row to its cause: the two kinds that clear the table are the two that have a
        // file open.
        QCOMPARE(title->isOpen(), kind == QLatin1String("file") || kind == QLatin1String("new"));
        vq::ItemPictureState state;
        state.type = QStringLiteral("image");
        state.src = QStringLiteral("images/a.png");
        // Filled after the title is made, so that its destruction is the one step between filling
        // and checking. Any entry would do; the title needs no item 5.
        window->itemTable[5] << state;
        title.reset();
        QCOMPARE(window->itemTable.isEmpty(), cleared);
    }

    void saveActionFollowsUnsavedChanges()
    {
        vqtest::ModalAnswerer answerer;
        vq::openTitle = new vq::VarnelFile(dir->titlePath());
        QVERIFY(vq::openTitle->isOpen());
        QAction *save = window->findChild<QAction *>(QStringLiteral("actionSave"));
        QVERIFY(save);
        // The window may still show the state of an earlier test, so the slot is called directly
        // to bring the action in line with the fresh title.
        window->slot_unsavedChangeChanged();
        QVERIFY(!save->isEnabled());
        QVERIFY(vq::openTitle->setPreference(QStringLiteral("k"), QStringLiteral("v")));
        // Told queued: the action follows once the events run.
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 30000);
        QVERIFY(vq::openTitle->commitChanges());
        QTRY_VERIFY_WITH_TIMEOUT(!save->isEnabled(), 30000);
        QCOMPARE(answerer.shown().size(), 0);
    }

    // Several changes in one turn of the loop: the action shows the last,
    // and a change in a later turn is shown as well.
    void saveActionFollowsLastChangeOfTheTurn_data()
    {
        QTest::addColumn<QStringList>("turn");
        // The last step decides: a turn ending in "change" leaves the action enabled, one ending
        // in "save" leaves it disabled.
        QTest::addColumn<bool>("enabled");
        QTest::newRow("change then save") << QStringList{"change", "save"} << false;
        QTest::newRow("save then change") << QStringList{"save", "change"} << true;
        QTest::newRow("change, save, change") << QStringList{"change", "save", "change"} << true;
    }

    void saveActionFollowsLastChangeOfTheTurn()
    {
        QFETCH(QStringList, turn);
        QFETCH(bool, enabled);
        vqtest::ModalAnswerer answerer;
        vq::openTitle = new vq::VarnelFile(dir->titlePath());
        QVERIFY(vq::openTitle->isOpen());
        QAction *save = window->findChild<QAction *>(QStringLiteral("actionSave"));
        QVERIFY(save);
        int value = 0;
        // The loop itself does not go back to the event loop between steps, so the queued notices
        // pile up. ++value makes each change a real one: "change, save, change" writes 1 and then
        // 2.
        for (const QString &step : qAsConst(turn)) {
            if (step == QLatin1String("change"))
                QVERIFY(vq::openTitle->setPreference(QStringLiteral("k"), QString::number(++value)));
            else
                QVERIFY(vq::openTitle->commitChanges());
        }
        // This passes at once if the action already has the expected state, perhaps before the
        // notices are delivered. The events are therefore run and the state compared again, which
        // catches a late notice that would flip it.
        QTRY_COMPARE_WITH_TIMEOUT(save->isEnabled(), enabled, 30000);
        QCoreApplication::processEvents();
        QCOMPARE(save->isEnabled(), enabled);
        // The next turn's change is shown: nothing is left waiting.
        if (enabled)
            QVERIFY(vq::openTitle->commitChanges());
        else
            QVERIFY(vq::openTitle->setPreference(QStringLiteral("k"), QStringLiteral("další")));
        // The opposite step must turn the action round: after "change then save" a new change
        // enables it, after "save then change" a save disables it.
        QTRY_COMPARE_WITH_TIMEOUT(save->isEnabled(), !enabled, 30000);
        QCOMPARE(answerer.shown().size(), 0);
    }

private:
    MainWindow *window = nullptr;
    std::unique_ptr<vqtest::TempTitleDir> dir;
};

// Makes a main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTitleReportsWindow)
#include "tst_titlereportswindow.moc"
