#ifndef VQ_ROULETTE_H
#define VQ_ROULETTE_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QRectF>

class QGraphicsScene;
class QGraphicsView;
class QPushButton;

namespace vq {

class RouletteRot;

// The random-draw wheel "Losování a hrací kostka": a numbered wheel of 2 to
// 99 fields under a fixed pointer. "Start" draws a field and spins the wheel
// until that field rests highlighted under the pointer; "Nastavit" changes
// the number of fields. Modeless, on top, deleted when closed.
class Roulette : public QDialog
{
    Q_OBJECT

public:
    Roulette(int fieldCount, QWidget *parent);
    ~Roulette() override;

    // Draws the wheel anew, the current field at the top.
    void rebuildWheel(bool highlight);

    int fieldCount() const { return fields; }
    int currentField() const { return current; }
    bool isHighlighted() const { return highlighted; }
    bool isSpinning() const { return spinning; }
    // The turn of the last spin in degrees.
    double spinAngle() const { return totalAngle; }
    RouletteRot *wheelItem() const { return wheel; }
    QGraphicsView *view() const { return graphicsView; }
    QRectF fittedRect() const { return fitRect; }

    // A field drawn at random, 1 to fieldCount.
    static int drawField(int fieldCount);
    // The whole turn of a spin by base degrees: base plus the whole turns
    // nearest to what the spin's duration and speed give.
    static double spinTurn(double base);
    // One spin's length in milliseconds and its speed in degrees per second.
    static int spinDuration;
    static int spinSpeed;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_butSettings_clicked();
    void on_butThrow_clicked();
    void on_butClose_clicked();
    void tic();

private:
    void fitWheel();

    HelpContext help{QStringLiteral("pages/utilmenu.html#roul")};
    QGraphicsView *graphicsView = nullptr;
    QPushButton *butSettings = nullptr;
    QPushButton *butThrow = nullptr;
    QGraphicsScene *scene = nullptr;
    RouletteRot *wheel = nullptr;
    double totalAngle = 0;
    QElapsedTimer clock;
    int fields = 6;
    int current = 1;
    bool highlighted = false;
    bool spinning = false;
    QRectF fitRect;
};

} // namespace vq

#endif
