/*
 * Runs the folder helpers of vq against real temporary folders and compares what they return, what
 * they report and what is left on disk. The static write() and read() lay out small trees and look
 * at the results, and QTemporaryDir clears them away at the end of a test. The subfolder tests
 * also depend on the title folder held by titlecontext, which they set before the call and empty
 * again at the end. Message boxes go through a ModalAnswerer, whose record stands in for a user.
 * Links get tests of their own: folder making refuses them, copying keeps them as links and the
 * listings do not go through them.
 */
#include "util/Folders.h"

#include "titledb/TitleContext.h"
#include "titledb/TitleFolders.h"
#include "util/FolderInside.h"
#include "ModalAnswerer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// QtTest runs the private slots in the order of their declaration. A slot named with _data fills
// the table for the test of the same name, which then runs once for each row.
class TestFolders : public QObject
{
    Q_OBJECT

private slots:
    void makeDirAndPath();
    void makePathOrWarnReportsFailure();
    void makeDocumentsSubfolder();
    void makeDocumentsSubfolderReportsFailure();
    void makeFolderInside_data();
    void makeFolderInside();
    void makeDocumentsSubfolderRefusesLink();
    void copyDirRecursiveCopiesTree();
    void copyDirRecursiveKeepsExistingFiles();
    void copyDirRecursiveSourceNotAFolder_data();
    void copyDirRecursiveSourceNotAFolder();
    void copyDirRecursiveTargetNotCreatable();
    void copyDirRecursiveReportsFailedEntry();
    void copyDirRecursiveCopiesLinksAsLinks();
    void copyDirRecursiveIntoItself();
    void listFilesRecursive();
    void listFilesRecursiveDoesNotFollowLinks();
    void appendEntriesRecursive();
    void collectFolderTree();
    void collectFolderTreeRemovesLinksNotTargets();
    void scanFolderFileSizes();
    void listTitleFiles();

private:
    static bool write(const QString &path, const QByteArray &data = QByteArray("x"));
    static QByteArray read(const QString &path);
};

// The result of mkpath is not looked at, since a missing parent makes the open fail and gives
// false anyway. Comparing the count with the size also lets empty data pass, as 0 == 0. The QFile
// goes out of scope on return, so the bytes are flushed before a caller reads them.
bool TestFolders::write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A file that cannot be opened gives a text of its own instead of an empty array, so that a
// comparison can tell a missing file from an empty one.
QByteArray TestFolders::read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void TestFolders::makeDirAndPath()
{
    QTemporaryDir t;
    // makeDir makes one level only, whereas makePath below makes the whole chain.
    QVERIFY(!vq::makeDir(t.path() + "/a/b"));       // parent missing
    QVERIFY(vq::makeDir(t.path() + "/a"));
    // Here the two helpers differ on purpose of the test: for a folder that exists makeDir gives
    // false, makePath true.
    QVERIFY(!vq::makeDir(t.path() + "/a"));         // exists already
    QVERIFY(vq::makePath(t.path() + "/x/y/z"));
    QVERIFY(QFileInfo(t.path() + "/x/y/z").isDir());
    QVERIFY(vq::makePath(t.path() + "/x/y/z"));     // exists afterwards: true
    // Relative paths are taken from the working folder.
    const QString saved = QDir::currentPath();
    // The working folder belongs to the whole process, so the old one is kept in saved and put
    // back before the result is checked by its absolute path.
    QVERIFY(QDir::setCurrent(t.path()));
    QVERIFY(vq::makeDir("rel"));
    QVERIFY(vq::makePath("rel/p/q"));
    QVERIFY(QDir::setCurrent(saved));
    QVERIFY(QFileInfo(t.path() + "/rel/p/q").isDir());
    QVERIFY(write(t.path() + "/file"));
    // A plain file in the place of a parent fails for root as well, which a folder without write
    // permission would not.
    QVERIFY(!vq::makePath(t.path() + "/file/sub"));
}

