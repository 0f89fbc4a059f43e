#ifndef VQ_INIFILEEDITOR_H
#define VQ_INIFILEEDITOR_H

#include <QFile>
#include <QString>

namespace vq {

// Changes the value of one key of the INI file in place, leaving the rest of
// the text (comments, other groups, line ends) as it was.
// Per key: prepare, and when it returned 0, write. The same object can then
// prepare the next key. An editor that was not written leaves the file as it was.
class IniFileEditor
{
public:
    IniFileEditor() = default;

    // Opens the file and locates key (appending a line for it, after a comment
    // line when comment is not empty, when it is missing). 0 when the file is
    // ready for write, 1 when it failed and the user was told; with quiet
    // nothing is shown and a failure gives -1 (file missing or not opened)
    // or 255 (not ready for writing).
    int prepare(const QString &comment, const QString &key, bool quiet = false);
    // Puts value in place of the key's old value and replaces the file with
    // the result through a file written beside it, so that a failure leaves
    // the old file byte for byte; false after a failure (shown unless quiet).
    bool write(QString value, bool quiet = false);

private:
    QFile file;
    QString content;        // the whole file as UTF-8 text, up to its first NUL byte
    int valueStart = 0;     // position in content where the value begins
    int valueLength = 0;    // length of the old value (0 for a new key)
};

} // namespace vq

#endif
