// How a single-choice question was answered: "Y" or "N" and the texts of
// the chosen and the correct answer, read from the answer items on the page.

#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "items/GraphicsFileItemGI.h"
#include "items/TextItem.h"
#include "items/SingleChoiceImageItem.h"
#include "items/SingleChoiceItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsScene>
#include <QRadioButton>
#include <QSqlQuery>
#include <QWebFrame>
#include <QWidget>
#include <QtTest>

#include <memory>

class TstSingleChoice : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void queries_data();
    void queries();
    void answersOnAnotherScene();
    void pictureConfig_data();
    void pictureConfig();

private:
    vq::FileItem row(int id, const QString &type) const;
    void addTextAnswer(int id, const QString &text);
    void setAnswers(vq::SingleChoiceItem &item, const QList<int> &ids, int chosen);

    QWidget buttonBox;
    std::unique_ptr<vq::SingleChoiceItem> question;
};

vq::FileItem TstSingleChoice::row(int id, const QString &type) const
{
    vq::FileItem r;
    r.id = id;
    r.pgId = 1;
    r.type = type;
    r.left = 10 * id;
    r.top = 10;
    r.width = 200;
    r.height = 40;
    r.visible = true;
    return r;
}

void TstSingleChoice::addTextAnswer(int id, const QString &text)
{
    auto *answer = new vq::TextItem(view, row(id, QStringLiteral("text")));
    answer->setHtml(QStringLiteral("<p>%1</p>").arg(text));
    scene->addItem(answer);
    VQ_WAIT_COMPARE(answer->page()->mainFrame()->toPlainText(), text);
}

void TstSingleChoice::initTestCase()
{
    QVERIFY(openNewTitle(QStringLiteral("Otázky"), 800, 600));
    showPage();
    addTextAnswer(1, QStringLiteral("Brno"));
    addTextAnswer(2, QStringLiteral("Praha"));
    addTextAnswer(3, QStringLiteral("Ostrava"));
    // A picture-like item: on the page, but no web view.
    scene->addItem(new vq::GraphicsFileItemGI(view, row(4, QStringLiteral("image"))));
    question = std::make_unique<vq::SingleChoiceItem>(view, row(10, QStringLiteral("singlechoice")));
}

void TstSingleChoice::cleanupTestCase()
{
    question.reset();
    closeTitle();
}

void TstSingleChoice::setAnswers(vq::SingleChoiceItem &item, const QList<int> &ids, int chosen)
{
    qDeleteAll(buttonBox.findChildren<QRadioButton *>());
    item.answerButtons.clear();
    item.answerIds = ids;
    for (int i = 0; i < ids.size(); ++i) {
        // Children of one parent: at most one is checked.
        auto *button = new QRadioButton(&buttonBox);
        button->setChecked(i == chosen);
        item.answerButtons.append(button);
    }
}

void TstSingleChoice::queries_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("chosenText");    // "<null>" for a null string
    QTest::addColumn<QString>("correctText");
    const QList<int> capital = {1, -2, 3};
    QTest::newRow("wrong answer chosen") << capital << 0 << "N" << "Brno" << "Praha";
    QTest::newRow("right answer chosen") << capital << 1 << "Y" << "Praha" << "Praha";
    QTest::newRow("last wrong answer chosen") << capital << 2 << "N" << "Ostrava" << "Praha";
    QTest::newRow("nothing chosen") << capital << -1 << "N" << "<null>" << "Praha";
    QTest::newRow("no answers") << QList<int>() << -1 << "N" << "<null>" << "<null>";
    QTest::newRow("right answer shown by a picture") << QList<int>({1, -4}) << 1 << "Y" << "<null>" << "<null>";
    QTest::newRow("two correct, the later missing from the page")
        << QList<int>({-2, 1, -99}) << 0 << "Y" << "Praha" << "<null>";
    QTest::newRow("two correct, the later counts") << QList<int>({-2, -3}) << -1 << "N" << "<null>" << "Ostrava";
    QTest::newRow("none marked correct") << QList<int>({1, 2, 3}) << 1 << "N" << "Praha" << "<null>";
}

void TstSingleChoice::queries()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, chosen);
    QFETCH(QString, value);
    QFETCH(QString, chosenText);
    QFETCH(QString, correctText);
    setAnswers(*question, ids, chosen);
    auto shown = [](const QString &text) { return text.isNull() ? QStringLiteral("<null>") : text; };
    QCOMPARE(QString(question->chosenAnswerValue()), value);
    QCOMPARE(shown(question->chosenAnswerText()), chosenText);
    QCOMPARE(shown(question->correctAnswerText()), correctText);
}

