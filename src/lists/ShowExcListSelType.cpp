/*
 * Offers a text field for the type, filled and selected so that typing replaces it, and copies a
 * choice from the combo box into that field. The field alone is the result, whichever way it was
 * filled. Each event is shown to the help context before the dialog handles it.
 */
#include "lists/ShowExcListSelType.h"
#include "ui_ShowExcListSelType.h"

#include "app/FloatKeyboard.h"

namespace vq {

ShowExcListSelType::ShowExcListSelType(const QString &currentType,
                                       const QMultiMap<QString, int> &existingTypes,
                                       QWidget *parent)
    : QDialog(parent), ui(new Ui::ShowExcListSelType), help(QStringLiteral("pages/inspgexc.html"))
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    ui->pageType->setText(currentType);
    ui->pageType->selectAll();
    if (!existingTypes.isEmpty()) {
        // Filling the combo selects its first, empty entry, which changes
        // nothing in the text field.
        ui->cbPageType->addItem(QString());
        // The map can hold a type several times; uniqueKeys() lists each one once, in sorted
        // order.
        ui->cbPageType->addItems(existingTypes.uniqueKeys());
    }
}

ShowExcListSelType::~ShowExcListSelType()
{
    delete ui;
}

QString ShowExcListSelType::pageTypeText() const
{
    return ui->pageType->text();
}

void ShowExcListSelType::on_cbPageType_currentIndexChanged(int index)
{
    // Index 0 is the empty entry and -1 means no selection; neither may wipe out what the user has
    // typed.
    if (index <= 0)
        return;
    ui->pageType->setText(ui->cbPageType->itemText(index));
    ui->pageType->selectAll();
}

void ShowExcListSelType::on_butOK_clicked()
{
    accept();
}

void ShowExcListSelType::on_butCancel_clicked()
{
    reject();
}

bool ShowExcListSelType::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq
