// Opening the configurator of the exercise that a row shows.
#include "items/WebItem.h"

#include "mainwindow/MainWindow.h"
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
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"
#include "util/PathConfinement.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QRegularExpression>

namespace vq {

QDialog *WebItem::exerciseConfigurator(const QDir &folder, const QString &pageFile, QWidget *parent)
{
    static const QRegularExpression page(QStringLiteral("\\Atmpl([0-9]+)[.]html\\z"));
    const QRegularExpressionMatch match = page.match(pageFile);
    if (!match.hasMatch())
        return nullptr;
    switch (match.captured(1).toInt()) {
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
    case 24: return new Tmpl11Dialog(folder, pageFile, parent, true);
    default: return nullptr;
    }
}

int WebItem::editExerciseById(int id, GraphicsFileItem *item, int home)
{
    const FileItem row = VarnelFile::getItem(id);
    if (row.id != id)
        return 0;
    bool inHome = row.home;
    if (!inHome) {
        if (home < 0) {
            QString probe = row.src;
            inHome = NetUtils::isWebFileMissing(probe, row.createdBy);
        } else {
            inHome = home != 0;
        }
    }
    QString relative = row.src;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString page = resolveInside(MainWindow::docFolderPath(inHome), relative);
    if (page.isEmpty())
        return 0;
    const QFileInfo info(page);
    if (!isExerciseTemplatePage(info.fileName()))
        return 0;
    // Another user's exercise is not configured: its row could not take
    // what the configurator leaves.
    const QString owner = row.createdBy;
    if (!owner.isEmpty() && owner != QLatin1String("Anonymous") && MainWindow::exists()
        && owner != MainWindow::instance()->currentUserLogin()) {
        MainWindow::critical(MainWindow::dialogParent(), tr("Nelze měnit"),
                             tr("Položka patří uživateli %1").arg(userDisplayName(owner)));
        return 0;
    }
    QDialog *dialog = exerciseConfigurator(info.absoluteDir(), info.fileName(), MainWindow::dialogParent());
    if (!dialog)
        return 0;
    const int result = item ? item->execDialog(dialog) : MainWindow::runDialog(dialog);
    delete dialog;
    afterExerciseConfigured(row, info.fileName());
    return result;
}

void WebItem::afterExerciseConfigured(const FileItem &row, const QString &pageFile)
{
    if (!openTitle)
        return;
    // Every exercise page runs with its support script.
    if (row.script.isEmpty())
        openTitle->setItemScript(row.id, QStringLiteral("jquery.js"));
    else
        openTitle->touchItem(row.id);
    static const QRegularExpression ownSize(QStringLiteral("\\Atmpl2[0-3][.]html\\z"));
    if (!row.keepAspectRatio && ownSize.match(pageFile).hasMatch())
        openTitle->setItemKeepAspectRatio(row.id, true);
    // The page is built again, so that its players read what the
    // configurator wrote; the item that asked is still on the stack.
    if (openTitle->activePageId() == row.pgId)
        QMetaObject::invokeMethod(openTitle, "showActPage", Qt::QueuedConnection);
}

} // namespace vq
