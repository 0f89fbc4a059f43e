// The player of template 20: a number line from "start" to "end" by "step"
// and examples of whole numbers ("3 + 4 - 2 = ?"). The pupil clicks the
// start value, then the end of every jump; each jump is drawn as an arc. A
// wrong click shows the "wrong" picture for 3 s, a finished example the
// "right" picture for 3 s; after the last example the final picture lies
// over the darkened exercise and a click starts again. Without a picture a
// word says right or wrong, and the end shows the score. It reads
// "tmpl20_sample.xml" beside the page and plays it on a 1024 x 768 screen
// scaled to the page. Texts reach the page only through the inline codes
// (the header block's lines as plain text), numbers only as checked whole
// numbers, pictures only as relative names inside the title.
(function () {
    "use strict";

    var S = excStage;
    var WIDTH = 1024;
    var HEIGHT = 768;
    var PAD = 40;
    var AXIS_HEIGHT = 220;
    var LINE_Y = 150;
    // No more marks are built than this; a longer axis is drawn at a
    // multiple of its step.
    var MOST_MARKS = 1000;
    var FEEDBACK_MS = 3000;

    var stage = null;
    var axisBox = null;
    var arcs = null;
    var questionBox = null;
    var feedback = null;
    var feedbackImage = null;
    var feedbackText = null;
    var finalBox = null;
    var finalScore = null;
    var score = { right: 0, wrong: 0 };
    var axis = { start: 0, end: 10, step: 1, bigStep: 1, showNumbers: "none", drawStep: 1 };
    var axisFontSize = 12;
    var pictures = { right: "", wrong: "", final: "" };
    var order = { random: false, keepFirst: false };
    var examples = [];
    var played = [];
    var current = 0;        // index into played
    var stepIndex = 0;      // 0: the start value awaited; k: the end of jump k
    var value = 0;          // where the pupil stands
    var busy = false;       // a finished example waits for the next
    var timer = null;
    var randomMark = null;

    function setFeedback(kind) {
        document.body.setAttribute("data-feedback", kind);
    }

    function intAttr(element, name, fallback) {
        return S.number(element ? element.getAttribute(name) : null, fallback);
    }

    // The family of the file's font, as a quoted CSS name.
    function fontFamily(name) {
        if (!name)
            return "";
        return "'" + String(name).replace(/['"\\;{}<>]/g, "") + "', Arial, sans-serif";
    }

    function readAxis(element) {
        var start = intAttr(element, "start", 0);
        var end = intAttr(element, "end", start + 10);
        var step = intAttr(element, "step", 1);
        var bigStep = intAttr(element, "bigStep", 1);
        // A step below 1 would never reach the end.
        step = step < 1 ? 1 : step;
        bigStep = bigStep < 1 ? 1 : bigStep;
        if (end <= start)
            end = start + 10 * step;
        var marks = Math.floor((end - start) / step) + 1;
        var drawStep = step;
        if (marks > MOST_MARKS)
            drawStep = step * Math.ceil(marks / MOST_MARKS);
        var show = element ? (element.getAttribute("showNumbers") || "") : "";
        if (["none", "all", "big", "ends", "random"].indexOf(show) < 0 && S.number(show, null) === null)
            show = "all";
        axis = { start: start, end: end, step: step, bigStep: bigStep, showNumbers: show, drawStep: drawStep };
    }

    // The examples of the file: their items that are whole numbers, in
    // file order; an example without one is left out.
    function readExamples(doc) {
        var list = [];
        var questions = doc.getElementsByTagName("question");
        for (var i = 0; i < questions.length; ++i) {
            var items = questions[i].getElementsByTagName("item");
            var numbers = [];
            for (var j = 0; j < items.length; ++j) {
                var n = S.number(items[j].textContent, null);
                if (n !== null)
                    numbers.push(n);
            }
            if (numbers.length)
                list.push(numbers);
        }
        return list;
    }

    function lastMark() {
        return axis.start + Math.floor((axis.end - axis.start) / axis.drawStep) * axis.drawStep;
    }

    function xOf(v) {
        var span = lastMark() - axis.start;
        return PAD + (span > 0 ? (v - axis.start) / span : 0) * (WIDTH - 2 * PAD);
    }

    function onAxis(v) {
        return v >= axis.start && v <= lastMark() && (v - axis.start) % axis.drawStep === 0;
    }

    function numbered(v) {
        switch (axis.showNumbers) {
        case "none": return false;
        case "all": return true;
        case "big": return v % axis.bigStep === 0;
        case "ends": return v === axis.start || v === lastMark();
        case "random": return v === randomMark;
        default: return v === S.number(axis.showNumbers, null);
        }
    }

    function buildAxis() {
        while (axisBox.firstChild)
            axisBox.removeChild(axisBox.firstChild);
        var line = document.createElement("div");
        line.className = "t20-line";
        S.place(line, PAD - 10, LINE_Y - 1, WIDTH - 2 * PAD + 20);
        axisBox.appendChild(line);
        arcs = document.createElementNS("http://www.w3.org/2000/svg", "svg");
        arcs.setAttribute("class", "t20-arcs");
        arcs.setAttribute("width", String(WIDTH));
        arcs.setAttribute("height", String(AXIS_HEIGHT));
        axisBox.appendChild(arcs);
        for (var v = axis.start; v <= axis.end; v += axis.drawStep) {
            var big = v % axis.bigStep === 0;
            var mark = document.createElement("div");
            mark.className = big ? "t20-mark t20-big" : "t20-mark";
            mark.setAttribute("data-value", String(v));
            S.place(mark, xOf(v), LINE_Y - (big ? 16 : 10));
            axisBox.appendChild(mark);
            if (numbered(v)) {
                var label = document.createElement("div");
                label.className = "t20-label";
                label.setAttribute("data-value", String(v));
                label.textContent = String(v);
                label.style.fontSize = axisFontSize + "px";
                S.place(label, xOf(v), LINE_Y + 22);
                axisBox.appendChild(label);
            }
        }
    }

    function markOf(v) {
        var marks = axisBox.getElementsByClassName("t20-mark");
        for (var i = 0; i < marks.length; ++i) {
            if (marks[i].getAttribute("data-value") === String(v))
                return marks[i];
        }
        return null;
    }

    function flagMark(v, className) {
        var mark = markOf(v);
        if (mark && mark.className.indexOf(className) < 0)
            mark.className += " " + className;
    }

    function clearWrongMarks() {
        var marks = axisBox.getElementsByClassName("t20-mark");
        for (var i = 0; i < marks.length; ++i)
            marks[i].className = marks[i].className.replace(/ t20-wrong/g, "");
    }

    function drawArc(from, to) {
        var x1 = xOf(from);
        var x2 = xOf(to);
        var rise = Math.min(LINE_Y - 10, 20 + Math.abs(x2 - x1) / 3);
        var path = document.createElementNS("http://www.w3.org/2000/svg", "path");
        path.setAttribute("d", "M " + x1 + " " + LINE_Y + " Q " + ((x1 + x2) / 2) + " " + (LINE_Y - 2 * rise)
                          + " " + x2 + " " + LINE_Y);
        path.setAttribute("fill", "none");
        path.setAttribute("stroke", to >= from ? "#1060d0" : "#d07010");
        path.setAttribute("stroke-width", "3");
        path.setAttribute("class", "t20-arc");
        arcs.appendChild(path);
    }

    function exampleText(numbers) {
        var text = String(numbers[0]);
        for (var i = 1; i < numbers.length; ++i)
            text += numbers[i] < 0 ? " - " + (-numbers[i]) : " + " + numbers[i];
        return numbers.length > 1 ? text + " = ?" : text;
    }

    function hideFeedback() {
        if (timer !== null) {
            window.clearTimeout(timer);
            timer = null;
        }
        feedback.style.display = "none";
        setFeedback("");
    }

    // The words of a right or wrong answer where no picture shows it.
    function showFeedbackText(kind) {
        feedbackImage.removeAttribute("src");
        feedbackImage.style.display = "none";
        feedbackText.textContent = kind === "right" ? "Správně!" : "Špatně!";
        feedbackText.className = "t20-feedback-text t20-" + kind;
        feedbackText.style.display = "";
    }

    // No picture of the author's (or none that loads): the end says so and
    // gives the score.
    function finalText(box) {
        var card = document.createElement("div");
        card.id = "t20-final-text";
        card.className = "t20-final-text";
        var title = document.createElement("div");
        title.className = "t20-final-title";
        title.textContent = "Konec hry";
        card.appendChild(title);
        finalScore = document.createElement("div");
        finalScore.id = "t20-final-score";
        finalScore.className = "t20-final-score";
        card.appendChild(finalScore);
        box.appendChild(card);
        showFinalScore();
    }

    // The picture of a right or wrong answer for 3 s, then done().
    function showFeedback(kind, done) {
        hideFeedback();
        setFeedback(kind);
        var name = S.titleFile(kind === "right" ? pictures.right : pictures.wrong);
        if (name) {
            feedbackImage.setAttribute("data-kind", kind);
            feedbackImage.setAttribute("src", name);
            feedbackImage.style.display = "";
            feedbackText.style.display = "none";
        } else {
            showFeedbackText(kind);
        }
        feedback.style.display = "block";
        timer = window.setTimeout(function () {
            timer = null;
            feedback.style.display = "none";
            setFeedback("");
            if (done)
                done();
        }, FEEDBACK_MS);
    }

    function pickRandomMark() {
        var marks = Math.floor((lastMark() - axis.start) / axis.drawStep) + 1;
        randomMark = axis.start + Math.floor(Math.random() * marks) * axis.drawStep;
    }

    function showExample() {
        busy = false;
        stepIndex = 0;
        value = 0;
        if (axis.showNumbers === "random")
            pickRandomMark();
        buildAxis();
        var numbers = played[current];
        questionBox.textContent = exampleText(numbers);
        document.body.setAttribute("data-example", String(current));
        document.body.setAttribute("data-step", "0");
    }

    function restart() {
        finalBox.style.display = "none";
        score = { right: 0, wrong: 0 };
        document.body.setAttribute("data-final", "");
        played = examples.slice();
        if (order.random) {
            if (order.keepFirst && played.length > 1) {
                var first = played.shift();
                S.shuffle(played);
                played.unshift(first);
            } else {
                S.shuffle(played);
            }
        }
        current = 0;
        if (played.length)
            showExample();
        else
            questionBox.textContent = "";
    }

    function showFinalScore() {
        if (!finalScore)
            return;
        while (finalScore.firstChild)
            finalScore.removeChild(finalScore.firstChild);
        ["Správně: " + score.right, "Chyba: " + score.wrong].forEach(function (text) {
            var line = document.createElement("div");
            line.textContent = text;
            finalScore.appendChild(line);
        });
    }

    function finish() {
        showFinalScore();
        document.body.setAttribute("data-final", "shown");
        finalBox.style.display = "block";
    }

    function nextExample() {
        current += 1;
        if (current >= played.length) {
            finish();
            return;
        }
        showExample();
    }

    // The pupil's click on the mark of value v.
    function clicked(v) {
        if (busy || !played.length || finalBox.style.display === "block")
            return;
        hideFeedback();
        clearWrongMarks();
        var numbers = played[current];
        var expected = stepIndex === 0 ? numbers[0] : value + numbers[stepIndex];
        if (!onAxis(expected)) {
            // The example leaves the axis: no click can be right.
            flagMark(v, "t20-wrong");
            busy = true;
            score.wrong += 1;
            showFeedback("wrong", nextExample);
            return;
        }
        if (v !== expected) {
            flagMark(v, "t20-wrong");
            score.wrong += 1;
            showFeedback("wrong", null);
            return;
        }
        if (stepIndex > 0)
            drawArc(value, v);
        flagMark(v, "t20-hit");
        value = v;
        stepIndex += 1;
        document.body.setAttribute("data-step", String(stepIndex));
        if (stepIndex >= numbers.length) {
            busy = true;
            score.right += 1;
            showFeedback("right", nextExample);
        }
    }

    // The mark nearest to a click on the axis, within half a mark's space.
    function axisClicked(event) {
        event.preventDefault();
        var p = S.toStage(event.clientX, event.clientY);
        var box = { left: parseFloat(axisBox.style.left) || 0 };
        var x = p.x - box.left;
        var span = lastMark() - axis.start;
        if (span <= 0)
            return;
        var units = (x - PAD) / (WIDTH - 2 * PAD) * span / axis.drawStep;
        var index = Math.round(units);
        var spacing = (WIDTH - 2 * PAD) * axis.drawStep / span;
        if (Math.abs(units - index) * spacing > Math.max(spacing / 2, 4))
            return;
        var v = axis.start + index * axis.drawStep;
        if (v < axis.start || v > lastMark())
            return;
        clicked(v);
    }

    // One line of the header block, as the game header strip shows it.
    function headerLine(parent, source, id) {
        var div = document.createElement("div");
        div.id = id;
        div.className = "exc-hw-line";
        if (source) {
            var family = fontFamily(source.getAttribute("font"));
            if (family)
                div.style.fontFamily = family;
            var px = S.number(source.getAttribute("font-size"), 0);
            if (px > 0)
                div.style.fontSize = Math.min(px, 200) + "px";
            var c = S.plainColor(source.getAttribute("color"));
            if (c)
                div.style.color = c;
            div.textContent = source.textContent;
        }
        parent.appendChild(div);
        return div;
    }

    function headerBlock(doc) {
        var block = S.first(doc, "header-widget");
        if (!block)
            return null;
        var div = document.createElement("div");
        div.id = "exc-header-widget";
        div.className = "exc-header-widget";
        S.place(div, 20, 10, WIDTH - 40);
        var lines = block.getElementsByTagName("*");
        var header = null;
        var todo = null;
        for (var i = 0; i < lines.length; ++i) {
            if (lines[i].parentNode !== block)
                continue;
            if (lines[i].nodeName === "header" && !header)
                header = lines[i];
            else if (lines[i].nodeName === "todo" && !todo)
                todo = lines[i];
        }
        headerLine(div, header, "exc-hw-header");
        headerLine(div, todo, "exc-hw-todo");
        var margin = S.number(block.getAttribute("margin-bottom"), 0);
        div.style.paddingBottom = Math.max(0, Math.min(margin, 400)) + "px";
        stage.appendChild(div);
        return div;
    }

    // The direct child of root of that name.
    function child(root, name) {
        for (var node = root ? root.firstChild : null; node; node = node.nextSibling) {
            if (node.nodeType === 1 && node.nodeName === name)
                return node;
        }
        return null;
    }

    function build(doc) {
        var game = doc.documentElement;
        if (!game || game.nodeName !== "game") {
            S.failed();
            return;
        }
        stage = S.create(WIDTH, HEIGHT);
        var family = fontFamily(game.getAttribute("font"));
        if (family)
            stage.style.fontFamily = family;
        var size = S.number(game.getAttribute("axis_font_size"), 12);
        axisFontSize = size > 0 ? Math.min(size, 100) : 12;
        var graphics = child(game, "graphics");
        pictures.right = S.attr(graphics, "right");
        pictures.wrong = S.attr(graphics, "wrong");
        var questions = child(game, "questions");
        pictures.final = S.attr(questions, "finalImage");
        order.random = S.attr(questions, "random") === "true";
        order.keepFirst = S.attr(questions, "keep_first") === "true";
        readAxis(child(game, "axis"));
        examples = readExamples(questions || doc);

        var block = headerBlock(doc);
        var top = block ? block.offsetTop + block.offsetHeight + 10 : 10;
        var header = document.createElement("div");
        header.id = "exc-header";
        header.className = "exc-header";
        header.style.fontSize = "24pt";
        S.place(header, 20, top, WIDTH - 40);
        S.setText(header, child(game, "header") ? child(game, "header").textContent : "");
        stage.appendChild(header);
        var task = document.createElement("div");
        task.id = "exc-task";
        task.className = "exc-task";
        task.style.fontSize = "16pt";
        S.place(task, 20, top + 50, WIDTH - 40);
        S.setText(task, child(game, "todo") ? child(game, "todo").textContent : "");
        stage.appendChild(task);

        var area = document.createElement("div");
        area.id = "t20-area";
        S.place(area, 0, top + 100, WIDTH, HEIGHT - top - 100);
        stage.appendChild(area);
        questionBox = document.createElement("div");
        questionBox.id = "t20-question";
        questionBox.className = "t20-question";
        S.place(questionBox, 0, 40, WIDTH);
        area.appendChild(questionBox);
        axisBox = document.createElement("div");
        axisBox.id = "t20-axis";
        axisBox.className = "t20-axis";
        S.place(axisBox, 0, 140, WIDTH, AXIS_HEIGHT);
        axisBox.addEventListener("click", axisClicked, false);
        area.appendChild(axisBox);

        feedback = document.createElement("div");
        feedback.id = "t20-feedback";
        feedback.className = "t20-feedback";
        S.place(feedback, WIDTH - 340, 110);
        feedbackImage = document.createElement("img");
        feedbackImage.setAttribute("alt", "");
        feedbackImage.setAttribute("draggable", "false");
        // A picture whose file does not load gives way to the words.
        feedbackImage.addEventListener("error", function () {
            if (feedbackImage.getAttribute("src"))
                showFeedbackText(feedbackImage.getAttribute("data-kind"));
        }, false);
        feedback.appendChild(feedbackImage);
        feedbackText = document.createElement("div");
        feedbackText.id = "t20-feedback-text";
        feedbackText.className = "t20-feedback-text";
        feedback.appendChild(feedbackText);
        stage.appendChild(feedback);

        finalBox = document.createElement("div");
        finalBox.id = "t20-final";
        finalBox.className = "t20-final";
        S.place(finalBox, 0, 0, WIDTH, HEIGHT);
        var finalName = S.titleFile(pictures.final);
        if (finalName)
            S.picture(finalBox, finalName, "t20-final-picture", finalText);
        else
            finalText(finalBox);
        finalBox.addEventListener("click", function (event) {
            event.preventDefault();
            restart();
        }, false);
        stage.appendChild(finalBox);

        if (typeof excLayout !== "undefined")
            excLayout.apart(stage, [header, task], [], [area]);
        restart();
        setFeedback("");
        S.setState("shown", "");
    }

    window.addEventListener("load", function () {
        S.loadConfig(build, S.failed);
    }, false);
}());
