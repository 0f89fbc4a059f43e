// Row identity, ownership and change marking of the open title, and the
// value forms that its readers and writers share.

#include "JournalWrites.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"
#include "ModalAnswerer.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/SqlText.h"
#include "titledb/TitleSchema.h"
#include "titledb/VarnelFile.h"
#include "util/TextFunctions.h"

#include <QAction>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Counts the queued calls that reach an object.
class QueuedCallCounter : public QObject
{
public:
    // Rises only while events are delivered, so tests call processEvents before reading it, and
    // one test sets it back to 0 between its two halves.
    int calls = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt delivers a queued slot or invocation as a MetaCall event. A direct call never passes
        // through an event filter and is not counted.
        if (event->type() == QEvent::MetaCall)
            ++calls;
        // False lets the event travel on to the object. With true the window would never run the
        // call, and the checks on the save action's state would fail.
        return false;
    }
};

// These texts are compared with what the boxes show, character by character. They hold UTF-8
// bytes, so each use converts them with QString::fromUtf8.
const char *const pageRefusal = "Stránku vlastní jiný uživatel, změny nebudou uloženy.";
const char *const documentRefusal = "Dokument vlastní jiný uživatel, změny nebudou uloženy.";
// Unlike the two texts above, this one is handed to warnNotOwner by the tests themselves; the
// title only passes it on to the box.
const char *const itemRefusal = "Položku vlastní jiný uživatel, změny nebudou uloženy.";

} // namespace

// All tests share one title and one main window, which initTestCase sets up. The init slot puts
// users, owners and flags back before each run, while saved rows stay in the title file from one
// test to the next.
class TstRowOwnership : public QObject
{
    Q_OBJECT

private:
    // Declared first and therefore destroyed last, after the journal counter.
    vqtest::TempTitleDir dir;
    // Made before the title, so that its connection's journal writes count.
    std::unique_ptr<vqtest::JournalWrites> journal;
    // Owned by this class and deleted in cleanupTestCase. The global vq::openTitle points at the
    // same object.
    vq::VarnelFile *title = nullptr;

    vq::FilePage *firstPage() const
    {
        // An id missing from the cache would give a null pointer. The last check of initTestCase
        // rules that out before a test uses the result.
        return title->pagesCache().value(title->activePageId());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        vq::MainWindow::instance();
        // Only an empty slot is filled; a name that is already there stays.
        if (vq::prefs.keyNames[9].isEmpty())
            vq::prefs.keyNames[9] = QStringLiteral("suppressAuthErrMsg");
        journal = std::make_unique<vqtest::JournalWrites>();
        // A counter that does not work would report a difference of 0 bytes, and the journal size
        // test further down would then pass without having measured anything.
        QVERIFY(journal->isCounting());
        vq::FileDocument document;
        document.name = QStringLiteral("Ownership");
        title = new vq::VarnelFile(dir.titlePath(), document);
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
        QVERIFY(firstPage());
    }

    void cleanupTestCase()
    {
        // The title goes before the journal counter, so the counter outlives the connection it
        // watches. Deleting a null pointer does nothing, so this also holds if the title was never
        // made.
        delete title;
        title = nullptr;
        journal.reset();
    }

    // Qt Test calls this before each test function and again before each data row, so rows cannot
    // pass owners or flags to one another. It does not touch readOnly or unsavedState: a test that
    // changes those has to put them back itself.
    void init()
    {
        title->quiet = false;
        // A leftover override would win over every login that a test sets.
        title->clearUserOverride();
        vq::MainWindow::instance()->setCurrentUserLogin(QString());
        // Left on, this flag would silence the notices that later tests expect.
        vq::prefs.setFlag(vq::PrefFlag::suppressAuthErrMsg, false);
        // qAsConst keeps the loop from detaching, and so copying, the container. The pages are
        // changed through their pointers, so the cached objects themselves are reset.
        for (vq::FilePage *page : qAsConst(title->pagesCache())) {
            page->createdBy.clear();
            page->sub.clear();
            page->previewState = 0;
        }
        title->document_.createdBy.clear();
    }

    // ------------------------------------------------------------ users

