#include "props/toolbars/ToolIconPaths.h"

#include <QIcon>
#include <QImage>
#include <QtTest>

// Every drawing tool shows a picture from the program's resources; the
// numbers that are no tool have none.
class TestToolIcons : public QObject
{
    Q_OBJECT

private slots:
    void iconOfEveryTool_data()
    {
        QTest::addColumn<int>("tool");
        for (int tool = 0; tool < 18; ++tool)
            QTest::addRow("tool %d", tool) << tool;
    }

    void iconOfEveryTool()
    {
        QFETCH(int, tool);
        const QString path = vq::toolIconPaths[tool];
        if (tool == 11 || tool == 12 || tool == 15) {
            QVERIFY(path.isEmpty());
            return;
        }
        QVERIFY2(path.startsWith(QLatin1String(":/")), qPrintable(path));
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QCOMPARE(picture.size(), QSize(48, 48));
    }
};

QTEST_MAIN(TestToolIcons)
#include "tst_toolicons.moc"
