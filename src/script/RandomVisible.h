#ifndef VQ_RANDOMVISIBLE_H
#define VQ_RANDOMVISIBLE_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace Ui {
class RandomVisible;
}

namespace vq {

class MainWindow;

// Every whole number of the text ("\b\d+\b") in the order typed,
// duplicates kept; a run of digits too long for an int counts as 0. The
// generators that take item ids typed into a text field share it.
QList<int> idsInText(const QString &text);

// The generator "Generátor - náhodné odkrývání": a script item whose every
// run shows one of the listed items that are still hidden, chosen at
// random.
class RandomVisible : public QDialog
{
    Q_OBJECT

public:
    RandomVisible(MainWindow *window, QWidget *parent = nullptr);
    ~RandomVisible() override;

    // The script for these ids.
    static QString script(const QList<int> &ids);

protected:
    bool event(QEvent *event) override;

private slots:
    void on_idTextEdit_textChanged();
    void on_generateButton_clicked();

private:
    HelpContext help;
    MainWindow *window;
    QList<int> ids;
    Ui::RandomVisible *ui;
};

} // namespace vq

#endif
