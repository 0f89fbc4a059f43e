#ifndef VQ_EDITIMAGE_H
#define VQ_EDITIMAGE_H

#include <QColor>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QVector>

#include "mainwindow/HelpContext.h"

class QAction;
class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QToolBar;

namespace vq {

class ColPalToolBarSimple;
class EditImageGPI;
class EditImageGPIBG;
class EditImageGRI;
class EditImageGS;
class EditImageCrop;
class EditImageUndoRecord;
class EditImageUndoStore;
class ScrollBox;

// The checkerboard behind transparent pixels: the squares and the
// background; their halved component sum and their average as 0xRRGGBB.
extern const QColor editImageLightGrey;
extern const QColor editImageDarkGrey;
extern const int editImageGreySum;
extern const int editImageMidGrey;

// The raster picture editor "Malování". The picture lives in 256 x 256
// tiles over a checkerboard; the tools paint into the tiles and leave undo
// records. The editor writes no file: the caller reads isSaved and
// savedImage after it closed. A crop at the top or left moves the picture's
// corner: the editor reports that shift with the result.
class EditImage : public QDialog
{
    Q_OBJECT

public:
    static constexpr int unsetPos = -2000000000;

    EditImage(const QImage &image, QWidget *parent, bool autoSave);
    ~EditImage() override;

    bool isSaved() const { return saved; }
    QImage savedImage(QPoint *offset = nullptr) const;
    // Where the corner of the given picture lies in the current one.
    QPoint currentOffset() const { return originOffset; }

    // --- canvas
    QImage composeImage() const;
    bool isModified() const;
    // False, with a message and the canvas unchanged, for a null picture.
    bool replaceImage(const QImage &picture);
    void setCanvasCursor(const QCursor &cursor);
    void mirrorHorizontally();
    void mirrorVertically();
    // False, with a message and the canvas unchanged, when the rotated
    // picture could not be made.
    bool rotateRight();
    bool rotateLeft();
    void scenePressed(QGraphicsSceneMouseEvent *event);
    void sceneMoved(QGraphicsSceneMouseEvent *event);
    void sceneReleased(QGraphicsSceneMouseEvent *event);
    void hideSelection();
    void setSelection(int left, int top, int right, int bottom);
    void scaleHandles();
    void handlePressed(QGraphicsSceneMouseEvent *event);
    void handleMoved(int edges, QGraphicsSceneMouseEvent *event);
    void replaceColor(QRgb clicked);
    void fillAt();
    void updateBrushCursor();
    bool hasTranslucentAround() const;
    int averageBrightnessAround(int base) const;
    int brushBrightnessAround(int base, QRgb neutral) const;
    EditImageUndoRecord *newUndoRecord(int kind);
    // 0 undoes the newest step, 1 redoes it.
    void undoRedo(int which);
    void setPenColor(const QColor &color);

    // --- crop
    void crop();

    // --- zoom and view sizing
    static constexpr double zoomStep = 1.189207115002721;
    void adjustZoom();
    void applyZoom();
    void updateViewLimits();
    QSize screenLimits() const { return QSize(screenLimitW, screenLimitH); }

    // --- state the tools and their tests read
    char tool() const { return currentTool; }
    QColor penColor() const { return penCol; }
    QColor eraserColor() const { return eraserCol; }
    const QPen &pen() const { return drawPen; }
    double zoom() const { return zoomFactor; }
    int columnCount() const { return columns; }
    int rowCount() const { return rows; }
    int tileCount() const { return tiles.size(); }
    EditImageGPI *tile(int index) const { return tiles.value(index); }
    EditImageGPIBG *backdropItem() const { return backdrop; }
    QGraphicsView *canvasView() const { return view; }
    EditImageGS *canvasScene() const { return scene; }
    const QList<EditImageGRI *> &selectionItems() const { return selItems; }
    const EditImageUndoStore &undoStore() const { return *undo; }
    ColPalToolBarSimple *palette() const { return colPal; }
    const QList<QAction *> &toolActions() const { return actions; }

public slots:
    void slot_butZoomOut_clicked();
    void slot_butZoomIn_clicked();
    void slot_butPenWidth_clicked();
    void slot_butPenColor_clicked();
    void slot_undo();
    void slot_redo();
    void slot_butGetCol_clicked();
    void slot_butDoPen_clicked();
    void slot_butDoEraser_clicked();
    void slot_butSetAlpha_clicked();
    void slot_butFillCol_clicked();
    void slot_butHorizMirror_clicked();
    void slot_butVertMirror_clicked();
    void slot_butRot90Right_clicked();
    void slot_butSelectRect_clicked();
    void slot_butCrop_clicked();
    void slot_butSave_clicked();
    void scrollRangeChanged();
    void scrollRangeChanged1();
    void scrollRangeChanged2();
    void scrollRangeChanged3();
    void slot_penWidthChanged(int width);
    void slot_penColorChanged(QColor color);
    void slot_bgColorChanged(QColor color);
    void slot_setPenWidthIcon();
    void slot_scrollBoxColPalDone(QColor color);
    void slot_invalidImg();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *addToolAction(const QString &tip, const QString &icon, const char *slot, bool checkable);
    // Takes the width the palette and the whole tool strip need side by side.
    void fitToolStrip();
    void checkTool(QAction *action);
    QAction *actionWithTip(const QString &tip) const;
    void forgetBrushCursor() { cursorDiameter = -1; }
    // The cursor of the current tool on a canvas made anew.
    void renewToolCursor();
    bool maybeSave();
    void save();
    void showAllocationFailure();
    void firstSizing();
    void initialFit();
    QSize viewContents() const;
    void ctrlWheel(int delta);

