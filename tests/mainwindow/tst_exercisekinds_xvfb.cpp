// Each exercise kind as a teacher makes it and a pupil plays it: made in the
// program's main window on a real X display through its configurator or
// wizard with real content (answered by the modal seam), played right with
// the pointer through xdotool, the score read from the page; saved, the
// title opened again on the exercise's page and played wrong there.
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "PageWebItems.h"
#include "Tmpl2Author.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "dialogs/GameHeaderDialog.h"
#include "dialogs/InsExcProp.h"
#include "items/LinkItem.h"
#include "items/WebItem.h"
#include "lists/ShowMediaList.h"
#include "net/Browser.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "games/common/GameHeaderWidget.h"
#include "games/game1/Game1BoardItem.h"
#include "games/game1/Game1Dialog.h"
#include "games/game1/Game1DialogText.h"
#include "games/game1/Game1ItemHead.h"
#include "games/game1/Game1ItemW.h"
#include "games/game1/Game1Segment.h"
#include "games/game2/Game2Dialog.h"
#include "games/game2/Game2DialogEdit.h"
#include "games/game3/Game3Dialog.h"
#include "games/game3/Game3ItemCar.h"
#include "games/game3/Game3ItemFuel.h"
#include "games/game3/Game3ItemPickup.h"
#include "games/game3/Game3ItemRoad.h"
#include "games/game3/Game3ItemScore.h"
#include "games/game3/Game3ItemW.h"
#include "games/game4/Game4Dialog.h"
#include "games/game4/Game4ItemPanel.h"
#include "games/game4/Game4ItemW.h"
#include "games/game5/Game5Card.h"
#include "games/game6/Game6Dialog.h"
#include "games/game7/Game7Dialog.h"
#include "games/game9/Game9Dialog.h"
#include "items/games/WebGameItem.h"
#include "ui_Game9Dialog.h"
#include "games/game10/Game10Dialog.h"
#include "games/common/GameSpeedSelectMenu.h"
#include "games/game11/Game11Card.h"
#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11DialogLevel.h"
#include "games/game11/Game11ItemW.h"
#include "items/games/Game11Item.h"
#include "games/game10/Game10DialogLevel.h"
#include "games/game10/Game10ItemW.h"
#include "items/games/Game10Item.h"
#include "ui_Game10Dialog.h"
#include "games/game8/Game8Card.h"
#include "games/game8/Game8Dialog.h"
#include "games/game8/Game8DialogList.h"
#include "games/game8/Game8ItemW.h"
#include "items/games/Game8Item.h"
#include "ui_Game8Dialog.h"
#include "games/game7/Game7ItemW.h"
#include "games/game7/Game7Piece.h"
#include "items/games/Game7Item.h"
#include "ui_Game7Dialog.h"
#include "games/game6/Game6DialogAnswers.h"
#include "games/game6/Game6ItemAnimation.h"
#include "games/game6/Game6ItemSelect.h"
#include "games/game6/Game6ItemW.h"
#include "items/games/Game6Item.h"
#include "ui_Game6Dialog.h"
#include "ui_Game6DialogAnswers.h"
#include "games/game5/Game5Dialog.h"
#include "games/game5/Game5DialogEdit.h"
#include "games/game5/Game5ItemW.h"
#include "items/GraphicsFileItem.h"
#include "items/games/Game1Item.h"
#include "items/games/Game2Item.h"
#include "items/games/Game3Item.h"
#include "items/games/GameItem.h"
#include "items/games/Game4Item.h"
#include "items/games/Game5Item.h"
#include "RunWithTimeout.h"
#include "ui_Game5Dialog.h"
#include "ui_Game5DialogEdit.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10Scene.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl11/Tmpl11AnswerData.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "templates/tmpl12/Tmpl12Dialog.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12WizardPageWords.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl14/Tmpl14Dialog.h"
#include "templates/tmpl14/Tmpl14QuestionRec.h"
#include "templates/common/LineEditVal.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl17/Tmpl17GapEditor.h"
#include "templates/tmpl17/Tmpl17Model.h"
#include "templates/tmpl14/Tmpl14WizardPageQuestions.h"
#include "templates/tmpl15/Tmpl15Dialog.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl20/Tmpl20Dialog.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl21/Tmpl21DialogCard.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl23/Tmpl23DialogEdit.h"
#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7WizardPageImages.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl22/Tmpl22DialogGrid.h"
#include "titledb/VarnelFile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebFrame>
#include <QWebView>
#include <QWizard>
#include <QtTest>

#include <functional>

using vqtest::ModalAnswerer;

namespace {

// The exercise-properties dialog: the name, shown as the page's exercise.
ModalAnswerer::DialogFiller properties(const QString &name)
{
    // Fillers run later, when the program opens its next dialog, so the name is captured by value.
    // The cast is the check that the dialog which came up is the expected one: for another widget
    // the filler answers Rejected instead of touching fields that are not there.
    return [name](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        // OK is pressed through the dialog's own button box, so the handler that a teacher's click
        // would start runs here too, instead of the dialog being closed from outside.
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        // Read after the click: a dialog that did not close on OK still holds its initial result,
        // 0, which is QDialog::Rejected, so a refused OK is not reported as an accepted one.
        return prop->result();
    };
}

// The answerer of the insertion under way, for a configurator that opens
// dialogs of its own before it closes.
ModalAnswerer *insertAnswers = nullptr;

// Game 6 choosing in a text: "Pes ___ domů." whose gap offers "běží",
// ticked right, and "letí".
ModalAnswerer::DialogFiller gapGameAuthor()
{
    // Besides the type of the dialog, the filler needs insertAnswers: the words of the gap are
    // entered in a second dialog, which opens while this filler is still running. Its answer has
    // to go to the same answerer that is answering the configurator, which the inserting code
    // publishes through that pointer for the time of the menu action.
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game6Dialog *>(widget);
        if (!dialog || !insertAnswers)
            return int(QDialog::Rejected);
        dialog->show();
        Ui::Game6Dialog *form = dialog->form();
        form->rbSelect->setChecked(true);
        QTextEdit *edit = dialog->levelList().at(0).edit;
        edit->setPlainText(QStringLiteral("Pes běží domů."));
        QTextCursor cursor(edit->document());
        // The gap is chosen by its character positions: in "Pes běží domů." the word "běží" takes
        // the positions 4 to 7, so the selection runs from 4 to 8. The first call puts anchor and
        // position on 4, the second moves the position and keeps the anchor. The cursor is a copy,
        // so it has to be given back to the edit for the selection to count. Another sentence here
        // needs other numbers.
        cursor.setPosition(4);
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        // Pushed before the "Nastavit" button is clicked, because that click opens the answers
        // dialog and returns once the dialog is over. An answer pushed after the click would come
        // too late.
        insertAnswers->pushDialog([](QWidget *answersWidget) {
            auto *answers = qobject_cast<Game6DialogAnswers *>(answersWidget);
            if (!answers)
                return int(QDialog::Rejected);
            Ui::Game6DialogAnswers *list = answers->form();
            for (const char *word : {"běží", "letí"}) {
                // The source is UTF-8 and the words are narrow literals with Czech letters, so
                // they are decoded with fromUtf8; read as Latin-1, "běží" would not match the word
                // which gapGame later looks for among the gap's options.
                list->lineEdit->setText(QString::fromUtf8(word));
                list->btnAdd->click();
            }
            // Item 0 is "běží", as the words are listed in the order they were added. gapGame
            // expects "correct" for it and "wrong" for "letí", so a changed order of the loop
            // above would swap the two outcomes.
            list->listWidget->item(0)->setCheckState(Qt::Checked);
            list->btnOk->click();
            return answers->result();
        });
        // This opens the answers dialog over the selection made above and comes back when the
        // nested filler has closed it. The game's OK follows after that, when the text has its
        // gap; a text without one is refused, as the rows of refusesUnplayable_data show.
        form->btnSet->click();
        form->btnOk->click();
        return dialog->result();
    };
}

// Game 7 putting a word together: "ko", "čič", "ka" in that order, with
// "pes" offered besides.
ModalAnswerer::DialogFiller wordPiecesAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game7Dialog *>(widget);
        // levelList().at(0) needs a level to be there, as QList::at does not accept an index out
        // of range. The emptiness is therefore tested here together with the type.
        if (!dialog || dialog->levelList().isEmpty())
            return int(QDialog::Rejected);
        dialog->show();
        // The cards are given in one line with commas between them. Three right cards and one
        // offered besides make the three slots and four palette cards that wordPiecesGame waits
        // for before it drags anything; a change here needs those two counts changed too.
        dialog->levelList().at(0).answer->setText(QStringLiteral("ko, čič, ka"));
        dialog->levelList().at(0).additional->setPlainText(QStringLiteral("pes"));
        dialog->form()->btnOk->click();
        return dialog->result();
    };
}

// Game 10 marking the chosen words: "pes" and "kos" to find beside the
// animals' picture, "les" not.
ModalAnswerer::DialogFiller markWordsAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game10Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        Ui::Game10Dialog *form = dialog->form();
        // The order gives the rows their numbers: 0 is "pes", 1 is "les", 2 is "kos". The ticks
        // below go by these numbers, so a word put in between would move them to other words.
        for (const QString &word : {QStringLiteral("pes"), QStringLiteral("les"), QStringLiteral("kos")}) {
            form->leWord->setText(word);
            form->btnAdd->click();
        }
        // Pressed with click(), which also emits clicked() as a real press does. setChecked()
        // would emit toggled() alone, and a handler connected to clicked() would not run.
        form->rbSelect->click();
        // value(0) gives a null pointer for an empty list, where at(0) would not accept the index.
        // The count of three then confirms that the three presses of the add button reached the
        // list before rows 0 and 2 are addressed.
        const vq::Game10DialogLevel *level = dialog->levelList().value(0);
        if (!level || level->words->count() != 3)
            return int(QDialog::Rejected);
        level->words->item(0)->setCheckState(Qt::Checked);
        level->words->item(2)->setCheckState(Qt::Checked);
        // The category the chosen words belong to, shown beside them.
        QImage animals(40, 30, QImage::Format_RGB32);
        // A fresh QImage has undefined pixels, so it is filled before it is saved.
        animals.fill(Qt::darkGreen);
        // The picture is saved in the folder of the configuration file, and the category below
        // names it without a path. A failed save ends the filler with Rejected, so a missing
        // picture is noticed here rather than in the game.
        if (!animals.save(QFileInfo(dialog->configFilePath()).dir().filePath(QStringLiteral("zvirata.png"))))
            return int(QDialog::Rejected);
        level->category->setText(QStringLiteral("zvirata.png"));
        form->btnOk->click();
        return dialog->result();
    };
}

// Game 11 with one level of two cards in a column, each showing the
// picture the configurator's own content gives it.
ModalAnswerer::DialogFiller recognitionAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game11Dialog *>(widget);
        if (!dialog || dialog->levelWidgets().isEmpty())
            return int(QDialog::Rejected);
        dialog->show();
        const vq::Game11DialogLevel level = dialog->levelWidgets().first();
        // The size is set before any content is filled in, because the number of cards follows it:
        // 1 x 2 gives two cards, and recognitionGame waits for exactly two. The refusals in the
        // table below count the cards the same way, as "9 z 9" for an untouched level and "2 z 2"
        // for this size.
        level.widthSpin->setValue(1);
        level.heightSpin->setValue(2);
        const QDir folder = QFileInfo(dialog->configFilePath()).absoluteDir();
        // mkpath() also succeeds when the folder is there already, so no test is needed
        // beforehand. Without the folder the save below would fail and the configurator would be
        // given up.
        QDir().mkpath(folder.path());
        QImage card(60, 60, QImage::Format_RGB32);
        card.fill(Qt::darkCyan);
        if (!card.save(folder.filePath(QStringLiteral("karta.png"))))
            return int(QDialog::Rejected);
        fillConfiguratorContent(dialog);
        closeConfigurator(dialog, true);
        return dialog->result();
    };
}

// Game 9, the counting frame, on a strip from 0 to 10.
ModalAnswerer::DialogFiller countingFrameAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game9Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        // The ends 0 and 10 make a strip of ten units. countingFrameGame drops the card of 3 at
        // 2.4 and expects it at 2, which leaves room for the whole card on the strip (2 + 3 = 5).
        dialog->form()->sbMin->setValue(0);
        dialog->form()->sbMax->setValue(10);
        dialog->form()->btnOk->click();
        return dialog->result();
    };
}

// Template 2 with one sentence "Ten ___ štěká." whose place offers "pes"
// (right) and "kos".
ModalAnswerer::DialogFiller choicesAuthor()
{
    return [](QWidget *widget) {
        // The shared helper says by a negative number that it could not answer the dialog. That
        // number is no dialog result, so it is turned into Rejected here; other values are passed
        // on as they are.
        const int result = vqtest::answerTmpl2Configurator(widget, QStringLiteral("Zvířata"),
                                                           QStringLiteral("Vyber slovo"), true);
        return result < 0 ? int(QDialog::Rejected) : result;
    };
}

// Template 8 for dragging: "Ryba" belongs in "Ve vodě", "Liška" on "Na souši".
ModalAnswerer::DialogFiller sortingAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl8Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        const QStringList places{QStringLiteral("Ve vodě"), QStringLiteral("Na souši")};
        const QStringList animals{QStringLiteral("Ryba"), QStringLiteral("Liška")};
        // The rows are made first and filled afterwards: an item's choice of container can name a
        // container that exists by then. Containers and items are added through the dialog's own
        // buttons, as an author would do it.
        for (int i = 0; i < places.size(); ++i)
            dialog->addCont->click();
        for (int i = 0; i < animals.size(); ++i)
            dialog->addItem->click();
        // One index serves three lists: container i, item i and the choice i of that item's
        // container box. So "Ryba" (0) goes to "Ve vodě" (0) and "Liška" (1) to "Na souši" (1).
        // The loop relies on both lists having the same length.
        for (int i = 0; i < places.size(); ++i) {
            dialog->containersModel()->rows().at(i)->textEdit->setText(places.at(i));
            vq::Tmpl8Row *row = dialog->itemsTableModel()->rows().at(i);
            row->textEdit->setText(animals.at(i));
            row->containerCombo->setCurrentIndex(i);
        }
        dialog->hdrText->setText(QStringLiteral("Zvířata"));
        dialog->todoText->setText(QStringLiteral("Roztřiď zvířata"));
        dialog->contMode->setCurrentIndex(0);
        dialog->selMode->setCurrentIndex(0);
        dialog->saveButton->click();
        return dialog->result();
    };
}

// A wizard walked on by Next to its Finish (without opening the
// configurator), each page given its content by fill first.
ModalAnswerer::DialogFiller walkWizard(const std::function<void(QWizardPage *)> &fill)
{
    // The fill function gets the page shown at that moment and casts it to the page it knows, so
    // pages of other kinds pass through untouched. It may see the same page more than once, as
    // when Next was refused and the wizard stayed, so the functions given here first test whether
    // their content is in place already.
    return [fill](QWidget *widget) {
        auto *wizard = qobject_cast<QWizard *>(widget);
        if (!wizard)
            return int(QDialog::Rejected);
        // Shown before the loop, because isVisible() of a button is false as long as its window is
        // hidden; the loop would then miss its end and run through its twenty steps.
        wizard->show();
        QAbstractButton *finish = wizard->button(QWizard::FinishButton);
        // Twenty steps bound the walk, so a page that refuses Next cannot hold the test up for
        // good. The end is tested before a page is filled: a page on which Finish is already
        // enabled gets no content from here.
        for (int step = 0; step < 20 && !(finish->isVisible() && finish->isEnabled()); ++step) {
            fill(wizard->currentPage());
            wizard->button(QWizard::NextButton)->click();
        }
        // The tick box is looked up by name and may be missing in a wizard. Left ticked, it would
        // open the configurator after Finish, for which no answer has been pushed.
        if (auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf")))
            showConf->setChecked(false);
        // click() does nothing on a disabled button. If the twenty steps ran out on a page that
        // refused, the wizard stays unfinished and its result is not Accepted.
        finish->click();
        return wizard->result();
    };
}

// The quiz wizard: one question "Kolik je 2 + 2?", "4" right and "5" wrong.
ModalAnswerer::DialogFiller quizAuthor()
{
    return walkWizard([](QWizardPage *page) {
        auto *form = qobject_cast<vq::Tmpl11WizardPageQuestions *>(page);
        // A question already in the list means the page was filled in an earlier step; filling it
        // again would change the question under way.
        if (!form || !form->questions.isEmpty())
            return;
        form->leText->setText(QStringLiteral("Kolik je 2 + 2?"));
        // The answers are written anew and not added to, so the page visited twice still holds two
        // of them. Their order matters: quizTemplates_data clicks answer 0 as the right one ("4")
        // and answer 1 as the wrong one ("5").
        form->current->answers.clear();
        for (const char *text : {"4", "5"}) {
            vq::Tmpl11AnswerData answer;
            answer.text = QString::fromLatin1(text);
            answer.correct = answer.text == QLatin1String("4");
            form->current->answers.append(answer);
        }
    });
}

// The crossword wizard: one word "PES", "štěká".
ModalAnswerer::DialogFiller crosswordAuthor()
{
    return walkWizard([](QWizardPage *page) {
        auto *words = qobject_cast<vq::Tmpl12WizardPageWords *>(page);
        // An empty word list tells that the word is still to be given. Both fields are filled
        // together, since a word with neither clue nor picture is refused, as a row of the refusal
        // table checks.
        if (!words || !words->wordList.isEmpty())
            return;
        words->leWord->setText(QStringLiteral("PES"));
        words->leText->setText(QStringLiteral("štěká"));
    });
}

// The secret-word quiz wizard: one question "Kdo štěká?", "Pes" right
// (giving the secret word its P) and "Kočka" wrong.
ModalAnswerer::DialogFiller secretWordAuthor()
{
    return walkWizard([](QWizardPage *page) {
        auto *form = qobject_cast<vq::Tmpl14WizardPageQuestions *>(page);
        if (!form || !form->questions.isEmpty())
            return;
        // The page makes the question's record itself on this click; the code below fills the
        // record that was added last and gives up quietly when none was.
        form->btnNewQuestion->click();
        if (form->questions.isEmpty())
            return;
        vq::Tmpl14QuestionRec *question = form->questions.last();
        question->text = QStringLiteral("Kdo štěká?");
        // In this order the fields are: right or not, the letter, the text. Answer 0 is therefore
        // "Pes" and answer 1 "Kočka", the indices the quiz rows click. The letter P of the right
        // answer is the whole secret word, which is why the player's result ends in "P" after a
        // right and after a wrong answer.
        question->answers = {{true, QStringLiteral("P"), QStringLiteral("Pes")},
                             {false, QStringLiteral("K"), QStringLiteral("Kočka")}};
    });
}

// The memory-card configurator: the pairs "pes"/"štěká" and "kočka"/"mňouká".
ModalAnswerer::DialogFiller memoryAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl7Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->ui->hdrText->setText(QStringLiteral("Zvířata"));
        // dialog->pairs is read again after each press of the add button and is taken to be the
        // pair just added. Keeping the pointer from the first press would write "kočka" over "pes"
        // and leave the second pair empty, which the configurator refuses.
        dialog->ui->addButton->click();
        dialog->pairs->first->text = QStringLiteral("pes");
        dialog->pairs->second->text = QStringLiteral("štěká");
        dialog->ui->addButton->click();
        dialog->pairs->first->text = QStringLiteral("kočka");
        dialog->pairs->second->text = QStringLiteral("mňouká");
        dialog->ui->saveButton->click();
        return dialog->result();
    };
}

// The hangman configurator: one word "PES" ("štěká"), lost at the first
// wrong letter.
ModalAnswerer::DialogFiller hangmanAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl19Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->findChild<QPushButton *>(QStringLiteral("newQuestButton"))->click();
        auto *table = dialog->findChild<QTableView *>(QStringLiteral("tableView"));
        // The fields of the question are widgets laid over the table's cells. This picks them from
        // row 0 by column: 1 holds the limit of mistakes, 2 the word and 4 the hint.
        const auto cell = [table](int column) { return table->indexWidget(table->model()->index(0, column)); };
        auto *limit = qobject_cast<QComboBox *>(cell(1));
        auto *word = qobject_cast<QLineEdit *>(cell(2));
        auto *hint = qobject_cast<QLineEdit *>(cell(4));
        // indexWidget() gives null for a cell without a widget, and the cast gives null for a
        // widget of another type. Either way the dialog is rejected here, as an open dialog
        // without an answer would keep the menu action from returning.
        if (!limit || !word || !hint) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        // With the limit "1" a single wrong letter ends the game. The hangman row depends on it:
        // pressing X, which is not in "PES", must give "lost" at once.
        limit->setCurrentIndex(limit->findText(QStringLiteral("1")));
        word->setText(QStringLiteral("PES"));
        hint->setText(QStringLiteral("štěká"));
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    };
}

// The number-line configurator with the answer its "Nový" gives: the
// whole axis from 0 to 100 as one interval.
ModalAnswerer::DialogFiller numberLineAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl15Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        // The new answer is saved as it comes, so the interval covers the axis from end to end.
        // The number-line row plays it with the marks 0 and 100 as right, and 0 and 50 as wrong.
        dialog->findChild<QPushButton *>(QStringLiteral("newButton"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    };
}

// The blinking-text configurator: one level whose cards are "pes" (the
// right one, flashed as "PES") and "kos", chosen by a click.
ModalAnswerer::DialogFiller blinkingAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl23Dialog *>(widget);
        if (!dialog || !insertAnswers)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->findChild<QRadioButton *>(QStringLiteral("rbSelect"))->setChecked(true);
        dialog->findChild<QSpinBox *>(QStringLiteral("sbMinAnswers"))->setValue(2);
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed1"))->setValue(1.5);
        // The editor of the level opens inside the click on the add button below, so its answer is
        // queued first. Two answers are asked for above, which gives the rows 0 and 1 that are
        // filled here.
        insertAnswers->pushDialog([](QWidget *editorWidget) {
            auto *editor = qobject_cast<vq::Tmpl23DialogEdit *>(editorWidget);
            if (!editor)
                return int(QDialog::Rejected);
            const auto &rows = editor->answerRows();
            rows.at(0).cardEdit->setText(QStringLiteral("pes"));
            rows.at(1).cardEdit->setText(QStringLiteral("kos"));
            // Row 0 is the right one and carries the hint that is flashed. The play for this kind
            // finds the cards by their texts "pes" and "kos" and not by their places.
            rows.at(0).correctButton->setChecked(true);
            rows.at(0).hintEdit->setText(QStringLiteral("PES"));
            editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            return editor->result();
        });
        dialog->findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
        // Another dialog kept inside this one may hold a button of the same name, and
        // findChildren() searches through the whole tree. Comparing window() leaves the button
        // that belongs to the configurator itself.
        for (QPushButton *button : dialog->findChildren<QPushButton *>(QStringLiteral("btnOk")))
            if (button->window() == dialog)
                button->click();
        return dialog->result();
    };
}

// A picture of one colour in the folder, for a configurator's file dialog.
QString colourPicture(const QString &folder, const QString &name, const QColor &colour)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(colour);
    // QImage::save() takes the format from the ending of the file name, so the name has to carry
    // one such as ".png". When the save fails the path returned is empty; sceneAuthor tests for
    // that.
    const QString path = folder + QLatin1Char('/') + name;
    return image.save(path) ? path : QString();
}

// Game 8 with two calendars: "Pes" leafing through its right picture and
// then a wrong one, "Kočka" the same; the third deck closed.
ModalAnswerer::DialogFiller calendarsAuthor(const QString &pictureFolder)
{
    return [pictureFolder](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game8Dialog *>(widget);
        if (!dialog || !insertAnswers || dialog->levelList().isEmpty())
            return int(QDialog::Rejected);
        dialog->show();
        const vq::Game8Dialog::Level level = dialog->levelList().at(0);
        const QStringList names{QStringLiteral("Pes"), QStringLiteral("Kočka")};
        const QList<QColor> colours{Qt::green, Qt::red, Qt::cyan, Qt::magenta};
        // The level comes with a deck that gets no pages here. An open deck without a card is
        // refused by the configurator, as the Game8 row of the refusal table shows, so it is
        // closed before OK.
        level.lists.at(2)->closeButton->click();
        for (int deck = 0; deck < names.size(); ++deck) {
            vq::Game8DialogList *list = level.lists.at(deck);
            list->nameEdit->setText(names.at(deck));
            QStringList pages;
            // The pages of deck d take the colours 2d and 2d + 1: "Pes" is green, then red, and
            // "Kočka" cyan, then magenta. The file names carry both numbers ("kalendar10.png" is
            // the first page of the second deck), so no picture overwrites another.
            for (int i = 0; i < 2; ++i)
                pages << colourPicture(pictureFolder, QStringLiteral("kalendar%1%2.png").arg(deck).arg(i),
                                       colours.at(deck * 2 + i));
            // Both paths go in as one list, the answer to a single file dialog that lets several
            // files be chosen. It is pushed just before the button that opens the dialog.
            insertAnswers->pushValue(pages);
            list->panel->findChild<QPushButton *>(QStringLiteral("game8ListAdd"))->click();
            if (list->tree->topLevelItemCount() != 2)
                return int(QDialog::Rejected);
            // The first page is ticked as the right one. That is what calendarsGame counts on: one
            // press shows page one and is right, two presses show page two and are wrong.
            list->tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        }
        dialog->form()->btnOk->click();
        return dialog->result();
    };
}

