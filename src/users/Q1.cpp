/*
 * Builds a scrollable questionnaire dialog, counts its answers and sends them to the web service
 * as one text. The constructor fills a single grid from top to bottom, with one running row number
 * passed by reference through the helpers, while the list of blocks keeps the order in which the
 * questions are later encoded. Both buttons first sum a count over those blocks and may ask for
 * confirmation. Sending then waits for the service with the dialog still alive, closes it only on
 * success, and otherwise leaves the form open with its answers.
 */
#include "users/Q1.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "users/Q1Block.h"
#include "users/Q1QuestionRBOther.h"
#include "users/Q1QuestionRBUnderBlock.h"
#include "users/Q1QuestionText.h"
#include "util/LayoutItems.h"

#include "ui_Q1.h"

#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>

namespace vq {

namespace {

const int questionnaireNumber = 1;

QStringList q1GradeTitles()
{
    return {QObject::tr("1. ročník -"), QObject::tr("2. ročník -"), QObject::tr("3. ročník -")};
}

QStringList q1MaterialLabels()
{
    // The order matters: threeMaterials pairs these labels with its keys by position, and
    // threeGrades takes the first one for its rows.
    return {QObject::tr("Výukové materiály na interaktivní tabuli"), QObject::tr("Sada interaktivních pomůcek"),
            QObject::tr("Pracovní listy")};
}

QStringList q1Frequency()
{
    // Four captions, which Q1Block puts into grid columns 2 to 5. The markup breaks long captions
    // into centred lines, and the column width follows the widest line, not the whole text.
    return {QObject::tr("denně"), QObject::tr("<center>několikrát<br>týdně</center>"),
            QObject::tr("<center>několikrát<br>měsíčně</center>"), QObject::tr("méně často")};
}

QStringList q1Satisfaction()
{
    return {QObject::tr("<center>velmi<br>spokojen/a</center>"), QObject::tr("spokojen/a"),
            QObject::tr("nespokojen/a"), QObject::tr("<center>velmi<br>nespokojen/a</center>")};
}

} // namespace

Q1::Q1(QWidget *parent)
    : QDialog(parent), ui(new Ui::Q1)
{
    // The form has to be set up first: the keyboard button, the image layout and the grid used
    // below all come from it.
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    QPalette white = palette();
    white.setBrush(QPalette::All, QPalette::Window, Qt::white);
    setPalette(white);
    logo = new QLabel(this);
    // Fits the picture into 800 by 800 without distortion: one of 1600 by 400 would become 800 by
    // 200. A smaller picture is enlarged in the same way.
    logo->setPixmap(QPixmap(QStringLiteral(":/questionnaires/resources/images/q1_logo.png"))
                        .scaled(800, 800, Qt::KeepAspectRatio, Qt::FastTransformation));
    ui->horizontalLayoutTopImg->addWidget(logo, 0, Qt::AlignCenter);
    buildBlocks();
    ui->butSend->setFocus();
}

Q1::~Q1()
{
    // The blocks delete their questions, so this runs while the grid and the form's widgets still
    // exist.
    qDeleteAll(blocks);
    blocks.clear();
    delete logo;
    QGridLayout *grid = ui->gl1;
    // An item spanning several cells is found at each of them. Once removed it is no longer found
    // at the others, so it is deleted only once.
    for (int row = grid->rowCount() - 1; row >= 0; --row) {
        for (int column = grid->columnCount() - 1; column >= 0; --column) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            if (!item)
                continue;
            // removeItem only takes the item out of the grid and leaves its deletion to the
            // caller.
            grid->removeItem(item);
            deleteLayoutItem(item);
        }
    }
    // Comes last because the grid was reached through ui. This frees only the structure of
    // pointers; the remaining widgets go with their parent.
    delete ui;
}

// Starts a block with captions and leaves row at its first question. The first block has its
// header in row 0 and nine questions in rows 1 to 9; the second gets an empty spacer in row 10,
// its header in row 11 and questions from row 12. The new block joins the list, whose blocks the
// destructor deletes.
Q1Block *Q1::columnBlock(int &row, const QString &title, const QStringList &captions, int titleRows)
{
    if (!blocks.isEmpty())
        ui->gl1->addWidget(new QWidget(ui->scrollAreaWidgetContents), row++, 0);
    auto *block = new Q1Block(captions);
    block->placeColumnHeader(ui->gl1, row++, title, titleRows, ui->scrollAreaWidgetContents);
    blocks.append(block);
    return block;
}

Q1Block *Q1::headingBlock(int &row, const QString &heading)
{
    if (!blocks.isEmpty())
        ui->gl1->addWidget(new QWidget(ui->scrollAreaWidgetContents), row++, 0);
    auto *block = new Q1Block;
    block->placeHeading(ui->gl1, row++, heading, ui->scrollAreaWidgetContents);
    blocks.append(block);
    return block;
}

