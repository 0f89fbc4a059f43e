/*
 * Builds and runs the dialog for a quiz's title page: five rows of category name, font size and
 * card picture, plus a default picture and a text colour. The constructor copies the given values
 * into the widgets and file values, and the getters read them back after OK. Font sizes are only
 * coloured while typing; the full check of the rows runs when they are collected into a list, and
 * an empty list keeps the dialog open.
 */
#include "templates/tmpl11/Tmpl11TitPg.h"

#include "app/Prompts.h"
#include "templates/common/BackgroundStyle.h"
#include "templates/common/FileSelect.h"
#include "templates/tmpl11/Tmpl11CategoryRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QVBoxLayout>

namespace vq {

// Widgets get the dialog as parent and the layouts end up under its main layout, so Qt frees them.
// The object names of the buttons matter, because slots are later connected by them.
void Tmpl11TitPg::Ui::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("Tmpl11TitPg"));
    dialog->resize(800, 280);
    dialog->setWindowTitle(Tmpl11TitPg::tr("Konfigurátor titulní strany kvízu"));
    verticalLayout = new QVBoxLayout(dialog);
    gridLayout = new QGridLayout;
    label = new QLabel(Tmpl11TitPg::tr("Bodové kategorie"), dialog);
    label_5 = new QLabel(Tmpl11TitPg::tr("Velikost písma"), dialog);
    label_4 = new QLabel(Tmpl11TitPg::tr("Obrázek karet"), dialog);
    gridLayout->addWidget(label, 0, 0);
    gridLayout->addWidget(label_5, 0, 1);
    gridLayout->addWidget(label_4, 0, 2);
    for (int k = 0; k < 5; ++k) {
        cat[k] = new QLineEdit(dialog);
        cat[k]->setObjectName(QStringLiteral("cat%1").arg(k));
        cat[k]->setMaxLength(tmpl11CategoryNameLength);
        fontSize[k] = new QLineEdit(dialog);
        fontSize[k]->setObjectName(QStringLiteral("fontSize%1").arg(k));
        fontSize[k]->setMaximumWidth(70);
        fontSize[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cardBgRow[k] = new QHBoxLayout;
        cardBgRow[k]->setObjectName(QStringLiteral("cardBg%1").arg(k));
        cardBgRow[k]->setSizeConstraint(QLayout::SetMinimumSize);
        // Grid row 0 holds the headings, so category k sits in row k + 1, for example category 4
        // in row 5.
        gridLayout->addWidget(cat[k], k + 1, 0);
        gridLayout->addWidget(fontSize[k], k + 1, 1);
        gridLayout->addLayout(cardBgRow[k], k + 1, 2);
    }
    cat[0]->setMinimumWidth(300);
    verticalLayout->addLayout(gridLayout);
    verticalLayout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout;
    label_2 = new QLabel(Tmpl11TitPg::tr("Obrázek karet když výše neurčen"), dialog);
    cardBg = new QHBoxLayout;
    cardBg->setObjectName(QStringLiteral("cardBg"));
    horizontalLayout->addWidget(label_2);
    horizontalLayout->addLayout(cardBg);
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_2 = new QHBoxLayout;
    label_3 = new QLabel(Tmpl11TitPg::tr("Barva písma na kartách"), dialog);
    butCardTextColor = new QPushButton(dialog);
    butCardTextColor->setObjectName(QStringLiteral("butCardTextColor"));
    butCardTextColor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    butCardTextColor->setMinimumSize(26, 26);
    butCardTextColor->setMaximumSize(26, 26);
    butCancel = new QPushButton(Tmpl11TitPg::tr("Storno"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOK = new QPushButton(Tmpl11TitPg::tr("OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout_2->addWidget(label_3);
    horizontalLayout_2->addWidget(butCardTextColor);
    horizontalLayout_2->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(butCancel);
    horizontalLayout_2->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout_2);
}

Tmpl11TitPg::Tmpl11TitPg(const QList<Tmpl11Category> &categories, const QString &cardImage,
                         const QColor &cardTextColor, const QString &imageCaption, const QString &imageFilter,
                         const QDir &exerciseDir, QWidget *parent)
    : QDialog(parent)
{
    // The path is set before the default chooser is built on this value, so that chooser needs no
    // setFile call as the category rows do.
    setFileSelectPath(defaultCard, cardImage);
    textColor = cardTextColor;
    ui = new Ui;
    ui->setupUi(this);
    // The normal palette is kept so that a corrected size can go back to it; the other differs
    // just in its red text.
    validPalette = ui->fontSize[0]->palette();
    invalidPalette = validPalette;
    invalidPalette.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::red));
    for (int k = 0; k < 5; ++k) {
        nameEdits[k] = ui->cat[k];
        sizeEdits[k] = ui->fontSize[k];
        // Connected before the texts are filled in, so a bad size that comes with the categories
        // shows red from the start.
        connect(sizeEdits[k], &QLineEdit::textChanged, this, &Tmpl11TitPg::slot_fontSize_textChanged);
        auto *chooser = new FileSelect(&cards[k], imageCaption, &prompts::imageFileDialogPath(), imageFilter,
                                       exerciseDir, QStringLiteral("images"), QSize(120, 80));
        chooser->setFixedHeight(26);
        ui->cardBgRow[k]->addWidget(chooser);
        // Rows past the end of the list stay blank, and categories after the fifth are not shown:
        // with 2 categories, rows 2 to 4 are empty.
        if (k < categories.size()) {
            const Tmpl11Category &c = categories.at(k);
            nameEdits[k]->setText(c.name);
            sizeEdits[k]->setText(c.fontSize);
            chooser->setFile(!c.cardImage.contains(QLatin1String("://")), c.cardImage);
        }
    }
    auto *defaultChooser = new FileSelect(&defaultCard, imageCaption, &prompts::imageFileDialogPath(),
                                          imageFilter, exerciseDir, QStringLiteral("images"), QSize(120, 80));
    defaultChooser->setFixedHeight(26);
    ui->cardBg->addWidget(defaultChooser);
    setCardTextColor(textColor);
    connect(ui->butCancel, &QPushButton::clicked, this, &QWidget::close);
    // Connects on_butOK_clicked and on_butCardTextColor_clicked by object name. It must come after
    // setupUi, as the buttons have to exist and be named. Storno has no such slot and is connected
    // by hand.
    QMetaObject::connectSlotsByName(this);
}

Tmpl11TitPg::~Tmpl11TitPg()
{
    // Frees just the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

// Empty counts as valid, meaning no size was given. Otherwise the text must be a positive whole
// number without leading zeros: "18" passes, "0", "018" and "18 " do not, so callers trim first.
// There is no upper limit.
bool Tmpl11TitPg::isValidFontSize(const QString &s)
{
    if (s.isEmpty())
        return true;
    static const QRegExp positive(QStringLiteral("^[123456789][0123456789]*$"), Qt::CaseSensitive);
    return positive.exactMatch(s);
}

void Tmpl11TitPg::setCardTextColor(const QColor &c)
{
    // An invalid colour changes nothing, so a colour prompt that returns one leaves both the value
    // and the button as they were.
    if (!c.isValid())
        return;
    textColor = c;
    setBackgroundStyle(ui->butCardTextColor, c);
}

void Tmpl11TitPg::slot_fontSize_textChanged()
{
    // One slot serves all five size fields, so the field comes from sender(), which is null when
    // the slot is called directly.
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    edit->setPalette(isValidFontSize(edit->text().trimmed()) ? validPalette : invalidPalette);
}

void Tmpl11TitPg::on_butCardTextColor_clicked()
{
    setCardTextColor(prompts::getColor(textColor, this, tr("Zvol barvu textu")));
}

QList<Tmpl11Category> Tmpl11TitPg::categories()
{
    return tmpl11CategoriesOfRows(this, nameEdits, sizeEdits, cards);
}

void Tmpl11TitPg::on_butOK_clicked()
{
    // Collecting the rows is itself the check, and an empty result means it failed, so a page
    // without a single accepted category cannot be confirmed.
    if (!categories().isEmpty())
        accept();
}

} // namespace vq

#include "moc_Tmpl11TitPg.cpp"