// The card-sums configurator: the example "1+2", a picture for each card
// and for the end, chosen in the file dialogs.
ModalAnswerer::DialogFiller cardSumsAuthor(const QString &pictureFolder)
{
    return [pictureFolder](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl21Dialog *>(widget);
        if (!dialog || !insertAnswers)
            return int(QDialog::Rejected);
        dialog->show();
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        tabs->setCurrentIndex(0);
        dialog->findChild<QLineEdit *>(QStringLiteral("leQuestion"))->setText(QStringLiteral("1+2"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnQuestionAdd"))->click();
        tabs->setCurrentIndex(1);
        const QList<QColor> colours{Qt::red, Qt::blue, Qt::green, Qt::yellow};
        // The rows are taken as the dialog has them after the example was added, and one picture
        // is pushed right before the click that asks for it. The remainder by the number of
        // colours keeps the index in range for more than four rows; the fifth would be red again.
        for (int i = 0; i < dialog->cardRows().size(); ++i) {
            insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("karta%1.png").arg(i + 1),
                                                   colours.at(i % colours.size())));
            dialog->cardRows().at(i)->addButton->click();
        }
        // The picture for the end is asked for after those of the cards, so it is queued last. The
        // answers go out in the order they were pushed, and a push moved to another place would
        // give a card the wrong picture.
        insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("konec.png"), Qt::magenta));
        dialog->findChild<QPushButton *>(QStringLiteral("btnFinalImageAdd"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return dialog->result();
    };
}

// The number line with sums: the example "3 + 4" on an axis with its
// numbers shown, the pictures for a right and a wrong step chosen in the
// file dialogs.
ModalAnswerer::DialogFiller sumLineAuthor(const QString &pictureFolder)
{
    return [pictureFolder](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl20Dialog *>(widget);
        if (!dialog || !insertAnswers)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->header->setText(QStringLiteral("Sčítání na ose"));
        dialog->cbLabels->setCurrentIndex(1);
        // Three file dialogs are answered one by one, each value pushed right before its button:
        // right step, wrong step, end. The names differ because the pictures go into one folder,
        // and "konec20.png" also keeps clear of the "konec.png" that the card sums write there.
        insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("dobre.png"), Qt::green));
        dialog->btnImgRightSel->click();
        insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("spatne.png"), Qt::red));
        dialog->btnImgWrongSel->click();
        insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("konec20.png"), Qt::blue));
        dialog->btnFinalImageSel->click();
        // The example gives the marks to click later: sumTemplates_data plays 3 and then 7, the
        // start value and the end of the jump by 4. A start at 4 counts as a wrong step.
        dialog->question->setText(QStringLiteral("3 + 4"));
        dialog->btnQuestionAdd->click();
        dialog->btnOk->click();
        return dialog->result();
    };
}

// The listening game's configurator: one level of the text cards "pes" and
// "kos", each with its sound chosen in a file dialog (the game draws which
// one is asked).
ModalAnswerer::DialogFiller listeningAuthor(const QStringList &sounds)
{
    return [sounds](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game5Dialog *>(widget);
        if (!dialog || !insertAnswers)
            return int(QDialog::Rejected);
        dialog->show();
        // The editor is queued before the sounds since it opens first; the file dialogs come up
        // from within it, in the order of the two hint buttons. That makes four dialogs with the
        // configurator, the number listeningGame checks.
        insertAnswers->pushDialog([](QWidget *editorWidget) {
            auto *editor = qobject_cast<vq::Game5DialogEdit *>(editorWidget);
            if (!editor)
                return int(QDialog::Rejected);
            editor->show();
            editor->cardRows().at(0).card->setText(QStringLiteral("pes"));
            editor->cardRows().at(1).card->setText(QStringLiteral("kos"));
            editor->cardRows().at(0).btnHint->click();
            editor->cardRows().at(1).btnHint->click();
            editor->form()->btnOk->click();
            return editor->result();
        });
        // The paths follow the order of the cards: the first sound goes to "pes", the second to
        // "kos". They have to be in the queue before the add button is pressed, because the editor
        // opened by it asks for them straight away.
        for (const QString &sound : sounds)
            insertAnswers->pushValue(sound);
        dialog->form()->btnAdd->click();
        dialog->form()->btnOk->click();
        return dialog->result();
    };
}

// The caterpillar's configurator: the word "pes" as a text level, a text
// for the win and one for the loss.
ModalAnswerer::DialogFiller caterpillarAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game1Dialog *>(widget);
        if (!dialog || !insertAnswers)
            return int(QDialog::Rejected);
        dialog->show();
        // The text box opens inside the click on "newText". With the configurator it makes the two
        // dialogs that game1Plays expects; a message refusing the content would raise that count
        // and fail the test.
        insertAnswers->pushDialog([](QWidget *boxWidget) {
            auto *box = qobject_cast<vq::Game1DialogText *>(boxWidget);
            if (!box)
                return int(QDialog::Rejected);
            // One text level "pes" puts its letters on the board as separate items. game1Plays
            // steers to "p", "e" and "s" in turn, so the board has to hold three values that
            // differ from one another.
            box->findChild<QTextEdit *>(QStringLiteral("text"))->setPlainText(QStringLiteral("pes"));
            box->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            return box->result();
        });
        dialog->findChild<QPushButton *>(QStringLiteral("newText"))->click();
        dialog->findChild<QLineEdit *>(QStringLiteral("finalText"))->setText(QStringLiteral("Výborně"));
        dialog->findChild<QLineEdit *>(QStringLiteral("failText"))->setText(QStringLiteral("Škoda"));
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    };
}

// The uncovering-picture configurator: one picture described "Pes" under
// two by two cards numbered in order, chosen and described in its dialogs.
ModalAnswerer::DialogFiller uncoverAuthor(const QString &pictureFolder)
{
    return [pictureFolder](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl13Dialog *>(widget);
        if (!dialog || !insertAnswers)
            return int(QDialog::Rejected);
        dialog->show();
        for (const char *side : {"xDivideCBox", "yDivideCBox"}) {
            auto *box = dialog->findChild<QComboBox *>(QLatin1String(side));
            // findText() gives -1 when the list has no such entry, which would leave the box
            // without a choice. Two by two parts make the four cards which the play for this kind
            // opens by the numbers 1 to 4.
            box->setCurrentIndex(box->findText(QStringLiteral("2")));
        }
        auto *numbering = dialog->findChild<QComboBox *>(QStringLiteral("numberingCBox"));
        numbering->setCurrentIndex(numbering->findText(QStringLiteral("Ano")));
        dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxCollate"))->setChecked(true);
        // Adding a picture asks two questions, first for the file and then for the description, so
        // two values are queued in that order. The description "Pes" is what the player must show
        // once the last card is open.
        insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("pes13.png"), Qt::darkGreen));
        insertAnswers->pushValue(QStringLiteral("Pes"));
        dialog->findChild<QPushButton *>(QStringLiteral("butAdd"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    };
}

// The caterpillar as its head sees the board: its cells, the head first and
// the tail last (with every step each cell takes the place of the one
// before it), the way it heads, and the items' cells with their values.
struct CaterpillarBoard
{
    int columns = 0;
    int rows = 0;
    // The first cell is the head, and the order of the others is the order along the body. The
    // search moves the caterpillar by taking the last cell away and putting a new one in front,
    // which gives the right shape just because of that order.
    QList<QPoint> cells;
    // The step the head made last. A null point stands for a caterpillar that has no direction yet
    // and may leave its cell any way.
    QPoint heading;
    // Keyed by index(), so asking whether a cell holds an item costs one lookup, however many
    // items the board has.
    QHash<int, QString> items;
    // The board put into words, for the message of a test that finds no way or does not arrive.
    QString shown;

    // Cells are numbered row by row: on a board of 10 columns the cell (3, 2) is 2 * 10 + 3 = 23.
    // The number is unique for cells on the board; a point left of it would share its number with
    // a cell of the row above, so move() tests the borders before a cell is used.
    int index(const QPoint &p) const { return p.y() * columns + p.x(); }
    static QPoint step(int m)
    {
        // The y axis grows downwards, so "down" is (0, 1). The order right, down, left, up is the
        // same as that of the arrow key names in game1Plays; the move's number is used as an index
        // into both, and changing one without the other would steer the wrong way.
        static const QPoint moves[] = {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)};
        return moves[m];
    }
    // The cells after the move (0 right, 1 down, 2 left, 3 up); false when
    // the caterpillar cannot take it (it cannot turn back) or crashes into a
    // wall or its own body.
    static bool move(const CaterpillarBoard &board, QList<QPoint> *cells, QPoint *heading, int m)
    {
        // Works on the caller's lists in place. The last cell may already be gone when the move is
        // refused because of the body, so callers pass copies and drop them on false; goesOn() and
        // caterpillarWay() both do so.
        const QPoint next = cells->first() + step(m);
        // A step against the heading is refused, as the head would run into its own neck. With the
        // null heading of a standing caterpillar that test is left out. The borders come next: for
        // 10 columns the allowed x goes from 0 to 9.
        if ((*heading != QPoint() && step(m) == -*heading) || next.x() < 0 || next.y() < 0
            || next.x() >= board.columns || next.y() >= board.rows)
            return false;
        // The tail's cell is freed before the body is tested, because the tail moves on in the
        // same step. For the cells (2,1) (1,1) (1,2) (2,2) the head may therefore go down to
        // (2,2), which the tail is just leaving.
        cells->removeLast();
        if (cells->contains(next))
            return false;
        cells->prepend(next);
        *heading = step(m);
        return true;
    }
    // Whether the caterpillar can go on for the given number of steps, off
    // every item: then it has left the cell it ate from with its whole body.
    bool goesOn(const QList<QPoint> &from, const QPoint &way, int steps) const
    {
        // The recursion ends here: the asked number of steps was found without a collision.
        if (steps == 0)
            return true;
        for (int m = 0; m < 4; ++m) {
            // Fresh copies for each of the four directions, since move() changes what it is given.
            // The search goes into depth and stops at the first way out, so it tries more than one
            // branch just where the caterpillar runs into a dead end.
            QList<QPoint> after = from;
            QPoint heading = way;
            // Here an item of whatever value blocks the way: the question is whether the
            // caterpillar can move on without eating. The steps asked for equal its length, so
            // when they succeed the body has left the place where it ate.
            if (move(*this, &after, &heading, m) && !items.contains(index(after.first()))
                && goesOn(after, heading, steps - 1))
                return true;
        }
        return false;
    }
};

// A snapshot of the running game in whole cells. It is taken anew for every step in game1Plays, so
// a way is planned from where the caterpillar really is and not from where an earlier plan assumed
// it would be.
CaterpillarBoard caterpillarBoard(const vq::Game1ItemW *w)
{
    CaterpillarBoard board;
    board.columns = w->gridColumns();
    board.rows = w->gridRows();
    // At least 1, so that a widget not yet laid out does not lead to a division by zero in the
    // lambda below. The width serves both directions, which takes the cells to be square.
    const int cell = qMax(w->cellSize().width(), 1);
    const auto cellOf = [&](double x, double y) {
        // Pixels to cells, counted from the corner of the board: with cells of 40 and the left
        // border at 10, x = 95 gives 85 / 40 = 2.125 and so column 2. qFloor() rounds a point left
        // of the board to -1, where a plain conversion to int would give 0 and place it on the
        // board.
        return QPoint(qFloor((x - w->boardRect().left()) / cell), qFloor((y - w->boardRect().top()) / cell));
    };
    const auto text = [](const QPoint &p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };
    QStringList items;
    for (const vq::Game1BoardItem *on : w->boardItems()) {
        const QPoint at = cellOf(on->x(), on->y());
        board.items.insert(board.index(at), on->value());
        items << on->value() + QLatin1Char('@') + text(at);
    }
    // The head goes in first and the segments follow in the order the game keeps them, which is
    // taken to run from the neck to the tail. The search depends on this order, see the cells of
    // the board.
    board.cells << cellOf(w->head()->x(), w->head()->y());
    for (const vq::Game1Segment *segment : w->head()->segments())
        board.cells << cellOf(segment->x(), segment->y());
    QStringList body;
    for (const QPoint &at : board.cells)
        body << text(at);
    board.heading = QPoint(w->head()->directionX(), w->head()->directionY());
    board.shown = QStringLiteral("%1 x %2 cells, head and body %3 heading %4, items %5")
                      .arg(board.columns)
                      .arg(board.rows)
                      .arg(body.join(QLatin1Char(' ')), text(board.heading), items.join(QLatin1Char(' ')));
    return board;
}

// The first move of a shortest way for the head onto an item holding the
// value, around the other items, the walls and the body as it follows the
// head. Unless the value is the last to eat, a way after which the
// caterpillar can go on is taken first; -1 when there is no way.
int caterpillarWay(const CaterpillarBoard &board, const QString &value, bool last)
{
    // One state of the search: where the whole body lies, which way it heads and the move that
    // began this way. The way itself is not kept, since the caller makes one step and then
    // searches again.
    struct State
    {
        QList<QPoint> cells;
        QPoint heading;
        int firstMove;
    };
    // A state is told from others by the cells of its whole body and not by the head alone,
    // because the same place can be a trap with one shape of body and open with another. The
    // heading needs no place in the key: after a move, a body of two cells or more has its heading
    // between the first two.
    const auto key = [&board](const QList<QPoint> &cells) {
        QList<int> indices;
        for (const QPoint &at : cells)
            indices << board.index(at);
        return indices;
    };
    // The start counts as seen, so that a way leading in a circle back to it is not followed
    // again. Together with the limited number of shapes on the board this makes the search end.
    QSet<QList<int>> seen{key(board.cells)};
    QQueue<State> queue;
    queue.enqueue({board.cells, board.heading, -1});
    // The first move of the shortest way that reaches the item but then leaves the caterpillar
    // with no way on. It is used when no better way exists.
    int trapped = -1;
    // Breadth first: states leave the queue in the order of their distance, so ways of five steps
    // are looked at before those of six. The first way accepted is thus a shortest one among those
    // that are accepted at all.
    while (!queue.isEmpty()) {
        const State at = queue.dequeue();
        for (int m = 0; m < 4; ++m) {
            State next = at;
            if (!CaterpillarBoard::move(board, &next.cells, &next.heading, m))
                continue;
            // Set on the first step alone; states further on inherit it by the copy made above.
            // What is returned is therefore the step to take now, however long the way to the item
            // is.
            if (next.firstMove < 0)
                next.firstMove = m;
            const int onCell = board.index(next.cells.first());
            if (board.items.contains(onCell)) {
                // An item with another value acts like a wall: to step on it would eat the wrong
                // letter. For "e" with "p" and "s" still on the board, the search goes around
                // both.
                if (board.items.value(onCell) != value)
                    continue;
                // The item reached is taken off a copy of the board, as it will be eaten, while
                // the others stay as obstacles. On that copy goesOn() asks for as many steps as
                // the caterpillar has cells.
                CaterpillarBoard eaten = board;
                eaten.items.remove(onCell);
                // After the last letter the turn is over, so it does not matter whether the
                // caterpillar could go on from there.
                if (last || eaten.goesOn(next.cells, next.heading, next.cells.size()))
                    return next.firstMove;
                // Kept for the first such way only; later ones are at least as long. The search
                // still goes on, as a longer way may leave the caterpillar room.
                if (trapped < 0)
                    trapped = next.firstMove;
                // The cell of the wanted item is not walked through: the state is not queued,
                // whether the way was kept or not.
                continue;
            }
            // Marked when it is queued and not when it is taken out, so the same shape reached by
            // two ways of equal length waits in the queue once.
            if (!seen.contains(key(next.cells))) {
                seen << key(next.cells);
                queue.enqueue(next);
            }
        }
    }
    // Still -1 when no way reached the item; game1Plays then stops and reports the board.
    return trapped;
}

// The car's configurator: three lanes and sums of numbers from 1 to 5,
// a quick road, so that a row comes down soon.
ModalAnswerer::DialogFiller carAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game3Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->findChild<QLineEdit *>(QStringLiteral("header"))->setText(QStringLiteral("Sčítání"));
        dialog->findChild<QLineEdit *>(QStringLiteral("todo"))->setText(QStringLiteral("Sbírej správné výsledky"));
        dialog->findChild<QSpinBox *>(QStringLiteral("sbLanes"))->setValue(3);
        for (const char *speed : {"sbRoadSpeedMax", "sbRoadSpeed", "sbRoadSpeedMin"})
            dialog->findChild<QSpinBox *>(QLatin1String(speed))->setValue(16);
        // Without the tick for sums or for questions the game has nothing to ask and its OK is
        // refused, as the Game3 row of the refusal table shows.
        dialog->findChild<QCheckBox *>(QStringLiteral("cbMath"))->setChecked(true);
        dialog->findChild<QCheckBox *>(QStringLiteral("cbAdd"))->setChecked(true);
        dialog->findChild<QSpinBox *>(QStringLiteral("sbAddMax"))->setValue(5);
        dialog->findChild<QSpinBox *>(QStringLiteral("sbAddMin"))->setValue(1);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return dialog->result();
    };
}

// The reading trainer's configurator: a text of three lines.
ModalAnswerer::DialogFiller readingAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game4Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("text"))
            ->setPlainText(QStringLiteral("Máma mele maso.\nEma má mísu.\nPes štěká."));
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return dialog->result();
    };
}

// The find-and-click game's configurator: the page's pictures picked as
// its targets, each given its value in the row's "Upravit".
ModalAnswerer::DialogFiller findingAuthor(const QList<int> &pictures, const QStringList &values)
{
    return [pictures, values](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game2Dialog *>(widget);
        if (!dialog || !insertAnswers)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->findChild<QLineEdit *>(QStringLiteral("header"))->setText(QStringLiteral("Zvířata"));
        for (int id : pictures) {
            // The id is copied into the lambda because the loop variable is gone when the picker
            // opens. The picker is answered by picking that item; if the page does not offer it,
            // the filler rejects and the row is not made.
            insertAnswers->pushDialog([id](QWidget *pickerWidget) {
                auto *picker = qobject_cast<vq::ShowMediaList *>(pickerWidget);
                if (!picker || !picker->pickItem(id))
                    return int(QDialog::Rejected);
                return picker->result();
            });
            dialog->findChild<QPushButton *>(QStringLiteral("addItem"))->click();
        }
        // Each row's "Upravit" in its last column.
        QList<QToolButton *> edits;
        // The edit buttons are reached by the widgets laid over the last column and told apart by
        // their text, since a cell can hold several tool buttons. They are gathered in the order
        // of the rows, which is the order in which the pictures were picked, so button i belongs
        // to value i.
        if (auto *table = dialog->findChild<QTableView *>())
            for (int row = 0; row < values.size(); ++row)
                if (QWidget *cell = table->indexWidget(table->model()->index(row, table->model()->columnCount() - 1)))
                    for (QToolButton *button : cell->findChildren<QToolButton *>())
                        if (button->text() == QStringLiteral("Upravit"))
                            edits << button;
        // One button for each value, or the configurator is given up: with a different number the
        // values could end in the wrong rows, and the dialogs queued below would not match the
        // clicks.
        if (edits.size() != values.size()) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        for (int i = 0; i < values.size(); ++i) {
            const QString value = values.at(i);
            // Two pickers and two of these editors, with the configurator itself, make the five
            // dialogs that game2Plays passes to insertGame() as the expected number.
            insertAnswers->pushDialog([value](QWidget *editorWidget) {
                auto *editor = qobject_cast<vq::Game2DialogEdit *>(editorWidget);
                if (!editor)
                    return int(QDialog::Rejected);
                editor->findChild<QLineEdit *>(QStringLiteral("value"))->setText(value);
                editor->findChild<QPushButton *>(QStringLiteral("done"))->click();
                return editor->result();
            });
            edits.at(i)->click();
        }
        dialog->findChild<QPushButton *>(QStringLiteral("done"))->click();
        return dialog->result();
    };
}

// The animated fill-in configurator: "Ten pes štěká." with "pes" made a gap
// whose choices are "pes" (right) and "kos", standing still in rows.
ModalAnswerer::DialogFiller fillInAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl17Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        // Without shuffling, the choices keep the order in which they were entered. The play finds
        // them by their text, so it does not need their places.
        dialog->shuffle->setChecked(false);
        dialog->questionEdit->setPlainText(QStringLiteral("Ten pes štěká."));
        // find() returns a cursor that has the found word selected, or a null cursor when the text
        // lacks it. Setting it as the cursor of the edit makes "pes" the selection which the add
        // button then turns into a gap.
        const QTextCursor word = dialog->questionEdit->document()->find(QStringLiteral("pes"));
        dialog->questionEdit->setTextCursor(word);
        dialog->addChoiceBut->click();
        vq::Tmpl17Model *gap = dialog->gaps()->current();
        // Without the word or without a gap made from it the configurator is rejected, because the
        // next press would have no gap to add a choice to.
        if (word.isNull() || !gap) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        // The same button now adds a choice to the gap just made. The gap's own word took row 0,
        // so the new choice is row 1 and its text field is in column 2, which the next line looks
        // up.
        dialog->addChoiceBut->click();
        auto *other = qobject_cast<vq::LineEditVal *>(dialog->choicesTableView->indexWidget(gap->index(1, 2)));
        if (!other) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        other->setText(QStringLiteral("kos"));
        // Without animation the choices stay where they are. The pointer goes to a point that was
        // worked out beforehand, and a moving choice could be elsewhere by the time of the click.
        dialog->animationComboBox->setCurrentIndex(
            dialog->animationComboBox->findText(QStringLiteral("Bez animace")));
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    };
}

// The scene configurator in its click mode: a ball sent by a click along a
// path from (100, 300) to (500, 300), and a box the pupil may move that
// blocks the path at x 280 to 340.
ModalAnswerer::DialogFiller sceneAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl10Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        // Both pictures are saved into the exercise's own folder, and their sources are then
        // formed with regard to it by tmpl10ImageSrc().
        const QDir folder = dialog->exerciseDir;
        const QString ball = colourPicture(folder.path(), QStringLiteral("mic.png"), QColor(220, 40, 40));
        const QString box = colourPicture(folder.path(), QStringLiteral("krabice.png"), QColor(40, 40, 220));
        if (ball.isEmpty() || box.isEmpty()) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        // Entry 1 is the mode in which a click sends the picture along its path. Entry 0 is the
        // mode of moving by hand, used by the refusal row with a path of one point.
        dialog->ui->mode->setCurrentIndex(1);
        dialog->ui->hdrText->setText(QStringLiteral("Cesta míče"));
        vq::Tmpl10SceneEditor *editor = dialog->editor;
        // newPath() makes the path with its first point at (100, 300) and appendPoint() adds the
        // second, so the ball has 400 units to run to the right at one height.
        vq::Tmpl10Path *path = editor->newPath(100, 300);
        editor->appendPoint(path, 500, 300);
        path->speed = vq::Tmpl10SpeedFast;
        auto *sprite = new vq::Tmpl10Img(dialog, ball, false, 40, 40, 0, 0, false, false, false,
                                         vq::tmpl10ImageSrc(ball, folder));
        // The scene becomes the owner of the picture by addItem(), and appendPicture() enters it
        // in the editor's own list. Both calls are made for the ball and for the box; the one
        // makes it visible, the other known to the editor.
        editor->scene->addItem(sprite);
        editor->appendPicture(sprite);
        // path->head is the point added last, and the points are linked from there to the older
        // ones. The loop follows these links to the first point, (100, 300), where the ball has to
        // stand at the start; attached to the head it would begin at the end of its way.
        vq::Tmpl10Point *first = path->head;
        while (first->older)
            first = first->older;
        first->attachPicture(sprite);
        auto *blocker = new vq::Tmpl10Img(dialog, box, false, 60, 60, 30, 30, false, true, true,
                                          vq::tmpl10ImageSrc(box, folder));
        // At 280, 270 and 60 units in size the box covers the heights 270 to 330, so the path at
        // height 300 runs through its middle. The play with "clear" drags it away first, the other
        // one lets the ball run into it.
        blocker->setPos(280, 270);
        editor->scene->addItem(blocker);
        editor->appendPicture(blocker);
        dialog->ui->saveButton->click();
        return dialog->result();
    };
}

// The path-planning configurator: a path of two tiles to the right of the
// figure, which starts in the top-left corner facing up; the command bar
// left open for the pupil.
ModalAnswerer::DialogFiller pathAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl22Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        auto *board = dialog->findChild<vq::Tmpl22DialogGrid *>(QStringLiteral("gameArea"));
        QImage tile(16, 16, QImage::Format_RGB32);
        tile.fill(Qt::darkYellow);
        QString name = QStringLiteral("cesta.png");
        // Saved in the exercise's folder under the plain name that setItemAt() gets below. If the
        // board was not found or the tile could not be written, the configurator is rejected and
        // no broken exercise is made.
        if (!board || !tile.save(dialog->exerciseFolder().filePath(name))) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        // Columns 1 and 2 of row 0 are the two cells right of the figure. From the corner it needs
        // one turn to the right and two steps forward, the very commands the path-planning row
        // plays; a step without the turn goes up and off the board.
        for (int column : {1, 2})
            board->setItemAt(column, 0, name, QString(), 0, QStringLiteral("path"), false, false);
        // Searching the direct children alone leaves out a button of the same name that belongs to
        // a dialog nested in this one.
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly)->click();
        return dialog->result();
    };
}

// The script that reads the element's text (empty when there is none).
QString textOf(const QString &selector)
{
    // What comes back is a script and not a text; it is run by js() or joined with other scripts
    // in a row's score. The selector ends up between single quotes, so it may hold double quotes
    // but no single ones. A missing element gives an empty text, so that a wait can go on until it
    // appears.
    return QStringLiteral("(function(){var e=document.querySelector('%1');return e?e.innerText:'';})()")
        .arg(selector);
}

// A configurator's own OK, as its author presses it (a header dialog it
// holds has its own of the same name).
QAbstractButton *okButton(QDialog *dialog)
{
    // The names are tried in this order, and the first button that lies in the dialog's own window
    // is taken. The test of window() matters because findChildren() also goes into dialogs that
    // this one holds as children.
    for (const char *name : {"saveButton", "btnOk", "done", "btnOK"})
        for (QPushButton *button : dialog->findChildren<QPushButton *>(QLatin1String(name)))
            if (button->window() == dialog)
                return button;
    // Callers test for null: such a dialog is then not pressed at all and is rejected afterwards.
    return nullptr;
}

