/*
 * Runs the dialog that turns two to four typed choices into text items which switch each other's
 * background colour. The slots keep the static settings current, and on_generateButton_clicked
 * checks the input and hands it to insertChoices. That method writes the items first and their
 * scripts second, because each script names the ids of all the items. The page views are refreshed
 * only after the write succeeded.
 */
#include "script/SelectOne.h"
#include "ui_SelectOne.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"
#include "util/WriteFailure.h"

#include <climits>

namespace vq {

QColor SelectOne::activeColor(Qt::green);
QColor SelectOne::inactiveColor(204, 204, 204);
QFont SelectOne::font;
bool SelectOne::below = true;

SelectOne::SelectOne(QWidget *parent)
    : QDialog(parent)
    , help(QStringLiteral("pages/insgen.html#selectone"))
    , window(MainWindow::instance())
    , ui(new Ui::SelectOne)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    showColours();
    ui->belowRadio->setChecked(below);
    ui->selectFontLabel->setText(fontLabelText(font));
    if (below)
        ui->belowRadio->setChecked(true);
    else
        ui->nextToRadio->setChecked(true);
    // Connected after the radio buttons have been set from the stored value, so setting them up
    // does not run the slot.
    connect(ui->belowRadio, &QRadioButton::toggled, this, &SelectOne::slot_belowRadioToggled);
    for (QLineEdit *choice : {ui->choice1, ui->choice2, ui->choice3, ui->choice4})
        connect(choice, &QLineEdit::textChanged, this, &SelectOne::slot_choicesTextChanged);
}

SelectOne::~SelectOne()
{
    // Only the form object is deleted here; the widgets it points to are children of the dialog
    // and go with it.
    delete ui;
}

bool SelectOne::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void SelectOne::showColours()
{
    ui->activeColorButton->setStyleSheet(QStringLiteral("background-color:") + activeColor.name());
    ui->inactiveColorButton->setStyleSheet(QStringLiteral("background-color:") + inactiveColor.name());
}

QString SelectOne::fontLabelText(const QFont &font)
{
    QString text = QStringLiteral("<i>") + font.family() + QStringLiteral(", ")
                   + QString::number(font.pointSize()) + QStringLiteral("pt");
    // On Qt's weight scale from 0 to 99 Medium is 57 and DemiBold 63, so DemiBold and heavier
    // count as bold. choiceHtml uses the same limit, which keeps the label in step with the
    // generated item.
    if (font.weight() >= 58)
        text += QStringLiteral(", bold");
    if (font.style() != QFont::StyleNormal)
        text += QStringLiteral(", italic");
    return text + QStringLiteral("</i>");
}

QString SelectOne::choiceHtml(const QColor &colour, const QFont &font, const QString &text)
{
    // All three values are filled by one arg call, so a "%" sequence in a font name is not taken
    // for a placeholder. The typed text is joined on afterwards for the same reason: a "%1" in it
    // stays as written.
    QString html = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=UTF-8\"></head><body><div style=\"text-align: center; "
                                  "background-color: %1; font-family: %2; font-size: %3pt; ")
                       .arg(colour.name(), cssFontFamily(font.family()), QString::number(font.pointSize()));
    if (font.weight() >= 58)
        html += QStringLiteral("font-weight: bold; ");
    if (font.style() != QFont::StyleNormal)
        html += QStringLiteral("font-style: italic; ");
    // The author's own text goes in as typed: it may hold markup of his.
    return html + QStringLiteral("\" >") + text + QStringLiteral("</div></body></html>");
}

// With own 12 and made 11, 12, 13 the script gives 12 the active colour, then 11 and 13 the
// inactive one. The colours are written in as fixed names, so a later change of the settings does
// not touch scripts already generated.
QString SelectOne::choiceScript(int own, const QList<int> &made)
{
    QString script = QStringLiteral("// Vygenerovano nastrojem Prepinac.\nq.setTextBgCol(%1, \"%2\");\n\n")
                         .arg(QString::number(own), activeColor.name());
    for (int other : made) {
        if (other != own)
            script += QStringLiteral("q.setTextBgCol(%1, \"%2\");\n").arg(QString::number(other), inactiveColor.name());
    }
    return script;
}

