#ifndef VQ_CUSTOMBUTTON_H
#define VQ_CUSTOMBUTTON_H

#include <QGraphicsPixmapItem>
#include <QList>
#include <QSize>
#include <QString>

namespace vq {

// A button that a page script puts on the page: a picture of the program's
// resources, or the built-in button picture with a label. A press only marks
// it pressed until its owner clears the mark. Every button takes the next id
// of one process-wide registry for the life of the process; a destroyed
// button leaves its place empty, so its id finds nothing.
class CustomButton : public QGraphicsPixmapItem
{
public:
    // At (x, y): a text starting with ":" names a resource picture, scaled to
    // width x height, each clamped to 1 ... largest; any other text is the
    // label on the built-in picture at its own size.
    CustomButton(int x, int y, int width, int height, const QString &text,
                 const QSize &largest = QSize(4096, 4096));
    ~CustomButton() override;

    // The button of the id, null for an empty place or an id never made.
    static CustomButton *byId(int id);
    // How many ids were given.
    static int idCount();

    int id() const { return buttonId; }
    QString labelText() const { return label; }
    bool hasLabel() const { return labelled; }
    bool isPressed() const { return pressed; }
    void clearPressed() { pressed = false; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int buttonId = -1;
    QString label;
    bool labelled = false;
    bool pressed = false;
};

} // namespace vq

#endif
