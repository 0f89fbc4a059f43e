// The small helpers that live with the web-service client: title codes in
// service answers, the comment header of catalogue rows, the build text.

#include "net/TitleCode.h"
#include "net/WsHelpers.h"

#include <QtTest>

class TstWsHelpers : public QObject
{
    Q_OBJECT

private slots:
    void titleCode_data();
    void titleCode();
    void commentHeader_data();
    void commentHeader();
    void buildText();
};

void TstWsHelpers::titleCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isCode");
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("eight digits") << "21234567" << true << "21234567";
    QTest::newRow("with hash") << "29999999#new title" << true << "29999999";
    QTest::newRow("hash alone") << "20000000#" << true << "20000000";
    QTest::newRow("seven digits") << "2123456" << false << "unchanged";
    QTest::newRow("other first digit") << "11234567" << false << "unchanged";
    QTest::newRow("nine digits") << "212345678" << false << "unchanged";
    QTest::newRow("blank before") << " 21234567" << false << "unchanged";
    QTest::newRow("other tail") << "21234567-x" << false << "unchanged";
}

void TstWsHelpers::titleCode()
{
    QFETCH(QString, text);
    QFETCH(bool, isCode);
    QFETCH(QString, code);
    QString got = QStringLiteral("unchanged");
    QCOMPARE(vq::isTitleCode(got, text), isCode);
    QCOMPARE(got, code);
    if (text.isEmpty())
        QVERIFY(got.isNull());
}

void TstWsHelpers::commentHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<bool>("nullLabel");
    QTest::newRow("header") << "<!-- 7:Matematika -->Popis titulu" << 7 << "Matematika" << "Popis titulu" << false;
    QTest::newRow("minus one stays") << "<!-- -1:x --> r" << -1 << "x" << " r" << false;
    QTest::newRow("below minus one") << "<!-- -2:x -->r" << 0 << "x" << "r" << false;
    QTest::newRow("no number") << "<!-- a:Čeština -->r" << 0 << "Čeština" << "r" << false;
    QTest::newRow("empty label") << "<!-- 3: -->" << 3 << "" << "" << false;
    QTest::newRow("colon after the closer") << "<!-- 3 -->a:b" << 0 << "" << "<!-- 3 -->a:b" << true;
    QTest::newRow("no colon") << "<!-- 3 -->ab" << 0 << "" << "<!-- 3 -->ab" << true;
    QTest::newRow("no closer") << "<!-- 3:x" << 0 << "" << "<!-- 3:x" << true;
    QTest::newRow("no opener blank") << "<!--3:x -->r" << 0 << "" << "<!--3:x -->r" << true;
    QTest::newRow("plain text") << "Popis" << 0 << "" << "Popis" << true;
}

void TstWsHelpers::commentHeader()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, label);
    QFETCH(QString, rest);
    QFETCH(bool, nullLabel);
    int gotNumber = 99;
    QString gotLabel = QStringLiteral("old");
    QString gotRest = QStringLiteral("old");
    vq::splitCommentHeader(gotNumber, gotLabel, gotRest, text);
    QCOMPARE(gotNumber, number);
    QCOMPARE(gotLabel, label);
    QCOMPARE(gotLabel.isNull(), nullLabel);
    QCOMPARE(gotRest, rest);
}

void TstWsHelpers::buildText()
{
    QCOMPARE(vq::clientVersionString(), QStringLiteral("6700 GA 2023-02-01#linux"));
}

QTEST_GUILESS_MAIN(TstWsHelpers)
#include "tst_wshelpers.moc"
