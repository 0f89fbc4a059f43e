// The quick-launch panel of the main window: which tools the user's
// "userpref" and the title's preferences choose, the two rows, the
// preferences button, the jump buttons to tool pages, the trash that turns
// red under a dragged item, and the web utility window it opens: one window
// per utility, its page reading only its own folder and no network.
#include "ContextTranslator.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/UserPref.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "tools/ActionJump.h"
#include "tools/FlashWebUtil.h"
#include "tools/QuickPanel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>
#include <QtTest>

namespace {

// Reads a row from left to right. Stretches have no widget and are skipped, a null row gives an
// empty list, and a button without an action appears as "?" so that a comparison shows it.
QStringList buttonNames(QHBoxLayout *row)
{
    QStringList names;
    for (int i = 0; row && i < row->count(); ++i)
        if (auto *button = qobject_cast<QToolButton *>(row->itemAt(i)->widget()))
            names << (button->defaultAction() ? button->defaultAction()->objectName() : QStringLiteral("?"));
    return names;
}

// Jump actions are listed by their type, so a test can expect them without knowing an object name.
QStringList actionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (QAction *action : actions)
        names << (qobject_cast<vq::ActionJump *>(action) ? QStringLiteral("jump") : action->objectName());
    return names;
}

// Counts visible windows only. A utility window that was closed is merely hidden and must not
// count.
int flashWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<vq::FlashWebUtil *>(widget) && widget->isVisible())
            ++count;
    return count;
}

// Whether every pixel that shows something keeps only red and alpha.
bool onlyRed(const QIcon &icon)
{
    // Converted to plain ARGB, so that the channels are read without the alpha multiplied in.
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    bool seen = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A fully transparent pixel shows nothing, so its colour does not matter.
            if (qAlpha(p) == 0)
                continue;
            seen = true;
            if (qGreen(p) != 0 || qBlue(p) != 0)
                return false;
        }
    // False for an icon without a visible pixel: an empty picture must not pass for a red one.
    return seen;
}

} // namespace

// All tests share one title, the main window and its panel, and run in the order of the slots.
// Each test first sets the panel up through rebuildWith() where the choice of tools matters. Pages
// and files made on the way stay until the end, so the order of the slots is part of the
// expectations.
class TestQuickPanel : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void chosenTools_data();
    void chosenTools();
    void programsNotInstalled();
    void twoRows_data();
    void twoRows();
    void jumpButtons();
    void trashTurnsRed();
    void utilityWindowKeptAndConfined();
    void utilityWindowTitleOfItsForm();

private:
    void rebuildWith(const QString &userpref);
    void writeFile(const QString &relative, const QByteArray &bytes);
    void writeIni(const QByteArray &bytes);

    vq::MainWindow *window = nullptr;
    vq::QuickPanel *panel = nullptr;
    QString userprefBefore;
    // Paths for cleanupTestCase() to remove. A file written twice is listed twice, which does no
    // harm as the second removal finds nothing.
    QStringList madeFiles;
};

// Puts a file beside the test program, where the panel looks for utility pages, and makes the
// folders on the way. An older file of that name is replaced. A failed QVERIFY leaves this helper
// but not its caller, though the test is marked as failed.
void TestQuickPanel::writeFile(const QString &relative, const QByteArray &bytes)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    madeFiles << path;
}

void TestQuickPanel::initTestCase()
{
    // The expected lists are those of the desktop, where the preferences button stays hidden
    // unless prefDlg=1 asks for it.
    QVERIFY(!vq::prefs.flag(vq::PrefFlag::tabletOpt));
    QVERIFY(openNewTitle(QStringLiteral("Rychlé spuštění"), 800, 600));
    showPage(QSize(400, 300));
    window = vq::MainWindow::instance();
    panel = window->quickPanel;
    QVERIFY(panel);
    // Read before the first rebuildWith() overwrites it, and stored again at the end.
    userprefBefore = vq::storedUserPref();
    // No utility page stands beside this test program: the clock is one of
    // the test's; the INI's calculator and keyboard are programs that are there.
    QVERIFY(vq::FlashWebUtil::installedPagePath(QStringLiteral("utils/clock/clock.html")).isEmpty());
    // The clock alone gets a page. The map and the two timelines get none, and chosenTools()
    // expects them to have no button.
    writeFile(QStringLiteral("utils/clock/clock.html"), "<html><body>clock</body></html>");
    // "true" is a command that can be found, and the keyboard's entry shows that arguments may
    // follow the program's name.
    writeIni("[vqcfg]\ncalc=true\nvkeyb=true --keyboard\n");
}

