/*
 * Lets callers build template 2's configuration through a plain function, without a dialog object.
 * The work is done by Tmpl2Dialog::buildConfig(); the content comes back in the file argument and
 * the error text as the result.
 */
#include "templates/tmpl2/Tmpl2ConfigXml.h"

#include "templates/tmpl2/Tmpl2Dialog.h"

namespace vq {

QString tmpl2ConfigXml(int mode, bool confirm, const QString &questionHtml, const Tmpl2PlaceList &places,
                       const QString &background, const QColor &backgroundColor, const QFont &headingFont,
                       const QColor &headingColor, const QString &heading, const QFont &taskFont,
                       const QColor &taskColor, const QString &task, const QString &crop, const QColor &cropColor,
                       const QString &fontSize, QByteArray &file)
{
    // Stays empty unless buildConfig() fills it, so an empty result means that no error was
    // reported.
    QString error;
    Tmpl2Dialog::buildConfig(error, file, mode, confirm, questionHtml, places, background, backgroundColor,
                             headingFont, headingColor, heading, taskFont, taskColor, task, crop, cropColor,
                             fontSize);
    return error;
}

} // namespace vq
