// The animated fill-in exercise: the choices model of one gap, the file the
// configurator and the wizard write, what the configurator reads back, its
// gaps, rows and widened background, and a file that cannot be written.

#include "templates/common/FileSelect.h"
#include "templates/common/LineEditVal.h"
#include "templates/common/PlusIconPixmap.h"
#include "templates/tmpl17/Tmpl17Choice.h"
#include "templates/tmpl17/Tmpl17ConfigXml.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl17/Tmpl17GapEditor.h"
#include "templates/tmpl17/Tmpl17Model.h"
#include "templates/tmpl17/Tmpl17Wizard.h"
#include "templates/tmpl17/Tmpl17WizardPageQuestion.h"

#include "InsertMenuWizard.h"
#include "LockedFolder.h"
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "XmlLint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWizard>
#include <QtTest>

namespace {

// An unreadable or missing file gives an empty string, so a failed write shows up later as a
// failed content check and not as a crash. The bytes are decoded as UTF-8, the encoding the
// configuration file declares.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // QVERIFY returns from this helper when opening fails. Truncate drops old content, so a
    // shorter text leaves no remains of a longer one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Creates the exercise folder inside the temporary title and returns it. The default lies three
// levels below the title's root, and that depth decides how many "../" a stored picture path
// needs.
QDir exerciseFolder(const QTemporaryDir &title, const QString &relative = QStringLiteral("swf/user_swf/exc0001"))
{
    const QDir folder(title.filePath(relative));
    // mkpath(".") creates the folder itself together with missing parents. QDir alone only names a
    // path.
    folder.mkpath(QStringLiteral("."));
    return folder;
}

// Finds a widget by object name at any depth below the parent. The result is null when the name is
// missing or the widget has another type, so the names here must match those set in the dialogs.
template <class T>
T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

// Selects the first occurrence of word in the editor (the editor follows
// the cursor at once).
bool selectWord(QTextEdit *editor, const QString &word)
{
    // Without search flags find() ignores letter case and returns a null cursor when nothing
    // matches.
    QTextCursor found = editor->document()->find(word);
    if (found.isNull())
        return false;
    editor->setTextCursor(found);
    // Reading the selection back from the editor proves that it took the cursor. It also rejects a
    // hit that differs from word in letter case.
    return editor->textCursor().selectedText() == word;
}

// Puts the cursor inside the word without selecting it, which is how a test enters an existing
// gap.
void placeCursor(QTextEdit *editor, const QString &word)
{
    QTextCursor found = editor->document()->find(word);
    // One character past the start matters: Qt takes the character format from the character
    // before the cursor, so at the very start of a link the cursor would still count as outside
    // it. setPosition also moves the anchor, which removes the selection left by find().
    found.setPosition(found.selectionStart() + 1);
    editor->setTextCursor(found);
}

// Returns the opening tags of the gaps in file order. The space after "choices" in the pattern
// keeps choices_area and the closing tags out, so the size of the list is the number of gaps
// written.
QStringList choicesElements(const QString &xml)
{
    QStringList list;
    auto it = QRegularExpression(QStringLiteral("<choices [^>]*>")).globalMatch(xml);
    while (it.hasNext())
        list << it.next().captured(0);
    return list;
}

// Returns what stands between the question's opening and closing tag, including the fixed comment
// at the end. It looks for the first "shuffle=" and then the next ">": for shuffle="on">Jen text.
// the result starts at "Jen text.". This needs shuffle to be an attribute of the question and the
// word not to occur earlier in the file.
QString questionContent(const QString &xml)
{
    const int start = xml.indexOf(QLatin1String("shuffle="));
    const int open = xml.indexOf(QLatin1Char('>'), start) + 1;
    return xml.mid(open, xml.indexOf(QLatin1String("</question>")) - open);
}

// Returns the path when the picture was saved and an empty string otherwise, so a caller can test
// the result with isEmpty().
QString makePng(const QString &path, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "PNG") ? path : QString();
}

// A file of the configurator's form with the given question content.
QString fileWithQuestion(const QString &content)
{
    // The values differ from the ones a new exercise starts with, so a test can tell a value read
    // from the file from a default. Positions and some attributes are left out, and shuffle is in
    // capitals although the configurator writes it in small letters.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template><workspace background=\"bg.png\">"
                          "<header color=\"#ff0000\" size=\"30\" font=\"Times\">Nadpis</header>"
                          "<todo color=\"#00ff00\" size=\"22\" font=\"Courier\">Úkol</todo>"
                          "<question font=\"Verdana\" size=\"33\" shuffle=\"ON\">")
           + content
           + QStringLiteral("<!-- znak # v textu question znaci odradkovani -->\n</question>"
                            "<choices_area background=\"area.png\" /></workspace></template>\n");
}

} // namespace

// Qt Test runs the private slots in the order declared and calls X once for each row of X_data.
// Each test that needs a folder makes its own temporary title, so tests share no files. Answers to
// modal dialogs are queued in the ModalAnswerer before the action that opens them, because that
// action does not return until the dialog is closed.
class TestTmpl17Config : public QObject
{
    Q_OBJECT

private slots:
    void modelColumns();
    void pictureIsPickedUnlessAddress_data();
    void pictureIsPickedUnlessAddress();
    void questionText_data();
    void questionText();
    void choiceHoldingMarkerTextStays();
    void plusIcon();
    void eachGapKeepsItsLook();
    void newConfiguratorMakesGapsAndWrites();
    void deletingRowsKeepsOneRightChoice_data();
    void deletingRowsKeepsOneRightChoice();
    void gapNumbersNeverReused();
    void readEdgeCases_data();
    void readEdgeCases();
    void writtenFileReadsBack();
    void widenedBackgroundLandsInTitleImages_data();
    void widenedBackgroundLandsInTitleImages();
    void backgroundNotWidenedIsStretched();
    void failedWriteKeepsConfiguratorOpen();
    void wizardBasicFinishWritesStartValues();
    void wizardFailedWriteStaysOnLastPage();
};

