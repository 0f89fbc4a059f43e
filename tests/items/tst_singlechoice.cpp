// A single-choice question on the page: the buttons it places left of the
// answer items its script lists, how it was answered ("Y" or "N" and the
// texts of the chosen and the right answer), the highlight under the
// checked button; and the configuration of a picture choice read back.

#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "items/GraphicsFileItemGI.h"
#include "items/TextItem.h"
#include "items/SingleChoiceImageItem.h"
#include "items/SingleChoiceItem.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsScene>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyleOptionGraphicsItem>
#include <QWebFrame>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// The answer rows of the page: id, type, left, top, the text of a text row.
struct AnswerRow
{
    int id;
    const char *type;
    int left;
    int top;
    // UTF-8 text that has to go through QString::fromUtf8(), as in "Plzeň". Null marks a picture
    // row, for which initTestCase() places a graphics item instead of a text item.
    const char *text;
};

// The expected texts and places in answers_data() and layout_data() are worked out from these
// numbers, so a changed row has to be changed there too. Rows 1 to 3 share the left edge 100, row
// 7 gives a second edge at 500, and rows 4 and 6 are pictures, which have no text to read.
const AnswerRow answerRows[] = {
    {1, "text", 100, 50, "Brno"},   {2, "text", 100, 150, "Praha"},  {3, "text", 100, 250, "Ostrava"},
    {4, "image", 300, 50, nullptr}, {5, "text", 400, 300, "Plzeň"}, {6, "image", 300, 400, nullptr},
    {7, "text", 500, 80, "Liberec"}, {8, "text", 500, 200, "Zlín"},
};

// The size of a radio button without text depends on the style and font in use, so the expected
// places are computed from this hint instead of fixed numbers. The probe is a widget and needs the
// running application; it is not shown.
QSize buttonHint()
{
    QRadioButton probe;
    return probe.sizeHint();
}

// Null and empty strings both come out as "<empty>", so a comparison made through this does not
// tell them apart. scriptSlots() checks null separately.
QString shownText(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("<empty>") : text;
}

// Paints the item straight into an image, without a view, so image coordinates equal item
// coordinates. optionRect is what the item is told about its size and may differ from the image,
// which highlightBeyondImageLimits() uses to claim a huge rectangle while drawing on a small
// picture.
QImage paintedItem(vq::SingleChoiceItem &item, const QRect &optionRect, const QSize &imageSize)
{
    QImage image(imageSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Starting fully transparent lets the tests take alpha
    // above 0 as proof that something was painted there.
    image.fill(QColor(0, 0, 0, 0));
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    option.rect = optionRect;
    option.exposedRect = item.boundingRect();
    item.paint(&painter, &option, nullptr);
    return image;
}

// A point of the margin just above the button's middle, away from the
// frame the style may draw around the box.
QPoint marginAbove(const QRadioButton *button)
{
    // One pixel above the button still lies inside the box, whose margin is 2: a first button at y
    // = 2 gives y = 1.
    return QPoint(button->x() + button->width() / 2, button->y() - 1);
}

// Opaque green as the highlight "#FF00FF00" leaves the margin (the box's
// style may lay a faint veil over it, which the mixing keeps).
bool isHighlightGreen(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qGreen(pixel) >= 240 && qRed(pixel) <= 8 && qBlue(pixel) <= 8;
}

} // namespace

// Title, view and scene come from the fixture and are shared by all tests, and so are the rows and
// answer items that initTestCase() makes. Rows added later stay as well, so each insertion takes
// an id of its own: 1 to 9 at the start, then 60 and 20. Question items live for one test or data
// row.
class TstSingleChoice : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answers_data();
    void answers();
    void layout_data();
    void layout();
    void farRowsKeepTheirSize();
    void answersOnAnotherScene();
    void scriptSlots_data();
    void scriptSlots();
    void highlightPixel_data();
    void highlightPixel();
    void highlight_data();
    void highlight();
    void highlightBeyondImageLimits_data();
    void highlightBeyondImageLimits();
    void pictureConfig_data();
    void pictureConfig();

private:
    bool insertRow(int id, const QString &type, int left, int top);
    std::unique_ptr<vq::SingleChoiceItem> question(const QString &script);
};

