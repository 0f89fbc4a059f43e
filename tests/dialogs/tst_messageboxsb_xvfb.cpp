/*
 * Shows the scrolling box with short, tall, wide and oversized text and measures the window that
 * results. Each row sets the available area before the first show, waits until the window is
 * exposed, and then checks the frame, the buttons, the scroll bars and the size of the scroll area
 * against it. At the end the box is hidden and shown again, which must leave its size alone.
 */
#include "dialogs/MessageBoxWithSB.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The scrolling message box on a real display: fitted to its text on the
// first show, never beyond the available area.
class TestMessageBoxSB : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheArea_data();
    void fitsTheArea();
};

void TestMessageBoxSB::fitsTheArea_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QString>("bars");   // "", "v", "h"; "*" not looked at
    QTest::addColumn<QString>("shot");
    QTest::addColumn<int>("buttons");

    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("Soubor %1 se nepodařilo zkopírovat.").arg(i);
    const QString tall = lines.join(QLatin1Char('\n'));
    // One word without a break opportunity, so its width cannot be reduced by wrapping.
    const QString wide = QString(3000, QLatin1Char('m'));
    QTest::newRow("short") << QStringLiteral("Hotovo.\nPokračovat?") << QSize(1600, 1000) << "" << "short" << 0x14000;
    QTest::newRow("300 lines") << tall << QSize(1600, 1000) << "v" << "tall" << 0x14000;
    QTest::newRow("3000 characters") << wide << QSize(1600, 1000) << "h" << "wide" << 0x14000;
    // With 200 x 110 pixels the test asks only that frame and buttons stay inside; the bars are
    // left open and no picture is saved.
    QTest::newRow("screen smaller than the box") << tall << QSize(200, 110) << "*" << "" << 0x400;
}

void TestMessageBoxSB::fitsTheArea()
{
    QFETCH(QString, text);
    QFETCH(QSize, area);
    QFETCH(QString, bars);
    QFETCH(QString, shot);
    QFETCH(int, buttons);

    const QRect available(QPoint(0, 0), area);
    vq::MessageBoxWithSB box(nullptr, 2, QStringLiteral("Varování"), text, buttons, 0x10000);
    // Must precede show(), because the first show is what fits the box to this area.
    box.setAvailableArea(available);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QScrollArea *scroll = box.scrollArea();
    const QSize hint = box.textLabel()->sizeHint();
    const QRect frame = box.frameGeometry();
    // Put together before the checks so that a failing one can print all measured sizes.
    const QString seen = QStringLiteral("frame %1,%2 %3x%4, scroll %5x%6, label hint %7x%8")
                             .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                             .arg(scroll->width()).arg(scroll->height()).arg(hint.width()).arg(hint.height());
    QVERIFY2(available.contains(frame), qPrintable(seen));
    for (QPushButton *button : box.findChildren<QPushButton *>()) {
        // Mapped to global coordinates, the system in which the area is given.
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(available.contains(place), qPrintable(seen));
    }
    if (bars != QLatin1String("*")) {
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), bars == QLatin1String("v"));
        QCOMPARE(scroll->horizontalScrollBar()->isVisible(), bars == QLatin1String("h"));
    }
    // Without bars the scroll area is exactly as large as the label wants. With one bar the frame
    // fills the area in the scrolled direction and stays smaller in the other.
    if (bars.isEmpty())
        QCOMPARE(scroll->size(), hint);
    else if (bars == QLatin1String("v"))
        QVERIFY2(frame.height() == area.height() && frame.width() < area.width(), qPrintable(seen));
    else if (bars == QLatin1String("h"))
        QVERIFY2(frame.width() == area.width() && frame.height() < area.height(), qPrintable(seen));

    if (!shot.isEmpty()) {
        const QString folder = qEnvironmentVariable("FOLVEX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/test-shots");
        QDir().mkpath(folder);
        QVERIFY(box.grab().save(folder + QStringLiteral("/messageboxsb-") + shot + QStringLiteral(".png")));
    }

    // Remembered to show that fitting does not happen again on the second show.
    const QSize size = box.size();
    const QSize scrollSize = scroll->size();
    box.hide();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.size(), size);
    QCOMPARE(scroll->size(), scrollSize);
}

QTEST_MAIN(TestMessageBoxSB)
#include "tst_messageboxsb_xvfb.moc"
