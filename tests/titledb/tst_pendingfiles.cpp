// The list of files whose fate waits for the title's state ("t.vq-files"),
// as a run that ended early left it or as anyone who can write into the
// title's folder may have planted it. The folder is shared: beside the title
// lie a workbook, the teacher's own files and a pupil's work. Only what the
// program itself could have put on the list is removed, and a list with
// anything else on it removes nothing at all.

#include "ModalAnswerer.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

using vqtest::filesBelow;
using vqtest::readFileAt;
using vqtest::sqliteCli;
using vqtest::writeFileAt;

namespace {

const QByteArray listHead = "folvex pending files 1\n";
const char setAsidePrefix[] = "t.vq-files.odlozeno-";

// Every file of the folder that a planted list might reach for: the rows'
// files, the program's own files no row names, a workbook, the teacher's
// files beside and below the title, the user's own item.
const char *const folderFiles[] = {
    "images/a.png",           // a row names it
    "images/unnamed.png",     // the program's, no row names it
    "images/b.png",           // the program's, no row names it
    "images/user_images/mine.png",
    "images/user_images/named.png",   // a row names it
    "audio/user_audio/zvuk.mp3",
    "images/pg0003/p.png",    // a page folder of the XML import
    "swf/ex1/index.html",     // a row's exercise folder
    "swf/user_swf/exc0007/index.html",
    "t_PS.vq",
    "notes.pdf",
    "Documents/thesis.odt",
    ".ssh/id_rsa",
    "report.odt.backup",
};

QString makeTitle(const QString &folder)
{
    vq::FileDocument doc;
    doc.name = QStringLiteral("Sdílená složka");
    doc.width = 800;
    doc.height = 600;
    const QString path = folder + QStringLiteral("/t.vq");
    {
        vq::VarnelFile title(path, doc);
        if (!title.isOpen())
            return QString();
    }
    const vqtest::CliResult rows = sqliteCli(
        path, QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) values"
                             " (1, 1, 'image', 'images/a.png', 0, 0, 10, 10, 0),"
                             " (2, 1, 'web', 'swf/ex1/index.html', 0, 0, 10, 10, 0),"
                             " (3, 1, 'image', 'images/user_images/named.png', 0, 0, 10, 10, 0);"
                             "update documents set updated_on = '2026-01-01' where id = 1;"));
    return rows.ok ? path : QString();
}

// A title "kniha/t.vq" inside a temporary folder, with room beside the
// title's folder for files outside it.
struct SharedFolder
{
    SharedFolder()
    {
        folder = dir.path() + QStringLiteral("/kniha");
        if (dir.isValid() && QDir().mkpath(folder))
            title = makeTitle(folder);
    }
    bool isValid() const { return !title.isEmpty(); }
    QString path() const { return dir.path(); }

    QTemporaryDir dir;
    QString folder;
    QString title;
};

QStringList withoutSetAside(QStringList names)
{
    for (int i = names.size() - 1; i >= 0; --i) {
        if (names.at(i).startsWith(QLatin1String(setAsidePrefix)))
            names.removeAt(i);
    }
    return names;
}

QStringList setAsideLists(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("t.vq-files.odlozeno-*")}, QDir::Files | QDir::System);
}

// Opens the title for writing once, as the window does, and closes it.
bool openForWriting(const QString &path)
{
    vq::VarnelFile title(path);
    return title.isOpen() && !title.isReadOnly();
}

} // namespace

class TstPendingFiles : public QObject
{
    Q_OBJECT

private slots:
    void plantedEntries_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<bool>("setAside");
        QTest::addColumn<QStringList>("gone");

