#ifndef VQ_PROGRESSDIALOGCREATEPAGEPREVS_H
#define VQ_PROGRESSDIALOGCREATEPAGEPREVS_H

#include <QList>
#include <QProgressDialog>

namespace vq {

class FreeHandView;
class VarnelScene;

// Renews the stored preview pictures of the open title's pages, one page per
// step, rendered off screen. It starts 100 ms after it is first shown, cannot
// be cancelled (no cancel button; keys and close requests are refused while
// it works) and closes itself after the last page. A page with web views is
// rendered once they have loaded.
class ProgressDialogCreatePagePrevs : public QProgressDialog
{
    Q_OBJECT

public:
    // The width of a stored page preview.
    static const int previewWidth = 212;

    explicit ProgressDialogCreatePagePrevs(QWidget *parent);
    ~ProgressDialogCreatePagePrevs() override;

public slots:
    void slot_start();
    void slot_createOne();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void finishWork();

    bool started = false;
    QList<int> pageIds;
    int index = 0;
    VarnelScene *scene = nullptr;
    FreeHandView *view = nullptr;
    bool waiting = false;
    bool busy = true;
};

} // namespace vq

#endif
