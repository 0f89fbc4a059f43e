#ifndef GAME4DIALOGSETTINGS_H
#define GAME4DIALOGSETTINGS_H

#include <QDialog>

namespace Ui {
class Game4DialogSettings;
}

// The covering times of game 4 in seconds and the cover's transparency in
// per cent; the caller keeps milliseconds and an opacity of 0 to 255.
class Game4DialogSettings : public QDialog
{
    Q_OBJECT

public:
    explicit Game4DialogSettings(QWidget *parent);
    ~Game4DialogSettings() override;

    void setSpeeds(int speed1, int speed2, int speed3, int speed4, int speed5);
    void setAlpha(int alpha);
    int speed1() const;
    int speed2() const;
    int speed3() const;
    int speed4() const;
    int speed5() const;
    int alpha() const;

    Ui::Game4DialogSettings *form() const { return ui; }

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    Ui::Game4DialogSettings *ui;
};

#endif
