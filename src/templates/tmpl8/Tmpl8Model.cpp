/*
 * Keeps the rows of one table, containers or items, fills the view's cells with live widgets and
 * works out where the boxes lie in the exercise. One class serves both tables: the items model
 * holds a pointer to the containers model and reads its texts, while the containers model calls
 * updateContainerChoices on the items model when its texts or rows change. Rows are added and
 * removed only at the end; moving or deleting one in the middle swaps contents between neighbours.
 * Column widths are refitted as the scroll range changes, until a width is found altered from
 * outside.
 */
#include "templates/tmpl8/Tmpl8Model.h"

#include "app/ComboBoxHook.h"
#include "app/Prompts.h"
#include "templates/frame/UpDownArrowImages.h"
#include "templates/tmpl8/FileSelectWithVal.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "templates/tmpl8/Tmpl8SID.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QXmlStreamReader>

#include <cmath>

namespace vq {

namespace {

// Counts decimal digits: 9 gives 1, 10 gives 2, and 0 gives 1.
int tmpl8Digits(int number)
{
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

QPushButton *tmpl8CellButton()
{
    auto *button = new QPushButton;
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(26, 26);
    button->setMaximumSize(26, 26);
    return button;
}

} // namespace

// Divides an area into equal cells, returns the gap used between them in both directions and
// passes cell size and column count out by reference. The row count is a wish: more rows than
// boxes become one column. For 5 boxes in 820 x 420 with 2 rows it gives 3 columns of 266 x 205
// with a gap of 10.
int boxGrid(int &cellWidth, int &cellHeight, int &columns, int count, int unit, int areaWidth, int areaHeight,
            int rows)
{
    if (rows > count) {
        columns = 1;
        rows = count;
    } else {
        if (rows <= 0)
            rows = 1;
        // Rounds up, so a remainder gets its place: 5 boxes in 2 rows need 3 columns.
        columns = (count + rows - 1) / rows;
        if (columns <= 0) {
            columns = 1;
            rows = count;
        }
    }
    int width = 0;
    int horizontalPitch = 0;
    if (columns == 1) {
        width = 800;
        horizontalPitch = 800;
    } else {
        // The pitch is a cell plus a gap of one twentieth of it, with no gap after the last
        // column. 3 columns in 820 give 17220 / 62 = 277, a cell of 264 and a gap of 13.
        horizontalPitch = areaWidth * 21 / (21 * columns - 1);
        if (horizontalPitch <= 1) {
            width = 1;
            horizontalPitch = 1;
        } else {
            width = int(std::lround(horizontalPitch / 1.05));
        }
    }
    int height = 0;
    int verticalGap = 0;
    if (rows == 1) {
        // A single row does not fill the height: it is 400 for containers (unit 20) and 200 for
        // items (unit 10).
        height = 20 * unit;
    } else {
        const int pitch = areaHeight * 21 / (21 * rows - 1);
        if (pitch <= 1) {
            height = 1;
        } else {
            height = int(std::lround(pitch / 1.05));
            verticalGap = pitch - height;
        }
    }
    const int horizontalGap = horizontalPitch - width;
    int gap = 0;
    // One gap serves both directions. A gap of 0, as from a single row or column, yields to the
    // other; otherwise the smaller wins and the cells grow along the other axis. With gaps of 13
    // across and 10 down, the width becomes (820 - 2 * 10) / 3 = 266.
    if (horizontalGap == 0) {
        gap = verticalGap;
    } else if (verticalGap == 0) {
        gap = horizontalGap;
    } else if (verticalGap < horizontalGap) {
        width = (areaWidth - (columns - 1) * verticalGap) / columns;
        gap = verticalGap;
    } else if (verticalGap == horizontalGap) {
        gap = verticalGap;
    } else {
        height = (areaHeight - (rows - 1) * horizontalGap) / rows;
        gap = horizontalGap;
    }
    cellWidth = width;
    cellHeight = height;
    return gap;
}

Tmpl8Model::Tmpl8Model(const QDir &dir_, QPushButton *addButton, QTableView *view_, QWidget *allFontButton_,
                       Tmpl8Model *containersModel_)
    : dir(dir_), view(view_), containersModel(containersModel_), allFontButton(allFontButton_)
{
    // Must come before the width calls, because a header ignores widths for columns it does not
    // have yet.
    view->setModel(this);
    createUpDownArrowImages(upArrow, downArrow);
    upDelegate = new Tmpl8SID(nullptr, *upArrow);
    // Gets the address of the live row list, so this delegate must not outlive the model.
    downDelegate = new Tmpl8SID(&rowItems, *downArrow);
    view->setColumnWidth(1, 26);
    view->setColumnWidth(2, 26);
    view->setColumnWidth(upColumn(), 25);
    view->setColumnWidth(upColumn() + 1, 25);
    view->setItemDelegateForColumn(upColumn(), upDelegate);
    view->setItemDelegateForColumn(upColumn() + 1, downDelegate);
    connect(addButton, &QPushButton::clicked, this, &Tmpl8Model::slot_newRow);
    connect(view, &QTableView::clicked, this, &Tmpl8Model::slot_tvClicked);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl8Model::slot_vsbRangeChanged);
    if (allFontButton)
        allFontButton->setEnabled(false);
}

Tmpl8Model::~Tmpl8Model()
{
    // The view lets go of the model while its rows still exist; a view that has meanwhile been
    // given another model is left alone.
    if (view && view->model() == this)
        view->setModel(nullptr);
    // A view does not own its delegates, so they are deleted here, ahead of the images they were
    // made with.
    delete upDelegate;
    delete downDelegate;
    delete upArrow;
    delete downArrow;
    qDeleteAll(rowItems);
}

QModelIndex Tmpl8Model::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowItems.size() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Tmpl8Model::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int Tmpl8Model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowItems.size();
}

