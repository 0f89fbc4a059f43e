/*
 * Keeps a matrix of cell widgets in step with a column and a row count, and lays it out inside the
 * widget at a fixed height-to-width ratio. The add methods load a picture through the owner's
 * exercise folder and put it in the first empty cell in reading order, growing the grid by a row
 * when none is empty; a drop copies an item from one cell to another. Pictures are stored already
 * turned, so code that overwrites a filled cell sets its angle to 0 first and writes the angle
 * back afterwards. The owner must be set before file names are handed in, since without it a load
 * gives a null picture.
 */
#include "templates/tmpl22/Tmpl22DialogGrid.h"

#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl22/Tmpl22DialogGridLabel.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QResizeEvent>
#include <QTransform>

namespace vq {

namespace {

const QSize tmpl22ImportMaximum(1600, 1200);

// The angle counts counterclockwise, while QTransform turns a picture clockwise: 90 becomes
// rotate(270), a quarter turn to the left.
QPixmap tmpl22Turned(const QPixmap &image, int angle)
{
    if (image.isNull())
        return image;
    return image.transformed(QTransform().rotate(360 - angle), Qt::FastTransformation);
}

} // namespace

Tmpl22DialogGrid::Tmpl22DialogGrid(QWidget *parent) : QWidget(parent)
{
    initGrid();
}

// The counts are set before initGrid runs, so its rebuild already creates the cells; the other
// constructor starts with 0 by 0 and creates none.
Tmpl22DialogGrid::Tmpl22DialogGrid(int columns_, int rows_, QWidget *parent)
    : QWidget(parent), columns(columns_), rows(rows_)
{
    initGrid();
}

void Tmpl22DialogGrid::initGrid()
{
    hAlign = 0;
    vAlign = 0;
    aspect = 1.0;
    widthFromHeight = false;
    heightFromWidth = false;
    rebuild(false);
    setAcceptDrops(true);
}

// The stock flag reaches only the cells created by this call; cells that stay keep their own.
void Tmpl22DialogGrid::setColumns(int count, bool stock)
{
    columns = count;
    rebuild(stock);
}

void Tmpl22DialogGrid::setRows(int count, bool stock)
{
    rows = count;
    rebuild(stock);
}

// Negative means left or top, 0 centred, positive right or bottom. Takes effect at the next
// updateLayout.
void Tmpl22DialogGrid::setCellAlignment(signed char horizontal, signed char vertical)
{
    hAlign = horizontal;
    vAlign = vertical;
}

void Tmpl22DialogGrid::setWidthFromHeight(bool on)
{
    widthFromHeight = on;
    updateLayout();
}

void Tmpl22DialogGrid::setHeightFromWidth(bool on)
{
    heightFromWidth = on;
    updateLayout();
}

// The list starts empty, so a grid refuses every drop until a kind is added here.
void Tmpl22DialogGrid::addAcceptedKind(const QString &kind)
{
    if (!acceptedKinds.contains(kind, Qt::CaseSensitive))
        acceptedKinds.append(kind);
}

Tmpl22DialogGridLabel *Tmpl22DialogGrid::labelAt(int column, int row) const
{
    // Both the counts and the matrix are tested, so an index outside either one gives null instead
    // of an out-of-range list access.
    if (column < 0 || column >= columns || row < 0 || row >= rows || row >= cells.size()
        || column >= cells.at(row).size())
        return nullptr;
    return cells.at(row).at(column);
}

// The bottom right cell, whether or not it holds an item.
Tmpl22DialogGridLabel *Tmpl22DialogGrid::lastLabel() const
{
    if (cells.isEmpty() || cells.last().isEmpty())
        return nullptr;
    return cells.last().last();
}

// The width that fits the current height, and the height that fits the current width, each worked
// out alone. With 4 columns, 2 rows, aspect 1 and a 400 by 300 widget: 4 * 150 = 600 wide, 2 * 100
// = 200 high.
QSize Tmpl22DialogGrid::sizeForCells() const
{
    if (columns < 1 || rows < 1 || aspect <= 0)
        return QSize(0, 0);
    const int w = int(columns * (double(height() / rows) / aspect));
    const int h = int(rows * (double(width() / columns) * aspect));
    return QSize(w, h);
}

void Tmpl22DialogGrid::updateLayout()
{
    if (width() < 1 || height() < 1 || columns < 1 || rows < 1 || aspect <= 0)
        return;
    // Raising a minimum above the current size makes Qt resize the widget at once, and the resize
    // event enters this method again. Width and height are therefore read only after both minimums
    // are set.
    if (widthFromHeight)
        setMinimumWidth(sizeForCells().width());
    if (heightFromWidth)
        setMinimumHeight(sizeForCells().height());
    const int w = width();
    const int h = height();
    const int cw = w / columns;
    const int ch = h / rows;
    int cellW = 0;
    int cellH = 0;
    // Cells take the largest size of the wanted aspect that fits a cw by ch slot. Tall cells start
    // from the slot's height: aspect 2 in a 60 by 150 slot gives 75 by 150, too wide, so it
    // becomes 60 by 120.
    if (aspect > 1) {
        cellW = int(ch / aspect);
        cellH = ch;
        if (cw < cellW) {
            cellW = cw;
            cellH = int(cw * aspect);
        }
    } else {
        // Square and wide cells start from the slot's width: aspect 0.5 in a 100 by 40 slot gives
        // 100 by 50, too high, so it becomes 80 by 40.
        cellH = int(cw * aspect);
        cellW = cw;
        if (ch < cellH) {
            cellH = ch;
            cellW = int(ch / aspect);
        }
    }
    // The space the cells leave over goes to the sides by alignment: four cells of 75 in a width
    // of 400 leave 100, so x0 is 0, 50 or 100.
    const int x0 = hAlign < 0 ? 0 : (hAlign == 0 ? int((w - columns * cellW) * 0.5) : w - columns * cellW);
    const int y0 = vAlign < 0 ? 0 : (vAlign == 0 ? int((h - rows * cellH) * 0.5) : h - rows * cellH);
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < cells.at(r).size(); ++c) {
            Tmpl22DialogGridLabel *cell = cells.at(r).at(c);
            cell->move(x0 + c * cellW, y0 + r * cellH);
            cell->setFixedSize(qMax(cellW, 0), qMax(cellH, 0));
        }
    }
}

// The cell is a child of the grid but not yet in the matrix: the caller must append it, and
// updateLayout gives it its place.
Tmpl22DialogGridLabel *Tmpl22DialogGrid::newCell(bool stock)
{
    auto *cell = new Tmpl22DialogGridLabel(this);
    cell->setStock(stock);
    connect(cell, &Tmpl22DialogGridLabel::clicked, this, &Tmpl22DialogGrid::on_item_clicked);
    return cell;
}

void Tmpl22DialogGrid::deleteCell(Tmpl22DialogGridLabel *cell)
{
    // A cell may be the source of the drag whose drop is being handled:
    // it goes once control is back in the event loop.
    cell->hide();
    // Without a parent the cell is out of reach of childAt and is no longer destroyed with the
    // grid, so deleteLater is what frees it.
    cell->setParent(nullptr);
    cell->deleteLater();
}

// Adds or removes cells until the matrix matches the counts, with negative counts taken as 0.
// Cells go from the right and the bottom, along with their items; the remaining ones keep their
// contents.
void Tmpl22DialogGrid::rebuild(bool stock)
{
    const int wantedColumns = qMax(columns, 0);
    const int wantedRows = qMax(rows, 0);
    for (int r = 0; r < wantedRows; ++r) {
        if (cells.size() <= r)
            cells.append(QList<Tmpl22DialogGridLabel *>());
        QList<Tmpl22DialogGridLabel *> &row = cells[r];
        while (row.size() < wantedColumns) {
            Tmpl22DialogGridLabel *cell = newCell(stock);
            row.append(cell);
            cell->show();
        }
        while (row.size() > wantedColumns)
            deleteCell(row.takeLast());
    }
    while (cells.size() > wantedRows) {
        QList<Tmpl22DialogGridLabel *> row = cells.takeLast();
        while (!row.isEmpty())
            deleteCell(row.takeLast());
    }
    updateLayout();
}

