// The help collection that the build lays out where the program looks for
// it holds a page for every help page the program can open: the pages its
// dialogs and windows name in the sources, each tab's page of the
// preferences and the page of the help menu's contents action. A page with
// an anchor must have an element of that id, and the links between the
// pages must lead to pages and anchors of the collection.

#include "FakeAssistant.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "util/HelpAssistant.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QHelpEngineCore>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// The page paths ("pages/x.html#anchor") that the code of the sources names;
// comment lines are passed over.
QSet<QString> pagesNamedInSources(const QString &sourceDir)
{
    // Takes the text between the quotes, with what follows ".html". Both
    // "pages/prop.html#itemprop" and a beginning such as "pages/x.html#", to which code adds an
    // anchor, are found.
    static const QRegularExpression literal(QStringLiteral("\"(pages/[^\"\\s]+\\.html[^\"\\s]*)\""));
    QSet<QString> pages;
    QDirIterator it(sourceDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            // Only a line that begins with the slashes is dropped; a page named after code on the
            // same line still counts.
            if (line.trimmed().startsWith(QLatin1String("//")))
                continue;
            QRegularExpressionMatchIterator match = literal.globalMatch(line);
            while (match.hasNext())
                pages.insert(match.next().captured(1));
        }
    }
    return pages;
}

// "pages/prop.html#itemprop" gives "pages/prop.html"; without a "#" the whole text comes back.
QString pageFile(const QString &page)
{
    return page.section(QLatin1Char('#'), 0, 0);
}

// Gives "itemprop" for the same page, and an empty text when there is no "#".
QString pageAnchor(const QString &page)
{
    return page.section(QLatin1Char('#'), 1);
}

} // namespace

// initTestCase gathers the page names and opens the collection, and the two tests then read pages
// and engine. The _data slots build their rows from these members, so they depend on it having
// succeeded; QtTest skips the tests when it fails.
class TestHelpCollection : public QObject
{
    Q_OBJECT

    vqtest::FakeAssistant viewer;
    // Null until the end of initTestCase, so pageText() must not be called earlier.
    std::unique_ptr<QHelpEngineCore> engine;
    QStringList pages;

    // An empty file gives the common beginning of the page addresses, which
    // linksBetweenPagesLead_data cuts off to name its rows.
    QUrl pageUrl(const QString &file) const
    {
        return QUrl(QStringLiteral("qthelp://") + vq::HelpAssistant::helpNamespace() + QStringLiteral("/help/")
                    + file);
    }

    // A page the collection lacks comes back as empty text, not as an error, so callers check the
    // content.
    QString pageText(const QString &file) const
    {
        return QString::fromUtf8(engine->fileData(pageUrl(file)));
    }

    static bool hasAnchor(const QString &html, const QString &anchor)
    {
        return html.contains(QStringLiteral("id=\"%1\"").arg(anchor))
               || html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
    }

private slots:
    void initTestCase()
    {
        const QString sourceDir = qEnvironmentVariable("FOLVEX_SOURCE_DIR");
        QVERIFY2(!sourceDir.isEmpty(), "FOLVEX_SOURCE_DIR is not set");
        QSet<QString> named = pagesNamedInSources(sourceDir + QStringLiteral("/src"));
        // One page known to be in the sources guards the scan itself: with a wrong folder the set
        // would be empty and the tests would have no rows to fail on.
        QVERIFY2(named.contains(QStringLiteral("pages/prop.html#itemprop")),
                 qPrintable(QStringList(named.values()).join(QStringLiteral(", "))));

        // The preferences add the anchor of the tab shown to their page.
        vq::MainWindow *window = vq::MainWindow::instance();
        {
            // Declared ahead of the dialog, so it is destroyed after it and covers the dialog's
            // whole life.
            vqtest::ModalAnswerer answers;
            vq::Preferences preferences(nullptr);
            auto *tabs = preferences.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            QVERIFY(tabs);
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                const QString page = preferences.currentHelpPage();
                // The page up to and including "#" must be one of the literals found in the
                // sources. Without a "#" indexOf gives -1, the part compared is empty and the
                // check fails.
                QVERIFY2(named.contains(page.left(page.indexOf(QLatin1Char('#')) + 1)), qPrintable(page));
                named.insert(page);
            }
        }
        // The beginnings ending in "#" are no pages, but the loop over the tabs needed them, so
        // they go only now. erase returns the next position, hence the step forward only in the
        // other branch.
        for (auto it = named.begin(); it != named.end();) {
            if (it->endsWith(QLatin1Char('#')))
                it = named.erase(it);
            else
                ++it;
        }

