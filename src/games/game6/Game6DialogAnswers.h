#ifndef VQ_GAME6DIALOGANSWERS_H
#define VQ_GAME6DIALOGANSWERS_H

#include "games/game6/Game6Level.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace Ui {
class Game6DialogAnswers;
}

// The answers of one gap of game 6: in "select" the offered answers with
// their right marks, in "fix" the one corrected text.
class Game6DialogAnswers : public QDialog
{
    Q_OBJECT

public:
    Game6DialogAnswers(const QList<vq::Game6Answer> &answers, QWidget *parent);
    ~Game6DialogAnswers() override;

    void setMode(const QString &mode);
    QList<vq::Game6Answer> answers() const;
    Ui::Game6DialogAnswers *form() const { return ui; }

    // The file keeps the answers of a gap as "|"-joined lists split by ";".
    static bool isStorableAnswer(const QString &text);

public slots:
    void on_btnOk_clicked();
    void on_btnAdd_clicked();
    void on_btnDelete_clicked();

private:
    // What the gap lacks to be answered right, or an empty text.
    QString missingAnswer() const;
    void appendRow(const QString &text, bool correct);

    Ui::Game6DialogAnswers *ui;
    QString mode;
};

#endif
