/*
 * Builds the common controls of an exercise configurator and runs the dialog from loading to
 * saving. The constructor makes widgets, paths and defaults; finishConstruction, called once the
 * derived controls exist, connects the slots by object name, loads an existing file and builds the
 * rows. Row buttons find their row through a dynamic property and change the derived class's items
 * through virtual methods, after which the affected row widgets are set again. Preview and OK both
 * write the file through saveConfig, which gets its text from toXml.
 */
#include "templates/frame/ConfigDialogFrame.h"

#include "app/FloatKeyboard.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/BackgroundStyle.h"
#include "templates/common/ConfigXmlReading.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/frame/ExercisePreview.h"
#include "templates/frame/ExerciseSoundChoice.h"
#include "templates/frame/UpDownArrowImages.h"
#include "titledb/TitleFileWriter.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"
#include "util/XmlNesting.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QXmlStreamReader>

namespace vq {

namespace {

// The helpers create widgets without a parent; the dialog becomes their parent when their row
// joins the form layout.
QLabel *configFrameRowLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setMinimumHeight(26);
    return label;
}

QLineEdit *configFrameLineEdit(const QString &name, const QString &toolTip)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setToolTip(toolTip);
    return edit;
}

// The name must fit an on_<name>_clicked slot, because finishConstruction connects the buttons by
// it.
QPushButton *configFramePushButton(const QString &name, const QString &text, const QString &toolTip)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

