#include "net/DocumentServers.h"

#include "app/VarnelSettings.h"

#include <QUrl>

namespace vq {

namespace {

QString documentServerSetting(const QString &key, const QString &fallback)
{
    QString base = settingsStore()->value(key, fallback).toString().trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

} // namespace

QString DocumentServers::server()
{
    return documentServerSetting(QStringLiteral("documentsServer"), QStringLiteral("http://titles.folvex.cz"));
}

QString DocumentServers::mirror()
{
    return documentServerSetting(QStringLiteral("documentsMirror"), QStringLiteral("http://titles2.folvex.cz"));
}

QStringList DocumentServers::fileUrls(const QString &fileKey)
{
    QStringList encoded;
    for (const QString &segment : fileKey.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")
            || segment.contains(QLatin1Char('\\')) || segment.contains(QChar(0)))
            return QStringList();
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    const QString tail = QStringLiteral("/documents/") + encoded.join(QLatin1Char('/'));
    QStringList urls;
    for (const QString &base : {server(), mirror()})
        if (!base.isEmpty())
            urls << base + tail;
    return urls;
}

} // namespace vq
