/*
 * Checks the path functions and vq::ConfinedFolder against real folders and symbolic links in a
 * temporary tree. initTestCase() builds the tree once and then makes the shared ConfinedFolder, so
 * its base is already there. Most tests are tables: a _data slot lists paths with the expected
 * answer, and the slot of the same name runs once for each row. Rows name entries of the shared
 * tree, so a test that has to change folders works in one of its own beside the base.
 */
#include "util/PathConfinement.h"

#include "util/ConfinedFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Layout built for every case:
//   root/base/            the folder names are confined to
//   root/base/sub/
//   root/base/a.png, root/base/..a.png
//   root/base/link_out -> root/outside          (a folder outside)
//   root/base/link_in  -> root/base/sub         (a folder inside)
//   root/base/rel_out  -> ../outside            (relative link leaving)
//   root/base/dangling_out -> root/outside/new  (does not exist yet)
//   root/base/dangling_in  -> root/base/newfile (does not exist yet)
//   root/base/file_out -> root/outside/secret.txt
//   root/base/loop -> root/base/loop
//   root/base2/           a sibling whose name starts like the base
//   root/outside/secret.txt
//   root/baselink -> root/base
class TestPathConfinement : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the other slots, the _data slots included; those already use the
    // root and base() to build their rows.
    void initTestCase();
    void resolveInside_data();
    void resolveInside();
    void resolveInsideThroughLinkedBase();
    void resolveInsideRefusesEmptyBase();
    void resolveUnlinked_data();
    void resolveUnlinked();
    void resolveTellsWhatItMet_data();
    void resolveTellsWhatItMet();
    void confinedFolderLooksBelowItsBaseEachTime();
    void confinedFolderMadeBeforeItsBase();
    void isInsideDir_data();
    void isInsideDir();
    void isSameFolder_data();
    void isSameFolder();
    void absoluteCleanPath_data();
    void absoluteCleanPath();
    void resolveEntryInside_data();
    void resolveEntryInside();

private:
    QString base() const { return root.path() + QStringLiteral("/base"); }
    // Removes the whole tree when the test object is destroyed.
    QTemporaryDir root;
    // Walked once and asked every row, as a copy asks it for every file.
    QScopedPointer<vq::ConfinedFolder> folder;
};

// True only when the file could be opened and its one byte was taken. The destructor of QFile
// flushes and closes it, so the file is complete on return.
static bool writeSmallFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

void TestPathConfinement::initTestCase()
{
    QVERIFY(root.isValid());
    const QString r = root.path();
    // mkpath() makes the missing parents too, so this one call creates both the base and "sub".
    QVERIFY(QDir().mkpath(r + "/base/sub"));
    QVERIFY(QDir().mkpath(r + "/base2"));
    QVERIFY(QDir().mkpath(r + "/outside"));
    QVERIFY(writeSmallFile(r + "/base/a.png"));
    QVERIFY(writeSmallFile(r + "/base/..a.png"));
    QVERIFY(writeSmallFile(r + "/outside/secret.txt"));
    // QFile::link() takes the target first and the name of the new link second.
    QVERIFY(QFile::link(r + "/outside", r + "/base/link_out"));
    QVERIFY(QFile::link(r + "/base/sub", r + "/base/link_in"));
    // A relative target counts from the folder that holds the link, so this one leads from
    // root/base to root/outside.
    QVERIFY(QFile::link("../outside", r + "/base/rel_out"));
    // The target must stay missing: the rows on dangling links, here and in isSameFolder_data(),
    // rest on it.
    QVERIFY(QFile::link(r + "/outside/new", r + "/base/dangling_out"));
    QVERIFY(QFile::link(r + "/base/newfile", r + "/base/dangling_in"));
    QVERIFY(QFile::link(r + "/outside/secret.txt", r + "/base/file_out"));
    // The link names itself, so following it never arrives anywhere.
    QVERIFY(QFile::link(r + "/base/loop", r + "/base/loop"));
    QVERIFY(QFile::link(r + "/base", r + "/baselink"));
    // Comes last, when the base and its links exist; confinedFolderMadeBeforeItsBase() covers the
    // other order.
    folder.reset(new vq::ConfinedFolder(base()));
}

