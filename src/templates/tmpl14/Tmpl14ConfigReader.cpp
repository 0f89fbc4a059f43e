#include "templates/tmpl14/Tmpl14ConfigReader.h"

#include "app/Prompts.h"
#include "templates/common/ConfigXmlReading.h"
#include "titledb/TitleFileWriter.h"
#include "util/XmlNesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

QString quizReaderTr(const char *text)
{
    return QCoreApplication::translate("vq::Tmpl14Dialog", text);
}

// Returns false so that a caller can report a problem and leave in one statement.
bool quizFail(const QString &text)
{
    prompts::critical(nullptr, quizReaderTr("Chyba"), text, QMessageBox::Ok);
    return false;
}

bool quizMissing(const char *tag)
{
    return quizFail(quizReaderTr("Nenalezen tag %1.").arg(QLatin1String(tag)));
}

// With IncludeChildElements the text of nested tags is joined in; the default mode would raise an
// error at the first of them.
QString quizElementText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

bool quizReadHead(QXmlStreamReader &xml, Tmpl14Settings &s)
{
    if (!configXmlFindStart(xml, QStringLiteral("workspace")))
        return quizMissing("workspace");
    s.bgImg = configXmlAttr(xml, "background");
    configXmlReadColor(xml, s.bgColor);
    if (!configXmlFindStart(xml, QStringLiteral("header")))
        return quizMissing("header");
    configXmlReadColor(xml, s.hdrColor);
    configXmlReadFont(xml, s.hdrFont);
    s.hdrText = quizElementText(xml);
    if (!configXmlFindStart(xml, QStringLiteral("todo"))) {
        quizMissing("todo");
        s.todoText.clear();
        return true;
    }
    configXmlReadColor(xml, s.todoColor);
    configXmlReadFont(xml, s.todoFont);
    s.todoText = quizElementText(xml);
    return true;
}

// The secret word and the text before it, up to the end tag of solution.
bool quizReadSolution(QXmlStreamReader &xml, Tmpl14Settings &s, QString &word)
{
    s.solLabel.clear();
    // atEnd() is also true after a parse error, so broken XML leaves the loop and is reported as a
    // missing end tag.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            // The text can come in several pieces, before and after sol_label. Trimming drops the
            // line breaks around the word, while spaces inside it stay and matter in
            // quizReadQuestions.
            word += xml.text().toString().trimmed();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("sol_label")) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters())
                    s.solLabel += xml.text().toString();
                else if (xml.isEndElement() && xml.name() == QLatin1String("sol_label"))
                    break;
            }
            if (xml.atEnd())
                return quizMissing("/sol_label");
        } else if (xml.isEndElement() && xml.name() == QLatin1String("solution")) {
            return true;
        }
    }
    return quizMissing("/solution");
}

// The answer element the reader stands on, its text included.
bool quizReadAnswer(QXmlStreamReader &xml, Tmpl14QuestionRec &question, const QString &letter)
{
    const QString ch = configXmlAttr(xml, "char");
    // Accepts exactly one character, or the pair ch in any case.
    if (ch.size() != 1 && ch.toLower() != QLatin1String("ch"))
        return quizFail(quizReaderTr("Odpověď nemá vyplněný znak."));
    Tmpl14AnswerRec answer;
    answer.letter = ch;
    // Case is ignored, so an answer marked ch is right for the letter CH.
    answer.right = ch.toLower() == letter.toLower();
    answer.text = quizElementText(xml).trimmed();
    question.answers.append(answer);
    return true;
}

// The answers of the question just started, up to its end tag.
bool quizReadAnswers(QXmlStreamReader &xml, Tmpl14QuestionRec &question, const QString &letter)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("question"))
            return true;
        if (!xml.isStartElement())
            continue;
        if (xml.name() != QLatin1String("answer")) {
            // Skipped with all its content, so that an answer nested in a foreign element is not
            // taken for one of this question's.
            xml.skipCurrentElement();
            continue;
        }
        if (!quizReadAnswer(xml, question, letter))
            return false;
    }
    return quizMissing("/question");
}

