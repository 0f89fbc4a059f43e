#ifndef VQ_PAGEPREVIEWPD_H
#define VQ_PAGEPREVIEWPD_H

#include <QProgressDialog>

namespace vq {

class MainWindow;

// The progress of the page thumbnails still to be made; "Zastavit" stops
// the making and leaves the rest for the next time.
class PagePreviewPD : public QProgressDialog
{
    Q_OBJECT

public:
    PagePreviewPD(int count, int pageId, QWidget *parent);
    void setPageLabel(int pageId);
    void setRemaining(int remaining, int pageId);

private:
    MainWindow *mainWindow = nullptr;
};

} // namespace vq

#endif
