// The shared-note cache on real files under the home documents folder: a
// merged note list is written and read back equal, a list of another title
// changes nothing, the answer tells when the author names change, damaged
// entries are dropped and foreign ones kept, and a title outside the
// documents folder has no cache file.

#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "titledb/FileDocument.h"
#include "titledb/NoteCache.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

// Relative to the home documents folder. The same text ends the expected file path, is the
// resource of the notes made below and is the path passed to update(), so these have to stay in
// step. Keep it plain ASCII, because it is turned into a QString in more than one way.
const char cacheTitle[] = "Matematika/Matematika.vq";

// The values are picked to strain the file format: src holds quotes, a comma and accented letters,
// and entries in the file are quoted and separated by commas. posX follows the id, so note 1204
// gets 12040, while posY is negative.
vq::NoteRec note(int id, int userId, const QString &userName, int pageId, const QString &name = QStringLiteral("Poznámka"))
{
    vq::NoteRec rec;
    rec.id = id;
    rec.userId = userId;
    rec.userName = userName;
    // Differs from userName in case, so a registry lookup of "petr" that yields "PETR" shows that
    // login2 was handed over, not the name itself.
    rec.login2 = userName.toUpper();
    rec.resource = QString::fromLatin1(cacheTitle);
    rec.pageId = pageId;
    rec.type = QStringLiteral("note");
    rec.src = QStringLiteral("<p>\"uvozovky\", čárka</p>");
    rec.prevImg = QStringLiteral("images/n.png");
    rec.styles = QStringLiteral("color:#ff0000;");
    rec.name = name;
    rec.posX = 10 * id;
    rec.posY = -5;
    rec.created = QStringLiteral("2024-05-01 10:00:00");
    rec.modified = QStringLiteral("2024-05-02 11:00:00");
    return rec;
}

// A null pointer counts as a mismatch and ends the test before any field is read. The resource is
// not among the compared fields.
bool sameNote(const vq::CachedNote *cached, const vq::NoteRec &rec)
{
    return cached && cached->id == rec.id && cached->userId == rec.userId && cached->userName == rec.userName
           && cached->login2 == rec.login2 && cached->pageId == rec.pageId && cached->type == rec.type
           && cached->src == rec.src && cached->prevImg == rec.prevImg && cached->styles == rec.styles
           && cached->name == rec.name && cached->posX == rec.posX && cached->posY == rec.posY
           && cached->created == rec.created && cached->modified == rec.modified;
}

} // namespace

// Needed before QList<vq::NoteRec> can be a test data column and be fetched again. It has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(vq::NoteRec)

class TstNoteCache : public QObject
{
    Q_OBJECT

private:
    // Owned by the fixture and also reachable through vq::openTitle; the two are set and cleared
    // together by openAt() and closeTitle().
    vq::VarnelFile *title = nullptr;
    QString titlePath;

    // Closes what is open first, so a test may call it again after init() has already opened the
    // home title. homeMode is 1 for the title under the home documents folder and 0 for one
    // outside it.
    void openAt(const QString &path, int homeMode)
    {
        closeTitle();
        QDir().mkpath(QFileInfo(path).absolutePath());
        vq::FileDocument document;
        document.name = QStringLiteral("Poznámky");
        document.width = 800;
        document.height = 600;
        {
            // The inner scope destroys this object before the same path is opened again, so the
            // title used by the tests comes from the committed file and no two objects hold it at
            // once.
            vq::VarnelFile made(path, document);
            QVERIFY(made.isOpen());
            QVERIFY(made.commitChanges());
        }
        title = new vq::VarnelFile(path);
        QVERIFY(title->isOpen());
        vq::openTitle = title;
        vq::titlecontext::setDocFolder(QFileInfo(path).absolutePath(), homeMode);
    }

    void closeTitle()
    {
        // The global goes first so that it never points at a deleted title. Resetting the member
        // afterwards makes a repeated call harmless, as deleting null does nothing.
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
    }

