/*
 * Edits a number-line exercise in one form: axis bounds and step, task text, background and a
 * table of points or intervals. The constructor builds the widgets, then wires slots by object
 * name; the first show sets defaults and loads an existing file. Edits of the axis or of answers
 * run through the answer table, which judges them, and end in updateButtons, so the save button is
 * enabled only while the table reports a valid state. Saving gathers the widget values into a
 * settings struct and turns that into XML.
 */
#include "templates/tmpl15/Tmpl15Dialog.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "templates/common/ConfigXmlReading.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl15/Tmpl15AnswerTable.h"
#include "templates/tmpl15/Tmpl15ConfigXml.h"
#include "templates/tmpl15/Tmpl15DialogSpinBox.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

const char numberLineRowProperty[] = "tmpl15";
// Fits an int, whose limit is 2147483647, but the distance between both extremes, 4000000000, does
// not; differences of two values need 64 bits.
const int numberLineMax = 2000000000;

QSpinBox *numberLineSpinBox(const QString &name, int minimum, int value)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setMinimumWidth(80);
    // The range goes first because setValue clamps to the range in force, which is 0 to 99 in a
    // new spin box.
    box->setRange(minimum, numberLineMax);
    box->setValue(value);
    return box;
}

} // namespace

Tmpl15Dialog::Tmpl15Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigDialogFrame(folder, pageFile, tmpl15ConfigFileName(), QStringLiteral("pages/instmpl15cfg.html"), parent)
{
    setObjectName(QStringLiteral("Tmpl15Dialog"));
    setWindowTitle(tr("Konfigurátor číselné osy"));
    resize(800, 540);
    buildForm();
    setBgColor(QColor(238, 238, 238));
    setTodoColor(QColor(0, 0, 0));
    todoFont = QFont(QStringLiteral("Arial"), 18);
    // Pairs the on_ slots with children of the matching object name, so it has to follow
    // buildForm, which creates and names children. Renaming newButton, spinBoxStep, cbIntervals or
    // tableView would leave its slot without a signal.
    QMetaObject::connectSlotsByName(this);
    // The frame's chooser empties the field on a failed import; this one
    // reports it. Connected by name, so undone by name.
    disconnect(selBgImg, nullptr, this, SLOT(on_selBgImg_clicked()));
    connect(selBgImg, &QPushButton::clicked, this, &Tmpl15Dialog::chooseBackground);
    connect(spinBoxFrom, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &Tmpl15Dialog::slot_globalIntervalChanged);
    connect(spinBoxStep, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &Tmpl15Dialog::slot_globalIntervalChanged);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl15Dialog::slot_vsbRangeChanged);
    connect(table, &Tmpl15AnswerTable::changed, this, &Tmpl15Dialog::updateButtons);
    updateButtons();
}

Tmpl15Dialog::~Tmpl15Dialog() = default;

const char *Tmpl15Dialog::rowProperty() const
{
    return numberLineRowProperty;
}

