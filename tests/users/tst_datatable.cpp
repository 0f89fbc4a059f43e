// The paged data table: parsing and writing find texts, matching conditions,
// paging, sorting, check boxes with the Shift-click range and rows shorter
// than the columns.

#include "users/table/DataTable.h"
#include "users/table/DataTableModel.h"
#include "users/table/FindCondition.h"
#include "users/table/TableDetailDialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QtTest>

// Small literal row lists go through the find-text functions, the table model and the table
// widget, and the results are compared as ids, label texts and check states. The parsing and model
// tests need no widget. The widget tests build headers, rows, model, detail dialog and table in
// that order, then call reload() to bring the rows in. The model is handed the addresses of
// headers and rows, so these locals must outlive it. Expected ids are traced by hand from the row
// lists, so a change in a list also changes the numbers below it.
Q_DECLARE_METATYPE(QList<vq::FindCondition>)

namespace {

using Rows = QList<QStringList>;

// The column is printed as parsed, counted from 0, while the find text counts from 1: "2=def"
// becomes "(1,=,def)". Operator and value go in through one arg() call, so a percent marker inside
// the operator is not taken for a place to fill.
QString conditionsText(const QList<vq::FindCondition> &conditions)
{
    QStringList parts;
    for (const vq::FindCondition &c : conditions)
        parts << QStringLiteral("(%1,%2,%3)").arg(c.column).arg(c.op, c.value);
    return parts.join(QLatin1Char(' '));
}

// Rows "id, name i, i*3" for ids 1..count.
Rows numberedRows(int count)
{
    // The row at index i - 1 has id i, so on pages of ten in the original order, page row r of
    // page p holds id (p - 1) * 10 + r + 1. Row 2 of page 2 is id 13.
    Rows rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringList{QString::number(i), QStringLiteral("name %1").arg(i), QString::number(i * 3)};
    return rows;
}

// The names (view column 2) of the rows the view shows now.
QStringList shownNames(const QTableView *view)
{
    QStringList names;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        if (view->isRowHidden(r))
            continue;
        // The view has the check box column in front, so view column 2 is entry 1 of the row. A
        // cell whose row is too short gives an invalid value and adds no name.
        const QVariant shown = view->model()->index(r, 2).data();
        if (shown.isValid())
            names << shown.toString();
    }
    return names;
}

QCheckBox *rowBox(const vq::DataTable &table, int row)
{
    // The row is a row of the current page, not an id. The result is null when the cell has no
    // check box, and the tests ask again after a page change instead of keeping the pointer.
    return qobject_cast<QCheckBox *>(table.tableView->indexWidget(table.tableView->model()->index(row, 0)));
}

// Clicks the box where a user clicks it: on its indicator.
void clickBox(QCheckBox *box, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // QVERIFY returns from the function it stands in. A null box is recorded as a failure and ends
    // this helper, but the calling test goes on with its next line.
    QVERIFY(box);
    QStyleOptionButton option;
    option.initFrom(box);
    // QCheckBox accepts a press where the style's click rectangle says so. The point is therefore
    // asked from the style, because the middle of a box stretched by its cell may lie outside that
    // rectangle.
    const QRect area = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, modifiers, area.center());
}

// Visible rows of the view, as its vertical header counts them.
int viewRows(const vq::DataTable &table)
{
    // The header's count follows the row count of the model and includes hidden sections. A 5 on
    // the last page thus means that the model itself reports five rows.
    return table.tableView->verticalHeader()->count();
}

