#ifndef VQ_CYCLICITEMS_H
#define VQ_CYCLICITEMS_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace Ui {
class CyclicItems;
}

namespace vq {

class MainWindow;

// The generator "Generátor - cyklické zobrazení": copies of two or more
// items laid on one place of the active page, each of which, when
// clicked, goes to the back and brings the next copy of the cycle to the
// front.
class CyclicItems : public QDialog
{
    Q_OBJECT

public:
    CyclicItems(MainWindow *window, QWidget *parent = nullptr);
    ~CyclicItems() override;

    // The script of a copy that brings the copy nextId to the front.
    static QString script(int nextId);

protected:
    bool event(QEvent *event) override;

private slots:
    void on_idTextEdit_textChanged();
    void on_generateButton_clicked();

private:
    // The copies in the order made, nothing for ids that name no item.
    // The copies in order; a copy the title refused (a full disk) stops it
    // with the reason in refusal.
    QList<int> insertCopies(int x, int y, bool &skipped, QString &refusal) const;

    HelpContext help;
    MainWindow *window;
    QList<int> ids;
    Ui::CyclicItems *ui;
};

} // namespace vq

#endif