void TestFolders::makePathOrWarnReportsFailure()
{
    QTemporaryDir t;
    QVERIFY(write(t.path() + "/file"));
    // Has to exist before the calls it records: shown() grows by one for each message and last()
    // is the newest.
    vqtest::ModalAnswerer answerer;
    QVERIFY(vq::makePathOrWarn(t.path() + "/ok/deep"));
    QVERIFY(answerer.shown().isEmpty());
    QVERIFY(!vq::makePathOrWarn(t.path() + "/file/sub"));
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    // The message names the whole path that was asked for, with the separators of the platform.
    QCOMPARE(answerer.last().text,
             QStringLiteral("Nepodařilo se vytvořit složku\n") + QDir::toNativeSeparators(t.path() + "/file/sub"));
}

void TestFolders::makeDocumentsSubfolder()
{
    QTemporaryDir t;
    // The title folder does not exist yet at this point, so the first call below has to make
    // "kniha" as well as "images".
    vq::titlecontext::setDocFolder(t.path() + "/kniha", 0);
    vqtest::ModalAnswerer answerer;
    QVERIFY(vq::makeDocumentsSubfolder("images"));
    QVERIFY(QFileInfo(t.path() + "/kniha/images").isDir());
    // One call may make several levels, here "audio" and "user_audio" in it.
    QVERIFY(vq::makeDocumentsSubfolder("audio/user_audio"));
    QVERIFY(QFileInfo(t.path() + "/kniha/audio/user_audio").isDir());
    QVERIFY(answerer.shown().isEmpty());
    // The title folder outlives the test, while the temporary folder it points to does not. It is
    // emptied here so that a later test does not inherit a path that is gone.
    vq::titlecontext::setDocFolder(QString(), 0);
}

void TestFolders::makeDocumentsSubfolderReportsFailure()
{
    QTemporaryDir t;
    // A file where the title folder should be: nothing can be made below it,
    // whoever runs the test.
    QVERIFY(write(t.path() + "/kniha"));
    vq::titlecontext::setDocFolder(t.path() + "/kniha", 0);
    vqtest::ModalAnswerer answerer;
    QVERIFY(!vq::makeDocumentsSubfolder("images"));
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    // This message names the subfolder as the caller passed it, unlike makePathOrWarn, which gives
    // the full path.
    QCOMPARE(answerer.last().text, QStringLiteral("Nepodařilo se založit podsložku images."));
    vq::titlecontext::setDocFolder(QString(), 0);
}

// addColumn and QFETCH pass the enum through QVariant, which needs it known as a metatype. The
// macro must stand at global scope and ahead of the first use of the type.
Q_DECLARE_METATYPE(vq::FolderMaking::Refusal)

