#ifndef VQ_MESSAGEBOXWITHSB_H
#define VQ_MESSAGEBOXWITHSB_H

#include <QDialog>
#include <QMessageBox>
#include <QString>

class QLabel;
class QScrollArea;
class QShowEvent;
class QWidget;

namespace Ui {
class MessageBoxWithSB;
}

namespace vq {

// A message box for long texts (reports of many lines): the text stands in a
// scroll area that is fitted to it on the first show, but never beyond the
// available area of the screen.
class MessageBoxWithSB : public QDialog
{
    Q_OBJECT

public:
    // icon: 0 none, 1 information, 2 warning, 3 critical, 4 question.
    MessageBoxWithSB(QWidget *parent, int icon, const QString &title, const QString &text, int buttons,
                     int defaultButton, Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    ~MessageBoxWithSB() override;

    // The flag value of the clicked button, 0 until one is clicked.
    int buttonResult() const { return clickedFlag; }
    QScrollArea *scrollArea() const { return scroll; }
    QLabel *textLabel() const { return label; }

    // The area the box fits itself into; by default the available area of
    // the screen that shows the main window's page view.
    void setAvailableArea(const QRect &area) { availableOverride = area; }

    // Modal boxes; return the flag of the pressed button, 0 when closed otherwise.
    static int warning(QWidget *parent, const QString &title, const QString &text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int information(QWidget *parent, const QString &title, const QString &text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int critical(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int question(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    static int showModal(int icon, QWidget *parent, const QString &title, const QString &text, int buttons,
                         int defaultButton);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_buttonClicked();

private:
    QRect availableArea() const;
    void fitToText();
    void keepInside();

    Ui::MessageBoxWithSB *ui;
    QScrollArea *scroll = nullptr;
    QLabel *label = nullptr;
    QRect availableOverride;
    bool firstShowDone = false;
    int clickedFlag = 0;
};

} // namespace vq

#endif
