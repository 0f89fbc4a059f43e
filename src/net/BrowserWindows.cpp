/*
 * Opens files and links for the user, in the program's own browser window, in a helper browser or
 * through the desktop. Links pass desktopUrl first, which returns an empty address for whatever
 * may not be opened; openUrl then tries the helper browser and falls back to the desktop. Local
 * pages skip that filter and are shown in a Browser, either as a free window or run until closed.
 * The last function lets the user pick a documents folder and asks again until the choice fits or
 * is cancelled.
 */
#include "net/BrowserWindows.h"

#include "app/SecretFreeLog.h"
#include "mainwindow/CustomWindow.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "net/Browser.h"
#include "titledb/TitleFolders.h"
#include "util/DesktopOpen.h"
#include "util/WebAddress.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace vq {

namespace {

// Free functions have no tr of their own, so the translation context is named here.
QString browserWindowsTr(const char *text)
{
    return QCoreApplication::translate("BrowserWindows", text);
}

// True for C:/a and also for a bare c:, on every platform.
bool browserWindowsIsDrivePath(const QString &path)
{
    return path.size() > 1 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

// Whether the folder holding a mirror candidate has an executable whose
// name without its last suffix is "vq" in any case.
bool browserWindowsHasProgram(const QDir &holder)
{
    const QFileInfoList files = holder.entryInfoList(QDir::Files | QDir::Executable);
    for (const QFileInfo &file : files) {
        // Only the last suffix is dropped: VQ and vq.exe match, vq.1.exe leaves vq.1 and does not.
        if (file.completeBaseName().toLower() == QLatin1String("vq"))
            return true;
    }
    return false;
}

} // namespace

QUrl localFileUrl(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Outside Windows Qt takes C:/a for a relative path and would put the current folder in front
    // of it. The drive test leaves such paths alone.
    if (QDir::isRelativePath(path) && !browserWindowsIsDrivePath(path))
        path = QFileInfo(path).absoluteFilePath();
    return QUrl::fromLocalFile(path);
}

// Returns without waiting for the window to close. On a touch interface the browser is placed in a
// frame, yet the browser and not the frame is returned.
QWidget *showLocalFileInBrowser(const QString &path, bool maximized, bool webAllowed)
{
    auto *browser = new Browser(nullptr, localFileUrl(path), QString(),
                                webAllowed ? Browser::WebAndFolder : Browser::FolderOnly);
    if (prompts::isTouchInterface()) {
        auto *frame = new CustomWindow(nullptr, false);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // Flags are changed before showing, because setWindowFlags hides a window that is already
        // visible.
        frame->setWindowFlags(frame->windowFlags() | Qt::WindowStaysOnTopHint);
        frame->setContent(browser, browser->windowTitle());
        frame->setMode(6);
        frame->activateWindow();
        frame->showMaximized();
        frame->raise();
        return browser;
    }
    // The window deletes itself when closed, so a caller must not use the returned pointer after
    // that.
    browser->setAttribute(Qt::WA_DeleteOnClose);
    if (maximized) {
        browser->showMaximized();
    } else {
        browser->setWindowFlags(Qt::WindowStaysOnTopHint);
        browser->show();
    }
    browser->raise();
    browser->activateWindow();
    return browser;
}

bool openLocalFileInBrowser(const QString &path)
{
    // The true returned below says that a window was opened, not that the page loaded.
    showLocalFileInBrowser(path, true);
    return true;
}

bool execLocalFileInBrowser(QString &path, QWidget *parent)
{
    // Changes the caller's string too, which keeps its forward slashes afterwards.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Browser *browser = new Browser(parent, localFileUrl(path), QString());
    browser->setWindowState(browser->windowState() | Qt::WindowMaximized);
    // Blocks until the browser is closed, which is why it can be deleted right after.
    prompts::runOnDialogStack(browser);
    delete browser;
    return true;
}

bool openInUtilsBrowser(const QString &url)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/utils/browser/browser.exe");
    // False when the helper can't be started, for example because it is absent; openUrl relies on
    // this for its fallback.
    return QProcess::startDetached(program, QStringList(url));
}

