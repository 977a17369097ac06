/*
 * Tests the text value classes: ASCII, XMP text, the Exif user comment, and XMP arrays built from
 * Exiv2 values. Byte loads go through FromBytes with a data size, an element count and a byte
 * order, and a refused load answers FALSE. XMP arrays load through FromXmpValue instead; the cases
 * expect their UTF-8 items to be converted to the code page, joined with "; ", bounded and marked
 * as truncated. XmpTextForm builds the matching text form under the same bounds, and the cases
 * compare the two forms.
 */
#include "support/gtest.h"
#include "value_fixtures.h"

#include <exiv2/error.hpp>
#include <exiv2/value.hpp>

#include <memory>

using namespace TAVLib;
using namespace korvi_test;

TEST(ValuesText, AsciiTextEndsAtItsZeroByteWithinTheCount)
{
    // The data is six bytes with a count of six, and the last byte is a zero. The text stops at
    // that zero, so the count and the byte size are both 5.
    CTavPtr<CTavVarAscii> make = Load<CTavVarAscii>(TextBytes("Canon\0"), 6);
    ASSERT_TRUE(make.IsNotNull());
    EXPECT_EQ(make->GetCount(), 5);
    EXPECT_EQ(make->GetByteSize(), 5);
    EXPECT_TRUE(make->IsValid());
    // The second argument of Text limits the characters shown. Both 0 and a limit past the end
    // give the whole text.
    EXPECT_EQ(Text(*make, 3), "Can");
    EXPECT_EQ(Text(*make, 0), "Canon");
    EXPECT_EQ(Text(*make, 10), "Canon");
    EXPECT_EQ(DisplayText(*make), "Canon");

    // No zero byte: all count bytes, and no more.
    CTavPtr<CTavVarAscii> model = Load<CTavVarAscii>(TextBytes("EOS 5DXYZ"), 6);
    ASSERT_TRUE(model.IsNotNull());
    EXPECT_EQ(Text(*model), "EOS 5D");

    CTavVarAscii text;
    const Bytes short_ = TextBytes("abc");
    // Three bytes cannot hold a count of 4, and null data is refused. A default-constructed text
    // that was never loaded stays invalid.
    EXPECT_FALSE(text.FromBytes(short_.data(), short_.size(), 4, TavLittleEndian));
    EXPECT_FALSE(text.FromBytes(nullptr, 4, 4, TavLittleEndian));
    EXPECT_FALSE(text.IsValid());
}

TEST(ValuesText, AsciiConstructorsCopyUpToTheLengthOrTheZero)
{
    EXPECT_EQ(Text(CTavVarAscii("abcdef", 3)), "abc");
    // A length of 0 copies up to the zero. A zero inside the given length ends the copy early, so
    // "ab\0cd" with length 5 gives "ab".
    EXPECT_EQ(Text(CTavVarAscii("abc", 0)), "abc");
    EXPECT_EQ(Text(CTavVarAscii("ab\0cd", 5)), "ab");
    // The fill constructor counts its elements even when they are zero characters, and a negative
    // count gives an empty text.
    EXPECT_EQ(CTavVarAscii(4, '\0').GetCount(), 4);
    EXPECT_EQ(CTavVarAscii(-1, 'x').GetCount(), 0);
    EXPECT_EQ(CTavVarXmpText(3, 'x').GetCount(), 3);
}

