#include "settings/record_persistence_table.h"

#include <algorithm>

#include "settings/number_text.h"
#include "settings/numeric.h"

namespace orv::settings {
namespace {

template <auto Member>
FieldPtr Field(GalaxyType& type) {
    return &(type.*Member);
}

template <auto Block, auto Member>
FieldPtr BlockField(GalaxyType& type) {
    return &((type.*Block).*Member);
}

template <auto Member>
FieldPtr CompositeField(CompositeGalaxy& composite) {
    return &(composite.*Member);
}

using G = GalaxyType;
using TypeRow = RecordValue<GalaxyType>;

// Value name, field and default of every stored field of a galaxy type, in template order. The
// name's default is formed from the type's index.
const TypeRow kGalaxyTypeValues[] = {
    {"_UniGalName", {}, &Field<&G::UniGalName>, 0, false},
    {"_UniGalPct", {}, &Field<&G::UniGalPct>, 0, true},
    {"Galaxy_HueRed", {}, &Field<&G::HueRed>, 100, false},
    {"Galaxy_HueGrn", {}, &Field<&G::HueGrn>, 100, false},
    {"Galaxy_HueBlu", {}, &Field<&G::HueBlu>, 100, false},
    {"Galaxy_HueBase", {}, &Field<&G::HueBase>, 0, false},
    {"Galaxy_HueBlend", {}, &Field<&G::HueBlend>, 60, false},
    {"Galaxy_Radius", {}, &Field<&G::Radius>, 300, false},
    {"Galaxy_Rotation", {}, &Field<&G::Rotation>, 500, false},
    {"Galaxy_Distance", {}, &Field<&G::Distance>, 400, false},
    {"Galaxy_RadSegs", {}, &Field<&G::RadSegs>, 1, false},
    {"Galaxy_RadFill", {}, &Field<&G::RadFill>, 100, false},
    {"Galaxy_RadBands", {}, &Field<&G::RadBands>, 1, false},
    {"Galaxy_RadBFill", {}, &Field<&G::RadBFill>, 100, false},
    {"Galaxy_ColorMult", {}, &Field<&G::ColorMult>, 1800, false},
    {"Galaxy_NewFreq", {}, &Field<&G::NewFreq>, 400, false},
    {"Galaxy_NewFrames", {}, &Field<&G::NewFrames>, 8, false},
    {"Galaxy_NewExtMult", {}, &Field<&G::NewExtMult>, 100, false},
    {"Galaxy_NovaFreq", {}, &Field<&G::NovaFreq>, 320, false},
    {"Galaxy_NovaFrames", {}, &Field<&G::NovaFrames>, 30, false},
    {"Galaxy_NovaExtMult", {}, &Field<&G::NovaExtMult>, 600, false},
    {"Galaxy_PulsarFreq", {}, &Field<&G::PulsarFreq>, 0, false},
    {"Galaxy_PulsarDepth", {}, &Field<&G::PulsarDepth>, 100, false},
    {"Galaxy_PulsarCycles", {}, &Field<&G::PulsarCycles>, 1, false},
    {"Galaxy_PulsarFrames", {}, &Field<&G::PulsarFrames>, 40, false},
    {"Galaxy_PulsarMinExt", {}, &Field<&G::PulsarMinExt>, 50, false},
    {"Galaxy_PulsarMaxExt", {}, &Field<&G::PulsarMaxExt>, 1000, false},
    {"Galaxy_PulsarShape", {}, &Field<&G::PulsarShape>, 0, false},
    {"Galaxy_CometFreq", {}, &Field<&G::CometFreq>, 400, false},
    {"Galaxy_CometStars", {}, &Field<&G::CometStars>, 60, false},
    {"Galaxy_CometOrbit", {}, &Field<&G::CometOrbit>, 100, false},
    {"Galaxy_CometSpeed", {}, &Field<&G::CometSpeed>, 50, false},
    {"Galaxy_CometSWind", {}, &Field<&G::CometSWind>, 200, false},
    {"Galaxy_CometSPersist", {}, &Field<&G::CometSPersist>, 0.95, false},
    {"Galaxy_CometCPersist", {}, &Field<&G::CometCPersist>, 0.9975, false},
    {"Galaxy_HWC_Start", {}, &Field<&G::HWC_Start>, 140, false},
    {"Galaxy_HWC_End", {}, &Field<&G::HWC_End>, 220, false},
    {"Galaxy_HWC_Inc", {}, &Field<&G::HWC_Inc>, 0, false},
    {"Galaxy_GHW_Ratio", {}, &Field<&G::GHW_Ratio>, 0.3, false},
    {"Galaxy_RadiusExp", {}, &Field<&G::RadiusExp>, 1.15, false},
    {"Galaxy_HeightExp", {}, &Field<&G::HeightExp>, 2, false},
    {"Galaxy_AngleTilt", {}, &Field<&G::AngleTilt>, 170, false},
    {"Galaxy_AngleTInc", {}, &Field<&G::AngleTInc>, 0, false},
    {"Galaxy_HWheelInc", {}, &Field<&G::HWheelInc>, 0.005, false},
    {"Galaxy_GalStyle", {}, &Field<&G::GalStyle>, 0, false},
    {"Galaxy_AxisPlane", {}, &Field<&G::AxisPlane>, 0, false},
    {"Galaxy_ColorComp", {}, &Field<&G::ColorComp>, 3, false},
    {"Galaxy_HueStart", {}, &Field<&G::HueStart>, 240, false},
    {"Galaxy_Profile", {}, &Field<&G::Profile>, 0, false},
    {"Galaxy_CP_Points", {}, &Field<&G::CP_Points>, 8, false},
    {"Galaxy_CP_Steps", {}, &Field<&G::CP_Steps>, 500, false},
    {"Galaxy_CP_B_Pts", {}, &Field<&G::CP_B_Pts>, 1, false},
    {"Galaxy_CP_B_Exp", {}, &Field<&G::CP_B_Exp>, 100, false},
    {"Galaxy_CP_B_Spd", {}, &Field<&G::CP_B_Spd>, 0, false},
    {"Galaxy_CP_Close", {}, &Field<&G::CP_Close>, 1, false},
    {"Galaxy_CP_AdvHW", {}, &Field<&G::CP_AdvHW>, 0, false},
    {"Galaxy_QG_Force", {}, &Field<&G::QG_Force>, 5, false},
    {"Galaxy_StdLevels", {}, &Field<&G::StdLevels>, 1, false},
    {"Galaxy_StdLevDRad", {}, &Field<&G::StdLevDRad>, 300, false},
    {"Galaxy_StdLevHSca", {}, &Field<&G::StdLevHSca>, 1, false},
    {"Galaxy_StdLevB_HS", {}, &Field<&G::StdLevB_HS>, 0, false},
    {"Galaxy_StdLevB_A0", {}, &Field<&G::StdLevB_A0>, 0, false},
    {"Galaxy_StdLevB_A1", {}, &Field<&G::StdLevB_A1>, 0, false},
    {"Galaxy_IFS_Points", {}, &BlockField<&G::Ifs, &IfsBlock::IFS_Points>, 0, false},
    {"Galaxy_Atoms", {}, &BlockField<&G::Molecule, &MoleculeBlock::Atoms>, 0, false},
};

using C = CompositeGalaxy;
// The registry and a template name the member count differently.
const RecordValue<CompositeGalaxy> kCompositeValues[] = {
    {"_CompGalName", {}, &CompositeField<&C::CompGalName>, 0, false},
    {"_CompGalPct", {}, &CompositeField<&C::CompGalPct>, 0, true},
    {"CompGal_Count", "_CompGalCount", &CompositeField<&C::CompGalCount>, 0, true},
};

constexpr int kColumnWidth = 5;

}  // namespace

std::span<const RecordValue<GalaxyType>> GalaxyTypeValues() {
    return kGalaxyTypeValues;
}
std::span<const RecordValue<CompositeGalaxy>> CompositeValues() {
    return kCompositeValues;
}

std::string DefaultGalaxyTypeName(int index) {
    return "< Galaxy Profile " + std::to_string(index + 1) + " >";
}
std::string DefaultCompositeName(int index) {
    return "< Composite Galaxy " + std::to_string(index + 1) + " >";
}

std::string GalaxyTypeSection(int index) {
    return "Universe\\Galaxy" + std::to_string(index);
}
std::string CompositeSection(int index) {
    return "Universe\\CompGal" + std::to_string(index);
}

std::string SlotBlockNames::SlotName(int slot) const {
    std::string digits = std::to_string(slot);
    if (static_cast<int>(digits.size()) < slotDigits) digits.insert(0, slotDigits - digits.size(), '0');
    return std::string(slotPrefix) + digits;
}

std::string FormatSlotText(const SlotColumns& columns) {
    std::string text = "*";
    for (Integer value : columns) {
        // Validated values (0 to 9999) always fit. A record written unvalidated could hold -10000
        // or less, whose six characters would shift every later column; such a value reads back
        // as -9999 instead, which validation turns into 0 just as it would the value itself.
        const std::string digits = std::to_string(std::max<int>(value, -9999));
        text.append(kColumnWidth - std::min<std::size_t>(digits.size(), kColumnWidth), ' ');
        text += digits;
    }
    return text;
}

SlotColumns ParseSlotText(std::string_view text) {
    SlotColumns columns{};
    for (std::size_t c = 0; c < kSlotColumns; ++c) {
        const std::size_t start = 1 + c * kColumnWidth;
        std::string column;
        if (start < text.size())
            for (char ch : text.substr(start, kColumnWidth))
                if (ch != ' ') column += ch;
        const auto number = ParseLeadingSettingNumber(column);
        columns[c] = number ? Nearest16(*number) : Integer{0};
    }
    return columns;
}

}  // namespace orv::settings
