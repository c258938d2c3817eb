#include "Cp949Converter.h"

#include <gtest/gtest.h>

namespace {

class Cp949ConverterTest : public testing::Test
{
protected:
    Cp949Converter converter;
};

TEST_F(Cp949ConverterTest, AsciiIsOneByteAndHangulTwo)
{
    EXPECT_EQ(converter.Encode(u"001..|06|01|10| "), "001..|06|01|10| ");
    EXPECT_EQ(converter.Encode(u"가"), "\xB0\xA1");
    // 똠 is outside EUC-KR: only Microsoft's extension holds it, which is what we need.
    EXPECT_EQ(converter.Encode(u"똠"), "\x8C\x63");
    EXPECT_EQ(converter.Encode(u"가나다|01").size(), 9u);
}

TEST_F(Cp949ConverterTest, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(converter.Encode(u"a\U0001F600b"), "a?b"); // emoji: a surrogate pair, one '?'
    // A tag character, which some converters drop without a trace: still one '?'.
    EXPECT_EQ(converter.Encode(u"a\U000E004E\u4B1Eb"), "a??b");
    EXPECT_EQ(converter.Encode(u"\u0E01\u0E02|01"), "??|01"); // Thai letters
    EXPECT_EQ(converter.Encode(u"\xD800z"), "?z");            // lone high surrogate
    EXPECT_EQ(converter.Encode(u"z\xDC00"), "z?");            // lone low surrogate
    EXPECT_EQ(converter.Encode(u"가\xD800"), "\xB0\xA1?");    // pair cut off at the end
    EXPECT_EQ(converter.Encode(u"x\U0001F600가\u0E01y"), "x?\xB0\xA1?y");
}

TEST_F(Cp949ConverterTest, Utf8InputFollowsTheSameRules)
{
    EXPECT_EQ(converter.EncodeUtf8("가a"), "\xB0\xA1"
                                           "a");
    EXPECT_EQ(converter.EncodeUtf8("a\xF0\x9F\x98\x80"
                                   "b"),
              "a?b");
    EXPECT_EQ(converter.EncodeUtf8("a\xFF"
                                   "b"),
              "a?b"); // invalid byte
    EXPECT_EQ(converter.EncodeUtf8("a\xEA\xB0"
                                   "b"),
              "a??b");                                 // truncated sequence
    EXPECT_EQ(converter.EncodeUtf8("\xC0\xAF"), "??"); // overlong
    EXPECT_EQ(converter.EncodeUtf8("\xED\xA0\x80"
                                   "x"),
              "???x"); // encoded surrogate
}

TEST_F(Cp949ConverterTest, DecodeRoundTripsAndSurvivesBadBytes)
{
    const std::u16string text = u"데이터 001..|06|01|10| 똠";
    EXPECT_EQ(converter.Decode(converter.Encode(text)), text);
    EXPECT_EQ(converter.Decode("a\xB0"), u"a\xFFFD"); // lead byte at the end
    EXPECT_EQ(converter.Decode("\xFF"
                               "ab"),
              u"\xFFFD"
              u"ab"); // never a valid byte
    EXPECT_EQ(converter.Decode(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
    // An invalid pair costs one replacement per byte, and nothing after it is lost.
    EXPECT_EQ(converter.Decode("g\xA2\xE8"), u"g\xFFFD\xFFFD");
    EXPECT_EQ(converter.Decode("\xA2\xE8z"), u"\xFFFD\xFFFDz");
}

TEST_F(Cp949ConverterTest, ReusedConverterKeepsNoStateBetweenCalls)
{
    EXPECT_EQ(converter.Encode(u"\U0001F600"), "?");
    EXPECT_EQ(converter.Encode(u"가"), "\xB0\xA1");
    EXPECT_EQ(converter.Decode("\xB0"), u"\xFFFD");
    EXPECT_EQ(converter.Decode("\xB0\xA1"), u"가");
    std::string buffer = "leftover bytes";
    converter.Encode(u"ab", buffer);
    EXPECT_EQ(buffer, "ab");
}

} // namespace
