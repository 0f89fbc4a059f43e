#ifndef VQ_GVOVERRIDECURSOR_H
#define VQ_GVOVERRIDECURSOR_H

#include "scene/FreeHandView.h"

#include <QCursor>

namespace vq {

// The view of a detail window's entry. While the mouse is over it, its own
// cursor (the open hand of a hand drag) is shown as the application's
// override cursor, so that items below do not change it; it pushes at most
// one override cursor and pops it when the mouse leaves or the view goes.
class GVOverrideCursor : public FreeHandView
{
public:
    GVOverrideCursor();
    ~GVOverrideCursor() override;

    void setViewCursor(const QCursor &cursor);
    void unsetViewCursor();

    bool hasPushedOverride() const { return overridePushed; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool mouseInside = false;
    bool overridePushed = false;
    QCursor cursor;
    bool hasCursor = false;
};

} // namespace vq

#endif
