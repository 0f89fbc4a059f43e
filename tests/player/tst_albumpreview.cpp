// The album view of the preview dock: renaming the album by a press on its
// name, adding pictures from files and videos of the title, thumbnails made
// at once for one picture and one per tick for more, thumbnails kept over a
// reload, and the slide show starting at the first member.
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListData.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/AlbumPreviewTV.h"
#include "player/previews/MediaPreviewPD.h"
#include "player/previews/PagePreview.h"
#include "player/previews/PagePreviewSID.h"
#include "player/previews/SlideShowInstance.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "player/AlbumPreviewLabel.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QSqlQuery>
#include <QtTest>

using vq::AlbumPreview;
using vq::MainWindow;
using vq::PreviewDock;

// Exercises the dock's album view against a fresh title for each data row. Tests insert item rows
// and, where pixels matter, write picture files, then open the album through PreviewDock and act
// on it by slots, real clicks or the title's own writes. Answers to modal dialogs are queued in a
// ModalAnswerer before the action, while popup menus are handled by a polling timer, because they
// run inside the click that opens them. Several thumbnails are made over time, so such tests wait
// for isLoadingThumbnails() to drop. Results are checked both in the database and in entries(),
// which is read again after a change.
class TestAlbumPreview : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void renameAlbum_data();
    void renameAlbum();
    void addPictures_data();
    void addPictures();
    void addVideo();
    void addNeedsOwnAlbum();
    void addMenuOverTheButton();
    void addThroughTheMenu_data();
    void addThroughTheMenu();
    void thumbnails_data();
    void thumbnails();
    void reloadKeepsThumbnails();
    void unreadablePictureLeavesEmptyCell();
    void slideShowStartsAtFirstMember();
    void newSourceReachesTheAlbum();
    void dockNotifications_data();
    void dockNotifications();

private:
    // A pageId below 0 stands for the title's active page.
    int addItem(const QString &type, const QString &name, const QString &src, const QString &createdBy,
                int pageId = -1);
    QString readBack(const QString &sql, int id) const;
    AlbumPreview *openAlbum(int albumId);
    // Borrowed from MainWindow::instance() in each init; not owned by the test.
    MainWindow *window = nullptr;
};

// Called by Qt Test before every data row as well, so each starts with an empty 800 x 600 title
// and "ucitel" logged in.
void TestAlbumPreview::init()
{
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Alba"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    showPage(QSize(400, 300));
}

// Opening an album that has members starts a slide show, so that is closed first. The dock follows
// while its title is still open, and the title goes last.
void TestAlbumPreview::cleanup()
{
    vq::SlideShowInstance::closeSlideShow();
    PreviewDock::deleteDock();
    window->setCurrentUserLogin(QString());
    closeTitle();
}

// Returns the new id, or -1 when the insert fails. The src is stored as given and need not name a
// file that exists, which the tests that never look at thumbnails make use of.
int TestAlbumPreview::addItem(const QString &type, const QString &name, const QString &src,
                              const QString &createdBy, int pageId)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, height, "
                                 "layer) values(?, ?, ?, ?, ?, 0, 0, 40, 30, 112)"));
    query.addBindValue(pageId >= 0 ? pageId : title->activePageId());
    query.addBindValue(type);
    query.addBindValue(src);
    query.addBindValue(name);
    // A null QVariant makes created_by NULL, an item without an author; an empty string would be
    // stored as a different value.
    query.addBindValue(createdBy.isEmpty() ? QVariant(QVariant::String) : QVariant(createdBy));
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

QString TestAlbumPreview::readBack(const QString &sql, int id) const
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(sql);
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return QStringLiteral("<none>");
    return query.value(0).isNull() ? QStringLiteral("<null>") : query.value(0).toString();
}

// Gives null when no dock comes back. The view belongs to the dock, so it must not be used after
// cleanup has deleted that.
AlbumPreview *TestAlbumPreview::openAlbum(int albumId)
{
    PreviewDock *dock = PreviewDock::showAlbum(window, albumId);
    return dock ? dock->albumPreview() : nullptr;
}

