// The teacher login dialog on a real X display, driven with real pointer and
// key events: the anonymous entry's warning with two remembered
// administrators, the other-user form with its forgotten-password link and
// the way back, the context menu that removes a remembered account without
// asking, and the password dialog whose cleared "Zapamatovat" forgets the
// remembered password although the service refuses the login.

#include "FakeWsService.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileUser.h"
#include "users/TeacherLogin.h"
#include "users/TeacherLoginLgnDlg.h"
#include "users/TeacherLoginListWidget.h"
#include "users/TeacherLoginOtherWidget.h"
#include "users/UserRegistry.h"
#include "util/RequestToken.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The registry is loaded, changed and saved under one lock, since the record pointer leads into
// the shared registry. A 'T' account also gets a single linked administrator, adm.a, so two
// teachers stored this way share the same one. Without a savedPassword argument, any remembered
// password is overwritten with an empty one. The result tells whether the save succeeded.
bool storeTeacherAccount(qint32 id, char kind, const QByteArray &userName, const QByteArray &login2,
                         const QString &password, const QByteArray &savedPassword = {})
{
    vq::prepareUserRegistryKey();
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    vq::UserRecord *record = vq::recordUserLogin(id, kind, userName, login2, vq::md5Hex(password));
    if (kind == 'T') {
        vq::LinkedAccount admin;
        admin.userName = QStringLiteral("adm.a");
        admin.passwordHash = QString::fromLatin1(vq::md5Hex(QStringLiteral("a")));
        admin.id = 1;
        admin.login2 = QStringLiteral("a@s.cz");
        record->accounts = {admin};
    }
    record->savedPassword = savedPassword;
    return vq::saveUserRecord(*record);
}

// Reloads the registry first, so the answer reflects what is stored rather than an earlier
// in-memory state. The password is copied out while the lock is still held. If no record has this
// key, savedPassword stays untouched, which lets a caller preset a marker value.
bool hasRecord(const QByteArray &key, QByteArray *savedPassword = nullptr)
{
    vq::prepareUserRegistryKey();
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    const vq::UserRecord *record = vq::findUserRecordByKey(key);
    if (record && savedPassword)
        *savedPassword = record->savedPassword;
    return record;
}

QStringList listedCodes(const vq::TeacherLogin &dialog)
{
    QStringList codes;
    for (int i = 0; i < dialog.list->count(); ++i)
        codes << dialog.list->item(i)->data(Qt::UserRole).toString();
    return codes;
}

// visualItemRect is relative to the viewport, so the viewport, not the list widget, has to map the
// point to the screen. A point of (-1, -1) means that no entry has the code.
QPoint centreOf(const vq::TeacherLogin &dialog, const QString &code)
{
    for (int i = 0; i < dialog.list->count(); ++i) {
        QListWidgetItem *item = dialog.list->item(i);
        if (item->data(Qt::UserRole).toString() == code)
            return dialog.list->viewport()->mapToGlobal(dialog.list->visualItemRect(item).center());
    }
    return QPoint(-1, -1);
}

// The pointer is moved first and the button is pressed only if the move succeeded, so a failed
// move never clicks at the old position. Button 1 is the left one, 3 the right one.
bool clickAt(const QPoint &at, int button, QString *problem)
{
    return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y())},
                          problem)
           && vqtest::runXdo({QStringLiteral("click"), QString::number(button)}, problem);
}

// Answers what opens while a click is handled, as a user would: message
// boxes with Return (their texts kept), the password dialog by clearing
// "Zapamatovat" with a click and pressing Return, a context menu by clicking
// its first action.
class ScreenUser : public QObject
{
public:
    ScreenUser()
    {
        // The member-pointer form of connect accepts an ordinary method, so this class needs no
        // Q_OBJECT. The timer also fires inside the nested event loops of modal dialogs and menus,
        // which is where the answers are needed.
        connect(&timer, &QTimer::timeout, this, &ScreenUser::tick);
        timer.start(50);
        // The time limit in tick counts from here, not from the moment a window opens, so all
        // windows of one test share it.
        running.start();
    }

