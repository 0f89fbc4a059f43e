#include "editors/HtmlEditJavaScriptObject.h"

#include "editors/HtmlEditSelection.h"


namespace vq {

namespace {

// A line the page names by its place in the kept text: inside it, without
// an addition that could overflow on numbers the page got wrong.
bool lineInside(const QString &base, int lineStart, int lineLength)
{
    return lineStart >= 0 && lineLength >= 0 && lineStart <= base.size() && lineLength <= base.size() - lineStart;
}

} // namespace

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
    target->lineBase.clear();
    target->lineStart = 0;
    target->lineBaseLength = 0;
}

bool HtmlEditJavaScriptObject::setSelectionInLine(int start, int node, int offset, int nodeLength, int textNumber,
                                                  int lineStart, int lineLength, const QString &line)
{
    if (!target || textNumber != baseNumber || !lineInside(textBase, lineStart, lineLength))
        return false;
    target->start = start;
    target->length = 0;
    target->text = line;
    target->startNode = node;
    target->startOffset = offset;
    target->startNodeLength = nodeLength;
    target->endNode = node;
    target->endOffset = offset;
    target->lineBase = textBase;
    target->lineStart = lineStart;
    target->lineBaseLength = lineLength;
    return true;
}

void HtmlEditJavaScriptObject::setTextBase(int textNumber, const QString &text)
{
    if (!target)
        return;
    textBase = text;
    baseNumber = textNumber;
}

void HtmlEditJavaScriptObject::foldTextBase(int textNumber, int lineStart, int lineLength, const QString &line)
{
    if (!target)
        return;
    if (textNumber != baseNumber || !lineInside(textBase, lineStart, lineLength)) {
        // Neither this number nor the next one the page now takes for its
        // text may match: its next capture sends the whole text again.
        textBase.clear();
        baseNumber += 2;
        return;
    }
    textBase.replace(lineStart, lineLength, line);
    baseNumber = textNumber + 1;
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
