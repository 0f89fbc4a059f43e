// Lays the words of a text item out as absolutely positioned copies, so that
// the text keeps its look wherever it is shown. The layout width is the
// page's own; the argument is taken for the callers and not used.
function pos_words(width) {
    var body = document.body;
    if (!body)
        return;

    // Document coordinates rounded to half pixels.
    function half(value) {
        var v = value + 0.25;
        return v - (v % 0.5);
    }
    function position(element) {
        var box = element.getBoundingClientRect();
        var root = document.documentElement;
        return {
            x: half(box.left + window.pageXOffset - root.clientLeft),
            y: half(box.top + window.pageYOffset - root.clientTop)
        };
    }
    // Words go into markup as text, never as markup of their own.
    function escaped(text) {
        return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    }
    function remove(element) {
        if (element && element.parentNode)
            element.parentNode.removeChild(element);
    }

    // Classes of the style sheet whose frames have rounded corners.
    function roundedClasses() {
        var classes = Object.create(null);
        var sheet = document.getElementsByTagName('style')[0];
        if (!sheet)
            return classes;
        var lines = sheet.textContent.split(/\r\n|\r|\n/);
        var current = '';
        for (var i = 0; i < lines.length; ++i) {
            var line = lines[i];
            if (/^\.\S/.test(line))
                current = line.match(/^\S+/)[0].replace('{', '').replace('.', '');
            var parts = line.split(':');
            var value = parts.length > 1 ? parts[1] : '';
            if (!classes[current])
                classes[current] = { radius: null, border: null };
            if (line.indexOf('border-radius') >= 0)
                classes[current].radius = value;
            else if (line.indexOf('border:') >= 0)
                classes[current].border = value;
        }
        return classes;
    }

    // Rounded frames become empty spans of the same box behind the words.
    // Every box is measured before the first span goes in: a change between
    // two measurements would lay the whole text out again.
    function placeFrames() {
        var classes = roundedClasses();
        var spans = [];
        var framed = [];
        for (var name in classes) {
            var frame = classes[name];
            if (frame.radius === null || name === '')
                continue;
            var elements = Array.prototype.slice.call(document.getElementsByClassName(name));
            for (var i = 0; i < elements.length; ++i) {
                var element = elements[i];
                var at = position(element);
                var style = window.getComputedStyle(element);
                spans.push(
                    'position: absolute; left: ' + at.x + 'px; top: ' + at.y + 'px;' +
                    'width: ' + element.offsetWidth + 'px;height: ' + element.offsetHeight + 'px;' +
                    'box-sizing: border-box;' +
                    'padding-left: ' + style.paddingLeft + ';padding-right: ' + style.paddingRight + ';' +
                    'padding-top: ' + style.paddingTop + ';padding-bottom: ' + style.paddingBottom + ';' +
                    'background-color: ' + style.backgroundColor + ';' +
                    'border-radius: ' + frame.radius +
                    (frame.border !== null ? 'border: ' + frame.border : '') +
                    'margin-top: ' + style.marginTop + ';margin-bottom: ' + style.marginBottom + ';' +
                    'margin-left: ' + style.marginLeft + ';margin-right: ' + style.marginRight + ';');
                framed.push(element);
            }
        }
        for (var n = 0; n < spans.length; ++n) {
            var span = document.createElement('span');
            span.setAttribute('style', spans[n]);
            body.appendChild(span);
            framed[n].id = 'id_border' + (n + 1);
        }
        return spans.length;
    }

    // ESC characters go from the text, comments and attribute values. They
    // are taken out where they stand: markup parsed again here would be
    // built anew while scripts are allowed, and the text's must never run.
    function removeEscapes() {
        var walker = document.createTreeWalker(body, NodeFilter.SHOW_ALL, null, false);
        for (var node = body; node; node = walker.nextNode()) {
            if (node.nodeType === Node.ELEMENT_NODE) {
                var attributes = Array.prototype.slice.call(node.attributes);
                for (var i = 0; i < attributes.length; ++i) {
                    var value = attributes[i].value;
                    if (value.indexOf('\x1b') >= 0)
                        node.setAttribute(attributes[i].name, value.replace(/\x1b/g, ''));
                }
            } else if (node.nodeType === Node.TEXT_NODE || node.nodeType === Node.COMMENT_NODE) {
                if (node.nodeValue.indexOf('\x1b') >= 0)
                    node.nodeValue = node.nodeValue.replace(/\x1b/g, '');
            }
        }
    }

    // List markers become text, so that they are placed like words. An item
    // inside another goes with the outer one's text. An item is numbered
    // after the outer items before it under its parent, counted in one walk
    // of the text rather than a search of the parent for every item.
    function flattenListItems() {
        var items = [];
        var before = new Map();
        var counted = 0;
        function walk(node) {
            for (var child = node.firstElementChild; child; child = child.nextElementSibling) {
                before.set(child, counted);
                if (child.nodeName.toLowerCase() === 'li') {
                    items.push({ item: child, number: ++counted - before.get(node) });
                } else {
                    walk(child);
                }
            }
        }
        before.set(body, 0);
        walk(body);
        for (var i = 0; i < items.length; ++i) {
            var item = items[i].item;
            var parent = item.parentNode;
            var text = item.textContent;
            item.setAttribute('style', 'list-style-type: none; text-indent: -0.5em;');
            if (parent.nodeName.toLowerCase() === 'ul')
                item.textContent = '\u2022 ' + text;
            else
                item.textContent = items[i].number + '. ' + text;
        }
    }

    // The text nodes that show words; style sheets and the like show none.
    function wordNodes() {
        var nodes = [];
        var walker = document.createTreeWalker(body, NodeFilter.SHOW_TEXT, null, false);
        for (var node = walker.nextNode(); node; node = walker.nextNode()) {
            var holder = node.parentNode ? node.parentNode.nodeName.toLowerCase() : '';
            if (holder === 'style' || holder === 'script' || holder === 'textarea')
                continue;
            if (node.nodeValue.trim() !== '')
                nodes.push(node);
        }
        return nodes;
    }

    // Whether the element lays each of its children out as an item of its
    // own (a flex box): a span there is an item, not a run of its line.
    function itemBox(element) {
        return window.getComputedStyle(element).display.indexOf('flex') >= 0;
    }

    // The text of a node cut before a word into pieces of at most
    // wordsPerHolder words. The engine builds a span of n words in time n
    // squared; spans side by side place every word where one span would,
    // and at about a hundred words more of them stop paying. In a flex box
    // every piece would be an item of its own, so there the text stays
    // whole.
    var wordsPerHolder = 100;
    function pieces(node) {
        var text = node.nodeValue;
        var runs = text.match(/\s*\S+\s*/g) || [];
        if (runs.length <= wordsPerHolder || itemBox(node.parentNode))
            return [text];
        var cut = [];
        for (var r = 0; r < runs.length; r += wordsPerHolder)
            cut.push(runs.slice(r, r + wordsPerHolder).join(''));
        return cut;
    }

    // Every run of non-blank characters in a span of its own; blanks stay,
    // in the holder spans that stand for the text node, one list of them
    // for each node.
    function wrapWords(nodes, holders) {
        var words = [];
        var counter = 0;
        // Every node is cut before the first holder goes in: a box's style
        // asked for after a change would restyle the text first.
        var cuts = nodes.map(pieces);
        for (var i = 0; i < nodes.length; ++i) {
            var node = nodes[i];
            var parent = node.parentNode;
            var held = cuts[i];
            var group = [];
            for (var p = 0; p < held.length; ++p) {
                var holder = document.createElement('span');
                holder.innerHTML = held[p].replace(/\S+/g, function (run) {
                    return '<span id="id' + (++counter) + '">' + escaped(run) + '</span>';
                });
                parent.insertBefore(holder, node);
                group.push(holder);
                var spans = holder.children;
                for (var j = 0; j < spans.length; ++j)
                    words.push(spans[j]);
            }
            parent.removeChild(node);
            holders.push(group);
        }
        return words;
    }

    // Last word first. Every word is measured before the first copy goes
    // in: a change between two measurements would lay the whole text out
    // again for each word.
    function placeWords(words) {
        var styles = [];
        for (var n = words.length; n >= 1; --n) {
            var at = position(words[n - 1]);
            var style = window.getComputedStyle(words[n - 1].parentNode);
            styles[n] =
                'position: absolute; left: ' + at.x + 'px; top: ' + at.y + 'px;' +
                'font-size: ' + style.fontSize + ';font-family: ' + style.fontFamily + ';' +
                'font-weight: ' + style.fontWeight + ';font-style: ' + style.fontStyle + ';' +
                'color: ' + style.color + ';';
        }
        for (var k = words.length; k >= 1; --k) {
            var word = words[k - 1];
            var copy = document.createElement('span');
            copy.id = 'id' + k + '_copy';
            copy.setAttribute('style', styles[k]);
            copy.innerHTML = word.innerHTML;
            body.appendChild(copy);
        }
    }

    // The first holder of each node keeps the node's blanks alone, in one
    // text node, and the others go: taking the words out of a long
    // paragraph one by one costs the engine the paragraph for each.
    function keepBlanks(holders) {
        for (var i = 0; i < holders.length; ++i) {
            var group = holders[i];
            var blanks = '';
            for (var p = 0; p < group.length; ++p) {
                for (var child = group[p].firstChild; child; child = child.nextSibling) {
                    if (child.nodeType === Node.TEXT_NODE)
                        blanks += child.nodeValue;
                }
            }
            group[0].textContent = blanks;
            for (var q = 1; q < group.length; ++q)
                remove(group[q]);
        }
    }

    var frames = placeFrames();
    removeEscapes();
    flattenListItems();
    var holders = [];
    placeWords(wrapWords(wordNodes(), holders));
    keepBlanks(holders);
    for (var f = 1; f <= frames; ++f)
        remove(document.getElementById('id_border' + f));
}
