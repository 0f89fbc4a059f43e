// Game 9, the counting frame: a number line with its stops and ten decks of
// cards 1 to 10 units wide, drawn on one canvas.

var game9ImageFolder = "qrc:/games/game9/resources/images/game9/";
// The handwriting face when it is installed, else a plain one.
var game9FontFamily = "\"Korvan SCRIPT cteni\", \"DejaVu Sans\", Arial, sans-serif";
var game9FractionsX = ["1/10", "1/5", "3/10", "2/5", "1/2", "3/5", "7/10", "4/5", "9/10", "1"];
var game9ConfigTail = "game9_config.xml";

// Halves upward.
function game9Round(x) {
    return Math.floor(x + 0.5);
}

function game9Decimal(value) {
    return value.toFixed(1).replace(".", ",");
}

// The label of a deck or card of that value (1 to 10).
function game9DeckLabel(style, value) {
    switch (style) {
    case "floats":
        return game9Decimal(value / 10);
    case "percent":
        return String(value * 10) + "%";
    case "fractions10":
        return String(value) + "/10";
    case "fractions":
        return game9FractionsX[value - 1];
    default:
        return String(value);
    }
}

// The label of the line at that value.
function game9LineLabel(style, value) {
    if (style === "floats")
        return game9Decimal(value * 0.1);
    if (style === "percent")
        return String(value * 10) + "%";
    return String(value);
}

// The fraction in a text: its numerator starts after the last blank or "("
// before the slash, its denominator ends before ")" or at the end. Null when
// the text has no slash.
function game9SplitFraction(text) {
    var slash = text.indexOf("/");
    if (slash < 0)
        return null;
    var start = Math.max(text.lastIndexOf(" ", slash), text.lastIndexOf("(", slash)) + 1;
    var end = text.indexOf(")", slash);
    if (end < 0)
        end = text.length;
    return {
        before: text.substring(0, start),
        numerator: text.substring(start, slash),
        denominator: text.substring(slash + 1, end),
        after: text.substring(end)
    };
}

function game9Font(size) {
    return size + "px " + game9FontFamily;
}

function game9Inside(mx, my, r) {
    return r.x <= mx && mx < r.x + r.width && r.y <= my && my < r.y + r.height;
}

// The overlap rule of a dropped card with the line zone and the card area.
function game9Touches(card, r) {
    return card.x + card.width >= r.x && card.x <= r.x + r.width && card.y + card.height >= r.y &&
           card.y < r.y + r.height;
}

