#include "props/FillPageComboBox.h"

#include "app/ComboBoxHook.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>

namespace vq {

QList<int> fillPageComboBox(QComboBox *box)
{
    QList<int> ids;
    if (!box)
        return ids;
    adjustComboBox(box);
    if (!openTitle)
        return ids;
    const QList<int> ordered = openTitle->orderedPageIds();
    for (int id : ordered) {
        const FilePage *page = openTitle->pageById(id);
        if (!page || page->hidden)
            continue;
        box->addItem(openTitle->pageLabelById(id));
        ids.append(id);
    }
    return ids;
}

} // namespace vq
