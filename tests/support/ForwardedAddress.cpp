#include "ForwardedAddress.h"

#include "WaitUntil.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace vqtest {

namespace {

// Notes the web addresses the engine asks for and answers each with an
// empty page; local files load as they are.
class RecordingAccess : public QNetworkAccessManager
{
public:
    QList<QUrl> asked;
    QStringList seen;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        const QUrl url = request.url();
        seen << url.toString();
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            asked << url;
            return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl(QStringLiteral("data:text/html,"))),
                                                        nullptr);
        }
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

} // namespace

QUrl forwardedAddress(const QByteArray &html, bool scripts, QString *error)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.html"));
    QFile page(path);
    if (!folder.isValid() || !page.open(QIODevice::WriteOnly) || page.write(html) != html.size()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return QUrl();
    }
    page.close();
    // An address the engine went to before may come from its memory cache,
    // asking nothing.
    QWebSettings::clearMemoryCaches();
    RecordingAccess access;
    QWebPage engine;
    engine.setNetworkAccessManager(&access);
    engine.settings()->setAttribute(QWebSettings::JavascriptEnabled, scripts);
    engine.mainFrame()->load(QUrl::fromLocalFile(path));
    if (!waitUntil([&access] { return !access.asked.isEmpty(); }, 30000)) {
        *error = waitFailure("the page to send the engine on", access.seen.join(QLatin1Char(' ')), 30000);
        return QUrl();
    }
    return access.asked.first();
}

} // namespace vqtest
