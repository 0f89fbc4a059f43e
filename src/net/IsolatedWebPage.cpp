#include "net/IsolatedWebPage.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace vq {

namespace {

// The answer to every request of an isolated page: an error, given from the
// event loop as a real reply would give it.
class IsolatedPageRefusal : public QNetworkReply
{
public:
    IsolatedPageRefusal(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        setError(ContentAccessDenied, QStringLiteral("Stránka nesmí nic načítat"));
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setFinished(true);
        QMetaObject::invokeMethod(this, [this]() {
            emit errorOccurred(ContentAccessDenied);
            emit finished();
        }, Qt::QueuedConnection);
    }

    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

class IsolatedPageNetwork : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *) override
    {
        return new IsolatedPageRefusal(op, request, this);
    }
};

// WebSockets and workers do not go through the page's network manager, so
// their constructors are taken out of every window before its scripts run.
void isolateFrameWindow(QWebFrame *frame)
{
    frame->evaluateJavaScript(QStringLiteral(
        "(function (w) {"
        " ['WebSocket', 'Worker', 'SharedWorker'].forEach(function (name) {"
        "  try { delete w[name]; } catch (e) {}"
        "  try { Object.defineProperty(w, name, { value: undefined, writable: false,"
        "                                         configurable: false }); } catch (e) {}"
        " });"
        "})(window);"));
}

void watchFrame(QWebFrame *frame)
{
    QObject::connect(frame, &QWebFrame::javaScriptWindowObjectCleared, frame,
                     [frame]() { isolateFrameWindow(frame); });
    isolateFrameWindow(frame);
}

} // namespace

void isolateWebPage(QWebPage *page)
{
    page->setNetworkAccessManager(new IsolatedPageNetwork(page));
    QWebSettings *settings = page->settings();
    for (QWebSettings::WebAttribute off :
         {QWebSettings::PluginsEnabled, QWebSettings::JavaEnabled, QWebSettings::LocalStorageEnabled,
          QWebSettings::OfflineStorageDatabaseEnabled, QWebSettings::OfflineWebApplicationCacheEnabled,
          QWebSettings::LocalContentCanAccessRemoteUrls, QWebSettings::LocalContentCanAccessFileUrls,
          QWebSettings::JavascriptCanOpenWindows, QWebSettings::JavascriptCanAccessClipboard,
          QWebSettings::DnsPrefetchEnabled, QWebSettings::HyperlinkAuditingEnabled,
          QWebSettings::NotificationsEnabled, QWebSettings::WebGLEnabled, QWebSettings::WebAudioEnabled,
          QWebSettings::MediaEnabled, QWebSettings::MediaSourceEnabled,
          QWebSettings::DeveloperExtrasEnabled, QWebSettings::AllowRunningInsecureContent})
        settings->setAttribute(off, false);
    settings->setAttribute(QWebSettings::WebSecurityEnabled, true);
    settings->setAttribute(QWebSettings::PrivateBrowsingEnabled, true);
    watchFrame(page->mainFrame());
    QObject::connect(page, &QWebPage::frameCreated, page, &watchFrame);
}

} // namespace vq
