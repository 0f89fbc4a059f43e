// The scene and quiz wizards on a real X display, opened by their shortcuts
// in the program's own main window with wizards preferred for new
// exercises: pages and buttons worked with real clicks, keys and mouse
// drags (xdotool), the written files read back (xmllint, cmp).
#include "InsertMenuWizard.h"
#include "XmlLint.h"
#include "XdoDriver.h"
#include "ConfigXmlRead.h"
#include "ConfiguratorAnswer.h"
#include "LockedFolder.h"
#include "ModalDriver.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl10/Tmpl10GV.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10Wizard.h"
#include "templates/tmpl10/Tmpl10WizardPageOptional.h"
#include "templates/tmpl10/Tmpl10WizardPageScene.h"
#include "templates/tmpl11/Tmpl11Wizard.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "templates/tmpl11/Tmpl11WizardPageTitle.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WizardClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QWizard>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {

using Driver = vqtest::ModalDriver;
using vqtest::confirmProperties;

// Runs a command line tool to its end and gives its exit code with whatever it wrote to stderr. A
// tool that cannot start or does not finish within waitMs gives -1, so a check for 0 fails with a
// readable reason.
QPair<int, QString> sceneQuizTool(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(vqtest::waitMs))
        return {-1, QStringLiteral("%1 did not finish").arg(tool)};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// mapFromScene() answers in viewport coordinates, so the global position is taken from the
// viewport and not from the view around it. The result holds for the scroll position and scale of
// that moment; compute it right before the pointer is moved.
QPoint sceneOnScreen(vq::Tmpl10SceneEditor *editor, const QPointF &scenePoint)
{
    QWidget *viewport = editor->view->viewport();
    return viewport->mapToGlobal(editor->view->mapFromScene(scenePoint));
}

} // namespace

// In the tests that go through a shortcut, handlers registered by dialog title or class name work
// the modal dialogs and collect what they see in local variables. The comparisons follow once the
// dialogs are gone, because a failing QCOMPARE inside a handler would leave just that lambda and
// not the test.
class TestSceneQuizWizardsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sceneDrawnAndConfigured();
    void quizTitlePageRules();
    void emptyQuestionRefused();
    void lockedFolders_data();
    void lockedFolders();
    void quizWizardPlays_data();
    void quizWizardPlays();

private:
    // Its QVERIFY lines return from this helper alone, so a caller has to look at
    // QTest::currentTestFailed() before it goes on to its own comparisons.
    void runThroughShortcut(Driver &driver, const QString &keys);
};

void TestSceneQuizWizardsXvfb::initTestCase()
{
    // A skip in initTestCase() skips all the tests of the class. The xdotool input needs an X
    // server, which the offscreen and other platform plugins do not offer.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // Sound goes to a sink that discards it, so playback does not depend on an audio device. The
    // variable has to be set before the first player is created.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("scenakviz"), QStringLiteral("Scéna a kvíz")));
    // As "newIC" = "wizard" in the settings.
    vq::prefs.setNewExerciseByWizard(true);
}

// Sends the shortcut to the main window and waits until the driver has finished and no modal
// dialog is left. A problem noted by the driver fails the test here, together with the texts of
// the dialogs seen.
void TestSceneQuizWizardsXvfb::runThroughShortcut(Driver &driver, const QString &keys)
{
    // The keys go to the window that has the focus, so the main window must be active before they
    // are sent.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
    QVERIFY2(driver.key(window, keys), qPrintable(driver.problem));
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.problem + driver.seenText()));
}

