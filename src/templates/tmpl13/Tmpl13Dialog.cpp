/*
 * Lets the user set up an uncovering-picture exercise: it adapts the form inherited from
 * ConfigDialogFrame, fills it from the exercise's XML file and gathers it into a new one. Pictures
 * and descriptions stand in two parallel lists, where row n of one belongs to row n of the other;
 * adding, removing and selecting go through the shared imageLists helper to keep them paired.
 * readConfig and toXml are the two directions of the same mapping, so a change to one usually
 * needs its counterpart in the other. The widgets themselves hold most of the state, with fonts
 * and colours in members beside them.
 */
#include "templates/tmpl13/Tmpl13Dialog.h"

#include "app/ComboBoxHook.h"
#include "app/Prompts.h"
#include "templates/common/ConfigXmlReading.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/ExerciseSoundChoice.h"
#include "templates/tmpl13/Tmpl13ConfigXml.h"
#include "titledb/TitleFileWriter.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"
#include "util/XmlNesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char uncoverRowProperty[] = "tmpl13";

// The decimal number of the attribute; ok false when missing or not a number.
int uncoverAttrInt(const QXmlStreamAttributes &attrs, const char *name, bool *ok)
{
    if (!attrs.hasAttribute(QLatin1String(name))) {
        *ok = false;
        return 0;
    }
    return attrs.value(QLatin1String(name)).toString().toInt(ok, 10);
}

// A missing attribute gives an invalid colour, and so does a value that QColor cannot parse; the
// colour setters must accept that.
QColor uncoverAttrColor(const QXmlStreamAttributes &attrs)
{
    if (!attrs.hasAttribute(QLatin1String("color")))
        return QColor();
    return QColor(attrs.value(QLatin1String("color")).toString());
}

} // namespace

Tmpl13Dialog::Tmpl13Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigDialogFrame(folder, pageFile, tmpl13ConfigFileName(), QStringLiteral("pages/instmpl13cfg.html"), parent)
{
    setObjectName(QStringLiteral("Tmpl13Dialog"));
    setWindowTitle(tr("Konfigurátor odkrývačky"));
    resize(800, 415);
    // Has to run first: initCombos fills boxes created here, and the scroll connections below need
    // both lists.
    buildForm();
    initCombos();
    finishConstruction();
    // The two lists scroll together, so a picture stays beside its description.
    connect(listWidgetImages->verticalScrollBar(), &QScrollBar::valueChanged,
            listWidgetTexts->verticalScrollBar(), &QScrollBar::setValue);
    // The two connections form a loop that ends by itself, because a scroll bar emits valueChanged
    // only when its value really changes.
    connect(listWidgetTexts->verticalScrollBar(), &QScrollBar::valueChanged,
            listWidgetImages->verticalScrollBar(), &QScrollBar::setValue);
}

Tmpl13Dialog::~Tmpl13Dialog() = default;

