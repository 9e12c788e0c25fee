// The exchange's texts: HTML as plain text and back, and the input's
// encodings whatever its blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "exchange/source_text/html_text.h"
#include "exchange/source_text/input_text.h"

using namespace exchange;

namespace {

// HTML as Moodle, a page pasted into a spreadsheet and old editors write it.
TEST(HtmlText, TagsOffReferencesDecoded) {
    const std::pair<std::string, std::string> cases[] = {
        {"<p>RSA</p>", "RSA"},
        {"<p>first</p><p>second</p>", "first\nsecond"},
        {"one<br>two<br/>three<BR />four", "one\ntwo\nthree\nfour"},
        {"<p>a</p>\n\n<p>\n  b  </p>", "a\nb"},
        {"<strong>bold</strong> and <em>leaning</em>", "bold and leaning"},
        {"  many \t blanks\n  and line ends ", "many blanks and line ends"},
        {"&lt;p&gt; &amp; &quot;x&quot; &#39;y&#39;", "<p> & \"x\" 'y'"},
        {"a&nbsp;&nbsp;b", "a  b"},
        {"&#65;&#x42;&#X43;&#0068", "ABCD"},
        {"&#150; &#128;", "\xE2\x80\x93 \xE2\x82\xAC"},  // windows-1252's en dash and euro sign
        {"&#0; &#xD800; &#x110000;", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"&eacute;t&eacute; &copy &AElig;", "\xC3\xA9t\xC3\xA9 \xC2\xA9 \xC3\x86"},
        {"&CounterClockwiseContourIntegral; &zwnj; &nsubE;", "\xE2\x88\xB3 \xE2\x80\x8C \xE2\xAB\x85\xCC\xB8"},
        {"&notit; &unknown; AT&T & co", "\xC2\xACit; &unknown; AT&T & co"},
        {"a < b > c", "a < b > c"},
        {"<img src=\"x.png\" alt=\"the &amp; sign\"> and <img src='y.png'>",
         "the & sign and \xE3\x80\x94\xE5\x9B\xB3\xE3\x80\x95"},
        {"<IMG ALT=pipeline>", "pipeline"},
        {"x<!-- a <p> comment -->y<style>p { color: red }</style>z", "xyz"},
        {"<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", "1 2\n3"},
        {"<ul><li>one</li><li>two</li></ul>", "one\ntwo"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlToText(c.first), c.second) << c.first;
}

TEST(HtmlText, ACellIsHtmlByItsTagsAndReferences) {
    for (const char* text : {"<p>x</p>", "a<br>b", "<B>x</B>", "x</span>", "<img src=a.png>", "AT&amp;T", "1&#8211;2"}) {
        EXPECT_TRUE(ReadsAsHtml(text)) << text;
    }
    for (const char* text : {"a < b", "if a<b then", "<\xE8\xA8\xAD\xE5\x95\x8F>", "x <= y", "<tag>", "AT&T", "&copy 2024",
                             "&unknown;"}) {
        EXPECT_FALSE(ReadsAsHtml(text)) << text;
    }
}

// A bank's text that would read as HTML, a question about HTML, goes into
// a cell as HTML and comes back as it was.
TEST(HtmlText, TextAsHtmlReadsBack) {
    for (const char* text : {"<b>\xE5\xA4\xAA\xE5\xAD\x97</b> means bold", "&amp; is &", "a  <br>\tb", "1 &#32; <p>", "a\r\nb\fc"}) {
        EXPECT_TRUE(ReadsAsHtml(TextAsHtml(text))) << text;
        EXPECT_EQ(HtmlToText(TextAsHtml(text)), text) << text;
    }
}

// Only what would read as markup becomes a reference: the quotes of a
// text stand in the cell as written.
TEST(HtmlText, TextAsHtmlWritesTheMarkupAsReferences) {
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"<b>bold</b> & \"quoted\" 'it's'", "&lt;b&gt;bold&lt;/b&gt; &amp; \"quoted\" 'it's'"},
        {"a  b", "a &#32;b"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.html, TextAsHtml(c.text)) << c.text;
}

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::string utf8;
};

// The text of the bytes given to the decoder in blocks of the given size.
std::string DecodeInBlocks(const std::string& bytes, std::size_t block) {
    text::InputDecoder decoder;
    std::string utf8;
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        decoder.Decode(bytes.data() + at, std::min(block, bytes.size() - at), &utf8);
    }
    decoder.Finish(&utf8);
    return utf8;
}

TEST(InputDecoder, GivesTheSameTextWhereverTheBlocksEnd) {
    const std::string sample(text::InputDecoder::ENCODING_SAMPLE_BYTES, 'a');
    const DecodeCase cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "a\xE3\x81\x82\xF0\xA0\xAE\xB7", "a\xE3\x81\x82\xF0\xA0\xAE\xB7"},
        {"UTF-8 without", "x\xC3\xA9y", "x\xC3\xA9y"},
        {"UTF-16 LE, a pair and a lone surrogate", std::string("\xFF\xFE" "a\0\x42\x30\x42\xD8\xB7\xDF\x00\xD8", 12),
         "a\xE3\x81\x82\xF0\xA0\xAE\xB7\xEF\xBF\xBD"},
        {"UTF-16 BE, an odd last byte", std::string("\xFE\xFF\0a\x30\x42\x41", 7), "a\xE3\x81\x82\xEF\xBF\xBD"},
        // 0x82 0xA0 is あ; 0x95 0x5C is 表, whose second byte is a backslash.
        {"code page 932", "a\x82\xA0\x95\x5C\x82", "a\xE3\x81\x82\xE8\xA1\xA8\xEF\xBF\xBD"},
        {"a byte that is not UTF-8 in the first block makes it code page 932", "ab\x82\xA0", "ab\xE3\x81\x82"},
        // 0xE3 0x81 is 縺 in code page 932.
        {"a UTF-8 character cut at the end is no UTF-8", "a\xE3\x81", "a\xE7\xB8\xBA"},
        {"after a byte-order mark it is two unreadable bytes", "\xEF\xBB\xBF" "a\xE3\x81", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Past the sample the encoding is taken: a later bad byte is one
        // unreadable character.
        {"UTF-8 decided on the block after the first other byte",
         "\xC3\xA9" + sample + "\x82\xA0", "\xC3\xA9" + sample + "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"ASCII first decides nothing", sample + sample + "\x82\xA0", sample + sample + "\xE3\x81\x82"},
    };
    for (const DecodeCase& c : cases) {
        for (std::size_t block : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5), std::size_t(65536),
                                  c.bytes.size() + 1}) {
            EXPECT_EQ(DecodeInBlocks(c.bytes, block), c.utf8) << c.what << ", blocks of " << block;
        }
    }
}

}  // namespace
