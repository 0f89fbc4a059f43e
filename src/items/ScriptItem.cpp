/*
 * Runs the script of a page item and opens the windows that edit it. A run goes through doAction:
 * the permission checks come first, then the text is read from the title again, counted, announced
 * by actionRequested and handed to runScript. The editors are kept in guarded pointers, so
 * editScript and editShield reuse a window that still exists and make one otherwise. Property
 * changes go another way: editRecord fills and reads the dialog, and applyGeometry puts a row on
 * the item and, when saving, a changed name into the open title.
 */
#include "items/ScriptItem.h"

#include "app/Prompts.h"
#include "items/IconItemClass.h"
#include "items/ShapeItemParts.h"
#include "editors/CodeEdit.h"
#include "games/shield/ShieldCfg.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "users/SolutionLock.h"
#include "util/ItemIcons.h"

#include <QAction>
#include <QDateTime>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>

namespace vq {

QPixmap *ScriptItem::otherUserIcon = nullptr;
QPixmap *ScriptItem::currentUserIcon = nullptr;
QPixmap *ScriptItem::noOwnerIcon = nullptr;

ScriptItem::ScriptItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

ScriptItem::~ScriptItem()
{
    // Either pointer may be null here: a QPointer clears itself when its window is destroyed
    // elsewhere, and deleting null does nothing.
    delete codeEdit;
    delete shieldCfg;
}

void ScriptItem::initIcons()
{
    makeClassIcons<ScriptItem>(QStringLiteral(":/general/resources/images/script.png"));
}

QPixmap ScriptItem::plainIcon()
{
    return *iconScript();
}

QPixmap ScriptItem::ownerPixmap() const
{
    return classOwnerIcon<ScriptItem>(createdBy);
}

void ScriptItem::addMenuEntries()
{
    // The entries are made once, but the last line of the method runs on each call, so the
    // retiming entry follows the present text. It needs speedAction, which the first call sets.
    if (!menuEntriesAdded) {
        menuEntriesAdded = true;
        QMenu *entries = contextMenu();
        const bool own = isOwnItem();
        entries->addAction(tr("Upravit..."), this, &ScriptItem::editScript)->setEnabled(own);
        speedAction = entries->addAction(tr("Přečasovat..."), this, &ScriptItem::chngSpeed);
        speedAction->setEnabled(own);
        entries->addSeparator();
        entries->addAction(tr("Vlastnosti..."), this, &GraphicsFilePixmapItem::editProp);
        // The marker has exactly 12 characters and must open the text. It is tested only while the
        // menu is made, so a later change of src adds or removes no entry.
        if (src.left(12) == QLatin1String("/* SHIELDCFG")) {
            entries->addSeparator();
            entries->addAction(tr("Upravit Clonu..."), this, &ScriptItem::editShield);
        }
    }
    speedAction->setVisible(scanTimeoutDelays(src) != 0);
}

bool ScriptItem::isSolutionScript(const QString &name, const QString &prevImg)
{
    // The name must match exactly, while the picture only has to contain one of the words in lower
    // case: "key2.png" counts, "Key2.png" does not.
    return name == QLatin1String("result_but") || prevImg.contains(QLatin1String("key"))
        || prevImg.contains(QLatin1String("reseni")) || prevImg.contains(QLatin1String("kontrola"));
}

bool ScriptItem::solutionAllowed() const
{
    if (!isSolutionScript(name, FileItem::prevImg) || !MainWindow::exists() || !openTitle)
        return true;
    const FileUser user = MainWindow::instance()->currentUser();
    // The lock concerns only logged-in teachers and students; each check that finds no ground for
    // a lock lets the script run.
    if ((user.role != QLatin1String("teacher") && user.role != QLatin1String("student")) || user.login.isEmpty()
        || user.login.toLower() == QLatin1String("anonymous"))
        return true;
    const QString key = SolutionLock::titleKey(openTitle->fileName());
    SolutionLock lock;
    if (key.isEmpty() || !SolutionLock::lookup(key, user.login, lock))
        return true;
    if (lock.allowsAt(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))))
        return true;
    prompts::information(prompts::dialogParent(), tr("Řešení vypnuto"), tr("Řešení učitel dočasně vypnul."),
                            QMessageBox::Ok);
    return false;
}

void ScriptItem::doAction(bool force)
{
    // The order matters: solutionAllowed may show a message, which must not appear for an action
    // that is refused anyway.
    if (!actionAllowed(force) || !solutionAllowed())
        return;
    // The script is read anew for every run: a script may have rewritten it.
    if (openTitle) {
        const FileItem stored = VarnelFile::getItem(id);
        // If the returned row has another id, the text already held is kept.
        if (stored.id == id)
            src = stored.src;
    }
    QString text = src;
    // The page-load script must not reset the page it is loaded on when it
    // is clicked; the item and the stored text keep the call.
    if (name == QLatin1String("onPageLoad"))
        text.replace(QLatin1String("q.resetActPage()"), QLatin1String("/*q.resetActPage()*/"));
    // Counted before the signal, so that directly connected receivers already see this run in
    // actionCount().
    ++actions;
    emit actionRequested(text);
    runScript(text);
}

void ScriptItem::slot_doAction()
{
    doAction(false);
}

void ScriptItem::editScript()
{
    if (!codeEdit)
        codeEdit = new CodeEdit(MainWindow::existing(), src, 0, id, home, 0, false);
    codeEdit->show();
    codeEdit->raise();
    codeEdit->activateWindow();
}

void ScriptItem::editShield()
{
    if (!shieldCfg)
        shieldCfg = new ShieldCfg(MainWindow::existing(), true, src, id, home);
    shieldCfg->show();
    shieldCfg->raise();
    shieldCfg->activateWindow();
}

CodeEdit *ScriptItem::scriptEditorWindow() const
{
    return codeEdit;
}

ShieldCfg *ScriptItem::shieldWindow() const
{
    return shieldCfg;
}

void ScriptItem::adoptCodeEdit(CodeEdit *editor)
{
    // Without the comparison, handing over the editor already held would delete it.
    if (codeEdit && codeEdit != editor)
        delete codeEdit;
    codeEdit = editor;
}

void ScriptItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void ScriptItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void ScriptItem::applyGeometry(FileItem &row, ScriptItem *item, bool save)
{
    if (save && openTitle && row.name != VarnelFile::getItem(row.id).name)
        openTitle->setItemName(row.id, row.name);
    // The name first: the geometry application ends with the tool tip.
    if (item)
        item->name = row.name;
    applyIconGeometry(row, item, save);
}

bool ScriptItem::editRecord(FileItem &row, ScriptItem *item)
{
    RecordEdit edit;
    const QString rowName = row.name;
    const FileItem snaps = row;
    // The lambda holds copies of the name and the snap values, so the dialog shows what the row
    // held when editRecord was called.
    edit.prefill = [rowName, snaps](ItemProp &dialog) {
        dialog.setNameVisible(true);
        dialog.setName(rowName);
        dialog.setSnap(snaps.snapMark, snaps.snapTarget, snaps.snapAccept, snaps.snapRevoke);
    };
    edit.readBack = [item](ItemProp &dialog, FileItem &edited) {
        edited.name = dialog.name();
        takeSnapChoice(dialog, edited, item);
    };
    return editClassRecord(row, item, edit);
}

void ScriptItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq

#include "moc_ScriptItem.cpp"
