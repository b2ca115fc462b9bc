#include "settings/record_persistence.h"

#include <algorithm>
#include <string>

#include "settings/galaxy_type_fields.h"
#include "settings/number_text.h"
#include "settings/record_persistence_table.h"
#include "settings/validation.h"

namespace orv::settings {
namespace {

template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};

std::string subSection(std::string_view section, std::string_view subKey) {
    std::string sub(section);
    sub += '\\';
    sub += subKey;
    return sub;
}

// Stores the text into the field converted to the field's type. A text that does not convert (or
// does not fit the type) leaves the field as it was.
void storeText(const FieldPtr& field, std::string text) {
    std::visit(Overloaded{[&](Integer* f) { *f = ParseWholeSettingNumber<Integer>(text).value_or(*f); },
                          [&](Long* f) { *f = ParseWholeSettingNumber<Long>(text).value_or(*f); },
                          [&](Single* f) { *f = ParseSingleSettingNumber(text).value_or(*f); },
                          [&](std::string* f) { *f = std::move(text); }},
               field);
}

// --- One row of a value table ------------------------------------------------------------------

template <typename Record>
SettingValue rowValue(const RecordValue<Record>& row, const Record& record) {
    // The accessor takes a mutable record; the pointer it returns is only read here.
    return std::visit([](auto* f) { return SettingValue(*f); }, row.field(const_cast<Record&>(record)));
}

template <typename Record>
SettingValue rowDefault(const RecordValue<Record>& row, Record& record, const std::string& defaultName) {
    return std::visit(Overloaded{[&](Integer*) { return SettingValue(static_cast<Integer>(row.def)); },
                                 [&](Long*) { return SettingValue(static_cast<Long>(row.def)); },
                                 [&](Single*) { return SettingValue(static_cast<Single>(row.def)); },
                                 [&](std::string*) { return SettingValue(defaultName); }},
                      row.field(record));
}

template <typename Record>
void readRowFromRegistry(Registry& registry, Record& record, const RecordValue<Record>& row,
                         std::string_view section, Integer hive, const std::string& defaultName) {
    const std::string_view name = row.name;
    std::visit(
        Overloaded{
            [&](Integer* f) {
                *f = registry.GetSettingInt(section, name, static_cast<Integer>(row.def), hive);
            },
            [&](Long* f) { *f = registry.GetSettingLong(section, name, static_cast<Long>(row.def), hive); },
            [&](Single* f) {
                *f = registry.GetSettingSingle(section, name, static_cast<Single>(row.def), hive);
            },
            [&](std::string* f) { *f = registry.GetSettingString(section, name, defaultName, hive); }},
        row.field(record));
}

template <typename Record>
void readRowFromTemplate(TemplateState& tpl, Record& record, const RecordValue<Record>& row,
                         std::string_view section, const std::string& defaultName) {
    std::string text =
        tpl.ReadTemplateValue(section, row.TemplateName(), rowDefault(row, record, defaultName));
    if (row.zeroPrefixInTemplate) text.insert(0, "0");
    storeText(row.field(record), std::move(text));
}

// --- Attractor points and atoms ----------------------------------------------------------------

void clearBlock(const SlotBlockView<Integer>& view) {
    for (Integer* centre : view.center) *centre = 0;
    for (Integer* column : view.columns) std::fill(column, column + view.capacity, Integer{0});
}

// Reads the block's centre and its slots in use; `readCentre(sub, name, target)` and
// `readText(sub, name)` reach the store. A count of 0 clears the block without reading it; a
// negative count reads the centre and no slot.
template <typename ReadCentre, typename ReadText>
void readBlock(const SlotBlockView<Integer>& view, const SlotBlockNames& names, std::string_view section,
               ReadCentre readCentre, ReadText readText) {
    if (*view.count == 0) {
        clearBlock(view);
        return;
    }
    const std::string sub = subSection(section, names.subKey);
    for (std::size_t i = 0; i < view.center.size(); ++i) readCentre(sub, names.center[i], *view.center[i]);
    for (int slot = 0; slot < SlotsInUse(view); ++slot) {
        const SlotColumns columns = ParseSlotText(readText(sub, names.SlotName(slot)));
        for (std::size_t c = 0; c < kSlotColumns; ++c) view.columns[c][slot] = columns[c];
    }
}

// Writes the block's centre and slots in use with `write(sub, name, value)`; nothing when the
// block is empty. True when every write succeeded.
template <typename Write>
bool writeBlock(const SlotBlockView<const Integer>& view, const SlotBlockNames& names,
                std::string_view section, Write write) {
    if (*view.count <= 0) return true;
    const std::string sub = subSection(section, names.subKey);
    bool ok = true;
    for (std::size_t i = 0; i < view.center.size(); ++i)
        ok = write(sub, names.center[i], *view.center[i]) && ok;
    for (int slot = 0; slot < SlotsInUse(view); ++slot) {
        SlotColumns columns{};
        for (std::size_t c = 0; c < kSlotColumns; ++c) columns[c] = view.columns[c][slot];
        ok = write(sub, names.SlotName(slot), FormatSlotText(columns)) && ok;
    }
    return ok;
}

void readBlocks(GalaxyType& type, std::string_view section, auto readCentre, auto readText) {
    readBlock(IfsView(type), kIfsNames, section, readCentre, readText);
    // The running sums belong to the points; an empty block leaves none behind.
    if (type.Ifs.IFS_Points == 0) type.Ifs.PointCumPct.fill(0);
    readBlock(AtomView(type), kAtomNames, section, readCentre, readText);
}

// Composite members in use: the count, never beyond the member slots and never below 0.
int membersInUse(const CompositeGalaxy& composite) {
    return std::clamp<int>(composite.CompGalCount, 0, kCompositeMemberSlots);
}

std::string memberName(std::string_view prefix, int k) {
    return std::string(prefix) + std::to_string(k);
}

// --- Writers: write(section, name, value) stores one value and reports success -----------------

auto registryWriter(Registry& registry) {
    return [&registry](std::string_view section, std::string_view name, const SettingValue& value) {
        return registry.RegWriteString(section, name, value, kHiveUser);
    };
}

auto templateWriter(TemplateState& tpl) {
    return [&tpl](std::string_view section, std::string_view name, const SettingValue& value) {
        return tpl.WriteTemplateValue(section, name, value);
    };
}

template <typename Write>
bool writeMainValues(const GalaxyType& type, std::string_view section, Write write) {
    bool ok = true;
    for (const auto& row : GalaxyTypeValues()) ok = write(section, row.name, rowValue(row, type)) && ok;
    return ok;
}

// The registry and a template name the member count and the members differently.
template <typename Write>
bool writeComposite(const CompositeGalaxy& composite, std::string_view section, bool toTemplate,
                    Write write) {
    const std::string_view memberPrefix = toTemplate ? kCompositeMemberTemplateName : kCompositeMemberName;
    bool ok = true;
    for (const auto& row : CompositeValues())
        ok = write(section, toTemplate ? row.TemplateName() : row.name, rowValue(row, composite)) && ok;
    for (int k = 0; k < membersInUse(composite); ++k)
        ok = write(section, memberName(memberPrefix, k), SettingValue(composite.CompGalType[k])) && ok;
    return ok;
}

}  // namespace

