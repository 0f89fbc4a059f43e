/* Small DOM helper that the exercise pages load as "jquery.js": $(fn) runs
   fn once the page is ready, $(selector) wraps the matching elements. */
(function (w) {
    function Wrapped(list) {
        this.items = list;
        this.length = list.length;
    }
    Wrapped.prototype.each = function (fn) {
        for (var i = 0; i < this.items.length; ++i)
            fn.call(this.items[i], i, this.items[i]);
        return this;
    };
    Wrapped.prototype.text = function (value) {
        if (value === undefined)
            return this.items.length ? this.items[0].textContent : "";
        return this.each(function () { this.textContent = value; });
    };
    Wrapped.prototype.css = function (name, value) {
        return this.each(function () { this.style[name] = value; });
    };
    Wrapped.prototype.on = function (type, fn) {
        return this.each(function () { this.addEventListener(type, fn, false); });
    };
    function $(arg) {
        if (typeof arg === "function") {
            if (document.readyState === "complete" || document.readyState === "interactive")
                setTimeout(arg, 0);
            else
                document.addEventListener("DOMContentLoaded", arg, false);
            return undefined;
        }
        if (typeof arg === "string")
            return new Wrapped(Array.prototype.slice.call(document.querySelectorAll(arg)));
        return new Wrapped(arg ? [arg] : []);
    }
    w.$ = w.jQuery = $;
})(window);
