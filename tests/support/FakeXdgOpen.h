#ifndef VQTEST_FAKEXDGOPEN_H
#define VQTEST_FAKEXDGOPEN_H

#include <QString>
#include <QTemporaryDir>

namespace vqtest {

// Writes script as the program "xdg-open" in the folder, puts the folder
// first on the PATH and clears the desktop session variables that would
// choose another opener; false with the reason in error.
bool installXdgOpenStandIn(const QTemporaryDir &folder, const QByteArray &script, QString *error);

// A stand-in "xdg-open" put first on the PATH: each call writes its
// arguments as one line of a log, so a test sees what reached the desktop.
// The desktop session variables that would choose another opener are
// cleared.
class FakeXdgOpen
{
public:
    // Writes the stand-in and puts its folder first on the PATH; false with
    // the reason in error.
    bool install(QString *error);
    // The lines logged so far, trimmed; empty before the first call.
    QString logged() const;
    // Forgets what was logged.
    void clear() const;

private:
    QTemporaryDir tools;
    QString logPath;
};

} // namespace vqtest

#endif
