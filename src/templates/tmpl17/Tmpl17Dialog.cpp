/*
 * Runs the configurator of the animated fill-in exercise: it reshapes the shared form, loads an
 * existing file into it and turns the form back into XML. The constructor builds the controls and
 * then connects them, the first showEvent reads the file, and toXml collects the values for
 * saving. Work on gaps and choices is passed to Tmpl17GapEditor, while the fonts and colours of
 * the header, task and question live in members. readConfig, readQuestion and readGap share one
 * forward-only reader, so each must leave it where the next goes on.
 */
#include "templates/tmpl17/Tmpl17Dialog.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "templates/common/ConfigXmlReading.h"
#include "templates/common/BackgroundStyle.h"
#include "templates/common/ContentRefusal.h"
#include "templates/common/PlusIconPixmap.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl17/Tmpl17Choice.h"
#include "templates/tmpl17/Tmpl17ConfigXml.h"
#include "templates/tmpl17/Tmpl17GapEditor.h"
#include "util/Folders.h"
#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"
#include "app/ComboBoxHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

const char animatedFillRowProperty[] = "tmpl17";

// The button is made without a parent. The layout that it is added to gives it one, and that
// parent then deletes it, so a button from here must end up in a layout.
QPushButton *animatedFillButton(const QString &name, const QString &text, const QString &toolTip = QString())
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    return button;
}

QPushButton *animatedFillResetButton(const QString &name, const QString &toolTip)
{
    auto *button = animatedFillButton(name, QString(), toolTip);
    button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    button->setMaximumSize(26, 26);
    return button;
}

} // namespace

Tmpl17Dialog::Tmpl17Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigDialogFrame(folder, pageFile, tmpl17ConfigFileName(), QStringLiteral("pages/instmpl17cfg.html"), parent)
{
    setObjectName(QStringLiteral("Tmpl17Dialog"));
    setWindowTitle(tr("Animované doplňování"));
    resize(700, 500);
    setMinimumSize(600, 400);
    // Defaults for a new exercise; readConfig passes the same members to configXmlReadFont when
    // there is a file.
    hdrFont = QFont(QStringLiteral("Arial"), 24);
    todoFont = QFont(QStringLiteral("Arial"), 20);
    questionFont = QFont(QStringLiteral("Arial"), 40);
    // The order matters: connectControls needs the widgets and the gapEditor made here. Signals
    // that the controls send while they are being built do not reach this class's slots, as these
    // are connected later.
    buildForm();
    setHdrColor(QColor(0, 0, 0));
    setTodoColor(QColor(0, 0, 0));
    connectControls();
    // Only the path in the form is cleared; the picture's file stays where it is.
    connect(clearBgImg, &QPushButton::clicked, bgImg, &QLineEdit::clear);
    connect(clearBgChArea, &QPushButton::clicked, bgChAreaEdit, &QLineEdit::clear);
    // No cursor movement has been reported yet, so the gap controls are brought in line with the
    // empty question by hand.
    on_questionEdit_cursorPositionChanged();
    // A browser preview does not fit the touch frame.
    if (prefs.flag(PrefFlag::tabletOpt))
        prevButton->setEnabled(false);
}

Tmpl17Dialog::~Tmpl17Dialog() = default;

const char *Tmpl17Dialog::rowProperty() const
{
    return animatedFillRowProperty;
}

bool Tmpl17Dialog::confirmSave()
{
    // An empty text means that nothing is missing. Any other text is shown through refuseContent
    // as the reason, and the answer is false.
    const QString missing = gapEditor->missingContent();
    if (missing.isEmpty())
        return true;
    refuseContent(nullptr, missing);
    return false;
}

