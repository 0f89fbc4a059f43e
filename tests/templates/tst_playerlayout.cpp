// Every exercise player, unpacked as an insertion unpacks it and fed the
// file its configurator writes with a heading too long for one line, is
// loaded in a web view of the sizes an exercise item takes: its heading,
// task and score lie apart and inside the view, and so do the buttons of
// its top bar (the crossword's "?" among them). The demo title's exercise
// page shows an exercise to play.
#include "ConfiguratorAnswer.h"
#include "DemoTitle.h"
#include "InsertMenuWizard.h"
#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "TempTitleDir.h"
#include "Tmpl2Author.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl12/Tmpl12Dialog.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl14/Tmpl14Dialog.h"
#include "templates/tmpl15/Tmpl15Dialog.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl20/Tmpl20Dialog.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"

#include <QComboBox>
#include <QDomDocument>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const char longHeading[] = "Nadpis cvičení tak dlouhý, že se do jednoho řádku nevejde a zalomí se do dalších";
const char task[] = "Úkol: přečti si zadání a [b]odpověz[/b] na všechny otázky.";

// The configurator of the template, as the Insert menu makes it.
std::unique_ptr<QDialog> configurator(int n, const QDir &folder)
{
    const QString page = QStringLiteral("tmpl%1.html").arg(n);
    switch (n) {
    case 2: return std::make_unique<vq::Tmpl2Dialog>(folder, page, nullptr);
    case 7: return std::make_unique<vq::Tmpl7Dialog>(folder, page, nullptr);
    case 8: return std::make_unique<vq::Tmpl8Dialog>(folder, page, nullptr);
    case 10: return std::make_unique<vq::Tmpl10Dialog>(folder, page, nullptr);
    case 11: return std::make_unique<vq::Tmpl11Dialog>(folder, page, nullptr, false);
    case 24: return std::make_unique<vq::Tmpl11Dialog>(folder, page, nullptr, true);
    case 12: return std::make_unique<vq::Tmpl12Dialog>(folder, page, nullptr);
    case 13: return std::make_unique<vq::Tmpl13Dialog>(folder, page, nullptr);
    case 14: return std::make_unique<vq::Tmpl14Dialog>(folder, page, nullptr);
    case 15: return std::make_unique<vq::Tmpl15Dialog>(folder, page, nullptr);
    case 17: return std::make_unique<vq::Tmpl17Dialog>(folder, page, nullptr);
    case 19: return std::make_unique<vq::Tmpl19Dialog>(folder, page, nullptr);
    case 20: return std::make_unique<vq::Tmpl20Dialog>(folder, page, nullptr);
    case 21: return std::make_unique<vq::Tmpl21Dialog>(folder, page, nullptr);
    case 22: return std::make_unique<vq::Tmpl22Dialog>(folder, page, nullptr);
    case 23: return std::make_unique<vq::Tmpl23Dialog>(folder, page, nullptr);
    default: return nullptr;
    }
}

// The author types the heading and task (and, into the sorting exercise,
// two containers with an item each) and confirms: the dialog's result.
int author(QDialog *dialog)
{
    const QString header = QString::fromUtf8(longHeading);
    const QString todo = QString::fromUtf8(task);
    const int tmpl2 = vqtest::answerTmpl2Configurator(dialog, header, todo, true);
    if (tmpl2 >= 0)
        return tmpl2;
    fillGame1Header(dialog, header, todo);
    if (QLineEdit *edit = configuratorEdit(dialog, "headerEdit", "hdrText"))
        edit->setText(header);
    if (QLineEdit *edit = configuratorTaskEdit(dialog))
        edit->setText(todo);
    if (auto *sorting = qobject_cast<vq::Tmpl8Dialog *>(dialog)) {
        for (int i = 0; i < 2; ++i) {
            sorting->addCont->click();
            sorting->addItem->click();
        }
        for (int i = 0; i < 2; ++i) {
            sorting->containersModel()->rows().at(i)->textEdit->setText(QStringLiteral("K%1").arg(i + 1));
            sorting->itemsTableModel()->rows().at(i)->textEdit->setText(QStringLiteral("P%1").arg(i + 1));
            sorting->itemsTableModel()->rows().at(i)->containerCombo->setCurrentIndex(i);
        }
    }
    // The configurators with a header dialog keep the texts there.
    fillGame1Header(dialog, header, todo);
    if (dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))
        || dialog->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly))
        closeConfigurator(dialog, true);
    else if (auto *box = dialog->findChild<QDialogButtonBox *>())
        box->button(QDialogButtonBox::Ok)->click();
    else
        closeConfigurator(dialog, true);
    return dialog->result();
}

