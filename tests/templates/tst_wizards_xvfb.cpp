// The gap-text and memory-card wizards on a real X display, opened by their
// shortcuts in the program's own main window with wizards preferred for new
// exercises: pages, buttons, the choices, generator and card dialogs and the
// message boxes worked through with real clicks and keys (xdotool), the
// written files read back (xmllint, cmp) and the title with sqlite3.
#include "ConfigXmlRead.h"
#include "ConfiguratorAnswer.h"
#include "LockedFolder.h"
#include "ModalDriver.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl2/Tmpl2GenMath.h"
#include "templates/tmpl2/Tmpl2Options.h"
#include "templates/tmpl2/Tmpl2Wizard.h"
#include "templates/tmpl2/Tmpl2WizardPageOptional.h"
#include "templates/tmpl2/Tmpl2WizardPageQuestions.h"
#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7TableView.h"
#include "templates/tmpl7/Tmpl7Wizard.h"
#include "templates/tmpl7/Tmpl7WizardPageImages.h"
#include "templates/tmpl7/Tmpl7WizardPageOptional.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardPageItems.h"
#include "XmlLint.h"
#include "TempTitleDir.h"
#include "WizardClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QCursor>
#include <QPointer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>
#include <QMessageBox>
#include <QWizard>
#include <QtTest>

#include <memory>

namespace {

using Driver = vqtest::ModalDriver;
using vqtest::confirmProperties;


// A tool's exit code and its error output.
QPair<int, QString> runTool(const QString &tool, const QStringList &args)
{
    // Runs the tool to its end while the caller waits. The two locked-folder tests use it with
    // cmp, where exit code 0 means that both files hold the same bytes.
    QProcess process;
    process.start(tool, args);
    // waitForFinished also returns false if the program could not be started. Both cases give -1
    // with a text of our own, so a missing tool cannot pass for exit code 0.
    if (!process.waitForFinished(vqtest::waitMs))
        return {-1, QStringLiteral("%1 did not finish").arg(tool)};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// Gathers the texts of the labels and buttons at any depth below the page. findChildren pays no
// heed to visibility, so a text found here proves that the widget exists, not that it can be seen.
QStringList labelTexts(QWidget *page)
{
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts << label->text();
    // QAbstractButton takes in push buttons, check boxes and radio buttons alike, so one search
    // covers the captions of the options too.
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
        texts << button->text();
    return texts;
}

// From the first page of the memory-card wizard to its last, with one card
// pair added by a real click on "Přidat pár" on the way.
// The cards of the pairs that show nothing get a picture, as their author
// would choose one: a blank card is not let through.
void pictureOnBlankCards(vq::Tmpl7WizardPageImages *page)
{
    // Walks the linked list of pairs and looks at both cards of each. A card with text is left
    // alone. The picture is set straight in the field, without the card editor, and is just a file
    // name here.
    for (vq::Tmpl7Pair *pair = page->pairs; pair; pair = pair->next)
        for (vq::Tmpl7Card *card : {pair->first, pair->second})
            if (card->text.isEmpty())
                card->picture = QStringLiteral("karta.png");
}

// Stops at the first step that fails and returns false, so a caller must leave its handler then.
// On success the wizard stands on page 4 with one pair and nothing has been finished yet.
bool memoryCardsToLastPage(Driver &d, vq::Tmpl7Wizard *wizard)
{
    QAbstractButton *next = wizard->button(QWizard::NextButton);
    vq::Tmpl7WizardPageImages *page = wizard->imagesPage();
    // The order matters: the add button belongs to page 2, so it is clicked only after both Next
    // clicks have arrived. Waiting for a count of exactly 1 takes it that the wizard started
    // without pairs.
    if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 1; })
        || !clickUntil(d, next, [wizard] { return wizard->currentId() == 2; })
        || !clickUntil(d, page->btnAdd, [page] { return page->pairCount == 1; }))
        return false;
    // Has to come before the next click, because the page does not let blank cards through.
    pictureOnBlankCards(page);
    // From 2 straight to 4: page 3 holds the optional settings and comes up when "rbAll" was
    // chosen on the first page, which this helper does not do.
    return clickUntil(d, next, [wizard] { return wizard->currentId() == 4; });
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, initTestCase first. The tests
// share one main window and one title through the fixture, so exercises added by one test are
// still there for the next; that is why item counts are compared with a count taken beforehand.
// Each test fills a driver with handlers for the windows it expects, presses the shortcut, and
// checks the results after the windows have closed.
class TestWizardsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gapTextDefaults();
    void gapTextMarkedAndConfigured();
    void gapTextGeneratedExample();
    void memoryCardPairs();
    void memoryCardWithoutPairsIsRefused();
    void memoryCardConfiguratorConfirmed();
    void lockedExerciseFolder();
    void containersBasic();
    void containersLockedFolder();

