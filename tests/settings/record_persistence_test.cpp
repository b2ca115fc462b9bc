/*
 * Checks that galaxy type and composite records come back unchanged after a write and a read
 * through the settings store, and through template files. It also checks that loads clamp counts
 * and validate values, and that a save either lands whole or leaves the store as it was. Each test
 * gets a fresh FailingStore, a Registry bound to it, heap SettingsTables and a temporary folder.
 * Tests look at raw stored values in hive 1 through stored() and plant them with seed(), bypassing
 * the Registry. The machine-wide test seeds hive 0 instead.
 */
#include "settings/record_persistence.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "persistence_test_support.h"
#include "platform/memory_store.h"
#include "settings/galaxy_type_fields.h"
#include "settings/record_persistence_table.h"

namespace orv::settings {
namespace {

using test::FileBytes;
using test::TempFolder;
using test::WriteFileBytes;
using testing::ExpectSameStoredFields;
using testing::FillDistinct;
using testing::WithCrLf;

// A store whose writes start failing after a given number, to see a save fail part way through.
class FailingStore : public platform::MemoryStore {
public:
    // Writes still allowed; the default of 1 << 30 is never reached unless a test lowers it.
    int writesLeft = 1 << 30;
    bool write(int hive, std::string_view key, std::string_view name, std::string_view value) override {
        // Post-decrement: with writesLeft = 5 the first five writes pass, and the sixth and every
        // later one return false without touching the store.
        if (writesLeft-- <= 0) return false;
        return MemoryStore::write(hive, key, name, value);
    }
};

// Members are built in declaration order, so the store exists before registry is bound to it;
// reordering them would hand the Registry an unbuilt store.
class RecordPersistenceTest : public ::testing::Test {
protected:
    FailingStore store;
    Registry registry{store};
    std::unique_ptr<SettingsTables> tables = std::make_unique<SettingsTables>();
    TempFolder folder;

