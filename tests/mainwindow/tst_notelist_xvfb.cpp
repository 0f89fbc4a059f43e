// The real program on a real X display against the fake web service: the
// check for a new version of the opened title brings the title's notes in the
// same exchange; the title opened again (through a link of its page) is not
// checked a second time within two hours, and a note that another user
// placed on the page meanwhile shows once the note list has arrived (read
// off the screen by OCR).
#include "FakeWsService.h"
#include "NewTitle.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"
#include "../titledb/SqliteCli.h"

#include "app/VarnelSettings.h"
#include "net/WsClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Small letters without accents: what OCR reads is compared so.
QString noteListPlain(const QString &text)
{
    QString plain = text.normalized(QString::NormalizationForm_D).toLower();
    plain.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
    return plain.simplified();
}

int countWithMessage(const QList<vqtest::FakeWsService::Request> &requests, const QString &name)
{
    int count = 0;
    for (const auto &request : requests)
        if (request.values(QStringLiteral("messageNames")).contains(name))
            ++count;
    return count;
}

} // namespace

class TestNoteListXvfb : public QObject
{
    Q_OBJECT

private:
    vqtest::FakeWsService service;
    std::unique_ptr<QProcess> program;
    QString lastError;

    QString findWindow(const QString &nameRegex)
    {
        QString found;
        vqtest::waitUntil([&]() {
            QStringList ids;
            if (!vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), nameRegex}, &ids,
                                   &lastError))
                return false;
            found = ids.value(0);
            return !found.isEmpty();
        });
        if (found.isEmpty())
            lastError = QStringLiteral("no window named %1 (%2)").arg(nameRegex, lastError);
        return found;
    }

    // What OCR reads on the X screen in the area, in plain letters.
    QString screenText(const QRect &area)
    {
        static QTemporaryDir shots;
        const QString screen = shots.filePath(QStringLiteral("screen.png"));
        const QString part = shots.filePath(QStringLiteral("part.png"));
        const QImage shot = vqtest::rootScreenShot(screen);
        if (shot.isNull()) {
            lastError = QStringLiteral("no screen shot");
            return QString();
        }
        const QImage cut = shot.copy(area);
        if (!cut.scaled(cut.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(part))
            return QString();
        QString out;
        if (vqtest::runWithTimeout(QStringLiteral("tesseract"),
                                   {part, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("ces")},
                                   vqtest::waitMs, &out, nullptr, &lastError)
            != 0)
            return QString();
        return noteListPlain(out);
    }

    // The middle of the link's blue icon on the page view, which takes the
    // left part of the window between its tool bars.
    bool linkIconAt(const QRect &window, QPoint &at)
    {
        const QImage shot = vqtest::rootScreenShot(QStringLiteral("link.png"));
        if (shot.isNull())
            return false;
        const QRect view(window.left() + 60, window.top() + 30, window.width() * 6 / 10 - 60, window.height() - 110);
        QRect icon;
        for (int y = view.top(); y <= view.bottom() && y < shot.height(); ++y)
            for (int x = view.left(); x <= view.right() && x < shot.width(); ++x) {
                const QColor colour = shot.pixelColor(x, y);
                if (colour.blue() > 200 && colour.red() < 110 && colour.green() < 160)
                    icon |= QRect(x, y, 1, 1);
            }
        if (icon.width() < 10 || icon.height() < 10)
            return false;
        at = icon.center();
        return true;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
        QVERIFY(service.start());
        // The program of this sandbox reads the same settings file.
        vq::settingsStore()->setValue(QString::fromLatin1(vq::WsClient::hostSettingKey), service.hostUrl());
        vq::settingsStore()->sync();
    }

    void cleanupTestCase()
    {
        if (program && program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished(vqtest::waitMs);
        }
    }

    void secondOpenAsksOnceAndShowsTheNewNote()
    {
        // The program's documents folder is "documents" beside its own.
        const QString folder = QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).absolutePath()
            + QStringLiteral("/../documents/ntl%1").arg(QCoreApplication::applicationPid());
        QVERIFY(QDir().mkpath(folder));
        auto removeFolder = qScopeGuard([folder]() { QDir(folder).removeRecursively(); });
        const QString path = folder + QStringLiteral("/poznamky.vq");
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Poznámky"), 800, 600));
        const vqtest::CliResult page = vqtest::sqliteCli(path, QStringLiteral("select min(id) from pages;"));
        QVERIFY2(page.ok, qPrintable(page.err));
        const int pageId = page.out.trimmed().toInt();
        const QString resource = QFileInfo(folder).fileName() + QStringLiteral("/poznamky.vq");
        // A link to the title itself over the lower right of the page.
        const vqtest::CliResult linked = vqtest::sqliteCli(
            path, QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, region, angle, "
                                 "created_by) values(%1, 'vq', 500, 350, 200, 150, 10, 'documents/%2', "
                                 "'OpenReplace:1', 0, '');")
                      .arg(pageId)
                      .arg(resource));
        QVERIFY2(linked.ok, qPrintable(linked.err));

        // Every check is answered "no new version", with no notes yet; by
        // the time the note list is asked for, another user has placed a
        // note on the page.
        service.onRequest([this, pageId, resource](const vqtest::FakeWsService::Request &request) {
            const QStringList names = request.values(QStringLiteral("messageNames"));
            QList<vq::GenericResult> records;
            for (const QString &name : names) {
                vq::GenericResult record;
                if (name == QLatin1String("chkTitleListUpdate")) {
                    for (int i = 0; i < request.values(QStringLiteral("pathList")).size(); ++i)
                        record.strArr << QString();
                } else if (name == QLatin1String("getNoteList") && names.contains(QStringLiteral("getObriBlocks"))) {
                    vq::NoteRec note;
                    note.id = 77;
                    note.userName = QStringLiteral("eva");
                    note.resource = resource;
                    note.pageId = pageId;
                    note.type = QStringLiteral("text");
                    note.src = QStringLiteral("Zítra písemka");
                    note.posX = 200;
                    note.posY = 200;
                    record.notes << note;
                }
                records << record;
            }
            service.answerRecords(records);
        });

        program.reset(new QProcess);
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->setWorkingDirectory(QDir::currentPath());
        program->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), path});
        QVERIFY2(program->waitForStarted(vqtest::waitMs), qPrintable(program->errorString()));
        const QString window = findWindow(QStringLiteral("^Folvex - poznamky\\.vq$"));
        QVERIFY2(!window.isEmpty(), qPrintable(lastError));
        VQ_WAIT_COMPARE(countWithMessage(service.requests(), QStringLiteral("chkTitleListUpdate")), 1);
        const QRect area = vqtest::xdoWindowRect(window, &lastError);
        QVERIFY2(!area.isEmpty(), qPrintable(lastError));
        // The notes came with the version check: no exchange of their own.
        auto sent = service.requests(QStringLiteral("genericRequest"));
        for (const auto &request : sent) {
            if (request.values(QStringLiteral("messageNames")).contains(QStringLiteral("chkTitleListUpdate"))) {
                QCOMPARE(request.values(QStringLiteral("messageNames")),
                         (QStringList{QStringLiteral("chkTitleListUpdate"), QStringLiteral("getNoteList")}));
                QCOMPARE(request.value(QStringLiteral("titleResource")), resource);
            }
        }
        QCOMPARE(countWithMessage(sent, QStringLiteral("getObriBlocks")), 0);
        QString read = screenText(area);
        QVERIFY2(!read.isEmpty() && !read.contains(QStringLiteral("zitra")), qPrintable(read));

        // The page's link to the title itself opens it again in this window.
        QPoint link;
        QVERIFY2(linkIconAt(area, link), "the link's icon is not on the shown page");
        QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(link.x()),
                                 QString::number(link.y()), QStringLiteral("click"), QStringLiteral("1")},
                                &lastError),
                 qPrintable(lastError));
        // The page previews made while it showed are not kept.
        const QString ask = findWindow(QStringLiteral("^Ulo.*n.*hled"));
        QVERIFY2(!ask.isEmpty(), qPrintable(lastError));
        QVERIFY2(vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), ask}, &lastError),
                 qPrintable(lastError));
        QVERIFY2(vqtest::runXdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+n")},
                                &lastError),
                 qPrintable(lastError));
        VQ_WAIT_COMPARE(countWithMessage(service.requests(), QStringLiteral("getObriBlocks")), 1);
        VQ_WAIT_VERIFY((read = screenText(area)).contains(QStringLiteral("zitra")), read);
        vqtest::rootScreenShot(QStringLiteral("screen.png")).save(QStringLiteral("note-after-second-open.png"));
        // The answer of the first check still stood for the second open.
        sent = service.requests(QStringLiteral("genericRequest"));
        QCOMPARE(countWithMessage(sent, QStringLiteral("chkTitleListUpdate")), 1);
        program->kill();
        QVERIFY(program->waitForFinished(vqtest::waitMs));
        service.onRequest(nullptr);
    }
};

QTEST_MAIN(TestNoteListXvfb)
#include "tst_notelist_xvfb.moc"
