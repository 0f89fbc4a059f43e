// The small pieces the content lists and the page properties share: the
// exercise types of a title's pages, the levelling of column widths, the
// chapter-name entry and the chooser of a page's exercise type.

#include "lists/ContentManagerAdd.h"
#include "lists/LevelOffWidest.h"
#include "lists/PageExerciseTypes.h"
#include "lists/ShowExcListSelType.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFileCache.h"
#include "ui_ContentManagerAdd.h"
#include "ui_ShowExcListSelType.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

// Drives the width levelling, the collection of exercise types and two small dialogs, all in
// memory and with no title file on disk. Data slots fill a table whose columns the slot of the
// same name fetches by name and type, so both sides have to change together. The dialogs are built
// on the stack and take keys and clicks without being shown or executed; their results are then
// read from the widgets, from result() and from the caller's own string.
Q_DECLARE_METATYPE(QVector<int>)

namespace {

// The page comes from plain new and belongs to the caller; pageExerciseTypes() puts such pages in
// the title's cache and frees them itself at its end.
vq::FilePage *examplePage(const QString &name, int exc)
{
    auto *page = new vq::FilePage;
    page->name = name;
    page->exc = exc;
    return page;
}

// Finds the button by its standard role, so the lookup doesn't depend on the button's text or
// language.
QPushButton *okButton(vq::ContentManagerAdd &dialog)
{
    return dialog.ui->buttonBox->button(QDialogButtonBox::Ok);
}

// Keeps the combo's order and its blank entries, which exerciseTypeChooser() relies on to see the
// empty first choice.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class TestListChoosers : public QObject
{
    Q_OBJECT

private slots:
    // A row gives the widths, the last index that may shrink, the pixels to take away and the
    // widths left afterwards.
    void levelOffWidest_data()
    {
        QTest::addColumn<QVector<int>>("widths");
        QTest::addColumn<int>("lastIndex");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QVector<int>>("expected");

        // 100 - 30 = 70 is still above the next width, 50, so the first column gives up all 30
        // pixels.
        QTest::newRow("widest alone, less than the gap") << QVector<int>{100, 50, 30} << 2 << 30
                                                         << QVector<int>{70, 50, 30};
        // Going from 100 down to 50 uses 50 of the 70 pixels; the other 20 are split between the
        // two columns now at 50, giving 40 each. The 30 is not reached.
        QTest::newRow("down to the next, then together") << QVector<int>{100, 50, 30} << 2 << 70
                                                         << QVector<int>{40, 40, 30};
        QTest::newRow("equal widths share") << QVector<int>{10, 10, 10} << 2 << 3
                                            << QVector<int>{9, 9, 9};
        // Two of the three pixels go evenly, leaving 9 and 9; the odd one comes off the first
        // column, as it is among the widest.
        QTest::newRow("a pixel left: the first when widest") << QVector<int>{10, 10} << 1 << 3
                                                             << QVector<int>{8, 9};
        // One pixel can't be split between the two tens, and the first column with 5 is not among
        // the widest, so the last ten pays.
        QTest::newRow("a pixel left: else the last widest") << QVector<int>{5, 10, 10} << 2 << 1
                                                            << QVector<int>{5, 10, 9};
        // The widths add up to 5, so 95 of the 100 pixels can't be taken; no width turns negative.
        QTest::newRow("more than all widths: stops at 0") << QVector<int>{3, 2} << 1 << 100
                                                          << QVector<int>{0, 0};
        // The 99 is widest but lies behind index 1, so it neither shrinks nor counts as the level
        // to reach: 20 - 5 = 15.
        QTest::newRow("only up to the last index") << QVector<int>{10, 20, 99} << 1 << 5
                                                   << QVector<int>{10, 15, 99};
        QTest::newRow("no amount") << QVector<int>{4, 8} << 1 << 0 << QVector<int>{4, 8};
        // Index 7 on two widths acts like index 1, the last one there is.
        QTest::newRow("last index past the end") << QVector<int>{6, 4} << 7 << 2
                                                 << QVector<int>{4, 4};
        QTest::newRow("no widths") << QVector<int>{} << 3 << 10 << QVector<int>{};
    }

    void levelOffWidest()
    {
        QFETCH(QVector<int>, widths);
        QFETCH(int, lastIndex);
        QFETCH(int, amount);
        QFETCH(QVector<int>, expected);
        // The widths are changed in place, so the fetched input doubles as the result.
        vq::levelOffWidest(widths, lastIndex, amount);
        QCOMPARE(widths, expected);
    }

    // A page's type is what follows the first # in its name, so "Diktát#Slova#2" is filed under
    // "Slova#2". The map leads from type to page ids, with one entry per page.
    void pageExerciseTypes()
    {
        vq::VarnelFileCache title;
        title.pagesCache().insert(3, examplePage(QStringLiteral("Sčítání#Počty"), 1));
        title.pagesCache().insert(7, examplePage(QStringLiteral("Odčítání#Počty"), 1));
        title.pagesCache().insert(9, examplePage(QStringLiteral("Diktát#Slova#2"), 1));
        // The last three pages have to be left out: nothing after the #, no # at all, and a proper
        // type on a page whose exc is 0.
        title.pagesCache().insert(11, examplePage(QStringLiteral("Bez typu#"), 1));
        title.pagesCache().insert(12, examplePage(QStringLiteral("Bez křížku"), 1));
        title.pagesCache().insert(13, examplePage(QStringLiteral("Obyčejná#Počty"), 0));

        const QMultiMap<QString, int> types = vq::pageExerciseTypes(&title);
        QCOMPARE(types.uniqueKeys(), (QStringList{QStringLiteral("Počty"), QStringLiteral("Slova#2")}));
        // QMultiMap gives the values of one key newest first, so they are sorted before the
        // comparison.
        QList<int> counted = types.values(QStringLiteral("Počty"));
        std::sort(counted.begin(), counted.end());
        QCOMPARE(counted, (QList<int>{3, 7}));
        QCOMPARE(types.values(QStringLiteral("Slova#2")), QList<int>{9});
        QVERIFY(vq::pageExerciseTypes(nullptr).isEmpty());
        // qDeleteAll() frees the pages but leaves their pointers in the map; clear() has to follow
        // before title is destroyed.
        qDeleteAll(title.pagesCache());
        title.pagesCache().clear();
    }

    void chapterNameOkFollowsTheText()
    {
        QString name = QStringLiteral("před");
        // The dialog gets the address of the caller's string, yet Ok starts disabled: the present
        // text is not offered as the new name.
        vq::ContentManagerAdd dialog(&name);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nová kapitola"));
        QCOMPARE(dialog.ui->label->text(), QStringLiteral("Název kapitoly"));
        QCOMPARE(dialog.size(), QSize(181, 100));
        QVERIFY(!okButton(dialog)->isEnabled());
        QTest::keyClicks(dialog.ui->lineEdit, QStringLiteral("Úvod"));
        QVERIFY(okButton(dialog)->isEnabled());
        // "Úvod" is four characters long, so four Backspaces empty the field and Ok has to go off
        // again.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(dialog.ui->lineEdit, Qt::Key_Backspace);
        QVERIFY(!okButton(dialog)->isEnabled());
        // Typing alone doesn't reach the caller's string.
        QCOMPARE(name, QStringLiteral("před"));
    }

    void chapterNameHandedBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("expected");
        // The text is not trimmed: two blanks enable Ok and come back as two blanks.
        QTest::newRow("blanks count as a name") << QStringLiteral("  ") << true << QStringLiteral("  ");
        QTest::newRow("accepted") << QStringLiteral("Kapitola 2") << true << QStringLiteral("Kapitola 2");
        QTest::newRow("cancel keeps the caller's text") << QStringLiteral("Kapitola 2") << false
                                                        << QStringLiteral("původní");
    }

