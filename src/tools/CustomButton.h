#ifndef VQ_CUSTOMBUTTON_H
#define VQ_CUSTOMBUTTON_H

#include <QGraphicsPixmapItem>
#include <QList>
#include <QString>

namespace vq {

// A button that a page script puts on the page. Every button takes the next
// place of one process-wide list and keeps it for the life of the process;
// a destroyed button leaves its place empty.
class CustomButton : public QGraphicsPixmapItem
{
public:
    // At (x, y): a source starting with ":" is a resource picture scaled to
    // w x h, any other text is drawn on the built-in button picture.
    CustomButton(int x, int y, int w, int h, const QString &source);
    ~CustomButton() override;

    // The button of the place, null for an empty place or a place never made.
    static CustomButton *at(int place);
    // How many places were made.
    static int placeCount();

    int place() const { return placeNumber; }
    bool isPressed() const { return pressed; }
    void clearPressed() { pressed = false; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    static QPixmap textButton(int w, int h, const QString &text);

    int placeNumber = -1;
    bool pressed = false;
};

// The buttons by place; an empty place holds null.
extern QList<CustomButton *> customButtons;

} // namespace vq

#endif
