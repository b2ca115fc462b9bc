/*
 * Counts and cuts UTF-8 text by code points and trims a chosen set of characters from either end,
 * returning views into the caller's text. A byte whose top bits are 10 is a continuation byte and
 * starts no character.
 */
#include "settings/text.h"

#include <algorithm>

namespace orv::settings {

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        // The test holds at the lead byte of character number count + 1, so the cut ends just
        // before it: count 2 on "aéb" cuts before the "b", giving "aé"; count 0 gives an empty
        // view.
        if (!continuation && chars++ == count) return text.substr(0, i);
    }
    return text;
}

std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    // A text of blanks only, or an empty text, gives an empty view.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string_view TrimTrailingBlanks(std::string_view text, std::string_view blanks) {
    const auto last = text.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace orv::settings
