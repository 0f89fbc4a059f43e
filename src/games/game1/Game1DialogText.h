#ifndef VQ_GAME1DIALOGTEXT_H
#define VQ_GAME1DIALOGTEXT_H

#include <QDialog>

namespace Ui {
class Game1DialogText;
}

namespace vq {

// The words of new text levels of game 1, typed at once and separated by
// semicolons.
class Game1DialogText : public QDialog
{
    Q_OBJECT

public:
    explicit Game1DialogText(QWidget *parent);
    ~Game1DialogText() override;

    QString text() const;
    Ui::Game1DialogText *form() const { return ui; }

public slots:
    void on_btnCancel_clicked();
    void on_btnOK_clicked();

private:
    Ui::Game1DialogText *ui;
};

} // namespace vq

#endif