    QStringList boxTexts;
    QList<bool> rememberTicked;
    QStringList shownPasswords;
    int menusUsed = 0;
    QString problem;

private:
    // Popups are examined before modal windows, because Qt tracks them separately. Each newly seen
    // window is remembered and its answer is queued with a zero timer, so tick has returned before
    // any input is sent.
    void tick()
    {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            // A menu without actions is not remembered, so the next tick looks at it again; one
            // already handled is left alone.
            if (menu == lastMenu || menu->actions().isEmpty())
                return;
            lastMenu = menu;
            const QPoint at = menu->mapToGlobal(menu->actionGeometry(menu->actions().first()).center());
            // The position is worked out beforehand and captured by value, so the click does not
            // touch the menu, which may have closed by then. The counter rises before the click,
            // so it is already correct when the effect of the action becomes visible.
            QTimer::singleShot(0, this, [this, at] {
                ++menusUsed;
                clickAt(at, 1, &problem);
            });
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // This test comes before the lastModal check so that a window which was answered but
        // stayed open is also rejected. Otherwise a dialog that ignores its answer would hold its
        // nested event loop forever.
        if (running.elapsed() > vqtest::waitMs) {
            problem += QStringLiteral(" (gave up on \"%1\")").arg(modal->windowTitle());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        // One answer per window, although the timer sees it many times. Only the latest window is
        // remembered: one that comes back to the front after another modal would be answered
        // again.
        if (modal == lastModal)
            return;
        lastModal = modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxTexts << box->text();
            // The box may be destroyed before the queued answer runs; the guarded pointer is then
            // null and no key is sent.
            QPointer<QWidget> target(box);
            QTimer::singleShot(0, this, [this, target] {
                if (target)
                    key(target, QStringLiteral("Return"));
            });
            return;
        }
        if (auto *password = qobject_cast<vq::TeacherLoginLgnDlg *>(modal)) {
            // State is recorded before any input, so the lists show how the dialog opened, not
            // what the click made of it.
            rememberTicked << password->cbRemember->isChecked();
            shownPasswords << password->password();
            QPointer<vq::TeacherLoginLgnDlg> target(password);
            QTimer::singleShot(0, this, [this, target] {
                if (!target || !focus(target))
                    return;
                // Eight pixels from the left edge aims at the tick box itself; the centre of a
                // wide check box could lie beyond its label. The click toggles, so it clears the
                // box only if it was ticked, which the test confirms through rememberTicked.
                const QPoint box = target->cbRemember->mapToGlobal(QPoint(8, target->cbRemember->height() / 2));
                clickAt(box, 1, &problem);
                if (target)
                    key(target, QStringLiteral("Return"));
            });
            return;
        }
        // Any other modal window is closed with Escape so that the test can go on, but the text
        // left in problem makes its final check fail.
        problem += QStringLiteral(" (unexpected \"%1\")").arg(modal->windowTitle());
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, this, [this, target] {
            if (target)
                key(target, QStringLiteral("Escape"));
        });
    }

    bool focus(QWidget *window)
    {
        window->activateWindow();
        return vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                               QString::number(window->winId())},
                              &problem);
    }

    // The key command names no window, so the keystroke goes to whichever one has the X input
    // focus. It is therefore sent only after focus succeeded.
    void key(QWidget *window, const QString &name)
    {
        if (focus(window))
            vqtest::runXdo({QStringLiteral("key"), name}, &problem);
    }

    // Guarded pointers turn null when their window is destroyed, so a later window allocated at
    // the same address is not mistaken for one already answered.
    QPointer<QWidget> lastModal;
    QPointer<QMenu> lastMenu;
    QTimer timer;
    QElapsedTimer running;
};

} // namespace

// All tests share the main window, the fake service and the registry, so init resets them before
// each one. A test stores its accounts, shows the dialog, then creates a ScreenUser if a click
// will open something, and waits for the result because X events arrive asynchronously.
class TestTeacherLoginXvfb : public QObject
{
    Q_OBJECT

private:
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;
    QTemporaryDir installation;
    QString oldFolder;

