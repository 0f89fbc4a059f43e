// The image bank's result table: its model, the strip of sort labels and
// column borders above it, the preview column and the fitting of the
// column widths.

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "ui_PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbSearchDialogModel.h"
#include "extras/imagebank/PhotodbSearchDialogModelH.h"
#include "extras/imagebank/PhotodbSearchDialogPreviewSID.h"
#include "extras/imagebank/PhotodbSearchDialogTV.h"
#include "extras/imagebank/PhotodbSearchDialogTVH.h"

#include "app/PrefStore.h"

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "PhotodbTable.h"
#include "WaitUntil.h"

#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

using vq::PhotodbSearchDialog;
using vqtest::LoopbackHttpServer;

namespace {

// Reply for the folder list: two image folders, A and B, and a video table that is present but
// empty. openSearched() waits for this list before it searches.
const QByteArray tableTopDirs = "<table id=\"images\"><tr><td>A</td></tr><tr><td>B</td></tr></table>"
                                "<table id=\"video\"></table>";

// Three pictures: created 3, 2, 1 and ids 3, 1, 2.
const QByteArray tableRows = "<table id=\"images\">"
                             "<tr><td>3</td><td>A</td><td>b.png</td><td>3</td><td>y</td></tr>"
                             "<tr><td>1</td><td>B</td><td>a.png</td><td>2</td><td>y</td></tr>"
                             "<tr><td>2</td><td>A</td><td>c.png</td><td>1</td><td>y</td></tr>"
                             "</table><table id=\"video\"><tr><td>9</td><td>A</td><td>d.mp4</td><td>0</td>"
                             "<td>y</td></tr></table>";

// Gives the files in the order the table shows them, so a test can check a sort by comparing one
// joined string.
QStringList tableFiles(const PhotodbSearchDialog &dialog)
{
    QStringList files;
    for (int row = 0; row < vqtest::photodbVisibleRows(dialog); ++row)
        files.append(vqtest::photodbRowFile(dialog, row));
    return files;
}

// The viewport point of the strip over the middle of its column.
QPoint stripCentre(const vq::PhotodbSearchDialogTVH *strip, int column)
{
    return QPoint(strip->columnViewportPosition(column) + strip->columnWidth(column) / 2, 8);
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so each one starts with a new server and
// no dialog. Tests that need a filled table call openSearched() first; the model, delegate and
// width tests use their objects directly and leave the dialog null.
class TestPhotodbTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modelRoles_data();
    void modelRoles();
    void stripModel();
    void stripHits_data();
    void stripHits();
    void labelClicksSort();
    void stripDragResizes();
    void tableBorderDrag();
    void sharedWidths_data();
    void sharedWidths();
    void previewPainted_data();
    void previewPainted();
    void keys();
    void touchSizes_data();
    void touchSizes();

private:
    // A dialog shown at a fixed size over the loopback service, searched.
    void openSearched();

    LoopbackHttpServer *server = nullptr;
    vqtest::ModalAnswerer *answers = nullptr;
    PhotodbSearchDialog *dialog = nullptr;
};

void TestPhotodbTable::init()
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    server = new LoopbackHttpServer;
    server->setReply("/photodb/top_dirs.php", tableTopDirs);
    server->setReply("/photodb/filter.php", tableRows);
    QVERIFY(server->listen());
    answers = new vqtest::ModalAnswerer;
}

// The dialog goes before the server it was opened over. A test that never opened one passes a null
// pointer to delete, which does nothing. The pointers are cleared because the same test object
// serves the next row.
void TestPhotodbTable::cleanup()
{
    delete dialog;
    dialog = nullptr;
    delete answers;
    answers = nullptr;
    delete server;
    server = nullptr;
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
}

