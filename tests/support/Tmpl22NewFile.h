#ifndef VQTEST_TMPL22NEWFILE_H
#define VQTEST_TMPL22NEWFILE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vqtest {

// The file of a new path-planning exercise confirmed at once: an empty 5 x 4
// board, empty bars, no tiles, and the four built-in commands under the
// names their import gave (forward, backward, turn_left, turn_right).
inline QByteArray tmpl22NewExerciseFile(const QStringList &commandFiles)
{
    QString commands;
    const QStringList actions{QStringLiteral("forward"), QStringLiteral("backward"), QStringLiteral("turn_left"),
                              QStringLiteral("turn_right")};
    for (int i = 0; i < actions.size() && i < commandFiles.size(); ++i)
        commands += QStringLiteral("<command src=\"%1\" action=\"%2\"></command>\n")
                        .arg(commandFiles.at(i).toHtmlEscaped(), actions.at(i));
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                      "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                      "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game11.xsd\"\n"
                      "   type=\"free\" background_color=\"#fff6c6\" version=\"1\">\n\n"
                      "<level><player x=\"0\" y=\"0\" angle=\"0\" src=\"\"></player>\n\n"
                      "<grid cols=\"5\" rows=\"4\" locked=\"false\">\n</grid>\n\n"
                      "<commandBar locked=\"false\" slots=\"0\">\n</commandBar>\n\n"
                      "<pathBar locked=\"false\" slots=\"1\">\n</pathBar>\n\n"
                      "<items use_alt=\"false\">\n</items>\n\n"
                      "<commands>\n")
           + commands.toUtf8() + QByteArray("</commands>\n\n</level></game>\n");
}

} // namespace vqtest

#endif
