// The page attribute setters on a real title file, read back with the sqlite3
// tool: what each writes, when it marks the title changed and the page's
// preview outdated, when the cached page follows, what the main window is
// told, how another user's page is refused and what happens on another
// title's connection.

#include "ModalAnswerer.h"
#include "PageTitleFixture.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Compared with the whole text of the message shown, so a change of wording in the program must be
// repeated here.
const QString notOwnerText = QStringLiteral("Stránku vlastní jiný uživatel, změny nebudou uloženy.");

// Every column a setter writes starts from a value no setter writes.
const QString oldColumns = QStringLiteral(
    "hidden = 0, grid_type = 0, exc = 0, name = 'old', cat_id = 0, icon = 'b2xk', scale = '1:1', "
    "unit = 'cm', width = 100, height = 100, fit_height = 0");

// One set of arguments for every setter: callPageSetter() picks those the setter takes. For
// setPageSize, n1, n2 and n3 are width, height and fit_height; for setPageScaleUnit, t1 and t2 are
// scale and unit.
struct PageArgs {
    int n1 = 0, n2 = 0, n3 = 0;
    QString t1, t2;
    bool flag = false;
};

// Lets a data row name its setter as text. A null db leaves the setter on the open title. The two
// setAct... setters take neither a page id nor a connection, so both arguments are ignored for
// them.
bool callPageSetter(vq::VarnelFile *title, const QString &setter, int pageId, const PageArgs &a,
                    QSqlDatabase *db = nullptr)
{
    if (setter == QLatin1String("setPageHidden"))
        return title->setPageHidden(pageId, a.flag, db);
    if (setter == QLatin1String("setPageGridType"))
        return title->setPageGridType(pageId, a.n1, db);
    if (setter == QLatin1String("setActPageGridType"))
        return title->setActPageGridType(a.n1);
    if (setter == QLatin1String("setPageExc"))
        return title->setPageExc(pageId, a.flag, db);
    if (setter == QLatin1String("setActPageExc"))
        return title->setActPageExc(a.flag);
    if (setter == QLatin1String("setPageName"))
        return title->setPageName(pageId, a.t1, db);
    if (setter == QLatin1String("setPageCategory"))
        return title->setPageCategory(pageId, a.n1, db);
    if (setter == QLatin1String("setPageIconData"))
        return title->setPageIconData(pageId, a.t1, db);
    if (setter == QLatin1String("setPageScaleUnit"))
        return title->setPageScaleUnit(pageId, a.t1, a.t2, db);
    if (setter == QLatin1String("setPageSize"))
        return title->setPageSize(pageId, a.n1, a.n2, a.n3, db);
    // Aborts the run, because a misspelt name returning false would look like a refused or failed
    // write.
    qFatal("no setter %s", qPrintable(setter));
    return false;
}

// The cached fields the setter mirrors, in the form sqlite3 shows the columns.
QString cachedFields(const vq::FilePage *page, const QString &setter)
{
    if (!page)
        return QStringLiteral("<not cached>");
    if (setter == QLatin1String("setPageHidden"))
        return QString::number(page->hidden ? 1 : 0);
    // Matches setPageGridType and setActPageGridType alike, and the next test does the same for
    // the two Exc setters.
    if (setter.contains(QLatin1String("GridType")))
        return QString::number(page->gridType);
    if (setter.contains(QLatin1String("Exc")))
        return QString::number(page->exc);
    if (setter == QLatin1String("setPageName"))
        return page->name;
    if (setter == QLatin1String("setPageCategory"))
        return QString::number(page->catId);
    // An empty icon is stored as NULL, and quote(icon) reads it back as that word.
    if (setter == QLatin1String("setPageIconData"))
        return page->iconText.isEmpty() ? QStringLiteral("NULL") : page->iconText;
    // The sqlite3 tool separates columns with '|', so the cached pair can be compared with its
    // output as it is.
    if (setter == QLatin1String("setPageScaleUnit"))
        return page->scale + QLatin1Char('|') + page->unit;
    // Whatever was not matched above is taken for setPageSize. A new setter needs its own branch
    // before this line.
    return QStringLiteral("%1|%2|%3").arg(page->width).arg(page->height).arg(page->fitHeight);
}

