/*
 * Turns entries of the INI file into typed answers and opens or starts what they name. Apart from
 * the button colour, values are fetched through iniValue on every call, so an edit of the file
 * counts from the next call. The last two functions split a command line in the same way, so both
 * take the same word as the program.
 */
#include "app/InstallOptions.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "util/WebAddress.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vq {

namespace {

const char *const makerSupportPage = "https://www.quorvel.cz/podpora/";

// Filled on the first call of npButtonBgColor and kept for the run.
QString npButtonBgColorCache;
bool npButtonBgColorRead = false;

} // namespace

QString calcCommand()
{
    return iniValue(QStringLiteral("calc"));
}

QString vkeybCommand()
{
    return iniValue(QStringLiteral("vkeyb"));
}

QString searchCommand()
{
    return iniValue(QStringLiteral("search"));
}

bool backupEnabled()
{
    bool ok = false;
    const int value = iniValue(QStringLiteral("backup")).toInt(&ok, 10);
    // "0" gives false, "2" and "-1" give true; an empty text or "yes" fails to convert and leaves
    // the choice to tabletOpt.
    if (ok)
        return value != 0;
    return !prefs.flag(PrefFlag::tabletOpt);
}

QString npButtonBgColor()
{
    // A separate flag is needed because an unset colour is empty as well and would otherwise be
    // read again on every call.
    if (!npButtonBgColorRead) {
        npButtonBgColorRead = true;
        npButtonBgColorCache = iniValue(QStringLiteral("npBtnBgCol"));
    }
    return npButtonBgColorCache;
}

int readQtAvBufferSamples()
{
    bool ok = false;
    const int value = iniValue(QStringLiteral("QtAVBufferSamples")).toInt(&ok, 10);
    return ok ? value : -1;
}

void openSupportPage()
{
    QString address = iniValue(QStringLiteral("faq"));
    if (address.isEmpty())
        address = QLatin1String(makerSupportPage);
    // The INI value may name anything: only a web page is opened.
    openWebAddress(QUrl(address.trimmed(), QUrl::TolerantMode));
}

bool toolCommandAvailable(const QString &commandLine)
{
    const QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return false;
    // Quotes keep a path with spaces whole: "/opt/my calc/run" -x gives two words, the first with
    // a slash, so it is checked as a file and not along PATH.
    const QString &program = words.first();
    // A bare name is looked up as QProcess looks it up: along PATH.
    if (!program.contains(QLatin1Char('/')))
        return !QStandardPaths::findExecutable(program).isEmpty();
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable();
}

bool startToolCommand(const QString &commandLine)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return false;
    // Taking the program out leaves just the arguments in words.
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}

} // namespace vq
