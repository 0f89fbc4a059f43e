#ifndef VQ_HTMLEDITFORMATBITS_H
#define VQ_HTMLEDITFORMATBITS_H

namespace vq {

// The bits of the HTML editor's formatFlags: changes armed on a caret for
// the next typed character, and what the tool-bar refresh read from a
// formula. All of them shape the format preview.
enum HtmlEditFormatBit {
    sizeArmed = 0x001,
    familyArmed = 0x002,
    formulaSizeShown = 0x004,
    colourShown = 0x008,
    strikeToggled = 0x010,
    boldToggled = 0x020,
    italicToggled = 0x040,
    scriptToggled = 0x080,
    underlineToggled = 0x100,
    underlineOnTyping = 0x200,
};

} // namespace vq

#endif