void TestFolders::makeFolderInside_data()
{
    using Refusal = vq::FolderMaking::Refusal;
    // What stands in the base folder first: "dir:a", "file:a", "out:a" (a
    // link to a folder outside the base), "in:a" (a link to the folder "c"
    // of the base).
    QTest::addColumn<QStringList>("before");
    // A leading "=" is replaced by the base when the test runs, because the temporary path is not
    // known while the table is built.
    QTest::addColumn<QString>("path");   // "=" for the base folder itself
    QTest::addColumn<Refusal>("refusal");
    // A value starting with "/" is compared as it stands. Others are joined to the base and
    // cleaned, so "" means the base itself and "../x" its neighbour x.
    QTest::addColumn<QString>("at");     // where it stopped, below the base
    // Folders the call made itself, outer before inner; one that stood there already is not
    // listed.
    QTest::addColumn<QStringList>("made");
    // Longer than the 255 bytes that common file systems allow for one name, so making this folder
    // fails whatever the rights of the user.
    const QString longName(300, QLatin1Char('n'));
    QTest::newRow("new folders") << QStringList() << "a/b" << Refusal::None << "a/b" << QStringList{"a", "a/b"};
    QTest::newRow("a folder there is taken") << QStringList{"dir:a"} << "a/b" << Refusal::None << "a/b"
                                             << QStringList{"a/b"};
    QTest::newRow("the folder there") << QStringList{"dir:a/b"} << "a/b" << Refusal::None << "a/b" << QStringList();
    QTest::newRow("absolute below the base") << QStringList() << "=/a" << Refusal::None << "a" << QStringList{"a"};
    QTest::newRow("link out on the way") << QStringList{"out:a"} << "a/b" << Refusal::Linked << "a" << QStringList();
    // The link leads to "c", still inside the base, and is refused all the same: the rule is about
    // links and not about where they end.
    QTest::newRow("link inside on the way") << QStringList{"in:a"} << "a/b" << Refusal::Linked << "a"
                                            << QStringList();
    // The steps are carried out from left to right, so "a" is a real folder by the time the link
    // is put into it.
    QTest::newRow("link at the folder") << QStringList{"dir:a", "out:a/b"} << "a/b" << Refusal::Linked << "a/b"
                                        << QStringList();
    // "out:a" makes the link and "gone:a" then deletes the folder it points to. A plain exists()
    // follows the link and would report that nothing is there, so the link has to be noticed as
    // such.
    QTest::newRow("dangling link") << QStringList{"out:a", "gone:a"} << "a/b" << Refusal::Linked << "a"
                                   << QStringList();
    QTest::newRow("a file on the way") << QStringList{"file:a"} << "a/b" << Refusal::NotFolder << "a" << QStringList();
    QTest::newRow("out by ..") << QStringList() << "../x" << Refusal::Outside << "../x" << QStringList();
    // "a/.." cleans to the base, which is not a folder inside the base; the path is refused and
    // "a" is not made on the way.
    QTest::newRow("the base itself") << QStringList() << "a/.." << Refusal::Outside << "" << QStringList();
    QTest::newRow("absolute elsewhere") << QStringList() << "/elsewhere/x" << Refusal::Outside << "/elsewhere/x"
                                        << QStringList();
    QTest::newRow("backslash") << QStringList() << "a\\b" << Refusal::Outside << "a\\b" << QStringList();
    // The system refuses the second name: the first folder made goes again.
    QTest::newRow("made folders go on failure") << QStringList() << "a/" + longName << Refusal::Failed
                                                << "a/" + longName << QStringList();
}

// Folders made for a title: only inside its folder, never through a link
// (one that stays inside neither), what was made taken back on a refusal.
void TestFolders::makeFolderInside()
{
    QFETCH(QStringList, before);
    QFETCH(QString, path);
    QFETCH(vq::FolderMaking::Refusal, refusal);
    QFETCH(QString, at);
    QFETCH(QStringList, made);
    QTemporaryDir t;
    // A second temporary folder as the target of the "out" links: anything created through such a
    // link turns up here.
    QTemporaryDir outside;
    // The base lies one level below the temporary folder, so that a path escaping by ".." lands in
    // t and is seen by the last check.
    const QString base = t.path() + "/kniha";
    // Makes the base and, in it, the target of the "in" link. That is why "c" is expected in the
    // listing of an otherwise empty base.
    QVERIFY(QDir().mkpath(base + "/c"));
    for (const QString &step : before) {
        // "out:a/b" splits into the kind "out" and the place base + "/a/b".
        const QString kind = step.section(':', 0, 0);
        const QString where = base + '/' + step.section(':', 1);
        QVERIFY(QDir().mkpath(QFileInfo(where).path()));
        if (kind == "dir")
            QVERIFY(QDir().mkpath(where));
        else if (kind == "file")
            QVERIFY(write(where));
        else if (kind == "gone")
            QVERIFY(QDir(outside.path()).removeRecursively());
        else
            QVERIFY(QFile::link(kind == "in" ? base + "/c" : outside.path(), where));
    }
    // "=/a" becomes the absolute path base + "/a"; other paths go in unchanged, relative ones to
    // be taken from the base.
    const QString asked = path.startsWith('=') ? base + path.mid(1) : path;
    const vq::FolderMaking result = vq::makeFolderInside(base, asked);
    QCOMPARE(result.refusal, refusal);
    QCOMPARE(result.ok(), refusal == vq::FolderMaking::Refusal::None);
    const QString expectedAt = at.startsWith('/') ? at : QDir::cleanPath(base + '/' + at);
    // For the row with a backslash the place is not compared, only the refusal and the empty list
    // of folders made.
    if (!at.contains('\\'))
        QCOMPARE(result.at, expectedAt);
    QStringList expectedMade;
    for (const QString &folder : made)
        expectedMade << base + '/' + folder;
    // QStringList compares in order, so this also holds the list to outer before inner.
    QCOMPARE(result.made, expectedMade);
    // Nothing through a link, nothing left of a refused path.
    if (outside.isValid() && QFileInfo(outside.path()).isDir())
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    // "c" is where the "in" link leads, so a folder made through that link would show here.
    QCOMPARE(QDir(base + "/c").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // With nothing laid out beforehand, a refusal must leave the base as it was. For "a/" plus the
    // long name, "a" is made first and has to be removed again, which leaves "c" alone.
    if (!result.ok() && before.isEmpty())
        QCOMPARE(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"c"});
    // isDir() follows links and is true for a link to a folder too, hence the second condition.
    if (result.ok())
        QVERIFY(QFileInfo(result.folder).isDir() && !QFileInfo(result.folder).isSymLink());
    // For "../x" a wrongly made folder would stand here beside "kniha".
    QCOMPARE(QDir(t.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"kniha"});
}

