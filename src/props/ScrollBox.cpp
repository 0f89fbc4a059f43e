#include "props/ScrollBox.h"

#include <QAction>
#include <QGridLayout>
#include <QScroller>
#include <QToolBar>
#include <QToolButton>

namespace vq {

namespace {

const char highlightSheet[] = "QToolButton { border: 2px solid yellow; }";

} // namespace

ScrollBox::ScrollBox(QToolBar *toolBar, const QSize &iconSize, const QSize &cellSize, int mode)
    : QScrollArea(toolBar), bar(toolBar), icons(iconSize), cells(cellSize), boxMode(mode)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    if (toolBar)
        toolBar->addWidget(this);
}

bool ScrollBox::vertical() const
{
    return !bar || bar->orientation() == Qt::Vertical;
}

void ScrollBox::init()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    buttons.clear();
    int i = 0;
    for (QAction *action : actions()) {
        auto *button = new QToolButton(content);
        button->setDefaultAction(action);
        button->setIconSize(icons);
        button->setFixedSize(cells);
        button->setAutoRaise(true);
        if (vertical())
            grid->addWidget(button, i, 0);
        else
            grid->addWidget(button, 0, i);
        button->setVisible(extraShown || !vertical() || !action->property("h").toBool());
        buttons << button;
        ++i;
    }
    setWidget(content);
    if (QToolButton *button = toolButton(currentTool))
        button->setStyleSheet(QLatin1String(highlightSheet));
}

void ScrollBox::setIconSize(const QSize &size)
{
    if (size == icons)
        return;
    icons = size;
    init();
}

void ScrollBox::setCellSize(const QSize &size)
{
    if (size == cells)
        return;
    cells = size;
    init();
}

void ScrollBox::setExtraToolsShown(bool shown)
{
    extraShown = shown;
    if (!vertical())
        return;
    for (QToolButton *button : buttons)
        button->setVisible(shown || !button->defaultAction()->property("h").toBool());
}

QToolButton *ScrollBox::buttonOf(QAction *action) const
{
    for (QToolButton *button : buttons) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

QToolButton *ScrollBox::toolButton(int tool) const
{
    if (tool < 0 || tool > 17)
        return nullptr;
    for (QToolButton *button : buttons) {
        bool ok = false;
        const QAction *action = button->defaultAction();
        if (action && action->property("t").toInt(&ok) == tool && ok)
            return button;
    }
    return nullptr;
}

bool ScrollBox::isHighlighted(const QToolButton *button)
{
    return button && button->styleSheet() == QLatin1String(highlightSheet);
}

void ScrollBox::setCurrentTool(int tool)
{
    if (QToolButton *old = toolButton(currentTool))
        old->setStyleSheet(QString());
    QToolButton *now = toolButton(tool);
    if (!now)
        return;
    currentTool = tool;
    now->setStyleSheet(QLatin1String(highlightSheet));
}

QPoint ScrollBox::actionButtonPos(QAction *action) const
{
    const QToolButton *button = buttonOf(action);
    if (!button)
        return QPoint();
    return button->mapToGlobal(QPoint(button->width(), button->height() / 2));
}

} // namespace vq

#include "moc_ScrollBox.cpp"
