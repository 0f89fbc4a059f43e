// The administrator's directory tool over users handed to it as a directory
// reader would, against the fake web service; and the read-only user dialog.

#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/LDAPUser.h"
#include "net/WsClient.h"
#include "net/dialogs/AdminToolLDAP.h"
#include "net/dialogs/AdminToolUs.h"
#include "templates/common/CenterWidget.h"
#include "titledb/FileUser.h"
#include "users/LDAPUserMan.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

const QString ldapAdminName = QStringLiteral("spravce");
const QString ldapAdminLogin = QStringLiteral("spravce@skola.test");
const QString ldapAdminDigest = QStringLiteral("0123456789abcdef0123456789abcdef");

vq::LDAPUser person(const QString &login, const QString &first, const QString &last, const QStringList &emails)
{
    vq::LDAPUser user;
    user.logins = QStringList{login};
    user.firstNames = QStringList{first};
    user.surnames = QStringList{last};
    user.emails = emails;
    return user;
}

// A reader that gives these users, as the system's directory would.
vq::AdminToolLDAP::DirectoryReader readerOf(const QList<vq::LDAPUser> &users)
{
    return [users](QList<vq::LDAPUser *> &out) {
        for (const vq::LDAPUser &user : users)
            out.append(new vq::LDAPUser(user));
        return true;
    };
}

QString cellText(const vq::AdminToolLDAP &tool, int row, int column)
{
    return tool.tvLDAP->model()->index(row, column).data().toString();
}

QCheckBox *rowCheck(const vq::AdminToolLDAP &tool, int row)
{
    auto *cell = qobject_cast<vq::CenterWidget *>(tool.cellWidget(row, 0));
    return cell ? qobject_cast<QCheckBox *>(cell->widget()) : nullptr;
}

vq::GenericResult accountsOf(const QStringList &logins)
{
    vq::GenericResult result;
    for (const QString &login : logins) {
        vq::UserRec rec;
        rec.login2 = login;
        result.users << rec;
    }
    return result;
}

} // namespace

class TestAdminLdap : public QObject
{
    Q_OBJECT

private:
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;
    QSet<QString> existing;

