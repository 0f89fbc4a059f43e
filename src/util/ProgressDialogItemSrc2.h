#ifndef VQ_PROGRESSDIALOGITEMSRC2_H
#define VQ_PROGRESSDIALOGITEMSRC2_H

#include <QList>
#include <QProgressDialog>

class QShowEvent;

namespace vq {

// Positions the words of the text items of one page of the open title, one
// item per step from the event loop while the dialog runs. With all every
// text item of the page is laid out again, otherwise only those without a
// positioned form yet. An item whose layout cannot be made keeps what it has.
class ProgressDialogItemSrc2 : public QProgressDialog
{
    Q_OBJECT

public:
    ProgressDialogItemSrc2(int pageId, bool all, QWidget *parent = nullptr);

    int itemCount() const { return itemIds.size(); }
    int stepsDone() const { return done; }
    int itemsWritten() const { return written; }
    // Lays out the next item; false when none is left.
    bool step();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void nextStep();

private:
    QList<int> itemIds;
    int done = 0;
    int written = 0;
    bool started = false;
};

} // namespace vq

#endif
