// The image bank's thumbnail grid (rows of thumbnails, the caption of those
// still without a size, hits, the hover box and label, the batches of
// thumbnails it asks for, what a click does) and the folder panel's flow.

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbSearchDialogPosW.h"
#include "extras/imagebank/PhotodbSearchDialogThumbnails.h"
#include "extras/imagebank/PhotodbThumbnail.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"

#include "ModalAnswerer.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using vq::PhotodbSearchDialogData;
using vq::PhotodbSearchDialogThumbnails;

namespace {

// A child of a fixed size for the folder flow.
class GridFixedHint : public QWidget
{
public:
    // The flow places its children by their size hints, so a fixed hint makes the expected
    // positions independent of font and style.
    GridFixedHint(const QSize &hint, QWidget *parent) : QWidget(parent), hint(hint) {}
    QSize sizeHint() const override { return hint; }

private:
    QSize hint;
};

} // namespace

// Each test gets its own dialog and a second grid in a scroll area of its own. That grid works on
// the dialog's shownRecords, so records added to the list after its construction are laid out too.
class TestPhotodbGrid : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls the handler by its name, so it has to remain a slot with this
    // signature.
    void handToDesktop(const QUrl &url) { handed.append(url); }

private slots:
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void caption_data();
    void caption();
    void hits_data();
    void hits();
    void hoverBox_data();
    void hoverBox();
    void hoverLabel_data();
    void hoverLabel();
    void batches();
    void painting();
    void clicks_data();
    void clicks();
    void folderFlow_data();
    void folderFlow();

private:
    // Records of the sizes (0 x 0: none yet), laid out in a grid whose
    // content is `width` wide.
    void layOut(const QList<QSize> &sizes, int width = 300);
    // The cursor over the grid point, and the hover updated.
    void hover(const QPoint &point);

    vqtest::ModalAnswerer *answers = nullptr;
    vq::PhotodbSearchDialog *dialog = nullptr;
    QScrollArea *area = nullptr;
    PhotodbSearchDialogThumbnails *grid = nullptr;
    QList<QUrl> handed;
};

void TestPhotodbGrid::init()
{
    answers = new vqtest::ModalAnswerer;
    dialog = new vq::PhotodbSearchDialog(QStringLiteral("http://127.0.0.1:1/banka"), nullptr);
    area = new QScrollArea;
    // A bar that is always there keeps the viewport's width the same whether or not the content is
    // too high, so the expected rows do not shift.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid = new PhotodbSearchDialogThumbnails(area, dialog->shownRecords, dialog);
    // The area now owns the grid, which is why cleanup() deletes only the area.
    area->setWidget(grid);
}

void TestPhotodbGrid::cleanup()
{
    // The grid goes with its area before the dialog, since it uses the dialog's list of records.
    delete area;
    area = nullptr;
    grid = nullptr;
    delete dialog;
    dialog = nullptr;
    delete answers;
    answers = nullptr;
    handed.clear();
}

void TestPhotodbGrid::layOut(const QList<QSize> &sizes, int width)
{
    for (int i = 0; i < sizes.size(); ++i) {
        // Ids start at 1 and follow the order of the sizes, so the tests can name a record by its
        // place; -1 is left for "none".
        auto *record = new PhotodbSearchDialogData(i + 1, QStringLiteral("A"), QStringLiteral("f%1.png").arg(i + 1),
                                                   "x", "y", 'I');
        record->thumbWidth = sizes.at(i).width();
        record->thumbHeight = sizes.at(i).height();
        // Nothing is asked for in these tests unless they say so.
        record->thumbState = 2;
        // The record goes into both lists: the dialog's full set and the shown ones that the grid
        // lays out.
        dialog->records.append(record);
        dialog->shownRecords.append(record);
    }
    // The bar and both frame edges are added on top, so that exactly `width` pixels remain for the
    // content.
    area->resize(width + area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth(), 400);
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area));
    // Laid out by a direct call, since the sizes were written into the records without the grid
    // being told.
    grid->layoutThumbnails();
}

void TestPhotodbGrid::hover(const QPoint &point)
{
    // updateHover() is given no point, so the real cursor has to be moved first. Calling it
    // directly spares the test from waiting for a mouse event.
    QCursor::setPos(grid->mapToGlobal(point));
    grid->updateHover();
}