// Replaces the whole INI file, so both programs have to be named each time.
void TestQuickPanel::writeIni(const QByteArray &bytes)
{
    QFile ini(vq::iniFilePath());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(bytes);
}

// The calculator and the keyboard whose programs are not installed get no
// buttons, whatever the user chose.
void TestQuickPanel::programsNotInstalled()
{
    // One program is a bare name and the other a full path, so both ways of naming a missing
    // program are tried.
    writeIni("[vqcfg]\ncalc=no-such-calculator-191\nvkeyb=/no/such/folder/xvkbd\n");
    rebuildWith(QStringLiteral("qpCalc#qpFloatKeyb#qpRuler"));
    // The tablet button comes without having been chosen. It ends the list in the other tests as
    // well, before any jump buttons.
    QCOMPARE(actionNames(panel->shownActions()), (QStringList{"actionShowRuler", "actionTabletOpt"}));
    // Puts back the lines that initTestCase() wrote, because later tests count on both programs,
    // and shows that a rebuild reads the INI again.
    writeIni("[vqcfg]\ncalc=true\nvkeyb=true --keyboard\n");
    rebuildWith(QStringLiteral("qpCalc#qpFloatKeyb#qpRuler"));
    QCOMPARE(actionNames(panel->shownActions()),
             (QStringList{"actionLaunchCalc", "actionLaunchFloatKeyb", "actionShowRuler", "actionTabletOpt"}));
}

void TestQuickPanel::cleanupTestCase()
{
    // Closing a utility window just hides it, so the windows have to be deleted here. Deleting
    // null is harmless if a test never opened its window.
    delete window->clockWindow.data();
    delete window->mapWindow.data();
    vq::storeUserPref(userprefBefore);
    for (const QString &path : qAsConst(madeFiles))
        QFile::remove(path);
    // Comes after the removal of the files, since rmpath() takes away only empty folders. It goes
    // up the path and stops at the first that still holds something.
    QDir(QCoreApplication::applicationDirPath()).rmpath(QStringLiteral("utils/clock"));
    QFile::remove(vq::iniFilePath());
    closeTitle();
}

// The text is stored before the rebuild, which reads it from there together with the title's
// preferences of that moment.
void TestQuickPanel::rebuildWith(const QString &userpref)
{
    vq::storeUserPref(userpref);
    panel->rebuild(title);
}

