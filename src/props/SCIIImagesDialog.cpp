/*
 * Edits an ordered list of picture paths, one of them marked as the right one, in a table whose
 * cells are real widgets. The dialog works on its own copy of the list, and the model is given
 * that copy's address. setupRow builds a row's seven widgets from the list and stamps the row
 * number on each, and the slots read that number back through senderRow. A slot that changes the
 * list therefore has to set up the affected rows again, or their widgets would show and report old
 * data.
 */
#include "props/SCIIImagesDialog.h"
#include "titledb/ItemKinds.h"
#include "ui_SCIIImagesDialog.h"

#include "lists/ShowMediaList.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "props/SCIIImagesDialogImagesModel.h"
#include "templates/frame/UpDownArrowImages.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

namespace vq {

namespace {

const char *const rowProperty = "scii";

} // namespace

SCIIImagesDialog::SCIIImagesDialog(const QStringList &images, int correctIndex, QWidget *parent)
    : QDialog(parent), ui(new Ui::SCIIImagesDialog), correct(correctIndex), imageList(images)
{
    baseFolder = titlecontext::docFolderPath(titlecontext::homeMode != 0);
    ui->setupUi(this);
    tableView = ui->tableView;
    model = new SCIIImagesDialogImagesModel(&imageList, this);
    tableView->setModel(model);
    tableView->verticalHeader()->hide();
    tableView->verticalHeader()->setDefaultSectionSize(48);
    const int widths[7] = {25, 50, 75, 400, 50, 25, 25};
    for (int column = 0; column < 7; ++column)
        tableView->setColumnWidth(column, widths[column]);
    // The arrows have to exist before the loop, as setupRow puts them into the buttons.
    createUpDownArrowPixmaps(upArrow, downArrow);
    for (int row = 0; row < imageList.size(); ++row)
        setupRow(row);
}

SCIIImagesDialog::~SCIIImagesDialog()
{
    delete ui;
}

// Also used to refresh a row: setIndexWidget replaces the old widgets and frees them with
// deleteLater, so a button whose click is being handled outlives its slot. A row outside the list
// is ignored.
void SCIIImagesDialog::setupRow(int row)
{
    if (row < 0 || row >= imageList.size())
        return;
    const QString source = imageList.at(row);
    const auto mark = [row](QWidget *widget) {
        widget->setProperty(rowProperty, row);
        return widget;
    };
    auto *del = new QToolButton;
    del->setText(QStringLiteral("\u00D7"));
    connect(del, &QToolButton::clicked, this, &SCIIImagesDialog::rowButDel);
    auto *edit = new QToolButton;
    edit->setText(tr("Změnit"));
    connect(edit, &QToolButton::clicked, this, &SCIIImagesDialog::rowButEdit);
    auto *right = new QCheckBox;
    right->setChecked(row == correct);
    connect(right, &QCheckBox::clicked, this, &SCIIImagesDialog::rowCbClicked);
    auto *text = new QPlainTextEdit(source);
    text->setEnabled(false);
    auto *preview = new QLabel;
    preview->setFixedSize(48, 48);
    // Only pictures inside the title are read; anything else shows nothing.
    const QString file = resolveInside(baseFolder, source);
    // A path that resolves to nothing, is no file or cannot be read leaves the preview blank, and
    // the row can still be edited.
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        const QImage picture = readLimitedThumbnail(file, maxPicturePixels(), 48);
        if (!picture.isNull())
            preview->setPixmap(QPixmap::fromImage(picture.scaled(48, 48, Qt::KeepAspectRatio, Qt::FastTransformation)));
    }
    auto *upButton = new QToolButton;
    upButton->setIcon(QIcon(upArrow));
    connect(upButton, &QToolButton::clicked, this, &SCIIImagesDialog::rowButUp);
    auto *downButton = new QToolButton;
    downButton->setIcon(QIcon(downArrow));
    connect(downButton, &QToolButton::clicked, this, &SCIIImagesDialog::rowButDown);
    // The order here is the column order. rowCbClicked looks for the checkbox in column 2, so
    // moving it means changing both places.
    QWidget *widgets[7] = {del, edit, right, text, preview, upButton, downButton};
    for (int column = 0; column < 7; ++column)
        tableView->setIndexWidget(model->index(row, column), mark(widgets[column]));
}

