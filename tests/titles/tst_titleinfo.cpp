/*
 * Feeds small SQLite title files to readTitleInfo and checkTitleFile and compares the return codes
 * and the five output strings. documentsTable and documentsRow build SQL text, makeTitle pipes it
 * through the sqlite3 program, and the path it returns goes to the reader under test. The files
 * share one temporary directory that lives as long as the test object, so a name used twice must
 * be cleared first. Output strings often start with marker values, which tell "left alone" apart
 * from "written as empty".
 */
#include "WaitUntil.h"
#include "mainwindow/MainWindow.h"
#include "titles/TitleInfo.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

// Title files are made with the sqlite3 program, as a title from elsewhere.
class TestTitleInfo : public QObject
{
    Q_OBJECT

private slots:
    void readsTheDocumentsRow_data();
    void readsTheDocumentsRow();
    void failuresWriteNothing();
    void oldSchemaWithoutAssociatedFiles();
    void checkTitleFile_data();
    void checkTitleFile();

private:
    // Gives the path of the new file, or a null string when sqlite3 cannot start, does not finish
    // in time or exits with another code than 0.
    QString makeTitle(const QString &name, const QString &sql);
    QTemporaryDir dir;
};

QString TestTitleInfo::makeTitle(const QString &name, const QString &sql)
{
    const QString path = dir.filePath(name);
    // Data rows reuse the same file name; on a leftover file "create table" would fail because the
    // table exists.
    QFile::remove(path);
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path});
    if (!sqlite.waitForStarted(vqtest::waitMs))
        return QString();
    sqlite.write(sql.toUtf8());
    // The end of its input is what makes sqlite3 quit; without it waitForFinished would run into
    // its time limit.
    sqlite.closeWriteChannel();
    if (!sqlite.waitForFinished(vqtest::waitMs))
        return QString();
    return sqlite.exitCode() == 0 ? path : QString();
}

namespace {

QString documentsTable()
{
    return QStringLiteral("create table documents (id integer primary key, name text, desc text, "
                          "created_by text, created_on text, updated_on text, assoc_vq_file text);\n");
}

// Builds the row with id 1. A null string becomes SQL null, an empty one becomes '', so a test can
// choose between the two.
QString documentsRow(const QString &name, const QString &desc, const QString &by, const QString &on,
                     const QString &updated)
{
    auto quoted = [](const QString &text) {
        // Quotes inside a value are doubled as SQL demands: O'Neil becomes 'O''Neil'. The copy is
        // needed because replace() changes its string in place.
        return text.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    };
    // One arg() call with five values fills the places in a single pass, so a value containing
    // "%2" is not filled in again.
    return QStringLiteral("insert into documents values (1, %1, %2, %3, %4, %5, 'documents/a_PS.vq');\n")
        .arg(quoted(name), quoted(desc), quoted(by), quoted(on), quoted(updated));
}

} // namespace

void TestTitleInfo::readsTheDocumentsRow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("updated");
    QTest::addColumn<QString>("outName");
    QTest::addColumn<QString>("outDesc");
    QTest::addColumn<QString>("outPublished");
    QTest::addColumn<QString>("outUpdated");

    // The line break turns into a br tag and the creation date is shown day first, without its
    // time.
    QTest::newRow("published, no update") << "Dějepis" << "a\nb" << "eva" << "2012-05-31 10:00:00" << ""
                                          << "Dějepis" << "a<br/>b" << "Vydáno 31.05.2012" << "";
    // The update of 2011 lies before the creation in 2012, so the creation date is shown and the
    // update text comes back empty.
    QTest::newRow("update before creation") << "X" << "" << "eva" << "2012-05-31" << "2011-01-01" << "X"
                                            << "Soubor bez popisu." << "Vydáno 31.05.2012" << "";
    QTest::newRow("update after creation") << "X" << "d" << "eva" << "2012-05-31" << "2013-02-03" << "X" << "d"
                                           << "Vydáno 03.02.2013" << "2013-02-03";
    // Without a name the file name stands in, and without a creator the published text stays as
    // the caller passed it.
    QTest::newRow("unpublished keeps text") << "" << "d" << "" << "2012-05-31" << "" << "Matematika7.vq" << "d"
                                            << "keep" << "";
    QTest::newRow("date not year first") << "X" << "d" << "eva" << "31.05.2012" << "" << "X" << "d" << "keep"
                                         << "";
}

