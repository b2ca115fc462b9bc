#include "settings/factory_galaxy_types.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "settings/element_tables.h"
#include "settings/factory_composites.h"
#include "settings/factory_galaxy_presets.h"
#include "settings/number_text.h"
#include "settings/value_helpers.h"

namespace orv::settings {
namespace {

using GalaxyField = std::variant<Integer GalaxyType::*, Long GalaxyType::*, Single GalaxyType::*>;

struct ColumnField {
    Integer column;
    GalaxyField field;
};

// Columns 0 to 31 and 35 to 58, in the order they are read. Columns 32 to 34 and 64 to 66 are
// read by nothing.
constexpr std::array<ColumnField, 56> kRecordColumns{{
    {0, &GalaxyType::Radius},        {1, &GalaxyType::Rotation},       {2, &GalaxyType::Distance},
    {3, &GalaxyType::GalStyle},      {4, &GalaxyType::AxisPlane},      {5, &GalaxyType::RadSegs},
    {6, &GalaxyType::RadFill},       {7, &GalaxyType::RadBands},       {8, &GalaxyType::RadBFill},
    {9, &GalaxyType::ColorMult},     {10, &GalaxyType::GHW_Ratio},     {11, &GalaxyType::RadiusExp},
    {12, &GalaxyType::HeightExp},    {13, &GalaxyType::AngleTilt},     {14, &GalaxyType::AngleTInc},
    {15, &GalaxyType::HueStart},     {16, &GalaxyType::HWheelInc},     {17, &GalaxyType::ColorComp},
    {18, &GalaxyType::Profile},      {19, &GalaxyType::NewFreq},       {20, &GalaxyType::NewFrames},
    {21, &GalaxyType::NewExtMult},   {22, &GalaxyType::NovaFreq},      {23, &GalaxyType::NovaFrames},
    {24, &GalaxyType::NovaExtMult},  {25, &GalaxyType::PulsarFreq},    {26, &GalaxyType::PulsarDepth},
    {27, &GalaxyType::PulsarCycles}, {28, &GalaxyType::PulsarFrames},  {29, &GalaxyType::PulsarMinExt},
    {30, &GalaxyType::PulsarMaxExt}, {31, &GalaxyType::PulsarShape},   {35, &GalaxyType::CometFreq},
    {36, &GalaxyType::CometStars},   {37, &GalaxyType::CometOrbit},    {38, &GalaxyType::CometSpeed},
    {39, &GalaxyType::CometSWind},   {40, &GalaxyType::CometCPersist}, {41, &GalaxyType::CometSPersist},
    {42, &GalaxyType::HWC_Start},    {43, &GalaxyType::HWC_End},       {44, &GalaxyType::HWC_Inc},
    {45, &GalaxyType::HueRed},       {46, &GalaxyType::HueGrn},        {47, &GalaxyType::HueBlu},
    {48, &GalaxyType::HueBase},      {49, &GalaxyType::HueBlend},      {50, &GalaxyType::CP_Points},
    {51, &GalaxyType::CP_Steps},     {52, &GalaxyType::CP_B_Pts},      {53, &GalaxyType::CP_B_Exp},
    {54, &GalaxyType::CP_B_Spd},     {55, &GalaxyType::CP_Close},      {56, &GalaxyType::CP_AdvHW},
    {57, &GalaxyType::QG_Force},     {58, &GalaxyType::StdLevels},
}};

// Read only for a type of more than one level; a single-level type keeps the level settings the
// record had.
constexpr std::array<ColumnField, 5> kLevelColumns{{
    {59, &GalaxyType::StdLevDRad},
    {60, &GalaxyType::StdLevHSca},
    {61, &GalaxyType::StdLevB_HS},
    {62, &GalaxyType::StdLevB_A0},
    {63, &GalaxyType::StdLevB_A1},
}};

constexpr Integer kCountColumn = 67;
constexpr Integer kCentreColumn = 68;
constexpr Integer kFirstSlotColumn = 71;
constexpr Integer kColumnsPerSlot = 7;

// Where the point or atom block of a preset goes in its record: the count, the centre, and the
// seven slot arrays in preset column order.
template <typename Block, std::size_t Slots>
struct BlockColumns {
    Integer style;
    Block GalaxyType::*block;
    Integer Block::*count;
    std::array<Integer Block::*, 3> centre;
    std::array<std::array<Integer, Slots> Block::*, kColumnsPerSlot> slots;
};

constexpr BlockColumns<IfsBlock, kIfsPointCount> kIfsColumns{
    8,
    &GalaxyType::Ifs,
    &IfsBlock::IFS_Points,
    {&IfsBlock::IFS_CenterX, &IfsBlock::IFS_CenterY, &IfsBlock::IFS_CenterZ},
    {&IfsBlock::PointLocX, &IfsBlock::PointLocY, &IfsBlock::PointLocZ, &IfsBlock::PointScale,
     &IfsBlock::PointAxis, &IfsBlock::PointAngle, &IfsBlock::PointRelPct},
};

// The structure type comes second in a preset, before the coordinates.
constexpr BlockColumns<MoleculeBlock, kAtomCount> kAtomColumns{
    9,
    &GalaxyType::Molecule,
    &MoleculeBlock::Atoms,
    {&MoleculeBlock::Atom_CenterX, &MoleculeBlock::Atom_CenterY, &MoleculeBlock::Atom_CenterZ},
    {&MoleculeBlock::AtomElement, &MoleculeBlock::AtomType, &MoleculeBlock::AtomX, &MoleculeBlock::AtomY,
     &MoleculeBlock::AtomZ, &MoleculeBlock::AtomRadius, &MoleculeBlock::AtomSymRadius},
};

void ReadColumns(std::string_view preset, GalaxyType& record, const auto& columns) {
    for (const ColumnField& entry : columns)
        std::visit([&](auto member) { ReadPresetColumn(preset, entry.column, record.*member); }, entry.field);
}

// The count is empty (0) unless the preset is of the block's style and its count column starts
// with a positive number. A count beyond the block's slots is cut to them before any slot is
// read: the record is used unvalidated after a factory load, and a larger count would send every
// later reader of the block past its end.
template <typename Block, std::size_t Slots>
void ReadBlock(std::string_view preset, GalaxyType& record, const BlockColumns<Block, Slots>& columns,
               auto&& afterSlot) {
    Block& block = record.*columns.block;
    Integer& count = block.*columns.count;
    count = 0;
    if (!(PresetColumnLeadingNumber(preset, kCountColumn) > 0 && record.GalStyle == columns.style)) return;
    ReadPresetColumn(preset, kCountColumn, count);
    count = ClampInt(count, 0, static_cast<Integer>(Slots));
    for (Integer k = 0; k < 3; ++k)
        ReadPresetColumn(preset, static_cast<Integer>(kCentreColumn + k), block.*columns.centre[k]);
    for (Integer i = 0; i < count; ++i) {
        for (Integer k = 0; k < kColumnsPerSlot; ++k) {
            const auto column = static_cast<Integer>(kFirstSlotColumn + kColumnsPerSlot * i + k);
            ReadPresetColumn(preset, column, (block.*columns.slots[k])[i]);
        }
        afterSlot(block, i);
    }
}

// Stores the converted column when it converts; a column that does not leaves the target alone.
template <typename T>
bool StoreColumn(const std::optional<T>& value, T& target) {
    if (!value) return false;
    target = *value;
    return true;
}

const std::array<FactoryGalaxyEntry, kUserGalaxyTypes>* FactorySet(Integer set) {
    if (set == 0) return &kFactoryGalaxySet0;
    if (set == 1) return &kFactoryGalaxySet1;
    return nullptr;
}

std::string PresetOf(Integer set, Integer n) {
    const auto* entries = FactorySet(set);
    if (entries == nullptr || n < 1 || n > kUserGalaxyTypes) return {};
    return std::string((*entries)[static_cast<std::size_t>(n - 1)].preset);
}

}  // namespace

void InitFactoryGalaxyTables(FactoryGalaxyTables& factory) {
    for (Integer set = 0; set < kFactorySetCount; ++set) {
        const auto& entries = *FactorySet(set);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            factory.FactoryGalaxyNames[set][i] = std::string(entries[i].name);
            factory.FactoryGalaxyPct[set][i] = entries[i].pct;
        }
    }
}