// What a configurator holds as its author sees it: the texts, choices,
// numbers and ticks of its own fields (not those of the dialogs it keeps
// for later), the cells and ticks of its lists and tables, the items of its
// scenes; each named by its field. Sorted, as a refusal may build its rows
// anew.
QStringList heldContent(QDialog *dialog)
{
    QStringList held;
    // The search goes through the whole tree, so it also meets the parts that Qt builds into its
    // widgets, such as the line edit inside a spin box. The value is then listed twice, which does
    // no harm as the lists are compared with one another.
    for (QWidget *field : dialog->findChildren<QWidget *>()) {
        if (field->window() != dialog)
            continue;
        // The class and the object's name come before the value. Two unnamed fields of one class
        // with the same value give equal lines, while a changed value gives a line that the other
        // list lacks.
        const QString name = QString::fromLatin1(field->metaObject()->className()) + QLatin1Char(' ')
                             + field->objectName() + QStringLiteral(": ");
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            held << name + line->text();
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
            held << name + plain->toPlainText();
        } else if (auto *rich = qobject_cast<QTextEdit *>(field)) {
            held << name + rich->toPlainText();
        } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
            held << name + combo->currentText();
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field)) {
            held << name + spin->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(field)) {
            // A plain push button holds nothing the author entered, so buttons count when they can
            // be ticked.
            if (button->isCheckable())
                held << name + (button->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked"));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(field)) {
            // Read from the model and not from what is drawn, so rows scrolled out of sight count
            // too. Index and count are taken without a parent: for a tree these are its top-level
            // rows.
            const QAbstractItemModel *model = view->model();
            for (int row = 0; model && row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex cell = model->index(row, column);
                    // Row, column, text and tick in one line, as in "0,1 pes 2" for a ticked cell
                    // (Qt::Checked is 2). A cell that cannot be ticked has an empty last part.
                    held << name + QStringLiteral("%1,%2 %3 %4").arg(row).arg(column)
                                       .arg(cell.data().toString(), cell.data(Qt::CheckStateRole).toString());
                }
        } else if (auto *graphics = qobject_cast<QGraphicsView *>(field)) {
            // For a scene the number of its items stands for its content; a picture lost by a
            // refusal lowers it.
            if (graphics->scene())
                held << name + QStringLiteral("%1 items").arg(graphics->scene()->items().size());
        }
    }
    // Sorted, two lists taken from the same content read alike even when the widgets were created
    // in another order.
    held.sort();
    return held;
}

// What a sub-dialog refused and lost of what it was given, or an empty
// text; the refusal table reads it after the configurator.
QString subDialogLost;

// The dialog's button pressed over what it holds: a refusal (a message
// answered through the seam, the dialog still open) that keeps all of it
// gives an empty text, else what went otherwise.
QString keptThroughRefusal(QDialog *dialog, QAbstractButton *button)
{
    const QStringList given = heldContent(dialog);
    // The number of messages before the press. Later the refusal has to be exactly one more, so
    // messages from earlier steps do not count as this one.
    const int shown = int(insertAnswers->shown().size());
    button->click();
    // One new message, and a warning: no message at all would mean the content was accepted, and
    // another kind or several of them would not be the refusal meant here.
    if (int(insertAnswers->shown().size()) != shown + 1 || insertAnswers->last().kind != QLatin1String("warning"))
        return QStringLiteral("%1: no refusal").arg(QLatin1String(dialog->metaObject()->className()));
    if (!dialog->isVisible())
        return QStringLiteral("%1 closed by its refusal").arg(QLatin1String(dialog->metaObject()->className()));
    const QStringList held = heldContent(dialog);
    QStringList lost;
    // Compared in one direction: what was given must still be there. A line that appears after the
    // refusal is no loss and is left out of the result.
    for (const QString &field : given)
        if (!held.contains(field))
            lost << field;
    return lost.join(QStringLiteral(" | "));
}

// The task the edits give: a line every player shows.
const char *const editedTask = "Úkol po úpravě";

// "Upravit cvičení..." given a new task, then its OK: the configurator's
// own task line, or the task of the header block a configurator of a game
// screen keeps (then shown with the screen).
ModalAnswerer::DialogFiller newTask()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        const QString task = QString::fromUtf8(editedTask);
        auto *block = dialog->findChild<vq::GameHeaderDialog *>();
        if (QLineEdit *line = configuratorTaskEdit(dialog)) {
            line->setText(task);
        } else if (block) {
            block->todo->setPlainText(task);
            // The block's text reaches the game screen when the header is shown, so the tick is
            // set as well; gameTask() reads an invisible header as an empty task.
            if (auto *shown = dialog->findChild<QCheckBox *>(QStringLiteral("cbShowHeader")))
                shown->setChecked(true);
        } else if (auto *menuTask = dialog->findChild<QLineEdit *>(QStringLiteral("todo"))) {
            // The car's task, shown on its start screen.
            menuTask->setText(task);
        }
        if (QAbstractButton *ok = okButton(dialog))
            ok->click();
        // A dialog still open after OK has refused it. Rejecting it lets the menu action return,
        // and runEdit() then finds more than one message or dialog and reports the refusal's text.
        if (dialog->isVisible())
            dialog->reject();
        return dialog->result();
    };
}

// Game 6 edited: the level's text given a sentence more after its gap.
ModalAnswerer::DialogFiller gapTextLonger()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game6Dialog *>(widget);
        if (!dialog || dialog->levelList().isEmpty())
            return int(QDialog::Rejected);
        dialog->show();
        // A cursor of its own on the document adds the sentence at the end and leaves the rest
        // alone. Setting the whole text anew would lose the gap, and because the addition comes
        // after it, the gap's position does not shift either.
        QTextCursor end(dialog->levelList().at(0).edit->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" Kos zpívá."));
        dialog->form()->btnOk->click();
        if (dialog->isVisible())
            dialog->reject();
        return dialog->result();
    };
}

// Game 10 edited: a word more offered, "lev", not one to find.
ModalAnswerer::DialogFiller markWordsMore()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game10Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        // The word is added and not ticked, so the words to find stay "pes" and "kos" and the same
        // two plays give the same results as before the edit. markWordsGame sees the change in the
        // list "kos les lev pes".
        dialog->form()->leWord->setText(QStringLiteral("lev"));
        dialog->form()->btnAdd->click();
        dialog->form()->btnOk->click();
        if (dialog->isVisible())
            dialog->reject();
        return dialog->result();
    };
}

} // namespace

// The tests share one window and one title, opened in initTestCase(). A test that makes an
// exercise does so on a page of its own and finds it again by the id read from the title's
// database, so it does not depend on what earlier tests left behind. The usual course is: make,
// play right, save and reopen, play wrong, edit, play right, reopen, play wrong. Item pointers do
// not outlive a reopening or a rebuilt page, which is why the helpers take ids.
class TestExerciseKindsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

public:
    // What the pupil does on the shown exercise; false with what went wrong.
    using Play = std::function<bool(TestExerciseKindsXvfb *, QString *)>;
    // What an author gives a configurator, or each page of a wizard in turn,
    // before its OK or Finish.
    using Form = std::function<void(QWidget *)>;

    // The player's element (a CSS selector) at that share of its size, on
    // the screen; null when the page has no such element.
    QPoint onScreen(const QString &selector, double shareX = 0.5, double shareY = 0.5, int nth = 0);
    // A click on the nth element the selector matches.
    bool click(const QString &selector, QString *problem, int nth = 0);
    // A click on the element the selector matches whose text is that.
    bool clickText(const QString &selector, const QString &text, QString *problem);
    // Keys typed into whatever the page has focused.
    bool type(const QString &text, QString *problem);
    // The blinking text's phase: "menu", "flash", "answer", "final".
    QString phase() { return js(QStringLiteral("document.body.getAttribute('data-phase')")).toString(); }
    // For elements of a web page, found by selectors. Games drawn by the program itself have no
    // elements and use dragBetween() with points worked out from the game's own rectangles.
    bool drag(const QString &from, const QString &to, QString *problem);

private slots:
    void initTestCase();
    // Games, each made through its configurator, played right, saved, opened
    // again and played wrong; what the game shows read from it.
    void countingFrameGame();
    void gapGame();
    void wordPiecesGame();
    void calendarsGame();
    void markWordsGame();
    void recognitionGame();
    // One table of kinds, in parts that run side by side: each row
    // made, played right, saved, opened again and played wrong.
    void textTemplates_data();
    // Qt Test runs such a slot once for each row its "_data" partner has added. The slots share
    // their body, and playKind() fetches the row of whichever table is running.
    void textTemplates() { playKind(); }
    void quizTemplates_data();
    void quizTemplates() { playKind(); }
    void cardTemplates_data();
    void cardTemplates() { playKind(); }
    void choiceTemplates_data();
    void choiceTemplates() { playKind(); }
    void sumTemplates_data();
    void sumTemplates() { playKind(); }
    // The games draw themselves: what the pupil sees is read from the game.
    void listeningGame();
    void game1Plays();
    void game2Plays();
    void game3Plays();
    // The reading trainer scores nothing: read through at a speed, or
    // stopped halfway back to its start screen.
    void game4Plays();
    void moreTemplates_data();
    void moreTemplates() { playKind(); }
    // Every configurator and wizard of the insert menu, given nothing or a
    // form the pupil could not play, refuses its OK: it says what is
    // missing, stays open with what was given, on the tab that mends it,
    // and nothing is inserted.
    void refusesUnplayable_data();
    void refusesUnplayable();
    // A card-sums exercise of type "write" as the configurator writes it:
    // "Upravit cvičení..." and OK keep it, and the pupil composes the
    // example from the text cards.
    void cardSumsWrite();
    // An exercise or game made, then opened by "Upravit cvičení..." ("Upravit
    // hru...") and made unplayable: OK is refused, and what it held (read
    // from its file) and was given stays.
    void editRefusalKeepsContent_data();
    void editRefusalKeepsContent();
    // "Upravit cvičení..." with a change and OK: the exercise's player, on
    // the page or opened from its icon, plays what was saved at once.
    void editedPlaysAtOnce_data();
    void editedPlaysAtOnce();

private:
    // Inserts a game through its menu action (on a new page, or on the shown
    // one with what the teacher laid there), answered by the filler, which
    // shows that many dialogs; the game's item id and page, or false with
    // what was seen.
    bool insertGame(const char *action, const ModalAnswerer::DialogFiller &author, int shown, int *id, int *page,
                    QString *seen, bool onNewPage = true);
    // A new page with the game inserted by its configurator; the game's
    // item id and page, 0 with what was shown when it failed.
    int insertGame(const char *action, const ModalAnswerer::DialogFiller &author, int *page, QString *seen);
    // The title saved and opened again on that page.
    bool saveAndReopen(int page);
    // A point of a graphics item on the screen, scrolled into view.
    QPoint itemOnScreen(const QGraphicsItem *graphics, const QPointF &inItem);
    // Takes a point of the screen and not of the page: pass what itemOnScreen() or gameOnScreen()
    // returned.
    bool clickAt(const QPoint &at, QString *problem);
    // A point of a game's runtime widget (shown through the game's item) on
    // the screen.
    QPoint gameOnScreen(vq::GameItem *game, QWidget *runtime, const QPoint &inRuntime);
    // Pressed at one point, moved in steps and let go at the other.
    bool dragBetween(const QPoint &start, const QPoint &end, QString *problem);
    static void addColumns();
    void playKind();
    // Runs in the page of the current item. Without an item the result is an invalid QVariant,
    // which reads as an empty text, 0 or false, so it can be called while a wait is still looking
    // for the item.
    QVariant js(const QString &script);
    // Waits for the exercise of that item id on the shown page to report its
    // player shown; false with what was seen.
    bool waitForPlayer(int id, QString *seen);
    // The exercise folders of the title.
    QStringList exerciseFolders() const;
    // The exercise's icon clicked: what the player window it opens reads
    // through the script once shown, or what went wrong.
    QString playerFromIcon(int id, const QString &script);
    // "Upravit cvičení..." of the exercise of that id on the page (or that
    // entry of its menu), answered by the filler with no message after it:
    // true once the page shows the exercise anew, else false with what was
    // seen.
    bool editExercise(int id, const ModalAnswerer::DialogFiller &edit, QString *seen);
    // With shownAnew the edit counts as done when the old item is gone and one with the same id
    // stands in its place. It is false for games that stay in place and read their files again.
    bool runEdit(QAction *entry, int id, const ModalAnswerer::DialogFiller &edit, QString *seen,
                 bool shownAnew = true);
    // One play of a game, right or wrong: what the game then shows (or an
    // empty text, with what went wrong).
    using GamePlay = std::function<QString(bool right, QString *seen)>;
    // The game of that id edited from its menu ("Upravit hru...", the web
    // game's "Upravit cvičení...") by the filler: what shows reads of it
    // becomes changed at once and the game plays right as before; after the
    // title is opened again on its page it still reads changed and plays
    // wrong. Empty when all went so, else what was seen.
    QString editedGamePlays(int id, int page, const ModalAnswerer::DialogFiller &edit,
                            const std::function<QString()> &shows, const QString &changed, const GamePlay &play,
                            const QString &right, const QString &wrong);
    // The task a game shows: the task line of its header strip (of the web
    // game's page), or that of its start screen (the car) or its own (the
    // finding game); empty when none is shown.
    QString gameTask(int id);
    // The entry "Upravit hru..." of the game's menu ("Upravit cvičení..." of
    // the web game); null when it has none.
    QAction *gameEditEntry(int id);

    // The web item that js() and the selector helpers work on. It belongs to the page and is
    // deleted with it, so it has to be looked up again after a reopening or an edit;
    // waitForPlayer() and the waits of the web game do that before anything is read.
    vq::WebItem *item = nullptr;
};

// Needed so that QTest::addColumn() and QFETCH can carry these function types in a QVariant. They
// stand after the class, since Play and Form are declared inside it, and before the first function
// that adds such a column.
Q_DECLARE_METATYPE(ModalAnswerer::DialogFiller)
Q_DECLARE_METATYPE(TestExerciseKindsXvfb::Play)
Q_DECLARE_METATYPE(TestExerciseKindsXvfb::Form)

void TestExerciseKindsXvfb::initTestCase()
{
    // The clicks and keys come from xdotool, which talks to an X server; with another Qt platform
    // they would not reach the window. A skip in initTestCase() skips the tests of the whole
    // class.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // Loaded before the window is opened; playKind() and the refusal tests later set the wizard
    // preference for their own rows.
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("druhy"), QStringLiteral("Druhy cvičení")));
    // Shown as a normal window first, so that the size set next takes effect and is not overruled
    // by a maximized state. The same size in each run keeps the layout of the pages comparable.
    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
}

// The overload for games whose number of dialogs is left open: it looks at the kind of what was
// shown and not at how many there were. Zero as the id means failure, with the reason in *seen.
int TestExerciseKindsXvfb::insertGame(const char *action, const ModalAnswerer::DialogFiller &author, int *page,
                                      QString *seen)
{
    {
        // An answerer of its own for the new page, in a block so that it is gone before the one
        // for the game is set up. Its list of shown messages then speaks of this step alone.
        ModalAnswerer answers;
        trigger("actionInsPage");
        if (!answers.shown().isEmpty()) {
            *seen = answers.last().text;
            return 0;
        }
    }
    ModalAnswerer answers;
    // Published for fillers that must queue answers for dialogs opened from the configurator. It
    // points to a local object, so it is set back to null right after the action and before that
    // object goes out of scope.
    insertAnswers = &answers;
    answers.pushDialog(author);
    trigger(action);
    insertAnswers = nullptr;
    // Dialogs only: no message refused the content.
    for (const ModalAnswerer::Shown &shown : answers.shown()) {
        // These four kinds are message boxes; dialogs and file choosers carry other kinds and are
        // expected here. The first message found is handed back as the reason.
        if (shown.kind == QLatin1String("warning") || shown.kind == QLatin1String("critical")
            || shown.kind == QLatin1String("information") || shown.kind == QLatin1String("question")) {
            *seen = shown.kind + QStringLiteral(": ") + shown.text;
            return 0;
        }
    }
    // The highest id is the item inserted last. The row reads "id|page", as in "12|5", and is
    // taken apart below; an empty row gives 0 for both numbers, which the callers refuse.
    const QString row = readBack(QStringLiteral("select id, pg_id from items where type = 'game' "
                                                "order by id desc limit 1;"))
                            .trimmed();
    *page = row.section(QLatin1Char('|'), 1, 1).toInt();
    *seen = QStringLiteral("game row: ") + row;
    return row.section(QLatin1Char('|'), 0, 0).toInt();
}

bool TestExerciseKindsXvfb::saveAndReopen(int page)
{
    // The title is saved first, since what is opened again is the file. Items of the page that was
    // open do not survive this, so pointers to them must not be used after the call.
    trigger("actionSave");
    QString path = titlePath;
    if (!window->openTitleFile(path, nullptr, page, 2, true))
        return false;
    // Waits for the asked page to be the active one. That does not yet mean that its exercises are
    // loaded; the plays wait for that themselves.
    return vqtest::waitUntil([page]() { return vq::openTitle && vq::openTitle->activePageId() == page; });
}

QPoint TestExerciseKindsXvfb::itemOnScreen(const QGraphicsItem *graphics, const QPointF &inItem)
{
    vq::VarnelView *pageView = window->view();
    // Scrolled first and measured afterwards: scrolling moves the point on the screen. The
    // rectangle of one unit stands for the point, with 40 pixels kept free around it. The result
    // holds until the view is scrolled again.
    pageView->ensureVisible(graphics->mapRectToScene(QRectF(inItem, QSizeF(1, 1))), 40, 40);
    return pageView->viewport()->mapToGlobal(pageView->mapFromScene(graphics->mapToScene(inItem)));
}

bool TestExerciseKindsXvfb::clickAt(const QPoint &at, QString *problem)
{
    // Moving and pressing go out in one xdotool call, so nothing else can move the pointer between
    // them. False means that xdotool itself failed and not that the click missed its target.
    return vqtest::runXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                           QStringLiteral("click"), QStringLiteral("1")},
                          problem);
}

