#ifndef VQ_TMPL10GV_H
#define VQ_TMPL10GV_H

#include <QGraphicsView>

namespace vq {

class Tmpl10Parent;

// The view of a template-10 editor; the host sees its keys first.
class Tmpl10GV : public QGraphicsView
{
public:
    explicit Tmpl10GV(Tmpl10Parent *host);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Tmpl10Parent *host;
};

} // namespace vq

#endif
