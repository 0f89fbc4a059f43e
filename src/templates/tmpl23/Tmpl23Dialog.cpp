/*
 * Runs the window in which an author sets up a blinking-text exercise. The constructor fills in
 * defaults, the first showEvent loads the file over them, and OK checks the levels, saves them and
 * closes only if that worked. The levels live in choices, which levelModel gets by pointer, while
 * the model keeps its own row count, so a change to the list needs a matching change of the count.
 * Colours are held in members as soon as they are chosen; most other settings stay in the widgets
 * until they are saved.
 */
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Tmpl23Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "app/Prompts.h"
#include "templates/tmpl23/Tmpl23DialogEdit.h"
#include "templates/tmpl23/Tmpl23DialogModel.h"
#include "titledb/TitleFileWriter.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QScrollBar>
#include <QToolButton>
#include <QMessageBox>
#include <QColorDialog>

namespace vq {

namespace {

// Dynamic property under which the buttons of a table row carry their row number for senderRow.
const char tmpl23RowProperty[] = "tmpl23";

// The style sheet that paints a colour button.
QString tmpl23Swatch(const QColor &color)
{
    // name() gives "#rrggbb" without alpha, so a half-transparent colour looks opaque on its
    // button.
    return QStringLiteral("background: ") + color.name();
}

// Rows of levels that do not suit the "Kombinovat" setting.
const QColor tmpl23UnsuitableRow(255, 204, 204);

} // namespace

Tmpl23Dialog::Tmpl23Dialog(const QDir &folder, const QString &pageFile_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Tmpl23Dialog), pageFile(pageFile_),
      helpContext(QStringLiteral("pages/instmpl23cfg.html")),
      configPath(folder.filePath(QStringLiteral("tmpl23_config.xml"))), exerciseDir(folder)
{
    ui->setupUi(this);
    // The form's fixed 64 pixels cut "Všechny" to its end; the size hint
    // measures that text, the least size does not.
    ui->sbMaxLevels->setMinimumWidth(qMax(ui->sbMaxLevels->minimumWidth(), ui->sbMaxLevels->sizeHint().width()));
    headerDialog = new GameHeaderDialog(folder, this);
    loaded = false;
    bgColor = QColor(Qt::black);
    fontColor = QColor(Qt::white);
    fontBoxesColor = QColor(Qt::black);
    ui->btnBgColor->setStyleSheet(tmpl23Swatch(bgColor));
    // These four boxes remain when there is no file or it cannot be read; otherwise loadConfig
    // clears them before it appends those of the file.
    for (const char *name : {"#fbe3d7", "#e1f0f6", "#eaf2e9", "#fefae9"}) {
        Tmpl23Box box;
        box.color = QColor(QLatin1String(name));
        boxes.append(box);
    }
    showBoxes();
    tableView = ui->tableView;
    // The model holds a pointer into this dialog, so it must not outlive it. The column widths are
    // set after setModel because the columns come from the model.
    levelModel = new Tmpl23DialogModel(&choices);
    tableView->setModel(levelModel);
    tableView->verticalHeader()->hide();
    tableView->setColumnWidth(0, 24);
    tableView->setColumnWidth(1, 24);
    tableView->setColumnWidth(3, 96);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tmpl23Dialog::~Tmpl23Dialog()
{
    // The view lets go of the model first, so that it does not work with one that is being
    // destroyed.
    tableView->setModel(nullptr);
    delete levelModel;
    delete headerDialog;
    delete ui;
}

bool Tmpl23Dialog::event(QEvent *event)
{
    helpContext.helpEvent(event);
    return QDialog::event(event);
}

void Tmpl23Dialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitPreviewColumn();
}

void Tmpl23Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (loaded)
        return;
    // Set before loading, so that a dialog hidden and shown again does not read the file twice:
    // loadConfig does not clear choices, and a second run would append the levels again over the
    // author's edits.
    loaded = true;
    if (!QFileInfo::exists(configPath))
        return;
    loadConfig();
    // So far loadConfig has only picked the name; the copy itself is made by the first save.
    if (partial && !backupName.isEmpty()) {
        prompts::warning(this, tr("Chyba"),
                         tr("Soubor %1 se podařilo načíst jen zčásti: dialog ukazuje jen to, co v něm "
                            "stálo před chybou. Před prvním uložením se původní soubor uschová vedle "
                            "nového jako %2.")
                             .arg(QFileInfo(configPath).fileName(), QFileInfo(backupName).fileName()),
                         QMessageBox::Ok);
    }
}

void Tmpl23Dialog::fitPreviewColumn()
{
    // Column 2 takes what the fixed columns leave: of 600 pixels, 600 - 24 - 24 - 96 = 456, less
    // the scroll bar when the table scrolls. In a very narrow table the sum goes below zero, hence
    // the qMax.
    int width = tableView->contentsRect().width() - tableView->columnWidth(0) - tableView->columnWidth(1)
                - tableView->columnWidth(3);
    if (tableView->verticalScrollBar()->maximum() > 0)
        width -= tableView->verticalScrollBar()->sizeHint().width();
    tableView->setColumnWidth(2, qMax(width, 0));
}

