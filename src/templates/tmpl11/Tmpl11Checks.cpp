/*
 * Checks a quiz for what would keep it from being played and returns the first problem as a ready
 * message, changing nothing. One check treats the quiz as a board of categories by point values;
 * the others look at single questions, and the check of a whole question list runs those on each
 * question in turn. Question pointers are followed without a test, so the lists must not hold
 * null.
 */
#include "templates/tmpl11/Tmpl11Checks.h"

#include <QCoreApplication>
#include <QVector>

namespace vq {

namespace {

QString checksTr(const char *text)
{
    return QCoreApplication::translate("vq::Tmpl11Dialog", text);
}

Tmpl11CheckResult checksFailure(const char *title, const QString &text)
{
    return {checksTr(title), text};
}

} // namespace

Tmpl11CheckResult tmpl11CheckQuestions(const QList<Tmpl11Category> &categories,
                                       const QList<Tmpl11QuestionData *> &questions)
{
    const int count = categories.size();
    if (count < 2)
        return checksFailure("Málo kategorií", checksTr("Kategorie musejí být nejméně dvě."));
    if (count > tmpl11MaxCategories)
        return checksFailure("Interní chyba", checksTr("Příliš mnoho kategorií!"));
    // One bit set per category: bit 0 stands for 100 points, bit 4 for 500. It shows at once
    // whether a category already has a question of some value.
    QVector<unsigned> levels(count, 0);
    int highest = 0;
    for (const Tmpl11QuestionData *q : questions) {
        const int c = q->category;
        const int p = q->points;
        // Both ends of the index are tested before it is used on levels and categories.
        if (c < 0)
            return checksFailure("Není vybrána kategorie",
                                 checksTr("Všechny záznamy musejí mít nastavenu kategorii."));
        if (c >= count)
            return checksFailure("Interní chyba", checksTr("Kategorie záznamu je mimo rozsah."));
        // Leaves only 100, 200, 300, 400 and 500, so the level below is 0 to 4 and the shift stays
        // within the bit set; 300 gives level 2.
        if (p < 100 || p > 500 || p % 100 != 0)
            return checksFailure("Interní chyba",
                                 checksTr("Záznam má neplatnou bodovou hodnotu %1.").arg(p));
        const int level = p / 100 - 1;
        if (levels[c] & (1u << level))
            return checksFailure(
                "Duplicitní záznam",
                checksTr("Nalezeno víc záznamů pro body %1 a kategorii %2. Může být pouze jeden.")
                    .arg(QString::number(p), categories.at(c).name));
        levels[c] |= 1u << level;
        highest = qMax(highest, level);
    }
    // An empty question list ends here too, since highest is then still 0.
    if (highest == 0)
        return checksFailure("Málo záznamů", checksTr("Nenalezen žádný zaznam s bodovou hodnotou 200."));
    // With no duplicates and no level above highest, the number of questions equals the number of
    // places only when every place is filled. Three categories going up to 300 need 3 * 3 = 9
    // questions; 8 mean that one is missing somewhere. The test relies on the duplicate check in
    // the loop above.
    if (count * (highest + 1) != questions.size()) {
        if (highest == 1)
            return checksFailure("Málo záznamů",
                                 checksTr("Pro každou kategorii musejí existovat záznamy se 100 a 200 body."));
        return checksFailure("Málo záznamů",
                             checksTr("Ne pro všechny kategorie existují všechny záznamy se 100 až %1 body.")
                                 .arg((highest + 1) * 100));
    }
    return {};
}

QString tmpl11AnswersMissing(const QList<Tmpl11AnswerData> &answers, int number)
{
    if (answers.isEmpty())
        return number > 0 ? checksTr("Otázka %1 nemá žádnou odpověď: přidejte odpovědi tlačítkem \"Odpovědi\".")
                                .arg(number)
                          : checksTr("Otázka nemá žádnou odpověď: přidejte odpovědi tlačítkem \"Odpovědi\".");
    // One right answer is enough, whether or not the question allows several.
    for (const Tmpl11AnswerData &answer : answers)
        if (answer.correct)
            return QString();
    return number > 0 ? checksTr("Otázka %1 nemá žádnou správnou odpověď: označte správnou odpověď tlačítkem "
                                 "\"Odpovědi\".")
                            .arg(number)
                      : checksTr("Žádná odpověď není správná: označte správnou odpověď tlačítkem \"Odpovědi\".");
}

QString tmpl11QuestionContentMissing(const Tmpl11QuestionData &question, int number)
{
    // The player shows the question by its text, pictures, sound or video;
    // with none of them the pupil is asked nothing.
    if (!question.text.trimmed().isEmpty())
        return QString();
    // The second picture counts as well as the first. A path of nothing but blanks counts as no
    // file.
    for (const FileSelectValue *media : {&question.image, &question.image2, &question.audio, &question.video})
        if (!media->path.trimmed().isEmpty())
            return QString();
    return number > 0 ? checksTr("Otázka %1 nemá text, obrázek, zvuk ani video: napište text otázky nebo "
                                 "vyberte soubor.")
                            .arg(number)
                      : checksTr("Otázka nemá text, obrázek, zvuk ani video: napište text otázky nebo vyberte "
                                 "soubor.");
}

QString tmpl11QuestionsMissing(const QList<Tmpl11QuestionData *> &questions)
{
    if (questions.isEmpty())
        return checksTr("Kvíz nemá žádnou otázku: přidejte otázku tlačítkem \"Nová otázka\".");
    for (int i = 0; i < questions.size(); ++i) {
        // Answers are looked at before content, so a question that lacks both is reported for its
        // answers. Numbers shown to the author start at 1, hence i + 1.
        QString missing = tmpl11AnswersMissing(questions.at(i)->answers, i + 1);
        if (missing.isEmpty())
            missing = tmpl11QuestionContentMissing(*questions.at(i), i + 1);
        if (!missing.isEmpty())
            return missing;
    }
    return QString();
}

} // namespace vq
