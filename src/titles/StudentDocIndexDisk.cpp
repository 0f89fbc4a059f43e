// The student library's rows of the first display: the server's list
// merged with the titles the pupil already has on disk.
#include "titles/StudentDocIndex.h"

#include "titles/StudentDiskTitles.h"

namespace vq {

QList<CommonDocIndexData *> StudentDocIndex::rowsOfAnswer(bool listReceived, const QString &listText)
{
    QList<CommonDocIndexData *> rows;
    if (listReceived) {
        titleListText = listText;
        rows = parseTitleList(listText);
    }
    // Downloaded titles stay reachable without the server and when its list
    // forgets them.
    rows.append(StudentDiskTitles::unlisted(documentsPath, records + rows));
    return rows;
}

} // namespace vq
