// Copying the files of item rows between title folders and out of a title
// archive: on real folders, archives and title files.

#include "NewTitle.h"
#include "TempTitleDir.h"

#include "interchange/ItemFileCopier.h"
#include "interchange/SourceTitle.h"
#include "titledb/FileItem.h"
#include "util/ZipFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Qt keeps database connections in a registry by name, so the destination and the source need
// different names to be open independently. The destination's connection is taken out again in
// cleanup().
const char destConnection[] = "itemfilecopy";
const char sourceConnection[] = "itemfilecopy_source";

} // namespace

// Each data row runs between init(), which builds a new source folder, an archive of the same
// files and an empty destination title, and cleanup(), which deletes them. Most tests run the same
// rows from the folder and from the archive, so both ways of reading must give equal paths, files
// and messages. Results are judged by the returned message, the path as changed in place, and the
// complete list of files left in the destination.
class TstItemFileCopy : public QObject
{
    Q_OBJECT

private:
    // Made anew by init() for each row; resetting it deletes the whole tree, so rows don't see
    // each other's files.
    std::unique_ptr<QTemporaryDir> root;
    QString source;     // root/s/t/
    QString dest;       // root/x/y/t/ with the title file dest.vq
    QString archive;    // root/title.zip holding source's files below "t/"

    // A failing QVERIFY2 returns from this helper alone, not from the test that called it. The
    // test is still marked as failed, but its next lines run.
    void writeAt(const QString &path, const QByteArray &data)
    {
        QVERIFY2(!vqtest::writeFileAt(path, data).isEmpty(), qPrintable(path));
    }

    // The destination's files other than its title file.
    QStringList destFiles() const
    {
        // Paths are relative to dest with forward slashes. The tests compare the list as a whole
        // and in order, so a file too many fails as surely as a missing one.
        QStringList files = vqtest::filesBelow(dest);
        files.removeAll(QStringLiteral("dest.vq"));
        return files;
    }

