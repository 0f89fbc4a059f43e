#include "script/ScriptHost.h"

#include "script/ScriptFunc.h"

#include <QObject>
#include <QWebFrame>
#include <QWebPage>

namespace vq {

ScriptHost::ScriptHost(int id)
    : webPage(new QWebPage), func(new ScriptFunc(id))
{
    exposeApi();
    // A page reloaded by its own script gets the object again.
    QObject::connect(webPage->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, func,
                     [this]() { exposeApi(); });
}

ScriptHost::~ScriptHost()
{
    delete webPage;
    delete func;
}

void ScriptHost::exposeApi()
{
    webPage->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("q"), func);
}

void ScriptHost::run(const QString &script)
{
    webPage->mainFrame()->evaluateJavaScript(script);
}

} // namespace vq
