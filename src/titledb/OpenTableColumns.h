// The columns in which the title's small tables are read whole into their
// caches, in the order the row readers take them: the one statement of the
// window's open and the readers of each table use the same lists. Each
// through a "+", which changes no value: SQLite then keeps no declared type,
// table and column of origin for the result column, a good part of a
// statement's preparation on the new connection of an open.
#ifndef VQ_OPENTABLECOLUMNS_H
#define VQ_OPENTABLECOLUMNS_H

namespace vq {

// VarnelFile::cachePreferenceRow
inline constexpr char preferenceRowColumns[] = "+key, +val, +created_by";
// VarnelFile::cacheChapterRow
inline constexpr char chapterRowColumns[] = "+id, +parent_id, +desc, +show_in_panel, +right_part, +page_id";
// VarnelFile::layerUserRow, the long form with login2 (the id is asked so
// that the long form runs on the same titles as the users' long read)
inline constexpr char layerUserRowColumns[] = "+login, +share, +id, +login2";
// The users the layers menu lists, with the deactivated logins' pattern bound.
inline constexpr char layerUsersFrom[] = " from users where login not like ?";

} // namespace vq

#endif
