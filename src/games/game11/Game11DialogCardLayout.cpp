#include "games/game11/Game11DialogCardLayout.h"

#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11DialogCard.h"
#include "games/game11/Game11DialogCardDialog.h"

#include <QPixmap>
#include <QWidget>

namespace vq {

namespace {

// One white picture shared by every blank card.
QIcon game11BlankCardIcon()
{
    static const QIcon icon = [] {
        QPixmap white(100, 100);
        white.fill(Qt::white);
        return QIcon(white);
    }();
    return icon;
}

// Holds the repainting and the layout of the grid's page while many cells
// change at once: a child shown in a shown page lays the page out again at
// once, which for each of thousands of cards would walk all the others.
class Game11GridBatch
{
public:
    explicit Game11GridBatch(QLayout *layout)
        : widget(layout->parentWidget())
    {
        if (!widget)
            return;
        updatesBefore = widget->updatesEnabled();
        widget->setUpdatesEnabled(false);
        top = widget->layout();
        if (top) {
            layoutBefore = top->isEnabled();
            top->setEnabled(false);
        }
    }
    ~Game11GridBatch()
    {
        if (!widget)
            return;
        if (top) {
            top->setEnabled(layoutBefore);
            if (layoutBefore)
                top->activate();
        }
        widget->setUpdatesEnabled(updatesBefore);
    }
    Game11GridBatch(const Game11GridBatch &) = delete;
    Game11GridBatch &operator=(const Game11GridBatch &) = delete;

private:
    QWidget *widget;
    QLayout *top = nullptr;
    bool updatesBefore = true;
    bool layoutBefore = true;
};

} // namespace

Game11DialogCardLayout::Game11DialogCardLayout(Game11Dialog *dialog_)
    : QGridLayout(), dialog(dialog_)
{
}

Game11DialogCard *Game11DialogCardLayout::createCard(int row, int column)
{
    if (row < 0 || column < 0)
        return nullptr;
    auto *card = new Game11DialogCard(nullptr);
    card->setIcon(game11BlankCardIcon());
    card->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    card->setMinimumSize(48, 48);
    if (dialog)
        connect(card, qOverload<Game11DialogCard *>(&Game11DialogCard::clicked), dialog,
                &Game11Dialog::slot_card_clicked);
    placeCard(row, column, card);
    return card;
}

void Game11DialogCardLayout::placeCard(int row, int column, Game11DialogCard *card)
{
    if (cells.size() <= row)
        cells.resize(row + 1);
    if (cells[row].size() <= column)
        cells[row].resize(column + 1);
    if (cells[row][column])
        delete cells[row][column];
    cells[row][column] = card;
    addWidget(card, row, column);
    // Shown here, while a batch holds the page's layout, rather than one by
    // one later with a layout pass each.
    if (parentWidget() && parentWidget()->isVisible())
        card->show();
}

Game11DialogCard *Game11DialogCardLayout::cardAt(int row, int column)
{
    if (row < 0 || column < 0)
        return nullptr;
    if (row < cells.size() && column < cells.at(row).size() && cells.at(row).at(column))
        return cells.at(row).at(column);
    // Anything else standing in the cell gives way to a card.
    if (QLayoutItem *item = itemAtPosition(row, column)) {
        removeItem(item);
        delete item->widget();
        delete item;
    }
    return createCard(row, column);
}

QList<Game11CardData> Game11DialogCardLayout::cards() const
{
    QList<Game11CardData> list;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Game11DialogCard *card = r < cells.size() && c < cells.at(r).size() ? cells.at(r).at(c) : nullptr;
            list.append(card ? card->cardData() : Game11CardData());
        }
    return list;
}

void Game11DialogCardLayout::setCards(const QList<Game11CardData> &list)
{
    // Without a configurator there is no exercise folder to show pictures from.
    const QDir folder(dialog ? dialog->folderPrefix() : QString());
    int k = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (k >= list.size())
                return;
            Game11DialogCard *card = cardAt(r, c);
            card->setCardData(list.at(k));
            card->setIcon(dialog ? QIcon(Game11DialogCardDialog::loadCardIcon(folder, list.at(k).image)) : QIcon());
            ++k;
        }
}

void Game11DialogCardLayout::setSize(int width, int height)
{
    setWidth(width);
    setHeight(height);
}

void Game11DialogCardLayout::setWidth(int width)
{
    width = qMax(0, width);
    if (width == columns)
        return;
    Game11GridBatch batch(this);
    if (width < columns) {
        removeCells(rows, width);
        columns = width;
        return;
    }
    for (int c = columns; c < width; ++c) {
        for (int r = 0; r < rows; ++r)
            createCard(r, c);
        setColumnStretch(c, 1);
        ++columns;
    }
}

void Game11DialogCardLayout::setHeight(int height)
{
    height = qMax(0, height);
    if (height == rows)
        return;
    Game11GridBatch batch(this);
    if (height < rows) {
        removeCells(height, columns);
        rows = height;
        return;
    }
    for (int r = rows; r < height; ++r) {
        for (int c = 0; c < columns; ++c)
            createCard(r, c);
        setRowStretch(r, 1);
        ++rows;
    }
}

void Game11DialogCardLayout::removeCells(int keptRows, int keptColumns)
{
    // The cards that go leave the grid first and are deleted after, so that
    // no deletion searches a grid still holding the others that go.
    QList<QWidget *> gone;
    for (int i = count() - 1; i >= 0; --i) {
        int r = 0, c = 0, rowSpan = 0, columnSpan = 0;
        getItemPosition(i, &r, &c, &rowSpan, &columnSpan);
        if (r < keptRows && c < keptColumns)
            continue;
        QLayoutItem *item = takeAt(i);
        if (item->widget())
            gone.append(item->widget());
        delete item;
    }
    cells.resize(qMin(cells.size(), keptRows));
    for (QVector<Game11DialogCard *> &row : cells)
        if (row.size() > keptColumns)
            row.resize(keptColumns);
    qDeleteAll(gone);
}

} // namespace vq

#include "moc_Game11DialogCardLayout.cpp"
