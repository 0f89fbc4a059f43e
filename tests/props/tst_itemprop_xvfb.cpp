// The item property dialog in the running program on a real display: the
// picture item's dialog as the user sees it (kept as a screenshot), a sound
// chosen outside the title copied in and stored by the item, and a file of
// the title's "ext" folder taken without the copy question.

#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "props/ExtAppFile.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

// Drives item dialogs of a title that is open in the real main window. Each test inserts a row
// into the items table, shows the page again so that the scene has an item for it, queues a
// handler for the coming dialog and only then invokes the item's editProp. The handler works
// inside that call, so the test reads its captured locals and the stored row after editProp has
// returned. The title window and the outside folder are made once, in initTestCase, and shared by
// the tests.
class TestItemPropXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureDialogScreenshot();
    void soundFromOutsideIsCopiedIn();
    void fileOfTheExtFolderNeedsNoQuestion();

private:
    // Writes the database row only, at a fixed place and size on the active page, and returns the
    // new id, or -1 if the insert fails. The scene is asked for the item in shownItem, after the
    // page has been shown again.
    int addRow(const QString &type, const QString &src)
    {
        QSqlQuery query;
        query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                     "region, zoom, created_by, angle) values(?, ?, 40, 40, 120, 90, 112, ?, '', '', '', '', 0)"));
        query.addBindValue(vq::openTitle->activePageId());
        query.addBindValue(type);
        query.addBindValue(src);
        return query.exec() ? query.lastInsertId().toInt() : -1;
    }
    // Must run after addRow: showActPage comes first, so that the lookup by id finds an item for
    // the new row. invokeMethod needs a QObject, hence the cast; a null pointer stays null, so
    // each caller checks the result before using it.
    QObject *shownItem(int id)
    {
        vq::openTitle->showActPage();
        return dynamic_cast<QObject *>(window->varnelScene()->getItemById(id));
    }
    QString outside;
};

void TestItemPropXvfb::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("vlastnosti"), QStringLiteral("Vlastnosti")));
    outside = sandbox.filePath(QStringLiteral("plocha"));
    QVERIFY(QDir().mkpath(outside));
}

void TestItemPropXvfb::pictureDialogScreenshot()
{
    // Written before the page is shown, so that the item has a picture to load. The path on disk
    // is the title folder plus the row's src, here images/zaba.png.
    QVERIFY(!vqtest::writePictureAt(titleFolder + QStringLiteral("/images/zaba.png"), 120, 90, 0x33aa33u).isEmpty());
    const int id = addRow(QStringLiteral("image"), QStringLiteral("images/zaba.png"));
    QObject *item = shownItem(id);
    QVERIFY(item);
    // The environment variable decides where the pictures are kept; without it they go to
    // "screenshots" under the temporary folder.
    const QString shotFolder = qEnvironmentVariable("FOLVEX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(shotFolder));
    const QString shot = shotFolder + QStringLiteral("/itemprop-picture.png");
    QImage dialogShot;
    // Starts as a failure text. If the handler never runs or meets another kind of dialog, it
    // stays "no dialog" and the check after editProp reports it; only the step after the saved
    // picture clears it.
    QString problem = QStringLiteral("no dialog");
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        // The dialog is later cut out of a shot of the whole screen, so it has to lie within the
        // screen; a place near the corner leaves room for its full size.
        prop->move(20, 20);
        prop->show();
        if (!QTest::qWaitForWindowExposed(prop)) {
            problem = QStringLiteral("not exposed");
            return 0;
        }
        QString seen;
        // The size can still change after the first exposure. It is sampled as text, such as
        // "400x300", until it stays the same, because the cut below relies on the final geometry.
        vqtest::waitSteady([prop] { return QStringLiteral("%1x%2").arg(prop->width()).arg(prop->height()); }, &seen);
        const QImage screen = vqtest::rootScreenShot(shotFolder + QStringLiteral("/screen.png"));
        if (screen.isNull()) {
            problem = QStringLiteral("no screen shot");
            return 0;
        }
        // frameGeometry is in screen coordinates and takes in the window frame, if there is one.
        // Using it as a pixel rectangle relies on one screen pixel per logical pixel.
        dialogShot = screen.copy(prop->frameGeometry());
        dialogShot.save(shot);
        problem.clear();
        prop->hide();
        return int(QDialog::Rejected);
    });
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(QFileInfo(shot).isFile());
    // A dialog, not an empty window: its widgets give many colours.
    QSet<QRgb> colours;
    // Every third pixel in both directions is enough: a 400 x 300 dialog gives 134 x 100 samples.
    // A plain area would give one colour, and a null picture none, so both fail the check for more
    // than 8.
    for (int y = 0; y < dialogShot.height(); y += 3) {
        for (int x = 0; x < dialogShot.width(); x += 3)
            colours.insert(dialogShot.pixel(x, y));
    }
    QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
}