// Writes a row for the page active at the time of the call, with a fixed size of 200 by 40. It
// makes no item on the scene; a caller that wants the answer to have a text must add one. On
// failure the database's message is logged and false returned.
bool TstSingleChoice::insertRow(int id, const QString &type, int left, int top)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, script, src)"
                                 " values(?, ?, ?, ?, ?, 200, 40, 10, '', '')"));
    query.addBindValue(id);
    query.addBindValue(title->activePageId());
    query.addBindValue(type);
    query.addBindValue(left);
    query.addBindValue(top);
    if (!query.exec()) {
        qWarning("row %d not inserted: %s", id, qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

// Builds the question from a row that exists in memory and is not written to the title. The place
// (33, 44) and the size 200 by 40 differ from the results expected in layout(), so a box taken
// over unchanged from the row would be noticed.
std::unique_ptr<vq::SingleChoiceItem> TstSingleChoice::question(const QString &script)
{
    vq::FileItem row;
    row.id = 50;
    row.pgId = title->activePageId();
    row.type = QStringLiteral("singlechoice");
    row.left = 33;
    row.top = 44;
    row.width = 200;
    row.height = 40;
    row.visible = true;
    row.script = script;
    auto item = std::make_unique<vq::SingleChoiceItem>(view, row);
    // The caller's pointer deletes the item although the scene holds it too: the destructor of a
    // graphics item takes it off its scene. So the pointer must end before the scene does, and
    // questions with the id 50 do not pile up from one data row to the next.
    scene->addItem(item.get());
    return item;
}

void TstSingleChoice::initTestCase()
{
    QVERIFY(openNewTitle(QStringLiteral("Otázky"), 800, 600));
    showPage();
    for (const AnswerRow &answer : answerRows) {
        // The row goes into the title first and is read back, so that the item on the page is
        // built from the stored row. The id comparison below stops the test if the row was not
        // found.
        QVERIFY(insertRow(answer.id, QLatin1String(answer.type), answer.left, answer.top));
        const vq::FileItem row = vq::VarnelFile::getItem(answer.id);
        QCOMPARE(row.id, answer.id);
        if (!answer.text) {
            // On the page, but no web view.
            scene->addItem(new vq::GraphicsFileItemGI(view, row));
            continue;
        }
        auto *text = new vq::TextItem(view, row);
        text->setHtml(QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(answer.text)));
        scene->addItem(text);
        // The web page loads its text asynchronously. Without this wait, checkedText() and
        // correctText() could be asked before there is a text to return.
        VQ_WAIT_COMPARE(text->page()->mainFrame()->toPlainText(), QString::fromUtf8(answer.text));
    }
    // Row 9 lies in the title but not on the page.
    QVERIFY(insertRow(9, QStringLiteral("text"), 600, 500));
}

void TstSingleChoice::cleanupTestCase()
{
    closeTitle();
}

// The accepted answers (ids negated for a right one), the value and the
// texts of the checked and of the right answer, before and after a button
// is checked.
void TstSingleChoice::answers_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("valueBefore");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("checkedText");
    QTest::addColumn<QString>("correctText");
    // The number after the ids is the index of the button to check, -1 for none. It counts the
    // buttons made, not the entries of the script.
    QTest::newRow("one right answer") << "5:Y" << QList<int>{-5} << 0 << "N" << "Y" << "Plzeň" << "Plzeň";
    QTest::newRow("three answers, a wrong one checked")
        << "1:N#2:Y#3:N" << QList<int>{1, -2, 3} << 0 << "N" << "N" << "Brno" << "Praha";
    QTest::newRow("three answers, the right one checked")
        << "1:N#2:Y#3:N" << QList<int>{1, -2, 3} << 1 << "N" << "Y" << "Praha" << "Praha";
    QTest::newRow("nothing checked") << "1:N#2:Y#3:N" << QList<int>{1, -2, 3} << -1 << "N" << "N" << "<empty>"
                                     << "Praha";
    // The first five entries fail in turn for an empty id, zero, a negative id, an id that is no
    // number and a missing colon. Just 1:N is left, so the button at index 0 belongs to answer 1
    // and there is no right answer whose text could be given.
    QTest::newRow("entries that are no answers")
        << ":Y#0:Y#-3:Y#x:Y#5#1:N" << QList<int>{1} << 0 << "N" << "N" << "Brno" << "<empty>";
    QTest::newRow("a lower-case mark is a wrong answer")
        << "7:y#8:Y" << QList<int>{7, -8} << 0 << "N" << "N" << "Liberec" << "Zlín";
    QTest::newRow("empty entries are skipped") << "#1:N##2:Y#" << QList<int>{1, -2} << 1 << "N" << "Y" << "Praha"
                                               << "Praha";
    // The entry is split at its first colon, so the marks read "Y:N" and "YY". Neither equals "Y",
    // and both answers count as wrong.
    QTest::newRow("the mark is the whole rest") << "1:Y:N#2:YY" << QList<int>{1, 2} << 1 << "N" << "N" << "Praha"
                                                << "<empty>";
    // Entry 999 leaves no gap in the button list: index 1 is answer 2, the third entry of the
    // script.
    QTest::newRow("an id without a row is skipped")
        << "1:N#999:Y#2:Y" << QList<int>{1, -2} << 1 << "N" << "Y" << "Praha" << "Praha";
    // The value depends on the checked answer's own mark, so checking answer 1 gives "Y" although
    // correctText() names answer 2.
    QTest::newRow("two right answers: the later one's text") << "1:Y#2:Y" << QList<int>{-1, -2} << 0 << "N"
                                                             << "Y" << "Brno" << "Praha";
    // Answer 4 is a picture. It can be checked and counts as right, but has no text, and
    // correctText() does not fall back to the earlier right answer "Praha".
    QTest::newRow("the later right answer no web view: no text")
        << "2:Y#4:Y" << QList<int>{-2, -4} << 1 << "N" << "Y" << "<empty>" << "<empty>";
    QTest::newRow("the right answer not on the page") << "1:N#9:Y" << QList<int>{1, -9} << 1 << "N" << "Y"
                                                      << "<empty>" << "<empty>";
    // The configuration of a picture choice uses the same "#" and ":" separators, but none of its
    // pieces starts with a usable id, so the list stays empty and the value is "N".
    QTest::newRow("a picture choice gives no buttons")
        << "##IMAGES##a.png:Y#rollout:right#markcol:Y#markcoldef:00ff00,ff0000#scripts:1,2#" << QList<int>{} << -1
        << "N" << "N" << "<empty>" << "<empty>";
    QTest::newRow("an empty script") << "" << QList<int>{} << -1 << "N" << "N" << "<empty>" << "<empty>";
}

