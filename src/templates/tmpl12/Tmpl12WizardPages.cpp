/*
 * Builds the pages of the crossword wizard, from the choice of basic or all options through
 * heading, words and optional settings to the closing page. The free functions at the top make the
 * small widgets and rows, which the page constructors lay out before they connect any slots. The
 * first and last pages publish their choice as the wizard fields showAll and showConf; the name
 * and optional pages keep theirs in members. On the Words page the inputs write through pointers
 * into one record, and validatePage appends a copy of it to wordList.
 */
#include "templates/tmpl12/Tmpl12WizardPages.h"

#include "mainwindow/MainWindow.h"
#include "templates/frame/Tmpl12WizardLabel.h"
#include "templates/tmpl12/Tmpl12CharacterOrderComboBox.h"
#include "templates/tmpl12/Tmpl12FileSelect.h"
#include "templates/tmpl12/Tmpl12LettersDialog.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12Wizard.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

namespace {

const char crosswordWizardPictures[] = ":/wizard/tmpl12/resources/images/wizard/tmpl12/";

QPixmap crosswordWizardPicture(const char *name)
{
    return QPixmap(QLatin1String(crosswordWizardPictures) + QLatin1String(name));
}

// The example picture at the left (stretch 1), the form at the right (2).
QFormLayout *crosswordWizardForm(QWizardPage *page, const char *picture)
{
    // Constructed with the page, so the layout is installed on it and the widgets added later
    // become the page's children.
    auto *box = new QHBoxLayout(page);
    box->addWidget(new Tmpl12WizardLabel(crosswordWizardPicture(picture)), 1);
    auto *column = new QVBoxLayout;
    auto *form = new QFormLayout;
    column->addLayout(form);
    column->addStretch(1);
    box->addLayout(column, 2);
    return form;
}

QPushButton *crosswordWizardButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

// A small button that shows a colour through its style sheet; the caller must renew the sheet
// whenever the stored colour changes.
QPushButton *crosswordWizardSwatch(const QString &name, const QString &styleSheet)
{
    auto *button = crosswordWizardButton(name, QString());
    button->setMaximumSize(24, 24);
    button->setStyleSheet(styleSheet);
    return button;
}

QPushButton *crosswordWizardReset(QLineEdit *field)
{
    auto *button = new QPushButton;
    button->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    button->setMaximumSize(24, 24);
    // Empties the field instead of restoring its first text: a background of "bg1.png" becomes an
    // empty string.
    QObject::connect(button, &QPushButton::clicked, field, &QLineEdit::clear);
    return button;
}

QHBoxLayout *crosswordWizardRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    return row;
}

QLineEdit *crosswordWizardEdit(const QString &name, const QString &text)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(name);
    return edit;
}

// Every CH pre-filled, exactly once.
void crosswordWizardMarkDigraphs(QString &word)
{
    // "CHECHY" becomes "+CHE+CHY". Only capitals match, which the word edit provides by its
    // toUpper.
    word.replace(QLatin1String("CH"), QLatin1String("+CH"));
    // On a second run the line above gives "++CHE++CHY", and this turns it back into "+CHE+CHY".
    word.replace(QLatin1String("++CH"), QLatin1String("+CH"));
}

} // namespace

Tmpl12WizardPageFirst::Tmpl12WizardPageFirst(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Křížovka"));
    setSubTitle(tr("Průvodce vytvořením nové křížovky."));
    auto *box = new QVBoxLayout(this);
    box->addWidget(new QLabel(tr("Zobrazit:")));
    rbBasic = new QRadioButton(tr("Jen základní volby"));
    rbBasic->setObjectName(QStringLiteral("rbBasic"));
    rbBasic->setChecked(true);
    rbAll = new QRadioButton(tr("Všechny volby"));
    rbAll->setObjectName(QStringLiteral("rbAll"));
    box->addWidget(rbBasic);
    box->addWidget(rbAll);
    box->addStretch(1);
    // Tmpl12Wizard::nextId reads this field on the WordAdded page and skips the optional page
    // while it is false, as it is with the preset choice.
    registerField(QStringLiteral("showAll"), rbAll);
}

