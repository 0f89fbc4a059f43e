// The statements kept prepared between operations (a savepoint's steps, the
// single-column reads of rows): they run again after the connection was
// closed and opened, after the schema changed and on a new connection of the
// same name, and hold no lock once they ran. And what a transaction that
// holds the write lock tells of what it has written.

#include "titledb/SqliteSavedState.h"
#include "titledb/SqliteStatement.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char *const savepointInsert = "insert into notes(text) values(?);";

int savepointCount(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select count(*) from notes;")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool savepointInsertOne(const QSqlDatabase &db, const QString &text)
{
    vq::TitleSavepoint work(db, QStringLiteral("vq_test_note"));
    work.run(QString::fromLatin1(savepointInsert), {text});
    return work.finish();
}

} // namespace

class TestTitleSavepoint : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QSqlDatabase openNotes(const QString &connection, const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dir.filePath(file));
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("create table if not exists notes(id integer primary key, text);"));
        return db;
    }

private slots:
    void cleanup()
    {
        for (const QString &name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
    }

    void keptStatementRunsAfterReopenAndSchemaChange()
    {
        QSqlDatabase db = openNotes(QStringLiteral("reopen"), QStringLiteral("reopen.db"));
        QVERIFY(db.isOpen());
        QVERIFY(savepointInsertOne(db, QStringLiteral("one")));
        db.close();
        QVERIFY(db.open());
        QVERIFY(savepointInsertOne(db, QStringLiteral("two")));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("alter table notes add column extra;")));
        QVERIFY(savepointInsertOne(db, QStringLiteral("three")));
        QCOMPARE(savepointCount(db), 3);
    }

    void keptStatementFollowsANewConnectionOfTheSameName()
    {
        {
            QSqlDatabase first = openNotes(QStringLiteral("same"), QStringLiteral("first.db"));
            QVERIFY(savepointInsertOne(first, QStringLiteral("first")));
            first.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("same"));
        QSqlDatabase second = openNotes(QStringLiteral("same"), QStringLiteral("second.db"));
        QVERIFY(savepointInsertOne(second, QStringLiteral("second")));
        QVERIFY(savepointInsertOne(second, QStringLiteral("again")));
        QCOMPARE(savepointCount(second), 2);
        QSqlDatabase first = openNotes(QStringLiteral("check"), QStringLiteral("first.db"));
        QCOMPARE(savepointCount(first), 1);
    }

    // A kept select holds no read lock: another connection can write and
    // commit at once.
    void keptStatementHoldsNoLock()
    {
        QSqlDatabase reader = openNotes(QStringLiteral("reader"), QStringLiteral("lock.db"));
        QVERIFY(savepointInsertOne(reader, QStringLiteral("row")));
        {
            vq::TitleSavepoint work(reader, QStringLiteral("vq_test_read"));
            QVERIFY(work.run(QStringLiteral("select text from notes where id > ?;"), {0}));
            QVERIFY(work.finish());
        }
        QSqlDatabase writer = openNotes(QStringLiteral("writer"), QStringLiteral("lock.db"));
        QSqlQuery write(writer);
        QVERIFY2(write.exec(QStringLiteral("begin exclusive;")), qPrintable(write.lastError().text()));
        QVERIFY(write.exec(QStringLiteral("insert into notes(text) values('w');")));
        QVERIFY2(write.exec(QStringLiteral("commit;")), qPrintable(write.lastError().text()));
        QCOMPARE(savepointCount(reader), 2);
    }

    // An insert on a kept statement gives each new row's id; one that makes
    // no row fails the operation, which keeps nothing.
    void keptInsertGivesTheNewId()
    {
        QSqlDatabase db = openNotes(QStringLiteral("ids"), QStringLiteral("ids.db"));
        const QString insert = QStringLiteral("insert into notes(id, text) values(?, ?);");
        {
            vq::TitleSavepoint work(db, QStringLiteral("vq_test_ids"));
            QCOMPARE(work.runInsert(insert, {7, QStringLiteral("a")}), qint64(7));
            QCOMPARE(work.runInsert(insert, {9, QStringLiteral("b")}), qint64(9));
            QVERIFY(work.finish());
        }
        {
            vq::TitleSavepoint work(db, QStringLiteral("vq_test_ids"));
            QCOMPARE(work.runInsert(insert, {11, QStringLiteral("c")}), qint64(11));
            QCOMPARE(work.runInsert(insert, {7, QStringLiteral("taken")}), qint64(0));
            QVERIFY(!work.ok());
            QVERIFY(!work.finish());
        }
        QCOMPARE(savepointCount(db), 2);
    }

    // A column read through a kept statement reads the row as it is now,
    // also after the connection was opened again, and leaves no lock.
    void keptReadFollowsTheConnection()
    {
        QSqlDatabase db = openNotes(QStringLiteral("groups"), QStringLiteral("groups.db"));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("create table item_groups(id integer primary key, name);")));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("insert into item_groups(id, name) values(1, 'first');")));
        QCOMPARE(vq::VarnelFile::getGroupName(1, &db), QStringLiteral("first"));
        QSqlDatabase writer = openNotes(QStringLiteral("groups-writer"), QStringLiteral("groups.db"));
        QSqlQuery write(writer);
        QVERIFY2(write.exec(QStringLiteral("begin exclusive;")), qPrintable(write.lastError().text()));
        QVERIFY(write.exec(QStringLiteral("update item_groups set name = 'second' where id = 1;")));
        QVERIFY2(write.exec(QStringLiteral("commit;")), qPrintable(write.lastError().text()));
        db.close();
        QVERIFY(db.open());
        QCOMPARE(vq::VarnelFile::getGroupName(1, &db), QStringLiteral("second"));
        QCOMPARE(vq::VarnelFile::getGroupName(2, &db), QString());
    }

    // A text that does not prepare fails its operation with the database's
    // report and is not kept: the next operation runs its own statements.
    void unpreparedTextFailsAndIsNotKept()
    {
        QSqlDatabase db = openNotes(QStringLiteral("bad"), QStringLiteral("bad.db"));
        {
            vq::TitleSavepoint work(db, QStringLiteral("vq_test_bad"));
            QVERIFY(!work.run(QStringLiteral("insert into missing(text) values(?);"), {1}));
            QVERIFY(work.reason().contains(QStringLiteral("missing")));
            QVERIFY(!work.finish());
        }
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("create table missing(text);")));
        vq::TitleSavepoint work(db, QStringLiteral("vq_test_bad"));
        QVERIFY(work.run(QStringLiteral("insert into missing(text) values(?);"), {1}));
        QVERIFY(work.finish());
    }

    // Whether a transaction that holds the write lock has written anything:
    // a commit and a rollback of one that has not both leave everything as
    // it is, so the window's open keeps it.
    void emptyTransactionIsTold_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("inside");
        QTest::addColumn<bool>("empty");
        QTest::newRow("temporary schema never read") << QString() << QString() << true;
        QTest::newRow("temporary tables that never were dropped")
            << QString() << QStringLiteral("drop table if exists temp.scratch;") << true;
        QTest::newRow("temporary schema read before the begin")
            << QStringLiteral("select count(*) from temp.sqlite_master;") << QString() << true;
        QTest::newRow("a temporary trigger made")
            << QStringLiteral("select count(*) from temp.sqlite_master;")
            << QStringLiteral("create temp trigger noted after insert on notes begin select 1; end;") << false;
        QTest::newRow("a temporary table made") << QString() << QStringLiteral("create temp table scratch(x);") << false;
        QTest::newRow("a row of a temporary table of before")
            << QStringLiteral("create temp table scratch(x);") << QStringLiteral("insert into scratch values(1);")
            << false;
        QTest::newRow("a row written") << QString() << QStringLiteral("insert into notes(text) values('x');") << false;
    }

    void emptyTransactionIsTold()
    {
        QFETCH(QString, before);
        QFETCH(QString, inside);
        QFETCH(bool, empty);
        QSqlDatabase db = openNotes(QStringLiteral("empty"), QStringLiteral("empty.db"));
        QVERIFY(db.isOpen());
        QSqlQuery query(db);
        if (!before.isEmpty())
            QVERIFY2(query.exec(before), qPrintable(query.lastError().text()));
        query.finish();
        QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE;")));
        QVERIFY(vq::sqliteHoldsSavedState(vq::sqliteHandleOf(db)));
        if (!inside.isEmpty())
            QVERIFY2(query.exec(inside), qPrintable(query.lastError().text()));
        query.finish();
        QCOMPARE(vq::sqliteTransactionIsEmpty(vq::sqliteHandleOf(db)), empty);
        QVERIFY(query.exec(QStringLiteral("ROLLBACK;")));
        db.close();
    }
};

QTEST_GUILESS_MAIN(TestTitleSavepoint)
#include "tst_titlesavepoint.moc"
