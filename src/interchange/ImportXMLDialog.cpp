#include "interchange/ImportXMLDialog.h"

#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

namespace {

QWidget *importXmlDialogIndented(QLayout *inner, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(30, 0, 0, 0);
    row->addLayout(inner);
    return box;
}

} // namespace

ImportXMLDialog::ImportXMLDialog(QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/filemenu.html#import"))
{
    bool doublePages = false;
    if (openTitle) {
        doublePages = openTitle->document().dblPg;
        QMap<int, int> ords;
        for (auto it = openTitle->pagesCache().cbegin(); it != openTitle->pagesCache().cend(); ++it) {
            const FilePage *page = it.value();
            if (page && !page->hidden && page->masterId < 1)
                ords.insert(page->ord, page->ord);
        }
        pageOrds = ords.keys();
    }
    buildInterface(doublePages);
    onSkipChng();
    for (QCheckBox *box : {cbJustFullPages, cbAppend, cbIncludePgBg, cbIncludeLetterCoords})
        connect(box, &QCheckBox::toggled, this, &ImportXMLDialog::onMainCbChng);
    for (QWidget *widget : std::initializer_list<QWidget *>{labelSkipBegin, labelSkipEnd, labelXmlSkipBegin, labelCnt,
                                                            skipBegin, skipEnd, xmlSkipBegin, cnt})
        connect(cbOnlyLetterCoords, &QCheckBox::toggled, widget, &QWidget::setEnabled);
    connect(skipBegin, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImportXMLDialog::onSkipChng);
    connect(skipEnd, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImportXMLDialog::onSkipChng);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

ImportXMLDialog::~ImportXMLDialog() = default;

void ImportXMLDialog::buildInterface(bool doublePages)
{
    setWindowTitle(tr("Import souboru XML"));
    resize(510, 350);
    auto *layout = new QVBoxLayout(this);
    auto *fileRow = new QHBoxLayout;
    label = new QLabel(tr("Soubor:"), this);
    XMLFileName = new QLineEdit(this);
    XMLFileName->setObjectName(QStringLiteral("XMLFileName"));
    XMLFileName->setReadOnly(true);
    selXML = new QPushButton(tr("Vyber"), this);
    selXML->setObjectName(QStringLiteral("selXML"));
    clearXML = new QPushButton(this);
    clearXML->setObjectName(QStringLiteral("clearXML"));
    clearXML->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    clearXML->setMaximumSize(26, 26);
    fileRow->addWidget(label);
    fileRow->addWidget(XMLFileName);
    fileRow->addWidget(selXML);
    fileRow->addWidget(clearXML);
    layout->addLayout(fileRow);
    auto makeBox = [this, layout](const char *name, const QString &text, bool checked) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(checked);
        layout->addWidget(box);
        return box;
    };
    cbJustFullPages = makeBox("cbJustFullPages", tr("Jen celé stránky"), false);
    cbAppend = makeBox("cbAppend", tr("Přidat na konec právě otevřeného souboru"), false);
    cbIncludePgBg = makeBox("cbIncludePgBg", tr("Zahrnovat podkladové rastry celé stránky"), true);
    cbIncludeLetterCoords = makeBox("cbIncludeLetterCoords", tr("Zahrnovat souřadnice pro vyhledávání"), true);
    auto *onlyRow = new QHBoxLayout;
    cbOnlyLetterCoords = new QCheckBox(tr("Doplnit do stávajícího .vq souboru"), this);
    cbOnlyLetterCoords->setObjectName(QStringLiteral("cbOnlyLetterCoords"));
    cbOnlyLetterCoords->setEnabled(false);
    onlyRow->addWidget(cbOnlyLetterCoords);
    layout->addWidget(importXmlDialogIndented(onlyRow, this));
    auto *form = new QFormLayout;
    labelSkipBegin = new QLabel(doublePages ? tr("Počet předřazených dvoustránek:") : tr("Počet předřazených stránek:"), this);
    skipBegin = new QSpinBox(this);
    skipBegin->setObjectName(QStringLiteral("skipBegin"));
    labelSkipEnd = new QLabel(doublePages ? tr("Počet ignorovaných koncových dvoustran:")
                                          : tr("Počet ignorovaných koncových stran:"),
                              this);
    skipEnd = new QSpinBox(this);
    skipEnd->setObjectName(QStringLiteral("skipEnd"));
    labelXmlSkipBegin = new QLabel(tr("PDF - počet ignorovaných počátečních stran:"), this);
    xmlSkipBegin = new QSpinBox(this);
    xmlSkipBegin->setObjectName(QStringLiteral("xmlSkipBegin"));
    xmlSkipBegin->setMaximum(999999999);
    labelCnt = new QLabel(tr("PDF - počet nalévaných stran:"), this);
    cnt = new QLabel(this);
    cnt->setObjectName(QStringLiteral("cnt"));
    form->addRow(labelSkipBegin, skipBegin);
    form->addRow(labelSkipEnd, skipEnd);
    form->addRow(labelXmlSkipBegin, xmlSkipBegin);
    form->addRow(labelCnt, cnt);
    for (QWidget *widget : std::initializer_list<QWidget *>{labelSkipBegin, labelSkipEnd, labelXmlSkipBegin, labelCnt,
                                                            skipBegin, skipEnd, xmlSkipBegin, cnt})
        widget->setEnabled(false);
    layout->addWidget(importXmlDialogIndented(form, this));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
}

bool ImportXMLDialog::justFullPages() const
{
    return cbJustFullPages->isChecked();
}

bool ImportXMLDialog::append() const
{
    return cbAppend->isChecked();
}

bool ImportXMLDialog::includePageBackground() const
{
    return cbIncludePgBg->isChecked();
}

bool ImportXMLDialog::includeLetterCoords() const
{
    return cbIncludeLetterCoords->isChecked();
}

bool ImportXMLDialog::fillParameters(int &firstOrd, int &pagesToFill, int &xmlPagesToSkip) const
{
    if (!cbOnlyLetterCoords->isChecked())
        return false;
    if (skipBegin->value() < pageOrds.size())
        firstOrd = pageOrds.at(skipBegin->value());
    pagesToFill = pageOrds.size() - skipBegin->value() - skipEnd->value();
    xmlPagesToSkip = xmlSkipBegin->value();
    return true;
}

void ImportXMLDialog::on_selXML_clicked()
{
    const QString chosen = prompts::getOpenFileName(this, tr("Zvol vstupní soubor XML"), titlecontext::documentsDir(),
                                                    tr("Vstupní soubor XML (*.xml)"));
    if (chosen.isEmpty())
        return;
    fileName = chosen;
    XMLFileName->setText(QFileInfo(fileName).fileName());
}

void ImportXMLDialog::on_clearXML_clicked()
{
    fileName.clear();
    XMLFileName->clear();
}

void ImportXMLDialog::onMainCbChng()
{
    if (cbIncludePgBg->isChecked() || cbJustFullPages->isChecked() || cbAppend->isChecked()
        || !cbIncludeLetterCoords->isChecked()) {
        cbOnlyLetterCoords->setChecked(false);
        cbOnlyLetterCoords->setEnabled(false);
    } else {
        cbOnlyLetterCoords->setEnabled(true);
    }
}

void ImportXMLDialog::onSkipChng()
{
    const int left = pageOrds.size() - skipBegin->value() - skipEnd->value();
    cnt->setText(QString::number(left));
    const int room = qMax(left - 1, 0);
    skipBegin->setMaximum(skipBegin->value() + room);
    skipEnd->setMaximum(skipEnd->value() + room);
}

bool ImportXMLDialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void ImportXMLDialog::showEvent(QShowEvent *event)
{
    XMLFileName->setText(fileName.isEmpty() ? QString() : QFileInfo(fileName).fileName());
    QDialog::showEvent(event);
}

} // namespace vq

#include "moc_ImportXMLDialog.cpp"
