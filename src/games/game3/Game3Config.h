#ifndef VQ_GAME3CONFIG_H
#define VQ_GAME3CONFIG_H

#include <QColor>
#include <QPixmap>
#include <QString>

namespace vq {

// The settings of game 3 that the road, the pickups and the question
// generator consult while the game runs. A default-made record holds what a
// game has before its file is read; a reload starts from it again.
struct Game3Config
{
    bool questionsMode = false;
    bool mathMode = false;
    QString operations;
    QString view = QStringLiteral("behind");
    int addMin = 0;
    int addMax = 0;
    bool addOverTen = false;
    int subFirstMin = 0;
    int subFirstMax = 0;
    int subSecondMin = 0;
    int subSecondMax = 0;
    bool subNegative = false;
    int mulMin = 0;
    int mulMax = 0;
    int divFirstMin = 0;
    int divFirstMax = 0;
    int divSecondMin = 0;
    int divSecondMax = 0;
    bool divDecimal = false;
    QString itemType = QStringLiteral("circle");
    QColor itemColor = QColor(Qt::yellow);
    QPixmap itemPicture;
    QColor backgroundColor;
    QPixmap backgroundPicture;
};

} // namespace vq

#endif
