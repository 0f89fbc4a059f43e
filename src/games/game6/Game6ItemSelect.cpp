/*
 * Lists options in rows, finds the row at a point and reports a press as that row's text.
 * setOptions() sizes the widget from the font, so font must be set before it is called.
 * on_update() has to be called repeatedly from outside, since the highlight follows the global
 * cursor and not mouse move events. rowAt() serves both the highlight and the press, and uses the
 * same row height that painting does.
 */
#include "games/game6/Game6ItemSelect.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace vq {

Game6ItemSelect::Game6ItemSelect(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void Game6ItemSelect::setColors(const QColor &text, const QColor &bg, const QColor &hover)
{
    textColor = text;
    bgColor = bg;
    hoverColor = hover;
}

int Game6ItemSelect::rowHeight() const
{
    return int(QFontMetrics(font).height() * 1.2);
}

void Game6ItemSelect::setOptions(const QList<Game6Option> &list)
{
    options = list;
    const QFontMetrics fm(font);
    int w = 0;
    for (const Game6Option &option : options)
        w = std::max(w, fm.horizontalAdvance(option.text + QStringLiteral("  ")));
    // The fraction is cut once for the whole box but per row in rowHeight(): with a font height of
    // 18 and four options the box is int(86.4) = 86 high, while the rows are 21 each and end at
    // 84.
    resize(w, int(fm.height() * 1.2 * options.size()));
}

int Game6ItemSelect::rowAt(const QPoint &p) const
{
    // Leaves out the last pixel column and row, which the background drawn in paintEvent() does
    // not fill either.
    if (!QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)).contains(p))
        return -1;
    const int rowH = rowHeight();
    for (int i = 0; i < options.size(); ++i)
        if (p.y() < (i + 1) * rowH)
            return i;
    // Reached by a point below the last row but still in the box, such as y = 84 in the example of
    // 84 used rows in a height of 86.
    return -1;
}

void Game6ItemSelect::on_update()
{
    const int row = rowAt(mapFromGlobal(QCursor::pos()));
    if (row != hoveredRow) {
        hoveredRow = row;
        repaint();
    }
}

void Game6ItemSelect::mousePressEvent(QMouseEvent *event)
{
    // The row under the press, not the one the hover poll saw last: a touch
    // board presses with no cursor moving there first.
    const int row = rowAt(event->pos());
    // A press on no row still emits, with an empty text, so the receiver can close the box without
    // changing anything.
    emit signal_clicked(row >= 0 && row < options.size() ? options.at(row).text : QString());
}

void Game6ItemSelect::focusOutEvent(QFocusEvent *)
{
    emit signal_closed();
}

void Game6ItemSelect::paintEvent(QPaintEvent *)
{
    if (options.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font);
    const QFontMetrics fm(font);
    const int h = fm.height();
    const int r = int(h * 0.2);
    const int rowH = int(h * 1.2);
    const int pad = int(h * 0.05);
    painter.setBrush(bgColor);
    painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), r, r);
    for (int i = 0; i < options.size(); ++i) {
        const int top = i * rowH;
        if (i == hoveredRow) {
            painter.setBrush(hoverColor);
            painter.setPen(Qt::black);
            painter.drawRoundedRect(QRect(0, top, width() - 1, rowH - 1), r, r);
        }
        painter.setPen(textColor);
        const int x = int((width() - 1 - fm.horizontalAdvance(options.at(i).text)) * 0.5);
        painter.drawText(QRect(QPoint(x, top + pad), QPoint(width() - 2, top + rowH - 2)), 0, options.at(i).text);
    }
}

} // namespace vq

#include "moc_Game6ItemSelect.cpp"
