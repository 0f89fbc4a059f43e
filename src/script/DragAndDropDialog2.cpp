/*
 * Holds the frame of the map exercise dialog: its setup and teardown, the buttons that take ids
 * from the page selection, and the choice of detail area and field colour. The pickers change only
 * widgets and members; the title is written when Ok calls generate, and the dialog closes only if
 * that succeeds. The detail area makes a round trip through a child dialog and is copied back only
 * when that dialog is accepted. Both ways of choosing a colour end in takeFieldColor, which keeps
 * the member and the button's look in step.
 */
#include "script/DragAndDropDialog2.h"
#include "ui_DragAndDropDialog2.h"

#include "app/Prompts.h"
#include "items/GraphicsFileItem.h"
#include "lists/ItemMarking.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "script/DragAndDropDialogAnswerButton.h"
#include "script/DragAndDropDialogPosition.h"
#include "titledb/FileItem.h"
#include "net/NetUtils.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/WriteFailure.h"

#include <QFileInfo>
#include <QResizeEvent>

namespace vq {

namespace {

// The page item first in the page scene's selection list, or null.
GraphicsFileItem *firstSelectedPageItemDnd2()
{
    MainWindow *window = MainWindow::instance();
    FreeHandScene *scene = window ? window->pageScene() : nullptr;
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> selection = scene->selectedItems();
    // Only the first selected element counts: if it is some other graphics item the cast gives
    // null, even when a page item follows it.
    return selection.isEmpty() ? nullptr : dynamic_cast<GraphicsFileItem *>(selection.first());
}

} // namespace

QPixmap titleItemPicture(const FileItem &item)
{
    // The source comes from the title: a name leading out of the title
    // folder gives no picture, and nothing is read there.
    const QString path = NetUtils::itemFilePath(item.home, item.src);
    // An empty path stands for a refused source, and isFile also keeps a folder name from being
    // loaded as a picture.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QPixmap();
    return QPixmap(path);
}

DragAndDropDialog2::DragAndDropDialog2(QWidget *parent)
    : QDialog(parent), ui(new Ui::DragAndDropDialog2()), help(QStringLiteral("pages/insgen.html#dragdropmap"))
{
    detailArea = QRect();
    ui->setupUi(this);
    ui->twLevels->setTabsClosable(true);
    connect(ui->twLevels, &QTabWidget::tabCloseRequested, this, &DragAndDropDialog2::slot_tabClosed);
    positionDialog = new DragAndDropDialogPosition(this);
    connect(positionDialog, &QDialog::accepted, this, &DragAndDropDialog2::slot_detailPos_accepted);
    connect(ui->btnFieldColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &DragAndDropDialog2::slot_fieldColorSelect);
    fieldColor = QColor(Qt::white);
}

DragAndDropDialog2::~DragAndDropDialog2()
{
    // The mark is taken off first, while the rest of the dialog is still whole; -1 means nothing
    // is marked.
    if (markedItemId != -1)
        unmarkItem(markedItemId, markedItemState);
    // The tabs go with the widget tree after this object is gone; their
    // changes must not reach its slots any more.
    ui->twLevels->disconnect(this);
    delete ui;
    positionDialog->hide();
    // The position dialog is a child of this one. Deleting it here takes it out of the child list,
    // so the QObject destructor does not delete it a second time.
    delete positionDialog;
}

bool DragAndDropDialog2::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void DragAndDropDialog2::resizeEvent(QResizeEvent *event)
{
    relayoutAnswers();
    QDialog::resizeEvent(event);
}

void DragAndDropDialog2::pickSelectedId(QSpinBox *target)
{
    // With no page item selected first, the box keeps the id it had.
    if (const GraphicsFileItem *item = firstSelectedPageItemDnd2())
        target->setValue(item->id);
}

void DragAndDropDialog2::on_btnEvalIdSel_clicked()
{
    pickSelectedId(ui->sbEvalId);
}

void DragAndDropDialog2::on_btnBackIdSel_clicked()
{
    pickSelectedId(ui->sbBackId);
}

void DragAndDropDialog2::on_btnCorrectIdSel_clicked()
{
    pickSelectedId(ui->sbCorrectId);
}

void DragAndDropDialog2::on_btnWrongIdSel_clicked()
{
    pickSelectedId(ui->sbWrongId);
}

void DragAndDropDialog2::on_btnDetailPosSet_clicked()
{
    // The stored area is loaded at every opening, so edits left behind by a cancelled visit do not
    // come back.
    positionDialog->setRect(detailArea);
    positionDialog->show();
}

void DragAndDropDialog2::slot_detailPos_accepted()
{
    detailArea = positionDialog->rect();
}

void DragAndDropDialog2::takeFieldColor(const QColor &color)
{
    // An invalid colour leaves both the member and the button unchanged, so fieldColor always
    // holds a colour that can be written.
    if (!color.isValid())
        return;
    fieldColor = color;
    ui->btnFieldColor->setStyleSheet(QStringLiteral("background-color: ") + color.name(QColor::HexRgb));
}

void DragAndDropDialog2::on_btnFieldColor_clicked()
{
    takeFieldColor(prompts::getColor(fieldColor, this, tr("Zvol barvu pozadí")));
}

void DragAndDropDialog2::slot_fieldColorSelect(const QColor &color)
{
    takeFieldColor(color);
}

void DragAndDropDialog2::on_btnCancel_clicked()
{
    reject();
}

void DragAndDropDialog2::on_btnOk_clicked()
{
    // The run stores the configuration as its last step.
    if (generate()) {
        accept();
        return;
    }
    // The dialog stays open with its entries for another try. The reason comes from the title's
    // last insert failure and is empty when no title is open.
    prompts::critical(this, tr("Generování skriptů"),
                         sentenceWithReason(tr("Nepodařilo se vygenerovat všechny skripty."),
                                            openTitle ? openTitle->lastInsertFailure() : QString()));
}

} // namespace vq

#include "moc_DragAndDropDialog2.cpp"
