// The player of template 14: a quiz whose right answers spell a secret
// word. It reads "tmpl14_sample.xml" beside the page and plays it on the
// exercise screen scaled to the page: the questions one at a time in file
// order, "previous"/"next" and a swipe on touch screens to go between them,
// a click marks an answer, "Hotovo" checks them all. A question is right
// when its marked answer's letter is its letter of the secret word. Texts
// reach the page only through the inline codes, letters only as plain
// text; pictures and sounds only by relative names inside the title.
(function () {
    "use strict";

    var S = excStage;
    var stage = null;
    var questions = [];
    var slots = [];
    var current = 0;
    var onTheFly = false;
    var checked = false;
    var questionBox = null;
    var questionText = null;
    var answerList = null;
    var position = null;
    var wordLine = null;
    var scoreLine = null;
    var scoreLabel = "";
    var timerLine = null;
    var timerStart = 0;
    var timerId = null;
    var finalBox = null;
    var sounds = { ok: "", bad: "" };

    // The secret word as its letters: spaces are gaps, with use_ch a "c"
    // followed by an "h" is one letter.
    function readSlots(solution) {
        var word = "";
        var useCh = false;
        if (solution) {
            useCh = (solution.getAttribute("use_ch") || "").toLowerCase() === "true";
            for (var n = solution.firstChild; n; n = n.nextSibling) {
                if (n.nodeType === 3 || n.nodeType === 4)
                    word += n.nodeValue.trim();
            }
        }
        var list = [];
        for (var i = 0; i < word.length; ++i) {
            var c = word.charAt(i);
            if (c === " ") {
                list.push({ gap: true });
                continue;
            }
            if (useCh && c.toLowerCase() === "c" && i + 1 < word.length && word.charAt(i + 1).toLowerCase() === "h") {
                c += word.charAt(i + 1);
                i += 1;
            }
            list.push({ gap: false, letter: c });
        }
        return list;
    }

    function readQuestions(doc) {
        var area = S.first(doc, "question_area");
        var letters = slots.filter(function (slot) { return !slot.gap; });
        var elements = area ? area.getElementsByTagName("question") : [];
        for (var i = 0; i < elements.length; ++i) {
            var element = elements[i];
            var text = "";
            if (element.firstChild && element.firstChild.nodeType === 3)
                text = element.firstChild.nodeValue.trim();
            var answers = [];
            var list = element.getElementsByTagName("answer");
            for (var a = 0; a < list.length; ++a)
                answers.push({ letter: list[a].getAttribute("char") || "", text: (list[a].textContent || "").trim() });
            var slot = i < letters.length ? letters[i] : null;
            questions.push({ text: text, answers: answers, marked: -1, slot: slot });
        }
    }

    function isRight(question) {
        if (question.marked < 0 || !question.slot)
            return false;
        return question.answers[question.marked].letter.toLowerCase() === question.slot.letter.toLowerCase();
    }

    function score() {
        return questions.filter(isRight).length;
    }

    function showWord() {
        wordLine.textContent = "";
        slots.forEach(function (slot) {
            var span = document.createElement("span");
            if (slot.gap) {
                span.className = "exc-gap";
                span.textContent = "\u00a0";
            } else {
                var owner = questions.filter(function (q) { return q.slot === slot; })[0];
                var shown = checked || (onTheFly && owner && isRight(owner));
                span.className = shown ? "exc-letter exc-shown-letter" : "exc-letter";
                span.textContent = shown ? slot.letter : "\u00a0";
            }
            wordLine.appendChild(span);
        });
        wordLine.setAttribute("data-word", wordLine.textContent.replace(/\u00a0/g, " "));
    }

    function showQuestion(index) {
        if (!questions.length)
            return;
        current = Math.max(0, Math.min(index, questions.length - 1));
        var question = questions[current];
        S.setText(questionText, question.text);
        answerList.textContent = "";
        question.answers.forEach(function (answer, i) {
            var row = document.createElement("div");
            row.className = i === question.marked ? "exc-answer exc-marked" : "exc-answer";
            row.setAttribute("data-index", String(i));
            S.setText(row, answer.text);
            row.addEventListener("click", function (event) {
                event.preventDefault();
                mark(i);
            }, false);
            answerList.appendChild(row);
        });
        position.textContent = (current + 1) + " / " + questions.length;
        document.body.setAttribute("data-question", String(current));
    }

    function mark(index) {
        if (checked)
            return;
        questions[current].marked = index;
        showQuestion(current);
        showWord();
    }

    function clockText(seconds) {
        function two(n) { return (n < 10 ? "0" : "") + n; }
        return two(Math.floor(seconds / 3600)) + ":" + two(Math.floor(seconds / 60) % 60) + ":" + two(seconds % 60);
    }

    function tick() {
        if (timerLine)
            timerLine.textContent = clockText(Math.floor((Date.now() - timerStart) / 1000));
    }

    function startTimer() {
        timerStart = Date.now();
        tick();
        if (timerLine && timerId === null)
            timerId = window.setInterval(tick, 1000);
    }

    function stopTimer() {
        if (timerId !== null)
            window.clearInterval(timerId);
        timerId = null;
    }

    function showScore() {
        if (scoreLine)
            scoreLine.textContent = scoreLabel + " " + score();
    }

    function done() {
        if (checked)
            return;
        checked = true;
        stopTimer();
        showWord();
        showScore();
        var right = score();
        S.titleSound(right === questions.length ? sounds.ok : sounds.bad);
        finalBox.show(scoreLabel + " " + right);
        document.body.setAttribute("data-phase", "checked");
        document.body.setAttribute("data-score", String(right));
    }

    function restart() {
        checked = false;
        questions.forEach(function (q) { q.marked = -1; });
        finalBox.hide();
        showQuestion(0);
        showWord();
        showScore();
        startTimer();
        document.body.setAttribute("data-phase", "playing");
        document.body.removeAttribute("data-score");
    }

    function swipe(element) {
        var startX = null;
        element.addEventListener("touchstart", function (e) {
            startX = e.touches.length ? e.touches[0].clientX : null;
        }, false);
        element.addEventListener("touchend", function (e) {
            if (startX === null || !e.changedTouches.length)
                return;
            var dx = e.changedTouches[0].clientX - startX;
            startX = null;
            if (Math.abs(dx) >= 40)
                showQuestion(current + (dx < 0 ? 1 : -1));
        }, false);
    }

    function navButton(id, text, left, step) {
        var b = document.createElement("div");
        b.id = id;
        b.className = "exc-nav";
        b.textContent = text;
        S.place(b, left, 0, 40, 40);
        b.addEventListener("click", function (event) {
            event.preventDefault();
            showQuestion(current + step);
        }, false);
        return b;
    }

    function buildQuestions(area) {
        questionBox = S.box(stage, area, "exc-questions", "exc-questions");
        questionText = S.part(questionBox, "exc-question-text", "exc-question-text");
        answerList = S.part(questionBox, "exc-answers", "exc-answers");
        var nav = document.createElement("div");
        nav.className = "exc-navigation";
        nav.appendChild(navButton("exc-prev", "\u25c0", 0, -1));
        position = document.createElement("span");
        position.id = "exc-position";
        position.className = "exc-position";
        nav.appendChild(position);
        nav.appendChild(navButton("exc-next", "\u25b6", 140, 1));
        questionBox.appendChild(nav);
        swipe(questionBox);
    }

    function buildSolution(solution) {
        var box = S.box(stage, solution, "exc-solution", "exc-solution");
        S.look(box, solution);
        var label = document.createElement("span");
        label.id = "exc-sol-label";
        S.setText(label, solution ? (S.first(solution, "sol_label") || { textContent: "" }).textContent : "");
        box.appendChild(label);
        wordLine = document.createElement("span");
        wordLine.id = "exc-word";
        wordLine.className = "exc-word";
        box.appendChild(wordLine);
        onTheFly = !!solution && (solution.getAttribute("on_the_fly") || "").toLowerCase() === "true";
    }

    function buildCounter(counter) {
        if (!counter)
            return;
        var events = S.counterEvents(counter);
        sounds = events.sounds;
        var label = S.first(counter, "label");
        scoreLabel = label ? label.textContent : "";
        if ((counter.getAttribute("show") || "") !== "on")
            return;
        scoreLine = S.box(stage, counter, "exc-score", "exc-score");
        S.look(scoreLine, counter);
    }

    function buildTimer(timer) {
        if (!timer || (timer.getAttribute("show") || "") !== "on")
            return;
        timerLine = S.box(stage, timer, "exc-timer", "exc-timer");
        S.look(timerLine, timer);
    }

    function build(doc) {
        var workspace = S.first(doc, "workspace");
        stage = S.createBackdrop(workspace, 1024, 768);
        S.textLine(stage, S.first(doc, "header"), "exc-header");
        S.textLine(stage, S.first(doc, "todo"), "exc-task");
        var solution = S.first(doc, "solution");
        slots = readSlots(solution);
        buildSolution(solution);
        readQuestions(doc);
        buildQuestions(S.first(doc, "question_area"));
        buildTimer(S.first(doc, "timer"));
        buildCounter(S.first(doc, "counter"));
        var again = S.first(doc, "new_but");
        if (again)
            S.button(stage, again, "exc-new", "", restart);
        var result = S.first(doc, "result_but");
        if (result)
            S.button(stage, result, "exc-done", result.textContent, done);
        S.soundButton(stage, S.first(doc, "snd_btn"));
        S.helpPanel(stage, S.first(doc, "help"));
        finalBox = S.finalMessage(stage, S.first(doc, "final_message"));
        restart();
    }

    S.playWhenLoaded(function (config) {
        build(config);
        // The file's header, task and secret word overlap as placed:
        // the shared layout moves them apart.
        excLayout.apart(stage, [document.getElementById("exc-header"), document.getElementById("exc-task")],
                        [document.getElementById("exc-score"), document.getElementById("exc-timer")],
                        [document.getElementById("exc-solution"), document.getElementById("exc-questions")]);
    }, S.failedWithoutScreen);
}());
