// "Nový odkaz na serveru": the preview picture chosen below the title folder,
// the record sent to the web service with the page's values, the service's
// refusals shown while the dialog stays open, and Enter pressing OK.

#include "FakeWsService.h"
#include "GuiTicks.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "ShortWsTimeout.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "extras/CreateNote.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "titledb/FilePage.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Matches by object name among the top-level widgets and also asks for visibility, because
// topLevelWidgets() lists hidden windows too.
bool serviceWaitShown()
{
    for (const QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("serviceWait") && widget->isVisible())
            return true;
    return false;
}

} // namespace

class TestCreateNote : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;
    // Every client of the program is made while this lives.
    vqtest::ShortWsTimeout shortTimeouts;

    // Ends with a slash so that a relative name can be appended directly; previewPicture also
    // expects this form, with native separators, in the refusal text.
    QString titleFolder() const { return QDir(dir->path()).absolutePath() + QLatin1Char('/'); }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        window = vq::MainWindow::instance();
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        window->recreateWsClient();
    }

    // QtTest calls this before every test function and every data row. A QVERIFY that fails here
    // makes QtTest skip the test body, so the tests may take the open title for granted.
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Cteni"), 800, 600));
        vq::FileUser user;
        user.login = QStringLiteral("jana@skola.cz");
        user.id = 3;
        user.remote = true;
        user.role = QStringLiteral("teacher");
        // The user record carries the MD5 of the password as hex text, while setCurrentUser() gets
        // the plain password as a separate argument. The two must be changed together to stay a
        // matching pair.
        user.passwd = QString::fromLatin1(QCryptographicHash::hash("heslo", QCryptographicHash::Md5).toHex());
        window->setCurrentUser(user, QStringLiteral("heslo"));
        // Scripts and log outlive a test because the service is a member. Without clearing them, a
        // reply set by one row would answer the next, and the checks for exactly one request would
        // count old ones.
        service.clearScripts();
        service.clearLog();
        // imageFileDialogPath() hands out a reference to a value shared by the whole program, so a
        // folder remembered in one row would otherwise choose the start folder of the next.
        vq::prompts::imageFileDialogPath().clear();
    }

    // Also runs after a failed test, so the user and the title don't leak into the next one. The
    // user is taken away first, while the title is still open.
    void cleanup()
    {
        window->setCurrentUser(vq::FileUser(), QString());
        closeTitle();
    }

    void dialogLayout()
    {
        vq::CreateNote dialog(QPoint(1, 2));
        QCOMPARE(dialog.objectName(), QStringLiteral("CreateNote"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nový odkaz na serveru"));
        QCOMPARE(dialog.size(), QSize(600, 160));
        QCOMPARE(dialog.butSelect->text(), QStringLiteral("Vybrat"));
        QVERIFY(dialog.butOK->isDefault());
        QCOMPARE(dialog.butCancel->text(), QStringLiteral("Zrušit"));
    }

    // The rows pin two rules. The dialog starts in the remembered folder only if that is "images"
    // or lies below it: "images/user_images" is kept, whereas "media" and a folder outside the
    // title give "images". A picture is taken if it lies anywhere below the title folder, so
    // "media/b.jpg" is accepted and its folder remembered. A refused or cancelled choice leaves
    // both the field and the remembered folder as they were.
    void previewPicture_data()
    {
        QTest::addColumn<QString>("remembered");   // relative to the title folder; "-" none, "/x" outside
        QTest::addColumn<QString>("startFolder");  // relative to the title folder
        QTest::addColumn<QString>("chosen");       // relative to the title folder, "/x" outside, "" cancelled
        QTest::addColumn<QString>("leImg");        // the field afterwards (it starts as "old.png")
        QTest::addColumn<QString>("rememberedAfter");
        QTest::addColumn<bool>("refused");

        QTest::newRow("picture in images") << "-" << "images" << "images/a.png" << "images/a.png" << "images" << false;
        QTest::newRow("picture in another folder") << "-" << "images" << "media/b.jpg" << "media/b.jpg" << "media"
                                                   << false;
        QTest::newRow("remembered folder among the pictures")
            << "images/user_images" << "images/user_images" << "images/user_images/c.png"
            << "images/user_images/c.png" << "images/user_images" << false;
        QTest::newRow("remembered folder elsewhere in the title")
            << "media" << "images" << "images/a.png" << "images/a.png" << "images" << false;
        QTest::newRow("remembered folder outside") << "/pictures" << "images" << "images/a.png" << "images/a.png"
                                                   << "images" << false;
        QTest::newRow("picture outside the title") << "images/user_images" << "images/user_images" << "/d.png"
                                                   << "old.png" << "images/user_images" << true;
        QTest::newRow("cancelled") << "-" << "images" << "" << "old.png" << "-" << false;
    }

    void previewPicture()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, startFolder);
        QFETCH(QString, chosen);
        QFETCH(QString, leImg);
        QFETCH(QString, rememberedAfter);
        QFETCH(bool, refused);

        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString outsideFolder = QDir(outside.path()).absolutePath();
        // Turns the table's shorthand into real paths: "-" becomes a null string, "/d.png" becomes
        // the temporary folder plus "/d.png", and "images/a.png" goes below the title folder. The
        // outside folder is a second temporary directory, so it can't be a prefix match of the
        // title's.
        const auto place = [&](const QString &relative) -> QString {
            if (relative == QLatin1String("-"))
                return QString();
            if (relative.startsWith(QLatin1Char('/')))
                return outsideFolder + relative;
            return titleFolder() + relative;
        };
        // Removes trailing and doubled slashes on both sides of a comparison, so that only the
        // place counts and not its spelling. An empty path stays empty, which lets "-" rows
        // compare equal.
        const auto clean = [](const QString &path) { return QDir::cleanPath(path); };
        vq::prompts::imageFileDialogPath() = place(remembered);

        vqtest::ModalAnswerer answerer;
        // In the cancelled row nothing is queued, and the file dialog is expected to end without a
        // choice.
        if (!chosen.isEmpty())
            answerer.pushValue(place(chosen));
        vq::CreateNote dialog(QPoint(10, 20));
        dialog.leImg->setText(QStringLiteral("old.png"));
        QMetaObject::invokeMethod(dialog.butSelect, "click");

        QVERIFY(!answerer.shown().isEmpty());
        // The first box must be the file dialog. Its recorded value is compared with the start
        // folder, not with the file chosen; the choice is seen in the leImg field instead.
        const vqtest::ModalAnswerer::Shown asked = answerer.shown().first();
        QCOMPARE(asked.kind, QStringLiteral("getOpenFileName"));
        QCOMPARE(asked.title, QStringLiteral("Zvol náhledový obrázek"));
        QCOMPARE(asked.text, QStringLiteral("Obrázky (*.png *.jpg *.jpeg)"));
        QCOMPARE(clean(asked.value.toString()), clean(place(startFolder)));
        QCOMPARE(dialog.leImg->text(), leImg);
        QCOMPARE(clean(vq::prompts::imageFileDialogPath()), clean(place(rememberedAfter)));
        if (refused) {
            // The file dialog and then the error box, hence two; an accepted or cancelled choice
            // shows the file dialog alone.
            QCOMPARE(answerer.shown().size(), 2);
            QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
            QCOMPARE(answerer.last().title, QStringLiteral("Relativní cesta"));
            QCOMPARE(answerer.last().text,
                     QStringLiteral("Obrázek musí být pod %1").arg(QDir::toNativeSeparators(titleFolder())));
        } else {
            QCOMPARE(answerer.shown().size(), 1);
        }
    }

    // Zero and above counts as success, so 0 has no message just like 17. The codes -1 to -6 have
    // their own texts, and -7 stands for the negative codes without one, where the number itself
    // is put into the sentence.
    void recordSent_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");   // empty: no box, the note list is fetched again
        QTest::newRow("created") << 17 << "";
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("-1") << -1 << "Volání serveru skončilo neznámou chybou.";
        QTest::newRow("-2") << -2 << "Volání serveru skončilo chybou při zavírání databázového spojení.";
        QTest::newRow("-3") << -3 << "Uživatel je neznámý nebo má jiné heslo.";
        QTest::newRow("-4") << -4 << "Volání serveru skončilo chybou protože není nastaven povinný parametr.";
        QTest::newRow("-5") << -5 << "Volání serveru skončilo chybou protože parametr má neplatný formát.";
        QTest::newRow("-6") << -6 << "Volání serveru skončilo chybou při vkládání záznamu.";
        QTest::newRow("-7") << -7 << "Volání serveru skončilo chybou -7.";
    }

    void recordSent()
    {
        QFETCH(int, answer);
        QFETCH(QString, message);
        service.answerInteger(QStringLiteral("createNote"), answer);
        // The page must be in the cache before the click, since the expected ord and syncId are
        // read from the same cached page. The pointer is used until the end of the test, so
        // nothing in between may reload the page cache.
        const int pageId = title->activePageId();
        const vq::FilePage *page = title->cachedPage(pageId);
        QVERIFY(page);

        vqtest::ModalAnswerer answerer;
        vq::CreateNote dialog(QPoint(120, 45));
        dialog.leName->setText(QStringLiteral("Slovník"));
        // The link holds "&" and "=", which also separate form fields. If it were sent without
        // escaping, src would arrive cut at "b=1".
        dialog.leSrc->setText(QStringLiteral("https://example.test/a?b=1&c=2"));
        dialog.leImg->setText(QStringLiteral("images/n.png"));
        dialog.show();
        // Opening the title may already have asked for the note list, so only the difference
        // across the click is checked: one more on success, none on a refusal.
        const int refreshesBefore = window->noteListRequests;
        QMetaObject::invokeMethod(dialog.butOK, "click");

        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("createNote"));
        QCOMPARE(sent.size(), 1);
        const vqtest::FakeWsService::Request &request = sent.first();
        // The resource is the title's folder name and file name only, so a file at /tmp/abc/t.vq
        // is expected as "abc/t.vq" and the rest of the local path isn't sent.
        const QFileInfo titleFile(title->fileName());
        QCOMPARE(request.value(QStringLiteral("userName")), QStringLiteral("jana@skola.cz"));
        QCOMPARE(request.value(QStringLiteral("titleResource")),
                 titleFile.dir().dirName() + QLatin1Char('/') + titleFile.fileName());
        QCOMPARE(request.value(QStringLiteral("pageOrd")), QString::number(page->ord));
        QCOMPARE(request.value(QStringLiteral("type")), QStringLiteral("link"));
        QCOMPARE(request.value(QStringLiteral("src")), QStringLiteral("https://example.test/a?b=1&c=2"));
        QCOMPARE(request.value(QStringLiteral("styles")), QString());
        QCOMPARE(request.value(QStringLiteral("name")), QStringLiteral("Slovník"));
        // The point given to the constructor comes back as the two positions, x first. The unequal
        // values 120 and 45 would reveal a swap.
        QCOMPARE(request.value(QStringLiteral("posX")), QStringLiteral("120"));
        QCOMPARE(request.value(QStringLiteral("posY")), QStringLiteral("45"));
        QCOMPARE(request.value(QStringLiteral("pageId")), QString::number(pageId));
        // The sync id is compared in its encodeLinkText() form, not as the raw value held in the
        // page.
        QCOMPARE(request.value(QStringLiteral("pageSyncId")),
                 QString::fromLatin1(vq::encodeLinkText(page->syncId)));
        QCOMPARE(request.value(QStringLiteral("prevImg")), QStringLiteral("images/n.png"));

        // The dialog stays open with its fields in every case.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.leName->text(), QStringLiteral("Slovník"));
        if (message.isEmpty()) {
            QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
            QCOMPARE(window->noteListRequests, refreshesBefore + 1);
        } else {
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
            QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answerer.last().text, message);
            QCOMPARE(window->noteListRequests, refreshesBefore);
        }
    }

    // Since the dialog stays open after success, a second click isn't treated as a repeat: it
    // sends a further request of its own.
    void okAgainMakesASecondRecord()
    {
        service.answerInteger(QStringLiteral("createNote"), 5);
        vqtest::ModalAnswerer answerer;
        vq::CreateNote dialog(QPoint(3, 4));
        dialog.show();
        QMetaObject::invokeMethod(dialog.butOK, "click");
        QMetaObject::invokeMethod(dialog.butOK, "click");
        QCOMPARE(service.requests(QStringLiteral("createNote")).size(), 2);
    }

    void enterPressesOk_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << "leName";
        QTest::newRow("link") << "leSrc";
        QTest::newRow("picture") << "leImg";
    }

    // The field is found by its object name, so renaming a line edit breaks this test. The dialog
    // has to be shown, because QDialog passes Return on to its default button only while that
    // button is visible. Exactly one request proves that the key isn't handled twice, by the field
    // and by the button.
    void enterPressesOk()
    {
        QFETCH(QString, field);
        service.answerInteger(QStringLiteral("createNote"), 1);
        vqtest::ModalAnswerer answerer;
        vq::CreateNote dialog(QPoint(3, 4));
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->setText(QStringLiteral("x"));
        QTest::keyClick(edit, Qt::Key_Return);
        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("createNote"));
        QCOMPARE(sent.size(), 1);
    }

    // Deleting the row isn't enough, because pages are looked up in a cache; reloadPageCache()
    // makes the title notice. The dialog must then stop before the service is called, although a
    // successful answer is scripted, and name the page id in its error box.
    void pageMissingFromTheTitle()
    {
        service.answerInteger(QStringLiteral("createNote"), 1);
        const int pageId = title->activePageId();
        QSqlQuery query;
        QVERIFY(query.exec(QStringLiteral("delete from pages where id = %1").arg(pageId)));
        title->reloadPageCache();
        QVERIFY(!title->cachedPage(pageId));
        vqtest::ModalAnswerer answerer;
        vq::CreateNote dialog(QPoint(3, 4));
        dialog.show();
        QMetaObject::invokeMethod(dialog.butOK, "click");
        QVERIFY(service.requests(QStringLiteral("createNote")).isEmpty());
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer.last().text, QStringLiteral("Stránka mající id = %1 nebyla nalezena.").arg(pageId));
        QVERIFY(dialog.isVisible());
    }

    // The failure is in the transport, an HTTP status 503, and not a negative answer of the
    // service. The request log is checked only for not being empty, so the number of attempts is
    // left open.
    void transportFailureShowsTheConnectionDialog()
    {
        vqtest::FakeWsService::Reply failure;
        failure.kind = vqtest::FakeWsService::Reply::HttpStatus;
        failure.httpStatus = 503;
        service.answer(QStringLiteral("createNote"), failure);
        vqtest::ModalAnswerer answerer;
        vq::CreateNote dialog(QPoint(3, 4));
        dialog.show();
        const int refreshesBefore = window->noteListRequests;
        QMetaObject::invokeMethod(dialog.butOK, "click");
        QVERIFY(!service.requests(QStringLiteral("createNote")).isEmpty());
        QVERIFY(!answerer.shown().isEmpty());
        QVERIFY2(answerer.sawText(QStringLiteral("Spojení nefunguje")), qPrintable(answerer.last().text));
        QCOMPARE(window->noteListRequests, refreshesBefore);
        QVERIFY(dialog.isVisible());
    }

    // A slow service: the window runs while OK waits with the call. An
    // answer later than the client waits gives the one message that the
    // server did not answer in time; a dialog closed meanwhile is left
    // alone by the late answer.
    void slowService_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("closed");
        // One second more than the client waits, so with a timeout of 3 seconds the answer comes
        // after 4000 ms. Deriving it from timeoutSeconds() keeps the row late if the timeout
        // changes.
        QTest::newRow("answered too late") << (vq::WsClient::timeoutSeconds() + 1) * 1000 << false;
        QTest::newRow("closed while waiting") << 2000 << true;
    }

    void slowService()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, closed);
        vqtest::FakeWsService::Reply late;
        late.integer = 1;
        late.delayMs = delayMs;
        service.answer(QStringLiteral("createNote"), late);
        service.answerText(QStringLiteral("echo"), QStringLiteral("ok"));
        vqtest::ModalAnswerer answerer;
        QString firstLine;
        // The label has to be read while the error dialog is up, so the text is copied out here
        // and compared later. If there is no such label, firstLine stays empty and that comparison
        // fails.
        answerer.pushDialog([&firstLine](QWidget *shown) {
            if (auto *label = shown->findChild<QLabel *>(QStringLiteral("labelErr")))
                firstLine = label->text();
            return int(QDialog::Accepted);
        });
        auto *dialog = new vq::CreateNote(QPoint(3, 4));
        // In the closed row the dialog is deleted inside the click, which leaves the plain
        // pointers dangling. The QPointer turns null by itself and is what the code asks from then
        // on.
        QPointer<vq::CreateNote> watched(dialog);
        dialog->show();
        QPushButton *ok = dialog->butOK;
        bool waitShown = false;
        bool okOfferedWhileWaiting = false;
        // Runs while the click below is still waiting. It returns before touching the button once
        // the dialog is gone, and okOfferedWhileWaiting remembers a single moment at which OK was
        // enabled.
        vqtest::GuiTicks ticks([&] {
            if (!watched || !serviceWaitShown())
                return;
            waitShown = true;
            okOfferedWhileWaiting = okOfferedWhileWaiting || ok->isEnabled();
        });
        // Fires after the wait window is due but before the 2000 ms answer. With the dialog as the
        // timer's context, the deletion is dropped if the dialog has already gone.
        if (closed)
            QTimer::singleShot(vq::ServiceWait::showDelayMs + 200, dialog, [dialog] { delete dialog; });
        const int refreshesBefore = window->noteListRequests;
        QMetaObject::invokeMethod(ok, "click");
        QVERIFY(waitShown);
        QVERIFY(!okOfferedWhileWaiting);
        if (closed) {
            QVERIFY(watched.isNull());
            // The client answers the next call only after the late one.
            QString echoed;
            const QSharedPointer<vq::WsClient> client = window->wsClientHandle();
            // Serves as a barrier: once the echo is back, the late createNote answer has been
            // dealt with, so the checks that no box appeared and no list was fetched can't pass
            // merely by looking too early. The lambda holds the shared pointer by value, which
            // keeps the client alive during the call.
            QCOMPARE(vq::ServiceWait::call<QString>(
                         nullptr,
                         [client] {
                             QString text;
                             client->echo(text, QStringLiteral("x"));
                             return text;
                         },
                         echoed),
                     vq::ServiceWait::Answered);
            QCOMPARE(echoed, QStringLiteral("ok"));
            QVERIFY(!service.requests(QStringLiteral("createNote")).isEmpty());
            QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().title));
            QCOMPARE(window->noteListRequests, refreshesBefore);
            return;
        }
        // The ticks come from the event loop, so a click that blocked the window for the whole
        // timeout would leave the count near zero.
        QVERIFY2(ticks.count() >= 40, qPrintable(QString::number(ticks.count())));
        QVERIFY(!service.requests(QStringLiteral("createNote")).isEmpty());
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba spojení"));
        QCOMPARE(firstLine, vq::NetErrMsg::timeoutText());
        QVERIFY(dialog->isVisible());
        QVERIFY(ok->isEnabled());
        QCOMPARE(window->noteListRequests, refreshesBefore);
        delete dialog;
    }
};

QTEST_MAIN(TestCreateNote)
#include "tst_createnote.moc"