// A detail dialog without a button in odd rows, and a disabled one in row 2.
class OddRowsDetail : public vq::TableDetailDialog
{
public:
    // This decides whether the cell gets a button at all, while isRowUsable() below leaves the
    // button in place but disabled. Both go by the page row, so the pattern is the same on page 2,
    // whatever ids are there.
    bool isDetailEnabled(int pageRow, int buttonColumn) const override
    {
        Q_UNUSED(buttonColumn);
        return pageRow % 2 == 0;
    }
    QString detailButtonText(int pageRow, int buttonColumn) const override
    {
        return QStringLiteral("Upravit %1/%2").arg(pageRow).arg(buttonColumn);
    }
    bool isRowUsable(int pageRow, int buttonColumn) const override
    {
        Q_UNUSED(buttonColumn);
        return pageRow != 2;
    }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. The tests share no members; each builds its own data, so they can run alone.
class TestDataTable : public QObject
{
    Q_OBJECT

private slots:
    void filterExpressionFindsMarkers_data();
    void filterExpressionFindsMarkers();
    void parseFindText_data();
    void parseFindText();
    void writeCondition_data();
    void writeCondition();
    void conditionMatches_data();
    void conditionMatches();
    void findIsLiteral_data();
    void findIsLiteral();
    void shortRowsReadAsEmpty();
    void pagesOfTwentyFive();
    void emptyListShowsBlanks();
    void checksSurvivePagesAndSorts();
    void findReloadAndResetClearChecks();
    void checkColumnHeaderDoesNotSort();
    void sortNumericOnlyWhenEveryRowIsInteger();
    void shiftClickSetsRange();
    void detailButtonsAskTheDialog();
};

void TestDataTable::filterExpressionFindsMarkers_data()
{
    QTest::addColumn<QString>("text");
    // The position where the match starts, or -1 for none. The blanks before the number belong to
    // the match: in "ab  12<=3" it starts at 2, on the first blank, though the captured number
    // starts at 4.
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("op");
    QTest::newRow("at the start") << "2=x" << 0 << "2" << "=";
    QTest::newRow("after blanks") << "ab  12<=3" << 2 << "12" << "<=";
    QTest::newRow("after a tab") << "a\t3>=1" << 1 << "3" << ">=";
    QTest::newRow("greater") << "x 9>1" << 1 << "9" << ">";
    QTest::newRow("inside a word") << "a2=b" << -1 << "" << "";
    QTest::newRow("leading zero") << "x 02=b" << -1 << "" << "";
    QTest::newRow("no operator") << "x 2 = b" << -1 << "" << "";
}

void TestDataTable::filterExpressionFindsMarkers()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, number);
    QFETCH(QString, op);
    QRegExp expression(vq::DataTable::filterExpression);
    QCOMPARE(expression.caseSensitivity(), Qt::CaseSensitive);
    QCOMPARE(expression.patternSyntax(), QRegExp::RegExp);
    QCOMPARE(expression.indexIn(text, 0, QRegExp::CaretAtZero), at);
    // After a failed match cap() returns null strings, which compare equal to the empty strings of
    // the data rows, so the cases with -1 need no branch of their own.
    QCOMPARE(expression.cap(1), number);
    QCOMPARE(expression.cap(2), op);
}

void TestDataTable::parseFindText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("freeText");
    QTest::addColumn<QString>("conditions");
    // The parser is told there are 4 columns, so "4<10" is still a condition and becomes column 3.
    // A number past the count, as in "7=x" or "a 5=b", stays free text together with its operator.
    QTest::newRow("free and two conditions") << "abc 2=def 4<10" << "abc" << "(1,=,def) (3,<,10)";
    QTest::newRow("column past the count") << "7=x" << "7=x" << "";
    QTest::newRow("two-character operator") << "2<=5" << "" << "(1,<=,5)";
    // The blank before "3=" belongs to the next marker, so the value of "2=" is empty and that
    // condition is left out. Blanks right after an operator are part of the value, as in "1= a b".
    QTest::newRow("empty value dropped") << "2= 3=x" << "" << "(2,=,x)";
    QTest::newRow("empty condition alone") << "2=" << "" << "";
    QTest::newRow("greater or equal") << "x 3>=7" << "x" << "(2,>=,7)";
    QTest::newRow("blanks after operator kept") << "1= a b" << "" << "(0,=, a b)";
    QTest::newRow("leading zero is text") << "02=a" << "02=a" << "";
    QTest::newRow("no blank before number") << "a2=b" << "a2=b" << "";
    QTest::newRow("trailing blank kept") << "abc " << "abc " << "";
    QTest::newRow("large number is text") << "a 5=b" << "a 5=b" << "";
    QTest::newRow("same column twice") << "1=a 1<b" << "" << "(0,=,a) (0,<,b)";
}

