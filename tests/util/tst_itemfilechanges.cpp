// Items whose files differ between the open title's folder and another copy
// are marked as changed; paths of the row never reach outside either folder.

#include "titledb/ItemFileChanges.h"

#include "OpenTitleFixture.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// QtTest runs init() and cleanup() around each data row, so a row starts with a newly opened title
// and an empty place for the copy. A row writes its files into both folders, inserts one item and
// checks the outcome twice: by what touchItemIfChangedInFolder() returns and by the stored
// updated_on.
class TestItemFileChanges : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void marksChangedItems_data();
    void marksChangedItems();

private:
    int insertRow(const QString &type, const QString &src, const QString &prevImg, const QString &owner);
    QString updatedOn(int id) const;

    // Parent of the copy folder. Replacing it in init() deletes the previous temporary directory
    // from disk, along with the files an earlier row left there.
    std::unique_ptr<QTemporaryDir> other;
    // Ends with a slash, because the test appends relative names straight to it.
    QString copyFolder;
};

// Puts the item on the page with the lowest id and gives it an updated_on far in the past, so that
// a later mark shows as a different text. Returns the new id, or -1 when the insert fails, which
// the caller's check for id > 0 catches.
int TestItemFileChanges::insertRow(const QString &type, const QString &src, const QString &prevImg,
                                   const QString &owner)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img,"
                                 " created_by, updated_on) values((select min(id) from pages), ?, 0, 0, 10, 10, 1,"
                                 " ?, ?, ?, '2001-01-01 00:00:00');"));
    query.addBindValue(type);
    query.addBindValue(src);
    query.addBindValue(prevImg);
    query.addBindValue(owner);
    if (!query.exec())
        return -1;
    return query.lastInsertId().toInt();
}

// A missing row or a failed query gives "<no row>", which never equals the inserted time. A row
// that vanished therefore cannot pass as one left unmarked.
QString TestItemFileChanges::updatedOn(int id) const
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("select updated_on from items where id = ?;"));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("<no row>");
}

void TestItemFileChanges::init()
{
    // The owner column is compared with this login: rows owned by "ucitel" may be marked, the row
    // owned by "cizi" may not.
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ucitel"));
    QVERIFY(openNewTitle(QStringLiteral("Změny"), 800, 600));
    other.reset(new QTemporaryDir);
    // One level below the temporary directory, so that "../out.wav" seen from the copy is still a
    // file inside that directory.
    copyFolder = other->path() + QStringLiteral("/copy/");
    // Files beside both folders, different, for names that leave them.
    QVERIFY(!vqtest::writeFileAt(dir->path() + QStringLiteral("/../out.wav"), "A").isEmpty());
    QVERIFY(!vqtest::writeFileAt(other->path() + QStringLiteral("/out.wav"), "B").isEmpty());
}

void TestItemFileChanges::cleanup()
{
    // This file lies outside the title's folder, so it is removed by hand. The path is built from
    // dir and must be read before the title is closed; cleanPath() resolves the ".." in the text
    // alone.
    QFile::remove(QDir::cleanPath(dir->path() + QStringLiteral("/../out.wav")));
    closeTitle();
}