    // Shared by the folder and the archive test, so that both read the same columns. Names and
    // types must match the QFETCH lines in prepareExisting(), checkCopy() and the two tests, since
    // columns are looked up by name at run time.
    static void addCopyColumns()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("existing");       // a destination file made first
        QTest::addColumn<QByteArray>("existingData");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("expectedPath");
        QTest::addColumn<QStringList>("expectedFiles");
        QTest::addColumn<QByteArray>("expectedData"); // at expectedPath
        QTest::addColumn<bool>("expectedMissing");   // the folder copy's missing flag
    }

    // Each row gives the requested path, a file put in the destination beforehand, and what must
    // be there afterwards. An empty existing means no such file; an empty expectedData means no
    // content is compared.
    static void addCopyRows(bool fromFolder)
    {
        const QString a = QStringLiteral("images/a.png");
        QTest::newRow("new file") << a << QString() << QByteArray() << false << a
                                  << QStringList{a} << QByteArray("picture A") << false;
        // The source file is found despite the backslashes, and the path comes back with forward
        // slashes: images\a.png becomes images/a.png.
        QTest::newRow("backslashes") << QStringLiteral("images\\a.png") << QString() << QByteArray()
                                     << false << a << QStringList{a} << QByteArray("picture A") << false;
        // Equal content under the same name counts as already copied: the path stays and no
        // numbered twin appears.
        QTest::newRow("equal file reused") << a << a << QByteArray("picture A") << false << a
                                           << QStringList{a} << QByteArray("picture A") << false;
        // The destination's a.png holds "other" and the source's holds "picture A". Without
        // overwrite the copy goes to a-0000.png, the path is changed to it, and the old file keeps
        // its content. In the expected list a-0000.png comes first because '-' sorts before '.'.
        QTest::newRow("different file numbered")
            << a << a << QByteArray("other") << false << QStringLiteral("images/a-0000.png")
            << QStringList{QStringLiteral("images/a-0000.png"), a} << QByteArray("picture A") << false;
        QTest::newRow("different file overwritten") << a << a << QByteArray("other") << true << a
                                                    << QStringList{a} << QByteArray("picture A") << false;
        // A name with an accented letter and a space is left as it is while nothing in the
        // destination has it.
        QTest::newRow("unsafe name kept when free")
            << QStringLiteral("images/č a.png") << QString() << QByteArray() << false
            << QStringLiteral("images/č a.png") << QStringList{QStringLiteral("images/č a.png")}
            << QByteArray("unsafe") << false;
        // Here the name is taken by a file holding "x". The copy drops the accent and turns the
        // space into an underscore, giving c_a.png; as that name is free, no number is added.
        QTest::newRow("unsafe name made safe beside another file")
            << QStringLiteral("images/č a.png") << QStringLiteral("images/č a.png") << QByteArray("x")
            << false << QStringLiteral("images/c_a.png")
            << QStringList{QStringLiteral("images/c_a.png"), QStringLiteral("images/č a.png")}
            << QByteArray("unsafe") << false;
        // A file the source doesn't have is not an error: the message is empty, the path is
        // unchanged and nothing is created. The folder copy reports it through its missing flag
        // alone.
        QTest::newRow("missing source") << QStringLiteral("images/none.png") << QString()
                                        << QByteArray() << false << QStringLiteral("images/none.png")
                                        << QStringList() << QByteArray() << true;
        // From root/s/t/ this path leads to root/outside.png, which init() does create. The copy
        // must treat it as missing although it could be read, and must not write to
        // root/x/outside.png, where the same path leads from dest.
        QTest::newRow("leaves both folders") << QStringLiteral("../../outside.png") << QString()
                                             << QByteArray() << false
                                             << QStringLiteral("../../outside.png") << QStringList()
                                             << QByteArray() << true;
        // A path starting with ":/" names a Qt resource, not a file of the title. The folder copy
        // leaves it alone and, unlike for an absent file, doesn't set the missing flag.
        if (fromFolder)
            QTest::newRow("resource") << QStringLiteral(":/images/a.png") << QString() << QByteArray()
                                      << false << QStringLiteral(":/images/a.png") << QStringList()
                                      << QByteArray() << false;
    }

    // The destination lies one level deeper than the source, so an escaping path ends at different
    // places on the two sides. From dest, "../../outside.png" would be root/x/outside.png and
    // "../outside.png" would be root/x/y/outside.png; neither may appear, and the source side's
    // root/outside.png must keep its content.
    void checkNothingOutside()
    {
        QVERIFY(!QFileInfo::exists(root->path() + QStringLiteral("/x/outside.png")));
        QVERIFY(!QFileInfo::exists(root->path() + QStringLiteral("/x/y/outside.png")));
        QCOMPARE(vqtest::readFileAt(root->path() + QStringLiteral("/outside.png")), QByteArray("secret"));
    }

    // A source title on its own connection (a database file standing for
    // the title's), reading from the source folder or from the archive.
    std::unique_ptr<vq::SourceTitle> openSource(bool fromZip)
    {
        std::unique_ptr<vq::SourceTitle> title(new vq::SourceTitle);
        const QString databasePath = root->path() + QStringLiteral("/~source.vq");
        // SQLite opens an empty file as a valid database without tables, which is enough here
        // because the tests using this title need just an open connection.
        writeAt(databasePath, QByteArray());
        // The title holds the connection by pointer; SourceTitle::close() sets it to null and
        // removes the registered name, as copiesFromSource() checks.
        title->connection = new QSqlDatabase(
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(sourceConnection)));
        title->connection->setDatabaseName(databasePath);
        if (!title->connection->open())
            return nullptr;
        // The base folder means two things: with an archive it is the prefix of the entry names
        // inside it, "t/", and without one it is a folder on disk. Both end with a slash, so an
        // item path can be appended directly.
        if (fromZip) {
            title->archive = unzOpen64(QFile::encodeName(archive).constData());
            title->baseFolder = QStringLiteral("t/");
        } else {
            title->baseFolder = source;
        }
        return title;
    }

    // Must run before the copy, since the file it makes is what the copy collides with. QFETCH
    // works in a helper too, because it reads the current data row.
    void prepareExisting()
    {
        QFETCH(QString, existing);
        QFETCH(QByteArray, existingData);
        if (!existing.isEmpty())
            writeAt(dest + existing, existingData);
    }

    // The path is the one the copy has already changed, and the result is its message, empty on
    // success. Rows for missing or refused files also expect an empty message.
    void checkCopy(const QString &path, const QString &result)
    {
        QFETCH(QString, expectedPath);
        QFETCH(QStringList, expectedFiles);
        QFETCH(QByteArray, expectedData);
        QFETCH(QString, existing);
        QFETCH(QByteArray, existingData);
        QFETCH(bool, overwrite);
        QCOMPARE(result, QString());
        QCOMPARE(path, expectedPath);
        QCOMPARE(destFiles(), expectedFiles);
        if (!expectedData.isEmpty())
            QCOMPARE(vqtest::readFileAt(dest + expectedPath), expectedData);
        // Without overwrite, a file that was there before must keep its bytes, whether it was
        // reused, or the copy took another name.
        if (!existing.isEmpty() && !overwrite)
            QCOMPARE(vqtest::readFileAt(dest + existing), existingData);
        checkNothingOutside();
    }

