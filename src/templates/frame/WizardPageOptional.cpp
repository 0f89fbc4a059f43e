/*
 * Builds the page for the background picture and colour, and gives a template's own page the means
 * to add rows and widgets. Pictures are imported into the exercise folder and only the result is
 * put in a line edit; colours are kept in members and shown on swatch buttons. The constructor
 * makes the background row, while the second row exists only after addSecondPictureRow.
 */
#include "templates/frame/WizardPageOptional.h"

#include "app/Prompts.h"
#include "templates/frame/WizardPageParts.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

WizardPageOptional::WizardPageOptional(const QDir &folder, const QString &subTitle, const QPixmap &picture,
                                       QWidget *parent)
    : QWizardPage(parent), bgColor(255, 255, 255), secondColor(255, 255, 255), exerciseDir(folder)
{
    setTitle(tr("Další"));
    setSubTitle(subTitle);
    pictureDialogTitle = tr("Zvol obrázek");
    pictureFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    column = wizardPageColumn(this, picture);
    rows = new QFormLayout;
    column->addLayout(rows);
    // This stretch must stay the last item of the column: addBelowForm inserts just before it.
    column->addStretch(1);
    leBg = wizardEdit(QStringLiteral("leBg"), QStringLiteral("bg1.png"));
    btnBgLoad = wizardButton(QStringLiteral("btnBgLoad"), tr("Vyber"));
    btnBgCol = wizardSwatch(QStringLiteral("btnBgCol"), QStringLiteral("background-color: #FFF"));
    rows->addRow(tr("Pozadí:"), wizardRow({leBg, btnBgLoad, wizardReset(leBg), btnBgCol}));
    // Connected here, not by name: the template's pages add slots of their
    // own and would connect these a second time.
    connect(btnBgLoad, &QPushButton::clicked, this, &WizardPageOptional::on_btnBgLoad_clicked);
    connect(btnBgCol, &QPushButton::clicked, this, &WizardPageOptional::on_btnBgCol_clicked);
}

// Until this is called, leSecond and its three buttons are null. The white swatch matches the
// secondColor set by the constructor. No click is connected here, so the load and colour buttons
// need their slots from the template's page.
void WizardPageOptional::addSecondPictureRow(const QString &label, const QString &stem)
{
    leSecond = wizardEdit(QStringLiteral("le") + stem, QString());
    btnSecondLoad = wizardButton(QStringLiteral("btn") + stem + QStringLiteral("Load"), tr("Vyber"));
    btnSecondCol = wizardSwatch(QStringLiteral("btn") + stem + QStringLiteral("Col"),
                                QStringLiteral("background-color: #FFF"));
    rows->addRow(label, wizardRow({leSecond, btnSecondLoad, wizardReset(leSecond), btnSecondCol}));
}

void WizardPageOptional::addBelowForm(QWidget *widget)
{
    // Inserting before the stretch keeps widgets in the order of the calls. With a form and a
    // stretch the count is 2, so the first widget goes to index 1 and the next to index 2.
    column->insertWidget(column->count() - 1, widget);
}

void WizardPageOptional::choosePicture(QLineEdit *field, const QString &title, const QString &filter)
{
    const QString file = prompts::getOpenFileName(this, title, prompts::imageFileDialogPath(), filter);
    if (file.isEmpty())
        return;
    // Stored before the import, so the folder is remembered even when the picture is refused.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // Copied (or scaled down) into the exercise; a refused picture empties
    // the field after the import's own message.
    field->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

// The colour is changed in place through the reference, so a caller passes the member that belongs
// to the button.
void WizardPageOptional::chooseColor(QColor &color, QPushButton *button, const QString &title)
{
    const QColor chosen = prompts::getColor(color, this, title);
    if (!chosen.isValid())
        return;
    color = chosen;
    button->setStyleSheet(wizardSwatchStyle(chosen.name()));
}

void WizardPageOptional::on_btnBgLoad_clicked()
{
    // Title and filter are read at each click, so a template's page may change them after
    // construction.
    choosePicture(leBg, pictureDialogTitle + tr(" pozadí\u00AD"), pictureFilter);
}

void WizardPageOptional::on_btnBgCol_clicked()
{
    chooseColor(bgColor, btnBgCol, tr("Zvol barvu pozadí"));
}

} // namespace vq

#include "moc_WizardPageOptional.cpp"
