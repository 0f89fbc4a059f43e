/*
 * Sets up the quiz configurator and answers its buttons. The constructor puts defaults in place,
 * lets loadConfig() overwrite them from an existing quiz file, and only then hangs the model and
 * the cell widgets on the question list. From there the cells get pointers into the questions, so
 * edits need no collecting step: saveConfig() turns widgets, members and questions back into the
 * file. Code that changes the title page or the categories must rebuild the rows through
 * buildRow() and refit the columns with slot_vsbRangeChanged(). Window size, column state and the
 * last font for all questions are static, shared by each configurator opened in the same run.
 */
#include "templates/tmpl11/Tmpl11Dialog.h"

#include "app/ComboBoxHook.h"
#include "app/FloatKeyboard.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "dialogs/CheckBoxesDialog.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/BackgroundStyle.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/ExercisePreview.h"
#include "templates/frame/UpDownArrowImages.h"
#include "templates/tmpl11/Tmpl11Checks.h"
#include "templates/tmpl11/Tmpl11ConfigXml.h"
#include "templates/tmpl11/Tmpl11DialogModel.h"
#include "templates/tmpl11/Tmpl11TitPg.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace vq {

namespace {

} // namespace

// A negative size means that none is remembered yet; the constructor then keeps the size the
// layout gives.
QSize Tmpl11Dialog::lastSize(-1, -1);
QByteArray Tmpl11Dialog::headerState;
QFont Tmpl11Dialog::allFontsLast;

// The order of the steps matters: colours and fonts before loadConfig(), which starts from them;
// captions, filters and arrow pictures before buildRow(), which hands them to the cells; the model
// before the rows, since cells are placed by its indexes.
Tmpl11Dialog::Tmpl11Dialog(const QDir &folder, const QString &pageFile, QWidget *parent, bool template24)
    : QDialog(parent), template24(template24), pageFile(pageFile),
      help(QStringLiteral("pages/instmpl11cfg.html"))
{
    ui = new Ui;
    ui->setupUi(this);
    if (template24) {
        for (QWidget *w : std::initializer_list<QWidget *>{ui->modeES5SpinBox, ui->cbRandQuest, ui->cbRandAnsw,
                                                           ui->cbPointsEval, ui->cbTextEval})
            w->setEnabled(true);
        ui->cbScore->setText(QStringLiteral("Panel"));
    }
    adjustComboBox(ui->cbAllotCnt);
    // An old flash quiz never gets a title page.
    if (pageFile.right(4).toLower() == QLatin1String(".swf"))
        ui->cbTitlePage->setEnabled(false);
    floatkeyboard::setupButton(ui->keybButton, false);
    exerciseDir = folder;
    folderPath = folder.path() + QDir::separator();
    cfgFile = folderPath + tmpl11ConfigFileName(template24);
    if (lastSize.width() >= 0 && lastSize.height() >= 0)
        resize(lastSize);

    // These stay when there is no quiz file, and also when the file yields an invalid colour,
    // because the setters ignore one.
    setBgColor(QColor(255, 255, 255));
    setHdrColor(QColor(0, 0, 0));
    setTodoColor(QColor(0, 0, 0));
    const Tmpl11Settings defaults;
    hdrFont = defaults.hdrFont;
    todoFont = defaults.todoFont;

    imageCaption = tr("Zvol obrázek");
    imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    audioCaption = tr("Zvol zvukový soubor");
    audioFilter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
    videoCaption = tr("Zvol video soubor");
    videoFilter = tr("Video soubory (*.avi *.AVI *.mpg *.MPG)");

    // Connected by name before reading: checking cbAllot fills its count.
    QMetaObject::connectSlotsByName(this);
    // Reading comes before the model is made, so the view finds the full row count as soon as the
    // model is set. The table member is still null here, so nothing that loadConfig() sets off may
    // touch it unchecked.
    if (QFileInfo::exists(cfgFile))
        loadConfig();

    table = ui->tableView;
    model = new Tmpl11DialogModel(&questions);
    table->setModel(model);
    table->verticalHeader()->hide();
    // The arrow columns are narrower than the style's least section, which
    // grows with the font.
    table->horizontalHeader()->setMinimumSectionSize(0);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // The first configurator of a run sets the starting widths and stores them; later ones restore
    // what the last one left. Columns 3 to 7 are missing from the list because
    // slot_vsbRangeChanged() works out their widths.
    if (headerState.isEmpty()) {
        const QList<QPair<int, int>> widths{{0, 24}, {1, 42}, {2, 100}, {8, 41}, {9, 70},
                                            {10, 70}, {11, 74}, {12, 18}, {13, 18}};
        for (const auto &w : widths)
            table->setColumnWidth(w.first, w.second);
        headerState = table->horizontalHeader()->saveState();
    } else {
        table->horizontalHeader()->restoreState(headerState);
    }
    // Connected after the starting widths are set, so setting them does not run the slots.
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl11Dialog::slot_vsbRangeChanged);
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            &Tmpl11Dialog::slot_hsbSectionResized);

    createUpDownArrowPixmaps(upPixmap, downPixmap, upGreyPixmap, downGreyPixmap);

    for (int i = 0; i < questions.size(); ++i)
        buildRow(i);
    // The category column means something only with a title page; without one buildRow() leaves
    // its cells empty.
    table->setColumnHidden(2, !ui->cbTitlePage->isChecked());
    // A browser preview does not fit the touch frame.
    if (prefs.flag(PrefFlag::tabletOpt))
        ui->prevButton->setEnabled(false);
}

