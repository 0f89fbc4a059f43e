// Removing and copying files and folder trees, reading files, safe renames,
// and bringing exercise media into a title; links that lead out of a tree
// are never followed.

#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/SafeNames.h"
#include "util/TitleFiles.h"

#include "TempTitleDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

// Every row gets a new root folder from init() with an "outside" folder next to the tree under
// test. Tests that place links snapshot outside first and compare it afterwards, so a helper that
// follows a link is caught by what it changed there.
class TestFileOperations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each row, not once per test, so rows never see each other's files.
    void init();
    void removeFile_data();
    void removeFile();
    void removeDirRecursive_data();
    void removeDirRecursive();
    void copyDirOverwrite_data();
    void copyDirOverwrite();
    void copyDirOverwriteOfAFile();
    void copyFileIntoDevice_data();
    void copyFileIntoDevice();
    void readFileToString();
    void renameToSafeFileName_data();
    void renameToSafeFileName();
    void filesDiffer_data();
    void filesDiffer();
    void importUserFile_data();
    void importUserFile();

private:
    // Snapshot of the outside folder as text. It is taken after the links are set up and before
    // the call under test, then compared with a second one.
    QString outsideState() const;

    // Replaced for each row; the old QTemporaryDir deletes its folder when it goes. It is null
    // until the first init(), and the _data functions run before that, so rows cannot contain real
    // paths.
    std::unique_ptr<QTemporaryDir> root;
    QString outside;   // a folder beside every tree the tests work on
};

namespace {

// Callers treat an empty result as a failed write and wrap the call in QVERIFY.
QString write(const QString &path, const QByteArray &bytes = "x")
{
    return vqtest::writeFileAt(path, bytes);
}

// Every entry below folder as "name=content owner-permission-digit", a folder
// as "name/{...}", a link as "name->target".
QString treeState(const QString &folder)
{
    QStringList entries;
    QDir dir(folder);
    // Hidden brings in dot files, and System brings in dangling links, which Qt leaves out
    // otherwise. Sorting by name keeps the text the same from run to run.
    const QFileInfoList infos = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                  | QDir::NoDotAndDotDot, QDir::Name);
    // The digit is the owner part of Qt's permission flags: read 4, write 2, execute 1. A file the
    // owner may read and write shows 6, a read-only one 4. Folders show their contents but no
    // digit.
    for (const QFileInfo &info : infos) {
        const QString name = info.fileName();
        // Links must be tested first, because isDir() looks at the target. A link to a folder
        // would otherwise be walked as if it were part of the tree.
        if (info.isSymLink())
            entries.append(name + QStringLiteral("->") + info.symLinkTarget());
        else if (info.isDir())
            entries.append(name + QStringLiteral("/{") + treeState(info.filePath()) + QLatin1Char('}'));
        else
            entries.append(name + QLatin1Char('=') + QString::fromUtf8(vqtest::readFileAt(info.filePath()))
                           + QStringLiteral(" %1").arg((int(info.permissions()) >> 12) & 7));
    }
    return entries.join(QLatin1Char(' '));
}

} // namespace

void TestFileOperations::init()
{
    // reset() creates the new folder and then destroys the old object, which removes the previous
    // row's folder.
    root.reset(new QTemporaryDir);
    QVERIFY(root->isValid());
    outside = root->path() + QStringLiteral("/outside");
    QVERIFY(!write(outside + QStringLiteral("/keep.txt"), "outside").isEmpty());
    QVERIFY(!write(outside + QStringLiteral("/sub/deep.txt"), "deep").isEmpty());
    // Read-only on purpose: if a helper lifts write protection through a link, the digit in the
    // snapshot turns from 4 to 6 even when the content is untouched.
    QVERIFY(QFile::setPermissions(outside + QStringLiteral("/keep.txt"), QFile::ReadOwner));
}

QString TestFileOperations::outsideState() const
{
    return treeState(outside);
}

void TestFileOperations::removeFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("plain") << "plain" << true;
    QTest::newRow("write-protected") << "protected" << true;
    // The link itself goes, while the file it points to must keep both its content and its
    // permissions.
    QTest::newRow("link to a file outside") << "link" << true;
    QTest::newRow("missing") << "missing" << false;
}

