#include "titledb/FileProp.h"

#include "app/FloatKeyboard.h"
#include "dialogs/MessageBoxWithSB.h"
#include "app/Prompts.h"
#include "titledb/BoundedItemRows.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitleContext.h"
#include "titledb/FilePref.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"
#include "util/ColorText.h"
#include "util/PathConfinement.h"
#include "titledb/ProgressDialogItemSrc2.h"
#include "util/SafeNames.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

namespace vq {

namespace {

const int filePropSlotLength = 9;

QLabel *filePropLabel(const QString &text, QWidget *parent, bool wide)
{
    auto *label = new QLabel(text, parent);
    if (wide)
        label->setMinimumWidth(80);
    return label;
}

} // namespace

FileProp::FileProp(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Vlastnosti souboru"));
    resize(400, 425);
    setMinimumSize(400, 312);
    setMaximumWidth(400);
    auto *column = new QVBoxLayout(this);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(filePropLabel(tr("Název:"), this, true));
    docName = new QLineEdit(this);
    docName->setObjectName(QStringLiteral("docName"));
    nameRow->addWidget(docName);
    column->addLayout(nameRow);

    auto *descRow = new QHBoxLayout;
    QLabel *descLabel = filePropLabel(tr("Popis:"), this, true);
    descLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descRow->addWidget(descLabel);
    docDesc = new QPlainTextEdit(this);
    docDesc->setObjectName(QStringLiteral("docDesc"));
    descRow->addWidget(docDesc);
    column->addLayout(descRow);

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(filePropLabel(tr("Rozlišení:"), this, true));
    docResolution = new QComboBox(this);
    docResolution->setObjectName(QStringLiteral("docResolution"));
    docResolution->addItems({tr("Nízké"), tr("Vysoké"), tr("Jiné")});
    sizeRow->addWidget(docResolution);
    sizeRow->addStretch();
    docWidth = new QSpinBox(this);
    docWidth->setObjectName(QStringLiteral("docWidth"));
    docWidth->setRange(640, 9999);
    docWidth->setValue(800);
    docWidth->setEnabled(false);
    docHeight = new QSpinBox(this);
    docHeight->setObjectName(QStringLiteral("docHeight"));
    docHeight->setRange(480, 9999);
    docHeight->setValue(600);
    docHeight->setEnabled(false);
    sizeRow->addWidget(docWidth);
    sizeRow->addWidget(new QLabel(QStringLiteral("X"), this));
    sizeRow->addWidget(docHeight);
    column->addLayout(sizeRow);

    auto *pageRow = new QHBoxLayout;
    pageRow->addWidget(filePropLabel(tr("Číslo první strany:"), this, false));
    startPage = new QSpinBox(this);
    startPage->setObjectName(QStringLiteral("startPage"));
    startPage->setRange(-4, 9999);
    pageRow->addWidget(startPage);
    pageRow->addStretch();
    docDblPg = new QCheckBox(tr("Dvoustrany"), this);
    docDblPg->setObjectName(QStringLiteral("docDblPg"));
    pageRow->addWidget(docDblPg);
    pageRow->addStretch();
    column->addLayout(pageRow);

    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(filePropLabel(tr("Volitelné barvy pozadí:"), this, false));
    for (int i = 0; i < 4; ++i) {
        selBgCol[i] = new QPushButton(this);
        selBgCol[i]->setObjectName(QStringLiteral("selBgCol%1").arg(i + 1));
        selBgCol[i]->setFixedSize(26, 26);
        selBgCol[i]->setToolTip(tr("Lze zvolit jako pozadí jednotlivých stran"));
        selBgCol[i]->setProperty("i", i * filePropSlotLength);
        connect(selBgCol[i], &QPushButton::clicked, this, &FileProp::slot_selBgCol);
        colourRow->addWidget(selBgCol[i]);
    }
    colourRow->addStretch();
    column->addLayout(colourRow);

    auto *workbookRow = new QHBoxLayout;
    workbookRow->addWidget(filePropLabel(tr("Pracovní sešit:"), this, false));
    assocVQFile = new QLineEdit(this);
    assocVQFile->setObjectName(QStringLiteral("assocVQFile"));
    workbookRow->addWidget(assocVQFile);
    column->addLayout(workbookRow);

    auto *settingsRow = new QHBoxLayout;
    butSettings = new QPushButton(tr("Předvolby"), this);
    butSettings->setObjectName(QStringLiteral("butSettings"));
    settingsRow->addWidget(butSettings);
    settingsRow->addStretch();
    column->addLayout(settingsRow);

    auto *publishedRow = new QHBoxLayout;
    publishedRow->addWidget(filePropLabel(tr("Vypublikováno:"), this, false));
    labelPublished = new QLabel(tr("Zatím nevypublikován"), this);
    labelPublished->setObjectName(QStringLiteral("labelPublished"));
    publishedRow->addWidget(labelPublished);
    publishedRow->addStretch();
    column->addLayout(publishedRow);

    auto *updatedRow = new QHBoxLayout;
    updatedRow->addWidget(filePropLabel(tr("Aktualizováno:"), this, false));
    labelUpdated = new QLabel(tr("Zatím neaktualizován"), this);
    labelUpdated->setObjectName(QStringLiteral("labelUpdated"));
    updatedRow->addWidget(labelUpdated);
    updatedRow->addStretch();
    butUpdatedToday = new QPushButton(tr(" Nastavit na dnes "), this);
    butUpdatedToday->setObjectName(QStringLiteral("butUpdatedToday"));
    updatedRow->addWidget(butUpdatedToday);
    updatedRow->addStretch();
    column->addLayout(updatedRow);

    auto *bottomRow = new QHBoxLayout;
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    bottomRow->addWidget(keybButton);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    bottomRow->addWidget(buttonBox);
    column->addLayout(bottomRow);
    floatkeyboard::setupButton(keybButton, false);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(docResolution, QOverload<int>::of(&QComboBox::activated), this, &FileProp::on_docResolution_activated);
    connect(butSettings, &QPushButton::clicked, this, &FileProp::on_butSettings_clicked);
    connect(butUpdatedToday, &QPushButton::clicked, this, &FileProp::on_butUpdatedToday_clicked);
}

void FileProp::setName(const QString &text)
{
    docName->setText(text);
}

QString FileProp::name() const
{
    return docName->text();
}

void FileProp::setDescription(const QString &text)
{
    docDesc->setPlainText(text);
}

QString FileProp::description() const
{
    return docDesc->toPlainText();
}

void FileProp::setPageWidth(int width)
{
    docWidth->setValue(width);
}

int FileProp::pageWidth() const
{
    return docWidth->value();
}

void FileProp::setPageHeight(int height)
{
    docHeight->setValue(height);
}

int FileProp::pageHeight() const
{
    return docHeight->value();
}

void FileProp::setDoublePage(bool on)
{
    docDblPg->setChecked(on);
}

bool FileProp::doublePage() const
{
    return docDblPg->isChecked();
}

void FileProp::setFirstPage(int number)
{
    if (number < startPage->minimum())
        startPage->setMinimum(number);
    if (number > startPage->maximum())
        startPage->setMaximum(number);
    startPage->setValue(number);
}

int FileProp::firstPage() const
{
    return startPage->value();
}

void FileProp::setWorkbookFile(const QString &text)
{
    assocVQFile->setText(text);
}

QString FileProp::workbookFile() const
{
    return assocVQFile->text();
}

void FileProp::showBgColor(int offset)
{
    const int slot = offset / filePropSlotLength;
    if (slot < 0 || slot > 3)
        return;
    const QColor colour = colorFromString(bgColorText.mid(offset, filePropSlotLength));
    if (colour.isValid())
        selBgCol[slot]->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

void FileProp::setBgColors(const QString &text)
{
    bgColorText = text;
    for (int k = 0; k < 4; ++k)
        showBgColor(k * filePropSlotLength);
}

void FileProp::setResolutionIndex(int index)
{
    docResolution->setCurrentIndex(index);
    docWidth->setEnabled(index == 2);
    docHeight->setEnabled(index == 2);
}

int FileProp::resolutionIndex() const
{
    return docResolution->currentIndex();
}

void FileProp::setPublished(const QString &login, const QString &createdOn)
{
    // The publisher by the name people know, not by the login.
    if (!login.isEmpty())
        labelPublished->setText(userDisplayName(login) + QStringLiteral(", ") + createdOn);
}

void FileProp::setUpdated(const QString &updatedOn)
{
    if (!updatedOn.isEmpty())
        labelUpdated->setText(updatedOn);
}

void FileProp::setBasicTools(bool on, bool editable)
{
    basicToolsValue = on;
    basicToolsEditable = editable;
}

void FileProp::setDontShowPanels(bool on, bool editable)
{
    dontShowPanelsValue = on;
    dontShowPanelsEditable = editable;
}

void FileProp::setFullscreen(bool on, bool editable)
{
    fullscreenValue = on;
    fullscreenEditable = editable;
}

void FileProp::setImageMapFontPixelSize(int size, bool editable)
{
    fontSizeValue = size;
    fontSizeEditable = editable;
}

void FileProp::hideUpdatedTodayButton()
{
    butUpdatedToday->hide();
}

void FileProp::on_docResolution_activated(int index)
{
    if (index == 0) {
        docWidth->setValue(800);
        docHeight->setValue(600);
    } else if (index == 1) {
        docWidth->setValue(1600);
        docHeight->setValue(1200);
    }
    docWidth->setEnabled(index == 2);
    docHeight->setEnabled(index == 2);
}

void FileProp::on_butSettings_clicked()
{
    FilePref pref(&basicToolsValue, &dontShowPanelsValue, &fullscreenValue, &fontSizeValue, basicToolsEditable,
                  dontShowPanelsEditable, fullscreenEditable, fontSizeEditable, this);
    prompts::runDialog(&pref);
}

bool FileProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

bool FileProp::itemFileReport(QString &report)
{
    report.clear();
    // The file names of each row; a value too long to read names no file.
    struct ItemFiles {
        QString id, type, src, prevImg, highresImg;
        bool home = false;
    };
    const bool open = openTitle && openTitle->database;
    // Older titles have no highres_img column.
    QStringList columns{QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("home"), QStringLiteral("src"),
                        QStringLiteral("prev_img"), QStringLiteral("highres_img")};
    QList<ItemFiles> rows;
    const auto make = [](const QSqlQuery &query, const QStringList &) {
        ItemFiles row;
        row.id = query.value(0).toString();
        row.type = query.value(1).toString();
        row.home = query.value(2).toInt() == 1;
        row.src = query.value(3).toString();
        row.prevImg = query.value(4).toString();
        row.highresImg = query.record().count() > 5 ? query.value(5).toString() : QString();
        return row;
    };
    const QString condition = QStringLiteral("\nfrom items");
    bool read = open && readBoundedItemRows(*openTitle->database, columns, condition, {}, &rows, make);
    if (open && !read) {
        columns.removeLast();
        read = readBoundedItemRows(*openTitle->database, columns, condition, {}, &rows, make);
    }
    if (!read) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"), tr("Nepodařilo se načíst položky z databáze."),
                          QMessageBox::Ok);
        return false;
    }
    const QString root = titlecontext::docFolder();
    for (const ItemFiles &row : qAsConst(rows)) {
        const QString &id = row.id;
        const QString &type = row.type;
        if (row.home) {
            report += tr("Položka %1 typu %2 odkazuje do domovského adresáře.").arg(id, type) + QLatin1Char('\n');
            continue;
        }
        QStringList files;
        if (!row.src.isEmpty() && FileItemCache::srcKind(type, row.src) < 0)
            files.append(row.src);
        if (!row.prevImg.isEmpty() && !FileItemCache::isImageType(type))
            files.append(row.prevImg);
        if (!row.highresImg.isEmpty())
            files.append(row.highresImg);
        for (QString file : qAsConst(files)) {
            file.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (file.startsWith(QLatin1String(":/")))
                continue;   // a resource of the program
            if (file != safeFileName(file)) {
                report += tr("Položka %1 typu %2 odkazuje na soubor s diakritikou \"%3\".").arg(id, type, file)
                          + QLatin1Char('\n');
                continue;
            }
            // A name that leaves the title folder names no file of the title.
            const QString path = resolveInside(root, file);
            if (path.isEmpty() || !QFileInfo::exists(path))
                report += tr("Položka %1 typu %2 odkazuje na neexistující soubor \"%3\".").arg(id, type, file)
                          + QLatin1Char('\n');
        }
    }
    return true;
}

