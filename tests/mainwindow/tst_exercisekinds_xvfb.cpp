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
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "games/game5/Game5Card.h"
#include "games/game5/Game5Dialog.h"
#include "games/game5/Game5DialogEdit.h"
#include "games/game5/Game5ItemW.h"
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
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12WizardPageWords.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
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
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl22/Tmpl22DialogGrid.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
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
            box->setCurrentIndex(box->findText(QStringLiteral("2")));
        }
        auto *numbering = dialog->findChild<QComboBox *>(QStringLiteral("numberingCBox"));
        numbering->setCurrentIndex(numbering->findText(QStringLiteral("Ano")));
        dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxCollate"))->setChecked(true);
        insertAnswers->pushValue(colourPicture(pictureFolder, QStringLiteral("pes13.png"), Qt::darkGreen));
        insertAnswers->pushValue(QStringLiteral("Pes"));
        dialog->findChild<QPushButton *>(QStringLiteral("butAdd"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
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
        dialog->shuffle->setChecked(false);
        dialog->questionEdit->setPlainText(QStringLiteral("Ten pes štěká."));
        const QTextCursor word = dialog->questionEdit->document()->find(QStringLiteral("pes"));
        dialog->questionEdit->setTextCursor(word);
        dialog->addChoiceBut->click();
        vq::Tmpl17Model *gap = dialog->gaps()->current();
        if (word.isNull() || !gap) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        dialog->addChoiceBut->click();
        auto *other = qobject_cast<vq::LineEditVal *>(dialog->choicesTableView->indexWidget(gap->index(1, 2)));
        if (!other) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        other->setText(QStringLiteral("kos"));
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
        const QDir folder = dialog->exerciseDir;
        const QString ball = colourPicture(folder.path(), QStringLiteral("mic.png"), QColor(220, 40, 40));
        const QString box = colourPicture(folder.path(), QStringLiteral("krabice.png"), QColor(40, 40, 220));
        if (ball.isEmpty() || box.isEmpty()) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        dialog->ui->mode->setCurrentIndex(1);
        dialog->ui->hdrText->setText(QStringLiteral("Cesta míče"));
        vq::Tmpl10SceneEditor *editor = dialog->editor;
        vq::Tmpl10Path *path = editor->newPath(100, 300);
        editor->appendPoint(path, 500, 300);
        path->speed = vq::Tmpl10SpeedFast;
        auto *sprite = new vq::Tmpl10Img(dialog, ball, false, 40, 40, 0, 0, false, false, false,
                                         vq::tmpl10ImageSrc(ball, folder));
        editor->scene->addItem(sprite);
        editor->appendPicture(sprite);
        vq::Tmpl10Point *first = path->head;
        while (first->older)
            first = first->older;
        first->attachPicture(sprite);
        auto *blocker = new vq::Tmpl10Img(dialog, box, false, 60, 60, 30, 30, false, true, true,
                                          vq::tmpl10ImageSrc(box, folder));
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
        if (!board || !tile.save(dialog->exerciseFolder().filePath(name))) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        for (int column : {1, 2})
            board->setItemAt(column, 0, name, QString(), 0, QStringLiteral("path"), false, false);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly)->click();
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
    void moreTemplates_data();
    void moreTemplates() { playKind(); }

private:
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

void TestExerciseKindsXvfb::moreTemplates_data()
{
    addColumns();
    // The commands dragged from the offer into the bar in turn, then run.
    const auto commands = [](const QStringList &actions) {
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
    QTest::newRow("template 22: path planning")
        << QStringLiteral("actionInsTmpl22Cfg") << false << pathAuthor()
        << QStringLiteral("document.body.getAttribute('data-result')+' '+") + textOf(QStringLiteral("#t22-result"))
        << QString() << commands({QStringLiteral("turn_right"), QStringLiteral("forward"), QStringLiteral("forward")})
        << QStringLiteral("right Správně!") << commands({QStringLiteral("forward")})
        << QStringLiteral("wrong Postavička opustila hrací plochu.");
}

QTEST_MAIN(TestExerciseKindsXvfb)
#include "tst_exercisekinds_xvfb.moc"
