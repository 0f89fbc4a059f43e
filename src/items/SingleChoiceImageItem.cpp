#include "items/SingleChoiceImageItem.h"

namespace vq {

SingleChoiceImageItem::SingleChoiceImageItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

SingleChoiceImageItem::~SingleChoiceImageItem() = default;

QString SingleChoiceImageItem::propertyText(const QStringList &pictures, int rightIndex, int rollout,
                                            const QPoint &rolloutPos, bool markColours,
                                            const QColor &rightColour, const QColor &wrongColour,
                                            int scriptOk, int scriptWrong)
{
    QString text = QStringLiteral("##IMAGES##");
    for (int i = 0; i < pictures.size(); ++i)
        text += pictures.at(i) + (i == rightIndex ? QStringLiteral(":Y#") : QStringLiteral(":N#"));
    static const char *const rollouts[] = {"right", "left", "", "up", "down"};
    text += QStringLiteral("rollout:");
    if (rollout == 2)
        text += QStringLiteral("pos%1,%2").arg(rolloutPos.x()).arg(rolloutPos.y());
    else if (rollout >= 0 && rollout <= 4)
        text += QLatin1String(rollouts[rollout]);
    text += QStringLiteral("#markcol:") + (markColours ? QStringLiteral("Y") : QStringLiteral("N"));
    text += QStringLiteral("#markcoldef:") + rightColour.name().mid(1) + QLatin1Char(',')
            + wrongColour.name().mid(1);
    text += QStringLiteral("#scripts:%1,%2#").arg(scriptOk).arg(scriptWrong);
    return text;
}

} // namespace vq
