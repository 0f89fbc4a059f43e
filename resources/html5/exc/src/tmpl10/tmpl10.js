// The player of template 10: pictures on a scene of 1024 x 768 pixels. It
// reads "tmpl10_sample.xml" beside the page (the body's data-config) and
// plays it on the screen scaled to the page. Images stand still, or are
// dragged ("move") or turned about their centre ("rot_dx", "rot_dy") by the
// pupil; a blocker stops every travelling picture that meets it (the
// picture stays where it met it until it is sent on again). Sprites travel
// along their paths: in mode "click" a click sends one along the whole path
// (with "startall" every sprite goes), in "click2" each click moves it to
// the next point, in "move" the pupil drags it along the line of its first
// two points. Speeds are 50, 100 and 200 pixels a second (slow, normal,
// fast). "Skvěle!" shows when every sprite has reached its end.
(function () {
    "use strict";

    var S = excStage;
    var stage = null;
    var doc = null;
    var mode = "click2";
    var sprites = [];
    var blockers = [];
    var finalMessage = null;
    var timer = null;
    var speeds = { slow: 50, normal: 100, fast: 200 };

    // A real number written in decimal or exponent notation, else the fallback.
    function real(value, fallback) {
        if (typeof value === "string" && /^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$/.test(value))
            return parseFloat(value);
        return fallback;
    }

    function attrReal(element, name, fallback) {
        return real(element.getAttribute(name), fallback);
    }

    // The background picture centred, scaled down to the screen when larger.
    function background(workspace) {
        var color = S.color(workspace ? workspace.getAttribute("color") : null);
        if (color)
            stage.style.backgroundColor = color;
        var img = S.picture(stage, workspace ? workspace.getAttribute("background") : "", "exc-background");
        if (!img)
            return;
        img.style.visibility = "hidden";
        img.addEventListener("load", function () {
            var w = img.naturalWidth;
            var h = img.naturalHeight;
            if (!(w > 0 && h > 0))
                return;
            var f = Math.min(1, 1024 / w, 768 / h);
            w = Math.round(w * f);
            h = Math.round(h * f);
            S.place(img, Math.floor((1024 - w) / 2), Math.floor((768 - h) / 2), w, h);
            img.style.visibility = "visible";
        }, false);
    }

    function scenePicture(source, className) {
        var img = S.picture(stage, source.getAttribute("src"), "exc-scene-picture " + className);
        if (!img)
            return null;
        var w = S.number(source.getAttribute("width"), 100);
        var h = S.number(source.getAttribute("height"), 100);
        return { element: img, w: Math.max(w, 0), h: Math.max(h, 0), x: 0, y: 0, angle: 0 };
    }

    function show(item) {
        S.place(item.element, item.x, item.y, item.w, item.h);
        var t = item.angle ? "rotate(" + item.angle + "deg)" : "";
        item.element.style.webkitTransform = t;
        item.element.style.transform = t;
    }

    function overlaps(a, b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    function blocked(item) {
        for (var i = 0; i < blockers.length; ++i) {
            if (blockers[i] !== item && overlaps(item, blockers[i]))
                return true;
        }
        return false;
    }

    function buildImage(source) {
        var item = scenePicture(source, "exc-image");
        if (!item)
            return;
        item.x = attrReal(source, "left", 0);
        item.y = attrReal(source, "top", 0);
        var rx = attrReal(source, "rot_dx", null);
        if (rx !== null) {
            var ry = attrReal(source, "rot_dy", 0);
            item.element.className += " exc-rotatable";
            item.element.style.webkitTransformOrigin = rx + "px " + ry + "px";
            item.element.style.transformOrigin = rx + "px " + ry + "px";
            var last = null;
            var turn = function (p) {
                var cx = item.x + rx;
                var cy = item.y + ry;
                var a = Math.atan2(p.y - cy, p.x - cx) - Math.atan2(last.y - cy, last.x - cx);
                // The shorter way round, so a move across the back does not spin it.
                if (a > Math.PI)
                    a -= 2 * Math.PI;
                else if (a < -Math.PI)
                    a += 2 * Math.PI;
                item.angle += a * 180 / Math.PI;
                last = p;
                show(item);
            };
            S.draggable(item.element, function (p) {
                last = p;
                return true;
            }, turn, turn);
        } else {
            if (S.number(source.getAttribute("move"), 0) === 1) {
                item.element.className += " exc-movable";
                var start = null;
                S.draggable(item.element, function () {
                    start = { x: item.x, y: item.y };
                    return true;
                }, function (p, dx, dy) {
                    item.x = start.x + dx;
                    item.y = start.y + dy;
                    show(item);
                }, function () {});
            }
            if (S.number(source.getAttribute("blocker"), 0) === 1)
                blockers.push(item);
        }
        show(item);
    }

    function setCentre(sprite, p) {
        sprite.x = p.x - Math.floor(sprite.w / 2);
        sprite.y = p.y - Math.floor(sprite.h / 2);
        show(sprite);
    }

    function centre(sprite) {
        return { x: sprite.x + Math.floor(sprite.w / 2), y: sprite.y + Math.floor(sprite.h / 2) };
    }

    function ended() {
        if (!sprites.length)
            return;
        for (var i = 0; i < sprites.length; ++i) {
            if (!sprites[i].done)
                return;
        }
        finalMessage.show("");
        document.body.setAttribute("data-phase", "done");
    }

    function arrive(sprite) {
        sprite.done = true;
        sprite.element.setAttribute("data-done", "1");
        ended();
    }

    // Sends a sprite on from where it is towards the end of its path.
    function launch(sprite) {
        if (!sprite.done && sprite.target < sprite.points.length) {
            sprite.travelling = true;
            sprite.element.removeAttribute("data-stopped");
        }
    }

    function step(seconds) {
        for (var i = 0; i < sprites.length; ++i) {
            var s = sprites[i];
            if (!s.travelling)
                continue;
            var left = s.speed * seconds;
            while (left > 0 && s.target < s.points.length) {
                var c = centre(s);
                var t = s.points[s.target];
                var dx = t.x - c.x;
                var dy = t.y - c.y;
                var d = Math.sqrt(dx * dx + dy * dy);
                if (d <= left) {
                    setCentre(s, t);
                    left -= d;
                    s.target += 1;
                } else {
                    setCentre(s, { x: c.x + dx * left / d, y: c.y + dy * left / d });
                    left = 0;
                }
                if (blocked(s)) {
                    s.travelling = false;
                    s.element.setAttribute("data-stopped", "1");
                    break;
                }
            }
            if (s.target >= s.points.length) {
                s.travelling = false;
                arrive(s);
            }
        }
    }

    // The point of the segment a-b nearest to p.
    function onSegment(a, b, p) {
        var vx = b.x - a.x;
        var vy = b.y - a.y;
        var l = vx * vx + vy * vy;
        var t = l > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / l : 1;
        t = Math.max(0, Math.min(1, t));
        return { x: a.x + vx * t, y: a.y + vy * t, t: t };
    }

    function buildSprite(source, index) {
        var points = [];
        var list = source.getElementsByTagName("point");
        for (var i = 0; i < list.length; ++i) {
            var x = attrReal(list[i], "x", null);
            var y = attrReal(list[i], "y", null);
            if (x !== null && y !== null)
                points.push({ x: x, y: y });
        }
        var sprite = scenePicture(source, "exc-sprite");
        if (!sprite || !points.length)
            return;
        sprite.element.id = "exc-sprite-" + (index + 1);
        sprite.points = points;
        var speed = source.getAttribute("speed");
        sprite.speed = speeds.hasOwnProperty(speed) ? speeds[speed] : speeds.normal;
        sprite.startAll = (source.getAttribute("startall") || "").toLowerCase() === "true";
        sprites.push(sprite);
        if (mode === "move") {
            var from = null;
            S.draggable(sprite.element, function () {
                if (sprite.done || points.length < 2)
                    return false;
                from = centre(sprite);
                return true;
            }, function (p, dx, dy) {
                var q = onSegment(points[0], points[1], { x: from.x + dx, y: from.y + dy });
                setCentre(sprite, q);
                if (q.t >= 1)
                    arrive(sprite);
            }, function () {});
        } else {
            sprite.element.addEventListener("click", function (event) {
                event.preventDefault();
                if (sprite.done)
                    return;
                if (mode === "click2") {
                    setCentre(sprite, points[sprite.target]);
                    sprite.target += 1;
                    if (sprite.target >= points.length)
                        arrive(sprite);
                    return;
                }
                launch(sprite);
                if (sprite.startAll)
                    sprites.forEach(launch);
            }, false);
        }
    }

    function reset() {
        finalMessage.hide();
        document.body.setAttribute("data-phase", "playing");
        sprites.forEach(function (s) {
            s.done = false;
            s.travelling = false;
            s.element.removeAttribute("data-done");
            s.element.removeAttribute("data-stopped");
            setCentre(s, s.points[0]);
            s.target = 1;
            if (s.points.length < 2 && mode !== "move")
                arrive(s);
        });
    }

    function buildHelp() {
        var help = S.first(doc, "help");
        if (!help)
            return;
        var box = S.box(stage, help, "exc-help", "exc-help");
        var picture = help.getAttribute("img");
        S.picture(box, picture, "exc-button-picture");
        var text = S.first(help, "help_text");
        if (text) {
            var div = S.box(box, text, "exc-help-text", "exc-help-text");
            S.look(div, text);
            // The file's white would vanish on the cream picture of the help.
            div.style.color = "#343434";
            S.setText(div, text.textContent);
        }
        var back = S.first(help, "back_btn");
        if (back)
            S.button(box, back, "exc-help-close", "", function () { box.style.display = "none"; });
        var open = S.first(help, "help_but");
        if (open)
            S.fitButtonText(S.button(stage, open, "exc-help-button", open.textContent,
                                     function () { box.style.display = "block"; }));
    }

    function build() {
        var workspace = S.first(doc, "workspace");
        mode = workspace ? workspace.getAttribute("mode") : "";
        if (mode !== "move" && mode !== "click")
            mode = "click2";
        stage = S.create(1024, 768);
        stage.setAttribute("data-mode", mode);
        background(workspace);
        S.textLine(stage, S.first(doc, "header"), "exc-header");
        S.textLine(stage, S.first(doc, "todo"), "exc-task");
        // Images and sprites in file order: later ones lie above.
        var all = workspace ? workspace.getElementsByTagName("*") : [];
        for (var i = 0; i < all.length; ++i) {
            if (all[i].nodeName === "image")
                buildImage(all[i]);
            else if (all[i].nodeName === "sprite")
                buildSprite(all[i], sprites.length);
        }
        finalMessage = S.finalMessage(stage, S.first(doc, "final_message"));
        // The file's white would vanish on the cream picture of the message.
        var finalTexts = stage.querySelectorAll("#exc-final .exc-final-text, #exc-final .exc-final-counts");
        for (var t = 0; t < finalTexts.length; ++t)
            finalTexts[t].style.color = "#343434";
        var again = S.first(doc, "new_but");
        if (again)
            S.button(stage, again, "exc-new", "", reset);
        buildHelp();
        reset();
        var last = Date.now();
        timer = window.setInterval(function () {
            var now = Date.now();
            step(Math.min((now - last) / 1000, 0.5));
            last = now;
        }, 20);
    }

    S.playWhenLoaded(function (config) {
        doc = config;
        build();
        S.apartFromCounter(stage);
    }, S.failed);
}());
