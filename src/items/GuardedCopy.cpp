/*
 * Copies a file or a folder after refusing source and target pairs that cannot work. Both public
 * copy functions check the paths first and only then build a ProgressDialogMirrorDirectory, which
 * guardedCopyRun() takes over, asks about, runs and deletes. The answer travels back as one
 * string, so a caller has to tell empty, "-" and a message apart.
 */
#include "items/GuardedCopy.h"

#include "app/PrefStore.h"
#include "dialogs/MessageBoxWithCheckBox.h"
#include "app/Prompts.h"
#include "util/PathConfinement.h"
#include "titledb/ProgressDialogMirrorDirectory.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vq {

namespace {

// Free functions have no tr() of their own, so the translation context is spelled out here; a text
// without a translation comes back unchanged.
QString guardedCopyTr(const char *text)
{
    return QCoreApplication::translate("vq::ProgressDialogMirrorDirectory", text);
}

// Runs the mirror when it has work and the user agrees; deletes it always.
QString guardedCopyRun(ProgressDialogMirrorDirectory *mirror, const QString &title,
                       const QString &text)
{
    QString result;
    // The total is read before run(), so the constructor must already have counted the work; with
    // nothing to copy the user is not asked.
    if (mirror->total == 0) {
        result = QString();
    } else if (askCopyConfirmation(title, text)) {
        result = QStringLiteral("-");
    } else {
        mirror->run();
        // The text is copied out here because the mirror is deleted before the return.
        result = mirror->errorText;
    }
    delete mirror;
    return result;
}

} // namespace

bool askCopyConfirmation(const QString &title, const QString &text)
{
    // False means "go on": a silent caller and a switched-off question both let the copy proceed.
    if ((title.isEmpty() && text.isEmpty()) || !prefs.flag(PrefFlag::cp2HomeMsg))
        return false;
    bool checked = false;
    const int answer = MessageBoxWithCheckBox::question(
        checked, guardedCopyTr("Tento dotaz už nadále nezobrazovat."), prompts::dialogParent(),
        title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (checked)
        prefs.setFlag(PrefFlag::cp2HomeMsg, false);
    // Anything but Yes counts as a refusal, including a box closed without a choice.
    return answer != QMessageBox::Yes;
}

QString copyFileToFolderChecked(const QString &title, const QString &text, const QString &file,
                                const QString &targetFolder)
{
    const QString source = QDir::toNativeSeparators(file);
    const QString target = QDir::toNativeSeparators(targetFolder);
    // A file is compared by its containing folder, since copying it there would put it onto
    // itself.
    if (isSameFolder(QFileInfo(source).absolutePath(), target))
        return guardedCopyTr("Cílová složka je identická se zdrojovou.\nCílová = Zdrojová:\n") + target;
    return guardedCopyRun(new ProgressDialogMirrorDirectory(source, QDir(target)), title, text);
}

QString copyFolderToFolderChecked(const QString &title, const QString &text,
                                  const QString &sourceFolder, const QString &targetFolder)
{
    const QString source = QDir::toNativeSeparators(sourceFolder);
    const QString target = QDir::toNativeSeparators(targetFolder);
    const QString sourceLabel = guardedCopyTr("\nZdrojová:\n");
    const QString targetLabel = guardedCopyTr("\nCílová:\n");
    // Both nestings are refused before a mirror exists, so nothing has to be freed on these
    // returns.
    if (isInsideDir(target, QDir(source)))
        return guardedCopyTr("Cílová složka je umístěna pod zdrojovou.") + targetLabel + target
            + sourceLabel + source;
    if (isInsideDir(source, QDir(target)))
        return guardedCopyTr("Zdrojová složka je umístěna pod cílovou.") + sourceLabel + source
            + targetLabel + target;
    return guardedCopyRun(new ProgressDialogMirrorDirectory(QDir(source), QDir(target)), title, text);
}

} // namespace vq
