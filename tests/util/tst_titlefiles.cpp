/*
 * Checks copying a file behind a progress dialog, copying into a folder under a plain and free
 * name, importing media into the open title, the image size limit and the parsing of durations.
 * The file tests build real files in temporary folders, call the vq functions, then compare the
 * bytes read back and whole folder listings, so that leftovers show as well. A ModalAnswerer
 * records the message boxes that a call raises. The import tests set the document folder through
 * titlecontext, which the whole process shares, and clear it when done so that the next test
 * starts without a title.
 */
#include "mainwindow/MainWindow.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleUserFiles.h"
#include "util/ProgressDialogCopyFile.h"
#include "util/TitleFiles.h"

#include "ModalAnswerer.h"
#include "TempTitleDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Repeatable noise: the same size and seed give the same bytes, so a test can build the expected
// content again instead of keeping it. Two seeds at one size give files that differ only in
// content.
QByteArray patternBytes(int size, int seed)
{
    QByteArray data(size, '\0');
    quint32 x = quint32(seed) * 2654435761u + 1u;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after few steps.
        data[i] = char(x >> 24);
    }
    return data;
}

// Makes missing parent folders, replaces an existing file and returns false when the open fails or
// fewer bytes are taken. Empty data counts as written, since 0 equals 0.
bool writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Every entry of a folder, hidden ones (and left-over temporary files) included.
QStringList entriesOf(const QString &folder)
{
    // System also lists links whose target is missing, which the plain filters skip. A folder that
    // doesn't exist gives an empty list, the same as an empty one.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestTitleFiles : public QObject
{
    Q_OBJECT

private slots:
    void copyWithProgress_data();
    void copyWithProgress();
    void copyErrorTexts_data();
    void copyErrorTexts();
    void copyRunsOnTheDialogStack();
    void cancelledCopyLeavesTargetAsItWas_data();
    void cancelledCopyLeavesTargetAsItWas();
    void failedWriteLeavesNoTarget();
    void linkAtTargetIsNotWrittenThrough();
    void copyFileToFolder_data();
    void copyFileToFolder();
    void copyFileToFolderStaysInside();
    void importUserFileToDocuments_data();
    void importUserFileToDocuments();
    void importUserFileInHomeCopy();
    void importUserFileRefusesEscapes();
    void importUserFileWarnsWhenFolderFails();
    void rejectOversizeImage_data();
    void rejectOversizeImage();
    void parseDurationMs_data();
    void parseDurationMs();

private:
    // Lives as long as the test object, so files stay from one row and test to the next. Each test
    // that uses it therefore works in a subfolder of its own, and none.png and missing.png must
    // never be written there, as rows rely on their absence.
    QTemporaryDir outside;
};

void TestTitleFiles::copyWithProgress_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("targetExists");

    // The sizes sit on the edges of a copy done in steps: nothing, one byte, one full step, and
    // three steps with a rest of 17 bytes.
    QTest::newRow("empty file") << 0 << false;
    QTest::newRow("one byte") << 1 << false;
    QTest::newRow("exactly one step") << int(vq::ProgressDialogCopyFile::stepSize) << false;
    QTest::newRow("several steps") << int(3 * vq::ProgressDialogCopyFile::stepSize + 17) << false;
    QTest::newRow("replaces an older target") << 300000 << true;
    QTest::newRow("empty file over an older target") << 0 << true;
}

void TestTitleFiles::copyWithProgress()
{
    QFETCH(int, size);
    QFETCH(bool, targetExists);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src/a.bin"));
    const QString target = dir.filePath(QStringLiteral("dst/a.bin"));
    const QByteArray data = patternBytes(size, 7);
    QVERIFY(writeBytes(source, data));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("dst"))));
    if (targetExists)
        QVERIFY(writeBytes(target, QByteArray("older content that must go")));

    QVERIFY(vq::copyFileWithProgress(source, target));
    QCOMPARE(vqtest::readFileAt(target), data);
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("dst"))), QStringList{QStringLiteral("a.bin")});
    // The dialog has to be off the shared stack once the copy ends; a leftover entry would outlive
    // the dialog.
    QVERIFY(vq::prompts::dialogStack.isEmpty());
    QVERIFY(answerer.shown().isEmpty());
}

