#include "settings/template_sections.h"

namespace orv::settings {

TemplateSections::TemplateSections(std::string_view text) {
    std::size_t open = text.find('[');
    while (open != std::string_view::npos) {
        // A name holds neither "[" nor "]": a "[" before the "]" starts the next candidate instead.
        const std::size_t close = text.find_first_of("[]", open + 1);
        if (close == std::string_view::npos) break;
        if (text[close] == '[') {
            open = close;
            continue;
        }
        const std::size_t start = close + 1;
        const std::size_t end = text.find('[', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        const bool startsLine = open == 0 || text[open - 1] == '\n';
        // The cache ends with the "[" that closes the last section; a body that reaches it ends the text.
        const bool endsTheText = end == text.size() - 1;
        sections_.try_emplace(text.substr(open + 1, close - open - 1),
                              Section{text.substr(start, stop - start), startsLine, endsTheText});
        open = end;
    }
}

const TemplateSections::Values& TemplateSections::valuesOf(std::string_view name,
                                                           const Section& section) const {
    const auto [it, added] = values_.try_emplace(name);
    if (!added) return it->second;
    ForEachLine(section, [&](std::string_view key, std::optional<std::string_view> value) {
        it->second.try_emplace(key, value);
    });
    return it->second;
}

std::optional<std::string_view> TemplateSections::value(std::string_view section,
                                                        std::string_view key) const {
    const auto found = sections_.find(section);
    if (found == sections_.end()) return std::nullopt;
    // The index's own name, which lives as long as the text, keys the parsed lines.
    const Values& values = valuesOf(found->first, found->second);
    const auto it = values.find(key);
    return it == values.end() ? std::nullopt : it->second;
}

}  // namespace orv::settings
