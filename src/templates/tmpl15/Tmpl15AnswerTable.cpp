/*
 * Manages the answers of a number line exercise as rows of spin boxes, each a start and, for
 * intervals, an end. The spin boxes themselves hold the values; the model keeps the counts of
 * created and used rows. Removed rows are hidden and used again, and moving an answer copies
 * values between boxes instead of moving widgets. After each change the affected rows are coloured
 * against the axis, which runs from fromBox to axisEnd in steps of stepBox, and changed() is
 * emitted. isValid() applies the same rules to the values without looking at the colours.
 */
#include "templates/tmpl15/Tmpl15AnswerTable.h"

#include "templates/frame/UpDownArrowImages.h"
#include "templates/tmpl15/Tmpl15DialogModel.h"
#include "templates/tmpl15/Tmpl15DialogSID.h"
#include "templates/tmpl15/Tmpl15DialogSpinBox.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

namespace vq {

namespace {

// All three colour groups are set so that the warning colour also stays when the window is
// inactive or the box disabled; the other roles keep the base palette's colours.
QPalette numberLineTextPalette(const QPalette &base, const QColor &color)
{
    QPalette palette = base;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text, color);
    return palette;
}

} // namespace

Tmpl15AnswerTable::Tmpl15AnswerTable(QTableView *view, QSpinBox *fromBox, QSpinBox *stepBox,
                                     std::function<bool()> intervals, QObject *parent)
    : QObject(parent), view(view), fromBox(fromBox), stepBox(stepBox), intervals(std::move(intervals))
{
    // Row -1 marks the box as part of the axis rather than of an answer; answerChanged() takes a
    // negative row as a call to check the axis.
    axisEnd = new Tmpl15DialogSpinBox(fromBox, stepBox, this, -1);
    axisEnd->setObjectName(QStringLiteral("toBox"));
    normalPalette = axisEnd->palette();
    errorPalette = numberLineTextPalette(normalPalette, Qt::red);
    offGridPalette = numberLineTextPalette(normalPalette, Qt::blue);

    rows = new Tmpl15DialogModel;
    view->setModel(rows);
    view->setColumnWidth(0, 25);
    view->setColumnWidth(2, 16);
    view->setColumnWidth(4, 25);
    view->setColumnWidth(5, 25);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::NoSelection);
    createUpDownArrowImages(arrowUpImage, arrowDownImage);
    // The delegates get the address of rowsUsed, so the model must outlive them.
    upDelegate = new Tmpl15DialogSID(true, &rows->rowsUsed, *arrowUpImage);
    downDelegate = new Tmpl15DialogSID(false, &rows->rowsUsed, *arrowDownImage);
    view->setItemDelegateForColumn(4, upDelegate);
    view->setItemDelegateForColumn(5, downDelegate);
}

Tmpl15AnswerTable::~Tmpl15AnswerTable()
{
    // The view is detached only while it still shows this model; one that was given another model
    // since is left as it is.
    if (view && view->model() == rows) {
        view->setItemDelegateForColumn(4, nullptr);
        view->setItemDelegateForColumn(5, nullptr);
        view->setModel(nullptr);
    }
    // The delegates go before the images and the model whose counter they point to.
    delete upDelegate;
    delete downDelegate;
    delete arrowUpImage;
    delete arrowDownImage;
    delete rows;
}

int Tmpl15AnswerTable::rowsUsed() const
{
    return rows->rowsUsed;
}

// Gives null when the cell holds no such box, which checkRow() relies on while a row is being
// filled.
Tmpl15DialogSpinBox *Tmpl15AnswerTable::startBox(int row) const
{
    return qobject_cast<Tmpl15DialogSpinBox *>(view->indexWidget(rows->index(row, 1)));
}

Tmpl15DialogSpinBox *Tmpl15AnswerTable::endBox(int row) const
{
    return qobject_cast<Tmpl15DialogSpinBox *>(view->indexWidget(rows->index(row, 3)));
}

// The end is listed even when answers are single points; it is then whatever the hidden box holds.
QList<QPair<int, int>> Tmpl15AnswerTable::answers() const
{
    QList<QPair<int, int>> list;
    for (int row = 0; row < rows->rowsUsed; ++row)
        list.append({startBox(row)->value(), endBox(row)->value()});
    return list;
}

void Tmpl15AnswerTable::addAnswer(int start, int end)
{
    const int n = rows->rowsUsed;
    rows->rowsUsed = n + 1;
    // With 3 rows created and 2 in use, row 2 still has its boxes and is just shown again. New
    // boxes are made only when no spare row is left.
    if (rows->rowsCreated == n) {
        rows->createRow();
        for (int column : {1, 3}) {
            auto *box = new Tmpl15DialogSpinBox(fromBox, stepBox, this, n);
            box->setFrame(false);
            view->setIndexWidget(rows->index(n, column), box);
        }
    } else {
        view->setRowHidden(n, false);
    }
    startBox(n)->setValue(start);
    endBox(n)->setValue(end);
    // The former last row now has one below it, so its down arrow cell has to be refreshed.
    if (n > 0)
        rows->cellChanged(n - 1, 5);
    checkRow(n);
    adjustColumnWidths();
    emit changed();
}

// On an axis from 10 to 30 in steps of 5, 20 is valid, 22 is off the grid and 35 is outside. The
// difference is taken in 64 bits because two ints far apart could overflow, and a step below 1
// counts as 1 to avoid dividing by zero.
bool Tmpl15AnswerTable::valueValid(int value) const
{
    const qint64 origin = fromBox->value();
    return value >= origin && value <= axisEnd->value() && (qint64(value) - origin) % qMax(1, stepBox->value()) == 0;
}

