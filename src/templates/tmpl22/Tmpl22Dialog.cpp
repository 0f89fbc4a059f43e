/*
 * Drives the dialog of template 22: it sets up the grids, turns clicks and drops into changes of
 * their cells, and starts loading and saving. The constructor leaves an empty board; the first
 * show event reads the file over it, and the OK button goes through missingContent, saveConfig and
 * the unpacking before the dialog closes. Chosen pictures pass through chooseImages, and the slots
 * share the current cell of the item list in selectedItem. Slots of plain buttons are bound by
 * name in setupUi, so a renamed slot or widget loses its connection without a compile error,
 * whereas configureGrids connects the grids explicitly.
 */
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "titledb/TitleFileWriter.h"
#include "ui_Tmpl22Dialog.h"

#include "app/Prompts.h"
#include "dialogs/GameHeaderDialog.h"
#include "games/common/GameConfigFile.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl22/Tmpl22DialogGrid.h"
#include "templates/tmpl22/Tmpl22DialogGridLabel.h"
#include "util/ImageImport.h"
#include "util/XmlNesting.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QXmlStreamReader>

namespace vq {

namespace {

const QSize tmpl22DialogImportMaximum(1600, 1200);
const char tmpl22CommandFolder[] = ":/configurator/tmpl22/resources/images/tmpl22/";

} // namespace

// setupUi has to come first, as the calls after it use its widgets. The background set here stays
// in force when the file is missing or names no valid colour. headerDialog is a child of this
// dialog and is destroyed with it.
Tmpl22Dialog::Tmpl22Dialog(const QDir &folder, const QString &pageFile_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Tmpl22Dialog), pageFile(pageFile_), exerciseDir(folder),
      configPath(folder.filePath(QStringLiteral("tmpl22_config.xml"))),
      help(QStringLiteral("pages/instmpl22cfg.html"))
{
    ui->setupUi(this);
    headerDialog = new GameHeaderDialog(exerciseDir, this);
    setBgColor(QColor(QStringLiteral("#fff6c6")));
    configureGrids();
}

Tmpl22Dialog::~Tmpl22Dialog()
{
    delete ui;
}

QString Tmpl22Dialog::builtInFigure()
{
    return QStringLiteral(":/games/game1/resources/images/game1/worm_head.png");
}

void Tmpl22Dialog::configureGrids()
{
    const QString path = QStringLiteral("path");
    const QString command = QStringLiteral("command");

    // The kinds are plain strings shared with tmpl22EachCell, which uses them to pick the cells to
    // be saved; a cell of a new kind would not reach the file without a writer of its own. The
    // board has five columns and four rows until a grid element gives another size.
    ui->gameArea->setOwner(this);
    ui->gameArea->addAcceptedKind(path);
    ui->gameArea->addAcceptedKind(QStringLiteral("player"));
    ui->gameArea->setColumns(5, false);
    ui->gameArea->setRows(4, false);

    ui->itemList->setOwner(this);
    ui->itemList->addAcceptedKind(path);
    ui->itemList->setColumns(4, true);
    ui->itemList->setRows(1, true);
    ui->itemList->setHeightFromWidth(true);
    connect(ui->itemList, &Tmpl22DialogGrid::item_clicked, this, &Tmpl22Dialog::on_itemList_selected);

    ui->commandBar->setOwner(this);
    ui->commandBar->addAcceptedKind(command);
    ui->commandBar->setCellAspect(2.14);
    ui->commandBar->setColumns(1, false);
    ui->commandBar->setRows(1, false);
    ui->commandBar->setCellAlignment(-1, 0);
    ui->commandBar->setWidthFromHeight(true);
    connect(ui->commandBar, &Tmpl22DialogGrid::item_dropped, this, &Tmpl22Dialog::on_commandBar_dropped);

    ui->pathBar->setOwner(this);
    ui->pathBar->addAcceptedKind(path);
    ui->pathBar->setCellAspect(1.0);
    ui->pathBar->setColumns(1, false);
    ui->pathBar->setRows(1, false);
    ui->pathBar->setCellAlignment(-1, 0);
    ui->pathBar->setWidthFromHeight(true);
    connect(ui->pathBar, &Tmpl22DialogGrid::item_dropped, this, &Tmpl22Dialog::on_pathBar_dropped);
    connect(ui->gameArea, &Tmpl22DialogGrid::item_dropped, this, &Tmpl22Dialog::on_grid_dropped);

    ui->commandList->setOwner(this);
    ui->commandList->addAcceptedKind(command);
    ui->commandList->setCellAspect(2.14);
    ui->commandList->setColumns(4, false);
    ui->commandList->setRows(1, false);
    const QList<QPair<QString, QString>> commands{{QStringLiteral("arrow_forward.png"), QStringLiteral("forward")},
                                                 {QStringLiteral("arrow_backward.png"), QStringLiteral("backward")},
                                                 {QStringLiteral("arrow_left.png"), QStringLiteral("turn_left")},
                                                 {QStringLiteral("arrow_right.png"), QStringLiteral("turn_right")}};
    for (const auto &c : commands) {
        QString file = QLatin1String(tmpl22CommandFolder) + c.first;
        ui->commandList->addNamedItem(file, QString(), command, c.second, true, true);
    }

    ui->playerList->setOwner(this);
    ui->playerList->setColumns(1, false);
    ui->playerList->setRows(4, false);
    // The four figures differ in angle but share one picture file, so the cell at 0, 0 can stand
    // for them all when setPlayer or on_btnChgPlayer_clicked asks for the present file name.
    for (int angle : {0, 90, 180, 270}) {
        QString file = builtInFigure();
        ui->playerList->addTurnedItem(file, QString(), angle, QStringLiteral("player"), true, true);
    }
}

bool Tmpl22Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Tmpl22Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; reading the file again would overwrite the author's
    // unsaved changes.
    if (loaded)
        return;
    loaded = true;
    if (QFileInfo::exists(configPath))
        loadConfig();
}