int Tmpl8Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (isItemsModel() ? 8 : 7);
}

QString Tmpl8Model::rowLabel(int row, int rowCount)
{
    // Pads shorter numbers to line up with the longest: among 12 rows, row 1 gets two blanks and
    // row 12 gets one.
    const int blanks = 1 + tmpl8Digits(rowCount) - tmpl8Digits(row + 1);
    return QString(QChar(0x00D7)) + QString(blanks, QLatin1Char(' ')) + QString::number(row + 1);
}

QVariant Tmpl8Model::data(const QModelIndex &index, int role) const
{
    // Only the label column has data; the other columns show index widgets or are painted by the
    // arrow delegates.
    if (role == Qt::DisplayRole && index.isValid() && index.column() == 0)
        return rowLabel(index.row(), rowItems.size());
    return QVariant();
}

QVariant Tmpl8Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 3)
        return tr("Obrázek");
    if (section == 4)
        return tr("Popis");
    return QVariant();
}

// With a null reader it adds a blank row, otherwise one built from the element the reader stands
// on. The Tmpl8Row is complete before the view hears of the insertion.
void Tmpl8Model::addRow(QXmlStreamReader *reader)
{
    QPushButton *optionButton = tmpl8CellButton();
    QPushButton *colorButton = tmpl8CellButton();
    auto *imageCell = new FileSelectWithVal(isItemsModel() ? tr("Zvol obrázek položky")
                                                           : tr("Zvol obrázek kontejneru"),
                                            &prompts::imageFileDialogPath(),
                                            tr("Obrázky (*.png *.PNG *.jpg *.JPG)"), dir,
                                            QStringLiteral("images"), QSize(800, 600));
    auto *textCell = new QWidget;
    auto *textLayout = new QHBoxLayout(textCell);
    textLayout->setSpacing(0);
    textLayout->setContentsMargins(0, 0, 0, 0);
    auto *textEdit = new QLineEdit(textCell);
    textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *fontButton = new QPushButton(textCell);
    fontButton->setMinimumHeight(26);
    fontButton->setMaximumWidth(26);
    textLayout->addWidget(textEdit);
    textLayout->addWidget(fontButton);
    QComboBox *combo = nullptr;
    int containerCount = -1;
    if (isItemsModel()) {
        combo = new QComboBox;
        adjustComboBox(combo);
        containerCount = containersModel->rowItems.size();
    }
    const int at = rowItems.size();
    auto *row = new Tmpl8Row(dir, optionButton, colorButton, imageCell, textEdit, fontButton, combo,
                             containerCount, reader, at);
    beginInsertRows(QModelIndex(), at, at);
    rowItems.append(row);
    endInsertRows();
    // The padding of the labels depends on the number of rows, so the earlier ones are repainted,
    // for instance when the tenth row arrives.
    if (at > 0)
        emit dataChanged(index(0, 0), index(at - 1, 0));
    if (allFontButton)
        allFontButton->setEnabled(true);
    // Possible only now: index() returns an invalid index until the row is in rowItems. The view
    // takes ownership of the widgets.
    view->setIndexWidget(index(at, 1), optionButton);
    view->setIndexWidget(index(at, 2), colorButton);
    view->setIndexWidget(index(at, 3), imageCell);
    view->setIndexWidget(index(at, 4), textCell);
    if (combo) {
        view->setIndexWidget(index(at, 5), combo);
        row->nameContainerChoices(containersModel->rowTexts());
    } else {
        // The items name their containers by these texts, also while they are typed.
        connect(textEdit, &QLineEdit::textChanged, this, [this] {
            if (itemsModel)
                itemsModel->updateContainerChoices();
        });
    }
}

