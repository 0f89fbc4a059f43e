// The modal transfer dialogs against a loopback server: one file downloaded
// over alternative addresses with its size checks, messages and remaining
// time, the size of a remote file asked with HEAD, and an archive unpacked
// below a folder with a report of the names that cannot be written.
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NoiseBytes.h"
#include "WaitUntil.h"
#include "net/ModalDownload.h"
#include "net/http/ModalHttpHead.h"
#include "net/http/ModalUnzip.h"
#include "titles/ProgressDialogDownload.h"
#include "util/ZipArchiveWriter.h"
#include "util/ZipFiles.h"
#include "TempTitleDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// The text returned for an unreadable file can never equal a hex digest, so the comparison fails
// and names the reason.
QByteArray fileSha(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// A port on which nobody listens.
quint16 closedPort()
{
    // The system picks a free port, which is closed again before the return, so a connection to it
    // is refused at once instead of timing out.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Takes the first label found among the children; the substitute text keeps a failure message
// readable when there is none.
QString labelOf(const QDialog &dialog)
{
    const QLabel *label = dialog.findChild<QLabel *>();
    return label ? label->text() : QStringLiteral("<no label>");
}

// The value -7 means that there is no bar; a bar with a minimum of 0 that was just reset gives -1.
int barOf(const QDialog &dialog)
{
    const QProgressBar *bar = dialog.findChild<QProgressBar *>();
    return bar ? bar->value() : -7;
}

// Shows the dialog and waits until it has ended; its result code.
int runShown(QDialog &dialog)
{
    // The dialog is shown, not executed, so the wait can give up on one that never ends; a warning
    // with its label is then written.
    dialog.show();
    if (!vqtest::waitUntil([&dialog] { return !dialog.isVisible(); }))
        qWarning("%s", qPrintable(vqtest::waitFailure("the end of the dialog", labelOf(dialog))));
    return dialog.result();
}

// The size limit of files this process writes, lowered while it lives; a
// write beyond it fails (EFBIG) instead of ending the process.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit is lowered, because by default SIGXFSZ ends the
    // process. Both settings hold for the whole process, so the object should live no longer than
    // the write it is meant for.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        lowered.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // The limit goes back first: no write can meet the low limit once the signal has its former
    // handler again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    // True only when the lower limit is in force; without it the write would succeed and the case
    // would test nothing.
    bool ok = false;

private:
    rlimit old;
    void (*previous)(int) = nullptr;
};

} // namespace

// The tests share no state: each builds its own server or temporary folder and its own dialog. The
// dialogs run without exec(), so a test can look at them, click in them or release a held reply
// while they are working.
class TestModalTransfer : public QObject
{
    Q_OBJECT

private slots:
    void download_data();
    void download();
    void cancelDuringHeldReply();
    void labelAlternatesWithRemainingTime();
    void headSize_data();
    void headSize();
    void headCancel();
    void unzipNothingUnderPrefix();
    void unzipReportsBadNames_data();
    void unzipReportsBadNames();
    void unzipKeepsEventLoopAnswering();

private:
    QString zipWith(const QTemporaryDir &box, const QList<QPair<QString, QByteArray>> &entries);
};

// The row title is only for display; caseName selects the branch in download() that sets up the
// reply and the expected outcome.
void TestModalTransfer::download_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::newRow("first address closed, second answers") << "alternative";
    QTest::newRow("no length, no expected size") << "unknown";
    QTest::newRow("announced size differs") << "announced";
    QTest::newRow("more than expected") << "larger";
    QTest::newRow("status 500") << "status";
    QTest::newRow("target cannot be written") << "write";
}