void TestPhotodbGrid::rows_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QString>("places");   // x,y,rowHeight of each record
    QTest::addColumn<QSize>("content");
    // Margins and gaps are 3 pixels. The second starts at 3 + 100 + 3 = 106; the third would end
    // at 229 + 90 = 319, past 300, so it opens a row at 3 + 80 + 3 = 86. The height is 86 + 100 +
    // 3 = 189. The second record reports the row's height of 80, not its own 60.
    QTest::newRow("two in a row, one below") << QList<QSize>{{100, 80}, {120, 60}, {90, 100}}
                                             << "3,3,80 106,3,80 3,86,100" << QSize(300, 189);
    // 152 + 145 is 297, and the right margin makes it exactly 300, which still fits. One pixel
    // more in the next case gives 301, and the thumbnail moves down to 3 + 10 + 3 = 16.
    QTest::newRow("exactly full") << QList<QSize>{{146, 10}, {145, 20}} << "3,3,20 152,3,20" << QSize(300, 26);
    QTest::newRow("one pixel over") << QList<QSize>{{146, 10}, {146, 20}} << "3,3,10 3,16,20" << QSize(300, 39);
    // The first of a row is placed even when it does not fit, and the content grows to 3 + 400 + 3
    // = 406.
    QTest::newRow("wider than the grid") << QList<QSize>{{400, 50}} << "3,3,50" << QSize(406, 56);
}

void TestPhotodbGrid::rows()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(QString, places);
    QFETCH(QSize, content);
    layOut(sizes);
    QStringList seen;
    for (const PhotodbSearchDialogData *record : qAsConst(dialog->shownRecords))
        seen.append(QStringLiteral("%1,%2,%3").arg(record->gridX).arg(record->gridY).arg(record->rowHeight));
    QCOMPARE(seen.join(QLatin1Char(' ')), places);
    QCOMPARE(QSize(grid->contentWidth, grid->contentHeight), content);
    QCOMPARE(grid->size(), content);
    // -1 means no caption, as every record here has a size.
    QCOMPARE(grid->captionY, -1);
}

void TestPhotodbGrid::caption_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<int>("laidOut");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("captionY");
    QTest::addColumn<QString>("pageLabel");
    QList<QSize> ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QSize(50, 40));
    // The layout stops at the first record without a size. Three are placed and 10 - 3 = 7 wait,
    // with the caption below the row at 3 + 40 + 3 = 46.
    ten[3] = QSize(0, 0);
    // Those after the first without a size wait, even with one.
    QTest::newRow("fourth without a size") << ten << 3 << "Dalších 7..." << 46 << "Zobrazeno 3 z 10";
    // With nothing laid out the caption takes the top margin's place at 3. The label's preposition
    // changes with the number: "z 10" but "ze 2".
    QTest::newRow("none has a size") << QList<QSize>{{0, 0}, {0, 0}} << 0 << "Dalších 2..." << 3
                                     << "Zobrazeno 0 ze 2";
}

void TestPhotodbGrid::caption()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(int, laidOut);
    QFETCH(QString, text);
    QFETCH(int, captionY);
    QFETCH(QString, pageLabel);
    layOut(sizes);
    QCOMPARE(grid->laidOutCount, laidOut);
    QCOMPARE(grid->caption.text(), text);
    QCOMPARE(grid->captionY, captionY);
    // The content has to reach past the caption's line, or it could not be scrolled into view.
    QVERIFY(grid->contentHeight > captionY + 20);
    // The page label counts what the grid shows.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("pgLabel"))->text(), pageLabel);
}

void TestPhotodbGrid::hits_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("id");
    // 100 x 80 at (3, 3), 120 x 60 at (106, 3), 90 x 100 at (3, 86).
    QTest::newRow("first") << QPoint(3, 3) << 1;
    // The last pixel inside is 3 + 100 - 1 = 102 across and 3 + 80 - 1 = 82 down.
    QTest::newRow("first's last pixel") << QPoint(102, 82) << 1;
    QTest::newRow("gap between") << QPoint(104, 10) << -1;
    QTest::newRow("second") << QPoint(200, 50) << 2;
    // The row reaches down to 82, but the second thumbnail ends at 62. A hit needs the thumbnail
    // itself, not just its row.
    QTest::newRow("below the shorter second") << QPoint(200, 70) << -1;
    QTest::newRow("second row") << QPoint(50, 150) << 3;
    QTest::newRow("beside the last") << QPoint(150, 150) << -1;
    QTest::newRow("above all") << QPoint(10, 1) << -1;
    QTest::newRow("between the rows") << QPoint(10, 84) << -1;
}