Tmpl11Dialog::~Tmpl11Dialog()
{
    // The cell widgets go with the view before the model they sit on.
    ui->tableView->setModel(nullptr);
    // The dialog owns the questions through plain pointers. The cells were given addresses inside
    // them and the model reads the list, so the view lets go of the model first.
    qDeleteAll(questions);
    delete model;
    delete ui;
}

// The help context sees each event first; the event is then handled as usual, whatever the help
// context did with it.
bool Tmpl11Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QWidget::event(event);
}

// Table and model start as null pointers, hence the test before the columns are fitted to the new
// size.
void Tmpl11Dialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    lastSize = size();
    if (table && model)
        slot_vsbRangeChanged();
}

void Tmpl11Dialog::showEvent(QShowEvent *event)
{
    // Measured once the cells have their style and font.
    widenToColumns();
    QDialog::showEvent(event);
}

// An invalid colour changes nothing, so a colour prompt that yields none keeps both the member and
// the button as they were. The same holds for the heading and task colours below.
void Tmpl11Dialog::setBgColor(const QColor &c)
{
    if (!c.isValid())
        return;
    bgColor = c;
    setBackgroundStyle(ui->selBgCol, c);
}

void Tmpl11Dialog::setHdrColor(const QColor &c)
{
    if (!c.isValid())
        return;
    hdrColor = c;
    setBackgroundStyle(ui->selHdrCol, c);
}

void Tmpl11Dialog::setTodoColor(const QColor &c)
{
    if (!c.isValid())
        return;
    todoColor = c;
    setBackgroundStyle(ui->selTodoCol, c);
}

// The field receives the result of the import, not the picked path, and settings() later takes the
// background from that field. The folder of the picked file is remembered for the next image
// prompt.
void Tmpl11Dialog::on_selBgImg_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"), prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    ui->bgImg->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl11Dialog::on_clearBgImg_clicked()
{
    ui->bgImg->clear();
}

void Tmpl11Dialog::on_selBgCol_clicked()
{
    setBgColor(prompts::getColor(bgColor, this, tr("Zvol barvu pozadí")));
}

void Tmpl11Dialog::on_selHdrCol_clicked()
{
    setHdrColor(prompts::getColor(hdrColor, this, tr("Zvol barvu nadpisu")));
}

void Tmpl11Dialog::on_selTodoCol_clicked()
{
    setTodoColor(prompts::getColor(todoColor, this, tr("Zvol barvu zadání úkolu")));
}

// The font is changed in place in the member; no widget holds it, and settings() reads it from
// there when saving.
void Tmpl11Dialog::on_selHdrFont_clicked()
{
    chooseFont(hdrFont, this);
}

void Tmpl11Dialog::on_selTodoFont_clicked()
{
    chooseFont(todoFont, this);
}

// Bound to toggled rather than clicked, so it also runs when loadConfig() checks the box.
// Unchecking disables the list but keeps its entries.
void Tmpl11Dialog::on_cbAllot_toggled(bool on)
{
    ui->cbAllotCnt->setEnabled(on);
    if (on)
        fillAllotCount();
}

// Adds or removes entries at the end only, so a choice that is still possible survives. With 3
// questions an empty list gets 1, 2 and 3; when one question goes, just the 3 is dropped. A quiz
// without questions still offers 1.
void Tmpl11Dialog::fillAllotCount()
{
    const int n = qMax(1, questions.size());
    while (ui->cbAllotCnt->count() > n)
        ui->cbAllotCnt->removeItem(ui->cbAllotCnt->count() - 1);
    while (ui->cbAllotCnt->count() < n)
        ui->cbAllotCnt->addItem(QString::number(ui->cbAllotCnt->count() + 1));
}