TEST(ValuesText, CharactersAreSignedBytesAndTextsSortAsUnsignedBytes)
{
    CTavVarAscii text("a\xC8", 0);
    int element = 0;
    ASSERT_TRUE(text.GetElement(element, 1));
    // Elements read back as signed chars: 0xC8 is 200, which reads as 200 - 256 = -56.
    EXPECT_EQ(element, -56);
    ASSERT_TRUE(text.GetElement(element, 0));
    EXPECT_EQ(element, 'a');
    // Indexes outside 0 to count - 1 are refused.
    EXPECT_FALSE(text.GetElement(element, 2));
    EXPECT_FALSE(text.GetElement(element, -1));

    struct Case {
        const char* smaller;
        const char* larger;
    };
    // Texts sort by unsigned byte value. "z" (0x7A) comes before 0xC8, "B" (0x42) before "a"
    // (0x61), and a prefix before any longer text that starts with it.
    const Case cases[] = {{"abc", "abd"}, {"ab", "abc"}, {"", "a"}, {"z", "\xC8"}, {"B", "a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smaller);
        CTavVarAscii smaller(c.smaller, 0), larger(c.larger, 0);
        EXPECT_EQ(Sign(smaller.Compare(larger)), -1);
        EXPECT_EQ(Sign(larger.Compare(smaller)), 1);
        EXPECT_EQ(smaller.Compare(CTavVarAscii(c.smaller, 0)), 0);
    }
}

TEST(ValuesText, AsciiWritesItsBytesWithoutTheZero)
{
    CTavVarAscii text("Nikon", 0);
    // The 0xEE filler shows that the sixth byte is left untouched: five characters are written and
    // no terminating zero. Byte order does not apply to single bytes.
    Bytes buffer(6, 0xEE);
    ASSERT_TRUE(text.ToBytes(buffer.data(), buffer.size(), TavBigEndian));
    EXPECT_EQ(buffer, (Bytes{'N', 'i', 'k', 'o', 'n', 0xEE}));
    // Four bytes of room cannot take five characters.
    EXPECT_FALSE(text.ToBytes(buffer.data(), 4, TavLittleEndian));
    EXPECT_FALSE(text.ToBytes(nullptr, 6, TavLittleEndian));
}

// The XMP element count is 1 for a language alternative: the text is bounded by its length.
TEST(ValuesText, XmpTextKeepsItsWholeTextBoundedByTheLength)
{
    const Bytes langAlt = TextBytes("lang=\"x-default\" Sunset");
    CTavVarXmpText text;
    // A count of 1 still takes every byte of the data.
    ASSERT_TRUE(text.FromBytes(langAlt.data(), langAlt.size(), 1, TavLittleEndian));
    EXPECT_EQ(Text(text), "lang=\"x-default\" Sunset");
    EXPECT_EQ(text.GetCount(), static_cast<int>(langAlt.size()));
    EXPECT_EQ(Text(text, 4), "lang");

    const Bytes longer = TextBytes("abcdef");
    // The count is not held against the data here: 3 bytes with a count of 1000 loads "abc".
    ASSERT_TRUE(text.FromBytes(longer.data(), 3, 1000, TavLittleEndian));
    EXPECT_EQ(Text(text), "abc");
    const Bytes zero = TextBytes("ab\0cd");
    ASSERT_TRUE(text.FromBytes(zero.data(), zero.size(), 5, TavLittleEndian));
    EXPECT_EQ(Text(text), "ab");
    ASSERT_TRUE(text.FromBytes(zero.data(), 0, 0, TavLittleEndian));
    EXPECT_EQ(Text(text), "");

    // After the empty load the byte size is 0.
    EXPECT_EQ(text.GetByteSize(), 0);
    // A filled XMP text reports itself invalid, yet it still answers GetElement for its
    // characters.
    EXPECT_FALSE(CTavVarXmpText(3, 'x').IsValid());
    int element = 0;
    ASSERT_TRUE(CTavVarXmpText(3, 'x').GetElement(element, 2));
    EXPECT_EQ(element, 'x');
}

TEST(ValuesText, UserCommentDecodesItsCharacterCode)
{
    struct Case {
        const char* name;
        Bytes data;
        const char* text;  // nullptr: FromBytes answers FALSE
        int count;
        TavByteOrder order = TavLittleEndian;  // of the file
    };
    // Each count is the 8-byte character-code prefix plus the length of the decoded text. "Hello"
    // gives 8 + 5 = 13, and the 22-character JIS message gives 30. In the code-page case, E9 00
    // and AC 20 read little-endian are U+00E9 and U+20AC, which code page 1252 holds as 0xE9 and
    // 0x80. In the "UNICODEXH\0" case the first eight bytes are not the UNICODE prefix, so the
    // bytes after them are read as code-page text, "H", giving a count of 9.
    const Case cases[] = {
        {"ascii prefix only", TextBytes("ASCII\0\0\0"), "", 8},
        {"ascii", TextBytes("ASCII\0\0\0Hello\0junk"), "Hello", 13},
        {"unicode with zero", TextBytes("UNICODE\0H\0i\0\0\0"), "Hi", 10},
        {"unicode without zero", TextBytes("UNICODE\0H\0i\0"), "Hi", 10},
        {"unicode odd byte", TextBytes("Unicode\0H\0i\0!"), "Hi", 10},
        {"unicode to code page", TextBytes("UNICODE\0\xE9\0\xAC\x20"), "\xE9\x80", 10},
        // UTF-16 in the file's byte order; a byte-order mark decides, and is not kept.
        {"unicode, big-endian file", TextBytes("UNICODE\0\0G\0r\0\xFC\0\xDF\0e"), "Gr\xFC\xDF" "e", 13, TavBigEndian},
        {"unicode, big-endian file and mark", TextBytes("UNICODE\0\xFE\xFF\0H\0i"), "Hi", 10, TavBigEndian},
        {"unicode, big-endian file, little-endian mark", TextBytes("UNICODE\0\xFF\xFEH\0i\0"), "Hi", 10,
         TavBigEndian},
        {"unicode, little-endian file, big-endian mark", TextBytes("UNICODE\0\xFE\xFF\0H\0i"), "Hi", 10},
        {"unicode, a mark alone", TextBytes("UNICODE\0\xFE\xFF"), "", 8, TavBigEndian},
        {"jis", TextBytes("JIS\0\0\0\0\0\x1B$B"), "Unsupported JIS string", 30},
        // Undefined or unknown character codes: the text in the code page, without the zeros
        // and blanks that pad the field.
        {"undefined prefix", TextBytes("\0\0\0\0\0\0\0\0Hello"), "Hello", 13},
        {"undefined, padded", TextBytes("\0\0\0\0\0\0\0\0Caf\xE9 au lait   \0\0\0 \0"), "Caf\xE9 au lait", 20},
        {"all zeros", Bytes(40, 0), "", 8},
        {"all blanks", TextBytes("\0\0\0\0\0\0\0\0      "), "", 8},
        {"unknown prefix", TextBytes("UTF8\0\0\0\0Hello"), "Hello", 13},
        {"unicode without its zero", TextBytes("UNICODEXH\0"), "H", 9},
        {"shorter than the prefix", TextBytes("ASCII\0\0"), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTavVarExifComment comment;
        // The count passed is the whole data size, so each case loads every byte it lists.
        BOOL loaded = comment.FromBytes(c.data.data(), c.data.size(), static_cast<int>(c.data.size()), c.order);
        // A failed load must leave an empty comment whose count is the 8 prefix bytes alone.
        ASSERT_EQ(loaded != FALSE, c.text != nullptr);
        if (!c.text) {
            EXPECT_EQ(Text(comment), "");
            EXPECT_EQ(comment.GetCount(), 8);
            continue;
        }
        EXPECT_EQ(Text(comment), c.text);
        EXPECT_EQ(comment.GetCount(), c.count);
        EXPECT_EQ(comment.GetByteSize(), c.count);
        EXPECT_TRUE(comment.IsValid());
    }
}

TEST(ValuesText, UserCommentRefusesCountsItsDataCannotHold)
{
    CTavVarExifComment comment;
    const Bytes data = TextBytes("ASCII\0\0\0Hi");
    // "Hi" after the prefix fills exactly 10 bytes. A count of 11 asks for more than the data
    // holds and 7 for less than the prefix, and both refusals keep the "Hi" already loaded.
    ASSERT_TRUE(comment.FromBytes(data.data(), data.size(), 10, TavLittleEndian));
    EXPECT_FALSE(comment.FromBytes(data.data(), data.size(), 11, TavLittleEndian));
    EXPECT_FALSE(comment.FromBytes(data.data(), data.size(), 7, TavLittleEndian));
    EXPECT_EQ(Text(comment), "Hi");
    int element = 0;
    // A comment offers no elements by index.
    EXPECT_FALSE(comment.GetElement(element, 0));
}

// Arrays come from the dependency's value object: the text form of {a, b, c} is "a, b, c",
// shorter than four bytes per element, and still every element is taken.
TEST(ValuesText, XmpArrayTakesEveryElementOfTheDependencysValue)
{
    Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
    bag.read("a");
    bag.read("b");
    bag.read("c");
    ASSERT_EQ(bag.count(), 3);
    CTavVarXmpArray array;
    // The byte size counts four bytes per element, so three items give 3 × 4 = 12.
    ASSERT_TRUE(array.FromXmpValue(bag));
    EXPECT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array.GetByteSize(), 12);
    EXPECT_EQ(Text(array), "a; b; c");
    EXPECT_EQ(DisplayText(array), "a; b; c");

    // Loading again replaces the elements.
    ASSERT_TRUE(array.FromXmpValue(bag));
    EXPECT_EQ(Text(array), "a; b; c");
    Exiv2::XmpArrayValue empty(Exiv2::xmpSeq);
    // An empty sequence loads successfully and leaves zero elements.
    ASSERT_TRUE(array.FromXmpValue(empty));
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(Text(array), "");

    Exiv2::LangAltValue title("lang=\"x-default\" Sunset");
    // A language alternative that holds only the default language shows its text alone.
    ASSERT_TRUE(array.FromXmpValue(title));
    EXPECT_EQ(Text(array), "Sunset");
    // A file may hold a simple text where an array belongs: it is one element, not one per byte.
    Exiv2::XmpTextValue text("Sunset");
    // Exiv2 counts a simple text by its characters, 6 here, yet the array takes it as one element.
    ASSERT_EQ(text.count(), 6);
    ASSERT_TRUE(array.FromXmpValue(text));
    EXPECT_EQ(array.GetCount(), 1);
    EXPECT_EQ(Text(array), "Sunset");

    // Raw bytes are no XMP value.
    const Bytes raw = TextBytes("a, b, c");
    // Loading raw bytes into an array is refused, and the array is then invalid, with no element
    // access.
    EXPECT_FALSE(array.FromBytes(raw.data(), raw.size(), 3, TavLittleEndian));
    EXPECT_FALSE(array.IsValid());
    int element = 0;
    EXPECT_FALSE(array.GetElement(element, 0));
}

// An XMP value keeps whole items, as many as kTavMaxKeptElements and kTavMaxKeptTextLength
// characters allow; only a single text, or a first item, longer than that is cut. Either way the
// text shows " ..." once after what is kept. The dependency's text form of a value the registry
// does not define keeps the same items.
TEST(ValuesText, XmpValuesKeepWholeItems)
{
    auto bag = [](std::vector<std::string> items) {
        Exiv2::XmpArrayValue value(Exiv2::xmpBag);
        for (const std::string& item : items)
            value.read(item);
        return value;
    };
    auto numbered = [](int count) {
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i)
            items.push_back("i" + std::to_string(i));
        return items;
    };
    // The separator goes between items only, never before the first.
    auto joined = [](std::vector<std::string> items, const char* separator) {
        std::string text;
        for (size_t i = 0; i < items.size(); ++i)
            text += (i ? separator : "") + items[i];
        return text;
    };
    // longText runs 10 characters past the text bound, and kept is what is left after the cut.
    const std::string longText(kTavMaxKeptTextLength + 10, 'x');
    const std::string kept(kTavMaxKeptTextLength, 'x');
    // Two items that together with their separator just fit, and just do not.
    const std::string half(kTavMaxKeptTextLength / 2 - 1, 'h');
    // For an even bound L, half has L/2 - 1 characters, so half + "; " + half is exactly L
    // characters and halfAndOne makes it L + 1. Both separators, "; " for the array and ", " for
    // the text form, are two characters long.
    const std::string halfAndOne = half + "h";
    struct Case {
        const char* what;
        std::shared_ptr<Exiv2::Value> value;
        std::string array;     // the array's text
        int count;             // its items
        std::string textForm;  // the text form's
        bool cut;
    };
    // The first two cases put kTavMaxKeptElements at 256: 256 items are kept whole, and a 257th
    // cuts the value back to 256 followed by " ...". When the second item does not fit, only the
    // first is kept, giving a count of 1. An overlong first item or simple text is cut to exactly
    // kept.
    const Case cases[] = {
        {"a bag within the bound", std::make_shared<Exiv2::XmpArrayValue>(bag(numbered(256))),
         joined(numbered(256), "; "), 256, joined(numbered(256), ", "), false},
        {"a bag beyond it", std::make_shared<Exiv2::XmpArrayValue>(bag(numbered(257))),
         joined(numbered(256), "; ") + " ...", 256, joined(numbered(256), ", ") + " ...", true},
        {"two items that fit", std::make_shared<Exiv2::XmpArrayValue>(bag({half, half})), half + "; " + half, 2,
         half + ", " + half, false},
        {"the second item one character too long", std::make_shared<Exiv2::XmpArrayValue>(bag({half, halfAndOne})),
         half + " ...", 1, half + " ...", true},
        {"a first item beyond the bound", std::make_shared<Exiv2::XmpArrayValue>(bag({longText, "b"})),
         kept + " ...", 1, kept + " ...", true},
        {"a simple text beyond the bound", std::make_shared<Exiv2::XmpTextValue>(longText), kept + " ...", 1,
         kept + " ...", true},
        {"a language alternative", std::make_shared<Exiv2::LangAltValue>("lang=\"de-DE\" Hallo"),
         "lang=\"de-DE\" Hallo", 1, "lang=\"de-DE\" Hallo", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTavVarXmpArray array;
        ASSERT_TRUE(array.FromXmpValue(*c.value));
        EXPECT_EQ(Text(array), c.array);
        EXPECT_EQ(array.GetCount(), c.count);
        EXPECT_EQ(array.IsTruncated() != FALSE, c.cut);
        // cut starts as the opposite of the expected result, so the check below proves that
        // XmpTextForm sets it rather than leaving it as it was.
        bool cut = !c.cut;
        CTavVarXmpText text;
        CString form = XmpTextForm(*c.value, cut);
        // A count of 0 together with the form's length loads the whole form, bounded by that
        // length.
        ASSERT_TRUE(text.FromBytes(reinterpret_cast<const BYTE*>(form.GetString()), form.GetLength(), 0,
                                   TavLittleEndian));
        // SetTruncated is what makes the text end in " ...", matching the marker on the array's
        // own text.
        if (cut)
            text.SetTruncated();
        EXPECT_EQ(Text(text), c.textForm);
        EXPECT_EQ(cut, c.cut);
        if (!c.cut) {
            // An uncut form must equal Exiv2's own toString, called through the base Value
            // pointer.
            EXPECT_EQ(form.str(), c.value->toString()) << "the dependency's own text form";
        }
    }
}

// The text form names every language, the default first, as the dependency's own does.
TEST(ValuesText, XmpTextFormOfLanguagesIsTheDependencys)
{
    Exiv2::LangAltValue value;
    // The default language is read second, between the other two.
    for (const char* language : {"lang=\"de-DE\" Hallo", "lang=\"x-default\" Hello", "lang=\"fi-FI\" Hei"})
        ASSERT_EQ(value.read(language), 0);
    bool cut = true;
    // The cast calls Value::toString() with no arguments, which the toString overloads declared in
    // LangAltValue would otherwise hide.
    EXPECT_EQ(XmpTextForm(value, cut).str(), static_cast<const Exiv2::Value&>(value).toString());
    // Three short languages stay within both bounds, so cut comes back false.
    EXPECT_FALSE(cut);
}

// Each language of a language alternative shows its own text; the default language's stands
// alone, any other is named.
TEST(ValuesText, XmpLanguageAlternativesShowEveryLanguage)
{
    struct Case {
        const char* what;
        std::vector<const char*> languages;  // as the dependency reads each
        const char* text;
    };
    // In the UTF-8 case, C3 BC becomes 0xFC in the code page.
    const Case cases[] = {
        {"default and one more", {"lang=\"x-default\" Hello", "lang=\"de-DE\" Hallo"}, "Hello; lang=\"de-DE\" Hallo"},
        {"no default", {"lang=\"de-DE\" Beschreibung"}, "lang=\"de-DE\" Beschreibung"},
        {"two, neither the default", {"lang=\"fr-FR\" Droits", "lang=\"en-US\" Rights"},
         "lang=\"fr-FR\" Droits; lang=\"en-US\" Rights"},
        {"default only", {"lang=\"x-default\" Sunset"}, "Sunset"},
        {"UTF-8", {"lang=\"x-default\" Z\xC3\xBCrich", "lang=\"it-IT\" Zurigo"}, "Z\xFCrich; lang=\"it-IT\" Zurigo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exiv2::LangAltValue value;
        for (const char* language : c.languages)
            ASSERT_EQ(value.read(language), 0);
        CTavVarXmpArray array;
        ASSERT_TRUE(array.FromXmpValue(value));
        EXPECT_EQ(Text(array), c.text);
        // There is one element per language, whether or not its text carries a qualifier.
        EXPECT_EQ(array.GetCount(), static_cast<int>(c.languages.size()));
    }
}

// The dependency's value answers with an exception: the load fails and keeps none of the
// components read before it.
TEST(ValuesText, XmpArrayLoadFailsWhenTheDependencyThrows)
{
    class RefusingBag : public Exiv2::XmpArrayValue {
    public:
        RefusingBag() : Exiv2::XmpArrayValue(Exiv2::xmpBag)
        {
            read("a");
            read("b");
        }
        // The override throws for every index past the first, so "a" is already read when the
        // failure comes. The load must then drop it, together with the array's earlier x and y.
        std::string toString(long n) const override
        {
            if (n > 0)
                throw Exiv2::Error(Exiv2::kerValueNotSet);
            return Exiv2::XmpArrayValue::toString(n);
        }
    };
    // Starting with two elements shows that the failed load also clears the old contents, leaving
    // a count of 0.
    CTavPtr<CTavVarXmpArray> array = XmpArray({"x", "y"});
    EXPECT_FALSE(array->FromXmpValue(RefusingBag()));
    EXPECT_EQ(array->GetCount(), 0);
    EXPECT_EQ(Text(*array), "");
}

// XMP is UTF-8; the library's texts are in the active code page (1252 in the tests).
TEST(ValuesText, XmpArrayElementsAreConvertedFromUtf8)
{
    Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
    // The UTF-8 bytes C3 BC are the u-umlaut, which is 0xFC in code page 1252.
    bag.read("Z\xC3\xBCrich");  // Zurich with u-umlaut
    bag.read("plain");
    CTavVarXmpArray array;
    ASSERT_TRUE(array.FromXmpValue(bag));
    EXPECT_EQ(Text(array), "Z\xFCrich; plain");
}

TEST(ValuesText, XmpArraysSortByTheirTexts)
{
    struct Case {
        CTavPtr<CTavVarXmpArray> smaller;
        CTavPtr<CTavVarXmpArray> larger;
    };
    // An empty array sorts before any other, and an array whose text is a prefix sorts before the
    // longer text: "b" comes before "ba; a".
    const Case cases[] = {
        {XmpArray({"a", "b"}), XmpArray({"a", "c"})},
        {XmpArray({"a"}), XmpArray({"a", "b"})},
        {XmpArray({}), XmpArray({"a"})},
        {XmpArray({"b"}), XmpArray({"ba", "a"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(*c.smaller) + " < " + Text(*c.larger));
        EXPECT_EQ(Sign(c.smaller->Compare(*c.larger)), -1);
        EXPECT_EQ(Sign(c.larger->Compare(*c.smaller)), 1);
    }
    // Arrays with equal elements compare equal.
    EXPECT_EQ(XmpArray({"x", "y"})->Compare(*XmpArray({"x", "y"})), 0);
}