void TestPhotodbGrid::hits()
{
    QFETCH(QPoint, point);
    QFETCH(int, id);
    layOut({{100, 80}, {120, 60}, {90, 100}});
    const PhotodbSearchDialogData *record = grid->recordAt(point);
    QCOMPARE(record ? record->id : -1, id);
}

void TestPhotodbGrid::hoverBox_data()
{
    QTest::addColumn<QSize>("thumb");
    QTest::addColumn<QPoint>("box");
    QTest::addColumn<QColor>("colour");
    // The position wanted for the box would lie left of the grid, so x is held at 0.
    QTest::newRow("narrow: never left of the grid") << QSize(40, 30) << QPoint(0, 6) << QColor(255, 0, 0, 110);
    QTest::newRow("square 100") << QSize(100, 100) << QPoint(40, 6) << QColor(255, 0, 0, 110);
    // Never below the grid's end.
    QTest::newRow("low thumbnail") << QSize(100, 20) << QPoint(40, 2) << QColor(255, 0, 0, 110);
}

void TestPhotodbGrid::hoverBox()
{
    QFETCH(QSize, thumb);
    QFETCH(QPoint, box);
    QFETCH(QColor, colour);
    // Two equal thumbnails, so that the hover can move from one to the other and the box must
    // follow.
    layOut({thumb, thumb});
    hover(QPoint(5, 5));
    QCOMPARE(grid->hoveredId, 1);
    QCOMPARE(QPoint(grid->boxX, grid->boxY), box);
    QCOMPARE(grid->labelColour, colour);
    // The second thumbnail: its own box.
    const PhotodbSearchDialogData *second = dialog->shownRecords.at(1);
    hover(QPoint(second->gridX + 1, second->gridY + 1));
    QCOMPARE(grid->hoveredId, 2);
    QVERIFY(grid->boxX >= second->gridX - 20);
    // Away from every thumbnail nothing is shown.
    hover(QPoint(grid->contentWidth - 1, grid->contentHeight - 1));
    QCOMPARE(grid->hoveredId, -1);
    QCOMPARE(grid->boxX, -1);
    QCOMPARE(grid->labelX, -1);
}

void TestPhotodbGrid::hoverLabel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("lines");
    QTest::newRow("joined by one slash") << "A/b" << "c.png" << "A/b/c.png" << 1;
    QTest::newRow("no second slash") << "A/" << "c.png" << "A/c.png" << 1;
    // The label is rich text, with its lines joined by "<br>", so "<" and "&" in a name must be
    // escaped to be shown as they are.
    QTest::newRow("escaped") << "A<b" << "x&y.png" << "A&lt;b/x&amp;y.png" << 1;
    QTest::newRow("broken after slashes") << "Zvirata/Velmi dlouhe jmeno slozky/dalsi slozka"
                                          << "obrazek.png"
                                          << "Zvirata/Velmi dlouhe jmeno slozky/dalsi slozka/obrazek.png" << 3;
}

void TestPhotodbGrid::hoverLabel()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(int, lines);
    layOut({{100, 80}}, 160);
    PhotodbSearchDialogData *record = dialog->shownRecords.first();
    record->path = path;
    record->name = name;
    // Laying out a shown grid may already have set a hover with the old name. Clearing it makes
    // the next update build the label from the new path.
    grid->clearHover();
    hover(QPoint(10, 10));
    // Lines end after a "/", each as wide as the grid allows.
    const QStringList parts = grid->label.text().split(QStringLiteral("<br>"));
    // Joined without the breaks, the pieces must give the whole path again, so breaking may
    // neither lose nor add a character.
    QCOMPARE(parts.join(QString()), label);
    QVERIFY2(parts.size() >= lines, qPrintable(grid->label.text()));
    // The last piece ends with the file name and is left out of this check.
    for (int i = 0; i + 1 < parts.size(); ++i)
        QVERIFY2(parts.at(i).endsWith(QLatin1Char('/')), qPrintable(grid->label.text()));
    QVERIFY(grid->labelX >= 0);
    QVERIFY(grid->labelX + grid->labelWidth <= grid->contentWidth);
    // Over the thumbnail's lower part when the row has no room below it.
    QCOMPARE(grid->labelY, qMax(0, record->gridY + record->rowHeight - grid->labelHeight));
}

