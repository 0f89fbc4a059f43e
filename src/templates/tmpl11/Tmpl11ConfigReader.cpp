#include "templates/tmpl11/Tmpl11ConfigReader.h"

#include "app/Prompts.h"
#include "titledb/TitleFileWriter.h"
#include "util/XmlNesting.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

QString readerTr(const char *text)
{
    return QCoreApplication::translate("vq::Tmpl11Dialog", text);
}

void readerMissing(const QString &tag, bool critical = true)
{
    const QString text = readerTr("Nenalezen tag %1.").arg(tag);
    if (critical)
        prompts::critical(nullptr, readerTr("Chyba"), text, QMessageBox::Ok);
    else
        prompts::warning(nullptr, readerTr("Chyba"), text, QMessageBox::Ok);
}

// Elements are sought by name from the current position; a section may be
// read again from the start. A fault in the document ends a search as the
// end of the document would.
class QuizXml
{
public:
    explicit QuizXml(const QByteArray &bytes) : bytes(bytes), xml(bytes) {}

    // clear() drops the data along with the position, so the bytes are handed over again. This is
    // why they are kept beside the reader.
    void restart()
    {
        xml.clear();
        xml.addData(bytes);
    }

    // False at the end and on a fault alike, so loops built on it stop in both cases.
    bool next()
    {
        if (xml.atEnd())
            return false;
        xml.readNext();
        return !xml.hasError() && xml.tokenType() != QXmlStreamReader::Invalid;
    }

    // Moves on before it compares, so the element under the reader is not found again. A failed
    // search leaves the reader at the end or on a fault, and a later search needs restart() first.
    bool find(const QString &name)
    {
        while (next()) {
            if (xml.isStartElement() && xml.name() == name)
                return true;
        }
        return false;
    }

    QString attr(const char *name) const { return xml.attributes().value(QLatin1String(name)).toString(); }

    QByteArray bytes;
    QXmlStreamReader xml;
};

// The stored form of a typed no-break space is read as a blank.
QString readerText(const QString &text)
{
    // Trimming comes first, so a blank stored as "&nbsp;" at either end is kept: "&nbsp;a" becomes
    // " a".
    QString s = text.trimmed();
    s.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return s;
}

// Family and size are taken separately, and an unusable one leaves the font as it was: a size of
// "0" or "abc" changes nothing.
void readerFont(QFont &font, const QString &family, const QString &size)
{
    if (!family.isEmpty())
        font.setFamily(family);
    bool ok = false;
    const int points = size.toInt(&ok);
    if (!size.isEmpty() && ok && points > 0)
        font.setPointSize(points);
}

// A missing or unknown colour leaves the default in place.
void readerColor(QColor &color, const QString &name)
{
    const QColor c(name);
    if (!name.isEmpty() && c.isValid())
        color = c;
}

// Finds the question's category by name, or adds it at the end of the list. The first question to
// name a category therefore settles its font size and card picture; those given by later questions
// are not looked at.
void readerCategory(QuizXml &r, Tmpl11QuestionData *q, QList<Tmpl11Category> &categories)
{
    // Cut before it is compared, so names that agree in their first 40 characters are one
    // category.
    const QString name = r.attr("category").left(tmpl11CategoryNameLength);
    if (name.isEmpty())
        return;
    for (int i = 0; i < categories.size(); ++i) {
        if (categories.at(i).name == name) {
            q->category = i;
            return;
        }
    }
    // A sixth name is reported and dropped; the question stays and its category index is left
    // untouched.
    if (categories.size() >= tmpl11MaxCategories) {
        prompts::warning(nullptr, readerTr("Varování"),
                         readerTr("Ignoruji nadpočetnou kategorii \"%1\".").arg(name), QMessageBox::Ok);
        return;
    }
    categories.append({name, r.attr("cat_font_size"), r.attr("card_bg")});
    q->category = categories.size() - 1;
}

// The answer under the reader's position; the reader stays on its end.
Tmpl11AnswerData readerAnswer(QuizXml &r)
{
    Tmpl11AnswerData a;
    // The attributes belong to the start tag and must be read before readElementText() moves the
    // reader to the end tag.
    a.correct = r.attr("type").compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0;
    setFileSelectPath(a.audio, r.attr("audio"));
    setFileSelectPath(a.image, r.attr("image"));
    setFileSelectPath(a.video, r.attr("video"));
    readerFont(a.font, r.attr("font"), r.attr("size"));
    readerColor(a.color, r.attr("color"));
    readerColor(a.background, r.attr("background_color"));
    a.text = readerText(r.xml.readElementText(QXmlStreamReader::IncludeChildElements));
    return a;
}

enum class QuestionEnd { Done, Broken };

