#ifndef VQ_FREEHANDSCENE_H
#define VQ_FREEHANDSCENE_H

#include <QGraphicsScene>

class QGraphicsItem;

namespace vq {

// The base of every page scene.
class FreeHandScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit FreeHandScene(QObject *parent = nullptr);
    ~FreeHandScene() override;

    // The page item of the scene whose row id is id (topmost first), or null.
    static QGraphicsItem *getItemById(const QGraphicsScene *scene, int id);
};

} // namespace vq

#endif