void TestTmpl17Config::modelColumns()
{
    vq::Tmpl17Model model;
    // Choices are appended straight to the list here, without a dialog, and the model's rows are
    // expected to follow the list's length.
    model.choiceList.append(new vq::Tmpl17Choice(QStringLiteral("pes"), QString()));
    QCOMPARE(model.columnCount(), 4);
    // A single choice shows only its number. The multiplication sign that offers deletion appears
    // once there are more rows, because the last choice of a gap can't be deleted.
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("1"));
    model.choiceList.append(new vq::Tmpl17Choice(QStringLiteral("kočka"), QString()));
    model.choiceList.append(new vq::Tmpl17Choice(QStringLiteral("myš"), QString()));
    // The right choice is kept as one row index and not as a flag in each choice, so exactly one
    // row can be marked. With rightRow 1 the marks of three rows are false, true, false.
    model.rightRow = 1;
    QStringList handles;
    QList<bool> marks;
    for (int row = 0; row < 3; ++row) {
        handles << model.data(model.index(row, 0)).toString();
        marks << model.data(model.index(row, 1)).toBool();
    }
    QCOMPARE(handles, (QStringList{QStringLiteral("\u00D7 1"), QStringLiteral("\u00D7 2"), QStringLiteral("\u00D7 3")}));
    QCOMPARE(marks, (QList<bool>{false, true, false}));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("OK"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Hodnota"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Obrázek"));
    QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
    // Row 3 lies just past the three rows, so there must be no data for it.
    QVERIFY(!model.data(model.index(3, 0)).isValid());
    // The value and picture columns give no display data of their own: in the dialogs those cells
    // hold editor widgets.
    QVERIFY(!model.data(model.index(0, 2)).isValid());
    // The mark is not edited in place. A click on the cell, handled by the dialog or the wizard
    // page, changes rightRow.
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
}

void TestTmpl17Config::pictureIsPickedUnlessAddress_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("picked");
    QTest::newRow("address") << QStringLiteral("http://example.invalid/a.png") << false;
    QTest::newRow("relative") << QStringLiteral("../../images/user_images/a.png") << true;
    // An empty picture counts as picked from a file; only the web address row expects false.
    QTest::newRow("empty") << QString() << true;
}

void TestTmpl17Config::pictureIsPickedUnlessAddress()
{
    QFETCH(QString, picture);
    QFETCH(bool, picked);
    const vq::Tmpl17Choice choice(QStringLiteral("x"), picture);
    QCOMPARE(choice.picked(), picked);
    // The path must come back unchanged in both cases, so telling addresses from files does not
    // alter the text.
    QCOMPARE(choice.picturePath(), picture);
}

void TestTmpl17Config::questionText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("content");
    // The complete element expected for a model holding just the choice "pes". All look attributes
    // have the values of a new gap, with no animation written as an empty string.
    const QString gap = QStringLiteral("<choices for=\"pes\" animation=\"\" image=\"\" color=\"#000000\" "
                                       "background=\"#ffff40\" font=\"Arial\" size=\"40\">\n"
                                       "<choice type=\"text\" value=\"pes\"/>\n</choices>");
    // Copying a linked word in the editor copies its href too. Both links then point at model 1,
    // and its element is written twice.
    QTest::newRow("a link copied") << QStringLiteral("<a href=\"1\">pes</a> a <a href=\"1\">pes</a>")
                                   << gap + QStringLiteral(" a ") + gap;
    // There is no model 9, so the link vanishes together with its text. The spaces on both sides
    // stay, which leaves two in a row.
    QTest::newRow("a link without model writes nothing")
        << QStringLiteral("x <a href=\"9\">kos</a> y") << QStringLiteral("x  y");
    // A line break stands between paragraphs, with none before the first or after the last.
    QTest::newRow("paragraphs are lines") << QStringLiteral("<p>jedna</p><p>dva</p>") << QStringLiteral("jedna\ndva");
    // Escaped tags are what a user typed as text. B and sub become bracket codes in the letter
    // case typed, while em is not one of the codes and stays escaped.
    QTest::newRow("typed tags in brackets, letter case kept")
        << QStringLiteral("&lt;B&gt;x&lt;/B&gt; H&lt;sub&gt;2&lt;/sub&gt;O &lt;em&gt;")
        << QStringLiteral("[B]x[/B] H[sub]2[/sub]O &lt;em&gt;");
    // Text that looks like the placeholder of gap 1 must come out as typed, while the real link
    // beside it is replaced by the element.
    QTest::newRow("the marker's own text stays")
        << QStringLiteral("qT0 qT01; <a href=\"1\">pes</a>") << QStringLiteral("qT0 qT01; ") + gap;
    QTest::newRow("escaped") << QStringLiteral("a &amp; b &quot;c&quot;") << QStringLiteral("a &amp; b &quot;c&quot;");
}

void TestTmpl17Config::questionText()
{
    QFETCH(QString, html);
    QFETCH(QString, content);
    // The model is a child of owner and is deleted with it when the row ends, also when a check
    // fails and returns early.
    QObject owner;
    auto *model = new vq::Tmpl17Model(&owner);
    model->choiceList.append(new vq::Tmpl17Choice(QStringLiteral("pes"), QString()));
    // The key is the number in the link's href; this is how a link in the text finds its model.
    const QMap<int, vq::Tmpl17Model *> gaps{{1, model}};
    // The fixed comment and line break close the content in every row, with or without a gap, so
    // they are added here and not repeated in the data.
    QCOMPARE(vq::tmpl17QuestionXml(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"), gaps),
             content + QStringLiteral("<!-- znak # v textu question znaci odradkovani -->\n"));
}

void TestTmpl17Config::choiceHoldingMarkerTextStays()
{
    // The first gap's choice reads like the second gap's token.
    QObject owner;
    auto *first = new vq::Tmpl17Model(&owner);
    first->choiceList.append(new vq::Tmpl17Choice(QStringLiteral("qT02;"), QString()));
    auto *second = new vq::Tmpl17Model(&owner);
    second->choiceList.append(new vq::Tmpl17Choice(QStringLiteral("kos"), QString()));
    const QMap<int, vq::Tmpl17Model *> gaps{{1, first}, {2, second}};
    // If the placeholders were replaced one after another in the whole text, the second
    // replacement would also hit "qT02;" inside the element just inserted for gap 1. The element
    // of gap 2 would then land inside an attribute.
    const QString xml = vq::tmpl17QuestionXml(
        QStringLiteral("<html><body>a <a href=\"1\">x</a> b <a href=\"2\">y</a></body></html>"), gaps);
    QCOMPARE(choicesElements(xml).size(), 2);
    // Comparing with choicesXml() of both models shows that each element is inserted whole and in
    // its own place.
    QVERIFY2(xml.startsWith(QStringLiteral("a ") + first->choicesXml() + QStringLiteral(" b ") + second->choicesXml()),
             qPrintable(xml));
}

void TestTmpl17Config::plusIcon()
{
    const QImage icon = vq::plusIconPixmap(QSize(26, 26)).toImage();
    QCOMPARE(icon.size(), QSize(26, 26));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);                   // transparent outside the rounded corner
    QCOMPARE(QColor(icon.pixel(13, 1)).lightness() < 60, true); // the black outline
    QCOMPARE(QColor(icon.pixel(4, 4)), QColor(Qt::white));      // the white square
    const QColor centre(icon.pixel(13, 13));
    // Bounds on the channels are checked and not one exact colour: clearly green, with little red
    // and blue.
    QVERIFY2(centre.green() > 100 && centre.red() < 60 && centre.blue() < 60, qPrintable(centre.name()));
    QCOMPARE(QColor(icon.pixel(13, 5)), QColor(Qt::white));     // the plus stops 7 pixels short of the edge
    QVERIFY(QColor(icon.pixel(13, 8)).green() > 100);
}

