// A page whose pictures are all missing on the disk, against a documents
// server and mirror that hold every answer a while: each picture asks first
// for its small "_lowres_" variant and right after it for itself, the asks
// of all pictures run side by side within the download queue's five
// transfers, the server's "not found" for a small variant is believed (the
// mirror is not asked for it), no name is asked twice, and the pictures the
// server has are shown.

#include "LoopbackHttpServer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "titledb/VarnelFile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>
#include <QtTest>

namespace {

const QColor served(30, 120, 200);

QByteArray servedPng()
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(served);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

class TestMissingPagePictures : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

    vqtest::LoopbackHttpServer server;
    vqtest::LoopbackHttpServer mirror;
    const QByteArray png = servedPng();
    int round = 0;

    QByteArray documentPath(const QString &file) const
    {
        return "/documents/" + QFileInfo(titleFolder).fileName().toUtf8() + "/images/" + file.toUtf8();
    }

    static int asked(const vqtest::LoopbackHttpServer &from, const QByteArray &path)
    {
        return int(from.requestedPaths().count(path));
    }

    // When the path was first asked for; -1 when never.
    static qint64 askedAt(const vqtest::LoopbackHttpServer &from, const QByteArray &path)
    {
        for (const auto &request : from.requests())
            if (request.path == path)
                return request.receivedMs;
        return -1;
    }

    bool showsServedPicture(int id) const
    {
        auto *item = dynamic_cast<vq::GraphicsFileProxyImageItem *>(window->itemById(id));
        if (!item || item->cachedImageVariant() != 0 || item->cachedImage().isNull())
            return false;
        const QImage &picture = item->cachedImage();
        return QColor(picture.pixel(picture.width() / 2, picture.height() / 2)) == served;
    }

