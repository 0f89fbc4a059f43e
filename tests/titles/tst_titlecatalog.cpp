// The title catalogue over the fake web service: the server's answer read
// strictly (one bad record refuses it all), the row buttons by install
// state, the online address, search, sort, the build gate and the touch
// sizes.
#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/CenterWidget.h"
#include "titles/CommonDocIndexHeader.h"
#include "titles/StudentDocIndex.h"
#include "titles/StudentTabIndex.h"
#include "titles/TitleCatalog.h"
#include "titles/TitleCatalogData.h"
#include "titles/TitleCatalogModel.h"
#include "titles/TitleCatalogTV.h"

#include "ui_TitleCatalog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include <memory>

using vq::MainWindow;
using vq::TitleCatalog;

namespace {

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl &url) { opened.append(url.toString(QUrl::FullyEncoded)); }
};

// A catalogue record with its 11 fields.
QString catalogRecord(const QString &path, const QString &name, const QString &header, const QString &description,
                      const QString &action = QString(), const QString &kind = QString(),
                      const QString &date = QStringLiteral("20240101"), const QString &state = QStringLiteral("1"))
{
    const QString second = header.isEmpty() ? description : QStringLiteral("<!-- ") + header + QStringLiteral(" -->")
                                                                 + description;
    return QStringList{path, name, second, date, state, QString(), action, QStringLiteral("K1,K2"), QString(),
                       QString(), kind}
        .join(QLatin1Char('|'));
}

QString buttonText(TitleCatalog *catalogue, int k)
{
    auto *cell = qobject_cast<vq::CenterWidget *>(
        catalogue->view->indexWidget(catalogue->model->index(4 * k + 1, 6)));
    auto *button = cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
    return button ? button->text().trimmed() : QString();
}

QPushButton *rowButton(TitleCatalog *catalogue, int k)
{
    auto *cell = qobject_cast<vq::CenterWidget *>(
        catalogue->view->indexWidget(catalogue->model->index(4 * k + 1, 6)));
    return cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
}

int findTitle(TitleCatalog *catalogue, const QString &name)
{
    for (int k = 0; k < catalogue->titleCount; ++k)
        if (catalogue->rows[k]->name == name)
            return k;
    return -1;
}

} // namespace

class TestTitleCatalog : public QObject
{
    Q_OBJECT

    vqtest::FakeWsService service;
    UrlRecorder recorder;
    QString docs;
    QString unique;
    QStringList made;

    std::unique_ptr<TitleCatalog> openCatalogue(const QString &text, bool &ok)
    {
        vq::GenericResult answer;
        answer.str = text;
        service.answerRecords({answer});
        std::unique_ptr<TitleCatalog> catalogue(new TitleCatalog(ok, nullptr, TitleCatalog::LibraryLookup()));
        return catalogue;
    }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        QVERIFY(MainWindow::instance());
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        docs = vq::prefs.flag(5) ? MainWindow::homeDocumentsDir() : MainWindow::documentsDir() + QLatin1Char('/');
        unique = QStringLiteral("tcat%1_").arg(QCoreApplication::applicationPid());
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void cleanup()
    {
        service.clearScripts();
        service.clearLog();
        recorder.opened.clear();
        for (const QString &path : qAsConst(made))
            QDir(path).removeRecursively();
        made.clear();
    }

    void answer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("titles");
        QTest::addColumn<int>("modelRows");
        const QString good = catalogRecord("alg/alg.zip", "Algebra", "7:Matematika", "Popis");
        QTest::newRow("no record") << QString() << true << 0 << 0;
        QTest::newRow("only separators") << QStringLiteral("##") << true << 0 << 0;
        QTest::newRow("one title") << "#" + good + "##" << true << 1 << 3;
        QTest::newRow("two titles") << good + "#" + catalogRecord("geo/geo.zip", "Geo", "", "x") << true << 2 << 7;
        QStringList ten = good.split('|');
        ten.removeLast();
        QTest::newRow("ten fields") << good + "#" + ten.join('|') << false << 0 << 0;
        QTest::newRow("date 3015") << catalogRecord("a/b.zip", "A", "", "", "", "", "30150101") << false << 0 << 0;
        QTest::newRow("date seven digits") << catalogRecord("a/b.zip", "A", "", "", "", "", "2015010") << false << 0
                                           << 0;
        QTest::newRow("date with letter") << catalogRecord("a/b.zip", "A", "", "", "", "", "20150101x") << false
                                          << 0 << 0;
        QTest::newRow("state 2") << catalogRecord("a/b.zip", "A", "", "", "", "", "20150101", "2") << false << 0 << 0;
        QTest::newRow("state -1") << catalogRecord("a/b.zip", "A", "", "", "", "", "20150101", "-1") << false << 0
                                  << 0;
        QTest::newRow("state x") << catalogRecord("a/b.zip", "A", "", "", "", "", "20150101", "x") << false << 0 << 0;
        QTest::newRow("parent folder") << good + "#" + catalogRecord("../x/y.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("deeper path") << catalogRecord("a/b/c.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("backslash") << catalogRecord("a\\b.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("no folder") << catalogRecord("b.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("two-letter extension") << catalogRecord("a/b.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("long extension") << catalogRecord("a/b.zipx", "A", "", "") << false << 0 << 0;
        QTest::newRow("nul") << catalogRecord(QStringLiteral("a/b") + QChar(0) + QStringLiteral(".vq"), "A", "", "")
                             << false << 0 << 0;
        QStringList many;
        for (int i = 0; i <= TitleCatalog::maxTitles; ++i)
            many << good;
        QTest::newRow("too many") << many.join('#') << false << 0 << 0;
    }

    void answer()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, titles);
        QFETCH(int, modelRows);
        vqtest::ModalAnswerer answers;
        bool ok = true;
        auto catalogue = openCatalogue(text, ok);
        QCOMPARE(ok, accepted);
        QCOMPARE(catalogue->titleCount, titles);
        const auto sent = service.requests(QStringLiteral("genericRequest"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().raw.contains("getAllTitles"));
        QCOMPARE(sent.first().value(QStringLiteral("filter")), QStringLiteral("Y"));
        if (accepted) {
            QVERIFY(answers.shown().isEmpty());
            QCOMPARE(catalogue->model->rowCount(), modelRows);
            QCOMPARE(catalogue->windowTitle(), QStringLiteral("Folvex - Katalog titulů"));
        } else {
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answers.last().text, QStringLiteral("Data vrácená serverem mají neznámý formát."));
            QVERIFY(!catalogue->model);
        }
    }

