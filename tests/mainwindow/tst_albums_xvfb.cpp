// Photo albums in the program's own main window on a real X display: the
// album command on two selected pictures writes the album and both members,
// and another user's album cannot be renamed.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QGraphicsItem>
#include <QSqlQuery>
#include <QtTest>

// Runs two tests against one title that initTestCase opens once, pairing actions on the live
// window with SQL read back from the title's database. Both tests share that database, so their
// order matters: the first expects exactly one row in photo_albums, while the second adds another.
// Qt Test runs the slots in the order they are declared.
class TestAlbumsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        // Set after loading, so the flag is off whatever value the load brought in.
        vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
        QVERIFY(openTitleWindow(QStringLiteral("alba"), QStringLiteral("Alba")));
    }

    void createAlbumFromTwoPictures()
    {
        vqtest::ModalAnswerer answers;
        const QString outside = sandbox.filePath(QStringLiteral("plocha"));
        QVERIFY(QDir().mkpath(outside));
        // Each name carries its own slash because it is appended straight to the folder path.
        for (const char *name : {"/prvni.png", "/druhy.png"}) {
            answers.pushValue(vqtest::writePictureAt(outside + QLatin1String(name), 120, 80, qRgb(200, 30, 30)));
            trigger("actionInsImg");
        }
        QList<QGraphicsItem *> pictures;
        // Rebuilds the list on every poll; without the clear, a picture found twice would be
        // counted twice. Exactly two must be present, so a third would fail the wait as well.
        const auto twoPictures = [&]() {
            pictures.clear();
            for (QGraphicsItem *graphics : window->varnelScene()->items()) {
                auto *item = dynamic_cast<vq::GraphicsFileItem *>(graphics);
                if (item && item->type == QLatin1String("image"))
                    pictures << graphics;
            }
            return pictures.size() == 2;
        };
        QVERIFY2(vqtest::waitUntil(twoPictures),
                 qPrintable(QStringLiteral("%1 pictures on the scene, %2 boxes shown, last: %3")
                                .arg(pictures.size())
                                .arg(answers.shown().size())
                                .arg(answers.last().text)));
        // Leaves only the two collected pictures selected when the album command runs.
        window->varnelScene()->clearSelection();
        for (QGraphicsItem *graphics : qAsConst(pictures))
            graphics->setSelected(true);
        trigger("actionCreateAlbum");
        QCOMPARE(readBack(QStringLiteral("select count(*), ifnull(max(created_by), '') from photo_albums;")),
                 QStringLiteral("1|ucitel"));
        // The subselect names no album, which is sound only because the comparison above has shown
        // there is just one.
        QCOMPARE(readBack(QStringLiteral("select count(*) from items where type = 'image' "
                                         "and album_id = (select id from photo_albums);")),
                 QStringLiteral("2"));
    }

    void otherUsersAlbumKeepsItsName()
    {
        QSqlQuery query(*vq::openTitle->database);
        // Inserted by SQL so that the owner is petr, not the ucitel recorded for the first test's
        // album.
        QVERIFY(query.exec(QStringLiteral("insert into photo_albums(name, created_by) values('Petrovo', 'petr');")));
        const int album = query.lastInsertId().toInt();
        vqtest::ModalAnswerer answers;
        QSignalSpy announced(window, &vq::MainWindow::itemAnnounced);
        vq::openTitle->setAlbumName(album, QStringLiteral("Moje"));
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, QStringLiteral("Album vlastní jiný uživatel, změny nebudou uloženy."));
        QCOMPARE(announced.count(), 0);
        // Selected by id, since the first test's album is in the table too.
        QCOMPARE(readBack(QStringLiteral("select name from photo_albums where id = %1;").arg(album)),
                 QStringLiteral("Petrovo"));
    }
};

QTEST_MAIN(TestAlbumsXvfb)
#include "tst_albums_xvfb.moc"