void TestExerciseKindsXvfb::countingFrameGame()
{
    QString seen;
    int page = 0;
    const int id = insertGame("actionInsGame9Cfg", countingFrameAuthor(), &page, &seen);
    QVERIFY2(id > 0 && page > 0, qPrintable(seen));

    // The deck of 3 dragged by its middle to that point of the strip (in
    // units of the strip, from its start; rows of its height below its
    // top): the cards that lie on the strip, value and unit.
    const auto lay = [this, id](double units, double rows, QString *seen) -> QString {
        // The item is found anew in each round, since it may be built later than the page. It has
        // to be stored in the member before js() is called, as js() runs in that item; the order
        // of the conditions takes care of it.
        if (!vqtest::waitUntil([&]() {
                item = dynamic_cast<vq::WebGameItem *>(window->itemById(id));
                return item && !item->isLoading
                       && js(QStringLiteral("!!(window.game && game.configLoaded && game.layouts > 1)")).toBool();
            })) {
            *seen = QStringLiteral("no counting frame laid out");
            return QString();
        }
        // One script reads the geometry in a single run, so the numbers belong together. decks[2]
        // is the deck of 3, the decks being counted from 0. x, y, w and h are the card's, the
        // names with l describe the strip, and g is the length of one of its units.
        const QVariantMap d = js(QStringLiteral("(function(){var d=game.decks[2],c=game.counter,"
                                                "r=game.view.getBoundingClientRect();"
                                                "return {x:d.x,y:d.y,w:d.width,h:d.height,lx:c.x,ly:c.y,"
                                                "g:c.grid,lh:c.height,vx:r.left,vy:r.top,s:game.scale};})()"))
                                  .toMap();
        const auto at = [&](const char *name) { return d.value(QLatin1String(name)).toDouble(); };
        const auto onScreen = [&](double x, double y) {
            // The game counts in its own units: divided by the scale and moved by the corner of
            // its view they become pixels of the page, which the item shares as its coordinates.
            // At a scale of 2 and a view at 10, the unit 100 lies at 10 + 50 = 60.
            return itemOnScreen(item, QPointF(at("vx") + x / at("s"), at("vy") + y / at("s")));
        };
        const double px = at("x") + at("w") / 2;
        const double py = at("y") + at("h") / 2;
        // The card is held by its middle, so half its width is added: its left edge then arrives
        // exactly at the wanted number of units. For 2.4 units the edge is let go between 2 and 3.
        const double tx = at("lx") + units * at("g") + at("w") / 2;
        const double ty = at("ly") + rows * at("lh") + at("h") / 2;
        if (!dragBetween(onScreen(px, py), onScreen(tx, ty), seen))
            return QString();
        // Cards on their way back to a deck are left out, so a card that was refused does not show
        // up here even while it still moves. The place is the distance from the start of the strip
        // in units, rounded to hundredths.
        const QString cards = QStringLiteral(
            "(function(){var c=game.counter;return game.cards.filter(function(k){return !k.returning;})"
            ".map(function(k){return k.value+'@'+Math.round((k.x-c.x)/c.grid*100)/100"
            "+(Math.abs(k.y-c.y)<0.5?' on the strip':' off it');}).join(' ');})()");
        QString lying;
        // Read repeatedly, as the card still moves into place after it is let go; the lambda keeps
        // the latest reading for the return.
        vqtest::waitSteady([&]() { return lying = js(cards).toString(); });
        return lying;
    };
    // Let go at 2.4 units and a tenth of the strip's height below its top, the card has to settle
    // on the nearest unit: value 3 at 2, exactly on the strip's line.
    QString lying = lay(2.4, 0.1, &seen);
    QVERIFY2(lying == QLatin1String("3@2 on the strip"), qPrintable(lying + QStringLiteral(" | ") + seen));
    QVERIFY(saveAndReopen(page));
    // The old item went with the page that was closed. Without this the pointer would dangle until
    // the wait in lay() finds the new one.
    item = nullptr;
    // Dropped well below the strip: back to its deck.
    lying = lay(2.4, 3, &seen);
    QVERIFY2(lying.isEmpty(), qPrintable(lying + QStringLiteral(" | ") + seen));
    // "Upravit hru..." with a new task: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, newTask(), [this, id]() { return gameTask(id); }, QString::fromUtf8(editedTask),
        [&](bool right, QString *problem) -> QString { problem->clear();
            item = nullptr;
            // A card back in its deck reads as an empty text, and so does a play that failed.
            // Since the problem is cleared before the play, an empty text without a problem means
            // that the card went back, and it is given a name that editedGamePlays() can compare.
            const QString on = lay(2.4, right ? 0.1 : 3, problem);
            return right || !on.isEmpty() || !problem->isEmpty() ? on : QStringLiteral("back to its deck"); }, QStringLiteral("3@2 on the strip"),
        QStringLiteral("back to its deck"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

void TestExerciseKindsXvfb::gapGame()
{
    QString seen;
    int page = 0;
    const int id = insertGame("actionInsGame6Cfg", gapGameAuthor(), &page, &seen);
    QVERIFY2(id > 0 && page > 0, qPrintable(seen));

    // The gap clicked, the word chosen in its box by a click on its row,
    // then the answer box: what the answer box says of the text.
    const auto choose = [this, id](const QString &word, QString *seen) {
        // The game is played through its own widget: rectangles and states are read from it, while
        // clicks go through the screen as a pupil's would.
        vq::Game6Item *game = nullptr;
        vq::Game6ItemW *w = nullptr;
        int gap = -1;
        if (!vqtest::waitUntil([&]() {
                game = dynamic_cast<vq::Game6Item *>(window->itemById(id));
                w = game ? game->runtimeWidget() : nullptr;
                if (!w || !w->isPlaying() || !game->animation())
                    return false;
                // The first token that has options and a rectangle is the gap. An empty rectangle
                // means that the text is not laid out yet, so the wait goes on. Plain words have
                // no options and are passed over.
                const QList<vq::Game6Token> tokens = w->currentTokens();
                for (int i = 0; i < tokens.size() && gap < 0; ++i)
                    if (!tokens.at(i).options.isEmpty() && !tokens.at(i).rect.isEmpty())
                        gap = i;
                return gap >= 0;
            })) {
            *seen = QStringLiteral("no game with its gap shown");
            return QString();
        }
        // Copied, since the click and the choice change the game's tokens. The index of the gap
        // stays the same and is used below to read its new text.
        const vq::Game6Token token = w->currentTokens().at(gap);
        if (!clickAt(itemOnScreen(game, QPointF(token.rect.center())), seen))
            return QString();
        if (!vqtest::waitUntil([&]() { return w->choiceBox() && w->choiceBox()->isVisible(); })) {
            *seen = QStringLiteral("no choice box after a click on the gap");
            return QString();
        }
        vq::Game6ItemSelect *box = w->choiceBox();
        int row = -1;
        for (int i = 0; i < token.options.size(); ++i)
            if (token.options.at(i).text == word)
                row = i;
        // The rows are taken to be equally high: for a box of 60 pixels with two options a row has
        // 30, and the middle of row 1 lies at 30 + 15 = 45. rowAt() then has to confirm the point,
        // so another layout of the box is reported and not clicked at random.
        const int rowHeight = box->height() / qMax(1, int(token.options.size()));
        const QPoint inBox(box->width() / 2, rowHeight * row + rowHeight / 2);
        if (row < 0 || box->rowAt(inBox) != row) {
            *seen = QStringLiteral("no row for %1 in the box").arg(word);
            return QString();
        }
        // The box is a widget embedded in the scene through its proxy, so a point of it is turned
        // into scene coordinates by way of that proxy item.
        if (!clickAt(itemOnScreen(box->graphicsProxyWidget(), QPointF(inBox)), seen))
            return QString();
        // The box closes with the choice and must not be used from here on; the wait asks for both
        // the closed box and the word in the gap.
        if (!vqtest::waitUntil([&]() { return !w->choiceBox() && w->currentTokens().at(gap).text == word; })) {
            *seen = QStringLiteral("the gap reads %1").arg(w->currentTokens().at(gap).text);
            return QString();
        }
        vq::Game6ItemAnimation *answer = game->animation();
        if (!clickAt(itemOnScreen(answer, answer->boundingRect().center()), seen))
            return QString();
        // The result of the wait is not needed, since the state is read again below. An answer
        // that was not evaluated gives an empty text, with both flags in *seen.
        vqtest::waitUntil([&]() { return w->isEvaluated(); });
        *seen = QStringLiteral("evaluated %1, solved %2").arg(w->isEvaluated()).arg(w->isSolved());
        return w->isEvaluated() ? answer->animationState() : QString();
    };
    QString state = choose(QStringLiteral("běží"), &seen);
    QVERIFY2(state == QLatin1String("correct"), qPrintable(state + QStringLiteral(" | ") + seen));
    QVERIFY(saveAndReopen(page));
    state = choose(QStringLiteral("letí"), &seen);
    QVERIFY2(state == QLatin1String("wrong"), qPrintable(state + QStringLiteral(" | ") + seen));
    // "Upravit hru..." with a sentence more in its text: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, gapTextLonger(), [this, id]() {
            // The tokens are joined because a sentence is spread over several of them. Finding the
            // new word is enough; the whole text is returned otherwise, so that a failed wait
            // reports what the game did show.
            auto *game = dynamic_cast<vq::Game6Item *>(window->itemById(id));
            QString text;
            for (const vq::Game6Token &token : game && game->runtimeWidget() ? game->runtimeWidget()->currentTokens()
                                                                             : QList<vq::Game6Token>())
                text += token.text;
            return text.contains(QStringLiteral("zpívá")) ? QStringLiteral("Kos zpívá") : text;
        }, QStringLiteral("Kos zpívá"),
        [&](bool right, QString *problem) -> QString { return choose(right ? QStringLiteral("běží") : QStringLiteral("letí"), problem); }, QStringLiteral("correct"),
        QStringLiteral("wrong"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

QPoint TestExerciseKindsXvfb::gameOnScreen(vq::GameItem *game, QWidget *runtime, const QPoint &inRuntime)
{
    QWidget *top = game->widget();
    // mapTo() asks for a parent of the widget, so the case in which the runtime widget is itself
    // the item's top widget is taken out. A button deep inside a game works too: the coordinates
    // are carried up to the top widget and from there to the item.
    return itemOnScreen(game, QPointF(runtime == top ? inRuntime : runtime->mapTo(top, inRuntime)));
}

bool TestExerciseKindsXvfb::dragBetween(const QPoint &start, const QPoint &end, QString *problem)
{
    // The whole drag is one call of xdotool, from the press to the release, so the button cannot
    // be left pressed by a call that fails to follow.
    QStringList moves{QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y()),
                      QStringLiteral("mousedown"), QStringLiteral("1")};
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // Multiplied first and divided afterwards, so the last step lands exactly on the end. For
        // a way of 5 pixels in 8 steps, 5 / 8 rounded first would be 1 and lead 8 pixels far. The
        // steps between give the program a movement to follow, where one jump would show it no
        // drag under way.
        const QPoint at = start + (end - start) * i / steps;
        moves << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
    }
    moves << QStringLiteral("mouseup") << QStringLiteral("1");
    return vqtest::runXdo(moves, problem);
}

void TestExerciseKindsXvfb::wordPiecesGame()
{
    QString seen;
    int page = 0;
    const int id = insertGame("actionInsGame7Cfg", wordPiecesAuthor(), &page, &seen);
    QVERIFY2(id > 0 && page > 0, qPrintable(seen));

    // The palette's cards dragged in that order onto the answer line: the
    // cards that stayed there, and whether the word is complete.
    const auto lay = [this, id](const QStringList &order, QString *seen) -> QString {
        vq::Game7Item *game = nullptr;
        vq::Game7ItemW *w = nullptr;
        if (!vqtest::waitUntil([&]() {
                game = dynamic_cast<vq::Game7Item *>(window->itemById(id));
                w = game ? game->runtimeWidget() : nullptr;
                // Three slots and four cards are the content given by wordPiecesAuthor(); with
                // these in place the game is laid out and its rectangles can be used.
                return w && w->isVisible() && w->answerSlots().size() == 3 && w->paletteList().size() == 4;
            })) {
            *seen = QStringLiteral("no game with its three slots and four cards");
            return QString();
        }
        for (const QString &text : order) {
            QRect card;
            // The palette is searched again for each card, as the list and its rectangles change
            // when a card has been placed. A card that is not there leaves the rectangle empty.
            for (const vq::Game7Piece *piece : w->paletteList())
                if (piece->text == text)
                    card = piece->rect;
            if (card.isEmpty()) {
                *seen = QStringLiteral("no card %1 in the palette").arg(text);
                return QString();
            }
            // Each card is let go in the middle of the answer line, whichever slot is next. The
            // game decides whether it stays there or goes home.
            const QPoint drop = w->answerRect.center();
            if (!dragBetween(gameOnScreen(game, w, card.center()), gameOnScreen(game, w, drop), seen))
                return QString();
            // Each card back home or in its slot before the next is taken.
            if (!vqtest::waitUntil([&]() {
                    for (const vq::Game7Piece *piece : w->allPieces())
                        if (piece->animating)
                            return false;
                    return true;
                })) {
                *seen = QStringLiteral("a card still moving after %1").arg(text);
                return QString();
            }
        }
        // The cards are listed in the game's own order of pieces; the order in which they were
        // dropped is not visible in this text. Whether the word is right is told by "solved" or
        // "open".
        QStringList placed;
        for (const vq::Game7Piece *piece : w->allPieces())
            if (piece->placed)
                placed << piece->text;
        return placed.join(QLatin1Char(' ')) + (w->isSolved() ? QStringLiteral(" solved") : QStringLiteral(" open"));
    };
    QString laid = lay({QStringLiteral("ko"), QStringLiteral("čič"), QStringLiteral("ka")}, &seen);
    QCOMPARE(laid, QStringLiteral("ko čič ka solved"));
    QVERIFY(saveAndReopen(page));
    // Dropped in the order "čič", "pes", "ko": the first is not the card the word begins with and
    // goes home, "pes" does not belong in it at all, and "ko" is right as the first. So one card
    // stays and the word is open.
    laid = lay({QStringLiteral("čič"), QStringLiteral("pes"), QStringLiteral("ko")}, &seen);
    QCOMPARE(laid, QStringLiteral("ko open"));
    // "Upravit hru..." with a new task: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, newTask(), [this, id]() { return gameTask(id); }, QString::fromUtf8(editedTask),
        [&](bool right, QString *problem) -> QString { return right ? lay({QStringLiteral("ko"), QStringLiteral("čič"), QStringLiteral("ka")}, problem)
                         : lay({QStringLiteral("čič"), QStringLiteral("pes"), QStringLiteral("ko")}, problem); }, QStringLiteral("ko čič ka solved"),
        QStringLiteral("ko open"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

void TestExerciseKindsXvfb::calendarsGame()
{
    QString seen;
    int page = 0;
    const int id = insertGame("actionInsGame8Cfg", calendarsAuthor(sandbox.path()), &page, &seen);
    QVERIFY2(id > 0 && page > 0, qPrintable(seen));

    // Each calendar pressed that many times: how many of them show a right
    // page, of how many.
    const auto leaf = [this, id](int presses, QString *seen) -> QString {
        vq::Game8Item *game = nullptr;
        vq::Game8ItemW *w = nullptr;
        if (!vqtest::waitUntil([&]() {
                game = dynamic_cast<vq::Game8Item *>(window->itemById(id));
                w = game ? game->runtimeWidget() : nullptr;
                return w && w->isVisible() && w->cards().size() == 2 && !w->cards().first().rect.isEmpty();
            })) {
            *seen = QStringLiteral("no game with its two calendars");
            return QString();
        }
        for (int card = 0; card < 2; ++card) {
            for (int i = 0; i < presses; ++i) {
                // The page before the press is remembered and the next press waits until it has
                // changed. Two presses close together could otherwise fall into one turn of the
                // page and leave the calendar one page short.
                const int before = w->cards().at(card).currentPage();
                if (!clickAt(gameOnScreen(game, w, w->cards().at(card).rect.center()), seen))
                    return QString();
                if (!vqtest::waitUntil([&]() { return w->cards().at(card).currentPage() != before; })) {
                    *seen = QStringLiteral("calendar %1 stays on page %2").arg(card).arg(before);
                    return QString();
                }
            }
        }
        // The game's own count of calendars on a right page, out of the number shown, so "2 of 2"
        // after one press each.
        return QStringLiteral("%1 of %2").arg(w->solvedCount()).arg(w->cards().size());
    };
    QString shown = leaf(1, &seen);
    QVERIFY2(shown == QLatin1String("2 of 2"), qPrintable(shown + QStringLiteral(" | ") + seen));
    QVERIFY(saveAndReopen(page));
    // Two presses lead past the right first page to the wrong second one in both calendars, so
    // none of them counts.
    shown = leaf(2, &seen);
    QVERIFY2(shown == QLatin1String("0 of 2"), qPrintable(shown + QStringLiteral(" | ") + seen));
    // "Upravit hru..." with a new task: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, newTask(), [this, id]() { return gameTask(id); }, QString::fromUtf8(editedTask),
        [&](bool right, QString *problem) -> QString { return leaf(right ? 1 : 2, problem); }, QStringLiteral("2 of 2"),
        QStringLiteral("0 of 2"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

void TestExerciseKindsXvfb::markWordsGame()
{
    QString seen;
    int page = 0;
    const int id = insertGame("actionInsGame10Cfg", markWordsAuthor(), &page, &seen);
    QVERIFY2(id > 0 && page > 0, qPrintable(seen));

    // The word's letters marked by a drag from its first to its last: how
    // many letters were found and how many flash red.
    const auto mark = [this, id](const QString &word, QString *seen) -> QString {
        vq::Game10Item *game = nullptr;
        vq::Game10ItemW *w = nullptr;
        int number = -1;
        if (!vqtest::waitUntil([&]() {
                game = dynamic_cast<vq::Game10Item *>(window->itemById(id));
                w = game ? game->runtimeWidget() : nullptr;
                if (!w || !w->isPlaying() || w->currentLevel() < 0 || w->letters().isEmpty())
                    return false;
                // Letters know their word by its number in the level's list. The number is looked
                // up from the level, so the test does not depend on the order the author gave the
                // words in.
                number = w->levelList().at(w->currentLevel()).words.indexOf(word);
                return number >= 0 && !w->letters().first().cell.isEmpty();
            })) {
            *seen = QStringLiteral("no game with its letters laid out");
            return QString();
        }
        QRect first;
        QRect last;
        // The letters of a word follow one another in the list: the first match gives the start of
        // the drag and the last one its end. For "pes" that is from the cell of "p" to the cell of
        // "s".
        for (const vq::Game10Letter &letter : w->letters()) {
            if (letter.word != number)
                continue;
            if (first.isEmpty())
                first = letter.cell;
            last = letter.cell;
        }
        if (!dragBetween(itemOnScreen(game, QPointF(first.center())), itemOnScreen(game, QPointF(last.center())),
                         seen))
            return QString();
        QString result;
        // Counted inside the wait and kept from the round that saw something, since the red of a
        // wrong word is a flash and would be gone if it were read afterwards. A found letter is
        // one that is no longer active. For "pes" this gives "found 3 red 0", for the word not to
        // be found "found 0 red 3".
        vqtest::waitUntil([&]() {
            int found = 0;
            int red = 0;
            for (const vq::Game10Letter &letter : w->letters()) {
                found += letter.active ? 0 : 1;
                red += letter.active && letter.color == QColor(Qt::red) ? 1 : 0;
            }
            result = QStringLiteral("found %1 red %2").arg(found).arg(red);
            return found + red > 0;
        });
        return result;
    };
    QString marked = mark(QStringLiteral("pes"), &seen);
    QVERIFY2(marked == QLatin1String("found 3 red 0"), qPrintable(marked + QStringLiteral(" | ") + seen));
    QVERIFY(saveAndReopen(page));
    marked = mark(QStringLiteral("les"), &seen);
    QVERIFY2(marked == QLatin1String("found 0 red 3"), qPrintable(marked + QStringLiteral(" | ") + seen));
    // "Upravit hru..." with a word more: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, markWordsMore(), [this, id]() {
            auto *game = dynamic_cast<vq::Game10Item *>(window->itemById(id));
            vq::Game10ItemW *w = game ? game->runtimeWidget() : nullptr;
            QStringList words = w && !w->levelList().isEmpty() ? w->levelList().first().words : QStringList();
            words.sort();
            return words.join(QLatin1Char(' '));
        }, QStringLiteral("kos les lev pes"),
        [&](bool right, QString *problem) -> QString { return mark(right ? QStringLiteral("pes") : QStringLiteral("les"), problem); }, QStringLiteral("found 3 red 0"),
        QStringLiteral("found 0 red 3"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

void TestExerciseKindsXvfb::recognitionGame()
{
    QString seen;
    int page = 0;
    const int id = insertGame("actionInsGame11Cfg", recognitionAuthor(), &page, &seen);
    QVERIFY2(id > 0 && page > 0, qPrintable(seen));

    // turnAll: each card pressed up to the middle and back home, then the
    // end pressed; otherwise the end pressed at once. Whether the level's
    // end is shown and how many cards lie face up.
    const auto play = [this, id](bool turnAll, QString *seen) -> QString {
        vq::Game11Item *game = nullptr;
        vq::Game11ItemW *w = nullptr;
        if (!vqtest::waitUntil([&]() {
                game = dynamic_cast<vq::Game11Item *>(window->itemById(id));
                w = game ? game->runtimeWidget() : nullptr;
                // The two cards come from the level of 1 x 2 the author made; the rectangle of the
                // first tells whether they have been laid out.
                return w && w->isVisible() && w->cards().size() == 2 && !w->cards().first().rect.isEmpty();
            })) {
            *seen = QStringLiteral("no game with its two cards");
            return QString();
        }
        // Played by hand: the speed menu's first choice.
        if (w->isMenuShown()) {
            // The button's geometry is given in the coordinates of its parent, which is taken to
            // be the game's widget, so the point is converted from there. value(0) gives null when
            // the menu has no buttons.
            QPushButton *manual = w->speedMenu().buttonList().value(0);
            if (!manual || !clickAt(gameOnScreen(game, w, manual->geometry().center()), seen))
                return QString();
            if (!vqtest::waitUntil([&]() { return !w->isMenuShown(); })) {
                *seen = QStringLiteral("the speed menu stays");
                return QString();
            }
        }
        // A card that moves or is being turned over would take no press as meant, so still() must
        // hold before the next one.
        const auto still = [&]() {
            for (const vq::Game11Card &card : w->cards())
                if (card.moving || card.flipState != 0)
                    return false;
            return true;
        };
        // The condition holds turnAll, so a play that goes straight for the end skips the loop.
        // The numbers 0 and 1 stand for the presses and not for cards, since the order of the
        // cards changes with each press.
        for (int i = 0; turnAll && i < 2; ++i) {
            QRect home;
            for (const vq::Game11Card &card : w->cards())
                if (!card.faceUp && home.isEmpty())
                    home = card.rect;
            if (home.isEmpty()) {
                *seen = QStringLiteral("no card face down for the press %1").arg(i);
                return QString();
            }
            // Up into the middle, then back home; the pressed card is drawn
            // last.
            const QRect middle = w->centredSquare();
            for (const QRect &to : {middle, home}) {
                // On the way up the card is pressed at its home and must arrive in the middle; on
                // the way back it is pressed in the middle and must arrive at home. One loop body
                // does both with the roles changed.
                const QRect from = to == middle ? home : middle;
                if (!clickAt(gameOnScreen(game, w, from.center()), seen))
                    return QString();
                if (!vqtest::waitUntil([&]() {
                        // The pressed card becomes the last of the list, so it is read from there
                        // and not by an index found before the press. It has arrived when nothing
                        // moves, its face is up and its rectangle is the target.
                        const vq::Game11Card card = w->cards().last();
                        return still() && card.faceUp && card.rect == to;
                    })) {
                    const vq::Game11Card card = w->cards().last();
                    *seen = QStringLiteral("card %1 not arrived: moving %2, flip %3, up %4")
                                .arg(i)
                                .arg(card.moving)
                                .arg(card.flipState)
                                .arg(card.faceUp);
                    return QString();
                }
            }
        }
        // A game without a back button is pressed near its lower left corner, 5 pixels from both
        // edges.
        const QPoint end = w->backButton().isNull() ? QPoint(5, w->height() - 5)
                                                     : w->backButton().pictureRect.center();
        if (!clickAt(gameOnScreen(game, w, end), seen))
            return QString();
        // With the cards turned, the end is expected and gets the full waiting time. With the end
        // pressed at once it must not appear, and a wait for something that stays away takes its
        // whole time, so 1.5 seconds are allowed there.
        vqtest::waitUntil([&]() { return w->isFinalShowing(); }, turnAll ? vqtest::waitMs : 1500);
        int up = 0;
        for (const vq::Game11Card &card : w->cards())
            up += card.faceUp ? 1 : 0;
        return QStringLiteral("end %1, %2 up").arg(w->isFinalShowing() ? QStringLiteral("shown")
                                                                        : QStringLiteral("not shown"))
            .arg(up);
    };
    QString played = play(true, &seen);
    QVERIFY2(played == QLatin1String("end shown, 2 up"), qPrintable(played + QStringLiteral(" | ") + seen));
    QVERIFY(saveAndReopen(page));
    played = play(false, &seen);
    QVERIFY2(played == QLatin1String("end not shown, 0 up"), qPrintable(played + QStringLiteral(" | ") + seen));
    // "Upravit hru..." with a new task: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, newTask(), [this, id]() { return gameTask(id); }, QString::fromUtf8(editedTask),
        [&](bool right, QString *problem) -> QString { return play(right, problem); }, QStringLiteral("end shown, 2 up"),
        QStringLiteral("end not shown, 0 up"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

QVariant TestExerciseKindsXvfb::js(const QString &script)
{
    return item ? item->page()->mainFrame()->evaluateJavaScript(script) : QVariant();
}


QPoint TestExerciseKindsXvfb::onScreen(const QString &selector, double shareX, double shareY, int nth)
{
    // The box is measured by the page itself, then the share is added: 0.5 is the middle and 0.1
    // lies just inside the corner. A share may go beyond 1; the scene's play uses 4.5, which is
    // 270 pixels below the top of an element 60 high. The selector stands between single quotes
    // and must not hold any.
    const QVariantMap box = js(QStringLiteral("(function(){var e=document.querySelectorAll('%1')[%4];"
                                              "if(!e)return null;var r=e.getBoundingClientRect();"
                                              "return {x:r.left+r.width*%2,y:r.top+r.height*%3};})()")
                                   .arg(selector)
                                   .arg(shareX)
                                   .arg(shareY)
                                   .arg(nth))
                                .toMap();
    // A null from the script becomes an empty map, and the null point tells the callers that there
    // is no such element. That is why they test isNull() before they use the point.
    if (box.isEmpty())
        return QPoint();
    // Pixels of the page serve directly as coordinates of the item; the item's mapping to the
    // scene and the view then accounts for its place and for the zoom of the page.
    const QPointF onPage(box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble());
    vq::VarnelView *pageView = window->view();
    pageView->ensureVisible(item->mapRectToScene(QRectF(onPage, QSizeF(1, 1))), 40, 40);
    return pageView->viewport()->mapToGlobal(pageView->mapFromScene(item->mapToScene(onPage)));
}

bool TestExerciseKindsXvfb::clickText(const QString &selector, const QString &text, QString *problem)
{
    // The text has to match exactly, spaces included. The script gives -1 for no match. Without a
    // page the result converts to 0, and click() then reports the missing element. Both texts are
    // put in by one call of arg(), so a percent sign in the first is not taken for a place of the
    // second.
    const int nth = js(QStringLiteral("(function(){var e=document.querySelectorAll('%1');"
                                      "for(var i=0;i<e.length;++i)if(e[i].textContent==='%2')return i;return -1;})()")
                           .arg(selector, text))
                        .toInt();
    if (nth < 0) {
        *problem = QStringLiteral("no %1 reads %2").arg(selector, text);
        return false;
    }
    return click(selector, problem, nth);
}

bool TestExerciseKindsXvfb::type(const QString &text, QString *problem)
{
    // The keys go to whatever has the focus, so a click into the field has to come first. The 60
    // milliseconds between them let the page handle one key before the next arrives.
    return vqtest::runXdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text}, problem);
}

bool TestExerciseKindsXvfb::click(const QString &selector, QString *problem, int nth)
{
    const QPoint at = onScreen(selector, 0.5, 0.5, nth);
    if (at.isNull()) {
        *problem = QStringLiteral("no %1 on the page").arg(selector);
        return false;
    }
    return vqtest::runXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                           QStringLiteral("click"), QStringLiteral("1")},
                          problem);
}

bool TestExerciseKindsXvfb::drag(const QString &from, const QString &to, QString *problem)
{
    // Held a little inside the element's corner and let go well inside the
    // target, as a pupil drops a card into a box.
    const QPoint start = onScreen(from, 0.1, 0.1);
    const QPoint end = onScreen(to, 0.3, 0.3);
    if (start.isNull() || end.isNull()) {
        *problem = QStringLiteral("no %1 or %2 on the page").arg(from, to);
        return false;
    }
    QStringList moves{QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y()),
                      QStringLiteral("mousedown"), QStringLiteral("1")};
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // The same division of the way as in dragBetween(): from x = 100 to 180 the pointer passes
        // 110, 120 and so on and ends exactly on 180.
        const QPoint at = start + (end - start) * i / steps;
        moves << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
    }
    moves << QStringLiteral("mouseup") << QStringLiteral("1");
    return vqtest::runXdo(moves, problem);
}

bool TestExerciseKindsXvfb::waitForPlayer(int id, QString *seen)
{
    // The item from an earlier page or from before an edit may be deleted by now, so it is dropped
    // before the search. When the wait succeeds the member points to the new item, and the play
    // and the score script work on it.
    item = nullptr;
    const bool shown = vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::WebItem *>(window->itemById(id));
        return item && !item->isLoading
               && js(QStringLiteral("document.body.getAttribute('data-state')")).toString()
                      == QLatin1String("shown");
    });
    // Two reasons are told apart: the item is there but its player has not reached the state
    // "shown", or the page has no such item.
    if (!shown)
        *seen = item ? QStringLiteral("the player is not shown: ")
                           + js(QStringLiteral("document.body.getAttribute('data-state')")).toString()
                     : QStringLiteral("no exercise %1 on the page").arg(id);
    return shown;
}

void TestExerciseKindsXvfb::addColumns()
{
    // The order here is the order in which the rows give their values with <<, and the names and
    // types must agree with the QFETCH lines in playKind(). A column added in one place has to be
    // added in all three.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("byWizard");
    QTest::addColumn<ModalAnswerer::DialogFiller>("author");
    QTest::addColumn<QString>("score");   // what the page says of the answers, a script
    QTest::addColumn<QString>("fresh");   // what it says before an answer
    QTest::addColumn<Play>("right");
    QTest::addColumn<QString>("afterRight");
    QTest::addColumn<Play>("wrong");
    QTest::addColumn<QString>("afterWrong");
}

void TestExerciseKindsXvfb::textTemplates_data()
{
    addColumns();

    QTest::newRow("template 2: choices in a text")
        << QStringLiteral("actionInsTmpl2Cfg") << false << choicesAuthor() << textOf(QStringLiteral("#tmpl2-counter"))
        << QStringLiteral("Správně: 0 Chyba: 0")
        << Play([](TestExerciseKindsXvfb *t, QString *p) { return t->click(QStringLiteral("[data-option=\"pes\"]"), p); })
        << QStringLiteral("Správně: 1 Chyba: 0")
        << Play([](TestExerciseKindsXvfb *t, QString *p) { return t->click(QStringLiteral("[data-option=\"kos\"]"), p); })
        << QStringLiteral("Správně: 0 Chyba: 1");
    // The score text and the result are joined with a space. Before the end the result is empty,
    // and the trailing space disappears because playKind() simplifies what it reads, so the fresh
    // state is plain "Skóre: 0".
    QTest::newRow("template 19: hangman")
        << QStringLiteral("actionInsTmpl19Cfg") << false << hangmanAuthor()
        << QStringLiteral("%1+' '+document.getElementById('exc-question-area').getAttribute('data-result')")
               .arg(textOf(QStringLiteral("#exc-counter")))
        << QStringLiteral("Skóre: 0")
        << Play([](TestExerciseKindsXvfb *t, QString *p) {
               // Three right letters complete "PES" and win. In the other play a single X is
               // enough to lose, because hangmanAuthor() set the limit of mistakes to one.
               for (const char *letter : {"P", "E", "S"})
                   if (!t->click(QStringLiteral(".exc-key[data-letter=\"%1\"]").arg(QLatin1String(letter)), p))
                       return false;
               return true;
           })
        << QStringLiteral("Skóre: 1 won")
        << Play([](TestExerciseKindsXvfb *t, QString *p) { return t->click(QStringLiteral(".exc-key[data-letter=\"X\"]"), p); })
        << QStringLiteral("Skóre: 0 lost");
    // The lambda keeps the pointer to the word; that is safe with string literals, which live as
    // long as the program.
    const auto crossword = [](const char *word) {
        return Play([word](TestExerciseKindsXvfb *t, QString *p) {
            // The click gives the row the focus, so that the typed letters land in it, and the
            // last click has the answers counted. The word is typed in small letters though the
            // author gave "PES", so the play also shows that the player accepts them as the same.
            // "kos" has the same length and fills the row with wrong letters.
            return t->click(QStringLiteral(".exc-row[data-row=\"0\"] .exc-cell"), p)
                   && t->type(QLatin1String(word), p) && t->click(QStringLiteral("#exc-done"), p);
        });
    };
    QTest::newRow("template 12: crossword")
        << QStringLiteral("actionInsTmpl12Cfg") << true << crosswordAuthor() << textOf(QStringLiteral("#exc-counter"))
        << QStringLiteral("Správně: 0 Chyba: 0") << crossword("pes") << QStringLiteral("Správně: 1 Chyba: 0")
        << crossword("kos") << QStringLiteral("Správně: 0 Chyba: 1");
}

