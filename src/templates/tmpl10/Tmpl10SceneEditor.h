#ifndef VQ_TMPL10SCENEEDITOR_H
#define VQ_TMPL10SCENEEDITOR_H

#include <QCursor>
#include <QDir>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QWidget;

namespace vq {

class QLabelDotDotDot;
class Tmpl10GPIBG;
class Tmpl10GRI;
class Tmpl10GV;
class Tmpl10Img;
class Tmpl10Parent;
class Tmpl10Path;
class Tmpl10Point;
class Tmpl10Scene;

// The editing of a template-10 scene, written once for both of its hosts
// (the configurator and the wizard's scene page): the host forwards the
// operations of its scene interface here and lends its buttons and label.
class Tmpl10SceneEditor
{
public:
    // Which handle of the eight: the order of the handles list.
    enum Handle { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight, Left, Right };

    struct Controls {
        QAbstractButton *delButton = nullptr;
        QAbstractButton *zoomMinusButton = nullptr;
        QAbstractButton *handButton = nullptr;
    };

    Tmpl10SceneEditor(Tmpl10Parent *host, QWidget *hostWidget, const QDir &folder, const Controls &controls);
    ~Tmpl10SceneEditor();

    // The interface operations, as the host forwards them.
    bool keyPressed(QKeyEvent *event);
    void backgroundPressed(QGraphicsSceneMouseEvent *event);
    bool sceneMousePressed(QGraphicsSceneMouseEvent *event);
    void sceneMouseMoved(QGraphicsSceneMouseEvent *event);
    void sceneMouseReleased();
    void selectPicture(Tmpl10Img *picture);
    void selectPoint(Tmpl10Point *point);
    void dragPoint(QGraphicsSceneMouseEvent *event);
    void editPath(Tmpl10Point *point);
    void handlePressed(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event);
    void handleDragged(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event);
    void setHandlesVisible(bool visible);
    void placeHandles();
    void markNearestFreePoint(double x, double y);
    bool offerPathAttachment(Tmpl10Img *picture);
    void showPictureInfo(Tmpl10Img *picture);
    int stackingFlags(Tmpl10Img *picture);
    void bringToFront(Tmpl10Img *picture);
    void sendToBack(Tmpl10Img *picture);
    void zoomIn();
    void zoomOut();

    // The hosts' own buttons.
    void startNewPath();
    // fileChosen: the picture file, empty when the author cancelled.
    void newPicture(const QString &file);
    // "Nový obrázek": a pending picture, the selection and a new path given
    // up, then a picture file asked for over the host and taken as above.
    void chooseNewPicture();
    void deleteSelected();
    void armHand();
    void updateHandButton();

    // What keeps the pupil from finishing the scene in the host's mode: no
    // picture on a path, or a picture moved by hand on a path of one point;
    // empty when it can be finished.
    QString missingContent() const;

    // Building the scene from a file and for tests.
    Tmpl10Path *newPath(double x, double y);
    Tmpl10Point *appendPoint(Tmpl10Path *path, double x, double y);
    void appendPicture(Tmpl10Img *picture);
    void removePicture(Tmpl10Img *picture);
    void clearSelection();
    void showPosition(double x, double y);
    void applyZoom();
    // The colour and picture of the background, centred and cut to the scene.
    void paintBackground(const QColor &color, const QPixmap *picture);

    Tmpl10Parent *host;
    QWidget *hostWidget;
    QDir folder;
    Controls controls;
    Tmpl10Scene *scene = nullptr;
    Tmpl10GV *view = nullptr;
    Tmpl10GPIBG *background = nullptr;
    Tmpl10GRI *handles[8] = {};
    Tmpl10Path *paths = nullptr;
    Tmpl10Img *pictures = nullptr;
    Tmpl10Img *selectedPicture = nullptr;
    Tmpl10Point *selectedPoint = nullptr;
    Tmpl10Img *pendingPicture = nullptr;
    Tmpl10Point *markedPoint = nullptr;
    Tmpl10Point *drawnPoint = nullptr;
    bool newPathMode = false;
    bool handMode = false;
    QCursor savedCursor;
    double zoom = 1.0;
    double grabX = 0;
    double grabY = 0;
    QLabelDotDotDot *statusLabel = nullptr;

private:
    void markPoint(Tmpl10Point *point);
    void deletePoint(Tmpl10Point *point);
    void deletePictureItem(Tmpl10Img *picture);
    void addLine(Tmpl10Point *a, Tmpl10Point *b, bool aIsOlder);
    int handleIndex(const Tmpl10GRI *handle) const;
};

} // namespace vq

#endif