void TestDataTable::parseFindText()
{
    QFETCH(QString, text);
    QFETCH(QString, freeText);
    QFETCH(QString, conditions);
    QString free;
    // The last argument is an output: it receives the text left over once the conditions are taken
    // out.
    const QList<vq::FindCondition> parsed = vq::parseFindText(text, 4, free);
    QCOMPARE(free, freeText);
    QCOMPARE(conditionsText(parsed), conditions);
}

void TestDataTable::writeCondition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    // The column here is the number as it stands in the text, counted from 1, unlike the column in
    // a parsed condition. Writing column 2 changes "2=a", not "3=c".
    QTest::newRow("replaced in place") << "x 2=a 3=c" << 2 << "=" << "b" << "x 2=b 3=c";
    QTest::newRow("repeats merged") << "2=a 2=d" << 2 << "=" << "b" << "2=b";
    // An empty value removes the conditions with this column and operator, both "2=a" and "2=d",
    // and keeps the rest in order. A condition with another operator is a separate one, as the
    // next row shows.
    QTest::newRow("empty value removes") << "x 2=a 3=c 2=d" << 2 << "=" << "" << "x 3=c";
    QTest::newRow("other operator stays") << "2<a" << 2 << "=" << "b" << "2<a 2=b";
    QTest::newRow("appended to empty") << "" << 3 << ">=" << "5" << "3>=5";
    QTest::newRow("unknown operator") << "x 2=a" << 2 << "~" << "b" << "x 2=a";
    // With 4 columns "9=a" is free text, so it is kept as it is and the new condition is added
    // after it.
    QTest::newRow("column past count stays text") << "9=a" << 2 << "=" << "b" << "9=a 2=b";
}

void TestDataTable::writeCondition()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QString, op);
    QFETCH(QString, value);
    QFETCH(QString, written);
    // The text is changed in place. QFETCH made a local copy, so the data table keeps its own
    // value.
    vq::setFindConditionText(text, 4, column, op, value);
    QCOMPARE(text, written);
    QCOMPARE(vq::isFindOperator(op), op != QLatin1String("~"));
}

void TestDataTable::conditionMatches_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("numeric"); // -1: not listed
    QTest::addColumn<bool>("kept");
    QTest::newRow("substring ignoring case") << "3=an" << "Ano" << false << -1 << true;
    QTest::newRow("exact column needs whole text") << "3=an" << "Ano" << true << -1 << false;
    QTest::newRow("exact column ignores case") << "3=ano" << "ANO" << true << -1 << true;
    QTest::newRow("numbers compared") << "3<10" << "9" << false << -1 << true;
    // The same find and cell as the row before, with the opposite result: as numbers 9 is below
    // 10, as text "9" sorts after "1". The value 0 forces text; 1 gives the same result here as
    // leaving the column out.
    QTest::newRow("text column orders as text") << "3<10" << "9" << false << 0 << false;
    QTest::newRow("numeric marked 1 still numbers") << "3<10" << "9" << false << 1 << true;
    QTest::newRow("greater or equal equal") << "3>=9" << "9" << false << -1 << true;
    QTest::newRow("greater fails") << "3>9" << "9" << false << -1 << false;
    QTest::newRow("text order") << "3<b" << "a" << false << -1 << true;
}

