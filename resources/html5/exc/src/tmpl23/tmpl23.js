// The player of template 23 (blinking text): the pupil chooses a speed, a
// text is flashed for that time and then asked for. In the select mode the
// pupil clicks the matching answer among the answer boxes; in the memory
// mode the pupil rebuilds the flashed sequence of cards by clicking them in
// order. Texts reach the page only through excMarkupToHtml, pictures only
// as relative paths inside the title, numbers and colours only checked.
// The body's data-phase tells where the exercise stands: "menu", "flash",
// "answer", "result" or "final".
(function () {
    "use strict";

    var S = excStage;
    var game = null;
    var conf = null;
    var run = null;

    // "#aarrggbb" (alpha first) or "#rrggbb" as a CSS colour, else null.
    function argb(value) {
        if (typeof value !== "string")
            return null;
        var m = /^#([0-9a-fA-F]{2})?([0-9a-fA-F]{6})$/.exec(value);
        if (!m)
            return null;
        var alpha = m[1] === undefined ? 1 : parseInt(m[1], 16) / 255;
        var rgb = parseInt(m[2], 16);
        return "rgba(" + ((rgb >> 16) & 255) + "," + ((rgb >> 8) & 255) + "," + (rgb & 255) + "," + alpha + ")";
    }

    // A font family name as a quoted CSS value, without what could end it.
    function family(name) {
        return name ? "'" + String(name).replace(/['"\\;{}<>]/g, "") + "', sans-serif" : "";
    }

    function setPhase(phase) {
        document.body.setAttribute("data-phase", phase);
    }

    // The five speeds in ms: a speed that is not a whole number above 0
    // plays as the shortest good speed of the file (500 ms when none is).
    function speeds(root) {
        var list = [];
        var good = [];
        for (var i = 1; i <= 5; ++i) {
            var ms = S.attrNumber(root, "speed" + i, 0);
            list.push(ms);
            if (ms > 0)
                good.push(ms);
        }
        var shortest = good.length ? Math.min.apply(null, good) : 500;
        return list.map(function (ms) { return ms > 0 ? ms : shortest; });
    }

    function readConfig(doc) {
        var root = doc.documentElement;
        var graphics = S.first(root, "graphics");
        var next = S.first(graphics, "continue");
        var c = {
            mode: S.attr(root, "mode") === "select" ? "select" : "memory",
            combine: S.attrNumber(root, "choice_mode", 0) === 1,
            choiceNum: Math.max(1, Math.min(S.attrNumber(root, "choice_num", 1), 99)),
            random: S.attr(root, "random") === "true",
            keepCards: S.attr(root, "keep_cards") === "true",
            speeds: speeds(root),
            minAnswers: Math.max(1, Math.min(S.attrNumber(root, "min_answers", 4), 10)),
            maxLevels: Math.max(0, S.attrNumber(root, "max_levels", 0)),
            background: S.titleFile(S.attr(root, "background")),
            backgroundColor: argb(S.attr(root, "background_color")) || "rgba(0,0,0,1)",
            font: family(S.attr(root, "font")),
            fontColor: argb(S.attr(root, "font_color")) || "#ffffff",
            fontBoxes: family(S.attr(root, "font_boxes")),
            fontBoxesColor: argb(S.attr(root, "font_boxes_color")) || "#000000",
            style: ["vertical", "horizontal", "rectangle"].indexOf(S.attr(graphics, "style")) >= 0
                       ? S.attr(graphics, "style") : "rectangle",
            align: S.attr(graphics, "align") || "center",
            finalImage: S.titleFile(S.attr(graphics, "final_image")),
            next: next ? { src: S.titleFile(S.attr(next, "src")),
                           width: Math.max(0, S.attrNumber(next, "width", 0)),
                           height: Math.max(0, S.attrNumber(next, "height", 0)) } : null,
            boxes: [],
            border: 5,
            levels: []
        };
        var boxes = graphics ? graphics.getElementsByTagName("box") : [];
        for (var b = 0; b < boxes.length; ++b) {
            c.boxes.push(argb(boxes[b].getAttribute("color")) || "#ffffff");
            if (boxes[b].hasAttribute("border"))
                c.border = Math.max(0, Math.min(S.attrNumber(boxes[b], "border", 5), 99));
        }
        if (!c.boxes.length)
            c.boxes.push("#ffffff");
        var choices = root.getElementsByTagName("choice");
        for (var i = 0; i < choices.length; ++i) {
            var images = choices[i].getAttribute("type") === "images";
            var items = choices[i].getElementsByTagName("item");
            var level = [];
            for (var j = 0; j < items.length; ++j) {
                level.push({
                    src: items[j].getAttribute("src") || "",
                    hint: items[j].getAttribute("hint") || "",
                    correct: items[j].getAttribute("correct") === "true",
                    first: items[j].getAttribute("not_first") !== "true",
                    image: images,
                    level: i
                });
            }
            if (level.length)
                c.levels.push(level);
        }
        return c;
    }

    function clear() {
        while (game.firstChild)
            game.removeChild(game.firstChild);
    }

    function div(parent, className, id) {
        var d = document.createElement("div");
        d.className = className || "";
        if (id)
            d.id = id;
        parent.appendChild(d);
        return d;
    }

    // A card as it is shown in an answer box: its picture or its text.
    function showCard(parent, card) {
        if (card.image) {
            var file = S.titleFile(card.src);
            if (file)
                S.picture(parent, file, "t23-picture");
        } else {
            var span = document.createElement("span");
            S.setText(span, card.src);
            parent.appendChild(span);
        }
    }

    // What is flashed for a card: its blinking text, else the card itself.
    function showFlash(parent, card) {
        if (card.hint) {
            var span = document.createElement("span");
            S.setText(span, card.hint);
            parent.appendChild(span);
        } else {
            showCard(parent, card);
        }
    }

    function button(parent, id, text, action) {
        var b = div(parent, "t23-button", id);
        S.setText(b, text);
        b.addEventListener("click", function (event) {
            event.preventDefault();
            action();
        }, false);
        return b;
    }

    function showMenu() {
        clear();
        setPhase("menu");
        var menu = div(game, "t23-menu", "t23-menu");
        if (!conf.levels.length) {
            S.setText(menu, "Cvičení nemá žádné úrovně.");
            return;
        }
        conf.speeds.forEach(function (ms, i) {
            button(menu, "t23-speed-" + (i + 1), "Rychlost " + (i + 1), function () { start(ms); });
        });
    }

    function start(ms) {
        var order = conf.levels.map(function (level, i) { return i; });
        if (conf.random)
            S.shuffle(order);
        var rounds = conf.maxLevels > 0 ? Math.min(conf.maxLevels, order.length) : order.length;
        run = { ms: ms, order: order.slice(0, rounds), at: 0, right: 0 };
        playLevel();
    }

    function allCards() {
        var all = [];
        conf.levels.forEach(function (level) { all = all.concat(level); });
        return all;
    }

    // The answers of a level with its own cards: all its cards, filled up
    // to min_answers from the other levels (after its own ones with
    // keep_cards, else at random places); the box colours repeat.
    function ownAnswers(level) {
        var answers = level.slice();
        var others = S.shuffle(allCards().filter(function (card) { return level.indexOf(card) < 0; }));
        while (answers.length < conf.minAnswers && others.length) {
            var card = others.shift();
            if (conf.keepCards)
                answers.push(card);
            else
                answers.splice(Math.floor(Math.random() * (answers.length + 1)), 0, card);
        }
        if (!conf.keepCards)
            S.shuffle(answers);
        var right = level.filter(function (card) { return card.correct; })[0]
                    || level[Math.floor(Math.random() * level.length)];
        var sets = answers.map(function (card) { return [card]; });
        return { right: sets[answers.indexOf(right)], answers: sets };
    }

    // A sequence of n cards from different levels where there are enough;
    // cards that may not stand first are put first only when nothing else is
    // left for that place.
    function compose(n, exclude) {
        for (var attempt = 0; attempt < 20; ++attempt) {
            var levels = S.shuffle(conf.levels.slice());
            var seq = [];
            for (var i = 0; i < n; ++i) {
                var level = levels[i % levels.length];
                var pool = level.filter(function (card) { return seq.indexOf(card) < 0; });
                if (i === 0) {
                    var firsts = pool.filter(function (card) { return card.first; });
                    if (firsts.length)
                        pool = firsts;
                }
                if (!pool.length)
                    pool = level;
                seq.push(pool[Math.floor(Math.random() * pool.length)]);
            }
            var key = seq.map(function (card) { return card.src; }).join("\u0001");
            if (exclude.indexOf(key) < 0) {
                exclude.push(key);
                return seq;
            }
        }
        return null;
    }

    function composedAnswers() {
        var keys = [];
        var right = compose(conf.choiceNum, keys);
        var answers = [right];
        var wanted = Math.min(Math.max(conf.minAnswers, 1), 4);
        while (answers.length < wanted) {
            var seq = compose(conf.choiceNum, keys);
            if (!seq)
                break;
            answers.push(seq);
        }
        return { right: right, answers: S.shuffle(answers) };
    }

    function flash(cards, then) {
        clear();
        setPhase("flash");
        var area = div(game, "t23-flash", "t23-flash");
        area.setAttribute("data-flash-ms", String(run.ms));
        area.style.backgroundColor = conf.backgroundColor;
        area.style.color = conf.fontColor;
        if (conf.font)
            area.style.fontFamily = S.cssFamily(conf.font);
        cards.forEach(function (card, i) {
            if (i > 0)
                area.appendChild(document.createTextNode(" "));
            showFlash(area, card);
        });
        window.setTimeout(then, run.ms);
    }

    function boxesArea() {
        var area = div(game, "t23-boxes " + conf.style, "t23-boxes");
        var place = { left: "flex-start", top: "flex-start", center: "center", right: "flex-end",
                      bottom: "flex-end" }[conf.align] || "center";
        if (conf.style === "vertical") {
            area.style.alignItems = place;
            area.style.justifyContent = "center";
        } else if (conf.style === "horizontal") {
            area.style.alignItems = place;
            area.style.justifyContent = "center";
        }
        return area;
    }

    function answerBox(area, cards, index) {
        var box = div(area, "t23-box", "t23-box-" + index);
        box.style.backgroundColor = conf.boxes[index % conf.boxes.length];
        box.style.borderWidth = conf.border + "px";
        box.style.color = conf.fontBoxesColor;
        if (conf.fontBoxes)
            box.style.fontFamily = S.cssFamily(conf.fontBoxes);
        cards.forEach(function (card, i) {
            if (i > 0)
                box.appendChild(document.createTextNode(" "));
            showCard(box, card);
        });
        return box;
    }

    // After an answer: the next level at the continue button where the file
    // has one, else by itself after a moment.
    function goOn() {
        setPhase("result");
        var next = function () {
            run.at += 1;
            playLevel();
        };
        if (conf.next && conf.next.src) {
            var b = div(game, "t23-next", "t23-next");
            var img = S.picture(b, conf.next.src, "t23-next-picture");
            if (img && conf.next.width > 0)
                img.style.width = conf.next.width + "px";
            if (img && conf.next.height > 0)
                img.style.height = conf.next.height + "px";
            b.addEventListener("click", function (event) {
                event.preventDefault();
                next();
            }, false);
        } else {
            window.setTimeout(next, 900);
        }
    }

    function playSelect(level) {
        var set = conf.combine ? composedAnswers() : ownAnswers(level);
        flash(set.right, function () {
            clear();
            setPhase("answer");
            var area = boxesArea();
            var done = false;
            set.answers.forEach(function (cards, index) {
                var box = answerBox(area, cards, index);
                box.addEventListener("click", function (event) {
                    event.preventDefault();
                    if (done)
                        return;
                    done = true;
                    var right = cards === set.right;
                    box.className += right ? " t23-right" : " t23-wrong";
                    box.setAttribute("data-mark", right ? "right" : "wrong");
                    if (right)
                        run.right += 1;
                    goOn();
                }, false);
            });
        });
    }

    function playMemory() {
        var keys = [];
        var sequence = compose(conf.choiceNum, keys) || [];
        var offered = sequence.slice();
        var others = S.shuffle(allCards().filter(function (card) { return offered.indexOf(card) < 0; }));
        while (offered.length < conf.minAnswers && others.length)
            offered.push(others.shift());
        S.shuffle(offered);
        flash(sequence, function () {
            clear();
            setPhase("answer");
            var area = boxesArea();
            var at = 0;
            var over = false;
            offered.forEach(function (card, index) {
                var box = answerBox(area, [card], index);
                box.addEventListener("click", function (event) {
                    event.preventDefault();
                    if (over || box.getAttribute("data-mark"))
                        return;
                    if (card === sequence[at] || card.src === sequence[at].src && card.image === sequence[at].image) {
                        at += 1;
                        box.className += " t23-right";
                        box.setAttribute("data-mark", "right");
                        if (at === sequence.length) {
                            over = true;
                            run.right += 1;
                            game.setAttribute("data-result", "won");
                            goOn();
                        }
                    } else {
                        over = true;
                        box.className += " t23-wrong";
                        box.setAttribute("data-mark", "wrong");
                        game.setAttribute("data-result", "lost");
                        goOn();
                    }
                }, false);
            });
        });
    }

    function playLevel() {
        game.removeAttribute("data-result");
        if (run.at >= run.order.length) {
            showFinal();
            return;
        }
        game.setAttribute("data-level", String(run.order[run.at]));
        if (conf.mode === "memory")
            playMemory();
        else
            playSelect(conf.levels[run.order[run.at]]);
    }

    function showFinal() {
        clear();
        setPhase("final");
        var final = div(game, "t23-final", "t23-final");
        if (conf.finalImage)
            S.picture(final, conf.finalImage, "t23-final-picture");
        var text = div(final, "t23-score", "t23-score");
        S.setText(text, "Správně: " + run.right + " z " + run.order.length);
        button(final, "t23-again", "Znovu", showMenu);
    }

    document.addEventListener("exc-config", function (event) {
        game = document.getElementById("t23-game");
        if (!game)
            return;
        conf = readConfig(event.detail);
        game.style.backgroundColor = conf.backgroundColor;
        game.style.color = conf.fontColor;
        if (conf.background)
            S.backgroundPicture(game, encodeURI(conf.background));
        showMenu();
    }, false);
}());