// Cancelling either the check boxes or the font prompt leaves every question untouched. In the
// mask 1 stands for the questions and 2 for their answers, so 3 changes both. The rows are not
// rebuilt, because buildRow() shows no question font.
void Tmpl11Dialog::on_selAllFonts_clicked()
{
    CheckBoxesDialog choice(this,
                            {tr("Nastavit písmo ve všech otázkách"), tr("Nastavit písmo ve všech odpovědích")}, 3,
                            true);
    if (prompts::runOnDialogStack(&choice) != QDialog::Accepted)
        return;
    QFont font = allFontsLast;
    if (!chooseFont(font, this))
        return;
    allFontsLast = font;
    const int mask = choice.checkedMask();
    for (Tmpl11QuestionData *q : qAsConst(questions)) {
        if (mask & 1)
            q->font = font;
        if (mask & 2) {
            for (Tmpl11AnswerData &a : q->answers)
                a.font = font;
        }
    }
}

void Tmpl11Dialog::on_cbTitlePage_clicked()
{
    // Once on, the title page stays: the tooltip says it cannot be undone.
    ui->cbTitlePage->setChecked(true);
    ui->cbTitlePage->setEnabled(false);
    ui->cbTwoPlayers->setEnabled(true);
    ui->butConfig->setEnabled(true);
    table->setColumnHidden(2, false);
    // Points from the 0 to 20 scale do not fit the title page's scale, which buildRow() sets up
    // with 100, 500 and 100, so each question restarts at 100. The box must be checked by now,
    // since buildRow() reads it to choose the scale.
    for (Tmpl11QuestionData *q : qAsConst(questions))
        q->points = 100;
    for (int i = 0; i < questions.size(); ++i)
        buildRow(i);
    slot_vsbRangeChanged();
}

void Tmpl11Dialog::on_butConfig_clicked()
{
    Tmpl11TitPg page(categories, cardBg, QColor(cardTextColor), imageCaption, imageFilter, exerciseDir, this);
    if (prompts::runOnDialogStack(&page) != QDialog::Accepted)
        return;
    // Questions store a category as an index, which goes stale when the list is reordered. From A,
    // B, C to C, A the map holds 0 to 1 and 2 to 0, so the questions of A and C move along.
    const QList<Tmpl11Category> fresh = page.categories();
    // Questions follow their category by name; the last equal entry wins.
    QMap<int, int> moved;
    for (int oldIndex = categories.size() - 1; oldIndex >= 0; --oldIndex) {
        for (int newIndex = fresh.size() - 1; newIndex >= 0; --newIndex) {
            if (fresh.at(newIndex).name == categories.at(oldIndex).name) {
                moved.insert(oldIndex, newIndex);
                break;
            }
        }
    }
    // Replaced before the loop, because buildRow() fills the category boxes from this member.
    categories = fresh;
    cardBg = page.cardImage();
    cardTextColor = page.cardTextColor();
    for (int i = 0; i < questions.size(); ++i) {
        Tmpl11QuestionData *q = questions.at(i);
        // An index without a matching name is kept while it lies inside the new list and otherwise
        // becomes the last one: with two categories left, an unmatched 2 becomes 1.
        if (moved.contains(q->category))
            q->category = moved.value(q->category);
        else if (q->category > categories.size() - 1)
            q->category = categories.size() - 1;
        buildRow(i);
    }
    slot_vsbRangeChanged();
}

// The preview writes the real quiz file first, so what it saved remains even if the configurator
// is then closed without OK. When saving fails, saveConfig() has already shown the message.
void Tmpl11Dialog::on_prevButton_clicked()
{
    if (!saveConfig())
        return;
    previewExercisePage(folderPath + pageFile, this);
}

void Tmpl11Dialog::on_saveButton_clicked()
{
    // A quiz the pupil cannot answer right is named and kept open; the
    // preview still shows it as it stands.
    const QString missing = tmpl11QuestionsMissing(questions);
    if (!missing.isEmpty()) {
        refuseContent(nullptr, missing);
        return;
    }
    // The page is unpacked and the dialog accepted only after the file is written; a failed check
    // or write leaves the configurator open with all edits.
    if (!saveConfig())
        return;
    MainWindow::unpackHtml5Exercise(folderPath + pageFile);
    accept();
}

} // namespace vq

#include "moc_Tmpl11Dialog.cpp"
