// The player of template 12: a crossword whose words, one a row, are
// shifted so that one letter of each forms a column, the secret word. It
// reads "tmpl12_sample.xml" beside the page and plays it on the exercise
// screen scaled to the page. A plus sign before a letter shows it from the
// start; with use_ch="true" the digraph CH is one cell. A click on a row
// shows its clue in the hint line; typed letters fill the row. Clues and
// texts reach the page only as text; pictures and sounds only by relative
// names that stay inside the title.
(function () {
    "use strict";

    var S = excStage;
    var stage = null;
    var rows = [];
    var active = -1;
    var cellSize = 40;
    var counter = null;
    var finalMessage = null;
    var hint = null;
    var solutionShown = false;
    var resolveButton = null;
    var resolveTexts = { show: "", hide: "" };

    var titleFile = S.titleFile;
    var sound = S.titleSound;

    // The letters of a word element: {letter, given}; CH one letter when
    // the word says so.
    function lettersOf(source) {
        var text = (source.textContent || "").replace(/^\s+|\s+$/g, "").toUpperCase();
        var digraph = source.getAttribute("use_ch") === "true";
        var letters = [];
        var given = false;
        for (var i = 0; i < text.length; ++i) {
            var c = text.charAt(i);
            if (c === "+") {
                given = true;
                continue;
            }
            if (/\s/.test(c))
                continue;
            if (digraph && c === "C" && text.charAt(i + 1) === "H") {
                c = "CH";
                ++i;
            }
            letters.push({ letter: c, given: given });
            given = false;
        }
        return letters;
    }

    function showHint(row) {
        if (!hint)
            return;
        hint.innerHTML = "";
        var text = document.createElement("span");
        text.className = "exc-hint-text";
        S.setText(text, row ? row.text : "");
        var name = row ? row.picture : "";
        if (name) {
            var file = titleFile(name);
            if (file) {
                S.picture(hint, file, "exc-hint-picture");
            } else {
                var missing = document.createElement("span");
                missing.className = "exc-missing";
                missing.textContent = name;
                hint.appendChild(missing);
            }
        }
        hint.appendChild(text);
    }

    function setActive(index) {
        if (active >= 0 && rows[active])
            rows[active].element.classList.remove("exc-active");
        active = index;
        if (active >= 0 && rows[active]) {
            rows[active].element.classList.add("exc-active");
            rows[active].cursor = firstOpen(rows[active], 0);
            showHint(rows[active]);
        }
    }

    function firstOpen(row, from) {
        for (var i = from; i < row.cells.length; ++i) {
            if (!row.cells[i].given)
                return i;
        }
        return row.cells.length;
    }

    function showCell(cell) {
        cell.element.textContent = cell.given ? cell.letter : cell.value;
    }

    function type(letter) {
        if (active < 0 || solutionShown)
            return;
        var row = rows[active];
        row.element.classList.remove("exc-right", "exc-wrong");
        var at = firstOpen(row, row.cursor);
        if (at >= row.cells.length)
            return;
        var cell = row.cells[at];
        // The digraph's cell takes C and then H.
        if (cell.letter === "CH" && letter === "C" && cell.value !== "C") {
            cell.value = "C";
            showCell(cell);
            row.cursor = at;
            return;
        }
        cell.value = cell.letter === "CH" && cell.value === "C" && letter === "H" ? "CH" : letter;
        showCell(cell);
        row.cursor = firstOpen(row, at + 1);
    }

    function erase() {
        if (active < 0 || solutionShown)
            return;
        var row = rows[active];
        for (var i = Math.min(row.cursor, row.cells.length) - 1; i >= 0; --i) {
            if (row.cells[i].given)
                continue;
            row.cells[i].value = "";
            showCell(row.cells[i]);
            row.cursor = i;
            return;
        }
    }

    function buildGrid(crossword) {
        var words = crossword ? crossword.getElementsByTagName("word") : [];
        var grid = S.box(stage, crossword, "exc-crossword", "exc-crossword");
        var bg = titleFile(crossword ? crossword.getAttribute("background") : "");
        if (bg)
            S.backgroundPicture(grid, encodeURI(bg).replace(/"/g, "%22"));
        var info = titleFile(crossword ? crossword.getAttribute("hlp_img") : "");
        var parsed = [];
        var column = 0;
        var longest = 0;
        for (var i = 0; i < words.length; ++i) {
            var letters = lettersOf(words[i]);
            var secret = S.number(words[i].getAttribute("char"), 1) - 1;
            if (secret < 0 || secret >= letters.length)
                secret = 0;
            parsed.push({ letters: letters, secret: secret, source: words[i] });
            column = Math.max(column, secret);
        }
        for (var k = 0; k < parsed.length; ++k)
            longest = Math.max(longest, column - parsed[k].secret + parsed[k].letters.length);
        var width = S.attrNumber(crossword, "width", 740);
        var height = S.attrNumber(crossword, "height", 560);
        cellSize = Math.max(16, Math.min(40, Math.floor((width - 40) / Math.max(longest, 1)),
                                         Math.floor(height / Math.max(parsed.length, 1))));
        parsed.forEach(function (word, index) {
            var element = document.createElement("div");
            element.className = "exc-row";
            element.setAttribute("data-row", String(index));
            var shift = column - word.secret;
            S.place(element, shift * cellSize, index * cellSize, word.letters.length * cellSize + 34, cellSize);
            grid.appendChild(element);
            var row = { element: element, cells: [], cursor: 0,
                        text: word.source.getAttribute("txt") || "",
                        picture: word.source.getAttribute("img") || "" };
            word.letters.forEach(function (l, at) {
                var div = document.createElement("div");
                div.className = "exc-cell" + (at === word.secret ? " exc-secret" : "") + (l.given ? " exc-given" : "");
                div.setAttribute("data-col", String(shift + at));
                S.place(div, at * cellSize, 0, cellSize, cellSize);
                div.style.lineHeight = cellSize + "px";
                div.style.fontSize = Math.round(cellSize * 0.55) + "px";
                element.appendChild(div);
                var cell = { element: div, letter: l.letter, given: l.given, value: "" };
                row.cells.push(cell);
                showCell(cell);
            });
            if (info) {
                var icon = S.picture(element, info, "exc-row-info");
                S.place(icon, word.letters.length * cellSize + 4, Math.max(0, (cellSize - 30) / 2), 30, 30);
            }
            element.addEventListener("click", function (event) {
                event.preventDefault();
                setActive(index);
            }, false);
            rows.push(row);
        });
    }

    function rowRight(row) {
        for (var i = 0; i < row.cells.length; ++i) {
            if (!row.cells[i].given && row.cells[i].value !== row.cells[i].letter)
                return false;
        }
        return true;
    }

    function evaluate() {
        if (solutionShown)
            return;
        var ok = 0;
        var bad = 0;
        rows.forEach(function (row) {
            var right = rowRight(row);
            row.element.classList.remove("exc-right", "exc-wrong");
            row.element.classList.add(right ? "exc-right" : "exc-wrong");
            if (right)
                ok += 1;
            else
                bad += 1;
        });
        counter.set(ok, bad);
        sound(counter.sounds[bad ? "bad" : "ok"]);
        finalMessage.show(counter.text());
        document.body.setAttribute("data-phase", "evaluated");
    }

    function showSolution(shown) {
        solutionShown = shown;
        rows.forEach(function (row) {
            row.cells.forEach(function (cell) {
                cell.element.textContent = shown || cell.given ? cell.letter : cell.value;
            });
        });
        if (resolveButton)
            S.setText(resolveButton.querySelector(".exc-button-text"), shown ? resolveTexts.hide : resolveTexts.show);
        document.body.setAttribute("data-solution", shown ? "shown" : "hidden");
    }

    function newGame() {
        showSolution(false);
        rows.forEach(function (row) {
            row.element.classList.remove("exc-right", "exc-wrong");
            row.cells.forEach(function (cell) {
                cell.value = "";
                showCell(cell);
            });
        });
        setActive(-1);
        showHint(null);
        counter.set(0, 0);
        finalMessage.hide();
        document.body.setAttribute("data-phase", "playing");
    }

    function keyboard(source, keybSource) {
        var letters = "AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ";
        var div = document.createElement("div");
        div.id = "exc-keyboard";
        div.className = "exc-keyboard";
        S.place(div, S.attrNumber(keybSource, "left", 280), S.attrNumber(keybSource, "top", 540), 520, null);
        for (var i = 0; i < letters.length; ++i) {
            var key = document.createElement("span");
            key.className = "exc-key";
            key.textContent = letters.charAt(i);
            key.setAttribute("data-key", letters.charAt(i));
            key.addEventListener("click", function (event) {
                event.preventDefault();
                event.stopPropagation();
                type(this.getAttribute("data-key"));
            }, false);
            div.appendChild(key);
        }
        div.style.display = "none";
        stage.appendChild(div);
        if (source) {
            S.button(stage, source, "exc-keyb", source.textContent, function () {
                div.style.display = div.style.display === "none" ? "block" : "none";
            });
        }
    }

    function buildButtons(doc) {
        var resolve = S.first(doc, "resolve_btn");
        if (resolve) {
            resolveTexts.show = resolve.textContent;
            resolveTexts.hide = resolve.getAttribute("hide_label") || resolve.textContent;
            resolveButton = S.button(stage, resolve, "exc-resolve", resolveTexts.show, function () {
                showSolution(!solutionShown);
            });
        }
        var done = S.first(doc, "evaluate_btn");
        if (done)
            S.button(stage, done, "exc-done", done.textContent, evaluate);
        keyboard(S.first(doc, "keyb_btn"), S.first(doc, "keyb"));
        var again = S.first(doc, "new_btn");
        if (again)
            S.button(stage, again, "exc-new", "", newGame);
        S.soundButton(stage, S.first(doc, "snd_btn"));
        S.helpPanel(stage, S.first(doc, "help"));
    }

    function keyOf(event) {
        if (event.key && event.key.length === 1)
            return event.key;
        if (event.charCode)
            return String.fromCharCode(event.charCode);
        return "";
    }

    function build(doc) {
        var workspace = S.first(doc, "workspace");
        var size = S.workspaceSize(workspace);
        stage = S.createBackdrop(workspace, size.width, size.height);
        S.textLine(stage, S.first(doc, "header"), "exc-header");
        S.textLine(stage, S.first(doc, "todo"), "exc-task");
        var hintSource = S.first(doc, "hint");
        if (hintSource) {
            hint = S.box(stage, hintSource, "exc-hint", "exc-hint");
            S.look(hint, hintSource);
        }
        buildGrid(S.first(doc, "crossword"));
        var counterSource = S.first(doc, "counter");
        counter = S.counter(stage, counterSource);
        // The counter's own sounds are played once for the whole evaluation.
        counter.sounds = { ok: "", bad: "" };
        var events = counterSource ? counterSource.getElementsByTagName("event") : [];
        for (var i = 0; i < events.length; ++i) {
            var snd = S.first(events[i], "sound");
            var kind = events[i].getAttribute("type");
            if (snd && (kind === "ok" || kind === "bad"))
                counter.sounds[kind] = snd.getAttribute("src") || "";
        }
        finalMessage = S.finalMessage(stage, S.first(doc, "final_message"));
        buildButtons(doc);
        document.addEventListener("keypress", function (event) {
            var key = keyOf(event).toUpperCase();
            if (/^[A-ZÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ]$/.test(key)) {
                event.preventDefault();
                type(key);
            }
        }, false);
        document.addEventListener("keydown", function (event) {
            if (event.keyCode === 8) {
                event.preventDefault();
                erase();
            }
        }, false);
        document.body.setAttribute("data-phase", "playing");
    }

    S.playWhenLoaded(function (config) {
        build(config);
        S.apartFromCounter(stage);
    }, S.failedWithoutScreen);
}());
