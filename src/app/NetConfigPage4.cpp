/*
 * Offers to set the data storage to the documents subfolder and shows where the old storage lies.
 * The constructor builds the widgets and reads vq_data.txt into storageValue; ticking the box then
 * makes slot_cbChecked() put that value into the info label. setDocumentsStorage() reports the
 * tick, and the page itself writes no file.
 */
#include "app/NetConfigPage4.h"

#include "app/NetConfigPage1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

NetConfigPage4::NetConfigPage4(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("4. krok"));
    setSubTitle(tr("Datové úložiště"));
    QVBoxLayout *layout = netConfigPageLayout(
        this, {tr("Bylo detekováno, že datové úložiště není nastaveno na podsložku documents (v vq_data.txt "
                  "není obsažena hodnota \"=\"). To může způsobit ztráty souborů v titulech."),
               tr("Přejete si nastavit datové úložiště na podsložku documents? (doporučeno)") + QLatin1Char('\n')
                   + tr("Následně bude nutné dokumenty stáhnout jednorázově znovu (plné verze).")});
    storageBox = new QCheckBox(tr("Nastavit datové úložiště na podsložku documents"), this);
    storageBox->setObjectName(QStringLiteral("storageBox"));
    infoLabel = new QLabel(this);
    infoLabel->setObjectName(QStringLiteral("storageInfo"));
    infoLabel->setWordWrap(true);
    layout->addWidget(storageBox);
    layout->addWidget(infoLabel);
    connect(storageBox, &QCheckBox::toggled, this, &NetConfigPage4::slot_cbChecked);
    // Fills storageValue before the user can tick the box, because slot_cbChecked() shows it. The
    // returned flag is not needed here.
    readDataStorage();
}

NetConfigPage4::~NetConfigPage4() = default;

QString NetConfigPage4::dataStorageFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vq_data.txt");
}

bool NetConfigPage4::readDataStorage()
{
    QFile file(dataStorageFilePath());
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray data = file.readAll();
        file.close();
        // Turning CR into LF lets one split handle CR, LF and CRLF endings. A CRLF then yields an
        // extra empty line, which the loop skips: "# x\r\n = \r\n" gives storageValue "=" and the
        // result false.
        data.replace('\r', '\n');
        for (const QByteArray &line : data.split('\n')) {
            if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
                continue;
            const QByteArray trimmed = line.trimmed();
            if (trimmed.isEmpty())
                continue;
            storageValue = QString::fromUtf8(trimmed);
            break;
        }
    }
    // With no usable line storageValue keeps what it held, which is empty at first and so differs
    // from "=".
    return storageValue != QLatin1String("=");
}

bool NetConfigPage4::setDocumentsStorage() const
{
    return storageBox->isChecked();
}

void NetConfigPage4::slot_cbChecked(bool checked)
{
    if (!checked) {
        infoLabel->clear();
        return;
    }
    infoLabel->setText(tr("Původní úložiště se nachází v ") + storageValue
                       + tr(". Můžete odtud soubory přenést do podsložky documents, doporučujeme však tyto soubory "
                            "smazat a stáhnout tituly z dialogu Moje tituly znovu (plné verze)."));
}

} // namespace vq
