// The student library's rows of the titles on disk: at the first display
// merged with the server's list, later those that came meanwhile.
#include "titles/StudentDocIndex.h"

#include "titles/CommonDocIndexTV.h"
#include "titles/StudentDiskTitles.h"
#include "titles/StudentDocIndexModel.h"

#include <QFontMetrics>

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

void StudentDocIndex::addTitlesFromDisk()
{
    // Before the first display the rows are still to be read.
    if (!model || isClosing())
        return;
    const QList<CommonDocIndexData *> added = StudentDiskTitles::unlisted(documentsPath, records);
    if (added.isEmpty())
        return;
    records.append(added);
    sortRecords();
    StudentDocIndexModel::announceLayoutChange(model);
    // The status of a title the list does not name is read whole.
    const int statusWidth =
        QFontMetrics(tableView->font()).horizontalAdvance(StudentDiskTitles::unassignedText()) + 10;
    if (tableView->columnWidth(4) < statusWidth) {
        tableView->setColumnWidth(4, statusWidth);
        slot_vsbRangeChanged();
    }
    resetRows();
    scheduleStep();
}

} // namespace vq