// Works only inside a slot started by a row's widget. Without a sender it gives -1, which the
// moving, editing and deleting slots turn down.
int SCIIImagesDialog::senderRow() const
{
    const QObject *from = sender();
    return from ? from->property(rowProperty).toInt() : -1;
}

void SCIIImagesDialog::rowCbClicked(bool checked)
{
    auto *box = qobject_cast<QCheckBox *>(sender());
    if (!checked) {
        // The right picture cannot be unset, only moved to another row.
        if (box)
            box->setChecked(true);
        return;
    }
    correct = senderRow();
    for (int row = 0; row < imageList.size(); ++row) {
        // setChecked emits no clicked signal, so clearing the other boxes does not call this slot
        // again.
        if (auto *other = qobject_cast<QCheckBox *>(tableView->indexWidget(model->index(row, 2))))
            other->setChecked(row == correct);
    }
}

void SCIIImagesDialog::rowButUp()
{
    const int row = senderRow();
    // The first row has nothing above it to change places with.
    if (row <= 0 || row >= imageList.size())
        return;
    imageList.swapItemsAt(row - 1, row);
    setupRow(row - 1);
    setupRow(row);
}

void SCIIImagesDialog::rowButDown()
{
    const int row = senderRow();
    // The last row cannot go down: with three rows, row 2 gives 3 >= 3.
    if (row < 0 || row + 1 >= imageList.size())
        return;
    imageList.swapItemsAt(row, row + 1);
    setupRow(row + 1);
    setupRow(row);
}

void SCIIImagesDialog::rowButDel()
{
    const int row = senderRow();
    if (prompts::warning(this, tr("Smazání") + QChar(0x00AD), tr("Opravdu smazat?"),
                         QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (row >= 0 && row < imageList.size()) {
        imageList.removeAt(row);
        // The rows behind the removed one have moved up, but their widgets still carry the old
        // numbers. Deleting row 1 of four sets up rows 1 and 2 again.
        for (int r = row; r < imageList.size(); ++r)
            setupRow(r);
    }
    model->announceLayoutChange();
}

// Returns a null string when the picker is cancelled or the chosen item is no image; the callers
// test isNull() and then change nothing.
QString SCIIImagesDialog::pickImageSource()
{
    const int pageId = openTitle ? openTitle->activePageId() : -1;
    ShowMediaList picker(false, 3, -1, pageId);
    picker.setTypeFilter(QStringLiteral("image"));
    picker.load(true, false, false);
    QString source;
    if (prompts::runDialog(&picker) == QDialog::Accepted) {
        if (picker.selectedItemType() == itemkind::image) {
            source = picker.selectedItemSource();
            // An image without a source gets a string that is not null, so that it is not mistaken
            // for a cancelled choice.
            if (source.isNull())
                source = QStringLiteral("");
        } else {
            prompts::critical(this, tr("Chyba"), tr("Vybraná položka není obrázek."), QMessageBox::Ok);
        }
    }
    return source;
}

void SCIIImagesDialog::on_pushButtonNew_clicked()
{
    const QString source = pickImageSource();
    if (source.isNull())
        return;
    // The list grows first, because setupRow rejects a row beyond its end.
    imageList.append(source);
    setupRow(imageList.size() - 1);
    model->announceLayoutChange();
}

void SCIIImagesDialog::rowButEdit()
{
    const int row = senderRow();
    const QString source = pickImageSource();
    if (source.isNull() || row < 0 || row >= imageList.size())
        return;
    // The row keeps its place, so setupRow ticks the new picture if the old one was the right one.
    imageList.replace(row, source);
    setupRow(row);
    model->announceLayoutChange();
}

void SCIIImagesDialog::on_pushButtonOK_clicked()
{
    accept();
}

void SCIIImagesDialog::on_pushButtonCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_SCIIImagesDialog.cpp"
