// The one writer of a title's files and its reader: what each place at the
// final name gives, with the user's files beside the title left as they were
// and no temporary file left behind.

#include "titledb/TitleFileBatch.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "util/SafeFileWriter.h"
#include "util/TitleLimits.h"

#include "LinkedOutTitle.h"
#include "TempTitleDir.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {

enum class Place { Nothing, PlainFile, LinkOut, LinkInside, DanglingLink, Folder, Fifo, FolderLinkOut, FolderLinkInside };
enum class Way { InsideFolder, OpenTitle, Batch };
// When the exercise folder is swapped for a link out: after the writer was
// made and before it opens its file, or while the file is being written.
enum class Swap { BeforeOpen, WhileWriting };
// Who the file that is written over belongs to.
enum class Planted { Own, HardLinkToOwn, OtherUser };
// What a batch's write meets after its temporary name was noted.
enum class InTheWay { LinkAtTemporaryName, FileAtTemporaryName, FolderSwappedForLink, NotReserved };

const QByteArray outsideBytes("export PS1=venku\n");
const QByteArray innerBytes("vnitrni soubor\n");
const QByteArray oldBytes("stary obsah\n");
const QByteArray newBytes("<game>novy</game>\n");

// Files whose name has the writer's temporary form, anywhere below folder.
QStringList temporaryFiles(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().contains(QLatin1String(".folvex-save-")))
            found << it.filePath();
    }
    return found;
}

bool placeAt(const vqtest::LinkedOutTitle &title, const QString &path, Place place)
{
    if (place == Place::FolderLinkOut)
        return QFile::link(title.outsideFolder(), title.titleFolder() + QStringLiteral("/ext/venku"));
    if (place == Place::FolderLinkInside)
        return QFile::link(QStringLiteral("../swf/ex"), title.titleFolder() + QStringLiteral("/ext/uvnitr"));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    switch (place) {
    case Place::Nothing:
        return true;
    case Place::PlainFile:
        return !vqtest::writeFileAt(path, oldBytes).isEmpty()
               && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup);
    case Place::LinkOut:
        return QFile::link(title.outsideFolder() + QStringLiteral("/bashrc"), path);
    case Place::LinkInside:
        return QFile::link(QStringLiteral("inner.txt"), path);
    case Place::DanglingLink:
        return QFile::link(title.outsideFolder() + QStringLiteral("/none"), path);
    case Place::Folder:
        return QDir().mkpath(path + QStringLiteral("/keep"));
    case Place::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Place::FolderLinkOut:
    case Place::FolderLinkInside:
        break;
    }
    return false;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

mode_t modeOf(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

// The file written whole through a batch of one: reserved, written and sent
// to the disk.
bool writeThroughBatch(const QString &path, const QByteArray &bytes, QString *error)
{
    vq::TitleFileBatch batch;
    batch.reserve({path});
    return batch.write(path, bytes, error) && batch.sendToDisk(nullptr, error);
}

// The temporary name the open title's pending files note for the file at
// the path relative to the title's folder; empty when none is noted.
QString notedTemporaryName(const QString &relative)
{
    const QByteArray record = vqtest::readFileAt(vq::TitlePendingFiles::recordPath(vq::openTitle->fileName()));
    for (const QByteArray &line : record.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 3 && fields.at(0) == "saving" && fields.at(1) == relative.toUtf8())
            return QString::fromUtf8(fields.at(2));
    }
    return QString();
}

// Either writer of the program, made for the final path.
class EitherWriter
{
public:
    EitherWriter(Way way, const QString &folder, const QString &path)
    {
        if (way == Way::InsideFolder)
            safe.reset(new vq::SafeFileWriter(folder, path));
        else
            title.reset(new vq::TitleFileWriter(path));
    }
    bool open() { return safe ? safe->open() : title->open(); }
    QFile &file() { return safe ? safe->file() : title->file(); }
    bool commit() { return safe ? safe->commit() : title->commit(); }
    QString errorString() const { return safe ? safe->errorString() : title->errorString(); }

private:
    QScopedPointer<vq::SafeFileWriter> safe;
    QScopedPointer<vq::TitleFileWriter> title;
};

} // namespace

Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Swap)
Q_DECLARE_METATYPE(Planted)
Q_DECLARE_METATYPE(InTheWay)

class TestTitleFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void places_data();
    void places();
    void temporaryNameNotedWhileWriting();
    void batchNotesTemporaryNamesBeforeAnyFile();
    void batchRefusesWhatStandsInItsWay_data();
    void batchRefusesWhatStandsInItsWay();
    void folderSwappedForLink_data();
    void folderSwappedForLink();
    void replacedFileGetsPlainPermissions_data();
    void replacedFileGetsPlainPermissions();
    void readerNeverFollowsSwappedLink_data();
    void readerNeverFollowsSwappedLink();
};

void TestTitleFileWriter::places_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<Place>("place");
    // Relative to the title's folder; "@" stands for the outside folder.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("writes");
    // What the reader gets afterwards; null when it refuses.
    QTest::addColumn<QByteArray>("read");

    const QList<QPair<Way, const char *>> ways{
        {Way::InsideFolder, "folder"}, {Way::OpenTitle, "open title"}, {Way::Batch, "batch"}};
    for (const auto &way : ways) {
        const auto row = [&way](const char *name) {
            QTestData &data = QTest::newRow(
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(way.second), QLatin1String(name))));
            data << way.first;
            return &data;
        };
        *row("plain new file") << Place::Nothing << "swf/ex/new.xml" << true << newBytes;
        *row("plain file replaced") << Place::PlainFile << "swf/ex/config.xml" << true << newBytes;
        *row("link out at the name") << Place::LinkOut << "swf/ex/config.xml" << false << QByteArray();
        *row("link inside at the name") << Place::LinkInside << "swf/ex/config.xml" << false << innerBytes;
        *row("dangling link at the name") << Place::DanglingLink << "swf/ex/config.xml" << false << QByteArray();
        *row("folder at the name") << Place::Folder << "swf/ex/config.xml" << false << QByteArray();
        *row("fifo at the name") << Place::Fifo << "swf/ex/config.xml" << false << QByteArray();
        *row("folder part a link out") << Place::FolderLinkOut << "ext/venku/bashrc" << false << QByteArray();
        // Written where the link leads, as a reader finds it through the link.
        *row("folder part a link inside") << Place::FolderLinkInside << "ext/uvnitr/new.xml" << true << newBytes;
        // A path of no open title is kept in its own folder: these two are
        // the folder's to refuse.
        if (way.first != Way::InsideFolder)
            continue;
        *row("dot-dot out") << Place::Nothing << "swf/../../outside/bashrc" << false << QByteArray();
        *row("absolute path outside") << Place::Nothing << "@/bashrc" << false << QByteArray();
    }
}

void TestTitleFileWriter::places()
{
    QFETCH(Way, way);
    QFETCH(Place, place);
    QFETCH(QString, path);
    QFETCH(bool, writes);
    QFETCH(QByteArray, read);

    vqtest::LinkedOutTitle title;
    QVERIFY(title.isValid());
    const QString folder = title.titleFolder();
    QVERIFY(!vqtest::writeFileAt(title.outsideFolder() + QStringLiteral("/bashrc"), outsideBytes).isEmpty());
    QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/swf/ex/inner.txt"), innerBytes).isEmpty());
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/ext")));
    const QString given = path.startsWith(QLatin1Char('@')) ? title.outsideFolder() + path.mid(1) : path;
    const QString full = QDir::isAbsolutePath(given) ? given : folder + QLatin1Char('/') + given;
    QVERIFY(placeAt(title, full, place));
    const QStringList outsideBefore = title.outsideFiles();
    const QStringList entriesBefore = vqtest::filesBelow(folder);
    const QFileDevice::Permissions permissions = QFile::permissions(full);

    QString error;
    const bool written = way == Way::InsideFolder ? vq::writeFileInside(folder, given, newBytes, &error)
                         : way == Way::OpenTitle  ? vq::writeTitleFile(full, newBytes, &error)
                                                  : writeThroughBatch(full, newBytes, &error);
    QCOMPARE(written, writes);
    QCOMPARE(error.isEmpty(), writes);
    QByteArray bytes;
    const bool readable = way == Way::InsideFolder
                              ? vq::readFileInside(folder, given, vq::maxTitleTextBytes, &bytes)
                              : vq::readTitleFileConfined(full, vq::maxTitleTextBytes, &bytes);
    QCOMPARE(readable, !read.isNull());
    QCOMPARE(bytes, read.isNull() ? QByteArray() : read);

    QCOMPARE(vqtest::readFileAt(title.outsideFolder() + QStringLiteral("/bashrc")), outsideBytes);
    QCOMPARE(title.outsideFiles(), outsideBefore);
    QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/swf/ex/inner.txt")), innerBytes);
    QCOMPARE(temporaryFiles(folder), QStringList());
    QCOMPARE(temporaryFiles(title.outsideFolder()), QStringList());
    if (!writes) {
        // What stood at the name stands as it was.
        QCOMPARE(vqtest::filesBelow(folder), entriesBefore);
        if (place == Place::LinkOut || place == Place::LinkInside || place == Place::DanglingLink)
            QVERIFY(QFileInfo(full).isSymLink());
    } else if (place == Place::PlainFile) {
        QCOMPARE(QFile::permissions(full), permissions);
    }
}

