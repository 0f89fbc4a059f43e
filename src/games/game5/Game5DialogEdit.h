#ifndef VQ_GAME5DIALOGEDIT_H
#define VQ_GAME5DIALOGEDIT_H

#include "games/game5/Game5Choice.h"

#include <QDialog>
#include <QDir>
#include <QList>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Game5DialogEdit;
}

namespace vq {

// The editor of one game-5 level: card kind, hint kind, the text to the
// sound and up to four cards, one of which may be the correct one.
class Game5DialogEdit : public QDialog
{
    Q_OBJECT

public:
    // The widgets of one card row; the dialog owns them.
    struct Row
    {
        QRadioButton *rbCorrect = nullptr;
        QLineEdit *card = nullptr;
        QLineEdit *hintFile = nullptr;
        QLineEdit *hintText = nullptr;
        QPushButton *btnCardImage = nullptr;
        QPushButton *btnHint = nullptr;
    };

    Game5DialogEdit(const Game5Choice &level, const QDir &folder, QWidget *parent);
    ~Game5DialogEdit() override;

    // "memory" clears and hides the correct marks, "select" shows them.
    void setMode(const QString &mode);
    Game5Choice choice() const;

    Ui::Game5DialogEdit *form() const { return ui; }
    const QList<Row> &cardRows() const { return rows; }

public slots:
    void on_rbImages_toggled(bool checked);
    void on_rbRandom_toggled(bool checked);
    void on_rbPlaySounds_toggled(bool checked);
    void on_rbShowImages_toggled(bool checked);
    void on_btnOk_clicked();
    void rowImage();
    void rowSound();
    void rowCorrectToggled(bool checked);

private:
    void addRow();
    int senderRow() const;
    void setHintIcons();

    Ui::Game5DialogEdit *ui;
    QDir folder;
    Game5Choice level;
    QList<Row> rows;
};

} // namespace vq

#endif