// An empty owner is stored as NULL and an empty name makes the album unnamed. inputStart is the
// text the prompt opens with, stored is the name in the database afterwards and shown is the name
// in the view.
void TestAlbumPreview::renameAlbum_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inputStart");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("own album") << "ucitel" << "Výlet" << true << "Hory" << "Výlet" << "Hory" << "Hory";
    QTest::newRow("cancelled") << "ucitel" << "Výlet" << false << "Hory" << "Výlet" << "Výlet" << "Výlet";
    // The grey placeholder of an unnamed album must not get into the prompt, so inputStart is
    // empty here.
    QTest::newRow("unnamed album starts empty") << "" << "" << true << "Les" << "" << "Les" << "Les";
    QTest::newRow("unchanged name") << "ucitel" << "Výlet" << true << "Výlet" << "Výlet" << "Výlet" << "Výlet";
    // The prompt opens for another user's album too, and a new name is typed, yet both the stored
    // and the shown name stay "Výlet".
    QTest::newRow("another user's album keeps its name")
        << "jiny" << "Výlet" << true << "Hory" << "Výlet" << "Výlet" << "Výlet";
}

// Presses the title label, answers the prompt and compares the name in three places: the
// photo_albums row, albumTitle() and the label.
void TestAlbumPreview::renameAlbum()
{
    QFETCH(QString, owner);
    QFETCH(QString, name);
    QFETCH(bool, accept);
    QFETCH(QString, typed);
    QFETCH(QString, inputStart);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const int picture = addItem(QStringLiteral("image"), QStringLiteral("1#Les"), QStringLiteral("images/a.png"),
                                QStringLiteral("ucitel"));
    const int albumId = title->createAlbum({picture}, name);
    QVERIFY(albumId > 0);
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    // The owner is set before the album is opened, so that the view loads it with the rest of the
    // album.
    QVERIFY(query.prepare(QStringLiteral("update photo_albums set created_by = ? where id = ?")));
    query.addBindValue(owner.isEmpty() ? QVariant(QVariant::String) : QVariant(owner));
    query.addBindValue(albumId);
    QVERIFY(query.exec());
    AlbumPreview *album = openAlbum(albumId);
    QVERIFY(album);
    QCOMPARE(album->isUnnamed(), name.isEmpty());
    if (name.isEmpty())
        QCOMPARE(album->titleLabel()->fullText(), QStringLiteral("<font color='gray'>Beze jména</font>"));
    vqtest::ModalAnswerer answerer;
    // With no value queued the prompt counts as cancelled, which is how the cancelled row works.
    if (accept)
        answerer.pushValue(typed);
    QTest::mouseClick(album->titleLabel(), Qt::LeftButton);
    QVERIFY(!answerer.shown().isEmpty());
    // Only the first dialog is looked at, so the test does not depend on whether another one
    // follows the prompt.
    QCOMPARE(answerer.shown().first().title, QStringLiteral("Název alba"));
    QCOMPARE(answerer.shown().first().value.toString(), inputStart);
    QCOMPARE(readBack(QStringLiteral("select ifnull(name, '') from photo_albums where id = ?"), albumId), stored);
    QCOMPARE(album->albumTitle(), shown);
    QCOMPARE(album->titleLabel()->fullText(), shown);
}

// sizes and highres have one element for each row that should be added, not for each file: an
// unreadable file leaves no element.
void TestAlbumPreview::addPictures_data()
{
    QTest::addColumn<QStringList>("files");            // name:width:height, "bad" an unreadable file
    QTest::addColumn<bool>("pageGone");                // the members' page was deleted
    QTest::addColumn<QStringList>("sizes");            // the new rows' width x height
    QTest::addColumn<QStringList>("highres");          // whether each new row kept a high-resolution file
    QTest::newRow("two pictures") << QStringList{"a:120:80", "b:60:40"} << false
                                  << QStringList{"120x80", "60x40"} << QStringList{"no", "no"};
    // A file that cannot be read is skipped, and the one after it is still added.
    QTest::newRow("the second unreadable") << QStringList{"a:120:80", "bad", "c:30:20"} << false
                                           << QStringList{"120x80", "30x20"} << QStringList{"no", "no"};
    // The page is 800 wide, so 1000 x 500 is scaled by 800 / 1000 = 0.8 to 800 x 400, and the row
    // keeps a high-resolution file as well. Pictures that fit keep their size and have none.
    QTest::newRow("larger than the page") << QStringList{"big:1000:500"} << false << QStringList{"800x400"}
                                          << QStringList{"yes"};
    QTest::newRow("page gone: the active page") << QStringList{"a:120:80"} << true << QStringList{"120x80"}
                                                << QStringList{"no"};
    // One oversized picture stops the whole batch: "a" would fit, but it is not added either.
    QTest::newRow("one oversized: none") << QStringList{"a:120:80", "huge:6401:2"} << false << QStringList{}
                                         << QStringList{};
}