void TestExerciseKindsXvfb::quizTemplates_data()
{
    addColumns();
    // The last answer and the score are read together, because the score alone cannot tell a wrong
    // answer from none: it is "0,0" in both cases. With the first part they read "null 0,0" before
    // an answer and "wrong 0,0" after a wrong one.
    const QString quizScore = QStringLiteral("document.body.getAttribute('data-last')+' '+"
                                             "document.body.getAttribute('data-score')");
    // An answer is chosen first and judged by the second click. The numbers follow the order in
    // quizAuthor(): 0 is "4" and 1 is "5".
    const auto quizAnswer = [](const char *answer) {
        return Play([answer](TestExerciseKindsXvfb *t, QString *p) {
            return t->click(QStringLiteral("#q-answers .q-answer[data-answer=\"%1\"]").arg(QLatin1String(answer)), p)
                   && t->click(QStringLiteral("#q-result"), p);
        });
    };
    QTest::newRow("template 11: quiz") << QStringLiteral("actionInsTmpl11Cfg") << true << quizAuthor() << quizScore
                                       << QStringLiteral("null 0,0") << quizAnswer("0") << QStringLiteral("right 1,0")
                                       << quizAnswer("1") << QStringLiteral("wrong 0,0");
    // The index is the place of the answer in secretWordAuthor(): 0 for "Pes", 1 for "Kočka". In
    // both plays the word is "P", since it is made from the right answer; the difference lies in
    // the score before it.
    const auto secretAnswer = [](const char *index) {
        return Play([index](TestExerciseKindsXvfb *t, QString *p) {
            return t->click(QStringLiteral("#exc-answers .exc-answer[data-index=\"%1\"]").arg(QLatin1String(index)), p)
                   && t->click(QStringLiteral("#exc-done"), p);
        });
    };
    // "Hotovo" scores the answers and reveals the secret word.
    QTest::newRow("template 14: secret-word quiz")
        << QStringLiteral("actionInsTmpl14Cfg") << true << secretWordAuthor()
        << QStringLiteral("String(document.body.getAttribute('data-score'))+' '+"
                          "String(document.getElementById('exc-word').getAttribute('data-word'))")
        << QStringLiteral("null") << secretAnswer("0") << QStringLiteral("1 P") << secretAnswer("1")
        << QStringLiteral("0 P");
    // The same author serves this kind as well, because its wizard is built with the question page
    // that quizAuthor() knows, and its player answers to the same selectors and score.
    QTest::newRow("template 24: quiz") << QStringLiteral("actionInsTmpl24Cfg") << true << quizAuthor() << quizScore
                                       << QStringLiteral("null 0,0") << quizAnswer("0") << QStringLiteral("right 1,0")
                                       << quizAnswer("1") << QStringLiteral("wrong 0,0");
}

void TestExerciseKindsXvfb::choiceTemplates_data()
{
    addColumns();
    // Two marks choose the ends of the interval and the check button judges it. The author's
    // answer covers 0 to 100, so 0 to 100 is right, and 0 to 50 has one end wrong.
    const auto marks = [](int from, int to) {
        return Play([from, to](TestExerciseKindsXvfb *t, QString *p) {
            return t->click(QStringLiteral(".exc-mark[data-value=\"%1\"]").arg(from), p)
                   && t->click(QStringLiteral(".exc-mark[data-value=\"%1\"]").arg(to), p)
                   && t->click(QStringLiteral("#exc-check"), p);
        });
    };
    QTest::newRow("template 15: number line")
        << QStringLiteral("actionInsTmpl15Cfg") << false << numberLineAuthor()
        << QStringLiteral("String(document.body.getAttribute('data-result'))") << QStringLiteral("null")
        << marks(0, 100) << QStringLiteral("right") << marks(0, 50) << QStringLiteral("wrong");

    // The level's flash runs out before its cards are offered.
    const auto blinking = [](const char *card) {
        return Play([card](TestExerciseKindsXvfb *t, QString *p) {
            if (!t->click(QStringLiteral("#t23-speed-1"), p))
                return false;
            // The cards can be chosen when the phase is "answer"; a click during the flash would
            // find none. The phase reached instead is reported, which tells a flash that does not
            // end from a game that was not started.
            if (!vqtest::waitUntil([t]() { return t->phase() == QLatin1String("answer"); })) {
                *p = QStringLiteral("no cards offered, phase ") + t->phase();
                return false;
            }
            return t->clickText(QStringLiteral(".t23-box"), QLatin1String(card), p);
        });
    };
    QTest::newRow("template 23: blinking text")
        << QStringLiteral("actionInsTmpl23Cfg") << false << blinkingAuthor()
        << QStringLiteral("document.body.getAttribute('data-phase')+' '+")
               + textOf(QStringLiteral("#t23-score"))
        << QStringLiteral("menu") << blinking("pes") << QStringLiteral("final Správně: 1 z 1") << blinking("kos")
        << QStringLiteral("final Správně: 0 z 1");
}

void TestExerciseKindsXvfb::sumTemplates_data()
{
    addColumns();
    // Each copy of a summand's card dragged onto a field of its own: deck
    // and field numbers.
    const auto lay = [](const QList<QPair<int, int>> &cards) {
        // A pair is the number of the deck and the number of the field. For "1+2" the right play
        // lays the card of deck 0 once and the card of deck 1 twice, one card for the 1 and two
        // for the 2, in the fields 0, 1 and 2. One card alone is checked as wrong.
        return Play([cards](TestExerciseKindsXvfb *t, QString *p) {
            for (const auto &card : cards)
                if (!t->drag(QStringLiteral(".exc-deck[data-card=\"%1\"] .exc-card").arg(card.first),
                             QStringLiteral(".exc-field[data-field=\"%1\"]").arg(card.second), p))
                    return false;
            return t->click(QStringLiteral("#exc-check"), p);
        });
    };
    QTest::newRow("template 21: sums from cards")
        << QStringLiteral("actionInsTmpl21Cfg") << false << cardSumsAuthor(sandbox.path())
        << QStringLiteral("String(document.body.getAttribute('data-result'))") << QStringLiteral("null")
        << lay({{0, 0}, {1, 1}, {1, 2}}) << QStringLiteral("right") << lay({{0, 0}}) << QStringLiteral("wrong");

    // The start value, then the end of each jump; the right end of the last
    // one shows the end picture.
    const auto jumps = [](const QList<int> &values) {
        // For "3 + 4" the first click is the start value 3 and the second the end of the jump, 3 +
        // 4 = 7. A first click on 4 is wrong at once, so that play has one value.
        return Play([values](TestExerciseKindsXvfb *t, QString *p) {
            for (int value : values)
                if (!t->click(QStringLiteral(".t20-mark[data-value=\"%1\"]").arg(value), p))
                    return false;
            return true;
        });
    };
    QTest::newRow("template 20: number line with sums")
        << QStringLiteral("actionInsTmpl20Cfg") << false << sumLineAuthor(sandbox.path())
        << QStringLiteral("String(document.body.getAttribute('data-feedback'))+' '+"
                          "String(document.body.getAttribute('data-final'))")
        << QString() << jumps({3, 7}) << QStringLiteral("shown") << jumps({4})
        << QStringLiteral("wrong");
}

void TestExerciseKindsXvfb::cardTemplates_data()
{
    addColumns();
    // Item 1 is "Ryba" and container 1 "Ve vodě", numbered from 1 in the order sortingAuthor()
    // entered them. Dropping the same item into container 2 makes the wrong play.
    QTest::newRow("template 8: sorting into containers")
        << QStringLiteral("actionInsTmpl8Cfg") << false << sortingAuthor() << textOf(QStringLiteral("#exc-counter"))
        << QStringLiteral("Správně: 0 Chyba: 0")
        << Play([](TestExerciseKindsXvfb *t, QString *p) {
               return t->drag(QStringLiteral("#exc-item-1"), QStringLiteral("#exc-container-1"), p);
           })
        << QStringLiteral("Správně: 1 Chyba: 0")
        << Play([](TestExerciseKindsXvfb *t, QString *p) {
               return t->drag(QStringLiteral("#exc-item-1"), QStringLiteral("#exc-container-2"), p);
           })
        << QStringLiteral("Správně: 0 Chyba: 1");
    // The cards lie shuffled: a pair is found by its number.
    const QString memoryScore = QStringLiteral(
        "document.querySelector('#t7-player1 .t7-count').textContent+' '+"
        "document.querySelectorAll('.t7-card[data-found=\"true\"]').length+' '+"
        "document.body.getAttribute('data-game')");
    // The cards of a pair share its number, and nth chooses between them in the order of the page.
    // Pair 0 with nth 0 and 1 turns up both of its cards: one point and two cards found. The first
    // cards of pairs 0 and 1 do not match, which leaves the score at 0 and the game in the state
    // "waiting".
    const auto pick = [](const char *first, int firstNth, const char *second, int secondNth) {
        return Play([=](TestExerciseKindsXvfb *t, QString *p) {
            return t->click(QStringLiteral(".t7-card[data-pair=\"%1\"]").arg(QLatin1String(first)), p, firstNth)
                   && t->click(QStringLiteral(".t7-card[data-pair=\"%1\"]").arg(QLatin1String(second)), p, secondNth);
        });
    };
    QTest::newRow("template 7: memory cards")
        << QStringLiteral("actionInsTmpl7Cfg") << false << memoryAuthor() << memoryScore
        << QStringLiteral("0 0 playing") << pick("0", 0, "0", 1) << QStringLiteral("1 2 playing")
        << pick("0", 0, "1", 0) << QStringLiteral("0 0 waiting");
}

void TestExerciseKindsXvfb::listeningGame()
{
    QStringList sounds;
    int pitch = 300;
    // The sounds are made here with sox, half a second of a sine tone at 300 and at 400 Hz, so the
    // test needs no sound files of its own but does need sox to be installed. Different tones make
    // the two files differ.
    for (const char *name : {"pes.wav", "kos.wav"}) {
        sounds << sandbox.path() + QLatin1Char('/') + QLatin1String(name);
        QString err;
        QString why;
        QCOMPARE(vqtest::runWithTimeout(QStringLiteral("sox"),
                                        {"-n", "-r", "8000", "-c", "1", sounds.last(), "synth", "0.5", "sine",
                                         QString::number(pitch)},
                                        vqtest::waitMs, nullptr, &err, &why),
                 0);
        pitch += 100;
    }
    {
        ModalAnswerer answers;
        trigger("actionInsPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    }
    {
        ModalAnswerer answers;
        insertAnswers = &answers;
        answers.pushDialog(listeningAuthor(sounds));
        trigger("actionInsGame5Cfg");
        insertAnswers = nullptr;
        // Four in total: the configurator, its level editor and the two choosers for the sounds. A
        // message refusing the content would make a fifth and show its text here.
        QVERIFY2(answers.shown().size() == 4, qPrintable(answers.last().text));
    }
    const QString row = readBack(QStringLiteral("select id, pg_id from items where type = 'game' "
                                                "order by id desc limit 1;"))
                            .trimmed();
    const int id = row.section(QLatin1Char('|'), 0, 0).toInt();
    const int page = row.section(QLatin1Char('|'), 1, 1).toInt();
    QVERIFY2(id > 0 && page > 0, qPrintable(row));

    // The card the game asks for (right) or the other one, clicked where
    // the screen shows it; the picture the game answers with.
    const auto pick = [this, id](bool right, QString *seen) {
        vq::Game5Item *game = nullptr;
        vq::Game5ItemW *w = nullptr;
        if (!vqtest::waitUntil([&]() {
                game = dynamic_cast<vq::Game5Item *>(window->itemById(id));
                w = game ? game->runtimeWidget() : nullptr;
                // The speaker is the first thing to press; its rectangle is empty until the game
                // has been laid out.
                return w && w->isVisible() && !w->speakerSymbol().rect.isEmpty();
            })) {
            *seen = QStringLiteral("no game with its speaker shown");
            return QString();
        }
        const auto onScreen = [&](const QPoint &inGame) {
            QWidget *top = game->widget();
            // The point is carried from the game's widget up to the top widget of the item, unless
            // they are the same, and from there to the scene. It is done afresh for each click,
            // since making it visible may scroll the view.
            const QPoint inTop = w == top ? inGame : w->mapTo(top, inGame);
            vq::VarnelView *pageView = window->view();
            pageView->ensureVisible(game->mapRectToScene(QRectF(inTop, QSizeF(1, 1))), 40, 40);
            return pageView->viewport()->mapToGlobal(pageView->mapFromScene(game->mapToScene(QPointF(inTop))));
        };
        const auto clickAt = [&](const QPoint &at) {
            return vqtest::runXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                   QStringLiteral("click"), QStringLiteral("1")},
                                  seen);
        };
        // The speaker starts the level: the sound of the card asked for.
        if (!clickAt(onScreen(w->speakerSymbol().rect.center())))
            return QString();
        // The cards come after the speaker was pressed, so their number tells whether the level
        // has begun.
        if (!vqtest::waitUntil([&]() { return w->cardList().size() == 2; })) {
            *seen = QStringLiteral("cards after the speaker: %1").arg(w->cardList().size());
            return QString();
        }
        // The game draws at random which card it asks for. The test finds it by its sound: the
        // choice marked correct gives the hint, and the cards are compared with it. Fixed
        // positions would fail in about half the runs.
        QString hint;
        for (const vq::Game5ChoiceItem &card : w->currentChoice().items)
            if (card.correct)
                hint = card.hint;
        QRect target;
        // Both sides are truth values: with right true the card with the asked sound is taken,
        // with right false the one with the other sound.
        for (const vq::Game5Card &card : w->cardList())
            if ((card.item.hint == hint) == right)
                target = card.rect;
        if (hint.isEmpty() || target.isEmpty()) {
            *seen = QStringLiteral("no card asked for");
            return QString();
        }
        if (!clickAt(onScreen(target.center())))
            return QString();
        QString answered;
        *seen = QStringLiteral("clicked %1,%2 of the game at %3,%4, waiting %5")
                    .arg(target.center().x())
                    .arg(target.center().y())
                    .arg(onScreen(target.center()).x())
                    .arg(onScreen(target.center()).y())
                    .arg(w->isWaiting());
        vqtest::waitUntil([&]() {
            // Copies of a pixmap share its cache key, so comparing the keys tells which of the
            // game's two pictures is shown without looking at a pixel. The answer is kept from
            // inside the wait, since the picture may be taken away again before a later reading.
            const qint64 key = w->feedbackPixmap.cacheKey();
            answered = w->feedbackPixmap.isNull() ? QString()
                       : key == w->correctPixmap.cacheKey() ? QStringLiteral("right")
                       : key == w->wrongPixmap.cacheKey()   ? QStringLiteral("wrong")
                                                            : QStringLiteral("other");
            return !answered.isEmpty();
        }, 10000);
        return answered;
    };
    QString seen;
    const QString right = pick(true, &seen);
    QVERIFY2(right == QLatin1String("right"), qPrintable(right + QStringLiteral(" | ") + seen));
    trigger("actionSave");
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, page, 2, true));
    VQ_WAIT_VERIFY(vq::openTitle && vq::openTitle->activePageId() == page,
                   QStringLiteral("page %1 not shown again").arg(page));
    const QString wrong = pick(false, &seen);
    QVERIFY2(wrong == QLatin1String("wrong"), qPrintable(wrong + QStringLiteral(" | ") + seen));
    // "Upravit hru..." with a new task: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, newTask(), [this, id]() { return gameTask(id); }, QString::fromUtf8(editedTask),
        [&](bool right, QString *problem) -> QString { return pick(right, problem); }, QStringLiteral("right"),
        QStringLiteral("wrong"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

bool TestExerciseKindsXvfb::insertGame(const char *action, const ModalAnswerer::DialogFiller &author, int shown,
                                       int *id, int *page, QString *seen, bool onNewPage)
{
    // The finding game has its pictures on the shown page already and must be inserted there, so
    // the new page can be left out.
    if (onNewPage) {
        ModalAnswerer answers;
        trigger("actionInsPage");
        if (!answers.shown().isEmpty()) {
            *seen = answers.last().text;
            return false;
        }
    }
    {
        ModalAnswerer answers;
        insertAnswers = &answers;
        answers.pushDialog(author);
        trigger(action);
        insertAnswers = nullptr;
        // The number covers dialogs, file choosers and messages alike. Too many point to a
        // refusal, too few to a dialog that did not open; the last text is given in both cases.
        if (answers.shown().size() != shown) {
            *seen = QStringLiteral("%1 dialogs shown, the last: %2").arg(answers.shown().size()).arg(answers.last().text);
            return false;
        }
    }
    const QString row = readBack(QStringLiteral("select id, pg_id from items where type = 'game' "
                                                "order by id desc limit 1;"))
                            .trimmed();
    *id = row.section(QLatin1Char('|'), 0, 0).toInt();
    *page = row.section(QLatin1Char('|'), 1, 1).toInt();
    *seen = row;
    return *id > 0 && *page > 0;
}

void TestExerciseKindsXvfb::game1Plays()
{
    int id = 0;
    int page = 0;
    QString seen;
    QVERIFY2(insertGame("actionInsGame1Cfg", caterpillarAuthor(), 2, &id, &page, &seen), qPrintable(seen));

    // Started at the speed "0" (a step for each press), then steered with
    // the arrow keys onto the letters in turn; the text the turn ends with
    // and the letters eaten.
    const auto eat = [&](const QStringList &letters) {
        // Writes its reasons into the outer variable "seen" and returns an empty text on failure.
        // The game is looked up by its id at the start, so the same lambda serves before and after
        // a reopening.
        vq::Game1Item *game = nullptr;
        vq::Game1ItemW *w = nullptr;
        if (!vqtest::waitUntil([&]() {
                game = dynamic_cast<vq::Game1Item *>(window->itemById(id));
                w = game ? game->runtimeWidget() : nullptr;
                return w && w->isVisible() && w->isWaitingForStart() && w->speedButton(0)
                       && w->speedButton(0)->isVisible();
            })) {
            seen = QStringLiteral("no start screen of the caterpillar");
            return QString();
        }
        // The button is a widget inside the game, so it is passed as the runtime widget with the
        // middle of its own rectangle.
        const QPoint at = gameOnScreen(game, w->speedButton(0), w->speedButton(0)->rect().center());
        // "--sync" makes xdotool wait until the pointer has really moved, so the click that
        // follows happens at the new place.
        if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &seen))
            return QString();
        if (!vqtest::waitUntil([&]() { return !w->isWaitingForStart() && w->head()->isAlive(); })) {
            seen = QStringLiteral("the caterpillar did not start");
            return QString();
        }
        // Indexed by the move numbers of CaterpillarBoard::step(): 0 right, 1 down, 2 left, 3 up.
        const QStringList keys{QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Left"),
                               QStringLiteral("Up")};
        for (const QString &letter : letters) {
            bool reached = false;
            // One key for one step, with the way searched again after each. Sixty steps bound the
            // search for a letter, so a caterpillar going in circles ends as a failure with its
            // board in the message.
            for (int step = 0; step < 60 && !reached; ++step) {
                const CaterpillarBoard board = caterpillarBoard(w);
                // For the last letter asked for the way need not lead on. In the play with "s"
                // alone that is the first letter already.
                const int move = caterpillarWay(board, letter, letter == letters.last());
                if (move < 0) {
                    seen = QStringLiteral("no way to %1: %2").arg(letter, board.shown);
                    return QString();
                }
                // The state before the key is kept so that its effect can be recognised: an item
                // less, the head dead or the head in another place. Planning the next step on an
                // old board could send the same key twice.
                const QPointF before(w->head()->x(), w->head()->y());
                const int onBoard = w->boardItems().size();
                if (!vqtest::runXdo({QStringLiteral("key"), keys.at(move)}, &seen))
                    return QString();
                if (!vqtest::waitUntil([&]() {
                        return w->boardItems().size() != onBoard || !w->head()->isAlive()
                               || QPointF(w->head()->x(), w->head()->y()) != before;
                    })) {
                    seen = QStringLiteral("the key %1 did not move the caterpillar").arg(keys.at(move));
                    return QString();
                }
                // A changed number of items or a dead head ends the steps towards this letter. A
                // step onto a free cell leaves both as they were, so the loop goes on.
                reached = w->boardItems().size() != onBoard || !w->head()->isAlive();
            }
            if (!reached) {
                seen = QStringLiteral("%1 not reached: %2").arg(letter, caterpillarBoard(w).shown);
                return QString();
            }
        }
        vqtest::waitUntil([&]() { return !w->finalText().isEmpty(); });
        return QStringLiteral("%1, %2 eaten").arg(w->finalText()).arg(w->eatenPictures().size());
    };
    const QString right = eat({QStringLiteral("p"), QStringLiteral("e"), QStringLiteral("s")});
    QVERIFY2(right == QStringLiteral("Výborně, 3 eaten"), qPrintable(right + QStringLiteral(" | ") + seen));
    trigger("actionSave");
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, page, 2, true));
    VQ_WAIT_VERIFY(vq::openTitle && vq::openTitle->activePageId() == page,
                   QStringLiteral("page %1 not shown again").arg(page));
    // The last letter first.
    const QString wrong = eat({QStringLiteral("s")});
    QVERIFY2(wrong == QStringLiteral("Škoda, 0 eaten"), qPrintable(wrong + QStringLiteral(" | ") + seen));
    // "Upravit hru..." with a new task: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, newTask(), [this, id]() { return gameTask(id); }, QString::fromUtf8(editedTask),
        [&](bool right, QString *problem) -> QString { const QString eaten = right ? eat({QStringLiteral("p"), QStringLiteral("e"), QStringLiteral("s")})
                                         : eat({QStringLiteral("s")});
            *problem = seen;
            return eaten; }, QStringLiteral("Výborně, 3 eaten"),
        QStringLiteral("Škoda, 0 eaten"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

void TestExerciseKindsXvfb::game2Plays()
{
    {
        ModalAnswerer answers;
        trigger("actionInsPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    }
    // At 100 % a pixel on the screen is a unit of the page, so the 250 pixels of the drag and the
    // positions read from the database can be compared directly.
    trigger("actionZoom100");
    // Two pictures inserted as a teacher does; each lands in the middle of
    // the view, so the first is dragged aside before the next comes.
    QList<int> pictures;
    const QList<QColor> colours{Qt::red, Qt::blue};
    for (int i = 0; i < colours.size(); ++i) {
        ModalAnswerer answers;
        // Inserting a picture asks first for the file and then for a text, so two values wait in
        // that order. The check below allows for two dialogs and no message beyond them.
        answers.pushValue(colourPicture(sandbox.path(), QStringLiteral("zvire%1.png").arg(i + 1), colours.at(i)));
        answers.pushValue(QStringLiteral("Obrázek"));
        trigger("actionInsImg");
        QVERIFY2(answers.shown().size() <= 2, qPrintable(answers.last().text));
        pictures << readBack(QStringLiteral("select max(id) from items where type = 'image';")).trimmed().toInt();
        vq::GraphicsFileItem *picture = nullptr;
        VQ_WAIT_VERIFY((picture = window->itemById(pictures.last())), QStringLiteral("no picture on the page"));
        // The last picture may stay in the middle, as nothing is inserted over it by this loop.
        if (i + 1 == colours.size())
            break;
        vq::VarnelView *pageView = window->view();
        const QRectF was = picture->graphicsItem()->sceneBoundingRect();
        const QPoint from = pageView->viewport()->mapToGlobal(pageView->mapFromScene(was.center()));
        // The pictures are 60 pixels wide, so a shift by 250 keeps them well apart and a click on
        // the middle of one cannot hit the other.
        const QPoint to = from - QPoint(250, 0);
        QString problem;
        QStringList moves{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                          QStringLiteral("mousedown"), QStringLiteral("1")};
        for (int step = 1; step <= 8; ++step) {
            const QPoint at = from + (to - from) * step / 8;
            moves << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
        }
        moves << QStringLiteral("mouseup") << QStringLiteral("1");
        QVERIFY2(vqtest::runXdo(moves, &problem), qPrintable(problem));
        // The new place is read from the title's database, which proves that the program has taken
        // over the drag. The limit of 200 leaves 50 pixels of tolerance for the 250 that were
        // asked for.
        VQ_WAIT_VERIFY(readBack(QStringLiteral("select left from items where id = %1;").arg(pictures.last()))
                               .trimmed()
                               .toInt()
                           < was.left() - 200,
                       readBack(QStringLiteral("select left, top from items where id = %1;").arg(pictures.last())));
    }
    int id = 0;
    int page = 0;
    QString seen;
    const QStringList values{QStringLiteral("liška"), QStringLiteral("ryba")};
    // Five dialogs: the configurator, a picker for each of the two pictures and an editor for each
    // of the two values.
    QVERIFY2(insertGame("actionInsGame2Cfg", findingAuthor(pictures, values), 5, &id, &page, &seen, false), qPrintable(seen));

    // The game's icon starts it; then the picture asked for (right) or the
    // other one is clicked: the mark the game answers with and its score.
    const auto find = [&](bool right) {
        vq::Game2Item *game = nullptr;
        const auto centre = [this](int itemId) {
            // The place is worked out from the id each time, so it holds after the page was opened
            // again. A missing item gives a null point, which clickAt refuses.
            vq::GraphicsFileItem *on = window->itemById(itemId);
            vq::VarnelView *pageView = window->view();
            return on ? pageView->viewport()->mapToGlobal(
                            pageView->mapFromScene(on->graphicsItem()->sceneBoundingRect().center()))
                      : QPoint();
        };
        const auto clickAt = [&](const QPoint &at) {
            return !at.isNull()
                   && vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                      QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                                     &seen);
        };
        // The three conditions run in order: the game is found, its icon clicked, and then it has
        // to be running with a turn open. A click on a picture before that would not count as an
        // answer.
        if (!vqtest::waitUntil([&]() { return (game = dynamic_cast<vq::Game2Item *>(window->itemById(id))); })
            || !clickAt(centre(id))
            || !vqtest::waitUntil([&]() { return game->isRunning() && game->isTurnOpen(); })) {
            seen = QStringLiteral("the game was not started by its icon");
            return QString();
        }
        // Pictures and values were given in parallel, so the value asked for leads to its picture:
        // "ryba" is value 1 and so the second picture. With two of them the other index is 1 minus
        // this one. An unknown value has the index -1 and makes the target -1, which is reported
        // below.
        const QString asked = game->currentTarget().value;
        const int target = pictures.value(values.indexOf(asked), -1);
        const int other = pictures.value(1 - values.indexOf(asked), -1);
        if (target < 0) {
            seen = QStringLiteral("asked for \"%1\"").arg(asked);
            return QString();
        }
        if (!clickAt(centre(right ? target : other)))
            return QString();
        // The answer's mark: a green tick or a red cross.
        if (!vqtest::waitUntil([&]() { return game->answerPicture() != nullptr; })) {
            seen = QStringLiteral("no answer shown");
            return QString();
        }
        // The mark is recognised by its colours and not by a name: pixels that are more than half
        // opaque, brighter than 120 in one colour and at least 61 above the other are counted. A
        // tick has more green ones, a cross more red ones. The soft edges are mostly transparent
        // and so left out.
        const QImage mark = game->answerPicture()->pixmap().toImage();
        int green = 0;
        int red = 0;
        for (int y = 0; y < mark.height(); ++y)
            for (int x = 0; x < mark.width(); ++x) {
                const QColor c = mark.pixelColor(x, y);
                green += c.alpha() > 128 && c.green() > 120 && c.green() > c.red() + 60 ? 1 : 0;
                red += c.alpha() > 128 && c.red() > 120 && c.red() > c.green() + 60 ? 1 : 0;
            }
        // The mark, the score and the number of targets make one text, as in "tick, 1 z 2". An
        // equal count of both colours gives "?", which matches no expected result.
        return QStringLiteral("%1, %2 z %3")
            .arg(green > red ? QStringLiteral("tick") : red > green ? QStringLiteral("cross") : QStringLiteral("?"))
            .arg(game->score())
            .arg(game->fullList().size());
    };
    const QString right = find(true);
    QVERIFY2(right == QStringLiteral("tick, 1 z 2"), qPrintable(right + QStringLiteral(" | ") + seen));
    trigger("actionSave");
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, page, 2, true));
    VQ_WAIT_VERIFY(vq::openTitle && vq::openTitle->activePageId() == page,
                   QStringLiteral("page %1 not shown again").arg(page));
    const QString wrong = find(false);
    QVERIFY2(wrong == QStringLiteral("cross, 0 z 2"), qPrintable(wrong + QStringLiteral(" | ") + seen));
    // "Upravit hru..." with a new task: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, newTask(), [this, id]() { return gameTask(id); }, QString::fromUtf8(editedTask),
        [&](bool right, QString *problem) -> QString { const QString found = find(right);
            *problem = seen;
            return found; }, QStringLiteral("tick, 1 z 2"),
        QStringLiteral("cross, 0 z 2"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

void TestExerciseKindsXvfb::game3Plays()
{
    int id = 0;
    int page = 0;
    QString seen;
    QVERIFY2(insertGame("actionInsGame3Cfg", carAuthor(), 1, &id, &page, &seen), qPrintable(seen));

    // "Hrát", then the car steered with the held arrow under a right or a
    // wrong answer of the first row; the score shown and the fuel the hit
    // took (a right one tops up a tank that is still full).
    const auto drive = [this, id](bool right, QString *seen) {
        vq::Game3Item *game = nullptr;
        vq::Game3ItemW *w = nullptr;
        if (!vqtest::waitUntil([&]() {
                game = dynamic_cast<vq::Game3Item *>(window->itemById(id));
                w = game ? game->runtimeWidget() : nullptr;
                // A running game is accepted as well as the start screen, because after an edit
                // the run may still be going on and there is no start button to press.
                return w && w->isVisible() && (w->startButton()->isVisible() || w->isRunning());
            })) {
            *seen = QStringLiteral("no start screen of the car");
            return QString();
        }
        // An edit in the middle of a run lets the run go on.
        QPushButton *start = w->startButton();
        const QPoint at = gameOnScreen(game, start, start->rect().center());
        if (!w->isRunning()
            && !vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                               seen))
            return QString();
        if (!vqtest::waitUntil([&]() { return w->isRunning(); })) {
            *seen = QStringLiteral("not started by \"Hrát\"");
            return QString();
        }
        // Only the hit changes the fuel from here.
        w->fuelTimer()->stop();
        const vq::Game3ItemPickup *pickup = nullptr;
        // The pickup is reset in each round, as rows leave the road and a pointer from an earlier
        // round may be gone. The row has to be waiting with the collisions armed, so that there is
        // time to steer under it before it comes down.
        if (!vqtest::waitUntil([&]() {
                pickup = nullptr;
                if (!w->road()->collisionsArmed() || !w->road()->answerTimer()->isActive())
                    return false;
                for (const vq::Game3ItemRoadObject *object : w->road()->objects())
                    if (const auto *p = dynamic_cast<const vq::Game3ItemPickup *>(object))
                        if (p->isCorrect() == right)
                            pickup = p;
                return pickup != nullptr;
            })) {
            *seen = QStringLiteral("no row of answers on the road");
            return QString();
        }
        // Read before the hit and with the fuel timer stopped, so the difference at the end is the
        // effect of this one answer.
        const int fuel = w->fuelGauge()->fuel();
        const double target = pickup->x() + pickup->width() * 0.5;
        // Middle to middle, from the car to the answer: positive when the answer lies to the
        // right. It is worked out from the car's present place, so it can be polled while the car
        // moves.
        const auto offset = [&]() { return target - (w->car()->x() + w->car()->width() * 0.5); };
        // Within a quarter of the answer's width counts as under it: for an answer 80 wide that is
        // less than 20 pixels to either side.
        const auto under = [&]() { return qAbs(offset()) < pickup->width() * 0.25; };
        if (!under()) {
            const QString arrow = offset() > 0 ? QStringLiteral("Right") : QStringLiteral("Left");
            // The key is held while the car moves and let go when it is in place. The release is
            // sent before the result is looked at, so the key does not stay down when the car
            // failed to arrive.
            if (!vqtest::runXdo({QStringLiteral("keydown"), arrow}, seen))
                return QString();
            const bool there = vqtest::waitUntil(under);
            if (!vqtest::runXdo({QStringLiteral("keyup"), arrow}, seen))
                return QString();
            if (!there) {
                *seen = QStringLiteral("the car stayed %1 px from the answer").arg(offset());
                return QString();
            }
        }
        // The row's wait before it comes down is cut short.
        if (w->road()->answerTimer()->isActive())
            w->road()->answerTimer()->start(1);
        // The collisions are armed until the row has been met, so their end marks the hit, whether
        // the answer was right or wrong.
        if (!vqtest::waitUntil([&]() { return !w->road()->collisionsArmed(); })) {
            *seen = QStringLiteral("the car hit nothing");
            return QString();
        }
        // The score label and the fuel lost in one text. A right answer gives "Skóre: 1" with no
        // loss, as the tank is full already; a wrong one leaves the score and takes 2.
        return QStringLiteral("%1, fuel lost %2").arg(w->scoreLabel()->text()).arg(fuel - w->fuelGauge()->fuel());
    };
    const QString right = drive(true, &seen);
    QVERIFY2(right == QStringLiteral("Skóre: 1, fuel lost 0"), qPrintable(right + QStringLiteral(" | ") + seen));
    trigger("actionSave");
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, page, 2, true));
    VQ_WAIT_VERIFY(vq::openTitle && vq::openTitle->activePageId() == page,
                   QStringLiteral("page %1 not shown again").arg(page));
    const QString wrong = drive(false, &seen);
    QVERIFY2(wrong == QStringLiteral("Skóre: 0, fuel lost 2"), qPrintable(wrong + QStringLiteral(" | ") + seen));
    // "Upravit hru..." with a new task: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, newTask(), [this, id]() { return gameTask(id); }, QString::fromUtf8(editedTask),
        [&](bool right, QString *problem) -> QString { return drive(right, problem); }, QStringLiteral("Skóre: 1, fuel lost 0"),
        QStringLiteral("Skóre: 0, fuel lost 2"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

void TestExerciseKindsXvfb::game4Plays()
{
    int id = 0;
    int page = 0;
    QString seen;
    QVERIFY2(insertGame("actionInsGame4Cfg", readingAuthor(), 1, &id, &page, &seen), qPrintable(seen));

    // Shared by the lambdas below: start() finds the game and sets both pointers, and clickOn()
    // and shown() use them. After a reopening start() has to run first, as the old pointers lead
    // to deleted objects.
    vq::Game4Item *game = nullptr;
    vq::Game4ItemW *w = nullptr;
    const auto clickOn = [&](QWidget *button) {
        const QPoint at = gameOnScreen(game, button, button->rect().center());
        return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                               QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                              &seen);
    };
    // The fastest speed on the start screen; the line read there.
    const auto start = [&]() {
        if (!vqtest::waitUntil([&]() {
                game = dynamic_cast<vq::Game4Item *>(window->itemById(id));
                w = game ? game->runtimeWidget() : nullptr;
                return w && w->isVisible() && w->startButton(5) && w->startButton(5)->isVisible();
            })) {
            seen = QStringLiteral("no start screen of the reading");
            return false;
        }
        // Pressed and then waited for until the start screen is gone and the control panel is
        // visible, since its stop button is pressed next in the play that breaks off.
        return clickOn(w->startButton(5))
               && vqtest::waitUntil([&]() { return !w->isStartScreen() && w->controlPanel()->isVisible(); });
    };
    // The index counts from 0 and the text from 1. value() gives an empty line when the index is
    // outside the text, so it can be read at any moment of the reading.
    const auto shown = [&]() {
        return w->isStartScreen() ? QStringLiteral("start screen")
                                  : QStringLiteral("line %1: %2")
                                        .arg(w->currentLineIndex() + 1)
                                        .arg(w->textLines().value(w->currentLineIndex()));
    };

    QVERIFY2(start(), qPrintable(seen));
    QCOMPARE(shown(), QStringLiteral("line 1: Máma mele maso."));
    // Covered line by line, the text comes to its last line.
    VQ_WAIT_COMPARE(shown(), QStringLiteral("line 3: Pes štěká."));

    trigger("actionSave");
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, page, 2, true));
    VQ_WAIT_VERIFY(vq::openTitle && vq::openTitle->activePageId() == page,
                   QStringLiteral("page %1 not shown again").arg(page));
    QVERIFY2(start(), qPrintable(seen));
    QCOMPARE(shown(), QStringLiteral("line 1: Máma mele maso."));
    QVERIFY2(clickOn(w->controlPanel()->stopButton()), qPrintable(seen));
    VQ_WAIT_COMPARE(shown(), QStringLiteral("start screen"));
    QVERIFY(w->startButton(5)->isVisible());
    // "Upravit hru..." with a new task: shown at once and played as before, and
    // again after the title is opened.
    const QString edited = editedGamePlays(
        id, page, newTask(), [this, id]() { return gameTask(id); }, QString::fromUtf8(editedTask),
        [&](bool right, QString *problem) -> QString { const QString wanted = right ? QStringLiteral("line 3: Pes štěká.") : QStringLiteral("start screen");
            // Right here means reading to the last line, and wrong means stopping from the panel
            // and coming back to the start screen. When the game was found, what it shows is
            // returned in either case, so a play that did not arrive is reported with its real
            // state.
            const bool done = start() && (right || clickOn(w->controlPanel()->stopButton()))
                              && vqtest::waitUntil([&]() { return shown() == wanted; });
            *problem = seen;
            return done || w ? shown() : QString(); }, QStringLiteral("line 3: Pes štěká."),
        QStringLiteral("start screen"));
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

