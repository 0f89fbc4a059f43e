/*
 * Edits a number line exercise: its texts, pictures, axis, font and a list of examples that can be
 * reordered by dragging. buildForm gives the widgets the object names by which connectSlotsByName
 * later finds their slots, so widget and slot names have to agree. The first showing loads the
 * configuration if the file exists. Changes to the axis fields recolour the bounds and switch the
 * preview and Ok buttons. Both buttons write through saveConfig, but Ok first asks missingContent
 * whether the examples can be solved on the axis, and closes the dialog once the file is written.
 */
#include "templates/tmpl20/Tmpl20Dialog.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "dialogs/GameHeaderDialog.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/ExercisePreview.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Digits, blanks, plus and hyphen-minus signs and en dashes.
const char numberLineExampleChars[] = "0-9+\\- \\x{2013}";

// Names the widget and returns it with its own type, so creation and naming fit in one expression.
// Automatic slot connection depends on these names.
template <typename T>
T *numberLineWidget(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *numberLineButton(const char *name, const QString &text)
{
    auto *b = numberLineWidget(new QPushButton(text), name);
    // Return presses no button of the dialog.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QPushButton *numberLineResetButton(const char *name)
{
    auto *b = numberLineButton(name, QString());
    b->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    b->setMaximumSize(26, 26);
    return b;
}

QSpinBox *numberLineSpin(const char *name, int min, int max, int value)
{
    auto *s = numberLineWidget(new QSpinBox, name);
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QLabel *numberLineLabel(const char *name, const QString &text)
{
    return numberLineWidget(new QLabel(text), name);
}

} // namespace

Tmpl20Dialog::Tmpl20Dialog(const QDir &exerciseFolder, const QString &pageFileName, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/instmpl20cfg.html")), pageFile(pageFileName)
{
    // Comes first, because everything below works on the widgets it creates.
    buildForm();
    headerDialog = new GameHeaderDialog(exerciseFolder, this);
    floatkeyboard::setupButton(btnKeyb, false);
    loaded = false;
    sbEnd->setMinimumWidth(80);
    // Replaces the range of 0 to 999 given in buildForm with twenty million either way.
    sbEnd->setMaximum(20000000);
    sbEnd->setMinimum(-20000000);
    sbEnd->setValue(10);
    // The error palette is a copy of the normal one with red text. All three colour groups are
    // set, so the text stays red when the window is inactive or the box disabled.
    normalPalette = sbEnd->palette();
    errorPalette = normalPalette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        errorPalette.setColor(group, QPalette::Text, Qt::red);
    // The pattern also matches an empty line, so the field can be cleared. The validator belongs
    // to the field and is deleted with it.
    question->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[%1]*").arg(QLatin1String(numberLineExampleChars))), question));
    exerciseDir = exerciseFolder;
    configPath = exerciseDir.filePath(QStringLiteral("tmpl20_sample.xml"));
    axisFont = QFont(QStringLiteral("Arial"), 12);
    showFontName(axisFont);
    connect(btnFinalImageDel, &QPushButton::clicked, finalImage, &QLineEdit::clear);
    connect(btnImgRightDel, &QPushButton::clicked, imgRight, &QLineEdit::clear);
    connect(btnImgWrongDel, &QPushButton::clicked, imgWrong, &QLineEdit::clear);
    // Connected after the starting values and both palettes are set, because the slot reads the
    // palettes. The start of 0 and end of 10 are valid, so it need not run yet.
    for (QSpinBox *box : {sbStart, sbEnd, sbStep, sbBigStep})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &Tmpl20Dialog::slot_globalIntervalChanged);
    // Finds slots named on_object_signal and needs the named widgets to exist. Running it last
    // also means that the first choice in cbLabels calls no slot.
    QMetaObject::connectSlotsByName(this);
}

Tmpl20Dialog::~Tmpl20Dialog()
{
    // A deleted child removes itself from its parent, so QObject's own cleanup does not delete it
    // a second time.
    delete headerDialog;
}

// Builds the form from top to bottom. Widgets are created without a parent; the layouts hand them
// to the dialog or to their group box, which then owns them.
void Tmpl20Dialog::buildForm()
{
    setObjectName(QStringLiteral("Tmpl20Dialog"));
    setWindowTitle(tr("Konfigurátor číselné osy"));
    resize(570, 590);
    auto *top = new QVBoxLayout(this);

    auto *texts = new QGridLayout;
    lbHeader = numberLineLabel("lbHeader", tr("Nadpis:"));
    header = numberLineWidget(new QLineEdit, "header");
    lbTodo = numberLineLabel("lbTodo", tr("Úkol:"));
    todo = numberLineWidget(new QLineEdit, "todo");
    texts->addWidget(lbHeader, 0, 0);
    texts->addWidget(header, 0, 1);
    texts->addWidget(lbTodo, 1, 0);
    texts->addWidget(todo, 1, 1);
    top->addLayout(texts);

    auto *headerRow = new QHBoxLayout;
    btnHeader = numberLineButton("btnHeader", tr("Záhlaví"));
    cbShowHeader = numberLineWidget(new QCheckBox(tr("Zobrazit záhlaví")), "cbShowHeader");
    headerRow->addWidget(btnHeader);
    headerRow->addWidget(cbShowHeader);
    headerRow->addStretch(1);
    top->addLayout(headerRow);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    groupBox = numberLineWidget(new QGroupBox(tr("Obrázky")), "groupBox");
    auto *pictures = new QGridLayout(groupBox);
    auto pictureRow = [pictures](int row, QLabel *label, QLineEdit *field, QPushButton *sel, QPushButton *del) {
        pictures->addWidget(label, row, 0);
        pictures->addWidget(field, row, 1);
        pictures->addWidget(sel, row, 2);
        pictures->addWidget(del, row, 3);
    };
    finalImage = numberLineWidget(new QLineEdit, "finalImage");
    btnFinalImageSel = numberLineButton("btnFinalImageSel", tr("Vybrat"));
    btnFinalImageDel = numberLineResetButton("btnFinalImageDel");
    pictureRow(0, numberLineLabel("lbFinalImage", tr("Konec:")), finalImage, btnFinalImageSel, btnFinalImageDel);
    imgRight = numberLineWidget(new QLineEdit, "imgRight");
    btnImgRightSel = numberLineButton("btnImgRightSel", tr("Vybrat"));
    btnImgRightDel = numberLineResetButton("btnImgRightDel");
    pictureRow(1, numberLineLabel("lbImgRight", tr("Správně:")), imgRight, btnImgRightSel, btnImgRightDel);
    imgWrong = numberLineWidget(new QLineEdit, "imgWrong");
    btnImgWrongSel = numberLineButton("btnImgWrongSel", tr("Vybrat"));
    btnImgWrongDel = numberLineResetButton("btnImgWrongDel");
    pictureRow(2, numberLineLabel("lbImgWrong", tr("Špatně:")), imgWrong, btnImgWrongSel, btnImgWrongDel);
    left->addWidget(groupBox);
    auto *labelsRow = new QHBoxLayout;
    cbLabels = numberLineWidget(new QComboBox, "cbLabels");
    cbLabels->addItems({tr("Nikde"), tr("Všude"), tr("Tučné"), tr("Začátek a konec"), tr("Náhodné číslo"),
                        tr("Vybrat číslo")});
    // A new axis carries its numbers: without them the pupil cannot tell
    // where to start.
    cbLabels->setCurrentIndex(1);
    // Enabled with the last entry, index 5, when on_cbLabels_currentIndexChanged also replaces
    // this range with that of the axis.
    sbLabels = numberLineSpin("sbLabels", 0, 99, 0);
    sbLabels->setEnabled(false);
    labelsRow->addWidget(numberLineLabel("lbLabels", tr("Zobrazit čísla:")));
    labelsRow->addWidget(cbLabels);
    labelsRow->addWidget(sbLabels);
    left->addLayout(labelsRow);
    middle->addLayout(left);

    groupBox_2 = numberLineWidget(new QGroupBox(tr("Nastavení")), "groupBox_2");
    auto *axis = new QGridLayout(groupBox_2);
    sbStart = numberLineSpin("sbStart", 0, 999, 0);
    sbEnd = numberLineSpin("sbEnd", 0, 999, 10);
    sbStep = numberLineSpin("sbStep", 1, 999, 1);
    sbBigStep = numberLineSpin("sbBigStep", 1, 999, 1);
    axis->addWidget(numberLineLabel("lbStart", tr("Od:")), 0, 0);
    axis->addWidget(sbStart, 0, 1);
    axis->addWidget(numberLineLabel("lbEnd", tr("Do:")), 1, 0);
    axis->addWidget(sbEnd, 1, 1);
    axis->addWidget(numberLineLabel("lbStep", tr("Krok:")), 2, 0);
    axis->addWidget(sbStep, 2, 1);
    axis->addWidget(numberLineLabel("lbBigStep", tr("Tučně:")), 3, 0);
    axis->addWidget(sbBigStep, 3, 1);
    middle->addWidget(groupBox_2);
    top->addLayout(middle);

    auto *fontRow = new QHBoxLayout;
    btnFont = numberLineButton("btnFont", tr("Písmo"));
    lbFont = numberLineLabel("lbFont", QString());
    cbQuestRandom = numberLineWidget(new QCheckBox(tr("Náhodné pořadí otázek")), "cbQuestRandom");
    cbKeepFirst = numberLineWidget(new QCheckBox(tr("Zachovat první")), "cbKeepFirst");
    fontRow->addWidget(btnFont);
    fontRow->addWidget(lbFont);
    fontRow->addStretch(1);
    fontRow->addWidget(cbQuestRandom);
    fontRow->addWidget(cbKeepFirst);
    top->addLayout(fontRow);

    questions = numberLineWidget(new QListWidget, "questions");
    // Dragging moves an entry within the list instead of copying it. Sorting has to stay off, or
    // the order set by hand would be lost.
    questions->setDragDropMode(QAbstractItemView::InternalMove);
    questions->setDefaultDropAction(Qt::MoveAction);
    questions->setSelectionMode(QAbstractItemView::SingleSelection);
    questions->setSortingEnabled(false);
    top->addWidget(questions);

    auto *questionRow = new QHBoxLayout;
    question = numberLineWidget(new QLineEdit, "question");
    btnQuestionAdd = numberLineButton("btnQuestionAdd", tr("Přidat"));
    btnQuestionDel = numberLineButton("btnQuestionDel", tr("Smazat"));
    questionRow->addWidget(question);
    questionRow->addWidget(btnQuestionAdd);
    questionRow->addWidget(btnQuestionDel);
    top->addLayout(questionRow);

    auto *line = numberLineWidget(new QFrame, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    top->addWidget(line);

    auto *buttons = new QHBoxLayout;
    btnKeyb = numberLineWidget(new QToolButton, "btnKeyb");
    btnKeyb->setText(QStringLiteral("..."));
    btnCancel = numberLineButton("btnCancel", tr("Zrušit"));
    btnPrev = numberLineButton("btnPrev", tr("Náhled"));
    btnOk = numberLineButton("btnOk", tr("Ok"));
    buttons->addWidget(btnKeyb);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnPrev);
    buttons->addWidget(btnOk);
    top->addLayout(buttons);
}

// The comparison is strict: 0 to 10 is valid, 5 to 5 is not.
bool Tmpl20Dialog::intervalValid() const
{
    return sbStart->value() < sbEnd->value();
}

namespace {

// The whole numbers of an example as the player takes them from the file:
// parts that are no number (a lone sign) are left out.
QList<int> numberLineExampleNumbers(const QString &line)
{
    // Reading the items out of questionToXml applies the same conversion as the XML form, so the
    // check does not need a parser of its own for examples.
    static const QRegularExpression item(QStringLiteral("<item>(-?\\d+)</item>"));
    QList<int> numbers;
    QRegularExpressionMatchIterator it = item.globalMatch(Tmpl20Dialog::questionToXml(line));
    while (it.hasNext()) {
        bool ok = false;
        // A number too large for int fails the conversion and is left out as well.
        const int n = it.next().captured(1).toInt(&ok);
        if (ok)
            numbers.append(n);
    }
    return numbers;
}

} // namespace

// Works out which marks get drawn, then walks through each example and returns a message for the
// first that leaves them. An axis from 0 to 2500 by 1 has 2501 marks, so the drawn step is 1 *
// (3500 / 1000) = 3 and the last mark 2500 / 3 * 3 = 2499. The sums use 64 bits, so long examples
// do not overflow.
QString Tmpl20Dialog::missingContent() const
{
    // The player draws at most 1000 marks: a longer axis keeps every n-th.
    const qint64 start = sbStart->value();
    // The spin box starts at 1, which keeps the divisions below from dividing by zero.
    const qint64 step = sbStep->value();
    const qint64 marks = (sbEnd->value() - start) / step + 1;
    const qint64 drawStep = marks > 1000 ? step * ((marks + 999) / 1000) : step;
    // The last mark can lie before the end: 0 to 10 by 3 stops at 9, so an example reaching 10 is
    // refused.
    const qint64 last = start + (sbEnd->value() - start) / drawStep * drawStep;
    auto onAxis = [&](qint64 v) { return v >= start && v <= last && (v - start) % drawStep == 0; };
    bool anyExample = false;
    for (int row = 0; row < questions->count(); ++row) {
        const QString line = questions->item(row)->text();
        const QList<int> numbers = numberLineExampleNumbers(line);
        // Rows without a number are skipped, but they do not count as an example either.
        if (numbers.isEmpty())
            continue;
        anyExample = true;
        // The pupil clicks the start and the end of every jump: each must be
        // a mark of the axis, or no click counts right.
        qint64 value = 0;
        for (int i = 0; i < numbers.size(); ++i) {
            // The first number is a position and the later ones are jumps from it. The numbers 3,
            // 4 and -2 visit 3, 7 and 5: all are marks on an axis from 0 to 10 by 1, while a step
            // of 2 fails at 3.
            value = i == 0 ? numbers.at(0) : value + numbers.at(i);
            if (!onAxis(value))
                return tr("Příklad \"%1\" vychází mimo značky osy (od %2 do %3 po %4): žák jej nemůže vyřešit "
                          "správně. Upravte, prosím, příklad nebo nastavení osy.")
                    .arg(line.simplified())
                    .arg(start)
                    .arg(last)
                    .arg(drawStep);
        }
    }
    if (!anyExample)
        return tr("Cvičení nemá žádný příklad. Napište, prosím, příklad (např. 3 + 4) a přidejte jej tlačítkem "
                  "\"Přidat\".");
    return QString();
}

// With Ok disabled for an invalid interval, missingContent can count on the start lying below the
// end when it is reached from there.
void Tmpl20Dialog::updateButtons()
{
    const bool valid = intervalValid();
    btnPrev->setEnabled(valid);
    btnOk->setEnabled(valid);
}

void Tmpl20Dialog::slot_globalIntervalChanged()
{
    const QPalette &palette = intervalValid() ? normalPalette : errorPalette;
    sbStart->setPalette(palette);
    sbEnd->setPalette(palette);
    updateButtons();
}

bool Tmpl20Dialog::event(QEvent *event)
{
    // The help object sees the event first; its result is not used, so QDialog still handles every
    // event.
    help.helpEvent(event);
    return QDialog::event(event);
}

void Tmpl20Dialog::keyPressEvent(QKeyEvent *event)
{
    // Keypad Enter adds the example being typed; no key closes the dialog
    // or presses a button.
    if (event->key() == Qt::Key_Enter && question->hasFocus())
        on_btnQuestionAdd_clicked();
    // The event is not passed on to QDialog, whose own handler would close the dialog on Escape.
    // The main Return key is Key_Return, not Key_Enter, and so adds nothing.
    event->accept();
}

void Tmpl20Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (loaded)
        return;
    // Show events come again when a hidden window returns, and a second load would overwrite
    // unsaved edits. The flag is set before loading, so a show event during the load does not
    // start another.
    loaded = true;
    if (QFileInfo::exists(configPath))
        loadConfig();
}

void Tmpl20Dialog::addQuestionEntry(const QString &text)
{
    auto *item = new QListWidgetItem(text);
    // Set before the item joins the list, so this change sends no itemChanged. Later edits in the
    // list do, and on_questions_itemChanged filters them.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    questions->addItem(item);
}

void Tmpl20Dialog::on_btnQuestionAdd_clicked()
{
    addQuestionEntry(question->text());
    // The emptied field keeps the focus, so the next example can be typed at once.
    question->clear();
    question->setFocus();
}

void Tmpl20Dialog::on_btnQuestionDel_clicked()
{
    QListWidgetItem *item = questions->currentItem();
    // takeItem removes the item from the list and passes its ownership to the caller, so it has to
    // be deleted here.
    if (item)
        delete questions->takeItem(questions->row(item));
}

// Applies the field's character rule to edits made in the list, which its validator does not
// cover: "3 + 4x" becomes "3 + 4".
void Tmpl20Dialog::on_questions_itemChanged(QListWidgetItem *item)
{
    static const QRegularExpression notAllowed(
        QStringLiteral("[^%1]").arg(QLatin1String(numberLineExampleChars)));
    QString text = item->text();
    text.remove(notAllowed);
    // setText sends itemChanged again. The second pass finds nothing to remove, and this
    // comparison ends the recursion.
    if (text != item->text())
        item->setText(text);
}

void Tmpl20Dialog::on_cbLabels_currentIndexChanged(int index)
{
    if (index == 5) {
        // The choice follows the axis: from 0 to 20 by 5, the arrows move in fives. The spin box
        // pulls a value outside the new bounds to the nearer one.
        sbLabels->setMinimum(sbStart->value());
        sbLabels->setMaximum(sbEnd->value());
        sbLabels->setSingleStep(sbStep->value());
        sbLabels->setEnabled(true);
    } else {
        sbLabels->setEnabled(false);
    }
}

// The name comes from axisFont, while the argument decides how the label is drawn.
void Tmpl20Dialog::showFontName(const QFont &font)
{
    lbFont->setText(axisFont.family());
    lbFont->setFont(font);
}

void Tmpl20Dialog::on_btnFont_clicked()
{
    chooseFont(axisFont, this, false, false, false, false);
    // The label gets a copy at 12 points, so a large axis font does not stretch the form and
    // axisFont keeps its own size.
    QFont shown = axisFont;
    shown.setPointSize(12);
    showFontName(shown);
}

void Tmpl20Dialog::choosePicture(QLineEdit *field)
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    // An empty name means the file dialog was cancelled; the field keeps its picture.
    if (file.isEmpty())
        return;
    // The function returns a reference, so this assignment remembers the folder for the next
    // picture dialog.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // The field takes the name returned by the import, not the path the author picked.
    field->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl20Dialog::on_btnFinalImageSel_clicked()
{
    choosePicture(finalImage);
}

void Tmpl20Dialog::on_btnImgRightSel_clicked()
{
    choosePicture(imgRight);
}

void Tmpl20Dialog::on_btnImgWrongSel_clicked()
{
    choosePicture(imgWrong);
}

void Tmpl20Dialog::on_btnHeader_clicked()
{
    // Opening the header dialog ticks the box, however that dialog is closed.
    cbShowHeader->setChecked(true);
    // Its state is read whenever the file is written; the answer is not.
    prompts::runDialog(headerDialog);
}

void Tmpl20Dialog::on_btnPrev_clicked()
{
    // A file that could not be written is not shown: its message is enough.
    if (!saveConfig())
        return;
    // The preview opens the page in the exercise folder, so the configuration has to be saved
    // first. missingContent is not asked here, so an unfinished exercise can be previewed too.
    previewExercisePage(exerciseDir.filePath(pageFile), this);
}

void Tmpl20Dialog::on_btnOk_clicked()
{
    // Checked before saving, so a refused exercise is not written and the dialog stays open for
    // corrections.
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        refuseContent(nullptr, missing);
        return;
    }
    // Accepted tells the insert action that the file is written: a file
    // that could not be written keeps the dialog open after its message.
    if (!saveConfig())
        return;
    // Runs after a successful save and before the dialog reports acceptance.
    MainWindow::unpackHtml5Exercise(exerciseDir.filePath(pageFile));
    accept();
}

void Tmpl20Dialog::on_btnCancel_clicked()
{
    // Writes nothing and undoes nothing: what an earlier preview saved stays in the file.
    reject();
}

} // namespace vq

#include "moc_Tmpl20Dialog.cpp"