// The announcements recorded, "what id" each, joined by "; ".
QString announced(const QSignalSpy &spy)
{
    // No signal gives an empty text, and the same one sent twice gives two parts, so the
    // comparisons also catch an announcement made once too often.
    QStringList lines;
    for (const QList<QVariant> &signal : spy)
        lines.append(QStringLiteral("%1 %2").arg(signal.at(0).toString()).arg(signal.at(1).toInt()));
    return lines.join(QStringLiteral("; "));
}

} // namespace

// The fixture supplies the title, its two pages and the access through the sqlite3 tool. Each data
// row works on a title made anew in init(), and the checks compare three views of one page: the
// row in the file, the cached FilePage and the signals of the main window.
class TestPageAttributes : public QObject, vqtest::PageTitleFixture
{
    Q_OBJECT

    // The second page belongs to another user.
    int &foreignPage = secondPage;

    // The columns of the page as the sqlite3 tool shows them; the open
    // transaction is committed first.
    QString stored(const QString &columns, int pageId)
    {
        // The tool reads the file from outside the title's connection and sees only committed
        // data. Checks of isModified() therefore come before this call.
        if (!title->commitChanges())
            return QStringLiteral("<commit failed>");
        // The columns go into the statement as SQL text, so a data row may also pass an expression
        // such as quote(name).
        return cell(QStringLiteral("select %1 from pages where id = %2;").arg(columns).arg(pageId));
    }

    // Without a where clause the update reaches both pages. The title is closed for it, so the
    // cache afterwards holds the new values and not those of an earlier setter call.
    bool preparePages(const QString &assignments)
    {
        return withClosedTitle(QStringLiteral("update pages set %1;").arg(assignments));
    }

    // Sets the outdated mark of every cached page to 0, so a 1 seen later comes from the setter
    // called in between.
    void resetPreviews()
    {
        for (vq::FilePage *page : qAsConst(title->pagesCache()))
            page->previewState = 0;
    }