private:
    // Ctrl+something on the main window, then every window of the driver.
    void runThroughShortcut(Driver &driver, const QString &keys);
    // The number of such items as text, ready for QCOMPARE; callers turn it into a number to add
    // one.
    QString itemCount(const QString &pageFile);
};

void TestWizardsXvfb::initTestCase()
{
    // xdotool talks to an X server, so on another platform no click would arrive. A skip in
    // initTestCase skips the whole test class, not just this function.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // GStreamer's fakesink throws the sound away, so no audio device is needed. It is set before
    // the main window opens, so that a player made later finds it in the environment.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    // Loaded before the wizard preference is switched on below; the other way round, a loaded
    // value could replace the one the tests need.
    vq::loadPreferences();
    // If this fails, initTestCase fails and Qt Test runs none of the tests, which would have no
    // window to work with.
    QVERIFY(openTitleWindow(QStringLiteral("pruvodce"), QStringLiteral("Průvodce")));
    // As "newIC" = "wizard" in the settings.
    vq::prefs.setNewExerciseByWizard(true);
}

// Call this after the handlers have been added. The QVERIFY macros in here return from this helper
// only, not from the test, so each caller has to ask QTest::currentTestFailed() before it looks at
// the results.
void TestWizardsXvfb::runThroughShortcut(Driver &driver, const QString &keys)
{
    window->activateWindow();
    // A shortcut of the window fires only while that window is active, and activation under X
    // comes later than the request, so it is waited for.
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
    QVERIFY2(driver.key(window, keys), qPrintable(driver.problem));
    // Both conditions are needed: the last expected window may have been handled while it is still
    // closing, and a modal window left open would block the shortcut of the next test.
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    // Checked once more at the end, since a handler can run into trouble after the key was sent.
    // The seen windows are added to the message to show how far the run came.
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.problem + driver.seenText()));
}

QString TestWizardsXvfb::itemCount(const QString &pageFile)
{
    // Only %1 is replaced by arg(); the other percent signs stay as SQL wildcards. With
    // "tmpl2.html" the pattern is 'swf/%/tmpl2.html', which matches the page in whatever exercise
    // folder it lies.
    return readBack(QStringLiteral("select count(*) from items where type = 'web' and src like 'swf/%/%1';")
                        .arg(pageFile))
        .trimmed();
}

// The shortest way through the gap-text wizard: the preset choices are kept, the optional page is
// not visited and the configurator is switched off.
void TestWizardsXvfb::gapTextDefaults()
{
    // Taken before the shortcut, as the title is shared and may already hold exercises of this
    // kind.
    const QString before = itemCount(QStringLiteral("tmpl2.html"));
    QStringList titles;
    QString configPath;
    QString subTitle;
    // A value no page has. If the handler returns early, it stays and the comparison below fails,
    // so a walk that broke off cannot look like a success. The other tests use -1 in the same way.
    int backTo = -1;
    Driver driver;
    // The handler works on the local variables by reference. That holds because they are declared
    // before the driver and so outlive it.
    driver.add(QStringLiteral("Průvodce doplňovacím cvičením"), [&](QWidget *w, Driver &d) {
        // A window with the right title but another class ends the handler here; the results then
        // stay unset and the checks after the run fail.
        auto *wizard = qobject_cast<vq::Tmpl2Wizard *>(w);
        if (!wizard)
            return;
        // Remembered now, because the file is read after the wizard has closed.
        configPath = wizard->configFilePath();
        titles << wizard->currentPage()->title();
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        // Id 3, the optional page, is missing on purpose: it is passed over unless "rbAll" is
        // chosen.
        for (int id : {1, 2, 4}) {
            // The question page lets go only of a text with a marked place.
            fillWizardContent(wizard->currentPage());
            if (!clickUntil(d, next, [wizard, id] { return wizard->currentId() == id; }))
                return;
            titles << wizard->currentPage()->title();
        }
        subTitle = wizard->currentPage()->subTitle();
        // Waits for leaving page 4 and not for page 2, so that a wrong landing page is recorded
        // and shown by the comparison of backTo instead of ending in a timeout.
        if (!clickUntil(d, wizard->button(QWizard::BackButton), [wizard] { return wizard->currentId() != 4; }))
            return;
        backTo = wizard->currentId();
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 4; }))
            return;
        // With this box unchecked, Finish goes on to the properties without opening the
        // configurator.
        auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        if (!toggleUntil(d, showConf, [showConf] { return !showConf->isChecked(); }))
            return;
        // The last thing the handler does: the click ends the wizard, so its widgets are not
        // touched afterwards.
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Doplňovačka")));
    runThroughShortcut(driver, QStringLiteral("ctrl+2"));
    // runThroughShortcut may have failed inside; without this return the checks below would go on
    // with half-filled variables and hide the real cause.
    if (QTest::currentTestFailed())
        return;
    // The first title was taken before any click, the other three after pages 1, 2 and 4.
    QCOMPARE(titles, (QStringList{"Doplňovací cvičení", "Nadpis", "Otázka", "Hotovo"}));
    QCOMPARE(subTitle, QStringLiteral("Konfigurace cvičení byla dokončena."));
    // Back from the last page lands on 2, so the optional page is skipped in this direction too.
    QCOMPARE(backTo, 2);
    // No configurator came between the wizard and the properties.
    QCOMPARE(driver.seen().size(), 2);
    const QByteArray bytes = vqtest::readFileAt(configPath);
    // Without an attribute name the text of the element is compared. No heading or task was
    // entered, so both are empty.
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("header"), 0, QString()), QString());
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("todo"), 0, QString()), QString());
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("background")),
             QStringLiteral("bg1.png"));
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("color")), QStringLiteral("#ffffff"));
    // Exactly one more: a second item for the same exercise would fail just like a missing one.
    QCOMPARE(itemCount(QStringLiteral("tmpl2.html")), QString::number(before.toInt() + 1));
}