// Picks the files through the answered dialog, finds the new members by comparing album ids before
// and after, and checks their rows, page and thumbnails.
void TestAlbumPreview::addPictures()
{
    QFETCH(QStringList, files);
    QFETCH(bool, pageGone);
    QFETCH(QStringList, sizes);
    QFETCH(QStringList, highres);
    int memberPage = title->activePageId();
    if (pageGone) {
        // Members on a page the title no longer has.
        memberPage = title->activePageId() + 1000;
    }
    const int first = addItem(QStringLiteral("image"), QStringLiteral("1#Les"), QStringLiteral("images/a.png"),
                              QStringLiteral("ucitel"), memberPage);
    const int albumId = title->createAlbum({first}, QStringLiteral("Výlet"));
    QVERIFY(albumId > 0);
    AlbumPreview *album = openAlbum(albumId);
    QVERIFY(album);
    QVERIFY(album->addButton()->isEnabled());
    // The view takes its page from the members, even when the title lacks that page; the fallback
    // to the active page shows only in the added rows.
    QCOMPARE(album->albumPageId(), memberPage);
    // The sources lie in a directory outside the title, removed with all its files when the test
    // returns.
    QTemporaryDir outside;
    QStringList paths;
    for (const QString &file : files) {
        // "a:120:80" splits into three parts and becomes a.png of 120 x 80; "bad" has a single
        // part and becomes bad.png holding plain text.
        const QStringList parts = file.split(QLatin1Char(':'));
        const QString path = outside.filePath(parts.first() + QStringLiteral(".png"));
        if (parts.size() == 3)
            QVERIFY(!vqtest::writePictureAt(path, parts.at(1).toInt(), parts.at(2).toInt()).isEmpty());
        else
            QVERIFY(!vqtest::writeFileAt(path, QByteArray("not a picture")).isEmpty());
        paths << path;
    }
    const QList<int> before = vq::VarnelFile::albumItemIds(albumId);
    vqtest::ModalAnswerer answerer;
    // The list of paths is the answer to the file dialog and must be queued before slot_addImg,
    // which does not return until the dialog is answered.
    answerer.pushValue(paths);
    album->slot_addImg();
    QCOMPARE(answerer.shown().first().title, QStringLiteral("Zvol obrázky"));
    // The folder of the first picked file is remembered as the dialog's path, also when the batch
    // was refused.
    QCOMPARE(vq::prompts::imageFileDialogPath(), QFileInfo(paths.first()).absolutePath());
    QList<int> added = vq::VarnelFile::albumItemIds(albumId);
    for (int id : before)
        added.removeAll(id);
    // Sorted by id, the new rows line up with the files in the order they were picked, which the
    // comparison with sizes and highres relies on.
    std::sort(added.begin(), added.end());
    QStringList nowSizes;
    QStringList nowHighres;
    for (int id : qAsConst(added)) {
        nowSizes << readBack(QStringLiteral("select width || 'x' || height from items where id = ?"), id);
        nowHighres << (readBack(QStringLiteral("select ifnull(highres_img, '') from items where id = ?"), id).isEmpty()
                           ? QStringLiteral("no")
                           : QStringLiteral("yes"));
        const int page = readBack(QStringLiteral("select pg_id from items where id = ?"), id).toInt();
        // New pictures join the page of the existing members, and go to the active page only when
        // that page is gone.
        QCOMPARE(page, pageGone ? title->activePageId() : memberPage);
        QCOMPARE(readBack(QStringLiteral("select type from items where id = ?"), id), QStringLiteral("image"));
        // The view lists the new member with its thumbnail.
        bool listed = false;
        // There is no wait here: the thumbnail of an added picture must be ready by the time
        // slot_addImg returns.
        for (const vq::AlbumPreviewData *entry : album->entries())
            listed = listed || (entry->id == id && entry->thumbnail() && !entry->thumbnail()->isNull());
        QVERIFY2(listed, qPrintable(QString::number(id)));
    }
    QCOMPARE(nowSizes, sizes);
    QCOMPARE(nowHighres, highres);
    QCOMPARE(album->entries().size(), 1 + sizes.size());
    // Only the oversized batch expects no rows, and there the user must have been told why.
    if (sizes.isEmpty())
        QVERIFY(answerer.sawText(QStringLiteral("Obrázek je moc velký!")));
}

