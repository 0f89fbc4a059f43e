// The program's own MathJax configuration: formulas are written in MathML and
// shown as HTML with CSS, offline, without menus or progress messages.
MathJax.Hub.Config({
    jax: ["input/MathML", "output/HTML-CSS"],
    extensions: ["mml2jax.js"],
    showMathMenu: false,
    showProcessingMessages: false,
    messageStyle: "none",
    "HTML-CSS": {
        availableFonts: ["TeX"],
        preferredFont: "TeX",
        webFont: "TeX",
        imageFont: null
    }
});
MathJax.Ajax.loadComplete("[MathJax]/config/VQ.js");
