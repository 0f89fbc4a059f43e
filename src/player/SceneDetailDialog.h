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

public slots:
    void undoFreeHand() override;
    void toolSelected(int tool) override;

private slots:
    void on_butHand_clicked();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The window's first size and place, before it is first shown.
    virtual void sizeOnPolish() = 0;

private:
    bool polished = false;
};

} // namespace vq

#endif
