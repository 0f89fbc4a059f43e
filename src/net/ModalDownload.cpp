#include "net/ModalDownload.h"

#include "net/NetUtils.h"

#include <QIODevice>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

ModalDownload::ModalDownload(QIODevice *output_, const QStringList &urls_, int mode, qint64 expectedSize_,
                             QWidget *parent)
    : QDialog(parent), output(output_), urls(urls_), expectedSize(expectedSize_)
{
    Q_UNUSED(mode)
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("progressBar"));
    bar->setRange(0, expectedSize > 0 ? 100 : 0);
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("butCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(bar);
    column->addWidget(cancel);
}

ModalDownload::~ModalDownload()
{
    dropReply();
    delete manager;
}

int ModalDownload::exec()
{
    next = 0;
    writeFailed = false;
    begun = true;
    if (!output || !output->isWritable() || !startNext())
        return 0;
    const int result = QDialog::exec();
    dropReply();
    return result == 1 ? 1 : 0;
}

void ModalDownload::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (begun)
        return;
    begun = true;
    next = 0;
    writeFailed = false;
    if (!output || !output->isWritable() || !startNext())
        QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
}

bool ModalDownload::startNext()
{
    dropReply();
    while (next < urls.size()) {
        const QUrl url(urls.at(next++));
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            continue;
        // A new address starts the file from its beginning.
        if (!output->isSequential() && !output->seek(0))
            return false;
        written = 0;
        if (!manager)
            manager = NetUtils::newNetworkManager();
        reply = manager->get(QNetworkRequest(url));
        connect(reply, &QNetworkReply::readyRead, this, &ModalDownload::received);
        connect(reply, &QNetworkReply::finished, this, &ModalDownload::replyFinished);
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 done, qint64 total) {
            const qint64 whole = expectedSize > 0 ? expectedSize : total;
            if (whole > 0) {
                bar->setRange(0, 100);
                bar->setValue(int(qBound<qint64>(0, done * 100 / whole, 100)));
            }
        });
        return true;
    }
    return false;
}

void ModalDownload::received()
{
    if (!reply || writeFailed)
        return;
    const QByteArray chunk = reply->readAll();
    if (output->write(chunk) != chunk.size())
        writeFailed = true;
    else
        written += chunk.size();
}

void ModalDownload::replyFinished()
{
    if (!reply)
        return;
    received();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A known size must match: a shorter or longer answer is no complete file.
    const bool whole = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && !writeFailed
                       && (expectedSize < 0 || written == expectedSize);
    if (whole) {
        dropReply();
        accept();
        return;
    }
    if (writeFailed || !startNext())
        reject();
}

void ModalDownload::dropReply()
{
    if (!reply)
        return;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    reply = nullptr;
}

} // namespace vq

#include "moc_ModalDownload.cpp"
