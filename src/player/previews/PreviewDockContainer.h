#ifndef VQ_PREVIEWDOCKCONTAINER_H
#define VQ_PREVIEWDOCKCONTAINER_H

#include <QSize>
#include <QWidget>

namespace vq {

// A tab page of the preview dock. It remembers the last size hint it could
// give, so that a tab whose content was removed or replaced keeps its size
// instead of collapsing.
class PreviewDockContainer : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewDockContainer(QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    mutable QSize cachedSizeHint = QSize(0, 0);
};

} // namespace vq

#endif
