// The player of template 8: the pupil sorts items into containers. It reads
// "sample.xml" beside the page (the body's data-config) and plays it on the
// exercise screen scaled to the page. Evaluation types: A, an item dropped
// into its container is taken and stays in it; B, items stay and are marked on
// "Hotovo"; C, items stay and are marked at once. Modes: "drag" and "click".
// The pointer decides where an item is dropped: the drop area under it at
// the release (or the click) takes the item, which is then laid inside that
// area; an item of type "bad" is right when it lies in no drop area.
(function () {
    "use strict";

    var S = excStage;
    var stage = null;
    var type = "A";
    var mode = "drag";
    var containers = [];
    var items = [];
    var counter = null;
    var finalMessage = null;
    var selected = null;
    var ended = false;
    var markPictures = { right: "right.png", wrong: "bad.png" };

    // The number of a container: its type read as a hexadecimal number;
    // null for "bad" and anything else.
    function containerKey(value) {
        if (typeof value !== "string" || !/^[0-9a-fA-F]+$/.test(value))
            return null;
        return parseInt(value, 16);
    }

    function caption(parent, source) {
        var text = document.createElement("div");
        text.className = "exc-caption";
        S.look(text, source, "font_color");
        S.setText(text, source.textContent.replace(/^\s+|\s+$/g, ""));
        parent.appendChild(text);
        return text;
    }

    // The background picture scaled to fit the screen, keeping its shape.
    function background(workspace, width, height) {
        var color = S.color(workspace ? workspace.getAttribute("color") : null);
        if (color)
            stage.style.backgroundColor = color;
        var name = workspace ? workspace.getAttribute("background") : "";
        var img = S.picture(stage, name, "exc-background");
        if (!img)
            return;
        S.place(img, 0, 0);
        img.style.visibility = "hidden";
        img.addEventListener("load", function () {
            var w = img.naturalWidth;
            var h = img.naturalHeight;
            if (!(w > 0 && h > 0))
                return;
            var f = Math.min(width / w, height / h);
            S.place(img, 0, 0, Math.round(w * f), Math.round(h * f));
            img.style.visibility = "visible";
        }, false);
    }

    // A container's or an item's box: placed, with its type, colour,
    // picture and caption.
    function tile(source, id, className) {
        var div = S.box(stage, source, id, className);
        div.setAttribute("data-type", source.getAttribute("type") || "");
        var color = S.color(source.getAttribute("color"));
        if (color)
            div.style.backgroundColor = color;
        S.picture(div, source.getAttribute("img"));
        caption(div, source);
        return div;
    }

    function buildContainer(source, index) {
        var div = tile(source, "exc-container-" + (index + 1), "exc-container");
        var show = source.getAttribute("show");
        if (show === "on")
            div.className += " exc-drop-shown";
        else if (show === "invisible")
            div.style.visibility = "hidden";
        var left = S.attrNumber(source, "left", 0);
        var top = S.attrNumber(source, "top", 0);
        var dropWidth = S.attrNumber(source, "drop_width", S.attrNumber(source, "width", 0));
        var dropHeight = S.attrNumber(source, "drop_height", S.attrNumber(source, "height", 0));
        containers.push({
            element: div,
            key: containerKey(source.getAttribute("type")),
            left: left + S.attrNumber(source, "drop_left", 0),
            top: top + S.attrNumber(source, "drop_top", 0),
            width: dropWidth,
            height: dropHeight,
            held: 0
        });
    }

    function buildItem(source, index) {
        var div = tile(source, "exc-item-" + (index + 1), "exc-item");
        var item = {
            element: div,
            key: containerKey(source.getAttribute("type")),
            startX: S.attrNumber(source, "left", 0),
            startY: S.attrNumber(source, "top", 0),
            x: 0,
            y: 0,
            soundOk: source.getAttribute("snd_ok") || "",
            soundErr: source.getAttribute("snd_err") || "",
            at: -1,
            done: false,
            mark: null
        };
        item.x = item.startX;
        item.y = item.startY;
        items.push(item);
        if (mode === "drag") {
            S.draggable(div, function () {
                if (!movable(item))
                    return false;
                item.fromX = item.x;
                item.fromY = item.y;
                div.className = div.className + " exc-moving";
                return true;
            }, function (point, dx, dy) {
                // Whole pixels, on the way as where it is let go.
                moveTo(item, Math.round(item.fromX + dx), Math.round(item.fromY + dy));
            }, function (point) {
                div.className = div.className.replace(/ exc-moving/g, "");
                dropped(item, containerAt(point.x, point.y));
            });
        } else {
            div.addEventListener("click", function (event) {
                // A click on an item already sorted is a click into its box.
                if (!movable(item))
                    return;
                event.stopPropagation();
                select(selected === item ? null : item);
            }, false);
        }
    }

    // An item a pupil may still move: not swallowed, not marked for good,
    // and the game not over.
    function movable(item) {
        return !ended && !item.done && !(type === "C" && item.mark);
    }

    function select(item) {
        if (selected)
            selected.element.className = selected.element.className.replace(/ exc-selected/g, "");
        selected = item;
        if (item)
            item.element.className += " exc-selected";
    }

    function moveTo(item, x, y) {
        item.x = x;
        item.y = y;
        item.element.style.left = x + "px";
        item.element.style.top = y + "px";
    }

    function containerAt(x, y) {
        for (var i = 0; i < containers.length; ++i) {
            var c = containers[i];
            if (x > c.left && x < c.left + c.width && y > c.top && y < c.top + c.height)
                return i;
        }
        return -1;
    }

    // The item's box moved inside the drop area of container index, as far
    // as it fits; a box larger than the area is centred on it.
    function settleInto(item, index) {
        var c = containers[index];
        var w = item.element.offsetWidth;
        var h = item.element.offsetHeight;
        function inside(pos, from, room, size) {
            if (size >= room)
                return Math.round(from + (room - size) / 2);
            return Math.min(Math.max(pos, from), from + room - size);
        }
        moveTo(item, inside(item.x, c.left, c.width, w), inside(item.y, c.top, c.height, h));
    }

    function belongsNowhere(item) {
        for (var i = 0; i < containers.length; ++i) {
            if (containers[i].key === item.key)
                return false;
        }
        return true;
    }

    function isRightAt(item, index) {
        if (index < 0)
            return belongsNowhere(item);
        return item.key !== null && containers[index].key === item.key;
    }

    function setMark(item, mark) {
        item.mark = mark;
        item.element.setAttribute("data-mark", mark || "");
        var old = item.element.getElementsByClassName("exc-mark");
        while (old.length)
            old[0].parentNode.removeChild(old[0]);
        if (mark)
            S.picture(item.element, markPictures[mark], "exc-mark");
    }

    function placeAt(item, at) {
        item.at = at;
        item.element.setAttribute("data-container", at < 0 ? "" : String(at + 1));
    }

    // The item let go over container at (-1: over none).
    function dropped(item, at) {
        placeAt(item, at);
        if (at >= 0)
            settleInto(item, at);
        if (type === "A") {
            if (at < 0) {
                if (!belongsNowhere(item))
                    moveTo(item, item.startX, item.startY);
                return;
            }
            if (isRightAt(item, at)) {
                // Taken by its container: it stays in the box for good.
                item.done = true;
                item.element.setAttribute("data-placed", "in");
                containers[at].held += 1;
                counter.add("ok", item.soundOk);
                checkEnd();
            } else {
                counter.add("bad", item.soundErr);
                moveTo(item, item.startX, item.startY);
                placeAt(item, -1);
            }
            return;
        }
        if (type === "C") {
            if (at < 0 && !belongsNowhere(item))
                return;
            var right = isRightAt(item, at);
            setMark(item, right ? "right" : "wrong");
            counter.add(right ? "ok" : "bad", right ? item.soundOk : item.soundErr);
            checkEnd();
        }
    }

    // Every item that belongs to a container has been placed: the items of
    // no container that were left outside count as right, and the game ends.
    function checkEnd() {
        if (!items.length)
            return;
        for (var i = 0; i < items.length; ++i) {
            var item = items[i];
            if (belongsNowhere(item))
                continue;
            if (type === "A" ? !item.done : !item.mark)
                return;
        }
        for (var j = 0; j < items.length; ++j) {
            var other = items[j];
            if (belongsNowhere(other) && !other.mark && !other.done && other.at < 0) {
                if (type === "C")
                    setMark(other, "right");
                counter.add("ok", "");
            }
        }
        finish();
    }

    function finish() {
        ended = true;
        select(null);
        S.setPhase("ended");
        finalMessage.show(counter.text());
    }

    // "Hotovo": every item is marked where it lies and counted.
    function evaluate() {
        if (ended || !items.length)
            return;
        var ok = 0;
        var bad = 0;
        for (var i = 0; i < items.length; ++i) {
            var item = items[i];
            if (item.done) {
                ++ok;
                continue;
            }
            var right = isRightAt(item, item.at);
            setMark(item, right ? "right" : "wrong");
            if (right)
                ++ok;
            else
                ++bad;
        }
        counter.set(ok, bad);
        finish();
    }

    // "Ukázat": every item in its container, the others where they started.
    function showSolution() {
        var inside = [];
        for (var c = 0; c < containers.length; ++c)
            inside.push(0);
        for (var i = 0; i < items.length; ++i) {
            var item = items[i];
            var index = -1;
            for (var k = 0; k < containers.length; ++k) {
                if (containers[k].key === item.key && item.key !== null) {
                    index = k;
                    break;
                }
            }
            placeAt(item, index);
            if (index < 0) {
                moveTo(item, item.startX, item.startY);
            } else {
                var box = containers[index];
                var step = 12 * inside[index]++;
                moveTo(item, box.left + 4 + step % Math.max(box.width - 8, 1), box.top + 4 + step % Math.max(box.height - 8, 1));
            }
            setMark(item, "right");
        }
        ended = true;
        select(null);
        S.setPhase("solution");
    }

    function newGame() {
        ended = false;
        select(null);
        for (var i = 0; i < items.length; ++i) {
            var item = items[i];
            item.done = false;
            item.element.removeAttribute("data-placed");
            placeAt(item, -1);
            setMark(item, null);
            moveTo(item, item.startX, item.startY);
        }
        for (var c = 0; c < containers.length; ++c)
            containers[c].held = 0;
        counter.set(0, 0);
        finalMessage.hide();
        S.setPhase("playing");
    }

    function buildButtons(doc, workspace) {
        var reset = S.first(workspace, "new_but");
        if (reset)
            S.button(stage, reset, "exc-new", reset.textContent, newGame);
        S.dimmingSoundButton(stage, S.first(workspace, "snd_btn"), true);
        var result = S.first(workspace, "result_but");
        if (result && type !== "A")
            S.button(stage, result, "exc-result", result.textContent, evaluate);
        var solution = S.first(workspace, "show_sol_but");
        if (solution && type === "B")
            S.button(stage, solution, "exc-solution", solution.textContent, showSolution);
        // The back button of the fixed blocks has no use in any type.

        var help = S.first(workspace, "help");
        S.helpScreen(stage, help, S.attr(help, "img"), true);

        var conf = S.first(workspace, "conf_button");
        var options = S.first(workspace, "options");
        if (conf && options && conf.getAttribute("show") !== "off") {
            var optionsPanel = S.panel(stage, options, "exc-options", S.first(conf, "back_btn"),
                                       conf.getAttribute("close_name"));
            optionsPanel.element.style.left = "0px";
            optionsPanel.element.style.top = "0px";
            optionsPanel.element.style.width = stage.style.width;
            optionsPanel.element.style.height = stage.style.height;
            var again = document.createElement("div");
            again.id = "exc-options-new";
            again.className = "exc-button";
            S.place(again, S.attrNumber(options, "left_btn", 0), S.attrNumber(options, "top_btn", 0),
                    S.attrNumber(options, "width_btn", 100), S.attrNumber(options, "height_btn", 50));
            S.picture(again, options.getAttribute("img"), "exc-button-picture");
            var label = document.createElement("span");
            label.className = "exc-button-text";
            S.setText(label, options.getAttribute("name_btn") || "");
            var size = S.attrNumber(options, "size_btn", 0);
            if (size > 0)
                label.style.fontSize = size + "pt";
            var color = S.color(options.getAttribute("color_btn"));
            if (color)
                label.style.color = color;
            again.appendChild(label);
            again.addEventListener("click", function () {
                optionsPanel.element.style.display = "none";
                var close = document.getElementById("exc-options-close");
                if (close)
                    close.style.display = "none";
                newGame();
            }, false);
            optionsPanel.element.appendChild(again);
            S.button(stage, conf, "exc-config", "", optionsPanel.open);
        }
    }

    function build(doc) {
        var workspace = S.first(doc, "workspace");
        var size = S.workspaceSize(workspace, 1124);
        var width = size.width;
        var height = size.height;
        type = workspace ? workspace.getAttribute("type") : "";
        type = type === "A" || type === "B" ? type : "C";
        mode = workspace && workspace.getAttribute("mode") === "drag" ? "drag" : "click";
        stage = S.create(width, height);
        stage.setAttribute("data-type", type);
        stage.setAttribute("data-mode", mode);
        background(workspace, width, height);
        S.textLine(stage, S.first(doc, "header"), "exc-header");
        S.textLine(stage, S.first(doc, "todo"), "exc-task");

        var itemsBlock = S.first(doc, "items");
        if (itemsBlock) {
            markPictures.right = itemsBlock.getAttribute("right") || markPictures.right;
            markPictures.wrong = itemsBlock.getAttribute("bad") || markPictures.wrong;
        }
        var containerList = doc.getElementsByTagName("container");
        for (var i = 0; i < containerList.length; ++i)
            buildContainer(containerList[i], i);
        var itemList = doc.getElementsByTagName("item");
        for (var j = 0; j < itemList.length; ++j)
            buildItem(itemList[j], j);

        counter = S.counter(stage, S.first(doc, "counter"));
        finalMessage = S.finalMessage(stage, S.first(doc, "final_message"));
        buildButtons(doc, workspace);

        if (mode === "click") {
            stage.addEventListener("click", function (event) {
                if (!selected || ended)
                    return;
                var point = S.toStage(event.clientX, event.clientY);
                var item = selected;
                select(null);
                // The chosen item goes where the pupil clicked, centred there.
                moveTo(item, Math.round(point.x - item.element.offsetWidth / 2),
                       Math.round(point.y - item.element.offsetHeight / 2));
                dropped(item, containerAt(point.x, point.y));
            }, false);
        }
        S.setPhase("playing");
    }

    // The heading, task and counter apart; containers placed where the task
    // now lies begin below it, and their drop areas move and shrink with them.
    function layOut() {
        var before = containers.map(function (c) {
            return { top: parseInt(c.element.style.top, 10) || 0, height: parseInt(c.element.style.height, 10) || 0 };
        });
        excLayout.apart(stage, [document.getElementById("exc-header"), document.getElementById("exc-task")],
                        [document.getElementById("exc-counter")],
                        containers.map(function (c) { return c.element; }));
        containers.forEach(function (c, i) {
            var moved = (parseInt(c.element.style.top, 10) || 0) - before[i].top;
            if (moved <= 0)
                return;
            c.top += moved;
            c.height = Math.max(0, c.height - moved);
        });
    }

    S.playWhenLoaded(function (config) {
        build(config);
        layOut();
    }, S.failed);
}());