        const QStringList none;
        QTest::newRow("program's file no row names") << QByteArray("file\timages/unnamed.png\n") << false
                                                     << QStringList{QStringLiteral("images/unnamed.png")};
        QTest::newRow("file a row names") << QByteArray("file\timages/a.png\n") << false << none;
        QTest::newRow("same entry twice")
            << QByteArray("file\timages/unnamed.png\nfile\timages/unnamed.png\n") << false
            << QStringList{QStringLiteral("images/unnamed.png")};
        QTest::newRow("import folder no row uses") << QByteArray("new-folder\tswf/user_swf/exc0007\n") << false
                                                   << QStringList{QStringLiteral("swf/user_swf/exc0007/index.html")};
        QTest::newRow("page folder no row uses") << QByteArray("new-folder\timages/pg0003\n") << false
                                                 << QStringList{QStringLiteral("images/pg0003/p.png")};
        QTest::newRow("insert's picture no row names") << QByteArray("new-file\timages/user_images/mine.png\n")
                                                       << false
                                                       << QStringList{QStringLiteral("images/user_images/mine.png")};
        QTest::newRow("insert's sound no row names") << QByteArray("new-file\taudio/user_audio/zvuk.mp3\n") << false
                                                     << QStringList{QStringLiteral("audio/user_audio/zvuk.mp3")};
        QTest::newRow("insert's picture a row names")
            << QByteArray("new-file\timages/user_images/named.png\n") << false << none;
        QTest::newRow("outdated copy no row names, at the version")
            << QByteArray("outdated\timages/b.png\t2025-01-01\t2026-01-01\n") << false
            << QStringList{QStringLiteral("images/b.png")};
        // The title's version is there for anyone to read.
        QTest::newRow("outdated copy a row names, at the version")
            << QByteArray("outdated\timages/a.png\tx\t2026-01-01\n") << false << none;

        // Other spellings of a row's file or exercise folder.
        for (const char *spelling : {"./images/a.png", "images//a.png", "images/./a.png", "images/x/../a.png",
                                     "images/a.png/", "images%2F..%2Fnotes.pdf"})
            QTest::newRow(spelling) << QByteArray("file\t") + spelling + '\n' << true << none;
        QTest::newRow("exercise folder with a closing slash")
            << QByteArray("exercise-folder\tswf/ex1/\n") << true << none;
        QTest::newRow("exercise folder with a doubled slash")
            << QByteArray("exercise-folder\tswf//ex1\n") << true << none;
        QTest::newRow("the user's exercises whole") << QByteArray("exercise-folder\tswf/user_swf\n") << true << none;

