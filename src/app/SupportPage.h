#ifndef VQ_SUPPORTPAGE_H
#define VQ_SUPPORTPAGE_H

namespace vq {

// Opens the page of frequently asked questions: the INI key "faq" of group
// "vqcfg", else the maker's support page. A failure is not reported.
void openSupportPage();

} // namespace vq

#endif
