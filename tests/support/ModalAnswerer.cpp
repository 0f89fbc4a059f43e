/*
 * Stands in for the user at modal windows: while an object lives, the handler it sets on ModalSeam
 * passes each request to answer(). That logs the request, tells the watcher, then takes the next
 * queued answer or falls back to a refusal. The push methods fill the queue and have to run before
 * the window they are meant for opens.
 */
#include "ModalAnswerer.h"

#include <QDialog>

namespace vqtest {

ModalAnswerer::ModalAnswerer()
{
    // The handler keeps a plain pointer to this object, which is why the destructor has to clear
    // it.
    vq::ModalSeam::setHandler([this](vq::ModalSeam::Request &request) { return answer(request); });
}

ModalAnswerer::~ModalAnswerer()
{
    vq::ModalSeam::clearHandler();
}

void ModalAnswerer::push(QMessageBox::StandardButton button, bool checkBox)
{
    Answer a;
    a.kind = 0;
    a.button = int(button);
    a.checkBox = checkBox;
    queue.append(a);
}

void ModalAnswerer::pushValue(const QVariant &value)
{
    Answer a;
    a.kind = 1;
    a.value = value;
    queue.append(a);
}

void ModalAnswerer::pushDialog(const DialogFiller &filler)
{
    Answer a;
    a.kind = 2;
    a.filler = filler;
    queue.append(a);
}

void ModalAnswerer::pushDialogFirst(const DialogFiller &filler)
{
    Answer a;
    a.kind = 2;
    a.filler = filler;
    // With Yes queued, the order becomes this filler, then Yes. Of two fillers pushed this way the
    // later one is taken first.
    queue.prepend(a);
}

bool ModalAnswerer::sawText(const QString &part) const
{
    for (const Shown &s : log) {
        if (s.text.contains(part) || s.title.contains(part))
            return true;
    }
    return false;
}

int ModalAnswerer::answer(vq::ModalSeam::Request &request)
{
    Shown shown;
    shown.kind = request.kind;
    shown.title = request.title;
    shown.text = request.text;
    shown.checked = request.checked;
    shown.items = request.items;
    shown.buttons = request.buttons;
    shown.value = request.value;
    // A message box run as a dialog object shows its text like the
    // message-box wrappers do.
    if (auto *box = qobject_cast<QMessageBox *>(request.dialog)) {
        if (shown.text.isEmpty())
            shown.text = box->text();
    }
    // Logged before the watcher and any filler run, so last() already gives this request to them,
    // and windows opened by a filler come after it in the log.
    log.append(shown);
    if (onShown)
        onShown(shown);

    const bool isDialog = request.kind == QLatin1String("dialog");
    const bool isInput = request.kind.startsWith(QLatin1String("get"));
    if (!queue.isEmpty()) {
        // Taken out before it is used: a filler may open another modal window, whose request then
        // finds the next answer. One that does not fit is used up too, and the request gets the
        // default below.
        const Answer a = queue.takeFirst();
        if (isDialog && a.kind == 2)
            return a.filler ? a.filler(request.dialog) : int(QDialog::Rejected);
        if (isInput && a.kind == 1) {
            request.ok = true;
            request.value = a.value;
            return 1;
        }
        if (!isDialog && !isInput && a.kind == 0) {
            request.checked = a.checkBox;
            return a.button;
        }
        qWarning("ModalAnswerer: queued answer does not fit a %s", qPrintable(request.kind));
    }
    if (isDialog)
        return int(QDialog::Rejected);
    if (isInput) {
        request.ok = false;
        return 0;
    }
    // The first of these that the box offers wins: Yes and No give No, Ok and Cancel give Cancel,
    // Ok alone gives Ok.
    const int buttons = request.buttons;
    for (int escape : {int(QMessageBox::Cancel), int(QMessageBox::No), int(QMessageBox::Abort),
                       int(QMessageBox::Close), int(QMessageBox::Ok)}) {
        if (buttons & escape)
            return escape;
    }
    return int(QMessageBox::NoButton);
}

} // namespace vqtest
