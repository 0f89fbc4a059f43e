// The player of template 19, hangman: the pupil guesses the letters of an
// answer, helped by its picture and hint. It reads "tmpl19_sample.xml" beside
// the page (the body's data-config) and plays it on the exercise screen
// scaled to the page. A right letter opens all its places; a wrong one draws
// the next stage of the counter picture; the question is lost at its limit of
// wrong guesses or on "Vzdávám se", and the next one follows.
(function () {
    "use strict";

    var S = excStage;
    var LETTERS = "AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ";
    var ADVANCE_MS = 1500;
    var STAGES = 10;
    var FINAL_GAP = 8;

    var stage = null;
    var questions = [];
    var current = -1;
    var wrong = 0;
    var solved = 0;
    var playing = false;
    var places = [];
    var keys = {};
    var sounds = { ok: "", bad: "" };
    var scoreLabel = "Skóre:";
    var scoreLine = null;
    var clock = null;
    var advanceId = 0;
    var pictureKind = "";
    var drawing = null;
    var area = null;
    var picturePlace = null;
    var hintPlace = null;
    var answerPlace = null;
    var finalMessage = null;
    var results = [];

    // A picture or sound of the title: a relative path that never climbs
    // above the title folder (the exercise lies at most three folders deep in
    // it); anything else (an address, an absolute path) is not loaded.
    function titlePath(name) {
        if (typeof name !== "string" || !name)
            return null;
        if (/^[a-zA-Z][a-zA-Z0-9+.\-]*:/.test(name) || /^[\/\\]/.test(name) || name.indexOf("\\") >= 0)
            return null;
        var depth = 0;
        var parts = name.split("/");
        for (var i = 0; i < parts.length; ++i) {
            if (parts[i] === "..")
                --depth;
            else if (parts[i] !== "." && parts[i] !== "")
                ++depth;
            if (depth < -3)
                return null;
        }
        return name;
    }

    function play(name) {
        var path = titlePath(name);
        if (path)
            S.sound(path);
    }

    function background(workspace, width, height) {
        var color = S.color(workspace ? workspace.getAttribute("color") : null);
        if (color)
            stage.style.backgroundColor = color;
        var name = titlePath(workspace ? workspace.getAttribute("background") : "");
        var img = S.picture(stage, name, "exc-background");
        if (!img)
            return;
        S.place(img, 0, 0, width, height);
    }

    function showScore() {
        if (scoreLine)
            S.setText(scoreLine, scoreLabel + " " + solved);
        document.body.setAttribute("data-score", String(solved));
    }

    // The counter picture after the given number of wrong guesses out of the
    // limit: the flower loses its petals, the hanged man is drawn part by part.
    function drawStage(count, limit) {
        if (!drawing)
            return;
        var c = drawing.getContext("2d");
        c.clearRect(0, 0, drawing.width, drawing.height);
        var parts = limit > 0 ? Math.min(STAGES, Math.ceil(count * STAGES / limit)) : (count > 0 ? STAGES : 0);
        drawing.setAttribute("data-stage", String(parts));
        c.lineWidth = 4;
        c.strokeStyle = "#000000";
        if (pictureKind === "img1") {
            // stem and leaves, then the petals that are left
            c.strokeStyle = "#2e8b2e";
            c.beginPath();
            c.moveTo(80, 150);
            c.lineTo(80, 75);
            c.moveTo(80, 120);
            c.quadraticCurveTo(100, 100, 115, 115);
            c.stroke();
            for (var p = parts; p < STAGES; ++p) {
                var a = p * 2 * Math.PI / STAGES;
                c.fillStyle = p % 2 ? "#e05080" : "#f080a0";
                c.beginPath();
                c.arc(80 + Math.cos(a) * 28, 50 + Math.sin(a) * 28, 13, 0, 2 * Math.PI);
                c.fill();
            }
            c.fillStyle = "#f0c000";
            c.beginPath();
            c.arc(80, 50, 16, 0, 2 * Math.PI);
            c.fill();
            return;
        }
        var steps = [
            function () { c.moveTo(20, 150); c.lineTo(120, 150); },
            function () { c.moveTo(40, 150); c.lineTo(40, 10); },
            function () { c.moveTo(40, 10); c.lineTo(110, 10); },
            function () { c.moveTo(40, 35); c.lineTo(65, 10); },
            function () { c.moveTo(110, 10); c.lineTo(110, 30); },
            function () { c.moveTo(122, 42); c.arc(110, 42, 12, 0, 2 * Math.PI); },
            function () { c.moveTo(110, 54); c.lineTo(110, 100); },
            function () { c.moveTo(110, 65); c.lineTo(92, 85); c.moveTo(110, 65); c.lineTo(128, 85); },
            function () { c.moveTo(110, 100); c.lineTo(95, 130); },
            function () { c.moveTo(110, 100); c.lineTo(125, 130); }
        ];
        c.beginPath();
        for (var i = 0; i < parts; ++i)
            steps[i]();
        c.stroke();
    }

    function isLetter(ch) {
        return ch.length === 1 && LETTERS.indexOf(ch) >= 0;
    }

    function setKeysEnabled(on) {
        for (var k in keys) {
            if (Object.prototype.hasOwnProperty.call(keys, k))
                keys[k].setAttribute("data-enabled", on ? "1" : "0");
        }
    }

    function showQuestion(index) {
        current = index;
        wrong = 0;
        places = [];
        var q = questions[index];
        while (picturePlace.firstChild)
            picturePlace.removeChild(picturePlace.firstChild);
        if (q.image) {
            var path = titlePath(q.image);
            if (path) {
                var img = S.picture(picturePlace, path, "exc-question-picture");
                img.id = "exc-picture";
                img.addEventListener("error", function () {
                    img.setAttribute("data-missing", "1");
                }, false);
            } else {
                var missing = document.createElement("div");
                missing.id = "exc-picture-missing";
                missing.className = "exc-missing";
                missing.textContent = "?";
                picturePlace.appendChild(missing);
            }
        }
        S.setText(hintPlace, q.hint);
        while (answerPlace.firstChild)
            answerPlace.removeChild(answerPlace.firstChild);
        for (var i = 0; i < q.answer.length; ++i) {
            var ch = q.answer.charAt(i);
            var span = document.createElement("span");
            var upper = ch.toUpperCase();
            if (isLetter(upper)) {
                span.className = "exc-place";
                span.setAttribute("data-letter", upper);
                span.textContent = "\u00a0";
                places.push({ element: span, letter: upper, text: ch, open: false });
            } else {
                span.className = "exc-place exc-shown";
                span.textContent = ch === " " ? "\u00a0" : ch;
            }
            answerPlace.appendChild(span);
        }
        for (var k in keys) {
            if (Object.prototype.hasOwnProperty.call(keys, k))
                keys[k].className = "exc-key";
        }
        area.setAttribute("data-question", String(index + 1));
        area.setAttribute("data-result", "");
        drawStage(0, q.limit);
        playing = true;
        setKeysEnabled(true);
        S.setPhase("playing");
    }

    function reveal() {
        for (var i = 0; i < places.length; ++i) {
            var p = places[i];
            if (!p.open) {
                p.element.textContent = p.text;
                p.element.className = "exc-place exc-shown exc-revealed";
            }
        }
        document.body.setAttribute("data-revealed", answerPlace.textContent.replace(/\u00a0/g, " "));
    }

    function endQuestion(won) {
        playing = false;
        setKeysEnabled(false);
        results.push(won ? "won" : "lost");
        document.body.setAttribute("data-results", results.join(","));
        area.setAttribute("data-result", won ? "won" : "lost");
        if (won) {
            ++solved;
            showScore();
        } else {
            reveal();
        }
        advanceId = window.setTimeout(function () {
            advanceId = 0;
            if (current + 1 < questions.length)
                showQuestion(current + 1);
            else
                finish();
        }, ADVANCE_MS);
    }

    // The last word stays readable beside the final message: a message that
    // would cover it moves below it, or above it where the screen ends first.
    function finalApartFromAnswer() {
        var box = document.getElementById("exc-final");
        if (!box || !answerPlace || !answerPlace.textContent.replace(/\u00a0/g, "").trim())
            return;
        var range = document.createRange();
        range.selectNodeContents(answerPlace);
        var w = excLayout.rectOn(stage, range.getBoundingClientRect());
        var b = excLayout.rectOn(stage, box.getBoundingClientRect());
        if (!excLayout.meet(b, w))
            return;
        var height = b.bottom - b.top;
        var top = w.bottom + FINAL_GAP;
        if (top + height > stage.offsetHeight)
            top = Math.max(0, w.top - FINAL_GAP - height);
        box.style.top = Math.round((parseFloat(box.style.top) || 0) + top - b.top) + "px";
    }

    function finish() {
        playing = false;
        clock.stop();
        S.setPhase("ended");
        finalMessage.show(scoreLabel + " " + solved);
        finalApartFromAnswer();
    }

    function guess(letter) {
        if (!playing || keys[letter].className.indexOf("exc-used") >= 0)
            return;
        var q = questions[current];
        var hit = false;
        for (var i = 0; i < places.length; ++i) {
            if (places[i].letter === letter && !places[i].open) {
                places[i].open = true;
                places[i].element.textContent = places[i].text;
                places[i].element.className = "exc-place exc-shown";
                hit = true;
            }
        }
        keys[letter].className = "exc-key exc-used" + (hit ? " exc-hit" : "");
        if (hit) {
            play(sounds.ok);
            for (var j = 0; j < places.length; ++j) {
                if (!places[j].open)
                    return;
            }
            endQuestion(true);
            return;
        }
        ++wrong;
        area.setAttribute("data-wrong", String(wrong));
        play(sounds.bad);
        drawStage(wrong, q.limit);
        if (wrong >= q.limit)
            endQuestion(false);
    }

    function giveUp() {
        if (!playing)
            return;
        endQuestion(false);
    }

    function newGame() {
        if (advanceId)
            window.clearTimeout(advanceId);
        advanceId = 0;
        solved = 0;
        results = [];
        document.body.removeAttribute("data-results");
        document.body.removeAttribute("data-revealed");
        showScore();
        finalMessage.hide();
        clock.start();
        if (questions.length)
            showQuestion(0);
        else
            S.setPhase("playing");
    }

    function buildKeyboard() {
        var board = document.createElement("div");
        board.id = "exc-keyboard";
        board.className = "exc-keyboard";
        for (var i = 0; i < LETTERS.length; ++i) {
            (function (letter) {
                var key = document.createElement("div");
                key.className = "exc-key";
                key.setAttribute("data-letter", letter);
                key.textContent = letter;
                key.addEventListener("click", function (event) {
                    event.preventDefault();
                    guess(letter);
                }, false);
                board.appendChild(key);
                keys[letter] = key;
            }(LETTERS.charAt(i)));
        }
        area.appendChild(board);
    }

    function buildButtons(workspace) {
        var reset = S.first(workspace, "new_but");
        if (reset)
            S.button(stage, reset, "exc-new", reset.textContent, newGame);
        S.dimmingSoundButton(stage, S.first(workspace, "snd_btn"), true);
        var show = S.first(workspace, "show_but");
        if (show)
            S.fitButtonText(S.button(stage, show, "exc-give-up", show.textContent, giveUp));
        var help = S.first(workspace, "help");
        S.helpScreen(stage, help, titlePath(S.attr(help, "img")), true);
    }

    function readQuestions(doc) {
        var block = S.first(doc, "question_area");
        var list = block ? block.getElementsByTagName("question") : [];
        for (var i = 0; i < list.length; ++i) {
            var q = list[i];
            questions.push({
                image: q.getAttribute("image") || "",
                hint: q.getAttribute("hint") || "",
                answer: q.getAttribute("answer") || "",
                limit: Math.max(0, S.attrNumber(q, "wrong_limit", 0))
            });
        }
        return block;
    }

    function build(doc) {
        var workspace = S.first(doc, "workspace");
        var size = S.workspaceSize(workspace);
        var width = size.width;
        var height = size.height;
        stage = S.create(width, height);
        background(workspace, width, height);
        S.textLine(stage, S.first(doc, "header"), "exc-header");
        S.textLine(stage, S.first(doc, "todo"), "exc-task");

        var block = readQuestions(doc);
        area = S.part(stage, "exc-question-area", "exc-question-area");
        S.place(area, S.attrNumber(block, "left", 0), S.attrNumber(block, "top", 100),
                S.attrNumber(block, "width", 800), S.attrNumber(block, "height", 600));
        picturePlace = S.part(area, "exc-picture-place");
        hintPlace = S.part(area, "exc-hint", "exc-hint");
        answerPlace = S.part(area, "exc-answer", "exc-answer");
        if (questions.length)
            buildKeyboard();

        clock = S.timerClock(stage, doc);
        var counter = S.first(doc, "counter");
        var score = S.scoreCounter(stage, counter);
        scoreLabel = score.label;
        sounds = score.sounds;
        scoreLine = score.line;
        if (counter) {
            pictureKind = counter.getAttribute("pic") || "";
            if (pictureKind === "img1" || pictureKind === "img2") {
                drawing = document.createElement("canvas");
                drawing.id = "exc-drawing";
                drawing.className = "exc-drawing";
                drawing.width = 160;
                drawing.height = 160;
                drawing.setAttribute("data-picture", pictureKind);
                S.place(drawing, S.attrNumber(counter, "left", 832), S.attrNumber(counter, "top", 108) + 24);
                stage.appendChild(drawing);
            }
        }
        finalMessage = S.finalMessage(stage, S.first(doc, "final_message"));
        buildButtons(workspace);
        newGame();
    }

    S.playWhenLoaded(function (config) {
        build(config);
        S.apartFromCounter(stage);
    }, S.failed);
}());
