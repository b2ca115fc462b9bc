#include "settings/template_file.h"

#include <array>

#include "settings/text_encoding.h"

namespace orv::settings {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

struct Escape {
    char raw;
    std::string_view form;
};
// "%" comes first so that the scan below treats "%25" as one unit.
constexpr std::array<Escape, 4> kEscapes{{{'%', "%25"}, {'\r', "%0D"}, {'\n', "%0A"}, {'[', "%5B"}}};

bool needsEscaping(std::string_view text) {
    if (text.find_first_of("\r\n[") != std::string_view::npos) return true;
    // A value that already contains an escape form must be escaped too, or reading it back would
    // turn that form into the character it stands for.
    for (const Escape& e : kEscapes)
        if (text.find(e.form) != std::string_view::npos) return true;
    return false;
}

}  // namespace

std::string EscapeTemplateValue(std::string_view text) {
    if (!needsEscaping(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        const Escape* escape = nullptr;
        for (const Escape& e : kEscapes)
            if (e.raw == c) escape = &e;
        if (escape)
            out += escape->form;
        else
            out += c;
    }
    return out;
}

std::string UnescapeTemplateValue(std::string_view text) {
    if (text.find('%') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Escape* escape = nullptr;
        for (const Escape& e : kEscapes)
            if (text.substr(i, e.form.size()) == e.form) escape = &e;
        if (escape) {
            out += escape->raw;
            i += escape->form.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

TemplateState::TemplateState() = default;
TemplateState::~TemplateState() = default;

bool TemplateState::WriteTemplateValue(std::string_view section, std::string_view key,
                                       const SettingValue& value, std::string_view file) {
    if (!TemplateOutFile) {
        TemplateOutFile =
            std::make_unique<ReplacingFileWriter>(std::string(file.empty() ? TemplatePath : file));
        // Every file starts with its own first header, even when an earlier export ended in the
        // section this one starts with.
        lastSectionWritten_.clear();
    }
    std::string lines;
    if (section != lastSectionWritten_) {
        lines += kLineEnd;
        lines += '[';
        lines += section;
        lines += ']';
        lines += kLineEnd;
        lastSectionWritten_ = section;
    }
    lines += key;
    lines += '=';
    lines += EscapeTemplateValue(value.text());
    lines += kLineEnd;
    return TemplateOutFile->Write(lines);
}

bool TemplateState::CloseTemplateOutput() {
    LastOutputError = 0;
    if (!TemplateOutFile) return false;
    const bool written = TemplateOutFile->Commit();
    if (!written) LastOutputError = TemplateOutFile->error();
    TemplateOutFile.reset();
    return written;
}

bool TemplateState::LoadTemplateCache(std::string_view file) {
    if (!TemplateCache.empty()) return true;
    auto content = ReadWholeTextFile(std::string(file.empty() ? TemplatePath : file), kMaxTemplateBytes);
    if (!content) return false;
    // Templates written on older systems hold their letters in Windows-1252. Such a file is no
    // UTF-8 as a whole, and is read in that code page, so that only UTF-8 reaches the store.
    TemplateCache = IsValidUtf8(*content) ? std::move(*content) : Utf8FromWindows1252(*content);
    TemplateCache += '[';
    sections_ = TemplateSections(TemplateCache);
    return true;
}

std::string TemplateState::ReadTemplateValue(std::string_view section, std::string_view key,
                                             const SettingValue& def, std::string_view file) {
    if (!LoadTemplateCache(file)) return def.text();
    // A key begins its line: matching it anywhere would let a free text such as the lock message
    // ("... Adv_FontName=x") supply the value of a key that follows it in the section. Lines end at
    // LF, so that files with LF line ends read like those with CR LF.
    const auto value = sections_.value(section, key);
    if (!value) return def.text();
    return UnescapeTemplateValue(*value);
}

bool TemplateState::ExportSettingToTemplate(Registry& registry, std::string_view section,
                                            std::string_view key, std::string_view def) {
    return WriteTemplateValue(section, key, registry.GetSettingString(section, key, def, kHiveUser, kAppKey));
}

bool TemplateState::ImportSettingFromTemplate(Registry& registry, std::string_view section,
                                              std::string_view key, std::string_view def,
                                              std::string_view file) {
    return registry.RegWriteString(section, key, ReadTemplateValue(section, key, def, file), kHiveUser,
                                   kAppKey);
}

}  // namespace orv::settings
