#include "dialogs/MessageBoxWithCheckBox.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/ModalSeam.h"

#include <QAbstractButton>
#include <QCheckBox>

namespace vq {

int MessageBoxWithCheckBox::run(QMessageBox::Icon icon, const char *kind, bool &checked,
                                const QString &checkBoxText, QWidget *parent, const QString &title,
                                const QString &text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = QLatin1String(kind);
        request.title = title;
        request.text = text;
        request.buttons = int(buttons);
        request.defaultButton = int(defaultButton);
        request.value = checkBoxText;
        request.checked = checked;
        const int result = ModalSeam::answer(request);
        checked = request.checked;
        return result;
    }

    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    auto *checkBox = new QCheckBox(checkBoxText, &box);
    checkBox->setChecked(checked);
    box.setCheckBox(checkBox);

    const quint64 token = MainWindow::cancelStaysOnTopHints();
    MainWindow::dialogStack.append(&box);
    const int code = box.exec();
    MainWindow::dialogStack.removeOne(&box);
    MainWindow::restoreStaysOnTopHints(token);

    checked = checkBox->isChecked();
    QAbstractButton *clicked = box.clickedButton();
    return clicked ? int(box.standardButton(clicked)) : code;
}

int MessageBoxWithCheckBox::information(bool &checked, const QString &checkBoxText, QWidget *parent,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return run(QMessageBox::Information, "information", checked, checkBoxText, parent, title, text,
               buttons, defaultButton);
}

int MessageBoxWithCheckBox::warning(bool &checked, const QString &checkBoxText, QWidget *parent,
                                    const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    return run(QMessageBox::Warning, "warning", checked, checkBoxText, parent, title, text, buttons,
               defaultButton);
}

int MessageBoxWithCheckBox::critical(bool &checked, const QString &checkBoxText, QWidget *parent,
                                     const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return run(QMessageBox::Critical, "critical", checked, checkBoxText, parent, title, text, buttons,
               defaultButton);
}

int MessageBoxWithCheckBox::question(bool &checked, const QString &checkBoxText, QWidget *parent,
                                     const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return run(QMessageBox::Question, "question", checked, checkBoxText, parent, title, text, buttons,
               defaultButton);
}

} // namespace vq
