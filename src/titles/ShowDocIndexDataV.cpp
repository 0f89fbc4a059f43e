#include "titles/ShowDocIndexDataV.h"

#include <QLabel>

namespace vq {

ShowDocIndexDataV::ShowDocIndexDataV(const QStringList &fields, const QString &folder, int group)
    : ShowDocIndexData(QDir(), folder, QString(), 0, QStringList(), fields.value(12))
{
    catalogueEntry = true;
    serverFields = fields;
    infoState = -1;
    groupIndex = group;
    scanIndex = 0;
    name = fields.value(6).isEmpty() ? folder : fields.value(6);
    bool isNumber = false;
    const int number = fields.value(3).toInt(&isNumber, 10);
    grade = isNumber && number >= -1 ? number : 0;
    subject = fields.value(4);
    setInfoText(fields.value(7));
    statusLabel = makeCellLabel(onlineStateText());
}

} // namespace vq
