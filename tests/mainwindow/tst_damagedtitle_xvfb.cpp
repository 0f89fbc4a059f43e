// A damaged title of the documents folder opened in the window on a real
// display: the question to download it again answered yes, the download's
// own window shown while the loopback documents server sends a sound copy,
// and the title opened from that copy. And the real program (the folvex
// binary as a child process, its boxes read and closed through xdotool) on a
// title whose disk is full: that is no damage.

#include "../titledb/SqliteCli.h"
#include "LoopbackHttpServer.h"
#include "MessageBoxText.h"
#include "ModalAnswerer.h"
#include "RunWithTimeout.h"
#include "SmallDisk.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#include <algorithm>
#include <memory>

using vqtest::sqliteCli;

namespace {

// Makes deleting page previews fail: the title counts as damaged.
const char damageSql[] = "insert into page_previews(page_id, pixmap) values(1, 'x');"
                         "create trigger broken before delete on page_previews "
                         "begin select raise(abort, 'broken'); end;";

bool makeTitle(const QString &path, const QString &name)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    vq::FileDocument doc;
    doc.name = name;
    doc.width = 800;
    doc.height = 600;
    vq::VarnelFile made(path, doc);
    return made.commitChanges();
}

} // namespace

// Notes the title of every window as it is shown.
class ShownWindows : public QObject
{
public:
    QStringList titles;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && !titles.contains(widget->windowTitle()))
                titles << widget->windowTitle();
        }
        return false;
    }
};

