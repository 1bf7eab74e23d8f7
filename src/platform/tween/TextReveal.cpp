#include "platform/tween/TextReveal.h"

namespace fc {
namespace {

// Length of the tag starting at `i`, or 0 when none starts there.
size_t tagLength(std::string_view text, size_t i) {
    if (text[i] != '<') return 0;
    for (size_t j = i + 1; j < text.size(); ++j) {
        if (text[j] == '>') return j > i + 1 ? j - i + 1 : 0;
        if (text[j] == '<' || text[j] == '\n') return 0;
    }
    return 0;
}

// Bytes of the UTF-8 character starting at `i` (a stray continuation byte counts alone).
size_t letterLength(std::string_view text, size_t i) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Walks the text; stops before the letter with index `stopAt` and returns its byte offset
// (text.size() when there is none). `letters` receives the letters passed.
size_t walk(std::string_view text, bool richText, size_t stopAt, size_t& letters) {
    letters = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (const size_t tag = richText ? tagLength(text, i) : 0) {
            i += tag;
            continue;
        }
        if (letters == stopAt) return i;
        i += letterLength(text, i);
        ++letters;
    }
    return text.size();
}

} // namespace

size_t countLetters(std::string_view text, bool richText) {
    size_t letters = 0;
    walk(text, richText, static_cast<size_t>(-1), letters);
    return letters;
}

std::string revealLetters(std::string_view text, size_t letters, bool richText) {
    size_t passed = 0;
    return std::string(text.substr(0, walk(text, richText, letters, passed)));
}

} // namespace fc
