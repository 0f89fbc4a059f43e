#ifndef VQ_SCRIPTHOST_H
#define VQ_SCRIPTHOST_H

#include <QPointer>
#include <QString>

#include <functional>

class QWebPage;

namespace vq {

class ScriptFunc;

// The host of one script run: a hidden web page whose main frame holds the
// script API object "q" bound to the item or group id.
class ScriptHost
{
public:
    explicit ScriptHost(int id);
    ~ScriptHost();

    // Evaluates the text as JavaScript in the page's main frame.
    void run(const QString &script);
    // The API object, or null once it is gone.
    ScriptFunc *api() const;
    QWebPage *page() const { return webPage; }

    // One run for an owner (page item or item group) that keeps its host in
    // slot: the former host goes, a new one bound to id evaluates the
    // title's include text, a line feed and the script. The owner may be
    // gone when this returns: its script can delete it.
    static void runFor(ScriptHost *&slot, int id, const QString &script);
    // Ends a host that its owner gives up. A host whose evaluation is still
    // on the stack (the script reached its own owner's next run, or a nested
    // event loop inside the run deleted the owner) is only detached and
    // deletes itself once that evaluation has returned.
    static void release(ScriptHost *host);
    // True while any script evaluation is on the stack.
    static bool isEvaluating();
    // Runs the work from the event loop once no script evaluation is on the
    // stack any more (at once, queued, when none is). Work that deletes page
    // items or clears the page waits so, since the item whose script runs
    // is on the stack below the evaluation.
    static void afterEvaluations(QObject *context, const std::function<void()> &work);

private:
    void exposeApi();

    QWebPage *webPage = nullptr;
    QPointer<ScriptFunc> func;
    int evaluations = 0;
    bool released = false;

    ScriptHost(const ScriptHost &) = delete;
    ScriptHost &operator=(const ScriptHost &) = delete;
};

} // namespace vq

#endif
