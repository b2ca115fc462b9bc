// Template files: a whole configuration as text, in sections introduced by an empty line and a
// "[name]" header, each holding "key=value" lines. Files are written in UTF-8 with CR LF line ends,
// as files of this format have always been; LF line ends are read as well, and a file that is not
// UTF-8 is read as Windows-1252, the code page of templates written on older systems.
//
// An export is a run of writes that the caller ends with CloseTemplateOutput(); an import is a run
// of reads that the caller ends with ClearTemplateCache(). Reads and writes are never mixed within
// one operation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "settings/registry.h"
#include "settings/template_file_io.h"
#include "settings/template_sections.h"

namespace orv::settings {

// A value of the format cannot span lines, and a "[" ends its section for every reader of the
// format. A value that holds CR, LF or "[" (or already holds one of the forms below) is therefore
// written with CR, LF and "[" as "%0D", "%0A" and "%5B" and with each "%" as "%25"; every other
// value is written byte for byte as it stands, so older readers see it unchanged. Reading turns the
// four forms back.
std::string EscapeTemplateValue(std::string_view text);
std::string UnescapeTemplateValue(std::string_view text);

// The template state of one process (or one test): the current file, the export being written and
// the text of the template being read.
class TemplateState {
public:
    TemplateState();
    ~TemplateState();  // an export that was never closed is abandoned: its target is untouched
    TemplateState(const TemplateState&) = delete;
    TemplateState& operator=(const TemplateState&) = delete;

    // The current template file: full path, empty when there is none. Used by every primitive
    // whose file argument is empty.
    std::string TemplatePath;
    // The whole text of the template being read (as UTF-8) followed by one "[", empty when nothing
    // is loaded.
    std::string TemplateCache;

    // Appends key=value to the export, after a section header when the section differs from the
    // last one written. The first write of an export opens the output; later writes go to that
    // output whatever file they name, until CloseTemplateOutput(). False when the line is lost.
    bool WriteTemplateValue(std::string_view section, std::string_view key, const SettingValue& value,
                            std::string_view file = {});
    // The value's text as the file holds it (not trimmed), or the default's text form when the
    // file, the section or the key is missing.
    std::string ReadTemplateValue(std::string_view section, std::string_view key, const SettingValue& def,
                                  std::string_view file = {});
    // The current user's stored value of section/key, written to the export under the same names.
    bool ExportSettingToTemplate(Registry& registry, std::string_view section, std::string_view key,
                                 std::string_view def);
    // The template's value of section/key, stored as the current user's value of the same names.
    bool ImportSettingFromTemplate(Registry& registry, std::string_view section, std::string_view key,
                                   std::string_view def, std::string_view file = {});

    // True while an export is open (the first write opened it and it is not closed yet).
    bool TemplateOutputOpen() const { return TemplateOutFile != nullptr; }
    // Ends the export. The new file replaces the old one only when every line was written; on any
    // failure the old file stays as it was and the result is false.
    bool CloseTemplateOutput();
    // Why the last CloseTemplateOutput() failed: the system's error number, or 0 when unknown.
    int LastOutputError = 0;

    // Loads the file into TemplateCache unless it is loaded already. False when the file cannot
    // be read: it is missing, not a regular file, or larger than kMaxTemplateBytes. Every read
    // calls this; an import may call it first to refuse a file that would read as all defaults.
    bool LoadTemplateCache(std::string_view file = {});
    void ClearTemplateCache() {
        sections_ = TemplateSections();
        TemplateCache.clear();
    }
    // The sections of the loaded template.
    const TemplateSections& Sections() const { return sections_; }

private:
    TemplateSections sections_;
    std::unique_ptr<ReplacingFileWriter> TemplateOutFile;
    std::string lastSectionWritten_;
};

}  // namespace orv::settings