int Tmpl23Dialog::senderRow() const
{
    // Works only inside a slot called by a signal. A direct call has no sender, and a sender
    // without the property fails the conversion; both give -1, which the callers ignore.
    const QObject *from = sender();
    if (!from)
        return -1;
    bool ok = false;
    const int row = from->property(tmpl23RowProperty).toInt(&ok);
    return ok ? row : -1;
}

// --- modes and drawing rules

void Tmpl23Dialog::on_rbMemory_toggled(bool memory)
{
    // Memory mode fixes composed answers: ticking cbCombine runs on_cbCombine_toggled, which
    // disables cbRandom, and cbCombine is itself locked below. Leaving the mode unlocks cbCombine
    // but leaves it ticked.
    if (memory) {
        ui->cbRandom->setChecked(false);
        ui->cbCombine->setChecked(true);
    }
    if (ui->sbMaxLevels->value() < 1)
        ui->sbMaxLevels->setValue(10);
    // Lowering the maximum also cuts the value: 8 answers set in memory mode become 4 on leaving
    // it.
    ui->sbMinAnswers->setMaximum(memory ? 10 : 4);
    ui->cbKeepCards->setEnabled(!memory);
    ui->cbCombine->setEnabled(!memory);
    levelModel->refreshLayout();
}

void Tmpl23Dialog::on_cbKeepCards_toggled(bool keep)
{
    ui->sbMinAnswers->setEnabled(!keep);
}

void Tmpl23Dialog::on_cbRandom_toggled()
{
    // Reads both boxes instead of taking an argument, because on_cbCombine_toggled calls it too;
    // either tick is enough to enable the limit.
    ui->sbMaxLevels->setEnabled(ui->cbRandom->isChecked() || ui->cbCombine->isChecked());
}

void Tmpl23Dialog::on_cbCombine_toggled(bool combine)
{
    on_cbRandom_toggled();
    ui->cbRandom->setEnabled(!combine);
    markUnsuitableLevels();
}

void Tmpl23Dialog::markUnsuitableLevels()
{
    // Composed answers take one card of each level: a level of several
    // cards suits only the answers of its own.
    const bool combine = ui->cbCombine->isChecked();
    // Both bounds are needed: while a new level is being edited, choices already holds it but the
    // table has no row for it yet.
    for (int row = 0; row < levelModel->count && row < choices.size(); ++row) {
        const bool unsuitable = combine && choices.at(row).items.size() > 1;
        levelModel->setRowColor(row, unsuitable ? tmpl23UnsuitableRow : QColor(Qt::white));
    }
}

void Tmpl23Dialog::on_cbStyle_currentIndexChanged(int index)
{
    QStringList items;
    if (index == 0 || index == 2)
        items << tr("Vlevo") << tr("Na střed") << tr("Vpravo");
    else if (index == 1)
        items << tr("Nahoru") << tr("Na střed") << tr("Dolů");
    else
        return;
    // Refilling the list puts the alignment back to the first entry. Whoever sets both, as
    // readElements does, must set the style first and the alignment after it.
    ui->cbAlignment->clear();
    ui->cbAlignment->addItems(items);
    ui->cbAlignment->setCurrentIndex(0);
    ui->cbAlignment->setEnabled(true);
}

// --- pictures and colours