void ReadGalaxyTypeFromRegistry(Registry& registry, GalaxyType& type, int index, std::string_view section,
                                Integer hive) {
    const std::string defaultName = DefaultGalaxyTypeName(index);
    for (const auto& row : GalaxyTypeValues())
        readRowFromRegistry(registry, type, row, section, hive, defaultName);
    readBlocks(
        type, section,
        [&](const std::string& sub, std::string_view name, Integer& target) {
            target = registry.GetSettingInt(sub, name, 0, hive);
        },
        [&](const std::string& sub, const std::string& name) {
            return registry.GetSettingString(sub, name, "", hive);
        });
}

void ReadCompositeFromRegistry(Registry& registry, CompositeGalaxy& composite, int index,
                               std::string_view section, Integer hive) {
    const std::string defaultName = DefaultCompositeName(index);
    for (const auto& row : CompositeValues())
        readRowFromRegistry(registry, composite, row, section, hive, defaultName);
    for (int k = 0; k < membersInUse(composite); ++k)
        composite.CompGalType[k] =
            registry.GetSettingInt(section, memberName(kCompositeMemberName, k), 0, hive);
}

bool WriteGalaxyTypeToRegistry(Registry& registry, const GalaxyType& type, std::string_view section) {
    const auto write = registryWriter(registry);
    bool ok = writeMainValues(type, section, write);
    // Each sub-block is deleted before it is written again, so that slots of an earlier, larger
    // count do not linger. A delete that finds nothing is not a failure.
    registry.RegDeleteSubKey(kAppKey, section, kIfsNames.subKey, kHiveUser);
    ok = writeBlock(IfsView(type), kIfsNames, section, write) && ok;
    registry.RegDeleteSubKey(kAppKey, section, kAtomNames.subKey, kHiveUser);
    ok = writeBlock(AtomView(type), kAtomNames, section, write) && ok;
    return ok;
}