// The title's preferences are written as key=value pairs parted by semicolons. The expected lists
// follow the panel's own order, so the ruler named before the roulette still comes after it.
void TestQuickPanel::chosenTools_data()
{
    QTest::addColumn<QString>("userpref");
    QTest::addColumn<QString>("titlePrefs");
    QTest::addColumn<QStringList>("shown");
    const QString tablet = QStringLiteral("actionTabletOpt");
    QTest::newRow("entries without outer #") << "qpClock#qpRuler#qpRoulette" << ""
                                             << QStringList{"actionLaunchClock", "actionShowRoulette2", "actionShowRuler", tablet};
    QTest::newRow("table order, not the text's") << "#qpGeomMode#qpCalc#" << ""
                                                 << QStringList{"actionLaunchCalc", "actionGeomMode", tablet};
    // A title can add a tool that the user did not choose. The two rows below mark the limits:
    // only the exact value 1 does so, and a 0 takes nothing away from the user's choice.
    QTest::newRow("title forces the clock") << "qpRuler" << "qpClock=1"
                                            << QStringList{"actionLaunchClock", "actionShowRuler", tablet};
    QTest::newRow("true is not 1") << "qpRuler" << "qpClock=true" << QStringList{"actionShowRuler", tablet};
    QTest::newRow("title's 0 leaves the user's choice") << "qpClock" << "qpClock=0"
                                                         << QStringList{"actionLaunchClock", tablet};
    // Entries are compared whole between the # signs; a search for part of the text would find
    // both tools here.
    QTest::newRow("part of a name is no entry") << "qpClockX#xqpRuler" << "" << QStringList{tablet};
    // Not even the user and the title together bring the map's button, because its page is
    // missing. The two timelines are left out likewise.
    QTest::newRow("map page not installed") << "qpMapCR#qpTimeLine4#qpTimeLine5#qpMarker" << "qpMapCR=1"
                                            << QStringList{"actionShowMarker", tablet};
    QTest::newRow("prefDlg=1 shows preferences") << "qpCalc#prefDlg=1" << ""
                                                 << QStringList{"actionLaunchCalc", "actionSetPref", tablet};
    QTest::newRow("prefDlg=0 hides them") << "#prefDlg=0#" << "" << QStringList{tablet};
    QTest::newRow("desktop without prefDlg hides them") << "qpColPal" << ""
                                                        << QStringList{"actionShowColPal", tablet};
    // Fifteen chosen, less the map and two timelines, leaves twelve, and the tablet button makes
    // thirteen.
    QTest::newRow("all fifteen, no pages for the utilities")
        << "qpCalc#qpClock#qpFloatKeyb#qpRoulette#qpMapCR#qpTimeLine4#qpTimeLine5#qpMarker#qpRuler#qpTrigRuler"
           "#qpProtractor#qpColPal#qpSearchWWW#qpRemote#qpGeomMode"
        << ""
        << QStringList{"actionLaunchCalc",   "actionLaunchClock",  "actionLaunchFloatKeyb", "actionShowRoulette2",
                       "actionShowMarker",   "actionShowRuler",    "actionShowTrigRuler",   "actionShowProtractor",
                       "actionShowColPal",   "actionSearchWWW",    "actionRemote",          "actionGeomMode",
                       tablet};
}

void TestQuickPanel::chosenTools()
{
    QFETCH(QString, userpref);
    QFETCH(QString, titlePrefs);
    QFETCH(QStringList, shown);
    QStringList keys;
    // SkipEmptyParts makes an empty text give no pairs, so parts.at(1) is not reached for rows
    // without preferences.
    for (const QString &pair : titlePrefs.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        QVERIFY(title->setPreference(parts.at(0), parts.at(1)));
        keys << parts.at(0);
    }
    rebuildWith(userpref);
    // Reset directly after the rebuild and before the first comparison. A failed comparison leaves
    // the function, and the preferences would then reach the next row.
    for (const QString &key : qAsConst(keys))
        QVERIFY(title->setPreference(key, QString()));
    QCOMPARE(actionNames(panel->shownActions()), shown);
    // Every chosen action has its button on the bar.
    QCOMPARE(buttonNames(panel->topRowLayout()).size() + buttonNames(panel->bottomRowLayout()).size(), shown.size());
    // The tablet action is let off, as it may have no icon.
    for (QAction *action : panel->shownActions())
        QVERIFY2(!action->icon().isNull() || action->objectName() == QLatin1String("actionTabletOpt"),
                 qPrintable(action->objectName()));
}

void TestQuickPanel::twoRows_data()
{
    QTest::addColumn<QString>("userpref");
    QTest::addColumn<QStringList>("top");
    QTest::addColumn<QStringList>("bottom");
    const QString tablet = QStringLiteral("actionTabletOpt");
    // The odd button stands alone at the left of the top row; the columns on
    // the right are full.
    QTest::newRow("three buttons") << "qpClock#qpRuler" << QStringList{"actionLaunchClock", "actionShowRuler"}
                                   << QStringList{tablet};
    // Columns are filled from top to bottom, then to the right: clock over roulette, ruler over
    // tablet. With five buttons the first stands alone and the other four make two full columns.
    QTest::newRow("four buttons") << "qpClock#qpRuler#qpRoulette"
                                  << QStringList{"actionLaunchClock", "actionShowRuler"}
                                  << QStringList{"actionShowRoulette2", tablet};
    QTest::newRow("one button") << "" << QStringList{tablet} << QStringList{};
    QTest::newRow("five buttons") << "qpCalc#qpClock#qpFloatKeyb#qpRoulette"
                                  << QStringList{"actionLaunchCalc", "actionLaunchClock", "actionShowRoulette2"}
                                  << QStringList{"actionLaunchFloatKeyb", tablet};
}

