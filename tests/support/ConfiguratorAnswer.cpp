/*
 * Operates the exercise configurators and wizards in the user's place: headings are typed in, the
 * least acceptable content is added, and the window is accepted or cancelled. closeConfigurator()
 * ends a dialog, calling addFirstAnswer() and fillConfiguratorContent() before it accepts;
 * finishWizard() walks a wizard and calls fillWizardContent() before each Next. Both fill
 * functions choose their work by the class of the dialog or page and add only what is missing, so
 * content a test has put in stays. Many widgets are looked up by object name, so these strings
 * must match the names the dialogs give.
 */
#include "ConfiguratorAnswer.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game1/Game1Dialog.h"
#include "games/game2/Game2Dialog.h"
#include "games/game5/Game5Dialog.h"
#include "games/game6/Game6Dialog.h"
#include "games/game7/Game7Dialog.h"
#include "games/game10/Game10Dialog.h"
#include "games/game10/Game10DialogLevel.h"
#include "games/game8/Game8Dialog.h"
#include "games/game8/Game8DialogList.h"
#include "games/game11/Game11CardData.h"
#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11DialogCard.h"
#include "games/game11/Game11DialogCardLayout.h"
#include "games/game11/Game11DialogLevel.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl22/Tmpl22DialogGrid.h"
#include "templates/tmpl22/Tmpl22DialogGridLabel.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl20/Tmpl20Dialog.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl21/Tmpl21DialogCard.h"
#include "templates/tmpl11/Tmpl11Checks.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "templates/tmpl12/Tmpl12Dialog.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12WizardPageWords.h"
#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7WizardPageImages.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardItem.h"
#include "templates/tmpl8/Tmpl8WizardPageItems.h"
#include "templates/tmpl8/Tmpl8WizardPageItemsDone.h"
#include "games/game3/Game3Dialog.h"
#include "games/game4/Game4Dialog.h"
#include "templates/common/LineEditVal.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Scene.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10WizardPageScene.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl13/Tmpl13WizardPageImages.h"
#include "templates/tmpl14/Tmpl14Dialog.h"
#include "templates/tmpl14/Tmpl14QuestionRec.h"
#include "templates/tmpl14/Tmpl14WizardPageQuestions.h"
#include "templates/tmpl15/Tmpl15AnswerTable.h"
#include "templates/tmpl15/Tmpl15Wizard.h"
#include "templates/tmpl15/Tmpl15WizardPageTable.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl17/Tmpl17GapEditor.h"
#include "templates/tmpl17/Tmpl17WizardPageQuestion.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl19/Tmpl19Question.h"
#include "templates/tmpl19/Tmpl19WizardPageQuestions.h"
#include "templates/tmpl2/Tmpl2WizardPageQuestions.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QImage>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QWizard>

#include <memory>

namespace {
// Declared ahead because fillConfiguratorContent() calls these three, while their bodies stand
// further down beside the wizard helpers that share them.
QString wizardContentPicture(const QDir &folder, const QString &name);
void putPictureOnPath(vq::Tmpl10SceneEditor *editor);
void addSecretWordQuestion(QPushButton *newQuestion, QTableView *table,
                           const QList<vq::Tmpl14QuestionRec *> &questions);
} // namespace

// Tries formName first, then ownName, both at any depth below the dialog. The last resort applies
// to "headerEdit" alone and looks only at direct children, so a line edit called "header" deeper
// inside is not taken for the heading. Null when nothing fits.
QLineEdit *configuratorEdit(QWidget *dialog, const char *formName, const char *ownName)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(formName)))
        return edit;
    if (auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(ownName)))
        return edit;
    // The configurators of templates 20 to 23 name their heading so.
    if (qstrcmp(formName, "headerEdit") == 0)
        return dialog->findChild<QLineEdit *>(QStringLiteral("header"), Qt::FindDirectChildrenOnly);
    return nullptr;
}

QLineEdit *configuratorTaskEdit(QWidget *dialog)
{
    // The game-2 configurator's task line is "header" (it has no header block).
    if (dialog->inherits("vq::Game2Dialog"))
        return dialog->findChild<QLineEdit *>(QStringLiteral("header"));
    if (QLineEdit *edit = configuratorEdit(dialog, "taskEdit", "todoText"))
        return edit;
    if (QLineEdit *edit = dialog->findChild<QLineEdit *>(QStringLiteral("taskText")))
        return edit;
    return dialog->findChild<QLineEdit *>(QStringLiteral("todo"), Qt::FindDirectChildrenOnly);
}

// A disabled save button is taken as the sign that the exercise still lacks an answer, and one
// click on the add button supplies it. A dialog without both of these buttons, or one that can be
// saved already, is left alone.
void addFirstAnswer(QWidget *dialog)
{
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("newButton"));
    if (save && add && !save->isEnabled())
        add->click();
}