void TestTmpl17Config::eachGapKeepsItsLook()
{
    // Declared before the dialog, so it is there for any message shown while the dialog is built
    // and outlives the dialog.
    vqtest::ModalAnswerer answerer;
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    vq::Tmpl17Dialog dialog(folder, QStringLiteral("tmpl17.html"), nullptr);
    dialog.show();
    auto *editor = child<QTextEdit>(dialog, "questionEdit");
    auto *animation = child<QComboBox>(dialog, "animationComboBox");
    auto *swatch = child<QPushButton>(dialog, "selChoiceBgColorBut");
    QCOMPARE(animation->count(), 9);
    QCOMPARE(animation->itemText(8), QStringLiteral("Rotace 2"));
    // With the cursor outside every gap there is no model to change, so the look controls are
    // disabled.
    QVERIFY(!animation->isEnabled());
    editor->setPlainText(QStringLiteral("prvni druhe"));
    QVERIFY(selectWord(editor, QStringLiteral("prvni")));
    // With a word selected outside a gap this makes gap 1 and leaves the cursor in it, so the
    // controls now edit that gap.
    dialog.on_addChoiceBut_clicked();
    QVERIFY(animation->isEnabled());
    animation->setCurrentIndex(3);
    // The colour must be queued first, since the click opens the modal colour dialog and waits for
    // its result.
    answerer.pushValue(QColor(QStringLiteral("#123456")));
    swatch->click();
    QCOMPARE(swatch->styleSheet(), QStringLiteral("background: #123456"));
    QVERIFY(selectWord(editor, QStringLiteral("druhe")));
    dialog.on_addChoiceBut_clicked();
    // A new gap starts with the default look, index 0 and #ffff40, and does not take over what was
    // just set for gap 1.
    QCOMPARE(animation->currentIndex(), 0);
    QCOMPARE(swatch->styleSheet(), QStringLiteral("background: #ffff40"));
    // Going back into the first word must load the controls from model 1 again. If loading them
    // wrote into the wrong model, the file checks below would show mixed looks.
    placeCursor(editor, QStringLiteral("prvni"));
    QCOMPARE(dialog.gaps()->gap(), 1);
    QCOMPARE(animation->currentIndex(), 3);
    QCOMPARE(swatch->styleSheet(), QStringLiteral("background: #123456"));
    QString xml;
    QVERIFY(dialog.toXml(xml));
    const QStringList choices = choicesElements(xml);
    QCOMPARE(choices.size(), 2);
    // Index 3 is written as the number, whereas index 0, no animation, is written as an empty
    // string. The elements come in text order, so at(0) belongs to "prvni".
    QVERIFY2(choices.at(0).contains(QLatin1String("animation=\"3\"")) && choices.at(0).contains(QLatin1String("background=\"#123456\"")),
             qPrintable(choices.at(0)));
    QVERIFY2(choices.at(1).contains(QLatin1String("animation=\"\"")), qPrintable(choices.at(1)));
}

void TestTmpl17Config::newConfiguratorMakesGapsAndWrites()
{
    vqtest::ModalAnswerer answerer;
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    const QString png = makePng(title.filePath(QStringLiteral("kocka.png")), QSize(40, 30), Qt::red);
    vq::Tmpl17Dialog dialog(folder, QStringLiteral("tmpl17.html"), nullptr);
    dialog.show();
    auto *add = child<QPushButton>(dialog, "addChoiceBut");
    auto *editor = child<QTextEdit>(dialog, "questionEdit");
    auto *table = child<QTableView>(dialog, "choicesTableView");
    QVERIFY(add && editor && table);
    QVERIFY(!add->isEnabled());
    QVERIFY(!table->isEnabled());
    // Gray stands for no current gap; inside a gap the button shows the gap's own background
    // colour.
    QCOMPARE(child<QPushButton>(dialog, "selChoiceBgColorBut")->styleSheet(), QStringLiteral("background: gray"));

    editor->setPlainText(QStringLiteral("Máme doma pes a kočku."));
    QVERIFY(selectWord(editor, QStringLiteral("pes")));
    QVERIFY(add->isEnabled());
    add->click();
    // The gap lives in the editor as a link whose href is the gap's number. The same number is the
    // key in models().
    QVERIFY2(editor->toHtml().contains(QLatin1String("<a href=\"1\">")), qPrintable(editor->toHtml()));
    vq::Tmpl17Model *gap = dialog.gaps()->models().value(1);
    QVERIFY(gap);
    QCOMPARE(gap->choiceList.size(), 1);
    // The selected word becomes the first choice and, with row 0, also the right one.
    QCOMPARE(gap->choiceList.at(0)->value, QStringLiteral("pes"));
    QCOMPARE(gap->rightRow, 0);
    QVERIFY(table->isEnabled());

    // Two more choices of the gap, one with a picture chosen through its cell.
    add->click();
    // The cursor is still in gap 1, so these clicks add rows to it and make no new gap.
    add->click();
    QCOMPARE(gap->choiceList.size(), 3);
    // The value and picture cells are widgets set on the table, so they are fetched through
    // indexWidget. The cast gives null when a cell has no widget or another kind.
    auto *value1 = qobject_cast<vq::LineEditVal *>(table->indexWidget(gap->index(1, 2)));
    auto *value2 = qobject_cast<vq::LineEditVal *>(table->indexWidget(gap->index(2, 2)));
    auto *picture2 = qobject_cast<vq::FileSelect *>(table->indexWidget(gap->index(2, 3)));
    QVERIFY(value1 && value2 && picture2);
    value1->setText(QStringLiteral("kočka"));
    // Markup as a value lets the check on the written file show that attribute values are escaped.
    value2->setText(QStringLiteral("<img src=x>"));
    answerer.pushValue(png);
    picture2->slotSelect();
    // The text typed into the cell must reach the model at once, since the file is written from
    // the models.
    QCOMPARE(gap->choiceList.at(1)->value, QStringLiteral("kočka"));
    QVERIFY2(!gap->choiceList.at(2)->picturePath().isEmpty(), "the picture was not brought in");
    // The stored path is relative to the exercise folder, so it has to be resolved against it
    // before looking for the file.
    QVERIFY(QFileInfo::exists(folder.filePath(gap->choiceList.at(2)->picturePath())));

    QVERIFY(selectWord(editor, QStringLiteral("kočku")));
    // The value -1 means that the cursor is in no gap. This makes the next click on the button
    // start gap 2 and not add a row to gap 1.
    QCOMPARE(dialog.gaps()->gap(), -1);
    add->click();
    QVERIFY(dialog.gaps()->models().contains(2));

    // Save writes the file and closes the dialog with Accepted only when the writing succeeded.
    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString path = folder.filePath(QStringLiteral("tmpl17_sample.xml"));
    const QString xml = readAll(path);
    const QStringList choices = choicesElements(xml);
    QCOMPARE(choices.size(), 2);
    // The "for" attribute holds the value of the right choice, and the elements follow the order
    // of the words in the text.
    QVERIFY2(choices.at(0).contains(QLatin1String("for=\"pes\"")), qPrintable(choices.at(0)));
    QVERIFY2(choices.at(1).contains(QStringLiteral("for=\"kočku\"")), qPrintable(choices.at(1)));
    QVERIFY(xml.contains(QStringLiteral("<choice type=\"text\" value=\"kočka\"/>")));
    QVERIFY(xml.contains(QLatin1String("<choice type=\"image\" src=\"")));
    QVERIFY(xml.contains(QLatin1String("value=\"&lt;img src=x&gt;\"/>")));
    QVERIFY(questionContent(xml).startsWith(QStringLiteral("Máme doma <choices for=\"pes\"")));
    // This check and the next one pin the text around the explanatory comment exactly, line breaks
    // included, so a change of white space in the writer fails here.
    QVERIFY(xml.contains(QLatin1String("</question>\n\n<!-- \nMozne hodnoty vybranych atributu el. choices\n")));
    QVERIFY(xml.contains(QLatin1String("-->\n\n\n\n<choices_area top=\"400\"")));
    QVERIFY(xml.contains(QLatin1String("<header left=\"60\" top=\"10\" ")));
    // An empty string means that the lint found no errors in the file as written.
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
}