// Red means outside the axis, blue inside it but not on a step.
void Tmpl15AnswerTable::checkValue(Tmpl15DialogSpinBox *box)
{
    const int value = box->value();
    if (value < fromBox->value() || value > axisEnd->value())
        box->setPalette(errorPalette);
    else if (!valueValid(value))
        box->setPalette(offGridPalette);
    else
        box->setPalette(normalPalette);
}

void Tmpl15AnswerTable::checkRow(int row)
{
    Tmpl15DialogSpinBox *start = startBox(row);
    Tmpl15DialogSpinBox *end = endBox(row);
    // addAnswer() puts the two boxes in one after the other, so a check may come while the second
    // is not there yet.
    if (!start || !end)
        return;
    if (!intervals()) {
        checkValue(start);
        return;
    }
    // A reversed interval makes both boxes red whatever the axis says; equal ends are allowed.
    if (end->value() < start->value()) {
        start->setPalette(errorPalette);
        end->setPalette(errorPalette);
        return;
    }
    checkValue(end);
    checkValue(start);
}

void Tmpl15AnswerTable::checkAxis()
{
    const QPalette &palette = axisEnd->value() < fromBox->value() ? errorPalette : normalPalette;
    fromBox->setPalette(palette);
    axisEnd->setPalette(palette);
    // A move of either end of the axis, or of its step, can change the verdict on any answer.
    for (int row = rows->rowsUsed - 1; row >= 0; --row)
        checkRow(row);
}

bool Tmpl15AnswerTable::isValid() const
{
    // A reversed axis or a table without answers is never valid.
    if (axisEnd->value() < fromBox->value() || rows->rowsUsed == 0)
        return false;
    for (int row = rows->rowsUsed - 1; row >= 0; --row) {
        const int start = startBox(row)->value();
        if (!valueValid(start))
            return false;
        if (intervals()) {
            const int end = endBox(row)->value();
            if (end < start || !valueValid(end))
                return false;
        }
    }
    return true;
}

void Tmpl15AnswerTable::answerChanged(int row)
{
    if (row < 0)
        checkAxis();
    else
        checkRow(row);
    emit changed();
}

// Removing row 1 from the values 1, 2, 3, 4 hides row 3 and copies upwards, giving 1, 3, 4. The
// hidden row keeps its boxes, so the last copy can still read from it.
bool Tmpl15AnswerTable::removeRow(int row)
{
    if (row < 0 || row >= rows->rowsUsed)
        return false;
    rows->rowsUsed -= 1;
    view->setRowHidden(rows->rowsUsed, true);
    for (int k = row; k < rows->rowsUsed; ++k) {
        startBox(k)->setValue(startBox(k + 1)->value());
        endBox(k)->setValue(endBox(k + 1)->value());
    }
    for (int k = 0; k < rows->rowsUsed; ++k)
        checkRow(k);
    if (rows->rowsUsed > 0)
        rows->cellChanged(rows->rowsUsed - 1, 5);
    adjustColumnWidths();
    emit changed();
    return true;
}

// Values change places while the boxes stay, so the row number each box was made with remains
// right.
bool Tmpl15AnswerTable::swapRows(int first, int second)
{
    if (first < 0 || second < 0 || first >= rows->rowsUsed || second >= rows->rowsUsed || first == second)
        return false;
    const int start = startBox(first)->value();
    const int end = endBox(first)->value();
    startBox(first)->setValue(startBox(second)->value());
    endBox(first)->setValue(endBox(second)->value());
    startBox(second)->setValue(start);
    endBox(second)->setValue(end);
    checkRow(first);
    checkRow(second);
    emit changed();
    return true;
}

// checkRow() asks intervals(), not endsShown, so intervals() must already give the new mode when
// this is called. With setEndsToStarts each interval shrinks to its start, so none is left
// reversed.
void Tmpl15AnswerTable::setEndsShown(bool shown, bool setEndsToStarts)
{
    endsShown = shown;
    view->setColumnHidden(2, !shown);
    view->setColumnHidden(3, !shown);
    adjustColumnWidths();
    for (int row = rows->rowsUsed - 1; row >= 0; --row) {
        if (setEndsToStarts)
            endBox(row)->setValue(startBox(row)->value());
        checkRow(row);
    }
    emit changed();
}

void Tmpl15AnswerTable::adjustColumnWidths()
{
    // 75 is the sum of columns 0, 4 and 5 at 25 each; the 16 taken off further down is column 2. A
    // view 400 wide without a scroll bar leaves 309 for intervals, split into 155 and 154. Neither
    // value column gets less than 80, even if the table then becomes wider than the view.
    int w = view->contentsRect().width() - 75;
    if (view->verticalScrollBar()->maximum() != 0)
        w -= view->verticalScrollBar()->sizeHint().width();
    if (!endsShown) {
        view->setColumnWidth(1, qMax(w, 80));
        return;
    }
    w -= 16;
    if (w > 160) {
        view->setColumnWidth(1, w - w / 2);
        view->setColumnWidth(3, w / 2);
    } else {
        view->setColumnWidth(1, 80);
        view->setColumnWidth(3, 80);
    }
}

} // namespace vq

#include "moc_Tmpl15AnswerTable.cpp"