namespace {

// A text level whose one card the pupil is told by its text, or hears in
// the sound memory.
void addListeningLevel(vq::Game5Dialog *listening)
{
    // One level is enough, so a dialog that has any keeps them as they are.
    if (!listening->choiceList().isEmpty())
        return;
    vq::Game5Choice level;
    level.text = QStringLiteral("Najdi psa");
    vq::Game5ChoiceItem card;
    card.src = QStringLiteral("pes");
    // In this mode the card's hint carries the name of a sound; otherwise it stays empty and the
    // level's text does the telling.
    if (listening->findChild<QRadioButton *>(QStringLiteral("rbMemory"))->isChecked())
        card.hint = QStringLiteral("pes.wav");
    level.items.append(card);
    listening->addChoice(level);
}

// A word in every empty level; with chosen words, the first one chosen and
// a category picture named.
void addWordsToFind(vq::Game10Dialog *words)
{
    const bool chosen = words->findChild<QRadioButton *>(QStringLiteral("rbSelect"))->isChecked();
    auto *tabs = words->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    auto *typed = words->findChild<QLineEdit *>(QStringLiteral("leWord"));
    auto *add = words->findChild<QPushButton *>(QStringLiteral("btnAdd"));
    for (int l = 0; l < words->levelList().size(); ++l) {
        vq::Game10DialogLevel *level = words->levelList().at(l);
        if (level->words->count() == 0) {
            // One input line and one button serve all the levels, so the level's tab is brought to
            // the front before the word is typed and added.
            tabs->setCurrentIndex(l);
            typed->setText(QStringLiteral("jablko"));
            add->click();
        }
        if (chosen) {
            // Item 0 is there by now: either the level had words or the click above added one. It
            // is ticked even if another word was chosen before.
            level->words->item(0)->setCheckState(Qt::Checked);
            if (level->category->text().isEmpty())
                level->category->setText(QStringLiteral("ovoce.png"));
        }
    }
}


// Every card of the pairs that shows nothing gets a word, both cards of a
// pair alike.
void giveCardsWords(vq::Tmpl7Pair *pairs)
{
    // Each card is tested by itself: where one shows a picture and its partner is blank, only the
    // blank one gets "pes". A null list does nothing. The words go straight into the records, so
    // the callers refresh their table afterwards.
    for (vq::Tmpl7Pair *pair = pairs; pair; pair = pair->next)
        for (vq::Tmpl7Card *card : {pair->first, pair->second})
            if (card->text.trimmed().isEmpty() && card->picture.isEmpty() && card->sound.isEmpty())
                card->text = QStringLiteral("pes");
}

// A row's box on the page.
void placeRow(vq::Tmpl8Row *row, const QRect &box)
{
    // QRect counts the last pixel as inside, so right is left + width - 1: the box (10, 600, 80,
    // 50) gives left 10, top 600, right 89 and bottom 649.
    row->left = box.left();
    row->top = box.top();
    row->right = box.right();
    row->bottom = box.bottom();
}

// A container and an item sorted into it, where no item belongs to one,
// both small in the bottom left corner of the page, out of the way.
void sortOneItem(vq::Tmpl8Dialog *sorting)
{
    // The dialog's own check decides whether there is anything to do; an empty message means the
    // content is complete.
    if (sorting->missingContent().isEmpty())
        return;
    // The container must exist before the item, which picks it from its combo box by index.
    // Containers that are already there are used as they are.
    if (sorting->containersModel()->rows().isEmpty()) {
        sorting->addCont->click();
        vq::Tmpl8Row *container = sorting->containersModel()->rows().first();
        container->textEdit->setText(QStringLiteral("Les"));
        placeRow(container, QRect(10, 600, 80, 50));
    }
    sorting->addItem->click();
    // The click appends the new item, so it is the last row. Its box starts at x 100, to the right
    // of the new container's edge at 89, and the two do not overlap.
    vq::Tmpl8Row *item = sorting->itemsTableModel()->rows().last();
    item->textEdit->setText(QStringLiteral("Liška"));
    item->containerCombo->setCurrentIndex(0);
    placeRow(item, QRect(100, 610, 60, 30));
}

// A question where there is none, and a right answer for every question
// without one.
void answerQuizQuestions(vq::Tmpl11Dialog *quiz)
{
    if (quiz->questions.isEmpty())
        if (auto *add = quiz->findChild<QPushButton *>(QStringLiteral("newQuestButton")))
            add->click();
    for (vq::Tmpl11QuestionData *question : quiz->questions) {
        // Only whether the message is empty matters here. A question that has content keeps it;
        // one without gets a text.
        if (!vq::tmpl11QuestionContentMissing(*question, 1).isEmpty())
            question->text = QStringLiteral("Otázka");
        bool right = false;
        for (const vq::Tmpl11AnswerData &answer : question->answers)
            right = right || answer.correct;
        // One right answer is enough. Otherwise one is appended after the existing ones: a
        // question with two wrong answers ends up with three, the last of them right.
        if (right)
            continue;
        vq::Tmpl11AnswerData answer;
        answer.text = QStringLiteral("ANO");
        answer.correct = true;
        question->answers.append(answer);
    }
}

// The cell widget of the table's row and column, as its type.
template <class W>
W *tableCell(QTableView *table, int row, int column)
{
    // Null when there is no table, when the cell holds no widget, or when the widget is of another
    // type, so callers must test the result.
    return table ? qobject_cast<W *>(table->indexWidget(table->model()->index(row, column))) : nullptr;
}

// A word where there is none, and a clue for every word with neither a
// clue nor a picture.
void giveWordsClues(vq::Tmpl12Dialog *crossword)
{
    auto *table = crossword->findChild<QTableView *>();
    // The word is typed into its cell, as a user would do it. The loop below then covers the new
    // row too and gives it a clue.
    if (crossword->wordList().isEmpty()) {
        crossword->findChild<QPushButton *>(QStringLiteral("addWordButton"))->click();
        if (auto *word = tableCell<QLineEdit>(table, 0, 1))
            word->setText(QStringLiteral("SLOVO"));
    }
    for (int row = 0; row < crossword->wordList().size(); ++row) {
        vq::Tmpl12WordRec *word = crossword->wordList().at(row);
        if (!word->text.trimmed().isEmpty() || !word->picture.isEmpty())
            continue;
        // The clue is typed into the cell where the table has a line edit there; otherwise it is
        // written straight into the record.
        if (auto *clue = tableCell<QLineEdit>(table, row, 4))
            clue->setText(QStringLiteral("Otázka"));
        else
            word->text = QStringLiteral("Otázka");
    }
}

// The first picture of the active page as the item to find, its value
// "pes", where the game has none; nothing when the page holds no picture.
void findPagePicture(vq::Game2Dialog *finding)
{
    // Without an open title there is no page to take a picture from, and a game that has items
    // keeps them.
    if (!finding->itemList().isEmpty() || !vq::openTitle)
        return;
    // addPagePicture() can put a picture on the active page beforehand; with none there the game
    // stays empty.
    QList<vq::FileItem> pictures =
        vq::VarnelFile::readItems(-1, vq::openTitle->activePageId(), QStringLiteral("image"));
    if (pictures.isEmpty())
        return;
    vq::FileItem &picture = pictures.first();
    // The mark is stored before the XML is built, because the item names its picture by
    // picture.snapMark.
    vq::Game2Dialog::storeSnapMark(picture, vq::Game2Dialog::snapMarkFor(picture));
    QXmlStreamReader reader(QStringLiteral("<items><item snap_mark=\"%1\" value=\"pes\"/></items>")
                                .arg(picture.snapMark));
    // The item goes in through the dialog's own XML reader, as one small document with a single
    // item; showPage(0) then follows with the item already in the list.
    finding->readXml(reader, QStringLiteral("game"));
    finding->showPage(0);
}

// A level "Pes běží domů." whose "běží" is a gap with "běží" right and
// "letí" wrong, in place of empty levels.
void addGapLevel(vq::Game6Dialog *gaps)
{
    // A single level with text is enough to leave them all alone. A level without an editor counts
    // as empty.
    for (const vq::Game6Level &level : gaps->levelList())
        if (level.edit && !level.edit->document()->isEmpty())
            return;
    // Taking index 0 until the list is empty avoids counting through a list that shrinks; it
    // relies on tabClose(0) removing a level each time.
    while (!gaps->levelList().isEmpty())
        gaps->tabClose(0);
    // In the code attribute the right word stands before the semicolon and the choices offered
    // after it, separated by a bar. The text inside the option is what the sentence reads.
    QXmlStreamReader reader(QStringLiteral("<text>Pes <option code=\"běží;běží|letí\">běží</option> domů.</text>"));
    gaps->readXml(reader, QStringLiteral("game"));
}

} // namespace

