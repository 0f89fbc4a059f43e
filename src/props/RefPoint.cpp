#include "props/RefPoint.h"

#include <QMouseEvent>

namespace vq {

namespace {

const QString refPointImages = QStringLiteral(":/panel/refpoint/resources/images/refpoint/");

QIcon refPointIcon(const char *name)
{
    QIcon icon;
    icon.addFile(refPointImages + QLatin1String(name) + QStringLiteral(".png"));
    return icon;
}

} // namespace

RefPoint::RefPoint(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(50, 50);
    setFlat(true);
    setIconSize(QSize(50, 50));
    alignIcons.insert(1, refPointIcon("alignTop"));
    alignIcons.insert(3, refPointIcon("alignLeft"));
    alignIcons.insert(5, refPointIcon("alignRight"));
    alignIcons.insert(7, refPointIcon("alignBot"));
    alignIcons.insert(9, refPointIcon("alignNone"));
    const char *names[10] = {"leftTop", "top", "rightTop", "left", "center",
                             "right", "leftBot", "bot", "rightBot", "unselected"};
    for (int i = 0; i < 10; ++i)
        pointIcons[i] = refPointIcon(names[i]);
    setIcon(pointIcons[9]);
}

void RefPoint::setMode(int mode)
{
    currentMode = mode;
    if (mode == 0) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    setIcon(mode == 1 ? pointIcons[9] : alignIcons.value(9));
}

void RefPoint::clear()
{
    setEnabled(false);
    current = 9;
}

// The middle third is ten pixels wide; the outer thirds take the rest, also
// positions outside the button.
int RefPoint::zone(int coordinate)
{
    if (coordinate <= 19)
        return 0;
    return coordinate <= 29 ? 1 : 2;
}

void RefPoint::mousePressEvent(QMouseEvent *event)
{
    // No ordinary button handling: the chooser never shows itself pressed
    // and never emits clicked.
    const QPoint at = event->pos();
    const int row = zone(at.y());
    const int column = zone(at.x());
    if (currentMode == 1) {
        current = 3 * row + column;
        setIcon(pointIcons[current]);
        emit refPointChanged(current);
    } else if (currentMode == 2) {
        const int number = 3 * row + column;
        // Only the four edge middles name an edge.
        if (number == 1 || number == 3 || number == 5 || number == 7) {
            current = number;
            setIcon(alignIcons.value(number));
        }
        emit refPointChanged(current);
    }
}

} // namespace vq

#include "moc_RefPoint.cpp"
