#ifndef VQTEST_INIHOMEFOLDER_H
#define VQTEST_INIHOMEFOLDER_H

#include <QByteArray>
#include <QString>

namespace vqtest {

// For its lifetime the installation's INI file decides whether titles go
// to the home documents folder (the preference cannot be set otherwise);
// the file as it was and the preferences come back at the end.
class IniHomeFolder
{
public:
    explicit IniHomeFolder(bool on);
    ~IniHomeFolder();
    IniHomeFolder(const IniHomeFolder &) = delete;
    IniHomeFolder &operator=(const IniHomeFolder &) = delete;
    bool isWritten() const { return written; }

private:
    QString path;
    QByteArray old;
    bool existed = false;
    bool written = false;
};

} // namespace vqtest

#endif
