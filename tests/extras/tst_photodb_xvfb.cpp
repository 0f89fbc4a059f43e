// The image bank dialog on a real X display against a loopback image bank:
// folders flowing over rows, the table's paging label and its sorting by
// real clicks on the header strip (read back by OCR), thumbnails and the
// red rows of missing ones, and the grid with its hatch and hover box.

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbSearchDialogModel.h"
#include "extras/imagebank/PhotodbSearchDialogPosW.h"
#include "extras/imagebank/PhotodbSearchDialogTV.h"
#include "extras/imagebank/PhotodbSearchDialogTVH.h"
#include "extras/imagebank/PhotodbSearchDialogThumbnails.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"
#include "ui_PhotodbSearchDialog.h"

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "PhotodbTable.h"
#include "ScreenText.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#include <memory>

using vq::PhotodbSearchDialog;
using vqtest::LoopbackHttpServer;

namespace {

// One flat colour for each good thumbnail, so a test can sample nearly any point of it on the
// screen and need not know how it was scaled.
const QColor xvfbThumbColour(30, 160, 60);
// Gives three table pages of 100, 100 and 50 rows, so the last page is only partly filled.
const int xvfbRecords = 250;
// The record whose thumbnail does not decode: its name "n249.png" stands
// first when the names run backwards.
const int xvfbBrokenId = 27;

QByteArray xvfbCell(const QByteArray &text)
{
    // "&" has to be replaced before "<". The other way round, the "&" of a fresh "&lt;" would be
    // escaped again and the cell would carry "&amp;lt;".
    QByteArray cell = text;
    cell.replace("&", "&amp;");
    cell.replace("<", "&lt;");
    return "<td>" + cell + "</td>";
}

QByteArray xvfbTopDirs()
{
    QByteArray rows;
    // Adding 100 and cutting the first digit pads the number to two places: 1 gives 101 and then
    // "01", 12 gives 112 and then "12".
    for (int i = 1; i <= 12; ++i)
        rows += "<tr><td>Slozka" + QByteArray::number(100 + i).mid(1) + "</td></tr>";
    return "<table id=\"images\">" + rows + "</table><table id=\"video\"></table>";
}

// Names out of step with the ids: sorting by name reorders the rows.
QByteArray xvfbFilterRows()
{
    QByteArray rows;
    for (int i = 1; i <= xvfbRecords; ++i) {
        // The number runs through (i * 37) % 250, padded to three digits by the cut-off 1000. As
        // 37 and 250 share no factor, each name occurs once. Id 27 gives 999 % 250 = 249, so
        // "n249.png"; id 250 gives 0, so "n000.png". These two are the ends of the name order that
        // sortByRealClicks() looks for.
        const QByteArray name = "n" + QByteArray::number(1000 + (i * 37) % xvfbRecords).mid(1) + ".png";
        rows += "<tr>" + xvfbCell(QByteArray::number(i)) + xvfbCell("Slozka01") + xvfbCell(name) + xvfbCell("x")
                + xvfbCell("y") + "</tr>";
    }
    return "<table id=\"images\">" + rows + "</table><table id=\"video\"></table>";
}

// The PNG goes into its cell as raw bytes, so xvfbCell() also escapes bytes of the picture that
// happen to be "&" or "<". The record xvfbBrokenId gets plain text that no image reader decodes.
QByteArray xvfbThumbs()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(xvfbThumbColour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QByteArray rows;
    for (int i = 1; i <= xvfbRecords; ++i)
        rows += "<tr>" + xvfbCell(QByteArray::number(i)) + xvfbCell(i == xvfbBrokenId ? QByteArray("no png") : png)
                + "</tr>";
    return "<table id=\"images\">" + rows + "</table><table id=\"video\"></table>";
}

// Each channel may differ by the tolerance on its own. Pure red with a tolerance of 60 therefore
// accepts red from 195 up with green and blue up to 60, which lets in the softened edges of drawn
// letters.
bool xvfbNear(QRgb pixel, const QColor &colour, int tolerance = 24)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance
           && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

QString xvfbText(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// Pending events run first, so that repaints already queued can reach the screen before the grab.
// The picture is of the whole screen, and callers use global widget coordinates as its pixel
// positions; that holds while the screen starts at (0, 0) and is not scaled.
QImage xvfbShot()
{
    QCoreApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QRect xvfbOnScreen(const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
}

} // namespace

// The tests share one dialog and run in the order of their declaration, each building on the state
// left by the one before. tablePages() loads the records and returns to page 0, sortByRealClicks()
// leaves the name order that the later tests need, and gridOnScreen() relies on the thumbnails
// fetched before it. Moving or running one alone can break it.
class TestPhotodbScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void foldersFlow();
    void tablePages();
    void sortByRealClicks();
    void thumbnailsAndRedRows();
    void gridOnScreen();

private:
    // A real click of the X pointer at the widget's point.
    void xdoClick(QWidget *widget, const QPoint &point);
    // The text of the visible row's name cell on the screen.
    QRect nameCell(int row) const;

    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<vqtest::ModalAnswerer> answers;
    std::unique_ptr<PhotodbSearchDialog> dialog;
};

void TestPhotodbScreen::initTestCase()
{
    vq::PhotodbThumbnailCache::setBudget(vq::PhotodbThumbnailCache::defaultBudget);
    server = std::make_unique<LoopbackHttpServer>();
    // The replies are in place before the dialog exists, so its first request already finds the
    // folders. The port for the dialog's address is known only after listen().
    server->setReply("/photodb/top_dirs.php", xvfbTopDirs());
    server->setReply("/photodb/filter.php", xvfbFilterRows());
    server->setReply("/photodb/thumbs.php", xvfbThumbs());
    QVERIFY(server->listen());
    answers = std::make_unique<vqtest::ModalAnswerer>();
    dialog = std::make_unique<PhotodbSearchDialog>(QStringLiteral("http://127.0.0.1:%1").arg(server->port()), nullptr);
    dialog->resize(560, 520);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The folder boxes are made from the reply, so no test may start before it has been taken in.
    VQ_WAIT_VERIFY(dialog->topDirsLoaded, QString::number(dialog->folderBoxes().size()));
}

void TestPhotodbScreen::cleanupTestCase()
{
    // The dialog goes first, while the server it talks to and the answerer of its message boxes
    // are still there.
    dialog.reset();
    answers.reset();
    server.reset();
}

// A failed check here leaves only this helper, not the test that called it. The caller goes on and
// then fails at its own wait for the effect of the click.
void TestPhotodbScreen::xdoClick(QWidget *widget, const QPoint &point)
{
    const QPoint global = widget->mapToGlobal(point);
    QString problem;
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                             QStringLiteral("click"), QStringLiteral("1")},
                            &problem),
             qPrintable(problem));
}