void TestExerciseKindsXvfb::playKind()
{
    QFETCH(QString, action);
    QFETCH(bool, byWizard);
    QFETCH(ModalAnswerer::DialogFiller, author);
    QFETCH(QString, score);
    QFETCH(QString, fresh);
    QFETCH(Play, right);
    QFETCH(QString, afterRight);
    QFETCH(Play, wrong);
    QFETCH(QString, afterWrong);

    // The same menu action opens the wizard or the configurator depending on this preference, so
    // it is set before the action, for each row anew.
    vq::prefs.setNewExerciseByWizard(byWizard);
    // On a page of its own, as a teacher inserts it.
    {
        ModalAnswerer answers;
        trigger("actionInsPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    }
    {
        ModalAnswerer answers;
        insertAnswers = &answers;
        // The part of the row's name before the colon, such as "template 12", becomes the name of
        // the exercise.
        const QString name = QString::fromUtf8(QTest::currentDataTag()).section(QLatin1Char(':'), 0, 0);
        // The properties come after the configurator and whatever it asks.
        answers.pushDialog([&answers, author, name](QWidget *widget) {
            const int result = author(widget);
            answers.pushDialog(properties(name));
            return result;
        });
        trigger(action.toLatin1().constData());
        insertAnswers = nullptr;
        // At least the configurator or wizard and the properties. There is no exact number, since
        // some kinds open choosers and editors in between.
        QVERIFY2(answers.shown().size() >= 2, qPrintable(answers.last().text));
        // Dialogs and file choosers only: no message refused the content.
        const QStringList messages{QStringLiteral("warning"), QStringLiteral("critical"), QStringLiteral("question"),
                                   QStringLiteral("information")};
        for (const ModalAnswerer::Shown &shown : answers.shown())
            QVERIFY2(!messages.contains(shown.kind), qPrintable(shown.kind + QStringLiteral(": ") + shown.text));
    }
    const QString row = readBack(QStringLiteral("select id, pg_id from items where type = 'web' "
                                                "order by id desc limit 1;"))
                            .trimmed();
    const int id = row.section(QLatin1Char('|'), 0, 0).toInt();
    const int page = row.section(QLatin1Char('|'), 1, 1).toInt();
    QVERIFY2(id > 0 && page > 0, qPrintable(row));
    // The plays work with pixels on the screen, so the page is brought to its natural size before
    // the first one and after each reopening.
    trigger("actionZoom100");

    // The player as shown: the task it reads and the answers counted before
    // any, then after the answer played; empty when all was as expected.
    const QString taskShown = textOf(QStringLiteral("#exc-task"));
    // Runs one whole play and returns the first thing that went wrong. It looks at the player,
    // then the task if one is given, then the fresh state, and plays after that. Each reading is
    // waited for, since the page changes with some delay.
    const auto playOnce = [&](const QString &task, const Play &play, const QString &after) {
        QString seen;
        if (!waitForPlayer(id, &seen))
            return seen;
        QString now;
        if (!task.isEmpty()
            && !vqtest::waitUntil([&]() { return (now = js(taskShown).toString().simplified()) == task; }))
            return QStringLiteral("the player's task reads \"%1\"").arg(now);
        // The fresh state is demanded before each play. It shows that a reopened or edited
        // exercise starts from the beginning, and that the result read later comes from this play
        // and not from the one before.
        if (!vqtest::waitUntil([&]() { return (now = js(score).toString().simplified()) == fresh; }))
            return QStringLiteral("before the answer the page says \"%1\"").arg(now);
        if (!play(this, &seen))
            return seen;
        if (!vqtest::waitUntil([&]() { return (now = js(score).toString().simplified()) == after; }))
            return QStringLiteral("after the answer the page says \"%1\"").arg(now);
        return QString();
    };
    // The same way as saveAndReopen(), followed by the zoom, which the newly opened title needs as
    // well.
    const auto reopened = [&]() {
        trigger("actionSave");
        QString path = titlePath;
        if (!window->openTitleFile(path, nullptr, page, 2, true)
            || !vqtest::waitUntil([page]() { return vq::openTitle && vq::openTitle->activePageId() == page; }))
            return QStringLiteral("page %1 not shown again").arg(page);
        trigger("actionZoom100");
        return QString();
    };
    QString problem = playOnce(QString(), right, afterRight);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Saved with the title and opened again on the exercise's page: it
    // starts afresh and counts a wrong answer.
    problem = reopened();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    problem = playOnce(QString(), wrong, afterWrong);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // "Upravit cvičení..." from the exercise's menu, a new task and OK: the
    // player shows it at once and is played right; after the title is
    // opened again it still shows it and counts a wrong answer.
    const QString task = QString::fromUtf8(editedTask);
    QVERIFY2(editExercise(id, newTask(), &problem), qPrintable(problem));
    // The task is demanded this time. It proves that the player shows the saved change, while the
    // right play proves that the edit left the rest of the exercise intact.
    problem = playOnce(task, right, afterRight);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("after the edit: ") + problem));
    problem = reopened();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    problem = playOnce(task, wrong, afterWrong);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("opened again after the edit: ") + problem));
}

bool TestExerciseKindsXvfb::editExercise(int id, const ModalAnswerer::DialogFiller &edit, QString *seen)
{
    auto *exercise = dynamic_cast<vq::WebItem *>(window->itemById(id));
    // The entry is found by its text in the item's own menu, so an exercise without it is reported
    // here and no dialog is waited for.
    QAction *entry = exercise ? vqtest::webItemMenuEntry(exercise, QStringLiteral("Upravit cvičení...")) : nullptr;
    if (!entry) {
        *seen = QStringLiteral("no \"Upravit cvičení...\" in the menu of exercise %1").arg(id);
        return false;
    }
    return runEdit(entry, id, edit, seen);
}

bool TestExerciseKindsXvfb::runEdit(QAction *entry, int id, const ModalAnswerer::DialogFiller &edit, QString *seen,
                                    bool shownAnew)
{
    // A QPointer becomes null by itself when the object is deleted. That is how the rebuilt page
    // is recognised: the old item has gone and the id leads to another one. The pointer is taken
    // before the edit, while the old item still exists.
    const QPointer<QObject> shownBefore = dynamic_cast<QObject *>(window->itemById(id));
    {
        ModalAnswerer answers;
        insertAnswers = &answers;
        answers.pushDialog(edit);
        entry->trigger();
        insertAnswers = nullptr;
        // The configurator alone: no message refused the change.
        if (answers.shown().size() != 1) {
            *seen = QStringLiteral("%1 dialog(s) shown by the edit, the last \"%2\": \"%3\"")
                        .arg(answers.shown().size())
                        .arg(answers.last().title, answers.last().text);
            return false;
        }
    }
    // The page is built again over the rewritten files (a native game
    // reads them again in place).
    if (shownAnew && !vqtest::waitUntil([&]() { return !shownBefore && window->itemById(id); })) {
        *seen = QStringLiteral("exercise %1 not shown again after the edit").arg(id);
        return false;
    }
    trigger("actionZoom100");
    return true;
}