// Reuses the frame's widgets where it can, hides those without a use here and inserts the
// template's own rows. The row numbers passed to insertRow count the rows already inserted, so
// moving one of these blocks shifts the places of the later ones.
void Tmpl13Dialog::buildForm()
{
    hdrText->setToolTip(tr("Nadpis zobrazený v horní části cvičení"));
    // The frame's task row under this template's names.
    label_19->setObjectName(QStringLiteral("label_10"));
    todoText->setObjectName(QStringLiteral("taskText"));
    selTodoFont->setObjectName(QStringLiteral("selTaskFont"));
    selTodoCol->setObjectName(QStringLiteral("selTaskCol"));
    // One sound, the one played when a picture is uncovered; the file's
    // wrong-answer sound is fixed.
    labelSound->setObjectName(QStringLiteral("label"));
    labelSound->setText(tr("Zvuk po odkrytí:"));
    soundSrcOk->setObjectName(QStringLiteral("soundOK"));
    soundSrcOk->setToolTip(QString());
    selSoundSrcOk->setObjectName(QStringLiteral("selSoundOK"));
    clearSoundSrcOk->setObjectName(QStringLiteral("clearSoundOK"));
    // Hidden rather than deleted, so that the frame's pointers to these widgets stay valid.
    for (QWidget *w : std::initializer_list<QWidget *>{soundLabel1, soundLabel2, soundSrcErr, selSoundSrcErr,
                                                       clearSoundSrcErr, tableView})
        w->hide();

    label_2 = new QLabel(tr("Rub:"));
    label_2->setObjectName(QStringLiteral("label_2"));
    revImg = new QLineEdit;
    revImg->setObjectName(QStringLiteral("revImg"));
    // The user cannot type here; the name comes from the file dialog or from the configuration,
    // and setText still works on a read-only field.
    revImg->setReadOnly(true);
    revImg->setToolTip(tr("Obrázek rubu"));
    selRevImg = new QPushButton(tr("Vyber"));
    selRevImg->setObjectName(QStringLiteral("selRevImg"));
    selRevImg->setToolTip(tr("Vybrat obrázek"));
    clearRevImg = new QPushButton;
    clearRevImg->setObjectName(QStringLiteral("clearRevImg"));
    clearRevImg->setToolTip(tr("Smazat obrázek"));
    // Borrows the look of the frame's clear button, which must therefore already have its icon.
    clearRevImg->setIcon(clearBgImg->icon());
    clearRevImg->setIconSize(clearBgImg->iconSize());
    clearRevImg->setMaximumSize(26, 26);
    auto *revRow = new QHBoxLayout;
    revRow->addWidget(revImg);
    revRow->addWidget(selRevImg);
    revRow->addWidget(clearRevImg);
    // The widgets were created without a parent; putting them into the form's layout gives them
    // one, and with it an owner.
    formLayout->insertRow(1, label_2, revRow);

    label_3 = new QLabel(tr("Obrázky:"));
    label_3->setObjectName(QStringLiteral("label_3"));
    label_12 = new QLabel(tr("Popisy:"));
    label_12->setObjectName(QStringLiteral("label_12"));
    listWidgetImages = new QListWidget;
    listWidgetImages->setObjectName(QStringLiteral("listWidgetImages"));
    listWidgetTexts = new QListWidget;
    listWidgetTexts->setObjectName(QStringLiteral("listWidgetTexts"));
    // In this mode a click toggles a row without clearing the others, so several pictures can be
    // marked for removal without a modifier key.
    for (QListWidget *list : {listWidgetImages, listWidgetTexts})
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    butAdd = new QPushButton(tr("Přidej"));
    butAdd->setObjectName(QStringLiteral("butAdd"));
    butRemove = new QPushButton(tr("Odstraň označené"));
    butRemove->setObjectName(QStringLiteral("butRemove"));
    butRemove->setEnabled(false);
    // Assigned only now because the helper needs both lists and the button to exist. The add,
    // remove and selection slots all work through it.
    imageLists = Tmpl13ImageLists(listWidgetImages, listWidgetTexts, butRemove);
    auto *lists = new QGridLayout;
    // Both lists on one grid row, so that their rows stand level.
    lists->addWidget(listWidgetImages, 1, 0);
    lists->addWidget(label_12, 0, 1);
    lists->addWidget(listWidgetTexts, 1, 1);
    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(butAdd);
    listButtons->addWidget(butRemove);
    listButtons->addStretch(1);
    // Starts in the label row and spans both grid rows, so the buttons stand beside the whole
    // height of the lists.
    lists->addLayout(listButtons, 0, 2, 2, 1);
    formLayout->insertRow(4, label_3, lists);

    label_7 = new QLabel(tr("Počet karet:"));
    label_7->setObjectName(QStringLiteral("label_7"));
    xDivideCBox = new QComboBox;
    xDivideCBox->setObjectName(QStringLiteral("xDivideCBox"));
    xDivideCBox->setToolTip(tr("Šířka"));
    label_8 = new QLabel(tr(" X "));
    label_8->setObjectName(QStringLiteral("label_8"));
    yDivideCBox = new QComboBox;
    yDivideCBox->setObjectName(QStringLiteral("yDivideCBox"));
    yDivideCBox->setToolTip(tr("Výška"));
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(xDivideCBox);
    gridRow->addWidget(label_8);
    gridRow->addWidget(yDivideCBox);
    gridRow->addStretch(1);
    formLayout->insertRow(5, label_7, gridRow);

    label_9 = new QLabel(tr("Očíslovat:"));
    label_9->setObjectName(QStringLiteral("label_9"));
    numberingCBox = new QComboBox;
    numberingCBox->setObjectName(QStringLiteral("numberingCBox"));
    checkBoxCollate = new QCheckBox(tr("Seřadit"));
    checkBoxCollate->setObjectName(QStringLiteral("checkBoxCollate"));
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(numberingCBox);
    numberRow->addWidget(checkBoxCollate);
    numberRow->addStretch(1);
    formLayout->insertRow(6, label_9, numberRow);

    // Neighbours in this array are linked in pairs, so its 15 entries give 14 links, and a new
    // widget only needs its place in the list. This comes after the rows are inserted, because
    // setTabOrder needs both widgets in the same window.
    QWidget *order[] = {bgImg,       selBgImg,      clearBgImg,  selBgCol,      hdrText,
                        selHdrFont,  selHdrCol,     todoText,    selTodoFont,   selTodoCol,
                        xDivideCBox, yDivideCBox,   numberingCBox, prevButton,  saveButton};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Tmpl13Dialog::initCombos()
{
    // Items 2 to 5 land at indexes 0 to 3, so the index is the count minus 2. setPartsV and
    // setPartsH rely on this and must change along with the range.
    for (QComboBox *box : {xDivideCBox, yDivideCBox})
        for (int n = 2; n <= 5; ++n)
            box->addItem(QString::number(n));
    setPartsV(3);
    setPartsH(3);
    // Yes must stay at index 0 and No at index 1: toXml and readImage go by the index, since the
    // texts are translated.
    numberingCBox->addItem(tr("Ano"));
    numberingCBox->addItem(tr("Ne"));
    numberingCBox->setCurrentIndex(0);
}

// Selects the item for a count from 2 to 5, so 5 gives index 3. Any other number falls back to
// index 1, which is 3 parts: a count of 9 shows as 3.
void Tmpl13Dialog::setPartsV(int count)
{
    xDivideCBox->setCurrentIndex(count >= 2 && count <= 5 ? count - 2 : 1);
}

// Same mapping and fallback as setPartsV, for the second box.
void Tmpl13Dialog::setPartsH(int count)
{
    yDivideCBox->setCurrentIndex(count >= 2 && count <= 5 ? count - 2 : 1);
}

// The returned array has static storage, so the pointer stays valid for the whole run.
const char *Tmpl13Dialog::rowProperty() const
{
    return uncoverRowProperty;
}

// Runs at every showing, not just once, so the boxes are adjusted again when the dialog is
// reopened.
void Tmpl13Dialog::showEvent(QShowEvent *event)
{
    ConfigDialogFrame::showEvent(event);
    adjustComboBox(xDivideCBox);
    adjustComboBox(yDivideCBox);
    adjustComboBox(numberingCBox);
}

// The button got a new object name in buildForm, so the click needs a slot of that name; the work
// stays with the frame's slot.
void Tmpl13Dialog::on_selTaskFont_clicked()
{
    on_selTodoFont_clicked();
}

void Tmpl13Dialog::on_selTaskCol_clicked()
{
    on_selTodoCol_clicked();
}

void Tmpl13Dialog::on_selSoundOK_clicked()
{
    chooseExerciseSound(this, soundSrcOk, tr("Zvol zvuk"), tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"),
                        exerciseDir);
}

void Tmpl13Dialog::on_clearSoundOK_clicked()
{
    soundSrcOk->clear();
}

void Tmpl13Dialog::on_selRevImg_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek rubu"), prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    // A cancelled dialog returns an empty name, and the present picture is kept.
    if (file.isEmpty())
        return;
    // The function returns a reference, so this assignment stores the folder where the next
    // picture dialog opens. It comes before the import and so holds whatever the import returns.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // The field takes what the import returns, not the path the user chose; that text later goes
    // into the file as the imagelist background.
    revImg->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl13Dialog::on_clearRevImg_clicked()
{
    revImg->clear();
}

// Refuses to save an exercise without pictures. The message takes the button's label from the
// button itself, so it matches what the user sees in any language.
bool Tmpl13Dialog::confirmSave()
{
    if (listWidgetImages->count() > 0)
        return true;
    refuseContent(nullptr, tr("Odkrývačka nemá žádný obrázek: přidejte obrázek k odkrývání tlačítkem \"%1\".")
                               .arg(butAdd->text()));
    return false;
}

void Tmpl13Dialog::on_butAdd_clicked()
{
    imageLists.addImage(this, exerciseDir, pictureDialogTitle, pictureFilter);
}

void Tmpl13Dialog::on_butRemove_clicked()
{
    imageLists.removeSelected();
}

// The first argument is the source and the second the target: rows marked among the pictures are
// marked among the descriptions too. The next slot does the same the other way round, so a pair is
// marked whichever list is clicked.
void Tmpl13Dialog::on_listWidgetImages_itemSelectionChanged()
{
    imageLists.mirrorSelection(listWidgetImages, listWidgetTexts);
}

void Tmpl13Dialog::on_listWidgetTexts_itemSelectionChanged()
{
    imageLists.mirrorSelection(listWidgetTexts, listWidgetImages);
}

void Tmpl13Dialog::on_listWidgetTexts_itemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    bool ok = false;
    const QString text =
        prompts::getText(this, tr("Popis obrázku"), tr("Popis obrázku:"), QLineEdit::Normal, item->text(), &ok);
    // The flag, not the text, tells a cancel from a confirmed empty entry, so a description can be
    // emptied on purpose.
    if (ok)
        item->setText(text);
}

