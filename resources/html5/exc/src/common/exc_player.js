// The first player of an exercise: reads the exercise's configuration file
// from the page's own folder (its name is the body's data-config attribute)
// and shows the exercise's header and task, then hands the parsed file to
// the template's own script (the "exc-config" event). The body's data-state becomes
// "shown" once they are shown, "failed" when the file cannot be read.
(function () {
    "use strict";

    function firstElement(root, name) {
        if (!root)
            return null;
        var list = root.getElementsByTagName(name);
        return list.length ? list[0] : null;
    }

    // The header and task come from the header block of the file when it has
    // one, otherwise from the first header and todo elements of the file.
    function headerAndTask(doc) {
        var block = firstElement(doc, "header-widget");
        var header = firstElement(block, "header") || firstElement(doc, "header");
        var task = firstElement(block, "todo") || firstElement(doc, "todo");
        return { header: header, task: task };
    }

    function applyLook(target, source) {
        var font = source.getAttribute("font");
        if (font)
            target.style.fontFamily = "'" + font.replace(/'/g, "") + "'";
        var points = parseInt(source.getAttribute("size"), 10);
        var pixels = parseInt(source.getAttribute("font-size"), 10);
        if (pixels > 0)
            target.style.fontSize = pixels + "px";
        else if (points > 0)
            target.style.fontSize = points + "pt";
        var color = source.getAttribute("color");
        if (color && /^#[0-9a-fA-F]{6}$/.test(color))
            target.style.color = color;
    }

    function showText(id, source) {
        var target = document.getElementById(id);
        if (!target)
            return;
        if (!source) {
            target.style.display = "none";
            return;
        }
        target.innerHTML = excMarkupToHtml(source.textContent);
        applyLook(target, source);
    }

    // Its own state and file reading, like excStage's: the pages of a
    // heading and task alone load no stage script.
    function setState(state, text) {
        document.body.setAttribute("data-state", state);
        var line = document.getElementById("exc-state");
        if (line)
            line.textContent = text || "";
    }

    function failed() {
        setState("failed", "Konfiguraci se nepodařilo načíst.");
    }

    function show(text) {
        var doc = new DOMParser().parseFromString(text, "application/xml");
        if (!doc || !doc.documentElement
            || doc.documentElement.nodeName === "parsererror"
            || doc.getElementsByTagName("parsererror").length) {
            failed();
            return;
        }
        var parts = headerAndTask(doc);
        showText("exc-header", parts.header);
        showText("exc-task", parts.task);
        // A page of the heading and task alone keeps them inside itself; the
        // players of a screen lay theirs out with the rest of it.
        var header = document.getElementById("exc-header");
        if (typeof excLayout !== "undefined" && header && header.parentNode === document.body)
            excLayout.fitPage([header, document.getElementById("exc-task")]);
        // A template's own script builds the rest of its page from the same
        // file: it listens for this event on the document.
        var loaded = document.createEvent("CustomEvent");
        loaded.initCustomEvent("exc-config", false, false, doc);
        document.dispatchEvent(loaded);
        setState("shown", "");
    }

    function load() {
        var name = document.body.getAttribute("data-config");
        if (!name) {
            failed();
            return;
        }
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState !== 4)
                return;
            // A file beside the page answers with status 0.
            if ((request.status === 0 || request.status === 200) && request.responseText)
                show(request.responseText);
            else
                failed();
        };
        try {
            request.open("GET", encodeURI(name), true);
            request.send(null);
        } catch (e) {
            failed();
        }
    }

    window.addEventListener("load", load, false);
}());