void TstSingleChoice::answers()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, ids);
    QFETCH(int, check);
    QFETCH(QString, valueBefore);
    QFETCH(QString, value);
    QFETCH(QString, checkedText);
    QFETCH(QString, correctText);
    std::unique_ptr<vq::SingleChoiceItem> item = question(script);
    QCOMPARE(item->answerIdList(), ids);
    QCOMPARE(item->buttonList().size(), ids.size());
    QCOMPARE(QString(item->value()), valueBefore);
    // The buttons carry no caption of their own; the answer's text is shown by the answer item
    // beside them.
    for (QRadioButton *button : item->buttonList())
        QVERIFY(button->text().isEmpty());
    if (check >= 0)
        item->buttonList().at(check)->setChecked(true);
    QCOMPARE(QString(item->value()), value);
    QCOMPARE(shownText(item->checkedText()), checkedText);
    QCOMPARE(shownText(item->correctText()), correctText);
}

// Where the buttons stand on the page: left of each answer, 10 pixels below
// its top; the box spans them with a margin of 2 and reaches the rightmost
// answer's left edge. Without an answer the box is empty at the row's place.
void TstSingleChoice::layout_data()
{
    const QSize hint = buttonHint();
    const int w = hint.width();
    const int h = hint.height();
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<QPoint>>("buttonsOnPage");
    QTest::addColumn<QRect>("box");
    // Answer 5 stands at (400, 300). With a hint of 20 by 20 its button lies at (378, 310) and the
    // box at (376, 308), 24 by 24, which puts the box's right edge at 400, the answer's left edge.
    QTest::newRow("one answer") << "5:Y" << QList<QPoint>{{400 - w - 2, 310}}
                                << QRect(400 - w - 4, 308, w + 4, h + 4);
    // The height runs from 58, 2 above the first button, to the last answer's top 250 plus the
    // offset 10, the button height and the margin 2. With a hint of 20 high that is 282 - 58 =
    // 224.
    QTest::newRow("answers at one left edge")
        << "1:N#2:Y#3:N" << QList<QPoint>{{100 - w - 2, 60}, {100 - w - 2, 160}, {100 - w - 2, 260}}
        << QRect(100 - w - 4, 58, w + 4, 250 + h + 12 - 58);
    // The box starts left of the leftmost button and ends at the larger left edge, 500. With a
    // hint 20 wide it runs from 76 to 500 and is 424 wide, so the button of answer 7 lies inside
    // it too.
    QTest::newRow("answers at two left edges")
        << "1:N#7:Y" << QList<QPoint>{{100 - w - 2, 60}, {500 - w - 2, 90}}
        << QRect(100 - w - 4, 58, 500 - (100 - w - 4), 80 + h + 12 - 58);
    QTest::newRow("a dangling id keeps the other places")
        << "1:N#999:Y#3:N" << QList<QPoint>{{100 - w - 2, 60}, {100 - w - 2, 260}}
        << QRect(100 - w - 4, 58, w + 4, 250 + h + 12 - 58);
    QTest::newRow("no answer") << "0:Y" << QList<QPoint>{} << QRect(33, 44, 0, 0);
}

