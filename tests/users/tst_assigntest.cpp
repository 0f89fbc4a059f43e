// The assignment of a published test: the group entries, the start that is
// sent only when it was changed, and the duration of at most two hours.

#include "users/AssignTest.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QSpinBox>
#include <QtTest>

// Builds a fresh vq::AssignTest for each dialog case, finds its input widgets by object name, sets
// them in code and compares the texts and ids the dialog gives back. The duration cases are data
// rows fed to one body, and so are the twoDigits cases, which call a static helper and need no
// dialog. No state passes between the tests, so they can run in any order.
class TstAssignTest : public QObject
{
    Q_OBJECT

private slots:
    void opensAtTwoHours();
    void duration_data();
    void duration();
    void start();
    void groups();
    void twoDigits_data();
    void twoDigits();
};

namespace {

// Gives null when the dialog has no spin box of that object name, so the names used here must
// match those in the dialog.
QSpinBox *spin(vq::AssignTest &dialog, const char *name)
{
    return dialog.findChild<QSpinBox *>(QLatin1String(name));
}

} // namespace

void TstAssignTest::opensAtTwoHours()
{
    vq::AssignTest dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zadání testu"));
    QCOMPARE(dialog.size(), QSize(350, 160));
    QSpinBox *hours = spin(dialog, "durationHours");
    QSpinBox *minutes = spin(dialog, "durationMinutes");
    QSpinBox *seconds = spin(dialog, "durationSeconds");
    QVERIFY(hours && minutes && seconds);
    QCOMPARE(hours->value(), 2);
    QCOMPARE(hours->maximum(), 2);
    // 2 hours is the limit, so minutes and seconds are held at 0: neither 30 nor a step up changes
    // them.
    minutes->setValue(30);
    seconds->stepUp();
    QCOMPARE(minutes->value(), 0);
    QCOMPARE(seconds->value(), 0);
    QCOMPARE(dialog.durationText(), QStringLiteral("02:00:00"));

    hours->setValue(1);
    minutes->setValue(59);
    seconds->setValue(59);
    QCOMPARE(dialog.durationText(), QStringLiteral("01:59:59"));
    // Going from 01:59:59 to 2 hours must drop both 59s, or the text would be 02:59:59, past the
    // limit.
    hours->setValue(2);
    QCOMPARE(minutes->value(), 0);
    QCOMPARE(seconds->value(), 0);
    QCOMPARE(dialog.durationText(), QStringLiteral("02:00:00"));
}

void TstAssignTest::duration_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<QString>("text");
    QTest::newRow("an hour and five minutes") << 1 << 5 << 0 << "01:05:00";
    QTest::newRow("under an hour") << 0 << 45 << 9 << "00:45:09";
    QTest::newRow("two-digit parts") << 1 << 10 << 59 << "01:10:59";
    QTest::newRow("nothing") << 0 << 0 << 0 << "00:00:00";
}

void TstAssignTest::duration()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(QString, text);
    vq::AssignTest dialog(nullptr);
    // Hours go first: the dialog opens at 2, where minutes cannot leave 0. For 1, 5, 0 an earlier
    // setValue(5) would be lost and the text would be 01:00:00.
    spin(dialog, "durationHours")->setValue(h);
    spin(dialog, "durationMinutes")->setValue(m);
    spin(dialog, "durationSeconds")->setValue(s);
    QCOMPARE(dialog.durationText(), text);
}

void TstAssignTest::start()
{
    vq::AssignTest dialog(nullptr);
    auto *field = dialog.findChild<QDateTimeEdit *>(QStringLiteral("validFrom"));
    QVERIFY(field);
    QCOMPARE(dialog.validFromText(), QString());
    // Kept because validFromText() is empty while the field equals this value. The check below
    // lets the clock run on for less than a minute.
    const QDateTime opened = field->dateTime();
    QVERIFY(qAbs(opened.secsTo(QDateTime::currentDateTime())) < 60);
    const QDateTime later = opened.addSecs(60);
    field->setDateTime(later);
    QCOMPARE(dialog.validFromText(), later.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    field->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(8, 15)));
    QCOMPARE(dialog.validFromText(), QStringLiteral("2024-03-01 08:15:00"));
    // Back at the opening moment it counts as untouched again.
    field->setDateTime(opened);
    QCOMPARE(dialog.validFromText(), QString());
}

void TstAssignTest::groups()
{
    vq::AssignTest dialog(nullptr);
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxGroup"));
    QVERIFY(box);
    // Id 15 goes in before 3: entries keep the order of adding, and the first becomes current
    // without being selected.
    dialog.addGroup(15, QStringLiteral("Třída A"));
    dialog.addGroup(3, QStringLiteral("Třída B"));
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("15 - Třída A"));
    QCOMPARE(box->itemData(0).toInt(), 15);
    QCOMPARE(box->itemText(1), QStringLiteral("3 - Třída B"));
    QVERIFY(box->itemIcon(1).isNull());
    QCOMPARE(dialog.groupId(), 15);
    box->setCurrentIndex(1);
    QCOMPARE(dialog.groupId(), 3);
}

void TstAssignTest::twoDigits_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00";
    QTest::newRow("9") << 9 << "09";
    QTest::newRow("10") << 10 << "10";
    QTest::newRow("59") << 59 << "59";
    // Two digits are the least width, not the greatest, so 120 is not cut.
    QTest::newRow("120") << 120 << "120";
}

void TstAssignTest::twoDigits()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(vq::AssignTest::twoDigits(number), text);
}

QTEST_MAIN(TstAssignTest)
#include "tst_assigntest.moc"
