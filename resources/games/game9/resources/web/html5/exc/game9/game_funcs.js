// Functions shared by the HTML5 games: the header block above a game
// (from the "header-widget" element of its configuration file) and the
// checks that keep what the file names inside the game folder.

// True when a file name from a configuration file may be used: not empty,
// not absolute, no scheme or drive ("x:"), no backslash and no ".." part.
function gameSafeName(name) {
    if (typeof name !== "string" || name.length === 0)
        return false;
    if (name.charAt(0) === "/" || name.indexOf("\\") >= 0 || name.indexOf("\0") >= 0)
        return false;
    if (/^[A-Za-z][A-Za-z0-9+.\-]*:/.test(name))
        return false;
    var parts = name.split("/");
    for (var i = 0; i < parts.length; ++i) {
        if (parts[i] === "..")
            return false;
    }
    return true;
}

// A whole number written in base 10, or null for any other text.
function gameIntValue(text) {
    if (typeof text !== "string" || !/^\s*[+\-]?\d+\s*$/.test(text))
        return null;
    var value = parseInt(text, 10);
    return isFinite(value) ? value : null;
}

// An element as nested values: "text" its text, every attribute by name
// and every child element by name (a list when the name repeats).
function gameXmlValue(element) {
    var value = { text: element.textContent || "" };
    var i;
    for (i = 0; i < element.attributes.length; ++i)
        value[element.attributes[i].name] = element.attributes[i].value;
    for (i = 0; i < element.childNodes.length; ++i) {
        var child = element.childNodes[i];
        if (child.nodeType !== 1)
            continue;
        var name = child.nodeName;
        var childValue = gameXmlValue(child);
        if (!Object.prototype.hasOwnProperty.call(value, name))
            value[name] = childValue;
        else if (Object.prototype.toString.call(value[name]) === "[object Array]")
            value[name].push(childValue);
        else
            value[name] = [value[name], childValue];
    }
    return value;
}

// Puts a text into the element as DOM text, its first line break kept.
function gameSetText(element, text) {
    while (element.firstChild)
        element.removeChild(element.firstChild);
    var s = typeof text === "string" ? text : "";
    var br = s.indexOf("\n");
    if (br < 0) {
        element.appendChild(document.createTextNode(s));
        return;
    }
    element.appendChild(document.createTextNode(s.substring(0, br)));
    element.appendChild(document.createElement("br"));
    element.appendChild(document.createTextNode(s.substring(br + 1)));
}

// One row of the header block ("header" or "todo").
function gameHeaderRow(className) {
    var row = document.createElement("div");
    row.className = className;
    var picture = document.createElement("img");
    picture.style.display = "none";
    picture.style.marginRight = "10px";
    picture.style.verticalAlign = "middle";
    var text = document.createElement("span");
    row.appendChild(picture);
    row.appendChild(text);
    return { row: row, picture: picture, text: text };
}

function gameApplyHeaderRow(parts, value, dir) {
    if (typeof value.sound === "string" && gameSafeName(value.sound)) {
        var icon = "qrc:/general/resources/images/audio.png";
        if (typeof value["sound-icon"] === "string" && gameSafeName(value["sound-icon"]))
            icon = dir + value["sound-icon"];
        parts.picture.style.display = "inline";
        parts.picture.src = icon;
        var sound = dir + value.sound;
        parts.picture.onclick = function () {
            var audio = new Audio(sound);
            audio.play();
        };
    }
    var w = gameIntValue(value["sound-width"]);
    var h = gameIntValue(value["sound-height"]);
    if (w !== null && w >= 0)
        parts.picture.style.width = w + "px";
    if (h !== null && h >= 0)
        parts.picture.style.height = h + "px";
    var size = gameIntValue(value["font-size"]);
    if (typeof value.font === "string")
        parts.text.style.fontFamily = value.font;
    if (size !== null && size >= 0)
        parts.text.style.fontSize = size + "px";
    if (typeof value.color === "string")
        parts.text.style.color = value.color;
    var pad = size !== null && size >= 0 ? size * 0.2 : 0;
    parts.row.style.padding = "3px " + pad + "px";
    gameSetText(parts.text, value.text);
}

// The header block of a "header-widget" element; dir is the folder part
// (with its "/") that the block's sound and icon names are relative to.
function gameHeaderWidget(element, dir) {
    var value = gameXmlValue(element);
    var block = document.createElement("div");
    block.className = "game_header_widget";
    block.style.width = "100%";
    var header = gameHeaderRow("game_header_header");
    var todo = gameHeaderRow("game_header_todo");
    block.appendChild(header.row);
    block.appendChild(todo.row);
    var one = function (v) {
        return Object.prototype.toString.call(v) === "[object Array]" ? v[v.length - 1] : v;
    };
    if (value.header)
        gameApplyHeaderRow(header, one(value.header), dir);
    if (value.todo)
        gameApplyHeaderRow(todo, one(value.todo), dir);
    var margin = gameIntValue(value["margin-bottom"]);
    if (margin !== null && margin >= 0) {
        var spacer = document.createElement("div");
        spacer.className = "game_header_margin_bottom";
        spacer.style.height = margin + "px";
        block.appendChild(spacer);
    }
    return block;
}