void TestTmpl17Config::deletingRowsKeepsOneRightChoice_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("rightAfter");
    // The rows start as a, b, c. Deleting the right row 0 moves "b" up, and index 0 then marks "b"
    // as right.
    QTest::newRow("right first, deleted") << 0 << 0 << QStringList{QStringLiteral("b"), QStringLiteral("c")} << 0;
    // Deleting a row above the right one shifts it: "c" stays right, but its index goes from 2 to
    // 1.
    QTest::newRow("right third, second deleted")
        << 2 << 1 << QStringList{QStringLiteral("a"), QStringLiteral("c")} << 1;
    // Index 2 no longer exists after the deletion, so the mark moves to the new last row, 1.
    // Leaving it at 2 would leave the gap without a right choice.
    QTest::newRow("right last, deleted") << 2 << 2 << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 1;
}

void TestTmpl17Config::deletingRowsKeepsOneRightChoice()
{
    QFETCH(int, right);
    QFETCH(int, deleted);
    QFETCH(QStringList, left);
    QFETCH(int, rightAfter);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir title;
    vq::Tmpl17Dialog dialog(exerciseFolder(title), QStringLiteral("tmpl17.html"), nullptr);
    dialog.show();
    auto *editor = child<QTextEdit>(dialog, "questionEdit");
    auto *table = child<QTableView>(dialog, "choicesTableView");
    editor->setPlainText(QStringLiteral("Slovo a konec."));
    QVERIFY(selectWord(editor, QStringLiteral("a")));
    // The first call makes the gap with the choice "a" from the selected word; the next two add
    // rows 1 and 2.
    dialog.on_addChoiceBut_clicked();
    dialog.on_addChoiceBut_clicked();
    dialog.on_addChoiceBut_clicked();
    vq::Tmpl17Model *gap = dialog.gaps()->models().value(1);
    QVERIFY(gap);
    QCOMPARE(gap->choiceList.size(), 3);
    qobject_cast<vq::LineEditVal *>(table->indexWidget(gap->index(1, 2)))->setText(QStringLiteral("b"));
    qobject_cast<vq::LineEditVal *>(table->indexWidget(gap->index(2, 2)))->setText(QStringLiteral("c"));
    // A click in column 1 makes that row the right one, and a click in column 0 asks whether to
    // delete it.
    dialog.on_choicesTableView_clicked(gap->index(right, 1));
    QCOMPARE(gap->rightRow, right);

    // Answering No must leave all three rows in place. Only the second click, answered Yes,
    // deletes.
    answerer.push(QMessageBox::No);
    dialog.on_choicesTableView_clicked(gap->index(deleted, 0));
    QCOMPARE(gap->choiceList.size(), 3);
    answerer.push(QMessageBox::Yes);
    dialog.on_choicesTableView_clicked(gap->index(deleted, 0));
    QCOMPARE(answerer.last().title, QStringLiteral("Smazání volby"));
    QStringList values;
    QStringList shown;
    // The values are read from the model and from the cell widgets. After a deletion both must
    // agree, because a widget left bound to its old row would edit the wrong choice.
    for (int row = 0; row < gap->choiceList.size(); ++row) {
        values << gap->choiceList.at(row)->value;
        shown << qobject_cast<vq::LineEditVal *>(table->indexWidget(gap->index(row, 2)))->text();
    }
    QCOMPARE(values, left);
    QCOMPARE(shown, left);
    QCOMPARE(gap->rightRow, rightAfter);
    // Counts the marks the model shows: exactly one row must be marked, whichever row was deleted.
    int checked = 0;
    for (int row = 0; row < gap->rowCount(); ++row)
        checked += gap->data(gap->index(row, 1)).toBool() ? 1 : 0;
    QCOMPARE(checked, 1);

    // The last row of a gap stays.
    answerer.push(QMessageBox::Yes);
    // Two rows are left at this point, so this deletion is still allowed and brings the gap down
    // to one.
    dialog.on_choicesTableView_clicked(gap->index(0, 0));
    QCOMPARE(gap->choiceList.size(), 1);
    // The number of dialogs shown so far. It must not grow with the next click, which shows that
    // the last row is not even asked about.
    const int asked = answerer.shown().size();
    dialog.on_choicesTableView_clicked(gap->index(0, 0));
    QCOMPARE(gap->choiceList.size(), 1);
    QCOMPARE(answerer.shown().size(), asked);
    // With one row left the handle is the bare number again, without the sign for deleting.
    QCOMPARE(gap->data(gap->index(0, 0)).toString(), QStringLiteral("1"));
}

