/*
 * Lists the given names in a combo box and reports the pick as a position. Items are added in list
 * order, so the index read after acceptance fits the caller's list.
 */
#include "lists/PageTmplDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

PageTmplDialog::PageTmplDialog(const QStringList &names, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/templates.html#pg_use"))
{
    setObjectName(QStringLiteral("PageTmplDialog"));
    setWindowTitle(tr("Výběr šablony"));
    resize(220, 73);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    label = new QLabel(tr("Zvolte šablonu:"), this);
    label->setObjectName(QStringLiteral("label"));
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    row->addWidget(label);
    row->addWidget(comboBox, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    buttons->addWidget(butCancel);
    buttons->addWidget(butOK);
    layout->addLayout(buttons);
    // Finds the on_..._clicked slots' senders by object name, so the buttons must be named
    // children of the dialog by now.
    QMetaObject::connectSlotsByName(this);
    butOK->setFocus();
    for (const QString &name : names)
        comboBox->addItem(name);
}

// Gives -1 when there were no names, as the combo box then has no current item.
int PageTmplDialog::selectedIndex() const
{
    return comboBox->currentIndex();
}

bool PageTmplDialog::event(QEvent *event)
{
    // The help context sees each event first; its answer is not used, so the dialog handles the
    // event as well.
    help.helpEvent(event);
    return QDialog::event(event);
}

void PageTmplDialog::on_butCancel_clicked()
{
    // Closing a visible QDialog rejects it.
    close();
}

void PageTmplDialog::on_butOK_clicked()
{
    accept();
}

} // namespace vq

#include "moc_PageTmplDialog.cpp"