// The values start as those of a plain successful download, and each case changes only what it
// needs. An empty message stands for success, and a filled one is the single message the user must
// see.
void TestModalTransfer::download()
{
    QFETCH(QString, caseName);
    vqtest::ModalAnswerer answers;
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    QTemporaryDir box;
    const QString path = box.filePath(QStringLiteral("target.bin"));
    {
        // Known content from before, which shows later whether the dialog has touched the target.
        // The block closes the file before it is opened again below.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QFile target(path);
    QVERIFY(target.open(QIODevice::ReadWrite));
    // The position is left behind the old content, so the dialog has to empty and rewind the file
    // itself; otherwise the result would begin with "old" and its hash would differ.
    QVERIFY(target.seek(target.size()));
    const QString address = server.url(QStringLiteral("/f")).toString();
    QList<QUrl> urls = {server.url(QStringLiteral("/f"))};
    const int kind = 0;
    // Without an expected size -1 is passed.
    qint64 expected = -1;
    int result = QDialog::Accepted;
    QString message;
    QByteArray body = vqtest::noiseBytes(200000);
    vqtest::LoopbackHttpServer::Reply reply;
    reply.body = body;
    std::unique_ptr<FileSizeLimit> limit;
    if (caseName == QLatin1String("alternative")) {
        // Put in front, so the refused address is tried before the one that answers.
        urls.prepend(QUrl(QStringLiteral("http://127.0.0.1:%1/f").arg(closedPort())));
        // Time enough to look at the target between the request and the first data.
        reply.delayMs = 1500;
    } else if (caseName == QLatin1String("unknown")) {
        reply.announceLength = false;
    } else if (caseName == QLatin1String("announced")) {
        // The announced length of 999 already contradicts the expected 1000, so the dialog can
        // refuse before it writes anything.
        reply.body = QByteArray(999, 'a');
        expected = 1000;
        result = QDialog::Rejected;
        message = QStringLiteral("Soubor %1 má mít velikost 1000 bytů, má však 999 bytů.").arg(address);
    } else if (caseName == QLatin1String("larger")) {
        reply.body = QByteArray(1500, 'a');
        // With no length announced, the excess over 1000 can only be noticed while the data
        // arrives.
        reply.announceLength = false;
        expected = 1000;
        result = QDialog::Rejected;
        message = QStringLiteral("Soubor %1 má mít velikost 1000 bytů, je však větší.").arg(address);
    } else if (caseName == QLatin1String("status")) {
        reply.status = 500;
        result = QDialog::Rejected;
        message = QStringLiteral("Stahování souboru skončilo HTTP-statusem 500.\nPokud je Vaše připojení k internetu v "
                                 "pořádku,\nzkuste ještě prověřit nastavení firewallu\na antivirového programu.");
    } else if (caseName == QLatin1String("write")) {
        // Half of the 200000 bytes of the body, so writing starts well and then fails.
        limit.reset(new FileSizeLimit(100000));
        QVERIFY(limit->ok);
        result = QDialog::Rejected;
        message = QStringLiteral("Chyba při zapisování stahovaných dat do souboru %1").arg(path);
    }
    // Set only now, when the branch has finished changing the reply.
    server.setReply("/f", reply);

    vq::ModalDownload download(&target, urls, kind, expected);
    bool oldWhileWaiting = false;
    if (caseName == QLatin1String("alternative")) {
        download.show();
        // The first address has failed and the second holds its answer back:
        // nothing may have touched the target yet.
        VQ_WAIT_VERIFY(!server.requests().isEmpty(), QString::number(server.requests().size()));
        // Pushes out anything still buffered in the QFile, so that reading the file by its path
        // sees the real state.
        target.flush();
        oldWhileWaiting = vqtest::readFileAt(path) == "old" && !download.targetEmptied();
    }
    QCOMPARE(runShown(download), result);
    // Lifted as soon as the dialog has ended, so that closing the target and later writes do not
    // meet it.
    limit.reset();
    target.close();
    // Every message as title and text in one list, so a comparison also notices one message too
    // many.
    const QStringList texts = [&answers] {
        QStringList all;
        for (const auto &shown : answers.shown())
            all << shown.title + QLatin1Char('|') + shown.text;
        return all;
    }();
    if (message.isEmpty()) {
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
        // Compared with the body as the case left it, not with the first 200000 bytes by name.
        QCOMPARE(fileSha(path), QCryptographicHash::hash(reply.body, QCryptographicHash::Sha256).toHex());
        QVERIFY(download.targetEmptied());
    } else {
        QCOMPARE(texts, QStringList{QStringLiteral("Chyba stahování|") + message});
    }
    if (caseName == QLatin1String("alternative"))
        QVERIFY(oldWhileWaiting);
    if (caseName == QLatin1String("unknown")) {
        // With no total known the bar ends at 2147483646, one below the largest int, and the label
        // gives just the amount received.
        QCOMPARE(barOf(download), 2147483646);
        QCOMPARE(labelOf(download), vq::sizeText(body.size()));
        QVERIFY(labelOf(download).endsWith(QLatin1String(" KB")));
    }
    if (caseName == QLatin1String("announced")) {
        // Refused before anything was written: the old content stays.
        QCOMPARE(vqtest::readFileAt(path), QByteArray("old"));
        QVERIFY(!download.targetEmptied());
    }
}

void TestModalTransfer::cancelDuringHeldReply()
{
    vqtest::ModalAnswerer answers;
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    vqtest::LoopbackHttpServer::Reply reply;
    reply.body = vqtest::noiseBytes(300000);
    // The server stops after 100000 of the 300000 bytes, so the cancel falls in the middle of the
    // transfer.
    reply.holdAfter = 100000;
    server.setReply("/f", reply);
    QTemporaryDir box;
    QFile target(box.filePath(QStringLiteral("t")));
    QVERIFY(target.open(QIODevice::ReadWrite));
    vq::ModalDownload download(&target, {server.url(QStringLiteral("/f"))}, 0, -1);
    download.show();
    // Both conditions are needed: the server has paused and all it sent is in the file. Any growth
    // after this point would come from data handled after the cancel.
    VQ_WAIT_VERIFY(server.heldCount() == 1 && target.size() == 100000, QString::number(target.size()));
    auto *cancel = download.findChild<QPushButton *>();
    QVERIFY(cancel);
    cancel->click();
    // Checked without a wait, since the click has to end the dialog before it returns.
    QVERIFY(!download.isVisible());
    QCOMPARE(download.result(), int(QDialog::Rejected));
    // The held reply goes away when the client closes the connection, so the cancel has ended the
    // transfer and not just hidden the dialog.
    VQ_WAIT_VERIFY(server.heldCount() == 0, QString::number(server.heldCount()));
    // The rest would come now; nothing more is written.
    server.releaseHeld();
    // Everything already delivered is handled before the size is read.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCOMPARE(target.size(), qint64(100000));
    QVERIFY(answers.shown().isEmpty());
}

void TestModalTransfer::labelAlternatesWithRemainingTime()
{
    vqtest::ModalAnswerer answers;
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    vqtest::LoopbackHttpServer::Reply reply;
    reply.body = vqtest::noiseBytes(500000);
    // While the reply is held the amount stays at 100000, so the size text does not change and the
    // label can differ only by switching.
    reply.holdAfter = 100000;
    server.setReply("/f", reply);
    QTemporaryDir box;
    QFile target(box.filePath(QStringLiteral("t")));
    QVERIFY(target.open(QIODevice::ReadWrite));
    vq::ModalDownload download(&target, {server.url(QStringLiteral("/f"))}, 0, -1);
    download.show();
    VQ_WAIT_VERIFY(server.heldCount() == 1 && !labelOf(download).isEmpty(), labelOf(download));
    // A second show starts no second request.
    download.hide();
    download.show();
    // Right after a switch to the remaining time, and 2.5 s later: one
    // switch lies between the two grabs.
    const QString sizeLabel = vq::sizeText(100000);
    // Waiting for the size first and then for the remaining time catches the label just after a
    // switch, not at an unknown moment of its turn.
    VQ_WAIT_VERIFY(labelOf(download) == sizeLabel, labelOf(download));
    VQ_WAIT_VERIFY(labelOf(download).startsWith(QStringLiteral("Zbývá ")), labelOf(download));
    const QString first = labelOf(download);
    VQ_WAIT_VERIFY(labelOf(download) != first, labelOf(download));
    const QString second = labelOf(download);
    QVERIFY2(first != second, qPrintable(first));
    // The next text is the size again, not a newly counted remaining time.
    QCOMPARE(second, sizeLabel);
    // Hiding and showing the dialog did not send the request again.
    QCOMPARE(server.requests().size(), 1);
    server.releaseHeld();
    VQ_WAIT_VERIFY(!download.isVisible(), labelOf(download));
    QCOMPARE(download.result(), int(QDialog::Accepted));
    QCOMPARE(target.size(), qint64(500000));
}

// In both rows the first address is a closed port, so the size can only come from the second
// address, or from none.
void TestModalTransfer::headSize_data()
{
    QTest::addColumn<bool>("answering");
    QTest::addColumn<qint64>("size");
    QTest::newRow("1234 announced") << true << qint64(1234);
    QTest::newRow("every address fails") << false << qint64(-1);
}

void TestModalTransfer::headSize()
{
    QFETCH(bool, answering);
    QFETCH(qint64, size);
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setReply("/f", QByteArray(1234, 'h'));
    QList<QUrl> urls = {QUrl(QStringLiteral("http://127.0.0.1:%1/f").arg(closedPort()))};
    if (answering)
        urls << server.url(QStringLiteral("/f"));
    else
        urls << server.url(QStringLiteral("/missing"));
    vq::ModalHttpHead head(urls);
    QCOMPARE(head.windowTitle(), QStringLiteral("Zjišťování velikosti"));
    // The dialog is accepted even when every address fails; only a size of -1 tells the caller so.
    QCOMPARE(runShown(head), int(QDialog::Accepted));
    QCOMPARE(head.size(), size);
    // value(0) gives an empty request when the list is empty, so the comparison fails instead of
    // reading past the end.
    if (answering)
        QCOMPARE(server.requests().value(0).method, QByteArray("HEAD"));
}

void TestModalTransfer::headCancel()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    vqtest::LoopbackHttpServer::Reply reply;
    reply.body = QByteArray(1234, 'h');
    // A minute, far longer than the click needs, so no answer can arrive before the cancel.
    reply.delayMs = 60000;
    server.setReply("/f", reply);
    vq::ModalHttpHead head({server.url(QStringLiteral("/f"))});
    head.show();
    // The click has to come while a request is under way, not before it is sent.
    VQ_WAIT_VERIFY(!server.requests().isEmpty(), QString());
    auto *cancel = head.findChild<QPushButton *>(QStringLiteral("butCancel"));
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Zrušit"));
    cancel->click();
    QCOMPARE(head.result(), int(QDialog::Rejected));
    // A cancel leaves the same -1 as a failure of all addresses; the two differ only in the result
    // code.
    QCOMPARE(head.size(), qint64(-1));
}