void TestDataTable::conditionMatches()
{
    QFETCH(QString, find);
    QFETCH(QString, cell);
    QFETCH(bool, exact);
    QFETCH(int, numeric);
    QFETCH(bool, kept);
    const QStringList headers{QString(), QStringLiteral("id"), QStringLiteral("other"), QStringLiteral("cell")};
    // The middle cell contains "an" and "9" as a decoy: a condition on column 3 that also looked
    // there would keep rows that must go.
    const Rows rows{{QStringLiteral("1"), QStringLiteral("ano 9"), cell}};
    vq::DataTableModel model(&headers, &rows, 10, 3, 0);
    // The keys of these maps count data columns from 0, so 2 is the column that the find text
    // calls 3. They are filled before applyFind(), as the total is read straight after it.
    if (exact)
        model.exactMatchColumns.insert(2);
    if (numeric >= 0)
        model.numericColumns.insert(2, numeric);
    model.applyFind(find);
    QCOMPARE(model.totalRows(), kept ? 1 : 0);
}

void TestDataTable::findIsLiteral_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QStringList>("ids");
    // The blank counts as part of the sought text: "ab " is in "xab y" but not in "abc". The rows
    // below are chosen so that reading the text as a pattern would give other ids; "a.c" would
    // also find "abc".
    QTest::newRow("trailing blank") << "ab " << QStringList{"2"};
    QTest::newRow("dot is a dot") << "a.c" << QStringList{"3"};
    QTest::newRow("star is a star") << "a*" << QStringList{"4"};
    QTest::newRow("question mark") << "?" << QStringList{"5"};
    QTest::newRow("quote and percent") << "'%" << QStringList{"6"};
    QTest::newRow("condition value literal") << "2=[a]" << QStringList{"7"};
    QTest::newRow("no match at all") << "zz" << QStringList{};
}

void TestDataTable::findIsLiteral()
{
    QFETCH(QString, find);
    QFETCH(QStringList, ids);
    const QStringList headers{QString(), QStringLiteral("id"), QStringLiteral("text")};
    const Rows rows{{"1", "abc"},  {"2", "xab y"}, {"3", "a.c"}, {"4", "a*b"},
                    {"5", "why?"}, {"6", "o'%"},   {"7", "[a]"}};
    vq::DataTableModel model(&headers, &rows, 10, 2, 0);
    model.applyFind(find);
    QStringList found;
    for (int id : model.allIds())
        found << QString::number(id);
    QCOMPARE(found, ids);
}

void TestDataTable::shortRowsReadAsEmpty()
{
    const QStringList headers{QString(), QStringLiteral("id"), QStringLiteral("a"), QStringLiteral("b")};
    // Rows shorter than the three data columns; maps that name entries past
    // the rows' ends.
    const Rows rows{{"1"}, {"2", "x"}, {}, {"4", "y", "z"}};
    vq::DataTableModel model(&headers, &rows, 10, 3, 0);
    model.toolTipColumnMap.insert(1, 9);
    model.searchColumnMap.insert(2, 12);
    QCOMPARE(model.totalRows(), 4);
    // View column 2 is entry 1 of the row, and the row {"1"} ends at entry 0. The value is invalid
    // instead of a read past the end.
    QVERIFY(!model.index(0, 2).data().isValid());
    QCOMPARE(model.index(0, 2).data(Qt::ToolTipRole).toString(), QString());
    QCOMPARE(model.index(3, 3).data().toString(), QStringLiteral("z"));
    // The row without entries still counts as a row and gives id 0. That differs from -1, which
    // idAt() gives for a page row with no row behind it.
    QCOMPARE(model.idAt(2), 0);
    model.sort(3, Qt::AscendingOrder);
    model.applyFind(QStringLiteral("3=z"));
    QCOMPARE(model.allIds(), QList<int>{4});
    model.applyFind(QStringLiteral("q"));
    QCOMPARE(model.totalRows(), 0);
    model.reload();
    // Sorting by a column that two of the rows lack must not lose any of them, so the test
    // compares the count and not the order.
    model.sort(2, Qt::DescendingOrder);
    QCOMPARE(model.allIds().size(), 4);
}