// Adds nine rows, three materials for each of three grades, so keys must hold at least three
// entries. The grade is passed with every row, but placeQuestionTitle shows a title only where it
// differs from the previous question's.
void Q1::threeMaterials(Q1Block *block, int &row, const QStringList &keys)
{
    const QStringList labels = q1MaterialLabels();
    for (const QString &grade : q1GradeTitles()) {
        for (int i = 0; i < 3; ++i)
            new Q1QuestionRBUnderBlock(block, grade, labels.at(i), keys.at(i), ui->gl1, row++,
                                       ui->scrollAreaWidgetContents);
    }
}

void Q1::threeGrades(Q1Block *block, int &row, const QString &key)
{
    const QString label = q1MaterialLabels().first();
    for (const QString &grade : q1GradeTitles())
        new Q1QuestionRBUnderBlock(block, grade, label, key, ui->gl1, row++, ui->scrollAreaWidgetContents);
}

// The empty grade puts no title into column 0, which leaves that cell free for a block title
// reaching down into this row.
void Q1::singleRow(Q1Block *block, int &row, const QString &key)
{
    new Q1QuestionRBUnderBlock(block, QString(), QString(), key, ui->gl1, row++, ui->scrollAreaWidgetContents);
}

// The order of the calls fixes both the layout and the order of the sent answers. Each helper
// moves row on, so a block must be complete before the next one is started.
void Q1::buildBlocks()
{
    QWidget *area = ui->scrollAreaWidgetContents;
    QGridLayout *grid = ui->gl1;
    int row = 0;

    Q1Block *block = columnBlock(row, tr("1. Obdržené materiály využíváme:"), q1Frequency());
    threeMaterials(block, row,
                   {tr("Výukové materiály využíváme na interaktivní tabuli"), tr("Sadu interaktivních pomůcek využíváme"),
                    tr("Pracovní listy využíváme")});

    block = columnBlock(row, tr("2. Spokojenost s obdrženými materiály"), q1Satisfaction());
    threeMaterials(block, row,
                   {tr("Spokojenost s výukovými materiály na interaktivní tabuli"),
                    tr("Spokojenost se sadou interaktivních pomůcek"), tr("Spokojenost s pracovními listy")});

    block = columnBlock(row, tr("3. Kvalita zpracování učiva"), q1Satisfaction());
    threeMaterials(block, row,
                   {tr("Kvalita zpracování učiva ve výukových materiálech na interaktivní tabuli"),
                    tr("Kvalita zpracování učiva v sadě interaktivních pomůcek"),
                    tr("Kvalita zpracování učiva v pracovních listech")});

    block = columnBlock(row, tr("4. Přehlednost ovládacích prvků"), q1Satisfaction());
    threeGrades(block, row, tr("Přehlednost ovládacích prvků ve výukových materiálech na interaktivní tabuli"));

    block = columnBlock(row, tr("5. Různorodost a zpracování\ninteraktivních cvičení"), q1Satisfaction());
    threeGrades(block, row,
                tr("Různorodost a zpracování interaktivních cvičení ve výukových materiálech na interaktivní tabuli"));

    block = columnBlock(row, tr("6. Náměty a zpracování videí"), q1Satisfaction());
    threeGrades(block, row, tr("Náměty a zpracování videí ve výukových materiálech na interaktivní tabuli"));

    block = columnBlock(row, tr("7. Srozumitelnost pro žáky"), q1Satisfaction());
    threeMaterials(block, row,
                   {tr("Výukové materiály na interaktivní tabuli jsou srozumitelné pro žáky"),
                    tr("Sada interaktivních pomůcek je srozumitelná pro žáky"),
                    tr("Pracovní listy jsou srozumitelné pro žáky")});

    block = headingBlock(row, tr("8. Připomínky a náměty pro aktualizace\nvýukových materiálů na interaktivní tabuli"));
    for (const QString &grade : q1GradeTitles())
        new Q1QuestionText(block, grade,
                           tr("Připomínky a náměty pro aktualizace výukových materiálů na interaktivní tabuli"), grid,
                           row++, area);

    block = headingBlock(row, tr("9. Preferovaný typ interaktivního cvičení\nve výukových materiálech na "
                                 "interaktivní tabuli"));
    new Q1QuestionRBOther(block, QString(),
                          tr("Preferovaný typ interaktivního cvičení ve výukových materiálech na interaktivní tabuli"),
                          {tr("Kontejnery (přiřazování)"), tr("Doplňovací"), tr("Pexeso"), tr("Kvíz"), tr("Křížovka"),
                           tr("Odkrývačka"), tr("Tajenka"), tr("Kreslení do stránky")},
                          tr("Jiné:"), grid, row, area);

    // The title spans two rows while row advances by one, so the single question shares the
    // title's second row and its choices stand directly under the captions.
    block = columnBlock(row, tr("10. Srozumitelnost instalace výukových\nmateriálů na interaktivní tabuli"),
                        q1Satisfaction(), 2);
    singleRow(block, row, tr("Srozumitelnost instalace výukových materiálů na interaktivní tabuli"));

    block = columnBlock(row, tr("11. Možnost vkládání\nvlastních doplňků do výukových\nmateriálů na interaktivní tabuli"),
                        q1Satisfaction(), 2);
    singleRow(block, row, tr("Možnost vkládání vlastních doplňků do výukových materiálů na interaktivní tabuli"));
}

