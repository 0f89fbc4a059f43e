#ifndef VQ_ARCPROP_H
#define VQ_ARCPROP_H

#include "util/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QPoint>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace vq {

// The arc property dialog "Vlastnosti oblouku". It shows and returns values;
// the arc item saves them. Radius and angles that were not edited come back
// exactly as they were passed in, so their full precision is kept.
class ArcProp : public QDialog
{
    Q_OBJECT

public:
    ArcProp(const QPoint &centre, int angle, int layer, const QColor &color, bool measure,
            double radius, double startAngle, double sweepLength, int id, QWidget *parent);
    ~ArcProp() override;

    void setNoFill(bool on);

    QPoint centre() const;
    void arc(double &radius, double &startAngle, double &sweepLength) const;
    int angle() const;
    int layer() const;
    QColor color() const { return chosenColor; }
    bool measure() const;
    bool noFill() const;

public slots:
    void setColor(const QColor &color);

private:
    QDoubleSpinBox *doubleSpin(const char *objectName, double min, double max, double value);

    QColor chosenColor;
    double givenRadius;
    double givenStart;
    double givenSweep;
    bool radiusEdited = false;
    bool anglesEdited = false;
    QSpinBox *idBox = nullptr;
    QSpinBox *centerXBox = nullptr;
    QSpinBox *centerYBox = nullptr;
    QDoubleSpinBox *radiusBox = nullptr;
    QDoubleSpinBox *startBox = nullptr;
    QDoubleSpinBox *sweepBox = nullptr;
    QSpinBox *angleBox = nullptr;
    QSpinBox *layerBox = nullptr;
    QPushButton *selColor = nullptr;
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
