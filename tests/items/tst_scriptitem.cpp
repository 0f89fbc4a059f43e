// Script items: the retiming of their setTimeout delays (scan, rewrite and
// the menu entry that offers it), and the teacher's lock on solution buttons.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "users/SolutionLock.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QSqlQuery>
#include <QtTest>

// Each data row gets its own title through init() and cleanup(), but the main window and the
// settings outlive it. What a test changes there has to be put back.
class TstScriptItem : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scan_data();
    void scan();
    void retime_data();
    void retime();
    void retimeThroughMenu_data();
    void retimeThroughMenu();
    void nothingToRetimeWarns();
    void menuEntriesByOwner_data();
    void menuEntriesByOwner();
    void solutionGate_data();
    void solutionGate();
    void titleKey_data();
    void titleKey();
    void pageLoadScriptKeepsStoredReset();

private:
    vq::ScriptItem *addScript(const QString &src, const QString &name = QString(),
                              const QString &prevImg = QString(), const QString &createdBy = QString());
    QString storedSrc(int id) const;

    // The one shared main window. The tests change its user, so init() and cleanup() both set it
    // to nobody.
    vq::MainWindow *window = nullptr;
    int nextId = 1;
};

void TstScriptItem::init()
{
    window = vq::MainWindow::instance();
    // This flag belongs to no single title, so it is set anew before each one is opened.
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Skripty"), 1000, 800, QStringLiteral("autor")));
    showPage(QSize(800, 600));
    window->setCurrentUser(vq::FileUser(), QString());
    nextId = 1;
}

void TstScriptItem::cleanup()
{
    window->setCurrentUser(vq::FileUser(), QString());
    closeTitle();
}

vq::ScriptItem *TstScriptItem::addScript(const QString &src, const QString &name, const QString &prevImg,
                                         const QString &createdBy)
{
    // The ids are chosen here, so the row can be read back straight after the insert.
    const int id = nextId++;
    QSqlQuery query;
    // The script is bound and not pasted in, because its quotes and commas would otherwise have to
    // be escaped. The five marks are filled in the order of the addBindValue() calls.
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                 "prev_img, name, created_by, angle) values(?, 1, 'script', 10, 10, 32, 32, 112, "
                                 "?, ?, ?, ?, 0)"));
    query.addBindValue(id);
    query.addBindValue(src);
    // The columns want the picture before the name, the reverse of this function's parameters.
    // Swapping the two calls would give the button the wrong name without any error.
    query.addBindValue(prevImg);
    query.addBindValue(name);
    query.addBindValue(createdBy);
    if (!query.exec())
        return nullptr;
    vq::FileItem row = vq::VarnelFile::getItem(id);
    // The title itself chooses the class for the row's type. The cast gives null if that is not a
    // script item, which the callers check.
    return dynamic_cast<vq::ScriptItem *>(title->createItem(scene, row));
}

QString TstScriptItem::storedSrc(int id) const
{
    // Reads the row from the title again, so it shows what was written and not what the item holds
    // in memory.
    return vq::VarnelFile::getItem(id).src;
}

// ---- scanning

