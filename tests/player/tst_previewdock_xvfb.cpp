// The preview dock on a real X display, driven by xdotool, over a title made
// here: pictures on pages of two chapters, a sound, a WebM video and an album
// of the members 10#A, 9#B, C and 3#Most. The tabs build their content when
// first clicked; the media counts follow the radio buttons and "Jen ikony";
// a caption double-clicked, typed over and confirmed with Return is stored
// in items.name (read back with sqlite3 after a save), an album member keeps
// its index, and another user's caption never turns into an edit. Context
// clicks of the three lists open their menus only over entries and inside
// the selection; copies go into a chosen page or the page shown; Escape in a
// label edit ends only the edit; page thumbnails, their menu and the album
// table's pixels are read off the screen.
#include "OpenTitleFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumList.h"
#include "player/previews/AlbumListModel.h"
#include "player/previews/AlbumListTV.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/AlbumPreviewModel.h"
#include "player/previews/EditableWidget.h"
#include "player/previews/InsIntoPageDialog.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreviewModel.h"
#include "player/previews/MediaPreviewTV.h"
#include "player/previews/PagePreview.h"
#include "player/previews/PagePreviewModel.h"
#include "player/previews/PagePreviewPD.h"
#include "player/previews/PagePreviewSID.h"
#include "player/previews/PagePreviewTV.h"
#include "player/previews/SlideShowInstance.h"
#include "titledb/FileChapter.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <cmath>
#include <memory>

using vq::MainWindow;
using vq::PreviewDock;

// QtTest runs init before and cleanup after every test function and every data row, so each starts
// from a newly made title with the same rows and may change them freely. The helpers that drive
// the display return false on failure and leave the reason in lastProblem, which the tests pass to
// QVERIFY2. A click or key is only sent by them; its effect comes later, through the event loop,
// so a test waits for a state instead of checking it straight after the input.
class TestPreviewDockXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tabsAndMediaCounts();
    void captionsRenamedOnTheScreen();
    void mediaInsertedIntoAChosenPage();
    void albumIconInsertedIntoAChosenPage();
    void videoMemberPropertiesFromTheAlbumTable();
    void albumLabelEscapeEndsOnlyTheEdit();
    void jumpMemberRenamesItsPage();
    void albumTableMenuOnlyOverEntries();
    void albumListMenuOnlyInsideTheSelection();
    void pictureOfTheCellsShapeOnTheScreen();
    void missingThumbnails_data();
    void missingThumbnails();
    void pageMenuOnTheScreen_data();
    void pageMenuOnTheScreen();
    void mediaMenuOnlyOverEntriesIntoTheShownPage_data();
    void mediaMenuOnlyOverEntriesIntoTheShownPage();
    void slideShowKeysWhereverTheFocusIs_data();
    void slideShowKeysWhereverTheFocusIs();

private:
    // Returns the id of the new row, or -1 when the insert failed. pageOrd counts pages from 1.
    // Without createdBy the row belongs to the user that init logs in, so its caption can be
    // edited.
    int addRow(int pageOrd, const QString &type, const QString &src, const QString &name,
               const QString &createdBy = QStringLiteral("ucitel"));
    // On failure the reason is stored in lastProblem. The result says that the input was sent, not
    // that the program has answered it.
    bool xdo(const QStringList &args);
    bool click(QWidget *widget, const QPoint &at, int repeat = 1);
    bool clickTab(int index);
    // Reads the title's file from a process of its own, so the changes must have been committed
    // before. A query should join its columns into one string, as the whole output is compared as
    // text.
    QString sqliteRead(const QString &sql) const;
    // Double-clicks the caption, types over its text from its end and
    // presses Return.
    bool retype(vq::EditableWidget *caption, int erase, const QString &text);
    bool clickAt(const QPoint &global, int button = 1);
    // Right-clicks the cell of a table; a menu it opened is closed again so
    // that no later click lands on one of its entries.
    bool rightClickCell(QTableView *table, const QModelIndex &cell, QMenu *menu);
    // Answers the page dialog, once it runs, with "číslo" and that page.
    void answerPageDialog(QTimer &timer, int pageId, bool &answered, QString &problem);
    // The main window is a single instance that outlives a test. The dock is made by init and
    // deleted by cleanup, so no pointer to it or to its tabs may be carried from one test to the
    // next.
    MainWindow *window = nullptr;
    PreviewDock *dock = nullptr;
    // Reason of the last failed helper call; it means something only right after a helper has
    // returned false.
    QString lastProblem;
    // Ids of the rows that init adds: a picture of the logged-in user, a picture of another user
    // and the album member named "3#Most". The tests look entries up by these ids, not by an
    // assumed place in a list.
    int own = -1;
    int foreign = -1;
    int most = -1;
    int albumId = -1;
};

void TestPreviewDockXvfb::initTestCase()
{
    // A skip in initTestCase skips all the tests. The mere presence of QT_QPA_PLATFORM is enough
    // for it, even if it names xcb, because xdotool needs the windows to be on the display the
    // program picks by default.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
}

void TestPreviewDockXvfb::init()
{
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Dok"), 800, 600));
    // The credentials are reset before the login is set, so nothing of a former test's user
    // remains. "ucitel" is also the default creator in addRow, which makes all the rows below his
    // except the one created by "jiny".
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    // Four pages are the base of the numbers expected later. The chapters start on pages 1 and 3,
    // so page 2 still belongs to the first one. Page 4 holds the album members.
    while (title->pageCount() < 4)
        QVERIFY(title->appendPage() > 0);
    QVERIFY(title->insertChapter(vq::FileChapter(1, title->pageIdByOrd(1), QStringLiteral("Les"), true, false)) > 0);
    QVERIFY(title->insertChapter(vq::FileChapter(1, title->pageIdByOrd(3), QStringLiteral("Hory"), true, false)) > 0);
    title->readChapters();
    // The page and chapter scopes of the media tab are counted from the active page, so the
    // expected counts hold only while page 1 is active.
    title->setActivePageByOrd(1);
    for (const char *name : {"images/les.png", "images/cizi.png", "images/pole.png", "images/hora.png",
                             "images/a.png", "images/b.png", "images/c.png", "images/most.png", "images/plain.png"})
        dir->writePicture(QLatin1String(name), 60, 40);
    // Page 1 gets two pictures shown as icons, a sound and a picture shown as itself. With the
    // type box left on pictures, the media tab therefore starts with two entries, the count many
    // tests wait for before they go on.
    own = addRow(1, QStringLiteral("image"), QStringLiteral("images/les.png"), QStringLiteral("Les"));
    foreign = addRow(1, QStringLiteral("image"), QStringLiteral("images/cizi.png"), QStringLiteral("Cizí"),
                     QStringLiteral("jiny"));
    addRow(1, QStringLiteral("audio"), QStringLiteral("audio/zvuk.wav"), QStringLiteral("Zvuk"));
    // A picture shown as itself, not as an icon: listed only without "Jen ikony".
    QSqlQuery plain(vq::VarnelFile::connectionFor(nullptr));
    // The statement is written out here because addRow sets prev_img to 'Y'. This row leaves the
    // column out, which is what keeps the picture off the list while "Jen ikony" is checked.
    QVERIFY(plain.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, "
                                         "height, layer) values(?, 'image', 'images/plain.png', 'Plain', 'ucitel', "
                                         "10, 10, 40, 30, 112)")));
    plain.addBindValue(title->pageIdByOrd(1));
    QVERIFY(plain.exec());
    addRow(2, QStringLiteral("image"), QStringLiteral("images/pole.png"), QStringLiteral("Pole"));
    addRow(2, QStringLiteral("video"), QStringLiteral("video/film.webm"), QStringLiteral("Film"));
    addRow(3, QStringLiteral("image"), QStringLiteral("images/hora.png"), QStringLiteral("Hora"));
    // The members are added in the order written, since a braced list is evaluated from left to
    // right, and the id of the last one is kept in most on the way. Their names carry an index
    // before '#', except "C", which has none.
    const QList<int> members{addRow(4, QStringLiteral("image"), QStringLiteral("images/a.png"), QStringLiteral("10#A")),
                             addRow(4, QStringLiteral("image"), QStringLiteral("images/b.png"), QStringLiteral("9#B")),
                             addRow(4, QStringLiteral("image"), QStringLiteral("images/c.png"), QStringLiteral("C")),
                             most = addRow(4, QStringLiteral("image"), QStringLiteral("images/most.png"),
                                           QStringLiteral("3#Most"))};
    albumId = title->createAlbum(members, QStringLiteral("Výlet"));
    QVERIFY(albumId > 0);
    // The rows are saved before the window and the dock are shown, so a test that commits later
    // adds just its own changes to the file.
    QVERIFY(title->commitChanges());
    showPage(QSize(400, 300));
    title->showActPage();
    window->resize(1000, 700);
    window->show();
    // Positions on the screen are right only once the window is really mapped, and xdotool would
    // click into nothing before that. The same wait is repeated for the dock below.
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    // The dock opens on the page tab. The other tabs have no content yet, which tabsAndMediaCounts
    // relies on.
    dock = PreviewDock::showPagePreview(window);
    QVERIFY(dock);
    QVERIFY(QTest::qWaitForWindowExposed(dock, vqtest::waitMs));
}