void TestTmpl17Config::gapNumbersNeverReused()
{
    vqtest::ModalAnswerer answerer;
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    vq::Tmpl17Dialog dialog(folder, QStringLiteral("tmpl17.html"), nullptr);
    dialog.show();
    auto *editor = child<QTextEdit>(dialog, "questionEdit");
    editor->setPlainText(QStringLiteral("jedna dva tri"));
    QVERIFY(selectWord(editor, QStringLiteral("jedna")));
    dialog.on_addChoiceBut_clicked();
    // "Reset ozn. volby" outside every gap changes nothing.
    placeCursor(editor, QStringLiteral("tri"));
    // The plain text is the reference for both resets: they remove links and must leave the words
    // as they were.
    const QString before = editor->toPlainText();
    dialog.on_resetSelChoiceBut_clicked();
    QVERIFY(editor->toHtml().contains(QLatin1String("<a href=\"1\">")));
    placeCursor(editor, QStringLiteral("jedna"));
    QCOMPARE(dialog.gaps()->gap(), 1);
    // Inside gap 1 the reset removes the link but keeps its word in the text.
    dialog.on_resetSelChoiceBut_clicked();
    QVERIFY(!editor->toHtml().contains(QLatin1String("<a href")));
    QCOMPARE(editor->toPlainText(), before);
    QVERIFY(selectWord(editor, QStringLiteral("dva")));
    dialog.on_addChoiceBut_clicked();
    // Number 1 is free again, yet the next gap gets 2. A reused number could tie a link copied or
    // restored with the old number to the wrong model.
    QVERIFY(editor->toHtml().contains(QLatin1String("<a href=\"2\">")));
    QVERIFY(selectWord(editor, QStringLiteral("tri")));
    dialog.on_addChoiceBut_clicked();
    // Removes gaps 2 and 3 together. The counter is not set back, so the gap made after this one
    // is 4.
    dialog.on_resetAllChoicesBut_clicked();
    QCOMPARE(editor->toPlainText(), before);
    QString xml;
    QVERIFY(dialog.toXml(xml));
    // With no links left in the text, no gap may reach the file.
    QVERIFY(choicesElements(xml).isEmpty());
    QVERIFY(selectWord(editor, QStringLiteral("jedna")));
    dialog.on_addChoiceBut_clicked();
    QVERIFY(editor->toHtml().contains(QLatin1String("<a href=\"4\">")));
}

void TestTmpl17Config::readEdgeCases_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<QStringList>("rights");      // per gap: the right row's value
    QTest::addColumn<QList<int>>("counts");       // per gap: the number of choices
    QTest::addColumn<QString>("message");         // a warning or error shown, or empty
    QTest::addColumn<QString>("written");         // a part of the file written back

    // The file says shuffle="ON" and the configurator writes "on", so reading the switch does not
    // depend on letter case.
    QTest::newRow("no gaps") << QStringLiteral("Jen text.") << QStringLiteral("Jen text.") << QStringList()
                             << QList<int>() << QString() << QStringLiteral("shuffle=\"on\">Jen text.<!--");
    // A link needs some text to be visible in the editor, so an empty right value is shown as "_".
    // The placeholder stays out of the data: the value read and the one written are both empty.
    QTest::newRow("empty right value")
        << QStringLiteral("A <choices for=\"\"><choice type=\"text\" value=\"\"/><choice type=\"text\" value=\"b\"/></choices> z")
        << QStringLiteral("A _ z") << QStringList{QString()} << QList<int>{2} << QString() << QStringLiteral("A <choices for=\"\"");
    // With the values x, y, x and for="x" the last match wins, so row 2 is the right one. All
    // three choices stay in their order, duplicates included.
    QTest::newRow("two choices with the for value")
        << QStringLiteral("A <choices for=\"x\"><choice type=\"text\" value=\"x\"/><choice type=\"text\" value=\"y\"/>"
                          "<choice type=\"text\" value=\"x\"/></choices> z")
        << QStringLiteral("A x z") << QStringList{QStringLiteral("x")} << QList<int>{3} << QString()
        << QStringLiteral("<choice type=\"text\" value=\"x\"/>\n</choices>");
    // A gap without any choice gets one made from its "for" value, with a warning. The element
    // written back keeps the background, font and size from the file, and the missing attributes
    // get defaults.
    QTest::newRow("choices without choice")
        << QStringLiteral("A <choices for=\"kos\"></choices> z") << QStringLiteral("A kos z")
        << QStringList{QStringLiteral("kos")} << QList<int>{1}
        << QStringLiteral("Nenalezena volba pro správnou odpověď \"kos\".")
        << QStringLiteral("<choices for=\"kos\" animation=\"\" image=\"\" color=\"#000000\" background=\"#ff0000\" "
                          "font=\"Times\" size=\"20\">\n<choice type=\"text\" value=\"kos\"/>\n</choices>");
    // A picture given in src outweighs the declared type, so the choice is written back as an
    // image.
    QTest::newRow("text choice with src")
        << QStringLiteral("A <choices for=\"p\"><choice type=\"text\" src=\"p.png\" value=\"p\"/></choices> z")
        << QStringLiteral("A p z") << QStringList{QStringLiteral("p")} << QList<int>{1} << QString()
        << QStringLiteral("<choice type=\"image\" src=\"p.png\" value=\"p\"/>");
    // An animation that is no number is read as none and written as an empty string, without a
    // warning.
    QTest::newRow("animation not a number")
        << QStringLiteral("A <choices for=\"p\" animation=\"x\"><choice type=\"text\" value=\"p\"/></choices> z")
        << QStringLiteral("A p z") << QStringList{QStringLiteral("p")} << QList<int>{1} << QString()
        << QStringLiteral("<choices for=\"p\" animation=\"\"");
    // The words are themselves the digits 1 and 2, which must not be mixed up with the gap numbers
    // given while reading.
    QTest::newRow("gap numbers renumbered in order")
        << QStringLiteral("A <choices for=\"1\"><choice type=\"text\" value=\"1\"/></choices> B "
                          "<choices for=\"2\"><choice type=\"text\" value=\"2\"/></choices> C")
        << QStringLiteral("A 1 B 2 C") << QStringList{QStringLiteral("1"), QStringLiteral("2")} << QList<int>{1, 1}
        << QString() << QStringLiteral("A <choices for=\"1\"");
    // A tag other than the expected ones makes reading fail with a message. The empty plain text
    // tells the test to stop after checking the message.
    QTest::newRow("unexpected tag")
        << QStringLiteral("A <b>x</b> z") << QString() << QStringList() << QList<int>()
        << QStringLiteral("Nečekaný tag b.") << QString();
    // Text that looks like an internal placeholder must survive both reading and writing, next to
    // a real gap.
    QTest::newRow("question holding the marker")
        << QStringLiteral("qT0 a qT01; <choices for=\"p\"><choice type=\"text\" value=\"p\"/></choices> z")
        << QStringLiteral("qT0 a qT01; p z") << QStringList{QStringLiteral("p")} << QList<int>{1} << QString()
        << QStringLiteral("shuffle=\"on\">qT0 a qT01; <choices for=\"p\"");
}

