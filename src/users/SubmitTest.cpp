#include "users/SubmitTest.h"

#include "app/AppWindow.h"
#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "items/SingleChoiceItem.h"
#include "items/TextFieldItem.h"
#include "mainwindow/InsertRows.h"
#include "mainwindow/MainWindow.h"
#include "script/ScriptQuote.h"
#include "templates/common/CenterWidget.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "users/SubmitTestLE.h"
#include "users/SubmitTestModel.h"

#include "ui_SubmitTest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

const char *const submitTestPicture = ":/general/resources/images/btn_send.png";

// The messages of the script; 2, 3 and 8 are followed by the transport
// error code.
const char *const submitTestMessages[] = {
    QT_TRANSLATE_NOOP("vq::SubmitTest", "Pro zadání testu je třeba být přihlášen na síť."),
    QT_TRANSLATE_NOOP("vq::SubmitTest", "Nepodařilo se získat seznam skupin.\nSpojení nefunguje - chyba "),
    QT_TRANSLATE_NOOP("vq::SubmitTest", "Test se nepodařilo zadat.\nSpojení nefunguje - chyba "),
    QT_TRANSLATE_NOOP("vq::SubmitTest", "Neznámá chyba:"),
    QT_TRANSLATE_NOOP("vq::SubmitTest", "Úspěšně odesláno."),
    QT_TRANSLATE_NOOP("vq::SubmitTest", "Nemáte zadaný žádný test."),
    QT_TRANSLATE_NOOP("vq::SubmitTest", "Test je zadaný na jiné straně."),
    QT_TRANSLATE_NOOP("vq::SubmitTest", "Test se nepodařilo odeslat.\nSpojení nefunguje - chyba "),
    QT_TRANSLATE_NOOP("vq::SubmitTest", "Testy mohou používat jen na síť přihlášení žáci a učitelé."),
};

struct SubmitTestCode
{
    int code;
    const char *message;
};

// Refusals of the publication: -1001 to -1005 come from the program, the
// others from the web service.
const SubmitTestCode submitTestTeacherCodes[] = {
    {-1001, QT_TRANSLATE_NOOP("vq::SubmitTest", "Nepodařilo se zjistit Vaši roli.")},
    {-1002, QT_TRANSLATE_NOOP("vq::SubmitTest", "Vaše role není učitel.")},
    {-1003, QT_TRANSLATE_NOOP("vq::SubmitTest", "Nejste přihlášen(a) na server.")},
    {-1004, QT_TRANSLATE_NOOP("vq::SubmitTest", "Nepodařilo se získat seznam skupin.")},
    {-1005, QT_TRANSLATE_NOOP("vq::SubmitTest", "Stornováno.")},
    {-1, QT_TRANSLATE_NOOP("vq::SubmitTest", "Neznámá chyba.")},
    {-2, QT_TRANSLATE_NOOP("vq::SubmitTest", "Chyba při zavírání databázového spojení.")},
    {-3, QT_TRANSLATE_NOOP("vq::SubmitTest", "Uživatel je neznámý nebo má jiné heslo.")},
    {-4, QT_TRANSLATE_NOOP("vq::SubmitTest", "Není nastaven povinný parametr.")},
    {-5, QT_TRANSLATE_NOOP("vq::SubmitTest", "Uživatel nenalezen.")},
    {-6, QT_TRANSLATE_NOOP("vq::SubmitTest", "Záznam se nepodařilo vložit.")},
    {-7, QT_TRANSLATE_NOOP("vq::SubmitTest", "Chyba kvůli duplicitě.")},
    {-8, QT_TRANSLATE_NOOP("vq::SubmitTest", "Vaše role není učitel.")},
    {-9, QT_TRANSLATE_NOOP("vq::SubmitTest", "Příliš dlouhé trvání testu.")},
    {-10, QT_TRANSLATE_NOOP("vq::SubmitTest", "Máte už příliš mnoho spuštěných testů.")},
};

// Refusals of the sending of a student's answers; 0 is the success.
const SubmitTestCode submitTestStudentCodes[] = {
    {-1001, QT_TRANSLATE_NOOP("vq::SubmitTest", "Nepodařilo se zjistit Vaši roli.")},
    {-1002, QT_TRANSLATE_NOOP("vq::SubmitTest", "Vaše role není student.")},
    {-1003, QT_TRANSLATE_NOOP("vq::SubmitTest", "Nejste přihlášen(a) na server.")},
    {-1004, QT_TRANSLATE_NOOP("vq::SubmitTest", "Nemáte zadaný žádný test.")},
};