class TestDamagedTitleXvfb : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (program && program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished(vqtest::waitMs);
        }
        program.reset();
    }

    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        vq::loadPreferences();
        if (vq::prefs.iniOnlyFlags.test(vq::PrefFlag::createItemInHome))
            vq::prefs.iniOnlyFlags.toggle(vq::PrefFlag::createItemInHome);
        vq::prefs.setFlag(vq::PrefFlag::createItemInHome, false);   // titles are opened where they are
        window = vq::MainWindow::instance();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void damagedTitleIsFetchedAgainAndOpens()
    {
        const QString name = QStringLiteral("oprava") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        const QString folder = vq::titlecontext::documentsDir() + QLatin1Char('/') + name;
        const QString file = folder + QStringLiteral("/demo.vq");
        // The sound copy the server has, and the damaged one on the disk.
        const QString sound = QDir::current().absoluteFilePath(QStringLiteral("sound.vq"));
        QVERIFY(makeTitle(sound, QStringLiteral("Opravený titul")));
        const QByteArray soundBytes = vqtest::readFileAt(sound);
        QVERIFY(makeTitle(file, QStringLiteral("Poškozený titul")));
        QVERIFY(sqliteCli(file, QString::fromLatin1(damageSql)).ok);

        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), server.url(QString()).toString());
        const QByteArray base = "/documents/" + name.toUtf8() + "/demo";
        server.setReply(base + ".vq", soundBytes);
        server.setReply(base + ".files",
                        name.toUtf8() + "/demo.vq 1/" + QByteArray::number(soundBytes.size()) + "\ndemo.vq "
                            + QByteArray::number(soundBytes.size()) + ' '
                            + QCryptographicHash::hash(soundBytes, QCryptographicHash::Md5).toHex() + '\n');

        // The download's window is a real one: the title of every window
        // shown is noted as it shows, however briefly it stays.
        ShownWindows windows;
        qApp->installEventFilter(&windows);
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        QString path = file;
        const bool opened = window->openTitleFile(path, nullptr, 0, 0, false, QByteArray());
        qApp->removeEventFilter(&windows);
        QVERIFY2(opened, qPrintable(answers.last().title + QStringLiteral(": ") + answers.last().text));
        QVERIFY(answers.sawText(QStringLiteral("Titul %1 je poškozen!").arg(name)));
        QVERIFY2(windows.titles.contains(QStringLiteral("Stahování titulu")),
                 qPrintable(windows.titles.join(QStringLiteral(", "))));
        QCOMPARE(server.requestedPaths().first(), base + ".files");
        QVERIFY(server.requestedPaths().contains(base + ".vq"));

        // The sound copy is what is open now; nothing of the damaged one stays.
        QVERIFY(vq::openTitle && vq::openTitle->hasConnection());
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).fileName(), QStringLiteral("demo.vq"));
        QCOMPARE(sqliteCli(file, QStringLiteral("select name from documents;")).out.trimmed(),
                 QStringLiteral("Opravený titul"));
        QCOMPARE(sqliteCli(file, QStringLiteral("select count(*) from sqlite_master where name = 'broken';"))
                     .out.trimmed(),
                 QStringLiteral("0"));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".damaged")));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".tmp")));
        window->makePlaceholderTitle();
        QVERIFY(QDir(folder).removeRecursively());
    }


    void fullDiskOpensReadOnlyInRealProgram()
    {
        QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
        // A title folder of the program's documents folder (beside its
        // binary) on a disk of its own: were it damaged, it would be offered
        // for deletion and a new download.
        const QString name = QStringLiteral("plny") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        const QString folder = QDir::cleanPath(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).absolutePath()
                                               + QStringLiteral("/../documents/") + name);
        const QString file = folder + QStringLiteral("/demo.vq");
        // The folder goes after the disk is unmounted, also when the test failed.
        const auto removeFolder = qScopeGuard([&]() { QDir(folder).removeRecursively(); });
        {
            vqtest::SmallDisk disk(folder, 8 * 1024 * 1024);
            if (!disk.isMounted())
                QSKIP(qPrintable(disk.refusal()));
            QString out, problem;
            QCOMPARE(vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {file}, vqtest::waitMs, &out, &out,
                                            &problem),
                     0);
            QVERIFY(disk.fill());
            const QByteArray before = vqtest::fileSha256(file);

            // The installation's INI file of the sandbox says that titles are
            // opened where they are, not in a home copy.
            const QString ini = vq::iniFilePath();
            const bool hadIni = QFileInfo::exists(ini);
            const QByteArray oldIni = hadIni ? vqtest::readFileAt(ini) : QByteArray();
            const auto restoreIni = qScopeGuard([&]() {
                if (hadIni)
                    vqtest::writeFileAt(ini, oldIni);
                else
                    QFile::remove(ini);
            });
            QVERIFY(!vqtest::writeFileAt(ini, oldIni + "\n[vqcfg]\ncreateItemInHome=0\n").isEmpty());

            program.reset(new QProcess);
            program->setProcessChannelMode(QProcess::ForwardedChannels);
            // The sandbox's work folder: the same settings and INI file.
            program->setWorkingDirectory(QDir::currentPath());
            program->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), file});
            QVERIFY2(program->waitForStarted(vqtest::waitMs), qPrintable(program->errorString()));

            // Every box the program shows is read and closed with Escape (No
            // to a question), until the title is shown and the box saying
            // that its disk is full has come and gone.
            QStringList boxes;
            bool titleShown = false;
            const QString notice = QStringLiteral("Titul jen pro čtení: Disk s titulem \"%1\" je plný.\n"
                                                  "Otevírá se jen pro čtení")
                                       .arg(QDir::toNativeSeparators(file));
            const auto toldFull = [&]() {
                return std::any_of(boxes.cbegin(), boxes.cend(),
                                   [&](const QString &box) { return box.startsWith(notice); });
            };
            const bool settled = vqtest::waitUntil([&]() {
                const bool boxOpen = closeBoxes(&boxes, &titleShown);
                return toldFull() && titleShown && !boxOpen;
            });
            QVERIFY2(settled, qPrintable(vqtest::waitFailure("the disk-full notice and the title",
                                                             boxes.join(QStringLiteral(" | ")))
                                         + QStringLiteral("; the program's windows: ")
                                         + windowNames().join(QStringLiteral(", "))));
            // One box: no damage, no deletion or download, no lost change.
            QCOMPARE(boxes.size(), 1);
            // Read-only: the program holds no write lock on the title.
            QVERIFY(vqtest::writeLockHolder(file) != program->processId());

            // Nothing changed, so the program ends on Ctrl+Q without a
            // question; what it says on the way (the backup beside the title
            // cannot be made on the full disk) is read and closed. A Ctrl+Q
            // that comes while the program still finishes the open (its
            // checks with the service run in a loop of their own) goes
            // unheard: it is pressed again while no box answers it.
            QElapsedTimer sinceQuit;
            const bool ended = vqtest::waitUntil([&]() {
                const bool boxOpen = closeBoxes(&boxes, &titleShown);
                if (program->state() == QProcess::NotRunning)
                    return true;
                if (!boxOpen && titleShown && (!sinceQuit.isValid() || sinceQuit.elapsed() > 3000)) {
                    pressQuit();
                    sinceQuit.start();
                }
                return false;
            });
            const QString seen = boxes.join(QStringLiteral(" | "));
            QVERIFY2(ended, qPrintable(QStringLiteral("the program did not end; its windows: ")
                                       + windowNames().join(QStringLiteral(", ")) + QStringLiteral("; boxes: ") + seen));
            QCOMPARE(program->exitStatus(), QProcess::NormalExit);
            QVERIFY2(!seen.contains(QStringLiteral("poškozen")) && !seen.contains(QStringLiteral("smazán"))
                         && !seen.contains(QStringLiteral("ztracen")) && !seen.contains(QStringLiteral("Uložit")),
                     qPrintable(seen));

            // The title and its folder are as they were.
            QCOMPARE(vqtest::fileSha256(file), before);
            QVERIFY(QFileInfo(folder + QStringLiteral("/images")).isDir());
        }
    }