void TestItemPropXvfb::soundFromOutsideIsCopiedIn()
{
    const QString sound = outside + QStringLiteral("/zvuk.mp3");
    QStringList stored;
    // Two sounds of one name but different content.
    for (int round = 0; round < 2; ++round) {
        // The same outside path is overwritten in each round. By the second round the first sound
        // is already stored in the title, so the import meets a name that is taken by other
        // content.
        QVERIFY(!vqtest::writeFileAt(sound, QByteArray("ID3 sound ") + QByteArray::number(round)).isEmpty());
        // The empty src means that whatever the row holds afterwards came from the dialog.
        const int id = addRow(QStringLiteral("audio"), QString());
        QObject *item = shownItem(id);
        QVERIFY(item);
        vqtest::ModalAnswerer answerer;
        answerer.pushDialog([&answerer, &sound](QWidget *dialog) {
            auto *prop = qobject_cast<vq::ItemProp *>(dialog);
            if (!prop)
                return 0;
            // Queued before the click, because the file choice is answered while click() is still
            // running. The handler needs the answerer by reference for this.
            answerer.pushValue(sound);
            prop->findChild<QPushButton *>(QStringLiteral("selSrc"))->click();
            return int(QDialog::Accepted);
        });
        QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
        stored << readBack(QStringLiteral("select src from items where id = %1;").arg(id)).trimmed();
    }
    QCOMPARE(stored.size(), 2);
    for (int round = 0; round < 2; ++round) {
        // Only the start of the name is compared, which leaves room for a different ending in the
        // second copy.
        QVERIFY2(stored.at(round).startsWith(QLatin1String("audio/user_audio/zvuk")), qPrintable(stored.at(round)));
        // Both files are read after both rounds, so a second import that had overwritten the first
        // copy would show here as wrong content in round 0.
        QCOMPARE(vqtest::readFileAt(titleFolder + QLatin1Char('/') + stored.at(round)),
                 QByteArray("ID3 sound ") + QByteArray::number(round));
    }
    // The second copy got a name of its own.
    QVERIFY2(stored.at(0) != stored.at(1), qPrintable(stored.join(QLatin1String(", "))));
}

void TestItemPropXvfb::fileOfTheExtFolderNeedsNoQuestion()
{
    const QString tool = titleFolder + QStringLiteral("/ext/tools/kalk.txt");
    QVERIFY(!vqtest::writeFileAt(tool, "calc").isEmpty());
    // The row starts with another name, so the stored value checked at the end can only come from
    // the new choice. No file ext/old.txt is written by this test.
    const int id = addRow(QStringLiteral("extapp"), QStringLiteral("ext/old.txt"));
    QObject *item = shownItem(id);
    QVERIFY(item);
    vqtest::ModalAnswerer answerer;
    QString shownText;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        answerer.pushValue(tool);
        prop->findChild<QPushButton *>(QStringLiteral("selSrc"))->click();
        // Taken while the dialog is open. The field shows the path as seen from the ext folder,
        // tools/kalk.txt, while the row gets it as seen from the title folder, ext/tools/kalk.txt.
        shownText = prop->findChild<QLineEdit *>(QStringLiteral("src"))->text();
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QCOMPARE(shownText, QStringLiteral("tools/kalk.txt"));
    // The answerer keeps a list of the dialogs it met. The copy question is recognised by these
    // words in its title, so none of the listed titles may contain them.
    for (const vqtest::ModalAnswerer::Shown &each : answerer.shown())
        QVERIFY2(!each.title.contains(QStringLiteral("externí aplikací")), qPrintable(each.title));
    QCOMPARE(readBack(QStringLiteral("select src from items where id = %1;").arg(id)).trimmed(),
             QStringLiteral("ext/tools/kalk.txt"));
}

QTEST_MAIN(TestItemPropXvfb)
#include "tst_itemprop_xvfb.moc"
