#ifndef VQ_POINTPROP_H
#define VQ_POINTPROP_H

#include "util/HelpContext.h"

#include <QColor>
#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace vq {

class ColorChoiceButton;

// The point property dialog: position, layer, colour and the "NoFill"
// choice. It only shows and returns values; the point saves them.
class PointProp : public QDialog
{
    Q_OBJECT

public:
    explicit PointProp(QWidget *parent);
    ~PointProp() override;

    void setLeft(int value);
    void setTop(int value);
    void setLayer(int value);
    void setColor(const QColor &color);
    void setNoFill(bool on);

    int left() const;
    int top() const;
    int layer() const;
    QColor color() const;
    bool noFill() const;

private:
    QSpinBox *leftBox = nullptr;
    QSpinBox *topBox = nullptr;
    QSpinBox *layerBox = nullptr;
    ColorChoiceButton *selColor = nullptr;
    QCheckBox *cbNoFill = nullptr;

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
};

} // namespace vq

#endif