void TestQuickPanel::twoRows()
{
    QFETCH(QString, userpref);
    QFETCH(QStringList, top);
    QFETCH(QStringList, bottom);
    rebuildWith(userpref);
    QCOMPARE(buttonNames(panel->topRowLayout()), top);
    QCOMPARE(buttonNames(panel->bottomRowLayout()), bottom);
    // Each row starts with its stretch, so the buttons sit at the right.
    QVERIFY(panel->topRowLayout()->itemAt(0)->spacerItem());
    // This holds for an empty bottom row too, as with one button: the stretch is there even
    // without buttons.
    QVERIFY(panel->bottomRowLayout()->itemAt(0)->spacerItem());
    // Item 0 is the stretch, so the first button is item 1.
    auto *first = qobject_cast<QToolButton *>(panel->topRowLayout()->itemAt(1)->widget());
    QVERIFY(first);
    QCOMPARE(first->size(), QSize(30, 30));
    QCOMPARE(first->iconSize(), QSize(24, 24));
    QVERIFY(first->autoRaise());
    // No update download runs: its button is hidden.
    QVERIFY(panel->downloadToolButton());
    // isHidden() asks whether the button itself was hidden. A check of isVisible() could pass
    // merely because the window around it is not shown.
    QVERIFY(panel->downloadToolButton()->isHidden());
}

// A page gets a jump button when it has both the category and an icon. The three pages try both,
// the category alone and the icon alone. They stay in the title, so this must run after the tests
// whose expected lists have no jump.
void TestQuickPanel::jumpButtons()
{
    QPixmap icon(16, 16);
    icon.fill(Qt::darkGreen);
    const int withIcon = title->appendPage();
    const int withoutIcon = title->appendPage();
    const int otherCategory = title->appendPage();
    QVERIFY(withIcon > 0 && withoutIcon > 0 && otherCategory > 0);
    QVERIFY(title->setPageCategory(withIcon, 5));
    QVERIFY(title->setPageCategory(withoutIcon, 5));
    QVERIFY(title->setPageIcon(withIcon, icon));
    QVERIFY(title->setPageIcon(otherCategory, icon));
    rebuildWith(QStringLiteral("qpRuler"));
    // Jump buttons follow the tablet button, at the end of the list.
    QCOMPARE(actionNames(panel->shownActions()),
             (QStringList{"actionShowRuler", "actionTabletOpt", "jump"}));
    QCOMPARE(panel->jumpActionList().size(), 1);
    vq::ActionJump *jump = panel->jumpActionList().first();
    QCOMPARE(jump->pageId(), withIcon);
    QVERIFY(jump->text().isEmpty());
    QVERIFY(!jump->icon().isNull());
    // Another page has to be active first, or the trigger below would prove nothing.
    QVERIFY(title->activePageId() != withIcon);
    jump->trigger();
    VQ_WAIT_VERIFY(title->activePageId() == withIcon, QStringLiteral("page %1 active").arg(title->activePageId()));
    // A rebuild takes the old jump actions away.
    QPointer<vq::ActionJump> old = jump;
    rebuildWith(QStringLiteral("qpRuler"));
    // The old action must be gone as soon as the rebuild returns. The count below then shows that
    // a new one took its place and was not added to it.
    QVERIFY(old.isNull());
    QCOMPARE(panel->jumpActionList().size(), 1);
}