QUrl desktopUrl(const QString &text)
{
    QUrl url(text, QUrl::TolerantMode);
    // An absolute path such as /a/b.pdf parses without a scheme and is turned into a file address,
    // so that it meets the same checks as a file link.
    if (url.scheme().isEmpty() && QDir::isAbsolutePath(text))
        url = QUrl::fromLocalFile(text);
    // Anything else (javascript:, smb:, a custom scheme) would start whatever
    // the desktop associates with it.
    if (!isOpenableUrl(url)) {
        qWarning("URL scheme not opened: %s", qPrintable(url.scheme()));
        return QUrl();
    }
    // The links come from titles: a local file only of the open title, and
    // only a document.
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        if (!isOpenableLink(url, titleLinkFolders()) || !isDesktopDocument(path)) {
            qWarning("file not opened: %s", qPrintable(path));
            return QUrl();
        }
        return url;
    }
    return rebuiltMailAddress(url);
}

bool openUrl(const QString &text)
{
    const QUrl url = desktopUrl(text);
    if (url.isEmpty())
        return false;
    // Passes on the checked address, not the text it was made from.
    if (openInUtilsBrowser(url.toString()))
        return true;
    // A failed start is logged with the whole address, which may hold a
    // password.
    const SecretFreeLog secretFree;
    // secretFree lives until the function returns, so it covers both calls.
    return url.isLocalFile() ? openFileOnDesktop(url.toLocalFile()) : QDesktopServices::openUrl(url);
}

void tellLinkRefused(const QString &address)
{
    prompts::warning(prompts::dialogParent(), browserWindowsTr("Odkaz"),
                     browserWindowsTr("Odkaz nelze otevřít: %1").arg(address), QMessageBox::Ok);
}

bool openLinkAddress(const QString &text)
{
    // Checked here as well so that a refusal can be told to the user. A false from openUrl after
    // this point means a failed start and shows no message here.
    if (desktopUrl(text).isEmpty()) {
        tellLinkRefused(text);
        return false;
    }
    return openUrl(text);
}

// path is what gets tested and opened; shown is only the wording for the message.
bool openDocumentOrTell(const QString &path, const QString &shown)
{
    if (!isDesktopDocument(path)) {
        tellLinkRefused(shown);
        return false;
    }
    return openFileOnDesktop(path);
}

QString chooseLocalDocRootMirror(QWidget *parent)
{
    QString choice = titlecontext::documentsDir();
    for (;;) {
        // Each round starts from the last choice, so after a warning the user continues from
        // there.
        choice = prompts::getExistingDirectory(parent, browserWindowsTr("Lokální obraz dokumentů"), choice,
                                               QFileDialog::ShowDirsOnly);
        if (choice.isEmpty())
            return QString();
        // Cleaning removes a trailing slash; without it /a/documents/ would have an empty file
        // name and be refused.
        const QFileInfo chosen(QDir::cleanPath(choice));
        if (chosen.fileName() != QLatin1String("documents")) {
            prompts::warning(parent, browserWindowsTr("Nesprávný název"),
                             browserWindowsTr("Složka se musí jmenovat \"documents\"."), QMessageBox::Ok);
            continue;
        }
        // The program is looked for beside the documents folder: for /a/documents that is /a.
        const QDir holder = QFileInfo(QDir::cleanPath(chosen.absoluteFilePath())).absoluteDir();
        if (browserWindowsHasProgram(holder))
            return choice;
        prompts::warning(parent, browserWindowsTr("Chybí vq"),
                         browserWindowsTr("Ve složce %1 není přítomen spustitelný soubor vq.")
                             .arg(QDir::toNativeSeparators(holder.absolutePath())),
                         QMessageBox::Ok);
    }
}

} // namespace vq