void TestExerciseKindsXvfb::moreTemplates_data()
{
    addColumns();
    // The commands dragged from the offer into the bar in turn, then run.
    const auto commands = [](const QStringList &actions) {
        // Command i goes into place i of the bar, so the order of the list is the order in which
        // the figure carries them out. A repeated "forward" is dragged from the offer again.
        return Play([actions](TestExerciseKindsXvfb *t, QString *p) {
            for (int i = 0; i < actions.size(); ++i)
                if (!t->drag(QStringLiteral("#t22-commands [data-action=\"%1\"]").arg(actions.at(i)),
                             QStringLiteral("#t22-command-bar-%1").arg(i), p))
                    return false;
            return t->click(QStringLiteral("#t22-play"), p);
        });
    };
    // The numbered cards opened by their numbers; one out of turn stays shut.
    const auto cards = [](const QList<int> &numbers) {
        // The cards are opened by their printed numbers. In the play {2, 1} the 2 is out of turn
        // and stays shut while the 1 opens, which gives one open card and a game still "playing";
        // 1 to 4 in order uncover the picture and its description.
        return Play([numbers](TestExerciseKindsXvfb *t, QString *p) {
            for (int number : numbers)
                if (!t->click(QStringLiteral(".exc-card[data-number=\"%1\"]").arg(number), p))
                    return false;
            return true;
        });
    };
    // The box dragged well below the path when the pupil clears it, then
    // the ball sent by a click.
    const auto send = [](bool clear) {
        return Play([clear](TestExerciseKindsXvfb *t, QString *p) {
            if (clear) {
                // The end lies at 4.5 times the height of the box: for 60 pixels that is 270 below
                // its top edge and 240 below its middle, far from the path. It is measured from
                // the box, so it has to be worked out before the drag.
                const QPoint end = t->onScreen(QStringLiteral(".exc-image"), 0.5, 4.5);
                const QPoint start = t->onScreen(QStringLiteral(".exc-image"));
                if (start.isNull() || end.isNull()) {
                    *p = QStringLiteral("no box on the scene");
                    return false;
                }
                QStringList moves{QStringLiteral("mousemove"), QString::number(start.x()),
                                  QString::number(start.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
                for (int i = 1; i <= 8; ++i) {
                    const QPoint at = start + (end - start) * i / 8;
                    moves << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
                }
                moves << QStringLiteral("mouseup") << QStringLiteral("1");
                if (!vqtest::runXdo(moves, p))
                    return false;
            }
            // With the way free the ball arrives and is marked done. With the box in its way it is
            // marked as stopped and the scene goes on, which makes the result "null 1 playing".
            return t->click(QStringLiteral("#exc-sprite-1"), p);
        });
    };
    QTest::newRow("template 10: scene")
        << QStringLiteral("actionInsTmpl10Cfg") << false << sceneAuthor()
        << QStringLiteral("(function(){var s=document.getElementById('exc-sprite-1');"
                          "return s?String(s.getAttribute('data-done'))+' '+String(s.getAttribute('data-stopped'))"
                          "+' '+document.body.getAttribute('data-phase'):'';})()")
        << QStringLiteral("null null playing") << send(true) << QStringLiteral("1 null done") << send(false)
        << QStringLiteral("null 1 playing");
    // Three things in one text: the phase, the number of open cards and the description, the last
    // of them only while it is displayed. At the start the description adds nothing, so the fresh
    // state reads "playing 0".
    QTest::newRow("template 13: uncovering picture")
        << QStringLiteral("actionInsTmpl13Cfg") << false << uncoverAuthor(sandbox.path())
        << QStringLiteral("document.body.getAttribute('data-phase')+' '+"
                          "document.querySelectorAll('.exc-card.exc-open').length+' '+"
                          "(function(){var d=document.getElementById('exc-description');"
                          "return d&&d.style.display==='block'?d.textContent:'';})()")
        << QStringLiteral("playing 0") << cards({1, 2, 3, 4}) << QStringLiteral("uncovered 4 Pes") << cards({2, 1})
        << QStringLiteral("playing 1");
    const auto choose = [](const char *choice) {
        return Play([choice](TestExerciseKindsXvfb *t, QString *p) {
            return t->clickText(QStringLiteral(".exc-choice"), QString::fromUtf8(choice), p);
        });
    };
    QTest::newRow("template 17: animated fill-in")
        << QStringLiteral("actionInsTmpl17Cfg") << false << fillInAuthor()
        << QStringLiteral("document.body.getAttribute('data-ok')+' '+document.body.getAttribute('data-bad')+' '+"
                          "document.body.getAttribute('data-phase')+' '+")
               + textOf(QStringLiteral(".exc-gap"))
        << QStringLiteral("0 0 playing") << choose("pes") << QStringLiteral("1 0 done pes") << choose("kos")
        << QStringLiteral("0 1 playing");
    // From the corner, facing up, the figure turns right and goes two tiles to the end of the
    // path. A lone "forward" takes it up over the edge, and the page says that it left the board.
    QTest::newRow("template 22: path planning")
        << QStringLiteral("actionInsTmpl22Cfg") << false << pathAuthor()
        << QStringLiteral("document.body.getAttribute('data-result')+' '+") + textOf(QStringLiteral("#t22-result"))
        << QString() << commands({QStringLiteral("turn_right"), QStringLiteral("forward"), QStringLiteral("forward")})
        << QStringLiteral("right Správně!") << commands({QStringLiteral("forward")})
        << QStringLiteral("wrong Postavička opustila hrací plochu.");
}

void TestExerciseKindsXvfb::refusesUnplayable_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("byWizard");
    QTest::addColumn<Form>("form");
    // Of the message, shown as a warning as every refusal is; empty: the OK
    // stays disabled, no message.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("refusal");   // a pattern of its whole text
    QTest::addColumn<QString>("tab");       // the tab then shown; empty: not looked at

    const Form nothing = [](QWidget *) {};
    // Gives the dialog something harmless to lose: the task line if there is one, else one number
    // raised by one step. Boxes that are disabled or at their maximum are passed over, as the
    // raise would have no effect on them.
    const Form aField = [](QWidget *widget) {
        if (QLineEdit *task = configuratorTaskEdit(widget)) {
            task->setText(QStringLiteral("Najdi zvíře"));
            return;
        }
        for (QSpinBox *box : widget->findChildren<QSpinBox *>())
            if (box->window() == widget && box->isEnabled() && box->value() < box->maximum()) {
                box->setValue(box->value() + 1);
                return;
            }
    };
    // The expected texts are compared as patterns, so full stops, brackets and plus signs in them
    // have to be escaped. "(např. 3 + 4)" would otherwise be read as a group and a repetition.
    const auto exactly = [](const char *text) { return QRegularExpression::escape(QString::fromUtf8(text)); };
    // Each kind's insert action as the teacher finds it in the menu, its
    // configurator (and its wizard, where it has one and the preference
    // asks for it) given nothing. Game 9, whose defaults can be played, is
    // given its unplayable form below with the other kinds' forms.
    struct Empty {
        // The kind completes the name of the menu action, as "Tmpl8" does in "actionInsTmpl8Cfg".
        // An empty title stands for an OK that stays disabled, a null refusal for the text with a
        // number that the loop below supplies, and an empty tab for one that is not looked at.
        const char *kind;
        bool wizard;
        const char *title;
        const char *refusal;
        const char *tab;
    };
    const QList<Empty> empties{
        {"Tmpl2", false, "", "", ""},
        {"Tmpl2", true, "Chyba",
         "Text otázky je prázdný: napište text a označte v něm slovo, které se bude doplňovat.", ""},
        {"Tmpl7", false, "Chyba", "Pexeso nemá žádný pár karet: přidejte pár tlačítkem \"Přidat pár\".", ""},
        {"Tmpl7", true, "Chyba", "Pexeso nemá žádný pár karet: přidejte pár tlačítkem \"Přidat pár\".", ""},
        {"Tmpl8", false, "Chyba",
         "Cvičení nemá žádný kontejner: přidejte kontejner tlačítkem \"+\" v rámečku \"Kontejnery\".", ""},
        {"Tmpl8", true, "Chyba",
         "Žádná položka nepatří do kontejneru, cvičení by nešlo dokončit: přidejte tlačítkem \"Nová položka\" "
         "položku a vyberte jí kontejner.",
         ""},
        {"Tmpl10", false, "Chyba",
         "Ve scéně není žádný obrázek na cestě: vytvořte cestu tlačítkem \"Nová cesta\" a postavte na ni obrázek "
         "tlačítkem \"Nový obrázek\".",
         ""},
        {"Tmpl10", true, "Chyba",
         "Ve scéně není žádný obrázek na cestě: vytvořte cestu tlačítkem \"Nová cesta\" a postavte na ni obrázek "
         "tlačítkem \"Nový obrázek\".",
         ""},
        {"Tmpl11", false, "Chyba", "Kvíz nemá žádnou otázku: přidejte otázku tlačítkem \"Nová otázka\".", ""},
        {"Tmpl11", true, "Chyba", "Otázka nemá žádnou odpověď: přidejte odpovědi tlačítkem \"Odpovědi\".", ""},
        {"Tmpl12", false, "Chyba", "Křížovka nemá žádné slovo: přidejte slovo tlačítkem \"Přidat\".", ""},
        {"Tmpl12", true, "Chyba", "Slovo je prázdné: zadejte slovo křížovky.", ""},
        {"Tmpl13", false, "Chyba",
         "Odkrývačka nemá žádný obrázek: přidejte obrázek k odkrývání tlačítkem \"Přidej\".", ""},
        {"Tmpl13", true, "Chyba",
         "Odkrývačka nemá žádný obrázek: přidejte obrázek k odkrývání tlačítkem \"Přidat\".", ""},
        {"Tmpl14", false, "Chyba",
         "Kvíz nemá žádnou otázku: přidejte otázku tlačítkem \"Nová otázka\" a napište její text.", ""},
        {"Tmpl14", true, "Chyba",
         "Kvíz nemá žádnou otázku: přidejte otázku tlačítkem \"Nová otázka\" a napište její text.", ""},
        {"Tmpl15", false, "", "", ""},
        {"Tmpl15", true, "Chyba", "Číselná osa nemá žádnou odpověď: přidejte odpověď tlačítkem \"Přidat\".", ""},
        {"Tmpl17", false, "Chyba",
         "Otázka nemá žádné místo k doplnění: označte v textu slovo a stiskněte \"+\" v rámečku \"Volby\".", ""},
        {"Tmpl17", true, "Chyba",
         "Otázka nemá žádné místo k doplnění: označte v textu slovo a stiskněte \"+\" v rámečku \"Volby\".", ""},
        {"Tmpl19", false, "Chyba",
         "Šibenice nemá žádné slovo: přidejte otázku tlačítkem \"Nová otázka\" a napište do ní odpověď.", ""},
        {"Tmpl19", true, "Chyba", "Odpověď nemá žádné písmeno k hádání: napište slovo do pole \"Odpověď:\".", ""},
        {"Tmpl20", false, "Chyba",
         "Cvičení nemá žádný příklad. Napište, prosím, příklad (např. 3 + 4) a přidejte jej tlačítkem \"Přidat\".",
         ""},
        {"Tmpl21", false, "Chyba",
         "Hra nemá žádný příklad. Napište, prosím, příklad (např. 3+4) a přidejte jej tlačítkem \"+\".", "Zadání"},
        {"Tmpl22", false, "Chyba",
         "Na hrací ploše není žádná cesta. Položte, prosím, na plochu dlaždice cesty ze seznamu položek.", ""},
        {"Tmpl23", false, "Chyba", "Cvičení nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"Přidat\".",
         "Hra"},
        {"Tmpl24", false, "Chyba", "Kvíz nemá žádnou otázku: přidejte otázku tlačítkem \"Nová otázka\".", ""},
        {"Tmpl24", true, "Chyba", "Otázka nemá žádnou odpověď: přidejte odpovědi tlačítkem \"Odpovědi\".", ""},
        {"Game1", false, "Chyba",
         "Hra nemá žádnou položku. Přidejte, prosím, slova tlačítkem \"Přidat text\" nebo obrázky tlačítkem "
         "\"Přidat obrázek\".",
         "Hra"},
        {"Game2", false, "Chyba",
         "Hra nemá žádnou položku. Přidejte, prosím, obrázky ze stránky tlačítkem \"Přidat položku\".", ""},
        {"Game3", false, "Chyba",
         "Hra nemá žádné příklady ani otázky. Zaškrtněte, prosím, \"Matematické příklady\" nebo \"Otázky\".", ""},
        {"Game4", false, "Chyba", "Hra nemá žádný text ke čtení. Napište, prosím, text do pole konfigurátoru.", ""},
        {"Game5", false, "Chyba", "Hra nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"Přidat\".", ""},
        {"Game6", false, "Chyba",
         "Hra nemá žádný text. Napište, prosím, text úrovně, označte v něm slovo a stiskněte \"Nastavit\".", "Hra"},
        {"Game7", false, "Chyba",
         "Úroveň 1 nemá žádnou kartu odpovědi. Napište, prosím, do pole \"Správně\" karty, ze kterých žák slovo "
         "složí, oddělené čárkou.",
         "1"},
        {"Game8", false, "Chyba",
         "Balíček 1 v úrovni 1 nemá žádnou kartu. Přidejte, prosím, karty, nebo balíček zavřete.", "1"},
        {"Game10", false, "Chyba", nullptr, ""},
        {"Game11", false, "Chyba",
         "V úrovni 1 nemá obrázek 9 z 9 karet. Vyberte, prosím, obrázky kliknutím na karty, nebo zmenšete "
         "velikost úrovně.",
         "1"},
    };
    // An entry gives one row, and a second one with a field given when it is a configurator that
    // refuses by a message. Where OK is disabled there is no refusal after which something could
    // be lost, so the second row is left out.
    for (const Empty &e : empties) {
        // Game 10 numbers its levels as its tabs do.
        const QString refusal = e.refusal ? exactly(e.refusal)
                                          : QStringLiteral("Úroveň \\d+ nemá žádné slovo\\. Napište, prosím, slova a "
                                                           "přidejte je tlačítkem \"Přidat\", nebo úroveň zavřete\\.");
        QTest::addRow("%s %s: nothing", e.kind, e.wizard ? "wizard" : "configurator")
            << QStringLiteral("actionIns%1Cfg").arg(QLatin1String(e.kind)) << e.wizard << nothing
            << QString::fromUtf8(e.title) << refusal << QString::fromUtf8(e.tab);
        // The same refusal after a field of the configurator was given (its
        // task line, else its first number): it is kept. Game 11 counts its
        // cards by its numbers.
        if (!e.wizard && *e.title && qstrcmp(e.kind, "Game11") != 0)
            QTest::addRow("%s configurator: a field given, nothing to play", e.kind)
                << QStringLiteral("actionIns%1Cfg").arg(QLatin1String(e.kind)) << false << aField
                << QString::fromUtf8(e.title) << refusal << QString::fromUtf8(e.tab);
    }

    const auto row = [](const char *name, const char *kind, bool wizard, const Form &form, const char *title,
                        const QString &refusal, const char *tab) {
        QTest::newRow(name) << QStringLiteral("actionIns%1Cfg").arg(QLatin1String(kind)) << wizard << form
                            << QString::fromUtf8(title) << refusal << QString::fromUtf8(tab);
    };
    // Shared by three rows: a pair with two empty cards or with one is refused with the same
    // words, in the configurator and in the wizard.
    const QString blankCard = exactly("V páru 1 je prázdná karta: žák by ji od ostatních nerozeznal. Zadejte jí, "
                                      "prosím, dvojklikem text, obrázek, zvuk nebo barvu pozadí.");
    row("Tmpl7 configurator: a pair of two empty cards", "Tmpl7", false, [](QWidget *widget) {
        if (auto *dialog = qobject_cast<vq::Tmpl7Dialog *>(widget))
            dialog->ui->addButton->click();
    }, "Chyba", blankCard, "");
    row("Tmpl7 configurator: a pair with one empty card", "Tmpl7", false, [](QWidget *widget) {
        if (auto *dialog = qobject_cast<vq::Tmpl7Dialog *>(widget)) {
            dialog->ui->addButton->click();
            dialog->pairs->first->text = QStringLiteral("pes");
        }
    }, "Chyba", blankCard, "");
    row("Tmpl7 wizard: a pair of two empty cards", "Tmpl7", true, [](QWidget *page) {
        // The form is applied to the page at each step of the walk, so the pair is added when
        // there is none yet; otherwise a second visit would add another.
        if (auto *images = qobject_cast<vq::Tmpl7WizardPageImages *>(page))
            if (images->pairCount == 0)
                images->btnAdd->click();
    }, "Chyba", blankCard, "");
    row("Tmpl8 configurator: an item in no container", "Tmpl8", false, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl8Dialog *>(widget);
        if (!dialog)
            return;
        dialog->addCont->click();
        dialog->addItem->click();
        dialog->containersModel()->rows().at(0)->textEdit->setText(QStringLiteral("Ve vodě"));
        vq::Tmpl8Row *item = dialog->itemsTableModel()->rows().at(0);
        item->textEdit->setText(QStringLiteral("Liška"));
        // The last entry of the box stands for belonging to no container; the entries before it
        // are the containers. The item has a text and there is a container, so the missing
        // assignment is the one thing left to refuse.
        item->containerCombo->setCurrentIndex(item->containerCombo->count() - 1);
    }, "Chyba",
        exactly("Žádná položka nepatří do kontejneru, cvičení by nešlo dokončit: přidejte tlačítkem \"+\" v rámečku "
                "\"Položky\" položku a vyberte jí kontejner."),
        "");
    row("Tmpl10 configurator: a picture moved by hand on a path of one point", "Tmpl10", false, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl10Dialog *>(widget);
        if (!dialog)
            return;
        // Entry 0 is the mode of moving by hand. In it a picture needs a second point to be moved
        // to, and the path below has the one that newPath() made.
        dialog->ui->mode->setCurrentIndex(0);
        const QString ball = colourPicture(dialog->exerciseDir.path(), QStringLiteral("mic.png"), Qt::red);
        vq::Tmpl10SceneEditor *editor = dialog->editor;
        vq::Tmpl10Path *path = editor->newPath(100, 300);
        auto *sprite = new vq::Tmpl10Img(dialog, ball, false, 40, 40, 0, 0, false, false, false,
                                         vq::tmpl10ImageSrc(ball, dialog->exerciseDir));
        editor->scene->addItem(sprite);
        editor->appendPicture(sprite);
        path->head->attachPicture(sprite);
    }, "Chyba",
        exactly("Cesta s obrázkem má jen jeden bod: v režimu \"Ruční přesun\" jí přidejte bod, ke kterému žák "
                "obrázek dotáhne."),
        "");
    // A quiz question whose one answer is not marked right.
    const auto wrongOnly = [](QList<vq::Tmpl11AnswerData> &answers) {
        vq::Tmpl11AnswerData answer;
        answer.text = QStringLiteral("5");
        answers.append(answer);
    };
    // Both kinds use the same configurator and the same question page, so one loop writes their
    // rows and they differ just in the menu action.
    for (const char *kind : {"Tmpl11", "Tmpl24"}) {
        row(qPrintable(QStringLiteral("%1 configurator: a question without answers").arg(QLatin1String(kind))),
            kind, false, [](QWidget *widget) {
                if (auto *dialog = qobject_cast<vq::Tmpl11Dialog *>(widget))
                    dialog->findChild<QPushButton *>(QStringLiteral("newQuestButton"))->click();
            }, "Chyba", exactly("Otázka 1 nemá žádnou odpověď: přidejte odpovědi tlačítkem \"Odpovědi\"."), "");
        row(qPrintable(QStringLiteral("%1 configurator: no answer right").arg(QLatin1String(kind))), kind, false,
            [wrongOnly](QWidget *widget) {
                auto *dialog = qobject_cast<vq::Tmpl11Dialog *>(widget);
                if (!dialog)
                    return;
                dialog->findChild<QPushButton *>(QStringLiteral("newQuestButton"))->click();
                if (!dialog->questions.isEmpty())
                    wrongOnly(dialog->questions.first()->answers);
            }, "Chyba",
            exactly("Otázka 1 nemá žádnou správnou odpověď: označte správnou odpověď tlačítkem \"Odpovědi\"."), "");
        row(qPrintable(QStringLiteral("%1 wizard: no answer right").arg(QLatin1String(kind))), kind, true,
            [wrongOnly](QWidget *page) {
                auto *form = qobject_cast<vq::Tmpl11WizardPageQuestions *>(page);
                // The answers are given once; on a repeated visit they are there already and the
                // page is left as it is.
                if (form && form->current->answers.isEmpty()) {
                    form->leText->setText(QStringLiteral("Kolik je 2 + 2?"));
                    wrongOnly(form->current->answers);
                }
            }, "Chyba", exactly("Žádná odpověď není správná: označte správnou odpověď tlačítkem \"Odpovědi\"."),
            "");
    }
    row("Tmpl12 configurator: a word with neither clue nor picture", "Tmpl12", false, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl12Dialog *>(widget);
        if (!dialog)
            return;
        dialog->findChild<QPushButton *>(QStringLiteral("addWordButton"))->click();
        auto *table = dialog->findChild<QTableView *>();
        // The word lies in column 1 of the new row. The clue stays empty on purpose, and the
        // refusal has to name the word and its row.
        if (auto *word = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(0, 1))))
            word->setText(QStringLiteral("PES"));
    }, "Chyba",
        exactly("Slovo \"PES\" na řádku 1 nemá text ani obrázek: žák by nevěděl, jaké slovo hledá. Napište, prosím, "
                "text otázky, nebo vyberte obrázek."),
        "");
    row("Tmpl12 wizard: a word with neither clue nor picture", "Tmpl12", true, [](QWidget *page) {
        if (auto *words = qobject_cast<vq::Tmpl12WizardPageWords *>(page))
            words->leWord->setText(QStringLiteral("PES"));
    }, "Chyba",
        exactly("Slovo nemá text ani obrázek: žák by nevěděl, jaké slovo hledá. Napište, prosím, text otázky, nebo "
                "vyberte obrázek."),
        "");
    row("Tmpl14 configurator: a question without a right answer", "Tmpl14", false, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl14Dialog *>(widget);
        if (!dialog)
            return;
        dialog->findChild<QPushButton *>(QStringLiteral("newQuestButton"))->click();
        auto *table = dialog->findChild<QTableView *>();
        // Column 2 holds the text of the question. With it filled, the message changes from the
        // missing question of the empty configurator to the missing right answer.
        if (auto *text = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(0, 2))))
            text->setText(QStringLiteral("Kdo štěká?"));
    }, "Chyba", exactly("Otázka 1 nemá správnou odpověď: označte ji tlačítkem \"Odpovědi\"."), "");
    row("Tmpl14 wizard: a question without a right answer", "Tmpl14", true, [](QWidget *page) {
        auto *form = qobject_cast<vq::Tmpl14WizardPageQuestions *>(page);
        if (!form || !form->questions.isEmpty())
            return;
        form->btnNewQuestion->click();
        // The question of the wizard is written into the table of its page, again in column 2. It
        // has a text and no answers, so it is the right answer that the page misses.
        if (auto *text = qobject_cast<QLineEdit *>(form->tableView->indexWidget(form->tableView->model()->index(0, 2))))
            text->setText(QStringLiteral("Kdo štěká?"));
    }, "Chyba", exactly("Otázka 1 nemá správnou odpověď: označte ji tlačítkem \"Odpovědi\"."), "");
    row("Tmpl17 configurator: a text without a gap", "Tmpl17", false, [](QWidget *widget) {
        if (auto *dialog = qobject_cast<vq::Tmpl17Dialog *>(widget))
            dialog->questionEdit->setPlainText(QStringLiteral("Ten pes štěká."));
    }, "Chyba",
        exactly("Otázka nemá žádné místo k doplnění: označte v textu slovo a stiskněte \"+\" v rámečku "
                "\"Volby\"."),
        "");
    row("Tmpl19 configurator: an answer without a letter", "Tmpl19", false, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl19Dialog *>(widget);
        if (!dialog)
            return;
        dialog->findChild<QPushButton *>(QStringLiteral("newQuestButton"))->click();
        auto *table = dialog->findChild<QTableView *>(QStringLiteral("tableView"));
        // "1 + 2" is not empty but has no letter in it, so it checks that the configurator looks
        // for something to guess and not just for a text.
        if (auto *word = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(0, 2))))
            word->setText(QStringLiteral("1 + 2"));
    }, "Chyba", exactly("Odpověď otázky 1 nemá žádné písmeno k hádání: napište slovo do sloupce \"Odpověď\"."), "");
    row("Tmpl21 configurator: picture cards without pictures", "Tmpl21", false, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl21Dialog *>(widget);
        if (!dialog)
            return;
        // The example is complete, so what remains to refuse are the cards without pictures. The
        // refusal has to switch from this first tab to "Grafika", where the pictures are chosen.
        dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(0);
        dialog->findChild<QLineEdit *>(QStringLiteral("leQuestion"))->setText(QStringLiteral("1+2"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnQuestionAdd"))->click();
    }, "Chyba", exactly("Prosím nastavte obsah karet."), "Grafika");
    row("Game6 configurator: a text without a gap", "Game6", false, [](QWidget *widget) {
        if (auto *dialog = qobject_cast<vq::Game6Dialog *>(widget))
            dialog->levelList().at(0).edit->setPlainText(QStringLiteral("Pes běží domů."));
    }, "Chyba",
        exactly("Úroveň 1 nemá žádné místo k doplnění ani opravě: žák v ní nemá co udělat. Označte, prosím, v textu "
                "slovo a stiskněte \"Nastavit\"."),
        "Hra");
    // The answers of a gap, none of them ticked right, refused by their own
    // dialog: the words stay in it; given up, the game's OK then refuses the
    // text with no gap.
    row("Game6 configurator: answers with none right", "Game6", false, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game6Dialog *>(widget);
        if (!dialog || !insertAnswers)
            return;
        dialog->form()->rbSelect->setChecked(true);
        QTextEdit *edit = dialog->levelList().at(0).edit;
        edit->setPlainText(QStringLiteral("Pes běží domů."));
        QTextCursor cursor(edit->document());
        cursor.setPosition(4);
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        // Queued before "Nastavit" is pressed at the end of this form. The nested dialog is shown,
        // since keptThroughRefusal() tests by isVisible() whether it stayed open.
        insertAnswers->pushDialog([](QWidget *answersWidget) {
            auto *answers = qobject_cast<Game6DialogAnswers *>(answersWidget);
            if (!answers || !insertAnswers)
                return int(QDialog::Rejected);
            answers->show();
            Ui::Game6DialogAnswers *list = answers->form();
            for (const char *word : {"běží", "letí"}) {
                list->lineEdit->setText(QString::fromUtf8(word));
                list->btnAdd->click();
            }
            // Typed but not added, so that the check also covers a word the author was still
            // writing and not just the two in the list.
            list->lineEdit->setText(QStringLiteral("jede"));
            // The result goes into a variable outside, because a failed check inside the filler
            // could not end the test; refusesUnplayable() looks at it once the dialogs are closed.
            subDialogLost = keptThroughRefusal(answers, list->btnOk);
            answers->reject();
            return answers->result();
        });
        dialog->form()->btnSet->click();
    }, "Chyba",
        exactly("Úroveň 1 nemá žádné místo k doplnění ani opravě: žák v ní nemá co udělat. Označte, prosím, v textu "
                "slovo a stiskněte \"Nastavit\"."),
        "Hra");
    row("Game11 configurator: a level of two cards without pictures", "Game11", false, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game11Dialog *>(widget);
        if (!dialog || dialog->levelWidgets().isEmpty())
            return;
        // The size 1 x 2 leaves two cards, so the message must say "2 z 2" and not the nine of an
        // untouched level.
        dialog->levelWidgets().first().widthSpin->setValue(1);
        dialog->levelWidgets().first().heightSpin->setValue(2);
    }, "Chyba",
        exactly("V úrovni 1 nemá obrázek 2 z 2 karet. Vyberte, prosím, obrázky kliknutím na karty, nebo zmenšete "
                "velikost úrovně."),
        "1");
    row("Game9 configurator: a strip of no unit", "Game9", false, [](QWidget *widget) {
        if (auto *dialog = qobject_cast<vq::Game9Dialog *>(widget)) {
            // Both ends at 5 leave a strip of length 0 on which no card can be laid.
            dialog->form()->sbMax->setValue(5);
            dialog->form()->sbMin->setValue(5);
        }
    }, "Chyba",
        exactly("Pás nemá žádný dílek, na který by žák položil kartu. Nastavte, prosím, číslo \"Od:\" menší než "
                "číslo \"Do:\"."),
        "");
}

void TestExerciseKindsXvfb::refusesUnplayable()
{
    QFETCH(QString, action);
    QFETCH(bool, byWizard);
    QFETCH(Form, form);
    QFETCH(QString, title);
    QFETCH(QString, refusal);
    QFETCH(QString, tab);

    vq::prefs.setNewExerciseByWizard(byWizard);
    // The number of items and the folders are noted before the action. Nothing may be added to the
    // title by an insertion that was refused, and a folder that is new afterwards is the one made
    // for this exercise.
    const QString itemsBefore = readBack(QStringLiteral("select count(*) from items;")).trimmed();
    const QStringList foldersBefore = exerciseFolders();
    // Stands until the filler clears it. If the action opens no dialog at all, the filler does not
    // run and the test fails with these words.
    QString mismatch = QStringLiteral("no configurator or wizard shown");
    // Set by a nested dialog of an earlier row, perhaps, so it is emptied for this one.
    subDialogLost.clear();
    {
        ModalAnswerer answers;
        insertAnswers = &answers;
        answers.pushDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            int shownBefore = int(answers.shown().size());
            QAbstractButton *ok = nullptr;
            // What the author gave a configurator, all of it kept by its
            // refusal.
            QStringList given;
            if (auto *wizard = qobject_cast<QWizard *>(dialog)) {
                // On by Next, each page given the form, up to the page that
                // refuses (or to Finish).
                ok = wizard->button(QWizard::FinishButton);
                // The walk ends with the first message, which is the refusal looked for, or after
                // Finish. Twenty steps bound it for a wizard that neither refuses nor ends.
                for (int step = 0; step < 20 && answers.shown().size() == shownBefore; ++step) {
                    form(wizard->currentPage());
                    // Counted again after the form, because filling a page can show messages of
                    // its own; only those caused by Next or Finish are to count as the refusal.
                    shownBefore = int(answers.shown().size());
                    if (ok->isVisible() && ok->isEnabled()) {
                        if (auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf")))
                            showConf->setChecked(false);
                        ok->click();
                        break;
                    }
                    wizard->button(QWizard::NextButton)->click();
                }
            } else {
                form(dialog);
                // Taken after the form and right before OK, so it holds the dialog's defaults
                // together with what the form gave. For a wizard it stays empty, as its pages
                // change.
                given = heldContent(dialog);
                shownBefore = int(answers.shown().size());
                ok = okButton(dialog);
                // A disabled OK is not pressed; for rows without a title that is the very state
                // expected below.
                if (ok && ok->isEnabled())
                    ok->click();
            }
            // What the author sees after OK; the configuration files in the
            // folder the insert made for the exercise.
            QStringList configFiles;
            // The insertion may have made a folder for the exercise already, so the folder itself
            // is no failure. A configuration file in it would mean that the refused content was
            // written.
            for (const QString &folder : exerciseFolders())
                if (!foldersBefore.contains(folder))
                    configFiles << QDir(folder).entryList({QStringLiteral("*config*.xml"),
                                                           QStringLiteral("*sample*.xml")}, QDir::Files);
            auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            mismatch.clear();
            const int messages = int(answers.shown().size()) - shownBefore;
            // Without a title the row expects silence: no message, and an OK that exists and is
            // disabled.
            if (title.isEmpty()) {
                if (messages != 0 || !ok || ok->isEnabled())
                    mismatch = QStringLiteral("the OK was to stay disabled; ");
            } else if (messages != 1 || answers.last().title != title
                       || answers.last().kind != QLatin1String("warning")
                       || !QRegularExpression(QLatin1Char('^') + refusal + QLatin1Char('$'))
                               .match(answers.last().text)
                               .hasMatch()) {
                // The pattern is shown without its backslashes, so the message reads like the text
                // the author would see.
                mismatch = QStringLiteral("OK was to be refused with \"%1\": \"%2\"; ")
                               .arg(title, QString(refusal).remove(QLatin1Char('\\')));
            }
            if (!dialog->isVisible() || dialog->result() == QDialog::Accepted)
                mismatch += QStringLiteral("the dialog was to stay open; ");
            if (!configFiles.isEmpty())
                mismatch += QStringLiteral("nothing was to be written; ");
            // A tab the refusal shows may lay out fields of its own: only
            // what was there before counts.
            const QStringList held = byWizard ? given : heldContent(dialog);
            QStringList lost;
            for (const QString &field : given)
                if (!held.contains(field))
                    lost << field;
            if (!lost.isEmpty())
                mismatch += QStringLiteral("all given was to be kept, lost: %1; ").arg(lost.join(QStringLiteral(" | ")));
            if (!tab.isEmpty() && (!tabs || tabs->tabText(tabs->currentIndex()) != tab))
                mismatch += QStringLiteral("the tab \"%1\" was to be shown; ").arg(tab);
            if (!mismatch.isEmpty()) {
                // The details follow once, after the checks have been made, so a failure names the
                // messages, the state of the dialog, the files and the tab together.
                mismatch += QStringLiteral("seen %1 message(s)").arg(messages);
                if (messages > 0)
                    mismatch += QStringLiteral(", the last \"%1\": \"%2\"")
                                    .arg(answers.last().title, answers.last().text);
                mismatch += dialog->isVisible() ? QStringLiteral(", open") : QStringLiteral(", closed");
                if (dialog->result() == QDialog::Accepted)
                    mismatch += QStringLiteral(" and accepted");
                if (!configFiles.isEmpty())
                    mismatch += QStringLiteral(", written: ") + configFiles.join(QLatin1Char(' '));
                if (tabs)
                    mismatch += QStringLiteral(", tab \"%1\"").arg(tabs->tabText(tabs->currentIndex()));
            }
            // The author gives up.
            if (dialog->isVisible())
                dialog->reject();
            return dialog->result();
        });
        trigger(action.toLatin1().constData());
        insertAnswers = nullptr;
    }
    // Checked here and not in the filler: QVERIFY2 leaves its function by a plain return, which a
    // lambda returning an int does not allow.
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY2(subDialogLost.isEmpty(), qPrintable(QStringLiteral("a sub-dialog's refusal: ") + subDialogLost));
    // The insertion that was refused and then given up must leave the number of items as it was.
    QCOMPARE(readBack(QStringLiteral("select count(*) from items;")).trimmed(), itemsBefore);
}

