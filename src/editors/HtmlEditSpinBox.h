#ifndef VQ_HTMLEDITSPINBOX_H
#define VQ_HTMLEDITSPINBOX_H

#include <QSpinBox>

namespace vq {

// A spin box of the HTML editor's tool row that tells a typed value (the
// focus then stays in it) from a stepped one: edited is set while the value
// is typed into its line edit and cleared by every event. Shift makes a
// click on the arrows step by 10. Return and Enter take the typed value and
// stay in the box: they never close the editor around it.
class HtmlEditSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit HtmlEditSpinBox(QWidget *parent = nullptr);

    bool edited = false;

public slots:
    void slot_textEdited();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vq

#endif