bool quizReadQuestions(QXmlStreamReader &xml, const QString &word, bool joinDigraph,
                       QList<Tmpl14QuestionRec *> &questions)
{
    // Index of the next unused character of the word; it moves by two for a joined ch.
    int p = 0;
    const auto letterAt = [&word](int i) { return i < word.size() ? word.at(i) : QChar(0); };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("question_area")) {
            // Characters left over here mean that the file has fewer questions than the word
            // needs.
            if (p != word.size())
                return quizFail(quizReaderTr("Tajenka je delší než počet otázek."));
            return true;
        }
        if (!xml.isStartElement() || xml.name() != QLatin1String("question"))
            continue;
        if (p >= word.size())
            return quizFail(quizReaderTr("Počet otázek přesahuje délku tajenky."));
        QChar c = letterAt(p++);
        // A space in the word has no question element, so an empty record takes its place: "AB C"
        // with three elements gives four records.
        while (c == QLatin1Char(' ')) {
            questions.append(new Tmpl14QuestionRec);
            c = letterAt(p++);
        }
        QString letter(c);
        // With joining on, "CHATA" needs four questions, CH, A, T and A; without it, five.
        if (joinDigraph && c.toLower() == QLatin1Char('c') && p < word.size()
            && word.at(p).toLower() == QLatin1Char('h'))
            letter += word.at(p++);
        auto *question = new Tmpl14QuestionRec;
        // Appended before its answers are read, so the caller gets hold of the record even when
        // reading fails.
        questions.append(question);
        if (xml.readNext() == QXmlStreamReader::Characters) {
            question->text = xml.text().toString().trimmed();
        } else if (xml.isEndElement()) {
            // The end tag of an empty question is already consumed; quizReadAnswers would run on
            // to the end of the next one.
            continue;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("answer")) {
            // The first answer follows the start tag directly.
            if (!quizReadAnswer(xml, *question, letter))
                return false;
        } else if (xml.isStartElement()) {
            xml.skipCurrentElement();
        }
        if (!quizReadAnswers(xml, *question, letter))
            return false;
    }
    return quizMissing("/question_area");
}

} // namespace

bool tmpl14ReadConfig(const QString &path, Tmpl14Settings &s, QList<Tmpl14QuestionRec *> &questions)
{
    // The texts are read with their markup, by a reader that calls itself
    // for every nested element: a file nested too deep is not read.
    QByteArray data;
    if (!readTitleXml(path, &data))
        return quizFail(quizReaderTr("Konfiguraci \"%1\" se nepodařilo načíst.").arg(QDir::toNativeSeparators(path)));
    QXmlStreamReader head(data);
    if (!quizReadHead(head, s))
        return false;

    QXmlStreamReader xml(data);
    if (!configXmlFindStart(xml, QStringLiteral("solution")))
        return quizMissing("solution");
    s.onTheFly = configXmlAttr(xml, "on_the_fly").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    const bool joinDigraph = configXmlAttr(xml, "use_ch").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    QString word;
    if (!quizReadSolution(xml, s, word))
        return false;
    if (!configXmlFindStart(xml, QStringLiteral("question_area")))
        return quizMissing("question_area");
    if (!quizReadQuestions(xml, word, joinDigraph, questions))
        return false;
    if (!configXmlFindStart(xml, QStringLiteral("timer")))
        return quizMissing("timer");
    // The match is exact, unlike that of on_the_fly: "On" counts as off.
    s.showTime = configXmlAttr(xml, "show") == QLatin1String("on");
    if (!configXmlFindStart(xml, QStringLiteral("counter")))
        return quizMissing("counter");
    s.showScore = configXmlAttr(xml, "show") == QLatin1String("on");
    return true;
}

} // namespace vq