void TestPathConfinement::resolveInside_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");   // relative to the base; "-" for refused

    const QString no = QStringLiteral("-");
    QTest::newRow("plain name") << "a.png" << "a.png";
    QTest::newRow("subfolder") << "sub/x.png" << "sub/x.png";
    // Nothing on this path exists, and that is no reason to refuse it: a name may be resolved
    // before its file is made.
    QTest::newRow("missing folders") << "new/deeper/x.png" << "new/deeper/x.png";
    QTest::newRow("dot segment") << "./a.png" << "a.png";
    QTest::newRow("double slash") << "sub//x.png" << "sub/x.png";
    QTest::newRow("trailing slash") << "sub/" << "sub";
    QTest::newRow("dotdot inside") << "sub/../a.png" << "a.png";
    // Climbing above the base is allowed when the cleaned path ends inside: base/sub, base, root,
    // root/base, then base/x.
    QTest::newRow("down and back in") << "sub/../../base/x" << "x";
    // A check that only looked for two leading dots would wrongly refuse this name.
    QTest::newRow("name starting with dots") << "..a.png" << "..a.png";
    QTest::newRow("dots inside a name") << "a..b/c" << "a..b/c";
    QTest::newRow("tilde is a name") << "~/x" << "~/x";
    // Here the colon is the third character. As the second one, after a single letter, it is
    // refused as a drive, as in "c:x" below.
    QTest::newRow("colon later in name") << "ab:c" << "ab:c";
    QTest::newRow("Czech name") << QStringLiteral("obrázky/žluť.png") << QStringLiteral("obrázky/žluť.png");
    // The link is followed only to check where it leads; the answer keeps the name "link_in" and
    // does not turn into "sub/x.png".
    QTest::newRow("link to a folder inside") << "link_in/x.png" << "link_in/x.png";
    // The target does not exist, but its place is inside the base, and that decides.
    QTest::newRow("dangling link inside") << "dangling_in" << "dangling_in";
    // Cleaned first: what is returned (and later opened) is base/a.png.
    QTest::newRow("through link and back") << "link_out/../a.png" << "a.png";

    QTest::newRow("empty") << "" << no;
    // This and "sub/.." clean to the base itself, which is not an entry inside it and is therefore
    // refused.
    QTest::newRow("dot") << "." << no;
    QTest::newRow("the base itself") << "sub/.." << no;
    QTest::newRow("dotdot") << ".." << no;
    QTest::newRow("dotdot slash") << "../" << no;
    QTest::newRow("parent file") << "../x" << no;
    QTest::newRow("escape after descent") << "a/../../x" << no;
    QTest::newRow("deep escape") << "sub/../../../../etc/passwd" << no;
    // The text root/base2 begins with root/base, so comparing without the separator after the base
    // would let it pass.
    QTest::newRow("sibling with same prefix") << "../base2/x" << no;
    QTest::newRow("absolute") << "/etc/passwd" << no;
    // An absolute path is refused for its form, even where it points at an existing file inside
    // the base.
    QTest::newRow("absolute into base") << base() + "/a.png" << no;
    QTest::newRow("network path") << "//host/share/x" << no;
    QTest::newRow("drive with slash") << "C:/x" << no;
    QTest::newRow("drive relative") << "c:x" << no;
    QTest::newRow("drive with backslash") << "D:\\x" << no;
    // The backslash is refused on every platform, also where it could be part of a file name.
    QTest::newRow("backslash separator") << "sub\\x.png" << no;
    QTest::newRow("backslash escape") << "..\\..\\x" << no;
    // System calls end a name at the NUL, so "a", NUL, ".png" would be checked as one name and
    // opened as plain "a".
    QTest::newRow("NUL in name") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral(".png")) << no;
    QTest::newRow("NUL at end") << QString(QStringLiteral("a.png") + QChar(0)) << no;
    QTest::newRow("link to outside folder") << "link_out/x" << no;
    QTest::newRow("link to outside itself") << "link_out" << no;
    QTest::newRow("existing file through link") << "link_out/secret.txt" << no;
    QTest::newRow("relative link out") << "rel_out/secret.txt" << no;
    // Opening such a link for writing would create root/outside/new, so the missing target does
    // not make it acceptable.
    QTest::newRow("dangling link out") << "dangling_out" << no;
    QTest::newRow("below dangling link out") << "dangling_out/x" << no;
    QTest::newRow("file link out") << "file_out" << no;
    QTest::newRow("link loop") << "loop/x" << no;
}

void TestPathConfinement::resolveInside()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    const QString result = vq::resolveInside(base(), relative);
    // A refusal is an empty string. QString compares null and empty as equal, so either form
    // passes.
    if (expected == QLatin1String("-"))
        QCOMPARE(result, QString());
    else
        QCOMPARE(result, base() + QLatin1Char('/') + expected);
    // The shared object has looked at its base once, in initTestCase(), and must still agree with
    // the free function on every row, with and without the Walked argument.
    QCOMPARE(folder->resolve(relative), result);
    vq::ConfinedFolder::Walked walked;
    QCOMPARE(folder->resolve(relative, &walked), result);
}

void TestPathConfinement::resolveInsideThroughLinkedBase()
{
    const QString linked = root.path() + QStringLiteral("/baselink");
    // The answer keeps the base as the caller spelled it, root/baselink, although the real folder
    // is root/base. A link in the base's own path is no escape.
    QCOMPARE(vq::resolveInside(linked, QStringLiteral("sub/x.png")), linked + QStringLiteral("/sub/x.png"));
    // A link below the base that leads out is still refused when the base is reached through a
    // link itself.
    QCOMPARE(vq::resolveInside(linked, QStringLiteral("link_out/x")), QString());
    // The slash at the end of the base must not be doubled in the answer.
    QCOMPARE(vq::resolveInside(linked + QStringLiteral("/"), QStringLiteral("a.png")), linked + QStringLiteral("/a.png"));
    // A relative base is taken from the working folder.
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.path()));
    QCOMPARE(vq::resolveInside(QStringLiteral("base"), QStringLiteral("a.png")), base() + QStringLiteral("/a.png"));
    QCOMPARE(vq::resolveInside(QStringLiteral("base"), QStringLiteral("../outside/secret.txt")), QString());
    // The working folder belongs to the whole process, and later tables build rows from it.
    QVERIFY(QDir::setCurrent(saved));
}

void TestPathConfinement::resolveInsideRefusesEmptyBase()
{
    // QDir takes an empty path as the working folder, so without a refusal the name would be
    // confined to whatever folder that happens to be.
    QCOMPARE(vq::resolveInside(QString(), QStringLiteral("a.png")), QString());
}

void TestPathConfinement::resolveUnlinked_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");   // relative to the base; "-" for refused

    const QString no = QStringLiteral("-");
    QTest::newRow("plain name") << "a.png" << "a.png";
    QTest::newRow("missing folders") << "new/deeper/x.png" << "new/deeper/x.png";
    QTest::newRow("dotdot inside") << "sub/../a.png" << "a.png";
    // The path is cleaned as text before links are looked at: "link_out/.." cancels out, and no
    // link is left in "a.png".
    QTest::newRow("cleaned past a link") << "link_out/../a.png" << "a.png";
    // resolveInside() accepts this name because the link stays inside; here a link below the base
    // is refused wherever it leads.
    QTest::newRow("link to a folder inside") << "link_in/x.png" << no;
    QTest::newRow("dangling link inside") << "dangling_in" << no;
    QTest::newRow("file link out") << "file_out" << no;
    QTest::newRow("link loop") << "loop/x" << no;
    QTest::newRow("parent file") << "../x" << no;
    QTest::newRow("backslash separator") << "sub\\x.png" << no;
    QTest::newRow("empty") << "" << no;
}

// Links of the base's own path are allowed, those below it are not.
void TestPathConfinement::resolveUnlinked()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    const QString linked = root.path() + QStringLiteral("/baselink");
    // The same folder reached through a link. Each row must get the same verdict from both
    // objects, and an accepted path starts with the base as it was given.
    const vq::ConfinedFolder throughLink(linked);
    if (expected == QLatin1String("-")) {
        QCOMPARE(folder->resolveUnlinked(relative), QString());
        QCOMPARE(throughLink.resolveUnlinked(relative), QString());
    } else {
        QCOMPARE(folder->resolveUnlinked(relative), base() + QLatin1Char('/') + expected);
        QCOMPARE(throughLink.resolveUnlinked(relative), linked + QLatin1Char('/') + expected);
    }
}