void Tmpl23Dialog::chooseImage(QLineEdit *field, const QString &title)
{
    const QString file = prompts::getOpenFileName(this, title, prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    // The function returns a reference, so this makes the next picture dialog open in the same
    // folder.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    field->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl23Dialog::on_btnBgAdd_clicked() { chooseImage(ui->bg, tr("Zvol obrázek pozadí")); }
void Tmpl23Dialog::on_btnBgReset_clicked() { ui->bg->clear(); }
void Tmpl23Dialog::on_btnNextAdd_clicked() { chooseImage(ui->btnNext, tr("Zvol obrázek")); }
void Tmpl23Dialog::on_btnNextReset_clicked() { ui->btnNext->clear(); }
void Tmpl23Dialog::on_btnBoxBgAdd1_clicked() { chooseImage(ui->boxBg1, tr("Zvol pozadí")); }
void Tmpl23Dialog::on_btnBoxBgAdd2_clicked() { chooseImage(ui->boxBg2, tr("Zvol pozadí")); }
void Tmpl23Dialog::on_btnBoxBgAdd3_clicked() { chooseImage(ui->boxBg3, tr("Zvol pozadí")); }
void Tmpl23Dialog::on_btnBoxBgAdd4_clicked() { chooseImage(ui->boxBg4, tr("Zvol pozadí")); }
void Tmpl23Dialog::on_btnBoxBgReset1_clicked() { ui->boxBg1->clear(); }
void Tmpl23Dialog::on_btnBoxBgReset2_clicked() { ui->boxBg2->clear(); }
void Tmpl23Dialog::on_btnBoxBgReset3_clicked() { ui->boxBg3->clear(); }
void Tmpl23Dialog::on_btnBoxBgReset4_clicked() { ui->boxBg4->clear(); }
void Tmpl23Dialog::on_btnFinalImageAdd_clicked() { chooseImage(ui->finalImage, tr("Zvol obrázek")); }
void Tmpl23Dialog::on_btnFinalImageReset_clicked() { ui->finalImage->clear(); }

void Tmpl23Dialog::on_btnBgColor_clicked()
{
    const QColor color = prompts::getColor(bgColor, this, tr("Zvol barvu pozadí"), QColorDialog::ShowAlphaChannel);
    if (color.isValid())
        setBgColor(color);
}

void Tmpl23Dialog::on_btnFontColor_clicked()
{
    const QColor color = prompts::getColor(fontColor, this, tr("Zvol barvu písma"));
    if (!color.isValid())
        return;
    fontColor = color;
    ui->btnFontColor->setStyleSheet(tmpl23Swatch(color));
}

void Tmpl23Dialog::on_btnFontBoxesColor_clicked()
{
    const QColor color = prompts::getColor(fontBoxesColor, this, tr("Zvol barvu písma"));
    if (!color.isValid())
        return;
    fontBoxesColor = color;
    ui->btnFontBoxesColor->setStyleSheet(tmpl23Swatch(color));
}

void Tmpl23Dialog::chooseBoxColor(int box)
{
    // Makes sure that indexes 0 to 3 exist before boxes.at(box) is read; box must stay in that
    // range, as the array of buttons has four entries.
    padBoxes();
    const QColor color = prompts::getColor(boxes.at(box).color, this, tr("Zvol barvu boxu"),
                                           QColorDialog::ShowAlphaChannel);
    if (!color.isValid())
        return;
    boxes[box].color = color;
    QPushButton *const buttons[] = {ui->btnBoxBg1, ui->btnBoxBg2, ui->btnBoxBg3, ui->btnBoxBg4};
    buttons[box]->setStyleSheet(tmpl23Swatch(color));
}

void Tmpl23Dialog::on_btnBoxBg1_clicked() { chooseBoxColor(0); }
void Tmpl23Dialog::on_btnBoxBg2_clicked() { chooseBoxColor(1); }
void Tmpl23Dialog::on_btnBoxBg3_clicked() { chooseBoxColor(2); }
void Tmpl23Dialog::on_btnBoxBg4_clicked() { chooseBoxColor(3); }

// --- levels

void Tmpl23Dialog::addLevelRow()
{
    // The level must already stand in choices at this index; only the table side is extended here.
    const int row = levelModel->count;
    ++levelModel->count;
    levelModel->setRowColor(row, QColor(Qt::white));
    // Deleted rows stay in the view, merely hidden. With viewRows at 3 and the count going from 2
    // back to 3, the hidden row is shown again; only a count of 4 enlarges the view.
    if (levelModel->count > levelModel->viewRows) {
        levelModel->viewRows = levelModel->count;
        levelModel->refreshLayout();
    } else {
        tableView->showRow(row);
    }
    if (row > 0)
        levelModel->refreshRow(row - 1);
    auto *remove = new QToolButton;
    remove->setText(QString(QChar(0x00D7)));
    // The number belongs to the table row, not to the level. After a delete the levels move up
    // while the buttons stay, so the number still finds the level now shown there. On a reused row
    // setIndexWidget replaces the old buttons.
    remove->setProperty(tmpl23RowProperty, row);
    connect(remove, &QToolButton::clicked, this, &Tmpl23Dialog::rowDelete);
    tableView->setIndexWidget(levelModel->index(row, 0), remove);
    auto *edit = new QPushButton(tr("Odpovědi"));
    edit->setProperty(tmpl23RowProperty, row);
    connect(edit, &QPushButton::clicked, this, qOverload<>(&Tmpl23Dialog::rowEdit));
    tableView->setIndexWidget(levelModel->index(row, 3), edit);
    markUnsuitableLevels();
    fitPreviewColumn();
}

void Tmpl23Dialog::addLevel(const Tmpl23Choice &level)
{
    choices.append(level);
    addLevelRow();
}

void Tmpl23Dialog::on_btnAdd_clicked()
{
    // The new level enters the list first because rowEdit works by index. It gets its table row
    // only once accepted; a cancelled editor takes it out again, and count was never touched.
    choices.append(Tmpl23Choice());
    if (rowEdit(choices.size() - 1))
        addLevelRow();
    else
        choices.removeLast();
}

bool Tmpl23Dialog::rowEdit(int row)
{
    if (row < 0 || row >= choices.size())
        return false;
    const bool combine = ui->cbCombine->isChecked();
    // The level is passed as const and the result is taken from editor.choice() only after
    // acceptance, so a cancelled editor changes nothing. With combine on the editor gets 1 instead
    // of 4, in line with markUnsuitableLevels, which then accepts just one card a level.
    Tmpl23DialogEdit editor(choices.at(row), combine ? 1 : 4, combine, exerciseDir, this);
    editor.setMode(ui->rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("memory"));
    const bool accepted = prompts::runDialog(&editor) == QDialog::Accepted;
    if (accepted) {
        const Tmpl23Choice edited = editor.choice();
        choices[row].type = edited.type;
        choices[row].items = edited.items;
        levelModel->refreshRow(row);
        levelModel->dataChanged(levelModel->index(row, 2), levelModel->index(row, 2));
        markUnsuitableLevels();
    }
    return accepted;
}

void Tmpl23Dialog::rowEdit()
{
    const int row = senderRow();
    if (row >= 0)
        rowEdit(row);
}

void Tmpl23Dialog::rowDelete()
{
    const int row = senderRow();
    if (row < 0 || row >= levelModel->count)
        return;
    if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The last table row is hidden, whichever level goes. Deleting row 0 of three leaves count 2,
    // hides row 2 and moves levels 1 and 2 up to rows 0 and 1. The count drops before the list
    // does, so it never exceeds choices.size(), and colours are redone after the shift.
    --levelModel->count;
    tableView->hideRow(levelModel->count);
    choices.removeAt(row);
    markUnsuitableLevels();
    levelModel->refreshLayout();
}

void Tmpl23Dialog::on_btnHeader_clicked()
{
    // headerXml writes the header only when this box is ticked, so opening the header editor ticks
    // it, and it stays ticked whatever the editor returns.
    ui->cbShowHeader->setChecked(true);
    prompts::runDialog(headerDialog);
}

namespace {

// A card of a picture level names a picture of the title, as the player
// looks it up beside its page. The picture is read confined to the folder of
// the open title (or of its home copy) that holds the exercise, else to the
// exercise folder itself, and only as a plain file: a fifo would block the
// reader for ever.
bool blinkingCardIsPicture(const QDir &exerciseDir, const QString &src)
{
    // A colon would allow a drive letter, a URL or a Qt resource path, and a backslash a Windows
    // path; a card name with either is not accepted as a picture.
    if (src.trimmed().isEmpty() || src.contains(QLatin1Char(':')) || src.contains(QLatin1Char('\\')))
        return false;
    // The ".." parts are resolved before the confinement check: "../img/a.png" seen from
    // "/title/ex" becomes "/title/img/a.png", which is then compared with the title folder.
    const QString path = QDir::cleanPath(exerciseDir.absoluteFilePath(src));
    const QString titleFolder = titleFolderFor(exerciseDir.absoluteFilePath(QStringLiteral("tmpl23_config.xml")));
    QFile picture;
    // canRead runs only on a file that was opened within the size limit. It checks that a format
    // is recognised and does not decode the whole picture.
    return openFileInside(titleFolder, path, maxTitleFileBytes, picture) && QImageReader(&picture).canRead();
}

} // namespace

QString Tmpl23Dialog::missingContent() const
{
    // Without a level the player offers no speed to start with.
    if (choices.isEmpty())
        return tr("Cvičení nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"Přidat\".");
    // The search stops at the first bad card. Levels are numbered from 0 here, so the third level
    // is reported with ID 2.
    for (int row = 0; row < choices.size(); ++row) {
        const Tmpl23Choice &level = choices.at(row);
        if (level.type != QLatin1String("images"))
            continue;
        for (const Tmpl23Item &item : level.items) {
            // The box and the flash of such a card stay empty.
            if (!blinkingCardIsPicture(exerciseDir, item.src))
                return tr("Karta \"%1\" v úrovni s ID %2 není obrázek, úroveň je přitom obrázková. Vyberte, prosím, "
                          "obrázek tlačítkem \"+\" v okně \"Odpovědi\", nebo nastavte úrovni typ \"Text\".")
                    .arg(item.src)
                    .arg(row);
        }
    }
    return QString();
}

void Tmpl23Dialog::on_btnOk_clicked()
{
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        // The first tab is brought forward before the refusal is shown, and the dialog stays open.
        ui->tabWidget->setCurrentIndex(0);
        refuseContent(nullptr, missing);
        return;
    }
    // A failed save has already told the author why; without accept the dialog keeps all the edits
    // for another try.
    if (saveConfig())
        accept();
}

} // namespace vq

#include "moc_Tmpl23Dialog.cpp"