    void buildCanvas(const QImage &picture);
    void clearCanvas();
    void paintPiece(const QLine &piece, bool point);
    QRgb pixelAt(int x, int y) const;
    bool insidePicture(int x, int y) const { return x >= 0 && y >= 0 && x < picW && y < picH; }
    void pushRecord(EditImageUndoRecord *record);
    void noteNewChange();
    bool applyRecord(EditImageUndoRecord *record);
    bool swapSnapshots(EditImageUndoRecord *record);
    void restoreTiles(const EditImageUndoRecord *record);
    void abandonStroke();
    QAction *undoAction() const;
    QAction *redoAction() const;

    // dialog state
    QImage saved_;
    bool saved = false;
    QPoint originOffset;
    QPoint savedOffset;
    char currentTool = 0;
    QColor penCol{0, 0, 0, 255};
    QColor eraserCol{255, 255, 255, 255};
    QColor backdropCol{0, 0, 0, 0};
    QPen drawPen;
    int brushBrightness = 0;
    int brushMargin = 2;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    bool autoSave;
    bool touch;
    bool invalidPicture = false;
    bool polished = false;
    QList<QAction *> actions;
    QToolBar *paletteBar = nullptr;
    ColPalToolBarSimple *colPal = nullptr;
    QToolBar *toolStrip = nullptr;
    int toolRowWidth = 0;
    ScrollBox *scrollBox = nullptr;
    QCursor pickerCursor;
    QCursor fillCursor;
    HelpContext help;
    double zoomFactor = 1.0;
    QAction *penWidthAction = nullptr;
    QAction *penColorAction = nullptr;
    EditImageCrop *cropper = nullptr;

    // zoom and sizing state
    int screenLimitW = 0;
    int screenLimitH = 0;
    int viewFrameW = -1;
    int viewFrameH = -1;
    int dialogExtraW = -1;
    int dialogExtraH = -1;
    bool measured = false;
    bool initialFitDone = false;
    bool busy = false;
    bool relayoutPending = false;
    // The zoom a zoom step started from, while the step is adjusted.
    double stepFrom = 0;

    // canvas state
    EditImageGS *scene = nullptr;
    QGraphicsView *view = nullptr;
    EditImageGPIBG *backdrop = nullptr;
    QVector<EditImageGPI *> tiles;
    int columns = 0;
    int rows = 0;
    int picW = 0;
    int picH = 0;
    int pointerX = unsetPos;
    int pointerY = unsetPos;
    int pressX = unsetPos;
    int pressY = unsetPos;
    QPointF handlePress;
    int selLeft = 0, selTop = 0, selRight = 0, selBottom = 0;
    QList<EditImageGRI *> selItems;
    EditImageGRI *selRect = nullptr;
    EditImageUndoRecord *stroke = nullptr;
    // A snapshot of the stroke could not be taken: the stroke was undone
    // and paints nothing more until the release.
    bool strokeFailed = false;
    EditImageUndoStore *undo = nullptr;
    double cursorDiameter = -1;
    QColor cursorDot;
    bool cursorRing = false;
    QColor cursorRingColor;
};

} // namespace vq

#endif
