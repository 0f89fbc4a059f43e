#ifndef VQ_SCROLLBOXFLOAT_H
#define VQ_SCROLLBOXFLOAT_H

#include <QPoint>
#include <QPointer>
#include <QToolButton>

namespace vq {

class ScrollBox;

// A floating copy of a tool panel's button, on top of the other windows: a
// click triggers its action, a drag moves it; dropped on the quick-launch
// panel's main button it goes, dropped over the panel it goes back there.
class ScrollBoxFloat : public QToolButton
{
    Q_OBJECT

public:
    explicit ScrollBoxFloat(ScrollBox *box);
    ~ScrollBoxFloat() override;

protected:
    bool event(QEvent *event) override;

private:
    QPointer<ScrollBox> panel;
    QPoint pressPos;
    bool moved = false;
};

} // namespace vq

#endif
