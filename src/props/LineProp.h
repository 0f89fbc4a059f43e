#ifndef VQ_LINEPROP_H
#define VQ_LINEPROP_H

#include "util/HelpContext.h"

#include <QColor>
#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace vq {

class ColorChoiceButton;

// The line property dialog: both ends, layer, colour, measuring and the
// "NoFill" choice, with the segment's length (in the units of the page) and
// direction kept in step with the second end. It only shows and returns
// values; the line saves them.
class LineProp : public QDialog
{
    Q_OBJECT

public:
    LineProp(int pageId, QWidget *parent);
    ~LineProp() override;

    void setId(int value);
    void setX1(int value);
    void setY1(int value);
    void setX2(int value);
    void setY2(int value);
    void setLayer(int value);
    void setColor(const QColor &color);
    void setMeasure(bool on);
    void setNoFill(bool on);

    int x1() const;
    int y1() const;
    // The second end's offset from the first.
    int dx() const;
    int dy() const;
    int layer() const;
    QColor color() const;
    bool measure() const;
    bool noFill() const;

private:
    void showLengthAndAngle();
    void placeSecondEnd();

    // Page pixels per unit of the page's scale.
    double pixelsPerUnit = 10.0;
    bool syncing = false;
    QSpinBox *idBox = nullptr;
    QSpinBox *x1Box = nullptr;
    QSpinBox *y1Box = nullptr;
    QSpinBox *x2Box = nullptr;
    QSpinBox *y2Box = nullptr;
    QDoubleSpinBox *lengthBox = nullptr;
    QDoubleSpinBox *angleBox = nullptr;
    QSpinBox *layerBox = nullptr;
    ColorChoiceButton *selColor = nullptr;
    QCheckBox *cbMeasure = nullptr;
    QCheckBox *cbNoFill = nullptr;

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
};

} // namespace vq

#endif