// A writer's temporary file is named in the open title's pending files, in
// the user's own state folder and not beside the title, for as long as it
// may exist, and no longer.
void TestTitleFileWriter::temporaryNameNotedWhileWriting()
{
    vqtest::LinkedOutTitle title;
    QVERIFY(title.isValid());
    const QString folder = title.titleFolder() + QStringLiteral("/swf/ex");
    QVERIFY(QDir().mkpath(folder));
    const QString record = vq::TitlePendingFiles::recordPath(vq::openTitle->fileName());
    QVERIFY(!record.isEmpty());
    QVERIFY(!record.startsWith(title.titleFolder()));
    const QStringList beside = QDir(title.titleFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    {
        vq::TitleFileWriter writer(folder + QStringLiteral("/game7_config.xml"));
        QVERIFY(writer.open());
        const QStringList made = temporaryFiles(folder);
        QCOMPARE(made.size(), 1);
        const QString list = QString::fromUtf8(vqtest::readFileAt(record));
        QVERIFY2(list.contains(QStringLiteral("swf/ex/game7_config.xml")) && list.contains(QFileInfo(made.first()).fileName()),
                 qPrintable(list));
        QCOMPARE(QDir(title.titleFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), beside);
        QVERIFY(writer.file().write(newBytes) == newBytes.size());
    }
    QCOMPARE(temporaryFiles(folder), QStringList());
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/game7_config.xml")));
    QVERIFY(!QString::fromUtf8(vqtest::readFileAt(record)).contains(QLatin1String("folvex-save-")));
    QCOMPARE(QDir(title.titleFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), beside);
}

// A batch notes the temporary name of every file it is to write in the
// user's own state folder before any of them, or even its folder, exists;
// the files are then written whole without a temporary file left, and the
// notes go once the batch is done.
void TestTitleFileWriter::batchNotesTemporaryNamesBeforeAnyFile()
{
    vqtest::LinkedOutTitle title;
    QVERIFY(title.isValid());
    const QString folder = title.titleFolder();
    const QStringList relatives{QStringLiteral("swf/user_swf/exc0101/SVGTEXT"),
                                QStringLiteral("swf/user_swf/exc0102/SVGTEXT")};
    QStringList paths;
    for (const QString &relative : relatives)
        paths << folder + QLatin1Char('/') + relative;
    const QString record = vq::TitlePendingFiles::recordPath(vq::openTitle->fileName());
    {
        vq::TitleFileBatch batch;
        QVERIFY(batch.reserve(paths));
        for (const QString &relative : relatives) {
            QVERIFY2(vq::SafeFileWriter::isTemporaryName(notedTemporaryName(relative), relative),
                     qPrintable(QString::fromUtf8(vqtest::readFileAt(record))));
        }
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/swf/user_swf/exc0101")));
        for (int i = 0; i < paths.size(); ++i) {
            QVERIFY(QDir().mkpath(QFileInfo(paths.at(i)).absolutePath()));
            QString error;
            QVERIFY2(batch.write(paths.at(i), newBytes + relatives.at(i).toUtf8(), &error), qPrintable(error));
        }
        QString failed;
        QString error;
        QVERIFY2(batch.sendToDisk(&failed, &error), qPrintable(failed + QStringLiteral(": ") + error));
        QCOMPARE(temporaryFiles(folder), QStringList());
    }
    for (int i = 0; i < paths.size(); ++i)
        QCOMPARE(vqtest::readFileAt(paths.at(i)), newBytes + relatives.at(i).toUtf8());
    QVERIFY(!QString::fromUtf8(vqtest::readFileAt(record)).contains(QLatin1String("folvex-save-")));
}

void TestTitleFileWriter::batchRefusesWhatStandsInItsWay_data()
{
    QTest::addColumn<InTheWay>("inTheWay");

    QTest::newRow("link out at the noted temporary name") << InTheWay::LinkAtTemporaryName;
    QTest::newRow("file at the noted temporary name") << InTheWay::FileAtTemporaryName;
    QTest::newRow("folder swapped for a link out after the note") << InTheWay::FolderSwappedForLink;
    QTest::newRow("file not reserved") << InTheWay::NotReserved;
}

// The temporary names a batch noted are known before its files are made:
// whatever is put at one meanwhile, or a folder on the way swapped for a
// link out, fails that write and stays as it was, and nothing outside the
// title changes.
void TestTitleFileWriter::batchRefusesWhatStandsInItsWay()
{
    QFETCH(InTheWay, inTheWay);

    vqtest::LinkedOutTitle title;
    QVERIFY(title.isValid());
    const QString exercise = title.titleFolder() + QStringLiteral("/swf/user_swf/exc0201");
    const QString path = exercise + QStringLiteral("/SVGTEXT");
    QVERIFY(!vqtest::writeFileAt(title.outsideFolder() + QStringLiteral("/bashrc"), outsideBytes).isEmpty());
    vq::TitleFileBatch batch;
    if (inTheWay != InTheWay::NotReserved)
        QVERIFY(batch.reserve({path}));
    const QString temporary = notedTemporaryName(QStringLiteral("swf/user_swf/exc0201/SVGTEXT"));
    QCOMPARE(temporary.isEmpty(), inTheWay == InTheWay::NotReserved);
    QVERIFY(QDir().mkpath(exercise));
    QString planted;
    switch (inTheWay) {
    case InTheWay::LinkAtTemporaryName:
        planted = exercise + QLatin1Char('/') + temporary;
        QVERIFY(QFile::link(title.outsideFolder() + QStringLiteral("/bashrc"), planted));
        break;
    case InTheWay::FileAtTemporaryName:
        planted = exercise + QLatin1Char('/') + temporary;
        QVERIFY(!vqtest::writeFileAt(planted, oldBytes).isEmpty());
        break;
    case InTheWay::FolderSwappedForLink:
        QVERIFY(QDir().rmdir(exercise));
        QVERIFY(QFile::link(title.outsideFolder(), exercise));
        break;
    case InTheWay::NotReserved:
        break;
    }
    const QStringList outsideBefore = title.outsideFiles();

    QString error;
    QVERIFY(!batch.write(path, newBytes, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(batch.sendToDisk(nullptr, &error), qPrintable(error));

    QCOMPARE(title.outsideFiles(), outsideBefore);
    QCOMPARE(vqtest::readFileAt(title.outsideFolder() + QStringLiteral("/bashrc")), outsideBytes);
    if (inTheWay == InTheWay::LinkAtTemporaryName)
        QVERIFY(QFileInfo(planted).isSymLink());
    if (inTheWay == InTheWay::FileAtTemporaryName)
        QCOMPARE(vqtest::readFileAt(planted), oldBytes);
    if (inTheWay != InTheWay::FolderSwappedForLink)
        QVERIFY(!QFileInfo::exists(path));
}

void TestTitleFileWriter::folderSwappedForLink_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<Swap>("swap");
    // Whether the outside folder holds a file of the final name already.
    QTest::addColumn<bool>("outsideHasName");

    const QList<QPair<Way, const char *>> ways{{Way::InsideFolder, "folder"}, {Way::OpenTitle, "open title"}};
    for (const auto &way : ways) {
        const auto row = [&way](const char *name) {
            QTestData &data = QTest::newRow(
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(way.second), QLatin1String(name))));
            data << way.first;
            return &data;
        };
        *row("swapped before open, no outside file") << Swap::BeforeOpen << false;
        *row("swapped before open, outside file") << Swap::BeforeOpen << true;
        *row("swapped while writing, no outside file") << Swap::WhileWriting << false;
        *row("swapped while writing, outside file") << Swap::WhileWriting << true;
    }
}

