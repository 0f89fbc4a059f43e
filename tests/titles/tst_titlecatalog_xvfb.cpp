// The title catalogue on a real X display: a student's "Moje tituly" with
// no title open, its "Katalog" button clicked with the real mouse, opens
// "Folvex - Katalog titulů" over the stand-in web service's titles with
// their icons from the loopback documents server; names, grades ("MŠ",
// "7.") and subjects are read off the screen.
#include "FakeWsService.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "ScreenText.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "titles/StudentDocIndex.h"
#include "titles/StudentTabIndex.h"
#include "titles/TitleCatalog.h"
#include "titles/TitleCatalogData.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using vq::MainWindow;
using vq::TitleCatalog;

namespace {

// A catalogue record with its 11 fields.
QString catalogueXvfbRecord(const QString &path, const QString &name, const QString &header, const QString &action)
{
    // The header sits in an HTML comment in front of the description, so "7:Matematika" is sent as
    // "<!-- 7:Matematika -->Popis". The join escapes nothing: a value must not hold '|', nor '#',
    // which the test puts between two records.
    return QStringList{path, name, QStringLiteral("<!-- ") + header + QStringLiteral(" -->Popis"), "20240101", "1",
                       QString(), action, "K1", QString(), QString(), QString()}
        .join(QLatin1Char('|'));
}

// Encodes the icon in memory, so the documents server can answer with it and no picture file has
// to lie beside the test.
QByteArray catalogueXvfbIcon(const QColor &colour)
{
    QImage image(64, 32, QImage::Format_RGB32);
    // A QImage made from a size and a format starts with undefined pixels, so the fill has to come
    // before the save.
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes, which is therefore declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Both servers live as long as the test object, because the settings and the client written in
// initTestCase() keep pointing at them while the test function runs.
class TestTitleCatalogXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void studentOpensCatalogueOnScreen();

private:
    vqtest::FakeWsService service;
    vqtest::LoopbackHttpServer documents;
};

void TestTitleCatalogXvfb::initTestCase()
{
    // A skip here skips the test function as well, so on another platform plugin no server is
    // started and no setting is written.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    MainWindow *window = MainWindow::instance();
    QVERIFY(window);
    QVERIFY(service.start());
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    QVERIFY(documents.listen());
    // The catalogue is expected to look for an icon beside the title's archive: the record
    // "abeceda/abeceda.zip" leads to /documents/abeceda/index.png.
    documents.setReply("/documents/abeceda/index.png", catalogueXvfbIcon(Qt::darkGreen));
    documents.setReply("/documents/zlomky/index.png", catalogueXvfbIcon(Qt::darkBlue));
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
    // Server and mirror are the same loopback server, so a second try at the mirror would show up
    // in the request counts checked at the end.
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());

    // A student logged in at the service.
    vq::FileUser user;
    user.login = QStringLiteral("jana");
    user.passwd = QStringLiteral("0123456789abcdef0123456789abcdef");
    user.role = QStringLiteral("student");
    window->setCurrentUser(user, QStringLiteral("Heslo-3"));
    // Window and global credentials are set separately and must name the same login and password;
    // change them together.
    vq::UserCredentials credentials;
    credentials.name = QStringLiteral("Jana");
    credentials.login = QStringLiteral("jana");
    credentials.password = QStringLiteral("Heslo-3");
    vq::setCurrentUser(credentials);
}

