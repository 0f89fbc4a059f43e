// Each exercise kind as a teacher makes it and a pupil plays it: made in the
// program's main window on a real X display through its configurator or
// wizard with real content (answered by the modal seam), played right with
// the pointer through xdotool, the score read from the page; saved, the
// title opened again on the exercise's page and played wrong there.
#include "ModalAnswerer.h"
#include "Tmpl2Author.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "items/WebItem.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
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
#include "templates/tmpl11/Tmpl11AnswerData.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12WizardPageWords.h"
#include "templates/tmpl14/Tmpl14QuestionRec.h"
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
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsPixmapItem>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QQueue>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWebFrame>
#include <QWizard>
#include <QtTest>

#include <functional>

using vqtest::ModalAnswerer;

namespace {

// The exercise-properties dialog: the name, shown as the page's exercise.
ModalAnswerer::DialogFiller properties(const QString &name)
{
    return [name](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        return prop->result();
    };
}

// Template 2 with one sentence "Ten ___ štěká." whose place offers "pes"
// (right) and "kos".
ModalAnswerer::DialogFiller choicesAuthor()
{
    return [](QWidget *widget) {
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
        for (int i = 0; i < places.size(); ++i)
            dialog->addCont->click();
        for (int i = 0; i < animals.size(); ++i)
            dialog->addItem->click();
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
    return [fill](QWidget *widget) {
        auto *wizard = qobject_cast<QWizard *>(widget);
        if (!wizard)
            return int(QDialog::Rejected);
        wizard->show();
        QAbstractButton *finish = wizard->button(QWizard::FinishButton);
        for (int step = 0; step < 20 && !(finish->isVisible() && finish->isEnabled()); ++step) {
            fill(wizard->currentPage());
            wizard->button(QWizard::NextButton)->click();
        }
        if (auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf")))
            showConf->setChecked(false);
        finish->click();
        return wizard->result();
    };
}

// The quiz wizard: one question "Kolik je 2 + 2?", "4" right and "5" wrong.
ModalAnswerer::DialogFiller quizAuthor()
{
    return walkWizard([](QWizardPage *page) {
        auto *form = qobject_cast<vq::Tmpl11WizardPageQuestions *>(page);
        if (!form || !form->questions.isEmpty())
            return;
        form->leText->setText(QStringLiteral("Kolik je 2 + 2?"));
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
        form->btnNewQuestion->click();
        if (form->questions.isEmpty())
            return;
        vq::Tmpl14QuestionRec *question = form->questions.last();
        question->text = QStringLiteral("Kdo štěká?");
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
        const auto cell = [table](int column) { return table->indexWidget(table->model()->index(0, column)); };
        auto *limit = qobject_cast<QComboBox *>(cell(1));
        auto *word = qobject_cast<QLineEdit *>(cell(2));
        auto *hint = qobject_cast<QLineEdit *>(cell(4));
        if (!limit || !word || !hint) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        limit->setCurrentIndex(limit->findText(QStringLiteral("1")));
        word->setText(QStringLiteral("PES"));
        hint->setText(QStringLiteral("štěká"));
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    };
}

// The answerer of the insertion under way, for a configurator that opens
// dialogs of its own before it closes.
ModalAnswerer *insertAnswers = nullptr;

// The number-line configurator with the answer its "Nový" gives: the
// whole axis from 0 to 100 as one interval.
ModalAnswerer::DialogFiller numberLineAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl15Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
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
        insertAnswers->pushDialog([](QWidget *editorWidget) {
            auto *editor = qobject_cast<vq::Tmpl23DialogEdit *>(editorWidget);
            if (!editor)
                return int(QDialog::Rejected);
            const auto &rows = editor->answerRows();
            rows.at(0).cardEdit->setText(QStringLiteral("pes"));
            rows.at(1).cardEdit->setText(QStringLiteral("kos"));
            rows.at(0).correctButton->setChecked(true);
            rows.at(0).hintEdit->setText(QStringLiteral("PES"));
            editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            return editor->result();
        });
        dialog->findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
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
    const QString path = folder + QLatin1Char('/') + name;
    return image.save(path) ? path : QString();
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
        for (int i = 0; i < dialog->cardRows().size(); ++i) {
            insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("karta%1.png").arg(i + 1),
                                                   colours.at(i % colours.size())));
            dialog->cardRows().at(i)->addButton->click();
        }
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
        insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("dobre.png"), Qt::green));
        dialog->btnImgRightSel->click();
        insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("spatne.png"), Qt::red));
        dialog->btnImgWrongSel->click();
        insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("konec20.png"), Qt::blue));
        dialog->btnFinalImageSel->click();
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
        insertAnswers->pushDialog([](QWidget *boxWidget) {
            auto *box = qobject_cast<vq::Game1DialogText *>(boxWidget);
            if (!box)
                return int(QDialog::Rejected);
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

// The first move (0 right, 1 down, 2 left, 3 up) of a shortest way for the
// caterpillar's head to a cell holding the value, around the other items,
// its body and the walls; -1 when there is none.
int caterpillarWay(const vq::Game1ItemW *w, const QString &value)
{
    static const QPoint moves[] = {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)};
    const int columns = w->gridColumns();
    const int rows = w->gridRows();
    const int cell = qMax(w->cellSize().width(), 1);
    const auto cellOf = [&](double x, double y) {
        return QPoint(qFloor((x - w->boardRect().left()) / cell), qFloor((y - w->boardRect().top()) / cell));
    };
    const auto index = [columns](const QPoint &p) { return p.y() * columns + p.x(); };
    QSet<int> blocked;
    QSet<int> targets;
    for (const vq::Game1BoardItem *on : w->boardItems())
        (on->value() == value ? targets : blocked) << index(cellOf(on->x(), on->y()));
    const QPoint start = cellOf(w->head()->x(), w->head()->y());
    const QList<vq::Game1Segment *> &body = w->head()->segments();
    for (int i = 0; i + 1 < body.size(); ++i)
        if (cellOf(body.at(i)->x(), body.at(i)->y()) != start)
            blocked << index(cellOf(body.at(i)->x(), body.at(i)->y()));
    const QPoint heading(w->head()->directionX(), w->head()->directionY());
    QHash<int, int> firstMove{{index(start), -1}};
    QQueue<QPoint> queue;
    queue.enqueue(start);
    while (!queue.isEmpty()) {
        const QPoint at = queue.dequeue();
        if (targets.contains(index(at)))
            return firstMove.value(index(at));
        for (int m = 0; m < 4; ++m) {
            // The caterpillar cannot turn back on itself.
            if (at == start && heading != QPoint() && moves[m] == -heading)
                continue;
            const QPoint next = at + moves[m];
            if (next.x() < 0 || next.y() < 0 || next.x() >= columns || next.y() >= rows
                || blocked.contains(index(next)) || firstMove.contains(index(next)))
                continue;
            firstMove.insert(index(next), at == start ? m : firstMove.value(index(at)));
            queue.enqueue(next);
        }
    }
    return -1;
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
        if (auto *table = dialog->findChild<QTableView *>())
            for (int row = 0; row < values.size(); ++row)
                if (QWidget *cell = table->indexWidget(table->model()->index(row, table->model()->columnCount() - 1)))
                    for (QToolButton *button : cell->findChildren<QToolButton *>())
                        if (button->text() == QStringLiteral("Upravit"))
                            edits << button;
        if (edits.size() != values.size()) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        for (int i = 0; i < values.size(); ++i) {
            const QString value = values.at(i);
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

// The script that reads the element's text (empty when there is none).
QString textOf(const QString &selector)
{
    return QStringLiteral("(function(){var e=document.querySelector('%1');return e?e.innerText:'';})()")
        .arg(selector);
}

} // namespace

class TestExerciseKindsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

public:
    // What the pupil does on the shown exercise; false with what went wrong.
    using Play = std::function<bool(TestExerciseKindsXvfb *, QString *)>;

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
    bool drag(const QString &from, const QString &to, QString *problem);

private slots:
    void initTestCase();
    // One table of kinds, in parts that run side by side: each row
    // made, played right, saved, opened again and played wrong.
    void textTemplates_data();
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

private:
    // Inserts a game through its menu action (on a new page, or on the shown
    // one with what the teacher laid there), answered by the filler, which
    // shows that many dialogs; the game's item id and page, or false with
    // what was seen.
    bool insertGame(const char *action, const ModalAnswerer::DialogFiller &author, int shown, int *id, int *page,
                    QString *seen, bool onNewPage = true);
    // The game's point in its widget on the screen, the page scrolled to it.
    QPoint gameOnScreen(vq::GameItem *game, QWidget *w, const QPoint &inGame);
    static void addColumns();
    void playKind();
    QVariant js(const QString &script);
    // Waits for the exercise of that item id on the shown page to report its
    // player shown; false with what was seen.
    bool waitForPlayer(int id, QString *seen);

    vq::WebItem *item = nullptr;
};

Q_DECLARE_METATYPE(ModalAnswerer::DialogFiller)
Q_DECLARE_METATYPE(TestExerciseKindsXvfb::Play)

void TestExerciseKindsXvfb::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("druhy"), QStringLiteral("Druhy cvičení")));
    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
}