void TestDataTable::pagesOfTwentyFive()
{
    const QStringList headers{QString(), QStringLiteral("Id"), QStringLiteral("Jméno"), QStringLiteral("Body")};
    const Rows rows = numberedRows(25);
    vq::DataTableModel model(&headers, &rows, 10, 3, 1);
    vq::TableDetailDialog detail;
    vq::DataTable table(&model, &detail);
    table.show();
    model.reload();
    QCOMPARE(table.labelPages->text(), QStringLiteral("1 - 10 z 25"));
    QCOMPARE(viewRows(table), 10);
    table.pushButtonR->click();
    QCOMPARE(viewRows(table), 10);
    QCOMPARE(table.labelPages->text(), QStringLiteral("11 - 20 z 25"));
    QCOMPARE(shownNames(table.tableView).first(), QStringLiteral("name 11"));
    table.pushButtonR->click();
    QCOMPARE(viewRows(table), 5);
    QCOMPARE(table.labelPages->text(), QStringLiteral("21 - 25 z 25"));
    QCOMPARE(shownNames(table.tableView).size(), 5);
    // Page 3 holds ids 21 to 25 in page rows 0 to 4, so page row 5 has no id.
    QCOMPARE(model.idAt(5), -1);
    table.pushButtonR->click();
    QCOMPARE(table.labelPages->text(), QStringLiteral("21 - 25 z 25"));
    table.pushButtonL->click();
    QCOMPARE(viewRows(table), 10);
    QCOMPARE(table.labelPages->text(), QStringLiteral("11 - 20 z 25"));
    // The page before had five rows, so rows 5 to 9 show that check boxes and buttons come back
    // when a page grows. The button is in view column 4, after the check box and three data
    // columns.
    for (int r = 0; r < 10; ++r) {
        QCheckBox *box = rowBox(table, r);
        QVERIFY2(box, qPrintable(QStringLiteral("no check box in row %1").arg(r)));
        QVERIFY(!box->isChecked());
        QVERIFY(qobject_cast<QPushButton *>(table.tableView->indexWidget(model.index(r, 4))));
    }
    table.pushButtonRR->click();
    QCOMPARE(viewRows(table), 5);
    table.pushButtonLL->click();
    QCOMPARE(viewRows(table), 10);
    QCOMPARE(table.labelPages->text(), QStringLiteral("1 - 10 z 25"));

    // 37 rows: "ze" before the number.
    const Rows more = numberedRows(37);
    vq::DataTableModel model37(&headers, &more, 10, 3, 0);
    // This model has no button columns, and the table is made without a detail dialog.
    vq::DataTable table37(&model37, nullptr);
    model37.reload();
    table37.pushButtonR->click();
    QCOMPARE(table37.labelPages->text(), QStringLiteral("11 - 20 ze 37"));
}

void TestDataTable::emptyListShowsBlanks()
{
    const QStringList headers{QString(), QStringLiteral("Id")};
    const Rows rows;
    vq::DataTableModel model(&headers, &rows, 10, 1, 0);
    vq::TableDetailDialog detail;
    vq::DataTable table(&model, &detail);
    QCOMPARE(table.labelPages->text(), QStringLiteral("NoData"));
    model.reload();
    // After a reload an empty list shows nine blanks, while "NoData" stands for a model not loaded
    // yet. The list still counts as one page.
    QCOMPARE(table.labelPages->text(), QString(9, QLatin1Char(' ')));
    QCOMPARE(model.pageTotal(), 1);
    // The spy is made after the reload, so it counts page changes caused by the four buttons
    // alone.
    QSignalSpy pages(&model, &vq::DataTableModel::pageChanged);
    for (QPushButton *button : {table.pushButtonR, table.pushButtonRR, table.pushButtonL, table.pushButtonLL})
        button->click();
    QCOMPARE(pages.count(), 0);
    QCOMPARE(viewRows(table), 0);

    // A model without rows to show is inert, and so is its table.
    vq::DataTableModel inert(&headers, nullptr, 10, 1, 0);
    vq::DataTable inertTable(&inert, &detail);
    inertTable.lineEditFind->setText(QStringLiteral("x"));
    inertTable.pushButtonFind->click();
    inertTable.pushButtonR->click();
    QCOMPARE(inertTable.labelPages->text(), QStringLiteral("NoData"));
    QCOMPARE(inert.idAt(0), -1);
    QCOMPARE(inert.nextPage(), -1);
    QCOMPARE(inert.rowCount(), 0);
}

