#ifndef VQ_LINEPROP_H
#define VQ_LINEPROP_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>

namespace Ui {
class LineProp;
}

namespace vq {

// The line property dialog: both ends in scene pixels, and the same segment
// as a length (in the units of the line's page) and an angle. Changing an
// end recomputes length and angle; the length moves the second end along
// the line, the angle turns the line about its first end. It only shows and
// returns values; the line saves them.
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
    void setMeasure(bool on);
    // Only checks the box; it starts unchecked.
    void setNoFill();

    int id() const;
    int x1() const;
    int y1() const;
    int x2() const;
    int y2() const;
    // The second end's offset from the first.
    int dx() const;
    int dy() const;
    int layer() const;
    QColor color() const { return lineColor; }
    bool measure() const;
    bool noFill() const;

public slots:
    void setColor(const QColor &color);

private slots:
    void slot_lineValueChanged();
    void on_length_valueChanged(double value);
    void on_angle_valueChanged(int degrees);
    void on_selColor_clicked();

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    void updateAngle();
    void moveSecondPoint();

    Ui::LineProp *ui = nullptr;
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
    QColor lineColor;
    // Scene pixels per unit of the page's scale.
    double scale = 1.0;
    // Raised while the dialog itself changes its fields.
    bool guard = false;
    // The unit vector from the first end to the second; (0, 0) while they
    // coincide.
    double directionX = 0.0;
    double directionY = 0.0;
    double lengthPixels = 0.0;
};

} // namespace vq

#endif