// One text is passed through all blocks, so the "#" separator also falls between the last question
// of one block and the first of the next. An unanswered question still adds its key, as in
// "k1:a#k2:".
QString Q1::encodedAnswers() const
{
    QString encoded;
    for (const Q1Block *block : blocks)
        block->appendAnswers(encoded);
    return encoded;
}

void Q1::on_butCancel_clicked()
{
    int answered = 0;
    for (const Q1Block *block : qAsConst(blocks))
        answered += block->answeredCount();
    // Up to four answers are dropped without asking; the fifth brings the prompt. Written answers
    // count here too, and anything but Yes keeps the form open.
    if (answered > 4
        && prompts::question(this, tr("Opravdu zahodit?"),
                                tr("Zodpověděl/a jste už %1 otázek. Odpovědi se ztratí. Opravdu chcete formulář "
                                   "zavřít?")
                                    .arg(answered),
                                QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    reject();
}

// Texts for a non-zero answer of the service; zero is handled by the caller as success. An
// unlisted code such as -7 appears as a number in the general message.
QString Q1::sendFailureText(int code)
{
    switch (code) {
    case -6:
        return tr("Odeslání se nezdařilo - duplicitní záznam.");
    case -5:
        return tr("Odeslání se nezdařilo - chyba při vkládání záznamu.");
    case -4:
        return tr("Odeslání se nezdařilo - není nastaven povinný parametr.");
    case -3:
        return tr("Uživatel je neznámý nebo má jiné heslo.");
    case -2:
        return tr("Odeslání se nezdařilo - chyba při zavírání databázového spojení.");
    case -1:
        return tr("Odeslání se nezdařilo - neznámá chyba.");
    default:
        return tr("Odeslání se nezdařilo - chyba %1.").arg(code);
    }
}

void Q1::on_butSend_clicked()
{
    int unanswered = 0;
    // Only choice questions count, so empty text fields never cause the prompt.
    for (const Q1Block *block : qAsConst(blocks))
        unanswered += block->unansweredChoiceCount();
    if (unanswered != 0
        && prompts::question(this, tr("Opravdu odeslat?"),
                                tr("%1 odpovědí zůstává nevybraných, přejete si přesto dotazník odeslat?")
                                    .arg(unanswered),
                                QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // The answers are taken before the wait, so later edits in the form do not change what is
    // sent.
    const QString encoded = encodedAnswers();
    MainWindow *window = MainWindow::existing();
    if (!window || !window->wsClient)
        return;
    QString login;
    QString password;
    window->currentCredentials(login, password);
    // A constant expression, which the lambda may read without capturing it.
    const int number = questionnaireNumber;
    // Send waits with the call, so that the answers are not sent twice.
    QPointer<Q1> self(this);
    ui->butSend->setEnabled(false);
    int code = 0;
    const int asked = ServiceWait::askCode(this, window->wsClientHandle(), code,
                                           [login, password, encoded](WsClient &client, int &answer) {
                                               // Password comes before login here, the reverse of
                                               // currentCredentials; both are strings, so a swap
                                               // would still compile.
                                               return client.createQN(answer, password, login, number, encoded);
                                           });
    // The dialog or the main window may have gone during the wait, so this check must precede any
    // use of ui or other members.
    if (!self || !MainWindow::exists())
        return;
    // Enabled again before the result is examined, so that every failure below allows another
    // attempt.
    ui->butSend->setEnabled(true);
    if (asked < 0)
        return;
    // With zero, code is shown as a network error; with a positive result it is the service's own
    // answer. So a positive result with code -6 reports a duplicate record, and with code 0 it is
    // a success.
    if (asked == 0) {
        NetErrMsg::showErrorCode(code, this, false);
        return;
    }
    if (code == 0) {
        prompts::information(this, tr("Odeslání"), tr("Dotazník byl úspěšně odeslán."), QMessageBox::Ok);
        accept();
        return;
    }
    prompts::critical(this, tr("Odeslání se nezdařilo"), sendFailureText(code), QMessageBox::Ok);
}

} // namespace vq

#include "moc_Q1.cpp"
