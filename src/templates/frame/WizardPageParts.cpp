/*
 * Helpers that build the widgets and layouts of a wizard page. Widgets are created without a
 * parent: they get one when the layout holding them is set on a page, so a result that is never
 * placed stays the caller's to delete.
 */
#include "templates/frame/WizardPageParts.h"

#include "templates/frame/Tmpl12WizardLabel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizardPage>

namespace vq {

QVBoxLayout *wizardPageColumn(QWizardPage *page, const QPixmap &picture)
{
    // Giving the page to the constructor makes this its top-level layout, so the page must not
    // have one yet.
    auto *box = new QHBoxLayout(page);
    box->addWidget(new Tmpl12WizardLabel(picture), 1);
    auto *column = new QVBoxLayout;
    box->addLayout(column, 2);
    return column;
}

QFormLayout *wizardPageForm(QWizardPage *page, const QPixmap &picture)
{
    QVBoxLayout *column = wizardPageColumn(page, picture);
    auto *form = new QFormLayout;
    column->addLayout(form);
    // The stretch takes the spare height and keeps the form at the top.
    column->addStretch(1);
    return form;
}

QPushButton *wizardButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

QPushButton *wizardSwatch(const QString &name, const QString &styleSheet)
{
    auto *button = wizardButton(name, QString());
    button->setMaximumSize(24, 24);
    button->setStyleSheet(styleSheet);
    return button;
}

QPushButton *wizardReset(QLineEdit *field)
{
    auto *button = new QPushButton;
    // The field must be named before this call: "title" gives "titleReset".
    button->setObjectName(field->objectName() + QStringLiteral("Reset"));
    button->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    button->setMaximumSize(24, 24);
    // With the field as receiver, the connection ends when either object is destroyed.
    QObject::connect(button, &QPushButton::clicked, field, &QLineEdit::clear);
    return button;
}

QHBoxLayout *wizardRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    return row;
}

QLineEdit *wizardEdit(const QString &name, const QString &text)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(name);
    return edit;
}

QString wizardSwatchStyle(const QString &colorName)
{
    return QStringLiteral("background: ") + colorName;
}

} // namespace vq
