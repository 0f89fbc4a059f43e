// "Nahradit" of the object manager: the search text replaced in every listed
// text and note item at once.
#include "lists/ShowMediaList.h"

#include "lists/BulkTextReplace.h"
#include "lists/ShowMediaListData.h"
#include "titledb/VarnelFile.h"

#include <QLineEdit>
#include <QSet>

namespace vq {

void ShowMediaList::butReplace_clicked()
{
    // The printed text of the pages is not replaced.
    if (textMode() || !searchEdit)
        return;
    BulkTextReplace replace(searchEdit->text());
    // Every row of the listing counts, not only those of the page shown.
    QSet<int> ids;
    for (int i = 0; i < rowTotal; ++i) {
        const ShowMediaListData *row = rows[i];
        if (row && row->placeHideCount == 0 && row->mediaHideCount == 0
            && BulkTextReplace::isReplaceableType(row->type))
            ids.insert(row->mediaId);
    }
    // The rows go before the first source changes and come back after the
    // last, so that none of them shows a source that is gone.
    const BulkTextReplace::Outcome outcome
        = replace.run(BulkTextReplace::candidatesOf(ids), this, [this] { clearRows(); });
    if (outcome != BulkTextReplace::Replaced && outcome != BulkTextReplace::Failed)
        return;
    if (openTitle)
        openTitle->showActPage();
    load(true, true, false);
}

} // namespace vq