    std::string stored(const std::string& section, const char* name) {
        return store.read(1, SettingsKey(kAppKey, section), name).value_or("<none>");
    }
    // Plants a value directly under the same key form a load reads, so tests can set up stored
    // texts the writer would never produce.
    void seed(const std::string& section, const char* name, const char* value, int hive = 1) {
        store.seed(hive, SettingsKey(kAppKey, section), name, value);
    }
};

// 65 rows with 65 distinct names and 65 distinct field addresses mean no field is stored twice or
// under two names.
TEST_F(RecordPersistenceTest, TheValueTableNamesEveryStoredFieldOnce) {
    GalaxyType type;
    std::set<std::string_view> names;
    std::set<const void*> fields;
    for (const auto& row : GalaxyTypeValues()) {
        names.insert(row.name);
        fields.insert(std::visit([](auto* f) -> const void* { return f; }, row.field(type)));
    }
    EXPECT_EQ(GalaxyTypeValues().size(), 65u);
    EXPECT_EQ(names.size(), 65u);
    EXPECT_EQ(fields.size(), 65u);
    // The table ends with the atom count, matching the template check that finds Galaxy_IFS_Points
    // and Galaxy_Atoms as its last two lines in that order.
    EXPECT_EQ(GalaxyTypeValues().back().name, "Galaxy_Atoms");
}

// Because FillDistinct gives every field its own value, a value read back into the wrong field
// shows up as a mismatch.
TEST_F(RecordPersistenceTest, EveryStoredFieldRoundTripsThroughTheStore) {
    GalaxyType written;
    FillDistinct(written, 3);
    ASSERT_TRUE(WriteGalaxyTypeToRegistry(registry, written, "Universe\\Galaxy3"));
    GalaxyType read;
    ReadGalaxyTypeFromRegistry(registry, read, 3, "Universe\\Galaxy3", kHiveUser);
    ExpectSameStoredFields(written, read);

    CompositeGalaxy composite;
    composite.CompGalName = "Twin spirals";
    composite.CompGalPct = 1234;
    composite.CompGalCount = 50;
    // k * 7 % 50 gives 0, 7, 14 … 49, then 6, 13 …, so neighbouring member slots differ and all
    // stay below 50.
    for (int k = 0; k < kCompositeMemberSlots; ++k)
        composite.CompGalType[k] = static_cast<Integer>(k * 7 % 50);
    ASSERT_TRUE(WriteCompositeToRegistry(registry, composite, "Universe\\CompGal2"));
    CompositeGalaxy back;
    ReadCompositeFromRegistry(registry, back, 2, "Universe\\CompGal2", kHiveUser);
    EXPECT_EQ(back.CompGalName, "Twin spirals");
    EXPECT_EQ(back.CompGalPct, 1234);
    EXPECT_EQ(back.CompGalCount, 50);
    EXPECT_EQ(back.CompGalType, composite.CompGalType);
}

TEST_F(RecordPersistenceTest, EveryStoredFieldRoundTripsThroughATemplate) {
    TemplateState tpl;
    tpl.TemplatePath = folder.File("all.orv");
    GalaxyType written;
    FillDistinct(written, 4);
    // Leading and trailing blanks and brackets in a value must survive, and a bracket in a value
    // must not be taken for a section heading.
    written.UniGalName = "  blanks kept [and] a bracket  ";
    CompositeGalaxy composite;
    // A CR LF inside a name must come back as part of the name, not end the line.
    composite.CompGalName = "Pair\r\nof [two]";
    composite.CompGalPct = 77;
    composite.CompGalCount = 3;
    // Only three members are set; the remaining slots are zero-initialised, and a member type may
    // repeat.
    composite.CompGalType = {{4, 4, 9}};
    ASSERT_TRUE(WriteGalaxyTypeToTemplate(tpl, written, "UniGal4"));
    ASSERT_TRUE(WriteCompositeToTemplate(tpl, composite, "CompGal0"));
    // The file is read back only after the output has closed without error.
    ASSERT_TRUE(tpl.CloseTemplateOutput());

    GalaxyType read;
    CompositeGalaxy back;
    ReadGalaxyTypeFromTemplate(tpl, read, 4, "UniGal4");
    ReadCompositeFromTemplate(tpl, back, 0, "CompGal0");
    ExpectSameStoredFields(written, read);
    EXPECT_EQ(back.CompGalName, composite.CompGalName);
    EXPECT_EQ(back.CompGalPct, 77);
    EXPECT_EQ(back.CompGalCount, 3);
    EXPECT_EQ(back.CompGalType, composite.CompGalType);

    // One block per section, each heading once, in the order type, points, atoms.
    const std::string text = FileBytes(tpl.TemplatePath);
    // Each heading is searched with the CR LF before it and its first key after it, so a match
    // also shows the heading stands on its own line and its block starts with that key.
    const auto type = text.find("\r\n[UniGal4]\r\n_UniGalName=");
    const auto ifs = text.find("\r\n[UniGal4\\IFS]\r\nIFS_CenterX=");
    const auto atoms = text.find("\r\n[UniGal4\\ATOMIC]\r\nAtom_CenterX=");
    const auto comp = text.find("\r\n[CompGal0]\r\n_CompGalName=");
    // npos is the largest size_t, so the chain of comparisons plus comp != npos holds only when
    // all four blocks are present and in this order.
    EXPECT_TRUE(type < ifs && ifs < atoms && atoms < comp && comp != std::string::npos);
    // FillDistinct fills both blocks, so the counts are the full 5 points and 32 atoms.
    EXPECT_NE(text.find("Galaxy_IFS_Points=5\r\nGalaxy_Atoms=32\r\n"), std::string::npos);
    // The last of the 32 atom slots is named with two digits, and every slot text starts with "*".
    EXPECT_NE(text.find("Atom_P31=*"), std::string::npos);
}

// A small ratio is stored and written to a template as decimal text, as every number is.
TEST_F(RecordPersistenceTest, SmallDecimalsAreStoredAsDecimalText) {
    GalaxyType type;
    type.GHW_Ratio = 0.0001f;
    ASSERT_TRUE(WriteGalaxyTypeToRegistry(registry, type, "Universe\\Galaxy6"));
    // The stored text is plain decimal, not an exponent form such as "1e-04".
    EXPECT_EQ(stored("Universe\\Galaxy6", "Galaxy_GHW_Ratio"), "0.0001");
    TemplateState tpl;
    tpl.TemplatePath = folder.File("small.orv");
    ASSERT_TRUE(WriteGalaxyTypeToTemplate(tpl, type, "UniGal6"));
    ASSERT_TRUE(tpl.CloseTemplateOutput());
    EXPECT_NE(FileBytes(tpl.TemplatePath).find("\r\nGalaxy_GHW_Ratio=0.0001\r\n"), std::string::npos);
}

// Nothing is seeded, so every value comes from the defaults; profile and composite names are
// numbered from 1.
TEST_F(RecordPersistenceTest, AnEmptyStoreLoadsDefaults) {
    LoadAllGalaxyTypes(registry, *tables, kHiveUser);
    LoadAllComposites(registry, *tables, kHiveUser);
    const GalaxyType& t = tables->GalaxyTypes[0];
    EXPECT_EQ(t.UniGalName, "< Galaxy Profile 1 >");
    EXPECT_EQ(tables->GalaxyTypes[49].UniGalName, "< Galaxy Profile 50 >");
    EXPECT_EQ(t.StdLevels, 1);
    EXPECT_EQ(t.StdLevDRad, 300);
    EXPECT_EQ(t.HueBlend, 60);
    EXPECT_EQ(t.ColorMult, 1800);
    EXPECT_EQ(t.CometSPersist, 0.95f);
    EXPECT_EQ(t.CometCPersist, 0.9975f);
    EXPECT_EQ(t.HWheelInc, 0.005f);
    EXPECT_EQ(t.ColorComp, 3);
    EXPECT_EQ(t.CP_Close, 1);
    EXPECT_EQ(t.Ifs.IFS_Points, 0);
    EXPECT_EQ(tables->GalaxyTypes[50].UniGalName, "");  // composite stand-ins are never loaded
    EXPECT_EQ(tables->Composites[15].CompGalName, "< Composite Galaxy 16 >");
    EXPECT_EQ(tables->Composites[15].CompGalCount, 0);
}

// The same hand-written template, once with LF and once with CR LF line ends, must give identical
// records. Each slot line is "*" followed by seven columns of five characters. Composite members
// in a template are named GalaxyIndex_n, unlike CompGal_Typen in the store.
TEST_F(RecordPersistenceTest, LfAndCrLfTemplatesGiveTheSameRecords) {
    const std::string lf =
        "\n[UniGal0]\n_UniGalName=Hand made\n_UniGalPct=25\nGalaxy_Radius=1234\nGalaxy_CometCPersist=0.9\n"
        "Galaxy_GalStyle=8\nGalaxy_IFS_Points=2\nGalaxy_Atoms=1\n"
        "\n[UniGal0\\IFS]\nIFS_CenterX=10\nIFS_CenterY=20\nIFS_CenterZ=30\n"
        "IFS_P0=* 5000 2500    0   50    1   90  100\nIFS_P1=*  100  200  300   40    2  180   50\n"
        "\n[UniGal0\\ATOMIC]\nAtom_CenterX=1\nAtom_CenterY=2\nAtom_CenterZ=3\n"
        "Atom_P00=*    6  400  500  600    2   30    0\n"
        "\n[CompGal0]\n_CompGalName=Mix\n_CompGalPct=15\n_CompGalCount=2\nGalaxyIndex_0=7\nGalaxyIndex_1=3\n";
    GalaxyType types[2];
    CompositeGalaxy composites[2];
    int i = 0;
    // i picks the record each of the two texts fills.
    for (const std::string& text : {lf, WithCrLf(lf)}) {
        WriteFileBytes(folder.File("hand.orv"), text);
        TemplateState tpl;
        tpl.TemplatePath = folder.File("hand.orv");
        ReadGalaxyTypeFromTemplate(tpl, types[i], 0, "UniGal0");
        ReadCompositeFromTemplate(tpl, composites[i], 0, "CompGal0");
        ++i;
    }
    ExpectSameStoredFields(types[0], types[1]);
    const GalaxyType& t = types[1];
    EXPECT_EQ(t.UniGalName, "Hand made");
    EXPECT_EQ(t.UniGalPct, 25);
    EXPECT_EQ(t.Radius, 1234);
    EXPECT_EQ(t.CometCPersist, 0.9f);
    EXPECT_EQ(t.Rotation, 500);  // absent: the default
    EXPECT_EQ(t.Ifs.IFS_CenterZ, 30);
    EXPECT_EQ(t.Ifs.PointLocX[0], 5000);
    EXPECT_EQ(t.Ifs.PointRelPct[1], 50);
    EXPECT_EQ(t.Molecule.AtomElement[0], 6);
    EXPECT_EQ(t.Molecule.AtomType[0], 2);
    EXPECT_EQ(t.Molecule.AtomZ[0], 600);
    EXPECT_EQ(composites[1].CompGalName, "Mix");
    EXPECT_EQ(composites[0].CompGalType[0], 7);
    EXPECT_EQ(composites[1].CompGalType[1], 3);
}

// Each of the seven columns takes five characters, a blank and a right-aligned number, after the
// leading "*": 1 + 7 × 5 = 36 characters.
TEST_F(RecordPersistenceTest, PointAndAtomTexts) {
    EXPECT_EQ(FormatSlotText({5000, 2500, 0, 50, 1, 90, 100}), "* 5000 2500    0   50    1   90  100");
    EXPECT_EQ(FormatSlotText({6, 400, 500, 600, 2, 30, 0}), "*    6  400  500  600    2   30    0");
    // Unvalidated values must not shift the later columns.
    EXPECT_EQ(FormatSlotText({-32768, 32767, -1, 0, 0, 0, 7}).size(), 36u);
    // -32768 needs six characters, so it is written as -9999, which fits a column and is read back
    // as such; 32767 fits and comes back unchanged.
    EXPECT_EQ(ParseSlotText(FormatSlotText({-32768, 32767, -1, 0, 0, 0, 7})),
              (SlotColumns{-9999, 32767, -1, 0, 0, 0, 7}));

    struct Case {
        const char* text;
        SlotColumns columns;
    };
    // After the "*", the text is cut into five-character slices. " 1 2 3 4 5 6 7 8 9 1 2 3" gives
    // " 1 2 ", "3 4 5", " 6 7 ", "8 9 1" and " 2 3", read as 12, 345, 67, 891 and 23. "99999"
    // saturates to the 16-bit maximum, 32767.
    const Case cases[] = {
        {"", {}},
        {"*", {}},
        {"*   12", {12, 0, 0, 0, 0, 0, 0}},                           // short: the rest are 0
        {"*  1.5  2.5 12ab    -    x", {2, 2, 12, 0, 0, 0, 0}},       // halves to even; leading number only
        {"* 1 2 3 4 5 6 7 8 9 1 2 3", {12, 345, 67, 891, 23, 0, 0}},  // blanks inside a column removed
        {"*99999    1    2    3    4    5    6", {32767, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSlotText(c.text), c.columns) << '"' << c.text << '"';
}

// The store holds the tables exactly when saving them would change nothing a load reads: any value
// missing or different, in a main value, a point, an atom or a composite member, makes it false.
TEST_F(RecordPersistenceTest, TheStoreHoldsTheTablesOnlyWhenEveryValueMatches) {
    // Each user type gets a different seed, so no two records in the store share their values.
    for (int i = 0; i < kUserGalaxyTypes; ++i) FillDistinct(tables->GalaxyTypes[i], i + 1);
    for (int c = 0; c < kCompositeCount; ++c) {
        tables->Composites[c].CompGalCount = 3;
        for (int k = 0; k < 3; ++k) tables->Composites[c].CompGalType[k] = static_cast<Integer>(c + k);
    }
    EXPECT_FALSE(RegistryHoldsAllRecords(registry, *tables));  // nothing stored yet
    ASSERT_TRUE(SaveAllGalaxyTypes(registry, *tables) && SaveAllComposites(registry, *tables));
    EXPECT_TRUE(RegistryHoldsAllRecords(registry, *tables));

    struct Case {
        std::string section;
        const char* name;
    };
    const Case cases[] = {{"Universe\\Galaxy0", "_UniGalName"},
                          {"Universe\\Galaxy49\\IFS", "IFS_P1"},
                          {"Universe\\Galaxy7\\ATOMIC", "Atom_P00"},
                          {"Universe\\CompGal15", "CompGal_Type2"}};
    // Each case overwrites one saved value with "9", which differs from what was saved, and the
    // check turns false. Restoring the saved text makes it true again. Together the cases cover a
    // main value, a point, an atom and a composite member.
    for (const Case& c : cases) {
        const std::string before = stored(c.section, c.name);
        ASSERT_NE(before, "<none>") << c.section << " " << c.name;
        seed(c.section, c.name, "9");
        EXPECT_FALSE(RegistryHoldsAllRecords(registry, *tables)) << c.section << " " << c.name;
        seed(c.section, c.name, before.c_str());
        EXPECT_TRUE(RegistryHoldsAllRecords(registry, *tables)) << c.section << " " << c.name;
    }
}

// A second save with 3 points and no atoms must remove IFS_P3 onward and the whole atom section,
// centres included. The centres of the point block, still in use, remain.
TEST_F(RecordPersistenceTest, SavingFewerPointsLeavesOnlyThoseInTheStore) {
    GalaxyType type;
    FillDistinct(type, 1);
    WriteGalaxyTypeToRegistry(registry, type, "Universe\\Galaxy0");
    type.Ifs.IFS_Points = 3;
    type.Molecule.Atoms = 0;
    WriteGalaxyTypeToRegistry(registry, type, "Universe\\Galaxy0");
    EXPECT_NE(stored("Universe\\Galaxy0\\IFS", "IFS_P2"), "<none>");
    EXPECT_EQ(stored("Universe\\Galaxy0\\IFS", "IFS_P3"), "<none>");
    EXPECT_NE(stored("Universe\\Galaxy0\\IFS", "IFS_CenterY"), "<none>");
    EXPECT_EQ(stored("Universe\\Galaxy0\\ATOMIC", "Atom_CenterX"), "<none>");
    EXPECT_EQ(stored("Universe\\Galaxy0\\ATOMIC", "Atom_P00"), "<none>");
    EXPECT_EQ(stored("Universe\\Galaxy0", "Galaxy_Atoms"), "0");
}

// Every point and atom slot is seeded, so the count alone decides how many are read. A count of 9
// reads the 5 point slots and 40 reads the 32 atom slots. A negative count reads no slots but
// still reads the centres.
TEST_F(RecordPersistenceTest, StoredCountsOnlyReachTheSlotsTheyMayIndex) {
    struct Case {
        const char* name;
        const char* ifsPoints;
        const char* atoms;
        int pointsRead;  // points 0..n-1 come from the store; the rest keep their contents
        int atomsRead;
        bool cleared;  // a count of 0 clears the block without reading it
    };
    const Case cases[] = {
        {"in range", "2", "3", 2, 3, false},
        {"too large", "9", "40", 5, 32, false},
        {"negative", "-4", "-1", 0, 0, false},
        {"zero", "0", "0", 0, 0, true},
    };
    for (const Case& c : cases) {
        seed("Universe\\Galaxy7", "Galaxy_IFS_Points", c.ifsPoints);
        seed("Universe\\Galaxy7", "Galaxy_Atoms", c.atoms);
        seed("Universe\\Galaxy7\\IFS", "IFS_CenterX", "44");
        seed("Universe\\Galaxy7\\ATOMIC", "Atom_CenterZ", "55");
        for (int p = 0; p < kIfsPointCount; ++p)
            seed("Universe\\Galaxy7\\IFS", ("IFS_P" + std::to_string(p)).c_str(), "*  111");
        for (int a = 0; a < kAtomCount; ++a)
            seed("Universe\\Galaxy7\\ATOMIC", kAtomNames.SlotName(a).c_str(), "*  222");
        GalaxyType type;
        // -1 marks slots the read leaves untouched.
        type.Ifs.PointLocX.fill(-1);
        type.Ifs.PointCumPct.fill(-1);
        type.Molecule.AtomElement.fill(-1);
        ReadGalaxyTypeFromRegistry(registry, type, 7, "Universe\\Galaxy7", kHiveUser);
        for (int p = 0; p < kIfsPointCount; ++p)
            EXPECT_EQ(type.Ifs.PointLocX[p], p < c.pointsRead ? 111 : (c.cleared ? 0 : -1)) << c.name << p;
        for (int a = 0; a < kAtomCount; ++a)
            EXPECT_EQ(type.Molecule.AtomElement[a], a < c.atomsRead ? 222 : (c.cleared ? 0 : -1))
                << c.name << a;
        // Only a zero count clears the centres; the negative case still reads 44 and 55 from the
        // store.
        EXPECT_EQ(type.Ifs.IFS_CenterX, c.cleared ? 0 : 44) << c.name;
        EXPECT_EQ(type.Molecule.Atom_CenterZ, c.cleared ? 0 : 55) << c.name;
        // PointCumPct is not among the values read from a slot, so only the clearing for a zero
        // count changes it.
        EXPECT_EQ(type.Ifs.PointCumPct[0], c.cleared ? 0 : -1) << c.name;
    }
}

// All 60 member names are seeded, so the count decides what is read: "60" is held to the 50 slots
// and "-2" reads none.
TEST_F(RecordPersistenceTest, CompositeMembersStopAtTheirCountAndTheSlots) {
    for (int k = 0; k < 60; ++k)
        seed("Universe\\CompGal1", ("CompGal_Type" + std::to_string(k)).c_str(), "9");
    struct Case {
        const char* count;
        int membersRead;
    };
    CompositeGalaxy composite;
    // The same composite is reused, with its members reset to -1 before each read, so every case
    // shows only what that read wrote.
    for (const Case& c : {Case{"3", 3}, Case{"60", 50}, Case{"-2", 0}}) {
        seed("Universe\\CompGal1", "CompGal_Count", c.count);
        composite.CompGalType.fill(-1);
        ReadCompositeFromRegistry(registry, composite, 1, "Universe\\CompGal1", kHiveUser);
        for (int k = 0; k < kCompositeMemberSlots; ++k)
            EXPECT_EQ(composite.CompGalType[k], k < c.membersRead ? 9 : -1) << c.count << ' ' << k;
    }
    // A smaller count written later leaves the old members in the store; they are never read.
    composite.CompGalCount = 2;
    WriteCompositeToRegistry(registry, composite, "Universe\\CompGal1");
    // The write with count 2 does not delete CompGal_Type4 from the earlier seeding.
    EXPECT_EQ(stored("Universe\\CompGal1", "CompGal_Type4"), "9");
}

TEST_F(RecordPersistenceTest, TemplateTextsConvertOrLeaveTheField) {
    struct Case {
        const char* value;  // of _CompGalCount, read with "0" in front
        Integer count;      // the count in memory is 4 before the read
    };
    // The value is read with "0" in front and must then be a whole number that fits the field. ""
    // becomes "0", giving 0, and "2.5" rounds to 2. "0abc", "0 3" and "099999" are refused, and
    // each refusal leaves the 4.
    const Case cases[] = {{"", 0}, {"7", 7}, {"2.5", 2}, {"abc", 4}, {" 3", 4}, {"99999", 4}};
    for (const Case& c : cases) {
        WriteFileBytes(folder.File("c.orv"),
                       std::string("\r\n[CompGal0]\r\n_CompGalCount=") + c.value + "\r\n");
        TemplateState tpl;
        tpl.TemplatePath = folder.File("c.orv");
        CompositeGalaxy composite;
        composite.CompGalCount = 4;
        ReadCompositeFromTemplate(tpl, composite, 0, "CompGal0");
        EXPECT_EQ(composite.CompGalCount, c.count) << '"' << c.value << '"';
        EXPECT_EQ(composite.CompGalName, "< Composite Galaxy 1 >");
    }
    WriteFileBytes(folder.File("t.orv"),
                   "\r\n[UniGal0]\r\n_UniGalPct=\r\nGalaxy_Radius=x\r\nGalaxy_RadFill=55.25\r\n");
    TemplateState tpl;
    tpl.TemplatePath = folder.File("t.orv");
    GalaxyType type;
    type.UniGalPct = 9;
    type.Radius = 7;
    ReadGalaxyTypeFromTemplate(tpl, type, 0, "UniGal0");
    EXPECT_EQ(type.UniGalPct, 0);
    EXPECT_EQ(type.Radius, 7);
    EXPECT_EQ(type.RadFill, 55.25f);
}

// A load validates what it reads: GalStyle 12 becomes 9, 9 points become 5, and a composite count
// of 50 becomes 49. Saving types validates the tables in memory as well as the stored text.
TEST_F(RecordPersistenceTest, LoadsValidateEveryRecordAndTypeSavesValidateMemory) {
    seed("Universe\\Galaxy2", "Galaxy_GalStyle", "12");
    seed("Universe\\Galaxy2", "Galaxy_IFS_Points", "9");
    seed("Universe\\CompGal3", "CompGal_Count", "50");
    LoadAllGalaxyTypes(registry, *tables, kHiveUser);
    LoadAllComposites(registry, *tables, kHiveUser);
    EXPECT_EQ(tables->GalaxyTypes[2].GalStyle, 9);
    EXPECT_EQ(tables->GalaxyTypes[2].Ifs.IFS_Points, 5);
    EXPECT_EQ(tables->Composites[3].CompGalCount, 49);

    tables->GalaxyTypes[2].Radius = 99999;
    tables->Composites[3].CompGalPct = -5;
    ASSERT_TRUE(SaveAllGalaxyTypes(registry, *tables));
    ASSERT_TRUE(SaveAllComposites(registry, *tables));
    // The clamp to 30000 is visible in the table itself, not only in the stored text.
    EXPECT_EQ(tables->GalaxyTypes[2].Radius, 30000);
    EXPECT_EQ(stored("Universe\\Galaxy2", "Galaxy_Radius"), "30000");
    // Composites are written as they stand; the next load validates them.
    EXPECT_EQ(stored("Universe\\CompGal3", "_CompGalPct"), "-5");
}

// After a first save, both saves fail part way: types after 100 writes and composites after 5.
// Every checked value and the count of stored values must match the first save, so a failed save
// leaves nothing of itself behind.
TEST_F(RecordPersistenceTest, AFullSaveIsOneBatch) {
    FillDistinct(tables->GalaxyTypes[0], 1);
    ASSERT_TRUE(SaveAllGalaxyTypes(registry, *tables));
    ASSERT_TRUE(SaveAllComposites(registry, *tables));
    const std::string before = stored("Universe\\Galaxy49", "_UniGalName");
    const std::size_t valuesBefore = store.valueCount(1);

    // The store fails part way through: nothing of the new save may remain.
    tables->GalaxyTypes[0].UniGalName = "changed";
    tables->GalaxyTypes[49].UniGalName = "changed too";
    tables->Composites[0].CompGalName = "changed";
    store.writesLeft = 100;
    EXPECT_FALSE(SaveAllGalaxyTypes(registry, *tables));
    store.writesLeft = 5;
    EXPECT_FALSE(SaveAllComposites(registry, *tables));
    EXPECT_EQ(stored("Universe\\Galaxy0", "_UniGalName"), "Galaxy name 101");
    EXPECT_EQ(stored("Universe\\Galaxy49", "_UniGalName"), before);
    // The first save stored composite 0 with its empty name, and the failed save must not replace
    // it with "changed".
    EXPECT_EQ(stored("Universe\\CompGal0", "_CompGalName"), "");
    EXPECT_EQ(store.valueCount(1), valuesBefore);
}

// Records are loaded from the machine-wide hive 0. Saving a change afterwards leaves hive 0 as it
// was, and the point text stored there stays intact.
TEST_F(RecordPersistenceTest, MachineWideBranchIsOnlyRead) {
    seed("Universe\\Galaxy5", "Galaxy_IFS_Points", "1", 0);
    seed("Universe\\Galaxy5\\IFS", "IFS_P0", "*    1    2    3    4    1    6    7", 0);
    seed("Universe\\CompGal5", "_CompGalName", "Shared", 0);
    LoadAllGalaxyTypes(registry, *tables, kHiveMachine);
    LoadAllComposites(registry, *tables, kHiveMachine);
    EXPECT_EQ(tables->GalaxyTypes[5].Ifs.PointLocZ[0], 3);
    EXPECT_EQ(tables->Composites[5].CompGalName, "Shared");
    tables->GalaxyTypes[5].Ifs.IFS_Points = 0;
    ASSERT_TRUE(SaveAllGalaxyTypes(registry, *tables));
    EXPECT_EQ(store.read(0, SettingsKey(kAppKey, "Universe\\Galaxy5\\IFS"), "IFS_P0"),
              "*    1    2    3    4    1    6    7");
}

}  // namespace
}  // namespace orv::settings
