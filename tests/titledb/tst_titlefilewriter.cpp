// The one writer of a title's files and its reader: what each place at the
// final name gives, with the user's files beside the title left as they were
// and no temporary file left behind.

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

#include <sys/stat.h>
#include <sys/types.h>

namespace {

enum class Place { Nothing, PlainFile, LinkOut, LinkInside, DanglingLink, Folder, Fifo, FolderLinkOut };
enum class Way { InsideFolder, OpenTitle };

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
        break;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Way)

class TestTitleFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void places_data();
    void places();
    void temporaryNameNotedWhileWriting();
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

    const QList<QPair<Way, const char *>> ways{{Way::InsideFolder, "folder"}, {Way::OpenTitle, "open title"}};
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
                                                  : vq::writeTitleFile(full, newBytes, &error);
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

QTEST_MAIN(TestTitleFileWriter)
#include "tst_titlefilewriter.moc"