Tmpl12WizardPageName::Tmpl12WizardPageName(Tmpl12Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard)
{
    setTitle(tr("Krok 1: Nadpis"));
    setSubTitle(tr("Zadejte nadpis a úkol."));
    QFormLayout *form = crosswordWizardForm(this, "krizovka_1.png");
    leName = crosswordWizardEdit(QStringLiteral("leName"), QString());
    btnNameFont = crosswordWizardButton(QStringLiteral("btnNameFont"), tr("Písmo"));
    btnNameCol = crosswordWizardSwatch(QStringLiteral("btnNameCol"), QStringLiteral("background-color: #000"));
    form->addRow(tr("Nadpis:"), crosswordWizardRow({leName, btnNameFont, btnNameCol}));
    leTask = crosswordWizardEdit(QStringLiteral("leTask"), QString());
    btnTaskFont = crosswordWizardButton(QStringLiteral("btnTaskFont"), tr("Písmo"));
    btnTaskCol = crosswordWizardSwatch(QStringLiteral("btnTaskCol"), QStringLiteral("background-color: #000"));
    form->addRow(tr("Úkol:"), crosswordWizardRow({leTask, btnTaskFont, btnTaskCol}));
    nameFont = QFont();
    nameFont.setPointSize(24);
    taskFont = QFont();
    taskFont.setPointSize(18);
    // Needs btnNameCol to exist already, because the setter also paints the swatch.
    setNameColor(QColor(0, 0, 0, 255));
    setTaskColor(QColor(0, 0, 0, 255));
    // Pairs the on_ slots with the buttons by object name, so renaming only one of the two breaks
    // the link. The buttons must already be children of the page.
    QMetaObject::connectSlotsByName(this);
}