// One branch for each known configurator, chosen by qobject_cast; a dialog of another class passes
// through unchanged. Some branches type and click as a user would, others write to the dialog's
// records and refresh what it shows.
void fillConfiguratorContent(QDialog *dialog)
{
    if (auto *listening = qobject_cast<vq::Game5Dialog *>(dialog)) {
        addListeningLevel(listening);
    } else if (auto *pieces = qobject_cast<vq::Game7Dialog *>(dialog)) {
        // The comma cuts the word into its pieces, here "ko" and "čka". An answer of nothing but
        // spaces counts as empty.
        for (const vq::Game7DialogLevel &level : pieces->levelList())
            if (level.answer->text().trimmed().isEmpty())
                level.answer->setText(QStringLiteral("ko, čka"));
    } else if (auto *words = qobject_cast<vq::Game10Dialog *>(dialog)) {
        addWordsToFind(words);
    } else if (auto *caterpillar = qobject_cast<vq::Game1Dialog *>(dialog)) {
        if (caterpillar->choiceList().isEmpty())
            caterpillar->addTextChoices(QStringLiteral("pes"));
    } else if (auto *car = qobject_cast<vq::Game3Dialog *>(dialog)) {
        auto *math = car->findChild<QCheckBox *>(QStringLiteral("cbMath"));
        auto *typed = car->findChild<QCheckBox *>(QStringLiteral("cbQuestions"));
        // With neither sums nor typed questions ticked the game would have nothing to ask, so sums
        // are switched on, with addition as their operation. If either is ticked, the choice
        // stands.
        if (math && typed && !math->isChecked() && !typed->isChecked()) {
            math->setChecked(true);
            if (auto *add = car->findChild<QCheckBox *>(QStringLiteral("cbAdd")))
                add->setChecked(true);
        }
    } else if (auto *reading = qobject_cast<vq::Game4Dialog *>(dialog)) {
        auto *text = reading->findChild<QPlainTextEdit *>(QStringLiteral("text"));
        if (text && text->toPlainText().trimmed().isEmpty())
            text->setPlainText(QStringLiteral("Pes běží k lesu."));
    } else if (auto *bingo = qobject_cast<vq::Game8Dialog *>(dialog)) {
        for (const vq::Game8Dialog::Level &level : bingo->levelList()) {
            for (vq::Game8DialogList *deck : level.lists) {
                if (deck->tree->topLevelItemCount() > 0)
                    continue;
                // Constructing the item with the tree as parent adds it at the end and gives the
                // tree ownership. Column 0 carries the check box, column 1 the card's text.
                auto *card = new QTreeWidgetItem(deck->tree, {QString(), QStringLiteral("Karta")});
                card->setFlags(card->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
                card->setCheckState(0, Qt::Checked);
            }
        }
    } else if (auto *cards = qobject_cast<vq::Game11Dialog *>(dialog)) {
        for (const vq::Game11DialogLevel &level : cards->levelWidgets()) {
            for (int r = 0; r < level.cardLayout->rowCountShown(); ++r) {
                for (int c = 0; c < level.cardLayout->columnCountShown(); ++c) {
                    vq::Game11DialogCard *card = level.cardLayout->cardAt(r, c);
                    // The place may hold no card, hence the null test before its data is read; a
                    // card with an image is skipped.
                    if (!card || !card->cardData().image.isEmpty())
                        continue;
                    // The data is copied, changed and handed back whole, so the card's other
                    // fields survive. Only a file name is set here; no picture is drawn for it.
                    vq::Game11CardData data = card->cardData();
                    data.image = QStringLiteral("karta.png");
                    card->setCardData(data);
                }
            }
        }
    } else if (auto *line = qobject_cast<vq::Tmpl20Dialog *>(dialog)) {
        // The branch acts on one complaint only, that the exercise has no example, and recognises
        // it by the start of the Czech message. It must follow any change in that wording; other
        // complaints are left as they are.
        if (line->missingContent().startsWith(QStringLiteral("Cvičení nemá žádný příklad"))) {
            line->question->setText(QStringLiteral("3 + 4"));
            line->btnQuestionAdd->click();
        }
    } else if (auto *sums = qobject_cast<vq::Tmpl21Dialog *>(dialog)) {
        auto *table = sums->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        auto *tabs = sums->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        if (table && tabs && table->rowCount() == 0) {
            sums->findChild<QLineEdit *>(QStringLiteral("leQuestion"))->setText(QStringLiteral("2+1"));
            sums->findChild<QPushButton *>(QStringLiteral("btnQuestionAdd"))->click();
            // Switching to "Grafika" gives the example its card rows.
            tabs->setCurrentIndex(0);
            // Going to tab 0 first makes this a real change: setting a tab that is already current
            // emits no signal, and the card rows would not be made.
            tabs->setCurrentIndex(1);
        }
        // The picture is drawn in the folder of the configuration file, and the edits get its bare
        // name. The blank cards share one "karta.png", as wizardContentPicture() draws it only if
        // it does not exist.
        const QDir folder = QFileInfo(sums->configFilePath()).absoluteDir();
        for (const vq::Tmpl21DialogCard *card : sums->cardRows())
            if (card->imageEdit->text().isEmpty())
                card->imageEdit->setText(QFileInfo(wizardContentPicture(folder, QStringLiteral("karta.png"))).fileName());
    } else if (auto *path = qobject_cast<vq::Tmpl22Dialog *>(dialog)) {
        auto *board = path->findChild<vq::Tmpl22DialogGrid *>(QStringLiteral("gameArea"));
        bool hasTile = false;
        // labelAt() takes the column before the row. The board is tested in the loop condition, so
        // a missing one simply leaves hasTile false, and it is tested again before a tile is
        // placed.
        for (int r = 0; board && r < board->rowCount(); ++r)
            for (int c = 0; c < board->columnCount(); ++c)
                if (vq::Tmpl22DialogGridLabel *cell = board->labelAt(c, r))
                    hasTile = hasTile || (!cell->isEmptyCell() && cell->kind() == QLatin1String("path"));
        if (board && !hasTile) {
            QImage tile(16, 16, QImage::Format_RGB32);
            tile.fill(Qt::darkYellow);
            QString name = QStringLiteral("cesta.png");
            // The tile goes on the board only if its picture could be saved, so the board never
            // names a file that failed to be written here.
            if (tile.save(path->exerciseFolder().filePath(name)))
                board->setItemAt(1, 0, name, QString(), 0, QStringLiteral("path"), false, false);
        }
    } else if (auto *memory = qobject_cast<vq::Tmpl7Dialog *>(dialog)) {
        if (!memory->pairs)
            memory->ui->addButton->click();
        // pairs is read again after the click, since it was null before it. The words bypass the
        // widgets, which is why the table is refreshed next.
        giveCardsWords(memory->pairs);
        memory->refreshTable();
    } else if (auto *sorting = qobject_cast<vq::Tmpl8Dialog *>(dialog)) {
        sortOneItem(sorting);
    } else if (auto *scene = qobject_cast<vq::Tmpl10Dialog *>(dialog)) {
        putPictureOnPath(scene->editor);
    } else if (auto *quiz = qobject_cast<vq::Tmpl11Dialog *>(dialog)) {
        answerQuizQuestions(quiz);
    } else if (auto *crossword = qobject_cast<vq::Tmpl12Dialog *>(dialog)) {
        giveWordsClues(crossword);
    } else if (auto *uncover = qobject_cast<vq::Tmpl13Dialog *>(dialog)) {
        auto *images = uncover->findChild<QListWidget *>(QStringLiteral("listWidgetImages"));
        auto *texts = uncover->findChild<QListWidget *>(QStringLiteral("listWidgetTexts"));
        // Both lists get a row together, so that picture and text stay matched by position.
        if (images && texts && images->count() == 0) {
            const QDir folder = QFileInfo(uncover->configFilePath()).absoluteDir();
            images->addItem(QFileInfo(wizardContentPicture(folder, QStringLiteral("odkryvani.png"))).fileName());
            texts->addItem(QStringLiteral("Les"));
        }
    } else if (auto *secretQuiz = qobject_cast<vq::Tmpl14Dialog *>(dialog)) {
        addSecretWordQuestion(secretQuiz->findChild<QPushButton *>(QStringLiteral("newQuestButton")),
                              secretQuiz->findChild<QTableView *>(), secretQuiz->questionList());
        // The helper writes the answer and its letter into the question record, past the widgets,
        // so the displayed solution has to be brought up to date by hand.
        secretQuiz->slot_displaySolution();
    } else if (auto *fillIn = qobject_cast<vq::Tmpl17Dialog *>(dialog)) {
        if (!fillIn->gaps()->missingContent().isEmpty()) {
            // Positions 6 to 10 of this sentence are "leze": "Kočka" takes 0 to 4 and the space 5.
            // The cursor is a separate object, so its selection must be set on the edit before
            // addChoice() can turn it into a gap.
            fillIn->questionEdit->setPlainText(QStringLiteral("Kočka leze dírou"));
            QTextCursor cursor(fillIn->questionEdit->document());
            cursor.setPosition(6);
            cursor.setPosition(10, QTextCursor::KeepAnchor);
            fillIn->questionEdit->setTextCursor(cursor);
            fillIn->gaps()->addChoice();
        }
    } else if (auto *hangman = qobject_cast<vq::Tmpl19Dialog *>(dialog)) {
        auto *table = hangman->findChild<QTableView *>(QStringLiteral("tableView"));
        if (hangman->questionList().isEmpty())
            hangman->findChild<QPushButton *>(QStringLiteral("newQuestButton"))->click();
        // The row number serves as the index of both the table and the question list. A question
        // whose answer has a letter to guess is skipped; the others get the word by their cell, or
        // directly in the record if the cell holds no line edit.
        for (int row = 0; row < hangman->questionList().size(); ++row) {
            if (vq::tmpl19HasLetterToGuess(hangman->questionList().at(row)->answer))
                continue;
            if (auto *word = tableCell<QLineEdit>(table, row, 2))
                word->setText(QStringLiteral("SLOVO"));
            else
                hangman->questionList().at(row)->answer = QStringLiteral("SLOVO");
        }
    } else if (auto *finding = qobject_cast<vq::Game2Dialog *>(dialog)) {
        findPagePicture(finding);
    } else if (auto *gaps = qobject_cast<vq::Game6Dialog *>(dialog)) {
        addGapLevel(gaps);
    } else if (auto *blinking = qobject_cast<vq::Tmpl23Dialog *>(dialog)) {
        // One level with one right card, handed over complete: the card is appended before
        // addLevel() is called.
        if (blinking->levels().isEmpty()) {
            vq::Tmpl23Choice level;
            vq::Tmpl23Item card;
            card.src = QStringLiteral("pes");
            card.correct = true;
            level.items.append(card);
            blinking->addLevel(level);
        }
    }
}

// Inserts an image item into the active page of the open title and returns what insertItem()
// gives, or -1 when no title is open. Only the item is stored; the file it names is not created.
int addPagePicture()
{
    if (!vq::openTitle)
        return -1;
    vq::FileItem picture;
    // The qualified name picks the type field of the base class FileItemCache.
    picture.FileItemCache::type = QStringLiteral("image");
    picture.src = QStringLiteral("images/user_images/hledej.png");
    picture.left = picture.top = 10;
    picture.width = 40;
    picture.height = 30;
    picture.layer = 1;
    return vq::openTitle->insertItem(picture, vq::openTitle->activePageId());
}

void closeConfigurator(QDialog *dialog, bool accept)
{
    // Filling comes before the button is sought and clicked, because click() on a disabled button
    // does nothing and the dialog would stay open. A dialog that is to be cancelled is not
    // touched.
    if (accept) {
        addFirstAnswer(dialog);
        fillConfiguratorContent(dialog);
    }
    // The blinking-text configurator's own OK (its header dialog has one of
    // the same name).
    if (accept && qobject_cast<vq::Tmpl23Dialog *>(dialog)) {
        for (QPushButton *ok : dialog->findChildren<QPushButton *>(QStringLiteral("btnOk"))) {
            // A button inside the header dialog has that dialog as its window, so this comparison
            // finds the configurator's own OK.
            if (ok->window() == dialog) {
                ok->click();
                return;
            }
        }
    }
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    // The configurators of templates with a header dialog name their OK so
    // (the header dialog's own "btnOk" lies deeper).
    if (!save)
        save = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly);
    // The game-2 configurator names its OK button so.
    if (!save)
        save = dialog->findChild<QPushButton *>(QStringLiteral("done"));
    // Accepting with no known OK button ends in reject() as well, so that the dialog does not stay
    // open waiting for input.
    if (accept && save)
        save->click();
    else
        dialog->reject();
}

