#include "games/game4/Game4Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game4Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game4/Game4DialogSettings.h"
#include "app/Prompts.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QMessageBox>

namespace vq {

Game4Dialog::Game4Dialog(const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game4Dialog), help(QStringLiteral("pages/insgame4cfg.html"))
{
    configPath = folder_.filePath(QStringLiteral("game4_config.xml"));
    folder = folder_;
    ui->setupUi(this);
    header = new GameHeaderDialog(folder, this);
    wordFont = QStringLiteral("Times New Roman");
    headerFont = QFont(QStringLiteral("Times New Roman"), 48);
}

Game4Dialog::~Game4Dialog()
{
    delete ui;
}

bool Game4Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Game4Dialog::on_btnOk_clicked()
{
    // The game covers the text word by word: with no word there is nothing
    // to read.
    if (ui->text->toPlainText().trimmed().isEmpty()) {
        refuseContent(nullptr, tr("Hra nemá žádný text ke čtení. Napište, prosím, text do pole konfigurátoru."));
        ui->text->setFocus();
        return;
    }
    // The insert action takes Accepted as "written": a file that could not
    // be written keeps the dialog open after its message.
    if (saveConfig())
        accept();
}

void Game4Dialog::on_btnCancel_clicked()
{
    reject();
}

void Game4Dialog::on_btnWordFont_clicked()
{
    QFont font(wordFont);
    if (chooseFont(font, this, false, false, false, false))
        wordFont = font.family();
}

void Game4Dialog::on_btnHeaderFont_clicked()
{
    chooseFont(headerFont, this, false, false, false, false);
}

void Game4Dialog::on_btnSettings_clicked()
{
    Game4DialogSettings settings(this);
    settings.setSpeeds(speeds[0], speeds[1], speeds[2], speeds[3], speeds[4]);
    settings.setAlpha(alpha);
    if (prompts::runDialog(&settings) != QDialog::Accepted)
        return;
    speeds = {{settings.speed1(), settings.speed2(), settings.speed3(), settings.speed4(), settings.speed5()}};
    alpha = settings.alpha();
}

void Game4Dialog::on_btnImage_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"), prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // Only what the import gives reaches the text: a picture it refused
    // leaves the bare mark, which the game shows as nothing.
    insertImageMark(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Game4Dialog::insertImageMark(const QString &relativePath)
{
    ui->text->insertPlainText(QStringLiteral("\\image ") + relativePath);
}

void Game4Dialog::on_btnHeader_clicked()
{
    ui->cbShowHeader->setChecked(true);
    prompts::runDialog(header);
}

} // namespace vq

#include "moc_Game4Dialog.cpp"