// Copies the form into a settings record and lets tmpl13ConfigXml write it. The label context is
// left at its default, which is this dialog's own. A false result means the text could not be
// built.
bool Tmpl13Dialog::toXml(QString &xml)
{
    Tmpl13Settings s;
    s.bgImg = bgImg->text();
    s.bgColor = bgColor;
    s.hdrText = hdrText->text();
    s.hdrFont = hdrFont;
    s.hdrColor = hdrColor;
    s.todoText = todoText->text();
    s.todoFont = todoFont;
    s.todoColor = todoColor;
    s.helpText = tmpl13ConfiguratorHelpText();
    s.backImg = revImg->text();
    for (int row = 0; row < listWidgetImages->count(); ++row) {
        // QListWidget::item gives null for a row past the end, so a picture without a matching row
        // gets an empty description.
        QListWidgetItem *text = listWidgetTexts->item(row);
        s.entries.append({listWidgetImages->item(row)->text(), text ? text->text() : QString()});
    }
    s.partsV = xDivideCBox->currentText();
    s.partsH = yDivideCBox->currentText();
    s.numbers = numberingCBox->currentIndex() == 0;
    s.ordered = checkBoxCollate->isChecked();
    s.soundOk = soundSrcOk->text();
    return tmpl13ConfigXml(s, xml);
}