    void currentUserFollowsOverride()
    {
        // The override hides the login without replacing it: "jana" is reported again as soon as
        // the override is cleared, with no new login.
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("jana"));
        QCOMPARE(title->currentUser(), QStringLiteral("jana"));
        title->setUserOverride(QStringLiteral("importer"));
        QCOMPARE(title->currentUser(), QStringLiteral("importer"));
        title->clearUserOverride();
        QCOMPARE(title->currentUser(), QStringLiteral("jana"));
    }

    // The name is recognised in each of these spellings, unlike owner names, which are compared
    // case by case in pageOwnerRule.
    void anonymousUserOwnsNothing_data()
    {
        QTest::addColumn<QString>("login");
        QTest::newRow("lower") << "anonymous";
        QTest::newRow("capital") << "Anonymous";
        QTest::newRow("upper") << "ANONYMOUS";
    }

    void anonymousUserOwnsNothing()
    {
        QFETCH(QString, login);
        vq::MainWindow::instance()->setCurrentUserLogin(login);
        // QString() equals any empty string here, so the check does not tell a null result from an
        // empty one.
        QCOMPARE(title->currentUser(), QString());
    }

    // ------------------------------------------------------------ owner checks

    void pageOwnerRule_data()
    {
        // The rows follow one rule: a page may be changed if it has no owner or if owner and user
        // are the same text. A box appears only for a refusal while the title is not quiet.
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("boxShown");
        QTest::newRow("no owner, anonymous user") << "" << "" << false << true << false;
        QTest::newRow("no owner, named user") << "" << "petr" << false << true << false;
        QTest::newRow("own page") << "petr" << "petr" << false << true << false;
        // "Petr" and "petr" are two different users, so this is a refusal.
        QTest::newRow("owner differs in case") << "Petr" << "petr" << false << false << true;
        QTest::newRow("other user's page") << "jana" << "petr" << false << false << true;
        // An empty user name gives no access to owned pages; only an empty owner does.
        QTest::newRow("anonymous user, owned page") << "jana" << "" << false << false << true;
        QTest::newRow("quiet refusal") << "jana" << "petr" << true << false << false;
    }

    void pageOwnerRule()
    {
        QFETCH(QString, owner);
        QFETCH(QString, user);
        QFETCH(bool, quiet);
        QFETCH(bool, allowed);
        QFETCH(bool, boxShown);
        // Has to exist before the check, because a modal box that nobody answers would stop the
        // test run.
        vqtest::ModalAnswerer answerer;
        vq::MainWindow::instance()->setCurrentUserLogin(user);
        title->quiet = quiet;
        // The owner's name is passed in directly, so this covers the rule alone, without the
        // lookup in the page cache that checkPageOwner makes.
        QCOMPARE(title->checkPageOwnerName(owner), allowed);
        QCOMPARE(answerer.shown().size(), boxShown ? 1 : 0);
        if (boxShown) {
            QCOMPARE(answerer.last().kind, QStringLiteral("information"));
            QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answerer.last().text, QString::fromUtf8(pageRefusal));
        }
        // The check must leave the flag as it found it, whether it allowed or refused.
        QCOMPARE(title->quiet, quiet);
    }

    void pageOwnerFromCache_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("allowed");
        // The user is "petr" in each of these rows, so a plain comparison with "Anonymous" would
        // refuse. The row shows that the stored name is treated as an empty owner first.
        QTest::newRow("Anonymous counts as no owner") << "Anonymous" << true;
        QTest::newRow("no owner") << "" << true;
        QTest::newRow("own page") << "petr" << true;
        QTest::newRow("other user") << "jana" << false;
    }

    void pageOwnerFromCache()
    {
        QFETCH(QString, owner);
        QFETCH(bool, allowed);
        vqtest::ModalAnswerer answerer;
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("petr"));
        // The owner is set on the cached page object and not written to the database, so the
        // checks below answer from the cache.
        firstPage()->createdBy = owner;
        // 0 stands for the active page.
        QCOMPARE(title->checkPageOwner(0), allowed);
        QCOMPARE(title->checkPageOwner(title->activePageId()), allowed);
        // Each refusal opens its own box: the two calls above give two boxes for another user's
        // page, and none when they are allowed.
        QCOMPARE(answerer.shown().size(), allowed ? 0 : 2);
        // A page that is not cached has no owner.
        QVERIFY(title->checkPageOwner(987654));
    }

    void documentOwner_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("no owner, anonymous user") << "" << "" << true;
        QTest::newRow("own document") << "petr" << "petr" << true;
        QTest::newRow("other user's document") << "jana" << "petr" << false;
    }

    void documentOwner()
    {
        QFETCH(QString, owner);
        QFETCH(QString, user);
        QFETCH(bool, allowed);
        vqtest::ModalAnswerer answerer;
        // Only the title's document in memory changes; the init slot clears the owner again before
        // the next row.
        title->document_.createdBy = owner;
        vq::MainWindow::instance()->setCurrentUserLogin(user);
        QCOMPARE(title->checkDocumentOwner(), allowed);
        if (allowed) {
            QVERIFY(answerer.shown().isEmpty());
        } else {
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answerer.last().text, QString::fromUtf8(documentRefusal));
            // Quiet: the same answer without the box.
            answerer.clear();
            // Set after the first refusal, so both answers come from the same owner and user and
            // differ only in the box.
            title->quiet = true;
            QVERIFY(!title->checkDocumentOwner());
            QVERIFY(answerer.shown().isEmpty());
        }
    }

    void overrideUserPassesOwnChecks()
    {
        vqtest::ModalAnswerer answerer;
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("petr"));
        firstPage()->createdBy = QStringLiteral("merger");
        // Refused while the login alone counts, which shows that the later success comes from the
        // override.
        QVERIFY(!title->checkPageOwner(0));
        // The login stays "petr". The owner check therefore asks for the effective user, the one
        // that currentUser reports, and not for the login.
        title->setUserOverride(QStringLiteral("merger"));
        QVERIFY(title->checkPageOwner(0));
    }

    void ownerNoticeCanBeSwitchedOff()
    {
        vqtest::ModalAnswerer answerer;
        // First notice: the user ticks "do not show again".
        answerer.push(QMessageBox::Ok, true);
        // The box takes the answer pushed above, and its ticked check box is what turns the
        // preference on, as the flag check below shows.
        title->warnNotOwner(QString::fromUtf8(itemRefusal));
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer.last().text, QString::fromUtf8(itemRefusal));
        QVERIFY(vq::prefs.flag(vq::PrefFlag::suppressAuthErrMsg));
        // Later item and group notices stay away ...
        title->warnNotOwner(QStringLiteral("Skupinu vlastní jiný uživatel, změny nebudou uloženy."));
        // Still 1: the notice was dropped before any box opened. Over the whole test the count
        // runs 1, 1, 2, 3.
        QCOMPARE(answerer.shown().size(), 1);
        // ... but page refusals still show their box.
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("petr"));
        // Page refusals do not ask the preference, so this box opens although the flag is still
        // on.
        QVERIFY(!title->checkPageOwnerName(QStringLiteral("jana")));
        QCOMPARE(answerer.shown().size(), 2);
        // Switched on again, the notice returns; unticked, it stays on.
        vq::prefs.setFlag(vq::PrefFlag::suppressAuthErrMsg, false);
        // The second value is the state of the check box. Unticked, it must leave the flag off.
        answerer.push(QMessageBox::Ok, false);
        title->warnNotOwner(QString::fromUtf8(itemRefusal));
        QCOMPARE(answerer.shown().size(), 3);
        QVERIFY(!vq::prefs.flag(vq::PrefFlag::suppressAuthErrMsg));
    }

    void quietTitleShowsNoNotice()
    {
        vqtest::ModalAnswerer answerer;
        // The init slot has switched the preference off, so quiet alone accounts for the missing
        // box.
        title->quiet = true;
        title->warnNotOwner(QString::fromUtf8(itemRefusal));
        QVERIFY(answerer.shown().isEmpty());
    }

    // ------------------------------------------------------------ change marking

    void firstChangeTellsMainWindowOnce()
    {
        vq::MainWindow *window = vq::MainWindow::instance();
        // The window's own save action, or one of that name where it has none.
        auto *save = window->findChild<QAction *>(QStringLiteral("actionSave"));
        if (!save) {
            save = new QAction(window);
            save->setObjectName(QStringLiteral("actionSave"));
        }
        // Starts disabled, so that finding it enabled later proves that the notification arrived.
        save->setEnabled(false);
        // Brings the title to the saved state. Without it an earlier test's change could still be
        // pending, and the first mark below would not be a first change.
        QVERIFY(title->commitChanges());
        QCoreApplication::processEvents();
        // Disabled once more after the pending calls have run, since one of them may have touched
        // the action.
        save->setEnabled(false);

        QueuedCallCounter counter;
        window->installEventFilter(&counter);
        // Three marks in a row, with and without a page. Only the first takes unsavedState from 0
        // to 1, and only that step tells the window, so one call is expected and not three.
        title->setUnsaved(title->activePageId());
        title->setUnsaved(-1);
        title->setUnsaved(title->activePageId());
        QCOMPARE(title->unsavedState, 1);
        // The notification is queued, so until the event loop runs, the counter is still 0 and the
        // action still disabled.
        QCoreApplication::processEvents();
        QCOMPARE(counter.calls, 1);
        QVERIFY(save->isEnabled());

        // After a save, the next first change tells it again.
        QVERIFY(title->commitChanges());
        QCoreApplication::processEvents();
        // The save sends a notification too, and its delivery disables the action.
        QVERIFY(!save->isEnabled());
        // Drops whatever the save added to the count, so that only the marks below are measured.
        counter.calls = 0;
        // A change that belongs to no page also counts as a first change.
        title->setUnsaved(-1);
        title->setUnsaved(-1);
        QCoreApplication::processEvents();
        QCOMPARE(counter.calls, 1);
        window->removeEventFilter(&counter);
        delete save;
        // Leaves the title saved for the tests that follow.
        QVERIFY(title->commitChanges());
    }

    void previewMarkSparesSubPages_data()
    {
        QTest::addColumn<QString>("sub");
        // 0 is replaced by the active page's id in the test, while -1 is passed on as it is and
        // means a change without a page.
        QTest::addColumn<int>("pageArg");
        QTest::addColumn<int>("previewState");
        QTest::newRow("page") << "" << 0 << 1;
        // A page with a non-empty sub keeps its preview state at 0, even though the title itself
        // becomes unsaved.
        QTest::newRow("sub-page") << "a" << 0 << 0;
        QTest::newRow("no page") << "" << -1 << 0;
    }

    void previewMarkSparesSubPages()
    {
        QFETCH(QString, sub);
        QFETCH(int, pageArg);
        QFETCH(int, previewState);
        vq::FilePage *page = firstPage();
        // Set on the cached page, which is where setUnsaved looks; the init slot empties it again.
        page->sub = sub;
        title->setUnsaved(pageArg < 0 ? -1 : title->activePageId());
        QCOMPARE(page->previewState, previewState);
        // Holds in every row: whether a preview is marked has no influence on the title's own
        // unsaved state.
        QCOMPARE(title->unsavedState, 1);
        // Saves, so that the next row starts from 0 again. Otherwise its check of unsavedState
        // could pass on this row's mark.
        QVERIFY(title->commitChanges());
        QCoreApplication::processEvents();
    }

    void readOnlyTitleIsNeverMarked()
    {
        // The title has to start as saved, or the final check for 0 would say nothing about the
        // refused mark.
        QVERIFY(title->commitChanges());
        // The save's own notification is delivered before counting.
        QCoreApplication::processEvents();
        QueuedCallCounter counter;
        vq::MainWindow::instance()->installEventFilter(&counter);
        vqtest::ModalAnswerer answerer;
        // Quiet: the refusal box (tested with the title's life cycle) would
        // post calls of its own to the main window.
        title->quiet = true;
        title->readOnly = true;
        title->setUnsaved(title->activePageId());
        // Both flags are put back before the first check, because a failed check returns from the
        // function at once. The init slot does not reset readOnly, so a title left read-only would
        // disturb the tests after this one.
        title->readOnly = false;
        title->quiet = false;
        QCoreApplication::processEvents();
        // The counter lives on this function's stack, so it is taken off the window before any
        // check can end the function.
        vq::MainWindow::instance()->removeEventFilter(&counter);
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(title->unsavedState, 0);
        QCOMPARE(firstPage()->previewState, 0);
        QCOMPARE(counter.calls, 0);
    }

    // ------------------------------------------------------------ value forms

    void quoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("empty") << "" << "" << "''";
        // A null text becomes the empty SQL string '' and not the keyword null.
        QTest::newRow("null") << QString() << "" << "''";
        QTest::newRow("it's") << "it's" << "it''s" << "'it''s'";
        // Each quote is doubled and the outer pair is added afterwards: two quotes become four
        // when escaped and six when quoted.
        QTest::newRow("only quotes") << "''" << "''''" << "''''''";
        QTest::newRow("double quote kept") << "a\"b" << "a\"b" << "'a\"b'";
        // SQLite gives a backslash no special meaning inside a string, and a line break may stand
        // in it as it is, so both pass through unchanged.
        QTest::newRow("backslash and line break") << "a\\b\nc" << "a\\b\nc" << "'a\\b\nc'";
        QTest::newRow("injection") << "x'); drop table items; --" << "x''); drop table items; --"
                                   << "'x''); drop table items; --'";
    }

    void quoting()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QFETCH(QString, quoted);
        QCOMPARE(vq::escapeSqlQuotes(text), escaped);
        QCOMPARE(vq::sqlQuoted(text), quoted);
        // The quoted form reads back as the text itself.
        QSqlQuery query(QSqlDatabase::database());
        // The text is placed in the statement itself, not bound, so SQLite's own parser judges the
        // quoting.
        QVERIFY(query.exec(QStringLiteral("select ") + vq::sqlQuoted(text) + QStringLiteral(";")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), text.isNull() ? QStringLiteral("") : text);
    }

    void boundEmptyTextIsNotNull()
    {
        // The default connection is the title's own: edits made through it are saved and dropped
        // by the title's commitChanges and discardChanges.
        QSqlQuery query(QSqlDatabase::database());
        // typeof gives the storage class, which tells an empty text from a null. Reading the value
        // as a string would give an empty string for both.
        QVERIFY(query.prepare(QStringLiteral("select typeof(?), typeof(?);")));
        // Qt binds a null QString as SQL null, so sqlTextValue has to turn it into an empty,
        // non-null text first.
        query.addBindValue(vq::sqlTextValue(QString()));
        // The value equals the number that stands for "absent", so a null is bound.
        query.addBindValue(vq::sqlIntOrNullValue(INT_MAX, INT_MAX));
        QVERIFY(query.exec());
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("text"));
        QCOMPARE(query.value(1).toString(), QStringLiteral("null"));
    }

    void intOrNull_data()
    {
        // The second number marks a missing value. Null is written only when the value equals it,
        // so INT_MIN is an ordinary number as long as the marker is INT_MAX.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("absent");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 / max") << 5 << INT_MAX << "5";
        QTest::newRow("max / max") << INT_MAX << INT_MAX << "null";
        QTest::newRow("min / min") << INT_MIN << INT_MIN << "null";
        QTest::newRow("min / max") << INT_MIN << INT_MAX << "-2147483648";
        QTest::newRow("negative") << -7 << INT_MIN << "-7";
    }

    void intOrNull()
    {
        QFETCH(int, value);
        QFETCH(int, absent);
        QFETCH(QString, text);
        QCOMPARE(vq::sqlIntOrNull(value, absent), text);
        // The bound form must agree with the text form above: it is null in exactly the rows where
        // the text is "null".
        const QVariant bound = vq::sqlIntOrNullValue(value, absent);
        QCOMPARE(bound.isNull(), text == QLatin1String("null"));
        // Read back through the reader's rule, the absent value returns.
        QCOMPARE(vq::VarnelFile::intOrDefault(bound, absent), value);
    }

    void intOrDefault_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("result");
        // A null variant of type int, for which toInt would give 0. The default appears only
        // because null is tested before the conversion.
        QTest::newRow("null") << QVariant(QVariant::Int) << INT_MIN;
        QTest::newRow("integer") << QVariant(qlonglong(42)) << 42;
        QTest::newRow("digits text") << QVariant(QStringLiteral("-12")) << -12;
        // The default stands for null alone. A text that is no number is present but converts to
        // 0, so INT_MIN is not returned.
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 0;
    }

    void intOrDefault()
    {
        QFETCH(QVariant, value);
        QFETCH(int, result);
        QCOMPARE(vq::VarnelFile::intOrDefault(value, INT_MIN), result);
    }

    void storedNullLimitReadsAsAbsent()
    {
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY(query.exec(QStringLiteral("select null, 17;")));
        QVERIFY(query.next());
        // Repeats the null case with a value that comes from the SQLite driver and not from a
        // variant built by hand.
        QCOMPARE(vq::VarnelFile::intOrDefault(query.value(0), INT_MIN), INT_MIN);
        QCOMPARE(vq::VarnelFile::intOrDefault(query.value(1), INT_MIN), 17);
    }

    void penWidth_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("width");
        // With no usable number the width depends on the kind: 4 for "ocr" and 0 for "rect".
        QTest::newRow("null ocr") << QVariant(QVariant::Int) << "ocr" << 4;
        QTest::newRow("null rect") << QVariant(QVariant::Int) << "rect" << 0;
        // A text that is no number falls back like null; a plain conversion would give 0 instead
        // of 4.
        QTest::newRow("text ocr") << QVariant(QStringLiteral("x")) << "ocr" << 4;
        // A stored number wins over the kind's fallback.
        QTest::newRow("number ocr") << QVariant(qlonglong(7)) << "ocr" << 7;
        QTest::newRow("number rect") << QVariant(qlonglong(3)) << "rect" << 3;
    }

    void penWidth()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, kind);
        QFETCH(int, width);
        QCOMPARE(vq::VarnelFile::penWidthValue(value, kind), width);
    }

    // ------------------------------------------------------------ preview text

    void previewTextKnownValues_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        // The 24 bits are cut into groups of seven and each group is stored plus one: 0110000,
        // 1011000, 1001100 and 011 padded to 0110000 are 48, 88, 76 and 48, giving the codes 49,
        // 89, 77 and 49, which read "1YM1".
        QTest::newRow("abc") << QByteArray("abc") << QByteArray("1YM1");
        // Cut into sevens, these bytes would give "00a", which consists of hexadecimal digits
        // only. The expected text is the plain hexadecimal form instead, and previewBytes must
        // read it back as such.
        QTest::newRow("looks hexadecimal") << QByteArray::fromHex("5ebf") << QByteArray("5ebf");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // 0xFF 0xFF: six ones give 127 twice (six bits each), then the
        // last four ones padded to 1111000 give 121.
        QTest::newRow("six-one groups") << QByteArray::fromHex("ffff") << QByteArray("\x7f\x7f\x79");
    }

    void previewTextKnownValues()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        // Both directions are checked against fixed values, because a round trip alone would also
        // pass if writer and reader shared the same mistake.
        QCOMPARE(vq::VarnelFile::previewText(bytes), text);
        QCOMPARE(vq::VarnelFile::previewBytes(text), bytes);
    }

    void previewTextRoundTrips()
    {
        // A fixed seed gives the same bytes in every run, so a failure can be repeated.
        QRandomGenerator random(20261217);
        // The bits left over after the groups of seven depend on the length, so 80 lengths in a
        // row meet every possible padding at the end.
        for (int length = 0; length < 80; ++length) {
            for (int round = 0; round < 20; ++round) {
                QByteArray bytes(length, '\0');
                for (int i = 0; i < length; ++i)
                    bytes[i] = char(random.bounded(256));
                // All ones forces the six-bit groups throughout, which random bytes reach only now
                // and then.
                if (round == 1)
                    bytes.fill(char(0xff));
                // All zeros gives groups of value 0, which must be stored as 1 so that no zero
                // byte enters the text.
                if (round == 2)
                    bytes.fill(char(0));
                const QByteArray text = vq::VarnelFile::previewText(bytes);
                for (const char c : text)
                    QVERIFY(c >= 1 && c <= 127);
                // The padding must not come back as an extra byte, so the length is compared here
                // along with the content.
                QCOMPARE(vq::VarnelFile::previewBytes(text), bytes);
            }
        }
    }

    void previewTextSurvivesTheDatabase()
    {
        QByteArray png;
        // 37 is odd, so any 256 steps in a row reach every byte value once; the 4096 bytes hold
        // each value 16 times.
        for (int i = 0; i < 4096; ++i)
            png.append(char((i * 37 + 11) & 0xff));
        const QByteArray text = vq::VarnelFile::previewText(png);
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY(query.prepare(QStringLiteral("select ?;")));
        // Bound as a string so that SQLite stores text; a QByteArray would be bound as a blob.
        query.addBindValue(QString::fromLatin1(text));
        QVERIFY(query.exec());
        QVERIFY(query.next());
        // The string comes back as UTF-8. That equals the Latin-1 bytes put in only because each
        // code lies between 1 and 127.
        QCOMPARE(vq::VarnelFile::previewBytes(query.value(0).toByteArray()), png);
    }

    // ------------------------------------------------------------ preferences

    void insertPreferenceBindsItsTexts()
    {
        // The key holds quotes and a second statement. Bound as a value it is just a key, and the
        // count of pages at the end shows that the delete did not run.
        const QString key = QStringLiteral("k'1'); delete from pages; --");
        const QString val = QStringLiteral("it's\nvalue");
        QVERIFY(vq::VarnelFile::insertPreference(key, val, QStringLiteral("o'neil")));
        // An existing key is refused by its result only.
        QVERIFY(!vq::VarnelFile::insertPreference(key, QStringLiteral("other"), QString()));
        // Null texts are passed for the value and the creator; the typeof query below shows that
        // both are stored as empty text.
        QVERIFY(vq::VarnelFile::insertPreference(QStringLiteral("empty"), QString(), QString()));
        // The checks below read the file through the sqlite command line, which sees only
        // committed rows.
        QVERIFY(title->commitChanges());
        const QString file = dir.titlePath();
        // The value contains a line break, so one row comes back as two lines, and the creator
        // follows the second part.
        QCOMPARE(vqtest::sqliteLines(file, QStringLiteral(
                     "select val || '|' || created_by from preferences where key = 'k''1''); delete from pages; --';")),
                 QStringList() << QStringLiteral("it's") << QStringLiteral("value|o'neil"));
        QCOMPARE(vqtest::sqliteLines(file, QStringLiteral(
                     "select typeof(val), typeof(created_by) from preferences where key = 'empty';")),
                 QStringList() << QStringLiteral("text|text"));
        QCOMPARE(vqtest::sqliteLines(file, QStringLiteral("select count(*) from pages;")),
                 QStringList() << QStringLiteral("1"));
    }

    void insertPreferenceOnAnotherConnection()
    {
        vqtest::TempTitleDir other(QStringLiteral("other"));
        QVERIFY(vqtest::sqliteCli(other.titlePath(), QStringLiteral(
                    "create table preferences(key TEXT PRIMARY KEY, val TEXT, created_by TEXT);")).ok);
        {
            // The handle lives in its own block so that it is gone before removeDatabase. Qt warns
            // about a connection that is still in use when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prefs-other"));
            db.setDatabaseName(other.titlePath());
            QVERIFY(db.open());
            // The state is compared with what it was and not with 0: a write through another
            // connection must leave the open title's mark alone, whichever it is.
            const int before = title->unsavedState;
            QVERIFY(vq::VarnelFile::insertPreference(QStringLiteral("a"), QStringLiteral("b"),
                                                     QStringLiteral("c"), &db));
            QCOMPARE(title->unsavedState, before);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("prefs-other"));
        QCOMPARE(vqtest::sqliteLines(other.titlePath(), QStringLiteral("select * from preferences;")),
                 QStringList() << QStringLiteral("a|b|c"));
    }

    // ------------------------------------------------------------ write test

    void soundTitleIsNotDamaged()
    {
        // Without an argument the write test runs on the default connection, which belongs to the
        // open title.
        QVERIFY(!vq::VarnelFile::isDatabaseDamaged());
    }

    void writeTestKeepsUnsavedEdits()
    {
        // An unsaved edit in the open transaction, and a stored preview.
        QSqlQuery query(QSqlDatabase::database());
        // Gives the write test a row to delete; from an empty table nothing could go missing.
        QVERIFY(query.exec(QStringLiteral(
            "insert into page_previews(page_id, pixmap) values(1, 'abc');")));
        QVERIFY(query.exec(QStringLiteral("insert into preferences(key, val) values('unsaved', 'x');")));
        QVERIFY(!vq::VarnelFile::isDatabaseDamaged());
        // Both edits are still there, in the same open transaction.
        QVERIFY(query.exec(QStringLiteral("select count(*) from preferences where key = 'unsaved';")));
        QVERIFY(query.next());
        // If the write test had rolled back the whole transaction, this row would be gone.
        QCOMPARE(query.value(0).toInt(), 1);
        QVERIFY(query.exec(QStringLiteral("select count(*) from page_previews;")));
        QVERIFY(query.next());
        // A count of 1 shows that the write test took its own delete back.
        QCOMPARE(query.value(0).toInt(), 1);
        QVERIFY(title->discardChanges());
        QVERIFY(query.exec(QStringLiteral("select count(*) from preferences where key = 'unsaved';")));
        QVERIFY(query.next());
        // The discard removes the row, which proves that the write test did not commit the
        // transaction along the way.
        QCOMPARE(query.value(0).toInt(), 0);
    }

    void writeTestLeavesSecureDeletionAsItWas_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("secureDelete");
        QTest::newRow("off") << "off" << 0;
        QTest::newRow("on") << "on" << 1;
        QTest::newRow("fast") << "fast" << 2;
    }

    void writeTestLeavesSecureDeletionAsItWas()
    {
        // Saved previews, then the write test inside the open transaction:
        // its delete frees their pages without overwriting them, so the
        // journal takes a few pages, and the connection's secure deletion
        // is what it was before.
        QFETCH(QString, setting);
        QFETCH(int, secureDelete);
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY(query.exec(QStringLiteral("PRAGMA secure_delete;")) && query.next());
        const QString before = query.value(0).toInt() == 2 ? QStringLiteral("fast") : query.value(0).toString();
        // The previews go for real afterwards, and the setting is as before.
        const auto restore = qScopeGuard([&query, before, this] {
            // Runs on every way out of the function, a failed check included. The query is
            // declared before the guard and is therefore still alive here.
            query.exec(QStringLiteral("delete from page_previews;"));
            title->commitChanges();
            query.exec(QStringLiteral("PRAGMA secure_delete = %1;").arg(before));
        });
        // Writes 100 previews of 16000 characters each, since hex doubles the 8000 random bytes:
        // about 1600000 bytes in all.
        QVERIFY(query.exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
            "insert into page_previews(page_id, pixmap) select 1, hex(randomblob(8000)) from n;")));
        // The previews must be saved first. The journal keeps the old content of pages that
        // existed when the transaction began, so rows still unsaved would hardly add to it.
        QVERIFY(title->commitChanges());
        QVERIFY(query.exec(QStringLiteral("PRAGMA secure_delete = %1;").arg(setting)));
        // The counter runs on through all tests, so only the difference across the write test is
        // used.
        const qint64 journalledBefore = journal->bytes();
        QVERIFY(!vq::VarnelFile::isDatabaseDamaged());
        const qint64 journalled = journal->bytes() - journalledBefore;
        // The limit is a tenth of the stored previews, 160000 bytes. If the delete overwrote the
        // freed pages, nearly all of them would first go into the journal, far beyond that.
        QVERIFY2(journalled >= 0 && journalled < 1600000 / 10,
                 qPrintable(QStringLiteral("%1 bytes written into the journal").arg(journalled)));
        QVERIFY(query.exec(QStringLiteral("PRAGMA secure_delete;")) && query.next());
        QCOMPARE(query.value(0).toInt(), secureDelete);
        QVERIFY(query.exec(QStringLiteral("select count(*) from page_previews;")) && query.next());
        // All 100 previews are back, so the delete was undone although it ran with another secure
        // deletion setting.
        QCOMPARE(query.value(0).toInt(), 100);
    }

    void writeTestOfOtherFiles_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("damaged");
        // The column is named pg_id here but page_id in the title's own table, so the "sound" row
        // also shows that the write test does not depend on that column's name.
        const QString table = QStringLiteral("create table page_previews(pg_id INTEGER, pixmap TEXT);");
        QTest::newRow("sound") << table << false << false << false;
        // The delete is refused here too, but a file opened without the right to write is not
        // counted as damaged.
        QTest::newRow("read-only") << table << true << false << false;
        // Another process writes the file: in use, not damaged.
        QTest::newRow("held by another process") << table << false << true << false;
        QTest::newRow("no such table") << "create table other(x);" << false << false << true;
        // The trigger fires once for each deleted row, so the table needs the one row inserted
        // here. With an empty table the delete would succeed and the trigger would never run.
        QTest::newRow("delete refused by a trigger")
            << table + "insert into page_previews values(1, 'a');"
               "create trigger no_delete before delete on page_previews begin select raise(abort, 'kept'); end;"
            << false << false << true;
    }

    void writeTestOfOtherFiles()
    {
        QFETCH(QString, setup);
        QFETCH(bool, readOnly);
        QFETCH(bool, held);
        QFETCH(bool, damaged);
        vqtest::TempTitleDir other(QStringLiteral("probe"));
        QVERIFY(vqtest::sqliteCli(other.titlePath(), setup).ok);
        // Taken before the lock and the connection exist, so it describes the file as the setup
        // left it.
        const QByteArray before = vqtest::fileSha256(other.titlePath());
        vqtest::SqliteLockHolder holder;
        QString seen;
        // BEGIN IMMEDIATE takes the write lock at once but still lets others open and read the
        // file, so the write test gets as far as its delete and is refused there.
        if (held)
            QVERIFY2(holder.hold(other.titlePath(), QStringLiteral("BEGIN IMMEDIATE;"), 60000, &seen),
                     qPrintable(seen));
        bool result = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            db.setDatabaseName(other.titlePath());
            QStringList options;
            if (readOnly)
                options << QStringLiteral("QSQLITE_OPEN_READONLY");
            // The other process holds the file for the whole case: the busy
            // wait (five seconds by default) only bounds how long each write
            // test is refused.
            if (held)
                options << QStringLiteral("QSQLITE_BUSY_TIMEOUT=50");
            // Connect options count only when the connection is opened, so they are set before
            // open.
            db.setConnectOptions(options.join(QLatin1Char(';')));
            QVERIFY(db.open());
            result = vq::VarnelFile::isDatabaseDamaged(&db);
            // The same test under the name the downloads use.
            QCOMPARE(vq::titleDatabaseDamaged(db), result);
            if (readOnly) {
                QSqlQuery write(db);
                // The query has to fail first, because isReadOnlyError judges the error that the
                // last statement left in it.
                QVERIFY(!write.exec(QStringLiteral("delete from page_previews;")));
                QVERIFY(vq::VarnelFile::isReadOnlyError(write));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        // The other process lets go before the file is hashed again.
        holder.release();
        // Compared only now, after the connection is removed and the lock released, because a
        // failed check would leave the function before that cleanup.
        QCOMPARE(result, damaged);
        // The test writes nothing that stays.
        QCOMPARE(vqtest::fileSha256(other.titlePath()), before);
    }

    void otherErrorsAreNotReadOnly()
    {
        QSqlQuery query(QSqlDatabase::database());
        // Fails for lack of the table, so not every refused write counts as a read-only error.
        QVERIFY(!query.exec(QStringLiteral("delete from no_such_table;")));
        QVERIFY(!vq::VarnelFile::isReadOnlyError(query));
        // The same query then succeeds, which covers the case of no error at all.
        QVERIFY(query.exec(QStringLiteral("select 1;")));
        QVERIFY(!vq::VarnelFile::isReadOnlyError(query));
    }
};

// With Qt Widgets in use this macro creates a QApplication, which the main window and its actions
// need. The moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TstRowOwnership)
#include "tst_rowownership.moc"
