/*
 * Triggers the main window's library action with a title of its own open, and lets a queued answer
 * hand the dialog to the caller. The document folder and mode are read before that title opens and
 * set back after it closes.
 */
#include "LibraryFromMenu.h"

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titles/StudentTabIndex.h"

#include <QAction>
#include <QDialog>

namespace vqtest {

namespace {

// Makes both methods public here, so that a plain function can call them.
class OpenedTitle : public OpenTitleFixture
{
public:
    using OpenTitleFixture::closeTitle;
    using OpenTitleFixture::openNewTitle;
};

} // namespace

bool runLibraryFromMenu(ModalAnswerer &answers, const std::function<void(vq::StudentTabIndex *)> &inside)
{
    QAction *action = vq::MainWindow::instance()->formAction("actionShowDocIndex");
    if (!action) {
        qWarning("the window has no \"Moje tituly\" action");
        return false;
    }
    const QString folder = vq::titlecontext::docFolder();
    const int mode = vq::titlecontext::homeMode;
    OpenedTitle open;
    if (!open.openNewTitle(QStringLiteral("Otevřený titul"), 800, 600))
        return false;
    bool shown = false;
    // The answer holds references to locals, so the dialog has to run and end within trigger().
    answers.pushDialog([&shown, &inside](QWidget *widget) {
        auto *host = qobject_cast<vq::StudentTabIndex *>(widget);
        if (!host)
            return int(QDialog::Rejected);
        shown = true;
        host->show();
        inside(host);
        // Whatever inside did, the library closes as rejected.
        return int(QDialog::Rejected);
    });
    action->setEnabled(true);
    action->trigger();
    open.closeTitle();
    vq::titlecontext::setDocFolder(folder, mode);
    if (!shown)
        qWarning("the \"Moje tituly\" action showed no library");
    return shown;
}

} // namespace vqtest