void Tmpl17Dialog::buildForm()
{
    // The frame's rows that this template has not: background colour,
    // sounds and the row table.
    for (QWidget *w : std::initializer_list<QWidget *>{selBgCol, labelSound, soundLabel1, soundSrcOk, selSoundSrcOk,
                                                       clearSoundSrcOk, soundLabel2, soundSrcErr, selSoundSrcErr,
                                                       clearSoundSrcErr, tableView})
        w->hide();
    bgImg->setObjectName(QStringLiteral("bgImgEdit"));
    bgImg->clear();
    clearBgImg->setObjectName(QStringLiteral("clearBgImgBut"));
    clearBgImg->setWhatsThis(tr("Smaže cestu k obrázku na pozadí."));
    label_5->setObjectName(QStringLiteral("bgLabel"));
    label_4->setObjectName(QStringLiteral("label"));
    hdrText->setToolTip(tr("Nadpis zobrazený v horní části cvičení"));
    label_19->setObjectName(QStringLiteral("hdrlabel"));
    selTodoFont->setObjectName(QStringLiteral("selTodoFontBut"));
    selTodoCol->setObjectName(QStringLiteral("selTodoFontColorBut"));
    selHdrCol->setMaximumSize(26, 26);
    // The task line and OK keep the frame's names, by which the program's
    // callers and tools find them in every configurator.

    label_2 = new QLabel(tr("Výřez:"));
    label_2->setObjectName(QStringLiteral("label_2"));
    bgChAreaEdit = new QLineEdit;
    bgChAreaEdit->setObjectName(QStringLiteral("bgChAreaEdit"));
    bgChAreaEdit->setToolTip(tr("Obrázek výřezu"));
    selBgChArea = animatedFillButton(QStringLiteral("selBgChArea"), tr("Vyber"), tr("Vybrat obrázek"));
    clearBgChArea = animatedFillResetButton(QStringLiteral("clearBgChArea"), tr("Smazat obrázek"));
    auto *areaRow = new QHBoxLayout;
    areaRow->addWidget(bgChAreaEdit);
    areaRow->addWidget(selBgChArea);
    areaRow->addWidget(clearBgChArea);
    // Row 1 is the second row of the form, counted from zero; the rows added with addRow below go
    // to its end.
    formLayout->insertRow(1, label_2, areaRow);

    todoLabel = new QLabel(tr("Otázka:"));
    todoLabel->setObjectName(QStringLiteral("todoLabel"));
    shuffle = new QCheckBox(tr("Míchat odpovědi"));
    shuffle->setObjectName(QStringLiteral("shuffle"));
    formLayout->addRow(todoLabel, shuffle);

    questionEdit = new QTextEdit;
    questionEdit->setObjectName(QStringLiteral("questionEdit"));
    // Pasted text may keep its formatting and links. A pasted link that belongs to no gap is
    // dropped when tmpl17QuestionXml writes the question.
    questionEdit->setAcceptRichText(true);
    questionEdit->setMaximumHeight(100);
    // The editor has a fixed size of 14 points for comfortable typing. The question's real font is
    // questionFont, 40 points by default, which goes into the file and is not shown here.
    QFont editorFont = questionEdit->font();
    editorFont.setPointSize(14);
    questionEdit->setFont(editorFont);
    chngQuestionFontBut = animatedFillButton(QStringLiteral("chngQuestionFontBut"), tr("Písmo"));
    resetAllChoicesBut = animatedFillButton(QStringLiteral("resetAllChoicesBut"), tr("Reset všech voleb"));
    resetSelChoiceBut = animatedFillButton(QStringLiteral("resetSelChoiceBut"), tr("Reset ozn. volby"));
    auto *questionButtons = new QVBoxLayout;
    questionButtons->addWidget(chngQuestionFontBut);
    questionButtons->addWidget(resetAllChoicesBut);
    questionButtons->addWidget(resetSelChoiceBut);
    questionButtons->addStretch(1);
    auto *questionRow = new QHBoxLayout;
    questionRow->addWidget(questionEdit);
    questionRow->addLayout(questionButtons);
    formLayout->addRow(QString(), questionRow);

    choicesGroup = new QGroupBox(tr("Volby"));
    choicesGroup->setObjectName(QStringLiteral("choicesGroup"));
    addChoiceBut = new QPushButton;
    addChoiceBut->setObjectName(QStringLiteral("addChoiceBut"));
    addChoiceBut->setFlat(true);
    addChoiceBut->setFixedSize(26, 26);
    addChoiceBut->setIconSize(QSize(26, 26));
    // A click on the button leaves the keyboard focus where it was, for example in the question,
    // whose cursor decides which gap is being edited.
    addChoiceBut->setFocusPolicy(Qt::NoFocus);
    const QPixmap plus = plusIconPixmap(QSize(26, 26));
    QIcon plusIcon(plus);
    // Without a picture of its own for the disabled state, Qt would derive one by the style's
    // rules.
    plusIcon.addPixmap(QPixmap::fromImage(grayedImage(plus.toImage())), QIcon::Disabled);
    addChoiceBut->setIcon(plusIcon);
    animationLabel = new QLabel(tr("Animace:"));
    animationLabel->setObjectName(QStringLiteral("animationLabel"));
    animationComboBox = new QComboBox;
    animationComboBox->setObjectName(QStringLiteral("animationComboBox"));
    selChoiceFontBut = animatedFillButton(QStringLiteral("selChoiceFontBut"), QString(), tr("Písmo"));
    selChoiceFontBut->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/text.png")));
    selChoiceFontBut->setMaximumSize(26, 26);
    choiceBgLabel = new QLabel(tr("Pozadí:"));
    choiceBgLabel->setObjectName(QStringLiteral("choiceBgLabel"));
    selChoiceBgColorBut = animatedFillButton(QStringLiteral("selChoiceBgColorBut"), QString());
    selChoiceBgColorBut->setMaximumSize(26, 26);
    choicesTableView = new QTableView;
    choicesTableView->setObjectName(QStringLiteral("choicesTableView"));
    choicesTableView->setSelectionMode(QAbstractItemView::NoSelection);
    choicesTableView->verticalHeader()->hide();
    choicesTableView->horizontalHeader()->setMinimumSectionSize(7);
    auto *choiceRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{addChoiceBut, animationLabel, animationComboBox,
                                                       selChoiceFontBut, choiceBgLabel, selChoiceBgColorBut})
        choiceRow->addWidget(w);
    choiceRow->addStretch(1);
    auto *groupLayout = new QVBoxLayout(choicesGroup);
    groupLayout->addLayout(choiceRow);
    groupLayout->addWidget(choicesTableView);
    // The frame's tableView is hidden but still in the layout, and marks the place for the group.
    // The stretch of 1 lets the group take spare height.
    mainLayout->insertWidget(mainLayout->indexOf(tableView), choicesGroup, 1);

    Tmpl17GapEditor::Controls controls;
    controls.editor = questionEdit;
    controls.table = choicesTableView;
    controls.animationBox = animationComboBox;
    controls.addButton = addChoiceBut;
    controls.bgButton = selChoiceBgColorBut;
    controls.fontButton = selChoiceFontBut;
    // The controls are handed over ready made, so all of them must exist by now. The gap editor
    // works on these very widgets, and this dialog passes their signals on to it.
    gapEditor = new Tmpl17GapEditor(controls, exerciseDir, this);
    // This file adds no items to the box, so its width is measured only after the gap editor has
    // received it.
    animationComboBox->setMinimumWidth(animationComboBox->sizeHint().width());
    adjustComboBox(animationComboBox);
    // Widths and resize modes apply to existing columns, and no model is set on the table in this
    // file. These lines therefore have to follow the making of the gap editor.
    const QList<int> widths{40, 30, 200, 200};
    for (int column = 0; column < widths.size(); ++column)
        choicesTableView->setColumnWidth(column, widths.at(column));
    choicesTableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    choicesTableView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    choicesTableView->horizontalHeader()->setStretchLastSection(true);
    fitChoicesTable();
}

