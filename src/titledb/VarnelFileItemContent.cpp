#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QVariant>
#include <QVariantList>

namespace vq {

void VarnelFile::setItemContent(int id, bool home, const QString &src, const QString &src2,
                                int width, int height, QSqlDatabase *db)
{
    const QString srcText = src.isNull() ? QString(QLatin1String("")) : src;
    const QString src2Text = src2.isNull() ? QString(QLatin1String("")) : src2;
    updateItemColumns(id, QStringLiteral("src = ?, src2 = ?, home = ?, width = ?, height = ?"),
                      {srcText, src2Text, home ? 1 : 0, width, height}, db);
}

} // namespace vq
