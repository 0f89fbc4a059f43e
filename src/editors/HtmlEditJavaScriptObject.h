#ifndef VQ_HTMLEDITJAVASCRIPTOBJECT_H
#define VQ_HTMLEDITJAVASCRIPTOBJECT_H

#include "script/PageScriptObject.h"

#include <QString>

namespace vq {

struct HtmlEditSelection;

// The bridge that scripts in a web page and the program exchange data
// through: two string registers, each with a setter and a getter slot, and
// the slots by which the selection-capture scripts report a selection. The
// capture by lines reports the caret's line only; the bridge keeps the
// page's text it goes into, which the page sends again only after a change
// beyond one line.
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
    // A caret in a line whose length characters from start on in the kept
    // text of that number now read line; false when the bridge keeps
    // another text or the line does not fit it, the record then untouched.
    bool setSelectionInLine(int start, int node, int offset, int nodeLength, int textNumber, int lineStart,
                            int lineLength, const QString &line);
    // The page's whole text, to keep under that number.
    void setTextBase(int textNumber, const QString &text);
    // The kept text of that number with a line changed in it, kept as the
    // next number; for a text of another number the kept one is dropped.
    void foldTextBase(int textNumber, int lineStart, int lineLength, const QString &line);
    // The number of the kept text; -1 before the first. The capture by
    // lines reads it here, so that its call is the same text each time.
    int textBaseNumber() const { return baseNumber; }

private:
    QString stringVariable;
    QString stringVariable2;
    HtmlEditSelection *target = nullptr;
    QString textBase;
    int baseNumber = -1;
};

} // namespace vq

#endif
