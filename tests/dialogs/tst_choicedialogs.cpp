#include "dialogs/CheckBoxesDialog.h"
#include "dialogs/RadioButtonsDialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestChoiceDialogs : public QObject
{
    Q_OBJECT

private slots:
    void choices_data();
    void choices();
};

void TestChoiceDialogs::choices_data()
{
    QTest::addColumn<QString>("dialog");       // "radio" or "check"
    QTest::addColumn<int>("initial");          // checked index or mask
    QTest::addColumn<bool>("requireOne");
    QTest::addColumn<QList<int>>("clicks");    // boxes clicked, in order
    QTest::addColumn<int>("disabledIndex");    // setChoiceEnabled(index, false), radio only
    QTest::addColumn<QList<bool>>("checkedAtStart");
    QTest::addColumn<QList<bool>>("enabledChoices");
    QTest::addColumn<bool>("continueEnabled");
    QTest::addColumn<int>("answer");           // checkedIndex() or checkedMask() after accepting

    const QList<bool> none{false, false};
    const QList<bool> both{true, true};
    QTest::newRow("radio -1") << "radio" << -1 << false << QList<int>{} << -1 << none << both << true << -1;
    QTest::newRow("radio beyond the list") << "radio" << 2 << false << QList<int>{} << -1 << none << both << true
                                           << -1;
    QTest::newRow("radio 1") << "radio" << 1 << false << QList<int>{} << -1 << QList<bool>{false, true} << both
                             << true << 1;
    QTest::newRow("radio click") << "radio" << 1 << false << QList<int>{0} << -1 << QList<bool>{false, true} << both
                                 << true << 0;
    QTest::newRow("radio disable 1") << "radio" << 0 << false << QList<int>{} << 1 << QList<bool>{true, false}
                                     << QList<bool>{true, false} << true << 0;
    QTest::newRow("radio disable 5") << "radio" << 0 << false << QList<int>{} << 5 << QList<bool>{true, false}
                                     << both << true << 0;
    QTest::newRow("radio disable -3") << "radio" << 0 << false << QList<int>{} << -3 << QList<bool>{true, false}
                                      << both << true << 0;
    QTest::newRow("mask 3") << "check" << 3 << true << QList<int>{} << -1 << both << both << true << 3;
    QTest::newRow("require one: last unchecked") << "check" << 2 << true << QList<int>{1} << -1
                                                 << QList<bool>{false, true} << both << false << 0;
    QTest::newRow("require one: checked again") << "check" << 1 << true << QList<int>{0, 1} << -1
                                                << QList<bool>{true, false} << both << true << 2;
    QTest::newRow("not required: mask 0") << "check" << 1 << false << QList<int>{0} << -1
                                          << QList<bool>{true, false} << both << true << 0;
    QTest::newRow("bits beyond the list") << "check" << int(0xfffffffc) << true << QList<int>{} << -1 << none
                                          << both << false << 0;
}

void TestChoiceDialogs::choices()
{
    QFETCH(QString, dialog);
    QFETCH(int, initial);
    QFETCH(bool, requireOne);
    QFETCH(QList<int>, clicks);
    QFETCH(int, disabledIndex);
    QFETCH(QList<bool>, checkedAtStart);
    QFETCH(QList<bool>, enabledChoices);
    QFETCH(bool, continueEnabled);
    QFETCH(int, answer);

    const QStringList texts{QStringLiteral("Nastavit písmo ve všech odpovědích"),
                            QStringLiteral("Nastavit písmo ve všech otázkách")};
    QScopedPointer<QDialog> box;
    QList<QAbstractButton *> choices;
    if (dialog == QLatin1String("radio")) {
        auto *radio = new vq::RadioButtonsDialog(texts, initial);
        box.reset(radio);
        QCOMPARE(radio->objectName(), QStringLiteral("RadioButtonsDialog"));
        radio->setChoiceEnabled(disabledIndex, false);
        choices = {radio->choice(0), radio->choice(1)};
    } else {
        auto *check = new vq::CheckBoxesDialog(nullptr, texts, initial, requireOne);
        box.reset(check);
        QCOMPARE(check->objectName(), QStringLiteral("CheckBoxesDialog"));
        choices = {check->box(0), check->box(1)};
    }
    QVERIFY(choices.at(0) && choices.at(1));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(choices.at(i)->text(), texts.at(i));
        QCOMPARE(choices.at(i)->isChecked(), checkedAtStart.at(i));
        QCOMPARE(choices.at(i)->isEnabled(), enabledChoices.at(i));
    }
    auto *cancel = box->findChild<QPushButton *>(QStringLiteral("butCancel"));
    auto *proceed = box->findChild<QPushButton *>(QStringLiteral("butContinue"));
    QVERIFY(cancel && proceed);
    QCOMPARE(cancel->text(), QStringLiteral("Storno"));
    QCOMPARE(proceed->text(), QStringLiteral("Pokračovat"));
    QVERIFY(cancel->x() < proceed->x());

    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    for (int index : clicks)
        choices.at(index)->click();
    QCOMPARE(proceed->isEnabled(), continueEnabled);
    if (!continueEnabled)
        return;
    proceed->click();
    QCOMPARE(box->result(), int(QDialog::Accepted));
    if (auto *radio = qobject_cast<vq::RadioButtonsDialog *>(box.data()))
        QCOMPARE(radio->checkedIndex(), answer);
    else
        QCOMPARE(static_cast<vq::CheckBoxesDialog *>(box.data())->checkedMask(), answer);
}

QTEST_MAIN(TestChoiceDialogs)
#include "tst_choicedialogs.moc"
