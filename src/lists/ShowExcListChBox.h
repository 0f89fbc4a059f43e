#ifndef VQ_SHOWEXCLISTCHBOX_H
#define VQ_SHOWEXCLISTCHBOX_H

#include <QCheckBox>

namespace vq {

class ShowExcList;

// The check box of one display row of the exercise list: whether the row's
// item is visible. A click goes to the list with the row and the new state.
class ShowExcListChBox : public QCheckBox
{
    Q_OBJECT

public:
    ShowExcListChBox(ShowExcList *list, int row);

    // The modifiers of the click that toggles the box: those of its mouse
    // release, else the keyboard's present ones.
    Qt::KeyboardModifiers clickModifiers() const;

public slots:
    void ccc(bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Qt::KeyboardModifiers releaseModifiers;
    bool releasing = false;
    ShowExcList *list;
    int row;
};

} // namespace vq

#endif