void TestQuickPanel::trashTurnsRed()
{
    // The button needs a real place on the screen, because the hover is tested with global points.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QToolBar *trashBar = window->formToolBar("trashPanel");
    QVERIFY(trashBar);
    trashBar->show();
    QAction *trash = window->formAction("actionDelete");
    QToolButton *button = qobject_cast<QToolButton *>(trashBar->widgetForAction(trash));
    QVERIFY(button);
    VQ_WAIT_VERIFY(button->isVisible(), QStringLiteral("trash button %1 x %2").arg(button->width()).arg(button->height()));
    // The normal icon must have other colours than red, or the check for red would say nothing.
    QVERIFY(!onlyRed(button->icon()));
    const QPoint over = button->mapToGlobal(button->rect().center());
    // The last pixel inside the button, while the next point is the first one past its right edge.
    // The pair fixes the border to the pixel.
    const QPoint corner = button->mapToGlobal(QPoint(button->width() - 1, button->height() - 1));
    const QPoint beside = button->mapToGlobal(QPoint(button->width(), 0));
    QVERIFY(vq::QuickPanel::updateHover(over));
    QVERIFY(onlyRed(button->icon()));
    QVERIFY(panel->isTrashHovered());
    QVERIFY(vq::QuickPanel::updateHover(corner));
    // Leaving the button returns false and has to restore both the icon and the hovered state,
    // without a drop.
    QVERIFY(!vq::QuickPanel::updateHover(beside));
    QVERIFY(!onlyRed(button->icon()));
    QVERIFY(!panel->isTrashHovered());
    QVERIFY(vq::QuickPanel::updateHover(over));
    // The far-away point after a drop restores the normal look.
    QVERIFY(!vq::QuickPanel::updateHover(QPoint(-1000000000, -1000000000)));
    QVERIFY(!onlyRed(button->icon()));
    QVERIFY(!button->isDown());
}

