#ifndef VQ_SCRIPTHOST_H
#define VQ_SCRIPTHOST_H

#include <QPointer>
#include <QString>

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

private:
    void exposeApi();

    QWebPage *webPage = nullptr;
    QPointer<ScriptFunc> func;

    ScriptHost(const ScriptHost &) = delete;
    ScriptHost &operator=(const ScriptHost &) = delete;
};

} // namespace vq

#endif