// Makes the two fixed columns wide enough for the font in use, as the author cannot widen them by
// dragging, and gives the table a least height. It only ever enlarges the columns, so the widths
// set in buildForm are lower limits.
void Tmpl17Dialog::fitChoicesTable()
{
    QTableView *table = choicesTableView;
    QHeaderView *header = table->horizontalHeader();
    // The delete handle reads "× 99" in the view's font, inside the item's margins.
    const int itemMargin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    // With a text 30 pixels wide and a margin of 3 the handle needs 36, and the column keeps its
    // 40. In a larger font a text of 50 needs 56, and the column grows.
    const int handle = table->fontMetrics().horizontalAdvance(QStringLiteral("\u00D7 99")) + 2 * itemMargin;
    table->setColumnWidth(0, qMax(table->columnWidth(0), handle));
    table->setColumnWidth(1, qMax(table->columnWidth(1), header->sectionSizeHint(1)));
    // A gap's first choices show whole rows (27 pixels each, or the
    // least a row takes in a larger font); more scroll.
    constexpr int rowsShown = 3;
    const int rowHeight = qMax(27, table->verticalHeader()->minimumSectionSize());
    const int frame = 2 * table->frameWidth();
    const int scrollBar = table->horizontalScrollBar()->sizeHint().height();
    // With 27-pixel rows the three rows take 81. A header of 24, a frame of 1 on each side and a
    // scroll bar of 17 make 124 in all. The scroll bar is counted even when hidden, so that it
    // does not cover the third row once it appears.
    table->setMinimumHeight(header->sizeHint().height() + rowsShown * rowHeight + frame + scrollBar);
}