void TstSingleChoice::layout()
{
    QFETCH(QString, script);
    QFETCH(QList<QPoint>, buttonsOnPage);
    QFETCH(QRect, box);
    std::unique_ptr<vq::SingleChoiceItem> item = question(script);
    QCOMPARE(item->pos(), QPointF(box.topLeft()));
    QCOMPARE(item->size(), QSizeF(box.size()));
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
    QList<QPoint> seen;
    for (QRadioButton *button : item->buttonList()) {
        // A button's position is relative to the box, so the item's place is added to get page
        // coordinates. The comparison after the loop then also covers the number and order of the
        // buttons.
        seen << (item->pos().toPoint() + button->pos());
        QCOMPARE(button->size(), buttonHint());
        QCOMPARE(button->parentWidget(), item->widget());
    }
    QCOMPARE(seen, buttonsOnPage);
    // Each button's circle shows on the see-through box.
    const QRect rect = item->boundingRect().toAlignedRect();
    // Without answers the box has no area; an image of that size would be null and could not be
    // painted on.
    if (rect.isEmpty())
        return;
    const QImage image = paintedItem(*item, rect, rect.size());
    for (QRadioButton *button : item->buttonList()) {
        int dark = 0;
        const QRect area = button->geometry();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            // A pixel counts when it is mostly opaque and not light. The bare box stays
            // transparent and adds nothing, so ten such pixels can only come from something drawn
            // in the button's area.
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 200 ? 1 : 0;
        }
        QVERIFY2(dark >= 10, qPrintable(QString::number(dark)));
    }
}

// Answers at the ends of the integer range: the bounds do not wrap, so the
// box keeps the size of one button and its margins.
void TstSingleChoice::farRowsKeepTheirSize()
{
    // Taking the button width from INT_MIN + 1, or adding the 10 pixels to INT_MAX - 1, leaves the
    // range of int. The row alone is enough here, as no text is read.
    QVERIFY(insertRow(60, QStringLiteral("text"), INT_MIN + 1, INT_MAX - 1));
    std::unique_ptr<vq::SingleChoiceItem> item = question(QStringLiteral("60:Y"));
    QCOMPARE(item->buttonList().size(), 1);
    const QSize hint = buttonHint();
    QCOMPARE(item->size(), QSizeF(hint.width() + 4, hint.height() + 4));
    QVERIFY(item->boundingRect().contains(QRectF(item->buttonList().first()->geometry())));
}

