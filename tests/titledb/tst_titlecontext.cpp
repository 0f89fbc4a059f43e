// Where a file of the open title is looked for: the home copy first, then
// the title's own folder, whatever date either copy carries, and never
// outside the two.
#include "TempTitleDir.h"

#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace vq;

// Checks which copy of a title's file titlecontext picks and what path it gives the open title
// relative to the documents folder. The title folder with its mode, the documents folders and
// openTitle are state shared by the whole process, so a test sets them before it asks. Mode 0
// looks in the title's folder alone, while 1 and -1 look in the home copy first. Qt Test runs init
// and cleanup around each data row, which gives every row a new title folder and no home copy left
// from the row before.
class TestTitleContext : public QObject
{
    Q_OBJECT

private:
    // Shared by all rows of the run; cleanup empties it of the current title's copy.
    QTemporaryDir homeDocuments;
    QScopedPointer<vqtest::TempTitleDir> title;

    // The copy is named after the last part of the title's folder: for a title at /t/kniha it is
    // the folder kniha below the home documents folder.
    QString homeCopy() const
    {
        return homeDocuments.path() + QLatin1Char('/') + QFileInfo(title->path()).fileName();
    }

private slots:
    void init()
    {
        title.reset(new vqtest::TempTitleDir(QStringLiteral("kniha")));
        titlecontext::setHomeDocumentsDir(homeDocuments.path());
    }

    void cleanup()
    {
        // Has to come before title.reset(), since homeCopy() reads the path from title.
        QDir(homeCopy()).removeRecursively();
        titlecontext::setDocFolder(QString(), 0);
        title.reset();
    }

    void locateTitleFile_data()
    {
        QTest::addColumn<int>("mode");          // the stored home mode
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("lies");      // "title", "home", "both", "" nowhere
        QTest::addColumn<QString>("found");     // "title", "home" or "" none

        const QString img = QStringLiteral("images/a.png");
        QTest::newRow("in place, in the title") << 0 << img << "title" << "title";
        // Mode 0 does not consult the home copy, so a file that lies only there counts as missing.
        QTest::newRow("in place, a home copy is no folder of the title") << 0 << img << "home" << "";
        QTest::newRow("home copy of the same date, title's file") << 1 << img << "title" << "title";
        // The sign of the mode makes no difference to the lookup: 1 and -1 both fall back to the
        // title's folder when the home copy lacks the file.
        QTest::newRow("home copy of another date, title's file") << -1 << img << "title" << "title";
        QTest::newRow("home copy of another date, inserted file") << -1 << img << "home" << "home";
        QTest::newRow("home copy of the same date, inserted file") << 1 << img << "home" << "home";
        QTest::newRow("in both: the home copy's") << 1 << img << "both" << "home";
        QTest::newRow("backslashes") << -1 << "images\\a.png" << "title" << "title";
        QTest::newRow("nowhere") << 1 << img << "" << "";
        // The file is really made beside the title's folder, so an empty result shows that the
        // path was refused and not merely that nothing was there.
        QTest::newRow("leaving the title") << 1 << "../a.png" << "title" << "";
        QTest::newRow("absolute") << 1 << "/etc/hostname" << "" << "";
    }

    void locateTitleFile()
    {
        QFETCH(int, mode);
        QFETCH(QString, path);
        QFETCH(QString, lies);
        QFETCH(QString, found);
        titlecontext::setDocFolder(title->path(), mode);
        // Files are planted under the slashed path while the lookup gets the path as given. On
        // Unix a backslash is an ordinary character in a file name, so "images\a.png" is found
        // only if the lookup converts it.
        const QString slashed = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A file a "../" path would reach lies beside the title's folder.
        const QString inTitle = QDir::cleanPath(title->path() + QLatin1Char('/') + slashed);
        if (lies == QLatin1String("title") || lies == QLatin1String("both"))
            QVERIFY(!vqtest::writeFileAt(inTitle, "title").isEmpty());
        if (lies == QLatin1String("home") || lies == QLatin1String("both"))
            QVERIFY(!vqtest::writeFileAt(homeCopy() + QLatin1Char('/') + slashed, "home").isEmpty());

        const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(path);
        QCOMPARE(spot.found(), !found.isEmpty());
        // inHome must also be false when nothing is found.
        QCOMPARE(spot.inHome, found == QLatin1String("home"));
        // Each planted file holds the name of its place, so its bytes tell which copy was picked
        // when both exist.
        if (!found.isEmpty())
            QCOMPARE(vqtest::readFileAt(spot.path), found.toUtf8());
        // For "../a.png" cleanPath gave a file in the parent of the title's folder, so it is
        // removed here by hand.
        if (slashed.startsWith(QLatin1String("../")))
            QFile::remove(inTitle);
    }

    // A picture that is a link: found where its target is a file of the
    // title, as missing where the target is not there or lies outside.
    void linkedTitleFile_data()
    {
        QTest::addColumn<QString>("target");    // relative to the title's images folder
        QTest::addColumn<bool>("targetMade");
        QTest::addColumn<bool>("found");

        QTest::newRow("to a file of the title") << "b.png" << true << true;
        QTest::newRow("leading nowhere") << "b.png" << false << false;
        // Two steps up from images leave the title's folder, so the target exists but lies beside
        // it.
        QTest::newRow("to a file beside the title") << "../../outside.png" << true << false;
    }

