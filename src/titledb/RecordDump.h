#ifndef VQ_RECORDDUMP_H
#define VQ_RECORDDUMP_H

#include <QByteArray>
#include <QString>

namespace vq {

// The debug dumps of the row records: one message per field, the qualified
// field name padded with blanks to the width, then the value (numbers in
// decimal, flags True or False, texts as their length, a blank and their
// first 80 characters, byte strings as their link text shown like a text).
QString recordFieldLine(const char *name, int width, int value);
QString recordFieldLine(const char *name, int width, bool value);
QString recordFieldLine(const char *name, int width, const QString &value);
QString recordFieldLine(const char *name, int width, const QByteArray &syncId);

template <typename T>
void dumpRecordField(const char *name, int width, const T &value);
void writeRecordDumpLine(const QString &line);

template <typename T>
void dumpRecordField(const char *name, int width, const T &value)
{
    writeRecordDumpLine(recordFieldLine(name, width, value));
}

} // namespace vq

#endif