void TestDataTable::checksSurvivePagesAndSorts()
{
    const QStringList headers{QString(), QStringLiteral("Id"), QStringLiteral("Jméno"), QStringLiteral("Body")};
    const Rows rows = numberedRows(25);
    vq::DataTableModel model(&headers, &rows, 10, 3, 0);
    vq::TableDetailDialog detail;
    vq::DataTable table(&model, &detail);
    table.show();
    model.reload();
    QSignalSpy clicks(&table, &vq::DataTable::checkBoxClicked);
    clickBox(rowBox(table, 2));
    QCOMPARE(clicks.count(), 1);
    // The signal carries the row's id, not the page row: page row 2 holds id 3.
    QCOMPARE(clicks.first().at(0).toInt(), 3);
    QCOMPARE(clicks.first().at(1).toBool(), true);
    table.pushButtonR->click();
    // Page row 2 is now id 13. The check belongs to the id, so the same cell must show unchecked
    // here and checked again after going back.
    QVERIFY(!rowBox(table, 2)->isChecked());
    table.pushButtonL->click();
    QVERIFY(rowBox(table, 2)->isChecked());
    // Descending by id: row id 3 moves to page 3.
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(model.idAt(0), 25);
    QVERIFY(!rowBox(table, 2)->isChecked());
    table.pushButtonRR->click();
    // In descending order page 3 holds 5, 4, 3, 2, 1, so id 3 is again in page row 2, this time
    // with its check.
    QCOMPARE(model.idAt(2), 3);
    QVERIFY(rowBox(table, 2)->isChecked());
    QCOMPARE(model.checkedIds(), QList<int>{3});
}

void TestDataTable::findReloadAndResetClearChecks()
{
    const QStringList headers{QString(), QStringLiteral("Id"), QStringLiteral("Jméno"), QStringLiteral("Body")};
    const Rows rows = numberedRows(12);
    vq::DataTableModel model(&headers, &rows, 10, 3, 0);
    vq::TableDetailDialog detail;
    vq::DataTable table(&model, &detail);
    table.show();
    model.reload();
    QSignalSpy before(&table, &vq::DataTable::beforeFind);

    clickBox(rowBox(table, 0));
    table.lineEditFind->setText(QStringLiteral("name 1"));
    table.pushButtonFind->click();
    QCOMPARE(before.count(), 1);
    // The find looks for a part of the text, so "name 1" also keeps 10, 11 and 12.
    QCOMPARE(model.allIds(), (QList<int>{1, 10, 11, 12}));
    QVERIFY(model.checkedIds().isEmpty());
    QVERIFY(!rowBox(table, 0)->isChecked());

    clickBox(rowBox(table, 1));
    QCOMPARE(model.checkedIds(), QList<int>{10});
    model.reload();
    QVERIFY(model.checkedIds().isEmpty());
    // A reload drops the checks and the find result but leaves the typed text, so the field says
    // "name 1" while all 12 rows are listed. The next click on find uses that text again; the
    // reset button clears it too.
    QCOMPARE(table.lineEditFind->text(), QStringLiteral("name 1"));
    QCOMPARE(model.totalRows(), 12);

    table.pushButtonFind->click();
    clickBox(rowBox(table, 3));
    QCOMPARE(model.checkedIds(), QList<int>{12});
    table.pushButtonReset->click();
    QVERIFY(model.checkedIds().isEmpty());
    QVERIFY(table.lineEditFind->text().isEmpty());
    QCOMPARE(model.totalRows(), 12);
    QCOMPARE(table.labelPages->text(), QStringLiteral("1 - 10 z 12"));

    // Return in the find field runs the find too.
    table.lineEditFind->setText(QStringLiteral("3=33"));
    QTest::keyClick(table.lineEditFind, Qt::Key_Return);
    QCOMPARE(model.allIds(), QList<int>{11});
}