// The long way: all pages, a place marked by hand through the options dialog, and the configurator
// opened at the end but cancelled.
void TestWizardsXvfb::gapTextMarkedAndConfigured()
{
    QStringList optionalTexts;
    QString configPath;
    bool confirmHidden = false;
    int configuratorPlaces = -1;
    QString configuratorMode;
    Driver driver;
    driver.add(QStringLiteral("Průvodce doplňovacím cvičením"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl2Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        auto *all = wizard->findChild<QRadioButton *>(QStringLiteral("rbAll"));
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        // "rbAll" has to be chosen on the first page, before the first Next; it is what brings
        // page 3 into the walk below.
        if (!toggleUntil(d, all, [all] { return all->isChecked(); })
            || !clickUntil(d, next, [wizard] { return wizard->currentId() == 1; })
            || !clickUntil(d, next, [wizard] { return wizard->currentId() == 2; }))
            return;
        vq::Tmpl2WizardPageQuestions *page = wizard->questionsPage();
        // Index 2 is followed to the end: the configurator must show it as "Rolety" and the file
        // must hold mode "2" and an option code that starts with "S".
        page->mode->setCurrentIndex(2);
        // Three lines, which become three question elements in the file. The double blank after
        // "Pes" and the one before the line break are there to test the trimming of a marked
        // place.
        page->textEdit->setPlainText(QStringLiteral("Pes  štěká \nKočka mňouká\nMyš piští"));
        // "štěká" with the blanks on both sides.
        QTextCursor cursor = page->textEdit->textCursor();
        // Counted from 0, "Pes" takes 0 to 2, the blanks 3 and 4, the word 5 to 9 and the last
        // blank 10. Positions 3 to 11 thus select eight characters, ending just before the line
        // break.
        cursor.setPosition(3);
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        // textCursor() hands out a copy, so the selection has no effect in the editor until the
        // cursor is set back.
        page->textEdit->setTextCursor(cursor);
        // The click brings up the options dialog, which has its own handler below. The place
        // exists only after that dialog was confirmed, so its count tells that the dialog is done.
        if (!clickUntil(d, page->btnSet, [page] { return page->places.size() == 1; }))
            return;
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 3; }))
            return;
        optionalTexts = labelTexts(wizard->currentPage());
        optionalTexts.prepend(wizard->currentPage()->title());
        // isHidden() tells whether the box itself was hidden, while isVisible() would also depend
        // on its parents. The wizard is on page 3 at this moment, so the page itself is shown.
        confirmHidden = wizard->optionalPage()->cbConfirm->isHidden();
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 4; }))
            return;
        // "Zobrazit v konfigurátoru" stays checked.
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("vq::Tmpl2Options"), [](QWidget *w, Driver &d) {
        auto *first = w->findChild<QCheckBox *>(QStringLiteral("cb1"));
        auto *dialog = qobject_cast<QDialog *>(w);
        if (!first || !dialog)
            return;
        // One box is ticked and the dialog confirmed; Ok is pressed only after the tick has really
        // arrived.
        if (!toggleUntil(d, first, [first] { return first->isChecked(); }))
            return;
        realClick(d, w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
    });
    driver.add(QStringLiteral("Konfigurátor doplňovacího cvičení"), [&](QWidget *w, Driver &d) {
        auto *configurator = qobject_cast<vq::Tmpl2Dialog *>(w);
        if (!configurator)
            return;
        // Place and mode are read from the configurator and not from the wizard, so they show what
        // came through the written file.
        configuratorPlaces = int(configurator->places.size());
        configuratorMode = w->findChild<QComboBox *>(QStringLiteral("mode"))->currentText();
        // Cancelled: the wizard is accepted all the same.
        d.key(w, QStringLiteral("Escape"));
    });
    // Expected although the configurator was cancelled: if the wizard were not accepted, this
    // window would not come and the driver would not finish.
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Zvířata")));
    const QString before = itemCount(QStringLiteral("tmpl2.html"));
    runThroughShortcut(driver, QStringLiteral("ctrl+2"));
    if (QTest::currentTestFailed())
        return;
    // The literals hold UTF-8 letters, so they are converted with fromUtf8 before the search. On a
    // miss the message lists all texts of the page.
    for (const char *text : {"Další", "Výřez:", "Velikost písma:", "Potvrzovat"})
        QVERIFY2(optionalTexts.contains(QString::fromUtf8(text)), qPrintable(optionalTexts.join(QLatin1Char('|'))));
    // Together with the texts above: the page has the confirm box but keeps it hidden in this
    // mode.
    QVERIFY(confirmHidden);
    QCOMPARE(configuratorPlaces, 1);
    QCOMPARE(configuratorMode, QStringLiteral("Rolety"));
    const QByteArray bytes = vqtest::readFileAt(configPath);
    // Both blanks after "Pes" stay in the question text, while the answer in the code is the bare
    // word. So the selection of eight characters was cut down to five, and the blanks were not
    // lost.
    QVERIFY2(bytes.contains("<question>Pes  <option code=\"S;štěká;štěká;\" />"), bytes.constData());
    QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("question")), 3);
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("mode")), QStringLiteral("2"));
    // An empty error text means that xmllint had nothing to report about the file.
    QCOMPARE(vqtest::xmlLintErrors(configPath), QString());
    QCOMPARE(itemCount(QStringLiteral("tmpl2.html")), QString::number(before.toInt() + 1));
}