void TestTitleFiles::copyErrorTexts_data()
{
    QTest::addColumn<QString>("sourceKind");
    QTest::addColumn<QString>("targetKind");
    QTest::addColumn<QString>("expected");

    // The temporary folder's path isn't known yet, so <S> and <T> are filled in by the test. An
    // empty expected text means success.
    QTest::newRow("missing source") << "missing" << "free" << "Soubor \"<S>\" neexistuje.";
    QTest::newRow("source is a folder") << "folder" << "free" << "Nelze otevřít soubor \"<S>\".";
    QTest::newRow("target below a file") << "file" << "belowFile" << "Nelze psát do souboru \"<T>\".";
    QTest::newRow("empty target path") << "file" << "empty" << "Nelze psát do souboru \"<T>\".";
    // Copying a file onto itself counts as done. Opening the target for writing would empty the
    // source first, so the test also reads the source back.
    QTest::newRow("same file") << "file" << "same" << "";
    QTest::newRow("same file through a link") << "file" << "link" << "";
}

void TestTitleFiles::copyErrorTexts()
{
    QFETCH(QString, sourceKind);
    QFETCH(QString, targetKind);
    QFETCH(QString, expected);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir dir;
    const QByteArray data = patternBytes(5000, 3);
    QString source = dir.filePath(QStringLiteral("source.bin"));
    if (sourceKind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(source));
    else if (sourceKind == QLatin1String("file"))
        QVERIFY(writeBytes(source, data));

    QString target = dir.filePath(QStringLiteral("target.bin"));
    if (targetKind == QLatin1String("belowFile")) {
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("plain")), "x"));
        target = dir.filePath(QStringLiteral("plain/target.bin"));
    } else if (targetKind == QLatin1String("empty")) {
        target.clear();
    } else if (targetKind == QLatin1String("same")) {
        target = source;
    } else if (targetKind == QLatin1String("link")) {
        QVERIFY(QFile::link(source, target));
    }

    vq::ProgressDialogCopyFile dialog(source, target);
    const QString error = dialog.run();
    expected.replace(QStringLiteral("<S>"), QDir::toNativeSeparators(source));
    expected.replace(QStringLiteral("<T>"), QDir::toNativeSeparators(target));
    QCOMPARE(error, expected);
    if (targetKind == QLatin1String("free"))
        QVERIFY(!QFileInfo::exists(target));
    if (sourceKind == QLatin1String("file"))
        QCOMPARE(vqtest::readFileAt(source), data);
    QVERIFY(vq::prompts::dialogStack.isEmpty());
}