void FileProp::on_butUpdatedToday_clicked()
{
    QString report;
    if (!itemFileReport(report))
        return;
    if (!report.isEmpty()
        && MessageBoxWithSB::warning(prompts::dialogParent(), tr("Pokračovat?"), report + tr("Pokračovat?"),
                                     QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
               != QMessageBox::Yes)
        return;
    if (!openTitle || !openTitle->rebuildWebFilesTable())
        return;
    updatedTodayDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    labelUpdated->setText(updatedTodayDate);
    {
        ProgressDialogItemSrc2 positioning(-1, false, this);
        prompts::runProgressDialog(&positioning);
    }
    if (prompts::question(prompts::dialogParent(), tr("Aktualizace"), tr("Aktualizovat náhledy stran?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
            == QMessageBox::Yes)
        emit TitleChanges::instance()->allPagePreviewsOutdated();
}

void FileProp::slot_selBgCol()
{
    const int offset = sender() ? sender()->property("i").toInt() : 0;
    const QColor current = colorFromString(bgColorText.mid(offset, filePropSlotLength));
    const QColor chosen = prompts::getColor(current, prompts::dialogParent(), tr("Zvol barvu pozadí stránek"));
    if (!chosen.isValid())
        return;
    if (bgColorText.size() < offset)
        bgColorText = bgColorText.leftJustified(offset, QLatin1Char(' '));
    bgColorText = bgColorText.left(offset) + colorToString(chosen) + bgColorText.mid(offset + filePropSlotLength);
    showBgColor(offset);
}

} // namespace vq

#include "moc_FileProp.cpp"