// The text comes from the generator of sums instead of being typed, so its numbers are not known
// beforehand. The test takes the shown example and checks the file against it.
void TestWizardsXvfb::gapTextGeneratedExample()
{
    QString configPath;
    QString shownText;
    Driver driver;
    driver.add(QStringLiteral("Průvodce doplňovacím cvičením"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl2Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 1; })
            || !clickUntil(d, next, [wizard] { return wizard->currentId() == 2; }))
            return;
        vq::Tmpl2WizardPageQuestions *page = wizard->questionsPage();
        // Mode 1 is the one whose options are written with "T" and which turns the keyboard
        // element on; both are checked at the end.
        page->mode->setCurrentIndex(1);
        // Opens the generator dialog, which is served by the second handler. The inserted example
        // brings its own marked place, so nothing has to be selected by hand.
        page->actMath->trigger();
        if (!vqtest::waitUntil([page] { return page->places.size() == 1; }))
            return;
        // Trimmed because the pattern below is anchored at both ends, and a line break after the
        // example would make it fail.
        shownText = page->textEdit->toPlainText().trimmed();
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 4; }))
            return;
        auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        if (!toggleUntil(d, showConf, [showConf] { return !showConf->isChecked(); }))
            return;
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("vq::Tmpl2GenMath"), [](QWidget *w, Driver &d) {
        // One example gives one place, which is the count the wizard's handler waits for.
        w->findChild<QLineEdit *>(QStringLiteral("cntOfPieces"))->setText(QStringLiteral("1"));
        auto *plus = w->findChild<QPushButton *>(QStringLiteral("butPlus"));
        if (!toggleUntil(d, plus, [plus] { return plus->isChecked(); }))
            return;
        // A sum of at most 9 keeps every number to one digit, as the pattern with its single \d
        // needs.
        w->findChild<QLineEdit *>(QStringLiteral("maxSum"))->setText(QStringLiteral("9"));
        realClick(d, w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
    });
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Sčítání")));
    runThroughShortcut(driver, QStringLiteral("ctrl+2"));
    if (QTest::currentTestFailed())
        return;
    // Matches a text such as "3 + 4 = 7": one example, plus only, with blanks around both signs.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d \\+ \\d = \\d$")).match(shownText).hasMatch(),
             qPrintable(shownText));
    const QByteArray bytes = vqtest::readFileAt(configPath);
    // The example's result is the answer the player takes as right.
    const QByteArray result = shownText.section(QLatin1Char('='), 1).trimmed().toUtf8();
    // For "3 + 4 = 7" the part after the equals sign is " 7", trimmed to 7, and the file must hold
    // the code T;7;7. Unlike the code of mode 2 above, it ends without a semicolon.
    QVERIFY2(bytes.contains("<option code=\"T;" + result + ';' + result + "\" />"), bytes.constData());
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("keyb"), 0, QStringLiteral("state")), QStringLiteral("on"));
}

