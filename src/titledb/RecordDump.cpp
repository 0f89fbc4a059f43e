/*
 * Builds the debug lines of a record's fields: the overloads pad the name through one helper and
 * append the value as text, and the byte string one goes through the text one.
 */
#include "titledb/RecordDump.h"

#include "util/LinkText.h"

#include <QDebug>

namespace vq {

namespace {

QString recordDumpName(const char *name, int width)
{
    return QString::fromLatin1(name).leftJustified(width, QLatin1Char(' '));
}

} // namespace

QString recordFieldLine(const char *name, int width, int value)
{
    return recordDumpName(name, width) + QString::number(value);
}

QString recordFieldLine(const char *name, int width, bool value)
{
    return recordDumpName(name, width) + (value ? QStringLiteral("True") : QStringLiteral("False"));
}

// The length is that of the whole text, so 200 characters give "200 " and then only the first 80.
QString recordFieldLine(const char *name, int width, const QString &value)
{
    return recordDumpName(name, width) + QString::number(value.length()) + QLatin1Char(' ')
        + value.left(80);
}

QString recordFieldLine(const char *name, int width, const QByteArray &syncId)
{
    return recordFieldLine(name, width, QString::fromLatin1(encodeLinkText(syncId)));
}

void writeRecordDumpLine(const QString &line)
{
    qDebug().noquote() << line;
}

} // namespace vq
