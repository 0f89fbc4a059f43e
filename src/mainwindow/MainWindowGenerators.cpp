// The Generate menu: the generator dialogs, the solution switch (a pair of
// script buttons) and the single-choice item over pictures of the page.
#include "mainwindow/MainWindow.h"

#include "games/symbolselect/SymbolSelectDialog.h"
#include "items/SingleChoiceImageItem.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/InsertRows.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "scene/FreeHandScene.h"
#include "scene/NewShapeRow.h"
#include "script/CyclicItems.h"
#include "script/DragAndDropDialog.h"
#include "script/DragAndDropDialog2.h"
#include "script/DropField.h"
#include "script/RandomVisible.h"
#include "script/SelectOne.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "users/LoginMsg.h"
#include "users/SubmitTest.h"
#include "users/tests/TitleTestMan.h"

#include <memory>

namespace vq {

namespace {

// A generator dialog shown without waiting; it goes when it is closed.
void showModeless(QDialog *dialog)
{
    // Nobody keeps a pointer to the dialog, so it has to delete itself. deleteLater waits for the
    // event loop, because finished is emitted while the dialog's own code is still running.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->show();
}

} // namespace

void MainWindow::on_actionGenDragAndDrop_triggered()
{
    auto *dialog = new DragAndDropDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    showModeless(dialog);
}

void MainWindow::on_actionGenDragAndDropMap_triggered()
{
    showModeless(new DragAndDropDialog2(this));
}

void MainWindow::on_actionGenSymbolSelect_triggered()
{
    auto *dialog = new SymbolSelectDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// Unlike the other generators this dialog is built once and reused, so it keeps its state from one
// call to the next.
void MainWindow::on_actionGenDropField_triggered()
{
    if (!dropFieldDialog)
        dropFieldDialog = new DropField(this);
    runDialog(dropFieldDialog);
    // The touch frame hands its content back without a parent; the kept
    // dialog belongs to the main window again.
    if (dropFieldDialog->parentWidget() != this)
        dropFieldDialog->setParent(this, Qt::Dialog);
}

void MainWindow::on_actionGenRandomVisible_triggered()
{
    // Run to its end inside this slot, so the unique_ptr can delete it on return; the same holds
    // for the generators below.
    std::unique_ptr<RandomVisible> dialog(new RandomVisible(this, dialogParent()));
    runDialog(dialog.get());
}

void MainWindow::on_actionGenCyclicItems_triggered()
{
    std::unique_ptr<CyclicItems> dialog(new CyclicItems(this, dialogParent()));
    runDialog(dialog.get());
}

void MainWindow::on_actionGenSelectOne_triggered()
{
    std::unique_ptr<SelectOne> dialog(new SelectOne(dialogParent()));
    runDialog(dialog.get());
}

void MainWindow::on_actionGenSubmitTest_triggered()
{
    std::unique_ptr<SubmitTest> dialog(new SubmitTest(false));
    runDialog(dialog.get());
}

void MainWindow::on_actionTitleTestMan_triggered()
{
    // Comes before the login check, so that nobody is asked to log in when there is no title to
    // work on.
    if (!openTitle)
        return;
    if (!LoginMsg::require(tr("Je třeba se přihlásit"), LoginMsg::Teacher, false))
        return;
    std::unique_ptr<TitleTestMan> manager(new TitleTestMan(dialogParent()));
    runDialog(manager.get());
}

// Builds the switch in two passes: first both buttons are inserted to obtain their ids, then each
// gets a script that shows the other button and hides itself.
void MainWindow::on_actionGenSolSwitch_triggered()
{
    if (!openTitle)
        return;
    // Both buttons at one place: exactly one of them is visible at a time.
    auto button = [](bool visible, const char *picture) {
        FileItem row = newInsertRow(QStringLiteral("script"), 1420, 165, 148, 63, QString());
        row.visible = visible;
        row.prevImg = QLatin1String(picture);
        bool written = false;
        // The row is passed on to receive its id, which the caller tests; written tells separately
        // whether it was saved, and a failure there is reported to the author.
        insertRowOnPage(row, true, &written);
        if (!written)
            reportUnsavedShape();
        return row;
    };
    FileItem show = button(true, ":/exc/resources/images/reseni2.png");
    // Without an id there is nothing a script could refer to, so the second button is not even
    // tried.
    if (show.id < 1)
        return;
    FileItem hide = button(false, ":/exc/resources/images/skryt.png");
    if (hide.id < 1)
        return;
    // The scripts name each other's ids, known only now.
    QString showScript = QStringLiteral("q.hideFreeHand();\nq.show(%1);\nq.hide(%2);\nq.showAnswers();\n")
                             .arg(hide.id)
                             .arg(show.id);
    // The mirror image: the arguments are swapped, so with the same ids it gives q.show(41) and
    // q.hide(42).
    QString hideScript = QStringLiteral("q.showFreeHand();\nq.show(%1);\nq.hide(%2);\nq.hideAnswers();\n")
                             .arg(show.id)
                             .arg(hide.id);
    openTitle->setItemSrc(show.id, false, showScript);
    openTitle->setItemSrc(hide.id, false, hideScript);
}

// Offers the selected pictures of the page in the properties dialog and builds the item from what
// the author confirms. Nothing is written to the title before that, so a cancel needs no clean-up.
void MainWindow::on_actionGenSingleChoiceImageItem_triggered()
{
    if (!openTitle)
        return;
    FileItem row = newInsertRow(QStringLiteral("singlechoice"), 0, 0, 100, 100, QString());
    QStringList pictures;
    if (FreeHandScene *scene = pageScene()) {
        // In the order the pictures were placed on the page.
        for (QGraphicsItem *each : scene->items(Qt::AscendingOrder)) {
            // The cheap selection test comes first; the cast then gives null for items of other
            // classes. GraphicsFileItem also serves other kinds, hence the type test that follows.
            auto *item = each->isSelected() ? dynamic_cast<GraphicsFileItem *>(each) : nullptr;
            if (item && item->type == itemkind::image)
                pictures.append(item->src);
        }
    }
    // Filled with the same 0, 0, 100, 100 box as the row. From here the dialog holds the values,
    // and the row takes them over only after it was accepted.
    std::unique_ptr<ItemProp> prop(new ItemProp(-1, QString(), nullptr, QString()));
    prop->setNameVisible(true);
    prop->setName(QString());
    prop->setLeft(0);
    prop->setTop(0);
    prop->setItemWidth(100);
    prop->setItemHeight(100);
    prop->enableHeight();
    prop->setLayer(newItemLayer);
    prop->setSCIIRollout(0, 0, 0);
    prop->setSCIIMark(true);
    prop->setSCIIMarkOkColor(QColor(Qt::green));
    prop->setSCIIMarkWrongColor(QColor(Qt::red));
    prop->setSCIIScriptOk(0);
    prop->setSCIIScriptWrong(0);
    prop->setSCIIImages(pictures);
    prop->setSCIICorrect(0);
    prop->setSCIIVisible(true);
    prop->hideAngle();
    if (runDialog(prop.get()) != QDialog::Accepted)
        return;
    // Read back from the dialog instead of reusing pictures, since the author may have changed the
    // list; an empty list ends here with a message and no item.
    const QStringList chosen = prop->sciiImages();
    if (chosen.isEmpty()) {
        information(this, tr("Nevybrány obrázky"), tr("Nebyly vybrány žádné obrázky."));
        return;
    }
    takeBoxAndLayer(*prop, row);
    row.name = prop->name();
    row.keepAspectRatio = prop->keepAspectRatio();
    // The whole configuration of the item (pictures, correct answer, rollout, marks and scripts)
    // travels as one text in the row's script field.
    row.script = SingleChoiceImageItem::configText(prop->sciiCorrect(), chosen, prop->sciiRollout(),
                                                   prop->sciiRolloutX(), prop->sciiRolloutY(), prop->sciiMark(),
                                                   prop->sciiMarkOkColor(), prop->sciiMarkWrongColor(),
                                                   prop->sciiScriptOk(), prop->sciiScriptWrong());
    row.home = homeMode != 0;
    bool written = false;
    // The item is inserted even when saving fails; written is what reveals that case.
    insertRowOnPage(row, true, &written);
    if (!written)
        reportUnsavedShape();
}

} // namespace vq
