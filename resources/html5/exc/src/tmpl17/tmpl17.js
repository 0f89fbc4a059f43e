// The player of template 17, animated fill-in: a text with gaps, filled one
// after another in text order. The choices of the current gap float,
// animated, in the choices area; a right choice (its text equals the gap's
// "for") fills the gap and the next gap's choices come, a wrong one is
// hidden. It reads "tmpl17_sample.xml" beside the page (the body's
// data-config) and plays it on the exercise screen scaled to the page.
(function () {
    "use strict";

    var S = excStage;

    var stage = null;
    var questionBox = null;
    var area = null;
    var shuffled = false;
    var gaps = [];
    var current = -1;
    var right = 0;
    var wrong = 0;
    var sounds = { ok: "", bad: "" };
    var scoreLabel = "Skóre:";
    var scoreLine = null;
    var clock = null;
    var finalMessage = null;

    function showScore() {
        if (scoreLine)
            S.setText(scoreLine, scoreLabel + " " + right);
        document.body.setAttribute("data-ok", String(right));
        document.body.setAttribute("data-bad", String(wrong));
    }

    // The animation class of a gap's choices: 1 to 7, anything else none.
    function animationClass(value) {
        var n = S.number(value, 0);
        return n >= 1 && n <= 7 ? "exc-anim-" + n : "";
    }

    function readChoice(element) {
        return {
            type: element.getAttribute("type") || "",
            value: element.getAttribute("value") || "",
            src: S.titleFile(element.getAttribute("src") || "")
        };
    }

    function readGap(element, place) {
        var list = element.getElementsByTagName("choice");
        var choices = [];
        for (var i = 0; i < list.length; ++i)
            choices.push(readChoice(list[i]));
        return {
            answer: element.getAttribute("for") || "",
            animation: animationClass(element.getAttribute("animation")),
            image: S.titleFile(element.getAttribute("image") || ""),
            background: S.color(element.getAttribute("background")),
            look: element,
            choices: choices,
            place: place
        };
    }

    // The question's text and gaps in text order. Comments are no text: a
    // gap at the very end is a gap with nothing after it.
    function buildQuestion(question) {
        questionBox = S.box(stage, question, "exc-question", "exc-question");
        S.look(questionBox, question);
        var nodes = question ? question.childNodes : [];
        for (var i = 0; i < nodes.length; ++i) {
            var node = nodes[i];
            if (node.nodeType === 1 && node.nodeName === "choices") {
                var place = document.createElement("span");
                place.className = "exc-gap";
                place.setAttribute("data-gap", String(gaps.length));
                place.innerHTML = "&nbsp;";
                questionBox.appendChild(place);
                gaps.push(readGap(node, place));
            } else if (node.nodeType === 3 || node.nodeType === 4 || node.nodeType === 1) {
                var text = document.createElement("span");
                text.className = "exc-text";
                text.innerHTML = S.linesHtml(node.textContent, "#");
                questionBox.appendChild(text);
            }
        }
    }

    function choiceBox(gap, choice, index) {
        var div = document.createElement("div");
        div.className = "exc-choice" + (gap.animation ? " " + gap.animation : "");
        div.setAttribute("data-choice", String(index));
        S.look(div, gap.look);
        if (choice.type === "text") {
            if (gap.image) {
                S.backgroundPicture(div, encodeURI(gap.image));
                div.style.backgroundColor = "transparent";
            } else if (gap.background) {
                div.style.backgroundColor = gap.background;
            }
            var label = document.createElement("span");
            label.className = "exc-choice-text";
            S.setText(label, choice.value);
            div.appendChild(label);
        } else {
            div.style.backgroundColor = "transparent";
            var img = S.picture(div, choice.src, "exc-choice-picture");
            if (!img) {
                var name = document.createElement("span");
                S.setText(name, choice.value);
                div.appendChild(name);
            }
        }
        div.addEventListener("click", function (event) {
            event.preventDefault();
            answer(gap, choice, div);
        }, false);
        return div;
    }

    function overlaps(a, list) {
        for (var i = 0; i < list.length; ++i) {
            var b = list[i];
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                return true;
        }
        return false;
    }

    // The room a choice takes with a margin. The choices are placed before
    // their pictures arrive: a picture not there yet counts at the largest
    // size its style lets it grow to, so that no choice hangs out of the
    // area once it has its picture.
    function roomOf(div) {
        var w = div.offsetWidth;
        var h = div.offsetHeight;
        var img = div.querySelector("img");
        if (img && !img.complete) {
            var style = window.getComputedStyle(img);
            w += Math.max((parseFloat(style.maxWidth) || 0) - img.offsetWidth, 0);
            h += Math.max((parseFloat(style.maxHeight) || 0) - img.offsetHeight, 0);
        }
        return { w: w + 16, h: h + 16 };
    }

    // Random places inside the area, apart where there is room.
    function scatter(boxes) {
        var width = area.clientWidth;
        var height = area.clientHeight;
        var taken = [];
        boxes.forEach(function (div) {
            var room = roomOf(div);
            var w = room.w;
            var h = room.h;
            var spot = null;
            for (var attempt = 0; attempt < 40; ++attempt) {
                spot = { x: Math.random() * Math.max(width - w, 0), y: Math.random() * Math.max(height - h, 0), w: w, h: h };
                if (!overlaps(spot, taken))
                    break;
            }
            taken.push(spot);
            div.style.left = Math.round(spot.x + 8) + "px";
            div.style.top = Math.round(spot.y + 8) + "px";
        });
    }

    function clearChoices() {
        var old = area.querySelectorAll(".exc-choice");
        for (var i = 0; i < old.length; ++i)
            area.removeChild(old[i]);
    }

    function showGap(index) {
        clearChoices();
        current = index;
        document.body.setAttribute("data-gap", String(index));
        for (var g = 0; g < gaps.length; ++g)
            gaps[g].place.className = "exc-gap" + (g < index ? " exc-filled" : g === index ? " exc-current" : "");
        if (index >= gaps.length) {
            finish();
            return;
        }
        var gap = gaps[index];
        var boxes = gap.choices.map(function (choice, i) {
            var div = choiceBox(gap, choice, i);
            area.appendChild(div);
            return div;
        });
        if (shuffled)
            scatter(boxes);
    }

    function answer(gap, choice, div) {
        if (gaps[current] !== gap)
            return;
        if (choice.value === gap.answer) {
            ++right;
            S.setText(gap.place, choice.value);
            showScore();
            S.titleSound(sounds.ok);
            showGap(current + 1);
        } else {
            ++wrong;
            div.className += " exc-wrong";
            showScore();
            S.titleSound(sounds.bad);
        }
    }

    function finish() {
        clock.stop();
        S.setPhase("done");
        finalMessage.show(scoreLabel + " " + right);
    }

    function newGame() {
        right = 0;
        wrong = 0;
        gaps.forEach(function (gap) {
            gap.place.innerHTML = "&nbsp;";
        });
        finalMessage.hide();
        showScore();
        clock.start();
        S.setPhase("playing");
        showGap(0);
    }

    function buildButtons(workspace) {
        var reset = S.first(workspace, "new_but");
        if (reset)
            S.button(stage, reset, "exc-new", "", newGame);
        S.dimmingSoundButton(stage, S.first(workspace, "snd_btn"), false);
        var help = S.first(workspace, "help");
        S.helpScreen(stage, help, S.titleFile(S.attr(help, "img")), false);
    }

    function buildCounter(doc) {
        clock = S.timerClock(stage, doc, { fallback: "sans-serif" });
        var score = S.scoreCounter(stage, S.first(doc, "counter"), { fallback: "sans-serif" });
        scoreLabel = score.label;
        sounds = score.sounds;
        scoreLine = score.line;
    }

    function build(doc) {
        var workspace = S.first(doc, "workspace");
        var size = S.workspaceSize(workspace);
        var width = size.width;
        var height = size.height;
        stage = S.create(width, height);
        var bg = S.picture(stage, S.titleFile(S.attr(workspace, "background")), "exc-background");
        if (bg)
            S.place(bg, 0, 0, width, height);
        S.textLine(stage, S.first(doc, "header"), "exc-header");
        S.textLine(stage, S.first(doc, "todo"), "exc-task");
        var question = S.first(doc, "question");
        shuffled = S.attr(question, "shuffle").toLowerCase() === "on";
        buildQuestion(question);
        var areaSource = S.first(doc, "choices_area");
        area = S.box(stage, areaSource, "exc-choices-area", "exc-choices-area" + (shuffled ? "" : " exc-rows"));
        S.picture(area, S.titleFile(S.attr(areaSource, "background")), "exc-choices-picture");
        buildCounter(doc);
        finalMessage = S.finalMessage(stage, S.first(doc, "final_message"));
        buildButtons(workspace);
        newGame();
    }

    S.playWhenLoaded(function (config) {
        build(config);
        S.apartFromCounter(stage);
    }, S.failed);
}());