// Expects the reader to stand on an image start tag and leaves it on the matching end tag. Grid,
// numbering and order belong to the whole exercise but are stored on every image, so each call
// sets them again and the last image decides.
bool Tmpl13Dialog::readImage(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    const QString src = attrs.value(QLatin1String("src")).toString();
    bool ok = false;
    int n = uncoverAttrInt(attrs, "parts_v", &ok);
    // A missing or unreadable count becomes 2, whereas a number outside 2 to 5 becomes 3 inside
    // setPartsV. So no parts_v gives 2, and parts_v="9" gives 3.
    setPartsV(ok ? n : 2);
    n = uncoverAttrInt(attrs, "parts_h", &ok);
    setPartsH(ok ? n : 2);
    // Any case of "yes" counts as numbered; another value or a missing attribute selects No. The
    // ordered flag below is set by exactly "1".
    const bool numbered = attrs.value(QLatin1String("numbers")).toString().compare(QLatin1String("yes"),
                                                                                   Qt::CaseInsensitive) == 0;
    numberingCBox->setCurrentIndex(numbered ? 0 : 1);
    checkBoxCollate->setChecked(attrs.value(QLatin1String("ordered")) == QLatin1String("1"));
    listWidgetImages->addItem(src);
    // Added in the same call as its picture, even when empty, to keep the rows of the two lists
    // paired.
    listWidgetTexts->addItem(reader.readElementText(QXmlStreamReader::IncludeChildElements));
    return true;
}