// Writes each content to a numbered file, source/0, source/1 and so on, and adds it under the
// wanted entry name. A name such as p/../../x.txt thus exists only inside the archive and is never
// used as a path on the disk. Any failure gives an empty string. The paths are fixed, so one box
// holds one archive.
QString TestModalTransfer::zipWith(const QTemporaryDir &box, const QList<QPair<QString, QByteArray>> &entries)
{
    const QString source = box.filePath(QStringLiteral("source"));
    QDir().mkpath(source);
    const QString archive = box.filePath(QStringLiteral("a.zip"));
    vq::ZipArchiveWriter writer(archive);
    if (!writer.open())
        return QString();
    int n = 0;
    for (const auto &entry : entries) {
        const QString file = source + QStringLiteral("/%1").arg(n++);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        out.write(entry.second);
        // Closed first, so that the whole content is on the disk when zipAddFile() reads it.
        out.close();
        // An empty result means success here; any text is an error.
        if (!vq::zipAddFile(writer.handle(), file, entry.first).isEmpty())
            return QString();
    }
    return writer.commit() ? archive : QString();
}

// The only entry lies under q/ while p/ is asked for: the dialog must end by itself as rejected,
// without a message.
void TestModalTransfer::unzipNothingUnderPrefix()
{
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    const QString archive = zipWith(box, {{QStringLiteral("q/e.txt"), "e"}});
    QVERIFY(!archive.isEmpty());
    // The archive is opened here and closed here after the dialog has ended; the dialog works on
    // the handle in between.
    unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
    QVERIFY(zip);
    vq::ModalUnzip unzip(zip, QStringLiteral("p/"), box.filePath(QStringLiteral("out")));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(runShown(unzip), int(QDialog::Rejected));
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    unzClose(zip);
    QVERIFY(answers.shown().isEmpty());
    QVERIFY(!QFileInfo::exists(box.filePath(QStringLiteral("out/e.txt"))));
}