void TestFileOperations::removeFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    const QString before = outsideState();
    const QString path = root->path() + QStringLiteral("/tree/f.txt");
    // The folder is made for every row, so in the "missing" row only the file is absent and not
    // its parent.
    QVERIFY(QDir().mkpath(root->path() + QStringLiteral("/tree")));
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(outside + QStringLiteral("/keep.txt"), path));
    else if (kind != QLatin1String("missing"))
        QVERIFY(!write(path).isEmpty());
    // Applied after writing, since the file could not be filled once it is read-only.
    if (kind == QLatin1String("protected"))
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    QCOMPARE(vq::removeFile(path), removed);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed as well to
    // show that no link is left behind.
    QVERIFY(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink());
    QCOMPARE(outsideState(), before);
}

void TestFileOperations::removeDirRecursive_data()
{
    QTest::addColumn<QStringList>("files");     // relative paths; "name>target" makes a link
    QTest::addColumn<QString>("left");          // what stays of the tree, "" when it is gone

    QTest::newRow("ordinary files") << QStringList{"a.txt", "b/c.txt", "b/d/e.txt"} << QString();
    // A "!" at the end of a name marks a file that is made read-only; the mark is cut off before
    // the file is written.
    QTest::newRow("write-protected files") << QStringList{"a.txt!", "b/c.txt!"} << QString();
    // The hidden file is not deleted, so its folder b and the tree root have to stay. The visible
    // a.txt and the whole of c still go.
    QTest::newRow("hidden file kept with the folders above")
        << QStringList{"a.txt", "b/.hidden", "c/d.txt"} << QStringLiteral("b/{.hidden=x 6}");
    QTest::newRow("link to an outside folder") << QStringList{"a.txt", "b/out>outside"} << QString();
    QTest::newRow("link to an outside file") << QStringList{"out.txt>outside/keep.txt"} << QString();
    // The target "nowhere/x" is never created. The link must still be found and removed, or the
    // tree could not be deleted.
    QTest::newRow("dangling link") << QStringList{"gone>nowhere/x"} << QString();
}

void TestFileOperations::removeDirRecursive()
{
    QFETCH(QStringList, files);
    QFETCH(QString, left);
    const QString tree = root->path() + QStringLiteral("/tree");
    // Taken by value because the "!" mark is removed from the string further down.
    for (QString file : files) {
        // For "b/out>outside" the arrow is at 5: left(5) is the link "b/out" in the tree and
        // mid(6) is the target "outside", taken relative to root.
        const int arrow = file.indexOf(QLatin1Char('>'));
        if (arrow > 0) {
            // QFile::link does not create missing folders, so the link's parent is made first.
            QVERIFY(QDir().mkpath(QFileInfo(tree + QLatin1Char('/') + file.left(arrow)).path()));
            QVERIFY(QFile::link(root->path() + QLatin1Char('/') + file.mid(arrow + 1),
                                tree + QLatin1Char('/') + file.left(arrow)));
            continue;
        }
        const bool protect = file.endsWith(QLatin1Char('!'));
        file.remove(QLatin1Char('!'));
        QVERIFY(!write(tree + QLatin1Char('/') + file).isEmpty());
        // Permissions are also set for ordinary files, so the digit in the expected text is 6
        // whatever the umask of the machine is.
        QVERIFY(QFile::setPermissions(tree + QLatin1Char('/') + file,
                                      protect ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner));
    }
    const QString before = outsideState();
    // Success is judged by what is left on disk, not by a return value.
    vq::removeDirRecursive(tree);
    if (left.isEmpty())
        QVERIFY2(!QFileInfo::exists(tree), qPrintable(treeState(tree)));
    else
        QCOMPARE(treeState(tree), left);
    QCOMPARE(outsideState(), before);
}

void TestFileOperations::copyDirOverwrite_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("target");

    // The source always holds a.txt = "new" and b/c.txt = "new".
    QTest::newRow("into a new folder") << "" << "a.txt=new 6 b/{c.txt=new 6}";
    // The existing copies are read-only and must be replaced all the same, ending with the content
    // and the 6 of the source files. old.txt exists only in the target and stays: copying merges
    // and does not clear the folder first.
    QTest::newRow("over older write-protected copies") << "protected"
                                                       << "a.txt=new 6 b/{c.txt=new 6} old.txt=old 6";
    // OUT stands for the outside folder, whose path is not known until init() has run; the test
    // fills it in before comparing.
    QTest::newRow("source link to an outside folder copied as a link")
        << "sourcelink" << "a.txt=new 6 b/{c.txt=new 6} out->" + QStringLiteral("OUT");
    // Here target/b is a link to outside. It has to become a real folder holding c.txt; writing
    // through it would put c.txt outside.
    QTest::newRow("target folder that is a link out is replaced")
        << "targetlink" << "a.txt=new 6 b/{c.txt=new 6}";
    // Here target/a.txt is a link to outside/keep.txt. The link is replaced by a real file, and
    // keep.txt keeps its text.
    QTest::newRow("target file that is a link out is replaced")
        << "targetfilelink" << "a.txt=new 6 b/{c.txt=new 6}";
}

