var res;function f(n){ var c = n.childNodes; for (var i = 0; i < c.length; i++) {  if (('MATH' == c[i].nodeName.toUpperCase()) || f(c[i])) return 1; } return 0;}
res = window.find(theobj.filtrText(),false,false) ? f(document.body) : -1;
// ----
(function () {
    var filtrText = theobj.filtrText();
    var mark = theobj.commentMark();
    var replaceMode = theobj.replaceMode();
    var selection = window.getSelection();
    selection.removeAllRanges();
    var found = [];
    while (window.find(filtrText, false, false)) {
        if (selection.rangeCount > 0)
            found.push(selection.getRangeAt(0).cloneRange());
    }
    selection.removeAllRanges();
    var counter = 0;
    var remembered = null;
    function walk(node, replace) {
        var children = node.childNodes;
        for (var i = children.length - 1; i >= 0 && counter <= 1; --i) {
            var child = children[i];
            if (child.nodeName == "#comment") {
                if (child.nodeValue == mark) {
                    node.removeChild(child);
                    ++counter;
                    if (replace && counter == 2 && remembered)
                        remembered.nodeValue = theobj.replaceNewText();
                }
            } else if (child.nodeName == "#text") {
                if (counter == 1) {
                    if (replace) {
                        if (remembered)
                            remembered.nodeValue = "";
                        remembered = child;
                    } else {
                        var span = document.createElement("span");
                        span.setAttribute("style", "background: yellow");
                        node.replaceChild(span, child);
                        span.appendChild(child);
                    }
                }
            } else if (child.nodeType == 1 && counter <= 1) {
                walk(child, replace);
            }
        }
    }
    for (var k = found.length - 1; k >= 0; --k) {
        var range = found[k];
        selection.removeAllRanges();
        selection.addRange(range);
        var end = range.cloneRange();
        end.collapse(false);
        end.insertNode(document.createComment(mark));
        var start = range.cloneRange();
        start.collapse(true);
        start.insertNode(document.createComment(mark));
        counter = 0;
        if (replaceMode > 0) {
            remembered = null;
            walk(document, true);
        } else {
            walk(document, false);
        }
        selection.removeAllRanges();
    }
    return found.length;
})()
