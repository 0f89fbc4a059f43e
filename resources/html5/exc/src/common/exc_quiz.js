// The quiz player of templates 11 and 24: builds the questions, the title
// page's board, the counter, the timer and the evaluation from the
// configuration that exc_player.js reads, and plays on a screen laid out at
// 1024 x 768 and scaled to the page. Texts of the file reach the page only
// through excMarkupToHtml ("[font ...]" codes dropped, their text kept);
// names of files, fonts and colours only as attributes or checked values.
(function () {
    "use strict";

    var S = excStage;
    var STAGE_W = 1024;
    var STAGE_H = 768;
    // The quiz reads its file as it always has: numbers from their leading
    // digits, colours only as "#rrggbb", fonts falling back to sans-serif.
    var READ = { leading: true, plain: true, fallback: "sans-serif" };

    var config = null;
    var quiz = {
        template24: false,
        questions: [],     // every question of the file, in file order
        order: [],         // the questions of this game
        index: -1,         // the question shown, an index into order
        chosen: [],        // the answers picked in the question shown
        checked: false,    // "Hotovo" has marked the question shown
        titlePage: false,
        players: 1,
        turn: 0,
        scores: [0, 0],
        pointsOnOffer: 0,
        startTime: 0,
        timerId: 0
    };

    function number(element, name, fallback) {
        return S.attrNumber(element, name, fallback, true);
    }

    // Text of the file as markup: the font codes go, line breaks stay.
    function textHtml(text) {
        return S.linesHtml(String(text).replace(/\[\/?font(\s[^\]]*)?\]/gi, ""), "\n");
    }

    function place(element, source) {
        S.placeBy(element, source, true);
    }

    function applyFont(element, source) {
        S.look(element, source, READ);
    }

    function element(tag, className, parent) {
        var e = document.createElement(tag);
        if (className)
            e.className = className;
        if (parent)
            parent.appendChild(e);
        return e;
    }

    function media(tag, path, parent) {
        // A file name or an address; never script.
        if (!path || /^\s*(javascript|vbscript|data):/i.test(path))
            return null;
        var e = element(tag, "q-" + tag, parent);
        if (tag !== "img")
            e.setAttribute("controls", "controls");
        else
            S.dropWhenMissing(e);
        e.setAttribute("src", path);
        return e;
    }

    function fitStage() {
        S.fitScreen(document.getElementById("q-stage"), STAGE_W, STAGE_H);
    }

    function setGame(state) {
        document.body.setAttribute("data-game", state);
    }

    // --- reading

    function readQuestions() {
        var area = S.first(config, "question_area");
        var list = area ? area.getElementsByTagName("question") : [];
        var out = [];
        for (var i = 0; i < list.length; ++i) {
            var q = list[i];
            var text = "";
            for (var n = q.firstChild; n; n = n.nextSibling) {
                if (n.nodeType === 3 || n.nodeType === 4)
                    text += n.nodeValue;
            }
            var answers = [];
            var items = q.getElementsByTagName("answer");
            for (var k = 0; k < items.length; ++k) {
                answers.push({
                    source: items[k],
                    ok: S.attr(items[k], "type").toLowerCase() === "ok",
                    text: items[k].textContent
                });
            }
            var opt = S.first(q, "opt_img_area");
            out.push({
                source: q,
                text: text.replace(/^\s+|\s+$/g, ""),
                optImage: S.attr(opt, "src"),
                answers: answers,
                multiple: S.attr(q, "multiple") === "on",
                value: Math.max(0, number(q, "value", 0)),
                category: S.attr(q, "category"),
                used: false
            });
        }
        return out;
    }

    // --- the counter, the timer and the players

    function updateCounter() {
        var value = document.getElementById("q-score-value");
        if (value)
            value.textContent = String(quiz.scores[0]);
        for (var p = 0; p < 2; ++p) {
            var box = document.getElementById("q-player" + (p + 1));
            if (!box)
                continue;
            box.querySelector(".q-player-score").textContent = String(quiz.scores[p]);
            box.setAttribute("data-turn", quiz.turn === p ? "on" : "off");
        }
        document.body.setAttribute("data-turn", String(quiz.turn + 1));
        document.body.setAttribute("data-score", quiz.scores.join(","));
    }

    function two(n) {
        return (n < 10 ? "0" : "") + n;
    }

    function tick() {
        var timer = document.getElementById("q-timer");
        if (!timer)
            return;
        var s = Math.floor((Date.now() - quiz.startTime) / 1000);
        timer.textContent = two(Math.floor(s / 3600)) + ":" + two(Math.floor(s / 60) % 60) + ":" + two(s % 60);
    }

    function startTimer() {
        quiz.startTime = Date.now();
        if (quiz.timerId)
            window.clearInterval(quiz.timerId);
        quiz.timerId = window.setInterval(tick, 1000);
        tick();
    }

    // --- a question

    function answerClicked(event) {
        if (quiz.checked)
            return;
        var node = event.currentTarget;
        var k = parseInt(node.getAttribute("data-answer"), 10);
        var q = quiz.order[quiz.index];
        var at = quiz.chosen.indexOf(k);
        if (q.multiple) {
            if (at >= 0)
                quiz.chosen.splice(at, 1);
            else
                quiz.chosen.push(k);
        } else {
            quiz.chosen = [k];
        }
        var nodes = document.querySelectorAll("#q-answers .q-answer");
        for (var i = 0; i < nodes.length; ++i) {
            var index = parseInt(nodes[i].getAttribute("data-answer"), 10);
            nodes[i].setAttribute("data-chosen", quiz.chosen.indexOf(index) >= 0 ? "true" : "false");
        }
    }

    function buildAnswer(q, k, list) {
        var a = q.answers[k];
        var node = element("div", "q-answer", list);
        node.setAttribute("data-answer", String(k));
        node.setAttribute("data-chosen", "false");
        var bg = S.plainColor(S.attr(a.source, "background_color"));
        if (bg)
            node.style.backgroundColor = bg;
        var mark = element("span", "q-mark", node);
        mark.setAttribute("aria-hidden", "true");
        media("img", S.attr(a.source, "image"), node);
        var label = element("span", "q-answer-text", node);
        label.innerHTML = textHtml(a.text);
        applyFont(label, a.source);
        media("audio", S.attr(a.source, "audio"), node);
        media("video", S.attr(a.source, "video"), node);
        node.addEventListener("click", answerClicked, false);
    }

    function showQuestion(i) {
        quiz.index = i;
        quiz.chosen = [];
        quiz.checked = false;
        var q = quiz.order[i];
        var area = document.getElementById("q-area");
        while (area.firstChild)
            area.removeChild(area.firstChild);
        area.style.display = "block";
        document.getElementById("q-board").style.display = "none";
        var box = element("div", "q-question", area);
        box.setAttribute("data-layout", S.attr(q.source, "question_layout") === "vertical" ? "vertical" : "horizontal");
        var text = element("div", "q-question-text", box);
        text.id = "q-question-text";
        var numbered = S.attr(S.first(config, "question_area"), "numerate") !== "off" && !quiz.titlePage;
        text.innerHTML = (numbered ? (i + 1) + ". " : "") + textHtml(q.text);
        applyFont(text, q.source);
        var pictures = element("div", "q-media", box);
        media("img", S.attr(q.source, "image"), pictures);
        media("img", q.optImage, pictures);
        media("audio", S.attr(q.source, "audio"), pictures);
        media("video", S.attr(q.source, "video"), pictures);
        var list = element("div", "q-answers", area);
        list.id = "q-answers";
        list.setAttribute("data-layout", S.attr(q.source, "answer_layout") === "vertical" ? "vertical" : "horizontal");
        var order = [];
        for (var k = 0; k < q.answers.length; ++k)
            order.push(k);
        if (quiz.template24 && S.attr(S.first(config, "workspace"), "random_answers") === "on")
            S.shuffle(order);
        for (var n = 0; n < order.length; ++n)
            buildAnswer(q, order[n], list);
        setResultLabel("Hotovo");
        setGame("playing");
    }

    function sameSet(a, b) {
        if (a.length !== b.length)
            return false;
        for (var i = 0; i < a.length; ++i) {
            if (b.indexOf(a[i]) < 0)
                return false;
        }
        return true;
    }

    // "Hotovo": the answers are marked, a right one scores the question's
    // value for the player on turn.
    function check() {
        var q = quiz.order[quiz.index];
        var good = [];
        for (var k = 0; k < q.answers.length; ++k) {
            if (q.answers[k].ok)
                good.push(k);
        }
        var right = sameSet(quiz.chosen, good);
        var symbols = S.attr(S.first(config, "question_area"), "symbols") !== "off";
        var nodes = document.querySelectorAll("#q-answers .q-answer");
        for (var i = 0; i < nodes.length; ++i) {
            var index = parseInt(nodes[i].getAttribute("data-answer"), 10);
            var ok = q.answers[index].ok;
            var picked = quiz.chosen.indexOf(index) >= 0;
            nodes[i].setAttribute("data-mark", ok ? (picked ? "right" : "missed") : (picked ? "wrong" : "none"));
            if (symbols)
                nodes[i].querySelector(".q-mark").textContent = ok ? "\u2714" : (picked ? "\u2718" : "");
        }
        quiz.checked = true;
        q.used = true;
        quiz.pointsOnOffer += q.value;
        if (right)
            quiz.scores[quiz.turn] += q.value;
        var counter = S.first(config, "counter");
        var events = counter ? counter.getElementsByTagName("event") : [];
        for (var e = 0; e < events.length; ++e) {
            if (S.attr(events[e], "type") === (right ? "ok" : "bad"))
                S.sound(S.attr(events[e], "src"));
        }
        document.body.setAttribute("data-last", right ? "right" : "wrong");
        updateCounter();
        setResultLabel("Další");
        setGame("checked");
    }

    function next() {
        if (quiz.titlePage) {
            if (quiz.players === 2)
                quiz.turn = 1 - quiz.turn;
            updateCounter();
            showBoard();
            return;
        }
        if (quiz.index + 1 < quiz.order.length)
            showQuestion(quiz.index + 1);
        else
            finish();
    }

    function resultClicked() {
        var state = document.body.getAttribute("data-game");
        if (state === "playing")
            check();
        else if (state === "checked")
            next();
    }

    function setResultLabel(text) {
        var button = document.getElementById("q-result");
        if (button)
            button.querySelector(".q-label").textContent = text;
    }

    // --- the title page

    function categoriesOf(questions) {
        var names = [];
        for (var i = 0; i < questions.length; ++i) {
            if (questions[i].category && names.indexOf(questions[i].category) < 0)
                names.push(questions[i].category);
        }
        return names;
    }

    function showBoard() {
        var board = document.getElementById("q-board");
        document.getElementById("q-area").style.display = "none";
        board.style.display = "block";
        var left = 0;
        for (var i = 0; i < quiz.order.length; ++i) {
            if (!quiz.order[i].used)
                ++left;
        }
        if (left === 0) {
            finish();
            return;
        }
        setGame("board");
    }

    function buildBoard() {
        var board = document.getElementById("q-board");
        while (board.firstChild)
            board.removeChild(board.firstChild);
        place(board, S.first(config, "question_area"));
        var ws = S.first(config, "workspace");
        var names = categoriesOf(quiz.order);
        var textColour = S.plainColor(S.attr(ws, "card_text_color"));
        for (var c = 0; c < names.length; ++c) {
            var column = element("div", "q-column", board);
            var head = element("div", "q-category", column);
            head.innerHTML = textHtml(names[c]);
            var cards = [];
            for (var i = 0; i < quiz.order.length; ++i) {
                if (quiz.order[i].category === names[c])
                    cards.push(i);
            }
            cards.sort(function (a, b) { return quiz.order[a].value - quiz.order[b].value; });
            for (var k = 0; k < cards.length; ++k) {
                var q = quiz.order[cards[k]];
                var card = element("div", "q-card", column);
                card.setAttribute("data-question", String(cards[k]));
                card.setAttribute("data-used", "false");
                var picture = S.attr(q.source, "card_bg") || S.attr(ws, "card_bg");
                if (picture)
                    media("img", picture, card);
                var label = element("span", "q-card-text", card);
                label.textContent = String(q.value);
                if (textColour)
                    label.style.color = textColour;
                var size = number(q.source, "cat_font_size", 0);
                if (size > 0)
                    label.style.fontSize = size + "pt";
                card.addEventListener("click", cardClicked, false);
            }
        }
    }

    function cardClicked(event) {
        if (document.body.getAttribute("data-game") !== "board")
            return;
        var card = event.currentTarget;
        if (card.getAttribute("data-used") === "true")
            return;
        card.setAttribute("data-used", "true");
        showQuestion(parseInt(card.getAttribute("data-question"), 10));
    }

    // --- the end

    function finish() {
        if (quiz.timerId)
            window.clearInterval(quiz.timerId);
        quiz.timerId = 0;
        document.getElementById("q-area").style.display = "none";
        document.getElementById("q-board").style.display = "none";
        var ev = S.first(config, "evaluation");
        var panel = document.getElementById("q-eval");
        while (panel.firstChild)
            panel.removeChild(panel.firstChild);
        place(panel, ev);
        applyFont(panel, ev);
        var bg = S.plainColor(S.attr(ev, "background"));
        if (bg)
            panel.style.backgroundColor = bg;
        var byPoints = true;
        var byWords = true;
        if (quiz.template24) {
            byPoints = S.attr(ev, "score_evaluation") === "on";
            byWords = S.attr(ev, "text_evaluation") === "on" || !byPoints;
        }
        var percent = quiz.pointsOnOffer > 0 ? Math.floor(quiz.scores[0] * 100 / quiz.pointsOnOffer) : 0;
        if (byPoints) {
            var points = element("div", "q-eval-points", panel);
            points.id = "q-eval-points";
            if (quiz.players === 2)
                points.textContent = "1. hráč: " + quiz.scores[0] + ", 2. hráč: " + quiz.scores[1];
            else
                points.textContent = quiz.scores[0] + " / " + quiz.pointsOnOffer;
        }
        if (byWords && quiz.players === 1) {
            var scores = ev ? ev.getElementsByTagName("score") : [];
            for (var i = 0; i < scores.length; ++i) {
                if (percent >= number(scores[i], "min", 0) && percent <= number(scores[i], "max", -1)) {
                    var words = element("div", "q-eval-text", panel);
                    words.id = "q-eval-text";
                    words.innerHTML = textHtml(scores[i].textContent.replace(/^\s+|\s+$/g, ""));
                    break;
                }
            }
        }
        panel.style.display = "block";
        document.body.setAttribute("data-percent", String(percent));
        setGame("over");
    }

    // --- building

    function makeButton(id, source, onClick) {
        var button = element("div", "q-button", document.getElementById("q-stage"));
        button.id = id;
        place(button, source);
        var img = S.attr(source, "img");
        if (img)
            media("img", img, button);
        var label = element("span", "q-label", button);
        applyFont(label, source);
        button.addEventListener("click", onClick, false);
        return button;
    }

    function buildHelp() {
        var help = S.first(config, "help");
        if (!help)
            return;
        var panel = element("div", "q-panel", document.getElementById("q-stage"));
        panel.id = "q-help-panel";
        place(panel, help);
        if (S.attr(help, "img"))
            media("img", S.attr(help, "img"), panel);
        var text = S.first(help, "help_text");
        var label = element("div", "q-help-text", panel);
        label.innerHTML = textHtml(text ? text.textContent : "");
        applyFont(label, text);
        panel.style.display = "none";
        var button = makeButton("q-help", S.first(help, "help_but"), function () {
            panel.style.display = panel.style.display === "none" ? "block" : "none";
        });
        button.setAttribute("title", "Nápověda");
    }

    function buildPlayers() {
        for (var p = 0; p < 2; ++p) {
            var box = element("div", "q-player", document.getElementById("q-stage"));
            box.id = "q-player" + (p + 1);
            box.style.left = "825px";
            box.style.top = (480 + p * 60) + "px";
            var name = element("span", "q-player-name", box);
            name.textContent = (p + 1) + ". hráč: ";
            element("span", "q-player-score", box);
        }
    }

    function start() {
        quiz.scores = [0, 0];
        quiz.turn = 0;
        quiz.pointsOnOffer = 0;
        document.getElementById("q-eval").style.display = "none";
        var area = S.first(config, "question_area");
        var all = quiz.questions.slice(0);
        for (var i = 0; i < all.length; ++i)
            all[i].used = false;
        if (quiz.titlePage) {
            quiz.order = all;
            buildBoard();
            updateCounter();
            startTimer();
            showBoard();
            return;
        }
        if (quiz.template24 && S.attr(S.first(config, "workspace"), "random_questions") === "on")
            S.shuffle(all);
        var count = number(area, "count", 0);
        if (count > 0 && count < all.length)
            all = S.shuffle(all).slice(0, count);
        quiz.order = all;
        updateCounter();
        startTimer();
        if (all.length)
            showQuestion(0);
        else
            finish();
    }

    function build(doc) {
        config = doc;
        quiz.template24 = document.body.getAttribute("data-template") === "24";
        var ws = S.first(config, "workspace");
        var stage = document.getElementById("q-stage");
        var bg = S.plainColor(S.attr(ws, "color"));
        if (bg)
            stage.style.backgroundColor = bg;
        var bgImage = document.getElementById("q-bg");
        if (S.attr(ws, "background"))
            S.dropWhenMissing(bgImage).setAttribute("src", S.attr(ws, "background"));
        else
            bgImage.style.display = "none";
        var header = S.first(config, "header");
        var task = S.first(config, "todo");
        place(document.getElementById("exc-header"), header);
        place(document.getElementById("exc-task"), task);
        // The header and task show the file's texts without the font codes.
        document.getElementById("exc-header").innerHTML = textHtml(header ? header.textContent : "");
        document.getElementById("exc-task").innerHTML = textHtml(task ? task.textContent : "");
        place(document.getElementById("q-area"), S.first(config, "question_area"));

        quiz.questions = readQuestions();
        quiz.titlePage = S.attr(ws, "title_page") === "on";
        quiz.players = quiz.titlePage && S.attr(ws, "two_players") === "on" ? 2 : 1;
        document.body.setAttribute("data-players", String(quiz.players));

        var result = makeButton("q-result", S.first(config, "result_but"), resultClicked);
        result.setAttribute("data-role", "result");
        makeButton("q-new", S.first(config, "new_but"), start);
        var snd = makeButton("q-sound", S.first(config, "snd_btn"), function () {
            S.setSoundOn(!S.isSoundOn());
            snd.setAttribute("data-on", S.isSoundOn() ? "true" : "false");
        });
        snd.setAttribute("data-on", "true");
        buildHelp();

        var counter = S.first(config, "counter");
        if (counter && S.attr(counter, "show") === "on" && quiz.players === 1) {
            var panel = element("div", "q-counter", stage);
            panel.id = "q-counter";
            place(panel, counter);
            applyFont(panel, counter);
            var label = element("span", "", panel);
            var text = S.first(counter, "label");
            label.innerHTML = textHtml(text ? text.textContent : "") + " ";
            element("span", "", panel).id = "q-score-value";
        }
        var timerSource = S.first(config, "timer");
        if (timerSource && S.attr(timerSource, "show") === "on") {
            var timer = element("div", "q-timer", stage);
            timer.id = "q-timer";
            place(timer, timerSource);
            applyFont(timer, timerSource);
        }
        if (quiz.players === 2)
            buildPlayers();
        var size = excLayout.apart(stage, [document.getElementById("exc-header"), document.getElementById("exc-task")],
                                   [document.getElementById("q-counter"), document.getElementById("q-timer")],
                                   [document.getElementById("q-area")]);
        STAGE_W = size.width;
        STAGE_H = size.height;
        fitStage();
        start();
    }

    document.addEventListener("exc-config", function (event) { build(event.detail); }, false);
    window.addEventListener("resize", fitStage, false);
}());