// Every local file the page asks for, with those that are not there.
class RequestRecorder : public QNetworkAccessManager
{
public:
    QStringList missing;
    int asked = 0;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        const QUrl url = request.url();
        if (url.isLocalFile()) {
            ++asked;
            if (!QFileInfo::exists(url.toLocalFile()))
                missing << QFileInfo(url.toLocalFile()).fileName();
        }
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

// The element's box in view pixels, as text for messages.
QString boxText(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestPlayerLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void apartAndInside_data();
    void apartAndInside();
    void demoExercisePlays();
    void noMissingFileRequested_data();
    void noMissingFileRequested();
    void missingPictureNotShown_data();
    void missingPictureNotShown();

private:
    void asksOnlyShippedFiles(const QString &page);

    QTemporaryDir shots;
};

void TestPlayerLayout::initTestCase()
{
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QVERIFY(shots.isValid());
    // The pictures of the pages stay for a look after a failure (the
    // sandbox of run-test goes with its temporary folder anyway).
    shots.setAutoRemove(false);
}

void TestPlayerLayout::apartAndInside_data()
{
    QTest::addColumn<int>("n");
    // Selectors of what must keep apart from the heading, the task and each
    // other: the score and the final message.
    QTest::addColumn<QStringList>("scores");
    // Selectors of the exercise's own boxes that begin below the texts.
    QTest::addColumn<QStringList>("exercise");
    // Selectors of buttons that must lie inside the view.
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("withHeading");

    const QStringList none;
    const QStringList counter{QStringLiteral("#exc-counter")};
    const QList<std::tuple<int, QStringList, QStringList, QStringList>> players{
        {2, {QStringLiteral("#tmpl2-counter")}, {QStringLiteral(".tmpl2-question")},
         {QStringLiteral("#tmpl2-help-button")}},
        {7, {QStringLiteral("#t7-player1"), QStringLiteral("#t7-final")}, {QStringLiteral("#t7-board")},
         {QStringLiteral("#t7-help")}},
        {8, counter, {QStringLiteral("#exc-container-1"), QStringLiteral("#exc-container-2")},
         {QStringLiteral("#exc-help-button")}},
        {10, none, none, {QStringLiteral("#exc-help-button")}},
        {11, {QStringLiteral("#q-counter")}, {QStringLiteral("#q-area")}, {QStringLiteral("#q-help")}},
        {24, {QStringLiteral("#q-counter")}, {QStringLiteral("#q-area")}, {QStringLiteral("#q-help")}},
        {12, counter, {QStringLiteral("#exc-crossword")}, {QStringLiteral("#exc-help-open")}},
        {19, counter, none, {QStringLiteral("#exc-help-button")}},
        {13, none, none, none}, {14, none, none, none}, {15, none, none, none}, {17, none, none, none},
        {20, none, none, none}, {21, none, none, none}, {22, none, none, none}, {23, none, none, none}};
    // An exercise item fills its page; most players lay out at 1024 x 768,
    // templates 20 to 23 at the page's own size.
    const QList<QSize> sizes{QSize(640, 480), QSize(1024, 768), QSize(1280, 1024)};
    for (const auto &p : players)
        for (const QSize &size : sizes)
            QTest::addRow("template %d at %dx%d", std::get<0>(p), size.width(), size.height())
                << std::get<0>(p) << std::get<1>(p) << std::get<2>(p) << std::get<3>(p) << size
                // Template 15 has a task line only.
                << (std::get<0>(p) != 15);
}

void TestPlayerLayout::apartAndInside()
{
    QFETCH(int, n);
    QFETCH(QStringList, scores);
    QFETCH(QStringList, exercise);
    QFETCH(QStringList, buttons);
    QFETCH(QSize, size);
    QFETCH(bool, withHeading);

    QTemporaryDir box;
    const QDir folder(box.path());
    const QString page = folder.filePath(QStringLiteral("tmpl%1.html").arg(n));
    QCOMPARE(vq::MainWindow::unpackHtml5Exercise(page), 1);
    {
        vqtest::ModalAnswerer answers;
        std::unique_ptr<QDialog> dialog = configurator(n, folder);
        QVERIFY(dialog);
        QCOMPARE(author(dialog.get()), int(QDialog::Accepted));
    }

    vqtest::PlayerView player(size);
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    if (n == 2)
        VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-tmpl2")),
                        QStringLiteral("playing"));
    const QString shot =
        shots.filePath(QStringLiteral("tmpl%1-%2x%3.png").arg(n).arg(size.width()).arg(size.height()));
    player.screenshot(shot);
    const QRect view(QPoint(0, 0), size);
    const QString where =
        QStringLiteral(" (see %1; %2)").arg(shot, player.scriptMessages().join(QStringLiteral(" / ")));

