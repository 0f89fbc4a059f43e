// What the players of exercises on a fixed screen share: the screen scaled
// to the page, boxes placed on it, checked values of the configuration,
// buttons, the counter, the final message and sounds. Texts reach the page
// only through excMarkupToHtml; names and colours only as checked values or
// DOM attributes. The players that bring their own screen in their page
// (templates 2, 7, 11 and 24) take the reading, placing, scaling, shuffling
// and sounds from here too.
var excStage = (function () {
    "use strict";

    var stage = null;
    var width = 1124;
    var height = 768;
    var scale = 1;
    var soundOn = true;

    // The first element of that name below root, or null.
    function first(root, name) {
        if (!root)
            return null;
        var list = root.getElementsByTagName(name);
        return list.length ? list[0] : null;
    }

    // The attribute's text, "" where it or the element is missing.
    function attr(element, name) {
        return element ? (element.getAttribute(name) || "") : "";
    }

    // A whole number written in decimal, else the fallback. With leading,
    // the number the text begins with ("12px" is 12), as the players of
    // templates 2, 7, 11 and 24 have always read their files.
    function number(value, fallback, leading) {
        if (leading) {
            var n = typeof value === "string" ? parseInt(value, 10) : NaN;
            return isNaN(n) ? fallback : n;
        }
        if (typeof value === "string" && /^\s*-?\d+\s*$/.test(value))
            return parseInt(value, 10);
        return fallback;
    }

    function attrNumber(element, name, fallback, leading) {
        return element ? number(element.getAttribute(name), fallback, leading) : fallback;
    }

    // "#rrggbb", or "#PPrrggbb" with PP the opacity in percent; anything
    // else is no colour (null).
    function color(value) {
        if (typeof value !== "string")
            return null;
        var m = /^#([0-9a-fA-F]{6})$/.exec(value);
        var opacity = 1;
        if (!m) {
            m = /^#([0-9]{2})([0-9a-fA-F]{6})$/.exec(value);
            if (!m)
                return null;
            opacity = parseInt(m[1], 10) / 100;
            m = [m[0], m[2]];
        }
        var rgb = parseInt(m[1], 16);
        return "rgba(" + ((rgb >> 16) & 255) + "," + ((rgb >> 8) & 255) + "," + (rgb & 255) + "," + opacity + ")";
    }

    // "#rrggbb" as written, else no colour (null): for the players whose
    // files know no opacity.
    function plainColor(value) {
        return typeof value === "string" && /^#[0-9a-fA-F]{6}$/.test(value) ? value : null;
    }

    // The given screen of w x h scaled to the page (the screen that toStage
    // then reads).
    function fitScreen(element, w, h) {
        stage = element;
        width = w;
        height = h;
        var pageW = window.innerWidth || document.documentElement.clientWidth;
        var pageH = window.innerHeight || document.documentElement.clientHeight;
        scale = Math.min(pageW / width, pageH / height);
        if (!(scale > 0))
            scale = 1;
        var t = "scale(" + scale + ")";
        stage.style.webkitTransform = t;
        stage.style.transform = t;
    }

    function fit() {
        if (stage)
            fitScreen(stage, width, height);
    }

    // The screen of the given size, scaled to the page and kept so.
    function create(w, h) {
        width = w;
        height = h;
        stage = document.createElement("div");
        stage.id = "exc-stage";
        stage.className = "exc-stage";
        stage.style.width = w + "px";
        stage.style.height = h + "px";
        document.body.appendChild(stage);
        fit();
        window.addEventListener("resize", fit, false);
        return stage;
    }

    // The screen of the given size (as create) in the workspace's colour,
    // its background picture stretched over it where the name stays inside
    // the title.
    function createBackdrop(workspace, w, h) {
        var screen = create(w, h);
        var c = color(workspace ? workspace.getAttribute("color") : null);
        if (c)
            screen.style.backgroundColor = c;
        var bg = titleFile(attr(workspace, "background"));
        if (bg) {
            var img = picture(screen, bg, "exc-background");
            place(img, 0, 0, w, h);
        }
        return screen;
    }

    // A point of the page (client pixels) on the screen.
    function toStage(clientX, clientY) {
        var r = stage.getBoundingClientRect();
        return { x: (clientX - r.left) / scale, y: (clientY - r.top) / scale };
    }

    function place(element, left, top, w, h) {
        element.style.position = "absolute";
        element.style.left = left + "px";
        element.style.top = top + "px";
        if (w !== undefined && w !== null)
            element.style.width = w + "px";
        if (h !== undefined && h !== null)
            element.style.height = h + "px";
    }

    // The element placed where source puts it: its left and top (0 where
    // missing), its width and height where given. leading as for number().
    function placeBy(element, source, leading) {
        var w = attrNumber(source, "width", null, leading);
        var h = attrNumber(source, "height", null, leading);
        place(element, attrNumber(source, "left", 0, leading), attrNumber(source, "top", 0, leading),
              w !== null && w >= 0 ? w : null, h !== null && h >= 0 ? h : null);
    }

    // Font family, size in points and colour from the element's attributes.
    // rules is the name of the colour attribute, or an object: color (that
    // name), leading (numbers as number() reads them with leading), plain
    // (colours as plainColor reads them) and fallback (the family used
    // where the file's font is missing).
    // A family name as a CSS string: a bare name with other than letters,
    // digits and blanks is no family to the page.
    function cssFamily(name) {
        return "'" + String(name).replace(/['"\\;{}<>]/g, "") + "'";
    }

    function look(target, source, rules) {
        if (!source)
            return;
        if (typeof rules === "string")
            rules = { color: rules };
        rules = rules || {};
        var font = source.getAttribute("font");
        if (font) {
            var family = cssFamily(font);
            target.style.fontFamily = rules.fallback ? family + ", " + rules.fallback : family;
        }
        var size = attrNumber(source, "size", 0, rules.leading);
        if (size > 0)
            target.style.fontSize = size + "pt";
        var value = source.getAttribute(rules.color || "color");
        var c = rules.plain ? plainColor(value) : color(value);
        if (c)
            target.style.color = c;
    }

    function setText(element, text) {
        element.innerHTML = excMarkupToHtml(text === null || text === undefined ? "" : text);
    }

    // Text whose lines part at separator, each line through the inline codes.
    function linesHtml(text, separator) {
        return String(text).split(separator).map(excMarkupToHtml).join("<br>");
    }

    // A picture of the player or the configuration, named as a DOM attribute.
    // A file that does not load leaves no picture (see dropWhenMissing);
    // instead, where given, puts what stands in its place.
    function picture(parent, name, className, instead) {
        if (!name)
            return null;
        var img = document.createElement("img");
        img.className = className || "exc-picture";
        img.setAttribute("src", name);
        img.setAttribute("alt", "");
        img.setAttribute("draggable", "false");
        dropWhenMissing(img, instead);
        parent.appendChild(img);
        return img;
    }

    // A picture whose file does not load is taken off the page: no
    // broken-picture mark or frame over the exercise. instead(parent), where
    // given, then puts what stands in its place into the element that held
    // it (a card its number, a button its text).
    function dropWhenMissing(img, instead) {
        if (!img)
            return img;
        img.addEventListener("error", function () {
            var parent = img.parentNode;
            if (!parent)
                return;
            parent.removeChild(img);
            if (instead)
                instead(parent);
        }, false);
        return img;
    }

    // A picture that one element shows for another file now and then (a
    // right or a wrong answer): hidden while its file does not load, shown
    // again with the next file that does.
    function hideWhenMissing(img) {
        img.addEventListener("error", function () {
            img.style.visibility = "hidden";
        }, false);
        img.addEventListener("load", function () {
            img.style.visibility = "";
        }, false);
        return img;
    }

    // The file as the element's background picture (an address the caller
    // made safe for url()), taken off again when the file does not load.
    function backgroundPicture(element, url) {
        var value = url ? "url(\"" + url + "\")" : "none";
        element.style.backgroundImage = value;
        element.excBackground = url;
        if (!url)
            return;
        var probe = new Image();
        probe.onerror = function () {
            // Only when the element still shows that file.
            if (element.excBackground === url)
                element.style.backgroundImage = "none";
        };
        probe.src = url;
    }

    // A new element of the tag ("div" where none is given) at the end of
    // parent, with the id and class where given.
    function part(parent, id, className, tag) {
        var element = document.createElement(tag || "div");
        if (id)
            element.id = id;
        if (className)
            element.className = className;
        parent.appendChild(element);
        return element;
    }

    // A box of the screen from an element's left, top, width and height.
    function box(parent, source, id, className) {
        var div = document.createElement("div");
        if (id)
            div.id = id;
        div.className = className || "";
        // A box without a size takes the size of what it holds.
        placeBy(div, source);
        parent.appendChild(div);
        return div;
    }

    // A button from an element with a picture (img) and a text; action on a
    // click or a touch.
    var BUTTON_TEXT_PAD = 4;

    function button(parent, source, id, text, action) {
        var div = box(parent, source, id, "exc-button");
        picture(div, source.getAttribute("img"), "exc-button-picture");
        var label = document.createElement("span");
        label.className = "exc-button-text";
        setText(label, text);
        look(label, source);
        div.appendChild(label);
        div.addEventListener("click", function (event) {
            event.preventDefault();
            action();
        }, false);
        return div;
    }

    // A button's text on one line inside its box: where the configured size
    // is too large for the box, the text gets smaller point by point (down
    // to 6 points), as measured once laid out. The box's padding for the
    // text is a few pixels each side.
    function fitButtonText(button) {
        var label = button ? button.querySelector(".exc-button-text") : null;
        if (!label || !(button.offsetWidth > 0))
            return;
        label.style.whiteSpace = "nowrap";
        var room = button.offsetWidth - 2 * BUTTON_TEXT_PAD;
        var roomHeight = button.offsetHeight;
        var size = parseFloat(window.getComputedStyle(label).fontSize) * 0.75;
        var range = document.createRange();
        range.selectNodeContents(label);
        for (var step = 0; step < 60 && size > 6; ++step) {
            var r = range.getBoundingClientRect();
            var scale = button.getBoundingClientRect().width / button.offsetWidth;
            if (!(scale > 0))
                scale = 1;
            if (r.width / scale <= room && (!(roomHeight > 0) || r.height / scale <= roomHeight))
                break;
            size = Math.max(6, size - 1);
            label.style.fontSize = size + "pt";
        }
    }

    // Plays a sound file when sounds are on, through the page's Audio
    // constructor. A sound that cannot play (no file, no codec, no output)
    // is passed over.
    function sound(name) {
        if (!soundOn || !name)
            return;
        try {
            var audio = new Audio(name);
            var played = audio.play();
            if (played && typeof played.catch === "function")
                played.catch(function () {});
        } catch (e) {
            // no sound: the exercise goes on
        }
    }

    // A file of the exercise: a relative name that stays inside the title
    // (no address, no root, no drive, no climbing above the page's folder
    // further than the title's media folders); empty for anything else.
    function titleFile(name) {
        if (typeof name !== "string" || !name)
            return "";
        if (name.indexOf("://") >= 0 || name.charAt(0) === "/" || name.indexOf("\\") >= 0
            || name.indexOf(":") >= 0)
            return "";
        var depth = 0;
        var parts = name.split("/");
        for (var i = 0; i < parts.length; ++i) {
            if (parts[i] === "..")
                depth -= 1;
            else if (parts[i] !== "." && parts[i] !== "")
                depth += 1;
            // The exercise folder lies three levels below the title's folder.
            if (depth < -3)
                return "";
        }
        return depth > 0 ? name : "";
    }

    // A sound of the configuration, played only when its name stays inside
    // the title.
    function titleSound(name) {
        var file = titleFile(name);
        if (file)
            sound(file);
    }

    // A text box of the screen (header, task) from its element: placed,
    // with its look and background colour, the text through the inline
    // codes.
    function textLine(parent, source, id) {
        if (!source)
            return null;
        var div = box(parent, source, id, id);
        look(div, source);
        var background = color(source.getAttribute("background"));
        if (background)
            div.style.backgroundColor = background;
        setText(div, source.textContent);
        return div;
    }

    // The help panel of the help element with its text, hidden until the
    // help button shows it; the panel's own back button hides it again.
    function helpPanel(parent, help) {
        var helpButton = first(help, "help_but");
        if (!help || !helpButton)
            return null;
        var panel = box(parent, help, "exc-help", "exc-panel");
        var bg = color(help.getAttribute("background"));
        if (bg)
            panel.style.backgroundColor = bg;
        var text = first(help, "help_text");
        if (text) {
            var line = box(panel, text, "exc-help-text", "");
            line.style.left = "0px";
            line.style.top = "0px";
            line.style.whiteSpace = "pre-wrap";
            look(line, text);
            setText(line, text.textContent);
        }
        panel.style.display = "none";
        button(parent, helpButton, "exc-help-open", "", function () {
            panel.style.display = panel.style.display === "none" ? "block" : "none";
        });
        return panel;
    }

    // The button that switches the sounds on and off (data-on tells which).
    function soundButton(parent, source) {
        if (!source)
            return null;
        var b = button(parent, source, "exc-sound", "", function () {
            setSoundOn(!isSoundOn());
            b.setAttribute("data-on", isSoundOn() ? "on" : "off");
        });
        b.setAttribute("data-on", isSoundOn() ? "on" : "off");
        return b;
    }

    // The list in a random order, shuffled in place.
    function shuffle(list) {
        for (var i = list.length - 1; i > 0; --i) {
            var j = Math.floor(Math.random() * (i + 1));
            var t = list[i];
            list[i] = list[j];
            list[j] = t;
        }
        return list;
    }

    function setSoundOn(on) {
        soundOn = !!on;
    }

    function isSoundOn() {
        return soundOn;
    }

    // Mouse and touch dragging of an element: start(point) may refuse,
    // move(point, dx, dy) and end(point) get screen coordinates.
    function draggable(element, start, move, end) {
        var from = null;
        function begin(x, y, event) {
            var p = toStage(x, y);
            if (!start(p))
                return;
            from = p;
            event.preventDefault();
        }
        function go(x, y, event) {
            if (!from)
                return;
            var p = toStage(x, y);
            move(p, p.x - from.x, p.y - from.y);
            event.preventDefault();
        }
        function finish(x, y, event) {
            if (!from)
                return;
            var p = toStage(x, y);
            from = null;
            end(p);
            event.preventDefault();
        }
        element.addEventListener("mousedown", function (e) {
            if (e.button === 0)
                begin(e.clientX, e.clientY, e);
        }, false);
        document.addEventListener("mousemove", function (e) { go(e.clientX, e.clientY, e); }, false);
        document.addEventListener("mouseup", function (e) { finish(e.clientX, e.clientY, e); }, false);
        element.addEventListener("touchstart", function (e) {
            if (e.touches.length === 1)
                begin(e.touches[0].clientX, e.touches[0].clientY, e);
        }, false);
        document.addEventListener("touchmove", function (e) {
            if (e.touches.length)
                go(e.touches[0].clientX, e.touches[0].clientY, e);
        }, false);
        document.addEventListener("touchend", function (e) {
            if (e.changedTouches.length)
                finish(e.changedTouches[0].clientX, e.changedTouches[0].clientY, e);
        }, false);
    }

    // The labels and sound names of the counter's "ok" and "bad" events.
    function counterEvents(source) {
        var labels = { ok: "Správně:", bad: "Chyba:" };
        var sounds = { ok: "", bad: "" };
        var events = source ? source.getElementsByTagName("event") : [];
        for (var i = 0; i < events.length; ++i) {
            var type = events[i].getAttribute("type");
            if (type !== "ok" && type !== "bad")
                continue;
            var label = events[i].getElementsByTagName("label");
            if (label.length)
                labels[type] = label[0].textContent;
            var snd = events[i].getElementsByTagName("sound");
            if (snd.length)
                sounds[type] = snd[0].getAttribute("src") || "";
        }
        return { labels: labels, sounds: sounds };
    }

    // The counter of right and wrong answers with the labels of its events.
    function counter(parent, source) {
        var div = box(parent, source, "exc-counter", "exc-counter");
        look(div, source);
        var events = counterEvents(source);
        var labels = events.labels;
        var sounds = events.sounds;
        var lines = {};
        ["ok", "bad"].forEach(function (type) {
            var line = document.createElement("div");
            line.id = "exc-counter-" + type;
            div.appendChild(line);
            lines[type] = line;
        });
        var counts = { ok: 0, bad: 0 };
        function show() {
            setText(lines.ok, labels.ok + " " + counts.ok);
            setText(lines.bad, labels.bad + " " + counts.bad);
        }
        if (source && source.getAttribute("show") === "off")
            div.style.display = "none";
        var withSound = !source || source.getAttribute("sound") !== "off";
        show();
        return {
            add: function (type, itemSound) {
                counts[type] += 1;
                show();
                if (withSound || itemSound)
                    sound(itemSound || sounds[type]);
            },
            set: function (ok, bad) {
                counts.ok = ok;
                counts.bad = bad;
                show();
            },
            counts: function () { return { ok: counts.ok, bad: counts.bad }; },
            text: function () { return labels.ok + " " + counts.ok + "   " + labels.bad + " " + counts.bad; }
        };
    }

    // The final message: hidden until shown with the counter's text.
    function finalMessage(parent, source) {
        var div = box(parent, source, "exc-final", "exc-final");
        var c = color(source ? source.getAttribute("background") : null);
        if (c)
            div.style.backgroundColor = c;
        if (source)
            picture(div, source.getAttribute("img"), "exc-final-picture");
        var text = document.createElement("div");
        text.className = "exc-final-text";
        look(text, source);
        var top = attrNumber(source, "text_top", 0) - attrNumber(source, "top", 0);
        text.style.marginTop = Math.max(top, 0) + "px";
        setText(text, source ? source.textContent : "");
        div.appendChild(text);
        var counts = document.createElement("div");
        counts.id = "exc-final-counts";
        counts.className = "exc-final-counts";
        var countSize = attrNumber(source, "size_counter", 0);
        if (countSize > 0)
            counts.style.fontSize = countSize + "pt";
        div.appendChild(counts);
        div.style.display = "none";
        return {
            show: function (countText) {
                setText(counts, countText || "");
                div.style.display = "block";
            },
            hide: function () { div.style.display = "none"; },
            shown: function () { return div.style.display !== "none"; }
        };
    }

    // The body's data-state ("shown", "failed") and the state line's text.
    function setState(state, text) {
        document.body.setAttribute("data-state", state);
        var line = document.getElementById("exc-state");
        if (line)
            line.textContent = text || "";
    }

    // The state of a page whose configuration could not be read.
    function failed() {
        setState("failed", "Konfiguraci se nepodařilo načíst.");
    }

    // The same for a player that hides what spills over its screen: with no
    // screen to fit, the message takes the page as it comes.
    function failedWithoutScreen() {
        document.documentElement.style.overflow = "visible";
        document.body.style.overflow = "visible";
        failed();
    }

    // The body's data-phase: where the exercise stands.
    function setPhase(phase) {
        document.body.setAttribute("data-phase", phase);
    }

    // The screen's width and height from the workspace element; the given
    // width (1024 where none is given) by 768 where either is missing, not
    // a number or not above zero.
    function workspaceSize(workspace, defaultWidth) {
        var fallback = defaultWidth || 1024;
        var w = attrNumber(workspace, "width", fallback);
        var h = attrNumber(workspace, "height", 768);
        if (w <= 0 || h <= 0)
            return { width: fallback, height: 768 };
        return { width: w, height: h };
    }

    // The time since start() as hh:mm:ss in line (nothing is shown where
    // line is null), brought up to date twice a second until stop().
    function clock(line) {
        var startedAt = 0;
        var id = 0;
        function twoDigits(n) {
            return (n < 10 ? "0" : "") + n;
        }
        function show() {
            if (!line)
                return;
            var s = Math.floor((Date.now() - startedAt) / 1000);
            line.textContent = twoDigits(Math.floor(s / 3600)) + ":" + twoDigits(Math.floor(s / 60) % 60) + ":"
                + twoDigits(s % 60);
        }
        return {
            start: function () {
                startedAt = Date.now();
                show();
                if (id)
                    window.clearInterval(id);
                id = window.setInterval(show, 500);
            },
            stop: function () {
                if (id)
                    window.clearInterval(id);
                id = 0;
                show();
            }
        };
    }

    // The clock of the file's timer element, shown in its own line (with
    // its look, rules as for look()) where the element says show="on".
    function timerClock(parent, doc, rules) {
        var timer = first(doc, "timer");
        var line = null;
        if (timer && timer.getAttribute("show") === "on") {
            line = box(parent, timer, "exc-timer", "exc-timer");
            look(line, timer, rules);
        }
        return clock(line);
    }

    // The score of the counter element of the players that count one
    // score: its label ("Skóre:" where it has none), the sound names of its
    // "ok" and "bad" events and, where it says show="on", its line with its
    // look (rules as for look()).
    function scoreCounter(parent, counter, rules) {
        var score = { label: "Skóre:", sounds: { ok: "", bad: "" }, line: null };
        if (!counter)
            return score;
        var label = first(counter, "label");
        if (label)
            score.label = label.textContent;
        var events = counter.getElementsByTagName("event");
        for (var i = 0; i < events.length; ++i) {
            var type = events[i].getAttribute("type");
            if (type === "ok" || type === "bad")
                score.sounds[type] = events[i].getAttribute("src") || "";
        }
        if (counter.getAttribute("show") === "on") {
            score.line = box(parent, counter, "exc-counter", "exc-counter");
            look(score.line, counter, rules);
        }
        return score;
    }

    // A panel of the screen placed by source, with its background colour,
    // hidden until open(); the button of closeSource (with closeText) above
    // it hides both again.
    function panel(parent, source, id, closeSource, closeText) {
        var div = box(parent, source, id, "exc-panel");
        var c = color(source.getAttribute("background"));
        if (c)
            div.style.backgroundColor = c;
        div.style.display = "none";
        var close = null;
        if (closeSource) {
            close = button(parent, closeSource, id + "-close", closeText || "", function () {
                div.style.display = "none";
                close.style.display = "none";
            });
            close.style.display = "none";
            close.style.zIndex = 600;
        }
        return {
            element: div,
            open: function () {
                div.style.display = "block";
                if (close)
                    close.style.display = "block";
            }
        };
    }

    // The help of the workspace's help element: a panel with the picture
    // (a name the caller has checked) and the help text, opened by the help
    // button and closed by its back button; labelled gives the help button
    // its element's text. Unlike helpPanel, the help button only opens it.
    function helpScreen(parent, help, pictureName, labelled) {
        var helpButton = first(help, "help_but");
        if (!help || !helpButton)
            return;
        var helpPanel = panel(parent, help, "exc-help", first(help, "back_btn"));
        picture(helpPanel.element, pictureName, "exc-button-picture");
        var helpText = first(help, "help_text");
        if (helpText) {
            var text = box(helpPanel.element, helpText, "exc-help-text", "exc-help-text");
            place(text, attrNumber(helpText, "left", 0) - attrNumber(help, "left", 0),
                  attrNumber(helpText, "top", 0) - attrNumber(help, "top", 0));
            look(text, helpText);
            setText(text, helpText.textContent.replace(/^\s+|\s+$/g, ""));
        }
        button(parent, helpButton, "exc-help-button", labelled ? helpButton.textContent : "", helpPanel.open);
    }

    // The button that switches the sounds on and off, dimmed while they are
    // off (data-on "1" or "0"); labelled gives it its element's text.
    function dimmingSoundButton(parent, source, labelled) {
        if (!source)
            return null;
        var b = button(parent, source, "exc-sound", labelled ? source.textContent : "", function () {
            setSoundOn(!isSoundOn());
            b.setAttribute("data-on", isSoundOn() ? "1" : "0");
            b.style.opacity = isSoundOn() ? "1" : "0.4";
        });
        b.setAttribute("data-on", "1");
        return b;
    }

    // The page's configuration file (the body's data-config) read and
    // parsed: shown(doc) with its XML document, failed() where the file is
    // not named, cannot be read or is not well-formed XML.
    function loadConfig(shown, failed) {
        var name = document.body.getAttribute("data-config");
        if (!name) {
            failed();
            return;
        }
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState !== 4)
                return;
            // A file beside the page answers with status 0.
            if (!((request.status === 0 || request.status === 200) && request.responseText)) {
                failed();
                return;
            }
            var doc = new DOMParser().parseFromString(request.responseText, "application/xml");
            if (!doc || !doc.documentElement || doc.documentElement.nodeName === "parsererror"
                || doc.getElementsByTagName("parsererror").length)
                failed();
            else
                shown(doc);
        };
        try {
            request.open("GET", encodeURI(name), true);
            request.send(null);
        } catch (e) {
            failed();
        }
    }

    // Once the page has loaded: its configuration read and shown(doc)
    // called with it, the state then "shown"; failedThen() where the file
    // cannot be read.
    function playWhenLoaded(shown, failedThen) {
        window.addEventListener("load", function () {
            loadConfig(function (doc) {
                shown(doc);
                setState("shown", "");
            }, failedThen);
        }, false);
    }

    // The screen's header and task moved apart from each other and from the
    // counter.
    function apartFromCounter(screen) {
        excLayout.apart(screen, [document.getElementById("exc-header"), document.getElementById("exc-task")],
                        [document.getElementById("exc-counter")]);
    }

    return {
        first: first,
        attr: attr,
        number: number,
        attrNumber: attrNumber,
        color: color,
        plainColor: plainColor,
        fitScreen: fitScreen,
        create: create,
        createBackdrop: createBackdrop,
        toStage: toStage,
        place: place,
        placeBy: placeBy,
        look: look,
        cssFamily: cssFamily,
        setText: setText,
        linesHtml: linesHtml,
        picture: picture,
        part: part,
        box: box,
        button: button,
        fitButtonText: fitButtonText,
        dropWhenMissing: dropWhenMissing,
        hideWhenMissing: hideWhenMissing,
        backgroundPicture: backgroundPicture,
        sound: sound,
        titleFile: titleFile,
        titleSound: titleSound,
        textLine: textLine,
        helpPanel: helpPanel,
        soundButton: soundButton,
        shuffle: shuffle,
        setSoundOn: setSoundOn,
        isSoundOn: isSoundOn,
        draggable: draggable,
        counterEvents: counterEvents,
        counter: counter,
        finalMessage: finalMessage,
        setState: setState,
        failed: failed,
        failedWithoutScreen: failedWithoutScreen,
        setPhase: setPhase,
        workspaceSize: workspaceSize,
        clock: clock,
        timerClock: timerClock,
        scoreCounter: scoreCounter,
        panel: panel,
        helpScreen: helpScreen,
        dimmingSoundButton: dimmingSoundButton,
        loadConfig: loadConfig,
        playWhenLoaded: playWhenLoaded,
        apartFromCounter: apartFromCounter,
        scale: function () { return scale; }
    };
}());