private:
    // The visible windows of the running program.
    QStringList programWindows()
    {
        QStringList ids;
        if (!program || !vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                            QString::number(program->processId()), QStringLiteral("--name"),
                                            QStringLiteral(".")},
                                           &ids))
            return QStringList();
        return ids;
    }
    QString windowName(const QString &id)
    {
        QString out;
        if (vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}, vqtest::waitMs,
                                   &out)
            != 0)
            return QString();
        return out.trimmed();
    }
    // Reads and closes (Escape: No to a question) each box of the running
    // program not seen before, noting its caption and text; whether a box
    // was open. titleShown tells whether the main window shows the title.
    bool closeBoxes(QStringList *boxes, bool *titleShown)
    {
        *titleShown = false;
        bool boxOpen = false;
        for (const QString &id : programWindows()) {
            const QString title = windowName(id);
            if (title == QLatin1String("Folvex - demo.vq"))
                *titleShown = true;
            if (title.isEmpty() || title.startsWith(QLatin1String("Folvex")))
                continue;
            boxOpen = true;
            if (closedBoxes.contains(id))
                continue;
            QString why;
            const QString text = vqtest::messageBoxText(id, &why);
            *boxes << title + QStringLiteral(": ") + (text.isEmpty() ? QStringLiteral("(%1)").arg(why) : text);
            if (vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id})
                && vqtest::runXdo({QStringLiteral("key"), QStringLiteral("Escape")}))
                closedBoxes.insert(id);
        }
        return boxOpen;
    }
    // Ctrl+Q to the program's main window.
    void pressQuit()
    {
        QStringList ids;
        if (!vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                QString::number(program->processId()), QStringLiteral("--name"),
                                QStringLiteral("^Folvex - demo\\.vq$")},
                               &ids)
            || ids.isEmpty())
            return;
        if (vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), ids.first()}))
            vqtest::runXdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+q")});
    }
    QStringList windowNames()
    {
        QStringList names;
        for (const QString &id : programWindows())
            names << windowName(id);
        return names;
    }

    vq::MainWindow *window = nullptr;
    std::unique_ptr<QProcess> program;
    QSet<QString> closedBoxes;
};

QTEST_MAIN(TestDamagedTitleXvfb)
#include "tst_damagedtitle_xvfb.moc"