void TestDataTable::checkColumnHeaderDoesNotSort()
{
    const QStringList headers{QString(), QStringLiteral("Id"), QStringLiteral("Jméno")};
    // The rows start neither ascending nor descending, so a sort in either direction would show.
    // Two clicks on the check column cover both directions.
    const Rows rows{{"2", "b"}, {"1", "a"}, {"3", "c"}};
    vq::DataTableModel model(&headers, &rows, 10, 2, 0);
    vq::TableDetailDialog detail;
    vq::DataTable table(&model, &detail);
    table.show();
    model.reload();
    QHeaderView *header = table.tableView->horizontalHeader();
    const QPoint checkHeader(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, checkHeader);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, checkHeader);
    QCOMPARE(model.allIds(), (QList<int>{2, 1, 3}));
    const QPoint idHeader(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, idHeader);
    // Either direction passes, because the test asks whether the click sorts, not which way it
    // starts.
    QVERIFY2(model.allIds() == (QList<int>{1, 2, 3}) || model.allIds() == (QList<int>{3, 2, 1}),
             qPrintable(QStringLiteral("rows after the id header click: %1").arg(model.allIds().size())));
}

void TestDataTable::sortNumericOnlyWhenEveryRowIsInteger()
{
    const QStringList headers{QString(), QStringLiteral("Id"), QStringLiteral("Hodnota")};
    Rows rows{{"1", "10"}, {"2", "9"}, {"3", "100"}, {"4", "b"}};
    vq::DataTableModel model(&headers, &rows, 10, 2, 0);
    // "b" is found away, yet it still makes the column a text column.
    model.applyFind(QStringLiteral("2<1000"));
    // The find decides by the cell: 9 is below 1000 as a number, though "9" would sort after
    // "1000" as text, and "b" is compared as text and fails.
    QCOMPARE(model.allIds(), (QList<int>{1, 2, 3}));
    model.sort(2, Qt::AscendingOrder);
    // The text order is "10", "100", "9". The sort looks at the whole list and not just at the
    // rows found.
    QCOMPARE(model.allIds(), (QList<int>{1, 3, 2}));
    // The model reads this same list through its pointer, so the change counts after the reload.
    // With 8 for "b" the column is all integers and sorts 8, 9, 10, 100.
    rows[3][1] = QStringLiteral("8");
    model.reload();
    model.sort(2, Qt::AscendingOrder);
    QCOMPARE(model.allIds(), (QList<int>{4, 2, 1, 3}));
    // Data column 1 is view column 2. The value 0 makes it text again although its cells are
    // integers: "10", "100", "8", "9".
    model.numericColumns.insert(1, 0);
    model.sort(2, Qt::AscendingOrder);
    QCOMPARE(model.allIds(), (QList<int>{1, 3, 4, 2}));
    // Case-sensitive code-unit order: upper case first.
    const Rows words{{"1", "beta"}, {"2", "Alfa"}, {"3", "alfa"}, {"4", "Beta"}};
    vq::DataTableModel wordModel(&headers, &words, 10, 2, 0);
    wordModel.sort(2, Qt::AscendingOrder);
    QCOMPARE(wordModel.allIds(), (QList<int>{2, 4, 3, 1}));
}

