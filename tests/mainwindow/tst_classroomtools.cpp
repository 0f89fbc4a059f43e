// The main window's instrument actions, the instruments placed for page
// scripts, the utility windows and the classroom programs of the INI file.
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/IniFile.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "tools/FlashWebUtil.h"
#include "tools/Roulette.h"
#include "tools/Ruler.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Drives one shared main window through its actions and slots, then checks action states, scene
// instruments, visible top-level windows or a file made by a launched program. The window outlives
// each test, so tests set a known state first, count relative to what is already open, or put
// things back at the end. The INI test runs once per data row, writing its own command line before
// it triggers the matching action.
int topLevelCount(const char *className)
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The name is matched against Qt's meta-object, so it needs its namespace, and subclasses
        // count too. Hidden windows are left out.
        if (widget->inherits(className) && widget->isVisible())
            ++count;
    }
    return count;
}

} // namespace

class TestClassroomTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void geomTools();
    void scriptRulerWithTinyUnit();
    void utilityWindows();
    void iniCommands_data();
    void iniCommands();

private:
    vq::MainWindow *window = nullptr;
    // The tests dereference the result directly; initTestCase checks the instrument actions for
    // null first, and its failure stops the tests from running.
    QAction *action(const char *name) const { return window->formAction(name); }
};

void TestClassroomTools::initTestCase()
{
    window = vq::MainWindow::instance();
    QVERIFY(window->varnelScene());
    for (const char *name : {"actionShowMarker", "actionShowRuler", "actionShowTrigRuler", "actionShowProtractor",
                             "actionShowGeomTools"})
        QVERIFY2(action(name) && action(name)->isCheckable(), name);
}

void TestClassroomTools::geomTools()
{
    vq::VarnelScene *scene = window->varnelScene();
    // Trigger flips a checkable action, so starting from unchecked guarantees that the next line
    // turns it on.
    action("actionShowGeomTools")->setChecked(false);
    action("actionShowGeomTools")->trigger();
    QVERIFY(action("actionShowGeomTools")->isChecked());
    QVERIFY(action("actionShowRuler")->isChecked());
    QVERIFY(action("actionShowTrigRuler")->isChecked());
    QVERIFY(action("actionShowProtractor")->isChecked());
    QVERIFY(!action("actionShowMarker")->isChecked());
    QVERIFY(scene->ruler() && scene->trigRuler() && scene->protractor());
    QVERIFY(!scene->marker());
    // The ruler closed on the page: its action only.
    window->slot_hideRuler();
    QVERIFY(!action("actionShowRuler")->isChecked());
    QVERIFY(!scene->ruler());
    QVERIFY(action("actionShowGeomTools")->isChecked());
    // The group action is still checked although the ruler is gone, so this trigger turns it off
    // and removes the remaining two instruments.
    action("actionShowGeomTools")->trigger();
    QVERIFY(!action("actionShowTrigRuler")->isChecked());
    QVERIFY(!action("actionShowProtractor")->isChecked());
    QVERIFY(!scene->trigRuler() && !scene->protractor());
}

void TestClassroomTools::scriptRulerWithTinyUnit()
{
    vq::VarnelScene *scene = window->varnelScene();
    window->showRulerAt(100, 100, 0, 1.0, 300);
    QVERIFY(scene->ruler());
    // The requested position is where the rotation centre lands in the scene, not the item's
    // corner.
    QCOMPARE(scene->ruler()->mapToScene(scene->ruler()->rotationCentre()), QPointF(100, 100));
    // A unit of 0.05 leaves no ruler at all, not even the one placed above, yet its action stays
    // checked.
    window->showRulerAt(100, 100, 0, 0.05, 300);
    QVERIFY(!scene->ruler());
    QVERIFY(action("actionShowRuler")->isChecked());
    // Clears the action left checked, so later tests don't inherit it.
    window->slot_hideRuler();
}

void TestClassroomTools::utilityWindows()
{
    window->on_actionShowTimeLine4_triggered();
    window->on_actionShowTimeLine4_triggered();
    // Two calls of the same slot leave one window, while the other timeline below adds a second of
    // the same class.
    QCOMPARE(topLevelCount("vq::FlashWebUtil"), 1);
    window->on_actionShowTimeLine5_triggered();
    QCOMPARE(topLevelCount("vq::FlashWebUtil"), 2);
    // Counted beforehand so that the check measures only the two wheels added here.
    const int wheels = topLevelCount("vq::Roulette");
    window->on_actionShowRoulette_triggered();
    window->on_actionShowRoulette2_triggered();
    QCOMPARE(topLevelCount("vq::Roulette"), wheels + 2);
}

// The INI's command line starts as a program with its arguments: shell
// syntax stays text.
void TestClassroomTools::iniCommands_data()
{
    // Column names must match the variables fetched with QFETCH in iniCommands.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("actionName");
    QTest::newRow("calculator") << QStringLiteral("calc") << QStringLiteral("actionLaunchCalc");
    QTest::newRow("keyboard") << QStringLiteral("vkeyb") << QStringLiteral("actionLaunchFloatKeyb");
}

void TestClassroomTools::iniCommands()
{
    QFETCH(QString, key);
    QFETCH(QString, actionName);
    QTemporaryDir dir;
    // A shell would expand "$HOME" and pipe at "|".
    const QString made = dir.filePath(QStringLiteral("x$HOME|y"));
    QFile ini(vq::iniFilePath());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[vqcfg]\n%1=touch %2\n").arg(key, made).toUtf8());
    // Closing flushes the text to disk before the action is triggered. In the calculator row the
    // command line is "calc=touch " followed by the path.
    ini.close();
    action(actionName.toLatin1().constData())->trigger();
    // The launched program runs on its own, so the file may appear after trigger returns. The
    // directory listing shows what was made instead if the wait fails.
    VQ_WAIT_VERIFY(QFile::exists(made), QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char(' ')));
    QFile::remove(vq::iniFilePath());
}

QTEST_MAIN(TestClassroomTools)
#include "tst_classroomtools.moc"