    // Works out the expected path without asking NoteCache, so that filePath() can be checked
    // against it. It keeps naming the home title even while another title is open.
    QString cacheFile() const
    {
        return QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QLatin1Char('/') + cacheTitle
                               + QStringLiteral("_cache"));
    }

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
        titlePath = QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QLatin1Char('/') + cacheTitle);
    }

    // Runs before every test function and every data row. Removing the file keeps a cache saved by
    // one test from being found by the next.
    void init()
    {
        openAt(titlePath, 1);
        QFile::remove(cacheFile());
    }

    void cleanup()
    {
        closeTitle();
    }

    void updateWritesWhatLoadReads()
    {
        QCOMPARE(vq::NoteCache::filePath(), cacheFile());
        const QList<vq::NoteRec> list = {note(1204, 57, QStringLiteral("jana"), 3),
                                         note(1199, 60, QStringLiteral("petr"), 4, QStringLiteral("Druhá"))};
        // The path differs from cacheTitle in case alone and must still be taken as the open
        // title. The answer is true since both authors are new to viewer 57 and note 1204 lies on
        // the active page 3.
        QVERIFY(title->noteCache.update(57, QStringLiteral("matematika/MATEMATIKA.vq"), list, 3));
        QVERIFY(QFileInfo::exists(cacheFile()));
        QVERIFY(vqtest::readFileAt(cacheFile()).startsWith('"'));

        // A fresh object holds nothing in memory, so what it returns after load() must have come
        // from the file.
        vq::NoteCache loaded;
        loaded.load();
        QCOMPARE(loaded.noteCount(), 2);
        const QList<vq::CachedNote *> onPage3 = loaded.notesOfPage(57, 3);
        QCOMPARE(onPage3.size(), 1);
        QVERIFY(sameNote(onPage3.first(), list.at(0)));
        const QList<vq::CachedNote *> onPage4 = loaded.notesOfPage(57, 4);
        QCOMPARE(onPage4.size(), 1);
        QVERIFY(sameNote(onPage4.first(), list.at(1)));
        QVERIFY(loaded.notesOfPage(58, 3).isEmpty());
        QCOMPARE(loaded.authorNames(57), QStringList({QStringLiteral("jana"), QStringLiteral("petr")}));
        // The user names reached the registry.
        QCOMPARE(vq::userDisplayName(QStringLiteral("petr")), QStringLiteral("PETR"));

        // Nothing new: no change reported and the file stays as it is.
        const QByteArray before = vqtest::readFileAt(cacheFile());
        // With the file gone, any write by the next update would bring it back; its absence
        // afterwards shows that an unchanged list is not saved.
        QVERIFY(QFile::remove(cacheFile()));
        QVERIFY(!title->noteCache.update(57, QString::fromLatin1(cacheTitle), list, 3));
        QVERIFY(!QFileInfo::exists(cacheFile()));
        QVERIFY(!before.isEmpty());
    }

    void listOfAnotherTitleIsIgnored_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("resource");
        QTest::newRow("another title path") << "Dejepis/Dejepis.vq" << "Dejepis/Dejepis.vq";
        QTest::newRow("note of another title") << QString::fromLatin1(cacheTitle) << "Dejepis/Dejepis.vq";
    }

    // One foreign note turns down the whole list. Had it been accepted, note 1 would have moved
    // from page 2 to the active page 1 and note 2 would have been added; instead the count stays 1
    // and page 2 keeps its note.
    void listOfAnotherTitleIsIgnored()
    {
        QFETCH(QString, path);
        QFETCH(QString, resource);
        QVERIFY(title->noteCache.update(57, QString::fromLatin1(cacheTitle), {note(1, 57, "jana", 2)}, 1));
        const QByteArray before = vqtest::readFileAt(cacheFile());
        QList<vq::NoteRec> list = {note(1, 57, "jana", 1), note(2, 57, "jana", 1)};
        list[1].resource = resource;
        QVERIFY(!title->noteCache.update(57, path, list, 1));
        QCOMPARE(vqtest::readFileAt(cacheFile()), before);
        QCOMPARE(title->noteCache.noteCount(), 1);
        QCOMPARE(title->noteCache.notesOfPage(57, 2).size(), 1);
    }

    void answerFollowsTheAuthorNames_data()
    {
        QTest::addColumn<QList<vq::NoteRec>>("list");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("authors");
        // Before each row the viewer 57 has note 1 by jana on page 2; page 1
        // is active, so only the author names decide the answer.
        const vq::NoteRec jana = note(1, 57, "jana", 2);
        vq::NoteRec edited = jana;
        edited.name = QStringLiteral("Jinak");
        QTest::newRow("same notes") << QList<vq::NoteRec>{jana} << false << QStringList{"jana"};
        QTest::newRow("edited note") << QList<vq::NoteRec>{edited} << false << QStringList{"jana"};
        QTest::newRow("new note of a known author")
            << QList<vq::NoteRec>{jana, note(2, 57, "jana", 3)} << false << QStringList{"jana"};
        QTest::newRow("note of a new author")
            << QList<vq::NoteRec>{jana, note(3, 70, "karel", 3)} << true << QStringList{"jana", "karel"};
        // The list is the viewer's full set, not an addition: an empty one removes note 1, the
        // authors go from jana to none, and so the answer is true.
        QTest::newRow("own note no longer listed") << QList<vq::NoteRec>{} << true << QStringList{};
        // The author stays jana here; the answer is true because the note arrives on page 1, the
        // active one.
        QTest::newRow("note moved onto the active page")
            << QList<vq::NoteRec>{note(1, 57, "jana", 1)} << true << QStringList{"jana"};
    }

    void answerFollowsTheAuthorNames()
    {
        QFETCH(QList<vq::NoteRec>, list);
        QFETCH(bool, changed);
        QFETCH(QStringList, authors);
        // Sets the starting state through the same call. It answers true because jana is new to an
        // empty cache; the next call is the one under test.
        QVERIFY(title->noteCache.update(57, QString::fromLatin1(cacheTitle), {note(1, 57, "jana", 2)}, 1));
        QCOMPARE(title->noteCache.update(57, QString::fromLatin1(cacheTitle), list, 1), changed);
        QCOMPARE(title->noteCache.authorNames(57), authors);
        vq::NoteCache loaded;
        loaded.load();
        QCOMPARE(loaded.authorNames(57), authors);
    }

    // Entries starting "0:" carry a note and those starting "1:" a viewer with the ids of his
    // notes; "2:" stands for a kind the cache does not know. Of two notes with id 4 the first
    // wins, which is why "Druhý se stejným id" is absent from the names. "1:x:4" has no numeric
    // viewer and is dropped, while "1:57:4,x,5" loses just the x and still gives viewer 57 notes 4
    // and 5.
    void damagedEntriesDroppedForeignKept()
    {
        vq::CachedNote first;
        first.setFromNote(note(4, 57, "jana", 2));
        vq::CachedNote second;
        second.setFromNote(note(4, 57, "jana", 2, QStringLiteral("Druhý se stejným id")));
        vq::CachedNote fifth;
        fifth.setFromNote(note(5, 57, "eva", 2));
        QByteArray tampered = "0:" + fifth.entryText;
        // Flips one bit in the middle, so the length stays right and only the content is off. The
        // intact copy that follows must still supply eva.
        tampered[tampered.size() / 2] = char(tampered.at(tampered.size() / 2) ^ 0x20);
        const QList<QByteArray> entries = {"2:cizi \"zaznam\"", "0:" + first.entryText, "0:" + second.entryText,
                                           tampered, "0:" + fifth.entryText, "1:x:4", "1:57:4,x,5"};
        QByteArray data;
        for (const QByteArray &entry : entries) {
            QByteArray quoted = entry;
            // Inner quotes are doubled before the entry is wrapped in its own pair, so 2:cizi
            // "zaznam" becomes "2:cizi ""zaznam""" in the file.
            quoted.replace('"', "\"\"");
            data += (data.isEmpty() ? "\"" : ",\"") + quoted + '"';
        }
        QVERIFY(QDir().mkpath(QFileInfo(cacheFile()).absolutePath()));
        QFile file(cacheFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();

        title->noteCache.load();
        QCOMPARE(title->noteCache.noteCount(), 2);
        const QList<vq::CachedNote *> shown = title->noteCache.notesOfPage(57, 2);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(title->noteCache.notesOfPage(57, 2).first()->pageId, 2);
        QStringList names;
        for (const vq::CachedNote *cached : shown)
            names.append(cached->name);
        names.sort();
        QCOMPARE(names, QStringList({QStringLiteral("Poznámka"), QStringLiteral("Poznámka")}));
        QCOMPARE(title->noteCache.authorNames(57), QStringList({QStringLiteral("eva"), QStringLiteral("jana")}));

        // A save writes the foreign entry back unchanged and the broken ones no more.
        QVERIFY(title->noteCache.update(57, QString::fromLatin1(cacheTitle), {note(4, 57, "jana", 2)}, 2));
        const QByteArray saved = vqtest::readFileAt(cacheFile());
        QVERIFY(saved.startsWith("\"2:cizi \"\"zaznam\"\"\","));
        QVERIFY(saved.contains("\"1:57:4\""));
        vq::NoteCache loaded;
        loaded.load();
        QCOMPARE(loaded.noteCount(), 1);

        // A line break after the last entry loses that entry.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write("\n");
        file.close();
        // Loading into an object that already holds note 4 also shows that load() replaces the old
        // content. With a single note left, losing either its entry or the viewer's empties the
        // page.
        loaded.load();
        QCOMPARE(loaded.notesOfPage(57, 2).size(), 0);
    }

    void titleOutsideTheDocumentsHasNoCache()
    {
        vqtest::TempTitleDir outside;
        openAt(outside.titlePath(), 0);
        QVERIFY(vq::MainWindow::docRelativePath().isEmpty());
        QVERIFY(vq::NoteCache::filePath().isNull());
        vq::NoteRec rec = note(9, 57, "jana", 1);
        // An empty resource and an empty path agree with the empty docRelativePath(), so the list
        // is not simply that of another title when update() and save() are tried.
        rec.resource.clear();
        title->noteCache.update(57, QString(), {rec}, 1);
        title->noteCache.save();
        // An empty relative path joined to the suffix would give a file named just "_cache" in the
        // documents folder itself; the pattern covers that name too.
        QVERIFY(QDir(vq::titlecontext::homeDocumentsDir())
                    .entryList({QStringLiteral("*_cache")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
        QVERIFY(!QFileInfo::exists(outside.titlePath() + QStringLiteral("_cache")));
        QVERIFY(!QFileInfo::exists(cacheFile()));
    }
};

// Creates the application object that the main window needs before the tests run. The moc include
// after it must stay, because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TstNoteCache)

#include "tst_notecache.moc"