void TstScriptItem::scan_data()
{
    // The factor is the divisor that the delays share: 1 when they are plain numbers, 0 when there
    // is nothing that can be retimed.
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("factor");
    QTest::newRow("plain delay") << "setTimeout(f, 1000);" << 1.0;
    QTest::newRow("divided delay") << "setTimeout(f, 1000 / 2);" << 2.0;
    // A plain delay beside a divided one does not disturb the factor, and the next row shows that
    // their order does not matter either.
    QTest::newRow("plain and divided") << "setTimeout(f, 500); setTimeout(g, 1000 / 2);" << 2.0;
    QTest::newRow("divided then plain") << "setTimeout(g, 1000 / 2); setTimeout(f, 500);" << 2.0;
    // Two divisors give no single factor to offer, so the script counts as one that cannot be
    // retimed.
    QTest::newRow("different divisors") << "setTimeout(f, 1000 / 2); setTimeout(g, 1000 / 3);" << 0.0;
    QTest::newRow("divisor 1 does not count") << "setTimeout(f, 1000 / 1);" << 0.0;
    QTest::newRow("divisor 0 does not count") << "setTimeout(f, 1000 / 0);" << 0.0;
    // The delay must be a number, alone or divided by a number. A variable or a sum is left alone.
    QTest::newRow("variable delay") << "setTimeout(f, wait);" << 0.0;
    QTest::newRow("sum delay") << "setTimeout(f, 100 + 200);" << 0.0;
    QTest::newRow("one argument") << "setTimeout(f);" << 0.0;
    QTest::newRow("line comment") << "// setTimeout(f, 1000);\nx();" << 0.0;
    QTest::newRow("block comment") << "/* setTimeout(f, 1000); */ x();" << 0.0;
    QTest::newRow("property") << "window.setTimeout(f, 1000);" << 1.0;
    // The first name differs by its capital S, but the second contains setTimeout whole. It is
    // refused only if the character before the name is looked at.
    QTest::newRow("longer identifier") << "mySetTimeout(f, 1000); xsetTimeout(f, 1000);" << 0.0;
    // Commas inside parentheses, brackets and braces do not separate the arguments, so 700 / 4 is
    // still found as the second one.
    QTest::newRow("nested arguments") << "setTimeout(function () { a(1, 2); b[3, 4]; }, 700 / 4);" << 4.0;
    QTest::newRow("blank before parenthesis") << "setTimeout (f, 1000);" << 1.0;
    QTest::newRow("fraction divisor") << "setTimeout(f, 1000 / 2.5);" << 2.5;
    // String contents are blanked before the arguments are split: the comma
    // in the text does not end the first argument.
    QTest::newRow("comma in a string") << "setTimeout(\"a(1,2)\", 1000);" << 1.0;
}

void TstScriptItem::scan()
{
    QFETCH(QString, script);
    QFETCH(double, factor);
    QCOMPARE(vq::ScriptItem::scanTimeoutDelays(script), factor);
    // The scan is run without and with the map, and collecting the edits must not change the
    // factor.
    QMap<int, int> edits;
    QCOMPARE(vq::ScriptItem::scanTimeoutDelays(script, &edits), factor);
    if (factor != 0)
        QVERIFY(!edits.isEmpty());
}

// ---- rewriting

void TstScriptItem::retime_data()
{
    // The expected scripts are compared whole, so text around the delays must come out unchanged.
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("retimed");
    QTest::newRow("1000 to 2") << "setTimeout(f, 1000);" << 2.0 << "setTimeout(f, 1000 / 2);";
    // The blank between the number and the parenthesis goes away when the divisor is added.
    QTest::newRow("blank before parenthesis") << "setTimeout(f, 1000 );" << 2.0 << "setTimeout(f, 1000 / 2);";
    QTest::newRow("2 to 4") << "setTimeout(f, 1000 / 2);" << 4.0 << "setTimeout(f, 1000 / 4);";
    // The factor 1 removes the division instead of writing "/ 1", which the scan would not accept
    // as a delay.
    QTest::newRow("2 removed") << "setTimeout(f, 1000 / 2);" << 1.0 << "setTimeout(f, 1000);";
    QTest::newRow("2.5") << "setTimeout(f, 1000);" << 2.5 << "setTimeout(f, 1000 / 2.5);";
    // The factor is written with six significant digits, so 1234567 becomes 1.23457e+06, a form
    // that JavaScript reads as a number.
    QTest::newRow("large factor") << "setTimeout(f, 1000);" << 1234567.0 << "setTimeout(f, 1000 / 1.23457e+06);";
    QTest::newRow("two delays") << "setTimeout(f, 10); setTimeout(g, 20);" << 3.0
                                << "setTimeout(f, 10 / 3); setTimeout(g, 20 / 3);";
    // Once a script has a divided delay, only the divided ones are changed: the 2 becomes 4 and
    // the plain 500 stays.
    QTest::newRow("plain stays beside divided") << "setTimeout(f, 500); setTimeout(g, 1000 / 2);" << 4.0
                                                << "setTimeout(f, 500); setTimeout(g, 1000 / 4);";
    QTest::newRow("nested first argument") << "setTimeout(function () { a(1, 2); }, 700);" << 2.0
                                           << "setTimeout(function () { a(1, 2); }, 700 / 2);";
    QTest::newRow("commented call untouched") << "// setTimeout(a, 5);\nsetTimeout(f, 1000);" << 2.0
                                              << "// setTimeout(a, 5);\nsetTimeout(f, 1000 / 2);";
}