// Three pairs, one card edited through a real double-click, and a board size chosen on the
// optional page; the file must show all of it.
void TestWizardsXvfb::memoryCardPairs()
{
    QString configPath;
    int editedRow = -1;
    Driver driver;
    driver.add(QStringLiteral("Průvodce pexesem"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl7Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        auto *all = wizard->findChild<QRadioButton *>(QStringLiteral("rbAll"));
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        if (!toggleUntil(d, all, [all] { return all->isChecked(); })
            || !clickUntil(d, next, [wizard] { return wizard->currentId() == 1; })
            || !clickUntil(d, next, [wizard] { return wizard->currentId() == 2; }))
            return;
        vq::Tmpl7WizardPageImages *page = wizard->imagesPage();
        // Each click is waited for by its own count, so the next one starts only when the pair
        // before it has been added.
        for (int n = 1; n <= 3; ++n) {
            if (!clickUntil(d, page->btnAdd, [page, n] { return page->pairCount == n; }))
                return;
        }
        // The first pair added is the last row: a real double-click on its
        // first card opens the card editor.
        QWidget *cell = page->view->indexWidget(page->view->model()->index(2, 0));
        // indexWidget() gives null when no widget is set on that cell.
        if (!cell)
            return;
        // The mouse goes to a place on the screen, so the cell must be scrolled into view before
        // its coordinates are taken; a row outside the view could not be hit.
        page->view->scrollTo(page->view->model()->index(2, 0));
        if (!vqtest::waitUntil([cell] { return cell->isVisible(); }))
            return;
        const QPoint at = cell->mapToGlobal(cell->rect().center());
        // Both clicks come from one xdotool call, so they follow each other closely enough to
        // count as a double-click. With --sync the pointer has arrived before the first click is
        // sent.
        QProcess xdo;
        xdo.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                              QString::number(at.x()), QString::number(at.y()),
                                              QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                              QStringLiteral("1")});
        // Waiting here does not run the event loop. The clicks are handled in waitUntil below, and
        // that is where the card editor gets its turn.
        xdo.waitForFinished(vqtest::waitMs);
        // After the loop card points to the first card of the last pair in the list, which is the
        // pair in row 2. The pointer would stay null with an empty list, hence the check in the
        // condition.
        vq::Tmpl7Card *card = nullptr;
        for (vq::Tmpl7Pair *pair = page->pairs; pair; pair = pair->next)
            card = pair->first;
        if (!vqtest::waitUntil([card] { return card && card->text == QLatin1String("Slon"); }))
            return;
        // Read after the editor has done its work; row 2 is the third row, counted from 0.
        editedRow = page->clickedRow;
        // Comes after the editing, so the card with "Slon" has its text and gets no picture. The
        // other five cards are still blank and receive one.
        pictureOnBlankCards(page);
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 3; }))
            return;
        // The text is followed into the file, where 6 has to come out as vcount and 5 as hcount of
        // the default option.
        wizard->optionalPage()->cbBoard->setCurrentText(QStringLiteral("6 x 5"));
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 4; }))
            return;
        auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        if (!toggleUntil(d, showConf, [showConf] { return !showConf->isChecked(); }))
            return;
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("vq::Tmpl7Card"), [](QWidget *w, Driver &d) {
        auto *card = qobject_cast<vq::Tmpl7Card *>(w);
        if (!card)
            return;
        // Typed key by key through the X server, so that the editor's own input handling is part
        // of the test.
        d.key(card->ui->text, QStringLiteral("S"));
        d.key(card->ui->text, QStringLiteral("l"));
        d.key(card->ui->text, QStringLiteral("o"));
        d.key(card->ui->text, QStringLiteral("n"));
        QLineEdit *text = card->ui->text;
        // The keys arrive with a delay. Without this wait Ok could be pressed while only part of
        // the word is there.
        if (!vqtest::waitUntil([text] { return text->text() == QLatin1String("Slon"); }))
            return;
        realClick(d, card->ui->buttonBox->button(QDialogButtonBox::Ok));
    });
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Pexeso")));
    const QString before = itemCount(QStringLiteral("tmpl7.html"));
    runThroughShortcut(driver, QStringLiteral("ctrl+3"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(editedRow, 2);
    // No configurator came between the wizard and the properties.
    for (const Driver::Seen &seen : driver.seen())
        QVERIFY(seen.className != QLatin1String("vq::Tmpl7Dialog"));
    const QByteArray bytes = vqtest::readFileAt(configPath);
    QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("pair")), 3);
    // Items are counted through all pairs from 0, two to a pair. The first card of the third pair
    // is therefore 2 * 2 + 0 = 4.
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("item"), 4, QString()), QStringLiteral("Slon"));
    QStringList defaults;
    // Collects every option marked as default instead of stopping at the first, so a file with two
    // defaults fails as well as one with none.
    for (int i = 0; i < vqtest::configXmlCount(bytes, QStringLiteral("option")); ++i) {
        if (vqtest::configXmlValue(bytes, QStringLiteral("option"), i, QStringLiteral("def")) == QLatin1String("true"))
            defaults << vqtest::configXmlValue(bytes, QStringLiteral("option"), i, QStringLiteral("vcount")) + QLatin1Char('x')
                            + vqtest::configXmlValue(bytes, QStringLiteral("option"), i, QStringLiteral("hcount"));
    }
    QCOMPARE(defaults, QStringList{QStringLiteral("6x5")});
    QCOMPARE(itemCount(QStringLiteral("tmpl7.html")), QString::number(before.toInt() + 1));
}

