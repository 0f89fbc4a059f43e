#ifndef VQ_HTMLEDITSPINBOX_H
#define VQ_HTMLEDITSPINBOX_H

#include <QSpinBox>

namespace vq {

// A spin box of the HTML editor's tool row that tells whether its last
// value was typed (the focus then stays in it) or stepped.
class HtmlEditSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit HtmlEditSpinBox(QWidget *parent = nullptr);

    bool edited() const { return typed; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void stepBy(int steps) override;

private:
    bool typed = false;
};

} // namespace vq

#endif