namespace {

// A small picture in the folder, for the pages that take one.
QString wizardContentPicture(const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    // An existing file of that name is kept as it is. The full path is returned either way, and
    // callers that want the bare name cut it off themselves.
    if (!QFileInfo::exists(path)) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(path);
    }
    return path;
}

// The first word of the text (of a short one where it is empty) made a
// marked place whose one choice, the word, is right.
void markGapWord(vq::Tmpl2WizardPageQuestions *page)
{
    // A link in the HTML is how a marked place is stored, so one link means the page already has
    // its gap.
    if (page->textEdit->toHtml().contains(QLatin1String("<a href=")))
        return;
    if (page->textEdit->toPlainText().trimmed().isEmpty())
        page->textEdit->setPlainText(QStringLiteral("Kočka leze dírou"));
    // The Unicode option lets \w match accented letters: "Kočka" is found whole, from 0 to 5,
    // where plain \w would stop after "Ko".
    const QRegularExpressionMatch word = QRegularExpression(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption).match(page->textEdit->toPlainText());
    QTextCursor cursor(page->textEdit->document());
    cursor.setPosition(word.capturedStart());
    cursor.setPosition(word.capturedEnd(), QTextCursor::KeepAnchor);
    // The link carries the index that the new place will have in page->places, so the number is
    // taken before push_back(): with two places the link says 2. The inserted HTML replaces the
    // selected word.
    const int number = int(page->places.size());
    cursor.insertHtml(QStringLiteral("<a href=\"%1\">").arg(number) + word.captured().toHtmlEscaped()
                      + QStringLiteral("</a>"));
    auto place = std::make_unique<vq::Tmpl2Place>();
    auto option = std::make_unique<vq::Tmpl2Option>();
    option->text = word.captured();
    option->correct = true;
    place->push_back(std::move(option));
    // Text and list must grow together; the page takes ownership of the place and, through it, of
    // the option.
    page->places.push_back(std::move(place));
}

