// XML documents: walking elements, attributes in order, inner text over nested and CDATA pieces, node kinds,
// decoded entities, and clear errors for malformed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/XmlDocument.h"

namespace qm {
namespace {

const char* const kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <!-- goal lines -->
  <string key="first" translatable="false">  Land on the pad  </string>
  <group>
    <string name="nested">Fly <b>low</b> &amp; <![CDATA[<fast>]]>!</string>
  </group>
  <string-array name="steps">
    <item>one</item>
    <!-- not an entry -->
    <item> two </item>
  </string-array>
  <string name="accents">caf&#233; &lt;&gt; &quot;&apos;</string>
</resources>
)";

XmlDocument parsed(const std::string& text) {
  XmlDocument doc;
  std::string error;
  EXPECT_TRUE(doc.parse(text, &error)) << error;
  return doc;
}

TEST(XmlDocumentTest, FindsElementsAtAnyDepthInDocumentOrder) {
  const XmlDocument doc = parsed(kTable);
  ASSERT_TRUE(doc.loaded());
  EXPECT_EQ(doc.documentElement().name(), "resources");
  std::vector<std::string> keys;
  for (const XmlNode& s : doc.root().descendants("string")) keys.push_back(s.firstAttributeValue());
  EXPECT_EQ(keys, (std::vector<std::string>{"first", "nested", "accents"}));
  // Only direct child elements: the group's string is not a child of the document element.
  std::vector<std::string> names;
  for (const XmlNode& e : doc.documentElement().childElements()) names.push_back(e.name());
  EXPECT_EQ(names, (std::vector<std::string>{"string", "group", "string-array", "string"}));
}

TEST(XmlDocumentTest, AttributesKeepTheirOrderAndTheFirstIsWhateverItIsCalled) {
  const XmlDocument doc = parsed(kTable);
  const XmlNode first = doc.root().descendants("string").at(0);
  const std::vector<XmlAttribute> attrs = first.attributes();
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[0].name, "key");
  EXPECT_EQ(attrs[1].name, "translatable");
  EXPECT_EQ(first.firstAttributeValue(), "first");
  EXPECT_EQ(first.attribute("translatable"), "false");
  EXPECT_EQ(first.attribute("absent"), "");
  const XmlNode item = doc.root().descendants("item").at(0);
  EXPECT_FALSE(item.hasAttributes());
  EXPECT_EQ(item.firstAttributeValue(), "");
}

TEST(XmlDocumentTest, InnerTextJoinsEveryTextPieceUntrimmedWithEntitiesDecoded) {
  const XmlDocument doc = parsed(kTable);
  const std::vector<XmlNode> strings = doc.root().descendants("string");
  EXPECT_EQ(strings[0].innerText(), "  Land on the pad  ");  // white space kept
  EXPECT_EQ(strings[1].innerText(), "Fly low & <fast>!");    // nested element and CDATA pieces joined
  EXPECT_EQ(strings[2].innerText(), "caf\xC3\xA9 <> \"'");   // character reference as UTF-8
}

TEST(XmlDocumentTest, ChildNodesReportTheirKindAndBlankTextIsDropped) {
  const XmlDocument doc = parsed(kTable);
  const XmlNode array = doc.root().descendants("string-array").at(0);
  std::vector<XmlNodeKind> kinds;
  for (const XmlNode& child : array.children()) kinds.push_back(child.kind());
  // The white space between the items is not a node; the comment is.
  EXPECT_EQ(kinds, (std::vector<XmlNodeKind>{XmlNodeKind::Element, XmlNodeKind::Comment, XmlNodeKind::Element}));
  const std::vector<XmlNode> children = array.children();
  EXPECT_EQ(children[1].value(), " not an entry ");
  EXPECT_EQ(children[1].innerText(), "");  // a comment carries no text
  EXPECT_EQ(children[2].innerText(), " two ");
  EXPECT_EQ(children[2].parent(), array);

  const XmlNode nested = doc.root().descendants("string").at(1);
  std::vector<XmlNodeKind> pieces;
  for (const XmlNode& child : nested.children()) pieces.push_back(child.kind());
  EXPECT_EQ(pieces, (std::vector<XmlNodeKind>{XmlNodeKind::Text, XmlNodeKind::Element, XmlNodeKind::Text,
                                              XmlNodeKind::Text, XmlNodeKind::Text}));
  EXPECT_EQ(nested.children()[0].value(), "Fly ");
}