    // The top bar's buttons lie inside the view, none cut at its edge.
    for (const QString &selector : buttons) {
        const QRect r = player.rectOf(selector);
        QVERIFY2(!r.isNull(), qPrintable(selector + QStringLiteral(" is not shown") + where));
        QVERIFY2(view.contains(r), qPrintable(selector + boxText(r) + QStringLiteral(" leaves the view") + where));
    }

    QList<QPair<QString, QRect>> shown;
    for (const QString &selector : QStringList{QStringLiteral("#exc-header"), QStringLiteral("#exc-task")} + scores) {
        const QRect r = player.rectOf(selector);
        if ((withHeading && selector == QLatin1String("#exc-header")) || selector == QLatin1String("#exc-task"))
            QVERIFY2(!r.isNull(), qPrintable(selector + QStringLiteral(" is not shown") + where));
        if (!r.isNull())
            shown.append({selector, r});
    }
    if (withHeading)
        QCOMPARE(player.textOf(QStringLiteral("#exc-header")).simplified(), QString::fromUtf8(longHeading));
    for (int i = 0; i < shown.size(); ++i) {
        QVERIFY2(view.contains(shown.at(i).second),
                 qPrintable(shown.at(i).first + boxText(shown.at(i).second) + QStringLiteral(" leaves the view")
                            + boxText(view) + where));
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown.at(i).second.intersects(shown.at(j).second),
                     qPrintable(shown.at(i).first + boxText(shown.at(i).second) + QStringLiteral(" overlaps ")
                                + shown.at(j).first + boxText(shown.at(j).second) + where));
    }
    for (const QString &selector : exercise) {
        const QRect r = player.rectOf(selector);
        for (const auto &text : shown) {
            if (r.isNull() || (text.first != QLatin1String("#exc-header") && text.first != QLatin1String("#exc-task")))
                continue;
            QVERIFY2(!r.intersects(text.second), qPrintable(selector + boxText(r) + QStringLiteral(" lies under ")
                                                            + text.first + boxText(text.second) + where));
        }
    }
    // Neither the heading's text nor the task's is cut off by its own box.
    QVERIFY2(player.js(QStringLiteral("['exc-header', 'exc-task'].every(function (id) {"
                                      " var e = document.getElementById(id);"
                                      " return !e || e.scrollHeight <= e.clientHeight + 1; })"))
                 .toBool(),
             qPrintable(QStringLiteral("a text is cut") + where));
}

void TestPlayerLayout::demoExercisePlays()
{
    QTemporaryDir box;
    const QString path = box.filePath(QStringLiteral("DEMO_Ukazka/DEMO_Ukazka.vq"));
    QString error;
    {
        vqtest::ModalAnswerer answers;
        QVERIFY2(demotitle::makeDemoTitle(path, error), qPrintable(error));
    }
    const QString page = box.filePath(QStringLiteral("DEMO_Ukazka/") + QLatin1String(demotitle::demoExercise));
    // The exercise item of the demo lays its page out at 1024 x 768.
    vqtest::PlayerView player(QSize(1024, 768));
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    const QString shot = shots.filePath(QStringLiteral("demo.png"));
    player.screenshot(shot);
    const QString seen = player.textOf(QStringLiteral("body")).simplified() + QStringLiteral(" (see ") + shot
                         + QStringLiteral(")");
    const QRect view(QPoint(0, 0), player.view()->size());
    // Containers to sort into and items to sort, each shown whole on the screen.
    for (const QString &kind : {QStringLiteral(".exc-container"), QStringLiteral(".exc-item")}) {
        const QVariantList boxes =
            player.js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('%1'), function (e) {"
                                     " var r = e.getBoundingClientRect(); var s = getComputedStyle(e);"
                                     " return s.visibility === 'visible' && s.display !== 'none'"
                                     " ? [r.left, r.top, r.width, r.height] : null; })")
                          .arg(kind))
                .toList();
        QVERIFY2(boxes.size() >= 2, qPrintable(QStringLiteral("%1 %2: ").arg(boxes.size()).arg(kind) + seen));
        for (const QVariant &b : boxes) {
            const QVariantList v = b.toList();
            QVERIFY2(v.size() == 4, qPrintable(kind + QStringLiteral(" is hidden: ") + seen));
            const QRect r(qRound(v.at(0).toDouble()), qRound(v.at(1).toDouble()), qRound(v.at(2).toDouble()),
                          qRound(v.at(3).toDouble()));
            QVERIFY2(!r.isEmpty() && view.contains(r), qPrintable(kind + boxText(r) + QStringLiteral(" ") + seen));
        }
    }
}