void Tmpl17Dialog::connectControls()
{
    // Connected here, not by name: several of the frame's controls carry
    // this configurator's names, and the background may be widened where the
    // frame's chooser only imports.
    connect(selBgImg, &QPushButton::clicked, this, &Tmpl17Dialog::chooseBackground);
    connect(selBgChArea, &QPushButton::clicked, this, &Tmpl17Dialog::on_selBgChArea_clicked);
    connect(selHdrFont, &QPushButton::clicked, this, &Tmpl17Dialog::on_selHdrFont_clicked);
    connect(selHdrCol, &QPushButton::clicked, this, &Tmpl17Dialog::on_selHdrCol_clicked);
    connect(selTodoFont, &QPushButton::clicked, this, &Tmpl17Dialog::on_selTodoFontBut_clicked);
    connect(selTodoCol, &QPushButton::clicked, this, &Tmpl17Dialog::on_selTodoFontColorBut_clicked);
    connect(chngQuestionFontBut, &QPushButton::clicked, this, &Tmpl17Dialog::on_chngQuestionFontBut_clicked);
    connect(questionEdit, &QTextEdit::cursorPositionChanged, this,
            &Tmpl17Dialog::on_questionEdit_cursorPositionChanged);
    connect(resetAllChoicesBut, &QPushButton::clicked, this, &Tmpl17Dialog::on_resetAllChoicesBut_clicked);
    connect(resetSelChoiceBut, &QPushButton::clicked, this, &Tmpl17Dialog::on_resetSelChoiceBut_clicked);
    connect(choicesTableView, &QTableView::clicked, this, &Tmpl17Dialog::on_choicesTableView_clicked);
    connect(addChoiceBut, &QPushButton::clicked, this, &Tmpl17Dialog::on_addChoiceBut_clicked);
    connect(selChoiceBgColorBut, &QPushButton::clicked, this, &Tmpl17Dialog::on_selChoiceBgColorBut_clicked);
    // The signal has overloads in Qt 5, so the one with the index must be named. It also fires
    // when code changes the box, so setAnimation is not reached by the author's choice alone.
    connect(animationComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl17Dialog::on_animationComboBox_currentIndexChanged);
    connect(selChoiceFontBut, &QPushButton::clicked, this, &Tmpl17Dialog::on_selChoiceFontBut_clicked);
    connect(prevButton, &QPushButton::clicked, this, &Tmpl17Dialog::on_prevButton_clicked);
    connect(saveButton, &QPushButton::clicked, this, &Tmpl17Dialog::on_okBut_clicked);
}

void Tmpl17Dialog::showEvent(QShowEvent *event)
{
    ConfigDialogFrame::showEvent(event);
    // A dialog can be shown more than once. Reading the file again would overwrite what the author
    // has changed in the form since.
    if (shown)
        return;
    shown = true;
    // The least size set by hand keeps the layout from raising it: at a
    // large font the form needs more than that.
    if (layout()) {
        // Width and height are compared separately: with 600 x 400 set and a layout that needs 650
        // x 380, the least size becomes 650 x 400. The window then grows to it when it is smaller.
        setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
        resize(size().expandedTo(minimumSize()));
    }
    // A new exercise has no file yet, and the form keeps the constructor's defaults. The result of
    // readConfig is not used: after a failed reading the dialog stays open with whatever was read
    // up to then.
    if (QFileInfo::exists(configPath))
        readConfig();
}