void TestWizardsXvfb::memoryCardWithoutPairsIsRefused()
{
    // Next on the card page without a pair says what is missing and stays;
    // with a pair added the game is made.
    QString configPath;
    int stayedOn = -1;
    int pairsWhenTold = -1;
    Driver driver;
    driver.add(QStringLiteral("Průvodce pexesem"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl7Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 1; })
            || !clickUntil(d, next, [wizard] { return wizard->currentId() == 2; }))
            return;
        // The number of windows seen so far; the message box counts as new when the list has grown
        // beyond it.
        const int seen = d.seen().size();
        // Two conditions: the box has been seen and it is no longer the active window. With only
        // the first, the handler could go on clicking in a wizard that the box still blocks.
        if (!clickUntil(d, next, [&d, seen] {
                return d.seen().size() > seen && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            }))
            return;
        // Page and pair count are noted before a pair is added, as they stood when the refusal
        // came.
        stayedOn = wizard->currentId();
        pairsWhenTold = wizard->imagesPage()->pairCount;
        vq::Tmpl7WizardPageImages *page = wizard->imagesPage();
        if (!clickUntil(d, page->btnAdd, [page] { return page->pairCount == 1; }))
            return;
        pictureOnBlankCards(page);
        if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 4; }))
            return;
        auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        if (!toggleUntil(d, showConf, [showConf] { return !showConf->isChecked(); }))
            return;
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("Chyba"), Driver::pressBox(QMessageBox::Ok));
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Pexeso s párem")));
    const QString before = itemCount(QStringLiteral("tmpl7.html"));
    runThroughShortcut(driver, QStringLiteral("ctrl+3"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(stayedOn, 2);
    QCOMPARE(pairsWhenTold, 0);
    QStringList told;
    for (const Driver::Seen &seen : driver.seen())
        if (seen.title == QStringLiteral("Chyba"))
            told << seen.text;
    // The whole list is compared, so the message must have come exactly once and with this
    // wording.
    QCOMPARE(told, QStringList{QStringLiteral("Pexeso nemá žádný pár karet: přidejte pár tlačítkem \"Přidat pár\".")});
    const QByteArray bytes = vqtest::readFileAt(configPath);
    QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("pair")), 1);
    QCOMPARE(itemCount(QStringLiteral("tmpl7.html")), QString::number(before.toInt() + 1));
}

void TestWizardsXvfb::memoryCardConfiguratorConfirmed()
{
    // "Zobrazit v konfigurátoru" left checked: the configurator opens on the
    // written file, its "Ok" writes it again, and the wizard is accepted.
    QString configPath;
    QString heading;
    Driver driver;
    driver.add(QStringLiteral("Průvodce pexesem"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl7Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        // Entered on the first page before moving on. The name has to turn up in the
        // configurator's heading field and in the header element of the file.
        wizard->findChild<QLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("Dvojice"));
        if (!memoryCardsToLastPage(d, wizard))
            return;
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("Konfigurátor pexesa"), [&](QWidget *w, Driver &d) {
        // If the field is missing, heading stays empty and the comparison after the run reports
        // it.
        if (auto *edit = w->findChild<QLineEdit *>(QStringLiteral("hdrText")))
            heading = edit->text();
        realClick(d, w->findChild<QPushButton *>(QStringLiteral("saveButton")));
    });
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Dvojice")));
    const QString before = itemCount(QStringLiteral("tmpl7.html"));
    runThroughShortcut(driver, QStringLiteral("ctrl+3"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(heading, QStringLiteral("Dvojice"));
    const QByteArray bytes = vqtest::readFileAt(configPath);
    // Written again by the configurator, in its own layout.
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("help"), 0, QStringLiteral("left")), QStringLiteral("820"));
    QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("header"), 0, QString()), QStringLiteral("Dvojice"));
    QCOMPARE(itemCount(QStringLiteral("tmpl7.html")), QString::number(before.toInt() + 1));
}