// Names are reported without the prefix and in the order of the archive, and the wording differs
// between one name and several.
void TestModalTransfer::unzipReportsBadNames_data()
{
    QTest::addColumn<bool>("oneBad");
    QTest::addColumn<QString>("warning");
    QTest::newRow("several bad names") << false
                                       << "Chybně pojmenované soubory\nc?d.txt\n../../x.txt\nnebyly rozbaleny.";
    QTest::newRow("one bad name") << true << "Chybně pojmenovaný soubor\nc?d.txt\nnebyl rozbalen.";
}

void TestModalTransfer::unzipReportsBadNames()
{
    QFETCH(bool, oneBad);
    QFETCH(QString, warning);
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    QList<QPair<QString, QByteArray>> entries = {{QStringLiteral("p/a.txt"), "a"},
                                                 {QStringLiteral("p/sub/b.txt"), "b"},
                                                 {QStringLiteral("p/c?d.txt"), "c"}};
    // Without its prefix the name is ../../x.txt, which climbs out of the target folder.
    if (!oneBad)
        entries.append({QStringLiteral("p/../../x.txt"), "x"});
    // An entry outside the prefix is neither unpacked nor reported as badly named.
    entries.append({QStringLiteral("q/e.txt"), "e"});
    const QString archive = zipWith(box, entries);
    QVERIFY(!archive.isEmpty());
    // Two levels below the box, so ../../x.txt would land in the box itself, where the walk below
    // would find it.
    const QString folder = box.filePath(QStringLiteral("deep/out"));
    QVERIFY(QDir().mkpath(folder));
    unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
    QVERIFY(zip);
    vq::ModalUnzip unzip(zip, QStringLiteral("p/"), folder);
    // Bad names do not make the whole run fail: the other entries are unpacked and the dialog is
    // accepted.
    QCOMPARE(runShown(unzip), int(QDialog::Accepted));
    unzClose(zip);
    QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/a.txt")), QByteArray("a"));
    QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/sub/b.txt")), QByteArray("b"));
    // Looked for both with and without its own folder, as either would mean that the prefix was
    // ignored.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/e.txt")));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/q/e.txt")));
    // One warning covers all bad names, however many there are.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("unzip"));
    QCOMPARE(answers.last().text, warning);
    // Nothing outside the target folder but the archive and its sources.
    QStringList outside;
    // Hidden and system files are included, so a stray temporary file is found as well.
    QDirIterator walk(box.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString file = walk.next();
        // The slash at the end matters: without it a sibling such as deep/out2 would pass as part
        // of the target folder.
        if (!file.startsWith(folder + QLatin1Char('/')) && !file.startsWith(box.filePath(QStringLiteral("source/")))
            && file != archive)
            outside << file;
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char(' '))));
    QVERIFY(!QFileInfo::exists(QDir(box.path()).absoluteFilePath(QStringLiteral("../x.txt"))));
}

