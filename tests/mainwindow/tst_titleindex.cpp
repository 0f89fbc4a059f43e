// The title index: it lists the titles of the documents folders (never a file
// that is no title, nor one reached through a link out of the folder), opens
// the chosen one, and closing it without a title ends the program with 0.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "titles/StudentTabIndex.h"

#include <QDir>
#include <QtTest>

using vq::MainWindow;

namespace {
QList<int> titleIndexExits;
void titleIndexExitHook(int code)
{
    titleIndexExits.append(code);
}
} // namespace

class TestTitleIndex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void closingOrOpening_data();
    void closingOrOpening();

private:
    MainWindow *window = nullptr;
    QString home;
};

void TestTitleIndex::initTestCase()
{
    vq::loadPreferences();
    window = MainWindow::instance();
    QVERIFY(window);
    MainWindow::setExitProcessHook(&titleIndexExitHook);
    home = MainWindow::homeDocumentsDir();
    QVERIFY(QDir().mkpath(home + QStringLiteral("Prvouka")));
    vqtest::ModalAnswerer noBlocking;
    QVERIFY(vqtest::makeTitleFile(home + QStringLiteral("Prvouka/prvouka.vq"), QStringLiteral("Prvouka"), 800, 600));
    QVERIFY(!vqtest::writeFileAt(home + QStringLiteral("Smeti/smeti.vq"), "no title").isEmpty());
    // A title outside, reached through a link in the documents folder.
    static QTemporaryDir outside;
    QVERIFY(vqtest::makeTitleFile(outside.filePath(QStringLiteral("cizi.vq")), QStringLiteral("Cizí"), 800, 600));
    QVERIFY(QFile::link(outside.path(), home + QStringLiteral("Odkaz")));
}

void TestTitleIndex::cleanup()
{
    titleIndexExits.clear();
    delete vq::openTitle;
    vq::openTitle = nullptr;
    MainWindow::setDocFolder(QString(), 0);
}

void TestTitleIndex::closingOrOpening_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QList<int>>("exits");
    QTest::newRow("closed without a title") << false << QList<int>{0};
    QTest::newRow("a title opened") << true << QList<int>();
}

void TestTitleIndex::closingOrOpening()
{
    QFETCH(bool, open);
    QFETCH(QList<int>, exits);
    QStringList listed;
    vqtest::ModalAnswerer answers;
    const QString prvouka = QDir::cleanPath(home + QStringLiteral("Prvouka/prvouka.vq"));
    // The program's shared documents folder lies beside the test programs,
    // where tests running at the same time put titles of their own: only
    // what lies in this test's home documents folder is looked at.
    const QString homeFolder = QDir::cleanPath(home) + QLatin1Char('/');
    answers.pushDialog([&listed, open, prvouka, homeFolder](QWidget *widget) {
        auto *index = qobject_cast<vq::StudentTabIndex *>(widget);
        if (!index)
            return int(QDialog::Rejected);
        const QStringList all = index->titles();
        for (const QString &title : all)
            if (title.startsWith(homeFolder))
                listed << title;
        if (!open)
            return int(QDialog::Rejected);
        return int(index->openRow(all.indexOf(prvouka)) ? QDialog::Accepted : QDialog::Rejected);
    });
    window->showDocIndex(false);
    QCOMPARE(listed, QStringList{prvouka});
    QCOMPARE(titleIndexExits, exits);
    QCOMPARE(!MainWindow::docFolder().isEmpty(), open);
}

QTEST_MAIN(TestTitleIndex)
#include "tst_titleindex.moc"
