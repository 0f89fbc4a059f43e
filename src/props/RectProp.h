#ifndef VQ_RECTPROP_H
#define VQ_RECTPROP_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QString>

namespace Ui {
class RectProp;
}

namespace vq {

class RefPoint;

// The property dialog of the box-shaped items: rectangles, ellipses,
// polygons and polylines. It only shows and returns values; the items save
// them. While the width or height is edited, the chosen reference point of
// the box stays where it is.
class RectProp : public QDialog
{
    Q_OBJECT

public:
    explicit RectProp(QWidget *parent);
    ~RectProp() override;

    void setId(int value);
    void setLeft(int value);
    void setTop(int value);
    // The size setters move no position field, whatever point is chosen.
    void setItemWidth(int value);
    void setItemHeight(int value);
    void setAngle(int value);
    void setLayer(int value);
    void setExposeLayer(int value);
    void setMeasure(bool on);
    // Only checks the box; it starts unchecked.
    void setNoFill();
    // mark, target index, accept and revoke texts "action[:script id]".
    void setSnap(int mark, int target, const QString &accept, const QString &revoke);

    int id() const;
    int left() const;
    int top() const;
    int itemWidth() const;
    int itemHeight() const;
    int angle() const;
    int layer() const;
    int exposeLayer() const;
    QColor brushColor() const { return brush; }
    bool measure() const;
    bool noFill() const;
    // The point chosen on the chooser (0 to 8; 0 until the user picks one).
    int refPoint() const;
    // Actions are 1 to 4 (0 when none is chosen); script ids -1 when the
    // field holds no number.
    void getSnap(int &mark, int &target, int &accept, int &revoke, int &acceptScriptId,
                 int &revokeScriptId) const;

    // Adjusting the form for the other item kinds, before the dialog runs.
    void disableWidth();
    void disableHeight();
    void disablePosition();
    void removeExposeLayer();
    void removeBrushColor();
    void removeMeasure();

public slots:
    void setBrushColor(const QColor &color);

private slots:
    void on_selBrushColor_clicked();
    void on_width_valueChanged(int newWidth);
    void on_height_valueChanged(int newHeight);
    void on_snapMark_valueChanged(int value);

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    Ui::RectProp *ui = nullptr;
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
    QColor brush;
    RefPoint *refPointButton = nullptr;
    int lastWidth = 0;
    int lastHeight = 0;
};

} // namespace vq

#endif
