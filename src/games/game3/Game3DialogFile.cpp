// The configuration file of game 3: writing and reading.

#include "games/game3/Game3Dialog.h"
#include "ui_Game3Dialog.h"

#include "games/common/GameConfigFile.h"
#include "games/common/SkipToEndElement.h"

#include <QApplication>
#include <QFile>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char g3cfgSchemaHost[] = "http://www.folvex.cz";

// The value has to arrive as a QString. A bare string literal would pick the bool overload,
// because pointer to bool is a standard conversion and ranks above building a QString, and the
// file would then say "true".
QString g3cfgAttr(const char *name, const QString &value)
{
    // Escaping turns <, >, & and the double quote into entities, so a value such as a"b does not
    // end the attribute early. The stream reader turns them back on loading.
    return QLatin1String(name) + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
}

QString g3cfgAttr(const char *name, int value)
{
    return g3cfgAttr(name, QString::number(value));
}

QString g3cfgAttr(const char *name, bool value)
{
    return g3cfgAttr(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// A colour never set validly is written black.
QString g3cfgColour(const QColor &color)
{
    // name() gives #rrggbb, so an alpha value is not kept in the file.
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

// A missing attribute and an empty one look the same to the callers: both give an empty string.
QString g3cfgText(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

// A missing attribute or one that is no number gives 0. Where 0 must not be taken over, the caller
// checks for it, as readMenuLine does with the size.
int g3cfgInt(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toInt();
}

// Just the exact lower-case "true" counts, which is what g3cfgAttr writes; "1", "True" or a
// missing attribute read as false.
bool g3cfgFlag(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)) == QLatin1String("true");
}

// A missing or unknown colour leaves the QColor invalid. The loader stores it like that, and
// g3cfgColour turns it into black for the button and for the next save.
QColor g3cfgColourAttr(const QXmlStreamReader &reader, const char *name)
{
    QColor color;
    color.setNamedColor(g3cfgText(reader, name));
    return color;
}

void g3cfgRestyle(QPushButton *button, const QColor &color)
{
    button->setStyleSheet(QStringLiteral("background: ") + g3cfgColour(color));
}

} // namespace

// The text goes between the tags, not into an attribute, because readMenuLine fetches it with
// readElementText. A font sized in pixels has a pointSize of -1, which readMenuLine ignores when
// the file is loaded.
QString Game3Dialog::menuLineXml(const char *name, const QFont &font, const QColor &color, const QString &text) const
{
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char(' ') + g3cfgAttr("font", font.family())
           + QLatin1Char(' ') + g3cfgAttr("size", font.pointSize()) + QLatin1Char(' ')
           + g3cfgAttr("color", g3cfgColour(color)) + QLatin1Char('>') + text.toHtmlEscaped() + QStringLiteral("</")
           + QLatin1String(name) + QStringLiteral(">\n");
}

// Each ticked operation is stored twice: as a sign in the operations attribute, from which
// readMath sets the check boxes, and as an element with its ranges, which readOperation loads. The
// signs here and in readMath must stay the same; multiplication is the letter x.
QString Game3Dialog::mathXml() const
{
    QString operations;
    if (ui->cbAdd->isChecked())
        operations += QLatin1Char('+');
    if (ui->cbSubtract->isChecked())
        operations += QLatin1Char('-');
    if (ui->cbMultiply->isChecked())
        operations += QLatin1Char('x');
    if (ui->cbDivide->isChecked())
        operations += QLatin1Char('/');
    // With adding and dividing ticked this gives operations="+/", followed by an add and a divide
    // element. The ranges of unticked operations are not saved.
    QString xml = QStringLiteral("<math ") + g3cfgAttr("operations", operations) + QStringLiteral(">\n");
    if (ui->cbAdd->isChecked())
        xml += QStringLiteral("<add ") + g3cfgAttr("min", ui->sbAddMin->value()) + QLatin1Char(' ')
               + g3cfgAttr("max", ui->sbAddMax->value()) + QLatin1Char(' ')
               + g3cfgAttr("over_ten", ui->cbAddOverTen->isChecked()) + QStringLiteral(" />\n");
    if (ui->cbSubtract->isChecked())
        xml += QStringLiteral("<subtract ") + g3cfgAttr("first_min", ui->sbSubtractFirstMin->value()) + QLatin1Char(' ')
               + g3cfgAttr("first_max", ui->sbSubtractFirstMax->value()) + QLatin1Char(' ')
               + g3cfgAttr("second_min", ui->sbSubtractSecondMin->value()) + QLatin1Char(' ')
               + g3cfgAttr("second_max", ui->sbSubtractSecondMax->value()) + QLatin1Char(' ')
               + g3cfgAttr("negative", ui->cbSubtractNegative->isChecked()) + QStringLiteral(" />\n");
    if (ui->cbMultiply->isChecked())
        xml += QStringLiteral("<multiply ") + g3cfgAttr("min", ui->sbMultiplyMin->value()) + QLatin1Char(' ')
               + g3cfgAttr("max", ui->sbMultiplyMax->value()) + QStringLiteral(" />\n");
    if (ui->cbDivide->isChecked())
        xml += QStringLiteral("<divide ") + g3cfgAttr("first_min", ui->sbDivideFirstMin->value()) + QLatin1Char(' ')
               + g3cfgAttr("first_max", ui->sbDivideFirstMax->value()) + QLatin1Char(' ')
               + g3cfgAttr("second_min", ui->sbDivideSecondMin->value()) + QLatin1Char(' ')
               + g3cfgAttr("second_max", ui->sbDivideSecondMax->value()) + QLatin1Char(' ')
               + g3cfgAttr("float", ui->cbDivideFloat->isChecked()) + QStringLiteral(" />\n");
    return xml + QStringLiteral("</math>\n\n");
}

// Questions and answers are written in list order, and readXml appends them in file order, so the
// order survives saving and loading.
QString Game3Dialog::questionsXml() const
{
    QString xml = QStringLiteral("<questions>\n");
    for (const Game3Question &question : questions) {
        xml += QStringLiteral("<question ") + g3cfgAttr("src", question.text) + QStringLiteral(">\n");
        for (const Game3Answer &answer : question.answers) {
            // Empty rows of the answers dialog are no answers.
            if (answer.text.isEmpty())
                continue;
            xml += QStringLiteral("<answer ") + g3cfgAttr("src", answer.text) + QLatin1Char(' ')
                   + g3cfgAttr("correct", answer.correct) + QStringLiteral(" />\n");
        }
        xml += QStringLiteral("</question>\n");
    }
    return xml + QStringLiteral("</questions>\n\n");
}

// Builds the whole file as text from the widgets and from the fonts and colours kept in the
// dialog. The element and attribute names are a contract with readXml and its helpers: a name
// changed here but not there is skipped or read as empty or 0 on loading.
QString Game3Dialog::toXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(g3cfgSchemaHost)
           + QStringLiteral("/xsd/game3.xsd\"\n");
    xml += QStringLiteral("   ") + g3cfgAttr("background", ui->leBg->text()) + QLatin1Char(' ')
           + g3cfgAttr("background_color", g3cfgColour(bgColor)) + QLatin1Char(' ')
           + g3cfgAttr("lanes", ui->sbLanes->value()) + QLatin1Char(' ') + g3cfgAttr("speed", ui->sbRoadSpeed->value())
           + QLatin1Char(' ') + g3cfgAttr("speed_min", ui->sbRoadSpeedMin->value()) + QLatin1Char(' ')
           + g3cfgAttr("speed_max", ui->sbRoadSpeedMax->value()) + QLatin1Char(' ')
           + g3cfgAttr("view", ui->rbViewTop->isChecked() ? QStringLiteral("top") : QStringLiteral("behind"))
           + QStringLiteral(">\n\n");
    xml += QStringLiteral("<menu ") + g3cfgAttr("background", ui->menuBg->text()) + QLatin1Char(' ')
           + g3cfgAttr("background_color", g3cfgColour(menuColor)) + QStringLiteral(">\n");
    xml += menuLineXml("header", headerFont, headerColor, ui->header->text());
    xml += menuLineXml("todo", todoFont, todoColor, ui->todo->text());
    xml += menuLineXml("play", playFont, playColor, ui->playText->text());
    xml += QStringLiteral("</menu>\n\n");
    xml += QStringLiteral("<car ") + g3cfgAttr("fuel_max", ui->sbFuelMax->value()) + QLatin1Char(' ')
           + g3cfgAttr("fuel_bonus", ui->sbFuelBonus->value()) + QLatin1Char(' ')
           + g3cfgAttr("fuel_penalty", ui->sbFuelPenalty->value()) + QLatin1Char(' ')
           + g3cfgAttr("speed", ui->sbCarSpeed->value()) + QStringLiteral("/>\n\n");
    // Index 0 is image, 2 is square, and 1 or no selection (-1) is written as circle. readItem
    // holds the reverse mapping, so a change in the order of the combo box entries touches both.
    const int type = ui->cbAnswerType->currentIndex();
    const QString typeName = type == 0 ? QStringLiteral("image")
                                       : (type == 2 ? QStringLiteral("square") : QStringLiteral("circle"));
    // An image item carries src and the other two carry color, never both; readItem picks the
    // attribute by the same rule.
    xml += QStringLiteral("<item ") + g3cfgAttr("type", typeName) + QLatin1Char(' ')
           + (type == 0 ? g3cfgAttr("src", ui->answerImage->text()) : g3cfgAttr("color", g3cfgColour(answerColor)))
           + QStringLiteral("/>\n\n");
    // The presence of the element is itself the setting: readXml ticks the box when it meets math
    // or questions, and leaves the box as it was when the element is absent.
    if (ui->cbMath->isChecked())
        xml += mathXml();
    if (ui->cbQuestions->isChecked())
        xml += questionsXml();
    xml += QStringLiteral("</game>");
    return xml;
}