void Tmpl17Dialog::on_selTodoFontColorBut_clicked()
{
    setTodoColor(prompts::getColor(todoColor, this, tr("Zvol barvu písma")));
}

void Tmpl17Dialog::on_selTodoFontBut_clicked()
{
    vq::chooseFont(todoFont, this);
}

void Tmpl17Dialog::on_chngQuestionFontBut_clicked()
{
    // Changes the font that toXml writes; the question editor keeps its own size.
    vq::chooseFont(questionFont, this);
}

void Tmpl17Dialog::on_questionEdit_cursorPositionChanged()
{
    gapEditor->followCursor();
}

void Tmpl17Dialog::on_resetAllChoicesBut_clicked()
{
    gapEditor->resetAll();
}

void Tmpl17Dialog::on_resetSelChoiceBut_clicked()
{
    gapEditor->resetSelected();
}

void Tmpl17Dialog::on_choicesTableView_clicked(const QModelIndex &index)
{
    // The table allows no selection, so the clicked index is the only sign of which cell was
    // meant.
    gapEditor->tableClicked(index);
}

void Tmpl17Dialog::on_addChoiceBut_clicked()
{
    gapEditor->addChoice();
}

void Tmpl17Dialog::on_selChoiceBgColorBut_clicked()
{
    gapEditor->chooseBackground();
}

void Tmpl17Dialog::on_animationComboBox_currentIndexChanged(int index)
{
    gapEditor->setAnimation(index);
}

void Tmpl17Dialog::on_selChoiceFontBut_clicked()
{
    gapEditor->chooseFont();
}

void Tmpl17Dialog::on_okBut_clicked()
{
    // Accepted only for a written file: the caller then inserts the
    // exercise.
    on_saveButton_clicked();
}

void Tmpl17Dialog::on_selBgChArea_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí výřezu"),
                                                     prompts::imageFileDialogPath(), pictureFilter);
    // A cancelled choice leaves the present path alone.
    if (file.isEmpty())
        return;
    // The function returns a reference, so this assignment sets the folder in which the next
    // picture dialog opens.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    bgChAreaEdit->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

QString Tmpl17Dialog::userImagesFolder(const QDir &exerciseDir)
{
    // The exercise lies somewhere below the title's "swf"; a folder outside
    // any title keeps the picture itself, as the picture import does.
    QString titleFolder;
    // The path is cleaned first, so that going up leads through real parents and not through ".."
    // parts.
    QDir up(QDir::cleanPath(exerciseDir.absolutePath()));
    // For /t/swf/a/b the walk passes /t/swf/a, finds "swf" at /t/swf, and takes /t as the title's
    // folder, so the result lies at /t/images/user_images. The walk starts at the parent, so the
    // exercise's own name is not tested, and the nearest "swf" wins. It ends when there is no
    // parent left.
    while (up.cdUp()) {
        QDir probe(up);
        if (QFileInfo(up.absolutePath()).fileName() == QLatin1String("swf") && probe.cdUp()) {
            titleFolder = probe.absolutePath();
            break;
        }
    }
    if (titleFolder.isEmpty())
        return exerciseDir.absolutePath();
    return resolveInside(titleFolder, QStringLiteral("images/user_images"));
}