void TestTitleInfo::readsTheDocumentsRow()
{
    QFETCH(QString, name);
    QFETCH(QString, desc);
    QFETCH(QString, by);
    QFETCH(QString, on);
    QFETCH(QString, updated);
    QFETCH(QString, outName);
    QFETCH(QString, outDesc);
    QFETCH(QString, outPublished);
    QFETCH(QString, outUpdated);
    const QString path = makeTitle(QStringLiteral("Matematika7.vq"),
                                   documentsTable() + documentsRow(name, desc, by, on, updated));
    QVERIFY(!path.isEmpty());
    // "keep" shows whether the published text was left alone; "x" must be overwritten in every
    // row, even if by an empty text.
    QString n, d, p = QStringLiteral("keep"), u = QStringLiteral("x"), a;
    QCOMPARE(vq::readTitleInfo(n, d, p, u, a, path), 0);
    QCOMPARE(n, outName);
    QCOMPARE(d, outDesc);
    QCOMPARE(p, outPublished);
    QCOMPARE(u, outUpdated);
    QCOMPARE(a, QStringLiteral("documents/a_PS.vq"));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_info_connection")));
}

void TestTitleInfo::failuresWriteNothing()
{
    QString n = QStringLiteral("n"), d = QStringLiteral("d"), p = QStringLiteral("p"), u = QStringLiteral("u"),
            a = QStringLiteral("a");
    QCOMPARE(vq::readTitleInfo(n, d, p, u, a, dir.filePath(QStringLiteral("missing.vq"))), -1);
    const QString junk = dir.filePath(QStringLiteral("junk.vq"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is no database at all, just some text that is long enough");
    file.close();
    // SQLite opens a file without reading it, so content that is no database shows up at the first
    // query.
    QCOMPARE(vq::readTitleInfo(n, d, p, u, a, junk), -3);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_info_connection")));
    const QString noRow = makeTitle(QStringLiteral("empty.vq"), documentsTable());
    QCOMPARE(vq::readTitleInfo(n, d, p, u, a, noRow), -3);
    // After three failed calls each output still holds its own letter.
    QCOMPARE(n + d + p + u + a, QStringLiteral("ndpua"));
}

void TestTitleInfo::oldSchemaWithoutAssociatedFiles()
{
    const QString path = makeTitle(QStringLiteral("old.vq"),
                                   QStringLiteral("create table documents (id integer primary key, name text, desc "
                                                  "text, created_by text, created_on text, updated_on text);\n"
                                                  "insert into documents values (1, 'Old', 'x', '', '2010-01-01', "
                                                  "'2010-02-02');\n"));
    QString n, d, p, u, a = QStringLiteral("was");
    QCOMPARE(vq::readTitleInfo(n, d, p, u, a, path), 0);
    // The table has no assoc_vq_file column, which is no failure: the call returns 0 and replaces
    // "was" with a null string.
    QVERIFY(a.isNull());
    QCOMPARE(u, QStringLiteral("2010-02-02"));
}

void TestTitleInfo::checkTitleFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("result");
    QTest::newRow("same") << "t.vq" << "2013-02-03" << 1;
    QTest::newRow("differs") << "t.vq" << "2013-02-04" << -1;
    QTest::newRow("missing") << "none.vq" << "2013-02-03" << -2;
    // An unreadable file counts as different (-1) even when the expected date is empty, while a
    // missing one gives -2.
    QTest::newRow("unreadable") << "junk.vq" << "" << -1;
}

void TestTitleInfo::checkTitleFile()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QFETCH(int, result);
    // Both existing files are made anew for each row; "none.vq" is not made. The null creator
    // shows that the comparison needs no published title.
    makeTitle(QStringLiteral("t.vq"), documentsTable() + documentsRow(QStringLiteral("T"), QStringLiteral("d"),
                                                                      QString(), QStringLiteral("2012-01-01"),
                                                                      QStringLiteral("2013-02-03")));
    QFile junk(dir.filePath(QStringLiteral("junk.vq")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a title file, only text of some length for the reader");
    junk.close();
    QCOMPARE(vq::MainWindow::checkTitleFile(dir.filePath(file), expected), result);
}

QTEST_MAIN(TestTitleInfo)
#include "tst_titleinfo.moc"
