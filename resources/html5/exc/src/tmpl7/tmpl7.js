// The memory-card player: builds the board, the buttons, the two players'
// boxes and the help from the configuration that exc_player.js reads, and
// plays. The screen is laid out at 1024 x 768 and scaled to the page.
// Texts of the file reach the page only through excMarkupToHtml (line by
// line at "#"); names of files, fonts and colours only as attributes or
// checked values.
(function () {
    "use strict";

    var S = excStage;
    // The screen's size; it grows to hold what the file places past its edge.
    var STAGE_W = 1024;
    var STAGE_H = 768;
    // This player reads its file as it always has: numbers from their
    // leading digits, colours only as "#rrggbb", fonts falling back to
    // sans-serif.
    var READ = { leading: true, plain: true, fallback: "sans-serif" };
    var CARD_TEXT_SIZE = 24;

    var game = {
        cards: [],        // the card elements on the board
        open: [],         // the cards picked in this turn
        players: 1,
        current: 0,
        found: [0, 0],
        pairsInPlay: 0,
        pairsFound: 0,
        busy: false,      // a miss is on show
        showingAll: false,
        inverse: false,
        delayMs: 1000
    };
    var config = null;
    // How far the layout moved the board down, below the heading and task.
    var boardShift = 0;

    function number(element, name, fallback) {
        return S.attrNumber(element, name, fallback, true);
    }

    // Text with "#" as line breaks, each line through the inline codes.
    function textHtml(text) {
        return S.linesHtml(text, "#");
    }

    function place(element, source) {
        S.placeBy(element, source, true);
    }

    function applyFont(element, source) {
        S.look(element, source, READ);
    }

    // Every picture of the player goes when its file does not load.
    function setImage(img, path) {
        S.dropWhenMissing(img);
        if (path)
            img.setAttribute("src", path);
        else
            img.removeAttribute("src");
    }

    // A picture filling its holder, behind what the holder shows.
    function addPicture(holder, path) {
        if (!path)
            return null;
        var img = document.createElement("img");
        img.className = "t7-fill";
        setImage(img, path);
        holder.appendChild(img);
        return img;
    }

    // The text of a button, over its picture.
    function setLabel(button, text) {
        button.querySelector(".t7-label").innerHTML = textHtml(text);
    }

    function fitStage() {
        S.fitScreen(document.getElementById("t7-stage"), STAGE_W, STAGE_H);
    }

    // --- cards

    function readPairs() {
        var pairs = [];
        var list = config.getElementsByTagName("pair");
        for (var i = 0; i < list.length; ++i) {
            var items = list[i].getElementsByTagName("item");
            if (items.length >= 2)
                pairs.push([items[0], items[1]]);
        }
        return pairs;
    }

    function makeFace(item) {
        var face = document.createElement("div");
        face.className = "t7-side t7-face";
        var bg = S.plainColor(S.attr(item, "background"));
        face.style.backgroundColor = bg || "#ffffff";
        if (S.attr(item, "img")) {
            var img = document.createElement("img");
            setImage(img, S.attr(item, "img"));
            face.appendChild(img);
        }
        var text = item.textContent;
        if (text) {
            var label = document.createElement("div");
            label.className = "t7-card-text";
            label.innerHTML = textHtml(text);
            // As the configurator's card: 24 points where the file gives no size.
            label.style.fontSize = CARD_TEXT_SIZE + "pt";
            applyFont(label, item);
            face.appendChild(label);
        }
        return face;
    }

    function makeBack() {
        var pairsEl = S.first(config, "pairs");
        var back = document.createElement("div");
        back.className = "t7-side t7-back";
        back.style.backgroundColor = S.plainColor(S.attr(pairsEl, "color")) || "#ffffff";
        if (S.attr(pairsEl, "background")) {
            var img = document.createElement("img");
            setImage(img, S.attr(pairsEl, "background"));
            back.appendChild(img);
        }
        return back;
    }

    function setSide(card, side) {
        card.setAttribute("data-side", side);
    }

    // The side a card shows while it is not picked.
    function restingSide() {
        return game.inverse ? "face" : "back";
    }

    function pickedSide() {
        return game.inverse ? "back" : "face";
    }

    // The option marked def: rows (vcount) and columns (hcount).
    function boardSize() {
        var area = S.first(config, "play_area");
        var options = area ? area.getElementsByTagName("option") : [];
        var rows = 2, cols = 2;
        for (var i = 0; i < options.length; ++i) {
            if (S.attr(options[i], "def") === "true") {
                rows = number(options[i], "vcount", rows);
                cols = number(options[i], "hcount", cols);
            }
        }
        return { rows: Math.max(1, Math.min(rows, 10)), cols: Math.max(1, Math.min(cols, 10)) };
    }

    function buildBoard() {
        var board = document.getElementById("t7-board");
        while (board.firstChild)
            board.removeChild(board.firstChild);
        game.cards = [];
        game.open = [];
        game.busy = false;
        game.showingAll = false;
        game.pairsFound = 0;
        game.found = [0, 0];
        game.current = 0;

        var area = S.first(config, "play_area");
        place(board, area);
        var areaW = number(area, "width", 700);
        var areaH = number(area, "height", 600);
        if (boardShift > 0) {
            areaH = Math.max(10, areaH - boardShift);
            board.style.top = (number(area, "top", 0) + boardShift) + "px";
            board.style.height = areaH + "px";
        }
        var space = Math.max(0, number(area, "space", 5));
        var pairsEl = S.first(config, "pairs");
        var maxW = number(pairsEl, "item_width", 320);
        var maxH = number(pairsEl, "item_height", 320);
        var size = boardSize();
        var cells = size.rows * size.cols;
        // The centre card takes the middle cell of a square board with an
        // odd number of cells.
        var fixed = S.attr(area, "fixed_image");
        var centre = (fixed && size.rows === size.cols && cells % 2 === 1) ? (cells - 1) / 2 : -1;
        var free = [];
        for (var c = 0; c < cells; ++c) {
            if (c !== centre)
                free.push(c);
        }
        var pairs = readPairs();
        game.pairsInPlay = Math.min(pairs.length, Math.floor(free.length / 2));
        S.shuffle(free);

        var cellW = Math.floor((areaW - space * (size.cols - 1)) / size.cols);
        var cellH = Math.floor((areaH - space * (size.rows - 1)) / size.rows);
        var side = Math.max(10, Math.min(cellW, cellH, maxW > 0 ? maxW : cellW, maxH > 0 ? maxH : cellH));
        var offsetX = Math.floor((areaW - (side * size.cols + space * (size.cols - 1))) / 2);
        var offsetY = Math.floor((areaH - (side * size.rows + space * (size.rows - 1))) / 2);
        function cellBox(element, cell) {
            var row = Math.floor(cell / size.cols);
            var col = cell % size.cols;
            element.style.left = (offsetX + col * (side + space)) + "px";
            element.style.top = (offsetY + row * (side + space)) + "px";
            element.style.width = side + "px";
            element.style.height = side + "px";
        }

        var next = 0;
        for (var p = 0; p < game.pairsInPlay; ++p) {
            for (var k = 0; k < 2; ++k) {
                var item = pairs[p][k];
                var card = document.createElement("div");
                card.className = "t7-card";
                card.setAttribute("data-pair", String(p));
                card.setAttribute("data-found", "false");
                card.appendChild(makeFace(item));
                card.appendChild(makeBack());
                card.t7Sound = S.attr(item, "snd");
                setSide(card, restingSide());
                cellBox(card, free[next++]);
                card.addEventListener("click", cardClicked, false);
                board.appendChild(card);
                game.cards.push(card);
            }
        }
        if (centre >= 0) {
            var fixedCard = document.createElement("div");
            fixedCard.className = "t7-fixed";
            fixedCard.id = "t7-fixed";
            var fixedSide = document.createElement("div");
            fixedSide.className = "t7-side";
            var img = document.createElement("img");
            setImage(img, fixed);
            fixedSide.appendChild(img);
            fixedCard.appendChild(fixedSide);
            cellBox(fixedCard, centre);
            board.appendChild(fixedCard);
        }
        setFinal(false);
        updateBoxes();
        updateShowButton();
        document.body.setAttribute("data-game", game.pairsInPlay > 0 ? "playing" : "over");
        if (game.pairsInPlay === 0)
            setFinal(true);
    }

    function cardClicked(event) {
        var card = event.currentTarget;
        if (game.busy || game.showingAll || card.getAttribute("data-found") === "true"
            || game.open.indexOf(card) >= 0)
            return;
        setSide(card, pickedSide());
        S.sound(card.t7Sound);
        game.open.push(card);
        if (game.open.length < 2)
            return;
        var a = game.open[0];
        var b = game.open[1];
        if (a.getAttribute("data-pair") === b.getAttribute("data-pair")) {
            a.setAttribute("data-found", "true");
            b.setAttribute("data-found", "true");
            game.open = [];
            game.found[game.current] += 1;
            game.pairsFound += 1;
            S.sound("ok.wav");
            updateBoxes();
            if (game.pairsFound >= game.pairsInPlay) {
                document.body.setAttribute("data-game", "over");
                setFinal(true);
            }
            return;
        }
        // A miss: both turn back after the delay, then the turn passes.
        game.busy = true;
        document.body.setAttribute("data-game", "waiting");
        S.sound("err.wav");
        window.setTimeout(function () {
            setSide(a, restingSide());
            setSide(b, restingSide());
            game.open = [];
            game.busy = false;
            if (game.players === 2)
                game.current = 1 - game.current;
            document.body.setAttribute("data-game", "playing");
            updateBoxes();
        }, game.delayMs);
    }

    // --- boxes, buttons, panels

    function updateBoxes() {
        for (var i = 0; i < 2; ++i) {
            var box = document.getElementById("t7-player" + (i + 1));
            if (!box)
                continue;
            box.style.display = (i === 0 || game.players === 2) ? "block" : "none";
            box.setAttribute("data-active", (game.players === 2 && game.current === i) ? "true" : "false");
            box.querySelector(".t7-count").textContent = String(game.found[i]);
        }
    }

    function updateShowButton() {
        var button = document.getElementById("t7-show");
        if (!button)
            return;
        var label = game.showingAll ? button.t7HideLabel : button.t7ShowLabel;
        setLabel(button, label);
    }

    function toggleShowAll() {
        if (game.busy)
            return;
        game.showingAll = !game.showingAll;
        for (var i = 0; i < game.cards.length; ++i) {
            var card = game.cards[i];
            if (game.showingAll)
                setSide(card, "face");
            else if (card.getAttribute("data-found") === "true" || game.open.indexOf(card) >= 0)
                setSide(card, pickedSide());
            else
                setSide(card, restingSide());
        }
        updateShowButton();
    }

    function setFinal(open) {
        var final = document.getElementById("t7-final");
        if (final)
            final.setAttribute("data-open", open ? "true" : "false");
    }

    function makeButton(id, source, onClick) {
        var button = document.createElement("div");
        button.id = id;
        button.className = "t7-button";
        place(button, source);
        applyFont(button, source);
        if (number(source, "size", 0) <= 0)
            button.style.fontSize = "0";
        addPicture(button, S.attr(source, "img"));
        var label = document.createElement("span");
        label.className = "t7-label";
        var h = number(source, "height", 0);
        if (h > 0)
            label.style.lineHeight = h + "px";
        button.appendChild(label);
        button.addEventListener("click", onClick, false);
        document.getElementById("t7-buttons").appendChild(button);
        return button;
    }

    function makePanel(id, source) {
        var panel = document.createElement("div");
        panel.id = id;
        panel.className = "t7-panel";
        place(panel, source);
        addPicture(panel, S.attr(source, "img"));
        document.getElementById("t7-buttons").appendChild(panel);
        return panel;
    }

    // A close button placed on the stage, as the file places it.
    function closeButton(id, source, panel) {
        var button = makeButton(id, source, function () {
            panel.setAttribute("data-open", "false");
            button.style.display = "none";
        });
        button.style.display = "none";
        button.style.fontSize = "0";
        return button;
    }

    function buildHelp() {
        var help = S.first(config, "help");
        if (!help)
            return;
        var panel = makePanel("t7-help-panel", help);
        var textEl = S.first(help, "help_text");
        var text = document.createElement("div");
        text.id = "t7-help-text";
        text.className = "t7-text-block";
        if (textEl) {
            text.style.left = (number(textEl, "left", 0) - number(help, "left", 0)) + "px";
            text.style.top = (number(textEl, "top", 0) - number(help, "top", 0)) + "px";
            text.style.width = number(textEl, "width", 200) + "px";
            applyFont(text, textEl);
            text.innerHTML = textHtml(textEl.textContent);
        }
        panel.appendChild(text);
        var close = closeButton("t7-help-close", S.first(help, "back_btn"), panel);
        var button = makeButton("t7-help", S.first(help, "help_but"), function () {
            var opening = panel.getAttribute("data-open") !== "true";
            panel.setAttribute("data-open", opening ? "true" : "false");
            close.style.display = opening ? "block" : "none";
        });
        button.style.fontSize = "0";
    }

    // The configuration button offers the board sizes of the file.
    function buildConfPanel() {
        var conf = S.first(config, "conf_button");
        if (!conf || S.attr(conf, "show") === "off")
            return;
        var panel = makePanel("t7-conf-panel", { getAttribute: function (name) {
            return { left: "300", top: "200", width: "300", height: "330" }[name] || null;
        } });
        panel.style.background = "#ffffff";
        panel.style.border = "3px solid #404040";
        panel.style.borderRadius = "10px";
        var area = S.first(config, "play_area");
        var options = area ? area.getElementsByTagName("option") : [];
        for (var i = 0; i < options.length; ++i) {
            (function (option) {
                var choice = document.createElement("div");
                choice.className = "t7-board-choice";
                choice.style.cursor = "pointer";
                choice.style.fontSize = "16pt";
                choice.style.padding = "2px";
                choice.textContent = number(option, "vcount", 0) + " x " + number(option, "hcount", 0);
                choice.addEventListener("click", function () {
                    for (var j = 0; j < options.length; ++j)
                        options[j].removeAttribute("def");
                    option.setAttribute("def", "true");
                    panel.setAttribute("data-open", "false");
                    close.style.display = "none";
                    buildBoard();
                }, false);
                panel.appendChild(choice);
            }(options[i]));
        }
        var closeSource = S.first(conf, "back_btn");
        var close = closeButton("t7-conf-close", { getAttribute: function (name) {
            if (name === "left")
                return "560";
            if (name === "top")
                return "205";
            return closeSource ? closeSource.getAttribute(name) : null;
        } }, panel);
        var button = makeButton("t7-conf", conf, function () {
            var opening = panel.getAttribute("data-open") !== "true";
            panel.setAttribute("data-open", opening ? "true" : "false");
            close.style.display = opening ? "block" : "none";
        });
        button.style.fontSize = "0";
    }

    function buildBox(index, source) {
        if (!source)
            return;
        var box = document.createElement("div");
        box.id = "t7-player" + (index + 1);
        box.className = "t7-box";
        place(box, source);
        applyFont(box, source);
        box.style.backgroundColor = S.plainColor(S.attr(source, "background")) || "#ffffff";
        var name = document.createElement("span");
        name.className = "t7-name";
        name.innerHTML = textHtml(S.first(source, "player_name") ? S.first(source, "player_name").textContent : "");
        var count = document.createElement("span");
        count.className = "t7-count";
        count.style.cssFloat = "right";
        box.appendChild(name);
        box.appendChild(count);
        document.getElementById("t7-buttons").appendChild(box);
    }

    function buildFinal() {
        var source = S.first(config, "final_message");
        var final = document.createElement("div");
        final.id = "t7-final";
        final.className = "t7-final";
        if (source) {
            place(final, source);
            applyFont(final, source);
            final.style.backgroundColor = S.plainColor(S.attr(source, "background")) || "#ffffff";
            final.style.paddingTop = Math.max(0, number(source, "text_top", 0) - number(source, "top", 0)) + "px";
            final.innerHTML = textHtml(source.textContent);
        } else {
            // Where the configurators put it, clear of the heading.
            S.place(final, 200, 200, 450, 200);
            final.textContent = "Konec hry";
        }
        final.addEventListener("click", function () { setFinal(false); }, false);
        document.getElementById("t7-buttons").appendChild(final);
    }

    function startGame(players) {
        game.players = players;
        buildBoard();
    }

    function build(doc) {
        config = doc;
        var stage = document.getElementById("t7-stage");
        var workspace = S.first(config, "workspace");
        stage.style.backgroundColor = S.plainColor(S.attr(workspace, "color")) || "#ffffff";
        var picture = addPicture(stage, S.attr(workspace, "background"));
        if (picture) {
            picture.id = "t7-background";
            stage.insertBefore(picture, stage.firstChild);
        }
        game.inverse = /inverse/i.test(S.attr(workspace, "mode"));
        document.body.setAttribute("data-mode", game.inverse ? "inverse" : "normal");
        var area = S.first(config, "play_area");
        game.delayMs = Math.max(1, Math.min(5, number(area, "delay", 1))) * 1000;

        place(document.getElementById("exc-header"), S.first(config, "header"));
        place(document.getElementById("exc-task"), S.first(config, "todo"));
        var state = document.getElementById("exc-state");
        state.style.position = "absolute";
        state.style.left = "10px";
        state.style.top = "740px";

        buildHelp();
        makeButton("t7-new", S.first(config, "new_but"), function () { startGame(game.players); });
        var snd = makeButton("t7-sound", S.first(config, "snd_btn"), function () {
            S.setSoundOn(!S.isSoundOn());
            snd.setAttribute("data-on", S.isSoundOn() ? "true" : "false");
            snd.style.opacity = S.isSoundOn() ? "1" : "0.4";
        });
        snd.style.fontSize = "0";
        snd.setAttribute("data-on", "true");
        var one = S.first(config, "game1_but");
        setLabel(makeButton("t7-game1", one, function () { startGame(1); }), one ? one.textContent : "Hra pro 1");
        var two = S.first(config, "game2_but");
        setLabel(makeButton("t7-game2", two, function () { startGame(2); }), two ? two.textContent : "Hra pro 2");
        var show = S.first(config, "show_but");
        if (!show || S.attr(show, "show") !== "off") {
            var showButton = makeButton("t7-show", show, toggleShowAll);
            showButton.t7ShowLabel = show ? show.textContent : "Ukázat";
            showButton.t7HideLabel = S.attr(show, "hide_label") || "Skrýt";
        }
        buildConfPanel();
        buildBox(0, S.first(config, "player1_box"));
        buildBox(1, S.first(config, "player2_box"));
        buildFinal();
        var board = document.getElementById("t7-board");
        place(board, area);
        var size = excLayout.apart(stage, [document.getElementById("exc-header"), document.getElementById("exc-task")],
                                   [document.getElementById("t7-player1"), document.getElementById("t7-player2")],
                                   [board]);
        boardShift = Math.max(0, (parseInt(board.style.top, 10) || 0) - number(area, "top", 0));
        STAGE_W = size.width;
        STAGE_H = size.height;
        fitStage();
        startGame(1);
    }

    document.addEventListener("exc-config", function (event) { build(event.detail); }, false);
    window.addEventListener("resize", fitStage, false);
}());