QStringList Tmpl8Model::rowTexts() const
{
    QStringList texts;
    for (const Tmpl8Row *row : rowItems)
        texts << row->textEdit->text();
    return texts;
}

void Tmpl8Model::slot_newRow()
{
    addRow(nullptr);
    view->scrollToBottom();
    fitColumns();
    if (!isItemsModel() && itemsModel)
        itemsModel->updateContainerChoices();
}

void Tmpl8Model::updateContainerChoices()
{
    if (!containersModel)
        return;
    const QStringList texts = containersModel->rowTexts();
    for (Tmpl8Row *row : qAsConst(rowItems))
        row->nameContainerChoices(texts);
}

// Swaps the contents upwards until the doomed ones are in the last row, then drops that row.
// Removing A from A, B, C goes through B, A, C to B, C, A. The widgets of the remaining rows stay
// in their cells. The position must be valid, as the last row is dropped in any case.
void Tmpl8Model::removeRowAt(int row)
{
    for (int i = row + 1; i < rowItems.size(); ++i)
        rowItems.at(i)->swapWith(rowItems.at(i - 1));
    const int last = rowItems.size() - 1;
    // Removing the row from the view deletes the widgets of its cells.
    beginRemoveRows(QModelIndex(), last, last);
    delete rowItems.takeLast();
    endRemoveRows();
    if (!rowItems.isEmpty())
        emit dataChanged(index(0, 0), index(rowItems.size() - 1, 0));
    if (rowItems.isEmpty() && allFontButton)
        allFontButton->setEnabled(false);
    if (!isItemsModel() && itemsModel)
        itemsModel->updateContainerChoices();
}

// Column 0 deletes after a confirmation; the two arrow columns swap the contents with the row
// above or below and do nothing at the ends of the table.
void Tmpl8Model::slot_tvClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= rowItems.size())
        return;
    const int row = index.row();
    if (index.column() == 0) {
        if (prompts::warning(nullptr, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::NoButton)
            == QMessageBox::Yes)
            removeRowAt(row);
    } else if (index.column() == upColumn()) {
        if (row > 0)
            rowItems.at(row)->swapWith(rowItems.at(row - 1));
    } else if (index.column() == upColumn() + 1) {
        if (row < rowItems.size() - 1)
            rowItems.at(row)->swapWith(rowItems.at(row + 1));
    }
}

void Tmpl8Model::fitColumns()
{
    slot_vsbRangeChanged(0, view->verticalScrollBar()->maximum());
}

void Tmpl8Model::slot_vsbRangeChanged(int, int maximum)
{
    if (widthsFrozen)
        return;
    // columnWidths holds what the previous run set and is empty on the first, when nothing is
    // compared.
    for (int column = columnWidths.size() - 1; column >= 0; --column) {
        if (columnWidths.at(column) != view->columnWidth(column)) {
            // The user has set a width: it stays for the life of the dialog.
            widthsFrozen = true;
            return;
        }
    }
    columnWidths.clear();
    int available = view->contentsRect().width();
    // A scroll range above 0 means that the bar is visible and takes its share of the width.
    if (maximum != 0)
        available -= view->verticalScrollBar()->sizeHint().width();
    // As long as the longest label, with "8" standing for any digit: "× 88" for 12 rows.
    const QString sample = QString(QChar(0x00D7)) + QLatin1Char(' ')
                           + QString(tmpl8Digits(rowItems.size()), QLatin1Char('8'));
    QPixmap pixmap(1, 1);
    QPainter painter(&pixmap);
    painter.setFont(QFont());
    const QRect bounds = painter.boundingRect(QRect(0, 0, 1999999999, 1999999999), 0, sample);
    painter.end();
    const int d = bounds.right() - bounds.left();
    view->setColumnWidth(0, d + 9);
    // 111 is made up of the 9 added to column 0 and the constructor's fixed columns, 26 + 26 + 25
    // + 25.
    int rest = available - d - 111;
    if (isItemsModel()) {
        view->resizeColumnToContents(5);
        if (view->columnWidth(5) <= 89)
            view->setColumnWidth(5, 90);
        rest -= view->columnWidth(5);
    }
    // The image column gets 65 more than its half. With 800 available, d = 30 and no combo column,
    // 594 remain, so column 3 gets 362 and column 4 gets 297, which fills the 800 exactly.
    rest -= 65;
    const int half = rest >> 1;
    if (half > 19) {
        view->setColumnWidth(3, half + 65);
        view->setColumnWidth(4, rest - half);
    } else {
        view->setColumnWidth(3, 85);
        view->setColumnWidth(4, 20);
    }
    // Recorded last, so that the next run can tell its own widths from changed ones.
    for (int column = 0; column < columnCount(); ++column)
        columnWidths.append(view->columnWidth(column));
}