QVariant TestExerciseKindsXvfb::js(const QString &script)
{
    return item ? item->page()->mainFrame()->evaluateJavaScript(script) : QVariant();
}


QPoint TestExerciseKindsXvfb::onScreen(const QString &selector, double shareX, double shareY, int nth)
{
    const QVariantMap box = js(QStringLiteral("(function(){var e=document.querySelectorAll('%1')[%4];"
                                              "if(!e)return null;var r=e.getBoundingClientRect();"
                                              "return {x:r.left+r.width*%2,y:r.top+r.height*%3};})()")
                                   .arg(selector)
                                   .arg(shareX)
                                   .arg(shareY)
                                   .arg(nth))
                                .toMap();
    if (box.isEmpty())
        return QPoint();
    const QPointF onPage(box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble());
    vq::VarnelView *pageView = window->view();
    pageView->ensureVisible(item->mapRectToScene(QRectF(onPage, QSizeF(1, 1))), 40, 40);
    return pageView->viewport()->mapToGlobal(pageView->mapFromScene(item->mapToScene(onPage)));
}

bool TestExerciseKindsXvfb::clickText(const QString &selector, const QString &text, QString *problem)
{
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
        const QPoint at = start + (end - start) * i / steps;
        moves << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
    }
    moves << QStringLiteral("mouseup") << QStringLiteral("1");
    return vqtest::runXdo(moves, problem);
}

