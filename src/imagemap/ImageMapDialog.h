#ifndef VQ_IMAGEMAPDIALOG_H
#define VQ_IMAGEMAPDIALOG_H

#include "imagemap/ImageMapRegion.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QCursor>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>

class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QLabel;

namespace Ui {
class ImageMapDialog;
}

namespace vq {

class FgBgColChooser;
class ImageMapDialogBackground;
class ImageMapDialogGV;
class ImageMapDialogPoint;
class ImageMapModel;
class SvgTextItem;
struct ImageMapEditRegion;

// The image-map editor of a picture: the regions drawn as rings of handles
// over the picture, in the map's own coordinates. Image mode edits the
// item's image map (its image_maps rows, the list the item holds); exercise
// mode the page, exercise and answer-box rectangles kept in the item's
// region column. The caller runs it modally, reads isChanged and deletes it.
class ImageMapDialog : public QDialog
{
    Q_OBJECT

public:
    enum Mode { Idle = 0, Adding = 1, Joining = 2, Splitting = 4, Ordering = 8 };

    // Image mode. regions: the item's list, read at start and written by a
    // save; source: the picture's file; mapSize: the item's size in page
    // pixels; displaySize: the size the item shows the picture at;
    // textPage: the HTML page of the picture's text layer, or empty.
    ImageMapDialog(int itemId, int pageId, const QString &script, QList<ImageMapRegion> *regions,
                   const QString &source, const QImage &picture, const QSize &mapSize,
                   const QTransform &sceneTransform, const QSize &displaySize, const QString &textPage);
    // Exercise mode.
    ImageMapDialog(int itemId, int pageId, const QImage &picture, const QSize &mapSize,
                   const QString &textPage, QList<ImageMapRegion> *regions);
    ~ImageMapDialog() override;

    // True when the last save changed the title's content.
    bool isChanged() const;
    bool isExerciseMap() const { return exercise; }
    int itemId() const { return item; }
    int pageId() const { return page; }
    QSize pictureSize() const { return mapSize; }
    // The regions as the editor shows them now (image mode).
    QList<ImageMapRegion> regions() const;
    // The scene (picture, outlines, labels, handles) drawn at the map's size.
    QImage shownPicture();

    bool hasModel() const { return mapModel != nullptr; }
    ImageMapModel &model() { return *mapModel; }
    const ImageMapModel &model() const { return *mapModel; }
    ImageMapDialogGV *graphicsView() const { return view; }
    Mode editMode() const { return mode; }
    // The composite image: the picture over the transparency checkerboard,
    // at the picture's pixel size.
    const QImage &compositeImage() const { return composite; }
    double zoom() const { return zoomFactor; }
    // The font pixel size answer-box formulas are rendered with; the
    // rendering dialog writes the author's choice back.
    int *defaultFontPixelSize() { return &fontPixelSize; }
    // Sets the zoom (kept within bounds) and applies it to the view.
    void setZoom(double factor);
    QColor outlineColor(int kind) const;
    QColor kindColor(int kind) const;
    void updateRegionButtons();
    void updateDisjoinButton();
    void refreshVisibility(bool hideAll);
    bool isAnswerMode() const;
    void hidePreviewPopup();
    QString mathMLWarnings() const;
    bool confirmClose();
    // The drag-and-drop warning for the item's script; empty for any other.
    static QString dragDropWarning(const QString &script);
    // The sentences on answer boxes with formulas that have no picture (U)
    // and those whose picture overflows the box (O).
    static QString mathMLWarningText(int unrendered, int overflowing);
    // --- sending an exercise map to the server (ImageMapDialogUploadSend.cpp)
    void uploadExerciseMap();
    // Posts one picture as prefix + name with its progress dialog; false
    // after the message when it was not uploaded.
    static bool uploadImage(QWidget *parent, const QString &prefix, const QString &name, const QImage &image);
    // The picture of one page rectangle (map units), 768 pixels wide.
    QImage halfPageImage(const QRect &pageRect) const;

    // --- window fitting, zoom and hand scrolling (ImageMapDialogFitting.cpp)
    void limitViewSize();
    void applyZoom();
    void snapZoom();
    void beginHandScroll();
    void endHandScroll();
    bool handArmed() const { return hand; }

    // --- status line (ImageMapDialogStatus.cpp)
    void setStatusEditing(bool editing);
    void updateStatus();
    void setRingRect(ImageMapDialogPoint *head, const QRect &rect);
    ImageMapDialogPoint *statusRingHead() const { return statusRing; }

    // --- what the editor's scene, handles and model ask of it
    // (ImageMapDialogEditing.cpp)
    struct RegionHit {
        ImageMapEditRegion *region = nullptr;
        ImageMapDialogPoint *head = nullptr;
    };
    bool viewKeyPress(QKeyEvent *event);
    RegionHit regionAt(const QPointF &scenePos) const;
    void showRegionPreview(ImageMapEditRegion *region);
    void editRingSize(ImageMapDialogPoint *head);
    void editAudioItem(ImageMapEditRegion *region);
    QString copyRegionsText(const QList<ImageMapEditRegion *> &regions);
    void pasteRegionsText(const QString &text);
    void showPreviewPopup(const QPointF &scenePos, const QPoint &screenPos);
    void sceneMousePress(QGraphicsSceneMouseEvent *event);
    void sceneMouseMove(QGraphicsSceneMouseEvent *event);
    void sceneMouseRelease(QGraphicsSceneMouseEvent *event);
    void sceneMouseDoubleClick(QGraphicsSceneMouseEvent *event);
    void startAdding(int kind);
    // The kind of a new exercise-map region asked of the author; 0 when cancelled.
    int askRegionKind();
    void clearCurrentPoint();
    ImageMapDialogPoint *currentHandle() const { return currentPoint; }
    void setCurrentHandle(ImageMapDialogPoint *handle);

