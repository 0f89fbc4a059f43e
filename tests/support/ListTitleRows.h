#ifndef VQTEST_LISTTITLEROWS_H
#define VQTEST_LISTTITLEROWS_H

namespace vqtest {

// Pages 1 to 10 (ord = id), 800 wide from the document; page 3 is hidden;
// pages 11 (hidden) and 12 are sub-pages "b" and "a" of page 4; page 6 has
// category 3 ("Video") and the name "Klip". Chapter 1 is the root:
//   10 "Úvod" on 1
//     11 rich text, on 2
//       12 "Hluboká" on 4
//   20 "Pátá" on the right half of 5
//   30 "Devátá" on the right half of 9
// and, out of reach of the root, 40 and 41 whose parents form a loop and 50
// whose parent does not exist.
inline const char *const listTitleRows =
    "insert into pages(id, doc_id, ord) values(2, 1, 2);"
    "insert into pages(id, doc_id, ord, hidden) values(3, 1, 3, 1);"
    "insert into pages(id, doc_id, ord) values(4, 1, 4);"
    "insert into pages(id, doc_id, ord) values(5, 1, 5);"
    "insert into pages(id, doc_id, ord, cat_id, name) values(6, 1, 6, 3, 'Klip');"
    "insert into pages(id, doc_id, ord) values(7, 1, 7);"
    "insert into pages(id, doc_id, ord) values(8, 1, 8);"
    "insert into pages(id, doc_id, ord) values(9, 1, 9);"
    "insert into pages(id, doc_id, ord) values(10, 1, 10);"
    "insert into pages(id, doc_id, ord, master_id, sub, hidden) values(11, 1, 4, 4, 'b', 1);"
    "insert into pages(id, doc_id, ord, master_id, sub) values(12, 1, 4, 4, 'a');"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(1, null, 'root', 1, 0, 1);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(10, 1, 'Úvod', 1, 0, 1);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(11, 10, "
    "'<b>Tučná</b> <span style=\"color:#ff0000\">barevná</span>', 1, 0, 2);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(12, 11, 'Hluboká', 1, 0, 4);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(20, 1, 'Pátá', 1, 1, 5);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(30, 1, 'Devátá', 1, 1, 9);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(40, 41, 'Smyčka A', 1, 0, 7);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(41, 40, 'Smyčka B', 1, 0, 8);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(50, 99, 'Sirotek', 1, 0, 6);";

} // namespace vqtest

#endif
