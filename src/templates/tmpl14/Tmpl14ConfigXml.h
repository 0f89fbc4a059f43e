#ifndef VQ_TMPL14CONFIGXML_H
#define VQ_TMPL14CONFIGXML_H

#include "templates/tmpl14/Tmpl14QuestionRec.h"
#include "templates/tmpl14/Tmpl14Settings.h"

namespace vq {

// The name of the secret-word quiz file in its exercise folder.
QString tmpl14ConfigFileName();
// The fixed help text every file carries.
QString tmpl14HelpText();

// The whole file text: every text value escaped and inserted once, as it
// is; use_ch by its rule from the questions; questions without text left
// out and every answer written with its effective letter.
QString tmpl14ConfigXml(const Tmpl14Settings &settings, const QList<Tmpl14QuestionRec *> &questions);

} // namespace vq

#endif