void putPictureOnPath(vq::Tmpl10SceneEditor *editor)
{
    // One picture on any path is enough, so the scene is left alone then.
    for (const vq::Tmpl10Path *path = editor->paths; path; path = path->next) {
        if (path->picturePoint())
            return;
    }
    vq::Tmpl10Path *path = editor->paths;
    // A scene without paths gets one with two points, 200, 300 and 400, 300; otherwise the picture
    // goes on the first path.
    if (!path) {
        path = editor->newPath(200, 300);
        editor->appendPoint(path, 400, 300);
    }
    const QString file = wizardContentPicture(editor->folder, QStringLiteral("obrazek.png"));
    // The 60 and 40 are the size at which wizardContentPicture() draws a new picture.
    auto *picture = new vq::Tmpl10Img(editor->host, file, false, 60, 40, 0, 0, false, false, false,
                                      vq::tmpl10ImageSrc(file, editor->folder));
    // The order counts: the scene takes ownership of the picture, then its path is set, and only
    // then can it snap to that path. Last it joins the editor's own list.
    editor->scene->addItem(picture);
    picture->path = path;
    picture->snapToPath(false);
    editor->appendPicture(picture);
}

// questions must refer to the live list that the button extends, since its size and last element
// are read after the click. A copy would not show the new question.
void addSecretWordQuestion(QPushButton *newQuestion, QTableView *table,
                           const QList<vq::Tmpl14QuestionRec *> &questions)
{
    // Any question with a text will do; an untouched blank one does not count, and a new one is
    // added beside it.
    for (const vq::Tmpl14QuestionRec *question : questions) {
        if (!question->text.isEmpty())
            return;
    }
    newQuestion->click();
    // The new question is the last, so with one question in the list its row is 0. Its text is
    // typed into the cell, while the answer is appended to the record.
    const int row = int(questions.size()) - 1;
    auto *text = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, 2)));
    text->setText(QStringLiteral("Kdo mňouká?"));
    vq::Tmpl14AnswerRec right;
    right.right = true;
    right.letter = QStringLiteral("K");
    right.text = QStringLiteral("kočka");
    questions.last()->answers.append(right);
}

