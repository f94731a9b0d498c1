/*
 * Exercises the conversion between JSON text and plain structs whose fields are listed in
 * JSON_RECORD. Text goes through ParseJson to a JSON value, FromJson copies that value into a
 * record and returns a list of problems, and ToJson goes the other way. The tests start from a
 * record with known defaults, so a field that was skipped or refused can be told from one that was
 * read. Broken text is reported through the same kind of problem list when FromJsonText does both
 * steps at once.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"

namespace records {

struct TownPrices {
    std::vector<int> Prestige;
};
JSON_RECORD(TownPrices, Prestige)

struct CoffeePrices {
    std::vector<TownPrices> World;
};
JSON_RECORD(CoffeePrices, World)

struct Inner {
    int x = 1;
    std::string label = "inner";
};
JSON_RECORD(Inner, x, label)

// One member of every supported kind, each with a default that differs from the type's zero.
struct Everything {
    bool enabled = true;
    int count = 7;
    std::int64_t big = -1;
    float ratio = 0.5f;
    double hours = 1.25;
    std::string name = "default";
    // Starts non-empty so that reading [] (the list becomes empty) differs from refusing the field
    // (the 9 stays).
    std::vector<int> Values{9};
    std::vector<float> Ratings;
    std::vector<std::string> Title;
    std::vector<bool> flags;
    Inner inner;
    std::vector<Inner> list;
};
JSON_RECORD(Everything, enabled, count, big, ratio, hours, name, Values, Ratings, Title, flags, inner, list)

struct Empty {};
JSON_RECORD(Empty)

bool operator==(const Inner& a, const Inner& b) {
    return a.x == b.x && a.label == b.label;
}

}  // namespace records

namespace {
using records::Everything;

// For texts meant to be valid: a parse error marks the test as failed but does not stop it, and
// whatever value came back is still returned.
nlohmann::json Parse(const char* text) {
    engine::JsonParseResult r = engine::ParseJson(text);
    EXPECT_TRUE(r) << r.error;
    return r.value;
}

TEST(JsonRecord, ReadsNestedRecordsAndListsByExactName) {
    records::CoffeePrices prices;
    // The third town has no Prestige at all, yet it still takes a place in the list.
    EXPECT_TRUE(
        FromJson(Parse(R"({"World": [{"Prestige": [10, 20]}, {"Prestige": []}, {}]})"), prices).empty());
    ASSERT_EQ(prices.World.size(), 3u);
    EXPECT_EQ(prices.World[0].Prestige, (std::vector<int>{10, 20}));
    EXPECT_TRUE(prices.World[1].Prestige.empty());
    EXPECT_TRUE(prices.World[2].Prestige.empty());

    Everything e;
    // The input mixes present, partial and unknown fields. "ratio" is written as the integer 2,
    // which a float field accepts, and names match by exact case, so none of the extra fields
    // counts as a problem.
    const auto problems = FromJson(Parse(R"({
        "enabled": false, "count": -3, "big": 9007199254740993, "ratio": 2, "hours": 0.1,
        "name": "Caf\u00e9", "Values": [], "Ratings": [1.5, 3], "Title": ["a", "b"], "flags": [true, false],
        "inner": {"x": 5}, "list": [{"label": "one"}, {"x": 2, "label": "two"}],
        "Unknown": {"deep": [1, 2]}, "COUNT": 99, "values": [1]
    })"),
                                   e);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(e.enabled);
    EXPECT_EQ(e.count, -3);  // "COUNT" is another field
    // This is 2^53 + 1, which a double would round to 9007199254740992, so it shows that integers
    // are not read through floating point.
    EXPECT_EQ(e.big, 9007199254740993);
    EXPECT_EQ(e.ratio, 2.0f);
    EXPECT_EQ(e.hours, 0.1);
    EXPECT_EQ(e.name, "Caf\u00e9");
    EXPECT_TRUE(e.Values.empty());  // "values" is another field
    EXPECT_EQ(e.Ratings, (std::vector<float>{1.5f, 3.0f}));
    EXPECT_EQ(e.Title, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.flags, (std::vector<bool>{true, false}));
    // The JSON gave only x, so label keeps the default of Inner.
    EXPECT_EQ(e.inner, (records::Inner{5, "inner"}));
    // The first element has no x and gets 1, as list elements start from the defaults of their
    // type too.
    EXPECT_EQ(e.list, (std::vector<records::Inner>{{1, "one"}, {2, "two"}}));
}

TEST(JsonRecord, AbsentFieldsKeepTheirDefaults) {
    Everything e;
    EXPECT_TRUE(FromJson(nlohmann::json::object(), e).empty());
    const Everything defaults;
    // Everything has no operator==, so records are compared through their JSON form, which covers
    // each listed field.
    EXPECT_EQ(ToJson(e), ToJson(defaults));
    EXPECT_EQ(e.Values, std::vector<int>{9});
}

TEST(JsonRecord, AFieldOfTheWrongTypeKeepsItsDefaultAndIsReported) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // A problem names the path from the record type down to the value, with list positions in
    // brackets. The numbers sit just past the limits: 2147483648 is one above the largest 32-bit
    // int, 9223372036854775808 is 2^63, and 1e39 exceeds the largest float of about 3.4e38. A
    // whole value such as 3.0 is still refused for an integer because it is written as a
    // floating-point number.
    const Case cases[] = {
        {R"({"enabled": 1})", "Everything.enabled: expected a bool, got number"},
        {R"({"count": "3"})", "Everything.count: expected an integer, got string"},
        {R"({"count": 3.0})", "Everything.count: expected an integer, got number"},
        {R"({"count": 2147483648})", "Everything.count: 2147483648 is out of range for this integer"},
        {R"({"count": -2147483649})", "Everything.count: -2147483649 is out of range for this integer"},
        {R"({"big": 9223372036854775808})",
         "Everything.big: 9223372036854775808 is out of range for this integer"},
        {R"({"ratio": 1e39})", "Everything.ratio: 1e+39 is out of range for a float"},
        {R"({"hours": "soon"})", "Everything.hours: expected a number, got string"},
        {R"({"name": null})", "Everything.name: expected a string, got null"},
        {R"({"Values": 5})", "Everything.Values: expected an array, got number"},
        {R"({"Values": [1, "2", 3]})", "Everything.Values[1]: expected an integer, got string"},
        {R"({"inner": [1]})", "Everything.inner: expected an object, got array"},
        {R"({"inner": {"x": true}})", "Everything.inner.x: expected an integer, got boolean"},
        {R"({"list": [{"x": 1}, 4]})", "Everything.list[1]: expected an object, got number"},
        {"[]", "Everything: expected an object, got array"},
    };
    const nlohmann::json defaults = ToJson(Everything{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Everything e;
        EXPECT_EQ(FromJson(Parse(c.json), e), engine::JsonProblems{c.problem});
        // A single bad element refuses the whole list: [1, "2", 3] leaves Values at {9}, not {1,
        // 3}.
        EXPECT_EQ(ToJson(e), defaults);
    }

    // Bad fields do not stop the good ones around them, and every bad one is reported.
    Everything e;
    const auto problems = FromJson(
        Parse(R"({"count": 4, "Values": ["a", 2, "b"], "list": [{"x": "no", "label": "kept"}]})"), e);
    EXPECT_EQ(problems, (engine::JsonProblems{"Everything.Values[0]: expected an integer, got string",
                                              "Everything.Values[2]: expected an integer, got string",
                                              "Everything.list[0].x: expected an integer, got string"}));
    EXPECT_EQ(e.count, 4);
    EXPECT_EQ(e.Values, std::vector<int>{9});
    // Unlike a list of integers, a list of records keeps an element whose field is bad. x falls
    // back to 1 while "kept" is read.
    EXPECT_EQ(e.list, (std::vector<records::Inner>{{1, "kept"}}));
}

TEST(JsonRecord, WritesEveryFieldAndReadsItBack) {
    Everything e;
    e.enabled = false;
    // The lowest int, spelled so that each step of the expression fits in an int.
    e.count = -2147483647 - 1;
    e.big = 9007199254740993;
    // Widened to a double this would print as 0.10000000149011612, which the check on the dumped
    // text would catch.
    e.ratio = 0.1f;
    e.hours = 1e-300;
    e.name = "quote \" and \\ and \u2588";
    e.Values = {1, 2};
    e.Ratings = {0.3f, 4.0f};
    e.Title = {"", "x"};
    e.flags = {false};
    e.inner = {3, "in"};
    e.list = {{4, "a"}};

    const nlohmann::json j = ToJson(e);
    // Floats are written in their shortest form, not as the double they widen to.
    EXPECT_EQ(j["ratio"].dump(), "0.1");
    EXPECT_EQ(j["Ratings"].dump(), "[0.3,4.0]");

    // Goes through text instead of reusing j, so the escaping of quotes, backslashes and non-ASCII
    // characters is covered as well.
    const engine::JsonParseResult reparsed = engine::ParseJson(j.dump());
    ASSERT_TRUE(reparsed);
    Everything back;
    EXPECT_TRUE(FromJson(reparsed.value, back).empty());
    EXPECT_EQ(ToJson(back), j);
    EXPECT_EQ(back.ratio, 0.1f);
    EXPECT_EQ(back.big, 9007199254740993);

    records::Empty empty;
    EXPECT_EQ(ToJson(empty).dump(), "{}");
    EXPECT_TRUE(FromJson(nlohmann::json::object(), empty).empty());
}

TEST(JsonRecord, MalformedTextIsAnErrorNotAnException) {
    for (const char* text : {"", "{", R"({"a": tru})", R"({"a": 1,})", "{} trailing", R"({"a": NaN})"}) {
        SCOPED_TRACE(text);
        const engine::JsonParseResult r = engine::ParseJson(text);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error.rfind("not valid JSON: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find("line 1, column"), std::string::npos) << r.error;
    }

    Everything e;
    // Neither zero nor the default of 7, so the check after the failed parse shows that the record
    // was left alone and not reset.
    e.count = 12;
    const auto problems = engine::FromJsonText("{\"count\": 3", e);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("not valid JSON", 0), 0u) << problems[0];
    EXPECT_EQ(e.count, 12);

    EXPECT_TRUE(engine::FromJsonText(R"({"count": 3})", e).empty());
    EXPECT_EQ(e.count, 3);
}

}  // namespace