// The writer holds the folder it checked: a folder on the path swapped for
// a link out afterwards (here the exercise folder moved aside and a link to
// the user's own folder put in its place) changes nothing outside, and the
// file is written whole into the folder that was checked, under whatever
// name it has now, with no temporary file left anywhere.
void TestTitleFileWriter::folderSwappedForLink()
{
    QFETCH(Way, way);
    QFETCH(Swap, swap);
    QFETCH(bool, outsideHasName);

    vqtest::LinkedOutTitle title;
    QVERIFY(title.isValid());
    const QString folder = title.titleFolder();
    const QString exercise = folder + QStringLiteral("/swf/ex");
    const QString moved = folder + QStringLiteral("/swf/ex-moved");
    QVERIFY(!vqtest::writeFileAt(exercise + QStringLiteral("/cfg.xml"), oldBytes).isEmpty());
    if (outsideHasName)
        QVERIFY(!vqtest::writeFileAt(title.outsideFolder() + QStringLiteral("/cfg.xml"), outsideBytes).isEmpty());
    QVERIFY(!vqtest::writeFileAt(title.outsideFolder() + QStringLiteral("/bashrc"), outsideBytes).isEmpty());
    const QStringList outsideBefore = title.outsideFiles();
    const auto swapFolder = [&]() {
        return QDir().rename(exercise, moved) && QFile::link(title.outsideFolder(), exercise);
    };

    EitherWriter writer(way, folder, exercise + QStringLiteral("/cfg.xml"));
    if (swap == Swap::BeforeOpen)
        QVERIFY(swapFolder());
    QVERIFY2(writer.open(), qPrintable(writer.errorString()));
    QCOMPARE(writer.file().write(newBytes), qint64(newBytes.size()));
    if (swap == Swap::WhileWriting)
        QVERIFY(swapFolder());
    QVERIFY2(writer.commit(), qPrintable(writer.errorString()));

    QVERIFY(QFileInfo(exercise).isSymLink());
    QCOMPARE(title.outsideFiles(), outsideBefore);
    QCOMPARE(vqtest::readFileAt(title.outsideFolder() + QStringLiteral("/bashrc")), outsideBytes);
    if (outsideHasName)
        QCOMPARE(vqtest::readFileAt(title.outsideFolder() + QStringLiteral("/cfg.xml")), outsideBytes);
    QCOMPARE(vqtest::readFileAt(moved + QStringLiteral("/cfg.xml")), newBytes);
    QCOMPARE(temporaryFiles(folder), QStringList());
    QCOMPARE(temporaryFiles(title.outsideFolder()), QStringList());
}