void TestPhotodbTable::openSearched()
{
    dialog = new PhotodbSearchDialog(QStringLiteral("http://127.0.0.1:%1").arg(server->port()), nullptr);
    dialog->ui->cbShowModeRows->setChecked(true);
    dialog->resize(1024, 520);
    dialog->show();
    // The wait also ends when the dialog is no longer visible, so a dialog that has closed is
    // reported by the next check and not by a timeout.
    VQ_WAIT_VERIFY(dialog->topDirsLoaded || !dialog->isVisible(), QString::number(dialog->folderBoxes().size()));
    QVERIFY(dialog->isVisible());
    // No wait follows, so search() has to leave the table filled when it returns: three pictures
    // and one video make 4 rows.
    dialog->search();
    QCOMPARE(vqtest::photodbVisibleRows(*dialog), 4);
}

// Rows count from the top of the page: with an offset of 100, row 0 is record 100, row 36 is
// record 136 and row 37 has no record. The alignments are Qt flags added up: 0x81 is left (0x01)
// with vertically centred (0x80), 0x84 is horizontally centred (0x04) with the same.
void TestPhotodbTable::modelRoles_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<bool>("red");
    QTest::addColumn<int>("alignment");
    // The last page holds records 100 to 136 of 137.
    QTest::newRow("path") << 0 << 1 << QVariant(QStringLiteral("P100")) << false << 0x81;
    QTest::newRow("name") << 0 << 2 << QVariant(QStringLiteral("n100.png")) << false << 0x81;
    QTest::newRow("created as bytes") << 0 << 3 << QVariant(QByteArray("c100")) << false << 0x84;
    QTest::newRow("changed as bytes") << 0 << 4 << QVariant(QByteArray("m100")) << false << 0x84;
    QTest::newRow("type word") << 0 << 5 << QVariant(QStringLiteral("Obrázek")) << false << 0x84;
    QTest::newRow("preview column has no text") << 0 << 0 << QVariant() << false << 0x81;
    QTest::newRow("button column has no text") << 0 << 7 << QVariant() << false << 0x84;
    QTest::newRow("no thumbnail: red") << 1 << 2 << QVariant(QStringLiteral("n101.png")) << true << 0x81;
    QTest::newRow("last record") << 36 << 1 << QVariant(QStringLiteral("P136")) << false << 0x81;
    QTest::newRow("beyond the records") << 37 << 1 << QVariant() << false << 0x81;
    QTest::newRow("last row") << 99 << 5 << QVariant() << false << 0x84;
}

void TestPhotodbTable::modelRoles()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, text);
    QFETCH(bool, red);
    QFETCH(int, alignment);
    QList<vq::PhotodbSearchDialogData *> records;
    for (int i = 0; i < 137; ++i) {
        records.append(new vq::PhotodbSearchDialogData(i, QStringLiteral("P%1").arg(i), QStringLiteral("n%1.png").arg(i),
                                                       "c" + QByteArray::number(i), "m" + QByteArray::number(i), 'I'));
        // Record 101 alone gets thumbState 2. It is row 1 of the page, the one row expected in
        // red.
        records.last()->thumbState = i == 101 ? 2 : 0;
    }
    QFont font(QStringLiteral("DejaVu Sans"), 13);
    vq::PhotodbSearchDialogModel model(font);
    model.setRecords(&records);
    model.rowOffset = 100;
    // The page has 100 rows even though only 37 records are left for it, so the rows past the last
    // record exist and must come out without text.
    QCOMPARE(model.rowCount(), 100);
    QCOMPARE(model.columnCount(), 9);
    const QModelIndex index = model.index(row, column);
    QCOMPARE(model.data(index), text);
    QCOMPARE(model.data(index, Qt::ForegroundRole).isValid(), red);
    if (red)
        QCOMPARE(model.data(index, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QCOMPARE(model.data(index, Qt::FontRole).value<QFont>(), font);
    QCOMPARE(model.data(index, Qt::TextAlignmentRole).toInt(), alignment);
    QVERIFY(!model.data(index, Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(model.index(-1, 1), Qt::FontRole).isValid());
    qDeleteAll(records);
}

void TestPhotodbTable::stripModel()
{
    QFont underlined;
    underlined.setUnderline(true);
    const QStringList labels{QStringLiteral("Náhled"), QStringLiteral("Cesta"), QStringLiteral("Název"),
                             QStringLiteral("Vytvořen"), QStringLiteral("Změněn"), QStringLiteral("Typ")};
    // Six labels serve 21 columns: label k sits in column 2k + 1, so the last one, k = 5, is in
    // column 11. The even columns from 2 on are the grey borders; column 0 is even too but keeps
    // the label background.
    vq::PhotodbSearchDialogModelH model(QBrush(Qt::yellow), QFont(), underlined, labels);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 21);
    QStringList shown;
    for (int column = 0; column < 21; ++column) {
        const QModelIndex index = model.index(0, column);
        if (model.data(index).isValid())
            shown.append(QStringLiteral("%1:%2").arg(column).arg(model.data(index).toString()));
        const QColor background = model.data(index, Qt::BackgroundRole).value<QBrush>().color();
        QCOMPARE(background, QColor(column > 0 && column % 2 == 0 ? Qt::gray : Qt::yellow));
        QCOMPARE(model.data(index, Qt::FontRole).value<QFont>().underline(), column != 1);
        QCOMPARE(model.data(index, Qt::TextAlignmentRole).toInt(), 0x84);
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), QStringLiteral("1:Náhled 3:Cesta 5:Název 7:Vytvořen 9:Změněn 11:Typ"));
}