void TestTitleFiles::copyRunsOnTheDialogStack()
{
    vqtest::ModalAnswerer answerer;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Žába velká.bin"));
    const QString target = dir.filePath(QStringLiteral("copy.bin"));
    // Four full steps give three reported advances, at 1/4, 2/4 and 3/4.
    const QByteArray data = patternBytes(int(4 * vq::ProgressDialogCopyFile::stepSize), 11);
    QVERIFY(writeBytes(source, data));

    vq::ProgressDialogCopyFile dialog(source, target);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kopírování souboru"));
    QCOMPARE(dialog.labelText(), QStringLiteral("Žába velká.bin"));
    // The text starts as "-", which run() also returns after a cancel; a finished copy returns an
    // empty string.
    QCOMPARE(dialog.errorText(), QStringLiteral("-"));
    // Progress is scaled to the whole int range and not counted in bytes, so the bar doesn't
    // depend on the file size fitting an int.
    QCOMPARE(dialog.maximum(), 2147483647);
    QCOMPARE(dialog.windowType(), Qt::Tool);
    QCOMPARE(dialog.findChild<QPushButton *>()->text(), QStringLiteral("Zrušit"));
    QProgressBar *bar = dialog.findChild<QProgressBar *>();
    QVERIFY(bar);
    QList<int> values;
    bool alwaysOnStack = true;
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        values.append(value);
        // value(0) gives null on an empty stack instead of failing, and the dialog has to be at
        // index 0 at every advance. The flag gathers this, as a QVERIFY in the lambda would only
        // leave the lambda.
        alwaysOnStack = alwaysOnStack && vq::prompts::dialogStack.value(0) == &dialog;
    });

    QCOMPARE(dialog.run(), QString());
    QCOMPARE(vqtest::readFileAt(target), data);
    // One advance per step but the last, increasing, never at the maximum:
    // reaching it would reset the dialog.
    QCOMPARE(values.size(), 3);
    for (int i = 1; i < values.size(); ++i)
        QVERIFY(values.at(i) > values.at(i - 1));
    // Three of four steps: 0.75 * 2147483647 = 1610612735.25, rounded to 1610612735.
    QCOMPARE(values.last(), qRound(3.0 * vq::ProgressDialogCopyFile::stepSize * (2147483647.0 / data.size())));
    QVERIFY(alwaysOnStack);
    QVERIFY(vq::prompts::dialogStack.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestTitleFiles::cancelledCopyLeavesTargetAsItWas_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<int>("cancelAfterSteps");

    QTest::newRow("no target, cancelled before the first step") << false << 0;
    QTest::newRow("no target, cancelled half way") << false << 2;
    QTest::newRow("older target, cancelled half way") << true << 2;
}

void TestTitleFiles::cancelledCopyLeavesTargetAsItWas()
{
    QFETCH(bool, targetExists);
    QFETCH(int, cancelAfterSteps);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src/big.bin"));
    const QString target = dir.filePath(QStringLiteral("dst/big.bin"));
    // Five steps report up to four advances, so a cancel at the second falls well inside the copy.
    QVERIFY(writeBytes(source, patternBytes(int(5 * vq::ProgressDialogCopyFile::stepSize), 5)));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("dst"))));
    const QByteArray older("older content");
    if (targetExists)
        QVERIFY(writeBytes(target, older));

    vq::ProgressDialogCopyFile dialog(source, target);
    int steps = 0;
    // ++steps starts at 1 and never meets 0, so this row cancels before run(), which has to
    // respect that and not start afresh.
    if (cancelAfterSteps == 0)
        dialog.cancel();
    connect(dialog.findChild<QProgressBar *>(), &QProgressBar::valueChanged, this, [&](int) {
        if (++steps == cancelAfterSteps)
            dialog.cancel();
    });

    QCOMPARE(dialog.run(), QStringLiteral("-"));
    if (targetExists) {
        // The older bytes are intact though two steps were already reported, so new data can't go
        // straight into the target before the copy is complete.
        QCOMPARE(vqtest::readFileAt(target), older);
        QCOMPARE(entriesOf(dir.filePath(QStringLiteral("dst"))), QStringList{QStringLiteral("big.bin")});
    } else {
        QVERIFY(entriesOf(dir.filePath(QStringLiteral("dst"))).isEmpty());
    }
    QVERIFY(vq::prompts::dialogStack.isEmpty());
}

// A target name taken by a link to a file of the user's: the copy is
// refused, and what the link points at stays as it was.
void TestTitleFiles::linkAtTargetIsNotWrittenThrough()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("kniha.vq"));
    QVERIFY(!vqtest::writeFileAt(source, "the title").isEmpty());
    // Hides the member of the same name: this is a file inside the test's own folder.
    const QString outside = dir.filePath(QStringLiteral("bashrc"));
    QVERIFY(!vqtest::writeFileAt(outside, "# the user's own").isEmpty());
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home"))));
    const QString target = dir.filePath(QStringLiteral("home/kniha.vq"));
    QVERIFY(QFile::link(outside, target));
    QString failure;
    QVERIFY(!vq::copyFileWithProgress(source, target, &failure));
    // Source and target share this name, so the check doesn't tell which of the two the text
    // means.
    QVERIFY2(failure.contains(QStringLiteral("kniha.vq")), qPrintable(failure));
    QCOMPARE(vqtest::readFileAt(outside), QByteArray("# the user's own"));
    // The link itself must survive too; putting a finished copy in its place by renaming would
    // leave bashrc intact but lose the link.
    QVERIFY(QFileInfo(target).isSymLink());
}