void TestPlayerLayout::noMissingFileRequested_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("byWizard");
    for (int n : {7, 8, 10, 15}) {
        QTest::addRow("template %d, configurator", n) << n << false;
        QTest::addRow("template %d, wizard", n) << n << true;
    }
}

void TestPlayerLayout::noMissingFileRequested()
{
    // A new exercise with the configurator's defaults asks only for files
    // its player folder ships: its background among them.
    QFETCH(int, n);
    QFETCH(bool, byWizard);
    const QString pageName = QStringLiteral("tmpl%1.html").arg(n);
    if (byWizard) {
        // The wizard as the insert menu shows it, its exercise played once finished.
        vqtest::ModalAnswerer answers;
        QVERIFY(vqtest::wizardFromInsertMenu(n, answers, [&](vq::ConfigWizardFrame &made) {
            made.show();
            finishWizard(&made, QStringLiteral("Nadpis"), QString::fromUtf8(task), true);
            QCOMPARE(made.result(), int(QDialog::Accepted));
            asksOnlyShippedFiles(made.exerciseFolder().filePath(pageName));
        }));
        return;
    }
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString page = folder.filePath(pageName);
    QCOMPARE(vq::MainWindow::unpackHtml5Exercise(page), 1);
    {
        vqtest::ModalAnswerer answers;
        std::unique_ptr<QDialog> dialog = configurator(n, folder);
        QVERIFY(dialog);
        QCOMPARE(author(dialog.get()), int(QDialog::Accepted));
    }
    asksOnlyShippedFiles(page);
}

void TestPlayerLayout::asksOnlyShippedFiles(const QString &page)
{
    vqtest::PlayerView player;
    RequestRecorder recorder;
    player.view()->page()->setNetworkAccessManager(&recorder);
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    VQ_WAIT_VERIFY(player.js(QStringLiteral("Array.prototype.every.call(document.images,"
                                            " function (i) { return i.complete; })"))
                       .toBool(),
                   QStringLiteral("pictures still loading"));
    QVERIFY(recorder.asked > 0);
    QVERIFY2(recorder.missing.isEmpty(), qPrintable(recorder.missing.join(QStringLiteral(", "))));
    // No picture of the page is left broken.
    QCOMPARE(player.js(QStringLiteral("Array.prototype.filter.call(document.images,"
                                      " function (i) { return i.naturalWidth === 0; }).length"))
                 .toInt(),
             0);
}

void TestPlayerLayout::missingPictureNotShown_data()
{
    QTest::addColumn<int>("n");
    // The buttons the pupil plays with, shown whatever their pictures.
    QTest::addColumn<QStringList>("buttons");
    // Pictures the file gets besides those it names ("element/attribute",
    // the file's root for an empty element).
    QTest::addColumn<QStringList>("added");
    const QList<QPair<int, QStringList>> players{
        {2, {QStringLiteral("#tmpl2-new"), QStringLiteral("#tmpl2-help-button")}},
        {7, {QStringLiteral("#t7-help"), QStringLiteral("#t7-board")}},
        {8, {QStringLiteral("#exc-help-button"), QStringLiteral("#exc-container-1")}},
        {10, {QStringLiteral("#exc-help-button")}},
        {11, {QStringLiteral("#q-help")}},
        {24, {QStringLiteral("#q-help")}},
        {12, {QStringLiteral("#exc-help-open"), QStringLiteral("#exc-crossword")}},
        {13, {}}, {14, {}}, {15, {}}, {17, {}},
        {19, {QStringLiteral("#exc-help-button")}},
        {20, {}}, {21, {}}, {22, {}}, {23, {}}};
    for (const auto &p : players)
        QTest::addRow("template %d", p.first)
            << p.first << p.second
            << (p.first == 20   ? QStringList{QStringLiteral("graphics/right"), QStringLiteral("graphics/wrong"),
                                            QStringLiteral("questions/finalImage")}
                : p.first == 23 ? QStringList{QStringLiteral("/background"), QStringLiteral("graphics/final_image")}
                                : QStringList());
}