// The rectangle holds only for the present scroll position and column widths, so it is worked out
// anew for each use and not kept across a scroll or sort.
QRect TestPhotodbScreen::nameCell(int row) const
{
    vq::PhotodbSearchDialogTV *table = dialog->tableView;
    const QRect cell(table->columnViewportPosition(2), table->rowViewportPosition(row), table->columnWidth(2),
                     table->rowHeight(row));
    return xvfbOnScreen(table->viewport(), cell);
}

void TestPhotodbScreen::foldersFlow()
{
    // All twelve folders, checked, in rows as wide as the narrow dialog.
    const QList<QCheckBox *> boxes = dialog->folderBoxes();
    QCOMPARE(boxes.size(), 12);
    // A row is known by the y of its boxes: the set keeps each y once, so its size is the number
    // of rows.
    QSet<int> rows;
    for (const QCheckBox *box : boxes) {
        QVERIFY(box->isChecked());
        QVERIFY(box->isVisible());
        rows.insert(box->y());
        // right() is the last pixel inside the box, so a box that just fits ends at width - 1 and
        // "<" is the exact limit.
        QVERIFY2(box->geometry().right() < dialog->folderPanel->width(),
                 qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(box->text()).arg(box->geometry().right())
                                .arg(dialog->folderPanel->width())));
    }
    QVERIFY2(rows.size() >= 2, qPrintable(QString::number(rows.size())));
    // Wider, they take fewer rows.
    const int narrowRows = rows.size();
    dialog->resize(1200, 520);
    // The first two boxes may share a row before the resize too. The width above 600 is what shows
    // that the new size has reached the scroll area, as the dialog was only 560 wide.
    VQ_WAIT_VERIFY(dialog->folderBoxes().first()->y() == dialog->folderBoxes().at(1)->y()
                       && dialog->ui->scrollAreaWithCheckboxes->width() > 600,
                   QString::number(dialog->ui->scrollAreaWithCheckboxes->width()));
    QSet<int> wideRows;
    for (const QCheckBox *box : dialog->folderBoxes())
        wideRows.insert(box->y());
    QVERIFY2(wideRows.size() < narrowRows, qPrintable(QStringLiteral("%1, %2").arg(wideRows.size()).arg(narrowRows)));
}