std::string GetFactoryGalaxyPreset(Integer set, Integer n) {
    return PresetOf(set, n);
}

std::string GetFactoryGalaxyPresetSet0(Integer n) {
    return PresetOf(0, n);
}

std::string GetFactoryGalaxyPresetSet1(Integer n) {
    return PresetOf(1, n);
}

bool LoadFactoryGalaxyType(SettingsTables& tables, const FactoryGalaxyTables& factory, Integer set,
                           Integer typeIndex) {
    if (typeIndex < 0 || typeIndex >= kUserGalaxyTypes) return false;
    GalaxyType& record = tables.GalaxyTypes[static_cast<std::size_t>(typeIndex)];
    const std::string preset = GetFactoryGalaxyPreset(set, static_cast<Integer>(typeIndex + 1));

    if (set >= 0 && set < kFactorySetCount) {
        record.UniGalName = factory.FactoryGalaxyNames[set][typeIndex];
        record.UniGalPct = factory.FactoryGalaxyPct[set][typeIndex];
    }
    LoadGalaxyTypePreset(record, preset);
    return true;
}

void LoadGalaxyTypePreset(GalaxyType& record, std::string_view preset) {
    ReadColumns(preset, record, kRecordColumns);
    if (record.StdLevels > 1) ReadColumns(preset, record, kLevelColumns);

    ReadBlock(preset, record, kIfsColumns, [](IfsBlock&, Integer) {});
    ReadBlock(preset, record, kAtomColumns, [](MoleculeBlock& molecule, Integer atom) {
        // The point count follows the structure type; an unknown type keeps the old count.
        if (const auto points = GetAtomTypePointCount(molecule.AtomType[atom]))
            molecule.AtomPoints[atom] = *points;
    });
}

void LoadFactorySet(SettingsTables& tables, const FactoryGalaxyTables& factory, Integer set) {
    for (Integer i = 0; i < kUserGalaxyTypes; ++i) LoadFactoryGalaxyType(tables, factory, set, i);
    LoadFactoryComposites(tables, set);
}

bool ReadPresetColumn(std::string_view preset, Integer column, Integer& target) {
    return StoreColumn(ParseWholeSettingNumber<Integer>(GetCsvField(preset, column)), target);
}

bool ReadPresetColumn(std::string_view preset, Integer column, Long& target) {
    return StoreColumn(ParseWholeSettingNumber<Long>(GetCsvField(preset, column)), target);
}

bool ReadPresetColumn(std::string_view preset, Integer column, Single& target) {
    return StoreColumn(ParseSingleSettingNumber(GetCsvField(preset, column)), target);
}

double PresetColumnLeadingNumber(std::string_view preset, Integer column) {
    return ParseLeadingSettingNumber(GetCsvField(preset, column)).value_or(0);
}

}  // namespace orv::settings
