// "Předvolby..." in the program's window on a real display, over a title of
// the test's own: what OK stores (read back from the settings file, the
// title file and the tests' in-memory credential store) and how the program
// follows, what keeps the dialog open, the save question on Escape, F1 with
// the help viewer (a stand-in "assistant") and the chapter label of the
// touch interface.

#include "FakeAssistant.h"
#include "FormChild.h"
#include "ModalAnswerer.h"
#include "SettingsFile.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/CredentialStore.h"
#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/Preferences.h"
#include "app/ProxySettings.h"
#include "app/UserPref.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "player/DockedChapLabel.h"
#include "util/HelpAssistant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>

using vqtest::FakeAssistant;
using vqtest::formChild;
using vqtest::settingsFileBytes;

namespace {


// One constant is typed into the dialog, searched for in the bytes of the settings file and
// compared with the stored secret, so the three cannot drift apart.
const QString proxyPassword = QStringLiteral("Tajne-heslo-7");

// A click on the box's indicator, which a click in the middle of a wide box misses.
void clickBox(QCheckBox *box)
{
    // Six pixels from the left edge and halfway down, relative to the box itself. A label or
    // layout that makes the box wider does not move this point off the indicator.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

} // namespace

// QObject has to be the first base class, as moc requires. The tests share one window and one open
// title; runPreferences() runs the real menu action and hands the dialog to a function of the test
// while it is open.
class TestPreferencesXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

    FakeAssistant viewer;
    // Secrets by name, standing in for the system's credential store. The three functions set up
    // in initTestCase() work on it through this, and init() empties it.
    QHash<QString, QString> secrets;

    // The calculator's button is on the quick-launch panel.
    bool calculatorShown() const
    {
        // Reads the actions the panel holds now, so a preference changed directly shows here only
        // after the panel has been rebuilt.
        return window->quickPanel->shownActions().contains(window->formAction("actionLaunchCalc"));
    }

    // Chooses "Předvolby..." and lets fill work on the dialog, shown on the
    // display; the dialog's result.
    int runPreferences(const std::function<void(QDialog *)> &fill)
    {
        // For tests that don't look at message boxes: the answerer lives for this one run and its
        // record is dropped.
        vqtest::ModalAnswerer answers;
        runPreferences(answers, fill);
        return lastResult;
    }
    // The caller owns the answerer, so fill can read or queue answers while the dialog is open and
    // the test can look at the record afterwards. fill has finished by the time this returns,
    // which is why the tests may capture locals by reference.
    void runPreferences(vqtest::ModalAnswerer &answers, const std::function<void(QDialog *)> &fill)
    {
        // -1 is neither Rejected (0) nor Accepted (1). It remains if the dialog never came up or
        // if fill left it open, so a comparison with a real result fails in both cases.
        lastResult = -1;
        // Has to be queued before the action is triggered, because the action is what opens the
        // dialog.
        answers.pushDialog([this, fill](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Preferences *>(widget);
            // Some other dialog came up instead. It is rejected without running fill, and
            // lastResult stays -1.
            if (!dialog)
                return int(QDialog::Rejected);
            // Mouse and key events are meant for a window that is really on the display, hence the
            // wait. If it runs out there is only a warning, and fill still runs.
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog, vqtest::waitMs))
                qWarning("the preferences dialog was not shown");
            fill(dialog);
            // Must be read before hide(): after it a dialog that fill left open could no longer be
            // told from one that was closed.
            lastResult = dialog->isVisible() ? -1 : dialog->result();
            dialog->hide();
            return dialog->result();
        });
        trigger("actionSetPref");
    }
    int lastResult = -1;