bool Game3Dialog::saveConfig()
{
    return writeGameConfig(this, configPath, toXml());
}

// When the file does not open, the widgets keep their present values. Otherwise values are
// overwritten as their elements turn up, while questions are added to the list already there.
void Game3Dialog::loadConfig()
{
    QFile file(configPath);
    if (!openGameConfig(file, true))
        return;
    QXmlStreamReader reader(&file);
    // The outermost call has no parent element to close, so it runs until the document ends or the
    // reader stops on an error.
    readXml(reader, QString());
}

void Game3Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    skipToEndTag(reader, name, "vq::Game3Dialog");
}

// Takes just the attributes of the game element; its children are left to the recursive readXml
// call that follows. Spin boxes clamp what they are given, so a missing number, read as 0, becomes
// the nearest value the box allows.
void Game3Dialog::readGame(QXmlStreamReader &reader)
{
    // One by one through the speed coupling, as if typed.
    ui->sbLanes->setValue(g3cfgInt(reader, "lanes"));
    ui->sbRoadSpeed->setValue(g3cfgInt(reader, "speed"));
    ui->sbRoadSpeedMin->setValue(g3cfgInt(reader, "speed_min"));
    ui->sbRoadSpeedMax->setValue(g3cfgInt(reader, "speed_max"));
    ui->leBg->setText(g3cfgText(reader, "background"));
    bgColor = g3cfgColourAttr(reader, "background_color");
    g3cfgRestyle(ui->btnBgColor, bgColor);
    // An unknown or missing view leaves the radio buttons as they are.
    const QString view = g3cfgText(reader, "view");
    if (view == QLatin1String("top"))
        ui->rbViewTop->setChecked(true);
    else if (view == QLatin1String("behind"))
        ui->rbViewBehind->setChecked(true);
}

