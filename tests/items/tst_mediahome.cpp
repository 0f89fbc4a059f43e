// The media dialog of sound, video and external-file items in a title
// edited in its per-user home copy: an item that gets a file of the home
// copy brings its other file along, once, and nothing moves outside home
// mode.
#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "app/UserCredentials.h"
#include "items/GraphicsFilePixmapItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>

// Each data row runs in a new title. The test prepares a title folder and a home folder with
// different files, edits one item through the dialog, and then compares the stored row, the files
// in the home folder and the item's own flag.
class TstMediaHome : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mediaFilesKeptTogetherAtHome_data();
    void mediaFilesKeptTogetherAtHome();

private:
    int addRow(const QString &type, int left, int top, int w, int h, const QString &createdBy,
               const QString &prevImg, const QString &src);
    vq::GraphicsFilePixmapItem *makeItem(int id);
    QString cli(const QString &sql) const;
    // The dialog answered with the filler's changes and OK.
    static vqtest::ModalAnswerer::DialogFiller answerProps(const std::function<void(vq::ItemProp *)> &fill);

    // The id of the next inserted row; init sets it back to 1 because each data row starts with a
    // new title.
    int nextId = 1;
};

void TstMediaHome::init()
{
    vq::MainWindow::instance();
    // Writability, user and login outlive a single title, so they are set again before each one is
    // opened.
    vq::titlecontext::setTitleWritable(true);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    QVERIFY(openNewTitle(QStringLiteral("Doma"), 1000, 800, QStringLiteral("autor")));
    showPage(QSize(800, 600));
    nextId = 1;
}

void TstMediaHome::cleanup()
{
    // Home mode is switched off before the title closes. QtTest calls cleanup after a failed row
    // too, so the mode does not reach the next one.
    vq::titlecontext::setDocFolder(QString(), 0);
    closeTitle();
}

// Inserts a row on page 1 under the next id and gives -1 on failure. The picture comes before the
// source in the parameters but after it in the SQL; both are texts, so a swap would compile
// unnoticed.
int TstMediaHome::addRow(const QString &type, int left, int top, int w, int h, const QString &createdBy,
                         const QString &prevImg, const QString &src)
{
    const int id = nextId++;
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                 "prev_img, created_by, angle) values(?, 1, ?, ?, ?, ?, ?, 112, ?, ?, ?, 0)"));
    for (const QVariant &value : QVariantList{id, type, left, top, w, h, src, prevImg, createdBy})
        query.addBindValue(value);
    return query.exec() ? id : -1;
}

// Reads the row back from the database, so columns set by SQL after addRow, such as home, are in
// the item. Null means the row's type made another class of item.
vq::GraphicsFilePixmapItem *TstMediaHome::makeItem(int id)
{
    vq::FileItem row = vq::VarnelFile::getItem(id);
    return dynamic_cast<vq::GraphicsFilePixmapItem *>(title->createItem(scene, row));
}

// Asks the sqlite command line about the title file, outside the program's own connection, so
// changes have to be committed first. A failure comes back as text starting with "ERROR", which
// makes the comparison fail and show the reason.
QString TstMediaHome::cli(const QString &sql) const
{
    const vqtest::CliResult result = vqtest::sqliteCli(dir->titlePath(), sql);
    return result.ok ? result.out : QStringLiteral("ERROR ") + result.err;
}

vqtest::ModalAnswerer::DialogFiller TstMediaHome::answerProps(const std::function<void(vq::ItemProp *)> &fill)
{
    // The filler is captured by value because the dialog opens later, when the argument may be
    // gone.
    return [fill](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        fill(prop);
        return 1;
    };
}

// The media dialog in a title edited in its per-user home copy: an item that
// gets a file of the home copy brings its other file along, once.
void TstMediaHome::mediaFilesKeptTogetherAtHome_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("homeMode");
    QTest::addColumn<bool>("rowHome");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("prevImg");
    QTest::addColumn<QString>("typedSrc");       // "-" leaves the field
    QTest::addColumn<QString>("typedPicture");   // "-" leaves the field
    QTest::addColumn<QString>("stored");         // home|src|prev_img
    QTest::addColumn<QString>("broughtHome");    // a file the home copy holds afterwards, "" none
    const QString sound = QStringLiteral("audio/user_audio/stary.mp3");
    const QString picture = QStringLiteral("images/user_images/old.png");
    const QString resource = QStringLiteral(":/general/resources/images/note.png");
    // The typed "user_audio/novy.mp3" is stored with "audio/" in front. Outside home mode the flag
    // stays 0 and the old picture is not copied.
    QTest::newRow("outside home mode: a new sound") << "audio" << false << false << sound << picture
                                                    << "user_audio/novy.mp3" << "-"
                                                    << "0|audio/user_audio/novy.mp3|" + picture << "";
    QTest::newRow("home mode: a new sound brings the picture") << "audio" << true << false << sound << picture
                                                               << "user_audio/novy.mp3" << "-"
                                                               << "1|audio/user_audio/novy.mp3|" + picture
                                                               << picture;
    // A path starting with ":/" is a Qt resource inside the program, so there is no file to bring
    // along.
    QTest::newRow("home mode: a resource picture stays") << "audio" << true << false << sound << resource
                                                         << "user_audio/novy.mp3" << "-"
                                                         << "1|audio/user_audio/novy.mp3|" + resource << "";
    // The same rule the other way round: the picture is the new file and the old sound must follow
    // it.
    QTest::newRow("home mode: a new picture brings the sound") << "audio" << true << false << sound << picture
                                                               << "-" << "user_images/pic.png"
                                                               << "1|" + sound + "|images/user_images/pic.png"
                                                               << sound;
    // OUTSIDE stands for a path known at run time; the test replaces it both in the source and in
    // the expected row.
    QTest::newRow("home mode: an absolute external file stays") << "extapp" << true << false << "OUTSIDE"
                                                                << picture << "-" << "user_images/pic.png"
                                                                << "1|OUTSIDE|images/user_images/pic.png" << "";
    // The row is already marked as at home, so its old picture is not copied, although this test's
    // home folder does not hold it.
    QTest::newRow("home mode: a row at home is not copied again") << "audio" << true << true << sound << picture
                                                                  << "user_audio/novy.mp3" << "-"
                                                                  << "1|audio/user_audio/novy.mp3|" + picture
                                                                  << "";
}

