// The player of template 22, planning a path: the figure stands on a board
// of fields with path tiles; the pupil fills the command bar (and the path
// bar) from the palettes where the author left them unlocked, then runs
// the commands. The run is right when it ends on a tile after visiting
// every tile of the board; leaving the board or stepping on a field
// without a tile stops it as wrong. Pictures are taken only as relative
// names inside the title, numbers only as checked whole numbers within
// the configurator's ranges, and the commands of one run are bounded.
(function () {
    "use strict";

    var S = excStage;
    var LARGEST = 99;       // the configurator's largest board side, bar and slot count
    var STEP_MS = 350;
    var FIELD_MAX = 64;
    var ACTIONS = { forward: true, backward: true, turn_left: true, turn_right: true };

    var screen = null;
    var boardBox = null;
    var figure = null;
    var resultLine = null;
    var cols = 5;
    var rows = 4;
    var field = FIELD_MAX;
    var tiles = {};          // "x,y" -> tile picture
    var fields = {};         // "x,y" -> the field's element
    var start = { x: 0, y: 0, angle: 0 };
    var pos = { x: 0, y: 0, angle: 0 };
    var pathPicture = "";
    var commandBar = null;
    var pathBar = null;
    var timer = null;
    var visited = {};
    var drag = null;

    function key(x, y) {
        return x + "," + y;
    }

    function bounded(element, name, fallback, low, high) {
        var n = S.attrNumber(element, name, fallback);
        return Math.max(low, Math.min(high, n));
    }

    function isTrue(element, name) {
        return S.attr(element, name) === "true";
    }

    // The four headings of the figure: 0 up, 90 right, 180 down, 270 left.
    function heading(angle) {
        var a = ((angle % 360) + 360) % 360;
        return a % 90 === 0 ? a : 0;
    }

    function childrenNamed(parent, name) {
        var list = [];
        if (!parent)
            return list;
        for (var n = parent.firstChild; n; n = n.nextSibling) {
            if (n.nodeType === 1 && n.nodeName === name)
                list.push(n);
        }
        return list;
    }

    function setResult(result, text) {
        document.body.setAttribute("data-result", result);
        resultLine.setAttribute("data-result", result);
        resultLine.textContent = text;
    }

    function image(parent, name) {
        var file = S.titleFile(name);
        if (!file)
            return null;
        return S.picture(parent, file, "t22-picture");
    }

    // --- the board

    function placeFigure() {
        S.place(figure, pos.x * field, pos.y * field, field, field);
        // The figure is drawn facing right.
        var turn = "rotate(" + (pos.angle - 90) + "deg)";
        figure.style.webkitTransform = turn;
        figure.style.transform = turn;
        figure.setAttribute("data-x", String(pos.x));
        figure.setAttribute("data-y", String(pos.y));
        figure.setAttribute("data-angle", String(pos.angle));
    }

    function buildBoard(level, grid, useAlt) {
        cols = bounded(grid, "cols", 5, 1, LARGEST);
        rows = bounded(grid, "rows", 4, 1, LARGEST);
        field = Math.max(8, Math.min(FIELD_MAX, Math.floor(560 / Math.max(cols, rows))));
        boardBox = document.createElement("div");
        boardBox.id = "t22-board";
        boardBox.className = "t22-board";
        boardBox.style.width = cols * field + "px";
        boardBox.style.height = rows * field + "px";
        for (var y = 0; y < rows; ++y) {
            for (var x = 0; x < cols; ++x) {
                var cell = document.createElement("div");
                cell.className = "t22-field";
                cell.id = "t22-field-" + x + "-" + y;
                S.place(cell, x * field, y * field, field, field);
                boardBox.appendChild(cell);
                fields[key(x, y)] = cell;
            }
        }
        childrenNamed(grid, "item").forEach(function (item) {
            var x = S.attrNumber(item, "x", -1);
            var y = S.attrNumber(item, "y", -1);
            var src = S.titleFile(S.attr(item, "src"));
            var alt = S.titleFile(S.attr(item, "alt_src"));
            if (x < 0 || y < 0 || x >= cols || y >= rows || !src)
                return;
            var shown = useAlt && alt ? alt : src;
            tiles[key(x, y)] = shown;
            S.picture(fields[key(x, y)], shown, "t22-tile");
        });
        var player = childrenNamed(level, "player")[0] || null;
        start = {
            x: bounded(player, "x", 0, 0, cols - 1),
            y: bounded(player, "y", 0, 0, rows - 1),
            angle: heading(S.attrNumber(player, "angle", 0))
        };
        pathPicture = S.titleFile(S.attr(player, "path"));
        var own = S.titleFile(S.attr(player, "src"));
        figure = document.createElement("img");
        figure.id = "t22-figure";
        figure.className = "t22-figure";
        figure.setAttribute("alt", "");
        figure.setAttribute("draggable", "false");
        // The author's figure that does not load gives way to the player's own.
        figure.addEventListener("error", function () {
            if (figure.getAttribute("src") !== "figure.png")
                figure.setAttribute("src", "figure.png");
        }, false);
        figure.setAttribute("src", own || "figure.png");
        boardBox.appendChild(figure);
        pos = { x: start.x, y: start.y, angle: start.angle };
        placeFigure();
        return boardBox;
    }

    // --- the bars and palettes

    // A bar of slots: the file's entries, then empty slots up to its slot
    // count; an unlocked bar without a count keeps one empty slot at its end.
    function makeBar(id, element, entries, size) {
        var bar = {
            id: id,
            locked: isTrue(element, "locked"),
            slots: bounded(element, "slots", 0, 0, LARGEST),
            size: size,
            box: document.createElement("div"),
            values: entries.slice(0, LARGEST)
        };
        bar.box.id = id;
        bar.box.className = "t22-bar";
        bar.box.setAttribute("data-locked", bar.locked ? "true" : "false");
        renderBar(bar);
        return bar;
    }

    function slotCount(bar) {
        var filled = bar.values.filter(function (v) { return v; }).length;
        if (bar.slots > 0)
            return Math.max(bar.slots, bar.values.length);
        return Math.min(LARGEST, bar.locked ? bar.values.length : Math.max(bar.values.length, filled + 1));
    }

    function renderBar(bar) {
        while (bar.values.length < slotCount(bar))
            bar.values.push(null);
        while (bar.box.firstChild)
            bar.box.removeChild(bar.box.firstChild);
        bar.values.forEach(function (value, i) {
            var slot = document.createElement("div");
            slot.className = "t22-slot";
            slot.id = bar.id + "-" + i;
            slot.style.width = bar.size.w + "px";
            slot.style.height = bar.size.h + "px";
            slot.setAttribute("data-index", String(i));
            if (value) {
                S.picture(slot, value.src, "t22-picture");
                slot.setAttribute("data-action", value.action || "");
                if (!bar.locked) {
                    // A filled slot of an unlocked bar gives its entry back on a click.
                    slot.addEventListener("click", function () {
                        if (timer)
                            return;
                        bar.values[i] = null;
                        renderBar(bar);
                    }, false);
                }
            }
            bar.box.appendChild(slot);
        });
    }

    function dropInto(bar, clientX, clientY, value) {
        if (bar.locked)
            return false;
        var target = document.elementFromPoint(clientX, clientY);
        while (target && target !== bar.box && !(target.className === "t22-slot" && target.parentNode === bar.box))
            target = target.parentNode;
        if (!target || target === bar.box)
            return false;
        var index = parseInt(target.getAttribute("data-index"), 10);
        if (isNaN(index) || index < 0 || index >= bar.values.length)
            return false;
        bar.values[index] = value;
        renderBar(bar);
        return true;
    }

    // A palette of entries dragged into one bar.
    function makePalette(id, entries, size, bar) {
        var box = document.createElement("div");
        box.id = id;
        box.className = "t22-palette";
        entries.slice(0, LARGEST).forEach(function (value, i) {
            var source = document.createElement("div");
            source.className = "t22-source";
            source.id = id + "-" + i;
            source.style.width = size.w + "px";
            source.style.height = size.h + "px";
            if (value.action)
                source.setAttribute("data-action", value.action);
            S.picture(source, value.src, "t22-picture");
            source.addEventListener("mousedown", function (e) {
                if (e.button !== 0 || timer)
                    return;
                e.preventDefault();
                var ghost = document.createElement("img");
                ghost.className = "t22-ghost";
                S.hideWhenMissing(ghost);
                ghost.setAttribute("src", value.src);
                ghost.style.width = size.w + "px";
                ghost.style.height = size.h + "px";
                document.body.appendChild(ghost);
                drag = { value: value, bar: bar, ghost: ghost };
                moveGhost(e.clientX, e.clientY);
            }, false);
            box.appendChild(source);
        });
        return box;
    }

    function moveGhost(x, y) {
        if (!drag)
            return;
        drag.ghost.style.left = (x + 4) + "px";
        drag.ghost.style.top = (y + 4) + "px";
    }

    document.addEventListener("mousemove", function (e) { moveGhost(e.clientX, e.clientY); }, false);
    document.addEventListener("mouseup", function (e) {
        if (!drag)
            return;
        var d = drag;
        drag = null;
        d.ghost.parentNode.removeChild(d.ghost);
        dropInto(d.bar, e.clientX, e.clientY, d.value);
    }, false);

    function commandsOf(parent) {
        var list = [];
        childrenNamed(parent, "command").forEach(function (c) {
            var action = S.attr(c, "action");
            var src = S.titleFile(S.attr(c, "src"));
            if (ACTIONS.hasOwnProperty(action) && src)
                list.push({ action: action, src: src });
        });
        return list;
    }

    function tilesOf(parent, useAlt) {
        var list = [];
        childrenNamed(parent, "item").forEach(function (item) {
            var src = S.titleFile(S.attr(item, "src"));
            var alt = S.titleFile(S.attr(item, "alt_src"));
            if (src)
                list.push({ src: useAlt && alt ? alt : src });
        });
        return list;
    }

    // --- the run

    function stopRun(result, text) {
        if (timer) {
            clearTimeout(timer);
            timer = null;
        }
        setResult(result, text);
    }

    function allTilesVisited() {
        for (var k in tiles) {
            if (tiles.hasOwnProperty(k) && !visited[k])
                return false;
        }
        return true;
    }

    function leaveTrace(x, y) {
        if (!pathPicture)
            return;
        var cell = fields[key(x, y)];
        if (cell)
            S.picture(cell, pathPicture, "t22-trace");
    }

    // One command; false when the run stops there.
    function step(action) {
        if (action === "turn_left" || action === "turn_right") {
            pos.angle = heading(pos.angle + (action === "turn_left" ? -90 : 90));
            placeFigure();
            return true;
        }
        var dir = { 0: [0, -1], 90: [1, 0], 180: [0, 1], 270: [-1, 0] }[pos.angle];
        var sign = action === "backward" ? -1 : 1;
        var x = pos.x + sign * dir[0];
        var y = pos.y + sign * dir[1];
        if (x < 0 || y < 0 || x >= cols || y >= rows) {
            stopRun("wrong", "Postavička opustila hrací plochu.");
            return false;
        }
        leaveTrace(pos.x, pos.y);
        pos.x = x;
        pos.y = y;
        placeFigure();
        if (!tiles[key(x, y)]) {
            stopRun("wrong", "Na tomto poli není cesta.");
            return false;
        }
        visited[key(x, y)] = true;
        return true;
    }

    function finish() {
        timer = null;
        if (tiles[key(pos.x, pos.y)] && allTilesVisited())
            setResult("right", "Správně!");
        else
            setResult("wrong", "Cesta není celá.");
    }

    function play() {
        if (timer || document.body.getAttribute("data-result"))
            return;
        // At most one step per slot of the bar: every run ends.
        var actions = commandBar.values.filter(function (v) { return v; })
            .map(function (v) { return v.action; }).slice(0, LARGEST);
        setResult("", "");
        document.body.setAttribute("data-running", "true");
        var i = 0;
        function next() {
            if (i >= actions.length) {
                document.body.removeAttribute("data-running");
                finish();
                return;
            }
            if (!step(actions[i++])) {
                document.body.removeAttribute("data-running");
                return;
            }
            timer = setTimeout(next, STEP_MS);
        }
        timer = setTimeout(next, STEP_MS);
    }

    function reset() {
        if (timer) {
            clearTimeout(timer);
            timer = null;
        }
        document.body.removeAttribute("data-running");
        visited = {};
        pos = { x: start.x, y: start.y, angle: start.angle };
        var traces = boardBox.querySelectorAll(".t22-trace");
        for (var i = 0; i < traces.length; ++i)
            traces[i].parentNode.removeChild(traces[i]);
        placeFigure();
        setResult("", "");
    }

    function row(parent, label) {
        var div = document.createElement("div");
        div.className = "t22-row";
        if (label) {
            var span = document.createElement("span");
            span.className = "t22-label";
            span.textContent = label;
            div.appendChild(span);
        }
        parent.appendChild(div);
        return div;
    }

    function button(parent, id, text, action) {
        var b = document.createElement("button");
        b.id = id;
        b.className = "t22-button";
        b.setAttribute("type", "button");
        b.textContent = text;
        b.addEventListener("click", function (e) {
            e.preventDefault();
            action();
        }, false);
        parent.appendChild(b);
        return b;
    }

    function build(doc) {
        var game = doc.documentElement;
        var bg = S.plainColor(S.attr(game, "background_color"));
        if (bg)
            document.body.style.backgroundColor = bg;
        var level = childrenNamed(game, "level")[0] || null;
        var grid = childrenNamed(level, "grid")[0] || null;
        var items = childrenNamed(level, "items")[0] || null;
        var commands = childrenNamed(level, "commands")[0] || null;
        var useAlt = isTrue(items, "use_alt");
        var cmdSize = { w: 24, h: 51 };
        var tileSize = { w: 44, h: 44 };

        screen = document.createElement("div");
        screen.id = "t22-screen";
        screen.className = "t22-screen";
        document.body.appendChild(screen);

        row(screen, "").appendChild(buildBoard(level, grid, useAlt));

        var cmdRow = row(screen, "Příkazy:");
        commandBar = makeBar("t22-command-bar", childrenNamed(level, "commandBar")[0] || null,
                             commandsOf(childrenNamed(level, "commandBar")[0] || null), cmdSize);
        cmdRow.appendChild(commandBar.box);
        if (!commandBar.locked && commands)
            row(screen, "Nabídka příkazů:").appendChild(makePalette("t22-commands", commandsOf(commands), cmdSize,
                                                                      commandBar));

        var pathElement = childrenNamed(level, "pathBar")[0] || null;
        var pathRow = row(screen, "Cesta:");
        pathBar = makeBar("t22-path-bar", pathElement, tilesOf(pathElement, useAlt), tileSize);
        pathRow.appendChild(pathBar.box);
        if (!pathBar.locked && items)
            row(screen, "Nabídka dílků:").appendChild(makePalette("t22-items", tilesOf(items, useAlt), tileSize,
                                                                    pathBar));

        var controls = row(screen, "");
        button(controls, "t22-play", "Spustit", play);
        button(controls, "t22-reset", "Znovu", reset);
        resultLine = document.createElement("span");
        resultLine.id = "t22-result";
        resultLine.className = "t22-result";
        controls.appendChild(resultLine);
        document.body.setAttribute("data-result", "");
    }

    // The heading and task take their room above the screen: a screen that
    // would then reach past the page is drawn smaller, so that its board,
    // bars and buttons stay where the pupil can reach them.
    function fitScreen() {
        var t = "";
        screen.style.webkitTransform = t;
        screen.style.transform = t;
        var top = screen.getBoundingClientRect().top;
        var pageW = window.innerWidth || document.documentElement.clientWidth;
        var pageH = window.innerHeight || document.documentElement.clientHeight;
        var margin = 8;
        var scale = Math.min(1, (pageH - top - margin) / Math.max(1, screen.scrollHeight),
                             (pageW - 2 * margin) / Math.max(1, screen.scrollWidth));
        if (!(scale > 0) || scale >= 1)
            return;
        t = "scale(" + scale + ")";
        screen.style.webkitTransformOrigin = "0 0";
        screen.style.transformOrigin = "0 0";
        screen.style.webkitTransform = t;
        screen.style.transform = t;
    }

    document.addEventListener("exc-config", function (event) {
        build(event.detail);
        fitScreen();
    }, false);
    window.addEventListener("resize", function () {
        if (screen)
            fitScreen();
    }, false);
}());