// Makes a picture of 1124 x 768 with at least 224 pixels of white on the right, saves it among the
// user's pictures and returns its path relative to the exercise. An empty text is returned when
// the folder cannot be made or the picture cannot be saved; chooseBackground puts that into the
// field as well.
QString Tmpl17Dialog::widenedBackground(const QString &file, const QPixmap &picture)
{
    // The proportions are kept, so one side may fall short and is filled with white. A picture of
    // 1024 x 768 becomes 900 x 675 and gets 224 pixels in width and 93 in height; one of 600 x 768
    // keeps its size and gets 524 and 0.
    QPixmap wide = picture.scaled(QSize(900, 768), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    extendPixmap(wide, Qt::white, 1124 - wide.width(), 768 - wide.height());
    const QString folder = userImagesFolder(exerciseDir);
    if (folder.isEmpty() || !makePath(folder))
        return QString();
    const QString saved = savePixmapToFolder(QFileInfo(file).fileName(), wide, QDir(folder));
    if (saved.isEmpty())
        return QString();
    return QDir(exerciseDir.absolutePath()).relativeFilePath(saved);
}

void Tmpl17Dialog::chooseBackground()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"), prompts::imageFileDialogPath(),
                                                  pictureFilter);
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    QString result;
    QPixmap picture;
    // Decoded only when its header shows a picture of an accepted size.
    const QSize size = QImageReader(file).size();
    // The conditions are tested from left to right, so load() runs only for a picture whose size
    // is known and not rejected. The question about the white strip is asked only when the picture
    // has been loaded.
    const bool loaded = size.isValid() && !rejectOversizeImage(size) && picture.load(file);
    if (loaded
        && prompts::warning(this, tr("Vkládání obrázku pozadí"), tr("Rozšířit vpravo o bílý pruh pod tlačítky?"),
                            QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes) {
        result = widenedBackground(file, picture);
    } else {
        // Taken after a "No" and also for a file that was not loaded above. The proportions are
        // not kept here: the import is asked for the full 1124 x 768.
        result = importUserImage(file, exerciseDir, QSize(1124, 768), Qt::IgnoreAspectRatio);
    }
    bgImg->setText(result);
}

bool Tmpl17Dialog::toXml(QString &xml)
{
    // Collects the form's present state. headerTop and labelContext are not set, because their
    // defaults in Tmpl17Settings are the configurator's values.
    Tmpl17Settings s;
    s.bgImg = bgImg->text();
    s.hdrText = hdrText->text();
    s.hdrFont = hdrFont;
    s.hdrColor = hdrColor;
    s.todoText = todoText->text();
    s.todoFont = todoFont;
    s.todoColor = todoColor;
    s.questionFont = questionFont;
    s.shuffle = shuffle->isChecked();
    s.questionXml = gapEditor->questionXml();
    s.choicesAreaBg = bgChAreaEdit->text();
    xml = tmpl17ConfigXml(s);
    return true;
}

bool Tmpl17Dialog::saveConfig()
{
    // The XML is made through a callback to toXml, so saveConfigFile decides when the form is
    // read.
    return saveConfigFile(this, configPath, [this](QString &xml) { return toXml(xml); }, WriteFailureBox::Critical,
                          WriteErrorForm::Bare);
}

bool Tmpl17Dialog::readConfig()
{
    const QString errorTitle = tr("Chyba");
    QByteArray document;
    if (!openConfigForReading(document))
        return false;
    QXmlStreamReader reader(document);
    if (!findConfigElement(reader, QStringLiteral("workspace")))
        return false;
    bgImg->setText(configXmlAttr(reader, "background"));
    if (!configXmlFindStart(reader, QStringLiteral("header"))) {
        prompts::critical(nullptr, errorTitle, tr("Nenalezen tag header."));
        return false;
    }
    // Attributes and font must be read before the text, because readElementText moves the reader
    // on to the end of the element, where the attributes are gone.
    setHdrColor(QColor(configXmlAttr(reader, "color")));
    configXmlReadFont(reader, hdrFont);
    hdrText->setText(reader.readElementText(QXmlStreamReader::IncludeChildElements));
    if (!findConfigElement(reader, QStringLiteral("todo")))
        return false;
    setTodoColor(QColor(configXmlAttr(reader, "color")));
    configXmlReadFont(reader, todoFont);
    todoText->setText(reader.readElementText(QXmlStreamReader::IncludeChildElements));
    if (!findConfigElement(reader, QStringLiteral("question")))
        return false;
    configXmlReadFont(reader, questionFont);
    // Anything other than "on", in upper or lower case, leaves the box unchecked, and so does a
    // missing attribute.
    shuffle->setChecked(configXmlAttr(reader, "shuffle").toLower() == QLatin1String("on"));
    QString html;
    if (!readQuestion(reader, html))
        return false;
    if (!findConfigElement(reader, QStringLiteral("choices_area")))
        return false;
    bgChAreaEdit->setText(configXmlAttr(reader, "background"));
    return true;
}