// Reads the file in a single forward pass, so sections must come in the order in which they are
// sought here. Values go into the form as they are read, and the first missing section ends the
// pass with a message, leaving earlier fields filled. Images are appended to the lists, so these
// are expected to be empty at the start.
bool Tmpl13Dialog::readConfig()
{
    // Returns false itself, so a failing step can show its message and leave in one statement.
    auto fail = [](const QString &text) {
        prompts::information(nullptr, tr("Chyba"), text);
        return false;
    };
    // The texts are read with their markup, by a reader that calls itself
    // for every nested element: a file nested too deep is not read.
    QByteArray document;
    if (!readTitleXml(configPath, &document))
        return fail(tr("Konfiguraci se nepodařilo načí\u00ADst."));
    QXmlStreamReader reader(document);
    if (!configXmlFindStart(reader, QStringLiteral("workspace")))
        return fail(tr("Nenalezen tag workspace."));
    QXmlStreamAttributes attrs = reader.attributes();
    bgImg->setText(attrs.value(QLatin1String("background")).toString());
    setBgColor(uncoverAttrColor(attrs));

    struct TextPart {
        const char *name;
        QFont *font;
        QLineEdit *text;
        void (Tmpl13Dialog::*setColor)(const QColor &);
        QString missing;
    };
    // Header and task differ just in their targets, so one loop serves both. The order of the
    // entries must follow the file, as the reader cannot go back.
    const TextPart parts[] = {
        {"header", &hdrFont, hdrText, &Tmpl13Dialog::setHdrColor, tr("Nenalezen tag header.")},
        {"todo", &todoFont, todoText, &Tmpl13Dialog::setTodoColor, tr("Nenalezen tag todo.")},
    };
    for (const TextPart &part : parts) {
        if (!configXmlFindStart(reader, QLatin1String(part.name)))
            return fail(part.missing);
        attrs = reader.attributes();
        (this->*part.setColor)(uncoverAttrColor(attrs));
        bool ok = false;
        const int size = uncoverAttrInt(attrs, "size", &ok);
        // A missing, malformed or non-positive size leaves the font's size alone: "24" is taken
        // over, "0" is not.
        if (ok && size > 0)
            part.font->setPointSize(size);
        part.font->setFamily(attrs.value(QLatin1String("font")).toString());
        // Comes last because reading the text moves the reader on to the end tag, where the
        // attributes are no longer available.
        part.text->setText(reader.readElementText(QXmlStreamReader::IncludeChildElements));
    }

    // Two layouts are accepted: a list of images, or a single image without a list around it. A
    // list's start tag comes before its images, so stopping at the first of either name tells them
    // apart.
    bool found = false;
    while (!reader.atEnd() && !found) {
        reader.readNext();
        found = reader.isStartElement()
                && (reader.name() == QLatin1String("imagelist") || reader.name() == QLatin1String("image"));
    }
    if (!found)
        return fail(tr("Nenalezen tag imagelist ani tag image."));
    if (reader.name() == QLatin1String("image")) {
        // This layout has no list element to carry a back picture, so revImg is left as it is.
        readImage(reader);
    } else {
        revImg->setText(reader.attributes().value(QLatin1String("background")).toString());
        // Tells a proper end of the list from a reader that stopped early, since atEnd is also
        // true after an XML error.
        bool closed = false;
        while (!closed && !reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("image"))
                readImage(reader);
            else if (reader.isEndElement() && reader.name() == QLatin1String("imagelist"))
                closed = true;
        }
        if (!closed)
            return fail(tr("Nenalezen ukončovací tag /imagelist."));
    }

    if (!configXmlFindStart(reader, QStringLiteral("counter")))
        return fail(tr("Nenalezen tag counter."));
    // Both events contain a sound element, so this flag marks the stretch inside the "ok" event.
    // With a.mp3 there and err.mp3 in the "bad" event, a.mp3 is the one kept.
    bool inOk = false;
    QString sound;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("event")) {
            inOk = reader.attributes().value(QLatin1String("type")) == QLatin1String("ok");
        } else if (reader.isEndElement() && reader.name() == QLatin1String("event")) {
            inOk = false;
        } else if (inOk && reader.isStartElement() && reader.name() == QLatin1String("sound")) {
            sound = reader.attributes().value(QLatin1String("src")).toString();
        } else if (reader.isEndElement() && reader.name() == QLatin1String("counter")) {
            // Set only at the closing tag, so a file that breaks off inside the counter leaves the
            // field untouched. Without a sound in the "ok" event the field is emptied. The rest of
            // the file is not read.
            soundSrcOk->setText(sound);
            return true;
        }
    }
    // Reached when the document ends or an XML error stops the reader before the counter is
    // closed.
    return fail(tr("Nenalezen ukončovací tag /counter."));
}

} // namespace vq

#include "moc_Tmpl13Dialog.cpp"
