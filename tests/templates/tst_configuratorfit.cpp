// The configurators and wizards show their texts whole at their own sizes,
// with the program's font as it comes and half as large again.

#include "InsertMenuWizard.h"
#include "TextFit.h"
#include "WaitUntil.h"

#include "items/WebItem.h"
#include "templates/tmpl11/Tmpl11Wizard.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "templates/tmpl17/Tmpl17Wizard.h"
#include "templates/tmpl17/Tmpl17WizardPageQuestion.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl23/Tmpl23DialogEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Shared rows for the _data slots that vary nothing but the font; a case that needs another column
// fills its own table.
void fontScales()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font 1.5x") << 1.5;
}

// Next until a page of the given kind is current; that page or null.
template <class Page>
Page *nextToPage(QWizard &wizard)
{
    // The page is tested before each step, so the starting page counts too. The limit ends the
    // search when the wizard refuses to leave a page or the kind never comes up.
    for (int step = 0; step < 6; ++step) {
        if (auto *page = qobject_cast<Page *>(wizard.currentPage()))
            return page;
        wizard.next();
    }
    return nullptr;
}

// Compares the whole text exactly and finds hidden labels as well, so visibility has to be checked
// apart. Returns null if no label matches.
QLabel *labelReading(QWidget *root, const QString &text)
{
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

} // namespace

// Each case scales the font, opens one configurator or wizard and waits for an empty report of
// clipped texts. An empty string means that all is whole; otherwise the report itself appears in
// the failure message.
class TestConfiguratorFit : public QObject
{
    Q_OBJECT

private slots:
    void blinkingLevelCount_data() { fontScales(); }
    void blinkingLevelCount();
    void blinkingFirstColumn_data();
    void blinkingFirstColumn();
    void fillInChoicesTable_data() { fontScales(); }
    void fillInChoicesTable();
    void quizQuestionRows_data() { fontScales(); }
    void quizQuestionRows();
    void fillInConfiguratorChoices_data() { fontScales(); }
    void fillInConfiguratorChoices();
    void memoryBackgroundName_data() { fontScales(); }
    void memoryBackgroundName();
};

void TestConfiguratorFit::blinkingLevelCount()
{
    QFETCH(double, scale);
    // The font is set before the dialog is built, so that the dialog's sizes are worked out with
    // it, and being declared earlier it also outlives the dialog.
    vqtest::ScaledAppFont font(scale);
    QTemporaryDir box;
    vq::Tmpl23Dialog dialog(QDir(box.path()), QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *levels = dialog.findChild<QSpinBox *>(QStringLiteral("sbMaxLevels"));
    QVERIFY(levels);
    // The spin box shows a word in place of a number at this value, and that word is the text that
    // has to fit.
    QCOMPARE(levels->text(), QStringLiteral("Všechny"));
    // Compared repeatedly, because the layout may still be settling after the window is first
    // exposed.
    QTRY_COMPARE(vqtest::clippedTexts(levels->parentWidget()), QString());
}

// Has its own table, since the combined and the separate form are each tried at both font sizes.
void TestConfiguratorFit::blinkingFirstColumn_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("combine");
    QTest::newRow("separate levels") << 1.0 << false;
    QTest::newRow("separate levels, font 1.5x") << 1.5 << false;
    QTest::newRow("combined levels") << 1.0 << true;
    QTest::newRow("combined levels, font 1.5x") << 1.5 << true;
}

