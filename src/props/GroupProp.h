#ifndef VQ_GROUPPROP_H
#define VQ_GROUPPROP_H

#include <QDialog>
#include <QSize>

namespace Ui {
class GroupProp;
}

namespace vq {

class MainWindow;
class RefPoint;

// The property dialog of an item group "Vlastnosti skupiny": position, size,
// rotation and layer of the group's box. While the size is edited, the
// chosen reference point of the box stays where it is, and with
// "Zachovat poměry stran" ticked the other side follows. It shows and
// returns values; the group applies them.
class GroupProp : public QDialog
{
    Q_OBJECT

public:
    explicit GroupProp(QWidget *parent);
    ~GroupProp() override;

    void setGid(int value);
    void setLeft(int value);
    void setTop(int value);
    // The size setters move no position field, whatever point is chosen.
    void setItemWidth(int value);
    void setItemHeight(int value);
    void setAngle(int value);
    void setLayer(int value);

    int gid() const;
    int left() const;
    int top() const;
    int itemWidth() const;
    int itemHeight() const;
    int angle() const;
    int layer() const;
    // The point chosen on the chooser (0 to 8; 0 until the user picks one).
    int refPoint() const;

    void setItemWidthMinimum(int value);
    void setItemHeightMinimum(int value);
    void hideAngle();
    bool keepAspectRatio() const;
    // The ratio the size fields keep; given: it came from outside and
    // ticking the box does not replace it.
    void setAspectSize(const QSize &size, bool given);

private slots:
    void on_width_valueChanged(int w);
    void on_height_valueChanged(int h);
    void on_cbKeepAspectRatio_toggled(bool checked);
    void slot_butOK_clicked();

private:
    bool ratioUsable() const;

    Ui::GroupProp *ui = nullptr;
    MainWindow *mainWindow = nullptr;
    RefPoint *refPointButton = nullptr;
    QSize ratioSize{-1, -1};
    bool ratioGiven = false;
    bool updating = false;
    int lastWidth = 0;
    int lastHeight = 0;
};

} // namespace vq

#endif
