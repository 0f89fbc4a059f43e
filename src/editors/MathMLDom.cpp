/*
 * Parses the text once, on construction, and sets the failure fields so that isValid() can be
 * answered from them alone.
 */
#include "editors/MathMLDom.h"

namespace vq {

MathMLDom::MathMLDom(const QString &text)
{
    if (!document.setContent(text, false, &message, &line, &column)) {
        if (message.isEmpty())
            message = QStringLiteral("not well-formed");
        if (line < 0)
            line = 0;
    } else {
        message.clear();
        line = -1;
        column = -1;
    }
}

} // namespace vq
