// What the HTML editor does after every change of its edit page: lines kept
// as DIVs, the user's no-break spaces kept, pixel sizes turned into points,
// formats armed on a caret applied to what was typed, the formula renderer
// dropped with the last formula; and the no-break space and symbol inserts.
#include "editors/HtmlEdit.h"

#include "editors/HtmlEditForm.h"
#include "editors/HtmlEditFormatBits.h"
#include "editors/HtmlEditJoinUndo.h"
#include "editors/HtmlEditSpinBox.h"
#include "editors/HtmlEditWV.h"
#include "editors/SplicedText.h"
#include "script/WebSelectionStyle.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QWebFrame>

namespace vq {

namespace {

const QChar typingNbsp(0x00A0);

// Pixel sizes of spans become the size box's points; FONT elements lose
// their size. Formulas and the renderer's output are not entered. A page
// without sized FONT elements and spans whose style holds an x (of px, ex,
// xx-small) is not walked.
const char pixelSizeScript[] =
    "(function(z){var changed=false;if(!document.body.querySelector(%2))return false;"
    "function mjd(x){return x.nodeType==1&&x.tagName=='DIV'&&(x.id||'').indexOf('MathJax_')==0;}"
    "function skip(x){if(x.nodeName.toUpperCase()=='MATH'||x.tagName=='SCRIPT')return true;"
    " if(x.tagName=='SPAN'&&typeof x.className=='string'&&x.className.indexOf('MathJax')==0)return true;"
    " if(x.tagName=='DIV'){if(mjd(x))return true;for(var c=x.firstChild;c;c=c.nextSibling)if(mjd(c))return true;}"
    " return false;}"
    "(function w(n){for(var c=n.firstChild;c;c=c.nextSibling){if(c.nodeType!=1||skip(c))continue;"
    " if(c.tagName=='SPAN'&&c.style.fontSize&&c.style.fontSize.indexOf('x',1)>0"
    "  &&c.style.fontSize.indexOf('x-large')<0){c.style.fontSize=z+'pt';changed=true;}"
    " if(c.tagName=='FONT'&&c.hasAttribute('size')){c.removeAttribute('size');changed=true;}"
    " w(c);}})(document.body);return changed;})(%1)";

const char sizedSelector[] = "'span[style*=\"x\"],span[style*=\"X\"],font[size]'";

const char formulaLeftScript[] =
    "(function(){if(document.getElementsByTagName('math').length)return true;"
    "var s=document.getElementsByTagName('script');"
    "for(var i=0;i<s.length;i++)if((s[i].type||'').indexOf('math/mml')==0"
    "&&(s[i].id||'').indexOf('MathJax-Element-')==0)return true;return false;})()";

// What the normalisation after a change may have to do, looked up in one
// call before the caret capture (the page's folvexLineChecks): 1 the body
// holds more than lines (2: no line at all), 4 an element is wavy, 8 the
// pixel-size rule has a span or FONT to look at.
// The later steps change only text and lines, never these.
enum { bodyNotLines = 3, wavyFound = 4, sizedFound = 8 };

// A no-break space at the selection's end, the caret behind it.
const char nbspAtCaretScript[] =
    "(function(){var s=window.getSelection();if(!s||!s.rangeCount)return;var r=s.getRangeAt(0),"
    "N=r.endContainer,O=r.endOffset,NB='\\u00a0';"
    "function put(t,o){var g=document.createRange();g.setStart(t,o);g.setEnd(t,o);s.removeAllRanges();s.addRange(g);}"
    "if(N.nodeType==1&&N.tagName=='DIV'){if(!N.firstChild){var t=document.createTextNode(NB);N.appendChild(t);"
    " put(t,1);return;}N=N.firstChild;O=0;}"
    "if(N.nodeType!=3){var p=N.previousSibling;if(p&&p.nodeType==3){N=p;O=p.length;}"
    " else{var t=document.createTextNode(NB);N.parentNode.insertBefore(t,N);put(t,1);return;}}"
    "N.insertData(O,NB);put(N,O+1);})()";

// t: the no-break spaces directly before x in before (see keepNoBreakSpaces).
int nbspBefore(const SplicedText &before, int x)
{
    if (x == 0)
        return 0;
    const QChar c = before.at(x - 1);
    int t = 0;
    if (c == QLatin1Char(' '))
        return -1;
    if (c == typingNbsp) {
        int i = x - 1;
        while (i >= 0 && before.at(i) == typingNbsp)
            --i;
        if (i < 0)
            return x;
        if (before.at(i) == QLatin1Char(' '))
            return -1;
        t = x - 1 - i;
    }
    if (x < before.size()) {
        if (before.at(x) == QLatin1Char(' '))
            return -1;
        if (before.at(x) == typingNbsp) {
            int i = x;
            while (i < before.size() && before.at(i) == typingNbsp)
                ++i;
            if (i < before.size() && before.at(i) == QLatin1Char(' '))
                return -1;
        }
    }
    return t;
}

// b: the no-break spaces at the old end e in before.
int nbspAfter(const SplicedText &before, int e, bool spaceTyped)
{
    if (spaceTyped)
        return -1;
    int b = 0;
    if (e >= 0 && e < before.size()) {
        if (before.at(e) == QLatin1Char(' '))
            return -1;
        if (before.at(e) == typingNbsp) {
            int i = e;
            while (i < before.size() && before.at(i) == typingNbsp)
                ++i;
            b = i - e;
            if (i == before.size())
                return b;
            if (before.at(i) == QLatin1Char(' '))
                return -1;
        }
        int k = e - 1;
        while (k >= 0 && before.at(k) == typingNbsp)
            --k;
        if (k >= 0 && before.at(k) == QLatin1Char(' '))
            return -1;
    }
    return b;
}

bool spaceKind(QChar c)
{
    return c == QLatin1Char(' ') || c == typingNbsp;
}

} // namespace

QString HtmlEdit::changeReadsExpression()
{
    // Without formulas (whose renderer changes the page on its own time)
    // the tool row's reads come in the same call: a key that leaves the
    // page as it typed it needs no other round trip for the row.
    return captureCaretBetweenExpression(QStringLiteral("folvexLineChecks(%1)").arg(QLatin1String(sizedSelector)),
                                         mathJaxSrc.isEmpty() ? toolRowReads() : QStringLiteral("0"));
}

bool HtmlEdit::joinAtCaret(qint64 join, ChangeReads &reads)
{
    // The normaliser reads the joined page in the join's own call. Reads
    // that fail leave the join made (it is not to be made twice) and the
    // normaliser to read for itself.
    // The join's number goes through the register, so that the call is the
    // same text each time and compiled once.
    jsObject.setStringVariable(QString::number(join));
    QString expression = HtmlEditJoinUndo::joinExpression(QStringLiteral("+theobj.getStringVariable()"));
    if (trackChanges)
        expression += QStringLiteral("?(function(){try{return ") + changeReadsExpression()
                      + QStringLiteral(";}catch(e){return true;}})():false");
    jsObject.setTarget(&reads.after);
    const QVariant result = runWithPageFunctions(wf, expression);
    jsObject.setTarget(nullptr);
    if (result.type() != QVariant::List)
        return result.toBool();
    reads.checks = capturedBetween(result, reads.captured);
    reads.taken = true;
    return true;
}

bool HtmlEdit::normalizeAfterChange(ChangeReads *given)
{
    ChangeReads own;
    if (!given) {
        jsObject.setTarget(&own.after);
        own.checks = capturedBetween(runWithPageFunctions(wf, changeReadsExpression()), own.captured);
        jsObject.setTarget(nullptr);
        given = &own;
    }
    HtmlEditSelection &after = given->after;
    bool captured = given->captured;
    const QVariantList &checks = given->checks;
    toolRowAhead = false;
    const bool readAhead = mathJaxSrc.isEmpty();
    const int found = checks.value(0).toInt();
    // Lines made DIVs again change the page without a reload.
    const bool aheadTaken = readAhead && captured && !(found & bodyNotLines);
    if (aheadTaken) {
        aheadSelection = after;
        aheadReads = checks.value(1).toList();
    }
    bool reloaded = false;
    if (found & bodyNotLines) {
        reloaded = normalizeBodyBlocks();
        captured = false;
    }
    if (!captured)
        captureSelection(after, wf);
    if (keepNoBreakSpaces(after)) {
        reloadPage();
        restoreSelectionByNodes(wf, after);
        reloaded = true;
    }
    nbspSelection.start = -1;
    if ((found & wavyFound) && normalizeWavyUnderline()) {
        reloadPage();
        restoreSelection(wf, after, false);
        reloaded = true;
    }
    const int points = fontSizeSpin->value();
    const QString pixelSizes = QString::fromLatin1(pixelSizeScript).arg(points).arg(QLatin1String(sizedSelector));
    if ((found & sizedFound) && run(wf, pixelSizes).toBool()) {
        stripMathJax(wf, 0);
        reloadFromOwnHtml();
        restoreSelectionByNodes(wf, after);
        reloaded = true;
    }
    if (applyArmedFormats(after, points))
        reloaded = true;
    if (!mathJaxSrc.isEmpty()) {
        if (!run(wf, QLatin1String(formulaLeftScript)).toBool()) {
            captureSelection(after, wf);
            stripMathJax(wf, 1);
            mathJaxSrc.clear();
            reloadFromOwnHtml();
            restoreSelectionByNodes(wf, after);
            reloaded = true;
        } else if (ensureLineAfterFormula()) {
            captureSelection(after, wf);
            stripMathJax(wf, 0);
            reloadFromOwnHtml();
            restoreSelection(wf, after, false);
            reloaded = true;
        }
    }
    if (nbspAfterDelete) {
        nbspAfterDelete = false;
        insertNoBreakSpaceAtCaret();
        return reloaded;
    }
    toolRowAhead = aheadTaken && !reloaded;
    return reloaded;
}

bool HtmlEdit::applyArmedFormats(HtmlEditSelection after, int points)
{
    if (!(formatFlags & (sizeArmed | familyArmed | underlineOnTyping)))
        return false;
    const int caret = after.start;
    if (after.length != 0 || after.startNode != after.endNode || caret < pendingAnchor + 1)
        return false;
    after.start = pendingAnchor;
    after.length = caret - pendingAnchor;
    if (formatFlags & sizeArmed) {
        restoreSelection(wf, after, false);
        setWebFontSize(wf, points);
        stripMathJax(wf, 0);
        reloadFromOwnHtml();
    }
    if (formatFlags & familyArmed) {
        restoreSelection(wf, after, false);
        applyFontFamily(ui->fontFamily->currentText());
        stripMathJax(wf, 0);
        reloadFromOwnHtml();
    }
    if (formatFlags & underlineOnTyping) {
        restoreSelection(wf, after, false);
        if (wavyAtCaret)
            setWebSelectionStyle(wf, QStringLiteral("-webkit-text-decoration-style"), QStringLiteral("'wavy'"),
                                 false);
        else
            run(wf, QStringLiteral("document.execCommand('underline',false,null);"));
        stripMathJax(wf, 0);
        reloadFromOwnHtml();
    }
    placeCaret(wf, caret);
    return true;
}

bool HtmlEdit::keepNoBreakSpaces(HtmlEditSelection &after)
{
    const HtmlEditSelection &before = selection;
    // Two captures by lines of one line on the same kept text compare that
    // line only; any other pair compares the whole texts.
    const SplicedText tb = before.pageText();
    const SplicedText ta = after.pageText();
    const int d = tb.size() - ta.size();
    if (after.length != 0)
        return false;
    const int inserted = after.start - before.start;
    int x = 0;
    int t = 0;
    bool spaceTyped = false;
    if (inserted >= 1) {
        if (before.start < 0 || inserted + d != before.length || after.start > ta.size())
            return false;
        const QString typed = ta.mid(before.start, inserted);
        int i = 0;
        bool plain = false;
        while (i < typed.size() && spaceKind(typed.at(i))) {
            plain = plain || typed.at(i) == QLatin1Char(' ');
            ++i;
        }
        if (i == typed.size())
            return false;
        int k = typed.size() - 1;
        while (k >= 0 && typed.at(k) == typingNbsp)
            --k;
        spaceTyped = k >= 0 && typed.at(k) == QLatin1Char(' ');
        if (after.start + d < 0)
            return false;
        x = before.start;
        t = plain ? -1 : nbspBefore(tb, x);
    } else {
        if (after.start < 0 || after.start + d < 0)
            return false;
        x = after.start;
        t = nbspBefore(tb, x);
    }
    if (x > tb.size())
        return false;
    const int b = nbspAfter(tb, after.start + d, spaceTyped);

    QString replacement;
    int place = 0;
    if (inserted < 1) {
        if (t < 0 || b < 0 || t + b == 0)
            return false;
        place = x - t;
        replacement = QString(t + b, typingNbsp);
    } else {
        int t2 = t < 0 ? 0 : t;
        const bool engineTrailing = after.startOffset == after.startNodeLength && after.startOffset != 0;
        const bool justInserted = nbspSelection.start == before.start && nbspSelection.pageText() == tb;
        if (t == 1 && engineTrailing && !justInserted)
            t2 = 0;
        const int b2 = b < 0 ? 0 : b;
        if (t2 == 0 && b2 == 0)
            return false;
        place = before.start - t2;
        replacement = QString(t2, typingNbsp) + ta.mid(before.start, inserted) + QString(b2, typingNbsp);
    }
    if (place < 0)
        return false;
    const int fullLength = replacement.size();
    // Cut the replacement after its last character that differs.
    int last = fullLength - 1;
    while (last >= 0 && place + last < ta.size() && ta.at(place + last) == replacement.at(last))
        --last;
    if (last < 0)
        return false;
    replacement.truncate(last + 1);
    // The texts agree before the place and after the replaced stretch.
    if (place > tb.size() || place > ta.size() || !ta.equalRange(0, tb, 0, place))
        return false;
    const int tailA = place + fullLength;
    if (tailA > ta.size() || tailA + d < 0 || tailA + d > tb.size()
        || !ta.equalRange(tailA, tb, tailA + d, ta.size() - tailA))
        return false;
    while (!replacement.isEmpty() && place < ta.size() && ta.at(place) == replacement.at(0)) {
        replacement.remove(0, 1);
        ++place;
    }
    for (int i = 0; i < replacement.size(); ++i) {
        if (place + i >= ta.size())
            return false;
        const QChar a = ta.at(place + i);
        const QChar r = replacement.at(i);
        if (a != r && !(spaceKind(a) && spaceKind(r)))
            return false;
    }
    if (replacement.isEmpty())
        return false;
    jsObject.setStringVariable(replacement);
    overwriteText(wf, place);
    return true;
}

void HtmlEdit::insertNoBreakSpaceAtCaret()
{
    run(wf, QLatin1String(nbspAtCaretScript));
    captureSelection(nbspSelection, wf);
    reloadPage();
    restoreSelectionByNodes(wf, nbspSelection);
}

void HtmlEdit::insertNoBreakSpace()
{
    HtmlEditSelection record;
    captureSelection(record, wf);
    if (record.length < 1) {
        insertNoBreakSpaceAtCaret();
        return;
    }
    nbspAfterDelete = true;
    QCoreApplication::postEvent(editView, new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier,
                                                        QString(QChar(0x7F))));
}

