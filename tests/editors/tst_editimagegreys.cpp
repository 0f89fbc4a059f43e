/*
 * Checks the editor's four grey constants against literal values, so a change to either grey must
 * be matched here in the sum and the packed mid grey.
 */
#include "editors/EditImage.h"

#include <QtTest>

class TestEditImageGreys : public QObject
{
    Q_OBJECT

private slots:
    void derivedFromTheTwoGreys();
};

void TestEditImageGreys::derivedFromTheTwoGreys()
{
    QCOMPARE(vq::editImageLightGrey, QColor(153, 153, 153, 255));
    QCOMPARE(vq::editImageDarkGrey, QColor(102, 102, 102, 255));
    // (459 + 306) >> 1, and (153 + 102) / 2 = 127 in every byte.
    QCOMPARE(vq::editImageGreySum, 382);
    QCOMPARE(vq::editImageMidGrey, 0x7f7f7f);
}

QTEST_MAIN(TestEditImageGreys)
#include "tst_editimagegreys.moc"
