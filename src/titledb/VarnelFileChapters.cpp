// The chapters of the open title as the title keeps them in its chapter
// cache.

#include "titledb/VarnelFile.h"

#include "titledb/FileChapter.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

// A flag column is set only when it holds exactly 1.
bool chaptersColumnFlag(const QVariant &value)
{
    bool ok = false;
    return value.toInt(&ok) == 1 && ok;
}

} // namespace

void VarnelFile::readChapters()
{
    clearChapterCache();
    if (!database)
        return;
    QSqlQuery query(*database);
    if (!query.exec(QStringLiteral(
            "select id, parent_id, desc, show_in_panel, right_part, page_id from chapters;")))
        return;
    while (query.next()) {
        const int id = query.value(0).toInt();
        delete chapterCache.value(id, nullptr);
        chapterCache.insert(id, new FileChapter(query.value(1).toInt(), query.value(5).toInt(),
                                                query.value(2).toString(),
                                                chaptersColumnFlag(query.value(3)),
                                                chaptersColumnFlag(query.value(4))));
    }
}

} // namespace vq