void TstSingleChoice::answersOnAnotherScene()
{
    // The answers are looked up on the page the main window shows, whichever
    // scene shows the question: items of another scene give no text.
    QVERIFY(insertRow(20, QStringLiteral("text"), 700, 20));
    QGraphicsScene other;
    auto *elsewhere = new vq::TextItem(view, vq::VarnelFile::getItem(20));
    elsewhere->setHtml(QStringLiteral("<p>Kladno</p>"));
    other.addItem(elsewhere);
    // Waiting for the text makes sure that the empty strings below come from where the answer is
    // looked up and not from a page that is still loading.
    VQ_WAIT_COMPARE(elsewhere->page()->mainFrame()->toPlainText(), QStringLiteral("Kladno"));
    vq::FileItem row = vq::VarnelFile::getItem(1);
    row.id = 51;
    row.type = QStringLiteral("singlechoice");
    row.script = QStringLiteral("20:Y#2:N");
    // Declared after the scene and so destroyed before it, also when a failed comparison returns
    // early. The scene would otherwise delete an object that lives on the stack.
    vq::SingleChoiceItem onOther(view, row);
    other.addItem(&onOther);
    onOther.buttonList().at(0)->setChecked(true);
    QCOMPARE(onOther.value(), QChar('Y'));
    QVERIFY(onOther.checkedText().isEmpty());
    QVERIFY(onOther.correctText().isEmpty());
    // Radio buttons under one parent exclude each other, so this also unchecks the first. Answer 2
    // has its item on the shown page, and its text is found although the question stands on the
    // other scene.
    onOther.buttonList().at(1)->setChecked(true);
    QCOMPARE(onOther.checkedText(), QStringLiteral("Praha"));
    other.removeItem(&onOther);
}

// The script API reads and colours the question on the shown page; other
// items answer false and an empty text and take no colour.
void TstSingleChoice::scriptSlots_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("the right answer") << 50 << 1 << "#FF00FF00" << true << "Praha" << true;
    QTest::newRow("a wrong answer, red") << 50 << 2 << "#FFFF0000" << false << "Ostrava" << true;
    QTest::newRow("a colour name") << 50 << 0 << "green" << false << "Brno" << true;
    // Not a colour name Qt knows, so the colour is invalid and no button is highlighted, while
    // value and text are still read.
    QTest::newRow("no colour") << 50 << 0 << "zelená" << false << "Brno" << false;
    QTest::newRow("nothing checked") << 50 << -1 << "#FF00FF00" << false << "" << false;
    // Here and in the next row the script asks for an id that is not the question. Button 1 of
    // question 50 is checked all the same, so a colour that went to the wrong item would show.
    QTest::newRow("a text item") << 2 << 1 << "#FF00FF00" << false << "" << false;
    QTest::newRow("no item") << 77 << 1 << "#FF00FF00" << false << "" << false;
}

void TstSingleChoice::scriptSlots()
{
    QFETCH(int, asked);
    QFETCH(int, check);
    QFETCH(QString, colour);
    QFETCH(bool, value);
    QFETCH(QString, text);
    QFETCH(bool, highlighted);
    std::unique_ptr<vq::SingleChoiceItem> item = question(QStringLiteral("1:N#2:Y#3:N"));
    if (check >= 0)
        item->buttonList().at(check)->setChecked(true);
    vq::ScriptFunc q(1);
    QCOMPARE(q.getSingleChoiceValue(asked), value);
    const QString read = q.getSingleChoiceText(asked);
    QCOMPARE(read, text);
    // Nothing chosen, or no question: a null string.
    QCOMPARE(read.isNull(), text.isEmpty());
    q.setSingleChoiceBgCol(asked, colour);
    // Looks at question 50 whichever id was asked, which is how the rows for other items prove
    // that nothing was coloured.
    QCOMPARE(item->highlightedButton() != nullptr, highlighted);
    if (highlighted)
        QCOMPARE(QColor::fromRgba(item->highlightColour()), QColor(colour));
}

