// Opening the configurator of the exercise that a row shows.
#include "items/WebItem.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "games/game9/Game9Dialog.h"
#include "net/NetUtils.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl12/Tmpl12Dialog.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl14/Tmpl14Dialog.h"
#include "templates/tmpl15/Tmpl15Dialog.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl20/Tmpl20Dialog.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "users/SessionUser.h"
#include "users/UserRegistry.h"
#include "util/PathConfinement.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QRegularExpression>
#include <QWebSettings>

namespace vq {

// Takes the bare file name of the page, so editExercise passes info.fileName() and not a path.
// "tmpl12.html" captures "12" and asks templateConfigurator for 12. A null result means that no
// configurator fits; any other dialog belongs to the caller, which deletes it after running it.
QDialog *WebItem::exerciseConfigurator(const QDir &folder, const QString &pageFile, QWidget *parent)
{
    // Both anchors make the whole name count, so "tmpl2.html.bak" is no template page.
    static const QRegularExpression page(QStringLiteral("\\Atmpl([0-9]+)[.]html\\z"));
    const QRegularExpressionMatch match = page.match(pageFile);
    if (!match.hasMatch())
        return nullptr;
    // Digits too large for an int convert to 0, which has no case in templateConfigurator and so
    // gives null.
    return templateConfigurator(match.captured(1).toInt(), folder, pageFile, parent);
}

QDialog *WebItem::flashExerciseConfigurator(const QDir &folder, const QString &swfName, QWidget *parent)
{
    // "tmpl20.swf" contains "tmpl2": templates 19 and 20 have no Flash form.
    return templateConfigurator(flashTemplateNumber(swfName), folder, swfName, parent);
}

int WebItem::flashTemplateNumber(const QString &swfName)
{
    // The first of these that the name contains, in this order.
    static const int order[] = {8, 21, 22, 23, 24, 2, 7, 10, 11, 12, 13, 14, 15, 17};
    // The numbers 21 to 24 have to be tried before 2, because "tmpl22.swf" contains "tmpl2" as
    // well and would otherwise open the dialog of template 2.
    for (const int number : order) {
        if (swfName.contains(QStringLiteral("tmpl%1").arg(number)))
            return number;
    }
    // No case of templateConfigurator is 0, so an unknown movie name ends as a null dialog there.
    return 0;
}

// The one table from template number to dialog class, shared by the HTML and the Flash paths. A
// template added here also needs its page in exerciseTemplatePages, or editExercise never gets
// this far for its HTML form.
QDialog *WebItem::templateConfigurator(int number, const QDir &folder, const QString &pageFile, QWidget *parent)
{
    switch (number) {
    case 2: return new Tmpl2Dialog(folder, pageFile, parent);
    case 7: return new Tmpl7Dialog(folder, pageFile, parent);
    case 8: return new Tmpl8Dialog(folder, pageFile, parent);
    case 10: return new Tmpl10Dialog(folder, pageFile, parent);
    case 11: return new Tmpl11Dialog(folder, pageFile, parent, false);
    case 12: return new Tmpl12Dialog(folder, pageFile, parent);
    case 13: return new Tmpl13Dialog(folder, pageFile, parent);
    case 14: return new Tmpl14Dialog(folder, pageFile, parent);
    case 15: return new Tmpl15Dialog(folder, pageFile, parent);
    case 17: return new Tmpl17Dialog(folder, pageFile, parent);
    case 19: return new Tmpl19Dialog(folder, pageFile, parent);
    case 20: return new Tmpl20Dialog(folder, pageFile, parent);
    case 21: return new Tmpl21Dialog(folder, pageFile, parent);
    case 22: return new Tmpl22Dialog(folder, pageFile, parent);
    case 23: return new Tmpl23Dialog(folder, pageFile, parent);
    // Templates 11 and 24 share one dialog class; the last argument tells it which of the two it
    // configures.
    case 24: return new Tmpl11Dialog(folder, pageFile, parent, true);
    default: return nullptr;
    }
}

void WebItem::editExc()
{
    // A mirrored copy is turned away before its row is read, so nothing further down has to deal
    // with editing one.
    if (usingMirror) {
        prompts::warning(prompts::dialogParent(), tr("Nelze editovat"), tr("Kopii nelze editovat."));
        return;
    }
    const FileItem row = VarnelFile::getItem(id);
    // The id of the returned row is compared with the one asked for, so a lookup that found no
    // such row ends here.
    if (row.id != id)
        return;
    editExercise(row, this, usesHome);
}

// A negative home lets the function find out where the file lies; 0 or above states it. The
// argument counts only for rows whose own home flag is off. The result is that of the dialog, and
// 0 also stands for "nothing was opened", the same value as QDialog::Rejected.
int WebItem::editExerciseById(int id, GraphicsFileItem *item, int home)
{
    const FileItem row = VarnelFile::getItem(id);
    if (row.id != id)
        return 0;
    bool inHome = row.home && NetUtils::isHomeRowFileInHome(row.src);
    if (!row.home) {
        if (home < 0) {
            // The check works on a copy, so editExercise still gets the src as the row stores it.
            QString probe = row.src;
            // A file that is missing from the web folder is looked for in the home folder.
            inHome = NetUtils::isWebFileMissing(probe, row.createdBy);
        } else {
            inHome = home != 0;
        }
    }
    return editExercise(row, item, inHome);
}

namespace {

// Another user's exercise is not configured: its row could not take what
// the configurator leaves. owner is empty for rows without one.
bool exerciseOwnerRefuses(const QString &owner, bool plainBox)
{
    // False lets the caller go on: the row has no owner, belongs to "Anonymous" or to the
    // session's own login, or there is no application window. True comes only after the message
    // was shown, so the caller just returns 0 and adds no message of its own.
    if (owner.isEmpty() || owner == QLatin1String("Anonymous") || !appwindow::exists()
        || owner == sessionuser::login())
        return false;
    const QString title = WebItem::tr("Nelze měnit");
    const QString text = WebItem::tr("Položka patří uživateli %1").arg(userDisplayName(owner));
    if (plainBox)
        QMessageBox::critical(prompts::dialogParent(), title, text);
    else
        prompts::critical(prompts::dialogParent(), title, text);
    return true;
}

// Takes over the dialog: it is deleted before the return, so a caller may pass a fresh one
// directly, as the game branch does, and must not touch the pointer afterwards. Without an item
// the dialog runs through the static execModal.
int runExerciseDialog(QDialog *dialog, GraphicsFileItem *item)
{
    const int result = item ? item->execDialog(dialog) : WebItem::execModal(dialog);
    delete dialog;
    return result;
}

} // namespace

// The file name alone picks the branch: a Flash wrapper page, an HTML template page or a game
// configuration. Every way out before a dialog has run returns 0 and leaves the title unchanged.
int WebItem::editExercise(const FileItem &row, GraphicsFileItem *item, bool home)
{
    QString relative = row.src;
    // Stored paths can hold backslashes; the folder part taken from relative below is split at
    // forward slashes.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString page = resolveInside(titlecontext::docFolderPath(home), relative);
    if (page.isEmpty())
        return 0;
    const QFileInfo info(page);
    const QString name = info.fileName();
    // The folder handed to a configurator lies inside the title, never the
    // title folder itself.
    const QString folderPath = resolveInside(titlecontext::docFolderPath(home), QFileInfo(relative).path());
    // "ex1/tmpl2.html" has the folder part "ex1", while a src without a folder gives ".", which is
    // the title folder.
    if (folderPath.isEmpty())
        return 0;
    const QDir folder(folderPath);
    QWidget *parent = prompts::dialogParent();
    int result = 0;
    // The wrapper page has the same name for every Flash exercise, so the template is known only
    // from the movie that the page embeds.
    if (name == QLatin1String("swfplay.html")) {
        bool ok = false;
        const QString e = embedSrc(decodePage(readPage(page, &ok)));
        static const QRegularExpression flashTemplate(QStringLiteral("\\Atmpl.+[.]swf"));
        // ok was set while the page was read for e. A failed read also leaves e empty, and a movie
        // that does not begin with "tmpl" is an ordinary one without a configurator.
        if (!ok || !flashTemplate.match(e).hasMatch())
            return 0;
        // Here the owner is looked up by the row id, where the other two branches use the
        // createdBy of the row.
        if (exerciseOwnerRefuses(VarnelFile::getItemOwner(row.id), true))
            return 0;
        QDialog *dialog = flashExerciseConfigurator(folder, e, parent);
        if (!dialog)
            return 0;
        result = execModal(dialog);
        delete dialog;
        markConfigured(row, result);
    } else if (isExerciseTemplatePage(name)) {
        if (exerciseOwnerRefuses(row.createdBy, false))
            return 0;
        QDialog *dialog = exerciseConfigurator(folder, name, parent);
        if (!dialog)
            return 0;
        result = runExerciseDialog(dialog, item);
        afterExerciseConfigured(row, name, result);
        // afterExerciseConfigured has already marked the row and asked for the page, so this
        // branch must not run on to showPageAgain below.
        return result;
    } else if (name.startsWith(QLatin1String("game"))) {
        // The owner is tested first, so another user's game brings the message even when it is not
        // the one game that has a configurator.
        if (exerciseOwnerRefuses(row.createdBy, false) || name != QLatin1String("game9_config.xml"))
            return 0;
        result = runExerciseDialog(new Game9Dialog(folder, parent), item);
        markConfigured(row, result);
    } else {
        return 0;
    }
    // Reached by the Flash and game branches whatever the result was, so a cancelled dialog also
    // has the page built again.
    showPageAgain(row);
    return result;
}

// The script and the aspect ratio are set even when the dialog was cancelled; only markConfigured
// looks at the result. Showing the page comes last, so that it is built from the updated row.
void WebItem::afterExerciseConfigured(const FileItem &row, const QString &pageFile, int result)
{
    if (!openTitle)
        return;
    // Every exercise page runs with its support script.
    if (row.script.isEmpty())
        openTitle->setItemScript(row.id, QStringLiteral("jquery.js"));
    // Matches tmpl20.html to tmpl23.html only; "tmpl2.html" and "tmpl24.html" do not fit. A row
    // that already keeps its ratio is not written again.
    static const QRegularExpression ownSize(QStringLiteral("\\Atmpl2[0-3][.]html\\z"));
    if (!row.keepAspectRatio && ownSize.match(pageFile).hasMatch())
        openTitle->setItemKeepAspectRatio(row.id, true);
    markConfigured(row, result);
    showPageAgain(row);
}

void WebItem::markConfigured(const FileItem &row, int result)
{
    // Only an accepted configurator wrote the exercise's files; those
    // change the page, so its stored preview is drawn again at the save.
    if (result != QDialog::Accepted)
        return;
    // The web cache still holds the page and its configuration as they were
    // read before: a player shown from it would play the old exercise.
    QWebSettings::clearMemoryCaches();
    // The caches above are cleared even without an open title; only this mark needs one.
    if (openTitle)
        openTitle->touchItemFiles(row.id);
}

// Does nothing unless the row's page is the active one. The queued call runs after control is back
// in the event loop. The slot is found by its name at run time, so renaming showActPage has to be
// repeated in this string.
void WebItem::showPageAgain(const FileItem &row)
{
    // The page is built again, so that its players read what the
    // configurator wrote; the item that asked is still on the stack.
    if (openTitle && openTitle->activePageId() == row.pgId)
        QMetaObject::invokeMethod(openTitle, "showActPage", Qt::QueuedConnection);
}

} // namespace vq