void TestPhotodbScreen::tablePages()
{
    dialog->ui->cbShowModeRows->setChecked(true);
    QVERIFY(dialog->tableView->isVisible());
    QTest::mouseClick(dialog->ui->butApplyFilter, Qt::LeftButton);
    VQ_WAIT_COMPARE(vqtest::photodbVisibleRows(*dialog), 100);
    // The label takes the width of its new text.
    QLabel *pages = dialog->ui->pgLabel;
    // The rectangle for the text reader is taken once from the label's geometry. Taken before the
    // layout has widened the label, it would cut the text off.
    VQ_WAIT_VERIFY(pages->width() >= pages->sizeHint().width(),
                   QStringLiteral("%1 of %2").arg(pages->width()).arg(pages->sizeHint().width()));
    // The same rectangle serves both pages, and "201-250" is longer than "1-100". The 60 pixels
    // added on the left leave room if the label's edge moves.
    const QRect label = xvfbOnScreen(pages, pages->rect()).adjusted(-60, -2, 2, 2);
    QString read;
    QVERIFY2(vqtest::waitForScreenText(label, {QStringLiteral("Zobrazeno 1-100 ze 250")}, &read), qPrintable(read));
    xdoClick(dialog->ui->pgRR, dialog->ui->pgRR->rect().center());
    VQ_WAIT_COMPARE(vqtest::photodbVisibleRows(*dialog), 50);
    QVERIFY2(vqtest::waitForScreenText(label, {QStringLiteral("Zobrazeno 201-250 ze 250")}, &read), qPrintable(read));
    // Back to the first page, since the sort test reads the first and last name from row 0.
    xdoClick(dialog->ui->pgLL, dialog->ui->pgLL->rect().center());
    VQ_WAIT_COMPARE(dialog->currentPage, 0);
}

void TestPhotodbScreen::sortByRealClicks()
{
    vq::PhotodbSearchDialogTVH *strip = dialog->headerTable;
    // The strip numbers its columns differently from the table below: the name is column 5 here
    // and column 2 in nameCell().
    const QPoint nameLabel(strip->columnViewportPosition(5) + strip->columnWidth(5) / 2, strip->rowHeight(0) / 2);
    xdoClick(strip->viewport(), nameLabel);
    // The order is read from its lowest hex digit: 1 is the path, 2 the name, and 8 added to a
    // digit turns it round. The click brings the name to the front, so 0x54321 becomes 0x54312.
    // The second click makes the 2 an A, giving 0x5431A.
    VQ_WAIT_COMPARE(strip->sortOrder, 0x54312);
    QString read;
    QVERIFY2(vqtest::waitForScreenText(nameCell(0).adjusted(0, 0, 40, 0), {QStringLiteral("n000.png")}, &read),
             qPrintable(read));
    // Again: the other way.
    xdoClick(strip->viewport(), nameLabel);
    VQ_WAIT_COMPARE(strip->sortOrder, 0x5431A);
    QVERIFY2(vqtest::waitForScreenText(nameCell(0).adjusted(0, 0, 40, 0), {QStringLiteral("n249.png")}, &read),
             qPrintable(read));
    // Back to path, then name.
    xdoClick(strip->viewport(), QPoint(strip->columnViewportPosition(3) + strip->columnWidth(3) / 2,
                                       strip->rowHeight(0) / 2));
    // The path comes to the front and the name keeps its descending A behind it. All paths are
    // equal, so "n249.png" stays first, which gridOnScreen() checks.
    VQ_WAIT_COMPARE(strip->sortOrder, 0x543A1);
}

void TestPhotodbScreen::thumbnailsAndRedRows()
{
    // Every thumbnail of the page arrived; the broken one turns its row red.
    VQ_WAIT_VERIFY(dialog->pendingThumbRequests.isEmpty(), QString::number(dialog->pendingThumbRequests.size()));
    // A table row counts within its page, while shownRecords holds all pages, hence currentPage *
    // 100 + row. With the names descending the broken record is in row 0, and row 1 serves as the
    // good one.
    int brokenRow = -1;
    for (int row = 0; row < vqtest::photodbVisibleRows(*dialog); ++row)
        if (dialog->shownRecords.at(dialog->currentPage * 100 + row)->id == xvfbBrokenId)
            brokenRow = row;
    QVERIFY(brokenRow >= 0);
    dialog->tableView->scrollTo(dialog->resultModel->index(brokenRow, 0));
    // A direct neighbour, so that scrolling to the broken row has a good chance of showing both.
    const int goodRow = brokenRow == 0 ? 1 : brokenRow - 1;
    vq::PhotodbSearchDialogTV *table = dialog->tableView;
    const auto previewPoint = [table](int row) {
        return xvfbOnScreen(table->viewport(), QRect(table->columnViewportPosition(0) + 20,
                                                     table->rowViewportPosition(row) + 32, 1, 1))
            .topLeft();
    };
    QString seen;
    // Both signs must be seen in the same shot. Positions are computed again on each try, and
    // `seen` keeps the last colours for the failure message.
    const bool shown = vqtest::waitUntil([&]() {
        const QImage shot = xvfbShot();
        const QRgb preview = shot.pixel(previewPoint(goodRow));
        const QRect cell = nameCell(brokenRow);
        bool red = false;
        for (int y = cell.top(); y <= cell.bottom() && !red; ++y)
            for (int x = cell.left(); x <= cell.right() && !red; ++x)
                red = xvfbNear(shot.pixel(x, y), QColor(Qt::red), 60);
        seen = QStringLiteral("preview %1, red name %2").arg(xvfbText(preview)).arg(red);
        return xvfbNear(preview, xvfbThumbColour) && red;
    });
    QVERIFY2(shown, qPrintable(seen));
}

