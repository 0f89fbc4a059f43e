#include "props/ScrollBox.h"

#include <QAction>
#include <QGridLayout>
#include <QScroller>
#include <QToolBar>
#include <QToolButton>

namespace vq {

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

QPoint ScrollBox::actionButtonPos(QAction *action) const
{
    const QToolButton *button = buttonOf(action);
    if (!button)
        return QPoint();
    return button->mapToGlobal(QPoint(button->width(), button->height() / 2));
}

} // namespace vq

#include "moc_ScrollBox.cpp"
