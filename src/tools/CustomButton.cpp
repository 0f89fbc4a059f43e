#include "tools/CustomButton.h"

#include <QFont>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QList>
#include <QPainter>

namespace vq {

QList<CustomButton *> customButtons;

CustomButton::CustomButton(int x, int y, int w, int h, const QString &source)
{
    const QSize size(qMax(1, w), qMax(1, h));
    if (source.startsWith(QLatin1Char(':')))
        setPixmap(QPixmap(source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        setPixmap(textButton(size.width(), size.height(), source));
    setPos(x, y);
    setZValue(10000);
    setAcceptedMouseButtons(Qt::LeftButton);
    placeNumber = customButtons.size();
    customButtons.append(this);
}

CustomButton::~CustomButton()
{
    // The place stays, empty: its number must not name another button.
    if (placeNumber >= 0 && placeNumber < customButtons.size() && customButtons.at(placeNumber) == this)
        customButtons[placeNumber] = nullptr;
}

CustomButton *CustomButton::at(int place)
{
    return place >= 0 && place < customButtons.size() ? customButtons.at(place) : nullptr;
}

int CustomButton::placeCount()
{
    return customButtons.size();
}

void CustomButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    pressed = true;
    event->accept();
}

QPixmap CustomButton::textButton(int w, int h, const QString &text)
{
    QPixmap picture = QPixmap(QStringLiteral(":/exc/resources/images/btn_blb.png"))
                          .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.isNull()) {
        picture = QPixmap(w, h);
        picture.fill(Qt::lightGray);
    }
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(qMax(6, h / 2));
    const QRect area(0, 0, w, h);
    // Shrunk until the text fits the button.
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > w - 8)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, text);
    return picture;
}

} // namespace vq