QString HtmlEdit::symbolCharacter(const QString &code)
{
    if (code.startsWith(QLatin1Char('&'))) {
        QTextEdit scratch;
        scratch.setHtml(code);
        return scratch.toPlainText();
    }
    QString digits = code;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool ok = false;
    const uint point = digits.toUInt(&ok, 16);
    // A whole character, beyond one UTF-16 unit too; never half of one.
    if (!ok || point == 0 || point > 0x10FFFF || QChar::isSurrogate(point))
        return QString();
    return QString::fromUcs4(&point, 1);
}

void HtmlEdit::slot_symbol_selected(const QString &value)
{
    static const QRegularExpression entry(QStringLiteral("(.*):(\\S*)"));
    const QRegularExpressionMatch match = entry.match(value);
    const QString font = match.hasMatch() ? match.captured(1) : QString();
    const QString code = match.hasMatch() ? match.captured(2) : QString();
    if (code == QLatin1String("&nbsp") || code == QLatin1String("&nbsp;")) {
        insertNoBreakSpace();
    } else {
        const QString character = code.isEmpty() ? QString() : symbolCharacter(code);
        if (!character.isEmpty()) {
            QString former;
            if (!font.isEmpty()) {
                former = caretFormat.font().family();
                slot_setFontFamilyComboBox(font);
            }
            QCoreApplication::postEvent(editView,
                                        new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, character, false, 1));
            if (!former.isEmpty())
                QMetaObject::invokeMethod(this, "slot_setFontFamilyComboBox", Qt::QueuedConnection,
                                          Q_ARG(QString, former));
        }
    }
    if (QMenu *menu = ui->selSymBut->menu())
        menu->hide();
    focusEditView();
}