void TstScriptItem::retime()
{
    QFETCH(QString, script);
    QFETCH(double, factor);
    QFETCH(QString, retimed);
    QMap<int, int> edits;
    // The edits belong to exactly this text, so the same unchanged script must be passed to
    // retimedScript().
    QVERIFY(vq::ScriptItem::scanTimeoutDelays(script, &edits) > 0);
    const QString result = vq::ScriptItem::retimedScript(script, edits, factor);
    QCOMPARE(result, retimed);
    // The result is scanned again and must give the new factor as it was written. 1234567 comes
    // back as 1234570, so the expected number takes the same way through six digits.
    if (factor != 1 && !script.contains(QLatin1String("500")))
        QCOMPARE(vq::ScriptItem::scanTimeoutDelays(result), QString::number(factor, 'g', 6).toDouble());
}

// The menu entry offers the retiming only where there is something to
// retime; the new factor is asked for and the stored script rewritten.
void TstScriptItem::retimeThroughMenu_data()
{
    // The steps of a row act on one item, each starting from the script the last one left: 2 is
    // added, then replaced by 4, then removed by 1.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("1000, / 2, / 4, removed") << QStringList{"2", "4", "1"}
                                             << QStringList{"setTimeout(f, 1000 / 2);", "setTimeout(f, 1000 / 4);",
                                                            "setTimeout(f, 1000);"};
    QTest::newRow("same factor changes nothing") << QStringList{"1"} << QStringList{"setTimeout(f, 1000);"};
}

void TstScriptItem::retimeThroughMenu()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, stored);
    vq::ScriptItem *item = addScript(QStringLiteral("setTimeout(f, 1000);"));
    QVERIFY(item);
    item->buildContextMenu(nullptr);
    QVERIFY(item->retimeAction());
    QVERIFY(item->retimeAction()->isVisible());
    for (int i = 0; i < steps.size(); ++i) {
        // With a new answerer for each step, last() cannot return the dialog of an earlier one.
        vqtest::ModalAnswerer answerer;
        // The value has to be waiting before the action is triggered, since trigger() returns
        // after the modal question has been answered.
        answerer.pushValue(steps.at(i).toDouble());
        item->retimeAction()->trigger();
        QCOMPARE(answerer.last().title, QStringLiteral("Zrychlení skriptu"));
        // The stored row and the item's own copy are both checked; a difference would show when
        // the next step scans the script.
        QCOMPARE(storedSrc(item->id), stored.at(i));
        QCOMPARE(item->src, stored.at(i));
    }
}

void TstScriptItem::nothingToRetimeWarns()
{
    // The divisors 2 and 3 make the scan return 0.
    vq::ScriptItem *item = addScript(QStringLiteral("setTimeout(f, 1000 / 2); setTimeout(g, 10 / 3);"));
    QVERIFY(item);
    item->buildContextMenu(nullptr);
    QVERIFY(!item->retimeAction()->isVisible());
    vqtest::ModalAnswerer answerer;
    // The method is called directly although its entry is hidden, so it must check the script
    // itself and warn before asking for a number.
    item->chngSpeed();
    QCOMPARE(answerer.last().title, QStringLiteral("Nelze provést"));
    QCOMPARE(answerer.last().text, QStringLiteral("V tomto skriptu nelze změnu provést."));
    QCOMPARE(storedSrc(item->id), QStringLiteral("setTimeout(f, 1000 / 2); setTimeout(g, 10 / 3);"));
}

// Another user's script button can be looked at, not edited or retimed.
void TstScriptItem::menuEntriesByOwner_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("own");
    QTest::newRow("own button") << "ucitel" << true;
    // A button without an owner may be edited by anyone, like one's own.
    QTest::newRow("nobody's button") << "" << true;
    QTest::newRow("another user's button") << "petr" << false;
}

