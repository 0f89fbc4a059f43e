/*
 * Lets the author set up one exercise and stores it as the configuration in the exercise folder.
 * The constructor fills the widgets with defaults and then, when the folder already holds a
 * configuration, lays what parseConfig reads from it over them. Colours, fonts and places live in
 * members, while the other settings live in the widgets themselves. Saving and previewing both go
 * through writeAndUnpack, which gathers the two kinds of state through buildConfig, writes the
 * bytes and has the player unpacked; of the two, only saving closes the dialog.
 */
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "titledb/TitleFileWriter.h"
#include "ui_Tmpl2Dialog.h"

#include "app/ComboBoxHook.h"
#include "mainwindow/MainWindow.h"
#include "templates/frame/ConfigFileSave.h"
#include "net/BrowserWindows.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>

namespace vq {

namespace {

// Used both by the load in the constructor and by the write in writeAndUnpack, so a saved exercise
// is found again at the next opening.
const char tmpl2ConfigName[] = "tmpl2_sample.xml";

// name() gives the six-digit form, so white becomes "background: #ffffff" and an alpha value is
// dropped.
void tmpl2PaintButton(QPushButton *button, const QColor &color)
{
    button->setStyleSheet(QStringLiteral("background: ") + color.name());
}

} // namespace

Tmpl2Dialog::Tmpl2Dialog(const QDir &folder, const QString &pageFile_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Tmpl2Dialog), exerciseDir(folder), pageFile(pageFile_),
      help(QStringLiteral("pages/instmpl2cfg.html"))
{
    ui->setupUi(this);
    ui->cbConfirm->hide();
    floatkeyboard::setupButton(ui->keybButton, false);
    adjustComboBox(ui->fontSize);
    // The labels from the form are kept before a mode change can overwrite them;
    // on_mode_currentIndexChanged puts them back when mode 1 is left.
    zadatText = ui->zadatButton->text();
    zrusitText = ui->zrusitButton->text();
    const QIcon reset(QStringLiteral(":/graphicstoolbox/resources/images/reset.png"));
    ui->clearBgImg->setIcon(reset);
    ui->clearBgExerciseImg->setIcon(reset);

    // Pasted text arrives without its formatting, so a foreign link cannot come in with it and be
    // taken for a marked place.
    ui->textEdit->setAcceptRichText(false);
    ui->textEdit->setAutoFormatting(QTextEdit::AutoNone);
    ui->textEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->textEdit->setHtml(QString());
    actChange = new QAction(tr("Změnit"), this);
    actCancel = new QAction(tr("Zrušit"), this);
    actMath = new QAction(tr("Matematika"), this);
    connect(actChange, &QAction::triggered, this, &Tmpl2Dialog::slot_zadatMoznosti);
    connect(actCancel, &QAction::triggered, this, &Tmpl2Dialog::slot_zrusitMoznosti);
    connect(actMath, &QAction::triggered, this, &Tmpl2Dialog::slot_generMath);
    connect(ui->textEdit, &QTextEdit::customContextMenuRequested, this,
            &Tmpl2Dialog::slot_contextMenu);
    // Connected after the setHtml above, so that call does not reach slot_changed. Both signals
    // are needed: moving the cursor changes which place is under it, and editing can remove the
    // last link.
    connect(ui->textEdit, &QTextEdit::cursorPositionChanged, this, &Tmpl2Dialog::slot_changed);
    connect(ui->textEdit, &QTextEdit::textChanged, this, &Tmpl2Dialog::slot_changed);

    headerFont = QFont(QStringLiteral("arial"), 24);
    headerColor = QColor(Qt::black);
    todoFont = QFont();
    todoFont.setPointSize(18);
    backgroundColor = QColor(Qt::white);
    exerciseColor = QColor(Qt::white);
    setTodoColor(QColor(Qt::black));
    ui->bgImg->setText(QStringLiteral("bg1.png"));
    ui->bgExerciseImg->setText(QStringLiteral("bg3.png"));
    for (int size = 1; size <= 99; ++size)
        ui->fontSize->addItem(QString::number(size));
    ui->fontSize->setCurrentText(QStringLiteral("20"));
    ui->hdrText->setText(tr("Nadpis cvičení"));

    const QString path = exerciseDir.path() + QDir::separator() + QLatin1String(tmpl2ConfigName);
    if (QFileInfo::exists(path)) {
        int mode = 0;
        bool confirm = false;
        QString text;
        QString workspaceImage;
        QString exerciseImage;
        QString headerText;
        QString taskText;
        QString fontSize;
        QColor taskColor;
        bool hasPlaces = false;
        QString error;
        QByteArray document;
        // The background colour and the two fonts are handed over as members, so they keep the
        // defaults set above where the file gives no value. The locals reach the widgets further
        // down.
        if (readTitleText(path, &document))
            error = parseConfig(document, mode, confirm, text, places, workspaceImage,
                                backgroundColor, headerFont, headerColor, headerText, todoFont,
                                taskColor, taskText, exerciseImage, exerciseColor, fontSize,
                                hasPlaces);
        else
            error = tr("Konfiguraci se nepodařilo načíst.");
        if (!error.isEmpty())
            prompts::information(nullptr, tr("Chyba"), error);
        ui->mode->setCurrentIndex(mode);
        // Called directly because the combo box emits no signal when its index stays the same, as
        // when mode 0 is set on a box already at 0.
        on_mode_currentIndexChanged(mode);
        ui->cbConfirm->setChecked(confirm);
        ui->textEdit->setHtml(text);
        ui->bgImg->setText(workspaceImage);
        ui->hdrText->setText(headerText);
        ui->todoText->setText(taskText);
        ui->bgExerciseImg->setText(exerciseImage);
        setTodoColor(taskColor);
        // An empty size means the file gave no whole number, and the preselected 20 stays. A size
        // outside the list, such as 120, is appended as the last entry, so the next save writes it
        // again instead of another size.
        if (!fontSize.isEmpty()) {
            int index = ui->fontSize->findText(fontSize, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index < 0) {
                ui->fontSize->addItem(fontSize);
                index = ui->fontSize->count() - 1;
            }
            ui->fontSize->setCurrentIndex(index);
        }
        // Has to follow setHtml, which fires slot_changed; that slot sets the same two buttons by
        // looking for links in the text.
        ui->saveButton->setEnabled(hasPlaces);
        ui->prevButton->setEnabled(hasPlaces);
    }
    tmpl2PaintButton(ui->selBgCol, backgroundColor);
    tmpl2PaintButton(ui->selBgExerciseCol, exerciseColor);
    tmpl2PaintButton(ui->selHdrCol, headerColor);
    if (prompts::isTouchInterface())
        ui->prevButton->setEnabled(false);
}

// Defined here because the header only declares Ui::Tmpl2Dialog, and the unique_ptr needs the
// complete type to delete it.
Tmpl2Dialog::~Tmpl2Dialog() = default;

bool Tmpl2Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

// An invalid colour changes neither the member nor the button. The constructor can therefore pass
// a colour that the file never set, and on_selTodoCol_clicked the picker's result unchecked.
void Tmpl2Dialog::setTodoColor(const QColor &color)
{
    if (!color.isValid())
        return;
    todoColor = color;
    tmpl2PaintButton(ui->selTodoCol, todoColor);
}

void Tmpl2Dialog::on_mode_currentIndexChanged(int index)
{
    ui->cbConfirm->setVisible(index == 1);
    if (index == 1) {
        ui->zadatButton->setText(tr("Zadat"));
        ui->zrusitButton->setText(tr("Zrušit"));
    } else {
        ui->zadatButton->setText(zadatText);
        ui->zrusitButton->setText(zrusitText);
    }
}

QString Tmpl2Dialog::chooseImage(const QString &caption)
{
    const QString file = prompts::getOpenFileName(
        this, caption, prompts::imageFileDialogPath(),
        tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    if (file.isEmpty())
        return QString();
    // The function returns a reference, so this assignment makes the next image dialog start in
    // the folder just used.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // The field gets the name the import returns, not the chosen path. Callers read an empty
    // result as "nothing chosen" and leave their field alone.
    return importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio);
}

// The on_..._clicked slots are connected by name in setupUi, so renaming a slot or its widget in
// the form drops the connection without a compile error.
void Tmpl2Dialog::on_selBgImg_clicked()
{
    const QString image = chooseImage(tr("Zvol obrázek pozadí"));
    if (!image.isEmpty())
        ui->bgImg->setText(image);
}

// With the field empty, buildConfig writes an empty background attribute.
void Tmpl2Dialog::on_clearBgImg_clicked()
{
    ui->bgImg->clear();
}

void Tmpl2Dialog::on_selBgExerciseImg_clicked()
{
    const QString image = chooseImage(tr("Zvol obrázek pozadí výřezu"));
    if (!image.isEmpty())
        ui->bgExerciseImg->setText(image);
}

void Tmpl2Dialog::on_clearBgExerciseImg_clicked()
{
    ui->bgExerciseImg->clear();
}

void Tmpl2Dialog::on_selBgCol_clicked()
{
    const QColor color = prompts::getColor(backgroundColor, this, tr("Zvol barvu pozadí"));
    if (!color.isValid())
        return;
    backgroundColor = color;
    tmpl2PaintButton(ui->selBgCol, backgroundColor);
}

void Tmpl2Dialog::on_selBgExerciseCol_clicked()
{
    const QColor color = prompts::getColor(exerciseColor, this, tr("Zvol barvu výřezu"));
    if (!color.isValid())
        return;
    exerciseColor = color;
    tmpl2PaintButton(ui->selBgExerciseCol, exerciseColor);
}

void Tmpl2Dialog::on_selHdrCol_clicked()
{
    const QColor color = prompts::getColor(headerColor, this, tr("Zvol barvu nadpisu"));
    if (!color.isValid())
        return;
    headerColor = color;
    tmpl2PaintButton(ui->selHdrCol, headerColor);
}

void Tmpl2Dialog::on_selTodoCol_clicked()
{
    setTodoColor(prompts::getColor(todoColor, this, tr("Zvol barvu zadání úkolu")));
}

// Of this font only the family and the point size reach the file, so bold or italic is not kept
// after reopening.
void Tmpl2Dialog::on_selHdrFont_clicked()
{
    chooseFont(headerFont, this);
}

void Tmpl2Dialog::on_selTodoFont_clicked()
{
    chooseFont(todoFont, this);
}

// The document is built completely in memory first; when that fails, the file on disk has not been
// touched.
bool Tmpl2Dialog::writeConfigFile(const QString &path)
{
    QString error;
    QByteArray data;
    buildConfig(error, data, ui->mode->currentIndex(), ui->cbConfirm->isChecked(),
                ui->textEdit->toHtml(), places, ui->bgImg->text(), backgroundColor, headerFont,
                headerColor, ui->hdrText->text(), todoFont, todoColor, ui->todoText->text(),
                ui->bgExerciseImg->text(), exerciseColor, ui->fontSize->currentText());
    if (!error.isEmpty()) {
        prompts::warning(this, tr("Sestavení konf. souboru"), error);
        return false;
    }
    // The shared writer: the file whole or the former one kept, and a full
    // disk named as such.
    return saveConfigFile(this, path, data, WizardWriteForm::BuiltBytes);
}

// The unpacking runs whichever way the write went, and only the result of the write is returned.
bool Tmpl2Dialog::writeAndUnpack()
{
    const bool written = writeConfigFile(exerciseDir.path() + QDir::separator()
                                         + QLatin1String(tmpl2ConfigName));
    MainWindow::unpackHtml5Exercise(exerciseDir.path() + QLatin1Char('/') + pageFile);
    return written;
}

void Tmpl2Dialog::on_saveButton_clicked()
{
    // The caller takes an accepted dialog as a written file: a file that
    // could not be written keeps the dialog open after its message.
    if (writeAndUnpack())
        accept();
}

// The preview uses the real configuration in the exercise folder, not a temporary copy, so what
// was previewed stays written even if the dialog is cancelled afterwards.
void Tmpl2Dialog::on_prevButton_clicked()
{
    writeAndUnpack();
    QString page = exerciseDir.path() + QLatin1Char('/') + pageFile;
    execLocalFileInBrowser(page, this);
}

} // namespace vq

#include "moc_Tmpl2Dialog.cpp"
