/*
 * Checks the JSON helpers: parsing, compact and pretty dumping, and typed reads of object members.
 * A failed parse gives an empty optional and a message, without throwing, and text nested deeper
 * than MaxJsonDepth is refused. The read helpers return false and leave the output as it was when
 * a member is missing or does not fit the type. Several tests run a table of cases and put the
 * case into the failure message.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

namespace Zandrel {
namespace {

// The keys are out of alphabetical order, so a container that sorts them would fail here.
TEST(JsonTest, ParseKeepsMemberOrderAndDumpIsCompact) {
    std::optional<Json> json =
        ParseJson(R"( { "zeta" : 1, "alpha" : [true, null], "mid" : "x" } )");
    ASSERT_TRUE(json);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json->items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(DumpJson(*json), R"({"zeta":1,"alpha":[true,null],"mid":"x"})");
}

TEST(JsonTest, AddedMembersKeepInsertionOrder) {
    Json json = Json::object();
    json["b"] = 1;
    json["a"] = 2;
    // Writing to a key that exists changes its value and keeps its place, so b stays first.
    json["b"] = 3;
    EXPECT_EQ(DumpJson(json), R"({"b":3,"a":2})");
}

TEST(JsonTest, ParseFailureReportsPositionWithoutThrowing) {
    struct Case {
        const char* text;
        const char* expectedInError;
    };
    // The texts fail for different reasons: a missing value on the second line, no text, an
    // unclosed array, text after the end, a number too big for a double, and a byte that is not
    // UTF-8.
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": }", "line 2"},
        {"", "parse error"},
        {"[1, 2", "parse error"},
        {"{\"a\": 1} trailing", "parse error"},
        {"1e999", "number overflow"},
        {"\"\xff\"", "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<Json> json;
        EXPECT_NO_THROW(json = ParseJson(c.text, &error)) << c.text;
        EXPECT_FALSE(json) << c.text;
        EXPECT_NE(error.find(c.expectedInError), std::string::npos) << c.text << " -> " << error;
        EXPECT_NO_THROW(ParseJson(c.text)) << "no error pointer given";
    }
}

// Arrays(2) gives [[]], which is two levels deep.
std::string Arrays(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Objects(2) gives {"a":{"a":1}}; the number inside adds no level.
std::string Objects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) {
        text += "{\"a\":";
    }
    return text + "1" + std::string(depth, '}');
}

TEST(JsonTest, RefusesNestingDeeperThanTheBound) {
    const size_t bound = MaxJsonDepth;
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    const std::string manyBrackets(10000, '[');
    // Brackets inside a string do not count as nesting. After an escaped quote the string goes on,
    // so the 10000 brackets are still text. After an escaped backslash the quote does end the
    // string, so the arrays count, and with the outer array they reach one level past the bound.
    const Case cases[] = {
        {"arrays at the bound", Arrays(bound), true},
        {"objects at the bound", Objects(bound), true},
        {"arrays one past", Arrays(bound + 1), false},
        {"objects one past", Objects(bound + 1), false},
        {"arrays 100000 deep", Arrays(100000), false},
        {"objects 100000 deep", Objects(100000), false},
        {"mixed one past", "{\"a\":" + Arrays(bound) + "}", false},
        {"brackets in a string", "[\"" + manyBrackets + "\"]", true},
        {"after an escaped quote", "[\"\\\"" + manyBrackets + "\"]", true},
        {"after an escaped backslash", "[\"\\\\\"," + Arrays(bound) + "]", false},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<Json> json = ParseJson(c.text, &error);
        EXPECT_EQ(json.has_value(), c.accepted) << c.name << ": " << error;
        if (!c.accepted) {
            // The expected text spells out 256, so it has to agree with MaxJsonDepth.
            EXPECT_NE(error.find("nest deeper than 256 levels"), std::string::npos)
                << c.name << ": " << error;
        }
    }
}

TEST(JsonTest, TooDeepSaysWhere) {
    std::string error;
    // The object is the first level, so the last of the 256 brackets is one too deep. Seven
    // characters stand before the brackets on that line, which puts it at column 7 + 256 = 263.
    EXPECT_FALSE(ParseJson("{\n  \"a\": " + Arrays(MaxJsonDepth), &error));
    EXPECT_EQ(error, "parse error at line 2, column " + std::to_string(7 + MaxJsonDepth) +
                         ": arrays and objects nest deeper than 256 levels");
}

TEST(JsonTest, DumpKeepsUtf8AndReplacesInvalidBytes) {
    Json json = {{"name", "Zoë ✓"}};
    EXPECT_EQ(DumpJson(json), "{\"name\":\"Zoë ✓\"}");

    // The literal is split because b is a hex digit and would be read as part of \xff. The bad
    // byte is dumped as U+FFFD, the bytes EF BF BD.
    Json bad = {{"name", std::string("a\xff"
                                     "b")}};
    std::string text;
    EXPECT_NO_THROW(text = DumpJson(bad));
    EXPECT_EQ(text,
              "{\"name\":\"a\xEF\xBF\xBD"
              "b\"}");
    EXPECT_NO_THROW(DumpJsonPretty(bad));
}

TEST(JsonTest, DumpPrettyPutsOneMemberPerLine) {
    Json json = {{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(DumpJsonPretty(json), "{\n  \"a\": \"1\",\n  \"b\": \"2\"\n}");
}

class JsonReadTest : public ::testing::Test {
protected:
    // The members big and small lie outside a 32-bit int, and 1e300 is beyond the largest float,
    // about 3.4e38.
    Json m_obj = *ParseJson(R"({"int": -42, "big": 3000000000, "small": -3000000000,
        "real": 0.25, "huge": 1e300, "flag": true, "text": "hi", "nothing": null})");
};

TEST_F(JsonReadTest, ReadsMatchingTypes) {
    int i = 0;
    EXPECT_TRUE(ReadInt(m_obj, "int", i));
    EXPECT_EQ(i, -42);

    float f = 0;
    EXPECT_TRUE(ReadFloat(m_obj, "real", f));
    EXPECT_EQ(f, 0.25f);
    EXPECT_TRUE(ReadFloat(m_obj, "int", f)) << "an integer is a fine float";
    EXPECT_EQ(f, -42.0f);

    bool b = false;
    EXPECT_TRUE(ReadBool(m_obj, "flag", b));
    EXPECT_TRUE(b);

    std::string s;
    EXPECT_TRUE(ReadString(m_obj, "text", s));
    EXPECT_EQ(s, "hi");
}

TEST_F(JsonReadTest, WrongOrMissingLeavesOutUnchanged) {
    const char* notInts[] = {"missing", "big", "small", "real", "flag", "text", "nothing"};
    for (const char* member : notInts) {
        int i = 7;
        EXPECT_FALSE(ReadInt(m_obj, member, i)) << member;
        EXPECT_EQ(i, 7) << member;
    }
    // The member int is not listed, since ReadFloat takes integers; huge is a number but does not
    // fit.
    const char* notFloats[] = {"missing", "huge", "flag", "text", "nothing"};
    for (const char* member : notFloats) {
        float f = 7;
        EXPECT_FALSE(ReadFloat(m_obj, member, f)) << member;
        EXPECT_EQ(f, 7) << member;
    }
    const char* notBools[] = {"missing", "int", "text", "nothing"};
    for (const char* member : notBools) {
        bool b = false;
        EXPECT_FALSE(ReadBool(m_obj, member, b)) << member;
        EXPECT_FALSE(b) << member;
    }
    const char* notStrings[] = {"missing", "int", "flag", "nothing"};
    for (const char* member : notStrings) {
        std::string s = "keep";
        EXPECT_FALSE(ReadString(m_obj, member, s)) << member;
        EXPECT_EQ(s, "keep") << member;
    }
}

TEST(JsonTest, ReadsFromNonObjectsFailQuietly) {
    // A null, an array, a number and a string have no named members. The key "0" could pass for an
    // index into the array, and must not.
    const Json values[] = {Json(), Json::array({1, 2}), Json(5), Json("text")};
    for (const Json& value : values) {
        int i = 1;
        std::string s = "keep";
        EXPECT_NO_THROW(EXPECT_FALSE(ReadInt(value, "0", i))) << DumpJson(value);
        EXPECT_NO_THROW(EXPECT_FALSE(ReadString(value, "0", s))) << DumpJson(value);
        EXPECT_EQ(i, 1);
        EXPECT_EQ(s, "keep");
    }
}

}  // namespace
}  // namespace Zandrel
