// Template 2: a text in which the pupil fills every gap. The configuration
// file (the body's data-config) gives the screen, the questions and in each
// question its gaps as option elements with a code: "S;a;b;c;a;" offers the
// options a, b and c (a right), "T;a|b;list" asks for one of a and b typed.
// Texts are shown only through excMarkupToHtml; option texts and names only as
// DOM text or attributes. The body's data-tmpl2 is "playing" once the
// exercise is built, "finished" when every gap is answered, "failed" when the
// file cannot be read.
(function () {
    "use strict";

    var screenWidth = 1024;
    var screenHeight = 768;
    // Without confirmation a typed answer is checked after this pause.
    var typingPause = 1500;

    var S = excStage;
    var doc = null;
    var game = null;
    var sounds = { ok: null, bad: null };
    // This player reads its file as it always has: numbers from their
    // leading digits, colours only as "#rrggbb".
    var READ = { leading: true, plain: true };

    function number(element, name, fallback) {
        return S.attrNumber(element, name, fallback, true);
    }

    // A file name from the configuration as a URL beside the page: plain
    // relative paths only, nothing that could leave the url() or name a scheme.
    function fileUrl(name) {
        if (!name || /^[a-zA-Z][a-zA-Z0-9+.\-]*:/.test(name) || /["'()\\<>]/.test(name)
            || name.charAt(0) === "/")
            return null;
        return encodeURI(name);
    }

    function setPicture(target, name) {
        S.backgroundPicture(target, fileUrl(name));
    }

    // The buttons are pictures themselves: one whose file does not load
    // shows the player's own picture of that button instead.
    function setImage(img, name, own) {
        var url = fileUrl(name);
        if (!url) {
            img.style.display = "none";
            return;
        }
        img.addEventListener("error", function () {
            if (img.getAttribute("src") !== own)
                img.setAttribute("src", own);
            else
                img.style.display = "none";
        }, false);
        img.setAttribute("src", url);
    }

    // Only what the file gives moves the target (less dx, dy): the rest
    // stays where the style sheet puts it.
    function place(target, source, dx, dy) {
        if (!source)
            return;
        var left = number(source, "left", null);
        var top = number(source, "top", null);
        var width = number(source, "width", null);
        var height = number(source, "height", null);
        if (left !== null)
            target.style.left = (left - (dx || 0)) + "px";
        if (top !== null)
            target.style.top = (top - (dy || 0)) + "px";
        if (width !== null && width > 0)
            target.style.width = width + "px";
        if (height !== null && height > 0)
            target.style.height = height + "px";
    }

    function look(target, source) {
        S.look(target, source, READ);
    }

    function byId(id) {
        return document.getElementById(id);
    }

    function scale() {
        S.fitScreen(byId("tmpl2-screen"), screenWidth, screenHeight);
    }

    // --- gaps

    function parseCode(code) {
        var parts = String(code || "").split(";");
        var n = parts.length;
        if (n >= 4 && parts[0] === "S")
            return { typed: false, options: parts.slice(1, n - 2), correct: parts[n - 2].split("|") };
        if (n >= 3 && parts[0] === "T")
            return { typed: true, options: parts[2] ? parts[2].split("|") : [],
                     correct: parts[1].split("|") };
        return null;
    }

    // The answer sounds are loaded with the exercise, and a quick second
    // answer starts its sound again instead of playing over the first.
    function playSound(kind) {
        var sound = sounds[kind];
        if (!S.isSoundOn() || !sound)
            return;
        try {
            sound.currentTime = 0;
            sound.play();
        } catch (e) {
            // A page without sound still plays the exercise.
        }
    }

    function showCounts() {
        byId("tmpl2-right").textContent = String(game.right);
        byId("tmpl2-wrong").textContent = String(game.wrong);
    }

    function finish() {
        game.finished = true;
        if (game.timer)
            window.clearInterval(game.timer);
        game.timer = null;
        var message = S.first(doc, "final_message");
        var box = byId("tmpl2-final");
        byId("tmpl2-final-text").innerHTML =
            excMarkupToHtml(message ? message.textContent.replace(/^\s+|\s+$/g, "") : "Výsledky");
        var counts = byId("tmpl2-final-counts");
        counts.textContent = "";
        var lines = [byId("tmpl2-right-label").textContent + " " + game.right,
                     byId("tmpl2-wrong-label").textContent + " " + game.wrong];
        for (var i = 0; i < lines.length; ++i) {
            var line = document.createElement("div");
            line.textContent = lines[i];
            counts.appendChild(line);
        }
        box.style.display = "block";
        document.body.setAttribute("data-tmpl2", "finished");
    }

    function answer(gap, text) {
        if (gap.done || game.finished)
            return;
        gap.done = true;
        var right = gap.code.correct.indexOf(text) >= 0;
        if (right)
            game.right += 1;
        else
            game.wrong += 1;
        gap.element.className += right ? " tmpl2-right" : " tmpl2-wrong";
        gap.element.setAttribute("data-answer", right ? "right" : "wrong");
        gap.close(text);
        showCounts();
        playSound(right ? "ok" : "bad");
        game.answered += 1;
        if (game.answered === game.gaps.length)
            finish();
    }

    function listGap(gap, options) {
        for (var i = 0; i < options.length; ++i) {
            var choice = document.createElement("span");
            choice.className = "tmpl2-choice";
            choice.textContent = options[i];
            choice.setAttribute("data-option", options[i]);
            choice.addEventListener("click", (function (text) {
                return function () { answer(gap, text); };
            }(options[i])), false);
            gap.element.appendChild(choice);
        }
        gap.close = function (text) {
            gap.element.textContent = text;
        };
    }

    function dropDownGap(gap, options) {
        var select = document.createElement("select");
        select.className = "tmpl2-list";
        var empty = document.createElement("option");
        empty.setAttribute("value", "");
        empty.textContent = "";
        select.appendChild(empty);
        for (var i = 0; i < options.length; ++i) {
            var option = document.createElement("option");
            option.setAttribute("value", options[i]);
            option.textContent = options[i];
            select.appendChild(option);
        }
        select.addEventListener("change", function () {
            if (select.selectedIndex > 0)
                answer(gap, select.value);
        }, false);
        gap.element.appendChild(select);
        gap.close = function () {
            select.disabled = true;
        };
    }

    function typedGap(gap, confirm) {
        var field = document.createElement("input");
        field.setAttribute("type", "text");
        field.className = "tmpl2-field";
        var longest = 2;
        for (var i = 0; i < gap.code.correct.length; ++i)
            longest = Math.max(longest, gap.code.correct[i].length);
        field.setAttribute("size", String(longest + 1));
        var pause = null;
        function check() {
            var text = field.value.replace(/^\s+|\s+$/g, "");
            if (text !== "")
                answer(gap, text);
        }
        if (confirm) {
            field.addEventListener("keydown", function (event) {
                if (event.keyCode === 13)
                    check();
            }, false);
        } else {
            field.addEventListener("input", function () {
                if (pause)
                    window.clearTimeout(pause);
                pause = window.setTimeout(check, typingPause);
            }, false);
        }
        gap.element.appendChild(field);
        gap.close = function () {
            if (pause)
                window.clearTimeout(pause);
            field.readOnly = true;
        };
    }

    function makeGap(code, settings) {
        var element = document.createElement("span");
        element.className = "tmpl2-gap";
        var gap = { element: element, code: code, done: false, close: function () {} };
        var options = settings.shuffle ? S.shuffle(code.options.slice(0)) : code.options;
        if (code.typed)
            typedGap(gap, settings.confirm);
        else if (settings.dropDown)
            dropDownGap(gap, options);
        else
            listGap(gap, options);
        return gap;
    }

    function buildQuestions(settings) {
        var area = byId("tmpl2-exercise");
        area.textContent = "";
        var questions = doc.getElementsByTagName("question");
        for (var q = 0; q < questions.length; ++q) {
            var paragraph = document.createElement("p");
            paragraph.className = "tmpl2-question";
            if (settings.numbered) {
                var numberSpan = document.createElement("span");
                numberSpan.textContent = (q + 1) + ". ";
                paragraph.appendChild(numberSpan);
            }
            var nodes = questions[q].childNodes;
            for (var i = 0; i < nodes.length; ++i) {
                var node = nodes[i];
                if (node.nodeType === 3 || node.nodeType === 4) {
                    var text = document.createElement("span");
                    text.innerHTML = excMarkupToHtml(node.nodeValue);
                    paragraph.appendChild(text);
                } else if (node.nodeType === 1 && node.nodeName === "option") {
                    var code = parseCode(node.getAttribute("code"));
                    if (!code)
                        continue;
                    var gap = makeGap(code, settings);
                    game.gaps.push(gap);
                    paragraph.appendChild(gap.element);
                }
            }
            area.appendChild(paragraph);
        }
    }

    function showTime() {
        var seconds = Math.floor((new Date().getTime() - game.started) / 1000);
        var s = seconds % 60;
        byId("tmpl2-timer").textContent = Math.floor(seconds / 60) + ":" + (s < 10 ? "0" : "") + s;
    }

    function newGame() {
        if (game && game.timer)
            window.clearInterval(game.timer);
        var workspace = S.first(doc, "workspace");
        var exercise = S.first(doc, "exercise");
        var settings = {
            dropDown: workspace && workspace.getAttribute("mode") === "2",
            confirm: workspace && workspace.getAttribute("confirm") === "1",
            numbered: exercise && exercise.getAttribute("num") === "on",
            shuffle: exercise && exercise.getAttribute("shuffle") === "on"
        };
        game = { gaps: [], right: 0, wrong: 0, answered: 0, finished: false,
                 started: new Date().getTime(), timer: null };
        byId("tmpl2-final").style.display = "none";
        buildQuestions(settings);
        showCounts();
        var timer = S.first(doc, "timer");
        if (timer && timer.getAttribute("show") === "on") {
            showTime();
            game.timer = window.setInterval(showTime, 1000);
        }
        document.body.setAttribute("data-tmpl2", "playing");
    }

    function makeSound(name) {
        var url = fileUrl(name);
        if (!url || typeof Audio === "undefined")
            return null;
        try {
            var sound = new Audio();
            sound.preload = "auto";
            sound.src = url;
            return sound;
        } catch (e) {
            return null;
        }
    }

    function setUp() {
        var screen = byId("tmpl2-screen");
        var workspace = S.first(doc, "workspace");
        if (workspace) {
            setPicture(screen, workspace.getAttribute("background"));
            screen.style.backgroundColor = S.plainColor(workspace.getAttribute("color")) || "#ffffff";
        }

        var header = byId("exc-header");
        var task = byId("exc-task");
        place(header, S.first(doc, "header"));
        place(task, S.first(doc, "todo"));
        header.style.height = "auto";
        task.style.height = "auto";

        var area = byId("tmpl2-exercise");
        var exercise = S.first(doc, "exercise");
        place(area, exercise);
        if (exercise) {
            setPicture(area, exercise.getAttribute("background"));
            area.style.backgroundColor = S.plainColor(exercise.getAttribute("color")) || "transparent";
        }
        look(area, S.first(exercise, "font"));

        var counter = S.first(doc, "counter");
        var counterBox = byId("tmpl2-counter");
        place(counterBox, counter);
        look(counterBox, counter);
        if (counter && counter.getAttribute("show") === "off")
            counterBox.style.display = "none";
        var events = S.counterEvents(counter);
        byId("tmpl2-right-label").textContent = events.labels.ok;
        byId("tmpl2-wrong-label").textContent = events.labels.bad;
        sounds.ok = makeSound(events.sounds.ok);
        sounds.bad = makeSound(events.sounds.bad);

        var timer = S.first(doc, "timer");
        var timerBox = byId("tmpl2-timer");
        place(timerBox, timer);
        look(timerBox, timer);
        if (!timer || timer.getAttribute("show") !== "on")
            timerBox.style.display = "none";

        var buttons = [["tmpl2-new", "new_btn", "rst_btn.png"], ["tmpl2-sound", "snd_btn", "snd_btn.png"],
                       ["tmpl2-help-button", "help_but", "hlp_btn.png"]];
        for (var b = 0; b < buttons.length; ++b) {
            var img = byId(buttons[b][0]);
            var source = S.first(doc, buttons[b][1]);
            if (!source) {
                img.style.display = "none";
                continue;
            }
            place(img, source);
            setImage(img, source.getAttribute("img"), buttons[b][2]);
        }
        byId("tmpl2-new").addEventListener("click", newGame, false);
        byId("tmpl2-sound").addEventListener("click", function () {
            S.setSoundOn(!S.isSoundOn());
            byId("tmpl2-sound").className = "tmpl2-button" + (S.isSoundOn() ? "" : " tmpl2-muted");
        }, false);

        var help = S.first(doc, "help");
        var helpBox = byId("tmpl2-help");
        if (help) {
            place(helpBox, help);
            setPicture(helpBox, help.getAttribute("img"));
            var left = number(help, "left", 0);
            var top = number(help, "top", 0);
            var helpText = S.first(help, "help_text");
            var textBox = byId("tmpl2-help-text");
            place(textBox, helpText, left, top);
            look(textBox, helpText);
            textBox.innerHTML = excMarkupToHtml(helpText ? helpText.textContent : "");
            var close = S.first(help, "back_btn");
            var closeImg = byId("tmpl2-help-close");
            place(closeImg, close, left, top);
            setImage(closeImg, close ? close.getAttribute("img") : "", "close.png");
        }
        byId("tmpl2-help-button").addEventListener("click", function () {
            helpBox.style.display = helpBox.style.display === "block" ? "none" : "block";
        }, false);
        byId("tmpl2-help-close").addEventListener("click", function () {
            helpBox.style.display = "none";
        }, false);

        var message = S.first(doc, "final_message");
        var finalBox = byId("tmpl2-final");
        place(finalBox, message);
        look(finalBox, message);
        if (message) {
            finalBox.style.backgroundColor = S.plainColor(message.getAttribute("background")) || "#ffffff";
            setPicture(finalBox, message.getAttribute("img"));
            var textTop = number(message, "text_top", null);
            var messageTop = number(message, "top", 0);
            if (textTop !== null)
                finalBox.style.paddingTop = Math.max(textTop - messageTop, 0) + "px";
            var counterSize = number(message, "size_counter", 0);
            if (counterSize > 0)
                byId("tmpl2-final-counts").style.fontSize = counterSize + "pt";
        }

        newGame();
        // The heading and task come from exc_player.js, which reads the same
        // file on its own: the screen is laid out once both are there.
        function layOut() {
            var size = excLayout.apart(screen, [header, task], [counterBox, timerBox], [area]);
            screenWidth = size.width;
            screenHeight = size.height;
            scale();
        }
        if (document.body.getAttribute("data-state") === "shown")
            layOut();
        else
            document.addEventListener("exc-config", layOut, false);
        scale();
        window.addEventListener("resize", scale, false);
    }

    function failed() {
        document.body.setAttribute("data-tmpl2", "failed");
    }

    function load() {
        var name = document.body.getAttribute("data-config");
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState !== 4)
                return;
            // A file beside the page answers with status 0.
            if (!((request.status === 0 || request.status === 200) && request.responseText)) {
                failed();
                return;
            }
            doc = new DOMParser().parseFromString(request.responseText, "application/xml");
            if (!doc || !doc.documentElement || doc.getElementsByTagName("parsererror").length) {
                failed();
                return;
            }
            setUp();
        };
        try {
            request.open("GET", encodeURI(name || ""), true);
            request.send(null);
        } catch (e) {
            failed();
        }
    }

    window.addEventListener("load", load, false);
}());