    // Statuses of all rows, in order.
    static QStringList statuses(const vq::AdminToolLDAP &tool)
    {
        QStringList list;
        for (int row = 0; row < tool.rowCount(); ++row)
            list << cellText(tool, row, 6);
        return list;
    }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        window = vq::MainWindow::instance();
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        window->recreateWsClient();
    }

    void init()
    {
        service.clearScripts();
        service.clearLog();
        vq::FileUser admin;
        admin.login = ldapAdminName;
        admin.login2 = ldapAdminLogin;
        admin.role = QStringLiteral("admin");
        admin.remote = true;
        admin.id = 7;
        admin.passwd = ldapAdminDigest;
        window->setCurrentUser(admin, QString());
        vq::setCurrentUser({ldapAdminName, ldapAdminLogin, ldapAdminDigest});
        service.answerRecords({accountsOf({QStringLiteral("petr@skola.test")})});
        existing.clear();
        QVERIFY(vq::AdminToolLDAP::loadExistingAccounts(existing, nullptr));
        QCOMPARE(existing, QSet<QString>{QStringLiteral("petr@skola.test")});
        service.clearLog();
    }

    void rowsAsTheDirectoryGaveThem()
    {
        vq::LDAPUser noMail = person(QStringLiteral("bez"), QStringLiteral("Bez"), QStringLiteral("Adresy"), {});
        vq::LDAPUser plain = person(QStringLiteral("<i>jana</i>"), QStringLiteral("<b>Jana</b>"),
                                    QStringLiteral("Nová &amp; Stará"), {QStringLiteral("jana@skola.test")});
        vq::LDAPUser twoMails = person(QStringLiteral("eva"), QStringLiteral("Eva"), QStringLiteral("Malá"),
                                       {QStringLiteral("eva@skola.test"), QStringLiteral("eva(at)skola")});
        twoMails.firstNames << QStringLiteral("<u>Evička</u>");
        vq::LDAPUser petr = person(QStringLiteral("petr"), QStringLiteral("Petr"), QStringLiteral("Starý"),
                                   {QStringLiteral("PETR@skola.test")});
        vq::AdminToolLDAP tool(&existing, nullptr, readerOf({noMail, plain, twoMails, petr}));
        QCOMPARE(tool.rowCount(), 3);
        QCOMPARE(tool.windowTitle(), QStringLiteral("LDAP"));
        QStringList headers;
        for (int column = 0; column < tool.tvLDAP->model()->columnCount(); ++column)
            headers << tool.tvLDAP->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, QStringList({QString(), QStringLiteral("Windows Login"), QStringLiteral("Jméno"),
                                       QStringLiteral("Příjmení"), QStringLiteral("Email"), QStringLiteral("Role"),
                                       QString()}));

        // One value each: plain texts, markup as written, no widget in the cell.
        const QStringList shown{cellText(tool, 0, 1), cellText(tool, 0, 2), cellText(tool, 0, 3),
                                cellText(tool, 0, 4)};
        QCOMPARE(shown, QStringList({QStringLiteral("<i>jana</i>"), QStringLiteral("<b>Jana</b>"),
                                     QStringLiteral("Nová &amp; Stará"), QStringLiteral("jana@skola.test")}));
        for (int column = 1; column <= 4; ++column)
            QVERIFY(!tool.cellWidget(0, column));
        QVERIFY(tool.findChildren<QLabel *>().isEmpty());

        // Two addresses and two first names: combo boxes, the first item current.
        auto *names = qobject_cast<QComboBox *>(tool.cellWidget(1, 2));
        auto *mails = qobject_cast<QComboBox *>(tool.cellWidget(1, 4));
        QVERIFY(names && mails);
        QCOMPARE(names->itemText(1), QStringLiteral("<u>Evička</u>"));
        QCOMPARE(mails->count(), 2);
        QCOMPARE(mails->currentIndex(), 0);
        QCOMPARE(cellText(tool, 1, 4), QString());
        QCOMPARE(cellText(tool, 1, 2), QString());

        // Existing regardless of letter case: no check box, no role.
        QCOMPARE(statuses(tool), QStringList({QStringLiteral("Nový"), QStringLiteral("Nový"),
                                              QStringLiteral("Už založen")}));
        QVERIFY(!tool.cellWidget(2, 0));
        QVERIFY(!tool.cellWidget(2, 5));
        for (int row = 0; row < 2; ++row) {
            QVERIFY(rowCheck(tool, row));
            QVERIFY(!rowCheck(tool, row)->isChecked());
            auto *role = qobject_cast<QComboBox *>(tool.cellWidget(row, 5));
            QVERIFY(role);
            QCOMPARE(QStringList({role->itemText(0), role->itemText(1)}),
                     QStringList({QStringLiteral("student"), QStringLiteral("teacher")}));
        }

        // Another address repaints that row's status alone.
        QSignalSpy changed(tool.tvLDAP->model(), &QAbstractItemModel::dataChanged);
        mails->setCurrentIndex(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), tool.tvLDAP->model()->index(1, 6));
        QCOMPARE(changed.first().at(1).toModelIndex(), tool.tvLDAP->model()->index(1, 6));
        QCOMPARE(statuses(tool), QStringList({QStringLiteral("Nový"), QString(), QStringLiteral("Už založen")}));
        QString first, last, email, role;
        names->setCurrentIndex(1);
        tool.rowData(1, first, last, email, role);
        QCOMPARE(QStringList({first, last, email, role}),
                 QStringList({QStringLiteral("<u>Evička</u>"), QStringLiteral("Malá"), QStringLiteral("eva(at)skola"),
                              QStringLiteral("student")}));

        tool.show();
        tool.butClose->click();
        QVERIFY(!tool.isVisible());
    }

    void summary_data()
    {
        QTest::addColumn<int>("valid");
        QTest::addColumn<int>("invalid");
        QTest::addColumn<QString>("summary");
        QTest::newRow("one") << 1 << 0 << QStringLiteral("Bude založen 1 účet.");
        QTest::newRow("three") << 3 << 0 << QStringLiteral("Budou založeny 3 účty.");
        QTest::newRow("seven") << 7 << 0 << QStringLiteral("Bude založeno 7 účtů.");
        QTest::newRow("one, two invalid")
            << 1 << 2 << QStringLiteral("2 vybrané záznamy nemají platný email.\n\nBude založen 1 účet.");
        QTest::newRow("seven, two invalid")
            << 7 << 2 << QStringLiteral("2 vybrané záznamy nemají platný email.\n\nBude založeno 7 účtů.");
    }

    void summary()
    {
        QFETCH(int, valid);
        QFETCH(int, invalid);
        QFETCH(QString, summary);
        QList<vq::LDAPUser> users;
        for (int i = 0; i < valid; ++i)
            users << person(QStringLiteral("zak%1").arg(i), QStringLiteral("Žák"), QStringLiteral("Školní"),
                            {QStringLiteral("zak%1@skola.test").arg(i)});
        for (int i = 0; i < invalid; ++i)
            users << person(QStringLiteral("chybny%1").arg(i), QStringLiteral("Chybný"), QStringLiteral("Adresát"),
                            {QStringLiteral("chybny%1@skola.test").arg(i), QStringLiteral("bez zavinace")});
        users << person(QStringLiteral("neodskrtnuty"), QStringLiteral("Ne"), QStringLiteral("Vybraný"),
                        {QStringLiteral("ne@skola.test")});
        vq::AdminToolLDAP tool(&existing, nullptr, readerOf(users));
        for (int row = 0; row < valid + invalid; ++row) {
            QVERIFY(rowCheck(tool, row));
            rowCheck(tool, row)->setChecked(true);
            if (row >= valid)
                qobject_cast<QComboBox *>(tool.cellWidget(row, 4))->setCurrentIndex(1);
        }
        vqtest::ModalAnswerer answerer;
        QString shown;
        answerer.pushDialog([&shown](QWidget *w) {
            shown = w->findChild<QLabel *>(QStringLiteral("msg"))->text();
            return int(QDialog::Rejected);
        });
        tool.butLDAP->click();
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(shown, summary);
        QVERIFY(service.requests().isEmpty());
    }

    void nothingTicked()
    {
        vq::AdminToolLDAP tool(&existing, nullptr,
                               readerOf({person(QStringLiteral("jan"), QStringLiteral("Jan"), QStringLiteral("Nový"),
                                                {QStringLiteral("jan@skola.test")})}));
        vqtest::ModalAnswerer answerer;
        tool.butLDAP->click();
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer.last().title, QStringLiteral("Založit účty"));
        QCOMPARE(answerer.last().text, QStringLiteral("Nejsou vybrány žádné záznamy."));
        QVERIFY(service.requests().isEmpty());
    }

    void afterCreation_data()
    {
        QTest::addColumn<bool>("refreshFails");
        QTest::newRow("refreshed") << false;
        QTest::newRow("refresh failed") << true;
    }

    void afterCreation()
    {
        QFETCH(bool, refreshFails);
        const QList<vq::LDAPUser> users{
            person(QStringLiteral("jana"), QStringLiteral("Jana"), QStringLiteral("Nová"),
                   {QStringLiteral("jana@skola.test")}),
            person(QStringLiteral("petr"), QStringLiteral("Petr"), QStringLiteral("Starý"),
                   {QStringLiteral("PETR@skola.test")}),
            person(QStringLiteral("eva"), QStringLiteral("Eva"), QStringLiteral("Malá"),
                   {QStringLiteral("Eva@Skola.test")}),
            person(QStringLiteral("ota"), QStringLiteral("Ota"), QStringLiteral("Zbylý"),
                   {QStringLiteral("ota@skola.test")})};
        vq::AdminToolLDAP tool(&existing, nullptr, readerOf(users));
        rowCheck(tool, 0)->setChecked(true);
        rowCheck(tool, 2)->setChecked(true);
        qobject_cast<QComboBox *>(tool.cellWidget(2, 5))->setCurrentIndex(1);
        service.answerInteger(QStringLiteral("createAccount"), 1);
        if (refreshFails) {
            vqtest::FakeWsService::Reply fault;
            fault.kind = vqtest::FakeWsService::Reply::Fault;
            service.answer(QStringLiteral("genericRequest"), fault);
        } else {
            service.answerRecords({accountsOf({QStringLiteral("petr@skola.test"), QStringLiteral("jana@skola.test"),
                                               QStringLiteral("eva@skola.test")})});
        }

        vqtest::ModalAnswerer answerer;
        answerer.pushDialog([](QWidget *w) {
            w->findChild<QRadioButton *>(QStringLiteral("rbAll"))->setChecked(true);
            w->findChild<QLineEdit *>(QStringLiteral("all"))->setText(QStringLiteral("spolecne"));
            w->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            return qobject_cast<QDialog *>(w)->result();
        });
        tool.butLDAP->click();

        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("createAccount"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).value(QStringLiteral("userName")), QStringLiteral("jana@skola.test"));
        QCOMPARE(sent.at(0).value(QStringLiteral("role")), QStringLiteral("student"));
        QCOMPARE(sent.at(1).value(QStringLiteral("userName")), QStringLiteral("Eva@Skola.test"));
        QCOMPARE(sent.at(1).value(QStringLiteral("role")), QStringLiteral("teacher"));
        for (const vqtest::FakeWsService::Request &request : sent)
            QCOMPARE(request.value(QStringLiteral("adminUserName")), ldapAdminName);
        // The list of accounts was asked again (a failed call is tried twice).
        QCOMPARE(service.requests(QStringLiteral("genericRequest")).size(), refreshFails ? 2 : 1);

        if (!refreshFails) {
            QCOMPARE(answerer.shown().size(), 2);
            QCOMPARE(answerer.last().text, QStringLiteral("Byly úspěšně založeny 2 účty."));
            QCOMPARE(existing, QSet<QString>({QStringLiteral("petr@skola.test"), QStringLiteral("jana@skola.test"),
                                              QStringLiteral("eva@skola.test")}));
            QCOMPARE(statuses(tool), QStringList({QStringLiteral("Už založen"), QStringLiteral("Už založen"),
                                                  QStringLiteral("Už založen"), QStringLiteral("Nový")}));
            for (int row = 0; row < 3; ++row)
                QVERIFY(!tool.cellWidget(row, 0) && !tool.cellWidget(row, 5));
            QVERIFY(rowCheck(tool, 3));
            return;
        }
        // The failure was reported, after the creation dialog and its report;
        // nothing is known of the accounts now.
        QVERIFY2(answerer.shown().size() > 2, qPrintable(answerer.last().text));
        QVERIFY(existing.isEmpty());
        QCOMPARE(statuses(tool), QStringList({QString(), QString(), QString(), QString()}));
        for (int row = 0; row < 4; ++row)
            QVERIFY2(rowCheck(tool, row), qPrintable(QString::number(row)));
    }

    void bounded_data()
    {
        QTest::addColumn<int>("users");
        QTest::addColumn<int>("rows");
        QTest::newRow("twelve thousand") << 12000 << 10000;
        QTest::newRow("ten thousand") << 10000 << 10000;
        QTest::newRow("ten thousand and one, one without an address") << 10001 << 10000;
    }

    void bounded()
    {
        QFETCH(int, users);
        QFETCH(int, rows);
        QList<vq::LDAPUser> list;
        for (int i = 0; i < users; ++i)
            list << person(QStringLiteral("u%1").arg(i), QStringLiteral("Jméno%1").arg(i), QStringLiteral("Příjmení"),
                           {QStringLiteral("u%1@skola.test").arg(i)});
        if (users == 10001)
            list[5].emails.clear();
        QElapsedTimer clock;
        clock.start();
        vq::AdminToolLDAP tool(&existing, nullptr, readerOf(list));
        tool.show();
        // Responsive: the event loop turns within a generous deadline.
        bool turned = false;
        QTimer::singleShot(0, &tool, [&turned] { turned = true; });
        VQ_WAIT_VERIFY(turned, QStringLiteral("event loop did not turn"));
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(tool.rowCount(), rows);
        QCOMPARE(cellText(tool, 0, 1), QStringLiteral("u0"));
        const int last = users == 10001 ? 10000 : rows - 1;
        QCOMPARE(cellText(tool, rows - 1, 1), QStringLiteral("u%1").arg(last));
        QCOMPARE(tool.tvLDAP->model()->rowCount(), rows);
    }

    void valuesCut()
    {
        vq::LDAPUser user = person(QString(300, QLatin1Char('l')), QString(256, QLatin1Char('j')),
                                   QString(255, QLatin1Char('p')) + QStringLiteral("\U0001F600") + QStringLiteral("x"),
                                   {});
        for (int i = 0; i < 20; ++i)
            user.emails << QStringLiteral("adresa%1@skola.test").arg(i);
        // Cut to its first 256 characters, this address still looks valid,
        // but it is not the one the directory gave.
        const QString longMail = QStringLiteral("jan@skola.test.") + QString(250, QLatin1Char('b'))
                                 + QStringLiteral(".cz");
        vq::LDAPUser longAddress = person(QStringLiteral("jan"), QStringLiteral("Jan"), QStringLiteral("Dlouhý"),
                                          {longMail});
        vq::AdminToolLDAP tool(&existing, nullptr, readerOf({user, longAddress}));
        QCOMPARE(tool.rowCount(), 2);
        QCOMPARE(cellText(tool, 0, 1), QString(256, QLatin1Char('l')));
        QCOMPARE(cellText(tool, 0, 2), QString(256, QLatin1Char('j')));
        // A character is never split in two.
        QCOMPARE(cellText(tool, 0, 3), QString(255, QLatin1Char('p')));
        auto *mails = qobject_cast<QComboBox *>(tool.cellWidget(0, 4));
        QVERIFY(mails);
        QCOMPARE(mails->count(), 16);
        QCOMPARE(mails->itemText(15), QStringLiteral("adresa15@skola.test"));
        QCOMPARE(cellText(tool, 0, 6), QStringLiteral("Nový"));

        QCOMPARE(cellText(tool, 1, 4), longMail.left(256));
        QVERIFY(!tool.cellWidget(1, 0));
        QCOMPARE(cellText(tool, 1, 6), QString());
    }

    void userDetail_data()
    {
        QTest::addColumn<QString>("created");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("createdShown");
        QTest::addColumn<QString>("onlineShown");
        QTest::newRow("date, offline") << "20150302" << false << "02.03.2015" << "ne";
        QTest::newRow("date, online") << "20150302" << true << "02.03.2015" << "Ano";
        QTest::newRow("not a date") << "2015-03-02" << false << "2015-03-02" << "ne";
        QTest::newRow("seven digits") << "2015030" << false << "2015030" << "ne";
        QTest::newRow("empty") << "" << false << "" << "ne";
    }

    void userDetail()
    {
        QFETCH(QString, created);
        QFETCH(bool, online);
        QFETCH(QString, createdShown);
        QFETCH(QString, onlineShown);
        vq::UserRec rec;
        rec.id = 42;
        rec.login2 = QStringLiteral("jana@skola.test");
        rec.name = QStringLiteral("<b>Jana</b>");
        rec.surName = QStringLiteral("Nová");
        rec.ico = QStringLiteral("12345678");
        rec.addrStreetName = QStringLiteral("Školní");
        rec.addrStreetNum = QStringLiteral("12");
        rec.addrCity = QStringLiteral("Brno");
        rec.addrPostCode = QStringLiteral("60200");
        rec.userRole = QStringLiteral("teacher");
        rec.created = created;
        rec.online = online;
        rec.admId = 9;
        rec.userName = QStringLiteral("skryty");
        vq::AdminToolUs dialog;
        dialog.setUser(rec);
        auto *form = dialog.findChild<QFormLayout *>(QStringLiteral("formLayout"));
        QVERIFY(form);
        QCOMPARE(form->rowCount(), 14);
        QStringList labels, texts;
        for (int row = 0; row < form->rowCount(); ++row) {
            auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            auto *edit = qobject_cast<QLineEdit *>(form->itemAt(row, QFormLayout::FieldRole)->widget());
            QVERIFY(label && edit);
            QVERIFY(edit->isReadOnly());
            labels << label->text();
            texts << edit->text();
        }
        QCOMPARE(labels, QStringList({"Id:", "Login:", "Jméno:", "Příjmení:", "IČ:", "DIČ:", "Ulice:", "Číslo domu:",
                                      "Město:", "PSČ:", "Telefon:", "Role:", "Vytvořen:", "Přihlášen:"}));
        QCOMPARE(texts, QStringList({"42", "jana@skola.test", "<b>Jana</b>", "Nová", "12345678", "", "Školní", "12",
                                     "Brno", "60200", "", "teacher", createdShown, onlineShown}));
        auto *close = dialog.findChild<QPushButton *>(QStringLiteral("butClose"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Zavřít"));
        QCOMPARE(dialog.focusWidget(), close);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Uživatel"));
        dialog.show();
        close->click();
        QVERIFY(!dialog.isVisible());
    }

    void noMenuOpensThem()
    {
        QAction *ldap = window->findChild<QAction *>(QStringLiteral("actionLDAP"));
        QVERIFY(ldap);
        QVERIFY(!ldap->isVisible());
        vqtest::ModalAnswerer answerer;
        ldap->trigger();
        QCoreApplication::processEvents();
        QVERIFY(answerer.shown().isEmpty());
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<vq::AdminToolLDAP *>(top) && !qobject_cast<vq::AdminToolUs *>(top));
    }
};

QTEST_MAIN(TestAdminLdap)
#include "tst_adminldap.moc"
