// The HTML editor's selection as numbers and text that survive a reload of
// the edit page, and the operations that take the formula renderer's output
// out of a page and reload it.
#include "editors/HtmlEdit.h"

#include "editors/HtmlEditJoinUndo.h"
#include "editors/HtmlEditWV.h"

#include <QUrl>
#include <QWebFrame>

namespace vq {

namespace {

// Recognisers shared by the selection scripts: formulas (MATH, the
// renderer's spans and its math/mml scripts) and renderer blocks. The
// renderer's first pass leaves a preview span and a script without an id
// before each formula; the id comes when the formula is set.
const char recognisers[] =
    "function isMath(d){return d.nodeType==1&&d.nodeName.toUpperCase()=='MATH';}"
    "function mjSpan(d){return d.nodeType==1&&d.tagName=='SPAN'&&typeof d.className=='string'"
    "&&d.className.indexOf('MathJax')==0;}"
    "function mmlScript(d){return d.nodeType==1&&d.tagName=='SCRIPT'&&(d.type||'').indexOf('math/mml')==0"
    "&&((d.id||'').indexOf('MathJax-Element-')==0||(!d.id&&d.previousSibling&&d.previousSibling.nodeType==1"
    "&&d.previousSibling.tagName=='SPAN'&&d.previousSibling.className=='MathJax_Preview'));}"
    "function mjDiv(d){return d.nodeType==1&&d.tagName=='DIV'&&(d.id||'').indexOf('MathJax_')==0;}"
    "function rendererBlock(d){if(d.nodeType!=1||d.tagName!='DIV')return false;if(mjDiv(d))return true;"
    "for(var c=d.firstChild;c;c=c.nextSibling)if(mjDiv(c))return true;return false;}"
    // Skipping of the restoring scripts: formulas, every script and renderer
    // blocks with their content.
    "function skipRestore(d){return d.nodeType==1&&(isMath(d)||d.tagName=='SCRIPT'||mjSpan(d)||rendererBlock(d));}"
    // Skipping of the capture: the same without other scripts and empty spans.
    "function skipCapture(d){return d.nodeType==1&&(isMath(d)||(mjSpan(d)&&d.firstChild)||mmlScript(d)"
    "||rendererBlock(d));}"
    "function texts(skip){var out=[];(function w(n){for(var c=n.firstChild;c;c=c.nextSibling){"
    "if(c.nodeType==3)out.push(c);else if(!skip(c))w(c);}})(document.body);return out;}"
    "function firstText(n){for(var c=n.firstChild;c;c=c.nextSibling){if(c.nodeType==3&&c.length)return c;"
    "var t=firstText(c);if(t)return t;}return null;}"
    "function select(a,ao,b,bo){var r=document.createRange();r.setStart(a,ao);r.setEnd(b,bo);"
    "var s=window.getSelection();s.removeAllRanges();s.addRange(r);}"
    "function caretAt(off){var ts=texts(skipRestore);for(var i=0;i<ts.length;i++){"
    "if(ts[i].length>=off){select(ts[i],off,ts[i],off);return;}off-=ts[i].length;}"
    "var br=document.getElementsByTagName('br');if(br.length)select(br[0],0,br[0],0);}";

const char captureScript[] =
    "(function(){var sel=window.getSelection();if(!sel||sel.rangeCount<1)return;var R=sel.getRangeAt(0);"
    "var N=0,P=0,M=0,Q=0,O=0,M1=0,Z=0,T='',U=0,V=0,S=-1,A=0,SL=0,E=-1,B=0,done=false;"
    "function visit(X){"
    " if(X===R.startContainer){S=N;A=P;if(Z<0){O=0x10;M1=M;}else if(Z==1){O=0x01;M1=Q=M;}"
    "  else if(Z==2){O=0x04;Q=-1;}}"
    " if(X===R.endContainer){E=N;B=P;if(Z>0){if(Z==1)O|=0x02;else O=0x04;done=true;}}"
    " if(Z>0){if(!done)for(var c=X.firstChild;c;c=c.nextSibling)visit(c);return;}"
    " var W=true;"
    " for(var D=X.firstChild;D;D=D.nextSibling){"
    "  if(D.nodeType==3){T+=D.data;if(done)continue;"
    "   if(!D.previousSibling||D.previousSibling.nodeType!=3){N++;P=0;}"
    "   var L=D.length;"
    "   if(D===R.startContainer){var SO=R.startOffset;S=N;A=P+SO;SL=L;U+=SO;V=-SO;if(Z<0&&SO==0){O=0x10;M1=M;}}"
    "   if(S<0){U+=L;if(L>0)Z=0;}"
    "   else if(D===R.endContainer){var EO=R.endOffset;E=N;B=P+EO;V+=EO;if(EO<L)done=true;}"
    "   else if(L>0){if(E<0)V+=L;else done=true;}"
    "   P+=L;continue;}"
    "  var skip=false;"
    "  if(rendererBlock(D))Z=2;"
    "  if(Z!=2){"
    "   if(isMath(D)){Z=1;if(!done){if(E>=0){O|=0x20;done=true;}else M++;}}"
    "   else if(mjSpan(D)){if(D.firstChild){Z=1;if(!done){if(E>=0){O|=0x20;done=true;}else if(W){M++;W=false;}}}"
    "    else skip=true;}"
    "   else if(mmlScript(D)){Z=1;if(!done){if(E>=0){O|=0x20;done=true;}else if(W)M++;else W=true;}}"
    "  }"
    "  if(!done){if(Z==1){if(S>=0&&Q==0)Q=M;}else if(Z!=2&&!skip){N++;P=0;}}"
    "  visit(D);"
    "  if(Z!=0)Z=(Z==2)?0:-1;"
    " }"
    "}"
    "visit(document.body);"
    "theobj.setSelection1(U,V,T,S,A,SL,E,B);theobj.setSelection2((Q&&Q!=M?-1:Q),O,M1,M+1);})();";

} // namespace

// The page functions of the captures, put into each page once. The state of
// the page's lines, K, is kept by an observer of the page's changes: per
// line its node count and text length and the sums of both up to each line,
// dropped for every line that changes and the lines after it; whether the
// page holds no formula pieces (looked up again after new nodes and changed
// classes, ids and types); its text; the number of the text the bridge
// keeps and the line that may differ from it since (any change elsewhere
// drops the number); and for the typing normaliser's checks the line they
// read again and what all the other lines hold (dropped by a change of
// nodes or styles elsewhere). A line joined to the one before it keeps all
// of that (see folvexJoined), and so do the other lines' checks where
// they found nothing.
const char *const HtmlEdit::selectionFunctions =
    // The node of the selection's start. A caret's is read off the
    // selection itself: each range taken from it stays known to the page,
    // which tells it of every change, until the script engine collects it.
    "window.folvexStartNode=function(s){return s.isCollapsed?s.anchorNode:s.getRangeAt(0).startContainer;};"
    "window.folvexPieces='math,span[class^=\"MathJax\"],div[id^=\"MathJax_\"],script[type^=\"math/mml\"]';"
    "window.folvexLines=function(){var b=document.body;if(!b)return null;var K=window.folvexLineCounts;"
    "if(!K||K.body!==b){if(K)K.observer.disconnect();"
    " K=window.folvexLineCounts={body:b,map:new WeakMap(),plain:null,text:null,lines:[],sums:[],index:new WeakMap(),"
    "  valid:0,base:-1,edit:null,editStart:0,editLength:0,dirty:false,checked:null,others:0};"
    " K.observer=new MutationObserver(function(rs){window.folvexDrop(K,rs);});"
    " K.observer.observe(b,{childList:true,subtree:true,characterData:true,attributes:true,"
    "  attributeFilter:['class','id','type','style','size']});}"
    "else folvexDrop(K,K.observer.takeRecords());return K;};"
    // Changes that only take the edited line E into the line before it, P,
    // and E out of the body (a Backspace at E's start): the stretch of the
    // kept text that E stood for, with P's before it, is now P's, P the
    // edited line and the line the checks read again (another line they
    // read stays theirs where the other lines held nothing and no style
    // came into P); the lines before P keep their sums. Nodes out of the
    // page by now went with a change the records also tell of where they
    // were taken out. False, with nothing changed, for any other changes.
    "window.folvexJoined=function(K,rs){var b=K.body,E=K.edit;if(!E||K.base<0||E.parentNode)return false;"
    "var k=K.index.get(E);if(k===undefined||k<1||k>=K.valid||K.lines[k]!==E)return false;"
    "var P=K.lines[k-1],gone=false,plain=K.plain,clean=true;if(P.parentNode!==b)return false;"
    "for(var i=0;i<rs.length;i++){var r=rs[i],x=r.target;"
    " if(x!==b&&!P.contains(x)&&b.contains(x))return false;"
    " if(r.type=='attributes'){clean=false;if(r.attributeName!='style'&&r.attributeName!='size')plain=null;continue;}"
    " if(x===b){if(gone||r.type!='childList'||r.addedNodes.length||r.removedNodes.length!=1"
    "  ||r.removedNodes[0]!==E)return false;gone=true;continue;}"
    " for(var j=0;j<r.addedNodes.length;j++){var a=r.addedNodes[j];"
    "  if(a.nodeType==1&&(a.matches(folvexPieces)||a.querySelector(folvexPieces)))plain=null;"
    "  if(a.nodeType==1&&(a.matches('[style],font[size]')||a.querySelector('[style],font[size]')))clean=false;}}"
    "if(!gone)return false;var length=K.sums[k].u-K.sums[k-1].u;"
    "K.plain=plain;K.text=null;K.map['delete'](P);K.valid=k;"
    "K.edit=P;K.editStart-=length;K.editLength+=length;K.dirty=true;"
    "K.checked=K.checked===E?P:clean&&K.others===0?K.checked:null;return true;};"
    "window.folvexDrop=function(K,rs){var b=K.body;if(folvexJoined(K,rs))return;"
    "function line(x){while(x&&x.parentNode!==b)x=x.parentNode;return x;}"
    "for(var i=0;i<rs.length;i++){var r=rs[i],x=r.target;"
    // Attributes change no text; styles and sizes only what the checks see.
    " if(r.type=='attributes'){if(x!==b&&line(x)!==K.checked)K.checked=null;"
    "  if(r.attributeName!='style'&&r.attributeName!='size')K.plain=null;continue;}"
    " K.text=null;if(r.addedNodes.length)K.plain=null;"
    " var l=x===b?null:line(x);"
    " if(!l||l!==K.edit)K.base=-1;else K.dirty=true;"
    " if(r.type=='childList'&&(!l||l!==K.checked))K.checked=null;"
    " if(x===b){K.valid=0;for(var j=0;j<r.addedNodes.length;j++)K.map['delete'](r.addedNodes[j]);continue;}"
    " if(!l){K.map=new WeakMap();K.valid=0;continue;}"
    " K.map['delete'](l);var k=K.index.get(l);"
    " if(k===undefined||K.lines[k]!==l)K.valid=0;else if(k+1<K.valid)K.valid=k+1;}};"
    // The capture of a caret in a text node of a page without formulas and
    // renderer output, where no element is skipped: the lines before the
    // caret's line count by the sums kept per line; false, with nothing
    // reported, for any other page or selection. With lines false the whole
    // text is reported (the body's text content, kept until the page
    // changes); otherwise only the caret's line, as the line of the bridge's
    // text numbered held that may differ from it. The bridge is sent the
    // whole text again only when it keeps another number or a line other
    // than the caret's changed; the line changed last is sent on when the
    // caret leaves it.
    "window.folvexCaret=function(lines,held){var sel=window.getSelection();if(!sel||sel.rangeCount!=1)return false;"
    "var t=sel.anchorNode,b=document.body;if(!sel.isCollapsed||!b||!t||t.nodeType!=3)return false;"
    "var C=t;while(C&&C.parentNode!==b)C=C.parentNode;if(!C)return false;var K=folvexLines();"
    "if(K.plain===null)K.plain=!b.querySelector(folvexPieces);"
    "if(!K.plain)return false;"
    "function nodes(x){var n=0;for(var c=x.firstChild;c;c=c.nextSibling){"
    " if(c.nodeType==3){if(!c.previousSibling||c.previousSibling.nodeType!=3)n++;}else n+=1+nodes(c);}return n;}"
    // The sums before each line hold while no line before it changes: the
    // first lines not yet summed are added up from the last one that is.
    "var i=K.index.get(C);"
    "if(i===undefined||i>=K.valid||K.lines[i]!==C){"
    " var j=K.valid?K.valid-1:0,d=K.valid?K.lines[j]:b.firstChild,n=K.valid?K.sums[j].n:0,u=K.valid?K.sums[j].u:0;"
    " for(;d&&d!==C;d=d.nextSibling,j++){K.lines[j]=d;K.sums[j]={n:n,u:u};K.index.set(d,j);"
    "  if(d.nodeType==3){if(!d.previousSibling||d.previousSibling.nodeType!=3)n++;u+=d.length;continue;}"
    "  var e=K.map.get(d);if(!e){e={n:1+nodes(d),l:d.nodeType==1?d.textContent.length:0};K.map.set(d,e);}"
    "  n+=e.n;u+=e.l;}"
    " if(!d)return false;K.lines[j]=C;K.sums[j]={n:n,u:u};K.index.set(C,j);K.valid=j+1;i=j;}"
    "var N=K.sums[i].n,U=K.sums[i].u,P=0,found=false;"
    "if(C===t){if(!t.previousSibling||t.previousSibling.nodeType!=3){N++;P=0;}"
    " else for(var q=t.previousSibling;q&&q.nodeType==3;q=q.previousSibling)P+=q.length;found=true;}"
    "else{N++;(function w(x){for(var d=x.firstChild;d;d=d.nextSibling){"
    " if(d.nodeType==3){if(!d.previousSibling||d.previousSibling.nodeType!=3){N++;P=0;}"
    "  if(d===t){found=true;return;}U+=d.length;P+=d.length;}"
    " else{N++;w(d);if(found)return;}}})(C);}"
    "if(!found)return false;var O=sel.anchorOffset;"
    "if(!lines){if(K.text===null)K.text=b.textContent;"
    " theobj.setSelection1(U+O,0,K.text,N,P+O,t.length,N,P+O);theobj.setSelection2(0,0,0,1);return true;}"
    "function text(x){return x.nodeType==3?x.data:x.textContent;}"
    "var S=K.sums[i].u,L=text(C);"
    "if(K.base<0||K.base!==held||(K.edit===C&&K.editStart!==S))K.base=-1;"
    "else if(K.edit!==C){if(K.dirty&&K.edit){theobj.foldTextBase(K.base,K.editStart,K.editLength,text(K.edit));"
    " K.base++;}K.edit=null;}"
    "if(K.base<0){if(K.text===null)K.text=b.textContent;K.base=held+1;theobj.setTextBase(K.base,K.text);K.edit=null;}"
    "if(K.edit!==C){K.edit=C;K.editStart=S;K.editLength=L.length;K.dirty=false;}"
    "if(!theobj.setSelectionInLine(U+O,N,P+O,t.length,K.base,K.editStart,K.editLength,L)){K.base=-1;return false;}"
    "theobj.setSelection2(0,0,0,1);return true;};"
    // The typing normaliser's checks (see normalizeAfterChange): 1 a line
    // is no DIV (2: no line at all), 4 an element is wavy, 8 an element
    // matches sized. The caret's line is read each time, the other lines
    // again only after they changed; when the caret has gone to another
    // line, the lines other than the one read last held nothing and that
    // one holds nothing now, no other line holds anything either.
    "window.folvexLineChecks=function(sized){var K=folvexLines(),b=document.body;if(!K)return 0;if(!b.firstChild)return 2;"
    "function wavy(e){return e.style&&e.style.getPropertyValue('-webkit-text-decoration-style')=='wavy';}"
    "function own(x){if(x.nodeType!=1)return 1;var f=x.tagName!='DIV'?1:0;"
    " if(x.matches('[style]')&&wavy(x))f|=4;"
    " else{var st=x.querySelectorAll('[style]');for(var i=0;i<st.length;i++)if(wavy(st[i])){f|=4;break;}}"
    " if(x.matches(sized)||x.querySelector(sized))f|=8;return f;}"
    "var s=window.getSelection(),C=null;"
    "if(s&&s.rangeCount){C=folvexStartNode(s);while(C&&C.parentNode!==b)C=C.parentNode;}"
    "if(C&&K.checked&&K.checked!==C&&K.checked.parentNode===b&&K.others===0&&own(K.checked)===0)K.checked=C;"
    "if(!C||K.checked!==C){var o=0;"
    " for(var c=b.firstChild;c;c=c.nextSibling)if(c!==C&&(c.nodeType!=1||c.tagName!='DIV')){o=1;break;}"
    " var st=b.querySelectorAll('[style]');"
    " for(var i=0;i<st.length;i++)if(!(C&&C.contains(st[i]))&&wavy(st[i])){o|=4;break;}"
    " var z=b.querySelectorAll(sized);for(var i=0;i<z.length;i++)if(!(C&&C.contains(z[i]))){o|=8;break;}"
    " K.others=o;K.checked=C;}"
    "return K.others|(C?own(C):0);};";

QVariant HtmlEdit::runWithPageFunctions(QWebFrame *frame, const QString &expression)
{
    // A new page (each load) has none of them yet.
    const QString missing = QStringLiteral("folvex-missing");
    const QVariant result = frame->evaluateJavaScript(
        QStringLiteral("window.folvexCaret&&window.folvexProbe&&window.folvexJoinAtCaret?(") + expression
        + QStringLiteral("):'") + missing + QLatin1Char('\''));
    if (result.type() != QVariant::String || result.toString() != missing)
        return result;
    frame->evaluateJavaScript(QLatin1String(selectionFunctions) + QLatin1String(toolRowFunctions)
                              + HtmlEditJoinUndo::pageFunctionsOnce());
    return frame->evaluateJavaScript(expression);
}

void HtmlEdit::captureSelection(HtmlEditSelection &record, QWebFrame *frame)
{
    // A caret in plain text, the common case while typing, needs no walk
    // past the caret.
    if (!captureCaret(record, frame))
        captureSelectionByWalk(record, frame);
}

bool HtmlEdit::captureCaret(HtmlEditSelection &record, QWebFrame *frame)
{
    // The slots write only into the record of a running capture.
    jsObject.setTarget(&record);
    const bool done = runWithPageFunctions(frame, QStringLiteral("folvexCaret(false,-1)")).toBool();
    jsObject.setTarget(nullptr);
    return done;
}

QVariantList HtmlEdit::captureCaretBetween(HtmlEditSelection &record, QWebFrame *frame, const QString &before,
                                          const QString &after, bool &captured)
{
    jsObject.setTarget(&record);
    const QVariant result = runWithPageFunctions(frame, captureCaretBetweenExpression(before, after));
    jsObject.setTarget(nullptr);
    return capturedBetween(result, captured);
}

QString HtmlEdit::captureCaretBetweenExpression(const QString &before, const QString &after)
{
    // The same text each time: the engine compiles it once.
    return QLatin1Char('[') + before + QStringLiteral(",folvexCaret(true,theobj.textBaseNumber()),") + after
           + QLatin1Char(']');
}

QVariantList HtmlEdit::capturedBetween(const QVariant &result, bool &captured)
{
    const QVariantList all = result.toList();
    captured = all.size() == 3 && all.at(1).toBool();
    return {all.value(0), all.value(2)};
}

void HtmlEdit::captureSelectionByWalk(HtmlEditSelection &record, QWebFrame *frame)
{
    jsObject.setTarget(&record);
    frame->evaluateJavaScript(QString::fromLatin1(recognisers) + QString::fromLatin1(captureScript));
    jsObject.setTarget(nullptr);
}

void HtmlEdit::restoreSelection(QWebFrame *frame, const HtmlEditSelection &record, bool atFormula)
{
    frame->evaluateJavaScript(
        QString::fromLatin1(recognisers)
        + QStringLiteral(
              "(function(st,len,atF,nf){var F=null;"
              "if(atF&&nf>0){var ms=document.getElementsByTagName('math');"
              " if(ms.length>=nf){F=firstText(ms[nf-1])||ms[nf-1];}"
              " else{var sc=document.getElementsByTagName('script'),k=0;"
              "  for(var i=0;i<sc.length;i++){var s=sc[i];"
              "   if(mmlScript(s)&&s.previousSibling&&mjSpan(s.previousSibling)&&++k==nf){"
              "    F=firstText(s.previousSibling)||s.previousSibling;break;}}}}"
              "function fOff(){return Math.min(1,F.nodeType==3?F.length:F.childNodes.length);}"
              "if(len==0){if(atF){if(F)select(F,fOff(),F,fOff());}else caretAt(st);return;}"
              "var ts=texts(skipRestore),O1=st,O2=len,N1=null,N2=null;"
              "for(var i=0;i<ts.length&&!N2;i++){var L=ts[i].length;"
              " if(!N1){if(L>O1){N1=ts[i];O2+=O1;if(O2<=L)N2=ts[i];else O2-=L;}else O1-=L;}"
              " else if(O2<=L)N2=ts[i];else O2-=L;}"
              "if(!N2)return;"
              "if(atF&&F)select(F,fOff(),N2,O2);else select(N1,O1,N2,O2);"
              "})(%1,%2,%3,%4);")
              .arg(record.start)
              .arg(record.length)
              .arg(atFormula ? 1 : 0)
              .arg(record.startFormula));
}

void HtmlEdit::placeCaret(QWebFrame *frame, int offset)
{
    frame->evaluateJavaScript(QString::fromLatin1(recognisers) + QStringLiteral("caretAt(%1);").arg(offset));
}

void HtmlEdit::restoreSelectionByNodes(QWebFrame *frame, const HtmlEditSelection &record)
{
    frame->evaluateJavaScript(
        QString::fromLatin1(recognisers)
        + QStringLiteral("(function(sn,so,en,eo){var n=0,a=null,b=null;"
                         "if(sn==0)a=document.body;if(en==0)b=document.body;"
                         "(function w(x){for(var c=x.firstChild;c&&!b;c=c.nextSibling){"
                         "if(skipRestore(c))continue;n++;if(n==sn)a=c;if(n==en){b=c;return;}w(c);}})(document.body);"
                         "if(!a||!b)return;try{select(a,so,b,eo);}catch(e){}})(%1,%2,%3,%4);")
              .arg(record.startNode)
              .arg(record.startOffset)
              .arg(record.endNode)
              .arg(record.endOffset));
}

void HtmlEdit::overwriteText(QWebFrame *frame, int offset)
{
    frame->evaluateJavaScript(
        QString::fromLatin1(recognisers)
        + QStringLiteral("(function(off){var T=theobj.getStringVariable(),ts=texts(skipCapture);"
                         "for(var i=0;i<ts.length&&T.length;i++){var t=ts[i],L=t.length;"
                         "if(off>=L){off-=L;continue;}var room=L-off;"
                         "if(T.length<=room){t.replaceData(off,T.length,T);break;}"
                         "t.replaceData(off,room,T.substr(0,room));T=T.substr(room);off=0;}})(%1);")
              .arg(offset));
}

void HtmlEdit::stripMathJax(QWebFrame *frame, int flags)
{
    if (mathJaxSrc.isEmpty())
        return;
    jsObject.setStringVariable(mathJaxSrc);
    frame->evaluateJavaScript(
        QString::fromLatin1(recognisers)
        + QStringLiteral(
              "(function(flags){var src=theobj.getStringVariable(),h=document.head;"
              "if(h){var sc=h.getElementsByTagName('script');"
              " for(var i=0;i<sc.length;i++){if(sc[i].src!=src)continue;var s=sc[i];"
              "  while(s.nextSibling)s.parentNode.removeChild(s.nextSibling);"
              "  if(flags&1)s.parentNode.removeChild(s);break;}}"
              "var b=document.body,again=true;"
              "while(again){again=false;var ds=b.getElementsByTagName('div');"
              " for(var i=0;i<ds.length;i++){var d=ds[i];if(!mjDiv(d))continue;"
              "  if(d.parentNode===b){b.removeChild(d);again=true;break;}"
              "  var p=d.parentNode;if(p&&p.tagName=='DIV'&&p.parentNode===b){b.removeChild(p);again=true;break;}}}"
              "function dropSpansBefore(n){while(n.previousSibling&&mjSpan(n.previousSibling))"
              " n.parentNode.removeChild(n.previousSibling);}"
              "var all=b.getElementsByTagName('script'),list=[];"
              "for(var i=0;i<all.length;i++)if(mmlScript(all[i]))list.push(all[i]);"
              "for(var i=0;i<list.length;i++){var s=list[i];if(!s.parentNode)continue;"
              " if(flags&2){dropSpansBefore(s);s.parentNode.removeChild(s);continue;}"
              " var tmp=document.createElement('span');tmp.innerHTML=s.text;"
              " var el=null,count=0;for(var c=tmp.firstChild;c;c=c.nextSibling)if(c.nodeType==1){el=c;count++;}"
              " if(count!=1)continue;s.parentNode.insertBefore(el,s);s.parentNode.removeChild(s);"
              " dropSpansBefore(el);}"
              "again=true;while(again){again=false;var sp=b.getElementsByTagName('span');"
              " for(var i=sp.length-1;i>=0;i--)if(mjSpan(sp[i])&&!sp[i].firstChild){"
              "  sp[i].parentNode.removeChild(sp[i]);again=true;}}"
              "if(flags&2){var ms=b.getElementsByTagName('math');"
              " for(var i=ms.length-1;i>=0;i--)ms[i].parentNode.removeChild(ms[i]);}"
              "})(%1);")
              .arg(flags));
}

void HtmlEdit::reloadPage()
{
    dropToolRowAhead();
    const int x = wf->scrollBarValue(Qt::Horizontal);
    const int y = wf->scrollBarValue(Qt::Vertical);
    stripMathJax(wf, 0);
    reloadFromOwnHtml();
    editView->setFocus(Qt::OtherFocusReason);
    wf->setScrollBarValue(Qt::Horizontal, x);
    wf->setScrollBarValue(Qt::Vertical, y);
}

void HtmlEdit::reloadFromOwnHtml()
{
    dropToolRowAhead();
    setFrameHtml(wf, wf->toHtml());
}

} // namespace vq
