#ifndef VQ_INIFILEEDITOR_H
#define VQ_INIFILEEDITOR_H

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vq {

// Changes the value of one key of the INI file in place, leaving every other
// byte of the file (comments, other groups, line ends) as it was.
// Per key: prepare, and when it returned 0, write. The same object can then
// prepare the next key.
class IniFileEditor
{
public:
    IniFileEditor() = default;

    // Opens the file and locates key (appending a line for it, after a comment
    // line when comment is not empty, when it is missing). 0 when the file is
    // ready for write, 1 when it failed and the user was told.
    int prepare(const QString &comment, const QString &key);
    // Puts value in place of the key's old value and replaces the file with
    // the result; false after a reported failure.
    bool write(QString value);

private:
    QFile file;
    QByteArray content;     // the whole file, byte for byte
    int valueStart = 0;     // byte position in content where the value begins
    int valueLength = 0;    // byte length of the old value (0 for a new key)
};

} // namespace vq

#endif
