#ifndef VQ_ITEMSNDCHOOSER_H
#define VQ_ITEMSNDCHOOSER_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QDir>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace vq {

// "Výběr zvuků": the sound for a right and for a wrong placement of one
// template-8 item. The names are chosen or cleared, never typed; chosen files
// are brought into the title and named relative to the exercise folder.
class ItemSndChooser : public QDialog
{
    Q_OBJECT

public:
    ItemSndChooser(const QDir &exerciseDir, QWidget *parent);
    ~ItemSndChooser() override;

    QString okSound() const;
    void setOkSound(const QString &name);
    QString errSound() const;
    void setErrSound(const QString &name);

    QLineEdit *okSnd = nullptr;
    QLineEdit *errSnd = nullptr;
    QPushButton *selOkSnd = nullptr;
    QPushButton *selErrSnd = nullptr;
    QPushButton *clearOkSnd = nullptr;
    QPushButton *clearErrSnd = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void on_clearOkSnd_clicked();
    void on_clearErrSnd_clicked();
    void on_selOkSnd_clicked();
    void on_selErrSnd_clicked();

protected:
    bool event(QEvent *event) override;

private:
    QString chooseSound();

    HelpContext help;
    QDir dir;
};

} // namespace vq

#endif