void TestTmpl17Config::readEdgeCases()
{
    QFETCH(QString, content);
    QFETCH(QString, plainText);
    QFETCH(QStringList, rights);
    QFETCH(QList<int>, counts);
    QFETCH(QString, message);
    QFETCH(QString, written);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    const QString path = folder.filePath(QStringLiteral("tmpl17_sample.xml"));
    QString file = fileWithQuestion(content);
    // Gives every gap in the row a look that is not the default, so a row's data needs to hold
    // only what it is about. Rows without gaps are left unchanged.
    file.replace(QLatin1String("<choices for"), QLatin1String("<choices background=\"#ff0000\" font=\"Times\" size=\"20\" for"));
    // The file has to exist before the dialog is made, since the configurator reads it on opening.
    writeFile(path, file);
    vq::Tmpl17Dialog dialog(folder, QStringLiteral("tmpl17.html"), nullptr);
    dialog.show();
    // A row that expects no message must open without any dialog at all, not only without a
    // certain text.
    if (!message.isEmpty())
        QVERIFY2(answerer.sawText(message), qPrintable(answerer.last().text));
    else
        QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    // The rows with an error have no content to compare.
    if (plainText.isEmpty())
        return;
    auto *editor = child<QTextEdit>(dialog, "questionEdit");
    QCOMPARE(editor->toPlainText(), plainText);
    const auto models = dialog.gaps()->models();
    QCOMPARE(models.size(), rights.size());
    int n = 0;
    // QMap goes through its keys in ascending order, so the expected keys are 1, 2 and so on, and
    // n doubles as the index into the expected lists.
    for (auto it = models.constBegin(); it != models.constEnd(); ++it, ++n) {
        QCOMPARE(it.key(), n + 1);
        QCOMPARE(it.value()->choiceList.size(), counts.at(n));
        QCOMPARE(it.value()->choiceList.at(it.value()->rightRow)->value, rights.at(n));
    }
    // Only the row with two equal choices holds "y". Its right value "x" fits rows 0 and 2, so the
    // value check above can't tell them apart and the index is checked too.
    if (content.contains(QLatin1String("value=\"y\"")))
        QCOMPARE(models.first()->rightRow, 2);
    // Written back as read (OK also wants a gap).
    QVERIFY(dialog.saveConfig());
    // The file is read only after saving, so this is the configurator's own output and not the
    // text written above.
    const QString xml = readAll(path);
    QVERIFY2(xml.contains(written), qPrintable(questionContent(xml)));
    QCOMPARE(choicesElements(xml).size(), rights.size());
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
}

void TestTmpl17Config::writtenFileReadsBack()
{
    // Typed tags: the header and the question turn them into inline codes,
    // the task keeps them as text; the fonts, colours and pictures come back.
    vqtest::ModalAnswerer answerer;
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    const QString path = folder.filePath(QStringLiteral("tmpl17_sample.xml"));
    writeFile(path, fileWithQuestion(QStringLiteral("Úvod <choices for=\"a\" animation=\"3\" background=\"#123456\" "
                                                    "font=\"Times\" size=\"18\"><choice type=\"text\" value=\"a\"/>"
                                                    "</choices> a dál")));
    {
        vq::Tmpl17Dialog dialog(folder, QStringLiteral("tmpl17.html"), nullptr);
        dialog.show();
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(child<QLineEdit>(dialog, "bgImgEdit")->text(), QStringLiteral("bg.png"));
        QCOMPARE(child<QLineEdit>(dialog, "bgChAreaEdit")->text(), QStringLiteral("area.png"));
        QVERIFY(child<QCheckBox>(dialog, "shuffle")->isChecked());
        // Header, task and question have different colours, fonts and sizes in the file, so values
        // swapped between them would be noticed.
        QCOMPARE(dialog.hdrColorValue(), QColor(255, 0, 0));
        QCOMPARE(dialog.questionFontValue().family(), QStringLiteral("Verdana"));
        child<QLineEdit>(dialog, "hdrText")->setText(QStringLiteral("<B>Tučně</B>"));
        child<QLineEdit>(dialog, "todoText")->setText(QStringLiteral("<B>úkol</B>"));
        auto *editor = child<QTextEdit>(dialog, "questionEdit");
        // This cursor is separate from the editor's own. At the end of the document it stands
        // after "a dál", outside the gap, so the inserted text is plain text and does not become
        // part of the link.
        QTextCursor end(editor->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" <B>x</B> # konec"));
        child<QPushButton>(dialog, "saveButton")->click();
    }
    const QString xml = readAll(path);
    // The three texts take different paths: the header turns the typed tag into a bracket code,
    // the task only escapes it, and the question below uses bracket codes again.
    QVERIFY(xml.contains(QStringLiteral(">[B]Tučně[/B]</header>")));
    QVERIFY(xml.contains(QStringLiteral(">&lt;B&gt;úkol&lt;/B&gt;</todo>")));
    QVERIFY(xml.contains(QLatin1String("font=\"Times\" size=\"30\" color=\"#ff0000\">")));
    QVERIFY(xml.contains(QLatin1String("color=\"#00ff00\" font=\"Courier\" size=\"22\"")));
    // The question in the file has no colour and no background. They are written with the
    // defaults, black and empty, while the font and size are the ones read.
    QVERIFY(xml.contains(QLatin1String("font=\"Verdana\" size=\"33\" color=\"#000000\" background=\"\" shuffle=\"on\"")));
    // The gap comes back with its own look, the missing image and colour filled in with defaults.
    // The "#" typed into the question stays as it is.
    QVERIFY2(questionContent(xml).startsWith(
                 QStringLiteral("Úvod <choices for=\"a\" animation=\"3\" image=\"\" color=\"#000000\" "
                               "background=\"#123456\" font=\"Times\" size=\"18\">\n<choice type=\"text\" value=\"a\"/>\n"
                               "</choices> a dál [B]x[/B] # konec<!--")),
             qPrintable(questionContent(xml)));
    QVERIFY(xml.contains(QLatin1String("background=\"area.png\" />")));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
}

