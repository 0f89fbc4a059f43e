#ifndef VQ_ARCPROP_H
#define VQ_ARCPROP_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QPoint>

namespace Ui {
class ArcProp;
}

namespace vq {

// The arc property dialog "Vlastnosti oblouku", given all its values at
// construction. It shows and returns values; the arc item saves them. The
// radius and the angles come back exactly as they were given unless the
// user edited them, so confirming never rounds them to what the fields show.
class ArcProp : public QDialog
{
    Q_OBJECT

public:
    ArcProp(const QPoint &centre, int angle, int layer, const QColor &color, bool measure, double radius,
            double startAngle, double sweepLength, int id);
    ~ArcProp() override;

    QPoint center() const;
    void getArc(double &radius, double &startAngle, double &sweepLength) const;
    int angle() const;
    int layer() const;
    QColor color() const { return arcColor; }
    bool measure() const;
    bool noFill() const;
    // Only checks the box; it starts unchecked.
    void setNoFill();

public slots:
    void setColor(const QColor &color);

private slots:
    void on_selColor_clicked();
    void slot_radius_valueChanged();
    void slot_arcAngle_valueChanged();
    void on_butOK_clicked();
    void on_butCancel_clicked();

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    Ui::ArcProp *ui = nullptr;
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
    double givenRadius = 0;
    double givenStartAngle = 0;
    double givenSweepLength = 0;
    bool radiusChanged = false;
    bool anglesChanged = false;
    QColor arcColor;
};

} // namespace vq

#endif