// Sets up one candidate among three items that must not be offered: a picture, a video already in
// the album and a sound.
void TestAlbumPreview::addVideo()
{
    const int picture = addItem(QStringLiteral("image"), QStringLiteral("1#Les"), QStringLiteral("images/a.png"),
                                QStringLiteral("ucitel"));
    const int inAlbum = addItem(QStringLiteral("video"), QStringLiteral("2#Řeka"), QStringLiteral("ext/r.webm"),
                                QStringLiteral("ucitel"));
    // This video differs from the one in the album in type and author: "video2" is offered like
    // "video", and a video by "jiny" may join the user's own album.
    const int video = addItem(QStringLiteral("video2"), QStringLiteral("Most"), QStringLiteral("ext/m.webm"),
                              QStringLiteral("jiny"));
    addItem(QStringLiteral("audio"), QStringLiteral("Zvuk"), QStringLiteral("ext/z.wav"), QStringLiteral("ucitel"));
    const int albumId = title->createAlbum({picture, inAlbum}, QStringLiteral("Výlet"));
    QVERIFY(albumId > 0);
    AlbumPreview *album = openAlbum(albumId);
    QVERIFY(album);
    QCOMPARE(album->entries().size(), 2);
    QList<int> offered;
    QString pickerTitle;
    vqtest::ModalAnswerer answerer;
    // The callback runs while the picker is open and its return value becomes the dialog's result.
    // Any other dialog is rejected, which leaves pickerTitle empty and fails the comparison below.
    answerer.pushDialog([&](QWidget *dialog) {
        auto *picker = qobject_cast<vq::ShowMediaList *>(dialog);
        if (!picker)
            return int(QDialog::Rejected);
        pickerTitle = picker->windowTitle();
        // listedRows() gives indexes for rowAt(), not media ids, so each one is looked up.
        for (int index : picker->listedRows())
            offered << picker->rowAt(index)->mediaId;
        return picker->pickItem(video) ? picker->result() : int(QDialog::Rejected);
    });
    album->slot_addVideo();
    QCOMPARE(pickerTitle, QStringLiteral("Výběr videa"));
    // Only videos that are not in the album yet are offered.
    QCOMPARE(offered, QList<int>{video});
    // Adding a video only sets album_id on its existing row; no second item is made.
    QCOMPARE(readBack(QStringLiteral("select album_id from items where id = ?"), video).toInt(), albumId);
    QCOMPARE(album->entries().size(), 3);
    QCOMPARE(album->entries().last()->id, video);
    QCOMPARE(album->entries().last()->type, QStringLiteral("video2"));
    QCOMPARE(album->entries().last()->createdBy, QStringLiteral("jiny"));

    // A cancelled picker changes nothing.
    answerer.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
    album->slot_addVideo();
    QCOMPARE(album->entries().size(), 3);
}

// The album's owner decides, set here by a direct update before the view opens. The slots are
// called past the disabled button, so they have to refuse by themselves, without opening any
// dialog.
void TestAlbumPreview::addNeedsOwnAlbum()
{
    const int picture = addItem(QStringLiteral("image"), QStringLiteral("1#Les"), QStringLiteral("images/a.png"),
                                QStringLiteral("jiny"));
    const int albumId = title->createAlbum({picture}, QStringLiteral("Výlet"));
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    QVERIFY(query.prepare(QStringLiteral("update photo_albums set created_by = 'jiny' where id = ?")));
    query.addBindValue(albumId);
    QVERIFY(query.exec());
    AlbumPreview *album = openAlbum(albumId);
    QVERIFY(album);
    QVERIFY(!album->addButton()->isEnabled());
    vqtest::ModalAnswerer answerer;
    album->slot_addImg();
    album->slot_addVideo();
    QVERIFY(answerer.shown().isEmpty());
    QCOMPARE(vq::VarnelFile::albumItemIds(albumId).size(), 1);
}