// Rebuilds the editor's HTML from the mixed content of the question: text is added here and each
// choices element goes to readGap, which uses the same html. Comments match none of the branches
// and are skipped, among them the one that the writer puts at the end.
bool Tmpl17Dialog::readQuestion(QXmlStreamReader &reader, QString &html)
{
    const QString errorTitle = tr("Chyba");
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters()) {
            // The reader has already resolved the entities, so the text is escaped again for
            // setHtml. Otherwise a "<" in the question would be taken for the start of a tag.
            html += reader.text().toString().toHtmlEscaped();
        } else if (reader.isStartElement()) {
            if (reader.name() != QLatin1String("choices")) {
                prompts::critical(this, errorTitle, tr("Nečekaný tag %1.").arg(reader.name().toString()));
                return false;
            }
            if (!readGap(reader, html))
                return false;
        } else if (reader.isEndElement()) {
            if (reader.name() == QLatin1String("question")) {
                // The line feed that the writer puts after its comment is
                // no part of the question.
                while (!html.isEmpty() && html.at(html.size() - 1).isSpace())
                    html.chop(1);
                // Set once, at the end, when the gaps that the text links to have their models.
                questionEdit->setHtml(html);
                return true;
            }
            prompts::critical(this, errorTitle, tr("Nečekaný tag /%1.").arg(reader.name().toString()));
            return false;
        }
    }
    // The loop also ends on malformed XML, as atEnd() is true after an error, so this message
    // covers a damaged file as well as one cut short.
    prompts::critical(this, errorTitle, tr("Nenalezen tag /question."));
    return false;
}

// Reads one gap, from its choices start tag to the matching end tag, where readQuestion goes on.
// The "for" attribute holds the right answer's text, and the choice with the same text becomes the
// right row.
bool Tmpl17Dialog::readGap(QXmlStreamReader &reader, QString &html)
{
    const QString errorTitle = tr("Chyba");
    const QString forValue = configXmlAttr(reader, "for");
    // Called before further text is read, so that html ends just where the gap stands.
    Tmpl17Model *model = gapEditor->addReadGap(forValue, html);
    model->bgColor = QColor(configXmlAttr(reader, "background"));
    // Kept within 0 and 8: "12" gives 8, "-1" gives 0, and a text that is no number gives 0
    // through toInt().
    model->animation = qBound(0, configXmlAttr(reader, "animation").toInt(), 8);
    configXmlReadFont(reader, model->font);
    bool matched = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // Another element's start tag is passed over here, but its end tag is refused below,
            // so only choice elements can stand inside a gap.
            if (reader.name() != QLatin1String("choice"))
                continue;
            const QString value = configXmlAttr(reader, "value");
            model->choiceList.append(new Tmpl17Choice(value, configXmlAttr(reader, "src")));
            if (value == forValue) {
                // The index of the choice just added. When several choices equal the answer, the
                // last one counts: for "a" and the choices a, b, a the row is 2.
                model->rightRow = model->choiceList.size() - 1;
                matched = true;
            }
        } else if (reader.isEndElement()) {
            if (reader.name() == QLatin1String("choice"))
                continue;
            if (reader.name() != QLatin1String("choices")) {
                prompts::critical(this, errorTitle, tr("Nečekaný tag /%1.").arg(reader.name().toString()));
                return false;
            }
            // A missing right answer is reported but does not stop the reading. A gap with no
            // choices gets one made from the answer; otherwise the choices stay as read and
            // rightRow keeps the value that the model came with.
            if (!matched) {
                if (model->choiceList.isEmpty())
                    model->choiceList.append(new Tmpl17Choice(forValue, QString()));
                prompts::warning(this, errorTitle,
                                 tr("Nenalezena volba pro správnou odpověď \"%1\".").arg(forValue));
            }
            return true;
        }
    }
    prompts::critical(this, errorTitle, tr("Nenalezen tag /choices."));
    return false;
}

} // namespace vq

#include "moc_Tmpl17Dialog.cpp"
