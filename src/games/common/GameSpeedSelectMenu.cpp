/*
 * Places a row of buttons on the owner widget, sizes a legend to go below it, and reports a
 * clicked button's value through selected. updateLayout derives positions, fonts and the legend
 * rectangle from the owner's present size, and paintLegend draws with what it left. Nothing here
 * watches the owner, so updateLayout must be called again after the owner is resized.
 */
#include "games/common/GameSpeedSelectMenu.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QTextOption>
#include <QVariant>
#include <QWidget>

namespace vq {

GameSpeedSelectMenu::GameSpeedSelectMenu(QWidget *owner_) : QObject(nullptr), owner(owner_)
{
    // tr gets no count, so "%n" stays in the text until legendText fills it in.
    legendLines << tr("0: čeká se na kliknutí") << tr("1\u2013%n: rychlosti automatického přepínání");
}

// The buttons are the owner's children and go with it.
GameSpeedSelectMenu::~GameSpeedSelectMenu() = default;

void GameSpeedSelectMenu::addButton(const QString &text, int value)
{
    auto *button = new QPushButton(text, owner);
    buttons.append(button);
    button->setProperty("gameSpeed", value);
    connect(button, &QPushButton::clicked, this, &GameSpeedSelectMenu::slot_button_clicked);
    // A child created after its parent became visible stays hidden until shown, and one more
    // button changes the size of the whole row.
    if (shown) {
        button->show();
        updateLayout();
    }
}

void GameSpeedSelectMenu::clear()
{
    qDeleteAll(buttons);
    buttons.clear();
    shown = false;
}

void GameSpeedSelectMenu::show()
{
    updateLayout();
    shown = true;
    for (QPushButton *button : qAsConst(buttons))
        button->show();
}

void GameSpeedSelectMenu::hide()
{
    shown = false;
    for (QPushButton *button : qAsConst(buttons))
        button->hide();
}

void GameSpeedSelectMenu::updateLayout()
{
    if (!owner)
        return;
    const int W = owner->width();
    const int H = owner->height();
    const int n = buttons.size();
    // Buttons and gaps are equally wide: 5 buttons in 660 pixels give 60, at x 60, 180, 300, 420
    // and 540, with 60 left on the right.
    const int side = W / (2 * n + 1);
    const int y0 = int((H - side) * 0.5);
    if (side > 0)
        font.setPixelSize(int(side * 0.8));
    for (int i = 0; i < n; ++i) {
        QPushButton *button = buttons.at(i);
        button->move(side + 2 * side * i, y0);
        button->setFixedSize(side, side);
        button->setIconSize(QSize(side, side));
        button->setFont(font);
    }
    const int top = y0 + side;
    // Each button has its own copy of font by now, so font can be resized for the legend: two
    // lines in the space down to 0.9 of the height, then smaller if the second line is wider than
    // 0.8 of the width.
    int pixels = int((H * 0.9 - top) * 0.5);
    if (pixels > 0) {
        font.setPixelSize(pixels);
        const int lineWidth = QFontMetrics(font).horizontalAdvance(legendLines.at(1));
        if (lineWidth > 0) {
            const double ratio = double(int(W * 0.8)) / lineWidth;
            if (ratio < 1.0 && int(pixels * ratio) > 0) {
                pixels = int(pixels * ratio);
                font.setPixelSize(pixels);
            }
        }
    }
    legend = QRect(int(W * 0.1), top, int(W * 0.9), top);
}

QString GameSpeedSelectMenu::legendText() const
{
    QString text = legendLines.join(QLatin1Char('\n'));
    // One button is taken to be the "0", which is no speed: 6 buttons give 5.
    text.replace(QLatin1String("%n"), QString::number(buttons.size() - 1));
    return text;
}

void GameSpeedSelectMenu::paintLegend(QPainter &painter) const
{
    painter.save();
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawText(QRectF(legend), legendText(), QTextOption());
    painter.restore();
}

void GameSpeedSelectMenu::slot_button_clicked()
{
    // sender() is null when the slot is called directly and not by a signal.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    emit selected(button->property("gameSpeed").toInt());
}

} // namespace vq

#include "moc_GameSpeedSelectMenu.cpp"
