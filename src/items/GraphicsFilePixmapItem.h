#ifndef VQ_GRAPHICSFILEPIXMAPITEM_H
#define VQ_GRAPHICSFILEPIXMAPITEM_H

#include "items/GraphicsFileItem.h"

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>

class QMenu;

namespace vq {

class GraphicsPixmapItemScale;
class ItemProp;
class MainWindow;

// The transformation of new icon scaling jobs: 1 smooth, 0 fast. The resize
// handles set 0 while they drag and 1 before they apply the final size.
extern int pixmapScaleMode;
// Set when an immediate scaling gave no picture; whoever renders a page off
// the screen clears it first and renders smaller when it is set afterwards.
extern bool pixmapScaleFailed;

// The base of the page items that show as an icon (sound, video, note, jump,
// link ...): a pixmap item with a row. The icon is the row's own picture
// (prev_img) or, without one, the class icon tinted by who made the row. It
// is rendered at the view's scale and drawn at the item's size, so that it
// stays sharp at every zoom. A click in presentation runs the class's action.
class GraphicsFilePixmapItem : public QObject, public QGraphicsPixmapItem, public GraphicsFileItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    GraphicsFilePixmapItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent);
    ~GraphicsFilePixmapItem() override;

    // Loads the picture and fills the three pixmaps with copies whose red,
    // green or blue channel is 255 in every pixel (alpha unchanged). A
    // picture that does not load leaves them null.
    static void makeTintedIcons(const QString &picture, QPixmap *red, QPixmap *green, QPixmap *blue);
    // The class icon for a row by who made it: no owner the blue set, the
    // title's author the plain icon, the current user the green set, anyone
    // else the red set. Comparisons are exact.
    static QPixmap ownerIcon(const QString &createdBy, const QPixmap *red, const QPixmap *green,
                             const QPixmap *blue, const QPixmap &plain);

    // Opens the item's detail window unless the row is deactivated (and not
    // forced) or item actions on click are off.
    void doAction(bool force) override;
    // The item's own picture, loaded once and kept at its own resolution;
    // pending is set while its file is being downloaded. The width hint (in
    // screen pixels) is for classes that draw their picture.
    virtual QPixmap itemPixmap(bool &pending, int width);
    // A picture by its path in the row: a resource, the main window's store
    // of edited pictures, then the title's folders (never outside them) and
    // the download of the title's author; a web address only for a new row
    // (id below 0), from the network object's download of it. Null when it
    // cannot be had; pending while it is being downloaded.
    static QPixmap loadItemPixmap(bool &pending, int itemId, bool home, const QString &path,
                                  const QString &createdBy, MainWindow *window);
    // The picture of the icon item with that id on the main window's page,
    // else loadItemPixmap of the values given.
    static QPixmap pixmapById(bool &pending, int itemId, bool home, const QString &path,
                              const QString &createdBy);
    // The picture of an item without one of its own: an edited picture stored
    // for the item under an empty name, else the class icon.
    QPixmap defaultPixmap() const;
    // defaultPixmap without a picture of its own, else itemPixmap.
    QPixmap displayPixmap(bool &pending, int width);
    // Shows a finished scaling result made from a picture of the given size.
    void applyScaledPixmap(const QPixmap &scaled, int sourceWidth, int sourceHeight);
    // Forgets the picture (it is loaded again when next needed) and renders.
    void resetPixmap();
    QPixmap itemPicture() const { return picture; }
    // Announces a change of the drawn geometry to the scene.
    void prepareChange() { prepareGeometryChange(); }
    // Runs the drop actions of the image-map regions at the scene point;
    // true when an action ran (switched the page).
    bool imageMapDropAt(const QPointF &scenePoint) override;
    // The background scaling in progress, if any.
    bool isScaling() const;
    void postprocess() override;
    void fillAt(const QColor &color, double x, double y) override;
    void updateToolTip() override;
    void applyProp(const FileItem &row, bool save) override;
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    // Called each time the context menu is shown; the classes add their
    // entries once (see menuEntriesAdded).
    virtual void addMenuEntries();
    // The name of the picture to show; empty: the owner icon.
    virtual QString prevImg() const;
    bool isPrevImgEmpty() const override;
    // The class icon chosen by the row's owner; null in the base.
    virtual QPixmap ownerPixmap() const;

    // Replaces the item's picture and renders it again.
    void setItemPixmap(const QPixmap &pixmap);
    // Sets the width and the height of the picture's aspect ratio (both into
    // the row copy).
    void resizeToWidth(int width);
    // Takes the size (each not below 0) into the row copy and renders the
    // icon at it. Nothing is saved.
    void setSize(int width, int height);
    // The picture the item shows, before scaling; null before the first
    // rendering.
    QPixmap shownPixmap() const { return basePixmap; }
    // The common menu, made on first use.
    QMenu *contextMenu();

    // The item covers its box in page units (left, top, width, height of the
    // row copy) whatever the resolution of its rendered picture.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The geometry part of applying an edited row, shared by the icon
    // classes: saves the changed columns against the stored row (with save)
    // and updates the item when one is given.
    static void applyIconGeometry(FileItem &row, GraphicsFilePixmapItem *item, bool save);

    // What differs between the property editors of the icon classes.
    struct RecordEdit {
        QString subfolder;
        QString *lastFolder = nullptr;
        QString filter;
        // The class icon shown when the picture is taken away.
        QPixmap plainIcon;
        // Class steps after the common prefill.
        std::function<void(ItemProp &)> prefill;
        // Class steps after the geometry was read back.
        std::function<void(ItemProp &, FileItem &)> readBack;
        // Runs before the picture is saved when it changed (r: the dialog's
        // picture result).
        std::function<void(ItemProp &, FileItem &, int r)> beforePicture;
        // The class's geometry application.
        std::function<void(FileItem &, bool)> apply;
        // Reference point forced after the dialog (-1: the dialog's).
        int fixedRefPoint = -1;
        // False for a class drawn from its row (no picture to choose).
        bool hasPicture = true;
    };
    // What differs between the property dialogs of the items that stand for
    // one media file (sound, video, external file).
    struct MediaEdit {
        QString subfolder;
        QString *lastFolder = nullptr;
        QString filter;
        // The source is shown and taken as stored (kind 2), not as a file
        // name in the subfolder.
        bool external = false;
        bool snapping = false;
        int fixedRefPoint = -1;
        QPixmap plainIcon;
        // The full path of a row's source (home flag, src, created_by);
        // empty when it names nothing usable.
        std::function<QString(bool, const QString &, const QString &)> resolve;
        std::function<void(FileItem &, bool)> apply;
    };
    // The media file's property dialog: the family's dialog with the source
    // file; in the per-user home copy an item's files are kept together (a
    // new source brings the picture along, a new picture the source). True
    // when accepted.
    static bool editMediaRecord(FileItem &row, GraphicsFilePixmapItem *item, const MediaEdit &edit);
    // A relative path of a row by the title rule: in the home copy when the
    // row is there or the file is missing from the title folder; empty when
    // the name leaves the folder.
    static QString titleMediaPath(bool home, const QString &relative, const QString &createdBy);

    // The property dialog of one items row: fills it, runs it and saves the
    // accepted changes; item may be null (the row is then saved only). True
    // when the dialog was accepted.
    static bool editIconRecord(FileItem &row, GraphicsFilePixmapItem *item, const RecordEdit &edit);
    // A prefill step that shows the row's source file in the dialog (kind:
    // that of ItemProp::setSrc).
    static std::function<void(ItemProp &)> srcPrefill(const QString &shownSrc, int kind);