// Opens the add button's menu in an exposed window, as its position on the screen is part of the
// check. An empty album is enough, since nothing gets chosen.
void TestAlbumPreview::addMenuOverTheButton()
{
    const int albumId = title->createAlbum({}, QStringLiteral("Výlet"));
    AlbumPreview *album = openAlbum(albumId);
    QVERIFY(album);
    QVERIFY(album->addButton()->isEnabled());
    album->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(album->window()));
    QStringList entries;
    QPoint menuCentre;
    bool seen = false;
    // Reads everything needed before closing the menu, as its geometry and actions are of no use
    // to the test afterwards. Without close() the click that opened the menu would not return.
    const auto watch = [&]() {
        QWidget *popup = QApplication::activePopupWidget();
        auto *menu = qobject_cast<QMenu *>(popup);
        if (!menu)
            return false;
        for (QAction *action : menu->actions())
            entries << action->text();
        menuCentre = menu->geometry().center();
        seen = true;
        menu->close();
        return true;
    };
    QTimer poll;
    // The menu keeps control inside mouseClick, so only a timer started beforehand can reach it.
    // seen makes sure the entries are gathered once.
    connect(&poll, &QTimer::timeout, [&]() {
        if (!seen)
            watch();
    });
    poll.start(10);
    QTest::mouseClick(album->addButton(), Qt::LeftButton);
    poll.stop();
    QVERIFY(seen);
    QCOMPARE(entries, (QStringList{QStringLiteral("Obrázky"), QStringLiteral("Video")}));
    // Centred over the button (the screen may shift it only at its edges).
    const QPoint buttonCentre = album->addButton()->mapToGlobal(album->addButton()->rect().center());
    // The distance is the sum of both offsets, so the centres may differ by one pixel in each
    // direction or by two in one.
    QVERIFY2((menuCentre - buttonCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("menu at %1,%2, button at %3,%4")
                            .arg(menuCentre.x())
                            .arg(menuCentre.y())
                            .arg(buttonCentre.x())
                            .arg(buttonCentre.y())));
}

void TestAlbumPreview::addThroughTheMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("addedType");
    QTest::newRow("Obrázky: a picture file") << "Obrázky" << "image";
    QTest::newRow("Video: a video of the title") << "Video" << "video";
}

// The add button's own menu, clicked as a user clicks it, runs the adding.
void TestAlbumPreview::addThroughTheMenu()
{
    // The album starts empty, so whatever it holds at the end came through the menu. The video
    // exists in both rows, but only the second one picks it.
    QFETCH(QString, entry);
    QFETCH(QString, addedType);
    const int video = addItem(QStringLiteral("video"), QStringLiteral("Most"), QStringLiteral("ext/m.webm"),
                              QStringLiteral("ucitel"));
    const int albumId = title->createAlbum({}, QStringLiteral("Výlet"));
    AlbumPreview *album = openAlbum(albumId);
    QVERIFY(album);
    album->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(album->window()));
    QTemporaryDir outside;
    const QString picture = outside.filePath(QStringLiteral("les.png"));
    QVERIFY(!vqtest::writePictureAt(picture, 90, 60).isEmpty());
    vqtest::ModalAnswerer answerer;
    // The dialog opens from within the menu click, so the answer that suits the entry is queued
    // before anything is clicked: paths for the file dialog, or a callback for the video picker.
    if (addedType == QLatin1String("image")) {
        answerer.pushValue(QStringList{picture});
    } else {
        answerer.pushDialog([&](QWidget *dialog) {
            auto *picker = qobject_cast<vq::ShowMediaList *>(dialog);
            return picker && picker->pickItem(video) ? picker->result() : int(QDialog::Rejected);
        });
    }
    bool clicked = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Ticks before the menu is up, or after its entry was clicked, do nothing.
        if (clicked || !menu || !menu->isVisible())
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == entry) {
                // Set before the click, since the click may run the whole adding with its dialog
                // before it returns, and a tick in that time must not click again.
                clicked = true;
                // actionGeometry() is in the menu's own coordinates, which is what mouseClick on
                // the menu expects.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
    });
    poll.start(10);
    QTest::mouseClick(album->addButton(), Qt::LeftButton);
    poll.stop();
    QVERIFY(clicked);
    QVERIFY(!QApplication::activePopupWidget());
    const QList<int> members = vq::VarnelFile::albumItemIds(albumId);
    QCOMPARE(members.size(), 1);
    QCOMPARE(vq::VarnelFile::getItemType(members.first()), addedType);
    // The title's own video must have joined the album under its old id, not as a copy.
    if (addedType == QLatin1String("video"))
        QCOMPARE(members.first(), video);
    QCOMPARE(album->entries().size(), 1);
    // One dialog in all: the menu entry leads straight to the file dialog or the picker, with no
    // message after it.
    QCOMPARE(answerer.shown().size(), 1);
}