void TstScriptItem::menuEntriesByOwner()
{
    QFETCH(QString, owner);
    QFETCH(bool, own);
    vq::FileUser user;
    user.login = QStringLiteral("ucitel");
    user.role = QStringLiteral("teacher");
    // The user is set before the menu is built, because the entries are compared with the owner at
    // that time.
    window->setCurrentUser(user, QString());
    vq::ScriptItem *item = addScript(QStringLiteral("setTimeout(f, 1000);"), QString(), QString(), owner);
    QVERIFY(item);
    item->buildContextMenu(nullptr);
    QMap<QString, bool> enabled;
    for (QAction *action : item->contextMenu()->actions())
        if (!action->isSeparator())
            enabled.insert(action->text(), action->isEnabled());
    // The default is the opposite of what is expected, so an entry missing from the menu fails
    // instead of passing as disabled.
    QCOMPARE(enabled.value(QStringLiteral("Upravit..."), !own), own);
    QCOMPARE(enabled.value(QStringLiteral("Přečasovat..."), !own), own);
    QVERIFY(enabled.value(QStringLiteral("Vlastnosti...")));
    // The script alone decides whether the entry is visible. For another user's button it stays in
    // the menu, but disabled.
    QVERIFY(item->retimeAction()->isVisible());
}

// ---- solution buttons