    // --- marks of whole regions, joining, splitting, ordering and actions
    // (ImageMapDialogJoin.cpp)
    void toggleRegionMarks(ImageMapEditRegion *region);
    void unmarkAll();
    void assignNextOrder(ImageMapEditRegion *region);
    void markSplitCandidate(ImageMapDialogPoint *handle, const QPointF &pos);
    // Splits the handle's ring off its region into a new region at the end
    // of the list; null (after the message) when no ring of the region
    // holds the handle, and then nothing changed.
    ImageMapEditRegion *disjoinOneCycle(ImageMapDialogPoint *handle);
    void setRingRegion(ImageMapDialogPoint *head, ImageMapEditRegion *region);
    void editRegionActions(ImageMapEditRegion *region, ImageMapDialogPoint *handle);
    // The actions that name items (and sounds) and groups of the active
    // page, each once, in their order.
    static QList<ImageMapAction> pageActionsOnly(const QList<ImageMapAction> &actions);

    // --- clipboard text (ImageMapDialogClipboard.cpp)
    // A pasted text with more points (or lines) than this is refused whole.
    static constexpr int maxPastedPoints = 10000;
    bool ringsLieOnEarlier(ImageMapEditRegion *firstAdded) const;
    void copyToClipboard();
    void pasteFromClipboard();

public slots:
    void on_butZoomMinus_clicked();
    void on_butZoomPlus_clicked();
    void slot_initialError();
    void scrollRangeChanged();
    void scrollRangeChanged2();
    void scrollRangeChanged3();
    void on_actionType_currentIndexChanged(int index);
    void on_butAddRegion_clicked();
    void on_butAddPage_clicked();
    void on_butAddExc_clicked();
    void on_butAddBox_clicked();
    void on_butDel_clicked();
    void on_butJoinReg_clicked();
    void on_butDisjoinReg_clicked();
    void on_butOrd_clicked();
    void on_butHand_clicked();
    void on_butCancel_clicked();
    void on_butOK_clicked();
    void on_statusLineButOK_clicked();
    void on_statusLineButCancel_clicked();
    void on_cbShowPage_toggled(bool on);
    void on_cbShowExc_toggled(bool on);
    void on_cbShowBox_toggled(bool on);
    void on_butColorPage_clicked();
    void on_butColorExc_clicked();
    void on_butColorBox_clicked();
    void on_butEditPage_toggled(bool on);
    void on_butEditExc_toggled(bool on);
    void on_butEditBox_toggled(bool on);
    void on_butCorrectAnswers_toggled(bool on);
    void slot_spinBoxValChng();
    void slot_fgColorSetByUser();

protected:
    void timerEvent(QTimerEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setUp(const QImage &picture, const QString &textPage);
    void setUpImageMode(const QString &script);
    void setUpExerciseMode();
    void chooseKindColor(int kind, const QString &title);
    void setColorButton(int kind);
    void editToggled(int kind, bool on);
    void addToggled(int kind);
    bool saveAndClose();
    void initialFit();
    void fitAlong(bool widthLimits, int needW, int needH);
    void unmarkAllRegions();
    // The region out of the model's list and deleted with its handles; no
    // role of the editor keeps one of them.
    void removeRegionNode(ImageMapEditRegion *node);
    void forgetHandlesOf(ImageMapEditRegion *node);
    bool ringContains(ImageMapDialogPoint *head, const QPointF &p) const;
    // Three handles after the pressed lone handle: a rectangle from it to q.
    void insertCorners(const QPointF &q, bool markThem);
    // A ring wholly outside the map moves onto its nearest edge.
    void pullRingIntoImage(ImageMapDialogPoint *handle);
    void stopOrderBlink();
    void keepPageHeight(ImageMapDialogPoint *h);

    int item = -1;
    int page = -1;
    bool exercise = false;
    QSize mapSize;

    bool hand = false;
    QCursor savedCursor;
    ImageMapDialogGV *view = nullptr;
    int fontPixelSize = 30;
    Ui::ImageMapDialog *ui = nullptr;
    HelpContext help;
    FgBgColChooser *chooser = nullptr;
    QColor pageColor;
    QColor excColor;
    QColor boxColor;
    std::unique_ptr<ImageMapModel> mapModel;
    QImage composite;
    ImageMapDialogBackground *background = nullptr;
    SvgTextItem *textOverlay = nullptr;
    ImageMapDialogPoint *currentPoint = nullptr;
    ImageMapDialogPoint *insertedPoint = nullptr;
    ImageMapDialogPoint *newRegionPoint = nullptr;
    Mode mode = Idle;
    int addingKind = 0;
    int currentKind = 0;
    QPointF pressPos;
    ImageMapDialogPoint *pressedPoint = nullptr;
    double dragX = 0;
    double dragY = 0;
    QString initialError;
    QString initialWarning;
    int availWidth = 0;
    int availHeight = 0;
    bool sizesMeasured = false;
    bool initialFitDone = false;
    QString joinText;
    QString disjoinText;
    QString ordText;
    double zoomFactor = 1.0;
    bool cancelled = false;
    bool polished = false;
    int orderTimer = 0;
    int blinkPhase = 0;
    int viewFrameW = -1;
    int viewFrameH = -1;
    int chromeW = -1;
    int chromeH = -1;
    bool internalResize = false;
    ImageMapDialogPoint *statusRing = nullptr;
    QColor spinTextColor;
    QHash<int, QPixmap> previewCache;
    QLabel *previewPopup = nullptr;
    int previewItem = -1;
};

} // namespace vq

#endif