QString submitTestTranslated(const char *text)
{
    return QCoreApplication::translate("vq::SubmitTest", text);
}

// Message n (1 to 9) as a script literal.
QString submitTestMsg(int n)
{
    return jsQuote(submitTestTranslated(submitTestMessages[n - 1]));
}

QString submitTestLine(int blanks, const QString &text)
{
    return QString(blanks, QLatin1Char(' ')) + text + QLatin1Char('\n');
}

template <std::size_t N>
QString submitTestCases(const SubmitTestCode (&table)[N])
{
    QString cases;
    for (const SubmitTestCode &entry : table)
        cases += SubmitTest::alertCase(entry.code, submitTestTranslated(entry.message));
    return cases;
}

// A transport failure: message n followed by the transport error code.
QString submitTestTransportCase(int code, int n)
{
    return submitTestLine(3, QStringLiteral("case %1:").arg(code))
        + submitTestLine(4, QStringLiteral("alert(%1 + soapCode);").arg(submitTestMsg(n)))
        + submitTestLine(4, QStringLiteral("break;"));
}

// The script's answer to the result res of a web service call: below
// -999999 it carries a transport error code in its last six digits, else it
// is the service's own code.
QString submitTestAnswer(const QString &transportCases, const QString &serviceCases)
{
    const QString unknown = submitTestLine(3, QStringLiteral("default:"))
        + submitTestLine(4, QStringLiteral("alert(%1 + res);").arg(submitTestMsg(4)))
        + submitTestLine(3, QStringLiteral("}"));
    QString s;
    s += submitTestLine(2, QStringLiteral("if (res < -999999) {"));
    s += submitTestLine(3, QStringLiteral("soapCode = (-res) % 1000000;"));
    s += submitTestLine(3, QStringLiteral("res += soapCode;"));
    s += submitTestLine(3, QStringLiteral("switch (res) {"));
    s += transportCases;
    s += unknown;
    s += submitTestLine(2, QStringLiteral("} else {"));
    s += submitTestLine(3, QStringLiteral("switch (res) {"));
    s += serviceCases;
    s += unknown;
    s += submitTestLine(2, QStringLiteral("}"));
    return s;
}

QCheckBox *submitTestCheckBox(QTableView *view, int row)
{
    auto *cell = qobject_cast<CenterWidget *>(view->indexWidget(view->model()->index(row, 0)));
    return cell ? qobject_cast<QCheckBox *>(cell->widget()) : nullptr;
}

SubmitTestLE *submitTestEdit(QTableView *view, int row)
{
    return qobject_cast<SubmitTestLE *>(view->indexWidget(view->model()->index(row, 2)));
}

} // namespace

SubmitTest::SubmitTest(bool cornerPlacement, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SubmitTest)
    , corner(cornerPlacement)
{
    ui->setupUi(this);
    if (appwindow::exists())
        floatkeyboard::setupButton(ui->keybButton, false);
    buildRows();
}

SubmitTest::~SubmitTest()
{
    delete model;
}

void SubmitTest::buildRows()
{
    const int pageId = openTitle ? openTitle->activePageId() : 0;
    QList<int> textFields;
    QList<int> choices;
    if (openTitle && pageId > 0) {
        for (const FileItem &row : VarnelFile::readItems(-1, pageId, itemkind::textfield))
            textFields.append(row.id);
        for (const FileItem &row : VarnelFile::readItems(-1, pageId, itemkind::singlechoice))
            choices.append(row.id);
    }
    for (int id : textFields)
        items.append(id);
    for (int id : choices)
        items.append(-id);
    std::stable_sort(items.begin(), items.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });

    model = new SubmitTestModel(items);
    ui->tv->setModel(model);
    connect(ui->tv->verticalScrollBar(), &QScrollBar::rangeChanged, this, &SubmitTest::slot_vsbRangeChanged);

    MainWindow *window = MainWindow::existing();
    for (int row = 0; row < items.size(); ++row) {
        const int id = std::abs(items.at(row));
        GraphicsFileItem *sceneItem = window ? window->itemById(id) : nullptr;
        auto *check = new QCheckBox;
        auto *edit = new SubmitTestLE;
        if (items.at(row) < 0) {
            edit->setEnabled(false);
            if (auto *choice = dynamic_cast<SingleChoiceItem *>(sceneItem)) {
                check->setChecked(true);
                edit->setText(choice->correctText());
                if (edit->hasHash())
                    warning = true;
            }
        } else {
            if (auto *field = dynamic_cast<TextFieldItem *>(sceneItem)) {
                check->setChecked(true);
                edit->setText(TextFieldItem::fieldText(field));
            } else {
                edit->setEnabled(false);
            }
            connect(check, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        }
        ui->tv->setIndexWidget(model->index(row, 0), new CenterWidget(check, false));
        ui->tv->setIndexWidget(model->index(row, 2), edit);
    }
}

