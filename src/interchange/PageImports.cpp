#include "interchange/PageImports.h"

#include <QCoreApplication>

namespace vq {

void importXml(QString &error, ImportXMLState &state)
{
    state.lastError = QCoreApplication::translate(
        "importXml", "Import stránek ze souboru XML není v této verzi programu k dispozici.");
    error = state.lastError;
}

void importVq(QString &error, QList<int> &createdPageIds)
{
    createdPageIds.clear();
    error = QCoreApplication::translate("importVq",
                                        "Import stránek z jiného titulu není v této verzi programu k dispozici.");
}

} // namespace vq
