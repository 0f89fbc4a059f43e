// A damaged title of the documents folder opened in the window on a real
// display: the question to download it again answered yes, the download's
// own window shown while the loopback documents server sends a sound copy,
// and the title opened from that copy.

#include "../titledb/SqliteCli.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUuid>
#include <QtTest>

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
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        vq::loadPreferences();
        if (vq::prefs.iniOnlyFlags.test(5))
            vq::prefs.iniOnlyFlags.toggle(5);
        vq::prefs.setFlag(5, false);   // titles are opened where they are
        window = vq::MainWindow::instance();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void damagedTitleIsFetchedAgainAndOpens()
    {
        const QString name = QStringLiteral("oprava") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        const QString folder = vq::MainWindow::documentsDir() + QLatin1Char('/') + name;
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

private:
    vq::MainWindow *window = nullptr;
};

QTEST_MAIN(TestDamagedTitleXvfb)
#include "tst_damagedtitle_xvfb.moc"