private slots:
    void initTestCase()
    {
        QVERIFY(viewer.isValid());
        // The quick-launch panel offers the calculator only when its INI
        // command is a program that is there.
        {
            // The file must not exist yet, so nothing already there is overwritten. The block ends
            // the life of ini and so closes the file, which puts the text on disk before the
            // window is opened further down.
            QFile ini(vq::iniFilePath());
            QVERIFY(!ini.exists());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[vqcfg]\ncalc=true\n");
        }
        vq::CredentialStoreBackend backend;
        // insert() replaces an earlier secret of the same name, so saving twice leaves one entry.
        backend.write = [this](const QString &name, const QString &secret) {
            secrets.insert(name, secret);
            return true;
        };
        // The return value says that the lookup worked, and found says whether there was anything.
        // A missing name is therefore no error: it gives true, found = false and an empty secret.
        backend.read = [this](const QString &name, QString &secret, bool &found) {
            found = secrets.contains(name);
            secret = secrets.value(name);
            return true;
        };
        // Removing a name that isn't there succeeds as well.
        backend.remove = [this](const QString &name) {
            secrets.remove(name);
            return true;
        };
        // Set before the window opens, so that nothing the program does from then on goes to the
        // real credential store.
        vq::setCredentialStoreBackend(backend);
        QVERIFY(openTitleWindow(QStringLiteral("Predvolby"), QStringLiteral("Předvolby")));
    }

    void cleanupTestCase()
    {
        // The functions of the backend hold a pointer to this test object. Putting in an empty
        // backend drops them before the object is gone.
        vq::setCredentialStoreBackend(vq::CredentialStoreBackend());
    }

    void init()
    {
        // Order matters here: the store is emptied first, then the preferences in memory are
        // reloaded from it, and the panel is rebuilt from those. The open title is not reset, so
        // what a test writes into it stays for the tests that follow.
        vq::VarnelSettings *store = vq::settingsStore();
        store->clear();
        store->sync();
        vq::reloadPreferences();
        vq::resetProxyCaches();
        secrets.clear();
        window->quickPanel->rebuild(vq::openTitle);
        // The "no viewer" row of the F1 test switches this off, so it is switched back on for
        // whatever runs next.
        viewer.usePath(true);
    }

    void okStoresTheValuesAndTheProgramFollows()
    {
        // Neither the calculator button nor an autosave timer may exist yet; otherwise the checks
        // at the end would prove nothing about OK.
        QVERIFY(!calculatorShown());
        QVERIFY(!vq::openTitle->autosaveTimer);
        // A QCOMPARE that fails inside the lambda returns from the lambda only. The failure is
        // recorded, the dialog stays open, and the result is then -1, so the check after the call
        // fails too.
        const int result = runPreferences([](QDialog *dialog) {
            auto *tabs = formChild<QTabWidget>(dialog, "tabWidget");
            QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Panely"));
            auto *period = formChild<QComboBox>(dialog, "cbAutoSavePeriod");
            // findText() matches the whole text by default, so "7" does not find "17".
            period->setCurrentIndex(period->findText(QStringLiteral("7")));
            clickBox(formChild<QCheckBox>(dialog, "cbqpCalc"));
            tabs->setCurrentWidget(formChild<QWidget>(dialog, "tab4"));
            clickBox(formChild<QCheckBox>(dialog, "cbProxyEnabled"));
            formChild<QLineEdit>(dialog, "proxyHost")->setText(QStringLiteral("proxy.skola.cz"));
            formChild<QLineEdit>(dialog, "proxyPort")->setText(QStringLiteral("3128"));
            formChild<QLineEdit>(dialog, "proxyUserID")->setText(QStringLiteral("ucitel"));
            QTest::keyClicks(formChild<QLineEdit>(dialog, "proxyPasswd"), proxyPassword);
            QTest::mouseClick(formChild<QPushButton>(dialog, "butOK"), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));

        const QByteArray onDisk = settingsFileBytes();
        QSettings file(vq::settingsStore()->fileName(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("autoSavePeriod")).toInt(), 7);
        QCOMPARE(file.value(QStringLiteral("userpref")).toString(), QStringLiteral("qpCalc"));
        QCOMPARE(file.value(QStringLiteral("proxyEnabled")).toInt(), 1);
        QCOMPARE(file.value(QStringLiteral("proxyHost")).toString(), QStringLiteral("proxy.skola.cz"));
        QCOMPARE(file.value(QStringLiteral("proxyPort")).toInt(), 3128);
        QCOMPARE(file.value(QStringLiteral("proxyUserID")).toString(), QStringLiteral("ucitel"));
        // The settings file may hold the user name but not the password in plain text. The file's
        // content is printed if the check fails.
        QVERIFY2(!onDisk.contains(proxyPassword.toUtf8()), onDisk.constData());
        // Exactly one secret was stored, and it is the typed password. The name it is kept under
        // is not checked.
        QCOMPARE(secrets.values(), QStringList(proxyPassword));

        // The test calls no rebuild, so the button can be there only because OK made the panel
        // follow.
        QVERIFY(calculatorShown());
        QTimer *timer = vq::openTitle->autosaveTimer;
        // The pointer is tested first, so a missing timer fails the test and does not crash it.
        // The range below runs from 360000 to 450000 ms. A coarse Qt timer may be 5 percent off,
        // 21000 ms of 420000, which the extra 30000 covers.
        QVERIFY(timer && timer->isActive());
        // Seven minutes from the last save, give or take the timer's slack.
        QVERIFY2(timer->remainingTime() > 6 * 60000 && timer->remainingTime() <= 7 * 60000 + 30000,
                 qPrintable(QString::number(timer->remainingTime())));
    }

    void invalidPortAndCancelWriteNothing()
    {
        const QByteArray before = settingsFileBytes();
        vqtest::ModalAnswerer answers;
        // answers is captured by reference because the message about the port has to be read while
        // the dialog is still open.
        runPreferences(answers, [&answers](QDialog *dialog) {
            clickBox(formChild<QCheckBox>(dialog, "cbProxyEnabled"));
            auto *port = formChild<QLineEdit>(dialog, "proxyPort");
            port->clear();
            QTest::keyClicks(port, QStringLiteral("70000"));
            QCOMPARE(port->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
            QTest::mouseClick(formChild<QPushButton>(dialog, "butOK"), Qt::LeftButton);
            QCOMPARE(answers.last().title, QStringLiteral("Neplatný port"));
            QVERIFY(dialog->isVisible());
            QCOMPARE(formChild<QTabWidget>(dialog, "tabWidget")->currentWidget()->objectName(), QStringLiteral("tab4"));
            // Cancel asks nothing and writes nothing.
            const int shown = answers.shown().size();
            // The port message is already on record, so the number of boxes is taken before the
            // click and must be the same after it.
            QTest::mouseClick(formChild<QPushButton>(dialog, "butCancel"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(answers.shown().size(), shown);
        });
        // Cancel gives Rejected, which differs from the -1 of a dialog left open.
        QCOMPARE(lastResult, int(QDialog::Rejected));
        QCOMPARE(settingsFileBytes(), before);
        QVERIFY(secrets.isEmpty());
    }

    void escapeAsksAboutChanges_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("saved");
        // NoButton means here that no answer is queued, because no question is expected.
        QTest::newRow("no change: closes at once") << false << int(QMessageBox::NoButton) << false << false;
        QTest::newRow("Cancel keeps it open") << true << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("No closes without saving") << true << int(QMessageBox::No) << false << false;
        QTest::newRow("Yes saves") << true << int(QMessageBox::Yes) << false << true;
    }

    void escapeAsksAboutChanges()
    {
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(bool, saved);
        vqtest::ModalAnswerer answers;
        bool openAfterEscape = false;
        runPreferences(answers, [&](QDialog *dialog) {
            if (change)
                clickBox(formChild<QCheckBox>(dialog, "cbqpClock"));
            // Queued while the dialog is already open, so the next box to come up, the save
            // question, takes it.
            if (answer != QMessageBox::NoButton)
                answers.push(QMessageBox::StandardButton(answer));
            // The question is asked and answered inside this call, so the visibility read on the
            // next line is the final outcome of Escape.
            QTest::keyClick(dialog, Qt::Key_Escape);
            openAfterEscape = dialog->isVisible();
            // Needed for the Cancel row, where the dialog is still open; butCancel closes it
            // without asking again.
            if (openAfterEscape)
                QTest::mouseClick(formChild<QPushButton>(dialog, "butCancel"), Qt::LeftButton);
        });
        QCOMPARE(openAfterEscape, staysOpen);
        // Other boxes on record are passed over by their text. Kind and title are joined, so one
        // list comparison checks both of them and also that the question came once or not at all.
        QStringList questions;
        for (const auto &shown : answers.shown())
            if (shown.text == QStringLiteral("Přejete si uložit provedené změny?"))
                questions << shown.kind + QLatin1Char(' ') + shown.title;
        QCOMPARE(questions, change ? QStringList(QStringLiteral("warning Uložit změny?")) : QStringList());
        // init() emptied the store, so the text can equal "qpClock" only if this run saved it.
        // Both directions are checked: it must be there after Yes and absent in the other rows.
        QCOMPARE(vq::storedUserPref() == QLatin1String("qpClock"), saved);
    }

    void titleForcedButtonIsUncheckedByItsOwner()
    {
        // The button is asked for by the title itself while the user's settings are empty. The
        // panel has to be rebuilt by hand, since the preference is set without going through the
        // dialog.
        QVERIFY(vq::openTitle->setPreference(QStringLiteral("qpCalc"), QStringLiteral("1")));
        window->quickPanel->rebuild(vq::openTitle);
        QVERIFY(calculatorShown());
        const int result = runPreferences([](QDialog *dialog) {
            auto *calc = formChild<QCheckBox>(dialog, "cbqpCalc");
            // The box shows the title's wish as checked, and it can still be changed.
            QVERIFY(calc->isChecked());
            QVERIFY(calc->isEnabled());
            clickBox(calc);
            QTest::mouseClick(formChild<QPushButton>(dialog, "butOK"), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // Counted in the title file: unchecking deletes the row and does not leave one with
        // another value.
        QCOMPARE(readBack(QStringLiteral("select count(*) from preferences where key = 'qpCalc';")).trimmed(),
                 QStringLiteral("0"));
        QVERIFY(!calculatorShown());
    }

    void f1OpensTheTabsHelp_data()
    {
        QTest::addColumn<bool>("viewerPresent");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("page");
        // First, while the program has started no viewer yet.
        QTest::newRow("no viewer") << false << QStringLiteral("tab3") << QString();
        QTest::newRow("Panely") << true << QStringLiteral("tab3") << QStringLiteral("pages/pref.html#panels");
        QTest::newRow("Síť") << true << QStringLiteral("tab4") << QStringLiteral("pages/pref.html#net");
        QTest::newRow("Nástroje") << true << QStringLiteral("tab1") << QStringLiteral("pages/pref.html#tools");
        // This tab has no section of its own in the help, so the address ends with a bare #.
        QTest::newRow("Zobrazení") << true << QStringLiteral("tab6") << QStringLiteral("pages/pref.html#");
    }

    void f1OpensTheTabsHelp()
    {
        QFETCH(bool, viewerPresent);
        QFETCH(QString, tab);
        QFETCH(QString, page);
        viewer.usePath(viewerPresent);
        // One viewer serves all the rows and its input keeps growing, so a row expects the earlier
        // text plus its own command.
        const QByteArray before = viewer.input();
        vqtest::ModalAnswerer answers;
        runPreferences(answers, [&](QDialog *dialog) {
            auto *tabs = formChild<QTabWidget>(dialog, "tabWidget");
            tabs->setCurrentWidget(tabs->findChild<QWidget *>(tab));
            // The viewer is a separate process and receives the command some time after the key
            // press, hence the waiting comparison below.
            QTest::keyClick(dialog, Qt::Key_F1);
            if (viewerPresent)
                VQ_WAIT_COMPARE(viewer.input(), before + FakeAssistant::command(page));
            // The dialog goes on either way.
            QVERIFY(dialog->isVisible());
            QTest::mouseClick(formChild<QPushButton>(dialog, "butCancel"), Qt::LeftButton);
        });
        QCOMPARE(lastResult, int(QDialog::Rejected));
        if (!viewerPresent) {
            // One of the two is the message titled "Assistant". The return ends this row only; the
            // checks after it need a viewer that was started.
            QCOMPARE(answers.shown().size(), 2);
            QCOMPARE(answers.last().title, QStringLiteral("Assistant"));
            QCOMPARE(viewer.starts(), 0);
            return;
        }
        // Still one start in the later rows: the first row with a viewer starts it, and the others
        // send their command to the one that is running.
        QCOMPARE(viewer.starts(), 1);
        // The arguments are recorded one to a line, and skipping empty parts drops what follows
        // the last line break.
        QCOMPARE(QString::fromLocal8Bit(viewer.args()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({QStringLiteral("-collectionFile"), vq::HelpAssistant::collectionPath(),
                              QStringLiteral("-enableRemoteControl")}));
    }

    void chapterLabelFollowsTheNavigationPanel()
    {
        const int pageId = vq::openTitle->activePageId();
        // The first chapter has to get the id 1, because the second one passes 1 to be placed
        // under it. Both are tied to the active page, so the label has a chapter to name.
        QVERIFY(vq::openTitle->insertChapter(vq::FileChapter(0, pageId, QStringLiteral("root"), true, false)) == 1);
        QVERIFY(vq::openTitle->insertChapter(vq::FileChapter(1, pageId, QStringLiteral("Úvod"), true, false)) > 1);
        // The touch interface with its chapter label (flag 17 is on by default).
        vq::prefs.flags.set(vq::PrefFlag::tabletOpt);
        QVERIFY(vq::prefs.flag(vq::PrefFlag::showDockedChapLabel));
        // The flag was changed in memory only, so the panels have to be told to follow it.
        window->restorePanels();
        // A QPointer turns null when the label is destroyed, which the last check relies on; a
        // plain pointer would dangle.
        QPointer<vq::DockedChapLabel> label = window->dockedChapterLabel;
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QVERIFY2(label->fullText().endsWith(QStringLiteral("Úvod")), qPrintable(label->fullText()));
        QToolBar *navig = window->formToolBar("navigPanel");
        // The label's top must lie its minimum height above the toolbar's top. With the toolbar at
        // y = 500 and a minimum height of 24 it has to be at 476. Sideways it may start at the
        // toolbar's left edge or to the right of it.
        const auto above = [&]() {
            const QPoint corner = navig->mapToGlobal(QPoint(0, 0));
            return label->pos().y() == corner.y() - label->minimumHeight() && label->pos().x() >= corner.x();
        };
        VQ_WAIT_VERIFY(above(), QStringLiteral("label at %1,%2").arg(label->pos().x()).arg(label->pos().y()));
        const QPoint before = label->pos();
        window->move(window->pos() + QPoint(40, 30));
        // Both conditions are needed: before the move takes effect the label is still correctly
        // above the toolbar, and a changed position alone would not show that it ended up in the
        // right place.
        VQ_WAIT_VERIFY(label->pos() != before && above(),
                       QStringLiteral("label at %1,%2").arg(label->pos().x()).arg(label->pos().y()));

        // Out of the touch interface the label goes.
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
        // There is no wait before the check, so the label has to be destroyed within this call and
        // not merely hidden or marked for later deletion.
        window->restorePanels();
        QVERIFY(!label);
    }
};

// Qt Test runs the slots in the order they are declared. The test of OK relies on coming first,
// before any autosave timer exists, and the chapters added by the last test remain in the title.
QTEST_MAIN(TestPreferencesXvfb)
#include "tst_preferences_xvfb.moc"