// Calls none of the pure virtual methods, since the derived part does not exist yet while this
// runs; work that needs them waits for finishConstruction.
ConfigDialogFrame::ConfigDialogFrame(const QDir &folder, const QString &pageFile, const QString &configFileName,
                                     const QString &helpPage, QWidget *parent)
    : QDialog(parent), help(helpPage), pageFile(pageFile)
{
    resize(800, 500);
    setToolTip(QString());
    mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(6);
    mainLayout->setContentsMargins(11, 11, 11, 11);
    formLayout = new QFormLayout;
    formLayout->setSpacing(6);
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    mainLayout->addLayout(formLayout);

    label_5 = configFrameRowLabel(QStringLiteral("label_5"), tr("Pozadí:"));
    bgImg = configFrameLineEdit(QStringLiteral("bgImg"), tr("Obrázek na pozadí"));
    // Not typed into: the text comes from on_selBgImg_clicked, on_clearBgImg_clicked or code that
    // sets it.
    bgImg->setReadOnly(true);
    bgImg->setText(QStringLiteral("bg1.png"));
    selBgImg = configFramePushButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí"));
    clearBgImg = newResetButton(QStringLiteral("clearBgImg"), tr("Smazat pozadí"));
    selBgCol = newSwatchButton(QStringLiteral("selBgCol"));
    bgRow = new QHBoxLayout;
    // The list type is written out because the pointers are of different classes, from which a
    // bare brace list could not deduce one type.
    for (QWidget *w : std::initializer_list<QWidget *>{bgImg, selBgImg, clearBgImg, selBgCol})
        bgRow->addWidget(w);
    formLayout->addRow(label_5, bgRow);

    label_4 = configFrameRowLabel(QStringLiteral("label_4"), tr("Nadpis:"));
    hdrText = configFrameLineEdit(QStringLiteral("hdrText"), tr("Nadpis zobrazený v horní části cvičení "));
    selHdrFont = configFramePushButton(QStringLiteral("selHdrFont"), tr("Písmo"), tr("Písmo nadpisu"));
    selHdrCol = newSwatchButton(QStringLiteral("selHdrCol"));
    hdrRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{hdrText, selHdrFont, selHdrCol})
        hdrRow->addWidget(w);
    formLayout->addRow(label_4, hdrRow);

    label_19 = configFrameRowLabel(QStringLiteral("label_19"), tr("Úkol:"));
    label_19->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    todoText = configFrameLineEdit(QStringLiteral("todoText"), tr("Úkol zobrazený pod napisem"));
    selTodoFont = configFramePushButton(QStringLiteral("selTodoFont"), tr("Písmo"), tr("Písmo úkolu"));
    selTodoCol = newSwatchButton(QStringLiteral("selTodoCol"));
    todoRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{todoText, selTodoFont, selTodoCol})
        todoRow->addWidget(w);
    formLayout->addRow(label_19, todoRow);

    labelSound = configFrameRowLabel(QStringLiteral("labelSound"), tr("Zvuk:"));
    soundLabel1 = new QLabel(tr("Správně:"));
    soundLabel1->setObjectName(QStringLiteral("soundLabel1"));
    soundSrcOk = configFrameLineEdit(QStringLiteral("soundSrcOk"), tr("Zvuk správné odpovědi"));
    selSoundSrcOk = configFramePushButton(QStringLiteral("selSoundSrcOk"), tr("Vyber"), tr("Vybrat zvuk"));
    clearSoundSrcOk = newResetButton(QStringLiteral("clearSoundSrcOk"), tr("Smazat zvuk"));
    soundLabel2 = new QLabel(tr("  Chyba:"));
    soundLabel2->setObjectName(QStringLiteral("soundLabel2"));
    soundSrcErr = configFrameLineEdit(QStringLiteral("soundSrcErr"), tr("Zvuk chybné odpovědi"));
    selSoundSrcErr = configFramePushButton(QStringLiteral("selSoundSrcErr"), tr("Vyber"), tr("Vybrat zvuk"));
    clearSoundSrcErr = newResetButton(QStringLiteral("clearSoundSrcErr"), tr("Smazat zvuk"));
    soundRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{soundLabel1, soundSrcOk, selSoundSrcOk, clearSoundSrcOk,
                                                       soundLabel2, soundSrcErr, selSoundSrcErr, clearSoundSrcErr})
        soundRow->addWidget(w);
    formLayout->addRow(labelSound, soundRow);

    tableView = new QTableView;
    tableView->setObjectName(QStringLiteral("tableView"));
    mainLayout->addWidget(tableView);

    bottomRow = new QHBoxLayout;
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = configFramePushButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    saveButton = configFramePushButton(QStringLiteral("saveButton"), tr("OK"), QString());
    bottomRow->addWidget(keybButton);
    bottomRow->addStretch(1);
    bottomRow->addWidget(prevButton);
    bottomRow->addWidget(saveButton);
    mainLayout->addLayout(bottomRow);

    floatkeyboard::setupButton(keybButton, false);

    exerciseDir = folder;
    // Ends in a separator so that file names can be appended directly: folder "ex1" and page
    // "a.html" give "ex1/a.html" where the separator is a slash.
    folderPath = folder.path() + QDir::separator();
    configPath = folderPath + configFileName;

    // The setters also paint the swatch buttons, so these must have been created above.
    setBgColor(QColor(255, 255, 255));
    setHdrColor(QColor(0, 0, 0));
    setTodoColor(QColor(0, 0, 0));
    hdrFont = QFont(QFont().family(), 24);
    todoFont = QFont(QFont().family(), 18);

    pictureDialogTitle = tr("Zvol obrázek");
    pictureFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    soundDialogTitle = tr("Zvol zvuk");
    soundFilter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");

    createUpDownArrowPixmaps(arrowUpPixmap, arrowDownPixmap);
}

QPushButton *ConfigDialogFrame::newResetButton(const QString &name, const QString &toolTip)
{
    auto *button = configFramePushButton(name, QString(), toolTip);
    button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    button->setIconSize(QSize(16, 16));
    button->setMaximumSize(26, 26);
    return button;
}

// A textless square that shows a colour; setBgColor, setHdrColor and setTodoColor paint it.
QPushButton *ConfigDialogFrame::newSwatchButton(const QString &name)
{
    auto *button = configFramePushButton(name, QString(), QString());
    button->setFixedSize(26, 26);
    return button;
}

void ConfigDialogFrame::finishConstruction()
{
    // Looks through the children that exist now, so the derived controls must already be in the
    // dialog, and widgets that setRowWidgets creates later need their own connections. A second
    // call would connect the slots twice and run them twice per click.
    QMetaObject::connectSlotsByName(this);
    if (QFileInfo::exists(configPath)) {
        readConfig();
    } else {
        soundSrcOk->setText(QStringLiteral("ok.mp3"));
        soundSrcErr->setText(QStringLiteral("err.mp3"));
    }
    // Comes after readConfig because loading can change the number of rows.
    for (int row = 0; row < rowCount(); ++row)
        setRowWidgets(row);
    // A browser preview does not fit the touch frame.
    if (prefs.flag(PrefFlag::tabletOpt))
        prevButton->setEnabled(false);
}

