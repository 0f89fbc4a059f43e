#ifndef VQ_SCROLLBOXCOLPALMW_H
#define VQ_SCROLLBOXCOLPALMW_H

#include "props/ScrollBoxColPal.h"

namespace vq {

// The main window's palette pop-up: the picked colour becomes the palette
// tool bar's pen colour (target 0) or brush colour (any other target).
// While it is open the page's floating palette is hidden.
class ScrollBoxColPalMW : public ScrollBoxColPal
{
    Q_OBJECT

public:
    explicit ScrollBoxColPalMW(int target);
    ~ScrollBoxColPalMW() override;

public slots:
    void slot_done(QColor color);

private:
    quint8 target;
    bool hidScenePalette = false;
};

} // namespace vq

#endif
