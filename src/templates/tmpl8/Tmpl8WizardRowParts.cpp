#include "templates/tmpl8/Tmpl8WizardRowParts.h"

#include "app/Prompts.h"
#include "templates/tmpl8/FileSelectWithVal.h"
#include "util/ItemIcons.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>

namespace vq {

namespace {

QString tmpl8WizardTr(const char *text)
{
    return QCoreApplication::translate("vq::Tmpl8Wizard", text);
}

QPushButton *tmpl8WizardSquareButton(const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setFixedSize(26, 26);
    return button;
}

} // namespace

FileSelectWithVal *tmpl8WizardPictureCell(const QDir &exerciseDir)
{
    auto *cell = new FileSelectWithVal(tmpl8WizardTr("Zvol obrázek"), &prompts::imageFileDialogPath(),
                                       tmpl8WizardTr("Obrázky (*.png *.PNG *.jpg *.JPG)"), exerciseDir,
                                       QStringLiteral("images"), QSize(800, 600));
    cell->setFixedHeight(26);
    return cell;
}

FileSelectWithVal *tmpl8WizardSoundCell(const QDir &exerciseDir)
{
    auto *cell = new FileSelectWithVal(tmpl8WizardTr("Zvol zvukový soubor"), &prompts::audioFileDialogPath(),
                                       tmpl8WizardTr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"),
                                       exerciseDir, QStringLiteral("audio"), QSize());
    cell->setFixedHeight(26);
    return cell;
}

Tmpl8WizardRowParts tmpl8WizardRowParts(QFormLayout *form, const QDir &exerciseDir)
{
    Tmpl8WizardRowParts parts;
    parts.btnColor = tmpl8WizardSquareButton(QStringLiteral("btnColor"));
    form->addRow(tmpl8WizardTr("Barva"), parts.btnColor);
    parts.sbTransparency = new QSpinBox;
    parts.sbTransparency->setObjectName(QStringLiteral("sbTransparency"));
    parts.sbTransparency->setRange(0, 99);
    parts.sbTransparency->setFixedWidth(52);
    form->addRow(tmpl8WizardTr("Průhlednost"), parts.sbTransparency);
    parts.fsImage = tmpl8WizardPictureCell(exerciseDir);
    parts.fsImage->setObjectName(QStringLiteral("fsImage"));
    form->addRow(tmpl8WizardTr("Obrázek"), parts.fsImage);
    parts.leText = new QLineEdit;
    parts.leText->setObjectName(QStringLiteral("leText"));
    parts.btnFont = tmpl8WizardSquareButton(QStringLiteral("btnFont"));
    parts.btnFont->setIcon(QIcon(*iconText()));
    auto *caption = new QHBoxLayout;
    caption->addWidget(parts.leText);
    caption->addWidget(parts.btnFont);
    form->addRow(tmpl8WizardTr("Popis"), caption);
    return parts;
}

QPushButton *tmpl8WizardLoopButton(QWidget *page, const QString &name, const QString &text)
{
    auto *grid = new QGridLayout(page);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    grid->addWidget(button, 1, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    return button;
}

} // namespace vq
