#ifndef VQ_SHOWDOCINDEXTV_H
#define VQ_SHOWDOCINDEXTV_H

#include "titles/CommonDocIndexTV.h"

namespace vq {

class ShowDocIndex;

// The teacher table: the download's status as the tool tip of column 5,
// and presses on the pause buttons of columns 4 and 5, whose release then
// reaches no click handler.
class ShowDocIndexTV : public CommonDocIndexTV
{
    Q_OBJECT

public:
    ShowDocIndexTV(QList<CommonDocIndexData *> *records, const std::atomic<bool> *closingFlag,
                   ShowDocIndex *window);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CommonDocIndexData *recordAtPosition(const QPoint &pos, int *column) const;

    ShowDocIndex *window;
    bool toolTipArmed = false;
    bool pressTaken = false;
};

} // namespace vq

#endif