void TestFileOperations::copyDirOverwrite()
{
    QFETCH(QString, setup);
    QFETCH(QString, target);
    const QString source = root->path() + QStringLiteral("/source");
    const QString to = root->path() + QStringLiteral("/target");
    QVERIFY(!write(source + QStringLiteral("/a.txt"), "new").isEmpty());
    QVERIFY(!write(source + QStringLiteral("/b/c.txt"), "new").isEmpty());
    // Fixes the source files at 6, so the expected texts do not depend on the umask.
    for (const QString &file : QStringList{source + "/a.txt", source + "/b/c.txt"})
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    if (setup == QLatin1String("protected")) {
        for (const QString &file : QStringList{to + "/a.txt", to + "/b/c.txt", to + "/old.txt"}) {
            QVERIFY(!write(file, "old").isEmpty());
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        }
        // The loop made old.txt read-only with the others. It gets its write permission back
        // because the row expects "old.txt=old 6".
        QVERIFY(QFile::setPermissions(to + "/old.txt", QFile::ReadOwner | QFile::WriteOwner));
    } else if (setup == QLatin1String("sourcelink")) {
        QVERIFY(QFile::link(outside, source + QStringLiteral("/out")));
    } else if (setup == QLatin1String("targetlink")) {
        // The target has to exist before a link can be placed in it, so in the two target link
        // rows the copy starts with a folder that is already there.
        QVERIFY(QDir().mkpath(to));
        QVERIFY(QFile::link(outside, to + QStringLiteral("/b")));
    } else if (setup == QLatin1String("targetfilelink")) {
        QVERIFY(QDir().mkpath(to));
        QVERIFY(QFile::link(outside + QStringLiteral("/keep.txt"), to + QStringLiteral("/a.txt")));
    }
    const QString before = outsideState();
    QVERIFY(vq::copyDirOverwrite(source, to));
    // replace() edits in place, so it works on a copy of the fetched text. Link targets show up as
    // absolute paths, hence the full outside path.
    QCOMPARE(treeState(to), QString(target).replace(QStringLiteral("OUT"), outside));
    QCOMPARE(outsideState(), before);
}

void TestFileOperations::copyDirOverwriteOfAFile()
{
    const QString file = write(root->path() + QStringLiteral("/file.txt"));
    const QString to = root->path() + QStringLiteral("/target");
    // A plain file and a missing path are both refused as sources, and neither attempt may leave
    // an empty target folder behind.
    QVERIFY(!vq::copyDirOverwrite(file, to));
    QVERIFY(!vq::copyDirOverwrite(root->path() + QStringLiteral("/none"), to));
    QVERIFY(!QFileInfo::exists(to));
}

void TestFileOperations::copyFileIntoDevice_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("empty source") << QByteArray() << QByteArray("old contents");
    QTest::newRow("several pieces") << QByteArray(100000, 'q') << QByteArray();
    // The device holds 70000 bytes and must end with 3. Writing over the start alone would leave
    // 69997 old bytes behind.
    QTest::newRow("longer device shrinks") << QByteArray("abc") << QByteArray(70000, 'o');
}

void TestFileOperations::copyFileIntoDevice()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, before);
    const QString path = write(root->path() + QStringLiteral("/src.bin"), source);
    // An empty return is accepted for the empty source. Should the file really be absent, the copy
    // below fails, as the missing source at the end shows.
    QVERIFY(!path.isEmpty() || source.isEmpty());
    QFile target(root->path() + QStringLiteral("/dst.bin"));
    QVERIFY(target.open(QIODevice::ReadWrite));
    // Leaves the device filled and its position at the end of the old bytes. The copy must replace
    // everything, not continue from there.
    QCOMPARE(target.write(before), qint64(before.size()));
    QVERIFY(vq::copyFileIntoDevice(root->path() + QStringLiteral("/src.bin"), target));
    // Closing flushes the buffered bytes, so reading the file by name sees all of them.
    target.close();
    QCOMPARE(vqtest::readFileAt(target.fileName()), source);
    QFile other(root->path() + QStringLiteral("/dst2.bin"));
    QVERIFY(other.open(QIODevice::ReadWrite));
    QVERIFY(!vq::copyFileIntoDevice(root->path() + QStringLiteral("/missing.bin"), other));
}

