#ifndef VQ_STYLESHEETS_H
#define VQ_STYLESHEETS_H

class QString;
class QWidget;

namespace vq {

// Sets the widget's style sheet only when it differs from the one it has:
// setting one polishes the widget again even when the text is the same,
// which a refresh that runs often (each key, each list refill) would pay.
void setStyleSheetIfChanged(QWidget *widget, const QString &sheet);

} // namespace vq

#endif
