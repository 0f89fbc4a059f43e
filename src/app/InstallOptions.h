#ifndef VQ_INSTALLOPTIONS_H
#define VQ_INSTALLOPTIONS_H

#include <QString>

namespace vq {

// Single options of the installation INI file, each with its own default.

// Command lines of the calculator ("calc") and of the on-screen keyboard
// ("vkeyb"), and the address of the web search ("search"); empty when unset.
QString calcCommand();
QString vkeybCommand();
QString searchCommand();

// Whether the daily backup of the open title is made: "backup" as a number,
// on when not 0; without a number, on unless the touch interface is.
bool backupEnabled();

// CSS colour of highlighted row buttons of the title lists ("npBtnBgCol"),
// read once per process; empty when unset.
QString npButtonBgColor();

// The audio buffer of the video player in samples ("QtAVBufferSamples");
// -1 when unset or not a whole number.
int readQtAvBufferSamples();

// Opens the support pages ("faq", or the maker's page) in the desktop's browser.
void openSupportPage();

// Whether the program of a tool command line is there to start: a bare name
// found along PATH, a path to an executable file.
bool toolCommandAvailable(const QString &commandLine);

// Starts an installation's tool command line detached, split into program
// and arguments, never through a shell; false when nothing was started.
bool startToolCommand(const QString &commandLine);

} // namespace vq

#endif