// Runs after a failed test too, so it closes whatever the test may have left open. The order goes
// from the dependent to what it depends on: the slide show, the dock with its lists, then the
// title they read from.
void TestPreviewDockXvfb::cleanup()
{
    vq::SlideShowInstance::closeSlideShow();
    PreviewDock::deleteDock();
    dock = nullptr;
    // The window lives on into the next test, so the login has to be taken back here.
    window->setCurrentUserLogin(QString());
    closeTitle();
}

int TestPreviewDockXvfb::addRow(int pageOrd, const QString &type, const QString &src, const QString &name,
                                const QString &createdBy)
{
    // The row is written by plain SQL, past the program's own ways of adding an item, so views
    // that are already filled do not learn of it. Tests that add rows do so before the view
    // concerned is opened.
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    // The geometry is the same for all these rows: 40 x 30 at 10,10 on layer 112.
    // mediaMenuOnlyOverEntriesIntoTheShownPage counts on this size when it expects a copy 20 left
    // of and 15 above the centre. The values are bound by position, so the calls below must keep
    // the order of the columns.
    query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, prev_img, left, top, width, "
                                 "height, layer) values(?, ?, ?, ?, ?, 'Y', 10, 10, 40, 30, 112)"));
    query.addBindValue(title->pageIdByOrd(pageOrd));
    query.addBindValue(type);
    query.addBindValue(src);
    query.addBindValue(name);
    query.addBindValue(createdBy);
    // lastInsertId is asked only after a successful exec; a failed one gives -1, which is no row's
    // id and is caught where the caller checks it.
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

bool TestPreviewDockXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastProblem);
}

// Clicks with the left button at a point in the widget's own coordinates. A repeat of 2 makes a
// double-click: the 80 ms between the presses lie well inside Qt's usual double-click interval.
bool TestPreviewDockXvfb::click(QWidget *widget, const QPoint &at, int repeat)
{
    // The position is taken once, now. If the widget moves before xdotool presses, the click goes
    // elsewhere, so callers with a scrolling list wait first until it rests. Qt's global
    // coordinates match the display's pixels only without scaling.
    const QPoint global = widget->mapToGlobal(at);
    // With --sync xdotool waits until the pointer has moved before it goes on to the click, so the
    // press cannot happen at the old place.
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                QString::number(global.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                QString::number(repeat), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

bool TestPreviewDockXvfb::clickTab(int index)
{
    // The tab bar is clicked instead of setting the current index, so the tab is switched the way
    // a user does it and its content is built on that path.
    QTabBar *bar = dock->tabWidget()->tabBar();
    return click(bar, bar->tabRect(index).center());
}

QString TestPreviewDockXvfb::sqliteRead(const QString &sql) const
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {dir->titlePath(), sql});
    // A timeout, or sqlite3 not starting at all, gives a text that no expected value equals. The
    // comparison in the test then fails and prints it.
    if (!process.waitForFinished(vqtest::waitMs))
        return QStringLiteral("<sqlite3 did not finish>");
    // The output is UTF-8, which matters for names such as "Cizí". Trimming takes off the line
    // break after the last row; the breaks between rows stay and are part of what is compared.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool TestPreviewDockXvfb::retype(vq::EditableWidget *caption, int erase, const QString &text)
{
    // The list may still scroll (the album's slide show follows its slide):
    // the caption is pressed once it stays where it is.
    QString place;
    // Visibility is part of the watched text as well as the position, so a caption that appears or
    // vanishes counts as movement too.
    if (!vqtest::waitSteady(
            [&] {
                const QPoint at = caption->mapToGlobal(caption->rect().center());
                return QStringLiteral("%1,%2 %3").arg(at.x()).arg(at.y()).arg(caption->isVisible());
            },
            &place)) {
        lastProblem = QStringLiteral("the caption kept moving: ") + place;
        return false;
    }
    if (!click(caption, caption->rect().center(), 2))
        return false;
    // The keys go to whatever has the focus, so nothing may be typed until the line edit exists
    // and has it. Otherwise the letters would end up in another widget.
    if (!vqtest::waitUntil([&] { return caption->isEditing() && caption->editor()->hasFocus(); })) {
        lastProblem = QStringLiteral("no line edit (editing %1, focus on %2)")
                          .arg(caption->isEditing())
                          .arg(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                           : "nothing");
        return false;
    }
    // End drops any selection the double-click made and puts the cursor behind the text, so the
    // BackSpaces count from its end. If erase is larger than the text, the extra ones meet an
    // empty line and do nothing; if it is smaller, the start of the old text stays.
    QStringList keys{QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("End")};
    for (int k = 0; k < erase; ++k)
        keys << QStringLiteral("BackSpace");
    // The chain stops at the first step that fails, so Return is not sent after incomplete typing.
    // True means the keys were sent; callers still have to wait for the stored name.
    return xdo(keys) && xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text})
           && xdo({QStringLiteral("key"), QStringLiteral("Return")});
}