// A failed write must leave the old file as it was and the wizard open; once the folder takes
// files again, a second Finish in the same wizard must succeed.
void TestWizardsXvfb::lockedExerciseFolder()
{
    // The file an earlier run left; the folder then refuses new files.
    QString configPath;
    QString keptCopy = sandbox.filePath(QStringLiteral("former.xml"));
    int shownAfterWarning = -1;
    bool visibleAfterWarning = false;
    QPair<int, QString> compared{-1, QString()};
    Driver driver;
    driver.add(QStringLiteral("Průvodce pexesem"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl7Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        {
            // The braces close the file at the end of the block. The few bytes may sit in the
            // buffer until then, so a copy made earlier could miss them.
            QFile former(configPath);
            if (!former.open(QIODevice::WriteOnly) || former.write("<template>former</template>\n") < 0)
                return;
        }
        // QFile::copy does not overwrite, so an old copy has to go first. The new one lies in the
        // sandbox under another name and serves as the measure for cmp.
        QFile::remove(keptCopy);
        QFile::copy(configPath, keptCopy);
        if (!memoryCardsToLastPage(d, wizard))
            return;
        auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        if (!toggleUntil(d, showConf, [showConf] { return !showConf->isChecked(); }))
            return;
        {
            // The lock lives as long as this block. If the folder could not be locked, the handler
            // gives up, as a Finish that succeeds would prove nothing about the warning.
            vqtest::LockedFolder lock(wizard->exerciseFolder().path());
            if (!lock.isLocked())
                return;
            const int seen = d.seen().size();
            if (!clickUntil(d, wizard->button(QWizard::FinishButton),
                            [&d, seen] { return d.seen().size() > seen && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }))
                return;
            shownAfterWarning = wizard->currentId();
            visibleAfterWarning = wizard->isVisible();
            // Compared inside the block, before the second Finish writes the file anew and wipes
            // out what is to be checked.
            compared = runTool(QStringLiteral("cmp"), {keptCopy, configPath});
        }
        // After the closing brace the lock object is gone, so this Finish can write and the wizard
        // is accepted.
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("Zápis konf. souboru"), Driver::pressBox(QMessageBox::Ok));
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Pexeso po odemčení")));
    runThroughShortcut(driver, QStringLiteral("ctrl+3"));
    if (QTest::currentTestFailed())
        return;
    QStringList warnings;
    for (const Driver::Seen &seen : driver.seen()) {
        if (seen.title == QStringLiteral("Zápis konf. souboru"))
            warnings << seen.text;
    }
    // Checked first, because first() below must not be called on an empty list.
    QCOMPARE(warnings.size(), 1);
    // Only the beginning with the path and the closing full stop are compared; the reason in
    // between is left open.
    QVERIFY2(warnings.first().startsWith(QStringLiteral("Nemohu zapsat soubor %1:\n").arg(configPath)),
             qPrintable(warnings.first()));
    QVERIFY(warnings.first().endsWith(QLatin1Char('.')));
    QCOMPARE(shownAfterWarning, 4);
    QVERIFY(visibleAfterWarning);
    // The starting value of -1 fails here too, so the test cannot pass without cmp having run.
    QVERIFY2(compared.first == 0, qPrintable(compared.second));
    // After the unlock the second Finish wrote the whole file.
    QCOMPARE(vqtest::configXmlCount(vqtest::readFileAt(configPath), QStringLiteral("pairs")), 1);
}

// Through the container wizard with real clicks: three containers, two
// items (the second left at "Není"), then on to the last page.
static bool containerWizardToLastPage(vq::Tmpl8Wizard *wizard, Driver &d)
{
    QAbstractButton *next = wizard->button(QWizard::NextButton);
    // The first container takes pages 1, 2 and 3. Each arrival is waited for, so a click never
    // counts for two pages.
    for (int id : {1, 2, 3}) {
        if (!clickUntil(d, next, [wizard, id] { return wizard->currentId() == id; }))
            return false;
    }
    // The button on page 3 leads back to page 2 for one more container. Two rounds after the first
    // make three, and the walk ends on page 3 again.
    auto *newCont = wizard->findChild<QPushButton *>(QStringLiteral("btnNewCont"));
    for (int i = 0; i < 2; ++i) {
        if (!clickUntil(d, newCont, [wizard] { return wizard->currentId() == 2; })
            || !clickUntil(d, next, [wizard] { return wizard->currentId() == 3; }))
            return false;
    }
    if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 4; }))
        return false;
    // Set for the first item only, while page 4 is shown. Index 1 is written to the file as item
    // type "2"; the second item is not touched and comes out as "bad".
    wizard->itemsPage()->cbContainer->setCurrentIndex(1);
    if (!clickUntil(d, next, [wizard] { return wizard->currentId() == 5; })
        || !clickUntil(d, wizard->findChild<QPushButton *>(QStringLiteral("btnNewItem")),
                       [wizard] { return wizard->currentId() == 4; })
        || !clickUntil(d, next, [wizard] { return wizard->currentId() == 5; }))
        return false;
    // Page 6 is followed by 8, the last page; 7 is not visited on this way.
    for (int id : {6, 8}) {
        if (!clickUntil(d, next, [wizard, id] { return wizard->currentId() == id; }))
            return false;
    }
    return true;
}

