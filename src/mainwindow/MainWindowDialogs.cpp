// The modal dialog protocol of the main window: stays-on-top handling, the
// dialog stack and the wrappers around Qt's standard dialogs.
#include "MainWindow.h"

#include "CustomWindow.h"
#include "ModalSeam.h"
#include "app/PrefStore.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopWidget>
#include <QDialog>
#include <QInputDialog>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace vq {

QList<QWidget *> MainWindow::dialogStack;
int MainWindow::staysOnTopTokenCounter = 0;

namespace {

QByteArray staysOnTopPropertyName(quint64 token)
{
    return QByteArrayLiteral("StaysOnTopHintCanceled") + QByteArray::number(token);
}

int messageBox(const char *kind, QMessageBox::Icon icon, QWidget *parent, const QString &title,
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
        return ModalSeam::answer(request);
    }
    const quint64 token = MainWindow::cancelStaysOnTopHints();
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    const int result = box.exec();
    MainWindow::restoreStaysOnTopHints(token);
    const QAbstractButton *clicked = box.clickedButton();
    return clicked ? int(box.standardButton(const_cast<QAbstractButton *>(clicked))) : result;
}

} // namespace

QWidget *MainWindow::dialogParent()
{
    if (!isTouchInterface() || dialogStack.isEmpty())
        return nullptr;
    return dialogStack.last();
}

quint64 MainWindow::cancelStaysOnTopHints()
{
    quint64 token = 0;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (!window->isVisible() || !(window->flags() & Qt::WindowStaysOnTopHint))
            continue;
        window->setFlags(window->flags() & ~Qt::WindowStaysOnTopHint);
        window->show();
        if (token == 0) {
            do {
                ++staysOnTopTokenCounter;
            } while ((staysOnTopTokenCounter & 0xFFFFFF) == 0);
            token = (quint64(QDateTime::currentMSecsSinceEpoch()) << 24)
                    | quint64(staysOnTopTokenCounter & 0xFFFFFF);
        }
        window->setProperty(staysOnTopPropertyName(token).constData(), 1);
    }
    return token;
}

void MainWindow::restoreStaysOnTopHints(quint64 token)
{
    if (token == 0)
        return;
    const QByteArray name = staysOnTopPropertyName(token);
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->property(name.constData()).toInt() == 0)
            continue;
        window->setProperty(name.constData(), QVariant());
        if (window->isVisible() && !(window->flags() & Qt::WindowStaysOnTopHint)) {
            window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
            window->show();
        }
    }
}

bool MainWindow::isTouchInterface()
{
    return prefs.flag(16);
}

int MainWindow::critical(QWidget *parent, const QString &title, const QString &text,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return messageBox("critical", QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

int MainWindow::information(QWidget *parent, const QString &title, const QString &text,
                            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return messageBox("information", QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

int MainWindow::question(QWidget *parent, const QString &title, const QString &text,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return messageBox("question", QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

int MainWindow::warning(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return messageBox("warning", QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QColor MainWindow::getColor(const QColor &initial, QWidget *parent, const QString &title,
                            QColorDialog::ColorDialogOptions options)
{
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = QStringLiteral("getColor");
        request.title = title;
        request.value = initial;
        ModalSeam::answer(request);
        return request.ok ? request.value.value<QColor>() : QColor();
    }
    const quint64 token = cancelStaysOnTopHints();
    const QColor color = QColorDialog::getColor(initial, parent, title, options);
    restoreStaysOnTopHints(token);
    return color;
}

int MainWindow::getInt(QWidget *parent, const QString &title, const QString &label, int value,
                       int min, int max, int step, bool *ok)
{
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = QStringLiteral("getInt");
        request.title = title;
        request.text = label;
        request.value = value;
        ModalSeam::answer(request);
        if (ok)
            *ok = request.ok;
        return request.ok ? qBound(min, request.value.toInt(), max) : value;
    }
    const quint64 token = cancelStaysOnTopHints();
    const int result = QInputDialog::getInt(parent, title, label, value, min, max, step, ok, Qt::WindowFlags());
    restoreStaysOnTopHints(token);
    return result;
}

QString MainWindow::getItem(QWidget *parent, const QString &title, const QString &label,
                            const QStringList &items, int current, bool editable, bool *ok)
{
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = QStringLiteral("getItem");
        request.title = title;
        request.text = label;
        request.value = items.value(current);
        ModalSeam::answer(request);
        if (ok)
            *ok = request.ok;
        return request.ok ? request.value.toString() : items.value(current);
    }
    const quint64 token = cancelStaysOnTopHints();
    const QString result = QInputDialog::getItem(parent, title, label, items, current, editable, ok,
                                                 Qt::WindowFlags(), Qt::ImhNone);
    restoreStaysOnTopHints(token);
    return result;
}

QString MainWindow::getText(QWidget *parent, const QString &title, const QString &label,
                            QLineEdit::EchoMode mode, const QString &text, bool *ok)
{
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = QStringLiteral("getText");
        request.title = title;
        request.text = label;
        request.value = text;
        ModalSeam::answer(request);
        if (ok)
            *ok = request.ok;
        return request.ok ? request.value.toString() : QString();
    }
    const quint64 token = cancelStaysOnTopHints();
    const QString result = QInputDialog::getText(parent, title, label, mode, text, ok,
                                                 Qt::WindowFlags(), Qt::ImhNone);
    restoreStaysOnTopHints(token);
    return result;
}

namespace {

// A dialog run that the seam answers: the handler may fill the dialog's
// widgets; its answer becomes the dialog's result as if the user closed it.
int answerDialogThroughSeam(QDialog *dialog)
{
    ModalSeam::Request request;
    request.kind = QStringLiteral("dialog");
    request.title = dialog->windowTitle();
    request.dialog = dialog;
    const int result = ModalSeam::answer(request);
    dialog->setResult(result);
    return result;
}

} // namespace

int MainWindow::execInFrame(QDialog *dialog)
{
    QWidget *frameParent = dialogStack.isEmpty() ? nullptr : dialogStack.last();
    CustomWindow *frame = new CustomWindow(frameParent, false);
    frame->setWindowFlags(frame->windowFlags() | Qt::WindowStaysOnTopHint);
    frame->setContent(dialog, dialog->windowTitle());
    frame->setMode(6);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        frame->setGeometry(screen->availableGeometry());
    const quint64 token = cancelStaysOnTopHints();
    dialogStack.append(frame);
    int result;
    if (ModalSeam::isActive()) {
        result = answerDialogThroughSeam(dialog);
    } else {
        result = frame->exec();
    }
    dialogStack.removeOne(frame);
    restoreStaysOnTopHints(token);
    dialog->setParent(nullptr);
    delete frame;
    return result;
}

int MainWindow::runDialog(QDialog *dialog)
{
    if (isTouchInterface())
        return execInFrame(dialog);
    const quint64 token = cancelStaysOnTopHints();
    dialogStack.append(dialog);
    const int result = ModalSeam::isActive() ? answerDialogThroughSeam(dialog) : dialog->exec();
    dialogStack.removeOne(dialog);
    restoreStaysOnTopHints(token);
    return result;
}

} // namespace vq
