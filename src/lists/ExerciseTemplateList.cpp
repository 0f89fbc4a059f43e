/*
 * Turns a constant table of C strings into a fresh list of exercise templates, one element per row
 * and in row order. The table keeps the Czech source texts, and each call looks them up in the
 * translators installed at that moment. A list that a caller keeps therefore does not follow a
 * later change of language.
 */
#include "lists/ExerciseTemplateList.h"

#include <QCoreApplication>

namespace vq {

QList<ExerciseTemplate> exerciseTemplateList()
{
    static const struct {
        const char *name;
        const char *configFile;
        // QT_TRANSLATE_NOOP leaves the literal unchanged and just marks it for the translation
        // tools, so the static table can be shared by calls made under different languages.
        const char *displayName;
    } templates[] = {
        {"tmpl8", "sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Kontejnery")},
        {"tmpl2", "tmpl2_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Doplňování")},
        {"tmpl7", "tmpl7_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Pexeso")},
        {"tmpl10", "tmpl10_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Scéna")},
        {"tmpl11", "tmpl11_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Kvízy")},
        {"tmpl12", "tmpl12_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Křížovky")},
        {"tmpl13", "tmpl13_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Odkrývačka")},
        {"tmpl14", "tmpl14_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Kvízy s tajenkou")},
        {"tmpl15", "tmpl15_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Číselné osy")},
        {"tmpl17", "tmpl17_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Animované doplňování")},
        {"tmpl19", "tmpl19_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Šibenice")},
        {"tmpl20", "tmpl20_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Číselné osy s příklady")},
        {"tmpl21", "tmpl21_config.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Počítání")},
        {"tmpl22", "tmpl22_config.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Plánování cesty")},
        {"tmpl23", "tmpl23_config.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Blikání")},
        // The new quiz keeps the configuration file of the old one.
        {"tmpl24", "tmpl11_sample.xml", QT_TRANSLATE_NOOP("ExerciseTemplateList", "Nový kvíz")},
    };
    QList<ExerciseTemplate> list;
    for (const auto &entry : templates) {
        // The values follow the member order of ExerciseTemplate. The context string must match
        // the one in the table's markers, or the lookup fails and the Czech text comes back. The
        // last row, for example, gives "tmpl24", "tmpl11_sample.xml" and the translation of "Nový
        // kvíz".
        list.append({QLatin1String(entry.name), QLatin1String(entry.configFile),
                     QCoreApplication::translate("ExerciseTemplateList", entry.displayName)});
    }
    return list;
}

} // namespace vq
