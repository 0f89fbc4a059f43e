#ifndef VQ_GRAPHICSFILEPROXYIMAGEITEM_H
#define VQ_GRAPHICSFILEPROXYIMAGEITEM_H

#include "items/GraphicsProxyWidgetFileItem.h"
#include "util/ScaleCase.h"

#include <QImage>
#include <QPainterPath>
#include <QSize>

namespace vq {

class GraphicsFileProxyImageItem;
class ItemProp;
class MainWindow;

// The background job that scales a picture item's picture to its screen
// size; the result goes to the item's applyScaledImage.
class GraphicsFileProxyImageItemScale : public ScaleCase
{
    Q_OBJECT

public:
    GraphicsFileProxyImageItemScale(const QImage &source, const QSize &target,
                                    GraphicsFileProxyImageItem *item);

protected:
    ~GraphicsFileProxyImageItemScale() override;
    void scaleDone(const QImage &result) override;

private:
    GraphicsFileProxyImageItem *item;
};

// The base of every page item that shows one picture file. The picture is
// loaded at the size it has on the screen, scaled there in the background
// and shown pixel-exact under the inverse of the view's zoom; transparent
// parts of the picture cannot be hit. The item paints its picture itself
// and embeds no widget: a widget of its own would be a window of the
// display's server for every picture shown.
class GraphicsFileProxyImageItem : public GraphicsProxyWidgetFileItem
{
    Q_OBJECT

public:
    GraphicsFileProxyImageItem(QGraphicsView *view, const FileItem &row, bool noRotation);
    ~GraphicsFileProxyImageItem() override;

    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void setSize(int width, int height) override;
    void addMenuEntries() override;
    void doAction(bool force) override;
    void postprocess() override;
    void updateToolTip() override;
    void applyProp(const FileItem &row, bool save) override;
    QPainterPath opaqueArea() const override;
    virtual void addImageMenuEntries();
    virtual QString prevImg() const;
    bool isPrevImgEmpty() const override;
    virtual QImage ownerImage() const;

    QPainterPath shape() const override;

    // The image-map editor on the item's picture; exercise: the exercise
    // maps instead of the item's own.
    void editImageMapsFor(bool exercise);

    // --- image-map actions and picture editing (GraphicsFileProxyImageItemMaps.cpp)
    // An item dropped at the scene point runs the drop regions there; true
    // when that changed the active page.
    bool imageMapDropAt(const QPointF &scenePoint) override;
    // The file of the best picture for an editor; empty after telling the
    // user why there is none.
    QString editableImagePath();
    // The image-map editor on the picture: the page map, or with exerciseMap
    // the map of an exercise.
    void openImageMapDialog(bool exerciseMap);
    // The fill tool at (x, y) of the widget on the picture.
    void fillAt(const QColor &color, double x, double y) override;
    // "Aktualizace výseků": cut-outs would be cut from a picture with no
    // high-resolution file; Ok or Cancel.
    static int askCutOutUpdate();

    // Replaces the picture (page scripts flip pictures with it).
    void setImage(const QImage &picture);
    // Forgets the picture so that it is loaded again.
    void resetImage();
    void resizeToWidth(int w);
    // Shared application of an edited row for picture, pixmap and time-line
    // items; item may be none.
    static void applyRow(const FileItem &row, GraphicsFileProxyImageItem *item, bool save);
    // The property dialog of a picture row (GraphicsFileProxyImageItemProp.cpp):
    // fills the item property dialog from the row, runs it and saves what
    // changed; item may be none. The row is changed in place.
    // Saves the columns of an edited picture or time-line row that differ
    // from the stored row (the position only when the stored row may move).
    static void savePictureRowChanges(const FileItem &row);
    static void editImageProp(FileItem &row, GraphicsFileProxyImageItem *item);
    // The same for the row with that id and its item on the shown page.
    static void editImagePropById(int itemId);
    // The name, place, size, angle and layer of a row into the dialog and
    // back (with the reference point).
    static void fillPlaceFields(ItemProp *prop, const FileItem &row);
    static void readPlaceFields(const ItemProp *prop, FileItem &row);
    // The snapping fields of the dialog into the row (and item), saved when
    // they changed.
    static void saveSnapFields(FileItem &row, const ItemProp *prop, GraphicsFileProxyImageItem *item);

