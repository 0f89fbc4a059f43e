// F1 in the program's dialogs opens each dialog's own help page in the help
// viewer (a stand-in "assistant" first on the search path); the object
// manager chooses the page by what it was opened for.

#include "FakeAssistant.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "dialogs/InsImgSet.h"
#include "editors/HtmlEdit.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "player/ContentManager.h"
#include "player/ContentManagerPages.h"
#include "player/media/AbstractAudioPlayer.h"
#include "props/ArcProp.h"
#include "props/ItemProp.h"
#include "props/JumpDialog.h"
#include "props/LineProp.h"
#include "props/PointProp.h"
#include "props/RectProp.h"
#include "props/VQItemProp.h"
#include "titledb/FileProp.h"
#include "titledb/VarnelFile.h"
#include "users/ChangePasswd.h"
#include "users/LoginDialog.h"
#include "users/ShareSettings.h"
#include "users/UpdateAccount.h"

#include <QKeyEvent>
#include <QtTest>

#include <functional>
#include <memory>

using vqtest::FakeAssistant;

namespace {

using DialogMaker = std::function<QDialog *()>;

// Maps a short name to a factory for one dialog. The names are the keys that the "dialog" column
// of f1OpensTheDialogsPage_data refers to, so both tables must change together. The caller owns
// the dialog it gets back.
const QList<QPair<QString, DialogMaker>> &dialogMakers()
{
    // The list is built once, on the first call, but the factories capture nothing and run only
    // when called. LineProp's factory therefore reads the active page of the title open at that
    // moment.
    static const QList<QPair<QString, DialogMaker>> makers = {
        {QStringLiteral("rect"), [] { return new vq::RectProp(nullptr); }},
        {QStringLiteral("line"), [] { return new vq::LineProp(vq::openTitle->activePageId(), nullptr); }},
        {QStringLiteral("point"), [] { return new vq::PointProp(nullptr); }},
        {QStringLiteral("arc"), [] {
             return new vq::ArcProp(QPoint(10, 10), 0, 1, Qt::red, false, 5.0, 0.0, 90.0, 1);
         }},
        {QStringLiteral("item"), [] { return new vq::ItemProp(1, QString(), nullptr, QString()); }},
        {QStringLiteral("title link"), [] { return new vq::VQItemProp(1, QString(), QString()); }},
        {QStringLiteral("jump"), [] { return new vq::JumpDialog(nullptr); }},
        {QStringLiteral("title"), [] { return new vq::FileProp(nullptr); }},
        {QStringLiteral("login"), [] { return new vq::LoginDialog(nullptr, nullptr); }},
        {QStringLiteral("password"), [] { return new vq::ChangePasswd(nullptr); }},
        {QStringLiteral("sharing"), [] { return new vq::ShareSettings(nullptr); }},
        {QStringLiteral("account"),
         [] {
             // Without a web-service client the form asks no server for the account.
             vq::MainWindow *window = vq::MainWindow::instance();
             vq::WsClient *client = window->wsClient;
             // The client is missing only while the constructor runs. It has to be put back before
             // the return, or every later row would run against a main window without it.
             window->wsClient = nullptr;
             auto *dialog = new vq::UpdateAccount(nullptr);
             window->wsClient = client;
             return dialog;
         }},
        {QStringLiteral("text"), [] { return new vq::HtmlEdit(QStringLiteral("<p>a</p>"), false, nullptr); }},
        {QStringLiteral("image set"), [] { return new vq::InsImgSet(nullptr, QStringList()); }},
        {QStringLiteral("objects"), [] { return new vq::ShowMediaList(false, 0, -1, -1); }},
        // The main window's object manager (mode 1); its text search opens no page.
        {QStringLiteral("search"), [] { return new vq::ShowMediaList(false, 1, -1, -1); }},
        {QStringLiteral("audio player"), [] { return vq::AbstractAudioPlayer::create(); }},
        {QStringLiteral("contents"), [] { return new vq::ContentManager(nullptr); }},
        {QStringLiteral("contents pages"),
         [] { return new vq::ContentManagerPages({QStringLiteral("1")}, QString(), nullptr); }},
    };
    return makers;
}

} // namespace

// QObject has to stay the first base class because moc requires it. One viewer and one open title
// serve all the rows, so the viewer's input keeps growing and each test compares against a copy
// taken just before its key press.
class TestDialogHelp : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

    FakeAssistant viewer;