void TestFolders::makeDocumentsSubfolderRefusesLink()
{
    QTemporaryDir t;
    QTemporaryDir outside;
    QVERIFY(QDir().mkpath(t.path() + "/kniha/audio"));
    // QFile::link takes the target first and the name of the new link second.
    QVERIFY(QFile::link(outside.path(), t.path() + "/kniha/audio/user_audio"));
    vq::titlecontext::setDocFolder(t.path() + "/kniha", 0);
    vqtest::ModalAnswerer answerer;
    // The link is in the middle of the path: the walk has to stop at "user_audio" before "x" is
    // made in the folder behind it.
    QVERIFY(!vq::makeDocumentsSubfolder("audio/user_audio/x"));
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    // %1 is the link that stopped the call, %2 the full path of the folder that was wanted.
    QCOMPARE(answerer.last().text,
             QStringLiteral("Složka \"%1\" je odkazem na jinou složku, nelze v ní vytvořit složku \"%2\".")
                 .arg(QDir::toNativeSeparators(t.path() + "/kniha/audio/user_audio"),
                      QDir::toNativeSeparators(t.path() + "/kniha/audio/user_audio/x")));
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    vq::titlecontext::setDocFolder(QString(), 0);
}

void TestFolders::copyDirRecursiveCopiesTree()
{
    QTemporaryDir t;
    const QString s = t.path() + "/src";
    QVERIFY(write(s + "/a.png", "A"));
    QVERIFY(write(s + "/sub/b.png", "B"));
    QVERIFY(write(s + "/sub/deeper/c.txt", "C"));
    // Letters outside ASCII, a space and the characters #, ? and %, which would be cut off or
    // decoded if the path were handled as a URL somewhere.
    QVERIFY(write(s + QStringLiteral("/obrázky/ž #?%.png"), "Z"));
    // No file lies in this folder, so it reaches the target only if folders are copied for their
    // own sake.
    QVERIFY(QDir().mkpath(s + "/empty"));
    // A filled string shows that success leaves the caller's text alone; an empty one could not
    // tell that from being cleared.
    QString error = "unchanged";
    QVERIFY(vq::copyDirRecursive(s, t.path() + "/dst/new", error));
    QCOMPARE(error, QStringLiteral("unchanged"));
    QCOMPARE(read(t.path() + "/dst/new/a.png"), QByteArray("A"));
    QCOMPARE(read(t.path() + "/dst/new/sub/b.png"), QByteArray("B"));
    QCOMPARE(read(t.path() + "/dst/new/sub/deeper/c.txt"), QByteArray("C"));
    QCOMPARE(read(t.path() + QStringLiteral("/dst/new/obrázky/ž #?%.png")), QByteArray("Z"));
    QVERIFY(QFileInfo(t.path() + "/dst/new/empty").isDir());
}