bool WriteCompositeToRegistry(Registry& registry, const CompositeGalaxy& composite,
                              std::string_view section) {
    return writeComposite(composite, section, false, registryWriter(registry));
}

void ReadGalaxyTypeFromTemplate(TemplateState& tpl, GalaxyType& type, int index, std::string_view section) {
    const std::string defaultName = DefaultGalaxyTypeName(index);
    for (const auto& row : GalaxyTypeValues()) readRowFromTemplate(tpl, type, row, section, defaultName);
    readBlocks(
        type, section,
        [&](const std::string& sub, std::string_view name, Integer& target) {
            storeText(&target, tpl.ReadTemplateValue(sub, name, "0"));
        },
        [&](const std::string& sub, const std::string& name) {
            return tpl.ReadTemplateValue(sub, name, "");
        });
}

void ReadCompositeFromTemplate(TemplateState& tpl, CompositeGalaxy& composite, int index,
                               std::string_view section) {
    const std::string defaultName = DefaultCompositeName(index);
    for (const auto& row : CompositeValues()) readRowFromTemplate(tpl, composite, row, section, defaultName);
    for (int k = 0; k < membersInUse(composite); ++k)
        storeText(&composite.CompGalType[k],
                  "0" + tpl.ReadTemplateValue(section, memberName(kCompositeMemberTemplateName, k), "0"));
}

bool WriteGalaxyTypeToTemplate(TemplateState& tpl, const GalaxyType& type, std::string_view section) {
    const auto write = templateWriter(tpl);
    bool ok = writeMainValues(type, section, write);
    // The writer opens a new section whenever the section changes, so the type's block is
    // followed by its "\IFS" and "\ATOMIC" sections, each only when it has slots in use.
    ok = writeBlock(IfsView(type), kIfsNames, section, write) && ok;
    ok = writeBlock(AtomView(type), kAtomNames, section, write) && ok;
    return ok;
}

bool WriteCompositeToTemplate(TemplateState& tpl, const CompositeGalaxy& composite,
                              std::string_view section) {
    return writeComposite(composite, section, true, templateWriter(tpl));
}

void LoadAllGalaxyTypes(Registry& registry, SettingsTables& tables, Integer hive) {
    for (int i = 0; i < kUserGalaxyTypes; ++i) {
        ReadGalaxyTypeFromRegistry(registry, tables.GalaxyTypes[i], i, GalaxyTypeSection(i), hive);
        ValidateGalaxyType(tables.GalaxyTypes[i]);
    }
}

void LoadAllComposites(Registry& registry, SettingsTables& tables, Integer hive) {
    for (int c = 0; c < kCompositeCount; ++c) {
        ReadCompositeFromRegistry(registry, tables.Composites[c], c, CompositeSection(c), hive);
        ValidateComposite(tables.Composites[c]);
    }
}