void TestPlayerLayout::missingPictureNotShown()
{
    // The file the configurator writes, every picture it names (the
    // background, the buttons', the help's) turned to one that is not there.
    QFETCH(int, n);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, added);
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString page = folder.filePath(QStringLiteral("tmpl%1.html").arg(n));
    QCOMPARE(vq::MainWindow::unpackHtml5Exercise(page), 1);
    {
        vqtest::ModalAnswerer answers;
        std::unique_ptr<QDialog> dialog = configurator(n, folder);
        QVERIFY(dialog);
        QCOMPARE(author(dialog.get()), int(QDialog::Accepted));
    }
    const QRegularExpression configName(QStringLiteral("data-config=\"([^\"]+)\""));
    const QString config =
        folder.filePath(configName.match(QString::fromUtf8(vqtest::readFileAt(page))).captured(1));
    QDomDocument doc;
    QVERIFY2(doc.setContent(vqtest::readFileAt(config)), qPrintable(config));
    for (const QString &name : qAsConst(added)) {
        const QString tag = name.section(QLatin1Char('/'), 0, 0);
        QDomElement element = tag.isEmpty() ? doc.documentElement() : doc.elementsByTagName(tag).item(0).toElement();
        QVERIFY2(!element.isNull(), qPrintable(name));
        element.setAttribute(name.section(QLatin1Char('/'), 1), QStringLiteral("chybi.png"));
    }
    const QByteArray bytes = doc.toByteArray();
    const QRegularExpression pictureName(QStringLiteral("=\"[^\"<>]*\\.(png|jpe?g|gif|bmp|svg)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(bytes);
    const int named = int(text.count(pictureName));
    QVERIFY2(named > 0, bytes.constData());
    text.replace(pictureName, QStringLiteral("=\"chybi.png\""));
    QFile out(config);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(text.toUtf8()), qint64(text.toUtf8().size()));
    out.close();

    vqtest::PlayerView player(QSize(1024, 768));
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // Every picture has loaded or given up, and each one given up is off
    // the page: no broken-picture mark, no background of the missing file.
    const QString broken = QStringLiteral(
        "Array.prototype.filter.call(document.images, function (i) {"
        " var s = getComputedStyle(i); return s.display !== 'none' && s.visibility !== 'hidden'"
        " && i.getAttribute('src') && (!i.complete || i.naturalWidth === 0); }).length"
        " + Array.prototype.filter.call(document.querySelectorAll('*'), function (e) {"
        " return getComputedStyle(e).backgroundImage.indexOf('chybi.png') >= 0; }).length");
    const QString shot = shots.filePath(QStringLiteral("missing-tmpl%1.png").arg(n));
    auto seen = [&] {
        player.screenshot(shot);
        return QStringLiteral("%1 broken (see %2; %3)")
            .arg(player.js(broken).toInt())
            .arg(shot, player.scriptMessages().join(QStringLiteral(" / ")));
    };
    VQ_WAIT_VERIFY(player.js(broken).toInt() == 0, seen());
    // The player still plays: no script error, its buttons and boxes shown.
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(seen()));
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-state")), QStringLiteral("shown"));
    const QRect view(QPoint(0, 0), player.view()->size());
    for (const QString &selector : qAsConst(buttons)) {
        const QRect r = player.rectOf(selector);
        QVERIFY2(!r.isEmpty() && view.intersects(r), qPrintable(selector + QStringLiteral(" is not shown ") + seen()));
    }
}

QTEST_MAIN(TestPlayerLayout)
#include "tst_playerlayout.moc"
