#ifndef VQ_HTMLEDITJAVASCRIPTOBJECT_H
#define VQ_HTMLEDITJAVASCRIPTOBJECT_H

#include "script/PageScriptObject.h"

#include <QString>

namespace vq {

struct HtmlEditSelection;

// The bridge that scripts in a web page and the program exchange data
// through: two string registers, each with a setter and a getter slot, and
// two slots by which the selection-capture script reports a selection.
class HtmlEditJavaScriptObject : public PageScriptObject
{
    Q_OBJECT

public:
    explicit HtmlEditJavaScriptObject(QObject *parent = nullptr);
    ~HtmlEditJavaScriptObject() override;

    // The record the selection slots fill. Pages may call the slots at any
    // time, so they write only while a capture has set a target; a capture
    // clears it again once its script has run.
    void setTarget(HtmlEditSelection *selection) { target = selection; }
    HtmlEditSelection *currentTarget() const { return target; }

public slots:
    void setSelection1(int start, int length, const QString &text, int startNode, int startOffset,
                       int startNodeLength, int endNode, int endOffset);
    void setSelection2(int formula, int formulaFlags, int startFormula, int nextFormula);
    void setStringVariable(const QString &text) { stringVariable = text; }
    QString getStringVariable() const { return stringVariable; }
    void setStringVariable2(const QString &text) { stringVariable2 = text; }
    QString getStringVariable2() const { return stringVariable2; }

private:
    QString stringVariable;
    QString stringVariable2;
    HtmlEditSelection *target = nullptr;
};

} // namespace vq

#endif