private slots:
    // Qt Test calls this once, before the first test. A failed QVERIFY here keeps the tests from
    // running, so they can rely on an open title with a page shown.
    void initTestCase()
    {
        QVERIFY(viewer.isValid());
        viewer.usePath(true);
        vq::MainWindow::instance();
        QVERIFY(openNewTitle(QStringLiteral("Nápověda"), 800, 600));
        showPage();
    }

    void cleanupTestCase()
    {
        closeTitle();
    }

    // One row per dialog: the name of its factory, then the page with the anchor expected after
    // F1. The six item property dialogs share one anchor, password and account share another, and
    // so do the two content managers.
    void f1OpensTheDialogsPage_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("page");
        const QString itemProp = QStringLiteral("pages/prop.html#itemprop");
        QTest::newRow("rectangle") << QStringLiteral("rect") << itemProp;
        QTest::newRow("line") << QStringLiteral("line") << itemProp;
        QTest::newRow("point") << QStringLiteral("point") << itemProp;
        QTest::newRow("arc") << QStringLiteral("arc") << itemProp;
        QTest::newRow("item") << QStringLiteral("item") << itemProp;
        QTest::newRow("title link") << QStringLiteral("title link") << itemProp;
        QTest::newRow("jump") << QStringLiteral("jump") << QStringLiteral("pages/insjump.html");
        QTest::newRow("title properties") << QStringLiteral("title") << QStringLiteral("pages/filemenu.html#prop");
        QTest::newRow("login") << QStringLiteral("login") << QStringLiteral("pages/usermenu.html#login");
        QTest::newRow("password") << QStringLiteral("password") << QStringLiteral("pages/usermenu.html#net");
        QTest::newRow("account") << QStringLiteral("account") << QStringLiteral("pages/usermenu.html#net");
        QTest::newRow("sharing") << QStringLiteral("sharing") << QStringLiteral("pages/usermenu.html#share");
        QTest::newRow("text editor") << QStringLiteral("text") << QStringLiteral("pages/instxt.html");
        QTest::newRow("image set") << QStringLiteral("image set") << QStringLiteral("pages/insimg.html#imgset");
        QTest::newRow("object manager") << QStringLiteral("objects") << QStringLiteral("pages/mainpanel.html#medialist");
        QTest::newRow("object search") << QStringLiteral("search") << QStringLiteral("pages/editmenu.html#search");
        QTest::newRow("audio player") << QStringLiteral("audio player") << QStringLiteral("pages/audioplay.html");
        QTest::newRow("content manager") << QStringLiteral("contents") << QStringLiteral("pages/editmenu.html#contmng");
        QTest::newRow("content manager pages") << QStringLiteral("contents pages")
                                               << QStringLiteral("pages/editmenu.html#contmng");
    }

    void f1OpensTheDialogsPage()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, page);
        DialogMaker make;
        // A name without a factory leaves "make" empty.
        for (const auto &maker : dialogMakers())
            if (maker.first == dialog)
                make = maker.second;
        // An empty std::function throws when called, so a misspelt name in the data table is
        // reported here instead.
        QVERIFY(make);
        // The smart pointer deletes the dialog even when the comparison below fails and leaves the
        // function early.
        std::unique_ptr<QDialog> shown(make());
        // If earlier rows left A in the viewer's input and this page's command is B, the test
        // expects A followed by B. That makes a row independent of which rows ran before it.
        const QByteArray before = viewer.input();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent delivers the key at once and does not take ownership, so the event can live on
        // the stack.
        QCoreApplication::sendEvent(shown.get(), &f1);
        // The command may reach the viewer later than the key press, so the comparison is repeated
        // until it holds or the wait ends.
        VQ_WAIT_COMPARE(viewer.input(), before + FakeAssistant::command(page));
    }

    // The object manager's text search has no help page of its own: F1 there
    // sends the viewer nothing, and the next dialog's page follows directly.
    void f1InTheTextSearchOpensNothing()
    {
        // The same mode 1 as the "search" factory, which passes false as the first argument and
        // does get a page. Here that argument is true.
        std::unique_ptr<QDialog> search(new vq::ShowMediaList(true, 1, -1, -1));
        std::unique_ptr<QDialog> objects(new vq::ShowMediaList(false, 0, -1, -1));
        const QByteArray before = viewer.input();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(search.get(), &f1);
        // Waiting cannot prove that nothing arrives, so a second dialog with a known page follows.
        // A command sent by the text search would stand before that page's command, and the exact
        // comparison would fail.
        QCoreApplication::sendEvent(objects.get(), &f1);
        VQ_WAIT_COMPARE(viewer.input(), before + FakeAssistant::command(QStringLiteral("pages/mainpanel.html#medialist")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDialogHelp)
#include "tst_dialoghelp.moc"
