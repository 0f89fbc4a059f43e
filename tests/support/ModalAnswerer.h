#ifndef VQTEST_MODALANSWERER_H
#define VQTEST_MODALANSWERER_H

#include "app/ModalSeam.h"

#include <QList>
#include <QMessageBox>
#include <functional>

namespace vqtest {

// Answers every modal run of the program while it lives and records what was
// shown. Answers are taken in order from the queue; when the queue is empty a
// message box gets its escape-like answer (Cancel, No or the only button), a
// dialog and an input box are rejected.
class ModalAnswerer
{
public:
    struct Shown {
        QString kind;
        QString title;
        QString text;
        bool checked = false;
        QStringList items;   // the choices of an item box
        int buttons = 0;     // the standard buttons of a message box
        QVariant value;      // the initial value of an input box (a file dialog's start folder)
    };
    using DialogFiller = std::function<int(QWidget *dialog)>;

    ModalAnswerer();
    ~ModalAnswerer();

    // Queue a message-box answer.
    void push(QMessageBox::StandardButton button, bool checkBox = false);
    // Queue an input-box answer (ok with the value).
    void pushValue(const QVariant &value);
    // Queue a dialog answer: the filler may set the dialog's widgets and returns its result code.
    void pushDialog(const DialogFiller &filler);
    // Queue a dialog answer ahead of those queued: the dialog that opens
    // the ones they answer.
    void pushDialogFirst(const DialogFiller &filler);

    const QList<Shown> &shown() const { return log; }
    Shown last() const { return log.isEmpty() ? Shown() : log.last(); }
    bool sawText(const QString &part) const;
    void clear() { log.clear(); }
    // Called with each request as it is shown, before it is answered: the
    // state of the program while a question is open.
    void setOnShown(const std::function<void(const Shown &)> &watcher) { onShown = watcher; }

private:
    struct Answer {
        int kind = 0;   // 0 button, 1 value, 2 dialog
        int button = 0;
        bool checkBox = false;
        QVariant value;
        DialogFiller filler;
    };
    int answer(vq::ModalSeam::Request &request);

    QList<Answer> queue;
    QList<Shown> log;
    std::function<void(const Shown &)> onShown;
};

} // namespace vqtest

#endif