    // Picture choice and loading.
    static QImage loadImage(const QString &path, int itemId, bool home, const QString &author,
                            MainWindow *mainWindow, bool &pending, bool *wouldDownload = nullptr);
    static QSize imageFileSize(const QString &path, int itemId, bool home, const QString &author,
                               MainWindow *mainWindow, bool &pending, bool *wouldDownload = nullptr);
    static QImage chooseImage(int w, int h, int mode, bool allowHigh, int itemId, bool home,
                              const QString &displayPath, const QString &highPath,
                              const QString &author, bool &pending, signed char &variant,
                              QSize &imageSize);
    QImage itemImage(int w, int h, int mode, bool allowHigh, bool &pending);
    QImage imageForSize(int w, int h, int mode, bool allowHigh, bool &pending);
    static QImage imageById(int w, int h, int mode, int itemId, bool home,
                            const QString &displayPath, const QString &highPath,
                            const QString &author, bool &pending, signed char &variant);
    QImage storedOrOwnerImage() const;
    QString loadedImagePath() const;
    static void makeLowResImage(const QString &sourcePath, const QImage &image, const QSize &box,
                                bool home, QString &src, QString &highresImg,
                                QImage *scaledImage = nullptr);
    static QSize fitSize(int w, int h, int bw, int bh);
    // Red, green and blue forced to 255 in three copies; the caller owns them.
    static void makeTintedImages(const QString &path, QImage *&red, QImage *&green,
                                 QImage *&blue);

    // Display.
    void applyScaledImage(const QImage &picture);
    // Draws the part of the picture in area (item coordinates) as shown now:
    // the scaled picture, the checkerboard of one still on its way, or the
    // pale box of one missing, with the dashed frame while selected.
    virtual void paintPicture(QPainter *painter, const QRect &area);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool updateHitShape() const;
    void updateMapScale(bool *pending = nullptr, bool force = false);

    const QImage &cachedImage() const { return image; }
    signed char cachedImageVariant() const { return imageVariant; }
    QSize displayPictureSize() const { return imageSize; }
    int currentDisplayState() const { return displayState; }
    const QImage &shownImage() const { return displayImage; }
    bool isScaling() const { return scaleJob && scaleJob->state() != ScaleCase::Done; }
    // The size the picture is shown at in the view's pixels (0 x 0 for a
    // movie, which has no still picture).
    QSize pictureSize() const { return pictureRect().size(); }

    // Program-wide: background scaling on (the resize handles switch it off
    // while a picture is resized); set when a picture could not be scaled
    // during off-screen rendering.
    static bool backgroundScaling;
    static bool scalingFailed;

    // Makes the title's file available (downloads it when it is missing):
    // the network's answer (the icon items ask through it too).
    static int ensurePictureFile(const QString &path, const QString &author, const QList<int> &waiting);

public slots:
    void editImageMaps();
    void hoverLeavedSlot();
    void editHref();
    void editItemRestrSlot();
    void allowRotationSlot();

protected:
    bool event(QEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

    QImage image;
    signed char imageVariant = 0;
    QSize imageSize = QSize(-1, -1);
    QString mapSizePath;
    bool noRotation = false;
    bool inPostprocess = false;
    GraphicsFileProxyImageItemScale *scaleJob = nullptr;
    int clickState = 0;
    int displayState = -1;
    QImage displayImage;
    bool tabletOpt = false;
    mutable QPainterPath *hitShape = nullptr;
    mutable QSize hitShapeSize = QSize(-1, -1);
    mutable bool fullyOpaque = false;
    QAction *rotationAction = nullptr;
    // Set by a subclass once its own context-menu entries are in the menu.
    bool imageEntriesAdded = false;
    // Set by a subclass that plays a movie: its frames are no still picture
    // to be filled, mapped or hit by its opaque parts.
    bool showsMovie = false;

private:
    friend class GraphicsFileProxyImageItemScale;
    // The click of a press-and-release at the item point: regions, script,
    // link or the detail window.
    void runClick(const QPointF &itemPoint);
    void runClickScript();
    double viewZoom() const;
    void cancelScaleJob();
    void dropHitShape();
    // The shown picture's rectangle in item coordinates; empty for a movie.
    QRect pictureRect() const;
    // The tool tip as a widget under the pointer gives it.
    bool showPictureToolTip(QEvent *event);

    // The pointer is on the picture: set at the first hover move inside the
    // item, cleared when it leaves, as a widget's enter and leave go.
    bool pointerOnPicture = false;
};

} // namespace vq

#endif
