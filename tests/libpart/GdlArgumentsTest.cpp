// Reading GDL request arguments: names only at even positions, text escapes, the current
// parameter values from arguments, the query interface or the records, and list comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "libpart/te3d/GdlArguments.h"

namespace {

// Builds argument lists and parameter records in memory and checks what a GdlRequest reads from
// them. An argument list alternates names and values, and With lends its arrays to a request;
// records are attached directly through parameters and parameterCount. The tests go from finding
// one name, through the order in which arguments, query and record are consulted, to whole lists
// of current values and their comparison.
API_AddParType Record(const char* name, int32_t typeID, double value, const char16_t* text = u"")
{
    API_AddParType r;
    r.typeID = typeID;
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.value_real = value;
    std::char_traits<char16_t>::copy(r.value_uStr, text, std::char_traits<char16_t>::length(text) + 1);
    return r;
}

// The request only points into the list's vectors, so the list must outlive it, and must be
// wrapped again if adding entries moves the arrays.
GdlRequest With(const host::GdlArgumentList& list)
{
    GdlRequest r;
    r.arguments = list.arguments.data();
    r.argumentCount = list.arguments.size();
    r.texts = list.texts.data();
    r.textCount = list.texts.size();
    return r;
}

TEST(GdlArguments, NamesAreOnlyFoundAtEvenPositions)
{
    host::GdlArgumentList list;
    list.AddText("B", "A");  // "A" is a value here
    list.AddText("A", "first");
    list.AddText("A", "second");
    list.AddText("last");
    GdlRequest r = With(list);
    // The positions are 0 B, 1 A, 2 A, 3 first, 4 A, 5 second, 6 last. Position 1 is odd and
    // passed over, so the name at 2 matches and the result is its value's position, 3.
    EXPECT_EQ(r.FindArgumentValue("A"), 3);
    EXPECT_EQ(r.ArgumentText("A", false), "first");
    EXPECT_EQ(r.FindArgumentValue("last"), -1);  // no value follows
    EXPECT_EQ(r.FindArgumentValue("first"), -1);
    // Names are compared with their case.
    EXPECT_EQ(r.FindArgumentValue("a"), -1);

    list.arguments[2].value.integer = 99;  // a text index outside the table never matches
    r = With(list);
    // Position 2 no longer matches, so the search goes on to the name at 4 and returns 5.
    EXPECT_EQ(r.FindArgumentValue("A"), 5);
    EXPECT_EQ(r.TextAt(2), "");

    EXPECT_EQ(GdlRequest().FindArgumentValue("A"), -1);
}

TEST(GdlArguments, TextArgumentsAreEscapedOnlyWhenAsked)
{
    host::GdlArgumentList list;
    list.AddText("T", "a\nb\tc\\d\x07");
    const GdlRequest r = With(list);
    EXPECT_EQ(r.ArgumentText("T", false), "a\nb\tc\\d\x07");
    // Newline, tab and bell turn into a backslash and a letter, but the backslash already in the
    // text is not doubled, so the escaped form cannot be reversed with certainty.
    EXPECT_EQ(r.ArgumentText("T", true), "a\\nb\\tc\\d\\a");
}

TEST(GdlArguments, TextFallsBackToTheQueryThenToTheRecord)
{
    const API_AddParType records[] = {Record("label", APIParT_CString, 0, u"from record")};
    GdlRequest r;
    r.parameters = records;
    r.parameterCount = 1;
    EXPECT_EQ(r.ArgumentText("label", false), "from record");
    EXPECT_EQ(r.ArgumentText("missing", false), "");
    host::GdlQueryTable query;
    query.Set("label", {GDLArg_Text, 0, "from query"});
    r.query = &query;
    // The record is still attached; the query simply comes before it.
    EXPECT_EQ(r.ArgumentText("label", false), "from query");
}

TEST(GdlArguments, RecordTextEndsAtTheEndOfItsField)
{
    API_AddParType record = Record("t", APIParT_CString, 0);
    std::fill(std::begin(record.value_uStr), std::end(record.value_uStr), u'x');  // no terminator
    GdlRequest r;
    r.parameters = &record;
    r.parameterCount = 1;
    // All 256 units are returned, so reading is bounded by the field and not by a terminator.
    EXPECT_EQ(r.ArgumentText("t", false), std::string(256, 'x'));
}

TEST(GdlArguments, CurrentValuesTakeArgumentsFirstAndRoundHalfAwayFromZero)
{
    const API_AddParType records[] = {Record("up", APIParT_Integer, 0),         Record("down", APIParT_Integer, 0),
                                      Record("plain", APIParT_Integer, 2.9),    Record("len", APIParT_Length, 1.5),
                                      Record("name", APIParT_CString, 0, u"x"), Record("other", 99, 0),
                                      Record("twice", APIParT_Length, 0)};
    host::GdlArgumentList list;
    list.AddText("GLOB_PARAMLIST", "Y");
    list.AddReal("up", 2.5);
    list.AddReal("down", -2.5);
    list.AddInteger("len", 4);
    list.AddText("name", "given");
    list.AddReal("twice", 7);
    list.AddReal("twice", 8);
    GdlRequest r = With(list);
    r.parameters = records;
    r.parameterCount = 7;
    const std::vector<GdlParameterValue> v = r.CurrentParameterValues();
    ASSERT_EQ(v.size(), 6u);  // "other" has no value kind
    EXPECT_EQ(v[0].integer, 3);
    EXPECT_EQ(v[1].integer, -3);
    EXPECT_EQ(v[2].integer, 2);  // the record's 2.9 cut toward zero
    EXPECT_EQ(v[3].kind, 1);
    // The integer argument 4 is converted, because the record's type and not the argument's
    // decides the kind.
    EXPECT_EQ(v[3].real, 4.0);
    EXPECT_EQ(v[4].text, "given");
    // The index is the record's position, not the place in the result: "other" at 5 is left out,
    // so element 5 has index 6.
    EXPECT_EQ(v[5].index, 6);
    EXPECT_EQ(v[5].real, 7.0);  // the first occurrence
}

TEST(GdlArguments, CurrentValuesAskTheQueryByIndexWithoutArguments)
{
    const API_AddParType records[] = {Record("n", APIParT_Integer, 1), Record("r", APIParT_RealNum, 1)};
    host::GdlQueryTable query;
    query.Set("n", {GDLArg_Real, -4.5, ""}, 0);
    query.Set("r", {GDLArg_Integer, 6, ""}, 1);
    GdlRequest r;
    r.parameters = records;
    r.parameterCount = 2;
    r.query = &query;
    const std::vector<GdlParameterValue> v = r.CurrentParameterValues();
    ASSERT_EQ(v.size(), 2u);
    // Both records hold 1, so -5 (from -4.5, rounded away from zero) and 6 can only come from the
    // query.
    EXPECT_EQ(v[0].integer, -5);
    EXPECT_EQ(v[1].real, 6.0);
}

TEST(GdlArguments, RoundingOfValuesBeyondTheIntegerRangeIsClamped)
{
    // Converting a double outside the range of int32_t is undefined in C++, so the limits have to
    // be applied before the cast.
    EXPECT_EQ(RoundHalfAway(1e300), INT32_MAX);
    EXPECT_EQ(RoundHalfAway(-1e300), INT32_MIN);
    EXPECT_EQ(RoundHalfAway(std::nan("")), 0);
    EXPECT_EQ(RoundHalfAway(0.49), 0);
}

TEST(GdlParameterValuesDiff, ComparesByIndexKindAndValue)
{
    auto real = [](int32_t i, double x) {
        GdlParameterValue v;
        v.index = i;
        v.kind = 1;
        v.real = x;
        return v;
    };
    // The leftover entry shows that Diff empties the output list itself.
    std::vector<GdlParameterValue> changed{real(9, 9)};
    // Lists of different length are unequal, yet no changed entry is reported, so a caller must
    // not read an empty list as "no change".
    EXPECT_FALSE(GdlParameterValues::Diff({real(0, 1)}, {real(0, 1), real(1, 1)}, changed));
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(GdlParameterValues::Diff({real(0, 1), real(1, 2)}, {real(0, 1), real(1, 2)}, changed));
    EXPECT_FALSE(GdlParameterValues::Diff({real(0, 1), real(1, 2)}, {real(0, 1), real(1, 3)}, changed));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].index, 1);
    EXPECT_EQ(changed[0].real, 2.0);  // the stored entry
    // NaN is unequal to itself, so a list holding one differs even from an identical list.
    EXPECT_FALSE(GdlParameterValues::Diff({real(0, std::nan(""))}, {real(0, std::nan(""))}, changed));
    GdlParameterValue text;
    text.kind = 2;
    text.text = "a";
    GdlParameterValue other = text;
    other.text = "b";
    EXPECT_FALSE(GdlParameterValues::Diff({text}, {other}, changed));
}

}  // namespace