bool SaveAllGalaxyTypes(Registry& registry, SettingsTables& tables) {
    auto batch = registry.Transaction(kHiveUser);
    if (!batch.isOpen()) return false;
    bool ok = true;
    for (int i = 0; i < kUserGalaxyTypes; ++i) {
        ValidateGalaxyType(tables.GalaxyTypes[i]);
        ok = WriteGalaxyTypeToRegistry(registry, tables.GalaxyTypes[i], GalaxyTypeSection(i)) && ok;
    }
    // A failed write leaves the batch uncommitted: leaving this scope rolls the whole save back.
    return ok && batch.commit();
}

namespace {

// Calls `visit(section, name, value)` for every value SaveAllGalaxyTypes and SaveAllComposites write
// for these tables, while it returns true.
template <typename Visit>
void visitRecordValues(SettingsTables& tables, Visit&& visit) {
    bool going = true;
    const auto each = [&](std::string_view section, std::string_view name, const SettingValue& value) {
        going = going && visit(section, name, value);
        return going;
    };
    for (int i = 0; i < kUserGalaxyTypes && going; ++i) {
        const GalaxyType& type = tables.GalaxyTypes[i];
        const std::string section = GalaxyTypeSection(i);
        ValidateGalaxyType(tables.GalaxyTypes[i]);
        writeMainValues(type, section, each);
        writeBlock(IfsView(type), kIfsNames, section, each);
        writeBlock(AtomView(type), kAtomNames, section, each);
    }
    for (int c = 0; c < kCompositeCount && going; ++c)
        writeComposite(tables.Composites[c], CompositeSection(c), false, each);
}

// No stored text is empty with this default: a missing value reads as it.
const SettingValue& absent() {
    static const SettingValue missing(std::string(1, '\0'));
    return missing;
}

}  // namespace

bool RegistryHoldsAllRecords(Registry& registry, SettingsTables& tables) {
    const auto snapshot = registry.ReadSnapshot(kHiveUser);
    bool same = true;
    // Reads stop at the first difference; a missing value never matches.
    visitRecordValues(
        tables, [&](std::string_view section, std::string_view name, const SettingValue& value) {
            same = registry.GetSettingString(section, name, absent(), kHiveUser) == value.text();
            return same;
        });
    return same;
}

MissingRecordValues RecordValuesMissing(Registry& registry, SettingsTables& tables, bool countDiffering) {
    const auto snapshot = registry.ReadSnapshot(kHiveUser);
    MissingRecordValues missing;
    const std::string none = absent().text();
    visitRecordValues(
        tables, [&](std::string_view section, std::string_view name, const SettingValue& value) {
            ++missing.total;
            const std::string stored = registry.GetSettingString(section, name, absent(), kHiveUser);
            if (stored == none)
                missing.values.push_back({std::string(section), std::string(name), value.text()});
            else if (countDiffering && stored != value.text() && !registry.WroteItself(section, name, stored))
                ++missing.differing;
            return true;
        });
    return missing;
}

bool StoreMissingRecordValues(Registry& registry, const std::vector<StoredRecordValue>& values) {
    if (values.empty()) return true;
    auto batch = registry.Transaction(kHiveUser);
    if (!batch.isOpen()) return false;
    const std::string none = absent().text();
    bool ok = true;
    // Read again inside the batch: another program may have saved since the values were found
    // missing, and what it stored stays.
    for (const StoredRecordValue& value : values)
        if (ok && registry.GetSettingString(value.section, value.name, absent(), kHiveUser) == none)
            ok = registry.RegWriteString(value.section, value.name, value.text, kHiveUser);
    return ok && batch.commit();
}

bool SaveAllComposites(Registry& registry, SettingsTables& tables) {
    auto batch = registry.Transaction(kHiveUser);
    if (!batch.isOpen()) return false;
    bool ok = true;
    for (int c = 0; c < kCompositeCount; ++c)
        ok = WriteCompositeToRegistry(registry, tables.Composites[c], CompositeSection(c)) && ok;
    return ok && batch.commit();
}

}  // namespace orv::settings