void markFillInGap(vq::Tmpl17WizardPageQuestion *page)
{
    // The same sentence and selection as in the configurator of this template. A text without a
    // link is replaced whole, because the fixed positions fit only this sentence.
    if (!page->question->toHtml().contains(QLatin1String("<a href="))) {
        page->question->setPlainText(QStringLiteral("Kočka leze dírou"));
        QTextCursor cursor(page->question->document());
        cursor.setPosition(6);
        cursor.setPosition(10, QTextCursor::KeepAnchor);
        page->question->setTextCursor(cursor);
        page->gaps()->addChoice();
    }
}

// The item being entered put into the first container when no item belongs
// to one yet; from the page that follows an item, by a new one.
void sortItemSomewhere(QWizardPage *page)
{
    auto *wizard = qobject_cast<vq::Tmpl8Wizard *>(page->window());
    // Without containers there is nothing to put the item into.
    if (!wizard || wizard->containers().isEmpty())
        return;
    // An item counts as sorted only if its container index exists: with two containers 0 and 1
    // count, -1 and 2 do not.
    for (const vq::Tmpl8WizardItem *item : wizard->items()) {
        if (item->container >= 0 && item->container < wizard->containers().size())
            return;
    }
    // On the page after an item, that item has been entered already. The click starts a new one,
    // so the container chosen next belongs to it.
    if (auto *done = qobject_cast<vq::Tmpl8WizardPageItemsDone *>(page))
        done->btnNewItem->click();
    wizard->itemsPage()->cbContainer->setCurrentIndex(0);
}

} // namespace