// The clock's page is replaced by one that tries to read its own folder, the folder above and a
// local server, and keeps what it got in variables. The test then reads them, follows links in and
// out of the folder, and presses the button again.
void TestQuickPanel::utilityWindowKeptAndConfined()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    // A known answer, so that it would be recognised if the page did get it.
    server.setReply("/", "<html>net</html>");
    // A file beside the utility folder, which its page must not read.
    writeFile(QStringLiteral("utils/secret.txt"), "SECRET");
    writeFile(QStringLiteral("utils/clock/data.txt"), "OWN");
    // A refused request throws and becomes 'refused', so the script goes on to the end. The
    // requests by get() are synchronous and the title is set last, so "done" means that they are
    // all over. One arg() call fills all three places of the port.
    const QByteArray page = QStringLiteral(
        "<html><body><img src=\"http://127.0.0.1:%1/img\"><script>"
        "function get(u) { try { var r = new XMLHttpRequest(); r.open('GET', u, false); r.send(null);"
        " return r.responseText; } catch (e) { return 'refused'; } }"
        "var own = get('data.txt'); var up = get('../secret.txt');"
        "var net = get('http://127.0.0.1:%1/');"
        "if (window.fetch) fetch('http://127.0.0.1:%1/').catch(function () {});"
        "document.title = 'done';"
        "</script></body></html>").arg(server.port()).toUtf8();
    writeFile(QStringLiteral("utils/clock/clock.html"), page);

    QAction *clock = window->formAction("actionLaunchClock");
    QVERIFY(clock);
    // Windows are counted against this number, so others that are already open do not disturb the
    // test.
    const int before = flashWindows();
    clock->trigger();
    QCOMPARE(flashWindows(), before + 1);
    auto *utility = qobject_cast<vq::FlashWebUtil *>(window->clockWindow.data());
    QVERIFY(utility);
    QCOMPARE(utility->windowTitle(), QStringLiteral("Webová pomůcka"));
    QVERIFY(utility->windowState() & Qt::WindowMaximized);
    QVERIFY(utility->windowFlags() & Qt::WindowStaysOnTopHint);
    QWebSettings *settings = utility->webView()->settings();
    QVERIFY(settings->testAttribute(QWebSettings::JavascriptEnabled));
    QVERIFY(!settings->testAttribute(QWebSettings::PluginsEnabled));
    QWebFrame *frame = utility->webView()->page()->mainFrame();
    VQ_WAIT_VERIFY(frame->title() == QLatin1String("done"), QStringLiteral("title \"%1\"").arg(frame->title()));
    // The counter-check: the script ran and can read a file of its own folder. Without it the two
    // refusals below could come from a page that reads nothing at all.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("own")).toString(), QStringLiteral("OWN"));
    // Compared with the secret and not with 'refused', since a blocked read may also end in an
    // empty text.
    QVERIFY(frame->evaluateJavaScript(QStringLiteral("up")).toString() != QLatin1String("SECRET"));
    QVERIFY(frame->evaluateJavaScript(QStringLiteral("net")).toString() != QLatin1String("<html>net</html>"));
    // Nothing reached the server, even later.
    QSignalSpy spin(utility->webView(), &QWebView::loadProgress);
    // Runs the event loop for up to half a second, which gives the image and the fetch, both
    // asynchronous, time to reach the server.
    spin.wait(500);
    // The message can be evaluated on success too, so first() must not be called on an empty list.
    QVERIFY2(server.requests().isEmpty(),
             qPrintable(server.requests().isEmpty() ? QString() : QString::fromLatin1(server.requests().first().path)));

    // A link to another page of the utility stays in its window; a link out
    // of its folder goes to the main window's rule, which refuses a file
    // that is not the title's.
    QVERIFY(QMetaObject::invokeMethod(utility, "slot_linkClicked",
                                      Q_ARG(QUrl, QUrl::fromLocalFile(QFileInfo(QCoreApplication::applicationDirPath()
                                                                               + QStringLiteral("/utils/clock/data.txt"))
                                                                         .absoluteFilePath()))));
    VQ_WAIT_VERIFY(utility->webView()->url().fileName() == QLatin1String("data.txt"),
                   utility->webView()->url().toString());
    {
        vqtest::ModalAnswerer answers;
        // Queued before the link is followed, because the refusal is a modal message that has to
        // find its answer waiting.
        answers.push(QMessageBox::Ok);
        QVERIFY(QMetaObject::invokeMethod(
            utility, "slot_linkClicked",
            Q_ARG(QUrl, QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/utils/secret.txt")))));
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Odkaz"));
        // The refused link has left the window on the page it showed before.
        QCOMPARE(utility->webView()->url().fileName(), QStringLiteral("data.txt"));
    }

    // A second press shows the same window.
    utility->hide();
    // The press has to show the hidden window again and not make a second one, which both the
    // pointer and the count confirm.
    clock->trigger();
    QCOMPARE(window->clockWindow.data(), static_cast<QWidget *>(utility));
    QVERIFY(utility->isVisible());
    QCOMPARE(flashWindows(), before + 1);
    // Closing only hides it.
    QPointer<vq::FlashWebUtil> kept = utility;
    utility->close();
    QCoreApplication::processEvents();
    // The guarded pointer would be null if closing had deleted the window.
    QVERIFY(kept);
    QVERIFY(!kept->isVisible());
}

// The web utility window's title is a text of its form.
void TestQuickPanel::utilityWindowTitleOfItsForm()
{
    QAction *map = window->formAction("actionShowMapCR");
    QVERIFY(map);
    // The window must not exist yet: its title is set when it is made, and that has to happen
    // while the translator below is in place.
    QVERIFY(!window->mapWindow);
    {
        const vqtest::ContextTranslator translator;
        map->trigger();
    }
    auto *utility = qobject_cast<vq::FlashWebUtil *>(window->mapWindow.data());
    QVERIFY(utility);
    // The part before the slash is the translation context, so the text was looked up under
    // FlashWebUtil and not under the main window.
    QCOMPARE(utility->windowTitle(), QStringLiteral("FlashWebUtil/Webová pomůcka"));
    utility->close();
}

QTEST_MAIN(TestQuickPanel)
#include "tst_quickpanel.moc"
