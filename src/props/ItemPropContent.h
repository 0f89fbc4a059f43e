#ifndef VQ_ITEMPROPCONTENT_H
#define VQ_ITEMPROPCONTENT_H

#include <QWidget>

namespace Ui {
class ItemPropContent;
}

namespace vq {

// How a web item's content sits in its frame: a shift to the left and up,
// and whether the frame shows its scroll bars. A shift and scroll bars
// exclude each other; when the shift returns to 0 the boxes show the
// user's last choice again.
class ItemPropContent : public QWidget
{
    Q_OBJECT

public:
    explicit ItemPropContent(bool withScrollBarBoxes);
    ~ItemPropContent() override;

    void setContentShift(int left, int top, bool noHorizontalScrollBar, bool noVerticalScrollBar);
    void contentShift(int &left, int &top, bool &noHorizontalScrollBar, bool &noVerticalScrollBar) const;

public slots:
    void slot_sb_valueChanged();
    void slot_cb_clicked();

private:
    Ui::ItemPropContent *ui;
    bool noHorizontalChosen = false;
    bool noVerticalChosen = false;
};

} // namespace vq

#endif