TEST(XmlDocumentTest, LineEndsBecomeLineFeedsAndAByteOrderMarkIsSkipped) {
  const XmlDocument doc = parsed("\xEF\xBB\xBF<r><s>a\r\nb</s></r>");
  EXPECT_EQ(doc.documentElement().name(), "r");
  EXPECT_EQ(doc.root().descendants("s").at(0).innerText(), "a\nb");
}

TEST(XmlDocumentTest, MalformedTextGivesThePlaceAndTheReasonAndAnEmptyDocument) {
  struct Case {
    const char* text;
    const char* place;  // where the message says it went wrong
  };
  const Case cases[] = {
      {"<r><s>text</r>", "line 1, column 13"},                                       // closing tag of another element
      {"<r>\n  <s name=\"a\">x</s>\n  <s name=b>y</s>\n</r>", "line 3, column 11"},  // unquoted attribute value
      {"<r>\n<!-- never closed\n</r>", "line 2, column 5"},                          // comment without its end
      {"<r>\n<s>a</s>\n<s>b</s>\n<s>c", "line 4, column 4"},                         // cut off inside the last element
      {"", "line 1, column 1"},                                                      // nothing at all
      {"just words", "line 1, column 11"},                                           // no element
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    XmlDocument doc;
    std::string error;
    // A document that held something before must not keep it after a failed parse.
    ASSERT_TRUE(doc.parse("<old/>"));
    EXPECT_FALSE(doc.parse(c.text, &error));
    EXPECT_FALSE(doc.loaded());
    EXPECT_FALSE(doc.root());
    EXPECT_FALSE(doc.documentElement());
    EXPECT_FALSE(doc.errorDescription().empty());
    EXPECT_LE(doc.errorOffset(), std::string(c.text).size());
    EXPECT_EQ(error.rfind(c.place, 0), 0u) << error;
    EXPECT_NE(error.find("(byte " + std::to_string(doc.errorOffset()) + "): " + doc.errorDescription()),
              std::string::npos)
        << error;
  }
}

TEST(XmlDocumentTest, ElementsNestedPastTheLimitAreRefusedWithThePlace) {
  auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "<e>";
      close += "</e>";
    }
    return "<resources>\n" + open + close + "</resources>";
  };
  XmlDocument doc;
  std::string error;
  // The string tables' own depth is 3; 64 levels, the top-level element included, still read.
  EXPECT_TRUE(doc.parse(nested(kMaxXmlDepth - 1), &error)) << error;
  EXPECT_EQ(doc.root().descendants("e").size(), static_cast<std::size_t>(kMaxXmlDepth - 1));
  for (const int depth : {kMaxXmlDepth, 50000}) {
    SCOPED_TRACE(depth);
    EXPECT_FALSE(doc.parse(nested(depth), &error));
    EXPECT_FALSE(doc.loaded());
    // The first element too many: the 64th <e>, whose name starts at column 3 * 63 + 2 of line 2.
    EXPECT_EQ(error, "line 2, column 191 (byte 202): elements are nested deeper than 64 levels");
  }
}

TEST(XmlDocumentTest, EmptyHandlesAnswerEmpty) {
  const XmlNode none;
  EXPECT_EQ(none.kind(), XmlNodeKind::None);
  EXPECT_TRUE(none.children().empty());
  EXPECT_TRUE(none.descendants("string").empty());
  EXPECT_EQ(none.innerText(), "");
  EXPECT_FALSE(none.parent());
}

}  // namespace
}  // namespace qm
