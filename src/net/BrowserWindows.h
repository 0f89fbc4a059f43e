#ifndef VQ_BROWSERWINDOWS_H
#define VQ_BROWSERWINDOWS_H

#include <QString>
#include <QUrl>

class QWidget;

namespace vq {

// The file URL of a local path; backslashes of a path from another system
// are read as "/".
QUrl localFileUrl(QString path);

// Shows a local file in the program's browser window, which stays open on
// its own (inside a frame in the touch interface). Without webAllowed the
// page reaches no web address, only the files of its title folder. Returns the
// browser (inside its frame in the touch interface).
QWidget *showLocalFileInBrowser(const QString &path, bool maximized, bool webAllowed = true);
// showLocalFileInBrowser, maximised; true.
bool openLocalFileInBrowser(const QString &path);
// Shows a local file in a modal, maximised browser and returns when it is
// closed; the path's backslashes become "/" in the caller's string.
bool execLocalFileInBrowser(QString &path, QWidget *parent);

// Starts the installation's browser program ("/utils/browser/browser.exe"
// below the program's folder) detached, with the URL as its one argument.
// True when it started.
bool openInUtilsBrowser(const QString &url);
// The URL openUrl hands over for text: a web address, a mail address as
// rebuiltMailAddress gives it, or a file of the open title that is a
// document the desktop may be handed (isDesktopDocument); empty for
// anything else.
QUrl desktopUrl(const QString &text);
// Opens a URL outside the program: in the installation's browser program,
// else through the desktop. Only what desktopUrl allows is opened, as it
// gives it; anything else is refused (false).
bool openUrl(const QString &text);
// Tells the user that a link was not opened: "Odkaz nelze otevřít: …".
void tellLinkRefused(const QString &address);
// openUrl for a link the user clicked: a refused address is told
// (tellLinkRefused) instead of passing in silence.
bool openLinkAddress(const QString &text);
// openFileOnDesktop for a file the user asked for: one that is not a
// document the desktop may be handed is told (tellLinkRefused with shown).
bool openDocumentOrTell(const QString &path, const QString &shown);

// Lets the user pick the folder "documents" of another installation (one
// whose folder holds an executable "vq"); empty when cancelled.
QString chooseLocalDocRootMirror(QWidget *parent);

} // namespace vq

#endif
