#include "templates/tmpl8/ItemSndChooser.h"

#include "app/Prompts.h"
#include "util/TitleFiles.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

namespace {

QPushButton *sndChooserClearButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    button->setMaximumSize(26, 26);
    button->setToolTip(ItemSndChooser::tr("Smazat zvuk"));
    return button;
}

} // namespace

ItemSndChooser::ItemSndChooser(const QDir &exerciseDir, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/instmpl8cfg.html#item_conf")), dir(exerciseDir)
{
    setObjectName(QStringLiteral("ItemSndChooser"));
    resize(364, 130);
    setWindowTitle(tr("Výběr zvuků"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto row = [this, verticalLayout](const char *layoutName, const char *labelName, const QString &text,
                                      QLineEdit *&edit, const char *editName, QPushButton *&select,
                                      const char *selectName, QPushButton *&clear, const char *clearName) {
        auto *line = new QHBoxLayout;
        line->setObjectName(QLatin1String(layoutName));
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        edit->setReadOnly(true);
        select = new QPushButton(tr("Vyber"), this);
        select->setObjectName(QLatin1String(selectName));
        select->setToolTip(tr("Vybrat zvuk"));
        clear = sndChooserClearButton(this, clearName);
        line->addWidget(label);
        line->addWidget(edit);
        line->addWidget(select);
        line->addWidget(clear);
        verticalLayout->addLayout(line);
    };
    row("horizontalLayout", "label_25", tr("Správně:"), okSnd, "okSnd", selOkSnd, "selOkSnd", clearOkSnd,
        "clearOkSnd");
    row("horizontalLayout_2", "label_26", tr("Chybně:"), errSnd, "errSnd", selErrSnd, "selErrSnd", clearErrSnd,
        "clearErrSnd");
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

ItemSndChooser::~ItemSndChooser() = default;

QString ItemSndChooser::okSound() const { return okSnd->text(); }
void ItemSndChooser::setOkSound(const QString &name) { okSnd->setText(name); }
QString ItemSndChooser::errSound() const { return errSnd->text(); }
void ItemSndChooser::setErrSound(const QString &name) { errSnd->setText(name); }

void ItemSndChooser::on_clearOkSnd_clicked() { okSnd->clear(); }
void ItemSndChooser::on_clearErrSnd_clicked() { errSnd->clear(); }

// Empty when the dialog was cancelled: the caller keeps its name then.
QString ItemSndChooser::chooseSound()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol zvukový soubor"),
                                                     prompts::audioFileDialogPath(),
                                                  tr("Audio soubory (*.mp3 *.MP3)"));
    if (file.isEmpty())
        return QString();
    prompts::audioFileDialogPath() = QFileInfo(file).absolutePath();
    return file;
}

void ItemSndChooser::on_selOkSnd_clicked()
{
    const QString file = chooseSound();
    if (!file.isEmpty())
        okSnd->setText(importUserFile(file, dir, QStringLiteral("audio")));
}

void ItemSndChooser::on_selErrSnd_clicked()
{
    const QString file = chooseSound();
    if (!file.isEmpty())
        errSnd->setText(importUserFile(file, dir, QStringLiteral("audio")));
}

bool ItemSndChooser::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ItemSndChooser.cpp"