// Returns the cell that took the item, or null when there is no empty cell and no column to build
// a new row from.
Tmpl22DialogGridLabel *Tmpl22DialogGrid::addItem(const QPixmap &image, const QString &kind, bool stock)
{
    for (const QList<Tmpl22DialogGridLabel *> &row : qAsConst(cells)) {
        for (Tmpl22DialogGridLabel *cell : row) {
            if (cell->isEmptyCell()) {
                cell->setImage(image);
                cell->setKind(kind);
                // Needed for cells of a row appended below: those after the first are created
                // without show(), and Qt keeps a child added to a visible parent hidden until
                // then.
                cell->show();
                cell->setStock(stock);
                return cell;
            }
        }
    }
    if (columns < 1)
        return nullptr;
    // The row count grows together with the matrix, and the new row is filled up to the full
    // width, so each row keeps the same number of cells.
    ++rows;
    QList<Tmpl22DialogGridLabel *> row;
    Tmpl22DialogGridLabel *first = newCell(stock);
    first->setImage(image);
    first->setKind(kind);
    first->show();
    row.append(first);
    for (int c = 1; c < columns; ++c)
        row.append(newCell(false));
    cells.append(row);
    updateLayout();
    return first;
}

// Replaces the caller's file name with the one importUserImage returns, so that what is loaded and
// stored afterwards is the imported file. Without the import flag or an owner the name stays as it
// was.
void Tmpl22DialogGrid::importFile(QString &fileName, bool import) const
{
    if (import && owner)
        fileName = importUserImage(fileName, owner->exerciseFolder(), tmpl22ImportMaximum, Qt::KeepAspectRatio);
}

QPixmap Tmpl22DialogGrid::loadPicture(const QString &fileName) const
{
    if (!owner || fileName.isEmpty())
        return QPixmap();
    // The program's own pictures (the built-in figure and commands).
    if (fileName.startsWith(QLatin1String(":/")))
        return QPixmap(fileName);
    // A name from the file may reach the title's media folders two levels
    // above the exercise folder, never further.
    const QDir folder = owner->exerciseFolder();
    // For an exercise folder /t/a/b the root is /t. The name "x.png" becomes "a/b/x.png" relative
    // to it, and "../../media/x.png" becomes "media/x.png".
    const QString titleRoot = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../..")));
    const QString relative = QDir(titleRoot).relativeFilePath(folder.absoluteFilePath(fileName));
    const QString resolved = resolveInside(titleRoot, relative);
    // Names with a backslash are refused on every platform, also where it is an ordinary character
    // in a file name.
    if (resolved.isEmpty() || fileName.contains(QLatin1Char('\\')))
        return QPixmap();
    return QPixmap(resolved);
}

QPixmap Tmpl22DialogGrid::shownPicture(const QString &fileName, const QString &altFileName, bool stock,
                                       bool &useAlt) const
{
    // A stock cell shows the main picture even if an alternative exists. The choice is handed back
    // so that the caller can record it in the cell.
    useAlt = !stock && !altFileName.isEmpty();
    return loadPicture(useAlt ? altFileName : fileName);
}

void Tmpl22DialogGrid::addImageItem(QString &fileName, const QString &altFileName, const QString &kind, bool stock,
                                    bool import)
{
    importFile(fileName, import);
    bool useAlt = false;
    const QPixmap image = shownPicture(fileName, altFileName, stock, useAlt);
    // Null when the grid has no columns; the caller's fileName may have been replaced by the
    // import even then.
    if (Tmpl22DialogGridLabel *cell = addItem(image, kind, stock)) {
        cell->setFileName(fileName);
        cell->setAltFileName(altFileName);
        cell->setUseAlt(useAlt);
    }
}

