/*
 * Shows an editable folder field, filled from the INI file, with a button that picks a folder; the
 * wizard reads the result through folder().
 */
#include "app/NetConfigPage2.h"

#include "app/IniFile.h"
#include "app/NetConfigPage1.h"
#include "app/Prompts.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

NetConfigPage2::NetConfigPage2(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("2. krok"));
    setSubTitle(tr("Dekódování videa"));
    QVBoxLayout *layout = netConfigPageLayout(
        this, {tr("Pro dekódování videí je třeba na síťové jednotce vytvořit složku, do které budou mít "
                  "uživatelé ze stanic právo zápisu a kam se budou dekódovat videa. Prosím vyberte složku."),
               tr("V konf. souboru vq.ini bude uvedena u volby cacheEnvVar.")});
    auto *row = new QHBoxLayout;
    // The current setting is the starting value, so passing through the page without a change
    // writes the same folder back.
    folderEdit = new QLineEdit(iniValue(QStringLiteral("cacheEnvVar")), this);
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    auto *choose = new QPushButton(tr("Vybrat"), this);
    choose->setObjectName(QStringLiteral("chooseFolder"));
    row->addWidget(folderEdit);
    row->addWidget(choose);
    layout->addLayout(row);
    connect(choose, &QPushButton::clicked, this, &NetConfigPage2::slot_folderSelect);
}

NetConfigPage2::~NetConfigPage2() = default;

QString NetConfigPage2::folder() const
{
    // The text is returned as typed, neither trimmed nor checked for existence. NetConfig tests it
    // for being empty, so a single space already counts as a folder and skips page 2a.
    return folderEdit->text();
}

void NetConfigPage2::slot_folderSelect()
{
    folderEdit->setText(prompts::getExistingDirectory(this, tr("Vyber složku"), QString(),
                                                      QFileDialog::ShowDirsOnly));
}

} // namespace vq
