#include "templates/tmpl12/Tmpl12WizardPageParts.h"

#include "mainwindow/MainWindow.h"
#include "templates/frame/Tmpl12WizardLabel.h"
#include "templates/tmpl12/Tmpl12CharacterOrderComboBox.h"
#include "templates/tmpl12/Tmpl12FileSelect.h"
#include "templates/tmpl12/Tmpl12LettersDialog.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12Wizard.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

static const char crosswordWizardPictures[] = ":/wizard/tmpl12/resources/images/wizard/tmpl12/";

QPixmap crosswordWizardPicture(const char *name)
{
    return QPixmap(QLatin1String(crosswordWizardPictures) + QLatin1String(name));
}

QFormLayout *crosswordWizardForm(QWizardPage *page, const char *picture)
{
    auto *box = new QHBoxLayout(page);
    box->addWidget(new Tmpl12WizardLabel(crosswordWizardPicture(picture)), 1);
    auto *column = new QVBoxLayout;
    auto *form = new QFormLayout;
    column->addLayout(form);
    column->addStretch(1);
    box->addLayout(column, 2);
    return form;
}

QPushButton *crosswordWizardButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

QPushButton *crosswordWizardSwatch(const QString &name, const QString &styleSheet)
{
    auto *button = crosswordWizardButton(name, QString());
    button->setMaximumSize(24, 24);
    button->setStyleSheet(styleSheet);
    return button;
}

QPushButton *crosswordWizardReset(QLineEdit *field)
{
    auto *button = new QPushButton;
    button->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    button->setMaximumSize(24, 24);
    QObject::connect(button, &QPushButton::clicked, field, &QLineEdit::clear);
    return button;
}

QHBoxLayout *crosswordWizardRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    return row;
}

QLineEdit *crosswordWizardEdit(const QString &name, const QString &text)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(name);
    return edit;
}

void crosswordWizardMarkDigraphs(QString &word)
{
    word.replace(QLatin1String("CH"), QLatin1String("+CH"));
    word.replace(QLatin1String("++CH"), QLatin1String("+CH"));
}


} // namespace vq