// Every row here is a path that resolve() accepts, which the test checks too; the refused case
// stands apart at its end.
void TestPathConfinement::resolveTellsWhatItMet_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("linked");
    QTest::newRow("plain file") << "a.png" << true << false;
    QTest::newRow("folder") << "sub" << true << false;
    QTest::newRow("missing file") << "sub/x.png" << false << false;
    QTest::newRow("missing folders") << "new/deeper/x.png" << false << false;
    QTest::newRow("cleaned past a linked folder") << "link_in/../a.png" << true << false;
    // Existence is that of the target, so a link to a real folder counts as existing, while
    // "dangling_in" below is linked but does not exist.
    QTest::newRow("linked folder inside") << "link_in" << true << true;
    QTest::newRow("missing file below a linked folder") << "link_in/x.png" << false << true;
    QTest::newRow("dangling link inside") << "dangling_in" << false << true;
}

// What the one walk saw: a caller takes existence and links from it and
// looks at the path no more.
void TestPathConfinement::resolveTellsWhatItMet()
{
    QFETCH(QString, relative);
    QFETCH(bool, exists);
    QFETCH(bool, linked);
    const QString linkedBase = root.path() + QStringLiteral("/baselink");
    for (const vq::ConfinedFolder *confined : {folder.data(), new vq::ConfinedFolder(linkedBase)}) {
        // Owns only the object made in the list above. The shared one belongs to the test class,
        // and deleting it here would free it twice.
        QScopedPointer<const vq::ConfinedFolder> owned(confined == folder.data() ? nullptr : confined);
        vq::ConfinedFolder::Walked walked;
        // Both fields start with the wrong answer, so a field that resolve() leaves untouched
        // fails. For "a.png" they go in as false and true and must come out as true and false.
        walked.exists = !exists;
        walked.linked = !linked;
        QCOMPARE(confined->resolve(relative, &walked), confined->resolve(relative));
        // Two refusals would also compare equal above, so the path must not be empty.
        QVERIFY(!confined->resolve(relative).isEmpty());
        QCOMPARE(walked.exists, exists);
        QCOMPARE(walked.linked, linked);
    }
    // A refused path reports nothing found.
    vq::ConfinedFolder::Walked refused;
    refused.exists = true;
    // The file behind "file_out" does exist, but it lies outside, so the answer must not give its
    // existence away.
    QCOMPARE(folder->resolve(QStringLiteral("file_out"), &refused), QString());
    QVERIFY(!refused.exists);
}

// The base is walked once, what lies below it for every path: a folder
// turned into a link out after the first answer is refused at the next.
void TestPathConfinement::confinedFolderLooksBelowItsBaseEachTime()
{
    const QString r = root.path();
    // A folder of its own, so that swapping it for a link leaves the shared tree as the other rows
    // expect it.
    QVERIFY(QDir().mkpath(r + "/swap/media"));
    const vq::ConfinedFolder swap(r + "/swap");
    QCOMPARE(swap.resolve(QStringLiteral("media/x.png")), r + QStringLiteral("/swap/media/x.png"));
    QCOMPARE(swap.resolveUnlinked(QStringLiteral("media/x.png")), r + QStringLiteral("/swap/media/x.png"));
    // The folder has to go first, as a link cannot be made under a name that is taken.
    QVERIFY(QDir(r + "/swap/media").removeRecursively());
    QVERIFY(QFile::link(r + "/outside", r + "/swap/media"));
    // The same object accepted this very path above; keeping that answer would now lead to
    // root/outside/x.png.
    QCOMPARE(swap.resolve(QStringLiteral("media/x.png")), QString());
    QCOMPARE(swap.resolveUnlinked(QStringLiteral("media/x.png")), QString());
    // The refusal concerns one path only, and other names below the base still resolve.
    QCOMPARE(swap.resolve(QStringLiteral("other/x.png")), r + QStringLiteral("/swap/other/x.png"));
}

