#include "templates/tmpl7/Tmpl7Card.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "templates/frame/ExerciseSoundChoice.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

const char tmpl7CardResetIcon[] = ":/graphicstoolbox/resources/images/reset.png";

QString tmpl7CardColorStyle(const QColor &color)
{
    return QStringLiteral("background: ") + color.name();
}

QToolButton *tmpl7CardClearButton(QWidget *parent, const char *name, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(tmpl7CardResetIcon)));
    button->setMaximumSize(26, 26);
    button->setToolTip(tip);
    return button;
}

QLineEdit *tmpl7CardFileField(QWidget *parent, const char *name, const QString &tip)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setToolTip(tip);
    return edit;
}

QPushButton *tmpl7CardButton(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    return button;
}

QPushButton *tmpl7CardColorButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(26, 26);
    return button;
}

QHBoxLayout *tmpl7CardFileRow(QLineEdit *field, QPushButton *choose, QToolButton *clear)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(choose);
    row->addWidget(clear);
    return row;
}

} // namespace

void Tmpl7Card::Ui::setupUi(QDialog *dialog)
{
    dialog->setWindowTitle(Tmpl7Card::tr("Kartička pexesa"));
    dialog->resize(480, 194);
    auto *outer = new QVBoxLayout(dialog);
    auto *form = new QFormLayout;
    outer->addLayout(form);

    text = new QLineEdit(dialog);
    text->setObjectName(QStringLiteral("text"));
    text->setToolTip(Tmpl7Card::tr("Text na kartě (# pro odřádkování)"));
    selTextFont = tmpl7CardButton(dialog, "selTextFont", Tmpl7Card::tr("Písmo"), Tmpl7Card::tr("Písmo textu"));
    selTextCol = tmpl7CardColorButton(dialog, "selTextCol");
    selBgCol = tmpl7CardColorButton(dialog, "selBgCol");
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(text);
    textRow->addWidget(selTextFont);
    textRow->addWidget(selTextCol);
    textRow->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *bgLabel = new QLabel(Tmpl7Card::tr("Pozadí:"), dialog);
    bgLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    textRow->addWidget(bgLabel);
    textRow->addWidget(selBgCol);
    form->addRow(Tmpl7Card::tr("Text:"), textRow);

    picFileName = tmpl7CardFileField(dialog, "picFileName", Tmpl7Card::tr("Obrázek na kartě"));
    selPicture = tmpl7CardButton(dialog, "selPicture", Tmpl7Card::tr("Vyber"), Tmpl7Card::tr("Vybrat obrázek"));
    clearPicture = tmpl7CardClearButton(dialog, "clearPicture", Tmpl7Card::tr("Smazat obrázek"));
    form->addRow(Tmpl7Card::tr("Obrázek:"), tmpl7CardFileRow(picFileName, selPicture, clearPicture));

    soundFileName = tmpl7CardFileField(dialog, "soundFileName", Tmpl7Card::tr("Zvuk při otočení karty"));
    selSound = tmpl7CardButton(dialog, "selSound", Tmpl7Card::tr("Vyber"), Tmpl7Card::tr("Vybrat zvuk"));
    clearSound = tmpl7CardClearButton(dialog, "clearSound", Tmpl7Card::tr("Smazat zvuk"));
    form->addRow(Tmpl7Card::tr("Zvuk:"), tmpl7CardFileRow(soundFileName, selSound, clearSound));

    animFileName = tmpl7CardFileField(dialog, "animFileName", Tmpl7Card::tr("Animace otáčení"));
    selAnim = tmpl7CardButton(dialog, "selAnim", Tmpl7Card::tr("Vyber"), Tmpl7Card::tr("Vybrat animaci"));
    clearAnim = tmpl7CardClearButton(dialog, "clearAnim", Tmpl7Card::tr("Smazat animaci"));
    form->addRow(Tmpl7Card::tr("Animace:"), tmpl7CardFileRow(animFileName, selAnim, clearAnim));

    auto *bottom = new QHBoxLayout;
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    bottom->addWidget(keybButton);
    bottom->addWidget(buttonBox);
    outer->addLayout(bottom);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

Tmpl7Card::Tmpl7Card(const QDir &folder, QWidget *parent)
    : QDialog(parent), font(QApplication::font()), help(QStringLiteral("pages/instmpl7cfg.html#inp"))
{
    font.setPointSize(tmpl7CardTextSize);
    ui = new Ui;
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    // Without a main window there is no floating keyboard to offer.
    floatkeyboard::setupButton(ui->keybButton, false);
    exerciseDir = folder;
    textColor = Qt::black;
    bgColor = Qt::white;
}

Tmpl7Card::~Tmpl7Card()
{
    delete ui;
}

void Tmpl7Card::commit()
{
    text = ui->text->text();
    font = editFont;
    textColor = editTextColor;
    bgColor = editBgColor;
    picture = ui->picFileName->text();
    sound = ui->soundFileName->text();
    animation = ui->animFileName->text();
}

bool Tmpl7Card::runAndCommit()
{
    // Through the dialog stack, so that it is answered like every other modal run.
    if (prompts::runOnDialogStack(this) != QDialog::Accepted)
        return false;
    commit();
    return true;
}

bool Tmpl7Card::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Tmpl7Card::showEvent(QShowEvent *event)
{
    ui->text->setText(text);
    editFont = font;
    editTextColor = textColor;
    ui->selTextCol->setStyleSheet(tmpl7CardColorStyle(editTextColor));
    editBgColor = bgColor;
    ui->selBgCol->setStyleSheet(tmpl7CardColorStyle(editBgColor));
    ui->picFileName->setText(picture);
    ui->soundFileName->setText(sound);
    ui->animFileName->setText(animation);
    fontChanged = false;
    textColorChanged = false;
    bgColorChanged = false;
    QDialog::showEvent(event);
}

void Tmpl7Card::on_selTextFont_clicked()
{
    if (chooseFont(editFont, this))
        fontChanged = true;
}

void Tmpl7Card::on_selTextCol_clicked()
{
    const QColor color = prompts::getColor(editTextColor, this, tr("Zvol barvu textu"));
    if (!color.isValid())
        return;
    editTextColor = color;
    ui->selTextCol->setStyleSheet(tmpl7CardColorStyle(editTextColor));
    textColorChanged = true;
}

void Tmpl7Card::on_selBgCol_clicked()
{
    const QColor color = prompts::getColor(editBgColor, this, tr("Zvol barvu pozadí"));
    if (!color.isValid())
        return;
    editBgColor = color;
    ui->selBgCol->setStyleSheet(tmpl7CardColorStyle(editBgColor));
    bgColorChanged = true;
}

void Tmpl7Card::on_selPicture_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pexesa"),
                                                     prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    ui->picFileName->setText(importUserImage(file, exerciseDir, QSize(320, 320), Qt::KeepAspectRatio));
}

void Tmpl7Card::on_clearPicture_clicked()
{
    ui->picFileName->clear();
}

void Tmpl7Card::on_selSound_clicked()
{
    chooseExerciseSound(this, ui->soundFileName, tr("Zvol zvuk"), tr("Zvuky (*.mp3 *.MP3)"), exerciseDir);
}

void Tmpl7Card::on_clearSound_clicked()
{
    ui->soundFileName->clear();
}

void Tmpl7Card::on_selAnim_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol animaci"), prompts::flashFileDialogPath(),
                                                     tr("Animace (*.swf *.SWF)"));
    if (file.isEmpty())
        return;
    prompts::flashFileDialogPath() = QFileInfo(file).absolutePath();
    ui->animFileName->setText(importUserFile(file, exerciseDir, QStringLiteral("swf")));
}

void Tmpl7Card::on_clearAnim_clicked()
{
    ui->animFileName->clear();
}

} // namespace vq

#include "moc_Tmpl7Card.cpp"