void Tmpl22DialogGrid::addTurnedItem(QString &fileName, const QString &altFileName, int angle, const QString &kind,
                                     bool stock, bool import)
{
    importFile(fileName, import);
    bool useAlt = false;
    const QPixmap image = tmpl22Turned(shownPicture(fileName, altFileName, stock, useAlt), angle);
    if (Tmpl22DialogGridLabel *cell = addItem(image, kind, stock)) {
        cell->setAngle(angle);
        cell->setFileName(fileName);
        cell->setAltFileName(altFileName);
        cell->setUseAlt(useAlt);
    }
}

void Tmpl22DialogGrid::addNamedItem(QString &fileName, const QString &altFileName, const QString &kind,
                                    const QString &itemName, bool stock, bool import)
{
    importFile(fileName, import);
    bool useAlt = false;
    const QPixmap image = shownPicture(fileName, altFileName, stock, useAlt);
    if (Tmpl22DialogGridLabel *cell = addItem(image, kind, stock)) {
        cell->setFileName(fileName);
        cell->setAltFileName(altFileName);
        cell->setItemName(itemName);
        cell->setUseAlt(useAlt);
    }
}

void Tmpl22DialogGrid::setItemAt(int column, int row, QString &fileName, const QString &altFileName, int angle,
                                 const QString &kind, bool stock, bool import)
{
    Tmpl22DialogGridLabel *cell = labelAt(column, row);
    // Tested before the import, so a position outside the grid leaves the caller's file name
    // alone.
    if (!cell)
        return;
    importFile(fileName, import);
    bool useAlt = false;
    QPixmap image = shownPicture(fileName, altFileName, stock, useAlt);
    if (angle != 0)
        image = tmpl22Turned(image, angle);
    // The stored picture is the turned one: the angle it held before must
    // not turn it a second time.
    cell->setAngle(0);
    cell->setImage(image);
    cell->setKind(kind);
    cell->setAngle(angle);
    cell->setFileName(fileName);
    cell->setAltFileName(altFileName);
    cell->setStock(stock);
    cell->setUseAlt(useAlt);
    cell->show();
}

void Tmpl22DialogGrid::removePlayerAt(int column, int row)
{
    Tmpl22DialogGridLabel *cell = labelAt(column, row);
    if (cell && cell->kind() == QLatin1String("player"))
        cell->setImage(QPixmap());
}

void Tmpl22DialogGrid::replaceFile(const QString &newFileName, const QString &oldFileName)
{
    for (const QList<Tmpl22DialogGridLabel *> &row : qAsConst(cells)) {
        for (Tmpl22DialogGridLabel *cell : row) {
            if (cell->fileName() != oldFileName)
                continue;
            cell->setFileName(newFileName);
            // A cell with an alternative picture only gets the new main name; the picture it holds
            // is left as it is.
            if (!cell->altFileName().isEmpty())
                continue;
            // A turned figure keeps its turn: the new picture is stored
            // turned, as every placement stores it.
            const int angle = cell->angle();
            // Read before setImage and written back after it, so these values do not depend on
            // what setImage does to them.
            const QString kind = cell->kind();
            const QString itemName = cell->itemName();
            QPixmap image = loadPicture(newFileName);
            if (angle != 0)
                image = tmpl22Turned(image, angle);
            cell->setAngle(0);
            cell->setImage(image);
            if (!image.isNull()) {
                cell->setAngle(angle);
                cell->setKind(kind);
                cell->setItemName(itemName);
                cell->setFileName(newFileName);
            }
        }
    }
}

