#ifndef VQ_TMPL10IMG_H
#define VQ_TMPL10IMG_H

#include <QDateTime>
#include <QGraphicsPixmapItem>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QString>

class QAction;
class QDir;
class QMenu;

namespace vq {

class Tmpl10Parent;
class Tmpl10Path;
class Tmpl10RotMark;

// A picture of a template-10 scene. It stands still, is moved or turned by
// the pupil, or stands on a point of a path and travels along it. Its own
// file stays where it is until the configuration is written; then a picture
// from outside the title is stored in the title's pictures.
class Tmpl10Img : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    Tmpl10Img(Tmpl10Parent *host, const QString &filePath, bool scaleUp, int width, int height, double rotDx,
              double rotDy, bool rotatable, bool movable, bool blocker, const QString &src);
    ~Tmpl10Img() override;

    void moveWithMark(double dx, double dy);
    void dragBy(double dx, double dy);
    QPointF centre() const;
    void setCentre(double x, double y);
    void resizeTo(int w, int h);
    // Rests the picture centred on the point of its path nearest to it.
    void snapToPath(bool highlight);
    // The rotation centre at the shown size, in item coordinates.
    QPointF rotationCentre() const;
    void placeRotationMark();
    void showRotationMark();
    void removeRotation();
    // Gives a picture without a src one in the title's pictures; stored
    // collects the pictures stored during one write.
    void storeSource(const QString &folderPath, QList<Tmpl10Img *> &stored);
    // The "image" line of a picture that stands on no path.
    QString imageElementXml(const QString &folderPath, QList<Tmpl10Img *> &stored);
    // Position and size, with the rotation centre in scene coordinates.
    QString description() const;

    bool isRotatable() const;
    bool isMovable() const;
    bool isBlocker() const;

    Tmpl10Path *path = nullptr;
    QString filePath;
    QDateTime lastModified;
    qint64 fileSize = 0;
    QString src;
    int maxWidth = 0;
    int maxHeight = 0;
    Tmpl10RotMark *rotationMark = nullptr;
    Tmpl10Img *next = nullptr;

    QPixmap source;
    double rotDx = 0;
    double rotDy = 0;
    int refWidth = 0;
    int refHeight = 0;
    bool rotating = false;

    QMenu *menu = nullptr;
    QAction *actionRotable = nullptr;
    QAction *actionMovable = nullptr;
    QAction *actionBlocker = nullptr;
    QAction *actionMoveFront = nullptr;
    QAction *actionMoveBack = nullptr;
    QAction *actionStartall = nullptr;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private slots:
    void slot_actionRotable_toggled(bool on);
    void slot_actionMovable_toggled(bool on);
    void slot_actionBlocker_toggled(bool on);
    void slot_actionMoveFront_triggered();
    void slot_actionMoveBack_triggered();
    void slot_actionStartall_triggered();

private:
    QWidget *hostDialog() const;
    void deleteRotationMark();

    Tmpl10Parent *host;
};

// The reference of a picture file in the configuration file: relative to
// the exercise folder, or "../../images/..." inside the title's pictures;
// empty for a file elsewhere, which is stored when the file is written.
QString tmpl10ImageSrc(const QString &filePath, const QDir &exerciseFolder);

// The file a reference of the configuration file names (relative to the
// exercise folder), when it lies inside the exercise's title (the folder two
// levels above); empty otherwise.
QString tmpl10TitleFilePath(const QDir &exerciseFolder, const QString &name);

} // namespace vq

#endif
