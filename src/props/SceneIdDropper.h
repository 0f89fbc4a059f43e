#ifndef VQ_SCENEIDDROPPER_H
#define VQ_SCENEIDDROPPER_H

#include <QString>
#include <QToolButton>

class QGraphicsView;

namespace vq {

// A tool button that takes the row id of a page item from a page view: a
// click arms it (cross cursor), the next mouse press picks the topmost page
// item under the cursor; Escape cancels.
class SceneIdDropper : public QToolButton
{
    Q_OBJECT

public:
    SceneIdDropper(QGraphicsView *view, QWidget *parent = nullptr);
    ~SceneIdDropper() override;

    int pickState() const { return state; }

signals:
    void idDropped(const QString &id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void stopPicking();
    void pick(const QPoint &globalPos);

    int state = 0;
    QGraphicsView *view = nullptr;
};

} // namespace vq

#endif