// Draws a path of two points in the scene wizard, goes on through the configurator and the
// properties dialog, and compares the configuration file as it stood before and after the
// configurator saved it.
void TestSceneQuizWizardsXvfb::sceneDrawnAndConfigured()
{
    QStringList titles;
    QString configPath;
    QByteArray wizardBytes;
    QString wizardLint;
    // -1 means that the handler never got as far as counting; 0 would mean that it counted and
    // found no path.
    int points = -1;
    // Declared after the variables that the handlers capture by reference, so it is destroyed
    // before them.
    Driver driver;
    driver.add(QStringLiteral("Průvodce scénou"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl10Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        titles << wizard->currentPage()->title();
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        // The pages met have the ids 1 and then 3; page 2 is not stopped at. With the title noted
        // before the loop and the one of the last page, four titles are collected.
        for (int id : {1, 3}) {
            if (!clickUntil(d, next, [wizard, id] { return wizard->currentId() == id; }))
                return;
            titles << wizard->currentPage()->title();
        }
        // "Nová cesta", a click on the scene, then a Shift drag from the point.
        vq::Tmpl10WizardPageScene *page = wizard->scenePage();
        vq::Tmpl10SceneEditor *editor = page->editor;
        // The click on the scene has to wait for the mode to be on, since it is this mode that
        // makes the click start a new path.
        if (!clickUntil(d, page->btnNewPath, [editor] { return editor->newPathMode; }))
            return;
        if (!realClickAt(d, sceneOnScreen(editor, QPointF(100, 100)))
            || !vqtest::waitUntil([editor] { return editor->paths != nullptr; }))
            return;
        const QPoint from = sceneOnScreen(editor, QPointF(100, 100));
        const QPoint to = sceneOnScreen(editor, QPointF(200, 140));
        // One xdotool call carries the whole drag, so Shift and the button stay down across the
        // moves. The stop halfway, near (150, 120) in the scene for a drag from (100, 100) to
        // (200, 140), gives the editor a move with the button held before the end point is
        // reached. --sync waits for the pointer to arrive.
        if (!xdo(d, {QStringLiteral("keydown"), QStringLiteral("shift"), QStringLiteral("mousemove"),
                     QStringLiteral("--sync"), QString::number(from.x()), QString::number(from.y()),
                     QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                     QStringLiteral("--sync"), QString::number((from.x() + to.x()) / 2),
                     QString::number((from.y() + to.y()) / 2), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"),
                     QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("shift")}))
            return;
        // The outcome of this wait is not looked at: if the second point never comes, the count
        // below gives 1 and the comparison with 2 reports it.
        vqtest::waitUntil([editor] { return editor->paths && editor->paths->head && editor->paths->head->older; });
        points = 0;
        // The points are linked from head through older. After the click and the drag the walk
        // meets the newer point, then the first one, then null, which makes 2.
        for (vq::Tmpl10Point *p = editor->paths ? editor->paths->head : nullptr; p; p = p->older)
            ++points;
        // A picture on the path, without which the scene page does not let go.
        fillWizardContent(page);
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == vq::Tmpl10Wizard::LastPage; }))
            return;
        titles << wizard->currentPage()->title();
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("Konfigurátor scény"), [&](QWidget *w, Driver &d) {
        // The file must be read before the button is clicked, because saving in the configurator
        // overwrites what the wizard wrote.
        wizardBytes = vqtest::readFileAt(configPath);
        wizardLint = vqtest::xmlLintErrors(configPath);
        realClick(d, w->findChild<QPushButton *>(QStringLiteral("saveButton")));
    });
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Cesta")));
    runThroughShortcut(driver, QStringLiteral("ctrl+4"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(titles, (QStringList{"Scéna", "Nadpis", "Scéna", "Hotovo"}));
    QCOMPARE(points, 2);
    QCOMPARE(wizardLint, QString());
    // Reads an attribute of the first element with the given tag, hence the index 0.
    auto value = [](const QByteArray &bytes, const char *tag, const char *attribute) {
        return vqtest::configXmlValue(bytes, QLatin1String(tag), 0, QLatin1String(attribute));
    };
    QCOMPARE(value(wizardBytes, "workspace", "background"), QStringLiteral("bg1.png"));
    QCOMPARE(value(wizardBytes, "workspace", "color"), QStringLiteral("#ffffff"));
    QCOMPARE(value(wizardBytes, "workspace", "mode"), QStringLiteral("click2"));
    // The wizard writes 0 here and the configurator 10, so this value also proves that the bytes
    // were read before the second save.
    QCOMPARE(value(wizardBytes, "header", "top"), QStringLiteral("0"));
    QCOMPARE(vqtest::configXmlCount(wizardBytes, QStringLiteral("sprite")), 1);
    QCOMPARE(vqtest::configXmlCount(wizardBytes, QStringLiteral("point")), 2);
    QCOMPARE(vqtest::configXmlCount(wizardBytes, QStringLiteral("image")), 0);
    // The configurator's "OK" wrote the file again in its own layout.
    const QByteArray bytes = vqtest::readFileAt(configPath);
    QCOMPARE(value(bytes, "header", "top"), QStringLiteral("10"));
    QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("point")), 2);
    QCOMPARE(vqtest::xmlLintErrors(configPath), QString());
}

