#ifndef VQ_GAME4ITEMPANEL_H
#define VQ_GAME4ITEMPANEL_H

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPushButton;

namespace vq {

// The reading trainer's strip of buttons while a text is read: play, pause,
// stop and the speeds 0 to 5. It only turns clicks into signals and marks
// the chosen speed and the paused state; its owner sizes and shows it.
class Game4ItemPanel : public QWidget
{
    Q_OBJECT

public:
    explicit Game4ItemPanel(QWidget *owner);

    void setButtonSize(int h);
    void setFontFamily(const QString &family);
    void setSelectedSpeed(int n);
    void setPaused(bool p);
    // Every pixel keeps its alpha; its colour gets at least the bits of c.
    static QPixmap tintedPixmap(const QString &path, const QColor &c);

    QPushButton *playButton() const { return btnPlay; }
    QPushButton *pauseButton() const { return btnPause; }
    QPushButton *stopButton() const { return btnStop; }
    QPushButton *speedButton(int n) const;

signals:
    void playPressed();
    void pausePressed();
    void stopPressed();
    void speedPressed(int speed);

public slots:
    void on_btnPlay_clicked();
    void on_btnPause_clicked();
    void on_btnStop_clicked();
    void on_btnSpd0_clicked();
    void on_btnSpd1_clicked();
    void on_btnSpd2_clicked();
    void on_btnSpd3_clicked();
    void on_btnSpd4_clicked();
    void on_btnSpd5_clicked();

private:
    void speedClicked(int n);
    QString digitStyle(const QColor &c) const;

    QColor color;
    QString buttonStyle;
    QFont speedFont;
    QPushButton *btnPlay = nullptr;
    QPushButton *btnPause = nullptr;
    QPushButton *btnStop = nullptr;
    QPushButton *btnSpd[6] = {};
};

} // namespace vq

#endif
