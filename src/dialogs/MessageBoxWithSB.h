#ifndef VQ_MESSAGEBOXWITHSB_H
#define VQ_MESSAGEBOXWITHSB_H

#include <QMessageBox>
#include <QString>

class QWidget;

namespace vq {

// Message boxes for long texts (reports of many lines): the text stands in a
// scroll area, so the box never grows past the screen.
class MessageBoxWithSB
{
public:
    // A modal warning box; returns the pressed button (the default one's
    // escape answer when closed).
    static int warning(QWidget *parent, const QString &title, const QString &text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The same as an information box.
    static int information(QWidget *parent, const QString &title, const QString &text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The same as a critical box.
    static int critical(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The same as a question box.
    static int question(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

private:
    static int show(QWidget *parent, const QString &kind, const QString &title, const QString &text,
                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
};

} // namespace vq

#endif