void TestDataTable::shiftClickSetsRange()
{
    const QStringList headers{QString(), QStringLiteral("Id"), QStringLiteral("Jméno"), QStringLiteral("Body")};
    const Rows rows = numberedRows(8);
    vq::DataTableModel model(&headers, &rows, 10, 3, 0);
    vq::TableDetailDialog detail;
    vq::DataTable table(&model, &detail);
    table.show();
    model.reload();
    QSignalSpy clicks(&table, &vq::DataTable::checkBoxClicked);
    clickBox(rowBox(table, 1));
    clickBox(rowBox(table, 3)); // 3 checked on its own
    clickBox(rowBox(table, 3)); // and cleared again
    clicks.clear();
    // The last box clicked is the anchor, even if that click cleared it. A range is set when
    // anchor and clicked box end in the same state.
    clickBox(rowBox(table, 5), Qt::ShiftModifier);
    // The anchor was row 3, now unchecked, and row 5 became checked: only 5.
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!rowBox(table, 4)->isChecked());
    QCOMPARE(model.checkedIds(), (QList<int>{2, 6}));
    clicks.clear();
    clickBox(rowBox(table, 0), Qt::ShiftModifier);
    // Anchor row 5 checked, row 0 checked now: rows 1 to 4 take the state.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().at(0).toInt(), 1);
    for (int r = 0; r <= 5; ++r)
        QVERIFY2(rowBox(table, r)->isChecked(), qPrintable(QString::number(r)));
    QVERIFY(!rowBox(table, 6)->isChecked());
    QList<int> ids = model.checkedIds();
    // The ids are sorted first, so the test does not depend on the order in which checkedIds()
    // returns them.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5, 6}));
}

void TestDataTable::detailButtonsAskTheDialog()
{
    const QStringList headers{QString(), QStringLiteral("Id"), QStringLiteral("Jméno"), QStringLiteral("Body"),
                              QString(), QString()};
    const Rows rows = numberedRows(15);
    vq::DataTableModel model(&headers, &rows, 10, 3, 2);
    OddRowsDetail detail;
    QCOMPARE(detail.detailId, -1);
    vq::DataTable table(&model, &detail);
    table.show();
    model.reload();
    QSignalSpy chosen(&table, &vq::DataTable::detailIdSet);
    auto button = [&](int row, int column) {
        // Button columns count from 0 after the data columns. A cell without a widget gives null,
        // which the checks below read as "no button".
        return qobject_cast<QPushButton *>(table.tableView->indexWidget(model.index(row, model.firstButtonColumn() + column)));
    };
    QVERIFY(!button(1, 0));
    QVERIFY(!button(1, 1));
    QVERIFY(button(2, 1));
    QVERIFY(!button(2, 1)->isEnabled());
    QCOMPARE(button(4, 1)->text(), QStringLiteral("Upravit 4/1"));
    button(4, 1)->click();
    QCOMPARE(chosen.count(), 1);
    // The click has already filled in the dialog's fields when it returns: the id of the row, its
    // page row and the button column.
    QCOMPARE(detail.detailId, 5);
    QCOMPARE(detail.detailRow, 4);
    QCOMPARE(detail.detailColumn, 1);
    // On the next page the same cells stand for other rows.
    table.pushButtonR->click();
    button(4, 0)->click();
    // Page row 4 of page 2 is id 15, so the id is taken from the page shown at the time of the
    // click.
    QCOMPARE(detail.detailId, 15);
    QCOMPARE(detail.detailColumn, 0);
    QVERIFY(!button(3, 0));
    // Return that reaches the table runs the find.
    table.lineEditFind->setText(QStringLiteral("name 7"));
    // The key goes to the table itself and not to the find field, which has its own test above.
    QTest::keyClick(&table, Qt::Key_Return);
    QCOMPARE(model.allIds(), QList<int>{7});
}

// The tests create widgets, so they need the QApplication that this macro sets up.
QTEST_MAIN(TestDataTable)
#include "tst_datatable.moc"