private slots:
    // Qt Test calls this before each data row, and skips the row's test function if a check here
    // fails.
    void init()
    {
        root.reset(new QTemporaryDir);
        QVERIFY(root->isValid());
        source = root->path() + QStringLiteral("/s/t/");
        dest = root->path() + QStringLiteral("/x/y/t/");
        archive = root->path() + QStringLiteral("/title.zip");
        writeAt(source + QStringLiteral("images/a.png"), "picture A");
        // The same name as a.png apart from the accented letter and the space, with other content,
        // so a mix-up of the two would show in the comparison.
        writeAt(source + QStringLiteral("images/č a.png"), "unsafe");
        writeAt(source + QStringLiteral("images/a_prev.png"), "preview");
        writeAt(source + QStringLiteral("images/a_big.png"), "large");
        writeAt(source + QStringLiteral("swf/user_swf/exc0001/index.html"), "<html></html>");
        writeAt(source + QStringLiteral("swf/user_swf/exc0001/data/x.js"), "var x;");
        // These two files lie outside the source folder at the places "../../outside.png" and
        // "../outside.png" lead to. They really exist, so a copy that followed such a path would
        // succeed and be noticed.
        writeAt(root->path() + QStringLiteral("/outside.png"), "secret");
        writeAt(root->path() + QStringLiteral("/s/outside.png"), "secret too");
        QVERIFY(QDir().mkpath(dest));
        QVERIFY(vqtest::makeTitleFile(dest + QStringLiteral("dest.vq"), QStringLiteral("Dest"), 800, 600));

        zipFile zip = zipOpen(QFile::encodeName(archive).constData(), APPEND_STATUS_CREATE);
        QVERIFY(zip);
        // The error is kept and compared after zipClose(), so the archive is closed even when
        // adding the folder failed. Entries get the prefix "t/", for example t/images/a.png.
        const QString error = vq::zipAddFolder(zip, source, QStringLiteral("t/"));
        QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
        QCOMPARE(error, QString());
    }

    void cleanup()
    {
        // Passing false fetches the connection without opening it. In tests that never added it
        // this gives an invalid handle, and closing and removing then do nothing.
        QSqlDatabase::database(QLatin1String(destConnection), false).close();
        QSqlDatabase::removeDatabase(QLatin1String(destConnection));
        // Comes last, after the connection is closed, because an open database file can't be
        // deleted on some systems.
        root.reset();
    }

    void copiesFromFolder_data()
    {
        addCopyColumns();
        addCopyRows(true);
    }

    void copiesFromFolder()
    {
        QFETCH(QString, path);
        QFETCH(bool, overwrite);
        prepareExisting();
        bool missing = false;
        // The path is passed by reference and may come back changed, for example to
        // images/a-0000.png; checkCopy() compares that new value.
        const QString result = vq::copyFileFromFolder(path, source, dest, overwrite, &missing);
        checkCopy(path, result);
        QFETCH(bool, expectedMissing);
        QCOMPARE(missing, expectedMissing);
    }

    void copiesFromZip_data()
    {
        addCopyColumns();
        addCopyRows(false);
    }

    void copiesFromZip()
    {
        QFETCH(QString, path);
        QFETCH(bool, overwrite);
        prepareExisting();
        unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
        QVERIFY(zip);
        // The archive copy has no missing flag, so the expectedMissing column goes unread here.
        // The archive is closed before the checks, so a failed check can't leave it open when
        // cleanup() deletes the folder.
        const QString result = vq::copyFileFromZip(path, zip, QStringLiteral("t/"), dest, overwrite);
        unzClose(zip);
        checkCopy(path, result);
    }

    // A plain file where the copy needs a folder: the copy fails and says so.
    void reportsAFailedCopy_data()
    {
        QTest::addColumn<bool>("fromZip");
        QTest::newRow("folder") << false;
        QTest::newRow("archive") << true;
    }

    void reportsAFailedCopy()
    {
        QFETCH(bool, fromZip);
        // The name "images" is taken by a plain file, so the folder for images/a.png can't be
        // made. The file in the way must survive, and no partial copy may remain.
        writeAt(dest + QStringLiteral("images"), "in the way");
        QString path = QStringLiteral("images/a.png");
        QString result;
        if (fromZip) {
            unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
            QVERIFY(zip);
            result = vq::copyFileFromZip(path, zip, QStringLiteral("t/"), dest, false);
            unzClose(zip);
        } else {
            result = vq::copyFileFromFolder(path, source, dest, false);
        }
        QCOMPARE(result, QStringLiteral("Nepodařilo se zkopírovat soubor images/a.png"));
        QCOMPARE(destFiles(), QStringList{QStringLiteral("images")});
    }

    // The columns fill one item row and the exercisePath argument. The source's preview and large
    // picture exist in each row, so their absence from expectedFiles means they were left out on
    // purpose.
    void copiesItemFiles_data()
    {
        QTest::addColumn<bool>("fromZip");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("prevImg");
        QTest::addColumn<QString>("highresImg");
        QTest::addColumn<QString>("exercisePath");
        QTest::addColumn<QString>("expectedSrc");
        QTest::addColumn<QStringList>("expectedFiles");

        const QString a = QStringLiteral("images/a.png");
        const QString prev = QStringLiteral("images/a_prev.png");
        const QString big = QStringLiteral("images/a_big.png");
        const QString web = QStringLiteral("swf/user_swf/exc0001/index.html");
        // The lists are in the sorted order of destFiles(). The keep.txt of exc0004 is made by the
        // test itself, so it appears in each of them.
        const QStringList exc5 = {QStringLiteral("swf/user_swf/exc0004/keep.txt"),
                                  QStringLiteral("swf/user_swf/exc0005/data/x.js"),
                                  QStringLiteral("swf/user_swf/exc0005/index.html")};
        const QStringList exc9 = {QStringLiteral("swf/user_swf/exc0004/keep.txt"),
                                  QStringLiteral("swf/user_swf/exc0009/data/x.js"),
                                  QStringLiteral("swf/user_swf/exc0009/index.html")};
        const QStringList keep = {QStringLiteral("swf/user_swf/exc0004/keep.txt")};
        for (const bool zip : {false, true}) {
            const char *from = zip ? "archive: " : "folder: ";
            // For a picture the large version is copied along with src, but the preview is not.
            QTest::newRow(qPrintable(from + QStringLiteral("picture without its preview")))
                << zip << QStringLiteral("image") << a << prev << big << QString() << a
                << (QStringList{a, big} + keep);
            // For a sound the preview is copied, and it is copied even though the sound file
            // itself is missing in the source.
            QTest::newRow(qPrintable(from + QStringLiteral("preview of a sound")))
                << zip << QStringLiteral("audio") << QStringLiteral("audio/none.mp3") << prev
                << QString() << QString() << QStringLiteral("audio/none.mp3") << (QStringList{prev} + keep);
            // The source's exc0001 becomes exc0005 as a whole folder, data/x.js included, and src
            // follows it. Numbers 1 and 2 are unused in the destination too, but such gaps below
            // the used numbers are not filled.
            QTest::newRow(qPrintable(from + QStringLiteral("exercise in the next free folder")))
                << zip << QStringLiteral("web") << web << QString() << QString() << QString()
                << QStringLiteral("swf/user_swf/exc0005/index.html") << exc5;
            // The given path supplies the folder, with backslashes accepted, while the file name
            // still comes from src: exc0009\other.html and index.html give exc0009/index.html.
            QTest::newRow(qPrintable(from + QStringLiteral("exercise into a given folder")))
                << zip << QStringLiteral("web") << web << QString() << QString()
                << QStringLiteral("swf\\user_swf\\exc0009\\other.html")
                << QStringLiteral("swf/user_swf/exc0009/index.html") << exc9;
            // The folder of this src is the parent of the title folder, so nothing is copied, src
            // stays as it was and no error is returned.
            QTest::newRow(qPrintable(from + QStringLiteral("exercise folder outside")))
                << zip << QStringLiteral("web") << QStringLiteral("../index.html") << QString()
                << QString() << QString() << QStringLiteral("../index.html") << keep;
            QTest::newRow(qPrintable(from + QStringLiteral("picture outside")))
                << zip << QStringLiteral("image") << QStringLiteral("../../outside.png") << QString()
                << QStringLiteral("../outside.png") << QString() << QStringLiteral("../../outside.png")
                << keep;
            QTest::newRow(qPrintable(from + QStringLiteral("address left alone")))
                << zip << QStringLiteral("video2") << QStringLiteral("http://host/a.png") << QString()
                << QString() << QString() << QStringLiteral("http://host/a.png") << keep;
        }
    }

    void copiesItemFiles()
    {
        QFETCH(bool, fromZip);
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, prevImg);
        QFETCH(QString, highresImg);
        QFETCH(QString, exercisePath);
        QFETCH(QString, expectedSrc);
        QFETCH(QStringList, expectedFiles);

        // The destination names exercise folder 3 in a row and has 4 on disk.
        writeAt(dest + QStringLiteral("swf/user_swf/exc0004/keep.txt"), "kept");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(destConnection));
        db.setDatabaseName(dest + QStringLiteral("dest.vq"));
        QVERIFY(db.open());
        // The row names exc0003 without a folder on disk, so the next number has to fit both the
        // database and the disk: 3 is named, 4 exists, 5 is free.
        QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, "
                                               "layer, src) values(1, 'web', 0, 0, 10, 10, 1, ?);"),
                                {QStringLiteral("swf/user_swf/exc0003/index.html")},
                                QLatin1String(destConnection)) >= 0);

        vq::FileItem row;
        // The qualified name picks the type member of the FileItemCache base class.
        row.FileItemCache::type = type;
        row.src = src;
        row.prevImg = prevImg;
        row.highresImg = highresImg;
        QString result;
        if (fromZip) {
            unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
            QVERIFY(zip);
            result = vq::copyItemFiles(row, zip, QStringLiteral("t/"), dest, &db, exercisePath, false);
            unzClose(zip);
        } else {
            // A null archive makes the copy read from the folder, and the next argument is then a
            // path on disk instead of a prefix of entry names.
            result = vq::copyItemFiles(row, nullptr, source, dest, &db, exercisePath, false);
        }
        QCOMPARE(result, QString());
        QCOMPARE(row.src, expectedSrc);
        // Files refused, missing or not copied for the type leave their fields as they were, and
        // here the copied ones keep their names as well, since nothing in the destination collides
        // with them.
        QCOMPARE(row.prevImg, prevImg);
        QCOMPARE(row.highresImg, highresImg);
        QCOMPARE(destFiles(), expectedFiles);
        QCOMPARE(vqtest::readFileAt(dest + QStringLiteral("swf/user_swf/exc0004/keep.txt")), QByteArray("kept"));
        checkNothingOutside();
    }

    // A failed src copy names the row in the message.
    void failureNamesTheRow()
    {
        writeAt(dest + QStringLiteral("images"), "in the way");
        vq::FileItem row;
        row.FileItemCache::type = QStringLiteral("image");
        row.src = QStringLiteral("images/a.png");
        row.id = 12;
        row.pgId = 3;
        row.locked = true;
        row.name = QStringLiteral("Obrázek");
        // A picture needs no exercise folder, so the call works without a database and with an
        // empty exercise path. The message is the one of the single file copy, followed by the
        // row's values; deact=0 comes from a field the test doesn't set.
        QCOMPARE(vq::copyItemFiles(row, nullptr, source, dest, nullptr, QString(), false),
                 QStringLiteral("Nepodařilo se zkopírovat soubor images/a.png\nVlastnosti položky:\n"
                                "type=image id=12 pgId=3 locked=1 deact=0 name=Obrázek"));
    }
    void copiesFromSource_data()
    {
        QTest::addColumn<bool>("fromZip");
        QTest::newRow("folder") << false;
        QTest::newRow("archive") << true;
    }

    // The source's archive or folder is read; closing it removes the
    // connection and, for an archive, the database file taken out of it.
    void copiesFromSource()
    {
        QFETCH(bool, fromZip);
        // Differs from the source's a.png, so src has to move to a-0000.png, while the large
        // picture meets no such file and keeps its name.
        writeAt(dest + QStringLiteral("images/a.png"), "other");
        std::unique_ptr<vq::SourceTitle> title = openSource(fromZip);
        QVERIFY(title);
        vq::FileItem row;
        row.FileItemCache::type = QStringLiteral("image");
        row.src = QStringLiteral("images/a.png");
        row.highresImg = QStringLiteral("images/a_big.png");
        QCOMPARE(vq::copyItemFilesFromSource(row, *title, dest, nullptr, QString(), false), QString());
        QCOMPARE(row.src, QStringLiteral("images/a-0000.png"));
        QCOMPARE(vqtest::readFileAt(dest + row.src), QByteArray("picture A"));
        QCOMPARE(vqtest::readFileAt(dest + QStringLiteral("images/a_big.png")), QByteArray("large"));
        title->close();
        QVERIFY(!title->connection);
        QVERIFY(!title->archive);
        QVERIFY(!QSqlDatabase::contains(QLatin1String(sourceConnection)));
        // With a folder the database is the title's own file and must stay; with an archive it is
        // a temporary copy and must go.
        QCOMPARE(QFileInfo::exists(root->path() + QStringLiteral("/~source.vq")), !fromZip);
        // A second close() finds connection and archive already null and must cope with that.
        title->close();
    }

    // Unlike the copy, a sync never renames: a file either is equal, is missing and gets copied
    // under its own path, or stops the sync. The expected result is 0 when nothing differs and 1
    // when a destination file has other content.
    void syncsItemFiles_data()
    {
        QTest::addColumn<bool>("fromZip");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("highresImg");
        QTest::addColumn<QString>("existing");        // a destination file made first
        QTest::addColumn<QByteArray>("existingData");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<int>("expectedResult");
        QTest::addColumn<QStringList>("expectedFiles");

        const QString a = QStringLiteral("images/a.png");
        const QString big = QStringLiteral("images/a_big.png");
        const QString index = QStringLiteral("swf/user_swf/exc0001/index.html");
        const QString script = QStringLiteral("swf/user_swf/exc0001/data/x.js");
        for (const bool fromZip : {false, true}) {
            const QByteArray from = fromZip ? "archive: " : "folder: ";
            QTest::newRow(QByteArray(from + "missing files copied").constData())
                << fromZip << "image" << a << big << QString() << QByteArray() << true << 0
                << QStringList{a, big};
            // With copy off the files are compared but none is made, so two files missing in the
            // destination still give 0 and an empty list.
            QTest::newRow(QByteArray(from + "only checked").constData())
                << fromZip << "image" << a << big << QString() << QByteArray() << false << 0
                << QStringList();
            QTest::newRow(QByteArray(from + "equal file kept").constData())
                << fromZip << "image" << a << big << a << QByteArray("picture A") << true << 0
                << QStringList{a, big};
            // The src picture is missing in the destination and could be copied, but the large
            // picture differs. That a.png doesn't appear shows that all the row's files are
            // compared before the first one is written.
            QTest::newRow(QByteArray(from + "different file stops before copying").constData())
                << fromZip << "image" << a << big << big << QByteArray("changed") << true << 1
                << QStringList{big};
            // Naming index.html brings the other files of its exercise folder along, under the
            // same folder number as in the source.
            QTest::newRow(QByteArray(from + "whole exercise folder").constData())
                << fromZip << "web" << index << QString() << QString() << QByteArray() << true << 0
                << QStringList{script, index};
            // The second path starts inside the title but climbs out of it:
            // images/../../../outside.png also leads to root/outside.png. Both are passed over
            // without an error.
            QTest::newRow(QByteArray(from + "paths leaving the folders").constData())
                << fromZip << "image" << QStringLiteral("../../outside.png")
                << QStringLiteral("images/../../../outside.png") << QString() << QByteArray() << true << 0
                << QStringList();
            QTest::newRow(QByteArray(from + "missing in the source").constData())
                << fromZip << "image" << QStringLiteral("images/none.png") << QString() << QString()
                << QByteArray() << true << 0 << QStringList();
        }
    }

    void syncsItemFiles()
    {
        QFETCH(bool, fromZip);
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, highresImg);
        QFETCH(QString, existing);
        QFETCH(QByteArray, existingData);
        QFETCH(bool, copy);
        QFETCH(int, expectedResult);
        QFETCH(QStringList, expectedFiles);
        if (!existing.isEmpty())
            writeAt(dest + existing, existingData);
        std::unique_ptr<vq::SourceTitle> title = openSource(fromZip);
        QVERIFY(title);
        vq::FileItem row;
        row.FileItemCache::type = type;
        row.src = src;
        row.highresImg = highresImg;
        QString error;
        QCOMPARE(vq::syncItemFiles(error, row, *title, dest, copy), expectedResult);
        QCOMPARE(error, QString());
        // The row is never pointed at another file, whatever the result.
        QCOMPARE(row.src, src);
        QCOMPARE(destFiles(), expectedFiles);
        // This holds for the equal file and for the differing one, as a sync doesn't overwrite
        // either.
        if (!existing.isEmpty())
            QCOMPARE(vqtest::readFileAt(dest + existing), existingData);
        checkNothingOutside();
    }

    // A file in the way of a folder the copy needs is reported.
    void syncReportsAFailedCopy()
    {
        writeAt(dest + QStringLiteral("images"), "in the way");
        std::unique_ptr<vq::SourceTitle> title = openSource(false);
        QVERIFY(title);
        vq::FileItem row;
        row.FileItemCache::type = QStringLiteral("image");
        row.src = QStringLiteral("images/a.png");
        QString error;
        // A failure gives -1 and fills the error, apart from 1 for differing files, which leaves
        // it empty. The message names the folder that couldn't be made, in the system's own
        // separators, and not the file as the copy's message does.
        QCOMPARE(vq::syncItemFiles(error, row, *title, dest, true), -1);
        QCOMPARE(error, QStringLiteral("Nepodařilo se vytvořit složku %1.")
                            .arg(QDir::toNativeSeparators(dest + QStringLiteral("images"))));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstItemFileCopy)
#include "tst_itemfilecopy.moc"
