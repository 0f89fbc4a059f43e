// The player of template 13: a picture hidden under a grid of cards that
// the pupil uncovers one by one until the picture is recognised. It reads
// "tmpl13_sample.xml" beside the page and plays it on the exercise screen
// scaled to the page. With numbering on, only the card with the next
// number can be uncovered; the last card, or "Odkrýt", shows the
// description. The new button goes on to the next picture, after the last
// back to the first. Descriptions and texts reach the page only as text;
// pictures and sounds only by relative names that stay inside the title.
(function () {
    "use strict";

    var S = excStage;
    var stage = null;
    var pictures = [];
    var current = -1;
    var ordered = false;
    var cardBack = "";
    var cards = [];
    var nextNumber = 1;
    var pictureBox = null;
    var description = null;
    var counterLines = null;
    var labels = null;
    var okSound = "";

    // A card grid side read as the configurator reads it: 2 to 5 as
    // written, another number 3, no number 2; so no grid is ever empty.
    function side(value) {
        var n = S.number(value, null);
        if (n === null)
            return 2;
        return n >= 2 && n <= 5 ? n : 3;
    }

    function readPictures(doc) {
        var list = S.first(doc, "imagelist");
        cardBack = S.attr(list, "background");
        var images = doc.getElementsByTagName("image");
        for (var i = 0; i < images.length; ++i) {
            var image = images[i];
            pictures.push({
                source: image,
                src: S.attr(image, "src"),
                columns: side(image.getAttribute("parts_v")),
                rows: side(image.getAttribute("parts_h")),
                numbers: image.getAttribute("numbers") === "yes",
                text: image.textContent || ""
            });
        }
        ordered = images.length > 0 && images[0].getAttribute("ordered") === "1";
    }

    function uncoveredCount() {
        return cards.filter(function (card) { return card.open; }).length;
    }

    function showCounts() {
        if (!counterLines)
            return;
        var open = uncoveredCount();
        S.setText(counterLines.cards, "Karet: " + cards.length);
        S.setText(counterLines.uncovered, labels.bad + " " + open);
        S.setText(counterLines.covered, labels.ok + " " + (cards.length - open));
    }

    function finish() {
        description.style.display = "block";
        document.body.setAttribute("data-phase", "uncovered");
        S.titleSound(okSound);
    }

    function uncover(card) {
        if (card.open)
            return;
        card.open = true;
        card.element.className += " exc-open";
        if (card.number === nextNumber)
            nextNumber += 1;
        showCounts();
        if (uncoveredCount() === cards.length)
            finish();
    }

    function clickCard(card) {
        if (card.open || document.body.getAttribute("data-phase") === "uncovered")
            return;
        var picture = pictures[current];
        if (picture.numbers && card.number !== nextNumber)
            return;
        uncover(card);
    }

    function uncoverAll() {
        if (document.body.getAttribute("data-phase") === "uncovered")
            return;
        cards.forEach(function (card) {
            card.open = true;
            card.element.className += " exc-open";
        });
        showCounts();
        finish();
    }

    function cardFace(card, picture) {
        var back = S.titleFile(cardBack) || S.titleFile(S.attr(picture.source, "background"));
        if (back)
            S.picture(card, back, "exc-card-back");
        var fill = S.plainColor(picture.source.getAttribute("color"));
        if (fill)
            card.style.backgroundColor = fill;
    }

    function buildCards(picture) {
        cards = [];
        nextNumber = 1;
        var w = S.attrNumber(picture.source, "width", 800);
        var h = S.attrNumber(picture.source, "height", 600);
        var count = picture.columns * picture.rows;
        var numbers = [];
        for (var n = 1; n <= count; ++n)
            numbers.push(n);
        if (!ordered)
            S.shuffle(numbers);
        for (var i = 0; i < count; ++i) {
            var column = i % picture.columns;
            var row = Math.floor(i / picture.columns);
            var left = Math.round(column * w / picture.columns);
            var top = Math.round(row * h / picture.rows);
            var element = document.createElement("div");
            element.className = "exc-card";
            element.setAttribute("data-number", String(numbers[i]));
            S.place(element, left, top, Math.round((column + 1) * w / picture.columns) - left,
                    Math.round((row + 1) * h / picture.rows) - top);
            cardFace(element, picture);
            var card = { element: element, number: numbers[i], open: false };
            if (picture.numbers) {
                var label = document.createElement("span");
                label.className = "exc-card-number";
                label.textContent = String(numbers[i]);
                var numberColor = S.plainColor(picture.source.getAttribute("numbers_color"));
                if (numberColor)
                    label.style.color = numberColor;
                label.style.lineHeight = element.style.height;
                element.appendChild(label);
            }
            element.addEventListener("click", (function (c) {
                return function (event) {
                    event.preventDefault();
                    clickCard(c);
                };
            }(card)), false);
            pictureBox.appendChild(element);
            cards.push(card);
        }
    }

    function showPicture(index) {
        current = index;
        var picture = pictures[index];
        pictureBox.innerHTML = "";
        S.placeBy(pictureBox, picture.source);
        var file = S.titleFile(picture.src);
        if (file) {
            S.picture(pictureBox, file, "exc-shown");
        } else {
            var missing = document.createElement("span");
            missing.className = "exc-missing";
            missing.textContent = picture.src;
            pictureBox.appendChild(missing);
        }
        buildCards(picture);
        S.setText(description, picture.text);
        description.style.display = "none";
        document.body.setAttribute("data-picture", String(index));
        document.body.setAttribute("data-phase", "playing");
        showCounts();
    }

    function nextPicture() {
        if (pictures.length)
            showPicture((current + 1) % pictures.length);
    }

    function buildCounter(source) {
        var div = S.box(stage, source, "exc-counter", "exc-counter");
        S.look(div, source);
        var events = S.counterEvents(source);
        labels = events.labels;
        okSound = events.sounds.ok;
        counterLines = {};
        ["cards", "uncovered", "covered"].forEach(function (name) {
            var line = document.createElement("div");
            line.id = "exc-counter-" + name;
            div.appendChild(line);
            counterLines[name] = line;
        });
        if (source && source.getAttribute("show") === "off")
            div.style.display = "none";
    }

    function build(doc) {
        var workspace = S.first(doc, "workspace");
        stage = S.createBackdrop(workspace, 1024, 768);
        S.textLine(stage, S.first(doc, "header"), "exc-header");
        S.textLine(stage, S.first(doc, "todo"), "exc-task");
        readPictures(doc);
        pictureBox = S.part(stage, "exc-picture", "exc-picture-box");
        description = S.part(stage, "exc-description", "exc-description");
        S.place(description, 10, 705, 800, 60);
        // The description is the round's closing text: it takes the look
        // of the final message.
        S.look(description, S.first(doc, "final_message"));
        buildCounter(S.first(doc, "counter"));
        var again = S.first(doc, "new_btn");
        if (again)
            S.button(stage, again, "exc-new", "", nextPicture);
        var show = S.first(doc, "show_btn");
        if (show)
            S.button(stage, show, "exc-show", show.textContent, uncoverAll);
        var soundState = S.first(doc, "sound");
        if (soundState && soundState.getAttribute("state") === "off")
            S.setSoundOn(false);
        S.soundButton(stage, S.first(doc, "snd_btn"));
        S.helpPanel(stage, S.first(doc, "help"));
        if (pictures.length)
            showPicture(0);
        else
            document.body.setAttribute("data-phase", "empty");
    }

    S.playWhenLoaded(function (config) {
        build(config);
        S.apartFromCounter(stage);
    }, S.failedWithoutScreen);
}());