    // The page must be in the cache, because the pointer found is used without a check.
    int previewState(int pageId) const { return title->pagesCache().value(pageId)->previewState; }

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
    }

    void init()
    {
        // Runs before every data row, so no row sees what the one before it wrote.
        QVERIFY(makeTitle(QStringLiteral("update pages set %1;").arg(oldColumns)));
    }

    void cleanup()
    {
        dropTitle();
    }

    void settersWriteMarkMirrorAndAnnounce_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("prep");         // further starting columns of the pages
        QTest::addColumn<int>("n1");
        QTest::addColumn<int>("n2");
        QTest::addColumn<int>("n3");
        QTest::addColumn<QString>("t1");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("columns");      // read back with sqlite3
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("markBefore");      // marked before the statement
        QTest::addColumn<bool>("markPage");        // the page's preview marked outdated
        // Tells when the cached page follows. The test separates only "success" from the other
        // two: with "success" a failed statement leaves the cached value and sends no signal.
        QTest::addColumn<QString>("mirror");       // before, always or success
        QTest::addColumn<QString>("announcement");

        const QString none;
        // Fills the numbers up to three, so a row lists only those its setter takes. The values
        // must be streamed in the order of the addColumn() calls above, with the same types.
        auto row = [&](const char *name, const QString &setter, const QString &prep, QList<int> n,
                       const QString &t1, const QString &t2, bool flag, const QString &columns,
                       const QString &written, bool markBefore, bool markPage, const QString &mirror,
                       const QString &announcement) {
            while (n.size() < 3)
                n.append(0);
            QTest::newRow(name) << setter << prep << n.at(0) << n.at(1) << n.at(2) << t1 << t2 << flag
                                << columns << written << markBefore << markPage << mirror << announcement;
        };
        row("hide", "setPageHidden", none, {}, none, none, true, "hidden", "1", true, false, "before", none);
        // The page starts hidden here, since the usual starting value 0 is already the value to be
        // written. The "no exercise" row starts from exc = 1 for the same reason.
        row("show", "setPageHidden", "hidden = 1", {}, none, none, false, "hidden", "0", true, false, "before",
            none);
        row("grid", "setPageGridType", none, {3}, none, none, false, "grid_type", "3", true, true, "always",
            "pageGridTypeChanged");
        // The value is 2 + 20 * 256 = 5122, which does not fit in one byte and must arrive whole
        // in both the row and the cache.
        row("grid of the active page", "setActPageGridType", none, {2 + 20 * 256}, none, none, false,
            "grid_type", QString::number(2 + 20 * 256), true, true, "always", "pageGridTypeChanged");
        row("exercise", "setPageExc", none, {}, none, none, true, "exc", "1", true, false, "always",
            "pageExcChanged");
        row("no exercise", "setPageExc", "exc = 1", {}, none, none, false, "exc", "0", true, false, "always",
            "pageExcChanged");
        row("active page an exercise", "setActPageExc", none, {}, none, none, true, "exc", "1", true, false,
            "always", "pageExcChanged");
        // The quote must reach the column as part of the name and not end the text in the SQL
        // statement.
        row("name with a quote", "setPageName", none, {}, "Strana 'A'; --", none, false, "name",
            "Strana 'A'; --", true, false, "always", "pageNameChanged");
        // The tool prints NULL and '' alike as nothing. With quote() they differ, and an empty
        // name must stay ''.
        row("empty name", "setPageName", none, {}, "", none, false, "quote(name)", "''", true, false, "always",
            "pageNameChanged");
        row("category", "setPageCategory", none, {4}, none, none, false, "cat_id", "4", true, true, "always",
            "pageCategoryChanged");
        row("icon", "setPageIconData", none, {}, "aWNvbg==", none, false, "quote(icon)", "'aWNvbg=='", false,
            false, "success", none);
        // Unlike the name, an empty icon becomes NULL.
        row("no icon", "setPageIconData", none, {}, "", none, false, "quote(icon)", "NULL", false, false,
            "success", none);
        row("scale and unit", "setPageScaleUnit", none, {}, "1:100#2", "m'", false, "scale, unit", "1:100#2|m'",
            false, true, "success", none);
        // The size marks the page and the title only once the statement has succeeded, so a failed
        // one leaves no trace at all.
        row("size", "setPageSize", none, {640, 480, 1}, none, none, false, "width, height, fit_height",
            "640|480|1", false, true, "success", "pageSizeChanged");
        row("document's size", "setPageSize", none, {-1, -1, 0}, none, none, false,
            "width, height, fit_height", "-1|-1|0", false, true, "success", "pageSizeChanged");
    }

    void settersWriteMarkMirrorAndAnnounce()
    {
        QFETCH(QString, setter);
        QFETCH(QString, prep);
        QFETCH(int, n1);
        QFETCH(int, n2);
        QFETCH(int, n3);
        QFETCH(QString, t1);
        QFETCH(QString, t2);
        QFETCH(bool, flag);
        QFETCH(QString, columns);
        QFETCH(QString, written);
        QFETCH(bool, markBefore);
        QFETCH(bool, markPage);
        QFETCH(QString, mirror);
        QFETCH(QString, announcement);
        PageArgs args;
        args.n1 = n1;
        args.n2 = n2;
        args.n3 = n3;
        args.t1 = t1;
        args.t2 = t2;
        args.flag = flag;
        // Comes on top of the starting columns set in init(). In the failing part below it is
        // appended to them in one statement, where SQLite takes the last of two assignments to a
        // column: "hidden = 0, ..., hidden = 1" leaves 1.
        if (!prep.isEmpty())
            QVERIFY(preparePages(prep));
        // The cached value in the form of the column read back, unquoted.
        QString cached = written;
        // For example 'aWNvbg==' has 10 characters with its quotes, and mid(1, 8) gives the bare
        // text. A '' becomes empty, and NULL has no quotes and stays as it is, the form
        // cachedFields() gives.
        if (columns.startsWith(QLatin1String("quote(")) && written.startsWith(QLatin1Char('\'')))
            cached = written.mid(1, written.size() - 2);
        const QString told = announcement.isEmpty() ? QString()
                                                    : QStringLiteral("%1 %2").arg(announcement).arg(firstPage);
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);

        // Written, marked, mirrored and announced.
        const QString old = stored(columns, firstPage);
        // If the old value equalled the new one, a setter that wrote nothing would pass.
        QVERIFY(old != written);
        // Kept for the failing part, where a setter that mirrors only on success must leave this
        // value in the cache.
        const QString cachedOld = cachedFields(title->cachedPage(firstPage), setter);
        resetPreviews();
        QCOMPARE(title->isModified(), 0);
        QVERIFY(callPageSetter(title, setter, firstPage, args));
        QCOMPARE(title->isModified(), 1);
        QCOMPARE(previewState(firstPage), markPage ? 1 : 0);
        QCOMPARE(cachedFields(title->cachedPage(firstPage), setter), cached);
        QCOMPARE(announced(spy), told);
        // Read last, because stored() commits and the change mark has to be seen before that.
        QCOMPARE(stored(columns, firstPage), written);

        // A statement that fails: the marks and mirrors made before it or
        // regardless of it stay; the row does not change.
        QVERIFY(preparePages(oldColumns + (prep.isEmpty() ? QString() : QStringLiteral(", ") + prep)));
        // Blocked only after the pages were put back, which is itself an update of this table.
        QVERIFY(blockWrites(QStringLiteral("pages"), QStringLiteral("update")));
        resetPreviews();
        spy.clear();
        QVERIFY(!callPageSetter(title, setter, firstPage, args));
        QCOMPARE(title->isModified(), markBefore ? 1 : 0);
        // The preview is outdated after a failure only if the setter marks pages and does so
        // before its statement: the grid setters leave 1, setPageSize leaves 0.
        QCOMPARE(previewState(firstPage), markBefore && markPage ? 1 : 0);
        // After a failed setPageName, for instance, the cache shows the new name and the window
        // has been told, though the row keeps the old one.
        const bool mirrored = mirror != QLatin1String("success");
        QCOMPARE(cachedFields(title->cachedPage(firstPage), setter), mirrored ? cached : cachedOld);
        QCOMPARE(announced(spy), mirrored ? told : QString());
        QVERIFY(allowWrites());
        QCOMPARE(stored(columns, firstPage), old);

        // Another user's page: the refusal is shown once and nothing happens.
        if (!setter.startsWith(QLatin1String("setAct"))) {
            // The setters of the active page take no page id and cannot be pointed at the other
            // user's page.
            resetPreviews();
            spy.clear();
            const QString foreignCached = cachedFields(title->cachedPage(foreignPage), setter);
            {
                vqtest::ModalAnswerer answerer;
                answerer.push(QMessageBox::Ok);
                QVERIFY(!callPageSetter(title, setter, foreignPage, args));
                // Exactly one message: a setter that checked the owner twice would show two.
                QCOMPARE(answerer.shown().size(), 1);
                QCOMPARE(answerer.last().text, notOwnerText);
            }
            QCOMPARE(title->isModified(), 0);
            QCOMPARE(previewState(foreignPage), 0);
            QCOMPARE(cachedFields(title->cachedPage(foreignPage), setter), foreignCached);
            QCOMPARE(announced(spy), QString());
            QCOMPARE(stored(columns, foreignPage), old);

            // On another title's connection: its page of the foreign page's
            // id has no owner there, so it is written there; nothing of the
            // open title is marked, mirrored or told.
            QSqlDatabase other = otherTitle(foreignPage, QString());
            QVERIFY(other.isOpen());
            // The other file starts from the same columns as the open title, so the same arguments
            // change something there too.
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("update pages set %1;").arg(oldColumns)));
            if (!prep.isEmpty())
                QVERIFY(QSqlQuery(other).exec(QStringLiteral("update pages set %1;").arg(prep)));
            spy.clear();
            // The call refused a moment ago now succeeds with the same page id, which shows that
            // the owner is read from the given connection and not from the open title's cache.
            QVERIFY(callPageSetter(title, setter, foreignPage, args, &other));
            QCOMPARE(title->isModified(), 0);
            QCOMPARE(previewState(foreignPage), 0);
            QCOMPARE(cachedFields(title->cachedPage(foreignPage), setter), foreignCached);
            QCOMPARE(announced(spy), QString());
            // A page of another owner there is refused by what that file says.
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("update pages set created_by = 'cizi', %1;")
                                              .arg(oldColumns)));
            // No answerer is active here, so a message box would wait for an answer. The flag is
            // taken back at once, since it belongs to the title and not to the call.
            title->quiet = true;
            QVERIFY(!callPageSetter(title, setter, foreignPage, args, &other));
            title->quiet = false;
            // Puts back the starting columns along with the empty owner. The name, for instance,
            // is 'old' again, so the text read at the end comes from the call that follows.
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("update pages set created_by = '', %1;")
                                              .arg(oldColumns)));
            QVERIFY(callPageSetter(title, setter, foreignPage, args, &other));
            other.close();
            QCOMPARE(cell(QStringLiteral("select %1 from pages where id = %2;").arg(columns).arg(foreignPage),
                          otherFile()),
                     written);
            // The open title's page of the same id has kept its value through all the calls.
            QCOMPARE(stored(columns, foreignPage), old);
        }
    }

    // Who may change a page: the owner text of the cache (open title) or of
    // the connection's row.
    void ownerRule_data()
    {
        // This is SQL text put into the update as it stands, so a login carries its own quotes and
        // null has none.
        QTest::addColumn<QString>("owner");        // SQL value of created_by
        QTest::addColumn<QString>("user");         // the current user
        // NULL, '' and 'Anonymous' all read as an empty owner, and a page with an empty owner may
        // be changed by anybody.
        QTest::addColumn<QString>("readOwner");    // what readPageOwner gives
        QTest::addColumn<bool>("allowed");

        QTest::newRow("null") << "null" << "" << "" << true;
        QTest::newRow("empty") << "''" << "" << "" << true;
        QTest::newRow("Anonymous") << "'Anonymous'" << "jana" << "" << true;
        // Only the exact spelling 'Anonymous' stands for no owner. In lower case it is an ordinary
        // login, and the current user is someone else.
        QTest::newRow("anonymous in lower case is a login") << "'anonymous'" << "" << "anonymous" << false;
        QTest::newRow("own page") << "'jana'" << "jana" << "jana" << true;
        QTest::newRow("another user's page") << "'jana'" << "petr" << "jana" << false;
        QTest::newRow("letter case counts") << "'Jana'" << "jana" << "Jana" << false;
    }

    void ownerRule()
    {
        QFETCH(QString, owner);
        QFETCH(QString, user);
        QFETCH(QString, readOwner);
        QFETCH(bool, allowed);
        QVERIFY(preparePages(QStringLiteral("created_by = %1").arg(owner)));
        QCOMPARE(vq::VarnelFile::readPageOwner(firstPage), readOwner);
        // An empty user in the data leaves the current user as it is.
        if (!user.isEmpty())
            title->setUserOverride(user);
        {
            vqtest::ModalAnswerer answerer;
            // An answer is prepared only where a refusal is expected, and the count of messages
            // below checks both cases.
            if (!allowed)
                answerer.push(QMessageBox::Ok);
            QCOMPARE(title->setPageName(firstPage, QStringLiteral("nové")), allowed);
            QCOMPARE(answerer.shown().size(), allowed ? 0 : 1);
        }
        // The quiet flag silences the refusal, which stands.
        title->quiet = true;
        {
            vqtest::ModalAnswerer answerer;
            // Asks the owner check directly, so the result is seen without a write, and with the
            // flag set no message may appear.
            QCOMPARE(title->checkPageOwnerIn(firstPage, title->database.get()), allowed);
            QCOMPARE(answerer.shown().size(), 0);
        }
        title->quiet = false;
        title->clearUserOverride();
        // init() stored 'old' in every page, so that name shows that a refused call wrote nothing.
        QCOMPARE(stored(QStringLiteral("name"), firstPage),
                 allowed ? QStringLiteral("nové") : QStringLiteral("old"));
    }

    // Pages the cache does not hold, and no active page.
    void pagesOutsideTheCache_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("modified");

        // The hidden flag is set only on a cached page: nothing at all.
        QTest::newRow("hidden") << "setPageHidden" << false << 0;
        // The others write (no row changes), mark and tell nobody.
        QTest::newRow("name") << "setPageName" << true << 1;
        // An update whose where clause matches no row is still a successful statement in SQL,
        // hence true and a title marked as changed.
        QTest::newRow("size") << "setPageSize" << true << 1;
        QTest::newRow("no active page, exercise") << "setActPageExc" << true << 1;
        QTest::newRow("no active page, grid") << "setActPageGridType" << true << 1;
    }

    void pagesOutsideTheCache()
    {
        QFETCH(QString, setter);
        QFETCH(bool, result);
        QFETCH(int, modified);
        // The whole dump is compared before and after, so a write that landed on some other page
        // would show as well.
        const QString before = dump();
        // With -1 there is no active page, which is what the two setAct... rows test. The other
        // rows use the id 987654, which no cached page has.
        title->activePageId_ = -1;
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        PageArgs args;
        // One set of arguments serves all five rows: the grid takes 5, the exercise and hidden
        // setters take the flag, and the name takes "x".
        args.n1 = 5;
        args.flag = true;
        args.t1 = QStringLiteral("x");
        QCOMPARE(callPageSetter(title, setter, 987654, args), result);
        QCOMPARE(title->isModified(), modified);
        QCOMPARE(announced(spy), QString());
        QCOMPARE(dump(), before);
    }
};

QTEST_MAIN(TestPageAttributes)
#include "tst_pageattributes.moc"
