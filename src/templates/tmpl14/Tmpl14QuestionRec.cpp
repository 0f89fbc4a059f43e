/*
 * Derives the secret word from the questions and judges whether it can be spelt. The functions
 * build on one another: tmpl14RightLetter picks a question's letter, cleaned by
 * tmpl14EffectiveLetter, and the word, the "ch" tests and the final check use that result.
 */
#include "templates/tmpl14/Tmpl14QuestionRec.h"

#include <QCoreApplication>

namespace vq {

// Accepts one character that is not a space, or "ch" in any mix of case. "Ch" passes; an empty
// text, " " and "ab" do not.
bool tmpl14LetterValid(const QString &letter)
{
    if (letter.size() == 1)
        return !letter.at(0).isSpace();
    return letter.size() == 2 && letter.toLower() == QLatin1String("ch");
}

QString tmpl14EffectiveLetter(const QString &letter)
{
    return tmpl14LetterValid(letter) ? letter : QStringLiteral("_");
}

// The first answer marked right decides. Without one the result is false and *letter is left
// untouched.
bool tmpl14RightLetter(const Tmpl14QuestionRec &question, QString *letter)
{
    for (const Tmpl14AnswerRec &answer : question.answers) {
        if (answer.right) {
            *letter = tmpl14EffectiveLetter(answer.letter);
            return true;
        }
    }
    return false;
}

// One piece per question: a space for an empty text, "_" if no answer is right. Letters A, an
// empty question, then B give "A B"; trimming drops spaces from empty questions at either end.
QString tmpl14SolutionText(const QList<Tmpl14QuestionRec *> &questions)
{
    QString word;
    for (const Tmpl14QuestionRec *question : questions) {
        QString letter;
        if (question->text.isEmpty())
            word += QLatin1Char(' ');
        else if (tmpl14RightLetter(*question, &letter))
            word += letter;
        else
            word += QLatin1Char('_');
    }
    return word.trimmed();
}

bool tmpl14UsesCh(const QList<Tmpl14QuestionRec *> &questions)
{
    for (const Tmpl14QuestionRec *question : questions) {
        QString letter;
        if (tmpl14RightLetter(*question, &letter) && letter.toLower() == QLatin1String("ch"))
            return true;
    }
    return false;
}

// Looks for "c" directly followed by "h" as separate letters, in any case. C, H gives true; C, CH,
// H gives false, because the digraph resets afterC.
bool tmpl14HasCThenH(const QList<Tmpl14QuestionRec *> &questions)
{
    bool afterC = false;
    for (const Tmpl14QuestionRec *question : questions) {
        QString letter;
        if (!tmpl14RightLetter(*question, &letter))
            continue;
        letter = letter.toLower();
        if (letter == QLatin1String("ch"))
            afterC = false;
        else if (afterC && letter == QLatin1String("h"))
            return true;
        else
            afterC = letter == QLatin1String("c");
    }
    return false;
}

// Returns the message for the first problem found, or an empty string if the word can be spelt.
QString tmpl14QuestionsMissing(const QList<Tmpl14QuestionRec *> &questions)
{
    // Free functions have no tr(), so the translation context is named here.
    const auto text = [](const char *source) { return QCoreApplication::translate("Tmpl14QuestionRec", source); };
    bool asked = false;
    for (int row = 0; row < questions.size(); ++row) {
        const Tmpl14QuestionRec *question = questions.at(row);
        // A question without text stands for a space of the secret word.
        if (question->text.isEmpty())
            continue;
        asked = true;
        QString letter;
        if (!tmpl14RightLetter(*question, &letter))
            return text("Otázka %1 nemá správnou odpověď: označte ji tlačítkem \"Odpovědi\".").arg(row + 1);
        // True for an unusable letter and equally for a typed "_", which tmpl14LetterValid
        // accepts.
        if (letter == QLatin1String("_"))
            return text("Správná odpověď otázky %1 nedává tajence žádné písmeno: zadejte je tlačítkem "
                        "\"Odpovědi\".")
                .arg(row + 1);
    }
    // Reached with an empty list or one whose questions all lack text.
    if (!asked)
        return text("Kvíz nemá žádnou otázku: přidejte otázku tlačítkem \"Nová otázka\" a napište její text.");
    return QString();
}

} // namespace vq
