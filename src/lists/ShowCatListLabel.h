#ifndef VQ_SHOWCATLISTLABEL_H
#define VQ_SHOWCATLISTLABEL_H

#include <QLabel>

namespace vq {

class ShowCatList;

// A column title of a category catalogue; a press sorts by its column.
class ShowCatListLabel : public QLabel
{
    Q_OBJECT

public:
    ShowCatListLabel(ShowCatList *dialog, int column, const QString &text, QWidget *parent);

    int column() const { return columnNumber; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ShowCatList *dialog;
    int columnNumber;
};

} // namespace vq

#endif
