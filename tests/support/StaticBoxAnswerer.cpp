/*
 * Polls for the active modal widget by timer and answers it from a queue filled beforehand. A test
 * pushes its answers, then calls the code that opens the box; the timer goes on firing inside the
 * box's own event loop, where tick() logs what is shown and presses or types the answer.
 */
#include "StaticBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

namespace vqtest {

StaticBoxAnswerer::StaticBoxAnswerer()
{
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &StaticBoxAnswerer::tick);
    timer.start();
}

void StaticBoxAnswerer::pushButton(QMessageBox::StandardButton button)
{
    Answer a;
    a.button = button;
    queue.append(a);
}

void StaticBoxAnswerer::pushFile(const QString &path)
{
    Answer a;
    a.file = true;
    a.path = path;
    queue.append(a);
}

QString StaticBoxAnswerer::seenText() const
{
    QStringList lines;
    for (const Seen &s : log)
        lines << s.kind + QLatin1Char(' ') + s.title + QStringLiteral(": ") + s.text;
    return lines.join(QStringLiteral(" | "));
}

bool StaticBoxAnswerer::sawText(const QString &text) const
{
    for (const Seen &s : log) {
        if (s.text == text)
            return true;
    }
    return false;
}

void StaticBoxAnswerer::tick()
{
    QWidget *modal = QApplication::activeModalWidget();
    // The same box may still be up on later ticks, while its answer is being worked on. It gets no
    // second answer; 300 ticks of 10 ms, about 3 s, are its limit.
    if (modal && modal == handled) {
        // An answered box that stays open would keep the test waiting for
        // ever: it is closed, and the test sees what it showed.
        if (++handledFor == 300) {
            qWarning("still open after its answer: %s \"%s\"", modal->metaObject()->className(),
                     qPrintable(modal->windowTitle()));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->close();
        }
        return;
    }
    handledFor = 0;
    if (!modal)
        return;
    auto *box = qobject_cast<QMessageBox *>(modal);
    auto *files = qobject_cast<QFileDialog *>(modal);
    if (!box && !files)
        return;
    // Set before the answer is given, as a click can run a nested event loop in which tick() comes
    // again.
    handled = modal;
    log.append({box ? QStringLiteral("box") : QStringLiteral("file"), modal->windowTitle(),
                box ? box->text() : files->directory().absolutePath()});
    // The first answer must be of the box's kind. A file answer met by a message box stays queued,
    // and the box is dismissed as if the queue were empty.
    const bool hasAnswer = !queue.isEmpty() && queue.first().file == bool(files);
    const Answer answer = hasAnswer ? queue.takeFirst() : Answer();
    if (box) {
        // Null when the box lacks that button; it is rejected then.
        QAbstractButton *button = hasAnswer ? box->button(answer.button) : box->escapeButton();
        if (button)
            button->click();
        else
            box->reject();
        return;
    }
    if (!hasAnswer || answer.path.isEmpty()) {
        files->reject();
        return;
    }
    // The name typed as the user would: selectFile() leaves the line alone
    // while it has the focus.
    if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(answer.path);
    else
        files->selectFile(answer.path);
    // accept() is protected in QFileDialog, so it is called by name; directly, so that the check
    // below sees its outcome.
    QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
    if (files->isVisible())
        qWarning("file dialog stayed open on %s: %s", qPrintable(answer.path),
                 qPrintable(files->selectedFiles().join(QLatin1Char(' '))));
}

} // namespace vqtest
