#ifndef VQ_GAME3DIALOGANSWERS_H
#define VQ_GAME3DIALOGANSWERS_H

#include "games/game3/Game3Question.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;

namespace Ui {
class Game3DialogAnswers;
}

namespace vq {

// The answers of one typed question of game 3, one row per lane: the text
// and whether it is right. Any texts and marks are accepted.
class Game3DialogAnswers : public QDialog
{
    Q_OBJECT

public:
    Game3DialogAnswers(int rows, QWidget *parent);
    ~Game3DialogAnswers() override;

    void setAnswers(const Game3Question &question);
    // The rows as answers, empty ones included; the text stays empty.
    Game3Question question();

    const QList<QCheckBox *> &correctBoxes() const { return checks; }
    const QList<QLineEdit *> &answerEdits() const { return edits; }

public slots:
    void on_btnOk_clicked();

private:
    Ui::Game3DialogAnswers *ui;
    Game3Question record;
    QList<QCheckBox *> checks;
    QList<QLineEdit *> edits;
};

} // namespace vq

#endif