void TestFileOperations::readFileToString()
{
    // ž and ť take two bytes each, so the word is 6 bytes, then the zero and "rest" make 11. The
    // length must be given, or the array would already end at the zero and the test would prove
    // nothing.
    const QString path = write(root->path() + QStringLiteral("/t.txt"), QByteArray("žluť\0rest", 11));
    QCOMPARE(vq::readFileToString(path), QStringLiteral("žluť"));
    QCOMPARE(vq::readFileToString(root->path() + QStringLiteral("/none.txt")), QString());
}

void TestFileOperations::renameToSafeFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("result");
    // The result is the bare file name without its folder, also when nothing has to be renamed.
    QTest::newRow("already safe") << QStringLiteral("zaba.png") << QStringList() << QStringLiteral("zaba.png");
    QTest::newRow("Czech letters") << QStringLiteral("žába.png") << QStringList() << QStringLiteral("zaba.png");
    // The safe form "zaba.png" belongs to another file, so the first number is added instead of
    // overwriting it.
    QTest::newRow("safe name taken") << QStringLiteral("žába.png") << QStringList{"zaba.png"}
                                     << QStringLiteral("zaba-0000.png");
}

void TestFileOperations::renameToSafeFileName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, present);
    QFETCH(QString, result);
    const QString folder = root->path() + QStringLiteral("/r");
    for (const QString &other : present)
        QVERIFY(!write(folder + QLatin1Char('/') + other, "other").isEmpty());
    QVERIFY(!write(folder + QLatin1Char('/') + name, "mine").isEmpty());
    QCOMPARE(vq::renameToSafeFileName(folder + QLatin1Char('/') + name), result);
    // The content shows that the right file was moved: a taken name holds "other", the renamed
    // file "mine".
    QCOMPARE(vqtest::readFileAt(folder + QLatin1Char('/') + result), QByteArray("mine"));
}

void TestFileOperations::filesDiffer_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("differ");
    QTest::newRow("same") << QByteArray("abc") << QByteArray("abc") << false;
    QTest::newRow("different") << QByteArray("abc") << QByteArray("abd") << true;
    QTest::newRow("other length") << QByteArray("abc") << QByteArray("abcd") << true;
    QTest::newRow("one missing") << QByteArray("abc") << QByteArray("<none>") << true;
}

void TestFileOperations::filesDiffer()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, differ);
    const QString first = write(root->path() + QStringLiteral("/a"), a);
    const QString second = root->path() + QStringLiteral("/b");
    if (b != "<none>")
        QVERIFY(!write(second, b).isEmpty());
    QCOMPARE(vq::filesDiffer(first, second), differ);
}

