#ifndef VQ_TMPL11CONFIGXML_H
#define VQ_TMPL11CONFIGXML_H

#include "templates/tmpl11/Tmpl11Category.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11Settings.h"

#include <QList>
#include <QString>

namespace vq {

// The name of the quiz file in its exercise folder.
QString tmpl11ConfigFileName(bool template24);

// The whole text of a quiz file ("tmpl11_sample.xml" or
// "tmpl24_sample.xml"); the category attributes only with the title page.
QString tmpl11ConfigXml(const Tmpl11Settings &settings, const QList<Tmpl11QuestionData *> &questions,
                        const QList<Tmpl11Category> &categories);

} // namespace vq

#endif
