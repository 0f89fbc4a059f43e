/*
 * Runs a message box with a check box and returns the flag of the clicked button. The four static
 * functions pass their icon number to showModal, which either hands a request to ModalSeam or
 * builds the box and executes it. A click stores the button's flag and closes the box, after which
 * showModal reads the flag and the check box. The caller's checked variable carries the state in
 * both directions.
 */
#include "dialogs/MessageBoxWithCheckBox.h"
#include "ui_MessageBoxWithCheckBox.h"

#include "dialogs/MessageBoxButtons.h"
#include "app/Prompts.h"
#include "app/ModalSeam.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>

namespace vq {

MessageBoxWithCheckBox::MessageBoxWithCheckBox(QWidget *parent, int icon, const QString &title,
                                               const QString &text, int buttons, bool checked,
                                               const QString &checkBoxText, int defaultButton,
                                               Qt::WindowFlags flags)
    : QDialog(parent, flags), ui(new Ui::MessageBoxWithCheckBox)
{
    ui->setupUi(this);
    setWindowTitle(title);
    // For icon 0 there is no label, and the row starts with the stretch. The stretches on both
    // sides of the text share the spare width.
    if (QLabel *iconLabel = MessageBoxButtons::iconLabel(icon, this))
        ui->horizontalLayoutIconText->addWidget(iconLabel);
    ui->horizontalLayoutIconText->addStretch();
    // Callers put file, user and page names from titles and servers into the
    // text: it is shown as typed, never as markup.
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("textLabel"));
    label->setTextFormat(Qt::PlainText);
    // As in every message box of the toolkit, the text can be selected and
    // copied.
    label->setTextInteractionFlags(Qt::TextInteractionFlags(
        style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
    ui->horizontalLayoutIconText->addWidget(label);
    ui->horizontalLayoutIconText->addStretch();
    ui->checkBox->setChecked(checked);
    ui->checkBox->setText(checkBoxText);
    // All four texts are given whatever buttons are asked for, because addButtons picks them by
    // position.
    MessageBoxButtons::addButtons(ui->horizontalLayoutButtons, this, buttons, defaultButton,
                                  {tr("Ano"), tr("OK"), tr("Ne"), tr("Storno")}, this,
                                  SLOT(slot_buttonClicked()));
}

MessageBoxWithCheckBox::~MessageBoxWithCheckBox()
{
    // The ui object is a plain structure without a Qt parent, so it is deleted by hand; the
    // widgets it points to belong to the dialog.
    delete ui;
}

bool MessageBoxWithCheckBox::isChecked() const
{
    return ui->checkBox->isChecked();
}

// Every button ends in accept, "Ne" and "Storno" too, so the dialog's own result code does not
// tell them apart; the stored flag does. Without a sender, as in a direct call, the flag keeps its
// value and the box still closes.
void MessageBoxWithCheckBox::slot_buttonClicked()
{
    if (QObject *button = sender())
        clickedFlag = button->property("t").toInt();
    accept();
}

int MessageBoxWithCheckBox::showModal(int icon, bool &checked, const QString &checkBoxText, QWidget *parent,
                                      const QString &title, const QString &text, int buttons,
                                      int defaultButton)
{
    // With an active seam no box is built. The state of the check box is read back from the
    // request after the answer, so a change made there reaches the caller as a click would.
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = MessageBoxButtons::kindName(icon);
        request.title = title;
        request.text = text;
        request.buttons = buttons;
        request.defaultButton = defaultButton;
        request.value = checkBoxText;
        request.checked = checked;
        const int result = ModalSeam::answer(request);
        checked = request.checked;
        return result;
    }

    // The box lives on this function's stack, so its check box and flag can still be read after
    // exec has returned.
    MessageBoxWithCheckBox box(parent, icon, title, text, buttons, checked, checkBoxText, defaultButton,
                               Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // The token links the two calls around exec: it must be kept until the box has closed and then
    // be handed to restoreStaysOnTopHints.
    const quint64 token = prompts::cancelStaysOnTopHints();
    // The stack holds a bare pointer to a local object, so the entry has to go before this
    // function returns. Removal takes the last entry, which means that a box opened while this one
    // runs must have removed its own by then. The test for an empty stack is needed because
    // removeLast requires an entry.
    prompts::dialogStack.append(&box);
    box.exec();
    if (!prompts::dialogStack.isEmpty())
        prompts::dialogStack.removeLast();
    prompts::restoreStaysOnTopHints(token);
    checked = box.isChecked();
    const int result = box.buttonResult();
    return result;
}

// The four kinds differ in the number passed first, which selects both the icon and the name given
// to the seam; the buttons travel on as plain bit flags.
int MessageBoxWithCheckBox::information(bool &checked, const QString &checkBoxText, QWidget *parent,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return showModal(1, checked, checkBoxText, parent, title, text, int(buttons), int(defaultButton));
}

int MessageBoxWithCheckBox::warning(bool &checked, const QString &checkBoxText, QWidget *parent,
                                    const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    return showModal(2, checked, checkBoxText, parent, title, text, int(buttons), int(defaultButton));
}

int MessageBoxWithCheckBox::critical(bool &checked, const QString &checkBoxText, QWidget *parent,
                                     const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return showModal(3, checked, checkBoxText, parent, title, text, int(buttons), int(defaultButton));
}

// With the buttons Yes and No the result can also be 0, when the box is closed without a click, so
// testing for No alone does not catch every refusal.
int MessageBoxWithCheckBox::question(bool &checked, const QString &checkBoxText, QWidget *parent,
                                     const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return showModal(4, checked, checkBoxText, parent, title, text, int(buttons), int(defaultButton));
}

} // namespace vq

#include "moc_MessageBoxWithCheckBox.cpp"
