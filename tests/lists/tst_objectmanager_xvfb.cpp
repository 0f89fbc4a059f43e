// The object manager on a real display over a title made here: 45 listed
// items over 10 pages with a hidden page reached by two jumps, a picture file
// used three times, a jump to a "Video" page with a player page, a sound of
// 59.6 s and an SVG text page; the pager and the durations read back by OCR,
// the filters, the pickers, the "Zobrazit" boxes and the text search.
#include "HtmlEditPage.h"
#include "ModalAnswerer.h"
#include "ScreenText.h"
#include "SvgTextBytes.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "lists/PixmapLabel.h"
#include "lists/SearchLetterCoordsData.h"
#include "lists/SearchLetterCoordsOverstrikeRect.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListButton.h"
#include "lists/ShowMediaListChBox.h"
#include "lists/ShowMediaListData.h"
#include "lists/ShowMediaListForm.h"
#include "lists/ShowMediaListModel.h"
#include "lists/ShowMediaListTV.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/detail/ShowItemDetail.h"
#include "player/media/VideoPlayerQtAV.h"
#include "props/SCIIImagesDialog.h"
#include "items/ImageItem.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/FileFacts.h"
#include "util/ItemIcons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <typeinfo>

namespace {

// Prepares and runs one statement on the default connection with the values bound in order. Any
// failure gives -1; otherwise the last insert id, where an id the driver cannot give turns into 0.
// That is why calls that need a new row test for > 0, while page inserts, updates and deletes test
// only for >= 0, which says no more than that the statement ran.
int omInsert(const QString &sql, const QVariantList &values = QVariantList())
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.prepare(sql))
        return -1;
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        return -1;
    return query.lastInsertId().toInt();
}

// Writes the item straight into the table, past the title object, so an open page or list knows
// nothing of it until it reads again. The place is fixed except for the left edge: top 20, 60 x
// 40, layer 1, not hidden. The owner column is not set here; cases that need another user's item
// update created_by afterwards.
int omItem(int page, const QString &type, const QString &name, const QString &src, int left, const QString &prevImg = QString())
{
    return omInsert(QStringLiteral("insert into items(pg_id, type, name, src, left, top, width, height, layer, "
                                   "prev_img, hidden) values(?, ?, ?, ?, ?, 20, 60, 40, 1, ?, 0);"),
                    {page, type, name, src, left, prevImg});
}

// True only for a normal end with exit code 0 within 60 seconds. A program that is not installed
// never starts, so the wait fails and the result is false as well.
bool omRun(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Counts pixels that are bright in red and green and clearly weaker in blue. Pure yellow (255,
// 255, 0) counts, as 255 - 0 > 60; white has a difference of 0 and does not, so a plain combo
// gives 0. The RGB32 conversion drops transparency before the colours are compared.
int omYellowPixels(QWidget *widget)
{
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.red() - c.blue() > 60)
                ++count;
        }
    return count;
}

// The text check reads from the screen, so a widget's rectangle has to be given in screen
// coordinates, not in those of its parent.
QRect omGlobalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Takes the addresses the desktop would be asked to open.
class OmUrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Grows by one for each address handed to the handler; the link case compares only its size.
    QList<QUrl> opened;
public slots:
    // Has to be a slot taking a QUrl: QDesktopServices finds the handler by its name and calls it
    // through the meta object.
    void open(const QUrl &url) { opened << url; }
};

// The marks lie in the scene among the page's own items, so they are told apart by their class.
// The order is the stacking order, not the reading order; a caller that compares positions has to
// sort them.
QList<vq::SearchLetterCoordsOverstrikeRect *> omMarks(QGraphicsScene *scene)
{
    QList<vq::SearchLetterCoordsOverstrikeRect *> marks;
    for (QGraphicsItem *item : scene->items(Qt::AscendingOrder))
        if (auto *mark = dynamic_cast<vq::SearchLetterCoordsOverstrikeRect *>(item))
            marks << mark;
    return marks;
}

// Writes rectangles in the form the data rows use, such as "10,100 20x20; 5,130 10x20". An empty
// list gives an empty text, which equals the QString() of the rows that expect no mark.
QString omRectsText(const QList<QRect> &rects)
{
    QStringList parts;
    for (const QRect &r : rects)
        parts << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return parts.join(QLatin1String("; "));
}

} // namespace

// The cases share one window, one title database and the ids kept below, and Qt Test runs them in
// the order they are declared. Many of them add items, so the exact count of 45 holds only for the
// first case, and one case takes the picture made by an earlier one. Cases that change filters,
// the search mode, the login or preferences put them back at their end, as the next case starts
// from what is left. A typical case opens the list, brings an item's row to the table, queues
// answers for modal dialogs and then presses the row's button.
class TestObjectManagerXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

    int audioId = -1;
    // The picture on hidden page 7. Its row is placed on the jump that leads there, so its media
    // id and place id differ.
    int hiddenPictureId = -1;
    // Jump on page 2 to the hidden page. The jump on page 5 leads there too, but the picture is
    // placed on this one.
    int firstJumpId = -1;
    // Jump on page 3 to the "Video" page 9; its row shows that page's player video.
    int videoJumpId = -1;
    // The object manager lists this script item, the navigation panel's list does not.
    int scriptId = -1;
    // The first of the 36 rectangles. It lies on page 1, the page the window shows, so its
    // visibility can be checked in the scene.
    int activeRectId = -1;
    // Stays false when the video could not be made; the checks that need a real video are then
    // skipped instead of failing.
    bool haveVideo = false;
    // Set by textAsPictureProperties and needed by thumbnailPicks, which fails at once while it is
    // still -1.
    int pictureId = -1;

    // Opens the manager through its menu action and waits until it is both visible and reports
    // that it was shown. Gives null when there is no list or the wait runs out, so each case
    // checks the result before using it.
    vq::ShowMediaList *objectManager()
    {
        trigger("actionManageItems");
        vq::ShowMediaList *list = window->objectManagerList.data();
        if (!list || !vqtest::waitUntil([list] { return list->isVisible() && list->wasShown(); }))
            return nullptr;
        return list;
    }

    // Lists everything again and shows the page holding the item's row; its
    // table row, or -1.
    int showRowOf(vq::ShowMediaList *list, int itemId)
    {
        // An earlier filter could hide the item, so the search text and the type are reset first,
        // and the button is pressed to apply them. The switch between objects and texts is not
        // touched here: the list has to be in object mode already.
        list->searchField()->clear();
        list->typeFilterCombo()->setCurrentIndex(0);
        list->butApplyFilter_clicked();
        const int position = slotOf(list, itemId);
        if (position < 0)
            return -1;
        // Paging is relative, so it starts from the first page. With 20 rows on a page, position
        // 43 needs 43 / 20 = 2 steps to the right and then stands in table row 43 % 20 = 3.
        list->on_pgLL_clicked();
        for (int page = 0; page < position / 20; ++page)
            list->on_pgR_clicked();
        return position % 20;
    }

    // Presses the created-by combo as the user does before it opens; its
    // entries as "text=data".
    QStringList pressAuthorCombo(vq::ShowMediaList *list)
    {
        QComboBox *combo = list->authorFilterCombo();
        // The entries are built by the press itself, so a real mouse press is sent to the combo
        // instead of reading what it holds from before.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(combo->rect().center()), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(combo, &press);
        // The press may open the popup; it is closed so that it does not take the input of the
        // following steps.
        combo->hidePopup();
        QStringList entries;
        // Text and data are joined so that one comparison checks both, and an entry whose shown
        // text differs from its stored login is seen.
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
        return entries;
    }

    // Position in the whole filtered listing, not in the shown page, or -1. It equals the table
    // row only for the first 20 rows while the first page is shown; otherwise it has to be split
    // into page and row by 20. By default it compares the media id, so a picture reached by a jump
    // is found by the picture's id and not by the jump's.
    int slotOf(vq::ShowMediaList *list, int itemId, bool media = true)
    {
        const QList<int> listed = list->listedRows();
        for (int i = 0; i < listed.size(); ++i) {
            // The values in listedRows() are indexes for rowAt(), not positions; the position is
            // the index i in that list.
            const vq::ShowMediaListData *row = list->rowAt(listed.at(i));
            if ((media ? row->mediaId : row->placeId) == itemId)
                return i;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        QVERIFY(openTitleWindow(QStringLiteral("objekty"), QStringLiteral("Objekty")));
        QDir folder(titleFolder);
        // Pages 2 to 10 get an id equal to their order, which lets the cases use one number for
        // both. Page 7 is hidden and page 9 is the "Video" page with category 3. Page 1 is already
        // there when the title is open.
        for (int ord = 2; ord <= 10; ++ord) {
            const int cat = ord == 9 ? 3 : 0;
            const QString name = ord == 9 ? QStringLiteral("Video") : QStringLiteral("Strana %1").arg(ord);
            QVERIFY(omInsert(QStringLiteral("insert into pages(id, doc_id, ord, hidden, cat_id, name) "
                                            "values(?, 1, ?, ?, ?, ?);"),
                             {ord, ord, ord == 7 ? 1 : 0, cat, name}) >= 0);
        }
        // The sound, the video of the player page and the SVG text.
        folder.mkpath(QStringLiteral("ext"));
        // The length of 59.6 seconds is chosen for the duration case: rounded it reads 1:00, cut
        // off it would read 0:59.
        QVERIFY(omRun(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"),
                                              folder.filePath(QStringLiteral("ext/zvuk.wav")), QStringLiteral("synth"),
                                              QStringLiteral("59.6"), QStringLiteral("sine"), QStringLiteral("440")}));
        folder.mkpath(QStringLiteral("swf/hrac"));
        // Only remembered, not verified, as the encoder may not be installed. The 90 frames give
        // the three seconds that the duration case expects as "0:03".
        haveVideo = omRun(QStringLiteral("gst-launch-1.0"),
                          {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=90"),
                           QStringLiteral("!"), QStringLiteral("vp8enc"), QStringLiteral("!"), QStringLiteral("webmmux"),
                           QStringLiteral("!"), QStringLiteral("filesink"),
                           QStringLiteral("location=") + folder.filePath(QStringLiteral("swf/hrac/v.webm"))});
        QFile player(folder.filePath(QStringLiteral("swf/hrac/JarisFLVPlayer.html")));
        QVERIFY(player.open(QIODevice::WriteOnly));
        // The player page names its video relative to its own folder, so the video has to lie
        // beside it in swf/hrac.
        player.write("<html><embed flashvars=\"source=v.webm&type=video\"></html>");
        player.close();
        folder.mkpath(QStringLiteral("swf/text"));
        QFile svg(folder.filePath(QStringLiteral("swf/text/SVGTEXT")));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        // Written without accents and in small letters, so that the search for "KŮŇ" can only
        // match by ignoring both case and accents.
        svg.write(vqtest::svgTextOfLines({QStringLiteral("zlaty kun na louce")}));
        svg.close();

        audioId = omItem(1, QStringLiteral("audio"), QStringLiteral("Zvuk"), QStringLiteral("ext/zvuk.wav"), 5);
        scriptId = omItem(1, QStringLiteral("script"), QStringLiteral("Skript"), QStringLiteral("q.show(1);"), 6);
        // The first of three items using the same picture file, which are listed as one row. It
        // alone has "Y" as its small picture, which is what the icons-only filter is checked with.
        QVERIFY(omItem(1, QStringLiteral("image"), QStringLiteral("Sdileny"), QStringLiteral("images/spol.png"), 7,
                       QStringLiteral("Y")) > 0);
        QVERIFY(omItem(3, QStringLiteral("image"), QStringLiteral("Sdileny 2"), QStringLiteral("images/spol.png"), 7) > 0);
        QVERIFY(omItem(4, QStringLiteral("image"), QStringLiteral("Sdileny 3"), QStringLiteral("images/spol.png"), 7) > 0);
        // Lies on page 7, which is hidden, so only the two jumps to "7" lead to it.
        hiddenPictureId = omItem(7, QStringLiteral("image"), QStringLiteral("Skryty"), QStringLiteral("images/skryty.png"), 1);
        firstJumpId = omItem(2, QStringLiteral("jump"), QStringLiteral("Skok A"), QStringLiteral("7"), 8);
        QVERIFY(omItem(5, QStringLiteral("jump"), QStringLiteral("Skok B"), QStringLiteral("7"), 8) > 0);
        videoJumpId = omItem(3, QStringLiteral("jump"), QStringLiteral("Skok V"), QStringLiteral("9"), 9);
        QVERIFY(omItem(9, QStringLiteral("web"), QStringLiteral("Hrac"), QStringLiteral("swf/hrac/JarisFLVPlayer.html"), 1) > 0);
        QVERIFY(omItem(10, QStringLiteral("web"), QStringLiteral("Text"), QStringLiteral("swf/text/index.html"), 1) > 0);
        // 36 rectangles fill the pages up to 45 listed rows.
        const int pages[] = {1, 2, 3, 4, 5, 6, 8, 9, 10};
        for (int i = 0; i < 36; ++i) {
            const vq::FileItem rect(-1, -1, QStringLiteral("rect"), 100 + i, 300, 30, 20, QString(), 112, QString(),
                                    QStringLiteral("Obdelnik %1").arg(i), QString(), QString(), 1, false, QString(), 0,
                                    false, false, 0, 0, QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX,
                                    INT_MIN, INT_MAX);
            // With i % 9 the rectangles go round the nine pages, four to each. They are inserted
            // through the title object, unlike the other items. The first one, i = 0, goes to page
            // 1 and becomes the rectangle the visibility case works with.
            const int id = vq::openTitle->insertRectRow(rect, pages[i % 9]);
            QVERIFY(id > 0);
            if (i == 0)
                activeRectId = id;
        }
        QVERIFY(audioId > 0 && scriptId > 0 && hiddenPictureId > 0 && firstJumpId > 0 && videoJumpId > 0);
        // The pages were inserted by plain SQL, so the title has to read them again before the
        // window can go to them.
        vq::openTitle->reloadPages(QSqlDatabase::database());
        // The first page shown again, with the items made here.
        QVERIFY(window->gotoPage(2));
        QVERIFY(window->gotoPage(1));
        // The scene is filled some time after the page change, so the rectangle is waited for; on
        // failure the page's items are printed.
        QVERIFY2(vqtest::waitUntil([this] { return window->pageScene()->getItemById(activeRectId) != nullptr; }),
                 qPrintable(vq::openTitle->activePageItemsText()));
    }

    void pagerAndRows()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        // Has to run before the cases that insert items of their own, as those make the listing
        // longer than 45.
        QCOMPARE(list->listedRows().size(), 45);
        QString read;
        // Reads the label as it is drawn on the screen, not its text property, so text that is cut
        // off or covered fails too.
        QVERIFY2(vqtest::waitForScreenText(omGlobalRect(list->form()->pgLabel), {QStringLiteral("Zobrazeno 1-20 ze 45")},
                                           &read),
                 qPrintable(read));
        // Two full pages of 20 leave five rows for the last one, which is why the label goes from
        // 41 to 45.
        QTest::mouseClick(list->form()->pgRR, Qt::LeftButton);
        QVERIFY2(vqtest::waitForScreenText(omGlobalRect(list->form()->pgLabel), {QStringLiteral("Zobrazeno 41-45 ze 45")},
                                           &read),
                 qPrintable(read));
        list->on_pgLL_clicked();

        // The hidden page's picture is listed once, on the first jump's page;
        // the shared file once.
        int hidden = 0;
        int shared = 0;
        for (int index : list->listedRows()) {
            const vq::ShowMediaListData *row = list->rowAt(index);
            if (row->mediaId == hiddenPictureId) {
                ++hidden;
                // Two jumps lead to the hidden page, yet the single row has to belong to the one
                // on page 2, not to the one on page 5.
                QCOMPARE(row->placeId, firstJumpId);
            }
            if (row->src == QLatin1String("images/spol.png"))
                ++shared;
        }
        QCOMPARE(hidden, 1);
        QCOMPARE(shared, 1);
        // Scripts belong in this list; the panel case checks the opposite for the panel's list.
        QVERIFY(slotOf(list, scriptId) >= 0);
    }

    void durationsBesideIcons()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        const int slot = slotOf(list, audioId);
        // A cell widget can be fetched by position only while its row is on the first page, so the
        // item has to be among the first 20.
        QVERIFY(slot >= 0 && slot < 20);
        list->on_pgLL_clicked();
        auto *cell = qobject_cast<QLabel *>(list->tableView()->indexWidget(list->listModel()->index(slot, 3)));
        QVERIFY(cell);
        QString read;
        // The file lasts 59.6 seconds, so the shown time is rounded to the nearest second.
        QVERIFY2(vqtest::waitForScreenText(omGlobalRect(cell), {QStringLiteral("1:00")}, &read), qPrintable(read));
        if (!haveVideo)
            QSKIP("no video could be made for the player page");
        // Looks up the file named inside the player page's HTML; the result has to be the full
        // path within the title folder.
        const QString video = vq::ShowMediaList::playerVideoOfPage(9);
        QCOMPARE(video, QDir(titleFolder).filePath(QStringLiteral("swf/hrac/v.webm")));
        QVERIFY2(vq::mediaDurationMs(video) > 0, qPrintable(QString::number(vq::mediaDurationMs(video))));
        const int jump = slotOf(list, videoJumpId);
        QVERIFY(jump >= 0 && jump < 20);
        // 'V' marks a jump whose target is a video page; the ordinary jumps lead to page 7
        // instead.
        QCOMPARE(list->rowAt(list->listedRows().at(jump))->jumpKind, 'V');
        auto *videoCell = qobject_cast<QLabel *>(list->tableView()->indexWidget(list->listModel()->index(jump, 3)));
        QVERIFY(videoCell);
        // The cell shows the video icon with the player video's duration
        // beside it (the icon alone is about as wide as high).
        const QPixmap cellPicture = videoCell->pixmap(Qt::ReturnByValue);
        QVERIFY(!cellPicture.isNull());
        // An icon alone is about square, so more than 20 pixels of extra width can only come from
        // the duration drawn beside it.
        QVERIFY2(cellPicture.width() > cellPicture.height() + 20, qPrintable(QString::number(cellPicture.width())));
        QCOMPARE(vq::ShowMediaList::durationText(vq::mediaDurationMs(video)), QStringLiteral("0:03"));
    }

    void panelListsNoScripts()
    {
        // The navigation panel keeps a list of its own, separate from the object manager's, and
        // its content follows other rules.
        window->navigPanelObj->showMediaList(QString());
        vq::ShowMediaList *panel = window->navigPanelObj->mediaList.data();
        QVERIFY(panel);
        QVERIFY(vqtest::waitUntil([panel] { return panel->wasShown(); }));
        QCOMPARE(slotOf(panel, scriptId), -1);
        // Without this the missing script would prove nothing, as an empty list would pass too.
        QVERIFY(slotOf(panel, audioId) >= 0);
        panel->hide();
    }

    void iconsOnlyAndYellowCombo()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        // On the first entry, which lists all types, the combo has no yellow; this is the base for
        // the comparison after another type is chosen.
        QCOMPARE(omYellowPixels(list->typeFilterCombo()), 0);
        list->typeFilterCombo()->setCurrentIndex(1);
        QVERIFY(list->form()->cbIconsOnly->isVisible());
        // The colour arrives with a later repaint, so it is waited for. More than 50 pixels are
        // asked for so that a few stray pixels do not pass as a yellow background.
        QVERIFY(vqtest::waitUntil([list] { return omYellowPixels(list->typeFilterCombo()) > 50; }));
        list->form()->cbIconsOnly->setChecked(true);
        // Neither the combo nor the box is relied on to refresh the listing; the filter is applied
        // by its button.
        list->butApplyFilter_clicked();
        // Several pictures are listed, but only the shared one on page 1 has "Y" as its small
        // picture, so one row is left.
        QCOMPARE(list->listedRows().size(), 1);
        QCOMPARE(list->rowAt(list->listedRows().first())->prevImg, QStringLiteral("Y"));
        list->form()->cbIconsOnly->setChecked(false);
        list->typeFilterCombo()->setCurrentIndex(0);
    }

    void playerModeHidesDetails()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        // The button toggles, so it is pressed only when the details are hidden. The check after
        // the mode change needs them shown at the start, or it would pass without anything
        // happening.
        if (list->areDetailsHidden())
            list->on_butMoreColumns_clicked();
        QVERIFY(!list->tableView()->isColumnHidden(2));
        trigger("actionModePlayer");
        QVERIFY(list->areDetailsHidden());
        QVERIFY(list->tableView()->isColumnHidden(2));
        // The same action switches back; otherwise the following cases would run in player mode.
        trigger("actionModePlayer");
    }

    void showBoxes()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        list->on_pgLL_clicked();
        const int slot = slotOf(list, activeRectId);
        // The check box is looked up by table row on the first page, so a position of 20 or more
        // would reach the wrong row.
        QVERIFY(slot >= 0 && slot < 20);
        QGraphicsItem *onPage = window->pageScene()->getItemById(activeRectId);
        QVERIFY(onPage && onPage->isVisible());
        QTest::mouseClick(list->slotCheckBox(slot), Qt::LeftButton, Qt::NoModifier,
                          list->slotCheckBox(slot)->rect().center());
        QVERIFY(!list->slotCheckBox(slot)->isChecked());
        // Either outcome counts as hidden: the item is taken out of the scene or it stays there
        // unseen. It is looked up anew each time because the item may be replaced meanwhile.
        QVERIFY(vqtest::waitUntil([this] {
            QGraphicsItem *item = window->pageScene()->getItemById(activeRectId);
            return !item || !item->isVisible();
        }));
        // The box of the jump-reached picture belongs to the jump.
        const int jumpSlot = slotOf(list, hiddenPictureId);
        QVERIFY(jumpSlot >= 0);
        list->on_pgLL_clicked();
        for (int page = 0; page < jumpSlot / 20; ++page)
            list->on_pgR_clicked();
        // Clears the box of the picture's row by table row, after the page holding that row was
        // brought up.
        list->applyShowCheckBox(jumpSlot % 20, false);
        QCOMPARE(readBack(QStringLiteral("select hidden from items where id = %1;").arg(activeRectId)).trimmed(),
                 QStringLiteral("1"));
        // The box of a jump-reached row works on the row's place: the jump becomes hidden and the
        // picture itself keeps 0. If the media id were used, the two results would be swapped. The
        // rectangle's own row, checked before, has the same id for both.
        QCOMPARE(readBack(QStringLiteral("select hidden from items where id = %1;").arg(firstJumpId)).trimmed(),
                 QStringLiteral("1"));
        QCOMPARE(readBack(QStringLiteral("select hidden from items where id = %1;").arg(hiddenPictureId)).trimmed(),
                 QStringLiteral("0"));
    }

    void textSearch()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        // This switch turns the list from objects to texts; the search field then looks in the
        // pages' texts, and the results are read through hitCount() and hitAt().
        list->form()->rbTxt->setChecked(true);
        list->searchField()->setText(QStringLiteral("KŮŇ"));
        list->butApplyFilter_clicked();
        // The only matching text is "zlaty kun na louce" on page 10, found although the search has
        // capitals and accents.
        QCOMPARE(list->hitCount(), 1);
        QCOMPARE(vq::openTitle->pageOrd(list->hitAt(0)->pageId), 10);
        // The hit's text starts at the match, not at the start of the line, where "zlaty" stands.
        QVERIFY(list->hitAt(0)->text.startsWith(QStringLiteral("kun")));
        // Back to objects, which the following cases and showRowOf() rely on.
        list->form()->rbObj->setChecked(true);
    }

    void editFromRows()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        const int text = omItem(4, QStringLiteral("text"), QStringLiteral("Upravit"), QStringLiteral("<p>stary</p>"), 2);
        QDir(titleFolder).mkpath(QStringLiteral("swf/hra1"));
        QFile config(QDir(titleFolder).filePath(QStringLiteral("swf/hra1/game1_config.xml")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><game1/>");
        config.close();
        const int game = omItem(4, QStringLiteral("game"), QString(), QStringLiteral("swf/hra1/game1_config.xml"), 3);
        // Becomes another user's item by the update below; its edit button has to be disabled.
        const int foreign = omItem(4, QStringLiteral("text"), QStringLiteral("Cizi"), QStringLiteral("<p>cizi</p>"), 4);
        QVERIFY(text > 0 && game > 0 && foreign > 0);
        QVERIFY(omInsert(QStringLiteral("update items set created_by = 'jiny' where id = ?;"), {foreign}) >= 0);
        list->searchField()->clear();
        list->typeFilterCombo()->setCurrentIndex(0);
        list->butApplyFilter_clicked();
        QVERIFY(slotOf(list, text) >= 0 && slotOf(list, game) >= 0 && slotOf(list, foreign) >= 0);
        // Like showRowOf(), but it keeps the filters, which were reset just above. It does not
        // check for -1, as all three items were found before.
        const auto showRow = [list, this](int id) {
            const int position = slotOf(list, id);
            list->on_pgLL_clicked();
            for (int page = 0; page < position / 20; ++page)
                list->on_pgR_clicked();
            return position % 20;
        };
        // Answers are used in the order they are queued: first the text editor, then the game
        // dialog. They have to be queued before the presses, because click() does not return while
        // a modal dialog is open.
        vqtest::ModalAnswerer answerer;
        answerer.pushDialog([](QWidget *editor) {
            vqtest::setHtmlEditPlainText(editor, QStringLiteral("novy obsah"));
            return 1;
        });
        QString configurator;
        answerer.pushDialog([&configurator](QWidget *dialog) {
            configurator = QLatin1String(dialog->metaObject()->className());
            return int(QDialog::Rejected);
        });
        const int textSlot = showRow(text);
        // Button 11 of a row edits the item; it is enabled here because the text is the user's
        // own.
        QVERIFY(list->slotButton(textSlot, 11)->isEnabled());
        list->slotButton(textSlot, 11)->click();
        // Only asks that the new text is contained, as the stored source is HTML with markup
        // around it.
        QVERIFY2(readBack(QStringLiteral("select src from items where id = %1;").arg(text)).contains(QLatin1String("novy obsah")),
                 qPrintable(readBack(QStringLiteral("select src from items where id = %1;").arg(text))));
        const int gameSlot = showRow(game);
        list->slotButton(gameSlot, 11)->click();
        // The row of game1_config.xml opens the dialog of the first game. The dialog is rejected,
        // as only its class matters here.
        QCOMPARE(configurator, QStringLiteral("vq::Game1Dialog"));
        const int foreignSlot = showRow(foreign);
        QVERIFY(!list->slotButton(foreignSlot, 11)->isEnabled());
        // Exactly the two queued dialogs were shown; the other user's row opened none.
        QCOMPARE(answerer.shown().size(), 2);
    }

    // "Další >" on the last row goes round to the first row and its page,
    // and the item is raised and framed on the page.
    void nextWrapsRound()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        list->searchField()->clear();
        list->typeFilterCombo()->setCurrentIndex(0);
        list->butApplyFilter_clicked();
        const QList<int> listed = list->listedRows();
        // The last row has to lie on a later page than the first, or the return to page 0 would
        // not be tested.
        QVERIFY(listed.size() > 20);
        list->on_pgRR_clicked();
        // Puts the current row straight into the model. The value is an index for rowAt(), as in
        // listedRows(), not a position in the table.
        list->listModel()->current = listed.last();
        const vq::ShowMediaListData *first = list->rowAt(listed.first());
        // The ids are copied before the press, so the later comparisons do not depend on the row
        // object after the list and the page have moved.
        const int firstPlace = first->placeId;
        const int firstPage = first->pgId;
        QVERIFY(list->nextHitButton()->isEnabled());
        list->nextHitButton()->click();
        QVERIFY2(vqtest::waitUntil([&] { return list->listModel()->current == listed.first(); }),
                 qPrintable(QString::number(list->listModel()->current)));
        // Pages of the list count from 0, so this is the first one.
        QCOMPARE(list->currentPage(), 0);
        QCOMPARE(vq::openTitle->activePageId(), firstPage);
        QGraphicsItem *marked = window->pageScene()->getItemById(firstPlace);
        QVERIFY(marked);
        // Raised this high, the item lies above the page's other items while it is marked.
        QCOMPARE(marked->zValue(), 1000.0);
        // The screen shows the mark until it is taken away.
        QGraphicsView *view = window->pageScene()->views().value(0);
        QVERIFY(view);
        // Taken in view coordinates and 8 pixels wider on each side, so the frame drawn around the
        // item is inside the picture.
        const QRect area = view->mapFromScene(marked->sceneBoundingRect()).boundingRect().adjusted(-8, -8, 8, 8);
        QImage framed;
        QVERIFY(vqtest::waitUntil([&] {
            framed = view->viewport()->grab(area).toImage();
            return !framed.isNull();
        }));
        list->clearMark();
        // The same area has to look different once the mark is gone, which proves that something
        // was drawn there before.
        QVERIFY(vqtest::waitUntil([&] { return view->viewport()->grab(area).toImage() != framed; }));
        list->on_pgLL_clicked();
    }

    // "Vlastnosti" opens the property dialog of every kind of row.
    void rowProperties_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        // The source "x" is no real file or address; the property dialog has to open whatever the
        // item points to.
        for (const char *type : {"line", "point", "rect", "poly", "polyline", "arc", "ellipse", "svg", "web", "text",
                                 "audio", "link", "note", "jump", "script"})
            QTest::newRow(type) << QString::fromLatin1(type) << QStringLiteral("x");
        // arg() replaces both places of %1, so game 2 gives swf/hra2/game2_config.xml.
        for (int game = 1; game <= 4; ++game)
            QTest::newRow(qPrintable(QStringLiteral("game%1").arg(game)))
                << QStringLiteral("game")
                << QStringLiteral("swf/hra%1/game%1_config.xml").arg(game);
    }

    void rowProperties()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        // Each data row adds one more item on page 4, so the listing grows from run to run;
        // showRowOf() finds the row wherever it lands.
        const int id = omItem(4, type, QStringLiteral("Vlastnosti ") + type, src, 11);
        QVERIFY(id > 0);
        const int slot = showRowOf(list, id);
        QVERIFY2(slot >= 0, qPrintable(type));
        vqtest::ModalAnswerer answerer;
        QString dialogClass;
        // Keeps the dialog's class only as proof that a dialog came up, then rejects it so nothing
        // is stored.
        answerer.pushDialog([&dialogClass](QWidget *dialog) {
            dialogClass = QLatin1String(dialog->metaObject()->className());
            return int(QDialog::Rejected);
        });
        list->slotButton(slot, 12)->click();
        QVERIFY2(!dialogClass.isEmpty(), qPrintable(type));
        // One press, one dialog: a message shown before or after the properties would make it two.
        QCOMPARE(answerer.shown().size(), 1);
    }

    // A text that the page shows as its picture has the picture's dialog.
    void textAsPictureProperties()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QDir(titleFolder).mkpath(QStringLiteral("images"));
        QVERIFY(picture.save(QDir(titleFolder).filePath(QStringLiteral("images/txtpic.png"))));
        // The text names the same file as its small picture that the image item below has as its
        // source, so both can be shown through one picture.
        const int text = omItem(1, QStringLiteral("text"), QStringLiteral("Jako obrazek"), QStringLiteral("<p>t</p>"), 12,
                                QStringLiteral("images/txtpic.png"));
        const int image = omItem(1, QStringLiteral("image"), QStringLiteral("Obrazek"), QStringLiteral("images/txtpic.png"),
                                 13);
        QVERIFY(text > 0 && image > 0);
        // Kept for thumbnailPicks, which needs a listed picture whose file exists.
        pictureId = image;
        // The text on the page as the picture item that shows texts through
        // their pictures.
        QGraphicsView *view = window->pageScene()->views().value(0);
        QVERIFY(view);
        // Puts a picture item with the text's id into the scene by hand. The lookup by id then
        // finds an ImageItem for a text row, which is the state this case is about.
        auto *shownAsPicture = new vq::ImageItem(view, vq::VarnelFile::getItem(text));
        window->pageScene()->addItem(shownAsPicture);
        QVERIFY(dynamic_cast<vq::ImageItem *>(window->pageScene()->getItemById(text)));
        // The dialog's class and the widgets it shows tell the dialogs apart.
        const auto dialogOf = [&](int id) {
            vqtest::ModalAnswerer answerer;
            QString dialogClass;
            answerer.pushDialog([&dialogClass](QWidget *dialog) {
                QStringList shownWidgets;
                for (QWidget *child : dialog->findChildren<QWidget *>())
                    if (child->isVisibleTo(dialog) && !child->objectName().isEmpty())
                        shownWidgets << child->objectName();
                shownWidgets.sort();
                dialogClass = QLatin1String(dialog->metaObject()->className()) + QLatin1Char(':')
                    + shownWidgets.join(QLatin1Char(','));
                return int(QDialog::Rejected);
            });
            const int slot = showRowOf(list, id);
            if (slot >= 0)
                list->slotButton(slot, 12)->click();
            return dialogClass;
        };
        const QString ofPicture = dialogOf(image);
        const QString ofText = dialogOf(text);
        // Deleting the item also takes it out of the scene. The text is then no longer shown as a
        // picture, so the next call has to get the plain text's dialog; the order of these three
        // calls is what makes them differ.
        delete shownAsPicture;
        const QString ofPlainText = dialogOf(text);
        // The picture's dialog offers the picture file, the text's does not.
        const QString pictureFile = QStringLiteral(",selSrc,");
        QVERIFY2(ofPicture.contains(pictureFile), qPrintable(ofPicture));
        QVERIFY2(ofText.startsWith(QLatin1String("vq::ItemProp:")) && ofText.contains(pictureFile), qPrintable(ofText));
        QVERIFY2(!ofPlainText.isEmpty() && !ofPlainText.contains(pictureFile), qPrintable(ofPlainText));
    }

    // The created-by entries are read afresh on each press: the logged-in
    // user first, "Anonymous" after it, then the other authors in login
    // order, only those with items of listed types.
    void createdByEntries()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        const QString before = window->currentUserLogin();
        const int page = 4;
        // Three authors have items of listed types. The "freehand" and "nezname" items are not of
        // a listed type, so cyril and dana must not appear.
        const QList<QPair<QString, QString>> authored = {{QStringLiteral("bara"), QStringLiteral("image")},
                                                         {QStringLiteral("adam"), QStringLiteral("text")},
                                                         {QStringLiteral("cyril"), QStringLiteral("freehand")},
                                                         {QStringLiteral("dana"), QStringLiteral("nezname")},
                                                         {QStringLiteral("<b>eva</b>"), QStringLiteral("rect")}};
        for (const auto &author : authored) {
            const int id = omItem(page, author.second, author.first, QStringLiteral("x"), 14);
            QVERIFY(id > 0);
            QVERIFY(omInsert(QStringLiteral("update items set created_by = ? where id = ?;"), {author.first, id}) >= 0);
        }
        // Authors of the earlier cases are left out of the comparisons.
        const QStringList mine = {QString(), QStringLiteral("Anonymous"), QStringLiteral("adam"), QStringLiteral("bara"),
                                  QStringLiteral("cyril"), QStringLiteral("dana"), QStringLiteral("<b>eva</b>")};
        const auto pressMine = [&] {
            QStringList entries;
            // Compares what stands after the first "=", which is the entry's data. The first
            // entry, "=", has empty data and is kept as well.
            for (const QString &entry : pressAuthorCombo(list))
                if (mine.contains(entry.section(QLatin1Char('='), 1)))
                    entries << entry;
            return entries;
        };
        // With nobody logged in, "Anonymous" follows the empty entry directly. The login with
        // markup comes before adam because "<" sorts before the letters.
        window->setCurrentUserLogin(QString());
        QCOMPARE(pressMine(), (QStringList{QStringLiteral("="), QStringLiteral("Anonymous=Anonymous"),
                                                      QStringLiteral("<b>eva</b>=<b>eva</b>"),
                                                      QStringLiteral("adam=adam"), QStringLiteral("bara=bara")}));
        list->authorFilterCombo()->setCurrentIndex(1);
        // The login moves "Anonymous" to the third entry; it stays chosen.
        window->setCurrentUserLogin(QStringLiteral("adam"));
        QCOMPARE(pressMine(), (QStringList{QStringLiteral("="), QStringLiteral("adam=adam"),
                                                      QStringLiteral("Anonymous=Anonymous"),
                                                      QStringLiteral("<b>eva</b>=<b>eva</b>"),
                                                      QStringLiteral("bara=bara")}));
        // The entries were rebuilt with adam second, so "Anonymous" moved from index 1 to 2 and
        // the choice moved with it. Authors left from earlier cases come after it and do not shift
        // these indexes.
        QCOMPARE(list->authorFilterCombo()->currentIndex(), 2);
        window->setCurrentUserLogin(QString());
        pressAuthorCombo(list);
        QCOMPARE(list->authorFilterCombo()->currentIndex(), 1);
        QCOMPARE(list->authorFilterCombo()->currentData().toString(), QStringLiteral("Anonymous"));
        // Another author stays chosen by its text.
        list->authorFilterCombo()->setCurrentIndex(list->authorFilterCombo()->findData(QStringLiteral("bara")));
        window->setCurrentUserLogin(QStringLiteral("adam"));
        pressAuthorCombo(list);
        QCOMPARE(list->authorFilterCombo()->currentData().toString(), QStringLiteral("bara"));
        // The login is shown as it is written, not as markup.
        list->authorFilterCombo()->setCurrentIndex(list->authorFilterCombo()->findData(QStringLiteral("<b>eva</b>")));
        // The text has to be the login letter by letter, with the tags in it.
        QCOMPARE(list->authorFilterCombo()->currentText(), QStringLiteral("<b>eva</b>"));
        list->authorFilterCombo()->setCurrentIndex(0);
        // The login is shared by all cases, and the owner checks on the rows depend on it.
        window->setCurrentUserLogin(before);
    }

    void touchButtons_data()
    {
        QTest::addColumn<int>("toolsSize");
        // Both sizes have to give 32 pixels: the font is half the tool size, and for the odd 65
        // the half is rounded down to 32.
        QTest::newRow("64") << 64;
        QTest::newRow("65") << 65;
    }

    void touchButtons()
    {
        QFETCH(int, toolsSize);
        // The preferences are global, so both values are kept here and put back at the end.
        const bool wasTouch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
        const int wasSize = vq::prefs.tabletToolsSize;
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
        vq::prefs.tabletToolsSize = toolsSize;
        // The kinds are the button numbers of a row, among them 0 for deleting, 10 for showing, 11
        // for editing, 12 for properties and 15 for the date.
        for (int kind : {0, 10, 11, 12, 13, 14, 15}) {
            vq::ShowMediaListButton button(QStringLiteral("x"), nullptr, 0, kind);
            QCOMPARE(button.styleSheet(), QStringLiteral("font-size:32px"));
        }
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, wasTouch);
        vq::prefs.tabletToolsSize = wasSize;
    }

    // Row buttons and cells on the user's own items and on another user's.
    void rowActions()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        const int own = omItem(4, QStringLiteral("rect"), QStringLiteral("Vlastni"), QStringLiteral("x"), 15);
        const int foreign = omItem(4, QStringLiteral("rect"), QStringLiteral("Cizi obdelnik"), QStringLiteral("x"), 16);
        QVERIFY(own > 0 && foreign > 0);
        QVERIFY(omInsert(QStringLiteral("update items set created_by = 'jiny' where id = ?;"), {foreign}) >= 0);

        // The name cell of one's own item: "Název", stored on OK.
        {
            vqtest::ModalAnswerer answerer;
            // Typed into the name question, which column 4 opens for an item the user may change.
            answerer.pushValue(QStringLiteral("Nove jmeno"));
            const int slot = showRowOf(list, own);
            QVERIFY(slot >= 0);
            list->slot_tableView_clicked(list->listModel()->index(slot, 4));
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().title, QStringLiteral("Název"));
            QCOMPARE(readBack(QStringLiteral("select name from items where id = %1;").arg(own)).trimmed(),
                     QStringLiteral("Nove jmeno"));
        }
        // Another user's item: no rename, no date.
        {
            vqtest::ModalAnswerer answerer;
            // Nothing is queued here, as no dialog is expected.
            const int slot = showRowOf(list, foreign);
            QVERIFY(slot >= 0);
            list->slot_tableView_clicked(list->listModel()->index(slot, 4));
            QCOMPARE(answerer.shown().size(), 0);
            QVERIFY(!list->slotButton(slot, 15)->isEnabled());
            // Refused by the title's owner check: no date is reported.
            const QString dated = readBack(QStringLiteral("select updated_on from items where id = %1;").arg(foreign));
            // Calls the handler directly, past the disabled button, so the refusal has to come
            // from further in and not only from the button's look.
            list->rowButtonClicked(slot, 15);
            QVERIFY(!answerer.sawText(QStringLiteral("Datum položky")));
            // The date read before the call has to be unchanged afterwards.
            QCOMPARE(readBack(QStringLiteral("select updated_on from items where id = %1;").arg(foreign)), dated);
        }
        // "Smazat" asks; No keeps the item.
        {
            vqtest::ModalAnswerer answerer;
            // Answers the question with No, so the item has to stay; the block after this one
            // still uses it.
            answerer.push(QMessageBox::No);
            const int slot = showRowOf(list, own);
            list->slotButton(slot, 0)->click();
            QCOMPARE(answerer.last().text, QStringLiteral("Opravdu smazat?"));
            QCOMPARE(readBack(QStringLiteral("select count(*) from items where id = %1;").arg(own)).trimmed(),
                     QStringLiteral("1"));
        }
        // The new date as the database stores it.
        {
            vqtest::ModalAnswerer answerer;
            const int slot = showRowOf(list, own);
            list->slotButton(slot, 15)->click();
            QCOMPARE(answerer.shown().size(), 1);
            // The message has to show the date read back from the database, not one worked out
            // separately, so the expected text is built from the stored value.
            const QString stored = readBack(QStringLiteral("select updated_on from items where id = %1;").arg(own)).trimmed();
            QVERIFY(!stored.isEmpty());
            QCOMPARE(answerer.last().text, QStringLiteral("Datum položky %1 bylo nastaveno na ").arg(own) + stored);
        }
    }

    // "Zobrazit" on a picture of another page opens the picture's detail
    // window from the row, without turning the page; a second press brings
    // the same window forward.
    void pictureRowOpensItsDetail()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        QDir(titleFolder).mkpath(QStringLiteral("images"));
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(QColor(30, 140, 60));
        QVERIFY(picture.save(QDir(titleFolder).filePath(QStringLiteral("images/detail.png"))));
        const int id = omItem(6, QStringLiteral("image"), QStringLiteral("Detailni"),
                              QStringLiteral("images/detail.png"), 18);
        QVERIFY(id > 0);
        const int pageBefore = vq::openTitle->activePageId();
        // The case has to start on another page than the picture's, or it could not show that the
        // page is not turned.
        QVERIFY(pageBefore != 6);
        const int slot = showRowOf(list, id);
        QVERIFY(slot >= 0);
        // The windows are told apart by a key made of the item's id and ":0".
        const QString key = QString::number(id) + QStringLiteral(":0");
        // Looks through the top-level windows each time it is called and counts only visible ones
        // with this key, so hidden or closed windows and details of other items are left out.
        const auto detailsOf = [&key]() {
            QList<vq::ShowItemDetail *> found;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *detail = qobject_cast<vq::ShowItemDetail *>(top);
                if (detail && detail->contentKey() == key && detail->isVisible())
                    found << detail;
            }
            return found;
        };
        vqtest::ModalAnswerer answerer;
        list->slotButton(slot, 10)->click();
        // The window may come up only after the press has returned, so it is waited for.
        VQ_WAIT_VERIFY(detailsOf().size() == 1, QStringLiteral("%1 detail windows").arg(detailsOf().size()));
        QCOMPARE(vq::openTitle->activePageId(), pageBefore);
        vq::ShowItemDetail *first = detailsOf().first();
        list->slotButton(slot, 10)->click();
        QCOMPARE(detailsOf().size(), 1);
        // The same pointer, and still only one window: the second press used the open window
        // instead of making another.
        QCOMPARE(detailsOf().first(), first);
        // No message or question came up on either press.
        QCOMPARE(answerer.shown().size(), 0);
        first->close();
        VQ_WAIT_VERIFY(detailsOf().isEmpty(), QStringLiteral("the detail window is still shown"));
    }

    // Links open only web addresses and files of the title.
    void linkRows_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web") << QStringLiteral("http://example.invalid/stranka") << true;
        // "@title" stands for the title's folder, which is known only at run time; linkRows() puts
        // the path in.
        QTest::newRow("title file") << QStringLiteral("@title/ext/zvuk.wav") << true;
        QTest::newRow("file elsewhere") << QStringLiteral("file:///etc/hostname") << false;
        QTest::newRow("path elsewhere") << QStringLiteral("/etc/hostname") << false;
        QTest::newRow("share") << QStringLiteral("smb://server/share/x.html") << false;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    }

    void linkRows()
    {
        QFETCH(QString, src);
        QFETCH(bool, opens);
        src.replace(QLatin1String("@title"), QDir(titleFolder).absolutePath());
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        OmUrlRecorder recorder;
        // Each scheme used in the data is caught here, so an address that gets through is recorded
        // and not opened on the desktop.
        for (const char *scheme : {"http", "file", "smb", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
        const int id = omItem(4, QStringLiteral("link"), QStringLiteral("Odkaz"), src, 17);
        QVERIFY(id > 0);
        const int slot = showRowOf(list, id);
        QVERIFY(slot >= 0);
        vqtest::ModalAnswerer answerer;
        list->slotButton(slot, 10)->click();
        // The handlers are taken away before the comparison, which leaves the function when it
        // fails; the recorder lives only as long as this call.
        for (const char *scheme : {"http", "file", "smb", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(recorder.opened.size(), opens ? 1 : 0);
    }

    // Jumps to video pages close the list, other jumps keep it open; the
    // video picker asks before taking a video of another album.
    void jumpsAndPicker()
    {
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        int slot = showRowOf(list, firstJumpId);
        QVERIFY(slot >= 0);
        list->slotButton(slot, 10)->click();
        // This jump leads to an ordinary page, so the list stays. The next one leads to the video
        // page, and the list closes.
        QVERIFY(list->isVisible());
        slot = showRowOf(list, videoJumpId);
        QVERIFY(slot >= 0);
        list->slotButton(slot, 10)->click();
        QVERIFY(!list->isVisible());
        // Both jumps switch pages through the event loop.
        const int videoPage = vq::openTitle->pageIdByOrd(9);
        // The jump has to be finished before going back, or it could still turn the page after
        // gotoPage(1).
        QVERIFY(vqtest::waitUntil([videoPage] { return vq::openTitle->activePageId() == videoPage; }));
        QVERIFY(window->gotoPage(1));

        const int video = omItem(4, QStringLiteral("video"), QStringLiteral("V albu"), QStringLiteral("video/a.webm"), 18);
        QVERIFY(video > 0);
        // Belonging to album 1 is what makes the picker ask before it takes this video.
        QVERIFY(omInsert(QStringLiteral("update items set album_id = 1 where id = ?;"), {video}) >= 0);
        vq::ShowMediaList picker(false, 2, -1, -1);
        picker.load(true, false, false);
        vqtest::ModalAnswerer answerer;
        // No: the pick has to fail, with no item selected and the picker not accepted.
        answerer.push(QMessageBox::No);
        QVERIFY(!picker.pickItem(video));
        QCOMPARE(answerer.last().title, QStringLiteral("Je už jinde"));
        QCOMPARE(picker.selectedItemId(), -1);
        QCOMPARE(picker.result(), 0);
    }

    // A double click on a thumbnail does what the row's "Vybrat" does.
    void thumbnailPicks()
    {
        QVERIFY(pictureId > 0);
        // Shown with show() and not run as a modal dialog, so the case goes on, clicks into it and
        // reads its result itself.
        vq::ShowMediaList picker(false, 3, -1, -1);
        picker.show();
        QVERIFY(vqtest::waitUntil([&picker] { return picker.wasShown(); }));
        picker.load(true, false, false);
        const int position = slotOf(&picker, pictureId);
        QVERIFY(position >= 0);
        picker.on_pgLL_clicked();
        for (int page = 0; page < position / 20; ++page)
            picker.on_pgR_clicked();
        const QModelIndex cell = picker.listModel()->index(position % 20, 3);
        vq::PixmapLabel *thumbnail = nullptr;
        // The thumbnails are made after the row is shown, so the cell may at first hold no such
        // label.
        QVERIFY(vqtest::waitUntil([&] {
            thumbnail = dynamic_cast<vq::PixmapLabel *>(picker.tableView()->indexWidget(cell));
            return thumbnail != nullptr;
        }));
        QTest::mouseDClick(thumbnail, Qt::LeftButton);
        QCOMPARE(picker.selectedItemId(), pictureId);
        // The double click both selects the item and accepts the dialog, as the button does.
        QCOMPARE(picker.result(), int(QDialog::Accepted));
    }

    // A thumbnail is made only of a picture within the title's picture size:
    // one over it is never decoded, so the row shows at most the placeholder
    // of a picture still to come (its small variant is asked for), never the
    // picture; one at the limit shows the picture 64 pixels high.
    void thumbnailsWithinThePictureLimit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("decoded");
        // 6400 x 4800 is the largest picture still decoded; one more column makes it too large,
        // although the file can be read.
        QTest::newRow("at the limit") << 6400 << true;
        QTest::newRow("one column over") << 6401 << false;
    }

    void thumbnailsWithinThePictureLimit()
    {
        QFETCH(int, width);
        QFETCH(bool, decoded);
        const QString name = QStringLiteral("images/limit%1.png").arg(width);
        {
            // Such a picture takes 6400 * 4800 * 4 bytes, about 123 MB, so the block frees it
            // before the list starts its own work.
            QImage picture(width, 4800, QImage::Format_RGB32);
            picture.fill(QColor(200, 40, 40));
            QDir(titleFolder).mkpath(QStringLiteral("images"));
            QVERIFY(picture.save(QDir(titleFolder).filePath(name)));
        }
        const int id = omItem(6, QStringLiteral("image"), QStringLiteral("Velky"), name, 19);
        QVERIFY(id > 0);
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        const int slot = showRowOf(list, id);
        QVERIFY(slot >= 0);
        const QList<int> listed = list->listedRows();
        int row = -1;
        // The method called below wants both numbers: the index for rowAt() and the table row,
        // which are equal only by chance.
        for (int i = 0; i < listed.size() && row < 0; ++i)
            if (list->rowAt(listed.at(i))->mediaId == id)
                row = listed.at(i);
        QVERIFY(row >= 0);
        // Makes this row's thumbnail at once, so the case does not have to wait for the list to
        // get to it.
        list->doOneRowPrev3(row, slot);
        auto *thumbnail = dynamic_cast<vq::PixmapLabel *>(list->tableView()->indexWidget(list->listModel()->index(slot, 3)));
        const QPixmap shown = thumbnail ? thumbnail->pixmap(Qt::ReturnByValue) : QPixmap();
        const QString seen = thumbnail ? QStringLiteral("a thumbnail of %1 x %2, centre %3")
                                             .arg(shown.width())
                                             .arg(shown.height())
                                             .arg(shown.toImage().pixelColor(shown.width() / 2, 32).name())
                                       : QStringLiteral("no thumbnail");
        // The picture's own colour at its middle says it was decoded.
        const bool picture = thumbnail && shown.toImage().pixelColor(shown.width() / 2, 32) == QColor(200, 40, 40);
        QVERIFY2(picture == decoded, qPrintable(seen));
        if (decoded)
            QCOMPARE(shown.size(), QSize(85, 64));
    }

    // Videos open only from the title's folders.
    void mediaRows_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("opens");
        QTest::newRow("title video") << QStringLiteral("swf/hrac/v.webm") << true;
        QTest::newRow("leaves the title") << QStringLiteral("../../outside.webm") << false;
        // "@outside" is replaced by the path of a file in a temporary folder, made anew for each
        // run.
        QTest::newRow("absolute") << QStringLiteral("@outside") << false;
    }

    void mediaRows()
    {
        QFETCH(QString, src);
        QFETCH(bool, opens);
        // Only the row that has to open needs the real video; the refused ones are checked without
        // it.
        if (opens && !haveVideo)
            QSKIP("no video could be made");
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString outsideFile = outside.filePath(QStringLiteral("outside.webm"));
        // The file does exist, so the absolute path is refused for where it lies and not because
        // nothing is there. Its content is the sound, as it is not meant to be played.
        QVERIFY(QFile::copy(QDir(titleFolder).filePath(QStringLiteral("ext/zvuk.wav")), outsideFile));
        src.replace(QLatin1String("@outside"), outsideFile);
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        const int id = omItem(4, QStringLiteral("video"), QStringLiteral("Video"), src, 19);
        QVERIFY(id > 0);
        const int slot = showRowOf(list, id);
        QVERIFY(slot >= 0);
        const auto players = [] {
            int count = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<vq::VideoPlayerQtAV *>(w) && w->isVisible())
                    ++count;
            return count;
        };
        // Compared as a difference, so a player left open from before does not matter.
        const int before = players();
        vqtest::ModalAnswerer answerer;
        list->slotButton(slot, 10)->click();
        QCOMPARE(players() - before, opens ? 1 : 0);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<vq::VideoPlayerQtAV *>(w))
                w->close();
    }

    // Printed-text hits marked over their letters: lines, the pitch of
    // one-letter words and coordinates that do not fit a rectangle.
    void printedHitMarks_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("coords");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("rects");
        // The points belong to letters only, the space has none. x and y lie 10 apart on the line
        // at 100, so their mark goes from 10 to 20 + 10 = 30 and is 20 wide; z starts the next
        // line and gets a mark of its own, 10 wide.
        QTest::newRow("third letter on the next line")
            << QStringLiteral("xyz uvw") << QStringLiteral("10,100;20,100;5,130;15,130;25,130;35,130")
            << QStringLiteral("xyz") << QStringLiteral("10,100 20x20; 5,130 10x20");
        // A single letter has no neighbour in its word to measure from. The next letter is 20
        // away, but it belongs to another word, so the width is 10 and not 20.
        QTest::newRow("one-letter words take 10")
            << QStringLiteral("q w e") << QStringLiteral("10,50;30,50;50,50") << QStringLiteral("w")
            << QStringLiteral("30,50 10x20");
        // Two letters use two points. The third point and the unreadable fourth are not looked at,
        // so they do not spoil the mark.
        QTest::newRow("points beyond the letters unread")
            << QStringLiteral("ab") << QStringLiteral("10,10;20,10;30,10;kaput") << QStringLiteral("ab")
            << QStringLiteral("10,10 20x20");
        // The step is 600 and the right end would be 2147483600 + 600, above 2147483647, so no
        // mark is made.
        QTest::newRow("right end past the largest number")
            << QStringLiteral("ab") << QStringLiteral("2147483000,10;2147483600,10") << QStringLiteral("ab")
            << QString();
        // The points themselves fit, but the step between them is 4000000000, which does not, so
        // no mark is made.
        QTest::newRow("steps past the largest number")
            << QStringLiteral("ab") << QStringLiteral("-2000000000,10;2000000000,10") << QStringLiteral("ab")
            << QString();
        // Three letters with two points: the word is still found, but no mark is made.
        QTest::newRow("too few points") << QStringLiteral("abc") << QStringLiteral("1,1;2,1") << QStringLiteral("abc")
                                        << QString();
    }

    void printedHitMarks()
    {
        QFETCH(QString, letters);
        QFETCH(QString, coords);
        QFETCH(QString, search);
        QFETCH(QString, rects);
        const int pageId = 6;
        // Leaves this data row's letters as the only printed text, so no hit comes from the row
        // before.
        QVERIFY(omInsert(QStringLiteral("delete from letter_coords;")) >= 0);
        QVERIFY(omInsert(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(?, ?, ?);"),
                         {pageId, letters, coords}) >= 0);
        // Done after the letters are stored and before searching, so that the title works with the
        // new ones.
        vq::openTitle->reloadPages(QSqlDatabase::database());
        vq::ShowMediaList *list = objectManager();
        QVERIFY(list);
        list->form()->rbTxt->setChecked(true);
        list->searchField()->setText(search);
        list->butApplyFilter_clicked();
        // Items may contain the searched letters too, so the hit has to come from printed text and
        // from page 6.
        int hit = -1;
        for (int h = 0; h < list->hitCount(); ++h)
            if (list->hitAt(h)->inPrintedText && list->hitAt(h)->pageId == pageId)
                hit = h;
        // The hit has to be found even in the rows that expect no mark; only the marking is left
        // out there.
        QVERIFY2(hit >= 0, qPrintable(QString::number(list->hitCount())));
        list->rowButtonClicked(hit, 10);
        QList<QRect> shown;
        const QList<vq::SearchLetterCoordsOverstrikeRect *> marks = omMarks(window->pageScene());
        for (vq::SearchLetterCoordsOverstrikeRect *mark : marks) {
            shown << mark->rect().toRect();
            QCOMPARE(mark->zValue(), 906.0);
            QCOMPARE(mark->brush().color(), QColor(255, 255, 0, 150));
            QVERIFY(mark->current);
        }
        // The scene gives the marks in stacking order. Sorted from the top down they follow the
        // lines, as the expected text does.
        std::sort(shown.begin(), shown.end(), [](const QRect &a, const QRect &b) { return a.y() < b.y(); });
        QCOMPARE(omRectsText(shown), rects);
        if (!marks.isEmpty()) {
            // The chosen hit blinks.
            const auto shownMarks = [this](bool visible) {
                // Asks the scene again on each try instead of holding on to the marks found
                // before.
                const QList<vq::SearchLetterCoordsOverstrikeRect *> now = omMarks(window->pageScene());
                return !now.isEmpty() && now.first()->isVisible() == visible;
            };
            // First hidden and then shown again: waiting for both tells blinking from a mark that
            // just vanishes.
            QVERIFY2(vqtest::waitUntil([&] { return shownMarks(false); }),
                     qPrintable(QString::number(omMarks(window->pageScene()).size())));
            QVERIFY(vqtest::waitUntil([&] { return shownMarks(true); }));
        }
        // Going back to objects has to take the marks off the page, and it leaves the mode the
        // other cases need.
        list->form()->rbObj->setChecked(true);
        QVERIFY(omMarks(window->pageScene()).isEmpty());
        QVERIFY(window->gotoPage(1));
    }

    void videoPicker()
    {
        vqtest::ModalAnswerer answerer;
        QStringList entries;
        int yellow = 0;
        // Runs while the picker is open and only collects what it sees. The comparisons come after
        // the dialog has closed, as QCOMPARE returns without a value and cannot stand in a
        // function that returns an int.
        answerer.pushDialog([&](QWidget *dialog) {
            auto *picker = qobject_cast<vq::ShowMediaList *>(dialog);
            if (!picker)
                return int(QDialog::Rejected);
            for (int i = 0; i < picker->typeFilterCombo()->count(); ++i)
                entries << picker->typeFilterCombo()->itemText(i);
            // Already yellow on its first entry, unlike the manager's combo, since a picker for
            // videos is limited to certain types from the start.
            yellow = picker->typeFilterCombo()->styleSheet().contains(QLatin1String("background: yellow")) ? 1 : 0;
            return int(QDialog::Rejected);
        });
        // The second argument picks what is offered: with 2 the list holds videos and jumps, as
        // the loop below checks for each row.
        vq::ShowMediaList picker(false, 2, -1, -1);
        picker.load(true, false, false);
        for (int index : picker.listedRows()) {
            const QString type = picker.rowAt(index)->type;
            QVERIFY2(type == QLatin1String("video") || type == QLatin1String("jump"), qPrintable(type));
        }
        QCOMPARE(vq::prompts::runDialog(&picker), int(QDialog::Rejected));
        // Choosing the other entry leaves the picker's combo yellow.
        picker.typeFilterCombo()->setCurrentIndex(1);
        QVERIFY(picker.typeFilterCombo()->styleSheet().contains(QLatin1String("background: yellow")));
        QCOMPARE(entries, (QStringList{QStringLiteral("Video"), QStringLiteral("Skok")}));
        QCOMPARE(yellow, 1);
        // A rejected picker leaves no item selected.
        QCOMPARE(picker.selectedItemId(), -1);
    }

    void itemPicker()
    {
        vqtest::ModalAnswerer answerer;
        const int picture = omItem(1, QStringLiteral("image"), QStringLiteral("Volba"), QStringLiteral("images/volba.png"), 3,
                                   QStringLiteral("Y"));
        QVERIFY(picture > 0);
        bool noChapterColumns = false;
        answerer.pushDialog([&](QWidget *dialog) {
            auto *picker = qobject_cast<vq::ShowMediaList *>(dialog);
            if (!picker)
                return int(QDialog::Rejected);
            // The columns 7 and 8 and the chapter filter do not belong in this picker. The finding
            // is kept for after the dialog, as it cannot be checked here.
            noChapterColumns = picker->tableView()->isColumnHidden(7) && picker->tableView()->isColumnHidden(8)
                && !picker->chapterFilter();
            // Picks the item from inside the open dialog and closes it with the result the pick
            // has set; a failed pick rejects it, and the image list then stays empty.
            return picker->pickItem(picture) ? picker->result() : int(QDialog::Rejected);
        });
        vq::SCIIImagesDialog dialog(QStringList(), 0, window);
        // Opens the picker and returns only when it is closed, so its answer had to be queued
        // before.
        dialog.on_pushButtonNew_clicked();
        // The dialog started with no images, so the one entry is the source of the picked item.
        QCOMPARE(dialog.images(), QStringList{QStringLiteral("images/volba.png")});
        QVERIFY(noChapterColumns);
    }
};

// Makes the application object and runs the cases. The .moc file is included after it because
// classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(TestObjectManagerXvfb)
#include "tst_objectmanager_xvfb.moc"
