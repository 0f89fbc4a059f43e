#ifndef VQ_PROGRESSDIALOGCREATEPAGESCREENS_H
#define VQ_PROGRESSDIALOGCREATEPAGESCREENS_H

#include <QList>
#include <QProgressDialog>

namespace vq {

class FreeHandView;
class VarnelScene;

// Makes a screenshot of every page of the open title, one page per step,
// rendered off screen at full size: a PNG file in the title's "images" folder
// and a locked, deactivated image item on the page owned by the user
// "page_screens". The screenshot rows of an earlier run are deleted first
// (their files stay). "Ukončit" stops at once; a close request lets the page
// in work finish first. Keys do nothing.
class ProgressDialogCreatePageScreens : public QProgressDialog
{
    Q_OBJECT

public:
    explicit ProgressDialogCreatePageScreens(QWidget *parent);
    ~ProgressDialogCreatePageScreens() override;

    // 2 running, 1 stop requested, 0 finished.
    int state() const { return runState; }

public slots:
    void slot_start();
    void slot_createOne();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void showPageStep();
    // Renders, stores and inserts the screenshot of the page; false after
    // the failure was shown.
    bool storeScreen(int pageId);
    void stopWithError(const QString &text);
    void finishWork();

    bool started = false;
    QList<int> pageIds;
    int index = 0;
    VarnelScene *scene = nullptr;
    FreeHandView *view = nullptr;
    bool waiting = false;
    quint8 runState = 2;
};

} // namespace vq

#endif