void TestFileOperations::importUserFile_data()
{
    QTest::addColumn<QString>("file");      // {title} or {out} prefix
    QTest::addColumn<QString>("folderOfUse");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("stored");    // where the bytes must lie afterwards, "" when nothing is copied

    // The result is relative to the folder of use. From swf/exc0001 two steps up reach the title,
    // where the copy lies in audio/user_audio.
    QTest::newRow("sound from outside") << "{out}/beep.wav" << "swf/exc0001" << "audio"
                                        << "../../audio/user_audio/beep.wav" << "audio/user_audio/beep.wav";
    // A file with the same name and the same bytes is already stored, so it is used again and no
    // numbered copy appears.
    QTest::newRow("same sound again") << "{out}/same/beep.wav" << "swf/exc0001" << "audio"
                                      << "../../audio/user_audio/beep.wav" << "audio/user_audio/beep.wav";
    // Same name but other bytes: the stored file is kept and the new one gets the number 0000.
    QTest::newRow("other sound of the same name") << "{out}/other/beep.wav" << "swf/exc0001" << "audio"
                                                  << "../../audio/user_audio/beep-0000.wav"
                                                  << "audio/user_audio/beep-0000.wav";
    // A file already below the folder of its kind is only referred to, wherever it lies there. The
    // empty last column means that the title must not change.
    QTest::newRow("already under audio") << "{title}/audio/lesson1/a.mp3" << "swf/exc0001" << "audio"
                                         << "../../audio/lesson1/a.mp3" << "";
    QTest::newRow("swf kind from below swf") << "{title}/swf/anim/x.swf" << "swf/exc0001" << "swf"
                                             << "../anim/x.swf" << "";
    // For this kind the shared folder is itself under swf, so one step up from swf/exc0001 is
    // enough.
    QTest::newRow("swf kind from outside") << "{out}/y.swf" << "swf/exc0001" << "swf" << "../user_swf/y.swf"
                                           << "swf/user_swf/y.swf";
    QTest::newRow("inside the exercise folder") << "{title}/swf/exc0001/sounds/a.wav" << "swf/exc0001" << "audio"
                                                << "sounds/a.wav" << "";
    // Outside swf there is no shared user folder: the file goes next to where it is used and the
    // result is just its name.
    QTest::newRow("folder not under swf") << "{out}/beep.wav" << "ext/game" << "audio" << "beep.wav"
                                          << "ext/game/beep.wav";
    // The stored name is made safe: accents are dropped and the space becomes an underscore.
    QTest::newRow("Czech name") << "{out}/žabí kvak.wav" << "swf/exc0001" << "audio"
                                << "../../audio/user_audio/zabi_kvak.wav" << "audio/user_audio/zabi_kvak.wav";
    // The source is a Qt resource, which is not inside the title and therefore has to be copied
    // out like an outside file.
    QTest::newRow("resource") << ":/general/resources/images/timeline.png" << "swf/exc0001"
                              << "images" << "../../images/user_images/timeline.png"
                              << "images/user_images/timeline.png";
    // Without a path or without a kind the result is empty and nothing is copied.
    QTest::newRow("empty path") << "" << "swf/exc0001" << "audio" << "" << "";
    QTest::newRow("empty kind") << "{out}/beep.wav" << "swf/exc0001" << "" << "" << "";
}

void TestFileOperations::importUserFile()
{
    QFETCH(QString, file);
    QFETCH(QString, folderOfUse);
    QFETCH(QString, kind);
    QFETCH(QString, result);
    QFETCH(QString, stored);
    vqtest::TempTitleDir title;
    const QString out = root->path() + QStringLiteral("/picked");
    write(out + QStringLiteral("/beep.wav"), "beep");
    write(out + QStringLiteral("/same/beep.wav"), "beep");
    write(out + QStringLiteral("/other/beep.wav"), "other beep");
    write(out + QStringLiteral("/y.swf"), "swf");
    write(out + QString::fromUtf8("/žabí kvak.wav"), "kvak");
    title.writeFile(QStringLiteral("audio/lesson1/a.mp3"), "mp3");
    title.writeFile(QStringLiteral("swf/anim/x.swf"), "anim");
    title.writeFile(QStringLiteral("swf/exc0001/sounds/a.wav"), "a");
    title.writeFile(QStringLiteral("ext/game/config.xml"), "<c/>");
    // The sound copied earlier, as the row "same sound again" expects.
    if (file.startsWith(QLatin1String("{out}/same")) || file.startsWith(QLatin1String("{out}/other")))
        title.writeFile(QStringLiteral("audio/user_audio/beep.wav"), "beep");
    // Taken after all fixture files are in place, so any difference later comes from the import
    // alone.
    const QString before = treeState(title.path());
    file.replace(QStringLiteral("{out}"), out).replace(QStringLiteral("{title}"), title.path());

    QCOMPARE(vq::importUserFile(file, QDir(title.filePath(folderOfUse)), kind), result);
    // Rows without a stored path compare the whole title, which catches a stray copy anywhere and
    // not only in the expected folder.
    if (stored.isEmpty()) {
        QCOMPARE(treeState(title.path()), before);
    } else {
        // QFile opens ":/" resource paths as well as disk paths, so one comparison serves every
        // source.
        QFile source(file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(vqtest::readFileAt(title.filePath(stored)), source.readAll());
    }
    // No row needs a second numbered copy; one would mean that the free name 0000 had been passed
    // over.
    QVERIFY(!QFileInfo::exists(title.filePath(QStringLiteral("audio/user_audio/beep-0001.wav"))));
}

QTEST_MAIN(TestFileOperations)
#include "tst_fileoperations.moc"
