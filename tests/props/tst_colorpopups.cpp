// The pop-ups beside the touch tool panel on their own: the pen-width
// slider's tool tip and its closing, and the colour palette pop-up's pick
// after the double-click wait or at the release, its double click that edits
// a disc instead, and the presses and deactivations that close it.
#include "ModalAnswerer.h"

#include "props/PenWidthSlider.h"
#include "props/ScrollBoxColPal.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace {

void sendMouse(QWidget *to, QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(type, at, to->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

void deactivate(QWidget *widget)
{
    QEvent event(QEvent::WindowDeactivate);
    QApplication::sendEvent(widget, &event);
}

void flushDeletions()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The middle of the red disc (column 4, top row) and of the dark magenta one
// (column 0, bottom row).
const QPoint redDisc(202, 26);
const QPoint magentaDisc(26, 70);

} // namespace

class TestColorPopups : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QApplication::setDoubleClickInterval(300);
    }

    // The slider's tool tip follows its value.
    void penWidthToolTip()
    {
        auto *popup = new vq::PenWidthSlider;
        QPointer<vq::PenWidthSlider> guard(popup);
        popup->slider()->setRange(1, 22);
        QList<int> seen;
        connect(popup->slider(), &QSlider::valueChanged, [&seen](int value) { seen << value; });
        popup->slider()->setValue(8);
        QCOMPARE(popup->toolTip(), QStringLiteral("Síla tahu 8px"));
        for (int value = 9; value <= 12; ++value)
            popup->slider()->setValue(value);
        QCOMPARE(seen, QList<int>({8, 9, 10, 11, 12}));
        QCOMPARE(popup->toolTip(), QStringLiteral("Síla tahu 12px"));
        QVERIFY(popup->windowFlags() & Qt::Tool);
        QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(popup->frameStyle(), 0x11);
        delete popup;
    }

    // Loss of activation closes it; so does a press outside it that the
    // grabbing slider gets, but not one on the slider.
    void penWidthCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("deactivated") << "deactivate" << true;
        QTest::newRow("press on the slider") << "inside" << false;
        QTest::newRow("press beside the pop-up") << "outside" << true;
    }

    void penWidthCloses()
    {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        QWidget owner;
        owner.resize(600, 400);
        auto *popup = new vq::PenWidthSlider;
        QPointer<vq::PenWidthSlider> guard(popup);
        if (how != QLatin1String("deactivate")) {
            // As the image editor has it: a child of its window.
            popup->setParent(&owner, Qt::Widget);
            popup->setGeometry(100, 100, 200, 40);
        }
        owner.show();
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        if (how == QLatin1String("deactivate"))
            deactivate(popup);
        else if (how == QLatin1String("inside"))
            sendMouse(popup->slider(), QEvent::MouseButtonPress, QPoint(5, 5));
        else
            sendMouse(popup->slider(), QEvent::MouseButtonPress, QPoint(-60, 80));
        flushDeletions();
        QCOMPARE(guard.isNull(), closes);
        delete guard.data();
    }

    // What a press and release on the palette pop-up give.
    void colourPick_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("hold");   // released only after the double-click wait
        QTest::addColumn<QColor>("emitted");
        QTest::addColumn<bool>("closes");
        QTest::newRow("quick click") << redDisc << int(Qt::LeftButton) << false << QColor(Qt::red) << true;
        QTest::newRow("long click") << magentaDisc << int(Qt::LeftButton) << true << QColor(Qt::darkMagenta)
                                    << true;
        QTest::newRow("between the discs") << QPoint(48, 26) << int(Qt::LeftButton) << false << QColor() << false;
        QTest::newRow("transparent corner") << QPoint(265, 5) << int(Qt::LeftButton) << false << QColor() << true;
        QTest::newRow("off the panel") << QPoint(-3, 40) << int(Qt::LeftButton) << false << QColor() << true;
        QTest::newRow("right click") << redDisc << int(Qt::RightButton) << false << QColor() << false;
    }

    void colourPick()
    {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(bool, hold);
        QFETCH(QColor, emitted);
        QFETCH(bool, closes);
        auto *popup = new vq::ScrollBoxColPal;
        QPointer<vq::ScrollBoxColPal> guard(popup);
        QSignalSpy picked(popup, &vq::ScrollBoxColPal::colorSelected);
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        sendMouse(popup, QEvent::MouseButtonPress, at, Qt::MouseButton(button));
        if (hold)
            QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->waitsForDoubleClick(), 30000);
        QCOMPARE(picked.count(), 0);
        if (guard)
            sendMouse(popup, QEvent::MouseButtonRelease, at, Qt::MouseButton(button));
        if (hold) {
            // Held past the wait, the release picks at once.
            QCOMPARE(picked.count(), 1);
        } else if (emitted.isValid()) {
            QCOMPARE(picked.count(), 0);
            QVERIFY(guard->waitsForDoubleClick());
            QTRY_COMPARE_WITH_TIMEOUT(picked.count(), 1, 30000);
        }
        flushDeletions();
        QCOMPARE(picked.count(), emitted.isValid() ? 1 : 0);
        if (emitted.isValid())
            QCOMPARE(picked.first().first().value<QColor>(), emitted);
        QCOMPARE(guard.isNull(), closes);
        if (guard) {
            // Whatever stays open waits for nothing and emits nothing more.
            QTRY_VERIFY_WITH_TIMEOUT(!guard->waitsForDoubleClick(), 30000);
            QCOMPARE(picked.count(), 0);
            deactivate(guard);
            flushDeletions();
            QVERIFY(guard.isNull());
        }
    }

    // A double click edits the disc in the colour dialog and picks nothing;
    // the pop-up stays while the dialog runs.
    void doubleClickEditsDisc_data()
    {
        QTest::addColumn<QString>("whileOpen");   // what happens while the dialog runs
        QTest::addColumn<bool>("answer");
        QTest::newRow("colour chosen") << "deactivate" << true;
        QTest::newRow("cancelled") << "nothing" << false;
        QTest::newRow("pop-up deleted meanwhile") << "delete" << true;
    }

    void doubleClickEditsDisc()
    {
        QFETCH(QString, whileOpen);
        QFETCH(bool, answer);
        const int cell = vq::FloatColorPaletteWidget::cellAt(redDisc.x(), redDisc.y());
        QCOMPARE(cell, (4 << 16) | 0);
        const QColor before = vq::FloatColorPaletteWidget::colorAt(cell);
        auto *popup = new vq::ScrollBoxColPal;
        QPointer<vq::ScrollBoxColPal> guard(popup);
        QSignalSpy picked(popup, &vq::ScrollBoxColPal::colorSelected);
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        vqtest::ModalAnswerer answers;
        if (answer)
            answers.pushValue(QColor(10, 20, 30));
        bool aliveWhileOpen = false;
        answers.setOnShown([&](const vqtest::ModalAnswerer::Shown &) {
            if (whileOpen == QLatin1String("deactivate")) {
                deactivate(guard);
                flushDeletions();
            } else if (whileOpen == QLatin1String("delete")) {
                delete guard.data();
            }
            aliveWhileOpen = !guard.isNull();
        });
        sendMouse(popup, QEvent::MouseButtonPress, redDisc);
        sendMouse(popup, QEvent::MouseButtonRelease, redDisc);
        sendMouse(popup, QEvent::MouseButtonDblClick, redDisc);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Změň barvu"));
        QCOMPARE(answers.last().value.value<QColor>(), before);
        QCOMPARE(aliveWhileOpen, whileOpen != QLatin1String("delete"));
        if (guard)
            sendMouse(popup, QEvent::MouseButtonRelease, redDisc);
        QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->waitsForDoubleClick(), 30000);
        flushDeletions();
        QCOMPARE(picked.count(), 0);
        QCOMPARE(vq::FloatColorPaletteWidget::colorAt(cell), answer ? QColor(10, 20, 30) : before);
        vq::FloatColorPaletteWidget::setColorAt(cell, before);
        delete guard.data();
    }

    // The release of a double click goes to the colour dialog it opened; once
    // the dialog has closed, turning to another window closes the pop-up
    // again, without a pick.
    void closesAfterEditingDisc()
    {
        const int cell = vq::FloatColorPaletteWidget::cellAt(redDisc.x(), redDisc.y());
        const QColor before = vq::FloatColorPaletteWidget::colorAt(cell);
        auto *popup = new vq::ScrollBoxColPal;
        QPointer<vq::ScrollBoxColPal> guard(popup);
        QSignalSpy picked(popup, &vq::ScrollBoxColPal::colorSelected);
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        vqtest::ModalAnswerer answers;
        answers.pushValue(QColor(40, 50, 60));
        sendMouse(popup, QEvent::MouseButtonPress, redDisc);
        sendMouse(popup, QEvent::MouseButtonRelease, redDisc);
        sendMouse(popup, QEvent::MouseButtonPress, redDisc);
        sendMouse(popup, QEvent::MouseButtonDblClick, redDisc);
        QCOMPARE(answers.shown().size(), 1);
        flushDeletions();
        QVERIFY(guard);
        deactivate(popup);
        flushDeletions();
        QVERIFY(guard.isNull());
        QCOMPARE(picked.count(), 0);
        QCOMPARE(vq::FloatColorPaletteWidget::colorAt(cell), QColor(40, 50, 60));
        vq::FloatColorPaletteWidget::setColorAt(cell, before);
    }

    // The discs and the shape the pop-up's presses are tested against.
    void cellsAndShape_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("outside");
        QTest::newRow("first disc centre") << QPoint(26, 26) << 0 << false;
        QTest::newRow("first disc edge") << QPoint(26 + 18, 26) << 0 << false;
        QTest::newRow("just off the first disc") << QPoint(26 + 19, 26) << -1 << false;
        QTest::newRow("last disc") << QPoint(246, 70) << ((5 << 16) | 1) << false;
        QTest::newRow("close mark corner") << QPoint(259, 13) << -1 << true;
        QTest::newRow("below the mark") << QPoint(272, 14) << -1 << false;
        QTest::newRow("right of the panel") << QPoint(273, 50) << -1 << true;
        QTest::newRow("below the panel") << QPoint(100, 97) << -1 << true;
        QTest::newRow("negative") << QPoint(-1, 50) << -1 << true;
    }

    void cellsAndShape()
    {
        QFETCH(QPoint, at);
        QFETCH(int, cell);
        QFETCH(bool, outside);
        QCOMPARE(vq::FloatColorPaletteWidget::cellAt(at.x(), at.y()), cell);
        QCOMPARE(vq::FloatColorPaletteWidget::isCloseClick(at.x(), at.y()), outside);
    }
};

QTEST_MAIN(TestColorPopups)
#include "tst_colorpopups.moc"