void TestPreviewDockXvfb::tabsAndMediaCounts()
{
    // Must be checked before the first click on a tab: just the page tab's content exists at this
    // point.
    QVERIFY(dock->pagePreview());
    QVERIFY(!dock->mediaPreview());
    QVERIFY(!dock->albumList());
    // Each tab builds its content when it is first clicked.
    QVERIFY2(clickTab(PreviewDock::mediaTab), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->mediaPreview() && dock->mediaPreview()->isVisible(), QStringLiteral("no media list"));
    // Kept to be compared after the tabs have been switched to and fro: the list must be the same
    // object then, not one built anew.
    vq::MediaPreview *media = dock->mediaPreview();
    QVERIFY(!dock->albumList());
    QVERIFY2(clickTab(PreviewDock::albumsTab), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->albumList() && dock->albumList()->isVisible(), QStringLiteral("no album list"));
    QCOMPARE(dock->albumList()->shownAlbumIds(), QList<int>{albumId});
    QVERIFY2(clickTab(PreviewDock::pagesTab), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->pagePreview()->listedPages().size() == 4,
                   QString::number(dock->pagePreview()->listedPages().size()));
    QVERIFY2(clickTab(PreviewDock::mediaTab), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(media->isVisible(), QStringLiteral("media list hidden"));
    QCOMPARE(dock->mediaPreview(), media);

    // Pictures of the page, of its chapter (pages 1 and 2), of the title.
    const auto count = [&]() { return QString::number(media->entries().size()); };
    // The two icon pictures of page 1 and "Pole" on page 2 make 3. With "Hora" and the four album
    // members the title has 8. The sound and the video are not pictures and do not count. The page
    // scope comes last because it is the one chosen at the start: clicked first, it would change
    // nothing, and the check after the loop needs it.
    const QList<QPair<QString, int>> scopes{{QStringLiteral("rbChap"), 3}, {QStringLiteral("rbAll"), 8},
                                            {QStringLiteral("rbPage"), 2}};
    for (const auto &scope : scopes) {
        auto *button = media->findChild<QRadioButton *>(scope.first);
        QVERIFY(button);
        QVERIFY2(click(button, button->rect().center()), qPrintable(lastProblem));
        // Both parts are needed. The button may be checked before the list has been filled again,
        // and the count alone could still be the one of the scope before.
        VQ_WAIT_VERIFY(button->isChecked() && media->entries().size() == scope.second,
                       scope.first + QLatin1Char(' ') + count());
    }
    // Without "Jen ikony" the picture shown as itself comes too.
    auto *icons = media->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"));
    QVERIFY(icons && icons->isChecked());
    // The scope is the page here, so the count goes from its two icons to 3 with "Plain".
    QVERIFY2(click(icons, icons->rect().center()), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(!icons->isChecked() && media->entries().size() == 3, count());
}

void TestPreviewDockXvfb::captionsRenamedOnTheScreen()
{
    QVERIFY2(clickTab(PreviewDock::mediaTab), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->mediaPreview() && dock->mediaPreview()->entries().size() == 2,
                   QStringLiteral("media list not ready"));
    vq::MediaPreview *media = dock->mediaPreview();
    int ownRow = -1;
    int foreignRow = -1;
    // The order of the list is not taken for granted; the rows are found by the ids kept in init.
    // A row left at -1 fails the check below.
    for (int i = 0; i < media->entries().size(); ++i) {
        if (media->entries().at(i)->id == own)
            ownRow = i;
        if (media->entries().at(i)->id == foreign)
            foreignRow = i;
    }
    QVERIFY(ownRow >= 0 && foreignRow >= 0);
    vq::EditableWidget *foreignCaption = media->model()->nameWidget(foreignRow);
    QVERIFY(foreignCaption);
    // An entry takes three table rows: a spacer at 3 * i, the thumbnail at 3 * i + 1 and the
    // caption at 3 * i + 2, with the content in column 1 beside a margin column 0. The second
    // entry, i = 1, thus has its caption in row 5. The same layout holds for the album table.
    media->tableView()->scrollTo(media->model()->index(3 * foreignRow + 2, 1));
    // Another user's caption stays a label: the double-click is answered by
    // nothing, seen once the own caption's edit has come after it.
    QVERIFY2(click(foreignCaption, foreignCaption->rect().center(), 2), qPrintable(lastProblem));
    media->tableView()->scrollTo(media->model()->index(3 * ownRow + 2, 1));
    vq::EditableWidget *ownCaption = media->model()->nameWidget(ownRow);
    QVERIFY(ownCaption);
    // The caption has to lie wholly inside the visible part of the table. A caption scrolled half
    // out would still have a position to click, but the click could land on a neighbouring widget.
    const QRect shown = media->tableView()->viewport()->rect();
    VQ_WAIT_VERIFY(ownCaption->isVisible() && shown.contains(ownCaption->geometry()),
                   QStringLiteral("caption at %1,%2").arg(ownCaption->x()).arg(ownCaption->y()));
    // "Les" has three letters, so three BackSpaces clear it. The new name is then awaited in the
    // database, not just in the caption.
    QVERIFY2(retype(ownCaption, 3, QStringLiteral("Jezero")), qPrintable(lastProblem));
    QVERIFY(!foreignCaption->isEditing());
    VQ_WAIT_VERIFY(vq::VarnelFile::getItem(own).name == QStringLiteral("Jezero"), vq::VarnelFile::getItem(own).name);

    // An album member: its index stays before the new caption.
    PreviewDock::showAlbums(window);
    vq::AlbumList *albums = dock->albumList();
    QVERIFY(albums);
    vq::AlbumListTV *table = albums->tableView();
    // visualRect gives positions inside the viewport, so the click is mapped from the viewport.
    // Mapped from the table itself, it would be off by the frame and by any header. Row 0 is the
    // one album of the title.
    QVERIFY2(click(table->viewport(), table->visualRect(albums->model()->index(0, 1)).center()),
             qPrintable(lastProblem));
    // State 1 of the album tab means that an album is open and its members are shown. The check of
    // the preview itself is still needed, as the tests use its entries straight after.
    VQ_WAIT_VERIFY(dock->albumTabState() == 1 && dock->albumPreview() && dock->albumPreview()->isVisible(),
                   QString::number(dock->albumTabState()));
    vq::AlbumPreview *album = dock->albumPreview();
    int mostRow = -1;
    for (int k = 0; k < album->entries().size(); ++k) {
        if (album->entries().at(k)->id == most)
            mostRow = k;
    }
    QVERIFY(mostRow >= 0);
    // The caption is looked up anew at each use, because a rename may replace the widget in the
    // cell. Scrolling first brings the row into view. The result is null when the cell has no
    // caption widget, which the callers check.
    const auto captionOfMost = [&]() {
        album->tableView()->scrollTo(album->model()->index(3 * mostRow + 2, 1));
        return qobject_cast<vq::EditableWidget *>(
            album->tableView()->indexWidget(album->model()->index(3 * mostRow + 2, 1)));
    };
    vq::EditableWidget *mostCaption = captionOfMost();
    QVERIFY(mostCaption);
    // The stored name is "3#Most". The caption shows what follows '#', and the edit works on this
    // part alone.
    QCOMPARE(mostCaption->text(), QStringLiteral("Most"));
    // "Ř" is on no key of the X server's keymap: xdotool maps a spare key to
    // it for the moment, and on a busy machine the program may read that key
    // before the new map. A name that came out wrong is typed once more; a
    // program that stored the letter wrongly would fail every time.
    QString stored = vq::VarnelFile::getItem(most).name;
    // Ends as soon as the right name is stored, with three tries at most. After a wrong name the
    // next pass erases as many letters as the caption then has, so it also works on a spoiled
    // text.
    for (int attempt = 0; attempt < 3 && stored != QStringLiteral("3#Řeka"); ++attempt) {
        mostCaption = captionOfMost();
        QVERIFY(mostCaption);
        const QRect visible = album->tableView()->viewport()->rect();
        VQ_WAIT_VERIFY(mostCaption->isVisible() && visible.contains(mostCaption->geometry()),
                       QStringLiteral("caption at %1,%2").arg(mostCaption->x()).arg(mostCaption->y()));
        const QString before = stored;
        // The caption may be deleted when the list takes in the new name. The guarded pointer
        // turns null then, and the wait below can still ask about it; a plain pointer would
        // dangle.
        QPointer<vq::EditableWidget> typedInto(mostCaption);
        QVERIFY2(retype(mostCaption, mostCaption->text().size(), QStringLiteral("Řeka")), qPrintable(lastProblem));
        // The first typing must store a new name. A later one may come out
        // as wrong as the one before, so there the caption's editing ending
        // is enough.
        VQ_WAIT_VERIFY(vq::VarnelFile::getItem(most).name != before
                           || (attempt > 0 && (!typedInto || !typedInto->isEditing())),
                       vq::VarnelFile::getItem(most).name);
        stored = vq::VarnelFile::getItem(most).name;
        if (stored != QStringLiteral("3#Řeka"))
            qWarning("attempt %d stored %s", attempt + 1, qPrintable(stored));
    }
    QCOMPARE(stored, QStringLiteral("3#Řeka"));

    // Saved, the rows say so to sqlite3.
    QVERIFY(title->commitChanges());
    // The ids rise in the order own, foreign, most, as init added them, so sorting by id gives the
    // lines in the order expected. The second line also shows that the double-click on the other
    // user's caption changed nothing in the file.
    QCOMPARE(sqliteRead(QStringLiteral("select id || ':' || name from items where id in (%1, %2, %3) order by id;")
                            .arg(own)
                            .arg(foreign)
                            .arg(most)),
             QStringLiteral("%1:Jezero\n%2:Cizí\n%3:3#Řeka").arg(own).arg(foreign).arg(most));
}

// For points that belong to no widget of their own, such as a table cell or an entry of a menu.
// Buttons follow X: 1 is the left one, 3 the right one.
bool TestPreviewDockXvfb::clickAt(const QPoint &global, int button)
{
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                QString::number(global.y()), QStringLiteral("click"), QString::number(button)});
}

// The timer has to be started before the click that opens the dialog, because a modal dialog runs
// its own event loop and the code after it has to wait. The handler keeps references to timer,
// answered and problem. Callers declare the timer last, so it is destroyed first and cannot fire
// on variables that are gone.
void TestPreviewDockXvfb::answerPageDialog(QTimer &timer, int pageId, bool &answered, QString &problem)
{
    timer.setInterval(50);
    connect(&timer, &QTimer::timeout, this, [&timer, pageId, &answered, &problem]() {
        auto *dialog = qobject_cast<vq::InsIntoPageDialog *>(QApplication::activeModalWidget());
        // Until the dialog is there and visible, a tick does nothing and the next one looks again,
        // 50 ms later. Another modal window is left alone, since the cast gives null for it.
        if (answered || !dialog || !dialog->isVisible())
            return;
        // Set before any clicking: waitUntil below lets time pass while the dialog waits, and a
        // second run of this handler would click into the dialog again.
        answered = true;
        timer.stop();
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"));
        auto *byNumber = dialog->findChild<QRadioButton *>(QStringLiteral("rbPgOrd"));
        const QPoint radio = byNumber->mapToGlobal(byNumber->rect().center());
        // The list of pages can be used only once "číslo" is chosen, so the wait asks for the
        // enabled box as well as the checked button.
        if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(radio.x()),
                             QString::number(radio.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &problem)
            || !vqtest::waitUntil([&] { return byNumber->isChecked() && box->isEnabled(); })) {
            problem += QStringLiteral(" \"číslo\" not chosen");
            // The dialog is closed on failure too. Left open, it would keep its event loop running
            // and the test would never get to report the problem.
            dialog->reject();
            return;
        }
        // The ids are listed in the order of the box's entries, so the place of the id is the
        // index to choose. A page that is not listed gives -1, which leaves the box without a
        // choice.
        box->setCurrentIndex(dialog->listedPageIds().indexOf(pageId));
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        const QPoint at = ok->mapToGlobal(ok->rect().center());
        if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &problem))
            dialog->reject();
    });
    timer.start();
}

