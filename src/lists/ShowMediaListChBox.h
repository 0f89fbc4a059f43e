#ifndef VQ_SHOWMEDIALISTCHBOX_H
#define VQ_SHOWMEDIALISTCHBOX_H

#include <QCheckBox>

namespace vq {

class ShowMediaListHost;

// The visibility box of one of the 20 table rows of the object manager.
class ShowMediaListChBox : public QCheckBox
{
    Q_OBJECT

public:
    ShowMediaListChBox(ShowMediaListHost *host, int row, QWidget *parentWidget = nullptr);

    int row() const { return tableRow; }

public slots:
    // The box was clicked into the new state: the dialog applies it.
    void ccc(bool checked);
    // Shows the box pressed.
    void setDownTrue();

private:
    ShowMediaListHost *host;
    int tableRow;
};

} // namespace vq

#endif
