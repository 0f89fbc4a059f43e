#ifndef VQ_GAME11DIALOGSPEEDDIALOG_H
#define VQ_GAME11DIALOGSPEEDDIALOG_H

#include "games/game11/Game11Speed.h"

#include <QDialog>
#include <QList>

class QDoubleSpinBox;

namespace Ui {
class Game11DialogSpeedDialog;
}

namespace vq {

// The five speed steps of game 11 in seconds, one row each; a row of zeros
// gives no step.
class Game11DialogSpeedDialog : public QDialog
{
    Q_OBJECT

public:
    explicit Game11DialogSpeedDialog(QWidget *parent);
    ~Game11DialogSpeedDialog() override;

    void setSpeeds(const QList<Game11Speed> &list);
    QList<Game11Speed> speeds() const;

    Ui::Game11DialogSpeedDialog *form() const { return ui; }
    // The three boxes of a row (0 to 4): shown, with description, returned.
    QList<QDoubleSpinBox *> rowBoxes(int row) const;

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    Ui::Game11DialogSpeedDialog *ui;
};

} // namespace vq

#endif
