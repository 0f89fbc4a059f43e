// The shape property dialogs open where no main window is (the item code
// and its tests make them on their own): they must not make one, and the
// keyboard button, which needs the window's keyboard, stays hidden.
#include "mainwindow/MainWindow.h"
#include "props/ArcProp.h"
#include "props/LineProp.h"
#include "props/PointProp.h"
#include "props/RectProp.h"

#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using MakeDialog = std::function<QDialog *()>;
Q_DECLARE_METATYPE(MakeDialog)

class TestShapePropsWindowless : public QObject
{
    Q_OBJECT

private slots:
    void noWindowMade_data();
    void noWindowMade();
};

void TestShapePropsWindowless::noWindowMade_data()
{
    QTest::addColumn<MakeDialog>("make");
    QTest::newRow("point") << MakeDialog([] { return new vq::PointProp(nullptr); });
    QTest::newRow("arc") << MakeDialog(
        [] { return new vq::ArcProp(QPoint(0, 0), 0, 0, Qt::red, false, 5, 0, 90, 1); });
    QTest::newRow("line") << MakeDialog([] { return new vq::LineProp(1, nullptr); });
    QTest::newRow("rect") << MakeDialog([] { return new vq::RectProp(nullptr); });
}

void TestShapePropsWindowless::noWindowMade()
{
    QFETCH(MakeDialog, make);
    QVERIFY(!vq::MainWindow::exists());
    std::unique_ptr<QDialog> dialog(make());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(!vq::MainWindow::exists());
    auto *keyboard = dialog->findChild<QToolButton *>(QStringLiteral("keybButton"));
    QVERIFY(keyboard);
    QVERIFY(!keyboard->isVisible());
    QVERIFY(!keyboard->defaultAction());
}

QTEST_MAIN(TestShapePropsWindowless)
#include "tst_shapepropswindowless.moc"
