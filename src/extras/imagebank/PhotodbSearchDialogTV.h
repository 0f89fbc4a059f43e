#ifndef VQ_PHOTODBSEARCHDIALOGTV_H
#define VQ_PHOTODBSEARCHDIALOGTV_H

#include "lists/ShowMediaListTV.h"

namespace vq {

class PhotodbSearchDialog;

// The image bank's result table: the list dialogs' table (flick scrolling,
// column borders dragged in the table itself, never over a row's button)
// whose context menu is the dialog's menu of the row's record.
class PhotodbSearchDialogTV : public ShowMediaListTV
{
    Q_OBJECT

public:
    explicit PhotodbSearchDialogTV(PhotodbSearchDialog *dialog);
    ~PhotodbSearchDialogTV() override;

    PhotodbSearchDialog *dialog;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

} // namespace vq

#endif
