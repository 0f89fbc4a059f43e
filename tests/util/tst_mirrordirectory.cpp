/*
 * Runs folder and file copies on small trees in a temporary folder and compares what is then on
 * disk, the returned text and the questions shown. A new source tree is built and a new target
 * named before each test; the scratch folder, the preferences and the dialog answerer are shared.
 * A copy returns an empty text on success, "-" when declined or cancelled, otherwise a message. A
 * target folder that received files keeps a journal of size, time and source path, by which later
 * runs skip unchanged files, so the tree gets fixed modification times.
 */
#include "ModalAnswerer.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "items/GuardedCopy.h"
#include "titledb/ProgressDialogMirrorDirectory.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using vq::ProgressDialogMirrorDirectory;

namespace {

// First line of a journal. A journal that begins otherwise counts as foreign and is neither
// changed nor added to.
const QByteArray header = "This file describes the source files of this mirror.";

// Sets the modification time, so that journal lines are known in advance.
void stamp(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // ReadWrite keeps the content, where WriteOnly alone would empty the file, and setFileTime()
    // needs it open. A failed QVERIFY returns from this helper only: the test is marked as failed,
    // but the caller runs on.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// For a.txt of the first round the line is 16;20210304050607; and then the absolute path of the
// source, not of the copy. Size and time are read at the moment of the call, so the source must
// still be as it was when copied.
QString journalLine(const QString &path)
{
    const QFileInfo info(path);
    return QString::number(info.size()) + QLatin1Char(';')
        + info.lastModified().toString(QStringLiteral("yyyyMMddhhmmss")) + QLatin1Char(';')
        + info.absoluteFilePath();
}

} // namespace

class TestMirrorDirectory : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;
    QString source;
    QString target;
    vqtest::ModalAnswerer *answerer = nullptr;

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        QVERIFY(scratch.isValid());
        answerer = new vqtest::ModalAnswerer;
    }
    void cleanupTestCase() { delete answerer; }

    void init()
    {
        // The number gives each test, and each data row of refusals(), its own pair such as src1
        // and dst1. The target is only named here; a test that needs it beforehand makes it.
        static int round = 0;
        ++round;
        source = scratch.filePath(QStringLiteral("src%1").arg(round));
        target = scratch.filePath(QStringLiteral("dst%1").arg(round));
        const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7));
        for (const char *name : {"a.txt", "sub/b.bin", "sub/deep/c.txt"}) {
            const QString path = source + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(!vqtest::writeFileAt(path, QByteArray("content of ") + name).isEmpty());
            stamp(path, when);
        }
        // No file lies in this folder, so it can reach the target only if the copy makes folders
        // for their own sake.
        QVERIFY(QDir().mkpath(source + QStringLiteral("/empty")));
        // declinedQuestion() switches this flag off, and without the reset the question would stay
        // away from later tests.
        vq::prefs.setFlag(vq::PrefFlag::cp2HomeMsg, true);
        answerer->clear();
    }

    // The first run copies every file, makes the empty folder and writes a
    // journal in every folder that received files.
    void firstRunCopiesEverything()
    {
        // Empty texts for title and question let the copy start without asking.
        QCOMPARE(vq::copyFolderToFolderChecked(QString(), QString(), source, target), QString());
        // The list holds files only, the journals among them, so the empty folder needs the
        // separate check below.
        QCOMPARE(vqtest::filesBelow(target),
                 QStringList({".source_files_size_modified", "a.txt", "sub/.source_files_size_modified",
                              "sub/b.bin", "sub/deep/.source_files_size_modified", "sub/deep/c.txt"}));
        QVERIFY(QFileInfo(target + QStringLiteral("/empty")).isDir());
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/sub/b.bin")), QByteArray("content of sub/b.bin"));
        // A journal lists just the files directly in its own folder: c.txt has its line in
        // sub/deep, not here.
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/sub/.source_files_size_modified")),
                 header + '\n' + journalLine(source + QStringLiteral("/sub/b.bin")).toLocal8Bit() + '\n');
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/.source_files_size_modified")),
                 header + '\n' + journalLine(source + QStringLiteral("/a.txt")).toLocal8Bit() + '\n');
        QVERIFY(answerer->shown().isEmpty());
    }

    // An unchanged tree plans nothing: no question, no dialog, no copy.
    void secondRunHasNothingToDo()
    {
        QCOMPARE(vq::copyFolderToFolderChecked(QString(), QString(), source, target), QString());
        {
            // The constructor already makes the plan, so total can be read without run(). The
            // braces end this dialog before the next copy starts.
            ProgressDialogMirrorDirectory again{QDir(source), QDir(target)};
            QCOMPARE(again.total, qint64(0));
        }
        QCOMPARE(vq::copyFolderToFolderChecked(QStringLiteral("Kopírovat"), QStringLiteral("Kopírovat?"),
                                               source, target),
                 QString());
        QVERIFY2(answerer->shown().isEmpty(), "no question when nothing is to copy");
    }

    // A changed file is the only one copied; its journal line is replaced.
    void touchedFileIsCopiedAlone()
    {
        QCOMPARE(vq::copyFolderToFolderChecked(QString(), QString(), source, target), QString());
        const QString kept = target + QStringLiteral("/a.txt");
        // The copy now has a date that fits neither the source nor the journal. It must still be
        // skipped, because the decision goes by the source and its journal line, not by the date
        // of the copy.
        const QDateTime old(QDate(2000, 1, 1), QTime(0, 0));
        stamp(kept, old);    // a copied file touched again would get a new time
        const QString changed = source + QStringLiteral("/sub/b.bin");
        QVERIFY(!vqtest::writeFileAt(changed, "new and longer content").isEmpty());
        stamp(changed, QDateTime(QDate(2022, 2, 2), QTime(2, 2, 2)));

        {
            ProgressDialogMirrorDirectory plan{QDir(source), QDir(target)};
            // The one planned file counts with its 22 bytes plus openWeight. If a.txt were planned
            // as well, the total would be higher.
            QCOMPARE(plan.total, qint64(22) + ProgressDialogMirrorDirectory::openWeight);
        }
        QCOMPARE(vq::copyFolderToFolderChecked(QString(), QString(), source, target), QString());
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/sub/b.bin")), QByteArray("new and longer content"));
        QCOMPARE(QFileInfo(kept).lastModified(), old);
        // The old line for the same source must be gone, not followed by a second one.
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/sub/.source_files_size_modified")),
                 header + '\n' + journalLine(changed).toLocal8Bit() + '\n');
    }

    // Cancelled in the middle of a large file: nothing appears under its
    // name, the result is "-", and a later run copies it.
    void cancelInLargeFileLeavesNoFile()
    {
        const QString big = source + QStringLiteral("/big.bin");
        // The file has to be large enough for the progress to move several times while it is being
        // copied, or the poll below finds no moment to cancel in.
        QVERIFY(!vqtest::writeFileAt(big, QByteArray(8 * 1024 * 1024, 'x')).isEmpty());
        auto *mirror = new ProgressDialogMirrorDirectory(QDir(source), QDir(target));
        // -1 means that big.bin has not come up in the label yet; later it holds the progress at
        // the moment it did.
        int valueAtBig = -1;
        bool cancelled = false;
        QTimer poll;
        // An interval of 0 fires whenever the event loop comes round, which has to happen during
        // run() for the cancel to arrive.
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, [&]() {
            if (cancelled || !mirror->labelText().endsWith(QLatin1String("big.bin")))
                return;
            // This takes two steps: the first tick with big.bin in the label only notes the
            // progress, and a later tick with a higher value shows that bytes of it have been
            // copied. Only then is the cancel really in the middle of the file.
            if (valueAtBig < 0) {
                valueAtBig = mirror->value();
            } else if (mirror->value() > valueAtBig) {
                QVERIFY(!QFile::exists(target + QStringLiteral("/big.bin")));
                mirror->cancel();
                cancelled = true;
            }
        });
        poll.start();
        mirror->run();
        poll.stop();
        QVERIFY2(cancelled, qPrintable(QStringLiteral("never saw big.bin being copied; last label ")
                                       + mirror->labelText()));
        QCOMPARE(mirror->errorText, QStringLiteral("-"));
        // The dialog goes before the folder is inspected, so whatever it still held open or
        // removes at its end is settled.
        delete mirror;
        QVERIFY(!QFile::exists(target + QStringLiteral("/big.bin")));
        // Whether a.txt came before big.bin is left open, so both outcomes are accepted. Any other
        // name would be a leftover of the broken copy; Hidden is needed to see names with a
        // leading dot.
        const QStringList left = QDir(target).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : left)
            QVERIFY2(name == QLatin1String("a.txt") || name == QLatin1String(".source_files_size_modified"),
                     qPrintable(name));
        // A file finished before the cancel must already be in the journal, or the next run would
        // copy it again.
        if (left.contains(QStringLiteral("a.txt")))
            QVERIFY(vqtest::readFileAt(target + QStringLiteral("/.source_files_size_modified"))
                        .contains(journalLine(source + QStringLiteral("/a.txt")).toLocal8Bit()));

        QCOMPARE(vq::copyFolderToFolderChecked(QString(), QString(), source, target), QString());
        QCOMPARE(QFileInfo(target + QStringLiteral("/big.bin")).size(), qint64(8 * 1024 * 1024));
    }

    // Links are neither followed nor copied: a link to a parent folder does
    // not loop, a link out of the tree copies nothing from outside.
    void linkedLoopFinishes()
    {
        const QString outside = scratch.filePath(QStringLiteral("outside"));
        QVERIFY(!vqtest::writeFileAt(outside + QStringLiteral("/secret.txt"), "secret").isEmpty());
        // This link leads from sub back to the top of the tree, so following it would descend
        // without end.
        QVERIFY(QFile::link(source, source + QStringLiteral("/sub/loop")));
        QVERIFY(QFile::link(outside, source + QStringLiteral("/out")));
        QVERIFY(QFile::link(outside + QStringLiteral("/secret.txt"), source + QStringLiteral("/secret.txt")));
        QCOMPARE(vq::copyFolderToFolderChecked(QString(), QString(), source, target), QString());
        // The list equals that of a tree without links, and the empty result above shows that
        // links are passed over without an error.
        const QStringList copied = vqtest::filesBelow(target);
        QCOMPARE(copied,
                 QStringList({".source_files_size_modified", "a.txt", "sub/.source_files_size_modified",
                              "sub/b.bin", "sub/deep/.source_files_size_modified", "sub/deep/c.txt"}));
        QVERIFY(!QFileInfo(target + QStringLiteral("/sub/loop")).exists());
        QVERIFY(!QFileInfo(target + QStringLiteral("/out")).exists());
    }

    // A single file that is a link is not read through it.
    void linkedFileIsNotRead()
    {
        const QString outside = scratch.filePath(QStringLiteral("outside2/secret.txt"));
        QVERIFY(!vqtest::writeFileAt(outside, "secret").isEmpty());
        const QString link = source + QStringLiteral("/clip.mp3");
        QVERIFY(QFile::link(outside, link));
        // Asked for by name, a link gives an error message, unlike a link met while copying a
        // folder, which is passed over silently.
        const QString result = vq::copyFileToFolderChecked(QString(), QString(), link, target);
        QVERIFY2(result.contains(QStringLiteral("Nelze číst soubor")), qPrintable(result));
        QVERIFY(!QFile::exists(target + QStringLiteral("/clip.mp3")));
    }

    // The folder's preparation drops lines of missing files and keeps the
    // others in order; the new line follows them.
    void journalIsCompacted()
    {
        QVERIFY(QDir().mkpath(target));
        vqtest::writeFileAt(target + QStringLiteral("/A"), "a");
        vqtest::writeFileAt(target + QStringLiteral("/C"), "c");
        // Of the three entries only A and C have a file in the target. The folder in the entry
        // does not matter, just the file name, and the last line ends in CR LF to show that it is
        // written back with LF.
        const QByteArray old = header + "\n1;20200101000000;/elsewhere/A\n"
                                        "1;20200101000000;/elsewhere/B\n"
                                        "1;20200101000000;/elsewhere/C\r\n";
        vqtest::writeFileAt(target + QStringLiteral("/.source_files_size_modified"), old);
        QCOMPARE(vq::copyFileToFolderChecked(QString(), QString(), source + QStringLiteral("/a.txt"), target),
                 QString());
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/.source_files_size_modified")),
                 header + "\n1;20200101000000;/elsewhere/A\n1;20200101000000;/elsewhere/C\n"
                     + journalLine(source + QStringLiteral("/a.txt")).toLocal8Bit() + '\n');
    }

    // A journal of someone else is left alone and every file is copied.
    void foreignJournalIsLeftAlone()
    {
        QVERIFY(QDir().mkpath(target));
        // The entry names the very file copied next, so only the wrong first line can make the
        // journal foreign.
        const QByteArray foreign = "not our header\n1;20200101000000;" + source.toLocal8Bit() + "/a.txt\n";
        vqtest::writeFileAt(target + QStringLiteral("/.source_files_size_modified"), foreign);
        QCOMPARE(vq::copyFileToFolderChecked(QString(), QString(), source + QStringLiteral("/a.txt"), target),
                 QString());
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/.source_files_size_modified")), foreign);
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/a.txt")), QByteArray("content of a.txt"));
    }

    void refusals_data()
    {
        // from and to are appended to the source path, and start is just the beginning of the
        // message, since the paths behind it differ from run to run.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("start");
        // A folder copied onto itself gets the same message as one copied into its own subfolder;
        // the file copy below has a message of its own for that case.
        QTest::newRow("into itself") << "" << "" << "Cílová složka je umístěna pod zdrojovou.\nCílová:\n";
        QTest::newRow("into a subfolder") << "" << "/sub" << "Cílová složka je umístěna pod zdrojovou.\nCílová:\n";
        QTest::newRow("into a parent") << "/sub" << "" << "Zdrojová složka je umístěna pod cílovou.\nZdrojová:\n";
    }
    void refusals()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, start);
        const QString result = vq::copyFolderToFolderChecked(QString(), QString(), source + from, source + to);
        QVERIFY2(result.startsWith(start), qPrintable(result));
        QVERIFY(answerer->shown().isEmpty());
    }

    void fileIntoItsOwnFolder()
    {
        QCOMPARE(vq::copyFileToFolderChecked(QString(), QString(), source + QStringLiteral("/a.txt"), source),
                 QStringLiteral("Cílová složka je identická se zdrojovou.\nCílová = Zdrojová:\n")
                     + QDir::toNativeSeparators(source));
    }

    // Declining with "do not ask again" copies nothing and switches the
    // question off; the next copy goes ahead without it.
    void declinedQuestion()
    {
        // The answer is queued before the call, because the question blocks until it is answered.
        // The second argument ticks "do not ask again".
        answerer->push(QMessageBox::No, true);
        QCOMPARE(vq::copyFolderToFolderChecked(QStringLiteral("Kopie"), QStringLiteral("Zkopírovat?"), source,
                                               target),
                 QStringLiteral("-"));
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().text, QStringLiteral("Zkopírovat?"));
        QVERIFY(!QFile::exists(target + QStringLiteral("/a.txt")));
        QVERIFY(!vq::prefs.flag(vq::PrefFlag::cp2HomeMsg));
        QCOMPARE(vq::copyFolderToFolderChecked(QStringLiteral("Kopie"), QStringLiteral("Zkopírovat?"), source,
                                               target),
                 QString());
        // Still one question in all: the second copy went ahead because the flag is off, not
        // because of another answer.
        QCOMPARE(answerer->shown().size(), 1);
        QVERIFY(QFile::exists(target + QStringLiteral("/a.txt")));
    }
};

QTEST_MAIN(TestMirrorDirectory)
#include "tst_mirrordirectory.moc"