// Kind 0 is a border and kind 1 a label, and the number is then the table column to resize or to
// sort by; -1 is no hit. Border column 2k + 2 belongs to table column k, so strip column 6 gives
// 2, and so does label column 5.
void TestPhotodbTable::stripHits_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("offset");   // from the column's left edge; -1 its middle, -2 its last pixel
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::newRow("frame column") << false << 0 << 0 << -1 << -1;
    QTest::newRow("border after the name") << false << 6 << 0 << 0 << 2;
    QTest::newRow("name label") << false << 5 << -1 << 1 << 2;
    QTest::newRow("type label") << false << 11 << -1 << 1 << 5;
    QTest::newRow("preview label does not sort") << false << 1 << -1 << -1 << -1;
    // The border column is a single pixel wide, so the pixels next to it count as the border too:
    // the last pixel of strip column 3 grabs border 1, its first pixel border 0.
    QTest::newRow("last pixel of the path: its border") << false << 3 << -2 << 0 << 1;
    QTest::newRow("first pixel of the path: the preview's border") << false << 3 << 0 << 0 << 0;
    QTest::newRow("beside the label text") << false << 3 << 10 << -1 << -1;
    QTest::newRow("touch: near the right edge") << true << 3 << -20 << 0 << 1;
    QTest::newRow("touch: near the left edge") << true << 5 << 20 << 0 << 1;
    QTest::newRow("touch: the middle still sorts") << true << 5 << -1 << 1 << 2;
}

void TestPhotodbTable::stripHits()
{
    QFETCH(bool, touch);
    QFETCH(int, column);
    QFETCH(int, offset);
    QFETCH(int, kind);
    QFETCH(int, number);
    openSearched();
    vq::PhotodbSearchDialogTVH *strip = dialog->headerTable;
    // The flag is set after the dialog is built, so the strip keeps its mouse height and y = 8
    // stays inside its row; the hit test has to take up the change by itself.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    // Wide label columns, so that the zones are apart.
    for (int k = 1; k <= 5; ++k)
        strip->setColumnWidth(2 * k + 1, 150);
    const int left = strip->columnViewportPosition(column);
    // For a label 150 wide, offset -1 gives left + 75, -2 gives left + 149, its last pixel, and
    // -20 gives left + 131. Offsets from 0 up count from the left edge.
    const int x = offset == -1 ? left + strip->columnWidth(column) / 2
                  : offset < 0 ? left + strip->columnWidth(column) + offset + 1 : left + offset;
    int out = -1;
    const int hit = strip->hitTest(QPoint(x, 8), out);
    QCOMPARE(hit, kind);
    if (kind != -1)
        QCOMPARE(out, number);
}