bool ConfigDialogFrame::event(QEvent *event)
{
    // The help context sees each event first; the dialog then handles it as usual, whatever the
    // help did with it.
    help.helpEvent(event);
    return QDialog::event(event);
}

// Keeps the stored colour and its swatch in step. An invalid colour, which is how QColorDialog
// reports a cancelled choice, changes neither, so on_selBgCol_clicked can pass on the answer
// without a test of its own. The header and task colours follow the same rule.
void ConfigDialogFrame::setBgColor(const QColor &color)
{
    if (!color.isValid())
        return;
    bgColor = color;
    setBackgroundStyle(selBgCol, color);
}

void ConfigDialogFrame::setHdrColor(const QColor &color)
{
    if (!color.isValid())
        return;
    hdrColor = color;
    setBackgroundStyle(selHdrCol, color);
}

void ConfigDialogFrame::setTodoColor(const QColor &color)
{
    if (!color.isValid())
        return;
    todoColor = color;
    setBackgroundStyle(selTodoCol, color);
}

void ConfigDialogFrame::on_selBgCol_clicked()
{
    setBgColor(prompts::getColor(bgColor, this, tr("Zvol barvu pozadí")));
}

void ConfigDialogFrame::on_selHdrCol_clicked()
{
    setHdrColor(prompts::getColor(hdrColor, this, tr("Zvol barvu nadpisu")));
}

void ConfigDialogFrame::on_selTodoCol_clicked()
{
    setTodoColor(prompts::getColor(todoColor, this, tr("Zvol barvu zadání úkolu")));
}

void ConfigDialogFrame::on_selHdrFont_clicked()
{
    chooseFont(hdrFont, this);
}

void ConfigDialogFrame::on_selTodoFont_clicked()
{
    chooseFont(todoFont, this);
}

void ConfigDialogFrame::on_selBgImg_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí\u00AD"),
                                                     prompts::imageFileDialogPath(), pictureFilter);
    // An empty name means that nothing was chosen; both the field and the remembered folder stay
    // as they were.
    if (file.isEmpty())
        return;
    // imageFileDialogPath returns a reference, so this assignment is what makes the next picture
    // dialog start in the same folder.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // The field takes what importUserImage returns for the exercise folder, not the path that was
    // chosen.
    bgImg->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

// Empties the field and touches no picture file.
void ConfigDialogFrame::on_clearBgImg_clicked()
{
    bgImg->clear();
}

// Both sound buttons end here and differ just in the field they pass.
void ConfigDialogFrame::chooseSound(QLineEdit *field)
{
    chooseExerciseSound(this, field, soundDialogTitle, soundFilter, exerciseDir);
}

void ConfigDialogFrame::on_selSoundSrcOk_clicked()
{
    chooseSound(soundSrcOk);
}

void ConfigDialogFrame::on_clearSoundSrcOk_clicked()
{
    soundSrcOk->clear();
}

void ConfigDialogFrame::on_selSoundSrcErr_clicked()
{
    chooseSound(soundSrcErr);
}

void ConfigDialogFrame::on_clearSoundSrcErr_clicked()
{
    soundSrcErr->clear();
}

// toXml goes along as a callback, so the derived class supplies the text while saveConfigFile
// handles the path and the writing.
bool ConfigDialogFrame::saveConfig()
{
    return saveConfigFile(this, configPath, [this](QString &xml) { return toXml(xml); });
}

// The preview is given the page's path on disk, so the current controls are written first. This
// changes the exercise's file without asking confirmSave, and closing the dialog afterwards does
// not take it back.
void ConfigDialogFrame::on_prevButton_clicked()
{
    saveConfig();
    previewExercisePage(folderPath + pageFile, this);
}

void ConfigDialogFrame::on_saveButton_clicked()
{
    // A file that was not written keeps the dialog open: Accepted means
    // written to the caller, which then inserts the exercise.
    if (!confirmSave() || !saveConfig())
        return;
    // Reached after a successful save and done before accept, so the page is already unpacked when
    // the caller sees Accepted.
    MainWindow::unpackHtml5Exercise(folderPath + pageFile);
    accept();
}