void TstMediaHome::mediaFilesKeptTogetherAtHome()
{
    QFETCH(QString, type);
    QFETCH(bool, homeMode);
    QFETCH(bool, rowHome);
    QFETCH(QString, src);
    QFETCH(QString, prevImg);
    QFETCH(QString, typedSrc);
    QFETCH(QString, typedPicture);
    QFETCH(QString, stored);
    QFETCH(QString, broughtHome);
    const QString outsideFile = QFileInfo(dir->path()).absolutePath() + QStringLiteral("/venku.pdf");
    vqtest::writeFileAt(outsideFile, "%PDF");
    src.replace(QStringLiteral("OUTSIDE"), outsideFile);
    stored.replace(QStringLiteral("OUTSIDE"), outsideFile);
    vq::titlecontext::setDocFolder(dir->path(), homeMode ? 1 : 0);
    const QString home = vq::titlecontext::docFolderPath(true);
    // Guards the recursive removal on the next line: the path must be longer than "/" and must not
    // be a parent of the title folder.
    QVERIFY(home.size() > 1 && !dir->path().startsWith(home));
    // A file left from an earlier run would look as if the dialog had brought it.
    QDir(home).removeRecursively();
    // The old sound and picture are written to the title folder alone, while the new sound and the
    // new picture are put into the home folder. An old file found at home afterwards must
    // therefore have been copied by the dialog.
    dir->writeFile(QStringLiteral("audio/user_audio/stary.mp3"), "ID3");
    dir->writeFile(QStringLiteral("audio/user_audio/novy.mp3"), "ID3");
    dir->writePicture(QStringLiteral("images/user_images/old.png"), 20, 20, 0x808080u);
    vqtest::writeFileAt(home + QStringLiteral("audio/user_audio/novy.mp3"), "ID3");
    // QImage::save does not create folders, so this one has to exist first.
    QVERIFY(QDir().mkpath(home + QStringLiteral("images/user_images")));
    QImage green(20, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    QVERIFY(green.save(home + QStringLiteral("images/user_images/pic.png")));

    const int id = addRow(type, 100, 50, 48, 48, QString(), prevImg, src);
    QSqlQuery mark;
    // addRow does not write the home column. It is set and committed here, before makeItem reads
    // the row.
    QVERIFY(mark.exec(QStringLiteral("update items set home = %1 where id = %2;").arg(rowHome ? 1 : 0).arg(id)));
    QVERIFY(title->commitChanges());
    vq::GraphicsFilePixmapItem *item = makeItem(id);
    QVERIFY(item);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog(answerProps([typedSrc, typedPicture](vq::ItemProp *dialog) {
        if (typedSrc != QLatin1String("-"))
            dialog->findChild<QLineEdit *>(QStringLiteral("src"))->setText(typedSrc);
        if (typedPicture != QLatin1String("-"))
            dialog->findChild<QLineEdit *>(QStringLiteral("prevImg"))->setText(typedPicture);
    }));
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QVERIFY(title->commitChanges());
    // The findings are collected first, then the folders are removed, then they are compared. A
    // failing QCOMPARE returns at once and would otherwise leave the home folder and the outside
    // file behind.
    const QString row = cli(QStringLiteral("select home, src, prev_img from items where id = %1;").arg(id));
    const bool brought = broughtHome.isEmpty() || QFileInfo(home + broughtHome).isFile();
    const bool pictureCopied = QFileInfo(home + QStringLiteral("images/user_images/old.png")).exists();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    QDir(home).removeRecursively();
    QFile::remove(outsideFile);
    QCOMPARE(row, stored);
    QVERIFY2(brought, qPrintable(broughtHome));
    // Checks both directions: the old picture must be at home in the row that expects it and
    // absent in the others, including the one that brings the sound.
    QCOMPARE(pictureCopied, broughtHome == QLatin1String("images/user_images/old.png"));
    // The open item must carry the same flag as its row, which is the first character of the
    // expected text.
    QCOMPARE(item->home, stored.startsWith(QLatin1Char('1')));
}

QTEST_MAIN(TstMediaHome)
#include "tst_mediahome.moc"
