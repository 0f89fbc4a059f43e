#ifndef VQTEST_STATICBOXANSWERER_H
#define VQTEST_STATICBOXANSWERER_H

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace vqtest {

// Answers the message boxes and file dialogs that a dialog opens through
// Qt's static functions directly (not through the program's wrappers, which
// ModalAnswerer answers): while it lives, every such box that becomes the
// modal window takes the next queued answer. With the queue empty a message
// box is closed by its escape button and a file dialog is cancelled. What
// each showed is kept.
class StaticBoxAnswerer : public QObject
{
public:
    struct Seen {
        QString kind;   // "box" or "file"
        QString title;
        QString text;   // a box's text, a file dialog's start folder
    };

    StaticBoxAnswerer();

    void pushButton(QMessageBox::StandardButton button);
    // The file a file dialog chooses; empty cancels it.
    void pushFile(const QString &path);

    const QList<Seen> &seen() const { return log; }
    QString seenText() const;
    bool sawText(const QString &text) const;

private:
    struct Answer {
        bool file = false;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        QString path;
    };
    void tick();

    QList<Answer> queue;
    QList<Seen> log;
    QPointer<QWidget> handled;
    int handledFor = 0;
    QTimer timer;
};

} // namespace vqtest

#endif