void TestItemFileChanges::marksChangedItems_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("prevImg");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QStringList>("titleFiles");   // "path=content"
    QTest::addColumn<QStringList>("copyFiles");
    QTest::addColumn<bool>("marked");

    QTest::newRow("sound changed") << "audio" << "audio/a.wav" << "" << "ucitel"
                                   << QStringList{"audio/a.wav=1"} << QStringList{"audio/a.wav=2"} << true;
    QTest::newRow("sound the same") << "audio" << "audio/a.wav" << "" << "ucitel"
                                    << QStringList{"audio/a.wav=1"} << QStringList{"audio/a.wav=1"} << false;
    // A file that only the title has is no change.
    QTest::newRow("missing in the copy") << "audio" << "audio/a.wav" << "" << "ucitel"
                                         << QStringList{"audio/a.wav=1"} << QStringList() << false;
    QTest::newRow("another user's row") << "audio" << "audio/a.wav" << "" << "cizi"
                                        << QStringList{"audio/a.wav=1"} << QStringList{"audio/a.wav=2"} << false;
    // The page itself is equal in both folders; the difference is in c.xml next to it. Comparing
    // src alone would miss it.
    QTest::newRow("exercise file beside the page") << "web" << "swf/exc0001/index.html" << "" << "ucitel"
                                                   << QStringList{"swf/exc0001/index.html=p", "swf/exc0001/c.xml=1"}
                                                   << QStringList{"swf/exc0001/index.html=p", "swf/exc0001/c.xml=2"}
                                                   << true;
    // With src empty, the preview picture alone has to mark the item.
    QTest::newRow("preview picture of a sound") << "audio" << "" << "images/p.png" << "ucitel"
                                                << QStringList{"images/p.png=1"} << QStringList{"images/p.png=2"}
                                                << true;
    QTest::newRow("film the same, preview changed") << "video" << "video/v.webm" << "images/p.png" << "ucitel"
                                                    << QStringList{"video/v.webm=1", "images/p.png=1"}
                                                    << QStringList{"video/v.webm=1", "images/p.png=2"} << true;
    QTest::newRow("film and preview the same") << "video" << "video/v.webm" << "images/p.png" << "ucitel"
                                               << QStringList{"video/v.webm=1", "images/p.png=1"}
                                               << QStringList{"video/v.webm=1", "images/p.png=1"} << false;
    QTest::newRow("exercise the same, preview changed") << "web" << "swf/exc0001/index.html" << "images/p.png"
                                                        << "ucitel"
                                                        << QStringList{"swf/exc0001/index.html=p", "images/p.png=1"}
                                                        << QStringList{"swf/exc0001/index.html=p", "images/p.png=2"}
                                                        << true;
    QTest::newRow("preview of a picture is not looked at") << "image" << "" << "images/p.png" << "ucitel"
                                                           << QStringList{"images/p.png=1"}
                                                           << QStringList{"images/p.png=2"} << false;
    // Both "../out.wav" files exist and hold "A" and "B". Following the name would find a
    // difference and mark the item, so false shows that it was not followed.
    QTest::newRow("name leaving both folders") << "audio" << "../out.wav" << "" << "ucitel" << QStringList()
                                               << QStringList() << false;
    QTest::newRow("preview leaving both folders") << "audio" << "" << "../out.wav" << "ucitel" << QStringList()
                                                  << QStringList() << false;
}

void TestItemFileChanges::marksChangedItems()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QString, prevImg);
    QFETCH(QString, owner);
    QFETCH(QStringList, titleFiles);
    QFETCH(QStringList, copyFiles);
    QFETCH(bool, marked);
    // Splits at the first "=" and keeps the rest as content: "audio/a.wav=1" gives the path
    // "audio/a.wav" and the content "1".
    for (const QString &file : titleFiles)
        QVERIFY(!dir->writeFile(file.section(QLatin1Char('='), 0, 0), file.section(QLatin1Char('='), 1).toUtf8()).isEmpty());
    for (const QString &file : copyFiles)
        QVERIFY(!vqtest::writeFileAt(copyFolder + file.section(QLatin1Char('='), 0, 0),
                                     file.section(QLatin1Char('='), 1).toUtf8()).isEmpty());
    const int id = insertRow(type, src, prevImg, owner);
    QVERIFY(id > 0);
    QCOMPARE(vq::touchItemIfChangedInFolder(id, copyFolder), marked);
    // The stored time must agree with the returned value: changed when marked, otherwise still the
    // inserted text.
    QCOMPARE(updatedOn(id) != QLatin1String("2001-01-01 00:00:00"), marked);
}

QTEST_MAIN(TestItemFileChanges)
#include "tst_itemfilechanges.moc"