public slots:
    void editProp();
    void slot_updateOverstrike();
    void editImageMaps();
    void editHref();
    void shiftFront();
    void shiftBack();
    void toFront();
    void toMiddle();
    void toBack();
    void lockAnonymous();
    void unlockAnonymous();
    void setIsDeact();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void editItemRestrSlot();
    void hoverLeavedSlot();

protected:
    // The end of every class constructor: the class icon is drawn at once
    // (it is small), and the item is queued for rendering at the view's
    // scale.
    void queueRendering();
    // The property editor of the item's class; editProp runs it on the row
    // read afresh from the title.
    virtual void editOwnRecord(FileItem &row);

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

    // The family's activation: a real double click is only accepted; the
    // press handed over by the press handling asks for the action when it is
    // the left button.
    void familyDoubleClick(QGraphicsSceneMouseEvent *event);
    // The opening test of every family action: false for a deactivated row
    // without force and while item actions on click are off.
    bool actionAllowed(bool force) const;
    // Adds "Vlastnosti..." once per item; returns false when the class
    // entries were already added.
    bool addPropertiesEntry();

    // Saves the picture chosen in a property dialog (relative and full as
    // ItemProp::prevImg gives them) into the row and, with an item, shows it
    // there; no picture shows the plain class icon.
    static void applyPictureChoice(FileItem &row, GraphicsFilePixmapItem *item, const QString &relative,
                                   const QString &full, const QPixmap &plainIcon);

    // Set once the class entries of the context menu were added.
    bool menuEntriesAdded = false;
    QMenu *menu = nullptr;
    QAction *deactivateAction = nullptr;
    // What the current press was: 0 none, 1 a press, 2 a double click.
    int pressKind = 0;
    // The picture at its own resolution; null until loaded.
    QPixmap picture;
    // Set while postprocess runs.
    bool rendering = false;
    GraphicsPixmapItemScale *scaleJob = nullptr;

private:
    double viewScale() const;
    // Takes the row copy's size as the item's box (announcing the change to
    // the scene first).
    void updateBox();
    void cancelScaleJob();
    // Shows a pixmap made for the view's scale s from a picture of the
    // source size (invalid: a placeholder, no image-map scale).
    void showScaled(QPixmap shown, double s, const QSize &source);
    // The row's script after a click (a double click drops the handles first).
    void runClickScript();
    QPixmap basePixmap;
    QRectF box;
};

} // namespace vq

#endif