// Follows thumbState through its values: 0 is not asked for yet, 1 is on its way, and 2 is not to
// be asked for.
void TestPhotodbGrid::batches()
{
    // 250 laid out, visible only the first rows; 30 more without a size.
    QList<QSize> sizes;
    for (int i = 0; i < 280; ++i)
        sizes.append(i < 250 ? QSize(40, 40) : QSize(0, 0));
    layOut(sizes);
    for (PhotodbSearchDialogData *record : qAsConst(dialog->shownRecords))
        record->thumbState = 0;
    grid->requestVisibleThumbnails();
    int asked = 0;
    int askedHidden = 0;
    const int bottom = area->viewport()->height();
    for (const PhotodbSearchDialogData *record : qAsConst(dialog->shownRecords)) {
        asked += record->thumbState == 1 ? 1 : 0;
        askedHidden += record->thumbState == 1 && record->gridY >= bottom ? 1 : 0;
    }
    // Six thumbnails of 40 pixels fit in a row of 300, since 3 + 6 * 43 = 261 and a seventh would
    // need 304. About ten rows show in the 400 pixel high area, so some 60 are asked for, within
    // the limit of 100 for one batch.
    QVERIFY2(asked > 0 && asked <= 100, qPrintable(QString::number(asked)));
    QCOMPARE(askedHidden, 0);
    QCOMPARE(dialog->pendingThumbRequests.size(), 1);
    // While a visible one is on its way, nothing more is asked.
    grid->requestVisibleThumbnails();
    QCOMPARE(dialog->pendingThumbRequests.size(), 1);
    // At the end of the grid the records without a size come in one batch.
    for (PhotodbSearchDialogData *record : qAsConst(dialog->shownRecords))
        record->thumbState = record->thumbWidth ? 2 : 0;
    QScrollBar *bar = area->verticalScrollBar();
    // The bar learns its range only after the layout has been handled. Set too early, the value
    // would be cut to the old maximum and the grid would not be at its end.
    QTRY_VERIFY2(bar->maximum() > 100, qPrintable(QString::number(bar->maximum())));
    bar->setValue(bar->maximum());
    grid->requestVisibleThumbnails();
    asked = 0;
    for (const PhotodbSearchDialogData *record : qAsConst(dialog->shownRecords))
        asked += record->thumbState == 1 ? 1 : 0;
    // The 250 with a size are marked 2, so just the 280 - 250 = 30 without one remain to be asked
    // for.
    QCOMPARE(asked, 30);
}

