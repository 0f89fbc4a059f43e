#include "games/game1/Game1DialogText.h"
#include "ui_Game1DialogText.h"

#include "games/game1/Game1Dialog.h"
#include "templates/common/ContentRefusal.h"

#include <algorithm>

namespace vq {

Game1DialogText::Game1DialogText(QWidget *parent) : QDialog(parent), ui(new Ui::Game1DialogText)
{
    ui->setupUi(this);
}

Game1DialogText::~Game1DialogText()
{
    delete ui;
}

QString Game1DialogText::text() const
{
    return ui->text->toPlainText();
}

void Game1DialogText::on_btnCancel_clicked()
{
    reject();
}

void Game1DialogText::on_btnOK_clicked()
{
    // Blanks, line breaks and semicolons alone make no level: the author is
    // told so and keeps what was typed.
    const QStringList words = Game1Dialog::textChoiceWords(text());
    if (std::all_of(words.cbegin(), words.cend(), [](const QString &word) { return word.trimmed().isEmpty(); })) {
        refuseContent(this, tr("Není zadáno žádné slovo. Napište, prosím, slova ke vložení a oddělte je středníkem."));
        return;
    }
    accept();
}

} // namespace vq

#include "moc_Game1DialogText.cpp"