void TestTitleFileWriter::replacedFileGetsPlainPermissions_data()
{
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<uint>("plantedMode");
    // The permissions of the file written over it, before the umask.
    QTest::addColumn<uint>("writtenMode");

    QTest::newRow("own 6777") << Planted::Own << 06777u << 0666u;
    QTest::newRow("own 1777") << Planted::Own << 01777u << 0666u;
    QTest::newRow("own 0640 stays narrower") << Planted::Own << 0640u << 0640u;
    QTest::newRow("hard link to own 4755") << Planted::HardLinkToOwn << 04755u << 0644u;
    QTest::newRow("hard link to own 6777") << Planted::HardLinkToOwn << 06777u << 0666u;
    QTest::newRow("another user's 6777") << Planted::OtherUser << 06777u << 0666u;
    QTest::newRow("another user's 0600") << Planted::OtherUser << 0600u << 0666u;
}

// A file written over one planted in the title gets the permissions of a new
// file, narrowed only to those of a file the user owns: set-id, sticky,
// executable and, under the umask, world-writable bits never come over.
void TestTitleFileWriter::replacedFileGetsPlainPermissions()
{
    QFETCH(Planted, planted);
    QFETCH(uint, plantedMode);
    QFETCH(uint, writtenMode);

    vqtest::LinkedOutTitle title;
    QVERIFY(title.isValid());
    const QString path = title.titleFolder() + QStringLiteral("/swf/ex/tmpl13_sample.xml");
    const QString outside = title.outsideFolder() + QStringLiteral("/tool");
    if (planted == Planted::HardLinkToOwn) {
        QVERIFY(!vqtest::writeFileAt(outside, outsideBytes).isEmpty());
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(::link(QFile::encodeName(outside).constData(), QFile::encodeName(path).constData()) == 0);
    } else {
        QVERIFY(!vqtest::writeFileAt(path, oldBytes).isEmpty());
    }
    if (planted == Planted::OtherUser) {
        const struct passwd *nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody)
            QSKIP("a file of another user needs root and the user nobody");
        QVERIFY(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
    }
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(plantedMode)) == 0);
    QCOMPARE(uint(modeOf(path)), plantedMode);

    QString error;
    QVERIFY2(vq::writeTitleFile(path, newBytes, &error), qPrintable(error));

    QCOMPARE(vqtest::readFileAt(path), newBytes);
    QCOMPARE(QString::number(modeOf(path), 8), QString::number(writtenMode & ~currentUmask(), 8));
    if (planted == Planted::HardLinkToOwn) {
        QCOMPARE(vqtest::readFileAt(outside), outsideBytes);
        QCOMPARE(uint(modeOf(outside)), plantedMode);
    }
}

