#ifndef VQ_INIFILE_H
#define VQ_INIFILE_H

#include <QString>

namespace vq {

// The installation INI file, relative to the working folder.
QString iniFilePath();

// The value of key in group "vqcfg" of the INI file, trimmed; empty when the
// file, the group or the key is missing. Every call sees the file as it is
// then: the text read before is taken again only while the file is the same
// one, unchanged since it was read.
QString iniValue(const QString &key);

// The value of key in group of an INI text in Qt's INI format (UTF-8), read
// as QSettings reads it, trimmed; empty when missing or not a single text.
QString iniTextValue(const QByteArray &text, const QString &group, const QString &key);

// Writes the built-in copy of the INI file when the file is missing or empty.
// Returns true when it was written; false when the file was there already or
// could not be written.
bool writeBuiltInIniFile();

} // namespace vq

#endif
