#ifndef VQ_ITEMKINDS_H
#define VQ_ITEMKINDS_H

#include <QString>

// The values of items.type: every kind of page item a title stores. Code that
// asks or sets what kind a row is uses these names, so that a misspelt kind
// fails to compile instead of matching nothing.
namespace vq::itemkind {

namespace detail {
// QLatin1String(const char *) measures with strlen, which only GCC evaluates
// at compile time; a literal's length is known, so clang accepts this too.
template <int N>
constexpr QLatin1String kind(const char (&name)[N])
{
    return QLatin1String(name, N - 1);
}
} // namespace detail

inline constexpr QLatin1String image = detail::kind("image");
inline constexpr QLatin1String text = detail::kind("text");
inline constexpr QLatin1String flash = detail::kind("flash");
inline constexpr QLatin1String point = detail::kind("point");
inline constexpr QLatin1String line = detail::kind("line");
inline constexpr QLatin1String rect = detail::kind("rect");
inline constexpr QLatin1String ellipse = detail::kind("ellipse");
inline constexpr QLatin1String svg = detail::kind("svg");
inline constexpr QLatin1String audio = detail::kind("audio");
inline constexpr QLatin1String video = detail::kind("video");
inline constexpr QLatin1String video2 = detail::kind("video2");
inline constexpr QLatin1String extapp = detail::kind("extapp");
inline constexpr QLatin1String note = detail::kind("note");
inline constexpr QLatin1String jump = detail::kind("jump");
inline constexpr QLatin1String script = detail::kind("script");
inline constexpr QLatin1String link = detail::kind("link");
inline constexpr QLatin1String album = detail::kind("album");
inline constexpr QLatin1String vqTitle = detail::kind("vq"); // a link to another title
inline constexpr QLatin1String web = detail::kind("web");
inline constexpr QLatin1String freehand = detail::kind("freehand");
inline constexpr QLatin1String mathml = detail::kind("mathml");
inline constexpr QLatin1String timeline = detail::kind("timeline");
inline constexpr QLatin1String ocr = detail::kind("ocr");
inline constexpr QLatin1String poly = detail::kind("poly");
inline constexpr QLatin1String polyline = detail::kind("polyline");
inline constexpr QLatin1String arc = detail::kind("arc");
inline constexpr QLatin1String textfield = detail::kind("textfield");
inline constexpr QLatin1String singlechoice = detail::kind("singlechoice");
inline constexpr QLatin1String game = detail::kind("game");

} // namespace vq::itemkind

#endif
