#ifndef VQ_INERTTEXTDOCUMENT_H
#define VQ_INERTTEXTDOCUMENT_H

#include <QTextDocument>

class QTextEdit;

namespace vq {

// A text document for texts stored in a title: rich text is laid out, but
// no picture, style sheet or other file that the text names is ever read
// (Qt would otherwise load local files and resources named in it).
class InertTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit InertTextDocument(QObject *parent = nullptr);

    // Gives the text widget such a document, in the widget's font.
    static void installOn(QTextEdit *edit);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

} // namespace vq

#endif