void TstScriptItem::solutionGate_data()
{
    // A whole day to either side keeps the result the same however long the test runs.
    const QString past = QDateTime::currentDateTime().addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString future = QDateTime::currentDateTime().addDays(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prevImg");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("lockEnd");
    QTest::addColumn<QString>("lockStart");
    QTest::addColumn<bool>("runs");
    QTest::newRow("student, lock S, no times") << "result_but" << "" << "student" << "jana" << "S" << "" << "" << false;
    // A teacher is stopped by the lock just as a student is; the next row shows that an admin is
    // not.
    QTest::newRow("teacher, lock S") << "result_but" << "" << "teacher" << "jana" << "S" << "" << "" << false;
    QTest::newRow("admin never asks") << "result_but" << "" << "admin" << "jana" << "S" << "" << "" << true;
    QTest::newRow("anonymous never asks") << "result_but" << "" << "student" << "Anonymous" << "S" << "" << ""
                                          << true;
    QTest::newRow("empty login never asks") << "result_but" << "" << "student" << "" << "S" << "" << "" << true;
    QTest::newRow("other kind") << "result_but" << "" << "student" << "jana" << "T" << "" << "" << true;
    // An empty kind tells the test to store no record at all.
    QTest::newRow("no record") << "result_but" << "" << "student" << "jana" << "" << "" << "" << true;
    // An end in the past lifts the lock. A start in the future, two rows on, means it does not
    // hold yet. An empty time sets no limit on that side.
    QTest::newRow("lock ended") << "result_but" << "" << "student" << "jana" << "S" << past << "" << true;
    QTest::newRow("lock ends later") << "result_but" << "" << "student" << "jana" << "S" << future << "" << false;
    QTest::newRow("lock starts later") << "result_but" << "" << "student" << "jana" << "S" << "" << future << true;
    QTest::newRow("lock started") << "result_but" << "" << "student" << "jana" << "S" << "" << past << false;
    // With an empty name the button is known by its picture.
    QTest::newRow("key picture") << "" << ":/general/resources/images/key.png" << "student" << "jana" << "S" << ""
                                 << "" << false;
    QTest::newRow("solution picture") << "" << ":/exc/resources/images/reseni2.png" << "student" << "jana" << "S"
                                      << "" << "" << false;
    QTest::newRow("check picture") << "" << "images/kontrola.png" << "student" << "jana" << "S" << "" << "" << false;
    // The picture's name is compared with regard to case, so Reseni2 is not taken for reseni2.
    QTest::newRow("capital letter is no solution") << "" << ":/exc/resources/images/Reseni2.png" << "student"
                                                   << "jana" << "S" << "" << "" << true;
    QTest::newRow("other button") << "check" << "" << "student" << "jana" << "S" << "" << "" << true;
}

void TstScriptItem::solutionGate()
{
    QFETCH(QString, name);
    QFETCH(QString, prevImg);
    QFETCH(QString, role);
    QFETCH(QString, login);
    QFETCH(QString, kind);
    QFETCH(QString, lockEnd);
    QFETCH(QString, lockStart);
    QFETCH(bool, runs);
    // The lock is stored under this key and the login. An empty key would name no title, so the
    // test stops here.
    const QString key = vq::SolutionLock::titleKey(title->fileName());
    QVERIFY(!key.isEmpty());
    vq::SolutionLock lock;
    lock.kind = kind;
    lock.lockEnd = lockEnd;
    lock.lockStart = lockStart;
    // Earlier records are removed for the row without one. The other rows store their own, the
    // empty and anonymous logins included, so those run in spite of a lock and not for want of
    // one.
    if (kind.isEmpty())
        QSettings().remove(QStringLiteral("solutionLocks"));
    else
        vq::SolutionLock::store(key, login, lock);
    vq::FileUser user;
    user.login = login;
    user.role = role;
    window->setCurrentUser(user, QString());

    vq::ScriptItem *item = addScript(QStringLiteral("var shown = 1;"), name, prevImg);
    QVERIFY(item);
    vqtest::ModalAnswerer answerer;
    // The click itself asks for the lock, so the user and the record must both be in place by now.
    item->doAction(false);
    // The count tells whether the script was started. The message alone would not show a button
    // that warns and runs anyway.
    QCOMPARE(item->actionCount(), runs ? 1 : 0);
    if (!runs) {
        QCOMPARE(answerer.last().title, QStringLiteral("Řešení vypnuto"));
        QCOMPARE(answerer.last().text, QStringLiteral("Řešení učitel dočasně vypnul."));
    } else {
        QVERIFY(!answerer.sawText(QStringLiteral("Řešení učitel dočasně vypnul.")));
    }
    // The settings outlive the title, so the record is taken away before the next row.
    QSettings().remove(QStringLiteral("solutionLocks"));
}

void TstScriptItem::titleKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    // The key is the last folder and the file name, so it stays the same when the title's parent
    // folders differ.
    QTest::newRow("folder and file") << "/home/u/documents/dejepis/dejepis6.vq" << "dejepis/dejepis6.vq";
    // Backslashes are taken as separators on every platform and come out as slashes.
    QTest::newRow("backslashes") << "C:\\doc\\dejepis\\d.vq" << "dejepis/d.vq";
    QTest::newRow("only a file") << "d.vq" << "";
    // A file in the root has no folder name before it, so it gets no key, like a bare file name.
    QTest::newRow("slash at the start only") << "/d.vq" << "";
    QTest::newRow("one folder") << "a/d.vq" << "a/d.vq";
}

void TstScriptItem::titleKey()
{
    QFETCH(QString, path);
    QFETCH(QString, key);
    QCOMPARE(vq::SolutionLock::titleKey(path), key);
}

void TstScriptItem::pageLoadScriptKeepsStoredReset()
{
    // The call stands in the text twice, so a replacement that stops after the first one would be
    // noticed.
    const QString text = QStringLiteral("q.resetActPage(); x(); q.resetActPage();");
    vq::ScriptItem *item = addScript(text, QStringLiteral("onPageLoad"));
    QVERIFY(item);
    // The spy must be connected before doAction(), or the signal would be missed.
    QSignalSpy runs(item, &vq::ScriptItem::actionRequested);
    item->doAction(true);
    QCOMPARE(runs.size(), 1);
    // The script that is run has both calls commented out, parentheses included. The semicolons
    // stay outside and are left as empty statements.
    QCOMPARE(runs.at(0).at(0).toString(),
             QStringLiteral("/*q.resetActPage()*/; x(); /*q.resetActPage()*/;"));
    // The change is made to the text handed on for running; the stored script keeps its calls.
    QCOMPARE(storedSrc(item->id), text);
}

QTEST_MAIN(TstScriptItem)
#include "tst_scriptitem.moc"