void Game3Dialog::readMenuLine(QXmlStreamReader &reader, QFont &font, QColor &color, QPushButton *button,
                               QLineEdit *edit)
{
    const QString family = g3cfgText(reader, "font");
    // Without a family the application's own font is used; without a positive size the font keeps
    // the size it had.
    font.setFamily(family.isEmpty() ? QApplication::font().family() : family);
    const int size = g3cfgInt(reader, "size");
    if (size > 0)
        font.setPointSize(size);
    color = g3cfgColourAttr(reader, "color");
    g3cfgRestyle(button, color);
    // This has to come last: readElementText moves the reader on to the end tag, where the
    // attributes of the start tag are gone. Text inside child elements is included.
    edit->setText(reader.readElementText(QXmlStreamReader::IncludeChildElements));
}

// An unknown type, say "triangle", keeps index 0 without touching the combo box, and its src still
// lands in answerImage. For image and unknown types answerColor stays as it was.
void Game3Dialog::readItem(QXmlStreamReader &reader)
{
    const QString type = g3cfgText(reader, "type");
    int index = 0;
    if (type == QLatin1String("circle"))
        index = 1;
    else if (type == QLatin1String("square"))
        index = 2;
    if (index != 0 || type == QLatin1String("image"))
        ui->cbAnswerType->setCurrentIndex(index);
    if (index == 0) {
        ui->answerImage->setText(g3cfgText(reader, "src"));
    } else {
        answerColor = g3cfgColourAttr(reader, "color");
        g3cfgRestyle(ui->btnAnswerColor, answerColor);
    }
}

// Sets all four operation boxes in both directions, so an operation missing from the attribute is
// unticked. The ranges follow later, from the child elements.
void Game3Dialog::readMath(QXmlStreamReader &reader)
{
    ui->cbMath->setChecked(true);
    const QString operations = g3cfgText(reader, "operations");
    ui->cbAdd->setChecked(operations.contains(QLatin1Char('+')));
    ui->cbSubtract->setChecked(operations.contains(QLatin1Char('-')));
    ui->cbMultiply->setChecked(operations.contains(QLatin1Char('x')));
    ui->cbDivide->setChecked(operations.contains(QLatin1Char('/')));
}