        // The contents action, through the stand-in viewer that records the
        // page it is told to show.
        QVERIFY(viewer.isValid());
        viewer.usePath(true);
        QAction *contents = window->formAction("actionHelpContent");
        QVERIFY(contents);
        contents->trigger();
        // The command for an empty page: its last byte is the terminator, and the page name goes
        // in just before that.
        const QByteArray prefix = vqtest::FakeAssistant::command(QString());
        // The input arrives from another process and perhaps in pieces; the closing zero byte
        // tells that the command is complete.
        QVERIFY(vqtest::waitUntil([&] { return viewer.input().endsWith('\0'); }));
        const QByteArray command = viewer.input();
        QVERIFY2(command.startsWith(prefix.left(prefix.size() - 1)), command.constData());
        // With a prefix of n bytes the page starts at n - 1 and is size - n long, which leaves off
        // the terminator.
        named.insert(QString::fromLocal8Bit(command.mid(prefix.size() - 1, command.size() - prefix.size())));

        pages = named.values();
        // A QSet has no fixed order; sorting keeps the rows the same from run to run.
        pages.sort();

        engine.reset(new QHelpEngineCore(vq::HelpAssistant::collectionPath()));
        QVERIFY2(engine->setupData(), qPrintable(vq::HelpAssistant::collectionPath() + QStringLiteral(": ")
                                                 + engine->error()));
        QVERIFY2(engine->registeredDocumentations().contains(vq::HelpAssistant::helpNamespace()),
                 qPrintable(engine->registeredDocumentations().join(QStringLiteral(", "))));
    }

    void everyPageOpenedIsInTheCollection_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString &page : qAsConst(pages))
            QTest::newRow(qPrintable(page)) << page;
    }

    void everyPageOpenedIsInTheCollection()
    {
        QFETCH(QString, page);
        const QString html = pageText(pageFile(page));
        // Fails for a missing page as well, whose text is empty.
        QVERIFY2(html.contains(QLatin1String("<h1>")), qPrintable(pageUrl(pageFile(page)).toString()));
        const QString anchor = pageAnchor(page);
        if (!anchor.isEmpty())
            QVERIFY2(hasAnchor(html, anchor), qPrintable(page));
    }

    void linksBetweenPagesLead_data()
    {
        QTest::addColumn<QString>("file");
        const QList<QUrl> files = engine->files(vq::HelpAssistant::helpNamespace(), QString(),
                                                QStringLiteral("html"));
        // Without files there would be no rows, and the links would go unchecked unnoticed.
        QVERIFY(!files.isEmpty());
        const QString base = pageUrl(QString()).toString();
        for (const QUrl &url : files)
            QTest::newRow(qPrintable(url.toString().mid(base.size()))) << url.toString().mid(base.size());
    }

    void linksBetweenPagesLead()
    {
        QFETCH(QString, file);
        static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        const QUrl here = pageUrl(file);
        QRegularExpressionMatchIterator match = link.globalMatch(pageText(file));
        while (match.hasNext()) {
            // Resolved as a browser would do it: a bare "#x" leads to this same page.
            const QUrl target = here.resolved(QUrl(match.next().captured(1)));
            // A link to another scheme, such as a web address, fails here.
            QCOMPARE(target.scheme(), here.scheme());
            QUrl withoutAnchor = target;
            // The collection is asked for the page alone; the anchor is then looked up in its
            // text.
            withoutAnchor.setFragment(QString());
            const QByteArray data = engine->fileData(withoutAnchor);
            QVERIFY2(!data.isEmpty(), qPrintable(target.toString()));
            if (target.hasFragment())
                QVERIFY2(hasAnchor(QString::fromUtf8(data), target.fragment()), qPrintable(target.toString()));
        }
    }
};

QTEST_MAIN(TestHelpCollection)
#include "tst_helpcollection.moc"