void TestExerciseKindsXvfb::editRefusalKeepsContent_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<ModalAnswerer::DialogFiller>("author");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("refusal"); // a pattern of its whole text

    // The rows begin with a playable exercise made by its author, and the form then spoils it. The
    // patterns end in ".*", as the start of the message is enough to tell the reason.
    QTest::newRow("template 7: a pair of empty cards added")
        << QStringLiteral("actionInsTmpl7Cfg") << memoryAuthor() << Form([](QWidget *widget) {
               if (auto *dialog = qobject_cast<vq::Tmpl7Dialog *>(widget))
                   dialog->ui->addButton->click();
           })
        << QStringLiteral("V páru 1 je prázdná karta: .*");
    // The exercise has one question already, so the empty one is number 2, and the message has to
    // name it by that number.
    QTest::newRow("template 19: a question without a word added")
        << QStringLiteral("actionInsTmpl19Cfg") << hangmanAuthor() << Form([](QWidget *widget) {
               if (auto *button = widget->findChild<QPushButton *>(QStringLiteral("newQuestButton")))
                   button->click();
           })
        << QStringLiteral("Odpověď otázky 2 nemá žádné písmeno k hádání: .*");
    // Setting the whole text anew drops the gap that fillInAuthor() made, though the words stay
    // the same.
    QTest::newRow("template 17: the text without its gap")
        << QStringLiteral("actionInsTmpl17Cfg") << fillInAuthor() << Form([](QWidget *widget) {
               if (auto *dialog = qobject_cast<vq::Tmpl17Dialog *>(widget))
                   dialog->questionEdit->setPlainText(QStringLiteral("Ten pes štěká."));
           })
        << QStringLiteral("Otázka nemá žádné místo k doplnění: .*");
    QTest::newRow("game 9: a strip of no unit")
        << QStringLiteral("actionInsGame9Cfg") << countingFrameAuthor() << Form([](QWidget *widget) {
               if (auto *dialog = qobject_cast<vq::Game9Dialog *>(widget)) {
                   dialog->form()->sbMax->setValue(5);
                   dialog->form()->sbMin->setValue(5);
               }
           })
        << QStringLiteral("Pás nemá žádný dílek, .*");
}

void TestExerciseKindsXvfb::editRefusalKeepsContent()
{
    QFETCH(QString, action);
    QFETCH(ModalAnswerer::DialogFiller, author);
    QFETCH(Form, form);
    QFETCH(QString, refusal);

    vq::prefs.setNewExerciseByWizard(false);
    {
        ModalAnswerer answers;
        trigger("actionInsPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    }
    {
        ModalAnswerer answers;
        insertAnswers = &answers;
        // The properties are queued after the author has run, as in playKind(). A game asks for
        // none, so for the row with game 9 this answer stays unused.
        answers.pushDialog([&answers, author](QWidget *widget) {
            const int result = author(widget);
            answers.pushDialog(properties(QStringLiteral("Upravované")));
            return result;
        });
        trigger(action.toLatin1().constData());
        insertAnswers = nullptr;
    }
    const int id = readBack(QStringLiteral("select id from items where type in ('web', 'game') "
                                           "order by id desc limit 1;"))
                       .trimmed()
                       .toInt();
    QAction *entry = nullptr;
    // Waited for, because the item and its menu are there once the page has been built.
    VQ_WAIT_VERIFY((entry = gameEditEntry(id)), QStringLiteral("no edit entry in the menu of item %1").arg(id));
    const QString itemsBefore = readBack(QStringLiteral("select count(*) from items;")).trimmed();

    QString mismatch = QStringLiteral("no configurator shown");
    {
        ModalAnswerer answers;
        insertAnswers = &answers;
        answers.pushDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            form(dialog);
            // Taken after the form: it holds what came from the exercise's file as well as the
            // change just made, and both have to survive the refusal.
            const QStringList given = heldContent(dialog);
            const int shown = int(answers.shown().size());
            if (QAbstractButton *ok = okButton(dialog))
                ok->click();
            mismatch.clear();
            // One message more than before OK, a warning, and its whole text fitting the pattern.
            // The anchors make the pattern cover the text from end to end.
            if (int(answers.shown().size()) != shown + 1 || answers.last().kind != QLatin1String("warning")
                || !QRegularExpression(QLatin1Char('^') + refusal + QLatin1Char('$')).match(answers.last().text).hasMatch())
                mismatch = QStringLiteral("OK was to be refused with \"%1\", seen %2 message(s), the last \"%3\"; ")
                               .arg(refusal)
                               .arg(int(answers.shown().size()) - shown)
                               .arg(answers.last().text);
            if (!dialog->isVisible() || dialog->result() == QDialog::Accepted)
                mismatch += QStringLiteral("the configurator was to stay open; ");
            const QStringList held = heldContent(dialog);
            QStringList lost;
            for (const QString &field : given)
                if (!held.contains(field))
                    lost << field;
            if (!lost.isEmpty())
                mismatch += QStringLiteral("all it held was to be kept, lost: ") + lost.join(QStringLiteral(" | "));
            // The author gives up.
            if (dialog->isVisible())
                dialog->reject();
            return dialog->result();
        });
        entry->trigger();
        insertAnswers = nullptr;
    }
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // A refused edit neither adds an item nor takes one away.
    QCOMPARE(readBack(QStringLiteral("select count(*) from items;")).trimmed(), itemsBefore);
}

void TestExerciseKindsXvfb::cardSumsWrite()
{
    vq::prefs.setNewExerciseByWizard(false);
    {
        ModalAnswerer answers;
        trigger("actionInsPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    }
    {
        ModalAnswerer answers;
        insertAnswers = &answers;
        // The author of the ordinary card sums is called from inside this filler, with the
        // properties queued behind it. The exercise starts as "add", and its file is changed
        // afterwards.
        answers.pushDialog([&answers, this](QWidget *widget) {
            const int result = cardSumsAuthor(sandbox.path())(widget);
            answers.pushDialog(properties(QStringLiteral("Sestav příklad")));
            return result;
        });
        trigger("actionInsTmpl21Cfg");
        insertAnswers = nullptr;
        QVERIFY2(answers.shown().size() >= 2, qPrintable(answers.last().text));
    }
    const QString row = readBack(QStringLiteral("select id, pg_id, src from items where type = 'web' "
                                                "order by id desc limit 1;"))
                            .trimmed();
    const int id = row.section(QLatin1Char('|'), 0, 0).toInt();
    const int page = row.section(QLatin1Char('|'), 1, 1).toInt();
    // The last section takes all that follows the second bar, so a bar in the path would not cut
    // it short. The path is relative to the title's folder, and the configuration lies beside the
    // page it names.
    const QDir folder = QFileInfo(titleFolder + QLatin1Char('/') + row.section(QLatin1Char('|'), 2)).dir();
    QVERIFY2(id > 0 && page > 0 && folder.exists(), qPrintable(row));

    // The exercise made "write" by the configurator's own reader and writer:
    // the twelve text cards, the example kept, the picture rows left empty.
    const QString config = folder.filePath(QStringLiteral("tmpl21_config.xml"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // Tested before the replacement: if the file did not say "add", the replacement would change
    // nothing and the rest of the test would examine the wrong type.
    QVERIFY2(text.contains(QLatin1String(" type=\"add\"")), qPrintable(text));
    text.replace(QLatin1String(" type=\"add\""), QLatin1String(" type=\"write\""));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    {
        // The changed file is read by the configurator and written out by its own writer, without
        // a press of OK. The cards and the example are thus in the form that the configurator
        // gives them for this type. It is shown first and rejected at the end, so that it does not
        // save anything by itself.
        vq::Tmpl21Dialog reader(folder, QStringLiteral("tmpl21.html"), window);
        reader.show();
        text = reader.toXml();
        reader.reject();
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    // The file must now hold the type, a card with a sign in place of a picture, and the example
    // as it was.
    QVERIFY2(text.contains(QLatin1String(" type=\"write\"")) && text.contains(QLatin1String("<card text=\"+\" />"))
                 && text.contains(QLatin1String(">1+2</level>")),
             qPrintable(text));

    // "Upravit cvičení..." of the exercise, and OK as it stands.
    trigger("actionZoom100");
    vq::WebItem *exercise = nullptr;
    VQ_WAIT_VERIFY((exercise = dynamic_cast<vq::WebItem *>(window->itemById(id))),
                   QStringLiteral("no exercise %1 on the page").arg(id));
    QAction *edit = vqtest::webItemMenuEntry(exercise, QStringLiteral("Upravit cvičení..."));
    QVERIFY(edit);
    QString seen = QStringLiteral("no configurator shown");
    {
        ModalAnswerer answers;
        // The filler presses OK with nothing changed and writes down what it saw. A configurator
        // still open adds to that text and is then rejected, so that the action can return.
        answers.pushDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Tmpl21Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            const int before = int(answers.shown().size());
            dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            seen = QStringLiteral("%1 message(s) after OK").arg(answers.shown().size() - before);
            if (answers.shown().size() > before)
                seen += QStringLiteral(", the last \"%1\": \"%2\"").arg(answers.last().title, answers.last().text);
            if (dialog->isVisible()) {
                seen += QStringLiteral(", the configurator open");
                dialog->reject();
            }
            return dialog->result();
        });
        edit->trigger();
    }
    // The exact text covers two things at once: no message came after OK, and the configurator
    // closed, as otherwise words about it being open would follow.
    QCOMPARE(seen, QStringLiteral("0 message(s) after OK"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    file.close();
    // The saved file still has the type and the text cards. The minus card was not looked for
    // before, so the whole set and not just the plus is seen to survive.
    QVERIFY2(saved.contains(QLatin1String(" type=\"write\"")) && saved.contains(QLatin1String("<card text=\"-\" />")),
             qPrintable(saved));

    // The text cards dragged into the fields in turn: text card t is deck t,
    // "+" deck 10.
    const auto compose = [this](const QList<int> &cards, QString *problem) {
        // The place in the list is the number of the field and the value the number of the deck.
        // {1, 10, 2} lays "1", "+" and "2" into the fields 0, 1 and 2.
        for (int field = 0; field < cards.size(); ++field)
            if (!drag(QStringLiteral(".exc-deck[data-card=\"%1\"] .exc-card").arg(cards.at(field)),
                      QStringLiteral(".exc-field[data-field=\"%1\"]").arg(field), problem))
                return false;
        return click(QStringLiteral("#exc-check"), problem);
    };
    const QString state = QStringLiteral("document.querySelectorAll('.exc-deck').length+' decks, '"
                                         "+document.querySelectorAll('.exc-field').length+' fields, '"
                                         "+String(document.body.getAttribute('data-result'))");
    const auto play = [&](const QList<int> &cards, const QString &after) -> QString {
        QString problem;
        if (!waitForPlayer(id, &problem))
            return problem;
        // The player shown afresh with the twelve text cards and a field for
        // each sign of the example.
        if (!vqtest::waitUntil([&]() { return js(state).toString() == QLatin1String("12 decks, 3 fields, null"); }))
            return QStringLiteral("the player shows ") + js(state).toString();
        if (!compose(cards, &problem))
            return problem;
        vqtest::waitUntil([&]() { return js(state).toString() == after; });
        return js(state).toString();
    };
    const QString right = QStringLiteral("12 decks, 3 fields, right");
    // "1+2" is the example itself. The other order, {2, 10, 1}, gives "2+1": the same sum, yet it
    // counts as wrong, since the pupil has to compose the example as it stands.
    QCOMPARE(play({1, 10, 2}, right), right);
    QVERIFY(saveAndReopen(page));
    trigger("actionZoom100");
    const QString wrong = QStringLiteral("12 decks, 3 fields, wrong");
    QCOMPARE(play({2, 10, 1}, wrong), wrong);
}

// What the configurator opened by "Upravit cvičení..." is given before OK.
ModalAnswerer::DialogFiller sceneEdit()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl10Dialog *>(widget);
        if (!dialog || !dialog->editor->paths)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->ui->hdrText->setText(QStringLiteral("Delší cesta míče"));
        // The path is made longer by a third point at the same height. The new heading is what the
        // test reads in the player; the point makes it a change of the scene as well.
        dialog->editor->appendPoint(dialog->editor->paths, 700, 300);
        dialog->ui->saveButton->click();
        return dialog->result();
    };
}

// The card sums made "write" as this edition makes it: the configurator
// offers that type only to an exercise whose file says so, so the file
// says so and the configurator's own reader and writer keep it; then OK.
ModalAnswerer::DialogFiller cardSumsToWrite()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl21Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return dialog->result();
    };
}

// The exercise's configuration file rewritten as "write".
bool makeCardSumsWrite(const QString &folderPath, QWidget *parent)
{
    const QDir folder(folderPath);
    QFile file(folder.filePath(QStringLiteral("tmpl21_config.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // False when the file is not of the type "add", so that a replacement without effect is not
    // taken for success.
    if (!text.contains(QLatin1String(" type=\"add\"")))
        return false;
    text.replace(QLatin1String(" type=\"add\""), QLatin1String(" type=\"write\""));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        return false;
    // Closed before the configurator reads the file: until then part of the text may still be in
    // the buffer of this object.
    file.close();
    {
        vq::Tmpl21Dialog reader(folder, QStringLiteral("tmpl21.html"), parent);
        reader.show();
        text = reader.toXml();
        reader.reject();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // An empty text from the writer counts as a failure too, since the exercise would be left
    // without a configuration.
    return file.write(text.toUtf8()) > 0;
}

void TestExerciseKindsXvfb::editedPlaysAtOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<ModalAnswerer::DialogFiller>("author");
    QTest::addColumn<ModalAnswerer::DialogFiller>("edit");
    QTest::addColumn<bool>("asIcon");
    QTest::addColumn<QString>("script"); // what the player shows of the change
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // What is read has to differ before and after the edit. For the scene this is the heading, for
    // the card sums the number of decks: 2 for the numbers in "1+2", and 12 once the type is
    // "write" (ten digits, plus and minus).
    const QString header = textOf(QStringLiteral("#exc-header"));
    const QString decks = QStringLiteral("document.querySelectorAll('.exc-deck').length+' decks'");
    // Both exercises are tried in both forms, which makes four rows. On the page the player is
    // rebuilt with the item, while from the icon it opens in a window of its own.
    for (const bool icon : {false, true}) {
        const char *shown = icon ? "from its icon" : "on the page";
        QTest::addRow("template 10: a point added, %s", shown)
            << QStringLiteral("actionInsTmpl10Cfg") << sceneAuthor() << sceneEdit() << icon << header
            << QStringLiteral("Cesta míče") << QStringLiteral("Delší cesta míče");
        QTest::addRow("template 21: turned to write, %s", shown)
            << QStringLiteral("actionInsTmpl21Cfg") << cardSumsAuthor(sandbox.path()) << cardSumsToWrite() << icon
            << decks << QStringLiteral("2 decks") << QStringLiteral("12 decks");
    }
}

void TestExerciseKindsXvfb::editedPlaysAtOnce()
{
    QFETCH(QString, action);
    QFETCH(ModalAnswerer::DialogFiller, author);
    QFETCH(ModalAnswerer::DialogFiller, edit);
    QFETCH(bool, asIcon);
    QFETCH(QString, script);
    QFETCH(QString, before);
    QFETCH(QString, after);

    vq::prefs.setNewExerciseByWizard(false);
    {
        ModalAnswerer answers;
        trigger("actionInsPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    }
    {
        ModalAnswerer answers;
        insertAnswers = &answers;
        answers.pushDialog([&answers, author, asIcon](QWidget *widget) {
            const int result = author(widget);
            answers.pushDialog([asIcon](QWidget *propWidget) {
                auto *prop = qobject_cast<vq::InsExcProp *>(propWidget);
                if (!prop)
                    return int(QDialog::Rejected);
                prop->nameEdit->setText(QStringLiteral("Upravené"));
                (asIcon ? prop->showAsSymb : prop->showAsExc)->setChecked(true);
                prop->buttonBox->button(QDialogButtonBox::Ok)->click();
                return prop->result();
            });
            return result;
        });
        trigger(action.toLatin1().constData());
        insertAnswers = nullptr;
        QVERIFY2(answers.shown().size() >= 2, qPrintable(answers.last().text));
    }
    // The icon is stored as a "link" and the shown exercise as "web", so the newest row of the
    // right type is looked for.
    const QString row = readBack(QStringLiteral("select id from items where type = '%1' order by id desc limit 1;")
                                     .arg(asIcon ? QStringLiteral("link") : QStringLiteral("web")))
                            .trimmed();
    const int id = row.toInt();
    QVERIFY2(id > 0, qPrintable(row));
    trigger("actionZoom100");

    // What the player shows, as the pupil opens it.
    const auto played = [&]() -> QString {
        if (asIcon)
            return playerFromIcon(id, script);
        QString problem;
        if (!waitForPlayer(id, &problem))
            return problem;
        return js(script).toString().simplified();
    };
    QCOMPARE(played(), before);

    QAction *entry = nullptr;
    if (asIcon) {
        auto *icon = dynamic_cast<vq::LinkItem *>(window->itemById(id));
        QVERIFY2(icon, "no exercise icon on the page");
        // The entries are added here because no right click has opened the menu. The icon's entry
        // is written without the dots that the entry of the shown exercise has.
        icon->addMenuEntries();
        for (QAction *candidate : icon->contextMenu()->actions())
            if (candidate->text() == QStringLiteral("Upravit cvičení"))
                entry = candidate;
    } else {
        VQ_WAIT_VERIFY((item = dynamic_cast<vq::WebItem *>(window->itemById(id))),
                       QStringLiteral("no exercise %1 on the page").arg(id));
        entry = vqtest::webItemMenuEntry(item, QStringLiteral("Upravit cvičení..."));
    }
    QVERIFY(entry);
    // The file is changed after the first reading of the player and before the edit. The
    // configurator opened by the edit then reads "write" and saves it, and the player has to
    // follow.
    if (action == QLatin1String("actionInsTmpl21Cfg")) {
        const QString src = readBack(QStringLiteral("select src from items where id = %1;").arg(id)).trimmed();
        QVERIFY2(makeCardSumsWrite(QFileInfo(titleFolder + QLatin1Char('/') + src).path(), window), qPrintable(src));
    }
    QString seen;
    QVERIFY2(runEdit(entry, id, edit, &seen), qPrintable(seen));
    QString last;
    // For the icon each round of this wait clicks it again and opens the player anew, so it sees
    // the files as they are at that moment.
    QVERIFY2(vqtest::waitUntil([&]() { return (last = played()) == after; }), qPrintable(last));
}

QAction *TestExerciseKindsXvfb::gameEditEntry(int id)
{
    vq::GraphicsFileItem *on = window->itemById(id);
    // The web game is tried first, being a web item with the entry of an exercise; the others have
    // "Upravit hru...".
    if (auto *web = dynamic_cast<vq::WebItem *>(on))
        return vqtest::webItemMenuEntry(web, QStringLiteral("Upravit cvičení..."));
    if (!on)
        return nullptr;
    // Builds the menu without a pupil's or teacher's click, so that its actions can be looked
    // through.
    on->buildContextMenu(nullptr);
    QList<QMenu *> menus;
    if (auto *game = dynamic_cast<vq::GameItem *>(on)) {
        menus << game->contextMenu();
    } else {
        // The finding game's icon keeps its menu to itself: the page's one
        // game menu among the windows.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *menu = qobject_cast<QMenu *>(top))
                menus << menu;
    }
    // A game without a menu puts a null pointer into the list, which is passed over here. The
    // action found belongs to its menu and is good as long as the menu is.
    for (QMenu *menu : menus)
        for (QAction *candidate : menu ? menu->actions() : QList<QAction *>())
            if (candidate->text() == QStringLiteral("Upravit hru..."))
                return candidate;
    return nullptr;
}

QString TestExerciseKindsXvfb::gameTask(int id)
{
    vq::GraphicsFileItem *on = window->itemById(id);
    if (auto *web = dynamic_cast<vq::WebGameItem *>(on)) {
        // js() works on the member, so the web game becomes the current item here. That also means
        // that the member points to this game after the call.
        item = web;
        return js(QStringLiteral("window.game && game.headerWidget ? game.headerWidget.textContent : ''"))
            .toString()
            .simplified();
    }
    if (auto *finding = dynamic_cast<vq::Game2Item *>(on))
        return finding->headerText();
    if (auto *car = dynamic_cast<vq::Game3Item *>(on))
        return car->todoText();
    auto *game = dynamic_cast<vq::GameItem *>(on);
    // A header that exists but is hidden gives an empty text: what counts is what the pupil can
    // see.
    if (!game || !game->headerWidget() || !game->headerWidget()->isVisible())
        return QString();
    return game->headerWidget()->todoLabel()->text();
}

QString TestExerciseKindsXvfb::editedGamePlays(int id, int page, const ModalAnswerer::DialogFiller &edit,
                                               const std::function<QString()> &shows, const QString &changed,
                                               const GamePlay &play, const QString &right, const QString &wrong)
{
    QAction *entry = gameEditEntry(id);
    if (!entry)
        return QStringLiteral("no edit entry in the menu of game %1").arg(id);
    QString seen;
    // Only a web game is rebuilt on the page after its edit, so just for it the wait for a new
    // item is asked for. For a game that stays in place such a wait would run out.
    if (!runEdit(entry, id, edit, &seen, dynamic_cast<vq::WebItem *>(window->itemById(id)) != nullptr))
        return seen;
    // The finding game reads its file as each game starts: its task is read
    // once played; the others show theirs before.
    const bool readAtStart = dynamic_cast<vq::Game2Item *>(window->itemById(id)) != nullptr;
    // One round after the edit: the change shown and the game played, in the order the game
    // allows. An empty text means that both were as expected.
    const auto played = [&](bool playedRight, const QString &when) {
        QString now;
        if (!readAtStart && !vqtest::waitUntil([&]() { return (now = shows()) == changed; }))
            return QStringLiteral("%1 the game shows \"%2\"").arg(when, now);
        const QString result = play(playedRight, &seen);
        if (result != (playedRight ? right : wrong))
            return QStringLiteral("%1, played %2: \"%3\" | %4")
                .arg(when, playedRight ? QStringLiteral("right") : QStringLiteral("wrong"), result, seen);
        // For the finding game the change is looked for after the play, when its start has read
        // the file.
        if (readAtStart && !vqtest::waitUntil([&]() { return (now = shows()) == changed; }))
            return QStringLiteral("%1 the game shows \"%2\"").arg(when, now);
        return QString();
    };
    // Right directly after the edit and wrong after the reopening, so that both outcomes are seen
    // with the changed game and the change is also seen to be in the saved title.
    QString problem = played(true, QStringLiteral("after the edit"));
    if (!problem.isEmpty())
        return problem;
    if (!saveAndReopen(page))
        return QStringLiteral("page %1 not shown again").arg(page);
    return played(false, QStringLiteral("opened again after the edit"));
}

QString TestExerciseKindsXvfb::playerFromIcon(int id, const QString &script)
{
    auto *icon = dynamic_cast<vq::LinkItem *>(window->itemById(id));
    if (!icon)
        return QStringLiteral("no exercise icon %1 on the page").arg(id);
    QString state;
    QString read;
    ModalAnswerer answers;
    // The player's window is modal, so its page is read from inside the filler, while it is open.
    // What was read goes into the variables outside and is judged after the window has closed.
    answers.pushDialog([&](QWidget *dialog) {
        auto *browser = qobject_cast<vq::Browser *>(dialog);
        if (!browser)
            return int(QDialog::Rejected);
        QWebFrame *frame = browser->view()->page()->mainFrame();
        vqtest::waitUntil([&]() {
            state = frame->evaluateJavaScript(QStringLiteral("document.body ? document.body.getAttribute('data-state') : ''"))
                        .toString();
            // "failed" ends the wait as well: a player that gave up would not come to "shown" any
            // more, and the state is reported below.
            return state == QLatin1String("shown") || state == QLatin1String("failed");
        });
        read = frame->evaluateJavaScript(script).toString().simplified();
        return int(QDialog::Accepted);
    });
    // A click at once after the last one, at the same spot, would be a
    // double click: each click lands a little beside the one before.
    static bool aside = false;
    aside = !aside;
    const QRectF box = icon->boundingRect();
    const QPointF at = box.center() + QPointF(aside ? box.width() / 4 : -box.width() / 4, 0);
    QString problem;
    if (!clickAt(itemOnScreen(icon, at), &problem))
        return problem;
    // xdotool returns once the click has been sent, which is before the program has handled it, so
    // the opening of the window has to be waited for.
    if (!vqtest::waitUntil([&]() { return !answers.shown().isEmpty(); }))
        return QStringLiteral("the click on the exercise icon opened nothing");
    // A message in place of the player's window is reported with its text, as the state read in
    // the filler would then be empty and say nothing.
    if (answers.shown().first().kind != QLatin1String("dialog"))
        return QStringLiteral("the click showed \"%1: %2\"").arg(answers.shown().first().title,
                                                                 answers.shown().first().text);
    if (state != QLatin1String("shown"))
        return QStringLiteral("the player window is in the state \"%1\"").arg(state);
    return read;
}

QStringList TestExerciseKindsXvfb::exerciseFolders() const
{
    const QDir exercises(titleFolder + QStringLiteral("/swf/user_swf"));
    QStringList folders;
    // The two entries for the folder itself and its parent are left out, and the names are turned
    // into paths, so that lists from different moments can be compared directly.
    for (const QString &name : exercises.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << exercises.filePath(name);
    return folders;
}

// Makes the QApplication and runs the slots. The moc output is included below it, since the class
// with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestExerciseKindsXvfb)
#include "tst_exercisekinds_xvfb.moc"
