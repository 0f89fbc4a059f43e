#include "editors/HtmlEditJavaScriptObject.h"

#include "editors/HtmlEditSelection.h"


namespace vq {

HtmlEditJavaScriptObject::HtmlEditJavaScriptObject(QObject *parent)
    : PageScriptObject(parent)
{
}

HtmlEditJavaScriptObject::~HtmlEditJavaScriptObject() = default;

void HtmlEditJavaScriptObject::setSelection1(int start, int length, const QString &text, int startNode,
                                             int startOffset, int startNodeLength, int endNode, int endOffset)
{
    if (!target)
        return;
    target->start = start;
    target->length = length;
    target->text = text;
    target->startNode = startNode;
    target->startOffset = startOffset;
    target->startNodeLength = startNodeLength;
    target->endNode = endNode;
    target->endOffset = endOffset;
}

void HtmlEditJavaScriptObject::setSelection2(int formula, int formulaFlags, int startFormula, int nextFormula)
{
    if (!target)
        return;
    target->formula = formula;
    target->formulaFlags = formulaFlags;
    target->startFormula = startFormula;
    target->nextFormula = nextFormula;
}

} // namespace vq

#include "moc_HtmlEditJavaScriptObject.cpp"