void Tmpl22DialogGrid::replaceAltFile(const QString &newAltFileName, const QString &fileName)
{
    for (const QList<Tmpl22DialogGridLabel *> &row : qAsConst(cells)) {
        for (Tmpl22DialogGridLabel *cell : row) {
            if (cell->fileName() != fileName)
                continue;
            cell->setAltFileName(newAltFileName);
            const int angle = cell->angle();
            const QString kind = cell->kind();
            const QString itemName = cell->itemName();
            cell->setAngle(0);
            const QPixmap image = tmpl22Turned(loadPicture(newAltFileName), angle);
            cell->setImage(image);
            if (!image.isNull()) {
                cell->setAngle(angle);
                cell->setKind(kind);
                cell->setItemName(itemName);
                cell->setFileName(fileName);
                cell->setAltFileName(newAltFileName);
            }
        }
    }
}

// Moves the items forward over the holes, keeping their order, by swapping pointers in the matrix;
// updateLayout then moves the widgets.
void Tmpl22DialogGrid::compact(bool dropEmptyRows)
{
    int holeRow = -1;
    int holeColumn = -1;
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < cells.at(r).size(); ++c) {
            Tmpl22DialogGridLabel *cell = cells.at(r).at(c);
            if (cell->isEmptyCell()) {
                if (holeRow < 0) {
                    holeRow = r;
                    holeColumn = c;
                }
                continue;
            }
            if (holeRow < 0)
                continue;
            // With the row [empty, A, B], A swaps with the hole to give [A, empty, B]. The scan
            // resumes at the second place, finds the new hole there, and B moves next.
            cells[r][c] = cells.at(holeRow).at(holeColumn);
            cells[holeRow][holeColumn] = cell;
            // Go on from the place right after the hole's.
            r = holeRow;
            c = holeColumn;
            holeRow = -1;
            holeColumn = -1;
        }
    }
    // Everything from the remaining hole on is empty. With two columns and three rows, three items
    // leave the hole at row 1, column 1, so only row 2 goes; two items leave it at row 1, column
    // 0, so rows 1 and 2 go.
    if (holeRow >= 0 && dropEmptyRows) {
        while (!cells.isEmpty()
               && (cells.size() - 1 > holeRow || (cells.size() - 1 == holeRow && holeColumn == 0))) {
            QList<Tmpl22DialogGridLabel *> row = cells.takeLast();
            while (!row.isEmpty())
                deleteCell(row.takeLast());
            --rows;
        }
    }
    updateLayout();
}

void Tmpl22DialogGrid::on_item_clicked(Tmpl22DialogGridLabel *label)
{
    if (label && !label->isEmptyCell())
        emit item_clicked(label);
}

void Tmpl22DialogGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void Tmpl22DialogGrid::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends no move or drop events to a widget that does not accept the enter event. The kind
    // is checked only at the drop.
    event->acceptProposedAction();
}

void Tmpl22DialogGrid::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void Tmpl22DialogGrid::dropEvent(QDropEvent *event)
{
    auto *source = qobject_cast<Tmpl22DialogGridLabel *>(event->source());
    auto *target = qobject_cast<Tmpl22DialogGridLabel *>(childAt(event->pos()));
    // The source is null for a drag from another application, and the target is null when the drop
    // lands beside the cells.
    if (!source || !target || target == source || !acceptedKinds.contains(source->kind(), Qt::CaseSensitive)) {
        event->ignore();
        return;
    }
    // A drop on a stock cell counts as accepted but changes nothing and emits no signal.
    if (target->isStock()) {
        event->acceptProposedAction();
        return;
    }
    target->setAngle(0);
    target->setImage(source->image());
    target->setKind(source->kind());
    target->setAngle(source->angle());
    target->setFileName(source->fileName());
    target->setAltFileName(source->altFileName());
    target->setUseAlt(source->usesAlt());
    target->setItemName(source->itemName());
    // Emitted once all values are copied, so a slot sees the complete item. The source cell is
    // left unchanged here.
    emit item_dropped(target);
    event->acceptProposedAction();
}

} // namespace vq

#include "moc_Tmpl22DialogGrid.cpp"