// On false the message has already been shown, so a caller can simply return; document is meant to
// be used after true.
bool ConfigDialogFrame::openConfigForReading(QByteArray &document)
{
    if (readTitleXml(configPath, &document))
        return true;
    prompts::critical(this, tr("Chyba"), tr("Konfiguraci se nepodařilo načíst."));
    return false;
}

// The reader moves forward only, so elements have to be asked for in the order in which the file
// holds them.
bool ConfigDialogFrame::findConfigElement(QXmlStreamReader &reader, const QString &name)
{
    if (configXmlFindStart(reader, name))
        return true;
    prompts::critical(this, tr("Chyba"), tr("Nenalezen tag %1.").arg(name));
    return false;
}

// The view needs its model before this call, as a header without sections has no widths to set or
// restore.
void ConfigDialogFrame::initTable(QTableView *view, QByteArray &headerState, const QList<int> &defaultWidths)
{
    // The address is kept, not a copy: later resizes write through it, so the caller's array must
    // outlive this dialog.
    tableHeaderState = &headerState;
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setShowGrid(false);
    // An empty state means that no widths were remembered yet; the defaults are applied and stored
    // at once, so the next dialog using this array restores them.
    if (!headerState.isEmpty()) {
        view->horizontalHeader()->restoreState(headerState);
    } else {
        for (int column = 0; column < defaultWidths.size(); ++column)
            view->setColumnWidth(column, defaultWidths.at(column));
        headerState = view->horizontalHeader()->saveState();
    }
    // Connected last, so that applying the default widths does not save the state once per column.
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
            &ConfigDialogFrame::slot_hsbSectionResized);
}

// Saves the state of tableView, so that has to be the view given to initTable. The pointer is null
// until then.
void ConfigDialogFrame::slot_hsbSectionResized()
{
    if (tableHeaderState)
        *tableHeaderState = tableView->horizontalHeader()->saveState();
}

// Works inside a slot run by a signal; a direct call has no sender. That case, and a sender whose
// property is missing or no number, gives -1, which the three row slots refuse.
int ConfigDialogFrame::senderRow() const
{
    const QObject *source = sender();
    if (!source)
        return -1;
    bool ok = false;
    const int row = source->property(rowProperty()).toInt(&ok);
    return ok ? row : -1;
}

void ConfigDialogFrame::rowButUp()
{
    const int row = senderRow();
    // Row 0 has nothing above it. With three rows, row 2 changes places with row 1, and both get
    // their widgets set again to match the swapped items.
    if (row <= 0 || row >= rowCount())
        return;
    swapRows(row - 1, row);
    setRowWidgets(row - 1);
    setRowWidgets(row);
}

void ConfigDialogFrame::rowButDw()
{
    const int row = senderRow();
    // The last row has nothing below it: with three rows, row 1 can move down and row 2 cannot.
    if (row < 0 || row >= rowCount() - 1)
        return;
    swapRows(row, row + 1);
    setRowWidgets(row);
    setRowWidgets(row + 1);
}

void ConfigDialogFrame::rowButDel()
{
    // The row is checked before the question is asked, so a button without a valid row does
    // nothing at all.
    const int row = senderRow();
    if (row < 0 || row >= rowCount())
        return;
    if (prompts::warning(this, tr("Smazání\u00AD"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    removeRowItem(row);
    // The rows behind the removed one have moved up by one, so their widgets are set again.
    // Removing row 2 of five redoes rows 2 and 3 and leaves 0 and 1 alone.
    for (int r = row; r < rowCount(); ++r)
        setRowWidgets(r);
    announceLayoutChange();
    // Shows the row that took the place of the removed one, or the new last row: after removing
    // row 3 of four this is row 2. An empty table has none to show.
    if (rowCount() > 0)
        showNewRow(qMin(row, rowCount() - 1));
}

void ConfigDialogFrame::showNewRow(int row)
{
    // initTable leaves the table without selection, a mode in which selectRow does not select, so
    // single selection is switched on for a moment. Selecting makes the row current and scrolls it
    // into view; clearSelection then drops the highlight but keeps the current row.
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->selectRow(row);
    tableView->clearSelection();
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
}

} // namespace vq

#include "moc_ConfigDialogFrame.cpp"
