// The player of template 21, the game "Počítej": level by level the pupil is
// shown an example such as 3+4-2 and builds it from cards, the first number
// from copies of the first card, the second from copies of the second, and
// so on (for "write" the example is composed of the text cards 0 to 9, "+"
// and "-"). Copies are dragged from the decks into the answer fields; the
// check button compares what was built with the level's example, a right
// one shows the next button, and after the last level the final picture
// shows. The parsed "tmpl21_config.xml" comes from exc_player.js.
(function () {
    "use strict";

    var S = excStage;
    // No deck offers more copies than this, whatever the file says.
    var MOST_COPIES = 99;
    var CARD_SIZE = 60;
    var WRITE_TEXTS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-"];

    var game = null;
    var levels = [];
    var current = -1;
    var board = null;
    var fields = [];
    var decks = [];
    var dragging = null;

    // A whole number in [low, high] written in decimal, else the fallback.
    function boundedNumber(value, low, high, fallback) {
        var n = S.number(value, null);
        if (n === null || n < low || n > high)
            return fallback;
        return n;
    }

    // The example's numbers and signs: { numbers: [3, 4, 2], signs: ["", "+", "-"] }
    // for "3+4-2" (blanks allowed). An example that is not numbers joined by
    // "+" and "-" (letters, nothing, a number beyond a deck) is nothing to
    // build: no numbers.
    function parseExample(text) {
        var compact = String(text || "").replace(/\s+/g, "");
        var none = { numbers: [], signs: [], compact: compact };
        if (!/^[+\-]?\d{1,9}([+\-]\d{1,9})*$/.test(compact))
            return none;
        var parts = compact.match(/[+\-]?\d+/g) || [];
        var numbers = [];
        var signs = [];
        for (var i = 0; i < parts.length; ++i) {
            var sign = /^[+\-]/.test(parts[i]) ? parts[i].charAt(0) : "";
            var n = parseInt(parts[i].replace(/^[+\-]/, ""), 10);
            if (isNaN(n) || n > MOST_COPIES)
                return none;
            numbers.push(n);
            signs.push(sign);
        }
        return { numbers: numbers, signs: signs, compact: compact };
    }

    function exampleText(numbers, signs) {
        var text = "";
        for (var i = 0; i < numbers.length; ++i)
            text += signs[i] + numbers[i];
        return text;
    }

    // The font family of the file as a CSS value, quotes and the like gone.
    function family(name) {
        var clean = String(name || "").replace(/['"\\;{}<>]/g, "");
        return clean ? "'" + clean + "', sans-serif" : "sans-serif";
    }

    function readGame(doc) {
        var root = doc.documentElement;
        var type = S.attr(root, "type");
        if (type !== "subtract" && type !== "write")
            type = "add";
        var scale = parseFloat(S.attr(root, "font_scale"));
        if (!(scale > 0 && scale <= 1))
            scale = 0.8;
        var graphics = S.first(root, "graphics");
        var cards = [];
        var cardElements = graphics ? graphics.getElementsByTagName("card") : [];
        for (var i = 0; i < cardElements.length; ++i) {
            cards.push({
                image: S.titleFile(S.attr(cardElements[i], "image")),
                text: S.attr(cardElements[i], "text"),
                background: S.attr(cardElements[i], "background") === "none" ? "none" : "white"
            });
        }
        var levelElements = root.getElementsByTagName("level");
        var list = [];
        for (var j = 0; j < levelElements.length; ++j) {
            if (levelElements[j].parentNode !== root)
                continue;
            list.push({
                image: S.titleFile(S.attr(levelElements[j], "image")),
                sound: S.titleFile(S.attr(levelElements[j], "sound")),
                text: levelElements[j].textContent,
                example: parseExample(levelElements[j].textContent)
            });
        }
        if (S.attr(root, "shuffle_levels") === "true") {
            if (S.attr(root, "shuffle_keep_first") === "true" && list.length > 1)
                list = [list[0]].concat(S.shuffle(list.slice(1)));
            else
                S.shuffle(list);
        }
        return {
            type: type,
            fieldCount: boundedNumber(S.attr(root, "field_count"), 0, MOST_COPIES, 0),
            fontScale: scale,
            font: family(S.attr(root, "font")),
            layout: S.attr(root, "layout") === "vertical" ? "vertical" : "original",
            finalImage: graphics ? S.titleFile(S.attr(graphics, "final_image")) : "",
            nextButton: graphics ? S.titleFile(S.attr(graphics, "next_button")) : "",
            nextWidth: graphics ? boundedNumber(S.attr(graphics, "next_button_width"), 0, 9999, 0) : 0,
            nextHeight: graphics ? boundedNumber(S.attr(graphics, "next_button_height"), 0, 9999, 0) : 0,
            cards: cards,
            levels: list
        };
    }

    function element(parent, tag, className, id) {
        var e = document.createElement(tag);
        if (className)
            e.className = className;
        if (id)
            e.id = id;
        if (parent)
            parent.appendChild(e);
        return e;
    }

    // A card of deck k: the picture card k, or the text card for "write".
    // A picture card that the file does not give, or whose file does not
    // load, shows its number.
    function makeCard(deck) {
        var card = element(null, "div", "exc-card");
        card.setAttribute("data-card", String(deck.index));
        if (game.font)
            card.style.fontFamily = S.cssFamily(game.font);
        card.style.fontSize = Math.max(1, Math.round(CARD_SIZE * game.fontScale)) + "px";
        var label = function (holder) {
            S.setText(element(holder, "span", "exc-card-text"), deck.text || String(deck.index + 1));
        };
        if (deck.image)
            S.picture(card, deck.image, "exc-card-picture", label);
        else
            label(card);
        card.setAttribute("data-background", deck.background);
        return card;
    }

    function placedCopies(deck) {
        var n = 0;
        for (var i = 0; i < fields.length; ++i) {
            if (fields[i].card === deck.index)
                ++n;
        }
        return n;
    }

    function showCounts() {
        for (var i = 0; i < decks.length; ++i) {
            var left = decks[i].copies - placedCopies(decks[i]);
            S.setText(decks[i].count, String(left));
            decks[i].source.className = left > 0 ? "exc-card" : "exc-card exc-card-empty";
            decks[i].element.setAttribute("data-left", String(left));
        }
    }

    function setField(field, deckIndex) {
        field.card = deckIndex;
        field.element.innerHTML = "";
        if (deckIndex >= 0)
            field.element.appendChild(makeCard(decks[deckIndex]));
        field.element.setAttribute("data-card", deckIndex >= 0 ? String(deckIndex) : "");
    }

    function fieldAt(x, y) {
        var hit = document.elementFromPoint(x, y);
        while (hit && hit !== document.body) {
            if (hit.getAttribute && hit.getAttribute("data-field") !== null)
                return fields[parseInt(hit.getAttribute("data-field"), 10)] || null;
            hit = hit.parentNode;
        }
        return null;
    }

    function clearResult() {
        document.body.removeAttribute("data-result");
        var line = document.getElementById("exc-result");
        if (line) {
            line.removeAttribute("data-result");
            S.setText(line, "");
        }
    }

    // A copy follows the pointer; dropped on a field it lies there (in place
    // of what lay there), a copy taken from a field and dropped elsewhere
    // goes back to its deck.
    function beginDrag(deckIndex, fromField, x, y) {
        var deck = decks[deckIndex];
        if (!deck)
            return false;
        if (!fromField && placedCopies(deck) >= deck.copies)
            return false;
        var ghost = makeCard(deck);
        ghost.className = "exc-card exc-dragged";
        document.body.appendChild(ghost);
        dragging = { deck: deckIndex, from: fromField, ghost: ghost };
        moveDrag(x, y);
        return true;
    }

    function moveDrag(x, y) {
        if (!dragging)
            return;
        dragging.ghost.style.left = (x - CARD_SIZE / 2) + "px";
        dragging.ghost.style.top = (y - CARD_SIZE / 2) + "px";
    }

    function endDrag(x, y) {
        if (!dragging)
            return;
        var d = dragging;
        dragging = null;
        if (d.ghost.parentNode)
            d.ghost.parentNode.removeChild(d.ghost);
        var target = fieldAt(x, y);
        if (d.from && target === d.from) {
            showCounts();
            return;
        }
        if (d.from)
            setField(d.from, -1);
        if (target)
            setField(target, d.deck);
        clearResult();
        showCounts();
    }

    function pointerStart(element, starter) {
        element.addEventListener("mousedown", function (e) {
            if (e.button !== 0)
                return;
            if (starter(e.clientX, e.clientY))
                e.preventDefault();
        }, false);
        element.addEventListener("touchstart", function (e) {
            if (e.touches.length === 1 && starter(e.touches[0].clientX, e.touches[0].clientY))
                e.preventDefault();
        }, false);
    }

    document.addEventListener("mousemove", function (e) {
        if (dragging) {
            moveDrag(e.clientX, e.clientY);
            e.preventDefault();
        }
    }, false);
    document.addEventListener("mouseup", function (e) { endDrag(e.clientX, e.clientY); }, false);
    document.addEventListener("touchmove", function (e) {
        if (dragging && e.touches.length) {
            moveDrag(e.touches[0].clientX, e.touches[0].clientY);
            e.preventDefault();
        }
    }, false);
    document.addEventListener("touchend", function (e) {
        if (e.changedTouches.length)
            endDrag(e.changedTouches[0].clientX, e.changedTouches[0].clientY);
    }, false);

    // The decks of the level: one per number of the example (card k from
    // picture card k), for "write" the twelve text cards.
    function levelDecks(level, copies) {
        var list = [];
        if (game.type === "write") {
            for (var t = 0; t < WRITE_TEXTS.length; ++t)
                list.push({ index: t, image: "", text: WRITE_TEXTS[t], background: "white", copies: copies });
            return list;
        }
        for (var k = 0; k < level.example.numbers.length; ++k) {
            var card = game.cards[k] || { image: "", text: "", background: "white" };
            list.push({
                index: k,
                image: card.image,
                text: card.image ? "" : (card.text || String(k + 1)),
                background: card.background,
                copies: copies
            });
        }
        return list;
    }

    // How many answer fields the level has: the file's count for "add",
    // otherwise as many as the example needs; never more than a deck holds.
    function levelFieldCount(level) {
        var ex = level.example;
        if (!ex.numbers.length)
            return 0;
        if (game.type === "add" && game.fieldCount > 0)
            return Math.min(game.fieldCount, MOST_COPIES);
        if (game.type === "write")
            return Math.min(ex.compact.length, MOST_COPIES);
        var sum = 0;
        for (var i = 0; i < ex.numbers.length; ++i)
            sum += ex.numbers[i];
        return Math.min(Math.max(sum, 1), MOST_COPIES);
    }

    // What the pupil built, in the example's own form.
    function builtText(level) {
        var ex = level.example;
        if (game.type === "write") {
            var text = "";
            for (var i = 0; i < fields.length; ++i) {
                if (fields[i].card >= 0)
                    text += WRITE_TEXTS[fields[i].card];
            }
            return text;
        }
        var counts = [];
        for (var k = 0; k < decks.length; ++k)
            counts.push(placedCopies(decks[k]));
        return exampleText(counts, ex.signs);
    }

    function expectedText(level) {
        var ex = level.example;
        if (!ex.numbers.length)
            return "";
        return game.type === "write" ? ex.compact : exampleText(ex.numbers, ex.signs);
    }

    function control(parent, id, text, action) {
        var b = element(parent, "div", "exc-control", id);
        S.setText(b, text);
        b.addEventListener("click", function (e) {
            e.preventDefault();
            action();
        }, false);
        return b;
    }

    function check() {
        var level = levels[current];
        if (!level)
            return;
        var right = builtText(level) === expectedText(level);
        var result = right ? "right" : "wrong";
        document.body.setAttribute("data-result", result);
        var line = document.getElementById("exc-result");
        line.setAttribute("data-result", result);
        S.setText(line, right ? "Správně!" : "Špatně, zkus to znovu.");
        document.getElementById("exc-next").style.display = right ? "" : "none";
    }

    function showFinal() {
        board.innerHTML = "";
        fields = [];
        decks = [];
        var final = element(board, "div", "exc-final", "exc-final");
        var text = function (holder) {
            S.setText(element(holder, "div", "exc-final-text"), "Hotovo!");
        };
        if (game.finalImage)
            S.picture(final, game.finalImage, "exc-final-picture", text);
        else
            text(final);
        document.body.setAttribute("data-level", "final");
    }

    function showLevel(index) {
        current = index;
        board.innerHTML = "";
        clearResult();
        if (index >= levels.length) {
            showFinal();
            return;
        }
        var level = levels[index];
        document.body.setAttribute("data-level", String(index + 1));
        board.setAttribute("data-layout", game.layout);
        var pictureSide = element(board, "div", "exc-side", "exc-picture-side");
        if (level.image)
            S.picture(pictureSide, level.image, "exc-level-picture").id = "exc-level-picture";
        var example = element(pictureSide, "div", "exc-example", "exc-example");
        if (game.font)
            example.style.fontFamily = S.cssFamily(game.font);
        S.setText(example, level.text);
        var work = element(board, "div", "exc-side", "exc-work");
        var copies = Math.min(levelFieldCount(level), MOST_COPIES);
        decks = levelDecks(level, copies);
        var fieldRow = element(work, "div", "exc-fields", "exc-fields");
        fields = [];
        for (var f = 0; f < levelFieldCount(level); ++f) {
            var fe = element(fieldRow, "div", "exc-field");
            fe.setAttribute("data-field", String(f));
            var field = { element: fe, card: -1 };
            fields.push(field);
            (function (fieldRef) {
                pointerStart(fe, function (x, y) {
                    return fieldRef.card >= 0 && beginDrag(fieldRef.card, fieldRef, x, y);
                });
            }(field));
        }
        var deckRow = element(work, "div", "exc-decks", "exc-decks");
        decks.forEach(function (deck) {
            deck.element = element(deckRow, "div", "exc-deck");
            deck.element.setAttribute("data-card", String(deck.index));
            deck.source = makeCard(deck);
            deck.element.appendChild(deck.source);
            deck.count = element(deck.element, "div", "exc-deck-count");
            pointerStart(deck.source, function (x, y) { return beginDrag(deck.index, null, x, y); });
        });
        var controls = element(work, "div", "exc-controls");
        if (level.sound) {
            control(controls, "exc-level-sound", "\u266A", function () { S.sound(level.sound); });
            S.sound(level.sound);
        }
        control(controls, "exc-check", "Zkontrolovat", check);
        var next = element(controls, "div", "exc-control", "exc-next");
        // A next button whose picture does not load shows its text.
        if (game.nextButton) {
            next.className = "exc-control exc-next-image";
            S.picture(next, game.nextButton, "exc-next-picture", function (holder) {
                holder.className = "exc-control";
                S.setText(holder, "Další");
            });
        } else {
            S.setText(next, "Další");
        }
        if (game.nextWidth > 0) {
            next.style.width = game.nextWidth + "px";
            next.style.minWidth = "0";
            next.style.padding = "0";
        }
        if (game.nextHeight > 0) {
            next.style.height = game.nextHeight + "px";
            next.style.lineHeight = game.nextHeight + "px";
        }
        next.style.display = "none";
        next.addEventListener("click", function (e) {
            e.preventDefault();
            showLevel(current + 1);
        }, false);
        var result = element(controls, "div", "exc-result", "exc-result");
        result.setAttribute("aria-live", "polite");
        showCounts();
        fitTexts();
    }

    // The heading and task give way to the board where the page is short.
    function fitTexts() {
        if (typeof excLayout !== "undefined")
            excLayout.fitPage([document.getElementById("exc-header"), document.getElementById("exc-task")]);
    }

    document.addEventListener("exc-config", function (event) {
        var doc = event.detail;
        board = document.getElementById("exc-board");
        if (!doc || !doc.documentElement || doc.documentElement.nodeName !== "game" || !board)
            return;
        game = readGame(doc);
        levels = game.levels;
        document.body.setAttribute("data-type", game.type);
        showLevel(0);
    }, false);
}());
