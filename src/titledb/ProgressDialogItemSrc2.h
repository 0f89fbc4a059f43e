#ifndef VQ_PROGRESSDIALOGITEMSRC2_H
#define VQ_PROGRESSDIALOGITEMSRC2_H

#include "titledb/FileItem.h"

#include <QList>
#include <QProgressDialog>

class QShowEvent;

namespace vq {

// Positions the words of the text and note items of the open title (of one
// page, or of every page with pageId -1), one item per step 100 ms apart,
// starting 100 ms after the first show. With all every such item is laid out
// again, otherwise only those without a positioned form yet. The dialog
// closes itself after the last item; its cancel button, Escape and closing
// the window stop it, and the caller then destroys it. Items whose text was
// too long to read stay as they are, named once when the run ends.
class ProgressDialogItemSrc2 : public QProgressDialog
{
    Q_OBJECT

public:
    ProgressDialogItemSrc2(int pageId, bool all, QWidget *parent = nullptr);

    // The items chosen by the start, and the position of the next one.
    int itemCount() const { return items.size(); }
    int nextIndex() const { return index; }

public slots:
    void slot_start();
    void slot_doOne();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showItemStep();
    // Closes the dialog at the end of the run and names the items passed
    // over unread.
    void finish();

    int pageId;
    bool all;
    bool started = false;
    QList<FileItem> items;
    QList<int> unread;
    int index = 0;
};

} // namespace vq

#endif