void TestPhotodbScreen::gridOnScreen()
{
    dialog->ui->cbShowModeRows->setChecked(false);
    vq::PhotodbSearchDialogThumbnails *grid = dialog->thumbnails;
    QVERIFY(grid->isVisible());
    // The broken record is laid out as well. If it counted as one without a size, it would stand
    // first and hold back all the others.
    VQ_WAIT_VERIFY(grid->laidOutCount == xvfbRecords, QString::number(grid->laidOutCount));
    // The first record is the one without a thumbnail.
    QCOMPARE(dialog->shownRecords.at(0)->id, xvfbBrokenId);
    const vq::PhotodbSearchDialogData *first = dialog->shownRecords.at(1);
    const QRect firstRect(first->gridX, first->gridY, first->thumbWidth, first->thumbHeight);
    QString seen;
    QVERIFY2(vqtest::waitUntil([&]() {
                 const QRgb pixel = xvfbShot().pixel(grid->mapToGlobal(firstRect.center()));
                 seen = xvfbText(pixel);
                 return xvfbNear(pixel, xvfbThumbColour);
             }),
             qPrintable(seen));
    // The pointer over a thumbnail brings its box with the grey brackets.
    QString problem;
    const QPoint over = grid->mapToGlobal(firstRect.center());
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QString::number(over.x()), QString::number(over.y())},
                            &problem),
             qPrintable(problem));
    VQ_WAIT_COMPARE(grid->hoveredId, first->id);
    // The bracket is looked for relative to the box's own corner, which is set only once the hover
    // has been taken in; hence the wait for hoveredId before it.
    const QPoint bracket = grid->mapToGlobal(QPoint(grid->boxX + 3, grid->boxY + 12));
    QVERIFY2(vqtest::waitUntil([&]() {
                 const QRgb pixel = xvfbShot().pixel(bracket);
                 seen = xvfbText(pixel);
                 return xvfbNear(pixel, QColor(127, 127, 127), 12);
             }),
             qPrintable(seen));
    // Thumbnails dropped from the cache are asked for again, hatched while
    // they are on their way.
    LoopbackHttpServer::Reply held;
    held.body = xvfbThumbs();
    held.holdAfter = 0;
    // The held reply must be set before the cache is emptied and the request goes out, or the
    // thumbnails could come back before the hatch is seen.
    server->setReply("/photodb/thumbs.php", held);
    vq::PhotodbThumbnailCache::clear();
    grid->requestVisibleThumbnails();
    grid->update();
    // From here the request is known to be waiting at the server, so the hatch stays until
    // releaseHeld() and the check below is no race.
    VQ_WAIT_VERIFY(server->heldCount() == 1, QString::number(server->heldCount()));
    QVERIFY2(vqtest::waitUntil([&]() {
                 const QImage shot = xvfbShot();
                 QSet<QRgb> colours;
                 // Sixteen pixels of one line near the thumbnail's top: two or more colours mean a
                 // pattern and not a flat fill, and the thumbnail colour must be gone from it.
                 for (int x = 0; x < 16; ++x)
                     colours.insert(shot.pixel(grid->mapToGlobal(QPoint(first->gridX + x, first->gridY + 4))));
                 seen = QString::number(colours.size());
                 return colours.size() >= 2 && !colours.contains(xvfbThumbColour.rgb());
             }),
             qPrintable(QStringLiteral("colours in the hatch row: ") + seen));
    server->releaseHeld();
    QVERIFY2(vqtest::waitUntil([&]() {
                 // The pointer still rests on the centre, so the sample is taken 8 pixels beside
                 // it, which is still inside a 40 pixel thumbnail.
                 const QRgb pixel = xvfbShot().pixel(grid->mapToGlobal(firstRect.center() + QPoint(8, 8)));
                 seen = xvfbText(pixel);
                 return xvfbNear(pixel, xvfbThumbColour);
             }),
             qPrintable(seen));
}

QTEST_MAIN(TestPhotodbScreen)
#include "tst_photodb_xvfb.moc"
