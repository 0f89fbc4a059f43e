// The teacher login where the registry's records cannot be protected (no
// credential store and no key file can be made): the login goes on, and
// nothing of the typed password is remembered, neither in the settings nor
// in the record the program keeps.

#include "FakeWsService.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileUser.h"
#include "users/TeacherLogin.h"
#include "users/UserRegistry.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QtTest>

#include <memory>

class TestTeacherLoginUnprotected : public QObject
{
    Q_OBJECT

private:
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        window = vq::MainWindow::instance();
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
    }

    void rememberedPasswordNotKept()
    {
        const QString folder = QFileInfo(vq::settingsStore()->fileName()).absolutePath();
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Folvex-userdata.key")));
        vq::settingsStore()->sync();
        std::unique_ptr<vqtest::LockedFolder> lock(new vqtest::LockedFolder(folder));
        if (!lock->isLocked())
            QSKIP("the settings folder cannot be locked here");
        service.answerText(QStringLiteral("login2"),
                           QStringLiteral("12#teacher#adm.a:0123456789abcdef0123456789abcdef#1:a@s.cz#ucitel.novak"));
        vqtest::ModalAnswerer answerer;
        const bool loggedIn = vq::TeacherLogin::serverLogin(nullptr, QStringLiteral("ucitel@s.cz"),
                                                            QStringLiteral("Zapamatuj 3"), false, true);
        QVERIFY(loggedIn);
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(window->currentUser().login, QStringLiteral("ucitel.novak"));
        {
            // The record as the program holds it, not read again.
            QMutexLocker registry(&vq::userRegistryMutex);
            const vq::UserRecord *record = vq::findUserRecordByKey("ucitel@s.cz");
            QVERIFY(record);
            QVERIFY(record->savedPassword.isEmpty());
        }
        for (const QString &key : vq::settingsStore()->allKeys()) {
            const QString value = vq::settingsStore()->value(key).toString();
            QVERIFY2(!value.contains(QStringLiteral("Zapamatuj")), qPrintable(key));
            QVERIFY2(!QByteArray::fromBase64(value.toLatin1()).contains("Zapamatuj"), qPrintable(key));
        }
        lock.reset();
    }
};

QTEST_MAIN(TestTeacherLoginUnprotected)
#include "tst_teacherloginunprotected.moc"
