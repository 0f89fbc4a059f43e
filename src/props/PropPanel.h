#ifndef VQ_PROPPANEL_H
#define VQ_PROPPANEL_H

#include <QList>
#include <QPointer>
#include <QToolBar>

class QCheckBox;
class QGraphicsItem;
class QGridLayout;
class QPolygonF;
class QSpinBox;

namespace vq {

class FileItem;
class FileItemGroup;
class GraphicsFileItem;
class ItemGroup;
class RefPoint;
class VarnelFile;
class VarnelScene;

// The property panel of the page editor: position, size, rotation, layer
// and the three flags of what is selected, changed on every edit of a box.
// With one item selected the reference-point chooser names the point that
// stays put on resizing; with several it aligns them to an edge or corner.
class PropPanel : public QToolBar
{
    Q_OBJECT

public:
    explicit PropPanel(QWidget *parent);
    ~PropPanel() override;

    // The group list's refresh after it changed a group.
    void updateFromGroup(const FileItemGroup &group);
    void updateFromItem(GraphicsFileItem *item);
    void updateFromPolygon(const FileItem &record);
    void refresh();
    void clear();
    void connectEdits();
    void disconnectEdits();
    // The scene the panel follows, when the main window changes its page scene.
    void setScene(VarnelScene *pageScene);

    static void applyRecord(GraphicsFileItem *item, FileItem &record);
    ItemGroup *findGroup(int groupId) const;
    static QList<GraphicsFileItem *> selectedFileItems(const QList<QGraphicsItem *> &items);

    int posX() const;
    void setPosX(int value);
    int posY() const;
    void setPosY(int value);
    int itemWidth() const;
    void setItemWidth(int value);
    int itemHeight() const;
    void setItemHeight(int value);
    int rotation() const;
    void setRotation(int value);
    int layer() const;
    int refPoint() const;
    int mode() const { return selectionMode; }

    // --- resizing and aligning (PropPanelResize.cpp)
    void resizeGroup();
    bool selectionTop(const QList<GraphicsFileItem *> &items, int &top) const;
    bool selectionLeft(const QList<GraphicsFileItem *> &items, int &left) const;
    bool selectionBottom(const QList<GraphicsFileItem *> &items, int &bottom) const;
    bool selectionRight(const QList<GraphicsFileItem *> &items, int &right) const;
    static int polygonLeft(const QPolygonF &polygon);
    static int polygonTop(const QPolygonF &polygon);
    static int polygonWidth(const QPolygonF &polygon);
    static int polygonHeight(const QPolygonF &polygon);

public slots:
    void refPointChanged(int number);
    void updateWidth();
    void updateHeight();
    void updateItem();
    void deactChanged(int state);
    void hideChanged(int state);
    void lockChanged(int state);
    void sceneSelectionChanged();
    void rotate();
    void setGroupPosX();
    void setGroupPosY();

protected:
    bool event(QEvent *event) override;

private:
    void setupWidgets();
    QSpinBox *addSpinBox(int row, int column, const QString &label, int minimum, int maximum);
    void setBoxes(int x, int y, int width, int height, int rotation, int layer);
    void setFlagBoxes(bool deactivated, bool locked, bool hidden);
    void setEditsEnabled(bool spinBoxes, bool checkBoxes);
    QList<QGraphicsItem *> selection() const;
    QGraphicsItem *firstSelected() const;
    GraphicsFileItem *singlePageItem() const;
    ItemGroup *singleGroup() const;
    GraphicsFileItem *pageItemById(int itemId) const;
    void setFlagOnItems(int state, bool lockFlag);
    void saveGroupMove();
    // A width (horizontal) or height edit of the single selected item.
    void updateExtent(bool horizontal);
    // The geometry a width or height edit starts from: the stored row's
    // polygon measures for polylines and polygons, else the record in memory.
    static void editBase(const GraphicsFileItem *item, const FileItem &stored, bool horizontal, int &start,
                         int &extent);

    QWidget *panelWidget = nullptr;
    QGridLayout *mainLayout = nullptr;
    QGridLayout *checkLayout = nullptr;
    QSpinBox *spinBoxPosX = nullptr;
    QSpinBox *spinBoxWidth = nullptr;
    QSpinBox *spinBoxRotation = nullptr;
    QSpinBox *spinBoxPosY = nullptr;
    QSpinBox *spinBoxHeight = nullptr;
    QSpinBox *spinBoxLayer = nullptr;
    QCheckBox *cbDeactivate = nullptr;
    QCheckBox *cbLock = nullptr;
    QCheckBox *cbHide = nullptr;
    RefPoint *refPointButton = nullptr;
    VarnelFile *file = nullptr;
    QPointer<VarnelScene> scene;
    int selectionMode = 0;
    bool groupConnected = false;
};

} // namespace vq

#endif