    void chapterNameHandedBack()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accept);
        QFETCH(QString, expected);
        QString name = QStringLiteral("původní");
        vq::ContentManagerAdd dialog(&name);
        QTest::keyClicks(dialog.ui->lineEdit, typed);
        // The box's buttons run accept() and reject(); the name is in place
        // as soon as the dialog is accepted.
        QPushButton *button = dialog.ui->buttonBox->button(accept ? QDialogButtonBox::Ok
                                                                  : QDialogButtonBox::Cancel);
        // click() does nothing on a disabled button, so this tells a disabled button apart from a
        // wrong result.
        QVERIFY(button->isEnabled());
        button->click();
        QCOMPARE(dialog.result(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(name, expected);
    }

    void exerciseTypeChooser()
    {
        QMultiMap<QString, int> types;
        types.insert(QStringLiteral("Počty"), 3);
        types.insert(QStringLiteral("Počty"), 7);
        types.insert(QStringLiteral("Slova"), 9);
        vq::ShowExcListSelType dialog(QStringLiteral("Slova"), types);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Typ stránkového cvičení"));
        QCOMPARE(dialog.size(), QSize(400, 180));
        QCOMPARE(dialog.ui->label_2->text(), QStringLiteral("\nVybrat z existujících typů"));
        // "Počty" is in the map twice, for pages 3 and 7, but is offered once, after a blank
        // entry.
        QCOMPARE(comboTexts(dialog.ui->cbPageType),
                 (QStringList{QString(), QStringLiteral("Počty"), QStringLiteral("Slova")}));
        QCOMPARE(dialog.pageTypeText(), QStringLiteral("Slova"));
        QCOMPARE(dialog.ui->pageType->selectedText(), QStringLiteral("Slova"));

        dialog.ui->cbPageType->setCurrentIndex(1);
        QCOMPARE(dialog.pageTypeText(), QStringLiteral("Počty"));
        QCOMPARE(dialog.ui->pageType->selectedText(), QStringLiteral("Počty"));
        // Taking a type from the combo leaves it selected in the field, so the next key replaces
        // "Počty" instead of adding to it.
        QTest::keyClick(dialog.ui->pageType, Qt::Key_3);
        QCOMPARE(dialog.pageTypeText(), QStringLiteral("3"));

        // The combo still stands at index 1, so going to 0 is a real change; the blank entry must
        // not wipe the text in the field.
        dialog.ui->pageType->setText(QStringLiteral("Počty"));
        dialog.ui->cbPageType->setCurrentIndex(0);
        QCOMPARE(dialog.pageTypeText(), QStringLiteral("Počty"));

        dialog.ui->butOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void exerciseTypeChooserCancelAndNoTypes()
    {
        vq::ShowExcListSelType dialog(QStringLiteral("Vlastní"), QMultiMap<QString, int>());
        // Without types even the blank entry is left out.
        QCOMPARE(dialog.ui->cbPageType->count(), 0);
        // The given type starts out selected, so the typed text replaces "Vlastní".
        QTest::keyClicks(dialog.ui->pageType, QStringLiteral("Novy"));
        QCOMPARE(dialog.pageTypeText(), QStringLiteral("Novy"));
        dialog.ui->butCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestListChoosers)
#include "tst_listchoosers.moc"