void TestTmpl17Config::widenedBackgroundLandsInTitleImages_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("prefix");
    // The prefix climbs from the exercise to the title's root: two levels from swf/exc0001, three
    // from swf/user_swf/exc0001.
    QTest::newRow("directly in swf") << QStringLiteral("swf/exc0001") << QStringLiteral("../../images/user_images/");
    QTest::newRow("in swf/user_swf")
        << QStringLiteral("swf/user_swf/exc0001") << QStringLiteral("../../../images/user_images/");
    // Without a swf folder above it the exercise belongs to no title, so there is no shared
    // picture folder and the picture is stored beside the exercise.
    QTest::newRow("outside any title") << QStringLiteral("cviceni") << QString();
}

void TestTmpl17Config::widenedBackgroundLandsInTitleImages()
{
    QFETCH(QString, exercise);
    QFETCH(QString, prefix);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title, exercise);
    // Blue with a top row in red: the blue shows how far the picture reaches after scaling, the
    // red whether its top edge is still at the top.
    QImage source(450, 300, QImage::Format_RGB32);
    source.fill(QColor(0, 0, 200));
    for (int x = 0; x < 450; ++x)
        source.setPixel(x, 0, qRgb(200, 0, 0));
    const QString png = title.filePath(QStringLiteral("obrazek.png"));
    QVERIFY(source.save(png));
    vq::Tmpl17Dialog dialog(folder, QStringLiteral("tmpl17.html"), nullptr);
    dialog.show();
    // The answers are used in the order the dialogs appear: first the file to open, then Yes to
    // the question about widening.
    answerer.pushValue(png);
    answerer.push(QMessageBox::Yes);
    dialog.chooseBackground();
    QVERIFY(answerer.sawText(QStringLiteral("Rozšířit vpravo o bílý pruh pod tlačítky?")));
    const QString field = child<QLineEdit>(dialog, "bgImgEdit")->text();
    QVERIFY2(!field.isEmpty() && field.startsWith(prefix), qPrintable(field));
    // The field holds a relative path. Joined with the exercise folder and cleaned of "..", it
    // names the real file.
    const QString stored = QDir::cleanPath(folder.absoluteFilePath(field));
    const QString pictures = prefix.isEmpty() ? folder.absolutePath()
                                              : QDir(title.filePath(QStringLiteral("images/user_images"))).absolutePath();
    // Checks the folder itself, so a prefix that looks right but leads elsewhere would fail.
    QCOMPARE(QFileInfo(stored).absolutePath(), pictures);
    const QImage wide(stored);
    QCOMPARE(wide.size(), QSize(1124, 768));
    // The source is only 450 by 300, so blue here and at (890, 590) means that it was enlarged,
    // about twice in both directions.
    QCOMPARE(QColor(wide.pixel(450, 300)), QColor(0, 0, 200));
    QCOMPARE(QColor(wide.pixel(890, 590)), QColor(0, 0, 200));
    // The red row is still at y 0, so the picture starts at the top edge and was not cut or moved
    // down.
    QCOMPARE(QColor(wide.pixel(450, 0)).red(), 200);
    // The strip on the right, meant for the buttons, and the area below the picture are filled
    // with white.
    QCOMPARE(QColor(wide.pixel(1000, 100)), QColor(Qt::white));
    QCOMPARE(QColor(wide.pixel(450, 700)), QColor(Qt::white));
}

void TestTmpl17Config::backgroundNotWidenedIsStretched()
{
    vqtest::ModalAnswerer answerer;
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    // The proportions, 2 to 1, differ from those of the background, so a picture that was only
    // scaled to fit would miss the expected size.
    const QString png = makePng(title.filePath(QStringLiteral("velky.png")), QSize(2000, 1000), Qt::green);
    QVERIFY(!png.isEmpty());
    vq::Tmpl17Dialog dialog(folder, QStringLiteral("tmpl17.html"), nullptr);
    dialog.show();
    answerer.pushValue(png);
    answerer.push(QMessageBox::No);
    dialog.chooseBackground();
    const QString field = child<QLineEdit>(dialog, "bgImgEdit")->text();
    QVERIFY2(!field.isEmpty(), qPrintable(answerer.last().text));
    // When widening is refused the picture is stretched to the full 1124 by 768, and its
    // proportions are not kept.
    QCOMPARE(QImage(QDir::cleanPath(folder.absoluteFilePath(field))).size(), QSize(1124, 768));
    // A file that is no picture is imported without the question.
    const QString text = title.filePath(QStringLiteral("text.png"));
    writeFile(text, QStringLiteral("no picture"));
    // The count before the second choice; it may grow by one only, so no further dialog follows.
    const int asked = answerer.shown().size();
    answerer.pushValue(text);
    dialog.chooseBackground();
    QCOMPARE(answerer.shown().size(), asked + 1);
    // The field ends up empty, so the path of the first picture does not stay behind after the
    // failed choice.
    QVERIFY(child<QLineEdit>(dialog, "bgImgEdit")->text().isEmpty());
}