void TestTitleFiles::failedWriteLeavesNoTarget()
{
    // A file-size limit makes the write fail part way, as a full disk would.
    vqtest::ModalAnswerer answerer;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src/big.bin"));
    const QString targetFolder = dir.filePath(QStringLiteral("dst"));
    const QString target = targetFolder + QStringLiteral("/big.bin");
    QVERIFY(writeBytes(source, patternBytes(1000000, 9)));
    QVERIFY(QDir().mkpath(targetFolder));

    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    // Only the soft limit is lowered, below the source's 1000000 bytes. The hard limit stays, so
    // the process may raise the soft one again.
    limited.rlim_cur = 300000;
    // Going past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
    // write fail with an error that the copy can report.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool copied = vq::copyFileWithProgress(source, target);
    // The first call tells only success or failure here, so a second copy through the dialog gets
    // the wording.
    vq::ProgressDialogCopyFile dialog(source, target);
    const QString error = dialog.run();
    // Limit and handler belong to the whole process. They are put back before the checks, because
    // a failing QVERIFY returns at once and later tests would run with them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!copied);
    QCOMPARE(error, QStringLiteral("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(target)));
    QVERIFY(entriesOf(targetFolder).isEmpty());
}

void TestTitleFiles::copyFileToFolder_data()
{
    QTest::addColumn<QString>("source");        // "out:" + name outside, or "in:" + name in the folder
    QTest::addColumn<QString>("existing");      // a file already in the folder, or empty
    QTest::addColumn<bool>("existingSame");     // with the source's bytes
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("after");     // the folder's entries afterwards

    QTest::newRow("already in the folder")
        << "in:a.png" << "" << false << "a.png" << QStringList{"a.png"};
    QTest::newRow("outside, free name")
        << "out:a.png" << "" << false << "a.png" << QStringList{"a.png"};
    // Žába.png becomes Zaba.png. That name holds other bytes, so the stem gets a number, here
    // -0000, and the older file stays.
    QTest::newRow("transliterated, name taken by another file")
        << "out:Žába.png" << "Zaba.png" << false << "Zaba-0000.png"
        << QStringList{"Zaba-0000.png", "Zaba.png"};
    QTest::newRow("transliterated, identical file reused")
        << "out:Žába.png" << "Zaba.png" << true << "Zaba.png" << QStringList{"Zaba.png"};
    // Being in the folder isn't enough: the blank becomes an underscore in a copy, and the
    // original stays under its own name.
    QTest::newRow("unsafe name inside the folder is copied beside")
        << "in:a b.png" << "" << false << "a_b.png" << QStringList{"a b.png", "a_b.png"};
    QTest::newRow("missing source")
        << "out:" << "" << false << "" << QStringList{};
}

void TestTitleFiles::copyFileToFolder()
{
    QFETCH(QString, source);
    QFETCH(QString, existing);
    QFETCH(bool, existingSame);
    QFETCH(QString, expected);
    QFETCH(QStringList, after);
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    const QString folder = title.filePath(QStringLiteral("images/new"));   // created by the call
    const QByteArray data = patternBytes(2000, 1);
    QString path;
    if (source.startsWith(QLatin1String("in:")))
        path = folder + QLatin1Char('/') + source.mid(3);
    else if (source.size() > 4)
        path = outside.filePath(QStringLiteral("c2f/") + source.mid(4));
    else
        path = outside.filePath(QStringLiteral("c2f/none.png"));
    // Only the bare "out:" is 4 long and gets no file, which makes the missing source.
    if (source.size() > 4)
        QVERIFY(writeBytes(path, data));
    // Both contents have 2000 bytes, so a comparison by size alone would take different files for
    // the same.
    if (!existing.isEmpty())
        QVERIFY(writeBytes(folder + QLatin1Char('/') + existing, existingSame ? data : patternBytes(2000, 2)));

    QCOMPARE(vq::copyFileToFolder(path, QDir(folder)), expected);
    QCOMPARE(entriesOf(folder), after);
    if (!expected.isEmpty())
        QCOMPARE(vqtest::readFileAt(folder + QLatin1Char('/') + expected), data);
}

void TestTitleFiles::copyFileToFolderStaysInside()
{
    // A link in the folder that points outside it is never written through.
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    QTemporaryDir elsewhere;
    const QString folder = title.filePath(QStringLiteral("images"));
    const QString escape = elsewhere.filePath(QStringLiteral("written.png"));
    // The link's target doesn't exist, so QFileInfo::exists() says false for a.png and the name
    // looks free although it is taken. Opening it for writing would create the file elsewhere.
    QVERIFY(QFile::link(escape, folder + QStringLiteral("/a.png")));
    const QString source = outside.filePath(QStringLiteral("inside/a.png"));
    QVERIFY(writeBytes(source, patternBytes(100, 4)));

    QCOMPARE(vq::copyFileToFolder(source, QDir(folder)), QStringLiteral("a-0000.png"));
    QVERIFY(!QFileInfo::exists(escape));
    QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/a-0000.png")), patternBytes(100, 4));
}

void TestTitleFiles::importUserFileToDocuments_data()
{
    QTest::addColumn<QString>("source");     // "title:" + path in the title, "out:" + name outside, or empty
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("existing");   // a file already in the title, or empty
    QTest::addColumn<bool>("existingSame");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("newFiles");     // entries added to the kind's user folder

    // A file with a usable name that already lies below the kind's folder is not copied; its path
    // relative to the title comes back.
    QTest::newRow("already in the kind folder")
        << "title:images/sub/a.png" << "images" << "" << false << "images/sub/a.png" << 0;
    QTest::newRow("already in the user folder")
        << "title:audio/user_audio/a.mp3" << "audio" << "" << false << "audio/user_audio/a.mp3" << 0;
    QTest::newRow("from outside")
        << "out:a.png" << "audio" << "" << false << "audio/user_audio/a.png" << 1;
    QTest::newRow("name taken by another file")
        << "out:a.png" << "audio" << "audio/user_audio/a.png" << false << "audio/user_audio/a-0000.png" << 1;
    QTest::newRow("identical file reused")
        << "out:a.png" << "audio" << "audio/user_audio/a.png" << true << "audio/user_audio/a.png" << 0;
    // The blank becomes an underscore, č becomes c and the inner dot stays. The file lies in the
    // video folder, but its name forces a copy into user_video.
    QTest::newRow("unsafe name inside the kind folder")
        << "title:video/klip č.1.mp4" << "video" << "" << false << "video/user_video/klip_c.1.mp4" << 1;
    QTest::newRow("in the title but another kind")
        << "title:images/b.png" << "audio" << "" << false << "audio/user_audio/b.png" << 1;
    QTest::newRow("empty path") << "" << "images" << "" << false << "" << 0;
    QTest::newRow("missing file") << "out:" << "images" << "" << false << "" << 0;
}

void TestTitleFiles::importUserFileToDocuments()
{
    QFETCH(QString, source);
    QFETCH(QString, kind);
    QFETCH(QString, existing);
    QFETCH(bool, existingSame);
    QFETCH(QString, expected);
    QFETCH(int, newFiles);
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    // The folder is state shared by the process, so it is set before the import and cleared at the
    // end. The second argument is 0 for the title's own folder; the home copy test passes 1.
    vq::titlecontext::setDocFolder(title.path(), 0);
    const QByteArray data = patternBytes(3000, 21);
    QString path;
    if (source.startsWith(QLatin1String("title:"))) {
        path = title.writeFile(source.mid(6), data);
        QVERIFY(!path.isEmpty());
    } else if (source.size() > 4) {
        path = outside.filePath(QStringLiteral("docs/") + source.mid(4));
        QVERIFY(writeBytes(path, data));
    } else if (source == QLatin1String("out:")) {
        path = outside.filePath(QStringLiteral("docs/missing.png"));
    }
    if (!existing.isEmpty())
        QVERIFY(!title.writeFile(existing, existingSame ? data : patternBytes(3000, 22)).isEmpty());
    // Counted after the source and the existing file are in place, so the difference is what the
    // import added. The folder may not exist yet, which counts as 0.
    const QStringList userBefore = entriesOf(title.filePath(kind + QStringLiteral("/user_") + kind));

    const QString result = vq::importUserFileToDocuments(path, kind);
    QCOMPARE(result, expected);
    if (!expected.isEmpty())
        QCOMPARE(vqtest::readFileAt(title.filePath(expected)), data);
    QCOMPARE(entriesOf(title.filePath(kind + QStringLiteral("/user_") + kind)).size(),
             userBefore.size() + newFiles);
    QVERIFY(answerer.shown().isEmpty());
    vq::titlecontext::setDocFolder(QString(), 0);
}

void TestTitleFiles::importUserFileInHomeCopy()
{
    // While the title is edited in its home copy, files go into that copy.
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(title.path(), 1);
    const QString home = vq::titlecontext::docFolderPath(true);
    QVERIFY(home.startsWith(QDir::homePath()));
    QVERIFY(QDir().mkpath(home));
    const QString source = outside.filePath(QStringLiteral("home/zvuk.wav"));
    QVERIFY(writeBytes(source, patternBytes(500, 8)));

    QCOMPARE(vq::importUserFileToDocuments(source, QStringLiteral("audio")),
             QStringLiteral("audio/user_audio/zvuk.wav"));
    // The home path already ends in a slash, so the relative part is joined without one.
    QCOMPARE(vqtest::readFileAt(home + QStringLiteral("audio/user_audio/zvuk.wav")), patternBytes(500, 8));
    QVERIFY(!QFileInfo::exists(title.filePath(QStringLiteral("audio"))));
    vq::titlecontext::setDocFolder(QString(), 0);
}

void TestTitleFiles::importUserFileRefusesEscapes()
{
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    QTemporaryDir elsewhere;
    vq::titlecontext::setDocFolder(title.path(), 0);
    const QString source = outside.filePath(QStringLiteral("esc/a.wav"));
    QVERIFY(writeBytes(source, patternBytes(64, 1)));

    // The media folder is a link that leaves the title.
    QVERIFY(QFile::link(elsewhere.path(), title.filePath(QStringLiteral("audio"))));
    // The import would have to pass through the link to reach audio/user_audio, so it must refuse
    // before anything is made in the other folder.
    QCOMPARE(vq::importUserFileToDocuments(source, QStringLiteral("audio")), QString());
    QVERIFY(entriesOf(elsewhere.path()).isEmpty());

    // Kinds that are not one folder name.
    for (const QString &kind : {QStringLiteral("../escape"), QStringLiteral(".."), QString(),
                                QStringLiteral("a/b")})
        QCOMPARE(vq::importUserFileToDocuments(source, kind), QString());
    QVERIFY(!QFileInfo::exists(title.path() + QStringLiteral("/../escape")));

    // No title open.
    vq::titlecontext::setDocFolder(QString(), 0);
    QCOMPARE(vq::importUserFileToDocuments(source, QStringLiteral("images")), QString());
    // These refusals are silent, unlike the failed folder in the next test.
    QVERIFY(answerer.shown().isEmpty());
}

void TestTitleFiles::importUserFileWarnsWhenFolderFails()
{
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    vq::titlecontext::setDocFolder(title.path(), 0);
    // A plain file named video blocks video/user_video. This fails for every user, where a
    // read-only folder wouldn't stop root.
    QVERIFY(!title.writeFile(QStringLiteral("video"), "not a folder").isEmpty());
    const QString source = outside.filePath(QStringLiteral("warn/v.mp4"));
    QVERIFY(writeBytes(source, patternBytes(64, 1)));

    QCOMPARE(vq::importUserFileToDocuments(source, QStringLiteral("video")), QString());
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QVERIFY(answerer.last().text.startsWith(QStringLiteral("Nepodařilo se vytvořit složku\n")));
    vq::titlecontext::setDocFolder(QString(), 0);
}

void TestTitleFiles::rejectOversizeImage_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("rejected");

    // The limit itself is accepted; one pixel more on either side is refused below.
    QTest::newRow("largest accepted") << QSize(6400, 4800) << false;
    QTest::newRow("small") << QSize(1, 1) << false;
    QTest::newRow("unknown 0 x 0") << QSize(0, 0) << false;
    QTest::newRow("unreadable -1 x -1") << QSize(-1, -1) << false;
    // A size with no width counts as unknown, so its height isn't held against it.
    QTest::newRow("width 0, huge height") << QSize(0, 90000) << false;
    QTest::newRow("one pixel too wide") << QSize(6401, 100) << true;
    QTest::newRow("one pixel too high") << QSize(100, 4801) << true;
    // Width and height are each checked against their own limit, with no turning and no count of
    // pixels: this size has as many as the largest accepted.
    QTest::newRow("portrait of the limit") << QSize(4800, 6400) << true;
}

void TestTitleFiles::rejectOversizeImage()
{
    QFETCH(QSize, size);
    QFETCH(bool, rejected);
    vqtest::ModalAnswerer answerer;
    // The rows are written around this limit; if it changes, this check fails first and shows that
    // the table needs new numbers.
    QCOMPARE(vq::maxImageSize(), QSize(6400, 4800));
    QCOMPARE(vq::rejectOversizeImage(size), rejected);
    QCOMPARE(answerer.shown().size(), rejected ? 1 : 0);
    if (rejected) {
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer.last().title, QStringLiteral("Příliš velký obrázek"));
        QCOMPARE(answerer.last().text,
                 QStringLiteral("Obrázek je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete."));
    }
}

