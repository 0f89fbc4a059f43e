// A page picture that is not on the disk: the page shows a placeholder, the
// file is fetched from the documents server (its mirror only when the
// server fails before any data) or copied from the local documents mirror,
// and the picture then appears on the screen.

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "scene/VarnelView.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

namespace {

// One flat colour, so that any sampled pixel of the shown picture can be compared with this single
// value.
const QColor pictureColour(200, 30, 30);

// Encodes the picture in memory. Its 200 x 150 pixels match the width and height of the row that
// addPicture() inserts.
QByteArray picturePng()
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(pictureColour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Each channel may differ by at most 11: red 189 to 211, green and blue 19 to 41. This leaves room
// for small differences from drawing.
bool nearPicture(QRgb pixel)
{
    return qAbs(qRed(pixel) - pictureColour.red()) < 12 && qAbs(qGreen(pixel) - pictureColour.green()) < 12
        && qAbs(qBlue(pixel) - pictureColour.blue()) < 12;
}

} // namespace

// The tests share one open title and both servers, whose request lists keep growing. Each picture
// therefore has a file name of its own, so that the count for its path starts at zero. Nothing
// here removes the added rows, and all of them lie at the same place on the page, so the newest
// picture has to be painted on top.
class TestMissingPictureXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

    vqtest::LoopbackHttpServer server;
    vqtest::LoopbackHttpServer mirror;
    QTemporaryDir localMirror;
    // Encoded once and used both as the body of the replies and as the content of the files in the
    // local mirror.
    const QByteArray png = picturePng();
    int nextId = 1;

    // The title is known to the servers by the last part of its folder: for a folder ending in
    // /t1, a.png gives /documents/t1/images/a.png. The path is the same on the server and on its
    // mirror.
    QByteArray documentPath(const QString &file) const
    {
        return "/documents/" + QFileInfo(titleFolder).fileName().toUtf8() + "/images/" + file.toUtf8();
    }

    // Only a GET of exactly this path counts; a request for another variant of the picture has a
    // different path and is left out.
    static int gets(const vqtest::LoopbackHttpServer &from, const QByteArray &path)
    {
        int count = 0;
        for (const auto &request : from.requests())
            count += request.method == "GET" && request.path == path ? 1 : 0;
        return count;
    }

    // The picture's screen area: its colours as the view shows them.
    QSet<QRgb> shownColours(int id)
    {
        QSet<QRgb> colours;
        // The cast gives null both for a missing item and for one that is not a graphics item. The
        // empty set then makes showsPicture() and showsPlaceholder() false.
        auto *item = dynamic_cast<QGraphicsItem *>(window->itemById(id));
        if (!item)
            return colours;
        // Cut by 4 pixels on each side, so that the edge of the item and what lies next to it are
        // not sampled.
        const QRect area = window->view()->mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(4, 4, -4, -4);
        // The viewport is grabbed, not the whole view, because mapFromScene() gives viewport
        // coordinates.
        const QImage shot = window->view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Every third pixel in both directions is enough: unscaled, the cut area of 192 x 142
        // gives about 64 x 48 samples. Points outside the grabbed image are skipped, and the mask
        // drops the alpha byte, so that equal colours count once.
        for (int y = area.top(); y <= area.bottom(); y += 3)
            for (int x = area.left(); x <= area.right(); x += 3)
                if (shot.rect().contains(x, y))
                    colours.insert(shot.pixel(x, y) & 0xffffffu);
        return colours;
    }

    // The state reported when a wait runs out of time.
    QString describe(int id)
    {
        QStringList names;
        for (QRgb c : shownColours(id))
            names << QColor(c).name();
        QStringList asked;
        for (const auto &r : server.requests())
            asked << QString::fromUtf8(r.path);
        // Each arg() fills the lowest marker left, whatever its place in the text. The request
        // paths go in last, so a percent sign in a path cannot be taken for a marker.
        return QStringLiteral("item %4, colours %1; server %2 requests, mirror %3 %5")
            .arg(names.join(QLatin1Char(' ')))
            .arg(server.requests().size())
            .arg(mirror.requests().size()).arg(window->itemById(id) ? 1 : 0).arg(asked.join(QLatin1Char(' ')));
    }

    bool showsPicture(int id)
    {
        const QSet<QRgb> colours = shownColours(id);
        // Without this an area with no samples would pass the loop and count as the picture.
        if (colours.isEmpty())
            return false;
        // One foreign colour is enough to refuse, so a partly painted picture does not count as
        // shown.
        for (QRgb c : colours)
            if (!nearPicture(c))
                return false;
        return true;
    }

