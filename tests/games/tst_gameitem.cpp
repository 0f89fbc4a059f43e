#include <QtTest>
class TestGameItem : public QObject { Q_OBJECT };
QTEST_MAIN(TestGameItem)
#include "tst_gameitem.moc"
