#pragma once

namespace vq {

// The PNG quality of stored page previews. Qt turns it into zlib level 3:
// on page thumbnails that encodes 3 to 6 times faster than quality 0
// (level 9), and the files come out between 5 % smaller and 16 % larger.
constexpr int previewPngQuality = 60;

} // namespace vq
