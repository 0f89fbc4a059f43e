#ifndef VQTEST_HTMLEDITPAGE_H
#define VQTEST_HTMLEDITPAGE_H

#include <QString>
#include <QVariant>

class QWebFrame;
class QWidget;

namespace vqtest {

// The edit page of an open HTML editor (a vq::HtmlEdit), as a user types
// into it: the frame, the whole text replaced by lines of plain text, and
// scripts run in it. Null or empty when the widget is no HTML editor.
QWebFrame *htmlEditFrame(QWidget *editor);
// Replaces the edited text by the plain text, lines as line breaks.
void setHtmlEditPlainText(QWidget *editor, const QString &text);
QVariant runInHtmlEdit(QWidget *editor, const QString &script);

} // namespace vqtest

#endif