// Copying onto a tree that exists merges the two: a file already in the target wins, at the top
// and in nested folders, and skipping it counts as success.
void TestFolders::copyDirRecursiveKeepsExistingFiles()
{
    QTemporaryDir t;
    const QString s = t.path() + "/src";
    const QString d = t.path() + "/dst";
    QVERIFY(write(s + "/a.png", "new A"));
    QVERIFY(write(s + "/b.png", "new B"));
    QVERIFY(write(s + "/sub/c.png", "new C"));
    QVERIFY(write(d + "/a.png", "old A"));
    QVERIFY(write(d + "/sub/c.png", "old C"));
    QString error = "unchanged";
    QVERIFY(vq::copyDirRecursive(s, d, error));
    QCOMPARE(error, QStringLiteral("unchanged"));
    QCOMPARE(read(d + "/a.png"), QByteArray("old A"));
    QCOMPARE(read(d + "/b.png"), QByteArray("new B"));
    QCOMPARE(read(d + "/sub/c.png"), QByteArray("old C"));
}

void TestFolders::copyDirRecursiveSourceNotAFolder_data()
{
    QTest::addColumn<QString>("source");
    // A file given as the source gets the same message as a path where nothing stands.
    QTest::newRow("a file") << "file.txt";
    QTest::newRow("missing") << "nothing";
}

void TestFolders::copyDirRecursiveSourceNotAFolder()
{
    QFETCH(QString, source);
    QTemporaryDir t;
    QVERIFY(write(t.path() + "/file.txt"));
    QString error;
    QVERIFY(!vq::copyDirRecursive(t.path() + "/" + source, t.path() + "/dst", error));
    QCOMPARE(error, QStringLiteral("Zdrojový adresář\n%1\nneexistuje.")
                        .arg(QDir::toNativeSeparators(t.path() + "/" + source)));
    // The source is checked first, so a refused copy leaves no empty target behind.
    QVERIFY(!QFileInfo::exists(t.path() + "/dst"));
}

void TestFolders::copyDirRecursiveTargetNotCreatable()
{
    QTemporaryDir t;
    QVERIFY(write(t.path() + "/src/a.png"));
    QVERIFY(write(t.path() + "/blocker"));
    QString error;
    QVERIFY(!vq::copyDirRecursive(t.path() + "/src", t.path() + "/blocker/dst", error));
    QCOMPARE(error, QStringLiteral("Nepodařilo se vytvořit adresář\n%1")
                        .arg(QDir::toNativeSeparators(t.path() + "/blocker/dst")));
}

void TestFolders::copyDirRecursiveReportsFailedEntry()
{
    // A nested folder that cannot be created (a file of its name stands in
    // the target) fails the whole copy, and the other entries are still copied.
    QTemporaryDir t;
    const QString s = t.path() + "/src";
    const QString d = t.path() + "/dst";
    QVERIFY(write(s + "/a.png", "A"));
    QVERIFY(write(s + "/sub/b.png", "B"));
    QVERIFY(write(s + "/z.png", "Z"));
    QVERIFY(write(d + "/sub", "a file"));
    QString error;
    QVERIFY(!vq::copyDirRecursive(s, d, error));
    // The error names the nested folder in the target, not the top folder passed in.
    QCOMPARE(error, QStringLiteral("Nepodařilo se vytvořit adresář\n%1")
                        .arg(QDir::toNativeSeparators(d + "/sub")));
    QCOMPARE(read(d + "/a.png"), QByteArray("A"));
    // The names a.png and z.png sort on either side of "sub", so a walk by name that gave up at
    // the failure would lose z.png.
    QCOMPARE(read(d + "/z.png"), QByteArray("Z"));
}

