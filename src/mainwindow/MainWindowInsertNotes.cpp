// The insert actions of notes, key notes and jumps, and going to a page
// chosen in the jump dialog.

#include "mainwindow/MainWindow.h"

#include "editors/HtmlEdit.h"
#include "mainwindow/InsertRows.h"
#include "props/JumpDialog.h"
#include "scene/NewShapeRow.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QPointF>

namespace vq {

namespace {

const char *const keyNoteIcon = ":/general/resources/images/key.png";

// A 32 x 32 icon item centred on the view's centre on the active page. A row
// the title did not take is reported and gets no page item; false then.
bool insertIconItem(MainWindow *window, const QString &type, const QString &prevImg, const QString &src)
{
    const QPointF centre = window->viewCenterScenePos();
    FileItem row = newInsertRow(type, int(centre.x() - 16.0), int(centre.y() - 16.0), 32, 32, src);
    row.prevImg = prevImg;
    bool written = false;
    insertRowOnPage(row, true, &written);
    if (!written)
        reportUnsavedShape();
    return written;
}

// The target chosen in the jump dialog; false when it was cancelled.
bool chooseJumpTarget(int &target)
{
    JumpDialog dialog(MainWindow::dialogParent());
    const bool accepted = MainWindow::runDialog(&dialog) == QDialog::Accepted;
    if (accepted)
        target = dialog.jumpTarget();
    return accepted;
}

} // namespace

void MainWindow::insertNoteByEditor(const QString &prevImg)
{
    if (!openTitle)
        return;
    HtmlEdit editor(QString(), true, MainWindow::dialogParent());
    // A note the title could not take (a full disk) keeps its editor open
    // with the text: OK writes it once there is room, Cancel gives it up.
    while (MainWindow::runDialog(&editor) == QDialog::Accepted) {
        if (insertIconItem(this, QStringLiteral("note"), prevImg, editor.html()))
            break;
    }
}

void MainWindow::insertJumpByDialog(const QString &prevImg)
{
    if (!openTitle)
        return;
    int target = -1;
    if (chooseJumpTarget(target))
        insertIconItem(this, QStringLiteral("jump"), prevImg, QString::number(target));
}

void MainWindow::on_actionInsNote_triggered()
{
    insertNoteByEditor(QString());
}

void MainWindow::on_actionInsKeyNote_triggered()
{
    insertNoteByEditor(QString::fromLatin1(keyNoteIcon));
}

void MainWindow::on_actionInsJump_triggered()
{
    insertJumpByDialog(QString());
}

void MainWindow::on_actionInsAnimJump_triggered()
{
    insertJumpByDialog(QStringLiteral(":/general/resources/images/anim.png"));
}

void MainWindow::on_actionInsCat1Page_triggered()
{
    insertJumpByDialog(QStringLiteral(":/general/resources/images/jump_zajimavosti.png"));
}

void MainWindow::on_actionInsCat2Page_triggered()
{
    insertJumpByDialog(QStringLiteral(":/general/resources/images/jump_mpv.png"));
}

void MainWindow::on_actionInsCat3Page_triggered()
{
    insertJumpByDialog(QStringLiteral(":/general/resources/images/video.png"));
}

void MainWindow::on_actionGotoPage_triggered()
{
    if (!openTitle)
        return;
    int target = -1;
    if (!chooseJumpTarget(target))
        return;
    // The previous page is a sheet like any other; a step back through the
    // page history names no sheet and goes nowhere.
    if (target == -1)
        target = openTitle->previousPageOrd();
    setCurrentPageId(target);
}

} // namespace vq