void TestTitleFileWriter::readerNeverFollowsSwappedLink_data()
{
    // Relative to the title's folder: what is swapped again and again with
    // a link to the same name in the outside folder.
    QTest::addColumn<QString>("swapped");

    QTest::newRow("the file's name") << QStringLiteral("swf/ex/cfg.xml");
    QTest::newRow("its folder") << QStringLiteral("swf/ex");
}

// A reader races a link swapped in and out: it reads the title's file or
// refuses, and never reads what the link leads to.
void TestTitleFileWriter::readerNeverFollowsSwappedLink()
{
    QFETCH(QString, swapped);

    vqtest::LinkedOutTitle title;
    QVERIFY(title.isValid());
    const QString folder = title.titleFolder();
    QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/swf/ex/cfg.xml"), innerBytes).isEmpty());
    QVERIFY(!vqtest::writeFileAt(title.outsideFolder() + QStringLiteral("/cfg.xml"), outsideBytes).isEmpty());
    const QString target = folder + QLatin1Char('/') + swapped;
    const QString link = target + QStringLiteral(".link");
    const QString outside = swapped.endsWith(QLatin1String(".xml")) ? title.outsideFolder() + QStringLiteral("/cfg.xml")
                                                                    : title.outsideFolder();
    QVERIFY(QFile::link(outside, link));
    const QByteArray from = QFile::encodeName(link);
    const QByteArray to = QFile::encodeName(target);

    std::atomic<bool> stop(false);
    std::atomic<int> swaps(0);
    std::thread swapper([&]() {
        while (!stop.load()) {
            if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0)
                return;
            ++swaps;
        }
    });
    int inside = 0;
    int leaked = 0;
    int refused = 0;
    // Some hundred reads at most took the unguarded reader out; the time is
    // a bound for a slow machine.
    QElapsedTimer timer;
    timer.start();
    for (int read = 0; read < 5000 && timer.elapsed() < 3000 && leaked == 0; ++read) {
        QByteArray bytes;
        if (!vq::readFileInside(folder, QStringLiteral("swf/ex/cfg.xml"), vq::maxTitleTextBytes, &bytes))
            ++refused;
        else if (bytes == innerBytes)
            ++inside;
        else
            ++leaked;
    }
    stop = true;
    swapper.join();
    QVERIFY2(swaps.load() > 0, "the swap did not run");
    QVERIFY2(leaked == 0, qPrintable(QStringLiteral("read the outside file: %1 of %2 reads (%3 refused, %4 swaps)")
                                         .arg(leaked)
                                         .arg(inside + leaked + refused)
                                         .arg(refused)
                                         .arg(swaps.load())));
}

QTEST_MAIN(TestTitleFileWriter)
#include "tst_titlefilewriter.moc"
