#ifndef VQ_EDITBOXES_H
#define VQ_EDITBOXES_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QRect>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vq {

class EditBoxes;
class TransformHandles;

// One box handed to the layout editor.
struct EditBoxesBox
{
    QRect rect;          // scene pixels, right and bottom inclusive
    QString image;       // full path of the picture shown in the box; empty for none
    QColor color;        // outline of a box drawn as a rectangle
    QColor handleColor;  // its resize handles
};

// A box drawn as a rectangle; it keeps to whole pixels.
class EditBoxesGRI : public QGraphicsRectItem
{
public:
    EditBoxesGRI(const QRect &box, QLabel *coordinates);
    void setHandles(TransformHandles *value) { handles = value; }
    void showPosition();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    TransformHandles *handles = nullptr;
    QLabel *label = nullptr;
};

// A box drawn as its picture.
class EditBoxesGPI : public QGraphicsPixmapItem
{
public:
    explicit EditBoxesGPI(const QPixmap &pixmap);
    void setHandles(TransformHandles *value) { handles = value; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    TransformHandles *handles = nullptr;
};

// The editor's view: the arrow keys move the selected boxes.
class EditBoxesGV : public QGraphicsView
{
public:
    explicit EditBoxesGV(EditBoxes *editor);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    EditBoxes *editor = nullptr;
};

// "Napozicování": the containers and items of a template-8 exercise as
// movable, resizable boxes on the 1024 x 768 area of the exercise screen.
// It writes nothing; after OK the caller reads the boxes in input order.
class EditBoxes : public QDialog
{
    Q_OBJECT

public:
    EditBoxes(const QList<EditBoxesBox> &boxes, const QString &background, QWidget *parent);
    ~EditBoxes() override;

    QList<QRect> boxes() const;
    // Moves the selected boxes for an arrow key; false when nothing is
    // selected or the key is no arrow.
    bool moveSelection(QKeyEvent *event);
    QGraphicsScene *editorScene() { return &scene; }
    EditBoxesGV *graphicsView() const { return view; }

    QLabel *label = nullptr;
    QPushButton *butAlign = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void slot_scene_selectionChanged();
    void on_butAlign_clicked();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitView();

    HelpContext help;
    EditBoxesGV *view = nullptr;
    QGraphicsScene scene;
    QList<TransformHandles *> handles;
};

} // namespace vq

#endif