void TestTitleFiles::parseDurationMs_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("ms");

    // 4 * 60000 + 13120 = 253120; the fraction belongs to the seconds.
    QTest::newRow("minutes and seconds") << QByteArray("4:13.12") << 253120;
    QTest::newRow("hours, minutes, seconds") << QByteArray("1:02:03.5") << 3723500;
    QTest::newRow("seconds only") << QByteArray("0.5") << 500;
    QTest::newRow("zero") << QByteArray("0") << 0;
    // 59 * 3600000 + 59 * 60000 + 59999 = 215999999, well inside int.
    QTest::newRow("largest") << QByteArray("59:59:59.999") << 215999999;
    // Too many seconds are refused and not carried over into 1:15. The failing rows expect -1, as
    // 0 is a valid duration.
    QTest::newRow("seconds out of range") << QByteArray("75") << -1;
    QTest::newRow("minutes out of range") << QByteArray("60:00") << -1;
    QTest::newRow("seconds 60") << QByteArray("0:60") << -1;
    QTest::newRow("middle part out of range") << QByteArray("1:60:00") << -1;
    QTest::newRow("negative") << QByteArray("-1") << -1;
    QTest::newRow("negative minutes") << QByteArray("-1:00") << -1;
    QTest::newRow("letters") << QByteArray("abc") << -1;
    QTest::newRow("four parts") << QByteArray("1:2:3:4") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("empty seconds") << QByteArray("1:") << -1;
    QTest::newRow("not a number") << QByteArray("nan") << -1;
}

void TestTitleFiles::parseDurationMs()
{
    QFETCH(QByteArray, text);
    QFETCH(int, ms);
    QCOMPARE(vq::parseDurationMs(text), ms);
}

QTEST_MAIN(TestTitleFiles)
#include "tst_titlefiles.moc"