    void descriptionWithoutHeader()
    {
        vqtest::ModalAnswerer answers;
        bool ok = false;
        auto catalogue = openCatalogue(catalogRecord("a/b.zip", "A", "", "Jen popis") + "#"
                                           + catalogRecord("c/d.zip", "C", "-1:Čtení", "Mateřská"),
                                       ok);
        QVERIFY(ok);
        const int plain = findTitle(catalogue.get(), "A");
        const int kinder = findTitle(catalogue.get(), "C");
        QCOMPARE(catalogue->rows[plain]->grade, 0);
        QCOMPARE(catalogue->rows[plain]->subject, QString());
        QCOMPARE(catalogue->rows[plain]->description, QStringLiteral("Jen popis"));
        QCOMPARE(catalogue->rows[kinder]->gradeLabel->text(), QStringLiteral("MŠ"));
        QCOMPARE(catalogue->rows[kinder]->subject, QStringLiteral("Čtení"));
    }

    void buttonsSearchAndSort()
    {
        vqtest::ModalAnswerer answers;
        vq::settingsStore()->setValue(QStringLiteral("onlineTitleHost"), QStringLiteral("https://online.example"));
        const QString installed = unique + "Dej";
        made << docs + installed;
        QVERIFY(QDir().mkpath(docs + installed));
        QFile file(docs + installed + "/dej.vq");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString text = catalogRecord(unique + "alg/alg.zip", "Algebra", "7:Matematika", "Rovnice") + "#"
                             + catalogRecord(unique + "geo/dvd_geo.zip", "Zeměpis", "8:Zeměpis", "Mapy", "", "DB")
                             + "#" + catalogRecord(installed.toLower() + "/dej.zip", "Dějepis", "6:Dějepis", "Staré")
                             + "#" + catalogRecord(unique + "nez/nez.zip", "Neznámý", "", "Bez ročníku", "ALGoritmy")
                             + "#" + catalogRecord(unique + "bez/bez.zip", "Bez předmětu", "5:", "Nic");
        bool ok = false;
        auto catalogue = openCatalogue(text, ok);
        QVERIFY(ok);
        catalogue->show();
        QCOMPARE(TitleCatalog::current, catalogue.get());
        TitleCatalog *c = catalogue.get();
        QCOMPARE(buttonText(c, findTitle(c, "Zeměpis")), QStringLiteral("Otevřít"));
        QCOMPARE(buttonText(c, findTitle(c, "Dějepis")), QStringLiteral("Volby"));
        QCOMPARE(buttonText(c, findTitle(c, "Algebra")), QStringLiteral("Stáhnout"));
        QCOMPARE(c->rows[findTitle(c, "Algebra")]->gradeLabel->text(), QStringLiteral("7."));
        QCOMPARE(c->rows[findTitle(c, "Algebra")]->subjectLabel->text(), QStringLiteral("Matematika"));

        // The online title opens in the browser, without "dvd_".
        rowButton(c, findTitle(c, "Zeměpis"))->click();
        VQ_WAIT_VERIFY(!recorder.opened.isEmpty(), QStringLiteral("nothing opened"));
        QCOMPARE(recorder.opened.first(), "https://online.example/vq/?opentitle="
                                              + QString::fromLatin1(QUrl::toPercentEncoding(unique + "geo/geo.vq")));

        // Search: name, description or action text, in any case.
        c->ui->searchPattern->setText(QStringLiteral("ALG"));
        c->ui->butSearch->click();
        QStringList visible;
        for (int k = 0; k < c->titleCount; ++k) {
            const bool hidden = c->view->isRowHidden(4 * k + 1);
            QCOMPARE(hidden, c->rows[k]->hidden);
            if (k + 1 < c->titleCount)
                QCOMPARE(c->view->isRowHidden(4 * k + 3), hidden);
            if (!hidden)
                visible << c->rows[k]->name;
        }
        visible.sort();
        QCOMPARE(visible, (QStringList{"Algebra", "Neznámý"}));
        c->ui->searchPattern->clear();
        c->ui->butSearch->click();
        for (int k = 0; k < c->titleCount; ++k)
            QVERIFY(!c->view->isRowHidden(4 * k + 1));

        // By grade first: unknown grades after the known ones.
        QCOMPARE(c->rows[c->titleCount - 1]->name, QStringLiteral("Neznámý"));
        QCOMPARE(c->rows[0]->name, QStringLiteral("Bez předmětu"));
        // By subject first: empty subjects last.
        c->header->setSortOrder(0x763245);
        c->sort();
        QStringList subjects;
        for (int k = 0; k < c->titleCount; ++k)
            subjects << c->rows[k]->subject;
        QCOMPARE(subjects.mid(0, 3), (QStringList{"Dějepis", "Matematika", "Zeměpis"}));
        QCOMPARE(subjects.mid(3), (QStringList{QString(), QString()}));
        QCOMPARE(buttonText(c, findTitle(c, "Dějepis")), QStringLiteral("Volby"));
        catalogue.reset();
        QVERIFY(!TitleCatalog::current);
        vq::settingsStore()->remove(QStringLiteral("onlineTitleHost"));
    }

