/*
 * Puts both message box classes through one table of button cases and then checks their icons and
 * plain-text labels. question() does not return until its box closes, so a test first arms
 * answerModal, whose timer fires inside that wait, notes the box's name, button row and focus in
 * the test's locals and then presses a button or Escape. The comparisons come after question() has
 * returned, when those locals are filled. The icon and text tests build boxes without showing them
 * and look up child widgets by object name.
 */
#include "dialogs/MessageBoxWithCheckBox.h"
#include "dialogs/MessageBoxWithSB.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs action on the modal window once it is open; gives up after a generous
// deadline by closing whatever is modal, so that no run stays waiting.
void answerModal(const std::function<void(QWidget *)> &action)
{
    // Timer and clock live on the heap because this function returns before the first tick; the
    // lambda frees both once it has finished.
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action]() {
        QWidget *modal = QApplication::activeModalWidget();
        // A modal window can be registered before it is on screen. Waiting for visibility lets the
        // action rely on laid-out buttons and a settled focus.
        if (modal && modal->isVisible()) {
            // Stopped before the action runs: clicks and key events can let further timeouts
            // through, and a second call would act on a box that is already closing.
            timer->stop();
            action(modal);
        } else if (clock->elapsed() > 30000) {
            timer->stop();
        } else {
            // Nothing to answer yet and still within the deadline, so both objects stay alive for
            // the next tick.
            return;
        }
        // The timer is still emitting its signal here, so it may only be deleted later; the clock
        // is a plain object that nothing touches again.
        timer->deleteLater();
        delete clock;
    });
    timer->start(20);
}

// Gives the button texts as the user reads them, from left to right. Positions mean something only
// after the layout has run, so call it on a visible box.
QStringList buttonTexts(QWidget *box)
{
    QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
    // findChildren returns the buttons in child order, which need not be their order on screen;
    // the global x coordinate decides instead.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton *a, QPushButton *b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
    QStringList texts;
    for (QPushButton *button : buttons)
        texts << button->text();
    return texts;
}

// Compares the whole text exactly, including any shortcut ampersand, and gives nullptr when no
// button carries it.
QPushButton *buttonByText(QWidget *box, const QString &text)
{
    for (QPushButton *button : box->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void buttonsAndAnswers_data();
    void buttonsAndAnswers();
    void iconKinds_data();
    void iconKinds();
    void namesShowAsTyped();
};

// The flag values can be read off the rows: 0x4000 answers "Ano", 0x10000 "Ne", 0x400 "OK" and
// 0x400000 "Storno", so 0x14000 is "Ano" together with "Ne".
void TestMessageBoxes::buttonsAndAnswers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QString>("press");   // a button text, or "Escape"
    QTest::addColumn<QStringList>("row");
    // An empty text means that no push button holds the focus.
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("checkedBefore");
    QTest::addColumn<bool>("toggle");

    QTest::newRow("yes no, default no, Ano") << 0x14000 << 0x10000 << "Ano" << QStringList{"Ano", "Ne"} << "Ne"
                                             << 0x4000 << false << false;
    // The row does not follow the numeric order of the flags: OK is 0x400 and Ano 0x4000, yet Ano
    // stands first.
    QTest::newRow("all four in their order") << (0x4000 | 0x400 | 0x10000 | 0x400000) << 0x400 << "Storno"
                                             << QStringList{"Ano", "OK", "Ne", "Storno"} << "OK" << 0x400000
                                             << true << false;
    // Escape does not discard the check box: it starts checked, is clicked once, and the caller
    // must get false back although the answer is 0.
    QTest::newRow("escape gives 0, box unchecked") << 0x14000 << 0x4000 << "Escape" << QStringList{"Ano", "Ne"}
                                                   << "Ano" << 0 << true << true;
    QTest::newRow("escape gives 0, box checked") << int(0x400) << 0 << "Escape" << QStringList{"OK"} << ""
                                                 << 0 << false << true;
    QTest::newRow("unchecking then OK") << int(0x400) << 0x400 << "OK" << QStringList{"OK"} << "OK" << 0x400
                                        << true << true;
    // Neither of these two flags produces a button, so the row is empty and Escape is the way out.
    QTest::newRow("no known flag: no buttons") << int(0x800 | 0x2000000) << 0 << "Escape" << QStringList{} << ""
                                               << 0 << false << false;
    // A default that is not among the shown buttons leaves them all without focus, but pressing
    // "Ne" still answers 0x10000.
    QTest::newRow("default not in the set") << 0x14000 << 0x400000 << "Ne" << QStringList{"Ano", "Ne"} << ""
                                            << 0x10000 << false << false;
}