void TestPhotodbTable::labelClicksSort()
{
    openSearched();
    vq::PhotodbSearchDialogTVH *strip = dialog->headerTable;
    QCOMPARE(tableFiles(*dialog).join(QLatin1Char(' ')), QStringLiteral("A/b.png A/c.png A/d.mp4 B/a.png"));
    // The filter line gives up the focus so that the click has something to hand back. The check
    // below also accepts no focus widget at all, which Qt can report while the window is not
    // active.
    dialog->ui->textFilter->clearFocus();
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, stripCentre(strip, 7));
    // Each hex digit is a sort key, with the first key lowest. The click moves key 3 to the front,
    // so the digits from the right read 3, 1, 2, 4, 5: created first, then path and name. The
    // created values 0, 1, 2, 3 give d, c, a, b.
    QCOMPARE(strip->sortOrder, 0x54213);
    QCOMPARE(tableFiles(*dialog).join(QLatin1Char(' ')), QStringLiteral("A/d.mp4 A/c.png B/a.png A/b.png"));
    // A press on the strip hands the keys back to the filter line.
    QVERIFY(dialog->ui->textFilter->hasFocus() || QApplication::focusWidget() == nullptr);
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, stripCentre(strip, 11));
    // Key 5 goes to the front and pushes the others back in their order: 5, 3, 1, 2, 4. The
    // pictures come before the video and stay sorted by created among themselves, from the click
    // before.
    QCOMPARE(strip->sortOrder, 0x42135);
    QCOMPARE(tableFiles(*dialog).join(QLatin1Char(' ')), QStringLiteral("A/c.png B/a.png A/b.png A/d.mp4"));
    // Again on the first key: the other way.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, stripCentre(strip, 11));
    // Adding 8 to a digit turns its key round, so 5 becomes D. Only the type is reversed: the
    // video comes first, while the pictures keep their ascending created values.
    QCOMPARE(strip->sortOrder, 0x4213D);
    QCOMPARE(tableFiles(*dialog).join(QLatin1Char(' ')), QStringLiteral("A/d.mp4 A/c.png B/a.png A/b.png"));
}

