// The sections of a loaded template, found in one pass over its text so that the thousands of
// lookups of an import or apply each take constant time, whatever the file holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orv::settings {

class TemplateSections {
public:
    // One section: its text from just after the header up to the next "[", whether its header
    // begins a line, and whether it runs to the end of the text (rather than to a "[" that cuts it).
    struct Section {
        std::string_view body;
        bool headerStartsLine = false;
        bool endsTheText = false;
    };

    TemplateSections() = default;
    // Indexes `text`, which must end with the "[" the template cache appends and must outlive this
    // index. The first "[name]" of each name counts, wherever it stands, as every reader of the
    // format finds it.
    explicit TemplateSections(std::string_view text);

    // The raw value (before unescaping, CR of a CR LF dropped) of the first line of the section
    // that begins with key + "="; nothing when there is none, or when that line is cut short by a
    // "[" before its line end.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    // Every section, in no particular order.
    const std::unordered_map<std::string_view, Section>& all() const { return sections_; }

    // The key of each line of a section (the text up to its first "="), with its value as value()
    // gives it; the first line of a key counts. Calls `visit(key, value)` in line order.
    template <typename Visit>
    static void ForEachLine(const Section& section, Visit&& visit);

private:
    using Values = std::unordered_map<std::string_view, std::optional<std::string_view>>;
    const Values& valuesOf(std::string_view name, const Section& section) const;

    std::unordered_map<std::string_view, Section> sections_;
    // The lines of each section read so far, parsed on its first lookup.
    mutable std::unordered_map<std::string_view, Values> values_;
};

template <typename Visit>
void TemplateSections::ForEachLine(const Section& section, Visit&& visit) {
    const std::string_view body = section.body;
    // The text before the first line end belongs to the header's own line and holds no key.
    std::size_t lineEnd = body.find('\n');
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 1;
        lineEnd = body.find('\n', start);
        const std::size_t stop = lineEnd == std::string_view::npos ? body.size() : lineEnd;
        const std::string_view line = body.substr(start, stop - start);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::optional<std::string_view> value = line.substr(equals + 1);
        // A section cut short by a "[" inside this very line leaves the value incomplete.
        if (lineEnd == std::string_view::npos && !section.endsTheText) value.reset();
        if (value && value->ends_with('\r')) value->remove_suffix(1);
        visit(line.substr(0, equals), value);
    }
}

}  // namespace orv::settings
