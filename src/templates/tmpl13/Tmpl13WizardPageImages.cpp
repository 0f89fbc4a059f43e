/*
 * Builds the wizard page that collects the pictures with their descriptions and the size of the
 * card grid. The lists and the remove button are shared with a Tmpl13ImageLists, to which the
 * slots only forward clicks and selection changes. validatePage lets the user go on once
 * missingContent returns an empty text. The wizard later reads the rows and the two grid boxes
 * directly.
 */
#include "templates/tmpl13/Tmpl13WizardPageImages.h"

#include "app/ComboBoxHook.h"
#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl13/Tmpl13WizardPageName.h"
#include "util/ImageImport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QComboBox *uncoverPartsBox(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    // Index 0 stands for 2 and index 3 for 5; setPartsV and setPartsH rely on this offset of two.
    for (int n = 2; n <= 5; ++n)
        box->addItem(QString::number(n));
    adjustComboBox(box);
    return box;
}

QListWidget *uncoverList(const QString &name)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    // Each click marks or unmarks a row without a modifier key, so several rows can be removed at
    // once.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    return list;
}

} // namespace

Tmpl13WizardPageImages::Tmpl13WizardPageImages(const QDir &folder, QWidget *parent)
    : QWizardPage(parent), exerciseDir(folder)
{
    setTitle(tr("Obrázky"));
    setSubTitle(tr("Vložte obrázek k odkrývání, jeho popis a počet karet v hracím poli."));
    pictureDialogTitle = QObject::tr("Zvol obrázek");
    pictureFilter = QObject::tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    QVBoxLayout *column = wizardPageColumn(this, tmpl13WizardPicture("odkryvacka_2.png"));
    images = uncoverList(QStringLiteral("images"));
    texts = uncoverList(QStringLiteral("texts"));
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Obrázky:")), 0, 0);
    lists->addWidget(new QLabel(tr("Popisy:")), 0, 1);
    lists->addWidget(images, 1, 0);
    lists->addWidget(texts, 1, 1);
    column->addLayout(lists);
    btnAdd = wizardButton(QStringLiteral("btnAdd"), tr("Přidat"));
    btnRemove = wizardButton(QStringLiteral("btnRemove"), tr("Odstraň označené"));
    // Nothing is marked yet; later the button is switched by Tmpl13ImageLists alone.
    btnRemove->setEnabled(false);
    // Has to come after both lists and the button are created, as the helper works on the pointers
    // it gets here.
    imageLists = Tmpl13ImageLists(images, texts, btnRemove);
    cbPartsV = uncoverPartsBox(QStringLiteral("cbPartsV"));
    cbPartsH = uncoverPartsBox(QStringLiteral("cbPartsH"));
    auto *row = wizardRow({btnAdd, btnRemove});
    row->addStretch(1);
    row->addWidget(new QLabel(tr("Počet karet:")));
    row->addWidget(cbPartsV);
    row->addWidget(new QLabel(tr("x")));
    row->addWidget(cbPartsH);
    column->addLayout(row);
    setPartsV(3);
    setPartsH(3);
    // The slot names also fit Qt's automatic connection by object name, so a call to
    // connectSlotsByName would make them run twice.
    connect(btnAdd, &QPushButton::clicked, this, &Tmpl13WizardPageImages::on_btnAdd_clicked);
    connect(btnRemove, &QPushButton::clicked, this, &Tmpl13WizardPageImages::on_btnRemove_clicked);
    // Both directions are connected, so marking a picture marks its description and the other way
    // round.
    connect(images, &QListWidget::itemSelectionChanged, this, &Tmpl13WizardPageImages::on_images_itemSelectionChanged);
    connect(texts, &QListWidget::itemSelectionChanged, this, &Tmpl13WizardPageImages::on_texts_itemSelectionChanged);
}

QString Tmpl13WizardPageImages::missingContent() const
{
    // Only pictures are counted; an empty description does not hold the user back.
    if (images->count() == 0)
        return tr("Odkrývačka nemá žádný obrázek: přidejte obrázek k odkrývání tlačítkem \"Přidat\".");
    return QString();
}

bool Tmpl13WizardPageImages::validatePage()
{
    // Without a picture there is nothing to uncover: the author is told and
    // stays on the page.
    const QString missing = missingContent();
    if (missing.isEmpty())
        return true;
    refuseContent(this, missing);
    return false;
}

void Tmpl13WizardPageImages::setPartsV(int count)
{
    // A count of 4 selects index 2, which shows 4; a count outside 2 to 5 selects index 1, which
    // shows 3.
    cbPartsV->setCurrentIndex(count >= 2 && count <= 5 ? count - 2 : 1);
}

void Tmpl13WizardPageImages::setPartsH(int count)
{
    // The same mapping as in setPartsV: 5 selects index 3, while 6 falls back to 3.
    cbPartsH->setCurrentIndex(count >= 2 && count <= 5 ? count - 2 : 1);
}

void Tmpl13WizardPageImages::on_btnAdd_clicked()
{
    imageLists.addImage(this, exerciseDir, pictureDialogTitle, pictureFilter);
}

void Tmpl13WizardPageImages::on_btnRemove_clicked()
{
    imageLists.removeSelected();
}

void Tmpl13WizardPageImages::on_images_itemSelectionChanged()
{
    imageLists.mirrorSelection(images, texts);
}

void Tmpl13WizardPageImages::on_texts_itemSelectionChanged()
{
    imageLists.mirrorSelection(texts, images);
}

} // namespace vq

#include "moc_Tmpl13WizardPageImages.cpp"