// "Vložit do stránky" on an album goes through the same dialog and puts the
// album's icon in the middle of the chosen page.
void TestPreviewDockXvfb::albumIconInsertedIntoAChosenPage()
{
    // Not the active page, so the test shows that the page comes from the dialog and not from what
    // is on the screen.
    const int target = title->pageIdByOrd(2);
    PreviewDock::showAlbums(window);
    vq::AlbumList *albums = dock->albumList();
    QVERIFY(albums);
    vq::AlbumListTV *table = albums->tableView();
    VQ_WAIT_VERIFY(table->isVisible(), QStringLiteral("album list hidden"));
    // With nothing selected, the album under the pointer is the one the menu works on, which the
    // check of albumIds confirms.
    table->clearSelection();
    bool answered = false;
    QString problem;
    QTimer answer;
    // Armed before the right-click, so the handler is ready when the menu entry opens the dialog.
    answerPageDialog(answer, target, answered, problem);
    const QRect row = table->visualRect(albums->model()->index(0, 1));
    QVERIFY2(clickAt(table->viewport()->mapToGlobal(row.center()), 3), qPrintable(lastProblem));
    auto *menu = table->findChild<QMenu *>();
    QVERIFY(menu);
    VQ_WAIT_VERIFY(menu->isVisible(), QStringLiteral("no menu"));
    QCOMPARE(table->albumIds, QList<int>{albumId});
    // value(0) gives null for an empty menu, where at(0) would stop the program, so the next line
    // can report it as a failed check.
    QAction *insert = menu->actions().value(0);
    QVERIFY(insert);
    QVERIFY2(clickAt(menu->mapToGlobal(menu->actionGeometry(insert).center())), qPrintable(lastProblem));
    // answered alone is not enough: it is set when the handler starts. The dialog must also be
    // gone, because the insertion follows the answer.
    VQ_WAIT_VERIFY(answered && !QApplication::activeModalWidget(), problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(title->commitChanges());
    // The icon is 32 x 32 on a page of 800 x 600, so its middle place is (800 - 32) / 2 = 384 and
    // (600 - 32) / 2 = 284. The row belongs to the target page and points to the album.
    QCOMPARE(sqliteRead(QStringLiteral("select pg_id || ':' || album_id || ':' || left || ',' || top || ',' || "
                                       "width || ',' || height || ',' || layer from items where type = 'album';")),
             QStringLiteral("%1:%2:384,284,32,32,112").arg(target).arg(albumId));
}

// With a video member's picture and label rows selected, "Vlastnosti" of the
// album table is offered and opens the video's property dialog.
void TestPreviewDockXvfb::videoMemberPropertiesFromTheAlbumTable()
{
    // The video is put into the album by SQL before the album is opened, so the preview reads it
    // with the other four members and the wait below expects five entries.
    const int video = addRow(4, QStringLiteral("video"), QStringLiteral("video/film.webm"), QStringLiteral("1#Film"));
    QSqlQuery join(vq::VarnelFile::connectionFor(nullptr));
    QVERIFY(join.prepare(QStringLiteral("update items set album_id = ? where id = ?")));
    join.addBindValue(albumId);
    join.addBindValue(video);
    QVERIFY(join.exec());
    PreviewDock::showAlbums(window);
    vq::AlbumList *albums = dock->albumList();
    QVERIFY(albums);
    vq::AlbumListTV *list = albums->tableView();
    VQ_WAIT_VERIFY(list->isVisible(), QStringLiteral("album list hidden"));
    QVERIFY2(click(list->viewport(), list->visualRect(albums->model()->index(0, 1)).center()),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->albumTabState() == 1 && dock->albumPreview() && dock->albumPreview()->isVisible(),
                   QString::number(dock->albumTabState()));
    vq::AlbumPreview *album = dock->albumPreview();
    // The slide show it opens stays: closing it would close the album too.
    VQ_WAIT_VERIFY(album->entries().size() == 5, QString::number(album->entries().size()));
    int k = -1;
    for (int i = 0; i < album->entries().size(); ++i) {
        if (album->entries().at(i)->id == video)
            k = i;
    }
    QVERIFY(k >= 0);
    vq::AlbumPreviewTV *table = album->tableView();
    const QModelIndex picture = album->model()->index(3 * k + 1, 1);
    table->scrollTo(picture);
    // Worked out again at each call, since the table may still scroll between two uses.
    const auto pictureAt = [&]() { return table->viewport()->mapToGlobal(table->visualRect(picture).center()); };
    table->clearSelection();
    // Two cells of the same member are selected. contextIds must then hold the video once, and one
    // single id is also what the property dialog is opened for.
    table->selectionModel()->select(picture, QItemSelectionModel::Select);
    table->selectionModel()->select(album->model()->index(3 * k + 2, 1), QItemSelectionModel::Select);
    QString opened;
    QTimer watch;
    // The property dialog is modal and would hold the test up, so a timer notes its class and
    // title from inside its loop and closes it. opened doubles as the mark that this has happened.
    watch.setInterval(50);
    connect(&watch, &QTimer::timeout, this, [&]() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!opened.isEmpty() || !dialog || !dialog->isVisible())
            return;
        opened = QString::fromLatin1(dialog->metaObject()->className()) + QLatin1Char(' ') + dialog->windowTitle();
        watch.stop();
        dialog->reject();
    });
    watch.start();
    VQ_WAIT_VERIFY(table->visualRect(picture).isValid() && table->viewport()->rect().contains(table->visualRect(picture).center()),
                   QStringLiteral("picture row not in view"));
    // An X click goes to the topmost window at that point. The slide show is still open, so this
    // makes sure that none of the program's own windows covers the cell before the pointer is sent
    // there.
    VQ_WAIT_VERIFY(QApplication::widgetAt(pictureAt()) == table->viewport(),
                   QApplication::widgetAt(pictureAt()) ? QApplication::widgetAt(pictureAt())->objectName()
                                                       : QStringLiteral("nothing"));
    QVERIFY2(clickAt(pictureAt(), 3), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(table->contextMenu()->isVisible(), QStringLiteral("no menu"));
    QCOMPARE(table->contextIds, QList<int>{video});
    QVERIFY(table->propertiesMenuAction()->isEnabled());
    QVERIFY2(clickAt(table->contextMenu()->mapToGlobal(
                 table->contextMenu()->actionGeometry(table->propertiesMenuAction()).center())),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(!opened.isEmpty() && !QApplication::activeModalWidget(), QStringLiteral("no property dialog"));
    // The class name from the meta object includes the namespace. The blank after it closes the
    // name, so a class whose name merely begins the same way would not pass.
    QVERIFY2(opened.startsWith(QLatin1String("vq::ItemProp ")), qPrintable(opened));
}

// A right-click on an unselected thumbnail opens "Vložit do stránky"; the
// page dialog lists the pages not hidden by their labels; "číslo" and the
// second page put a copy of the 101 x 51 picture in the middle of the
// 800 x 600 page, out of its album, on layer 112, with its image map, as
// sqlite3 reads it after a save.
void TestPreviewDockXvfb::mediaInsertedIntoAChosenPage()
{
    QSqlQuery setup(vq::VarnelFile::connectionFor(nullptr));
    // Odd sizes show how the middle is rounded: (800 - 101) / 2 = 349.5 and (600 - 51) / 2 =
    // 274.5, and the copy is expected at 349,274, so the halves are dropped.
    QVERIFY(setup.prepare(QStringLiteral("update items set width = 101, height = 51 where id = ?")));
    setup.addBindValue(own);
    QVERIFY(setup.exec());
    // The picture gets one region so that the test can see that the copy receives its own row in
    // image_maps.
    QVERIFY(setup.prepare(QStringLiteral("insert into image_maps(image_id, region, action_type, ord) "
                                         "values(?, '1,2,30,20', 0, 0)")));
    setup.addBindValue(own);
    QVERIFY(setup.exec());
    const int hidden = title->pageIdByOrd(3);
    // Hidden before the dialog is opened, so its list must go from the second page straight to the
    // fourth.
    QVERIFY(title->setPageHidden(hidden, true));
    const int target = title->pageIdByOrd(2);

    QVERIFY2(clickTab(PreviewDock::mediaTab), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->mediaPreview() && dock->mediaPreview()->entries().size() == 2,
                   QStringLiteral("media list not ready"));
    vq::MediaPreview *media = dock->mediaPreview();
    int ownRow = -1;
    for (int i = 0; i < media->entries().size(); ++i) {
        if (media->entries().at(i)->id == own)
            ownRow = i;
    }
    QVERIFY(ownRow >= 0);
    vq::MediaPreviewTV *view = media->tableView();
    // Nothing is selected, so the context click has to find the entry under the pointer by itself;
    // chosenIds shows below that it did.
    view->clearSelection();
    const QModelIndex thumbnail = media->model()->index(3 * ownRow + 1, 1);
    view->scrollTo(thumbnail);

    // The dialog runs modally: it is answered from inside its own loop.
    QStringList listed;
    QString dialogTitle;
    bool answered = false;
    QString dialogProblem;
    // Does the same as answerPageDialog, but also notes the window title and the listed labels,
    // which can be read only while the dialog is open.
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&]() {
        auto *dialog = qobject_cast<vq::InsIntoPageDialog *>(QApplication::activeModalWidget());
        if (answered || !dialog || !dialog->isVisible())
            return;
        answered = true;
        // Stopped before the clicks below, whose waiting could otherwise let the next tick in.
        answer.stop();
        dialogTitle = dialog->windowTitle();
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"));
        for (int k = 0; k < box->count(); ++k)
            listed << box->itemText(k);
        auto *byNumber = dialog->findChild<QRadioButton *>(QStringLiteral("rbPgOrd"));
        if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                             QString::number(byNumber->mapToGlobal(byNumber->rect().center()).x()),
                             QString::number(byNumber->mapToGlobal(byNumber->rect().center()).y()),
                             QStringLiteral("click"), QStringLiteral("1")},
                            &dialogProblem)
            || !vqtest::waitUntil([&] { return byNumber->isChecked() && box->isEnabled(); })) {
            dialogProblem += QStringLiteral(" \"číslo\" not chosen");
            dialog->reject();
            return;
        }
        // The index comes from the ids, not from the labels, so pages with equal labels could not
        // be mixed up.
        box->setCurrentIndex(dialog->listedPageIds().indexOf(target));
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        const QPoint at = ok->mapToGlobal(ok->rect().center());
        if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &dialogProblem))
            dialog->reject();
    });
    answer.start();
    const QPoint at = view->visualRect(thumbnail).center();
    const QPoint global = view->viewport()->mapToGlobal(at);
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                  QString::number(global.y()), QStringLiteral("click"), QStringLiteral("3")}),
             qPrintable(lastProblem));
    // The menu opens only when the event loop handles the click, so its state is waited for before
    // its entries and their places are asked for.
    VQ_WAIT_VERIFY(view->contextMenu()->isVisible(), QStringLiteral("no menu"));
    QCOMPARE(view->chosenIds, QList<int>{own});
    QAction *insert = view->contextMenu()->actions().value(0);
    QVERIFY(insert);
    QCOMPARE(insert->text(), QStringLiteral("Vložit do stránky"));
    const QPoint item = view->contextMenu()->mapToGlobal(view->contextMenu()->actionGeometry(insert).center());
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(item.x()),
                  QString::number(item.y()), QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(answered && !QApplication::activeModalWidget(), dialogProblem);
    QVERIFY2(dialogProblem.isEmpty(), qPrintable(dialogProblem));
    QCOMPARE(dialogTitle, QStringLiteral("Folvex - Vložení na stránku"));
    // Labels of pages 1, 2 and 4 in this order; the hidden third page must be absent.
    QCOMPARE(listed, (QStringList{title->pageLabelById(title->pageIdByOrd(1)), title->pageLabelById(target),
                                  title->pageLabelById(title->pageIdByOrd(4))}));

    QVERIFY(title->commitChanges());
    // The original lies on page 1, so the one les.png on the target page is the copy. Had two been
    // made, sqlite3 would print two lines, toInt would give 0 and the check below would fail.
    const QString copy = sqliteRead(QStringLiteral("select id from items where pg_id = %1 and src = "
                                                   "'images/les.png';").arg(target));
    QVERIFY2(copy.toInt() > 0, qPrintable(copy));
    // In SQL, joining anything with null gives null, so without ifnull a copy outside any group or
    // album would yield an empty line instead of its values. The two zeros stand for no group and
    // no album.
    QCOMPARE(sqliteRead(QStringLiteral("select left || ',' || top || ',' || width || ',' || height || ',' || "
                                       "ifnull(group_id, 0) || ',' || ifnull(album_id, 0) || ',' || layer "
                                       "from items where id = %1;").arg(copy)),
             QStringLiteral("349,274,101,51,0,0,112"));
    QCOMPARE(sqliteRead(QStringLiteral("select region from image_maps where image_id = %1;").arg(copy)),
             QStringLiteral("1,2,30,20"));
}