// A base that is missing when the folder is made is walked again once it
// exists, with what has been put in it meanwhile.
void TestPathConfinement::confinedFolderMadeBeforeItsBase()
{
    const QString later = root.path() + QStringLiteral("/later");
    const vq::ConfinedFolder made(later);
    QCOMPARE(made.base(), later);
    // Nothing exists yet, so "out" is just a name that may be made later and there is no link to
    // refuse.
    QCOMPARE(made.resolve(QStringLiteral("out/x")), later + QStringLiteral("/out/x"));
    QVERIFY(QDir().mkpath(later));
    QVERIFY(QFile::link(root.path() + "/outside", later + "/out"));
    // By now "out" is a link to root/outside. An object that held on to the missing base would
    // still give the earlier answer.
    QCOMPARE(made.resolve(QStringLiteral("out/x")), QString());
    QCOMPARE(made.resolveUnlinked(QStringLiteral("out/x")), QString());
    QCOMPARE(made.resolve(QStringLiteral("in/x")), later + QStringLiteral("/in/x"));
    // An empty base is refused here as it is by the free function.
    QCOMPARE(vq::ConfinedFolder(QString()).resolve(QStringLiteral("a.png")), QString());
}

void TestPathConfinement::isSameFolder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    const QString b = base();
    const QString r = root.path();
    QTest::newRow("the same path") << b << b << true;
    // A relative path counts from the working folder, so this spelling and "sub/.." on the other
    // side both come down to the base.
    QTest::newRow("relative to the current folder and absolute")
        << QDir::current().relativeFilePath(b) << b + "/sub/.." << true;
    QTest::newRow("relative to the current folder, another folder")
        << QDir::current().relativeFilePath(r + "/base2") << b << false;
    QTest::newRow("a trailing slash and a dot") << b + "/" << r + "/./base" << true;
    QTest::newRow("through a link to it") << r + "/baselink" << b << true;
    QTest::newRow("a link to it, the other way") << b << r + "/baselink" << true;
    // Links are followed wherever they stand in the path, not only when they lead to the base.
    QTest::newRow("a link inside it to a subfolder") << b + "/link_in" << b + "/sub" << true;
    QTest::newRow("two folders") << b << r + "/base2" << false;
    QTest::newRow("a link to another folder") << b + "/link_out" << b << false;
    // A folder that exists and one that does not are never the same, whichever comes first.
    QTest::newRow("the second not there") << b << r + "/missing" << false;
    QTest::newRow("the first not there") << r + "/missing" << b << false;
    // With neither there, the cleaned paths decide: "missing/" loses its slash and equals
    // "missing", while "missing2" in the next row differs.
    QTest::newRow("neither there, one path") << r + "/missing" << r + "/missing/" << true;
    QTest::newRow("neither there, two paths") << r + "/missing" << r + "/missing2" << false;
    // Neither side exists, so the link and the place it points to remain two different paths.
    QTest::newRow("a dangling link and its target") << b + "/dangling_out" << r + "/outside/new" << false;
    // Both spell the same link, but a loop cannot be followed to a folder, and as text the two
    // paths differ.
    QTest::newRow("a link loop and itself elsewhere") << b + "/loop" << r + "/baselink/loop" << false;
}

void TestPathConfinement::isSameFolder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(vq::isSameFolder(a, b), same);
}

void TestPathConfinement::absoluteCleanPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("clean");
    QTest::newRow("the root") << "/" << "/";
    QTest::newRow("two slashes for the root") << "//" << "/";
    QTest::newRow("a clean path") << "/a/bc/d.vq" << "/a/bc/d.vq";
    QTest::newRow("a trailing slash") << "/a/b/" << "/a/b";
    QTest::newRow("two slashes inside") << "/a//b" << "/a/b";
    // Two leading slashes are not kept as a network path.
    QTest::newRow("two slashes at the start") << "//a/b" << "/a/b";
    QTest::newRow("a dot part") << "/a/./b" << "/a/b";
    QTest::newRow("a dot at the end") << "/a/b/." << "/a/b";
    QTest::newRow("a dot part at the start") << "/./a" << "/a";
    QTest::newRow("two dots inside") << "/a/b/../c" << "/a/c";
    QTest::newRow("two dots at the end") << "/a/b/.." << "/a";
    // QDir keeps what it cannot take away.
    QTest::newRow("two dots above the root") << "/../a" << "/../a";
    QTest::newRow("the root's dot") << "/." << "/";
    // Only parts that are exactly one or two dots may be taken out; longer names that begin or end
    // with dots stay whole.
    QTest::newRow("names that start with dots") << "/a/.b/..c/...d" << "/a/.b/..c/...d";
    QTest::newRow("names that end with dots") << "/a./b../c..." << "/a./b../c...";
    QTest::newRow("three dots") << "/a/.../b" << "/a/.../b";
    QTest::newRow("a Czech name") << QString::fromUtf8("/Učebnice/./Čeština/") << QString::fromUtf8("/Učebnice/Čeština");
    // The relative path is put after the working folder and cleaned as text: "x/.." cancels out
    // although no "x" needs to exist.
    QTest::newRow("relative") << "x/../y/z" << QDir::currentPath() + "/y/z";
}

