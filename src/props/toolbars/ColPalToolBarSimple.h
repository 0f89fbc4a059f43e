#ifndef VQ_COLPALTOOLBARSIMPLE_H
#define VQ_COLPALTOOLBARSIMPLE_H

#include "props/toolbars/ColPalToolBar.h"

namespace vq {

// The palette tool bar of the picture editor: it only reports the chosen
// colours and width through the base's signals.
class ColPalToolBarSimple : public ColPalToolBar
{
    Q_OBJECT

public:
    ColPalToolBarSimple(QToolBar *toolBar, bool horizontal);

public slots:
    // The pen dot asks for a pen colour.
    void slot_selPenColorDotClicked();
};

} // namespace vq

#endif