void TestConfiguratorFit::blinkingFirstColumn()
{
    QFETCH(double, scale);
    QFETCH(bool, combine);
    vqtest::ScaledAppFont font(scale);
    QTemporaryDir box;
    vq::Tmpl23Choice level;
    vq::Tmpl23Item card;
    card.src = QStringLiteral("pes");
    level.items << card;
    vq::Tmpl23DialogEdit editor(level, combine ? 1 : 4, combine, QDir(box.path()), nullptr);
    // The mode is chosen before showing, so the first layout already has the rows of that mode.
    editor.setMode(QStringLiteral("select"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *choices = editor.findChild<QGroupBox *>(QStringLiteral("grpChoices"));
    QVERIFY(choices);
    QTRY_COMPARE(vqtest::clippedTexts(choices), QString());
    // The "První" head stands over its check boxes, and only where they show.
    QLabel *head = labelReading(choices, QStringLiteral("První"));
    QVERIFY(head);
    QCOMPARE(head->isVisible(), combine);
    const QList<QCheckBox *> firsts = choices->findChildren<QCheckBox *>();
    // Without this the loop below would pass with no boxes at all.
    QVERIFY(!firsts.isEmpty());
    for (QCheckBox *first : firsts) {
        QCOMPARE(first->isVisible(), combine);
        // The head and the box must share some horizontal stretch: a head at 10..50 and a box at
        // 40..60 pass, while a box starting at 50 fails. Both positions are relative to the parent
        // widget, so they compare only while head and boxes have the same one. Hidden widgets are
        // left out, as they need not have been laid out.
        if (combine)
            QVERIFY2(first->geometry().left() < head->geometry().right()
                         && head->geometry().left() < first->geometry().right(),
                     qPrintable(QStringLiteral("head %1..%2, box %3..%4")
                                    .arg(head->geometry().left())
                                    .arg(head->geometry().right())
                                    .arg(first->geometry().left())
                                    .arg(first->geometry().right())));
    }
}

void TestConfiguratorFit::fillInChoicesTable()
{
    QFETCH(double, scale);
    vqtest::ScaledAppFont font(scale);
    vqtest::ModalAnswerer answers;
    // The checks run inside a callback, where a failing QVERIFY leaves only the callback. The
    // failure is still recorded, and the outer QVERIFY covers the opening of the wizard itself.
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl17Wizard>(17, answers, [&](vq::Tmpl17Wizard &wizard, const QDir &) {
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        auto *page = nextToPage<vq::Tmpl17WizardPageQuestion>(wizard);
        QVERIFY(page);
        auto *table = page->findChild<QTableView *>(QStringLiteral("choicesTable"));
        QVERIFY(table);
        // Fixes the number of columns first, so that a header with missing sections cannot pass as
        // unclipped.
        QCOMPARE(table->horizontalHeader()->count(), 4);
        QTRY_COMPARE(vqtest::clippedSections(table->horizontalHeader()), QString());
        QTRY_COMPARE(vqtest::clippedTexts(page), QString());
    }));
}

void TestConfiguratorFit::quizQuestionRows()
{
    QFETCH(double, scale);
    vqtest::ScaledAppFont font(scale);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl11Wizard>(11, answers, [&](vq::Tmpl11Wizard &wizard, const QDir &) {
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        auto *page = nextToPage<vq::Tmpl11WizardPageQuestions>(wizard);
        QVERIFY(page);
        // The sound row is named as everywhere else in the program.
        QVERIFY(labelReading(page, QStringLiteral("Zvuk:")));
        // The search is by exact text, so both wordings are looked for: one must be there and the
        // other must not.
        QVERIFY(!labelReading(page, QStringLiteral("Sound:")));
        QTRY_COMPARE(vqtest::clippedTexts(page), QString());
    }));
}

// The animated fill-in's configurator as the page's exercise opens it: a
// gap made of a selected word and given a second choice shows both rows
// whole, with the headings and the row numbers of the choices table.
void TestConfiguratorFit::fillInConfiguratorChoices()
{
    QFETCH(double, scale);
    vqtest::ScaledAppFont font(scale);
    QTemporaryDir box;
    // The dialog is created without a parent, so the pointer here has to delete it.
    std::unique_ptr<QDialog> dialog(
        vq::WebItem::exerciseConfigurator(QDir(box.path()), QStringLiteral("tmpl17.html"), nullptr));
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *editor = dialog->findChild<QTextEdit *>(QStringLiteral("questionEdit"));
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("addChoiceBut"));
    auto *table = dialog->findChild<QTableView *>(QStringLiteral("choicesTableView"));
    QVERIFY(editor && add && table);
    editor->setPlainText(QStringLiteral("Mame doma pes a kocku."));
    // The cursor returned by find has the match selected, characters 10 to 13, and setting it on
    // the editor selects the word there.
    editor->setTextCursor(editor->document()->find(QStringLiteral("pes")));
    // The first click turns the selected word into a gap with that word as its choice, and the
    // second adds another choice, hence two rows.
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), 2);
    QString seen;
    // The table may still be resizing its rows, so the report is taken repeatedly and its outcome
    // ends up in seen for the comparison.
    vqtest::waitSteady(
        [table] {
            // Indexes count from zero, so this is the second row's third cell. visualRect gives
            // viewport coordinates: a row at 28..55 in a viewport 50 high is not contained and
            // adds its own line to the report.
            const QRect second = table->visualRect(table->model()->index(1, 2));
            QString cut = vqtest::clippedSections(table->horizontalHeader()) + vqtest::clippedCells(table);
            if (!table->viewport()->rect().contains(second))
                cut += QStringLiteral("row 2 at %1..%2 of %3; ")
                           .arg(second.top())
                           .arg(second.bottom())
                           .arg(table->viewport()->height());
            return cut;
        },
        &seen);
    QCOMPARE(seen, QString());
}

void TestConfiguratorFit::memoryBackgroundName()
{
    // The background's file name reads whole beside the board size and the
    // inverse switch, as a wizard wrote it.
    QFETCH(double, scale);
    vqtest::ScaledAppFont font(scale);
    QTemporaryDir box;
    vq::Tmpl7Dialog dialog(QDir(box.path()), QStringLiteral("tmpl7.html"), nullptr);
    QLineEdit *edit = dialog.ui->bgImg;
    // Filled in before showing, so the layout is made with the name in place.
    edit->setText(QStringLiteral("bg1.png"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The text, the edit's own two pixels each side and its frame.
    const int needs = edit->fontMetrics().horizontalAdvance(edit->text()) + 4
                      + 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    QVERIFY2(edit->width() >= needs, qPrintable(QStringLiteral("needs %1, has %2").arg(needs).arg(edit->width())));
}

QTEST_MAIN(TestConfiguratorFit)
#include "tst_configuratorfit.moc"
