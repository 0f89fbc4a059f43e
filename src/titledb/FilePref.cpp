#include "titledb/FilePref.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace vq {

FilePref::FilePref(bool *basicTools, bool *dontShowPanels, bool *fullscreen, int *imageMapFontPixelSize,
                   bool basicToolsEditable, bool dontShowPanelsEditable, bool fullscreenEditable,
                   bool imageMapFontPixelSizeEditable, QWidget *parent)
    : QDialog(parent), basicToolsValue(basicTools), dontShowPanelsValue(dontShowPanels),
      fullscreenValue(fullscreen), fontSizeValue(imageMapFontPixelSize)
{
    setWindowTitle(tr("Předvolby souboru"));
    resize(250, 170);
    auto *column = new QVBoxLayout(this);
    cbBasicTools = new QCheckBox(tr("Pouze základní grafické nástroje"), this);
    cbBasicTools->setObjectName(QStringLiteral("cbBasicTools"));
    cbDontShowPanels = new QCheckBox(tr("Vypnout panely"), this);
    cbDontShowPanels->setObjectName(QStringLiteral("cbDontShowPanels"));
    cbFullscreen = new QCheckBox(tr("Celoobrazovkový režim"), this);
    cbFullscreen->setObjectName(QStringLiteral("cbFullscreen"));
    column->addWidget(cbBasicTools);
    column->addWidget(cbDontShowPanels);
    column->addWidget(cbFullscreen);
    auto *fontRow = new QHBoxLayout;
    auto *fontLabel = new QLabel(tr("Maximální velikost písma pro výsledky v mapách cvičení:"), this);
    fontLabel->setWordWrap(true);
    sbImageMapFontPixelSize = new QSpinBox(this);
    sbImageMapFontPixelSize->setObjectName(QStringLiteral("sbImageMapFontPixelSize"));
    sbImageMapFontPixelSize->setRange(1, 999);
    fontRow->addWidget(fontLabel);
    fontRow->addWidget(sbImageMapFontPixelSize);
    fontRow->addWidget(new QLabel(tr("px"), this));
    column->addLayout(fontRow);
    column->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    column->addLayout(buttons);

    cbBasicTools->setChecked(*basicToolsValue);
    cbBasicTools->setEnabled(basicToolsEditable);
    cbDontShowPanels->setChecked(*dontShowPanelsValue);
    cbDontShowPanels->setEnabled(dontShowPanelsEditable);
    cbFullscreen->setChecked(*fullscreenValue);
    cbFullscreen->setEnabled(fullscreenEditable);
    *fontSizeValue = qBound(sbImageMapFontPixelSize->minimum(), *fontSizeValue, sbImageMapFontPixelSize->maximum());
    sbImageMapFontPixelSize->setValue(*fontSizeValue);
    sbImageMapFontPixelSize->setEnabled(imageMapFontPixelSizeEditable);
    connect(butOK, &QPushButton::clicked, this, &FilePref::on_butOK_clicked);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::close);
}

void FilePref::on_butOK_clicked()
{
    *basicToolsValue = cbBasicTools->isChecked();
    *dontShowPanelsValue = cbDontShowPanels->isChecked();
    *fullscreenValue = cbFullscreen->isChecked();
    *fontSizeValue = sbImageMapFontPixelSize->value();
    accept();
}

} // namespace vq

#include "moc_FilePref.cpp"