// One picture is done before the album is open, without a progress dialog; four are left to the
// timer.
void TestAlbumPreview::thumbnails_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("one at once") << 1 << false;
    QTest::newRow("several by the timer") << 4 << true;
}

void TestAlbumPreview::thumbnails()
{
    QFETCH(int, pictures);
    QFETCH(bool, dialog);
    QList<int> ids;
    for (int k = 0; k < pictures; ++k) {
        const QString relative = QStringLiteral("images/p%1.png").arg(k);
        // The widths run from 50 up, so with four pictures the last is 53 x 40 and no two files
        // are alike.
        QVERIFY(!dir->writePicture(relative, 50 + k, 40).isEmpty());
        ids << addItem(QStringLiteral("image"), QStringLiteral("%1#P").arg(k + 1), relative, QStringLiteral("ucitel"));
    }
    const int albumId = title->createAlbum(ids, QStringLiteral("Výlet"));
    AlbumPreview *album = openAlbum(albumId);
    QVERIFY(album);
    // Must be checked directly after opening, before events are processed: once the timer has
    // ticked, the loading could be over.
    QCOMPARE(album->isLoadingThumbnails(), dialog);
    QCOMPARE(album->thumbnailProgress() != nullptr, dialog);
    if (dialog) {
        QCOMPARE(album->thumbnailProgress()->windowTitle(), QStringLiteral("Vytváření náhledů"));
        QCOMPARE(album->thumbnailProgress()->maximum(), pictures);
    }
    // An entry without a thumbnail object has not been handled yet. The loading flag is asked too,
    // as it is what ends the progress dialog's time.
    const auto allLoaded = [&]() {
        for (const vq::AlbumPreviewData *entry : album->entries()) {
            if (!entry->thumbnail())
                return false;
        }
        return !album->isLoadingThumbnails();
    };
    QVERIFY(vqtest::waitUntil(allLoaded, 60000));
    QVERIFY(!album->thumbnailProgress());
    // A thumbnail object may exist and still hold no picture, so being non-null as a pointer is
    // not enough here.
    for (const vq::AlbumPreviewData *entry : album->entries())
        QVERIFY2(!entry->thumbnail()->isNull(), qPrintable(entry->src));
}

// Both members start with the same file. After only the second gets another src, the reload must
// keep the first thumbnail and make the second anew.
void TestAlbumPreview::reloadKeepsThumbnails()
{
    QVERIFY(!dir->writePicture(QStringLiteral("images/a.png"), 60, 40).isEmpty());
    QVERIFY(!dir->writePicture(QStringLiteral("images/b.png"), 30, 40).isEmpty());
    const int kept = addItem(QStringLiteral("image"), QStringLiteral("1#A"), QStringLiteral("images/a.png"),
                             QStringLiteral("ucitel"));
    const int changed = addItem(QStringLiteral("image"), QStringLiteral("2#B"), QStringLiteral("images/a.png"),
                                QStringLiteral("ucitel"));
    const int albumId = title->createAlbum({kept, changed}, QStringLiteral("Výlet"));
    AlbumPreview *album = openAlbum(albumId);
    QVERIFY(album);
    QVERIFY(vqtest::waitUntil([&]() { return !album->isLoadingThumbnails(); }, 60000));
    // The address is remembered, not the picture: the comparison after the reload shows that the
    // very same pixmap was carried over, where an equal one made again would fail.
    const QPixmap *keptThumb = album->entries().at(0)->thumbnail();
    QVERIFY(keptThumb);
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    // Written past the title's own methods, so the open album learns of the new file only from the
    // reload below.
    QVERIFY(query.prepare(QStringLiteral("update items set src = 'images/b.png' where id = ?")));
    query.addBindValue(changed);
    QVERIFY(query.exec());
    album->reloadKeepScroll();
    QVERIFY(vqtest::waitUntil([&]() { return !album->isLoadingThumbnails(); }, 60000));
    QCOMPARE(album->entries().size(), 2);
    QCOMPARE(album->entries().at(0)->id, kept);
    QVERIFY(album->entries().at(0)->thumbnail() == keptThumb);
    QCOMPARE(album->entries().at(1)->src, QStringLiteral("images/b.png"));
    QVERIFY(album->entries().at(1)->thumbnail());
    // a.png is 60 wide and b.png 30, so the size shows which file the thumbnail was made from.
    QCOMPARE(album->entries().at(1)->thumbnail()->size(), QSize(30, 40));
}