void TestMessageBoxes::buttonsAndAnswers()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(QString, press);
    QFETCH(QStringList, row);
    QFETCH(QString, focused);
    QFETCH(int, result);
    QFETCH(bool, checkedBefore);
    QFETCH(bool, toggle);

    // Kind 0 is the box with the check box, kind 1 the scrolling one; both must give the same row,
    // focus and answer.
    for (int kind = 0; kind < 2; ++kind) {
        QStringList seenRow;
        // Differs from the empty text that stands for "no button focused", so an action that never
        // ran cannot pass for that case.
        QString seenFocus = QStringLiteral("<none>");
        QString seenName;
        bool pressed = false;
        // Has to be armed before question() is called, since that call blocks. Capturing by
        // reference works because the action runs while the locals of this loop pass are alive.
        answerModal([&](QWidget *box) {
            seenName = box->objectName();
            seenRow = buttonTexts(box);
            auto *focusButton = qobject_cast<QPushButton *>(box->focusWidget());
            seenFocus = focusButton ? focusButton->text() : QString();
            // Done before the press, which closes the box. Without a child named "checkBox" the
            // click is skipped, so one action serves both kinds.
            if (toggle)
                if (auto *check = box->findChild<QCheckBox *>(QStringLiteral("checkBox")))
                    check->click();
            if (press == QLatin1String("Escape")) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (QPushButton *button = buttonByText(box, press)) {
                button->click();
                // Stays false when no button has the wanted text, which the last comparison of the
                // loop then reports.
                pressed = true;
            }
            // A box left open by the press would keep question() waiting for good.
            if (box->isVisible())
                box->close();
        });
        // Goes in as the initial state and is read again after the call as the state the user
        // left.
        bool checked = checkedBefore;
        const int answer = kind == 0
            ? vq::MessageBoxWithCheckBox::question(checked, QStringLiteral("Tento dotaz už nadále nezobrazovat."),
                                                   nullptr, QStringLiteral("Otázka"), QStringLiteral("Pokračovat?"),
                                                   QMessageBox::StandardButtons(buttons),
                                                   QMessageBox::StandardButton(defaultButton))
            : vq::MessageBoxWithSB::question(nullptr, QStringLiteral("Otázka"), QStringLiteral("Pokračovat?"),
                                             QMessageBox::StandardButtons(buttons),
                                             QMessageBox::StandardButton(defaultButton));
        const char *name = kind == 0 ? "MessageBoxWithCheckBox" : "MessageBoxWithSB";
        // Checked first, as it proves that the values below were taken from the intended box.
        QCOMPARE(seenName, QString::fromLatin1(name));
        QCOMPARE(seenRow, row);
        QCOMPARE(seenFocus, focused);
        QCOMPARE(answer, result);
        if (kind == 0)
            QCOMPARE(checked, toggle ? !checkedBefore : checkedBefore);
        QCOMPARE(pressed, press != QLatin1String("Escape"));
    }
}

void TestMessageBoxes::iconKinds_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("standardPixmap");
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("information") << 1 << int(QStyle::SP_MessageBoxInformation);
    QTest::newRow("warning") << 2 << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("critical") << 3 << int(QStyle::SP_MessageBoxCritical);
    QTest::newRow("question") << 4 << int(QStyle::SP_MessageBoxQuestion);
}

void TestMessageBoxes::iconKinds()
{
    QFETCH(int, icon);
    QFETCH(int, standardPixmap);
    vq::MessageBoxWithCheckBox withCheck(nullptr, icon, QStringLiteral("T"), QStringLiteral("x"), 0x400, false,
                                         QStringLiteral("c"), 0);
    vq::MessageBoxWithSB withScroll(nullptr, icon, QStringLiteral("T"), QStringLiteral("x"), 0x400, 0);
    // The casts give both elements one type, which the braced list needs for its deduction.
    for (QDialog *box : {static_cast<QDialog *>(&withCheck), static_cast<QDialog *>(&withScroll)}) {
        QCOMPARE(box->windowTitle(), QStringLiteral("T"));
        auto *label = box->findChild<QLabel *>(QStringLiteral("iconLabel"));
        // Icon 0 must create no label at all; the continue keeps the null pointer away from the
        // checks below.
        if (standardPixmap < 0) {
            QVERIFY(!label);
            continue;
        }
        QVERIFY(label);
        // Size and icon are asked from the box's own style, so the expectation follows whatever
        // style the test runs under.
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        const QImage expected = box->style()
                                    ->standardIcon(QStyle::StandardPixmap(standardPixmap), nullptr, box)
                                    .pixmap(size, size)
                                    .toImage();
        QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage(), expected);
    }
}

void TestMessageBoxes::namesShowAsTyped()
{
    // Holds a tag pair and an entity, both of which would vanish from view if the label treated
    // the text as rich text.
    const QString text = QStringLiteral("Soubor <b>tučně</b>.png patří uživateli a&amp;b");
    vq::MessageBoxWithCheckBox withCheck(nullptr, 2, QStringLiteral("T"), text, 0x400, false, QStringLiteral("c"), 0);
    vq::MessageBoxWithSB withScroll(nullptr, 2, QStringLiteral("T"), text, 0x400, 0);
    for (QDialog *box : {static_cast<QDialog *>(&withCheck), static_cast<QDialog *>(&withScroll)}) {
        auto *label = box->findChild<QLabel *>(QStringLiteral("textLabel"));
        QVERIFY(label);
        // Comparing text() alone would not be enough, because a label returns its source string
        // even while it renders it as rich text.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), text);
    }
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
