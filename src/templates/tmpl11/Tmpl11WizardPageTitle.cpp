/*
 * Lets the author switch the quiz's title page on and enter its categories, one per row of name,
 * font size and card picture. The constructor hands its check box to the wizard, through which the
 * questions page learns whether points are bound to categories. On Next, validatePage gathers the
 * rows, stores them in the wizard and decides whether the page may be left.
 */
#include "templates/tmpl11/Tmpl11WizardPageTitle.h"

#include "app/Prompts.h"
#include "templates/common/FileSelect.h"
#include "templates/tmpl11/Tmpl11CategoryRows.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl11/Tmpl11TitPg.h"
#include "templates/tmpl11/Tmpl11Wizard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

Tmpl11WizardPageTitle::Tmpl11WizardPageTitle(Tmpl11Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), exerciseDir(wizard->exerciseFolder()), wizard(wizard)
{
    setTitle(tr("Titulní strana"));
    setSubTitle(tr("Můžete nastavit titulní stranu s kategoriemi otázek."));
    imageCaption = tr("Zvol obrázek");
    imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    QVBoxLayout *column = wizardPageColumn(
        this, QPixmap(QStringLiteral(":/wizard/tmpl11/resources/images/wizard/tmpl11/kviz_titulni_strana.png")));
    cbTitlePage = new QCheckBox(tr("Titulní stana"));
    cbTitlePage->setObjectName(QStringLiteral("cbTitlePage"));
    // The wizard holds only a pointer to this page's check box. Pages that read it must cope with
    // null until this line has run.
    wizard->cbTitlePage = cbTitlePage;
    column->addWidget(cbTitlePage);

    auto *grid = new QGridLayout;
    auto *nameLabel = new QLabel(tr("Kategorie"));
    nameLabel->setFixedHeight(26);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(new QLabel(tr("Velikost písma")), 0, 1);
    grid->addWidget(new QLabel(tr("Obrázek karet")), 0, 2);
    for (int k = 0; k < tmpl11MaxCategories; ++k) {
        nameEdits[k] = new QLineEdit;
        // Object names count from 1 while the arrays count from 0: leName1 belongs to
        // nameEdits[0].
        nameEdits[k]->setObjectName(QStringLiteral("leName%1").arg(k + 1));
        nameEdits[k]->setMinimumWidth(200);
        nameEdits[k]->setMaxLength(tmpl11CategoryNameLength);
        sizeEdits[k] = new QLineEdit;
        sizeEdits[k]->setObjectName(QStringLiteral("leSize%1").arg(k + 1));
        sizeEdits[k]->setMaximumWidth(90);
        // Each cell is bound to the card of its own row, so name, size and picture with the same
        // index form one category.
        cardCells[k] = new FileSelect(&cards[k], imageCaption, &prompts::imageFileDialogPath(), imageFilter,
                                      exerciseDir, QStringLiteral("images"), QSize(120, 80));
        cardCells[k]->setFixedHeight(26);
        // Grid row 0 holds the headings, so category k sits in row k + 1.
        grid->addWidget(nameEdits[k], k + 1, 0);
        grid->addWidget(sizeEdits[k], k + 1, 1);
        grid->addWidget(cardCells[k], k + 1, 2);
    }
    column->addLayout(grid);

    auto *form = new QFormLayout;
    defaultCardCell = new FileSelect(&defaultCard, imageCaption, &prompts::imageFileDialogPath(), imageFilter,
                                     exerciseDir, QStringLiteral("images"), QSize(120, 80));
    defaultCardCell->setFixedHeight(26);
    form->addRow(tr("Obrázek karet když výše neurčen:"), defaultCardCell);
    btnCardCol = new QPushButton;
    btnCardCol->setObjectName(QStringLiteral("btnCardCol"));
    btnCardCol->setFixedSize(26, 26);
    btnCardCol->setStyleSheet(QStringLiteral("background: black"));
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(btnCardCol);
    colourRow->addStretch(1);
    form->addRow(tr("Barva textu na kartách:"), colourRow);
    column->addLayout(form);
    column->addStretch(1);

    connect(cbTitlePage, &QCheckBox::toggled, this, &Tmpl11WizardPageTitle::on_cbTitlePage_toggled);
    connect(btnCardCol, &QPushButton::clicked, this, &Tmpl11WizardPageTitle::on_btnCardCol_clicked);
}

bool Tmpl11WizardPageTitle::isValidFontSize(const QString &text)
{
    // The rule is kept in Tmpl11TitPg, so that this page and that class accept the same sizes.
    return Tmpl11TitPg::isValidFontSize(text);
}

void Tmpl11WizardPageTitle::on_cbTitlePage_toggled(bool on)
{
    // Disabling keeps the entered text, so switching off and on again brings the same rows back.
    for (int k = 0; k < tmpl11MaxCategories; ++k) {
        nameEdits[k]->setEnabled(on);
        sizeEdits[k]->setEnabled(on);
    }
}

void Tmpl11WizardPageTitle::on_btnCardCol_clicked()
{
    const QColor chosen = prompts::getColor(cardTextColor, this, tr("Zvol barvu pozadí"));
    // An invalid colour changes neither the stored colour nor the swatch. cardTextColor therefore
    // stays invalid until a colour is chosen, although the button starts out black.
    if (!chosen.isValid())
        return;
    cardTextColor = chosen;
    btnCardCol->setStyleSheet(wizardSwatchStyle(chosen.name()));
}

QList<Tmpl11Category> Tmpl11WizardPageTitle::categories()
{
    // The three arrays are read in parallel by row. The page is passed along as the first
    // argument.
    return tmpl11CategoriesOfRows(this, nameEdits, sizeEdits, cards);
}

bool Tmpl11WizardPageTitle::validatePage()
{
    // Without a title page the rows are not read at all, so unfinished ones don't hold the author
    // up. wizard->categories keeps what it held before.
    if (!cbTitlePage->isChecked())
        return true;
    wizard->categories = categories();
    // A title page needs at least two categories. The empty list that follows a broken rule fails
    // this test too, so the author stays on the page. The wizard's list is replaced even then.
    return wizard->categories.size() >= 2;
}

} // namespace vq

#include "moc_Tmpl11WizardPageTitle.cpp"