bool TestExerciseKindsXvfb::waitForPlayer(int id, QString *seen)
{
    item = nullptr;
    const bool shown = vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::WebItem *>(window->itemById(id));
        return item && !item->isLoading
               && js(QStringLiteral("document.body.getAttribute('data-state')")).toString()
                      == QLatin1String("shown");
    });
    if (!shown)
        *seen = item ? QStringLiteral("the player is not shown: ")
                           + js(QStringLiteral("document.body.getAttribute('data-state')")).toString()
                     : QStringLiteral("no exercise %1 on the page").arg(id);
    return shown;
}

void TestExerciseKindsXvfb::addColumns()
{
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
    QTest::newRow("template 19: hangman")
        << QStringLiteral("actionInsTmpl19Cfg") << false << hangmanAuthor()
        << QStringLiteral("%1+' '+document.getElementById('exc-question-area').getAttribute('data-result')")
               .arg(textOf(QStringLiteral("#exc-counter")))
        << QStringLiteral("Skóre: 0")
        << Play([](TestExerciseKindsXvfb *t, QString *p) {
               for (const char *letter : {"P", "E", "S"})
                   if (!t->click(QStringLiteral(".exc-key[data-letter=\"%1\"]").arg(QLatin1String(letter)), p))
                       return false;
               return true;
           })
        << QStringLiteral("Skóre: 1 won")
        << Play([](TestExerciseKindsXvfb *t, QString *p) { return t->click(QStringLiteral(".exc-key[data-letter=\"X\"]"), p); })
        << QStringLiteral("Skóre: 0 lost");
    const auto crossword = [](const char *word) {
        return Play([word](TestExerciseKindsXvfb *t, QString *p) {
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
    const QString quizScore = QStringLiteral("document.body.getAttribute('data-last')+' '+"
                                             "document.body.getAttribute('data-score')");
    const auto quizAnswer = [](const char *answer) {
        return Play([answer](TestExerciseKindsXvfb *t, QString *p) {
            return t->click(QStringLiteral("#q-answers .q-answer[data-answer=\"%1\"]").arg(QLatin1String(answer)), p)
                   && t->click(QStringLiteral("#q-result"), p);
        });
    };
    QTest::newRow("template 11: quiz") << QStringLiteral("actionInsTmpl11Cfg") << true << quizAuthor() << quizScore
                                       << QStringLiteral("null 0,0") << quizAnswer("0") << QStringLiteral("right 1,0")
                                       << quizAnswer("1") << QStringLiteral("wrong 0,0");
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
    QTest::newRow("template 24: quiz") << QStringLiteral("actionInsTmpl24Cfg") << true << quizAuthor() << quizScore
                                       << QStringLiteral("null 0,0") << quizAnswer("0") << QStringLiteral("right 1,0")
                                       << quizAnswer("1") << QStringLiteral("wrong 0,0");
}

void TestExerciseKindsXvfb::choiceTemplates_data()
{
    addColumns();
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
                return w && w->isVisible() && !w->speakerSymbol().rect.isEmpty();
            })) {
            *seen = QStringLiteral("no game with its speaker shown");
            return QString();
        }
        const auto onScreen = [&](const QPoint &inGame) {
            QWidget *top = game->widget();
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
        if (!vqtest::waitUntil([&]() { return w->cardList().size() == 2; })) {
            *seen = QStringLiteral("cards after the speaker: %1").arg(w->cardList().size());
            return QString();
        }
        QString hint;
        for (const vq::Game5ChoiceItem &card : w->currentChoice().items)
            if (card.correct)
                hint = card.hint;
        QRect target;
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
}

bool TestExerciseKindsXvfb::insertGame(const char *action, const ModalAnswerer::DialogFiller &author, int shown,
                                       int *id, int *page, QString *seen, bool onNewPage)
{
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

QPoint TestExerciseKindsXvfb::gameOnScreen(vq::GameItem *game, QWidget *w, const QPoint &inGame)
{
    QWidget *top = game->widget();
    const QPoint inTop = w == top ? inGame : w->mapTo(top, inGame);
    vq::VarnelView *pageView = window->view();
    pageView->ensureVisible(game->mapRectToScene(QRectF(inTop, QSizeF(1, 1))), 40, 40);
    return pageView->viewport()->mapToGlobal(pageView->mapFromScene(game->mapToScene(QPointF(inTop))));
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
        const QPoint at = gameOnScreen(game, w->speedButton(0), w->speedButton(0)->rect().center());
        if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &seen))
            return QString();
        if (!vqtest::waitUntil([&]() { return !w->isWaitingForStart() && w->head()->isAlive(); })) {
            seen = QStringLiteral("the caterpillar did not start");
            return QString();
        }
        const QStringList keys{QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Left"),
                               QStringLiteral("Up")};
        for (const QString &letter : letters) {
            bool reached = false;
            for (int step = 0; step < 60 && !reached; ++step) {
                const int move = caterpillarWay(w, letter);
                if (move < 0) {
                    QStringList onBoard;
                    for (const vq::Game1BoardItem *on : w->boardItems())
                        onBoard << on->value();
                    seen = QStringLiteral("no way to %1 among %2").arg(letter, onBoard.join(QLatin1Char(',')));
                    return QString();
                }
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
                reached = w->boardItems().size() != onBoard || !w->head()->isAlive();
            }
            if (!reached) {
                seen = QStringLiteral("%1 not reached").arg(letter);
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
}

void TestExerciseKindsXvfb::game2Plays()
{
    {
        ModalAnswerer answers;
        trigger("actionInsPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    }
    trigger("actionZoom100");
    // Two pictures inserted as a teacher does; each lands in the middle of
    // the view, so the first is dragged aside before the next comes.
    QList<int> pictures;
    const QList<QColor> colours{Qt::red, Qt::blue};
    for (int i = 0; i < colours.size(); ++i) {
        ModalAnswerer answers;
        answers.pushValue(colourPicture(sandbox.path(), QStringLiteral("zvire%1.png").arg(i + 1), colours.at(i)));
        answers.pushValue(QStringLiteral("Obrázek"));
        trigger("actionInsImg");
        QVERIFY2(answers.shown().size() <= 2, qPrintable(answers.last().text));
        pictures << readBack(QStringLiteral("select max(id) from items where type = 'image';")).trimmed().toInt();
        vq::GraphicsFileItem *picture = nullptr;
        VQ_WAIT_VERIFY((picture = window->itemById(pictures.last())), QStringLiteral("no picture on the page"));
        if (i + 1 == colours.size())
            break;
        vq::VarnelView *pageView = window->view();
        const QRectF was = picture->graphicsItem()->sceneBoundingRect();
        const QPoint from = pageView->viewport()->mapToGlobal(pageView->mapFromScene(was.center()));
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
    QVERIFY2(insertGame("actionInsGame2Cfg", findingAuthor(pictures, values), 5, &id, &page, &seen, false), qPrintable(seen));

    // The game's icon starts it; then the picture asked for (right) or the
    // other one is clicked: the mark the game answers with and its score.
    const auto find = [&](bool right) {
        vq::Game2Item *game = nullptr;
        const auto centre = [this](int itemId) {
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
        if (!vqtest::waitUntil([&]() { return (game = dynamic_cast<vq::Game2Item *>(window->itemById(id))); })
            || !clickAt(centre(id))
            || !vqtest::waitUntil([&]() { return game->isRunning() && game->isTurnOpen(); })) {
            seen = QStringLiteral("the game was not started by its icon");
            return QString();
        }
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
        const QImage mark = game->answerPicture()->pixmap().toImage();
        int green = 0;
        int red = 0;
        for (int y = 0; y < mark.height(); ++y)
            for (int x = 0; x < mark.width(); ++x) {
                const QColor c = mark.pixelColor(x, y);
                green += c.alpha() > 128 && c.green() > 120 && c.green() > c.red() + 60 ? 1 : 0;
                red += c.alpha() > 128 && c.red() > 120 && c.red() > c.green() + 60 ? 1 : 0;
            }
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
                return w && w->isVisible() && w->startButton()->isVisible();
            })) {
            *seen = QStringLiteral("no start screen of the car");
            return QString();
        }
        QPushButton *start = w->startButton();
        const QPoint at = gameOnScreen(game, start, start->rect().center());
        if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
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
        const int fuel = w->fuelGauge()->fuel();
        const double target = pickup->x() + pickup->width() * 0.5;
        const auto offset = [&]() { return target - (w->car()->x() + w->car()->width() * 0.5); };
        const auto under = [&]() { return qAbs(offset()) < pickup->width() * 0.25; };
        if (!under()) {
            const QString arrow = offset() > 0 ? QStringLiteral("Right") : QStringLiteral("Left");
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
        if (!vqtest::waitUntil([&]() { return !w->road()->collisionsArmed(); })) {
            *seen = QStringLiteral("the car hit nothing");
            return QString();
        }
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
}

void TestExerciseKindsXvfb::game4Plays()
{
    int id = 0;
    int page = 0;
    QString seen;
    QVERIFY2(insertGame("actionInsGame4Cfg", readingAuthor(), 1, &id, &page, &seen), qPrintable(seen));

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
        return clickOn(w->startButton(5))
               && vqtest::waitUntil([&]() { return !w->isStartScreen() && w->controlPanel()->isVisible(); });
    };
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
        const QString name = QString::fromUtf8(QTest::currentDataTag()).section(QLatin1Char(':'), 0, 0);
        // The properties come after the configurator and whatever it asks.
        answers.pushDialog([&answers, author, name](QWidget *widget) {
            const int result = author(widget);
            answers.pushDialog(properties(name));
            return result;
        });
        trigger(action.toLatin1().constData());
        insertAnswers = nullptr;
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
    trigger("actionZoom100");

    QString seen;
    QVERIFY2(waitForPlayer(id, &seen), qPrintable(seen));
    VQ_WAIT_COMPARE(js(score).toString().simplified(), fresh);
    QVERIFY2(right(this, &seen), qPrintable(seen));
    VQ_WAIT_COMPARE(js(score).toString().simplified(), afterRight);

    // Saved with the title and opened again on the exercise's page: it
    // starts afresh and counts a wrong answer.
    trigger("actionSave");
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, page, 2, true));
    VQ_WAIT_VERIFY(vq::openTitle && vq::openTitle->activePageId() == page,
                   QStringLiteral("page %1 not shown again").arg(page));
    trigger("actionZoom100");
    QVERIFY2(waitForPlayer(id, &seen), qPrintable(seen));
    VQ_WAIT_COMPARE(js(score).toString().simplified(), fresh);
    QVERIFY2(wrong(this, &seen), qPrintable(seen));
    VQ_WAIT_COMPARE(js(score).toString().simplified(), afterWrong);
}

QTEST_MAIN(TestExerciseKindsXvfb)
#include "tst_exercisekinds_xvfb.moc"
