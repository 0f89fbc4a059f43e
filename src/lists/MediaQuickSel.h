#ifndef VQ_MEDIAQUICKSEL_H
#define VQ_MEDIAQUICKSEL_H

#include <QMenu>

namespace vq {

class NavigPanel;

// The quick-select menu of the navigation panel: the content lists, the
// media lists by type and the photo albums. It remembers where the mouse
// press that closed it happened, so that the panel can tell a press on its
// own button from any other.
class MediaQuickSel : public QMenu
{
    Q_OBJECT

public:
    explicit MediaQuickSel(NavigPanel *panel);

    // Global position of the press that closed the menu; the panel resets it
    // before each opening.
    int closingPressX = 0;
    int closingPressY = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    NavigPanel *panel;
};

} // namespace vq

#endif
