#include "net/PageHtmlLoad.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>

namespace vq {

void loadHtmlAndWait(QWebPage &page, const QString &html, int limitMs)
{
    bool finished = false;
    QEventLoop loop;
    const QMetaObject::Connection done =
        QObject::connect(&page, &QWebPage::loadFinished, &loop, [&finished, &loop](bool) {
            finished = true;
            loop.quit();
        });
    page.mainFrame()->setHtml(html, QUrl());
    if (!finished) {
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QObject::disconnect(done);
}

} // namespace vq