void TstSingleChoice::answersOnAnotherScene()
{
    // The answers are looked up on the page the main window shows, whichever
    // scene shows the question: items of another scene give no text.
    QGraphicsScene other;
    auto *elsewhere = new vq::TextItem(view, row(20, QStringLiteral("text")));
    elsewhere->setHtml(QStringLiteral("<p>Plzeň</p>"));
    other.addItem(elsewhere);
    VQ_WAIT_COMPARE(elsewhere->page()->mainFrame()->toPlainText(), QStringLiteral("Plzeň"));
    vq::SingleChoiceItem onOther(view, row(11, QStringLiteral("singlechoice")));
    setAnswers(onOther, {-20, 2}, 0);
    QCOMPARE(onOther.chosenAnswerValue(), QChar('Y'));
    QVERIFY(onOther.chosenAnswerText().isNull());
    setAnswers(onOther, {-20, -2}, 0);
    QCOMPARE(onOther.correctAnswerText(), QStringLiteral("Praha"));
}

// The configuration of a picture choice read back: pictures, right index,
// roll-out mode and place, frame colouring, colours and the two item ids,
// as one line; what no entry sets keeps the value given before (mode 9,
// place (-1, -1), colouring on, no colours, ids -1).
void TstSingleChoice::pictureConfig_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::newRow("new picture choice")
        << "##IMAGES###rollout:right#markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#"
        << "|0|0|-1,-1|Y|#00ff00,#ff0000|0,0";
    QTest::newRow("three pictures, the second right")
        << "##IMAGES##a.png:N#obr/b.png:Y#c.png:N#rollout:left#markcol:N#markcoldef:102030,a0b0c0#scripts:7,8#"
        << "a.png,obr/b.png,c.png|1|1|-1,-1|N|#102030,#a0b0c0|7,8";
    QTest::newRow("the last right picture wins")
        << "##IMAGES##a.png:Y#b.png:Y#c.png:N#" << "a.png,b.png,c.png|1|9|-1,-1|Y|,|-1,-1";
    QTest::newRow("no right picture") << "##IMAGES##a.png:N#b.png:x#" << "a.png,b.png|0|9|-1,-1|Y|,|-1,-1";
    QTest::newRow("strip at a place") << "##IMAGES##a.png:Y#rollout:pos120,-40#" << "a.png|0|2|120,-40|Y|,|-1,-1";
    QTest::newRow("place without its y") << "##IMAGES##rollout:pos120,#" << "|0|0|-1,-1|Y|,|-1,-1";
    QTest::newRow("up") << "##IMAGES##rollout:upwards#" << "|0|3|-1,-1|Y|,|-1,-1";
    QTest::newRow("down") << "##IMAGES##rollout:down#" << "|0|4|-1,-1|Y|,|-1,-1";
    QTest::newRow("unknown roll-out") << "##IMAGES##rollout:sideways#" << "|0|0|-1,-1|Y|,|-1,-1";
    QTest::newRow("colour digits that are no number") << "##IMAGES##markcoldef:zz8000,00ffqq#"
                                                      << "|0|9|-1,-1|Y|#008000,#00ff00|-1,-1";
    QTest::newRow("ids that are no number") << "##IMAGES##scripts:x,#" << "|0|9|-1,-1|Y|,|0,0";
    QTest::newRow("colouring only for exactly Y") << "##IMAGES##markcol:YES#" << "|0|9|-1,-1|N|,|-1,-1";
    QTest::newRow("pieces without a name before the colon") << "##IMAGES##:Y#plain#" << "|0|9|-1,-1|Y|,|-1,-1";
}

void TstSingleChoice::pictureConfig()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QStringList pictures{QStringLiteral("old")};
    int rollout = 9;
    QPoint place(-1, -1);
    bool mark = true;
    QColor right;
    QColor wrong;
    int rightItem = -1;
    int wrongItem = -1;
    const int index = vq::SingleChoiceImageItem::parseConfig(text, pictures, rollout, place, mark, right, wrong,
                                                             rightItem, wrongItem);
    const QString seen = QStringList{pictures.join(QLatin1Char(',')), QString::number(index),
                                     QString::number(rollout),
                                     QStringLiteral("%1,%2").arg(place.x()).arg(place.y()),
                                     mark ? QStringLiteral("Y") : QStringLiteral("N"),
                                     (right.isValid() ? right.name() : QString()) + QLatin1Char(',')
                                         + (wrong.isValid() ? wrong.name() : QString()),
                                     QStringLiteral("%1,%2").arg(rightItem).arg(wrongItem)}
                             .join(QLatin1Char('|'));
    QCOMPARE(seen, read);
}

QTEST_MAIN(TstSingleChoice)
#include "tst_singlechoice.moc"