void Tmpl22Dialog::setBgColor(const QColor &color)
{
    // Lets callers pass on a colour unchecked, as on_btnBgColor_clicked does; an invalid one
    // leaves the present background.
    if (!color.isValid())
        return;
    bgColor = color;
    ui->btnBgColor->setStyleSheet(QStringLiteral("background-color: ") + color.name(QColor::HexRgb));
    ui->btnBgColor->setAutoFillBackground(true);
}

// Returns the names given by importUserImage, in the order chosen. The list is empty when the
// author picks nothing, and a picture that could not be imported is an empty name within it. A
// caller about to replace a picture therefore tests both the list and its first name.
QStringList Tmpl22Dialog::chooseImages(bool several)
{
    const QString caption = tr("Zvol obrázek");
    const QString filter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    QStringList files;
    if (several) {
        files = prompts::getOpenFileNames(this, caption, prompts::imageFileDialogPath(), filter);
    } else {
        const QString file = prompts::getOpenFileName(this, caption, prompts::imageFileDialogPath(), filter);
        if (!file.isEmpty())
            files << file;
    }
    if (files.isEmpty())
        return files;
    prompts::imageFileDialogPath() = QFileInfo(files.first()).absolutePath();
    QStringList names;
    for (const QString &file : qAsConst(files))
        names << importUserImage(file, exerciseDir, tmpl22DialogImportMaximum, Qt::KeepAspectRatio);
    return names;
}

void Tmpl22Dialog::on_btnAddItems_clicked()
{
    const QStringList names = chooseImages(true);
    for (QString name : names) {
        // A picture that could not be brought in adds nothing.
        if (!name.isEmpty())
            ui->itemList->addImageItem(name, QString(), QStringLiteral("path"), true, false);
    }
}

void Tmpl22Dialog::on_grid_dropped(Tmpl22DialogGridLabel *label)
{
    if (!label || label->kind() != QLatin1String("player"))
        return;
    // The board holds one player: once a figure has landed, it is taken off the other cells. The
    // cell just dropped on is spared by comparing labels.
    for (int r = 0; r < ui->gameArea->rowCount(); ++r) {
        for (int c = 0; c < ui->gameArea->columnCount(); ++c) {
            if (ui->gameArea->labelAt(c, r) != label)
                ui->gameArea->removePlayerAt(c, r);
        }
    }
}

void Tmpl22Dialog::growBar(Tmpl22DialogGrid *bar, Tmpl22DialogGridLabel *label)
{
    // Keeps a free cell at the end: a bar of 3 columns grows to 4 when the third is filled, while
    // a drop on the first or second leaves it at 3.
    if (label && label == bar->lastLabel())
        bar->setColumns(bar->columnCount() + 1, false);
}

void Tmpl22Dialog::on_commandBar_dropped(Tmpl22DialogGridLabel *label)
{
    growBar(ui->commandBar, label);
}

void Tmpl22Dialog::on_pathBar_dropped(Tmpl22DialogGridLabel *label)
{
    growBar(ui->pathBar, label);
}

// A null label just drops the selection. selectedItem is a QPointer, so it turns null by itself if
// the label is deleted.
void Tmpl22Dialog::on_itemList_selected(Tmpl22DialogGridLabel *label)
{
    if (selectedItem)
        selectedItem->unmarkSelected();
    selectedItem = label;
    if (!label)
        return;
    label->markSelected();
    ui->btnChangeItem->setEnabled(true);
    ui->btnRemoveItem->setEnabled(true);
}

void Tmpl22Dialog::on_btnHeader_clicked()
{
    ui->cbShowHeader->setChecked(true);
    prompts::runDialog(headerDialog);
}

void Tmpl22Dialog::on_btnBgColor_clicked()
{
    setBgColor(prompts::getColor(bgColor, this, tr("Zvol barvu pozadí"), QColorDialog::ShowAlphaChannel));
}

// With content missing or a failed write the dialog stays open and keeps the author's work. The
// unpacking comes after the write and accept comes last.
void Tmpl22Dialog::on_btnOk_clicked()
{
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        refuseContent(nullptr, missing);
        return;
    }
    if (!saveConfig())
        return;
    MainWindow::instance();
    MainWindow::unpackHtml5Exercise(exerciseDir.filePath(pageFile));
    accept();
}

