#ifndef VQ_SHOWGROUPDETAIL_H
#define VQ_SHOWGROUPDETAIL_H

#include "player/SceneDetailDialog.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>

class QGraphicsView;

namespace vq {

class FreeHandScene;
class FreeHandView;
class ItemGroup;
class ShowGroupDetailScene;
class ShowGroupDetailUi;
class VarnelFile;

// "Detail skupiny": one item group of the page enlarged in a window of its
// own. Display copies of the group's items are built on the window's scene
// and fitted into the view with a small margin until the user zooms; the
// main window's free-hand, highlighter and eraser draw on them and the hand
// pans them. The window keeps its last geometry per group while the title
// is open.
class ShowGroupDetail : public SceneDetailDialog
{
    Q_OBJECT

public:
    // Per item id: the picture the page item already holds and whether it
    // is the high-resolution one (a null picture for items without one).
    using PictureList = QList<QPair<QImage, bool>>;

    explicit ShowGroupDetail(ItemGroup *group);
    ~ShowGroupDetail() override;

    // Builds display copies of the rows of these ids on the scene: they show
    // no measure, run no actions, take no mouse button and cannot be moved
    // or selected. pictures (may be null) gives, per id, a picture an image
    // or time-line copy takes instead of loading its file; hidden rows are
    // built hidden unless showHidden.
    static void loadItems(const QList<int> &ids, bool txt2img, QGraphicsView *view, FreeHandScene *scene,
                          const PictureList *pictures, bool showHidden);

    // The shared form of the group and the picture window.
    static void setupUi(ShowGroupDetailUi *ui, QDialog *dialog);

    int groupId() const { return shownGroupId; }
    QGraphicsView *view() const override;
    ShowGroupDetailScene *detailScene() const override { return scene; }
    ShowGroupDetailUi *form() const { return ui; }
    // The tool to select again when the window closes (touch mode), -1 none.
    int toolToRestore() const { return savedTool; }

signals:
    void cancelled();

public slots:
    // A title file has finished downloading: the copies of that item show it.
    void refreshItem(int id);
    void applyZoom() override;
    bool zoomPostprocessingStep() override;

private slots:
    void slot_scrollRangeChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fitView() override;
    void sizeOnPolish() override;
    // The geometry saved for the group in the title the window belongs to;
    // false when there is none, it does not restore or lies off every screen.
    bool restoreSavedGeometry();

    ShowGroupDetailUi *ui = nullptr;
    int shownGroupId = -1;
    FreeHandView *groupView = nullptr;
    ShowGroupDetailScene *scene = nullptr;
    int savedTool = -1;
    // The title whose group is shown: its geometry table keeps the window's
    // geometry, never another title's.
    QPointer<VarnelFile> shownTitle;
};

} // namespace vq

#endif