// With the title page switched on, a single category name keeps the wizard on that page with a
// warning. Once it is switched off the wizard runs to its end and inserts an exercise.
void TestSceneQuizWizardsXvfb::quizTitlePageRules()
{
    QStringList messages;
    QString configPath;
    int stayedOn = -1;
    Driver driver;
    driver.add(QStringLiteral("Průvodce kvízem"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl11Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        for (int id : {1, 2}) {
            if (!clickUntil(d, next, [wizard, id] { return wizard->currentId() == id; }))
                return;
        }
        vq::Tmpl11WizardPageTitle *page = wizard->titlePage();
        if (!toggleUntil(d, page->cbTitlePage, [page] { return page->cbTitlePage->isChecked(); }))
            return;
        // One name is one short of the two that the warning asks for.
        page->nameEdits[0]->setText(QStringLiteral("A"));
        // Counted before the click, so that a dialog met earlier is not taken for the warning. If
        // the count was n, the wait below ends when it is above n and the active modal window is
        // no longer a message box, which means the warning was both shown and closed.
        const int seen = d.seen().size();
        if (!clickUntil(d, next, [&d, seen] {
                return d.seen().size() > seen && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            }))
            return;
        // Read after the warning has closed, so it is the page on which the refusal left the
        // wizard.
        stayedOn = wizard->currentId();
        // Switched off again: the page is left whatever its rows hold.
        if (!toggleUntil(d, page->cbTitlePage, [page] { return !page->cbTitlePage->isChecked(); }))
            return;
        // Content is filled in before each click, thus on the page being left: the title page,
        // then 3, then 4. Page 6 is the last one and is reached without a stop at 5.
        for (int id : {3, 4, 6}) {
            // The question gets the right answer it needs to be inserted.
            fillWizardContent(wizard->currentPage());
            if (!clickUntil(d, next, [wizard, id] { return wizard->currentId() == id; }))
                return;
        }
        // With this box off, finishing leads straight to the properties dialog, which is why no
        // handler for a configurator is registered here.
        auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        if (!toggleUntil(d, showConf, [showConf] { return !showConf->isChecked(); }))
            return;
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("Málo kategorií"), [&](QWidget *w, Driver &d) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            // Texts are appended and later compared with a list of one, so a warning that came up
            // twice would fail the test.
            messages << box->text();
            realClick(d, box->button(QMessageBox::Ok));
        }
    });
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Kvíz")));
    runThroughShortcut(driver, QStringLiteral("ctrl+5"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(messages, QStringList{QStringLiteral("Zadejte prosím nejméně 2 kategorie.")});
    QCOMPARE(stayedOn, int(vq::Tmpl11Wizard::TitlePage));
    const QByteArray bytes = vqtest::readFileAt(configPath);
    QCOMPARE(vqtest::xmlLintErrors(configPath), QString());
    QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("question")), 1);
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("title_page")),
             QStringLiteral("<unset>"));
}

