/*
 * Lays the widget's own actions out as cell widgets of a table with one row or one column. init()
 * rebuilds the whole layout from actions(), while moveButton() has buildButtons() replace just the
 * run of cells whose action changes. A button dragged out comes back through buttonRelease(),
 * which reorders the cells or leaves a floating copy, and dropFloat() takes such a copy in again.
 * A move changes the cells and not the list of actions, so the next init() brings back the list's
 * order.
 */
#include "props/ScrollBox.h"

#include "app/AppWindow.h"
#include "props/ScrollBoxBut.h"
#include "props/ScrollBoxFloat.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

namespace vq {

namespace {

// The largest size Qt allows a widget, 2^24 - 1. Set as a maximum, it lifts the limit that a fixed
// width or height left behind from the other orientation.
constexpr int scrollBoxFreeSize = 16777215;

// The drawing tool the main window's tool bar has chosen, -1 without one.
int scrollBoxWindowTool()
{
    if (!appwindow::exists())
        return -1;
    GraphicsToolBar *tools = windowtoolbars::graphics();
    return tools ? tools->tool() : -1;
}

} // namespace

ScrollBox::ScrollBox(QToolBar *bar, const QSize &iconSize, const QSize &buttonSize, bool checkedShown)
    : QTableWidget(nullptr), toolBar(bar), showChecked(checkedShown),
      scroller(bar ? bar->orientation() : Qt::Horizontal)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The style's own minimum section size could otherwise keep cells wider or taller than small
    // buttons.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    QPalette white = palette();
    white.setBrush(QPalette::All, QPalette::Button, QBrush(Qt::white));
    setPalette(white);
    setSizes(iconSize, buttonSize);
    if (bar)
        bar->addWidget(this);
    scroller.attachTo(this);
    if (bar) {
        // Slots run in the order of connection: the cells are laid out anew before the scroller
        // hears of the new orientation.
        connect(bar, &QToolBar::orientationChanged, this, &ScrollBox::init);
        connect(bar, &QToolBar::orientationChanged, &scroller, &QsKineticScroller::onOrientationChanged);
    }
    connect(this, &QTableWidget::currentCellChanged, this, &ScrollBox::slot_currentCellChanged);
}

// The buttons outlive this class's own members, and their destructors would write to toolButtons;
// forgetPanel() cuts that link in time. The floating copies are owned through the hash and go
// first.
ScrollBox::~ScrollBox()
{
    qDeleteAll(floats);
    floats.clear();
    // The cell widgets go with the table's base, after this part of it.
    for (ScrollBoxBut *button : findChildren<ScrollBoxBut *>())
        button->forgetPanel();
}

Qt::Orientation ScrollBox::toolBarOrientation() const
{
    return toolBar ? toolBar->orientation() : Qt::Horizontal;
}

// Without the property the conversion fails and gives -1. A value of 17 is the last one accepted;
// 18 makes the action a plain one.
int ScrollBox::toolOf(const QAction *action)
{
    bool ok = false;
    const int tool = action->property("t").toInt(&ok);
    // Only the drawing tools' own numbers have a slot; anything else is a
    // plain action.
    return ok && tool >= 0 && tool < toolSlots ? tool : -1;
}

void ScrollBox::setSizes(const QSize &iconSize, const QSize &buttonSize)
{
    // Equal sizes must not reach init(), which discards all buttons and with them an order made by
    // dragging.
    if (iconSize == iconSz && buttonSize == buttonSz)
        return;
    iconSz = iconSize;
    buttonSz = buttonSize;
    init();
}

int ScrollBox::buttonCount() const
{
    return actions().size();
}

void ScrollBox::init()
{
    const QList<QAction *> list = actions();
    const int n = list.size();
    // The old buttons go with the rows and columns below, so no pointer to them may stay behind,
    // also for tools that get no button this time.
    toolButtons.fill(nullptr);
    arrow = nullptr;
    setRowCount(0);
    setColumnCount(0);
    if (isVertical()) {
        setColumnCount(1);
        // One row more than there are actions: row n, the last, is kept for the arrow.
        setRowCount(n + 1);
        for (int row = 0; row <= n; ++row)
            setRowHeight(row, buttonSz.height());
        setColumnWidth(0, buttonSz.width());
        // The difference of the two widths is the frame. With a frame of 1 pixel on both sides and
        // buttons 40 wide, the panel becomes 42 wide and a button fits its contents exactly.
        setFixedWidth(width() - contentsRect().width() + buttonSz.width());
        // Only the width stays fixed. The height is freed again, since an earlier horizontal
        // layout has fixed it.
        setMinimumHeight(0);
        setMaximumHeight(scrollBoxFreeSize);
        if (toolBar)
            toolBar->resize(width(), toolBar->height());
        updateArrowRow();
    } else {
        setRowCount(1);
        setColumnCount(n);
        for (int column = 0; column < n; ++column)
            setColumnWidth(column, buttonSz.width());
        setRowHeight(0, buttonSz.height());
        setFixedHeight(height() - contentsRect().height() + buttonSz.height());
        setMinimumWidth(0);
        setMaximumWidth(scrollBoxFreeSize);
        if (toolBar)
            toolBar->resize(toolBar->width(), height());
    }
    buildButtons(0, list);
    // init() runs repeatedly over the same actions; the unique connection keeps one toggle from
    // reaching the slot several times.
    if (showChecked) {
        for (QAction *action : list)
            if (action->isCheckable())
                connect(action, &QAction::toggled, this, &ScrollBox::slot_actionToggled, Qt::UniqueConnection);
    }
}