void TestTitleCatalogXvfb::studentOpensCatalogueOnScreen()
{
    // Set up before anything is shown, so that messages appearing during the whole run are
    // recorded for the last check.
    vqtest::ModalAnswerer answers;
    service.answerText(QStringLiteral("getTitleList"), QString());
    vq::GenericResult answer;
    answer.str = catalogueXvfbRecord(QStringLiteral("abeceda/abeceda.zip"), QStringLiteral("Abeceda"),
                                     QStringLiteral("-1:Čtení"), QStringLiteral("Novinka"))
                 + QLatin1Char('#')
                 + catalogueXvfbRecord(QStringLiteral("zlomky/zlomky.zip"), QStringLiteral("Zlomky"),
                                       QStringLiteral("7:Matematika"), QString());
    service.answerRecords({answer});
    // Precondition: no title with an open database. The null test comes first, as the pointer may
    // not be set at all.
    QVERIFY(!vq::openTitle || !vq::openTitle->hasConnection());

    std::unique_ptr<vq::StudentTabIndex> dialog(new vq::StudentTabIndex(0, QString()));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    vq::StudentDocIndex *library = dialog->libraryWidget();
    QVERIFY(library);
    VQ_WAIT_VERIFY(library->model && library->butTitleCatalog->isEnabled(),
                   QStringLiteral("the library has no rows or no catalogue button"));

    // The catalogue runs modally: what it shows is read while it is open,
    // then Escape closes it.
    QString title;
    QString read;
    bool iconsShown = false;
    bool textRead = false;
    bool done = false;
    bool busy = false;
    QString last = QStringLiteral("no catalogue shown");
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&]() {
        TitleCatalog *shown = TitleCatalog::current;
        // The busy flag keeps a second tick out while waitForScreenText is still waiting, in case
        // that wait processes events. After done, further ticks must not read or close the
        // catalogue again.
        if (busy || done || !shown || !shown->isVisible())
            return;
        busy = true;
        last = QStringLiteral("%1 titles shown").arg(shown->titleCount);
        // Starting from the exact count matters: with no rows the loop below would otherwise leave
        // the value true.
        bool icons = shown->titleCount == 2;
        for (int k = 0; k < shown->titleCount; ++k)
            icons = icons && !shown->rows[k]->icon.isNull();
        // The time limit lets the catalogue be closed even when icons never come. iconsShown then
        // stays false and the test fails with its own message instead of hanging in the modal
        // dialog.
        if (icons || clock.elapsed() > vqtest::waitMs) {
            iconsShown = icons;
            title = shown->windowTitle();
            textRead = vqtest::waitForScreenText(shown->geometry(),
                                                 {QStringLiteral("Katalog titulů"), QStringLiteral("Abeceda"),
                                                  QStringLiteral("Zlomky"), QStringLiteral("Roč."),
                                                  QStringLiteral("Předmět"), QStringLiteral("MŠ"),
                                                  QStringLiteral("7."), QStringLiteral("Čtení"),
                                                  QStringLiteral("Matematika"), QStringLiteral("Stáhnout")},
                                                 &read);
            done = true;
            QTest::keyClick(shown, Qt::Key_Escape);
        }
        busy = false;
    });
    poll.start(50);

    // The button clicked as a user does.
    QPushButton *button = library->butTitleCatalog;
    // xdotool moves the pointer in screen coordinates, hence the mapping to global ones. Its
    // --sync option waits for the move to finish, so the click lands on the button.
    const QPoint at = button->mapToGlobal(button->rect().center());
    QString problem;
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &problem),
             qPrintable(problem));
    // Waits for both: the screen has been read, and Escape has really closed the catalogue. The
    // text in last tells how far it got.
    VQ_WAIT_VERIFY(done && !TitleCatalog::current, last);
    poll.stop();
    QCOMPARE(title, QStringLiteral("Folvex - Katalog titulů"));
    QVERIFY2(iconsShown, "the icons did not arrive");
    QVERIFY2(textRead, qPrintable(QStringLiteral("read last: ") + read));
    // Exactly one request for each icon: none left out and none fetched twice.
    QCOMPARE(documents.requestedPaths().count("/documents/abeceda/index.png"), 1);
    QCOMPARE(documents.requestedPaths().count("/documents/zlomky/index.png"), 1);
    for (const auto &shown : answers.shown())
        QVERIFY2(shown.kind != QStringLiteral("critical"), qPrintable(shown.title + QLatin1Char(' ') + shown.text));
}

QTEST_MAIN(TestTitleCatalogXvfb)
#include "tst_titlecatalog_xvfb.moc"
