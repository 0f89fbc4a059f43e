// The widgets of the memory-card configurator.
#include "templates/tmpl7/Tmpl7Dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QPushButton *tmpl7UiButton(QWidget *parent, const char *name, const QString &text,
                           const QString &tip = QString())
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

QPushButton *tmpl7UiColorButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(26, 26);
    return button;
}

QToolButton *tmpl7UiClearButton(QWidget *parent, const char *name, const QString &tip = QString())
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    button->setIconSize(QSize(16, 16));
    button->setMaximumSize(26, 26);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

QLineEdit *tmpl7UiEdit(QWidget *parent, const char *name, bool readOnly, const QString &tip = QString())
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    if (!tip.isEmpty())
        edit->setToolTip(tip);
    return edit;
}

QSpacerItem *tmpl7UiSpacer()
{
    return new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

void Tmpl7Dialog::Ui::setupUi(QDialog *dialog)
{
    dialog->setWindowTitle(Tmpl7Dialog::tr("Konfigurátor pexesa"));
    dialog->resize(684, 474);
    auto *outer = new QVBoxLayout(dialog);
    auto *form = new QFormLayout;
    outer->addLayout(form);

    bgImg = tmpl7UiEdit(dialog, "bgImg", true, Tmpl7Dialog::tr("Obrázek na pozadí"));
    // The row also holds the board size and the inverse switch, which would
    // squeeze the name down to its last letters in a larger font.
    bgImg->setMinimumWidth(bgImg->fontMetrics().averageCharWidth() * 18);
    selBgImg = tmpl7UiButton(dialog, "selBgImg", Tmpl7Dialog::tr("Vyber"), Tmpl7Dialog::tr("Vybrat pozadí"));
    clearBgImg = tmpl7UiClearButton(dialog, "clearBgImg", Tmpl7Dialog::tr("Smazat pozadí"));
    selBgCol = tmpl7UiColorButton(dialog, "selBgCol");
    auto *boardLabel = new QLabel(Tmpl7Dialog::tr("Hrací pole:"), dialog);
    boardLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    defaultCount = new QComboBox(dialog);
    defaultCount->setObjectName(QStringLiteral("defaultCount"));
    defaultCount->addItems(Tmpl7Dialog::boardSizes());
    invMode = new QCheckBox(Tmpl7Dialog::tr("Inverzní"), dialog);
    invMode->setObjectName(QStringLiteral("invMode"));
    invMode->setToolTip(Tmpl7Dialog::tr("Karty budou od začátku odkryté a výběrem se zakryjí"));
    auto *bgRow = new QHBoxLayout;
    bgRow->addWidget(bgImg);
    bgRow->addWidget(selBgImg);
    bgRow->addWidget(clearBgImg);
    bgRow->addWidget(selBgCol);
    bgRow->addItem(tmpl7UiSpacer());
    bgRow->addWidget(boardLabel);
    bgRow->addWidget(defaultCount);
    bgRow->addItem(tmpl7UiSpacer());
    bgRow->addWidget(invMode);
    form->addRow(Tmpl7Dialog::tr("Pozadí:"), bgRow);

    revImg = tmpl7UiEdit(dialog, "revImg", true, Tmpl7Dialog::tr("Obrázek rubu karet"));
    revImg->setText(QStringLiteral("pexeso.png"));
    selRevImg = tmpl7UiButton(dialog, "selRevImg", Tmpl7Dialog::tr("Vyber"), Tmpl7Dialog::tr("Vybrat rub"));
    clearRevImg = tmpl7UiClearButton(dialog, "clearRevImg", Tmpl7Dialog::tr("Smazat Rub"));
    selRevCol = tmpl7UiColorButton(dialog, "selRevCol");
    auto *revRow = new QHBoxLayout;
    revRow->addWidget(revImg);
    revRow->addWidget(selRevImg);
    revRow->addWidget(clearRevImg);
    revRow->addWidget(selRevCol);
    form->addRow(Tmpl7Dialog::tr("Rub:"), revRow);

    fixedImg = tmpl7UiEdit(dialog, "fixedImg", false);
    selFixedImg = tmpl7UiButton(dialog, "selFixedImg", Tmpl7Dialog::tr("Vyber"));
    clearFixedImg = tmpl7UiClearButton(dialog, "clearFixedImg");
    selFixedCol = tmpl7UiColorButton(dialog, "selFixedCol");
    auto *fixedRow = new QHBoxLayout;
    fixedRow->addWidget(fixedImg);
    fixedRow->addWidget(selFixedImg);
    fixedRow->addWidget(clearFixedImg);
    fixedRow->addWidget(selFixedCol);
    form->addRow(Tmpl7Dialog::tr("Karta na střed:"), fixedRow);

    hdrText = tmpl7UiEdit(dialog, "hdrText", false, Tmpl7Dialog::tr("Nadpis zobrazený v horní části cvičení"));
    selHdrFont = tmpl7UiButton(dialog, "selHdrFont", Tmpl7Dialog::tr("Písmo"), Tmpl7Dialog::tr("Písmo nadpisu"));
    selHdrCol = tmpl7UiColorButton(dialog, "selHdrCol");
    auto *hdrRow = new QHBoxLayout;
    hdrRow->addWidget(hdrText);
    hdrRow->addWidget(selHdrFont);
    hdrRow->addWidget(selHdrCol);
    form->addRow(Tmpl7Dialog::tr("Nadpis:"), hdrRow);

    todoText = tmpl7UiEdit(dialog, "todoText", false, Tmpl7Dialog::tr("Úkol zobrazený pod napisem"));
    selTodoFont = tmpl7UiButton(dialog, "selTodoFont", Tmpl7Dialog::tr("Písmo"), Tmpl7Dialog::tr("Písmo úkolu"));
    selTodoCol = tmpl7UiColorButton(dialog, "selTodoCol");
    auto *todoRow = new QHBoxLayout;
    todoRow->addWidget(todoText);
    todoRow->addWidget(selTodoFont);
    todoRow->addWidget(selTodoCol);
    form->addRow(Tmpl7Dialog::tr("Úkol:"), todoRow);

    help = tmpl7UiEdit(dialog, "help", false);
    help->setText(Tmpl7Dialog::tr("Otáčejte dvojice karet (pexes), které k sobě patří."));
    form->addRow(Tmpl7Dialog::tr("Nápověda:"), help);

    slDelay = new QSlider(Qt::Horizontal, dialog);
    slDelay->setObjectName(QStringLiteral("slDelay"));
    slDelay->setRange(1, 5);
    slDelay->setValue(1);
    lbDelay = new QLabel(QStringLiteral("1s"), dialog);
    lbDelay->setObjectName(QStringLiteral("lbDelay"));
    auto *delayRow = new QHBoxLayout;
    delayRow->addWidget(slDelay);
    delayRow->addWidget(lbDelay);
    delayRow->addItem(tmpl7UiSpacer());
    form->addRow(Tmpl7Dialog::tr("Délka zobrazení:"), delayRow);

    verticalLayoutForTableView = new QVBoxLayout;
    verticalLayoutForTableView->setObjectName(QStringLiteral("verticalLayoutForTableView"));
    outer->addLayout(verticalLayoutForTableView, 1);

    addButton = tmpl7UiButton(dialog, "addButton", Tmpl7Dialog::tr("Přidat pár"));
    delButton = tmpl7UiButton(dialog, "delButton", Tmpl7Dialog::tr("Odebrat pár"));
    delButton->setEnabled(false);
    editAllButton = tmpl7UiButton(dialog, "editAllButton", Tmpl7Dialog::tr("Nastavit všem"));
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = tmpl7UiButton(dialog, "prevButton", Tmpl7Dialog::tr("Náhled"), Tmpl7Dialog::tr("Náhled v prohlížeči"));
    saveButton = tmpl7UiButton(dialog, "saveButton", Tmpl7Dialog::tr("Ok"));
    saveButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(delButton);
    buttons->addWidget(editAllButton);
    buttons->addItem(tmpl7UiSpacer());
    buttons->addWidget(keybButton);
    buttons->addWidget(prevButton);
    buttons->addWidget(saveButton);
    outer->addLayout(buttons);
}

} // namespace vq
