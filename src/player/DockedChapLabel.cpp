/*
 * Shows a chapter label as a frameless window of its own, sitting on top of a tool bar. Being a
 * separate window, it does not move along with the bar, so it watches the bar and the bar's parent
 * and places itself again when either moves, when the bar docks or floats, and when it is shown. A
 * press on it acts as a click on the navigation panel's chapter list button.
 */
#include "player/DockedChapLabel.h"

#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "scene/VarnelView.h"

#include <QEvent>
#include <QPainter>
#include <QToolBar>

namespace vq {

DockedChapLabel::DockedChapLabel(QToolBar *toolBar_, const QColor &fill_, const QColor &text, const QFont &font,
                                 int width, int height)
    : QLabelDotDotDot(MainWindow::existing()), toolBar(toolBar_), fill(fill_)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::RichText);
    QPalette colours = palette();
    colours.setColor(QPalette::All, QPalette::WindowText, text);
    setPalette(colours);
    setFont(font);
    setMinimumSize(width, height);
    setMaximumSize(width, height);
    if (toolBar) {
        toolBar->installEventFilter(this);
        // When the parent moves, the bar keeps its position inside it and gets no move event, so
        // the parent is watched as well.
        if (toolBar->parentWidget())
            toolBar->parentWidget()->installEventFilter(this);
        connect(toolBar.data(), &QToolBar::topLevelChanged, this, &DockedChapLabel::updatePos);
    }
}

bool DockedChapLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move && toolBar
        && (watched == toolBar.data() || watched == toolBar->parentWidget()))
        updatePos();
    // The event is only observed here and goes on to the base class.
    return QLabelDotDotDot::eventFilter(watched, event);
}

void DockedChapLabel::updatePos()
{
    if (!toolBar)
        return;
    QPoint position = toolBar->mapToGlobal(QPoint(0, 0));
    // The size is fixed, so the minimum height is the real one: a bar at y 500 and a height of 20
    // put the label at 480.
    position.ry() -= minimumHeight();
    if (!toolBar->isFloating() && MainWindow::exists()) {
        if (const VarnelView *view = MainWindow::instance()->view()) {
            const int viewLeft = view->mapToGlobal(QPoint(0, 0)).x();
            // Beside a docked bar the label does not begin left of the view: with the bar at x 100
            // and the view at 140 it starts at 140.
            if (viewLeft > position.x())
                position.setX(viewLeft);
        }
    }
    move(position);
}

void DockedChapLabel::mousePressEvent(QMouseEvent *event)
{
    if (MainWindow::exists() && MainWindow::instance()->navigPanelObj)
        MainWindow::instance()->navigPanelObj->on_chapListBtn_clicked();
    QLabelDotDotDot::mousePressEvent(event);
}

void DockedChapLabel::paintEvent(QPaintEvent *event)
{
    {
        // The window background is translucent, so the fill is painted first, under the text. The
        // block ends this painter before the base class paints on the same widget.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRect(QRect(0, 0, minimumWidth(), minimumHeight()));
    }
    QLabelDotDotDot::paintEvent(event);
}

void DockedChapLabel::showEvent(QShowEvent *event)
{
    QLabelDotDotDot::showEvent(event);
    // The constructor sets no position, so the first showing has to.
    updatePos();
}

} // namespace vq