void TestTmpl17Config::failedWriteKeepsConfiguratorOpen()
{
    vqtest::ModalAnswerer answerer;
    QTemporaryDir title;
    const QDir folder = exerciseFolder(title);
    vq::Tmpl17Dialog dialog(folder, QStringLiteral("tmpl17.html"), nullptr);
    dialog.show();
    // Saving through the button needs a gap, so without content the click would be refused before
    // any write is tried.
    fillConfiguratorContent(&dialog);
    {
        // The lock lasts for this block only; the second save below depends on its release.
        vqtest::LockedFolder lock(folder.absolutePath());
        // Where the lock has no effect the write would succeed and prove nothing, so the test is
        // skipped.
        if (!lock.isLocked())
            QSKIP("the folder could not be locked");
        child<QPushButton>(dialog, "saveButton")->click();
        // A dialog that was not closed has the result Rejected from the start, so only its
        // visibility shows that it stayed open.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The system's error ends the text, without a full stop of its own.
        const QString path = folder.filePath(QStringLiteral("tmpl17_sample.xml"));
        QCOMPARE(answerer.last().text,
                 QStringLiteral("Nelze zapsat soubor %1:\n").arg(path) + vqtest::saveFileError(path));
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
    }
    // The failed attempt must leave no empty or partial file, which would be read at the next
    // opening.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("tmpl17_sample.xml"))));
    // The same dialog saves once the folder is writable, so the content entered survived the
    // failure.
    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestTmpl17Config::wizardBasicFinishWritesStartValues()
{
    vqtest::ModalAnswerer answerer;
    // The lambda runs while the wizard started from the menu is open, with the folder of its new
    // exercise. A failing check inside leaves only the lambda, and the outer QVERIFY takes the
    // helper's own result.
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl17Wizard>(17, answerer, [&](vq::Tmpl17Wizard &wizard, const QDir &folder) {
        const QString path = folder.filePath(QStringLiteral("tmpl17_sample.xml"));
        wizard.show();
        // Page Optional offers no colour swatches: their colours are written nowhere.
        for (const char *name : {"btnBgCol", "btnCropCol"}) {
            // The swatch may be missing or hidden; both mean that the user can't reach it.
            auto *swatch = wizard.findChild<QPushButton *>(QLatin1String(name));
            QVERIFY(!swatch || swatch->isHidden());
        }
        wizard.next();
        wizard.next();
        // The page ids start at 0, so two steps lead to the question page.
        QCOMPARE(wizard.currentId(), 2);
        // A question without a gap: the page says so and stays.
        wizard.next();
        QCOMPARE(wizard.currentId(), 2);
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        // Cleared so that the count after Finish holds only what Finish itself shows.
        answerer.clear();
        fillWizardContent(wizard.currentPage());
        wizard.next();
        // From page 2 the wizard goes straight to page 4, the last one; the basic path leaves out
        // page 3.
        QCOMPARE(wizard.currentId(), 4);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // "Zobrazit v konfigurátoru" is checked at start: the configurator
        // ran on the file (and was cancelled by the answerer).
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
        // Cleared again, so that the check below sees only messages from opening the configurator
        // on the wizard's file.
        answerer.clear();
        const QString xml = readAll(path);
        // This and the following checks pin the start values written when only the question was
        // filled in: empty header and task, black text, shuffle off.
        QVERIFY(xml.contains(QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"bg1.png\">")));
        QVERIFY(xml.contains(QLatin1String("<header left=\"60\" top=\"0\" width=\"700\" height=\"100\" font=\"Arial\" size=\"24\" color=\"#000000\"></header>")));
        QVERIFY(xml.contains(QLatin1String("color=\"#000000\" font=\"Arial\" size=\"20\" background=\"#ffffff\"></todo>")));
        QVERIFY(xml.contains(QLatin1String("font=\"Arial\" size=\"40\" color=\"#000000\" background=\"\" shuffle=\"off\">")));
        QCOMPARE(choicesElements(xml).size(), 1);
        QVERIFY(xml.contains(QLatin1String("<choices_area top=\"400\" left=\"0\" width=\"800\" height=\"400\" background=\"\" />")));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        {
            // The wizard's file must open in the configurator without any message and be accepted
            // for saving.
            vq::Tmpl17Dialog dialog(folder, QStringLiteral("tmpl17.html"), nullptr);
            dialog.show();
            QVERIFY(answerer.shown().isEmpty());
            child<QPushButton>(dialog, "saveButton")->click();
        }
        // The configurator writes its own layout: the header's top changes from the wizard's 0 to
        // 10, which also proves that the file was written anew.
        QVERIFY(readAll(path).contains(QLatin1String("<header left=\"60\" top=\"10\" ")));
    }));

    // The question page: a word made a gap with two choices, the second made
    // right and the first deleted by the configurator's clicks.
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl17Wizard>(17, answerer, [&](vq::Tmpl17Wizard &wizard, const QDir &folder) {
        const QString path = folder.filePath(QStringLiteral("tmpl17_sample.xml"));
        wizard.show();
        wizard.next();
        wizard.next();
        QTextEdit *question = wizard.pageQuestion->question;
        question->setPlainText(QStringLiteral("Kočka mňouká."));
        // The cursor is in no gap and nothing is selected, so there is nothing to make a gap from.
        QVERIFY(!wizard.pageQuestion->btnChoiceAdd->isEnabled());
        QVERIFY(selectWord(question, QStringLiteral("mňouká")));
        wizard.pageQuestion->btnChoiceAdd->click();
        // The first click made the gap from the selected word; with the cursor in it this one adds
        // a second choice.
        wizard.pageQuestion->btnChoiceAdd->click();
        vq::Tmpl17Model *gap = wizard.pageQuestion->gaps()->models().value(1);
        QVERIFY(gap);
        QCOMPARE(gap->choiceList.size(), 2);
        // Sets the value directly in the model, which is what the file is written from, without
        // going through the cell widget.
        gap->choiceList.at(1)->value = QStringLiteral("štěká");
        // Row 1 must be made right before row 0 is deleted. The deletion then moves it to row 0,
        // and rightRow has to follow from 1 to 0.
        wizard.pageQuestion->on_choicesTable_clicked(gap->index(1, 1));
        answerer.push(QMessageBox::Yes);
        wizard.pageQuestion->on_choicesTable_clicked(gap->index(0, 0));
        QCOMPARE(gap->choiceList.size(), 1);
        QCOMPARE(gap->rightRow, 0);
        wizard.next();
        wizard.button(QWizard::FinishButton)->click();
        const QString second = readAll(path);
        // The gap is named after its right choice, "štěká", and no longer after the word "mňouká"
        // it was made from.
        QVERIFY2(questionContent(second).startsWith(QStringLiteral("Kočka <choices for=\"štěká\"")), qPrintable(second));
        QVERIFY(second.contains(QStringLiteral("<label>Skóre:</label>")));
    }));
}

void TestTmpl17Config::wizardFailedWriteStaysOnLastPage()
{
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl17Wizard>(17, answerer, [&](vq::Tmpl17Wizard &wizard, const QDir &folder) {
        wizard.show();
        wizard.next();
        wizard.next();
        fillWizardContent(wizard.currentPage());
        wizard.next();
        QCOMPARE(wizard.currentId(), 4);
        // Asks for the configurator after Finish. This gives the check that none was run its
        // meaning, since without the option none would open anyway.
        wizard.setField(QStringLiteral("showConf"), true);
        {
            vqtest::LockedFolder lock(folder.absolutePath());
            if (!lock.isLocked())
                QSKIP("the folder could not be locked");
            wizard.button(QWizard::FinishButton)->click();
            // A failed write must not close the wizard: it stays visible on its last page, so what
            // was entered is kept.
            QVERIFY(wizard.isVisible());
            QCOMPARE(wizard.currentId(), 4);
            const QString path = wizard.configFilePath();
            QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
            // The wizard's message has other words than the configurator's and adds a full stop
            // after the system's error.
            QCOMPARE(answerer.last().text,
                     QStringLiteral("Nemohu zapsat soubor %1:\n%2.").arg(path, vqtest::saveFileError(path)));
            // No configurator was run.
            for (const auto &shown : answerer.shown())
                QVERIFY(shown.kind != QLatin1String("dialog"));
        }
    }));
}

// Creates the application object that the widgets need and runs the test slots. The moc file is
// included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(TestTmpl17Config)
#include "tst_tmpl17config.moc"