// Puts list[k] into cell first + k, replacing what was there: with first 2 and three actions,
// cells 2 to 4 are filled. Cells outside that run are left alone.
void ScrollBox::buildButtons(int first, const QList<QAction *> &list)
{
    const int windowTool = scrollBoxWindowTool();
    // Going from the back means that, of two actions with the same tool number, the one nearer the
    // front keeps the slot in toolButtons.
    for (int k = list.size() - 1; k >= 0; --k) {
        QAction *action = list.at(k);
        const int position = first + k;
        const int tool = toolOf(action);
        auto *button = new ScrollBoxBut(position, tool, this);
        button->setContentsMargins(0, 0, 0, 0);
        button->setFixedSize(buttonSz);
        button->setIconSize(iconSz);
        button->setAutoRaise(true);
        QAction *shown = action;
        if (tool < 0) {
            button->setHighlighted(showChecked && action->isChecked());
        } else {
            toolButtons[tool] = button;
            if (tool == windowTool) {
                currentTool = tool;
                button->setHighlighted(true);
            }
            if (action->isCheckable()) {
                // The panel shows the current tool by its frame, not by a
                // pressed button: the button gets a plain stand-in.
                QPointer<QAction> &proxy = proxies[action];
                if (!proxy) {
                    proxy = new QAction(this);
                    connect(proxy, &QAction::triggered, action, &QAction::trigger);
                }
                proxy->setIcon(action->icon());
                proxy->setText(action->toolTip());
                proxy->setProperty("t", tool);
                proxy->setProperty("h", action->property("h"));
                shown = proxy;
            }
        }
        button->setDefaultAction(shown);
        if (isVertical()) {
            setCellWidget(position, 0, button);
            // Set at each placement, because a move can bring a visible action into a row that was
            // hidden, and the reverse.
            setRowHidden(position, expandState == 0 && action->property("h").toBool());
        } else {
            setCellWidget(0, position, button);
        }
    }
}

// Fits the row after the last action to expandState. The arrow button is built anew at each call
// and takes the place of the former one in its cell; in state -1 the row is merely hidden.
void ScrollBox::updateArrowRow()
{
    if (!isVertical())
        return;
    const int row = buttonCount();
    if (expandState < 0) {
        setRowHidden(row, true);
        return;
    }
    setRowHidden(row, false);
    auto *button = new QToolButton;
    button->setContentsMargins(0, 0, 0, 0);
    button->setFixedSize(buttonSz);
    button->setIconSize(iconSz);
    button->setAutoRaise(true);
    button->setIcon(QIcon(expandState != 0 ? QStringLiteral(":/panel/resources/images/up_arrow.png")
                                           : QStringLiteral(":/panel/resources/images/down_arrow.png")));
    connect(button, &QToolButton::clicked, this, &ScrollBox::slot_arrowClicked);
    setCellWidget(row, 0, button);
    arrow = button;
}

// Only state 0 hides the rows marked "h"; -1 and 1 both show them and differ in the arrow. The
// state is stored first because updateArrowRow() reads it. On a horizontal panel the call changes
// nothing.
void ScrollBox::setExpandState(int state)
{
    if (!isVertical())
        return;
    expandState = state;
    updateArrowRow();
    for (int row = buttonCount() - 1; row >= 0; --row) {
        const QAction *action = actionAt(row);
        if (action && action->property("h").toBool())
            setRowHidden(row, state == 0);
    }
}

void ScrollBox::slot_arrowClicked()
{
    setExpandState(expandState == 0 ? 1 : 0);
}

ScrollBoxBut *ScrollBox::toolButton(int tool) const
{
    return tool >= 0 && tool < toolSlots ? toolButtons[tool] : nullptr;
}

void ScrollBox::setCurrentTool(int tool)
{
    // The old frame goes even if the new tool has no button here; currentTool then keeps its
    // former number.
    if (ScrollBoxBut *old = toolButton(currentTool))
        old->setHighlighted(false);
    ScrollBoxBut *now = toolButton(tool);
    if (!now)
        return;
    currentTool = tool;
    now->setHighlighted(true);
}

QToolButton *ScrollBox::buttonForAction(QAction *action) const
{
    if (!action)
        return nullptr;
    for (int column = columnCount() - 1; column >= 0; --column) {
        for (int row = rowCount() - 1; row >= 0; --row) {
            auto *button = qobject_cast<QToolButton *>(cellWidget(row, column));
            if (button && button->defaultAction() == action)
                return button;
        }
    }
    return nullptr;
}

QAction *ScrollBox::shownAction(QAction *action) const
{
    const QPointer<QAction> proxy = proxies.value(action);
    return proxy ? proxy.data() : action;
}

