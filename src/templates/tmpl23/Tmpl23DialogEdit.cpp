#include "templates/tmpl23/Tmpl23DialogEdit.h"

#include "app/Prompts.h"
#include "util/ImageImport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QMessageBox>

namespace vq {

struct Tmpl23DialogEdit::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *lbType = nullptr;
    QRadioButton *rbText = nullptr;
    QRadioButton *rbImages = nullptr;
    QButtonGroup *typeGroup = nullptr;
    QGroupBox *grpChoices = nullptr;
    QGridLayout *answerLayout = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QRadioButton *rbRandom = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOk = nullptr;
    QButtonGroup *correctGroup = nullptr;
};

namespace {

const char tmpl23EditRowProperty[] = "tmpl23";

QString tmpl23EditText(const char *text)
{
    return QCoreApplication::translate("Tmpl23DialogEdit", text);
}

} // namespace

Tmpl23DialogEdit::Tmpl23DialogEdit(const Tmpl23Choice &level, int answerRows, bool combine,
                                   const QDir &folder, QWidget *parent)
    : QDialog(parent), form(new Form), folder(folder), levelType(level.type), levelItems(level.items)
{
    buildForm();
    connect(form->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    const bool images = levelType == QLatin1String("images");
    form->rbText->setChecked(!images);
    form->rbImages->setChecked(images);
    // Without combining the "První" boxes stay hidden, and so does their head.
    form->label_3->setVisible(combine);
    const int count = qMax(answerRows, levelItems.size());
    for (int i = 0; i < count; ++i)
        addAnswerRow(combine);
    for (int i = 0; i < levelItems.size(); ++i) {
        const Tmpl23Item &item = levelItems.at(i);
        const AnswerRow &row = rows.at(i);
        row.cardEdit->setText(item.src);
        if (item.correct)
            row.correctButton->setChecked(true);
        row.hintEdit->setText(item.hint);
        if (combine)
            row.firstBox->setChecked(item.first);
    }
}

Tmpl23DialogEdit::~Tmpl23DialogEdit()
{
    delete form;
}

void Tmpl23DialogEdit::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Tmpl23DialogEdit"));
    resize(630, 309);
    setWindowTitle(tmpl23EditText("Editace úrovně"));
    form->verticalLayout = new QVBoxLayout(this);

    auto *typeRow = new QHBoxLayout;
    form->lbType = new QLabel(tmpl23EditText("Typ:"), this);
    form->lbType->setObjectName(QStringLiteral("lbType"));
    form->rbText = new QRadioButton(tmpl23EditText("Text"), this);
    form->rbText->setObjectName(QStringLiteral("rbText"));
    form->rbText->setChecked(true);
    form->rbImages = new QRadioButton(tmpl23EditText("Obrázky"), this);
    form->rbImages->setObjectName(QStringLiteral("rbImages"));
    form->typeGroup = new QButtonGroup(this);
    form->typeGroup->setObjectName(QStringLiteral("typeGroup"));
    form->typeGroup->addButton(form->rbText);
    form->typeGroup->addButton(form->rbImages);
    typeRow->addWidget(form->lbType);
    typeRow->addStretch();
    typeRow->addWidget(form->rbText);
    typeRow->addWidget(form->rbImages);
    form->verticalLayout->addLayout(typeRow);

    form->grpChoices = new QGroupBox(tmpl23EditText("Možnosti"), this);
    form->grpChoices->setObjectName(QStringLiteral("grpChoices"));
    form->answerLayout = new QGridLayout(form->grpChoices);
    form->answerLayout->setObjectName(QStringLiteral("answerLayout"));
    form->answerLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    form->label = new QLabel(tmpl23EditText("Text / obrázek karty"), form->grpChoices);
    form->label->setObjectName(QStringLiteral("label"));
    form->label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    form->label_2 = new QLabel(tmpl23EditText("Blikající text"), form->grpChoices);
    form->label_2->setObjectName(QStringLiteral("label_2"));
    form->label_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    form->label_3 = new QLabel(tmpl23EditText("První"), form->grpChoices);
    form->label_3->setObjectName(QStringLiteral("label_3"));
    form->answerLayout->addWidget(form->label, 0, 1);
    form->answerLayout->addWidget(form->label_2, 0, 2);
    form->answerLayout->addWidget(form->label_3, 0, 3);
    form->verticalLayout->addWidget(form->grpChoices);
    form->verticalLayout->addStretch();

    auto *buttonRow = new QHBoxLayout;
    form->rbRandom = new QRadioButton(tmpl23EditText("Náhodně"), this);
    form->rbRandom->setObjectName(QStringLiteral("rbRandom"));
    form->rbRandom->setChecked(true);
    form->correctGroup = new QButtonGroup(this);
    form->correctGroup->setObjectName(QStringLiteral("correctGroup"));
    form->correctGroup->addButton(form->rbRandom);
    form->btnCancel = new QPushButton(tmpl23EditText("Zrušit"), this);
    form->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    form->btnOk = new QPushButton(tmpl23EditText("OK"), this);
    form->btnOk->setObjectName(QStringLiteral("btnOk"));
    buttonRow->addWidget(form->rbRandom);
    buttonRow->addStretch();
    buttonRow->addWidget(form->btnCancel);
    buttonRow->addWidget(form->btnOk);
    form->verticalLayout->addLayout(buttonRow);

    QMetaObject::connectSlotsByName(this);
}

