#ifndef VQ_SERVICEANSWERS_H
#define VQ_SERVICEANSWERS_H

#include <QObject>

namespace vq {

// What the program knows of the web service: whether its last exchange got
// an answer. The client reports every exchange, from whatever thread makes
// it; a change is told once, in the application's thread, to whoever
// listens (the window's user status follows it). Anything but a missing
// connection or a time-out is an answer: a fault, too, comes from the
// service.
class ServiceAnswers : public QObject
{
    Q_OBJECT

public:
    enum class State { Unknown, Answering, Silent };

    // The one notice board; null while there is no application object.
    static ServiceAnswers *instance();
    // The client's report of one exchange with the engine's code of its
    // last attempt (0 when it was answered). Any thread.
    static void exchangeEnded(int engineCode);
    static State state();
    // Nothing has said otherwise: no exchange yet counts as answering.
    static bool answering() { return state() != State::Silent; }

signals:
    // The service answers again (true) or has stopped answering (false).
    void answeringChanged(bool answering);

private:
    ServiceAnswers() = default;
    // In the application's thread: tells the state reached now when it
    // differs from the one told last (reports from two threads may cross).
    Q_INVOKABLE void announce();

    bool toldAnswering = true;
};

} // namespace vq

#endif
