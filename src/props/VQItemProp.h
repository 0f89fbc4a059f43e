#ifndef VQ_VQITEMPROP_H
#define VQ_VQITEMPROP_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QSize>
#include <QString>

namespace Ui {
class VQItemProp;
}

namespace vq {

class RefPoint;
class VQItemSrc;

// "Vlastnosti položky" of a link to another title: id, name, position, size,
// rotation, layer, reference point, preview picture, target title with its
// page and the replace option. It only collects values: the link item fills
// it, runs it and saves what it reads back.
class VQItemProp : public QDialog
{
    Q_OBJECT

public:
    // source: the row's target, optionally with "#" and a page number;
    // options: the row's option text.
    VQItemProp(int itemId, const QString &source, const QString &options);
    ~VQItemProp() override;

    void setLeft(int value);
    void setTop(int value);
    // Filling a size field never couples the other one nor moves the
    // position.
    void setItemWidth(int value);
    void setItemHeight(int value);
    void setAngle(int value);
    void setLayer(int value);
    void setName(const QString &text);
    // prevImg: the row's preview picture ("images/..." or a ":/" resource);
    // createdBy: the row's author, which tells the copy of the title that
    // holds a missing picture.
    void setPrevImg(bool home, const QString &prevImg, const QString &createdBy);

    int left() const;
    int top() const;
    int itemWidth() const;
    int itemHeight() const;
    int angle() const;
    int layer() const;
    QString name() const;
    // The point chosen on the reference-point chooser, 0 (top left) at start.
    int refPoint() const;
    void getSource(QString &source, QString &options);
    // 0: the preview is unchanged (outputs untouched); 1: a resource or no
    // picture (empty outputs); -1: a picture file of the title, relative
    // "images/..." and full its path.
    int prevImg(QString &relative, QString &full) const;

    void setPrevImgVisible(bool visible);
    // The proportions "Proporcionálně" keeps; fromPicture: they are the
    // picture's own. Shows the box.
    void setAspectSize(const QSize &size, bool fromPicture);
    bool resizeProp() const;
    void setItemWidthMinimum(int value);
    void setItemHeightMinimum(int value);
    void hideAngle();

public slots:
    void on_selPrevImg_clicked();
    void on_width_valueChanged(int w);
    void on_height_valueChanged(int h);
    void on_cbResizeProp_toggled(bool checked);

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    // The title's folder for the current home mode.
    static QString titleFolder();

    Ui::VQItemProp *ui = nullptr;
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
    int itemId = 0;
    bool prevImgChanged = false;
    QString shownPrevImg;
    QSize ratioSize{-1, -1};
    bool ratioFromPicture = false;
    bool updating = false;
    RefPoint *refPointChooser = nullptr;
    int lastWidth = 0;
    int lastHeight = 0;
    VQItemSrc *itemSrc = nullptr;
};

} // namespace vq

#endif