void TestFolders::copyDirRecursiveCopiesLinksAsLinks()
{
    QTemporaryDir t;
    const QString s = t.path() + "/src";
    const QString d = t.path() + "/dst";
    QVERIFY(write(t.path() + "/outside/secret.txt", "S"));
    QVERIFY(write(s + "/a.png", "A"));
    QVERIFY(QFile::link(t.path() + "/outside", s + "/linked_folder"));
    // The text of this link is relative and is resolved from the folder of the link, not from the
    // working folder.
    QVERIFY(QFile::link("a.png", s + "/linked_file"));
    QVERIFY(QFile::link("missing.png", s + "/dangling"));
    QVERIFY(QFile::link("..", s + "/parent"));          // would never end if followed
    QString error = "unchanged";
    QVERIFY(vq::copyDirRecursive(s, d, error));
    QCOMPARE(error, QStringLiteral("unchanged"));
    for (const char *name : {"linked_folder", "linked_file", "dangling", "parent"}) {
        const QFileInfo info(d + "/" + name);
        // isSymLink() looks at the link itself and is true for "dangling" too, where exists()
        // gives false.
        QVERIFY2(info.isSymLink(), name);
    }
    QCOMPARE(QFile::symLinkTarget(d + "/linked_folder"), QFileInfo(t.path() + "/outside").absoluteFilePath());
    // Had the copy stored the resolved path, the target would be a.png in the source.
    QCOMPARE(QFile::symLinkTarget(d + "/linked_file"), d + "/a.png");   // relative text kept
    // Nothing was copied out of the linked folder.
    QStringList folders, files;
    vq::collectFolderTree(d, folders, files);
    QCOMPARE(folders, QStringList{d});
    // a.png and the four links, which are listed as files and not entered.
    QCOMPARE(files.size(), 5);
    QCOMPARE(read(t.path() + "/outside/secret.txt"), QByteArray("S"));
}

// The target lies inside the source. The copy must not take in its own output, or each level
// copied would offer a further one.
void TestFolders::copyDirRecursiveIntoItself()
{
    QTemporaryDir t;
    const QString s = t.path() + "/src";
    QVERIFY(write(s + "/a.png", "A"));
    QVERIFY(write(s + "/sub/b.png", "B"));
    QString error;
    QVERIFY(vq::copyDirRecursive(s, s + "/sub/copy", error));
    QCOMPARE(read(s + "/sub/copy/a.png"), QByteArray("A"));
    QCOMPARE(read(s + "/sub/copy/sub/b.png"), QByteArray("B"));
    QVERIFY(!QFileInfo::exists(s + "/sub/copy/sub/copy"));
}

void TestFolders::listFilesRecursive()
{
    QTemporaryDir t;
    const QString a = t.path() + "/a";
    QVERIFY(write(a + "/1.png"));
    QVERIFY(write(a + "/b/2.png"));
    QVERIFY(write(a + "/B.txt"));
    QVERIFY(write(a + "/c/d/3.PNG"));
    QVERIFY(write(a + "/.hidden.png"));
    QVERIFY(write(a + "/.h/4.png"));
    // The entry already in the list shows that results are appended and the list is not cleared.
    QStringList list{"kept"};
    vq::listFilesRecursive(list, a, QString(), QDir::Files);
    // The files of a folder come before those of its subfolders, and the paths are relative to the
    // start folder.
    QCOMPARE(list, (QStringList{"kept", "1.png", "B.txt", "b/2.png", "c/d/3.PNG"}));

    QStringList prefixed;
    // The prefix is put in front as it is, so the slash has to be part of it.
    vq::listFilesRecursive(prefixed, a, "images/", QDir::Files);
    QCOMPARE(prefixed.first(), QStringLiteral("images/1.png"));
    QCOMPARE(prefixed.last(), QStringLiteral("images/c/d/3.PNG"));

    // Name filters of the folders do not stop the descent; hidden files when asked.
    QStringList all;
    vq::listFilesRecursive(all, a, QString(), QDir::Files | QDir::Hidden);
    QVERIFY(all.contains(".hidden.png"));
    QVERIFY(!all.contains(".h/4.png"));   // hidden folders are not entered
    QStringList dirs;
    vq::listFilesRecursive(dirs, a, QString(), QDir::Dirs | QDir::NoDotAndDotDot);
    // A folder comes before its contents. ".h" is left out because Hidden was not asked for.
    QCOMPARE(dirs, (QStringList{"b", "c", "c/d"}));
}