// Called by finishWizard() for the current page before each Next. A page of a class not listed
// here needs nothing and is left as it is.
void fillWizardContent(QWizardPage *page)
{
    // The least that each content page takes on: a card pair, a word.
    if (auto *images = qobject_cast<vq::Tmpl7WizardPageImages *>(page)) {
        if (images->pairCount == 0)
            images->btnAdd->click();
        giveCardsWords(images->pairs);
        images->refreshTable();
    } else if (auto *words = qobject_cast<vq::Tmpl12WizardPageWords *>(page)) {
        if (words->leWord->text().isEmpty())
            words->leWord->setText(QStringLiteral("SLOVO"));
        // A picture serves as the clue too, so the text is filled in only when both are missing.
        if (words->leText->text().trimmed().isEmpty() && words->currentWord->picture.isEmpty())
            words->leText->setText(QStringLiteral("Otázka"));
    } else if (auto *question = qobject_cast<vq::Tmpl11WizardPageQuestions *>(page)) {
        // Any one of text, two pictures, sound or video makes a question; only when all are
        // missing is a text typed.
        if (question->leText->text().trimmed().isEmpty() && question->image.path.isEmpty()
            && question->image2.path.isEmpty() && question->audio.path.isEmpty() && question->video.path.isEmpty())
            question->leText->setText(QStringLiteral("Otázka"));
        // Only a question with no answers at all gets one. Unlike in the configurator branch,
        // existing answers are not searched for a right one.
        if (question->current->answers.isEmpty()) {
            vq::Tmpl11AnswerData right;
            right.text = QStringLiteral("ANO");
            right.correct = true;
            question->current->answers.append(right);
        }
    } else if (auto *gapText = qobject_cast<vq::Tmpl2WizardPageQuestions *>(page)) {
        markGapWord(gapText);
    } else if (auto *scene = qobject_cast<vq::Tmpl10WizardPageScene *>(page)) {
        putPictureOnPath(scene->editor);
    } else if (auto *uncover = qobject_cast<vq::Tmpl13WizardPageImages *>(page)) {
        if (uncover->images->count() == 0) {
            // The picture is drawn in the exercise folder and listed by its bare name, with its
            // text added to the other list at the same position.
            uncover->images->addItem(QFileInfo(wizardContentPicture(uncover->exerciseDir,
                                                                    QStringLiteral("odkryvani.png"))).fileName());
            uncover->texts->addItem(QStringLiteral("Les"));
        }
    } else if (auto *secretQuiz = qobject_cast<vq::Tmpl14WizardPageQuestions *>(page)) {
        addSecretWordQuestion(secretQuiz->btnNewQuestion, secretQuiz->tableView, secretQuiz->questions);
        secretQuiz->slot_displaySolution();
    } else if (auto *axis = qobject_cast<vq::Tmpl15WizardPageTable *>(page)) {
        // The answers belong to the wizard, not to the page, so they are reached through the
        // page's window; if that is no such wizard, nothing is added.
        auto *wizard = qobject_cast<vq::Tmpl15Wizard *>(axis->window());
        if (wizard && wizard->answers()->rowsUsed() == 0)
            axis->newButton->click();
    } else if (auto *fillIn = qobject_cast<vq::Tmpl17WizardPageQuestion *>(page)) {
        markFillInGap(fillIn);
    } else if (qobject_cast<vq::Tmpl8WizardPageItems *>(page) || qobject_cast<vq::Tmpl8WizardPageItemsDone *>(page)) {
        sortItemSomewhere(page);
    } else if (auto *hangman = qobject_cast<vq::Tmpl19WizardPageQuestions *>(page)) {
        // A single letter of any alphabet is enough: "ž" stays, while an empty answer or "1+1" is
        // replaced.
        if (!hangman->answerEdit->text().contains(QRegularExpression(QStringLiteral("\\p{L}"))))
            hangman->answerEdit->setText(QStringLiteral("SLOVO"));
    }
}

