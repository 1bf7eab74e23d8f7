#pragma once
// Letter-by-letter text. A letter is one UTF-8 character; with rich text, a tag such as
// <color=#ff0000>, </b> or <size=20> is not a letter and is never cut.
#include <cstddef>
#include <string>
#include <string_view>

namespace fc {

size_t countLetters(std::string_view text, bool richText);

// The text up to its first `letters` letters, with every tag that comes before the next
// letter; `letters` >= the count gives the whole text.
std::string revealLetters(std::string_view text, size_t letters, bool richText);

} // namespace fc
