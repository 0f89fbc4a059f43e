#ifndef VQ_SCENEDETAILDIALOG_H
#define VQ_SCENEDETAILDIALOG_H

#include "player/detail/DetailDialog.h"

class QGraphicsView;

namespace vq {

class ShowGroupDetailScene;

// The group and the picture detail window: a detail window showing a
// ShowGroupDetailScene on a view of its own, sized once when it is first
// polished. The main window's free-hand tools draw on the scene; the hand
// button and the space key pan it once it is larger than the view.
class SceneDetailDialog : public DetailDialog
{
    Q_OBJECT

public:
    using DetailDialog::DetailDialog;

    virtual QGraphicsView *view() const = 0;
    virtual ShowGroupDetailScene *detailScene() const = 0;
    // The view's scale after the last fit; the zoom multiplies it.
    double fittedScale() const { return baseScale; }

public slots:
    void undoFreeHand() override;
    void toolSelected(int tool) override;

private slots:
    void on_butHand_clicked();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The window's first size and place, before it is first shown.
    virtual void sizeOnPolish() = 0;
    // Fits the content into the view until the user zooms; the first call,
    // before the window is laid out, is skipped.
    void fit();
    // Sets the view's transform that shows the whole content.
    virtual void fitView() = 0;

    double baseScale = 1.0;

private:
    bool polished = false;
    // -1 the first fit request is skipped; 0 the next fit is the first real
    // one; 1 fitted at least once.
    int fitState = -1;
};

} // namespace vq

#endif
