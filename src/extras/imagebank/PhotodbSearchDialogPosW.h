#ifndef VQ_PHOTODBSEARCHDIALOGPOSW_H
#define VQ_PHOTODBSEARCHDIALOGPOSW_H

#include <QWidget>

class QAbstractScrollArea;

namespace vq {

// Holds the image bank's folder check boxes and flows them into rows as
// wide as the scroll area around it, again whenever that area is resized.
class PhotodbSearchDialogPosW : public QWidget
{
    Q_OBJECT

public:
    explicit PhotodbSearchDialogPosW(QAbstractScrollArea *watchedArea);
    ~PhotodbSearchDialogPosW() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void relayout();

    int flowWidth = 1;
    int flowHeight = 1;

private:
    // Places the children in rows of the width; the height they take.
    void place(int availableWidth, int maxWidth);

    QAbstractScrollArea *watchedArea;
};

} // namespace vq

#endif
