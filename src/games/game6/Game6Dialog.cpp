/*
 * Edits the text levels of a fill-in or correction game, one tab and one text editor per level. A
 * gap is a link in the text whose address is the index of its entry in that level's choices, so
 * the tabs, the level list and the links have to stay in step. Each move of the cursor runs
 * markSelection(), which turns the editor's range into a trimmed range or a whole gap; the set and
 * delete buttons are enabled from that result and run the same scan again before they change the
 * text. OK first looks for a level without a usable gap and closes the dialog only after the
 * configuration was saved.
 */
#include "games/game6/Game6Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game6Dialog.h"

#include "games/game6/Game6DialogAnswers.h"
#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QColorDialog>

namespace vq {

namespace {

// Without an open title the size is (-1, -1); the fit slots turn that into zeros, as int(0.9 * -1)
// is 0.
QSize game6PageSize()
{
    if (!openTitle)
        return QSize();
    return QSize(openTitle->activePageWidth(), openTitle->activePageHeight());
}

// The four entities of the rich-text export turned back into characters.
QString game6Unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&nbsp;"), QString(QChar::Nbsp));
    // Must come last: done first, the text "&amp;lt;" would become "&lt;" and then "<", although
    // the user typed "&lt;".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// A gap lies inside one paragraph of the stored text: line breaks of a
// range across paragraphs become blanks.
QString game6OneLine(QString text)
{
    // Replaces one character by one, so the length of the text stays the same.
    for (QChar &c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

} // namespace

Game6Dialog::Game6Dialog(const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game6Dialog), help(QStringLiteral("pages/insgame6cfg.html")), folder(folder_)
{
    ui->setupUi(this);
    configPath = folder.filePath(QStringLiteral("game6_config.xml"));

    setColor(fontColor, ui->btnFontColor, QColor(Qt::black));
    setColor(backgroundColor, ui->btnBgColor, QColor(QStringLiteral("#7fbe89")));
    setColor(borderColor, ui->btnBorderColor, QColor(QStringLiteral("#60886c")));
    setColor(choiceColor, ui->btnChoiceColor, QColor(Qt::black));
    setColor(choiceBgColor, ui->btnChoiceBg, QColor(QStringLiteral("#8800AAFF")));
    setColor(hoverColor, ui->btnHoverColor, QColor(Qt::black));
    setColor(hoverBgColor, ui->btnHoverBg, QColor(QStringLiteral("#88FFAA00")));
    setColor(correctedColor, ui->btnCorrectedColor, QColor(Qt::red));
    setColor(correctedBgColor, ui->btnCorrectedBg, QColor(Qt::transparent));
    setColor(selectTextColor, ui->btnSelectTextColor, QColor(Qt::black));
    setColor(selectBgColor, ui->btnSelectBgColor, QColor(Qt::white));
    setColor(selectHoverColor, ui->btnSelectHoverColor, QColor(Qt::gray));

    auto *add = new QToolButton(this);
    add->setCursor(Qt::ArrowCursor);
    add->setAutoRaise(true);
    add->setText(QStringLiteral("+"));
    add->setToolTip(tr("Add page"));
    add->setMinimumSize(26, 26);
    ui->twLevels->setCornerWidget(add, Qt::TopLeftCorner);
    connect(add, &QToolButton::clicked, this, &Game6Dialog::tabAdd);

    ui->twLevels->setTabsClosable(true);
    connect(ui->twLevels, &QTabWidget::tabCloseRequested, this, &Game6Dialog::tabClose);
    connect(ui->sbAnimLeft, QOverload<int>::of(&QSpinBox::valueChanged), this, &Game6Dialog::animWasEdited);
    connect(ui->sbAnimTop, QOverload<int>::of(&QSpinBox::valueChanged), this, &Game6Dialog::animWasEdited);

    const QSize page = game6PageSize();
    ui->sbTextWidth->setValue(page.width());
    ui->sbTextHeight->setValue(page.height());
    // The toggled signal reports changes only, so the first state of the check box is set by hand.
    ui->cbPunCross->setEnabled(ui->rbFix->isChecked());

    // The dialog starts with one level, so currentEditor() has an editor to return.
    tabAdd();
    currentLevel = 0;
    on_btnTextFit_clicked();
    on_btnAnimFit_clicked();
}

Game6Dialog::~Game6Dialog()
{
    delete ui;
}

bool Game6Dialog::event(QEvent *event)
{
    // The help object sees the event first; its result is not used, so QDialog handles every event
    // as well.
    help.helpEvent(event);
    return QDialog::event(event);
}

QTextEdit *Game6Dialog::currentEditor() const
{
    // currentLevel is -1 once the last tab has been closed, so callers have to expect a null
    // editor.
    if (currentLevel < 0 || currentLevel >= levels.size())
        return nullptr;
    return levels.at(currentLevel).edit;
}

void Game6Dialog::setColor(QColor &color, QPushButton *button, const QColor &value)
{
    color = value;
    // name() writes the colour as #rrggbb, so the button shows it without its alpha: #8800AAFF
    // appears as #00aaff while the field keeps the full value.
    button->setStyleSheet(QStringLiteral("background: ") + value.name());
}

void Game6Dialog::pickColor(QColor &color, QPushButton *button, const QString &title, bool alpha)
{
    const QColor chosen = prompts::getColor(color, this, title,
                                            alpha ? QColorDialog::ShowAlphaChannel
                                                  : QColorDialog::ColorDialogOptions());
    // An invalid colour means that nothing was chosen; field and button then keep their old value.
    if (chosen.isValid())
        setColor(color, button, chosen);
}

void Game6Dialog::pickImage(QLineEdit *target)
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    // The function returns a reference, so this assignment remembers the folder for the next image
    // dialog.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    target->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

bool Game6Dialog::levelHasGap(int index) const
{
    // Expects a valid index and a level with an editor, which missingContent() checks before the
    // call.
    const Game6Level &level = levels.at(index);
    // A gap is a link naming its entry of the level's choices; the pupil
    // scores it only through an answer marked right.
    for (QTextBlock block = level.edit->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            bool number = false;
            // Ordinary text and links with a non-numeric address leave number false. An index
            // outside the choices is passed over too, so with 3 entries only 0 to 2 count.
            const int choice = format.isAnchor() ? format.anchorHref().toInt(&number) : -1;
            if (!number || choice < 0 || choice >= level.choices.size())
                continue;
            for (const Game6Answer &answer : level.choices.at(choice).answers)
                if (answer.correct)
                    return true;
        }
    }
    return false;
}

// Returns an empty string when the game can be saved, otherwise the message to show. levelTab gets
// the index of the first faulty level, or 0 if there is no text at all: with an empty first level
// and a second one without a gap it is 1, and the message names level 2.
QString Game6Dialog::missingContent(int *levelTab) const
{
    *levelTab = 0;
    bool written = false;
    for (int i = 0; i < levels.size(); ++i) {
        // An empty level is not written: the game never shows it.
        if (!levels.at(i).edit || levels.at(i).edit->document()->isEmpty())
            continue;
        written = true;
        if (!levelHasGap(i)) {
            *levelTab = i;
            return tr("Úroveň %1 nemá žádné místo k doplnění ani opravě: žák v ní nemá co udělat. Označte, prosím, "
                      "v textu slovo a stiskněte \"%2\".")
                .arg(i + 1)
                .arg(ui->btnSet->text());
        }
    }
    if (!written)
        return tr("Hra nemá žádný text. Napište, prosím, text úrovně, označte v něm slovo a stiskněte \"%1\".")
            .arg(ui->btnSet->text());
    return QString();
}

void Game6Dialog::on_btnOk_clicked()
{
    int levelTab = 0;
    const QString missing = missingContent(&levelTab);
    if (!missing.isEmpty()) {
        // Brings the faulty level into view before the message, so the user sees the text it
        // speaks of.
        ui->tabWidget->setCurrentWidget(ui->tab);
        if (levelTab < ui->twLevels->count())
            ui->twLevels->setCurrentIndex(levelTab);
        refuseContent(nullptr, missing);
        return;
    }
    // The insert action takes Accepted as "written": a file that could not
    // be written keeps the dialog open after its message.
    if (saveConfig())
        accept();
}

void Game6Dialog::on_btnCancel_clicked()
{
    reject();
}

void Game6Dialog::on_btnFontSelect_clicked()
{
    chooseFont(font, this, false, false, false, false);
}

// The colour slots differ in the last argument: text colours are picked without an alpha channel,
// backgrounds and the outline with one.
void Game6Dialog::on_btnFontColor_clicked()
{
    pickColor(fontColor, ui->btnFontColor, tr("Zvol barvu písma"), false);
}

void Game6Dialog::on_btnBgColor_clicked()
{
    pickColor(backgroundColor, ui->btnBgColor, tr("Zvol barvu pozadí"), true);
}

void Game6Dialog::on_btnBorderColor_clicked()
{
    pickColor(borderColor, ui->btnBorderColor, tr("Zvol barvu obrysu"), true);
}

void Game6Dialog::on_btnChoiceColor_clicked()
{
    pickColor(choiceColor, ui->btnChoiceColor, tr("Zvol barvu textu"), false);
}

void Game6Dialog::on_btnChoiceBg_clicked()
{
    pickColor(choiceBgColor, ui->btnChoiceBg, tr("Zvol pozadí textu"), true);
}

void Game6Dialog::on_btnHoverColor_clicked()
{
    pickColor(hoverColor, ui->btnHoverColor, tr("Zvol barvu textu"), false);
}

void Game6Dialog::on_btnHoverBg_clicked()
{
    pickColor(hoverBgColor, ui->btnHoverBg, tr("Zvol pozadí textu"), true);
}

void Game6Dialog::on_btnCorrectedColor_clicked()
{
    pickColor(correctedColor, ui->btnCorrectedColor, tr("Zvol barvu textu"), false);
}

void Game6Dialog::on_btnCorrectedBg_clicked()
{
    pickColor(correctedBgColor, ui->btnCorrectedBg, tr("Zvol pozadí textu"), true);
}

void Game6Dialog::on_btnSelectTextColor_clicked()
{
    pickColor(selectTextColor, ui->btnSelectTextColor, tr("Zvol barvu textu"), false);
}

void Game6Dialog::on_btnSelectBgColor_clicked()
{
    pickColor(selectBgColor, ui->btnSelectBgColor, tr("Zvol barvu pozadí"), true);
}

void Game6Dialog::on_btnSelectHoverColor_clicked()
{
    pickColor(selectHoverColor, ui->btnSelectHoverColor, tr("Zvol barvu pozadí"), true);
}

void Game6Dialog::on_btnBgAdd_clicked()
{
    pickImage(ui->bg);
}

void Game6Dialog::on_btnBgReset_clicked()
{
    ui->bg->clear();
}

void Game6Dialog::on_btnAnimNeutralAdd_clicked()
{
    pickImage(ui->animNeutral);
}

void Game6Dialog::on_btnAnimCorrectAdd_clicked()
{
    pickImage(ui->animCorrect);
}

void Game6Dialog::on_btnAnimWrongAdd_clicked()
{
    pickImage(ui->animWrong);
}

void Game6Dialog::on_btnAnimNeutralReset_clicked()
{
    ui->animNeutral->clear();
}

void Game6Dialog::on_btnAnimCorrectReset_clicked()
{
    ui->animCorrect->clear();
}

void Game6Dialog::on_btnAnimWrongReset_clicked()
{
    ui->animWrong->clear();
}

void Game6Dialog::on_rbFix_toggled(bool checked)
{
    ui->cbPunCross->setEnabled(checked);
}

void Game6Dialog::on_btnTextFit_clicked()
{
    const QSize page = game6PageSize();
    // The text area gets equal side margins: a page of 1000 x 600 gives left 50, top 120, width
    // 900 and height 300.
    ui->sbTextLeft->setValue(int(0.05 * page.width()));
    ui->sbTextTop->setValue(int(0.2 * page.height()));
    ui->sbTextWidth->setValue(int(0.9 * page.width()));
    ui->sbTextHeight->setValue(int(0.5 * page.height()));
}

void Game6Dialog::on_btnAnimFit_clicked()
{
    const QSize page = game6PageSize();
    ui->sbAnimLeft->setValue(int(0.75 * page.width()));
    ui->sbAnimTop->setValue(int(0.75 * page.height()));
    // Both sides come from the page height, which makes the area square: a page of 1000 x 600
    // gives 120 x 120 at 750, 450.
    ui->sbAnimWidth->setValue(int(0.2 * page.height()));
    ui->sbAnimHeight->setValue(int(0.2 * page.height()));
}

void Game6Dialog::animWasEdited()
{
    animPositionEdited = true;
}

void Game6Dialog::tabAdd()
{
    auto *edit = new QTextEdit;
    // Pasted text arrives without its formatting, so links from other documents do not get in as
    // gaps.
    edit->setAcceptRichText(false);
    connect(edit, &QTextEdit::cursorPositionChanged, this, &Game6Dialog::textEdit_cursorPositionChanged);
    // A selection can grow back to the cursor's own position (shift-click
    // before it): the buttons follow the range, not only the position.
    connect(edit, &QTextEdit::selectionChanged, this, &Game6Dialog::textEdit_cursorPositionChanged);
    Game6Level level;
    level.edit = edit;
    // The level has to be in the list before addTab(), because the first tab makes the tab widget
    // emit currentChanged, and that slot ignores an index the list does not have yet.
    levels.append(level);
    ui->twLevels->addTab(edit, QString::number(levels.size()));
}

void Game6Dialog::tabClose(int index)
{
    // Fetched before the removal: removeTab() takes the page out without deleting it, and
    // afterwards the index belongs to the next tab.
    QWidget *page = ui->twLevels->widget(index);
    // Removed before the tab, so that a currentChanged signal from removeTab() is checked against
    // the shortened list.
    if (index >= 0 && index < levels.size())
        levels.removeAt(index);
    ui->twLevels->removeTab(index);
    delete page;
    // The tab texts are plain positions, so the ones behind the closed tab move down by one.
    for (int i = 0; i < ui->twLevels->count(); ++i)
        ui->twLevels->setTabText(i, QString::number(i + 1));
    // Closing the last remaining tab gives -1. Otherwise the index of the visible tab is taken
    // over below: with three levels and the third one open, closing the second leaves currentLevel
    // at 1.
    if (currentLevel >= levels.size())
        currentLevel = levels.size() - 1;
    const int current = ui->twLevels->currentIndex();
    if (current >= 0 && current < levels.size())
        currentLevel = current;
}

void Game6Dialog::on_twLevels_currentChanged(int index)
{
    // The tab widget reports -1 when it has no tabs left; tabClose() sets currentLevel for that
    // case itself.
    if (loading || index < 0)
        return;
    if (index < levels.size())
        currentLevel = index;
}

// Walks the HTML export and counts editor positions in n until the range a to b, with a <= b, is
// covered. Blanks at both ends are cut off, and a gap touched by the range is taken whole. In "ab
// cd ef" the range 2 to 6 gives markStart 3, markEnd 5 and the text "cd". A range of blanks only
// ends with markStart equal to markEnd, which callers treat as nothing marked.
void Game6Dialog::markSelection(int a, int b)
{
    QTextEdit *edit = currentEditor();
    if (!edit)
        return;
    // Cleared before any early return, so a failed scan leaves an empty range and no gap instead
    // of the previous result.
    markStart = 0;
    markEnd = 0;
    markChoice = -1;
    markText.clear();

    const QString html = edit->toHtml();
    const int body = html.indexOf(QLatin1String("<body"));
    if (body < 0)
        return;
    const int bodyEnd = html.indexOf(QLatin1Char('>'), body + 5);
    if (bodyEnd < 0)
        return;
    int pos = bodyEnd + 1;
    while (pos < html.size() && html.at(pos).isSpace())
        ++pos;
    int n = 0;
    // Blanks seen after the marked text and not yet part of it: a further visible character adds
    // them, the end of the range drops them. Each is one character long, so held.size() is also a
    // number of positions.
    QString held;
    bool inGap = false;
    bool stopFlag = false;
    bool emptyParagraph = false;

    // True when the scan ends here.
    const auto checks = [&]() {
        // Whatever was collected in front of the range is thrown away here.
        if (n == a) {
            markStart = n;
            markText.clear();
            held.clear();
        }
        if (n >= b) {
            markEnd = n - held.size();
            if (a != b)
                return true;
            // A bare cursor does not end the scan at once: a gap may open right behind it, and
            // that gap is then the one marked. The next visible character outside a gap ends the
            // scan.
            stopFlag = true;
        }
        return false;
    };
    // One visible character (an entity counts as one); true when the scan ends.
    const auto visible = [&](const QString &ch, bool space) {
        if (!inGap && stopFlag)
            return true;
        ++n;
        if (space) {
            // A leading blank moves the start behind itself, as n was already raised.
            if (markText.isEmpty())
                markStart = n;
            else
                held += ch;
        } else {
            markText += held + ch;
            held.clear();
        }
        // Inside a gap the end of the range is not tested, which is why a range ending in the
        // middle of a gap runs on to its closing tag.
        return !inGap && checks();
    };

    // Position 0 lies before the first character, so a range that starts there has to be tested
    // before the loop.
    if (checks())
        return;
    while (true) {
        if (pos >= html.size()) {
            markEnd = n - held.size();
            return;
        }
        const QChar c = html.at(pos);
        if (c == QLatin1Char('<')) {
            const QStringRef rest = html.midRef(pos + 1);
            if (rest.startsWith(QLatin1String("/a>"))) {
                // The range ended inside this gap or at its end, so the whole gap is the result
                // and markChoice keeps its number. A cursor at 5 in a gap from 3 to 8 marks 3 to
                // 8.
                if (b <= n) {
                    markEnd = n - held.size();
                    return;
                }
                inGap = false;
                // A gap closed before the range gives up its number, so a later gap can still set
                // markChoice.
                if (n <= a)
                    markChoice = -1;
                pos += 4;
                continue;
            }
            if (rest.startsWith(QLatin1String("br />"))) {
                pos += 6;
                // A forced line break is one position of the editor; the
                // filler of an empty paragraph is none.
                if (!emptyParagraph && visible(QStringLiteral("\n"), true))
                    return;
                continue;
            }
            const int tagEnd = html.indexOf(QLatin1Char('>'), pos);
            if (tagEnd < 0)
                return;
            if (rest.startsWith(QLatin1String("a href=\""))) {
                inGap = true;
                // The first gap of a range decides the number; further gaps inside the range leave
                // it alone.
                if (markChoice < 0) {
                    // The range starts inside or right at this gap, so the start moves back to the
                    // first character of the gap.
                    if (n <= a) {
                        markStart = n;
                        markText.clear();
                        held.clear();
                    }
                    int digit = pos + 9;
                    int number = 0;
                    // The digits begin 9 characters after the '<'. The bound keeps the value
                    // inside an int: at most 99999999 * 10 + 9 is reached.
                    while (digit < html.size() && html.at(digit).isDigit() && number < 100000000)
                        number = number * 10 + html.at(digit++).digitValue();
                    markChoice = number;
                }
            } else if (rest.startsWith(QLatin1String("p ")) || rest.startsWith(QLatin1String("p>"))) {
                emptyParagraph = html.midRef(pos, tagEnd - pos).contains(QLatin1String("-qt-paragraph-type:empty"));
            }
            // Other tags take no editor position. The line end between two paragraphs is read as a
            // character below and stands for the one position of the paragraph break.
            pos = tagEnd + 1;
            continue;
        }
        QString ch;
        if (c == QLatin1Char('&')) {
            const int semi = html.indexOf(QLatin1Char(';'), pos);
            if (semi < 0)
                return;
            // Kept in its escaped form, so markText is HTML and not plain text;
            // on_btnSet_clicked() converts it, on_btnDel_clicked() inserts it as it is.
            ch = html.mid(pos, semi - pos + 1);
            pos = semi + 1;
        } else {
            ch = c;
            ++pos;
        }
        if (visible(ch, c.isSpace()))
            return;
    }
}

void Game6Dialog::on_btnSet_clicked()
{
    QTextEdit *edit = currentEditor();
    if (!edit)
        return;
    const QTextCursor cursor = edit->textCursor();
    // The anchor lies behind the position when the user selects backwards, so the two are put in
    // order first.
    markSelection(std::min(cursor.position(), cursor.anchor()), std::max(cursor.position(), cursor.anchor()));
    if (markEnd <= markStart)
        return;
    QList<Game6Choice> &choices = levels[currentLevel].choices;
    // The link carries a number without an entry in this level, so there are no answers to edit.
    if (markChoice >= choices.size())
        return;
    const bool isNew = markChoice < 0;
    // A new gap gets the index its entry will have once it is appended after the dialog.
    const int number = isNew ? choices.size() : markChoice;
    // Copied before the cursor is moved: setTextCursor() makes the editor emit its signals, and
    // their slot runs markSelection() again and overwrites the mark fields. An existing gap takes
    // its stored text, so editing its answers does not change the words.
    const QString text = isNew ? game6OneLine(game6Unescaped(markText)) : choices.at(number).text;
    const QList<Game6Answer> answers = isNew ? QList<Game6Answer>() : choices.at(number).answers;
    QTextCursor range(edit->document());
    range.setPosition(markStart);
    range.setPosition(markEnd, QTextCursor::KeepAnchor);
    edit->setTextCursor(range);

    Game6DialogAnswers editor(answers, this);
    editor.setMode(ui->rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("fix"));
    // Until the dialog is accepted neither the text nor the choices are changed; cancelling leaves
    // only the widened selection.
    if (prompts::runDialog(&editor) != QDialog::Accepted)
        return;
    QTextCursor selection = edit->textCursor();
    // insertHtml() replaces the selection. The text is plain at this point and has to be escaped
    // again, or a "<" in it would be read as a tag.
    selection.insertHtml(QStringLiteral("<a href=\"") + QString::number(number) + QStringLiteral("\">")
                         + text.toHtmlEscaped() + QStringLiteral("</a>"));
    if (isNew)
        choices.append({text, editor.answers()});
    else
        choices[number].answers = editor.answers();
}

void Game6Dialog::on_btnDel_clicked()
{
    QTextEdit *edit = currentEditor();
    if (!edit)
        return;
    const QTextCursor cursor = edit->textCursor();
    markSelection(std::min(cursor.position(), cursor.anchor()), std::max(cursor.position(), cursor.anchor()));
    if (markStart >= markEnd)
        return;
    // Saved first, because setTextCursor() below triggers a new scan that refills markText.
    const QString plain = markText;
    QTextCursor range(edit->document());
    range.setPosition(markStart);
    range.setPosition(markEnd, QTextCursor::KeepAnchor);
    edit->setTextCursor(range);
    // Puts the words back without their link. The entry in the choices stays, since removing it
    // would shift the indexes that the other gaps of the level carry in their links.
    range.insertHtml(plain);
}

void Game6Dialog::textEdit_cursorPositionChanged()
{
    QTextEdit *edit = currentEditor();
    if (!edit)
        return;
    const QTextCursor cursor = edit->textCursor();
    markSelection(std::min(cursor.position(), cursor.anchor()), std::max(cursor.position(), cursor.anchor()));
    const bool range = markStart < markEnd;
    ui->btnSet->setEnabled(range);
    // Deleting needs a gap in the range, setting only some text. A bare cursor inside a gap
    // enables both, because markSelection() widens it to the whole gap.
    ui->btnDel->setEnabled(range && markChoice >= 0);
}

} // namespace vq

#include "moc_Game6Dialog.cpp"
