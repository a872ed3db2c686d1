// The scene module reads and writes every kind of field the registry describes, and a value that does not fit
// names its place inside the field and changes nothing.
#include "scene_test_types.h"

#include "platform/scene/field_json.h"

using namespace mg;
using namespace mg::scene_test;

namespace {

// Takes fields of the Mover class by name from the registry and runs values through readField and
// writeField. A table sends one value of each plain kind in and back out, and separate tests check
// what a value that does not fit leaves behind, how enums are read, and what the field
// descriptions say.
const FieldInfo& moverField(const char* name) {
    const FieldInfo* f = Registry::global().find("Mover")->field(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
}

}  // namespace

struct FieldJsonCase {
    const char* field;
    // Must be in the writer's own form, since it serves as both input and expected output: the
    // enum is given as "Run", not as its number.
    const char* written;  // as the writer gives it back
};

class FieldJsonRoundTrip : public ::testing::TestWithParam<FieldJsonCase> {};

TEST_P(FieldJsonRoundTrip, WritesBackWhatItRead) {
    const FieldInfo& f = moverField(GetParam().field);
    Mover m;
    // Enough for every row, as the only object field among them, "at" in route, is null.
    NoReferences none;
    const Json value = Json::parse(GetParam().written);
    readField(f, &m, value, none);
    // Compares parsed values, so spacing in the table does not matter.
    EXPECT_EQ(writeField(f, &m, none), value);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlainKind, FieldJsonRoundTrip,
    ::testing::Values(FieldJsonCase{"loop", "true"}, FieldJsonCase{"laps", "-7"}, FieldJsonCase{"speed", "2.5"},
                      FieldJsonCase{"label", R"("main gate")"}, FieldJsonCase{"offset", "[0.5, 0.0, -1.0]"},
                      FieldJsonCase{"turn", "[0.0, 0.0, 0.0, 1.0]"}, FieldJsonCase{"tint", "[1.0, 0.5, 0.25, 1.0]"},
                      FieldJsonCase{"gait", R"("Run")"}, FieldJsonCase{"stops", "[4, 5, 6]"},
                      FieldJsonCase{"route", R"([{"at": null, "name": "a", "wait": 1.5}])"}));

TEST(FieldJson, AListWithAnElementThatDoesNotFitKeepsItsValuesAndNamesTheElement) {
    const FieldInfo& f = moverField("stops");
    Mover m;
    // Differs from the new values, so a partial read would show: the 3 before the bad element is
    // valid, yet must not be stored.
    m.stops = {1, 2};
    NoReferences none;
    try {
        readField(f, &m, Json::parse(R"([3, "four", 5])"), none);
        FAIL() << "a string is not an int";
    } catch (const FieldError& e) {
        // Indices count from 0, so "four" is element 1.
        EXPECT_EQ(e.path(), "[1]");
        EXPECT_EQ(e.message(), "expected an integer, got a string");
    }
    EXPECT_EQ(m.stops, (std::vector<int>{1, 2}));
}

TEST(FieldJson, AnEnumTakesItsNumberOrANameAndAnUnknownNameListsTheKnownOnes) {
    const FieldInfo& f = moverField("gait");
    Mover m;
    NoReferences none;
    // The number 1 stands for Run, the same value the name "Run" gives.
    readField(f, &m, Json(1), none);
    EXPECT_EQ(m.gait, Gait::Run);
    readField(f, &m, Json("Walk"), none);
    EXPECT_EQ(m.gait, Gait::Walk);
    try {
        readField(f, &m, Json("Fly"), none);
        FAIL() << "Fly is no gait";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.message(), "unknown enum value \"Fly\" (known: Run, Walk)");
    }
}

TEST(FieldJson, TheDescriptionSaysWhatEachFieldHolds) {
    EXPECT_EQ(moverField("stops").type->kind, FieldKind::List);
    EXPECT_EQ(moverField("stops").typeName, "list of int");
    EXPECT_EQ(moverField("route").type->element->kind, FieldKind::Struct);
    EXPECT_EQ(moverField("ride").type->kind, FieldKind::Component);
    // The flag looks through the nesting: route is a list, its element a struct, and that struct
    // holds the object field.
    EXPECT_TRUE(moverField("route").isReference) << "a struct with an object field";
    EXPECT_FALSE(moverField("stops").isReference);
}
