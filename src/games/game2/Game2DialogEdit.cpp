/*
 * Edits the settings of one game item in form fields. The constructor copies the values in and the
 * accessors hand them back, so the caller decides what to keep once the dialog is accepted. The
 * exception is pickMark(), which lets the user choose a page object and may write a snap mark to
 * the title while the dialog is still open.
 */
#include "games/game2/Game2DialogEdit.h"
#include "ui_Game2DialogEdit.h"

#include "games/game2/Game2Dialog.h"
#include "imagemap/ImageMapDialog2Dialog.h"
#include "imagemap/ImageMapRegion.h"
#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"

namespace vq {

Game2DialogEdit::Game2DialogEdit(const QString &value, const FileItem &object, int highlight, int detail,
                                 int label, bool moveLayer, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game2DialogEdit)
{
    ui->setupUi(this);
    ui->value->setText(value);
    ui->snapMark->setValue(object.snapMark);
    ui->name->setText(object.name);
    // The owner is shown for information; no accessor returns it.
    ui->createdBy->setText(userDisplayName(object.createdBy));
    ui->highlightId->setValue(highlight);
    ui->detailId->setValue(detail);
    ui->labelId->setValue(label);
    ui->cbMoveLayer->setChecked(moveLayer);
}

Game2DialogEdit::~Game2DialogEdit()
{
    delete ui;
}

QString Game2DialogEdit::value() const
{
    return ui->value->text();
}

int Game2DialogEdit::snapMark() const
{
    return ui->snapMark->value();
}

QString Game2DialogEdit::name() const
{
    return ui->name->text();
}

int Game2DialogEdit::highlightId() const
{
    return ui->highlightId->value();
}

int Game2DialogEdit::detailId() const
{
    return ui->detailId->value();
}

int Game2DialogEdit::labelId() const
{
    return ui->labelId->value();
}

bool Game2DialogEdit::moveLayer() const
{
    return ui->cbMoveLayer->isChecked();
}

// Lets the user choose one object and returns its snap mark, or -1 if there is no usable choice. A
// mark given here stays in the title even if this dialog is then cancelled.
int Game2DialogEdit::pickMark()
{
    QList<ImageMapAction> actions;
    ImageMapDialog2Dialog picker(&actions, QList<QList<ImageMapAction>>(), 1, false, false, false, 0);
    int mark = -1;
    // Exactly one action with group 0 is accepted, since its id is then looked up as an item.
    if (prompts::runDialog(&picker) == QDialog::Accepted && actions.size() == 1 && actions.first().group == 0) {
        FileItem object = VarnelFile::getItem(actions.first().id);
        if (object.id >= 0) {
            Game2Dialog::storeSnapMark(object, Game2Dialog::snapMarkFor(object));
            // The mark is tested instead of the result of the write: an object whose row refused
            // the change can still be used by its old mark, so 4 is returned as 4 while 0 becomes
            // -1.
            mark = object.snapMark >= 1 ? object.snapMark : -1;
        }
    }
    return mark;
}

void Game2DialogEdit::on_done_clicked()
{
    accept();
}

void Game2DialogEdit::on_cancel_clicked()
{
    reject();
}

void Game2DialogEdit::on_btnHighlight_pressed()
{
    // The result goes straight into the field, replacing the earlier number even when pickMark()
    // returns -1.
    ui->highlightId->setValue(pickMark());
}

void Game2DialogEdit::on_btnDetail_pressed()
{
    ui->detailId->setValue(pickMark());
}

void Game2DialogEdit::on_btnLabel_pressed()
{
    ui->labelId->setValue(pickMark());
}

} // namespace vq