void Tmpl15Dialog::buildForm()
{
    for (QWidget *w : std::initializer_list<QWidget *>{label_4, hdrText, selHdrFont, selHdrCol, labelSound,
                                                       soundLabel1, soundSrcOk, selSoundSrcOk, clearSoundSrcOk,
                                                       soundLabel2, soundSrcErr, selSoundSrcErr, clearSoundSrcErr})
        w->hide();
    // Frees the name label_4 for the step label created below, so that a lookup by object name
    // finds one widget.
    label_4->setObjectName(QStringLiteral("labelHeader"));
    bgImg->clear();

    label = new QLabel(tr("Osa:"));
    label->setObjectName(QStringLiteral("label"));
    label_2 = new QLabel(tr("Od:"));
    label_2->setObjectName(QStringLiteral("label_2"));
    spinBoxFrom = numberLineSpinBox(QStringLiteral("spinBoxFrom"), -numberLineMax, 0);
    label_3 = new QLabel(tr("Do:"));
    label_3->setObjectName(QStringLiteral("label_3"));
    label_4b = new QLabel(tr("Krok:"));
    label_4b->setObjectName(QStringLiteral("label_4"));
    spinBoxStep = numberLineSpinBox(QStringLiteral("spinBoxStep"), 1, 1);
    cbPoints = new QRadioButton(tr("Body"));
    cbPoints->setObjectName(QStringLiteral("cbPoints"));
    cbIntervals = new QRadioButton(tr("Intervaly"));
    cbIntervals->setObjectName(QStringLiteral("cbIntervals"));
    // Checked before the table exists and before slots are connected by name, so
    // on_cbIntervals_toggled does not run here with a null table.
    cbIntervals->setChecked(true);

    // The function reads the radio button at each call, so the table gets the current mode; the
    // button has to exist before the first call.
    table = new Tmpl15AnswerTable(tableView, spinBoxFrom, spinBoxStep, [this] { return cbIntervals->isChecked(); },
                                  this);
    toBox = table->toBox();
    tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->show();

    auto *spinBoxToLayout = new QHBoxLayout;
    spinBoxToLayout->setObjectName(QStringLiteral("spinBoxToLayout"));
    spinBoxToLayout->setSpacing(0);
    spinBoxToLayout->addWidget(toBox);
    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addStretch(1);
    horizontalLayout_2->addWidget(label_2);
    horizontalLayout_2->addWidget(spinBoxFrom);
    horizontalLayout_2->addWidget(label_3);
    horizontalLayout_2->addLayout(spinBoxToLayout);
    horizontalLayout_2->addWidget(label_4b);
    horizontalLayout_2->addWidget(spinBoxStep);
    horizontalLayout_2->addStretch(1);
    horizontalLayout_2->addWidget(cbPoints);
    horizontalLayout_2->addWidget(cbIntervals);
    formLayout->addRow(label, horizontalLayout_2);

    newButton = new QPushButton(tr("Nový"));
    newButton->setObjectName(QStringLiteral("newButton"));
    bottomRow->insertWidget(0, newButton);
    // A browser preview does not fit the touch frame.
    if (prefs.flag(PrefFlag::tabletOpt))
        prevButton->setEnabled(false);
}

void Tmpl15Dialog::showEvent(QShowEvent *event)
{
    ConfigDialogFrame::showEvent(event);
    // Only the first show sets defaults and reads the file; a later one, as after hiding, keeps
    // the user's edits. The default of 100 goes in before readConfig so that a value from the file
    // replaces it.
    if (!shown) {
        shown = true;
        toBox->setValue(100);
        slot_globalIntervalChanged();
        if (QFileInfo::exists(configPath))
            readConfig();
    }
    table->adjustColumnWidths();
}

void Tmpl15Dialog::resizeEvent(QResizeEvent *event)
{
    // The dialog can be resized before showEvent has run; the column widths are then left to
    // showEvent.
    if (shown)
        table->adjustColumnWidths();
    ConfigDialogFrame::resizeEvent(event);
}

void Tmpl15Dialog::slot_vsbRangeChanged()
{
    if (shown)
        table->adjustColumnWidths();
}

void Tmpl15Dialog::addAnswer(int start, int end)
{
    table->addAnswer(start, end);
}

bool Tmpl15Dialog::isConfigValid() const
{
    return table->isValid();
}

void Tmpl15Dialog::updateButtons()
{
    const bool valid = isConfigValid();
    saveButton->setEnabled(valid);
    // The preference is tested again here, or the next valid state would switch on the preview
    // button that buildForm disabled.
    prevButton->setEnabled(valid && !prefs.flag(PrefFlag::tabletOpt));
}

void Tmpl15Dialog::slot_globalIntervalChanged()
{
    table->checkAxis();
    updateButtons();
}

