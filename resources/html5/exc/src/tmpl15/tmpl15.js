// The player of template 15: a number line from "from" to "to" at "step"
// on which the pupil marks numbers (points) or intervals, then compares
// them with the solution by "Hotovo". It reads "tmpl15_sample.xml" beside
// the page and plays it on the 1024 x 320 screen scaled to the page. The
// axis may span billions of values: only the marks in view are built, at
// most a few hundred, and the view zooms and scrolls. The task reaches the
// page only through the inline codes; numbers are read only as whole
// numbers; the background only as a relative name inside the title.
(function () {
    "use strict";

    var S = excStage;
    var MIN_SPACING = 6;
    var MAX_SPACING = 400;
    var PAD = 30;
    var LABEL_GAP = 12;     // pixels between two labels, aimed at
    var LABEL_MIN_GAP = 4;  // and kept where one moved in from an edge
    var stage = null;
    var axisBox = null;
    var axisWidth = 1000;
    var axisHeight = 150;
    var from = 0;
    var step = 1;
    var count = 0;          // marks on the axis: from + i * step, i < count
    var spacing = 40;       // pixels between two marks
    var offset = 0;         // index of the mark at the left edge of the view
    var intervals = false;
    var solution = [];      // points: values; intervals: [start, end]
    var chosen = [];        // the same for the pupil's answers
    var pending = null;     // the first end of an interval being made
    var wrong = {};
    var resultLabel = null;
    var rightText = "";
    var dragged = false;

    function intAttr(element, name) {
        return S.number(element ? element.getAttribute(name) : null, null);
    }

    function readAxis(axis) {
        var start = intAttr(axis, "from");
        var end = intAttr(axis, "to");
        var by = intAttr(axis, "step");
        from = start === null ? 0 : start;
        step = by === null || by < 1 ? 1 : by;
        count = end === null || end < from ? 0 : Math.floor((end - from) / step) + 1;
    }

    // The answers in file order until the first that is not a number, as
    // the configurator reads them. Any interval makes it an intervals
    // exercise; a point among intervals is the interval from it to it.
    function readSolution(doc) {
        var box = S.first(doc, "solution");
        if (!box)
            return;
        var items = box.getElementsByTagName("*");
        var list = [];
        for (var i = 0; i < items.length; ++i) {
            var item = items[i];
            if (item.nodeName === "point") {
                var value = intAttr(item, "value");
                if (value === null)
                    break;
                list.push([value, value]);
            } else if (item.nodeName === "interval") {
                var a = intAttr(item, "from");
                var b = intAttr(item, "to");
                if (a === null || b === null)
                    break;
                list.push([a, b]);
                intervals = true;
            }
        }
        solution = list.map(function (answer) { return intervals ? answer : answer[0]; });
    }

    function valueAt(index) {
        return from + index * step;
    }

    function key(answer) {
        return intervals ? answer[0] + ":" + answer[1] : String(answer);
    }

    function visibleMarks() {
        return Math.max(1, Math.floor((axisWidth - 2 * PAD) / spacing));
    }

    function maxOffset() {
        return Math.max(0, count - 1 - visibleMarks());
    }

    function clampOffset() {
        offset = Math.min(Math.max(0, Math.round(offset)), maxOffset());
    }

    function xOfIndex(index) {
        return PAD + (index - offset) * spacing;
    }

    function indexOfValue(value) {
        return (value - from) / step;
    }

    function isChosenPoint(value) {
        return chosen.indexOf(value) >= 0;
    }

    function addMark(index, lineY) {
        var value = valueAt(index);
        var mark = document.createElement("div");
        mark.className = "exc-mark";
        mark.setAttribute("data-value", String(value));
        if (!intervals && isChosenPoint(value))
            mark.className += " exc-chosen";
        if (pending !== null && pending === value)
            mark.className += " exc-chosen exc-pending";
        if (wrong[String(value)])
            mark.className += " exc-wrong";
        var chosenMark = mark.className.indexOf("exc-chosen") >= 0;
        S.place(mark, xOfIndex(index), chosenMark ? lineY - 5 : lineY - 10);
        axisBox.appendChild(mark);
        return mark;
    }

    function addLabel(index, lineY) {
        var label = document.createElement("div");
        label.className = "exc-mark-label";
        label.textContent = String(valueAt(index));
        S.place(label, xOfIndex(index), lineY + 14);
        axisBox.appendChild(label);
        return label;
    }

    // Labels for the marks first to last that lie in view: every n-th mark,
    // n the least that keeps the widest of them a gap apart from the next,
    // and the axis's last mark. Each stands centred under its mark, moved
    // inside the axis where it would be cut at an edge; a label that comes
    // too close to the one before gives way, unless it labels an end of the
    // axis. Their widths are measured as laid out.
    function addLabels(first, last, lineY) {
        var labels = [];
        var widths = [];
        for (var i = first; i <= last; ++i)
            labels.push(addLabel(i, lineY));
        for (i = 0; i < labels.length; ++i)
            widths.push(labels[i].offsetWidth);
        var widest = Math.max.apply(null, widths.concat([0]));
        var every = Math.max(1, Math.ceil((widest + LABEL_GAP) / spacing));
        var shown = [];
        for (i = first; i <= last; ++i) {
            var at = i - first;
            var end = i === 0 || i === count - 1;
            var x = xOfIndex(i);
            if ((i % every !== 0 && !end) || x < 0 || x > axisWidth) {
                axisBox.removeChild(labels[at]);
                continue;
            }
            var left = Math.min(Math.max(0, x - widths[at] / 2), axisWidth - widths[at]);
            var before = shown.length ? shown[shown.length - 1] : null;
            if (before && left < before.right + LABEL_MIN_GAP) {
                if (!end || before.end) {
                    axisBox.removeChild(labels[at]);
                    continue;
                }
                axisBox.removeChild(before.label);
                shown.pop();
            }
            labels[at].style.left = Math.round(left) + "px";
            shown.push({ label: labels[at], right: left + widths[at], end: end });
        }
    }

    function addBand(answer, lineY) {
        var first = Math.max(indexOfValue(answer[0]), offset - 1);
        var last = Math.min(indexOfValue(answer[1]), offset + visibleMarks() + 1);
        if (last < first)
            return;
        var band = document.createElement("div");
        band.className = "exc-band" + (wrong[key(answer)] ? " exc-wrong" : "");
        band.setAttribute("data-interval", key(answer));
        var left = xOfIndex(first);
        S.place(band, left, lineY - 4, Math.max(4, xOfIndex(last) - left));
        axisBox.appendChild(band);
    }

    // The marks in view only, labelled so that labels stay apart.
    function draw() {
        clampOffset();
        axisBox.innerHTML = "";
        var lineY = Math.round(axisHeight / 2);
        var line = document.createElement("div");
        line.className = "exc-axis-line";
        S.place(line, 0, lineY - 1, axisWidth);
        axisBox.appendChild(line);
        if (!count)
            return;
        if (intervals)
            chosen.forEach(function (answer) { addBand(answer, lineY); });
        var last = Math.min(count - 1, offset + visibleMarks() + 1);
        for (var i = offset; i <= last; ++i)
            addMark(i, lineY);
        addLabels(offset, last, lineY);
        document.body.setAttribute("data-offset", String(offset));
        document.body.setAttribute("data-spacing", String(spacing));
    }

    function hideResult() {
        wrong = {};
        if (resultLabel)
            resultLabel.style.display = "none";
        document.body.removeAttribute("data-result");
    }

    function chooseMark(value) {
        hideResult();
        if (!intervals) {
            var at = chosen.indexOf(value);
            if (at >= 0)
                chosen.splice(at, 1);
            else
                chosen.push(value);
            return;
        }
        if (pending === null) {
            for (var i = 0; i < chosen.length; ++i) {
                if (value >= chosen[i][0] && value <= chosen[i][1]) {
                    chosen.splice(i, 1);
                    return;
                }
            }
            pending = value;
            return;
        }
        chosen.push([Math.min(pending, value), Math.max(pending, value)]);
        pending = null;
    }

    function clickAxis(p) {
        if (!count)
            return;
        var box = axisBox.getBoundingClientRect();
        var stageBox = stage.getBoundingClientRect();
        var scale = stageBox.width / 1024;
        var x = (p.clientX - box.left) / scale;
        var index = Math.round((x - PAD) / spacing + offset);
        if (index < 0 || index >= count || Math.abs(xOfIndex(index) - x) > Math.max(8, spacing / 2))
            return;
        chooseMark(valueAt(index));
        draw();
    }

    function zoom(factor) {
        var centre = offset + visibleMarks() / 2;
        spacing = Math.min(MAX_SPACING, Math.max(MIN_SPACING, spacing * factor));
        offset = centre - visibleMarks() / 2;
        draw();
    }

    function scrollBy(marks) {
        offset += marks;
        draw();
    }

    function check() {
        pending = null;
        wrong = {};
        var expected = {};
        solution.forEach(function (answer) { expected[key(answer)] = true; });
        var seen = {};
        var wrongList = [];
        chosen.forEach(function (answer) {
            var k = key(answer);
            seen[k] = true;
            if (!expected[k]) {
                wrong[k] = true;
                wrongList.push(intervals ? answer[0] + " - " + answer[1] : String(answer));
            }
        });
        var missing = solution.filter(function (answer) { return !seen[key(answer)]; }).length;
        var right = !wrongList.length && !missing;
        var text = right ? rightText
                         : (wrongList.length ? "Špatně: " + wrongList.join(", ") : "Ještě něco chybí.");
        resultLabel.textContent = text;
        resultLabel.style.display = "block";
        document.body.setAttribute("data-result", right ? "right" : "wrong");
        draw();
    }

    function clear() {
        chosen = [];
        pending = null;
        hideResult();
        draw();
    }

    function buildAxis(axis) {
        axisBox = S.box(stage, axis, "exc-axis", "exc-axis");
        axisWidth = S.attrNumber(axis, "width", 1000);
        axisHeight = S.attrNumber(axis, "height", 150);
        var fit = count > 1 ? (axisWidth - 2 * PAD) / (count - 1) : MAX_SPACING;
        spacing = Math.min(MAX_SPACING, Math.max(fit, fit >= MIN_SPACING ? fit : 40));
        var downX = 0;
        var down = false;
        axisBox.addEventListener("mousedown", function (e) {
            downX = e.clientX;
            down = e.button === 0;
            dragged = false;
        }, false);
        document.addEventListener("mouseup", function () { down = false; }, false);
        axisBox.addEventListener("mousemove", function (e) {
            if (!down)
                return;
            var moved = (e.clientX - downX) / (stage.getBoundingClientRect().width / 1024);
            if (Math.abs(moved) >= spacing) {
                dragged = true;
                var marks = moved < 0 ? Math.ceil(moved / spacing) : Math.floor(moved / spacing);
                downX += marks * spacing * (stage.getBoundingClientRect().width / 1024);
                scrollBy(-marks);
            }
        }, false);
        axisBox.addEventListener("click", function (e) {
            e.preventDefault();
            if (!dragged)
                clickAxis(e);
            dragged = false;
        }, false);
        function wheel(e) {
            e.preventDefault();
            var forward = e.deltaY !== undefined ? e.deltaY > 0 || e.deltaX > 0 : e.wheelDelta < 0;
            var marks = Math.max(1, Math.floor(visibleMarks() / 4));
            scrollBy(forward ? marks : -marks);
        }
        axisBox.addEventListener("wheel", wheel, false);
        axisBox.addEventListener("mousewheel", wheel, false);
    }

    function build(doc) {
        var workspace = S.first(doc, "workspace");
        stage = S.createBackdrop(workspace, 1024, 320);
        S.textLine(stage, S.first(doc, "todo"), "exc-task");
        var axis = S.first(doc, "axis");
        readAxis(axis);
        readSolution(doc);
        buildAxis(axis);
        var zoomIn = S.first(doc, "zoom_in");
        if (zoomIn)
            S.button(stage, zoomIn, "exc-zoom-in", "", function () { zoom(1.5); });
        var zoomOut = S.first(doc, "zoom_out");
        if (zoomOut)
            S.button(stage, zoomOut, "exc-zoom-out", "", function () { zoom(1 / 1.5); });
        var again = S.first(doc, "new_but");
        if (again)
            S.button(stage, again, "exc-new", "", clear);
        var result = S.first(doc, "result_but");
        if (result)
            S.button(stage, result, "exc-check", result.textContent, check);
        var label = S.first(doc, "result_label");
        resultLabel = S.box(stage, label, "exc-result", "exc-result");
        if (label) {
            S.look(resultLabel, label);
            var background = S.color(label.getAttribute("background"));
            if (background)
                resultLabel.style.backgroundColor = background;
        }
        rightText = label ? label.textContent : "Správně!";
        document.body.setAttribute("data-mode", intervals ? "intervals" : "points");
        draw();
    }

    S.playWhenLoaded(function (config) {
        build(config);
        // A long task gets the room it needs; the axis begins below it.
        excLayout.apart(stage, [null, document.getElementById("exc-task")], [], [axisBox]);
    }, S.failedWithoutScreen);
}());