void SubmitTest::fitColumns()
{
    if (!shown)
        return;
    QTableView *view = ui->tv;
    view->resizeColumnToContents(0);
    view->resizeColumnToContents(1);
    int width = view->contentsRect().width() - view->columnWidth(0) - view->columnWidth(1);
    if (view->verticalScrollBar()->maximum() != 0)
        width -= view->verticalScrollBar()->sizeHint().width();
    view->setColumnWidth(2, std::max(width, 10));
}

QString SubmitTest::alertCase(int code, const QString &message)
{
    return submitTestLine(3, QStringLiteral("case %1:").arg(code))
        + submitTestLine(4, QStringLiteral("alert(%1);").arg(jsQuote(message)))
        + submitTestLine(4, QStringLiteral("break;"));
}

void SubmitTest::slot_vsbRangeChanged()
{
    fitColumns();
}

void SubmitTest::on_butCancel_clicked()
{
    reject();
}

void SubmitTest::slot_showWarning()
{
    prompts::warning(this, tr("Znak # ve správné volbě"),
                        tr("Text u správné volby obsahuje znak #.\nSprávná hodnota nesmí obsahovat znak #.\n"
                           "V tomto formuláři lze jedině takový řádek nezaškrtnout,\n"
                           "spravit by se musela příslušná textová položka."));
}

void SubmitTest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown || event->spontaneous())
        return;
    shown = true;
    fitColumns();
    if (warning)
        QMetaObject::invokeMethod(this, "slot_showWarning", Qt::QueuedConnection);
}

void SubmitTest::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

void SubmitTest::on_butGen_clicked()
{
    QString rightResults;
    QString colouring;
    QList<int> used;
    for (int row = 0; row < items.size(); ++row) {
        QCheckBox *check = submitTestCheckBox(ui->tv, row);
        SubmitTestLE *edit = submitTestEdit(ui->tv, row);
        if (!check || !edit || !check->isChecked())
            continue;
        // "#" separates the pairs of the results: such a value could never
        // be compared.
        if (edit->hasHash()) {
            prompts::warning(this, tr("Nepoužitelná hodnota"), tr("Správná hodnota nesmí obsahovat znak #."));
            return;
        }
        const int signedId = items.at(row);
        const int id = std::abs(signedId);
        if (!rightResults.isEmpty())
            rightResults += QLatin1Char('#');
        rightResults += QString::number(id) + QLatin1Char(':') + edit->text();
        used.append(signedId);
        if (signedId < 0)
            colouring += submitTestLine(1, QStringLiteral("q.setSingleChoiceBgCol(%1, q.getSingleChoiceValue(%1) ? "
                                                          "\"#FF00FF00\" : \"#FFFF0000\");")
                                               .arg(id));
        else
            colouring += submitTestLine(1, QStringLiteral("q.setTextFieldBgCol(%1, q.getTextField(%1) == %2 ? "
                                                          "\"#FF00FF00\" : \"#FFFF0000\");")
                                               .arg(id)
                                               .arg(jsQuote(edit->text())));
    }
    const QString script = composeScript(rightResults, colouring, used);
    if (!placeScript(script)) {
        prompts::critical(this, tr("Chyba"), tr("Tlačítko testu se nepodařilo vložit."));
        return;
    }
    accept();
}