    // A placeholder: a pattern of two or more colours, none of the picture.
    bool showsPlaceholder(int id)
    {
        const QSet<QRgb> colours = shownColours(id);
        // A single colour is a blank area, not a pattern.
        if (colours.size() < 2)
            return false;
        for (QRgb c : colours)
            if (nearPicture(c))
                return false;
        return true;
    }

    // A new row of the author on the shown page, whose picture is missing.
    int addPicture(const QString &file)
    {
        const int id = nextId++;
        QSqlQuery query;
        // The row has the picture's own size and the same author name that initTestCase() passes
        // when it opens the title.
        query.prepare(QStringLiteral("insert into items(id, type, src, left, top, width, height, layer, pg_id, "
                                     "created_by) values(?, 'image', ?, 200, 150, 200, 150, 1, ?, 'autor')"));
        query.addBindValue(id);
        query.addBindValue(QString(QStringLiteral("images/") + file));
        query.addBindValue(vq::openTitle->activePageId());
        // A failed insert only warns here; the test then fails in its own checks, where describe()
        // reports item 0.
        if (!query.exec())
            qWarning("no row: %s", qPrintable(file));
        // The row went straight into the database, so the page is shown again to get an item for
        // it.
        vq::openTitle->showActPage();
        return id;
    }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        // Both servers listen before their addresses are stored, and the addresses are stored
        // before the window opens.
        QVERIFY(server.listen());
        QVERIFY(mirror.listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), mirror.url(QString()).toString());
        QVERIFY(openTitleWindow(QStringLiteral("obrazky"), QStringLiteral("Obrázky"), QStringLiteral("autor")));
    }

    // Runs before every test and every data row, so a local mirror set by one row does not answer
    // for the next test.
    void init()
    {
        vq::prefs.localDocRootMirror.clear();
    }

    void placeholderThenServedPicture()
    {
        vqtest::LoopbackHttpServer::Reply held;
        held.body = png;
        // Held before the first byte of the body: the download stays pending until releaseHeld(),
        // however long the placeholder takes to appear.
        held.holdAfter = 0;
        server.setReply(documentPath(QStringLiteral("a.png")), held);
        // The mirror could serve the file too, so its count of 0 below means that it was not
        // asked.
        mirror.setReply(documentPath(QStringLiteral("a.png")), png);
        const int id = addPicture(QStringLiteral("a.png"));
        VQ_WAIT_VERIFY(gets(server, documentPath(QStringLiteral("a.png"))) == 1 && server.heldCount() == 1,
                       describe(id));
        VQ_WAIT_VERIFY(showsPlaceholder(id), describe(id));
        server.releaseHeld();
        VQ_WAIT_VERIFY(showsPicture(id), describe(id));
        QVERIFY(QFileInfo(titleFolder + QStringLiteral("/images/a.png")).isFile());
        // Still one request after the page has drawn the placeholder and then the picture.
        QCOMPARE(gets(server, documentPath(QStringLiteral("a.png"))), 1);
        QCOMPARE(gets(mirror, documentPath(QStringLiteral("a.png"))), 0);
    }

    void mirrorServesWhenTheServerFailsBeforeData()
    {
        // The 404 comes with a body of its own, which must not count as data of the picture.
        server.setReply(documentPath(QStringLiteral("b.png")), "nothing", 404);
        mirror.setReply(documentPath(QStringLiteral("b.png")), png);
        const int id = addPicture(QStringLiteral("b.png"));
        VQ_WAIT_VERIFY(showsPicture(id), describe(id));
        QCOMPARE(gets(server, documentPath(QStringLiteral("b.png"))), 1);
        QCOMPARE(gets(mirror, documentPath(QStringLiteral("b.png"))), 1);
    }

    // Once data came from the server, its failure is final: no mirror, no
    // picture, and the file is not asked for again.
    void serverFailingAfterDataIsFinal()
    {
        vqtest::LoopbackHttpServer::Reply drop;
        drop.body = png;
        // The reply breaks off in the middle of the PNG, after data has reached the client.
        drop.dropAfter = png.size() / 2;
        server.setReply(documentPath(QStringLiteral("c.png")), drop);
        mirror.setReply(documentPath(QStringLiteral("c.png")), png);
        const int id = addPicture(QStringLiteral("c.png"));
        // The request is counted while the transfer is still running, so the wait also needs the
        // pending count to fall to 0.
        VQ_WAIT_VERIFY(gets(server, documentPath(QStringLiteral("c.png"))) == 1
                           && window->netUtils()->pendingDownloadCount(titleFolder, true) == 0,
                       describe(id));
        // Showing the page again gives it the chance to ask a second time; the counts below prove
        // that it does not.
        vq::openTitle->showActPage();
        QVERIFY(window->itemById(id));
        QVERIFY(!showsPicture(id));
        QCOMPARE(gets(server, documentPath(QStringLiteral("c.png"))), 1);
        QCOMPARE(gets(mirror, documentPath(QStringLiteral("c.png"))), 0);
        // The half received is not left behind as a picture file.
        QVERIFY(!QFileInfo::exists(titleFolder + QStringLiteral("/images/c.png")));
    }

    // The local documents mirror holds the title's files: they are copied,
    // not downloaded.
    void copiedFromTheLocalMirror_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("withLowRes");   // the mirror also holds the small variant
        QTest::newRow("picture and its small variant") << "d.png" << true;
        QTest::newRow("picture only") << "e.png" << false;
    }

    void copiedFromTheLocalMirror()
    {
        QFETCH(QString, file);
        QFETCH(bool, withLowRes);
        vq::prefs.localDocRootMirror = localMirror.path();
        // The local mirror has one folder for each title, named like the title's own folder.
        const QString images = localMirror.filePath(QFileInfo(titleFolder).fileName() + QStringLiteral("/images/"));
        QVERIFY(QDir().mkpath(images));
        // The small variant goes last, so copies.last() is the file the page is expected to use:
        // _lowres_d.png in the first row, e.png in the second.
        QStringList copies{file};
        if (withLowRes)
            copies << QStringLiteral("_lowres_") + file;
        for (const QString &name : copies) {
            // The file is closed at the end of each pass, so its content is complete before the
            // page looks for it.
            QFile copy(images + name);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(png);
        }
        // Earlier tests have left requests in both lists, so only the growth can be checked.
        const int serverBefore = server.requests().size();
        const int mirrorBefore = mirror.requests().size();
        const int id = addPicture(file);
        VQ_WAIT_VERIFY(showsPicture(id), describe(id));
        // The variant the page shows was copied into the title.
        QVERIFY(QFileInfo(titleFolder + QStringLiteral("/images/") + copies.last()).isFile());
        QCOMPARE(gets(server, documentPath(file)), 0);
        QCOMPARE(gets(mirror, documentPath(file)), 0);
        if (withLowRes) {
            // Nothing at all goes to the network.
            QCOMPARE(server.requests().size(), serverBefore);
            QCOMPARE(mirror.requests().size(), mirrorBefore);
        }
    }

    // A page script copying a picture that is still being fetched gets a
    // checkerboard of the asked size in its place; asked for the largest
    // size a script may ask, it gets no more pixels than the largest
    // picture of a title.
    void copyOfPendingPictureIsBounded()
    {
        vqtest::LoopbackHttpServer::Reply held;
        held.body = png;
        // The reply stays held while the script runs, so the source picture is surely still
        // missing.
        held.holdAfter = 0;
        server.setReply(documentPath(QStringLiteral("obri.png")), held);
        mirror.setReply(documentPath(QStringLiteral("obri.png")), png);
        const int id = addPicture(QStringLiteral("obri.png"));
        VQ_WAIT_VERIFY(gets(server, documentPath(QStringLiteral("obri.png"))) == 1 && server.heldCount() == 1,
                       describe(id));
        // The copy is a picture, not an icon: no question.
        vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
        vqtest::ModalAnswerer answers;
        vq::ScriptHost host(1);
        // A script error gives an invalid value, which toInt() turns into 0, so the check for a
        // positive id catches it as well.
        const int copy = host.page()->mainFrame()
                             ->evaluateJavaScript(QStringLiteral("q.copyNewImg(%1, 10, 20, %2, %3, false, '', false)")
                                                      .arg(id)
                                                      .arg(vq::maxImageSize().width())
                                                      .arg(vq::maxImageSize().height()))
                             .toInt();
        QVERIFY2(copy > 0, qPrintable(QString::number(copy) + QLatin1Char(' ') + answers.last().text));
        QCOMPARE(answers.shown().size(), 0);
        // Reads the size without decoding the whole picture.
        const QSize made =
            QImageReader(titleFolder + QStringLiteral("/images/user_images/newimage.png")).size();
        const QString seen = QStringLiteral("%1 x %2").arg(made.width()).arg(made.height());
        // Multiplied in 64 bits: 50000 x 50000 is already more than an int holds.
        QVERIFY2(made.isValid() && qint64(made.width()) * made.height() <= vq::maxPicturePixels(), qPrintable(seen));
        // The size asked for is kept exactly, so the largest script size must itself lie within
        // the pixel limit.
        QCOMPARE(made, vq::maxImageSize());
        // Lets the pending download end before the window is taken down.
        server.releaseHeld();
    }
};

QTEST_MAIN(TestMissingPictureXvfb)
#include "tst_missingpicture_xvfb.moc"
