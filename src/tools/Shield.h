#ifndef VQ_SHIELD_H
#define VQ_SHIELD_H

#include <QGraphicsRectItem>
#include <QPointer>

class QGraphicsScene;

namespace vq {

// The page shield: an opaque cover over the page that the presenter uncovers
// step by step. One shield at most is on the page at a time.
class Shield : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    // What ending the shield does to it.
    enum AfterMove { FadeOut = 0, Stay = 1, Remove = 2 };

    // Puts a new shield over the whole scene rectangle (the former one ends).
    static Shield *showShield(QGraphicsScene *scene, AfterMove mode);
    // The shield on the page, null when none.
    static Shield *activeShield();
    // Ends the page's shield by its after-movement mode: it fades out, stays
    // where it is (no longer active), or is removed at once. Nothing when no
    // shield is on the page.
    static void hideShield();

    AfterMove afterMove() const { return mode; }

private:
    Shield(const QRectF &rect, AfterMove mode);
    static QPointer<Shield> &activeRef();

    AfterMove mode;
};

} // namespace vq

#endif