void Tmpl15Dialog::chooseBackground()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"), prompts::imageFileDialogPath(),
                                                  pictureFilter);
    if (file.isEmpty())
        return;
    // Stored before the import, so the next dialog opens in this folder even if the picture is
    // refused.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    const QString name = importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio);
    if (name.isEmpty()) {
        prompts::critical(this, tr("Chyba"),
                          tr("Soubor %1 se nepodařilo zpracovat jako obrázek.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    bgImg->setText(name);
}

void Tmpl15Dialog::on_spinBoxStep_valueChanged(int step)
{
    // The start is a plain spin box without grid snapping; with a step of 5 its arrows go from 0
    // to 5. A value typed by hand is not rounded to the step.
    spinBoxFrom->setSingleStep(step);
}

void Tmpl15Dialog::on_newButton_clicked()
{
    const int from = spinBoxFrom->value();
    addAnswer(from, cbIntervals->isChecked() ? toBox->value() : from);
}

void Tmpl15Dialog::on_cbIntervals_toggled(bool checked)
{
    table->setEndsShown(checked, checked);
}

void Tmpl15Dialog::on_tableView_clicked(const QModelIndex &index)
{
    const int row = index.row();
    if (row < 0 || row >= table->rowsUsed())
        return;
    switch (index.column()) {
    case 0:
        if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            table->removeRow(row);
        break;
    case 4:
        // Up swaps with the row above, so row 0 passes -1; the move down from the last row passes
        // rowsUsed(). No bounds are tested here, that is left to swapRows.
        table->swapRows(row - 1, row);
        break;
    case 5:
        table->swapRows(row, row + 1);
        break;
    default:
        break;
    }
}

bool Tmpl15Dialog::toXml(QString &xml)
{
    Tmpl15Settings s;
    s.bgImg = bgImg->text();
    s.bgColor = bgColor;
    s.todoText = todoText->text();
    s.todoFont = todoFont;
    s.todoColor = todoColor;
    s.from = spinBoxFrom->value();
    s.to = toBox->value();
    s.step = spinBoxStep->value();
    s.intervals = cbIntervals->isChecked();
    s.answers = table->answers();
    xml = tmpl15ConfigXml(s);
    return true;
}

bool Tmpl15Dialog::saveConfig()
{
    return saveConfigFile(this, configPath, [this](QString &xml) { return toXml(xml); }, WriteFailureBox::Critical);
}

bool Tmpl15Dialog::readConfig()
{
    QByteArray document;
    if (!openConfigForReading(document))
        return false;
    QXmlStreamReader reader(document);
    if (!findConfigElement(reader, QStringLiteral("workspace")))
        return false;
    bgImg->setText(configXmlAttr(reader, "background"));
    setBgColor(QColor(configXmlAttr(reader, "color")));

    if (!findConfigElement(reader, QStringLiteral("todo")))
        return false;
    setTodoColor(QColor(configXmlAttr(reader, "color")));
    configXmlReadFont(reader, todoFont);
    todoText->setText(reader.readElementText());

    if (!findConfigElement(reader, QStringLiteral("axis")))
        return false;
    bool ok = false;
    // Text that is no decimal int leaves the box at its current value. A number out of range is
    // clamped by the spin box: a step of 0 parses and becomes 1.
    int value = configXmlAttr(reader, "from").toInt(&ok, 10);
    if (ok)
        spinBoxFrom->setValue(value);
    value = configXmlAttr(reader, "to").toInt(&ok, 10);
    if (ok)
        toBox->setValue(value);
    value = configXmlAttr(reader, "step").toInt(&ok, 10);
    if (ok)
        spinBoxStep->setValue(value);

    if (!findConfigElement(reader, QStringLiteral("solution")))
        return false;
    return readSolution(reader);
}

// Adds answers one by one as elements arrive, so rows before an invalid value remain in the table
// when it returns false. Elements with other names are passed over.
bool Tmpl15Dialog::readSolution(QXmlStreamReader &reader)
{
    const QString errorTitle = tr("Chyba");
    bool pointRead = false;
    bool intervalRead = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("solution")) {
            // Points mode needs at least one point and no interval. A mixed or empty solution
            // gives intervals mode; there a point 5 stands as the interval 5 to 5.
            if (pointRead && !intervalRead)
                cbPoints->setChecked(true);
            else
                cbIntervals->setChecked(true);
            return true;
        }
        if (!reader.isStartElement())
            continue;
        bool ok = false;
        if (reader.name() == QLatin1String("point")) {
            const QString text = configXmlAttr(reader, "value");
            const int point = text.toInt(&ok, 10);
            if (!ok) {
                prompts::critical(this, errorTitle, tr("Hodnota bodu \"%1\" je neplatná.").arg(text));
                return false;
            }
            addAnswer(point, point);
            pointRead = true;
        } else if (reader.name() == QLatin1String("interval")) {
            const QString fromText = configXmlAttr(reader, "from");
            const int start = fromText.toInt(&ok, 10);
            if (!ok) {
                prompts::critical(this, errorTitle, tr("Začátek intervalu \"%1\" je neplatný.").arg(fromText));
                return false;
            }
            const QString toText = configXmlAttr(reader, "to");
            const int end = toText.toInt(&ok, 10);
            if (!ok) {
                prompts::critical(this, errorTitle, tr("Konec intervalu \"%1\" je neplatný.").arg(toText));
                return false;
            }
            addAnswer(start, end);
            intervalRead = true;
        }
    }
    // atEnd is also true after a parse error, so malformed XML inside the solution ends here as
    // well as a document that stops early.
    prompts::critical(this, errorTitle, tr("Nenalezen tag /solution."));
    return false;
}

} // namespace vq

#include "moc_Tmpl15Dialog.cpp"
