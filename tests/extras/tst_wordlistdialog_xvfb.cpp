// The word list dialog on a real X display, its paging label read back
// from the screen on the first and the last page.
#include "ScreenText.h"
#include "WaitUntil.h"
#include "extras/wordlist/ShowWordsList.h"
#include "ui_ShowWordsList.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// 300 words "kaXY..." of rising frequency; counts in single units.
std::vector<ushort> xvfbCorpusTable(QStringList &words)
{
    const QString consonants = QStringLiteral("bdklmnprst");
    const QString vowels = QStringLiteral("aeiou");
    std::vector<ushort> table;
    for (int i = 0; i < 300; ++i) {
        QString word;
        word += consonants.at(i / 50 % 10);
        word += vowels.at(i / 10 % 5);
        word += consonants.at(i % 10);
        word += vowels.at(i % 5);
        word += QStringLiteral("ma");
        words << word;
        for (int corpus = 0; corpus < 3; ++corpus)
            table.push_back(ushort(i + 1));
        for (QChar c : word)
            table.push_back(c.unicode());
        table.push_back(0);
    }
    table.push_back(0x8000);
    table.push_back(0x8000);
    return table;
}

} // namespace

class TestWordListScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagingLabelOnScreen();

private:
    // The label with some room on both sides: its width follows the text.
    QRect onScreen(QWidget *widget) const
    {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).adjusted(-60, -2, 60, 2);
    }

    QStringList words;
    std::vector<ushort> table;
    std::unique_ptr<vq::ShowWordsList> dialog;
};

void TestWordListScreen::initTestCase()
{
    table = xvfbCorpusTable(words);
    dialog = std::make_unique<vq::ShowWordsList>();
    dialog->corpusTable = table.data();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
}

void TestWordListScreen::cleanupTestCase()
{
    dialog.reset();
}

void TestWordListScreen::pagingLabelOnScreen()
{
    // The frame fills the screen's available height.
    VQ_WAIT_VERIFY(dialog->frameGeometry().height() == dialog->screen()->availableGeometry().height(),
                   QStringLiteral("frame %1 of %2 available").arg(dialog->frameGeometry().height())
                       .arg(dialog->screen()->availableGeometry().height()));
    QCOMPARE(dialog->resultCount(), 300);
    QString read;
    QVERIFY2(vqtest::waitForScreenText(onScreen(dialog->ui->pgLabel), {QStringLiteral("Zobrazeno 1-100 ze 300")}, &read),
             qPrintable(read));
    QTest::mouseClick(dialog->ui->pgRR, Qt::LeftButton);
    QVERIFY2(vqtest::waitForScreenText(onScreen(dialog->ui->pgLabel), {QStringLiteral("Zobrazeno 201-300 ze 300")}, &read),
             qPrintable(read));
    QTest::mouseClick(dialog->ui->pgLL, Qt::LeftButton);
}

QTEST_MAIN(TestWordListScreen)
#include "tst_wordlistdialog_xvfb.moc"