    void libraryButtonOpensCatalogue()
    {
        vqtest::ModalAnswerer answers;
        service.answerText(QStringLiteral("getTitleList"), QString());
        vq::GenericResult answer;
        answer.str = catalogRecord(unique + "alg/alg.zip", "Algebra", "7:Matematika", "Rovnice");
        service.answerRecords({answer});
        std::unique_ptr<vq::StudentTabIndex> dialog(new vq::StudentTabIndex(0, QString()));
        dialog->show();
        vq::StudentDocIndex *library = dialog->libraryWidget();
        QVERIFY(library);
        VQ_WAIT_VERIFY(library->model, QStringLiteral("no library model"));
        QVERIFY(library->butTitleCatalog->isEnabled());
        QString seenTitle;
        QString seenButton;
        bool escaped = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&]() {
            TitleCatalog *shown = TitleCatalog::current;
            if (escaped || !shown || !shown->isVisible())
                return;
            seenTitle = shown->windowTitle();
            seenButton = shown->titleCount == 1 ? buttonText(shown, 0) : QString();
            escaped = true;
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        poll.start(20);
        library->butTitleCatalog->click();
        VQ_WAIT_VERIFY(escaped && !TitleCatalog::current,
                       QStringLiteral("escaped %1, title \"%2\"").arg(escaped).arg(seenTitle));
        poll.stop();
        QCOMPARE(seenTitle, QStringLiteral("Folvex - Katalog titulů"));
        QCOMPARE(seenButton, QStringLiteral("Stáhnout"));
        bool asked = false;
        for (const auto &sent : service.requests(QStringLiteral("genericRequest")))
            asked = asked || sent.raw.contains("getAllTitles");
        QVERIFY(asked);
        // No download runs, so nothing is announced.
        QVERIFY(!answers.sawText(QStringLiteral("pokračovat na pozadí")));
    }

    void buildGate()
    {
        vqtest::ModalAnswerer answers;
        MainWindow::instance()->setNewestVersion(QStringLiteral("999999 GA"));
        QVERIFY(!MainWindow::newestBuild().isEmpty());
        const bool changed = TitleCatalog::execCatalog(nullptr, TitleCatalog::LibraryLookup());
        MainWindow::instance()->setNewestVersion(QString());
        QVERIFY(!changed);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Důležitá aktualizace VQ"));
        QVERIFY(service.requests(QStringLiteral("genericRequest")).isEmpty());
    }

    void touchSizes_data()
    {
        QTest::addColumn<int>("toolsSize");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("height");
        QTest::newRow("64") << 64 << "font-size: 32px" << 32;
        QTest::newRow("128") << 128 << "font-size: 64px" << 82;
    }

    void touchSizes()
    {
        QFETCH(int, toolsSize);
        QFETCH(QString, style);
        QFETCH(int, height);
        vqtest::ModalAnswerer answers;
        const bool touch = vq::prefs.flag(16);
        const int size = vq::prefs.tabletToolsSize;
        vq::prefs.setFlag(16, true);
        vq::prefs.tabletToolsSize = toolsSize;
        bool ok = false;
        auto catalogue = openCatalogue(QString(), ok);
        vq::prefs.setFlag(16, touch);
        vq::prefs.tabletToolsSize = size;
        QVERIFY(answers.shown().isEmpty());
        QVERIFY(ok);
        QCOMPARE(catalogue->ui->butSearch->styleSheet(), style);
        QCOMPARE(catalogue->ui->searchPattern->maximumHeight(), height);
        QCOMPARE(catalogue->ui->searchPattern->minimumHeight(), height);
    }
};

QTEST_MAIN(TestTitleCatalog)
#include "tst_titlecatalog.moc"