// Escape while an album member's label is edited ends the edit and nothing
// else: the name stays, the album and the slide show it opened stay open.
void TestPreviewDockXvfb::albumLabelEscapeEndsOnlyTheEdit()
{
    PreviewDock::showAlbums(window);
    vq::AlbumList *albums = dock->albumList();
    QVERIFY(albums);
    vq::AlbumListTV *list = albums->tableView();
    VQ_WAIT_VERIFY(list->isVisible(), QStringLiteral("album list hidden"));
    QVERIFY2(click(list->viewport(), list->visualRect(albums->model()->index(0, 1)).center()),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->albumTabState() == 1 && dock->albumPreview() && dock->albumPreview()->isVisible(),
                   QString::number(dock->albumTabState()));
    vq::AlbumPreview *album = dock->albumPreview();
    // The slide show has to be open before Escape is pressed, or its later state would say nothing
    // about what the key did.
    VQ_WAIT_VERIFY(vq::SlideShowInstance::isOpen(), QStringLiteral("no slide show"));
    int mostRow = -1;
    for (int k = 0; k < album->entries().size(); ++k) {
        if (album->entries().at(k)->id == most)
            mostRow = k;
    }
    QVERIFY(mostRow >= 0);
    const QModelIndex cell = album->model()->index(3 * mostRow + 2, 1);
    album->tableView()->scrollTo(cell);
    auto *caption = qobject_cast<vq::EditableWidget *>(album->tableView()->indexWidget(cell));
    QVERIFY(caption);
    QString place;
    // The slide show makes the album list follow its slide, so the caption may still be scrolling
    // when it is first found. It is clicked after it has come to rest.
    QVERIFY2(vqtest::waitSteady(
                 [&] {
                     const QPoint at = caption->mapToGlobal(caption->rect().center());
                     return QStringLiteral("%1,%2 %3").arg(at.x()).arg(at.y()).arg(caption->isVisible());
                 },
                 &place),
             qPrintable(place));
    QVERIFY2(click(caption, caption->rect().center(), 2), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(caption->isEditing() && caption->editor()->hasFocus(),
                   QStringLiteral("editing %1").arg(caption->isEditing()));
    // Some letters are typed so that there is a change to throw away. With an unchanged text the
    // name would stay the same even if Escape stored it.
    QVERIFY2(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("xy")}),
             qPrintable(lastProblem));
    // The letters must have arrived before Escape is sent. Just the end is compared, since what
    // stands before it depends on where the double-click left the cursor.
    VQ_WAIT_VERIFY(caption->editor()->text().endsWith(QLatin1String("xy")), caption->editor()->text());
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Escape")}), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(!caption->isEditing(), QStringLiteral("still editing"));
    // Gathers everything Escape must leave alone in one text. A wrong closing could come a moment
    // after the edit has ended, so the text is watched until it is steady instead of being read
    // once.
    const auto state = [&]() {
        return QStringLiteral("slide show %1, album tab %2, album shown %3")
            .arg(vq::SlideShowInstance::isOpen())
            .arg(dock->albumTabState())
            .arg(dock->albumPreview() && dock->albumPreview()->isVisible());
    };
    QString seen;
    QVERIFY2(vqtest::waitSteady(state, &seen), qPrintable(seen));
    QCOMPARE(seen, QStringLiteral("slide show 1, album tab 1, album shown 1"));
    QCOMPARE(caption->text(), QStringLiteral("Most"));
    // The stored name still has its index and its old caption, so the typed letters reached
    // neither the label nor the database.
    QCOMPARE(vq::VarnelFile::getItem(most).name, QStringLiteral("3#Most"));
}

