#ifndef VQTEST_TMPL2AUTHOR_H
#define VQTEST_TMPL2AUTHOR_H

#include <QString>

class QWidget;

namespace vqtest {

// The template-2 configurator answered with the least an author must give:
// the header and task typed, one sentence with one marked place, then "Ok"
// (or the window closed). The dialog's result; -1 when the widget is not the
// template-2 configurator.
int answerTmpl2Configurator(QWidget *widget, const QString &header, const QString &task, bool accept);

} // namespace vqtest

#endif