QString SubmitTest::composeScript(const QString &rightResults, const QString &colouring,
                                  const QList<int> &used) const
{
    QString results;
    for (int i = 0; i < used.size(); ++i) {
        const int id = std::abs(used.at(i));
        const QString getter = used.at(i) < 0 ? QStringLiteral("q.getSingleChoiceText")
                                              : QStringLiteral("q.getTextField");
        if (i == 0)
            results += submitTestLine(2, QStringLiteral("results = \"%1:\" + encodeHash(%2(%1));").arg(id).arg(getter));
        else
            results += submitTestLine(2, QStringLiteral("results += \"#%1:\" + encodeHash(%2(%1));").arg(id).arg(getter));
    }
    QString s;
    s += submitTestLine(0, QStringLiteral("function markSendRes()"));
    s += submitTestLine(0, QStringLiteral("{"));
    s += colouring;
    s += submitTestLine(0, QStringLiteral("}"));
    s += submitTestLine(0, QString());
    s += submitTestLine(0, QStringLiteral("function encodeHash(str)"));
    s += submitTestLine(0, QStringLiteral("{"));
    s += submitTestLine(1, QStringLiteral("return str.replace(/#/g, \"hash\");"));
    s += submitTestLine(0, QStringLiteral("}"));
    s += submitTestLine(0, QString());
    s += submitTestLine(0, QStringLiteral("var res;"));
    s += submitTestLine(0, QStringLiteral("var soapCode;"));
    s += submitTestLine(0, QStringLiteral("if (!q.isLoggedIn()) {"));
    s += submitTestLine(1, QStringLiteral("alert(%1);").arg(submitTestMsg(1)));
    s += submitTestLine(0, QStringLiteral("} else if (q.getUserRole() == \"teacher\") {"));
    s += submitTestLine(1, QStringLiteral("res = q.pubTest(q.getTitleResource(), q.getActPgOrd(),"));
    s += submitTestLine(4, jsQuote(rightResults) + QLatin1Char(','));
    s += submitTestLine(4, QStringLiteral("q.getActPgName());"));
    s += submitTestLine(1, QStringLiteral("if (res < 0) {"));
    s += submitTestAnswer(submitTestTransportCase(-1000000, 2) + submitTestTransportCase(-2000000, 3),
                          submitTestCases(submitTestTeacherCodes));
    s += submitTestLine(1, QStringLiteral("} else {"));
    s += submitTestLine(2, QStringLiteral("alert(%1);").arg(submitTestMsg(5)));
    s += submitTestLine(1, QStringLiteral("}"));
    s += submitTestLine(0, QStringLiteral("} else if (q.getUserRole() == \"student\") {"));
    s += submitTestLine(1, QStringLiteral("if (q.getTestId() <= 0) {"));
    s += submitTestLine(2, QStringLiteral("alert(%1);").arg(submitTestMsg(6)));
    s += submitTestLine(1, QStringLiteral("} else if (q.getTestPageOrd() != q.getActPgOrd()) {"));
    s += submitTestLine(2, QStringLiteral("alert(%1);").arg(submitTestMsg(7)));
    s += submitTestLine(1, QStringLiteral("} else {"));
    s += submitTestLine(2, QStringLiteral("var results;"));
    s += results;
    s += submitTestLine(2, QStringLiteral("res = q.sendRes(results);"));
    QString sent;
    sent += submitTestLine(3, QStringLiteral("case 0:"));
    sent += submitTestLine(4, QStringLiteral("q.resetTestId();"));
    sent += submitTestLine(4, QStringLiteral("q.resetTestPageOrd();"));
    sent += submitTestLine(4, QStringLiteral("markSendRes();"));
    sent += submitTestLine(4, QStringLiteral("alert(%1);").arg(submitTestMsg(5)));
    sent += submitTestLine(4, QStringLiteral("break;"));
    s += submitTestAnswer(submitTestTransportCase(-2000000, 8), sent + submitTestCases(submitTestStudentCodes));
    s += submitTestLine(1, QStringLiteral("}"));
    s += submitTestLine(0, QStringLiteral("} else {"));
    s += submitTestLine(1, QStringLiteral("alert(%1);").arg(submitTestMsg(9)));
    s += submitTestLine(0, QStringLiteral("}"));
    return s;
}

bool SubmitTest::placeScript(const QString &script)
{
    if (!openTitle || !MainWindow::exists())
        return false;
    if (!corner)
        return MainWindow::instance()->insertScriptItem(script, true) >= 1;
    const QPixmap picture(QString::fromLatin1(submitTestPicture));
    const QSize page = openTitle->pageSize(openTitle->activePageId());
    FileItem row = newInsertRow(QStringLiteral("script"), page.width() - picture.width(),
                                page.height() - picture.height(), picture.width(), picture.height(), script);
    row.prevImg = QString::fromLatin1(submitTestPicture);
    bool ok = false;
    insertRowOnPage(row, true, &ok);
    return ok && row.id >= 1;
}

} // namespace vq

#include "moc_SubmitTest.cpp"