// Two thousand small entries make the unpacking long enough to show whether the dialog lets other
// events through meanwhile.
void TestModalTransfer::unzipKeepsEventLoopAnswering()
{
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 0; i < 2000; ++i)
        entries.append({QStringLiteral("p/f%1.txt").arg(i), QByteArray::number(i)});
    const QString archive = zipWith(box, entries);
    QVERIFY(!archive.isEmpty());
    const QString folder = box.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
    QVERIFY(zip);
    vq::ModalUnzip unzip(zip, QStringLiteral("p/"), folder);
    // The longest time the 100 ms timer waited for its turn while the
    // entries were unpacked.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    int ticks = 0;
    // Declared after the values its slot refers to, so it is destroyed before them even when a
    // failed check leaves the function early.
    QTimer ticker;
    ticker.setInterval(100);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // The first tick only starts the measuring; a gap is taken between two ticks, about 100 ms
        // when nothing blocks the loop.
        if (ticks++ > 0)
            longestGap = qMax(longestGap, sinceTick.elapsed());
        sinceTick.restart();
    });
    sinceTick.start();
    ticker.start();
    QCOMPARE(runShown(unzip), int(QDialog::Accepted));
    ticker.stop();
    unzClose(zip);
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2000);
    // At least two ticks are needed for one measured gap. Had the unpacking blocked the loop
    // throughout, longestGap would still be 0 and the next check would pass without proving
    // anything.
    QVERIFY2(ticks > 1, qPrintable(QString::number(ticks)));
    QVERIFY2(longestGap < 2000, qPrintable(QString::number(longestGap)));
    QVERIFY(answers.shown().isEmpty());
}

QTEST_MAIN(TestModalTransfer)
#include "tst_modaltransfer.moc"