void TestFolders::listFilesRecursiveDoesNotFollowLinks()
{
    QTemporaryDir t;
    const QString a = t.path() + "/a";
    QVERIFY(write(a + "/1.png"));
    QVERIFY(write(t.path() + "/other/x.png"));
    // A link from the folder to itself, which a walk that follows links would go round without
    // end. The second link leads out of the tree.
    QVERIFY(QFile::link(a, a + "/loop"));
    QVERIFY(QFile::link(t.path() + "/other", a + "/other"));
    QStringList list;
    vq::listFilesRecursive(list, a, QString(), QDir::Files);
    QCOMPARE(list, QStringList{"1.png"});
    QStringList entries;
    vq::appendEntriesRecursive(entries, a, QDir::Files);
    QCOMPARE(entries, QStringList{a + "/1.png"});
    QList<vq::BalancedSortTreeInt64DirString> records;
    vq::scanFolderFileSizes(records, a, QDir::Files);
    QCOMPARE(records.size(), 1);
}

void TestFolders::appendEntriesRecursive()
{
    QTemporaryDir t;
    const QString a = t.path() + "/a";
    QVERIFY(write(a + "/1.png"));
    QVERIFY(write(a + "/b/2.png"));
    QStringList list{"kept"};
    vq::appendEntriesRecursive(list, a, QDir::Files);
    // Unlike listFilesRecursive, the entries keep the path of the start folder.
    QCOMPARE(list, (QStringList{"kept", a + "/1.png", a + "/b/2.png"}));
}

void TestFolders::collectFolderTree()
{
    QTemporaryDir t;
    const QString a = t.path() + "/a";
    QVERIFY(write(a + "/1.png"));
    QVERIFY(write(a + "/b/2.png"));
    QVERIFY(write(a + "/b/c/3.png"));
    QVERIFY(QDir().mkpath(a + "/d"));
    QStringList folders{"kept"}, files;
    vq::collectFolderTree(a, folders, files);
    // Inner folders come before the ones that hold them and the start folder is last, so the list
    // can be removed from front to back.
    QCOMPARE(folders, (QStringList{"kept", a + "/b/c", a + "/b", a + "/d", a}));
    QCOMPARE(files, (QStringList{a + "/1.png", a + "/b/2.png", a + "/b/c/3.png"}));

    QStringList none1, none2;
    // A folder that does not exist adds nothing, not even its own path.
    vq::collectFolderTree(t.path() + "/missing", none1, none2);
    QVERIFY(none1.isEmpty() && none2.isEmpty());
}

