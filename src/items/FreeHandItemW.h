#ifndef VQ_FREEHANDITEMW_H
#define VQ_FREEHANDITEMW_H

#include <QWidget>

namespace vq {

class FreeHandItem;

// The widget of the free-hand layer item: paints only what the item draws.
class FreeHandItemW : public QWidget
{
    Q_OBJECT

public:
    explicit FreeHandItemW(FreeHandItem *proxy);
    ~FreeHandItemW() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FreeHandItem *proxy;
};

} // namespace vq

#endif
