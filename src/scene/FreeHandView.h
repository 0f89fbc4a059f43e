#ifndef VQ_FREEHANDVIEW_H
#define VQ_FREEHANDVIEW_H

#include <QGraphicsView>
#include <QPointer>

namespace vq {

// The base of the views that show a free-hand scene: the page view and the
// views of the detail windows. It keeps the OpenGL widget a view may paint
// through (null while it has none).
class FreeHandView : public QGraphicsView
{
public:
    explicit FreeHandView(QWidget *parent = nullptr);
    ~FreeHandView() override;

protected:
    // Owned by the view as its viewport; tracked, so that a replaced and
    // deleted viewport leaves no dangling pointer.
    QPointer<QWidget> glWidget;
};

} // namespace vq

#endif