// The last branch takes whatever is not add, subtract or multiply. That works because readXml lets
// just four names through; a further operation needs a branch here as well as its name there.
void Game3Dialog::readOperation(QXmlStreamReader &reader, const QString &name)
{
    if (name == QLatin1String("add")) {
        ui->sbAddMin->setValue(g3cfgInt(reader, "min"));
        ui->sbAddMax->setValue(g3cfgInt(reader, "max"));
        ui->cbAddOverTen->setChecked(g3cfgFlag(reader, "over_ten"));
    } else if (name == QLatin1String("subtract")) {
        ui->sbSubtractFirstMin->setValue(g3cfgInt(reader, "first_min"));
        ui->sbSubtractFirstMax->setValue(g3cfgInt(reader, "first_max"));
        ui->sbSubtractSecondMin->setValue(g3cfgInt(reader, "second_min"));
        ui->sbSubtractSecondMax->setValue(g3cfgInt(reader, "second_max"));
        ui->cbSubtractNegative->setChecked(g3cfgFlag(reader, "negative"));
    } else if (name == QLatin1String("multiply")) {
        ui->sbMultiplyMin->setValue(g3cfgInt(reader, "min"));
        ui->sbMultiplyMax->setValue(g3cfgInt(reader, "max"));
    } else {
        ui->sbDivideFirstMin->setValue(g3cfgInt(reader, "first_min"));
        ui->sbDivideFirstMax->setValue(g3cfgInt(reader, "first_max"));
        ui->sbDivideSecondMin->setValue(g3cfgInt(reader, "second_min"));
        ui->sbDivideSecondMax->setValue(g3cfgInt(reader, "second_max"));
        ui->cbDivideFloat->setChecked(g3cfgFlag(reader, "float"));
    }
    // Moves on to the end tag, so that the loop in readXml continues with the next sibling. The
    // reader reports an end element for self-closing tags too.
    skipElement(reader, name);
}

// Reads the children of parentName and returns at its end tag. Elements with children call this
// again with their own name, and the others are consumed by a helper or by skipElement, so each
// level meets its own end tag. For questions the calls nest as game, questions, question, and each
// answer is handled in the innermost one.
void Game3Dialog::readXml(QXmlStreamReader &reader, const QString &parentName)
{
    for (;;) {
        reader.readNext();
        // atEnd() is also true after a parse error, so a broken file ends every level of the
        // recursion; what was read before the error stays in the widgets.
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const bool inMenu = parentName == QLatin1String("menu");
        if (name == QLatin1String("game")) {
            readGame(reader);
            readXml(reader, name);
        } else if (name == QLatin1String("menu")) {
            ui->menuBg->setText(g3cfgText(reader, "background"));
            menuColor = g3cfgColourAttr(reader, "background_color");
            g3cfgRestyle(ui->btnMenuColor, menuColor);
            readXml(reader, name);
        } else if (inMenu && name == QLatin1String("header")) {
            readMenuLine(reader, headerFont, headerColor, ui->btnHeaderColor, ui->header);
        } else if (inMenu && name == QLatin1String("todo")) {
            readMenuLine(reader, todoFont, todoColor, ui->btnTodoColor, ui->todo);
        } else if (inMenu && name == QLatin1String("play")) {
            readMenuLine(reader, playFont, playColor, ui->btnPlayColor, ui->playText);
        } else if (name == QLatin1String("car")) {
            ui->sbFuelMax->setValue(g3cfgInt(reader, "fuel_max"));
            ui->sbFuelBonus->setValue(g3cfgInt(reader, "fuel_bonus"));
            ui->sbFuelPenalty->setValue(g3cfgInt(reader, "fuel_penalty"));
            ui->sbCarSpeed->setValue(g3cfgInt(reader, "speed"));
            skipElement(reader, name);
        } else if (name == QLatin1String("item")) {
            readItem(reader);
            // The item has no children of interest; this call runs on to its end tag.
            readXml(reader, name);
        } else if (name == QLatin1String("questions")) {
            ui->cbQuestions->setChecked(true);
            readXml(reader, name);
        } else if (name == QLatin1String("math")) {
            readMath(reader);
            readXml(reader, name);
        } else if (parentName == QLatin1String("math")
                   && (name == QLatin1String("add") || name == QLatin1String("subtract")
                       || name == QLatin1String("multiply") || name == QLatin1String("divide"))) {
            readOperation(reader, name);
        } else if (parentName == QLatin1String("questions") && name == QLatin1String("question")) {
            Game3Question question;
            question.text = g3cfgText(reader, "src");
            // The question must be in the list before the recursive call below, because its
            // answers are appended to questions.last().
            questions.append(question);
            addQuestionRow(question.text);
            readXml(reader, name);
        } else if (parentName == QLatin1String("question") && name == QLatin1String("answer") && !questions.isEmpty()) {
            Game3Answer answer;
            answer.text = g3cfgText(reader, "src");
            answer.correct = g3cfgFlag(reader, "correct");
            // Goes to the question opened most recently, which is the enclosing one.
            questions.last().answers.append(answer);
            skipElement(reader, name);
        } else {
            skipElement(reader, name);
        }
    }
}

} // namespace vq
