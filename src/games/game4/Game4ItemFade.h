#ifndef VQ_GAME4ITEMFADE_H
#define VQ_GAME4ITEMFADE_H

#include <QTimer>
#include <QWidget>

namespace vq {

// The cover that paces the reading trainer: a black band with a soft
// leading edge sweeps the rows of the text left to right, the cover then
// fades out; or the screen stays covered for a pause. Mouse events pass
// through it to the widgets below.
class Game4ItemFade : public QWidget
{
    Q_OBJECT

public:
    enum State { Visible, Hide, Show, Wait };

    // The owner's width sets the sweep speed and the soft edge's width.
    explicit Game4ItemFade(QWidget *owner);

    // startX -1: a covered pause of durationMs.
    void startCover(int durationMs, int startX);
    void reset();
    void hurry();
    bool isMoving() const { return state == Hide || state == Show; }
    void setAlpha(int a) { alphaSetting = qBound(0, a, 255); }
    void setRows(int n);

    State currentState() const { return state; }
    int currentAlpha() const { return alpha; }
    int currentRow() const { return row; }
    int rowCount() const { return rows; }
    double frontPosition() const { return position; }
    double stepWidth() const { return step; }
    int stepInterval() const { return interval; }

signals:
    void hidden();
    void shown();

public slots:
    void on_moveTimer_timeout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double edgeWidth() const;

    QWidget *owner = nullptr;
    QTimer moveTimer;
    int interval = 50;
    State state = Visible;
    double position = 0;
    int endX = 0;
    double step = 0;
    int alpha = 255;
    int alphaSetting = 255;
    int rows = 1;
    int row = 0;
};

} // namespace vq

#endif