void SelectOne::slot_belowRadioToggled(bool checked)
{
    below = checked;
}

void SelectOne::slot_choicesTextChanged()
{
    int filled = 0;
    // A choice of spaces alone counts as filled; insertChoices uses the same isEmpty test.
    for (const QLineEdit *choice : {ui->choice1, ui->choice2, ui->choice3, ui->choice4})
        filled += choice->text().isEmpty() ? 0 : 1;
    ui->generateButton->setEnabled(filled >= 2);
}

void SelectOne::on_activeColorButton_clicked()
{
    const QColor chosen = prompts::getColor(activeColor, this, tr("Vyberte barvu aktivní položky."));
    // An invalid colour means that nothing was chosen, and the old setting stays.
    if (!chosen.isValid())
        return;
    activeColor = chosen;
    showColours();
}

void SelectOne::on_inactiveColorButton_clicked()
{
    const QColor chosen = prompts::getColor(inactiveColor, this, tr("Vyberte barvu neaktivní položky."));
    if (!chosen.isValid())
        return;
    inactiveColor = chosen;
    showColours();
}

void SelectOne::on_selectFontButton_clicked()
{
    chooseFont(font, this, true, true, false, false);
    ui->selectFontLabel->setText(fontLabelText(font));
}

bool SelectOne::insertChoices(int selected, const QStringList &texts)
{
    // The items and their scripts go in together: items without scripts
    // would be a selector that does nothing.
    TitleSavepoint work(*openTitle->database, QStringLiteral("vq_select_one"));
    QList<int> made;
    int left = 0;
    int top = 0;
    // The index runs over all the texts, empty ones too, because selected is counted that way. An
    // empty text takes no place on the page: with only the first and third filled and below set,
    // the items stand at top 0 and 20.
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).isEmpty())
            continue;
        const QColor &colour = i == selected ? activeColor : inactiveColor;
        FileItem row(-1, openTitle->activePageId(), QStringLiteral("text"), left, top, 10, 10,
                     choiceHtml(colour, font, texts.at(i)), 200, QString(), QString(), QString(), QString(), 1,
                     false, QString(), 0, false, false, 0, 0, QStringLiteral("2"), QStringLiteral("1"), 0,
                     INT_MIN, INT_MAX, INT_MIN, INT_MAX);
        const int id = openTitle->insertItem(row, -1);
        // An id below 1 means the row was not written; the savepoint is marked as failed and no
        // further item is tried.
        if (id < 1) {
            work.fail(QStringLiteral("no text item"));
            return work.finish();
        }
        made.append(id);
        if (below)
            top += 20;
        else
            left += 100;
    }
    // A second loop is needed because made is complete only now; a script written in the first
    // loop would miss the items that follow.
    for (int id : qAsConst(made))
        openTitle->setItemScript(id, choiceScript(id, made));
    return work.finish();
}

void SelectOne::on_generateButton_clicked()
{
    // Stays 0, the first choice, unless one of the other three radio buttons is checked.
    int selected = 0;
    if (ui->choiceRadio4->isChecked())
        selected = 3;
    else if (ui->choiceRadio3->isChecked())
        selected = 2;
    else if (ui->choiceRadio2->isChecked())
        selected = 1;
    const QStringList texts = {ui->choice1->text(), ui->choice2->text(), ui->choice3->text(), ui->choice4->text()};
    // The button needs two filled choices, but the selected one may still be empty. The dialog
    // then stays open with its input kept.
    if (texts.at(selected).isEmpty()) {
        prompts::warning(this, tr("Zvolena prázdná položka."), tr("Zvolte prosím vyplněnou položku."));
        return;
    }
    // insertChoices dereferences both pointers, so this test has to come before it.
    if (!openTitle || !openTitle->database)
        return;
    if (!insertChoices(selected, texts)) {
        prompts::critical(this, tr("Chyba"),
                             sentenceWithReason(tr("Nastala chyba při vkládání textové položky."),
                                                openTitle->lastInsertFailure()));
        reject();
        return;
    }
    window->refreshPageViews();
    accept();
}

} // namespace vq

#include "moc_SelectOne.cpp"
