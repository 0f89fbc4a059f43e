#ifndef VQTEST_FAKEBROWSER_H
#define VQTEST_FAKEBROWSER_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace vqtest {

// A stand-in "xdg-open" put first on the PATH that behaves like a browser
// the desktop starts: each call records its own command line (read from
// /proc), the address it was handed and, for a local page, the page as it
// read it with the modes of the page and of its folder; then it stays alive
// until released, as a browser runs on, so that a test can look at it while
// it runs. A call left unreleased ends within a minute, or when the fake
// goes. The desktop session variables that would choose another opener are
// cleared.
class FakeBrowser
{
public:
    struct Visit
    {
        qint64 pid = 0;
        // /proc/<pid>/cmdline as the call read it: arguments ended by NULs.
        QByteArray commandLine;
        QString address;
        // The page when the address was a local file that existed ("" when
        // it did not), with its mode and its folder's mode in octal.
        bool pageRead = false;
        QByteArray page;
        QString pageMode;
        QString folderMode;
    };

    ~FakeBrowser();
    // Writes the stand-in and puts its folder first on the PATH; false with
    // the reason in error.
    bool install(QString *error);
    // The stand-in's path.
    QString program() const;
    // The calls that have recorded what they saw, by process id.
    QList<Visit> visits() const;
    // Lets every call, running or still to come, end.
    void release() const;

private:
    QTemporaryDir tools;
};

} // namespace vqtest

#endif