    void linkedTitleFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, targetMade);
        QFETCH(bool, found);
        titlecontext::setDocFolder(title->path(), 0);
        const QString images = title->path() + QStringLiteral("/images");
        // The link is made inside this folder, and making a link does not create its parent.
        QVERIFY(QDir().mkpath(images));
        // A relative link target is resolved from the folder that holds the link, so the file is
        // planted at the same place.
        const QString targetPath = QDir::cleanPath(images + QLatin1Char('/') + target);
        if (targetMade)
            QVERIFY(!vqtest::writeFileAt(targetPath, "target").isEmpty());
        // The link can be made without its target, which gives the "leading nowhere" row its
        // dangling link.
        QVERIFY(QFile::link(target, images + QStringLiteral("/a.png")));

        const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(QStringLiteral("images/a.png"));
        QCOMPARE(spot.found(), found);
        if (found)
            QCOMPARE(vqtest::readFileAt(spot.path), QByteArray("target"));
        // The closing slash makes this a test for a whole folder name and not for a mere common
        // beginning.
        if (!targetPath.startsWith(title->path() + QLatin1Char('/')))
            QFile::remove(targetPath);
    }

    void docRelativePath_data()
    {
        QTest::addColumn<QString>("documents"); // the documents folder, below a folder of the test's own
        QTest::addColumn<QString>("file");      // the open title's file, below the same folder
        QTest::addColumn<QString>("relative");
        QTest::newRow("in a title folder") << "dokumenty" << "dokumenty/atlas/atlas.vq" << "atlas/atlas.vq";
        QTest::newRow("deeper") << "dokumenty" << "dokumenty/a/b/c.vq" << "a/b/c.vq";
        QTest::newRow("the documents folder with a trailing slash")
            << "dokumenty/" << "dokumenty/atlas/atlas.vq" << "atlas/atlas.vq";
        QTest::newRow("a dot-dot in the file's path")
            << "dokumenty" << "dokumenty/jiny/../atlas/atlas.vq" << "atlas/atlas.vq";
        // "dokumenty2" begins with "dokumenty", so a plain prefix comparison without a folder
        // boundary would wrongly take this title as inside.
        QTest::newRow("a folder whose name begins as the documents folder's")
            << "dokumenty" << "dokumenty2/atlas/atlas.vq" << "";
        QTest::newRow("outside") << "dokumenty" << "jinde/atlas.vq" << "";
        // The text of the path begins with the documents folder, but it resolves to atlas beside
        // that folder. The ".." has to be worked out before comparing.
        QTest::newRow("beside the documents folder, by a dot-dot")
            << "dokumenty" << "dokumenty/../atlas/atlas.vq" << "";
    }

    void docRelativePath()
    {
        // The open title's path relative to the documents folder: empty for
        // a title outside it.
        QFETCH(QString, documents);
        QFETCH(QString, file);
        QFETCH(QString, relative);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString path = root.path() + QLatin1Char('/') + file;
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The system can walk "jiny/.." only if jiny exists, which the dot-dot row needs to open
        // its file.
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/dokumenty/jiny")));
        {
            // The inner scope destroys the writing VarnelFile before the same path is opened again
            // below.
            FileDocument doc;
            doc.name = QFileInfo(path).completeBaseName();
            doc.width = 800;
            doc.height = 600;
            VarnelFile made(path, doc);
            QVERIFY(made.commitChanges());
        }
        const QString documentsBefore = titlecontext::documentsDir();
        titlecontext::setDocumentsDir(root.path() + QLatin1Char('/') + documents);
        QScopedPointer<VarnelFile> opened(new VarnelFile(path));
        QVERIFY(opened->isOpen());
        // A plain pointer to the object that opened owns, so it is set back to null before opened
        // goes out of scope.
        openTitle = opened.data();
        titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 0);
        const QString found = titlecontext::docRelativePath();
        // Another documents folder, then the home one in its place: the
        // answer follows the folder the title is asked from each time.
        titlecontext::setDocumentsDir(root.path() + QStringLiteral("/prazdny"));
        const QString elsewhere = titlecontext::docRelativePath();
        titlecontext::setHomeDocumentsDir(root.path() + QLatin1Char('/') + documents);
        // Mode 1 measures from the home documents folder. The ordinary one still points to
        // prazdny, so the right answer can come only from the home one.
        titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 1);
        const QString fromHome = titlecontext::docRelativePath();
        titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 0);
        titlecontext::setHomeDocumentsDir(homeDocuments.path());
        openTitle = nullptr;
        titlecontext::setDocumentsDir(documentsBefore);
        // The comparisons wait until the shared state is put back, because a failing QCOMPARE
        // returns from the function at once and would leave later tests with this test's folders.
        QCOMPARE(found, relative);
        QCOMPARE(elsewhere, QString());
        QCOMPARE(fromHome, relative);
    }

    void foldersInLookupOrder()
    {
        titlecontext::setDocFolder(title->path(), 0);
        // Folders are listed with a closing slash, and mode 0 lists the title's folder alone.
        QCOMPARE(titlecontext::titleFileFolders(), QStringList{title->path() + QLatin1Char('/')});
        titlecontext::setDocFolder(title->path(), -1);
        // The home copy is listed first although this test makes no such folder.
        QCOMPARE(titlecontext::titleFileFolders(),
                 (QStringList{homeCopy() + QLatin1Char('/'), title->path() + QLatin1Char('/')}));
    }
};

QTEST_MAIN(TestTitleContext)
#include "tst_titlecontext.moc"