void TestPhotodbTable::stripDragResizes()
{
    openSearched();
    vq::PhotodbSearchDialogTVH *strip = dialog->headerTable;
    vq::PhotodbSearchDialogTV *table = dialog->tableView;
    QVERIFY(!table->columnsExplicitlyResized);
    const int before = table->columnWidth(1);
    const QPoint border(strip->columnViewportPosition(4), 8);
    QTest::mousePress(strip->viewport(), Qt::LeftButton, {}, border);
    QVERIFY(strip->resizing);
    // A Qt move event has no changed button of its own and passes the held buttons separately; the
    // left one is given as held to make this a drag.
    QMouseEvent wider(QEvent::MouseMove, QPointF(border + QPoint(40, 0)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(strip->viewport(), &wider);
    QCOMPARE(table->columnWidth(1), before + 40);
    // A table column covers a label column and its one-pixel border. With the table column at
    // before + 40, the label is therefore at before + 39.
    QCOMPARE(strip->columnWidth(3), before + 39);
    QVERIFY(table->columnsExplicitlyResized);
    // Never narrower than 16.
    QMouseEvent narrow(QEvent::MouseMove, QPointF(border - QPoint(1000, 0)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(strip->viewport(), &narrow);
    QCOMPARE(table->columnWidth(1), 16);
    QCOMPARE(strip->columnWidth(3), 15);
    QTest::mouseRelease(strip->viewport(), Qt::LeftButton, {}, border - QPoint(1000, 0));
    QVERIFY(!strip->resizing);
    // A new page keeps the user's width; a new dialog width fits again.
    dialog->showPage();
    QCOMPARE(table->columnWidth(1), 16);
    // A new size drops the user's widths and fits the columns afresh. The test waits for the flag,
    // as the fitting may come with a later event. The path then goes from 16 back to at least 100,
    // the lower limit of the fitting.
    dialog->resize(dialog->width() - 100, dialog->height());
    VQ_WAIT_VERIFY(!table->columnsExplicitlyResized, QString::number(table->columnWidth(1)));
    QVERIFY(table->columnWidth(1) >= 100);
    QCOMPARE(strip->columnWidth(3), table->columnWidth(1) - 1);
}

void TestPhotodbTable::tableBorderDrag()
{
    openSearched();
    vq::PhotodbSearchDialogTV *table = dialog->tableView;
    QSignalSpy resized(table, &vq::PhotodbSearchDialogTV::signalColumnExplicitlyResized);
    const int before = table->columnWidth(2);
    const QPoint border(table->columnViewportPosition(2) + before - 1, 20);
    QCOMPARE(table->borderColumnAt(border), 2);
    QCOMPARE(table->borderColumnAt(border + QPoint(-before / 2, 0)), -1);
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, border);
    QMouseEvent move(QEvent::MouseMove, QPointF(border + QPoint(30, 0)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(table->viewport(), &move);
    QCOMPARE(table->columnWidth(2), before + 30);
    QVERIFY(table->columnsExplicitlyResized);
    QVERIFY(!resized.isEmpty());
    // A drag in the table has to move the strip as well: label column 5 stands over table column 2
    // and is one pixel narrower, for its border.
    QCOMPARE(dialog->headerTable->columnWidth(5), before + 29);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, border + QPoint(30, 0));
    // Over a row's button no border is grabbed.
    const QPoint button(table->columnViewportPosition(7) + table->columnWidth(7) - 1, 20);
    QCOMPARE(table->borderColumnAt(button), -1);
    const int buttonWidth = table->columnWidth(7);
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, button);
    QMouseEvent away(QEvent::MouseMove, QPointF(button + QPoint(30, 0)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(table->viewport(), &away);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, button + QPoint(30, 0));
    QCOMPARE(table->columnWidth(7), buttonWidth);
}

// The free width is what the path and the name have together. Contents of 300 and 150 are 50 over
// 400, and the wider one loses the 50. Contents of 120 and 110 leave 170 of the 400, which is
// split into 85 each, giving 205 and 195.
void TestPhotodbTable::sharedWidths_data()
{
    QTest::addColumn<int>("free");
    QTest::addColumn<int>("pathContents");
    QTest::addColumn<int>("nameContents");
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("name");
    // A table 1000 wide whose other columns take 600.
    QTest::newRow("too wide: the wider gives way") << 400 << 300 << 150 << 250 << 150;
    QTest::newRow("room left is shared") << 400 << 120 << 110 << 205 << 195;
    QTest::newRow("odd pixel off the path") << 401 << 300 << 300 << 200 << 201;
    // Neither column goes below 100, so the two can take more than there is: with 150 free they
    // still get 200 together.
    QTest::newRow("no room at all") << 150 << 300 << 300 << 100 << 100;
    QTest::newRow("narrow contents") << 200 << 40 << 30 << 100 << 100;
}

void TestPhotodbTable::sharedWidths()
{
    QFETCH(int, free);
    QFETCH(int, pathContents);
    QFETCH(int, nameContents);
    QFETCH(int, path);
    QFETCH(int, name);
    int gotPath = 0;
    int gotName = 0;
    PhotodbSearchDialog::sharePathAndName(free, pathContents, nameContents, gotPath, gotName);
    QCOMPARE(gotPath, path);
    QCOMPARE(gotName, name);
    if (free > 200)
        QCOMPARE(gotPath + gotName, free);
}

// The picture starts at the cell's left edge and is centred vertically from two halves, each
// rounded down: 5 + 32 - 10 = 27 for a height of 20. A height of 21 also has the half 10 and the
// same 27, where half the difference, 43 / 2 = 21, would give 26.
void TestPhotodbTable::previewPainted_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");
    // The cell is (10, 5) 64 x 64.
    QTest::newRow("small, centred") << QSize(20, 20) << QRect(10, 27, 20, 20);
    QTest::newRow("wider than the cell: its left part") << QSize(100, 20) << QRect(10, 27, 64, 20);
    QTest::newRow("odd height rounds down") << QSize(10, 21) << QRect(10, 27, 10, 21);
    // The height is not cut as the width is: 5 + 32 - 35 = 2, so the picture starts above the cell
    // and ends below it.
    QTest::newRow("taller than the cell") << QSize(10, 71) << QRect(10, 2, 10, 71);
}

void TestPhotodbTable::previewPainted()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    vq::PhotodbSearchDialogPreviewSID delegate;
    auto *pixmap = new QPixmap(picture);
    pixmap->fill(Qt::red);
    delegate.setPixmap(3, pixmap);
    QStandardItemModel model(10, 1);
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(10, 5, 64, 64);
    // The selected state is set so that a highlight painted by the delegate would show up as
    // pixels that are neither red nor white.
    option.state |= QStyle::State_Selected;
    delegate.paint(&painter, option, model.index(3, 0));
    // A row without a preview draws nothing, not even its selection.
    delegate.paint(&painter, option, model.index(4, 0));
    painter.end();
    QRect red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                red |= QRect(x, y, 1, 1);
            else
                QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    QCOMPARE(red, expected.intersected(image.rect()));
}

void TestPhotodbTable::keys()
{
    openSearched();
    // The strip takes no keys.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QVERIFY(QApplication::sendEvent(dialog->headerTable, &right));
    QVERIFY(right.isAccepted());
    QCOMPARE(dialog->headerTable->horizontalScrollBar()->value(), 0);
    // Escape leaves the dialog open; Return searches.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    // Counted before the filter changes, to show that Return narrows the records already fetched
    // and sends no new request. No file name contains zebra, so no row is left.
    const int before = server->requestedPaths().size();
    dialog->ui->textFilter->setText(QStringLiteral("zebra"));
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(vqtest::photodbVisibleRows(*dialog), 0);
    QCOMPARE(server->requestedPaths().size(), before);
    QVERIFY(dialog->isVisible());
}

void TestPhotodbTable::touchSizes_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QSize>("paging");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("strip");
    QTest::newRow("mouse") << false << QSize(26, 26) << "" << 16;
    QTest::newRow("finger, tools of 60") << true << QSize(60, 30) << "font-size:30px" << 42;
}

void TestPhotodbTable::touchSizes()
{
    QFETCH(bool, touch);
    QFETCH(QSize, paging);
    QFETCH(QString, style);
    QFETCH(int, strip);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    // The dialog takes the tools size while it is being built, so the old value goes back straight
    // afterwards, ahead of the checks: a failed QCOMPARE leaves the function at once and would
    // otherwise leave 60 behind.
    const int tools = vq::prefs.tabletToolsSize;
    vq::prefs.tabletToolsSize = 60;
    PhotodbSearchDialog shown(QStringLiteral("http://127.0.0.1:1"), nullptr);
    vq::prefs.tabletToolsSize = tools;
    QCOMPARE(shown.ui->pgRR->maximumSize(), paging);
    QCOMPARE(shown.ui->butApplyFilter->styleSheet(), style);
    // The page's last row has its buttons before any record is loaded, as this dialog never runs a
    // search.
    QCOMPARE(vqtest::photodbRowButton(shown, 99, 8)->styleSheet(), style);
    QCOMPARE(vqtest::photodbRowButton(shown, 99, 8)->text(), QStringLiteral("Stáhnout"));
    QCOMPARE(vqtest::photodbRowButton(shown, 0, 6)->toolTip(), QStringLiteral("Zobrazí obrázek ve vyskakovacím okně"));
    QCOMPARE(shown.headerTable->rowHeight(0), strip);
    QCOMPARE(shown.tableView->rowHeight(50), 64);
}

QTEST_MAIN(TestPhotodbTable)
#include "tst_photodbtable.moc"