    // Keys are copied under the lock and the inner scope then releases it, so forgetUser runs
    // without the mutex and no record pointer is used while the registry shrinks.
    void forgetEveryAccount()
    {
        QList<QByteArray> keys;
        {
            QMutexLocker lock(&vq::userRegistryMutex);
            vq::loadUserRegistry();
            for (const vq::UserRecord *record : vq::allUserRecords())
                keys << record->key();
        }
        for (const QByteArray &key : qAsConst(keys))
            vq::forgetUser(key);
    }

    void showDialog(vq::TeacherLogin &dialog)
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QString problem;
        QVERIFY2(vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                 QString::number(dialog.winId())},
                                &problem),
                 qPrintable(problem));
    }

private slots:
    void initTestCase()
    {
        // A skip here skips every test of the class, and it comes before the main window is
        // created or any service started.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        vq::prefs.load();
        window = vq::MainWindow::instance();
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        // No vq.ini: no configured administrator.
        QVERIFY(installation.isValid());
        QVERIFY(QDir(installation.path()).mkdir(QStringLiteral("work")));
        oldFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(installation.path() + QStringLiteral("/work")));
    }

    // Leaves the temporary folder before the destructor of installation removes it.
    void cleanupTestCase() { QDir::setCurrent(oldFolder); }

    void init()
    {
        service.clearScripts();
        service.clearLog();
        forgetEveryAccount();
        window->setCurrentUser(vq::FileUser(), QString());
        vq::setCurrentUser(vq::UserCredentials());
    }

    void anonymousWithTwoAdministrators()
    {
        QVERIFY(storeTeacherAccount(1, 'A', "adm.a", "a@s.cz", QStringLiteral("a")));
        QVERIFY(storeTeacherAccount(2, 'A', "adm.b", "b@s.cz", QStringLiteral("b")));
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        showDialog(dialog);
        QCOMPARE(listedCodes(dialog), (QStringList{"A", "ULa@s.cz", "ULb@s.cz", "D", "R"}));
        ScreenUser user;
        QString problem;
        QVERIFY2(clickAt(centreOf(dialog, QStringLiteral("A")), 1, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(user.boxTexts.size() == 1, user.boxTexts.join(QLatin1Char('|')) + user.problem);
        QCOMPARE(user.boxTexts.first(), QStringLiteral("Pro přihlášení jako Anonymous je nutné z tohoto seznamu "
                                                       "odstranit uživatele, kteří znemožňují určit jednoho "
                                                       "administrátora."));
        VQ_WAIT_VERIFY(!QApplication::activeModalWidget(), user.problem);
        QVERIFY2(user.problem.isEmpty(), qPrintable(user.problem));
        QVERIFY(dialog.isVisible());
        // Still no login: dismissing the warning must not have signed anyone in.
        QVERIFY(window->currentUser().login.isEmpty());
    }

    void otherUserFormAndBack()
    {
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        showDialog(dialog);
        QCOMPARE(listedCodes(dialog), (QStringList{"D", "R"}));
        QString problem;
        QVERIFY2(clickAt(centreOf(dialog, QStringLiteral("D")), 1, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(dialog.otherForm && dialog.otherForm->isVisible(), listedCodes(dialog).join(QLatin1Char(' ')));
        QCOMPARE(listedCodes(dialog), QStringList{"B"});
        // Opening the form is purely local and must not contact the service.
        QVERIFY(service.requests().isEmpty());
        const QLineEdit *login = dialog.otherForm->lineEditLogin;
        const QPoint field = login->mapToGlobal(login->rect().center());
        QVERIFY2(clickAt(field, 1, &problem), qPrintable(problem));
        QVERIFY2(vqtest::runXdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                 QStringLiteral("jan+x@skola.cz")},
                                &problem),
                 qPrintable(problem));
        VQ_WAIT_COMPARE(login->text(), QStringLiteral("jan+x@skola.cz"));
        // The plus sign has to arrive as %2B, since a bare one in a query is commonly read as a
        // space; the at sign becomes %40. The closing quote in the expected text proves that
        // nothing follows the login in the link.
        QVERIFY2(dialog.otherForm->labelLostPasswd->text().contains(
                     QStringLiteral("/vq/krnl/reset_passwd.php?login=jan%2Bx%40skola.cz\"")),
                 qPrintable(dialog.otherForm->labelLostPasswd->text()));
        QVERIFY2(clickAt(centreOf(dialog, QStringLiteral("B")), 1, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(!dialog.otherForm, listedCodes(dialog).join(QLatin1Char(' ')));
        QCOMPARE(listedCodes(dialog), (QStringList{"D", "R"}));
    }

    void contextMenuRemovesWithoutQuestion()
    {
        QVERIFY(storeTeacherAccount(40, 'T', "ucitel.a", "ua@s.cz", QStringLiteral("x")));
        QVERIFY(storeTeacherAccount(41, 'T', "ucitel.b", "ub@s.cz", QStringLiteral("y")));
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        showDialog(dialog);
        // With teachers remembered the anonymous entry "A" is listed too, unlike with an empty
        // registry, where only "D" and "R" appear.
        QCOMPARE(listedCodes(dialog), (QStringList{"A", "ULua@s.cz", "ULub@s.cz", "D", "R"}));
        ScreenUser user;
        QString problem;
        QVERIFY2(clickAt(centreOf(dialog, QStringLiteral("ULua@s.cz")), 3, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(!listedCodes(dialog).contains(QStringLiteral("ULua@s.cz")),
                       listedCodes(dialog).join(QLatin1Char(' ')) + user.problem);
        QCOMPARE(user.menusUsed, 1);
        QVERIFY(user.boxTexts.isEmpty());
        // The stored record must be gone as well, not just the row, and the other teacher must
        // survive.
        QVERIFY(!hasRecord("ua@s.cz"));
        QVERIFY(hasRecord("ub@s.cz"));
        // No menu on an entry that cannot be removed.
        QVERIFY2(clickAt(centreOf(dialog, QStringLiteral("D")), 3, &problem), qPrintable(problem));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(user.menusUsed, 1);
        QVERIFY2(user.problem.isEmpty(), qPrintable(user.problem));
    }

    void clearedRememberForgetsPassword()
    {
        QVERIFY(storeTeacherAccount(40, 'T', "ucitel.a", "ua@s.cz", QStringLiteral("Heslo 5"), "Heslo 5"));
        // The service answers the login with -3, which the dialog reports as an unknown user or a
        // different password.
        service.answerText(QStringLiteral("login2"), QStringLiteral("-3"));
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        showDialog(dialog);
        ScreenUser user;
        QString problem;
        QVERIFY2(clickAt(centreOf(dialog, QStringLiteral("ULua@s.cz")), 1, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(user.boxTexts.size() == 1, user.boxTexts.join(QLatin1Char('|')) + user.problem);
        QCOMPARE(user.boxTexts.first(), QStringLiteral("Uživatel ua@s.cz je neznámý nebo má jiné heslo."));
        VQ_WAIT_VERIFY(!QApplication::activeModalWidget(), user.problem);
        QCOMPARE(user.rememberTicked, QList<bool>{true});
        QCOMPARE(user.shownPasswords, QStringList{"Heslo 5"});
        QCOMPARE(service.requests(QStringLiteral("login2")).size(), 1);
        // The expected token is built from the login and the MD5 of "Heslo 5", so the remembered
        // password was really sent even though the box had been cleared.
        QCOMPARE(service.requests(QStringLiteral("login2")).first().value(QStringLiteral("hash")),
                 vq::datedRequestToken(QStringLiteral("ua@s.cz"), QString::fromLatin1(vq::md5Hex(QStringLiteral("Heslo 5")))));
        // A non-empty marker: were it never overwritten, the emptiness check below would fail
        // instead of passing by accident.
        QByteArray saved("<none>");
        QVERIFY(hasRecord("ua@s.cz", &saved));
        QVERIFY(saved.isEmpty());
        QVERIFY(dialog.isVisible());
        QVERIFY2(user.problem.isEmpty(), qPrintable(user.problem));
    }
};

QTEST_MAIN(TestTeacherLoginXvfb)
#include "tst_teacherlogin_xvfb.moc"