// A jump in the album is labelled with the name of the page it leads to and
// edited as its index followed by that name: "5#Intro" typed over it gives
// the jump the name "5#" and the page the name "Intro".
void TestPreviewDockXvfb::jumpMemberRenamesItsPage()
{
    const int target = title->pageIdByOrd(2);
    QVERIFY(title->setPageName(target, QStringLiteral("Pole")));
    // The jump's src is the number of the page it leads to, and its own name holds the index "4#"
    // and nothing after it. The caption therefore has to come from the page's name set above.
    const int jump = addRow(4, QStringLiteral("jump"), QStringLiteral("2"), QStringLiteral("4#"));
    QVERIFY(jump > 0);
    QSqlQuery join(vq::VarnelFile::connectionFor(nullptr));
    // Added to the album before the list is opened, which makes five entries instead of four.
    QVERIFY(join.prepare(QStringLiteral("update items set album_id = ? where id = ?")));
    join.addBindValue(albumId);
    join.addBindValue(jump);
    QVERIFY(join.exec());
    PreviewDock::showAlbums(window);
    vq::AlbumList *albums = dock->albumList();
    QVERIFY(albums);
    vq::AlbumListTV *list = albums->tableView();
    VQ_WAIT_VERIFY(list->isVisible(), QStringLiteral("album list hidden"));
    QVERIFY2(click(list->viewport(), list->visualRect(albums->model()->index(0, 1)).center()),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->albumTabState() == 1 && dock->albumPreview() && dock->albumPreview()->isVisible(),
                   QString::number(dock->albumTabState()));
    vq::AlbumPreview *album = dock->albumPreview();
    VQ_WAIT_VERIFY(album->entries().size() == 5, QString::number(album->entries().size()));
    int k = -1;
    for (int i = 0; i < album->entries().size(); ++i) {
        if (album->entries().at(i)->id == jump)
            k = i;
    }
    QVERIFY(k >= 0);
    const QModelIndex cell = album->model()->index(3 * k + 2, 1);
    album->tableView()->scrollTo(cell);
    auto *caption = qobject_cast<vq::EditableWidget *>(album->tableView()->indexWidget(cell));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Pole"));
    // The edit starts with "4#Pole", six characters, though the caption shows only "Pole". Eight
    // BackSpaces clear it with two to spare.
    QVERIFY2(retype(caption, 8, QStringLiteral("5#Intro")), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(vq::VarnelFile::getItem(jump).name == QStringLiteral("5#"), vq::VarnelFile::getItem(jump).name);
    QVERIFY(title->commitChanges());
    // The two conditions each pick one row by its id, so the join gives a single line. It shows
    // that "5#Intro" was divided after '#': the jump keeps the index part and the page receives
    // the rest.
    QCOMPARE(sqliteRead(QStringLiteral("select i.name || ':' || p.name from items i, pages p where i.id = %1 "
                                       "and p.id = %2;").arg(jump).arg(target)),
             QStringLiteral("5#:Intro"));
}

bool TestPreviewDockXvfb::rightClickCell(QTableView *table, const QModelIndex &cell, QMenu *menu)
{
    // The cell is scrolled into view first, and its rectangle is read again after it has come to
    // rest, so the click uses the final place.
    table->scrollTo(cell);
    QString place;
    if (!vqtest::waitSteady(
            [&] {
                const QRect box = table->visualRect(cell);
                return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
            },
            &place)) {
        lastProblem = QStringLiteral("the cell kept moving: ") + place;
        return false;
    }
    const QRect box = table->visualRect(cell);
    // A cell without width or height has no point to click; the middle of an empty rectangle would
    // lie on some neighbour. The test gets a message naming the cell instead.
    if (box.width() < 1 || box.height() < 1) {
        lastProblem = QStringLiteral("cell %1,%2 has no room").arg(cell.row()).arg(cell.column());
        return false;
    }
    const bool clicked = clickAt(table->viewport()->mapToGlobal(box.center()), 3);
    // Callers that expect no menu pass it to be hidden; callers that want to look at the opened
    // menu pass null and hide it themselves.
    if (menu)
        menu->hide();
    return clicked;
}

// The album table's context clicks: on a spacer row or a margin column with
// nothing selected, and outside a selection, no menu; on an entry's picture
// with nothing selected, the menu for that entry.
void TestPreviewDockXvfb::albumTableMenuOnlyOverEntries()
{
    PreviewDock::showAlbums(window);
    vq::AlbumList *albums = dock->albumList();
    QVERIFY(albums);
    vq::AlbumListTV *list = albums->tableView();
    VQ_WAIT_VERIFY(list->isVisible(), QStringLiteral("album list hidden"));
    QVERIFY2(click(list->viewport(), list->visualRect(albums->model()->index(0, 1)).center()),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->albumTabState() == 1 && dock->albumPreview() && dock->albumPreview()->isVisible(),
                   QString::number(dock->albumTabState()));
    vq::AlbumPreview *album = dock->albumPreview();
    VQ_WAIT_VERIFY(album->entries().size() == 4, QString::number(album->entries().size()));
    vq::AlbumPreviewTV *table = album->tableView();
    QAbstractItemModel *model = album->model();
    int menus = 0;
    // Counts the openings. A menu hidden again by rightClickCell leaves no other trace, so this
    // number is what tells whether one came up by mistake.
    connect(table->contextMenu(), &QMenu::aboutToShow, this, [&menus]() { ++menus; });
    table->clearSelection();
    // Row 3 is the spacer above the second entry, whose picture lies in row 4 and caption in row
    // 5. The next click takes row 4 in column 0, the margin beside that picture.
    QVERIFY2(rightClickCell(table, model->index(3, 1), table->contextMenu()), qPrintable(lastProblem));
    table->clearSelection();
    QVERIFY2(rightClickCell(table, model->index(4, 0), table->contextMenu()), qPrintable(lastProblem));
    table->clearSelection();
    // Rows 1 and 2 are the picture and the caption of the first entry. The click then goes to row
    // 4, an entry too, but outside the selection.
    table->selectionModel()->select(model->index(1, 1), QItemSelectionModel::Select);
    table->selectionModel()->select(model->index(2, 1), QItemSelectionModel::Select);
    QVERIFY2(rightClickCell(table, model->index(4, 1), table->contextMenu()), qPrintable(lastProblem));
    table->clearSelection();
    QVERIFY2(rightClickCell(table, model->index(4, 1), nullptr), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(table->contextMenu()->isVisible(), QStringLiteral("no menu, %1 shown").arg(menus));
    // The three clicks before, handled in order, showed none.
    QCOMPARE(menus, 1);
    // Row 4 is 3 * 1 + 1, so the menu must belong to the entry at index 1.
    QCOMPARE(table->contextIds, QList<int>{album->entries().at(1)->id});
    table->contextMenu()->hide();
}

// The album list's context clicks: outside a selection and on a separator
// row no menu; on the selected album, the menu for it.
void TestPreviewDockXvfb::albumListMenuOnlyInsideTheSelection()
{
    // An album without members is enough here, since only its row in the list is used. It is made
    // before the list is shown, which then has the rows: first album 0, separator 1, second album
    // 2.
    const int second = title->createAlbum({}, QStringLiteral("Druhé"));
    QVERIFY(second > 0);
    PreviewDock::showAlbums(window);
    vq::AlbumList *albums = dock->albumList();
    QVERIFY(albums);
    vq::AlbumListTV *list = albums->tableView();
    VQ_WAIT_VERIFY(list->isVisible() && albums->shownAlbumIds().size() == 2,
                   QString::number(albums->shownAlbumIds().size()));
    QAbstractItemModel *model = albums->model();
    QMenu *menu = list->contextMenu();
    int menus = 0;
    connect(menu, &QMenu::aboutToShow, this, [&menus]() { ++menus; });
    list->clearSelection();
    QVERIFY2(rightClickCell(list, model->index(1, 1), menu), qPrintable(lastProblem));
    list->clearSelection();
    // The whole row of the first album is selected, and the click on row 2 lies outside it.
    // Afterwards row 2 itself is selected and the same click must open the menu.
    list->selectionModel()->select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY2(rightClickCell(list, model->index(2, 1), menu), qPrintable(lastProblem));
    list->clearSelection();
    list->selectionModel()->select(model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY2(rightClickCell(list, model->index(2, 1), nullptr), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(menu->isVisible(), QStringLiteral("no menu, %1 shown").arg(menus));
    QCOMPARE(menus, 1);
    // Row 2 shows the second album, so its id is the one at index 1 of the shown ids. The
    // separator between them takes no place in that list.
    QCOMPARE(list->albumIds, QList<int>{albums->shownAlbumIds().at(1)});
    menu->hide();
}

// A member picture whose shape equals its cell's is drawn on the screen
// right inside the cell's one-pixel frame, without offset.
void TestPreviewDockXvfb::pictureOfTheCellsShapeOnTheScreen()
{
    PreviewDock::showAlbums(window);
    vq::AlbumList *albums = dock->albumList();
    QVERIFY(albums);
    vq::AlbumListTV *list = albums->tableView();
    VQ_WAIT_VERIFY(list->isVisible(), QStringLiteral("album list hidden"));
    QVERIFY2(click(list->viewport(), list->visualRect(albums->model()->index(0, 1)).center()),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->albumTabState() == 1 && dock->albumPreview() && dock->albumPreview()->isVisible(),
                   QString::number(dock->albumTabState()));
    vq::AlbumPreview *album = dock->albumPreview();
    // The first loading of thumbnails has to be finished, so that the wait after the change of the
    // source sees the new picture's loading and not the end of the old one.
    VQ_WAIT_VERIFY(album->entries().size() == 4 && !album->isLoadingThumbnails(),
                   QString::number(album->entries().size()));
    vq::AlbumPreviewTV *table = album->tableView();
    int k = -1;
    for (int i = 0; i < album->entries().size(); ++i) {
        if (album->entries().at(i)->id == most)
            k = i;
    }
    QVERIFY(k >= 0);
    // The frame takes one pixel on the left and one on the right of the column. A picture of
    // exactly this width needs no scaling, so its pixels can be compared one by one.
    const int width = table->columnWidth(1) - 2;
    QVERIFY(width > 10);
    const QRgb green = qRgb(0, 160, 0);
    dir->writePicture(QStringLiteral("images/tvar.png"), width, 30, green);
    QSqlQuery move(vq::VarnelFile::connectionFor(nullptr));
    QVERIFY(move.prepare(QStringLiteral("update items set src = 'images/tvar.png' where id = ?")));
    move.addBindValue(most);
    QVERIFY(move.exec());
    // The row was changed by plain SQL, of which the open preview knows nothing, so it is told
    // here to load the thumbnail from the new path.
    album->itemSourceChanged(most, false, QStringLiteral("images/tvar.png"));
    const QModelIndex picture = album->model()->index(3 * k + 1, 1);
    // The thumbnail must have kept its size, which shows that it was not scaled, and the row must
    // have become 30 + 2 = 32 high. Waiting for the thumbnail alone could catch the table before
    // its row was resized.
    VQ_WAIT_VERIFY(!album->isLoadingThumbnails() && album->entries().at(k)->thumbnail()
                       && album->entries().at(k)->thumbnail()->size() == QSize(width, 30)
                       && table->visualRect(picture).height() == 32,
                   QStringLiteral("cell %1x%2").arg(table->visualRect(picture).width()).arg(table->visualRect(picture).height()));
    // A selected cell may be painted in other colours, which would spoil the comparison of pixels.
    table->clearSelection();
    table->scrollTo(picture);
    QString place;
    QVERIFY2(vqtest::waitSteady(
                 [&] {
                     const QRect box = table->visualRect(picture);
                     return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
                 },
                 &place),
             qPrintable(place));
    const QRect cell = table->visualRect(picture);
    QCOMPARE(cell.size(), QSize(width + 2, 32));
    const QPoint origin = table->viewport()->mapToGlobal(cell.topLeft());
    // What the display shows: the window system's pixels of the cell.
    const auto shot = [&]() {
        // Window 0 is the root window under X, so the picture holds what is on the display at that
        // place, including anything that lies over the cell.
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), cell.width(), cell.height())
            .toImage();
    };
    QImage seen;
    // Each poll takes a new shot, and the left side of && is evaluated first, so both corners and
    // the message speak of the same one. The picture fills x from 1 to width and y from 1 to 30;
    // these are its first and last pixels. The last shot stays in seen for the checks below.
    VQ_WAIT_VERIFY((seen = shot()).pixel(1, 1) == green && seen.pixel(width, 30) == green,
                   QStringLiteral("corners %1 %2").arg(seen.pixel(1, 1), 0, 16).arg(seen.pixel(width, 30), 0, 16));
    // The frame lies on the cell's edge, round the picture.
    QVERIFY(seen.pixel(0, 0) != green);
    QVERIFY(seen.pixel(width + 1, 31) != green);
    QVERIFY(seen.pixel(width + 1, 15) != green);
    QVERIFY(seen.pixel(0, 15) != green);
}

void TestPreviewDockXvfb::missingThumbnails_data()
{
    QTest::addColumn<int>("missing");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
}

// One missing thumbnail is made at once without a dialog; two are made one
// per tick behind "Vytváření náhledů", which goes once both are stored.
void TestPreviewDockXvfb::missingThumbnails()
{
    QFETCH(int, missing);
    vq::PagePreview *pages = dock->pagePreview();
    QVERIFY(pages);
    QVERIFY2(clickTab(PreviewDock::pagesTab), qPrintable(lastProblem));
    // All four thumbnails must exist before any is deleted; otherwise one still being made would
    // count among those rendered later.
    VQ_WAIT_VERIFY(pages->isVisible() && !pages->isGenerating() && pages->listedPages().size() == 4,
                   QString::number(pages->listedPages().size()));
    QList<int> gone;
    // Starts with page 2: one missing means page 2, two mean pages 2 and 3. The second check makes
    // sure that the stored thumbnail is really gone.
    for (int ord = 2; ord < 2 + missing; ++ord) {
        gone << title->pageIdByOrd(ord);
        QVERIFY(vq::VarnelFile::deletePagePreview(gone.last()));
        QVERIFY(vq::VarnelFile::getPagePreview(gone.last()).isNull());
    }
    const int renderedBefore = pages->renderedCount();
    pages->reload();
    // The dialog disappears by itself when the work is done. The guarded pointer becomes null
    // then, which is how its end is seen below.
    QPointer<vq::PagePreviewPD> progress = pages->progressDialog();
    // These checks follow reload directly, before the event loop runs again. For one page the
    // thumbnail must therefore have been made inside reload; for two, no tick can have come yet
    // and the dialog must already be up.
    if (missing == 1) {
        QVERIFY(!progress);
        QCOMPARE(pages->renderedCount(), renderedBefore + 1);
    } else {
        QVERIFY(progress);
        QCOMPARE(progress->windowTitle(), QStringLiteral("Vytváření náhledů"));
        QVERIFY(progress->isVisible());
    }
    // Counts in the database, not in the list, so a thumbnail that is merely shown but was not
    // stored does not pass.
    const auto stored = [&]() {
        int count = 0;
        for (int id : qAsConst(gone))
            count += vq::VarnelFile::getPagePreview(id).isNull() ? 0 : 1;
        return count;
    };
    VQ_WAIT_VERIFY(stored() == missing && !pages->isGenerating() && !progress,
                   QStringLiteral("%1 stored, generating %2").arg(stored()).arg(pages->isGenerating()));
    // The increase equals the number deleted, so the pages that still had a thumbnail were not
    // rendered again.
    QCOMPARE(pages->renderedCount(), renderedBefore + missing);
    for (const vq::PagePreviewSID *entry : pages->listedPages())
        QVERIFY(!entry->isPending());
}

void TestPreviewDockXvfb::pageMenuOnTheScreen_data()
{
    QTest::addColumn<QList<int>>("hiddenOrds");
    QTest::addColumn<int>("subPageOf");
    // 0 in subPageOf means that no sub-page is made. The other ordinals count the pages before one
    // is inserted. In the last row pages 2 to 4 are hidden, so page 1 is left alone in the list.
    QTest::addColumn<int>("clickedOrd");
    QTest::addColumn<bool>("deletable");
    QTest::newRow("page with a sub-page") << QList<int>{3} << 2 << 2 << false;
    QTest::newRow("page without sub-pages") << QList<int>{3} << 2 << 1 << true;
    QTest::newRow("the only page listed") << QList<int>{2, 3, 4} << 0 << 1 << false;
}

// The page tab lists neither hidden pages nor sub-pages; a right-click on a
// thumbnail opens the page menu, whose "Odstranit" is disabled for a page
// with sub-pages and for the only page listed.
void TestPreviewDockXvfb::pageMenuOnTheScreen()
{
    QFETCH(QList<int>, hiddenOrds);
    QFETCH(int, subPageOf);
    QFETCH(int, clickedOrd);
    QFETCH(bool, deletable);
    QList<int> listed;
    for (int ord = 1; ord <= 4; ++ord) {
        if (hiddenOrds.contains(ord))
            QVERIFY(title->setPageHidden(title->pageIdByOrd(ord), true));
        else
            listed << title->pageIdByOrd(ord);
    }
    // The id is taken before the sub-page is inserted, since a new page may shift the ordinals of
    // those after it while ids stay as they are.
    const int clicked = title->pageIdByOrd(clickedOrd);
    if (subPageOf > 0)
        QVERIFY(title->insertSubPage(title->pageIdByOrd(subPageOf)) > 0);
    vq::PagePreview *pages = dock->pagePreview();
    QVERIFY(pages);
    QVERIFY2(clickTab(PreviewDock::pagesTab), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(pages->isVisible(), QStringLiteral("page tab hidden"));
    // The tab was filled before the pages were hidden and the sub-page was made, so it has to read
    // the title again. The list is complete when reload returns; only the thumbnails may take
    // longer.
    pages->reload();
    QList<int> shown;
    for (const vq::PagePreviewSID *entry : pages->listedPages())
        shown << entry->pageId;
    // listed was built without the sub-page, so the comparison fails both when a hidden page or a
    // sub-page is shown and when the order differs.
    QCOMPARE(shown, listed);
    VQ_WAIT_VERIFY(!pages->isGenerating(), QStringLiteral("thumbnails still being made"));

    const int k = listed.indexOf(clicked);
    QVERIFY(k >= 0);
    vq::PagePreviewTV *table = pages->tableView();
    // In this table a page takes five rows, with its thumbnail in row 5 * k + 2 of column 2. In
    // the first data row pages 1, 2 and 4 are listed and page 2 is clicked, so k is 1 and the row
    // is 7.
    const QModelIndex picture = pages->tableModel()->index(5 * k + 2, 2);
    table->scrollTo(picture);
    QString place;
    QVERIFY2(vqtest::waitSteady(
                 [&] {
                     const QRect box = table->visualRect(picture);
                     return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
                 },
                 &place),
             qPrintable(place));
    QMenu *menu = pages->pageContextMenu();
    QVERIFY2(clickAt(table->viewport()->mapToGlobal(table->visualRect(picture).center()), 3),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(menu->isVisible(), QStringLiteral("no page menu at %1").arg(place));
    // Read while the menu is open, when its entries have been set for the page that was clicked.
    QCOMPARE(pages->deletePageAction()->isEnabled(), deletable);
    // An open menu holds the mouse and the keyboard, so it is closed and seen to be closed before
    // the test ends.
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Escape")}), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(!menu->isVisible(), QStringLiteral("the menu stays"));
}

void TestPreviewDockXvfb::mediaMenuOnlyOverEntriesIntoTheShownPage_data()
{
    QTest::addColumn<bool>("slideShow");
    QTest::newRow("page view") << false;
    QTest::newRow("slide show open") << true;
}

namespace {

// Closes the slide show a test opened, also when the test stops early.
struct SlideShowCloser {
    // A failed QVERIFY returns from the test function at once, skipping any call at its end. A
    // destructor still runs then.
    ~SlideShowCloser() { vq::SlideShowInstance::closeSlideShow(); }
};

} // namespace

// With nothing selected, right-clicks on a spacer row and on a margin column
// open no menu, nor does one outside a selection; a selection of an entry's
// thumbnail and caption inserts the entry once. Into the page shown, the copy
// lies in the middle of what the view shows and is on the scene at once;
// while a slide show covers the view, in the middle of the page.
void TestPreviewDockXvfb::mediaMenuOnlyOverEntriesIntoTheShownPage()
{
    QFETCH(bool, slideShow);
    // The page shown is also the target here, unlike in mediaInsertedIntoAChosenPage. That is why
    // the copy can be looked for on the scene.
    const int current = title->activePageId();
    QVERIFY2(clickTab(PreviewDock::mediaTab), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->mediaPreview() && dock->mediaPreview()->entries().size() == 2,
                   QStringLiteral("media list not ready"));
    vq::MediaPreview *media = dock->mediaPreview();
    int ownRow = -1;
    int foreignRow = -1;
    for (int i = 0; i < media->entries().size(); ++i) {
        if (media->entries().at(i)->id == own)
            ownRow = i;
        if (media->entries().at(i)->id == foreign)
            foreignRow = i;
    }
    QVERIFY(ownRow >= 0 && foreignRow >= 0);
    vq::MediaPreviewTV *view = media->tableView();
    vq::MediaPreviewModel *model = media->model();
    int menus = 0;
    // Counts the openings, since noMenuClick hides the menu at once and its visibility afterwards
    // would prove nothing.
    connect(view->contextMenu(), &QMenu::aboutToShow, this, [&menus]() { ++menus; });
    const auto rightClick = [&](const QModelIndex &cell) {
        view->scrollTo(cell);
        // The rectangle is read after scrolling. An empty one means the cell cannot be clicked,
        // and the click is refused with a message instead of landing elsewhere.
        const QRect box = view->visualRect(cell);
        if (box.width() < 1 || box.height() < 1) {
            lastProblem = QStringLiteral("cell %1,%2 has no room").arg(cell.row()).arg(cell.column());
            return false;
        }
        return clickAt(view->viewport()->mapToGlobal(box.center()), 3);
    };

    // A menu that should not have opened is closed again, so that no later
    // click lands on its entry; the count tells of it.
    const auto noMenuClick = [&](const QModelIndex &cell) {
        const bool clicked = rightClick(cell);
        view->contextMenu()->hide();
        return clicked;
    };
    view->clearSelection();
    // The first click goes to the spacer row above the entry, the second to column 0 beside its
    // thumbnail. For the third the other entry's two cells are selected, so an entry is hit, but
    // outside the selection.
    QVERIFY2(noMenuClick(model->index(3 * ownRow, 1)), qPrintable(lastProblem));
    view->clearSelection();
    QVERIFY2(noMenuClick(model->index(3 * ownRow + 1, 0)), qPrintable(lastProblem));
    view->clearSelection();
    view->selectionModel()->select(model->index(3 * foreignRow + 1, 1), QItemSelectionModel::Select);
    view->selectionModel()->select(model->index(3 * foreignRow + 2, 1), QItemSelectionModel::Select);
    QVERIFY2(noMenuClick(model->index(3 * ownRow + 1, 1)), qPrintable(lastProblem));

    // Declared before closer and therefore destroyed after it: the slide show is closed while the
    // data it was given still exists. Swapping the two lines would turn that round.
    std::unique_ptr<vq::MediaPreviewData> shown;
    SlideShowCloser closer;
    if (slideShow) {
        shown.reset(new vq::MediaPreviewData(vq::VarnelFile::getItem(own)));
        vq::SlideShowInstance::showMedia(shown.get());
        VQ_WAIT_VERIFY(vq::SlideShowInstance::isOpen(), QStringLiteral("no slide show"));
    }
    // With a slide show the expected middle is that of the 800 x 600 page, otherwise that of the
    // part of the scene in view. It is read before the insertion, which could move the view.
    const QPointF centre = slideShow ? QPointF(400, 300) : window->viewCenterScenePos();
    bool answered = false;
    QString problem;
    QTimer answer;
    answerPageDialog(answer, current, answered, problem);
    // The same entry's two rows: one copy.
    view->clearSelection();
    view->selectionModel()->select(model->index(3 * ownRow + 1, 1), QItemSelectionModel::Select);
    view->selectionModel()->select(model->index(3 * ownRow + 2, 1), QItemSelectionModel::Select);
    QVERIFY2(rightClick(model->index(3 * ownRow + 1, 1)), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(view->contextMenu()->isVisible(), QStringLiteral("no menu, %1 shown").arg(menus));
    // The three clicks before, handled in order, opened none.
    QCOMPARE(menus, 1);
    QCOMPARE(view->chosenIds, QList<int>{own});
    QAction *insert = view->contextMenu()->actions().value(0);
    QVERIFY(insert);
    QVERIFY2(clickAt(view->contextMenu()->mapToGlobal(view->contextMenu()->actionGeometry(insert).center())),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(answered && !QApplication::activeModalWidget(), problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QSqlQuery made(vq::VarnelFile::connectionFor(nullptr));
    // Asked over the program's own connection, so the copy is found before the save. The original
    // is excluded by its id, and no other row made in init has this source.
    QVERIFY(made.prepare(QStringLiteral("select id from items where src = 'images/les.png' and id <> ?")));
    made.addBindValue(own);
    QVERIFY(made.exec());
    QList<int> copies;
    while (made.next())
        copies << made.value(0).toInt();
    QCOMPARE(copies.size(), 1);
    // Checked before the commit: the copy must be on the scene at once, not just after the page is
    // loaded again.
    QVERIFY2(window->itemById(copies.first()), "the copy is not on the page shown");
    QVERIFY(title->commitChanges());
    // The picture is 40 x 30, so its corner lies 20 left of and 15 above the centre. With the
    // slide show open this gives 380,285; in the page view the centre may have fractions, hence
    // the rounding.
    QCOMPARE(sqliteRead(QStringLiteral("select pg_id || ':' || left || ',' || top || ',' || layer from items "
                                       "where id = %1;").arg(copies.first())),
             QStringLiteral("%1:%2,%3,112")
                 .arg(current)
                 .arg(std::lround(centre.x() - 20))
                 .arg(std::lround(centre.y() - 15)));
}

void TestPreviewDockXvfb::slideShowKeysWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus"); // the widget of the media tab given the focus; empty: the list clicked
    QTest::newRow("thumbnail list") << QString();
    QTest::newRow("type box") << QStringLiteral("cbType");
    QTest::newRow("scope button") << QStringLiteral("rbAll");
}

// A click on a thumbnail of the media tab opens the slide show; with the
// focus left in the tab, Page Down and Page Up step the slides and Escape
// closes the slide show. The tab keeps its list, and the next click opens a
// slide show again.
void TestPreviewDockXvfb::slideShowKeysWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    // Closes the second slide show, which is still open when the test ends, and the first one if a
    // check fails before Escape.
    SlideShowCloser closer;
    QVERIFY2(clickTab(PreviewDock::mediaTab), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(dock->mediaPreview() && dock->mediaPreview()->entries().size() == 2,
                   QStringLiteral("media list not ready"));
    vq::MediaPreview *media = dock->mediaPreview();
    auto *all = media->findChild<QRadioButton *>(QStringLiteral("rbAll"));
    auto *type = media->findChild<QComboBox *>(QStringLiteral("cbType"));
    QVERIFY(all && type);
    // The whole title gives eight entries, enough to step forwards and back without reaching the
    // end of the list.
    QVERIFY2(click(all, all->rect().center()), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(all->isChecked() && media->entries().size() == 8,
                   QString::number(media->entries().size()));
    // The slides are expected in the order of the list, so the ids are noted once and the steps
    // are given as indexes into them.
    QList<int> ids;
    for (const vq::MediaPreviewData *entry : media->entries())
        ids << entry->id;
    vq::MediaPreviewTV *view = media->tableView();
    const auto clickThumbnail = [&](int i) {
        const QModelIndex cell = media->model()->index(3 * i + 1, 1);
        view->scrollTo(cell);
        const QRect box = view->visualRect(cell);
        if (box.width() < 1 || box.height() < 1) {
            lastProblem = QStringLiteral("thumbnail %1 has no room").arg(i);
            return false;
        }
        return clickAt(view->viewport()->mapToGlobal(box.center()));
    };
    // -2 stands for no slide show. It equals no row's id and differs from the -1 that addRow gives
    // for a failed insert, so a closed slide show cannot pass for a slide.
    const auto slide = [] {
        vq::SlideShowInstance *show = vq::SlideShowInstance::current();
        return show ? show->currentId() : -2;
    };
    const auto focused = [] {
        QWidget *widget = QApplication::focusWidget();
        return widget ? QStringLiteral("%1 %2").arg(widget->metaObject()->className(), widget->objectName())
                      : QStringLiteral("no focus");
    };

    QVERIFY2(clickThumbnail(1), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(slide() == ids.at(1), QString::number(slide()));
    // Without a named widget the click itself must have left the focus in the list, even though it
    // opened the slide show; the wait below checks this and nothing sets it.
    QWidget *target = view;
    if (!focus.isEmpty()) {
        target = media->findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus(Qt::OtherFocusReason);
    }
    VQ_WAIT_VERIFY(QApplication::focusWidget() == target, focused());

    // The number is the index of the slide shown after the key. From entry 1 the keys lead to 2
    // and 3 and back over 2 and 1 to 0, so both directions are seen and the first entry is
    // reached.
    const struct {
        Qt::Key key;
        int shown;
    } steps[] = {{Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_PageUp, 1},
                 {Qt::Key_PageUp, 0}};
    for (const auto &step : steps) {
        // The key is given inside the program to the widget that has the focus, which is asked for
        // again at each step in case it has moved. Waiting for the slide before the next key keeps
        // the steps from overtaking each other.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        VQ_WAIT_VERIFY(slide() == ids.at(step.shown),
                       QStringLiteral("slide %1 after key %2 (focus %3)")
                           .arg(slide())
                           .arg(step.key, 0, 16)
                           .arg(focused()));
    }
    // The keys went to the slide show, not to the widget.
    QCOMPARE(type->currentIndex(), 0);
    QVERIFY(all->isChecked());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    VQ_WAIT_VERIFY(!vq::SlideShowInstance::isOpen(), QString::number(slide()));
    // Closing the slide show must not rebuild or leave the tab: the same list object, the same tab
    // and all eight entries have to be there.
    QCOMPARE(dock->mediaPreview(), media);
    QCOMPARE(dock->tabWidget()->currentIndex(), int(PreviewDock::mediaTab));
    VQ_WAIT_VERIFY(media->isVisible() && media->entries().size() == 8,
                   QStringLiteral("visible %1, %2 entries").arg(media->isVisible()).arg(media->entries().size()));
    // A different thumbnail from the first one, so the new slide show must start at the entry
    // clicked and not where the former one ended.
    QVERIFY2(clickThumbnail(4), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(slide() == ids.at(4), QString::number(slide()));
}

// Supplies main with a QApplication and runs the slots. The include after it is needed because the
// class with Q_OBJECT is declared in a source file, whose moc output has to be compiled together
// with it.
QTEST_MAIN(TestPreviewDockXvfb)
#include "tst_previewdock_xvfb.moc"
