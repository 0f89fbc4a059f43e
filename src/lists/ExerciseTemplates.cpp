/*
 * Produces the exercise templates from a static table, copying each row into a new list and
 * translating its visible name on the way. The row order is the order of the result, so moving a
 * row moves the template wherever the list is shown in order.
 */
#include "lists/ExerciseTemplates.h"

#include <QCoreApplication>

namespace vq {

QList<ExerciseTemplate> exerciseTemplates()
{
    static const struct {
        const char *id;
        const char *configFile;
        // Holds the untranslated Czech text, which is both the key of the lookup below and what
        // the user sees when no translation is installed.
        const char *name;
    } templates[] = {
        {"tmpl8", "sample.xml", QT_TRANSLATE_NOOP("QObject", "Kontejnery")},
        {"tmpl2", "tmpl2_sample.xml", QT_TRANSLATE_NOOP("QObject", "Doplňování")},
        {"tmpl7", "tmpl7_sample.xml", QT_TRANSLATE_NOOP("QObject", "Pexeso")},
        {"tmpl10", "tmpl10_sample.xml", QT_TRANSLATE_NOOP("QObject", "Scéna")},
        {"tmpl11", "tmpl11_sample.xml", QT_TRANSLATE_NOOP("QObject", "Kvízy")},
        {"tmpl12", "tmpl12_sample.xml", QT_TRANSLATE_NOOP("QObject", "Křížovky")},
        {"tmpl13", "tmpl13_sample.xml", QT_TRANSLATE_NOOP("QObject", "Odkrývačka")},
        {"tmpl14", "tmpl14_sample.xml", QT_TRANSLATE_NOOP("QObject", "Kvízy s tajenkou")},
        {"tmpl15", "tmpl15_sample.xml", QT_TRANSLATE_NOOP("QObject", "Číselné osy")},
        {"tmpl17", "tmpl17_sample.xml", QT_TRANSLATE_NOOP("QObject", "Animované doplňování")},
        {"tmpl19", "tmpl19_sample.xml", QT_TRANSLATE_NOOP("QObject", "Šibenice")},
        {"tmpl20", "tmpl20_sample.xml", QT_TRANSLATE_NOOP("QObject", "Číselné osy s příklady")},
        {"tmpl21", "tmpl21_config.xml", QT_TRANSLATE_NOOP("QObject", "Počítání")},
        {"tmpl22", "tmpl22_config.xml", QT_TRANSLATE_NOOP("QObject", "Plánování cesty")},
        {"tmpl23", "tmpl23_config.xml", QT_TRANSLATE_NOOP("QObject", "Blikání")},
        // The new quiz keeps the configuration file of the old one.
        {"tmpl24", "tmpl11_sample.xml", QT_TRANSLATE_NOOP("QObject", "Nový kvíz")},
    };
    QList<ExerciseTemplate> list;
    for (const auto &entry : templates) {
        // These names are filed under the context "QObject"; a new row has to be marked with that
        // same context to be found here. The id and the file name pass through QLatin1String, so
        // they must stay within Latin-1.
        list.append({QLatin1String(entry.id), QLatin1String(entry.configFile),
                     QCoreApplication::translate("QObject", entry.name)});
    }
    return list;
}

} // namespace vq