// Expects the reader on the question's start tag and returns Done with it on the end tag. Broken
// means that the document ended or was faulty first; q then holds what had been read so far.
QuestionEnd readerQuestion(QuizXml &r, Tmpl11QuestionData *q, QList<Tmpl11Category> &categories)
{
    setFileSelectPath(q->audio, r.attr("audio"));
    setFileSelectPath(q->image, r.attr("image"));
    setFileSelectPath(q->video, r.attr("video"));
    q->multiple = r.attr("multiple") == QLatin1String("on");
    q->questionVertical = r.attr("question_layout") == QLatin1String("vertical");
    q->answersVertical = r.attr("answer_layout") == QLatin1String("vertical");
    q->points = r.attr("value").toInt();
    readerCategory(r, q, categories);
    readerFont(q->font, r.attr("font"), r.attr("size"));
    readerColor(q->color, r.attr("color"));
    if (!r.next())
        return QuestionEnd::Broken;
    // The question's own text is the run of characters right after its start tag. Characters that
    // follow a child element are passed over by the loop.
    if (r.xml.isCharacters())
        q->text = readerText(r.xml.text().toString());
    // The current token is examined before the reader advances, because the step above may already
    // have landed on a child element or, in an empty question, on the end tag.
    while (true) {
        if (r.xml.isEndElement() && r.xml.name() == QLatin1String("question"))
            return QuestionEnd::Done;
        if (r.xml.isStartElement()) {
            if (r.xml.name() == QLatin1String("opt_img_area")) {
                setFileSelectPath(q->image2, r.attr("src"));
            } else if (r.xml.name() == QLatin1String("answer")) {
                q->answers.append(readerAnswer(r));
                if (r.xml.hasError())
                    return QuestionEnd::Broken;
            } else {
                // Skips the unknown element with all it contains, so an answer nested in it is not
                // taken for one of the question's.
                r.xml.skipCurrentElement();
                if (r.xml.hasError())
                    return QuestionEnd::Broken;
            }
        }
        if (!r.next())
            return QuestionEnd::Broken;
    }
}

} // namespace

bool tmpl11ReadConfig(const QString &path, Tmpl11Settings &s, QList<Tmpl11QuestionData *> &questions,
                      QList<Tmpl11Category> &categories)
{
    QByteArray bytes;
    if (!readTitleXml(path, &bytes)) {
        prompts::critical(nullptr, readerTr("Chyba"), readerTr("Konfiguraci se nepodařilo načíst."),
                          QMessageBox::Ok);
        return false;
    }
    QuizXml r(bytes);

    if (!r.find(QStringLiteral("workspace"))) {
        readerMissing(QStringLiteral("workspace"));
        return false;
    }
    s.background = r.attr("background");
    // An attribute that is missing or empty keeps the setting the caller passed in. Text that is
    // no number becomes "0".
    if (!r.attr("mode_es5").isEmpty())
        s.modeEs5 = QString::number(r.attr("mode_es5").toInt());
    if (!r.attr("random_questions").isEmpty())
        s.randomQuestions = r.attr("random_questions") == QLatin1String("on");
    if (!r.attr("random_answers").isEmpty())
        s.randomAnswers = r.attr("random_answers") == QLatin1String("on");
    if (QColor(r.attr("color")).isValid())
        s.bgColor = QColor(r.attr("color"));
    // Without a title page the players and card settings are not read and keep their defaults.
    if (r.attr("title_page") == QLatin1String("on")) {
        s.titlePage = true;
        s.twoPlayers = r.attr("two_players").toLower() == QLatin1String("on");
        s.cardBg = r.attr("card_bg");
        s.cardTextColor = QColor(r.attr("card_text_color"));
    }

    if (!r.find(QStringLiteral("header"))) {
        readerMissing(QStringLiteral("header"));
        return false;
    }
    if (QColor(r.attr("color")).isValid())
        s.hdrColor = QColor(r.attr("color"));
    readerFont(s.hdrFont, r.attr("font"), r.attr("size"));
    s.hdrText = r.xml.readElementText(QXmlStreamReader::IncludeChildElements);

    // The one element that may be missing: the author is warned and reading goes on.
    if (!r.find(QStringLiteral("todo"))) {
        readerMissing(QStringLiteral("todo"), false);
    } else {
        if (QColor(r.attr("color")).isValid())
            s.todoColor = QColor(r.attr("color"));
        readerFont(s.todoFont, r.attr("font"), r.attr("size"));
        s.todoText = r.xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }

    r.restart();
    if (!r.find(QStringLiteral("question_area"))) {
        readerMissing(QStringLiteral("question_area"));
        return false;
    }
    const int count = r.attr("count").toInt();
    // These two are on unless the file says "off", so a file without them reads as on.
    s.numerate = r.attr("numerate") != QLatin1String("off");
    s.symbols = r.attr("symbols") != QLatin1String("off");
    // Other elements in the area are stepped through until a question or the area's end turns up.
    while (true) {
        if (!r.next()) {
            readerMissing(QStringLiteral("/question_area"));
            return false;
        }
        if (r.xml.isEndElement() && r.xml.name() == QLatin1String("question_area"))
            break;
        if (!r.xml.isStartElement() || r.xml.name() != QLatin1String("question"))
            continue;
        auto *q = new Tmpl11QuestionData;
        q->points = 1;
        // Appended before it is read, so the caller owns the question even when reading breaks off
        // inside it.
        questions.append(q);
        if (readerQuestion(r, q, categories) == QuestionEnd::Broken) {
            readerMissing(QStringLiteral("/question"));
            return false;
        }
    }
    // A missing or non-numeric count gives 0, and so does a negative one.
    s.readCount = qMax(0, count);

    // Sought from the end of the question area onwards, so timer must stand after it and counter
    // after timer.
    if (!r.find(QStringLiteral("timer"))) {
        readerMissing(QStringLiteral("timer"));
        return false;
    }
    s.timer = r.attr("show") == QLatin1String("on");
    if (!r.find(QStringLiteral("counter"))) {
        readerMissing(QStringLiteral("counter"));
        return false;
    }
    s.score = r.attr("show") == QLatin1String("on");

    // From the start again, so evaluation may stand anywhere in the document.
    r.restart();
    if (!r.find(QStringLiteral("evaluation"))) {
        readerMissing(QStringLiteral("evaluation"));
        return false;
    }
    if (!r.attr("score_evaluation").isEmpty())
        s.pointsEval = r.attr("score_evaluation") == QLatin1String("on");
    if (!r.attr("text_evaluation").isEmpty())
        s.textEval = r.attr("text_evaluation") == QLatin1String("on");
    return true;
}

} // namespace vq
