// The media tab ("Náhled", "Média") over the demo title as make-demo-title
// writes it, in the main window: what each page lists with the tab's
// settings at start ("Stránka", "Obrázky", "Jen ikony") and with the other
// types and "Jen ikony" off, by the items' captions.
#include "WaitUntil.h"

#include "DemoTitle.h"
#include "ModalAnswerer.h"

#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/EditableWidget.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreviewModel.h"
#include "player/previews/MediaPreviewTV.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class TestDemoMediaTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void listsThePagesMedia_data();
    void listsThePagesMedia();

private:
    vq::MediaPreview *mediaTab();
    QStringList captions(vq::MediaPreview *list) const;

    QTemporaryDir folder;
    vq::MainWindow *window = nullptr;
};

void TestDemoMediaTab::initTestCase()
{
    QVERIFY(folder.isValid());
    QString path = folder.filePath(QStringLiteral("DEMO_Ukazka/DEMO_Ukazka.vq"));
    QString error;
    {
        // Writing the demo renders its previews, and the formula page asks
        // whether to fetch the formula renderer: the answerer says no.
        vqtest::ModalAnswerer answers;
        QVERIFY2(demotitle::makeDemoTitle(path, error), qPrintable(error));
    }
    vq::setCurrentUser(vq::UserCredentials());
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle);
}

void TestDemoMediaTab::cleanup()
{
    vq::PreviewDock::deleteDock();
}

// The dock as the user opens it, then its tab "Média" clicked: the list is
// built when it is first shown.
vq::MediaPreview *TestDemoMediaTab::mediaTab()
{
    vq::PreviewDock::setDockVisible(true);
    vq::PreviewDock *dock = vq::PreviewDock::existingDock();
    if (!dock)
        return nullptr;
    dock->tabWidget()->setCurrentIndex(vq::PreviewDock::mediaTab);
    vq::MediaPreview *list = dock->mediaPreview();
    if (!list || !vqtest::waitUntil([list] { return list->rebuildCount() > 0; }))
        return nullptr;
    return list;
}

QStringList TestDemoMediaTab::captions(vq::MediaPreview *list) const
{
    QStringList names;
    for (int i = 0; i < list->entries().size(); ++i) {
        auto *caption = qobject_cast<vq::EditableWidget *>(
            list->tableView()->indexWidget(list->model()->index(3 * i + 2, 1)));
        names << (caption ? caption->text() : QStringLiteral("(bez popisku)"));
    }
    return names;
}

void TestDemoMediaTab::listsThePagesMedia_data()
{
    QTest::addColumn<int>("pageOrd");
    QTest::addColumn<int>("type");      // index of "cbType"
    QTest::addColumn<bool>("iconsOnly");
    QTest::addColumn<QStringList>("listed");
    const QStringList pictures{"Domek", "Strom", "Slunce", "Ryba"};
    QTest::newRow("pictures page, as at start") << 3 << 0 << true << pictures;
    QTest::newRow("pictures page, all types") << 3 << 3 << true << pictures;
    QTest::newRow("pictures page, not only icons") << 3 << 0 << false << pictures;
    QTest::newRow("pictures page, audio") << 3 << 1 << true << QStringList();
    // A picture shown full on its page and in no album is no icon.
    QTest::newRow("first page, as at start") << 1 << 0 << true << QStringList();
    QTest::newRow("first page, not only icons") << 1 << 0 << false << QStringList{"Slunce"};
    QTest::newRow("shapes page") << 2 << 3 << false << QStringList();
}

void TestDemoMediaTab::listsThePagesMedia()
{
    QFETCH(int, pageOrd);
    QFETCH(int, type);
    QFETCH(bool, iconsOnly);
    QFETCH(QStringList, listed);
    vq::openTitle->setActivePageByOrd(pageOrd);
    vq::openTitle->showActPage();
    vq::MediaPreview *list = mediaTab();
    QVERIFY(list);
    // The settings at start.
    QVERIFY(list->findChild<QRadioButton *>(QStringLiteral("rbPage"))->isChecked());
    auto *types = list->findChild<QComboBox *>(QStringLiteral("cbType"));
    auto *icons = list->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"));
    QCOMPARE(types->currentText(), QStringLiteral("Obrázky"));
    QVERIFY(icons->isChecked());
    if (type != types->currentIndex() || iconsOnly != icons->isChecked()) {
        // A change of settings rebuilds the list through its progress dialog.
        const int before = list->rebuildCount();
        types->setCurrentIndex(type);
        icons->setChecked(iconsOnly);
        VQ_WAIT_VERIFY(list->rebuildCount() > before, QString::number(list->rebuildCount()));
    }
    VQ_WAIT_COMPARE(captions(list), listed);
    QCOMPARE(list->model()->rowCount(), 3 * listed.size() + 1);
    // Each picture gets its thumbnail.
    VQ_WAIT_VERIFY(!list->isLoadingThumbnails(), QString::number(list->entries().size()));
    for (int i = 0; i < list->entries().size(); ++i) {
        auto *thumb = qobject_cast<QLabel *>(list->tableView()->indexWidget(list->model()->index(3 * i + 1, 1)));
        QVERIFY(thumb);
        QCOMPARE(thumb->pixmap(Qt::ReturnByValue).width(), list->thumbnailWidth() + 2);
    }
}

QTEST_MAIN(TestDemoMediaTab)
#include "tst_demomediatab.moc"