void TestFolders::collectFolderTreeRemovesLinksNotTargets()
{
    QTemporaryDir t;
    const QString a = t.path() + "/a";
    const QString keep = t.path() + "/keep";
    QVERIFY(write(a + "/1.png"));
    QVERIFY(write(keep + "/precious.txt", "P"));
    // Links to a folder, to a file and to nothing: each must land among the files, where removing
    // it deletes the link and not its target.
    QVERIFY(QFile::link(keep, a + "/linked"));
    QVERIFY(QFile::link(keep + "/precious.txt", a + "/linked_file"));
    QVERIFY(QFile::link(keep + "/gone", a + "/dangling"));
    QStringList folders, files;
    vq::collectFolderTree(a, folders, files);
    QCOMPARE(folders, QStringList{a});
    // Deleting in list order empties the tree and leaves the targets alone.
    for (const QString &f : qAsConst(files))
        QVERIFY2(QFile::remove(f), qPrintable(f));
    // rmdir takes only an empty folder, so its success proves that no entry was left off the
    // lists.
    for (const QString &d : qAsConst(folders))
        QVERIFY2(QDir().rmdir(d), qPrintable(d));
    QVERIFY(!QFileInfo::exists(a));
    QCOMPARE(read(keep + "/precious.txt"), QByteArray("P"));

    // A linked top folder yields only the link itself.
    QVERIFY(QFile::link(keep, t.path() + "/toplink"));
    QStringList f2, d2;
    // The folders are the second argument and the files the third, in spite of the order of the
    // declarations above.
    vq::collectFolderTree(t.path() + "/toplink", d2, f2);
    QVERIFY(d2.isEmpty());
    QCOMPARE(f2, QStringList{t.path() + "/toplink"});
}

void TestFolders::scanFolderFileSizes()
{
    QTemporaryDir t;
    const QString a = t.path() + "/a";
    QVERIFY(write(a + "/big.png", QByteArray(300, 'x')));
    QVERIFY(write(a + "/sub/Small.png", QByteArray(10, 'x')));
    QVERIFY(write(a + "/sub/mid.png", QByteArray(100, 'x')));
    QList<vq::BalancedSortTreeInt64DirString> records;
    vq::scanFolderFileSizes(records, a, QDir::Files);
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0).name, QStringLiteral("big.png"));
    QCOMPARE(records.at(0).number, qint64(300));
    QCOMPARE(records.at(0).folder.absolutePath(), a);
    // Case is ignored in the order of the names: by character code the capital S of "Small.png"
    // would come before "mid.png".
    QCOMPARE(records.at(1).name, QStringLiteral("mid.png"));
    QCOMPARE(records.at(2).name, QStringLiteral("Small.png"));
    QCOMPARE(records.at(2).folder.absolutePath(), a + "/sub");

    QList<vq::BalancedSortTreeData *> list;
    // The loop must go by reference. The list keeps the addresses of the records, which stay valid
    // only while the records list is not changed.
    for (auto &r : records)
        list.append(&r);
    vq::BalancedSortTreeData **sorted = vq::balancedSort(list);
    // The scan gave 300, 100, 10; the sorted array holds the same pointers by rising number, 10,
    // 100, 300.
    QCOMPARE(static_cast<vq::BalancedSortTreeInt64DirString *>(sorted[0])->number, qint64(10));
    QCOMPARE(static_cast<vq::BalancedSortTreeInt64DirString *>(sorted[1])->number, qint64(100));
    QCOMPARE(static_cast<vq::BalancedSortTreeInt64DirString *>(sorted[2])->number, qint64(300));
    // The caller frees the array alone. The records belong to the list they were scanned into.
    delete[] sorted;
}

void TestFolders::listTitleFiles()
{
    QTemporaryDir t;
    // Two real titles, two names with the "~tmp_upgrade_src" beginning that must be left out, and
    // two that do not end in the title suffix.
    for (const char *name : {"kniha.vq", "kniha_PS.VQ", "~tmp_upgrade_src.vq", "~tmp_upgrade_src_2.vq",
                             "notes.txt", "a.vq.bak"})
        QVERIFY(write(t.path() + "/" + name));
    // The name fits but it is a folder, which the Files filter keeps out.
    QVERIFY(QDir().mkpath(t.path() + "/folder.vq"));
    QCOMPARE(vq::listTitleFiles(QDir(t.path()), QDir::Files), (QStringList{"kniha.vq", "kniha_PS.VQ"}));
    // The suffix matches in either case by default; with CaseSensitive "kniha_PS.VQ" drops out.
    QCOMPARE(vq::listTitleFiles(QDir(t.path()), QDir::Files | QDir::CaseSensitive), QStringList{"kniha.vq"});
}

QTEST_MAIN(TestFolders)
#include "tst_folders.moc"