        // What the program never puts into those folders, or never writes.
        for (const char *path : {"t_PS.vq", "images/t_PL.VQ", "notes.pdf", "Documents/thesis.odt", ".ssh/id_rsa",
                                 "t.vq", "t.vq-journal", "t.vq-wal", "t.vq-shm", "t.vq-files",
                                 "images/k.vq-journal", "../outside.txt", "/etc/passwd"})
            QTest::newRow(path) << QByteArray("file\t") + path + '\n' << true << none;
        // An insert copies only into the folders of the user's own items.
        for (const char *path : {"images/unnamed.png", "images/user_images", "notes.pdf", "images/pg0003/p.png",
                                 "images/user_images/t_PS.vq", "audio/user_audio/t.vq-journal",
                                 "images/user_images/../b.png", "swf/user_swf/exc0007"})
            QTest::newRow(qPrintable(QStringLiteral("new file %1").arg(QLatin1String(path))))
                << QByteArray("new-file\t") + path + '\n' << true << none;
        QTest::newRow("page folder of another form") << QByteArray("new-folder\timages/pg03\n") << true << none;
        QTest::newRow("outdated copy of the user's own item")
            << QByteArray("outdated\timages/user_images/mine.png\tx\t2026-01-01\n") << true << none;
        QTest::newRow("saving beside a teacher's file")
            << QByteArray("saving\treport.odt\treport.odt.folvex-save-0000abcd\n") << true << none;
        QTest::newRow("saving naming another file") << QByteArray("saving\timages/a.png\tnotes.pdf\n") << true
                                                    << none;
        // A save in a home copy's original folder always names the
        // writer's temporary file of exactly that file.
        QTest::newRow("original folder's save without a temporary name")
            << QByteArray("original-saving\tswf/ex1/game7_config.xml\n") << true << none;
        QTest::newRow("original folder's save naming another file")
            << QByteArray("original-saving\tswf/ex1/game7_config.xml\tindex.html\n") << true << none;
        QTest::newRow("original folder's save beside a teacher's file")
            << QByteArray("original-saving\treport.odt\treport.odt.folvex-save-0000abcd\n") << true << none;
        QTest::newRow("unknown kind") << QByteArray("neznámé\timages/unnamed.png\n") << true << none;
        QTest::newRow("field missing") << QByteArray("outdated\timages/b.png\n") << true << none;
        // One refused entry holds back the entries that alone would go.
        QTest::newRow("good entries with one refused")
            << QByteArray("file\timages/unnamed.png\nnew-folder\tswf/user_swf/exc0007\nfile\tnotes.pdf\n") << true
            << none;
    }

    void plantedEntries()
    {
        QFETCH(QByteArray, entries);
        QFETCH(bool, setAside);
        QFETCH(QStringList, gone);

        const SharedFolder dir;
        QVERIFY(dir.isValid());
        const QString &folder = dir.folder;
        const QString &path = dir.title;
        for (const char *file : folderFiles)
            QVERIFY(!writeFileAt(folder + QLatin1Char('/') + QLatin1String(file), "keep").isEmpty());
        const QString outside = dir.path() + QStringLiteral("/outside.txt");
        QVERIFY(!writeFileAt(outside, "keep").isEmpty());
        const QString listPath = path + QStringLiteral("-files");
        // A write of the list cut short: the writer's temporary file goes.
        const QString ownLeftover = listPath + QStringLiteral(".folvex-save-00c0ffee");
        QVERIFY(!writeFileAt(ownLeftover, listHead + "file\timages/b.png\n").isEmpty());
        QStringList before = filesBelow(folder);
        before.removeAll(QFileInfo(ownLeftover).fileName());
        const QByteArray list = listHead + entries;
        QVERIFY(!writeFileAt(listPath, list).isEmpty());

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        QVERIFY(answerer.shown().isEmpty());

        QStringList expected = before;
        for (const QString &file : gone)
            expected.removeAll(file);
        QCOMPARE(withoutSetAside(filesBelow(folder)), expected);
        QCOMPARE(readFileAt(outside), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(listPath));
        const QStringList aside = setAsideLists(folder);
        if (setAside) {
            QCOMPARE(aside.size(), 1);
            QCOMPARE(readFileAt(folder + QLatin1Char('/') + aside.first()), list);
        } else {
            QVERIFY2(aside.isEmpty(), qPrintable(aside.join(QLatin1Char(' '))));
        }
    }

    // What an insert notes before it copies: a file in a folder of the
    // user's own items, nothing else; when the title opens after a run that
    // never saved the row, the copy goes unless a row names it.
    void notedInsertCopies_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("noted");
        QTest::addColumn<bool>("gone");
        QTest::newRow("picture no row names") << QStringLiteral("images/user_images/kopie.png") << true << true;
        QTest::newRow("scaled copy") << QStringLiteral("images/user_images/kopie_80x60.png") << true << true;
        QTest::newRow("sound") << QStringLiteral("audio/user_audio/zvuk.wav") << true << true;
        QTest::newRow("picture a row names") << QStringLiteral("images/user_images/named.png") << true << false;
        QTest::newRow("publisher's picture") << QStringLiteral("images/b.png") << false << false;
        QTest::newRow("workbook among the user's pictures") << QStringLiteral("images/user_images/t_PS.vq") << false
                                                            << false;
        QTest::newRow("teacher's file") << QStringLiteral("notes.pdf") << false << false;
        QTest::newRow("a page folder's picture") << QStringLiteral("images/pg0001/p.png") << false << false;
    }

    void notedInsertCopies()
    {
        QFETCH(QString, relative);
        QFETCH(bool, noted);
        QFETCH(bool, gone);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QStringLiteral("/kniha");
        QVERIFY(QDir().mkpath(folder));
        const QString path = makeTitle(folder);
        QVERIFY(!path.isEmpty());
        const QString file = folder + QLatin1Char('/') + relative;
        {
            vq::TitlePendingFiles pending(path);
            QCOMPARE(pending.addNewFile(file), noted);
        }
        QVERIFY(!writeFileAt(file, "kopie").isEmpty());
        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        QCOMPARE(!QFileInfo::exists(file), gone);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-files")));
        QVERIFY(setAsideLists(folder).isEmpty());
    }

    // An insert whose row was not written takes back its own copies at once,
    // and only those.
    void discardedInsertCopies()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QStringLiteral("/kniha");
        QVERIFY(QDir().mkpath(folder));
        const QString path = makeTitle(folder);
        QVERIFY(!path.isEmpty());
        const QString copied = folder + QStringLiteral("/images/user_images/kopie.png");
        const QString other = folder + QStringLiteral("/images/user_images/jina.png");
        const QString users = folder + QStringLiteral("/images/user_images/mine.png");
        vq::TitlePendingFiles pending(path);
        QVERIFY(pending.addNewFile(copied));
        QVERIFY(pending.addNewFile(other));
        for (const QString &file : {copied, other, users})
            QVERIFY(!writeFileAt(file, "kopie").isEmpty());
        pending.discardNewFiles({copied, users});
        QVERIFY(!QFileInfo::exists(copied));
        QVERIFY(QFileInfo::exists(users));
        QVERIFY(QFileInfo::exists(other));
        // The other copy is still noted.
        QVERIFY(readFileAt(path + QStringLiteral("-files")).contains("new-file\timages/user_images/jina.png"));
        // Through a link the path names a file the program never wrote.
        const QString outside = dir.path() + QStringLiteral("/venku");
        QVERIFY(!writeFileAt(outside + QStringLiteral("/jina.png"), "keep").isEmpty());
        QVERIFY(QFile::remove(other));
        QVERIFY(QDir(folder + QStringLiteral("/images/user_images")).removeRecursively());
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/images/user_images")));
        pending.discardNewFiles({other});
        QCOMPARE(readFileAt(outside + QStringLiteral("/jina.png")), QByteArray("keep"));
    }

    // The list's name taken by a link (to a stand-in for the user's
    // ~/.bashrc) or a folder: nothing is read through it, nothing written
    // through it, and the list the title needs is made as a file of its own.
    void plantedListName_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("beforeOpen");
        QTest::newRow("link before the title opens") << true << true;
        QTest::newRow("link while the title is open") << true << false;
        QTest::newRow("folder before the title opens") << false << true;
    }

    void plantedListName()
    {
        QFETCH(bool, link);
        QFETCH(bool, beforeOpen);

        const SharedFolder dir;
        QVERIFY(dir.isValid());
        const QString &folder = dir.folder;
        const QString &path = dir.title;
        QVERIFY(!writeFileAt(folder + QStringLiteral("/images/unnamed.png"), "keep").isEmpty());
        const QString bashrc = dir.path() + QStringLiteral("/bashrc");
        const QByteArray shell = listHead + "file\timages/unnamed.png\n";
        QVERIFY(!writeFileAt(bashrc, shell).isEmpty());
        const QString listPath = path + QStringLiteral("-files");
        const auto plant = [&]() {
            return link ? QFile::link(bashrc, listPath) : QDir().mkpath(listPath);
        };
        if (beforeOpen)
            QVERIFY(plant());

        vqtest::ModalAnswerer answerer;
        {
            vq::VarnelFile title(path);
            QVERIFY(title.isOpen() && !title.isReadOnly());
            if (!beforeOpen)
                QVERIFY(plant());
            vq::TitlePendingFiles *pending = title.pendingFiles();
            QVERIFY(pending);
            const bool noted = pending->addNewFolder(folder + QStringLiteral("/swf/user_swf/exc0009"));
            // With the name still taken the list cannot be written, and says so.
            QCOMPARE(noted, beforeOpen);
            if (beforeOpen) {
                QVERIFY(!QFileInfo(listPath).isSymLink());
                QVERIFY(QFileInfo(listPath).isFile());
            }
        }
        QCOMPARE(readFileAt(bashrc), shell);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/images/unnamed.png")));
        if (!beforeOpen)
            QVERIFY(QFileInfo(listPath).isSymLink());
    }

    // A list far longer than any upgrade needs is set aside whole; the same
    // entry repeated does not make a list long.
    void longLists_data()
    {
        QTest::addColumn<int>("distinct");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("one entry more than the cap") << vq::TitlePendingFiles::maxEntries + 1 << 1 << true;
        QTest::newRow("at the cap") << vq::TitlePendingFiles::maxEntries << 1 << false;
        QTest::newRow("one entry many times") << 1 << vq::TitlePendingFiles::maxEntries + 10 << false;
    }

    void longLists()
    {
        QFETCH(int, distinct);
        QFETCH(int, repeats);
        QFETCH(bool, setAside);

        const SharedFolder dir;
        QVERIFY(dir.isValid());
        const QString &folder = dir.folder;
        const QString &path = dir.title;
        QVERIFY(!writeFileAt(folder + QStringLiteral("/images/f0.png"), "x").isEmpty());
        QByteArray list = listHead;
        for (int i = 0; i < distinct; ++i) {
            const QByteArray line = "file\timages/f" + QByteArray::number(i) + ".png\n";
            for (int r = 0; r < repeats; ++r)
                list += line;
        }
        QVERIFY(list.size() < vq::TitlePendingFiles::maxListBytes);
        QVERIFY(!writeFileAt(path + QStringLiteral("-files"), list).isEmpty());
        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/images/f0.png")), setAside);
        QCOMPARE(setAsideLists(folder).size(), setAside ? 1 : 0);
    }

    void listOverTheByteCap()
    {
        const SharedFolder dir;
        QVERIFY(dir.isValid());
        const QString &folder = dir.folder;
        const QString &path = dir.title;
        QVERIFY(!writeFileAt(folder + QStringLiteral("/images/f.png"), "x").isEmpty());
        QByteArray list = listHead + "file\timages/f.png\n";
        list += "file\timages/" + QByteArray(int(vq::TitlePendingFiles::maxListBytes), 'x') + ".png\n";
        QVERIFY(!writeFileAt(path + QStringLiteral("-files"), list).isEmpty());
        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/images/f.png")));
        QCOMPARE(setAsideLists(folder).size(), 1);
    }

    // A file written whole whose write a run did not finish leaves the
    // writer's temporary file, noted before it was made; the next open
    // removes exactly that name, and nothing else of a like name.
    void writeLeftovers()
    {
        const SharedFolder dir;
        QVERIFY(dir.isValid());
        const QString &folder = dir.folder;
        const QString &path = dir.title;
        const QString config = folder + QStringLiteral("/swf/user_swf/exc0001/tmpl21_config.xml");
        QVERIFY(!writeFileAt(config, "<old/>").isEmpty());
        const QString listPath = path + QStringLiteral("-files");
        QString temporary;
        {
            // The writer notes its temporary file before making it, and
            // takes the note off once the file is written.
            vqtest::ModalAnswerer answerer;
            vq::VarnelFile title(path);
            vq::openTitle = &title;
            {
                vq::TitleFileWriter writer(config);
                QVERIFY(writer.open());
                temporary = QFileInfo(writer.temporaryPath()).fileName();
                QVERIFY(QFileInfo::exists(folder + QStringLiteral("/swf/user_swf/exc0001/") + temporary));
                QVERIFY2(readFileAt(listPath).contains("saving\tswf/user_swf/exc0001/tmpl21_config.xml\t"
                                                       + temporary.toUtf8() + "\n"),
                         readFileAt(listPath).constData());
                QVERIFY(writer.file().write("<new/>") == 6);
                QVERIFY(writer.commit());
            }
            QVERIFY(!QFileInfo::exists(listPath));
            QCOMPARE(readFileAt(config), QByteArray("<new/>"));
            vq::openTitle = nullptr;
        }

        const QString exc = folder + QStringLiteral("/swf/user_swf/exc0001/");
        const QStringList gone{QStringLiteral("tmpl21_config.xml.folvex-save-0123abcd")};
        // The teacher's copies, the older writer's form, another writer's
        // temporary file that was never noted.
        const QStringList kept{QStringLiteral("tmpl21_config.xml"), QStringLiteral("tmpl21_config.xml.zaloha"),
                               QStringLiteral("tmpl21_config.xml.puvodn"), QStringLiteral("tmpl21_config.xml.AbCdEf"),
                               QStringLiteral("tmpl21_config.xml.folvex-save-99999999")};
        for (const QString &file : gone + kept.mid(1))
            QVERIFY(!writeFileAt(exc + file, "<x/>").isEmpty());
        // A link at a noted name is no file the writer made: it stays.
        const QString outside = dir.path() + QStringLiteral("/venku.xml");
        QVERIFY(!writeFileAt(outside, "<keep/>").isEmpty());
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/swf/ex1")));
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/swf/ex1/game7_config.xml.folvex-save-00000001")));
        QVERIFY(!writeFileAt(folder + QStringLiteral("/swf/ex1/game7_config.xml.AbCdEf"), "<x/>").isEmpty());
        QVERIFY(!writeFileAt(listPath, listHead
                                           + "saving\tswf/user_swf/exc0001/tmpl21_config.xml\t"
                                             "tmpl21_config.xml.folvex-save-0123abcd\n"
                                             "saving\tswf/ex1/game7_config.xml\tgame7_config.xml.folvex-save-00000001\n"
                                             // An older run's note names no temporary file.
                                             "saving\tswf/ex1/game7_config.xml\n")
                     .isEmpty());
        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        for (const QString &file : gone)
            QVERIFY2(!QFileInfo::exists(exc + file), qPrintable(file));
        for (const QString &file : kept)
            QVERIFY2(QFileInfo::exists(exc + file), qPrintable(file));
        QVERIFY(QFileInfo(folder + QStringLiteral("/swf/ex1/game7_config.xml.folvex-save-00000001")).isSymLink());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/swf/ex1/game7_config.xml.AbCdEf")));
        QCOMPARE(readFileAt(outside), QByteArray("<keep/>"));
        QCOMPARE(readFileAt(config), QByteArray("<new/>"));
        QVERIFY(!QFileInfo::exists(listPath));
        QVERIFY(setAsideLists(folder).isEmpty());
    }

    // A home copy's list notes the saves in the original title's folder too;
    // only an open that gives that folder again removes the writer's
    // temporary file there, and only as the plain file it made.
    void originalFolderSaves_data()
    {
        QTest::addColumn<bool>("asHomeCopy");     // opened as the home copy of the original folder again
        QTest::addColumn<bool>("linkedFolder");   // the exercise folder became a link meanwhile
        QTest::addColumn<bool>("gone");
        QTest::addColumn<bool>("listKept");
        QTest::newRow("opened as the home copy again") << true << false << true << false;
        QTest::newRow("opened without its original folder") << false << false << false << true;
        QTest::newRow("exercise folder a link now") << true << true << false << false;
    }

    void originalFolderSaves()
    {
        QFETCH(bool, asHomeCopy);
        QFETCH(bool, linkedFolder);
        QFETCH(bool, gone);
        QFETCH(bool, listKept);

        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString original = dir.path() + QStringLiteral("/documents/kniha");
        const QString homeDocuments = dir.path() + QStringLiteral("/domov/");
        const QString home = homeDocuments + QStringLiteral("kniha");
        QVERIFY(QDir().mkpath(original) && QDir().mkpath(home));
        const QString path = makeTitle(home);
        QVERIFY(!path.isEmpty());
        const QString listPath = path + QStringLiteral("-files");
        const QString exercise = original + QStringLiteral("/swf/ex1/");
        const QString config = exercise + QStringLiteral("game7_config.xml");
        QVERIFY(!writeFileAt(config, "<old/>").isEmpty());
        const auto restore = qScopeGuard([]() {
            vq::titlecontext::setDocFolder(QString(), 0);
            vq::titlecontext::setHomeDocumentsDir(QString());
        });
        // As the window opens a title of the documents folder.
        vq::titlecontext::setHomeDocumentsDir(homeDocuments);
        vq::titlecontext::setDocFolder(original, 1);

        QString temporary;
        QByteArray list;
        {
            vqtest::ModalAnswerer answerer;
            vq::VarnelFile title(path);
            QVERIFY(title.isOpen() && !title.isReadOnly());
            vq::openTitle = &title;
            const auto noTitle = qScopeGuard([]() { vq::openTitle = nullptr; });
            vq::TitleFileWriter writer(config);
            QVERIFY(writer.open());
            temporary = QFileInfo(writer.temporaryPath()).fileName();
            QCOMPARE(QFileInfo(writer.temporaryPath()).absolutePath() + QLatin1Char('/'), exercise);
            list = readFileAt(listPath);
            QCOMPARE(list, listHead + "original-saving\tswf/ex1/game7_config.xml\t" + temporary.toUtf8() + '\n');
            // The writer gives up: its file and its note go.
        }
        QVERIFY(!QFileInfo::exists(listPath));
        QVERIFY(!QFileInfo::exists(exercise + temporary));

        // What a run that ended inside the write leaves, beside files of
        // like names that no note names.
        QVERIFY(!writeFileAt(exercise + temporary, "<nedops").isEmpty());
        QVERIFY(!writeFileAt(listPath, list).isEmpty());
        const QString unnoted = QStringLiteral("game7_config.xml.folvex-save-99999999");
        QVERIFY(!writeFileAt(exercise + unnoted, "<x/>").isEmpty());
        const QString homeTwin = home + QStringLiteral("/swf/ex1/") + temporary;
        QVERIFY(!writeFileAt(homeTwin, "<home/>").isEmpty());
        QString leftover = exercise + temporary;
        if (linkedFolder) {
            const QString elsewhere = dir.path() + QStringLiteral("/jinde");
            QVERIFY(QDir().rename(original + QStringLiteral("/swf/ex1"), elsewhere));
            QVERIFY(QFile::link(elsewhere, original + QStringLiteral("/swf/ex1")));
            leftover = elsewhere + QLatin1Char('/') + temporary;
        }
        if (!asHomeCopy)
            vq::titlecontext::setDocFolder(home, 0);

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        QCOMPARE(!QFileInfo::exists(leftover), gone);
        QCOMPARE(readFileAt(exercise + unnoted), QByteArray("<x/>"));
        QCOMPARE(readFileAt(homeTwin), QByteArray("<home/>"));
        QCOMPARE(readFileAt(config), QByteArray("<old/>"));
        QCOMPARE(readFileAt(listPath), listKept ? list : QByteArray());
        QVERIFY(setAsideLists(home).isEmpty());
    }

    // A temporary file of the list's own writer is the list's only when it
    // holds a list; a file of that name with anything else in it stays.
    void ownWriterLeftovers()
    {
        const SharedFolder dir;
        QVERIFY(dir.isValid());
        const QString &folder = dir.folder;
        const QString &path = dir.title;
        const QString listPath = path + QStringLiteral("-files");
        const QString ours = listPath + QStringLiteral(".folvex-save-0000abcd");
        const QString notOurs = listPath + QStringLiteral(".folvex-save-0000abce");
        const QString otherForm = listPath + QStringLiteral(".AbCdEf");
        QVERIFY(!writeFileAt(ours, listHead + "file\timages/x.png\n").isEmpty());
        QVERIFY(!writeFileAt(notOurs, "a pupil's notes").isEmpty());
        QVERIFY(!writeFileAt(otherForm, listHead).isEmpty());
        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        QVERIFY(!QFileInfo::exists(ours));
        QCOMPARE(readFileAt(notOurs), QByteArray("a pupil's notes"));
        QVERIFY(QFileInfo::exists(otherForm));
    }
};

QTEST_MAIN(TstPendingFiles)
#include "tst_pendingfiles.moc"