// The colour "#FF00FF00" mixed into the surroundings of a button.
void TstSingleChoice::highlightPixel_data()
{
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<QRgb>("mixed");
    QTest::newRow("white becomes green") << qRgb(255, 255, 255) << qRgb(0, 255, 0);
    QTest::newRow("grey is mixed in proportion") << qRgb(128, 128, 128) << qRgb(0, 128, 0);
    QTest::newRow("black stays black") << qRgb(0, 0, 0) << qRgb(0, 0, 0);
    QTest::newRow("a channel at 0 keeps the pixel") << qRgb(200, 0, 90) << qRgb(200, 0, 90);
    // The least channel, 100, is the share of white in the pixel and is replaced by that share of
    // the colour: (200, 100, 150) less 100 is (100, 0, 50), and 100 parts of green give (100, 100,
    // 50). By the same rule white turns fully green and a pixel with a channel at 0 stays as it
    // is.
    QTest::newRow("a colour keeps what lies above its least channel")
        << qRgb(200, 100, 150) << qRgb(100, 100, 50);
}

void TstSingleChoice::highlightPixel()
{
    QFETCH(QRgb, pixel);
    QFETCH(QRgb, mixed);
    QCOMPARE(vq::SingleChoiceItem::highlightPixel(pixel, 0xFF00FF00u), mixed);
    // The channels of a half-transparent colour stay within 0 and 255 too.
    const QRgb half = vq::SingleChoiceItem::highlightPixel(pixel, 0x80FFFFFFu);
    QVERIFY(qAlpha(half) <= 255 && qAlpha(half) >= 0);
}

// The highlight on the painted question: the margin around the highlighted
// button takes the colour; nothing else does.
void TstSingleChoice::highlight_data()
{
    QTest::addColumn<int>("checkBefore");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("checkAfter");
    QTest::addColumn<int>("highlighted");
    QTest::newRow("the checked button") << 1 << "#FF00FF00" << -1 << 1;
    // The highlight belongs to the button that was checked when setBgCol() was called and does not
    // move with a later choice.
    QTest::newRow("stays when another is checked later") << 1 << "#FF00FF00" << 2 << 1;
    QTest::newRow("an invalid colour") << 1 << "#GG00FF00" << -1 << -1;
    QTest::newRow("no button checked") << -1 << "#FF00FF00" << -1 << -1;
}

void TstSingleChoice::highlight()
{
    QFETCH(int, checkBefore);
    QFETCH(QString, colour);
    QFETCH(int, checkAfter);
    QFETCH(int, highlighted);
    std::unique_ptr<vq::SingleChoiceItem> item = question(QStringLiteral("1:N#2:Y#3:N"));
    const QList<QRadioButton *> buttons = item->buttonList();
    if (checkBefore >= 0)
        buttons.at(checkBefore)->setChecked(true);
    // A colour set before is forgotten by the next call.
    item->setBgCol(QColor(Qt::blue));
    item->setBgCol(QColor(colour));
    if (checkAfter >= 0)
        buttons.at(checkAfter)->setChecked(true);
    QCOMPARE(item->highlightedButton(), highlighted >= 0 ? buttons.at(highlighted) : nullptr);
    const QRect rect = item->boundingRect().toAlignedRect();
    const QImage image = paintedItem(*item, rect, rect.size());
    for (int i = 0; i < buttons.size(); ++i) {
        const QRgb seen = image.pixel(marginAbove(buttons.at(i)));
        // An expected index of -1 equals no i, so in those rows none of the margins may be green.
        QCOMPARE(isHighlightGreen(seen), i == highlighted);
    }
}

// Beyond the limits of an off-screen image the question is painted without
// its highlight.
void TstSingleChoice::highlightBeyondImageLimits_data()
{
    QTest::addColumn<QSize>("optionSize");
    QTest::addColumn<bool>("green");
    QTest::newRow("within the limits") << QSize(300, 400) << true;
    // 40000 by 400 is 16 million pixels, so this row exceeds the limit on a side alone. The next
    // one, 6000 by 6000, has 36 million pixels with both sides well below 32767. Each limit is
    // thus tested by itself.
    QTest::newRow("a side over 32767") << QSize(40000, 400) << false;
    QTest::newRow("over 32 M pixels") << QSize(6000, 6000) << false;
}