function game9Overlap(a, b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Draws the text centred on cx with its baseline at y, a fraction stacked.
function game9DrawText(ctx, text, cx, y, size) {
    var parts = game9SplitFraction(text);
    ctx.font = game9Font(size);
    ctx.textAlign = "left";
    if (!parts) {
        ctx.fillText(text, cx - ctx.measureText(text).width / 2, y);
        return;
    }
    var half = size / 2;
    var wBefore = ctx.measureText(parts.before).width;
    var wAfter = ctx.measureText(parts.after).width;
    ctx.font = game9Font(half);
    var wNum = ctx.measureText(parts.numerator).width;
    var wDen = ctx.measureText(parts.denominator).width;
    var wFrac = Math.max(wNum, wDen);
    var x = cx - (wBefore + wFrac + wAfter) / 2;
    ctx.font = game9Font(size);
    ctx.fillText(parts.before, x, y);
    var fx = x + wBefore;
    ctx.font = game9Font(half);
    ctx.fillText(parts.numerator, fx + (wFrac - wNum) / 2, y - half);
    ctx.fillText(parts.denominator, fx + (wFrac - wDen) / 2, y);
    ctx.fillRect(fx, y - size * 0.45, wFrac, Math.max(1, size / 20));
    ctx.font = game9Font(size);
    ctx.fillText(parts.after, fx + wFrac, y);
}

function game9Stop(left) {
    return { x: 0, y: 0, width: 0, height: 0, aspect: 1, index: null, minX: 0, maxX: 0, returnX: 0,
             returning: false, left: left };
}

function game9Card(deck) {
    return { x: deck.x, y: deck.y, width: deck.width, height: deck.height, value: deck.value,
             text: deck.text, labelStyle: deck.labelStyle, deck: deck, returnX: deck.x, returnY: deck.y,
             returning: false, toDeck: true };
}

function Game9(x, y, width, height, configName, id) {
    var game = document.createElement("div");
    game.style.width = width + "px";
    game.style.height = height + "px";
    game.style.left = x + "px";
    game.style.top = y + "px";
    game.style.position = "absolute";
    game.className = "game";
    game.id = "id_item" + id;

    game.defWidth = width;
    game.defHeight = height;
    game.scale = 1;
    var name = String(configName);
    game.dir = name.length >= game9ConfigTail.length ? name.substring(0, name.length - game9ConfigTail.length) : "";
    game.card_area = { x: 0, y: 0, width: 0, height: 0 };
    game.counter = { x: 0, y: 0, width: 0, height: 0, grid: 1, start: 0, end: 10, number: 10,
                     labelStyle: "numbers", right: game9Stop(false), left: null };
    game.drag = null;
    game.decks = [];
    game.cards = [];
    game.labelStyle = "numbers";
    game.buttons = [];
    game.needsRedraw = true;
    game.headerWidget = null;
    // How often the game was laid out, and whether its file was read.
    game.layouts = 0;
    game.configLoaded = false;
    game.blank = 0;
    game.unit = 0;

    var canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.style.display = "block";
    game.view = canvas;
    var ctx = null;

    var stopPicture = new Image();
    var stopLoaded = false;
    var stopAspect = 1;
    var stopMirror = null;
    var pattern = null;
    var patternPicture = new Image();

    // --- configuration

    game.applyConfig = function (doc) {
        var games = doc ? doc.getElementsByTagName("game") : [];
        if (!games || games.length === 0)
            return;
        var el = games[0];
        var version = el.hasAttribute("version") ? gameIntValue(el.getAttribute("version")) : null;
        if (!el.hasAttribute("version") || (version !== null && version > 2))
            alert("Nepodporovaná verze. Prosím aktualizujte aplikaci.");
        var number = function (attr, fallback) {
            if (!el.hasAttribute(attr))
                return fallback;
            var v = gameIntValue(el.getAttribute(attr));
            return v === null ? 0 : v;
        };
        var c = game.counter;
        c.start = number("start", 0);
        c.number = number("number", 10);
        c.end = number("end", c.start + c.number);
        // A line of more units than can be drawn is cut to what can.
        c.number = Math.min(Math.max(c.end - c.start, 0), 19998);
        c.end = c.start + c.number;
        if (el.getAttribute("counter-labels") === "floats") {
            var cardLabels = el.getAttribute("card-labels");
            if (["floats", "percent", "fractions10", "fractions"].indexOf(cardLabels) < 0)
                cardLabels = "floats";
            game.setCounterLabels("floats");
            game.labelStyle = cardLabels;
        } else {
            game.setCounterLabels("numbers");
            game.labelStyle = "numbers";
        }
        c.left = c.start < 0 || c.number >= 30 ? game9Stop(true) : null;
        for (var i = 0; i < el.childNodes.length; ++i) {
            var child = el.childNodes[i];
            if (child.nodeType === 1 && child.nodeName === "header-widget") {
                var block = gameHeaderWidget(child, game.dir);
                game.insertBefore(block, canvas);
                game.headerWidget = block;
            }
        }
        game.update(game.scale);
    };

    game.readConfig = function () {
        var request = new XMLHttpRequest();
        try {
            request.open("GET", configName, true);
            request.overrideMimeType("application/xml");
        } catch (e) {
            game.configLoaded = true;
            return;
        }
        request.onreadystatechange = function () {
            if (request.readyState !== 4)
                return;
            game.configLoaded = true;
            var doc = request.responseXML;
            if (!doc && request.responseText) {
                try {
                    doc = new DOMParser().parseFromString(request.responseText, "application/xml");
                } catch (e) {
                    doc = null;
                }
            }
            if (doc)
                game.applyConfig(doc);
        };
        try {
            request.send(null);
        } catch (e) {
            game.configLoaded = true;
        }
    };

    game.setCounterLabels = function (style) {
        game.counter.labelStyle = style;
        if (style === "floats") {
            if (game.buttons.length === 0) {
                var styles = [["Desetiny", "floats"], ["Procenta", "percent"], ["Zlomky (n/10)", "fractions10"],
                              ["Zlomky (n/x)", "fractions"]];
                styles.forEach(function (s) {
                    game.buttons.push({ x: 0, y: 0, width: 0, height: 0, text: s[0], action: function () {
                        game.labelStyle = s[1];
                        game.arrangeDecks();
                    } });
                });
            }
        } else {
            game.buttons = [];
        }
    };

    // --- layout

    game.placeStops = function () {
        var c = game.counter;
        var stops = c.left ? [c.right, c.left] : [c.right];
        stops.forEach(function (s) {
            s.aspect = stopAspect;
            s.height = c.height;
            s.width = c.height * s.aspect;
            s.y = c.y;
            if (!s.left) {
                s.maxX = c.x + c.width + 0.25 * c.grid;
                s.minX = c.x;
                s.returnX = s.index === null ? s.maxX : c.x + c.grid * s.index;
            } else {
                s.minX = c.x - 0.25 * c.grid - s.width;
                s.maxX = c.x + c.width - s.width;
                s.returnX = s.index === null ? s.minX : c.x + c.grid * s.index - s.width;
            }
            s.x = s.returnX;
            s.returning = false;
        });
    };

    game.arrangeDecks = function () {
        var W = canvas.width;
        var H = canvas.height;
        var c = game.counter;
        ctx.font = game9Font(W * 0.04);
        var sw = ctx.measureText(" ").width;
        var h = Math.min(sw + W * 0.04, W / (c.number + 4), H * 0.065);
        var w = h;
        var col = 6.6 * w;
        var sx = W * (game.buttons.length ? 0.6 : 0.5) - 1.2 * col;
        var sy = H * 0.575;
        game.blank = sw;
        game.unit = w;
        game.decks = [];
        for (var i = 1; i <= 10; ++i) {
            var column = i <= 5 ? 0 : 1;
            var row = i <= 5 ? i - 1 : 10 - i;
            game.decks.push({ x: sx + column * col + (col - i * w) / 2, y: sy + row * h, width: i * w, height: h,
                              value: i, text: game9DeckLabel(game.labelStyle, i), labelStyle: game.labelStyle });
        }
        game.card_area = { x: sx - sw + 0.85 * w, y: sy - sw, width: 14 * w + 2 * sw, height: 5 * h + 2 * sw };
        c.width = w * Math.max(c.number, 0);
        c.x = (W - c.width) / 2;
        c.y = H * 0.45 - h;
        c.height = h;
        c.grid = w;
        game.placeStops();
        ctx.font = game9Font(h * 0.7);
        var widest = 0;
        game.buttons.forEach(function (b) {
            widest = Math.max(widest, ctx.measureText(b.text + "  ").width);
        });
        game.buttons.forEach(function (b, n) {
            b.x = W * 0.05;
            b.y = sy + n * h;
            b.height = h;
            b.width = widest;
        });
        // Cards of the decks follow their decks.
        game.cards.forEach(function (card) {
            var deck = game.decks[card.value - 1];
            card.deck = deck;
        });
        game.needsRedraw = true;
    };

    game.update = function (factor, w, h) {
        var oldW = canvas.width;
        var oldH = canvas.height;
        var argW = w === undefined ? oldW : w;
        var argH = h === undefined ? oldH : h;
        game.scale = factor;
        canvas.style.transformOrigin = "0 0 0";
        canvas.style.webkitTransformOrigin = "0 0 0";
        canvas.style.transform = "scale(" + (1 / factor) + ")";
        canvas.style.webkitTransform = "scale(" + (1 / factor) + ")";
        game.style.transform = "";
        game.style.webkitTransform = "";
        var headerHeight = game.headerWidget ? game.headerWidget.offsetHeight : 0;
        canvas.width = Math.max(1, Math.round(game.defWidth * factor));
        canvas.height = Math.max(1, Math.round((game.defHeight - headerHeight / factor) * factor));
        game.arrangeDecks();
        var fx = argW > 0 ? canvas.width / argW : 1;
        var fy = argH > 0 ? canvas.height / argH : 1;
        game.cards.forEach(function (card) {
            card.x *= fx;
            card.y *= fy;
            card.width *= fx;
            card.height *= fy;
            card.returnX *= fx;
            card.returnY *= fy;
        });
        game.layouts += 1;
        game.repaint();
    };

    // --- drawing

    game.drawBox = function (r, fill) {
        ctx.fillStyle = fill;
        ctx.fillRect(r.x, r.y, r.width, r.height);
        ctx.strokeStyle = "#000";
        ctx.lineWidth = 1;
        ctx.strokeRect(r.x, r.y, r.width, r.height);
        ctx.fillStyle = "#000";
        game9DrawText(ctx, r.text, r.x + r.width / 2, r.y + r.height * 0.8, r.height * 0.7);
    };

    game.drawStop = function (s) {
        if (!stopLoaded) {
            ctx.fillStyle = "#888";
            ctx.fillRect(s.x, s.y, s.width, s.height);
            ctx.strokeStyle = "#000";
            ctx.strokeRect(s.x, s.y, s.width, s.height);
            return;
        }
        ctx.drawImage(s.left && stopMirror ? stopMirror : stopPicture, s.x, s.y, s.width, s.height);
    };

    game.drawLine = function () {
        var c = game.counter;
        var corner = c.height * 0.25;
        var f = c.grid * 0.5;
        var bx = c.x - c.grid / 2;
        var by = c.y - corner - f;
        var bw = c.width + c.grid;
        var bh = c.height + 2 * corner + (c.height + corner);
        // foot
        ctx.fillStyle = "#a9be0a";
        ctx.beginPath();
        ctx.moveTo(bx + 0.7 * corner, by + bh);
        ctx.lineTo(bx + bw - 0.7 * corner, by + bh);
        ctx.lineTo(bx + bw - 1.5 * corner, by + bh + 0.5 * corner);
        ctx.lineTo(bx + 1.5 * corner, by + bh + 0.5 * corner);
        ctx.closePath();
        ctx.fill();
        // box
        ctx.beginPath();
        ctx.moveTo(bx + corner, by);
        ctx.arcTo(bx + bw, by, bx + bw, by + bh, corner);
        ctx.arcTo(bx + bw, by + bh, bx, by + bh, corner);
        ctx.arcTo(bx, by + bh, bx, by, corner);
        ctx.arcTo(bx, by, bx + bw, by, corner);
        ctx.closePath();
        ctx.fillStyle = "#bacf1b";
        ctx.fill();
        ctx.strokeStyle = "#000";
        ctx.lineWidth = 1;
        ctx.stroke();
        ctx.fillStyle = "#008e3c";
        ctx.fillRect(bx, c.y - 3, bw, c.height + 6);
        ctx.fillStyle = "#fff";
        ctx.fillRect(c.x, c.y, c.width, c.height);
        ctx.fillStyle = "#999999";
        var r = c.right;
        if (r.x < c.x + c.width)
            ctx.fillRect(r.x, c.y, c.x + c.width - r.x, c.height);
        if (c.left && c.left.x + c.left.width > c.x)
            ctx.fillRect(c.x, c.y, c.left.x + c.left.width - c.x, c.height);
        ctx.strokeStyle = "#000";
        ctx.strokeRect(c.x, c.y, c.width, c.height);
        ctx.font = game9Font(f);
        ctx.textAlign = "left";
        for (var u = 0; u <= c.number; ++u) {
            var tx = c.x + u * c.grid;
            ctx.fillStyle = "#000";
            ctx.fillRect(tx - 0.5, c.y, 1, c.height);
            var beyond = tx > r.x || (c.left && tx < c.left.x + c.left.width - 1);
            ctx.fillStyle = beyond ? "#998800" : "#000";
            var label = game9LineLabel(c.labelStyle, c.start + u);
            ctx.fillText(label, tx - ctx.measureText(label).width / 2, c.y - f / 2);
        }
    };

    game.draw = function () {
        ctx.clearRect(0, 0, canvas.width, canvas.height);
        var a = game.card_area;
        if (pattern) {
            ctx.fillStyle = pattern;
            ctx.fillRect(a.x, a.y, a.width, a.height);
        }
        ctx.strokeStyle = "#555";
        ctx.lineWidth = 1;
        ctx.strokeRect(a.x, a.y, a.width, a.height);
        game.drawLine();
        var dragged = game.drag ? game.drag.obj : null;
        var c = game.counter;
        if (c.right !== dragged)
            game.drawStop(c.right);
        if (c.left && c.left !== dragged)
            game.drawStop(c.left);
        game.decks.forEach(function (d) {
            game.drawBox(d, "#fff049");
        });
        game.cards.forEach(function (card) {
            if (card === dragged) {
                ctx.fillStyle = "rgba(0, 0, 0, 0.3)";
                ctx.fillRect(card.x + 5, card.y + 5, card.width, card.height);
            }
            game.drawBox(card, "#fff049");
        });
        if (dragged && (dragged === c.right || dragged === c.left))
            game.drawStop(dragged);
        game.buttons.forEach(function (b) {
            game.drawBox(b, "#DDD");
        });
    };

    // --- tick

    var glide = function (from, to) {
        var d = to - from;
        var step = d * 0.4;
        return Math.abs(step) <= 20 ? to : from + step;
    };

    game.tick = function () {
        var c = game.counter;
        [c.right, c.left].forEach(function (s) {
            if (!s || !s.returning)
                return;
            s.x = glide(s.x, s.returnX);
            if (s.x === s.returnX)
                s.returning = false;
            game.needsRedraw = true;
        });
        var kept = [];
        game.cards.forEach(function (card) {
            if (card.returning) {
                if (card.toDeck) {
                    card.returnX = card.deck.x;
                    card.returnY = card.deck.y;
                }
                card.x = glide(card.x, card.returnX);
                card.y = glide(card.y, card.returnY);
                game.needsRedraw = true;
                if (card.x === card.returnX && card.y === card.returnY) {
                    card.returning = false;
                    if (card.toDeck)
                        return;
                }
            }
            kept.push(card);
        });
        game.cards = kept;
        var a = game.card_area;
        var inner = window.innerWidth * game.scale;
        var shift = 0;
        if (a.x < 0)
            shift = -a.x;
        else if (a.x + a.width > inner)
            shift = inner - (a.x + a.width);
        if (shift !== 0)
            game.moveCardArea(shift);
        if (game.needsRedraw) {
            game.needsRedraw = false;
            game.draw();
        }
    };

    game.repaint = function () {
        game.needsRedraw = true;
        game.tick();
    };

    game.moveCardArea = function (dx) {
        game.card_area.x += dx;
        game.decks.forEach(function (d) {
            d.x += dx;
        });
        game.needsRedraw = true;
    };

    // --- pointer

    game.pointAt = function (clientX, clientY) {
        var r = canvas.getBoundingClientRect();
        return { x: (clientX - r.left) * game.scale, y: (clientY - r.top) * game.scale };
    };

    game.pressAt = function (mx, my) {
        var i;
        for (i = game.buttons.length - 1; i >= 0; --i) {
            if (game9Inside(mx, my, game.buttons[i])) {
                game.buttons[i].action();
                game.needsRedraw = true;
                return "button";
            }
        }
        for (i = game.cards.length - 1; i >= 0; --i) {
            var card = game.cards[i];
            if (game9Inside(mx, my, card)) {
                game.cards.splice(i, 1);
                game.cards.push(card);
                card.returning = false;
                game.drag = { obj: card, kind: "card", dx: mx - card.x, dy: my - card.y };
                game.needsRedraw = true;
                return "card";
            }
        }
        for (i = game.decks.length - 1; i >= 0; --i) {
            var deck = game.decks[i];
            if (game9Inside(mx, my, deck)) {
                var taken = game9Card(deck);
                game.cards.push(taken);
                game.drag = { obj: taken, kind: "card", dx: mx - taken.x, dy: my - taken.y };
                game.needsRedraw = true;
                return "deck";
            }
        }
        if (game9Inside(mx, my, game.card_area)) {
            game.drag = { obj: game.card_area, kind: "area", dx: mx - game.card_area.x, dy: 0 };
            return "area";
        }
        var c = game.counter;
        var stops = c.left ? [c.right, c.left] : [c.right];
        for (i = 0; i < stops.length; ++i) {
            if (game9Inside(mx, my, stops[i])) {
                stops[i].returning = false;
                game.drag = { obj: stops[i], kind: "stop", dx: mx - stops[i].x, dy: 0 };
                game.needsRedraw = true;
                return "stop";
            }
        }
        return "";
    };

    game.moveTo = function (mx, my) {
        var d = game.drag;
        if (!d)
            return;
        if (d.kind === "stop") {
            d.obj.x = Math.min(Math.max(mx - d.dx, d.obj.minX), d.obj.maxX);
        } else if (d.kind === "card") {
            d.obj.x = mx - d.dx;
            d.obj.y = my - d.dy;
        } else if (d.kind === "area") {
            game.moveCardArea(mx - d.dx - game.card_area.x);
        }
        game.needsRedraw = true;
    };

    game.releaseAt = function () {
        var d = game.drag;
        game.drag = null;
        if (!d)
            return "";
        game.needsRedraw = true;
        if (d.kind === "card")
            return game.dropCard(d.obj);
        if (d.kind === "stop")
            return game.dropStop(d.obj);
        return "";
    };

    // Where a card dropped on the line or the strip goes; "line", "strip",
    // "refused", "deck" or "free".
    game.dropCard = function (card) {
        var c = game.counter;
        var zone = { x: c.x, y: c.y, width: c.width, height: 2 * c.height };
        if (game9Touches(card, zone)) {
            var index = game9Round((card.x - c.x) / c.grid);
            var tx = c.x + c.grid * index;
            var ty = c.y;
            var refused;
            var where;
            // Neither row has a place left of unit 0: a card there would hang
            // over the start of the frame. The strip ends with the line.
            if (card.y > c.y + c.height / 2) {
                ty = c.y + c.height;
                refused = index < 0 || index > c.number - card.value;
                where = "strip";
            } else {
                refused = index < 0 || c.right.x < tx + card.width
                          || (c.left !== null && c.left.x + c.grid - 1 > tx);
                where = "line";
            }
            if (!refused) {
                var place = { x: tx + 1, y: ty + 1, width: card.width - 2, height: card.height - 2 };
                for (var i = 0; i < game.cards.length; ++i) {
                    if (game.cards[i] !== card && game9Overlap(place, game.cards[i])) {
                        refused = true;
                        break;
                    }
                }
            }
            if (!refused) {
                card.returnX = tx;
                card.returnY = ty;
                card.toDeck = false;
            }
            card.returning = true;
            return refused ? "refused" : where;
        }
        if (game9Touches(card, game.card_area)) {
            card.toDeck = true;
            card.returning = true;
            return "deck";
        }
        card.returnX = card.x;
        card.returnY = card.y;
        card.toDeck = false;
        card.returning = false;
        return "free";
    };

    // Where a stop dropped goes; "end", "taken" or "refused". Its index
    // always names the place it stands at or glides to.
    game.dropStop = function (s) {
        var c = game.counter;
        var edge = s.left ? s.x + s.width : s.x;
        s.returning = true;
        if (edge < c.x) {
            s.returnX = s.minX;
            s.index = s.left ? null : 0;
            return "end";
        }
        if (edge >= c.x + c.width) {
            s.returnX = s.maxX;
            s.index = s.left ? c.number : null;
            return "end";
        }
        var index = game9Round((edge - c.x) / c.grid);
        var target = c.x + c.grid * index - (s.left ? s.width : 0);
        var other = s.left ? c.right : c.left;
        if (other) {
            if (s.left && target >= other.returnX)
                target = other.returnX - c.grid;
            else if (!s.left && target <= other.returnX)
                target = other.returnX + c.grid;
            // Kept on a unit, so that the index names the place exactly.
            index = game9Round((target + (s.left ? s.width : 0) - c.x) / c.grid);
            target = c.x + c.grid * index - (s.left ? s.width : 0);
        }
        var beyond = { x: target + 1, y: c.y + 1, width: c.width - 2, height: c.height - 2 };
        if (s.left)
            beyond.x -= c.width - 2;
        for (var i = 0; i < game.cards.length; ++i) {
            if (game9Overlap(beyond, game.cards[i]))
                return "refused";
        }
        s.returnX = target;
        s.index = index;
        return "taken";
    };

    // --- start

    var down = function (clientX, clientY) {
        var p = game.pointAt(clientX, clientY);
        game.pressAt(p.x, p.y);
    };
    var move = function (clientX, clientY) {
        if (!game.drag)
            return;
        var p = game.pointAt(clientX, clientY);
        game.moveTo(p.x, p.y);
    };

    if (name.length < game9ConfigTail.length || name.substring(name.length - game9ConfigTail.length) !== game9ConfigTail)
        alert("Neplatn\u00fd konfigura\u010dn\u00ed\u00ad soubor!");

    ctx = canvas.getContext("2d");
    game.appendChild(canvas);
    window.setInterval(game.tick, 16);
    canvas.addEventListener("mousedown", function (e) {
        e.preventDefault();
        down(e.clientX, e.clientY);
    });
    canvas.addEventListener("touchstart", function (e) {
        e.preventDefault();
        var t = e.changedTouches[0];
        if (t)
            down(t.clientX, t.clientY);
    });
    canvas.addEventListener("touchmove", function (e) {
        e.preventDefault();
        var t = e.changedTouches[0];
        if (t)
            move(t.clientX, t.clientY);
    });
    canvas.addEventListener("touchend", function (e) {
        e.preventDefault();
        game.releaseAt();
    });
    document.addEventListener("mousemove", function (e) {
        move(e.clientX, e.clientY);
    });
    document.addEventListener("mouseup", function () {
        game.releaseAt();
    });

    stopPicture.onload = function () {
        stopLoaded = true;
        if (stopPicture.height > 0)
            stopAspect = stopPicture.width / stopPicture.height;
        var mirror = document.createElement("canvas");
        mirror.width = stopPicture.width;
        mirror.height = stopPicture.height;
        var m = mirror.getContext("2d");
        m.translate(mirror.width, 0);
        m.scale(-1, 1);
        m.drawImage(stopPicture, 0, 0);
        stopMirror = mirror;
        game.arrangeDecks();
    };
    stopPicture.src = game9ImageFolder + "zarazka.png";
    patternPicture.onload = function () {
        pattern = ctx.createPattern(patternPicture, "repeat");
        game.needsRedraw = true;
    };
    patternPicture.src = game9ImageFolder + "nodrop.png";

    game.readConfig();
    game.arrangeDecks();
    return game;
}