// Tells apart two states that both show no picture: here the thumbnail exists but is null and
// isMissing() is false, because the file itself is present.
void TestAlbumPreview::unreadablePictureLeavesEmptyCell()
{
    // The file is there but holds no picture: nothing is fetched, and the
    // member keeps an empty picture instead of the download's checkerboard.
    QVERIFY(!dir->writeFile(QStringLiteral("images/bad.png"), QByteArray("no picture here")).isEmpty());
    const int id = addItem(QStringLiteral("image"), QStringLiteral("1#A"), QStringLiteral("images/bad.png"),
                           QStringLiteral("ucitel"));
    AlbumPreview *album = openAlbum(title->createAlbum({id}, QStringLiteral("Výlet")));
    QVERIFY(album);
    QCOMPARE(album->entries().size(), 1);
    const vq::AlbumPreviewData *entry = album->entries().first();
    QVERIFY(entry->thumbnail());
    QVERIFY(entry->thumbnail()->isNull());
    QVERIFY(!entry->isMissing());
    QVERIFY(!album->isLoadingThumbnails());
    // Row 1 is the picture row of the first entry; without a picture it is 7 pixels high.
    QCOMPARE(album->tableView()->rowHeight(1), 7);
    // A report of a finished download changes nothing for it.
    album->itemFileDownloaded(id);
    QVERIFY(album->entries().first()->thumbnail()->isNull());
    QVERIFY(!album->entries().first()->isMissing());
}

// First shows that an empty album starts no slide show, then that one with members does so on
// opening.
void TestAlbumPreview::slideShowStartsAtFirstMember()
{
    const int empty = title->createAlbum({}, QStringLiteral("Prázdné"));
    QVERIFY(empty > 0);
    QVERIFY(openAlbum(empty));
    QVERIFY(!vq::SlideShowInstance::isOpen());
    QVERIFY(!dir->writePicture(QStringLiteral("images/a.png"), 60, 40).isEmpty());
    // The member prefixed "2#" is inserted first and also passed first to createAlbum, so neither
    // the id order nor the list order can give the expected result; only sorting by the prefix
    // does.
    const int second = addItem(QStringLiteral("image"), QStringLiteral("2#B"), QStringLiteral("images/a.png"),
                               QStringLiteral("ucitel"));
    const int first = addItem(QStringLiteral("image"), QStringLiteral("1#A"), QStringLiteral("images/a.png"),
                              QStringLiteral("ucitel"));
    const int albumId = title->createAlbum({second, first}, QStringLiteral("Výlet"));
    QVERIFY(openAlbum(albumId));
    QVERIFY(vq::SlideShowInstance::isOpen());
    QCOMPARE(vq::SlideShowInstance::current()->currentId(), first);
}

void TestAlbumPreview::newSourceReachesTheAlbum()
{
    QVERIFY(!dir->writePicture(QStringLiteral("images/a.png"), 60, 40).isEmpty());
    QVERIFY(!dir->writePicture(QStringLiteral("images/b.png"), 20, 10).isEmpty());
    const int id = addItem(QStringLiteral("image"), QStringLiteral("1#A"), QStringLiteral("images/a.png"),
                           QStringLiteral("ucitel"));
    AlbumPreview *album = openAlbum(title->createAlbum({id}, QStringLiteral("Výlet")));
    QVERIFY(album);
    // A single thumbnail is made while the album opens, so it can be read without waiting.
    QCOMPARE(album->entries().first()->thumbnail()->size(), QSize(60, 40));
    // The title's write of a new file tells the main window, which tells the
    // open album.
    QString src = QStringLiteral("images/b.png");
    QVERIFY(title->setItemSrc(id, false, src));
    // Nothing is reloaded or waited for in between: the news has to arrive within setItemSrc. The
    // size 20 x 10 shows that the thumbnail, too, comes from the new file.
    QCOMPARE(album->entries().first()->src, QStringLiteral("images/b.png"));
    QVERIFY(album->entries().first()->thumbnail());
    QCOMPARE(album->entries().first()->thumbnail()->size(), QSize(20, 10));
}