// Sets the heading and the task where the wizard has those lines, then either cancels or steps
// forward until Finish can be pressed. Both lines are found from the wizard itself, whichever page
// is showing.
void finishWizard(QWizard *wizard, const QString &header, const QString &task, bool accept)
{
    if (auto *edit = wizard->findChild<QLineEdit *>(QStringLiteral("leName")))
        edit->setText(header);
    if (auto *edit = wizard->findChild<QLineEdit *>(QStringLiteral("leTask")))
        edit->setText(task);
    if (!accept) {
        wizard->button(QWizard::CancelButton)->click();
        return;
    }
    QAbstractButton *finish = wizard->button(QWizard::FinishButton);
    // Each page is filled before Next, which a page may refuse while it is incomplete. The limit
    // of 20 steps keeps a page that never lets go from hanging the test. Once Finish is visible
    // and enabled the loop stops, so the page showing then is not filled.
    for (int step = 0; step < 20 && !(finish->isVisible() && finish->isEnabled()); ++step) {
        fillWizardContent(wizard->currentPage());
        wizard->button(QWizard::NextButton)->click();
    }
    if (auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf")))
        showConf->setChecked(false);
    // If the steps ran out with Finish still disabled, this click does nothing and the wizard
    // stays open.
    finish->click();
}

// Types the heading and task into the configurator's header dialog and ticks the box that shows
// the header. Two classes are asked for their header dialog directly; the rest are searched. True
// when the texts were set.
bool fillGame1Header(QWidget *dialog, const QString &header, const QString &task)
{
    if (auto *tmpl23 = qobject_cast<vq::Tmpl23Dialog *>(dialog)) {
        tmpl23->header()->header->setPlainText(header);
        tmpl23->header()->todo->setPlainText(task);
        tmpl23->findChild<QCheckBox *>(QStringLiteral("cbShowHeader"))->setChecked(true);
        return true;
    }
    if (auto *game5 = qobject_cast<vq::Game5Dialog *>(dialog)) {
        game5->headerDialog()->header->setPlainText(header);
        game5->headerDialog()->todo->setPlainText(task);
        game5->findChild<QCheckBox *>(QStringLiteral("cbShowHeader"))->setChecked(true);
        return true;
    }
    auto *game1 = qobject_cast<vq::Game1Dialog *>(dialog);
    // The other configurators with a header dialog keep it as their child.
    vq::GameHeaderDialog *headerDialog =
        game1 ? game1->headerDialog()
              : dialog->findChild<vq::GameHeaderDialog *>(QString(), Qt::FindDirectChildrenOnly);
    // A header dialog that is not a direct child is searched for at any depth.
    if (!headerDialog)
        headerDialog = dialog->findChild<vq::GameHeaderDialog *>();
    auto *show = dialog->findChild<QCheckBox *>(QStringLiteral("cbShowHeader"));
    // Both parts are checked before anything is written, so a false result leaves the dialog
    // unchanged.
    if (!headerDialog || !show)
        return false;
    headerDialog->header->setPlainText(header);
    headerDialog->todo->setPlainText(task);
    show->setChecked(true);
    return true;
}

// The counterpart for games 3 and 4: the first has plain line edits in the dialog itself and no
// box to tick, the second a header dialog and a box like those above. For any other dialog it
// returns false and changes nothing.
bool fillGame34Header(QWidget *dialog, const QString &header, const QString &task)
{
    if (auto *game3 = qobject_cast<vq::Game3Dialog *>(dialog)) {
        game3->findChild<QLineEdit *>(QStringLiteral("header"))->setText(header);
        game3->findChild<QLineEdit *>(QStringLiteral("todo"))->setText(task);
        return true;
    }
    auto *game4 = qobject_cast<vq::Game4Dialog *>(dialog);
    if (!game4)
        return false;
    game4->headerDialog()->header->setPlainText(header);
    game4->headerDialog()->todo->setPlainText(task);
    game4->findChild<QCheckBox *>(QStringLiteral("cbShowHeader"))->setChecked(true);
    return true;
}
