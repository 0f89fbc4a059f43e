#ifndef VQ_MODALSEAM_H
#define VQ_MODALSEAM_H

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

namespace vq {

// Every modal run of the program (message boxes, input boxes, dialogs) passes
// through the prompts (app/Prompts.h), which ask this seam first. With no
// handler installed the wrappers run the real modal loop; a handler answers
// instead, so that automated runs never wait in exec().
class ModalSeam
{
public:
    struct Request {
        QString kind;        // "critical", "information", "question", "warning",
                             // "getInt", "getText", "getItem", "getColor", "dialog"
        QString title;
        QString text;
        int buttons = 0;
        int defaultButton = 0;
        QWidget *dialog = nullptr;   // the dialog being run, for kind "dialog"
        QVariant value;              // in: initial value; out: the answer of an input box
        QStringList items;           // in: the choices of a "getItem"
        bool checked = false;        // check box of a message box with a check box, in and out
        bool ok = false;             // out: an input box was accepted
    };
    using Handler = std::function<int(Request &)>;

    static void setHandler(const Handler &handler);
    static void clearHandler();
    static bool isActive();
    // Hands the request to the handler; only call when isActive().
    static int answer(Request &request);

private:
    static Handler &handlerRef();
};

} // namespace vq

#endif
