#ifndef VQ_ACTIONJUMP_H
#define VQ_ACTIONJUMP_H

#include <QAction>

class QPixmap;

namespace vq {

// The action of a quick-launch jump button: the page's icon, no text; it
// shows its page when triggered.
class ActionJump : public QAction
{
    Q_OBJECT

public:
    ActionJump(int pageId, const QPixmap &icon);

    int pageId() const { return page; }

public slots:
    void slot_triggered();

private:
    int page;
};

} // namespace vq

#endif