// The wizard is cancelled at the end, so no exercise is inserted and the driver needs no handler
// for the properties dialog.
void TestSceneQuizWizardsXvfb::emptyQuestionRefused()
{
    // A question with its answers but nothing to ask is not inserted; the
    // page keeps its answers and takes the question once it has a text.
    QStringList messages;
    int stayedOn = -1;
    int answersKept = -1;
    int movedTo = -1;
    Driver driver;
    driver.add(QStringLiteral("Průvodce kvízem"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl11Wizard *>(w);
        if (!wizard)
            return;
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        for (int id : {1, 2, 3}) {
            if (!clickUntil(d, next, [wizard, id] { return wizard->currentId() == id; }))
                return;
        }
        vq::Tmpl11WizardPageQuestions *page = wizard->questionPage();
        vq::Tmpl11AnswerData right;
        right.text = QStringLiteral("4");
        right.correct = true;
        vq::Tmpl11AnswerData wrong;
        wrong.text = QStringLiteral("5");
        // The answers are set directly in the question's data, one right and one wrong, so the
        // missing text is the one thing left to refuse.
        page->current->answers = {right, wrong};
        const int seen = d.seen().size();
        if (!clickUntil(d, next, [&d, seen] {
                return d.seen().size() > seen && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            }))
            return;
        stayedOn = wizard->currentId();
        // Taken after the refusal and before the text is filled in; 2 shows that the refused click
        // did not clear the answers.
        answersKept = page->current->answers.size();
        page->leText->setText(QStringLiteral("Kolik je 2 + 2?"));
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 4; }))
            return;
        movedTo = wizard->currentId();
        wizard->reject();
    });
    driver.add(QStringLiteral("Chyba"), [&](QWidget *w, Driver &d) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            messages << box->text();
            realClick(d, box->button(QMessageBox::Ok));
        }
    });
    runThroughShortcut(driver, QStringLiteral("ctrl+5"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(messages, QStringList{QStringLiteral("Otázka nemá text, obrázek, zvuk ani video: napište text otázky "
                                                  "nebo vyberte soubor.")});
    QCOMPARE(stayedOn, int(vq::Tmpl11Wizard::QuestionPage));
    QCOMPARE(answersKept, 2);
    QCOMPARE(movedTo, 4);
}

// Both wizards go through the same test, told apart by shortcut and window title; what the test
// needs of them comes from their shared base, ConfigWizardFrame.
void TestSceneQuizWizardsXvfb::lockedFolders_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("windowTitle");
    QTest::newRow("scene") << "ctrl+4" << "Průvodce scénou";
    QTest::newRow("quiz") << "ctrl+5" << "Průvodce kvízem";
}

