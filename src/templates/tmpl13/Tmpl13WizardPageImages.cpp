#include "templates/tmpl13/Tmpl13WizardPageImages.h"

#include "app/ComboBoxHook.h"
#include "mainwindow/MainWindow.h"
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
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QComboBox *uncoverPartsBox(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    for (int n = 2; n <= 5; ++n)
        box->addItem(QString::number(n));
    adjustComboBox(box);
    return box;
}

QListWidget *uncoverList(const QString &name)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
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
    btnRemove->setEnabled(false);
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
    connect(btnAdd, &QPushButton::clicked, this, &Tmpl13WizardPageImages::on_btnAdd_clicked);
    connect(btnRemove, &QPushButton::clicked, this, &Tmpl13WizardPageImages::on_btnRemove_clicked);
    connect(images, &QListWidget::itemSelectionChanged, this, &Tmpl13WizardPageImages::on_images_itemSelectionChanged);
    connect(texts, &QListWidget::itemSelectionChanged, this, &Tmpl13WizardPageImages::on_texts_itemSelectionChanged);
}

void Tmpl13WizardPageImages::setPartsV(int count)
{
    cbPartsV->setCurrentIndex(count >= 2 && count <= 5 ? count - 2 : 1);
}

void Tmpl13WizardPageImages::setPartsH(int count)
{
    cbPartsH->setCurrentIndex(count >= 2 && count <= 5 ? count - 2 : 1);
}

void Tmpl13WizardPageImages::on_btnAdd_clicked()
{
    const QString file = MainWindow::getOpenFileName(this, pictureDialogTitle + tr(" k odkrývání"),
                                                     MainWindow::imageFileDialogPath, pictureFilter);
    if (file.isEmpty())
        return;
    MainWindow::imageFileDialogPath = QFileInfo(file).absolutePath();
    const QString path = importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio);
    if (path.isEmpty()) {
        MainWindow::critical(nullptr, tr("Chyba"),
                             tr("Soubor %1 se nepodařilo zpracovat jako obrázek.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    bool ok = false;
    const QString text =
        MainWindow::getText(this, tr("Popis obrázku"), tr("Zadej popis obrázku:"), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    images->addItem(path);
    texts->addItem(text);
}

void Tmpl13WizardPageImages::on_btnRemove_clicked()
{
    for (int row = images->count() - 1; row >= 0; --row) {
        if (!images->item(row)->isSelected())
            continue;
        delete images->takeItem(row);
        delete texts->takeItem(row);
    }
    btnRemove->setEnabled(!images->selectedItems().isEmpty());
}

void Tmpl13WizardPageImages::mirrorSelection(QListWidget *from, QListWidget *to)
{
    if (syncingSelection)
        return;
    syncingSelection = true;
    for (int row = 0; row < from->count() && row < to->count(); ++row)
        to->item(row)->setSelected(from->item(row)->isSelected());
    syncingSelection = false;
    btnRemove->setEnabled(!from->selectedItems().isEmpty());
}

void Tmpl13WizardPageImages::on_images_itemSelectionChanged()
{
    mirrorSelection(images, texts);
}

void Tmpl13WizardPageImages::on_texts_itemSelectionChanged()
{
    mirrorSelection(texts, images);
}

} // namespace vq

#include "moc_Tmpl13WizardPageImages.cpp"