void Tmpl23DialogEdit::addAnswerRow(bool combine)
{
    const int i = rows.size();
    QWidget *box = form->grpChoices;
    AnswerRow row;
    row.correctButton = new QRadioButton(box);
    row.correctButton->setObjectName(QStringLiteral("correct%1").arg(i));
    row.correctButton->setProperty(tmpl23EditRowProperty, i);
    form->correctGroup->addButton(row.correctButton);
    row.cardEdit = new QLineEdit(box);
    row.cardEdit->setObjectName(QStringLiteral("card%1").arg(i));
    row.hintEdit = new QLineEdit(box);
    row.hintEdit->setObjectName(QStringLiteral("hint%1").arg(i));
    row.imageButton = new QPushButton(QStringLiteral("+"), box);
    row.imageButton->setObjectName(QStringLiteral("image%1").arg(i));
    row.imageButton->setEnabled(levelType == QLatin1String("images"));
    row.imageButton->setMaximumSize(26, 26);
    row.imageButton->setProperty(tmpl23EditRowProperty, i);
    auto *clearButton = new QPushButton(box);
    clearButton->setObjectName(QStringLiteral("clear%1").arg(i));
    clearButton->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    clearButton->setMaximumSize(26, 26);

    connect(row.correctButton, &QRadioButton::toggled, this, &Tmpl23DialogEdit::rowCorrectToggled);
    connect(row.imageButton, &QPushButton::clicked, this, &Tmpl23DialogEdit::rowImage);
    connect(clearButton, &QPushButton::clicked, row.cardEdit, &QLineEdit::clear);

    form->answerLayout->addWidget(row.correctButton, i + 1, 0);
    auto *cardBox = new QHBoxLayout;
    cardBox->addWidget(row.cardEdit);
    cardBox->addWidget(row.imageButton);
    cardBox->addWidget(clearButton);
    form->answerLayout->addLayout(cardBox, i + 1, 1);
    auto *hintBox = new QHBoxLayout;
    hintBox->addWidget(row.hintEdit);
    form->answerLayout->addLayout(hintBox, i + 1, 2);
    row.firstBox = new QCheckBox(box);
    row.firstBox->setObjectName(QStringLiteral("first%1").arg(i));
    row.firstBox->setChecked(true);
    form->answerLayout->addWidget(row.firstBox, i + 1, 3);
    if (!combine) {
        row.firstBox->setEnabled(false);
        row.firstBox->hide();
    }
    rows.append(row);
}

void Tmpl23DialogEdit::setMode(const QString &mode)
{
    exerciseMode = mode;
    if (mode == QLatin1String("memory")) {
        form->rbRandom->setChecked(true);
        for (const AnswerRow &row : qAsConst(rows)) {
            // The group is exclusive: with "Náhodně" checked no row is.
            row.correctButton->setChecked(false);
            row.correctButton->hide();
        }
    } else if (mode == QLatin1String("select")) {
        for (const AnswerRow &row : qAsConst(rows))
            row.correctButton->show();
    }
}

int Tmpl23DialogEdit::senderRow() const
{
    const QObject *from = sender();
    if (!from)
        return -1;
    bool ok = false;
    const int row = from->property(tmpl23EditRowProperty).toInt(&ok);
    return ok && row >= 0 && row < rows.size() ? row : -1;
}

void Tmpl23DialogEdit::rowCorrectToggled(bool checked)
{
    if (!checked)
        return;
    const int row = senderRow();
    if (row < 0)
        return;
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i).hintEdit->setEnabled(i == row);
}

void Tmpl23DialogEdit::on_rbRandom_toggled(bool checked)
{
    if (!checked)
        return;
    for (const AnswerRow &row : qAsConst(rows))
        row.hintEdit->setEnabled(true);
}

void Tmpl23DialogEdit::on_rbImages_toggled(bool checked)
{
    for (const AnswerRow &row : qAsConst(rows))
        row.imageButton->setEnabled(checked);
}

void Tmpl23DialogEdit::rowImage()
{
    const int row = senderRow();
    if (row < 0)
        return;
    const QString file = prompts::getOpenFileName(this, tmpl23EditText("Zvol obrázek"),
                                                     prompts::imageFileDialogPath(),
                                                  tmpl23EditText("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    rows.at(row).cardEdit->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl23DialogEdit::on_btnOk_clicked()
{
    for (const AnswerRow &row : qAsConst(rows)) {
        if (!row.cardEdit->text().isEmpty()) {
            accept();
            return;
        }
    }
    prompts::information(nullptr, tmpl23EditText("Chyba"), tmpl23EditText("Vyplňte alespoň jednu možnost."),
                         QMessageBox::Ok);
}

Tmpl23Choice Tmpl23DialogEdit::choice()
{
    Tmpl23Choice level;
    level.type = form->rbText->isChecked() ? QStringLiteral("text") : QStringLiteral("images");
    for (const AnswerRow &row : qAsConst(rows)) {
        if (row.cardEdit->text().isEmpty())
            continue;
        Tmpl23Item item;
        item.src = row.cardEdit->text();
        item.correct = row.correctButton->isChecked();
        item.hint = row.hintEdit->text();
        item.first = row.firstBox->isChecked();
        level.items.append(item);
    }
    levelType = level.type;
    levelItems = level.items;
    return level;
}

} // namespace vq

#include "moc_Tmpl23DialogEdit.cpp"
