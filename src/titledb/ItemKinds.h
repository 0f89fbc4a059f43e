#ifndef VQ_ITEMKINDS_H
#define VQ_ITEMKINDS_H

#include <QString>

// The values of items.type: every kind of page item a title stores. Code that
// asks or sets what kind a row is uses these names, so that a misspelt kind
// fails to compile instead of matching nothing.
namespace vq::itemkind {

inline constexpr QLatin1String image("image");
inline constexpr QLatin1String text("text");
inline constexpr QLatin1String flash("flash");
inline constexpr QLatin1String point("point");
inline constexpr QLatin1String line("line");
inline constexpr QLatin1String rect("rect");
inline constexpr QLatin1String ellipse("ellipse");
inline constexpr QLatin1String svg("svg");
inline constexpr QLatin1String audio("audio");
inline constexpr QLatin1String video("video");
inline constexpr QLatin1String video2("video2");
inline constexpr QLatin1String extapp("extapp");
inline constexpr QLatin1String note("note");
inline constexpr QLatin1String jump("jump");
inline constexpr QLatin1String script("script");
inline constexpr QLatin1String link("link");
inline constexpr QLatin1String album("album");
inline constexpr QLatin1String vqTitle("vq"); // a link to another title
inline constexpr QLatin1String web("web");
inline constexpr QLatin1String freehand("freehand");
inline constexpr QLatin1String mathml("mathml");
inline constexpr QLatin1String timeline("timeline");
inline constexpr QLatin1String ocr("ocr");
inline constexpr QLatin1String poly("poly");
inline constexpr QLatin1String polyline("polyline");
inline constexpr QLatin1String arc("arc");
inline constexpr QLatin1String textfield("textfield");
inline constexpr QLatin1String singlechoice("singlechoice");
inline constexpr QLatin1String game("game");

} // namespace vq::itemkind

#endif