    QString describe(const QList<int> &ids) const
    {
        QStringList shown;
        for (int id : ids)
            shown << (showsServedPicture(id) ? QStringLiteral("ano") : QStringLiteral("ne"));
        QStringList paths;
        for (const QByteArray &path : server.requestedPaths())
            paths << QString::fromUtf8(path);
        return QStringLiteral("shown: %1; server asked: %2; mirror asked %3 times")
            .arg(shown.join(QLatin1Char(' ')), paths.join(QLatin1Char(' ')))
            .arg(mirror.requests().size());
    }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        vq::prefs.localDocRootMirror.clear();
        QVERIFY(server.listen());
        QVERIFY(mirror.listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), mirror.url(QString()).toString());
        QVERIFY(openTitleWindow(QStringLiteral("obrazky"), QStringLiteral("Obrázky"), QStringLiteral("autor")));
    }

    // sideBySide: how many asks the server holds at once. One picture used
    // to wait three holds (its small variant on the server, the same on the
    // mirror, then itself), one ask at a time; asked side by side its two
    // asks are held together, and more pictures fill the five transfers
    // that run at once (16 asks of eight names, 8 asks of four).
    void picturesArriveSideBySide_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("names");
        QTest::addColumn<int>("sideBySide");
        QTest::newRow("one picture") << 1 << 1 << 2;
        QTest::newRow("eight pictures") << 8 << 8 << 5;
        QTest::newRow("eight pictures of four names") << 8 << 4 << 5;
    }

    void picturesArriveSideBySide()
    {
        QFETCH(int, pictures);
        QFETCH(int, names);
        QFETCH(int, sideBySide);
        const int holdMs = 1500;
        ++round;
        QStringList files;
        for (int i = 0; i < names; ++i)
            files << QStringLiteral("r%1_p%2.png").arg(round).arg(i);
        for (const QString &file : qAsConst(files)) {
            vqtest::LoopbackHttpServer::Reply picture;
            picture.body = png;
            picture.delayMs = holdMs;
            server.setReply(documentPath(file), picture);
            vqtest::LoopbackHttpServer::Reply none;
            none.status = 404;
            none.body = "nenalezeno";
            none.delayMs = holdMs;
            server.setReply(documentPath(QStringLiteral("_lowres_") + file), none);
            mirror.setReply(documentPath(QStringLiteral("_lowres_") + file), none);
            mirror.setReply(documentPath(file), none);
        }
        QSqlQuery clear;
        QVERIFY(clear.exec(QStringLiteral("delete from items;")));
        QList<int> ids;
        for (int i = 0; i < pictures; ++i) {
            QSqlQuery query;
            query.prepare(QStringLiteral("insert into items(type, src, left, top, width, height, layer, pg_id, "
                                         "created_by) values('image', ?, ?, 100, 90, 70, 1, ?, 'autor')"));
            query.addBindValue(QString(QStringLiteral("images/") + files.at(i % names)));
            query.addBindValue(10 + 95 * i);
            query.addBindValue(vq::openTitle->activePageId());
            QVERIFY(query.exec());
            ids << query.lastInsertId().toInt();
        }
        const int serverBefore = server.requests().size();
        const int mirrorBefore = mirror.requests().size();

        QElapsedTimer waited;
        waited.start();
        vq::openTitle->showActPage();
        auto allShown = [&] {
            for (int id : qAsConst(ids))
                if (!showsServedPicture(id))
                    return false;
            return true;
        };
        VQ_WAIT_VERIFY(allShown(), describe(ids));
        const qint64 elapsed = waited.elapsed();
        qInfo("%d pictures shown after %lld ms (holds of %d ms)", pictures, elapsed, holdMs);
        // Nothing is left in the queue: no ask comes after the pictures.
        VQ_WAIT_VERIFY(window->netUtils()->pendingDownloadCount(titleFolder, true) == 0, describe(ids));
        // Asked side by side: as many asks held by the server at once as
        // the downloads run together, whatever the machine's speed (each
        // hold is the server's own); one after another, never more than
        // the picture's two.
        const QList<vqtest::LoopbackHttpServer::Request> asks = server.requests().mid(serverBefore);
        int together = 0;
        QStringList arrivals;
        for (const auto &ask : asks) {
            int held = 0;
            for (const auto &other : asks)
                held += other.receivedMs <= ask.receivedMs && ask.receivedMs < other.receivedMs + holdMs ? 1 : 0;
            together = qMax(together, held);
            arrivals << QString::number(ask.receivedMs);
        }
        qInfo("at most %d asks held at once, asked at %s ms", together, qPrintable(arrivals.join(QLatin1Char(' '))));
        QVERIFY2(together >= qMin(asks.size(), sideBySide),
                 qPrintable(QStringLiteral("at most %1 of %2 asks held at once, asked at %3 ms; %4")
                                .arg(together)
                                .arg(asks.size())
                                .arg(arrivals.join(QLatin1Char(' ')), describe(ids))));

        for (const QString &file : qAsConst(files)) {
            const QByteArray small = documentPath(QStringLiteral("_lowres_") + file);
            const QByteArray whole = documentPath(file);
            // Each name once of the server, the small variant first (the two
            // asks go out together, so either may reach the server a moment
            // sooner, never a hold); the mirror is not asked for what the
            // server says it has not.
            QCOMPARE(asked(server, small), 1);
            QCOMPARE(asked(server, whole), 1);
            QVERIFY2(askedAt(server, small) < askedAt(server, whole) + holdMs / 4,
                     qPrintable(QStringLiteral("%1 asked at %2 ms, %3 at %4 ms")
                                    .arg(QString::fromUtf8(small)).arg(askedAt(server, small))
                                    .arg(QString::fromUtf8(whole)).arg(askedAt(server, whole))));
            QCOMPARE(asked(mirror, small), 0);
            QCOMPARE(asked(mirror, whole), 0);
            QVERIFY(QFileInfo(titleFolder + QStringLiteral("/images/") + file).isFile());
            QVERIFY(!QFileInfo::exists(titleFolder + QStringLiteral("/images/_lowres_") + file));
        }
        QCOMPARE(server.requests().size() - serverBefore, 2 * names);
        QCOMPARE(mirror.requests().size(), mirrorBefore);
        // Shown again, the page asks for nothing more.
        vq::openTitle->showActPage();
        VQ_WAIT_VERIFY(allShown(), describe(ids));
        QCOMPARE(server.requests().size() - serverBefore, 2 * names);
    }
};

QTEST_MAIN(TestMissingPagePictures)
#include "tst_missingpagepictures.moc"
