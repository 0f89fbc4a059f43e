// The movement-restriction dialog: what it shows for the row fields it is
// given, how it checks the limit fields and what it hands back.

#include "mainwindow/MainWindow.h"
#include "props/ItemRestr.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <climits>

namespace {

// Checks ItemRestr as a plain exchange of values: a direction and four limits go in through the
// constructor, keys are typed into the fields, and the getters give the result. INT_MIN for left
// and top and INT_MAX for right and bottom stand for "no limit", which the dialog shows as an
// empty field. Each test function builds its own dialog, so no state passes between the cases. The
// two helpers here find a limit field by its object name and read its text colour.
QLineEdit *restrField(vq::ItemRestr &dialog, const QString &name)
{
    return dialog.findChild<QLineEdit *>(name);
}

// Asks for the Active group by name. Most dialogs here are never shown, and the colour must not
// depend on whether the window is active.
QColor restrTextColour(const QLineEdit *field)
{
    return field->palette().color(QPalette::Active, QPalette::Text);
}

} // namespace

class TestItemRestr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { vq::MainWindow::instance(); }

    void form()
    {
        // The constructor takes the direction and then left, right, top and bottom. The same order
        // holds for the limits in the data rows below.
        vq::ItemRestr dialog(0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
        QCOMPARE(dialog.objectName(), QStringLiteral("ItemRestr"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Omezení přesunu"));
        // Compared before any show(), so this is the size that the constructor gave the dialog.
        QCOMPARE(dialog.size(), QSize(400, 157));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("butOK"));
        QVERIFY(ok);
        QVERIFY(ok->isDefault());
        // For a window that is not shown yet, focusWidget gives the child that will get the focus,
        // so Enter confirms the dialog at once.
        QCOMPARE(dialog.focusWidget(), ok);
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butCancel"))->text(), QStringLiteral("Storno"));
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("keybButton")));
        QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("ortogVertical"))->text(),
                 QStringLiteral("Jen vertikálně"));
        QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("ortogHorizontal"))->text(),
                 QStringLiteral("Jen horizontálně"));
    }

    // Row fields in, optional typing into one field, values shown and given back.
    void values_data()
    {
        QTest::addColumn<int>("ortog");
        QTest::addColumn<QList<int>>("limits");      // left, right, top, bottom given
        QTest::addColumn<QString>("field");          // field typed into, or empty
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");      // texts of the four fields
        QTest::addColumn<QString>("checked");        // checked radio button
        QTest::addColumn<QList<int>>("result");      // ortog, left, right, top, bottom
        const QList<int> open{INT_MIN, INT_MAX, INT_MIN, INT_MAX};
        QTest::newRow("no limits") << 0 << open << QString() << QString()
                                   << QStringList{"", "", "", ""} << "ortogFree"
                                   << QList<int>{0, INT_MIN, INT_MAX, INT_MIN, INT_MAX};
        // Only 1 and 2 have a radio button of their own. Another number, such as 3, is shown as
        // free movement and given back as 0, not as 3.
        QTest::newRow("direction 3") << 3 << open << QString() << QString()
                                     << QStringList{"", "", "", ""} << "ortogFree"
                                     << QList<int>{0, INT_MIN, INT_MAX, INT_MIN, INT_MAX};
        QTest::newRow("vertical, set limits") << 1 << QList<int>{10, 200, -5, 300} << QString() << QString()
                                              << QStringList{"10", "200", "-5", "300"} << "ortogVertical"
                                              << QList<int>{1, 10, 200, -5, 300};
        QTest::newRow("horizontal") << 2 << open << QString() << QString()
                                    << QStringList{"", "", "", ""} << "ortogHorizontal"
                                    << QList<int>{2, INT_MIN, INT_MAX, INT_MIN, INT_MAX};
        // An emptied field gives the "no limit" value of its own side: INT_MAX for right here,
        // INT_MIN for top in the next row.
        QTest::newRow("emptied right") << 0 << QList<int>{1, 2, 3, 4} << "limitRight" << ""
                                       << QStringList{"1", "", "3", "4"} << "ortogFree"
                                       << QList<int>{0, 1, INT_MAX, 3, 4};
        QTest::newRow("emptied top") << 0 << QList<int>{1, 2, 3, 4} << "limitTop" << ""
                                     << QStringList{"1", "2", "", "4"} << "ortogFree"
                                     << QList<int>{0, 1, 2, INT_MIN, 4};
        // Typed key by key, so the field holds a lone "-" for a moment, which is not a number; OK
        // must be enabled again after the last key.
        QTest::newRow("-50") << 0 << open << "limitBottom" << "-50"
                             << QStringList{"", "", "", "-50"} << "ortogFree"
                             << QList<int>{0, INT_MIN, INT_MAX, INT_MIN, -50};
        // The typed number equals INT_MIN, the mark for no limit on the left. The field keeps the
        // text, yet the result is the same as for an empty field.
        QTest::newRow("smallest int") << 0 << open << "limitLeft" << "-2147483648"
                                      << QStringList{"-2147483648", "", "", ""} << "ortogFree"
                                      << QList<int>{0, INT_MIN, INT_MAX, INT_MIN, INT_MAX};
    }

    void values()
    {
        QFETCH(int, ortog);
        QFETCH(QList<int>, limits);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, checked);
        QFETCH(QList<int>, result);
        vq::ItemRestr dialog(ortog, limits[0], limits[1], limits[2], limits[3]);
        if (!field.isEmpty()) {
            // With the whole text selected, the first key replaces the given value instead of
            // adding to it. An empty "typed" would send no key at all, so Delete empties the
            // field.
            QLineEdit *edit = restrField(dialog, field);
            edit->selectAll();
            if (typed.isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
            else
                QTest::keyClicks(edit, typed);
        }
        // In the order of the constructor's limits, so index i fits the i-th text in "shown".
        const QStringList names{"limitLeft", "limitRight", "limitTop", "limitBottom"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(restrField(dialog, names[i])->text(), shown[i]);
        QVERIFY(dialog.findChild<QRadioButton *>(checked)->isChecked());
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->isEnabled());
        QCOMPARE((QList<int>{dialog.ortogMove(), dialog.leftLimit(), dialog.rightLimit(), dialog.topLimit(),
                             dialog.bottomLimit()}),
                 result);
    }

    void invalidFieldBlocksOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("12a") << "12a" << false;
        // One more than INT_MAX, so the text has only digits but does not fit an int.
        QTest::newRow("beyond int") << "2147483648" << false;
        QTest::newRow("minus only") << "-" << false;
        QTest::newRow("12") << "12" << true;
    }

    void invalidFieldBlocksOk()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        vq::ItemRestr dialog(0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
        QLineEdit *top = restrField(dialog, QStringLiteral("limitTop"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("butOK"));
        // Taken before typing, while the empty field is valid, and compared with red so that the
        // two colours can be told apart.
        const QColor normal = restrTextColour(top);
        QVERIFY(normal != QColor(Qt::red));
        QTest::keyClicks(top, typed);
        QCOMPARE(ok->isEnabled(), valid);
        QCOMPARE(restrTextColour(top), valid ? normal : QColor(Qt::red));
        // The mark belongs to the field at fault; its neighbour keeps the normal colour.
        QCOMPARE(restrTextColour(restrField(dialog, QStringLiteral("limitLeft"))), normal);
        if (valid)
            return;
        // Deleting the wrong character turns it back.
        top->setCursorPosition(top->text().size());
        QTest::keyClick(top, Qt::Key_Backspace);
        if (typed == QLatin1String("-"))
            QVERIFY(top->text().isEmpty());
        QVERIFY(ok->isEnabled());
        QCOMPARE(restrTextColour(top), normal);
        // What is left after one deletion: "12a" becomes 12, "2147483648" becomes 214748364, and
        // "-" becomes an empty field and so INT_MIN, no limit.
        QCOMPARE(dialog.topLimit(), typed == QLatin1String("12a") ? 12 : (typed == QLatin1String("-") ? INT_MIN : 214748364));
    }

    void cancelRejects()
    {
        vq::ItemRestr dialog(0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
        // Shown first, so that the last check means something: a dialog that was never shown is
        // not visible anyway. result() is Rejected in a new dialog too, so it is the hiding that
        // shows the button's effect.
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("butCancel")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestItemRestr)
#include "tst_itemrestr.moc"
