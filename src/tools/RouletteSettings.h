#ifndef VQ_ROULETTESETTINGS_H
#define VQ_ROULETTESETTINGS_H

#include "mainwindow/HelpContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace vq {

// "Nastavení" of a random-draw wheel: its number of fields, 2 to 99; a
// number outside shows red and OK then changes nothing.
class RouletteSettings : public QDialog
{
    Q_OBJECT

public:
    RouletteSettings(int *fieldCount, QWidget *parent);

    // The field as a number of fields, -1 when it is none from 2 to 99.
    int value() const;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_butCancel_clicked();
    void on_butOK_clicked();
    void on_fieldsCnt_textChanged(const QString &text);

private:
    HelpContext help{QStringLiteral("pages/utilmenu.html#roul")};
    int *count;
    QLineEdit *fieldsCnt = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;
};

} // namespace vq

#endif
