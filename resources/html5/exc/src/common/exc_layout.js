// How every player keeps the exercise's heading, task and score apart and
// whole inside its item. The configurators place the heading and the task
// line by line (a heading of one line at 24 points reaches below the task's
// top) and the top bar's buttons up to the screen's right edge and past it;
// a long heading wraps to further lines. The players that lay out a fixed
// screen call apart() once they have built it; the players of a heading and
// task only call fitPage() once they are shown.
var excLayout = (function () {
    "use strict";

    // Room left between the texts and what they give way to, in screen pixels.
    var GAP = 8;
    // A heading or task never narrows below this to leave room for a score.
    var NARROWEST = 200;

    function shown(element) {
        return !!element && element.offsetWidth > 0 && element.offsetHeight > 0
            && window.getComputedStyle(element).display !== "none";
    }

    // The element's box in pixels of the unscaled screen.
    function boxOn(screen, element) {
        return rectOn(screen, element.getBoundingClientRect());
    }

    // A client rectangle (of an element or a text range) in pixels of the
    // unscaled screen.
    function rectOn(screen, e) {
        var s = screen.getBoundingClientRect();
        var scale = screen.offsetWidth > 0 ? s.width / screen.offsetWidth : 1;
        if (!(scale > 0))
            scale = 1;
        var left = (e.left - s.left) / scale;
        var top = (e.top - s.top) / scale;
        return { left: left, top: top, right: left + e.width / scale, bottom: top + e.height / scale };
    }

    function meet(a, b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }

    // Moves the element by the difference of its box on the screen and the
    // wanted top-left corner; its style offsets are screen pixels.
    function moveTo(screen, element, left, top) {
        var b = boxOn(screen, element);
        var style = window.getComputedStyle(element);
        element.style.left = Math.round((parseFloat(style.left) || 0) + left - b.left) + "px";
        element.style.top = Math.round((parseFloat(style.top) || 0) + top - b.top) + "px";
    }

    // A text shows all its lines: its box takes the height of its text.
    function wholeText(element) {
        element.style.height = "auto";
        element.style.maxHeight = "none";
    }

    // The size that holds everything shown on the screen, at least its own.
    function extent(screen) {
        var width = screen.offsetWidth;
        var height = screen.offsetHeight;
        var all = screen.getElementsByTagName("*");
        for (var i = 0; i < all.length; ++i) {
            var e = all[i];
            if (e.offsetParent !== screen || !shown(e))
                continue;
            var b = boxOn(screen, e);
            width = Math.max(width, Math.ceil(b.right));
            height = Math.max(height, Math.ceil(b.bottom));
        }
        return { width: width, height: height };
    }

    // texts: the heading and the task (missing ones may be null), in that
    // order; scores: the score boxes; areas: boxes of the exercise that
    // begin below the texts. The texts keep their places where nothing is
    // in their way, give way to a score beside them by getting narrower,
    // and the task moves below the heading it would meet; a score that
    // still meets them moves below both, an area that does begins below
    // them and keeps its bottom. The screen then grows to hold whatever it
    // shows (a button placed past its edge) and is fitted to the page again
    // through excStage. The screen's new size is returned.
    function apart(screen, texts, scores, areas) {
        var width = screen.offsetWidth;
        var lines = [];
        var boxes = [];
        var i;
        texts.forEach(function (t) {
            if (shown(t))
                lines.push(t);
        });
        scores = (scores || []).filter(shown);
        lines.forEach(function (t) {
            wholeText(t);
            var b = boxOn(screen, t);
            if (b.left < 0 || b.top < 0) {
                moveTo(screen, t, Math.max(b.left, 0), Math.max(b.top, 0));
                b = boxOn(screen, t);
            }
            var right = width;
            scores.forEach(function (s) {
                var c = boxOn(screen, s);
                if (meet(b, c) && c.left - GAP >= b.left + NARROWEST)
                    right = Math.min(right, c.left - GAP);
            });
            if (b.right > right)
                t.style.width = Math.floor(right - b.left) + "px";
        });
        for (i = 0; i < lines.length; ++i) {
            var b = boxOn(screen, lines[i]);
            for (var k = 0; k < boxes.length; ++k) {
                if (meet(b, boxes[k])) {
                    moveTo(screen, lines[i], b.left, boxes[k].bottom + GAP);
                    b = boxOn(screen, lines[i]);
                }
            }
            boxes.push(b);
        }
        scores.forEach(function (s) {
            for (var k = 0; k < boxes.length; ++k) {
                var c = boxOn(screen, s);
                if (meet(c, boxes[k]))
                    moveTo(screen, s, c.left, boxes[k].bottom + GAP);
            }
            boxes.push(boxOn(screen, s));
        });
        (areas || []).filter(shown).forEach(function (a) {
            var textsBottom = null;
            var c = boxOn(screen, a);
            for (var k = 0; k < lines.length; ++k) {
                if (meet(c, boxOn(screen, lines[k])))
                    textsBottom = Math.max(textsBottom || 0, boxOn(screen, lines[k]).bottom);
            }
            if (textsBottom === null)
                return;
            var top = textsBottom + GAP;
            if (a.style.height)
                a.style.height = Math.max(Math.round(c.bottom - top), 0) + "px";
            moveTo(screen, a, c.left, top);
        });
        var size = extent(screen);
        screen.style.width = size.width + "px";
        screen.style.height = size.height + "px";
        excStage.fitScreen(screen, size.width, size.height);
        return size;
    }

    // A page of texts only: where they are taller than the page, their
    // fonts get smaller step by step until they fit (or reach 8 pixels).
    function fitPage(elements) {
        var root = document.documentElement;
        for (var step = 0; step < 30 && root.scrollHeight > window.innerHeight; ++step) {
            var smaller = false;
            elements.forEach(function (e) {
                if (!shown(e))
                    return;
                var size = parseFloat(window.getComputedStyle(e).fontSize);
                if (size > 8) {
                    e.style.fontSize = Math.max(8, size * 0.9) + "px";
                    smaller = true;
                }
                var inner = e.getElementsByTagName("*");
                for (var j = 0; j < inner.length; ++j) {
                    var s = parseFloat(window.getComputedStyle(inner[j]).fontSize);
                    if (inner[j].style.fontSize && s > 8)
                        inner[j].style.fontSize = Math.max(8, s * 0.9) + "px";
                }
            });
            if (!smaller)
                break;
        }
    }

    return { apart: apart, fitPage: fitPage, rectOn: rectOn, meet: meet };
}());