void Tmpl12WizardPageName::setNameColor(const QColor &color)
{
    // An invalid colour changes neither the stored colour nor the swatch, so the two stay in step.
    if (!color.isValid())
        return;
    nameColor = color;
    // name() gives "#rrggbb" without alpha, so the swatch shows the colour opaque while nameColor
    // keeps its alpha.
    btnNameCol->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void Tmpl12WizardPageName::setTaskColor(const QColor &color)
{
    if (!color.isValid())
        return;
    taskColor = color;
    btnTaskCol->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void Tmpl12WizardPageName::on_btnNameFont_clicked()
{
    chooseFont(nameFont, this);
}

void Tmpl12WizardPageName::on_btnTaskFont_clicked()
{
    chooseFont(taskFont, this);
}

void Tmpl12WizardPageName::on_btnNameCol_clicked()
{
    setNameColor(MainWindow::getColor(nameColor, this, tr("Zvol barvu zadání úkolu")));
}

void Tmpl12WizardPageName::on_btnTaskCol_clicked()
{
    setTaskColor(MainWindow::getColor(taskColor, this, tr("Zvol barvu zadání úkolu")));
}

Tmpl12WizardPageWords::Tmpl12WizardPageWords(const QDir &folder, QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Krok 2: Slovo"));
    setSubTitle(tr("Vložte slovo, text otázky, nastavte písmeno tajenky. Můžete vložit také doplňující obrázek."));
    // Must exist before the inputs, since the edits, the letter box and the picture selector are
    // given pointers to its members.
    currentWord = new Tmpl12WordRec;
    QFormLayout *form = crosswordWizardForm(this, "krizovka_2.png");
    // The last argument selects word mode: capitals in the edit, marks only in the record. The
    // edit for the clue passes false and stores its text unchanged.
    leWord = new Tmpl12LineEditVal(&currentWord->word, nullptr, true);
    leWord->setObjectName(QStringLiteral("leWord"));
    letterBox = new Tmpl12CharacterOrderComboBox(&currentWord->letterIndex, currentWord->word, nullptr);
    letterBox->setObjectName(QStringLiteral("letterBox"));
    btnLetters = crosswordWizardButton(QStringLiteral("btnLetters"), tr("Nastav"));
    leText = new Tmpl12LineEditVal(&currentWord->text, this, false);
    leText->setObjectName(QStringLiteral("leText"));
    pictureSelect = new Tmpl12FileSelect(&currentWord->picked, &currentWord->picture, tr("Zvol obrázek"),
                                         &MainWindow::imageFileDialogPath, tr("Obrázky (*.png *.PNG *.jpg *.JPG)"),
                                         folder, this, QStringLiteral("images"), QSize(1600, 1200));
    pictureSelect->setObjectName(QStringLiteral("pictureSelect"));
    pictureSelect->setFixedHeight(26);
    form->addRow(tr("Slovo:"), leWord);
    auto *letterRow = crosswordWizardRow({letterBox});
    letterRow->addStretch(1);
    form->addRow(tr("Tajenka:"), letterRow);
    auto *lettersRow = crosswordWizardRow({btnLetters});
    lettersRow->addStretch(1);
    form->addRow(tr("Písmena:"), lettersRow);
    form->addRow(tr("Text:"), leText);
    form->addRow(tr("Obrázek:"), pictureSelect);
    connect(btnLetters, &QPushButton::clicked, this, &Tmpl12WizardPageWords::on_btnLetters_clicked);
    // Relies on the edit's own slot being connected earlier, in its constructor: Qt calls slots in
    // connection order, so currentWord->word is already merged when wordChanged runs.
    connect(leWord, &QLineEdit::textChanged, this, &Tmpl12WizardPageWords::wordChanged);
}

Tmpl12WizardPageWords::~Tmpl12WizardPageWords()
{
    // The wizard also deletes entries, but takes them out of wordList as it does, so each record
    // is freed once.
    qDeleteAll(wordList);
    // The inputs keep pointers into the record until the base class deletes them, so nothing may
    // edit them after this.
    delete currentWord;
}

void Tmpl12WizardPageWords::wordChanged()
{
    letterBox->setWord(currentWord->word);
}

void Tmpl12WizardPageWords::on_btnLetters_clicked()
{
    crosswordWizardMarkDigraphs(currentWord->word);
    auto *dialog = new Tmpl12LettersDialog(currentWord->word, this);
    // Through the dialog stack, so that it is answered like every other modal run.
    if (MainWindow::runOnDialogStack(dialog) == QDialog::Accepted)
        currentWord->word = dialog->letters();
    // Deleted only after letters() has been read; left to its parent, each dialog would live as
    // long as the page.
    delete dialog;
}

// QWizard calls this on Next before it turns the page, so the word is in the list by the time the
// wizard's click handler runs.
bool Tmpl12WizardPageWords::validatePage()
{
    crosswordWizardMarkDigraphs(currentWord->word);
    // The copy is detached from the inputs, so clearInputs can reset currentWord without touching
    // the stored word.
    auto *added = new Tmpl12WordRec(*currentWord);
    // The page's letter box belongs to the inputs, not to the added word.
    added->orderBox = nullptr;
    wordList.append(added);
    return true;
}

void Tmpl12WizardPageWords::clearInputs()
{
    leWord->clear();
    letterBox->clear();
    // Set by hand after the box is cleared, because the box has a pointer to this index and may
    // write to it.
    currentWord->letterIndex = -1;
    leText->clear();
    pictureSelect->setFile(false, QString());
}

Tmpl12WizardPageWordAdded::Tmpl12WizardPageWordAdded(Tmpl12Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard)
{
    setTitle(tr("Krok 2: Slovo"));
    setSubTitle(tr("Slovo bylo vloženo."));
    auto *box = new QVBoxLayout(this);
    box->addStretch(1);
    btnNew = crosswordWizardButton(QStringLiteral("btnNew"), tr("Další slovo"));
    auto *row = crosswordWizardRow({btnNew});
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    box->addLayout(row);
    QMetaObject::connectSlotsByName(this);
}

void Tmpl12WizardPageWordAdded::on_btnNew_clicked()
{
    // Goes through the wizard's newWord rather than the Back button, which would remove the word
    // just stored.
    wizard->newWord();
}

Tmpl12WizardPageOptional::Tmpl12WizardPageOptional(const QDir &folder, QWidget *parent)
    : QWizardPage(parent), exerciseDir(folder)
{
    setTitle(tr("Krok 3: Další"));
    setSubTitle(tr("Zde můžete nastavit pozadí křížovky."));
    pictureDialogTitle = tr("Zvol obrázek");
    pictureFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    soundDialogTitle = tr("Zvol zvuk");
    soundFilter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
    QFormLayout *form = crosswordWizardForm(this, "krizovka_3.png");
    // The preset texts of this page also count when basic mode passes it over, because the wizard
    // reads the fields either way.
    leBg = crosswordWizardEdit(QStringLiteral("leBg"), QStringLiteral("bg1.png"));
    btnBgLoad = crosswordWizardButton(QStringLiteral("btnBgLoad"), tr("Vyber"));
    btnBgCol = crosswordWizardSwatch(QStringLiteral("btnBgCol"), QStringLiteral("background-color: #FFF"));
    bgColor = QColor(255, 255, 255);
    form->addRow(tr("Pozadí:"), crosswordWizardRow({leBg, btnBgLoad, crosswordWizardReset(leBg), btnBgCol}));
    form->addRow(new QLabel(tr("Zvuky:")));
    leSndRight = crosswordWizardEdit(QStringLiteral("leSndRight"), QStringLiteral("ok.mp3"));
    btnSndRightLoad = crosswordWizardButton(QStringLiteral("btnSndRightLoad"), tr("Vyber"));
    form->addRow(tr("Správně:"), crosswordWizardRow({leSndRight, btnSndRightLoad, crosswordWizardReset(leSndRight)}));
    leSndWrong = crosswordWizardEdit(QStringLiteral("leSndWrong"), QStringLiteral("err.mp3"));
    btnSndWrongLoad = crosswordWizardButton(QStringLiteral("btnSndWrongLoad"), tr("Vyber"));
    form->addRow(tr("Chyba:"), crosswordWizardRow({leSndWrong, btnSndWrongLoad, crosswordWizardReset(leSndWrong)}));
    cbHintDelay = new QComboBox;
    cbHintDelay->setObjectName(QStringLiteral("cbHintDelay"));
    for (int delay = 1; delay <= 5; ++delay)
        cbHintDelay->addItem(QString::number(delay));
    cbHintDelay->setEnabled(false);
    auto *delayRow = crosswordWizardRow({new QLabel(tr("Prodleva nápovědy:")), cbHintDelay});
    delayRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(delayRow);
    // Comes after the loop, because an index can be selected only once its item exists; 2 selects
    // "3".
    setHintDelayIndex(2);
    // Fits the picture into 200 by 500 without distortion: one of 400 by 500 would become 200 by
    // 250.
    setPixmap(QWizard::WatermarkPixmap,
              crosswordWizardPicture("03dalsi.png").scaled(200, 500, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QMetaObject::connectSlotsByName(this);
}

void Tmpl12WizardPageOptional::setHintDelayIndex(int index)
{
    // 4 is kept and selects "5", while -1 and 5 fall back to 2.
    cbHintDelay->setCurrentIndex(index >= 0 && index <= 4 ? index : 2);
}

void Tmpl12WizardPageOptional::on_btnBgLoad_clicked()
{
    // The escaped soft hyphen belongs to the text that tr looks up, so dropping it would miss an
    // existing translation.
    const QString file = MainWindow::getOpenFileName(this, pictureDialogTitle + tr(" pozadí\u00AD"),
                                                     MainWindow::imageFileDialogPath, pictureFilter);
    if (file.isEmpty())
        return;
    // Remembered only after a real choice, so a cancelled dialog keeps the earlier folder.
    MainWindow::imageFileDialogPath = QFileInfo(file).absolutePath();
    // The field takes what the import returns, not the path the author picked.
    leBg->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl12WizardPageOptional::on_btnBgCol_clicked()
{
    const QColor color = MainWindow::getColor(bgColor, this, tr("Zvol barvu pozadí"));
    if (!color.isValid())
        return;
    bgColor = color;
    btnBgCol->setStyleSheet(QStringLiteral("background: ") + color.name());
}

// Serves both sound buttons, which differ only in the field they pass. Sounds have a remembered
// folder of their own, apart from the one for pictures.
void Tmpl12WizardPageOptional::chooseSound(QLineEdit *field)
{
    const QString file =
        MainWindow::getOpenFileName(this, soundDialogTitle, MainWindow::soundFileDialogPath, soundFilter);
    if (file.isEmpty())
        return;
    MainWindow::soundFileDialogPath = QFileInfo(file).absolutePath();
    field->setText(importUserFile(file, exerciseDir, QStringLiteral("audio")));
}

void Tmpl12WizardPageOptional::on_btnSndRightLoad_clicked()
{
    chooseSound(leSndRight);
}

void Tmpl12WizardPageOptional::on_btnSndWrongLoad_clicked()
{
    chooseSound(leSndWrong);
}

Tmpl12WizardPageLast::Tmpl12WizardPageLast(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Hotovo"));
    setSubTitle(tr("Konfigurace křížovky byla dokončena."));
    auto *box = new QVBoxLayout(this);
    cbShowConf = new QCheckBox(tr("Zobrazit v konfigurátoru"));
    cbShowConf->setObjectName(QStringLiteral("cbShowConf"));
    // Preset, so the field showConf is true unless the author clears the box.
    cbShowConf->setChecked(true);
    box->addWidget(cbShowConf);
    box->addStretch(1);
    registerField(QStringLiteral("showConf"), cbShowConf);
}

} // namespace vq

#include "moc_Tmpl12WizardPages.cpp"
