#ifndef VQ_TMPL2DIALOG_H
#define VQ_TMPL2DIALOG_H

#include "templates/ConfiguratorStandIn.h"
#include "templates/tmpl2/Tmpl2Option.h"

#include <QColor>
#include <QFont>

namespace vq {

// The configurator of template 2 (choices marked in a text).
class Tmpl2Dialog : public ConfiguratorStandIn
{
public:
    Tmpl2Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl2_sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Doplňovací cvičení"), parent)
    {
    }

    // The whole "tmpl2_sample.xml" for the given settings; writes no file.
    // On failure the error text is set and the data is left as it was.
    static void buildConfig(QString &error, QByteArray &data, int mode, bool confirm,
                            const QString &editedHtml, const Tmpl2PlaceList &places,
                            const QString &workspaceImage, const QColor &workspaceColor,
                            const QFont &headerFont, const QColor &headerColor,
                            const QString &headerText, const QFont &taskFont,
                            const QColor &taskColor, const QString &taskText,
                            const QString &exerciseImage, const QColor &exerciseColor,
                            const QString &exerciseFontSize);
    // Appends the question contents of the editor's HTML (every marked place
    // a link to its place number) to out; false when the HTML is malformed.
    static bool textToQuestions(QString &out, int mode, const QString &editedHtml,
                                const Tmpl2PlaceList &places);
    // The stored code of a place: "S;..." in modes 0 and 2, "T;..." in mode 1.
    static QString placeCode(int mode, const Tmpl2Place &place);
    // The first correct non-empty option text, "_" when there is none.
    static QString placeLabel(const Tmpl2Place &place);
};

} // namespace vq

#endif