// Lays the boxes row by row on a grid 820 wide from x = 20: containers in the band from y = 50
// with height 420, items from y = 500 with height 210. Only rects of zero width and height are
// filled in.
void tmpl8PlaceBoxes(QList<QRect> &rects, bool itemsBand)
{
    const int n = rects.size();
    if (n < 1)
        return;
    const int area = itemsBand ? 210 : 420;
    const int unit = itemsBand ? 10 : 20;
    const int y0 = itemsBand ? 500 : 50;
    // The row count at which n cells would be about square: 5 containers give sqrt(5 * 420 / 820)
    // = 1.6, rounded to 2. It is at least 1 for any n above 0.
    const int guess = int(std::lround(std::sqrt(double(n) * area / 820.0)));
    int width = 0, height = 0, columns = 0;
    int gap = boxGrid(width, height, columns, n, unit, 820, area, guess);
    int otherWidth = 0, otherHeight = 0, otherColumns = 0;
    // Cells taller than wide are tried with one more row, wider ones with one fewer, and the try
    // is kept only if it is closer to a square. The products compare long side to short side
    // without dividing.
    if (width < height && columns != 1) {
        const int otherGap = boxGrid(otherWidth, otherHeight, otherColumns, n, unit, 820, area, guess + 1);
        if (qMax(otherWidth, otherHeight) * width < qMin(otherWidth, otherHeight) * height) {
            width = otherWidth;
            height = otherHeight;
            columns = otherColumns;
            gap = otherGap;
        }
    } else if (width > height && guess != 1) {
        const int otherGap = boxGrid(otherWidth, otherHeight, otherColumns, n, unit, 820, area, guess - 1);
        if (qMax(otherWidth, otherHeight) * height < qMin(otherWidth, otherHeight) * width) {
            width = otherWidth;
            height = otherHeight;
            columns = otherColumns;
            gap = otherGap;
        }
    }
    for (int i = 0; i < n; ++i) {
        const QRect &rect = rects.at(i);
        // A box that already has a size keeps it, yet still counts in n and uses up its grid slot.
        if (rect.right() != rect.left() - 1 || rect.bottom() != rect.top() - 1)
            continue;
        const int left = (width + gap) * (i % columns) + 20;
        // Box 4 of 5 containers (266 x 205, gap 10, 3 columns) falls in column 1, row 1: left 276
        // + 20 = 296, top 215 + 50 = 265.
        const int top = (height + gap) * (i / columns) + y0;
        rects[i] = QRect(QPoint(left, top), QPoint(left + width - 1, top + height - 1));
    }
}

void Tmpl8Model::autoPlaceBoxes()
{
    QList<QRect> rects;
    // Built from corner points because the rows store inclusive edges, which then come back
    // unchanged for boxes that were not moved.
    for (const Tmpl8Row *row : rowItems)
        rects << QRect(QPoint(row->left, row->top), QPoint(row->right, row->bottom));
    tmpl8PlaceBoxes(rects, isItemsModel());
    for (int i = 0; i < rects.size(); ++i) {
        Tmpl8Row *row = rowItems.at(i);
        row->left = rects.at(i).left();
        row->top = rects.at(i).top();
        row->right = rects.at(i).right();
        row->bottom = rects.at(i).bottom();
    }
}

} // namespace vq

#include "moc_Tmpl8Model.cpp"