void Tmpl22Dialog::on_btnCancel_clicked()
{
    reject();
}

void Tmpl22Dialog::on_rbImgDefault_toggled(bool checked)
{
    Tmpl22DialogGrid *list = ui->itemList;
    for (int r = 0; r < list->rowCount(); ++r) {
        for (int c = 0; c < list->columnCount(); ++c) {
            Tmpl22DialogGridLabel *cell = list->labelAt(c, r);
            if (!cell || cell->isEmptyCell())
                continue;
            const bool alt = !checked && !cell->altFileName().isEmpty();
            const QPixmap picture = list->loadPicture(alt ? cell->altFileName() : cell->fileName());
            // The cell keeps its item while its picture changes.
            const QString kind = cell->kind();
            const QString file = cell->fileName();
            const QString altFile = cell->altFileName();
            const QString name = cell->itemName();
            const int angle = cell->angle();
            // Tested before the cell is touched, so an item whose picture cannot be loaded stays
            // as it was.
            if (picture.isNull())
                continue;
            cell->setAngle(0);
            cell->setImage(picture);
            cell->setKind(kind);
            cell->setFileName(file);
            cell->setAltFileName(altFile);
            cell->setItemName(name);
            cell->setAngle(angle);
            cell->setUseAlt(alt);
        }
    }
}

void Tmpl22Dialog::on_btnChangeItem_clicked()
{
    // An entry emptied by a right click has no file whose copies could
    // follow; changing it would reach every empty cell.
    if (!selectedItem || selectedItem->isEmptyCell())
        return;
    const QStringList names = chooseImages(false);
    if (names.isEmpty() || names.first().isEmpty())
        return;
    const QString fresh = names.first();
    const QString old = selectedItem->fileName();
    const QString kind = selectedItem->kind();
    const QString altFile = selectedItem->altFileName();
    // Copies on the board and the path bar are looked up by the item's main file name, even when
    // it is the alternative that changes. With a.png and alternative b.png, choosing c.png gives
    // the item c.png and b.png in default mode, but a.png and c.png in alternative mode.
    if (ui->rbImgDefault->isChecked()) {
        ui->pathBar->replaceFile(fresh, old);
        ui->gameArea->replaceFile(fresh, old);
    } else {
        ui->pathBar->replaceAltFile(fresh, old);
        ui->gameArea->replaceAltFile(fresh, old);
    }
    const QPixmap picture = ui->itemList->loadPicture(fresh);
    if (picture.isNull())
        return;
    selectedItem->setImage(picture);
    selectedItem->setKind(kind);
    if (ui->rbImgDefault->isChecked()) {
        selectedItem->setFileName(fresh);
        selectedItem->setAltFileName(altFile);
    } else {
        selectedItem->setFileName(old);
        selectedItem->setAltFileName(fresh);
    }
}

void Tmpl22Dialog::on_btnRemoveItem_clicked()
{
    if (!selectedItem)
        return;
    selectedItem->unmarkSelected();
    // A null picture empties the cell. The pointer is cleared before compact runs on the list, so
    // the change and remove buttons cannot act on a cell that is no longer the chosen item.
    selectedItem->setImage(QPixmap());
    selectedItem = nullptr;
    ui->itemList->compact(true);
    ui->btnChangeItem->setEnabled(false);
    ui->btnRemoveItem->setEnabled(false);
}

void Tmpl22Dialog::on_btnChgPlayer_clicked()
{
    const QStringList names = chooseImages(false);
    if (names.isEmpty() || names.first().isEmpty())
        return;
    Tmpl22DialogGridLabel *first = ui->playerList->labelAt(0, 0);
    if (!first)
        return;
    // Read before the replacing, because the second call changes the very cell the name comes
    // from, and both grids are searched for the old name.
    const QString old = first->fileName();
    ui->gameArea->replaceFile(names.first(), old);
    ui->playerList->replaceFile(names.first(), old);
}

void Tmpl22Dialog::on_btnPath_clicked()
{
    const QStringList names = chooseImages(false);
    if (!names.isEmpty())
        ui->pathSrc->setText(names.first());
}

void Tmpl22Dialog::on_btnPathDel_clicked()
{
    // With this text empty, playerXml leaves the path attribute out.
    ui->pathSrc->clear();
}

void Tmpl22Dialog::loadConfig()
{
    // The reader calls itself for every nested element: a file nested too
    // deep is not read.
    QByteArray document;
    if (!readTitleXml(configPath, &document)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."),
                                QMessageBox::Ok);
        return;
    }
    QXmlStreamReader reader(document);
    readXml(reader, QString());
    // use_alt is read before the items inside its element, so a toggle caused by it came too early
    // for them. The slot is run here once more, now that they are in the list.
    if (ui->rbImgAlternative->isChecked())
        on_rbImgDefault_toggled(false);
}

bool Tmpl22Dialog::saveConfig()
{
    // Written whole or not at all: a failed write keeps the former file.
    return writeGameConfig(this, configPath, toXml());
}

} // namespace vq

#include "moc_Tmpl22Dialog.cpp"