// Finishes a wizard while its exercise folder is locked: the warning must come, the wizard must
// stay open on its last page, and the earlier configuration file must keep its bytes. A second
// Finish after the lock then has to succeed.
void TestSceneQuizWizardsXvfb::lockedFolders()
{
    QFETCH(QString, keys);
    QFETCH(QString, windowTitle);
    QString configPath;
    // The row's tag is part of the name, giving former-scene.xml and former-quiz.xml, so the rows
    // do not share a copy.
    const QString keptCopy = sandbox.filePath(QStringLiteral("former-%1.xml").arg(QTest::currentDataTag()));
    // The starting values are chosen to fail: -1 here and -2 for lastPage differ, so a handler
    // that gave up early cannot pass the comparison of the two. Likewise locked starts as true, so
    // giving up early is not turned into a skip.
    int shownAfterWarning = -1;
    int lastPage = -2;
    bool visibleAfterWarning = false;
    bool locked = true;
    QPair<int, QString> compared{-1, QString()};
    Driver driver;
    driver.add(windowTitle, [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::ConfigWizardFrame *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        // pageIds() is sorted in ascending order, so the last entry is the highest page id.
        lastPage = wizard->pageIds().last();
        {
            // The inner block closes the file, and so flushes it, before the copy is made.
            QFile former(configPath);
            if (!former.open(QIODevice::WriteOnly) || former.write("<template>former</template>\n") < 0)
                return;
        }
        // QFile::copy() does not overwrite an existing file, so an earlier copy has to go first.
        QFile::remove(keptCopy);
        QFile::copy(configPath, keptCopy);
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        // The two wizards number their pages differently, so a step counts as done when the page
        // id changes. The limit of 8 ends the loop even if the last page is never reached.
        for (int step = 0; step < 8 && wizard->currentId() != lastPage; ++step) {
            const int from = wizard->currentId();
            fillWizardContent(wizard->currentPage());
            if (!clickUntil(d, next, [wizard, from] { return wizard->currentId() != from; }))
                return;
        }
        auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        if (!toggleUntil(d, showConf, [showConf] { return !showConf->isChecked(); }))
            return;
        {
            // The lock lasts as long as this block. The comparison with the copy belongs inside
            // it, before the second Finish replaces the file.
            vqtest::LockedFolder lock(wizard->exerciseFolder().path());
            locked = lock.isLocked();
            if (!locked) {
                wizard->reject();
                return;
            }
            const int seen = d.seen().size();
            if (!clickUntil(d, wizard->button(QWizard::FinishButton), [&d, seen] {
                    return d.seen().size() > seen && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                }))
                return;
            shownAfterWarning = wizard->currentId();
            visibleAfterWarning = wizard->isVisible();
            // cmp exits with 0 when the files are identical byte for byte, so the failed write
            // must have left the former content whole.
            compared = sceneQuizTool(QStringLiteral("cmp"), {keptCopy, configPath});
        }
        // Clicked after the block, when the lock object is gone, so this time the file can be
        // written.
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("Zápis konf. souboru"), Driver::pressBox(QMessageBox::Ok));
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Po odemčení")));
    runThroughShortcut(driver, keys);
    if (QTest::currentTestFailed())
        return;
    if (!locked)
        QSKIP("the folder cannot be locked here");
    QStringList warnings;
    // The driver also records other dialogs, so the warnings are picked out by their title.
    for (const Driver::Seen &seen : driver.seen()) {
        if (seen.title == QStringLiteral("Zápis konf. souboru"))
            warnings << seen.text;
    }
    // Exactly one warning means that the second Finish raised none. The check also has to come
    // before first(), which needs a list that is not empty.
    QCOMPARE(warnings.size(), 1);
    // The start, with the full path, is compared exactly, while the reason in the middle is left
    // open; below, just the closing full stop is checked.
    QVERIFY2(warnings.first().startsWith(QStringLiteral("Nemohu zapsat soubor %1:\n").arg(configPath)),
             qPrintable(warnings.first()));
    QVERIFY(warnings.first().endsWith(QLatin1Char('.')));
    QCOMPARE(shownAfterWarning, lastPage);
    QVERIFY(visibleAfterWarning);
    QVERIFY2(compared.first == 0, qPrintable(compared.second));
    // The former content had no workspace element, so finding one shows that the second Finish
    // wrote the new configuration.
    QCOMPARE(vqtest::configXmlCount(vqtest::readFileAt(configPath), QStringLiteral("workspace")), 1);
    QCOMPARE(vqtest::xmlLintErrors(configPath), QString());
}

namespace {

// Runs a script in the loaded page. A null or undefined result, such as a missing attribute, comes
// back as an empty string and so fails a comparison with a real value.
QString playerJs(QWebView &view, const QString &script)
{
    return view.page()->mainFrame()->evaluateJavaScript(script).toString();
}

// Clicks the middle of the first element that matches the selector; an element with left 100 and
// width 51 is clicked at x = 126, rounded from 125.5. The selector is put between single quotes in
// the script, so it may contain double quotes but no single ones.
void playerClick(QWebView &view, const QString &selector)
{
    const QVariantList l = view.page()->mainFrame()->evaluateJavaScript(QStringLiteral(
        "(function () { var e = document.querySelector('%1'); if (!e) return [-1, -1];"
        " var r = e.getBoundingClientRect();"
        " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; }())").arg(selector)).toList();
    const QPoint at(l.value(0).toInt(), l.value(1).toInt());
    // A negative x is the script's answer for an element that was not found. The failure leaves
    // this function alone; the caller carries on.
    QVERIFY2(at.x() >= 0, qPrintable(selector));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

void TestSceneQuizWizardsXvfb::quizWizardPlays_data()
{
    QTest::addColumn<bool>("template24");
    QTest::newRow("11") << false;
    QTest::newRow("24") << true;
}

// Unlike the tests above, this one calls click() on the buttons directly, with no shortcut or X
// input, and then loads the exercise page in a web view to answer the question there.
void TestSceneQuizWizardsXvfb::quizWizardPlays()
{
    QFETCH(bool, template24);
    const QString pageFile = template24 ? QStringLiteral("tmpl24.html") : QStringLiteral("tmpl11.html");
    // The wizard as the insert menu shows it over the window's title; its
    // exercise plays once finished.
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl11Wizard>(template24 ? 24 : 11, answers, [&](vq::Tmpl11Wizard &wizard,
                                                                                              const QDir &folder) {
        const QString page = folder.filePath(pageFile);
        wizard.show();
        QAbstractButton *next = wizard.button(QWizard::NextButton);
        // click() runs the page change before it returns, so currentId() is up to date at each
        // turn of the loop.
        while (wizard.currentId() != vq::Tmpl11Wizard::QuestionPage)
            next->click();
        vq::Tmpl11WizardPageQuestions *questions = wizard.questionPage();
        questions->leText->setText(QStringLiteral("Kolik je 2 + 2?"));
        vq::Tmpl11AnswerData right;
        right.text = QStringLiteral("4");
        right.correct = true;
        vq::Tmpl11AnswerData wrong;
        wrong.text = QStringLiteral("5");
        questions->current->answers = {right, wrong};
        // The first click inserts the question and leaves its page, the second goes on to the last
        // page.
        next->click();
        next->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::LastPage));
        wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // Any message box during the run would have been recorded here, so an empty list means the
        // wizard accepted its pages without complaint.
        QVERIFY(answers.shown().isEmpty());
        QVERIFY(QFileInfo::exists(wizard.configFilePath()));
        QWebView view;
        view.resize(1024, 768);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, vqtest::waitMs));
        // The spy has to exist before load() is called, or an early loadFinished signal would be
        // missed.
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.load(QUrl::fromLocalFile(page));
        VQ_WAIT_VERIFY(!loaded.isEmpty(), QStringLiteral("the page did not load"));
        // A finished load is not enough, since the page's scripts set these two attributes on
        // their own. Clicks make sense once the page is shown and the game is playing; on a
        // timeout the start of the body is printed.
        VQ_WAIT_VERIFY(playerJs(view, QStringLiteral("document.body.getAttribute('data-state')")) == QLatin1String("shown")
                           && playerJs(view, QStringLiteral("document.body.getAttribute('data-game')"))
                                  == QLatin1String("playing"),
                       playerJs(view, QStringLiteral("document.body.outerHTML.substr(0, 400)")));
        // The number and full stop in front are not part of the text typed in the wizard.
        QCOMPARE(playerJs(view, QStringLiteral("document.getElementById('q-question-text').textContent")),
                 QStringLiteral("1. Kolik je 2 + 2?"));
        // Index 0 is the right answer, the first of the two given to the question, so the
        // evaluation asked for by the next click must end in "right".
        playerClick(view, QStringLiteral("#q-answers .q-answer[data-answer=\"0\"]"));
        playerClick(view, QStringLiteral("#q-result"));
        QCOMPARE(playerJs(view, QStringLiteral("document.body.getAttribute('data-last')")), QStringLiteral("right"));
    }));
}

// The class is declared in a source file, so the moc output has to be included at the end for its
// Q_OBJECT code to be built.
QTEST_MAIN(TestSceneQuizWizardsXvfb)
#include "tst_scenequizwizards_xvfb.moc"
