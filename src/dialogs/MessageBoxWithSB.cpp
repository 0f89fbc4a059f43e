#include "dialogs/MessageBoxWithSB.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/ModalSeam.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

namespace vq {

int MessageBoxWithSB::warning(QWidget *parent, const QString &title, const QString &text,
                              QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(parent, QStringLiteral("warning"), title, text, buttons, defaultButton);
}

int MessageBoxWithSB::information(QWidget *parent, const QString &title, const QString &text,
                                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(parent, QStringLiteral("information"), title, text, buttons, defaultButton);
}

int MessageBoxWithSB::question(QWidget *parent, const QString &title, const QString &text,
                               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(parent, QStringLiteral("question"), title, text, buttons, defaultButton);
}

int MessageBoxWithSB::critical(QWidget *parent, const QString &title, const QString &text,
                               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(parent, QStringLiteral("critical"), title, text, buttons, defaultButton);
}

int MessageBoxWithSB::show(QWidget *parent, const QString &kind, const QString &title, const QString &text,
                           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = kind;
        request.title = title;
        request.text = text;
        request.buttons = int(buttons);
        request.defaultButton = int(defaultButton);
        return ModalSeam::answer(request);
    }

    QDialog box(parent);
    box.setWindowTitle(title);
    auto *column = new QVBoxLayout(&box);
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QStyle::StandardPixmap symbol = kind == QLatin1String("question")      ? QStyle::SP_MessageBoxQuestion
                                          : kind == QLatin1String("information") ? QStyle::SP_MessageBoxInformation
                                          : kind == QLatin1String("critical")    ? QStyle::SP_MessageBoxCritical
                                                                                 : QStyle::SP_MessageBoxWarning;
    icon->setPixmap(box.style()->standardIcon(symbol, nullptr, &box).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *scroll = new QScrollArea(&box);
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(420, 200);
    row->addWidget(scroll, 1);
    column->addLayout(row);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(buttons)), &box);
    column->addWidget(buttonBox);
    if (QPushButton *preferred = buttonBox->button(QDialogButtonBox::StandardButton(int(defaultButton)))) {
        preferred->setDefault(true);
        preferred->setFocus();
    }
    int pressed = int(QMessageBox::Cancel);
    if (!(buttons & QMessageBox::Cancel))
        pressed = defaultButton != QMessageBox::NoButton ? int(defaultButton) : int(QMessageBox::NoButton);
    QObject::connect(buttonBox, &QDialogButtonBox::clicked, &box, [&](QAbstractButton *button) {
        pressed = int(buttonBox->standardButton(button));
        box.done(pressed);
    });

    const quint64 token = MainWindow::cancelStaysOnTopHints();
    MainWindow::dialogStack.append(&box);
    box.exec();
    MainWindow::dialogStack.removeOne(&box);
    MainWindow::restoreStaysOnTopHints(token);
    return pressed;
}

} // namespace vq