void TestPathConfinement::absoluteCleanPath()
{
    QFETCH(QString, path);
    QFETCH(QString, clean);
    QCOMPARE(vq::absoluteCleanPath(path), clean);
}

// Unlike resolveInside(), isInsideDir() answers yes for the folder itself and for absolute paths
// that lie in it.
void TestPathConfinement::isInsideDir_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    const QString b = base();
    const QString r = root.path();
    QTest::newRow("file in subfolder") << b + "/x/y.png" << true;
    QTest::newRow("file in folder") << b + "/a.png" << true;
    QTest::newRow("the folder itself") << b << true;
    QTest::newRow("other folder") << r + "/e/y.png" << false;
    QTest::newRow("sibling with same prefix") << r + "/base2/x.png" << false;
    QTest::newRow("parent") << r << false;
    // A relative path is taken from the folder asked about, not from the working folder.
    QTest::newRow("relative inside") << "a/b.png" << true;
    QTest::newRow("relative parent") << "../b.png" << false;
    QTest::newRow("relative dotdot file") << "..a.png" << true;
    QTest::newRow("absolute dotdot file") << b + "/..a.png" << true;
    // From the base this goes down to "a", back, and then up to root/x, which is outside.
    QTest::newRow("relative escape after descent") << "a/../../x" << false;
    QTest::newRow("absolute escape after descent") << b + "/a/../../x" << false;
    QTest::newRow("absolute down and back in") << b + "/sub/../../base/x" << true;
    // As text this path lies inside the base; only following the link shows that the file is in
    // root/outside.
    QTest::newRow("through link out") << b + "/link_out/secret.txt" << false;
    QTest::newRow("through relative link out") << "rel_out/secret.txt" << false;
    QTest::newRow("through link in") << b + "/link_in/x.png" << true;
    QTest::newRow("dangling link out") << b + "/dangling_out" << false;
    QTest::newRow("outside file") << r + "/outside/secret.txt" << false;
}

void TestPathConfinement::isInsideDir()
{
    QFETCH(QString, path);
    QFETCH(bool, inside);
    QCOMPARE(vq::isInsideDir(path, QDir(base())), inside);
}

// Paths to be removed: the folder part is confined, the last part is taken
// as it stands, so that a link there is removed as a link.
void TestPathConfinement::resolveEntryInside_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");   // relative to the base, "" when refused
    QTest::newRow("file") << "a.png" << "a.png";
    QTest::newRow("file in a folder") << "sub/x.png" << "sub/x.png";
    // resolveInside() refuses this same name because it follows the link. Here the link itself is
    // the entry, and it lies in the base.
    QTest::newRow("link leaving, as a link") << "link_out" << "link_out";
    QTest::newRow("file link leaving, as a link") << "file_out" << "file_out";
    // Now the link is in the folder part, which is followed, so the entry would really be in
    // root/outside.
    QTest::newRow("through a link leaving") << "link_out/secret.txt" << "";
    QTest::newRow("relative link leaving, through it") << "rel_out/secret.txt" << "";
    QTest::newRow("folder part climbs out") << "sub/../../outside/secret.txt" << "";
    // The last part has to name an entry; two dots would stand for the base itself.
    QTest::newRow("last part climbs") << "sub/.." << "";
    QTest::newRow("absolute") << root.path() + QStringLiteral("/outside/secret.txt") << "";
    QTest::newRow("backslash") << "sub\\x.png" << "";
    QTest::newRow("empty") << "" << "";
    // The slash is dropped first, so "sub" is the last part and not an empty name.
    QTest::newRow("trailing slash") << "sub/" << "sub";
}

void TestPathConfinement::resolveEntryInside()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    const QString got = vq::resolveEntryInside(base(), relative);
    // An accepted entry comes back as an absolute path below the base, with the name of a link
    // kept as it is.
    QCOMPARE(got, expected.isEmpty() ? QString() : QDir(base()).absolutePath() + QLatin1Char('/') + expected);
}

// No window or font is used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestPathConfinement)
#include "tst_pathconfinement.moc"