void TestWizardsXvfb::containersBasic()
{
    QString configPath;
    int containers = -1;
    Driver driver;
    driver.add(QStringLiteral("Průvodce kontejnery"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl8Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        if (!containerWizardToLastPage(wizard, d))
            return;
        // Read while the wizard is still open, since the check comes after it has closed.
        containers = wizard->containers().size();
        auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        if (!toggleUntil(d, showConf, [showConf] { return !showConf->isChecked(); }))
            return;
        realClick(d, wizard->button(QWizard::FinishButton));
    });
    driver.add(QStringLiteral("vq::InsExcProp"), confirmProperties(QStringLiteral("Třídění")));
    const QString before = itemCount(QStringLiteral("tmpl8.html"));
    runThroughShortcut(driver, QStringLiteral("ctrl+1"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(containers, 3);
    const QByteArray bytes = vqtest::readFileAt(configPath);
    QCOMPARE(vqtest::xmlLintErrors(configPath), QString());
    // Shortens the many reads below. It holds the bytes by reference, so it must not outlive them;
    // tags and attributes are plain Latin-1 names.
    const auto value = [&bytes](const char *tag, int n, const char *attribute) {
        return vqtest::configXmlValue(bytes, QString::fromLatin1(tag), n, QString::fromLatin1(attribute));
    };
    QCOMPARE(value("workspace", 0, "background"), QStringLiteral("bg1.png"));
    QCOMPARE(value("workspace", 0, "color"), QStringLiteral("#ffffff"));
    QCOMPARE(value("workspace", 0, "type"), QStringLiteral("A"));
    QCOMPARE(value("workspace", 0, "mode"), QStringLiteral("drag"));
    QStringList types;
    // Joins type and show into one text for each container, so one comparison covers the
    // numbering, the order and the visibility of all three.
    for (int i = 0; i < 3; ++i) {
        types << value("container", i, "type") + QLatin1Char(':') + value("container", i, "show");
        // The exact size is left open. A missing attribute or one that is no number gives 0 with
        // toInt() and fails as well.
        QVERIFY(value("container", i, "width").toInt() > 0 && value("container", i, "height").toInt() > 0);
    }
    QCOMPARE(types, (QStringList{"1:on", "2:on", "3:on"}));
    QCOMPARE(value("item", 0, "type"), QStringLiteral("2"));
    QCOMPARE(value("item", 1, "type"), QStringLiteral("bad"));
    for (int i = 0; i < 2; ++i)
        QVERIFY(value("item", i, "width").toInt() > 0 && value("item", i, "height").toInt() > 0);
    QCOMPARE(itemCount(QStringLiteral("tmpl8.html")), QString::number(before.toInt() + 1));
}

// Like the memory-card case, but with the configurator box left checked and the wizard cancelled
// at the end, so the former file is never replaced.
void TestWizardsXvfb::containersLockedFolder()
{
    QString configPath;
    const QString keptCopy = sandbox.filePath(QStringLiteral("former8.xml"));
    int shownAfterWarning = -1;
    bool visibleAfterWarning = false;
    QPair<int, QString> compared{-1, QString()};
    Driver driver;
    driver.add(QStringLiteral("Průvodce kontejnery"), [&](QWidget *w, Driver &d) {
        auto *wizard = qobject_cast<vq::Tmpl8Wizard *>(w);
        if (!wizard)
            return;
        configPath = wizard->configFilePath();
        {
            // In its own block so that the file is closed and its bytes written out before it is
            // copied.
            QFile former(configPath);
            if (!former.open(QIODevice::WriteOnly) || former.write("<template>former</template>\n") < 0)
                return;
        }
        QFile::remove(keptCopy);
        QFile::copy(configPath, keptCopy);
        if (!containerWizardToLastPage(wizard, d))
            return;
        // Left checked: the configurator must not open after a failed write.
        {
            vqtest::LockedFolder lock(wizard->exerciseFolder().path());
            if (!lock.isLocked())
                return;
            // The warning must have been seen and closed again before the wizard's state is read,
            // as in the tests above.
            const int seen = d.seen().size();
            if (!clickUntil(d, wizard->button(QWizard::FinishButton), [&d, seen] {
                    return d.seen().size() > seen && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                }))
                return;
            shownAfterWarning = wizard->currentId();
            visibleAfterWarning = wizard->isVisible();
            compared = runTool(QStringLiteral("cmp"), {keptCopy, configPath});
        }
        // Ends the wizard without an exercise. No handler for the properties window is added in
        // this test, because none is expected.
        realClick(d, wizard->button(QWizard::CancelButton));
    });
    driver.add(QStringLiteral("Zápis konf. souboru"), Driver::pressBox(QMessageBox::Ok));
    runThroughShortcut(driver, QStringLiteral("ctrl+1"));
    if (QTest::currentTestFailed())
        return;
    QStringList titles;
    for (const Driver::Seen &seen : driver.seen())
        titles << seen.title;
    QCOMPARE(titles.count(QStringLiteral("Zápis konf. souboru")), 1);
    // The titles of all windows seen are searched, so the configurator would be noticed wherever
    // in the run it came up.
    QVERIFY2(!titles.contains(QStringLiteral("Konfigurátor cvičení s kontejnery")), qPrintable(titles.join(',')));
    // Page 8 is the last one: the failed write has not moved the wizard away from it.
    QCOMPARE(shownAfterWarning, 8);
    QVERIFY(visibleAfterWarning);
    QVERIFY2(compared.first == 0, qPrintable(compared.second));
}

// Makes the QApplication the widgets need and runs the class. The moc output is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestWizardsXvfb)
#include "tst_wizards_xvfb.moc"
