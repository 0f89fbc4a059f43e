// Texts of the exercise configuration are plain text with inline codes:
// [b], [i], [u], [sub] and [sup] open bold, italic, underlined, subscript
// and superscript text, the same words after a slash close them.
function excMarkupToHtml(text) {
    var html = String(text)
        .replace(/&/g, "&amp;")
        .replace(/</g, "&lt;")
        .replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;");
    return html.replace(/\[(\/?)(b|i|u|sub|sup)\]/g, "<$1$2>");
}