// Tabs are 0 for pages, 1 for media and 2 for the album. albumState 1 is the state with the album
// open. In these rows a list is dropped only while its tab is out of sight; the current one is
// kept.
void TestAlbumPreview::dockNotifications_data()
{
    QTest::addColumn<QString>("notification");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("pagesKept");
    QTest::addColumn<bool>("mediaKept");
    QTest::addColumn<int>("albumState");
    QTest::newRow("imported pages, page tab current") << "previewsOutdated" << 0 << true << true << 1;
    QTest::newRow("imported pages, media tab current") << "previewsOutdated" << 1 << false << true << 1;
    // Refreshing the lists tells the dock of the active page too: the page
    // tab out of sight goes.
    QTest::newRow("lists, media tab current") << "listsChanged" << 1 << false << true << 1;
    QTest::newRow("lists, page tab current") << "listsChanged" << 0 << true << false << 1;
    // The pages of another title: the page tab out of sight goes.
    QTest::newRow("new title, album tab current") << "documentChanged" << 2 << false << false << 0;
    QTest::newRow("new title, media tab current") << "documentChanged" << 1 << false << true << 0;
    QTest::newRow("player mode") << "playerModeChanged" << 0 << true << true << 1;
}

void TestAlbumPreview::dockNotifications()
{
    QFETCH(QString, notification);
    QFETCH(int, tab);
    QFETCH(bool, pagesKept);
    QFETCH(bool, mediaKept);
    QFETCH(int, albumState);
    // An empty album starts no slide show, whose end would show the list.
    const int albumId = title->createAlbum({}, QStringLiteral("Výlet"));
    // Shown, the page tab lists its pages.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Each call builds the content of its tab, so that all of it exists before the notification
    // and a missing list afterwards can only be the notification's doing.
    PreviewDock::showPagePreview(window);
    PreviewDock::showMediaPreview(window);
    PreviewDock::showAlbums(window);
    PreviewDock *dock = PreviewDock::showAlbum(window, albumId);
    QVERIFY(dock);
    QVERIFY(!vq::SlideShowInstance::isOpen());
    // Switched last, since showAlbum has just made the album tab current.
    dock->tabWidget()->setCurrentIndex(tab);
    QCOMPARE(dock->albumTabState(), 1);
    QVERIFY(dock->pagePreview() && dock->mediaPreview());
    // Counted after the tab switch, so that only reloads caused by the notification make a
    // difference.
    const int reloads = dock->pagePreviewReloads;
    if (notification == QLatin1String("previewsOutdated"))
        PreviewDock::previewsOutdated({title->activePageId()});
    else if (notification == QLatin1String("listsChanged"))
        window->refreshLists();
    else if (notification == QLatin1String("documentChanged"))
        PreviewDock::documentChanged();
    else
        PreviewDock::playerModeChanged();
    QCOMPARE(dock->pagePreview() != nullptr, pagesKept);
    QCOMPARE(dock->mediaPreview() != nullptr, mediaKept);
    QCOMPARE(dock->albumTabState(), albumState);
    if (notification == QLatin1String("previewsOutdated") && tab == 0) {
        // The current page list keeps its rows and makes that page's thumbnail anew.
        QCOMPARE(dock->pagePreviewReloads, reloads);
        // The entry must be pending right after the call, before any event has let its thumbnail
        // be made.
        bool marked = false;
        for (const vq::PagePreviewSID *entry : dock->pagePreview()->listedPages())
            marked = marked || (entry->pageId == title->activePageId() && entry->isPending());
        QVERIFY(!dock->pagePreview()->listedPages().isEmpty());
        QVERIFY(marked);
    }
    // A tab whose content went builds it anew when shown.
    dock->tabWidget()->setCurrentIndex(0);
    // Selecting the tab that is already current changes nothing in a QTabWidget. That is enough
    // here, because a dropped list always belongs to a tab that was not current, so one of the two
    // switches does reach it.
    dock->tabWidget()->setCurrentIndex(1);
    QVERIFY(dock->pagePreview() && dock->mediaPreview());
}

// The moc output is included below because the class with Q_OBJECT is declared in this source
// file.
QTEST_MAIN(TestAlbumPreview)
#include "tst_albumpreview.moc"