void TstSingleChoice::highlightBeyondImageLimits()
{
    QFETCH(QSize, optionSize);
    QFETCH(bool, green);
    std::unique_ptr<vq::SingleChoiceItem> item = question(QStringLiteral("1:N#2:Y#3:N"));
    QRadioButton *button = item->buttonList().at(1);
    button->setChecked(true);
    item->setBgCol(QColor(QStringLiteral("#FF00FF00")));
    // The highlight is set in all rows; the size given to paint() decides whether it is drawn.
    QVERIFY(item->highlightedButton());
    const QImage image = paintedItem(*item, QRect(QPoint(0, 0), optionSize), QSize(300, 400));
    const QRgb seen = image.pixel(marginAbove(button));
    QCOMPARE(isHighlightGreen(seen), green);
    // The button itself is painted either way.
    bool drawn = false;
    const QRect area = button->geometry();
    for (int y = area.top(); y <= area.bottom() && !drawn; ++y) {
        // The highlight has a green channel near 255 and does not count here, so a hit below 200
        // comes from the button's own drawing.
        for (int x = area.left(); x <= area.right() && !drawn; ++x)
            drawn = qAlpha(image.pixel(x, y)) > 0 && qGreen(image.pixel(x, y)) < 200;
    }
    QVERIFY(drawn);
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
    // An index is returned, not a name: a.png and b.png are both marked, and the later one gives
    // 1. With no right picture the result is 0, the same as for a right first picture.
    QTest::newRow("the last right picture wins")
        << "##IMAGES##a.png:Y#b.png:Y#c.png:N#" << "a.png,b.png,c.png|1|9|-1,-1|Y|,|-1,-1";
    QTest::newRow("no right picture") << "##IMAGES##a.png:N#b.png:x#" << "a.png,b.png|0|9|-1,-1|Y|,|-1,-1";
    QTest::newRow("strip at a place") << "##IMAGES##a.png:Y#rollout:pos120,-40#" << "a.png|0|2|120,-40|Y|,|-1,-1";
    // The incomplete place is dropped as a whole: 120 is not taken over, and the mode becomes 0 as
    // for an unknown word, not the 9 from before.
    QTest::newRow("place without its y") << "##IMAGES##rollout:pos120,#" << "|0|0|-1,-1|Y|,|-1,-1";
    QTest::newRow("up") << "##IMAGES##rollout:upwards#" << "|0|3|-1,-1|Y|,|-1,-1";
    QTest::newRow("down") << "##IMAGES##rollout:down#" << "|0|4|-1,-1|Y|,|-1,-1";
    QTest::newRow("unknown roll-out") << "##IMAGES##rollout:sideways#" << "|0|0|-1,-1|Y|,|-1,-1";
    // Each pair of digits is read by itself, and a bad pair counts as 0: "zz", "80", "00" give
    // #008000, and "00", "ff", "qq" give #00ff00.
    QTest::newRow("colour digits that are no number") << "##IMAGES##markcoldef:zz8000,00ffqq#"
                                                      << "|0|9|-1,-1|Y|#008000,#00ff00|-1,-1";
    // The pairs are "-f", "+1" and "80". Qt's number parsing would accept a sign, giving -15 and
    // 1; here the first two count as 0, which leaves #000080.
    QTest::newRow("signs are no hexadecimal digits") << "##IMAGES##markcoldef:-f+180,00ff00#"
                                                    << "|0|9|-1,-1|Y|#000080,#00ff00|-1,-1";
    QTest::newRow("three pictures, the later two right")
        << "##IMAGES##a.png:N#b.png:Y#c.png:Y#" << "a.png,b.png,c.png|2|9|-1,-1|Y|,|-1,-1";
    // Once the entry is there both ids are set, to 0 where no number can be read; -1 remains just
    // where the entry is missing.
    QTest::newRow("ids that are no number") << "##IMAGES##scripts:x,#" << "|0|9|-1,-1|Y|,|0,0";
    QTest::newRow("colouring only for exactly Y") << "##IMAGES##markcol:YES#" << "|0|9|-1,-1|N|,|-1,-1";
    QTest::newRow("pieces without a name before the colon") << "##IMAGES##:Y#plain#" << "|0|9|-1,-1|Y|,|-1,-1";
}

void TstSingleChoice::pictureConfig()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    // The old name shows whether the list is replaced. It appears in none of the expected lines,
    // so the pictures are cleared even when the text names none, unlike the other values.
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
    // A colour that was not set is invalid and written as nothing, so a lone "," in the expected
    // line means that neither colour was given.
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
