/*
 * Paints a text label and flies it through four states. moveTo takes it from visible to moving,
 * animate steps it and starts the wait timer on arrival, the timer turns it to returning, and
 * animate brings it home to visible again. The label has no frame clock of its own, so a flight
 * advances only while animate is being called.
 */
#include "games/game3/Game3ItemScore.h"
#include "util/TimeScale.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace vq {

namespace {

const QString game3LabelVisible = QStringLiteral("visible");
const QString game3LabelMoving = QStringLiteral("moving");
const QString game3LabelWait = QStringLiteral("wait");
const QString game3LabelReturning = QStringLiteral("returning");

} // namespace

Game3ItemScore::Game3ItemScore(QWidget *owner_)
    : QWidget(owner_), labelState(game3LabelVisible)
{
    waitTimer = new QTimer(this);
    waitTimer->setSingleShot(true);
    connect(waitTimer, &QTimer::timeout, this, &Game3ItemScore::on_waitTimer_timeout);
}

void Game3ItemScore::setText(const QString &text)
{
    label = text;
    update();
}

void Game3ItemScore::setMargin(int margin)
{
    inner = margin;
    update();
}

void Game3ItemScore::setAlignment(int alignment)
{
    align = alignment;
    update();
}

void Game3ItemScore::setHome(int x, int y)
{
    homeX = x;
    homeY = y;
    labelState = game3LabelVisible;
    move(x, y);
}

int Game3ItemScore::textWidth() const
{
    return QFontMetrics(font()).horizontalAdvance(label);
}

// Works out a home that keeps the present centre but does not move the label there: at x 100,
// going from 80 to 120 wide, home becomes 80. A font sized in points reports no pixel size, so
// QFontInfo supplies one.
void Game3ItemScore::fitToText()
{
    const int pixels = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
    const int newWidth = textWidth() + 2 * inner;
    const int newHeight = pixels + 2 * inner;
    homeX = int(x() + (width() - newWidth) * 0.5);
    homeY = int(y() + (height() - newHeight) * 0.5);
    resize(newWidth, newHeight);
}

void Game3ItemScore::moveTo(int x, int y)
{
    if (labelState != game3LabelVisible)
        return;
    labelState = game3LabelMoving;
    targetX = x;
    targetY = y;
}

void Game3ItemScore::animate()
{
    const bool moving = labelState == game3LabelMoving;
    if (!moving && labelState != game3LabelReturning)
        return;
    const int cx = x();
    const int cy = y();
    // Within one step on both axes the label lands exactly on the target; stepping on would
    // overshoot it.
    if (std::abs(cx - targetX) <= step && std::abs(cy - targetY) <= step) {
        move(targetX, targetY);
        if (moving) {
            labelState = game3LabelWait;
            waitTimer->start(scaledMs(3000));
        } else {
            labelState = game3LabelVisible;
        }
        return;
    }
    // The angle points from the target to the label, so the step is subtracted. From (100, 100) to
    // (130, 140) the step is 7.2 and 9.6, giving (107, 109).
    const double angle = std::atan2(double(cy - targetY), double(cx - targetX));
    int nx = int(cx - std::cos(angle) * step);
    int ny = int(cy - std::sin(angle) * step);
    // Rounding toward zero can swallow a step at negative positions; the
    // label then moves a pixel along its longer way, so a flight ends.
    if (nx == cx && ny == cy) {
        if (std::abs(cx - targetX) >= std::abs(cy - targetY))
            nx += targetX > cx ? 1 : -1;
        else
            ny += targetY > cy ? 1 : -1;
    }
    move(nx, ny);
}

void Game3ItemScore::on_waitTimer_timeout()
{
    // setHome leaves the timer running, so a timeout may arrive after the label is visible again;
    // it is then ignored.
    if (labelState != game3LabelWait)
        return;
    labelState = game3LabelReturning;
    targetX = homeX;
    targetY = homeY;
}

// In a label 200 wide with margin 16, text 100 wide lies at 50 to 149 when centred and at 84 to
// 183 at the right. The -1 terms are there because QRect corners are inclusive.
QRect Game3ItemScore::textRect() const
{
    const int top = inner;
    const int bottom = height() - 1 - inner;
    if (align == alignLeft)
        return QRect(QPoint(inner, top), QPoint(width() - 1 - inner, bottom));
    const int available = width() - 2 * inner;
    const int tw = textWidth();
    if (align == alignCentre) {
        const int left = int(inner + (available - tw) * 0.5);
        return QRect(QPoint(left, top), QPoint(left + tw - 1, bottom));
    }
    return QRect(QPoint(inner + available - tw, top), QPoint(inner + available - 1, bottom));
}

void Game3ItemScore::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(0, 0, width(), height()), inner, inner, Qt::AbsoluteSize);
        painter.setFont(font());
        painter.drawText(textRect(), 0, label);
    }
    QWidget::paintEvent(event);
}

} // namespace vq

#include "moc_Game3ItemScore.cpp"
