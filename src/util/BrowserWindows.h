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
// Opens a URL outside the program: in the installation's browser program,
// else through the desktop. Only web and mail addresses (without their
// attachments) and files of the open title that the desktop would not run
// are opened; anything else is refused (false).
bool openUrl(const QString &text);

// Lets the user pick the folder "documents" of another installation (one
// whose folder holds an executable "vq"); empty when cancelled.
QString chooseLocalDocRootMirror(QWidget *parent);

} // namespace vq

#endif