QPoint ScrollBox::actionButtonPos(QAction *action) const
{
    const QToolButton *button = buttonForAction(action);
    if (!button)
        return QPoint(0, 0);
    return button->mapToGlobal(QPoint(button->width(), button->height() / 2));
}

QAction *ScrollBox::actionAt(int position) const
{
    if (position < 0)
        return nullptr;
    QWidget *cell = isVertical() ? cellWidget(position, 0) : cellWidget(0, position);
    // The arrow is a plain QToolButton, so the cast fails and its row gives null, as does a
    // position without a cell.
    auto *button = qobject_cast<ScrollBoxBut *>(cell);
    return button ? button->defaultAction() : nullptr;
}

void ScrollBox::slot_currentCellChanged(int row, int column)
{
    // Undoes any current cell at once. The reset emits the signal again with -1 and -1, and this
    // test ends the recursion there.
    if (row >= 0 && column >= 0)
        setCurrentCell(-1, -1);
}

void ScrollBox::slot_actionToggled(bool checked)
{
    auto *button = qobject_cast<ScrollBoxBut *>(buttonForAction(qobject_cast<QAction *>(sender())));
    if (button)
        button->setHighlighted(checked);
}

// Moves the button in cell from to the cell under viewportPos and shifts those between by one. The
// position is relative to the viewport, so rowAt() and columnAt() allow for the scrolling.
void ScrollBox::moveButton(int from, QPoint viewportPos)
{
    const int n = buttonCount();
    if (n == 0 || from < 0 || from >= n)
        return;
    int target = isVertical() ? rowAt(viewportPos.y()) : columnAt(viewportPos.x());
    // The arrow row holds no action: a drop there counts as one outside
    // every cell.
    if (target < 0 || target >= n) {
        // Such a drop goes to the end. In a collapsed panel that is the last visible action: with
        // six actions and rows 4 and 5 hidden, the target falls from 5 to 3.
        target = n - 1;
        if (isVertical() && expandState == 0) {
            while (target > 0) {
                const QAction *action = actionAt(target);
                if (!action || !action->property("h").toBool())
                    break;
                --target;
            }
        }
    }
    if (target == from)
        return;
    // The new order of the touched cells is collected in full before any is replaced. Moving 3 to
    // 1 gives the actions of 3, 1, 2 from cell 1 on; moving 1 to 3 gives those of 2, 3, 1, also
    // from cell 1.
    QList<QAction *> sequence;
    int start = 0;
    if (target < from) {
        sequence << actionAt(from);
        for (int i = target; i < from; ++i)
            sequence << actionAt(i);
        start = target;
    } else {
        for (int i = from + 1; i <= target; ++i)
            sequence << actionAt(i);
        sequence << actionAt(from);
        start = from;
    }
    // A cell without an action button would give buildButtons() a null action to dereference.
    if (sequence.contains(nullptr))
        return;
    buildButtons(start, sequence);
}

// Places a dragged button, globalPos being the centre of its ghost. Inside the contents it is
// moved; outside, the button stays in the panel and a floating copy appears at that point.
void ScrollBox::buttonRelease(int position, QPoint globalPos)
{
    const QPoint point = mapFromGlobal(globalPos);
    const QRect contents = contentsRect();
    if (contents.contains(point)) {
        moveButton(position, point - contents.topLeft());
        return;
    }
    QAction *action = actionAt(position);
    if (!action)
        return;
    // An action has at most one floating copy: dragging it out again moves the existing one.
    ScrollBoxFloat *copy = floats.value(action);
    if (!copy) {
        copy = new ScrollBoxFloat(this);
        floats.insert(action, copy);
        copy->setDefaultAction(action);
        copy->setFixedSize(buttonSz);
        copy->setIconSize(iconSz);
        copy->show();
    }
    copy->move(globalPos.x() - (copy->width() >> 1), globalPos.y() - (copy->height() >> 1));
}

// The hash entry goes before the object, so floatOf() cannot return a dying copy. deleteLater()
// keeps the object alive until control is back in the event loop, so the caller may be one of its
// own handlers.
void ScrollBox::closeFloat(ScrollBoxFloat *f)
{
    if (!f)
        return;
    for (auto it = floats.begin(); it != floats.end();) {
        if (it.value() == f)
            it = floats.erase(it);
        else
            ++it;
    }
    f->hide();
    f->deleteLater();
}

void ScrollBox::dropFloat(ScrollBoxFloat *f)
{
    if (!f)
        return;
    // The centre of the copy decides, not the cursor. If it lies outside the panel, the copy stays
    // where it is.
    const QPoint point = mapFromGlobal(f->mapToGlobal(QPoint(f->width() >> 1, f->height() >> 1)));
    const QRect contents = contentsRect();
    if (!contents.contains(point))
        return;
    QAction *action = f->defaultAction();
    for (int position = buttonCount() - 1; position >= 0; --position) {
        if (actionAt(position) != action)
            continue;
        moveButton(position, point - contents.topLeft());
        closeFloat(f);
        return;
    }
}

} // namespace vq

#include "moc_ScrollBox.cpp"
