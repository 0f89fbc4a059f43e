#ifndef VQ_IMAGEMAPDIALOGSCENE_H
#define VQ_IMAGEMAPDIALOGSCENE_H

#include <QGraphicsScene>
#include <QPointF>

class QAction;
class QMenu;

namespace vq {

class ImageMapDialog;
struct ImageMapEditRegion;

// The image-map editor's scene in map coordinates: picture, order labels,
// edges, handles and box text fields. Mouse events go to the editor unless
// "Správné odpovědi" is checked; Ctrl + wheel zooms.
class ImageMapDialogScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit ImageMapDialogScene(ImageMapDialog *dialog);
    ~ImageMapDialogScene() override;

    // The context menu, once made; for the tests and the editor.
    QMenu *contextMenu() const { return menu; }
    // Whether the menu's entries apply at the position; makes the menu on
    // first use. False when no region lies there (no menu is shown).
    bool prepareMenu(const QPointF &scenePos);

public slots:
    void slot_view();
    void slot_size();
    void slot_secondItem();
    void slot_duplicate();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void helpEvent(QGraphicsSceneHelpEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void makeMenu();
    bool audioEntryEnabled(const ImageMapEditRegion *region) const;

    ImageMapDialog *dialog = nullptr;
    QMenu *menu = nullptr;
    QAction *sizeAction = nullptr;
    QAction *audioAction = nullptr;
    QPointF menuPos;
};

} // namespace vq

#endif