// Cached thumbnails are drawn at their size, those on their way hatched,
// the hover box over the thumbnail under the mouse.
void TestPhotodbGrid::painting()
{
    layOut({{40, 30}, {40, 30}, {100, 100}});
    QPixmap green(40, 30);
    green.fill(Qt::green);
    PhotodbSearchDialogData *first = dialog->shownRecords.at(0);
    vq::PhotodbThumbnail *entry = vq::PhotodbThumbnailCache::store('I', first->id, green, 40, 30);
    // Both directions are set by hand, so the grid finds the picture at the record and the cache
    // can clear that pointer later.
    entry->owner = first;
    first->thumbnail = entry;
    dialog->shownRecords.at(1)->thumbState = 1;
    const PhotodbSearchDialogData *third = dialog->shownRecords.at(2);
    // The third thumbnail is hovered, which keeps the box off the two others whose pixels are
    // checked.
    hover(QPoint(third->gridX + 50, third->gridY + 90));
    QCOMPARE(grid->hoveredId, third->id);
    QImage image(grid->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Rendering into an image gives exact colours without a look at the screen, so the pixels are
    // compared with no tolerance.
    grid->render(&image);
    QCOMPARE(image.pixel(first->gridX + 20, first->gridY + 15), qRgb(0, 255, 0));
    const PhotodbSearchDialogData *second = dialog->shownRecords.at(1);
    QSet<QRgb> hatch;
    for (int x = 0; x < 16; ++x)
        hatch.insert(image.pixel(second->gridX + x, second->gridY + 4));
    QVERIFY2(hatch.size() >= 2, "the waiting thumbnail is not hatched");
    // The box's grey brackets and black plus.
    QCOMPARE(image.pixel(grid->boxX + 3, grid->boxY + 12), qRgb(127, 127, 127));
    QCOMPARE(image.pixel(grid->boxX + 15, grid->boxY + 12), qRgb(0, 0, 0));
    // The cache is static and cleanup() does not empty it. Clearing it here keeps this picture
    // from turning up under id 1 in a later test.
    vq::PhotodbThumbnailCache::clear();
}

void TestPhotodbGrid::clicks_data()
{
    QTest::addColumn<QPoint>("offset");   // from the box's corner; (-1, -1) outside it
    QTest::addColumn<QString>("title");
    QTest::newRow("on the thumbnail: shown") << QPoint(-1, -1) << "";
    // The box is split between x 29 and 30: the two cases click the last pixel of the left cell
    // and the first of the right one.
    QTest::newRow("left cell: inserted") << QPoint(29, 10) << "Neimplementováno";
    QTest::newRow("right cell: saved") << QPoint(30, 10) << "Uložení souboru";
}

void TestPhotodbGrid::clicks()
{
    QFETCH(QPoint, offset);
    QFETCH(QString, title);
    layOut({{100, 100}});
    PhotodbSearchDialogData *record = dialog->shownRecords.first();
    record->type = 'V';
    record->path = QStringLiteral("C/");
    record->name = QStringLiteral("film.mp4");
    // The handler catches the address that would otherwise go to the desktop's browser. It is
    // taken off right after the click, before any check that could leave the test early.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "handToDesktop");
    // The hover comes first because the box's corner, from which the click point is counted, is
    // set by it.
    hover(QPoint(10, 60));
    QCOMPARE(grid->hoveredId, record->id);
    const QPoint at = offset.x() < 0 ? QPoint(10, 60) : QPoint(grid->boxX, grid->boxY) + offset;
    QTest::mouseClick(grid, Qt::LeftButton, {}, at);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    if (title.isEmpty()) {
        // The path's own slash and the joining one both reach the address.
        QCOMPARE(handed.size(), 1);
        QVERIFY2(handed.first().toString().endsWith(QStringLiteral("/indexer/C//film.mp4")),
                 qPrintable(handed.first().toString()));
        return;
    }
    QVERIFY(handed.isEmpty());
    // The list is checked before first() is called on it, which must not be done on an empty list.
    QVERIFY(!answers->shown().isEmpty());
    QCOMPARE(answers->shown().first().title, title);
}

void TestPhotodbGrid::folderFlow_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QSize>("flow");
    // Three boxes need 240 of 200 pixels, so the third wraps to y 20 and the flow is 40 high,
    // which fits the area.
    QTest::newRow("two and one") << QSize(200, 100) << "0,0 80,0 0,20" << QSize(200, 40);
    QTest::newRow("all in one row") << QSize(300, 100) << "0,0 80,0 160,0" << QSize(300, 20);
    // At 170 two boxes fit in a row, but the two rows need 40 of 30 pixels. A scroll bar must come
    // in, and beside it only one box fits, giving three rows and 60. The width 0 stands for the
    // area less the bar, which depends on the style.
    QTest::newRow("too low: again beside the scroll bar") << QSize(170, 30) << "0,0 0,20 0,40" << QSize(0, 60);
}

void TestPhotodbGrid::folderFlow()
{
    QFETCH(QSize, area);
    QFETCH(QString, places);
    QFETCH(QSize, flow);
    QScrollArea scroll;
    // Without a frame the viewport is as large as the area, so the sizes in the data are the ones
    // the flow gets.
    scroll.setFrameShape(QFrame::NoFrame);
    scroll.resize(area);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    auto *panel = new vq::PhotodbSearchDialogPosW(&scroll);
    for (int i = 0; i < 3; ++i)
        new GridFixedHint(QSize(80, 20), panel);
    panel->relayout();
    QStringList seen;
    // Children are listed in the order they were made, which is the order of the expected places.
    for (const QWidget *child : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        seen.append(QStringLiteral("%1,%2").arg(child->x()).arg(child->y()));
    QCOMPARE(seen.join(QLatin1Char(' ')), places);
    const int barWidth = scroll.verticalScrollBar()->sizeHint().width();
    QCOMPARE(panel->flowWidth, flow.width() ? flow.width() : area.width() - barWidth);
    QCOMPARE(panel->flowHeight, flow.height());
    // A resize of the area flows them again.
    scroll.resize(400, 100);
    // relayout() is not called here: the panel has to notice the resize itself. 240 pixels fit in
    // 400, so one row of 20 remains.
    QCOMPARE(panel->flowHeight, 20);
    delete panel;
}

QTEST_MAIN(TestPhotodbGrid)
#include "tst_photodbgrid.moc"
