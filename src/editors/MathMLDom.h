#ifndef VQ_MATHMLDOM_H
#define VQ_MATHMLDOM_H

#include <QDomDocument>
#include <QString>

namespace vq {

// A formula's source parsed as XML (no namespace processing), with what the
// parser said when it failed.
class MathMLDom
{
public:
    explicit MathMLDom(const QString &text);

    bool isValid() const { return message.isEmpty() && line == -1; }
    // Two blanks a level, or the given indent.
    QString indented(int indent = 2) const { return document.toString(indent); }
    // No whitespace added at all.
    QString compact() const { return document.toString(-1); }

    QDomDocument document;
    QString message;
    int line = -1;
    int column = -1;
};

} // namespace vq

#endif