void HtmlEdit::removeFormula(int index)
{
    stripMathJax(wf, 0);
    const int left = run(wf, QStringLiteral("(function(i){var m=document.getElementsByTagName('math');"
                                            "if(i>=0&&i<m.length)m[i].parentNode.removeChild(m[i]);"
                                            "return document.getElementsByTagName('math').length;})(%1)")
                                 .arg(index))
                         .toInt();
    if (left == 0) {
        stripMathJax(wf, 1);
        mathJaxSrc.clear();
    }
    reloadFromOwnHtml();
}

bool HtmlEdit::ensureLineAfterFormula()
{
    return run(wf, QStringLiteral(
                       "(function(){function mml(d){return d.tagName=='SCRIPT'&&(d.type||'').indexOf('math/mml')==0;}"
                       "function walk(n){for(var c=n.lastChild;c;c=c.previousSibling){"
                       " if(c.nodeType==3){if(c.length)return 1;continue;}if(c.nodeType!=1)continue;"
                       " if(c.tagName=='BR')return 1;"
                       " if(c.nodeName.toUpperCase()=='MATH'||mml(c)){var br=document.createElement('br');"
                       "  if(c.nextSibling)c.parentNode.insertBefore(br,c.nextSibling);else c.parentNode.appendChild(br);"
                       "  var r=document.createRange();r.setStart(br,0);r.setEnd(br,0);var s=window.getSelection();"
                       "  s.removeAllRanges();s.addRange(r);return -1;}"
                       " var v=walk(c);if(v)return v;}return 0;}"
                       "return walk(document.body);})()"))
               .toInt()
           < 0;
}

void HtmlEdit::ensureMathJaxScriptAgain()
{
    if (mathJaxSrc.isEmpty())
        return;
    jsObject.setStringVariable(mathJaxSrc);
    run(wf, QStringLiteral("var s=document.createElement('script');s.type='text/javascript';"
                           "s.src=theobj.getStringVariable();document.head.appendChild(s);"));
}

} // namespace vq
